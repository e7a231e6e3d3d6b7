#include "toolwindows/databases/DatabaseWindows.h"

#include "mainwindow/AppState.h"
#include "mainwindow/frmMain.h"
#include "toolwindows/ToolWindows.h"
#include "toolwindows/databases/frmEngineLimits.h"
#include "toolwindows/databases/frmMiscDBItems.h"

namespace zolt {

namespace {
QString MainText(int i)
{
    return MainForm && MainForm->Text1.Exists(i) ? MainForm->Text1(i).Text() : QString();
}
} // namespace

void RegisterDatabaseWindows()
{
    // The driver-limits window stays loaded (hidden) after Continue, so its
    // tables' buffers and fuel fit survive until it is closed.
    RegisterToolWindow(QStringLiteral("frmEngineLimits"), [](QWidget* owner, bool) {
        auto* w = owner ? owner->findChild<frmEngineLimits*>(QStringLiteral("frmEngineLimits"),
                                                             Qt::FindDirectChildrenOnly)
                        : nullptr;
        if (!w)
            w = new frmEngineLimits(ProgramKernel(), MainText, owner);
        w->ShowModal();
    });
    // The items window is loaded afresh on each opening.
    RegisterToolWindow(QStringLiteral("frmMiscDBItems"), [](QWidget* owner, bool) {
        frmMiscDBItems w(owner);
        w.exec();
    });
}

} // namespace zolt
