// One current load step on the Performance tab: whatever the user clicks or
// ticks in the load-step list, on whichever plot page, the results at the
// point, the highlighted curve, the map's contours and the load-step
// definitions all belong to the same load step; and the cross-hair stands
// where the point is.
#include "MainWindowFixture.h"
#include "TypedTwoStageUnit.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <cmath>
#include <functional>
#include <memory>

#include "foundation/NumberTextQt.h"
#include "graphs/CurveValues.h"
#include "graphs/core/CurvePlot.h"
#include "foundation/ToolWindows.h"
#include "graphs/PainterCanvas.h"
#include "graphs/frmPsVsPd.h"
#include "graphs/frmPsVsPdControls.h"
#include "graphs/print/core/GraphPrintSettings.h"
#include "graphs/print/frmPrintPreview.h"
#include "kernel/Kernel.h"
#include "kernel/Operating.h"
#include "kernel/Runs.h"
#include "mainwindow/LoadStepChoice.h"
#include "mainwindow/ModelFiles.h"
#include "mainwindow/ModelAnalysis.h"
#include "mainwindow/OperatingPoint.h"
#include "mainwindow/PerformancePlot.h"
#include "mainwindow/PrintWindows.h"
#include "mainwindow/PsPdMapPage.h"
#include "mainwindow/PsPdWindows.h"
#include "mainwindow/frmMainControls.h"

using namespace zolt;
using namespace zolt::testing;
using PsVsPd::Choice;

namespace {

float PointBox(frmMain& w, int i) { return ValVariant(w.txtOpCond(i).Text()); }

// Load of a load step at the point of the boxes, run on a copy of the kernel.
float DirectLoad(frmMain& w, int ls)
{
    auto K = std::make_unique<Kernel>(w.Session.ModelKernel());
    K->ShowMessage = nullptr;
    K->LimitFlags = 0;
    K->WarningFlags = 0;
    SelectLoadStep(*K, ls);
    SetOperatingPoint(*K, PointBox(w, OpCond::SuctionTemp), PointBox(w, OpCond::SuctionPressure), PointBox(w, OpCond::DischargePressure));
    if (w.txtOpCond(OpCond::LaterSuctionTemp).Visible())
        SetStageSuctionTemperature(*K, PointBox(w, OpCond::LaterSuctionTemp), 2, true);
    RunLoadStep(*K, ls, true, true);
    return K->LastLoad;
}

QStringList Items(const ListBox& l)
{
    QStringList out;
    for (int i = 0; i < l.ListCount(); ++i)
        out << l.List(i);
    return out;
}

// The stored curves as a plain redraw draws them with load step k highlighted.
QImage CurvesWithHighlight(frmMain& w, int k)
{
    const QImage& layer = w.Picture2->DrawingLayer();
    QImage img(layer.size(), layer.format());
    img.fill(Qt::transparent);
    const int kept = w.CurrentLoadStepValue;
    w.CurrentLoadStepValue = k;
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, false);
        PainterCanvas c(p, img.size(), 96);
        DrawStoredCurves(w, c);
    }
    w.CurrentLoadStepValue = kept;
    return img;
}

QRect ItemRect(ListBox& l, int row) { return l.visualItemRect(l.item(row)); }

// Load of a load step at a suction and discharge pressure, on a copy of the kernel.
float LoadAt(frmMain& w, int ls, float ps, float pd)
{
    auto K = std::make_unique<Kernel>(w.Session.ModelKernel());
    K->ShowMessage = nullptr;
    K->LimitFlags = 0;
    K->WarningFlags = 0;
    SelectLoadStep(*K, ls);
    SetOperatingPoint(*K, PointBox(w, OpCond::SuctionTemp), ps, pd);
    if (w.txtOpCond(OpCond::LaterSuctionTemp).Visible())
        SetStageSuctionTemperature(*K, PointBox(w, OpCond::LaterSuctionTemp), 2, true);
    RunLoadStep(*K, ls, true, true);
    return K->LimitFlags == 0 ? K->LastLoad : -1;
}

// Pressures at a pixel of the map, as the axis captions give them.
QPointF MapPressures(frmMain& w, QPoint px)
{
    const float ps0 = ValVariant(w.labelXScale(Scale::Min).Caption()), ps5 = ValVariant(w.labelXScale(Scale::Max).Caption());
    const float pdTop = ValVariant(w.labelYScale(Scale::Top).Caption());
    const float pdBottom = ValVariant(w.labelYScale(Scale::Bottom).Caption());
    return {ps0 + (ps5 - ps0) * double(px.x()) / w.Picture2->width(),
            pdBottom + (pdTop - pdBottom) * (1.0 - double(px.y()) / w.Picture2->height())};
}

// The page's enclosing polygon of three vertices, its bottom edge at Pd 700.
void SetPolygon(GraphPrintSettings& page)
{
    page.Polygon.Draw = true;
    const char* vertices[][2] = {{"70", "700"}, {"130", "700"}, {"130", "1000"}};
    for (int v = 0; v < 3; ++v) {
        page.Polygon.Suction[std::size_t(v)] = vertices[v][0];
        page.Polygon.Discharge[std::size_t(v)] = vertices[v][1];
    }
}

// True when the map on the screen shows the polygon's bottom edge (Pd 700
// from Ps 70 to 130) as a black line.
bool ShowsPolygonEdge(frmMain& w)
{
    const QImage layer = w.Picture2->DrawingLayer().convertToFormat(QImage::Format_ARGB32);
    const UnitData& U = w.Session.ModelKernel().Unit(1);
    const int y = int(std::lround((U.MaxPd - 700.0) / (U.MaxPd - U.MinPd) * layer.height()));
    int black = 0;
    for (int x = int(0.35 * layer.width()); x < int(0.75 * layer.width()); ++x)
        for (int dy = -2; dy <= 2; ++dy)
            if (layer.pixel(x, y + dy) == qRgb(0, 0, 0)) {
                ++black;
                break;
            }
    return black > int(0.35 * layer.width());
}

