// The windows that write into the model, found by walking the window
// registry (a window writes when a value typed into each of its boxes and
// cells and taken changes the saved text), each opened over a model and left
// by every way out: its take button, Cancel, Escape and its close box.
//   - Left without typing, nothing of the model changes, not even by
//     rounding: the model holds values with more places than the windows
//     show, and per-stage limits and per-stage methods that differ, as a
//     kernel import brings them.
//   - Typed into, the model is marked changed exactly when the saved text
//     changes; so too for the project notes and the device editor's keys.
//   - Each list moved, and the driver window's tables, power and fuel points
//     typed: taken, the record and the window hold them as typed; left any
//     other way, nothing changes.
//   - The driver window's Continue refused at its fuel step, then its close
//     box: nothing is stored and the model is not marked.
//   - A gas set looked at under another gas method keeps the Misc.
//     composition typed.
//   - On a decimal-comma desktop the windows read "0.5" as a number.
//   - The windows with no commands of their own are named, with why.
// Each differing field is reported; a difference kept on purpose is matched
// by an exemption that names its reason and counts what it kept.
#include "GermanDesktop.h"
#include "SweepActions.h"
#include "TypedTwoStageUnit.h"
#include "WindowSnapshot.h"
#include "WindowWalk.h"

#include "foundation/QorMsgBox.h"
#include "foundation/ToolWindows.h"
#include "foundation/main/ProgramWindows.h"
#include "kernel/Kernel.h"
#include "mainwindow/FileCommands.h"
#include "mainwindow/ModelAnalysis.h"
#include "mainwindow/ModelFiles.h"
#include "mainwindow/UnitEntryWindow.h"
#include "mainwindow/frmMainControls.h"
#include "mainwindow/frmViewerOptions.h"
#include "platform/CommonDialog.h"
#include "platform/SSTab.h"
#include "toolwindows/databases/frmEngineLimits.h"
#include "toolwindows/databases/frmEngineLimitsControls.h"
#include "toolwindows/tuning/CoefficientValues.h"
#include "toolwindows/tuning/TuningWindowsControls.h"
#include "toolwindows/tuning/frmMoreConstraints.h"

#include <QApplication>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <vector>

using namespace zolt;
using namespace zolt::testing;

namespace {

QString Plain(QString caption) { return caption.remove(QLatin1Char('&')).trimmed(); }

// ---- Ways out ------------------------------------------------------------------

enum class Way { Take, Cancel, Escape, CloseBox };
constexpr Way Ways[] = {Way::Take, Way::Cancel, Way::Escape, Way::CloseBox};

const char* WayName(Way w)
{
    switch (w) {
    case Way::Take: return "its take button";
    case Way::Cancel: return "Cancel";
    case Way::Escape: return "Escape";
    case Way::CloseBox: return "its close box";
    }
    return "";
}

// The captions of the buttons that leave a window, the take buttons in the
// order they are looked for (a window whose only way out is Close takes its
// values there).
const QStringList TakeCaptions = {QStringLiteral("OK"),   QStringLiteral("Continue, Update"), QStringLiteral("Save"),
                                  QStringLiteral("Done"), QStringLiteral("Accept"),           QStringLiteral("Update"),
                                  QStringLiteral("Close")};
const QStringList LeaveCaptions = TakeCaptions + QStringList{QStringLiteral("Cancel"), QStringLiteral("Exit"),
                                                             QStringLiteral("Continue")};

CommandButton* Button(QWidget& win, const QString& caption)
{
    for (CommandButton* b : Controls<CommandButton>(win))
        if (b->isVisible() && b->isEnabled() && Plain(b->Caption()) == caption)
            return b;
    return nullptr;
}

void PressLater(CommandButton* b)
{
    QPointer<CommandButton> press = b;
    QTimer::singleShot(0, b, [press] {
        if (press)
            press->Press();
    });
}

//! Leaves the window as asked; false when it has no such way out (the
//! caller's close box then closes it).
bool LeaveBy(QWidget& win, Way how)
{
    QPointer<QWidget> w = &win;
    switch (how) {
    case Way::Take:
        for (const QString& caption : TakeCaptions)
            if (CommandButton* b = Button(win, caption)) {
                PressLater(b);
                return true;
            }
        return false;
    case Way::Cancel:
        if (CommandButton* b = Button(win, QStringLiteral("Cancel"))) {
            PressLater(b);
            return true;
        }
        return false;
    case Way::Escape:
        QTimer::singleShot(0, &win, [w] {
            if (w)
                QTest::keyClick(w->focusWidget() ? w->focusWidget() : w.data(), Qt::Key_Escape);
        });
        return true;
    case Way::CloseBox:
        QTimer::singleShot(0, &win, [w] {
            if (w)
                w->close();
        });
        return true;
    }
    return false;
}

// ---- What a window offers ---------------------------------------------------------

//! A box or table cell of a window a user types into, with the page of the
//! window's tab control it lies on.
struct WindowInput {
    QString Name;
    QPointer<TextBox> Box;
    QPointer<MSFlexGrid> Grid;
    int Row = -1, Col = -1;
    QPointer<SSTab> Tabs;
    int Page = -1;
};

//! Every box and cell the window offers now, every page of its tab controls
//! turned to; of a table, the cells of its first `rows` rows when given.
std::vector<WindowInput> InputsOf(const QString& window, QWidget& win, int rows = 0)
{
    std::vector<WindowInput> out;
    std::set<const QWidget*> seen;
    const auto collect = [&](SSTab* tabs, int page) {
        int boxes = 0, grids = 0;
        for (TextBox* b : Controls<TextBox>(win)) {
            const int n = boxes++;
            if (seen.count(b) || !b->isVisible() || !b->isEnabled() || b->Locked() || dynamic_cast<ComboBox*>(b->parent()))
                continue;
            // The cell editor is typed into through its table.
            if (b->parentWidget() == &win && !b->isVisibleTo(&win))
                continue;
            seen.insert(b);
            WindowInput in;
            in.Name = QStringLiteral("%1 box %2%3").arg(window).arg(n).arg(b->objectName().isEmpty() ? QString() : QLatin1Char(' ') + b->objectName());
            in.Box = b;
            in.Tabs = tabs;
            in.Page = page;
            out.push_back(in);
        }
        for (MSFlexGrid* g : Controls<MSFlexGrid>(win)) {
            const int n = grids++;
            if (seen.count(g) || !g->isVisible() || !g->isEnabled())
                continue;
            seen.insert(g);
            const int lastRow = rows > 0 ? std::min(g->Rows(), g->FixedRows() + rows) : g->Rows();
            for (int row = g->FixedRows(); row < lastRow; ++row)
                for (int col = g->FixedCols(); col < g->Cols(); ++col)
                    if (g->RowHeight(row) > 0 && g->ColWidth(col) > 0) {
                        WindowInput in;
                        in.Name = QStringLiteral("%1 table %2 row %3 col %4").arg(window).arg(n).arg(row).arg(col);
                        in.Grid = g;
                        in.Row = row;
                        in.Col = col;
                        in.Tabs = tabs;
                        in.Page = page;
                        out.push_back(in);
                    }
        }
    };
    collect(nullptr, -1);
    for (SSTab* tabs : Controls<SSTab>(win)) {
        if (!tabs->isVisible() || !tabs->isEnabled())
            continue;
        const int was = tabs->Tab();
        for (int p = 0; p < tabs->Tabs(); ++p)
            if (tabs->TabEnabled(p)) {
                tabs->setTab(p);
                collect(tabs, p);
            }
        tabs->setTab(was);
    }
    return out;
}

QString TextOf(const WindowInput& in)
{
    if (in.Box)
        return in.Box->Text();
    if (in.Grid)
        return in.Grid->TextMatrix(in.Row, in.Col);
    return {};
}

//! Types into a box or cell as a user does (a cell through its editor, Enter
//! ending it); false when it took no typing.
bool TypeInto(const WindowInput& in, const QString& text)
{
    if (in.Tabs && in.Tabs->Tab() != in.Page)
        in.Tabs->setTab(in.Page);
    if (in.Box) {
        TextBox& b = *in.Box;
        QApplication::setActiveWindow(b.window());
        b.setFocus(Qt::TabFocusReason);
        b.selectAll();
        if (text.isEmpty())
            QTest::keyClick(&b, Qt::Key_Delete);
        else
            QTest::keyClicks(&b, text);
        if (in.Box)
            in.Box->LostFocus.Raise();
        return true;
    }
    if (!in.Grid || text.isEmpty())
        return false;
    MSFlexGrid& g = *in.Grid;
    QApplication::setActiveWindow(g.window());
    g.SetFocus();
    g.setRow(in.Row);
    g.setCol(in.Col);
    QTest::keyClick(&g, text.at(0).toLatin1());
    auto* editor = dynamic_cast<TextBox*>(QApplication::focusWidget());
    if (!editor || editor == static_cast<QWidget*>(&g))
        return false;
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    return true;
}

//! More places than the text shows: "14.7" -> "14.7037", "1200" -> "1200.37".
QString MoreDecimals(const QString& t)
{
    const QString s = t.trimmed();
    return s.contains(QLatin1Char('.')) ? s + QStringLiteral("037") : s + QStringLiteral(".37");
}

bool Number(const QString& t, double* v = nullptr)
{
    bool ok = false;
    const double x = t.trimmed().toDouble(&ok);
    if (v)
        *v = x;
    return ok && !t.trimmed().isEmpty();
}

//! The same text, or the same number as a float holds it.
bool SameShown(const QString& a, const QString& b)
{
    double x = 0, y = 0;
    return a.trimmed() == b.trimmed() || (Number(a, &x) && Number(b, &y) && float(x) == float(y));
}

// ---- Exemptions ---------------------------------------------------------------------

//! A difference kept on purpose: in cases whose name Case matches, a
//! difference line that Pattern matches, for Reason.
struct Kept {
    const char* Case;
    const char* Pattern;
    const char* Reason;
};

const Kept KeptOnPurpose[] = {
    {"^window frmMoreConstraints left without typing by Escape, ", "^session\\.ModelChanged: \"0\" -> \"1\"$",
     "the constraints window's keys mark the model changed, every key but Enter, the Escape that leaves it too"},
    {"^window frmTorqueEffortInputs left without typing by its take button, ", "^session\\.ModelChanged: \"0\" -> \"1\"$",
     "OK of the torque-effort items locks the results and marks the model, also when nothing changed: the weights "
     "reach the unit record with the next analysis, so the torque curves are never drawn with the last one's"},
    {"^window \\S+, \\S+ (box|table) .* typed, left by ", "with the saved text the same$",
     "a key typed into a window's box or cell editor marks the model changed (the key filter's rule, every key but "
     "Enter), whether or not the window then stores anything"},
    {"^window frmEngineLimits, frmEngineLimits box \\d+( \\S+)? typed, left by its take button$",
     "^the saved text changed, the model is not marked changed$",
     "the driver window's power box marks nothing itself (only its cell editor's digits do): the menu command and the "
     "information label that open the window lock the results and mark the model when it closes"},
    {"^driver window, (its box and fuel cells typed, |both tables ticked and typed, left by (Cancel|Escape|its close box))", "^session\\.ModelChanged: \"0\" -> \"1\"$",
     "a digit typed into the driver window's box or cell editor marks the model changed (the key filter's rule), "
     "whether or not the window then stores anything"},
    {"^window frmVardenCoeffs list picked, left by (Escape|its close box|Cancel)$", "^record Stages\\(\\d\\)\\+296 differs: ",
     "the pipeline coefficients window has one way out, its Close button, which takes the method picked: Escape "
     "presses it and it has no close box (nor Cancel)"},
    {"^window frmVardenCoeffs list picked, left by its take button$", "^the saved text did not change$",
     "the pipeline method is held by the files of the pipeline makers only, whose analysis uses it; the base unit's "
     "maker uses none, and its files keep none"},
    {"^window \\S+ bounds( and one past)? typed, left by (Cancel|Escape|its close box)$", "^session\\.ModelChanged: \"0\" -> \"1\"$",
     "a digit or character a window's cell editor admits marks the model changed (the key filter's rule), whether "
     "or not the window then stores anything"},
    {"^window (frmBetaCoeffs|frmVardenCoeffs) bounds and one past typed, left by (Cancel|Escape|its close box)$",
     "^(saved text line \\d+: \"0\" -> \"1\\.375\\d*\"|record Stages\\(\\d\\)\\+\\d+ differs: 0 -> 1\\.375)$",
     "the Beta and pipeline coefficient windows have one way out, Close, which stores the table: Escape presses it "
     "and they have no close box (nor Cancel)"},
    {"^window frmMiscDBItems bounds and one past typed, left by (Cancel|Escape|its close box)$",
     "^saved text line \\d+: \"[^\"]*\" -> \"(Item [A-Z]){5}It\"$|^saved text line \\d+: \"\" -> \"(Item [A-Z]){21}It\"$",
     "the miscellaneous items window has no Cancel and swallows Escape: it writes its table whenever it is closed"},
    {"^project notes typed with the text they hold$", "with the saved text the same$",
     "the notes box's change event marks the model changed, also when the text typed is the one it held"},
};

} // namespace

