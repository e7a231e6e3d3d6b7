#pragma once
// "English <--> Metric Calculator": one value converted between an English
// unit and its metric counterpart, either way.
#include "platform/Controls.h"

#include <QDialog>

namespace zolt {

class frmConversions : public QDialog {
public:
    explicit frmConversions(QWidget* owner = nullptr);

    ControlArray<TextBox> Text1;  //!< ConvBox::English, ConvBox::Metric
    ComboBox* cmbUnits = nullptr;
    ControlArray<Label> Label1;   //!< 0 over the English box, 1 over the metric box, 2 over the list
    Label* Label2 = nullptr;
    CommandButton* Command1 = nullptr; //!< "&Close"
    CommandButton* Command3 = nullptr; //!< "&Copy to Clipboard"
    CommandButton* Command2 = nullptr; //!< "&Copy and Close"

    //! The box typed in last; the other one shows the result.
    int ActiveBox() const { return m_active; }
    void Convert();

protected:
    void reject() override { Command1->Press(); }

private:
    void Activate(int box);
    int m_active = 0;
};

} // namespace zolt
