// The operating point on the main window: a unit in the kernel, a value typed
// into an operating-point box, the evaluation and the result tables.
#include "AnalysedTwoStage.h"
#include "MainWindowFixture.h"
#include "graphs/PVCardValues.h"
#include "graphs/RodLoadValues.h"
#include "TypedTwoStageUnit.h"

#include "foundation/NumberTextQt.h"
#include "kernel/Kernel.h"
#include "kernel/LimitBits.h"
#include "kernel/MakerRules.h"
#include "kernel/Operating.h"
#include "kernel/Runs.h"
#include "mainwindow/ModelAnalysis.h"
#include "mainwindow/OperatingPoint.h"
#include "mainwindow/OperatingPointText.h"
#include "toolwindows/reference/ReferenceWindows.h"
#include "toolwindows/reference/frmBreakaway.h"
#include "foundation/ToolWindows.h"
#include "testsupport/MultiStageUnits.h"

#include <QTabBar>
#include <QTest>
#include <array>

using namespace zolt;
using namespace zolt::testing;

namespace {

// The same point run straight on a kernel of its own.
std::unique_ptr<Kernel> DirectRun(float ps, int ls)
{
    auto K = std::make_unique<Kernel>();
    TwoStageUnit(*K);
    test::SetPoint(*K, 1000, 80, ps, 800, ls);
    RunLoadStep(*K, ls, true, true);
    return K;
}

// Every cell of the four result tables.
QStringList ResultTexts(frmMain& f)
{
    QStringList texts;
    for (int i = 0; i <= 3; ++i)
        for (int r = 0; r < f.ResultsGrid(i).Rows(); ++r)
            for (int c = 0; c < f.ResultsGrid(i).Cols(); ++c)
                texts << f.ResultsGrid(i).TextMatrix(r, c);
    return texts;
}

// Double-clicks the first row of the throw table and of the cylinder-end
// table `passes` times, with `window` standing in for the rod-load and card
// windows; afterwards both stand-ins do nothing.
void DoubleClickCrankAngleRows(frmMain& f, const WindowShower& window, int passes = 1)
{
    RegisterToolWindow(QStringLiteral("frmRodLoads"), window);
    RegisterToolWindow(QStringLiteral("frmPVCards"), window);
    for (int pass = 0; pass < passes; ++pass) {
        f.ResultsGrid(1).setRow(1);
        ResultsGridDblClick(f, 1);
        f.ResultsGrid(2).setRow(1);
        ResultsGridDblClick(f, 2);
    }
    for (const char* name : {"frmRodLoads", "frmPVCards"})
        RegisterToolWindow(QString::fromLatin1(name), [](QWidget*, bool) {});
}

} // namespace

class TestOperatingPoint : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Stand-ins for the windows of the tables' double click.
        for (const char* name : {"frmRodLoads", "frmPVCards"})
            RegisterToolWindow(QString::fromLatin1(name), [](QWidget*, bool) {});
    }
    void init()
    {
        env = std::make_unique<MainWindowEnv>();
        w = LoadedWindow();
        TwoStageUnit(w->Session.ModelKernel());
        AnalysedScreen(*w);
    }
    void cleanup()
    {
        w.reset();
        env.reset();
    }
    void typedSuctionPressureGivesTheResultsOfADirectRun();
    void analysedUnitShowsTheRunAtATypedPoint();
    void automaticChoiceTakesTheHighestUsableStepOrWarns();
    void automaticChoiceIsTheSameWhateverThePlotShows();
    void manualModeWithoutAPickGoesOnFromTheFirstLoadStep();
    void loadStepToolTipNamesTheDefinitionInForce();
    void speedAndAmbientBoxesWriteTheKernel();
    void typedValuesBetweenTheSlidersStepsAreRunAsTyped();
    void enterMovesToTheNextShownBox();
    void slidersStepByTheirQuantity();
    void valvesTabSaysHowItsVelocitiesAreEstimated();
    void resultTabsToggleModesAndColumns();
    void tableDoubleClicksRefuseAndRestoreTheKernel();
    void resultTablesAndTabsAnswerTheMouse();
    void crankAngleWindowsRunTheShownPointAndLeaveItShown();
    void plotResizedWhileACrankAngleWindowShowsKeepsThePoint();
    void crankAngleWindowsRunAtTheTablesSuctionTemperatures();
    void breakawayWindowMirrorsTheTables();
    void dontClipShowsUnclippedCurvesAfterLimitedClipping();

private:
    std::unique_ptr<MainWindowEnv> env;
    std::unique_ptr<frmMain> w;
};

