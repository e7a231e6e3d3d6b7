#pragma once
// Drawing of the performance curves of the last sweep (graphs/core/CurveSweep.h)
// over the whole of a Canvas: one curve per plotted load step, load or flow
// against the swept pressure, and the lines the performance plot puts on top.
#include <cstdint>

#include "graphs/core/Canvas.h"

namespace zolt {

class Kernel;
struct CurveTables;

//! Colours of the curve plot.
inline constexpr Rgb HighlightCurveColour{192, 0, 192}; //!< the load step at the operating point
inline constexpr Rgb AboveAllowedColour{192, 192, 192}; //!< stretches above the allowed load
inline constexpr Rgb SinglePointColour{255, 0, 0};      //!< isolated points, points failing a limit
inline constexpr Rgb AllowedLineColour{0, 0, 255};
inline constexpr Rgb RatedLineColour{255, 0, 0};

//! Draws the curves of every plotted load step (LoadStepData.Selected): the
//! load step highlightStep in the highlight colour, the others in their own
//! colour, stretches above 1.001 x the allowed load in grey, single usable
//! points as dots; a load plot also gets a blue line at the allowed load.
//! Points outside the allowed load band (from the minimum torque's load up to
//! twice the allowed load on load plots, up to the allowed load on flow plots)
//! become gaps unless the kernel's NoClipping is set, and those gaps are
//! written back into T as -2e9 so that later readers of the same sweep see
//! the clipped tables.  -2e9 points are never drawn nor joined to their
//! neighbours.  Lines are drawWidth device units wide.  An empty range (no
//! swept extent, or an axis without extent) draws nothing.
void DrawPerformanceCurves(Canvas& c, const Kernel& K, CurveTables& T, bool byFlow, int highlightStep,
                           double drawWidth);

//! The axis range a plot of the sweep uses: the flow axis or the load axis.
void CurveAxis(const CurveTables& T, bool byFlow, float& axisMin, float& axisMax);

//! The rated-load line of the load plots: red, full width, at the height of
//! ratedBHP on the load axis.  Nothing when the sweep or the axis has no
//! extent; a rated load off the axis lies outside the surface.
void DrawRatedLoadLine(Canvas& c, const CurveTables& T, float ratedBHP, double drawWidth);

} // namespace zolt
