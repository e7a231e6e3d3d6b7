// The main road as the engineer walks it, through the window's own controls:
// a two-stage unit typed into the boxes, lists and tables with the keyboard,
// F10, the results at the point, a new operating point, another load step,
// an edit that locks the results, and File > New.
#include "MainWindowFixture.h"

#include "foundation/NumberTextQt.h"
#include "kernel/Kernel.h"
#include "kernel/Operating.h"
#include "kernel/Runs.h"
#include "mainwindow/ModelAnalysis.h"
#include "mainwindow/ModelFiles.h"
#include "graphs/core/CurvePlot.h"
#include "graphs/core/RecordingCanvas.h"
#include "mainwindow/OperatingPoint.h"
#include "mainwindow/PerformancePlot.h"
#include "mainwindow/frmMainControls.h"
#include <QMouseEvent>
#include <set>

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <cmath>
#include <cstdlib>

using namespace zolt;
using namespace zolt::testing;

namespace {

// Types into a unit box as the user does: focus in, the keys, focus out.
void TypeBox(TextBox& box, const QString& keys)
{
    box.SetFocus();
    box.selectAll();
    QTest::keyClicks(&box, keys);
    QApplication::focusWidget() == &box ? box.LostFocus.Raise() : void();
}

// Types one cell of a model table: the first key opens the floating editor,
// the rest go into it, Enter commits.
void TypeCell(frmMain& w, int table, int row, int col, const QString& keys)
{
    MSFlexGrid& g = w.MSFlexGrid1(table);
    g.SetFocus();
    g.setRow(row);
    g.setCol(col);
    QTest::keyClick(&g, keys.at(0).toLatin1());
    QVERIFY2(w.txtGridBox->isVisible(), qPrintable(QStringLiteral("no editor on %1,%2").arg(row).arg(col)));
    QTest::keyClicks(w.txtGridBox, keys.mid(1));
    QTest::keyClick(w.txtGridBox, Qt::Key_Return);
}

template <class List>
int ItemStartingWith(const List& list, const QString& start)
{
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.List(i).startsWith(start))
            return i;
    return -1;
}

// A two-stage field unit: maker 3 on a two-throw frame of 5 in stroke, an
// 11 in first stage and an 8 in second stage, pipeline gas, Ps 150..350 and
// Pd 900..1200 psig, four load steps from two head-end pockets and one
// deactivated end.
void TypeFieldUnit(frmMain& w)
{
    TypeBox(w.Text1(0), QStringLiteral("Test Station 2-stage"));
    w.Combo1(0).setListIndex(ItemStartingWith(w.Combo1(0), QStringLiteral("3:")));
    const int frame = ItemStartingWith(*w.lstFrames, QStringLiteral("TRIAL-LONGFRAME"));
    QVERIFY(frame >= 0);
    w.lstFrames->setListIndex(frame);
    w.lstFrames->DblClick.Raise();
    QCOMPARE(w.Text1(9).Text(), QStringLiteral("5"));
    // The frame shows its counts in the lists; choosing them lays out the
    // tables.
    QCOMPARE(w.Combo1(3).Text(), QStringLiteral("2"));
    w.Combo1(2).setListIndex(1);
    for (int list : {3, 4}) {
        w.Combo1(list).setListIndex(0);
        w.Combo1(list).setListIndex(1);
    }
    const std::pair<int, const char*> ranges[] = {{18, "150"}, {19, "350"}, {20, "900"},
                                                   {21, "1200"}, {22, "900"}, {23, "1200"}};
    for (auto [i, t] : ranges)
        TypeBox(w.Text1(i), QString::fromLatin1(t));

    // The gas: the natural-gas preset of the Gas Data tab.
    w.SSTab1->setTab(1);
    QTest::mouseClick(&w.cmdGases(0), Qt::LeftButton);

    w.SSTab1->setTab(2);
    struct End {
        int col;
        const char *stage, *throwNo, *bore, *rod, *valves, *nose, *mwp;
    };
    const End ends[] = {{1, "1", "1", "11", "0", "2", "6.5", "1500"},
                        {2, nullptr, nullptr, nullptr, "2.5", "2", "6.5", "1500"},
                        {3, "2", "2", "8", "0", "1", "5.5", "1800"},
                        {4, nullptr, nullptr, nullptr, "2.5", "1", "5.5", "1800"}};
    for (const End& e : ends) {
        if (e.stage) { // the crank end follows its head end in these rows
            TypeCell(w, 0, 2, e.col, QString::fromLatin1(e.stage));
            TypeCell(w, 0, 3, e.col, QString::fromLatin1(e.throwNo));
            TypeCell(w, 0, 5, e.col, QString::fromLatin1(e.bore));
            TypeCell(w, 0, 18, e.col, QStringLiteral("350"));
        }
        TypeCell(w, 0, 6, e.col, QString::fromLatin1(e.rod));
        TypeCell(w, 0, 7, e.col, QStringLiteral("15"));
        for (int r : {8, 13})
            TypeCell(w, 0, r, e.col, QString::fromLatin1(e.valves));
        for (int r : {12, 17})
            TypeCell(w, 0, r, e.col, QString::fromLatin1(e.nose));
        TypeCell(w, 0, 20, e.col, QString::fromLatin1(e.mwp));
    }

    w.SSTab1->setTab(3);
    const char* limits[] = {"40", "40", "50", "50"}; // kips, copied to throw 2
    for (int r = 1; r <= 4; ++r)
        TypeCell(w, 2, r, 1, QString::fromLatin1(limits[r - 1]));
    TypeCell(w, 2, 5, 1, QStringLiteral("450"));
    TypeCell(w, 2, 7, 1, QStringLiteral("600"));
    TypeCell(w, 2, 5, 2, QStringLiteral("300"));
    TypeCell(w, 2, 7, 2, QStringLiteral("500"));

    w.SSTab1->setTab(4);
    TypeCell(w, 3, 3, 1, QStringLiteral("250"));
    TypeCell(w, 3, 3, 5, QStringLiteral("100"));
    TypeCell(w, 4, 2, 1, QStringLiteral("1A"));
    TypeCell(w, 4, 3, 1, QStringLiteral("1A 2A"));
    TypeCell(w, 4, 4, 1, QStringLiteral("1A 2A"));
    TypeCell(w, 4, 4, 2, QStringLiteral("h1"));
}

} // namespace

