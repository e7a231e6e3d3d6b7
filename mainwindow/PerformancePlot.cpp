#include "mainwindow/ModelAnalysis.h"
#include "mainwindow/PerformancePlot.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <algorithm>
#include <memory>

#include "foundation/NumberTextQt.h"
#include "foundation/QorMsgBox.h"
#include "foundation/core/ValueText.h"
#include "graphs/PainterCanvas.h"
#include "graphs/core/CurvePlot.h"
#include "graphs/core/CurveSweep.h"
#include "kernel/Kernel.h"
#include "kernel/LimitMessages.h"
#include "kernel/Operating.h"
#include "kernel/Runs.h"
#include "mainwindow/AnalysisValidation.h"
#include "mainwindow/LoadStepChoice.h"
#include "mainwindow/MachineSettings.h"
#include "mainwindow/OperatingPoint.h"
#include "mainwindow/PointResults.h"
#include "mainwindow/PsPdMapPage.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainControls.h"
#include "foundation/ToolWindows.h"

namespace zolt {

namespace {

float BoxValue(frmMain& f, int i) { return ValVariant(f.txtOpCond(i).Text()); }

bool CurveTab(int tab) { return tab >= PlotPsLoad && tab <= PlotPdFlow; }

// Every way out of a redraw counts the operating-point boxes as taken over.
class ClearBoxTags {
public:
    explicit ClearBoxTags(frmMain& f) : m_f(f) {}
    ~ClearBoxTags()
    {
        for (int i = 0; i <= 10; ++i)
            if (m_f.txtOpCond.Exists(i))
                m_f.txtOpCond(i).setTag(QString());
    }
    ClearBoxTags(const ClearBoxTags&) = delete;
    ClearBoxTags& operator=(const ClearBoxTags&) = delete;

private:
    frmMain& m_f;
};

void SetCaptions(ControlArray<Label>& labels, float low, float high, bool upward)
{
    const float step = (high - low) / 5.0f;
    for (int k = 0; k <= 5; ++k) {
        const float v = k == 0 ? low : k == 5 ? high : low + static_cast<float>(k) * step;
        labels(upward ? 5 - k : k).setCaption(FormatUS(v, "#####0.00"));
    }
}

// The picture box works in pixels wherever the plot reads or moves things.
void PixelScale(frmMain& f) { f.Picture2->Scale(0, 0, f.Picture2->width(), f.Picture2->height()); }

// Paints the plot's drawing layer afresh through the drawing interface.
template <class Draw>
void PaintLayer(frmMain& f, Draw&& draw)
{
    QImage& layer = f.Picture2->DrawingLayer();
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing, false);
        PainterCanvas c(p, layer.size(), 96);
        draw(c);
    }
    f.Picture2->update();
}

// ---- Pointer and cross-hair ---------------------------------------------------

float ValueAtX(frmMain& f, double x)
{
    const double w = std::max(1, f.Picture2->width());
    const double frac = 1.0 - x / w;
    const float a0 = ValVariant(f.labelXScale(Scale::Min).Caption());
    const float a5 = ValVariant(f.labelXScale(Scale::Max).Caption());
    return static_cast<float>(a5 - (double(a5) - a0) * frac);
}

float ValueAtY(frmMain& f, double y)
{
    const double h = std::max(1, f.Picture2->height());
    const double frac = 1.0 - y / h;
    const float top = ValVariant(f.labelYScale(Scale::Top).Caption());
    const float bottom = ValVariant(f.labelYScale(Scale::Bottom).Caption());
    return static_cast<float>(bottom + (double(top) - bottom) * frac);
}

void MoveCrossX(frmMain& f, double x)
{
    f.lineCrossX->setGeometry(static_cast<int>(x), 0, 1, f.Picture2->height());
    f.lineCrossX->show();
    const int w = f.BoxCursor->width() / 2;
    f.BoxCursor->move(static_cast<int>(x) - w, f.BoxCursor->y());
    f.BoxCursor->show();
}

void MoveCrossY(frmMain& f, double y)
{
    f.lineCrossY->setGeometry(0, static_cast<int>(y), f.Picture2->width(), 1);
    f.lineCrossY->show();
    const int h = f.BoxCursor->height() / 2;
    f.BoxCursor->move(f.BoxCursor->x(), static_cast<int>(y) - h);
}

// Writes a value into an operating-point box and runs its LostFocus logic.
void WriteBox(frmMain& f, int index, float value)
{
    TextBox& box = f.txtOpCond(index);
    box.setText(FormatUS(value, "######0.0"));
    box.setTag(QStringLiteral("*"));
    OperatingPointLostFocus(f, index);
    box.update();
}