class TestWindowLeaving : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowEnv> env;
    QStringList failures;
    std::map<const Kept*, int> kept;
    std::map<QString, int> cases;
    //! The windows that write into the model, found by the walk.
    QStringList writing;

    QString Path(const QString& name) const { return env->data + name; }

    std::unique_ptr<frmMain> Fresh()
    {
        Answer();
        auto w = LoadedWindow();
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
            if (f.SSTab1->TabEnabled(tab))
                f.SSTab1->setTab(tab);
        f.SSTab1->setTab(MainTab::GeneralFrame);
    }

    //! The two-stage unit, its advanced rows shown, analysed, unmarked.
    std::unique_ptr<frmMain> Base()
    {
        auto w = Fresh();
        TypeTwoStageUnitMethane(*w);
        w->Combo1(Combo::MaxLoadSteps).setListIndex(w->Combo1(Combo::MaxLoadSteps).ListCount() - 1);
        ShowAdvancedInputs(*w);
        VisitModelTabs(*w);
        Analyse(*w);
        w->Session.ModelChanged = false;
        return w;
    }

    //! The base model for the next window of a walk over the registered
    //! windows: the window the last one was opened over when that one left
    //! it as Base() makes it (the changed mark put back as Base() leaves it,
    //! then every control, session value, the saved text and the record
    //! compared with the snapshot of the fresh base), else a fresh one.
    frmMain& BaseAgain(std::unique_ptr<frmMain>& w, Snapshot& base, int& made)
    {
        if (w) {
            w->Session.ModelChanged = false;
            if (Differences(base, TakeSnapshot(*w)).isEmpty())
                return *w;
            w.reset();
        }
        w = Base();
        base = TakeSnapshot(*w);
        ++made;
        return *w;
    }

    //! The model for the next case of a window: `w` again when the cases
    //! before left it as `make` made it (the results locked and the changed
    //! mark put back as each case starts, then every control, session value,
    //! the saved text and the record compared with the snapshot `made` took
    //! of it), else a new one from `make`, locked and unmarked, whose
    //! snapshot `made` then holds.
    frmMain& Reused(std::unique_ptr<frmMain>& w, Snapshot& made, const std::function<std::unique_ptr<frmMain>()>& make)
    {
        if (w) {
            LockTabs(*w, true);
            w->Session.ModelChanged = false;
            if (Differences(made, TakeSnapshot(*w)).isEmpty())
                return *w;
            w.reset();
        }
        w = make();
        LockTabs(*w, true);
        w->Session.ModelChanged = false;
        made = TakeSnapshot(*w);
        return *w;
    }

    //! An exemption's expressions, compiled once for every case.
    struct KeptPatterns {
        const Kept* By;
        QRegularExpression Case;
        QRegularExpression Pattern;
    };

    static const std::vector<KeptPatterns>& Compiled()
    {
        static const std::vector<KeptPatterns> compiled = [] {
            std::vector<KeptPatterns> all;
            for (const Kept& k : KeptOnPurpose) {
                all.push_back({&k, QRegularExpression(QLatin1String(k.Case)), QRegularExpression(QLatin1String(k.Pattern))});
                all.back().Case.optimize();
                all.back().Pattern.optimize();
            }
            return all;
        }();
        return compiled;
    }

    //! Records a case: every difference must be kept by an exemption.
    void Check(const QString& what, const QStringList& differences)
    {
        ++cases[what.section(QLatin1Char(','), 0, 0)];
        QStringList open;
        const std::vector<KeptPatterns>& patterns = Compiled();
        for (const QString& d : differences) {
            const Kept* by = nullptr;
            for (const KeptPatterns& k : patterns)
                if (k.Case.match(what).hasMatch() && k.Pattern.match(d).hasMatch()) {
                    by = k.By;
                    break;
                }
            if (by)
                ++kept[by];
            else
                open << d;
        }
        if (!open.isEmpty())
            failures << QStringLiteral("%1 (%2 differences):\n    %3").arg(what).arg(open.size()).arg(open.mid(0, 30).join(QStringLiteral("\n    ")));
    }

    bool Held(qsizetype from)
    {
        for (qsizetype i = from; i < failures.size(); ++i)
            qInfo("%s", qPrintable(failures[i]));
        return failures.size() == from;
    }

    //! The base model with its driver tables engaged: two rows of each
    //! typed, taken.
    std::unique_ptr<frmMain> DriverTablesOn()
    {
        auto w = Base();
        InWindow(*w, QStringLiteral("frmEngineLimits"), [&](QWidget& win) {
            auto* e = dynamic_cast<frmEngineLimits*>(&win);
            if (!e)
                return false;
            using namespace EngineLimits;
            for (int check : {int(Check::LimitByTemp), int(Check::LimitBySpeed)})
                if (e->Check1(check).Value() != vbChecked)
                    e->Check1(check).click();
            const std::tuple<int, int, int, const char*> cells[] = {
                {Grid::TempTable, 1, 0, "40"},   {Grid::TempTable, 1, 1, "900.5"}, {Grid::TempTable, 2, 0, "90"},
                {Grid::TempTable, 2, 1, "800"},  {Grid::SpeedTable, 1, 0, "900"},  {Grid::SpeedTable, 1, 1, "700"},
                {Grid::SpeedTable, 2, 0, "1200"}, {Grid::SpeedTable, 2, 1, "950.25"}};
            for (const auto& [grid, row, col, text] : cells) {
                WindowInput in;
                in.Grid = &e->MSFlexGrid1(grid);
                in.Row = row;
                in.Col = col;
                TypeInto(in, QLatin1String(text));
            }
            Answer({6, 6, 6, 6});
            return LeaveBy(win, Way::Take);
        });
        return w;
    }

    //! Opens the registry window over f, hands it to `work` (which leaves it)
    //! and closes whatever is still up.
    void InWindow(frmMain& f, const QString& name, const std::function<bool(QWidget&)>& work)
    {
        WithWindowsClosed([&] { ShowToolWindow(name, &f, false); }, work);
        Answer();
    }

    //! The model-changed mark against the saved text, over what `act` did.
    void CheckMarked(frmMain& f, const QString& what, const std::function<void()>& act)
    {
        f.Session.ModelChanged = false;
        const std::string before = SavedText(f);
        act();
        const bool changed = SavedText(f) != before, marked = f.Session.ModelChanged;
        if (changed != marked)
            Check(what, {changed ? QStringLiteral("the saved text changed, the model is not marked changed")
                                 : QStringLiteral("marked changed with the saved text the same")});
        else
            Check(what, {});
    }

