// How engineers type, on a German desktop (the keyboard's decimal key gives
// ","): every number box and every table cell that holds a number, of the
// main window's model tabs and of every registered window, found by walking
// the controls.
//   - Typed with real key events, its whole part, the decimal key and a 5
//     ("1200,5"), and committed as a user does (Tab, Enter, a click on the
//     table or elsewhere): it then shows the number meant (1200.5, to the
//     places it shows), or a message was shown and it kept what it held;
//     never another number (12005, 1200).  A window whose values are taken
//     shows them again when opened anew.
//   - Then a number with an exponent typed key by key ("-1,2E-4", "2,5e-5"),
//     ended by Enter, Tab or a click: the number the text writes, worked out
//     from it in decimal, or a message (the keys stop at a message, as a
//     user reads it before typing on).  A box that holds its value to a
//     range is also given a value beyond it, ended by each of the three:
//     the number typed or a message.
//   - Every gas method's page is reached by choosing its method (the
//     coefficient tables filled first), so that its boxes and tables are
//     typed like every other.
//   - "15,5", "1.234,5" and "1,5E3" pasted by Ctrl+V into the first number
//     box of each window and the first number cell of each table: likewise
//     the number meant (15.5, 1234.5, 1500) or a message and the old value.
//   - A paste is no typing: those texts and "1,234.5", pasted into the first
//     number box of each main-window tab and the first number cell of each
//     table, read the same on a German and on a US desktop.
//   - Every third input is typed as an engineer corrects a value: the box
//     clicked into (a cell opened by a double click), the old text taken
//     away by Backspace key by key, the new one typed.
//   - Every third box is typed at once as it takes the focus, as a quick
//     typist does: its first key goes in before the box's own select-all on
//     entry has had its turn, the rest after it; every key goes in.
//   - Every number box of each registered window that writes into the
//     model given a number far beyond what it holds (987654.5, of either
//     sign) and the window taken: a message, or the window opened anew
//     shows the number typed (a window that speaks as it is taken has its
//     boxes typed one at a time, so that the message belongs to the box).
//   - A cell typed changes no other filled cell of its table (the other end
//     of a cylinder keeps its own value).
//   - An empty cell of the main window's tables below a filled one, opened
//     by a double click and left by a click on the table without a key,
//     stays empty, and so does every other cell.
//   - The dialogs a window's lists open over it (a choice that needs more
//     items asks for them): every entry of each list of every registered
//     window is chosen as a user picks it, and the first dialog of each kind
//     that comes up is typed as the windows are.
// Each input that gives another number is a failure, named with its window.
#include "GermanDesktop.h"
#include "SweepActions.h"
#include "TypedTwoStageUnit.h"
#include "WindowSnapshot.h"
#include "WindowWalk.h"

#include "foundation/QorMsgBox.h"
#include "foundation/ToolWindows.h"
#include "foundation/main/ProgramWindows.h"
#include "mainwindow/FileCommands.h"
#include "mainwindow/ModelFiles.h"
#include "mainwindow/UnitEntryWindow.h"
#include "mainwindow/frmMainControls.h"
#include "mainwindow/frmViewerOptions.h"
#include "platform/CommonDialog.h"
#include "platform/NumberKeys.h"
#include "platform/SSTab.h"
#include "platform/UnitConvertTextbox.h"

#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <array>
#include <clocale>
#include <cmath>
#include <map>
#include <set>

using namespace zolt;
using namespace zolt::testing;