// The map's own evaluation of the point for the load step shown, without a
// choice of load step.
void EvaluateMapPoint(frmMain& f, bool dragging)
{
    Kernel& K = f.Session.ModelKernel();
    const UnitData& U = K.Unit(1);
    const int ls = f.CurrentLoadStepValue;
    K.LimitFlags = 0;
    K.WarningFlags = 0;
    SelectLoadStep(K, ls);
    SetOperatingPoint(K, BoxValue(f, OpCond::SuctionTemp), BoxValue(f, OpCond::SuctionPressure), BoxValue(f, OpCond::DischargePressure));
    if (dragging)
        ComputeCylinderEndResults(K, ls);
    for (int s = 2; s <= std::min(K.NumStages, 6); ++s)
        SetStageSuctionTemperature(K, BoxValue(f, OpCond::LaterSuctionTemp + s - 2), s, true);
    ComputeCylinderEndResults(K, ls);
    RunLoadStep(K, ls, true, true);
    ShowPointLoadStep(f, ls);

    QString problems;
    if (dragging && K.LastLoad == InvalidResult) {
        problems = QStringLiteral("Invalid Operating Point!\r\n");
    } else {
        if (K.LastLoad > U.RatedBHP)
            problems += QStringLiteral("Over Rated BHP!\r\n");
        if (K.LastLoad > U.MaxAllowedLoadBHP)
            problems += QStringLiteral("Over Allowed BHP!\r\n");
    }
    f.txtErrorsFound->setText(problems);
    ShowPointResults(f);
    if (K.LimitFlags != 0 || K.WarningFlags != 0) {
        // The limit lines follow the load lines already shown.
        std::string text = problems.toStdString();
        AppendLimitMessages(K, text, K.LimitFlags, K.WarningFlags);
        f.txtErrorsFound->setText(QString::fromStdString(text));
    }
    if (K.LimitFlags != 0) {
        f.txtLoad->setText(QStringLiteral("N/A"));
        f.txtFlow->setText(QStringLiteral("N/A"));
        // No load at the point: nothing derived from it either.
        ShowNoPointUnitValues(f);
    } else {
        f.txtLoad->setText(FormatUS(K.LastLoad, "####0.0"));
        ShowPointFlow(f, FormatUS(K.LastFlow * f.FlowAdj, "###0.00"), double(K.LastFlow) * f.FlowAdj);
        ShowPointFuelRate(f, true);
    }
}

// A pointer beside the desired-load curves: no load step carries the desired
// load there and nothing is evaluated.  The boxes show the desired load and
// no flow; the values of an earlier point (its problems, result tables,
// torque, efficiency, fuel) go, and the load step named beside the results
// is the current one.
void ShowBesideDesiredLoadCurves(frmMain& f)
{
    if (f.CurrentLoadStepValue >= 1)
        ShowPointLoadStep(f, f.CurrentLoadStepValue);
    f.txtErrorsFound->setText(QString());
    ShowNoPointResults(f);
    f.txtLoad->setText(FormatUS(f.Session.Curves.PsPdDesiredLoad, "####0.0"));
    f.txtFlow->setText(QStringLiteral("N/A"));
}

// The points page draws nothing of its own: after the point changed (a
// recalled point, another load step) the cross-hair marks it on the axes
// the captions show, those of the page drawn last.
void MarkPointOnCaptions(frmMain& f)
{
    const int page = f.Plot.CaptionPage;
    if (page < 0)
        return;
    const bool map = page == PlotMap;
    const float x0 = ValVariant(f.labelXScale(Scale::Min).Caption()), x5 = ValVariant(f.labelXScale(Scale::Max).Caption());
    const float top = ValVariant(f.labelYScale(Scale::Top).Caption());
    const float bottom = ValVariant(f.labelYScale(Scale::Bottom).Caption());
    if (x5 == x0 || top == bottom)
        return;
    const float across = BoxValue(f, map || page <= PlotPsFlow ? OpCond::SuctionPressure : OpCond::DischargePressure);
    MoveCrossX(f, std::clamp((double(across) - x0) / (double(x5) - x0), 0.0, 1.0) * f.Picture2->width());
    const Kernel& K = f.Session.ModelKernel();
    float up = 0;
    if (map)
        up = BoxValue(f, OpCond::DischargePressure);
    else if (PointResultsErroneous(K) || K.LastLoad == InvalidResult)
        return; // no value at the point: its height stays unmarked as before
    else
        up = page % 2 == 1 ? K.LastFlow * f.FlowAdj : K.LastLoad;
    const double y = (double(top) - up) / (double(top) - bottom) * f.Picture2->height();
    if (y >= 0 && y <= f.Picture2->height())
        MoveCrossY(f, y);
}

