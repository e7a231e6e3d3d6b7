// The map page of the Performance tab: the plot choice's rules, each choice
// drawing its map on the page, the curve-points question asked at every
// drawing of the one curve, and Escape during a long map leaving the kernel as it was.
#include "AnalysedTwoStage.h"
#include "GermanDesktop.h"
#include "TypedTwoStageUnit.h"
#include "MainWindowFixture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>

#include "foundation/core/NumberText.h"
#include "graphs/CurveValues.h"
#include "graphs/PainterCanvas.h"
#include "graphs/core/PsPdGrid.h"
#include "graphs/core/PsPdMaps.h"
#include "graphs/core/RecordingCanvas.h"
#include "graphs/frmPsVsPd.h"
#include "mainwindow/PsPdWindows.h"
#include "mainwindow/PrintWindows.h"
#include "graphs/print/frmPrintPreview.h"
#include "graphs/frmPsVsPdControls.h"
#include "kernel/Kernel.h"
#include "kernel/LimitBits.h"
#include "kernel/LimitMessages.h"
#include "kernel/Operating.h"
#include "kernel/Runs.h"
#include "mainwindow/LoadStepChoice.h"
#include "mainwindow/OperatingPoint.h"
#include "mainwindow/PsPdMapPage.h"
#include "mainwindow/frmMainControls.h"
#include "testsupport/MultiStageUnits.h"
#include "foundation/ToolWindows.h"

using namespace zolt;
using namespace zolt::testing;
using PsVsPd::Choice;

namespace {

// The analysed two-stage unit without a minimum load, the list at load step 1.
void AnalysedUnit(frmMain& f)
{
    TwoStageUnit(f.Session.ModelKernel());
    f.Session.ModelKernel().Unit(1).MinTorque = 0;
    AnalysedScreen(f);
    f.lstLoadSteps->setListIndex(0);
}

// Pixels of the contours' red (edges smoothed into the background count).
int RedPixels(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            n += c.alpha() > 100 && c.red() > 150 && c.green() < 90 && c.blue() < 90 ? 1 : 0;
        }
    return n;
}

// Draws through the screen's canvas and keeps the boxes of the contour
// labels (outlined in the label colour), as the screen font sizes them.
class LabelBoxes final : public Canvas {
public:
    explicit LabelBoxes(Canvas& screen) : m_c(screen) {}
    double Width() const override { return m_c.Width(); }
    double Height() const override { return m_c.Height(); }
    double DotsPerInch() const override { return m_c.DotsPerInch(); }
    void SetPen(const Pen& pen) override { m_pen = pen, m_c.SetPen(pen); }
    void SetFill(std::optional<Rgb> fill) override { m_c.SetFill(fill); }
    void SetFont(const FontSpec& font) override { m_c.SetFont(font); }
    void SetClip(std::optional<RectF> clip) override { m_c.SetClip(clip); }
    void Clear(Rgb background) override { m_c.Clear(background); }
    void Line(PointF a, PointF b) override { m_c.Line(a, b); }
    void Polyline(std::span<const PointF> points) override { m_c.Polyline(points); }
    void Polygon(std::span<const PointF> points) override { m_c.Polygon(points); }
    void Rectangle(const RectF& r) override
    {
        m_label = m_pen.Colour == MapLabelOutlineColour;
        if (m_label)
            Boxes.push_back(r);
        m_c.Rectangle(r);
    }
    void Ellipse(const RectF& r) override { m_c.Ellipse(r); }
    void Dot(PointF p) override { m_c.Dot(p); }
    void Text(const RectF& box, std::string_view utf8, unsigned align) override
    {
        if (m_label)
            Labels.emplace_back(utf8); // the text of the box just drawn
        m_label = false;
        m_c.Text(box, utf8, align);
    }
    PointF TextSize(std::string_view utf8) const override { return m_c.TextSize(utf8); }

    std::vector<RectF> Boxes;
    std::vector<std::string> Labels;

private:
    Canvas& m_c;
    Pen m_pen;
    bool m_label = false;
};

} // namespace

