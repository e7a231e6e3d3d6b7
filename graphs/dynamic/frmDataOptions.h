#pragma once
// The options dialogs of the "Raw Data" commands: frmRLDataOptions for the
// rod-load window (curve, crank-angle step, header) and frmPVDataOptions for
// the card window (step and header).  The caller reads the public values
// after the dialog has closed; they keep their values between showings,
// while the buttons and the box start from their first choices each time.
#include <QDialog>

#include "platform/Controls.h"

namespace zolt {

//! Option1(i) of the dialogs.
namespace DataOptionsWindow {
struct Choice {
    enum : int { Combined = 3, GasOnly = 4, InertiaOnly = 5, OneDegree = 6, FiveDegrees = 7, TenDegrees = 8 };
};
} // namespace DataOptionsWindow

//! The pattern both dialogs share.
class CurveDataOptions : public QDialog {
public:
    bool Canceled = true;
    int Options3 = 0; //!< 0 "1 degree", 1 "5 degrees", 2 "10 degrees"
    int Options4 = 1; //!< 1 when "Include Header Information" is ticked

    Label* Label1 = nullptr;
    ControlArray<OptionButton> Option1; //!< DataOptionsWindow::Choice
    CheckBox* Check1 = nullptr;
    CommandButton* Command1 = nullptr; //!< "OK"
    CommandButton* Command2 = nullptr; //!< "Cancel"

    void Command1_Click();
    void Command2_Click();

protected:
    CurveDataOptions(QWidget* owner, bool withCurveChoice, int widthTwips, int heightTwips);
    void showEvent(QShowEvent* e) override;
    void reject() override { Command2_Click(); }
    virtual void ReadChoices() {}
};

class frmRLDataOptions : public CurveDataOptions {
public:
    explicit frmRLDataOptions(QWidget* owner = nullptr);
    int Options2 = 0; //!< 0 combined, 1 gas only, 2 inertia only

protected:
    void ReadChoices() override;
};

class frmPVDataOptions : public CurveDataOptions {
public:
    explicit frmPVDataOptions(QWidget* owner = nullptr);
};

} // namespace zolt
