// Every command's frame.  The commands are found by walking the main window
// (every entry of its menu bar and pop-up menus, every button, every link and
// double click, the tables' keys) and every window of the registry (its
// buttons and menus); none comes from a hand list.  Each one is run on typed
// models, and:
//   - it changes only what it is for: its write set, a table below with the
//     reason of each entry (a command that no entry names fails, so a new
//     command must be placed);
//   - declined (a question answered No or Cancel, a file dialog cancelled,
//     its window left by Cancel, Escape or the close box) it changes nothing;
//   - failing midway (a file that cannot be read or written) it changes
//     nothing;
//   - it marks the model changed exactly when the saved text changes;
//   - an analysis changes no input.
// The model is compared field by field as Save gathers it from the window,
// and every differing field is named.  Each step counts what it reached
// (commands run, keys pressed, fields typed); a step that reached nothing
// fails.
//
// The suite runs a short course; ZOLT_COMMANDFRAMES_MODELS=n types n models
// (ZOLT_COMMANDFRAMES_SEED=s starts at seed s), ZOLT_COMMANDFRAMES_VERBOSE=1
// names each command as it runs and what it changed.
#include "ModelFields.h"
#include "SweepActions.h"
#include "WindowSnapshot.h"

#include "foundation/Documents.h"
#include "foundation/QorMsgBox.h"
#include "foundation/ToolWindows.h"
#include "foundation/main/ProgramWindows.h"
#include "mainwindow/GridHelpers.h"
#include "mainwindow/FileCommands.h"
#include "mainwindow/LoadStepChoice.h"
#include "mainwindow/ModelFiles.h"
#include "mainwindow/UnitEntry.h"
#include "mainwindow/UnitEntryWindow.h"
#include "mainwindow/frmMainControls.h"
#include "mainwindow/frmViewerOptions.h"
#include "platform/CommonDialog.h"
#include "platform/DialogOptions.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <tuple>

using namespace zolt;
using namespace zolt::testing;

namespace {

int EnvInt(const char* name, int fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok ? v : fallback;
}

bool Verbose() { return qEnvironmentVariableIsSet("ZOLT_COMMANDFRAMES_VERBOSE"); }

struct Rng {
    explicit Rng(unsigned seed) : g(seed) {}
    std::mt19937 g;
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(g); }
    double Real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(g); }
    bool Chance(double p) { return Real(0, 1) < p; }
    QString Num(double lo, double hi, int decimals)
    {
        QString t = QString::number(Real(lo, hi), 'f', decimals);
        if (t.contains(QLatin1Char('.'))) {
            while (t.endsWith(QLatin1Char('0')))
                t.chop(1);
            if (t.endsWith(QLatin1Char('.')))
                t.chop(1);
        }
        return t;
    }
};

// ---- What each step reached ------------------------------------------------

struct Reach {
    int Keys = 0;     //!< key presses sent to a control of an active window
    int Typed = 0;    //!< boxes and cells typed into
    int Commands = 0; //!< commands run
};
Reach& Reached()
{
    static Reach r;
    return r;
}

// ---- Typing as the user types, with the window active -----------------------

void Activate(QWidget* w)
{
    if (QApplication::activeWindow() != w->window()) {
        w->window()->activateWindow();
        QApplication::setActiveWindow(w->window());
    }
}

void ShowTab(frmMain& f, int tab)
{
    if (f.SSTab1->Tab() != tab && f.SSTab1->TabEnabled(tab))
        f.SSTab1->setTab(tab);
}

//! Shows the tab pages that hold `c`.
void Reveal(frmMain& f, QWidget& c)
{
    for (int pass = 0; pass < 3; ++pass)
        for (SSTab* tabs : f.findChildren<SSTab*>())
            for (int t = 0; t < tabs->Tabs(); ++t)
                if (tabs->Page(t)->isAncestorOf(&c) && tabs->Tab() != t && tabs->TabEnabled(t))
                    tabs->setTab(t);
}

void TypeInto(TextBox& box, const QString& text)
{
    Activate(&box);
    box.SetFocus();
    box.selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(&box, Qt::Key_Delete);
        ++Reached().Keys;
    } else {
        QTest::keyClicks(&box, text);
        Reached().Keys += int(text.size());
    }
    box.LostFocus.Raise();
    ++Reached().Typed;
}

void TypeCell(frmMain& f, MSFlexGrid& g, int row, int col, const QString& text)
{
    if (row >= g.Rows() || col >= g.Cols() || g.RowHeight(row) <= 0 || g.ColWidth(col) <= 0 || text.isEmpty())
        return;
    Activate(&g);
    g.SetFocus();
    g.setRow(row);
    g.setCol(col);
    QTest::keyClick(&g, text.at(0).toLatin1());
    ++Reached().Keys;
    if (!f.txtGridBox->isVisible())
        return;
    QTest::keyClicks(f.txtGridBox, text.mid(1));
    QTest::keyClick(f.txtGridBox, Qt::Key_Return);
    Reached().Keys += int(text.size());
    ++Reached().Typed;
}

int TabOfTable(int table)
{
    switch (table) {
    case Table::Cylinders: return MainTab::Cylinders;
    case Table::Stages:
    case Table::Throws: return MainTab::StagesThrows;
    case Table::ExtendedGases:
    case Table::HeatCapacity:
    case Table::Compressibility: return MainTab::GasData;
    default: return MainTab::LoadSteps;
    }
}

//! Types a drawn model: maker, counts, gas, cylinders, stages, throws, load
//! steps, tuning.  Returns what was drawn, for a failure report.
QString TypeDrawnModel(frmMain& f, unsigned seed)
{
    Rng r(seed);
    const int maker = r.Int(0, 40);
    const int stages = r.Int(1, 3);
    const int cylinders = r.Int(stages, std::min(4, 2 * stages));
    const int gas = r.Int(0, 2);
    const bool standard = r.Chance(0.6);
    const int steps = r.Int(1, 4);
    const auto choose = [&f](int combo, int index) {
        ComboBox& c = f.Combo1(combo);
        ShowTab(f, MainTab::GeneralFrame);
        if (c.ListCount() > 0 && c.isVisibleTo(&f))
            c.setListIndex(index % c.ListCount());
    };
    const auto box = [&f](int index, const QString& text) {
        ShowTab(f, index >= Box::MinDischargeVolEff ? int(MainTab::Tuning) : int(MainTab::GeneralFrame));
        if (f.Text1(index).isVisibleTo(&f))
            TypeInto(f.Text1(index), text);
    };
    const auto cell = [&f](int table, int row, int col, const QString& text) {
        ShowTab(f, TabOfTable(table));
        TypeCell(f, f.MSFlexGrid1(table), row, col, text);
    };
    choose(Combo::Maker, maker);
    choose(Combo::Stages, stages - 1);
    choose(Combo::Cylinders, cylinders - 1);
    choose(Combo::Throws, cylinders - 1);
    choose(Combo::MaxLoadSteps, r.Int(1, 3));
    ShowTab(f, MainTab::GasData);
    f.optGasMethod(gas).setValue(true);
    ShowTab(f, MainTab::LoadSteps);
    f.chkDoNotUseLSClr->setValue(standard ? vbChecked : vbUnchecked);

    box(Box::UnitName, QStringLiteral("Unit %1").arg(seed));
    box(Box::AtmosphericPressure, r.Num(12.5, 14.7, 2));
    box(Box::StrokeIn, r.Num(3, 7, 2));
    const int rated = 50 * r.Int(18, 36);
    box(Box::RatedSpeed, QString::number(rated));
    box(Box::RatedBHP, QString::number(50 * r.Int(8, 80)));
    box(Box::FrameFriction, r.Num(5, 40, 1));
    box(Box::ConRodLength, r.Num(10, 14, 2));
    box(Box::FrameName, QStringLiteral("F%1").arg(r.Int(1, 99)));
    const double ps = r.Real(20, 150);
    const double ratio = std::pow(r.Real(2.0, 3.2), stages);
    box(Box::SuctionPressureMin, QString::number(std::round(ps)));
    box(Box::SuctionPressureMax, QString::number(std::round(ps * 1.5 + 20)));
    box(Box::DischargePressureMin, QString::number(std::round((ps + 14.7) * ratio * 0.8)));
    box(Box::DischargePressureMax, QString::number(std::round((ps + 14.7) * ratio * 1.1)));
    box(Box::SpeedMin, QString::number(std::round(rated * 0.7)));
    box(Box::SpeedMax, QString::number(rated));
    for (int s = 1; s <= stages; ++s) {
        box(Box::SuctionTempMinOf(s), QString::number(r.Int(40, 80)));
        box(Box::SuctionTempMaxOf(s), QString::number(r.Int(90, 130)));
    }
    ShowTab(f, MainTab::GasData);
    if (gas == GasOption::RedlichKwong)
        TypeInto(f.txtVol(RKGas::Methane), QStringLiteral("1"));
    else if (gas == GasOption::Aga8)
        TypeInto(f.txtAGA(AgaGas::Methane), QStringLiteral("1"));
    else {
        TypeInto(f.txtSpecialSG(SpecialSG::SG), r.Num(0.56, 0.8, 3));
        TypeInto(f.txtSpecialSG(SpecialSG::K), r.Num(1.2, 1.31, 3));
    }
    std::vector<int> stageOf(std::size_t(cylinders) + 1);
    for (int c = 1; c <= cylinders; ++c)
        stageOf[std::size_t(c)] = c <= stages ? c : r.Int(1, stages);
    std::sort(stageOf.begin() + 1, stageOf.end());
    for (int c = 1; c <= cylinders; ++c) {
        const double bore = r.Real(12, 20) * std::pow(0.62, stageOf[std::size_t(c)] - 1);
        const QString rod = r.Num(1.5, 2.5, 3), clearance = r.Num(8, 25, 1);
        for (int end = 0; end < 2; ++end) {
            const int col = 2 * c - 1 + end;
            const std::pair<int, QString> cells[] = {
                {2, QString::number(stageOf[std::size_t(c)])}, {3, QString::number(c)}, {4, QStringLiteral("1")},
                {5, QString::number(bore, 'f', 3)}, {6, end == 0 ? QStringLiteral("0") : rod}, {7, clearance},
                {8, QStringLiteral("2")}, {9, QStringLiteral("Y")}, {10, QStringLiteral("100")},
                {11, QStringLiteral("100")}, {12, QStringLiteral("3")}, {13, QStringLiteral("2")},
                {14, QStringLiteral("N")}, {15, QStringLiteral("100")}, {16, QStringLiteral("100")},
                {17, QStringLiteral("3")}, {18, QStringLiteral("350")}, {20, QStringLiteral("1000")}};
            for (const auto& [row, text] : cells)
                cell(Table::Cylinders, row, col, text);
        }
    }
    // The stages' gas as the Gas Data tab worked it out.
    for (int tab = MainTab::GeneralFrame; tab <= MainTab::Analyze; ++tab)
        ShowTab(f, tab);
    for (int s = 1; s <= stages; ++s)
        for (const auto& [row, index] : {std::pair{1, int(GasProp::SG)}, std::pair{2, int(GasProp::K)}}) {
            bool number = false;
            const QString shown = f.txtGas(index).Text().trimmed();
            shown.toDouble(&number);
            cell(Table::Stages, row, s, number ? shown : (row == 1 ? QStringLiteral("0.65") : QStringLiteral("1.26")));
        }
    for (int t = 1; t <= cylinders; ++t) {
        const int load = 1000 * r.Int(20, 60);
        for (int row : {1, 2, 3, 4})
            cell(Table::Throws, row, t, QString::number(load));
        cell(Table::Throws, 5, t, QString::number(r.Int(300, 900)));
        cell(Table::Throws, 7, t, QString::number(r.Int(900, 1500)));
    }
    for (int step = 2; step <= steps; ++step) {
        const int c = r.Int(1, cylinders);
        if (standard) {
            cell(Table::Devices, 3, 4 * c - 3, QString::number(r.Int(50, 300)));
            cell(Table::Sequence, step, SequenceCol::Devices, QStringLiteral("%1A").arg(c));
        } else {
            cell(Table::Clearances, step + 1, 1, QStringLiteral("Step %1").arg(step));
            cell(Table::Clearances, step + 1, 2 * c, r.Num(20, 60, 1));
        }
    }
    if (!standard)
        cell(Table::Clearances, 2, 1, QStringLiteral("Full"));
    if (r.Chance(0.5)) {
        box(Box::GrossBHPAdj, r.Num(0.9, 1.1, 3));
        box(Box::GrossFlowAdj, r.Num(0.9, 1.1, 3));
    }
    for (int tab = MainTab::GeneralFrame; tab <= MainTab::Analyze; ++tab)
        ShowTab(f, tab);
    ShowTab(f, MainTab::GeneralFrame);
    return QStringLiteral("seed %1: maker list position %2, %3 stages, %4 cylinders, gas method %5, %6 load steps by the %7 method")
        .arg(seed).arg(maker).arg(stages).arg(cylinders).arg(gas).arg(steps)
        .arg(standard ? QStringLiteral("standard") : QStringLiteral("alternate"));
}

// ---- Questions answered as a user who accepts, or declines ------------------

//! The answer that goes ahead: OK, Yes or Ignore (never Retry: a user who
//! always retries a file that stays unreadable never gets out).
int Accepting(int icon)
{
    switch (icon & 15) {
    case 2: return 5; // Abort, Retry, Ignore
    case 3:
    case 4: return 6; // Yes
    case 5: return 2; // Retry, Cancel
    default: return 1;
    }
}

//! The answer that declines: Cancel, No or Abort (OK where it is the only one).
int Declining(int icon)
{
    switch (icon & 15) {
    case 1:
    case 3:
    case 5: return 2; // Cancel
    case 2: return 3; // Abort
    case 4: return 7; // No
    default: return 1;
    }
}

QList<MsgBoxScript::Call>& Questions()
{
    static QList<MsgBoxScript::Call> log;
    return log;
}

//! Answers every message as `answer` says, by its buttons; the messages
//! shown are kept in Questions().
void AnswerEvery(int (*answer)(int))
{
    Questions().clear();
    static std::function<void(const MsgBoxScript::Call&)> hook;
    static int (*pick)(int) = nullptr;
    pick = answer;
    hook = [](const MsgBoxScript::Call& shown) {
        const MsgBoxScript::Call call = shown;
        Questions().append(call);
        // The hook runs before the queued answer is taken: the queue now
        // holds this call's answer, then one to keep the next call scripted.
        MsgBoxScript::Clear();
        MsgBoxScript::WhileOpen(hook);
        MsgBoxScript::Push(pick(call.icon));
        MsgBoxScript::Push(1);
    };
    MsgBoxScript::Clear();
    MsgBoxScript::WhileOpen(hook);
    MsgBoxScript::Push(1);
}

//! Goes ahead without saving: No to a question that offers Yes, No and
//! Cancel, otherwise as Accepting.
int NotSaving(int icon) { return (icon & 15) == 3 ? 7 : Accepting(icon); }

//! True when a message offered a choice (more than an OK).
bool Asked()
{
    return std::any_of(Questions().begin(), Questions().end(), [](const MsgBoxScript::Call& c) { return (c.icon & 15) != 0; });
}

QString QuestionsText()
{
    QStringList out;
    for (const auto& c : Questions())
        out << c.text.left(80).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QString());
    return out.join(QStringLiteral(" | "));
}

// ---- Windows worked as a user who accepts, or leaves them -------------------

enum class Leave { CloseBox, Escape, CancelButton };

QString LeaveName(Leave how)
{
    return how == Leave::CloseBox ? QStringLiteral("its close box")
           : how == Leave::Escape ? QStringLiteral("Escape")
                                  : QStringLiteral("Cancel");
}

QString WindowName(const QWidget& w)
{
    QString n = QString::fromLatin1(typeid(w).name());
    static const QRegularExpression mangling(QStringLiteral("^N4zolt\\d+|E$"));
    n.remove(mangling);
    return w.objectName().isEmpty() ? n : w.objectName();
}

QString Plain(QString caption) { return caption.remove(QLatin1Char('&')).trimmed(); }

//! Types a new value into every box of the window and one cell of each of
//! its tables, as a user filling it in.  Returns the fields typed.
int FillWindow(QWidget& win)
{
    int typed = 0;
    for (TextBox* b : Controls<TextBox>(win))
        if (b->isVisible() && b->isEnabled() && !b->Locked()) {
            b->setFocus();
            b->selectAll();
            const QString text = OtherValue(b->Text());
            QTest::keyClicks(b, text);
            Reached().Keys += int(text.size());
            ++typed;
        }
    QPointer<QWidget> alive = &win;
    QList<QPointer<MSFlexGrid>> grids;
    for (MSFlexGrid* g : Controls<MSFlexGrid>(win))
        grids << g;
    for (const QPointer<MSFlexGrid>& g : grids) {
        if (!alive || !g || !g->isVisible() || !g->isEnabled() || g->Rows() <= g->FixedRows() || g->Cols() <= g->FixedCols())
            continue;
        g->SetFocus();
        g->setRow(g->FixedRows());
        g->setCol(g->FixedCols());
        QTest::keyClick(g, '3');
        ++Reached().Keys;
        if (auto* editor = dynamic_cast<TextBox*>(QApplication::focusWidget()); alive && editor) {
            QTest::keyClick(editor, Qt::Key_Return);
            ++typed;
        }
    }
    Reached().Typed += typed;
    return typed;
}