class TestMainRoad : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        env = std::make_unique<MainWindowEnv>();
        const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/Gases.DAT");
        QFile::copy(installed, env->program + QStringLiteral("Gases.DAT"));
        w = LoadedWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
    void cleanup()
    {
        w.reset();
        env.reset();
    }
    void typedUnitAnalysesToPlausibleResults();
    void makerNotesStayOnTheGeneralPage();
    void pocketSliderShowsWithItsCaptions();
    void savedModelReopensToTheSameResults();
    void pointsAcrossTheMap();
    void f10InTheCellEditorAnalysesWhatWasTyped();
    void gasMethodsAgreeOnPipelineGas();
    void noIntercoolerTakesTheFirstStageDischarge();
    void performancePlotPicksTheClickedPressure();
    void pocketSlidersMoveTogetherWhenSynchronised();
    void analysisSetsDontClipFromNoClippingAlone();
    void smallScreensShowThePointsListAndNotesWhole();
    void hiddenAdvancedRowsReachTheUnit();
    void pointsPageKeepsNothingOfTheAnalysisBefore();

private:
    std::unique_ptr<MainWindowEnv> env;
    std::unique_ptr<frmMain> w;
};

void TestMainRoad::typedUnitAnalysesToPlausibleResults()
{
    TypeFieldUnit(*w);
    Answer();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    QCOMPARE(w->SSTab1->Tab(), 6);
    QCOMPARE(w->lstLoadSteps->ListCount(), 4);
    QCOMPARE(w->lstLoadSteps->List(3), QStringLiteral("4: 1A 2A_h1"));

    // The first display: load step 1 at the middle of the ranges and the
    // top speed.
    QCOMPARE(w->txtOpCond(0).Text(), QStringLiteral("250"));
    QCOMPARE(w->txtOpCond(1).Text(), QStringLiteral("1050"));
    QCOMPARE(w->txtOpCond(2).Text(), QStringLiteral("1200"));
    // The power limits are numbers beside their fixed captions (the point
    // report puts them after captions of its own).
    QCOMPARE(w->lblRatedLoad->Caption(), QStringLiteral("1200"));
    QCOMPARE(w->lblMaxDriverBHP->Caption(), QStringLiteral("1200"));
    QCOMPARE(w->lblAllowedLoad->Caption(), QStringLiteral("1200"));
    // Every box shows its unit caption, and only a shown box does.
    const int unitLabels[] = {4, 5, 6, 7, 1, 22, 23, 24, 25, 26, 27};
    for (int i = 0; i <= 10; ++i)
        QVERIFY2(w->Label6(unitLabels[i]).isVisible() == w->txtOpCond(i).isVisible(), qPrintable(QString::number(i)));
    QVERIFY(w->txtOpCond(6).isVisible());
    QVERIFY(!w->txtOpCond(7).isVisible());
    // No clearance pocket with a stroke and no two-stage mode: the pocket
    // sliders and the two-stage adjustment stay out of sight, captions too.
    for (int i = 0; i < 10; ++i) {
        QVERIFY(!w->txtVVPs(i).isVisible());
        for (int caption : {21 + i, 41 + i, 51 + i})
            QVERIFY2(!w->Label7(caption).isVisible(), qPrintable(QString::number(caption)));
    }
    QVERIFY(!w->txtNstgAdj->isVisible());
    QVERIFY(!w->Label7(8).isVisible());

    // An engineer's check of the numbers.  Swept volume of stage 1 is 926
    // in3 a turn, 643 acfm at 1200 RPM; at about 85 % VE and 265 psia that is
    // close to 14 MMscfd, and two stages of ratio 2 need some 80 BHP per
    // MMscfd.
    const float flow = ValVariant(w->txtFlow->Text());
    const float load = ValVariant(w->txtLoad->Text());
    QVERIFY2(flow > 12.5f && flow < 15.0f, qPrintable(w->txtFlow->Text()));
    QVERIFY2(load / flow > 70 && load / flow < 100, qPrintable(w->txtLoad->Text()));
    MSFlexGrid& stages = w->ResultsGrid(0);
    const float interstage = ValVariant(stages.TextMatrix(2, 1));
    QCOMPARE(ValVariant(stages.TextMatrix(1, 2)), interstage);
    QVERIFY2(interstage > 450 && interstage < 550, qPrintable(stages.TextMatrix(2, 1)));
    for (int s = 1; s <= 2; ++s) {
        const float td = ValVariant(stages.TextMatrix(4, s));
        QVERIFY2(td > 150 && td < 230, qPrintable(stages.TextMatrix(4, s)));
    }
    // Flange gas rod load of throw 1 by hand from the stage pressures shown:
    // Pd on the 11 in head end against Ps on the crank end less the rod.
    const double aHE = 0.7853982 * 11 * 11, aCE = 0.7853982 * (11 * 11 - 2.5 * 2.5);
    const double compression = interstage * aHE - 250 * aCE;
    QVERIFY2(std::fabs(ValVariant(w->ResultsGrid(1).TextMatrix(1, 1)) - compression) < 20,
             qPrintable(w->ResultsGrid(1).TextMatrix(1, 1)));
    QCOMPARE(w->ResultsGrid(1).TextMatrix(1, 8), QStringLiteral("Pass"));

    // A new suction pressure: less gas, less power, as a direct run gives.
    TypeBox(w->txtOpCond(0), QStringLiteral("200"));
    QCOMPARE(w->txtOpCond(0).Text(), QStringLiteral("200"));
    auto direct = std::make_unique<Kernel>(w->Session.ModelKernel());
    SelectLoadStep(*direct, 1);
    SetOperatingPoint(*direct, 87.5f, 200, 1050);
    SetStageSuctionTemperature(*direct, 87.5f, 2, true);
    RunLoadStep(*direct, 1, true, true);
    QCOMPARE(w->txtFlow->Text(), FormatUS(direct->LastFlow, "####0.00"));
    QCOMPARE(w->txtLoad->Text(), FormatUS(direct->LastLoad, "######0.0"));
    QVERIFY(direct->LastFlow < flow);

    // Another load step picked with the mouse: both head-end pockets open.
    const QRect item = w->lstLoadSteps->visualItemRect(w->lstLoadSteps->item(2));
    QTest::mouseClick(w->lstLoadSteps->viewport(), Qt::LeftButton, {}, item.center());
    QCOMPARE(w->CurrentLoadStep(), 3);
    QCOMPARE(w->lblLoadStepInfo->Caption(), QStringLiteral("3: 1A 2A"));
    QVERIFY(ValVariant(w->txtFlow->Text()) < direct->LastFlow);

    // Result tabs switch without a new run.
    const QString loadShown = w->txtLoad->Text();
    for (int t = 1; t <= 4; ++t)
        w->SSTab4->setTab(t);
    w->SSTab1->setTab(7);
    w->SSTab1->setTab(6);
    QCOMPARE(w->txtLoad->Text(), loadShown);

    // An edit locks the results until the next analysis.
    w->SSTab1->setTab(0);
    TypeBox(w->Text1(13), QStringLiteral("10"));
    for (int t : {6, 7, 8})
        QVERIFY(!w->SSTab1->TabEnabled(t));
}