class TestPsPdMap : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        RegisterPsPdWindows();
        RegisterPrintWindows();
    }
    void init()
    {
        env = std::make_unique<MainWindowEnv>();
        w = LoadedWindow();
        AnalysedUnit(*w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    void cleanup()
    {
        w.reset();
        env.reset();
    }
    void choiceRules();
    void eachChoiceDrawsTheMapOnThePage();
    void escapeStopsTheMapAndLeavesTheKernel();
    void rawExportNeedsTheWholeGridOfTheMapShown();
    void mapOfNoActiveLoadStepDrawsTheGridOnly();
    void mapPointProblemsAreListedOnce();
    void curveSweepLeavesItsCoolerWarningInTheKernel();
    void screenMapLabelsKeepApart();
    void mapNodesAreRunsAtThePointTyped();
    void screenshot();

private:
    //! Load curves of the selected load step chosen in the plot choice, then
    //! the map tab shown.
    void MapTheSelectedLoadStep()
    {
        w->SSTab2->setTab(PlotPsLoad);
        Answer({7});
        WhenShown<frmPsVsPd>([](frmPsVsPd& d) {
            d.Option1(Choice::LoadCurves).setValue(true);
            d.Check1->setValue(vbChecked);
            QTest::mouseClick(d.Command1, Qt::LeftButton);
        });
        w->SSTab2->setTab(PlotMap);
    }

    std::unique_ptr<MainWindowEnv> env;
    std::unique_ptr<frmMain> w;
};

void TestPsPdMap::choiceRules()
{
    CurveValues& cv = w->Session.Curves;
    bool active = true;
    int current = 0;
    PsVsPdContext context;
    context.CurrentIndex = [&current] { return current; };
    context.Active = [&active](int) { return active; };
    frmPsVsPd d(cv, context, w.get());
    d.show();
    // The check box's caption and the title are whole on this desktop's fonts.
    QVERIFY2(d.Check1->width() >= d.Check1->sizeHint().width(),
             qPrintable(QStringLiteral("%1 < %2").arg(d.Check1->width()).arg(d.Check1->sizeHint().width())));
    QVERIFY(d.width() > QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(d.windowTitle()));

    d.Text1->setText(QStringLiteral("0"));
    QVERIFY(d.Option1(Choice::LoadCurves).Value());
    d.Text1->setText(QStringLiteral("850"));
    QVERIFY(d.Option1(Choice::LoadStepCurves).Value());

    struct Case {
        const char* name;
        bool checked, active;
        int current;
        int mode;          // -1: refused with a warning
    };
    // A refused Continue changes none of the shared values: the flow maps'
    // target, the desired load and the mode stay as the last choice left them.
    const Case cases[] = {
        {"one active load step", true, true, 0, PsVsPd::Mode::OneLoadStep},
        {"every active load step", false, false, 0, PsVsPd::Mode::EveryActiveLoadStep},
        {"the current load step is not active", true, false, 0, -1},
        {"no current load step", true, true, -1, -1},
    };
    for (const Case& c : cases) {
        Answer();
        cv.PsPdMapMode = PsVsPd::Mode::SelectedLoadStep;
        cv.PsPdDesiredLoad = 0;
        cv.PsPdTargetFlow = 3;
        d.show();
        d.Text1->setText(QStringLiteral("850"));
        d.Check1->setValue(c.checked ? vbChecked : vbUnchecked);
        active = c.active;
        current = c.current;
        QTest::mouseClick(d.Command1, Qt::LeftButton);
        QVERIFY2(cv.PsPdGoOn, c.name);
        if (c.mode < 0) {
            QCOMPARE(Shown(), QStringList{QStringLiteral(
                                  "One load step must be selected and activated prior to engaging this type of curve!")});
            QVERIFY2(d.isVisible(), c.name);
            QCOMPARE(cv.PsPdMapMode, PsVsPd::Mode::SelectedLoadStep);
            QCOMPARE(cv.PsPdDesiredLoad, 0.0f);
            QCOMPARE(cv.PsPdTargetFlow, 3.0f);
        } else {
            QCOMPARE(cv.PsPdDesiredLoad, 850.0f);
            QCOMPARE(cv.PsPdTargetFlow, 0.0f);
            QVERIFY2(Shown().isEmpty(), c.name);
            QCOMPARE(cv.PsPdMapMode, c.mode);
            QVERIFY2(!d.isVisible(), c.name);
        }
    }

    // A desired load that is not a number: the warning, the window stays.
    Answer();
    cv.PsPdDesiredLoad = 600;
    cv.PsPdTargetFlow = 12.5f;
    d.show();
    d.Option1(Choice::LoadStepCurves).setValue(true);
    d.Text1->setText(QString());
    d.Option1(Choice::LoadStepCurves).setValue(true);
    d.Command1_Click();
    QCOMPARE(Shown(), QStringList{QStringLiteral("Desired BHP for plot must be greater than zero. Try again.")});
    QCOMPARE(MsgBoxScript::Calls().front().header, QStringLiteral("Zolt Warning:"));
    QVERIFY(d.isVisible());
    // Cancel after it: the desired load and the flow maps' target are those
    // of the last accepted choice.
    d.Command2_Click();
    QVERIFY(!cv.PsPdGoOn);
    QCOMPARE(cv.PsPdDesiredLoad, 600.0f);
    QCOMPARE(cv.PsPdTargetFlow, 12.5f);

    // Flow maps: 1 the first time, an earlier target is kept.
    for (const auto& [before, after] : {std::pair{0.0f, 1.0f}, {12.5f, 12.5f}}) {
        cv.PsPdTargetFlow = before;
        cv.PsPdFlowMapTarget = 0; // no target typed for them before
        d.show();
        d.Option1(Choice::FlowMaps).setValue(true);
        d.Command1_Click();
        QCOMPARE(cv.PsPdTargetFlow, after);
        QCOMPARE(cv.PsPdMapMode, PsVsPd::Mode::SelectedLoadStep);
    }
    // The target typed for the flow maps outlasts a look at another map: the
    // flow maps chosen again take it up, not 1.
    for (const int other : {Choice::LoadCurves, Choice::LoadStepCurves}) {
        cv.PsPdTargetFlow = 12.345678f;
        d.show();
        d.Text1->setText(QStringLiteral("850"));
        d.Check1->setValue(vbUnchecked);
        d.Option1(other).setValue(true);
        d.Command1_Click();
        QVERIFY(!d.isVisible());
        QCOMPARE(cv.PsPdTargetFlow, 0.0f);
        d.show();
        d.Option1(Choice::FlowMaps).setValue(true);
        d.Command1_Click();
        QCOMPARE(cv.PsPdTargetFlow, 12.345678f);
    }
    // Escape is Cancel.
    d.show();
    QTest::keyClick(&d, Qt::Key_Escape);
    QVERIFY(!cv.PsPdGoOn);
    QVERIFY(!d.isVisible());
}

void TestPsPdMap::eachChoiceDrawsTheMapOnThePage()
{
    struct Case {
        int option;
        bool oneLoadStep;
        const char* load;
        int mode;
    };
    const Case cases[] = {
        {Choice::LoadCurves, true, "", PsVsPd::Mode::SelectedLoadStep},
        {Choice::LoadStepCurves, false, "900", PsVsPd::Mode::EveryActiveLoadStep},
        {Choice::LoadStepCurves, true, "900", PsVsPd::Mode::OneLoadStep},
    };
    w->lstLoadSteps->setListIndex(1); // load step 2 carries 900 BHP across the map
    for (const Case& c : cases) {
        w->SSTab2->setTab(PlotPsLoad);
        Answer({7}); // No to the curve-points question
        WhenShown<frmPsVsPd>([c](frmPsVsPd& d) {
            d.Text1->setText(QString::fromLatin1(c.load));
            d.Option1(c.option).setValue(true);
            d.Check1->setValue(c.oneLoadStep ? vbChecked : vbUnchecked);
            QTest::mouseClick(d.Command1, Qt::LeftButton);
        });
        w->SSTab2->setTab(PlotMap);
        QCOMPARE(w->SSTab2->Tab(), int(PlotMap));
        QCOMPARE(w->Session.Curves.PsPdMapMode, c.mode);
        const QImage& layer = w->Picture2->DrawingLayer();
        QVERIFY2(RedPixels(layer) > 100, "contours drawn");
        QCOMPARE(w->labelXScale(0).Caption(), QStringLiteral("50.00"));
        QCOMPARE(w->labelYScale(0).Caption(), QStringLiteral("1000.00"));
        const QString question = QStringLiteral("Do you want the X/Y data for this one curve copied to the Windows Clipboard?");
        const auto asked = [&] {
            int n = 0;
            for (const QString& t : Shown())
                n += t.startsWith(question) ? 1 : 0;
            return n;
        };
        QCOMPARE(asked(), c.mode == PsVsPd::Mode::OneLoadStep ? 1 : 0);
        if (c.mode == PsVsPd::Mode::OneLoadStep)
            QVERIFY(!w->Session.Curves.MapCurvePoints.empty());
        // Every drawing of the one curve asks again: a redraw, and the print
        // preview's page.
        DrawPerformanceMap(*w, true);
        QCOMPARE(asked(), c.mode == PsVsPd::Mode::OneLoadStep ? 2 : 0);
        WhenWaiting<frmPrintPreview>([](frmPrintPreview& p) { p.mnuClose_Click(); });
        mnuPrintGraph_Click(*w);
        QCOMPARE(asked() > 2, c.mode == PsVsPd::Mode::OneLoadStep);
    }

    // A click on the map picks the discharge pressure the scale shows at
    // that height: high near the top, low near the bottom.
    const float top = ValVariant(w->labelYScale(0).Caption().toStdString());
    const float bottom = ValVariant(w->labelYScale(5).Caption().toStdString());
    for (const double frac : {0.1, 0.8}) {
        const int y = int(std::lround(frac * w->Picture2->height()));
        QTest::mouseClick(w->Picture2, Qt::LeftButton, {}, QPoint(w->Picture2->width() / 2, y));
        const float pd = ValVariant(w->txtOpCond(1).Text().toStdString());
        const float expected = float(top - (top - bottom) * frac);
        QVERIFY2(std::fabs(pd - expected) < 0.02f * (top - bottom),
                 qPrintable(QStringLiteral("%1 at %2").arg(pd).arg(frac)));
    }
}

void TestPsPdMap::escapeStopsTheMapAndLeavesTheKernel()
{
    // Twenty load steps of a four-stage unit: long enough to be stopped.
    Kernel& K = w->Session.ModelKernel();
    QVERIFY(test::BuildFourStageWithRodLoads(K, 0, 20));
    UnitData& U = K.Unit(1);
    U.MinPs = 20, U.MaxPs = 120;
    U.MinPd = 900, U.MaxPd = 2000;
    for (int ls = 1; ls <= 20; ++ls)
        U.LoadSteps(ls).Selected = True;
    test::SetPoint(K, 1000, 80, 60, 1500, 1);
    RunLoadStep(K, 1, true, true);
    const float load = K.LastLoad, ps = U.Stages(1).PsPsig, pd = U.Stages(4).PdPsig;
    const std::int32_t limits = K.LimitFlags;

    CurveValues& cv = w->Session.Curves;
    cv.PsPdMapMode = PsVsPd::Mode::EveryActiveLoadStep;
    cv.PsPdDesiredLoad = 1000;
    bool escaped = false;
    auto* timer = new QTimer;
    timer->setInterval(2);
    QObject::connect(timer, &QTimer::timeout, [timer, &escaped] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QStringLiteral("PsPdMapProgress")) {
                QTest::keyClick(top, Qt::Key_Escape);
                escaped = true;
                timer->stop();
                timer->deleteLater();
                return;
            }
    });
    timer->start();
    QVERIFY(!ComputePsPdMapPage(*w));
    QVERIFY(escaped);
    QVERIFY(cv.MapContours.empty());
    QCOMPARE(K.LastLoad, load);
    QCOMPARE(K.LimitFlags, limits);
    QCOMPARE(U.Stages(1).PsPsig, ps);
    QCOMPARE(U.Stages(4).PdPsig, pd);
}

