#pragma once
// "Zolt's Gas Revenue Analysis Calculator": the revenue of the current flow
// and of the flow of the previous opening over a time frame, and their
// difference.  Money is counted in whole cents.
#include "platform/Controls.h"

#include <QDialog>
#include <cstdint>

namespace zolt {

struct RevenueValues;

class frmRevenues : public QDialog {
public:
    //! values: the flows the main window hands over, kept between openings.
    explicit frmRevenues(RevenueValues& values, QWidget* owner = nullptr);

    ControlArray<TextBox> Text1; //!< RevenueBox::Efficiency, Price, TimeUnits
    ComboBox* Combo1 = nullptr;  //!< time unit
    ControlArray<Label> Label3;  //!< RevenueBox::CurrentFlow, PreviousFlow
    Label* lblRevCurr = nullptr;
    Label* lblRevPrev = nullptr;
    Label* lblRevDiff = nullptr;
    CommandButton* cmdReset = nullptr;
    CommandButton* cmdCancel = nullptr;

    void Form_Activate();
    void RecalcRevenues();
    //! The revenues [ten-thousandths of the currency unit].
    std::int64_t CurrentRevenue() const { return m_current; }
    std::int64_t PreviousRevenue() const { return m_previous; }

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override { cmdCancel->Press(); }

private:
    RevenueValues& m_values;
    std::int64_t m_current = 0, m_previous = 0;
};

} // namespace zolt
