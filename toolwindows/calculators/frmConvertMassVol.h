#pragma once
// "Flow Rate Conversion Assistant": a gas flow in any flow unit, mass rates
// included, at base conditions and a mole weight (tab 0); a flow at standard
// conditions against the same flow at actual conditions (tab 1).
#include "platform/Controls.h"
#include "platform/UnitConvertTextbox.h"

#include <QDialog>

namespace zolt {

class frmConvertMassVol : public QDialog {
public:
    explicit frmConvertMassVol(QWidget* owner = nullptr);

    SSTab* SSTab1 = nullptr;
    ControlArray<UnitConvertTextbox> UnitConvertTextbox1; //!< MassVolBox::Left, Right: the two flows
    ControlArray<UnitConvertTextbox> UnitConvertTextbox2; //!< tab 0: base pressure, base temperature
    ControlArray<UnitConvertTextbox> UnitConvertTextbox3; //!< tab 1: base pressure, actual pressure
    ControlArray<UnitConvertTextbox> UnitConvertTextbox4; //!< tab 1: base temperature, actual temperature
    ControlArray<TextBox> Text1; //!< tab 0: Zb, mole weight
    ControlArray<TextBox> Text2; //!< tab 1: Zb, Z
    ControlArray<TextBox> Text3; //!< tab 1: standard flow, actual flow
    ControlArray<Label> Label1;

    void SetupUnitBoxes(int array, int unitType, int first, int last, float min, float max);
    void ConvertStdActualFlow();
    //! What the window does each time it becomes the active window.
    void Form_Activate();

protected:
    //! No cancel button: Escape closes nothing (the title bar's close does).
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    ControlArray<UnitConvertTextbox>& Boxes(int array);
    void CopyLeftFlow();
    void RedisplayFlows();
    void ZbOrMoleWeightChanged(int index);
    int m_direction = 0; //!< 0: standard to actual, 1: actual to standard
    bool m_busy = false;
};

} // namespace zolt