// True when the pixel under the pointer is one of the desired-load curves of
// the load-step map (pure red; curves above the allowed load are grey).
bool OnDesiredLoadCurve(frmMain& f, double x, double y)
{
    const QImage& layer = f.Picture2->DrawingLayer();
    const QPoint p(static_cast<int>(x), static_cast<int>(y));
    if (!layer.valid(p))
        return false;
    const QRgb c = layer.pixel(p);
    return qAlpha(c) == 255 && qRed(c) == 255 && qGreen(c) == 0 && qBlue(c) == 0;
}

// A click on a desired-load curve: the load step that carries the desired
// load at the point (the largest load within it, no limit broken) is
// evaluated there and becomes the current one.
void PickDesiredLoadStep(frmMain& f)
{
    Kernel& K = f.Session.ModelKernel();
    K.LimitFlags = 0;
    K.WarningFlags = 0;
    SetOperatingPoint(K, BoxValue(f, OpCond::SuctionTemp), BoxValue(f, OpCond::SuctionPressure), BoxValue(f, OpCond::DischargePressure));
    for (int s = 2; s <= std::min(K.NumStages, 6); ++s)
        SetStageSuctionTemperature(K, BoxValue(f, OpCond::LaterSuctionTemp + s - 2), s, true);
    int ls = PickLoadStep(K, 1, 1.001f * f.Session.Curves.PsPdDesiredLoad, -1);
    EvaluateOperatingPoint(f, ls);
}

// The click logic of the plot: MouseDown, and RefreshCurrentPoint at the
// cross-hair (button 3).  A refresh keeps the boxes as they are: the
// cross-hair stands for their values only to the pixel, and writing it back
// would move the point a little with every refresh (and show a load or flow
// read off the pixel when the point cannot be evaluated).
void PlotClick(frmMain& f, int button, double x, double y)
{
    const bool refresh = button == 3;
    PerformancePlotState& st = f.Plot;
    if (button == 2) {
        if (QMenu* menu = f.mnuPopup1->SubMenu())
            menu->popup(QCursor::pos());
        return;
    }
    f.PickY = static_cast<float>(y);
    if (st.PlotButtonDown)
        return;
    st.PlotButtonDown = true;
    PixelScale(f);
    MoveCrossX(f, x);
    const int tab = f.SSTab2->Tab();
    if (tab == PlotMap)
        MoveCrossY(f, y);

    if (!refresh) {
        const float vx = ValueAtX(f, x);
        if (tab == PlotPsLoad || tab == PlotPsFlow) {
            WriteBox(f, 0, vx);
        } else if (tab == PlotPdLoad || tab == PlotPdFlow) {
            WriteBox(f, 1, vx);
        } else if (tab == PlotMap) {
            WriteBox(f, 0, vx);
            WriteBox(f, 1, ValueAtY(f, y));
        }
    }

    if (tab == PlotMap) {
        if (f.Session.Curves.PsPdMapMode == 1) {
            if (OnDesiredLoadCurve(f, x, y))
                PickDesiredLoadStep(f);
            else
                ShowBesideDesiredLoadCurves(f);
        } else {
            EvaluateMapPoint(f, false);
        }
        return;
    }
    // The value under the pointer's height, as the axis shows it (flows are
    // already in display units there).
    if (!refresh) {
        const QString atHeight = FormatUS(ValueAtY(f, y), "####0.0");
        const bool loadPage = tab == PlotPsLoad || tab == PlotPdLoad;
        f.txtLoad->setText(loadPage ? atHeight : QString());
        f.txtFlow->setText(loadPage ? QString() : atHeight);
    }
    if (!f.DraggingPoint)
        EvaluateOperatingPoint(f, f.CurrentLoadStepValue);
    if (refresh && tab == PlotPoints)
        MarkPointOnCaptions(f);
}