namespace {

QString Plain(QString caption) { return caption.remove(QLatin1Char('&')).trimmed(); }

const QStringList TakeCaptions = {QStringLiteral("OK"),   QStringLiteral("Continue, Update"), QStringLiteral("Save"),
                                  QStringLiteral("Done"), QStringLiteral("Accept"),           QStringLiteral("Update"),
                                  QStringLiteral("Close")};

//! Presses the window's take button (the close box when it has none).
void Take(QWidget& win)
{
    for (const QString& caption : TakeCaptions)
        for (CommandButton* b : Controls<CommandButton>(win))
            if (b->isVisible() && b->isEnabled() && Plain(b->Caption()) == caption) {
                QPointer<CommandButton> press = b;
                QTimer::singleShot(0, b, [press] {
                    if (press)
                        press->Press();
                });
                return;
            }
    QPointer<QWidget> w = &win;
    QTimer::singleShot(0, &win, [w] {
        if (w)
            w->close();
    });
}

//! A box or table cell a user types into, with the tab pages to turn to.
struct Input {
    QString Name;
    QPointer<TextBox> Box;
    QPointer<MSFlexGrid> Grid;
    int Row = -1, Col = -1;
    std::vector<std::pair<QPointer<SSTab>, int>> Pages;
};

void Reach(const Input& in)
{
    for (const auto& [tabs, page] : in.Pages)
        if (tabs && tabs->Tab() != page && tabs->TabEnabled(page))
            tabs->setTab(page);
}

//! Whether the input is shown and takes keys (once reached).
bool Reachable(const Input& in)
{
    const QWidget* w = in.Box ? static_cast<const QWidget*>(in.Box.data()) : in.Grid.data();
    return w && w->isVisible() && w->isEnabled();
}

QString TextOf(const Input& in)
{
    if (in.Box)
        return in.Box->Text();
    if (in.Grid)
        return in.Grid->TextMatrix(in.Row, in.Col);
    return {};
}

//! Whether a text is a number written with an exponent ("-1.2E-4").
bool ExponentForm(const QString& t)
{
    static const QRegularExpression form(QStringLiteral("^\\s*[-+]?\\d+(\\.\\d*)?[eE][-+]?\\d+\\s*$"));
    return form.match(t).hasMatch();
}

//! The number a text shows: US text, thousands grouped or not, or a number
//! with an exponent.
bool Number(const QString& t, double* v = nullptr)
{
    QString plain;
    if (ExponentForm(t))
        plain = t.trimmed();
    else if (!PlainUSNumber(t, plain))
        return false;
    bool ok = false;
    const double x = plain.toDouble(&ok);
    if (v)
        *v = x;
    return ok;
}

//! Every box and every cell of the given tables under root (each page of its
//! tab controls turned to), skipping the cell editors and the boxes of lists.
std::vector<Input> InputsUnder(const QString& owner, QWidget& root, const std::vector<std::pair<QPointer<SSTab>, int>>& pages,
                               const std::function<bool(const MSFlexGrid*)>& tableTakes, const QWidget* editor,
                               std::set<const QWidget*>& seen)
{
    std::vector<Input> out;
    for (TextBox* b : Controls<TextBox>(root)) {
        if (seen.count(b) || b == editor || !b->isVisible() || !b->isEnabled() || b->Locked()
            || dynamic_cast<ComboBox*>(b->parent()))
            continue;
        // A table's own cell editor is typed into through its table.
        if (b->parentWidget() == b->window() && !b->isVisibleTo(b->window()))
            continue;
        seen.insert(b);
        Input in;
        in.Name = QStringLiteral("%1 box %2").arg(owner, b->objectName().isEmpty() ? QStringLiteral("#%1").arg(out.size()) : b->objectName());
        in.Box = b;
        in.Pages = pages;
        out.push_back(in);
    }
    int tables = 0;
    for (MSFlexGrid* g : Controls<MSFlexGrid>(root)) {
        const int n = tables++;
        if (seen.count(g) || !g->isVisible() || !g->isEnabled() || !tableTakes(g))
            continue;
        seen.insert(g);
        for (int row = g->FixedRows(); row < g->Rows(); ++row)
            for (int col = g->FixedCols(); col < g->Cols(); ++col)
                if (g->RowHeight(row) > 0 && g->ColWidth(col) > 0) {
                    Input in;
                    in.Name = QStringLiteral("%1 table %2 row %3 col %4").arg(owner, g->objectName().isEmpty() ? QString::number(n) : g->objectName()).arg(row).arg(col);
                    in.Grid = g;
                    in.Row = row;
                    in.Col = col;
                    in.Pages = pages;
                    out.push_back(in);
                }
    }
    return out;
}

//! Every input under root, then on every page of every tab control in it.
std::vector<Input> InputsOf(const QString& owner, QWidget& root, const std::function<bool(const MSFlexGrid*)>& tableTakes,
                            const QWidget* editor, std::vector<std::pair<QPointer<SSTab>, int>> pages = {})
{
    std::set<const QWidget*> seen;
    std::vector<Input> out = InputsUnder(owner, root, pages, tableTakes, editor, seen);
    for (SSTab* tabs : Controls<SSTab>(root)) {
        if (!tabs->isVisible() || !tabs->isEnabled())
            continue;
        const int was = tabs->Tab();
        for (int p = 0; p < tabs->Tabs(); ++p)
            if (tabs->TabEnabled(p)) {
                tabs->setTab(p);
                auto here = pages;
                here.emplace_back(tabs, p);
                for (Input& in : InputsUnder(owner, *tabs, here, tableTakes, editor, seen))
                    out.push_back(std::move(in));
            }
        tabs->setTab(was);
    }
    return out;
}

//! Lets the select-all that follows a box's entry have its turn, as the
//! boxes under root report it: each such box has a child named
//! "keysSinceEntry" until then.
void AwaitEntrySelections(const QWidget& root)
{
    [[maybe_unused]] const bool settled =
        QTest::qWaitFor([&] { return !root.findChild<QObject*>(QStringLiteral("keysSinceEntry")); }, 60000);
}

//! The point of the current cell of `g`, in its viewport.
QPoint CurrentCellPoint(MSFlexGrid& g)
{
    return {ToPixels(g.CellLeft()) - g.viewport()->x() + ToPixels(g.CellWidth()) / 2,
            ToPixels(g.CellTop()) - g.viewport()->y() + ToPixels(g.CellHeight()) / 2};
}

//! Every cell text of a table, row by row.
std::vector<QString> CellsOf(const MSFlexGrid& g)
{
    std::vector<QString> cells;
    for (int row = 0; row < g.Rows(); ++row)
        for (int col = 0; col < g.Cols(); ++col)
            cells.push_back(g.TextMatrix(row, col));
    return cells;
}

//! The filled cells of a table, other than (row, col), that hold another
//! text than before: "row r col c \"before\" -> \"after\"".
QStringList OtherCellsChanged(const MSFlexGrid& g, const std::vector<QString>& before, int row, int col)
{
    QStringList changed;
    const std::vector<QString> after = CellsOf(g);
    if (after.size() != before.size())
        return {QStringLiteral("the table changed its size")};
    for (std::size_t i = 0; i < after.size(); ++i) {
        const int r = int(i) / g.Cols(), c = int(i) % g.Cols();
        if ((r != row || c != col) && !before[i].trimmed().isEmpty() && after[i] != before[i])
            changed << QStringLiteral("row %1 col %2 \"%3\" -> \"%4\"").arg(r).arg(c).arg(before[i], after[i]);
    }
    return changed;
}

//! How a typed value is committed.
enum class Commit { Tab, Enter, Click };
const char* CommitName(Commit c)
{
    switch (c) {
    case Commit::Tab: return "Tab";
    case Commit::Enter: return "Enter";
    case Commit::Click: return "a click elsewhere";
    }
    return "";
}

//! A result that is not the number typed on purpose: failures the Pattern
//! matches, for Reason.
struct Kept {
    const char* Pattern;
    const char* Reason;
};

const Kept KeptOnPurpose[] = {
    {"^frmConvertMassVol box #1: .* ended by (a click elsewhere|Tab|Enter): ",
     "the converter's right flow box is its result: leaving it for the next box converts the left flow into it again"},
    {"^frmMoreConstraints box #7: taken as \"10\\.5\", opened again \"10\\.00\"$",
     "the maximum compression ratio is kept at 10 or below when the window is taken"},
    {"^main window table 0 row ([234]) col ([0-9]+): .* changed other cells: row \\1 col [0-9]+ \"[^\"]*\" -> \"[^\"]*\"$",
     "stage, throw and lube factor are one value of the cylinder: typed into one end, they are the other end's too"},
    {"^frmEstimateDevices box [^:]+: .* after Backspace over the old text, .*",
     "Backspace is no key of the estimator's boxes (a value is typed over its selection or cut with Delete): the box "
     "shows the old text with the new one after it"},
    {"^main window, gas method 1 box #[0-9]+: \"0,5\" typed [^:]*: \"0\" -> \"0\\.[0-4][0-9]*\" with a message$",
     "an AGA-8 entry beyond its component's extended range (0.5 is 50 %) is told and set to that range's limit"},
    {"^frmEstimateDevices box (Text1\\(4\\)|Text2\\([2-5]\\)): .* typed with ",
     "the valve-device estimator's result boxes are written again from its inputs at each change of a box"},
};

//! Messages shown by a control's own message box (the unit-converting box
//! is below the program's message box): answered OK and counted.
int& OwnBoxesShown()
{
    static int shown = 0;
    return shown;
}

//! Whether a message was shown since the last Answer() (and OwnBoxesShown()
//! was set to 0).
bool Told() { return !MsgBoxScript::Calls().isEmpty() || OwnBoxesShown() > 0; }

//! A US desktop (decimal point, "," groups thousands) for a while, inside
//! the German one of the course.
class USDesktop {
public:
    USDesktop()
    {
        const char* now = std::setlocale(LC_ALL, nullptr);
        m_previous = now ? now : "C";
        std::setlocale(LC_ALL, "C.UTF-8");
        m_seps = {LocaleDecimalPoint, LocaleGroupSeparator, DecimalSep, ThousandsSep};
        LocaleDecimalPoint = DecimalSep = ".";
        LocaleGroupSeparator = ThousandsSep = ",";
    }
    ~USDesktop()
    {
        std::setlocale(LC_ALL, m_previous.c_str());
        LocaleDecimalPoint = m_seps[0];
        LocaleGroupSeparator = m_seps[1];
        DecimalSep = m_seps[2];
        ThousandsSep = m_seps[3];
    }
    USDesktop(const USDesktop&) = delete;
    USDesktop& operator=(const USDesktop&) = delete;

private:
    std::string m_previous;
    std::array<std::string, 4> m_seps;
};

struct Tally {
    int Reached = 0, Keys = 0, Corrected = 0, Quick = 0, Pastes = 0, Dropped = 0, Refused = 0, Failures = 0, LeftEmpty = 0;
};

} // namespace

