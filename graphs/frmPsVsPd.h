#pragma once
// "Select type of Suction versus Discharge Plots...": what the map page of
// the Performance tab draws.  The choice goes into the main window's map
// values (PsPdMapMode, PsPdDesiredLoad, PsPdTargetFlow, PsPdGoOn).  The window
// is made once per main window and afterwards only hidden, so its options
// keep what the user set.
#include <QDialog>
#include <functional>

#include "platform/Controls.h"

namespace zolt {

struct CurveValues;

//! What the plot choice reads of the main window's load-step list.
struct PsVsPdContext {
    //! Position of the current load step in the list, -1 when none.
    std::function<int()> CurrentIndex = [] { return -1; };
    //! Whether the load step at a list position is active (checked).
    std::function<bool(int)> Active = [](int) { return false; };
};

class frmPsVsPd : public QDialog {
public:
    frmPsVsPd(CurveValues& values, PsVsPdContext context, QWidget* owner = nullptr);

    ControlArray<OptionButton> Option1;
    Label* Label3 = nullptr;
    TextBox* Text1 = nullptr;
    Label* Label4 = nullptr;
    CheckBox* Check1 = nullptr;
    Label* Label2 = nullptr;
    ControlArray<Label> Label5;
    CommandButton* Command1 = nullptr;
    Label* Label1 = nullptr;
    CommandButton* Command2 = nullptr;

    //! The user pressed Continue and the choice was accepted.
    bool GoOn() const;

    void Form_Activate();
    void Option1_Click(int index);
    void Text1_Change();
    void Text1_KeyPress(int& key);
    void Command1_Click();
    void Command2_Click();

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override; // Escape: the Cancel button

private:
    void KeepFlowMapTarget();

    CurveValues& m_values;
    PsVsPdContext m_context;
};

} // namespace zolt
