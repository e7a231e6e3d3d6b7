#include "mainwindow/DynamicWindows.h"

#include "graphs/dynamic/frmPVCards.h"
#include "graphs/dynamic/frmRodLoads.h"
#include "graphs/dynamic/frmTorqueEffort.h"
#include "graphs/dynamic/core/CrankAngleRuns.h"
#include "kernel/Kernel.h"
#include "mainwindow/ModelAnalysis.h"
#include "mainwindow/frmMain.h"
#include "foundation/ToolWindows.h"

#include <memory>

namespace zolt {

void WithKernelPutBack(Kernel& K, const std::function<void()>& show)
{
    const auto before = std::make_unique<const Kernel>(K);
    show();
    const int phase = K.CrankPhaseDeg;
    K = *before;
    if (K.CrankPhaseDeg != phase) {
        // The piston-motion and inertia tables were built at the old offset.
        K.CrankPhaseDeg = phase;
        MarkThrowsForRecalc(K, -1);
    }
}

void RegisterDynamicWindows()
{
    // Each window shows the model of the main window that opens it.
    RegisterToolWindow(QStringLiteral("frmRodLoads"), [](QWidget* owner, bool) {
        frmMain* f = frmMain::Of(owner);
        if (!f)
            return;
        Kernel& K = f->Session.ModelKernel();
        WithKernelPutBack(K, [&] {
            frmRodLoads w(K, owner);
            w.CurrLoadstep = f->Session.RodLoads.RodLoadsCurrLoadstep;
            if (w.Form_Load(f->Session.RodLoads.RodLoadsThrow))
                w.exec();
        });
    });
    RegisterToolWindow(QStringLiteral("frmPVCards"), [](QWidget* owner, bool) {
        frmMain* f = frmMain::Of(owner);
        if (!f)
            return;
        Kernel& K = f->Session.ModelKernel();
        WithKernelPutBack(K, [&] {
            frmPVCards w(K, owner);
            w.CurrLoadstep = f->Session.PVCards.PVCardsCurrLoadstep;
            w.exec();
        });
    });
    RegisterToolWindow(QStringLiteral("frmTorqueEffort"), [](QWidget* owner, bool) {
        frmMain* f = frmMain::Of(owner);
        if (!f)
            return;
        CrankOffsets offsets;
        Kernel& K = f->Session.ModelKernel();
        int ls = K.KernelLoadStep >= 1 ? K.KernelLoadStep : 1;
        if (f->CurrentLoadStep() >= 1)
            ls = f->CurrentLoadStep();
        for (int t = 1; t <= 12; ++t)
            offsets(t) = f->Session.TorqueEffort.CrankOffsetDeg(t);
        WithKernelPutBack(K, [&] {
            frmTorqueEffort w(K, ls, offsets, owner);
            w.exec();
        });
    });
    RegisterToolWindow(QStringLiteral("frmTorqueEffortInputs"), [](QWidget* owner, bool) {
        frmMain* f = frmMain::Of(owner);
        if (!f)
            return;
        frmTorqueEffortInputs w(f->Session.TorqueEffort.ConRodRecipWt, f->Session.TorqueEffort.CrankOffsetDeg, owner);
        // The weights reach the unit record with the next analysis: taking
        // them locks the results as any other edit of the model does, so the
        // torque curves are never drawn with the weights of the last one.
        if (w.exec() == QDialog::Accepted)
            LockTabs(*f, true);
    });
}

} // namespace zolt