class TestDecimalKeys : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowEnv> env;
    std::map<QString, Tally> tally;
    QStringList failures;

    std::unique_ptr<frmMain> Base()
    {
        Answer();
        auto w = LoadedWindow();
        w->show();
        QApplication::setActiveWindow(w.get());
        TypeTwoStageUnitMethane(*w);
        w->Combo1(Combo::MaxLoadSteps).setListIndex(w->Combo1(Combo::MaxLoadSteps).ListCount() - 1);
        ShowAdvancedInputs(*w);
        // The gas-data coefficients of every stage, some with an exponent,
        // so that their cells are typed into like the others.
        const char* coefficients[] = {"4.5", "-0.0012", "1.2E-5", "-3.5E-9", "0.65"};
        for (int row = 1; row <= 5; ++row)
            for (int stage = 1; stage <= 2; ++stage)
                w->MSFlexGrid1(Table::HeatCapacity).setTextMatrix(row, stage, QLatin1String(coefficients[row - 1]));
        const char* zData[] = {"0.9971", "1.5", "-0.0002", "3E-6", "0.25", "-1.5E-4", "0.001"};
        for (int col = 1; col <= 7; ++col)
            w->MSFlexGrid1(Table::Compressibility).setTextMatrix(1, col, QLatin1String(zData[col - 1]));
        for (int tab = MainTab::GeneralFrame; tab <= MainTab::Analyze; ++tab)
            if (w->SSTab1->TabEnabled(tab))
                w->SSTab1->setTab(tab);
        w->SSTab1->setTab(MainTab::GeneralFrame);
        Answer();
        WithWindowsClosed([&] { w->Form_KeyDown(vbKey::F10, 0); });
        Answer();
        w->Session.ModelChanged = false;
        return w;
    }

    //! The editor a cell opens, or null.
    static TextBox* OpenedEditor(const MSFlexGrid& g)
    {
        auto* editor = dynamic_cast<TextBox*>(QApplication::focusWidget());
        return editor && static_cast<QWidget*>(editor) != &g && editor->isVisible() ? editor : nullptr;
    }

    //! Ends an edit as a user does: Tab or Enter in the box or cell editor,
    //! or a click on something else (the table, for a cell).
    static void CommitBy(const Input& in, QWidget& editor, Commit how)
    {
        switch (how) {
        case Commit::Tab: QTest::keyClick(&editor, Qt::Key_Tab); break;
        case Commit::Enter: QTest::keyClick(&editor, Qt::Key_Return); break;
        case Commit::Click:
            if (in.Grid)
                in.Grid->setFocus(Qt::MouseFocusReason);
            else if (QWidget* other = editor.nextInFocusChain(); other && other != &editor)
                other->setFocus(Qt::MouseFocusReason);
            break;
        }
        // A box that kept the focus (Enter moves no focus in a plain box) is
        // left by a click on the window.
        if (in.Box && in.Box->hasFocus())
            in.Box->window()->setFocus(Qt::MouseFocusReason);
        if (in.Box && in.Box->hasFocus())
            in.Box->LostFocus.Raise();
        QCoreApplication::processEvents();
    }

    //! Types the whole part, the keyboard's decimal key and the rest into an
    //! input and commits it; the number of keys typed (0: the input took none).
    //! With `backspace`, the input is opened as for a correction (a click
    //! into the box, a double click on the cell) and its text taken away by
    //! Backspace, key by key, before the new one is typed.  With `quick`,
    //! the first key goes in right after the input takes the focus and the
    //! others once the box's own select-all on entry has had its turn (it
    //! must not take the first key away).
    static int TypeWithDecimalKey(const Input& in, const QString& whole, const QString& fraction, Commit how, bool keypad,
                                  bool backspace = false, bool quick = false, const QString& tail = QString())
    {
        Reach(in);
        QWidget* editor = nullptr;
        int keys = 0;
        QString rest = whole;
        if (backspace) {
            QLineEdit* line = nullptr;
            if (in.Box) {
                QApplication::setActiveWindow(in.Box->window());
                in.Box->setFocus(Qt::MouseFocusReason);
                line = in.Box;
            } else if (in.Grid) {
                MSFlexGrid& g = *in.Grid;
                QApplication::setActiveWindow(g.window());
                g.SetFocus();
                g.setRow(in.Row);
                g.setCol(in.Col);
                QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, CurrentCellPoint(g));
                line = OpenedEditor(g);
            }
            if (!line)
                return 0;
            editor = line;
            line->deselect();
            line->end(false);
            for (qsizetype k = line->text().size(); k > 0 && line->isVisible(); --k, ++keys)
                QTest::keyClick(line, Qt::Key_Backspace);
        } else if (in.Box) {
            QApplication::setActiveWindow(in.Box->window());
            if (quick) {
                // The window has done what it does as it opens and is
                // activated (a window may put the focus into a box then);
                // the box is then entered anew, as a user does.
                QCoreApplication::processEvents();
                AwaitEntrySelections(*in.Box->window());
                if (in.Box->hasFocus())
                    in.Box->clearFocus();
            }
            in.Box->setFocus(Qt::TabFocusReason);
            in.Box->selectAll();
            editor = in.Box;
        } else if (in.Grid) {
            MSFlexGrid& g = *in.Grid;
            QApplication::setActiveWindow(g.window());
            g.SetFocus();
            g.setRow(in.Row);
            g.setCol(in.Col);
            QTest::keyClick(&g, whole.at(0).toLatin1());
            ++keys;
            editor = OpenedEditor(g);
            if (!editor)
                return 0;
            rest = whole.mid(1);
        }
        if (!editor)
            return 0;
        // After the first key the box's select-all on entry has its turn.
        int quickKeys = 0;
        const auto gap = [&] {
            if (quick && quickKeys++ == 1)
                AwaitEntrySelections(*editor);
        };
        for (const QChar c : rest) {
            gap();
            QTest::keyClick(editor, c.toLatin1());
        }
        keys += int(rest.size());
        if (!editor->isVisible())
            return keys;
        // The German keyboard's decimal key: the comma key, or the keypad's
        // decimal key, typing ",".
        gap();
        QTest::keyClick(editor, Qt::Key_Comma, keypad ? Qt::KeypadModifier : Qt::NoModifier);
        for (const QChar c : fraction) {
            gap();
            QTest::keyClick(editor, c.toLatin1());
        }
        keys += 1 + int(fraction.size());
        // An exponent's keys, as long as nothing was said: a user who is
        // told the letter was not taken reads that before typing on.
        for (const QChar c : tail) {
            if (Told() || !editor->isVisible())
                break;
            QTest::keyClick(editor, c.toLatin1());
            ++keys;
        }
        if (editor->isVisible())
            CommitBy(in, *editor, how);
        return keys;
    }

    //! Opens the input for a paste: a box focused with its text selected, a
    //! cell's editor opened on its text by Enter; the box, or null.
    static TextBox* OpenForPaste(const Input& in)
    {
        Reach(in);
        if (in.Box) {
            QApplication::setActiveWindow(in.Box->window());
            in.Box->setFocus(Qt::TabFocusReason);
            in.Box->selectAll();
            return in.Box;
        }
        if (!in.Grid)
            return nullptr;
        MSFlexGrid& g = *in.Grid;
        QApplication::setActiveWindow(g.window());
        g.SetFocus();
        g.setRow(in.Row);
        g.setCol(in.Col);
        QTest::keyClick(&g, Qt::Key_Return);
        TextBox* box = OpenedEditor(g);
        if (box)
            box->selectAll();
        return box;
    }

    //! How a text was pasted.
    enum class PasteRoad { None, CtrlV, Drop };

    //! Pastes text into an input as a user does and commits it: by Ctrl+V,
    //! or, where Ctrl+V takes no text at all (a US number neither), by a
    //! drop or the middle button.
    static PasteRoad Paste(const Input& in, const QString& text, Commit how)
    {
        TextBox* box = OpenForPaste(in);
        if (!box)
            return PasteRoad::None;
        const QString before = box->Text();
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        if (box->Text() != before || Told()) {
            CommitBy(in, *box, how);
            return PasteRoad::CtrlV;
        }
        // Ctrl+V left the input as it was without a word: a US number by
        // the same keys tells whether the keys paste here at all.
        QGuiApplication::clipboard()->setText(QStringLiteral("15.5"));
        box->selectAll();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        const bool pastes = box->Text() != before;
        if (pastes) {
            CommitBy(in, *box, how);
            return PasteRoad::CtrlV; // the text was refused silently where a number goes in
        }
        // The desktop's other way to paste into it: a drop from another
        // program or the middle button, which type the text in over the
        // selection as Ctrl+V does in a box.
        box->selectAll();
        box->PasteTyped(text);
        CommitBy(in, *box, how);
        return PasteRoad::Drop;
    }

    //! The number meant shows (to the places shown), or a message was shown
    //! and the input holds what it held; otherwise the fault.
    static QString Verdict(const QString& before, const QString& after, double meant, bool told)
    {
        double v = 0;
        if (ExponentForm(after) && Number(after, &v)) {
            if (std::fabs(v - meant) <= std::fabs(meant) * 1e-9)
                return {};
        } else if (Number(after, &v)) {
            const qsizetype dot = after.trimmed().indexOf(QLatin1Char('.'));
            const int places = dot < 0 ? 0 : int(after.trimmed().size() - dot - 1);
            const double half = 0.5 * std::pow(10.0, -places) * (1 + 1e-6) + std::fabs(meant) * 1e-7;
            if (std::fabs(v - meant) <= half)
                return {};
        }
        if (told && after.trimmed() == before.trimmed())
            return {};
        return QStringLiteral("\"%1\" -> \"%2\"%3").arg(before, after, told ? QStringLiteral(" with a message") : QStringLiteral(" without a message"));
    }

    static void Answer(std::initializer_list<int> answers = {})
    {
        zolt::testing::Answer(answers);
        OwnBoxesShown() = 0;
    }

    //! Types every number input of a window (or the main window) with the
    //! decimal key and pastes the sample texts; the shown texts afterwards.
    std::map<QString, QString> Work(const QString& window, const std::vector<Input>& inputs)
    {
        Tally& t = tally[window];
        std::map<QString, QString> shown;
        std::set<QString> pastedInto; // one box, and one cell of each table
        const QString pastes[] = {QStringLiteral("15,5"), QStringLiteral("1.234,5"), QStringLiteral("1,5E3")};
        const double pasteMeant[] = {15.5, 1234.5, 1500};
        int n = 0;
        for (const Input& in : inputs) {
            if (!in.Box && !in.Grid)
                continue;
            Reach(in);
            const QString before = TextOf(in);
            double v = 0;
            if (!Reachable(in) || !Number(before, &v))
                continue;
            const Commit boxKeys[] = {Commit::Tab, Commit::Click, Commit::Enter, Commit::Tab};
            const Commit how = in.Box ? boxKeys[n % 4]
                                      : (n % 3 == 0 ? Commit::Enter : n % 3 == 1 ? Commit::Tab : Commit::Click);
            ++n;
            const double whole = std::floor(std::fabs(v));
            const QString wholeText = (v < 0 ? QStringLiteral("-") : QString()) + QString::number(whole, 'f', 0);
            const double meant = (v < 0 ? -1 : 1) * (whole + 0.5);
            Answer();
            const bool keypad = n % 4 == 3;
            const bool backspace = n % 3 == 2;
            const bool quick = in.Box && n % 3 == 1;
            const std::vector<QString> cellsBefore = in.Grid ? CellsOf(*in.Grid) : std::vector<QString>{};
            const int keys = TypeWithDecimalKey(in, wholeText, QStringLiteral("5"), how, keypad, backspace, quick);
            if (keys == 0)
                continue;
            ++t.Reached;
            t.Keys += keys;
            t.Corrected += backspace;
            t.Quick += quick;
            const QString after = TextOf(in);
            t.Refused += Told();
            const QString typedAs = QStringLiteral("\"%1,5\" typed with the %2decimal key%3, ended by %4")
                                        .arg(wholeText, keypad ? QStringLiteral("keypad's ") : QString(),
                                             backspace ? QStringLiteral(" after Backspace over the old text")
                                             : quick   ? QStringLiteral(" at once on entry, the first key before the box's select-all")
                                                       : QString(),
                                             QLatin1String(CommitName(how)));
            if (const QString fault = Verdict(before, after, meant, Told()); !fault.isEmpty()) {
                ++t.Failures;
                failures << QStringLiteral("%1: %2: %3").arg(in.Name, typedAs, fault);
            }
            if (in.Grid)
                if (const QStringList others = OtherCellsChanged(*in.Grid, cellsBefore, in.Row, in.Col); !others.isEmpty()) {
                    ++t.Failures;
                    failures << QStringLiteral("%1: %2 changed other cells: %3").arg(in.Name, typedAs, others.join(QStringLiteral(", ")));
                }
            shown[in.Name] = TextOf(in);
            const QString sample = in.Box ? QStringLiteral("box") : in.Name.section(QStringLiteral(" row "), 0, 0);
            if (pastedInto.insert(sample).second)
                for (int p = 0; p < 3; ++p) {
                    const QString was = TextOf(in);
                    Answer();
                    const PasteRoad road = Paste(in, pastes[p], how);
                    if (road == PasteRoad::None)
                        break;
                    ++t.Pastes;
                    t.Dropped += road == PasteRoad::Drop;
                    t.Refused += Told();
                    if (const QString fault = Verdict(was, TextOf(in), pasteMeant[p], Told()); !fault.isEmpty()) {
                        ++t.Failures;
                        failures << QStringLiteral("%1: \"%2\" pasted by %3, ended by %4: %5")
                                        .arg(in.Name, pastes[p], road == PasteRoad::Drop ? QStringLiteral("a drop") : QStringLiteral("Ctrl+V"),
                                             QLatin1String(CommitName(how)), fault);
                    }
                    shown[in.Name] = TextOf(in);
                }
            // A number with an exponent, typed key by key (the keyboard's
            // decimal key, the letter in either case, a negative exponent):
            // the number it writes, or a message.
            {
                const bool negative = n % 2 == 0;
                const QString whole = negative ? QStringLiteral("-1") : QStringLiteral("2");
                const QString fraction = negative ? QStringLiteral("2") : QStringLiteral("5");
                const QString tail = negative ? QStringLiteral("E-4") : QStringLiteral("e-5");
                const double exponentMeant = QLocale::c().toDouble(whole + QLatin1Char('.') + fraction + tail);
                const Commit keys[] = {Commit::Enter, Commit::Tab, Commit::Click};
                const Commit by = keys[n % 3];
                Reach(in);
                const QString was = TextOf(in);
                Answer();
                const std::vector<QString> cellsAround = in.Grid ? CellsOf(*in.Grid) : std::vector<QString>{};
                // (An input the last edit put out of reach, on a tab that
                // edits lock, takes no keys.)
                if (const int typed = !Reachable(in) ? 0 : TypeWithDecimalKey(in, whole, fraction, by, false, false, false, tail); typed > 0) {
                    t.Keys += typed;
                    t.Refused += Told();
                    const QString typedAs = QStringLiteral("\"%1,%2%3\" typed key by key, ended by %4").arg(whole, fraction, tail, QLatin1String(CommitName(by)));
                    if (const QString fault = Told() ? QString() : Verdict(was, TextOf(in), exponentMeant, false); !fault.isEmpty()) {
                        ++t.Failures;
                        failures << QStringLiteral("%1: %2: %3").arg(in.Name, typedAs, fault);
                    }
                    if (in.Grid)
                        if (const QStringList others = OtherCellsChanged(*in.Grid, cellsAround, in.Row, in.Col); !others.isEmpty()) {
                            ++t.Failures;
                            failures << QStringLiteral("%1: %2 changed other cells: %3").arg(in.Name, typedAs, others.join(QStringLiteral(", ")));
                        }
                    shown[in.Name] = TextOf(in);
                }
            }
            // A box that keeps its value within a range, given a value
            // beyond it by each commit key: the number typed or a message.
            if (in.Box)
                if (auto* ranged = dynamic_cast<UnitConvertTextbox*>(in.Box->parentWidget());
                    ranged && ranged->Max() > ranged->Min() && ranged->Max() < 1e9f && !ranged->LockText())
                    for (const Commit by : {Commit::Tab, Commit::Enter, Commit::Click}) {
                        const double top = ranged->Convert(ranged->Max(), ranged->DisplayUnitType(), ranged->ReturnUnit(), ranged->DisplayUnit());
                        const double lowest = ranged->Convert(ranged->Min(), ranged->DisplayUnitType(), ranged->ReturnUnit(), ranged->DisplayUnit());
                        const QString beyondText = QString::number(std::floor(std::max(top, lowest) * 1.25 + 1), 'f', 0);
                        Reach(in);
                        const QString was = TextOf(in);
                        Answer();
                        if (!Reachable(in) || TypeWithDecimalKey(in, beyondText, QStringLiteral("5"), by, false) == 0)
                            break;
                        t.Refused += Told();
                        if (const QString fault = Told() ? QString() : Verdict(was, TextOf(in), beyondText.toDouble() + 0.5, false);
                            !fault.isEmpty()) {
                            ++t.Failures;
                            failures << QStringLiteral("%1: \"%2,5\" beyond its range, ended by %3: %4")
                                            .arg(in.Name, beyondText, QLatin1String(CommitName(by)), fault);
                        }
                        shown[in.Name] = TextOf(in);
                    }
        }
        Answer();
        return shown;
    }

    //! Each empty cell below a filled one (the first of each column),
    //! opened by a double click and left by a click on its table without a
    //! key: the table is as it was.
    void LeaveEmptyCells(frmMain& w, const std::vector<Input>& inputs)
    {
        Tally& t = tally[QStringLiteral("main window")];
        std::set<std::pair<const MSFlexGrid*, int>> columnsDone;
        for (const Input& in : inputs) {
            if (!in.Grid || in.Row <= in.Grid->FixedRows() || !TextOf(in).trimmed().isEmpty()
                || in.Grid->TextMatrix(in.Row - 1, in.Col).trimmed().isEmpty()
                || !columnsDone.insert({in.Grid.data(), in.Col}).second)
                continue;
            Reach(in);
            MSFlexGrid& g = *in.Grid;
            const std::vector<QString> before = CellsOf(g);
            Answer();
            QApplication::setActiveWindow(g.window());
            g.SetFocus();
            g.setRow(in.Row);
            g.setCol(in.Col);
            QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, CurrentCellPoint(g));
            if (!OpenedEditor(g))
                continue;
            ++t.LeftEmpty;
            g.setFocus(Qt::MouseFocusReason);
            QCoreApplication::processEvents();
            QStringList changed = OtherCellsChanged(g, before, -1, -1);
            if (!TextOf(in).trimmed().isEmpty())
                changed.prepend(QStringLiteral("the cell itself \"%1\"").arg(TextOf(in)));
            if (!changed.isEmpty()) {
                ++t.Failures;
                failures << QStringLiteral("%1: opened by a double click and left by a click without a key: %2")
                                .arg(in.Name, changed.join(QStringLiteral(", ")));
            }
            Answer();
        }
        w.Session.ModelChanged = false;
    }

