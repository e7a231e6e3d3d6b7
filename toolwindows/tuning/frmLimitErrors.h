#pragma once
// "Zolt Errors Checking Options": which limit violations clip the curves,
// the maps and the automatic load-step choices for the rest of the run.
// Continue only hides the window, so the boxes keep their states.
#include "platform/Controls.h"

#include <QDialog>
#include <cstdint>

namespace zolt {

class Kernel;

class frmLimitErrors : public QDialog {
public:
    //! selected: the user's last choice (SelectedChecksMask), which the
    //! main window's limited clipping applies.
    frmLimitErrors(Kernel& K, std::int32_t& selected, QWidget* owner = nullptr);

    ControlArray<CheckBox> Check1; //!< one per LimitCheckItems entry
    Label *Label1 = nullptr, *Label2 = nullptr, *Label4 = nullptr, *Label5 = nullptr;
    CommandButton *cmdAll = nullptr, *cmdNone = nullptr, *cmdContinue = nullptr;

    //! Runs on loading: with an empty mask every box is checked.
    void Form_Load();
    void cmdAll_Click();
    void cmdNone_Click();
    void cmdContinue_Click();
    //! Checks the red and system-coloured items, unchecks the black ones.
    void Label1_DblClick();

protected:
    //! Escape and the title bar do not close the window: Continue does.
    void reject() override {}
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    Kernel& m_kernel;
    std::int32_t& m_selected;
};

} // namespace zolt
