#pragma once
// The program's other windows as the main window opens them.  Each window
// registers how it is shown under its name.  A command of the user meets a
// window that is not part of the program yet only through
// ToolWindowAvailable, which tells the user so; the command then does nothing
// else (no tab switched or locked, the model not marked changed).
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace zolt {

//! Shows the window, modal (waits until it closes) or modeless.
using WindowShower = std::function<void(QWidget* owner, bool modal)>;

//! hide and refresh are optional: refresh lets a shown window catch up with
//! the main window's result tables.
void RegisterToolWindow(const QString& name, WindowShower show, std::function<void()> hide = {},
                        std::function<void()> refresh = {});
//! True when the window exists and was shown.
bool ShowToolWindow(const QString& name, QWidget* owner, bool modal);
//! A modal window that closed without storing anything (by its close box)
//! notes it; the command that opened it asks afterwards and then leaves the
//! model as it was.  Each showing starts without the note.
void NoteClosedWithoutStoring();
bool LastClosedWithoutStoring();
//! Hides the window when it is shown.
void HideToolWindow(const QString& name);
//! Brings the window up to date with the main window when it is shown.
void RefreshToolWindow(const QString& name);
bool ToolWindowExists(const QString& name);
//! Names of the registered windows, sorted.
QStringList ToolWindowNames();
//! True when the window exists; otherwise tells the user that it is not
//! available.  Commands ask this before anything else they do.
bool ToolWindowAvailable(const QString& name);
//! A command's opening of a window: shown when it exists, otherwise the user
//! is told that it is not available.  True when the window was shown.
bool OpenCommandWindow(const QString& name, QWidget* owner, bool modal);

//! The frame-derating calculator's public values (rated BHP, rated speed,
//! frame friction), set before it opens and read after it closes; the
//! calculator sets RatedBHP to -1 when cancelled or unusable.
struct DerateValues {
    float cRatedBHP = 0;
    float cRatedSpeed = 0;
    float cFrameFriction = 0;
    //! In only: the operating speed range that Accept replaces, as the main
    //! window shows it ("900 - 1000"), for the calculator to name.
    QString SpeedRangeShown;
};
using DerateShower = std::function<void(QWidget* owner, DerateValues& values)>;
void RegisterDerateCalc(DerateShower show);
//! Shows the calculator; without one the values come back cancelled.
void ShowDerateCalc(QWidget* owner, DerateValues& values);

//! The quick list of cylinders as the main window uses it: the text of entry
//! i (empty when there is none), the selected entry (-1: none) and emptying
//! the list (a new model).  Without a registered list the main window sees
//! an empty one.
struct QuickListAccess {
    std::function<QString(QWidget* owner, int i)> Item;
    std::function<int(QWidget* owner)> Selected;
    std::function<void(QWidget* owner)> Clear;
};
void RegisterQuickListAccess(QuickListAccess access);
QString QuickListItem(QWidget* owner, int i);
int QuickListSelected(QWidget* owner);
void ClearQuickList(QWidget* owner);

//! The revenue calculator's public values, kept between openings.
struct RevenueValues {
    float FlowMMscfd = 0;
    float PrevFlowMMscfd = 0;
};
RevenueValues& Revenues();

} // namespace zolt
