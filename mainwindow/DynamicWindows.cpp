#include "mainwindow/DynamicWindows.h"

#include "graphs/dynamic/frmPVCards.h"
#include "graphs/dynamic/frmRodLoads.h"
#include "graphs/dynamic/frmTorqueEffort.h"
#include "graphs/dynamic/core/CrankAngleRuns.h"
#include "kernel/Kernel.h"
#include "mainwindow/ModelAnalysis.h"
#include "mainwindow/frmMain.h"
#include "foundation/ToolWindows.h"

#include <map>
#include <memory>
#include <set>

namespace zolt {

namespace {

// The main windows whose kernel a crank-angle window holds (one may open
// another: the count of the windows up), and those whose plot waits for it.
std::map<const frmMain*, int>& Lent()
{
    static std::map<const frmMain*, int> lent;
    return lent;
}
std::set<const frmMain*>& PlotsWaiting()
{
    static std::set<const frmMain*> waiting;
    return waiting;
}

} // namespace

bool KernelLent(const frmMain& f) { return Lent().count(&f) != 0; }

void RedrawPlotWhenKernelBack(const frmMain& f) { PlotsWaiting().insert(&f); }

void WithKernelPutBack(frmMain& f, const std::function<void()>& show)
{
    Kernel& K = f.Session.ModelKernel();
    const auto before = std::make_unique<const Kernel>(K);
    {
        struct Hold {
            const frmMain* f;
            explicit Hold(const frmMain* w) : f(w) { ++Lent()[f]; }
            ~Hold()
            {
                if (--Lent()[f] == 0)
                    Lent().erase(f);
            }
        } hold(&f);
        show();
    }
    const int phase = K.CrankPhaseDeg;
    K = *before;
    if (K.CrankPhaseDeg != phase) {
        // The piston-motion and inertia tables were built at the old offset.
        K.CrankPhaseDeg = phase;
        MarkThrowsForRecalc(K, -1);
    }
    // A plot resized while the window held the kernel is drawn again, with
    // its point, on the model's own (once the last window has given it back).
    if (!KernelLent(f) && PlotsWaiting().erase(&f) != 0)
        f.ActiveResize1_AfterResize();
}

void RegisterDynamicWindows()
{
    // Each window shows the model of the main window that opens it.
    RegisterToolWindow(QStringLiteral("frmRodLoads"), [](QWidget* owner, bool) {
        frmMain* f = frmMain::Of(owner);
        if (!f)
            return;
        Kernel& K = f->Session.ModelKernel();
        WithKernelPutBack(*f, [&] {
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
        WithKernelPutBack(*f, [&] {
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
        WithKernelPutBack(*f, [&] {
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