//! Runs `step` from the event loop on `win` (a modal window waits in its
//! own).  Until it has run, the window counts as worked: RunClosing leaves a
//! worked window alone, however long its work takes.
template <class Fn>
void WorkLater(QWidget& win, Fn step)
{
    QPointer<QWidget> w = &win;
    win.setProperty("zoltWorking", win.property("zoltWorking").toInt() + 1);
    QTimer::singleShot(0, &win, [w, step] {
        step();
        if (w)
            w->setProperty("zoltWorking", w->property("zoltWorking").toInt() - 1);
    });
}

bool Worked(const QWidget& win) { return win.property("zoltWorking").toInt() > 0; }

//! Presses `b` from the event loop (a modal window waits in its own).
void PressLater(CommandButton* b)
{
    QPointer<CommandButton> press = b;
    WorkLater(*b->window(), [press] {
        if (press)
            press->Press();
    });
}

//! Leaves the window as asked; false when it has no such way out.
bool LeaveWindow(QWidget& win, Leave how)
{
    QPointer<QWidget> w = &win;
    switch (how) {
    case Leave::CloseBox:
        WorkLater(win, [w] {
            if (w)
                w->close();
        });
        return true;
    case Leave::Escape:
        WorkLater(win, [w] {
            if (!w)
                return;
            QWidget* target = w->focusWidget() ? w->focusWidget() : w.data();
            QTest::keyClick(target, Qt::Key_Escape);
            ++Reached().Keys;
        });
        return true;
    case Leave::CancelButton:
        for (CommandButton* b : Controls<CommandButton>(win)) {
            const QString caption = Plain(b->Caption());
            if (b->isVisibleTo(&win) && b->isEnabled() && (caption == QLatin1String("Cancel") || caption == QLatin1String("Exit"))) {
                PressLater(b);
                return true;
            }
        }
        return false;
    }
    return false;
}

//! The button of a window that takes what it shows.
CommandButton* AcceptButton(QWidget& win)
{
    static const QStringList take = {QStringLiteral("OK"), QStringLiteral("Continue, Update"), QStringLiteral("Continue"),
                                     QStringLiteral("Accept"), QStringLiteral("Save"), QStringLiteral("Done"),
                                     QStringLiteral("Apply"), QStringLiteral("Close")};
    for (const QString& caption : take)
        for (CommandButton* b : Controls<CommandButton>(win))
            if (b->isVisible() && b->isEnabled() && Plain(b->Caption()) == caption)
                return b;
    return nullptr;
}

struct WindowsMet {
    QStringList Names;
    int Filled = 0;
};

//! A worker for WithWindowsClosed: fills the first window that comes up and
//! takes it (accept), or leaves it untouched by `how`.
std::function<bool(QWidget&)> Worker(bool accept, Leave how, WindowsMet& met, bool fill = true)
{
    return [accept, how, &met, fill](QWidget& win) {
        met.Names << WindowName(win);
        if (met.Names.size() > 1)
            return false; // a window the first one opened: closed as it is
        // Worked from the event loop: typing into it may open a window of its
        // own, which the caller closes meanwhile.
        QPointer<QWidget> w = &win;
        WorkLater(win, [w, accept, how, &met, fill] {
            if (!w)
                return;
            if (fill)
                met.Filled += FillWindow(*w);
            if (!w)
                return;
            if (!accept) {
                // Typed into first, then left: what was typed must go.
                if (!LeaveWindow(*w, how))
                    LeaveWindow(*w, Leave::CloseBox);
                return;
            }
            if (CommandButton* b = AcceptButton(*w))
                PressLater(b);
            else
                LeaveWindow(*w, Leave::CloseBox);
        });
        return true;
    };
}

//! Calls `changed` when a window is shown or hidden, has settled or its
//! work has run (see RunClosing), for as long as it lives.
class WindowEvents : public QObject {
public:
    explicit WindowEvents(std::function<void()> changed) : changed_(std::move(changed)) { qApp->installEventFilter(this); }
    ~WindowEvents() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if (t != QEvent::Show && t != QEvent::Hide && t != QEvent::DynamicPropertyChange)
            return false;
        if (!o->isWidgetType() || !static_cast<QWidget*>(o)->isWindow())
            return false;
        if (t == QEvent::DynamicPropertyChange) {
            const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName();
            if (name != "zoltSettled" && name != "zoltWorking")
                return false;
        }
        changed_();
        return false;
    }

private:
    std::function<void()> changed_;
};

//! Runs `act` and closes whatever window comes up meanwhile (modal ones from
//! their own loop) by its close box, unless `work` takes it first: then
//! `work` works the window and leaves it itself.  Each window is met from
//! the event loop, so one that opens while another is worked is met too.
//! (A window whose Escape does more than leave, such as the viewer-file
//! options whose Escape shows the load-step methods, is closed by its close
//! box, as a user leaving it does.)
void RunClosing(const std::function<void()>& act, const std::function<bool(QWidget&)>& work = {})
{
    const std::set<QWidget*> before = ShownWindows();
    QTimer timer;
    timer.setInterval(5);
    std::set<QWidget*> met;
    const int level = QThread::currentThread()->loopLevel();
    bool returned = false;
    std::function<void()> look;
    // A window shown, hidden, settled or worked is looked at from the event
    // loop at once; the beat is for what comes otherwise.
    WindowEvents events([&timer, &look] { QTimer::singleShot(0, &timer, [&look] { look(); }); });
    QObject::connect(&timer, &QTimer::timeout, [&look] { look(); });
    look = [&] {
        if (!returned && QThread::currentThread()->loopLevel() <= level)
            return;
        QWidget* up = NewWindow(before);
        if (!up)
            return;
        QPointer<QWidget> w = up;
        if (met.insert(up).second) {
            // Settled once the events and zero timers its showing queued
            // (its load's last steps) have run: a turn of the loop later.
            w->setProperty("zoltSettled", false);
            QTimer::singleShot(0, w, [w] {
                if (w)
                    w->setProperty("zoltSettled", true);
            });
            if (work && work(*up))
                return;
        }
        // Met before, or not worked: closed, once per showing, the topmost
        // first (a window under a modal one cannot be closed by the user),
        // once it has settled, and a worked one only once its work has run
        // to its end.
        if (w->property("zoltClosing").toBool() || Worked(*w) || !w->property("zoltSettled").toBool())
            return;
        w->setProperty("zoltClosing", true);
        QTimer::singleShot(0, w, [w] {
            if (!w)
                return;
            w->close();
            if (w && w->isVisible())
                if (auto* d = qobject_cast<QDialog*>(w.data()))
                    d->done(QDialog::Rejected);
            if (w)
                w->setProperty("zoltClosing", false);
        });
    };
    timer.start();
    act();
    returned = true;
    // Until the windows are worked and closed, on a loaded machine too.
    if (!WaitUntil([&] { return !NewWindow(before); }, 120000))
        qWarning("a window is still up a while after its command: %s", qPrintable(WindowName(*NewWindow(before))));
    timer.stop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---- The saved operating points ----------------------------------------------

//! Shows the saved points: the Performance tab's page of points.
void ShowPoints(frmMain& f)
{
    ShowTab(f, MainTab::Performance);
    if (f.SSTab2->Tab() != PlotPoints)
        f.SSTab2->setTab(PlotPoints);
}

//! Clicks line `row` of a list as the user does.
bool ClickLine(frmMain& f, ListBox& list, int row)
{
    ShowPoints(f);
    QListWidgetItem* item = list.item(row);
    if (!item || !list.isVisible())
        return false;
    Activate(&list);
    list.scrollToItem(item);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(item).center());
    return true;
}

//! Clicks a button as the user does.
bool Click(frmMain& f, CommandButton& b)
{
    if (f.frmPoints->isAncestorOf(&b))
        ShowPoints(f);
    Reveal(f, b);
    if (!b.isVisible() || !b.isEnabled())
        return false;
    Activate(&b);
    QTest::mouseClick(&b, Qt::LeftButton);
    return true;
}

//! The operating point as its shown boxes hold it.
QStringList OperatingPointShown(frmMain& f)
{
    QStringList out;
    for (const auto& [i, box] : f.txtOpCond)
        if (box->Visible())
            out << QStringLiteral("txtOpCond(%1) \"%2\"").arg(i).arg(box->Text());
    for (const auto& [i, box] : f.txtVVPs)
        if (box->Visible())
            out << QStringLiteral("txtVVPs(%1) \"%2\"").arg(i).arg(box->Text());
    return out;
}

QStringList ListDifferences(const QStringList& a, const QStringList& b)
{
    QStringList out;
    for (int i = 0; i < std::max(a.size(), b.size()); ++i)
        if (a.value(i) != b.value(i))
            out << QStringLiteral("%1 -> %2").arg(a.value(i, QStringLiteral("(none)")), b.value(i, QStringLiteral("(none)")));
    return out;
}

//! Right-clicks cell (row, col) of a model table as the user does and picks
//! `entry` of the pop-up menu that opens; false when no such entry came.
bool PopupEntry(MSFlexGrid& g, int row, int col, const QString& entry)
{
    if (!g.isVisible() || row >= g.Rows() || col >= g.Cols())
        return false;
    Activate(&g);
    g.setRow(row);
    g.setCol(col);
    const QPoint at(ToPixels(g.CellLeft()) - g.viewport()->x() + 3, ToPixels(g.CellTop()) - g.viewport()->y() + 3);
    bool picked = false;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        timer.stop();
        for (QAction* a : menu->actions())
            if (a->isVisible() && a->isEnabled() && Plain(a->text()) == entry) {
                menu->setActiveAction(a);
                QTest::keyClick(menu, Qt::Key_Return);
                ++Reached().Keys;
                picked = true;
                return;
            }
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    timer.start();
    QTest::mouseClick(g.viewport(), Qt::RightButton, {}, at);
    timer.stop();
    return picked;
}

// ---- The commands ------------------------------------------------------------

struct Command {
    QString Window; //!< "frmMain" or the registry's name
    QString Name;   //!< as the tables below name it
    //! Runs the command as the user does; false when the user could not
    //! reach it in this state (hidden, disabled).
    std::function<bool(frmMain&)> Run;
    //! Brings its control into view first, as the user looks for it (a tab
    //! shown, a cell chosen): that is looking, not the command.
    std::function<void(frmMain&)> Show = {};
};

//! A menu entry's path of captions, "File > Save As".
QString MenuPath(const QStringList& path) { return path.join(QStringLiteral(" > ")); }

void WalkMenu(QMenu* menu, QStringList path, std::vector<std::pair<QStringList, QAction*>>& out)
{
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || Plain(a->text()).isEmpty())
            continue; // a line, or an empty place on the bar
        QStringList p = path;
        p << Plain(a->text());
        if (a->menu())
            WalkMenu(a->menu(), p, out);
        else
            out.emplace_back(p, a);
    }
}

const std::map<int, const char*> KeyNames = {
    {Qt::Key_Delete, "Delete"}, {Qt::Key_Insert, "Insert"}, {Qt::Key_Up, "Up"}, {Qt::Key_Down, "Down"},
    {Qt::Key_F10, "F10"},       {Qt::Key_F12, "F12"},       {Qt::Key_F1, "F1"}, {Qt::Key_F2, "F2"},
    {Qt::Key_F3, "F3"},         {Qt::Key_F4, "F4"},         {Qt::Key_F5, "F5"}, {Qt::Key_F6, "F6"},
    {Qt::Key_F7, "F7"},         {Qt::Key_F8, "F8"},         {Qt::Key_F9, "F9"}, {Qt::Key_F11, "F11"},
};

QString KeyName(int key, Qt::KeyboardModifiers mods)
{
    QString n;
    if (mods & Qt::ControlModifier)
        n += QStringLiteral("Ctrl+");
    if (mods & Qt::ShiftModifier)
        n += QStringLiteral("Shift+");
    if (mods & Qt::AltModifier)
        n += QStringLiteral("Alt+");
    const auto it = KeyNames.find(key);
    return n + (it != KeyNames.end() ? QString::fromLatin1(it->second) : QString(QChar(key)));
}

//! The keys tried on each table: every Ctrl+letter and Ctrl+digit, the
//! load-step rows' Shift and Alt keys, Delete.  A key that changes the model
//! and stands in no table of write sets fails like any other command.
std::vector<std::pair<int, Qt::KeyboardModifiers>> TableKeys()
{
    std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
    for (int k = Qt::Key_A; k <= Qt::Key_Z; ++k)
        keys.emplace_back(k, Qt::ControlModifier);
    for (int k = Qt::Key_0; k <= Qt::Key_9; ++k)
        keys.emplace_back(k, Qt::ControlModifier);
    for (int k : {int(Qt::Key_Delete), int(Qt::Key_Insert)})
        keys.emplace_back(k, Qt::ShiftModifier);
    for (int k : {int(Qt::Key_Up), int(Qt::Key_Down)})
        keys.emplace_back(k, Qt::AltModifier);
    keys.emplace_back(Qt::Key_Delete, Qt::NoModifier);
    return keys;
}

//! Every command of the main window.
std::vector<Command> MainWindowCommands(frmMain& f)
{
    std::vector<Command> out;
    // The window's menu entries in the order the window made them (an order
    // of their addresses would differ from run to run).
    std::vector<std::pair<QAction*, MenuItem*>> items;
    std::set<QAction*> listed;
    for (QObject* o : f.findChildren<QObject*>())
        if (auto* m = dynamic_cast<MenuItem*>(o); m && listed.insert(m->Action()).second)
            items.emplace_back(m->Action(), m);
    std::vector<std::pair<QStringList, QAction*>> actions;
    for (QAction* a : f.menuBar()->actions()) {
        if (a->isSeparator() || Plain(a->text()).isEmpty())
            continue; // a line, or an empty place on the bar
        if (a->menu())
            WalkMenu(a->menu(), {Plain(a->text())}, actions);
        else
            actions.emplace_back(QStringList{Plain(a->text())}, a);
    }
    // The pop-up menus: menu entries whose menu is on no bar, the last made
    // first (the report's pop-up before the tables').
    std::set<QAction*> placed;
    for (const auto& [p, a] : actions)
        placed.insert(a);
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (const auto& [a, m] = *it; m->parent() == &f && a->menu() && !f.menuBar()->actions().contains(a)) {
            bool inside = false;
            for (const auto& [b, n] : items)
                if (b->menu() && b->menu()->actions().contains(a))
                    inside = true;
            if (!inside)
                WalkMenu(a->menu(), {QStringLiteral("pop-up ") + Plain(a->text())}, actions);
        }
    for (const auto& [p, a] : actions)
        placed.insert(a);
    for (const auto& [path, a] : actions) {
        QPointer<QAction> action = a;
        out.push_back({QStringLiteral("frmMain"), QStringLiteral("menu ") + MenuPath(path), [action](frmMain&) {
                           if (!action || !action->isEnabled() || !action->isVisible())
                               return false;
                           action->trigger();
                           return true;
                       }});
    }
    // A menu entry on no menu cannot be chosen: it is listed so that it fails.
    for (const auto& [a, m] : items)
        if (!placed.count(a) && !a->menu() && !a->isSeparator() && a->text().trimmed() != QString())
            out.push_back({QStringLiteral("frmMain"), QStringLiteral("menu (on no menu) ") + Plain(a->text()),
                           [](frmMain&) { return false; }});

    // Buttons, links and double clicks of the window's own controls.
    for (QWidget* c : f.findChildren<QWidget*>()) {
        if (c->window() != &f)
            continue;
        const QString shown = zolt::testing::detail::NameOf(f, c);
        if (auto* b = dynamic_cast<CommandButton*>(c)) {
            QPointer<CommandButton> button = b;
            out.push_back({QStringLiteral("frmMain"), QStringLiteral("button %1 \"%2\"").arg(shown, Plain(b->Caption())),
                           [button](frmMain&) {
                               if (!button || !button->isVisible() || !button->isEnabled())
                                   return false;
                               Activate(button);
                               QTest::mouseClick(button, Qt::LeftButton);
                               return true;
                           },
                           [button](frmMain& f) {
                               if (button)
                                   Reveal(f, *button);
                           }});
        } else if (auto* l = dynamic_cast<Label*>(c); l && l->Click.Connected()) {
            QPointer<Label> label = l;
            out.push_back({QStringLiteral("frmMain"), QStringLiteral("link %1 \"%2\"").arg(shown, Plain(l->Caption()).left(40)),
                           [label](frmMain&) {
                               if (!label || !label->isVisible() || !label->isEnabled())
                                   return false;
                               Activate(label);
                               label->Click.Raise();
                               return true;
                           },
                           [label](frmMain& f) {
                               if (label)
                                   Reveal(f, *label);
                           }});
        }
    }

    // The tables' keys, each on a cell of the table's first rows.
    for (const auto& [i, grid] : f.MSFlexGrid1) {
        QPointer<MSFlexGrid> g = grid;
        const int table = i;
        for (const auto& [key, mods] : TableKeys())
            out.push_back({QStringLiteral("frmMain"), QStringLiteral("key MSFlexGrid1(%1) %2").arg(table).arg(KeyName(key, mods)),
                           [g, key = key, mods = mods](frmMain&) {
                               if (!g || !g->isVisible() || !g->isEnabled() || g->Rows() <= g->FixedRows())
                                   return false;
                               Activate(g);
                               g->SetFocus();
                               QTest::keyClick(g, Qt::Key(key), mods);
                               ++Reached().Keys;
                               return true;
                           },
                           [g, table](frmMain& f) {
                               if (!g)
                                   return;
                               ShowTab(f, TabOfTable(table));
                               Reveal(f, *g);
                               if (g->Rows() <= g->FixedRows())
                                   return;
                               Activate(g);
                               g->SetFocus();
                               g->setRow(std::min(g->Rows() - 1, g->FixedRows() + 1));
                               g->setCol(std::min(g->Cols() - 1, g->FixedCols()));
                           }});
    }
    // The loading-device table's editor keys: Ctrl+1 and Ctrl+5 on a pocket
    // volume fill the load steps' clearances.
    for (int key : {int(Qt::Key_1), int(Qt::Key_5)})
        out.push_back({QStringLiteral("frmMain"), QStringLiteral("key MSFlexGrid1(3) editor %1").arg(KeyName(key, Qt::ControlModifier)),
                       [key](frmMain& f) {
                           MSFlexGrid& g = f.MSFlexGrid1(Table::Devices);
                           if (!g.isVisible())
                               return false;
                           Activate(&g);
                           g.SetFocus();
                           g.setRow(3);
                           g.setCol(1);
                           QTest::keyClick(&g, Qt::Key_1);
                           if (!f.txtGridBox->isVisible())
                               return false;
                           QTest::keyClick(f.txtGridBox, Qt::Key(key), Qt::ControlModifier);
                           Reached().Keys += 2;
                           return true;
                       },
                       [](frmMain& f) {
                           ShowTab(f, MainTab::LoadSteps);
                           Reveal(f, f.MSFlexGrid1(Table::Devices));
                       }});
    // The window's function keys.
    for (const auto& [key, name] : KeyNames)
        if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
            out.push_back({QStringLiteral("frmMain"), QStringLiteral("key window %1").arg(QLatin1String(name)),
                           [key = key](frmMain& f) {
                               Activate(&f);
                               QWidget* at = QApplication::focusWidget() && QApplication::focusWidget()->window() == &f
                                                 ? QApplication::focusWidget()
                                                 : static_cast<QWidget*>(&f);
                               QTest::keyClick(at, Qt::Key(key));
                               ++Reached().Keys;
                               return true;
                           }});
    return out;
}

