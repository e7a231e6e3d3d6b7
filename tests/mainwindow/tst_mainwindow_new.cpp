// A new model on the main window, and the set-up that runs when the main tab changes.
#include "MainWindowFixture.h"

#include "TypedTwoStageUnit.h"
#include "WindowSnapshot.h"
#include "mainwindow/FileCommands.h"
#include "platform/CommonDialog.h"
#include "mainwindow/KernelFileIO.h"
#include "kernel/Aga8.h"
#include "kernel/Kernel.h"
#include "kernel/LimitBits.h"
#include "mainwindow/ModelFiles.h"
#include "files/ReferenceTables.h"
#include "mainwindow/ModelAnalysis.h"
#include "mainwindow/UnitEntry.h"
#include "mainwindow/UnitEntryWindow.h"
#include "mainwindow/frmMainControls.h"

#include "toolwindows/databases/DatabaseWindows.h"
#include "toolwindows/databases/frmEngineLimits.h"
#include "toolwindows/databases/frmEngineLimitsControls.h"
#include "toolwindows/tuning/TuningWindows.h"
#include "toolwindows/tuning/frmLimitErrors.h"

#include <QTest>
#include <QTimer>

using namespace zolt;
using namespace zolt::testing;

namespace {
//! Opens a tool window that stays loaded between openings through its menu
//! entry and acts on it while it shows; act closes it as the window would.
template <class Window>
void WhileShown(frmMain& w, MenuItem& menu, const QString& name, const std::function<void(Window&)>& act)
{
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* d = w.findChild<Window*>(name, Qt::FindDirectChildrenOnly);
        QVERIFY(d && d->isVisible());
        act(*d);
        seen = true;
    });
    menu.Press();
    QVERIFY(seen);
}

//! The window as a new one would show it, with the operating-point boxes'
//! blank and empty texts as one (a new window's boxes hold a blank, New
//! empties those that held a value; both show nothing).
//! The point report collects the points the engineer adds, over New and
//! Open too: it is no part of what New clears, and is left out.
Snapshot Seen(frmMain& f)
{
    Snapshot s = TakeSnapshot(f);
    for (auto& [name, value] : s.Lines)
        if (name.startsWith(QLatin1String("txtOpCond(")) && value.startsWith(QLatin1String("  [")))
            value.remove(0, 1);
    std::erase_if(s.Lines, [](const auto& line) { return line.first == QLatin1String("Text2(4)"); });
    return s;
}
} // namespace

class TestMainWindowNew : public QObject {
    Q_OBJECT
private slots:
    void init() { env = std::make_unique<MainWindowEnv>(); }
    void cleanup()
    {
        w.reset();
        env.reset();
    }
    void newModelShowsTheDefaultsOfEveryBoxAndList();
    void newModelFillsTheTablesWithTheirNewValues();
    void tablesHaveTheirShapesAndHeadings();
    void newAsksBeforeDiscardingChanges();
    void declinedNewKeepsTheTuningStateOfTheModel();
    void openCancelledInItsFileDialogKeepsTheModel();
    void listsAndBoxesThatShapeOtherControls();
    void cylindersTabFillsEmptyStageAndThrowCells_data();
    void cylindersTabFillsEmptyStageAndThrowCells();
    void stagesTabTakesGasValuesAndAppliesTheSpeedRuleOnce();
    void speedRuleDoesNotDependOnWhenTheStagesTabWasVisited();
    void stagesTabDuringAFileLoadOnlyRebuildsHeadings();
    void throwHeadingsFollowTheMaker();
    void rodWeightRowOfMaker6ShowsWhateverWasLookedAt();
    void gasTabKeepsTheResultTabsAsTheyWere();
    void loadStepsTabShowsTheMethodPageAndThrowHeadings();
    void leavingTuningAfterTuningChangesWarnsOnImportedTuning();
    void newModelForgetsResultsAndDatesOfTheLastModel();
    void newModelForgetsTheGasOfTheLastModel();
    void newModelShowsNothingOfTheLastModelsPoint();
    void newAndOpenShowTheResultTabsOfANewWindow();
    void newAfterAKernelImportIsAFreshStart();
    void unitTypedAfterNewAnalysesAsInAFreshWindow();
    void newAfterAKernelImportOnScreenShowsNoElevation();
    void openedModelWithGasKFromTheGasMarksItsFirstStageOnEveryRoad();
    void newShowsTheThrowRowsOfANewWindowAfterMakerSix();
    void framesOfTheMakerOnScreenAreListed();
    void tuningStatusTextStaysReadable();
    void newShowsTheDynamicOptionsUnchecked();
    void driverWindowOfANewModelShowsNothingOfTheLastFuelFit();
    void limitOptionsOfANewModelShowEveryCheck();
    void newShowsTheClippingChoiceInForce();
    void newAndOpenDropTheForcedTarvoMode();
    void stageGasValuesCopiedByTheTabFollowTheGas();
    void flangeOnlyChoiceByHandOutlivesTheSpeedRule();

private:
    std::unique_ptr<MainWindowEnv> env;
    std::unique_ptr<frmMain> w;
};

void TestMainWindowNew::newModelShowsTheDefaultsOfEveryBoxAndList()
{
    w = LoadedWindow();
    const QStringList expected = {"",   "14.696", "14.70", "60",  "30",  "100", "0",  "30",  "3.5", "",  "",
                                  "",   "0",      "0",     "0",   "",    "1",   "",   "",    "",    "",  "",
                                  "",   "",       "60",    "100", "55",  "120", "55", "120", "55",  "120", "55",
                                  "120", "55",    "120",   "55",  "120", "10",  "1",  "1"};
    for (int i = 0; i <= 40; ++i)
        QVERIFY2(w->Text1(i).Text() == expected[i], qPrintable(QStringLiteral("Text1(%1)").arg(i)));
    // List positions of a new model (Combo1(5) "200", the slippage list "No").
    const int positions[] = {0, 1, 0, 0, 0, 13, 0, 1, 1, 0, 0};
    for (int i = 0; i <= 10; ++i)
        QVERIFY2(w->Combo1(i).ListIndex() == positions[i], qPrintable(QStringLiteral("Combo1(%1)").arg(i)));
    QCOMPARE(w->Combo1(5).Text(), QStringLiteral("200"));
    QCOMPARE(w->Combo1(7).Text(), QStringLiteral("No"));
    QVERIFY(w->optGasMethod(0).Value());
    QVERIFY(w->optVol(0).Value());
    QCOMPARE(w->SSTab6->Tab(), 0);
    QCOMPARE(w->cmbHumidity->Text(), QStringLiteral("100"));
    QCOMPARE(w->cmbGas->Text(), QStringLiteral("Set 1"));
    QCOMPARE(w->cmbLSSelection->Text(), QStringLiteral("Manual"));
    for (int i = 0; i <= 31; ++i)
        QCOMPARE(w->txtVol(i).Text(), QStringLiteral("0"));
    for (int i = 0; i <= 20; ++i)
        QCOMPARE(w->txtAGA(i).Text(), QStringLiteral("0"));
    for (int i = 0; i <= 4; ++i)
        QCOMPARE(w->txtGas(i).Text(), QStringLiteral("N/A"));
    QCOMPARE(w->txtSpecialSG(0).Text(), QStringLiteral("0"));
    QCOMPARE(w->chkOldRodLoads->Value(), vbChecked);
    QCOMPARE(w->chkOldRodLoads->Tag(), QStringLiteral("NOT SET"));
    for (int i : {4, 5, 6})
        QCOMPARE(w->chkZoltOptions(i).Value(), vbUnchecked);
    for (int t : {6, 7, 8})
        QVERIFY(!w->SSTab1->TabEnabled(t));
    QCOMPARE(w->CurrentLoadStep(), -1);
    QCOMPARE(w->Session.ModelKernel().LimitChecksMask, 0x0FFFFFFF);
    QVERIFY(!w->Session.ModelChanged);
    QCOMPARE(w->FlowAdj, 1.0f);
    // Composed at load from the caption and the AGA-8 range table.
    QCOMPARE(w->txtAGA(0).ToolTipText(), QStringLiteral(" Mole Percent of Methane (C1): Normal=45%..100%, Extended=0%..100% "));
    QCOMPARE(w->Label1(29).ToolTipText(), w->txtAGA(0).ToolTipText());
    // Cross references: the AGA-8 box and the extended-gas row of a component.
    QCOMPARE(w->txtVol(25).Tag(), QStringLiteral("1:312"));
    QCOMPARE(w->txtVol(7).Tag(), QStringLiteral(":71"));
    QCOMPARE(w->txtAGA(17).Tag(), QStringLiteral(":318"));
}

