// Random property course over the main window and the windows it opens:
// models typed into the window as a user types them, drawn from a seed
// (every maker, gas method, stage and cylinder count, load steps, side
// streams, pockets and tuning), and random sequences of the commands the
// model-changed sweep drives, the file commands and the windows.  What every
// model must keep:
//   1. a round trip through our own files is invisible (the model file, the
//      kernel file and the viewer file, for what each holds);
//   2. looking changes nothing (windows opened and left, Tab and Shift+Tab,
//      tabs switched, rows and list items selected);
//   3. declining changes nothing (Cancel to New, Open, the imports, Exit);
//   4. history does not leak (a model opened after another, New after a
//      model: as in a fresh window);
//   5. the order of typing does not matter;
//   6. what a box shows is what the record and the analysis use;
//   7. the model is marked changed exactly when the saved text changes.
//
// The suite runs a short course.  ZOLT_WINDOW_MODELS=n draws n models,
// ZOLT_WINDOW_COMMANDS=m runs m random commands on each and
// ZOLT_WINDOW_SEED=s starts at seed s (scripts/property-windows runs it at
// length; ZOLT_WINDOW_VERBOSE=1 tells what each model's analysis said, how
// long each look took and the commands of the model-changed property,
// ZOLT_WINDOW_DIFFS=n lists n differences of a
// case instead of 12).  A failure names the model's seed: ZOLT_WINDOW_SEED=<seed>
// ZOLT_WINDOW_MODELS=1 replays it.
#include "SweepActions.h"
#include "ModelFields.h"
#include "WindowSnapshot.h"
#include "WindowWalk.h"

#include "foundation/ToolWindows.h"
#include "kernel/MakerRules.h"
#include "foundation/main/ProgramWindows.h"
#include "mainwindow/FileCommands.h"
#include "mainwindow/ModelFiles.h"
#include "mainwindow/UnitEntryWindow.h"
#include "mainwindow/frmMainControls.h"
#include "mainwindow/frmViewerOptions.h"
#include "platform/CommonDialog.h"
#include "foundation/QorMsgBox.h"
#include "files/ViewerFile.h"
#include "foundation/core/DataFiles.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <map>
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

struct Rng {
    explicit Rng(unsigned seed) : g(seed) {}
    std::mt19937 g;
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(g); }
    double Real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(g); }
    bool Chance(double p) { return Real(0, 1) < p; }
    //! A number as a user types it: `decimals` places, trailing zeros left off.
    QString Num(double lo, double hi, int decimals = 2)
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

// ---- Typing as the user types ----------------------------------------------

void ShowTab(frmMain& f, int tab)
{
    if (f.SSTab1->Tab() != tab && f.SSTab1->TabEnabled(tab))
        f.SSTab1->setTab(tab);
}

void TypeInto(TextBox& box, const QString& text)
{
    // A user types into the window they work in: a window an earlier
    // command opened and closed leaves no window active, and keys sent to
    // a box of an inactive window reach a box that holds no focus.
    QApplication::setActiveWindow(box.window());
    box.SetFocus();
    box.selectAll();
    if (text.isEmpty())
        QTest::keyClick(&box, Qt::Key_Delete);
    else
        QTest::keyClicks(&box, text);
    // Left as a user leaves it: the focus goes, and the box hears it go
    // once; a later command that takes the focus finds it gone already.
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == &box || box.isAncestorOf(focus) || focus->isAncestorOf(&box)))
        focus->clearFocus();
    else
        box.LostFocus.Raise();
}

