#include "mainwindow/MapToolWindows.h"

#include <QPointer>
#include <memory>

#include "graphs/maptools/frmFixedFlowTable.h"
#include "graphs/maptools/frmFlowMap.h"
#include "graphs/maptools/frmLSSafety.h"
#include "graphs/maptools/frmMaxSolenoids.h"
#include "graphs/maptools/frmUnitUsabilityMap.h"
#include "kernel/Kernel.h"
#include "mainwindow/AppState.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainControls.h"
#include "foundation/ToolWindows.h"

namespace zolt {

namespace {

//! What the windows read from the main window when they open; without one,
//! the target flow lives in `spare`.
MapToolContext ContextOf(QWidget* owner, float& spare)
{
    MapToolContext c;
    c.TargetFlow = &spare;
    auto* f = dynamic_cast<frmMain*>(owner);
    if (!f)
        return c;
    const Kernel& K = ProgramKernel();
    const auto ticked = [f](int i) {
        return f->chkZoltOptions.Exists(i) && f->chkZoltOptions(i).Value() == vbChecked;
    };
    c.SpecialMode = SpecialModeLine(K, ticked(ZoltOption::FixNStagePressure), ticked(ZoltOption::AdjustSideStreamOut));
    c.TargetFlow = &f->Session.Curves.PsPdTargetFlow;
    if (f->lstLoadSteps)
        for (int i = 0; i < f->lstLoadSteps->ListCount(); ++i)
            c.LoadStepItems << f->lstLoadSteps->List(i);
    if (f->MSFlexGrid1.Exists(Table::Sequence)) {
        const MSFlexGrid& g = f->MSFlexGrid1(Table::Sequence);
        for (int n = 1; n <= K.NumLoadSteps; ++n)
            c.Definitions.push_back(n < g.Rows() && g.Cols() > 2
                                        ? (g.TextMatrix(n, 1) + g.TextMatrix(n, 2)).toStdString()
                                        : std::string());
    }
    return c;
}

template <class Window>
void Register(const char* name, const std::shared_ptr<float>& spare)
{
    RegisterToolWindow(QString::fromLatin1(name), [spare](QWidget* owner, bool) {
        Window w(ProgramKernel(), ContextOf(owner, *spare), owner);
        w.exec();
    });
}

} // namespace

void RegisterMapToolWindows()
{
    auto spare = std::make_shared<float>(0.0f);
    Register<frmFlowMap>("frmFlowMap", spare);
    Register<frmUnitUsabilityMap>("frmUnitUsabilityMap", spare);
    Register<frmFixedFlowTable>("frmFixedFlowTable", spare);
    Register<frmMaxSolenoids>("frmMaxSolenoids", spare);
    Register<frmLSSafety>("frmLSSafety", spare);
}

} // namespace zolt