void TestOperatingPoint::typedSuctionPressureGivesTheResultsOfADirectRun()
{
    RefreshCurrentPoint(*w);
    const QString loadBefore = w->txtLoad->Text();
    const QString stageBefore = w->ResultsGrid(0).TextMatrix(11, 1);
    QVERIFY(!loadBefore.isEmpty());
    QCOMPARE(w->lblLoadStepInfo->Caption(), QStringLiteral("LS 1"));

    TextBox& ps = w->txtOpCond(0);
    ps.selectAll();
    QTest::keyClicks(&ps, QStringLiteral("90"));
    QCOMPARE(ps.Tag(), QStringLiteral("*"));
    ps.LostFocus.Raise();

    QCOMPARE(w->HScroll1(0).Value(), 4000);
    QCOMPARE(ps.Text(), QStringLiteral("90"));
    QCOMPARE(ps.Tag(), QStringLiteral(""));
    // On the Ps plot the vertical cross-hair and the cursor box go to 40 % of
    // the width (90 in 50..150).
    QCOMPARE(w->SSTab2->Tab(), 0);
    QVERIFY(w->Picture2->width() > 100);
    const int x = int(0.4 * w->Picture2->width());
    QCOMPARE(w->lineCrossX->x(), x);
    QCOMPARE(w->lineCrossX->width(), 1);
    QCOMPARE(w->BoxCursor->x(), x - w->BoxCursor->width() / 2);
    auto direct = DirectRun(90, 1);
    QVERIFY(direct->LastLoad > 0);
    QCOMPARE(w->txtLoad->Text(), FormatUS(direct->LastLoad, "######0.0"));
    QCOMPARE(w->txtFlow->Text(), FormatUS(direct->LastFlow, "####0.00"));
    QVERIFY(w->txtLoad->Text() != loadBefore);
    QVERIFY(w->ResultsGrid(0).TextMatrix(11, 1) != stageBefore);
    QCOMPARE(w->ResultsGrid(0).TextMatrix(1, 1), QStringLiteral("90.00"));
    QCOMPARE(w->ResultsGrid(2).TextMatrix(1, 1), FormatUS(direct->Unit(1).Cylinders(1).HE.PsPsig, "###0.00"));
    QVERIFY(w->SSTab4->TabEnabled(1));
    QCOMPARE(w->CurrentLoadStep(), 1);

    // A value beyond the range moves the slider to its end and rewrites the box.
    ps.selectAll();
    QTest::keyClicks(&ps, QStringLiteral("400"));
    ps.LostFocus.Raise();
    QCOMPARE(w->HScroll1(0).Value(), 10000);
    QCOMPARE(ps.Text(), QStringLiteral("150.0"));
}

void TestOperatingPoint::automaticChoiceTakesTheHighestUsableStepOrWarns()
{
    w->labelYScale(0).setCaption(QStringLiteral("2000"));
    w->labelYScale(5).setCaption(QStringLiteral("0"));
    w->cmbLSSelection->setListIndex(1);
    w->CurrentLoadStepValue = -1;
    w->Session.ModelKernel().NoClipping = False;
    RefreshCurrentPoint(*w);
    QCOMPARE(w->CurrentLoadStep(), 2);
    QCOMPARE(w->Session.ModelKernel().NoClipping, False); // the choice's unclipped runs leave the user's setting
    QCOMPARE(w->lstLoadSteps->ListIndex(), 1);
    const QString load = w->txtLoad->Text();

    QVERIFY(load != QStringLiteral("n/a"));
    QVERIFY(!w->ResultsGrid(0).TextMatrix(11, 1).isEmpty());
    QVERIFY(w->lineCrossY->isVisibleTo(w->Picture2));

    // Every load step over its rod-load limits: the warning, and nothing of
    // the point before is left standing as this point's figures.
    Kernel& K = w->Session.ModelKernel();
    for (int t = 1; t <= 3; ++t)
        K.Unit(1).Throws(t).MaxGasRLComp = K.Unit(1).Throws(t).MaxGasRLTens = 1;
    w->CurrentLoadStepValue = -1;
    RefreshCurrentPoint(*w);
    QCOMPARE(w->CurrentLoadStep(), -1);
    QCOMPARE(w->txtErrorsFound->Text(),
             QStringLiteral("WARNING: Operation at any Load Step at current operating point will be UNSAFE!"));
    QCOMPARE(w->txtLoad->Text(), QStringLiteral("n/a"));
    QCOMPARE(w->txtFlow->Text(), QStringLiteral("n/a"));
    for (TextBox* box : {w->txtFuelRate, w->txtDriverTorque, w->txtUnitIsentropicEff})
        QCOMPARE(box->Text(), QStringLiteral("n/a"));
    for (int i = 0; i <= 3; ++i)
        for (int r = 1; r < w->ResultsGrid(i).Rows(); ++r)
            for (int c = 1; c < w->ResultsGrid(i).Cols(); ++c)
                QVERIFY2(w->ResultsGrid(i).TextMatrix(r, c).isEmpty(), qPrintable(QStringLiteral("%1:%2,%3").arg(i).arg(r).arg(c)));
    QVERIFY(!w->lineCrossY->isVisibleTo(w->Picture2));
    // No load step is named as current either.
    QCOMPARE(w->lstLoadSteps->ListIndex(), -1);
    QCOMPARE(w->lblLoadStepInfo->Caption(), QString());
    QCOMPARE(w->lblLoadStepInfo->ToolTipText(), QString());
    QCOMPARE(w->lstLSDefs->ListCount(), 0);
}