private slots:
    void initTestCase()
    {
        RegisterProgramWindows();
        UnitEntryInputBox() = [](const QString&, const QString&, const QString&) { return QString(); };
        OpenWithDesktop = [](const QString&) { return true; };
        frmViewerOptions::ModalScript = [](frmViewerOptions& o) { o.cmdContinue->Press(); };
        // The walk: each window opened over the base model, a new value typed
        // into every box and cell it offers, taken.
        env = std::make_unique<MainWindowEnv>();
        std::unique_ptr<frmMain> b;
        Snapshot base;
        int made = 0;
        for (const QString& name : ToolWindowNames()) {
            frmMain* w = &BaseAgain(b, base, made);
            const std::string before = SavedText(*w);
            InWindow(*w, name, [&](QWidget& win) {
                QPointer<QWidget> alive = &win;
                for (const WindowInput& in : InputsOf(name, win, 3))
                    if (alive)
                        TypeInto(in, OtherValue(TextOf(in)));
                Answer({6, 6, 6, 6, 6, 6, 6, 6});
                return alive && LeaveBy(win, Way::Take);
            });
            if (SavedText(*w) != before)
                writing << name;
        }
        b.reset();
        qInfo("the walk opened %d windows over %d base models", int(ToolWindowNames().size()), made);
        env.reset();
        qInfo("registered windows: %d; %d write into the model: %s", int(ToolWindowNames().size()), int(writing.size()),
              qPrintable(writing.join(QStringLiteral(", "))));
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
        for (const auto& [what, n] : cases)
            qInfo("case %s: %d", qPrintable(what), n);
        for (const auto& [k, n] : kept)
            qInfo("kept %d by \"%s\": %s", n, k->Pattern, k->Reason);
    }

    void windowsAreFoundByWalking();
    void leftWithoutTypingChangesNothing();
    void typingMarksTheModelExactlyWhenTheSavedTextChanges();
    void listsPickedAndLeftByEachWay();
    void continueRefusedAtTheFuelStepStoresNothing();
    void driverTablesTypedAndLeftByEachWay();
    void gasSetLookedAtUnderAnotherMethodKeepsTheMiscComposition();
    void decimalPointReadOnADecimalCommaDesktop();
    void boundsTypedAndJustPastLeftByEachWay();
    void checkBoxesAndOptionsTurnedAndLeftByEachWay();
};

// ---- The walk ------------------------------------------------------------------------

// Why a registered window has no command of its own (no button but the ones
// that leave it): each one the walk finds must name its reason here.
const std::pair<const char*, const char*> WithoutCommands[] = {
    {"frmAddLiner", "a calculator: its boxes work out a liner's figures as they are typed; it writes no input"},
    {"frmConvertMassVol", "a calculator: its boxes convert a flow as they are typed; it writes no input"},
    {"frmEstimateDevices", "a calculator: its boxes estimate device volumes as they are typed; it writes no input"},
    {"frmRadialValveInfo", "a calculator: its box works out a valve figure as it is typed; it writes no input"},
    {"frmRfWorksheet", "a worksheet: its table works out figures as it is typed; it writes no input"},
    {"frmDriverDatabase", "a database table to look a driver up in; it writes no input"},
    {"frmBreakaway", "a reference picture"},
    {"frmHydroCarbons", "a reference picture of common hydrocarbons"},
    {"frmShowBlock", "the sketch of the unit"},
    {"frmBugs", "a reference note"},
    {"frmThermo", "a reference note"},
    {"frmNotes", "a reference note"},
    {"frmLSSafety", "a reference note"},
    {"frmLoadStepMethods", "a reference note"},
    {"frmMaxSolenoids", "a reference note"},
    {"frmRLRef", "a reference note"},
    {"frmTandemNotes", "a reference note"},
    {"frmTuningIssues", "a reference note"},
    {"frmUnloadingNotes", "a reference note"},
    {"frmOEMwebsites", "a list of the makers' web pages, opened by their links"},
    {"frmQorOnly", "a note that a feature is not in this edition"},
    {"frmPro", "a note that a feature is not in this edition"},
    {"frmSplash", "the about box"},
    {"frmBetaCoeffs", "its table is its input; its one button, Close, stores it"},
    {"frmVardenCoeffs", "its method list and table are its inputs; its one button, Close, stores them"},
    {"frmTorqueEffortInputs", "its boxes are its inputs; OK stores them, Cancel leaves them"},
};