void TestMainRoad::makerNotesStayOnTheGeneralPage()
{
    QTabBar* bar = w->SSTab1->findChild<QTabBar*>();
    QVERIFY(bar);
    const QPoint firstTab = bar->mapTo(w.get(), bar->tabRect(0).center());
    w->Combo1(0).setListIndex(ItemStartingWith(w->Combo1(0), QStringLiteral("3:")));
    QCoreApplication::processEvents();
    MultiTextBox& notes = w->txtOEMNotes(0);
    QVERIFY(notes.isVisible());
    QVERIFY(notes.Text().startsWith(QStringLiteral("ARIEL")));
    QVERIFY(w->SSTab1->Page(0)->isAncestorOf(&notes));
    QVERIFY(w->SSTab1->Page(0)->isAncestorOf(w->txtLegalDisclaimer));
    // The tab stays clickable: nothing lies over it.
    QCOMPARE(w->childAt(firstTab), static_cast<QWidget*>(bar));
    w->SSTab1->setTab(2);
    QVERIFY(!notes.isVisible());
}

void TestMainRoad::pocketSliderShowsWithItsCaptions()
{
    TypeFieldUnit(*w);
    w->SSTab1->setTab(2);
    TypeCell(*w, 0, 29, 1, QStringLiteral("2"));   // stroke
    TypeCell(*w, 0, 30, 1, QStringLiteral("300")); // volume
    TypeCell(*w, 0, 32, 1, QStringLiteral("4"));   // largest stroke
    Answer();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    QVERIFY(w->txtVVPs(0).isVisible());
    QCOMPARE(w->Label7(41).Caption(), QStringLiteral("T=1 :S=1"));
    for (int caption : {21, 41, 51})
        QVERIFY(w->Label7(caption).isVisible());
    for (int caption : {22, 42, 52})
        QVERIFY(!w->Label7(caption).isVisible());
}

