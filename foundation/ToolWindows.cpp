/*
 * Keeps callbacks in process-wide tables, so that the main window can show, hide and refresh other
 * windows without knowing their classes. Registration comes first; a command then goes through
 * OpenCommandWindow, which looks the name up and either runs the show callback or tells the user.
 * The derating calculator and the quick list have one slot each instead of a name, and an empty
 * slot gives a neutral answer.
 */
#include "foundation/ToolWindows.h"

#include "foundation/QorMsgBox.h"

#include <QHash>

namespace zolt {

namespace {
struct Entry {
    WindowShower show;
    std::function<void()> hide;
    std::function<void()> refresh;
};
// Built on first use, so a registration made during static initialisation of another source file
// finds a live table.
QHash<QString, Entry>& Registry()
{
    static QHash<QString, Entry> r;
    return r;
}
QuickListAccess& QuickList()
{
    static QuickListAccess q;
    return q;
}
DerateShower& Derate()
{
    static DerateShower d;
    return d;
}
bool& ClosedWithoutStoring()
{
    static bool closed = false;
    return closed;
}
} // namespace

void NoteClosedWithoutStoring() { ClosedWithoutStoring() = true; }

bool LastClosedWithoutStoring() { return ClosedWithoutStoring(); }

void RegisterToolWindow(const QString& name, WindowShower show, std::function<void()> hide,
                        std::function<void()> refresh)
{
    // A second registration under the same name replaces all three callbacks, even with empty
    // ones.
    Registry().insert(name, Entry{std::move(show), std::move(hide), std::move(refresh)});
}

bool ShowToolWindow(const QString& name, QWidget* owner, bool modal)
{
    auto it = Registry().find(name);
    // An entry with an empty show counts as missing here, though ToolWindowExists reports it.
    if (it == Registry().end() || !it->show)
        return false;
    // Must come before the call: a modal show returns after the window closed, and clearing then
    // would wipe its note.
    ClosedWithoutStoring() = false;
    it->show(owner, modal);
    return true;
}

void HideToolWindow(const QString& name)
{
    auto it = Registry().find(name);
    if (it != Registry().end() && it->hide)
        it->hide();
}

void RefreshToolWindow(const QString& name)
{
    auto it = Registry().find(name);
    if (it != Registry().end() && it->refresh)
        it->refresh();
}

bool ToolWindowExists(const QString& name) { return Registry().contains(name); }

QStringList ToolWindowNames()
{
    // QHash gives its keys in no fixed order, hence the sort.
    QStringList names = Registry().keys();
    names.sort();
    return names;
}

bool ToolWindowAvailable(const QString& name)
{
    auto it = Registry().find(name);
    if (it != Registry().end() && it->show)
        return true;
    QorMsgBox(QStringLiteral("This window is not available in this version of Zolt."), 64,
              QStringLiteral("Zolt Message"));
    return false;
}

bool OpenCommandWindow(const QString& name, QWidget* owner, bool modal)
{
    return ToolWindowAvailable(name) && ShowToolWindow(name, owner, modal);
}

void RegisterDerateCalc(DerateShower show) { Derate() = std::move(show); }

void ShowDerateCalc(QWidget* owner, DerateValues& values)
{
    // Without a calculator only cRatedBHP changes; speed and friction keep the caller's values.
    if (Derate())
        Derate()(owner, values);
    else
        values.cRatedBHP = -1;
}

RevenueValues& Revenues()
{
    static RevenueValues v;
    return v;
}

void RegisterQuickListAccess(QuickListAccess access) { QuickList() = std::move(access); }

// Each quick list callback is tested on its own, since calling an empty std::function throws.
QString QuickListItem(QWidget* owner, int i) { return QuickList().Item ? QuickList().Item(owner, i) : QString(); }

int QuickListSelected(QWidget* owner) { return QuickList().Selected ? QuickList().Selected(owner) : -1; }

void ClearQuickList(QWidget* owner)
{
    if (QuickList().Clear)
        QuickList().Clear(owner);
}

} // namespace zolt