void TestOperatingPoint::automaticChoiceIsTheSameWhateverThePlotShows()
{
    // The automatic choice reads the load steps' runs, not the plot: with
    // the y captions empty (the Points page after an analysis) or equal (a
    // map of one discharge pressure) it takes the load step it takes on the
    // load page, and calls no load step unsafe.
    w->cmbLSSelection->setListIndex(1);
    for (const auto& [top, bottom] : {std::pair{QString(), QString()}, std::pair{QStringLiteral("900"), QStringLiteral("900")},
                                      std::pair{QStringLiteral("2000"), QStringLiteral("0")}}) {
        w->labelYScale(0).setCaption(top);
        w->labelYScale(5).setCaption(bottom);
        w->CurrentLoadStepValue = -1;
        RefreshCurrentPoint(*w);
        QCOMPARE(w->CurrentLoadStep(), 2);
        QVERIFY2(!w->txtErrorsFound->Text().contains(QStringLiteral("UNSAFE")), qPrintable(w->txtErrorsFound->Text()));
        QVERIFY(w->txtLoad->Text() != QStringLiteral("n/a"));
    }
}

void TestOperatingPoint::manualModeWithoutAPickGoesOnFromTheFirstLoadStep()
{
    // No plot drawn yet: the pick finds nothing and the list's first load step is shown.
    for (int selected : {1, 0}) {
        w->lstLoadSteps->setListIndex(selected);
        w->txtLoad->setText(QString());
        w->CurrentLoadStepValue = -1;
        RefreshCurrentPoint(*w);
        QCOMPARE(w->CurrentLoadStep(), 1);
        QCOMPARE(w->lstLoadSteps->ListIndex(), 0);
        QVERIFY(!w->txtLoad->Text().isEmpty());
    }
}

void TestOperatingPoint::loadStepToolTipNamesTheDefinitionInForce()
{
    // The sequence table holds a definition of load step 1; under the
    // Alternate Method it is reference only and the step is the list's name.
    w->MSFlexGrid1(Table::Sequence).setTextMatrix(1, 1, QStringLiteral("1A"));
    w->MSFlexGrid1(Table::Sequence).setTextMatrix(1, 2, QStringLiteral("h2"));
    const struct {
        int standardMethod;
        const char* tip;
    } cases[] = {{vbChecked, " 1A h2 "}, {vbUnchecked, " LS 1 "}};
    for (const auto& c : cases) {
        {
            QuietUpdate quiet(*w);
            w->chkDoNotUseLSClr->setValue(c.standardMethod);
        }
        w->CurrentLoadStepValue = 1;
        RefreshCurrentPoint(*w);
        QCOMPARE(w->lblLoadStepInfo->Caption(), QStringLiteral("LS 1"));
        QCOMPARE(w->lblLoadStepInfo->ToolTipText(), QString::fromLatin1(c.tip));
    }
}

void TestOperatingPoint::speedAndAmbientBoxesWriteTheKernel()
{
    Kernel& K = w->Session.ModelKernel();
    TextBox& speed = w->txtOpCond(2);
    speed.selectAll();
    QTest::keyClicks(&speed, QStringLiteral("2000"));
    speed.LostFocus.Raise();
    QCOMPARE(speed.Text(), QStringLiteral("1200"));
    QCOMPARE(K.CurSpeed, 1200.0f);
    QCOMPARE(K.Unit(1).SpeedRPM, 1200.0f);
    QCOMPARE(w->lblAllowedLoad->Caption(), FormatUS(K.Unit(1).MaxAllowedLoadBHP, "####0"));

    TextBox& ambient = w->txtOpCond(5);
    ambient.selectAll();
    QTest::keyClicks(&ambient, QStringLiteral("72.34"));
    ambient.LostFocus.Raise();
    QCOMPARE(w->HScroll1(5).Value(), 7021);
    QCOMPARE(ambient.Text(), QStringLiteral("72.34"));
    QCOMPARE(K.AmbientTempF, 72.34f);
    // Just beyond the range the box shows the range end the kernel works with.
    ambient.selectAll();
    QTest::keyClicks(&ambient, QStringLiteral("120.4"));
    ambient.LostFocus.Raise();
    QCOMPARE(ambient.Text(), QStringLiteral("120.0"));
    QCOMPARE(K.AmbientTempF, 120.0f);

    // Letters are filtered out; a box left without typing changes nothing.
    QTest::keyClicks(&ambient, QStringLiteral("x"));
    QCOMPARE(ambient.Text(), QStringLiteral("120.0"));
    ambient.setTag(QString());
    K.AmbientTempF = 50;
    ambient.LostFocus.Raise();
    QCOMPARE(K.AmbientTempF, 50.0f);
}

