#include "toolwindows/databases/DatabaseWindows.h"

#include "mainwindow/AppState.h"
#include "toolwindows/ToolWindowHost.h"
#include "toolwindows/ToolWindows.h"
#include "toolwindows/databases/frmEngineLimits.h"
#include "toolwindows/databases/frmMiscDBItems.h"

namespace zolt {

void RegisterDatabaseWindows()
{
    // The driver-limits window stays loaded (hidden) after Continue, so its
    // tables' buffers and fuel fit survive until it is closed.
    RegisterToolWindow(QStringLiteral("frmEngineLimits"), [](QWidget* owner, bool) {
        auto* w = owner ? owner->findChild<frmEngineLimits*>(QStringLiteral("frmEngineLimits"),
                                                             Qt::FindDirectChildrenOnly)
                        : nullptr;
        if (!w) {
            w = new frmEngineLimits(ProgramKernel(), MainWindowText(owner), owner);
            w->SetModelChanged = MarkModelChanged(owner);
        }
        w->ShowModal();
    });
    // The items window is loaded afresh on each opening.
    RegisterToolWindow(QStringLiteral("frmMiscDBItems"), [](QWidget* owner, bool) {
        frmMiscDBItems w(owner);
        w.SetModelChanged = MarkModelChanged(owner);
        w.exec();
    });
}

} // namespace zolt