void TestMainRoad::savedModelReopensToTheSameResults()
{
    TypeFieldUnit(*w);
    Answer();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    const QString load = w->txtLoad->Text(), flow = w->txtFlow->Text();
    const QString path = env->dir.path() + QStringLiteral("/field.zlt");
    QVERIFY(WriteModelFile(*w, path));
    if (qEnvironmentVariableIsSet("ZOLT_KEEP_FILES"))
        QFile::copy(path, QStringLiteral("/tmp/field.zlt"));

    Answer({6});
    NewModelCommand(*w);
    QCOMPARE(w->Text1(0).Text(), QString());
    QVERIFY(!w->SSTab1->TabEnabled(6));
    for (int i = 0; i <= 10; ++i)
        QVERIFY(w->txtOpCond(i).Text().trimmed().isEmpty());
    QVERIFY(w->txtLoad->Text().isEmpty());

    w->Session.ModelFileName = path;
    Answer();
    QVERIFY(LoadModelFile(*w));
    QCOMPARE(w->Text1(0).Text(), QStringLiteral("Test Station 2-stage"));
    QCOMPARE(w->MSFlexGrid1(0).TextMatrix(12, 1), QStringLiteral("6.5"));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(), Qt::Key_F10);
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text() + Shown().join("|")));
    QCOMPARE(w->txtLoad->Text(), load);
    QCOMPARE(w->txtFlow->Text(), flow);
}

void TestMainRoad::pointsAcrossTheMap()
{
    TypeFieldUnit(*w);
    Answer();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    const float flow1200 = ValVariant(w->txtFlow->Text());

    // Speed down to the bottom of the range: flow falls with it.
    TypeBox(w->txtOpCond(2), QStringLiteral("900"));
    const float flow900 = ValVariant(w->txtFlow->Text());
    QVERIFY2(flow900 < 0.8f * flow1200 && flow900 > 0.7f * flow1200, qPrintable(w->txtFlow->Text()));

    // A discharge pressure above the range is brought back to its top.
    TypeBox(w->txtOpCond(1), QStringLiteral("1500"));
    QCOMPARE(w->txtOpCond(1).Text(), QStringLiteral("1200.0"));
    QCOMPARE(w->ResultsGrid(0).TextMatrix(2, 2), QStringLiteral("1200.00"));

    // There the second stage's internal rod loads pass their limit.  With
    // every throw checked a throw's verdict is its pin reversal's, which
    // passes: the point shows its numbers and names the exceeded limit.
    QVERIFY2(ValVariant(w->txtLoad->Text()) > 0.0f, qPrintable(w->txtLoad->Text()));
    QVERIFY2(ValVariant(w->txtFlow->Text()) > 0.0f, qPrintable(w->txtFlow->Text()));
    QVERIFY2(w->txtErrorsFound->Text().contains(QStringLiteral("Gas Rod Loads Exceeded.")),
             qPrintable(w->txtErrorsFound->Text()));

    // Back in the range, the head end of cylinder 1 deactivated (load step
    // 4) leaves the double-acting flow of the first stage short by its head
    // end and pocket.
    TypeBox(w->txtOpCond(1), QStringLiteral("1050"));
    QCOMPARE(ValVariant(w->txtFlow->Text()), flow900);
    w->lstLoadSteps->setListIndex(3);
    QCOMPARE(w->CurrentLoadStep(), 4);
    const float flowLS4 = ValVariant(w->txtFlow->Text());
    QVERIFY2(flowLS4 > 0.4f * flow900 && flowLS4 < 0.6f * flow900, qPrintable(w->txtFlow->Text()));
    // Under 60 % torque at 900 RPM the unit runs below its minimum load.
    QVERIFY2(w->txtErrorsFound->Text().contains(QStringLiteral("less than minimum allowed load")),
             qPrintable(w->txtErrorsFound->Text()));
}

void TestMainRoad::f10InTheCellEditorAnalysesWhatWasTyped()
{
    TypeFieldUnit(*w);
    Answer();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    const float flow = ValVariant(w->txtFlow->Text());

    // A bigger first-stage bore typed and F10 pressed with the editor open.
    w->SSTab1->setTab(2);
    MSFlexGrid& g = w->MSFlexGrid1(0);
    g.SetFocus();
    g.setRow(5);
    g.setCol(1);
    QTest::keyClick(&g, '1');
    QTest::keyClicks(w->txtGridBox, QStringLiteral("2"));
    QTest::keyClick(w->txtGridBox, Qt::Key_F10);
    QCOMPARE(g.TextMatrix(5, 1), QStringLiteral("12"));
    QCOMPARE(g.TextMatrix(5, 2), QStringLiteral("11")); // the crank end keeps its own bore
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    QCOMPARE(w->Session.ModelKernel().Unit(1).Cylinders(1).HE.BoreIn, 12.0f);
    QVERIFY(ValVariant(w->txtFlow->Text()) > flow);
}