//! The buttons and menu entries of a registry window, by caption (the n-th
//! of a caption counted from 1).
QStringList WindowCommandsOf(QWidget& win)
{
    QStringList out;
    std::map<QString, int> seen;
    for (CommandButton* b : Controls<CommandButton>(win))
        if (b->isVisibleTo(&win)) {
            const QString c = Plain(b->Caption());
            out << QStringLiteral("button \"%1\"#%2").arg(c).arg(++seen[c]);
        }
    for (QObject* o : win.findChildren<QObject*>())
        if (auto* m = dynamic_cast<MenuItem*>(o); m && !m->Action()->menu() && !m->Action()->isSeparator()) {
            const QString c = Plain(m->Caption());
            out << QStringLiteral("menu \"%1\"#%2").arg(c).arg(++seen[c]);
        }
    return out;
}

//! Runs the command of a registry window named as WindowCommandsOf names it.
void PressWindowCommand(QWidget& win, const QString& command)
{
    std::map<QString, int> seen;
    for (CommandButton* b : Controls<CommandButton>(win))
        if (b->isVisibleTo(&win)) {
            const QString c = Plain(b->Caption());
            if (QStringLiteral("button \"%1\"#%2").arg(c).arg(++seen[c]) == command) {
                if (b->isEnabled())
                    PressLater(b);
                return;
            }
        }
    for (QObject* o : win.findChildren<QObject*>())
        if (auto* m = dynamic_cast<MenuItem*>(o); m && !m->Action()->menu() && !m->Action()->isSeparator()) {
            const QString c = Plain(m->Caption());
            if (QStringLiteral("menu \"%1\"#%2").arg(c).arg(++seen[c]) == command) {
                QPointer<MenuItem> item = m;
                WorkLater(win, [item] {
                    if (item && item->Enabled())
                        item->Action()->trigger();
                });
                return;
            }
        }
}

// ---- Write sets ----------------------------------------------------------------

//! What a command may change of the model: the fields whose names start with
//! one of `Fields` ("*": any field; empty: none).  `Command` is a part of the
//! command's name (window and name, "frmMain menu File > New").  The first
//! entry that matches a command is its own.
struct WriteSet {
    const char* Command;
    std::vector<const char*> Fields;
    const char* Reason;
};

// The inputs a user types one by one: what a command that acts on the box
// or cell holding the focus may change.
#define ANY_TYPED_INPUT                                                                                                  \
    "Text1", "Combo1", "Cylinders", "Stages", "Throws", "Devices", "Sequence", "Clearances", "txt", "cmb", "chk", "opt", \
        "extended gas", "NistHeat", "NistZ"
#define THE_GAS "txtVol", "txtAGA", "txtSpecialSG", "gas set", "optVol", "cmbGas", "cmbHumidity", "extended gas"
#define THE_CONSTRAINTS                                                                                                  \
    "ratio bounds", "cooler flow limit", "differential pressure limit", "speed band", "pressure-temperature",          \
        "minimum unit power", "discharge-pressure bounds", "VE tuning"

const std::vector<WriteSet> WriteSets = {
    // ---- The main window's menus.
    {"frmMain menu File > New", {"*"}, "New puts a new model on the screen"},
    {"frmMain menu File > Open", {"*"}, "Open puts the model of the file on the screen"},
    {"frmMain menu File > Save", {}, "Save and Save As write the model's file; no input changes"},
    {"frmMain menu File > Import...", {"*"}, "an import puts the model of the file on the screen"},
    {"frmMain menu File > Export...", {}, "an export writes a file; no input changes"},
    {"frmMain menu File > Create Viewer File", {"viewer"},
     "the viewer file's options window keeps its load-change limits and loading method with the model"},
    {"frmMain menu File > Send...", {}, "sending hands a file to the mail program"},
    {"frmMain menu File > Print...", {}, "printing and copying a report change no input"},
    {"frmMain menu File > Exit", {}, "Exit saves when asked to and closes; no input changes"},
    {"frmMain menu File > Recent Files", {"*"}, "a recent file is opened as Open does"},
    {"frmMain menu Edit >", {ANY_TYPED_INPUT}, "cut, paste and undo act on the box or cell holding the focus, as their keys do"},
    {"frmMain menu Options > Driver Power Constraints", {"driver"}, "the driver window edits the driver's power, tables and fuel model"},
    {"frmMain menu Options > Additional Operational Constraints", {THE_CONSTRAINTS},
     "the constraints window edits the ratio, cooler, pressure, speed-band and power bounds and the VE tuning"},
    {"frmMain menu Options > Calculators > Compressor Frame Derating",
     {"Text1(10)", "Text1(11)", "Text1(12)", "Text1(22)", "Text1(23)"},
     "the derating calculator's Accept puts in the rated speed, power and friction and the speed range"},
    {"frmMain menu Options > Calculators", {}, "the calculators help derive inputs and change none"},
    {"frmMain menu Options > Show Clearances as Volumes", {"Cylinders(7,"},
     "the clearance row is shown in the other unit; the cells of cylinders the unit does not have show 0.000 "
     "where they were empty (no cylinder of the unit moves)"},
    {"frmMain menu Options > Synch VVP Sliders", {}, "a mark of the run for the sliders"},
    {"frmMain menu Options > Select Errors Used to Clip Curves", {}, "which limits clip the curves is a choice of the run"},
    {"frmMain menu Options > Display Curves with", {}, "a drawing choice"},
    {"frmMain menu Options > Define Beta", {"method coefficients"}, "the coefficient window edits the stages' method coefficients"},
    {"frmMain menu Options > Define VNR", {"method coefficients"}, "the coefficient window edits the stages' method coefficients"},
    {"frmMain menu Options > Define Auxiliary Tuning", {"auxiliary tuning"}, "the window edits the auxiliary tuning rows"},
    {"frmMain menu Options > Define Percent SS", {"method coefficients"}, "the table of side-stream percents is kept in the method coefficients"},
    {"frmMain menu Options > Reset Window", {}, "the window's size"},
    {"frmMain menu Rf Assistance", {}, "a worksheet that changes no input"},
    {"frmMain menu Help >", {}, "help, notes and documents"},
    {"frmMain menu Table/Plots >", {}, "tables and plots of the results"},
    {"frmMain menu Last Zolt Version", {}, "notes"},
    {"frmMain menu pop-up EditPopup > Copy Column", {}, "copying changes nothing"},
    {"frmMain menu pop-up EditPopup > Cancel", {}, "closes the pop-up"},
    {"frmMain menu pop-up EditPopup > Copy Data", {"Cylinders"}, "copies another cylinder's data into the cylinder column"},
    {"frmMain menu pop-up EditPopup > Cylinder Quick List", {"Cylinders"}, "puts a cylinder of the quick list into the column"},
    {"frmMain menu pop-up EditPopup >", {"Cylinders", "Stages", "Throws", "Devices", "Sequence", "Clearances", "extended gas", "NistHeat", "NistZ"},
     "the column commands act on a column of the table the pop-up was opened over"},
    {"frmMain menu pop-up Popup1 >", {}, "the report pop-up: the report, the clipboard and the revenue calculator"},
    // ---- Buttons and links.
    {"frmMain button Command1(10)", {"driver"}, "the driver window edits the driver's power, tables and fuel model"},
    {"frmMain button Command1(11)", {"misc item"}, "the window of the miscellaneous data items"},
    {"frmMain button Command1(13)", {"throw weight and offset", "Combo1(8)"},
     "the throws' reciprocating weights and crank offsets; the crank-angle increment goes to 1 degree, which torque effort needs"},
    {"frmMain button Command1(", {}, "notes and help windows"},
    {"frmMain button Command2(0)", {"Clearances", "Devices", "Sequence", "chkDoNotUseLSClr"},
     "converts the Standard-Method load steps into Alternate-Method clearances"},
    {"frmMain button Command2(1)", {"Stages("}, "sets the stages' pressure drops by the generic rules"},
    {"frmMain button Command2(2)", {"Stages("}, "sets every stage's SG and K from the gas analysis"},
    {"frmMain button Command2(6)", {"Clearances", "Devices", "Sequence", "chkDoNotUseLSClr"},
     "builds Standard-Method load steps from the manual VVP data"},
    {"frmMain button Command2(", {}, "help of the tables"},
    {"frmMain button Command3(", {}, "notes"},
    {"frmMain button cmdGases(", {THE_GAS, "pressure-temperature"},
     "the gas buttons fill in a gas, or estimate K from SG; the propane and carbon-dioxide presets put their "
     "liquefaction curve into the pressure-temperature constraints, the others take it out"},
    {"frmMain button cmdBrennick(", {"*"}, "fills in the sample air compressor"},
    {"frmMain button cmdDoIt", {}, "an analysis changes no input"},
    {"frmMain button cmdOEMCylinders", {}, "opens the maker database, whose picks go to the quick list"},
    {"frmMain button cmdUserCylinderDatabase", {}, "opens the user database, whose picks go to the quick list"},
    {"frmMain button cmdPoints", {"points"}, "the saved operating points"},
    {"frmMain button cmdAddPoint", {}, "adds the operating point to the report"},
    {"frmMain link Label35(22)", {"Throws"}, "estimates the rod load limits from the rod diameters when asked"},
    {"frmMain link Label35(27)", {"*"},
     "after Yes, resets the model to a new one (asking first when it holds unsaved changes) and shows the advanced rows"},
    {"frmMain link Label35(52)", {"Clearances("}, "after OK, takes the digits out of the load-step names"},
    {"frmMain link Label35(28)", {"driver"}, "opens the driver window, which edits the driver's power, tables and fuel model"},
    {"frmMain link Label35(32)", {"Text1(10)", "Text1(11)", "Text1(12)", "Text1(22)", "Text1(23)"},
     "opens the derating calculator, whose Accept puts in the rated speed, power and friction and the speed range"},
    {"frmMain link", {}, "links to notes, help, web pages and windows that change no input"},
    // ---- Keys of the model tables.
    {"frmMain key MSFlexGrid1(0) ", {"Cylinders"}, "the cylinder table's own cells"},
    {"frmMain key MSFlexGrid1(1) ", {"Stages"}, "the stage table's own cells"},
    {"frmMain key MSFlexGrid1(2) ", {"Throws"}, "the throw table's own cells"},
    {"frmMain key MSFlexGrid1(3) ", {"Devices", "Sequence", "Clearances", "chkDoNotUseLSClr"},
     "the device table's cells, and the load steps its Ctrl+1 and its editor's Ctrl+1 and Ctrl+5 build from the pockets"},
    {"frmMain key MSFlexGrid1(4) ", {"Sequence"}, "the load-step sequence's own rows"},
    {"frmMain key MSFlexGrid1(5) ", {"extended gas", THE_GAS}, "the extended gas table and the composition it adds up to"},
    {"frmMain key MSFlexGrid1(7) ", {"Clearances"}, "the load-step clearance table's own rows"},
    {"frmMain key MSFlexGrid1(9) ", {"NistHeat"}, "the heat-capacity coefficients"},
    {"frmMain key MSFlexGrid1(10) ", {"NistZ"}, "the compressibility data"},
    {"frmMain key window", {}, "the window's function keys analyse, print or show help; none changes an input"},
    // ---- The windows of the registry, by their own buttons and menus.
    {"frmAuxTuneCoefficients ", {"auxiliary tuning"}, "the auxiliary tuning rows"},
    {"frmBetaCoeffs ", {"method coefficients"}, "the stages' method coefficients"},
    {"frmVardenCoeffs ", {"method coefficients"}, "the stages' method coefficients"},
    {"frmPercentSS ", {"method coefficients"}, "the side-stream percents, kept in the method coefficients"},
    {"frmEngineLimits ", {"driver"}, "the driver's power, tables and fuel model"},
    {"frmDriverDatabase ", {"driver"}, "a driver picked for the driver window"},
    {"frmMoreConstraints ", {THE_CONSTRAINTS}, "the ratio, cooler, pressure, speed-band and power bounds and the VE tuning"},
    {"frmMiscDBItems ", {"misc item"}, "the miscellaneous data items"},
    {"frmTorqueEffortInputs ", {"throw weight and offset"}, "the throws' reciprocating weights and crank offsets"},
    {"frmHydroCarbons ", {THE_GAS}, "a gas of simple hydrocarbons"},
};

#undef ANY_TYPED_INPUT
#undef THE_GAS
#undef THE_CONSTRAINTS

//! Windows of the registry that change no input by any command of their
//! own: reference, calculator, database and plot windows.
const char* const LookingWindows[] = {
    "frmAddLiner", "frmBreakaway", "frmBugs", "frmClrCalc", "frmConversions", "frmConvertMassVol", "frmEstimateDevices",
    "frmFixedFlowTable", "frmFlowMap", "frmLSSafety", "frmLimitErrors", "frmLoadStepMethods", "frmMaxSolenoids",
    "frmNotes", "frmOEMDBS", "frmOEMwebsites", "frmPVCards", "frmPrintPreview", "frmPro", "frmPsVsPd", "frmQorOnly",
    "frmRLRef", "frmRadialValveInfo", "frmRevenues", "frmRfWorksheet", "frmRodLoads", "frmSensitivityCheck",
    "frmShowBlock", "frmSplash", "frmTandemNotes", "frmThermo", "frmTorqueEffort", "frmTuningIssues",
    "frmUnitUsabilityMap", "frmUnloadingNotes", "frmUserDBS"};

const WriteSet* WriteSetOf(const QString& command)
{
    for (const WriteSet& w : WriteSets)
        if (command.startsWith(QLatin1String(w.Command)))
            return &w;
    static const WriteSet looking{"", {}, "a reference, calculator, database or plot window: it changes no input"};
    for (const char* name : LookingWindows)
        if (command.startsWith(QLatin1String(name) + QLatin1Char(' ')))
            return &looking;
    return nullptr;
}

bool InWriteSet(const WriteSet& w, const QString& field)
{
    return std::any_of(w.Fields.begin(), w.Fields.end(), [&field](const char* p) {
        return qstrcmp(p, "*") == 0 || field.startsWith(QLatin1String(p));
    });
}

// ---- What a frame keeps on purpose, and faults found ----------------------------

//! A difference a property meets where the program keeps its form on
//! purpose (Kept), or a fault this course found that no change mends yet
//! (Found: each stands here until it is mended).  Command: the start of the
//! command's name; Match: a part of every difference it takes.
struct Exemption {
    const char* Property;
    const char* Command;
    const char* Match;
    const char* Reason;
};