//! Types into a cell of a model table through its cell editor.
void TypeCell(frmMain& f, MSFlexGrid& g, int row, int col, const QString& text)
{
    if (row >= g.Rows() || col >= g.Cols() || g.RowHeight(row) <= 0 || g.ColWidth(col) <= 0 || text.isEmpty())
        return;
    g.SetFocus();
    g.setRow(row);
    g.setCol(col);
    QTest::keyClick(&g, text.at(0).toLatin1());
    if (!f.txtGridBox->isVisible())
        return;
    QTest::keyClicks(f.txtGridBox, text.mid(1));
    QTest::keyClick(f.txtGridBox, Qt::Key_Return);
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

//! One input of a model: a choice that shapes the model (group 0, made
//! first and in order) or a value typed into a box or cell (group 1, in any
//! order).
struct Input {
    int Group = 1;
    int Tab = 0;
    QString What;
    std::function<void(frmMain&)> Act;
};

struct DrawnModel {
    unsigned Seed = 0;
    QString Text; //!< what was drawn, for a failure report
    std::vector<Input> Inputs;
};

DrawnModel DrawModel(unsigned seed)
{
    Rng r(seed);
    DrawnModel m;
    m.Seed = seed;
    auto shape = [&m](int tab, const QString& what, std::function<void(frmMain&)> act) {
        m.Inputs.push_back({0, tab, what, std::move(act)});
    };
    auto box = [&m](int index, const QString& text) {
        m.Inputs.push_back({1, index >= Box::MinDischargeVolEff + 1 ? int(MainTab::Tuning) : int(MainTab::GeneralFrame),
                            QStringLiteral("Text1(%1) \"%2\"").arg(index).arg(text),
                            [index, text](frmMain& f) {
                                if (f.Text1(index).isVisibleTo(&f))
                                    TypeInto(f.Text1(index), text);
                            }});
    };
    auto cell = [&m](int table, int row, int col, const QString& text) {
        m.Inputs.push_back({1, TabOfTable(table), QStringLiteral("MSFlexGrid1(%1) %2,%3 \"%4\"").arg(table).arg(row).arg(col).arg(text),
                            [table, row, col, text](frmMain& f) { TypeCell(f, f.MSFlexGrid1(table), row, col, text); }});
    };
    auto choose = [&m](int group, int combo, int index) {
        m.Inputs.push_back({group, MainTab::GeneralFrame, QStringLiteral("Combo1(%1) @%2").arg(combo).arg(index),
                            [combo, index](frmMain& f) {
                                ComboBox& c = f.Combo1(combo);
                                if (c.ListCount() > 0 && c.isVisibleTo(&f))
                                    c.setListIndex(index % c.ListCount());
                            }});
    };

    const int maker = r.Int(0, 40);
    const int stages = r.Int(1, 4);
    const int cylinders = r.Int(stages, std::min(6, 2 * stages));
    const int throws = cylinders;
    // Every gas method; a model the analysis refuses keeps the properties
    // too.
    const int gas = r.Chance(0.85) ? r.Int(0, 2) : r.Int(3, 5);
    const bool standard = r.Chance(0.6);
    const int steps = r.Int(1, 5);
    m.Text = QStringLiteral("seed %1: maker list position %2, %3 stages, %4 cylinders, gas method %5, %6 load steps by the %7 method")
                 .arg(seed).arg(maker).arg(stages).arg(cylinders).arg(gas).arg(steps)
                 .arg(standard ? QStringLiteral("standard") : QStringLiteral("alternate"));

    // The shape: maker first (it sets its own defaults), then the counts,
    // the gas method and the load-step method.
    choose(0, Combo::Maker, maker);
    choose(0, Combo::Stages, stages - 1);
    choose(0, Combo::Cylinders, cylinders - 1);
    choose(0, Combo::Throws, throws - 1);
    choose(0, Combo::MaxLoadSteps, r.Int(1, 3));
    shape(MainTab::GasData, QStringLiteral("optGasMethod(%1)").arg(gas), [gas](frmMain& f) { f.optGasMethod(gas).setValue(true); });
    if (gas == GasOption::Aga8)
        shape(MainTab::StagesThrows, QStringLiteral("dynamic gas k"),
              [](frmMain& f) { f.chkZoltOptions(ZoltOption::DynamicGasK).setValue(vbChecked); });
    shape(MainTab::LoadSteps, QStringLiteral("chkDoNotUseLSClr %1").arg(standard),
          [standard](frmMain& f) { f.chkDoNotUseLSClr->setValue(standard ? vbChecked : vbUnchecked); });
    if (gas == GasOption::RedlichKwong && r.Chance(0.5)) {
        const int preset = std::array{int(GasButton::NaturalGas), int(GasButton::Propane), int(GasButton::SourGas),
                                      int(GasButton::SimpleHydrocarbons)}[r.Int(0, 3)];
        shape(MainTab::GasData, QStringLiteral("cmdGases(%1)").arg(preset), [preset](frmMain& f) { f.cmdGases(preset).Press(); });
    }

    // Lists and values of the General/Frame tab.
    choose(1, Combo::Slippage, r.Int(0, 1));
    choose(1, Combo::PinReversalIncrement, r.Int(0, 5));
    choose(1, Combo::RodLoadAlarm, r.Int(0, 5));
    if (r.Chance(0.3))
        choose(1, Combo::MechEfficiency, r.Int(0, 5));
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

    // The gas.
    if (gas == GasOption::RedlichKwong) {
        m.Inputs.push_back({1, MainTab::GasData, QStringLiteral("txtVol methane"),
                            [](frmMain& f) { TypeInto(f.txtVol(RKGas::Methane), QStringLiteral("1")); }});
    } else if (gas == GasOption::Aga8) {
        m.Inputs.push_back({1, MainTab::GasData, QStringLiteral("txtAGA methane"),
                            [](frmMain& f) { TypeInto(f.txtAGA(AgaGas::Methane), QStringLiteral("1")); }});
    } else if (gas == GasOption::SpecificGravity) {
        const QString sg = r.Num(0.56, 0.8, 3), k = r.Num(1.2, 1.31, 3);
        m.Inputs.push_back({1, MainTab::GasData, QStringLiteral("txtSpecialSG %1 %2").arg(sg, k), [sg, k](frmMain& f) {
                                TypeInto(f.txtSpecialSG(SpecialSG::SG), sg);
                                TypeInto(f.txtSpecialSG(SpecialSG::K), k);
                            }});
    }

    // Cylinders: one per throw, the stages in order, each stage at least one.
    std::vector<int> stageOf(cylinders + 1);
    for (int c = 1; c <= cylinders; ++c)
        stageOf[c] = c <= stages ? c : r.Int(1, stages);
    std::sort(stageOf.begin() + 1, stageOf.end());
    std::vector<bool> pocket(cylinders + 1);
    std::vector<int> pocketVolume(cylinders + 1);
    for (int c = 1; c <= cylinders; ++c) {
        const double bore = r.Real(12, 20) * std::pow(0.62, stageOf[c] - 1);
        const QString rod = r.Num(1.5, 2.5, 3);
        // What a cylinder has once (a value typed into one end's cell is
        // the cylinder's, for both ends).
        const QString lubed = r.Chance(0.8) ? QStringLiteral("1") : QStringLiteral("0.95"), clearance = r.Num(8, 25, 1),
                      suction = QString::number(r.Int(1, 4)), nose = r.Num(2, 4, 2), discharge = QString::number(r.Int(1, 4)),
                      dnose = r.Num(2, 4, 2), maxTd = QString::number(r.Int(300, 375)), mwp = QString::number(50 * r.Int(10, 60));
        for (int end = 0; end < 2; ++end) {
            const int col = 2 * c - 1 + end;
            const std::pair<int, QString> cells[] = {
                {2, QString::number(stageOf[c])}, {3, QString::number(c)}, {4, lubed},
                {5, QString::number(bore, 'f', 3)}, {6, end == 0 ? QStringLiteral("0") : rod}, {7, clearance},
                {8, suction}, {9, QStringLiteral("Y")}, {10, QStringLiteral("100")},
                {11, QStringLiteral("100")}, {12, nose}, {13, discharge},
                {14, QStringLiteral("N")}, {15, QStringLiteral("100")}, {16, QStringLiteral("100")},
                {17, dnose}, {18, maxTd}, {20, mwp}};
            for (const auto& [row, text] : cells)
                cell(Table::Cylinders, row, col, text);
            // A variable-volume pocket on some head ends.
            if (end == 0 && r.Chance(0.2)) {
                cell(Table::Cylinders, 29, col, r.Num(2, 4, 2));
                cell(Table::Cylinders, 30, col, QString::number(r.Int(50, 400)));
                cell(Table::Cylinders, 31, col, QStringLiteral("0.25"));
            }
        }
        pocket[c] = r.Chance(0.5);
        pocketVolume[c] = r.Int(50, 300);
    }
    // Stages: gas, and side streams into later stages.
    for (int s = 1; s <= stages; ++s) {
        // The stage's gas as the Gas Data tab worked it out (a different
        // one would be refused), else a gas of its own.
        const QString sg = r.Num(0.56, 0.8, 3), k = r.Num(1.2, 1.31, 3);
        m.Inputs.push_back({2, MainTab::StagesThrows, QStringLiteral("stage %1 gas").arg(s), [s, sg, k](frmMain& f) {
                                for (const auto& [row, box, own] : {std::tuple{1, int(GasProp::SG), sg}, std::tuple{2, int(GasProp::K), k}}) {
                                    bool number = false;
                                    f.txtGas(box).Text().trimmed().toDouble(&number);
                                    const QString text = number ? f.txtGas(box).Text().trimmed() : own;
                                    MSFlexGrid& g = f.MSFlexGrid1(Table::Stages);
                                    TypeCell(f, g, row, s, text);
                                    if (g.TextMatrix(row, s).trimmed().isEmpty())
                                        g.setTextMatrix(row, s, text); // as a paste of the stage's gas

                                }
                            }});
        if (s > 1 && s < stages && r.Chance(0.3)) {
            cell(Table::Stages, 9, s, r.Num(0.5, 3, 2));
            cell(Table::Stages, 10, s, QString::number(r.Int(70, 120)));
        }
    }
    for (int t = 1; t <= throws; ++t) {
        const int load = 1000 * r.Int(20, 60);
        for (int row : {1, 2, 3, 4})
            cell(Table::Throws, row, t, QString::number(load));
        const int weight = r.Int(300, 900);
        cell(Table::Throws, 5, t, QString::number(weight));
        cell(Table::Throws, 7, t, QString::number(weight + r.Int(0, 600)));
    }
    // Load steps: pockets opened or ends deactivated step by step, or the
    // clearances of each step.
    for (int step = 2; step <= steps; ++step) {
        const int c = r.Int(1, cylinders);
        if (standard) {
            if (pocket[c]) {
                cell(Table::Devices, 3, 4 * c - 3, QString::number(pocketVolume[c]));
                cell(Table::Sequence, step, SequenceCol::Devices, QStringLiteral("%1A").arg(c));
            } else {
                cell(Table::Sequence, step, SequenceCol::EndsDeactivated,
                     QStringLiteral("%1%2").arg(c).arg(r.Chance(0.5) ? QLatin1Char('H') : QLatin1Char('C')));
            }
        } else {
            cell(Table::Clearances, step + 1, 1, QStringLiteral("Step %1").arg(step));
            cell(Table::Clearances, step + 1, 2 * c, r.Num(20, 60, 1));
        }
    }
    if (!standard)
        cell(Table::Clearances, 2, 1, QStringLiteral("Full"));
    // Tuning of the whole unit.
    if (r.Chance(0.3)) {
        box(Box::GrossBHPAdj, r.Num(0.9, 1.1, 3));
        box(Box::GrossFlowAdj, r.Num(0.9, 1.1, 3));
    }
    return m;
}

//! Types the model's inputs: the shape first, then the values in the drawn
//! order, or shuffled with the tabs visited in between when `order` is given.
void TypeModel(frmMain& f, const DrawnModel& m, Rng* order = nullptr)
{
    std::vector<const Input*> values;
    for (const Input& in : m.Inputs)
        if (in.Group == 0) {
            ShowTab(f, in.Tab);
            in.Act(f);
        } else if (in.Group == 1) {
            values.push_back(&in);
        }
    if (order)
        std::shuffle(values.begin(), values.end(), order->g);
    for (const Input* in : values) {
        if (order && order->Chance(0.05))
            ShowTab(f, order->Int(0, MainTab::Analyze));
        ShowTab(f, in->Tab);
        in->Act(f);
    }
    // Last what follows from the values typed (the stages' gas, which the
    // Gas Data tab works out when it is shown).
    for (int tab = MainTab::GeneralFrame; tab <= MainTab::Analyze; ++tab)
        ShowTab(f, tab);
    for (const Input& in : m.Inputs)
        if (in.Group == 2) {
            ShowTab(f, in.Tab);
            in.Act(f);
        }
    for (int tab = MainTab::GeneralFrame; tab <= MainTab::Analyze; ++tab)
        ShowTab(f, tab);
    ShowTab(f, MainTab::GeneralFrame);
}

//! Visits the model's tabs as a user looking over a model does (each
//! tab's set-up fills captions and headings), ending on the first.
void VisitModelTabs(frmMain& f)
{
    for (int tab = MainTab::GeneralFrame; tab <= MainTab::Analyze; ++tab)
        ShowTab(f, tab);
    ShowTab(f, MainTab::GeneralFrame);
}

//! Every tab and every page of the tab controls on it, each back where it
//! was, ending on the first tab.
void VisitEveryPage(frmMain& f)
{
    for (int tab = 0; tab < f.SSTab1->Tabs(); ++tab) {
        ShowTab(f, tab);
        for (SSTab* inner : Controls<SSTab>(*f.SSTab1->Page(tab))) {
            const int was = inner->Tab();
            for (int i = 0; i < inner->Tabs(); ++i)
                if (inner->TabEnabled(i))
                    inner->setTab(i);
            inner->setTab(was);
        }
    }
    ShowTab(f, MainTab::GeneralFrame);
}

// ---- Leaving a window without typing -----------------------------------------

enum class Leave { CloseBox, Escape, CancelButton };

//! Leaves the window as asked; false when it has no such way out (the
//! caller's close box then closes it).
bool LeaveWindow(QWidget& win, Leave how)
{
    QPointer<QWidget> w = &win;
    switch (how) {
    case Leave::CloseBox:
        QTimer::singleShot(0, &win, [w] {
            if (w)
                w->close();
        });
        return true;
    case Leave::Escape:
        QTimer::singleShot(0, &win, [w] {
            if (!w)
                return;
            QWidget* target = w->focusWidget() ? w->focusWidget() : w.data();
            QTest::keyClick(target, Qt::Key_Escape);
        });
        return true;
    case Leave::CancelButton:
        for (CommandButton* b : Controls<CommandButton>(win)) {
            const QString caption = b->Caption().remove(QLatin1Char('&')).trimmed();
            if (b->isVisibleTo(&win) && b->isEnabled()
                && (caption == QLatin1String("Cancel") || caption == QLatin1String("Close") || caption == QLatin1String("Exit"))) {
                QPointer<CommandButton> press = b;
                QTimer::singleShot(0, b, [press] {
                    if (press)
                        press->Press();
                });
                return true;
            }
        }
        return false;
    }
    return false;
}


// ---- Random commands ---------------------------------------------------------

QString LeaveName(Leave how)
{
    return how == Leave::CloseBox ? QStringLiteral("its close box")
           : how == Leave::Escape ? QStringLiteral("Escape")
                                  : QStringLiteral("Cancel or Close");
}

//! The pages the user edits the model on.
constexpr int EditPages[] = {MainTab::GeneralFrame, MainTab::GasData, MainTab::Cylinders, MainTab::StagesThrows,
                             MainTab::LoadSteps, MainTab::Tuning};

template <class T>
QList<T*> Usable(frmMain& f, int tab)
{
    QWidget* page = f.SSTab1->Page(tab);
    QList<T*> out;
    for (T* c : Controls<T>(*page))
        if (c->isVisibleTo(page) && c->isEnabled() && static_cast<QWidget*>(c) != f.txtGridBox)
            out << c;
    return out;
}

template <class T>
T* Pick(Rng& r, const QList<T*>& list)
{
    return list.isEmpty() ? nullptr : list.at(r.Int(0, int(list.size()) - 1));
}

//! A text a user might type into a box holding `text`: the same text,
//! another number, a number in another form, or a blank.
QString TypedText(Rng& r, const QString& text)
{
    switch (r.Int(0, 5)) {
    case 0: return text;
    case 1: return QString();
    case 2: {
        bool ok = false;
        const double v = text.toDouble(&ok);
        return ok ? QString::number(v, 'f', 3) : text;
    }
    case 3: return r.Num(0, 2000, r.Int(0, 3));
    default: return OtherValue(text);
    }
}

//! What a random command did: its name, and whether the model-changed mark
//! is checked over it (file commands and the analysis set the mark by
//! their own rules).
struct Done {
    QString Name;
    bool Edit = true;
    //! A box or cell typed: what was typed, and where, for the shown-is-stored check.
    TextBox* Box = nullptr;
    QString Typed, Before;
};

Done Nothing()
{
    Done d;
    d.Name = QStringLiteral("nothing");
    d.Edit = false;
    return d;
}

Done RunRandomCommand(frmMain& f, Rng& r)
{
    FileDialogScript::Clear();
    FileDialogScript::Push(QString()); // a file dialog is cancelled
    Answer();
    Done d;
    const int page = EditPages[r.Int(0, 5)];
    switch (r.Int(0, 11)) {
    case 0:
    case 1: {
        ShowTab(f, page);
        TextBox* b = Pick(r, Usable<TextBox>(f, f.SSTab1->Tab()));
        if (!b || b->Locked())
            return Nothing();
        d.Name = zolt::testing::detail::NameOf(f, b);
        d.Box = b;
        d.Before = b->Text();
        d.Typed = TypedText(r, b->Text());
        d.Name += QStringLiteral(" typed \"%1\" over \"%2\"").arg(d.Typed, d.Before);
        WithWindowsClosed([&] { TypeInto(*b, d.Typed); });
        return d;
    }
    case 2: {
        ShowTab(f, page);
        ComboBox* c = Pick(r, Usable<ComboBox>(f, f.SSTab1->Tab()));
        if (!c || c->ListCount() == 0)
            return Nothing();
        const int i = r.Int(0, c->ListCount() - 1);
        d.Name = ControlName(f, c) + QStringLiteral(" @%1").arg(i);
        WithWindowsClosed([&] { c->setListIndex(i); });
        return d;
    }
    case 3: {
        ShowTab(f, page);
        CheckBox* c = Pick(r, Usable<CheckBox>(f, f.SSTab1->Tab()));
        if (!c)
            return Nothing();
        d.Name = ControlName(f, c) + QStringLiteral(" clicked");
        WithWindowsClosed([&] { c->setValue(c->Value() == vbChecked ? vbUnchecked : vbChecked); });
        return d;
    }
    case 4: {
        ShowTab(f, page);
        OptionButton* o = Pick(r, Usable<OptionButton>(f, f.SSTab1->Tab()));
        if (!o)
            return Nothing();
        d.Name = ControlName(f, o) + QStringLiteral(" chosen");
        WithWindowsClosed([&] { o->setValue(true); });
        return d;
    }
    case 5:
    case 6: {
        const int table = std::array{int(Table::Cylinders), int(Table::Stages), int(Table::Throws), int(Table::Devices),
                                     int(Table::Sequence), int(Table::Clearances)}[r.Int(0, 5)];
        ShowTab(f, TabOfTable(table));
        MSFlexGrid& g = f.MSFlexGrid1(table);
        if (!g.isVisible())
            return Nothing();
        const int row = r.Int(g.FixedRows(), std::min(g.Rows() - 1, g.FixedRows() + 35));
        const int col = r.Int(g.FixedCols(), std::min(g.Cols() - 1, g.FixedCols() + 12));
        // A cell editor opens on a key: an empty text is typed as "0".
        QString text = TypedText(r, g.TextMatrix(row, col));
        if (text.isEmpty())
            text = QStringLiteral("0");
        d.Name = QStringLiteral("MSFlexGrid1(%1) %2,%3 typed \"%4\" over \"%5\"").arg(table).arg(row).arg(col).arg(text, g.TextMatrix(row, col));
        WithWindowsClosed([&] { TypeCell(f, g, row, col, text); });
        return d;
    }
    case 7: {
        // A table command on a cell.
        const struct {
            const char* name;
            int table, code, shift;
        } keys[] = {
            {"Delete", Table::Cylinders, vbKey::Delete, 0},          {"Ctrl+X", Table::Cylinders, 'X', vbCtrlMask},
            {"Ctrl+V", Table::Cylinders, 'V', vbCtrlMask},           {"Ctrl+R", Table::Cylinders, 'R', vbCtrlMask},
            {"Ctrl+L", Table::Cylinders, 'L', vbCtrlMask},           {"Ctrl+1", Table::Devices, '1', vbCtrlMask},
            {"Alt+Down", Table::Sequence, vbKey::Down, vbAltMask},   {"Shift+Insert", Table::Sequence, vbKey::Insert, vbShiftMask},
            {"Shift+Delete", Table::Sequence, vbKey::Delete, vbShiftMask}, {"Ctrl+C", Table::Cylinders, 'C', vbCtrlMask},
        };
        const auto& k = keys[r.Int(0, int(std::size(keys)) - 1)];
        MSFlexGrid& g = f.MSFlexGrid1(k.table);
        ShowTab(f, TabOfTable(k.table));
        const int row = r.Int(g.FixedRows(), std::min(g.Rows() - 1, g.FixedRows() + 8));
        const int col = r.Int(g.FixedCols(), std::min(g.Cols() - 1, g.FixedCols() + 6));
        d.Name = QStringLiteral("MSFlexGrid1(%1) %2,%3 %4").arg(k.table).arg(row).arg(col).arg(QLatin1String(k.name));
        WithWindowsClosed([&] {
            g.SetFocus();
            f.setCurrentGridIndex(k.table);
            g.setRow(row);
            g.setCol(col);
            int code = k.code;
            g.KeyDown.Raise(code, k.shift);
        });
        return d;
    }
    case 8: {
        MenuItem* frmMain::*const menus[] = {
            &frmMain::mnuClrAsVol, &frmMain::mnuEstVND, &frmMain::mnuSnychVVPs, &frmMain::mnuLimitErrorsToggle,
            &frmMain::menuEngineHP, &frmMain::mnuMoreConstraints, &frmMain::mnuBetaCoeffs, &frmMain::mnuAuxTuneCoeffs,
            &frmMain::mnuDefineSSPercs, &frmMain::mnuCalcFrameDerate, &frmMain::mnuClrCalc, &frmMain::mnuAddLiner,
            &frmMain::mnuEstimateValveItems, &frmMain::mnuRfWorksheet, &frmMain::mnuRadialValve, &frmMain::mnuMassFlow,
            &frmMain::mnuRevenueCalc, &frmMain::mnuUndo, &frmMain::mnuCopy, &frmMain::mnuPaste, &frmMain::mnuCut};
        MenuItem* item = f.*menus[r.Int(0, int(std::size(menus)) - 1)];
        if (!item->Enabled() || !item->Visible())
            return Nothing();
        const bool edit = r.Chance(0.5);
        d.Name = QStringLiteral("menu ") + item->Caption().remove(QLatin1Char('&')) + (edit ? QStringLiteral(", its window worked") : QString());
        if (edit)
            WithWindowsClosed([&] { item->Press(); }, EditWindow);
        else
            WithWindowsClosed([&] { item->Press(); });
        return d;
    }
    case 9: {
        ShowTab(f, page);
        CommandButton* b = Pick(r, Usable<CommandButton>(f, f.SSTab1->Tab()));
        if (!b)
            return Nothing();
        d.Name = ControlName(f, b) + QStringLiteral(" \"%1\" pressed").arg(b->Caption());
        WithWindowsClosed([&] { b->Press(); }, r.Chance(0.5) ? std::function<bool(QWidget&)>(EditWindow) : nullptr);
        return d;
    }
    case 10: {
        const QStringList names = ToolWindowNames();
        const QString name = names.at(r.Int(0, int(names.size()) - 1));
        const Leave how = Leave(r.Int(0, 2));
        d.Name = QStringLiteral("window %1 left by %2").arg(name, LeaveName(how));
        WithWindowsClosed([&] { ShowToolWindow(name, &f, false); }, [how](QWidget& w) { return LeaveWindow(w, how); });
        return d;
    }
    default: {
        const int tab = r.Int(0, MainTab::Tuning);
        d.Name = QStringLiteral("tab %1").arg(tab);
        WithWindowsClosed([&] { ShowTab(f, tab); });
        return d;
    }
    }
}

// ---- Tallies and tables --------------------------------------------------------

const std::vector<FileForm>& FileForms = ModelFileForms;

//! The two values of a difference line ("name: \"a\" -> \"b\"").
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

//! A composition as the model file reads it back: the same number, written
//! with four places (percents) or six (fractions), after the same caption
//! when it is a line of the general report.
bool CompositionPlaces(const QString& a, const QString& b)
{
    const auto split = [](QString v, QString& caption, QString& number) {
        v = v.trimmed();
        if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
            v = v.mid(1, v.size() - 2).trimmed();
        const qsizetype colon = v.lastIndexOf(QLatin1String(": "));
        caption = colon < 0 ? QString() : v.left(colon);
        number = colon < 0 ? v : v.mid(colon + 2).trimmed();
    };
    QString ca, na, cb, nb;
    split(a, ca, na);
    split(b, cb, nb);
    static const QRegularExpression places(QStringLiteral("^\\d+\\.(\\d{4}|\\d{6})$"));
    bool ox = false, oy = false;
    const double x = na.toDouble(&ox), y = nb.toDouble(&oy);
    return ca == cb && ox && oy && float(x) == float(y) && places.match(nb).hasMatch();
}

// Known faults being mended elsewhere: a failure whose differences all
// match entries of its property counts as pending, not as a failure.  Each
// entry goes when its change is in.  Case: a part of the case's name (empty:
// any); Pattern: what each difference it holds matches; Holds, when given:
// what must hold for the difference's two values too.
struct Known {
    int Property;
    const char* Case;
    const char* Pattern;
    const char* Reason;
    bool (*Holds)(const QString& a, const QString& b) = nullptr;
};

const std::vector<Known> KnownPending = {
};

// Faults this course found that no change mends yet: each one stands here
// with what it is until it is mended (then its entry goes and the course
// holds the property for it).
const std::vector<Known> FoundNotMended = {
    {4, "after it, analysed", "^record Stages\\(\\d\\)\\+(12|16) differs: [0-9.]+ -> 0$",
     "at a point the kernel finds no solution for (both windows say \"ALL RESULTS ERRONEOUS\"), the solve stops "
     "before it sets the interstage pressures, and the record keeps what an earlier evaluation left: 0 after Open in "
     "a window that analysed another model (seed 40823), the values of the evaluation a fresh window runs before its "
     "sweep; every figure shown and the saved text agree; a failed solve could clear them"},
};

// What a property finds where the program keeps its form on purpose.
const Known KeptOnPurpose[] = {
    {1, "Save, Open in a fresh window", "^Combo1\\(9\\)(\\.edit)?: \"(\\d?\\.\\d+) \\([A-Za-z ]+\\)( @\\d \\{.*| \\[es\\])\" -> \"\\2( @0 \\{.*| \\[es\\])\"$",
     "the mechanical-efficiency list shows the bare number after Open where a new model shows the list's first entry "
     "with its name: the same efficiency, the file holds only the number"},
    {1, "Save, Open in a fresh window", "^Combo1\\(9\\)(\\.edit)?: \"1 \\(if frame friction loaded\\)( @3 \\{.*| \\[es\\])\" -> \"1\\.00( @0 \\{.*| \\[es\\])\"$",
     "the mechanical-efficiency list shows the number after Open in the two places the list writes it with when it is "
     "left (its last entry, 1, as 1.00): the same efficiency, the file holds only the number"},
    {1, "Save, Open in a fresh window",
     "^Text2\\(0\\) line \\d+: \"Mechanical Efficiency \\(%\\): ((\\d?\\.\\d+) \\([A-Za-z ]+\\)\" -> \"Mechanical Efficiency \\(%\\): \\2|1 "
     "\\(if frame friction loaded\\)\" -> \"Mechanical Efficiency \\(%\\): 1\\.00)\"$",
     "the general report shows the mechanical-efficiency list's text (see Combo1(9) above)"},
    {1, "Save, Open in a fresh window", "^SSTab1: ",
     "Open shows the first tab and an analysis with warnings stays on the tab it was run from, while a second press on a "
     "model already analysed selects the Performance tab: the tab shown follows the road, no value moves"},
    {1, "", "^(saved text line \\d+|Text2\\(0\\) line \\d+): ",
     "a composition is written as typed and read back with four places (percents) or six (fractions): the general "
     "report and the next Save show it so; the same number",
     CompositionPlaces},
    {1, "", "^saved text line \\d+: (\"\"|\"\"\"\") -> (\"0\"|\"\"0\"\")$",
     "the blank bounds of the unusable speed bands, the blank compositions and the blank cells of the NIST tables are "
     "read as 0: the next Save writes the 0 (a blank and 0 are both no value there)"},
    {1, "viewer file created, imported", "number label now the name its list entry gives",
     "the import names each load step after its entry in the file's load-step list (an unnamed Standard-Method step "
     "after its devices and ends) to help rebuild the sequence: the next file labels the step with that name where it "
     "held the step's number; no value moves"},
    {1, "viewer file created, imported", "the same devices and ends",
     "the import rebuilds the Standard-Method table from the load steps the kernel part holds: a text there that opens "
     "and idles nothing (a lone \"h\", an empty note) is not brought back; the same devices and ends, no value moves"},
    {6, "txtAGA(", "after the message \"Input exceeds specified AGA-8 Extended Range!\"",
     "under the AGA-8 method a composition entry above its component's extended range is told as it is typed and set "
     "to the range limit: the box, its partner box, the gas set and the analysis all hold the limit"},
    {4, "", "\"  \\[(-s|--)\\]\" -> \" \\[\\1\\]\"",
     "a new window's operating-point boxes hold a blank; New empties those that held a value: both show nothing, "
     "and the analysis fills a blank and an empty box alike"},
    {4, "", "Text2\\(4\\)",
     "the points report collects the points the user adds and stays over New and Open (an analysis starts it afresh, "
     "asking first when it was edited by hand): its header names the model it was started for"},
    {4, "", "menu \"Synch VVP Sliders\"",
     "the mark that moves every VVCP slider together belongs to the run of the program, not to a model: it is not "
     "saved and starts cleared with each start"},
    {4, "", "menu \"Export Qor Kernel File\"",
     "the kernel-file export is disabled by every change and by an analysis that fails, and enabled by the next one "
     "that passes; New leaves it so, where a new window starts with it enabled"},
    {4, "", "chkNoClipping",
     "\"Don't Clip!\" ticked by hand is a drawing choice of the run that every analysis reads: New leaves that "
     "tick, which shows on the Performance tab (a tick limited clipping put there goes with it)"},
    {4, "", "chkZoltOptions\\(0\\)|window\\.LSEntryMode",
     "\"LS Entry Mode\" is an entry aid of the load-step table that the model file does not hold: New and Open "
     "leave its tick and the mode with it, where a new window starts without"},
    {4, "", "chkCollapseAFcells",
     "\"Collapse AF cells\" is not saved and moves nothing: New and Open leave its tick, where a new window starts "
     "without"},
};

//! The entry of the table that holds a difference of a case, or null.
const Known* Explained(const Known* begin, const Known* end, int property, const QString& what, const QString& d)
{
    for (const Known* k = begin; k != end; ++k) {
        if (k->Property != property || !what.contains(QLatin1String(k->Case))
            || !QRegularExpression(QLatin1String(k->Pattern)).match(d).hasMatch())
            continue;
        QString a, b;
        if (k->Holds && !(Values(d, a, b) && k->Holds(a, b)))
            continue;
        return k;
    }
    return nullptr;
}

//! The first line where the saved texts differ; empty when they agree.
QStringList SavedTextDifference(const Snapshot& a, const Snapshot& b)
{
    if (a.Saved == b.Saved)
        return {};
    const QStringList la = QString::fromStdString(a.Saved).split(QLatin1Char('\n'));
    const QStringList lb = QString::fromStdString(b.Saved).split(QLatin1Char('\n'));
    for (int i = 0; i < std::max(la.size(), lb.size()); ++i)
        if (la.value(i) != lb.value(i))
            return {QStringLiteral("saved text line %1: \"%2\" -> \"%3\"").arg(i + 1).arg(la.value(i).trimmed(), lb.value(i).trimmed())};
    return {};
}

//! Queues the answers, then OK to every further message.
void AnswerWith(const std::vector<int>& answers)
{
    MsgBoxScript::Clear();
    for (int a : answers)
        MsgBoxScript::Push(a);
    for (int i = 0; i < 50; ++i)
        MsgBoxScript::Push(1);
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

//! The first line where two files differ; empty when they agree.
QStringList FileDifference(const QString& what, const QByteArray& a, const QByteArray& b)
{
    if (a == b)
        return {};
    if (a.isEmpty() || b.isEmpty())
        return {QStringLiteral("%1: %2 written").arg(what, a.isEmpty() ? QStringLiteral("first not") : QStringLiteral("second not"))};
    const QList<QByteArray> la = a.split('\n'), lb = b.split('\n');
    for (int i = 0; i < std::max(la.size(), lb.size()); ++i)
        if (la.value(i) != lb.value(i))
            return {QStringLiteral("%1 line %2: \"%3\" -> \"%4\"").arg(what).arg(i + 1).arg(QString::fromLatin1(la.value(i).trimmed().left(60)),
                                                                                      QString::fromLatin1(lb.value(i).trimmed().left(60)))};
    return {};
}

//! The plain text of a viewer file, unscrambled as the import unscrambles it.
QByteArray PlainViewerText(const QString& path)
{
    const QString plain = path + QStringLiteral(".plain");
    DescrambleDataFile(path.toStdString(), plain.toStdString());
    const QByteArray text = ReadAll(plain);
    QFile::remove(plain);
    return text;
}

// Lines of a viewer file that are not the model's: a line that matches the
// pattern in both files is not compared.
const struct {
    const char* Pattern;
    const char* Reason;
} ViewerFileStamps[] = {
    {"^#\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d#$",
     "the viewer section's two reserved dates: every file is stamped with the moment it is made"},
};

//! Every line where the plain texts of two viewer files differ, named by its
//! number and its part: the kernel part, or the viewer section and, for the
//! load-step items, which one (ViewerFileStamps are not compared).  Two
//! differences are named for what they are:
//! - a load-step label of the kernel part that was the step's number and is
//!   now the name the first file's load-step list gives that step;
//! - a line of devices and ends whose devices and end tokens are the same.
QStringList ViewerFileDifference(const QByteArray& a, const QByteArray& b)
{
    if (a.isEmpty() || b.isEmpty())
        return a.isEmpty() && b.isEmpty() ? QStringList()
                                          : QStringList{QStringLiteral("viewer file: %1 written").arg(a.isEmpty() ? QStringLiteral("first not")
                                                                                                                  : QStringLiteral("second not"))};
    const auto stamp = [](const QString& x, const QString& y) {
        for (const auto& s : ViewerFileStamps) {
            const QRegularExpression pattern(QLatin1String(s.Pattern));
            if (pattern.match(x).hasMatch() && pattern.match(y).hasMatch())
                return true;
        }
        return false;
    };
    const QList<QByteArray> la = a.split('\n'), lb = b.split('\n');
    const auto lineOf = [&la](const QByteArray& line) {
        for (int i = 0; i < la.size(); ++i)
            if (la[i].trimmed() == line)
                return i;
        return int(la.size());
    };
    const int marker = lineOf("\"=====ZOLT VIEWER=====\""), lsInfo = lineOf("\"=====LS INFO=====\"");
    const int listed = QString::fromLatin1(la.value(marker + 2).trimmed()).toInt();
    const std::vector<std::string> names = ViewerLoadStepNames(a.toStdString(), listed);
    // Devices ("2A") and ends ("h2") of a line of devices and ends, in order.
    const auto tokens = [](const QString& line) {
        static const QRegularExpression token(QStringLiteral("\\d+[A-Z]|[hc]\\d+"));
        QStringList out;
        const QString body = line.mid(line.indexOf(QLatin1Char(':')) + 1);
        for (auto it = token.globalMatch(body); it.hasNext();)
            out << it.next().captured();
        return out;
    };
    QStringList out;
    if (la.size() != lb.size())
        out << QStringLiteral("viewer file: %1 lines -> %2 lines").arg(la.size()).arg(lb.size());
    for (int i = 0; i < std::max(la.size(), lb.size()); ++i) {
        const QString x = QString::fromLatin1(la.value(i).trimmed()), y = QString::fromLatin1(lb.value(i).trimmed());
        if (x == y || stamp(x, y))
            continue;
        QString part = i < marker ? QStringLiteral("kernel part") : QStringLiteral("viewer section");
        bool stepNumber = false;
        const int step = x.toInt(&stepNumber);
        if (i < marker && stepNumber && step >= 1 && step <= int(names.size())
            && y == QString::fromStdString(names[std::size_t(step - 1)]).left(8).trimmed())
            part += QStringLiteral(", load step %1's number label now the name its list entry gives").arg(step);
        else if (i > marker + 2 && i <= marker + 2 + listed)
            part += QStringLiteral(", load-step list");
        else if (i > lsInfo + 11)
            part += tokens(x) == tokens(y) ? QStringLiteral(", devices and ends, the same devices and ends")
                                           : QStringLiteral(", devices and ends");
        out << QStringLiteral("viewer file line %1 (%2): \"%3\" -> \"%4\"").arg(i + 1).arg(part, x.left(80), y.left(80));
    }
    return out;
}

//! Boxes whose number the unit record holds as it stands.
struct BoxField {
    int Box;
    float UnitData::*Field;
};
const BoxField BoxFields[] = {
    {Box::StrokeIn, &UnitData::StrokeIn},           {Box::RatedSpeed, &UnitData::RatedRPM},
    {Box::RatedBHP, &UnitData::RatedBHP},           {Box::ConRodLength, &UnitData::ConRodLengthIn},
    {Box::SuctionPressureMin, &UnitData::MinPs},    {Box::SuctionPressureMax, &UnitData::MaxPs},
    {Box::DischargePressureMin, &UnitData::MinPd},  {Box::DischargePressureMax, &UnitData::MaxPd},
    {Box::SpeedMin, &UnitData::MinRPM},             {Box::SpeedMax, &UnitData::MaxRPM},
};

//! Omitted cylinders that ShownNotStored passed over, for the report.
int omittedCylinders = 0;

//! Numbers shown in boxes and cells that the analysed record holds otherwise.
QStringList ShownNotStored(frmMain& f)
{
    QStringList out;
    const UnitData& u = f.Session.ModelKernel().Unit(1);
    if (u.NumStages <= 0 || !f.SSTab1->TabEnabled(MainTab::Performance))
        return out;
    const auto number = [](const QString& t, double& v) {
        bool ok = false;
        v = t.trimmed().toDouble(&ok);
        return ok;
    };
    for (const BoxField& b : BoxFields) {
        double v = 0;
        const QString shown = f.Text1(b.Box).Text();
        if (number(shown, v) && float(v) != u.*b.Field)
            out << QStringLiteral("Text1(%1) shows \"%2\", the record holds %3").arg(b.Box).arg(shown).arg(double(u.*b.Field), 0, 'g', 9);
    }
    const MSFlexGrid& g = f.MSFlexGrid1(Table::Cylinders);
    for (int c = 1; c <= std::min(u.NumCylinders, 10); ++c) {
        // A cylinder whose stage cell shows 0 or nothing is omitted: it
        // takes no part in the analysis, and its record holds no bore.
        double stage = 0;
        const QString stageShown = g.TextMatrix(2, 2 * c - 1);
        if (u.Cylinders(c).Omitted && (stageShown.trimmed().isEmpty() || (number(stageShown, stage) && stage == 0))) {
            ++omittedCylinders;
            continue;
        }
        for (int end = 0; end < 2; ++end) {
            double v = 0;
            const QString shown = g.TextMatrix(5, 2 * c - 1 + end);
            const CylinderEndData& e = end == 0 ? u.Cylinders(c).HE : u.Cylinders(c).CE;
            if (number(shown, v) && v > 0 && float(v) != e.BoreIn)
                out << QStringLiteral("bore of cylinder %1 %2 shows \"%3\", the record holds %4")
                           .arg(c).arg(end == 0 ? "HE" : "CE").arg(shown).arg(double(e.BoreIn), 0, 'g', 9);
        }
    }
    // The AGA-8 mixture the analysis works from: one slot, or for the makers
    // with a slot per stage the first stage's.  The kernel takes the slot's
    // parts as shares of their sum (some roads hand it the percents as
    // typed), so shares are compared.
    if (f.optGasMethod(GasOption::Aga8).Value()) {
        const Kernel& k = f.Session.ModelKernel();
        const int slot = RulesOf(u.OEMID).kind6 ? 1 + 6 * (std::max(k.CurUnit, 1) - 1) : 0;
        const float scale = f.optVol(VolumeUnit::MoleFraction).Value() ? 1.0f : 0.01f;
        double shownPart[AgaGas::Last + 1] = {}, shownSum = 0, usedSum = 0;
        bool readable = true;
        for (int i = 0; i <= AgaGas::Last; ++i) {
            double v = 0;
            const QString shown = f.txtAGA(i).Text();
            readable = readable && (shown.trimmed().isEmpty() || number(shown, v));
            shownPart[i] = double(float(v) * scale);
            shownSum += shownPart[i];
            usedSum += k.AGA8Slots(slot).Composition[i];
        }
        for (int i = 0; readable && i <= AgaGas::Last; ++i) {
            const double used = k.AGA8Slots(slot).Composition[i];
            const double a = shownSum != 0 ? shownPart[i] / shownSum : shownPart[i];
            const double b = usedSum != 0 ? used / usedSum : used;
            if (std::fabs(a - b) > 1e-6)
                out << QStringLiteral("txtAGA(%1) shows \"%2\", the analysis uses %3").arg(i).arg(f.txtAGA(i).Text()).arg(used, 0, 'g', 9);
        }
    }
    return out;
}

// The constraints window raises stage ratio bounds below 1 to the 1.02 and
// 10 every run uses anyway, also when it is left without OK: the only change
// it may make unasked, and only from a bound below 1.
const char* const RatioRaise =
    "the constraints window raises stage ratio bounds below 1 to the 1.02 and 10 every run uses anyway, also when it is "
    "left without OK: the saved text shows 1.02 and 10 where it showed 0, no result moves and nothing typed is lost";

//! True when the models differ in nothing but ratio bounds raised from
//! below 1 to 1.02 (the least) and 10 (the most).
bool OnlyRatioBoundsRaised(const ModelFieldList& a, const ModelFieldList& b)
{
    const QStringList d = FieldDifferences(a, b);
    if (d.isEmpty())
        return false;
    for (const QString& one : d) {
        if (FieldOf(one) != QLatin1String("ratio bounds"))
            return false;
        QString was, now;
        for (const auto& [n, v] : a)
            if (n == QLatin1String("ratio bounds"))
                was = v;
        for (const auto& [n, v] : b)
            if (n == QLatin1String("ratio bounds"))
                now = v;
        const QStringList w = was.split(QLatin1Char(' ')), x = now.split(QLatin1Char(' '));
        if (w.size() != 2 || x.size() != 2)
            return false;
        const float raised[2] = {1.02f, 10.0f};
        for (int i = 0; i < 2; ++i)
            if (w[i] != x[i] && !(w[i].toFloat() < 1.0f && x[i].toFloat() == raised[i]))
                return false;
    }
    return true;
}

//! Why a command may mark the model changed with its saved text the same,
//! or empty when nothing allows it.  Each reason is the program's form:
QString MarkedWithoutChange(frmMain& f, const QString& command, const QString& typed, const QString& before, const TextBox* box,
                            const QString& humidityBefore, const QString& gasKBefore)
{
    // A box or cell's change event marks the model, also one that puts back
    // the text it held, and so do the keys of a value the box refuses and
    // takes back.
    const auto sameNumber = [](const QString& a, const QString& b) {
        bool okA = false, okB = false;
        const double x = a.trimmed().isEmpty() ? 0.0 : a.toDouble(&okA), y = b.trimmed().isEmpty() ? 0.0 : b.toDouble(&okB);
        return (okA || a.trimmed().isEmpty()) && (okB || b.trimmed().isEmpty()) && float(x) == float(y);
    };
    if (box && typed == before)
        return QStringLiteral("a box typed with the text it held: its change event marks the model changed");
    // The humidity is kept as a number; every change of its text marks the
    // model, and leaving the box writes the number back as a whole percent.
    if (f.cmbHumidity->Text() != humidityBefore && sameNumber(f.cmbHumidity->Text(), humidityBefore))
        return QStringLiteral("the humidity's text changed to the same number (typed in another form, or written back as "
                              "a whole percent when the box is left, a blank as 0): every change of its text marks the "
                              "model changed, the file holds the same humidity");
    if (command.startsWith(QLatin1String("cmbHumidity @")) && sameNumber(f.cmbHumidity->Text(), humidityBefore))
        return QStringLiteral("a humidity entry picked whose number the box showed already: a pick from the list marks "
                              "the model changed, the file holds the same humidity");
    if (box && command.startsWith(QLatin1String("txtSpecialSG(")) && sameNumber(box->Text(), before))
        return QStringLiteral("a gas's specific gravity or k typed as the same number in another form: the file holds "
                              "the number, the change event marked the model changed");
    static const QRegularExpression preset(QStringLiteral("^cmdGases\\([0-3]\\) "));
    if (preset.match(command).hasMatch())
        return QStringLiteral("a preset gas writes each of its entries again, also when the model held that gas already: "
                              "their change events mark the model changed");
    // The k estimate is written in its own form, which the box may have
    // shown in another.
    if (command.startsWith(QLatin1String("cmdGases(8)")) && f.txtSpecialSG(SpecialSG::K).Text() != gasKBefore
        && sameNumber(f.txtSpecialSG(SpecialSG::K).Text(), gasKBefore))
        return QStringLiteral("the k estimated from the specific gravity, written with three places where the box showed "
                              "the same number in another form (1.29 as 1.290): its change event marks the model changed, "
                              "the file holds the number");
    if (command.startsWith(QLatin1String("cmdGases(4)")))
        return QStringLiteral("Reset empties every composition entry, also the entries that were empty already: their "
                              "change events mark the model changed");
    if (box && box->Text() == before)
        return QStringLiteral("a box that refused what was typed and took back its value: the typing's change events marked the model changed");
    if (box && (command.startsWith(QLatin1String("txtAGA(")) || command.startsWith(QLatin1String("txtVol("))) && sameNumber(box->Text(), before))
        return QStringLiteral("a composition typed as the same number in another form (a blank is 0): the file writes "
                              "compositions with six places, the change event marked the model changed");
    static const QRegularExpression cell(QStringLiteral("^MSFlexGrid1\\((\\d+)\\) (\\d+),(\\d+) typed \"(.*)\" over \"(.*)\"$"));
    if (const auto m = cell.match(command); m.hasMatch()) {
        const MSFlexGrid& g = f.MSFlexGrid1(m.captured(1).toInt());
        const int row = m.captured(2).toInt(), col = m.captured(3).toInt();
        if (row < g.Rows() && col < g.Cols() && g.TextMatrix(row, col) == m.captured(5))
            return QStringLiteral("a cell typed with the text it held, or whose keys refused what was typed: the cell "
                                  "editor's keys mark the model changed");
        if (row < g.Rows() && col < g.Cols() && sameNumber(g.TextMatrix(row, col), m.captured(5)))
            return QStringLiteral("a cell typed with the number it held in another form (\"0\" over \"0.00\"): the file "
                                  "holds the same number, the cell editor's keys mark the model changed");
    }
    // The gross adjustment factors are written as numbers, a blank one as
    // the 1 every run takes for it.
    if (box && (command.startsWith(QLatin1String("Text1(39)")) || command.startsWith(QLatin1String("Text1(40)")))
        && (sameNumber(box->Text(), before) || (box->Text().trimmed().isEmpty() && sameNumber(QStringLiteral("1"), before))))
        return QStringLiteral("a gross adjustment factor typed as the same number in another form, or left blank where "
                              "it was 1: the file writes the factor as a number (a blank as the 1 every run takes)");
    // The table buttons and the constraints window lock the results when
    // they end, also when what they put in is what the model held.
    static const QRegularExpression tableButton(QStringLiteral("^Command2\\((0|1|2|6)\\) "));
    if (tableButton.match(command).hasMatch())
        return QStringLiteral("the tables' buttons lock the results when they end, also when the values they put in are "
                              "the ones the tables held");
    static const QRegularExpression lockingMenu(
        QStringLiteral("^menu (Additional Operational Constraints|Driver Power Constraints|Define Percent SS Table|"
                       "Define Beta|Define VNR|Define Auxiliary)"));
    if (lockingMenu.match(command).hasMatch())
        return QStringLiteral("the constraint and coefficient menu commands lock the results after their window closes, "
                              "also when nothing in it changed");
    if (command.startsWith(QLatin1String("Command1(10) ")))
        return QStringLiteral("the Driver Options button runs the driver limits menu command, which locks the results after "
                              "its window closes, also when nothing in it changed");
    // The constraints window's cell editor marks the model for every key
    // but Enter, Escape too.
    if (command.startsWith(QLatin1String("window frmMoreConstraints left by Escape")))
        return QStringLiteral("the constraints window's cell editor marks the model changed for every key but Enter, "
                              "the Escape that leaves it too");
    if (command.startsWith(QLatin1String("cmdGases(5)")))
        return QStringLiteral("Normalize writes each composition entry again, also when the entries added up already: "
                              "their change events mark the model changed");
    if (command.startsWith(QLatin1String("cmdBrennick(0)")))
        return QStringLiteral("the air compressor button fills in its sample and locks the results, also when the model "
                              "held the sample already");
    // The efficiency list holds its number only (a blank is written as the
    // 1 it is read back as): words typed after it are no value of the model.
    if (box && command.startsWith(QLatin1String("Combo1(9).edit typed"))) {
        static const QRegularExpression lead(QStringLiteral("^\\s*(\\d*\\.?\\d+)"));
        const auto number = [](const QString& t) {
            const auto m = lead.match(t);
            return t.trimmed().isEmpty() ? 1.0f : m.hasMatch() ? m.captured(1).toFloat() : -1.0f;
        };
        if (number(typed) >= 0 && number(typed) == number(before))
            return QStringLiteral("an efficiency typed as the number it held, with other words after it or left blank "
                                  "where it was 1: the file holds only the number (a blank as 1), the typing's change "
                                  "events marked the model changed");
    }
    // The clearance display is a view over the same percents, and its
    // switch locks the results.
    if (command.startsWith(QLatin1String("menu Show Clearances as Volumes instead of Percents")))
        return QStringLiteral("the clearance display switch locks the results whether or not a percent moves: the file "
                              "keeps the percents");
    // The efficiency list: an entry whose number the box showed bare.
    if (command.startsWith(QLatin1String("Combo1(9) @")))
        return QStringLiteral("an efficiency entry chosen whose number the list showed bare: the file holds only the "
                              "number, the choice marked the model changed");
    // The forced calculation mode is not saved but moves the results.
    if (command == QLatin1String("chkTarvo clicked"))
        return QStringLiteral("\"Force Tarvo Calcs\" is not saved but moves the results, so its click locks them");
    if (command == QLatin1String("chkZoltOptions(5) clicked") || command == QLatin1String("chkZoltOptions(6) clicked"))
        return QStringLiteral("the special two-stage modes take a tick only on a two-stage unit and one at a time: a "
                              "refused tick marks the model as its click event does");
    // The model tables' key rule: every Ctrl key, Delete and the load-step
    // rows' Shift and Alt keys lock the results whether or not a cell changed.
    static const QRegularExpression tableKey(QStringLiteral("^MSFlexGrid1\\(\\d+\\) \\d+,\\d+ (Ctrl\\+|Alt\\+|Shift\\+|Delete)"));
    if (tableKey.match(command).hasMatch())
        return QStringLiteral("the model tables' key rule: every Ctrl key, Delete and the load-step rows' Shift and Alt keys "
                              "lock the results whether or not a cell changed");
    // The Edit menu sends its key to the control holding the focus: a
    // model table's key rule, or a box's change event.
    static const QRegularExpression editMenu(QStringLiteral("^menu (Cut|Copy|Paste|Undo)(, its window worked)?$"));
    if (editMenu.match(command).hasMatch())
        return QStringLiteral("the Edit menu sends its key to the control holding the focus: in a model table every Ctrl "
                              "key locks the results, in a box a paste of the text it held is a change event");
    // The miscellaneous data items: opening their window always marks the
    // model changed, and every way of closing it writes the table back.
    if (command.startsWith(QLatin1String("Command1(11)")) || command.startsWith(QLatin1String("window frmMiscDBItems")))
        return QStringLiteral("opening the miscellaneous data items always marks the model changed");
    return {};
}

struct Tally {
    int Cases = 0;
    int Pending = 0;
    int Found = 0;
    int Kept = 0;
    std::map<QString, int> KeptBy; //!< kept by a reason checked in the property's own code
    QStringList Failures;
    unsigned LastSeed = 0; //!< the model of the last case, for a run's progress
};

} // namespace

class TestWindowProperties : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowEnv> env;
    std::map<int, Tally> tallies;
    int models = 0, commands = 0;
    unsigned firstSeed = 0;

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

    QString Path(const QString& name) const { return env->data + name; }

    //! Records a case of a property; `differences` empty means it held.
    void Check(int property, const DrawnModel& m, const QString& what, const QStringList& differences)
    {
        Tally& t = tallies[property];
        ++t.Cases;
        // A long run (ZOLT_WINDOW_STREAM) writes each model as it begins and
        // each failure as it is found, so a run stopped early still tells
        // how far it came and what it met.
        const bool stream = qEnvironmentVariableIsSet("ZOLT_WINDOW_STREAM");
        if (stream && m.Seed != t.LastSeed)
            qInfo("property %d: model %u", property, m.Seed);
        t.LastSeed = m.Seed;
        if (differences.isEmpty())
            return;
        // Each difference must stand in one of the tables; the case counts
        // as pending when one of them is pending, else as found, else as kept.
        bool pending = false, found = false, explained = true;
        std::set<const Known*> kept;
        for (const QString& d : differences) {
            if (d.startsWith(QLatin1String("... and ")))
                continue;
            if (Explained(KnownPending.data(), KnownPending.data() + KnownPending.size(), property, what, d))
                pending = true;
            else if (Explained(FoundNotMended.data(), FoundNotMended.data() + FoundNotMended.size(), property, what, d))
                found = true;
            else if (const Known* k = Explained(std::begin(KeptOnPurpose), std::end(KeptOnPurpose), property, what, d))
                kept.insert(k);
            else
                explained = false;
        }
        if (explained) {
            ++(pending ? t.Pending : found ? t.Found : t.Kept);
            if (!pending && !found)
                for (const Known* k : kept)
                    ++t.KeptBy[QLatin1String(k->Reason)];
            return;
        }
        const int shown = qEnvironmentVariableIntValue("ZOLT_WINDOW_DIFFS") > 0 ? qEnvironmentVariableIntValue("ZOLT_WINDOW_DIFFS") : 12;
        QStringList listed = differences.mid(0, shown);
        if (differences.size() > shown)
            listed << QStringLiteral("... and %1 more").arg(differences.size() - shown);
        t.Failures << QStringLiteral("seed %1 (%2), %3:\n    %4").arg(m.Seed).arg(m.Text, what, listed.join(QStringLiteral("\n    ")));
        if (stream)
            qInfo("property %d failure: %s", property, qPrintable(t.Failures.back()));
    }

    void Report(int property, const char* name)
    {
        const Tally& t = tallies[property];
        qInfo("property %d (%s): %d cases, %d failures, %d known pending, %d found and not mended yet, %d kept on purpose",
              property, name, t.Cases, int(t.Failures.size()), t.Pending, t.Found, t.Kept);
        // A long run lists every failure when asked (ZOLT_WINDOW_LISTED).
        const int listed = qEnvironmentVariableIsSet("ZOLT_WINDOW_LISTED") ? qEnvironmentVariableIntValue("ZOLT_WINDOW_LISTED") : 20;
        for (const auto& [why, n] : t.KeptBy)
            qInfo("    kept %d: %s", n, qPrintable(why));
        for (const QString& f : t.Failures.mid(0, listed))
            qInfo("%s", qPrintable(f));
    }

    //! The case's differences, or none when they are only the ratio bounds
    //! the constraints window raises (then counted as kept).
    QStringList WithoutRatioRaise(int property, const QString& what, const QStringList& differences,
                                  const ModelFieldList& a, const ModelFieldList& b)
    {
        if (differences.isEmpty() || !what.contains(QLatin1String("frmMoreConstraints")))
            return differences;
        for (const QString& d : differences)
            if (!d.startsWith(QLatin1String("saved text")))
                return differences;
        if (!OnlyRatioBoundsRaised(a, b))
            return differences;
        ++tallies[property].KeptBy[QLatin1String(RatioRaise)];
        ++tallies[property].Kept;
        return {};
    }

    void SaveAs(frmMain& f, const QString& path)
    {
        FileDialogScript::Clear();
        FileDialogScript::Push(path);
        Answer({6});
        WithWindowsClosed([&] { SaveAsModelCommand(f); });
        FileDialogScript::Clear();
    }

    void OpenFile(frmMain& f, const QString& path, int saveAnswer = 6)
    {
        FileDialogScript::Clear();
        FileDialogScript::Push(path);
        Answer({saveAnswer});
        WithWindowsClosed([&] { OpenModelCommand(f); });
        FileDialogScript::Clear();
        Answer();
        VisitModelTabs(f);
    }

    //! A window holding the drawn model, typed and analysed.
    std::unique_ptr<frmMain> Typed(const DrawnModel& m)
    {
        auto w = Fresh();
        TypeModel(*w, m);
        Analyse(*w);
        if (qEnvironmentVariableIsSet("ZOLT_WINDOW_VERBOSE"))
            qInfo("seed %u analysed: %d; %s", m.Seed, int(w->SSTab1->TabEnabled(MainTab::Performance)),
                  qPrintable(w->txtAnalyzeResults->Text().left(600)));
        return w;
    }

private slots:
    void initTestCase()
    {
        RegisterProgramWindows();
        UnitEntryInputBox() = [](const QString&, const QString&, const QString&) { return QString(); };
        OpenWithDesktop = [](const QString&) { return true; };
        models = EnvInt("ZOLT_WINDOW_MODELS", 2);
        commands = EnvInt("ZOLT_WINDOW_COMMANDS", 20);
        firstSeed = unsigned(EnvInt("ZOLT_WINDOW_SEED", 7600));
        qInfo("%d models from seed %u, %d commands each", models, firstSeed, commands);
    }

    void init() { env = std::make_unique<MainWindowEnv>(); }

    void cleanup()
    {
        FileDialogScript::Clear();
        frmViewerOptions::ModalScript = nullptr;
        env.reset();
    }

    void roundTripIsInvisible();
    void lookingChangesNothing();
    void decliningChangesNothing();
    void historyDoesNotLeak();
    void markedChangedExactlyWhenTheSavedTextChanges();
    void shownIsStored();
    void orderDoesNotMatter();
};