void TestMainRoad::gasMethodsAgreeOnPipelineGas()
{
    TypeFieldUnit(*w);
    Answer();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    const float rkFlow = ValVariant(w->txtFlow->Text()), rkLoad = ValVariant(w->txtLoad->Text());
    const float rkZs = ValVariant(w->ResultsGrid(0).TextMatrix(5, 1));

    // The same gas through AGA-8, the natural-gas preset on its page, with
    // the program's constants table not installed: the engineer is told
    // rather than given the ideal gas without a word.
    w->SSTab1->setTab(1);
    QTest::mouseClick(&w->optGasMethod(1), Qt::LeftButton);
    QVERIFY(w->optGasMethod(1).Value());
    QTest::mouseClick(&w->cmdGases(0), Qt::LeftButton);
    Answer();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(), Qt::Key_F10);
    QVERIFY(Shown().contains(QStringLiteral("AGAConstants.DAT file not found. Must be same location as datafiles.")));

    // The table is looked for once in a run: installed beside the program
    // now, it is read at the next start, not by this run (which says
    // nothing more and keeps the ideal gas).
    QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/AGAConstants.DAT"),
                        env->program + QStringLiteral("AGAConstants.DAT")));
    const auto analyseWithAga8 = [this] {
        w->SSTab1->setTab(1);
        QTest::mouseClick(&w->optGasMethod(1), Qt::LeftButton);
        QTest::mouseClick(&w->cmdGases(0), Qt::LeftButton); // an edit: the next F10 analyses again
        Answer();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(), Qt::Key_F10);
        QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    };
    MsgBoxScript::Clear();
    Answer();
    analyseWithAga8();
    QVERIFY(!Shown().contains(QStringLiteral("AGAConstants.DAT file not found. Must be same location as datafiles.")));
    QCOMPARE(ValVariant(w->ResultsGrid(0).TextMatrix(5, 1)), 1.0f);

    // At the next start the table gives real gas again, close to what
    // Redlich-Kwong gives for this lean gas.
    w.reset();
    w = LoadedWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    TypeFieldUnit(*w);
    Answer();
    analyseWithAga8();
    const float zs = ValVariant(w->ResultsGrid(0).TextMatrix(5, 1));
    QVERIFY2(zs < 0.99f && std::fabs(zs - rkZs) < 0.01f, qPrintable(w->ResultsGrid(0).TextMatrix(5, 1)));
    QVERIFY2(std::fabs(ValVariant(w->txtFlow->Text()) / rkFlow - 1) < 0.03f, qPrintable(w->txtFlow->Text()));
    QVERIFY2(std::fabs(ValVariant(w->txtLoad->Text()) / rkLoad - 1) < 0.03f, qPrintable(w->txtLoad->Text()));

    // The unit's gas set keeps the percentages as typed (an exported kernel
    // file reads back in percent), also for a maker whose kernel writes the
    // gas set back from the mixture of each stage.
    QVERIFY(w->optVol(VolumeUnit::MolePercent).Value());
    for (const char* maker : {"3:", "6:"}) {
        w->Combo1(0).setListIndex(ItemStartingWith(w->Combo1(0), QString::fromLatin1(maker)));
        Answer();
        analyseWithAga8();
        const UnitData& u = w->Session.ModelKernel().Unit(1);
        QCOMPARE(u.OEMID, std::atoi(maker));
        QVERIFY(u.Gas(1).Comp(1) > 50);
        for (int i = 0; i < 21; ++i)
            QCOMPARE(u.Gas(1).Comp(i + 1), ValVariant(w->txtAGA(i).Text()));
    }
}

void TestMainRoad::noIntercoolerTakesTheFirstStageDischarge()
{
    TypeFieldUnit(*w);
    w->SSTab1->setTab(0);
    w->chkNoCooler(0).setValue(vbChecked); // no intercooler before stage 2
    QVERIFY(!w->Text1(28).isVisible());
    TypeBox(w->Text1(29), QStringLiteral("10")); // 10 degF lost in the piping
    Answer();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    QVERIFY(!w->txtOpCond(6).isVisible());
    MSFlexGrid& stages = w->ResultsGrid(0);
    const float td1 = ValVariant(stages.TextMatrix(4, 1)), ts2 = ValVariant(stages.TextMatrix(3, 2));
    // The second stage takes the first stage's discharge, less the drop.
    QVERIFY2(td1 > 150 && std::fabs(ts2 - (td1 - 10)) < 0.15f,
             qPrintable(stages.TextMatrix(4, 1) + QStringLiteral(" / ") + stages.TextMatrix(3, 2)));
}

namespace {

// The result boxes as a direct run of load step 1 at (Ps, Pd) gives them.
std::pair<QString, QString> DirectRun(const Kernel& K, float ps, float pd)
{
    auto direct = std::make_unique<Kernel>(K);
    SelectLoadStep(*direct, 1);
    SetOperatingPoint(*direct, 87.5f, ps, pd);
    SetStageSuctionTemperature(*direct, 87.5f, 2, true);
    RunLoadStep(*direct, 1, true, true);
    return {FormatUS(direct->LastLoad, "######0.0"), FormatUS(direct->LastFlow, "####0.00")};
}

void DragTo(PictureBox& p, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), p.mapToGlobal(QPointF(at)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&p, &move);
}

} // namespace