const std::vector<Exemption> Kept = {
    {"marked changed exactly when the saved text changes", "frmMain key MSFlexGrid1(", "marked changed, the saved text is the same",
     "the model tables' key rule: every Ctrl key, Delete and the load-step rows' Shift and Alt keys lock the results "
     "(which marks the model changed) whether or not a cell changed; at worst a needless question to save"},
    {"marked changed exactly when the saved text changes", "frmMain menu pop-up EditPopup > ", "marked changed, the saved text is the same",
     "Paste Column and the copy from another cylinder end by locking the results, also when the texts they put in are "
     "the ones the cells held"},
    {"marked changed exactly when the saved text changes", "frmMain link Label35(52)", "marked changed, the saved text is the same",
     "taking the digits out of the load-step names locks the results after OK, also when no name held a digit"},
    {"marked changed exactly when the saved text changes", "frmMain button cmdGases(8)", "marked changed, the saved text is the same",
     "estimating K from SG locks the results, also when the estimate is the K the box held"},
    {"marked changed exactly when the saved text changes", "Cut Column in table ", "marked changed, the saved text is the same",
     "Cut Column ends by locking the results (which marks the model changed), also over a column whose cells were empty"},
    {"marked changed exactly when the saved text changes", "Paste Column in table ", "marked changed, the saved text is the same",
     "Paste Column ends by locking the results (which marks the model changed), also when the cells take the texts they held"},
    {"marked changed exactly when the saved text changes", "Delete over ", "marked changed, the saved text is the same",
     "the model tables' key rule: Delete locks the results (which marks the model changed), also over empty cells"},
    {"failing midway changes nothing and says so", "frmMain menu File > Open given \"garbage.zlt\", told \"Error loading file.", "",
     "a model file that fails to load leaves what was read of it on the screen, as its message tells (Cancel keeps the "
     "partly loaded model so that it can be saved in the current format); Open had cleared the model after the question "
     "to save it"},
    {"declined changes nothing", "frmMain menu Options > Additional Operational Constraints", "results locked",
     "the handler locks the results after the window closes, however it was left (no value moves)"},
    {"declined changes nothing", "frmMain menu Options > Additional Operational Constraints", "marked changed: 0 -> 1",
     "every key typed into the constraints window's cell editor marks the model changed, admitted or not, also when the "
     "window is then left without OK (no value moves)"},
    {"marked changed exactly when the saved text changes", "frmMain menu Options > Define ", "marked changed, the saved text is the same",
     "the coefficient menu commands lock the results (which marks the model changed) after their window closes, also "
     "when it stored what the model held"},
    {"declined changes nothing", "frmMain menu Options > Define Beta", "results locked",
     "the handler locks the results after the window closes, however it was left (no value moves)"},
    {"declined changes nothing", "frmMain menu Options > Define VNR", "results locked",
     "the handler locks the results after the window closes, however it was left (no value moves)"},
    {"declined changes nothing", "frmMain menu Options > Define Beta", "marked changed: 0 -> 1",
     "the handler locks the results (which marks the model changed) after the window closes, however it was left (no value moves)"},
    {"declined changes nothing", "frmMain menu Options > Define VNR", "marked changed: 0 -> 1",
     "the handler locks the results (which marks the model changed) after the window closes, however it was left (no value moves)"},
    {"declined changes nothing", "frmMain menu Options > Define Percent SS", "results locked",
     "the handler locks the results (which marks the model changed) after the window closes, however it was left (no value moves)"},
    {"declined changes nothing", "frmMain menu Options > Define Percent SS", "marked changed: 0 -> 1",
     "the handler locks the results (which marks the model changed) after the window closes, however it was left (no value moves)"},
    {"declined changes nothing", "frmMain key MSFlexGrid1(3) Ctrl+1", "marked changed: 0 -> 1",
     "the tables' key rule: every Ctrl key locks the results, also Ctrl+1 whose load-step wizard was cancelled (no value moves)"},
    {"declined changes nothing", "frmMain key MSFlexGrid1(3) Ctrl+1", "results locked",
     "the tables' key rule: every Ctrl key locks the results, also Ctrl+1 whose load-step wizard was cancelled (no value moves)"},
    {"declined changes nothing", "frmMain button Command2(6)", "marked changed: 0 -> 1",
     "the button runs the device table's Ctrl+1, and every Ctrl key locks the results, also when its wizard was cancelled"},
    {"declined changes nothing", "frmMain button Command2(6)", "results locked",
     "the button runs the device table's Ctrl+1, and every Ctrl key locks the results, also when its wizard was cancelled"},
    {"marked changed exactly when the saved text changes", "frmMiscDBItems table ", "marked changed by ",
     "every key typed into the items window's cell editor marks the model changed, admitted or not (a Ctrl+letter "
     "comes to the editor as a typed control character, Backspace as a typed key)"},
    {"marked changed exactly when the saved text changes", "frmMoreConstraints table ", "marked changed by ",
     "every key typed into the constraints window's cell editor marks the model changed, admitted or not (a "
     "Ctrl+letter comes to the editor as a typed control character, Backspace as a typed key)"},
    {"marked changed exactly when the saved text changes", "frmAuxTuneCoefficients table ", "marked changed by Ctrl+V",
     "a character the coefficient windows' cell editor admits marks the model changed, however the window is then left; "
     "Ctrl+V types the clipboard's characters in, each admitted one marking as the key typing it does"},
    {"marked changed exactly when the saved text changes", "frmBetaCoeffs table ", "marked changed by Ctrl+V",
     "a character the coefficient windows' cell editor admits marks the model changed, however the window is then left; "
     "Ctrl+V types the clipboard's characters in, each admitted one marking as the key typing it does"},
    {"marked changed exactly when the saved text changes", "frmPercentSS table ", "marked changed by Ctrl+V",
     "a character the coefficient windows' cell editor admits marks the model changed, however the window is then left; "
     "Ctrl+V types the clipboard's characters in, each admitted one marking as the key typing it does"},
    {"marked changed exactly when the saved text changes", "frmVardenCoeffs table ", "marked changed by Ctrl+V",
     "a character the coefficient windows' cell editor admits marks the model changed, however the window is then left; "
     "Ctrl+V types the clipboard's characters in, each admitted one marking as the key typing it does"},
    {"declined changes nothing", "window frmMiscDBItems", "misc item(",
     "the items window has no cancel: every way of closing it writes its table back"},
    {"declined changes nothing", "frmMain button Command1(11)", "marked changed: 0 -> 1",
     "opening the items window always leaves the model marked changed"},
    {"marked changed exactly when the saved text changes", "frmMain button Command1(11)", "marked changed, the saved text is the same",
     "opening the items window always leaves the model marked changed"},
};

const std::vector<Exemption> Found = {
    {"write set", "frmMain menu pop-up EditPopup > Copy Data from Cylinder", "Clearances(",
     "copying another cylinder's data into a column moves the typed Alternate-Method clearance of that cylinder in a "
     "load step (49.6 became 51.598)"},

};

//! The exemption of `table` that takes every difference, or null.
const Exemption* ExemptionFor(const std::vector<Exemption>& table, const QString& property, const QString& command,
                              const QStringList& differences)
{
    const Exemption* found = nullptr;
    for (const QString& d : differences) {
        const Exemption* one = nullptr;
        for (const Exemption& e : table)
            if (property == QLatin1String(e.Property) && command.startsWith(QLatin1String(e.Command))
                && d.contains(QLatin1String(e.Match))) {
                one = &e;
                break;
            }
        if (!one)
            return nullptr;
        found = one;
    }
    return found;
}

// ---- What a frame compares ----------------------------------------------------------

//! What a declined or failed command must leave as it was: the model field by
//! field, the mark of a changed model, the results (locked or not) and the
//! file the model belongs to.
struct Held {
    ModelFieldList Fields;
    std::string Saved;
    bool Changed = false;
    bool ResultsOpen = false;
    QString File;
};

// ---- Two captures of the model compared member by member ----------------------
// Exactly: numbers bit by bit (0 and -0 are written apart), every member of
// the capture in the order it declares them.

bool Same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool Same(int a, int b) { return a == b; }
bool Same(std::int16_t a, std::int16_t b) { return a == b; }
bool Same(bool a, bool b) { return a == b; }
bool Same(const std::string& a, const std::string& b) { return a == b; }
bool Same(const TempLoadPoint& a, const TempLoadPoint& b) { return Same(a.TambF, b.TambF) && Same(a.BHP, b.BHP); }
bool Same(const SpeedLoadPoint& a, const SpeedLoadPoint& b) { return Same(a.RPM, b.RPM) && Same(a.BHP, b.BHP); }
bool Same(const FuelPoint& a, const FuelPoint& b) { return Same(a.Fuel, b.Fuel) && Same(a.Load, b.Load) && Same(a.RPM, b.RPM); }
bool Same(const MiscDataText& a, const MiscDataText& b) { return a.IDName == b.IDName && a.Data == b.Data; }
bool Same(const ModelFileData::StdRow& a, const ModelFileData::StdRow& b)
{
    return a.Devices == b.Devices && a.Ends == b.Ends && a.Omitted == b.Omitted;
}
template <class R>
bool SameRange(const R& a, const R& b);
template <class T, std::size_t N>
bool Same(const std::array<T, N>& a, const std::array<T, N>& b) { return SameRange(a, b); }
template <class T>
bool Same(const std::vector<T>& a, const std::vector<T>& b) { return a.size() == b.size() && SameRange(a, b); }
template <class T, int Lo, int Hi>
bool Same(const Array1<T, Lo, Hi>& a, const Array1<T, Lo, Hi>& b) { return SameRange(a, b); }
template <class T, int L1, int H1, int L2, int H2>
bool Same(const Array2<T, L1, H1, L2, H2>& a, const Array2<T, L1, H1, L2, H2>& b)
{
    for (int i = L1; i <= H1; ++i)
        for (int j = L2; j <= H2; ++j)
            if (!Same(a(i, j), b(i, j)))
                return false;
    return true;
}
template <class R>
bool SameRange(const R& a, const R& b)
{
    auto j = b.begin();
    for (auto i = a.begin(); i != a.end(); ++i, ++j)
        if (!Same(*i, *j))
            return false;
    return true;
}
bool Same(const DriverConstraintData& a, const DriverConstraintData& b)
{
    return Same(a.TablesOn, b.TablesOn) && Same(a.NumTempPoints, b.NumTempPoints) && Same(a.NumSpeedPoints, b.NumSpeedPoints)
           && Same(a.TempTable, b.TempTable) && Same(a.SpeedTable, b.SpeedTable) && Same(a.DriverHP, b.DriverHP)
           && Same(a.MaxFuelRate, b.MaxFuelRate) && Same(a.FuelA0, b.FuelA0) && Same(a.FuelA1, b.FuelA1)
           && Same(a.FuelA2, b.FuelA2) && Same(a.FuelB0, b.FuelB0) && Same(a.FuelB1, b.FuelB1) && Same(a.FuelB2, b.FuelB2)
           && Same(a.MaxSpeedFuelPoints, b.MaxSpeedFuelPoints) && Same(a.OtherSpeedFuelPoints, b.OtherSpeedFuelPoints)
           && Same(a.PredictedFuelRate, b.PredictedFuelRate);
}
bool Same(const AuxTuneData& a, const AuxTuneData& b) { return Same(a.Row, b.Row); }

//! True when two captures hold the same in every member (the maker-code
//! lookup, a function of the maker list, is compared by that list).
bool SameCapture(const ModelFileData& a, const ModelFileData& b)
{
    return Same(a.Text1, b.Text1) && Same(a.ComboIndex, b.ComboIndex) && Same(a.MechEfficiency, b.MechEfficiency)
           && Same(a.Grid0, b.Grid0) && Same(a.Grid1, b.Grid1) && Same(a.Grid2, b.Grid2) && Same(a.Grid3, b.Grid3)
           && Same(a.StdRows, b.StdRows) && Same(a.MoleFractions, b.MoleFractions) && Same(a.GasSetIndex, b.GasSetIndex)
           && Same(a.Vol, b.Vol) && Same(a.AGA, b.AGA) && Same(a.HumidityIndex, b.HumidityIndex)
           && Same(a.HumidityTyped, b.HumidityTyped) && Same(a.OldRodLoads, b.OldRodLoads) && Same(a.GasMethod, b.GasMethod)
           && Same(a.GrossAdj, b.GrossAdj) && Same(a.GasSetFractions, b.GasSetFractions) && Same(a.Notes, b.Notes)
           && Same(a.SiteElevation, b.SiteElevation) && Same(a.SpecialSG, b.SpecialSG) && Same(a.NoCooler, b.NoCooler)
           && Same(a.Grid7, b.Grid7) && Same(a.DoNotUseLSClr, b.DoNotUseLSClr) && Same(a.Points, b.Points)
           && Same(a.Driver, b.Driver) && Same(a.OEMID, b.OEMID) && Same(a.StageCount, b.StageCount)
           && Same(a.MethodCoef, b.MethodCoef) && Same(a.ExtGasFractions, b.ExtGasFractions)
           && Same(a.DynamicOptions, b.DynamicOptions) && Same(a.MinCompressionRatio, b.MinCompressionRatio)
           && Same(a.MaxCompressionRatio, b.MaxCompressionRatio) && Same(a.MaxCoolerFlow, b.MaxCoolerFlow)
           && Same(a.MaxDiffPressure1, b.MaxDiffPressure1) && Same(a.UnusableRPMText, b.UnusableRPMText)
           && Same(a.NistGrid, b.NistGrid) && Same(a.NistZ, b.NistZ) && Same(a.AuxTune, b.AuxTune)
           && Same(a.CreatedDate, b.CreatedDate) && Same(a.ModifiedDate, b.ModifiedDate)
           && Same(a.PTConstraintsOn, b.PTConstraintsOn) && Same(a.FGCoef, b.FGCoef) && Same(a.Misc, b.Misc)
           && Same(a.SpecialGRL, b.SpecialGRL) && Same(a.MinLoadBHP, b.MinLoadBHP) && Same(a.Combo10Index, b.Combo10Index)
           && Same(a.PdBoundCoef, b.PdBoundCoef) && Same(a.ViewerMinLoadChangeIndex, b.ViewerMinLoadChangeIndex)
           && Same(a.ViewerMaxLoadChangeIndex, b.ViewerMaxLoadChangeIndex)
           && Same(a.ViewerLoadingMethod, b.ViewerLoadingMethod) && Same(a.VETuneCoef, b.VETuneCoef)
           && Same(a.ExtraTuneCoef, b.ExtraTuneCoef) && Same(a.TwoStageModes, b.TwoStageModes)
           && Same(a.ConRodRecipWt, b.ConRodRecipWt) && Same(a.CrankOffsetDeg, b.CrankOffsetDeg)
           && Same(a.CopyGasFractionsToGrid, b.CopyGasFractionsToGrid);
}

//! The model's fields and saved text, worked out from a capture, and kept
//! for the last two captures: a capture the same in every member as one of
//! them, under the same maker list, gives what that one gave.
struct CaptureWorked {
    ModelFileData Capture;
    QStringList Makers;
    ModelFieldList Fields;
    std::string Saved;
};

const CaptureWorked& WorkedOut(frmMain& f)
{
    static std::array<std::optional<CaptureWorked>, 2> kept;
    static std::size_t next = 0;
    ModelFileData d = CaptureModel(f);
    QStringList makers;
    const ComboBox& list = f.Combo1(Combo::Maker);
    for (int i = 0; i < list.ListCount(); ++i)
        makers << list.List(i);
    for (const std::optional<CaptureWorked>& k : kept)
        if (k && k->Makers == makers && SameCapture(k->Capture, d))
            return *k;
    std::optional<CaptureWorked>& w = kept[next];
    next = (next + 1) % kept.size();
    w.reset();
    w.emplace();
    w->Fields = ModelFields(d);
    w->Saved = SavedTextOf(d);
    w->Capture = std::move(d);
    w->Makers = std::move(makers);
    return *w;
}

Held FrameOf(frmMain& f)
{
    Held s;
    const CaptureWorked& w = WorkedOut(f);
    s.Fields = w.Fields;
    s.Saved = w.Saved;
    s.Changed = f.Session.ModelChanged;
    s.ResultsOpen = f.SSTab1->TabEnabled(MainTab::Performance);
    s.File = f.Session.ModelFileName;
    return s;
}

//! The frame of `f`, from `still` when it holds one taken since which
//! nothing touched the window but the mark of a changed model (no command,
//! analysis, look at a control nor turn of the event loop): the model and
//! its saved text are then the ones it holds.
Held FrameOf(frmMain& f, const std::optional<Held>& still)
{
    if (!still)
        return FrameOf(f);
    Held s = *still;
    s.Changed = f.Session.ModelChanged;
    s.ResultsOpen = f.SSTab1->TabEnabled(MainTab::Performance);
    s.File = f.Session.ModelFileName;
    return s;
}

QStringList FrameDifferences(const Held& a, const Held& b)
{
    QStringList out = FieldDifferences(a.Fields, b.Fields);
    if (a.Saved != b.Saved && out.isEmpty())
        out << QStringLiteral("the saved text differs");
    if (a.Changed != b.Changed)
        out << QStringLiteral("marked changed: %1 -> %2").arg(int(a.Changed)).arg(int(b.Changed));
    if (a.ResultsOpen != b.ResultsOpen)
        out << QStringLiteral("results %1").arg(a.ResultsOpen ? QStringLiteral("locked") : QStringLiteral("opened"));
    if (a.File != b.File)
        out << QStringLiteral("model file: \"%1\" -> \"%2\"").arg(a.File, b.File);
    return out;
}

//! The kinds of field among differences, for a verbose run.
QString Families(const QStringList& differences)
{
    std::set<QString> kinds;
    static const QRegularExpression index(QStringLiteral("\\(.*$"));
    for (const QString& d : differences)
        kinds.insert(QString(FieldOf(d)).remove(index));
    QStringList out;
    for (const QString& k : kinds)
        out << k;
    return out.join(QLatin1Char(','));
}

struct Tally {
    int Cases = 0;
    int Kept = 0;
    std::map<QString, int> KeptBy; //!< exemption -> cases it kept
    int Found = 0;
    std::map<QString, int> FoundBy; //!< fault found, not mended -> cases
    QStringList Failures;
};

} // namespace

