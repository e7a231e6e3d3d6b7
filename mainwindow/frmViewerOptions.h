#pragma once
// "Create Viewer File Options:": what the users of a viewer file may see and
// do, the verification stamp, skipping unchecked load steps, the viewer's
// next-load-step rules and the Express variant.
#include "mainwindow/ModelSession.h"
#include "mainwindow/frmViewerOptionsControls.h"
#include "platform/Controls.h"

#include <QDialog>
#include <functional>

namespace zolt {

//! What the Express checks need to know of the unit.
struct ViewerUnitFacts {
    int NumStages = 0, NumThrows = 0, NumCylinders = 0, NumLoadSteps = 0;
    int GasMethod = 1;
    float MaxPs = 0, MaxPd = 0;
    QString FirstStepDevices;  //!< Standard-Method table, load step 1, devices open
    QString ModelFileName;
};

//! The load-change limits are kept twice: as list positions (the model
//! file) and as fractions (kernel and viewer files).  These keep the two in
//! step.  Positions outside a list stand for its default entry.
void ViewerFractionsFromPositions(const ViewerFileOptions& options, KernelFileCompanions& companions);
//! The list entries nearest to the fractions a kernel or viewer file brought.
void ViewerPositionsFromFractions(ViewerFileOptions& options, const KernelFileCompanions& companions);

class frmViewerOptions : public QDialog {
public:
    //! The options shown and chosen are kept in `options` and the loading
    //! method and load-change limits in `companions` (the model session's);
    //! without them the window keeps its own.
    explicit frmViewerOptions(QWidget* owner = nullptr, ViewerFileOptions* options = nullptr,
                              KernelFileCompanions* companions = nullptr);

    // Public members read by the viewer-file command.
    QString StampMsg;
    bool SpecialZoltExpressType = false;
    bool CannotContinue = true;
    ViewerUnitFacts Unit;
    ViewerFileOptions* Options = nullptr;
    KernelFileCompanions* Companions = nullptr;

    ControlArray<CheckBox> Check1;   //!< viewer::Check
    ControlArray<ComboBox> Combo1;   //!< viewer::Combo
    ControlArray<Label> Label1;      //!< viewer::Lbl
    Label* Label3 = nullptr;
    CommandButton* cmdMoreInfo = nullptr;
    CommandButton* cmdContinue = nullptr;
    CommandButton* cmdCancel = nullptr;

    void Form_Load();
    void Form_Activate();
    void Check1_Click(int Index);
    void cmdContinue_Click();
    void cmdCancel_Click();
    void cmdMoreInfo_Click();

    //! Shows the window modally (Form_Activate first); returns when it hides.
    void ShowModal();

    //! The input box of the stamp message: prompt, title, proposed text;
    //! returns the answer, empty when cancelled.  Tests replace it.
    static std::function<QString(const QString&, const QString&, const QString&)> InputBox;
    //! Replaces the modal loop in tests: called with the shown window, it
    //! presses the buttons a user would.
    static std::function<void(frmViewerOptions&)> ModalScript;
    //! Opens the reference window on the load-step methods (later).
    static std::function<void()> ShowLoadStepMethods;

protected:
    //! Escape is the More Info button's key, as Enter is Continue's.
    void reject() override { cmdMoreInfo_Click(); }
    //! A close from the window manager only closes the window: the command
    //! that showed it stops, as CannotContinue is still set.
    void closeEvent(QCloseEvent* e) override;

private:
    bool m_inClick = false;
    ViewerFileOptions m_ownOptions;
    KernelFileCompanions m_ownCompanions;
};

} // namespace zolt