// A value typed between the slider's steps is the point: the box keeps it,
// the slider goes to the step nearest to it, and the kernel runs the value
// typed.  Moving the slider afterwards gives the slider's step.
void TestOperatingPoint::typedValuesBetweenTheSlidersStepsAreRunAsTyped()
{
    Kernel& K = w->Session.ModelKernel();
    UnitData& U = K.Unit(1);
    const auto type = [&](int box, const char* text) {
        TextBox& b = w->txtOpCond(box);
        b.selectAll();
        QTest::keyClicks(&b, QString::fromLatin1(text));
        b.LostFocus.Raise();
        QCOMPARE(b.Text(), QString::fromLatin1(text));
        QCOMPARE(w->HScroll1(box).Value(), OpCondSliderPosition(U, box, QByteArray(text).toFloat()));
    };
    type(1, "812.34");
    QCOMPARE(U.Stages(K.NumStages).PdPsig, 812.34f);
    type(4, "98.7");
    QCOMPARE(U.TorqueFraction, 98.7f * 0.01f);
    QCOMPARE(w->lblAllowedLoad->Caption(), FormatUS(MaxAllowedLoad(K, U.SpeedRPM), "####0"));
    type(2, "1003.6");
    QCOMPARE(K.CurSpeed, 1003.6f);
    type(5, "72.34");
    QCOMPARE(K.AmbientTempF, 72.34f);

    // The slider moved by one step takes the box to that step.
    HScrollBar& pd = w->HScroll1(1);
    pd.setValue(pd.Value() + 10);
    QCOMPARE(w->txtOpCond(1).Text(), QString::fromStdString(OpCondText(1, OpCondSliderValue(U, 1, pd.Value()))));
}

void TestOperatingPoint::enterMovesToTheNextShownBox()
{
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->SSTab1->setTab(6);
    w->txtOpCond(6).setVisible(false); // a second stage without a cooler ahead of it
    w->txtOpCond(5).SetFocus();
    QTest::keyClick(&w->txtOpCond(5), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&w->txtOpCond(0)));
    w->txtOpCond(0).setEnabled(false);
    w->txtOpCond(10).setVisible(true);
    w->txtOpCond(10).SetFocus();
    QTest::keyClick(&w->txtOpCond(10), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&w->txtOpCond(2)));
}

void TestOperatingPoint::slidersStepByTheirQuantity()
{
    // The pressure sliders creep by 10 of 10000, the others by 100; a page is 1000.
    for (int i = 0; i <= 10; ++i) {
        const HScrollBar& slider = w->HScroll1(i);
        QCOMPARE(slider.Min(), 0);
        QCOMPARE(slider.Max(), 10000);
        QCOMPARE(slider.SmallChange(), i <= 1 ? 10 : 100);
        QCOMPARE(slider.LargeChange(), 1000);
    }
}

void TestOperatingPoint::valvesTabSaysHowItsVelocitiesAreEstimated()
{
    const QString note = QStringLiteral(
        "Estimated Average Valve Velocities (ft/min) using API-618 calculation method are shown above.");
    QStringList texts;
    for (const Label* l : w->SSTab4->Page(4)->findChildren<Label*>())
        texts << l->Caption();
    QVERIFY2(texts.contains(note), qPrintable(texts.join(QStringLiteral(" | "))));
}

void TestOperatingPoint::resultTabsToggleModesAndColumns()
{
    RefreshCurrentPoint(*w);
    QCOMPARE(w->txtUnitIsentropicEff->ToolTipText(), QStringLiteral(" Unit's Overall Efficiency "));
    QVERIFY(w->txtDriverTorque->ToolTipText().startsWith(QStringLiteral(" Percent Torque: ")));
    const QString rodLoad = w->ResultsGrid(1).TextMatrix(1, 1);
    QVERIFY(!rodLoad.endsWith(QStringLiteral(" %")));
    w->SSTab4->setTab(2);
    SSTab4DblClick(*w);
    QVERIFY(w->PercentOfLimits);
    QVERIFY(w->ResultsGrid(1).TextMatrix(1, 1).endsWith(QStringLiteral(" %")));
    SSTab4DblClick(*w);
    QCOMPARE(w->ResultsGrid(1).TextMatrix(1, 1), rodLoad);

    w->SSTab4->setTab(3);
    SSTab4DblClick(*w);
    for (int c : {3, 4, 5, 6, 8, 9, 10})
        QCOMPARE(w->ResultsGrid(2).ColWidth(c), 0);
    QVERIFY(w->ResultsGrid(2).ColWidth(7) > 0);
    SSTab4DblClick(*w);
    // The designed widths, or wider where the caption needs it.
    const MSFlexGrid& ends = w->ResultsGrid(2);
    for (auto [c, designed] : {std::pair{3, 550}, {8, 625}, {10, 650}})
        QCOMPARE(ends.ColWidth(c),
                 std::max(designed, ToTwips(ends.fontMetrics().horizontalAdvance(ends.TextMatrix(0, c)) + 8)));
}

