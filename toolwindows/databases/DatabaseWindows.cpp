#include "toolwindows/databases/DatabaseWindows.h"

#include "toolwindows/ToolWindowHost.h"
#include "foundation/ToolWindows.h"
#include "mainwindow/UnitEntry.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainControls.h"
#include "toolwindows/databases/frmDriverDatabase.h"
#include "toolwindows/databases/frmEngineLimits.h"

#include <QPointer>
#include "toolwindows/databases/frmMiscDBItems.h"
#include "toolwindows/databases/frmOEMDBS.h"
#include "toolwindows/databases/frmQuickCylinders.h"
#include "toolwindows/databases/frmUserDBS.h"

#include <QCoreApplication>

namespace zolt {

namespace {

template <class W>
W* Loaded(QWidget* owner, const char* name)
{
    return owner ? owner->findChild<W*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly) : nullptr;
}

void ShowModeless(QWidget& w)
{
    w.show();
    w.raise();
    w.activateWindow();
}

} // namespace

void RegisterDatabaseWindows()
{
    RegisterQuickList();
    // The maker cylinders: the window stays loaded after Close, so its sort
    // directions last; each opening selects the main window's maker set
    // again, now that the window is visible.
    RegisterToolWindow(QStringLiteral("frmOEMDBS"), [](QWidget* owner, bool) {
        QStringList makers = MakerListItems();
        int selected = 0;
        if (auto* f = dynamic_cast<frmMain*>(owner); f && f->Combo1.Exists(0)) {
            makers.clear();
            for (int i = 0; i < f->Combo1(Combo::Maker).ListCount(); ++i)
                makers << f->Combo1(Combo::Maker).List(i);
            selected = f->Combo1(Combo::Maker).ListIndex();
        }
        auto* w = Loaded<frmOEMDBS>(owner, "frmOEMDBS");
        if (!w)
            w = new frmOEMDBS(owner, MainWindowText(owner), makers, selected);
        ShowModeless(*w);
        QCoreApplication::processEvents();
        w->SelectSet(selected);
    });
    // The user's cylinders: read again on each opening; an open window is
    // only brought to the front, its edits kept.
    RegisterToolWindow(QStringLiteral("frmUserDBS"), [](QWidget* owner, bool) {
        auto* w = Loaded<frmUserDBS>(owner, "frmUserDBS");
        if (!w)
            w = new frmUserDBS(owner);
        else if (!w->isVisible())
            w->Form_Load();
        ShowModeless(*w);
    });
    RegisterToolWindow(QStringLiteral("frmDriverDatabase"), [](QWidget* owner, bool) {
        frmDriverDatabase w(owner);
        w.exec();
    });

    // The driver-limits window stays loaded (hidden) after Continue, so its
    // tables' buffers and fuel fit survive until it is closed.
    RegisterToolWindow(QStringLiteral("frmEngineLimits"), [](QWidget* owner, bool) {
        auto* w = owner ? owner->findChild<frmEngineLimits*>(QStringLiteral("frmEngineLimits"),
                                                             Qt::FindDirectChildrenOnly)
                        : nullptr;
        ModelSession* s = MainWindowSession(owner);
        if (!s)
            return;
        if (!w) {
            w = new frmEngineLimits(s->ModelKernel(), MainWindowText(owner), owner);
            w->SetModelChanged = MarkModelChanged(owner);
        }
        // Continue stores and hides the window; its close box unloads it and
        // stores nothing.
        QPointer<frmEngineLimits> shown = w;
        w->ShowModal();
        if (!shown || shown->result() != QDialog::Accepted)
            NoteClosedWithoutStoring();
    });
    // The items window is loaded afresh on each opening.
    RegisterToolWindow(QStringLiteral("frmMiscDBItems"), [](QWidget* owner, bool) {
        ModelSession* s = MainWindowSession(owner);
        if (!s)
            return;
        frmMiscDBItems w(s->SideRecords, owner);
        w.SetModelChanged = MarkModelChanged(owner);
        w.exec();
    });
}

} // namespace zolt
