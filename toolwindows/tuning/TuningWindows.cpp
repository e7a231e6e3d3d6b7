#include "toolwindows/tuning/TuningWindows.h"

#include "mainwindow/AppState.h"
#include "toolwindows/ToolWindowHost.h"
#include "toolwindows/ToolWindows.h"
#include "toolwindows/tuning/CoefficientWindowsControls.h"
#include "toolwindows/tuning/frmBetaCoeffs.h"
#include "toolwindows/tuning/frmPercentSS.h"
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
}

} // namespace zolt