void TestOperatingPoint::tableDoubleClicksRefuseAndRestoreTheKernel()
{
    RefreshCurrentPoint(*w);
    Kernel& K = w->Session.ModelKernel();
    K.CrankAngleStepSetting = 5;
    K.CrankAngleStep = 5;
    QVERIFY(w->chkOldRodLoads->Value() == vbChecked); // flange rod loads only
    // Without pin-reversal weights there are no curves to show.
    w->ResultsGrid(1).setRow(2);
    ResultsGridDblClick(*w, 1);
    w->ResultsGrid(2).setRow(6);
    ResultsGridDblClick(*w, 2);
    QCOMPARE(Shown(), (QStringList{
                          QStringLiteral("Net Rod Load graphing not available for Gas Force at Flange ONLY methods!"),
                          QStringLiteral("Pressure-Volume/Time graphing not available for Gas Force at Flange ONLY "
                                         "methods!")}));

    Answer();
    for (int t = 1; t <= 3; ++t)
        w->MSFlexGrid1(2).setTextMatrix(7, t, QStringLiteral("120"));
    w->CurrentLoadStepValue = 2;
    w->Session.RodLoads.RodLoadsCurrLoadstep = w->Session.PVCards.PVCardsCurrLoadstep = 0;
    ResultsGridDblClick(*w, 1);
    ResultsGridDblClick(*w, 2);
    QVERIFY2(Shown().isEmpty(), qPrintable(Shown().join("|")));
    // Each window is told the load step of the point, the rod loads also the throw.
    QCOMPARE(w->Session.RodLoads.RodLoadsCurrLoadstep, 2);
    QCOMPARE(w->Session.RodLoads.RodLoadsThrow, 2);
    QCOMPARE(w->Session.PVCards.PVCardsCurrLoadstep, 2);
    QCOMPARE(K.CrankAngleStep, 5);
    QCOMPARE(K.RodLoadThrow, -1);
    QCOMPARE(K.PVCardCylinder, -1);

    K.Unit(1).OEMID = 7;
    ResultsGridDblClick(*w, 3);
    ResultsGridDblClick(*w, 0);
    QCOMPARE(Shown(), QStringList{QStringLiteral(
                          "Net Rod Load Graphs and P-V Traces not available for models using VNR Methods!")});
}