void TestWindowLeaving::windowsAreFoundByWalking()
{
    const qsizetype from = failures.size();
    QVERIFY2(writing.size() >= 5, qPrintable(QStringLiteral("the walk found too few windows that write into the model: %1").arg(writing.join(QStringLiteral(", ")))));
    // The walk's writing windows include the ones the course is about.
    for (const char* name : {"frmMoreConstraints", "frmAuxTuneCoefficients", "frmVardenCoeffs", "frmEngineLimits", "frmMiscDBItems"})
        QVERIFY2(writing.contains(QLatin1String(name)), name);
    QStringList without;
    std::unique_ptr<frmMain> b;
    Snapshot base;
    int made = 0;
    for (const QString& name : ToolWindowNames()) {
        frmMain* w = &BaseAgain(b, base, made);
        QStringList commands;
        int boxes = 0;
        InWindow(*w, name, [&](QWidget& win) {
            for (CommandButton* b : Controls<CommandButton>(win))
                if (b->isVisibleTo(&win) && !LeaveCaptions.contains(Plain(b->Caption())))
                    commands << Plain(b->Caption());
            for (QMenu* m : win.findChildren<QMenu*>())
                if (!m->actions().isEmpty())
                    commands << m->title();
            boxes = int(InputsOf(name, win, 1).size());
            return LeaveBy(win, Way::CloseBox);
        });
        if (!commands.isEmpty())
            continue;
        const auto* reason = std::find_if(std::begin(WithoutCommands), std::end(WithoutCommands),
                                          [&](const auto& e) { return name == QLatin1String(e.first); });
        if (reason == std::end(WithoutCommands))
            Check(QStringLiteral("window %1 without commands of its own").arg(name),
                  {QStringLiteral("no reason named (%1 boxes and cells of a table's first row)").arg(boxes)});
        else
            without << QStringLiteral("%1: %2").arg(name, QLatin1String(reason->second));
    }
    b.reset();
    qInfo("the walk opened %d windows over %d base models", int(ToolWindowNames().size()), made);
    qInfo("windows with no commands of their own: %d", int(without.size()));
    for (const QString& line : without)
        qInfo("  %s", qPrintable(line));
    QVERIFY2(Held(from), "see the failures above");
}

// ---- Left without typing -------------------------------------------------------------

void TestWindowLeaving::leftWithoutTypingChangesNothing()
{
    const qsizetype from = failures.size();
    // The model with more places than the windows show: each writing window
    // typed with more places in every box and cell that holds a number, taken.
    auto decimals = Base();
    int typed = 0;
    for (const QString& name : writing)
        InWindow(*decimals, name, [&](QWidget& win) {
            QPointer<QWidget> alive = &win;
            for (const WindowInput& in : InputsOf(name, win)) {
                double v = 0;
                if (alive && Number(TextOf(in), &v) && v != 0 && TypeInto(in, MoreDecimals(TextOf(in))))
                    ++typed;
            }
            Answer({6, 6, 6, 6, 6, 6, 6, 6});
            return alive && LeaveBy(win, Way::Take);
        });
    qInfo("model with more places than shown: %d boxes and cells typed", typed);
    QVERIFY(typed > 20);
    decimals->Session.ModelChanged = false;

    // Per-stage pressure-differential limits that differ, as a kernel import
    // brings them.
    const QString kernelFile = Path(QStringLiteral("perstage.qkf"));
    {
        auto w = Base();
        UnitData& u = w->Session.ModelKernel().Unit(1);
        u.Stages(1).MaxDiffPressure = 700;
        u.Stages(2).MaxDiffPressure = 950.5f;
        FileDialogScript::Push(kernelFile);
        Answer({6});
        WithWindowsClosed([&] { ExportQorKernelFile(*w); });
        FileDialogScript::Clear();
    }
    auto imported = Fresh();
    FileDialogScript::Push(kernelFile);
    Answer({7});
    WithWindowsClosed([&] { ImportQorKernelFile(*imported); });
    FileDialogScript::Clear();
    Answer();
    VisitModelTabs(*imported);
    imported->Session.ModelChanged = false;
    {
        const UnitData& k = imported->Session.ModelKernel().Unit(1);
        QVERIFY2(k.Stages(1).MaxDiffPressure == 700 && k.Stages(2).MaxDiffPressure == 950.5f,
                 "the kernel import brought no per-stage limits");
    }
    // Per-stage pipeline methods that differ, as a pipeline maker's files
    // bring them (the record's slot the files of the pipeline makers hold).
    auto methods = Base();
    {
        UnitData& u = methods->Session.ModelKernel().Unit(1);
        u.Stages(1).MethodCoef(9) = EncodePipelineMethod(0.01f, PipelineMethod::Rational);
        u.Stages(2).MethodCoef(9) = EncodePipelineMethod(0.02f, PipelineMethod::CubeOverPolynomial);
    }

    for (const auto& [model, f] : {std::pair{"more places than shown", decimals.get()},
                                   std::pair{"a kernel import's per-stage limits", imported.get()},
                                   std::pair{"per-stage pipeline methods", methods.get()}})
        for (const QString& name : writing)
            for (const Way how : Ways) {
                // The results locked first: a window whose way out locks them
                // shows it only in the mark.
                LockTabs(*f, true);
                f->Session.ModelChanged = false;
                const Snapshot s0 = TakeSnapshot(*f);
                // The take button's questions ("Continue with using these
                // coefficients?") are answered Yes, the others' No.
                InWindow(*f, name, [&](QWidget& win) {
                    if (how == Way::Take)
                        Answer({6, 6, 6, 6});
                    else
                        Answer({7, 7, 7, 7});
                    return LeaveBy(win, how);
                });
                Check(QStringLiteral("window %1 left without typing by %2, model with %3").arg(name, QLatin1String(WayName(how)), QLatin1String(model)),
                      Differences(s0, TakeSnapshot(*f)));
            }
    QVERIFY2(Held(from), "see the failures above");
}

// ---- Typing and the model-changed mark ------------------------------------------------