void TestPsPdMap::rawExportNeedsTheWholeGridOfTheMapShown()
{
    w->lstLoadSteps->setListIndex(1);
    MapTheSelectedLoadStep();
    CurveValues& cv = w->Session.Curves;
    QVERIFY(cv.MapGrid.Complete);
    QCOMPARE(MapGridExportProblem(*w), QString());

    // A map stopped part way, a grid of other ranges, and the map of every
    // load step (which has no grid) are not exported as the map shown.
    const auto problem = [&] { return MapGridExportProblem(*w); };
    cv.MapGrid.Complete = false;
    QVERIFY2(problem().startsWith(QStringLiteral("The map was stopped")), qPrintable(problem()));
    cv.MapGrid.Complete = true;
    UnitData& U = w->Session.ModelKernel().Unit(1);
    const float maxPs = U.MaxPs;
    U.MaxPs += 10;
    QVERIFY2(problem().startsWith(QStringLiteral("The map's grid was computed for another")), qPrintable(problem()));
    U.MaxPs = maxPs;
    cv.MapGrid.LoadStep = 1; // the list shows load step 2
    QVERIFY(!problem().isEmpty());
    cv.MapGrid.LoadStep = 2;
    QCOMPARE(problem(), QString());

    // The map of every active load step: its export writes the grid of the
    // highlighted load step, computed with the map.
    cv.MapGrid.Complete = false;
    cv.MapGrid.LoadStep = 1;
    w->SSTab2->setTab(PlotPsLoad);
    Answer({7});
    WhenShown<frmPsVsPd>([](frmPsVsPd& d) {
        d.Text1->setText(QStringLiteral("900"));
        d.Option1(Choice::LoadStepCurves).setValue(true);
        d.Check1->setValue(vbUnchecked);
        QTest::mouseClick(d.Command1, Qt::LeftButton);
    });
    w->SSTab2->setTab(PlotMap);
    QCOMPARE(cv.PsPdMapMode, int(PsVsPd::Mode::EveryActiveLoadStep));
    QVERIFY(!cv.MapContours.empty());
    QVERIFY(cv.MapGrid.Complete);
    QCOMPARE(cv.MapGrid.LoadStep, 2);
    QCOMPARE(problem(), QString());
}

