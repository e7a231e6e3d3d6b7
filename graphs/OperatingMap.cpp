#include "graphs/OperatingMap.h"

#include <memory>
#include <vector>

#include "graphs/core/PsPdGrid.h"
#include "graphs/core/PsPdMaps.h"

namespace zolt {

void DrawOperatingMap(Canvas& c, Kernel& K, const OperatingMapRequest& request)
{
    PsPdMapSettings s;
    s.Area = {0, 0, c.Width(), c.Height()};
    s.PlotMode = request.MapMode;
    s.DesiredLoad = request.DesiredLoad;
    s.LabelLoadStep = request.LoadStep;
    if (request.MapMode == 1) {
        std::vector<LoadStepContour> contours;
        ComputeLoadStepContours(K, request.DesiredLoad, request.PointCount, contours, {});
        DrawLoadStepMap(c, K, contours, s);
        return;
    }
    const auto grid = std::make_unique<PsPdGrid>();
    int ls = request.LoadStep;
    ComputePsPdGrid(K, ls, request.PointCount, *grid);
    DrawPsPdLoadMap(c, K, *grid, s);
}

} // namespace zolt
