#include "toolwindows/databases/DatabaseWindows.h"

#include "mainwindow/AppState.h"
#include "mainwindow/frmMain.h"
#include "toolwindows/ToolWindows.h"
#include "toolwindows/databases/frmEngineLimits.h"
#include "toolwindows/databases/frmMiscDBItems.h"

#include <QPointer>

namespace zolt {

namespace {
//! The main window's Text1(i) when the owner is the main window.
std::function<QString(int)> MainText(QWidget* owner)
{
    QPointer<frmMain> f = dynamic_cast<frmMain*>(owner);
    return [f](int i) { return f && f->Text1.Exists(i) ? f->Text1(i).Text() : QString(); };
}
std::function<void()> MarkChanged(QWidget* owner)
{
    QPointer<frmMain> f = dynamic_cast<frmMain*>(owner);
    return [f] {
        if (f)
            f->Session.ModelChanged = true;
    };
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
        if (!w) {
            w = new frmEngineLimits(ProgramKernel(), MainText(owner), owner);
            w->SetModelChanged = MarkChanged(owner);
        }
        w->ShowModal();
    });
    // The items window is loaded afresh on each opening.
    RegisterToolWindow(QStringLiteral("frmMiscDBItems"), [](QWidget* owner, bool) {
        frmMiscDBItems w(owner);
        w.SetModelChanged = MarkChanged(owner);
        w.exec();
    });
}

} // namespace zolt