void TestMainRoad::performancePlotPicksTheClickedPressure()
{
    TypeFieldUnit(*w);
    Answer();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    QVERIFY(w->SSTab1->TabEnabled(6));
    QCOMPARE(w->SSTab2->Tab(), 0);

    // One curve per selected load step, the point's load step highlighted,
    // the rated line on the load page; the axis runs over the unit's range.
    QCOMPARE(w->labelXScale(0).Caption(), QStringLiteral("150.00"));
    QCOMPARE(w->labelXScale(5).Caption(), QStringLiteral("350.00"));
    const CurveTables& T = w->Session.Curves.Sweep;
    QCOMPARE(T.PointCount, 100);
    RecordingCanvas c(w->Picture2->width(), w->Picture2->height());
    DrawStoredCurves(*w, c);
    int drawnSteps = 0;
    for (int i = 1; i <= w->lstLoadSteps->ListCount(); ++i) {
        auto one = std::make_unique<Kernel>(w->Session.ModelKernel());
        for (int k = 1; k <= one->NumLoadSteps; ++k)
            one->Unit(1).LoadSteps(k).Selected = k == i ? True : False;
        auto tables = std::make_unique<CurveTables>(T);
        RecordingCanvas r(c.Width(), c.Height());
        DrawPerformanceCurves(r, *one, *tables, false, 1, 2);
        bool valid = false;
        for (int j = 0; j <= T.PointCount; ++j)
            valid = valid || T.Load(i, j) != CurveTables::Invalid;
        const bool drawn = !r.OfKind(RecordingCanvas::Kind::Polyline).empty() || !r.OfKind(RecordingCanvas::Kind::Dot).empty();
        QVERIFY2(drawn == valid, qPrintable(QString::number(i)));
        drawnSteps += drawn;
    }
    QVERIFY(drawnSteps >= 3);
    std::set<std::int32_t> colours;
    for (const auto& op : c.OfKind(RecordingCanvas::Kind::Polyline))
        colours.insert(op.PenUsed.Colour.Number());
    QVERIFY(colours.count(HighlightCurveColour.Number()));
    QCOMPARE(c.OfKind(RecordingCanvas::Kind::Line, RatedLineColour).size(), std::size_t(1));
    // The screen shows the same drawing: the highlighted curve's colour is on it.
    const QImage shown = w->Picture2->Image();
    bool highlightShown = false;
    for (int y = 0; y < shown.height() && !highlightShown; ++y)
        for (int x = 0; x < shown.width() && !highlightShown; ++x)
            highlightShown = shown.pixel(x, y) == qRgb(192, 0, 192);
    QVERIFY(highlightShown);

    // A click at three tenths of the width: Ps 210 psig, and the results of
    // a direct run there.
    const int width = w->Picture2->width(), height = w->Picture2->height();
    const QPoint at(int(std::lround(0.3 * width)), height / 2);
    QTest::mouseClick(w->Picture2, Qt::LeftButton, {}, at);
    const float ps = ValVariant(w->txtOpCond(0).Text());
    QVERIFY2(std::fabs(ps - 210) < 200.0 / width + 0.05, qPrintable(w->txtOpCond(0).Text()));
    QVERIFY(std::abs(w->lineCrossX->x() - at.x()) <= 1);
    auto [load, flow] = DirectRun(w->Session.ModelKernel(), ps, 1050);
    QCOMPARE(w->txtLoad->Text(), load);
    QCOMPARE(w->txtFlow->Text(), flow);
    // A refresh keeps the point where the click put it.
    RefreshCurrentPoint(*w);
    QCOMPARE(ValVariant(w->txtOpCond(0).Text()), ps);

    // Dragging the cross-hair re-evaluates without an analysis; beyond the
    // right edge it stops at the top of the range.
    const QString analysis = w->txtAnalyzeResults->Text();
    QTest::mousePress(w->Picture2, Qt::LeftButton, {}, at);
    DragTo(*w->Picture2, QPoint(width + 40, height / 2));
    QTest::mouseRelease(w->Picture2, Qt::LeftButton, {}, QPoint(width - 1, height / 2));
    QCOMPARE(w->txtOpCond(0).Text(), QStringLiteral("350.0"));
    std::tie(load, flow) = DirectRun(w->Session.ModelKernel(), 350, 1050);
    QCOMPARE(w->txtFlow->Text(), flow);
    QCOMPARE(w->txtAnalyzeResults->Text(), analysis);

    // Another page: the discharge sweep over 900..1200 psig, the flow axis in
    // display units.
    w->SSTab2->setTab(3);
    QCOMPARE(w->labelXScale(0).Caption(), QStringLiteral("900.00"));
    QCOMPARE(w->labelXScale(5).Caption(), QStringLiteral("1200.00"));
    QVERIFY(!T.BySuction);
    QCOMPARE(w->labelYScale(5).Caption(), FormatUS(T.FlowAxisMin * w->FlowAdj, "#####0.00"));
    // The top of the scale stands at the top of the plot.
    QVERIFY(w->labelYScale(0).mapTo(w.get(), QPoint()).y() < w->labelYScale(5).mapTo(w.get(), QPoint()).y());
    QCOMPARE(w->txtAnalyzeResults->Text(), analysis);

    // "Don't Clip!" reaches the sweep; before an analysis it unlocks nothing.
    w->chkNoClipping->setValue(vbChecked);
    QCOMPARE(w->Session.ModelKernel().NoClipping, True);
    w->chkNoClipping->setValue(vbUnchecked);
    QCOMPARE(w->Session.ModelKernel().NoClipping, False);
    w->SSTab1->setTab(0);
    TypeBox(w->Text1(13), QStringLiteral("10"));
    QVERIFY(!w->SSTab1->TabEnabled(6));
    w->chkNoClipping->setValue(vbChecked);
    for (int t : {6, 7, 8})
        QVERIFY(!w->SSTab1->TabEnabled(t));
}