void TestWindowProperties::roundTripIsInvisible()
{
    for (int n = 0; n < models; ++n) {
        const DrawnModel m = DrawModel(firstSeed + unsigned(n));
        const QString path = Path(QStringLiteral("trip%1.zlt").arg(m.Seed));
        auto w = Typed(m);
        SaveAs(*w, path);
        Analyse(*w);
        const Snapshot before = TakeSnapshot(*w);
        w.reset();
        auto v = Fresh();
        OpenFile(*v, path);
        const Snapshot opened = TakeSnapshot(*v);
        Analyse(*v);
        if (qEnvironmentVariableIsSet("ZOLT_WINDOW_VERBOSE"))
            qInfo("opened %u analysed: %d; %s | %s", m.Seed, int(v->SSTab1->TabEnabled(MainTab::Performance)),
                  qPrintable(v->txtAnalyzeResults->Text().left(600)), qPrintable(Shown().join(QStringLiteral(" | "))));
        const Snapshot after = TakeSnapshot(*v);
        Check(1, m, QStringLiteral("Save, Open in a fresh window, analyse"), Differences(before, after, {}, true, FileForms));
        Check(1, m, QStringLiteral("saved text of the opened model"), SavedTextDifferences(before.Saved, opened.Saved));
        // The kernel file and the viewer file: exported, imported into a
        // fresh window, analysed and exported again, the same file.
        const QString k1 = Path(QStringLiteral("k1-%1.qkf").arg(m.Seed)), k2 = Path(QStringLiteral("k2-%1.qkf").arg(m.Seed));
        const QString viewer1 = Path(QStringLiteral("trip%1.zvf").arg(m.Seed));
        frmViewerOptions::ModalScript = [](frmViewerOptions& o) { o.cmdContinue->Press(); };
        const auto exportBoth = [&](frmMain& f, const QString& kernel) {
            FileDialogScript::Clear();
            FileDialogScript::Push(kernel);
            Answer({6});
            WithWindowsClosed([&] { ExportQorKernelFile(f); });
            Answer({6});
            WithWindowsClosed([&] { CreateViewerFile(f); });
            Answer();
        };
        exportBoth(*v, k1);
        const QByteArray viewerA = PlainViewerText(viewer1);
        v.reset();
        if (!QFile::exists(k1)) {
            if (qEnvironmentVariableIsSet("ZOLT_WINDOW_VERBOSE"))
                qInfo("seed %u: no kernel file: %s", m.Seed, qPrintable(Shown().join(QStringLiteral(" | "))));
            continue; // an analysis that failed exports nothing
        }
        bool kernelDiffers = false;
        {
            auto k = Fresh();
            FileDialogScript::Push(k1);
            Answer();
            WithWindowsClosed([&] { ImportQorKernelFile(*k); });
            VisitModelTabs(*k);
            Analyse(*k);
            k->Session.ModelFileName = Path(QStringLiteral("kernel%1.zlt").arg(m.Seed));
            if (qEnvironmentVariableIsSet("ZOLT_WINDOW_VERBOSE"))
                qInfo("kernel file of %u analysed: %d; %s", m.Seed, int(k->SSTab1->TabEnabled(MainTab::Performance)),
                      qPrintable(k->txtAnalyzeResults->Text().left(300)));
            exportBoth(*k, k2);
            const QStringList d = FileDifference(QStringLiteral("kernel file"), ReadAll(k1), ReadAll(k2));
            kernelDiffers = !d.isEmpty();
            Check(1, m, QStringLiteral("kernel file exported, imported, exported"), d);
        }
        if (!viewerA.isEmpty()) {
            auto k = Fresh();
            FileDialogScript::Push(viewer1);
            Answer();
            WithWindowsClosed([&] { ImportZoltViewerFile(*k); });
            VisitModelTabs(*k);
            Analyse(*k);
            k->Session.ModelFileName = Path(QStringLiteral("viewer%1.zlt").arg(m.Seed));
            exportBoth(*k, k2);
            // Its kernel part is read as a kernel file is: when the model's
            // kernel file does not come back whole, the differences are
            // charged to that first.
            QStringList d = ViewerFileDifference(viewerA, PlainViewerText(Path(QStringLiteral("viewer%1.zvf").arg(m.Seed))));
            if (kernelDiffers)
                for (QString& line : d)
                    line.prepend(QStringLiteral("(its kernel file differs too) "));
            Check(1, m, QStringLiteral("viewer file created, imported, created"), d);
        }
    }
    Report(1, "round trip");
    QVERIFY2(tallies[1].Failures.isEmpty(), "see the failures above");
}