// The result tables and their tabs taken by the mouse, as the engineer
// does: a double click on a throw's row opens the rod loads of that throw at
// one-degree steps, on either row of a cylinder's ends its card; the setting
// of the crank-angle step is back afterwards.  A double click on the
// "Throw(s)" tab shows each rod load as its percent of its limit, worked
// out here; on "Cylinder Ends" it hides the detail columns.
void TestOperatingPoint::resultTablesAndTabsAnswerTheMouse()
{
    Kernel& K = w->Session.ModelKernel();
    K.CrankAngleStepSetting = K.CrankAngleStep = 5;
    for (int t = 1; t <= 3; ++t)
        w->MSFlexGrid1(2).setTextMatrix(7, t, QStringLiteral("120"));
    w->show();
    w->SSTab1->setTab(MainTab::Performance);
    RefreshCurrentPoint(*w);
    QVERIFY(K.NumCylinders >= 3 && K.NumThrows >= 2);
    QStringList seen;
    for (const char* name : {"frmRodLoads", "frmPVCards"})
        RegisterToolWindow(QString::fromLatin1(name), [&seen, &K, name](QWidget*, bool) {
            seen << QStringLiteral("%1 throw %2 cylinder %3 step %4")
                        .arg(QString::fromLatin1(name))
                        .arg(K.RodLoadThrow)
                        .arg(K.PVCardCylinder)
                        .arg(K.CrankAngleStep);
        });
    // On a cell of the row, or on the row's caption (column 0).
    const auto doubleClick = [&](int table, int tab, int row, bool caption = false) {
        w->SSTab4->setTab(tab);
        MSFlexGrid& g = w->ResultsGrid(table);
        QApplication::processEvents();
        g.setRow(row);
        g.setCol(1);
        const int left = ToPixels(g.CellLeft()) - g.viewport()->x();
        const QPoint at(caption ? left / 2 : left + ToPixels(g.CellWidth()) / 2,
                        ToPixels(g.CellTop()) - g.viewport()->y() + ToPixels(g.CellHeight()) / 2);
        g.setRow(1);
        // A double click as the desktop delivers it: the first click, then
        // the double click.
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, at);
    };
    doubleClick(1, 2, 2);
    doubleClick(2, 3, 6);
    doubleClick(2, 3, 5);
    doubleClick(1, 2, 2, true);
    doubleClick(2, 3, 6, true);
    QCOMPARE(seen, (QStringList{QStringLiteral("frmRodLoads throw 2 cylinder -1 step 1"),
                                QStringLiteral("frmPVCards throw -1 cylinder 3 step 5"),
                                QStringLiteral("frmPVCards throw -1 cylinder 3 step 5"),
                                QStringLiteral("frmRodLoads throw 2 cylinder -1 step 1"),
                                QStringLiteral("frmPVCards throw -1 cylinder 3 step 5")}));
    QCOMPARE(K.CrankAngleStep, 5);
    QCOMPARE(K.RodLoadThrow, -1);
    QCOMPARE(K.PVCardCylinder, -1);
    for (const char* name : {"frmRodLoads", "frmPVCards"})
        RegisterToolWindow(QString::fromLatin1(name), [](QWidget*, bool) {});

    QTabBar* bar = w->SSTab4->tabBar();
    const auto doubleClickTab = [&](int tab) {
        w->SSTab4->setTab(tab);
        QApplication::processEvents();
        QTest::mouseDClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    };
    const MSFlexGrid& throws = w->ResultsGrid(1);
    const QString load = throws.TextMatrix(1, 1);
    doubleClickTab(2);
    QVERIFY(w->PercentOfLimits);
    const UnitData& U = K.Unit(1);
    for (int t = 1; t <= K.NumThrows; ++t) {
        const ThrowData& T = U.Throws(t);
        const std::tuple<int, float, float> loads[] = {{1, T.GasLoadComp, T.MaxGasRLComp},
                                                       {2, T.GasLoadTens, T.MaxGasRLTens},
                                                       {5, T.NetLoadComp, T.MaxNetRLComp},
                                                       {6, T.NetLoadTens, T.MaxNetRLTens}};
        // Net rod loads only where the model computes them (not flange only).
        const bool flangeOnly = w->chkOldRodLoads->Value() == vbChecked;
        for (auto [col, value, limit] : loads) {
            if (flangeOnly && col > 2)
                continue;
            const QString cell = throws.TextMatrix(t, col);
            QVERIFY2(cell.endsWith(QStringLiteral(" %")), qPrintable(cell));
            const double shown = QString(cell).remove(QLatin1Char(',')).chopped(2).toDouble();
            QVERIFY2(std::abs(shown - double(value) / limit * 100) <= 0.5 + 1e-9,
                     qPrintable(QStringLiteral("throw %1 column %2: %3 for %4 of %5").arg(t).arg(col).arg(cell).arg(value).arg(limit)));
        }
    }
    doubleClickTab(2);
    QVERIFY(!w->PercentOfLimits);
    QCOMPARE(throws.TextMatrix(1, 1), load);
    doubleClickTab(3);
    for (int c : {3, 4, 5, 6, 8, 9, 10})
        QCOMPARE(w->ResultsGrid(2).ColWidth(c), 0);
    doubleClickTab(3);
    QVERIFY(w->ResultsGrid(2).ColWidth(3) >= 550);
}

void TestOperatingPoint::crankAngleWindowsRunTheShownPointAndLeaveItShown()
{
    Kernel& K = w->Session.ModelKernel();
    // A maker whose unit solve preheats the suction gas, tables at 5 degrees.
    K.Unit(1).OEMID = Code(Maker::Code27);
    K.CrankAngleStepSetting = K.CrankAngleStep = 5;
    for (int t = 1; t <= 3; ++t)
        w->MSFlexGrid1(2).setTextMatrix(7, t, QStringLiteral("120"));
    // The suction temperatures of the boxes, as their sliders write them.
    K.Unit(1).Stages(1).Ts = 80;
    K.Unit(1).Stages(2).Ts = 120;
    RefreshCurrentPoint(*w);
    const QString load = w->txtLoad->Text();
    const QStringList tables = ResultTexts(*w);
    QVERIFY(load != QStringLiteral("n/a"));

    // The stand-in window sees the run it opens on, then changes the record
    // as a trial speed does.
    QStringList loadsInWindow;
    const auto window = [&](QWidget*, bool) {
        loadsInWindow << QString::fromStdString(PointLoadText(K.LastLoad));
        float rpm = 850;
        SetUnitSpeed(K, rpm);
        RunLoadStep(K, K.KernelLoadStep, true, true);
    };
    DoubleClickCrankAngleRows(*w, window, 2); // a second double click finds the record as the first did
    QVERIFY2(Shown().isEmpty(), qPrintable(Shown().join("|")));

    QCOMPARE(loadsInWindow, QStringList(4, load));
    // A redraw without a run shows the point of the tables.
    ShowPointResults(*w);
    QCOMPARE(ResultTexts(*w), tables);
    QCOMPARE(K.CrankAngleStep, 5);
    QCOMPARE(K.CurSpeed, 1000.0f);
}

