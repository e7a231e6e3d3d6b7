// Every control and command that changes what Save writes marks the model
// changed and locks the results.  The sweep starts from a typed, saved and
// analysed model, works each control as the user does (typing into boxes,
// choosing in lists, ticking boxes, typing table cells, pressing buttons,
// links and menu entries, with every window they open closed again), and
// compares the text Save would write before and after.
#include "MainWindowFixture.h"
#include "TypedTwoStageUnit.h"
#include "SweepActions.h"
#include "WindowWalk.h"

#include "files/ModelFileFormat.h"
#include "foundation/ToolWindows.h"
#include "mainwindow/DynamicWindows.h"
#include "mainwindow/ModelFileScreen.h"
#include "mainwindow/ModelFiles.h"
#include "mainwindow/FileCommands.h"
#include "mainwindow/UnitEntryWindow.h"
#include "mainwindow/frmViewerOptions.h"
#include "mainwindow/frmMainControls.h"
#include "platform/CommonDialog.h"
#include "platform/MSFlexGrid.h"
#include "platform/SSTab.h"
#include "toolwindows/databases/DatabaseWindows.h"
#include "toolwindows/reference/ReferenceWindows.h"
#include "toolwindows/tuning/TuningWindows.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QPointer>
#include <algorithm>
#include <functional>
#include <typeinfo>
#include <set>

using namespace zolt;
using namespace zolt::testing;

namespace {

struct Outcome {
    QString name;
    bool textChanged = false;
    bool marked = false;
    bool locked = false;
};

} // namespace

class TestModelChanged : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowEnv> env;
    std::unique_ptr<frmMain> w;
    QList<Outcome> outcomes;

    Outcome Try(const QString& name, const std::function<void()>& act, const std::function<bool(QWidget&)>& edit = {})
    {
        Answer();
        FileDialogScript::Clear();
        FileDialogScript::Push(QString()); // a file dialog is cancelled
        Analysed(*w);
        const std::string before = SavedText(*w);
        WithWindowsClosed(act, edit);
        Outcome o{name, SavedText(*w) != before, w->Session.ModelChanged, !w->SSTab1->TabEnabled(MainTab::Performance)};
        outcomes << o;
        return o;
    }

    QString Name(const QObject* c) { return ControlName(*w, c); }

    void TypeBox(TextBox& box)
    {
        box.SetFocus();
        box.selectAll();
        QTest::keyClicks(&box, OtherValue(box.Text()));
        box.LostFocus.Raise();
    }

    void TypeCell(MSFlexGrid& g, int row, int col)
    {
        g.SetFocus();
        g.setRow(row);
        g.setCol(col);
        const QString keys = OtherValue(g.TextMatrix(row, col));
        QTest::keyClick(&g, keys.at(0).toLatin1());
        if (!w->txtGridBox->isVisible())
            return;
        QTest::keyClicks(w->txtGridBox, keys.mid(1));
        QTest::keyClick(w->txtGridBox, Qt::Key_Return);
    }

    //! A cell of a model table made current, as a click on it does.
    void ClickCell(int table, int row, int col)
    {
        MSFlexGrid& g = w->MSFlexGrid1(table);
        w->SSTab1->setTab(table == Table::Cylinders ? MainTab::Cylinders
                          : table <= Table::Throws   ? MainTab::StagesThrows
                                                     : MainTab::LoadSteps);
        g.SetFocus();
        w->setCurrentGridIndex(table);
        g.setRow(row);
        g.setCol(col);
    }

    //! Works every box, list, check box, option, table cell, button and
    //! link of a page.
    void WalkPage(int tab)
    {
        w->SSTab1->setTab(tab);
        QWidget* page = w->SSTab1->Page(tab);
        const auto usable = [page](QWidget* c) { return c->isVisibleTo(page) && c->isEnabled(); };
        for (TextBox* b : Controls<TextBox>(*page))
            if (usable(b) && !b->Locked() && b != w->txtGridBox)
                Try(Name(b), [&] { TypeBox(*b); });
        for (MultiTextBox* b : Controls<MultiTextBox>(*page))
            if (usable(b) && !b->Locked())
                Try(Name(b), [&] { b->setText(b->Text() + QStringLiteral(" more")); });
        for (ComboBox* c : Controls<ComboBox>(*page))
            if (usable(c))
                Try(Name(c), [&] {
                    if (c->ListCount() > 1)
                        c->setListIndex((c->ListIndex() + 1) % c->ListCount());
                    else
                        c->setText(OtherValue(c->Text()));
                });
        for (CheckBox* c : Controls<CheckBox>(*page))
            if (usable(c))
                Try(Name(c), [&] { c->setValue(c->Value() == vbChecked ? vbUnchecked : vbChecked); });
        for (OptionButton* o : Controls<OptionButton>(*page))
            if (usable(o) && !o->Value())
                Try(Name(o), [&] { o->setValue(true); });
        for (MSFlexGrid* g : Controls<MSFlexGrid>(*page)) {
            int table = -1;
            for (const auto& [i, m] : w->MSFlexGrid1)
                if (m == g)
                    table = i;
            if (table < 0 || !usable(g))
                continue;
            int col = g->FixedCols();
            while (col < g->Cols() && g->ColWidth(col) <= 0)
                ++col;
            for (int r = g->FixedRows(); r < g->Rows() && col < g->Cols(); ++r)
                if (g->RowHeight(r) > 0)
                    Try(QStringLiteral("MSFlexGrid1(%1) cell %2,%3").arg(table).arg(r).arg(col),
                        [&] { TypeCell(*g, r, col); });
        }
        // Buttons and links, with the windows they open worked as the user
        // does.  The advanced-settings link starts a new model (File > New),
        // which is no edit.
        for (CommandButton* b : Controls<CommandButton>(*page))
            if (usable(b))
                Try(Name(b), [&] { b->Press(); }, EditWindow);
        for (const auto& [i, l] : w->Label35)
            if (i != Link::FrameData && page->isAncestorOf(l) && usable(l))
                Try(Name(l), [&, l = l] { l->Click.Raise(); }, EditWindow);
    }