private slots:
    void initTestCase()
    {
        RegisterProgramWindows();
        UnitEntryInputBox() = [](const QString&, const QString&, const QString&) { return QString(); };
        OpenWithDesktop = [](const QString&) { return true; };
        frmViewerOptions::ModalScript = [](frmViewerOptions& o) { o.cmdContinue->Press(); };
    }

    void init() { env = std::make_unique<MainWindowEnv>(); }

    void cleanup()
    {
        FileDialogScript::Clear();
        env.reset();
    }

    void cleanupTestCase()
    {
        frmViewerOptions::ModalScript = nullptr;
        Tally all;
        for (const auto& [window, t] : tally) {
            qInfo("%-28s inputs reached %4d (corrected %3d, quick %3d), keys typed %5d, pastes %3d (dropped %3d), empty cells "
                  "left %3d, messages %3d, failures %3d",
                  qPrintable(window), t.Reached, t.Corrected, t.Quick, t.Keys, t.Pastes, t.Dropped, t.LeftEmpty, t.Refused,
                  t.Failures);
            all.Reached += t.Reached;
            all.Corrected += t.Corrected;
            all.Quick += t.Quick;
            all.LeftEmpty += t.LeftEmpty;
            all.Dropped += t.Dropped;
            all.Keys += t.Keys;
            all.Pastes += t.Pastes;
            all.Refused += t.Refused;
            all.Failures += t.Failures;
        }
        qInfo("%-28s inputs reached %4d (corrected %3d, quick %3d), keys typed %5d, pastes %3d (dropped %3d), empty cells "
              "left %3d, messages %3d, failures %3d",
              "all windows", all.Reached, all.Corrected, all.Quick, all.Keys, all.Pastes, all.Dropped, all.LeftEmpty, all.Refused,
              all.Failures);
    }

    void decimalKeyAndPastesGiveTheNumberMeantOrAMessage();

