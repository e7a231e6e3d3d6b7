// Every input of the model through every road.  The inputs are found by
// walking the controls: every box, list, check box, option and table cell the
// main window offers on its model tabs (every page of their inner tab
// controls, the advanced rows shown), and the boxes of every registered window
// that writes into the model.  A trip types one class of values into all of
// them at once (a typical value, more decimals than the shown form, 0, a
// blank, every check box and option turned and every list moved, a value no
// list entry holds), takes the snapshot of the model as typed, takes one road
// (Save and Open in a fresh window; a kernel file exported and imported by the
// menu or named on the command line, then Save and Open; a viewer file made and
// imported, then Save and Open; an analysis; advanced rows hidden and shown;
// clearances shown as volumes and back; the composition unit, each gas
// method and another maker chosen and chosen back; New; every window left
// by OK, Cancel, Escape and its close box) and compares every field with the
// model as typed (New: with a fresh window).
//
// The suite runs one class per road; ZOLT_INPUTROADS_ALL=1 runs every class
// on every road, ZOLT_INPUTROADS_CLASS=<name> one class on every road, and
// ZOLT_INPUTROADS_TABLE=1 prints the table of the inputs found.
#include "SweepActions.h"
#include "ThreeStageUnit.h"
#include "TypedTwoStageUnit.h"
#include "WindowSnapshot.h"
#include "WindowWalk.h"

#include "foundation/NumberTextQt.h"
#include "foundation/QorMsgBox.h"
#include "foundation/ToolWindows.h"
#include "foundation/main/ProgramWindows.h"
#include "mainwindow/FileCommands.h"
#include "mainwindow/ModelAnalysis.h"
#include "mainwindow/KernelFileIO.h"
#include "mainwindow/ModelFiles.h"
#include "mainwindow/OperatingPointText.h"
#include "mainwindow/Reports.h"
#include "mainwindow/UnitEntryWindow.h"
#include "mainwindow/frmMainControls.h"
#include "mainwindow/frmViewerOptions.h"
#include "platform/CommonDialog.h"
#include "platform/SSTab.h"
#include "platform/UnitConvertTextbox.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <map>
#include <set>

using namespace zolt;
using namespace zolt::testing;

namespace {

// ---- The inputs ------------------------------------------------------------------

enum class Kind { Box, Notes, List, TypedList, Check, Option, Cell };

const char* KindName(Kind k)
{
    switch (k) {
    case Kind::Box: return "box";
    case Kind::Notes: return "notes";
    case Kind::List: return "list picked";
    case Kind::TypedList: return "list typed";
    case Kind::Check: return "check box";
    case Kind::Option: return "option";
    case Kind::Cell: return "cell";
    }
    return "";
}

//! One input of the model: a control and, for a table, its cell, with the
//! pages to show to reach it.
struct Input {
    Kind K = Kind::Box;
    QString Name; //!< the snapshot's name of the control, and the cell
    int Tab = 0;
    SSTab* Inner = nullptr; //!< an inner tab control to turn to
    int InnerTab = -1;
    QWidget* Control = nullptr;
    int Row = -1, Col = -1;
};

// Lists that shape the model (the maker sets its own defaults; the counts
// build the tables; the hidden load-step count sizes the sequence table):
// moving them is a road of its own, not a value typed over the model.
const char* const ShapeLists[] = {"Combo1(0)", "Combo1(2)", "Combo1(3)", "Combo1(4)", "Combo1(5)"};

// Controls that choose a way of entering or showing the model, walked by
// the roads of their own (the gas method and the load-step method change
// which inputs there are; the composition unit rescales what is typed).
const char* const ModeControls[] = {"optGasMethod(", "chkDoNotUseLSClr", "optVol(", "chkZoltOptions(0)"};

bool Listed(const QString& name, const char* const* begin, const char* const* end)
{
    return std::any_of(begin, end, [&](const char* n) { return name.startsWith(QLatin1String(n)); });
}

void ShowTab(frmMain& f, int tab)
{
    if (f.SSTab1->Tab() != tab && f.SSTab1->TabEnabled(tab))
        f.SSTab1->setTab(tab);
}

void Reach(frmMain& f, const Input& in)
{
    ShowTab(f, in.Tab);
    if (in.Inner && in.Inner->Tab() != in.InnerTab && in.Inner->TabEnabled(in.InnerTab))
        in.Inner->setTab(in.InnerTab);
}

//! The model tabs: the result tabs only hold inputs on the Tuning tab.
std::vector<int> ModelTabs(frmMain& f)
{
    std::vector<int> tabs = {MainTab::GeneralFrame, MainTab::GasData, MainTab::Cylinders, MainTab::StagesThrows,
                             MainTab::LoadSteps};
    if (f.SSTab1->TabEnabled(MainTab::Tuning))
        tabs.push_back(MainTab::Tuning);
    return tabs;
}

bool IsModelTable(frmMain& f, const QWidget* w)
{
    for (const auto& [i, g] : f.MSFlexGrid1)
        if (g == w)
            return true;
    return false;
}

//! Every input the main window offers now, by walking its model tabs and
//! every page of the tab controls on them.
std::vector<Input> WalkInputs(frmMain& f)
{
    std::vector<Input> out;
    std::set<const QWidget*> seen;
    const int startTab = f.SSTab1->Tab();
    const auto collect = [&](int tab, SSTab* inner, int innerTab) {
        QWidget* page = f.SSTab1->Page(tab);
        for (QWidget* c : page->findChildren<QWidget*>()) {
            if (seen.count(c) || !c->isVisible() || !c->isEnabled() || c == f.txtGridBox)
                continue;
            const auto add = [&](Kind k, int row = -1, int col = -1) {
                Input in;
                in.K = k;
                in.Tab = tab;
                in.Inner = inner;
                in.InnerTab = innerTab;
                in.Control = c;
                in.Row = row;
                in.Col = col;
                in.Name = zolt::testing::detail::NameOf(f, c);
                if (k == Kind::Cell)
                    in.Name += QStringLiteral(" row %1 col %2").arg(row).arg(col);
                if (k == Kind::TypedList)
                    in.Name += QStringLiteral(" typed");
                out.push_back(in);
            };
            if (auto* b = dynamic_cast<TextBox*>(c)) {
                if (dynamic_cast<ComboBox*>(c->parent()) || b->Locked())
                    continue;
                seen.insert(c);
                add(Kind::Box);
            } else if (auto* m = dynamic_cast<MultiTextBox*>(c)) {
                if (m->Locked())
                    continue;
                seen.insert(c);
                add(Kind::Notes);
            } else if (auto* x = dynamic_cast<ComboBox*>(c)) {
                seen.insert(c);
                if (x->ListCount() > 0)
                    add(Kind::List);
                if (x->isEditable())
                    add(Kind::TypedList);
            } else if (dynamic_cast<CheckBox*>(c)) {
                seen.insert(c);
                add(Kind::Check);
            } else if (dynamic_cast<OptionButton*>(c)) {
                seen.insert(c);
                add(Kind::Option);
            } else if (auto* g = dynamic_cast<MSFlexGrid*>(c); g && IsModelTable(f, g)) {
                seen.insert(c);
                for (int row = g->FixedRows(); row < g->Rows(); ++row)
                    for (int col = g->FixedCols(); col < g->Cols(); ++col)
                        if (g->RowHeight(row) > 0 && g->ColWidth(col) > 0)
                            add(Kind::Cell, row, col);
            }
        }
    };
    for (int tab : ModelTabs(f)) {
        ShowTab(f, tab);
        collect(tab, nullptr, -1);
        for (SSTab* inner : Controls<SSTab>(*f.SSTab1->Page(tab))) {
            if (!inner->isVisible())
                continue;
            const int was = inner->Tab();
            for (int i = 0; i < inner->Tabs(); ++i)
                if (inner->TabEnabled(i)) {
                    inner->setTab(i);
                    collect(tab, inner, i);
                }
            inner->setTab(was);
        }
    }
    ShowTab(f, startTab);
    return out;
}

// ---- Value classes -----------------------------------------------------------------

enum class Class { Typical, Decimals, Zero, Blank, Turned, NoEntry, LongNumbers };
constexpr Class AllClasses[] = {Class::Typical, Class::Decimals, Class::Zero, Class::Blank, Class::Turned, Class::NoEntry};
// The roads through files carry one class more: numbers of eight and more
// significant digits in ten and more characters, and notes with an inch
// mark, which come back as typed (the model file keeps every digit typed)
// or are named by the export before it writes.
constexpr Class FileRoadClasses[] = {Class::Typical, Class::Decimals, Class::Zero,       Class::Blank,
                                     Class::Turned,  Class::NoEntry,  Class::LongNumbers};

// The classes whose trips through a kernel or viewer file still fail (none
// now; ZOLT_INPUTROADS_ALL=1 runs them too when there are).
const std::vector<Class> KernelRoadOpenFindings = {};

const char* ClassName(Class c)
{
    switch (c) {
    case Class::Typical: return "typical";
    case Class::Decimals: return "more decimals than shown";
    case Class::Zero: return "zero";
    case Class::Blank: return "blank";
    case Class::Turned: return "check boxes and options turned, lists moved";
    case Class::NoEntry: return "a value no list entry holds";
    case Class::LongNumbers: return "eight significant digits and more";
    }
    return "";
}

bool Number(const QString& t, double* v = nullptr)
{
    bool ok = false;
    const double x = t.trimmed().toDouble(&ok);
    if (v)
        *v = x;
    return ok && !t.trimmed().isEmpty();
}

//! More decimals than the text shows: "14.7" -> "14.7037", "1200" -> "1200.37".
QString MoreDecimals(const QString& t)
{
    const QString s = t.trimmed();
    return s.contains(QLatin1Char('.')) ? s + QStringLiteral("037") : s + QStringLiteral(".37");
}

//! The project notes of the typical class: several lines, as an engineer
//! writes them.
const QString TypicalNotes = QStringLiteral("Notes of the typed model\nSecond line: 2 stages\nThird line");
//! The notes of the long numbers: a length in inches and one in feet.
const QString LongNotes = QStringLiteral("Notes of the long numbers\nLiner 6\" long, rod 2.5' apart\nThird line");

//! The number a text holds with eight significant digits and more, in ten
//! characters and more: "14.7" -> "14.70370370", "1200" -> "1200.03703",
//! "0.95" -> "0.95037037".
QString LongDigits(const QString& t)
{
    QString s = t.trimmed();
    if (!s.contains(QLatin1Char('.')))
        s += QLatin1Char('.');
    const auto significant = [](const QString& x) {
        QString digits;
        for (const QChar ch : x)
            if (ch.isDigit())
                digits += ch;
        while (digits.startsWith(QLatin1Char('0')))
            digits.remove(0, 1);
        return digits.size();
    };
    static const QString fill = QStringLiteral("037");
    for (int i = 0; significant(s) < 8 || s.size() < 10; ++i)
        s += fill[i % 3];
    if (s.endsWith(QLatin1Char('0')))
        s += QLatin1Char('7');
    return s;
}

//! The text of the class for a box or cell that holds `now`; null when the
//! class types nothing there.
QString ValueFor(Class c, Kind k, const QString& now)
{
    switch (c) {
    case Class::Typical:
        if (k == Kind::Notes)
            return TypicalNotes;
        return now.trimmed().isEmpty() ? QString() : now.trimmed();
    case Class::Decimals: {
        double v = 0;
        return Number(now, &v) && v != 0 ? MoreDecimals(now) : QString();
    }
    case Class::Zero: return Number(now) || now.trimmed().isEmpty() ? QStringLiteral("0") : QString();
    case Class::Blank: return now.trimmed().isEmpty() ? QString() : QStringLiteral("");
    case Class::LongNumbers: {
        if (k == Kind::Notes)
            return LongNotes;
        double v = 0;
        return Number(now, &v) && v != 0 ? LongDigits(now) : QString();
    }
    case Class::NoEntry:
    case Class::Turned: return QString();
    }
    return QString();
}

//! A number an editable list takes that none of its entries holds, with a
//! fraction, so that the decimal mark it is read by shows: halfway between
//! the two entries in the middle of its numbers, and when that is a whole
//! number a fraction past it, short of a half that rounding could take
//! either way ("45.3" between "40" and "50", "0.935" between "0.92 (...)"
//! and "0.95 (...)").
QString NumberNoEntryHolds(const ComboBox& list)
{
    std::vector<double> entries;
    for (int i = 0; i < list.ListCount(); ++i) {
        double v = 0;
        if (Number(list.List(i).section(QLatin1Char(' '), 0, 0), &v))
            entries.push_back(v);
    }
    if (entries.size() < 2)
        return QStringLiteral("7.5");
    std::sort(entries.begin(), entries.end());
    const double a = entries[entries.size() / 2 - 1], b = entries[entries.size() / 2];
    double v = (a + b) / 2;
    if (v == std::floor(v))
        v += (b - a) * 0.03;
    return QString::number(v, 'g', 6);
}

//! Inputs that name a place rather than hold a quantity (a cylinder's stage
//! and throw, a stage's gas set, the ends a load step unloads): the same
//! number in two of them is the unit's shape, so they keep the class's value.
const char* const PlaceInputs[] = {"MSFlexGrid1(0) row 2 ", "MSFlexGrid1(0) row 3 ", "MSFlexGrid1(1) row 3 ", "MSFlexGrid1(4) "};

//! Gives every number typed in one trip a value of its own, so that a value
//! written into another field's place shows: the class's number when no
//! input of the trip took it yet, otherwise the nearest one within a tenth
//! of it (within 1 of a 0) that none took, in the places the text shows
//! first, then with one place more at a time ("80" -> "81", "79", ...,
//! "88", "72", then "80.1", ...).
class DistinctNumbers {
public:
    QString Take(const QString& text)
    {
        const QString t = text.trimmed();
        double v = 0;
        if (!Number(t, &v))
            return text;
        if (used.insert(float(v)).second)
            return t;
        const int dot = int(t.indexOf(QLatin1Char('.')));
        const double reach = v == 0 ? 1 : std::abs(v) / 10;
        double unit = 1;
        int places = dot < 0 ? 0 : int(t.size()) - dot - 1;
        for (int i = 0; i < places; ++i)
            unit /= 10;
        // Steps finer than a single's spacing near the number give the same
        // single again: start at that spacing (a long number's last places
        // lie below it, and walking them one by one takes long).
        const double spacing = double(std::nextafter(std::abs(float(v)), INFINITY)) - double(std::abs(float(v)));
        for (;; unit /= 10, ++places)
            for (double k = std::max(1.0, std::floor(spacing / unit)); k * unit <= reach * (1 + 1e-9); k += std::max(1.0, std::floor(spacing / unit)))
                for (const int sign : {1, -1}) {
                    const double to = v + sign * k * unit;
                    if (to < 0 && v >= 0)
                        continue;
                    QString s = QString::number(to, 'f', places);
                    if (s.contains(QLatin1Char('.'))) { // "2.40" is typed "2.4"
                        while (s.endsWith(QLatin1Char('0')))
                            s.chop(1);
                        if (s.endsWith(QLatin1Char('.')))
                            s.chop(1);
                    }
                    if (used.insert(float(s.toDouble())).second)
                        return s;
                }
    }
    //! Marks a number as taken (a value the trip types as it is).
    void Keep(const QString& text)
    {
        double v = 0;
        if (Number(text, &v))
            used.insert(float(v));
    }

private:
    std::set<float> used;
};

// ---- Typing as the user types ---------------------------------------------------

void TypeInto(QWidget& box, const QString& text)
{
    QApplication::setActiveWindow(box.window());
    box.setFocus(Qt::TabFocusReason);
    if (auto* b = dynamic_cast<TextBox*>(&box))
        b->selectAll();
    else if (auto* m = dynamic_cast<MultiTextBox*>(&box))
        m->selectAll();
    if (text.isEmpty())
        QTest::keyClick(&box, Qt::Key_Delete);
    else {
        // A line break is the Enter key.
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(&box, Qt::Key_Return);
            QTest::keyClicks(&box, lines[i]);
        }
    }
    if (auto* b = dynamic_cast<TextBox*>(&box))
        b->LostFocus.Raise();
}

//! Types into a cell through its cell editor (a blank by the Delete key);
//! false when the cell takes no typing.
bool TypeCell(frmMain& f, MSFlexGrid& g, int row, int col, const QString& text)
{
    QApplication::setActiveWindow(&f);
    g.SetFocus();
    f.setCurrentGridIndex(int(std::find_if(f.MSFlexGrid1.begin(), f.MSFlexGrid1.end(),
                                           [&](const auto& e) { return e.second == &g; })->first));
    g.setRow(row);
    g.setCol(col);
    if (text.isEmpty()) {
        int key = vbKey::Delete;
        g.KeyDown.Raise(key, 0);
        return true;
    }
    QTest::keyClick(&g, text.at(0).toLatin1());
    if (!f.txtGridBox->isVisible())
        return false;
    QTest::keyClicks(f.txtGridBox, text.mid(1));
    QTest::keyClick(f.txtGridBox, Qt::Key_Return);
    return true;
}

QString ShownText(frmMain& f, const Input& in)
{
    switch (in.K) {
    case Kind::Box: return static_cast<TextBox*>(in.Control)->Text();
    case Kind::Notes: return static_cast<MultiTextBox*>(in.Control)->Text();
    case Kind::List:
    case Kind::TypedList: return static_cast<ComboBox*>(in.Control)->Text();
    case Kind::Check: return QString::number(static_cast<CheckBox*>(in.Control)->Value());
    case Kind::Option: return static_cast<OptionButton*>(in.Control)->Value() ? QStringLiteral("1") : QStringLiteral("0");
    case Kind::Cell: return static_cast<MSFlexGrid*>(in.Control)->TextMatrix(in.Row, in.Col);
    }
    (void)f;
    return {};
}

//! Two texts for the same value: equal, or the same number.
bool SameValue(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    double x = 0, y = 0;
    return Number(a, &x) && Number(b, &y) && float(x) == float(y);
}

//! What a trip typed into one input, and what it showed right after.
struct Typed {
    QString Name;
    QString Text, Shown;
    QStringList Told; //!< the messages the typing brought up
};

// ---- The registered windows ---------------------------------------------------------

//! The boxes of a window a user types into, named by the window and their
//! place among its boxes.
std::vector<std::pair<QString, TextBox*>> WindowBoxes(const QString& window, QWidget& win)
{
    std::vector<std::pair<QString, TextBox*>> out;
    int i = 0;
    for (TextBox* b : Controls<TextBox>(win)) {
        const QString name = QStringLiteral("%1 box %2%3").arg(window).arg(i++).arg(b->objectName().isEmpty() ? QString() : QStringLiteral(" ") + b->objectName());
        if (b->isVisible() && b->isEnabled() && !b->Locked() && !dynamic_cast<ComboBox*>(b->parent()))
            out.emplace_back(name, b);
    }
    return out;
}

//! A cell of a window's table, named by the window and the table's place.
struct WindowCell {
    QString Name;
    MSFlexGrid* Grid;
    int Row, Col;
};

std::vector<WindowCell> WindowCells(const QString& window, QWidget& win)
{
    std::vector<WindowCell> out;
    int i = 0;
    for (MSFlexGrid* g : Controls<MSFlexGrid>(win)) {
        const int n = i++;
        if (!g->isVisible() || !g->isEnabled())
            continue;
        for (int row = g->FixedRows(); row < g->Rows(); ++row)
            for (int col = g->FixedCols(); col < g->Cols(); ++col)
                if (g->RowHeight(row) > 0 && g->ColWidth(col) > 0)
                    out.push_back({QStringLiteral("%1 table %2 row %3 col %4").arg(window).arg(n).arg(row).arg(col), g, row, col});
    }
    return out;
}

//! Types into a cell of a window's table through its cell editor; false
//! when the cell takes no typing.
bool TypeWindowCell(MSFlexGrid& g, int row, int col, const QString& text)
{
    QApplication::setActiveWindow(g.window());
    g.SetFocus();
    g.setRow(row);
    g.setCol(col);
    if (text.isEmpty())
        return false;
    QTest::keyClick(&g, text.at(0).toLatin1());
    auto* editor = dynamic_cast<TextBox*>(QApplication::focusWidget());
    if (!editor || editor == static_cast<QWidget*>(&g))
        return false;
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    return true;
}

//! Presses the window's button that takes its values; false when it has none.
bool PressTake(QWidget& win)
{
    // In this order: a window whose only way out is its Close button takes
    // its values there.
    static const QStringList take = {QStringLiteral("OK"),   QStringLiteral("Continue, Update"), QStringLiteral("Save"),
                                     QStringLiteral("Done"), QStringLiteral("Accept"),           QStringLiteral("Update"),
                                     QStringLiteral("Close")};
    for (const QString& caption : take)
        for (CommandButton* b : Controls<CommandButton>(win))
            if (b->isVisible() && b->isEnabled() && b->Caption().remove(QLatin1Char('&')).trimmed() == caption) {
                QPointer<CommandButton> press = b;
                QTimer::singleShot(0, b, [press] {
                    if (press)
                        press->Press();
                });
                return true;
            }
    return false;
}

// ---- Exemptions ---------------------------------------------------------------------

//! A difference kept on purpose: on roads whose name Road (a pattern)
//! matches, a difference line that the pattern matches, with the reason.
struct Exemption {
    const char* Road;
    const char* Pattern;
    const char* Reason;
    //! When given, the difference is kept only when this holds for its two
    //! values ("name: \"a\" -> \"b\"").
    bool (*Holds)(const QString& a, const QString& b) = nullptr;
    //! When given, kept only when the road's messages said this.
    const char* Told = nullptr;
    //! Kept only when the messages also name the value typed itself.
    bool NamedValue = false;
    //! When given, kept only when this holds for the whole difference line
    //! and the road's messages.
    bool (*HoldsTold)(const QString& d, const QString& told) = nullptr;
    //! When given, kept only for the value classes whose names it matches.
    const char* Classes = nullptr;
};

//! The messages name the value a difference line starts from (a number as
//! any number of the same value).
bool ToldTheValue(const QString& d, const QString& told)
{
    static const QRegularExpression record(QStringLiteral("^record .* differs: (\\S+) -> "));
    static const QRegularExpression line(QStringLiteral("^[^\"]*: \"(.*)\" -> "));
    QRegularExpressionMatch m = record.match(d);
    if (!m.hasMatch())
        m = line.match(d);
    if (!m.hasMatch())
        return false;
    static const QRegularExpression state(QStringLiteral("( \\[hidden\\]| \\[[-e][-s]\\])$"));
    QString v = m.captured(1).remove(state).trimmed();
    if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
        v = v.mid(1, v.size() - 2).trimmed();
    bool number = false;
    const double x = v.toDouble(&number);
    if (!number)
        return !v.isEmpty() && told.contains(v);
    static const QRegularExpression numbers(QStringLiteral("-?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?"));
    for (auto it = numbers.globalMatch(told); it.hasNext();)
        if (float(it.next().captured(0).toDouble()) == float(x))
            return true;
    return false;
}

//! The two values of a difference line.
bool Values(const QString& d, QString& a, QString& b)
{
    static const QRegularExpression line(QStringLiteral("^[^\"]*: \"(.*)\" -> \"(.*)\"$"), QRegularExpression::DotMatchesEverythingOption);
    const auto m = line.match(d);
    if (!m.hasMatch())
        return false;
    a = m.captured(1);
    b = m.captured(2);
    return true;
}

//! A saved-text value without its quotes.
QString Unquoted(QString v)
{
    v = v.trimmed();
    if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
        v = v.mid(1, v.size() - 2);
    return v.trimmed();
}

//! The same number in the saved text, in another form.
bool SameSavedNumber(const QString& a, const QString& b)
{
    bool ox = false, oy = false;
    const double x = Unquoted(a).toDouble(&ox), y = Unquoted(b).toDouble(&oy);
    return ox && oy && float(x) == float(y);
}

//! The same words and numbers, a number perhaps in another form.
bool SameReportNumbers(const QString& a, const QString& b)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList x = Unquoted(a).split(blanks, Qt::SkipEmptyParts), y = Unquoted(b).split(blanks, Qt::SkipEmptyParts);
    if (x.size() != y.size())
        return false;
    for (qsizetype i = 0; i < x.size(); ++i)
        if (x[i] != y[i] && !SameSavedNumber(x[i], y[i]))
            return false;
    return true;
}

//! The shown number is the typed one rounded to the places shown.
bool RoundedToShownPlaces(const QString& typed, const QString& shown)
{
    double t = 0, v = 0;
    if (!Number(typed, &t) || !Number(shown, &v))
        return false;
    const int dot = int(shown.indexOf(QLatin1Char('.')));
    const int places = dot < 0 ? 0 : int(shown.size()) - dot - 1;
    return QString::number(t, 'f', places) == shown.trimmed();
}

//! The shown text is the typed text without keys the box refused (each
//! key refused as it was typed, the keys after it taken or refused too).
bool RefusedKeys(const QString& typed, const QString& shown)
{
    if (shown.isEmpty())
        return false;
    qsizetype i = 0;
    for (const QChar ch : typed)
        if (i < shown.size() && shown[i] == ch)
            ++i;
    return i == shown.size();
}

//! Only shown or hidden differ: the values are the same.
bool OnlyShownOrHidden(const QString& a, const QString& b)
{
    static const QRegularExpression marks(QStringLiteral("( \\[hidden\\]| \\[[-e][-s]\\])$"));
    QString x = a, y = b;
    x.remove(marks);
    y.remove(marks);
    return x == y;
}

//! The same numbers, field by field (another number form).
bool SameNumbers(const QString& a, const QString& b) { return zolt::testing::detail::SameNumbers(a, b); }

//! Every value left blank comes back as 0, every other value as it was
//! (box texts, table rows cell by cell, report lines word by word).
bool BlankReadAsZero(const QString& a, const QString& b)
{
    static const QRegularExpression marks(QStringLiteral("( \\[hidden\\]| \\[[-e][-s]\\])$"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const auto zero = [](const QString& v) {
        bool ok = false;
        return v.trimmed().toDouble(&ok) == 0 && ok;
    };
    QString x = a, y = b;
    x.remove(marks);
    y.remove(marks);
    bool filled = false;
    if (x.contains(QLatin1Char('|'))) {
        const QStringList p = x.split(QLatin1Char('|')), q = y.split(QLatin1Char('|'));
        if (p.size() != q.size())
            return false;
        for (qsizetype i = 0; i < p.size(); ++i) {
            if (p[i] == q[i])
                continue;
            if (!p[i].trimmed().isEmpty() || !zero(q[i]))
                return false;
            filled = true;
        }
        return filled;
    }
    const QStringList p = x.split(blanks, Qt::SkipEmptyParts), q = y.split(blanks, Qt::SkipEmptyParts);
    if (q.size() <= p.size() || q.mid(0, p.size()) != p)
        return false;
    for (qsizetype i = p.size(); i < q.size(); ++i)
        if (!zero(q[i]))
            return false;
    return true;
}

// The roads an exemption of every road applies to: New compares with a
// freshly started window, so a reason about a road through a file or a
// typed value does not hold for it; New keeps only the exemptions that
// name it.
constexpr char NotNew[] = "^(?!New)";
// The roads through the model file: Save, then Open.
constexpr char ThroughTheModelFile[] = "Open";

//! Only the fraction of a speed is gone (and the piston speed's that follows).
bool SpeedWithoutItsFraction(const QString& a, const QString& b)
{
    double x = 0, y = 0;
    return Number(a.section(QLatin1Char(' '), 0, 0), &x) && Number(b.section(QLatin1Char(' '), 0, 0), &y) && x != y
        && std::abs(x - y) < 1;
}

//! Every cell or word of `a` and `b` that differs passes `went` (from, to),
//! and at least one differs.
template <typename Went>
bool EveryDifferingWord(const QString& a, const QString& b, Went went)
{
    static const QRegularExpression apart(QStringLiteral("[|\\s]+"));
    const QStringList x = a.split(apart, Qt::SkipEmptyParts), y = b.split(apart, Qt::SkipEmptyParts);
    if (x.size() != y.size())
        return false;
    bool any = false;
    for (qsizetype i = 0; i < x.size(); ++i) {
        if (x[i] == y[i])
            continue;
        if (!went(x[i], y[i]))
            return false;
        any = true;
    }
    return any;
}

//! Every cell or word that differs went from a clearance exception (a
//! number between -1 and 1 other than 0) to 0.
bool ExceptionsReadAsZero(const QString& a, const QString& b)
{
    return EveryDifferingWord(a, b, [](const QString& from, const QString& to) {
        double v = 0, z = 1;
        return Number(from, &v) && Number(to, &z) && z == 0 && v != 0 && v > -1 && v < 1;
    });
}

//! Every cell or word that differs went from a gas-set number below 1 to 1.
bool GasSetBelowOneReadAsOne(const QString& a, const QString& b)
{
    return EveryDifferingWord(a, b, [](const QString& from, const QString& to) {
        double v = 1;
        return Number(from, &v) && v < 1 && to == QLatin1String("1");
    });
}

//! Every cell of a table row that differs comes back blank (from 0 only,
//! when `zeros`), and at least one differs.
bool CellsComeBackBlank(const QString& a, const QString& b, bool zeros)
{
    static const QRegularExpression marks(QStringLiteral("( \\[hidden\\]| \\[[-e][-s]\\])$"));
    QString p = a, q = b;
    p.remove(marks);
    q.remove(marks);
    const QStringList x = p.split(QLatin1Char('|')), y = q.split(QLatin1Char('|'));
    if (x.size() != y.size())
        return false;
    bool any = false;
    for (qsizetype i = 1; i < x.size(); ++i)
        if (x[i] != y[i]) {
            if (!y[i].trimmed().isEmpty() || (zeros && x[i].trimmed() != QLatin1String("0")))
                return false;
            any = true;
        }
    return any && x[0] == y[0];
}

//! The figures of an empty gas set that was shown (blank, 0 or "N/A") gave
//! way to those of another set.
bool EmptySetShownBefore(const QString& a, const QString& b)
{
    static const QRegularExpression marks(QStringLiteral("( \\[hidden\\]| \\[[-e][-s]\\])$"));
    if (QString(a).remove(marks).trimmed().isEmpty())
        return !QString(b).remove(marks).trimmed().isEmpty();
    return EveryDifferingWord(a, b, [](const QString& from, const QString&) {
        double v = 1;
        return from == QLatin1String("N/A") || (Number(from, &v) && v == 0);
    });
}

//! The two values of a difference line, a box's, a table row's, a text
//! line's or the record's, without the marks of being shown or enabled.
bool LineValues(const QString& d, QString& a, QString& b)
{
    static const QRegularExpression record(QStringLiteral("^record .* differs: (\\S+) -> (\\S+)$"));
    if (const QRegularExpressionMatch m = record.match(d); m.hasMatch()) {
        a = m.captured(1);
        b = m.captured(2);
    } else if (!Values(d, a, b)) {
        return false;
    }
    static const QRegularExpression marks(QStringLiteral("( \\[hidden\\]| \\[[-e][-s]\\])$"));
    a.remove(marks);
    b.remove(marks);
    return true;
}

//! Every number that differs is one the 7 significant digits of the kernel
//! and viewer files' number lines cannot hold, and the messages name it (in
//! any form of the same 32-bit value) with the number it comes back as,
//! which is what the import shows.
bool RoundedToSevenDigitsAndNamed(const QString& d, const QString& told)
{
    QString a, b;
    if (!LineValues(d, a, b))
        return false;
    static const QRegularExpression named(
        QStringLiteral("(-?\\d*\\.?\\d+(?:[eE][-+]?\\d+)?) \\(the file's numbers hold 7 significant digits: (-?[0-9.]+(?:E[-+]\\d+)?)\\)"));
    return EveryDifferingWord(a, b, [&told](const QString& from, const QString& to) {
        double x = 0, y = 0;
        if (!Number(from, &x) || !Number(to, &y))
            return false;
        if (QString::number(double(float(x)), 'g', 7).toDouble() == x)
            return false; // seven digits hold it
        for (auto it = named.globalMatch(told); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const double back = m.captured(2).toDouble();
            if (float(m.captured(1).toDouble()) == float(x) && std::abs(y - back) <= 2e-6 * std::max(1.0, std::abs(back)))
                return true;
        }
        return false;
    });
}

//! What the analysis works out from inputs named as held in 7 significant
//! digits moves within a few of its own last digits: every number that
//! differs, by a millionth of it at most, and the messages name such inputs.
bool FollowsFromNumbersNamed(const QString& d, const QString& told)
{
    QString a, b;
    if (!told.contains(QLatin1String("the file's numbers hold 7 significant digits")) || !LineValues(d, a, b))
        return false;
    return EveryDifferingWord(a, b, [](const QString& from, const QString& to) {
        double x = 0, y = 0;
        return Number(from, &x) && Number(to, &y) && std::abs(x - y) <= 1e-5 * std::max({std::abs(x), std::abs(y), 1e-3});
    });
}

//! A text whose double quotes came back as single quotes (in the saved
//! text, where a double quote is written twice, too).
bool DoubleQuotesAsSingle(const QString& a, const QString& b)
{
    static const QRegularExpression marks(QStringLiteral("( \\[hidden\\]| \\[[-e][-s]\\])$"));
    QString x = a, y = b;
    x.remove(marks);
    y.remove(marks);
    x.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return x.contains(QLatin1Char('"')) && x.replace(QLatin1Char('"'), QLatin1Char('\'')) == y;
}

const Exemption Exemptions[] = {
    // The kernel and viewer files' number lines hold 7 significant digits,
    // as their peers read them; the viewer file's quoted texts hold no
    // double quote.  The export names each such value before writing.
    {"^(kernel|viewer) file", "",
     "the kernel and viewer files' number lines hold 7 significant digits: the export names each number typed with "
     "more before writing, and the import shows it within those digits",
     nullptr, nullptr, false, RoundedToSevenDigitsAndNamed},
    {"^(kernel|viewer) file", "^(record .* differs|txtOpCond\\(\\d+\\)|lbl\\w+|txt(Load|Flow|UnitIsentropicEff|DriverTorque)|ResultsGrid\\(\\d\\) row \\d+|Text2\\(\\d\\) line \\d+): ",
     "what the analysis works out from numbers the export named as held in 7 significant digits (the record, the "
     "operating point taken from the ranges, the results and the reports) moves within its own last digits",
     nullptr, nullptr, false, FollowsFromNumbersNamed},
    {"^(kernel|viewer) file", "^MSFlexGrid1\\([0-7]\\) row \\d+: ",
     "a number cut at the cell editor's eight characters may end in 0 (350.0370), which the import shows without: the "
     "same numbers", SameNumbers},
    {"^viewer file", "^txtUnitNotes line \\d+: ",
     "the viewer file's texts are quoted and hold no double quote: each is written as a single quote, and the export "
     "names the note's line before writing",
     DoubleQuotesAsSingle, nullptr, true},
    {"^viewer file", "^saved text line \\d+: ",
     "the line of the saved text that holds the note's line with a double quote (see txtUnitNotes above)",
     DoubleQuotesAsSingle, "Project notes, line"},
    // What typing shows.
    {"typed", "^MSFlexGrid1\\(4\\) row \\d+ col [12] typed: \"0\" -> \"\"$",
     "the unloading sequence's devices and ends take only their own characters (a cylinder number with a device or an "
     "end letter): a lone 0 is refused as it is typed"},
    {"typed", "^MSFlexGrid1\\(4\\) row \\d+ col 3 typed: \"0\" -> \"X\"$",
     "a key typed into the sequence's Omit column marks the step omitted (X), whichever key it is"},
    {"window frmMoreConstraints", "^frmMoreConstraints (box [1-6]|table \\d+ row \\d+ col \\d+) typed: \"0\" -> \"\"$",
     "the constraints window shows a limit or coefficient of 0 as a blank: both are no limit"},
    {"window frmMoreConstraints", "^frmMoreConstraints box 9 typed: \"0?\" -> \"99999\"$",
     "a pressure-differential limit of 0 or none is no limit, 99999, as the model and kernel files read it"},
    {"window frmMoreConstraints", "^frmMoreConstraints box [78] typed: \"0\" -> \"(1|10)\\.00\"$",
     "a stage ratio bound below 1 is taken as the 1 and 10 every run uses for it"},
    {"typed", "^Combo1\\(9\\) typed typed: ",
     "the mechanical-efficiency list rewrites the number typed with two places as it is left: the analysis uses the "
     "number it then shows", RoundedToShownPlaces},
    {"typed", "typed \\(after \"",
     "the box refused the value with a message and put back the value it names (the user is told)"},
    {"typed", "typed", "the cell or box refuses a key as it is typed (a whole number's decimal point, a character past the "
                       "cell editor's eight): the user sees what went in, and that is what is kept",
     RefusedKeys},
    {"window frmMoreConstraints", "^frmMoreConstraints box [1-6] typed: ",
     "the constraints window shows the cooler-flow limits with two places; OK keeps the value as typed, and the "
     "window shows it so when opened again", RoundedToShownPlaces},
    {"window frmMoreConstraints", "^frmMoreConstraints box [789] typed: ",
     "the constraints window shows the ratio bounds with two places and the pressure limit whole; OK keeps the value "
     "as typed, and the window shows it so when opened again", RoundedToShownPlaces},
    // The general report.
    {NotNew, "^Text2\\(0\\) line \\d+: ",
     "the general report shows each value in the form its box or cell shows it: the same numbers", SameReportNumbers},
    {NotNew, "^Text2\\(0\\) line \\d+: (\"\\s*(Suction Temp\\(F\\) Adder|HP Adjustment Factor|FLOW Adjustment Factor|Valve Loss "
         "Adjustment Factor|Parasitic Loss Adjustment Factor|Pressure Drop (INTO|OUT OF) Cyl\\. \\((psi|%)\\)|Suction Temp\\. "
         "Adder \\(F\\)|Unbalanced Rotating Weights \\(lbs\\)):[ 0-9.]*\" -> \\(none\\)|\\(none\\) -> \"\\s*(Suction Temp\\(F\\) "
         "Adder|HP Adjustment Factor|FLOW Adjustment Factor|Valve Loss Adjustment Factor|Parasitic Loss Adjustment "
         "Factor|Pressure Drop (INTO|OUT OF) Cyl\\. \\((psi|%)\\)|Suction Temp\\. Adder \\(F\\)|Unbalanced Rotating Weights "
         "\\(lbs\\)):[ 0-9.]*\")$",
     "the general report lists the advanced rows while they are shown (see the advanced rows above)"},
    {NotNew, "^Text2\\(0\\) line \\d+: \"\\s*Mechanical Efficiency \\(%\\): (\\d?\\.\\d+) \\([A-Za-z ]+\\)\" -> \"\\s*Mechanical Efficiency \\(%\\): \\1\"$",
     "the report shows the mechanical-efficiency list's text (see Combo1(9) above)"},
    {"^(?!New).*file", "^Text2\\(0\\) line \\d+: \"\\s*Side Streams: Flow In Temp\\. \\(F\\):",
     "the kernel lines have no place for the side streams of the last stage: the export names them before writing",
     nullptr, "side-stream temperature"},
    {NotNew, "^MSFlexGrid1\\(0\\) row 7: \"Fixed Clearance \\(%\\):\\|.*\" -> \"Fixed Clearance \\(%\\)\\|",
     "the clearance switch captions the row without the colon a new window gives it, and writes each percent back with "
     "three places (a blank as 0.000): the same clearances",
     [](const QString& a, const QString& b) { return SameNumbers(a.section(QLatin1Char('|'), 1), b.section(QLatin1Char('|'), 1)); }},
    {"gas-set numbers no set is stored for", "^(MSFlexGrid1\\(1\\) row 3|Text2\\(0\\) line \\d+): ",
     "a model opened with the dynamic gas-K option ticked runs the option's tick, which puts 1 into a stage's gas-set cell below 1: the set "
     "the analysis takes for it either way (one above 5 opens as saved, the analysis taking it as set 5)",
     GasSetBelowOneReadAsOne},
    // Shown and hidden.
    {NotNew, "^(MSFlexGrid1\\(0\\) row (19|2[1-8])|MSFlexGrid1\\(1\\) row 4|MSFlexGrid1\\(2\\) row 6|Label17\\(2\\)|Label1\\(6\\)|Text1\\(38\\)): ",
     "the advanced rows and boxes are shown when the model holds a value in them; with their defaults a model opens with "
     "them hidden: the same values", OnlyShownOrHidden},
    // Every road into a fresh window or a file.
    {NotNew, "^session\\.(ModelChanged|ModelFileName|ModelFolder|UnconfirmedModelFileName|LastViewerFile): ",
     "the model's file name, folder and changed mark belong to the window's road, not to a value of the model"},
    {NotNew, "^menu \"(Save|Send Current Model|Export Qor Kernel File|Create Zolt Viewer File|Create &Viewer File|Current &Zolt File)\"#0: ",
     "the file commands are enabled by what the road did last (a Save, an analysis), not by a value"},
    {NotNew, "^SSTab1: ", "the tab shown follows the road (Open and the imports show the first tab)"},
    {NotNew, "^record Throws\\(\\d+\\)\\+20 differs: (9\\.99999975e-06 -> 0|0 -> 9\\.99999975e-06)$",
     "a throw's unbalanced weight of 0 goes to the solve as 0.00001 lb while the advanced rows are shown and as 0 while "
     "they are hidden (a model opens with them hidden when they hold their defaults, a paste of an advanced value shows "
     "them): no result moves"},
    {NotNew, "^Combo1\\(9\\)(\\.edit)?: \"(\\d?\\.\\d+) \\([A-Za-z ]+\\)( @\\d \\{.*| \\[es\\])\" -> \"\\2( @0 \\{.*| \\[es\\])\"$",
     "the mechanical-efficiency list shows the bare number after Open where a new model shows the list's first entry "
     "with its name: the same efficiency, the file holds only the number"},
    {NotNew, "^window\\.CurrentLoadStep: \"1\" -> \"-1\"$",
     "the load step looked at last belongs to the analysis run; a model the analysis refused has none after Open"},
    {NotNew, "^session\\.Companions: \"\\S+ Qor Zolt (.*)\" -> \"0  \\1\"$",
     "the site elevation and the source program are set by an analysis that passes: a model the analysis refused has "
     "none after Open"},
    {"Save, Open", "^saved text line \\d+: (\"\"|\"\"\"\") -> (\"0\"|\"\"0\"\")$",
     "the blank cells of the NIST tables and the blank bounds of the unusable speed bands are read as 0: the next Save "
     "writes the 0 (a blank and 0 are both no value there)"},
    {"Save, Open", "^saved text line \\d+: ",
     "a composition is written as typed and read back with six places: the same number", SameSavedNumber},
    {ThroughTheModelFile, "^chkCollapseAFcells: ",
     "\"Collapse AF cells\" chooses how the results tables are drawn, a choice for the window that model files do not keep"},
    {"^New($| after every window typed| \\[)", "^(MSFlexGrid1\\(0\\) row (19|2[1-8])|MSFlexGrid1\\(1\\) row 4|MSFlexGrid1\\(2\\) row 6|Label17\\(2\\)|Label1\\(6\\)|Text1\\(38\\)): ",
     "the advanced rows and boxes the user showed stay shown after New, a choice for the window (New hides only those an "
     "import showed unasked): the same new values", OnlyShownOrHidden},
    {"^New", "^menu \"Export Qor Kernel File\"#0: \"011\" -> \"001\"$",
     "New locks the results, which disables the kernel export until the next analysis; a freshly started window has "
     "not locked them yet: the export refuses a model not analysed either way"},
    {"^New", "^chkCollapseAFcells: ",
     "\"Collapse AF cells\" chooses how the results tables are drawn: New leaves it as the window had it"},
    {ThroughTheModelFile, "^chkTarvo: \"1 ",
     "\"Force Tarvo Calcs\" is a choice for the model on the screen that model files do not keep: the Save names it "
     "before writing", nullptr, "\"Force Tarvo Calcs\" ticked"},
    {NotNew, "^load-step results differ$",
     "the last sweep over every load step is scratch that each reader runs again before it reads"},
    {"an analysis", "^Text1\\((39|40)\\): \"(.*) \\[-s\\]\" -> \"\\2 \\[es\\]\"$",
     "the gross adjustments of the Tuning tab are open to typing after an analysis that passes: the same values"},
    {"^(?!New).*file", "^no (kernel|viewer) file written: .*(You need to review/run the model prior to creating an QKF file|You must "
             "Analyze Model for correctness prior to creating a Viewer File)",
     "a model the analysis refused is not exported, and the export says so"},
    {"window frmMiscDBItems typed into, left by", "",
     "the miscellaneous data items window has no Cancel: every way out (its close box and Escape too) keeps what was "
     "typed, and marks the model changed"},
    {"window frmBetaCoeffs typed into, left by", "",
     "the Beta coefficients window has one way out, its Close button, which takes the values: Escape presses it and "
     "it has no close box, so every way out keeps what was typed"},
    {"window frm", " typed: \"\" -> \"( 0|0|1\\.00|10\\.00)\"$",
     "a box of a tool window left blank is taken as 0 (the ratio bounds as 1 and 10, which every run uses for them) and "
     "shown so when the window opens again"},
    {NotNew, "^(cmbHumidity|Combo1\\(9\\)): \"([0-9.]+) @\\d+ (\\{[^}]*\\} \\[es\\])\" -> \"\\2 @-1 \\3\"$",
     "an editable list keeps the entry last picked as its current entry behind a number typed over it; a list opened "
     "with a number no entry holds has none: the same number shows and is used"},
    {"(by its keys with the focus in|Open in a fresh window, the first maker chosen and back)", "^txtAnalyzeResults: \"Click button below to analyze current modeling[^\"]*\" -> \" \\[es\\]\"$",
     "a model typed into after its analysis shows the prompt to analyse it; a model just opened in a fresh window, whose "
     "result tabs were never open, shows none: no value of the model"},
    {NotNew, "^txtElevation: ",
     "the elevation box is a helper that is not saved: leaving it sets the atmospheric pressure to 0.1 psia, and Open shows "
     "the elevation that pressure gives"},
    // Choices made and made back.
    {"maker chosen and back", "^Text1\\((4|5|6|7|8|38)\\): ",
     "choosing a maker loads its defaults into the degrees of reversal and the volumetric-efficiency boxes: choosing "
     "the first maker back gives that maker's defaults, not the values typed"},
    {"maker chosen and back", "^(Combo1\\(9\\)(\\.edit)?: \"[0-9.]+( \\([A-Za-z ]+\\))?( @\\d \\{.*\\})? \\[es\\]\" -> \"0\\.95( @\\d \\{.*\\})? \\[es\\]\"|saved text "
                                      "line \\d+: \"[0-9.]+\" -> \"\\.95\")$",
     "choosing a maker puts the maker's mechanical efficiency into its list (0.95 for the first maker): choosing the "
     "first maker back gives its 0.95, not the value typed"},
    {"Open in a fresh window, the first maker chosen and back", "^saved text line 47: \"0\" -> \"1\"$",
     "the slippage list's position (line 47: Yes 0, No 1): a model opened under another maker than the first shows "
     "\"No\", and the first maker chosen back gives its default \"No\" (see Combo1(7) below)"},
    {"maker chosen and back", "^(optVol\\([01]\\)|lblAGA8Total|lblSum|saved text line \\d+: \"#TRUE#\" -> \"#FALSE#\")(: |$)",
     "makers 3 and 14 choose mole percent for a composition still to be typed (every box blank or 0, as this value "
     "class leaves them), and no maker chosen later chooses fractions again: a 0 is 0 in either unit",
     nullptr, nullptr, false, nullptr, "^(zero|blank)$"},
    {"maker chosen and back", "^QWidget#0/SSTab#0/page0/.*/MultiTextBox#1: \" \\[e-\\]\" -> \".* \\[e-\\]\"$",
     "the hidden maker-notes box keeps the notes of the maker chosen last: it is not shown for the first maker"},
    {"chosen and back", "^MSFlexGrid1\\(1\\) row 3: \"Gas Set #:",
     "choosing the NIST or Misc. method gives every stage of the hidden gas-set row its first gas set, the stages the "
     "unit does not have too: the unit's own stages keep theirs",
     [](const QString& a, const QString& b) {
         return a.endsWith(QLatin1String(" [hidden]")) && b.endsWith(QLatin1String(" [hidden]"))
             && a.section(QLatin1Char('|'), 0, 2) == b.section(QLatin1Char('|'), 0, 2);
     }},
    {"chosen and back", "^QWidget#0/SSTab#0/page1/.*/SSTab#0/page5/Label#0: \"0 \\[-s\\]\" -> \"[0-9]+\\.[0-9]{6} \\[-s\\]\"$",
     "the total of the Misc. composition page is worked out when the method is first chosen; the page is not shown "
     "under the other methods"},
    {"chosen and back", "^chkZoltOptions\\(2\\): \"1 \\[es\\]\" -> \"0 \\[es\\]\"$",
     "every choice of a gas method clears the dynamic gas-K option (NIST and Misc. tick it again, the Redlich-Kwong and "
     "AGA-8 methods start with it cleared): chosen back, the Redlich-Kwong method has it cleared, in sight"},
    {"chosen and back", "^MSFlexGrid1\\(1\\) row [123]: ",
     "with the dynamic gas-K option cleared (see chkZoltOptions(2)) the stage table shows the stages' own gravity and "
     "k, as typed, and hides the gas-set row, as typed",
     [](const QString& a, const QString& b) {
         static const QRegularExpression hidden(QStringLiteral(" \\[hidden\\]$"));
         return a != b && QString(a).remove(hidden) == QString(b).remove(hidden);
     }},
    {"chosen and back", "^cmbGas: \"Set [2-5] @[1-4] \\{[^}]*\\} \\[es\\]\" -> \"Set 1 @0 \\{[^}]*\\} \\[es\\]\"$",
     "the BWR, NIST and Misc. methods work on gas set 1 and choose it in the list: chosen back, the Redlich-Kwong method "
     "shows set 1 (every set keeps what was typed into it)"},
    {"chosen and back", "^(txtGas\\(\\d\\)|txtVol\\(\\d+\\)|txtAGA\\(\\d+\\)|lblSum|lblAGA8Total|Label35\\(36\\)|MSFlexGrid1\\(5\\) row \\d+): ",
     "the composition and figures of gas set 1, which the BWR, NIST and Misc. methods choose (see cmbGas), in place of "
     "those of the empty set shown before",
     EmptySetShownBefore},
    {"maker chosen and back", "^(chkSpecialGRL: \"1 \\[es\\]\" -> \"0 \\[es\\]\"|Combo1\\(7\\): \"Yes @0 \\{[^}]*\\} \\[es\\]\" -> \"No @1 \\{[^}]*\\} \\[es\\]\")$",
     "choosing a maker clears the internal-GRL box (the makers whose settings tick it tick it again) and sets the "
     "slippage list to \"No\" among its defaults: choosing the first maker back gives its settings, not those typed"},
    // The kernel and the viewer file.
    {"limit per stage", "^record Stages\\((\\d)\\)\\+88 differs: ",
     "the model file keeps one pressure-differential limit, stage 1's, for every stage: the Save names each other "
     "stage's limit of an import before writing", nullptr, "Stage %1 pressure-differential limit (psi): ", true},
    {"power limit per throw", "^(Text1\\(12\\): \"(\\d+)\\.\\d+ \\[es\\]\" -> \"\\2 \\[es\\]\"|record UnitData\\+184 differs: (\\d+)\\.\\d+ -> \\3)$",
     "the kernel lines keep the power limit per throw (the frame-friction box of the maker whose box holds it) as a "
     "whole number: the export names the typed limit before writing, and the import shows its whole part",
     nullptr, "Power limit per throw (BHP): ", true},
    {"power limit per throw", "^Text2\\(0\\) line \\d+: \"Maximum Allow Load per Throw \\(HP\\): (\\d+)\\.\\d+\" -> \"Maximum Allow Load per Throw \\(HP\\): \\1\"$",
     "the general report shows the power limit per throw the export named (see Text1(12) above)", nullptr,
     "Power limit per throw (BHP): "},
    {"limit per stage", "^record Stages\\([4-6]\\)\\+88 differs: 99999 -> ",
     "the pressure-differential limit of a stage the unit does not have: the model file gives it stage 1's"},
    {"^(?!New).*file", "^(MSFlexGrid1\\(0\\) row (10|11|15|16|30)|Text1\\(3\\)): ",
     "the import shows the R-f mode percentages, the VVCP volumes and the base temperature with two places: the same numbers",
     SameNumbers},
    {"^(?!New).*file", "^saved text line \\d+: ", "the same number in the form the import shows it (two places, a composition with six)",
     SameSavedNumber},
    {"^(?!New).*file", "^MSFlexGrid1\\(1\\) row 10: ",
     "the kernel lines have no place for the side streams of the last stage: the export names them before writing",
     nullptr, "side-stream temperature"},
    {"^(kernel|viewer) file with gas set \\d shown", "^MSFlexGrid1\\(1\\) row [12]: \"(Specific Gravity|Gas K-value):",
     "a stage's gravity and k rows are hidden and unread while the gas k follows the gas analysis: the kernel lines carry "
     "the gravity and k the analysis worked out from the gas, which the import puts in the hidden rows",
     [](const QString& a, const QString& b) { return a.endsWith(QLatin1String(" [hidden]")) && b.endsWith(QLatin1String(" [hidden]")); }},
    {"^(?!New).*file", "^MSFlexGrid1\\(1\\) row 3: \"Gas Set #:",
     "the gas-set numbers of a maker without a gas set per stage: the row is hidden and the kernel file has no place for "
     "them", [](const QString& a, const QString& b) { return a.endsWith(QLatin1String(" [hidden]")) && b.endsWith(QLatin1String(" [hidden]")); }},
    {"^(?!New).*file", "^Text1\\(3[0-7]\\): ",
     "the suction temperature range of a stage the unit does not have (hidden): the kernel file holds the unit's stages",
     [](const QString& a, const QString& b) { return a.endsWith(QLatin1String("-]")) && b.endsWith(QLatin1String("-]")); }},
    {"^(?!New).*file", "^Text1\\(16\\): ",
     "the locked count box beside the throws list shows the count of the last model put on the screen (Open or an "
     "import), not the list's: the import shows the unit's count"},
    {"^(?!New).*file", "^txtUnitNotes: \".*\" -> \"Qor Zolt \\[es\\]\"$",
     "the kernel file keeps no project notes: its import shows the file's source program in the notes box"},
    {"^(?!New).*file", "^Text1\\(4\\): ",
     "the record holds the minimum degrees of reversal as a whole number, which the analysis uses: the export names "
     "the whole number before writing", nullptr, "a whole number of degrees"},
    {"^(?!New).*file", "^Text2\\(0\\) line \\d+: \"\\s*Min\\. Degrees of Reversal:",
     "the general report shows the minimum degrees of reversal the export named (see Text1(4) above)", nullptr,
     "a whole number of degrees"},
    {"^(?!New).*file", "^MSFlexGrid1\\(0\\) row 20: ",
     "the import shows the MWP as a plain number where the table shows three places: the same numbers", SameNumbers},
    // A cylinder without a bore on either end is an omitted cylinder in a
    // kernel file: the export names each such cylinder before writing, and
    // the import shows it omitted.  What follows from that, each on its own:
    {"^(?!New).*file", "^MSFlexGrid1\\(0\\) row 2: ",
     "the import shows the stage of each cylinder the export named omitted as 0",
     [](const QString& a, const QString& b) {
         return EveryDifferingWord(a, b, [](const QString&, const QString& to) { return to == QLatin1String("0"); });
     },
     "which a kernel file reads as an omitted cylinder"},
    {"^(?!New).*file", "^MSFlexGrid10 row 0: ",
     "the Stages/Throws tab's cylinder heading shows no stage for a cylinder omitted (see MSFlexGrid1(0) row 2 above)",
     [](const QString& a, const QString& b) {
         return EveryDifferingWord(a, b, [](const QString& from, const QString& to) {
             return from.startsWith(to) && to.endsWith(QLatin1String(":S#")) && from.size() > to.size();
         });
     },
     "which a kernel file reads as an omitted cylinder"},
    {"^(?!New).*file", "^result tab of the refused unit: ",
     "with every cylinder omitted the unit has none left and its analysis refuses it: the result tabs stay locked "
     "without results where the model as typed shows its own",
     nullptr, "which a kernel file reads as an omitted cylinder"},
    {"^(?!New).*file", "^txtAnalyzeResults line \\d+: ",
     "the analysis of the unit without a cylinder says why it refuses it (each stage without a cylinder) in place of "
     "the typed model's warnings",
     nullptr, "which a kernel file reads as an omitted cylinder"},
    {"^(?!New).*file", "^(MSFlexGrid1\\(4\\) row \\d+: \"(\\d+)\\|[^|]*\\|\\|(X?)\" -> \"\\2\\|\\|[hc\\d ]+\\|\\3\"|saved text line \\d+: "
             "\"\"[^\"~]*~\"\" -> \"\"~[hc\\d ]+\"\")$",
     "the import shows each load step with the ends of the omitted cylinders deactivated, and opens none of their "
     "devices (a device of volume 0 is no pocket, see MSFlexGrid1(3) below)",
     nullptr, "which a kernel file reads as an omitted cylinder"},
    {"^(?!New).*file", "^MSFlexGrid1\\(3\\) row \\d+: ",
     "a device volume of 0 is no pocket: the kernel lines hold the pockets the load steps open (a volume above 0), "
     "from which the import makes the device table, so a 0 comes back blank, which the analysis also takes as no "
     "pocket",
     [](const QString& a, const QString& b) { return CellsComeBackBlank(a, b, true); }},
    {"^(?!New).*file", "^(MSFlexGrid1\\(4\\) row \\d+: \"(\\d+)\\|\\|\\|X\" -> \"\\2\\|\\|\\|\"|saved text line \\d+: \"\"~\"\" -> \"\"\"\")$",
     "an omit mark on an empty row of the sequence past the unit's load steps: the kernel lines hold the unit's load "
     "steps"},
    {"^(?!New).*file", "^MSFlexGrid1\\(0\\) row 2[1-4]: ",
     "the analysis takes an adjustment factor of 0 or less as 1 and one above 2 as 2, which the kernel lines hold: "
     "the export names each factor typed otherwise before writing",
     [](const QString& a, const QString& b) {
         static const QRegularExpression marks(QStringLiteral("( \\[hidden\\]| \\[[-e][-s]\\])$"));
         return EveryDifferingWord(QString(a).remove(marks), QString(b).remove(marks), [](const QString& from, const QString& to) {
             double v = 1;
             return Number(from, &v) && to == QLatin1String(v > 2 ? "2" : "1") && (v <= 0 || v > 2);
         });
     },
     "the factor the analysis takes"},
    {"^(?!New).*file", "^MSFlexGrid1\\(7\\) row \\d+: ",
     "the kernel lines carry the load steps of the method in use: the export names the cells of the "
     "Alternate-Method clearance table (hidden under the Standard Method) before writing, and the import shows the "
     "table with the load-step names only",
     [](const QString& a, const QString& b) { return CellsComeBackBlank(a, b, false); },
     "Alternate-Method clearance table (not in use)"},
    {"^(?!New).*file", "^(Text1\\((4|6|7|8|11|12|13|14)\\)|lblRatedLoad|lblMaxDriverBHP|MSFlexGrid1\\(0\\) row 19|MSFlexGrid1\\(2\\) row "
             "6|Text2\\(0\\) line \\d+): ",
     "a blank box or cell is read as 0, and the analysis takes 0 for it: the kernel lines hold numbers only, so the "
     "import shows the 0 the analysis took", BlankReadAsZero},
    {"^(?!New).*file", "^Text1\\((39|40)\\): \" \\[es\\]\" -> \"1 \\[es\\]\"$",
     "a blank gross adjustment is taken as 1 (no adjustment), which the kernel lines hold: the import shows the 1 the "
     "analysis took"},
    {"^(?!New).*file", "^(MSFlexGrid1\\(2\\) row [1-4]|Text2\\(0\\) line \\d+: \"\\s*Max (Gas|Net) Rod Loads|Combo1\\(10\\)): ",
     "the kernel lines hold the rod-load limits the analysis takes (the typed limits times the rod-load alarm) with the "
     "alarm at 100 %: the export names them before writing", nullptr, "of those typed (the rod-load alarm)"},
    {"^(?!New).*file", "^(MSFlexGrid1\\(2\\) row 5|Text2\\(0\\) line \\d+: \"\\s*Weights for Net Rod Loads \\(lbs\\)): ",
     "with gas rod loads at the flanges only the record and the kernel lines hold no weight for net rod loads (the "
     "analysis takes none): the export names the typed weights before writing", nullptr,
     "as gas rod loads at the flanges only take them"},
    {"^(?!New).*file", "^Text1\\((5|6)\\): ",
     "with \"Force Tarvo Calcs\" the analysis takes 98 % and 3.5, which the kernel lines hold: the export names them "
     "before writing", nullptr, "of \"Force Tarvo Calcs\""},
    {"\\[composition typed in the other unit\\]$", "^record Gas\\(\\d\\)\\+\\d+ differs: ",
     "the record keeps the composition in the unit it was typed in, with the unit beside it: every result agrees"},
    // Open findings of the views crossed with the roads (ZOLT_INPUTROADS_ALL=1 shows them).
    {"file.*\\[simple input mode\\]$", "^saved text line \\d+: \"\"simple-mode-keep 1;.*\" -> \"0\"$",
     "the kernel and viewer lines carry the cells as the simple input mode analyses them: what leaving the mode gives "
     "back (the model file keeps it) does not come through them (left as it is)"},
    {"file.*\\[simple input mode\\]$", "^(MSFlexGrid1\\(0\\) row (8|12|13|17)|record Cylinders\\(\\d+\\)\\+\\d+ differs): ",
     "the curve-method maker's analysis takes one valve of 1 in per corner (its valves are in the curves), which the "
     "kernel lines hold: the export names the valves typed otherwise, and the import shows the one valve (the "
     "deactivated valves' diameters as typed)",
     nullptr, "valves: 1 per corner of 1 in, as the curve-method maker's analysis takes them"},
    {"file.*\\[simple input mode\\]$", "^(MSFlexGrid1\\(2\\) row 7|Text2\\(0\\) line \\d+: \"\\s*Weights for Pin Reversal \\(lbs\\)): ",
     "the curve-method maker's analysis takes no pin-reversal weight, which the kernel lines hold: the export names the "
     "typed weights before writing", nullptr, "Weights for pin reversal: 0, as the curve-method maker's analysis takes them"},
    {"kernel file.*\\[Alternate Method", "^(Text2\\(1\\) line \\d+|lstLoadSteps|MSFlexGrid1\\(7\\) row \\d+): ",
     "the kernel lines hold eight characters of an Alternate-Method load step's name: the export names each longer "
     "name before writing", nullptr, "name beyond its first 8 characters"},
    {"file.*\\[gas method NIST\\]$", "^(MSFlexGrid1\\(1\\) row [12]|txtAnalyzeResults line \\d+): ",
     "under the NIST method a stage's line of the kernel file carries the gravity and k the method gives the stage: the "
     "export names the stages' own figures (hidden under the method) before writing, and the import shows those of the "
     "lines, which the analysis then warns differ from the gas",
     nullptr, "specific gravity and gas K (hidden under the NIST method)"},
    {"file", "^MSFlexGrid1\\((3|4)\\) row \\d+: ",
     "under the Alternate Method the Standard Method's device and load-step tables are kept for reference only (as its "
     "conversion leaves them), which the kernel and viewer lines have no place for: the export names them before "
     "writing, and the import shows them empty", nullptr, "(not in use)"},
    {"file.*\\[Alternate Method made by its conversion button\\]$", "^MSFlexGrid1\\(7\\) row \\d+: ",
     "the conversion writes each load step's clearances with two places, the import the shortest text of the percent "
     "the file holds: the same clearances (14.50 comes back 14.5)", SameNumbers},
    {"file.*\\[Alternate Method made by its conversion button\\]$", "^Text2\\(1\\) line \\d+: ",
     "the load-step report prints the clearances as the table shows them (14.50 or 14.5): the same clearances",
     SameReportNumbers},
    {"file.*\\[gas method specific gravity\\]$", "",
     "the kernel lines carry the generic specific-gravity method under the Redlich-Kwong gas code it is analysed "
     "under, with the Redlich-Kwong boxes' gas (which the method does not use): the export names the method before "
     "writing, and the import shows the Redlich-Kwong method with that gas",
     nullptr, "Gas method: Generic Specific Gravity (the file carries"},
    {"file.*\\[gas method misc\\. gas\\]$", "",
     "the kernel lines carry the Misc. method's mixture as the Redlich-Kwong gas it is analysed as: the export names "
     "the method before writing, and the import shows the Redlich-Kwong method",
     nullptr, "Gas method: Misc. (the file carries the mixture as a Redlich-Kwong gas"},
    {"clearances shown as volumes", "^Text2\\(0\\) line \\d+: \"\\s*Fixed Clearance \\(%\\):?\\s",
     "the general report prints the clearance row under the caption the clearance switch gives it (without the colon): "
     "the same clearances",
     [](const QString& a, const QString& b) {
         const auto numbers = [](const QString& t) { return t.section(QLatin1Char(')'), 1).remove(QLatin1Char(':')).simplified(); };
         return numbers(a) == numbers(b);
     }},
    {"\\[clearances shown as volumes\\]$", "^saved text line \\d+: \"\"\"\" -> \"\"0\"\"$",
     "the clearance switch writes the blank clearance of a cylinder the unit does not have as 0, which Save writes: no "
     "value either way"},
    {"^cell command .*, clearances shown as volumes", "^saved text line \\d+: ",
     "the clearance switch writes each percent back with three places (a cylinder the unit does not have too): the "
     "same clearances",
     [](const QString& a, const QString& b) { return SameNumbers(Unquoted(a), Unquoted(b)); }},
    {"^cell command .*, clearances shown as volumes", "",
     "the command left an end with a clearance but no swept volume (its bore cut): the clearance switch cannot show "
     "that clearance in the other form and says so, and the clearances stay shown as volumes",
     nullptr, "cannot be shown as a percent"},
    {"clearances shown as volumes", "^MSFlexGrid1\\(0\\) row 7: ",
     "the clearance switch writes each percent back with three places and a blank of a cylinder the unit does not "
     "have as 0.000: the same clearances",
     [](const QString& a, const QString& b) { return SameNumbers(a.section(QLatin1Char('|'), 1), b.section(QLatin1Char('|'), 1)); }},
    {"^(?!New).*file", "^(txtOpCond\\(2\\): \"[0-9]+\\.[0-9]+ \\[es\\]\" -> \"[0-9]+ \\[es\\]\"|lblPistonSpeed: )",
     "the import starts from a new model, which empties the operating-point boxes, and the analysis then fills the "
     "speed box from the unit's speed range: a speed typed with a fraction comes back without it (the decimals class "
     "types the speed apart from the range's bound), and the piston speed with it: the export names the typed speed "
     "before writing", SpeedWithoutItsFraction, "Operating point speed: "},
    {"^(?!New).*file", "^(record UnitData\\+112 differs: [0-9]+\\.[0-9]+ -> [0-9]+$|record UnitData\\+(180|192|196) differs: |record "
             "Throws\\(\\d+\\)\\+112 differs: )",
     "what follows from the operating-point speed the import does not carry (see txtOpCond(2) above): the speed, the "
     "allowed load, the load allowance and the speed ratio of the record, and the rod-load status of the last point",
     nullptr, "Operating point speed: "},
    {"^(?!New).*file", "^Text1\\(14\\): ",
     "the frame data's \"(not used)\" box holds no value of the unit: the kernel lines have no place for it"},
    {"^(?!New).*kernel file", "^saved text line \\d+: \"\"?([^\"]|\"\")*(~|\")\" -> (\\(none\\)|\"\"Qor Zolt\"\")$",
     "the kernel file keeps no project notes (see txtUnitNotes above): the lines of the notes in the saved text"},
    {"^(?!New).*kernel file", "^saved text line \\d+: \"[-0-9.]+\" -> \"[01]\"$",
     "the kernel lines have no place for the auxiliary tuning: the export names each value before writing, and the "
     "import gives the neutral tuning", nullptr, "Auxiliary tuning of", true},
    {"^(?!New).*kernel file",
     "^(ResultsGrid\\(\\d\\) row \\d+|txt(Load|Flow|UnitIsentropicEff|DriverTorque)|record (Stages|Cylinders|Throws)\\(\\d+\\)\\+\\d+ "
     "differs): ",
     "what follows from the auxiliary tuning the import does not carry (see the saved text lines above): the analysis "
     "with the neutral tuning, whose stage flows, powers and end figures are the model's without the tuning's stage "
     "corrections", nullptr, "Auxiliary tuning of"},
    {"^(?!New).*kernel file", "^saved text line \\d+: \"[^\"]*\" -> \"\"$",
     "the kernel lines have no place for the miscellaneous data items: the export names each item before writing",
     nullptr, "Miscellaneous data item", true},
    {"^(?!New).*file", "^saved text line \\d+: \"[-0-9.]+\" -> \"0\"$",
     "the kernel lines carry the gas of the analysis only, and an import starts with every stored gas set empty: the "
     "export names each value of the other stored gas sets before writing", nullptr, "Stored gas set", true},
    {"^(?!New).*file", "^saved text line \\d+: \"[-0-9.]+\" -> \"0\"$",
     "the kernel lines keep the con-rod weights of the unit's throws only and no crank angle offsets: the export names "
     "each other torque-effort input before writing", nullptr, "Torque-effort input of throw", true},
    {"^(?!New).*file", "^(record Stages\\(\\d\\)\\+(26[48]|2[789]\\d) differs: |saved text line \\d+: \"[-0-9.]+\" -> \"0\"$)",
     "the kernel lines keep six of a stage's nine method coefficients (which six follows the maker): the export names "
     "each other one before writing", nullptr, "method coefficient", true},
    {"^(?!New).*file", "^record Stages\\([3-6]\\)\\+(26[48]|2[789]\\d) differs: ",
     "the method coefficients of a stage the unit does not have (typed into the coefficient windows' rows of stages "
     "3 to 6): the kernel lines hold the unit's stages"},
    {"^(?!New).*file", "^record Stages\\(\\d\\)\\+(12|16) differs: (\\d+\\.\\d{2})\\d* -> \\2\\d*$",
     "with gross adjustments other than 1 the interstage pressure the solve finds moves in its last places (the "
     "same to two decimals of a psi, well inside the stages' flow balance) after a kernel or viewer file while every "
     "input agrees"},
    {"^(?!New).*kernel file", "^(MSFlexGrid1\\(7\\) row \\d+|Text2\\(1\\) line \\d+): ",
     "the kernel lines have no place for the factor of an end an Alternate-Method load step unloads (a cell between -1 "
     "and 1): the export names each factor before writing, and the import shows the end unloaded without it (0)",
     ExceptionsReadAsZero, "parasitic-loss multiplier of its idle ends"},
    {"^(?!New).*kernel file", "^txtAnalyzeResults line \\d+: \\(none\\) -> \"At least one cylinder \\(Cyl#\\d+\\) has (been fully "
                    "deactivated|a deactivated crank end)",
     "the ends the import shows unloaded without their factor (see MSFlexGrid1(7) above) are warned of as deactivated",
     nullptr, "parasitic-loss multiplier of its idle ends"},
    {"^(?!New).*file", "^(MSFlexGrid1\\(1\\) row [12]: \"(Specific Gravity|Gas K-value):.* \\[hidden\\]\" -> |txtAnalyzeResults line \\d+: (\"No "
                       "errors or missing data encountered, but please review the following:\" -> \"No errors or missing data "
                       "encountered\\.\"|\"Current Gas and Stage-1 Gas: Specific Gravity Values Differ\\. Review and fix if "
                       "needed\\.\" -> \\(none\\)|\"\" -> \\(none\\))$)",
     "while the gas k follows the gas analysis a stage's line of the kernel file carries the gravity and k worked out "
     "from the stage's gas: the export names the stages' own figures (hidden meanwhile) before writing, and the import "
     "shows those of the lines, so that the analysis no longer warns that stage 1's gravity differs from the gas",
     nullptr, "specific gravity and gas K (hidden while the gas K follows the gas analysis)"},
    {"^(?!New).*file", "^(Combo1\\(7\\): \"Yes @0 .* -> \"No @1 |saved text line \\d+: \"0\" -> \"1\"$)",
     "with \"Force Tarvo Calcs\" the analysis takes no slippage in the power's volumetric efficiency, which the kernel "
     "lines hold (a reader keeps slippage for no maker code of that mode): the export names the typed \"Yes\" before "
     "writing, and the import shows \"No\"",
     nullptr, "Include Slippage in HP's Vol. Eff.: No, as \"Force Tarvo Calcs\" takes it"},
    {"^(?!New).*file.*Save, Open", "^(ResultsGrid\\(\\d\\) row \\d+|txt(Load|Flow|UnitIsentropicEff|DriverTorque)|txtErrorsFound line \\d+|record "
                                  "(UnitData\\+32|(Stages|Cylinders|Throws)\\(\\d+\\)\\+\\d+) differs): ",
     "the import of a file of the \"Force Tarvo Calcs\" maker code ticks the box again, which the model file does not "
     "keep: the Save names it before writing, and the model opened is analysed under the maker of its list (the "
     "record's maker code and every result with it)",
     nullptr, "\"Force Tarvo Calcs\" ticked (opened, the model is analysed under the maker of its list)"},
    {NotNew, "^Label7\\(8\\): \"psig \\[e-\\]\" -> \"psiG \\[e-\\]\"$",
     "the hidden unit caption of the two-stage adjustment keeps the pressure unit an analysis in the two-stage pressure "
     "mode gave it (\"psig\"), a fresh window the form's \"psiG\": the same unit, shown only in that mode"},
    {"viewer file", "^saved text line \\d+: \"0\" -> \"12\"$",
     "the viewer file carries the viewer's loading method: its import sets the model's to the file's"},
    {"^(?!New).*file", "^record Stages\\(\\d\\)\\+60 differs: ",
     "the kernel lines have no place for the side streams of the last stage: the export names them before writing",
     nullptr, "side-stream temperature"},
    {"viewer file", "^record LoadSteps\\(\\d+\\)\\+0 differs: ",
     "the import names each load step after its entry in the file's load-step list (the label the record holds)"},
    {"viewer file", "^session\\.Companions: ",
     "the viewer file carries the viewer's loading method: its import sets the model's to the file's"},
    {"viewer file", "^MSFlexGrid1\\(7\\) row \\d+: \"(\\d+)\\|\\|",
     "the import names each load step of the Alternate-Method table (hidden under the Standard Method) after its entry "
     "in the file's load-step list"},
    // The views along the file roads.
    {"through the exports\\]: (kernel|viewer) file", "^(Combo1\\(8\\)(\\.edit)?|ResultsGrid\\(1\\) row \\d+|saved text line \\d+|record Throws\\(\\d+\\)\\+\\d+ differs): ",
     "the files hold no crank-angle step of the pin-reversal checks: the export names the step (the viewer file's asks "
     "first), and the import starts from a new model's 5 degrees, in which the analysis checks the rod loads",
     nullptr, "Increments used for checking Pin Reversal"},
    {"through the exports\\]: (kernel|viewer) file", "^(Text1\\((0|17)\\)|Text2\\(\\d\\) line \\d+|saved text line \\d+): ",
     "the files hold the unit and frame names in 32 bytes: the export names each name it cuts, before a letter that "
     "does not fit whole", nullptr, "(the file holds 32 bytes)"},
};

// A load step's clearance in the record is 0 until a sweep first selects
// the step and computes it from the pocket and the fixed clearance: the same
// value on every road, whoever computes it first.
// A point without a solution shows none of its stages' and ends' figures;
// the solve's working figures it leaves in the record are those of whatever
// ran before it.
const std::vector<NotCompared> ClearancesComputedOnce = {
    {"record load-step clearances", "a load step's clearance is 0 until first computed, then the same value on every road"},
    {"record figures of a point without a solution",
     "a point without a solution shows no figure of its stages and ends; the working figures left are those of what ran before"},
};

//! Every difference between the model as typed and after a road.  When the
//! analysis refused the model on both sides, the locked result tabs (which
//! hold the last results of the base model on one side) and the record of
//! the solve are not compared.
QStringList RoadDifferences(Snapshot a, Snapshot b)
{
    const bool record = a.Analysed && b.Analysed;
    if (!a.Analysed && !b.Analysed)
        for (Snapshot* s : {&a, &b})
            std::erase_if(s->Lines, [s](const auto& line) {
                const auto it = s->TabOf.find(line.first);
                return it != s->TabOf.end() && it->second >= MainTab::Performance;
            });
    return Differences(a, b, ClearancesComputedOnce, record, ModelFileForms);
}

//! The differences of a road through a kernel or viewer file.  When the
//! export named an omitted cylinder and the unit the file holds is refused
//! by the analysis (no cylinder left), each line of a result tab is marked
//! as such: an exemption names them together.
QStringList FileRoadDifferences(Snapshot a, Snapshot b, const QStringList& told)
{
    if (a.Analysed && !b.Analysed && told.join(QLatin1Char(' ')).contains(QLatin1String("which a kernel file reads as an omitted cylinder")))
        for (Snapshot* s : {&a, &b}) {
            std::map<QString, int> tabOf;
            for (auto& line : s->Lines) {
                const auto it = s->TabOf.find(line.first);
                if (it == s->TabOf.end())
                    continue;
                if (it->second >= MainTab::Performance)
                    line.first.prepend(QLatin1String("result tab of the refused unit: "));
                tabOf[line.first] = it->second;
            }
            s->TabOf = tabOf;
        }
    return RoadDifferences(a, b);
}

const Exemption NamedByItsControl = {"", "^saved text line", "a line of the saved text that holds the two values of a "
                                     "control's difference named (and kept or failed) on its own: the file is written from the controls"};

// ---- Roads ------------------------------------------------------------------------

struct Tally {
    int Cases = 0;
    int Failures = 0;
    std::map<const Exemption*, int> Kept;
};

} // namespace

class TestInputRoads : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowEnv> env;
    std::map<QString, Tally> tallies;
    QStringList failures;
    std::vector<Class> classesAll;
    int trip = 0;
    qsizetype failuresAtStart = 0;
    //! While set, the trip gives every number typed a value of its own.
    DistinctNumbers* distinct = nullptr;

    //! True when the slot's cases held; prints the slot's failures.
    bool Held()
    {
        const int shown = qEnvironmentVariableIntValue("ZOLT_INPUTROADS_DIFFS") > 0 ? qEnvironmentVariableIntValue("ZOLT_INPUTROADS_DIFFS") : 40;
        for (qsizetype i = failuresAtStart; i < failures.size(); ++i) {
            QStringList lines = failures[i].split(QLatin1Char('\n'));
            if (lines.size() > shown + 1)
                lines = lines.mid(0, shown + 1) << QStringLiteral("    ... and %1 more").arg(lines.size() - shown - 1);
            qInfo("%s", qPrintable(lines.join(QLatin1Char('\n'))));
        }
        return failures.size() == failuresAtStart;
    }

    QString Path(const QString& name) const { return env->data + name; }

    std::unique_ptr<frmMain> Fresh(const QString& commandLine = QString())
    {
        Answer();
        auto w = LoadedWindow(commandLine);
        w->show();
        QApplication::setActiveWindow(w.get());
        return w;
    }

    static void Analyse(frmMain& f)
    {
        Answer();
        WithWindowsClosed([&] { f.Form_KeyDown(vbKey::F10, 0); });
        Answer();
    }

    static void VisitModelTabs(frmMain& f)
    {
        for (int tab = MainTab::GeneralFrame; tab <= MainTab::Analyze; ++tab)
            ShowTab(f, tab);
        ShowTab(f, MainTab::GeneralFrame);
    }

    //! Saves the model under `path`; the messages the Save showed.
    QStringList SaveAs(frmMain& f, const QString& path)
    {
        FileDialogScript::Clear();
        FileDialogScript::Push(path);
        Answer({6});
        WithWindowsClosed([&] { SaveAsModelCommand(f); });
        FileDialogScript::Clear();
        const QStringList told = Shown();
        Answer();
        return told;
    }

    std::unique_ptr<frmMain> OpenedAndAnalysed(const QString& path)
    {
        auto v = OpenedFresh(path);
        Analyse(*v);
        return v;
    }

    void OperatingPointThroughEdits(Class c, frmMain& w);
    std::unique_ptr<frmMain> OpenedFresh(const QString& path)
    {
        auto v = Fresh();
        FileDialogScript::Clear();
        FileDialogScript::Push(path);
        Answer({6});
        WithWindowsClosed([&] { OpenModelCommand(*v); });
        FileDialogScript::Clear();
        Answer();
        VisitModelTabs(*v);
        return v;
    }

    //! The base model: the two-stage unit, its advanced rows shown, analysed.
    std::unique_ptr<frmMain> Base()
    {
        auto w = Fresh();
        TypeTwoStageUnitMethane(*w);
        // Every model has all the load-step rows (Open and New show them);
        // the rows are not an input.
        w->Combo1(Combo::MaxLoadSteps).setListIndex(w->Combo1(Combo::MaxLoadSteps).ListCount() - 1);
        ShowAdvancedInputs(*w);
        VisitModelTabs(*w);
        Analyse(*w);
        return w;
    }

    //! The three-stage unit, its advanced rows shown, analysed.
    std::unique_ptr<frmMain> ThreeStage(bool advanced = true)
    {
        auto w = Fresh();
        TypeThreeStageUnitMethane(*w);
        w->Combo1(Combo::MaxLoadSteps).setListIndex(w->Combo1(Combo::MaxLoadSteps).ListCount() - 1);
        if (advanced)
            ShowAdvancedInputs(*w);
        VisitModelTabs(*w);
        Analyse(*w);
        return w;
    }

    //! New over a window an import filled, with the focus where the import
    //! left it: the window shows what a freshly started window shows, and
    //! nothing of the import stays behind for a later road: the base unit
    //! typed into both, analysed and saved, gives the same model, results
    //! and messages.
    void NewAfterImport(const QString& road, Class c, const std::function<void(frmMain&)>& import, bool laterRoad)
    {
        QStringList d;
        auto k = Fresh();
        Answer();
        WithWindowsClosed([&] { import(*k); });
        Answer();
        if (QApplication::focusWidget() != &k->Text1(Box::AtmosphericPressure))
            d << QStringLiteral("the import left the focus on %1, not on the atmospheric pressure box")
                     .arg(QApplication::focusWidget() ? zolt::testing::detail::NameOf(*k, QApplication::focusWidget()) : QStringLiteral("nothing"));
        Answer({6}); // clear the unsaved model
        WithWindowsClosed([&] { NewModelCommand(*k); });
        Answer();
        VisitModelTabs(*k);
        auto fresh = Fresh();
        VisitModelTabs(*fresh);
        d << RoadDifferences(TakeSnapshot(*fresh), TakeSnapshot(*k));
        if (laterRoad) {
            QStringList told[2];
            Snapshot typed[2];
            int i = 0;
            for (frmMain* f : {fresh.get(), k.get()}) {
                QApplication::setActiveWindow(f);
                TypeTwoStageUnitMethane(*f);
                VisitModelTabs(*f);
                Analyse(*f);
                // The same name for both, each a new file: the file name is
                // the window's, not the model's.
                const QString path = Path(QStringLiteral("after-new%1.zlt").arg(trip + 1));
                QFile::remove(path);
                told[i] = SaveAs(*f, path);
                typed[i++] = TakeSnapshot(*f);
            }
            ++trip;
            for (const QString& line : RoadDifferences(typed[0], typed[1]))
                d << QStringLiteral("the unit typed after New: %1").arg(line);
            if (told[0] != told[1])
                d << QStringLiteral("the unit typed after New, saved: messages \"%1\" -> \"%2\"")
                         .arg(told[0].join(QStringLiteral(" | ")), told[1].join(QStringLiteral(" | ")));
        }
        Check(road, c, d);
    }

    //! True when an analysis of the window's model passes.
    static bool Passes(frmMain& f)
    {
        Analyse(f);
        return f.SSTab1->TabEnabled(MainTab::Performance);
    }

    //! Types the class into every input of the window: lists, check boxes
    //! and options first (they decide which boxes there are), then the boxes
    //! and cells found by a second walk.  When `analysable`, the inputs are
    //! typed a group at a time (a box, a list, one row of a table) with an
    //! analysis between: a group that makes the analysis refuse the model is
    //! typed back and named in `held`, so that the model stays analysable
    //! and every other input carries the class to the kernel.
    std::vector<Typed> TypeClass(frmMain& f, Class c, QStringList* table = nullptr, bool analysable = false,
                                 QStringList* held = nullptr)
    {
        std::vector<Typed> typed;
        const auto note = [&](const Input& in, const QString& text) {
            typed.push_back({in.Name, text, ShownText(f, in), Shown()});
            Answer();
        };
        Answer();
        const std::vector<Input> inputs = WalkInputs(f);
        if (table) {
            std::map<Kind, int> counts;
            for (const Input& in : inputs) {
                ++counts[in.K];
                if (qEnvironmentVariableIsSet("ZOLT_INPUTROADS_TABLE"))
                    *table << QStringLiteral("  main window, tab %1%2: %3 (%4)")
                                  .arg(in.Tab)
                                  .arg(in.Inner ? QStringLiteral(" page %1").arg(in.InnerTab) : QString())
                                  .arg(in.Name, QLatin1String(KindName(in.K)));
            }
            QStringList parts;
            for (const auto& [k, n] : counts)
                parts << QStringLiteral("%1 %2").arg(n).arg(QLatin1String(KindName(k)));
            *table << QStringLiteral("main window: %1 inputs (%2)").arg(inputs.size()).arg(parts.join(QStringLiteral(", ")));
        }
        // Types one input; what undoes it goes to `undo`.
        const auto typeOne = [&](const Input& in, std::vector<std::function<void()>>& undo) {
            Reach(f, in);
            if (!in.Control->isVisible() || !in.Control->isEnabled())
                return; // a value typed before took it away
            if (c == Class::Turned) {
                if (Listed(in.Name, std::begin(ModeControls), std::end(ModeControls))
                    || Listed(in.Name, std::begin(ShapeLists), std::end(ShapeLists)))
                    return;
                if (in.K == Kind::List) {
                    auto* x = static_cast<ComboBox*>(in.Control);
                    const int was = x->ListIndex();
                    const int to = (was + 1) % x->ListCount();
                    WithWindowsClosed([&] { x->setListIndex(to); });
                    note(in, x->List(to));
                    undo.push_back([&f, in, x, was] {
                        Reach(f, in);
                        x->setListIndex(was);
                    });
                } else if (in.K == Kind::Check) {
                    auto* k = static_cast<CheckBox*>(in.Control);
                    const int to = k->Value() == vbChecked ? vbUnchecked : vbChecked;
                    WithWindowsClosed([&] { k->click(); }); // as a click on its box or caption
                    note(in, QString::number(to));
                    undo.push_back([&f, in, k] {
                        Reach(f, in);
                        k->click();
                    });
                } else if (in.K == Kind::Option) {
                    auto* o = static_cast<OptionButton*>(in.Control);
                    if (o->Value())
                        return;
                    OptionButton* was = nullptr;
                    for (auto* sibling : o->parentWidget()->findChildren<OptionButton*>(Qt::FindDirectChildrenOnly))
                        if (sibling->Value())
                            was = sibling;
                    WithWindowsClosed([&] { o->click(); });
                    note(in, QStringLiteral("1"));
                    undo.push_back([&f, in, was] {
                        Reach(f, in);
                        if (was)
                            was->click();
                    });
                }
                return;
            }
            if (in.K == Kind::TypedList) {
                auto* x = static_cast<ComboBox*>(in.Control);
                auto* edit = dynamic_cast<TextBox*>(x->lineEdit());
                if (!edit)
                    return;
                const QString text = c == Class::NoEntry   ? NumberNoEntryHolds(*x)
                                     : c == Class::Typical ? x->Text()
                                                           : QString();
                if (text.isNull())
                    return;
                const QString was = x->Text();
                // The list is left as the user leaves it, so that what it
                // makes of the text as it loses the focus shows.
                WithWindowsClosed([&] {
                    TypeInto(*edit, text);
                    f.SSTab1->setFocus(Qt::TabFocusReason);
                });
                note(in, text);
                undo.push_back([&f, in, edit, was] {
                    Reach(f, in);
                    TypeInto(*edit, was);
                });
            } else if (in.K == Kind::Box || in.K == Kind::Notes || in.K == Kind::Cell) {
                const QString was = ShownText(f, in);
                QString text = ValueFor(c, in.K, was);
                if (text.isNull())
                    return;
                if (distinct && (c == Class::Typical || c == Class::Decimals || c == Class::LongNumbers) && in.K != Kind::Notes
                    && !Listed(in.Name, std::begin(PlaceInputs), std::end(PlaceInputs)))
                    text = distinct->Take(text);
                const auto typeText = [&f, in](const QString& t) {
                    if (in.K == Kind::Cell)
                        return TypeCell(f, *static_cast<MSFlexGrid*>(in.Control), in.Row, in.Col, t);
                    TypeInto(*in.Control, t);
                    return true;
                };
                bool took = true;
                WithWindowsClosed([&] { took = typeText(text); });
                if (!took)
                    return;
                note(in, text);
                undo.push_back([&f, in, typeText, was] {
                    Reach(f, in);
                    typeText(was);
                });
            }
        };
        // The groups: a control, or one row of a table.
        std::vector<std::vector<const Input*>> groups;
        for (const Input& in : inputs) {
            if (groups.empty() || groups.back().front()->Control != in.Control || groups.back().front()->Row != in.Row
                || in.K != Kind::Cell)
                groups.emplace_back();
            groups.back().push_back(&in);
        }
        std::vector<std::function<void()>> undo;
        if (!analysable) {
            for (const auto& g : groups)
                for (const Input* in : g)
                    typeOne(*in, undo);
            VisitModelTabs(f);
            return typed;
        }
        // Types groups [b, e); when the analysis refuses them, types them back
        // and tries each half.
        std::function<void(size_t, size_t)> tryGroups = [&](size_t b, size_t e) {
            const size_t typedBefore = typed.size();
            std::vector<std::function<void()>> back;
            for (size_t i = b; i < e; ++i)
                for (const Input* in : groups[i])
                    typeOne(*in, back);
            if (back.empty() || Passes(f))
                return;
            for (auto it = back.rbegin(); it != back.rend(); ++it)
                WithWindowsClosed(*it);
            Answer();
            typed.resize(typedBefore);
            if (e - b == 1) {
                if (held)
                    *held << groups[b].front()->Name;
                if (!Passes(f))
                    qInfo("%s: typing %s back left the model refused", ClassName(c), qPrintable(groups[b].front()->Name));
                return;
            }
            tryGroups(b, (b + e) / 2);
            tryGroups((b + e) / 2, e);
        };
        constexpr size_t batch = 24;
        for (size_t b = 0; b < groups.size(); b += batch)
            tryGroups(b, std::min(groups.size(), b + batch));
        VisitModelTabs(f);
        return typed;
    }

    //! Checks a case: every difference must be exempted; a kept one is
    //! counted under its exemption.
    void Check(const QString& road, Class c, const QStringList& differences, const QStringList& told = {})
    {
        Tally& t = tallies[road];
        ++t.Cases;
        // The model file is written from the controls: a line of the saved
        // text whose two values are those of a cell or box a difference
        // already names is that difference again.
        std::set<std::pair<QString, QString>> named;
        for (const QString& d : differences) {
            QString a, b;
            if (d.startsWith(QLatin1String("saved text")) || !Values(d, a, b))
                continue;
            static const QRegularExpression state(QStringLiteral("( \\[hidden\\]| \\[[-e][-s]\\])$"));
            a.remove(state);
            b.remove(state);
            const QStringList ca = a.split(QLatin1Char('|')), cb = b.split(QLatin1Char('|'));
            for (qsizetype i = 0; i < std::min(ca.size(), cb.size()); ++i)
                if (ca[i] != cb[i])
                    named.insert({ca[i].trimmed(), cb[i].trimmed()});
        }
        // A report or another text of many lines: each line that differs.
        QStringList lines;
        for (const QString& d : differences) {
            QString a, b;
            if (!Values(d, a, b) || !a.contains(QLatin1Char('\n')) || !b.contains(QLatin1Char('\n'))) {
                lines << d;
                continue;
            }
            const QString name = d.left(d.indexOf(QStringLiteral(": \"")));
            lines << TextLineDifferences(name, a.remove(QLatin1Char('\r')), b.remove(QLatin1Char('\r')));
        }
        QStringList open;
        for (QString d : lines) {
            if (QString a, b; d.startsWith(QLatin1String("saved text")) && Values(d, a, b)
                && named.count({Unquoted(a), Unquoted(b)})) {
                ++t.Kept[&NamedByItsControl];
                continue;
            }
            d.remove(QLatin1Char('\r')).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
            const Exemption* kept = nullptr;
            for (const Exemption& e : Exemptions) {
                if (!CompiledPattern(e.Road).match(road).hasMatch())
                    continue;
                const QRegularExpressionMatch m = CompiledPattern(e.Pattern).match(d);
                if (!m.hasMatch())
                    continue;
                QString a, b;
                if (e.Holds && !(Values(d, a, b) && e.Holds(a, b)))
                    continue;
                // "%1" in what the messages must say stands for the place the
                // pattern's first group names (a stage, a cylinder).
                if (e.Told && !told.join(QLatin1Char(' ')).contains(QString::fromLatin1(e.Told).replace(QLatin1String("%1"), m.captured(1))))
                    continue;
                if (e.NamedValue && !ToldTheValue(d, told.join(QLatin1Char(' '))))
                    continue;
                if (e.HoldsTold && !e.HoldsTold(d, told.join(QLatin1Char(' '))))
                    continue;
                if (e.Classes && !CompiledPattern(e.Classes).match(QLatin1String(ClassName(c))).hasMatch())
                    continue;
                kept = &e;
                break;
            }
            if (kept)
                ++t.Kept[kept];
            else
                open << d;
        }
        if (open.isEmpty())
            return;
        ++t.Failures;
        failures << QStringLiteral("%1, %2 (%3 differences):\n    %4")
                        .arg(road, QLatin1String(ClassName(c)))
                        .arg(open.size())
                        .arg(open.join(QStringLiteral("\n    ")));
    }

    //! What the typing itself changed: a typed value the box does not show.
    void CheckTyped(Class c, const std::vector<Typed>& typed)
    {
        QStringList d;
        for (const Typed& t : typed)
            if (!SameValue(t.Text, t.Shown))
                d << QStringLiteral("%1 typed%4: \"%2\" -> \"%3\"")
                         .arg(t.Name, t.Text, t.Shown,
                              t.Told.isEmpty() ? QString() : QStringLiteral(" (after \"%1\")").arg(t.Told.join(QStringLiteral("\" and \""))));
        Check(QStringLiteral("typed"), c, d);
    }

    //! The classes a road's trips carry: every class, one trip each, also in
    //! the suite's run.  `openFindings` are the classes whose trips along
    //! this road still fail for a cause named at the caller: the suite's run
    //! leaves them out, ZOLT_INPUTROADS_ALL=1 takes them too.
    std::vector<Class> ClassesFor(std::vector<Class> openFindings = {}, bool fileRoad = false) const
    {
        const std::vector<Class> classes = fileRoad ? std::vector<Class>(std::begin(FileRoadClasses), std::end(FileRoadClasses))
                                                    : std::vector<Class>(std::begin(AllClasses), std::end(AllClasses));
        const QString only = qEnvironmentVariable("ZOLT_INPUTROADS_CLASS");
        if (!only.isEmpty()) {
            for (Class c : classes)
                if (QLatin1String(ClassName(c)).startsWith(only))
                    return {c};
        }
        const bool all = qEnvironmentVariableIsSet("ZOLT_INPUTROADS_ALL");
        std::vector<Class> out;
        for (Class c : classes)
            if (all || std::find(openFindings.begin(), openFindings.end(), c) == openFindings.end())
                out.push_back(c);
        return out;
    }

    //! A window holding the base model with the class typed over it, its
    //! snapshot as typed (analysed first when `analysed`).  When
    //! `analysable`, the inputs whose value of the class the analysis
    //! refuses keep their base value (the trips that type every input carry
    //! them), and the model as typed must pass the analysis.
    std::unique_ptr<frmMain> TypedWindow(Class c, bool analysed, Snapshot& asTyped, bool analysable = false)
    {
        auto w = Base();
        QStringList held;
        const std::vector<Typed> typed = TypeClass(*w, c, nullptr, analysable, &held);
        qInfo("%s: %d inputs typed%s", ClassName(c), int(typed.size()),
              analysable ? qPrintable(QStringLiteral(", the model kept analysable; %1 held back: %2")
                                          .arg(held.size())
                                          .arg(held.join(QStringLiteral(", "))))
                         : "");
        CheckTyped(c, typed);
        if (analysed || analysable) {
            Analyse(*w);
            if (!w->SSTab1->TabEnabled(MainTab::Performance)) {
                const QString why = w->txtAnalyzeResults->Text().left(400);
                qInfo("%s: the analysis refused the typed model: %s | %s", ClassName(c), qPrintable(why),
                      qPrintable(Shown().join(QStringLiteral(" | ")).left(400)));
                if (analysable)
                    Check(QStringLiteral("typed, kept analysable"), c, {QStringLiteral("the analysis refused the model: %1").arg(why)});
            }
        }
        asTyped = TakeSnapshot(*w);
        return w;
    }

    void Report()
    {
        for (const auto& [road, t] : tallies) {
            qInfo("road %s: %d cases, %d failures", qPrintable(road), t.Cases, t.Failures);
            for (const auto& [e, n] : t.Kept)
                qInfo("    kept %d by \"%s\": %s", n, e->Pattern, e->Reason);
        }
    }

    // The file roads' trips (defined after the roads).
    const QStringList& WritingWindows();
    std::vector<Typed> TypeWritingWindows(frmMain& f, Class c, DistinctNumbers& numbers, bool analysable);
    std::unique_ptr<frmMain> FileTripWindow(Class c, Snapshot& asTyped, bool analysable);
    //! A class's file trip as the kernel and viewer roads start it: the
    //! window of FileTripWindow (kept analysable), its snapshot, the kernel
    //! file exported from it and the viewer file made from it, what each
    //! export told, and the model file saved last.  Typing the trip is most of a road's work, so it is done
    //! once a run per class and the files are kept for the run.
    struct ExportedTrip {
        Snapshot AsTyped;
        QString Kernel, Viewer; //!< the files written (empty when none was)
        QString Model; //!< the model saved from the window after both exports (empty when none was)
        QStringList KernelTold, ViewerTold;
        QStringList Failures; //!< what typing the trip failed: each road that takes the trip fails it too
    };
    std::map<Class, ExportedTrip> exportedTrips;
    std::unique_ptr<QTemporaryDir> tripFiles;
    const ExportedTrip& Exported(Class c);
    std::vector<Typed> TypeStoredGasSets(frmMain& f, Class c, DistinctNumbers& numbers);
    // The file roads by the menus: what the export told, and what the import
    // into a fresh window and the Save that follows it told.
    QStringList ExportedByTheMenu(frmMain& w, const QString& file, bool viewer);
    QStringList ImportedByTheMenuAndSaved(const QString& file, bool viewer, const QString& saved);

private slots:
    void initTestCase()
    {
        RegisterProgramWindows();
        UnitEntryInputBox() = [](const QString&, const QString&, const QString&) { return QString(); };
        OpenWithDesktop = [](const QString&) { return true; };
        frmViewerOptions::ModalScript = [](frmViewerOptions& o) { o.cmdContinue->Press(); };
    }

    void init()
    {
        // The registered windows' trips take as long as all the other roads:
        // they run as a program of their own (the same source), beside them.
        // The views crossed with the roads run as a program of their own too.
        const QLatin1String function(QTest::currentTestFunction());
#if defined(ZOLT_INPUTROADS_WINDOWS)
        if (function != QLatin1String("registeredWindows") && function != QLatin1String("unitBoxesSwitchedAndBack"))
            QSKIP("the other roads run in qt_mainwindow_tst_inputroads");
#elif defined(ZOLT_INPUTROADS_VIEWS)
        if (function != QLatin1String("everyViewCrossedWithEveryRoad") && function != QLatin1String("viewsEnteredOnTheWay")
            && function != QLatin1String("viewsAlongTheFileRoads")
            && function != QLatin1String("cellCommandsThroughTheClearanceViews"))
            QSKIP("the other roads run in qt_mainwindow_tst_inputroads");
#else
        if (function == QLatin1String("registeredWindows") || function == QLatin1String("unitBoxesSwitchedAndBack"))
            QSKIP("the registered windows run in qt_mainwindow_tst_inputroads_windows");
        if (function == QLatin1String("everyViewCrossedWithEveryRoad") || function == QLatin1String("viewsEnteredOnTheWay")
            || function == QLatin1String("viewsAlongTheFileRoads")
            || function == QLatin1String("cellCommandsThroughTheClearanceViews"))
            QSKIP("the views crossed with the roads run in qt_mainwindow_tst_inputroads_views");
#endif
        env = std::make_unique<MainWindowEnv>();
        failuresAtStart = failures.size();
    }

    void cleanup()
    {
        FileDialogScript::Clear();
        env.reset();
    }

    void cleanupTestCase()
    {
        frmViewerOptions::ModalScript = nullptr;
        Report();
    }

    void comparisonsNameEveryField();
    void inputsAreFoundByWalking();
    void saveAndOpen();
    void miscItemsBeyondAsciiComeBackWhole();
    void projectNotesOpenedAndClosedKeepTheFilesBeside();
    void kernelFile();
    void viewerFile();
    void analysis();
    void displaySwitchesAndBack();
    void choicesAndBack();
    void newModel();
    void registeredWindows();
    void everyTypedDigitReachesTheAnalysis();
    void everyColumnReachesTheAnalysis();
    void anInputEmptiedAloneIsRefusedOrTakenByItsRule();
    void hiddenAdvancedRowsAnalyseAsShown();
    void advancedValuesComeBackFromTheFile();
    void newAfterEveryWindowTyped();
    void shownIsWhatTheAnalysisUses();
    void clearancesAsVolumesBeforeTheSizes();
    void orderAndHistoryDoNotMatter();
    void anAnalysisChangesNoInputOfAnOpenedModel();
    void anAnalysisChangesNoInputUnderEveryMaker();
    void exceptionsEditedAwayAnalyseAsInAFreshWindow();
    void miscGasBySetAnalysesAsAFreshWindow();
    void commandLineOpensAsTheMenus();
    void kernelFileOfMakerCode27();
    void kernelFileWithALimitPerStage();
    void kernelFileWithAPowerLimitPerThrow();
    void filesWithGasSetFourOrFiveShown();
    void alternateMethodExceptionsThroughTheFiles();
    void saveByItsKeyWithTheFocusInTheInput();
    void tuningCoefficientsCopiedAndPasted();
    void aNumberBeyondAListsEntriesStaysOrIsNamed();
    void everyViewCrossedWithEveryRoad();
    void viewsEnteredOnTheWay();
    void viewsAlongTheFileRoads();
    void cellCommandsThroughTheClearanceViews();
    void unitBoxesSwitchedAndBack();
};

// The comparison names every field that differs, in the controls, the saved
// text and the record, and leaves out of a report only its date and time.
void TestInputRoads::comparisonsNameEveryField()
{
    auto w = Base();
    const Snapshot a = TakeSnapshot(*w);
    Snapshot b = a;
    for (auto& [name, value] : b.Lines)
        if (name == QLatin1String("Text1(0)") || name == QLatin1String("Text1(9)"))
            value = QStringLiteral("changed");
    std::string& saved = b.Saved;
    for (const char* line : {"\"Two-stage test\"", "\"TEST\""})
        saved.replace(saved.find(line), std::strlen(line), "\"x\"");
    // A field the reader drops shows as one line left out, the lines after
    // it each against its own.
    saved.erase(saved.find('\n', saved.size() / 2) + 1, saved.find('\n', saved.find('\n', saved.size() / 2) + 1) - saved.find('\n', saved.size() / 2));
    UnitData& u = *reinterpret_cast<UnitData*>(b.Record.data());
    u.StrokeIn += 1;
    u.RatedRPM += 1;
    const QStringList d = Differences(a, b);
    QCOMPARE(d.filter(QRegularExpression(QStringLiteral("^Text1\\((0|9)\\): "))).size(), 2);
    QCOMPARE(d.filter(QStringLiteral("saved text line")).size(), 3);
    QCOMPARE(d.filter(QStringLiteral("(none)")).size(), 1);
    QCOMPARE(d.filter(QStringLiteral("record UnitData")).size(), 2);

    // Two reports made a second apart differ in nothing else.
    const auto report = [] {
        return QStringLiteral("   PROJ: P / F          Report by Zolt\r\n   DATE: 16-Dec-2026          USER: u\r\n   TIME: 10:2%1:00 PM\r\n");
    };
    QCOMPARE(zolt::testing::detail::WithoutReportDate(report().arg(1)), zolt::testing::detail::WithoutReportDate(report().arg(2)));
    QVERIFY(zolt::testing::detail::WithoutReportDate(report().arg(1)).contains(QLatin1String("PROJ: P / F")));
    QVERIFY(zolt::testing::detail::WithoutReportDate(report().arg(1)).contains(QLatin1String("USER: u")));
}

void TestInputRoads::inputsAreFoundByWalking()
{
    auto w = Base();
    QStringList table;
    TypeClass(*w, Class::Typical, &table);
    for (const QString& line : table)
        qInfo("%s", qPrintable(line));
    // The walk reaches what a hand list missed: the advanced rows, every
    // page of the gas tab, the lists' edit parts, the later load-step rows.
    const std::vector<Input> inputs = WalkInputs(*w);
    std::set<QString> names;
    for (const Input& in : inputs)
        names.insert(in.Name);
    for (const char* must : {"MSFlexGrid1(0) row 21 col 1", "MSFlexGrid1(1) row 4 col 2", "MSFlexGrid1(4) row 9 col 1",
                             "txtUnitNotes", "cmbHumidity typed", "Text1(6)"})
        QVERIFY2(names.count(QLatin1String(must)), must);
}

void TestInputRoads::saveAndOpen()
{
    for (Class c : ClassesFor({}, true)) {
        Snapshot asTyped;
        QStringList told, toldAsVolumes; // what each Save said before writing
        const QString path = Path(QStringLiteral("trip%1.zlt").arg(++trip));
        const QString asVolumes = Path(QStringLiteral("trip%1-volumes.zlt").arg(trip));
        {
            auto w = FileTripWindow(c, asTyped, false);
            told = SaveAs(*w, path);
            // The same model saved while the clearances show as volumes: the
            // file keeps the percent typed.
            if (c == Class::Typical || c == Class::Decimals) {
                WithWindowsClosed([&] { w->mnuClrAsVol->Press(); });
                toldAsVolumes = SaveAs(*w, asVolumes);
            }
        }
        if (QFile::exists(asVolumes)) {
            auto v = OpenedFresh(asVolumes);
            Analyse(*v);
            Check(QStringLiteral("clearances shown as volumes, Save, Open in a fresh window"), c, RoadDifferences(asTyped, TakeSnapshot(*v)),
                  toldAsVolumes);
        }
        auto v = OpenedFresh(path);
        Analyse(*v);
        const Snapshot opened = TakeSnapshot(*v);
        if (const QString keep = qEnvironmentVariable("ZOLT_INPUTROADS_KEEP"); !keep.isEmpty()) {
            QFile a(keep + QStringLiteral(".typed")), b(keep + QStringLiteral(".opened"));
            if (a.open(QIODevice::WriteOnly) && b.open(QIODevice::WriteOnly)) {
                a.write(asTyped.Saved.data(), qint64(asTyped.Saved.size()));
                b.write(opened.Saved.data(), qint64(opened.Saved.size()));
            }
        }
        Check(QStringLiteral("Save, Open in a fresh window"), c, RoadDifferences(asTyped, opened), told);
    }
    {
        // A later stage without its cooler: stage 3 of three ticked, its
        // temperature drop typed, stage 2 cooled with its own range.
        auto w = Base();
        ShowTab(*w, MainTab::GeneralFrame);
        Answer({6, 6, 6, 6});
        WithWindowsClosed([&] { w->Combo1(Combo::Stages).setListIndex(2); });
        WithWindowsClosed([&] { w->chkNoCooler(1).click(); });
        const std::pair<int, const char*> boxes[] = {{Box::SuctionTempMinOf(2), "95"}, {Box::SuctionTempMaxOf(2), "125"},
                                                     {Box::SuctionTempMaxOf(3), "17.5"}};
        for (auto [box, text] : boxes)
            WithWindowsClosed([&, box = box, text = text] { TypeInto(w->Text1(box), QString::fromLatin1(text)); });
        Answer();
        VisitModelTabs(*w);
        Analyse(*w); // refused: stage 3 has no cylinder
        const Snapshot asTyped = TakeSnapshot(*w);
        QStringList d;
        if (w->chkNoCooler(1).Value() != vbChecked || w->chkNoCooler(0).Value() != vbUnchecked
            || w->Text1(Box::SuctionTempMaxOf(3)).Text() != QLatin1String("17.5"))
            d << QStringLiteral("the stage without its cooler was not typed as meant");
        const QString path = Path(QStringLiteral("trip%1.zlt").arg(++trip));
        SaveAs(*w, path);
        auto v = OpenedFresh(path);
        Analyse(*v);
        d << RoadDifferences(asTyped, TakeSnapshot(*v));
        Check(QStringLiteral("a later stage without its cooler, Save, Open in a fresh window"), Class::Typical, d);
    }
    {
        // Gas-set numbers the list holds no set for, typed into later stages
        // with the dynamic gas-K option ticked: above the five sets and
        // below the first.
        auto w = ThreeStage();
        // Set 5, which the analysis takes for a number above it, holds the
        // methane of set 1.
        ShowTab(*w, MainTab::GasData);
        for (const int set : {4, 0})
            WithWindowsClosed([&] {
                QApplication::setActiveWindow(w.get());
                w->cmbGas->SetFocus();
                w->cmbGas->setListIndex(set);
                if (set == 4)
                    TypeInto(w->txtVol(0), QStringLiteral("1"));
            });
        ShowTab(*w, MainTab::StagesThrows);
        Answer({6, 6});
        WithWindowsClosed([&] { w->chkZoltOptions(ZoltOption::DynamicGasK).click(); });
        Answer();
        MSFlexGrid& stages = w->MSFlexGrid1(Table::Stages);
        QStringList d;
        for (const auto& [stage, text] : {std::pair{2, QStringLiteral("36")}, std::pair{3, QStringLiteral("0")}}) {
            bool took = false;
            WithWindowsClosed([&, stage = stage, &text = text] { took = TypeCell(*w, stages, 3, stage, text); });
            if (!took || stages.TextMatrix(3, stage) != text)
                d << QStringLiteral("gas set of stage %1 typed: \"%2\" -> \"%3\"").arg(stage).arg(text, stages.TextMatrix(3, stage));
        }
        Answer();
        VisitModelTabs(*w);
        Analyse(*w);
        const Snapshot asTyped = TakeSnapshot(*w);
        const QString path = Path(QStringLiteral("trip%1.zlt").arg(++trip));
        SaveAs(*w, path);
        auto v = OpenedFresh(path);
        Analyse(*v);
        d << RoadDifferences(asTyped, TakeSnapshot(*v));
        Check(QStringLiteral("gas-set numbers no set is stored for, Save, Open in a fresh window"), Class::NoEntry, d);
    }
    QVERIFY2(Held(), "see the failures above");
}

// Miscellaneous data items a model file holds with letters beyond ASCII (a
// file another program wrote: the form takes ASCII keys only), each as wide
// as its field takes (32 and 128 letters of one, two and three bytes): Open
// shows every item whole in the Miscellaneous Data Form, and Save and Open
// again bring it back whole.
void TestInputRoads::miscItemsBeyondAsciiComeBackWhole()
{
    // The letters run across the 32nd and the 128th byte, so that a cut
    // by bytes falls inside one.
    const QString patterns[] = {
        QStringLiteral("Kühler Stufe 2 Ölstand äöüß ÄÖÜ "),
        QStringLiteral("Température d'aspiration étage "),
        QStringLiteral("压缩机进气温度排气温度 "),
        QStringLiteral("Durchfluß 1000 m³/h € – Öl "),
        QStringLiteral("abcdefghijklmnopqrstuvwxyz01234é"),
    };
    const auto letters = [](const QString& pattern, int n) {
        QString t;
        while (t.size() < n)
            t += pattern;
        t.truncate(n);
        return t.trimmed().size() == n ? t : t.left(n - 1) + QLatin1Char('x');
    };
    std::vector<std::pair<QString, QString>> items;
    for (int i = 0; i < int(std::size(patterns)); ++i)
        items.emplace_back(letters(patterns[i], 32), letters(patterns[(i + 1) % std::size(patterns)], 128));
    const auto shownIn = [](frmMain& f) {
        std::vector<std::pair<QString, QString>> shown;
        CheckOpened([&] { ShowToolWindow(QStringLiteral("frmMiscDBItems"), &f, false); }, [&](QWidget& win) {
            for (MSFlexGrid* g : Controls<MSFlexGrid>(win))
                for (int row = 1; row < g->Rows(); ++row)
                    shown.emplace_back(g->TextMatrix(row, 1), g->TextMatrix(row, 2));
            return QStringList();
        });
        return shown;
    };
    const auto compare = [&](const QString& road, frmMain& f, const QString& path) {
        QStringList d;
        QFile file(path);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        const auto& kept = f.Session.SideRecords.MiscDataItems;
        const auto shown = shownIn(f);
        for (std::size_t i = 0; i < items.size(); ++i) {
            const auto& [name, data] = items[i];
            for (const QString& t : {name, data})
                if (!bytes.contains(t.toUtf8()))
                    d << QStringLiteral("item %1: the file %2 does not hold \"%3\"").arg(i + 1).arg(path, t);
            const QString keptName = QString::fromStdString(kept[i].IDName), keptData = QString::fromStdString(kept[i].Data);
            if (keptName != name || keptData != data)
                d << QStringLiteral("item %1 kept: \"%2\" | \"%3\" -> \"%4\" | \"%5\"").arg(i + 1).arg(name, data, keptName, keptData);
            if (i >= shown.size() || shown[i].first != name || shown[i].second != data)
                d << QStringLiteral("item %1 shown in the form: \"%2\" | \"%3\" -> %4")
                         .arg(i + 1)
                         .arg(name, data, i < shown.size() ? QStringLiteral("\"%1\" | \"%2\"").arg(shown[i].first, shown[i].second) : QStringLiteral("(none)"));
        }
        Check(road, Class::Typical, d, Shown());
    };
    const QString path = Path(QStringLiteral("misc-letters.zlt")), again = Path(QStringLiteral("misc-letters-again.zlt"));
    {
        auto w = Fresh();
        auto& kept = w->Session.SideRecords.MiscDataItems;
        for (std::size_t i = 0; i < items.size(); ++i) {
            QVERIFY(items[i].first.toUtf8().size() > 32 && items[i].second.toUtf8().size() > 128);
            kept[i].IDName = items[i].first.toStdString();
            kept[i].Data = items[i].second.toStdString();
        }
        SaveAs(*w, path);
    }
    {
        auto v = OpenedFresh(path);
        compare(QStringLiteral("miscellaneous data items beyond ASCII, Open"), *v, path);
        SaveAs(*v, again);
    }
    auto v = OpenedFresh(again);
    compare(QStringLiteral("miscellaneous data items beyond ASCII, Open, Save, Open"), *v, again);
    QVERIFY2(Held(), "see the failures above");
}

// The Project Notes window opened and closed without a change writes no
// file: not over a model saved under its own notes name, nor over a file of
// that name another program keeps beside the model.
void TestInputRoads::projectNotesOpenedAndClosedKeepTheFilesBeside()
{
    QStringList toldByNotes; // what the notes window said while open
    const auto notesOpenedAndClosed = [&toldByNotes](frmMain& f) {
        bool opened = false;
        QTimer::singleShot(0, &f, [&opened] {
            if (auto* n = dynamic_cast<QDialog*>(QApplication::activeModalWidget());
                n && n->objectName() == QLatin1String("frmNotes")) {
                opened = true;
                n->close();
            }
        });
        Answer({6, 6});
        f.Label35(Link::ProjectNotes).Click.Raise();
        toldByNotes = Shown();
        Answer();
        return opened;
    };
    {
        const QString path = Path(QStringLiteral("Unit 7.dat"));
        Snapshot asTyped;
        QStringList told;
        {
            auto w = FileTripWindow(Class::Typical, asTyped, false);
            told = SaveAs(*w, path);
            QVERIFY2(notesOpenedAndClosed(*w), "the Project Notes window did not open");
            // Its private notes would be the model file itself: it says so.
            QVERIFY2(toldByNotes.join(QLatin1Char(' ')).contains(path), qPrintable(toldByNotes.join(QLatin1String(" | "))));
        }
        auto v = OpenedFresh(path);
        Analyse(*v);
        Check(QStringLiteral("model named \"Unit 7.dat\", Project Notes opened and closed; Save, Open in a fresh window"), Class::Typical,
              RoadDifferences(asTyped, TakeSnapshot(*v)), told);
    }
    {
        const QString model = Path(QStringLiteral("x.zlt")), side = Path(QStringLiteral("x.dat"));
        auto w = Base();
        SaveAs(*w, model);
        // Another program's file: bare line ends and a Windows-1252 degree sign.
        const QByteArray foreign("data of another program\nTs 60 \xb0" "F\n");
        {
            QFile file(side);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(foreign);
        }
        QVERIFY2(notesOpenedAndClosed(*w), "the Project Notes window did not open");
        QFile file(side);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), foreign);
    }
    QVERIFY2(Held(), "see the failures above");
}

void TestInputRoads::kernelFile()
{
    for (Class c : ClassesFor(KernelRoadOpenFindings, true)) {
        const ExportedTrip& e = Exported(c);
        const Snapshot& asTyped = e.AsTyped;
        const QStringList& told = e.KernelTold; // what the export said before writing
        const QString& kernel = e.Kernel;
        ++trip;
        if (const QString keep = qEnvironmentVariable("ZOLT_INPUTROADS_KEEP"); !keep.isEmpty())
            QFile::copy(kernel, keep + QStringLiteral(".qkf"));
        if (kernel.isEmpty()) {
            Check(QStringLiteral("kernel file"), c, {QStringLiteral("no kernel file written: %1").arg(told.join(QStringLiteral(" | ")))});
            continue;
        }
        for (const bool byCommandLine : {false, true}) {
            const QString road = byCommandLine ? QStringLiteral("kernel file named on the command line, Save, Open")
                                               : QStringLiteral("kernel file imported by the menu, Save, Open");
            const QString saved = Path(QStringLiteral("trip%1-%2.zlt").arg(trip).arg(int(byCommandLine)));
            QStringList roadTold = told;
            {
                std::unique_ptr<frmMain> k;
                if (byCommandLine) {
                    k = Fresh(kernel);
                } else {
                    k = Fresh();
                    FileDialogScript::Push(kernel);
                    Answer();
                    WithWindowsClosed([&] { ImportQorKernelFile(*k); });
                }
                VisitModelTabs(*k);
                roadTold << SaveAs(*k, saved);
            }
            auto v = OpenedFresh(saved);
            Analyse(*v);
            const Snapshot opened = TakeSnapshot(*v);
            if (const QString keep = qEnvironmentVariable("ZOLT_INPUTROADS_KEEP"); !keep.isEmpty()) {
                QFile a(keep + QStringLiteral(".typed")), b(keep + QStringLiteral(".opened"));
                if (a.open(QIODevice::WriteOnly) && b.open(QIODevice::WriteOnly)) {
                    a.write(asTyped.Saved.data(), qint64(asTyped.Saved.size()));
                    b.write(opened.Saved.data(), qint64(opened.Saved.size()));
                }
            }
            Check(road, c, FileRoadDifferences(asTyped, opened, roadTold), roadTold);
        }
        // New after the import: the first class carries every input the
        // file holds (ZOLT_INPUTROADS_ALL=1: every class).
        if (c == ClassesFor(KernelRoadOpenFindings, true).front() || qEnvironmentVariableIsSet("ZOLT_INPUTROADS_ALL"))
            NewAfterImport(QStringLiteral("New after a kernel file imported by the menu"), c, [&](frmMain& k) {
                FileDialogScript::Push(kernel);
                ImportQorKernelFile(k);
                FileDialogScript::Clear();
            }, c == ClassesFor(KernelRoadOpenFindings, true).front());
    }
    QVERIFY2(Held(), "see the failures above");
}

void TestInputRoads::viewerFile()
{
    for (Class c : ClassesFor(KernelRoadOpenFindings, true)) {
        const ExportedTrip& e = Exported(c);
        const Snapshot& asTyped = e.AsTyped;
        QStringList told = e.ViewerTold;
        const QString& viewer = e.Viewer;
        ++trip;
        if (viewer.isEmpty()) {
            Check(QStringLiteral("viewer file"), c, {QStringLiteral("no viewer file written: %1").arg(told.join(QStringLiteral(" | ")))});
            continue;
        }
        const QString saved = Path(QStringLiteral("trip%1-viewer.zlt").arg(trip));
        {
            auto k = Fresh();
            FileDialogScript::Push(viewer);
            Answer();
            WithWindowsClosed([&] { ImportZoltViewerFile(*k); });
            VisitModelTabs(*k);
            told << SaveAs(*k, saved);
        }
        auto v = OpenedFresh(saved);
        Analyse(*v);
        Check(QStringLiteral("viewer file imported, Save, Open"), c, FileRoadDifferences(asTyped, TakeSnapshot(*v), told), told);
        if (c == ClassesFor(KernelRoadOpenFindings, true).front() || qEnvironmentVariableIsSet("ZOLT_INPUTROADS_ALL"))
            NewAfterImport(QStringLiteral("New after a viewer file imported"), c, [&](frmMain& k) {
                FileDialogScript::Push(viewer);
                ImportZoltViewerFile(k);
                FileDialogScript::Clear();
            }, c == ClassesFor(KernelRoadOpenFindings, true).front());
    }
    QVERIFY2(Held(), "see the failures above");
}

void TestInputRoads::analysis()
{
    // Once with the inputs the analysis refuses held back, so that it runs
    // over every other input of the class; once with every input typed, so
    // that it refuses the model.
    for (Class c : ClassesFor())
        for (const bool analysable : {true, false}) {
            Snapshot asTyped;
            auto w = TypedWindow(c, false, asTyped, analysable);
            Analyse(*w);
            const QString road = w->SSTab1->TabEnabled(MainTab::Performance) ? QStringLiteral("an analysis")
                                                                              : QStringLiteral("an analysis that refuses the model");
            // An analysis changes no input: the model's saved text and every
            // input the walk finds are as typed.
            Snapshot after = TakeSnapshot(*w);
            std::set<QString> inputs;
            for (const Input& in : WalkInputs(*w))
                inputs.insert(in.K == Kind::Cell ? zolt::testing::detail::NameOf(*w, in.Control) + QStringLiteral(" row %1").arg(in.Row)
                                                 : in.Name);
            const auto onlyInputs = [&](Snapshot s) {
                std::vector<std::pair<QString, QString>> kept;
                for (auto& line : s.Lines)
                    if (inputs.count(line.first))
                        kept.push_back(line);
                s.Lines = kept;
                return s;
            };
            Check(road, c, Differences(onlyInputs(asTyped), onlyInputs(after), {}, false));
        }
    QVERIFY2(Held(), "see the failures above");
}

void TestInputRoads::displaySwitchesAndBack()
{
    for (Class c : ClassesFor()) {
        Snapshot asTyped;
        auto w = TypedWindow(c, false, asTyped);
        const auto road = [&](const QString& name, const std::function<void()>& act) {
            Answer();
            WithWindowsClosed(act);
            Answer();
            VisitModelTabs(*w);
            Check(name, c, RoadDifferences(asTyped, TakeSnapshot(*w)));
        };
        road(QStringLiteral("clearances shown as volumes and back"), [&] {
            w->mnuClrAsVol->Press();
            w->mnuClrAsVol->Press();
        });
        road(QStringLiteral("a cylinder column copied, clearances shown as volumes, the column pasted back, and back"), [&] {
            MSFlexGrid& g = w->MSFlexGrid1(Table::Cylinders);
            const auto column = [&](MenuItem* command) {
                w->setCurrentGridIndex(Table::Cylinders);
                g.setCol(1);
                command->Press();
            };
            column(w->mnuPopupCopy);
            w->mnuClrAsVol->Press();
            column(w->mnuPopupPaste);
            w->mnuClrAsVol->Press();
        });
        road(QStringLiteral("advanced rows hidden and shown"), [&] {
            HideAdvancedInputs(*w);
            ShowAdvancedInputs(*w);
        });
        // The composition unit, mole fractions and percents, also over the
        // values typed with more places than shown.
        ShowTab(*w, MainTab::GasData);
        for (int i : {0, 1})
            if (w->optVol.Exists(i) && w->optVol(i).isVisible() && !w->optVol(i).Value()) {
                OptionButton* was = nullptr;
                for (auto* o : w->optVol(i).parentWidget()->findChildren<OptionButton*>(Qt::FindDirectChildrenOnly))
                    if (o->Value())
                        was = o;
                if (was)
                    road(QStringLiteral("composition unit shown in the other unit and back"), [&] {
                        w->optVol(i).click();
                        was->click();
                    });
            }
    }
    QVERIFY2(Held(), "see the failures above");
}

// The composition unit, each other gas method and the maker, chosen as a
// user chooses them and chosen back: every typed value comes back.
void TestInputRoads::choicesAndBack()
{
    for (Class c : ClassesFor()) {
        Snapshot asTyped;
        auto w = TypedWindow(c, false, asTyped);
        const auto road = [&](const QString& name, const std::function<void()>& act) {
            Answer();
            WithWindowsClosed(act);
            Answer();
            VisitModelTabs(*w);
            Check(name, c, RoadDifferences(asTyped, TakeSnapshot(*w)));
        };
        const auto clickBack = [&](OptionButton& to) {
            OptionButton* was = nullptr;
            for (auto* o : to.parentWidget()->findChildren<OptionButton*>(Qt::FindDirectChildrenOnly))
                if (o->Value())
                    was = o;
            if (!was || was == &to)
                return false;
            Answer({6, 6, 6, 6});
            WithWindowsClosed([&] { to.click(); });
            Answer({6, 6, 6, 6});
            WithWindowsClosed([&] { was->click(); });
            return true;
        };
        ShowTab(*w, MainTab::GasData);
        for (int i : {0, 1})
            if (w->optVol.Exists(i) && w->optVol(i).isVisible() && !w->optVol(i).Value())
                road(QStringLiteral("composition unit switched and back"), [&] { clickBack(w->optVol(i)); });
        for (int i = 0; i <= 5; ++i) {
            ShowTab(*w, MainTab::GasData);
            if (w->optGasMethod.Exists(i) && w->optGasMethod(i).isVisible() && w->optGasMethod(i).isEnabled()
                && !w->optGasMethod(i).Value())
                road(QStringLiteral("gas method %1 chosen and back").arg(i), [&] { clickBack(w->optGasMethod(i)); });
        }
        // Every other maker of the list, each chosen and the first chosen back.
        ComboBox& maker = w->Combo1(Combo::Maker);
        const int makerWas = maker.ListIndex();
        for (int i = 0; i < maker.ListCount(); ++i)
            if (i != makerWas)
                road(QStringLiteral("another maker chosen and back [%1]").arg(maker.List(i)), [&] {
                    ShowTab(*w, MainTab::GeneralFrame);
                    Answer({6, 6, 6, 6});
                    maker.setListIndex(i);
                    Answer({6, 6, 6, 6});
                    maker.setListIndex(makerWas);
                });
        // A maker of the curve methods switches the tables to the simple
        // input mode, and the first maker back switches it off, also in a
        // window that opened the model saved in the mode.
        for (int i = 0; i < maker.ListCount(); ++i)
            if (i != makerWas && maker.List(i).startsWith(QLatin1String("26:"))) {
                road(QStringLiteral("a curve-method maker chosen and back"), [&] {
                    ShowTab(*w, MainTab::GeneralFrame);
                    Answer({6, 6, 6, 6});
                    maker.setListIndex(i);
                    Answer({6, 6, 6, 6});
                    maker.setListIndex(makerWas);
                });
                auto typed = TypedWindow(c, false, asTyped);
                ShowTab(*typed, MainTab::GeneralFrame);
                Answer({6, 6, 6, 6});
                WithWindowsClosed([&] { typed->Combo1(Combo::Maker).setListIndex(i); });
                const QString path = Path(QStringLiteral("trip%1-simple.zlt").arg(++trip));
                const QStringList told = SaveAs(*typed, path);
                auto v = OpenedFresh(path);
                ShowTab(*v, MainTab::GeneralFrame);
                Answer({6, 6, 6, 6});
                WithWindowsClosed([&] { v->Combo1(Combo::Maker).setListIndex(makerWas); });
                Answer();
                VisitModelTabs(*v);
                Check(QStringLiteral("a curve-method maker chosen, Save, Open in a fresh window, the first maker chosen and back"), c,
                      RoadDifferences(asTyped, TakeSnapshot(*v)), told);
            }
        OperatingPointThroughEdits(c, *w);
    }
    QVERIFY2(Held(), "see the failures above");
}

// The operating point typed after an analysis, each value between the
// slider's steps, is the point: the boxes show it and the point runs it,
// and edits of the unit's frame data and ranges made and made back (the
// frame's name, the auxiliary load, each range widened) leave it for the
// next analysis to run.
void TestInputRoads::OperatingPointThroughEdits(Class c, frmMain& w)
{
    Analyse(w);
    if (!w.SSTab1->TabEnabled(MainTab::Performance))
        return;
    ShowTab(w, MainTab::Performance);
    const UnitData& u = w.Session.ModelKernel().Unit(1);
    QStringList typed;
    std::array<QString, OpCondBoxes> typedText;
    for (int box = 0; box < OpCondBoxes; ++box) {
        TextBox& b = w.txtOpCond(box);
        float lo = 0, hi = 0;
        OpCondRange(u, box, lo, hi);
        if (!b.isVisible() || !b.isEnabled() || !(hi > lo))
            continue;
        // A third of the way in, off every step of the slider.
        const double scale = box == 4 ? 100.0 : 1.0;
        const double step = (double(hi) - lo) * scale / OpCondSliderMax;
        const double v = (lo + (double(hi) - lo) / 3) * scale + step * 0.37;
        const QString text = QString::number(v, 'f', 4);
        Answer();
        WithWindowsClosed([&] { TypeInto(b, text); });
        typedText[std::size_t(box)] = text;
        if (b.Text() != text)
            typed << QStringLiteral("txtOpCond(%1) typed: \"%2\" -> \"%3\"").arg(box).arg(text, b.Text());
    }
    Answer();
    const auto editAndBack = [&](int box, const QString& other) {
        const QString was = w.Text1(box).Text();
        ShowTab(w, MainTab::GeneralFrame);
        Answer({6, 6, 6, 6});
        WithWindowsClosed([&] { TypeInto(w.Text1(box), other); });
        Answer({6, 6, 6, 6});
        WithWindowsClosed([&] { TypeInto(w.Text1(box), was); });
        Analyse(w);
        VisitModelTabs(w);
        ShowTab(w, MainTab::Performance);
    };
    // The point analysed afresh after the frame's name was typed over and
    // typed back: the boxes still show what was typed.
    const QString frame = w.Text1(Box::FrameName).Text();
    editAndBack(Box::FrameName, frame + QStringLiteral(" 1"));
    for (int box = 0; box < OpCondBoxes; ++box)
        if (const QString was = typedText[std::size_t(box)]; !was.isEmpty() && w.txtOpCond(box).Text() != was)
            typed << QStringLiteral("txtOpCond(%1) typed, analysed: \"%2\" -> \"%3\"").arg(box).arg(was, w.txtOpCond(box).Text());
    const Snapshot atPoint = TakeSnapshot(w);
    Check(QStringLiteral("an operating point typed between the slider's steps"), c, typed);
    const auto road = [&](const QString& name, int box, const QString& other) {
        editAndBack(box, other);
        Check(name + QStringLiteral(", the operating point typed"), c, RoadDifferences(atPoint, TakeSnapshot(w)));
    };
    road(QStringLiteral("the frame renamed and back"), Box::FrameName, frame + QStringLiteral(" 2"));
    road(QStringLiteral("the auxiliary load changed and back"), Box::AuxiliaryLoad,
         QString::number(frmMain::Num(w.Text1(Box::AuxiliaryLoad).Text()) + 12.5));
    for (int box = Box::SuctionPressureMin; box <= Box::SuctionTempMax; ++box) {
        const bool low = (box - Box::SuctionPressureMin) % 2 == 0;
        const double v = frmMain::Num(w.Text1(box).Text());
        if (w.Text1(box).Visible() && !w.Text1(box).Text().trimmed().isEmpty())
            road(QStringLiteral("the range of Text1(%1) widened and back").arg(box), box,
                 QString::number(low ? std::max(0.0, v - 10) : v + 10));
    }

    // The point saved in the points list, other values typed and the saved
    // point clicked: the boxes show the typed point again, or the message of
    // Add Point named the value its line has no room for.
    Answer();
    WithWindowsClosed([&] { w.cmdPoints(PointButton::Add).Press(); });
    const QString told = Shown().join(QLatin1Char(' '));
    const int row = w.lstPoints->ListCount() - 1;
    for (int box = 0; box < OpCondBoxes; ++box) {
        if (typedText[std::size_t(box)].isEmpty())
            continue;
        float lo = 0, hi = 0;
        OpCondRange(u, box, lo, hi);
        const double scale = box == 4 ? 100.0 : 1.0;
        Answer();
        WithWindowsClosed([&] { TypeInto(w.txtOpCond(box), QString::number((lo + (double(hi) - lo) * 0.8) * scale, 'f', 1)); });
    }
    Answer();
    WithWindowsClosed([&] { w.lstPoints->setListIndex(row); });
    QStringList back;
    for (int box = 0; box < OpCondBoxes; ++box) {
        const QString& was = typedText[std::size_t(box)];
        if (!was.isEmpty() && ValVariant(w.txtOpCond(box).Text()) != ValVariant(was) && !told.contains(was))
            back << QStringLiteral("txtOpCond(%1) saved point clicked back: \"%2\" -> \"%3\"").arg(box).arg(was, w.txtOpCond(box).Text());
    }
    // (The road's name and lines leave out the word the exemption of keys
    // refused as they are typed looks for.)
    Check(QStringLiteral("the operating point between the slider's steps saved in the points list and clicked back"), c, back);
}

// New leaves nothing of the typed model: the window shows what a fresh
// window shows.
void TestInputRoads::newModel()
{
    for (Class c : ClassesFor()) {
        Snapshot asTyped;
        auto w = TypedWindow(c, false, asTyped);
        Answer({6}); // clear the unsaved model
        WithWindowsClosed([&] { NewModelCommand(*w); });
        Answer();
        VisitModelTabs(*w);
        const Snapshot afterNew = TakeSnapshot(*w);
        auto fresh = Fresh();
        VisitModelTabs(*fresh);
        Check(QStringLiteral("New"), c, RoadDifferences(TakeSnapshot(*fresh), afterNew));
    }
    QVERIFY2(Held(), "see the failures above");
}

namespace {

std::string SavedNow(frmMain& f) { return ModelFileText(CaptureModel(f), "2026-01-01 00:00:00"); }

enum class Leave { Take, Cancel, Escape, CloseBox };

const char* LeaveName(Leave how)
{
    switch (how) {
    case Leave::Take: return "OK";
    case Leave::Cancel: return "Cancel";
    case Leave::Escape: return "Escape";
    case Leave::CloseBox: return "its close box";
    }
    return "";
}

//! Leaves the window as asked; false when it has no such way out (it is
//! then closed by its close box).
bool LeaveBy(QWidget& win, Leave how)
{
    QPointer<QWidget> w = &win;
    switch (how) {
    case Leave::Take: return PressTake(win);
    case Leave::Cancel:
        for (CommandButton* b : Controls<CommandButton>(win)) {
            const QString caption = b->Caption().remove(QLatin1Char('&')).trimmed();
            if (b->isVisible() && b->isEnabled() && caption == QLatin1String("Cancel")) {
                QPointer<CommandButton> press = b;
                QTimer::singleShot(0, b, [press] {
                    if (press)
                        press->Press();
                });
                return true;
            }
        }
        return false;
    case Leave::Escape:
        QTimer::singleShot(0, &win, [w] {
            if (w)
                QTest::keyClick(w->focusWidget() ? w->focusWidget() : w.data(), Qt::Key_Escape);
        });
        return true;
    case Leave::CloseBox:
        QTimer::singleShot(0, &win, [w] {
            if (w)
                w->close();
        });
        return true;
    }
    return false;
}

} // namespace

namespace {
QString WindowValue(Class c, const QString& now, DistinctNumbers& numbers);
} // namespace

void TestInputRoads::registeredWindows()
{
    // Which windows write into the model: each one opened over the base
    // model, a new value typed into every box and every cell of every table,
    // its values taken.
    QStringList writing, table;
    // A base model serves the windows after it for as long as each leaves it
    // as it was in every field compared; one that moved a field gets the
    // next window a new one.
    std::unique_ptr<frmMain> w;
    Snapshot s0;
    for (const QString& name : ToolWindowNames()) {
        if (!w) {
            w = Base();
            s0 = TakeSnapshot(*w);
        }
        const std::string before = SavedNow(*w);
        int boxes = 0, cells = 0;
        WithWindowsClosed([&] { ShowToolWindow(name, w.get(), false); },
                          [&](QWidget& win) {
                              QPointer<QWidget> alive = &win;
                              for (auto& [n, b] : WindowBoxes(name, win)) {
                                  QPointer<TextBox> box = b;
                                  if (alive && box) {
                                      TypeInto(*box, OtherValue(box->Text()));
                                      ++boxes;
                                  }
                              }
                              for (const WindowCell& c : alive ? WindowCells(name, win) : std::vector<WindowCell>{})
                                  if (alive && TypeWindowCell(*c.Grid, c.Row, c.Col, OtherValue(c.Grid->TextMatrix(c.Row, c.Col))))
                                      ++cells;
                              return alive && PressTake(win);
                          });
        const bool writes = SavedNow(*w) != before;
        if (writes)
            writing << name;
        if (writes || !RoadDifferences(s0, TakeSnapshot(*w)).isEmpty())
            w.reset();
        table << QStringLiteral("  %1: %2 boxes and %3 cells typed%4").arg(name).arg(boxes).arg(cells).arg(writes ? QStringLiteral(", writes into the model") : QString());
    }
    qInfo("registered windows: %d, %d of them write into the model", int(ToolWindowNames().size()), int(writing.size()));
    for (const QString& line : table)
        qInfo("%s", qPrintable(line));
    QVERIFY2(writing.size() >= 3, "the walk found too few windows that write into the model");

    // A window that writes nothing into the model changes nothing of it,
    // whichever way it is left after a value was typed into every box and
    // cell.
    for (const QString& name : ToolWindowNames()) {
        if (writing.contains(name))
            continue;
        if (!w) {
            w = Base();
            s0 = TakeSnapshot(*w);
        }
        bool moved = false;
        for (const Leave how : {Leave::Take, Leave::Cancel, Leave::Escape, Leave::CloseBox}) {
            WithWindowsClosed([&] { ShowToolWindow(name, w.get(), false); }, [&](QWidget& win) {
                QPointer<QWidget> alive = &win;
                for (auto& [n, b] : WindowBoxes(name, win)) {
                    QPointer<TextBox> box = b;
                    if (alive && box)
                        TypeInto(*box, OtherValue(box->Text()));
                }
                for (const WindowCell& c : alive ? WindowCells(name, win) : std::vector<WindowCell>{})
                    if (alive)
                        TypeWindowCell(*c.Grid, c.Row, c.Col, OtherValue(c.Grid->TextMatrix(c.Row, c.Col)));
                Answer({7, 7, 7, 7});
                return alive && LeaveBy(win, how);
            });
            Answer();
            const QStringList d = RoadDifferences(s0, TakeSnapshot(*w));
            moved = moved || !d.isEmpty();
            Check(QStringLiteral("window %1 that writes nothing, typed into, left by %2").arg(name, QLatin1String(LeaveName(how))),
                  Class::Typical, d);
        }
        if (moved)
            w.reset();
    }

    // Each class typed into every box and cell of each such window: left by
    // OK, what it shows when opened again and after Save and Open is what
    // was typed, and the model as typed comes back whole; left by Cancel,
    // Escape or its close box, nothing changes.
    for (Class c : ClassesFor()) {
        if (c == Class::Turned || c == Class::NoEntry)
            continue;
        for (const QString& name : writing) {
            // Blank boxes (most are limits left at none) take a number too,
            // each a value of its own.
            const auto typeInto = [&](QWidget& win, std::vector<std::pair<QString, QString>>& typed) {
                QPointer<QWidget> alive = &win;
                DistinctNumbers numbers;
                for (auto& [n, b] : WindowBoxes(name, win)) {
                    const QString text = WindowValue(c, b->Text(), numbers);
                    if (!alive || text.isNull())
                        continue;
                    TypeInto(*b, text);
                    typed.emplace_back(n, text);
                }
                for (const WindowCell& cell : alive ? WindowCells(name, win) : std::vector<WindowCell>{}) {
                    const QString text = ValueFor(c, Kind::Cell, cell.Grid->TextMatrix(cell.Row, cell.Col));
                    if (alive && !text.isEmpty() && TypeWindowCell(*cell.Grid, cell.Row, cell.Col, text))
                        typed.emplace_back(cell.Name, text);
                }
                // The window's questions as it takes the values ("Continue
                // with using these coefficients?") are answered Yes.
                Answer({6, 6, 6, 6, 6, 6, 6, 6});
            };
            const auto shownIn = [&](frmMain& f) {
                std::map<QString, QString> shown;
                CheckOpened([&] { ShowToolWindow(name, &f, false); }, [&](QWidget& win) {
                    for (auto& [n, b] : WindowBoxes(name, win))
                        shown[n] = b->Text();
                    for (const WindowCell& cell : WindowCells(name, win))
                        shown[cell.Name] = cell.Grid->TextMatrix(cell.Row, cell.Col);
                    return QStringList();
                });
                return shown;
            };
            const auto compare = [&](const std::vector<std::pair<QString, QString>>& typed, const std::map<QString, QString>& shown) {
                QStringList d;
                for (const auto& [n, text] : typed) {
                    const auto it = shown.find(n);
                    if (it == shown.end())
                        d << QStringLiteral("%1 typed \"%2\", not shown").arg(n, text);
                    else if (!SameValue(text, it->second))
                        d << QStringLiteral("%1 typed: \"%2\" -> \"%3\"").arg(n, text, it->second);
                }
                return d;
            };
            std::vector<std::pair<QString, QString>> typed;
            Snapshot asTyped;
            const QString path = Path(QStringLiteral("window%1.zlt").arg(++trip));
            {
                // Left by Cancel, Escape or its close box first, each time
                // over the base model as it was (what one of them changed
                // stays a difference for the rest), then by OK.
                w = Base();
                s0 = TakeSnapshot(*w);
                for (const Leave how : {Leave::Cancel, Leave::Escape, Leave::CloseBox}) {
                    std::vector<std::pair<QString, QString>> ignored;
                    WithWindowsClosed([&] { ShowToolWindow(name, w.get(), false); }, [&](QWidget& win) {
                        typeInto(win, ignored);
                        return LeaveBy(win, how);
                    });
                    Check(QStringLiteral("window %1 typed into, left by %2").arg(name, QLatin1String(LeaveName(how))), c,
                          RoadDifferences(s0, TakeSnapshot(*w)));
                }
                WithWindowsClosed([&] { ShowToolWindow(name, w.get(), false); }, [&](QWidget& win) {
                    typeInto(win, typed);
                    return LeaveBy(win, Leave::Take);
                });
                // The commands that open these windows lock the results
                // afterwards, so that the next analysis runs again; the
                // window opened through the registry leaves that to its caller.
                LockTabs(*w, true);
                Analyse(*w);
                asTyped = TakeSnapshot(*w);
                Check(QStringLiteral("window %1 left by OK, opened again").arg(name), c, compare(typed, shownIn(*w)));
                SaveAs(*w, path);
                w.reset();
            }
            {
                auto v = OpenedFresh(path);
                Analyse(*v);
                Check(QStringLiteral("window %1 left by OK, Save, Open").arg(name), c, RoadDifferences(asTyped, TakeSnapshot(*v)));
                Check(QStringLiteral("window %1 left by OK, Save, Open, opened again").arg(name), c, compare(typed, shownIn(*v)));
            }
        }
    }
    QVERIFY2(Held(), "see the failures above");
}

namespace {

//! What the analysis used: the kernel's unit record and its load-step
//! results, and whether the analysis took the model.
struct Used {
    QByteArray Record, StepResults;
    bool Analysed = false;
    bool operator==(const Used& o) const { return !RecordApart(o) && StepResults == o.StepResults && Analysed == o.Analysed; }
    //! The records differ in more than a load step's clearance that one of
    //! them has not computed yet (0 until a sweep first selects the step).
    bool RecordApart(const Used& o) const
    {
        QByteArray a = Record, b = o.Record;
        zolt::testing::detail::FillUncomputedClearances(a, b);
        return a != b;
    }
};

Used UsedNow(frmMain& f)
{
    const Kernel& K = f.Session.ModelKernel();
    Used u;
    u.Record = QByteArray(reinterpret_cast<const char*>(&K.Unit(1)), int(sizeof(UnitData)));
    u.StepResults = QByteArray(reinterpret_cast<const char*>(&K.LoadStepResults(1)), int(150 * sizeof(LoadStepResult)));
    u.Analysed = f.SSTab1->TabEnabled(MainTab::Performance);
    return u;
}

//! The record fields two records hold apart, the first few of them.
QString RecordFieldsApart(QByteArray a, QByteArray b)
{
    static const UnitData u{};
    zolt::testing::detail::FillUncomputedClearances(a, b);
    QStringList fields;
    for (int i = 0; i + 3 < std::min(a.size(), b.size()) && fields.size() < 4; i += 4)
        if (std::memcmp(a.constData() + i, b.constData() + i, 4) != 0) {
            float x = 0, y = 0;
            std::memcpy(&x, a.constData() + i, 4);
            std::memcpy(&y, b.constData() + i, 4);
            fields << QStringLiteral("%1 %2 -> %3").arg(zolt::testing::detail::RecordField(u, i)).arg(double(x), 0, 'g', 9).arg(double(y), 0, 'g', 9);
        }
    return QStringLiteral("record (%1)").arg(fields.join(QStringLiteral(", ")));
}

//! Steps a model can take from a number typed as `text`, smallest first:
//! below the places the text shows, up and down (by 3e-5 of the value, at
//! least 3e-4 of the last place: "14.7" -> "14.7004" and "14.6996", "1200" ->
//! "1200.04"), then one unit in the last place shown, for a box that takes
//! no more places.  A text that starts with a number (a list entry with its
//! name) steps that number.  Empty for a text that is no number.
QStringList SmallSteps(const QString& text)
{
    static const QRegularExpression lead(QStringLiteral("^\\s*(-?\\d+(\\.\\d*)?)(.*)$"));
    const auto m = lead.match(text);
    if (!m.hasMatch())
        return {};
    const QString t = m.captured(1), rest = m.captured(3).trimmed().isEmpty() ? QString() : m.captured(3);
    const double v = t.toDouble();
    const int dot = int(t.indexOf(QLatin1Char('.')));
    const int places = dot < 0 ? 0 : int(t.size()) - dot - 1;
    double unit = 1;
    for (int i = 0; i < places; ++i)
        unit /= 10;
    const double fine = std::max(3 * unit / 10000, std::abs(v) * 3e-5);
    int finePlaces = places;
    for (double p = unit; p > fine / 3; p /= 10)
        ++finePlaces;
    QStringList out;
    if (fine < unit / 2)
        for (const double to : {v + fine, v - fine})
            if (to >= 0 || v < 0)
                out << QString::number(to, 'f', finePlaces) + rest;
    for (const double to : {v + unit, v - unit})
        if (to >= 0 || v < 0)
            out << QString::number(to, 'f', places) + rest;
    return out;
}

//! Inputs the analysis does not use, matched by name, with their reason.
struct NotUsed {
    const char* Pattern;
    const char* Reason;
};

const std::vector<NotUsed> AnalysisDoesNotUse = {
    {"^txtUnitNotes$", "the project notes are words for the reader"},
    {"^Text1\\(14\\)$", "the frame data's \"(not used)\" box holds no value of the unit"},
    {"^chkCollapseAFcells$", "\"Collapse AF cells\" chooses how the results tables are drawn"},
    {"^Combo1\\(9\\) typed$",
     "the mechanical efficiency typed is rewritten with two places as the list is left (0.950028 shows 0.95): the "
     "analysis uses the number the list then shows"},
    {"^cmbGas$",
     "another gas set is taken only once its gas properties are brought into the stages: the analysis says so and "
     "refuses the model until then"},
    {"^MSFlexGrid1\\(0\\) row [23] col \\d+$",
     "a cylinder's stage and throw are whole numbers naming where it sits: another one leaves a stage or a throw "
     "without its cylinder, and the analysis says so (moving cylinders is the renumbering's road)"},
    {"^MSFlexGrid1\\(1\\) row (9|11) col 2$",
     "the last stage of the typical two-stage unit takes no side stream in or out: 0 is its bound, and the analysis "
     "says so for any other"},
    {"^chkZoltOptions\\(5\\)$",
     "the fixed-interstage-pressure mode works through the interstage pressure typed with it, blank in the typical "
     "model"},
    {"^chkZoltOptions\\(6\\)$",
     "the side-stream-out mode needs a maximum side-stream volume, blank in the typical model: the analysis says so"},
    {"^Text1\\(4\\)$",
     "the minimum degrees of reversal go to the solve as whole degrees (30.0009 as 30) while the box keeps what "
     "was typed (recorded)"},
};

//! What stepping inputs found: the inputs checked, those left blank or
//! holding no number, the inputs whose change the analysis did not use (or
//! whose value typed back did not bring it back), and the inputs kept by an
//! entry of the table of inputs the analysis does not use.
struct DigitTally {
    int Checked = 0, Blank = 0;
    QStringList Found;
    std::map<const NotUsed*, int> Kept;
};

void AnalyseNow(frmMain& f)
{
    Answer();
    WithWindowsClosed([&] { f.Form_KeyDown(vbKey::F10, 0); });
    Answer();
}

//! Steps one input of the analysed window (below its shown places, another
//! list entry, a check box or option turned), analyses, types it back and
//! analyses again: the step must move what the analysis used (`r0`), and
//! typing back must bring it back byte for byte.
//! With `eachBack` false the value typed back is not analysed: the caller
//! checks once, after its last input, that the analysis is back at `r0`.
void StepInput(frmMain& w, const Input& in, const Used& r0, const std::vector<NotUsed>& notUsed, DigitTally& t, bool eachBack = true)
{
    const auto mark = [&](const Input& i, const char* what) {
        for (const NotUsed& e : notUsed)
            if (CompiledPattern(e.Pattern).match(i.Name).hasMatch()) {
                ++t.Kept[&e];
                return;
            }
        t.Found << QStringLiteral("%1 (%2): %3").arg(i.Name, QLatin1String(KindName(i.K)), QLatin1String(what));
    };
    Reach(w, in);
    if (!in.Control->isVisible() || !in.Control->isEnabled())
        return;
    // The changes to try, and the way back.
    std::vector<std::function<void()>> changes;
    std::function<void()> back;
    std::function<bool()> tookIt = [] { return true; };
    if (in.K == Kind::List) {
        auto* x = static_cast<ComboBox*>(in.Control);
        if (x->ListCount() < 2)
            return;
        const int was = x->ListIndex();
        changes.push_back([x, was] { x->setListIndex((std::max(was, 0) + 1) % x->ListCount()); });
        back = [x, was] { x->setListIndex(was); };
    } else if (in.K == Kind::Check) {
        auto* k = static_cast<CheckBox*>(in.Control);
        changes.push_back([k] { k->click(); });
        back = [k] { k->click(); };
    } else if (in.K == Kind::Option) {
        auto* o = static_cast<OptionButton*>(in.Control);
        if (o->Value())
            return; // the option set now is turned off by another one
        OptionButton* set = nullptr;
        for (OptionButton* other : Controls<OptionButton>(*o->parentWidget()))
            if (other->Value())
                set = other;
        if (!set)
            return;
        changes.push_back([o] { o->click(); });
        back = [set] { set->click(); };
    } else {
        auto* list = in.K == Kind::TypedList ? static_cast<ComboBox*>(in.Control) : nullptr;
        TextBox* edit = list ? dynamic_cast<TextBox*>(list->lineEdit()) : nullptr;
        if (list && !edit)
            return;
        const QString was = list ? list->Text() : ShownText(w, in);
        QStringList steps = SmallSteps(was);
        if (steps.isEmpty() && in.K != Kind::Cell && !was.trimmed().isEmpty())
            steps << was + QStringLiteral("x");
        if (was.trimmed().isEmpty() || steps.isEmpty()) {
            ++t.Blank;
            return;
        }
        const auto type = [&f = w, in, edit](const QString& text) {
            if (in.K == Kind::Cell)
                TypeCell(f, *static_cast<MSFlexGrid*>(in.Control), in.Row, in.Col, text);
            else
                TypeInto(edit ? *edit : *in.Control, text);
        };
        for (const QString& to : steps)
            changes.push_back([type, to] { type(to); });
        back = [type, was] { type(was); };
        // The elevation box writes the pressure box the analysis reads: the
        // way back types the pressure as it was too.
        if (in.Control == w.txtElevation)
            back = [type, was, &f = w, pressure = w.Text1(Box::AtmosphericPressure).Text()] {
                type(was);
                TypeInto(f.Text1(Box::AtmosphericPressure), pressure);
            };
        // A step the box cut (a place it does not take) is no step.
        auto typedNow = std::make_shared<QString>();
        for (std::size_t i = 0; i < changes.size(); ++i)
            changes[i] = [c = changes[i], typedNow, to = steps[int(i)]] {
                *typedNow = to;
                c();
            };
        tookIt = [&f = w, in, list, typedNow] {
            const QString shown = (list ? list->Text() : ShownText(f, in)).trimmed();
            return shown == *typedNow || (!typedNow->startsWith(shown) && RoundedToShownPlaces(*typedNow, shown));
        };
    }
    ++t.Checked;
    QString refused, unmovedFirst;
    bool moved = false, tried = false;
    for (const auto& change : changes) {
        Answer();
        WithWindowsClosed(change);
        const bool took = tookIt();
        QStringList told = Shown();
        const QString shownChanged = ShownText(w, in);
        AnalyseNow(w);
        told << Shown();
        const Used r1 = UsedNow(w);
        if (!r1.Analysed)
            told << w.txtAnalyzeResults->Text().simplified().left(300);
        Reach(w, in);
        Answer();
        WithWindowsClosed(back);
        Answer();
        if (eachBack)
            AnalyseNow(w);
        const Used r2 = eachBack ? UsedNow(w) : r0;
        if (!(r2 == r0))
            t.Found << QStringLiteral("%1 (%2): typed back, the analysis used another %3").arg(in.Name, QLatin1String(KindName(in.K)),
                                                                                          r2.RecordApart(r0) ? RecordFieldsApart(r0.Record, r2.Record)
                                                                                                                 : QStringLiteral("load-step results"));
        if (!took)
            continue;
        tried = true;
        if (!r1.Analysed) {
            refused = QStringLiteral("the analysis refused the changed value (shown \"%1\"): %2").arg(shownChanged, told.join(QStringLiteral(" | ")).left(400));
            continue;
        }
        moved = r1.RecordApart(r0) || r1.StepResults != r0.StepResults;
        refused.clear();
        if (moved)
            break;
        // A step past a bound the analysis takes at the bound: the next
        // one, but a value the analysis used only one way is named.
        refused = QStringLiteral("the analysis used the same record and results as before the change (shown \"%1\")").arg(shownChanged);
        if (unmovedFirst.isEmpty())
            unmovedFirst = shownChanged;
    }
    if (!tried)
        mark(in, "the input took none of the steps");
    else if (!refused.isEmpty())
        mark(in, qPrintable(refused));
    else if (!unmovedFirst.isEmpty())
        mark(in, qPrintable(QStringLiteral("the analysis used the same record and results for \"%1\" as for the value before (only a later step moved them)")
                                .arg(unmovedFirst)));
}

void ReportDigits(const char* what, const DigitTally& t, int mode, const std::vector<NotUsed>& notUsed)
{
    qInfo("%s: %d inputs checked, %d blank or not numbers, %d mode and shape controls left to their roads, %d failures", what,
          t.Checked, t.Blank, mode, int(t.Found.size()));
    for (const NotUsed& e : notUsed)
        qInfo("    kept %d by \"%s\": %s", t.Kept.count(&e) ? t.Kept.at(&e) : 0, e.Pattern, e.Reason);
    for (const QString& f : t.Found)
        qInfo("    %s", qPrintable(f));
}

} // namespace

// Every input the analysis reads reaches it with every digit typed: a
// change below the shown precision (or another list entry, a check box
// turned, another option) moves the unit record or the load-step results,
// and the value typed back brings both back byte for byte.  The short run
// takes every box, list, check box and option and one column of each table
// (ZOLT_INPUTROADS_SEED picks it); ZOLT_INPUTROADS_ALL=1 takes every cell.
void TestInputRoads::everyTypedDigitReachesTheAnalysis()
{
    auto w = Base();
    TypeClass(*w, Class::Typical);
    Analyse(*w);
    const Used r0 = UsedNow(*w);
    QVERIFY2(r0.Analysed, "the typed model is not analysable");

    const bool all = qEnvironmentVariableIsSet("ZOLT_INPUTROADS_ALL");
    const int seed = qEnvironmentVariableIntValue("ZOLT_INPUTROADS_SEED");
    DigitTally t;
    int mode = 0;
    for (const Input& in : WalkInputs(*w)) {
        if (Listed(in.Name, std::begin(ShapeLists), std::end(ShapeLists)) || Listed(in.Name, std::begin(ModeControls), std::end(ModeControls))) {
            ++mode;
            continue;
        }
        if (in.K == Kind::Cell && !all) {
            auto* g = static_cast<MSFlexGrid*>(in.Control);
            const int cols = g->Cols() - g->FixedCols();
            if (cols > 1 && in.Col != g->FixedCols() + seed % cols)
                continue;
        }
        StepInput(*w, in, r0, AnalysisDoesNotUse, t);
    }
    ReportDigits("the analysis uses every digit", t, mode, AnalysisDoesNotUse);
    QVERIFY2(t.Found.isEmpty(), "inputs whose typed value the analysis does not use, see above");
}

namespace {

// The cells of the three-stage unit that act nowhere, by the tables' own
// layout.
const std::vector<NotUsed> ColumnsDoNotUse = {
    {"^MSFlexGrid1\\(0\\) row [23] col \\d+$",
     "a cylinder's stage and throw are whole numbers naming where it sits: another one leaves a stage or a throw "
     "without its cylinder, and the analysis says so (moving cylinders is the renumbering's road)"},
    {"^MSFlexGrid1\\(1\\) row 11 col 2$",
     "a stage that takes a side stream in (0.5 MMscfd after stage 2) takes none out: the analysis says so for any "
     "other value"},
    {"^MSFlexGrid1\\(1\\) row (9|10|11) col 3$",
     "the last stage takes no side stream in or out: 0 is its bound (the analysis says so for any other), and the "
     "temperature of no flow acts nowhere"},
};

} // namespace

// Every stage, cylinder end and throw reaches the analysis from its own
// column: over a unit of three stages, cylinders and throws whose columns
// hold values of their own, a change below the shown places of any cell of
// the stage, cylinder and throw tables (the advanced rows shown) moves what
// the analysis uses, and every cell typed back brings it back.  A column
// read in another's place leaves its own cells without effect.
void TestInputRoads::everyColumnReachesTheAnalysis()
{
    auto w = ThreeStage();
    const Used r0 = UsedNow(*w);
    QVERIFY2(r0.Analysed, qPrintable(w->txtAnalyzeResults->Text().left(400)));
    QCOMPARE(w->Session.ModelKernel().Unit(1).NumStages, 3);
    DigitTally t;
    std::map<int, int> columns;
    for (const Input& in : WalkInputs(*w)) {
        if (in.K != Kind::Cell)
            continue;
        const auto* g = static_cast<MSFlexGrid*>(in.Control);
        const int table = g == &w->MSFlexGrid1(Table::Cylinders) ? 0 : g == &w->MSFlexGrid1(Table::Stages) ? 1 : g == &w->MSFlexGrid1(Table::Throws) ? 2 : -1;
        if (table < 0)
            continue;
        columns[table] = std::max(columns[table], in.Col);
        // Each value typed back is checked once, at the end.
        StepInput(*w, in, r0, ColumnsDoNotUse, t, false);
    }
    Analyse(*w);
    if (const Used r2 = UsedNow(*w); !(r2 == r0))
        t.Found << QStringLiteral("every cell typed back, the analysis used another %1")
                       .arg(r2.RecordApart(r0) ? RecordFieldsApart(r0.Record, r2.Record) : QStringLiteral("load-step results"));
    ReportDigits("every column reaches the analysis", t, 0, ColumnsDoNotUse);
    // The walk reached every column of the unit.
    QCOMPARE(columns[0], 6);
    QCOMPARE(columns[1], 3);
    QCOMPARE(columns[2], 3);
    QVERIFY2(t.Found.isEmpty(), "cells whose typed value the analysis does not use, see above");
}

namespace {

//! A number input the analysis takes empty, by its own rule, with the
//! reason: the text an empty input stands for (the analysis must use exactly
//! what it uses for that text typed); "" when the empty input is a value of
//! its own that no typed text stands for (the analysis must take the model);
//! null when the analysis does not read the input (it must use what it used
//! before the input was emptied).
struct TakenEmpty {
    const char* Pattern;
    const char* StandsFor;
    const char* Reason;
};

const std::vector<TakenEmpty> AnalysisTakesEmpty = {
    {"^txtElevation$", nullptr,
     "the elevation box is a helper that writes the atmospheric pressure box as it is left; emptied, it writes "
     "nothing, and the analysis reads the pressure box"},
    {"^Text1\\(4\\)$", "0", "an empty minimum of the degrees of reversal is no minimum"},
    {"^Text1\\((6|7)\\)$", "0", "an empty lower bound of the volumetric efficiency is no bound"},
    {"^Text1\\(12\\)$", "0", "an empty frame friction is none"},
    {"^Text1\\(13\\)$", "0", "an empty auxiliary load is none"},
    {"^Text1\\(14\\)$", nullptr, "the frame data's \"(not used)\" box holds no value of the unit"},
    {"^txtVol\\(\\d+\\)$", "0", "an empty component of the gas composition is none of it"},
    {"^txtAGA\\(\\d+\\)$", "0", "an empty component of the AGA-8 composition is none of it"},
    {"^txtSpecialSG\\(1\\)$", nullptr,
     "the generic gravity method's k box fills the gas panel's k, which the analysis holds to stage 1's k with a review "
     "message; the stages' own k is what it runs"},
    {"^MSFlexGrid1\\(0\\) row 19 col \\d+$", "0", "an empty suction-temperature adder of an end is none"},
    {"^MSFlexGrid1\\(2\\) row 6 col \\d+$", "0", "an empty unbalanced rotating weight of a throw is none"},
    {"^MSFlexGrid1\\(3\\) row \\d+ col \\d+$", "0", "an empty volume of a clearance device is a device of no volume"},
    {"^MSFlexGrid1\\(4\\) row \\d+ col 1$", "", "an empty device column of a load step opens no pocket"},
};

} // namespace

// Every number box and cell of the main window emptied alone, the rest of
// the typical unit as typed: the analysis refuses the model with a message
// of its own (what is missing or out of range), or the input is one the
// analysis takes empty by its own rule, and then it uses exactly what it
// uses for the value the rule says an empty input stands for.  An empty
// input is never analysed as some number without a word.  So too the
// inputs of each other gas method's page, the method chosen over the unit.
void TestInputRoads::anInputEmptiedAloneIsRefusedOrTakenByItsRule()
{
    QStringList found, notEmptied;
    std::map<const TakenEmpty*, int> kept;
    int checked = 0;
    // Empties each input `only` takes of a window whose model analyses, one
    // at a time, and types it back.
    const auto emptyEach = [&](std::unique_ptr<frmMain>& w, const std::function<bool(const Input&)>& only) {
    const Used r0 = UsedNow(*w);
    const auto lines = [&] {
        QStringList l = w->txtAnalyzeResults->Text().remove(QLatin1Char('\r')).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (QString& x : l)
            x = x.simplified();
        return l;
    };
    const QStringList baseLines = lines();
    for (const Input& in : WalkInputs(*w)) {
        if (in.K != Kind::Box && in.K != Kind::Cell && in.K != Kind::TypedList)
            continue;
        if (only && !only(in))
            continue;
        if (Listed(in.Name, std::begin(ShapeLists), std::end(ShapeLists)) || Listed(in.Name, std::begin(ModeControls), std::end(ModeControls)))
            continue;
        Reach(*w, in);
        if (!in.Control->isVisible() || !in.Control->isEnabled())
            continue;
        auto* list = in.K == Kind::TypedList ? static_cast<ComboBox*>(in.Control) : nullptr;
        TextBox* edit = list ? dynamic_cast<TextBox*>(list->lineEdit()) : nullptr;
        if (list && !edit)
            continue;
        const QString was = list ? list->Text() : ShownText(*w, in);
        if (SmallSteps(was).isEmpty())
            continue; // empty already, or no number
        const auto type = [&f = *w, in, edit](const QString& text) {
            Reach(f, in);
            if (in.K == Kind::Cell)
                TypeCell(f, *static_cast<MSFlexGrid*>(in.Control), in.Row, in.Col, text);
            else
                TypeInto(edit ? *edit : *in.Control, text);
        };
        ++checked;
        // A cell is named with its row's caption too.
        const QString name = in.K == Kind::Cell
                                 ? QStringLiteral("%1 \"%2\"").arg(in.Name, static_cast<MSFlexGrid*>(in.Control)->TextMatrix(in.Row, 0).simplified())
                                 : in.Name;
        Answer();
        WithWindowsClosed([&] { type(QString()); });
        Answer();
        const QString shown = (list ? list->Text() : ShownText(*w, in)).trimmed();
        if (!shown.isEmpty()) {
            notEmptied << QStringLiteral("%1 (\"%2\")").arg(name, shown);
        } else {
            AnalyseNow(*w);
            const Used empty = UsedNow(*w);
            QStringList said;
            for (const QString& l : lines())
                if (!baseLines.contains(l))
                    said << l;
            const TakenEmpty* rule = nullptr;
            for (const TakenEmpty& e : AnalysisTakesEmpty)
                if (CompiledPattern(e.Pattern).match(in.Name).hasMatch())
                    rule = &e;
            if (!empty.Analysed) {
                if (said.isEmpty())
                    found << QStringLiteral("%1 (%2) emptied: the analysis refused the model without a message of its own").arg(name, QLatin1String(KindName(in.K)));
                else
                    qInfo("%s emptied: %s", qPrintable(name), qPrintable(said.join(QStringLiteral(" | ")).left(200)));
            } else if (!rule) {
                found << QStringLiteral("%1 (%2) emptied: the analysis took the model%3")
                             .arg(name, QLatin1String(KindName(in.K)),
                                  empty.RecordApart(r0) ? QStringLiteral(", %1").arg(RecordFieldsApart(r0.Record, empty.Record))
                                                        : QStringLiteral(" as with \"%1\"").arg(was));
            } else {
                ++kept[rule];
                Used standsFor = r0;
                if (rule->StandsFor && !*rule->StandsFor)
                    standsFor = empty;
                else if (rule->StandsFor) {
                    WithWindowsClosed([&] { type(QString::fromLatin1(rule->StandsFor)); });
                    AnalyseNow(*w);
                    standsFor = UsedNow(*w);
                }
                if (!(standsFor == empty))
                    found << QStringLiteral("%1 (%2) emptied: the analysis used another %3 than for %4")
                                 .arg(name, QLatin1String(KindName(in.K)),
                                      standsFor.RecordApart(empty) ? RecordFieldsApart(standsFor.Record, empty.Record) : QStringLiteral("outcome or load-step results"),
                                      rule->StandsFor ? QStringLiteral("\"%1\" typed").arg(QLatin1String(rule->StandsFor)) : QStringLiteral("its value"));
            }
        }
        Answer();
        WithWindowsClosed([&] { type(was); });
        Answer();
    }
    Analyse(*w);
    if (const Used back = UsedNow(*w); !(back == r0))
        found << QStringLiteral("every input typed back, the analysis used another %1")
                     .arg(back.RecordApart(r0) ? RecordFieldsApart(r0.Record, back.Record) : QStringLiteral("outcome or load-step results"));
    };
    {
        auto w = Base();
        QVERIFY2(UsedNow(*w).Analysed, "the typed model is not analysable");
        emptyEach(w, {});
    }
    // Each other gas method's page, the method chosen as a user chooses it
    // over the typed unit (and its own figures typed where it takes them
    // from its page): its inputs emptied alone likewise.
    for (const int method : {int(GasOption::Aga8), int(GasOption::SpecificGravity), int(GasOption::Bwr), int(GasOption::Nist), int(GasOption::Misc)}) {
        auto w = Base();
        ShowTab(*w, MainTab::GasData);
        Answer({6, 6, 6, 6});
        WithWindowsClosed([&] { w->optGasMethod(method).click(); });
        if (method == GasOption::SpecificGravity) {
            WithWindowsClosed([&] { TypeInto(w->txtSpecialSG(SpecialSG::SG), QStringLiteral("0.65")); });
            WithWindowsClosed([&] { TypeInto(w->txtSpecialSG(SpecialSG::K), QStringLiteral("1.28")); });
        }
        if (method == GasOption::Nist)
            for (int s = 1; s <= 6; ++s)
                if (w->MSFlexGrid1(Table::HeatCapacity).ColWidth(s) > 0)
                    for (const auto& [row, text] : {std::pair{1, QStringLiteral("1.28")}, std::pair{5, QStringLiteral("0.65")}})
                        WithWindowsClosed([&, row = row, &text = text] { TypeCell(*w, w->MSFlexGrid1(Table::HeatCapacity), row, s, text); });
        Answer();
        VisitModelTabs(*w);
        Analyse(*w);
        if (!UsedNow(*w).Analysed) {
            qInfo("gas method %d: the model is not analysed (%s); its page is not emptied", method, qPrintable(w->txtAnalyzeResults->Text().left(200)));
            continue;
        }
        QWidget* const page = w->SSTab6->Page(method);
        const int before = checked;
        emptyEach(w, [page](const Input& in) { return page->isAncestorOf(in.Control); });
        qInfo("gas method %d: %d inputs of its page emptied alone", method, checked - before);
    }
    qInfo("an input emptied alone: %d inputs checked, %d did not take empty, %d failures", checked, int(notEmptied.size()), int(found.size()));
    for (const TakenEmpty& e : AnalysisTakesEmpty)
        qInfo("    taken empty %s %d by \"%s\": %s",
              qPrintable(!e.StandsFor ? QStringLiteral("(not read)") : QStringLiteral("as \"%1\"").arg(QLatin1String(e.StandsFor))),
              kept.count(&e) ? kept.at(&e) : 0, e.Pattern, e.Reason);
    for (const QString& n : notEmptied)
        qInfo("    did not take empty: %s", qPrintable(n));
    for (const QString& f : found)
        qInfo("    %s", qPrintable(f));
    QVERIFY2(found.isEmpty(), "inputs emptied that the analysis took without its rule, see above");
}

// The advanced rows keep what the model holds whether they are shown or
// not (a paste, an opened model whose rows were not shown), and the analysis
// takes it either way: hidden, the unit analyses as with the rows shown, and
// as the saved model opened with "No" to showing them.
void TestInputRoads::hiddenAdvancedRowsAnalyseAsShown()
{
    auto w = ThreeStage(false);
    QVERIFY(w->Label1(Lbl1::MinDischargeVolEff).isHidden());
    const Used neutral = UsedNow(*w);
    QVERIFY2(neutral.Analysed, qPrintable(w->txtAnalyzeResults->Text().left(600)));
    const auto load = [&w] { return std::pair{w->Session.ModelKernel().LastLoad, w->Session.ModelKernel().LastFlow}; };
    const auto neutralLoad = load();
    MSFlexGrid& cyl = w->MSFlexGrid1(Table::Cylinders);
    for (int col = 1; col <= 6; ++col) {
        cyl.setTextMatrix(19, col, QStringLiteral("5"));
        for (int r = 21; r <= 24; ++r)
            cyl.setTextMatrix(r, col, QStringLiteral("1.2"));
        for (int r = 25; r <= 28; ++r)
            cyl.setTextMatrix(r, col, QStringLiteral("1"));
    }
    for (int s = 1; s <= 3; ++s) {
        w->MSFlexGrid1(Table::Stages).setTextMatrix(4, s, QStringLiteral("5"));
        MSFlexGrid& throws = w->MSFlexGrid1(Table::Throws);
        throws.setTextMatrix(6, s, QStringLiteral("300"));
        // The pin-reversal weight holds the unbalanced weight too.
        throws.setTextMatrix(7, s, QString::number(CellNumber(throws.TextMatrix(7, s)) + 300));
    }
    // Cells written as a paste writes them lock the results as an edit does.
    ShowTab(*w, MainTab::GeneralFrame);
    LockTabs(*w, true);
    QVERIFY(!w->SSTab1->TabEnabled(MainTab::Performance));
    VisitModelTabs(*w);
    Analyse(*w);
    const Used hidden = UsedNow(*w);
    const Snapshot hiddenSeen = TakeSnapshot(*w);
    QVERIFY2(hidden.Analysed, qPrintable(w->txtAnalyzeResults->Text().left(600)));
    QVERIFY2(hidden.RecordApart(neutral), "the hidden advanced values did not reach the unit record");
    const auto hiddenLoad = load();
    QVERIFY2(hiddenLoad != neutralLoad, "the hidden advanced values did not act on the power and flow");
    // The report lists every row the analysis took, shown or not.
    const QString report = ReportBoxText(*w, Report::General);
    for (int r : {19, 21, 22, 23, 24, 25, 26, 27, 28})
        QVERIFY2(report.contains(cyl.TextMatrix(r, 0).trimmed()), qPrintable(QStringLiteral("the report leaves out the hidden row \"%1\"").arg(cyl.TextMatrix(r, 0))));
    QVERIFY2(report.contains(w->MSFlexGrid1(Table::Stages).TextMatrix(4, 0).trimmed()), "the report leaves out the hidden stage row");

    ShowAdvancedInputs(*w);
    ShowTab(*w, MainTab::GeneralFrame);
    LockTabs(*w, true);
    VisitModelTabs(*w);
    Analyse(*w);
    const Used shown = UsedNow(*w);
    QVERIFY2(shown.Analysed, qPrintable(w->txtAnalyzeResults->Text().left(600)));
    QVERIFY2(!shown.RecordApart(hidden), qPrintable(QStringLiteral("showing the advanced rows moved the unit record: %1")
                                                        .arg(RecordFieldsApart(hidden.Record, shown.Record))));
    QVERIFY2(shown.StepResults == hidden.StepResults && load() == hiddenLoad, "showing the advanced rows moved the results");

    HideAdvancedInputs(*w);
    const QString path = Path(QStringLiteral("hidden-advanced-%1.zlt").arg(++trip));
    SaveAs(*w, path);
    auto v = Fresh();
    FileDialogScript::Clear();
    FileDialogScript::Push(path);
    Answer({7});
    WithWindowsClosed([&] { OpenModelCommand(*v); });
    const QStringList asked = Shown();
    FileDialogScript::Clear();
    Answer();
    QVERIFY2(asked.join(QLatin1Char('|')).contains(QLatin1String("Show advanced settings on Cylinder Tab?")),
             qPrintable(asked.join(QLatin1Char('|'))));
    QVERIFY(v->Label1(Lbl1::MinDischargeVolEff).isHidden());
    VisitModelTabs(*v);
    Analyse(*v);
    Check(QStringLiteral("Save, Open with the advanced rows left hidden"), Class::Typical, RoadDifferences(hiddenSeen, TakeSnapshot(*v)));
    QVERIFY2(Held(), "see the failures above");
}

// A value of one advanced row or box, typed with the others at their
// defaults, comes back from the model file shown and used: Save, then Open
// in a fresh window and an analysis give what the model as typed gave.
void TestInputRoads::advancedValuesComeBackFromTheFile()
{
    struct Case {
        const char* What;
        int Table; //!< -1: the minimum discharge VE box
        int Row, Col;
        const char* Text;
    };
    const Case cases[] = {
        {"a cylinder end's suction temperature adder", Table::Cylinders, 19, 3, "5"},
        {"a cylinder end's HP adjustment factor", Table::Cylinders, 21, 2, "1.1"},
        {"a stage's suction temperature adder", Table::Stages, 4, 2, "5"},
        {"a throw's unbalanced rotating weight", Table::Throws, 6, 3, "30"},
        {"the minimum discharge VE", -1, 0, 0, "12"},
    };
    for (const Case& k : cases) {
        Snapshot asTyped;
        const QString path = Path(QStringLiteral("advanced%1.zlt").arg(++trip));
        {
            auto w = ThreeStage();
            if (k.Table < 0) {
                ShowTab(*w, MainTab::GeneralFrame);
                TypeInto(w->Text1(Box::MinDischargeVolEff), QLatin1String(k.Text));
            } else {
                ShowTab(*w, k.Table == Table::Cylinders ? MainTab::Cylinders : MainTab::StagesThrows);
                QVERIFY(TypeCell(*w, w->MSFlexGrid1(k.Table), k.Row, k.Col, QLatin1String(k.Text)));
            }
            VisitModelTabs(*w);
            Analyse(*w);
            asTyped = TakeSnapshot(*w);
            QVERIFY2(asTyped.Analysed, qPrintable(w->txtAnalyzeResults->Text().left(400)));
            SaveAs(*w, path);
        }
        auto v = OpenedFresh(path);
        Analyse(*v);
        Check(QStringLiteral("Save, Open in a fresh window of %1").arg(QLatin1String(k.What)), Class::Typical,
              RoadDifferences(asTyped, TakeSnapshot(*v)));
    }
    QVERIFY2(Held(), "see the failures above");
}

// New after a model with every input of the main window typed with more
// places, "Force Tarvo Calcs" ticked and a new value typed into every box
// and cell of every registered window (taken by its OK, or the button that
// takes its values): the main window and every window show what they show
// in a freshly started window.
void TestInputRoads::newAfterEveryWindowTyped()
{
    auto w = Base();
    TypeClass(*w, Class::Decimals);
    ShowTab(*w, MainTab::StagesThrows);
    if (w->chkTarvo->isVisible() && w->chkTarvo->isEnabled())
        w->chkTarvo->click();
    const auto windowShows = [](frmMain& f, const QString& name) {
        std::map<QString, QString> shown;
        CheckOpened([&] { ShowToolWindow(name, &f, false); }, [&](QWidget& win) {
            for (auto& [n, b] : WindowBoxes(name, win))
                shown[n] = b->Text();
            for (const WindowCell& cell : WindowCells(name, win))
                shown[cell.Name] = cell.Grid->TextMatrix(cell.Row, cell.Col);
            for (CheckBox* k : Controls<CheckBox>(win))
                shown[name + QStringLiteral(" check ") + k->Caption()] = QString::number(k->Value());
            return QStringList();
        });
        return shown;
    };
    // The windows whose values the model keeps: those whose values change
    // the saved text.
    int typed = 0;
    QStringList writing;
    for (const QString& name : ToolWindowNames()) {
        const std::string before = SavedNow(*w);
        WithWindowsClosed([&] { ShowToolWindow(name, w.get(), false); }, [&](QWidget& win) {
            QPointer<QWidget> alive = &win;
            for (auto& [n, b] : WindowBoxes(name, win)) {
                QPointer<TextBox> box = b;
                if (alive && box) {
                    TypeInto(*box, OtherValue(box->Text()));
                    ++typed;
                }
            }
            for (const WindowCell& c : alive ? WindowCells(name, win) : std::vector<WindowCell>{})
                if (alive && TypeWindowCell(*c.Grid, c.Row, c.Col, OtherValue(c.Grid->TextMatrix(c.Row, c.Col))))
                    ++typed;
            Answer({6, 6, 6, 6, 6, 6, 6, 6});
            return alive && PressTake(win);
        });
        if (SavedNow(*w) != before)
            writing << name;
    }
    qInfo("New after every window typed: %d boxes and cells typed in %d windows, %d of them write into the model: %s", typed,
          int(ToolWindowNames().size()), int(writing.size()), qPrintable(writing.join(QStringLiteral(", "))));
    QVERIFY(writing.size() >= 3);
    Answer({6});
    WithWindowsClosed([&] { NewModelCommand(*w); });
    Answer();
    VisitModelTabs(*w);
    auto fresh = Fresh();
    VisitModelTabs(*fresh);
    Check(QStringLiteral("New after every window typed"), Class::Decimals, RoadDifferences(TakeSnapshot(*fresh), TakeSnapshot(*w)));
    QStringList windows;
    for (const QString& name : writing) {
        const auto a = windowShows(*fresh, name), b = windowShows(*w, name);
        for (const auto& [n, v] : a)
            if (!b.count(n) || b.at(n) != v)
                windows << QStringLiteral("%1: \"%2\" -> \"%3\"").arg(n, v, b.count(n) ? b.at(n) : QStringLiteral("(none)"));
        for (const auto& [n, v] : b)
            if (!a.count(n))
                windows << QStringLiteral("%1: (none) -> \"%2\"").arg(n, v);
    }
    Check(QStringLiteral("New after every window typed, the windows opened again"), Class::Decimals, windows);
    QVERIFY2(Held(), "see the failures above");
}

// What a box or cell shows after typing is what the analysis uses, or the
// analysis refuses the model and says why: a mechanical efficiency typed as
// 0 (the list left, or the analysis started by its key while the focus is
// still in the list, under a maker whose list rewrites what is typed as it is
// left and under the one whose list keeps it), a cylinder moved to another
// throw by its head-end cell only (refused where the throw takes no second
// cylinder, taken where two cylinders trade throws).
void TestInputRoads::shownIsWhatTheAnalysisUses()
{
    struct Case {
        const char* What;
        std::function<void(frmMain&)> Type;
        std::function<QString(frmMain&)> Shows; //!< what the input shows
        std::function<double(const UnitData&)> Used;
        //! Starts the analysis (the F10 of Analyse unless given); false when
        //! the step reached nothing.
        std::function<bool(frmMain&)> Start = nullptr;
        //! When set, the analysis must refuse the model saying this.
        const char* Refusal = nullptr;
        //! When set, puts what the input shows straight into the model's
        //! cells: the analysis must use all of it as it uses the typing.
        std::function<void(frmMain&)> Shown = nullptr;
    };
    const auto efficiency = [](const UnitData& u) { return double(u.MechEfficiency); };
    const auto efficiencyShown = [](frmMain& f) { return f.Combo1(Combo::MechEfficiency).Text(); };
    // The efficiency typed with the focus left in the list (`leave` false),
    // or the list then left for the unit name, under the maker at `maker`.
    const auto typeEfficiency = [](int maker, const QString& text, bool leave) {
        return [=](frmMain& f) {
            ShowTab(f, MainTab::GeneralFrame);
            if (f.Combo1(Combo::Maker).ListIndex() != maker) {
                WithWindowsClosed([&] { f.Combo1(Combo::Maker).setListIndex(maker); });
                Answer();
                // The maker takes this box as its power limit per throw.
                TypeInto(f.Text1(Box::FrameFriction), QStringLiteral("500"));
            }
            auto* edit = dynamic_cast<TextBox*>(f.Combo1(Combo::MechEfficiency).lineEdit());
            if (!edit)
                return;
            QApplication::setActiveWindow(&f);
            edit->setFocus(Qt::TabFocusReason);
            edit->selectAll();
            QTest::keyClicks(edit, text);
            if (leave)
                f.Text1(Box::UnitName).setFocus();
        };
    };
    // F10 pressed where the focus is, the window active.
    const auto byKey = [](frmMain& f) {
        QWidget* at = QApplication::focusWidget();
        if (!at || at->window() != &f || !f.Combo1(Combo::MechEfficiency).isAncestorOf(at))
            return false;
        Answer();
        QTest::keyClick(at, Qt::Key_F10);
        Answer();
        return true;
    };
    // The maker whose efficiency list keeps what is typed (it shows "Varies
    // w/ Cyl. Diam." for a new model); any other maker holds the list to
    // 0.60..1.00 as it is left.
    const int keeps = 4;
    const Case cases[] = {
        {"a mechanical efficiency typed as 0, the list left", typeEfficiency(0, QStringLiteral("0"), true),
         efficiencyShown, efficiency},
        {"a mechanical efficiency typed as 0, F10 in the list", typeEfficiency(0, QStringLiteral("0"), false),
         efficiencyShown, efficiency, byKey},
        {"maker 4: a mechanical efficiency typed as 0, the list left", typeEfficiency(keeps, QStringLiteral("0"), true),
         efficiencyShown, efficiency, nullptr, "Mechanical Efficiency"},
        {"maker 4: a mechanical efficiency typed as 0, F10 in the list", typeEfficiency(keeps, QStringLiteral("0"), false),
         efficiencyShown, efficiency, byKey, "Mechanical Efficiency"},
        {"maker 4: a mechanical efficiency of 0.955, F10 in the list",
         typeEfficiency(keeps, QStringLiteral("0.955"), false), efficiencyShown, efficiency, byKey},
        {"cylinder 3 moved to throw 2 by its head-end cell",
         [](frmMain& f) {
             ShowTab(f, MainTab::Cylinders);
             TypeCell(f, f.MSFlexGrid1(Table::Cylinders), 3, 5, QStringLiteral("2"));
         },
         [](frmMain& f) { return f.MSFlexGrid1(Table::Cylinders).TextMatrix(3, 5); },
         [](const UnitData& u) { return double(u.Cylinders(3).Throw); }},
        // Cylinders 2 and 3 trade throws by their head-end cells: every
        // throw keeps one cylinder, so the throw checks take the move.
        {"cylinders 2 and 3 trading throws by their head-end cells",
         [](frmMain& f) {
             ShowTab(f, MainTab::Cylinders);
             TypeCell(f, f.MSFlexGrid1(Table::Cylinders), 3, 5, QStringLiteral("2"));
             TypeCell(f, f.MSFlexGrid1(Table::Cylinders), 3, 3, QStringLiteral("3"));
         },
         [](frmMain& f) { return f.MSFlexGrid1(Table::Cylinders).TextMatrix(3, 5); },
         [](const UnitData& u) { return double(u.Cylinders(3).Throw); }, nullptr, nullptr,
         [](frmMain& f) {
             for (int col : {3, 4})
                 f.MSFlexGrid1(Table::Cylinders).setTextMatrix(3, col, QStringLiteral("3"));
             for (int col : {5, 6})
                 f.MSFlexGrid1(Table::Cylinders).setTextMatrix(3, col, QStringLiteral("2"));
             f.BuildCylinderStageTable();
         }},
    };
    QStringList faults;
    for (const Case& k : cases) {
        auto w = ThreeStage();
        k.Type(*w);
        const QString typed = k.Shows(*w);
        Answer();
        if (k.Start) {
            if (!k.Start(*w)) {
                faults << QStringLiteral("%1: the key reached nothing").arg(QLatin1String(k.What));
                continue;
            }
        } else {
            Analyse(*w);
        }
        const QStringList told = Shown();
        // What the input shows once the analysis ran (a list left as it
        // starts shows what leaving made of the text).
        const QString shown = k.Shows(*w);
        if (shown != typed)
            qInfo("%s: \"%s\" shown as typed, \"%s\" once the analysis ran", k.What, qPrintable(typed), qPrintable(shown));
        double v = 0;
        const bool number = Number(shown.section(QLatin1Char(' '), 0, 0), &v);
        if (!w->SSTab1->TabEnabled(MainTab::Performance)) {
            const QString why = w->txtAnalyzeResults->Text().simplified();
            qInfo("%s: shown \"%s\", the analysis refused the model: %s", k.What, qPrintable(shown), qPrintable(why.left(300)));
            if (k.Refusal && !why.contains(QLatin1String(k.Refusal)))
                faults << QStringLiteral("%1: shown \"%2\", refused without naming %3").arg(QLatin1String(k.What), shown, QLatin1String(k.Refusal));
            continue;
        }
        const double used = k.Used(w->Session.ModelKernel().Unit(1));
        qInfo("%s: shown \"%s\", the analysis used %g%s", k.What, qPrintable(shown), used,
              told.isEmpty() ? "" : qPrintable(QStringLiteral(" after \"%1\"").arg(told.join(QStringLiteral("\" and \"")))));
        if (k.Refusal || !number || float(v) != float(used))
            faults << QStringLiteral("%1: shown \"%2\", the analysis used %3").arg(QLatin1String(k.What), shown).arg(used);
        if (k.Shown) {
            // The summary of the throws and every figure of the analysis.
            auto r = Fresh();
            TypeThreeStageUnitMethane(*r);
            k.Shown(*r);
            r->Combo1(Combo::MaxLoadSteps).setListIndex(r->Combo1(Combo::MaxLoadSteps).ListCount() - 1);
            ShowAdvancedInputs(*r);
            VisitModelTabs(*r);
            Analyse(*r);
            const Used a = UsedNow(*r), b = UsedNow(*w);
            if (!(a == b))
                faults << QStringLiteral("%1: the analysis of the cells as shown differs: %2%3")
                              .arg(QLatin1String(k.What), RecordFieldsApart(a.Record, b.Record),
                                   a.StepResults == b.StepResults ? QString() : QStringLiteral(", load-step results"));
            const MSFlexGrid &ga = r->ResultsGrid(Results::Throws), &gb = w->ResultsGrid(Results::Throws);
            for (int row = 0; row < std::min(ga.Rows(), gb.Rows()); ++row)
                for (int col = 0; col < std::min(ga.Cols(), gb.Cols()); ++col)
                    if (ga.TextMatrix(row, col) != gb.TextMatrix(row, col))
                        faults << QStringLiteral("%1: the throws' summary row %2 col %3: \"%4\" as shown, \"%5\" as typed")
                                      .arg(QLatin1String(k.What)).arg(row).arg(col).arg(ga.TextMatrix(row, col), gb.TextMatrix(row, col));
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

// Clearances shown as volumes while a cylinder's bore or the stroke is not
// typed yet (no swept volume to turn a percent into a volume), the size then
// typed: the analysis uses the clearances typed, and shown as percents again
// they are the percents typed.
void TestInputRoads::clearancesAsVolumesBeforeTheSizes()
{
    const char* const sizes[] = {"stroke", "bore"};
    for (const char* size : sizes) {
        auto w = ThreeStage();
        const Used before = UsedNow(*w);
        MSFlexGrid& g = w->MSFlexGrid1(Table::Cylinders);
        QStringList percents;
        for (int col = 1; col <= 6; ++col)
            percents << g.TextMatrix(7, col);
        const bool stroke = QLatin1String(size) == QLatin1String("stroke");
        const QString was = stroke ? w->Text1(Box::StrokeIn).Text() : g.TextMatrix(5, 3);
        const auto typeSize = [&](const QString& text) {
            if (stroke) {
                ShowTab(*w, MainTab::GeneralFrame);
                TypeInto(w->Text1(Box::StrokeIn), text);
            } else {
                ShowTab(*w, MainTab::Cylinders);
                TypeCell(*w, g, 5, 3, text);
            }
        };
        const auto switchForm = [&] {
            Answer();
            WithWindowsClosed([&] { w->mnuClrAsVol->Press(); });
            Answer();
        };
        typeSize(QString());
        switchForm();
        typeSize(was);
        VisitModelTabs(*w);
        Analyse(*w);
        const Used after = UsedNow(*w);
        QVERIFY2(after.Analysed, qPrintable(w->txtAnalyzeResults->Text().left(300)));
        QVERIFY2(!after.RecordApart(before), qPrintable(QStringLiteral("%1 blank, volumes: %2").arg(QLatin1String(size), RecordFieldsApart(before.Record, after.Record))));
        if (w->mnuClrAsVol->Checked())
            switchForm();
        QStringList lost;
        for (int col = 1; col <= 6; ++col)
            if (!SameValue(percents[col - 1], g.TextMatrix(7, col)))
                lost << QStringLiteral("column %1: \"%2\" -> \"%3\"").arg(col).arg(percents[col - 1], g.TextMatrix(7, col));
        QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("%1 blank: %2").arg(QLatin1String(size), lost.join(QStringLiteral(", ")))));
    }
    // With the sizes typed, the volumes shown are analysed as the percents
    // typed, not as the two-place volumes' own percents.
    auto w = ThreeStage();
    const Used before = UsedNow(*w);
    Answer();
    WithWindowsClosed([&] { w->mnuClrAsVol->Press(); });
    Answer();
    QVERIFY(w->mnuClrAsVol->Checked());
    VisitModelTabs(*w);
    Analyse(*w);
    const Used after = UsedNow(*w);
    QVERIFY2(after.Analysed, qPrintable(w->txtAnalyzeResults->Text().left(300)));
    QVERIFY2(!after.RecordApart(before), qPrintable(QStringLiteral("volumes shown: %1").arg(RecordFieldsApart(before.Record, after.Record))));
}
// The same model analyses alike whatever came before: its edits typed
// before the Stages/Throws tab is first shown and before any analysis, or
// typed over the unit after it was shown and analysed.
void TestInputRoads::orderAndHistoryDoNotMatter()
{
    const auto edits = [](frmMain& f) {
        ShowTab(f, MainTab::GeneralFrame);
        TypeInto(f.Text1(Box::RatedSpeed), QStringLiteral("1100"));
        TypeInto(f.Text1(Box::SpeedMax), QStringLiteral("1100"));
        TypeInto(f.Text1(Box::StrokeIn), QStringLiteral("5.5"));
        ShowTab(f, MainTab::Cylinders);
        MSFlexGrid& cyl = f.MSFlexGrid1(Table::Cylinders);
        for (int col : {1, 2})
            TypeCell(f, cyl, 5, col, QStringLiteral("11"));
        TypeCell(f, cyl, 7, 4, QStringLiteral("18"));
        ShowTab(f, MainTab::StagesThrows);
        TypeCell(f, f.MSFlexGrid1(Table::Stages), 5, 2, QStringLiteral("2.5"));
        TypeCell(f, f.MSFlexGrid1(Table::Throws), 7, 1, QStringLiteral("700"));
    };
    Snapshot first, later;
    {
        auto w = Fresh();
        TypeThreeStageUnitMethane(*w);
        w->Combo1(Combo::MaxLoadSteps).setListIndex(w->Combo1(Combo::MaxLoadSteps).ListCount() - 1);
        ShowAdvancedInputs(*w);
        edits(*w);
        VisitModelTabs(*w);
        Analyse(*w);
        first = TakeSnapshot(*w);
        QVERIFY2(first.Analysed, qPrintable(w->txtAnalyzeResults->Text().left(300)));
    }
    {
        auto w = ThreeStage();
        QVERIFY(w->SSTab1->TabEnabled(MainTab::Performance));
        edits(*w);
        VisitModelTabs(*w);
        Analyse(*w);
        later = TakeSnapshot(*w);
    }
    Check(QStringLiteral("edits typed after the unit was shown and analysed"), Class::Typical, RoadDifferences(first, later));

    // A new model's rated speed above 500 RPM typed before the Stages/Throws
    // tab is first shown, and typed after it (the analysis started from the
    // General tab, the Stages/Throws tab not shown again): the rod-load
    // method follows the speed either way.
    Snapshot before, after;
    for (const bool speedFirst : {true, false}) {
        auto w = Fresh();
        QCOMPARE(w->chkOldRodLoads->Tag(), QStringLiteral("NOT SET"));
        TypeThreeStageUnitMethane(*w);
        w->Combo1(Combo::MaxLoadSteps).setListIndex(w->Combo1(Combo::MaxLoadSteps).ListCount() - 1);
        // The unit's inputs, the rod-load method and the speed left as a new
        // model has them.
        w->chkOldRodLoads->setValue(vbChecked);
        w->chkOldRodLoads->setTag(QStringLiteral("NOT SET"));
        w->Text1(Box::RatedSpeed).setText(QString());
        const auto typeSpeed = [&] {
            ShowTab(*w, MainTab::GeneralFrame);
            TypeInto(w->Text1(Box::RatedSpeed), QStringLiteral("1100"));
        };
        if (speedFirst)
            typeSpeed();
        VisitModelTabs(*w);
        if (!speedFirst)
            typeSpeed();
        Analyse(*w);
        QVERIFY2(w->SSTab1->TabEnabled(MainTab::Performance), qPrintable(w->txtAnalyzeResults->Text().left(300)));
        qInfo("rated speed typed %s the Stages/Throws tab was first shown: flange-only rod loads %s",
              speedFirst ? "before" : "after", w->chkOldRodLoads->Value() == vbChecked ? "checked" : "unchecked");
        (speedFirst ? before : after) = TakeSnapshot(*w);
    }
    Check(QStringLiteral("a new model's rated speed typed after the Stages/Throws tab was first shown"), Class::Typical,
          RoadDifferences(before, after));
    QVERIFY2(Held(), "see the failures above");
}
// An analysis changes no input of a model opened from a file with its
// advanced rows hidden, the mechanical efficiency typed as a bare number:
// the text Save writes (every box, list and cell, the hidden ones too) and
// the list's text are as before the analysis.
void TestInputRoads::anAnalysisChangesNoInputOfAnOpenedModel()
{
    const QString path = Path(QStringLiteral("hidden%1.zlt").arg(++trip));
    {
        auto w = ThreeStage(false);
        ShowTab(*w, MainTab::GeneralFrame);
        auto* edit = dynamic_cast<TextBox*>(w->Combo1(Combo::MechEfficiency).lineEdit());
        QVERIFY(edit);
        TypeInto(*edit, QStringLiteral("0.95"));
        // A hidden factor of 0 (taken as 1) and a hidden blank drop (taken
        // as 0): neutral values in another form.
        w->MSFlexGrid1(Table::Cylinders).setTextMatrix(21, 1, QStringLiteral("0"));
        w->MSFlexGrid1(Table::Cylinders).setTextMatrix(25, 2, QString());
        SaveAs(*w, path);
    }
    auto v = OpenedFresh(path);
    QVERIFY(!v->Label1(Lbl1::MinDischargeVolEff).isVisible());
    ShowTab(*v, MainTab::GeneralFrame);
    auto* edit = dynamic_cast<TextBox*>(v->Combo1(Combo::MechEfficiency).lineEdit());
    QVERIFY(edit);
    TypeInto(*edit, QStringLiteral("0.95"));
    v->Text1(Box::UnitName).setFocus();
    const Snapshot before = TakeSnapshot(*v);
    Analyse(*v);
    const Snapshot after = TakeSnapshot(*v);
    QVERIFY2(after.Analysed, qPrintable(v->txtAnalyzeResults->Text().left(300)));
    QStringList changed = SavedTextDifferences(before.Saved, after.Saved);
    for (const auto& [name, value] : before.Lines)
        if (name.startsWith(QLatin1String("Combo1(9)")))
            for (const auto& [n2, v2] : after.Lines)
                if (n2 == name && v2 != value)
                    changed << QStringLiteral("%1: \"%2\" -> \"%3\"").arg(name, value, v2);
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QStringLiteral("; "))));
}

// An analysis changes no input under any maker of the list, the mechanical
// efficiency typed with more places than its entries show and as a bare
// short number: every input the walk finds, the list's text and the text
// Save writes are as before the analysis.  Under each maker whose unit
// analyses, the advanced rows hidden give the analysis of the rows shown.
void TestInputRoads::anAnalysisChangesNoInputUnderEveryMaker()
{
    auto w = ThreeStage();
    ComboBox& maker = w->Combo1(Combo::Maker);
    auto* edit = dynamic_cast<TextBox*>(w->Combo1(Combo::MechEfficiency).lineEdit());
    QVERIFY(edit);
    // The inputs the walk finds before the analysis (one that passes opens
    // the Tuning tab's boxes to typing too).
    std::set<QString> inputs;
    const auto inputsOnly = [&](Snapshot s) {
        std::erase_if(s.Lines, [&](const auto& line) {
            return !inputs.count(line.first) && !line.first.startsWith(QLatin1String("Combo1(9)"));
        });
        return s;
    };
    QStringList changed, refused;
    int analysed = 0;
    for (int m = 0; m < maker.ListCount(); ++m) {
        ShowTab(*w, MainTab::GeneralFrame);
        WithWindowsClosed([&] { maker.setListIndex(m); });
        Answer();
        // Some makers take this box as the power limit per throw.
        TypeInto(w->Text1(Box::FrameFriction), QStringLiteral("500"));
        // The list as the maker fills it ("Varies w/ Cyl. Diam." for maker
        // 4), then typed over.  The suite's run types one form per maker in
        // turn, both for maker 4, whose list keeps what is typed;
        // ZOLT_INPUTROADS_ALL=1 types both for every maker.
        for (const QString& text : {QString(), QStringLiteral("0.955"), QStringLiteral("0.9")}) {
            const bool longForm = text == QLatin1String("0.955");
            if (!text.isNull() && m != 4 && !qEnvironmentVariableIsSet("ZOLT_INPUTROADS_ALL") && longForm != (m % 2 == 0))
                continue;
            ShowTab(*w, MainTab::GeneralFrame);
            if (!text.isNull())
                WithWindowsClosed([&] { TypeInto(*edit, text); });
            w->Text1(Box::UnitName).setFocus();
            Answer();
            inputs.clear();
            for (const Input& in : WalkInputs(*w))
                inputs.insert(in.K == Kind::Cell ? zolt::testing::detail::NameOf(*w, in.Control) + QStringLiteral(" row %1").arg(in.Row)
                                                 : in.Name);
            const Snapshot before = inputsOnly(TakeSnapshot(*w));
            Analyse(*w);
            if (w->SSTab1->TabEnabled(MainTab::Performance))
                ++analysed;
            else
                refused << QStringLiteral("%1 (%2): %3").arg(maker.Text(), w->Combo1(Combo::MechEfficiency).Text(), w->txtAnalyzeResults->Text().simplified().left(120));
            const Snapshot after = inputsOnly(TakeSnapshot(*w));
            // The maker whose list keeps what is typed: the efficiency the
            // analysis used comes back from the model file.
            if (m == 4 && text == QLatin1String("0.955")) {
                const QString path = Path(QStringLiteral("maker%1.zlt").arg(++trip));
                SaveAs(*w, path);
                auto v = OpenedFresh(path);
                Analyse(*v);
                const float used = w->Session.ModelKernel().Unit(1).MechEfficiency,
                            reopened = v->Session.ModelKernel().Unit(1).MechEfficiency;
                if (used != reopened || v->Combo1(Combo::MechEfficiency).Text() != w->Combo1(Combo::MechEfficiency).Text())
                    changed << QStringLiteral("%1, efficiency typed %2, Save, Open: shown \"%3\" -> \"%4\", used %5 -> %6")
                                   .arg(maker.Text(), text, w->Combo1(Combo::MechEfficiency).Text(), v->Combo1(Combo::MechEfficiency).Text())
                                   .arg(double(used))
                                   .arg(double(reopened));
                QApplication::setActiveWindow(w.get());
            }
            for (const QString& d : Differences(before, after, {}, false))
                changed << QStringLiteral("%1, efficiency %2: %3").arg(maker.Text(), text.isNull() ? QStringLiteral("as the maker fills it") : QStringLiteral("typed ") + text, d);
            // The advanced rows hidden, the unit analyses as with them shown:
            // a weight typed into the throw table's advanced row (which one
            // maker's table holds for its connecting rods), the pin-reversal
            // weight holding it too.
            if (text.isNull() && w->SSTab1->TabEnabled(MainTab::Performance)) {
                MSFlexGrid& throws = w->MSFlexGrid1(Table::Throws);
                const auto act = [](const std::function<void()>& a) {
                    Answer({6, 6, 6, 6});
                    WithWindowsClosed(a);
                    Answer();
                };
                // (Every throw's: an empty weight goes to the solve as a
                // trace while the row shows, as none while hidden.)
                std::vector<std::pair<QString, QString>> was;
                ShowTab(*w, MainTab::StagesThrows);
                for (int t = 1; t < throws.Cols(); ++t) {
                    was.emplace_back(throws.TextMatrix(6, t), throws.TextMatrix(7, t));
                    if (throws.ColWidth(t) > 0)
                        act([&] {
                            TypeCell(*w, throws, 7, t, QString::number(CellNumber(was.back().second) + 300));
                            TypeCell(*w, throws, 6, t, QStringLiteral("300"));
                        });
                }
                VisitModelTabs(*w);
                Analyse(*w);
                const Used shown = UsedNow(*w);
                act([&] { HideAdvancedInputs(*w); });
                // (Hiding rows is no edit: the tabs locked as an edit locks
                // them, the analysis runs again.)
                ShowTab(*w, MainTab::GeneralFrame);
                LockTabs(*w, true);
                VisitModelTabs(*w);
                Analyse(*w);
                const Used hidden = UsedNow(*w);
                if (!(shown == hidden))
                    changed << QStringLiteral("%1, the advanced rows hidden: the analysis used another %2")
                                   .arg(maker.Text(), shown.RecordApart(hidden) ? RecordFieldsApart(shown.Record, hidden.Record)
                                                                                : QStringLiteral("outcome or load-step results"));
                act([&] { ShowAdvancedInputs(*w); });
                ShowTab(*w, MainTab::StagesThrows);
                for (int t = 1; t < throws.Cols(); ++t)
                    if (throws.ColWidth(t) > 0)
                        act([&] {
                            TypeCell(*w, throws, 6, t, was[std::size_t(t - 1)].first);
                            TypeCell(*w, throws, 7, t, was[std::size_t(t - 1)].second);
                        });
            }
        }
    }
    qInfo("%d makers, %d analyses taken, %d refused%s", int(maker.ListCount()), analysed, int(refused.size()),
          refused.isEmpty() ? "" : qPrintable(QStringLiteral(": ") + refused.join(QStringLiteral("; "))));
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QStringLiteral("\n"))));
}

// A model analysed with Alternate-Method clearance exceptions (cells below 1
// that take ends out of a load step, each with its parasitic factor), the
// exceptions then edited away and the model analysed again: the analysis is
// that of a fresh window opened on the edited model.  Edited away by
// blanking the cells, and by the Standard Method taking the same ends out.
void TestInputRoads::exceptionsEditedAwayAnalyseAsInAFreshWindow()
{
    struct Edit {
        const char* What;
        std::function<void(frmMain&)> Away;
    };
    const Edit edits[] = {
        {"the exception cells blanked",
         [](frmMain& f) {
             MSFlexGrid& alt = f.MSFlexGrid1(Table::Clearances);
             for (const auto& [row, col] : {std::pair{3, 2}, std::pair{3, 7}, std::pair{4, 3}})
                 TypeCell(f, alt, row, col, QString());
         }},
        {"the Standard Method taking the same ends out",
         [](frmMain& f) {
             WithWindowsClosed([&] { f.chkDoNotUseLSClr->click(); });
             Answer();
             MSFlexGrid& seq = f.MSFlexGrid1(Table::Sequence);
             TypeCell(f, seq, 2, SequenceCol::EndsDeactivated, QStringLiteral("h1 c3"));
             TypeCell(f, seq, 3, SequenceCol::EndsDeactivated, QStringLiteral("c1"));
         }},
    };
    for (const Edit& e : edits) {
        auto w = ThreeStage(false);
        ShowTab(*w, MainTab::LoadSteps);
        if (w->chkDoNotUseLSClr->Value() == vbChecked)
            WithWindowsClosed([&] { w->chkDoNotUseLSClr->click(); });
        Answer();
        MSFlexGrid& alt = w->MSFlexGrid1(Table::Clearances);
        // Load step 2 takes cylinder 1's head end and cylinder 3's crank end
        // out (parasitic factors 1.5 and 0.5); load step 3 cylinder 1's
        // crank end (factor 1.25).
        const char* const cells[][3] = {{"2", "1", "Full"}, {"3", "1", "Out"}, {"3", "2", "0.5"},
                                        {"3", "7", "-0.5"}, {"4", "1", "Crank"}, {"4", "3", "0.25"}};
        for (const auto& c : cells)
            TypeCell(*w, alt, QString::fromLatin1(c[0]).toInt(), QString::fromLatin1(c[1]).toInt(), QString::fromLatin1(c[2]));
        VisitModelTabs(*w);
        Analyse(*w);
        QVERIFY2(w->SSTab1->TabEnabled(MainTab::Performance), qPrintable(w->txtAnalyzeResults->Text().left(300)));
        const int steps = w->lstLoadSteps->ListCount();
        ShowTab(*w, MainTab::LoadSteps);
        e.Away(*w);
        VisitModelTabs(*w);
        Analyse(*w);
        QVERIFY2(w->SSTab1->TabEnabled(MainTab::Performance), qPrintable(w->txtAnalyzeResults->Text().left(300)));
        const QString path = Path(QStringLiteral("edited%1.zlt").arg(++trip));
        SaveAs(*w, path);
        auto v = OpenedFresh(path);
        Analyse(*v);
        qInfo("%s: %d load steps with the exceptions, %d after; the fresh window's analysis %s", e.What, steps,
              int(w->lstLoadSteps->ListCount()), v->SSTab1->TabEnabled(MainTab::Performance) ? "passed" : "refused the model");
        // Each load step shown in turn, on both sides: the results of the
        // steps whose ends the exceptions took out too.
        for (int k = 1; k <= std::min(w->lstLoadSteps->ListCount(), v->lstLoadSteps->ListCount()); ++k) {
            for (frmMain* x : {w.get(), v.get()}) {
                WithWindowsClosed([&] { x->lstLoadSteps->setListIndex(k - 1); });
                Answer();
            }
            const Snapshot here = TakeSnapshot(*w), fresh = TakeSnapshot(*v);
            Check(QStringLiteral("clearance exceptions edited away (%1), then Save, Open in a fresh window, load step %2")
                      .arg(QLatin1String(e.What))
                      .arg(k),
                  Class::Typical, RoadDifferences(here, fresh));
        }
    }
    QVERIFY2(Held(), "see the failures above");
}

// The Misc. gas method with the dynamic gas K, a later stage on gas set 2
// (a composition of its own, typed under the Redlich-Kwong method): the
// analysis changes no input (the extended composition table keeps its
// fractions) and is that of a fresh window opened on the model.
void TestInputRoads::miscGasBySetAnalysesAsAFreshWindow()
{
    auto w = ThreeStage(false);
    ShowTab(*w, MainTab::GasData);
    WithWindowsClosed([&] { w->cmbGas->setListIndex(1); });
    Answer();
    TypeInto(w->txtVol(0), QStringLiteral("0.85"));
    TypeInto(w->txtVol(1), QStringLiteral("0.15"));
    WithWindowsClosed([&] { w->cmbGas->setListIndex(0); });
    Answer();
    WithWindowsClosed([&] { w->optGasMethod(GasOption::Misc).click(); });
    Answer();
    QVERIFY(w->chkZoltOptions(ZoltOption::DynamicGasK).Value() == vbChecked);
    // The Misc. composition of its own: methane and carbon dioxide.
    if (w->chkZoltOptions(4).Value() == vbChecked)
        WithWindowsClosed([&] { w->chkZoltOptions(4).click(); });
    MSFlexGrid& ext = w->MSFlexGrid1(Table::ExtendedGases);
    const int methane = w->txtVol(0).Tag().section(QLatin1Char(':'), 1).toInt();
    QVERIFY(TypeCell(*w, ext, methane, 10, QStringLiteral("0.7")));
    QVERIFY(TypeCell(*w, ext, 152, 10, QStringLiteral("0.3")));
    ShowTab(*w, MainTab::StagesThrows);
    QVERIFY(w->MSFlexGrid1(Table::Stages).RowHeight(3) > 0);
    TypeCell(*w, w->MSFlexGrid1(Table::Stages), 3, 3, QStringLiteral("2"));
    VisitModelTabs(*w);
    const std::vector<Input> walked = WalkInputs(*w);
    std::set<QString> inputs;
    for (const Input& in : walked)
        inputs.insert(in.K == Kind::Cell ? zolt::testing::detail::NameOf(*w, in.Control) + QStringLiteral(" row %1").arg(in.Row) : in.Name);
    const auto inputsOnly = [&](Snapshot s) {
        std::erase_if(s.Lines, [&](const auto& line) { return !inputs.count(line.first); });
        return s;
    };
    const Snapshot before = TakeSnapshot(*w);
    Analyse(*w);
    QVERIFY2(w->SSTab1->TabEnabled(MainTab::Performance), qPrintable(w->txtAnalyzeResults->Text().left(300)));
    const Snapshot after = TakeSnapshot(*w);
    const QStringList changed = Differences(inputsOnly(before), inputsOnly(after), {}, false);
    qInfo("Misc. method, stage 3 on gas set 2: %d inputs compared across the analysis, %d changed", int(inputs.size()),
          int(changed.size()));
    Check(QStringLiteral("an analysis of the Misc. method with a stage on gas set 2"), Class::Typical, changed);
    const QString path = Path(QStringLiteral("miscset%1.zlt").arg(++trip));
    SaveAs(*w, path);
    auto v = OpenedFresh(path);
    Analyse(*v);
    QStringList d = RoadDifferences(after, TakeSnapshot(*v));
    // The Redlich-Kwong page's total is worked out while that page is shown
    // (here before the Misc. method was chosen); Open under the Misc.
    // method works out the Misc. page's only.  The page is not shown.
    static const QRegularExpression rkTotal(QStringLiteral("^lblSum: \"[0-9.]+ \\[-s\\]\" -> \"[0-9.]+ \\[-s\\]\"$"));
    const qsizetype was = d.size();
    d.removeIf([](const QString& x) { return rkTotal.match(x).hasMatch(); });
    qInfo("kept %d by \"%s\": the hidden Redlich-Kwong total", int(was - d.size()), qPrintable(rkTotal.pattern()));
    Check(QStringLiteral("the Misc. method with a stage on gas set 2 analysed, then Save, Open in a fresh window and analysed"),
          Class::Typical, d);
    QVERIFY2(Held(), "see the failures above");
}

// ---- The file roads' trips ---------------------------------------------------------

namespace {

//! The value of the class for a box or cell of a window that writes into
//! the model; null when the class types nothing there.  A blank box takes a
//! number in the typical and decimals classes too (most such boxes are
//! limits or coefficients left at none).
QString WindowValue(Class c, const QString& now, DistinctNumbers& numbers)
{
    const bool blank = now.trimmed().isEmpty();
    switch (c) {
    case Class::Typical: return numbers.Take(blank ? QStringLiteral("12") : now);
    case Class::Decimals: {
        // Four places past a whole number: these windows show their limits
        // with two places at most, and a tuning coefficient is named with
        // every place it holds.
        double v = 0;
        if (!blank && !(Number(now, &v) && v != 0))
            return QString();
        const QString t = blank ? QStringLiteral("12") : now.trimmed();
        return numbers.Take(t.contains(QLatin1Char('.')) ? MoreDecimals(t) : t + QStringLiteral(".3704"));
    }
    case Class::Zero: return Number(now) || blank ? QStringLiteral("0") : QString();
    case Class::Blank: return blank ? QString() : QStringLiteral("");
    case Class::LongNumbers: {
        double v = 0;
        if (!blank && !(Number(now, &v) && v != 0))
            return QString();
        return numbers.Take(LongDigits(blank ? QStringLiteral("12") : now.trimmed()));
    }
    case Class::Turned:
    case Class::NoEntry: return QString();
    }
    return QString();
}

} // namespace

// The windows that write into the model, found through the registry once:
// each opened over one base model, another value typed into every box and
// cell, its values taken; a window that changed the saved text writes.
const QStringList& TestInputRoads::WritingWindows()
{
    static QStringList writing;
    static bool found = false;
    if (found)
        return writing;
    found = true;
    auto w = Base();
    for (const QString& name : ToolWindowNames()) {
        const std::string before = SavedNow(*w);
        WithWindowsClosed([&] { ShowToolWindow(name, w.get(), false); }, [&](QWidget& win) {
            QPointer<QWidget> alive = &win;
            for (auto& [n, b] : WindowBoxes(name, win))
                if (QPointer<TextBox> box = b; alive && box)
                    TypeInto(*box, OtherValue(box->Text()));
            for (const WindowCell& c : alive ? WindowCells(name, win) : std::vector<WindowCell>{})
                if (alive)
                    TypeWindowCell(*c.Grid, c.Row, c.Col, OtherValue(c.Grid->TextMatrix(c.Row, c.Col)));
            Answer({6, 6, 6, 6, 6, 6, 6, 6});
            return alive && PressTake(win);
        });
        Answer();
        if (SavedNow(*w) != before)
            writing << name;
    }
    qInfo("windows that write into the model: %s", qPrintable(writing.join(QStringLiteral(", "))));
    return writing;
}

// Types the class into every box, cell and check box of every window that
// writes into the model and takes the values.  When `analysable`, a window
// whose values make the analysis refuse the model is typed back.
std::vector<Typed> TestInputRoads::TypeWritingWindows(frmMain& f, Class c, DistinctNumbers& numbers, bool analysable)
{
    std::vector<Typed> typed;
    for (const QString& name : WritingWindows()) {
        std::vector<std::pair<QString, QString>> was; // each input typed, and what it held
        const auto type = [&](bool back) {
            const std::size_t typedBefore = typed.size();
            std::size_t i = 0;
            WithWindowsClosed([&] { ShowToolWindow(name, &f, false); }, [&](QWidget& win) {
                QPointer<QWidget> alive = &win;
                const auto next = [&](const QString& n, const QString& now) -> QString {
                    if (!back) {
                        const QString text = WindowValue(c, now, numbers);
                        if (!text.isNull())
                            was.emplace_back(n, now);
                        return text;
                    }
                    if (i < was.size() && was[i].first == n)
                        return was[i++].second;
                    return QString();
                };
                for (auto& [n, b] : WindowBoxes(name, win)) {
                    QPointer<TextBox> box = b;
                    const QString text = alive && box ? next(n, b->Text()) : QString();
                    if (text.isNull() || !alive || !box)
                        continue;
                    Answer();
                    TypeInto(*box, text);
                    if (!back && box)
                        typed.push_back({n, text, box->Text(), Shown()});
                }
                for (const WindowCell& cell : alive ? WindowCells(name, win) : std::vector<WindowCell>{}) {
                    const QString text = alive ? next(cell.Name, cell.Grid->TextMatrix(cell.Row, cell.Col)) : QString();
                    if (text.isNull() || !alive)
                        continue;
                    Answer();
                    if (TypeWindowCell(*cell.Grid, cell.Row, cell.Col, text) && !back && alive)
                        typed.push_back({cell.Name, text, cell.Grid->TextMatrix(cell.Row, cell.Col), Shown()});
                }
                if (c == Class::Turned && alive)
                    for (CheckBox* k : Controls<CheckBox>(win))
                        if (k->isVisible() && k->isEnabled()) {
                            const QString n = QStringLiteral("%1 check box %2").arg(name, k->objectName());
                            if (!back)
                                was.emplace_back(n, QString::number(k->Value()));
                            else if (i >= was.size() || was[i++].first != n)
                                continue;
                            Answer();
                            k->click();
                            if (!back)
                                typed.push_back({n, QString::number(k->Value()), QString::number(k->Value()), Shown()});
                        }
                // The window's questions as it takes the values ("Continue
                // with using these coefficients?") are answered Yes.
                Answer({6, 6, 6, 6, 6, 6, 6, 6});
                return alive && PressTake(win);
            });
            Answer();
            // The commands that open these windows lock the results
            // afterwards; the registry leaves that to its caller.
            LockTabs(f, true);
            if (back)
                typed.resize(typedBefore);
        };
        type(false);
        if (analysable && !was.empty() && !Passes(f)) {
            qInfo("%s: the values typed into %s made the analysis refuse the model: typed back", ClassName(c), qPrintable(name));
            type(true);
        }
    }
    return typed;
}

// Every stored gas set but the one shown takes values of its own: each set
// picked in the gas-set list as the user picks it (the list takes the focus
// first, which keeps the boxes in the set shown), its composition boxes
// typed, and the set shown before picked back.  The analysis uses the set
// shown, so the other sets do not keep the model from being analysable.
std::vector<Typed> TestInputRoads::TypeStoredGasSets(frmMain& f, Class c, DistinctNumbers& numbers)
{
    std::vector<Typed> typed;
    ShowTab(f, MainTab::GasData);
    ComboBox& list = *f.cmbGas;
    if (!list.isVisible() || !list.isEnabled())
        return typed;
    const int shown = list.ListIndex();
    const auto pick = [&](int index) {
        Answer();
        WithWindowsClosed([&] {
            QApplication::setActiveWindow(&f);
            list.SetFocus();
            list.setListIndex(index);
        });
        Answer();
    };
    for (int set = 0; set < list.ListCount(); ++set) {
        if (set == shown)
            continue;
        pick(set);
        for (int i = 0; i < f.txtVol.UBound() + 1; ++i) {
            if (!f.txtVol.Exists(i) || !f.txtVol(i).isVisible() || !f.txtVol(i).isEnabled())
                continue;
            const QString base = QString::number(0.01 * (set + 1), 'f', 2);
            const QString text = numbers.Take(c == Class::Decimals ? MoreDecimals(base) : base);
            WithWindowsClosed([&] { TypeInto(f.txtVol(i), text); });
            typed.push_back({QStringLiteral("%1 txtVol(%2)").arg(list.List(set)).arg(i), text, f.txtVol(i).Text(), Shown()});
            Answer();
        }
    }
    pick(shown);
    VisitModelTabs(f);
    return typed;
}

// The base model with the class typed over every input of the main window
// (each number a value of its own) and into every window that writes into
// the model; `asTyped` is its snapshot, analysed.  When `analysable`, inputs
// whose value the analysis refuses keep their base value.
std::unique_ptr<frmMain> TestInputRoads::FileTripWindow(Class c, Snapshot& asTyped, bool analysable)
{
    WritingWindows(); // found over a model of its own
    DistinctNumbers numbers;
    distinct = &numbers;
    auto w = Base();
    // The Tuning tab's boxes open to typing only while an analysis stands
    // (the base model's): typed first, each a number of its own, so that the
    // gross flow and power adjustments differ; the typing that follows locks
    // them with what they hold.
    std::vector<Typed> tuning;
    for (const Input& in : WalkInputs(*w)) {
        if (in.K != Kind::Box || in.Tab != MainTab::Tuning || (c != Class::Typical && c != Class::Decimals && c != Class::LongNumbers))
            continue;
        Reach(*w, in);
        auto* box = static_cast<TextBox*>(in.Control);
        if (!box->isVisible() || !box->isEnabled())
            continue;
        QString text = ValueFor(c, in.K, box->Text());
        if (text.isNull())
            continue;
        if (c == Class::Typical || c == Class::Decimals || c == Class::LongNumbers)
            text = numbers.Take(text);
        Answer();
        WithWindowsClosed([&] { TypeInto(*box, text); });
        tuning.push_back({in.Name, text, box->Text(), Shown()});
        Answer();
    }
    QStringList held;
    std::vector<Typed> typed = TypeClass(*w, c, nullptr, analysable, &held);
    typed.insert(typed.begin(), tuning.begin(), tuning.end());
    if (c == Class::Typical || c == Class::Decimals) {
        const std::vector<Typed> sets = TypeStoredGasSets(*w, c, numbers);
        typed.insert(typed.end(), sets.begin(), sets.end());
    }
    const std::vector<Typed> inWindows = TypeWritingWindows(*w, c, numbers, analysable);
    distinct = nullptr;
    typed.insert(typed.end(), inWindows.begin(), inWindows.end());
    qInfo("%s: %d inputs typed, %d of them in the windows that write into the model%s", ClassName(c), int(typed.size()),
          int(inWindows.size()),
          analysable ? qPrintable(QStringLiteral(", the model kept analysable; %1 held back: %2").arg(held.size()).arg(held.join(QStringLiteral(", "))))
                     : "");
    CheckTyped(c, typed);
    Analyse(*w);
    if (analysable && !w->SSTab1->TabEnabled(MainTab::Performance))
        Check(QStringLiteral("typed, kept analysable"), c,
              {QStringLiteral("the analysis refused the model: %1").arg(w->txtAnalyzeResults->Text().left(400))});
    asTyped = TakeSnapshot(*w);
    return w;
}

const TestInputRoads::ExportedTrip& TestInputRoads::Exported(Class c)
{
    if (const auto it = exportedTrips.find(c); it != exportedTrips.end()) {
        failures << it->second.Failures;
        return it->second;
    }
    if (!tripFiles)
        tripFiles = std::make_unique<QTemporaryDir>();
    const qsizetype from = failures.size();
    ExportedTrip& e = exportedTrips[c];
    const QString name = tripFiles->path() + QStringLiteral("/trip%1").arg(++trip);
    auto w = FileTripWindow(c, e.AsTyped, true);
    FileDialogScript::Clear();
    FileDialogScript::Push(name + QStringLiteral(".qkf"));
    Answer({6});
    WithWindowsClosed([&] { ExportQorKernelFile(*w); });
    FileDialogScript::Clear();
    e.KernelTold = Shown();
    if (QFile::exists(name + QStringLiteral(".qkf")))
        e.Kernel = name + QStringLiteral(".qkf");
    // The viewer file is made from the same window when the kernel export
    // left it as typed (every control, the saved text and the record);
    // otherwise from the class typed again into a window of its own.
    if (const QStringList left = RoadDifferences(e.AsTyped, TakeSnapshot(*w)); !left.isEmpty()) {
        qInfo("%s: the kernel export changed the window (%s): the viewer file is made from the class typed again",
              ClassName(c), qPrintable(left.mid(0, 5).join(QStringLiteral(" | "))));
        w.reset();
        Snapshot again;
        w = FileTripWindow(c, again, true);
    }
    w->Session.ModelFileName = name + QStringLiteral(".zlt");
    Answer({6});
    WithWindowsClosed([&] { CreateViewerFile(*w); });
    e.ViewerTold = Shown();
    if (QFile::exists(name + QStringLiteral(".zvf")))
        e.Viewer = name + QStringLiteral(".zvf");
    SaveAs(*w, name + QStringLiteral(".zlt"));
    if (QFile::exists(name + QStringLiteral(".zlt")))
        e.Model = name + QStringLiteral(".zlt");
    e.Failures = failures.mid(from);
    return e;
}

namespace {

//! A window started with `commandLine` as the program's, and the messages
//! its load showed.
std::unique_ptr<frmMain> StartedWith(const QString& commandLine, QStringList& told)
{
    Answer();
    auto w = std::make_unique<frmMain>();
    w->Form_Load(commandLine);
    told = Shown();
    Answer();
    w->show();
    QApplication::setActiveWindow(w.get());
    return w;
}

} // namespace

// A model file, a locked model and a kernel file named on the command line
// open as File > Open, the locked-file import and the kernel-file import open
// them: the same model, name, caption and messages; and the next Save of the
// locked model asks for a name and leaves the locked file as it was.
void TestInputRoads::commandLineOpensAsTheMenus()
{
    const QString model = Path(QStringLiteral("named.zlt")), locked = Path(QStringLiteral("named.zltx")),
                  kernel = Path(QStringLiteral("named.qkf"));
    {
        // The typical class's trip, as the file roads typed and saved it.
        const ExportedTrip& e = Exported(Class::Typical);
        QVERIFY(QFile::copy(e.Model, model));
        QVERIFY(QFile::copy(model, locked));
        QVERIFY(QFile::copy(e.Kernel, kernel));
    }
    const auto byMenu = [&](const std::function<void(frmMain&)>& command, const QString& path, QStringList& told) {
        auto v = Fresh();
        FileDialogScript::Clear();
        FileDialogScript::Push(path);
        Answer();
        WithWindowsClosed([&] { command(*v); });
        told = Shown();
        FileDialogScript::Clear();
        Answer();
        return v;
    };
    const std::pair<QString, std::function<void(frmMain&)>> ways[] = {
        {model, [](frmMain& f) { OpenModelCommand(f); }},
        {locked, [](frmMain& f) { ImportZoltLockedFile(f); }},
        {kernel, [](frmMain& f) { ImportQorKernelFile(f); }},
    };
    for (const auto& [path, command] : ways) {
        QStringList menuTold, lineTold;
        auto m = byMenu(command, path, menuTold);
        auto l = StartedWith(path, lineTold);
        // The start offers the automatic copies that the windows still open
        // here keep; the menu commands make no such offer.
        lineTold.removeIf([](const QString& t) { return t.startsWith(QLatin1String("An Zolt Auto-Saved file has been found!")); });
        VisitModelTabs(*m);
        VisitModelTabs(*l);
        QStringList d = Differences(TakeSnapshot(*m), TakeSnapshot(*l));
        // The start names the model in the caption; the kernel import
        // leaves the caption as it was.
        if (path != kernel && m->windowTitle() != l->windowTitle())
            d << QStringLiteral("caption: \"%1\" -> \"%2\"").arg(m->windowTitle(), l->windowTitle());
        if (menuTold != lineTold)
            d << QStringLiteral("messages: \"%1\" -> \"%2\"").arg(menuTold.join(QStringLiteral(" | ")), lineTold.join(QStringLiteral(" | ")));
        Check(QStringLiteral("%1 named on the command line, as its menu command").arg(QFileInfo(path).suffix()), Class::Typical, d);
        if (path != locked)
            continue;
        // The next Save asks for a name: the locked file stays as it was.
        QFile file(locked);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        const QString saved = Path(QStringLiteral("named-saved.zlt"));
        FileDialogScript::Clear();
        FileDialogScript::Push(saved);
        Answer({6});
        WithWindowsClosed([&] { l->mnuSave->Press(); });
        FileDialogScript::Clear();
        Answer();
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringList kept;
        if (file.readAll() != before)
            kept << QStringLiteral("the locked file was written over by the next Save");
        if (!QFile::exists(saved))
            kept << QStringLiteral("the next Save asked for no name (nothing written to %1)").arg(saved);
        Check(QStringLiteral("zltx named on the command line, then Save"), Class::Typical, kept);
    }
    QVERIFY2(Held(), "see the failures above");
}

// A kernel file of maker code 27, which the analysis makes of the first
// maker when the throws' net rod-load weights add up to the number of
// throws: exported from such a model, imported by the menu and named on the
// command line, analysed, saved and opened, analysed again.  Each window's
// maker list and the maker its analysis uses are the typed model's, and so
// is every other field the file roads compare.
void TestInputRoads::kernelFileOfMakerCode27()
{
    const QString kernel = Path(QStringLiteral("maker27.qkf"));
    const auto makers = [](frmMain& f) {
        return QStringLiteral("the maker list shows \"%1\", the analysis used code %2")
            .arg(f.Combo1(Combo::Maker).Text())
            .arg(f.SSTab1->TabEnabled(MainTab::Performance) ? f.Session.ModelKernel().Unit(1).OEMID : -1);
    };
    Snapshot asTyped;
    QStringList told;
    QString typedMakers;
    Used typedUsed;
    {
        auto w = Base();
        ShowTab(*w, MainTab::StagesThrows);
        for (int t = 1; t <= 2; ++t)
            QVERIFY(TypeCell(*w, w->MSFlexGrid1(Table::Throws), 5, t, QStringLiteral("1")));
        // No side-stream temperature after the last stage, which the kernel
        // lines have no place for: the file holds the whole unit.
        QVERIFY(TypeCell(*w, w->MSFlexGrid1(Table::Stages), 10, 2, QStringLiteral("0")));
        VisitModelTabs(*w);
        Analyse(*w);
        QVERIFY2(w->SSTab1->TabEnabled(MainTab::Performance), qPrintable(w->txtAnalyzeResults->Text().left(300)));
        QCOMPARE(w->Session.ModelKernel().Unit(1).OEMID, 27);
        asTyped = TakeSnapshot(*w);
        typedMakers = makers(*w);
        typedUsed = UsedNow(*w);
        qInfo("the model as typed: %s", qPrintable(typedMakers));
        FileDialogScript::Clear();
        FileDialogScript::Push(kernel);
        Answer({6});
        WithWindowsClosed([&] { ExportQorKernelFile(*w); });
        FileDialogScript::Clear();
        told = Shown();
        Answer();
    }
    QVERIFY2(QFile::exists(kernel), qPrintable(told.join(QStringLiteral(" | "))));
    for (const bool byCommandLine : {false, true}) {
        const QString road = byCommandLine ? QStringLiteral("kernel file of maker code 27 named on the command line")
                                           : QStringLiteral("kernel file of maker code 27 imported by the menu");
        const QString saved = Path(QStringLiteral("maker27-%1.zlt").arg(int(byCommandLine)));
        QStringList roadTold = told;
        {
            std::unique_ptr<frmMain> k;
            if (byCommandLine) {
                k = Fresh(kernel);
            } else {
                k = Fresh();
                FileDialogScript::Push(kernel);
                Answer();
                WithWindowsClosed([&] { ImportQorKernelFile(*k); });
                FileDialogScript::Clear();
            }
            Answer();
            VisitModelTabs(*k);
            Analyse(*k);
            // The import shows the load-step rows the unit has (Open shows
            // them all), and the sweep over every load step is scratch each
            // reader runs again: here the record the analysis used, and the
            // maker.
            QStringList d;
            if (const Used r = UsedNow(*k); !r.Analysed || r.RecordApart(typedUsed))
                d << QStringLiteral("the analysis used another %1").arg(RecordFieldsApart(typedUsed.Record, r.Record));
            if (makers(*k) != typedMakers)
                d << QStringLiteral("%1 -> %2").arg(typedMakers, makers(*k));
            Check(road + QStringLiteral(", analysed"), Class::Typical, d, roadTold);
            roadTold << SaveAs(*k, saved);
        }
        auto v = OpenedFresh(saved);
        Analyse(*v);
        QStringList d = RoadDifferences(asTyped, TakeSnapshot(*v));
        if (makers(*v) != typedMakers)
            d << QStringLiteral("%1 -> %2").arg(typedMakers, makers(*v));
        Check(road + QStringLiteral(", Save, Open, analysed"), Class::Typical, d, roadTold);
    }
    QVERIFY2(Held(), "see the failures above");
}

// A kernel file from elsewhere with a pressure-differential limit of its
// own for each stage, imported by the menu, saved and opened: the model file
// keeps stage 1's limit for every stage, and the Save names each other
// stage's limit before writing, stage by stage.  Every other field of the
// import comes back.
void TestInputRoads::kernelFileWithALimitPerStage()
{
    const QString kernel = Path(QStringLiteral("limits.qkf")), saved = Path(QStringLiteral("limits.zlt"));
    {
        auto w = ThreeStage();
        QVERIFY(w->SSTab1->TabEnabled(MainTab::Performance));
        UnitData& u = w->Session.ModelKernel().Unit(1);
        // Limits far above what the unit reaches: only the limits differ.
        for (int s = 1; s <= 3; ++s)
            u.Stages(s).MaxDiffPressure = float(4000 + 500 * s);
        QVERIFY(WriteKernelFile(kernel, w->Session.ModelKernel(), w->Session.Companions, KernelWriteOptions{}));
    }
    Snapshot imported;
    QStringList told;
    {
        auto k = Fresh();
        FileDialogScript::Push(kernel);
        Answer();
        WithWindowsClosed([&] { ImportQorKernelFile(*k); });
        FileDialogScript::Clear();
        Answer();
        VisitModelTabs(*k);
        Analyse(*k);
        QVERIFY2(k->SSTab1->TabEnabled(MainTab::Performance), qPrintable(k->txtAnalyzeResults->Text().left(300)));
        QCOMPARE(k->Session.ModelKernel().Unit(1).Stages(3).MaxDiffPressure, 5500.0f);
        imported = TakeSnapshot(*k);
        told = SaveAs(*k, saved);
    }
    auto v = OpenedFresh(saved);
    Analyse(*v);
    // The import shows the load-step rows the unit has, Open all of them:
    // the records the analyses used are compared.
    QStringList d = RoadDifferences(imported, TakeSnapshot(*v)).filter(QRegularExpression(QStringLiteral("^record ")));
    Check(QStringLiteral("kernel file with a limit per stage imported, Save, Open"), Class::Typical, d, told);
    QVERIFY2(Held(), "see the failures above");
}

// Exported by the menu to `file`: the kernel file through its file dialog,
// the viewer file beside the model file, which takes its name.
QStringList TestInputRoads::ExportedByTheMenu(frmMain& w, const QString& file, bool viewer)
{
    FileDialogScript::Clear();
    if (viewer) {
        w.Session.ModelFileName = file.chopped(4) + QStringLiteral(".zlt");
        Answer({6});
        WithWindowsClosed([&] { CreateViewerFile(w); });
    } else {
        FileDialogScript::Push(file);
        Answer({6});
        WithWindowsClosed([&] { ExportQorKernelFile(w); });
    }
    FileDialogScript::Clear();
    const QStringList told = Shown();
    Answer();
    return told;
}

// `file` imported by the menu in a fresh window, its tabs visited, saved as
// `saved`.
QStringList TestInputRoads::ImportedByTheMenuAndSaved(const QString& file, bool viewer, const QString& saved)
{
    auto k = Fresh();
    FileDialogScript::Push(file);
    Answer();
    WithWindowsClosed([&] {
        if (viewer)
            ImportZoltViewerFile(*k);
        else
            ImportQorKernelFile(*k);
    });
    FileDialogScript::Clear();
    Answer();
    VisitModelTabs(*k);
    return SaveAs(*k, saved);
}

// The maker whose frame-friction box holds the power limit per throw, the
// limit typed with a fraction: exported to a kernel file by the menu,
// imported by the menu in a fresh window, saved, opened and analysed.  The
// kernel lines keep the limit as a whole number: the export names the typed
// limit before writing, and every other field comes back.
void TestInputRoads::kernelFileWithAPowerLimitPerThrow()
{
    const QString kernel = Path(QStringLiteral("throwlimit.qkf")), saved = Path(QStringLiteral("throwlimit.zlt"));
    const QString road = QStringLiteral("kernel file with a power limit per throw imported by the menu, Save, Open, analysed");
    Snapshot asTyped;
    QStringList told;
    {
        auto w = Base();
        ShowTab(*w, MainTab::GeneralFrame);
        ComboBox& maker = w->Combo1(Combo::Maker);
        WithWindowsClosed([&] { maker.setListIndex(4); });
        Answer();
        TypeInto(w->Text1(Box::FrameFriction), QStringLiteral("612.5"));
        w->Text1(Box::UnitName).setFocus();
        VisitModelTabs(*w);
        Analyse(*w);
        QVERIFY2(w->SSTab1->TabEnabled(MainTab::Performance), qPrintable(w->txtAnalyzeResults->Text().left(300)));
        QCOMPARE(w->Session.ModelKernel().Unit(1).MaxBHPPerThrow, 612.5f);
        asTyped = TakeSnapshot(*w);
        told = ExportedByTheMenu(*w, kernel, false);
    }
    QVERIFY2(QFile::exists(kernel), qPrintable(told.join(QStringLiteral(" | "))));
    told << ImportedByTheMenuAndSaved(kernel, false, saved);
    auto v = OpenedFresh(saved);
    Analyse(*v);
    QVERIFY2(v->SSTab1->TabEnabled(MainTab::Performance), qPrintable(v->txtAnalyzeResults->Text().left(300)));
    Check(road, Class::Decimals, RoadDifferences(asTyped, TakeSnapshot(*v)), told);
    QVERIFY2(Held(), "see the failures above");
}

// The gas set shown on the Gas Data tab is the gas of the analysis: set 4
// and then set 5 shown, each with a composition of its own and every stage
// on it (the gas k following the gas analysis), exported to a kernel file by
// the menu and to a viewer file, imported by the menu in a fresh window,
// saved, opened and analysed: the set comes back shown with its
// composition, and the model is the one typed.
void TestInputRoads::filesWithGasSetFourOrFiveShown()
{
    for (const int set : {4, 5})
        for (const bool viewer : {false, true}) {
            const QString file = Path(QStringLiteral("set%1.%2").arg(set).arg(viewer ? QStringLiteral("zvf") : QStringLiteral("qkf")));
            const QString saved = Path(QStringLiteral("set%1-%2.zlt").arg(set).arg(viewer ? QStringLiteral("viewer") : QStringLiteral("kernel")));
            const QString road = QStringLiteral("%1 file with gas set %2 shown and in use, exported and imported by the menu, Save, Open, analysed")
                                     .arg(viewer ? QStringLiteral("viewer") : QStringLiteral("kernel"))
                                     .arg(set);
            Snapshot asTyped;
            QStringList told;
            {
                auto w = ThreeStage();
                ShowTab(*w, MainTab::GasData);
                WithWindowsClosed([&] {
                    QApplication::setActiveWindow(w.get());
                    w->cmbGas->SetFocus();
                    w->cmbGas->setListIndex(set - 1);
                    TypeInto(w->txtVol(0), set == 4 ? QStringLiteral("0.9") : QStringLiteral("0.85"));
                    TypeInto(w->txtVol(1), set == 4 ? QStringLiteral("0.1") : QStringLiteral("0.15"));
                });
                ShowTab(*w, MainTab::StagesThrows);
                Answer({6, 6});
                WithWindowsClosed([&] { w->chkZoltOptions(ZoltOption::DynamicGasK).click(); });
                Answer();
                MSFlexGrid& stages = w->MSFlexGrid1(Table::Stages);
                for (int stage = 1; stage <= 3; ++stage)
                    WithWindowsClosed([&] { QVERIFY(TypeCell(*w, stages, 3, stage, QString::number(set))); });
                Answer();
                VisitModelTabs(*w);
                Analyse(*w);
                QVERIFY2(w->SSTab1->TabEnabled(MainTab::Performance), qPrintable(w->txtAnalyzeResults->Text().left(300)));
                QCOMPARE(w->cmbGas->ListIndex(), set - 1);
                asTyped = TakeSnapshot(*w);
                told = ExportedByTheMenu(*w, file, viewer);
            }
            QVERIFY2(QFile::exists(file), qPrintable(told.join(QStringLiteral(" | "))));
            told << ImportedByTheMenuAndSaved(file, viewer, saved);
            auto v = OpenedFresh(saved);
            Analyse(*v);
            QVERIFY2(v->SSTab1->TabEnabled(MainTab::Performance), qPrintable(v->txtAnalyzeResults->Text().left(300)));
            Check(road, Class::Typical, RoadDifferences(asTyped, TakeSnapshot(*v)), told);
        }
    {
        // A stage on a set other than the one shown: the kernel lines carry
        // the shown set only, and the export names the stage's set.
        auto w = ThreeStage();
        ShowTab(*w, MainTab::GasData);
        WithWindowsClosed([&] {
            QApplication::setActiveWindow(w.get());
            w->cmbGas->SetFocus();
            w->cmbGas->setListIndex(3);
            TypeInto(w->txtVol(0), QStringLiteral("1"));
        });
        ShowTab(*w, MainTab::StagesThrows);
        Answer({6, 6});
        WithWindowsClosed([&] { w->chkZoltOptions(ZoltOption::DynamicGasK).click(); });
        Answer();
        for (int stage = 2; stage <= 3; ++stage)
            WithWindowsClosed([&] { QVERIFY(TypeCell(*w, w->MSFlexGrid1(Table::Stages), 3, stage, QStringLiteral("4"))); });
        VisitModelTabs(*w);
        Analyse(*w);
        QVERIFY2(w->SSTab1->TabEnabled(MainTab::Performance), qPrintable(w->txtAnalyzeResults->Text().left(300)));
        const QString told = ExportedByTheMenu(*w, Path(QStringLiteral("stageset.qkf")), false).join(QStringLiteral(" | "));
        QVERIFY2(told.contains(QLatin1String("Stage 1 gas set: 1 (the file carries gas set 4)")), qPrintable(told));
        QVERIFY2(!told.contains(QLatin1String("Stage 2 gas set")), qPrintable(told));
    }
    QVERIFY2(Held(), "see the failures above");
}

// The clearance exceptions of the Alternate Method (an end unloaded with a
// factor: a cell between -1 and 1), the head end and the crank end of a
// cylinder typed apart, come back through every file road.
void TestInputRoads::alternateMethodExceptionsThroughTheFiles()
{
    auto w = Base();
    QStringList d;
    const auto typeCells = [&](const std::vector<std::pair<QString, QString>>& texts) {
        std::map<QString, Input> cells;
        for (const Input& in : WalkInputs(*w))
            if (in.K == Kind::Cell)
                cells[in.Name] = in;
        for (const auto& [name, text] : texts) {
            if (!cells.count(name)) {
                d << name + QStringLiteral(" not found");
                continue;
            }
            const Input& in = cells[name];
            Reach(*w, in);
            WithWindowsClosed([&, &text = text] { TypeCell(*w, *static_cast<MSFlexGrid*>(in.Control), in.Row, in.Col, text); });
            Answer();
            if (!SameValue(ShownText(*w, in), text))
                d << QStringLiteral("%1 typed: \"%2\" -> \"%3\"").arg(name, text, ShownText(*w, in));
        }
    };
    // The pocket and the step of the Standard Method emptied, the
    // Alternate Method chosen.
    typeCells({{QStringLiteral("MSFlexGrid1(3) row 3 col 1"), QString()}, {QStringLiteral("MSFlexGrid1(4) row 2 col 1"), QString()}});
    ShowTab(*w, MainTab::LoadSteps);
    Answer({6, 6, 6, 6});
    WithWindowsClosed([&] { w->chkDoNotUseLSClr->click(); });
    Answer();
    QVERIFY(w->chkDoNotUseLSClr->Value() == vbUnchecked);
    VisitModelTabs(*w);
    // Load step 1 at full load; load step 2 unloads cylinder 1's ends, each
    // with a factor of its own.
    const auto cell = [](int row, int col) { return QStringLiteral("MSFlexGrid1(7) row %1 col %2").arg(row).arg(col); };
    typeCells({{cell(2, 1), QStringLiteral("Full")},
               {cell(2, 2), QStringLiteral("15")},
               {cell(2, 3), QStringLiteral("15")},
               {cell(2, 4), QStringLiteral("15")},
               {cell(2, 5), QStringLiteral("15")},
               {cell(3, 1), QStringLiteral("Unloaded")},
               {cell(3, 2), QStringLiteral("0.25")},
               {cell(3, 3), QStringLiteral("0.6")},
               {cell(3, 4), QStringLiteral("15")},
               {cell(3, 5), QStringLiteral("15")}});
    Check(QStringLiteral("typed"), Class::Typical, d);
    VisitModelTabs(*w);
    Analyse(*w);
    QVERIFY2(w->SSTab1->TabEnabled(MainTab::Performance), qPrintable(w->txtAnalyzeResults->Text().left(300)));
    const Snapshot asTyped = TakeSnapshot(*w);
    const QString model = Path(QStringLiteral("alternate.zlt")), kernel = Path(QStringLiteral("alternate.qkf")),
                  viewer = Path(QStringLiteral("alternate.zvf"));
    SaveAs(*w, model);
    QStringList kernelTold, viewerTold;
    FileDialogScript::Clear();
    FileDialogScript::Push(kernel);
    Answer({6});
    WithWindowsClosed([&] { ExportQorKernelFile(*w); });
    FileDialogScript::Clear();
    kernelTold = Shown();
    Answer({6});
    WithWindowsClosed([&] { CreateViewerFile(*w); });
    viewerTold = Shown();
    w.reset();
    const auto savedAndOpened = [&](const std::function<void(frmMain&)>& import, const QString& path) {
        const QString saved = Path(QStringLiteral("alternate-%1.zlt").arg(++trip));
        {
            auto k = Fresh();
            FileDialogScript::Push(path);
            Answer();
            WithWindowsClosed([&] { import(*k); });
            FileDialogScript::Clear();
            VisitModelTabs(*k);
            SaveAs(*k, saved);
        }
        auto v = OpenedFresh(saved);
        Analyse(*v);
        return TakeSnapshot(*v);
    };
    {
        auto v = OpenedFresh(model);
        Analyse(*v);
        Check(QStringLiteral("Alternate-Method exceptions, Save, Open in a fresh window"), Class::Typical, RoadDifferences(asTyped, TakeSnapshot(*v)));
    }
    QVERIFY2(QFile::exists(kernel), qPrintable(kernelTold.join(QStringLiteral(" | "))));
    Check(QStringLiteral("Alternate-Method exceptions, kernel file imported by the menu, Save, Open"), Class::Typical,
          RoadDifferences(asTyped, savedAndOpened([](frmMain& f) { ImportQorKernelFile(f); }, kernel)), kernelTold);
    QVERIFY2(QFile::exists(viewer), qPrintable(viewerTold.join(QStringLiteral(" | "))));
    Check(QStringLiteral("Alternate-Method exceptions, viewer file imported, Save, Open"), Class::Typical,
          RoadDifferences(asTyped, savedAndOpened([](frmMain& f) { ImportZoltViewerFile(f); }, viewer)), viewerTold);
    QVERIFY2(Held(), "see the failures above");
}

//! Presses the keys of a menu entry with the window active and the focus
//! where it is: Alt and the bar's letter, then the entry's letter.  False
//! when a key reached no menu.
bool PressMenuKeys(frmMain& f, Qt::Key bar, Qt::Key entry)
{
    QApplication::setActiveWindow(&f);
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(&f);
    QTest::keyClick(focus, bar, Qt::AltModifier);
    QWidget* menu = QApplication::activePopupWidget();
    if (!menu)
        return false;
    QTest::keyClick(menu, entry);
    return QApplication::activePopupWidget() == nullptr;
}

// A command given by its key while the focus is still in the input just
// typed: the Save reads the humidity with its fraction as the list shows it,
// and Open shows it so.  The model as typed is the snapshot taken before the key.  Then every
// box of the model, saved by its key with the focus in it.
void TestInputRoads::saveByItsKeyWithTheFocusInTheInput()
{
    auto w = Base();
    const QString path = Path(QStringLiteral("trip%1.zlt").arg(++trip));
    SaveAs(*w, path); // the model has its file name; the key saves under it
    ShowTab(*w, MainTab::GasData);
    QApplication::setActiveWindow(w.get());
    w->cmbHumidity->setFocus(Qt::TabFocusReason);
    if (QLineEdit* e = w->cmbHumidity->lineEdit())
        e->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("37.5"));
    QCOMPARE(w->cmbHumidity->Text(), QStringLiteral("37.5"));
    const Snapshot asTyped = TakeSnapshot(*w);
    auto contents = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = contents();
    Answer({6});
    bool reached = false;
    WithWindowsClosed([&] { reached = PressMenuKeys(*w, Qt::Key_F, Qt::Key_S); });
    const QStringList told = Shown();
    Answer();
    QVERIFY2(reached, "Alt+F, S reached no File menu");
    // The list was not left: the Save wrote the humidity as the list shows it.
    QCOMPARE(w->cmbHumidity->Text(), QStringLiteral("37.5"));
    QVERIFY2(contents().contains("\n37.5\r\n") || contents().contains("\n37.5\n"), "the file does not hold the humidity typed");
    QVERIFY2(contents() != before, qPrintable(QStringLiteral("Alt+F, S saved nothing: %1").arg(told.join(QStringLiteral(" | ")))));
    QVERIFY2(!w->Session.ModelChanged, "the model is still marked changed after its Save");
    QVERIFY2(w->cmbHumidity->hasFocus() || w->cmbHumidity->isAncestorOf(QApplication::focusWidget()),
             "the focus left the humidity list: the key was not given from the input");
    auto v = OpenedFresh(path);
    Check(QStringLiteral("humidity list typed, Save, Open in a fresh window, the Save by its keys with the focus in the list"), Class::Decimals,
          RoadDifferences(asTyped, TakeSnapshot(*v)), told);
    // Every box of the model, typed with more decimals than it shows and
    // saved by Alt+F, S with the focus still in it: what leaving the box
    // does (an elevation turned into the pressure, a refused value put back)
    // happens before the Save writes, so leaving it afterwards marks nothing
    // changed.
    int boxes = 0;
    for (const Input& in : WalkInputs(*w)) {
        auto* box = in.K == Kind::Box ? static_cast<TextBox*>(in.Control) : nullptr;
        double v = 0;
        if (!box || box->Locked() || !Number(box->Text(), &v) || v == 0)
            continue;
        Reach(*w, in);
        if (!box->isVisible() || !box->isEnabled())
            continue;
        QApplication::setActiveWindow(w.get());
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        QTest::keyClicks(box, MoreDecimals(box->Text()));
        const QString typed = box->Text();
        Answer({6, 6, 6, 6});
        WithWindowsClosed([&] { PressMenuKeys(*w, Qt::Key_F, Qt::Key_S); });
        const QStringList toldAtSave = Shown();
        Answer({6, 6, 6, 6});
        if (box->hasFocus())
            w->setFocus(Qt::MouseFocusReason);
        if (box->hasFocus())
            box->LostFocus.Raise();
        QCoreApplication::processEvents();
        const QStringList toldAtLeaving = Shown();
        const bool changed = w->Session.ModelChanged;
        Answer({6, 6, 6, 6});
        WithWindowsClosed([&] { PressMenuKeys(*w, Qt::Key_F, Qt::Key_S); });
        Answer();
        ++boxes;
        // (The file itself is not compared with a later Save: it carries the
        // time of its writing.)
        QStringList wrong;
        if (changed)
            wrong << QStringLiteral("leaving the box marked the saved model changed");
        if (!wrong.isEmpty())
            failures << QStringLiteral("%1 typed \"%2\", saved by Alt+F, S with the focus in it: %3 (told at the Save: %4; "
                                       "at leaving: %5)")
                            .arg(in.Name, typed, wrong.join(QStringLiteral("; ")), toldAtSave.join(QStringLiteral(" | ")),
                                 toldAtLeaving.join(QStringLiteral(" | ")));
    }
    qInfo("boxes saved by Alt+F, S with the focus in them: %d", boxes);
    QVERIFY2(boxes > 20, "too few boxes reached");
    // The kernel export has no key of its own ("Export..." and its entries
    // carry no letter): only the menu's mouse road reaches it.
    QVERIFY2(Held(), "see the failures above");
}

// Every list of the model that takes a typed number, typed with one far
// beyond its entries (85 in a list of fractions up to 1, as a percent is
// typed) and left as a user leaves it: the list shows the number typed, or
// a message said what became of it; the analysis then runs on what is shown.
void TestInputRoads::aNumberBeyondAListsEntriesStaysOrIsNamed()
{
    int lists = 0;
    const std::vector<Input> walked = [&] {
        auto w = Base();
        return WalkInputs(*w);
    }();
    for (const Input& at : walked) {
        if (at.K != Kind::TypedList)
            continue;
        auto w = Base();
        const std::vector<Input> inputs = WalkInputs(*w);
        const auto in = std::find_if(inputs.begin(), inputs.end(), [&](const Input& i) { return i.Name == at.Name; });
        if (in == inputs.end())
            continue;
        Reach(*w, *in);
        auto* list = static_cast<ComboBox*>(in->Control);
        auto* edit = dynamic_cast<TextBox*>(list->lineEdit());
        double top = 0;
        for (int i = 0; i < list->ListCount(); ++i) {
            double v = 0;
            if (Number(list->List(i).section(QLatin1Char(' '), 0, 0), &v))
                top = std::max(top, v);
        }
        if (!edit || top <= 0)
            continue;
        const QString typed = QString::number(top * 85, 'g', 6);
        Answer({6, 6, 6, 6});
        WithWindowsClosed([&] {
            TypeInto(*edit, typed);
            w->SSTab1->setFocus(Qt::TabFocusReason);
        });
        const QStringList told = Shown();
        Answer();
        ++lists;
        const QString shown = list->Text().section(QLatin1Char(' '), 0, 0);
        double v = 0;
        if (told.isEmpty() && !(Number(shown, &v) && float(v) == float(top * 85)))
            failures << QStringLiteral("%1 \"%2\" and left: shows \"%3\" without a message").arg(in->Name, typed, list->Text());
        Analyse(*w);
    }
    qInfo("lists typed beyond their entries: %d", lists);
    QVERIFY2(lists > 0, "no list takes a typed number");
    QVERIFY2(Held(), "see the failures above");
}

// The auxiliary tuning coefficients copied cell by cell by the window's
// Ctrl+C from a model whose coefficients carry fractions, and pasted into
// another model's window by its Ctrl+V, and as the tuning block the
// window's paste button reads: every value pasted is the one copied.
void TestInputRoads::tuningCoefficientsCopiedAndPasted()
{
    constexpr int rows = 7, cols = 8;
    const double factors[cols] = {1.3704, 0.5, -0.0625, 0.0012, 0.5, -0.25, 0.375, 1.3704};
    auto coefficients = [](frmMain& f) {
        std::vector<float> v;
        for (int r = 1; r <= rows; ++r)
            for (int c = 0; c < cols; ++c)
                v.push_back(f.Session.ModelKernel().Constraints.AuxTune(1).Row(r)(c));
        return v;
    };
    // Works the window that the menu opens over `f`, then closes it by its
    // Close button.
    auto inWindow = [](frmMain& f, const std::function<void(QWidget&, MSFlexGrid&)>& work) {
        bool opened = false;
        WithWindowsClosed([&] { f.mnuAuxTuneCoeffs->Press(); }, [&](QWidget& win) {
            auto* g = win.findChild<MSFlexGrid*>();
            if (!g)
                return false;
            opened = true;
            work(win, *g);
            return PressTake(win);
        });
        return opened;
    };
    auto key = [](MSFlexGrid& g, int r, int c, Qt::Key k) {
        QApplication::setActiveWindow(g.window());
        g.SetFocus();
        g.setRow(r);
        g.setCol(c);
        QTest::keyClick(&g, k, Qt::ControlModifier);
    };
    QClipboard* clip = QGuiApplication::clipboard();

    QStringList notTyped, copied;
    auto a = Base();
    QVERIFY(inWindow(*a, [&](QWidget&, MSFlexGrid& g) {
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c) {
                const QString t = QString::number(factors[c - 1] * r, 'g', 8);
                if (!TypeWindowCell(g, r, c, t) || g.TextMatrix(r, c) != t)
                    notTyped << QStringLiteral("row %1 col %2: \"%3\" -> \"%4\"").arg(r).arg(c).arg(t, g.TextMatrix(r, c));
            }
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c) {
                clip->clear();
                key(g, r, c, Qt::Key_C);
                copied << clip->text();
            }
    }));
    QVERIFY2(notTyped.isEmpty(), qPrintable(notTyped.join(QStringLiteral("; "))));
    const std::vector<float> asCopied = coefficients(*a);
    QCOMPARE(copied.size(), qsizetype(asCopied.size()));

    auto compare = [&](const QString& road, frmMain& f) {
        const std::vector<float> pasted = coefficients(f);
        QStringList d;
        for (std::size_t k = 0; k < asCopied.size(); ++k)
            if (pasted[k] != asCopied[k])
                d << QStringLiteral("auxiliary tuning row %1 col %2 copied \"%3\" (%4) -> %5")
                         .arg(k / cols + 1)
                         .arg(k % cols + 1)
                         .arg(copied[qsizetype(k)])
                         .arg(double(asCopied[k]), 0, 'g', 9)
                         .arg(double(pasted[k]), 0, 'g', 9);
        Check(road, Class::Decimals, d);
    };

    auto b = ThreeStage(false);
    QVERIFY(inWindow(*b, [&](QWidget&, MSFlexGrid& g) {
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c) {
                clip->setText(copied[(r - 1) * cols + c - 1]);
                key(g, r, c, Qt::Key_V);
            }
    }));
    compare(QStringLiteral("auxiliary tuning copied by Ctrl+C, pasted by Ctrl+V into another model"), *b);

    QString block;
    for (qsizetype k = 0; k < copied.size(); ++k)
        block += copied[k] + (k % cols == cols - 1 ? QStringLiteral("\r\n") : QStringLiteral("\t"));
    block += QStringLiteral("Zolt Trimlek\r\n");
    auto c = ThreeStage(false);
    bool pressed = false;
    QVERIFY(inWindow(*c, [&](QWidget& win, MSFlexGrid&) {
        clip->setText(block);
        for (CommandButton* button : Controls<CommandButton>(win))
            if (button->Caption() == QLatin1String("Paste Clipboard Data") && button->isVisible()) {
                QApplication::setActiveWindow(&win);
                QTest::mouseClick(button, Qt::LeftButton);
                pressed = true;
            }
    }));
    QVERIFY2(pressed, "the window has no paste button");
    compare(QStringLiteral("auxiliary tuning block pasted by the window's button into another model"), *c);
    QVERIFY2(Held(), "see the failures above");
}

// ---- Every view crossed with every road -------------------------------------------

namespace {

//! A way the window shows or takes the model, entered over the base model of
//! the cross.
struct ModelView {
    QString Name;
    //! Puts the window holding the base model into the view; the cells and
    //! boxes it typed go to `typed` (name, text typed, text shown after).
    std::function<void(frmMain&, QStringList& typed)> Enter;
    //! A view of the display alone (the model is the same): shows a window
    //! that opened or imported the model the same way.  Null for a view the
    //! model carries itself (a method, a maker).
    std::function<void(frmMain&)> Show;
    //! The view shows the same model in another form: the analysis reads
    //! what the plain view's reads (a view of the display alone also saves
    //! the same text).
    bool SameModel = false;
    //! The analysis refuses the model in this view (a method the program
    //! does not analyse), so the exports refuse it too.  Any other view is
    //! analysed: a view refused unawares would leave the file roads untried.
    bool Refused = false;
};

//! Runs a user's action that may ask (Yes to each question) and open windows.
void Act(const std::function<void()>& act)
{
    Answer({6, 6, 6, 6});
    WithWindowsClosed(act);
    Answer();
}

void SwitchClearanceForm(frmMain& f)
{
    Act([&] { f.mnuClrAsVol->Press(); });
}

//! Chooses an option as a user clicks it.
void Choose(frmMain& f, OptionButton& o)
{
    ShowTab(f, MainTab::GasData);
    Act([&] { o.click(); });
}

//! Chooses the composition unit not chosen now.
void ChooseOtherCompositionUnit(frmMain& f)
{
    ShowTab(f, MainTab::GasData);
    for (int i : {VolumeUnit::MoleFraction, VolumeUnit::MolePercent})
        if (f.optVol.Exists(i) && !f.optVol(i).Value()) {
            WithWindowsClosed([&] { f.optVol(i).click(); });
            return;
        }
}

//! Types `text` into a cell by its keys; the cell as it shows it after.
QString TypedCell(frmMain& f, int table, int row, int col, const QString& text)
{
    MSFlexGrid& g = f.MSFlexGrid1(table);
    Act([&] { TypeCell(f, g, row, col, text); });
    return g.TextMatrix(row, col);
}

void Note(QStringList& typed, const QString& name, const QString& text, const QString& shown)
{
    if (!SameValue(text, shown))
        typed << QStringLiteral("%1 typed: \"%2\" -> \"%3\"").arg(name, text, shown);
}

void TypeCells(frmMain& f, int table, const std::vector<std::tuple<int, int, QString>>& cells, QStringList& typed)
{
    for (const auto& [row, col, text] : cells)
        Note(typed, QStringLiteral("MSFlexGrid1(%1) row %2 col %3").arg(table).arg(row).arg(col), text,
             TypedCell(f, table, row, col, text));
}

void TypeBox(frmMain& f, TextBox& box, const QString& name, const QString& text, QStringList& typed)
{
    Act([&] { TypeInto(box, text); });
    Note(typed, name, text, box.Text());
    (void)f;
}

//! Shows the Load Steps tab at the page of the table given.
void ShowLoadStepPage(frmMain& f, int table)
{
    ShowTab(f, MainTab::LoadSteps);
    f.SSTab7->setTab(table == Table::Clearances ? 1 : 0);
}

//! The views of the cross: each display form, each load-step method, the
//! simple input mode and each gas method, and a Redlich-Kwong gas typed
//! again after another method.
std::vector<ModelView> CrossedViews()
{
    std::vector<ModelView> views;
    const auto none = [](frmMain&) {};
    views.push_back({QStringLiteral("as typed"), [](frmMain&, QStringList&) {}, none, true});
    views.push_back({QStringLiteral("clearances shown as volumes"), [](frmMain& f, QStringList&) { SwitchClearanceForm(f); },
                     SwitchClearanceForm, true});
    const auto otherUnit = [](frmMain& f) {
        ShowTab(f, MainTab::GasData);
        for (int i : {VolumeUnit::MoleFraction, VolumeUnit::MolePercent})
            if (f.optVol.Exists(i) && !f.optVol(i).Value()) {
                Choose(f, f.optVol(i));
                return;
            }
    };
    // The unit says what the numbers typed mean: the composition is typed
    // again in it (the same gas).  The file keeps the unit.
    views.push_back({QStringLiteral("composition typed in the other unit"), [otherUnit](frmMain& f, QStringList& typed) {
                         otherUnit(f);
                         const bool percent = f.optVol.Exists(VolumeUnit::MolePercent) && f.optVol(VolumeUnit::MolePercent).Value();
                         TypeBox(f, f.txtVol(RKGas::Methane), QStringLiteral("txtVol(0)"), percent ? QStringLiteral("93.5") : QStringLiteral("0.935"), typed);
                         TypeBox(f, f.txtVol(RKGas::Propane), QStringLiteral("txtVol(2)"), percent ? QStringLiteral("6.5") : QStringLiteral("0.065"), typed);
                     },
                     nullptr, true});
    views.push_back({QStringLiteral("advanced rows hidden"), [](frmMain& f, QStringList&) { HideAdvancedInputs(f); },
                     [](frmMain& f) { HideAdvancedInputs(f); }, true});
    views.push_back({QStringLiteral("simple input mode"), [](frmMain& f, QStringList& typed) {
                         ComboBox& maker = f.Combo1(Combo::Maker);
                         ShowTab(f, MainTab::GeneralFrame);
                         for (int i = 0; i < maker.ListCount(); ++i)
                             if (maker.List(i).startsWith(QLatin1String("26:"))) {
                                 Act([&] { maker.setListIndex(i); });
                                 break;
                             }
                         if (f.chkZoltOptions(ZoltOption::GenericPressureDrops).isVisible())
                             typed << QStringLiteral("the curve-method maker did not switch to the simple input mode");
                         // A bore and a rod typed in the simple mode.
                         ShowTab(f, MainTab::Cylinders);
                         TypeCells(f, Table::Cylinders, {{5, 3, QStringLiteral("6.125")}, {6, 4, QStringLiteral("2.25")}}, typed);
                     },
                     nullptr});
    views.push_back({QStringLiteral("Standard Method with a crank-end pocket"), [](frmMain& f, QStringList& typed) {
                         // Device B of cylinder 1: a crank-end pocket, opened by load step 3.
                         ShowLoadStepPage(f, Table::Devices);
                         TypeCells(f, Table::Devices, {{4, 3, QStringLiteral("80.5")}}, typed);
                         TypeCells(f, Table::Sequence, {{3, 1, QStringLiteral("1B")}}, typed);
                     },
                     nullptr});
    views.push_back({QStringLiteral("Alternate Method with its own end clearances and a crank-end pocket"),
                     [](frmMain& f, QStringList& typed) {
                         ShowLoadStepPage(f, Table::Devices);
                         TypeCells(f, Table::Devices, {{3, 1, QString()}}, typed);
                         TypeCells(f, Table::Sequence, {{2, 1, QString()}}, typed);
                         Act([&] { f.chkDoNotUseLSClr->click(); });
                         if (f.chkDoNotUseLSClr->Value() != vbUnchecked)
                             typed << QStringLiteral("the Alternate Method was not chosen");
                         ShowLoadStepPage(f, Table::Clearances);
                         // Each end its own clearance; step 2 opens a pocket
                         // of cylinder 1's crank end, step 3 one of cylinder
                         // 2's head end.
                         TypeCells(f, Table::Clearances,
                                   {{2, 1, QStringLiteral("Full")},
                                    {2, 2, QStringLiteral("18.5")},
                                    {2, 3, QStringLiteral("21.25")},
                                    {2, 4, QStringLiteral("14.5")},
                                    {2, 5, QStringLiteral("17.125")},
                                    {3, 1, QStringLiteral("Crank-end pocket")},
                                    {3, 2, QStringLiteral("18.5")},
                                    {3, 3, QStringLiteral("35.75")},
                                    {3, 4, QStringLiteral("14.5")},
                                    {3, 5, QStringLiteral("17.125")},
                                    {4, 1, QStringLiteral("Head-end pocket")},
                                    {4, 2, QStringLiteral("18.5")},
                                    {4, 3, QStringLiteral("21.25")},
                                    {4, 4, QStringLiteral("27.375")},
                                    {4, 5, QStringLiteral("17.125")}},
                                   typed);
                     },
                     nullptr});
    views.push_back({QStringLiteral("Alternate Method made by its conversion button"), [](frmMain& f, QStringList& typed) {
                         // The Alternate Method the conversion makes analyses
                         // as the Standard Method it was made of.
                         const auto analysed = [&f] {
                             AnalyseNow(f);
                             const Kernel& K = f.Session.ModelKernel();
                             return std::tuple{f.SSTab1->TabEnabled(MainTab::Performance), K.LastLoad, K.LastFlow};
                         };
                         const auto standard = analysed();
                         ShowLoadStepPage(f, Table::Devices);
                         Act([&] { f.Command2(Cmd2::ConvertToAlternate).Press(); });
                         if (f.chkDoNotUseLSClr->Value() != vbUnchecked)
                             typed << QStringLiteral("the conversion did not choose the Alternate Method");
                         if (const auto alternate = analysed(); alternate != standard)
                             typed << QStringLiteral("the Alternate Method made by the conversion analyses otherwise than the "
                                                     "Standard Method it was made of: load %1 -> %2, flow %3 -> %4")
                                          .arg(double(std::get<1>(standard)), 0, 'g', 9)
                                          .arg(double(std::get<1>(alternate)), 0, 'g', 9)
                                          .arg(double(std::get<2>(standard)), 0, 'g', 9)
                                          .arg(double(std::get<2>(alternate)), 0, 'g', 9);
                     },
                     nullptr});
    const std::pair<int, const char*> methods[] = {{GasOption::Aga8, "AGA-8"},
                                                   {GasOption::SpecificGravity, "specific gravity"},
                                                   {GasOption::Bwr, "BWR"},
                                                   {GasOption::Nist, "NIST"},
                                                   {GasOption::Misc, "misc. gas"}};
    for (const auto& [method, name] : methods)
        views.push_back({QStringLiteral("gas method %1").arg(QLatin1String(name)),
                         [method = method](frmMain& f, QStringList& typed) {
                             Choose(f, f.optGasMethod(method));
                             // The generic specific-gravity method takes the
                             // gas's gravity and k from its own two boxes
                             // (stage 1's figures); the composition stays in
                             // the Redlich-Kwong boxes, which it does not use.
                             if (method == GasOption::SpecificGravity) {
                                 TypeBox(f, f.txtSpecialSG(SpecialSG::SG), QStringLiteral("txtSpecialSG(0)"), QStringLiteral("0.6543217"), typed);
                                 TypeBox(f, f.txtSpecialSG(SpecialSG::K), QStringLiteral("txtSpecialSG(1)"), QStringLiteral("1.2745318"), typed);
                             }
                             // The NIST method takes each stage's k (C0 to
                             // C3) and gravity from its coefficient table
                             // (the columns of the unit's stages are shown).
                             if (method == GasOption::Nist)
                                 for (int s = 1; s <= 6; ++s)
                                     if (f.MSFlexGrid1(Table::HeatCapacity).ColWidth(s) > 0)
                                         TypeCells(f, Table::HeatCapacity, {{1, s, QStringLiteral("1.28")}, {5, s, QStringLiteral("0.65")}}, typed);
                         },
                         nullptr, false, method == GasOption::Bwr});
    views.push_back({QStringLiteral("AGA-8, then a Redlich-Kwong gas typed again"), [](frmMain& f, QStringList& typed) {
                         Choose(f, f.optGasMethod(GasOption::Aga8));
                         Choose(f, f.optGasMethod(GasOption::RedlichKwong));
                         if (!f.optGasMethod(GasOption::RedlichKwong).Value())
                             typed << QStringLiteral("Redlich-Kwong was not chosen back");
                         const bool percent = f.optVol.Exists(VolumeUnit::MolePercent) && f.optVol(VolumeUnit::MolePercent).Value();
                         TypeBox(f, f.txtVol(RKGas::Methane), QStringLiteral("txtVol(0)"), percent ? QStringLiteral("91.5") : QStringLiteral("0.915"), typed);
                         TypeBox(f, f.txtVol(RKGas::Propane), QStringLiteral("txtVol(2)"), percent ? QStringLiteral("8.5") : QStringLiteral("0.085"), typed);
                     },
                     nullptr});
    return views;
}

//! The record, load-step results and saved text of two snapshots: what the
//! analysis read and what Save writes, whatever the window shows.
QStringList ModelDifferences(Snapshot a, Snapshot b, bool savedText = true)
{
    a.Lines.clear();
    b.Lines.clear();
    if (!savedText)
        b.Saved = a.Saved;
    return Differences(a, b, ClearancesComputedOnce, a.Analysed && b.Analysed);
}

//! Every difference of two snapshots of a window, the record and the
//! load-step results too: nothing is left out but the values no comparison
//! takes (the model's dates).
QStringList SameWindowDifferences(const Snapshot& a, const Snapshot& b)
{
    return Differences(a, b, {}, true);
}

//! What a cell of the cross counted: its cases and the fields they compared.
struct CrossCount {
    int Cases = 0;
    long Fields = 0;
    int Failures = 0;
};

} // namespace

// Every view of the model crossed with every road: the base unit (clearances
// and a composition typed with places of their own) is put into each view as
// a user puts it there, analysed, and taken along each road in that view:
// an analysis, Save and Open (by the menu and the command line), the kernel
// file (menu and command line) and the viewer file, a column and a block of
// the cylinder table copied and pasted back in the same clearance form and
// in the other, a column pasted over another cylinder, and New.  A window
// that opens the model is put into the same view when the view is one of the
// display only.  Every field must come back as the view showed it (or a
// message names it); a view of the display analyses and saves as the plain
// view does; a column pasted over another cylinder shows and analyses as
// its source; New leaves nothing behind, also for the unit typed after it.
void TestInputRoads::everyViewCrossedWithEveryRoad()
{
    const std::vector<ModelView> views = CrossedViews();
    std::map<QString, std::map<QString, CrossCount>> table;
    QStringList roadOrder;
    Snapshot plainAnalysed, plainPasted, plainBlockPasted;
    const auto typeCrossBase = [&](frmMain& f, QStringList& typed) {
        // Clearances and a composition with places of their own.
        ShowTab(f, MainTab::Cylinders);
        TypeCells(f, Table::Cylinders,
                  {{7, 1, QStringLiteral("15.37")}, {7, 2, QStringLiteral("16.25")}, {7, 3, QStringLiteral("14.5")},
                   {7, 4, QStringLiteral("17.125")}},
                  typed);
        // An adjustment factor and a pressure drop of the advanced rows (the
        // base shows them): a view that hides the rows keeps and analyses them.
        TypeCells(f, Table::Cylinders, {{21, 2, QStringLiteral("1.05")}, {25, 3, QStringLiteral("2.5")}}, typed);
        // The minimum discharge VE box of the advanced settings, likewise.
        ShowTab(f, MainTab::GeneralFrame);
        TypeBox(f, f.Text1(Box::MinDischargeVolEff), QStringLiteral("Text1(38)"), QStringLiteral("12.5"), typed);
        ShowTab(f, MainTab::GasData);
        TypeBox(f, f.txtVol(RKGas::Methane), QStringLiteral("txtVol(0)"), QStringLiteral("0.935"), typed);
        TypeBox(f, f.txtVol(RKGas::Propane), QStringLiteral("txtVol(2)"), QStringLiteral("0.065"), typed);
    };
    // New is held to a fresh window, and the base unit typed after it to
    // the unit typed into a fresh window and saved under the same name:
    // both made once for every view.
    const auto typedAfterNew = [&](frmMain& f, Snapshot& typedAfter, QStringList& toldAfter) {
        QApplication::setActiveWindow(&f);
        TypeTwoStageUnitMethane(f);
        // The advanced rows shown stay shown after New (a choice for the
        // window): both show them.
        ShowAdvancedInputs(f);
        QStringList ignored;
        typeCrossBase(f, ignored);
        VisitModelTabs(f);
        Analyse(f);
        const QString path = Path(QStringLiteral("view-after-new.zlt"));
        QFile::remove(path);
        toldAfter = SaveAs(f, path);
        typedAfter = TakeSnapshot(f);
    };
    Snapshot freshWindow, typedFresh;
    QStringList toldFresh;
    {
        auto fresh = Fresh();
        VisitModelTabs(*fresh);
        freshWindow = TakeSnapshot(*fresh);
        typedAfterNew(*fresh, typedFresh, toldFresh);
    }
    for (const ModelView& view : views) {
        const auto road = [&](const QString& name) {
            if (!roadOrder.contains(name))
                roadOrder << name;
            return QStringLiteral("%1 [%2]").arg(name, view.Name);
        };
        const auto check = [&](const QString& name, const QStringList& d, const Snapshot& compared, const QStringList& told = {}) {
            CrossCount& n = table[view.Name][name];
            ++n.Cases;
            n.Fields += long(compared.Lines.size()) + 1; // the lines and the record
            const qsizetype before = failures.size();
            if (qEnvironmentVariableIsSet("ZOLT_VIEWS_TOLD") && !told.isEmpty())
                qInfo("told on %s: %s", qPrintable(road(name)), qPrintable(told.join(QStringLiteral(" | ")).left(1500)));
            Check(road(name), Class::Typical, d, told);
            if (failures.size() > before)
                ++n.Failures;
        };
        const auto opened = [&](std::unique_ptr<frmMain> v) {
            if (view.Show)
                view.Show(*v);
            VisitModelTabs(*v);
            Analyse(*v);
            return v;
        };
        QStringList typed;
        auto w = Base();
        typeCrossBase(*w, typed);
        view.Enter(*w, typed);
        // What the base typed stays as typed through the view's switches,
        // unless the view shows it in another form or types it again.
        const std::pair<QString, QString> baseTyped[] = {
            {QStringLiteral("MSFlexGrid1(0) row 7 col 1"), QStringLiteral("15.37")}, {QStringLiteral("MSFlexGrid1(0) row 7 col 2"), QStringLiteral("16.25")},
            {QStringLiteral("MSFlexGrid1(0) row 7 col 3"), QStringLiteral("14.5")}, {QStringLiteral("MSFlexGrid1(0) row 7 col 4"), QStringLiteral("17.125")},
            {QStringLiteral("txtVol(0)"), QStringLiteral("0.935")}, {QStringLiteral("txtVol(2)"), QStringLiteral("0.065")}};
        for (const auto& [name, text] : baseTyped) {
            const bool cell = name.startsWith(QLatin1String("MSFlexGrid1"));
            if ((cell && w->mnuClrAsVol->Checked()) || (!cell && view.Name.contains(QLatin1String("typed"))))
                continue;
            const QString shown = cell ? w->MSFlexGrid1(Table::Cylinders).TextMatrix(7, name.back().digitValue())
                                       : w->txtVol(name.at(7).digitValue()).Text();
            if (!SameValue(text, shown))
                typed << QStringLiteral("%1 typed before the view: \"%2\" -> \"%3\"").arg(name, text, shown);
        }
        VisitModelTabs(*w);
        const Snapshot entered = TakeSnapshot(*w);
        Analyse(*w);
        const Snapshot inView = TakeSnapshot(*w);
        if (!inView.Analysed)
            qInfo("view %s: the analysis refused the model: %s", qPrintable(view.Name), qPrintable(w->txtAnalyzeResults->Text().left(300)));
        if (inView.Analysed == view.Refused)
            typed << (inView.Analysed ? QStringLiteral("the analysis took the model, which the view has refused")
                                      : QStringLiteral("the analysis refused the model, so no export is tried: %1")
                                            .arg(w->txtAnalyzeResults->Text().simplified().left(300)));
        check(QStringLiteral("typed"), typed, inView);
        // What the engineer reads: the general report names the gas method
        // the analysis ran, AGA-8 and Redlich-Kwong by their own names, the
        // others by their option's caption.
        if (inView.Analysed) {
            QString chosen;
            for (int m = GasOption::RedlichKwong; m <= GasOption::Misc; ++m)
                if (w->optGasMethod(m).Value())
                    chosen = m == GasOption::Aga8           ? QStringLiteral("AGA-8 Method")
                             : m == GasOption::RedlichKwong ? QStringLiteral("Redlich-Kwong Method")
                                                            : w->optGasMethod(m).Caption();
            static const QRegularExpression method(QStringLiteral("Method Used: ([^\\r]*)\\r"));
            const QString reported = method.match(ReportBoxText(*w, Report::General)).captured(1).trimmed();
            check(QStringLiteral("the report names the gas method analysed"),
                  reported == chosen ? QStringList()
                                     : QStringList{QStringLiteral("\"Method Used: %1\" for the method \"%2\"").arg(reported, chosen)},
                  inView);
            // Where the analysis works the gas k out by stage at each point
            // (always under the NIST method) it runs no one k of the gas: the
            // report's gas k line gives no k, and says where the k comes from.
            if (w->chkZoltOptions(ZoltOption::DynamicGasK).Value() == vbChecked) {
                static const QRegularExpression kLine(QStringLiteral("Gas K Value: ([^\\r]*)\\r"));
                const QString line = kLine.match(ReportBoxText(*w, Report::General)).captured(1).trimmed();
                const QString source = w->optGasMethod(GasOption::Nist).Value() ? QStringLiteral("the NIST coefficients")
                                                                                : QStringLiteral("the gas analysis");
                check(QStringLiteral("the report's gas k where the k is worked out at each point"),
                      line == QStringLiteral("by stage at each point, from ") + source
                          ? QStringList()
                          : QStringList{QStringLiteral("\"Gas K Value: %1\" where each stage's k is worked out at the point from %2")
                                            .arg(line, source)},
                      inView);
                // Under the NIST method each stage's gravity comes from its
                // coefficients too: the gravity line gives no composition's.
                if (w->optGasMethod(GasOption::Nist).Value()) {
                    static const QRegularExpression sgLine(QStringLiteral("Specific Gravity: ([^\\r]*)\\r"));
                    const QString sg = sgLine.match(ReportBoxText(*w, Report::General)).captured(1).trimmed();
                    check(QStringLiteral("the report's gravity where each stage's gravity is its NIST coefficients'"),
                          sg == QStringLiteral("by stage, from the NIST coefficients")
                              ? QStringList()
                              : QStringList{QStringLiteral("\"Specific Gravity: %1\" where each stage's gravity is its NIST coefficients'").arg(sg)},
                          inView);
                }
            }
        }

        // An analysis: it changes no field; a view of the display analyses
        // and saves as the plain view does.
        Analyse(*w);
        check(QStringLiteral("an analysis"), RoadDifferences(inView, TakeSnapshot(*w)), inView);
        if (&view == &views.front())
            plainAnalysed = inView;
        else if (view.SameModel) {
            QStringList d = ModelDifferences(plainAnalysed, inView, bool(view.Show));
            if (plainAnalysed.Analysed != inView.Analysed)
                d << QStringLiteral("the analysis %1 the model here and %2 it in the plain view: %3 (gas K shown: %4)")
                         .arg(inView.Analysed ? QStringLiteral("took") : QStringLiteral("refused"),
                              plainAnalysed.Analysed ? QStringLiteral("took") : QStringLiteral("refused"),
                              w->txtAnalyzeResults->Text().simplified().left(200), w->txtGas(GasProp::K).Text());
            check(QStringLiteral("the analysis and Save read what the view shows"), d, inView);
        }

        // Save, Open by the menu and by the command line.
        const QString model = Path(QStringLiteral("view%1.zlt").arg(++trip));
        QStringList told = SaveAs(*w, model);
        check(QStringLiteral("Save leaves the window as it was"), RoadDifferences(inView, TakeSnapshot(*w)), inView, told);
        check(QStringLiteral("Save, Open in a fresh window"), RoadDifferences(inView, TakeSnapshot(*opened(OpenedFresh(model)))), inView, told);
        check(QStringLiteral("Save, Open by the command line"), RoadDifferences(inView, TakeSnapshot(*opened(Fresh(model)))), inView, told);

        // The kernel file by the menu and the command line, the viewer file.
        const QString kernel = Path(QStringLiteral("view%1.qkf").arg(trip));
        const QStringList kernelTold = ExportedByTheMenu(*w, kernel, false);
        if (QFile::exists(kernel)) {
            const QString saved = Path(QStringLiteral("view%1-kernel.zlt").arg(trip));
            QStringList t = kernelTold;
            t << ImportedByTheMenuAndSaved(kernel, false, saved);
            check(QStringLiteral("kernel file imported by the menu, Save, Open"),
                  FileRoadDifferences(inView, TakeSnapshot(*opened(OpenedFresh(saved))), t), inView, t);
            const QString byLine = Path(QStringLiteral("view%1-kernel-line.zlt").arg(trip));
            t = kernelTold;
            {
                auto k = Fresh(kernel);
                VisitModelTabs(*k);
                t << SaveAs(*k, byLine);
            }
            check(QStringLiteral("kernel file named on the command line, Save, Open"),
                  FileRoadDifferences(inView, TakeSnapshot(*opened(OpenedFresh(byLine))), t), inView, t);
        } else {
            check(QStringLiteral("kernel file imported by the menu, Save, Open"),
                  {QStringLiteral("no kernel file written: %1").arg(kernelTold.join(QStringLiteral(" | ")))}, inView, kernelTold);
        }
        const QString viewer = Path(QStringLiteral("view%1-viewer.zvf").arg(trip));
        QStringList viewerTold = ExportedByTheMenu(*w, viewer, true);
        if (QFile::exists(viewer)) {
            const QString saved = Path(QStringLiteral("view%1-viewer.zlt").arg(trip));
            QFile::remove(saved);
            viewerTold << ImportedByTheMenuAndSaved(viewer, true, saved);
            check(QStringLiteral("viewer file imported, Save, Open"),
                  FileRoadDifferences(inView, TakeSnapshot(*opened(OpenedFresh(saved))), viewerTold), inView, viewerTold);
        } else {
            check(QStringLiteral("viewer file imported, Save, Open"),
                  {QStringLiteral("no viewer file written: %1").arg(viewerTold.join(QStringLiteral(" | ")))}, inView, viewerTold);
        }

        // The copy-and-paste roads below each start from the model as the
        // view entered it in the fresh window above, before its analysis
        // (`entered`).  The window of the road before is cleared by New and
        // the model typed and entered again as there; the window goes on
        // only when it then shows, saves and holds all that the fresh window
        // did, otherwise the road starts in a fresh window.
        const auto enteredAgain = [&] {
            QStringList again;
            Act([&] { NewModelCommand(*w); });
            QApplication::setActiveWindow(w.get());
            // The base model, typed as Base() types it into a fresh window.
            TypeTwoStageUnitMethane(*w);
            w->Combo1(Combo::MaxLoadSteps).setListIndex(w->Combo1(Combo::MaxLoadSteps).ListCount() - 1);
            ShowAdvancedInputs(*w);
            VisitModelTabs(*w);
            Analyse(*w);
            typeCrossBase(*w, again);
            view.Enter(*w, again);
            VisitModelTabs(*w);
            const QStringList d = SameWindowDifferences(entered, TakeSnapshot(*w));
            if (d.isEmpty())
                return;
            qInfo("view %s: the window cleared by New and typed again differs from the fresh one, a fresh window "
                  "is built: %s",
                  qPrintable(view.Name), qPrintable(d.mid(0, 5).join(QStringLiteral(" | "))));
            again.clear();
            auto p = Base();
            typeCrossBase(*p, again);
            view.Enter(*p, again);
            VisitModelTabs(*p);
            w.swap(p);
        };

        // Columns and blocks copied and pasted back where they were, in the
        // clearance form they were copied in and in the other one.  The
        // window goes on from the model as the view showed it.
        const auto pastedBack = [&](const QString& name, const std::function<void()>& copy, const std::function<void()>& paste) {
            for (const bool otherForm : {false, true}) {
                enteredAgain();
                Act(copy);
                if (otherForm)
                    SwitchClearanceForm(*w);
                Act(paste);
                if (otherForm) {
                    // The analysis reads the pasted clearances as the form
                    // shown now stands for them: the model as it was.
                    Analyse(*w);
                    const Snapshot between = TakeSnapshot(*w);
                    check(name + QStringLiteral(", analysed in the other clearance form"), ModelDifferences(inView, between, false), between);
                    SwitchClearanceForm(*w);
                }
                VisitModelTabs(*w);
                Analyse(*w);
                check(otherForm ? name + QStringLiteral(", clearances shown as volumes or back between the copy and the paste") : name,
                      RoadDifferences(inView, TakeSnapshot(*w)), inView);
            }
        };
        const auto column = [&](int table, int col, MenuItem* command) {
            return [&w, table, col, command] {
                w->setCurrentGridIndex(table);
                w->MSFlexGrid1(table).setRow(w->MSFlexGrid1(table).FixedRows());
                w->MSFlexGrid1(table).setCol(col);
                command->Press();
            };
        };
        pastedBack(QStringLiteral("a cylinder column copied and pasted back"), [&] { column(Table::Cylinders, 2, w->mnuPopupCopy)(); },
                   [&] { column(Table::Cylinders, 2, w->mnuPopupPaste)(); });
        if (w->chkDoNotUseLSClr->Value() == vbUnchecked)
            pastedBack(QStringLiteral("an Alternate-Method column copied and pasted back"),
                       [&] { column(Table::Clearances, 3, w->mnuPopupCopy)(); }, [&] { column(Table::Clearances, 3, w->mnuPopupPaste)(); });
        const auto blockKey = [&](int key, int row, int col, int rowSel, int colSel) {
            MSFlexGrid& g = w->MSFlexGrid1(Table::Cylinders);
            QApplication::setActiveWindow(w.get());
            ShowTab(*w, MainTab::Cylinders);
            w->setCurrentGridIndex(Table::Cylinders);
            g.setRow(row);
            g.setCol(col);
            g.setRowSel(rowSel);
            g.setColSel(colSel);
            int k = key;
            g.KeyDown.Raise(k, vbCtrlMask);
        };
        pastedBack(QStringLiteral("a block of the cylinder table copied and pasted back"), [&] { blockKey('C', 5, 1, 8, 4); },
                   [&] { blockKey('V', 5, 1, 5, 1); });

        // A column, and a block of sizes and clearances, pasted over another
        // cylinder's: they show what their source shows, in either form, and
        // analyse as in the plain view.
        struct Over {
            QString Name;
            std::function<void()> Copy, Paste;
            int FirstRow, LastRow, Cols; //!< the rows and columns that must agree, from column 1 to column 3 on
            Snapshot* Plain;
        };
        const Over overs[] = {
            {QStringLiteral("a column pasted over another cylinder's"), [&] { column(Table::Cylinders, 1, w->mnuPopupCopy)(); },
             [&] { column(Table::Cylinders, 3, w->mnuPopupPaste)(); }, 2, w->MSFlexGrid1(Table::Cylinders).Rows() - 1, 1, &plainPasted},
            {QStringLiteral("a block pasted over another cylinder's"), [&] { blockKey('C', 5, 1, 8, 2); }, [&] { blockKey('V', 5, 3, 5, 3); },
             5, 8, 2, &plainBlockPasted},
        };
        for (const Over& over : overs)
            for (const bool otherForm : {false, true}) {
                enteredAgain();
                MSFlexGrid& h = w->MSFlexGrid1(Table::Cylinders);
                Act(over.Copy);
                if (otherForm)
                    SwitchClearanceForm(*w);
                Act(over.Paste);
                if (otherForm)
                    SwitchClearanceForm(*w);
                VisitModelTabs(*w);
                Analyse(*w);
                const Snapshot pasted = TakeSnapshot(*w);
                QStringList d;
                for (int r = over.FirstRow; r <= over.LastRow; ++r)
                    for (int c = 1; c <= over.Cols; ++c)
                        if (!SameValue(h.TextMatrix(r, c), h.TextMatrix(r, c + 2)))
                            d << QStringLiteral("row %1 \"%2\": column %3 \"%4\" pasted over column %5 shows \"%6\"")
                                     .arg(r)
                                     .arg(h.TextMatrix(r, 0))
                                     .arg(c)
                                     .arg(h.TextMatrix(r, c))
                                     .arg(c + 2)
                                     .arg(h.TextMatrix(r, c + 2));
                if (&view == &views.front() && !otherForm)
                    *over.Plain = pasted;
                else if (view.SameModel)
                    d << ModelDifferences(*over.Plain, pasted, bool(view.Show));
                check(otherForm ? over.Name + QStringLiteral(", clearances shown as volumes or back between the copy and the paste") : over.Name,
                      d, pasted);
            }

        // New: a window as freshly started; and the base unit typed after
        // it gives the same model, results and messages as in a fresh window.
        Act([&] { NewModelCommand(*w); });
        VisitModelTabs(*w);
        {
            const Snapshot afterNew = TakeSnapshot(*w);
            check(QStringLiteral("New"), RoadDifferences(freshWindow, afterNew), afterNew);
            Snapshot typedAfter;
            QStringList toldAfter, d;
            typedAfterNew(*w, typedAfter, toldAfter);
            for (const QString& line : RoadDifferences(typedFresh, typedAfter))
                d << QStringLiteral("the unit typed after New: %1").arg(line);
            if (toldFresh != toldAfter)
                d << QStringLiteral("the unit typed after New, saved: messages \"%1\" -> \"%2\"")
                         .arg(toldFresh.join(QStringLiteral(" | ")), toldAfter.join(QStringLiteral(" | ")));
            check(QStringLiteral("New, then the unit typed again"), d, typedAfter);
        }
    }
    // The table of the cross: views down, roads across.
    qInfo("views x roads: cases/fields compared (failed cases)");
    for (const ModelView& view : views) {
        QStringList cells;
        for (const QString& r : roadOrder) {
            const auto it = table[view.Name].find(r);
            if (it == table[view.Name].end())
                continue;
            cells << QStringLiteral("%1: %2/%3%4").arg(r).arg(it->second.Cases).arg(it->second.Fields)
                         .arg(it->second.Failures ? QStringLiteral(" (%1 failed)").arg(it->second.Failures) : QString());
        }
        qInfo("  %s\n      %s", qPrintable(view.Name), qPrintable(cells.join(QStringLiteral("\n      "))));
    }
    QVERIFY2(Held(), "see the failures above");
}

// ---- Views entered on the way -----------------------------------------------------

// Views the cross enters only from a settled window, entered as a user
// passes through them on the way: the clearance form switched while a
// percent is still in the open cell editor, a gas method chosen and left
// again with the composition as typed (no typing after it), and a column
// copied from an opened model whose advanced rows the file showed, pasted
// after New hid those rows.  Each must show what was typed, analyse as the
// same model typed plainly, and come back from Save and Open as it was.
void TestInputRoads::viewsEnteredOnTheWay()
{
    struct WayView {
        QString Name;
        //! The model typed plainly, as the view must read it.
        std::function<std::unique_ptr<frmMain>()> Plain;
        //! The same model reached on the way; what it showed otherwise than
        //! typed goes to `typed`.
        std::function<std::unique_ptr<frmMain>(QStringList& typed)> OnTheWay;
    };
    const auto cell = [](frmMain& f, int row, int col) { return f.MSFlexGrid1(Table::Cylinders).TextMatrix(row, col); };
    const auto typedGas = [](frmMain& f, QStringList& typed) {
        ShowTab(f, MainTab::GasData);
        TypeBox(f, f.txtVol(RKGas::Methane), QStringLiteral("txtVol(0)"), QStringLiteral("0.875"), typed);
        TypeBox(f, f.txtVol(RKGas::Propane), QStringLiteral("txtVol(2)"), QStringLiteral("0.125"), typed);
    };
    const QString advancedKernel = Path(QStringLiteral("way-advanced.qkf"));
    const std::vector<WayView> views = {
        {QStringLiteral("a clearance left in the open cell editor, clearances shown as volumes and back"),
         [&] {
             auto w = Base();
             QStringList ignored;
             ShowTab(*w, MainTab::Cylinders);
             TypeCells(*w, Table::Cylinders, {{7, 1, QStringLiteral("15")}}, ignored);
             return w;
         },
         [&](QStringList& typed) {
             auto w = Base();
             ShowTab(*w, MainTab::Cylinders);
             MSFlexGrid& g = w->MSFlexGrid1(Table::Cylinders);
             QApplication::setActiveWindow(w.get());
             g.SetFocus();
             w->setCurrentGridIndex(Table::Cylinders);
             g.setRow(7);
             g.setCol(1);
             QTest::keyClick(&g, '1');
             if (!w->txtGridBox->isVisible())
                 typed << QStringLiteral("the clearance cell opened no editor");
             QTest::keyClick(w->txtGridBox, '5');
             SwitchClearanceForm(*w);
             // The volumes shown, the table is clicked (the editor closes)
             // and the clearances are switched back.
             g.setFocus(Qt::MouseFocusReason);
             QCoreApplication::processEvents();
             SwitchClearanceForm(*w);
             if (!SameValue(QStringLiteral("15"), cell(*w, 7, 1)))
                 typed << QStringLiteral("MSFlexGrid1(0) row 7 col 1: \"15\" left in the editor, switched to volumes and back -> \"%1\"")
                              .arg(cell(*w, 7, 1));
             return w;
         }},
        {QStringLiteral("a Redlich-Kwong gas of 12.5 % propane, AGA-8 chosen and Redlich-Kwong again"),
         [&] {
             auto w = Base();
             QStringList ignored;
             typedGas(*w, ignored);
             return w;
         },
         [&](QStringList& typed) {
             auto w = Base();
             typedGas(*w, typed);
             Choose(*w, w->optGasMethod(GasOption::Aga8));
             Choose(*w, w->optGasMethod(GasOption::RedlichKwong));
             for (const auto& [box, text] : {std::pair{RKGas::Methane, QStringLiteral("0.875")}, std::pair{RKGas::Propane, QStringLiteral("0.125")}})
                 if (!SameValue(text, w->txtVol(box).Text()))
                     typed << QStringLiteral("txtVol(%1) typed \"%2\", AGA-8 chosen and Redlich-Kwong again -> \"%3\"")
                                  .arg(box)
                                  .arg(text, w->txtVol(box).Text());
             return w;
         }},
        {QStringLiteral("a column of an imported kernel file whose advanced rows the import showed, pasted after New"),
         [&] {
             // The model with an advanced value of its own, exported: the
             // imported one holds what the paste brings.
             auto w = Base();
             ShowTab(*w, MainTab::Cylinders);
             TypeCell(*w, w->MSFlexGrid1(Table::Cylinders), 21, 2, QStringLiteral("1.1"));
             VisitModelTabs(*w);
             Analyse(*w);
             ExportedByTheMenu(*w, advancedKernel, false);
             return w;
         },
         [&](QStringList& typed) {
             auto w = Fresh(advancedKernel);
             VisitModelTabs(*w);
             MSFlexGrid& g = w->MSFlexGrid1(Table::Cylinders);
             if (g.RowHeight(21) <= 0)
                 typed << QStringLiteral("the import did not show the advanced rows");
             const auto column = [&](MenuItem* command) {
                 ShowTab(*w, MainTab::Cylinders);
                 w->setCurrentGridIndex(Table::Cylinders);
                 g.setRow(g.FixedRows());
                 g.setCol(2);
                 command->Press();
             };
             Act([&] { column(w->mnuPopupCopy); });
             Act([&] { NewModelCommand(*w); });
             TypeTwoStageUnitMethane(*w);
             w->Combo1(Combo::MaxLoadSteps).setListIndex(w->Combo1(Combo::MaxLoadSteps).ListCount() - 1);
             Act([&] { column(w->mnuPopupPaste); });
             if (!SameValue(QStringLiteral("1.1"), g.TextMatrix(21, 2)) || g.RowHeight(21) <= 0)
                 typed << QStringLiteral("MSFlexGrid1(0) row 21 col 2: \"1.1\" copied, New, pasted -> \"%1\"%2")
                              .arg(g.TextMatrix(21, 2), g.RowHeight(21) > 0 ? QString() : QStringLiteral(" [hidden]"));
             return w;
         }},
    };
    for (const WayView& view : views) {
        const QString road = QStringLiteral("%1 [on the way]").arg(view.Name);
        auto plain = view.Plain();
        VisitModelTabs(*plain);
        Analyse(*plain);
        const Snapshot asPlain = TakeSnapshot(*plain);
        plain.reset();
        QStringList typed;
        auto w = view.OnTheWay(typed);
        VisitModelTabs(*w);
        Analyse(*w);
        const Snapshot onTheWay = TakeSnapshot(*w);
        Check(road + QStringLiteral(": shown as typed"), Class::Typical, typed);
        // The analysis as that of the model typed plainly (the saved text
        // goes along the file road below).
        Check(road + QStringLiteral(": analysed as the model typed plainly"), Class::Typical, ModelDifferences(asPlain, onTheWay, false));
        const QString model = Path(QStringLiteral("way%1.zlt").arg(++trip));
        const QStringList told = SaveAs(*w, model);
        auto v = OpenedFresh(model);
        Analyse(*v);
        Check(road + QStringLiteral(": Save, Open in a fresh window"), Class::Typical, RoadDifferences(onTheWay, TakeSnapshot(*v)), told);
    }
    QVERIFY2(Held(), "see the failures above");
}

// ---- Views along the file roads ---------------------------------------------------

// Values the cross's base model leaves as a new model has them, taken along
// the roads through the files: the pin-reversal checks in steps of 1 degree
// and unit and frame names of 32 letters, some beyond ASCII (the kernel and
// viewer files hold names in 32 bytes), along Save and Open, and along the
// kernel file by the menu and the viewer file, then Save and Open.  Every
// field comes back as typed, or the export named it.
void TestInputRoads::viewsAlongTheFileRoads()
{
    struct FileView {
        QString Name;
        std::function<void(frmMain&, QStringList& typed)> Enter;
    };
    const QString longName = QStringLiteral("Station Müller-Lüdenscheid Größe");
    // Typed key by key, a letter beyond ASCII as the keyboard that has it
    // sends it.
    const auto typeLetters = [](QWidget* into, const QString& text) {
        for (const QChar c : text)
            if (c.unicode() < 128)
                QTest::keyClick(into, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, into, Qt::Key_unknown, QString(c), Qt::NoModifier);
    };
    const auto typeName = [&](frmMain& f, int box, const QString& text, QStringList& typed) {
        TextBox& b = f.Text1(box);
        QApplication::setActiveWindow(&f);
        b.setFocus(Qt::TabFocusReason);
        b.selectAll();
        typeLetters(&b, text);
        b.LostFocus.Raise();
        Note(typed, QStringLiteral("Text1(%1)").arg(box), text, b.Text());
    };
    const std::vector<FileView> views = {
        {QStringLiteral("pin reversal checked in steps of 1 degree"),
         [](frmMain& f, QStringList& typed) {
             ShowTab(f, MainTab::GeneralFrame);
             ComboBox& steps = f.Combo1(Combo::PinReversalIncrement);
             Act([&] { steps.setListIndex(steps.ListCount() - 1); });
             if (!steps.Text().trimmed().startsWith(QStringLiteral("1°")))
                 typed << QStringLiteral("Combo1(8) shows \"%1\" for its last entry").arg(steps.Text());
         }},
        {QStringLiteral("unit and frame names of 32 letters, some beyond ASCII"),
         [&](frmMain& f, QStringList& typed) {
             ShowTab(f, MainTab::GeneralFrame);
             typeName(f, Box::UnitName, longName, typed);
             typeName(f, Box::FrameName, QStringLiteral("Rahmen für Öl- und Gasförderöfen"), typed);
         }},
    };
    for (const FileView& view : views) {
        const QString road = QStringLiteral("%1 [through the exports]").arg(view.Name);
        QStringList typed;
        auto w = Base();
        view.Enter(*w, typed);
        VisitModelTabs(*w);
        Analyse(*w);
        const Snapshot inView = TakeSnapshot(*w);
        Check(road + QStringLiteral(": typed"), Class::Typical, typed);
        const QString model = Path(QStringLiteral("file-view%1.zlt").arg(++trip));
        const QStringList told = SaveAs(*w, model);
        Check(road + QStringLiteral(": Save, Open in a fresh window"), Class::Typical, RoadDifferences(inView, TakeSnapshot(*OpenedAndAnalysed(model))), told);
        for (const bool viewer : {false, true}) {
            const QString file = Path(QStringLiteral("file-view%1.%2").arg(++trip).arg(viewer ? QStringLiteral("zvf") : QStringLiteral("qkf")));
            QStringList exported = ExportedByTheMenu(*w, file, viewer);
            const QString name = road + (viewer ? QStringLiteral(": viewer file imported, Save, Open") : QStringLiteral(": kernel file imported by the menu, Save, Open"));
            if (!QFile::exists(file)) {
                Check(name, Class::Typical, {QStringLiteral("no file written: %1").arg(exported.join(QStringLiteral(" | ")))}, exported);
                continue;
            }
            const QString saved = Path(QStringLiteral("file-view%1-imported.zlt").arg(trip));
            QFile::remove(saved);
            exported << ImportedByTheMenuAndSaved(file, viewer, saved);
            if (qEnvironmentVariableIsSet("ZOLT_VIEWS_TOLD"))
                qInfo("told on %s: %s", qPrintable(name), qPrintable(exported.join(QStringLiteral(" | ")).replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')).left(1500)));
            Check(name, Class::Typical, FileRoadDifferences(inView, TakeSnapshot(*OpenedAndAnalysed(saved)), exported), exported);
        }
    }
    QVERIFY2(Held(), "see the failures above");
}

// ---- Cell commands through the clearance views ----------------------------------

// The clearance form is a view of the clearances, and hiding the advanced
// rows a view of the cylinder table: every command that copies, moves or
// fills cells of the two clearance tables gives the same model whatever
// form the tables show and whether the advanced rows show.  Each command is found, not named:
// every table key (each Ctrl+letter and Ctrl+digit, the load-step rows'
// Shift and Alt keys, Delete) and every entry of the cylinder table's
// column pop-up menu, run at a clearance cell after a single cell and a
// column of other ends (of other swept volumes) were copied.  It runs in
// the plain view, and again in each view (the clearances shown as volumes,
// the advanced rows hidden), entered before the copies or between the
// copies and the command, and left after it: the model, what the analysis
// reads and what Save writes, must be the plain run's.
void TestInputRoads::cellCommandsThroughTheClearanceViews()
{
    // The base model with clearances of places of their own in both tables,
    // the Alternate Method in force, saved once and opened for each run.
    QString model;
    {
        auto w = Base();
        QStringList typed;
        ShowTab(*w, MainTab::Cylinders);
        TypeCells(*w, Table::Cylinders,
                  {{7, 1, QStringLiteral("15.37")}, {7, 2, QStringLiteral("16.25")}, {7, 3, QStringLiteral("14.5")},
                   {7, 4, QStringLiteral("17.125")}},
                  typed);
        ShowLoadStepPage(*w, Table::Devices);
        TypeCells(*w, Table::Devices, {{3, 1, QString()}}, typed);
        TypeCells(*w, Table::Sequence, {{2, 1, QString()}}, typed);
        Act([&] { w->chkDoNotUseLSClr->click(); });
        ShowLoadStepPage(*w, Table::Clearances);
        TypeCells(*w, Table::Clearances,
                  {{2, 1, QStringLiteral("Full")},        {2, 2, QStringLiteral("18.5")},  {2, 3, QStringLiteral("21.25")},
                   {2, 4, QStringLiteral("14.5")},        {2, 5, QStringLiteral("17.125")}, {3, 1, QStringLiteral("Second")},
                   {3, 2, QStringLiteral("18.5")},        {3, 3, QStringLiteral("35.75")}, {3, 4, QStringLiteral("14.5")},
                   {3, 5, QStringLiteral("17.125")},      {4, 1, QStringLiteral("Third")}, {4, 2, QStringLiteral("19.375")},
                   {4, 3, QStringLiteral("21.25")},       {4, 4, QStringLiteral("27.375")}, {4, 5, QStringLiteral("16.5")}},
                  typed);
        // Advanced values of their own in each cylinder's ends, which a
        // column or Copy Data carries whether their rows show or not.
        TypeCells(*w, Table::Cylinders,
                  {{19, 1, QStringLiteral("4.5")}, {21, 2, QStringLiteral("1.0375")}, {22, 3, QStringLiteral("0.9625")},
                   {25, 1, QStringLiteral("2.25")}, {28, 4, QStringLiteral("1.5")}},
                  typed);
        Check(QStringLiteral("cell commands: the base model typed"), Class::Typical, typed);
        VisitModelTabs(*w);
        Analyse(*w);
        model = Path(QStringLiteral("cell-commands.zlt"));
        QFile::remove(model);
        SaveAs(*w, model);
    }

    // Where each table's commands run: the copied cell and column, and the
    // cell the command runs at (another end, of another swept volume).
    struct Place {
        int Table, CopyRow, CopyCol, Row, Col;
    };
    const Place places[] = {{Table::Cylinders, 7, 2, 7, 3}, {Table::Clearances, 2, 4, 3, 3}};
    const auto key = [](frmMain& f, int table, int row, int col, int code, int shift) {
        MSFlexGrid& g = f.MSFlexGrid1(table);
        ShowTab(f, table == Table::Cylinders ? MainTab::Cylinders : MainTab::LoadSteps);
        f.setCurrentGridIndex(table);
        g.setRow(row);
        g.setCol(col);
        g.setRowSel(row);
        g.setColSel(col);
        int k = code;
        g.KeyDown.Raise(k, shift);
    };
    struct CellCommand {
        QString Name;
        std::function<void(frmMain&)> Run;
    };
    std::vector<CellCommand> commands;
    for (const Place& p : places) {
        std::vector<std::pair<int, int>> keys;
        for (int k = 'A'; k <= 'Z'; ++k)
            keys.emplace_back(k, vbCtrlMask);
        for (int k = '0'; k <= '9'; ++k)
            keys.emplace_back(k, vbCtrlMask);
        for (int k : {int(vbKey::Delete), int(vbKey::Insert)})
            keys.emplace_back(k, vbShiftMask);
        for (int k : {int(vbKey::Up), int(vbKey::Down)})
            keys.emplace_back(k, vbAltMask);
        keys.emplace_back(vbKey::Delete, 0);
        for (const auto& [code, shift] : keys)
            commands.push_back({QStringLiteral("MSFlexGrid1(%1) key %2%3")
                                    .arg(p.Table)
                                    .arg(shift == vbCtrlMask ? QStringLiteral("Ctrl+") : shift == vbShiftMask ? QStringLiteral("Shift+")
                                                                                        : shift == vbAltMask ? QStringLiteral("Alt+") : QString())
                                    .arg(code == vbKey::Delete ? QStringLiteral("Delete") : code == vbKey::Insert ? QStringLiteral("Insert")
                                         : code == vbKey::Up ? QStringLiteral("Up") : code == vbKey::Down ? QStringLiteral("Down")
                                                             : QString(QChar(code))),
                                [=](frmMain& f) { key(f, p.Table, p.Row, p.Col, code, shift); }});
        // The Edit menu's Paste: the keys to the table that has the focus.
        commands.push_back({QStringLiteral("MSFlexGrid1(%1) menu Edit > Paste").arg(p.Table), [=](frmMain& f) {
                                key(f, p.Table, p.Row, p.Col, 0, 0);
                                MSFlexGrid& g = f.MSFlexGrid1(p.Table);
                                QApplication::setActiveWindow(&f);
                                g.setFocus(Qt::OtherFocusReason);
                                f.mnuPaste->Press();
                                QCoreApplication::processEvents();
                            }});
    }
    // Blocks over every row of two cylinder ends, advanced rows included:
    // deleted, cut, and copied and pasted over the next cylinder.
    {
        const auto block = [](frmMain& f, int left, int right) {
            MSFlexGrid& g = f.MSFlexGrid1(Table::Cylinders);
            ShowTab(f, MainTab::Cylinders);
            f.setCurrentGridIndex(Table::Cylinders);
            g.setRow(2);
            g.setCol(left);
            g.setRowSel(g.Rows() - 1);
            g.setColSel(right);
            return &g;
        };
        commands.push_back({QStringLiteral("MSFlexGrid1(0) block of columns 3-4, Delete"), [=](frmMain& f) {
                                int k = vbKey::Delete;
                                block(f, 3, 4)->KeyDown.Raise(k, 0);
                            }});
        commands.push_back({QStringLiteral("MSFlexGrid1(0) block of columns 3-4, Ctrl+X"), [=](frmMain& f) {
                                int k = 'X';
                                block(f, 3, 4)->KeyDown.Raise(k, vbCtrlMask);
                            }});
        commands.push_back({QStringLiteral("MSFlexGrid1(0) block of columns 1-2, Ctrl+C, Ctrl+V at column 3"), [=](frmMain& f) {
                                int c = 'C', v = 'V';
                                block(f, 1, 2)->KeyDown.Raise(c, vbCtrlMask);
                                MSFlexGrid& g = *block(f, 3, 3);
                                g.setRowSel(2);
                                g.KeyDown.Raise(v, vbCtrlMask);
                            }});
    }
    // The column pop-up's entries, as the menu holds them (the cylinder
    // table's own entries shown, as its right-click shows them).
    {
        auto w = Fresh();
        std::vector<std::pair<QString, int>> entries;
        std::function<void(QMenu*, const QString&, std::vector<int>)> walk = [&](QMenu* menu, const QString& path, std::vector<int> at) {
            const QList<QAction*> actions = menu->actions();
            for (int i = 0; i < actions.size(); ++i) {
                QAction* a = actions[i];
                if (a->isSeparator() || a->text().isEmpty())
                    continue;
                const QString name = path + QStringLiteral(" > ") + QString(a->text()).remove(QLatin1Char('&'));
                std::vector<int> here = at;
                here.push_back(i);
                if (a->menu())
                    walk(a->menu(), name, here);
                else
                    commands.push_back({name, [here, key](frmMain& f) {
                                            // Cylinder 2's head end current, as a right-click leaves it.
                                            key(f, Table::Cylinders, 2, 3, 0, 0);
                                            f.mnuCopyCylinderData->setVisible(true);
                                            f.mnuCylQuickList->setVisible(true);
                                            QMenu* m = f.mnuEditPopup->SubMenu();
                                            for (std::size_t d = 0; d + 1 < here.size(); ++d)
                                                m = m->actions()[here[d]]->menu();
                                            QAction* a = m->actions()[here.back()];
                                            WithWindowsClosed([&] { a->trigger(); });
                                        }});
            }
        };
        walk(w->mnuEditPopup->SubMenu(), QStringLiteral("pop-up"), {});
    }

    const auto copies = [&](frmMain& f) {
        for (const Place& p : places)
            key(f, p.Table, p.CopyRow, p.CopyCol, 'C', vbCtrlMask);
        // Cylinder 1's head-end column.
        key(f, Table::Cylinders, 2, 1, 0, 0);
        f.mnuPopupCopy->Press();
    };
    // The views a command runs through: entered before the copies or
    // between the copies and the command, left after it.
    struct CommandView {
        QString Name;
        std::function<void(frmMain&)> Enter;
        std::function<QStringList(frmMain&)> Leave; //!< what leaving it said
    };
    const CommandView views[] = {
        {QStringLiteral("clearances shown as volumes"), [](frmMain& f) { SwitchClearanceForm(f); },
         [](frmMain& f) {
             Answer({6, 6, 6, 6});
             WithWindowsClosed([&] { f.mnuClrAsVol->Press(); });
             const QStringList said = Shown();
             Answer();
             return said;
         }},
        {QStringLiteral("advanced rows hidden"), [](frmMain& f) { Act([&] { HideAdvancedInputs(f); }); },
         [](frmMain& f) {
             Act([&] { ShowAdvancedInputs(f); });
             return QStringList();
         }},
        {QStringLiteral("composition in the other unit"), [](frmMain& f) { ChooseOtherCompositionUnit(f); },
         [](frmMain& f) {
             Answer({6, 6, 6, 6});
             ChooseOtherCompositionUnit(f);
             const QStringList said = Shown();
             Answer();
             return said;
         }},
        {QStringLiteral("the Standard Method chosen"), [](frmMain& f) {
             ShowLoadStepPage(f, Table::Devices);
             Act([&] { f.chkDoNotUseLSClr->click(); });
         },
         [](frmMain& f) {
             Answer({6, 6, 6, 6});
             ShowLoadStepPage(f, Table::Devices);
             WithWindowsClosed([&] { f.chkDoNotUseLSClr->click(); });
             const QStringList said = Shown();
             Answer();
             return said;
         }},
    };
    enum Switch { Plain, BeforeTheCopies, BeforeTheCommand };
    QStringList told;
    // Runs commands one after another in a window opened afresh.
    const auto runAll = [&](const std::vector<const CellCommand*>& cs, const CommandView* view, Switch when) {
        auto w = OpenedFresh(model);
        if (when == BeforeTheCopies)
            view->Enter(*w);
        Act([&] { copies(*w); });
        if (when == BeforeTheCommand)
            view->Enter(*w);
        for (const CellCommand* c : cs)
            Act([&] { c->Run(*w); });
        told.clear();
        if (when != Plain)
            told = view->Leave(*w);
        VisitModelTabs(*w);
        Analyse(*w);
        return TakeSnapshot(*w);
    };
    const auto run = [&](const CellCommand& c, const CommandView* view, Switch when) { return runAll({&c}, view, when); };
    int compared = 0;
    const auto compare = [&](const QString& name, const Snapshot& plain, const Snapshot& viewed, const CommandView& view, Switch when) {
        ++compared;
        Check(QStringLiteral("cell command %1, %2 %3")
                  .arg(name, view.Name, when == BeforeTheCopies ? QStringLiteral("before the copies") : QStringLiteral("before the command")),
              Class::Typical, ModelDifferences(plain, viewed), told);
    };
    // Most keys do nothing at a clearance cell.  A command that changes
    // nothing in the plain view must change nothing in a view either: those
    // run one after another in one window of each view, and only when that
    // window's model differs does each run alone, to be named.
    const Snapshot untouched = runAll({}, nullptr, Plain);
    std::vector<const CellCommand*> changeNothing;
    for (const CellCommand& c : commands) {
        const Snapshot plain = run(c, nullptr, Plain);
        if (ModelDifferences(untouched, plain).isEmpty()) {
            changeNothing.push_back(&c);
            continue;
        }
        for (const CommandView& view : views)
            for (const Switch when : {BeforeTheCopies, BeforeTheCommand})
                compare(c.Name, plain, run(c, &view, when), view, when);
    }
    for (const CommandView& view : views)
        for (const Switch when : {BeforeTheCopies, BeforeTheCommand}) {
            const Snapshot viewed = runAll(changeNothing, &view, when);
            if (ModelDifferences(untouched, viewed).isEmpty()) {
                compare(QStringLiteral("each of the %1 that change nothing in the plain view").arg(changeNothing.size()), untouched, viewed,
                        view, when);
                compared += int(changeNothing.size()) - 1;
                continue;
            }
            for (const CellCommand* c : changeNothing)
                compare(c->Name, untouched, run(*c, &view, when), view, when);
        }
    qInfo("cell commands through the views: %d commands (%d of them change nothing in the plain view), %d views, %d runs compared",
          int(commands.size()), int(changeNothing.size()), int(std::size(views)), compared);
    QVERIFY2(Held(), "see the failures above");
}

// ---- Unit boxes switched and back -------------------------------------------------

// Every unit-converting box of the registered windows that holds a value,
// its unit switched by its units label to each other unit of its list and
// back, the value box entered and left after each switch as a user does
// when reading it: the box holds the value it held (looking changes
// nothing), to a part in a million.
void TestInputRoads::unitBoxesSwitchedAndBack()
{
    auto w = Base();
    QStringList d;
    int boxes = 0, switches = 0;
    const auto pick = [](UnitConvertTextbox& b, int entry) {
        QApplication::setActiveWindow(b.window());
        b.Label1->MouseDown.Raise(vbRightButton, 0, 0, 0);
        b.Combo1->setCurrentIndex(entry);
        Q_EMIT b.Combo1->activated(entry);
        // The value box is entered and left again.
        b.Text1->setFocus(Qt::MouseFocusReason);
        b.Text1->LostFocus.Raise();
        QCoreApplication::processEvents();
    };
    for (const QString& name : ToolWindowNames())
        WithWindowsClosed([&] { ShowToolWindow(name, w.get(), false); }, [&](QWidget& win) {
            int k = -1;
            for (UnitConvertTextbox* b : Controls<UnitConvertTextbox>(win)) {
                ++k;
                if (!b->isVisible() || !b->isEnabled() || b->LockUnits() || b->Text1->Text().trimmed().isEmpty())
                    continue;
                int was = -1;
                for (int i = 0; i < b->Combo1->count(); ++i)
                    if (b->Combo1->itemText(i).trimmed() == b->DisplayUnit().trimmed())
                        was = i;
                if (was < 0)
                    continue;
                ++boxes;
                const float value = b->ReturnValue();
                const QString shown = b->Text1->Text();
                for (int i = 0; i < b->Combo1->count(); ++i) {
                    if (i == was)
                        continue;
                    ++switches;
                    const QString unit = b->Combo1->itemText(i).trimmed();
                    Answer();
                    pick(*b, i);
                    pick(*b, was);
                    Answer();
                    if (std::fabs(double(b->ReturnValue()) - double(value)) > 1e-6 * std::fabs(double(value)) + 1e-30) {
                        d << QStringLiteral("%1 unit box #%2 \"%3 %4\": shown in %5 and back -> \"%6\" (%7 -> %8)")
                                 .arg(name, QString::number(k), shown, b->DisplayUnit(), unit, b->Text1->Text())
                                 .arg(double(value), 0, 'g', 9)
                                 .arg(double(b->ReturnValue()), 0, 'g', 9);
                        break;
                    }
                }
            }
            return false; // closed as it is
        });
    Answer();
    qInfo("unit boxes switched and back: %d boxes, %d switches", boxes, switches);
    QVERIFY2(boxes > 0, "no unit box with a value reached");
    Check(QStringLiteral("unit boxes switched to each unit and back"), Class::Typical, d);
    QVERIFY2(Held(), "see the failures above");
}

QTEST_MAIN(TestInputRoads)
#include "tst_inputroads.moc"