// The map is computed at the operating point as typed on a German desktop
// (with the keyboard's decimal key, committed by leaving the box): each node
// holds what a run of the load step gives at that speed and those suction
// temperatures, worked out here on a copy of the kernel.
void TestPsPdMap::mapNodesAreRunsAtThePointTyped()
{
    const test::GermanDesktop german;
    const QString decimal = QStringLiteral(",");
    const auto type = [this](int box, QString text) {
        TextBox& b = w->txtOpCond(box);
        b.SetFocus();
        b.selectAll();
        QTest::keyClicks(&b, text);
        b.LostFocus.Raise();
    };
    type(OpCond::Speed, QStringLiteral("1012") + decimal + QStringLiteral("5"));
    type(OpCond::SuctionTemp, QStringLiteral("92") + decimal + QStringLiteral("25"));
    type(OpCond::LaterSuctionTemp, QStringLiteral("104"));
    QCOMPARE(w->txtOpCond(OpCond::Speed).Text(), QStringLiteral("1012.5"));
    w->lstLoadSteps->setListIndex(1);
    MapTheSelectedLoadStep();
    const PsPdGrid& G = w->Session.Curves.MapGrid;
    QVERIFY(G.Complete);
    QCOMPARE(G.LoadStep, 2);

    int usable = 0;
    for (const auto& [i, j] : {std::pair{0, 50}, {10, 45}, {25, 30}, {40, 50}, {50, 20}}) {
        if (!(G.NodePd(j) > G.NodePs(i)))
            continue;
        auto k = std::make_unique<Kernel>(w->Session.ModelKernel());
        k->ShowMessage = nullptr;
        UnitData& U = k->Unit(1);
        U.Stages(1).Ts = 92.25f;
        U.Stages(2).Ts = 104.0f;
        test::SetPoint(*k, 1012.5f, 92.25f, G.NodePs(i), G.NodePd(j), 2);
        SetStageSuctionTemperature(*k, 104.0f, 2, true);
        U.Stages(2).PdAdder = 0.0f;
        k->LimitFlags &= LimitHighPd | LimitInvalidPd;
        k->WarningFlags = 0;
        RunLoadStep(*k, 2, true, true);
        QVERIFY2(G.Limits(i, j) == k->LimitFlags, qPrintable(QStringLiteral("node %1, %2").arg(i).arg(j)));
        if (k->LimitFlags == 0) {
            ++usable;
            QCOMPARE(G.Load(i, j), k->LastLoad);
            QCOMPARE(G.Flow(i, j), k->LastFlow);
        }
    }
    QVERIFY(usable >= 2);
}