void TestMainRoad::pocketSlidersMoveTogetherWhenSynchronised()
{
    TypeFieldUnit(*w);
    Answer();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    QVERIFY(w->SSTab1->TabEnabled(6));
    // Slots 0, 2 and 3 drive head ends of cylinders 1, 2 and 1; slot 1 is
    // hidden and slot 4 shown without a cylinder in its tag.
    const std::pair<int, const char*> pockets[] = {{0, "1"}, {2, "2"}, {3, "1"}, {4, ""}};
    for (auto [k, tag] : pockets) {
        w->txtVVPs(k).show();
        w->HScroll2(k).show();
        w->HScroll2(k).setTag(QString::fromLatin1(tag));
    }
    Kernel& K = w->Session.ModelKernel();
    w->mnuSnychVVPs->Press();
    QVERIFY(w->mnuSnychVVPs->Checked());
    w->HScroll2(2).setValue(450);
    for (int k : {0, 2, 3, 4})
        QCOMPARE(w->txtVVPs(k).Text(), QStringLiteral("45.0"));
    QCOMPARE(w->HScroll2(0).Value(), 450);
    QCOMPARE(w->txtVVPs(1).Text(), QStringLiteral("0"));
    QCOMPARE(w->HScroll2(1).Value(), 0);
    QCOMPARE(K.Unit(1).Cylinders(1).HE.VVCPOpenFraction, 0.45f);
    QCOMPARE(K.Unit(1).Cylinders(2).HE.VVCPOpenFraction, 0.45f);

    // Unsynchronised, a typed opening moves only its own slot.
    w->mnuSnychVVPs->Press();
    w->txtVVPs(0).setText(QStringLiteral("12.25"));
    w->txtVVPs(0).LostFocus.Raise();
    QCOMPARE(w->HScroll2(0).Value(), 122);
    QCOMPARE(w->txtVVPs(0).Text(), QStringLiteral("12.2"));
    QCOMPARE(w->HScroll2(2).Value(), 450);
    QCOMPARE(K.Unit(1).Cylinders(1).HE.VVCPOpenFraction, 0.122f);
    // The point is evaluated with the new opening: a direct run agrees.
    auto [load, flow] = DirectRun(w->Session.ModelKernel(), ValVariant(w->txtOpCond(0).Text()), ValVariant(w->txtOpCond(1).Text()));
    QCOMPARE(w->txtFlow->Text(), flow);
}

void TestMainRoad::analysisSetsDontClipFromNoClippingAlone()
{
    TypeFieldUnit(*w);
    Answer();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    QVERIFY(w->SSTab1->TabEnabled(MainTab::Performance));
    const Kernel& K = w->Session.ModelKernel();
    // Engaged, the menu ticks the box while NoClipping keeps its value; a
    // new analysis (F10's button) shows the box as NoClipping holds it.
    for (bool engaged : {true, false}) {
        w->mnuLimitErrorsToggle->Press();
        QCOMPARE(w->mnuLimitErrorsToggle->Checked(), engaged);
        // An edit locks the results; F10 analyses again.
        w->SSTab1->setTab(MainTab::GeneralFrame);
        TypeBox(w->Text1(13), engaged ? QStringLiteral("10") : QStringLiteral("11"));
        QVERIFY(!w->SSTab1->TabEnabled(MainTab::Performance));
        Answer();
        w->cmdDoIt->click();
        QVERIFY(w->SSTab1->TabEnabled(MainTab::Performance));
        QCOMPARE(w->chkNoClipping->Value(), vbUnchecked);
        QCOMPARE(K.NoClipping, False);
    }
}

