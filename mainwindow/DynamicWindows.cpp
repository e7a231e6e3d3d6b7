#include "mainwindow/DynamicWindows.h"

#include "graphs/dynamic/frmPVCards.h"
#include "graphs/dynamic/frmRodLoads.h"
#include "graphs/dynamic/frmTorqueEffort.h"
#include "kernel/Kernel.h"
#include "mainwindow/AppState.h"
#include "mainwindow/frmMain.h"
#include "foundation/ToolWindows.h"

namespace zolt {

void RegisterDynamicWindows()
{
    RegisterToolWindow(QStringLiteral("frmRodLoads"), [](QWidget* owner, bool) {
        frmRodLoads w(ProgramKernel(), owner);
        int startThrow = 1;
        if (auto* f = dynamic_cast<frmMain*>(owner)) {
            w.CurrLoadstep = f->Session.RodLoads.RodLoadsCurrLoadstep;
            startThrow = f->Session.RodLoads.RodLoadsThrow;
        }
        if (w.Form_Load(startThrow))
            w.exec();
    });
    RegisterToolWindow(QStringLiteral("frmPVCards"), [](QWidget* owner, bool) {
        frmPVCards w(ProgramKernel(), owner);
        if (auto* f = dynamic_cast<frmMain*>(owner))
            w.CurrLoadstep = f->Session.PVCards.PVCardsCurrLoadstep;
        w.exec();
    });
    RegisterToolWindow(QStringLiteral("frmTorqueEffort"), [](QWidget* owner, bool) {
        auto* f = dynamic_cast<frmMain*>(owner);
        CrankOffsets offsets;
        Kernel& K = ProgramKernel();
        int ls = K.KernelLoadStep >= 1 ? K.KernelLoadStep : 1;
        if (f) {
            if (f->CurrentLoadStep() >= 1)
                ls = f->CurrentLoadStep();
            for (int t = 1; t <= 12; ++t)
                offsets(t) = f->Session.TorqueEffort.CrankOffsetDeg(t);
        }
        frmTorqueEffort w(K, ls, offsets, owner);
        w.exec();
    });
    RegisterToolWindow(QStringLiteral("frmTorqueEffortInputs"), [](QWidget* owner, bool) {
        auto* f = dynamic_cast<frmMain*>(owner);
        if (!f)
            return;
        frmTorqueEffortInputs w(f->Session.TorqueEffort.ConRodRecipWt, f->Session.TorqueEffort.CrankOffsetDeg, owner);
        w.exec();
    });
}

} // namespace zolt