void TestMainWindowNew::newModelFillsTheTablesWithTheirNewValues()
{
    w = LoadedWindow();
    MSFlexGrid& cyl = w->MSFlexGrid1(0);
    struct Row {
        int row;
        const char* he;
        const char* ce;
    };
    // Every data row; the valve rows (8, 12, 13, 17) stay empty.
    const Row rows[] = {{2, "", ""},       {3, "", ""},       {4, "1", "1"},     {5, "", ""},     {6, "0", ""},
                        {7, "", ""},       {8, "", ""},       {9, "Y", "Y"},     {10, "100", "100"}, {11, "100", "100"},
                        {12, "", ""},      {13, "", ""},      {14, "N", "N"},    {15, "100", "100"}, {16, "100", "100"},
                        {17, "", ""},      {18, "", ""},      {19, "0", "0"},    {20, "", ""},     {21, "1", "1"},
                        {22, "1", "1"},    {23, "1", "1"},    {24, "1", "1"},    {25, "0", "0"},   {26, "0", "0"},
                        {27, "0", "0"},    {28, "0", "0"},    {29, "0", "0"},    {30, "0", "0"},   {31, "0", "0"},
                        {32, "0", "0"},    {33, "0", "0"}};
    const auto checkCylinderTable = [&] {
        for (const Row& r : rows)
            for (int c = 1; c <= 10; ++c) {
                QCOMPARE(cyl.TextMatrix(r.row, 2 * c - 1), QString::fromLatin1(r.he));
                QCOMPARE(cyl.TextMatrix(r.row, 2 * c), QString::fromLatin1(r.ce));
            }
    };
    checkCylinderTable();
    if (QTest::currentTestFailed())
        return;
    for (int s = 1; s <= 6; ++s) {
        for (int r = 1; r <= 3; ++r)
            QCOMPARE(w->MSFlexGrid1(1).TextMatrix(r, s), QString());
        for (int r = 4; r <= 11; ++r)
            QCOMPARE(w->MSFlexGrid1(1).TextMatrix(r, s), QStringLiteral("0"));
    }
    for (int t = 1; t <= 10; ++t)
        for (int r = 1; r <= 7; ++r)
            QCOMPARE(w->MSFlexGrid1(2).TextMatrix(r, t), r == 6 ? QStringLiteral("0") : QString());

    // New empties what an earlier model left in the tables.
    w->MSFlexGrid1(3).setTextMatrix(5, 1, QStringLiteral("12.5"));
    w->MSFlexGrid1(7).setTextMatrix(201, 21, QStringLiteral("9"));
    w->MSFlexGrid1(5).setTextMatrix(4, 10, QStringLiteral("0.5"));
    cyl.setTextMatrix(5, 3, QStringLiteral("8.5"));
    cyl.setTextMatrix(8, 1, QStringLiteral("3"));
    cyl.setTextMatrix(17, 2, QStringLiteral("4.5"));
    w->Session.ModelChanged = false;
    w->mnuNew->Press();
    checkCylinderTable();
    QCOMPARE(w->MSFlexGrid1(3).TextMatrix(5, 1), QString());
    QCOMPARE(w->MSFlexGrid1(7).TextMatrix(201, 21), QString());
    QCOMPARE(w->MSFlexGrid1(5).TextMatrix(4, 10), QString());
    QCOMPARE(cyl.TextMatrix(5, 3), QString());
}

void TestMainWindowNew::tablesHaveTheirShapesAndHeadings()
{
    w = LoadedWindow();
    struct Shape {
        MSFlexGrid* g;
        int rows, cols, fixedRows, fixedCols;
    };
    const Shape shapes[] = {{&w->MSFlexGrid1(0), 34, 21, 2, 1}, {&w->MSFlexGrid1(1), 12, 7, 1, 1},
                            {&w->MSFlexGrid1(2), 8, 11, 1, 1},  {&w->MSFlexGrid1(3), 29, 41, 3, 1},
                            {&w->MSFlexGrid1(5), 399, 11, 1, 10}, {&w->MSFlexGrid1(7), 202, 22, 2, 1},
                            {&w->MSFlexGrid1(9), 6, 7, 1, 1},   {&w->MSFlexGrid1(10), 2, 8, 1, 1},
                            {w->MSFlexGrid10, 1, 11, 1, 1},     {&w->ResultsGrid(0), 14, 7, 1, 1},
                            {&w->ResultsGrid(1), 11, 9, 1, 1},  {&w->ResultsGrid(2), 21, 17, 1, 1},
                            {&w->ResultsGrid(3), 11, 5, 1, 1}};
    for (const Shape& s : shapes) {
        QCOMPARE(s.g->Rows(), s.rows);
        QCOMPARE(s.g->Cols(), s.cols);
        QCOMPARE(s.g->FixedRows(), s.fixedRows);
        QCOMPARE(s.g->FixedCols(), s.fixedCols);
    }
    MSFlexGrid& dev = w->MSFlexGrid1(3);
    QCOMPARE(dev.TextMatrix(3, 0), QStringLiteral("A"));
    QCOMPARE(dev.TextMatrix(28, 0), QStringLiteral("Z"));
    QCOMPARE(dev.TextMatrix(0, 37), QStringLiteral("# 10"));
    QCOMPARE(dev.TextMatrix(1, 39), QStringLiteral("CE"));
    QCOMPARE(dev.ColWidth(38), 0);
    QCOMPARE(dev.ColWidth(40), 0);
    MSFlexGrid& clr = w->MSFlexGrid1(7);
    QCOMPARE(clr.TextMatrix(2, 0), QStringLiteral("1"));
    QCOMPARE(clr.TextMatrix(201, 0), QStringLiteral("200"));
    QCOMPARE(clr.TextMatrix(0, 2), QStringLiteral("Cyl #1"));
    QCOMPARE(clr.TextMatrix(1, 21), QStringLiteral("CE"));
    QCOMPARE(w->MSFlexGrid1(4).TextMatrix(0, 1), QStringLiteral("Volume Device(s) Open "));
    QCOMPARE(w->MSFlexGrid1(0).TextMatrix(0, 19), QStringLiteral("Cyl #10"));
    QCOMPARE(w->MSFlexGrid1(0).TextMatrix(33, 0), QStringLiteral("VVCP: Min. Stroke Allowed (in):"));
    QCOMPARE(w->MSFlexGrid1(0).CellForeColor(8, 0), QColor(0, 0, 96));
    QCOMPARE(w->ResultsGrid(1).TextMatrix(10, 0), QStringLiteral("#10:"));
    QCOMPARE(w->ResultsGrid(2).TextMatrix(20, 0), QStringLiteral("#10-CE"));
    QCOMPARE(w->ResultsGrid(3).TextMatrix(1, 0), QStringLiteral("Cylinder #1:"));
    // The widest verdict of the throw table shows whole.
    w->ResultsGrid(1).setTextMatrix(1, 8, QStringLiteral("Fail/HiForce"));
    QVERIFY(w->ResultsGrid(1).TextWidth(8) <= w->ResultsGrid(1).ColWidth(8));
    QCOMPARE(w->ResultsGrid(2).TextMatrix(0, 11), QStringLiteral(" IsenEff%"));
    // The tables that open graphs on a double click say so.
    QCOMPARE(w->ResultsGrid(1).ToolTipText(), QStringLiteral(" Double-click for Net Rod Load Graphs per Throw "));
    QCOMPARE(w->ResultsGrid(2).ToolTipText(),
             QStringLiteral(" Double-click for Pressure-Volume Graphs per Cylinder "));
    QCOMPARE(w->Picture2->ToolTipText(), QStringLiteral(" Drag mouse to move crosshair. "));
    QCOMPARE(w->lblBalanceFlowWarning->ToolTipText(), QStringLiteral(" Click here to remove warning message. "));
    // The machine-setting boxes start at no opening and no adjustment.
    for (int i = 0; i < 10; ++i)
        QCOMPARE(w->txtVVPs(i).Text(), QStringLiteral("0"));
    QCOMPARE(w->txtNstgAdj->Text(), QStringLiteral("0"));
    // The operating point is blank until a point is set, and the load step
    // caption names what it will show.
    for (int i = OpCond::SuctionPressure; i <= OpCond::Last; ++i)
        QVERIFY2(w->txtOpCond(i).Text() == QStringLiteral(" "), qPrintable(QStringLiteral("txtOpCond(%1)").arg(i)));
    QCOMPARE(w->lblLoadStepInfo->Caption(), QStringLiteral("Load Step Info"));
    // Rows hidden at load keep their values.
    QCOMPARE(w->MSFlexGrid1(0).RowHeight(19), 0);
    QCOMPARE(w->MSFlexGrid1(1).RowHeight(3), 0);
    QCOMPARE(w->MSFlexGrid1(2).RowHeight(6), 0);
    QCOMPARE(w->MSFlexGrid1(0).TextMatrix(19, 1), QStringLiteral("0"));
    // Only the fraction column of the extended gas table can be current.
    w->MSFlexGrid1(5).setCol(3);
    QCOMPARE(w->MSFlexGrid1(5).Col(), 3); // set by code it may be anything ...
    w->optGasMethod(5).setValue(true); // only the chosen method's page is enabled
    w->MSFlexGrid1(5).show();
    QTest::keyClick(&w->MSFlexGrid1(5), Qt::Key_Home);
    QCOMPARE(w->MSFlexGrid1(5).Col(), 10); // ... but the keys stay out of the fixed columns
}