// The map of every active load step with none active: the background grid,
// no contour and no text.
void TestPsPdMap::mapOfNoActiveLoadStepDrawsTheGridOnly()
{
    Kernel& K = w->Session.ModelKernel();
    CurveValues& cv = w->Session.Curves;
    cv.PsPdMapMode = PsVsPd::Mode::EveryActiveLoadStep;
    cv.PsPdDesiredLoad = 900;
    for (int ls = 1; ls <= K.NumLoadSteps; ++ls)
        K.Unit(1).LoadSteps(ls).Selected = False;
    QVERIFY(ComputePsPdMapPage(*w));
    RecordingCanvas c(600, 400);
    DrawPsPdMapPage(*w, c);
    QVERIFY(!c.OfKind(RecordingCanvas::Kind::Line).empty());
    QVERIFY(c.OfKind(RecordingCanvas::Kind::Text).empty());
    for (const RecordingCanvas::Op& op : c.OfKind(RecordingCanvas::Kind::Line))
        QCOMPARE(op.PenUsed.Style, LineStyle::Dot);
}

// The curves' sweep runs on a copy of the kernel, but the program's kernel
// carries the cooler warning the sweep left: cleared when no cooler drop
// reached its bound, raised when one did.
void TestPsPdMap::curveSweepLeavesItsCoolerWarningInTheKernel()
{
    Kernel& K = w->Session.ModelKernel();
    const auto sweep = [&] {
        w->SSTab2->setTab(PlotPdLoad);
        DrawPerformanceMap(*w, true);
        return K.CoolerWarning;
    };
    K.CoolerWarning = True;
    QCOMPARE(sweep(), False);
    QVERIFY(!w->Session.Curves.Sweep.CoolerSizeWarning);

    // One stage whose cooler drops 15 % of its discharge pressure.
    K.NumStages = 1;
    K.Unit(1).Stages(1).CoolerTubesPerPass = 10;
    K.Unit(1).Stages(1).CoolerDropFraction = 0.15f;
    QCOMPARE(sweep(), True);
    QVERIFY(w->Session.Curves.Sweep.CoolerSizeWarning);
}

