#pragma once
// Drawing of the suction-versus-discharge maps through the drawing
// interface, suction pressure across and discharge pressure upwards over the
// unit's ranges:
//
//   - DrawPsPdLoadMap: the map of one load step from its node grid: a dotted
//     background grid (pictures), lines of constant flow, contours of
//     constant load (every 5 % of the rated load, or one desired load), an X
//     on every node where the unit breaks a limit, coloured by the limit,
//     labels in white boxes with leader lines and the enclosing polygon;
//   - DrawLoadStepMap: one contour of a desired load for every active load
//     step, labelled with its load step number.
//
// Screen, preview and printed page all draw through these routines onto the
// rectangle they are given, with one mapping of pressures onto it
// (PsPdMapScale), so they show one map from one origin.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "graphs/core/Canvas.h"
#include "graphs/core/MapContours.h"
#include "graphs/core/PsPdGrid.h"

namespace zolt {

class Kernel;

//! Colours of the maps.
inline constexpr Rgb MapContourColour{255, 0, 0};
inline constexpr Rgb MapAboveAllowedColour{192, 192, 192};
inline constexpr Rgb MapLabelOutlineColour{255, 0, 255};
inline constexpr Rgb MapGreyBW{128, 128, 128};

struct PsPdMapSettings {
    //! Device rectangle the map spans: the whole surface on a picture, the
    //! plot area on a page.
    RectF Area;
    //! A picture (main window, preview thumbnail): background grid, contours
    //! above the allowed load in grey.  Otherwise a printed page: no
    //! background grid, contours in their colour whatever the load, and limit
    //! marks that would reach left of or below the area are left out.
    bool Picture = true;
    bool Colour = true;        //!< false: black and white
    bool ShowFlowLines = true;
    int MajorDivisions = 5;    //!< of the background grid
    //! Flow-line spacing: > 0 a fraction of the largest flow (0.1 = 10 %),
    //! < 0 minus a spacing in MMscfd, 0 no flow lines.
    float FlowStep = 0.1f;
    bool ShowLabels = false;   //!< labels are drawn while the preview shows the map
    bool UseShortIDs = false;  //!< one letter per load contour ("A" = 0 %)
    //! The 100 % contour is labelled "(Max Allowed)" rather than "(Rated)".
    bool MaxAllowedBase = false;
    //! 0 percent-load contours, 2 one contour at DesiredLoad (load-step map:
    //! the desired load of every contour).
    int PlotMode = 0;
    float DesiredLoad = 0;
    int LabelLoadStep = 1;     //!< the load step named by the desired-load label
    //! Label limits of the load-step map, device units: a label's box starts
    //! at most at x = LoadStepLabelMaxX, and a contour whose lowest point lies
    //! below y = LoadStepLabelMaxY gets no label.  Unset: the box kept inside
    //! the area.
    std::optional<double> LoadStepLabelMaxX, LoadStepLabelMaxY;
    std::span<const MapPoint> Polygon; //!< enclosing polygon, drawn with three vertices or more
    //! Device units per screen pixel, for pen widths (1 on the screen).
    double PenScale = 1;
};

//! Pressures of a grid's ranges onto settings.Area (higher discharge higher up).
ScaleMap PsPdMapScale(const RectF& area, float minPs, float maxPs, float minPd, float maxPd);

//! Flow-line spacing, MMscfd: flowStep > 0 takes that fraction of maxFlow,
//! cut down to a multiple of 0.5 and at least 0.5; flowStep < 0 is minus the
//! spacing; 0 gives 0 (no flow lines).
float FlowLineSpacing(float flowStep, float maxFlow);
//! Flow levels 0, s, 2s ... up to the whole number nearest to maxFlow.
std::vector<float> FlowLevels(float flowStep, float maxFlow);

struct LoadLevel {
    int Percent = 0;
    float Load = 0; //!< BHP
};
//! Load levels every 5 % of ratedBHP from 0 % up to 100 % x max(1, torqueFraction).
std::vector<LoadLevel> LoadLevels(float ratedBHP, float torqueFraction);
//! Label of a load contour: "750(50%)", "1500(Rated)" (or "1500(Max Allowed)"
//! with maxAllowedBase), only "750" when the label was moved up to the label
//! limit, one letter with short IDs.
std::string LoadContourLabel(const LoadLevel& level, bool shortIDs, bool movedUp, bool maxAllowedBase = false);

//! Colour of the limit mark of a node's limit bits (the first bit of a fixed
//! order decides).
Rgb LimitMarkColour(std::int32_t flags);

//! What a map drawing leaves for its caller.
struct PsPdMapResult {
    //! The desired-load contour's segment end points in drawing order (psig),
    //! two per segment; filled in desired-load mode only.
    std::vector<MapPoint> CurvePoints;
    int Segments = 0; //!< segments drawn (contours and flow lines)
    int Marks = 0;    //!< limit marks drawn
};

//! The map of one load step from its grid.  K gives the unit's ranges,
//! rated and allowed load, torque fraction and LimitChecksMask.  Draws
//! nothing when a range has no extent.
PsPdMapResult DrawPsPdLoadMap(Canvas& c, const Kernel& K, const PsPdGrid& G, const PsPdMapSettings& s);

//! The contour of one load step at the desired load, traced from its grid.
struct LoadStepContour {
    int LoadStep = 0;
    std::vector<MapSegment> Segments; //!< in cell order
};
std::vector<MapSegment> TraceGridContour(const PsPdGrid& G, float level);

//! The grids of every active load step (LoadStepData.Selected) computed in
//! one pass of the workers, and each one's contour at desiredLoad.  Returns
//! false when the stop flag ended it (contours then stay empty).
bool ComputeLoadStepContours(const Kernel& K, float desiredLoad, int pointCount, std::vector<LoadStepContour>& out,
                             const PsPdGridOptions& options);

//! The load-step map: every contour given, at s.DesiredLoad, labelled
//! "LS#=" and its load step (1..20) while labels are shown.
PsPdMapResult DrawLoadStepMap(Canvas& c, const Kernel& K, std::span<const LoadStepContour> contours,
                              const PsPdMapSettings& s);

//! Text of the desired-load contour's points for the clipboard: a heading
//! line with the load, then one line per point, suction TAB discharge, all
//! in US text; lines end CR LF.
std::string CurvePointsText(std::span<const MapPoint> points, float load);

} // namespace zolt