class TestCommandFrames : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowEnv> env;
    QTemporaryDir desktop;
    std::map<QString, Tally> tallies;
    int models = 1;
    unsigned firstSeed = 0;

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
        AnswerEvery(Accepting);
        RunClosing([&] {
            Activate(&f);
            f.Form_KeyDown(vbKey::F10, 0);
        });
        Answer();
    }

    void Check(const QString& property, const QString& model, const QString& what, const QStringList& faults)
    {
        Tally& t = tallies[property];
        ++t.Cases;
        if (faults.isEmpty())
            return;
        if (const Exemption* e = ExemptionFor(Kept, property, what, faults)) {
            ++t.Kept;
            ++t.KeptBy[QLatin1String(e->Reason)];
            return;
        }
        if (const Exemption* e = ExemptionFor(Found, property, what, faults)) {
            ++t.Found;
            ++t.FoundBy[QLatin1String(e->Reason)];
            return;
        }
        QStringList listed = faults.mid(0, 12);
        if (faults.size() > 12)
            listed << QStringLiteral("... and %1 more").arg(faults.size() - 12);
        t.Failures << QStringLiteral("%1, %2:\n    %3").arg(model, what, listed.join(QStringLiteral("\n    ")));
    }

    void Report(const QString& property)
    {
        const Tally& t = tallies[property];
        qInfo("%s: %d cases, %d failures, %d kept on purpose, %d found and not mended yet", qPrintable(property), t.Cases,
              int(t.Failures.size()), t.Kept, t.Found);
        for (const auto& [why, n] : t.KeptBy)
            qInfo("    kept %d: %s", n, qPrintable(why));
        for (const auto& [why, n] : t.FoundBy)
            qInfo("    found %d: %s", n, qPrintable(why));
        for (const QString& f : t.Failures.mid(0, qEnvironmentVariableIsSet("ZOLT_COMMANDFRAMES_LISTED") ? qEnvironmentVariableIntValue("ZOLT_COMMANDFRAMES_LISTED") : 40))
            qInfo("%s", qPrintable(f));
    }

    void SaveAs(frmMain& f, const QString& path)
    {
        FileDialogScript::Clear();
        FileDialogScript::Push(path);
        AnswerEvery(Accepting);
        RunClosing([&] { SaveAsModelCommand(f); });
        FileDialogScript::Clear();
        Answer();
    }

    //! The files the file commands are given: another model, its kernel and
    //! viewer files, files that cannot be read and a place that cannot be
    //! written.
    void MakeFiles(unsigned seed)
    {
        auto o = Fresh();
        TypeDrawnModel(*o, seed + 700000u);
        Analyse(*o);
        SaveAs(*o, Path(QStringLiteral("other.zlt")));
        Analyse(*o);
        FileDialogScript::Clear();
        FileDialogScript::Push(Path(QStringLiteral("other.qkf")));
        AnswerEvery(Accepting);
        RunClosing([&] { ExportQorKernelFile(*o); });
        frmViewerOptions::ModalScript = [](frmViewerOptions& v) { v.cmdContinue->Press(); };
        RunClosing([&] { CreateViewerFile(*o); });
        frmViewerOptions::ModalScript = nullptr;
        FileDialogScript::Clear();
        Answer();
        for (const char* name : {"garbage.zlt", "garbage.qkf", "garbage.zvf", "garbage.zltx", "not a folder"}) {
            QFile g(Path(QString::fromLatin1(name)));
            QVERIFY(g.open(QIODevice::WriteOnly));
            g.write("12,5\r\n\"half a line\r\nZ\r\n");
        }
    }

    //! What the file dialog of a command is given when the user accepts.
    QString FileFor(const QString& command) const
    {
        if (command.contains(QLatin1String("Import Qor Kernel")))
            return Path(QStringLiteral("other.qkf"));
        if (command.contains(QLatin1String("Viewer file")))
            return Path(QStringLiteral("other.zvf"));
        if (command.contains(QLatin1String("Locked File")) && command.contains(QLatin1String("Import")))
            return Path(QStringLiteral("other.zltx"));
        if (command.contains(QLatin1String("Open")))
            return Path(QStringLiteral("other.zlt"));
        if (command.contains(QLatin1String("Export Qor Kernel")))
            return Path(QStringLiteral("out.qkf"));
        if (command.contains(QLatin1String("Print")))
            return Path(QStringLiteral("printed.pdf"));
        if (command.contains(QLatin1String("Export an Zolt Locked")))
            return Path(QStringLiteral("other.zltx"));
        return Path(QStringLiteral("saved.zlt"));
    }

    //! What the file dialog of a command is given to make it fail: a file
    //! that cannot be read, or a place that cannot be written (a folder that
    //! is a file).  Empty for a command that takes no file of its own.
    QString FailingFileFor(const QString& command) const
    {
        const QString unwritable = Path(QStringLiteral("not a folder/"));
        if (command.contains(QLatin1String("Import Qor Kernel")))
            return Path(QStringLiteral("garbage.qkf"));
        if (command.contains(QLatin1String("Viewer file")))
            return Path(QStringLiteral("garbage.zvf"));
        if (command.contains(QLatin1String("Locked File")) && command.contains(QLatin1String("Import")))
            return Path(QStringLiteral("garbage.zltx"));
        if (command.contains(QLatin1String("Open")))
            return Path(QStringLiteral("garbage.zlt"));
        if (command.contains(QLatin1String("Export Qor Kernel")))
            return unwritable + QStringLiteral("out.qkf");
        if (command.contains(QLatin1String("Export an Zolt Locked")))
            return unwritable + QStringLiteral("other.zltx");
        if (command.contains(QLatin1String("Create Viewer File")))
            return unwritable + QStringLiteral("out.zvf");
        if (command.contains(QLatin1String("Save As")))
            return unwritable + QStringLiteral("saved.zlt");
        return {};
    }

    //! A command whose save dialog is given a file the model keeps beside
    //! its own (the model file itself, its private notes) leaves that file as
    //! it was, changes nothing else and names the file in a message, whatever
    //! it writes; Save As may take the model's own name (that is a Save).
    void KeptFilesStayWhole(frmMain& f, const std::function<void()>& run, const QString& model, const QString& name)
    {
        if (f.Session.ModelFileName.isEmpty())
            Reopen(f); // an untitled model keeps no file: the typed one has its own
        const QString own = f.Session.ModelFileName;
        QVERIFY2(!own.isEmpty(), qPrintable(name + QStringLiteral(" left no model file")));
        const QFileInfo file(own);
        const QString notes = file.path() + QLatin1Char('/') + file.completeBaseName() + QStringLiteral(".dat");
        QVERIFY(notes != own);
        WriteFile(notes, "private notes of the model");
        for (const QString& kept : {own, notes}) {
            if (kept == own && name.contains(QLatin1String("Save As")))
                continue;
            if (!f.SSTab1->TabEnabled(MainTab::Performance))
                Analyse(f);
            f.Session.ModelChanged = false;
            const Held held = FrameOf(f);
            const QByteArray ownBytes = ReadBytes(own);
            const QByteArray notesBytes = ReadBytes(notes);
            FileDialogScript::Clear();
            FileDialogScript::Push(kept);
            AnswerEvery(Accepting);
            run();
            FileDialogScript::Clear();
            if (!f.isVisible())
                f.show();
            QStringList faults = FrameDifferences(held, FrameOf(f));
            if (ReadBytes(own) != ownBytes)
                faults << QStringLiteral("the model file was written over");
            if (ReadBytes(notes) != notesBytes)
                faults << QStringLiteral("the private notes were written over");
            if (!std::any_of(Questions().begin(), Questions().end(), [&](const MsgBoxScript::Call& q) { return q.text.contains(kept); }))
                faults << QStringLiteral("no message names the file");
            if (Verbose())
                qInfo("%s given %s: %d differences", qPrintable(name), qPrintable(QFileInfo(kept).fileName()), int(faults.size()));
            Check(QStringLiteral("a file the model keeps stays whole"), model,
                  name + QStringLiteral(" given \"%1\" (questions: %2)").arg(QFileInfo(kept).fileName(), QuestionsText()), faults);
        }
        QFile::remove(notes);
    }

    static QByteArray ReadBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    //! Opens the typed model again, its file as the model was saved.
    void Reopen(frmMain& f)
    {
        FileDialogScript::Clear();
        FileDialogScript::Push(Path(QStringLiteral("model.zlt")));
        AnswerEvery(NotSaving);
        RunClosing([&] { OpenModelCommand(f); });
        FileDialogScript::Clear();
        for (int tab = MainTab::GeneralFrame; tab <= MainTab::Analyze; ++tab)
            ShowTab(f, tab);
        Analyse(f);
    }

private slots:
    void initTestCase()
    {
        RegisterProgramWindows();
        UnitEntryInputBox() = [](const QString&, const QString&, const QString&) { return QString(); };
        OpenWithDesktop = [](const QString&) { return true; };
        OpenDocumentWaitMs = 0;
        SendMail = [](const QString&, const QString&, const QString&, const QString&, const QString&, const QString&, int) {};
        // The desktop's openers take every address and document at once.
        QVERIFY(desktop.isValid());
        for (const char* name : {"xdg-open", "xdg-email"}) {
            QFile opener(desktop.path() + QLatin1Char('/') + QLatin1String(name));
            QVERIFY(opener.open(QIODevice::WriteOnly));
            opener.write("#!/bin/sh\nexit 0\n");
            opener.close();
            opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", desktop.path().toLocal8Bit() + ":" + qgetenv("PATH"));
        models = EnvInt("ZOLT_COMMANDFRAMES_MODELS", 1);
        firstSeed = unsigned(EnvInt("ZOLT_COMMANDFRAMES_SEED", 8500));
        qInfo("%d models from seed %u", models, firstSeed);
    }

    void init() { env = std::make_unique<MainWindowEnv>(); }

    void cleanup()
    {
        FileDialogScript::Clear();
        frmViewerOptions::ModalScript = nullptr;
        MsgBoxScript::Clear();
        env.reset();
    }

    void everyCommandIsFoundAndPlaced();
    void everyCommandKeepsItsFrame();
    void savedPointsKeepTheirFrame();
    void tableColumnCommandsKeepTheirFrame();
    void rodLoadEstimateFollowsTheThrows();
    void droppedTextKeepsItsSource();
    void cellEditorKeysKeepTheirFrame();
    void windowEditorKeysKeepTheirFrame();
};

void TestCommandFrames::everyCommandIsFoundAndPlaced()
{
    auto w = Fresh();
    const std::vector<Command> commands = MainWindowCommands(*w);
    std::map<QString, int> perKind;
    QStringList unplaced;
    for (const Command& c : commands) {
        ++perKind[c.Name.section(QLatin1Char(' '), 0, 0)];
        if (!WriteSetOf(QStringLiteral("frmMain ") + c.Name))
            unplaced << c.Name;
    }
    qInfo("frmMain: %d commands (%d menu entries, %d buttons, %d links, %d keys)", int(commands.size()), perKind[QStringLiteral("menu")],
          perKind[QStringLiteral("button")], perKind[QStringLiteral("link")], perKind[QStringLiteral("key")]);
    // The windows of the registry, each opened and its commands listed.
    int windows = 0, windowCommands = 0;
    for (const QString& name : ToolWindowNames()) {
        QStringList found;
        RunClosing([&] { ShowToolWindow(name, w.get(), false); }, [&](QWidget& win) {
            if (found.isEmpty())
                found = WindowCommandsOf(win);
            return false;
        });
        ++windows;
        windowCommands += int(found.size());
        qInfo("%s: %d commands: %s", qPrintable(name), int(found.size()), qPrintable(found.join(QStringLiteral(", "))));
        for (const QString& c : found)
            if (!WriteSetOf(name + QLatin1Char(' ') + c))
                unplaced << name + QLatin1Char(' ') + c;
    }
    qInfo("%d windows of the registry: %d commands", windows, windowCommands);
    if (qEnvironmentVariableIsSet("ZOLT_COMMANDFRAMES_LIST"))
        for (const Command& c : commands)
            qInfo("  %s", qPrintable(c.Name));
    QVERIFY2(commands.size() > 100, "the walk found too few commands of the main window");
    QVERIFY2(unplaced.isEmpty(), qPrintable(QStringLiteral("commands with no write set:\n  ") + unplaced.join(QStringLiteral("\n  "))));
}