// The recomputing part of a redraw on a curve page: the point's temperatures
// and the held pressure go into a copy of the kernel, which is swept.
void SweepCurves(frmMain& f, int tab)
{
    const Kernel& program = f.Session.ModelKernel();
    const auto work = std::make_unique<Kernel>(program);
    Kernel& K = *work;
    K.ShowMessage = nullptr;
    UnitData& U = K.Unit(1);
    const int last = std::clamp(K.NumStages, 1, 6);
    PointTemperaturesInto(f, K);
    CurveTables& T = f.Session.Curves.Sweep;
    if (tab == PlotPsLoad || tab == PlotPsFlow) {
        U.Stages(last).PdAdder = 0.0f;
        SetStageSuctionPressure(K, U.MinPs, 1, true);
        SetStageDischargePressure(K, BoxValue(f, OpCond::DischargePressure), last, K.NumStages > 1);
        ComputePerformanceCurves(K, true, T);
    } else {
        SetStageSuctionPressure(K, BoxValue(f, OpCond::SuctionPressure), 1, false);
        SetStageDischargePressure(K, U.MinPd, last, false);
        ComputePerformanceCurves(K, false, T);
    }
    // The sweep leaves the program's kernel as it found it, but for the
    // cooler warning, which tells what the sweep met.
    f.Session.ModelKernel().CoolerWarning = T.CoolerSizeWarning ? True : False;
    SetCaptions(f.labelXScale, T.XMin, T.XMax, false);
    f.Plot.CaptionPage = tab;
    // The cross-hair stands at the point's pressure on the new axis.  The
    // marker keeps its state: a point without a value on its curve has no
    // height to mark, and the redraw does not evaluate the point again.
    if (T.XMax != T.XMin) {
        const float v = BoxValue(f, tab <= PlotPsFlow ? 0 : 1);
        const bool marked = !f.BoxCursor->isHidden();
        MoveCrossX(f, (double(v) - T.XMin) / (double(T.XMax) - T.XMin) * f.Picture2->width());
        f.BoxCursor->setVisible(marked);
    }
    if (tab == PlotPsLoad || tab == PlotPdLoad)
        SetCaptions(f.labelYScale, T.LoadAxisMin, T.LoadAxisMax, true);
    else
        SetCaptions(f.labelYScale, T.FlowAxisMin * f.FlowAdj, T.FlowAxisMax * f.FlowAdj, true);
}

void DrawMap(frmMain& f)
{
    const UnitData& U = f.Session.ModelKernel().Unit(1);
    SetCaptions(f.labelXScale, U.MinPs, U.MaxPs, false);
    SetCaptions(f.labelYScale, U.MinPd, U.MaxPd, true);
    f.Plot.CaptionPage = PlotMap;
    ComputePsPdMapPage(f);
    PaintLayer(f, [&](Canvas& c) { DrawPsPdMapPage(f, c); });
    // Every drawing of a desired-load curve offers its points.
    OfferMapCurvePoints(f, f.Session.Curves.MapCurvePoints);
    // The cross-hair stands at the point's pressures on the map's axes, not
    // at the pixels it had on the page before.
    if (U.MaxPs > U.MinPs && U.MaxPd > U.MinPd) {
        const double ps = BoxValue(f, OpCond::SuctionPressure), pd = BoxValue(f, OpCond::DischargePressure);
        MoveCrossX(f, std::clamp((ps - U.MinPs) / (double(U.MaxPs) - U.MinPs), 0.0, 1.0) * f.Picture2->width());
        MoveCrossY(f, std::clamp((U.MaxPd - pd) / (double(U.MaxPd) - U.MinPd), 0.0, 1.0) * f.Picture2->height());
    }
}

} // namespace

// ---------------------------------------------------------------- redraw

void FitCrossHair(frmMain& f)
{
    const QSize now = f.Picture2->size();
    QSize& before = f.Plot.CrossHairPlotSize;
    double x = f.lineCrossX->x(), y = f.lineCrossY->y();
    if (before.width() > 0 && before.height() > 0 && before != now) {
        x = x * now.width() / before.width();
        y = y * now.height() / before.height();
    }
    before = now;
    f.lineCrossX->setGeometry(static_cast<int>(x), 0, 1, now.height());
    f.lineCrossY->setGeometry(0, static_cast<int>(y), now.width(), 1);
    f.BoxCursor->move(static_cast<int>(x) - f.BoxCursor->width() / 2, static_cast<int>(y) - f.BoxCursor->height() / 2);
}

int ShownPlotPage(frmMain& f)
{
    const int tab = f.SSTab2->Tab();
    return tab == PlotPoints && CurveTab(f.Plot.CaptionPage) ? f.Plot.CaptionPage : tab;
}

void DrawStoredCurves(frmMain& f, Canvas& c)
{
    const int tab = ShownPlotPage(f);
    const bool byFlow = tab == PlotPsFlow || tab == PlotPdFlow;
    CurveTables& T = f.Session.Curves.Sweep;
    const Kernel& K = f.Session.ModelKernel();
    DrawPerformanceCurves(c, K, T, byFlow, f.CurrentLoadStepValue, 2);
    if (tab == PlotPsLoad || tab == PlotPdLoad)
        DrawRatedLoadLine(c, T, K.Unit(1).RatedBHP, 2);
}