void TestWindowLeaving::typingMarksTheModelExactlyWhenTheSavedTextChanges()
{
    const qsizetype from = failures.size();
    auto w = Base();
    // Each box of each writing window and each cell of the first two rows of
    // its tables typed alone (another value, or more places than shown), the
    // window left by one way after another.
    int typedCases = 0;
    for (const QString& name : writing) {
        std::vector<QString> names;
        InWindow(*w, name, [&](QWidget& win) {
            for (const WindowInput& in : InputsOf(name, win, 2))
                names.push_back(in.Name);
            return LeaveBy(win, Way::CloseBox);
        });
        for (size_t i = 0; i < names.size(); ++i) {
            const Way how = Ways[i % 4];
            const bool decimals = (i / 4) % 2 == 1;
            CheckMarked(*w, QStringLiteral("window %1, %2 typed, left by %3").arg(name, names[i], QLatin1String(WayName(how))), [&] {
                InWindow(*w, name, [&](QWidget& win) {
                    QPointer<QWidget> alive = &win;
                    for (const WindowInput& in : InputsOf(name, win, 2))
                        if (in.Name == names[i]) {
                            const QString now = TextOf(in);
                            TypeInto(in, decimals && Number(now) ? MoreDecimals(now) : OtherValue(now));
                            ++typedCases;
                        }
                    Answer({6, 6, 6, 6, 6, 6, 6, 6});
                    return alive && LeaveBy(win, how);
                });
            });
        }
    }
    qInfo("boxes and cells typed alone: %d", typedCases);
    QVERIFY(typedCases > 50);
    // The project notes, typed with a new text and with the text they hold.
    for (const bool same : {false, true})
        CheckMarked(*w, QStringLiteral("project notes typed%1").arg(same ? " with the text they hold" : ""), [&] {
            w->SSTab1->setTab(MainTab::GeneralFrame);
            QApplication::setActiveWindow(w.get());
            MultiTextBox& notes = *w->txtUnitNotes;
            notes.setFocus(Qt::TabFocusReason);
            notes.selectAll();
            const QString text = same ? notes.Text() : QStringLiteral("Notes %1").arg(notes.Text().size());
            if (text.isEmpty())
                QTest::keyClick(&notes, Qt::Key_Delete);
            else
                QTest::keyClicks(&notes, text);
        });
    // The device editor opened on a pocket volume without typing (Enter on
    // the cell), then Ctrl+5 or Ctrl+1: with a volume there and without.
    for (const QString& volume : {QStringLiteral("100"), QString()})
        for (const Qt::Key key : {Qt::Key_5, Qt::Key_1}) {
            w->MSFlexGrid1(Table::Devices).setTextMatrix(3, 1, volume);
            CheckMarked(*w, QStringLiteral("device editor opened on \"%1\" without typing, Ctrl+%2").arg(volume, QChar(key)), [&] {
                w->SSTab1->setTab(MainTab::LoadSteps);
                MSFlexGrid& g = w->MSFlexGrid1(Table::Devices);
                QApplication::setActiveWindow(w.get());
                g.SetFocus();
                w->setCurrentGridIndex(Table::Devices);
                g.setRow(3);
                g.setCol(1);
                QTest::keyClick(&g, Qt::Key_Return);
                if (!w->txtGridBox->isVisible()) {
                    Check(QStringLiteral("device editor"), {QStringLiteral("Enter on device A opened no editor: the step reached nothing")});
                    return;
                }
                WithWindowsClosed([&] { QTest::keyClick(w->txtGridBox, key, Qt::ControlModifier); });
            });
        }
    QVERIFY2(Held(from), "see the failures above");
}

// ---- Lists of the writing windows -----------------------------------------------------

//! The lists of a window a user picks from, named by their place.
std::vector<std::pair<QString, ComboBox*>> ListsOf(const QString& window, QWidget& win)
{
    std::vector<std::pair<QString, ComboBox*>> out;
    int i = 0;
    for (ComboBox* c : Controls<ComboBox>(win)) {
        const int n = i++;
        if (c->isVisible() && c->isEnabled() && c->ListCount() > 1)
            out.emplace_back(QStringLiteral("%1 list %2").arg(window).arg(n), c);
    }
    return out;
}

// Each list of each writing window moved to its next entry: taken, the
// window shows the entry when opened again and the saved text changed;
// left any other way, nothing of the model changes.
void TestWindowLeaving::listsPickedAndLeftByEachWay()
{
    const qsizetype from = failures.size();
    int lists = 0;
    for (const QString& name : writing)
        for (const Way how : Ways) {
            auto w = Base();
            LockTabs(*w, true);
            w->Session.ModelChanged = false;
            const Snapshot s0 = TakeSnapshot(*w);
            std::map<QString, QString> picked;
            InWindow(*w, name, [&](QWidget& win) {
                for (auto& [n, c] : ListsOf(name, win)) {
                    const int to = (c->ListIndex() + 1) % c->ListCount();
                    c->setListIndex(to);
                    picked[n] = c->List(to);
                }
                if (how == Way::Take)
                    Answer({6, 6, 6, 6});
                else
                    Answer({7, 7, 7, 7});
                return LeaveBy(win, how);
            });
            if (picked.empty())
                break;
            lists += how == Way::Take ? int(picked.size()) : 0;
            const QString what = QStringLiteral("window %1 list picked, left by %2").arg(name, QLatin1String(WayName(how)));
            const Snapshot s1 = TakeSnapshot(*w);
            if (how != Way::Take) {
                Check(what, Differences(s0, s1));
                continue;
            }
            QStringList d;
            if (s1.Saved == s0.Saved)
                d << QStringLiteral("the saved text did not change");
            InWindow(*w, name, [&](QWidget& win) {
                for (auto& [n, c] : ListsOf(name, win))
                    if (picked.count(n) && c->Text() != picked[n])
                        d << QStringLiteral("%1 picked: \"%2\" -> \"%3\"").arg(n, picked[n], c->Text());
                return LeaveBy(win, Way::CloseBox);
            });
            Check(what, d);
        }
    qInfo("window lists picked and taken: %d", lists);
    QVERIFY2(Held(from), "see the failures above");
}

// ---- The driver window's refused Continue ---------------------------------------------

void TestWindowLeaving::continueRefusedAtTheFuelStepStoresNothing()
{
    const qsizetype from = failures.size();
    // Fuel prediction ticked with no fuel points (and, the second time, a
    // driver power and one point typed), which builds no fuel model:
    // Continue stops at the fuel step with its message, the close box follows.
    for (const bool typing : {false, true}) {
        auto w = Base();
        const Snapshot s0 = TakeSnapshot(*w);
        const DriverConstraintData d0 = w->Session.ModelKernel().Constraints.DriverConstraints(1);
        int reached = 0;
        QStringList told;
        bool stillUp = false;
        InWindow(*w, QStringLiteral("frmEngineLimits"), [&](QWidget& win) {
            QPointer<QWidget> alive = &win;
            for (CheckBox* c : Controls<CheckBox>(win))
                if (alive && c->isEnabled() && c->Caption().contains(QLatin1String("Fuel")) && c->Value() != vbChecked) {
                    c->click();
                    ++reached;
                }
            for (const WindowInput& in : typing ? InputsOf(QStringLiteral("frmEngineLimits"), win) : std::vector<WindowInput>{})
                if (alive && ((in.Box && TypeInto(in, QStringLiteral("900.5"))) || (in.Tabs && in.Row == 1 && TypeInto(in, QStringLiteral("1234.5")))))
                    ++reached;
            Answer();
            if (CommandButton* b = Button(win, QStringLiteral("Continue, Update"))) {
                b->Press();
                ++reached;
            }
            told = Shown();
            stillUp = alive && win.isVisible();
            if (stillUp)
                LeaveBy(win, Way::CloseBox);
            return true;
        });
        const QString what = QStringLiteral("driver window, %1Continue refused at the fuel step, then its close box")
                                 .arg(typing ? QStringLiteral("its box and fuel cells typed, ") : QString());
        QVERIFY2(reached >= (typing ? 5 : 2), qPrintable(what + QStringLiteral(": the fuel check box, the typing or Continue was not reached")));
        QVERIFY2(stillUp && told.join(QLatin1Char(' ')).contains(QLatin1String("NOT engaged")),
                 qPrintable(what + QStringLiteral(": Continue was not refused at the fuel step: ") + told.join(QStringLiteral(" | ")).left(300)));
        QStringList d = Differences(s0, TakeSnapshot(*w));
        const DriverConstraintData& d1 = w->Session.ModelKernel().Constraints.DriverConstraints(1);
        if (std::memcmp(&d0, &d1, sizeof d0) != 0)
            d << QStringLiteral("the driver record changed (driver power %1 -> %2, fuel rate %3 -> %4)")
                     .arg(double(d0.DriverHP)).arg(double(d1.DriverHP)).arg(double(d0.MaxFuelRate)).arg(double(d1.MaxFuelRate));
        Check(what, d);
    }
    QVERIFY2(Held(from), "see the failures above");
}

// ---- The driver window's tables --------------------------------------------------------