void TestCommandFrames::everyCommandKeepsItsFrame()
{
    for (int n = 0; n < models; ++n) {
        const unsigned seed = firstSeed + unsigned(n);
        env = std::make_unique<MainWindowEnv>();
        MakeFiles(seed);
        auto w = Fresh();
        const QString model = TypeDrawnModel(*w, seed);
        Analyse(*w);
        SaveAs(*w, Path(QStringLiteral("model.zlt")));
        const std::vector<Command> commands = MainWindowCommands(*w);
        Rng r(seed * 7u + 1u);
        QElapsedTimer modelClock;
        modelClock.start();
        int run = 0, unreachable = 0;
        // The frame last taken, while nothing has touched the window since.
        std::optional<Held> still;
        const auto analysed = [&w, &still] {
            if (!w->SSTab1->TabEnabled(MainTab::Performance)) {
                still.reset();
                Analyse(*w);
            }
        };
        const auto shown = [&w, &still](const Command& c) {
            if (c.Show) {
                still.reset();
                c.Show(*w);
            }
        };
        for (const Command& c : commands) {
            const QString name = QStringLiteral("frmMain ") + c.Name;
            const WriteSet* ws = WriteSetOf(name);
            if (!ws)
                continue; // the first test names it
            analysed();
            w->Session.ModelChanged = false;
            // Accepted: questions answered Yes or OK, file dialogs given a
            // file, windows filled in and taken.
            QElapsedTimer clock;
            clock.start();
            shown(c);
            const Held before = FrameOf(*w, still);
            still.reset();
            FileDialogScript::Clear();
            FileDialogScript::Push(FileFor(c.Name));
            AnswerEvery(Accepting);
            WindowsMet met;
            bool reached = false;
            const int savesBefore = FileDialogScript::SavesShown();
            RunClosing([&] { reached = c.Run(*w); }, Worker(true, Leave::CloseBox, met));
            const bool dialogUsed = !FileDialogScript::Active();
            const bool savesAFile = FileDialogScript::SavesShown() > savesBefore;
            if (!w->isVisible())
                w->show(); // Exit closed it
            const bool asked = Asked();
            FileDialogScript::Clear();
            const Held after = FrameOf(*w);
            still = after;
            if (!reached) {
                ++unreachable;
                // Not reachable here, and nothing may have moved.
                Check(QStringLiteral("unreachable changes nothing"), model, name, FrameDifferences(before, after));
                continue;
            }
            ++run;
            ++Reached().Commands;
            QStringList outside;
            for (const QString& d : FieldDifferences(before.Fields, after.Fields))
                if (!InWriteSet(*ws, FieldOf(d)))
                    outside << d;
            if (Verbose())
                qInfo("%s: windows {%s}, questions {%s}, changed %d fields {%s}, %lld ms", qPrintable(name), qPrintable(met.Names.join(QLatin1Char(','))),
                      qPrintable(QuestionsText()), int(FieldDifferences(before.Fields, after.Fields).size()),
                      qPrintable(Families(FieldDifferences(before.Fields, after.Fields))), clock.elapsed());
            Check(QStringLiteral("write set"), model, name + QStringLiteral(" (windows: %1)").arg(met.Names.join(QLatin1Char(','))), outside);
            const bool textChanged = before.Saved != after.Saved;
            const bool replaces = InWriteSet(*ws, QStringLiteral("(every field)"));
            // A command that puts another model on the screen marks it by
            // its own rule (a file opened is unchanged, an import changed).
            if (!replaces)
                Check(QStringLiteral("marked changed exactly when the saved text changes"), model, name,
                      textChanged == after.Changed ? QStringList()
                      : textChanged              ? QStringList{QStringLiteral("the saved text changed, the model is not marked changed")}
                                                 : QStringList{QStringLiteral("marked changed, the saved text is the same")});
            // Declined: the same command, every question declined, the file
            // dialog cancelled, its window filled in and left.
            // A command that put another model on the screen: the typed one
            // comes back for the next.
            if (replaces) {
                still.reset();
                Reopen(*w);
            }
            if (savesAFile) {
                still.reset();
                KeptFilesStayWhole(*w, [&] {
                    if (c.Show)
                        c.Show(*w);
                    WindowsMet kept;
                    RunClosing([&] { c.Run(*w); }, Worker(true, Leave::CloseBox, kept));
                }, model, name);
            }
            if (!asked && !dialogUsed && met.Names.isEmpty())
                continue;
            // A command that puts another model on the screen meets the
            // question whether to clear the changed model, answered No.
            // Declined by a question or a file dialog alone it starts from
            // an unmarked model and from a marked one (a mark it puts or
            // takes away shows only from one of them); declined in a window
            // it starts from either, drawn.
            const bool drawn = r.Chance(0.5);
            const Leave how = Leave(r.Int(0, 2));
            std::vector<bool> starts;
            if (replaces)
                starts = {true};
            else if (met.Names.isEmpty())
                starts = {false, true};
            else
                starts = {drawn};
            for (const bool marked : starts) {
                analysed();
                w->Session.ModelChanged = marked;
                shown(c);
                const Held held = FrameOf(*w, still);
                still.reset();
                FileDialogScript::Clear();
                FileDialogScript::Push(QString());
                AnswerEvery(Declining);
                WindowsMet left;
                RunClosing([&] { c.Run(*w); }, Worker(false, how, left));
                FileDialogScript::Clear();
                if (!w->isVisible())
                    w->show();
                still = FrameOf(*w);
                Check(QStringLiteral("declined changes nothing"), model,
                      name + QStringLiteral(" declined (questions: %1; windows: %2 left by %3; %4)")
                                 .arg(QuestionsText(), left.Names.join(QLatin1Char(',')), LeaveName(how),
                                      marked ? QStringLiteral("marked before") : QStringLiteral("unmarked before")),
                      FrameDifferences(held, *still));
            }
            // Failing midway: the file dialog given a file that cannot be
            // read, or a place that cannot be written; the questions before
            // it answered as a user who goes ahead without saving.  From an
            // unmarked model and from a marked one: a failure that took the
            // mark away (as if saved) or put one shows only from one of them.
            const QString failing = FailingFileFor(c.Name);
            if (!dialogUsed || failing.isEmpty())
                continue;
            for (const bool marked : {false, true}) {
                analysed();
                w->Session.ModelChanged = marked;
                shown(c);
                const Held kept = FrameOf(*w, still);
                still.reset();
                FileDialogScript::Clear();
                FileDialogScript::Push(failing);
                AnswerEvery(NotSaving);
                WindowsMet failed;
                RunClosing([&] { c.Run(*w); }, Worker(true, Leave::CloseBox, failed, false));
                FileDialogScript::Clear();
                if (!w->isVisible())
                    w->show();
                still = FrameOf(*w);
                QStringList faults = FrameDifferences(kept, *still);
                if (Questions().isEmpty())
                    faults << QStringLiteral("no message told that the file failed");
                const QString told = Questions().isEmpty() ? QString() : Questions().back().text.left(60).replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
                Check(QStringLiteral("failing midway changes nothing and says so"), model,
                      name + QStringLiteral(" given \"%1\", told \"%2\" (questions: %3; %4)")
                                 .arg(QFileInfo(failing).fileName(), told, QuestionsText(),
                                      marked ? QStringLiteral("marked before") : QStringLiteral("unmarked before")),
                      faults);
                if (Verbose())
                    qInfo("%s given %s: told \"%s\", %d differences", qPrintable(name), qPrintable(failing), qPrintable(told), int(faults.size()));
                if (replaces && !faults.isEmpty()) {
                    still.reset();
                    Reopen(*w);
                }
            }
        }
        if (Verbose())
            qInfo("the main window's commands: %lld ms", modelClock.elapsed());
        // The windows of the registry, opened as the registry shows them:
        // each command of each, with the window filled in first; then the
        // window filled in and left by its close box, Escape and Cancel.
        for (const QString& window : ToolWindowNames()) {
            QStringList found;
            AnswerEvery(Accepting);
            still.reset();
            RunClosing([&] { ShowToolWindow(window, w.get(), false); }, [&](QWidget& win) {
                if (found.isEmpty())
                    found = WindowCommandsOf(win);
                return false;
            });
            for (const QString& command : found) {
                const QString name = window + QLatin1Char(' ') + command;
                const WriteSet* ws = WriteSetOf(name);
                if (!ws)
                    continue;
                analysed();
                w->Session.ModelChanged = false;
                const Held before = FrameOf(*w, still);
                still.reset();
                FileDialogScript::Clear();
                FileDialogScript::Push(QString());
                AnswerEvery(Accepting);
                QStringList met;
                const auto runCommand = [&] {
                    RunClosing([&] { ShowToolWindow(window, w.get(), false); }, [&](QWidget& win) {
                        met << WindowName(win);
                        if (met.size() > 1)
                            return false;
                        QPointer<QWidget> opened = &win;
                        WorkLater(win, [opened, command] {
                            if (opened)
                                FillWindow(*opened);
                            if (opened)
                                PressWindowCommand(*opened, command);
                        });
                        return true;
                    });
                };
                const int savesBefore = FileDialogScript::SavesShown();
                runCommand();
                const bool savesAFile = FileDialogScript::SavesShown() > savesBefore;
                FileDialogScript::Clear();
                if (!w->isVisible())
                    w->show();
                ++run;
                ++Reached().Commands;
                const Held after = FrameOf(*w);
                still = after;
                QStringList outside;
                for (const QString& d : FieldDifferences(before.Fields, after.Fields))
                    if (!InWriteSet(*ws, FieldOf(d)))
                        outside << d;
                if (Verbose())
                    qInfo("%s: windows {%s}, questions {%s}, changed %d fields {%s}", qPrintable(name), qPrintable(met.join(QLatin1Char(','))),
                          qPrintable(QuestionsText()), int(FieldDifferences(before.Fields, after.Fields).size()),
                          qPrintable(Families(FieldDifferences(before.Fields, after.Fields))));
                Check(QStringLiteral("write set"), model, name, outside);
                if (InWriteSet(*ws, QStringLiteral("(every field)"))) {
                    still.reset();
                    Reopen(*w);
                }
                if (savesAFile) {
                    still.reset();
                    KeptFilesStayWhole(*w, [&] {
                        met.clear();
                        runCommand();
                    }, model, name);
                }
            }
            for (const Leave how : {Leave::CloseBox, Leave::Escape, Leave::CancelButton}) {
                analysed();
                const Held held = FrameOf(*w, still);
                still.reset();
                AnswerEvery(Declining);
                WindowsMet left;
                RunClosing([&] { ShowToolWindow(window, w.get(), false); }, Worker(false, how, left));
                if (!w->isVisible())
                    w->show();
                still = FrameOf(*w);
                Check(QStringLiteral("declined changes nothing"), model,
                      QStringLiteral("window %1 filled in (%2 fields), left by %3").arg(window).arg(left.Filled).arg(LeaveName(how)),
                      FrameDifferences(held, *still));
            }
        }
        Answer();
        qInfo("%s: %d commands run, %d not reachable in its state, %lld ms", qPrintable(model), run, unreachable, modelClock.elapsed());
    }
    for (const auto& [p, t] : tallies)
        Report(p);
    qInfo("reached: %d commands run, %d keys pressed, %d fields typed", Reached().Commands, Reached().Keys, Reached().Typed);
    QVERIFY(Reached().Commands > 0 && Reached().Keys > 0 && Reached().Typed > 0);
    for (const auto& [p, t] : tallies)
        QVERIFY2(t.Failures.isEmpty(), qPrintable(p + QStringLiteral(": see the failures above")));
}

void TestCommandFrames::savedPointsKeepTheirFrame()
{
    // A drawn model of two stages or more, whose second stage is first
    // analysed without a cooler (its suction temperature box hidden).
    unsigned seed = firstSeed;
    for (;; ++seed) {
        Rng r(seed);
        r.Int(0, 40);
        if (r.Int(1, 3) >= 2)
            break;
    }
    tallies.clear();
    env = std::make_unique<MainWindowEnv>();
    auto w = Fresh();
    const QString model = TypeDrawnModel(*w, seed);
    ShowTab(*w, MainTab::GeneralFrame);
    w->chkNoCooler(0).setValue(vbChecked);
    Analyse(*w);
    QVERIFY2(w->SSTab1->TabEnabled(MainTab::Performance), qPrintable(model + QStringLiteral(": the analysis failed")));
    ShowPoints(*w);
    const int stage2 = OpCond::LaterSuctionTemp;
    QVERIFY2(!w->txtOpCond(stage2).isVisible(), "the second stage's suction temperature box shows without a cooler");
    QVERIFY(Click(*w, w->cmdPoints(PointButton::Add)));
    ShowTab(*w, MainTab::GeneralFrame);
    w->chkNoCooler(0).setValue(vbUnchecked);
    Analyse(*w);
    QVERIFY(w->SSTab1->TabEnabled(MainTab::Performance));
    ShowPoints(*w);
    QVERIFY(w->txtOpCond(stage2).isVisible());
    // Two more points, each at another suction pressure.
    TextBox& ps = w->txtOpCond(OpCond::SuctionPressure);
    const auto typePs = [&](double delta) {
        const double now = ps.Text().toDouble();
        TypeInto(ps, QString::number(now + delta, 'f', 1));
    };
    for (double delta : {3.0, -2.0}) {
        typePs(delta);
        QVERIFY(Click(*w, w->cmdPoints(PointButton::Add)));
    }
    QCOMPARE(w->lstPoints->ListCount(), 3);
    SaveAs(*w, Path(QStringLiteral("points.zlt")));
    // Tab and Shift+Tab through every stop of every tab, the saved points
    // shown: a key that moves the focus types nothing, picks no line of a
    // list and changes no value.
    {
        const QStringList pointShown = OperatingPointShown(*w);
        const int pointLine = w->lstPoints->ListIndex(), loadStep = w->lstLoadSteps->ListIndex();
        w->Session.ModelChanged = false;
        const Held before = FrameOf(*w);
        int keptShift = 0;
        for (int tab = 0; tab < w->SSTab1->Tabs(); ++tab) {
            if (!w->SSTab1->TabEnabled(tab))
                continue;
            for (const bool back : {false, true}) {
                const QString what = QStringLiteral("%1 through tab %2").arg(back ? "Shift+Tab" : "Tab").arg(tab);
                int stops = 0, pressed = 0;
                std::set<QWidget*> reached;
                RunClosing([&] {
                    if (tab == MainTab::Performance)
                        ShowPoints(*w);
                    else
                        ShowTab(*w, tab);
                    Activate(w.get());
                    QList<QWidget*> all;
                    for (QWidget* c : w->SSTab1->Page(tab)->findChildren<QWidget*>())
                        if (c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus) && c != w->txtGridBox)
                            all << c;
                    stops = int(all.size());
                    if (all.isEmpty())
                        return;
                    all.front()->setFocus(Qt::TabFocusReason);
                    for (int i = 0; i <= all.size(); ++i) {
                        QWidget* at = QApplication::focusWidget();
                        if (!at)
                            break;
                        reached.insert(at);
                        // The load-step tables take a Shift key as an edit
                        // that locks the results (their key rule): there
                        // Shift+Tab goes in as one key.
                        if (back && (at == &w->MSFlexGrid1(Table::Sequence) || at == &w->MSFlexGrid1(Table::Clearances))) {
                            QKeyEvent press(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
                            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Backtab, Qt::ShiftModifier);
                            QApplication::sendEvent(at, &press);
                            QApplication::sendEvent(at, &release);
                            ++keptShift;
                        } else {
                            QTest::keyClick(at, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
                        }
                        ++pressed;
                    }
                    w->SSTab1->setFocus();
                });
                Reached().Keys += pressed;
                QStringList faults;
                if (stops > 0 && (pressed == 0 || reached.size() < 2))
                    faults << QStringLiteral("%1 stops, %2 keys pressed, %3 controls reached: the walk reached nothing").arg(stops).arg(pressed).arg(reached.size());
                if (w->lstPoints->ListIndex() != pointLine)
                    faults << QStringLiteral("the saved points' list picked line %1").arg(w->lstPoints->ListIndex() + 1);
                if (w->lstLoadSteps->ListIndex() != loadStep)
                    faults << QStringLiteral("the load steps' list picked step %1").arg(w->lstLoadSteps->ListIndex() + 1);
                faults << ListDifferences(pointShown, OperatingPointShown(*w));
                faults << FrameDifferences(before, FrameOf(*w));
                Check(QStringLiteral("moving the focus changes nothing"), model, what, faults);
            }
        }
        qInfo("Tab walk: %d Shift+Tab keys sent to the load-step tables without the lone Shift press", keptShift);
    }


    //! One step on the points: what it may change of the model and how it runs.
    struct Step {
        QString Name;
        std::vector<const char*> Writes; //!< field names it may change
        std::function<bool()> Run;       //!< false: the step reached nothing
        //! Checks after the step, given what the operating point showed before.
        std::function<QStringList(const QStringList&)> After = {};
        std::function<void()> Before = {}; //!< what the user did before the step
    };
    QString shownBeforeClick;
    const auto pointKept = [&](const QStringList& before) { return ListDifferences(before, OperatingPointShown(*w)); };
    const std::vector<Step> steps = {
        {QStringLiteral("a click on a saved point"), {}, [&] { return ClickLine(*w, *w->lstPoints, 1); },
         [&](const QStringList&) {
             const QString saved = w->lstPoints->List(1).mid(4, 8).trimmed();
             return float(ps.Text().toDouble()) == float(saved.toDouble())
                        ? QStringList()
                        : QStringList{QStringLiteral("the suction pressure box shows \"%1\", the point holds \"%2\"").arg(ps.Text(), saved)};
         }},
        {QStringLiteral("a click on the point saved while the second stage's suction temperature box was hidden"), {},
         [&] {
             shownBeforeClick = w->txtOpCond(stage2).Text();
             return ClickLine(*w, *w->lstPoints, 0);
         },
         [&](const QStringList&) {
             return w->txtOpCond(stage2).Text() == shownBeforeClick
                        ? QStringList()
                        : QStringList{QStringLiteral("the second stage's suction temperature box: \"%1\" -> \"%2\"")
                                          .arg(shownBeforeClick, w->txtOpCond(stage2).Text())};
         }},
        {QStringLiteral("Add Point"), {"points"}, [&] { return Click(*w, w->cmdPoints(PointButton::Add)); }},
        // The point of line 1 is on the screen and stands again as line 4:
        // updating line 4 with it changes no text.
        {QStringLiteral("Update Point, then a click on a line that holds the point shown"), {"points"},
         [&] {
             return ClickLine(*w, *w->lstPoints, 0) && (w->Session.ModelChanged = false, true)
                    && Click(*w, w->cmdPoints(PointButton::Update)) && ClickLine(*w, *w->lstPoints, 3);
         }},
        {QStringLiteral("Update Point after a new suction pressure, then a click on another line"), {"points"},
         [&] {
             typePs(1.5);
             w->Session.ModelChanged = false;
             return Click(*w, w->cmdPoints(PointButton::Update)) && ClickLine(*w, *w->lstPoints, 2);
         },
         [&](const QStringList&) {
             return w->lstPoints->List(2) == CurrentPointLine(*w)
                        ? QStringList()
                        : QStringList{QStringLiteral("line 3 is not the point shown: \"%1\"").arg(w->lstPoints->List(2))};
         }},
        {QStringLiteral("Generate Points Report answered Yes, a new suction pressure typed first"), {},
         [&] {
             AnswerEvery(Accepting);
             return Click(*w, w->cmdPoints(PointButton::Report));
         },
         pointKept, [&] { typePs(0.7); }},
        {QStringLiteral("Generate Points Report answered No"), {},
         [&] {
             AnswerEvery(Declining);
             return Click(*w, w->cmdPoints(PointButton::Report));
         },
         pointKept},
        {QStringLiteral("Delete Point"), {"points"}, [&] { return ClickLine(*w, *w->lstPoints, 1) && (w->Session.ModelChanged = false, true) && Click(*w, w->cmdPoints(PointButton::Delete)); }},
        {QStringLiteral("Clear All answered No"), {},
         [&] {
             AnswerEvery(Declining);
             return Click(*w, w->cmdPoints(PointButton::ClearAll));
         }},
        {QStringLiteral("Clear All answered Yes"), {"points"},
         [&] {
             AnswerEvery(Accepting);
             return Click(*w, w->cmdPoints(PointButton::ClearAll));
         }},
    };
    for (const Step& step : steps) {
        ShowPoints(*w);
        if (step.Before)
            step.Before();
        w->Session.ModelChanged = false;
        AnswerEvery(Accepting);
        const QStringList shown = OperatingPointShown(*w);
        const Held before = FrameOf(*w);
        bool reached = false;
        RunClosing([&] { reached = step.Run(); });
        const Held after = FrameOf(*w);
        const QString name = QStringLiteral("saved points: ") + step.Name;
        if (!reached) {
            Check(QStringLiteral("a step reached its control"), model, name, {QStringLiteral("the step reached nothing")});
            continue;
        }
        ++Reached().Commands;
        QStringList outside;
        for (const QString& d : FieldDifferences(before.Fields, after.Fields))
            if (std::none_of(step.Writes.begin(), step.Writes.end(), [&](const char* p) { return FieldOf(d).startsWith(QLatin1String(p)); }))
                outside << d;
        if (before.ResultsOpen != after.ResultsOpen)
            outside << QStringLiteral("results locked");
        Check(QStringLiteral("write set"), model, name, outside);
        const bool textChanged = before.Saved != after.Saved;
        Check(QStringLiteral("marked changed exactly when the saved text changes"), model, name,
              textChanged == after.Changed ? QStringList()
              : textChanged              ? QStringList{QStringLiteral("the saved text changed, the model is not marked changed")}
                                         : QStringList{QStringLiteral("marked changed, the saved text is the same")});
        if (step.After)
            Check(QStringLiteral("the operating point as typed or picked"), model, name, step.After(shown));
    }
    Answer();
    for (const auto& [p, t] : tallies)
        Report(p);
    for (const auto& [p, t] : tallies)
        QVERIFY2(t.Failures.isEmpty(), qPrintable(p + QStringLiteral(": see the failures above")));
}