// A click on a load step's name in the list.
void ClickName(ListBox& l, int row)
{
    const QRect r = ItemRect(l, row);
    QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, QPoint(r.right() - 10, r.center().y()));
}

// A click on a load step's check box in the list.
void ClickTick(ListBox& l, int row)
{
    QStyleOptionViewItem opt;
    opt.initFrom(&l);
    opt.rect = ItemRect(l, row);
    opt.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = l.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, &l);
    QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, box.center());
}

} // namespace

class TestLoadStepState : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        RegisterPsPdWindows();
        RegisterPrintWindows();
    }
    void init();
    void cleanup()
    {
        w.reset();
        env.reset();
    }
    void clicksAndTicksShowOneLoadStepOnEveryPage();
    void tickOnTheDesiredLoadMapMakesTheStepActive();
    void loadStepSummaryKeepsTheShownStep();
    void stepSizeStartsAgainWithEachAnalysis();
    void stepSizeOfAStepWithoutACurveIsNotAvailable();
    void crossHairStandsAtThePoint();
    void stepSizeOnThePointsPageIsThatOfItsCurves();
    void clickOnADesiredLoadContourPicksItsStep();
    void screenMapDrawsThePagesPolygonAndShortIDs();
    void cancelledPlotChoiceKeepsTheMap();
    void mapTickIsNeverSavedAsOmitted();
    void desiredLoadMapOffTheContoursNamesTheShownStep();
    void failingMapPointShowsNoUnitValues();
    void previewChoicesReachTheScreenMap();
    void crossHairFollowsThePointOnThePointsPage();
    void dragOnThePointsPageReadsTheAxesItShows();
    void previewOnThePointsPageMapsTheShownStep();
    void previewOnThePointsPageMapsTheShownPointAndAnalysis();
    void pointsPageShowsAndPrintsThePageOfItsCaptions();
    void flowPageWithoutAFlowShowsNoMadeUpAxis();

private:
    // Checks that results, highlight, contours and definitions name step k.
    //! redrawn: false where the plot is left as it was (a tick on the points page).
    void ShowsStep(int k, const char* where, bool redrawn = true);
    void OpenMap(int choice, bool oneLoadStep, const QString& load = QString());

    std::unique_ptr<MainWindowEnv> env;
    std::unique_ptr<frmMain> w;
    QStringList defs[3];
};

void TestLoadStepState::init()
{
    env = std::make_unique<MainWindowEnv>();
    w = LoadedWindow();
    TypeTwoStageUnit(*w);
    w->resize(1400, 950);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    Answer();
    w->Form_KeyDown(vbKey::F10, 0);
    QVERIFY2(w->SSTab1->TabEnabled(MainTab::Performance), qPrintable(w->txtAnalyzeResults->Text()));
    w->SSTab1->setTab(MainTab::Performance);
    QCOMPARE(w->lstLoadSteps->ListCount(), 2);
    // The definitions each load step shows, for comparison.
    for (int k : {1, 2}) {
        ListLoadStepDefinitions(*w, k);
        defs[k] = Items(*w->lstLSDefs);
    }
    QVERIFY(defs[1] != defs[2]);
    ListLoadStepDefinitions(*w, 1);
    QCOMPARE(w->SSTab2->Tab(), int(PlotPsLoad));
}

void TestLoadStepState::ShowsStep(int k, const char* where, bool redrawn)
{
    const QString at = QStringLiteral("%1, step %2: ").arg(QString::fromLatin1(where)).arg(k);
#define CHECK_STEP(ok, what) QVERIFY2(ok, qPrintable(at + QStringLiteral(what)))
    const int tab = w->SSTab2->Tab();
    CHECK_STEP(w->lstLoadSteps->ListIndex() == k - 1, "list highlight");
    CHECK_STEP(w->CurrentLoadStep() == k, "current load step");
    CHECK_STEP(w->lblLoadStepInfo->Caption() == w->lstLoadSteps->List(k - 1), "load step named over the results");
    CHECK_STEP(Items(*w->lstLSDefs) == defs[k], "definitions");
    const float load = DirectLoad(*w, k), other = DirectLoad(*w, 3 - k);
    QVERIFY(std::fabs(load - other) > 5);
    CHECK_STEP(std::fabs(ValVariant(w->txtLoad->Text()) - load) < 0.6f, "load at the point");
    // The points page shows the map under the map's captions.
    if (tab == PlotMap || (tab == PlotPoints && w->Plot.CaptionPage == PlotMap)) {
        if (redrawn && w->Session.Curves.PsPdMapMode != PsVsPd::Mode::EveryActiveLoadStep)
            CHECK_STEP(w->Session.Curves.MapGrid.LoadStep == k, "map contours");
    } else if (redrawn) {
        CHECK_STEP(w->Picture2->DrawingLayer() == CurvesWithHighlight(*w, k), "highlighted curve");
    }
#undef CHECK_STEP
}

void TestLoadStepState::OpenMap(int choice, bool oneLoadStep, const QString& load)
{
    Answer({7}); // No to the curve-points question
    WhenShown<frmPsVsPd>([=](frmPsVsPd& d) {
        d.Text1->setText(load);
        d.Option1(choice).setValue(true);
        d.Check1->setValue(oneLoadStep ? vbChecked : vbUnchecked);
        QTest::mouseClick(d.Command1, Qt::LeftButton);
    });
    w->SSTab2->setTab(PlotMap);
    QCOMPARE(w->SSTab2->Tab(), int(PlotMap));
}

