/*
 * Computes the suction versus discharge pressure map on a copy of the kernel, draws it, and judges
 * whether it still matches the point and load step shown. The results live in Session.Curves:
 * ComputePsPdMapPage fills them and stamps them with the speed and temperatures used, and
 * MapGridIsStale later compares that stamp and the grid's own settings with the current ones.
 * DrawPsPdMapPage computes nothing, so a computation has to come before it.
 */
#include "mainwindow/PsPdMapPage.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QProgressDialog>
#include <algorithm>
#include <array>
#include <atomic>
#include <memory>

#include "foundation/QorMsgBox.h"
#include "foundation/core/Globals.h"
#include "foundation/core/NumberText.h"
#include "graphs/OperatingMap.h"
#include "graphs/core/PsPdGrid.h"
#include "graphs/core/PsPdMaps.h"
#include "graphs/frmPsVsPdControls.h"
#include "kernel/Kernel.h"
#include "kernel/Operating.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainControls.h"

namespace zolt {

namespace {

float BoxValue(frmMain& f, int i) { return ValVariant(f.txtOpCond(i).Text().toStdString()); }

// The list counts from 0 and load steps from 1, so entry 2 is load step 3. With no current entry,
// index -1 gives 0, which is raised to load step 1.
int ShownLoadStep(frmMain& f) { return std::max(1, f.lstLoadSteps->ListIndex() + 1); }

// The progress of a map: its Stop button and Escape end the computation.
class MapProgress : public QProgressDialog {
public:
    explicit MapProgress(QWidget* owner)
        : QProgressDialog(QStringLiteral("Computing the suction versus discharge map..."), QStringLiteral("Stop"), 0,
                          1000, owner)
    {
        setObjectName(QStringLiteral("PsPdMapProgress"));
        setWindowTitle(QStringLiteral("Zolt"));
        setWindowModality(Qt::ApplicationModal);
        setMinimumDuration(300);
        // The bar reaches 1000 at the end of the contours, yet the grid pass that may follow uses
        // the same dialog, so reaching the maximum must neither reset nor close it.
        setAutoReset(false);
        setAutoClose(false);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Escape) {
            // Takes the same path as the Stop button: the signal sets the stop flag connected in
            // ComputePsPdMapPage.
            emit canceled();
            e->accept();
            return;
        }
        QProgressDialog::keyPressEvent(e);
    }
};

} // namespace

namespace {

//! The suction temperature of every stage at the operating point: stage 1's
//! box, the later stages' boxes where shown, else their records.
std::array<float, 6> PointTemperatures(frmMain& f, const Kernel& K)
{
    // Stages beyond the last stay 0, so two bases of the same unit compare equal there. With 3
    // stages, elements 0 to 2 are filled.
    std::array<float, 6> ts{};
    const UnitData& U = K.Unit(1);
    const int last = std::clamp(K.NumStages, 1, 6);
    ts[0] = BoxValue(f, OpCond::SuctionTemp);
    for (int s = 2; s <= last; ++s) {
        // Stage 2 reads the box at LaterSuctionTemp itself, stage 3 the one after it.
        const int box = OpCond::LaterSuctionTemp + s - 2;
        ts[static_cast<std::size_t>(s - 1)] =
            f.txtOpCond.Exists(box) && f.txtOpCond(box).Visible() ? BoxValue(f, box) : U.Stages(s).Ts;
    }
    return ts;
}

//! The point a map computed now would be computed at.
MapBasis CurrentMapBasis(frmMain& f)
{
    // The speed comes from the kernel but the temperatures from the boxes, so a temperature just
    // typed already makes the map stale.
    const Kernel& K = f.Session.ModelKernel();
    return {true, K.CurSpeed, PointTemperatures(f, K)};
}

} // namespace

// Stages without a visible box get their own record value back, but SetStageSuctionTemperature
// still runs for each stage up to the last.
void PointTemperaturesInto(frmMain& f, Kernel& K)
{
    UnitData& U = K.Unit(1);
    const std::array<float, 6> ts = PointTemperatures(f, K);
    const int last = std::clamp(K.NumStages, 1, 6);
    for (int s = 1; s <= last; ++s) {
        U.Stages(s).Ts = ts[static_cast<std::size_t>(s - 1)];
        SetStageSuctionTemperature(K, U.Stages(s).Ts, s, true);
    }
}