void TestCommandFrames::tableColumnCommandsKeepTheirFrame()
{
    tallies.clear();
    const unsigned seed = firstSeed;
    env = std::make_unique<MainWindowEnv>();
    auto w = Fresh();
    const QString model = TypeDrawnModel(*w, seed);
    // The field of the model a cell of a table is saved in, or empty for a
    // cell no file holds.
    const auto fieldOf = [](int table, int row, int col) {
        switch (table) {
        case Table::Cylinders: return QStringLiteral("Cylinders(%1,%2)").arg(row).arg(col);
        case Table::Stages: return QStringLiteral("Stages(%1,%2)").arg(row).arg(col);
        case Table::Throws: return QStringLiteral("Throws(%1,%2)").arg(row).arg(col);
        case Table::Devices: return QStringLiteral("Devices(%1,%2)").arg(row).arg(col);
        case Table::HeatCapacity: return QStringLiteral("NistHeat(%1,%2)").arg(row).arg(col);
        default: return QString();
        }
    };
    // The gas method each table is shown under.
    const std::vector<std::pair<int, int>> tables = {
        {Table::Cylinders, -1},          {Table::Stages, -1},        {Table::Throws, -1}, {Table::Devices, -1},
        {Table::ExtendedGases, GasOption::Misc}, {Table::HeatCapacity, GasOption::Nist}, {Table::Compressibility, GasOption::Nist}};
    int tablesReached = 0;
    for (const auto& [table, method] : tables) {
        if (method >= 0 && !w->optGasMethod(method).Value()) {
            ShowTab(*w, MainTab::GasData);
            w->optGasMethod(method).setValue(true);
        }
        Analyse(*w);
        ShowTab(*w, TabOfTable(table));
        MSFlexGrid& g = w->MSFlexGrid1(table);
        Reveal(*w, g);
        if (!g.isVisible()) {
            Check(QStringLiteral("a step reached its control"), model, QStringLiteral("table %1").arg(table), {QStringLiteral("the table is not shown")});
            continue;
        }
        ++tablesReached;
        // The first shown data column, and every fixed column but the
        // captions (the extended gas table's reference constants).
        std::vector<int> columns;
        for (int c = g.FixedCols(); c < g.Cols(); ++c)
            if (g.ColWidth(c) > 0) {
                columns.push_back(c);
                break;
            }
        for (int c = 1; c < g.FixedCols(); ++c)
            if (g.ColWidth(c) > 0)
                columns.push_back(c);
        const int dataRow = table == Table::Cylinders ? 2 : table == Table::Devices ? 3 : 1;
        for (const int col : columns) {
            // The cells a column command may change: the column's shown data
            // cells and its advanced rows (taken as shown whether they show
            // or not), and what they add up to in the gas data.
            const std::vector<int> advanced = AdvancedRows(table);
            const auto mayChange = [&, table = table](const QString& field) {
                if (table == Table::ExtendedGases)
                    return field.startsWith(QLatin1String("extended gas")) && col >= g.FixedCols();
                if (table == Table::Compressibility)
                    return field.startsWith(QLatin1String("NistZ")) && col >= g.FixedCols();
                for (int r = dataRow; r < g.Rows(); ++r)
                    if ((g.RowHeight(r) > 0 || std::find(advanced.begin(), advanced.end(), r) != advanced.end())
                        && field == fieldOf(table, r, col))
                        return col >= g.FixedCols();
                return false;
            };
            const auto step = [&, table = table](const QString& entry, const std::function<bool()>& act, const Held* restored) {
                const QString name = QStringLiteral("%1 in table %2 column %3%4")
                                         .arg(entry).arg(table).arg(col).arg(col < g.FixedCols() ? QStringLiteral(" (fixed)") : QString());
                if (entry.startsWith(QLatin1String("Copy")) && !w->SSTab1->TabEnabled(MainTab::Performance))
                    Analyse(*w);
                ShowTab(*w, TabOfTable(table));
                w->Session.ModelChanged = false;
                const Held before = FrameOf(*w);
                // A fixed column (captions, reference constants) is no field
                // of the model file: its cells are compared themselves.
                QStringList fixedBefore;
                for (int r = 0; col < g.FixedCols() && r < g.Rows(); ++r)
                    fixedBefore << g.TextMatrix(r, col);
                AnswerEvery(Accepting);
                bool reached = false;
                RunClosing([&] { reached = act(); });
                const Held after = FrameOf(*w);
                if (!reached) {
                    Check(QStringLiteral("a step reached its control"), model, name, {QStringLiteral("no pop-up entry \"%1\" came").arg(entry)});
                    return;
                }
                ++Reached().Commands;
                QStringList outside;
                for (const QString& d : FieldDifferences(before.Fields, after.Fields))
                    if (!mayChange(FieldOf(d)))
                        outside << d;
                // Copying locks nothing; the commands that write end by
                // locking the results, as every edit of a table does.
                if (before.ResultsOpen != after.ResultsOpen && entry.startsWith(QLatin1String("Copy")))
                    outside << QStringLiteral("results locked");
                for (int r = 0; r < int(fixedBefore.size()); ++r)
                    if (g.TextMatrix(r, col) != fixedBefore[r])
                        outside << QStringLiteral("fixed cell (%1,%2): \"%3\" -> \"%4\"").arg(r).arg(col).arg(fixedBefore[r], g.TextMatrix(r, col));
                Check(QStringLiteral("write set"), model, name, outside);
                const bool textChanged = before.Saved != after.Saved;
                Check(QStringLiteral("marked changed exactly when the saved text changes"), model, name,
                      textChanged == after.Changed ? QStringList()
                      : textChanged              ? QStringList{QStringLiteral("the saved text changed, the model is not marked changed")}
                                                 : QStringList{QStringLiteral("marked changed, the saved text is the same")});
                if (restored)
                    Check(QStringLiteral("a column cut and pasted back is as it was"), model, name,
                          FieldDifferences(restored->Fields, after.Fields));
            };
            const auto popup = [&](const QString& entry) { return [&g, col, dataRow, entry] { return PopupEntry(g, dataRow, col, entry); }; };
            if (col < g.FixedCols()) {
                // The data column's cut is in the buffer: pasted, then cut,
                // then copied over a fixed column, which keeps its texts.
                step(QStringLiteral("Paste Column"), popup(QStringLiteral("Paste Column")), nullptr);
                step(QStringLiteral("Cut Column"), popup(QStringLiteral("Cut Column")), nullptr);
                step(QStringLiteral("Copy Column"), popup(QStringLiteral("Copy Column")), nullptr);
                continue;
            }
            step(QStringLiteral("Copy Column"), popup(QStringLiteral("Copy Column")), nullptr);
            const Held beforeCut = FrameOf(*w);
            step(QStringLiteral("Cut Column"), popup(QStringLiteral("Cut Column")), nullptr);
            step(QStringLiteral("Paste Column"), popup(QStringLiteral("Paste Column")), &beforeCut);
            // Delete over the whole column, its hidden rows too.
            step(QStringLiteral("Delete over the column's every row"), [&] {
                Activate(&g);
                g.SetFocus();
                g.setRow(dataRow);
                g.setCol(col);
                g.setRowSel(g.Rows() - 1);
                g.setColSel(col);
                QTest::keyClick(&g, Qt::Key_Delete);
                ++Reached().Keys;
                return true;
            }, nullptr);
        }
    }
    Answer();
    qInfo("%d tables reached", tablesReached);
    for (const auto& [p, t] : tallies)
        Report(p);
    for (const auto& [p, t] : tallies)
        QVERIFY2(t.Failures.isEmpty(), qPrintable(p + QStringLiteral(": see the failures above")));
}

void TestCommandFrames::rodLoadEstimateFollowsTheThrows()
{
    // Each throw's limits come from the rod of the cylinder on that throw,
    // however the cylinders are numbered along the frame.
    tallies.clear();
    env = std::make_unique<MainWindowEnv>();
    auto w = Fresh();
    const QString model = TypeDrawnModel(*w, firstSeed);
    const int cylinders = int(frmMain::Num(w->Combo1(Combo::Cylinders).Text()));
    QVERIFY2(cylinders >= 2, qPrintable(model));
    // Where each cylinder stands and the rod it has; a throw that carries
    // two cylinders (a tandem) takes the thinner rod, whichever is numbered
    // first.
    const auto rod = [](int c) { return 1.25f + 0.5f * float(c); };
    const auto swapped = [rod](int c) { return c == 1 ? rod(2) : c == 2 ? rod(1) : rod(c); };
    const auto tandem = [](int c) { return c <= 2 ? 1 : c - 1; };
    const struct {
        const char* Name;
        std::function<int(int)> ThrowOf;
        std::function<float(int)> RodOf;
    } arrangements[] = {
        {"cylinder c on throw c", [](int c) { return c; }, rod},
        {"cylinder c on throw n + 1 - c", [cylinders](int c) { return cylinders + 1 - c; }, rod},
        {"each cylinder on the next throw, the last on the first", [cylinders](int c) { return c % cylinders + 1; }, rod},
        {"cylinders 1 and 2 in tandem on throw 1", tandem, rod},
        {"cylinders 1 and 2 in tandem on throw 1, numbered the other way", tandem, swapped},
    };
    for (const auto& a : arrangements) {
        const char* arrangement = a.Name;
        ShowTab(*w, MainTab::Cylinders);
        std::map<int, float> rodOnThrow;
        for (int c = 1; c <= cylinders; ++c) {
            const float r = a.RodOf(c);
            const int t = a.ThrowOf(c);
            rodOnThrow[t] = rodOnThrow.count(t) ? std::min(rodOnThrow[t], r) : r;
            for (const int col : {2 * c - 1, 2 * c})
                TypeCell(*w, w->MSFlexGrid1(Table::Cylinders), 3, col, QString::number(t));
            TypeCell(*w, w->MSFlexGrid1(Table::Cylinders), 6, 2 * c, QString::number(double(r)));
        }
        Reveal(*w, w->Label35(Link::ThrowData));
        AnswerEvery(Accepting);
        RunClosing([&] {
            Activate(&w->Label35(Link::ThrowData));
            w->Label35(Link::ThrowData).Click.Raise();
        });
        ++Reached().Commands;
        QStringList wrong;
        const MSFlexGrid& throws = w->MSFlexGrid1(Table::Throws);
        for (const auto& [t, d] : rodOnThrow)
            for (int row = 1; row <= 4; ++row)
                if (throws.TextMatrix(row, t).toFloat() != RodLoadEstimate(d))
                    wrong << QStringLiteral("throw %1 row %2 holds \"%3\", the thinnest rod on it, %4 in, gives %5")
                                 .arg(t).arg(row).arg(throws.TextMatrix(row, t)).arg(double(d)).arg(double(RodLoadEstimate(d)));
        Check(QStringLiteral("the rod-load estimate follows the throws"), model, QLatin1String(arrangement), wrong);
    }
    Answer();
    for (const auto& [p, t] : tallies)
        Report(p);
    for (const auto& [p, t] : tallies)
        QVERIFY2(t.Failures.isEmpty(), qPrintable(p + QStringLiteral(": see the failures above")));
}

void TestCommandFrames::droppedTextKeepsItsSource()
{
    // A part of the project notes dragged onto a number box: the notes lose
    // the text only when the box took it whole (a move); what the box
    // refuses stays in the notes.
    tallies.clear();
    env = std::make_unique<MainWindowEnv>();
    auto w = Fresh();
    const QString model = TypeDrawnModel(*w, firstSeed);
    ShowTab(*w, MainTab::GeneralFrame);
    Reveal(*w, *w->txtUnitNotes);
    const struct {
        const char* Dragged;
        bool Taken; //!< the box takes some of it
    } cases[] = {{"abc", false}, {"-", false}, {"7x", false}, {"8", true}};
    for (const auto& c : cases) {
        const QString dragged = QLatin1String(c.Dragged);
        const QString notes = QStringLiteral("before ") + dragged + QStringLiteral(" after");
        w->txtUnitNotes->setText(notes);
        TextBox& box = w->Text1(Box::StrokeIn);
        Reveal(*w, box);
        w->Session.ModelChanged = false;
        const Held before = FrameOf(*w);
        const QString boxBefore = box.Text();
        // The drag as the notes start it: their selection, copy or move.
        Activate(w->txtUnitNotes);
        QTextCursor cursor = w->txtUnitNotes->textCursor();
        cursor.setPosition(7);
        cursor.setPosition(7 + int(dragged.size()), QTextCursor::KeepAnchor);
        w->txtUnitNotes->setTextCursor(cursor);
        QMimeData data;
        data.setText(dragged);
        const QPoint at = box.rect().center();
        // The text's own drag proposes a move (here by Shift, as a drag
        // started by the program alone would propose a copy).
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(&box, &enter);
        QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(&box, &move);
        QDropEvent drop(QPointF(at), offered, &data, Qt::LeftButton, Qt::ShiftModifier);
        QVERIFY2(drop.proposedAction() == Qt::MoveAction, "the drop proposes no move");
        QApplication::sendEvent(&box, &drop);
        ++Reached().Commands;
        // A move ends with the source removing what it sent.
        if (drop.isAccepted() && drop.dropAction() == Qt::MoveAction)
            w->txtUnitNotes->textCursor().removeSelectedText();
        QStringList faults;
        const QString what = QStringLiteral("\"%1\" dropped from the notes onto Text1(%2) \"%3\"").arg(dragged).arg(int(Box::StrokeIn)).arg(boxBefore);
        if (w->txtUnitNotes->Text() != notes && box.Text().count(dragged) == boxBefore.count(dragged))
            faults << QStringLiteral("the notes lost \"%1\" the box did not take: \"%2\"").arg(dragged, w->txtUnitNotes->Text());
        if (c.Taken == (box.Text() == boxBefore))
            faults << QStringLiteral("the box shows \"%1\"").arg(box.Text());
        for (const QString& d : FrameDifferences(before, FrameOf(*w)))
            if (!d.startsWith(QLatin1String("txtUnitNotes")) && !(c.Taken && d.startsWith(QStringLiteral("Text1(%1)").arg(int(Box::StrokeIn)))))
                if (!(c.Taken && (d.startsWith(QLatin1String("marked changed")) || d.startsWith(QLatin1String("results")))))
                    faults << d;
        Check(QStringLiteral("a drop takes nothing from its source that the target refused"), model, what, faults);
        TypeInto(box, boxBefore);
    }
    Answer();
    for (const auto& [p, t] : tallies)
        Report(p);
    for (const auto& [p, t] : tallies)
        QVERIFY2(t.Failures.isEmpty(), qPrintable(p + QStringLiteral(": see the failures above")));
}

namespace {

//! The keys tried in an open cell editor: every Ctrl+letter and Ctrl+digit
//! (the device table's pocket keys among them), the keys that leave or take
//! the edit, the arrows, and the two that take a character out.
std::vector<std::pair<int, Qt::KeyboardModifiers>> EditorKeys()
{
    std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
    for (int k = Qt::Key_A; k <= Qt::Key_Z; ++k)
        keys.emplace_back(k, Qt::ControlModifier);
    for (int k = Qt::Key_0; k <= Qt::Key_9; ++k)
        keys.emplace_back(k, Qt::ControlModifier);
    for (int k : {int(Qt::Key_Escape), int(Qt::Key_Return), int(Qt::Key_Up), int(Qt::Key_Down), int(Qt::Key_Left),
                  int(Qt::Key_Right), int(Qt::Key_Backspace), int(Qt::Key_Delete), int(Qt::Key_F10)})
        keys.emplace_back(k, Qt::NoModifier);
    return keys;
}

QString EditorKeyName(int key, Qt::KeyboardModifiers mods)
{
    switch (key) {
    case Qt::Key_Escape: return QStringLiteral("Escape");
    case Qt::Key_Return: return QStringLiteral("Enter");
    case Qt::Key_Left: return QStringLiteral("Left");
    case Qt::Key_Right: return QStringLiteral("Right");
    case Qt::Key_Backspace: return QStringLiteral("Backspace");
    default: return KeyName(key, mods);
    }
}

//! The point of the current cell of `g`, in its viewport.
QPoint CurrentCellPoint(MSFlexGrid& g)
{
    return {ToPixels(g.CellLeft()) - g.viewport()->x() + ToPixels(g.CellWidth()) / 2,
            ToPixels(g.CellTop()) - g.viewport()->y() + ToPixels(g.CellHeight()) / 2};
}

//! The frame after an editor's key: the model captured once for its fields
//! and its saved text (the results and the file stay as they are).  Given
//! the frame before, a capture whose written text is the one before is that
//! frame (most keys change nothing): then only the mark is read.
struct EditorFrame {
    Held Frame;
    std::string Written; //!< the captured model as written, before a read back
};

EditorFrame EditedFrame(frmMain& f, const EditorFrame* before = nullptr)
{
    static const std::string time = "2026-01-01 00:00:00";
    EditorFrame s;
    ModelFileData d = CaptureModel(f);
    s.Written = ModelFileText(d, time);
    if (before && before->Written == s.Written) {
        s.Frame = before->Frame;
    } else {
        s.Frame.Fields = ModelFields(d);
        ModelFileData normal = d;
        s.Frame.Saved = ReadModelText(s.Written, normal).Ok ? ModelFileText(normal, time) : s.Written;
    }
    s.Frame.Changed = f.Session.ModelChanged;
    return s;
}

//! Every cell text of the model tables, to put a table back between keys.
using TableTexts = std::map<int, std::vector<QStringList>>;

TableTexts TextsOf(frmMain& f)
{
    TableTexts out;
    for (const auto& [i, g] : f.MSFlexGrid1)
        for (int r = 0; r < g->Rows(); ++r) {
            QStringList row;
            for (int c = 0; c < g->Cols(); ++c)
                row << g->TextMatrix(r, c);
            out[i].push_back(row);
        }
    return out;
}

void PutBack(frmMain& f, const TableTexts& texts)
{
    for (const auto& [i, rows] : texts) {
        MSFlexGrid& g = f.MSFlexGrid1(i);
        for (int r = 0; r < int(rows.size()) && r < g.Rows(); ++r)
            for (int c = 0; c < int(rows[std::size_t(r)].size()) && c < g.Cols(); ++c)
                if (g.TextMatrix(r, c) != rows[std::size_t(r)][c])
                    g.setTextMatrix(r, c, rows[std::size_t(r)][c]);
    }
}

} // namespace