// "Problem(s) Predicted" at a map point: the load lines once, then the limit
// lines; a point without a load is called invalid on a drag only.
void TestPsPdMap::mapPointProblemsAreListedOnce()
{
    MapTheSelectedLoadStep();
    QCOMPARE(w->Session.Curves.PsPdMapMode, int(PsVsPd::Mode::SelectedLoadStep));
    Kernel& K = w->Session.ModelKernel();
    UnitData& U = K.Unit(1);
    const auto limitLines = [&K] {
        std::string t;
        AppendLimitMessages(K, t, K.LimitFlags, K.WarningFlags);
        return QString::fromStdString(t);
    };
    // The box keeps its lines with plain line feeds.
    const auto lines = [](QString t) { return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); };
    const auto shown = [&] { return lines(w->txtErrorsFound->Text()); };
    const QPoint middle(w->Picture2->width() / 2, w->Picture2->height() / 2);
    // A move to the position of the last one is no drag: each drag goes elsewhere.
    const auto drag = [&](int quarter) {
        const QPoint to(w->Picture2->width() * quarter / 4, w->Picture2->height() / 2);
        QTest::mousePress(w->Picture2, Qt::LeftButton, {}, middle);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), w->Picture2->mapToGlobal(QPointF(to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w->Picture2, &move);
        QTest::mouseRelease(w->Picture2, Qt::LeftButton, {}, to);
    };

    // Over the rated load and under the minimum load (a limit that keeps the load).
    U.RatedBHP = 1;
    U.MaxAllowedLoadBHP = 1e6f;
    U.MinTorque = 0.5f;
    QTest::mouseClick(w->Picture2, Qt::LeftButton, {}, middle);
    QVERIFY(K.LastLoad > 1 && (K.LimitFlags & LimitMinLoad));
    QCOMPARE(shown(), lines(QStringLiteral("Over Rated BHP!\r\n") + limitLines()));
    drag(3);
    QVERIFY(K.LastLoad > 1 && (K.LimitFlags & LimitMinLoad));
    QCOMPARE(shown(), lines(QStringLiteral("Over Rated BHP!\r\n") + limitLines()));

    // Rod loads over their limits: no load at the point.
    U.MinTorque = 0;
    for (int t = 1; t <= K.NumThrows; ++t)
        U.Throws(t).MaxGasRLComp = U.Throws(t).MaxGasRLTens = U.Throws(t).MaxNetRLComp = U.Throws(t).MaxNetRLTens = 1;
    QTest::mouseClick(w->Picture2, Qt::LeftButton, {}, middle);
    QVERIFY(K.LastLoad == InvalidResult && K.LimitFlags != 0);
    QCOMPARE(shown(), lines(limitLines()));
    drag(1);
    QVERIFY(K.LastLoad == InvalidResult && K.LimitFlags != 0);
    QCOMPARE(shown(), lines(QStringLiteral("Invalid Operating Point!\r\n") + limitLines()));
}