void TestLoadStepState::clicksAndTicksShowOneLoadStepOnEveryPage()
{
    ListBox& list = *w->lstLoadSteps;
    for (int tab : {PlotPsLoad, PlotPsFlow, PlotPdLoad, PlotPdFlow, PlotMap, PlotPoints}) {
        if (tab == PlotMap)
            OpenMap(Choice::LoadCurves, false);
        else
            w->SSTab2->setTab(tab);
        const QByteArray name = w->SSTab2->TabCaption(tab).toLatin1();
        ClickName(list, 1);
        ShowsStep(2, name + " click on 2");
        if (QTest::currentTestFailed())
            return;
        ClickName(list, 0);
        ShowsStep(1, name + " click on 1");
        if (QTest::currentTestFailed())
            return;

        // Ticking a box makes its load step the current one; unticking moves
        // to the nearest active one on the plots (on the map a tick is never
        // taken away, on the points page the step stays the current one).
        ClickTick(list, 1);
        if (tab == PlotMap) {
            QVERIFY(list.Selected(1));
            ShowsStep(2, name + " tick on 2");
            ClickName(list, 0);
        } else {
            QVERIFY(!list.Selected(1));
            QVERIFY(!w->Session.ModelKernel().Unit(1).LoadSteps(2).Selected);
            ShowsStep(tab == PlotPoints ? 2 : 1, name + " untick 2", tab != PlotPoints);
            if (QTest::currentTestFailed())
                return;
            if (tab == PlotPoints)
                ClickName(list, 0);
            ClickTick(list, 1);
            QVERIFY(list.Selected(1));
            QVERIFY(w->Session.ModelKernel().Unit(1).LoadSteps(2).Selected);
            ShowsStep(2, name + " tick 2", tab != PlotPoints);
            ClickName(list, 0);
        }
        ShowsStep(1, name + " back to 1");
    }
}

void TestLoadStepState::tickOnTheDesiredLoadMapMakesTheStepActive()
{
    ListBox& list = *w->lstLoadSteps;
    ClickTick(list, 1); // load step 2 inactive on "Ps vs. Load"
    QVERIFY(!w->Session.ModelKernel().Unit(1).LoadSteps(2).Selected);
    const float desired = 0.5f * (DirectLoad(*w, 1) + DirectLoad(*w, 2));
    OpenMap(Choice::LoadStepCurves, false, FormatUS(desired, "0"));
    QCOMPARE(w->Session.Curves.PsPdMapMode, int(PsVsPd::Mode::EveryActiveLoadStep));
    QCOMPARE(int(w->Session.Curves.MapContours.size()), 1);

    ClickTick(list, 1);
    QVERIFY(list.Selected(1));
    QVERIFY(w->Session.ModelKernel().Unit(1).LoadSteps(2).Selected);
    QCOMPARE(w->MSFlexGrid1(Table::Sequence).TextMatrix(2, 3), QString());
    QCOMPARE(int(w->Session.Curves.MapContours.size()), 2);
    // Unticking stays refused on this map.
    ClickTick(list, 1);
    QVERIFY(list.Selected(1));

    // Back on the curves the step is drawn without another tick.
    w->SSTab2->setTab(PlotPsLoad);
    ClickName(list, 1);
    ShowsStep(2, "Ps vs. Load after the map");
}

void TestLoadStepState::loadStepSummaryKeepsTheShownStep()
{
    ListBox& list = *w->lstLoadSteps;
    ClickName(list, 1);
    ClickName(list, 0);
    const QString stepSize = w->lblStepSize->Caption();
    QVERIFY(!stepSize.isEmpty());
    // The figure stands beside its caption, which the figure never replaces.
    QCOMPARE(w->Label28->Caption(), QStringLiteral("STEP SIZE:"));
    QVERIFY(w->Label28->isVisibleTo(w.get()));
    const QRect caption(w->Label28->mapTo(w.get(), QPoint()), w->Label28->size());
    const QRect figure(w->lblStepSize->mapTo(w.get(), QPoint()), w->lblStepSize->size());
    QVERIFY(caption.right() < figure.left() && caption.top() < figure.bottom() && figure.top() < caption.bottom());
    // The point moves on; the step size stays that of the user's picks.
    TextBox& ps = w->txtOpCond(OpCond::SuctionPressure);
    ps.setText(QStringLiteral("60"));
    ps.setTag(QStringLiteral("*"));
    ps.LostFocus.Raise();
    QCOMPARE(w->lblStepSize->Caption(), stepSize);
    Answer({1});
    w->mnuQuickLSReport->Click.Raise();
    QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("Load Step\t")));
    ShowsStep(1, "after the summary");
    // The walk selected the load steps in turn: the step size is that from
    // the last one walked back to the shown one, at the point as it is now.
    const QString afterWalk = w->lblStepSize->Caption();
    QVERIFY(afterWalk != stepSize);
    ClickName(list, 1);
    ClickName(list, 0);
    QCOMPARE(afterWalk, w->lblStepSize->Caption());
}

// The step size compares two load steps of one list: the first step shown
// after a new model's analysis has no step before it, whatever was picked in
// the list of the model before.
void TestLoadStepState::stepSizeStartsAgainWithEachAnalysis()
{
    ListBox& list = *w->lstLoadSteps;
    ClickName(list, 0);
    ClickName(list, 1);
    QVERIFY(w->lblStepSize->Caption() != QStringLiteral("N/A"));

    Answer({6});
    NewModelCommand(*w);
    TypeTwoStageUnit(*w);
    Answer();
    w->Form_KeyDown(vbKey::F10, 0);
    QVERIFY2(w->SSTab1->TabEnabled(MainTab::Performance), qPrintable(w->txtAnalyzeResults->Text()));
    QCOMPARE(w->SSTab1->Tab(), int(MainTab::Performance));
    QCOMPARE(list.ListIndex(), 0);
    QCOMPARE(w->lblStepSize->Caption(), QStringLiteral("N/A"));
    // From there on the picks in the new list are compared.
    ClickName(list, 1);
    QVERIFY(w->lblStepSize->Caption() != QStringLiteral("N/A"));
}