// The main window's plot resized while a crank-angle window holds the
// kernel with a trial run of its own: the main window shows its point after
// the window, drawn on the model's kernel, not the results of the trial run.
void TestOperatingPoint::plotResizedWhileACrankAngleWindowShowsKeepsThePoint()
{
    Kernel& K = w->Session.ModelKernel();
    for (int t = 1; t <= 3; ++t)
        w->MSFlexGrid1(2).setTextMatrix(7, t, QStringLiteral("120"));
    QVERIFY(w->SSTab1->TabEnabled(MainTab::Performance) && w->SSTab2->Tab() < 5);
    RefreshCurrentPoint(*w);
    const QString load = w->txtLoad->Text();
    const QStringList tables = ResultTexts(*w);
    int resized = 0;
    const auto window = [&](QWidget*, bool) {
        float rpm = 850;
        SetUnitSpeed(K, rpm);
        RunLoadStep(K, K.KernelLoadStep, true, true);
        w->ActiveResize1_AfterResize();
        ++resized;
    };
    DoubleClickCrankAngleRows(*w, window);
    QCOMPARE(resized, 2);
    QCOMPARE(w->txtLoad->Text(), load);
    QCOMPARE(ResultTexts(*w), tables);
    QCOMPARE(K.CurSpeed, 1000.0f);
}

void TestOperatingPoint::crankAngleWindowsRunAtTheTablesSuctionTemperatures()
{
    Kernel& K = w->Session.ModelKernel();
    UnitData& U = K.Unit(1);
    // Cold suction, which maker 15 corrects, and no intercooler before
    // stage 2, whose suction is 15 degF below stage 1's discharge.
    U.OEMID = Code(Maker::CooperBessemer);
    U.Stages(1).CoolerOutTemp = 99999;
    U.Stages(2).TempDrop = 15;
    w->txtOpCond(6).setVisible(false);
    w->txtOpCond(3).setText(QStringLiteral("40"));
    for (int t = 1; t <= 3; ++t)
        w->MSFlexGrid1(2).setTextMatrix(7, t, QStringLiteral("120"));
    // The record as the analysis leaves it: each stage's Ts is its net
    // suction temperature.
    test::SetPoint(K, 1000, 40, 100, 800, 1);
    RefreshCurrentPoint(*w);
    const std::array<float, 3> tables{K.LastLoad, U.Stages(1).TsR, U.Stages(2).TsR};
    QVERIFY(tables[0] > 0);
    // "Ts @ Gauge" of stage 1: the entered 40 degF warmed once (45.17).
    QCOMPARE(w->ResultsGrid(0).TextMatrix(3, 1), QStringLiteral("45.2"));

    QList<std::array<float, 3>> inWindow;
    const auto window = [&](QWidget*, bool) { inWindow.append({K.LastLoad, U.Stages(1).TsR, U.Stages(2).TsR}); };
    DoubleClickCrankAngleRows(*w, window);
    QVERIFY2(Shown().isEmpty(), qPrintable(Shown().join("|")));
    // Load and suction temperatures bit for bit those of the tables' run.
    QCOMPARE(inWindow.size(), 2);
    for (const std::array<float, 3>& run : inWindow)
        QVERIFY2(run == tables, qPrintable(QStringLiteral("load %1, Ts %2 and %3 degR against %4, %5 and %6")
                                               .arg(run[0]).arg(run[1]).arg(run[2])
                                               .arg(tables[0]).arg(tables[1]).arg(tables[2])));
}