void TestCommandFrames::cellEditorKeysKeepTheirFrame()
{
    // Each model table's editor opened without typing, by a double click on
    // a cell and by Enter on it, on a cell holding text and on an empty one;
    // then one key of the editor, and the edit left by a click on its cell.
    // Opening the editor marks the model changed by itself (its rule): the
    // mark is cleared once the editor is open, so that what is seen is the
    // key's own.  Each key changes only its table's cells (the pocket keys
    // of the device table the load steps they build), marks the model
    // exactly when the saved text changed, and a changed model makes New
    // ask before it is discarded.
    tallies.clear();
    env = std::make_unique<MainWindowEnv>();
    auto w = Fresh();
    const QString model = TypeDrawnModel(*w, firstSeed);
    // A pocket on the head end of cylinder 1, device A: the pocket keys have
    // steps to build.
    ShowTab(*w, MainTab::LoadSteps);
    Reveal(*w, w->MSFlexGrid1(Table::Devices));
    TypeCell(*w, w->MSFlexGrid1(Table::Devices), 3, 1, QStringLiteral("120"));
    const std::vector<std::pair<int, int>> tables = {
        {Table::Cylinders, -1},      {Table::Stages, -1},   {Table::Throws, -1},
        {Table::Devices, -1},        {Table::Sequence, -1}, {Table::Clearances, -1},
        {Table::ExtendedGases, GasOption::Misc}, {Table::HeatCapacity, GasOption::Nist},
        {Table::Compressibility, GasOption::Nist}};
    const auto keys = EditorKeys();
    int opened = 0, reopened = 0;
    for (const auto& [table, method] : tables) {
        if (method >= 0 && !w->optGasMethod(method).Value()) {
            ShowTab(*w, MainTab::GasData);
            w->optGasMethod(method).setValue(true);
        }
        Analyse(*w);
        SaveAs(*w, Path(QStringLiteral("model.zlt")));
        MSFlexGrid& g = w->MSFlexGrid1(table);
        ShowTab(*w, TabOfTable(table));
        Reveal(*w, g);
        if (!g.isVisible()) {
            Check(QStringLiteral("a step reached its control"), model, QStringLiteral("table %1").arg(table), {QStringLiteral("the table is not shown")});
            continue;
        }
        // Two shown data cells: the first holding text, and an empty one
        // below a cell with text (which the load-step sequence opens on the
        // text above), else the first empty one, else the next with text.
        std::vector<std::pair<int, int>> shown;
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            for (int c = g.FixedCols(); c < g.Cols(); ++c)
                if (g.RowHeight(r) > 0 && g.ColWidth(c) > 0)
                    shown.emplace_back(r, c);
        const auto holds = [&g](std::pair<int, int> cell) { return !g.TextMatrix(cell.first, cell.second).trimmed().isEmpty(); };
        const std::vector<std::function<bool(std::pair<int, int>)>> wanted = {
            holds,
            [&](std::pair<int, int> cell) {
                return !holds(cell) && cell.first > g.FixedRows() && holds({cell.first - 1, cell.second});
            },
            [&](std::pair<int, int> cell) { return !holds(cell); },
            [](std::pair<int, int>) { return true; }};
        std::vector<std::pair<int, int>> cells;
        for (const auto& want : wanted)
            for (const auto& cell : shown)
                if (cells.size() < 2 && want(cell) && std::find(cells.begin(), cells.end(), cell) == cells.end()
                    && (cells.empty() || holds(cells.front()) != holds(cell) || &want == &wanted.back())) {
                    cells.push_back(cell);
                    break;
                }
        const WriteSet* ws = WriteSetOf(QStringLiteral("frmMain key MSFlexGrid1(%1) ").arg(table));
        QVERIFY(ws);
        TableTexts texts = TextsOf(*w);
        // The model before each key: the table is put back after a key that
        // changed it.
        EditorFrame baseFrame = EditedFrame(*w);
        const Held& base = baseFrame.Frame;
        // Each key by each road on the first cell (the device table's
        // pocket keys act on it), and by one road on the other, by turns.
        std::vector<std::tuple<std::size_t, std::size_t, bool>> runs;
        for (std::size_t k = 0; k < keys.size(); ++k)
            for (std::size_t at = 0; at < cells.size(); ++at)
                for (const bool doubleClick : {true, false})
                    if (at == 0 || doubleClick == (k % 2 == 1))
                        runs.emplace_back(k, at, doubleClick);
        for (const auto& [k, at, byDoubleClick] : runs) {
            const int key = keys[k].first;
            const Qt::KeyboardModifiers mods = keys[k].second;
            const int row = cells[at].first, col = cells[at].second;
            const QString name = QStringLiteral("editor of MSFlexGrid1(%1) opened by %2 on (%3,%4) \"%5\", %6")
                                     .arg(table).arg(byDoubleClick ? QStringLiteral("a double click") : QStringLiteral("Enter"))
                                     .arg(row).arg(col).arg(g.TextMatrix(row, col), EditorKeyName(key, mods));
            ShowTab(*w, TabOfTable(table));
            Reveal(*w, g);
            Activate(&g);
            g.SetFocus();
            g.setRow(row);
            g.setCol(col);
            if (byDoubleClick)
                QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, CurrentCellPoint(g));
            else
                QTest::keyClick(&g, Qt::Key_Return);
            ++Reached().Keys;
            if (!w->txtGridBox->isVisible() || g.Row() != row || g.Col() != col) {
                Check(QStringLiteral("a step reached its control"), model, name, {QStringLiteral("the editor did not open on the cell")});
                continue;
            }
            ++opened;
            w->Session.ModelChanged = false;
            const Held& before = base;
            AnswerEvery(Accepting);
            RunClosing([&] {
                QTest::keyClick(w->txtGridBox, Qt::Key(key), mods);
                ++Reached().Keys;
                // The edit left as the user leaves it: a click on its cell.
                if (w->txtGridBox->isVisible() && g.isVisible()) {
                    Activate(&g);
                    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, CurrentCellPoint(g));
                }
            });
            ++Reached().Commands;
            const Held after = EditedFrame(*w, &baseFrame).Frame;
            QStringList outside;
            if (w->txtGridBox->isVisible())
                outside << QStringLiteral("the editor stayed open after a click on its cell");
            // (Most keys change nothing: the fields are named only when
            // they differ.)
            const QStringList changed = before.Fields == after.Fields ? QStringList() : FieldDifferences(before.Fields, after.Fields);
            for (const QString& d : changed)
                if (!InWriteSet(*ws, FieldOf(d)))
                    outside << d;
            Check(QStringLiteral("write set"), model, name, outside);
            const bool textChanged = before.Saved != after.Saved;
            Check(QStringLiteral("marked changed exactly when the saved text changes"), model, name,
                  textChanged == after.Changed ? QStringList()
                  : textChanged              ? QStringList{QStringLiteral("the saved text changed, the model is not marked changed")}
                                             : QStringList{QStringLiteral("marked changed, the saved text is the same")});
            if (Verbose())
                qInfo("%s: changed %d fields {%s}, marked %d", qPrintable(name), int(changed.size()), qPrintable(Families(changed)),
                      int(after.Changed));
            if (!textChanged)
                continue;
            // New, answered No or Cancel: it asks, and keeps the model.
            AnswerEvery(Declining);
            RunClosing([&] { w->mnuNew->Action()->trigger(); });
            QStringList lost;
            if (!Asked())
                lost << QStringLiteral("New discarded the changed model without asking");
            else
                lost << FrameDifferences(after, EditedFrame(*w).Frame);
            Check(QStringLiteral("New asks before discarding a changed model"), model, name, lost);
            // The table as it was, for the next key.
            PutBack(*w, texts);
            if (SavedText(*w) != base.Saved) {
                // (The file's form of the model, which the next keys
                // are compared with.)
                Reopen(*w);
                ++reopened;
                texts = TextsOf(*w);
                baseFrame = EditedFrame(*w);
            }
        }
    }
    Answer();
    qInfo("cell editors: %d opened without typing, %d keys, the model opened again %d times", opened, int(keys.size()), reopened);
    for (const auto& [p, t] : tallies)
        Report(p);
    QVERIFY(opened > 0);
    for (const auto& [p, t] : tallies)
        QVERIFY2(t.Failures.isEmpty(), qPrintable(p + QStringLiteral(": see the failures above")));
}

namespace {

//! Every cell text of the shown tables of a window.
std::vector<QStringList> WindowTableTexts(QWidget& win)
{
    std::vector<QStringList> out;
    for (MSFlexGrid* g : Controls<MSFlexGrid>(win)) {
        QStringList t;
        for (int r = 0; r < g->Rows(); ++r)
            for (int c = 0; c < g->Cols(); ++c)
                t << g->TextMatrix(r, c);
        out.push_back(t);
    }
    return out;
}

//! Brings a table of a window into use as the user does: the tab page that
//! holds it shown, and while it is greyed out the window's check boxes
//! ticked one by one (a driver table is engaged by its box).
void EngageTable(QWidget& win, MSFlexGrid& g)
{
    QPointer<MSFlexGrid> table = &g;
    for (SSTab* tabs : Controls<SSTab>(win))
        for (int t = 0; t < tabs->Tabs(); ++t)
            if (tabs->Page(t)->isAncestorOf(&g) && tabs->currentIndex() != t)
                tabs->setCurrentIndex(t);
    for (CheckBox* c : Controls<CheckBox>(win)) {
        if (!table || table->isEnabled())
            return;
        if (c->isVisible() && c->isEnabled() && c->Value() != vbChecked)
            c->click();
    }
}

} // namespace

void TestCommandFrames::windowEditorKeysKeepTheirFrame()
{
    // The tables of the windows that write into the model, each one's
    // editor opened without typing (a double click on its first cell, or
    // Enter on it, by turns) and one key of the editor pressed, the edit then
    // left by a click on its cell.  A key that leaves every table of the
    // window as it was marks nothing (a window left by Cancel keeps what its
    // keys marked); after one that changed a table the window is taken, and
    // the model changes only as the window may change it.
    tallies.clear();
    env = std::make_unique<MainWindowEnv>();
    auto w = Fresh();
    const QString model = TypeDrawnModel(*w, firstSeed);
    Analyse(*w);
    SaveAs(*w, Path(QStringLiteral("model.zlt")));
    Reopen(*w);
    const auto keys = EditorKeys();
    int tablesReached = 0, keysRun = 0, taken = 0;
    QStringList reachedTables;
    for (const QString& window : ToolWindowNames()) {
        const WriteSet* ws = WriteSetOf(window + QLatin1Char(' '));
        if (!ws || ws->Fields.empty())
            continue; // a window that changes no input
        // Its tables that an editor opens on, by their place among the
        // window's tables: each tried by a double click on its first cell.
        std::vector<int> edited;
        RunClosing([&] { ShowToolWindow(window, w.get(), false); }, [&](QWidget& win) {
            if (!edited.empty())
                return false;
            const QList<MSFlexGrid*> grids = Controls<MSFlexGrid>(win);
            for (int i = 0; i < int(grids.size()); ++i) {
                MSFlexGrid* g = grids[i];
                EngageTable(win, *g);
                if (!g->isVisible() || !g->isEnabled() || g->Rows() <= g->FixedRows() || g->Cols() <= g->FixedCols())
                    continue;
                Activate(g);
                g->setFocus(Qt::OtherFocusReason);
                g->setRow(g->FixedRows());
                g->setCol(g->FixedCols());
                QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, CurrentCellPoint(*g));
                if (auto* editor = dynamic_cast<TextBox*>(QApplication::focusWidget()); editor && editor->isVisible())
                    edited.push_back(i);
                QTest::keyClick(g, Qt::Key_Escape); // what a tried cell sent is no key of its own
            }
            return false;
        });
        for (const int table : edited) {
            std::size_t next = 0;
            bool reached = false;
            while (next < keys.size()) {
                const std::size_t first = next;
                w->Session.ModelChanged = false;
                const Held before = EditedFrame(*w).Frame;
                QString name;
                std::vector<std::pair<QString, QString>> unchanged; // keys that changed no table: name, and a mark seen
                bool changedTable = false, opened = false;
                AnswerEvery(Accepting);
                RunClosing([&] { ShowToolWindow(window, w.get(), false); }, [&](QWidget& win) {
                    if (opened)
                        return false; // a window the keys opened: closed as it is
                    opened = true;
                    QPointer<QWidget> alive = &win;
                    WorkLater(win, [&, alive] {
                        while (alive && next < keys.size() && !changedTable) {
                            const QList<MSFlexGrid*> grids = Controls<MSFlexGrid>(*alive);
                            MSFlexGrid* g = table < grids.size() ? grids[table] : nullptr;
                            if (g)
                                EngageTable(*alive, *g);
                            if (!g || !g->isVisible() || !g->isEnabled())
                                break;
                            const int key = keys[next].first;
                            const Qt::KeyboardModifiers mods = keys[next].second;
                            const bool byDoubleClick = next % 2 == 0;
                            ++next;
                            int row = g->FixedRows(), col = g->FixedCols();
                            while (row < g->Rows() - 1 && g->RowHeight(row) <= 0)
                                ++row;
                            while (col < g->Cols() - 1 && g->ColWidth(col) <= 0)
                                ++col;
                            name = QStringLiteral("%1 table %2 editor opened by %3 on (%4,%5), %6")
                                       .arg(window).arg(table).arg(byDoubleClick ? QStringLiteral("a double click") : QStringLiteral("Enter"))
                                       .arg(row).arg(col).arg(EditorKeyName(key, mods));
                            Activate(g);
                            g->setFocus(Qt::OtherFocusReason);
                            g->setRow(row);
                            g->setCol(col);
                            if (byDoubleClick)
                                QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, CurrentCellPoint(*g));
                            else
                                QTest::keyClick(g, Qt::Key_Return);
                            ++Reached().Keys;
                            auto* editor = dynamic_cast<TextBox*>(QApplication::focusWidget());
                            if (!alive || !editor || !editor->isVisible() || !alive->isAncestorOf(editor)) {
                                Check(QStringLiteral("a step reached its control"), model, name, {QStringLiteral("the editor did not open on the cell")});
                                continue;
                            }
                            reached = true;
                            const std::vector<QStringList> texts = WindowTableTexts(*alive);
                            w->Session.ModelChanged = false;
                            QTest::keyClick(editor, Qt::Key(key), mods);
                            ++Reached().Keys;
                            ++keysRun;
                            if (alive && editor->isVisible() && g->isVisible())
                                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, CurrentCellPoint(*g));
                            if (!alive)
                                break; // the key closed the window
                            changedTable = WindowTableTexts(*alive) != texts;
                            if (!changedTable)
                                unchanged.emplace_back(name, w->Session.ModelChanged ? EditorKeyName(key, mods) : QString());
                        }
                        if (!alive)
                            return;
                        if (CommandButton* b = AcceptButton(*alive))
                            PressLater(b);
                        else
                            LeaveWindow(*alive, Leave::CloseBox);
                    });
                    return true;
                });
                ++Reached().Commands;
                for (const auto& [what, markedBy] : unchanged)
                    Check(QStringLiteral("marked changed exactly when the saved text changes"), model, what,
                          markedBy.isEmpty() ? QStringList()
                                             : QStringList{QStringLiteral("marked changed by %1, the window's tables are the same").arg(markedBy)});
                if (next == first)
                    break; // the table was not reached in this opening
                if (!changedTable)
                    continue;
                ++taken;
                const Held after = EditedFrame(*w).Frame;
                QStringList outside;
                if (before.Fields != after.Fields)
                    for (const QString& d : FieldDifferences(before.Fields, after.Fields))
                        if (!InWriteSet(*ws, FieldOf(d)))
                            outside << d;
                Check(QStringLiteral("write set"), model, name + QStringLiteral(", the window taken"), outside);
                // (Whether the model is marked once the window is taken is
                // the rule of the command that opened it.)
                const bool textChanged = before.Saved != after.Saved;
                if (textChanged)
                    Reopen(*w);
            }
            if (reached) {
                ++tablesReached;
                reachedTables << QStringLiteral("%1 table %2").arg(window).arg(table);
            }
            else
                Check(QStringLiteral("a step reached its control"), model, QStringLiteral("%1 table %2").arg(window).arg(table),
                      {QStringLiteral("no editor of the table opened")});
        }
    }
    Answer();
    qInfo("window editors: %d tables reached (%s), %d keys run, %d windows taken after a key changed a table", tablesReached,
          qPrintable(reachedTables.join(QStringLiteral(", "))), keysRun, taken);
    for (const auto& [p, t] : tallies)
        Report(p);
    QVERIFY(tablesReached > 0);
    for (const auto& [p, t] : tallies)
        QVERIFY2(t.Failures.isEmpty(), qPrintable(p + QStringLiteral(": see the failures above")));
}

QTEST_MAIN(TestCommandFrames)
#include "tst_commandframes.moc"