void TestMainWindowNew::newAsksBeforeDiscardingChanges()
{
    w = LoadedWindow();
    w->Text1(0).setText(QStringLiteral("Unit 7"));
    QVERIFY(w->Session.ModelChanged);
    w->SSTab1->setTab(1);
    w->mnuLimitErrorsToggle->setChecked(true);
    w->lblLimitErrors->show();
    w->Session.ModelKernel().LimitChecksMask = 0;
    w->Session.ModelKernel().SavedLimitChecksMask = LimitGasRodLoad;
    w->Plot.LimitChecksSelection = LimitGasRodLoad; // the choice made for this model
    w->CurrentLoadStepValue = 3;
    // Declining, by New or by Open, keeps the model and everything shown
    // with it: the tab, the load step and the clipping choices.
    for (MenuItem* command : {w->mnuNew, w->mnuOpen}) {
        Answer({7});
        command->Press();
        QCOMPARE(w->Text1(0).Text(), QStringLiteral("Unit 7"));
        QVERIFY(w->Session.ModelChanged);
        QCOMPARE(w->SSTab1->Tab(), 1);
        QVERIFY(w->mnuLimitErrorsToggle->Checked());
        QVERIFY(!w->lblLimitErrors->isHidden());
        QCOMPARE(w->Session.ModelKernel().LimitChecksMask, 0);
        QCOMPARE(w->Session.ModelKernel().SavedLimitChecksMask, LimitGasRodLoad);
        QCOMPARE(w->Plot.LimitChecksSelection, LimitGasRodLoad);
        QCOMPARE(w->CurrentLoadStep(), 3);
    }
    QCOMPARE(Shown().value(0), QStringLiteral("Changes to current file have not been saved!\r\n\r\nAre you sure you want "
                                              "to clear existing data?"));
    QCOMPARE(MsgBoxScript::Calls().value(0).icon, 68); // Yes and No, information icon
    QCOMPARE(MsgBoxScript::Calls().value(0).header, QString()); // the box's own title
    Answer({6});
    w->mnuNew->Press();
    QCOMPARE(w->Text1(0).Text(), QString());
    QVERIFY(!w->Session.ModelChanged);
    QCOMPARE(w->windowTitle(), w->BaseCaption);
}

void TestMainWindowNew::declinedNewKeepsTheTuningStateOfTheModel()
{
    w = LoadedWindow();
    Flag& modifiedSinceTuning = w->Session.ModelKernel().Unit(1).ModifiedSinceTuning;
    modifiedSinceTuning = False; // as a tuned kernel file leaves it
    w->txtUnitNotes->setText(QStringLiteral("Station 4, unit B")); // unsaved, but no change to the tuned unit
    QVERIFY(w->Session.ModelChanged);
    QCOMPARE(modifiedSinceTuning, False);
    Answer({7});
    w->mnuNew->Press();
    QCOMPARE(modifiedSinceTuning, False);
    Answer({6});
    w->mnuNew->Press();
    QVERIFY(modifiedSinceTuning != False); // a new model is not tuned
}

void TestMainWindowNew::openCancelledInItsFileDialogKeepsTheModel()
{
    // A saved model (no question), and a changed one whose clearing the user
    // agreed to: Cancel in the file dialog leaves either as it was.
    for (const bool changed : {false, true}) {
        w = LoadedWindow();
        w->Text1(0).setText(QStringLiteral("Unit 7"));
        w->Session.ModelFileName = env->dir.path() + QStringLiteral("/unit7.zlt");
        w->Session.ModelChanged = changed;
        w->SSTab1->setTab(1);
        FileDialogScript::Clear();
        FileDialogScript::Push(QString()); // cancelled
        Answer({6});
        w->mnuOpen->Press();
        FileDialogScript::Clear();
        QCOMPARE(w->Text1(0).Text(), QStringLiteral("Unit 7"));
        QCOMPARE(w->Session.ModelChanged, changed);
        QCOMPARE(w->Session.ModelFileName, env->dir.path() + QStringLiteral("/unit7.zlt"));
        QCOMPARE(w->SSTab1->Tab(), 1);
        // The question about unsaved changes still comes before the dialog.
        QCOMPARE(Shown().size(), changed ? 1 : 0);
    }
}

void TestMainWindowNew::listsAndBoxesThatShapeOtherControls()
{
    w = LoadedWindow();
    w->Combo1(5).setText(QStringLiteral("75"));
    QCOMPARE(w->MSFlexGrid1(4).Rows(), 76);
    w->Combo1(2).setListIndex(2); // three stages: the boxes of stages 2 and 3 show
    w->chkNoCooler(0).setValue(vbChecked);
    QVERIFY(!w->Text1(28).Visible());
    QVERIFY(w->Text1(29).Visible());
    QVERIFY(w->Label1(7).Visible());
    QVERIFY(w->Text1(30).Visible());
    w->chkNoCooler(0).setValue(vbUnchecked);
    QVERIFY(w->Text1(28).Visible());
    QVERIFY(!w->Label1(7).Visible());

    // A stage without intercooler keeps the temperatures it replaced apart
    // from the boxes' new-model defaults: New shows 55 .. 120 again, however
    // often it runs.
    w->Text1(28).setText(QStringLiteral("70"));
    w->Text1(29).setText(QStringLiteral("130"));
    w->chkNoCooler(0).setValue(vbChecked);
    w->Text1(29).setText(QStringLiteral("15")); // the temperature drop
    for (int i = 0; i < 2; ++i) {
        Answer({6});
        w->mnuNew->Press();
        QCOMPARE(w->chkNoCooler(0).Value(), int(vbUnchecked));
        QCOMPARE(w->Text1(28).Text(), QStringLiteral("55"));
        QCOMPARE(w->Text1(29).Text(), QStringLiteral("120"));
    }
    // Within one model unticking still gives the replaced temperatures back.
    w->Combo1(2).setListIndex(2);
    w->Text1(28).setText(QStringLiteral("80"));
    w->chkNoCooler(0).setValue(vbChecked);
    w->chkNoCooler(0).setValue(vbUnchecked);
    QCOMPARE(w->Text1(28).Text(), QStringLiteral("80"));
    QCOMPARE(w->Text1(29).Text(), QStringLiteral("120"));
}

