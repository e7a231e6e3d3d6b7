#include "toolwindows/tuning/TuningWindows.h"

#include "mainwindow/AppState.h"
#include "toolwindows/ToolWindowHost.h"
#include "foundation/ToolWindows.h"
#include "toolwindows/tuning/CoefficientWindowsControls.h"
#include "toolwindows/tuning/frmAuxTuneCoefficients.h"
#include "toolwindows/tuning/frmBetaCoeffs.h"
#include "toolwindows/tuning/frmLimitErrors.h"
#include "toolwindows/tuning/frmMoreConstraints.h"
#include "toolwindows/tuning/frmPercentSS.h"
#include "toolwindows/tuning/frmSensitivityCheck.h"
#include "toolwindows/tuning/frmVardenCoeffs.h"

namespace zolt {

void RegisterTuningWindows()
{
    using CoefficientWindows::MainStagesCombo;
    // Loaded on opening, unloaded by Close.
    RegisterToolWindow(QStringLiteral("frmVardenCoeffs"), [](QWidget* owner, bool) {
        frmVardenCoeffs w(ProgramKernel(), MainWindowComboText(owner, MainStagesCombo)(), owner);
        w.SetModelChanged = MarkModelChanged(owner);
        w.Form_Activate();
        w.exec();
    });
    // Loaded once and only hidden by Close.
    RegisterToolWindow(QStringLiteral("frmBetaCoeffs"), [](QWidget* owner, bool) {
        auto* w = owner ? owner->findChild<frmBetaCoeffs*>(QStringLiteral("frmBetaCoeffs"), Qt::FindDirectChildrenOnly)
                        : nullptr;
        if (!w) {
            w = new frmBetaCoeffs(ProgramKernel(), MainWindowComboText(owner, MainStagesCombo), owner);
            w->SetModelChanged = MarkModelChanged(owner);
        }
        w->Form_Activate();
        w->exec();
    });
    RegisterToolWindow(QStringLiteral("frmPercentSS"), [](QWidget* owner, bool) {
        frmPercentSS w(ProgramKernel(), owner);
        w.SetModelChanged = MarkModelChanged(owner);
        w.exec();
    });
    RegisterToolWindow(QStringLiteral("frmAuxTuneCoefficients"), [](QWidget* owner, bool) {
        frmAuxTuneCoefficients w(ProgramKernel(), owner);
        w.SetModelChanged = MarkModelChanged(owner);
        w.exec();
    });
    RegisterToolWindow(QStringLiteral("frmMoreConstraints"), [](QWidget* owner, bool) {
        frmMoreConstraints w(ProgramKernel(), owner);
        w.SetModelChanged = MarkModelChanged(owner);
        w.exec();
    });
    RegisterToolWindow(QStringLiteral("frmSensitivityCheck"), [](QWidget* owner, bool) {
        frmSensitivityCheck w(ProgramKernel(), MainWindowLoadSteps(owner), owner);
        w.exec();
    });
    // Continue only hides it: the boxes keep their states for the whole run.
    RegisterToolWindow(QStringLiteral("frmLimitErrors"), [](QWidget* owner, bool) {
        std::int32_t* selected = MainWindowSelectedChecks(owner);
        if (!selected)
            return;
        auto* w = owner->findChild<frmLimitErrors*>(QStringLiteral("frmLimitErrors"), Qt::FindDirectChildrenOnly);
        if (!w)
            w = new frmLimitErrors(ProgramKernel(), *selected, owner);
        w->exec();
    });
}

} // namespace zolt