// The step size is read off the curves of the last sweep: a load step that is
// not active has no curve there, and the figures its row still holds belong
// to a discharge pressure the unit no longer runs at.
void TestLoadStepState::stepSizeOfAStepWithoutACurveIsNotAvailable()
{
    ListBox& list = *w->lstLoadSteps;
    ClickName(list, 1);
    ClickName(list, 0);
    const QString bothActive = w->lblStepSize->Caption();
    QVERIFY(bothActive != QStringLiteral("N/A"));

    ClickTick(list, 1); // load step 2 inactive
    QVERIFY(!w->Session.ModelKernel().Unit(1).LoadSteps(2).Selected);
    TextBox& pd = w->txtOpCond(OpCond::DischargePressure);
    pd.setText(QStringLiteral("800"));
    pd.setTag(QStringLiteral("*"));
    pd.LostFocus.Raise();
    QCOMPARE(PointBox(*w, OpCond::DischargePressure), 800.0f);

    ClickName(list, 1);
    QCOMPARE(w->CurrentLoadStep(), 2);
    QCOMPARE(w->lblStepSize->Caption(), QStringLiteral("N/A"));
    ClickName(list, 0);
    QCOMPARE(w->CurrentLoadStep(), 1);
    QCOMPARE(w->lblStepSize->Caption(), QStringLiteral("N/A"));

    // Active again, the step has its curve at this pressure and a step size.
    ClickTick(list, 1);
    QVERIFY(w->Session.ModelKernel().Unit(1).LoadSteps(2).Selected);
    ClickName(list, 0);
    ClickName(list, 1);
    const float a = DirectLoad(*w, 2), b = DirectLoad(*w, 1);
    QCOMPARE(w->lblStepSize->Caption(), FormatUS(std::fabs(a - b) / 1000, "##0.0%"));
}

void TestLoadStepState::crossHairStandsAtThePoint()
{
    // On the map the horizontal line stands at the discharge pressure of the
    // box, whatever the height it had on the page before.
    w->SSTab2->setTab(PlotPsFlow);
    OpenMap(Choice::LoadCurves, false);
    const UnitData& U = w->Session.ModelKernel().Unit(1);
    const double h = w->Picture2->height();
    const double pd = PointBox(*w, OpCond::DischargePressure);
    const double expected = (U.MaxPd - pd) / (U.MaxPd - U.MinPd) * h;
    QVERIFY2(std::fabs(w->lineCrossY->y() - expected) <= 1.5,
             qPrintable(QStringLiteral("%1 for %2").arg(w->lineCrossY->y()).arg(expected)));
    QVERIFY(w->lineCrossY->isVisible());

    // A drag beyond the end of a curve: no value, so no horizontal line and
    // no torque.
    w->SSTab2->setTab(PlotPsLoad);
    QVERIFY(w->lineCrossY->isVisible());
    Kernel& K = w->Session.ModelKernel();
    // Every point breaks the flange gas rod-load limit, which decides the
    // point when throw 1 has no pin-reversal weight (an empty box).
    for (int t = 1; t <= K.NumThrows; ++t)
        K.Unit(1).Throws(t).MaxGasRLComp = 1;
    K.Unit(1).Throws(1).PinReversalWeight = 0.00001f;
    QTest::mousePress(w->Picture2, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(w->Picture2, QPoint(w->Picture2->width() - 5, 10));
    QTest::mouseRelease(w->Picture2, Qt::LeftButton, {}, QPoint(w->Picture2->width() - 5, 10));
    QCOMPARE(w->txtLoad->Text(), QStringLiteral("n/a"));
    QVERIFY(!w->lineCrossY->isVisible());
    QCOMPARE(w->txtDriverTorque->Text(), QStringLiteral("n/a"));
    QVERIFY(w->BoxCursor->isHidden());
    // Redrawn unclipped, the point still has no height to mark.
    w->chkNoClipping->setValue(vbChecked);
    QVERIFY(w->BoxCursor->isHidden());
    QVERIFY(!w->lineCrossY->isVisible());
    w->chkNoClipping->setValue(vbUnchecked);

    // On the points page a resize gives both lines the new size of the plot.
    w->SSTab2->setTab(PlotPoints);
    w->resize(w->width() - 200, w->height() - 150);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5000); // until the new size is laid out
    QCOMPARE(w->lineCrossX->height(), w->Picture2->height());
    QCOMPARE(w->lineCrossY->width(), w->Picture2->width());
}