void TestMainWindowNew::cylindersTabFillsEmptyStageAndThrowCells_data()
{
    QTest::addColumn<int>("stagesIndex");
    QTest::addColumn<QString>("headThrow");
    QTest::addColumn<QStringList>("expected"); // stage HE, stage CE, throw HE, throw CE of cylinder 1 .. 3
    QTest::newRow("one stage, empty cells")
        << 0 << QString() << QStringList{"1", "1", "1", "1", "1", "1", "2", "2", "1", "1", "3", "3"};
    QTest::newRow("two stages: no stage default")
        << 1 << QString() << QStringList{"", "", "1", "1", "", "", "2", "2", "", "", "3", "3"};
    QTest::newRow("a head-end throw is kept, its empty crank end too")
        << 0 << QStringLiteral("2") << QStringList{"1", "1", "2", "", "1", "1", "2", "2", "1", "1", "3", "3"};
}

void TestMainWindowNew::cylindersTabFillsEmptyStageAndThrowCells()
{
    QFETCH(int, stagesIndex);
    QFETCH(QString, headThrow);
    QFETCH(QStringList, expected);
    w = LoadedWindow();
    w->Combo1(2).setListIndex(stagesIndex);
    w->Combo1(3).setListIndex(2); // three cylinders
    w->MSFlexGrid1(0).setTextMatrix(3, 1, headThrow);
    w->SSTab1->setTab(2);
    QStringList got;
    for (int c = 1; c <= 3; ++c)
        got << w->MSFlexGrid1(0).TextMatrix(2, 2 * c - 1) << w->MSFlexGrid1(0).TextMatrix(2, 2 * c)
            << w->MSFlexGrid1(0).TextMatrix(3, 2 * c - 1) << w->MSFlexGrid1(0).TextMatrix(3, 2 * c);
    QCOMPARE(got, expected);
    QCOMPARE(w->MSFlexGrid1(0).TextMatrix(3, 7), QString()); // cylinder 4 is not in the unit
}

void TestMainWindowNew::stagesTabTakesGasValuesAndAppliesTheSpeedRuleOnce()
{
    w = LoadedWindow();
    w->Combo1(2).setListIndex(1); // two stages
    w->MSFlexGrid1(1).setTextMatrix(1, 2, QStringLiteral("0.65"));
    w->Text1(10).setText(QStringLiteral("500"));
    w->SSTab1->setTab(3);
    // The gas boxes still read "N/A": numeric stage cells stay blank.
    QCOMPARE(w->MSFlexGrid1(1).TextMatrix(1, 1), QString());
    QCOMPARE(w->MSFlexGrid1(1).TextMatrix(2, 1), QString());
    QCOMPARE(w->MSFlexGrid1(1).TextMatrix(1, 2), QStringLiteral("0.65"));
    QCOMPARE(w->MSFlexGrid1(1).TextMatrix(1, 3), QString()); // stage 3 is not in the unit
    QCOMPARE(w->chkOldRodLoads->Value(), vbChecked);
    QCOMPARE(w->chkOldRodLoads->Tag(), QStringLiteral("NOT SET"));

    w->SSTab1->setTab(0);
    w->Session.ModelChanged = false;
    w->Text1(10).setText(QStringLiteral("501"));
    QCOMPARE(w->chkOldRodLoads->Value(), vbUnchecked);
    QCOMPARE(w->chkOldRodLoads->Tag(), QString());
    QVERIFY(w->Session.ModelChanged);             // the option's own click ran
    QVERIFY(w->Combo1(8).Visible());   // and showed the increment list again
    w->SSTab1->setTab(3);
    QCOMPARE(w->chkOldRodLoads->Value(), vbUnchecked);

    w->chkOldRodLoads->setValue(vbChecked); // the user's choice stands from now on
    w->SSTab1->setTab(0);
    w->Text1(10).setText(QStringLiteral("1200"));
    w->SSTab1->setTab(3);
    QCOMPARE(w->chkOldRodLoads->Value(), vbChecked);
}

// A new unit's rod-load method follows its speed whether the Stages/Throws
// tab was looked at before the speed was typed or after.
void TestMainWindowNew::speedRuleDoesNotDependOnWhenTheStagesTabWasVisited()
{
    for (bool visitFirst : {true, false}) {
        w = LoadedWindow();
        if (visitFirst) {
            w->SSTab1->setTab(3);
            w->SSTab1->setTab(0);
        }
        w->Text1(10).setText(QStringLiteral("1200"));
        if (!visitFirst) {
            w->SSTab1->setTab(3);
            w->SSTab1->setTab(0);
        }
        QVERIFY2(w->chkOldRodLoads->Value() == vbUnchecked, visitFirst ? "visited first" : "visited after");
    }
}

void TestMainWindowNew::stagesTabDuringAFileLoadOnlyRebuildsHeadings()
{
    w = LoadedWindow();
    w->UpdatingScreen = true; // the speed as a file load puts it
    w->Text1(10).setText(QStringLiteral("900"));
    w->UpdatingScreen = false;
    w->Combo1(0).setListIndex(6); // maker code 6
    w->MSFlexGrid1(0).setTextMatrix(2, 1, QStringLiteral("1"));
    w->MSFlexGrid1(0).setTextMatrix(3, 1, QStringLiteral("1"));
    w->UpdatingScreen = true;
    w->SSTab1->setTab(3);
    w->UpdatingScreen = false;
    QCOMPARE(w->MSFlexGrid1(1).TextMatrix(1, 1), QString());
    QCOMPARE(w->chkOldRodLoads->Tag(), QStringLiteral("NOT SET"));
    QCOMPARE(w->MSFlexGrid1(2).TextMatrix(1, 0), QStringLiteral("DA/SACE (normal) Crank Force Limit:"));
    QVERIFY(!w->MSFlexGrid10->TextMatrix(0, 1).isEmpty()); // the throw summary was rebuilt
}

void TestMainWindowNew::throwHeadingsFollowTheMaker()
{
    w = LoadedWindow();
    MSFlexGrid& th = w->MSFlexGrid1(2);
    w->Combo1(0).setListIndex(6); // "6: KVT/Gemini"
    w->SSTab1->setTab(3);
    QCOMPARE(th.TextMatrix(2, 0), QStringLiteral("SAHE (rarely used) Crank Force Limit:"));
    QCOMPARE(th.TextMatrix(5, 0), QStringLiteral("ConRod Reciprocating Weights (lbs):"));
    QCOMPARE(th.TextMatrix(6, 0), QStringLiteral("ConRod Rotating Weights (lbs):"));
    QCOMPARE(th.RowHeight(6), th.RowHeight(1));
    w->SSTab1->setTab(0);
    w->Combo1(0).setListIndex(3);
    w->SSTab1->setTab(3);
    QCOMPARE(th.TextMatrix(1, 0), QStringLiteral("Max Gas Rod Loads: Compression:"));
    QCOMPARE(th.TextMatrix(2, 0), QStringLiteral("Max Gas Rod Loads: Tension:"));
    QCOMPARE(th.TextMatrix(6, 0), QStringLiteral("Unbalanced Rotating Weights (lbs):"));
    QCOMPARE(th.RowHeight(6), 0);

    // With the advanced rows shown row 6 stays shown; after maker 6, another
    // maker's or a new model's rows 5 and 6 ask for their own weights again.
    w->SSTab1->setTab(0);
    Answer({6, 6});
    QVERIFY(ShowAdvancedSettings(*w));
    const auto visitStages = [this] {
        w->SSTab1->setTab(0);
        w->SSTab1->setTab(3);
    };
    for (bool viaNew : {false, true}) {
        w->Combo1(0).setListIndex(6);
        visitStages();
        QCOMPARE(th.TextMatrix(5, 0), QStringLiteral("ConRod Reciprocating Weights (lbs):"));
        if (viaNew) {
            Answer({6});
            NewModelCommand(*w);
        } else {
            w->Combo1(0).setListIndex(3);
        }
        visitStages();
        QCOMPARE(th.TextMatrix(5, 0), QStringLiteral("Weights for Net Rod Loads (lbs):"));
        QCOMPARE(th.TextMatrix(6, 0), QStringLiteral("Unbalanced Rotating Weights (lbs):"));
        QVERIFY(th.RowHeight(6) > 0);
    }
}