void TestWindowProperties::lookingChangesNothing()
{
    for (int n = 0; n < models; ++n) {
        const DrawnModel m = DrawModel(firstSeed + unsigned(n));
        Rng r(m.Seed * 31u + 2u);
        auto w = Typed(m);
        // Each tab shows what it shows once it has been visited; looking
        // again must change nothing.
        WithWindowsClosed([&] { VisitEveryPage(*w); });
        Snapshot s0 = TakeSnapshot(*w);
        const auto look = [&](const QString& what, const std::function<void()>& act,
                              const std::vector<NotCompared>& more = {}) {
            QElapsedTimer clock;
            clock.start();
            const ModelFieldList fieldsBefore = ModelFieldsOf(*w);
            act();
            if (qEnvironmentVariableIsSet("ZOLT_WINDOW_VERBOSE"))
                qInfo("%s: %lld ms", qPrintable(what), clock.elapsed());
            const Snapshot s = TakeSnapshot(*w);
            const QStringList d = WithoutRatioRaise(2, what, Differences(s0, s, more), fieldsBefore, ModelFieldsOf(*w));
            Check(2, m, what, d);
            s0 = s;
        };
        // Every window of the program, left without typing.
        for (const QString& name : ToolWindowNames()) {
            const Leave how = Leave(r.Int(0, 2));
            look(QStringLiteral("window %1 left by %2").arg(name, LeaveName(how)), [&] {
                WithWindowsClosed([&] { ShowToolWindow(name, w.get(), false); }, [how](QWidget& win) { return LeaveWindow(win, how); });
            });
        }
        // Tab and Shift+Tab through every control of every tab, with the
        // window active as a user's is, and back to the tab where it
        // started.  A walk that pressed no key reached nothing: it fails.
        const int start = w->SSTab1->Tab();
        for (int tab = 0; tab < w->SSTab1->Tabs(); ++tab) {
            if (!w->SSTab1->TabEnabled(tab))
                continue;
            for (const bool back : {false, true}) {
                const QString what = QStringLiteral("%1 through tab %2").arg(back ? "Shift+Tab" : "Tab").arg(tab);
                int stopsFound = 0, pressed = 0, keptShift = 0;
                look(what, [&] {
                    WithWindowsClosed([&] {
                        ShowTab(*w, tab);
                        w->activateWindow();
                        QApplication::setActiveWindow(w.get());
                        QWidget* page = w->SSTab1->Page(tab);
                        QList<QWidget*> stops;
                        for (QWidget* c : page->findChildren<QWidget*>())
                            if (c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus) && c != w->txtGridBox)
                                stops << c;
                        stopsFound = int(stops.size());
                        if (stops.isEmpty())
                            return;
                        stops.front()->setFocus(Qt::TabFocusReason);
                        for (int i = 0; i <= stops.size(); ++i) {
                            QWidget* at = QApplication::focusWidget();
                            if (!at)
                                break;
                            // The load-step tables take any Shift combination,
                            // the Shift key alone too, as an edit that locks the
                            // results (their key rule; kept on purpose): there
                            // Shift+Tab goes in as one key, without the press of
                            // Shift before it.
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
                        ShowTab(*w, start);
                    });
                });
                if (stopsFound > 0 && pressed == 0)
                    Check(2, m, what, {QStringLiteral("%1 stops, no key pressed: the walk reached nothing").arg(stopsFound)});
                tallies[2].Kept += keptShift; // Shift+Tab sent without the lone Shift press
            }
        }
        // Every tab and every page of the inner tab controls again.
        look(QStringLiteral("every tab and page switched"), [&] { WithWindowsClosed([&] { VisitEveryPage(*w); }); });
        // Rows of the tables and items of the frame list selected.
        look(QStringLiteral("rows and list items selected"), [&] {
            WithWindowsClosed([&] {
                for (const auto& [i, g] : w->MSFlexGrid1) {
                    ShowTab(*w, TabOfTable(i));
                    for (int row = g->FixedRows(); row < std::min(g->Rows(), g->FixedRows() + 6); ++row) {
                        g->setRow(row);
                        g->Click.Raise();
                    }
                }
                for (const auto& [i, g] : w->ResultsGrid)
                    for (int row = g->FixedRows(); row < g->Rows(); ++row)
                        g->setRow(row);
                ShowTab(*w, MainTab::GeneralFrame);
                for (int i = 0; i < w->lstFrames->ListCount(); ++i)
                    w->lstFrames->setListIndex(i);
                ShowTab(*w, start);
            });
        }, {{"lstFrames", "the frame list's highlight marks the row looked at, not a value of the model"}});
    }
    Report(2, "looking");
    QVERIFY2(tallies[2].Failures.isEmpty(), "see the failures above");
}

