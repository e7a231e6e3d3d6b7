#pragma once
// "Estimate Clearances Via Adding Liner": each end's new fixed clearance
// when a liner is added to the cylinder, or taken out.
#include "platform/Controls.h"

#include <QDialog>

namespace zolt {

class frmAddLiner : public QDialog {
public:
    //! stroke: the main window's stroke [in], read once.
    explicit frmAddLiner(float stroke, QWidget* owner = nullptr);

    ControlArray<TextBox> Text1;         //!< LinerBox::Bore .. LinerBox::CeResult
    ControlArray<Label> Label1;          //!< 8 stroke, 9 banner, 13 and 14 new bores
    ControlArray<OptionButton> optCutouts; //!< 0..2 head end, 3..5 crank end (LinerPorting order)
    CheckBox* chkRemoveLiner = nullptr;
    Image* Image1 = nullptr; //!< the cut-out shapes

    void RecalcLinerClearances();

private:
    float m_stroke = 0;

protected:
    //! No cancel button: Escape closes nothing (the title bar's close does).
    void keyPressEvent(QKeyEvent* e) override;
};

} // namespace zolt