// With the print preview's labels on, the contours of the typed unit
// (800 BHP allowed) crowd at the foot of the small screen map: their labels,
// in the screen font, still keep clear of each other.
void TestPsPdMap::screenMapLabelsKeepApart()
{
    w = LoadedWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    TypeTwoStageUnit(*w);
    w->Text1(11).setText(QStringLiteral("800")); // rated load, BHP
    Answer();
    w->Form_KeyDown(vbKey::F10, 0); // Analyse
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    w->SSTab1->setTab(6); // Performance
    w->Session.GraphPrint.ThumbsVisible = true;
    Answer({7});
    WhenShown<frmPsVsPd>([](frmPsVsPd& d) {
        d.Option1(Choice::LoadCurves).setValue(true);
        QTest::mouseClick(d.Command1, Qt::LeftButton);
    });
    w->SSTab2->setTab(PlotMap);
    QVERIFY(w->Session.Curves.MapGrid.Complete);
    QImage img(w->Picture2->size(), QImage::Format_ARGB32);
    QPainter painter(&img);
    PainterCanvas screen(painter, img.size());
    LabelBoxes c(screen);
    DrawPsPdMapPage(*w, c);
    painter.end();
    QVERIFY2(c.Boxes.size() >= 5, qPrintable(QString::number(c.Boxes.size())));
    QCOMPARE(c.Labels.size(), c.Boxes.size());
    QVERIFY(std::find(c.Labels.begin(), c.Labels.end(), " 800(Max Allowed)") != c.Labels.end());
    for (std::size_t i = 0; i < c.Boxes.size(); ++i)
        for (std::size_t j = i + 1; j < c.Boxes.size(); ++j) {
            const RectF& a = c.Boxes[i];
            const RectF& b = c.Boxes[j];
            // (Neighbours may share an outline's pixel.)
            const bool covers = a.Left < b.Right() - 1 && b.Left < a.Right() - 1 && a.Top < b.Bottom() - 1 &&
                                b.Top < a.Bottom() - 1;
            QVERIFY2(!covers, qPrintable(QStringLiteral("\"%1\" covers \"%2\"")
                                             .arg(QString::fromStdString(c.Labels[i]),
                                                  QString::fromStdString(c.Labels[j]))));
            QVERIFY(a.Top >= 0 && a.Bottom() <= img.height() + 0.5);
        }
}

// A picture of the main window with the labelled map of load step 2, for a
// person to look at: only when ZOLT_MAP_SCREENSHOT names the file to write.
void TestPsPdMap::screenshot()
{
    const QString file = qEnvironmentVariable("ZOLT_MAP_SCREENSHOT");
    if (file.isEmpty())
        QSKIP("no screenshot asked for");
    w->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5000); // laid out at the new size
    w->Session.ModelKernel().Unit(1).MinPd = 100; // the lower right of the map has Pd <= Ps and gets marks
    for (int t = 1; t <= 3; ++t)
        w->Session.ModelKernel().Unit(1).Throws(t).MaxGasRLComp = 60000;
    w->SSTab1->setTab(6); // Performance
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5000);
    w->lstLoadSteps->setListIndex(1);
    w->Session.GraphPrint.ThumbsVisible = true;
    Answer({7});
    WhenShown<frmPsVsPd>([](frmPsVsPd& d) {
        d.Option1(Choice::LoadCurves).setValue(true);
        QTest::mouseClick(d.Command1, Qt::LeftButton);
    });
    w->SSTab2->setTab(PlotMap);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5000); // the map drawn
    QVERIFY(QApplication::primaryScreen()->grabWindow(0).save(file));
}

QTEST_MAIN(TestPsPdMap)
#include "tst_pspdmap.moc"