private:
    //! The inputs of the main window's model tabs.
    static std::vector<Input> MainWindowInputs(frmMain& w)
    {
        std::vector<Input> inputs;
        std::vector<int> tabs = {MainTab::GeneralFrame, MainTab::GasData, MainTab::Cylinders, MainTab::StagesThrows, MainTab::LoadSteps};
        if (w.SSTab1->TabEnabled(MainTab::Tuning))
            tabs.push_back(MainTab::Tuning);
        const auto model = [&](const MSFlexGrid* g) {
            return std::any_of(w.MSFlexGrid1.begin(), w.MSFlexGrid1.end(), [&](const auto& e) { return e.second == g; });
        };
        for (int tab : tabs) {
            w.SSTab1->setTab(tab);
            for (Input& in : InputsOf(QStringLiteral("main window"), *w.SSTab1->Page(tab), model, w.txtGridBox,
                                      {{QPointer<SSTab>(w.SSTab1), tab}}))
                inputs.push_back(std::move(in));
        }
        return inputs;
    }

    //! The sample texts pasted into the first number box of each tab and
    //! the first number cell of each table of a new base window, each as it
    //! reads after: "input: text pasted -> shown [with a message]".
    QStringList PastedIntoTheMainWindow()
    {
        Tally& t = tally[QStringLiteral("main window, pasted on two desktops")];
        auto w = Base();
        QStringList read;
        std::set<QString> pastedInto;
        for (const Input& in : MainWindowInputs(*w)) {
            Reach(in);
            const QString sample = in.Box ? QStringLiteral("box of tab %1").arg(in.Pages.empty() ? -1 : in.Pages.front().second)
                                          : in.Name.section(QStringLiteral(" row "), 0, 0);
            if (!Number(TextOf(in)) || !pastedInto.insert(sample).second)
                continue;
            ++t.Reached;
            for (const QString& text : {QStringLiteral("15,5"), QStringLiteral("1.234,5"), QStringLiteral("1,5E3"), QStringLiteral("1,234.5")}) {
                Answer();
                if (Paste(in, text, Commit::Tab) == PasteRoad::None)
                    break;
                ++t.Pastes;
                t.Refused += Told();
                read << QStringLiteral("%1: \"%2\" pasted -> \"%3\"%4").arg(in.Name, text, TextOf(in), Told() ? QStringLiteral(" with a message") : QString());
            }
        }
        Answer();
        return read;
    }

    //! Chooses every entry of each list of `win` as a user picks it; the
    //! first dialog of each kind that comes up over the window is typed as
    //! the windows are (`worked` holds the kinds typed so far).
    void WorkDialogsOfLists(const QString& name, QWidget& win, std::set<QString>& worked)
    {
        QPointer<QWidget> alive = &win;
        for (ComboBox* list : Controls<ComboBox>(win)) {
            QPointer<ComboBox> l = list;
            if (!list->isVisible() || !list->isEnabled())
                continue;
            for (int i = 0; alive && l && i < l->ListCount(); ++i) {
                if (i == l->ListIndex())
                    continue;
                Answer({6, 6, 6, 6});
                WithWindowsClosed([&] { l->setListIndex(i); }, [&](QWidget& up) {
                    auto* dialog = qobject_cast<QDialog*>(&up);
                    const QString kind = up.objectName();
                    if (!dialog || kind.isEmpty() || !worked.insert(kind).second)
                        return false;
                    QPointer<QWidget> still = &up;
                    Work(QStringLiteral("%1 > %2").arg(name, kind), InputsOf(kind, up, [](const MSFlexGrid*) { return true; }, nullptr));
                    Answer({6, 6, 6, 6});
                    if (still)
                        Take(up);
                    return bool(still);
                });
                Answer();
            }
        }
    }
};