void TestLoadStepState::clickOnADesiredLoadContourPicksItsStep()
{
    const float desired = 0.5f * (DirectLoad(*w, 1) + DirectLoad(*w, 2));
    OpenMap(Choice::LoadStepCurves, false, FormatUS(desired, "0"));
    QCOMPARE(int(w->Session.Curves.MapContours.size()), 2);

    // A pixel of a contour where exactly one load step carries the desired
    // load (just under it, as the pick asks).
    const QImage layer = w->Picture2->DrawingLayer().convertToFormat(QImage::Format_ARGB32);
    QPoint at(-1, -1);
    int step = 0;
    for (int y = 5; y < layer.height() - 5 && step == 0; y += 7)
        for (int x = 5; x < layer.width() - 5 && step == 0; ++x) {
            if (layer.pixel(x, y) != qRgb(255, 0, 0))
                continue;
            const QPointF p = MapPressures(*w, QPoint(x, y));
            const float l1 = LoadAt(*w, 1, float(p.x()), float(p.y())), l2 = LoadAt(*w, 2, float(p.x()), float(p.y()));
            const auto fits = [desired](float l) { return l > 0.97f * desired && l < desired; };
            const auto out = [desired](float l) { return l < 0 || l > 1.01f * desired || l < 0.9f * desired; };
            if (fits(l1) && out(l2))
                step = 1;
            else if (fits(l2) && out(l1))
                step = 2;
            if (step)
                at = QPoint(x, y);
        }
    QVERIFY2(step != 0, "a contour pixel of one load step");

    // Start from the other load step, then pick on the contour.
    ClickName(*w->lstLoadSteps, 2 - step);
    QCOMPARE(w->CurrentLoadStep(), 3 - step);
    QTest::mouseClick(w->Picture2, Qt::LeftButton, {}, at);
    QVERIFY(w->txtFlow->Text() != QStringLiteral("N/A"));
    ShowsStep(step, "click on the contour");
    QVERIFY(!w->ResultsGrid(0).TextMatrix(1, 1).isEmpty());

    // Beside the contours a click shows the desired load and no flow.
    ClickName(*w->lstLoadSteps, 2 - step);
    QPoint beside = at + QPoint(0, 25);
    QVERIFY(layer.pixel(beside) != qRgb(255, 0, 0));
    QTest::mouseClick(w->Picture2, Qt::LeftButton, {}, beside);
    QCOMPARE(w->txtFlow->Text(), QStringLiteral("N/A"));
    QCOMPARE(w->txtLoad->Text(), FormatUS(w->Session.Curves.PsPdDesiredLoad, "####0.0"));
    // Nothing is evaluated there: the tables of the point before are not
    // left beside the new pressures as theirs.
    for (int i = 0; i <= 3; ++i)
        QVERIFY(w->ResultsGrid(i).TextMatrix(1, 1).isEmpty());

    // A drag onto the contour picks it as well.
    QTest::mousePress(w->Picture2, Qt::LeftButton, {}, beside);
    QTest::mouseMove(w->Picture2, at);
    QTest::mouseRelease(w->Picture2, Qt::LeftButton, {}, at);
    ShowsStep(step, "drag onto the contour");
}

void TestLoadStepState::screenMapDrawsThePagesPolygonAndShortIDs()
{
    GraphPrintSettings& page = w->Session.GraphPrint;
    page.ThumbsVisible = true; // the preview has shown the map: labels on
    page.UseShortIDs = true;
    SetPolygon(page);
    OpenMap(Choice::LoadCurves, false);
    const QImage layer = w->Picture2->DrawingLayer().convertToFormat(QImage::Format_ARGB32);
    QVERIFY(ShowsPolygonEdge(*w));

    // The labels are short identifiers: the same map with the long labels
    // needs wider label boxes (more magenta outline).
    const auto outline = [](const QImage& img) {
        int n = 0;
        for (int yy = 0; yy < img.height(); ++yy)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixel(x, yy) == qRgb(255, 0, 255) ? 1 : 0;
        return n;
    };
    const int shortOutline = outline(layer);
    QVERIFY(shortOutline > 0);
    page.UseShortIDs = false;
    DrawPerformanceMap(*w, false);
    QVERIFY(outline(w->Picture2->DrawingLayer().convertToFormat(QImage::Format_ARGB32)) > shortOutline + 20);
}

void TestLoadStepState::cancelledPlotChoiceKeepsTheMap()
{
    // The top caption of the height scale is hidden on the points page only;
    // the others stay where they were, beside their grid lines.
    QApplication::processEvents();
    QList<int> shownAt;
    for (int i = Scale::Top + 1; i <= Scale::Bottom; ++i)
        shownAt << w->labelYScale(i).mapTo(w.get(), QPoint(0, 0)).y();
    for (int tab : {PlotPsLoad, PlotPoints, PlotPdFlow}) {
        w->SSTab2->setTab(tab);
        QCOMPARE(w->labelYScale(Scale::Top).isVisible(), tab != PlotPoints);
        QVERIFY(w->labelYScale(Scale::Bottom).isVisible());
        QCOMPARE(w->frmPoints->isVisible(), tab == PlotPoints); // the points list is the Points page's
        QApplication::processEvents();
        for (int i = Scale::Top + 1; i <= Scale::Bottom; ++i) {
            const int y = w->labelYScale(i).mapTo(w.get(), QPoint(0, 0)).y();
            QVERIFY2(std::abs(y - shownAt[i - 1]) <= 1, qPrintable(QStringLiteral("caption %1 at %2, was at %3").arg(i).arg(y).arg(shownAt[i - 1])));
        }
    }
    w->SSTab2->setTab(PlotPoints);
    OpenMap(Choice::LoadCurves, false);
    QVERIFY(!w->frmPoints->isVisible());
    const int computedFor = w->Session.Curves.MapGrid.LoadStep;
    w->Session.Curves.MapGrid.LoadStep = 99; // marks a map that is not computed again
    WhenShown<frmPsVsPd>([](frmPsVsPd& d) { QTest::mouseClick(d.Command2, Qt::LeftButton); });
    QTest::mouseDClick(w->Picture2, Qt::LeftButton, {}, QPoint(w->Picture2->width() / 2, w->Picture2->height() / 2));
    QCOMPARE(w->SSTab2->Tab(), int(PlotMap));
    QCOMPARE(w->Session.Curves.MapGrid.LoadStep, 99);
    QCOMPARE(w->labelYScale(Scale::Top).Caption(), FormatUS(w->Session.ModelKernel().Unit(1).MaxPd, "#####0.00"));
    w->Session.Curves.MapGrid.LoadStep = computedFor;
}