// Both limit tables of the driver window and its fuel prediction ticked and
// typed (numbers with more places than a whole one), with the driver power
// and fuel points at the maximum speed and at others: taken, the window shows
// them again and the record holds them as typed; left any other way,
// nothing of the model changes.
void TestWindowLeaving::driverTablesTypedAndLeftByEachWay()
{
    const qsizetype from = failures.size();
    using namespace EngineLimits;
    struct Cell {
        int Grid, Row, Col;
        const char* Text;
    };
    const Cell cells[] = {{Grid::TempTable, 1, 0, "40"},      {Grid::TempTable, 1, 1, "900.5"},
                          {Grid::TempTable, 2, 0, "60.25"},   {Grid::TempTable, 2, 1, "850"},
                          {Grid::TempTable, 3, 0, "90"},      {Grid::TempTable, 3, 1, "800.125"},
                          {Grid::SpeedTable, 1, 0, "900"},    {Grid::SpeedTable, 1, 1, "700.75"},
                          {Grid::SpeedTable, 2, 0, "1200.5"}, {Grid::SpeedTable, 2, 1, "950"},
                          // Fuel points at the maximum speed and at others,
                          // enough for a fuel model.
                          {Grid::MaxSpeedFuel, 1, FuelCol::Fuel, "5000"},    {Grid::MaxSpeedFuel, 1, FuelCol::Load, "400"},
                          {Grid::MaxSpeedFuel, 2, FuelCol::Fuel, "6000.5"},  {Grid::MaxSpeedFuel, 2, FuelCol::Load, "500"},
                          {Grid::MaxSpeedFuel, 3, FuelCol::Fuel, "7000"},    {Grid::MaxSpeedFuel, 3, FuelCol::Load, "600.5"},
                          {Grid::MaxSpeedFuel, 4, FuelCol::Fuel, "8000"},    {Grid::MaxSpeedFuel, 4, FuelCol::Load, "700"},
                          {Grid::OtherSpeedFuel, 1, FuelCol::Fuel, "4000"},  {Grid::OtherSpeedFuel, 1, FuelCol::Load, "350"},
                          {Grid::OtherSpeedFuel, 1, FuelCol::Speed, "900"},  {Grid::OtherSpeedFuel, 2, FuelCol::Fuel, "5000.5"},
                          {Grid::OtherSpeedFuel, 2, FuelCol::Load, "450"},   {Grid::OtherSpeedFuel, 2, FuelCol::Speed, "1000.5"},
                          {Grid::OtherSpeedFuel, 3, FuelCol::Fuel, "6000"},  {Grid::OtherSpeedFuel, 3, FuelCol::Load, "550"},
                          {Grid::OtherSpeedFuel, 3, FuelCol::Speed, "1100"}};
    const auto heldIn = [](const DriverConstraintData& r, const Cell& c) {
        switch (c.Grid) {
        case Grid::TempTable: return c.Col == 0 ? r.TempTable(c.Row).TambF : r.TempTable(c.Row).BHP;
        case Grid::SpeedTable: return c.Col == 0 ? r.SpeedTable(c.Row).RPM : r.SpeedTable(c.Row).BHP;
        case Grid::MaxSpeedFuel: return c.Col == FuelCol::Fuel ? r.MaxSpeedFuelPoints(c.Row).Fuel : r.MaxSpeedFuelPoints(c.Row).Load;
        default:
            return c.Col == FuelCol::Fuel ? r.OtherSpeedFuelPoints(c.Row).Fuel
                   : c.Col == FuelCol::Load ? r.OtherSpeedFuelPoints(c.Row).Load
                                            : r.OtherSpeedFuelPoints(c.Row).RPM;
        }
    };
    const QString power = QStringLiteral("950.5"); // the box takes five characters
    for (const Way how : Ways) {
        auto w = Base();
        LockTabs(*w, true);
        w->Session.ModelChanged = false;
        const Snapshot s0 = TakeSnapshot(*w);
        int typed = 0;
        InWindow(*w, QStringLiteral("frmEngineLimits"), [&](QWidget& win) {
            auto* e = dynamic_cast<frmEngineLimits*>(&win);
            if (!e)
                return false;
            QPointer<QWidget> alive = &win;
            for (int check : {int(Check::LimitByTemp), int(Check::LimitBySpeed), int(Check::PredictFuel)})
                if (e->Check1(check).Value() != vbChecked)
                    e->Check1(check).click();
            WindowInput box;
            box.Box = e->txtDriverHP;
            typed += TypeInto(box, power);
            for (const Cell& c : cells) {
                WindowInput in;
                in.Grid = &e->MSFlexGrid1(c.Grid);
                in.Row = c.Row;
                in.Col = c.Col;
                if (c.Grid == Grid::MaxSpeedFuel || c.Grid == Grid::OtherSpeedFuel) {
                    in.Tabs = e->SSTab1;
                    in.Page = c.Grid == Grid::MaxSpeedFuel ? FuelPage::MaxSpeed : FuelPage::OtherSpeeds;
                }
                typed += alive && TypeInto(in, QLatin1String(c.Text));
            }
            // Yes to engaging both tables, on the take button.
            Answer({6, 6, 6, 6});
            return alive && LeaveBy(win, how);
        });
        const QString what = QStringLiteral("driver window, both tables ticked and typed, left by %1").arg(QLatin1String(WayName(how)));
        QVERIFY2(typed == int(std::size(cells)) + 1, qPrintable(what + QStringLiteral(": %1 of the box and cells took the typing").arg(typed)));
        if (how != Way::Take) {
            Check(what, Differences(s0, TakeSnapshot(*w)));
            continue;
        }
        QStringList d;
        const DriverConstraintData& r = w->Session.ModelKernel().Constraints.DriverConstraints(1);
        if (r.DriverHP != power.toFloat())
            d << QStringLiteral("record driver power: %1 typed, %2 held").arg(power).arg(double(r.DriverHP), 0, 'g', 9);
        if (r.TablesOn != True || r.NumTempPoints != 3 || r.NumSpeedPoints != 2)
            d << QStringLiteral("record tables: on %1, %2 and %3 points").arg(int(r.TablesOn)).arg(r.NumTempPoints).arg(r.NumSpeedPoints);
        if (r.MaxFuelRate <= 0)
            d << QStringLiteral("no fuel model engaged: %1").arg(Shown().join(QStringLiteral(" | ")).left(200));
        for (const Cell& c : cells) {
            const float held = heldIn(r, c);
            if (held != QString::fromLatin1(c.Text).toFloat())
                d << QStringLiteral("record table %1 row %2 col %3: %4 typed, %5 held").arg(c.Grid).arg(c.Row).arg(c.Col).arg(QLatin1String(c.Text)).arg(double(held), 0, 'g', 9);
        }
        if (!w->Session.ModelChanged)
            d << QStringLiteral("the model is not marked changed");
        InWindow(*w, QStringLiteral("frmEngineLimits"), [&](QWidget& win) {
            auto* e = dynamic_cast<frmEngineLimits*>(&win);
            if (!e)
                return false;
            if (!SameShown(e->txtDriverHP->Text(), power))
                d << QStringLiteral("driver power shown again: \"%1\" typed, \"%2\" shown").arg(power, e->txtDriverHP->Text());
            for (const Cell& c : cells)
                if (!SameShown(e->MSFlexGrid1(c.Grid).TextMatrix(c.Row, c.Col), QLatin1String(c.Text)))
                    d << QStringLiteral("table %1 row %2 col %3 shown again: \"%4\" typed, \"%5\" shown").arg(c.Grid).arg(c.Row).arg(c.Col).arg(QLatin1String(c.Text), e->MSFlexGrid1(c.Grid).TextMatrix(c.Row, c.Col));
            return LeaveBy(win, Way::CloseBox);
        });
        Check(what, d);
    }
    QVERIFY2(Held(from), "see the failures above");
}

// ---- Gas sets and the Misc. composition ----------------------------------------------