// Throw row 6 holds maker 6's connecting-rod rotating weight, which its rod
// loads always use: the row is there for the model, whether the model was
// typed, opened or new, and whether the Stages/Throws tab was looked at.
void TestMainWindowNew::rodWeightRowOfMaker6ShowsWhateverWasLookedAt()
{
    w = LoadedWindow();
    MSFlexGrid& th = w->MSFlexGrid1(2);
    const auto shown = [&th] { return th.RowHeight(6) > 0; };
    w->SSTab1->setTab(0);
    w->Combo1(0).setListIndex(6); // "6: KVT/Gemini", chosen on the first tab
    QVERIFY(shown());
    QCOMPARE(th.TextMatrix(6, 0), QStringLiteral("ConRod Rotating Weights (lbs):"));
    QCOMPARE(th.TextMatrix(1, 0), QStringLiteral("DA/SACE (normal) Crank Force Limit:"));
    w->SizeGridColumns(); // the window rescaled
    QVERIFY(shown());
    w->cmdBrennick(0).Press();
    QVERIFY(shown());

    // The reversal weights are checked against both weights, also after a
    // rescale and without a visit to the tab.
    TypeTwoStageUnit(*w);
    for (int t = 1; t <= 2; ++t)
        th.setTextMatrix(6, t, QStringLiteral("200"));
    w->SSTab1->setTab(3);
    w->SSTab1->setTab(0);
    w->SizeGridColumns();
    Answer();
    w->cmdDoIt->Press();
    QVERIFY2(w->txtAnalyzeResults->Text().contains(QStringLiteral("Reversal Weights must at least be Recip+Rotate weights!")),
             qPrintable(w->txtAnalyzeResults->Text()));

    // Saved and opened: the same rows before any tab is looked at; another
    // maker and a new model hide the row again.
    const QString path = env->data + QStringLiteral("rodweights.zlt");
    QVERIFY(WriteModelFile(*w, path));
    w->Combo1(0).setListIndex(3);
    QVERIFY(!shown());
    QCOMPARE(th.TextMatrix(6, 0), QStringLiteral("Unbalanced Rotating Weights (lbs):"));
    Answer({6});
    NewModelCommand(*w);
    w->Session.ModelFileName = path;
    QVERIFY(LoadModelFile(*w, ModelLoad::OverNewModel));
    QCOMPARE(w->SSTab1->Tab(), 0);
    QVERIFY(shown());
    QCOMPARE(th.TextMatrix(6, 1), QStringLiteral("200"));
    Answer({6});
    NewModelCommand(*w);
    QVERIFY(!shown());
    QCOMPARE(th.TextMatrix(6, 0), QStringLiteral("Unbalanced Rotating Weights (lbs):"));
}

void TestMainWindowNew::gasTabKeepsTheResultTabsAsTheyWere()
{
    w = LoadedWindow();
    Analysed(*w);
    w->SSTab1->setTab(1);
    QVERIFY(w->SSTab1->TabEnabled(6) && w->SSTab1->TabEnabled(8));
    w->SSTab1->setTab(0);
    for (int t : {6, 7, 8})
        w->SSTab1->setTabEnabled(t, false);
    w->SSTab1->setTab(1);
    QVERIFY(!w->SSTab1->TabEnabled(6) && !w->SSTab1->TabEnabled(8));
}

void TestMainWindowNew::loadStepsTabShowsTheMethodPageAndThrowHeadings()
{
    w = LoadedWindow();
    w->Combo1(3).setListIndex(3);
    // Each cylinder is headed with the throw of its head-end cell, the one
    // the analysis reads: a cylinder moved to another throw by its head-end
    // cell is headed with the new throw, whatever the crank-end cell holds.
    w->MSFlexGrid1(0).setTextMatrix(3, 1, QString());
    w->MSFlexGrid1(0).setTextMatrix(3, 2, QStringLiteral("1"));
    w->MSFlexGrid1(0).setTextMatrix(3, 3, QStringLiteral("2"));
    w->MSFlexGrid1(0).setTextMatrix(3, 4, QString());
    // A throw number is shown as the number it reads, not cut to a whole one.
    w->MSFlexGrid1(0).setTextMatrix(3, 5, QStringLiteral("2.5"));
    w->MSFlexGrid1(0).setTextMatrix(3, 6, QStringLiteral("3"));
    w->MSFlexGrid1(0).setTextMatrix(3, 7, QStringLiteral("1.1"));
    w->chkDoNotUseLSClr->setValue(vbChecked);
    w->SSTab1->setTab(4);
    QCOMPARE(w->SSTab7->Tab(), 0);
    QCOMPARE(w->MSFlexGrid1(7).TextMatrix(0, 5), QStringLiteral("(T=2) "));
    QCOMPARE(w->MSFlexGrid1(3).TextMatrix(0, 7), QStringLiteral("(T=2) "));
    QCOMPARE(w->MSFlexGrid1(3).TextMatrix(0, 3), QStringLiteral("(T=0) ")); // blank throw cell reads 0
    QCOMPARE(w->MSFlexGrid1(7).TextMatrix(0, 7), QStringLiteral("(T=2.5) "));
    QCOMPARE(w->MSFlexGrid1(3).TextMatrix(0, 11), QStringLiteral("(T=2.5) "));
    QCOMPARE(w->MSFlexGrid1(7).TextMatrix(0, 9), QStringLiteral("(T=1.1) "));
    QCOMPARE(w->MSFlexGrid1(3).TextMatrix(0, 15), QStringLiteral("(T=1.1) "));
    w->SSTab1->setTab(0);
    w->chkDoNotUseLSClr->setValue(vbUnchecked);
    w->SSTab1->setTab(4);
    QCOMPARE(w->SSTab7->Tab(), 1);
}

void TestMainWindowNew::leavingTuningAfterTuningChangesWarnsOnImportedTuning()
{
    w = LoadedWindow();
    Analysed(*w);
    Kernel& k = w->Session.ModelKernel();
    k.Unit(1).Reserved4 = 0;
    w->SSTab1->setTab(8);
    w->Text1(39).setText(QStringLiteral("1.05"));
    Analysed(*w);
    w->SSTab1->setTab(8);
    w->SSTab1->setTab(5); // the tuning is the model's own: nothing to say
    QVERIFY(Shown().isEmpty());
    k.Unit(1).Reserved4 = 1; // tuning carried in from a kernel file
    Analysed(*w);
    w->SSTab1->setTab(8);
    w->SSTab1->setTab(5);
    QCOMPARE(Shown().size(), 1);
    QVERIFY(Shown().first().startsWith(QStringLiteral("Warning: You changed tuning options/data but never re-tuned")));
    w->Session.ModelChanged = false;
    w->mnuNew->Press(); // a new model clears the mark
    Analysed(*w);
    w->SSTab1->setTab(8);
    w->SSTab1->setTab(0);
    QCOMPARE(Shown().size(), 1);
    k.Unit(1).Reserved4 = 0;
}

void TestMainWindowNew::newModelForgetsResultsAndDatesOfTheLastModel()
{
    w = LoadedWindow();
    w->txtAnalyzeResults->setText(QStringLiteral("3 errors found"));
    w->lblKeyDates->setCaption(QStringLiteral("Zolt Model created 2019-Jan-05, Last Modified 2020-Feb-10."));
    w->lblKeyDates->show();
    w->Session.ModelChanged = false;
    const QDate before = QDate::currentDate();
    w->mnuNew->Press();
    QCOMPARE(w->txtAnalyzeResults->Text(), QString());
    QVERIFY(w->lblKeyDates->isHidden());
    // The copy an analysis keeps of an unsaved model shows the new model's dates.
    TypeTwoStageUnit(*w);
    Answer();
    w->cmdDoIt->Press();
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    QVERIFY(w->Session.ModelCreatedDate.isValid() && w->Session.ModelCreatedDate.date() >= before);
    const QString day = w->Session.ModelCreatedDate.toString(QStringLiteral("yyyy-MMM-dd"));
    QCOMPARE(w->lblKeyDates->Caption(), QStringLiteral("Zolt Model created %1, Last Modified %1.").arg(day));
}