void TestWindowProperties::decliningChangesNothing()
{
    for (int n = 0; n < models; ++n) {
        const DrawnModel m = DrawModel(firstSeed + unsigned(n));
        const QString other = Path(QStringLiteral("other%1.zlt").arg(m.Seed));
        {
            auto o = Typed(DrawModel(m.Seed + 500000u));
            SaveAs(*o, other);
        }
        auto w = Typed(m);
        TypeInto(w->Text1(Box::UnitName), QStringLiteral("Changed %1").arg(m.Seed));
        Snapshot s0 = TakeSnapshot(*w);
        const struct {
            const char* what;
            std::vector<int> answers;
            QString file;
            MenuItem* item;
        } declines[] = {
            {"New, No to clearing the changed model", {7}, QString(), w->mnuNew},
            {"Open, No to clearing the changed model", {7}, other, w->mnuOpen},
            {"kernel-file import, No to clearing the changed model", {7}, other, w->mnuImportQorKernelFile},
            {"viewer-file import, No to clearing the changed model", {7}, other, w->mnuImportZLTViewer},
            {"locked-file import, No to clearing the changed model", {7}, QString(), w->mnuImportZoltLockedFile},
            {"Save As, the file dialog cancelled", {}, QString(), w->mnuSaveAs},
            {"kernel-file export, the file dialog cancelled", {}, QString(), w->mnuExportQorKernelFile},
            {"Exit, Cancel to saving the changes", {2}, QString(), w->mnuExit},
        };
        for (const auto& c : declines) {
            FileDialogScript::Clear();
            FileDialogScript::Push(c.file);
            AnswerWith(c.answers);
            WithWindowsClosed([&] { c.item->Press(); });
            FileDialogScript::Clear();
            const Snapshot s = TakeSnapshot(*w);
            Check(3, m, QLatin1String(c.what), Differences(s0, s));
            s0 = s;
        }
        // The model saved: Open with its file dialog cancelled.
        SaveAs(*w, Path(QStringLiteral("declined%1.zlt").arg(m.Seed)));
        s0 = TakeSnapshot(*w);
        for (MenuItem* item : {w->mnuOpen, w->mnuImportQorKernelFile, w->mnuImportZLTViewer}) {
            FileDialogScript::Clear();
            FileDialogScript::Push(QString());
            Answer();
            WithWindowsClosed([&] { item->Press(); });
            const Snapshot s = TakeSnapshot(*w);
            Check(3, m, QStringLiteral("%1 of the saved model, the file dialog cancelled").arg(item->Caption().remove(QLatin1Char('&'))),
                  Differences(s0, s));
            s0 = s;
        }
        // Every window that has a Cancel button, cancelled.
        for (const QString& name : ToolWindowNames()) {
            const ModelFieldList fieldsBefore = ModelFieldsOf(*w);
            WithWindowsClosed([&] { ShowToolWindow(name, w.get(), false); },
                              [](QWidget& win) { return LeaveWindow(win, Leave::CancelButton); });
            const Snapshot s = TakeSnapshot(*w);
            const QString what = QStringLiteral("window %1 cancelled").arg(name);
            Check(3, m, what, WithoutRatioRaise(3, what, Differences(s0, s), fieldsBefore, ModelFieldsOf(*w)));
            s0 = s;
        }
    }
    Report(3, "declining");
    QVERIFY2(tallies[3].Failures.isEmpty(), "see the failures above");
}