bool ComputePsPdMapPage(frmMain& f)
{
    CurveValues& cv = f.Session.Curves;
    // The box temperatures are written into this copy, which leaves the session's kernel as the
    // last analysis left it.
    const auto work = std::make_unique<Kernel>(f.Session.ModelKernel());
    Kernel& K = *work;
    K.ShowMessage = nullptr;
    PointTemperaturesInto(f, K);

    MapProgress progress(&f);
    std::atomic<bool> stop{false};
    QObject::connect(&progress, &QProgressDialog::canceled, [&stop] { stop = true; });
    PsPdGridOptions options;
    options.Stop = &stop;
    options.Progress = [&progress, &stop](int done, int total) {
        // The 64-bit product keeps large counts from overflowing; 250 of 2000 gives 125, and a
        // total of 0 gives 0.
        progress.setValue(total > 0 ? static_cast<int>(1000LL * done / total) : 0);
        // Lets a click on Stop or an Escape reach the dialog while the computation runs.
        QApplication::processEvents();
        if (progress.wasCanceled())
            stop = true;
    };

    cv.MapContours.clear();
    cv.MapCurvePoints.clear();
    // Stamped before the computation, so a stopped map carries the current basis too and is
    // recognised by its Complete flag instead.
    cv.MapComputedAt = CurrentMapBasis(f);
    const int n = cv.Sweep.PointCount;
    bool complete;
    if (cv.PsPdMapMode == PsVsPd::Mode::EveryActiveLoadStep) {
        complete = ComputeLoadStepContours(K, cv.PsPdDesiredLoad, n, cv.MapContours, options);
        // The grid of the highlighted load step: the numbers that the map's
        // raw-data export writes.  Stopped here, the contours stay drawn and
        // the grid is left incomplete (the export says so).
        if (complete) {
            int ls = ShownLoadStep(f);
            ComputePsPdGrid(K, ls, n, cv.MapGrid, options);
        } else {
            // No grid was computed in this branch, so an earlier finished grid would otherwise
            // still pass as exportable.
            cv.MapGrid.Complete = false;
        }
    } else {
        int ls = ShownLoadStep(f);
        complete = ComputePsPdGrid(K, ls, n, cv.MapGrid, options);
    }
    // Contours traced before the stop are dropped, so that a partial map is not drawn as a whole
    // one.
    if (!complete)
        cv.MapContours.clear();
    return complete;
}

void DrawPsPdMapPage(frmMain& f, Canvas& c)
{
    CurveValues& cv = f.Session.Curves;
    // The page's drawing on the screen: labels (while the print preview
    // shows the map), short identifiers and the enclosing polygon as the
    // page has them.
    OperatingMapRequest r;
    r.MapMode = cv.PsPdMapMode;
    r.LoadStep = ShownLoadStep(f);
    r.DesiredLoad = cv.PsPdDesiredLoad;
    r.PointCount = cv.Sweep.PointCount;
    r.Print = &f.Session.GraphPrint;
    r.Grid = &cv.MapGrid;
    r.Contours = &cv.MapContours;
    r.OnScreen = true;
    PsPdMapResult drawn = DrawOperatingMap(c, f.Session.ModelKernel(), r);
    // Otherwise the stored points stay as they are, which is empty after a fresh computation.
    if (cv.PsPdMapMode != PsVsPd::Mode::EveryActiveLoadStep && cv.MapGrid.Complete)
        cv.MapCurvePoints = std::move(drawn.CurvePoints);
}

void OfferMapCurvePoints(frmMain& f, std::span<const MapPoint> points)
{
    CurveValues& cv = f.Session.Curves;
    // The preview calls this after each map drawing whatever the mode, so the choice of when to
    // ask is made here.
    if (cv.PsPdMapMode != PsVsPd::Mode::OneLoadStep || !cv.MapGrid.Complete)
        return;
    const QString crlf = QStringLiteral("\r\n");
    const QString question =
        QStringLiteral("Do you want the X/Y data for this one curve copied to the Windows Clipboard?") + crlf + crlf
        + QStringLiteral("If so, paste into Excel, highlight numeric columns and sort by smallest to largest,") + crlf
        + QStringLiteral("then elect to Remove Duplicates. Next, based on remaining data, create a Scatter") + crlf
        + QStringLiteral("Plot (line) to display curve (set X and Y axis ranges accordingly).");
    // Any answer but Yes returns before the clipboard is cleared, so its contents survive.
    if (StdMsgBox(question, 4) != 6)
        return;
    QClipboard* clip = QApplication::clipboard();
    clip->clear();
    clip->setText(QString::fromStdString(CurvePointsText(points, cv.PsPdDesiredLoad)));
}

QString MapGridExportProblem(frmMain& f)
{
    const CurveValues& cv = f.Session.Curves;
    const PsPdGrid& G = cv.MapGrid;
    const QString nothing = QStringLiteral(" Nothing was exported.");
    // Tested before staleness, because MapGridIsStale answers false for an incomplete grid whose
    // basis still matches.
    if (!G.Complete)
        return QStringLiteral("The map was stopped before its grid was complete.") + nothing
               + QStringLiteral(" Draw the map again, then export.");
    if (MapGridIsStale(f))
        return QStringLiteral("The map's grid was computed for another load step, range, resolution, speed, "
                              "temperature or analysis than the map shown.")
               + nothing + QStringLiteral(" Draw the map again, then export.");
    return QString();
}

bool MapGridIsStale(frmMain& f)
{
    const CurveValues& cv = f.Session.Curves;
    const PsPdGrid& G = cv.MapGrid;
    const UnitData& U = f.Session.ModelKernel().Unit(1);
    // A map of an earlier analysis, speed or suction temperature is no map
    // of the point the page names, whatever its load step.
    if (cv.MapComputedAt != CurrentMapBasis(f))
        return true;
    // An incomplete grid does not count as stale here, so the preview, which recomputes stale
    // maps, does not restart one the user stopped.
    if (cv.PsPdMapMode == PsVsPd::Mode::EveryActiveLoadStep || !G.Complete)
        return false;
    // A setting of 0 or less is compared as 100 points, and a large one is capped at twice
    // MaxIndex, so a setting of 0 matches a grid of 100 points.
    const int points = cv.Sweep.PointCount <= 0 ? 100 : std::min(cv.Sweep.PointCount, 2 * PsPdGrid::MaxIndex);
    return G.LoadStep != ShownLoadStep(f) || G.PointCount != points || G.MinPs != U.MinPs || G.MaxPs != U.MaxPs
           || G.MinPd != U.MinPd || G.MaxPd != U.MaxPd;
}

} // namespace zolt
