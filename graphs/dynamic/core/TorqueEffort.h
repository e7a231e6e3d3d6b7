#pragma once
// Torque that each throw demands from the crankshaft over one revolution and
// the combined torque of all throws [lbf-in], from the kernel's per-degree
// rod loads through the slider-crank geometry, each throw shifted by its
// crank offset and with its connecting rod's reciprocating weight counted in
// the moving mass; the plot's axis range, drawing and texts.
#include <array>
#include <string>

#include "foundation/core/Array1.h"
#include "graphs/core/Canvas.h"
#include "kernel/RodLoadValues.h"

namespace zolt {

class Kernel;

//! Throws the torque computation follows (the kernel's throw records).
inline constexpr int MaxTorqueThrows = 10;

//! The torque table: row 0 the combined torque, row t throw t, at every whole
//! crank degree 0..360.
struct TorqueTable {
    int Throws = 0;
    Array1<DegreeTable, 0, MaxTorqueThrows> Torque;
    float ThrowMax = -999999, ThrowMin = 999999; //!< over every throw's curve
    float Max = -999999, Min = 999999;           //!< of the combined curve
    float Mean = 0;                              //!< of the combined curve, 360 distinct degrees
};

//! Crank offsets [deg] of throws 1..12 as the model keeps them.
using CrankOffsets = Array1<float, 1, 12>;

//! The whole degree that throw data is taken at for plotted angle a with a
//! crank offset: the nearest whole degree (halves to the even one) brought
//! into 0..359.
int OffsetDegree(float offsetDeg, int a);

//! Runs load step ls at the point the stage records hold with each throw's
//! connecting-rod weight added to its pin-reversal and net weights, and fills
//! the table from the kernel's force curves of every throw.  The weights, the
//! throw the kernel keeps curves of and the point's results are as before when
//! it returns.
void ComputeTorqueTable(Kernel& K, int ls, const CrankOffsets& offsets, TorqueTable& T);

//! The axis range widened (never narrowed) to the table's extremes, rounded
//! out to thousands: 2,500 gives 3,000 and -2,500 gives -4,000.
void WidenTorqueAxis(const TorqueTable& T, float& axisTop, float& axisBottom);

//! "MAX=", "MIN=" and "Delta=" with their values padded to 12 characters,
//! then "MEAN=" and the mean, in the locale's number form.
std::string TorqueResultsText(const TorqueTable& T);

//! The table as spreadsheet text: a title with the unit text, a rule, the
//! column names and one row per crank degree 0..360.
std::string TorqueDataText(const TorqueTable& T, const std::string& unitText);

//! Plot rectangle and legend start of the torque plot [device units].
struct TorquePlotFrame {
    double PlotLeft = 0, PlotTop = 0, PlotRight = 0, PlotBottom = 0, LegendLeft = 0;
    float AxisTop = 1, AxisBottom = 0;
    double AngleToX(double angle) const { return PlotLeft + (PlotRight - PlotLeft) * angle / 360; }
    double TorqueToY(double torque) const
    {
        return PlotBottom - (torque - AxisBottom) / (static_cast<double>(AxisTop) - AxisBottom) * (PlotBottom - PlotTop);
    }
};

//! Colour of throw t's curve.
Rgb TorqueThrowColour(int t);
inline constexpr Rgb CombinedTorqueColour{160, 0, 0};

//! Title, axis labels, grid, zero line and frame over the whole canvas; the
//! frame it placed.
TorquePlotFrame DrawTorqueAxes(Canvas& c, float axisTop, float axisBottom, const std::string& unitText);
//! Every throw's curve (even throws dashed, odd ones labelled " T" and the
//! number at their end) with its legend, then the combined curve.
void DrawTorqueCurves(Canvas& c, const TorquePlotFrame& f, const TorqueTable& T);

//! The tooltip at a point of the canvas: "Deg=..,  Torque=.. " inside the
//! plot, empty outside.
std::string TorqueTooltip(const TorquePlotFrame& f, double x, double y);

} // namespace zolt