void DrawPerformanceMap(frmMain& f, bool recompute)
{
    if (!f.Picture2 || f.Session.ModelKernel().NumStages < 1)
        return;
    const int tab = f.SSTab2->Tab();
    const ClearBoxTags clearTags(f);
    // The points page draws nothing of its own: it shows the page whose axes
    // its captions carry.  Under the map's captions that is the map, drawn
    // for the load step now highlighted; under a curve page's, that page's
    // stored curves (DrawStoredCurves).
    const bool sweep = recompute || tab == PlotMap || (tab == PlotPoints && f.Plot.CaptionPage == PlotMap);
    const WaitCursor hourglass(sweep);
    PixelScale(f);
    if (sweep) {
        f.lblBalanceFlowWarning->hide();
        if (tab >= PlotMap) {
            DrawMap(f);
            return;
        }
        SweepCurves(f, tab);
    }
    PaintLayer(f, [&](Canvas& c) { DrawStoredCurves(f, c); });
}

void RepaintMapPage(frmMain& f)
{
    if (!f.Picture2 || f.SSTab2->Tab() != PlotMap || !f.SSTab1->TabEnabled(MainTab::Performance))
        return;
    PaintLayer(f, [&](Canvas& c) { DrawPsPdMapPage(f, c); });
}

void RefreshCurrentPoint(frmMain& f)
{
    if (f.UpdatingScreen || !f.SSTab1->TabEnabled(MainTab::Performance) || f.Session.ModelKernel().NumStages < 1)
        return;
    double x = f.lineCrossX->x();
    double y = f.lineCrossY->y();
    f.Plot.PlotButtonDown = false;
    if (f.SSTab2->Tab() == PlotMap) {
        if (x < 0 || x > f.Picture2->width()) {
            x = f.Picture2->width() / 2;
            MoveCrossX(f, x);
        }
        if (y < 0 || y > f.Picture2->height()) {
            y = f.Picture2->height() / 2;
            MoveCrossY(f, y);
        }
    }
    PlotClick(f, 3, x, y);
    // No button is held after a refresh: the next press must count.
    f.Plot.PlotButtonDown = false;
}

// ---------------------------------------------------------------- mouse

void Picture2_MouseDown(frmMain& f, int button, int, double x, double y) { PlotClick(f, button, x, y); }

void Picture2_MouseUp(frmMain& f) { f.Plot.PlotButtonDown = false; }

void Picture2_MouseMove(frmMain& f, int button, int, double x, double y)
{
    PerformancePlotState& st = f.Plot;
    if (st.DragRunning || button != 1)
        return;
    if (x == st.LastDragX && y == st.LastDragY)
        return;
    st.DragRunning = true;
    st.LastDragX = x;
    st.LastDragY = y;
    PixelScale(f);
    x = std::clamp(x, 0.0, double(f.Picture2->width()));
    MoveCrossX(f, x);
    const int tab = f.SSTab2->Tab();
    // The points page shows the page drawn last under that page's captions:
    // a drag there is read through those axes, so that after a curve page
    // it moves the pressure across and never takes a load or flow for the
    // other pressure.
    const int axes = tab == PlotPoints ? f.Plot.CaptionPage : tab;
    if (axes < 0) {
        st.DragRunning = false;
        return;
    }
    if (axes >= PlotMap) {
        y = std::clamp(y, 0.0, double(f.Picture2->height()));
        MoveCrossY(f, y);
        WriteBox(f, 0, ValueAtX(f, x));
        WriteBox(f, 1, ValueAtY(f, y));
        if (tab == PlotMap && f.Session.Curves.PsPdMapMode == 1) {
            if (OnDesiredLoadCurve(f, x, y))
                PickDesiredLoadStep(f);
            else
                ShowBesideDesiredLoadCurves(f);
        } else {
            EvaluateMapPoint(f, true);
        }
    } else {
        f.DraggingPoint = true;
        WriteBox(f, axes <= PlotPsFlow ? 0 : 1, ValueAtX(f, x));
        f.DraggingPoint = false;
        EvaluateOperatingPoint(f, f.CurrentLoadStepValue);
    }
    f.txtLoad->update();
    f.txtFlow->update();
    st.DragRunning = false;
}

void Picture2_DblClick(frmMain& f)
{
    if (f.SSTab2->Tab() == PlotMap) {
        SSTab2_Click(f, PlotMap);
        return;
    }
    const int n = PickLoadStepAtPlot(f);
    f.lstLoadSteps->setListIndex(n >= 1 ? n - 1 : 0);
}

// ---------------------------------------------------------------- pages