void TestWindowLeaving::gasSetLookedAtUnderAnotherMethodKeepsTheMiscComposition()
{
    const qsizetype from = failures.size();
    auto w = Base();
    w->SSTab1->setTab(MainTab::GasData);
    WithWindowsClosed([&] { w->optGasMethod(GasOption::Misc).click(); });
    MSFlexGrid& g = w->MSFlexGrid1(Table::ExtendedGases);
    QStringList typed;
    for (int r = 1; r < std::min(g.Rows(), 4); ++r) {
        const QString text = QString::number(0.3 + 0.1 * r, 'f', 4);
        WithWindowsClosed([&] {
            QApplication::setActiveWindow(w.get());
            g.SetFocus();
            w->setCurrentGridIndex(Table::ExtendedGases);
            g.setRow(r);
            g.setCol(10);
            QTest::keyClick(&g, text.at(0).toLatin1());
            if (w->txtGridBox->isVisible()) {
                QTest::keyClicks(w->txtGridBox, text.mid(1));
                QTest::keyClick(w->txtGridBox, Qt::Key_Return);
            }
        });
        typed << g.TextMatrix(r, 10);
    }
    QVERIFY2(typed.join(QString()).contains(QLatin1String("0.4")), qPrintable(QStringLiteral("the Misc. composition took no typing: %1").arg(typed.join(QLatin1Char('|')))));
    const Snapshot s0 = TakeSnapshot(*w);
    for (const int method : {int(GasOption::Aga8), 0}) {
        WithWindowsClosed([&] { w->optGasMethod(method).click(); });
        // Every gas set looked at, then the first again.
        for (int set = 1; set < w->cmbGas->ListCount(); ++set)
            WithWindowsClosed([&] { w->cmbGas->setListIndex(set); });
        WithWindowsClosed([&] { w->cmbGas->setListIndex(0); });
        WithWindowsClosed([&] { w->optGasMethod(GasOption::Misc).click(); });
        QStringList now;
        for (int r = 1; r <= typed.size(); ++r)
            now << g.TextMatrix(r, 10);
        if (now != typed)
            Check(QStringLiteral("gas sets looked at under method %1, Misc. chosen back").arg(method),
                  {QStringLiteral("Misc. composition: \"%1\" -> \"%2\"").arg(typed.join(QLatin1Char('|')), now.join(QLatin1Char('|')))});
        else
            Check(QStringLiteral("gas sets looked at under method %1, Misc. chosen back").arg(method), {});
    }
    Q_UNUSED(s0);
    QVERIFY2(Held(from), "see the failures above");
}

// ---- A decimal-comma desktop -----------------------------------------------------------

void TestWindowLeaving::decimalPointReadOnADecimalCommaDesktop()
{
    const qsizetype from = failures.size();
    // A number with a decimal point (the whole part of what the box or cell
    // holds and a half: "0.5", "1200.5") typed into every box of each
    // writing window and every cell of its tables' first two rows that
    // holds a number, taken, the window opened again: on a decimal-comma
    // desktop each shows what it shows on a point desktop.
    const auto typedAndShown = [&](const QString& name) {
        auto w = Base();
        std::map<QString, QString> shown;
        InWindow(*w, name, [&](QWidget& win) {
            QPointer<QWidget> alive = &win;
            for (const WindowInput& in : InputsOf(name, win, 2)) {
                double v = 0;
                if (alive && Number(TextOf(in), &v))
                    TypeInto(in, QString::number(std::floor(std::fabs(v))) + QStringLiteral(".5"));
            }
            Answer({6, 6, 6, 6, 6, 6, 6, 6});
            return alive && LeaveBy(win, Way::Take);
        });
        InWindow(*w, name, [&](QWidget& win) {
            for (const WindowInput& in : InputsOf(name, win, 2))
                shown[in.Name] = TextOf(in);
            return LeaveBy(win, Way::CloseBox);
        });
        return std::pair{shown, TakeSnapshot(*w).Saved};
    };
    int reached = 0, halves = 0;
    for (const QString& name : writing) {
        const auto [point, pointSaved] = typedAndShown(name);
        decltype(typedAndShown(name)) comma;
        {
            zolt::test::GermanDesktop german;
            if (!german.Available())
                QSKIP("no German locale on this machine");
            comma = typedAndShown(name);
        }
        QStringList d;
        for (const auto& [n, text] : point) {
            ++reached;
            halves += text.contains(QLatin1String(".5"));
            const auto it = comma.first.find(n);
            if (it == comma.first.end())
                d << QStringLiteral("%1: \"%2\" -> (none)").arg(n, text);
            else if (it->second != text)
                d << QStringLiteral("%1: \"%2\" -> \"%3\"").arg(n, text, it->second);
        }
        d << SavedTextDifferences(pointSaved, comma.second);
        Check(QStringLiteral("window %1, a decimal point typed, taken, opened again: a point desktop -> a decimal-comma desktop").arg(name), d);
    }
    qInfo("decimal-comma desktop: %d boxes and cells compared, %d of them showing a half", reached, halves);
    QVERIFY(halves > 20);
    QVERIFY2(Held(from), "see the failures above");
}

// ---- Bounds ---------------------------------------------------------------------------

namespace {

//! The most characters a box or cell of a window takes (its key filter's
//! length limit, a box's own limit), with whether a "." may be among them;
//! 0 where it sets none.
struct Bound {
    int Length = 0;
    bool Point = true;
};

Bound BoundOf(const QString& window, QWidget& win, const WindowInput& in)
{
    if (in.Box)
        return in.Box->MaxLength() > 0 ? Bound{in.Box->MaxLength(), true} : Bound{};
    if (window == QLatin1String("frmBetaCoeffs") || window == QLatin1String("frmEngineLimits"))
        return {8, true};
    if (window == QLatin1String("frmVardenCoeffs") || window == QLatin1String("frmPercentSS") || window == QLatin1String("frmAuxTuneCoefficients"))
        return {13, true};
    if (window == QLatin1String("frmMiscDBItems"))
        return {in.Col == 1 ? 32 : 128, true};
    if (auto* m = dynamic_cast<frmMoreConstraints*>(&win)) {
        if (in.Grid == &m->MSFlexGrid1(TuningControls::ConstraintGrid::SpeedBands))
            return in.Col == TuningControls::BandCol::LoadSteps ? Bound{65, false} : Bound{5, false};
        if (in.Grid == &m->MSFlexGrid1(TuningControls::ConstraintGrid::PTFunctions))
            return {13, true};
    }
    return {};
}

//! A text of `length` characters the input takes: "1.2345..." or "12345...",
//! load steps "1/2/1/2..." in the speed bands' last column, a name of
//! letters in the items' table.
QString TextOfLength(const QString& window, const WindowInput& in, const QString& now, const Bound& b, int length)
{
    QString t;
    if (window == QLatin1String("frmMiscDBItems"))
        while (t.size() < length)
            t += QStringLiteral("Item ") + QChar(char16_t(u'A' + t.size() % 26));
    else if (!b.Point && in.Col == TuningControls::BandCol::LoadSteps)
        while (t.size() < length)
            t += QStringLiteral("1/2/");
    else if (length > b.Length)
        // One more digit than the bound takes.
        return TextOfLength(window, in, now, b, b.Length) + QLatin1Char('9');
    else
        // A number a Single holds exactly, its places filled out to the
        // bound with zeros: "1.375000", "12345"; in a box, whose form may
        // show fewer places, one with two ("1.25000000") or, where it shows
        // a whole number or nothing, a whole one ("137.000000").
        t = !b.Point                      ? QStringLiteral("12345").left(length).leftJustified(length, QLatin1Char('1'))
            : in.Box && !now.contains('.') ? QStringLiteral("137.").leftJustified(length, QLatin1Char('0'))
            : in.Box                       ? QStringLiteral("1.25").leftJustified(length, QLatin1Char('0'))
                                           : QStringLiteral("1.375").leftJustified(length, QLatin1Char('0'));
    return t.left(length);
}

} // namespace

