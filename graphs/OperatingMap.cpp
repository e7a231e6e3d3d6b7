#include "graphs/OperatingMap.h"

#include <memory>
#include <vector>

#include "foundation/core/NumberText.h"
#include "graphs/core/PsPdGrid.h"
#include "graphs/core/PsPdMaps.h"
#include "graphs/print/core/GraphPage.h"
#include "graphs/print/core/GraphPrintSettings.h"

namespace zolt {

PsPdMapResult DrawOperatingMap(Canvas& c, Kernel& K, const OperatingMapRequest& request)
{
    PsPdMapSettings s;
    s.Area = {0, 0, c.Width(), c.Height()};
    s.PlotMode = request.MapMode;
    s.DesiredLoad = request.DesiredLoad;
    s.LabelLoadStep = request.LoadStep;
    s.Colour = request.ColorFlag != 0;
    s.PenScale = c.DotsPerInch() / 96.0;
    // The main window's map labels its 100 % contour after the allowed load;
    // a graph page follows the print options.
    s.MaxAllowedBase = request.OnScreen || (request.Print && request.Print->BHPBaseOfTCurves != 0);
    std::vector<MapPoint> polygon;
    if (const GraphPrintSettings* p = request.Print) {
        // A graph page is drawn as the printer draws it, with the page's
        // choices; the screen keeps its own capacity curves.
        s.Picture = request.OnScreen || request.Picture;
        s.ShowLabels = p->ThumbsVisible;
        s.UseShortIDs = p->UseShortIDs;
        if (!request.OnScreen) {
            s.ShowFlowLines = p->ShowCapCurves;
            s.FlowStep = p->CapacityCurvesIncrements;
        }
        // The load-step map's label limits: on a page 98 % of the page's
        // plot right and bottom edges (the canvas is the plot area); on a
        // picture (the screen's map or the preview's) the preview
        // thumbnail's bottom edge and 1.06 times its right edge, in pixels.
        if (s.Picture) {
            s.LoadStepLabelMaxX = 1.06 * p->ThumbsRightPx;
            s.LoadStepLabelMaxY = p->ThumbsBottomPx;
        } else {
            s.LoadStepLabelMaxX = (0.98 * Page::PlotRight - Page::PlotLeft) * c.Width() / Page::PlotWidth;
            s.LoadStepLabelMaxY = (0.98 * Page::PlotBottom - Page::PlotTop) * c.Height() / Page::PlotHeight;
        }
        if (p->Polygon.Draw) {
            for (int v = 0; v < EnclosingPolygon::MaxVertices; ++v) {
                const std::string& ps = p->Polygon.Suction[static_cast<std::size_t>(v)];
                const std::string& pd = p->Polygon.Discharge[static_cast<std::size_t>(v)];
                if (ps.find_first_not_of(' ') != std::string::npos && pd.find_first_not_of(' ') != std::string::npos)
                    polygon.push_back({ValVariant(ps), ValVariant(pd)});
            }
            s.Polygon = polygon;
        }
    }
    if (request.MapMode == 1) {
        if (request.Contours)
            return DrawLoadStepMap(c, K, *request.Contours, s);
        std::vector<LoadStepContour> contours;
        ComputeLoadStepContours(K, request.DesiredLoad, request.PointCount, contours, {});
        return DrawLoadStepMap(c, K, contours, s);
    }
    if (request.Grid) {
        if (request.Grid->Complete)
            return DrawPsPdLoadMap(c, K, *request.Grid, s);
        return {};
    }
    const auto grid = std::make_unique<PsPdGrid>();
    int ls = request.LoadStep;
    ComputePsPdGrid(K, ls, request.PointCount, *grid);
    return DrawPsPdLoadMap(c, K, *grid, s);
}

} // namespace zolt