// The figures of the last sweep over every load step are the kernel's
// scratch table: the plot pick, the automatic choice, the maps and the
// load-step choice each run the sweep again before they read it, and no
// file holds it.  A window's first showing of the Performance page sizes
// the plot, which runs a sweep; a window that showed the page before does
// not, so the table after an analysis follows the road, never a shown value.
// The sweep also computes, once, the clearances of the load steps it selects
// (0 in the record until then): the same values for the same model, whoever
// computes them first.
const std::vector<NotCompared> SweepScratch = {
    {"load-step results", "the last sweep over every load step is scratch that each reader runs again before it reads"},
    {"record load-step clearances", "a load step's clearance is 0 until first computed, then the same value on every road"},
    {"record figures of a point without a solution",
     "a point without a solution shows none of its stages' and ends' figures (nor does any reader, each runs its point "
     "again); the solve's working figures it leaves are those of what ran before it, a sweep only the first showing of "
     "the plot runs"},
};

void TestWindowProperties::historyDoesNotLeak()
{
    for (int n = 0; n < models; ++n) {
        const DrawnModel a = DrawModel(firstSeed + unsigned(n));
        const DrawnModel b = DrawModel(firstSeed + unsigned(n) + 1000000u);
        const QString pathB = Path(QStringLiteral("b%1.zlt").arg(b.Seed));
        const QString kernelB = Path(QStringLiteral("b%1.qkf").arg(b.Seed));
        {
            auto o = Typed(b);
            SaveAs(*o, pathB);
            FileDialogScript::Push(kernelB);
            Answer({6});
            WithWindowsClosed([&] { ExportQorKernelFile(*o); });
        }
        // B in a fresh window: opened, analysed; imported, analysed.
        Snapshot freshOpened, freshAnalysed, freshImported;
        {
            auto v = Fresh();
            OpenFile(*v, pathB);
            freshOpened = TakeSnapshot(*v);
            Analyse(*v);
            freshAnalysed = TakeSnapshot(*v);
        }
        {
            auto v = Fresh();
            FileDialogScript::Push(kernelB);
            Answer({7});
            WithWindowsClosed([&] { ImportQorKernelFile(*v); });
            VisitModelTabs(*v);
            Analyse(*v);
            freshImported = TakeSnapshot(*v);
        }
        const Snapshot freshStart = TakeSnapshot(*Fresh());
        // A with a history: analysed, commands run, windows used.
        const auto withHistory = [&] {
            auto w = Typed(a);
            Rng r(a.Seed * 17u + 4u);
            for (int i = 0; i < std::max(3, commands / 4); ++i)
                RunRandomCommand(*w, r);
            Analyse(*w);
            return w;
        };
        {
            auto w = withHistory();
            OpenFile(*w, pathB);
            Check(4, a, QStringLiteral("model %1 opened after it").arg(b.Seed), Differences(freshOpened, TakeSnapshot(*w)));
            Analyse(*w);
            Check(4, a, QStringLiteral("model %1 opened after it, analysed").arg(b.Seed), Differences(freshAnalysed, TakeSnapshot(*w), SweepScratch));
        }
        {
            auto w = withHistory();
            // A model whose analysis fails exports no kernel file: the import
            // is refused and the model on the screen stays as it was.
            const bool refused = !QFile::exists(kernelB);
            const Snapshot before = refused ? TakeSnapshot(*w) : Snapshot{};
            FileDialogScript::Clear();
            FileDialogScript::Push(kernelB);
            Answer({6});
            WithWindowsClosed([&] { ImportQorKernelFile(*w); });
            if (refused) {
                Check(4, a, QStringLiteral("no kernel file of model %1 imported after it").arg(b.Seed),
                      Differences(before, TakeSnapshot(*w)));
            } else {
                VisitModelTabs(*w);
                if (qEnvironmentVariableIsSet("ZOLT_WINDOW_VERBOSE"))
                    qInfo("kernel import after %u: %s", a.Seed, qPrintable(Shown().join(QStringLiteral(" | "))));
                Analyse(*w);
                // The synchronised VVCP sliders are a setting of the run, not
                // of a model: no new model clears the mark.
                std::vector<NotCompared> runMark = SweepScratch;
                runMark.push_back({"menu \"Synch VVP Sliders\"", "the mark is kept for the run and never saved"});
                Check(4, a, QStringLiteral("kernel file of model %1 imported after it, analysed").arg(b.Seed),
                      Differences(freshImported, TakeSnapshot(*w), runMark));
            }
        }
        {
            auto w = withHistory();
            Answer({6});
            WithWindowsClosed([&] { w->mnuNew->Press(); });
            Check(4, a, QStringLiteral("New after it"), Differences(freshStart, TakeSnapshot(*w)));
        }
    }
    Report(4, "history");
    QVERIFY2(tallies[4].Failures.isEmpty(), "see the failures above");
}