// Every box and cell of the first row of each writing window that has a
// length bound typed with as many characters as it takes, and with one more:
// the editor keeps the bound and refuses the key past it. Taken, the window
// shows the bound's text again and the saved text changed; left any other
// way, nothing of the model changes.
void TestWindowLeaving::boundsTypedAndJustPastLeftByEachWay()
{
    const qsizetype from = failures.size();
    int bounded = 0;
    QStringList perWindow;
    for (const QString& name : writing)
        for (const bool past : {false, true})
            for (const Way how : Ways) {
                if (!past && how != Way::Take)
                    continue;
                // The driver window's tables take typing when engaged.
                auto w = name == QLatin1String("frmEngineLimits") ? DriverTablesOn() : Base();
                LockTabs(*w, true);
                w->Session.ModelChanged = false;
                const Snapshot s0 = TakeSnapshot(*w);
                std::map<QString, QString> atBound;
                QStringList d;
                InWindow(*w, name, [&](QWidget& win) {
                    QPointer<QWidget> alive = &win;
                    for (const WindowInput& in : InputsOf(name, win, 1)) {
                        const Bound b = BoundOf(name, win, in);
                        if (!alive || b.Length == 0)
                            continue;
                        const QString now = TextOf(in);
                        const QString at = TextOfLength(name, in, now, b, b.Length);
                        const QString typed = past ? TextOfLength(name, in, now, b, b.Length + 1) : at;
                        if (!TypeInto(in, typed)) {
                            d << QStringLiteral("%1 took no typing: the step reached nothing").arg(in.Name);
                            continue;
                        }
                        atBound[in.Name] = at;
                        if (TextOf(in) != at)
                            d << QStringLiteral("%1 typed \"%2\" (bound %3), the editor left \"%4\"").arg(in.Name, typed).arg(b.Length).arg(TextOf(in));
                    }
                    if (how == Way::Take)
                        Answer({6, 6, 6, 6, 6, 6, 6, 6});
                    else
                        Answer({7, 7, 7, 7});
                    return alive && LeaveBy(win, how);
                });
                if (atBound.empty())
                    break;
                const QString what = QStringLiteral("window %1 bounds%2 typed, left by %3")
                                         .arg(name, past ? QStringLiteral(" and one past") : QString(), QLatin1String(WayName(how)));
                const Snapshot s1 = TakeSnapshot(*w);
                if (how != Way::Take) {
                    Check(what, d + Differences(s0, s1));
                    continue;
                }
                bounded += past ? 0 : int(atBound.size());
                if (!past)
                    perWindow << QStringLiteral("%1 %2").arg(name).arg(atBound.size());
                if (s1.Saved == s0.Saved)
                    d << QStringLiteral("the saved text did not change");
                InWindow(*w, name, [&](QWidget& win) {
                    for (const WindowInput& in : InputsOf(name, win, 1))
                        if (atBound.count(in.Name) && !SameShown(TextOf(in), atBound[in.Name]))
                            d << QStringLiteral("%1 shown again: \"%2\" typed, \"%3\" shown").arg(in.Name, atBound[in.Name], TextOf(in));
                    return LeaveBy(win, Way::CloseBox);
                });
                Check(what, d);
            }
    qInfo("bounded boxes and cells typed at their bound and taken: %d (%s)", bounded, qPrintable(perWindow.join(QStringLiteral(", "))));
    QVERIFY(bounded > 20);
    QVERIFY2(Held(from), "see the failures above");
}

namespace {

//! The check boxes and options of a window a user can turn now, named by
//! their kind, place and caption.
std::vector<std::pair<QString, QAbstractButton*>> TogglesOf(const QString& window, QWidget& win)
{
    std::vector<std::pair<QString, QAbstractButton*>> out;
    int i = 0;
    for (CheckBox* c : Controls<CheckBox>(win)) {
        const QString n = QStringLiteral("%1 check box %2 %3").arg(window).arg(i++).arg(Plain(c->Caption()));
        if (c->isVisible() && c->isEnabled())
            out.emplace_back(n, c);
    }
    i = 0;
    for (OptionButton* o : Controls<OptionButton>(win)) {
        const QString n = QStringLiteral("%1 option %2 %3").arg(window).arg(i++).arg(Plain(o->Caption()));
        if (o->isVisible() && o->isEnabled())
            out.emplace_back(n, o);
    }
    return out;
}

} // namespace

// Each check box and option of each writing window turned alone (an option
// chosen when it is not), over the base model and over one whose driver
// tables are engaged: taken, the window shows every check box and option
// again as left and the saved text changed, or the take is refused with a
// message and nothing changes; left any other way, nothing changes.
void TestWindowLeaving::checkBoxesAndOptionsTurnedAndLeftByEachWay()
{
    const qsizetype from = failures.size();
    {
        auto w = DriverTablesOn();
        QVERIFY2(w->Session.ModelKernel().Constraints.DriverConstraints(1).TablesOn, "the driver tables were not engaged");
    }
    int taken = 0, refusals = 0;
    for (const bool engaged : {false, true}) {
        // A model made anew once a take (or a window opened only to count
        // its check boxes) left it otherwise than it was made (see Reused).
        std::unique_ptr<frmMain> model;
        Snapshot made;
        for (const QString& name : writing)
            for (int k = 0;; ++k) {
                bool more = false;
                // One model for the ways that change nothing, the take last.
                frmMain* w = &Reused(model, made, [&] { return engaged ? DriverTablesOn() : Base(); });
                for (const Way how : {Way::Cancel, Way::Escape, Way::CloseBox, Way::Take}) {
                    LockTabs(*w, true);
                    w->Session.ModelChanged = false;
                    const Snapshot s0 = TakeSnapshot(*w);
                    QString turned;
                    std::map<QString, bool> left;
                    QStringList told;
                    bool refused = false;
                    InWindow(*w, name, [&](QWidget& win) {
                        QPointer<QWidget> alive = &win;
                        const auto toggles = TogglesOf(name, win);
                        if (k >= int(toggles.size()))
                            return false;
                        more = true;
                        turned = toggles[std::size_t(k)].first;
                        QAbstractButton* b = toggles[std::size_t(k)].second;
                        if (dynamic_cast<OptionButton*>(b) && b->isChecked())
                            return false;
                        b->click();
                        if (!alive)
                            return false;
                        for (const auto& [n, t] : TogglesOf(name, win))
                            left[n] = t->isChecked();
                        if (how == Way::Take)
                            Answer({6, 6, 6, 6, 6, 6, 6, 6});
                        else
                            Answer({7, 7, 7, 7});
                        if (!LeaveBy(win, how))
                            return false;
                        // After the take button: what it told, and whether it
                        // left the window up (the take refused). A window that
                        // ignores Escape is closed by its close box.
                        QTimer::singleShot(0, &win, [&, alive] {
                            told = Shown();
                            refused = how == Way::Take && alive && alive->isVisible();
                            if (alive && alive->isVisible())
                                LeaveBy(*alive, Way::CloseBox);
                        });
                        return true;
                    });
                    if (!more || left.empty())
                        break;
                    const QString what = QStringLiteral("window %1 %2 turned%3, left by %4")
                                             .arg(name, turned, engaged ? QStringLiteral(" with the driver tables engaged") : QString(), QLatin1String(WayName(how)));
                    const Snapshot s1 = TakeSnapshot(*w);
                    if (how != Way::Take || refused) {
                        // A take refused says why and stores nothing.
                        QStringList d = Differences(s0, s1);
                        if (refused && told.isEmpty())
                            d << QStringLiteral("the take button left the window up without a word");
                        refusals += refused;
                        Check(refused ? what + QStringLiteral(", refused") : what, d);
                        continue;
                    }
                    ++taken;
                    QStringList d;
                    if (s1.Saved == s0.Saved)
                        d << QStringLiteral("the saved text did not change");
                    InWindow(*w, name, [&](QWidget& win) {
                        for (const auto& [n, t] : TogglesOf(name, win))
                            if (left.count(n) && t->isChecked() != left[n])
                                d << QStringLiteral("%1: left %2, shown again %3").arg(n).arg(int(left[n])).arg(int(t->isChecked()));
                        return LeaveBy(win, Way::CloseBox);
                    });
                    Check(what, d);
                }
                if (!more)
                    break;
            }
    }
    qInfo("check boxes and options turned and taken: %d; takes refused with a message: %d", taken, refusals);
    QVERIFY(taken >= 2);
    QVERIFY2(Held(from), "see the failures above");
}

QTEST_MAIN(TestWindowLeaving)
#include "tst_windowleaving.moc"