// The kernel of a new model holds what a fresh program's does: no AGA-8
// mixture of the last model in any slot, no remembered results of it.
void TestMainWindowNew::newModelForgetsTheGasOfTheLastModel()
{
    w = LoadedWindow();
    Kernel& K = w->Session.ModelKernel();
    const Kernel fresh;
    K.ProgramFolder = QCoreApplication::applicationDirPath().toStdString() + "/";
    K.Unit(1).OEMID = 6; // a mixture per stage
    const double gas[21] = {0.9, 0.05, 0.01, 0.04};
    for (int s = 0; s <= 3; ++s)
        SetAGA8Composition(K, gas, s);
    QVERIFY(K.AGAConstantsLoaded);
    QVERIFY(K.AGA8Slots(2).NumComps > 0);
    K.Memo.Z[3].Method = 2;
    w->Session.ModelChanged = false;
    w->mnuNew->Press();
    for (int slot = 0; slot < AGA8SlotCount; ++slot) {
        QCOMPARE(K.AGA8Slots(slot).NumComps, fresh.AGA8Slots(slot).NumComps);
        QCOMPARE(K.AGA8Slots(slot).Composition[0], 0.0);
    }
    QCOMPARE(K.AGA8CurrentSlot, 0);
    QCOMPARE(K.Memo.Z[3].Method, -1);
    QVERIFY(K.AGAConstantsLoaded); // the constants stay read
}

// After an analysed model, New shows the operating point of a new window:
// the sliders do not stay where the last model's point put them.
void TestMainWindowNew::newModelShowsNothingOfTheLastModelsPoint()
{
    const auto fresh = LoadedWindow();
    w = LoadedWindow();
    TypeTwoStageUnit(*w);
    Answer();
    w->cmdDoIt->Press();
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    QCOMPARE(w->HScroll1(OpCond::Speed).Value(), 10000);
    Answer({6});
    w->mnuNew->Press();
    for (const auto& [i, slider] : w->HScroll1) {
        QCOMPARE(slider->Value(), fresh->HScroll1(i).Value());
        QCOMPARE(w->txtOpCond(i).Text().trimmed(), QString());
    }
    // Nor do the result tables keep its values, nor the gas totals its sums.
    for (const auto& [i, g] : w->ResultsGrid)
        for (int r = 0; r < g->Rows(); ++r)
            for (int c = 0; c < g->Cols(); ++c)
                QCOMPARE(g->TextMatrix(r, c), fresh->ResultsGrid(i).TextMatrix(r, c));
    QCOMPARE(w->lblAGA8Total->Caption(), fresh->lblAGA8Total->Caption());
    QCOMPARE(w->lblGasesX->Caption(), fresh->lblGasesX->Caption());
}

// After an analysed model, New shows the window a fresh start shows, and
// Open the window the same file shows opened in a new window: none of the
// analysed model's operating-point layout, VVCP slots, result rows, load
// steps, plot scales, driver figures or load-step results stays behind the
// locked result tabs.
void TestMainWindowNew::newAndOpenShowTheResultTabsOfANewWindow()
{
    const QString path = env->data + QStringLiteral("two-stage.zlt");
    Snapshot freshStart, freshOpened;
    {
        const auto fresh = LoadedWindow();
        freshStart = Seen(*fresh);
        TypeTwoStageUnit(*fresh);
        // Read while the file opens, the option marks every stage the
        // kernel counts.
        fresh->chkZoltOptions(ZoltOption::DynamicGasK).setValue(vbChecked);
        FileDialogScript::Push(path);
        Answer({6});
        QVERIFY(SaveAsModelCommand(*fresh));
    }
    {
        const auto fresh = LoadedWindow();
        FileDialogScript::Push(path);
        Answer();
        OpenModelCommand(*fresh);
        QCOMPARE(fresh->Session.ModelFileName, path);
        freshOpened = Seen(*fresh);
    }
    // Analysed in a special two-stage mode, whose unit the n-stage
    // adjustment then shows (pressure or flow).
    const auto analysed = [this](int twoStageMode) {
        w = LoadedWindow();
        TypeTwoStageUnit(*w);
        w->chkZoltOptions(twoStageMode).setValue(vbChecked);
        if (twoStageMode == ZoltOption::AdjustSideStreamOut) // the most it may take out of stage 1
            w->MSFlexGrid1(Table::Stages).setTextMatrix(11, 1, QStringLiteral("1"));
        Answer();
        w->cmdDoIt->Press();
        QVERIFY2(w->SSTab1->TabEnabled(MainTab::Performance), qPrintable(w->txtAnalyzeResults->Text()));
        // The layout of a two-stage unit: no ambient or later-stage boxes.
        QVERIFY(w->txtOpCond(OpCond::AmbientTemp).isHidden());
        QVERIFY(w->txtOpCond(OpCond::LaterSuctionTemp + 2).isHidden());
        QVERIFY(w->lstLoadSteps->ListCount() > 0);
        QVERIFY(!w->lblRatedLoad->Caption().isEmpty());
        QVERIFY(!w->Label7(Lbl7::NStageUnit).isHidden());
    };
    analysed(ZoltOption::FixNStagePressure);
    Answer({6});
    w->mnuNew->Press();
    const QStringList afterNew = Differences(freshStart, Seen(*w));
    QVERIFY2(afterNew.isEmpty(), qPrintable(afterNew.join(QLatin1Char('\n'))));

    analysed(ZoltOption::AdjustSideStreamOut);
    FileDialogScript::Push(path);
    Answer({6});
    OpenModelCommand(*w);
    QCOMPARE(w->Session.ModelFileName, path);
    const QStringList afterOpen = Differences(freshOpened, Seen(*w));
    QVERIFY2(afterOpen.isEmpty(), qPrintable(afterOpen.join(QLatin1Char('\n'))));
}

// A kernel file shows what it brought, the advanced inputs with it; New
// after it shows the window a fresh start shows.
// A kernel import on a shown window leaves the focus in the atmospheric
// pressure box; New then moves it on, and the elevation box stays as empty as
// a new window's.
void TestMainWindowNew::newAfterAKernelImportOnScreenShowsNoElevation()
{
    const QString kernel = env->data + QStringLiteral("site.qkf");
    {
        const auto typed = LoadedWindow();
        TypeTwoStageUnit(*typed);
        typed->Text1(Box::AtmosphericPressure).setText(QStringLiteral("13.5"));
        typed->Text1_LostFocus(Box::AtmosphericPressure);
        QCOMPARE(typed->txtElevation->Text(), QStringLiteral("2319.4"));
        Answer();
        typed->cmdDoIt->Press(); // the kernel file takes the site from the analysis
        FileDialogScript::Push(kernel);
        Answer({6});
        ExportQorKernelFile(*typed);
    }
    w = LoadedWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QCOMPARE(w->txtElevation->Text(), QString());
    FileDialogScript::Push(kernel);
    Answer({6});
    ImportQorKernelFile(*w);
    QCOMPARE(w->txtElevation->Text(), QStringLiteral("2319.4"));
    Answer({6});
    w->mnuNew->Press();
    QCOMPARE(w->Text1(Box::AtmosphericPressure).Text(), QStringLiteral("14.696"));
    QCOMPARE(w->txtElevation->Text(), QString());
}

void TestMainWindowNew::newAfterAKernelImportIsAFreshStart()
{
    Snapshot freshStart;
    {
        // A new window as the user sees it: shown, its tables sized (the
        // advanced cylinder rows hidden).
        const auto fresh = LoadedWindow();
        fresh->show();
        freshStart = Seen(*fresh);
    }
    const QString kernel = env->data + QStringLiteral("advanced.qkf");
    w = LoadedWindow();
    TypeTwoStageUnit(*w);
    Answer();
    w->cmdDoIt->Press();
    QVERIFY2(w->SSTab1->TabEnabled(MainTab::Performance), qPrintable(w->txtAnalyzeResults->Text()));
    UnitData& u = w->Session.ModelKernel().Unit(1);
    u.Cylinders(1).HE.TsAdder = 5;
    u.MinDischargeVE = 0.15f;
    FileDialogScript::Push(kernel);
    Answer({6});
    ExportQorKernelFile(*w);
    w->Session.ModelChanged = false;
    FileDialogScript::Push(kernel);
    Answer({6});
    ImportQorKernelFile(*w);
    QVERIFY(w->Label1(Lbl1::MinDischargeVolEff).isVisibleTo(w.get()));
    w->Text1(Box::AtmosphericPressure).setText(QStringLiteral("14.5")); // an elevation of its own
    w->Text1_LostFocus(Box::AtmosphericPressure);
    Answer({6});
    w->mnuNew->Press();
    const QStringList afterNew = Differences(freshStart, Seen(*w));
    QVERIFY2(afterNew.isEmpty(), qPrintable(afterNew.join(QLatin1Char('\n'))));
    // New gives the window the caption it had when it loaded, not the
    // kernel file's name.
    QCOMPARE(w->windowTitle(), w->BaseCaption);
}