void SSTab2_Click(frmMain& f, int previousTab)
{
    const int tab = f.SSTab2->Tab();
    f.Picture2->setToolTipText(QStringLiteral("Left drag: move crosshair."));
    f.txtLoad->setText(QString());
    f.txtFlow->setText(QString());
    f.lblStepSize->setCaption(QString());
    const UnitData& U = f.Session.ModelKernel().Unit(1);

    const auto setPressureControls = [&f](bool on) {
        for (int i : {0, 1}) {
            f.txtOpCond(i).setEnabled(on);
            f.HScroll1(i).setEnabled(on);
        }
    };

    if (CurveTab(tab)) {
        f.cmbLSSelection->setEnabled(true);
        f.labelYScale(Scale::Top).show();
        setPressureControls(true);
        f.frmPoints->hide();
        // A pressure outside the unit's range gets the slider's value back
        // before anything is drawn.
        const float ps = BoxValue(f, OpCond::SuctionPressure), pd = BoxValue(f, OpCond::DischargePressure);
        if (ps < U.MinPs || ps > U.MaxPs) {
            f.txtOpCond(OpCond::SuctionPressure).setTag(QStringLiteral("*"));
            OperatingPointSliderChange(f, OpCond::SuctionPressure);
        }
        if (pd < U.MinPd || pd > U.MaxPd) {
            f.txtOpCond(OpCond::DischargePressure).setTag(QStringLiteral("*"));
            OperatingPointSliderChange(f, OpCond::DischargePressure);
        }
        if (!f.UpdatingScreen) {
            f.repaint();
            DrawPerformanceMap(f, true);
        }
        f.Plot.PointsTabActive = false;
        const int own = tab <= PlotPsFlow ? 0 : 1;
        const bool sameX = CurveTab(previousTab) && (previousTab <= PlotPsFlow) == (tab <= PlotPsFlow);
        if (previousTab >= PlotMap) {
            f.txtOpCond(OpCond::SuctionPressure).setTag(QStringLiteral("*"));
            f.txtOpCond(OpCond::DischargePressure).setTag(QStringLiteral("*"));
            OperatingPointLostFocus(f, own);
            OperatingPointLostFocus(f, 1 - own);
        } else if (sameX) {
            RefreshCurrentPoint(f);
        } else {
            f.txtOpCond(own).setTag(QStringLiteral("*"));
            OperatingPointLostFocus(f, own);
        }
        return;
    }

    if (tab == PlotMap) {
        CurveValues& cv = f.Session.Curves;
        cv.PsPdGoOn = false;
        ShowToolWindow(QStringLiteral("frmPsVsPd"), &f, true);
        if (!cv.PsPdGoOn) {
            // Cancelled: back to the page before; after a double click on the
            // map that is the map, which stays as it is.
            if (previousTab != PlotMap)
                f.SSTab2->setTab(previousTab);
        } else if (cv.PsPdTargetFlow > 0) {
            ShowToolWindow(QStringLiteral("frmFlowMap"), &f, true);
            f.SSTab2->setTab(PlotPoints);
        } else {
            f.labelYScale(Scale::Top).show();
            setPressureControls(false);
            f.frmPoints->hide();
            if (!f.UpdatingScreen) {
                f.cmbLSSelection->setListIndex(0);
                f.cmbLSSelection->setEnabled(false);
                f.repaint();
                DrawPerformanceMap(f, true);
                PixelScale(f);
            }
        }
        f.Plot.PointsTabActive = false;
        RefreshCurrentPoint(f);
        return;
    }

    // The points page.
    f.cmbLSSelection->setListIndex(0);
    f.cmbLSSelection->setEnabled(false);
    f.lstPoints->setListIndex(-1);
    f.labelYScale(Scale::Top).hide();
    setPressureControls(true);
    f.frmPoints->show();
    f.Plot.PointsTabActive = true;
    RefreshCurrentPoint(f);
}

void chkNoClipping_Click(frmMain& f)
{
    if (f.UpdatingScreen)
        return;
    // The box changes how curves are drawn; it never unlocks the result
    // pages that the analysis locked.
    f.Session.ModelKernel().NoClipping = f.chkNoClipping->Value() == vbChecked ? True : False;
    if (f.SSTab1->TabEnabled(MainTab::Performance))
        DrawPerformanceMap(f, true);
}

void mnuLimitErrors_Click(frmMain& f)
{
    ShowToolWindow(QStringLiteral("frmLimitErrors"), &f, true);
    f.mnuLimitErrorsToggle->setChecked(false);
    mnuLimitErrorsToggle_Click(f);
}

void mnuLimitErrorsToggle_Click(frmMain& f)
{
    Kernel& K = f.Session.ModelKernel();
    MenuItem& toggle = *f.mnuLimitErrorsToggle;
    toggle.setChecked(!toggle.Checked());
    {
        QuietUpdate quiet(f);
        if (toggle.Checked()) {
            f.lblLimitErrors->show();
            f.chkNoClipping->setValue(vbChecked);
            K.LimitChecksMask = f.Plot.LimitChecksSelection;
        } else {
            f.lblLimitErrors->hide();
            K.LimitChecksMask = AllLimitChecks;
            // Without the warning the box alone tells whether the curves
            // keep the points that break a limit: it shows what is in force.
            f.chkNoClipping->setValue(K.NoClipping ? vbChecked : vbUnchecked);
        }
    }
    if (f.SSTab1->TabEnabled(MainTab::Performance) && CurveTab(f.SSTab2->Tab())) {
        f.repaint();
        DrawPerformanceMap(f, true);
        RefreshCurrentPoint(f);
    }
}