void TestMainRoad::hiddenAdvancedRowsReachTheUnit()
{
    // The minimum discharge VE box and its caption belong to the advanced
    // settings: hidden until those are shown.
    QVERIFY(w->Label1(6).isHidden());
    QVERIFY(w->Text1(38).isHidden());
    TypeFieldUnit(*w);
    // Values kept in hidden rows reach the unit as the model keeps them:
    // what Save writes is what is analysed, shown or not, the minimum
    // discharge VE box's too (maker 3 puts its own 5 there).
    w->MSFlexGrid1(0).setTextMatrix(25, 1, QStringLiteral("5"));
    w->MSFlexGrid1(0).setTextMatrix(21, 1, QStringLiteral("1.5"));
    w->Text1(38).setText(QStringLiteral("10"));
    Answer();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    const UnitData& u = w->Session.ModelKernel().Unit(1);
    QCOMPARE(u.Cylinders(1).HE.PsDrop, 5.0f);
    QCOMPARE(u.Cylinders(1).HE.HPAdjFactor, 1.5f);
    QCOMPARE(u.MinDischargeVE, 0.1f);
    // Choosing the maker again puts its own value back.
    const int maker = w->Combo1(Combo::Maker).ListIndex();
    w->Combo1(Combo::Maker).setListIndex(maker == 0 ? 1 : 0);
    w->Combo1(Combo::Maker).setListIndex(maker);
    QCOMPARE(w->Text1(38).Text(), QStringLiteral("5"));
}

void TestMainRoad::pointsPageKeepsNothingOfTheAnalysisBefore()
{
    TypeFieldUnit(*w);
    Answer();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    QVERIFY(w->SSTab1->TabEnabled(MainTab::Performance));
    QCOMPARE(w->SSTab2->Tab(), 0);
    QCOMPARE(w->labelXScale(0).Caption(), QStringLiteral("150.00"));
    QVERIFY(w->Session.Curves.Sweep.PointCount > 0);
    w->SSTab2->setTab(5); // "Points"

    // Another suction range, analysed on the points page (which draws
    // nothing of its own): neither the curves nor the axes of the unit as it
    // was before stand on the plot.
    w->SSTab1->setTab(MainTab::GeneralFrame);
    TypeBox(w->Text1(18), QStringLiteral("200"));
    Answer();
    w->cmdDoIt->click();
    QVERIFY(w->SSTab1->TabEnabled(MainTab::Performance));
    QCOMPARE(w->SSTab2->Tab(), 5);
    QCOMPARE(w->Session.Curves.Sweep.PointCount, 0);
    for (int k = 0; k <= 5; ++k) {
        QCOMPARE(w->labelXScale(k).Caption(), QString());
        QCOMPARE(w->labelYScale(k).Caption(), QString());
    }
    const QImage layer = w->Picture2->DrawingLayer().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < layer.height(); y += 3)
        for (int x = 0; x < layer.width(); x += 3)
            QVERIFY2(layer.pixel(x, y) != qRgb(192, 0, 192), "a highlighted curve of the sweep before");
    QVERIFY(!w->txtLoad->Text().isEmpty());
}

QTEST_MAIN(TestMainRoad)

// At 1024 x 768 and at the designed width the points list keeps room for
// a few lines, its header reaches the last stage's suction temperature
// (scrolled to if need be), and the intercooler note is not cut off.
void TestMainRoad::smallScreensShowThePointsListAndNotesWhole()
{
    TypeFieldUnit(*w);
    Answer();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    QCOMPARE(w->SSTab1->Tab(), 6);
    for (const QSize size : {QSize(1024, 768), QSize(1278, 900)}) {
        w->showNormal();
        w->resize(size);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5000); // until the new size is laid out
        const QString at = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        if (qEnvironmentVariableIsSet("ZOLT_GRAB"))
            w->grab().save(QStringLiteral("/tmp/points_%1.png").arg(at));
        const QFontMetrics fm(w->lstPoints->font());
        QVERIFY2(w->lstPoints->viewport()->height() >= 4 * fm.lineSpacing(), qPrintable(at));
        QLabel* header = nullptr;
        for (auto* l : w->findChildren<QLabel*>())
            if (l->text().startsWith(QStringLiteral("LS#")))
                header = l;
        QVERIFY(header);
        QVERIFY(header->text().trimmed().endsWith(QStringLiteral("Ts6")));
        QVERIFY2(header->width() >= QFontMetrics(header->font()).horizontalAdvance(header->text().trimmed()),
                 qPrintable(at));
        // The list is at least as wide as its header, so the columns line up.
        QVERIFY2(w->lstPoints->width() >= header->width() - 2, qPrintable(at));
    }
    w->SSTab1->setTab(0);
    for (const QSize size : {QSize(1024, 768), QSize(1278, 900)}) {
        w->resize(size);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5000); // until the new size is laid out
        const QString at = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        if (qEnvironmentVariableIsSet("ZOLT_GRAB"))
            w->grab().save(QStringLiteral("/tmp/ranges_%1.png").arg(at));
        QLabel* note = nullptr;
        for (auto* l : w->findChildren<QLabel*>())
            if (l->text() == QStringLiteral("To indicate no intercooler prior to stage, check adjacent box."))
                note = l;
        QVERIFY(note);
        QVERIFY2(note->isVisible(), qPrintable(at));
        QVERIFY2(note->height() >= note->heightForWidth(note->width()), qPrintable(at));
        QVERIFY2(note->visibleRegion().boundingRect().size() == note->size(), qPrintable(at));
    }
}

#include "tst_mainroad.moc"