private slots:
    void initTestCase()
    {
        RegisterTuningWindows();
        RegisterDatabaseWindows();
        RegisterReferenceWindows();
        RegisterDynamicWindows();
        UnitEntryInputBox() = [](const QString&, const QString&, const QString&) { return QString(); };
    }

    void init()
    {
        env = std::make_unique<MainWindowEnv>();
        w = LoadedWindow();
        w->show();
        QApplication::setActiveWindow(w.get());
        TypeTwoStageUnit(*w);
        w->Session.ModelFileName = env->data + QStringLiteral("sweep.zlt");
        QVERIFY(WriteModelFile(*w, w->Session.ModelFileName));
        QVERIFY(!w->Session.ModelChanged);
        outcomes.clear();
    }

    void cleanup()
    {
        FileDialogScript::Clear();
        w.reset();
        env.reset();
    }

    void everyEditMarksTheModelChanged();
    void fileCommandsMarkWhatTheyStore();
    void closeBoxOfTheDriverAndTuningWindowsChangesNothing();
    void aTabThatFillsEmptyCellsMarksTheModelChanged();
    void aPasteIntoABoxMarksTheModelChangedBeforeTheBoxIsLeft();
    void theElevationBoxMarksTheModelExactlyWhenItsSavedFormChanges();
    void leavingTheElevationBoxAgainChangesNothing();
};