void lblBalanceFlowWarning_Click(frmMain& f)
{
    if (QorMsgBox(QStringLiteral("Remove this warning message?"), 52, QStringLiteral("Zolt Warning")) == 6)
        f.lblBalanceFlowWarning->hide();
}

// ---------------------------------------------------------------- machine settings

void HScroll2_Change(frmMain& f, int slot)
{
    PerformancePlotState& st = f.Plot;
    if (f.UpdatingScreen || st.VVCPSliderBusy)
        return;
    st.VVCPSliderBusy = true;
    Kernel& K = f.Session.ModelKernel();
    UnitData& U = K.Unit(1);
    // While the thumb is dragged the slider's value stays behind; the
    // position is what the engineer sees.
    const int p = f.HScroll2(slot).sliderPosition();
    const auto apply = [&](int i) {
        f.txtVVPs(i).setText(QString::fromStdString(VVCPText(p)));
        f.txtVVPs(i).update();
        if (i != slot)
            f.HScroll2(i).setValue(p);
        const int c = VVCPCylinder(f.HScroll2(i).Tag().toStdString(), K.NumCylinders);
        if (c > 0)
            U.Cylinders(c).HE.VVCPOpenFraction = static_cast<float>(p) / 1000.0f;
    };
    if (f.mnuSnychVVPs->Checked()) {
        for (int i = 0; i <= 9; ++i)
            if (f.txtVVPs.Exists(i) && f.txtVVPs(i).Visible())
                apply(i);
    } else {
        apply(slot);
    }
    if (f.SSTab2->Tab() != PlotPoints)
        DrawPerformanceMap(f, true);
    ListLoadStepDefinitions(f, f.lstLoadSteps->ListIndex() + 1);
    if (f.cmbLSSelection->ListIndex() != 0) {
        f.CurrentLoadStepValue = -1;
        f.txtOpCond(OpCond::SuctionPressure).setTag(QStringLiteral("*"));
        OperatingPointSliderChange(f, OpCond::SuctionPressure);
    }
    RefreshCurrentPoint(f);
    st.VVCPSliderBusy = false;
}

void txtVVPs_LostFocus(frmMain& f, int slot)
{
    PerformancePlotState& st = f.Plot;
    if (st.VVCPBoxBusy)
        return;
    st.VVCPBoxBusy = true;
    TextBox& box = f.txtVVPs(slot);
    const int p = VVCPSliderPosition(ValVariant(box.Text()));
    if (p != f.HScroll2(slot).Value())
        f.HScroll2(slot).setValue(p); // its change logic follows
    else if (ValVariant(box.Text()) != ValVariant(VVCPText(p)))
        // The slider stays where it was (12.24 % and 150 % open as the
        // 12.2 % and 100 % it already stood at): the box shows the opening
        // in force, not the text typed.
        box.setText(QString::fromStdString(VVCPText(p)));
    st.VVCPBoxBusy = false;
}

void txtVVPs_KeyPress(frmMain& f, int slot, int& KeyAscii)
{
    if (KeyAscii != 13) {
        NumericKeyPress(KeyAscii, &f.txtVVPs(slot), QString());
        return;
    }
    KeyAscii = 0;
    for (int step = 1; step <= 9; ++step) {
        const int i = (slot + step) % 10;
        if (f.txtVVPs.Exists(i) && f.txtVVPs(i).Visible()) {
            f.txtVVPs(i).SetFocus();
            return;
        }
    }
    f.txtOpCond(OpCond::SuctionPressure).SetFocus();
}

namespace {

NStageRange RangeOf(frmMain& f)
{
    const NStageAdjustment& a = NStageAdjustmentOf(f);
    NStageRange r;
    r.Min = a.Min;
    r.Max = a.Max;
    r.FixedPressure = f.chkZoltOptions.Exists(ZoltOption::FixNStagePressure) && f.chkZoltOptions(ZoltOption::FixNStagePressure).Value() != 0;
    return r;
}

void StoreNStage(frmMain& f, const NStageRange& r, float value)
{
    StageData& s1 = f.Session.ModelKernel().Unit(1).Stages(1);
    if (r.FixedPressure)
        s1.NStageAdjust = value;
    else
        s1.SSOutFlow = value;
}

} // namespace

