#pragma once
// Values of the last performance-curve sweep and of the Ps-vs-Pd map that
// other parts of the main window read.  The curve and map code fills them.
#include <array>
#include <cstdint>

#include <vector>

#include "graphs/core/CurveSweep.h"
#include "graphs/core/PsPdGrid.h"
#include "graphs/core/PsPdMaps.h"

namespace zolt {

//! The operating point a map was computed at: the kernel's speed and the
//! suction temperature of every stage, for the model as last analysed.
struct MapBasis {
    bool Analysed = false; //!< false: no map of the model as last analysed
    float Speed = 0;
    std::array<float, 6> Ts{};
    bool operator==(const MapBasis&) const = default;
};

struct CurveValues {
    //! Tables of the last sweep as the plot drew them (points clipped by the
    //! drawing are -2e9 here too).
    CurveTables Sweep;
    //! Ps-vs-Pd map: 0 load curves of the current load step, 1 desired-load
    //! curves of all active load steps, 2 the desired-load curve of one load
    //! step.  Set by the plot choice of the map page, with the desired load
    //! (BHP) and the target flow (above 0 selects the flow map); GoOn tells
    //! whether the choice was confirmed.
    std::int32_t PsPdMapMode = 0;
    float PsPdDesiredLoad = 0;
    float PsPdTargetFlow = 0;
    //! The flow maps' target while another map is chosen (PsPdTargetFlow is
    //! then 0): the flow maps chosen again take it up.
    float PsPdFlowMapTarget = 0;
    bool PsPdGoOn = false;
    //! What the last drawing of the map page computed, for the printed page
    //! and the raw-data export: the node grid of the load step shown (modes
    //! 0 and 2) or the desired-load contours of every active load step
    //! (mode 1), and the desired-load contour's points (mode 2).
    PsPdGrid MapGrid;
    std::vector<LoadStepContour> MapContours;
    std::vector<MapPoint> MapCurvePoints;
    //! The point MapGrid and MapContours were computed at; an analysis
    //! leaves it without Analysed.
    MapBasis MapComputedAt;
};

} // namespace zolt