// A unit typed after New analyses as in a window freshly started: the same
// screen, record and kernel results of the load steps.  A fresh window's
// plot shows (and is sized) for the first time during its first analysis,
// which must not evaluate a point of its own before the analysis has set up
// its display.
void TestMainWindowNew::unitTypedAfterNewAnalysesAsInAFreshWindow()
{
    const auto typedAndAnalysed = [](frmMain& f) {
        TypeTwoStageUnit(f);
        Answer();
        f.cmdDoIt->Press();
        QVERIFY2(f.SSTab1->TabEnabled(MainTab::Performance), qPrintable(f.txtAnalyzeResults->Text()));
    };
    const auto fresh = LoadedWindow();
    fresh->show();
    typedAndAnalysed(*fresh);
    const Snapshot inFresh = TakeSnapshot(*fresh);
    w = LoadedWindow();
    w->show();
    typedAndAnalysed(*w);
    Answer({6});
    w->mnuNew->Press();
    typedAndAnalysed(*w);
    const Snapshot afterNew = TakeSnapshot(*w);
    const QStringList d = Differences(inFresh, afterNew);
    QVERIFY2(d.isEmpty(), qPrintable(d.join(QLatin1Char('\n'))));
}

// A model that takes its gas k from the gas analysis is opened with its
// first stage marked so, whatever the window held before: showing a gas set
// then gives no reminder to update the stage table's gas properties.  The
// window is shown: clearing it after an analysis reshapes the Performance
// tab, and the rescale that follows sizes the tables for the unit's stages.
void TestMainWindowNew::openedModelWithGasKFromTheGasMarksItsFirstStageOnEveryRoad()
{
    const QString path = env->data + QStringLiteral("gas-k.zlt");
    {
        const auto typed = LoadedWindow();
        TypeTwoStageUnit(*typed);
        typed->chkZoltOptions(ZoltOption::DynamicGasK).setValue(vbChecked);
        FileDialogScript::Push(path);
        Answer({6});
        QVERIFY(SaveAsModelCommand(*typed));
    }
    for (const bool afterAnother : {false, true}) {
        const char* road = afterAnother ? "after another model" : "in a new window";
        w = LoadedWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        if (afterAnother) {
            TypeTwoStageUnit(*w);
            Answer();
            w->cmdDoIt->Press();
            QVERIFY2(w->SSTab1->TabEnabled(MainTab::Performance), qPrintable(w->txtAnalyzeResults->Text()));
        }
        FileDialogScript::Push(path);
        Answer({6});
        OpenModelCommand(*w);
        QCOMPARE(w->Session.ModelFileName, path);
        QCOMPARE(w->chkZoltOptions(ZoltOption::DynamicGasK).Value(), vbChecked);
        Answer();
        w->cmbGas->setListIndex(1);
        QVERIFY2(Shown().isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(road), Shown().join(QLatin1Char('|')))));
    }
}

// The throw table of a maker-6 model captions its rows for that maker's
// crank forces and connecting-rod weights; after New they are captioned as
// in a new window, and the cylinder/stage row under it has no headings of
// the last model.
void TestMainWindowNew::newShowsTheThrowRowsOfANewWindowAfterMakerSix()
{
    const auto fresh = LoadedWindow();
    w = LoadedWindow();
    TypeTwoStageUnit(*w);
    const int gemini = 6; // the list entry of maker 6
    QVERIFY(w->Combo1(Combo::Maker).List(gemini).startsWith(QStringLiteral("6:")));
    w->Combo1(Combo::Maker).setListIndex(gemini);
    w->SSTab1->setTab(MainTab::StagesThrows);
    const MSFlexGrid& throws = w->MSFlexGrid1(Table::Throws);
    QCOMPARE(throws.TextMatrix(6, 0), QStringLiteral("ConRod Rotating Weights (lbs):"));
    QVERIFY(w->MSFlexGrid10->TextMatrix(0, 1).contains(QStringLiteral("C#1")));
    w->SSTab1->setTab(MainTab::GeneralFrame);
    Answer({6});
    w->mnuNew->Press();
    for (int r = 0; r < throws.Rows(); ++r) {
        QCOMPARE(throws.TextMatrix(r, 0), fresh->MSFlexGrid1(Table::Throws).TextMatrix(r, 0));
        QCOMPARE(throws.RowHeight(r) == 0, fresh->MSFlexGrid1(Table::Throws).RowHeight(r) == 0);
    }
    for (int c = 0; c < w->MSFlexGrid10->Cols(); ++c)
        QCOMPARE(w->MSFlexGrid10->TextMatrix(0, c), fresh->MSFlexGrid10->TextMatrix(0, c));
}

void TestMainWindowNew::framesOfTheMakerOnScreenAreListed()
{
    w = LoadedWindow();
    const int ownFrames = int(FrameListSlots(FrameTable(), 0).size());
    QVERIFY(ownFrames > 0);
    QCOMPARE(w->lstFrames->ListCount(), ownFrames); // at start
    const int other = 3;
    w->Combo1(Combo::Maker).setListIndex(other);
    QCOMPARE(w->lstFrames->ListCount(), int(FrameListSlots(FrameTable(), other).size()));
    Answer({6});
    NewModelCommand(*w);
    QCOMPARE(w->Combo1(Combo::Maker).ListIndex(), 0);
    QCOMPARE(w->lstFrames->ListCount(), ownFrames); // after New from another maker
    Answer({6});
    NewModelCommand(*w);
    QCOMPARE(w->lstFrames->ListCount(), ownFrames); // and from the same one
}

void TestMainWindowNew::tuningStatusTextStaysReadable()
{
    // Red after start and New, red or magenta after an analysis: always as
    // the back, with text that shows on it. New says that no tuning is in
    // the performance shown.
    w = LoadedWindow();
    w->show();
    auto readable = [this] {
        const QColor fore = w->lblCurvesTuned->ForeColor(), back = w->lblCurvesTuned->BackColor();
        const int diff = std::abs(fore.red() - back.red()) + std::abs(fore.green() - back.green())
                         + std::abs(fore.blue() - back.blue());
        return diff >= 255;
    };
    QCOMPARE(w->lblCurvesTuned->BackColor(), QColor(255, 0, 0));
    QVERIFY(readable());
    Answer({6});
    NewModelCommand(*w);
    QCOMPARE(w->lblCurvesTuned->BackColor(), QColor(255, 0, 0));
    QCOMPARE(w->lblCurvesTuned->Caption(), QStringLiteral("Current performance does not reflect any tuning!"));
    QVERIFY(readable());
    PaintTuningStatus(*w->lblCurvesTuned, QColor(255, 0, 255));
    QVERIFY(readable());
}

void TestMainWindowNew::newShowsTheDynamicOptionsUnchecked()
{
    // The advanced rows come back with both dynamic options shown and off.
    w = LoadedWindow();
    for (int i : {ZoltOption::GenericPressureDrops, ZoltOption::DynamicGasK})
        w->chkZoltOptions(i).setValue(vbChecked);
    Answer({6});
    NewModelCommand(*w);
    for (int i : {ZoltOption::GenericPressureDrops, ZoltOption::DynamicGasK}) {
        QCOMPARE(w->chkZoltOptions(i).Value(), vbUnchecked);
        QVERIFY(!w->chkZoltOptions(i).isHidden());
    }
}

