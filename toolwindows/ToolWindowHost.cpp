/*
 * Finds the main window behind a tool window's owner and gives access to its session, texts and
 * lists. The returned functions read or write at each call, not when they are made, and hold the
 * window by QPointer: once it is gone they return empty text or do nothing. The plain pointers
 * have no such guard and must not be used after the window is destroyed.
 */
#include "toolwindows/ToolWindowHost.h"

#include "mainwindow/frmMain.h"

#include <QPointer>

namespace zolt {

ModelSession* MainWindowSession(QWidget* owner)
{
    frmMain* f = frmMain::Of(owner);
    return f ? &f->Session : nullptr;
}

std::function<QString(int)> MainWindowText(QWidget* owner)
{
    QPointer<frmMain> f = dynamic_cast<frmMain*>(owner);
    return [f](int i) { return f && f->Text1.Exists(i) ? f->Text1(i).Text() : QString(); };
}

std::function<QString()> MainWindowComboText(QWidget* owner, int i)
{
    QPointer<frmMain> f = dynamic_cast<frmMain*>(owner);
    return [f, i] { return f && f->Combo1.Exists(i) ? f->Combo1(i).Text() : QString(); };
}

QStringList MainWindowLoadSteps(QWidget* owner)
{
    QStringList steps;
    if (auto* f = dynamic_cast<frmMain*>(owner))
        for (int i = 0; i < f->lstLoadSteps->ListCount(); ++i)
            steps << f->lstLoadSteps->List(i);
    return steps;
}

std::int32_t* MainWindowSelectedChecks(QWidget* owner)
{
    auto* f = dynamic_cast<frmMain*>(owner);
    return f ? &f->Plot.LimitChecksSelection : nullptr;
}

std::function<void()> MarkModelChanged(QWidget* owner)
{
    QPointer<frmMain> f = dynamic_cast<frmMain*>(owner);
    return [f] {
        if (f)
            f->Session.ModelChanged = true;
    };
}

} // namespace zolt
