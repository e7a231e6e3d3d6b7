#pragma once
// "Radial Valve Estimator:": flow area, Rf and clearances of a radial
// (poppet) valve from its nose diameter, for the speed range's poppets.
#include "platform/Controls.h"

#include <QDialog>

namespace zolt {

class frmRadialValveInfo : public QDialog {
public:
    explicit frmRadialValveInfo(QWidget* owner = nullptr);

    ControlArray<OptionButton> Option1; //!< A2, S2, HS poppets (PoppetFamily order)
    HScrollBar* HScroll1 = nullptr;     //!< nose diameter [thousandths of an inch]
    TextBox* Text1 = nullptr;           //!< nose diameter [in]
    ControlArray<Label> Label2;         //!< RadialBox::Rf .. MinClearance, + RadialBox::Discharge
    Image* Image1 = nullptr;            //!< the sketch of a radial valve, at the left

    void ApplyNoseDiameter();
    void UpdateEstimates();

protected:
    //! No cancel button: Escape closes nothing (the title bar's close does).
    void keyPressEvent(QKeyEvent* e) override;
};

} // namespace zolt