void TestWindowProperties::markedChangedExactlyWhenTheSavedTextChanges()
{
    for (int n = 0; n < models; ++n) {
        const DrawnModel m = DrawModel(firstSeed + unsigned(n));
        Rng r(m.Seed * 13u + 7u);
        auto w = Typed(m);
        for (int i = 0; i < commands; ++i) {
            Analysed(*w);
            const std::string before = SavedText(*w);
            const ModelFieldList fieldsBefore = ModelFieldsOf(*w);
            const QString humidityBefore = w->cmbHumidity->Text();
            const QString gasKBefore = w->txtSpecialSG(SpecialSG::K).Text();
            const Done d = RunRandomCommand(*w, r);
            if (qEnvironmentVariableIsSet("ZOLT_WINDOW_VERBOSE"))
                qInfo("command %d: %s%s", i, qPrintable(d.Name), w->Session.ModelChanged ? " (marked)" : "");
            if (!d.Edit)
                continue;
            const bool changed = SavedText(*w) != before;
            const bool marked = w->Session.ModelChanged;
            QStringList faults;
            Tally& t = tallies[7];
            if (changed && !marked) {
                Snapshot a, b;
                a.Saved = before;
                b.Saved = SavedText(*w);
                if (d.Name.startsWith(QLatin1String("window frmMoreConstraints")) && OnlyRatioBoundsRaised(fieldsBefore, ModelFieldsOf(*w))) {
                    ++t.Kept;
                    ++t.KeptBy[QLatin1String(RatioRaise)];
                } else {
                    faults << QStringLiteral("the saved text changed, the model is not marked changed: %1")
                                  .arg(SavedTextDifference(a, b).join(QString()));
                }
            }
            if (!changed && marked) {
                const QString why = MarkedWithoutChange(*w, d.Name, d.Typed, d.Before, d.Box, humidityBefore, gasKBefore);
                if (why.isEmpty()) {
                    faults << QStringLiteral("marked changed, the saved text is the same");
                } else {
                    ++t.Kept;
                    ++t.KeptBy[why];
                }
            }
            Check(7, m, QStringLiteral("command %1: %2").arg(i).arg(d.Name), faults);
        }
    }
    Report(7, "marked changed");
    QVERIFY2(tallies[7].Failures.isEmpty(), "see the failures above");
}