void TestModelChanged::leavingTheElevationBoxAgainChangesNothing()
{
    // A typed elevation is taken when the box is left.  A command given with
    // the focus still in the box leaves it without moving the focus, so the
    // box is left once more when the focus goes: that second leave finds
    // nothing new, and the pressure it writes again is the one the box holds.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    const struct {
        const char* name;
        std::function<void()> act;
    } commands[] = {
        {"a tab shown", [this] { w->SSTab1->setTab(MainTab::GasData); }},
        {"another box entered", [this] { w->Text1(Box::UnitName).SetFocus(); }},
        {"a check box clicked and back", [this] {
             CheckBox& c = *w->chkCollapseAFcells;
             for (int i = 0; i < 2; ++i)
                 c.setValue(c.Value() == vbChecked ? vbUnchecked : vbChecked);
         }},
    };
    QStringList faults;
    const QString typed[] = {QStringLiteral("1171.1"), QStringLiteral("822.315"), QStringLiteral("1054.000")};
    int n = 0;
    for (const auto& c : commands) {
        w->SSTab1->setTab(MainTab::GeneralFrame);
        QApplication::setActiveWindow(w.get());
        w->txtElevation->SetFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtElevation));
        const QString elevation = typed[n++];
        w->txtElevation->selectAll();
        QTest::keyClicks(w->txtElevation, elevation);
        w->txtElevation->LostFocus.Raise();
        if (QApplication::focusWidget() != w->txtElevation) {
            faults << QLatin1String(c.name) + QStringLiteral(": the focus left the box");
            continue;
        }
        // A further edit in the box is still an edit of the model.
        Analysed(*w);
        std::string before = SavedText(*w);
        QTest::keyClick(w->txtElevation, Qt::Key_End);
        QTest::keyClick(w->txtElevation, '5');
        if (SavedText(*w) == before || !w->Session.ModelChanged)
            faults << QLatin1String(c.name) + QStringLiteral(": a digit typed after the box was left is not marked");
        w->txtElevation->setText(elevation);
        w->txtElevation->LostFocus.Raise();
        Analysed(*w);
        before = SavedText(*w);
        WithWindowsClosed(c.act);
        if (QApplication::focusWidget() == w->txtElevation)
            w->Text1(Box::UnitName).SetFocus();
        if (SavedText(*w) != before)
            faults << QLatin1String(c.name) + QStringLiteral(": the saved text changed");
        else if (w->Session.ModelChanged)
            faults << QLatin1String(c.name) + QStringLiteral(": marked changed, the saved text is the same");
        if (w->txtElevation->Text() != elevation)
            faults << QLatin1String(c.name) + QStringLiteral(": the box shows \"%1\", not \"%2\"").arg(w->txtElevation->Text(), elevation);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestModelChanged::aPasteIntoABoxMarksTheModelChangedBeforeTheBoxIsLeft()
{
    // A number pasted into a box of the General page, by the Edit menu and
    // by the keys, with the focus left in the box: the saved text holds it
    // at once, so the model is marked changed at once (Exit asks about a
    // model that is marked).  The paste replaces the selected text with the
    // copied text as it stands.
    w->SSTab1->setTab(MainTab::GeneralFrame);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    const struct {
        const char* name;
        TextBox* box;
    } boxes[] = {{"txtElevation", w->txtElevation}, {"Text1(1)", &w->Text1(Box::AtmosphericPressure)}};
    enum Road { EditMenu, CtrlV };
    QStringList faults;
    for (const auto& b : boxes)
        for (Road road : {EditMenu, CtrlV}) {
            const QString name = QLatin1String(b.name) + (road == EditMenu ? QStringLiteral(", menu Paste") : QStringLiteral(", Ctrl+V"));
            Answer();
            Analysed(*w);
            b.box->SetFocus();
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(b.box));
            const QString held = b.box->Text();
            b.box->selectAll();
            w->Session.ModelChanged = false;
            const std::string before = SavedText(*w);
            QGuiApplication::clipboard()->setText(QStringLiteral("17.1"));
            if (road == EditMenu)
                w->mnuPaste->Press();
            else
                QTest::keySequence(b.box, QKeySequence::Paste);
            if (b.box->Text() != QStringLiteral("17.1"))
                faults << name + QStringLiteral(": the box shows \"%1\", not the copied \"17.1\"").arg(b.box->Text());
            if (QApplication::focusWidget() != b.box)
                faults << name + QStringLiteral(": the paste left the box");
            else if (SavedText(*w) == before)
                faults << name + QStringLiteral(": the saved text is the same");
            else if (!w->Session.ModelChanged)
                faults << name + QStringLiteral(": the saved text changed, the model is not marked changed");
            // The box's own text back, the box left as the user leaves it.
            b.box->setText(held);
            w->Text1(Box::UnitName).SetFocus();
        }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestModelChanged::theElevationBoxMarksTheModelExactlyWhenItsSavedFormChanges()
{
    // The elevation box is saved only when it holds a typed figure other
    // than the one the pressure gives.  Each edit is made with the focus kept
    // in the box: the model is marked exactly when the saved text moves.
    w->SSTab1->setTab(MainTab::GeneralFrame);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    const struct {
        const char* before; // null: the figure the pressure gives
        const char* typed;  // null: the figure the pressure gives
        bool changes;
    } cases[] = {
        {nullptr, "", false},       // emptied: nothing typed is saved
        {nullptr, nullptr, false},  // typed again as it was
        {nullptr, "2500", true},
        {"2500", "", true},         // a typed figure taken away
        {"2500", nullptr, true},    // the pressure's own figure typed over it
        {"2500", "2500", false},
    };
    QStringList faults;
    for (const auto& c : cases) {
        Answer();
        w->Text1(Box::UnitName).SetFocus();
        w->ShowSiteElevation();
        const QString derived = w->txtElevation->Text();
        if (c.before) {
            w->txtElevation->SetFocus();
            w->txtElevation->setText(QString::fromLatin1(c.before));
            w->Text1(Box::UnitName).SetFocus();
        }
        w->txtElevation->SetFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtElevation));
        w->Session.ModelChanged = false;
        const std::string before = SavedText(*w);
        // One edit, as a paste over the whole text makes it.
        w->txtElevation->selectAll();
        w->txtElevation->insert(c.typed ? QString::fromLatin1(c.typed) : derived);
        const bool changed = SavedText(*w) != before;
        const QString name = QStringLiteral("\"%1\" typed over \"%2\"")
                                 .arg(c.typed ? QString::fromLatin1(c.typed) : derived, c.before ? QString::fromLatin1(c.before) : derived);
        if (changed != c.changes)
            faults << name + (changed ? QStringLiteral(": the saved text changed") : QStringLiteral(": the saved text is the same"));
        if (w->Session.ModelChanged != changed)
            faults << name + (changed ? QStringLiteral(": not marked changed") : QStringLiteral(": marked changed"));
        w->Text1(Box::UnitName).SetFocus();
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestModelChanged::aTabThatFillsEmptyCellsMarksTheModelChanged()
{
    // A cell the tab fills with its default when it is empty, emptied as a
    // cut leaves it; the model then saved and analysed, and the tab shown.
    const struct {
        const char* name;
        int table, row, col, tab;
    } cases[] = {
        {"throw of cylinder 2", Table::Cylinders, 3, 3, MainTab::Cylinders},
        {"specific gravity of stage 2", Table::Stages, 1, 2, MainTab::StagesThrows},
    };
    for (const auto& c : cases) {
        w->SSTab1->setTab(MainTab::GeneralFrame);
        w->MSFlexGrid1(c.table).setTextMatrix(c.row, c.col, QString());
        QVERIFY(WriteModelFile(*w, w->Session.ModelFileName));
        Answer();
        w->Form_KeyDown(vbKey::F10, 0);
        w->Session.ModelChanged = false;
        const std::string before = SavedText(*w);
        w->SSTab1->setTab(c.tab);
        QVERIFY2(!w->MSFlexGrid1(c.table).TextMatrix(c.row, c.col).isEmpty(), c.name);
        QVERIFY2(SavedText(*w) != before, c.name);
        QVERIFY2(w->Session.ModelChanged, c.name);
        QVERIFY2(!w->SSTab1->TabEnabled(MainTab::Performance), c.name);
        // Shown again with nothing left to fill: no change.
        w->SSTab1->setTab(MainTab::GeneralFrame);
        w->Session.ModelChanged = false;
        w->SSTab1->setTab(c.tab);
        QVERIFY2(!w->Session.ModelChanged, c.name);
    }
}

