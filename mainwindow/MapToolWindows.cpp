/*
 * Ties five map windows to the names they are opened by. Opening one finds the main window above
 * the owner, gathers a context from its controls and session, and runs the window modally on that
 * session's kernel. The context is built afresh at each opening, so it reflects the screen at that
 * moment.
 */
#include "mainwindow/MapToolWindows.h"

#include "graphs/maptools/frmFixedFlowTable.h"
#include "graphs/maptools/frmFlowMap.h"
#include "graphs/maptools/frmLSSafety.h"
#include "graphs/maptools/frmMaxSolenoids.h"
#include "graphs/maptools/frmUnitUsabilityMap.h"
#include "kernel/Kernel.h"
#include "mainwindow/LoadStepSyntax.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainControls.h"
#include "foundation/ToolWindows.h"

namespace zolt {

namespace {

//! What the windows read from the main window when they open.
MapToolContext ContextOf(frmMain* f)
{
    MapToolContext c;
    const Kernel& K = f->Session.ModelKernel();
    const auto ticked = [f](int i) {
        // An option whose box does not exist counts as unticked.
        return f->chkZoltOptions.Exists(i) && f->chkZoltOptions(i).Value() == vbChecked;
    };
    c.SpecialMode = SpecialModeLine(K, ticked(ZoltOption::FixNStagePressure), ticked(ZoltOption::AdjustSideStreamOut));
    // This points into the session rather than copying, so the session must outlive the context.
    c.TargetFlow = &f->Session.Curves.PsPdTargetFlow;
    if (f->lstLoadSteps)
        for (int i = 0; i < f->lstLoadSteps->ListCount(); ++i)
            c.LoadStepItems << f->lstLoadSteps->List(i);
    if (f->MSFlexGrid1.Exists(Table::Sequence)) {
        const MSFlexGrid& g = f->MSFlexGrid1(Table::Sequence);
        // Each load step gets one entry, keeping step n at index n - 1. With 5 steps and 4 grid
        // rows, steps 1 to 3 are read and 4 and 5 stay empty.
        for (int n = 1; n <= K.NumLoadSteps; ++n)
            c.Definitions.push_back(n < g.Rows() && g.Cols() > 2
                                        ? SolenoidDefinition(g.TextMatrix(n, 1).toStdString(),
                                                             g.TextMatrix(n, 2).toStdString())
                                        : std::string());
    }
    return c;
}

template <class Window>
void Register(const char* name)
{
    // The maps run on the model of the main window that opens them.
    RegisterToolWindow(QString::fromLatin1(name), [](QWidget* owner, bool) {
        frmMain* f = frmMain::Of(owner);
        if (!f)
            return;
        // The window is a local: exec() holds it, and the context's pointer, in use until the user
        // closes it.
        Window w(f->Session.ModelKernel(), ContextOf(f), owner);
        w.exec();
    });
}

} // namespace

void RegisterMapToolWindows()
{
    Register<frmFlowMap>("frmFlowMap");
    Register<frmUnitUsabilityMap>("frmUnitUsabilityMap");
    Register<frmFixedFlowTable>("frmFixedFlowTable");
    Register<frmMaxSolenoids>("frmMaxSolenoids");
    Register<frmLSSafety>("frmLSSafety");
}

} // namespace zolt