void TestWindowProperties::shownIsStored()
{
    for (int n = 0; n < models; ++n) {
        const DrawnModel m = DrawModel(firstSeed + unsigned(n));
        Rng r(m.Seed * 11u + 3u);
        auto w = Typed(m);
        Check(6, m, QStringLiteral("the typed model analysed"), ShownNotStored(*w));
        for (int i = 0; i < commands; ++i) {
            const Done d = RunRandomCommand(*w, r);
            if (qEnvironmentVariableIsSet("ZOLT_WINDOW_VERBOSE"))
                qInfo("command %d: %s", i, qPrintable(d.Name));
            if (d.Box) {
                const QString shown = d.Box->Text();
                bool typedNumber = false, shownNumber = false;
                const double typed = d.Typed.trimmed().toDouble(&typedNumber), now = shown.trimmed().toDouble(&shownNumber);
                QStringList faults;
                if (shown != d.Typed && shown != d.Before && !(typedNumber && shownNumber && typed == now)) {
                    // The messages the command showed, to tell a value the
                    // program replaced with a word from one it replaced silently.
                    QString told;
                    for (const QString& text : Shown())
                        told += QStringLiteral(", after the message \"%1\"").arg(text);
                    faults << QStringLiteral("typed \"%1\", the box shows \"%2\"%3").arg(d.Typed, shown, told);
                }
                Check(6, m, QStringLiteral("command %1: %2").arg(i).arg(d.Name), faults);
            }
            if (r.Chance(0.25)) {
                Analyse(*w);
                Check(6, m, QStringLiteral("analysed after command %1 (%2)").arg(i).arg(d.Name), ShownNotStored(*w));
            }
        }
    }
    Report(6, "shown is stored");
    qInfo("    passed over %d times: the bores of an omitted cylinder (its stage cell shows 0 or nothing), which the "
          "analysis leaves out and the record holds as 0", omittedCylinders);
    QVERIFY2(tallies[6].Failures.isEmpty(), "see the failures above");
}

void TestWindowProperties::orderDoesNotMatter()
{
    for (int n = 0; n < models; ++n) {
        const DrawnModel m = DrawModel(firstSeed + unsigned(n));
        const Snapshot inOrder = TakeSnapshot(*Typed(m));
        Rng order(m.Seed * 7u + 5u);
        auto w = Fresh();
        TypeModel(*w, m, &order);
        Analyse(*w);
        Check(5, m, QStringLiteral("typed in another order"), Differences(inOrder, TakeSnapshot(*w)));
    }
    Report(5, "order");
    QVERIFY2(tallies[5].Failures.isEmpty(), "see the failures above");
}

QTEST_MAIN(TestWindowProperties)
#include "tst_windowproperties.moc"