void TestDecimalKeys::decimalKeyAndPastesGiveTheNumberMeantOrAMessage()
{
    zolt::test::GermanDesktop german;
    if (!german.Available())
        QSKIP("no German locale on this machine");
    QTimer ownBoxes;
    ownBoxes.setInterval(5);
    connect(&ownBoxes, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
            ++OwnBoxesShown();
            box->done(QMessageBox::Ok);
        }
    });
    ownBoxes.start();
    // The main window's model tabs, the advanced rows shown.
    {
        auto w = Base();
        const std::vector<Input> inputs = MainWindowInputs(*w);
        LeaveEmptyCells(*w, inputs);
        Work(QStringLiteral("main window"), inputs);
    }
    // Every gas method's page, which the base model does not show, reached
    // as a user reaches it: by choosing its method.
    {
        const auto model = [](const MSFlexGrid*) { return true; };
        for (int method = GasOption::RedlichKwong; method <= GasOption::Misc; ++method) {
            auto w = Base();
            w->SSTab1->setTab(MainTab::GasData);
            Answer({1, 1, 1, 1});
            w->optGasMethod(method).setValue(true);
            Answer();
            if (!w->SSTab6->TabEnabled(method))
                continue;
            w->SSTab6->setTab(method);
            Work(QStringLiteral("main window"),
                 InputsOf(QStringLiteral("main window, gas method %1").arg(method), *w->SSTab6->Page(method), model,
                          w->txtGridBox, {{QPointer<SSTab>(w->SSTab1), MainTab::GasData}, {QPointer<SSTab>(w->SSTab6), method}}));
        }
    }
    // A paste is no typing: the same texts pasted on a German and on a US
    // desktop read the same (the same number, or a message both times).
    {
        const QStringList german = PastedIntoTheMainWindow();
        QStringList us;
        {
            USDesktop desktop;
            us = PastedIntoTheMainWindow();
        }
        if (german.size() != us.size())
            failures << QStringLiteral("main window: %1 pastes on a German desktop, %2 on a US one").arg(german.size()).arg(us.size());
        for (qsizetype i = 0; i < std::min(german.size(), us.size()); ++i)
            if (german[i] != us[i]) {
                ++tally[QStringLiteral("main window, pasted on two desktops")].Failures;
                failures << QStringLiteral("%1 on a German desktop, %2 on a US one").arg(german[i], us[i].section(QStringLiteral(" -> "), 1));
            }
    }
    // Every registered window, over the model; a window that takes its values
    // shows them again when opened anew.
    for (const QString& name : ToolWindowNames()) {
        auto w = Base();
        const std::string before = SavedText(*w);
        std::map<QString, QString> typed;
        WithWindowsClosed([&] { ShowToolWindow(name, w.get(), false); }, [&](QWidget& win) {
            QPointer<QWidget> alive = &win;
            typed = Work(name, InputsOf(name, win, [](const MSFlexGrid*) { return true; }, nullptr));
            Answer({6, 6, 6, 6, 6, 6, 6, 6});
            if (alive)
                Take(win);
            return bool(alive);
        });
        Answer();
        if (typed.empty() || SavedText(*w) == before)
            continue;
        WithWindowsClosed([&] { ShowToolWindow(name, w.get(), false); }, [&](QWidget& win) {
            for (const Input& in : InputsOf(name, win, [](const MSFlexGrid*) { return true; }, nullptr)) {
                const auto it = typed.find(in.Name);
                Reach(in);
                double b = 0;
                if (it != typed.end() && TextOf(in) != it->second && Number(it->second, &b)
                    && !Verdict(it->second, TextOf(in), b, false).isEmpty()) {
                    ++tally[name].Failures;
                    failures << QStringLiteral("%1: taken as \"%2\", opened again \"%3\"").arg(in.Name, it->second, TextOf(in));
                }
            }
            win.close();
            return true;
        });
        Answer();
    }
    // Every number box of every registered window that writes into the
    // model given a number far beyond what it holds, and the window taken:
    // a message (as it was typed or as it was taken), or the window opened
    // anew shows the number typed; never another number without a word.
    // A window that speaks as it is taken has its boxes typed one at a time,
    // so that a message belongs to the box typed.
    QStringList beyondChecked;
    for (const QString& name : ToolWindowNames()) {
        auto w = Base();
        struct Taken {
            std::map<QString, double> Typed; //!< what each box showed once typed
            bool Told = false, Wrote = false;
        };
        // Types the boxes (all of them, of either sign in turn, or the one
        // named, of the sign given) and takes the window.
        const auto typeAndTake = [&](const QString& only, bool negative) {
            Taken t;
            const std::string before = SavedText(*w);
            WithWindowsClosed([&] { ShowToolWindow(name, w.get(), false); }, [&](QWidget& win) {
                QPointer<QWidget> alive = &win;
                int n = 0;
                for (const Input& in : InputsOf(name, win, [](const MSFlexGrid*) { return true; }, nullptr)) {
                    if (!alive || !in.Box || (!only.isEmpty() && in.Name != only))
                        continue;
                    Reach(in);
                    double v = 0;
                    if (!Reachable(in) || !Number(TextOf(in), &v))
                        continue;
                    const bool minus = only.isEmpty() ? n++ % 2 == 1 : negative;
                    const QString whole = minus ? QStringLiteral("-987654") : QStringLiteral("987654");
                    Answer();
                    // (What the box shows once typed: a key it refuses, such
                    // as a minus, shows as the user types.)
                    double shown = 0;
                    if (TypeWithDecimalKey(in, whole, QStringLiteral("5"), Commit::Tab, false) == 0 || Told() || !Number(TextOf(in), &shown))
                        continue;
                    t.Typed[in.Name] = shown;
                }
                Answer({6, 6, 6, 6, 6, 6, 6, 6});
                if (alive)
                    Take(win);
                return bool(alive);
            });
            t.Told = Told();
            t.Wrote = SavedText(*w) != before;
            Answer();
            return t;
        };
        const auto openedAnew = [&](const std::map<QString, double>& typed) {
            WithWindowsClosed([&] { ShowToolWindow(name, w.get(), false); }, [&](QWidget& win) {
                for (const Input& in : InputsOf(name, win, [](const MSFlexGrid*) { return true; }, nullptr)) {
                    const auto it = typed.find(in.Name);
                    if (it == typed.end())
                        continue;
                    Reach(in);
                    if (const QString fault = Verdict(QString(), TextOf(in), it->second, false); !fault.isEmpty()) {
                        ++tally[name].Failures;
                        failures << QStringLiteral("%1: %2 typed and taken without a word, opened again %3")
                                        .arg(in.Name, QString::number(it->second, 'g', 12), fault);
                    }
                }
                win.close();
                return true;
            });
            Answer();
        };
        const Taken all = typeAndTake(QString(), false);
        // (A window that writes nothing into the model opens on its own
        // values again.)
        if (all.Typed.empty() || !all.Wrote)
            continue;
        if (!all.Told) {
            openedAnew(all.Typed);
            beyondChecked << QStringLiteral("%1 %2").arg(name).arg(all.Typed.size());
            continue;
        }
        int checked = 0;
        for (const auto& typed : all.Typed)
            for (const bool negative : {false, true}) {
                const Taken one = typeAndTake(typed.first, negative);
                if (one.Told || one.Typed.empty())
                    continue;
                openedAnew(one.Typed);
                ++checked;
            }
        beyondChecked << QStringLiteral("%1 %2 one at a time (of %3)").arg(name).arg(checked).arg(2 * all.Typed.size());
    }
    qInfo("boxes given a number far beyond and taken, read when opened anew: %s", qPrintable(beyondChecked.join(QStringLiteral(", "))));
    // The dialogs the windows' lists open, every window over the same model
    // (the lists are chosen and each window closed without being taken).
    std::set<QString> dialogsWorked;
    {
        auto w = Base();
        for (const QString& name : ToolWindowNames()) {
            WithWindowsClosed([&] { ShowToolWindow(name, w.get(), false); }, [&](QWidget& win) {
                QPointer<QWidget> alive = &win;
                WorkDialogsOfLists(name, win, dialogsWorked);
                Answer();
                if (alive)
                    win.close();
                return bool(alive);
            });
            Answer();
        }
    }
    qInfo("dialogs opened by the windows' lists and typed: %s", qPrintable(QStringList(dialogsWorked.begin(), dialogsWorked.end()).join(QStringLiteral(", "))));
    QStringList open;
    for (const QString& f : failures) {
        const auto by = std::find_if(std::begin(KeptOnPurpose), std::end(KeptOnPurpose), [&](const Kept& k) {
            return QRegularExpression(QLatin1String(k.Pattern)).match(f).hasMatch();
        });
        if (by == std::end(KeptOnPurpose))
            open << f;
        qInfo("%s%s", qPrintable(f), by == std::end(KeptOnPurpose) ? "" : qPrintable(QStringLiteral(" (kept: %1)").arg(QLatin1String(by->Reason))));
    }
    int reached = 0;
    for (const auto& [window, t] : tally)
        reached += t.Reached;
    QVERIFY2(reached > 100, "too few boxes and cells reached");
    QVERIFY2(open.isEmpty(), qPrintable(QStringLiteral("%1 inputs gave another number; see above").arg(open.size())));
}

QTEST_MAIN(TestDecimalKeys)
#include "tst_decimalkeys.moc"