void TestLoadStepState::mapTickIsNeverSavedAsOmitted()
{
    ListBox& list = *w->lstLoadSteps;
    MSFlexGrid& sequence = w->MSFlexGrid1(Table::Sequence);
    OpenMap(Choice::LoadCurves, false);
    // A click on the box of an active step: the map keeps it ticked and makes
    // it the step shown, with the point evaluated for it (fuel included).
    w->txtFuelRate->setText(QStringLiteral("stale"));
    ClickTick(list, 1);
    QVERIFY(list.Selected(1));
    ShowsStep(2, "map tick on 2");
    QCOMPARE(sequence.TextMatrix(2, 3), QString());
    QVERIFY(w->txtFuelRate->Text() != QStringLiteral("stale"));
    ClickTick(list, 0);
    QVERIFY(list.Selected(0));
    QCOMPARE(sequence.TextMatrix(1, 3), QString());

    // Saved and opened again, the steps are still active after the analysis.
    const QString path = env->dir.path() + QStringLiteral("/ticks.zlt");
    QVERIFY(WriteModelFile(*w, path));
    Answer({6});
    NewModelCommand(*w);
    w->Session.ModelFileName = path;
    Answer();
    QVERIFY(LoadModelFile(*w));
    QCOMPARE(sequence.TextMatrix(2, 3), QString());
    Answer();
    w->Form_KeyDown(vbKey::F10, 0);
    QVERIFY2(w->SSTab1->TabEnabled(MainTab::Performance), qPrintable(w->txtAnalyzeResults->Text()));
    QVERIFY(list.Selected(0));
    QVERIFY(list.Selected(1));
}

void TestLoadStepState::desiredLoadMapOffTheContoursNamesTheShownStep()
{
    ListBox& list = *w->lstLoadSteps;
    ClickTick(list, 1); // load step 2 inactive on "Ps vs. Load"
    const float desired = 0.5f * (DirectLoad(*w, 1) + DirectLoad(*w, 2));
    OpenMap(Choice::LoadStepCurves, false, FormatUS(desired, "0"));
    QCOMPARE(w->CurrentLoadStep(), 1);

    // The cross-hair onto a pixel away from every contour.
    const QImage layer = w->Picture2->DrawingLayer().convertToFormat(QImage::Format_ARGB32);
    QPoint off(-1, -1);
    for (int y = 10; y < layer.height() - 10 && off.x() < 0; y += 9)
        for (int x = 10; x < layer.width() - 10 && off.x() < 0; x += 9) {
            bool clear = true;
            for (int dy = -6; dy <= 6 && clear; ++dy)
                for (int dx = -6; dx <= 6 && clear; ++dx)
                    clear = layer.pixel(x + dx, y + dy) != qRgb(255, 0, 0);
            if (clear)
                off = QPoint(x, y);
        }
    QVERIFY(off.x() >= 0);
    QTest::mouseClick(w->Picture2, Qt::LeftButton, {}, off);
    QCOMPARE(w->txtFlow->Text(), QStringLiteral("N/A"));

    // Ticking the inactive step makes it the one shown: its definitions and
    // its caption; no problems, torque or efficiency of a point it was never
    // evaluated at.
    ClickTick(list, 1);
    QVERIFY(list.Selected(1));
    QCOMPARE(w->CurrentLoadStep(), 2);
    QCOMPARE(list.ListIndex(), 1);
    QCOMPARE(Items(*w->lstLSDefs), defs[2]);
    QCOMPARE(w->lblLoadStepInfo->Caption(), list.List(1));
    QCOMPARE(w->txtErrorsFound->Text(), QString());
    QCOMPARE(w->txtDriverTorque->Text(), QStringLiteral("n/a"));
    QCOMPARE(w->txtUnitIsentropicEff->Text(), QStringLiteral("n/a"));
    QCOMPARE(w->txtFlow->Text(), QStringLiteral("N/A"));

    // A refused untick of step 1 leaves everything on step 2, the highlight too.
    ClickTick(list, 0);
    QVERIFY(list.Selected(0));
    QCOMPARE(w->CurrentLoadStep(), 2);
    QCOMPARE(list.ListIndex(), 1);
    QCOMPARE(Items(*w->lstLSDefs), defs[2]);
    QCOMPARE(w->lblLoadStepInfo->Caption(), list.List(1));
}

void TestLoadStepState::failingMapPointShowsNoUnitValues()
{
    OpenMap(Choice::LoadCurves, false);
    const QPoint middle(w->Picture2->width() / 2, w->Picture2->height() / 2);
    QTest::mouseClick(w->Picture2, Qt::LeftButton, {}, middle);
    QVERIFY(w->txtLoad->Text() != QStringLiteral("N/A"));
    QVERIFY(w->txtDriverTorque->Text() != QStringLiteral("n/a"));

    // Every point lies above the cylinders' working pressure (the black
    // hatch): the run gives a load, but the map shows none, so no torque,
    // efficiency or fuel either.
    Kernel& K = w->Session.ModelKernel();
    for (int c = 1; c <= K.NumCylinders; ++c)
        K.Unit(1).Cylinders(c).HE.MWP = K.Unit(1).Cylinders(c).CE.MWP = 1;
    QTest::mouseClick(w->Picture2, Qt::LeftButton, {}, middle + QPoint(3, 3));
    QCOMPARE(w->txtLoad->Text(), QStringLiteral("N/A"));
    QCOMPARE(w->txtFlow->Text(), QStringLiteral("N/A"));
    QCOMPARE(w->txtDriverTorque->Text(), QStringLiteral("n/a"));
    QCOMPARE(w->txtUnitIsentropicEff->Text(), QStringLiteral("n/a"));
    QCOMPARE(w->txtFuelRate->Text(), QStringLiteral("n/a"));
}

void TestLoadStepState::previewChoicesReachTheScreenMap()
{
    OpenMap(Choice::LoadCurves, false);
    QVERIFY(!ShowsPolygonEdge(*w));
    // The polygon chosen in the preview shows on the screen's map when the
    // preview closes.
    GraphPrintSettings& page = w->Session.GraphPrint;
    WhenWaiting<frmPrintPreview>([&page](frmPrintPreview& p) {
        SetPolygon(page);
        p.mnuClose_Click();
    });
    mnuPrintGraph_Click(*w);
    QVERIFY(ShowsPolygonEdge(*w));
}

