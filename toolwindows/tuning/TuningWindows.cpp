#include "toolwindows/tuning/TuningWindows.h"

#include "kernel/Kernel.h"
#include "mainwindow/ModelSession.h"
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
    // Each window works on the model of the main window that opens it.
    RegisterToolWindow(QStringLiteral("frmVardenCoeffs"), [](QWidget* owner, bool) {
        ModelSession* s = MainWindowSession(owner);
        if (!s)
            return;
        frmVardenCoeffs w(s->ModelKernel(), MainWindowComboText(owner, MainStagesCombo)(), owner);
        w.SetModelChanged = MarkModelChanged(owner);
        w.Form_Activate();
        w.exec();
    });
    // Loaded once and only hidden by Close.
    RegisterToolWindow(QStringLiteral("frmBetaCoeffs"), [](QWidget* owner, bool) {
        auto* w = owner ? owner->findChild<frmBetaCoeffs*>(QStringLiteral("frmBetaCoeffs"), Qt::FindDirectChildrenOnly)
                        : nullptr;
        ModelSession* s = MainWindowSession(owner);
        if (!s)
            return;
        if (!w) {
            w = new frmBetaCoeffs(s->ModelKernel(), MainWindowComboText(owner, MainStagesCombo), owner);
            w->SetModelChanged = MarkModelChanged(owner);
        }
        w->Form_Activate();
        w->exec();
    });
    RegisterToolWindow(QStringLiteral("frmPercentSS"), [](QWidget* owner, bool) {
        ModelSession* s = MainWindowSession(owner);
        if (!s)
            return;
        frmPercentSS w(s->ModelKernel(), owner);
        w.SetModelChanged = MarkModelChanged(owner);
        w.exec();
    });
    RegisterToolWindow(QStringLiteral("frmAuxTuneCoefficients"), [](QWidget* owner, bool) {
        ModelSession* s = MainWindowSession(owner);
        if (!s)
            return;
        frmAuxTuneCoefficients w(s->ModelKernel(), owner);
        w.SetModelChanged = MarkModelChanged(owner);
        // Only Close stores the coefficients; the close box leaves them.
        if (w.exec() != QDialog::Accepted)
            NoteClosedWithoutStoring();
    });
    RegisterToolWindow(QStringLiteral("frmMoreConstraints"), [](QWidget* owner, bool) {
        ModelSession* s = MainWindowSession(owner);
        if (!s)
            return;
        frmMoreConstraints w(s->ModelKernel(), owner);
        w.SetModelChanged = MarkModelChanged(owner);
        w.exec();
    });
    RegisterToolWindow(QStringLiteral("frmSensitivityCheck"), [](QWidget* owner, bool) {
        ModelSession* s = MainWindowSession(owner);
        if (!s)
            return;
        frmSensitivityCheck w(s->ModelKernel(), MainWindowLoadSteps(owner), owner);
        w.exec();
    });
    // Continue only hides it: the boxes keep their states for the whole run.
    RegisterToolWindow(QStringLiteral("frmLimitErrors"), [](QWidget* owner, bool) {
        std::int32_t* selected = MainWindowSelectedChecks(owner);
        ModelSession* s = MainWindowSession(owner);
        if (!selected || !s)
            return;
        auto* w = owner->findChild<frmLimitErrors*>(QStringLiteral("frmLimitErrors"), Qt::FindDirectChildrenOnly);
        if (!w)
            w = new frmLimitErrors(s->ModelKernel(), *selected, owner);
        w->exec();
    });
}

} // namespace zolt