// The driver-limits window is only hidden between openings.  What it showed
// of the last model's fuel fit is not the new model's.
void TestMainWindowNew::driverWindowOfANewModelShowsNothingOfTheLastFuelFit()
{
    RegisterDatabaseWindows();
    w = LoadedWindow();
    const auto openAndLook = [this](const std::function<void(frmEngineLimits&)>& look) {
        WhileShown<frmEngineLimits>(*w, *w->menuEngineHP, QStringLiteral("frmEngineLimits"), [&](frmEngineLimits& d) {
            look(d);
            d.hide(); // as Continue leaves it: loaded
        });
    };
    w->Text1(EngineLimits::MainBox::MinSpeed).setText(QStringLiteral("700"));
    w->Text1(EngineLimits::MainBox::MaxSpeed).setText(QStringLiteral("1200"));
    // The window as the last model left it (its fuel-fit warning follows
    // the record shown at each opening: held with the window's own tests).
    openAndLook([](frmEngineLimits& d) {
        QCOMPARE(d.SSTab1->TabCaption(EngineLimits::FuelPage::MaxSpeed), QStringLiteral("Max Speed (1200)"));
    });

    w->Session.ModelChanged = false;
    w->mnuNew->Press();
    openAndLook([](frmEngineLimits& d) {
        QVERIFY(d.lblDataCorrelation->isHidden());
        QVERIFY(!d.SSTab1->TabCaption(EngineLimits::FuelPage::MaxSpeed).contains(QStringLiteral("1200")));
        QVERIFY(!d.Check1(EngineLimits::Check::PredictFuel).isEnabled());
    });
}

// The limit-error options of the last model are gone with New (the masks
// take every check): the window shows every box checked, and its next
// Continue does not bring the old choice back.
void TestMainWindowNew::limitOptionsOfANewModelShowEveryCheck()
{
    RegisterTuningWindows();
    w = LoadedWindow();
    Kernel& K = w->Session.ModelKernel();
    const auto choose = [this](const std::function<void(frmLimitErrors&)>& act) {
        WhileShown<frmLimitErrors>(*w, *w->mnuLimitErrors, QStringLiteral("frmLimitErrors"), [&](frmLimitErrors& d) {
            act(d);
            d.cmdContinue_Click();
        });
    };
    constexpr int GasRodLoadBox = 2;
    choose([](frmLimitErrors& d) { d.Check1(GasRodLoadBox).setValue(vbUnchecked); });
    QVERIFY(!(K.LimitChecksMask & LimitGasRodLoad));

    for (bool keep : {false, true}) {
        w->Session.ModelChanged = keep;
        Answer({7}); // asked only for the changed model: keep it
        w->mnuNew->Press();
        if (keep) {
            // The kept model keeps its choice, and the window still shows it.
            QVERIFY(!(K.LimitChecksMask & LimitGasRodLoad));
            choose([](frmLimitErrors& d) { QCOMPARE(d.Check1(GasRodLoadBox).Value(), vbUnchecked); });
            QVERIFY(!(K.LimitChecksMask & LimitGasRodLoad));
            continue;
        }
        QCOMPARE(K.LimitChecksMask, AllLimitChecks);
        choose([](frmLimitErrors& d) {
            for (int i = 0; i < d.Check1.Count(); ++i)
                QVERIFY2(d.Check1(i).Value() == vbChecked, qPrintable(QString::number(i)));
        });
        QCOMPARE(K.LimitChecksMask, AllLimitChecks);
        QCOMPARE(w->Plot.LimitChecksSelection, AllLimitChecks);
        choose([](frmLimitErrors& d) { d.Check1(GasRodLoadBox).setValue(vbUnchecked); });
    }
}

// Limited clipping ticks "Don't Clip!" while it is engaged; New disengages
// it, and the box then shows the choice in force, as the menu entry's own
// disengaging does: unticked unless the engineer ticked it.
void TestMainWindowNew::newShowsTheClippingChoiceInForce()
{
    w = LoadedWindow();
    for (const bool ticked : {false, true}) {
        w->chkNoClipping->setValue(ticked ? vbChecked : vbUnchecked);
        w->mnuLimitErrorsToggle->Press();
        QVERIFY(w->mnuLimitErrorsToggle->Checked());
        QCOMPARE(w->chkNoClipping->Value(), vbChecked);
        Answer({6});
        w->mnuNew->Press();
        QVERIFY(!w->mnuLimitErrorsToggle->Checked());
        QCOMPARE(w->chkNoClipping->Value(), ticked ? vbChecked : vbUnchecked);
    }
}

// "Force Tarvo Calcs" is not kept in model files: the next model, new or
// opened, is analysed under its own maker.
void TestMainWindowNew::newAndOpenDropTheForcedTarvoMode()
{
    w = LoadedWindow();
    const QString path = env->data + QStringLiteral("plain.zlt");
    w->Combo1(0).setListIndex(4); // "4: Dresser-Rand"
    QVERIFY(WriteModelFile(*w, path));
    w->chkTarvo->setValue(vbChecked);
    Answer({6});
    NewModelCommand(*w);
    QCOMPARE(w->chkTarvo->Value(), vbUnchecked);

    w->chkTarvo->setValue(vbChecked);
    Answer({6});
    NewModelCommand(*w); // Open: New, then the file
    w->Session.ModelFileName = path;
    QVERIFY(LoadModelFile(*w, ModelLoad::OverNewModel));
    QCOMPARE(w->Combo1(0).ListIndex(), 4);
    QCOMPARE(w->chkTarvo->Value(), vbUnchecked);
}

// Specific gravity and k copied from the gas into blank stage cells are the
// gas's: they follow it until the engineer types a value of the stage's own.
void TestMainWindowNew::stageGasValuesCopiedByTheTabFollowTheGas()
{
    w = LoadedWindow();
    MSFlexGrid& st = w->MSFlexGrid1(1);
    w->Combo1(2).setListIndex(1); // two stages
    w->txtVol(0).setText(QStringLiteral("1")); // methane
    const QString methaneSG = w->txtGas(1).Text();
    QVERIFY(methaneSG != QStringLiteral("N/A"));
    st.setTextMatrix(2, 2, QStringLiteral("1.25")); // stage 2's own k
    w->SSTab1->setTab(3);
    QCOMPARE(st.TextMatrix(1, 1), methaneSG);
    QCOMPARE(st.TextMatrix(1, 2), methaneSG);
    QCOMPARE(st.TextMatrix(2, 1), w->txtGas(0).Text());
    st.setTextMatrix(1, 2, QStringLiteral("0.70")); // typed over the copy

    // Propane joins the gas (on the way the total is short: "N/A").
    w->SSTab1->setTab(1);
    w->txtVol(0).setText(QStringLiteral("0.9"));
    w->txtVol(2).setText(QStringLiteral("0.1"));
    QVERIFY(w->txtGas(1).Text() != methaneSG);
    QCOMPARE(st.TextMatrix(1, 1), w->txtGas(1).Text());
    QCOMPARE(st.TextMatrix(2, 1), w->txtGas(0).Text());
    QCOMPARE(st.TextMatrix(1, 2), QStringLiteral("0.70"));
    QCOMPARE(st.TextMatrix(2, 2), QStringLiteral("1.25"));

    // A model read from a file keeps its stage values whatever its gas does.
    const QString path = env->data + QStringLiteral("stages.zlt");
    QVERIFY(WriteModelFile(*w, path));
    Answer({6});
    NewModelCommand(*w);
    w->Session.ModelFileName = path;
    QVERIFY(LoadModelFile(*w, ModelLoad::OverNewModel));
    const QString saved = st.TextMatrix(1, 1);
    w->txtVol(2).setText(QStringLiteral("0"));
    w->txtVol(0).setText(QStringLiteral("1"));
    QCOMPARE(w->txtGas(1).Text(), methaneSG);
    QCOMPARE(st.TextMatrix(1, 1), saved);
}

// On a new model the flange-only rod loads are unticked once the rated speed
// is above 500, unless the engineer has set the box by hand.
void TestMainWindowNew::flangeOnlyChoiceByHandOutlivesTheSpeedRule()
{
    w = LoadedWindow();
    w->Text1(10).setText(QStringLiteral("500"));
    w->SSTab1->setTab(3);
    w->chkOldRodLoads->setValue(vbUnchecked); // unticked and ticked again by hand
    w->chkOldRodLoads->setValue(vbChecked);
    w->SSTab1->setTab(0);
    w->Text1(10).setText(QStringLiteral("501"));
    w->SSTab1->setTab(3);
    QCOMPARE(w->chkOldRodLoads->Value(), vbChecked);
}

QTEST_MAIN(TestMainWindowNew)
#include "tst_mainwindow_new.moc"