void TestLoadStepState::previewOnThePointsPageMapsTheShownStep()
{
    OpenMap(Choice::LoadCurves, false);
    QCOMPARE(w->Session.Curves.MapGrid.LoadStep, 1);
    w->SSTab2->setTab(PlotPoints);
    ClickName(*w->lstLoadSteps, 1);
    QCOMPARE(w->CurrentLoadStep(), 2);
    // The page maps load step 2, the step shown, not the one mapped last.
    WhenWaiting<frmPrintPreview>([](frmPrintPreview& p) { p.mnuClose_Click(); });
    mnuPrintGraph_Click(*w);
    QCOMPARE(w->Session.Curves.MapGrid.LoadStep, 2);
    QVERIFY(w->Session.Curves.MapGrid.Complete);
}

void TestLoadStepState::previewOnThePointsPageMapsTheShownPointAndAnalysis()
{
    // The points page draws no map of its own: its page takes the map the
    // map tab left, which is computed again when the speed, the suction
    // temperature or the model analysed has changed since.
    const auto typed = [this](int box, const char* value) {
        return [this, box, value] {
            TextBox& b = w->txtOpCond(box);
            b.setText(QString::fromLatin1(value));
            b.LostFocus.Raise();
        };
    };
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"speed", typed(OpCond::Speed, "950")},
        {"suction temperature", typed(OpCond::SuctionTemp, "110")},
        {"analysis of a larger bore", [this] {
             // Analysed from the points page.  (After a curve page the
             // points page shows, and prints, that page's curves.)
             w->MSFlexGrid1(0).setTextMatrix(5, 1, QStringLiteral("11"));
             w->MainLockTabs(); // as the edit of a cell does
             Answer();
             w->Form_KeyDown(vbKey::F10, 0);
             QVERIFY(w->SSTab1->TabEnabled(MainTab::Performance));
             w->SSTab1->setTab(MainTab::Performance);
         }},
    };
    const PsPdGrid& G = w->Session.Curves.MapGrid;
    for (const Case& c : cases) {
        OpenMap(Choice::LoadCurves, false);
        w->SSTab2->setTab(PlotPoints);
        const int i = G.Last() / 2, j = 3 * G.Last() / 4;
        const float before = G.Load(i, j);
        QVERIFY2(before > 0, c.name);
        c.change();
        QCOMPARE(w->SSTab2->Tab(), int(PlotPoints));
        QVERIFY2(MapGridIsStale(*w), c.name);
        WhenWaiting<frmPrintPreview>([](frmPrintPreview& p) { p.mnuClose_Click(); });
        mnuPrintGraph_Click(*w);
        QVERIFY2(!MapGridIsStale(*w), c.name);
        QVERIFY2(G.Complete, c.name);
        QVERIFY2(G.Load(i, j) != before, c.name);
    }
}

void TestLoadStepState::crossHairFollowsThePointOnThePointsPage()
{
    // The points page keeps the axes of "Ps vs. Load": suction pressure
    // across, load upwards.
    w->SSTab2->setTab(PlotPoints);
    const auto caption = [](Label& l) { return double(ValVariant(l.Caption())); };
    const double x0 = caption(w->labelXScale(Scale::Min)), x5 = caption(w->labelXScale(Scale::Max));
    const double top = caption(w->labelYScale(Scale::Top)), bottom = caption(w->labelYScale(Scale::Bottom));
    const auto stands = [&](const char* where) {
        const double x = (PointBox(*w, OpCond::SuctionPressure) - x0) / (x5 - x0) * w->Picture2->width();
        const double y = (top - DirectLoad(*w, w->CurrentLoadStep())) / (top - bottom) * w->Picture2->height();
        QVERIFY2(std::fabs(w->lineCrossX->x() - x) <= 1.5, qPrintable(QStringLiteral("%1: x %2 for %3").arg(where).arg(w->lineCrossX->x()).arg(x)));
        QVERIFY2(std::fabs(w->lineCrossY->y() - y) <= 1.5, qPrintable(QStringLiteral("%1: y %2 for %3").arg(where).arg(w->lineCrossY->y()).arg(y)));
    };
    ClickName(*w->lstLoadSteps, 1);
    stands("another load step");
    TextBox& ps = w->txtOpCond(OpCond::SuctionPressure);
    ps.setText(FormatUS(0.3 * x0 + 0.7 * x5, "0.0"));
    ps.setTag(QStringLiteral("*"));
    ps.LostFocus.Raise();
    stands("another suction pressure");
}

void TestLoadStepState::dragOnThePointsPageReadsTheAxesItShows()
{
    // After "Ps vs. Load" the points page shows suction pressure across and
    // load upwards: a drag moves the suction pressure and leaves the
    // discharge pressure alone (the height is a load, no pressure).
    w->SSTab2->setTab(PlotPoints);
    QCOMPARE(w->Plot.CaptionPage, int(PlotPsLoad));
    const auto caption = [](Label& l) { return double(ValVariant(l.Caption())); };
    const double x0 = caption(w->labelXScale(Scale::Min)), x5 = caption(w->labelXScale(Scale::Max));
    const float pd = PointBox(*w, OpCond::DischargePressure);
    const int width = w->Picture2->width(), height = w->Picture2->height();
    const QPoint from(width / 4, height / 4), to(width * 3 / 5, height / 3);
    QTest::mousePress(w->Picture2, Qt::LeftButton, {}, from);
    QTest::mouseMove(w->Picture2, to);
    QTest::mouseRelease(w->Picture2, Qt::LeftButton, {}, to);
    QCOMPARE(PointBox(*w, OpCond::DischargePressure), pd);
    const double ps = x0 + (x5 - x0) * to.x() / width;
    QVERIFY2(std::fabs(PointBox(*w, OpCond::SuctionPressure) - ps) <= 0.05 + (x5 - x0) / width,
             qPrintable(w->txtOpCond(OpCond::SuctionPressure).Text() + QStringLiteral(" for %1").arg(ps)));
    QVERIFY2(std::fabs(ValVariant(w->txtLoad->Text()) - DirectLoad(*w, w->CurrentLoadStep())) < 0.6f,
             qPrintable(w->txtLoad->Text()));
}