void HScroll3_Change(frmMain& f)
{
    PerformancePlotState& st = f.Plot;
    if (st.NStageBusy)
        return;
    st.NStageBusy = true;
    NStageAdjustment& a = NStageAdjustmentOf(f);
    const NStageRange r = RangeOf(f);
    // A typed value keeps every digit the engineer gave it.
    if (!st.NStageTyped)
        a.Value = r.Clamp(r.ValueAt(f.HScroll3->sliderPosition()), BoxValue(f, OpCond::SuctionPressure), BoxValue(f, OpCond::DischargePressure));
    // The box shows one decimal unless that would show another number than
    // the one set (a slider position of a side stream of 0.08 MMscfd is no
    // tenth).
    const QString fixed = FormatUS(a.Value, "###0.0");
    f.txtNstgAdj->setText(ValLocale(fixed.toStdString()) == a.Value
                              ? fixed
                              : QString::fromStdString(GeneralText(a.Value)).trimmed());
    f.txtNstgAdj->update();
    StoreNStage(f, r, a.Value);
    if (f.SSTab2->Tab() != PlotPoints)
        DrawPerformanceMap(f, true);
    RefreshCurrentPoint(f);
    st.NStageBusy = false;
}

void txtNstgAdj_LostFocus(frmMain& f)
{
    NStageAdjustment& a = NStageAdjustmentOf(f);
    const NStageRange r = RangeOf(f);
    a.Value = r.Clamp(ValVariant(f.txtNstgAdj->Text()), BoxValue(f, OpCond::SuctionPressure), BoxValue(f, OpCond::DischargePressure));
    const int position = r.PositionOf(a.Value);
    StoreNStage(f, r, a.Value);
    f.Plot.NStageTyped = true;
    if (position == f.HScroll3->Value())
        HScroll3_Change(f);
    else
        f.HScroll3->setValue(position);
    f.Plot.NStageTyped = false;
}

void txtNstgAdj_KeyPress(frmMain& f, int& KeyAscii)
{
    if (KeyAscii == 13) {
        KeyAscii = 0;
        f.txtOpCond(OpCond::SuctionPressure).SetFocus();
        return;
    }
    NumericKeyPress(KeyAscii, f.txtNstgAdj, QString());
}

// ---------------------------------------------------------------- wiring

void ConnectPerformancePlot(frmMain& f)
{
    f.Picture2->MouseDown.Connect([&f](int b, int s, double x, double y) { Picture2_MouseDown(f, b, s, x, y); });
    f.Picture2->MouseMove.Connect([&f](int b, int s, double x, double y) { Picture2_MouseMove(f, b, s, x, y); });
    f.Picture2->MouseUp.Connect([&f](int, int, double, double) { Picture2_MouseUp(f); });
    f.Picture2->DblClick.Connect([&f] { Picture2_DblClick(f); });
    f.SSTab2->Click.Connect([&f](int previous) { SSTab2_Click(f, previous); });
    f.chkNoClipping->Click.Connect([&f] { chkNoClipping_Click(f); });
    f.mnuLimitErrors->Click.Connect([&f] { mnuLimitErrors_Click(f); });
    f.mnuLimitErrorsToggle->Click.Connect([&f] { mnuLimitErrorsToggle_Click(f); });
    f.mnuSnychVVPs->Click.Connect([&f] { f.mnuSnychVVPs->setChecked(!f.mnuSnychVVPs->Checked()); });
    f.lblBalanceFlowWarning->Click.Connect([&f] { lblBalanceFlowWarning_Click(f); });
    for (const auto& [i, slider] : f.HScroll2) {
        const int slot = i;
        slider->Change.Connect([&f, slot] { HScroll2_Change(f, slot); });
        slider->Scroll.Connect([&f, slot] { HScroll2_Change(f, slot); });
    }
    for (const auto& [i, box] : f.txtVVPs) {
        const int slot = i;
        box->GotFocus.Connect([&f, slot] { SelectAllText(&f.txtVVPs(slot)); });
        box->KeyPress.Connect([&f, slot](int& key) { txtVVPs_KeyPress(f, slot, key); });
        box->LostFocus.Connect([&f, slot] { txtVVPs_LostFocus(f, slot); });
    }
    f.HScroll3->Change.Connect([&f] { HScroll3_Change(f); });
    f.HScroll3->Scroll.Connect([&f] { HScroll3_Change(f); });
    f.txtNstgAdj->GotFocus.Connect([&f] { SelectAllText(f.txtNstgAdj); });
    f.txtNstgAdj->KeyPress.Connect([&f](int& key) { txtNstgAdj_KeyPress(f, key); });
    f.txtNstgAdj->LostFocus.Connect([&f] { txtNstgAdj_LostFocus(f); });
}

} // namespace zolt
