/*
 * Registers the opener of the plot-choice window, which is built on first use, reused for the same
 * main window and run modally.
 */
#include "mainwindow/PsPdWindows.h"

#include "foundation/ToolWindows.h"
#include "graphs/frmPsVsPd.h"
#include "mainwindow/frmMain.h"

#include <QPointer>
#include <memory>

namespace zolt {

void RegisterPsPdWindows()
{
    // One window per main window, kept while that window lives.
    auto window = std::make_shared<QPointer<frmPsVsPd>>();
    RegisterToolWindow(QStringLiteral("frmPsVsPd"), [window](QWidget* owner, bool) {
        auto* f = dynamic_cast<frmMain*>(owner);
        if (!f)
            return;
        // The QPointer turns null when the main window destroys its child dialog, so a new one is
        // built; the captured f therefore outlives the dialog.
        if (!*window || (*window)->parentWidget() != f) {
            delete window->data();
            PsVsPdContext context;
            context.CurrentIndex = [f] { return f->lstLoadSteps->ListIndex(); };
            context.Active = [f](int i) { return f->lstLoadSteps->Selected(i); };
            *window = new frmPsVsPd(f->Session.Curves, std::move(context), f);
        }
        (*window)->exec();
    });
}

} // namespace zolt
