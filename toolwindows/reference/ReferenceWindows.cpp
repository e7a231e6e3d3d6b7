#include "toolwindows/reference/ReferenceWindows.h"

#include "mainwindow/frmMain.h"
#include "toolwindows/ToolWindows.h"
#include "toolwindows/reference/frmNotes.h"

namespace zolt {

void RegisterReferenceWindows()
{
    RegisterToolWindow(QStringLiteral("frmNotes"), [](QWidget* owner, bool) {
        auto* f = dynamic_cast<frmMain*>(owner);
        frmNotes w(f ? f->txtUnitNotes->Text() : QString(), f ? f->Session.ModelFileName : QString(), owner);
        if (f)
            w.SetPublicNotes = [f](const QString& t) { f->txtUnitNotes->setText(t); };
        w.exec();
    });
}

} // namespace zolt