void TestModelChanged::closeBoxOfTheDriverAndTuningWindowsChangesNothing()
{
    // A cell typed into, then the close box: nothing is stored, so the model
    // stays unchanged and its results open.
    const auto typeThenCloseBox = [](QWidget& win) {
        for (MSFlexGrid* g : Controls<MSFlexGrid>(win))
            if (g->isVisible() && g->isEnabled() && g->Rows() > g->FixedRows() && g->Cols() > g->FixedCols()) {
                g->SetFocus();
                g->setRow(g->FixedRows());
                g->setCol(g->FixedCols());
                QTest::keyClick(g, '3');
                if (auto* editor = dynamic_cast<TextBox*>(QApplication::focusWidget()))
                    QTest::keyClick(editor, Qt::Key_Return);
                break;
            }
        QPointer<QWidget> close = &win;
        QTimer::singleShot(0, &win, [close] {
            if (close)
                close->close();
        });
        return true;
    };
    for (MenuItem* item : {w->menuEngineHP, w->mnuAuxTuneCoeffs}) {
        const Outcome o = Try(item->Caption(), [&] { item->Press(); }, typeThenCloseBox);
        QVERIFY2(!o.textChanged && !o.marked && !o.locked,
                 qPrintable(o.name + QStringLiteral(": %1 %2 %3").arg(o.textChanged).arg(o.marked).arg(o.locked)));
    }
}