void TestLoadStepState::pointsPageShowsAndPrintsThePageOfItsCaptions()
{
    // The points page draws nothing of its own.  After a curve page a load
    // step clicked there draws that page's stored curves (here the flows)
    // under its captions, and the graph page is that curve page; after the
    // map it draws the map of the step clicked under the map's captions.
    ListBox& list = *w->lstLoadSteps;
    const auto drawn = [this](int k, bool byFlow) {
        const QImage& layer = w->Picture2->DrawingLayer();
        QImage img(layer.size(), layer.format());
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, false);
        PainterCanvas c(p, img.size(), 96);
        DrawPerformanceCurves(c, w->Session.ModelKernel(), w->Session.Curves.Sweep, byFlow, k, 2);
        return img;
    };
    const auto mapPage = [this] {
        Answer();
        w->Session.GraphPrint.ThumbsVisible = false;
        ShowToolWindow(QStringLiteral("frmPrintPreview"), w.get(), false);
        const bool map = w->Session.GraphPrint.ThumbsVisible;
        if (auto* preview = w->findChild<frmPrintPreview*>())
            preview->mnuClose_Click();
        return map;
    };

    w->SSTab2->setTab(PlotPsFlow);
    const QString flowTop = w->labelYScale(Scale::Top).Caption();
    w->SSTab2->setTab(PlotPoints);
    ClickName(list, 1);
    QCOMPARE(w->CurrentLoadStep(), 2);
    QCOMPARE(w->labelYScale(Scale::Top).Caption(), flowTop);
    QVERIFY(w->Picture2->DrawingLayer() == drawn(2, true));
    QVERIFY(!mapPage());
    QVERIFY(w->findChild<frmPrintPreview*>());

    OpenMap(Choice::LoadCurves, false);
    w->SSTab2->setTab(PlotPoints);
    ClickName(list, 0);
    const UnitData& U = w->Session.ModelKernel().Unit(1);
    QCOMPARE(ValVariant(w->labelYScale(Scale::Top).Caption()), U.MaxPd);
    QCOMPARE(w->Session.Curves.MapGrid.LoadStep, 1);
    QVERIFY(w->Picture2->DrawingLayer() != drawn(1, false));
    QVERIFY(mapPage());
}

// A flow page whose sweep found no flow at all (no load step ticked, or every
// point clipped) has nothing to scale its axis by: the axis captions show
// the plain range an empty flow page starts from, never a range upside down.
void TestLoadStepState::flowPageWithoutAFlowShowsNoMadeUpAxis()
{
    ListBox& list = *w->lstLoadSteps;
    ClickTick(list, 1);
    ClickTick(list, 0);
    QVERIFY(!list.Selected(0) && !list.Selected(1));
    w->SSTab2->setTab(PlotPsFlow);
    QCOMPARE(w->Plot.CaptionPage, int(PlotPsFlow));
    QCOMPARE(w->labelYScale(Scale::Bottom).Caption(), QStringLiteral("0.00"));
    QCOMPARE(w->labelYScale(Scale::Top).Caption(), QStringLiteral("1.00"));
    // A click on the page reads a flow between the two.
    const int h = w->Picture2->height();
    QTest::mouseClick(w->Picture2, Qt::LeftButton, {}, QPoint(w->Picture2->width() / 2, h / 2));
    const float top = ValVariant(w->labelYScale(Scale::Top).Caption());
    const float bottom = ValVariant(w->labelYScale(Scale::Bottom).Caption());
    QVERIFY(top > bottom);
}

QTEST_MAIN(TestLoadStepState)
#include "tst_loadstepstate.moc"

// The step size is read at the point's pressure on the axis of the curves it
// compares: on the points page under a suction-pressure page's captions that
// is the suction pressure, whatever the discharge pressure reads on that axis.
void TestLoadStepState::stepSizeOnThePointsPageIsThatOfItsCurves()
{
    ListBox& list = *w->lstLoadSteps;
    w->SSTab1->setTab(MainTab::GeneralFrame);
    w->Text1(Box::SuctionPressureMax).setText(QStringLiteral("550"));
    Answer();
    w->Form_KeyDown(vbKey::F10, 0);
    QVERIFY2(w->SSTab1->TabEnabled(MainTab::Performance), qPrintable(w->txtAnalyzeResults->Text()));
    w->SSTab1->setTab(MainTab::Performance);
    for (const auto& [i, v] : {std::pair{OpCond::SuctionPressure, "100"}, std::pair{OpCond::DischargePressure, "700"}}) {
        TextBox& box = w->txtOpCond(i);
        box.setText(QString::fromLatin1(v));
        box.setTag(QStringLiteral("*"));
        box.LostFocus.Raise();
    }
    QString shown[2];
    int k = 0;
    for (int tab : {PlotPsLoad, PlotPoints}) {
        w->SSTab2->setTab(tab);
        QCOMPARE(w->Plot.CaptionPage, int(PlotPsLoad));
        ClickName(list, 1);
        ClickName(list, 0);
        shown[k++] = w->lblStepSize->Caption();
    }
    const float a = DirectLoad(*w, 2), b = DirectLoad(*w, 1);
    QCOMPARE(shown[0], FormatUS(std::fabs(a - b) / 1000, "##0.0%"));
    QCOMPARE(shown[1], shown[0]);
}