void TestOperatingPoint::analysedUnitShowsTheRunAtATypedPoint()
{
    w = LoadedWindow();
    TypeTwoStageUnit(*w);
    Answer();
    w->Form_KeyDown(vbKey::F10, 0);
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    QCOMPARE(w->CurrentLoadStep(), 1);
    // The analysis's first display already shows load step 1 at the middle of the ranges.
    QVERIFY(!w->txtLoad->Text().isEmpty());
    QCOMPARE(w->ResultsGrid(0).TextMatrix(1, 1), QStringLiteral("100.00"));
    QVERIFY(w->lstLSDefs->ListCount() > 0);
    const QString stageLoad = w->ResultsGrid(0).TextMatrix(11, 1);

    // The same point with Ps 90, run straight on a copy of the analysed kernel.
    auto direct = std::make_unique<Kernel>(w->Session.ModelKernel());
    SelectLoadStep(*direct, 1);
    SetOperatingPoint(*direct, ValVariant(w->txtOpCond(3).Text()), 90, ValVariant(w->txtOpCond(1).Text()));
    if (w->txtOpCond(6).Visible())
        SetStageSuctionTemperature(*direct, ValVariant(w->txtOpCond(6).Text()), 2, true);
    RunLoadStep(*direct, 1, true, true);
    QVERIFY(direct->LastLoad > 0);

    TextBox& ps = w->txtOpCond(0);
    ps.selectAll();
    QTest::keyClicks(&ps, QStringLiteral("90"));
    ps.LostFocus.Raise();
    QCOMPARE(w->txtLoad->Text(), FormatUS(direct->LastLoad, "######0.0"));
    QCOMPARE(w->txtFlow->Text(), FormatUS(direct->LastFlow, "####0.00"));
    QCOMPARE(w->ResultsGrid(0).TextMatrix(1, 1), QStringLiteral("90.00"));
    QVERIFY(w->ResultsGrid(0).TextMatrix(11, 1) != stageLoad);
    QCOMPARE(w->lblLoadStepInfo->Caption(), w->lstLoadSteps->List(0));
}

void TestOperatingPoint::breakawayWindowMirrorsTheTables()
{
    RegisterReferenceWindows();
    RefreshCurrentPoint(*w);
    w->SSTab4->setTab(0);
    SSTab4DblClick(*w);
    auto* b = w->findChild<frmBreakaway*>(QStringLiteral("frmBreakaway"));
    QVERIFY(b && b->isVisible());
    QCOMPARE(b->pos(), QPoint(0, 0));
    const auto mirrors = [&] {
        for (int k = 0; k < 3; ++k) {
            const MSFlexGrid& g = b->ResultsGrid(k);
            for (int i = 0; i < g.Rows(); ++i)
                for (int j = 0; j < g.Cols(); ++j)
                    if ((i == 0 || j == 0 || (g.RowHeight(i) > 0 && g.ColWidth(j) > 0))
                        && g.TextMatrix(i, j) != w->ResultsGrid(k).TextMatrix(i, j))
                        return false;
                    else if (i > 0 && j > 0 && g.RowHeight(i) > 0 && g.ColWidth(j) > 0
                             && g.CellForeColor(i, j) != w->ResultsGrid(k).CellForeColor(i, j))
                        return false;
        }
        return true;
    };
    QVERIFY(mirrors());
    QCOMPARE(b->ResultsGrid(0).TextMatrix(1, 1), QStringLiteral("100.00"));

    // A value over its limit keeps its mark in the copy; cleared, it clears.
    const QColor red(255, 0, 0);
    for (const QColor& mark : {red, QColor(0, 0, 0)}) {
        w->ResultsGrid(1).setCellForeColor(1, 1, mark);
        RefreshToolWindow(QStringLiteral("frmBreakaway"));
        QCOMPARE(b->ResultsGrid(1).CellForeColor(1, 1), mark);
    }

    // A new point: the detached copy follows.
    TextBox& ps = w->txtOpCond(0);
    ps.selectAll();
    QTest::keyClicks(&ps, QStringLiteral("90"));
    ps.LostFocus.Raise();
    QCOMPARE(b->ResultsGrid(0).TextMatrix(1, 1), QStringLiteral("90.00"));
    QVERIFY(mirrors());

    // Any model change hides it until the next double-click, which brings it
    // back to the left edge at the height the user gave it.
    b->move(300, 200);
    LockTabs(*w, true);
    QVERIFY(!b->isVisible());
    SSTab4DblClick(*w);
    QVERIFY(b->isVisible());
    QCOMPARE(b->pos(), QPoint(0, 200));
}


void TestOperatingPoint::dontClipShowsUnclippedCurvesAfterLimitedClipping()
{
    // Engaging limited clipping ticks "Don't Clip!" beside its warning; once
    // disengaged, the box says again whether the curves keep the points that
    // break a limit.
    const Kernel& K = w->Session.ModelKernel();
    for (bool ticked : {true, false}) {
        w->chkNoClipping->setValue(ticked ? vbChecked : vbUnchecked);
        QCOMPARE(K.NoClipping, ticked ? True : False);
        w->mnuLimitErrorsToggle->Press();
        QVERIFY(!w->lblLimitErrors->isHidden());
        QCOMPARE(w->chkNoClipping->Value(), vbChecked);
        w->mnuLimitErrorsToggle->Press();
        QVERIFY(w->lblLimitErrors->isHidden());
        QCOMPARE(K.NoClipping, ticked ? True : False);
        QCOMPARE(w->chkNoClipping->Value(), ticked ? vbChecked : vbUnchecked);
    }
}

QTEST_MAIN(TestOperatingPoint)
#include "tst_operatingpoint.moc"