void TestModelChanged::everyEditMarksTheModelChanged()
{
    // A load step unticked beside the plot of the analysed unit, then ticked
    // again.
    Answer();
    w->Form_KeyDown(vbKey::F10, 0);
    QVERIFY2(w->SSTab1->TabEnabled(MainTab::Performance), qPrintable(w->txtAnalyzeResults->Text()));
    QCOMPARE(w->lstLoadSteps->ListCount(), 2);
    for (bool tick : {false, true})
        Try(QStringLiteral("lstLoadSteps"), [&] {
            w->SSTab1->setTab(MainTab::Performance);
            w->lstLoadSteps->setListIndex(1);
            w->lstLoadSteps->setSelected(1, tick);
        });

    for (int tab : {MainTab::GeneralFrame, MainTab::GasData, MainTab::Cylinders, MainTab::StagesThrows,
                    MainTab::LoadSteps, MainTab::Tuning})
        WalkPage(tab);

    // The table commands, on a cell of the cylinder table and of the load steps.
    const auto key = [this](int table, int code, int shift) {
        return [this, table, code, shift] {
            int k = code;
            w->MSFlexGrid1(table).KeyDown.Raise(k, shift);
        };
    };
    const struct {
        const char* name;
        int table, row, col;
        std::function<void()> act;
    } tableCommands[] = {
        {"Delete", Table::Cylinders, 5, 1, key(Table::Cylinders, vbKey::Delete, 0)},
        {"Ctrl+X", Table::Cylinders, 5, 3, key(Table::Cylinders, 'X', vbCtrlMask)},
        {"Ctrl+V", Table::Cylinders, 5, 1, key(Table::Cylinders, 'V', vbCtrlMask)},
        {"Ctrl+R", Table::Cylinders, 6, 2, key(Table::Cylinders, 'R', vbCtrlMask)},
        {"Ctrl+L", Table::Cylinders, 5, 4, key(Table::Cylinders, 'L', vbCtrlMask)},
        {"Ctrl+A", Table::Cylinders, 6, 1, key(Table::Cylinders, 'A', vbCtrlMask)},
        {"Ctrl+1", Table::Devices, 3, 1, key(Table::Devices, '1', vbCtrlMask)},
        {"Alt+Down", Table::Sequence, 1, 1, key(Table::Sequence, vbKey::Down, vbAltMask)},
        {"Shift+Insert", Table::Sequence, 1, 1, key(Table::Sequence, vbKey::Insert, vbShiftMask)},
        {"Shift+Delete", Table::Sequence, 1, 1, key(Table::Sequence, vbKey::Delete, vbShiftMask)},
        {"Copy column, cut column", Table::Cylinders, 5, 1, [this] { w->mnuCopy->Press(); w->mnuCut->Press(); }},
        {"Paste column", Table::Cylinders, 5, 3, [this] { w->mnuPaste->Press(); }},
        {"Popup cut", Table::Cylinders, 5, 2, [this] { w->mnuPopupCut->Press(); }},
        {"Popup paste", Table::Cylinders, 5, 4, [this] { w->mnuPopupPaste->Press(); }},
        {"Copy cylinder data", Table::Cylinders, 5, 3, [this] { w->mnuCopyCylinderData->Press(); }},
        {"Copy from column 1", Table::Cylinders, 5, 3, [this] { w->mnuCopyFromCol(0).Press(); }},
        {"Quick-list cylinder", Table::Cylinders, 5, 3, [this] { w->mnuQL1(0).Press(); }},
    };
    for (const auto& c : tableCommands)
        Try(QStringLiteral("MSFlexGrid1(%1) ").arg(c.table) + QLatin1String(c.name), [&] {
            ClickCell(c.table, c.row, c.col);
            c.act();
        });

    // Menu commands that edit the model or open a window that does.
    MenuItem* frmMain::*const menus[] = {
        &frmMain::mnuClrAsVol, &frmMain::mnuClrAsVol, &frmMain::mnuEstVND, &frmMain::mnuSnychVVPs,
        &frmMain::mnuLimitErrorsToggle, &frmMain::menuEngineHP,
        &frmMain::mnuMoreConstraints, &frmMain::mnuBetaCoeffs, &frmMain::mnuAuxTuneCoeffs, &frmMain::mnuDefineSSPercs,
        &frmMain::mnuCalcFrameDerate, &frmMain::mnuClrCalc, &frmMain::mnuAddLiner, &frmMain::mnuEstimateValveItems,
        &frmMain::mnuRfWorksheet, &frmMain::mnuRadialValve, &frmMain::mnuMassFlow, &frmMain::mnuRevenueCalc,
        &frmMain::mnuUndo};
    for (MenuItem* frmMain::*m : menus) {
        MenuItem* item = (*w).*m;
        Try(QStringLiteral("menu ") + item->Caption().remove(QLatin1Char('&')), [&] { item->Press(); }, EditWindow);
    }

    // The torque-effort inputs, whose button is on no page of the sweep.
    Try(QStringLiteral("Command1(13)"), [&] { w->Command1(Cmd1::TorqueEffortItems).Press(); }, EditWindow);

    // A frame picked from the list.
    Try(QStringLiteral("lstFrames double-click"), [&] {
        w->SSTab1->setTab(MainTab::GeneralFrame);
        w->lstFrames->setListIndex(0);
        w->lstFrames->DblClick.Raise();
    });

    // The list of saved points on the Performance tab, which is saved with
    // the model: two points, then every command of the list.
    w->SSTab1->setTab(MainTab::Performance);
    const auto points = [this](int b) { return [this, b] { w->cmdPoints(b).Press(); }; };
    const auto pick = [this](int row) { w->lstPoints->setListIndex(row); };
    points(PointButton::Add)();
    TypeBox(w->txtOpCond(OpCond::Speed));
    points(PointButton::Add)();
    QCOMPARE(w->lstPoints->ListCount(), 2);
    const struct {
        const char* name;
        std::function<void()> act;
    } pointCommands[] = {
        {"cmdPoints(0) Add Point", points(PointButton::Add)},
        {"lstPoints click", [&] { pick(0); }},
        {"cmdPoints(7) Update Point, then a line", [&] {
             pick(0);
             TypeBox(w->txtOpCond(OpCond::Speed));
             points(PointButton::Update)();
             w->lstPoints->setListIndex(1);
         }},
        {"cmdPoints(5) Generate Points Report, Yes", [&] { Answer({6}); points(PointButton::Report)(); }},
        {"cmdPoints(5) Generate Points Report, No", [&] { Answer({7}); points(PointButton::Report)(); }},
        {"cmdPoints(8) Sensitivity", points(PointButton::Sensitivity)},
        {"cmdAddPoint", [&] { w->cmdAddPoint->Press(); }},
        {"cmdPoints(1) Delete Point", [&] { pick(0); points(PointButton::Delete)(); }},
        {"cmdPoints(2) Clear All, No", [&] { Answer({7}); points(PointButton::ClearAll)(); }},
        {"cmdPoints(2) Clear All, Yes", [&] { Answer({6}); points(PointButton::ClearAll)(); }},
    };
    for (const auto& c : pointCommands)
        Try(QLatin1String(c.name), c.act, EditWindow);
    QCOMPARE(w->lstPoints->ListCount(), 0);

    // What is saved with the model but feeds no result marks the model
    // changed and leaves the results open: the project notes, the
    // miscellaneous data items, the list of saved points and the load steps
    // ticked beside the plot (the unit record follows the tick at once).
    const QStringList noResult = {QStringLiteral("txtUnitNotes"), QStringLiteral("Command1(11)"),
                                  QStringLiteral("lstLoadSteps"), QStringLiteral("cmdPoints(0) Add Point"),
                                  QStringLiteral("cmdPoints(7) Update Point, then a line"),
                                  QStringLiteral("cmdPoints(1) Delete Point"), QStringLiteral("cmdPoints(2) Clear All, Yes")};
    QStringList faults, changing;
    for (const Outcome& o : outcomes) {
        if (!o.textChanged)
            continue;
        changing << o.name;
        if (!o.marked || (!o.locked && !noResult.contains(o.name)))
            faults << o.name + (o.marked ? QStringLiteral(": results left open") : QStringLiteral(": not marked"));
    }
    qInfo("%d cases, %d change the saved text", int(outcomes.size()), int(changing.size()));
    if (!faults.isEmpty())
        for (const Outcome& o : outcomes)
                qInfo("%s %s%s%s", qPrintable(o.name), o.textChanged ? "CHANGED" : "same", o.marked ? " marked" : "",
                  o.locked ? " locked" : "");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestModelChanged::fileCommandsMarkWhatTheyStore()
{
    // The file commands, their file dialogs cancelled.  The viewer file is
    // made with other load-change limits and loading method in its options,
    // which the model file keeps, and then asked for once more and declined
    // at the overwrite question (no file made).  Those options feed no
    // result.
    Answer();
    w->Form_KeyDown(vbKey::F10, 0);
    QVERIFY2(w->SSTab1->TabEnabled(MainTab::Performance), qPrintable(w->txtAnalyzeResults->Text()));
    frmViewerOptions::ModalScript = [](frmViewerOptions& o) {
        for (int c : {viewer::Combo::MinLoadChange, viewer::Combo::MaxLoadChange, viewer::Combo::LoadingMethod})
            o.Combo1(c).setListIndex((o.Combo1(c).ListIndex() + 1) % o.Combo1(c).ListCount());
        o.cmdContinue->Press();
    };
    const auto openWith = OpenWithDesktop;
    OpenWithDesktop = [](const QString&) { return true; };
    MenuItem* frmMain::*const menus[] = {&frmMain::mnuSave, &frmMain::mnuSaveAs, &frmMain::mnuExportQorKernelFile,
                                         &frmMain::mnuExportZoltLockedFile, &frmMain::mnuCreateViewerFile,
                                         &frmMain::mnuCreateViewerFile};
    for (MenuItem* frmMain::*m : menus) {
        MenuItem* item = (*w).*m;
        Try(QStringLiteral("menu ") + item->Caption().remove(QLatin1Char('&')), [&] { item->Press(); });
    }
    frmViewerOptions::ModalScript = nullptr;
    OpenWithDesktop = openWith;
    QVERIFY(QFile::exists(env->data + QStringLiteral("sweep.zvf")));

    QStringList faults, changing;
    for (const Outcome& o : outcomes) {
        if (!o.textChanged)
            continue;
        changing << o.name;
        if (!o.marked || o.locked)
            faults << o.name + (o.marked ? QStringLiteral(": results locked") : QStringLiteral(": not marked"));
    }
    QCOMPARE(changing, QStringList(2, QStringLiteral("menu Create Viewer File")));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestModelChanged)
#include "tst_modelchanged.moc"
