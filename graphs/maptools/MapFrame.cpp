/*
 * Divides a pressure region into cells, tracks which are finished, and draws the background, marks
 * and axis captions of a map. MapScale ties pressures to canvas positions, and the drawing
 * functions take that scale together with the cell sizes, so both must come from the same region.
 * Cell marks and the range outline are skipped when the scale is not valid.
 */
#include "graphs/maptools/MapFrame.h"

#include <cmath>

#include "foundation/core/NumberText.h"
#include "graphs/core/GridLines.h"

namespace zolt {

MapCells::MapCells(const MapRegion& r, int n) : Region(r)
{
    // The divisor falls back to 1 so that n = 0 does not divide by zero; N then becomes 0 and
    // Count() is 0.
    DPs = (r.PsHigh - r.PsLow) / static_cast<float>(n > 0 ? n : 1);
    DPd = (r.PdHigh - r.PdLow) / static_cast<float>(n > 0 ? n : 1);
    // Cells of no size would evaluate one point without end: none at all.
    N = (n > 0 && DPs > 0 && DPd > 0 && std::isfinite(DPs) && std::isfinite(DPd)) ? n : 0;
}

int MapProgress(int done, int total)
{
    if (total <= 0)
        return 0;
    // Multiplying as double keeps large cell counts from overflowing int; 1 of 3 gives 3333.
    return static_cast<int>(static_cast<double>(done) / total * 10000.0);
}

CellsDone::CellsDone(int count)
    : m_count(count), m_flags(std::make_unique<std::atomic<std::uint8_t>[]>(static_cast<std::size_t>(count)))
{
    // Relaxed order is enough here, as no other thread can hold the object during construction.
    for (int i = 0; i < count; ++i)
        m_flags[static_cast<std::size_t>(i)].store(0, std::memory_order_relaxed);
}

ScaleMap MapScale(const Canvas& c, const MapRegion& r)
{
    ScaleMap s;
    s.Area = RectF{0, 0, c.Width(), c.Height()};
    s.X1 = r.PsLow;
    s.X2 = r.PsHigh;
    // The high pressure goes to Y1, the top edge, so that discharge pressure rises upwards
    // although device y grows downwards.
    s.Y1 = r.PdHigh;
    s.Y2 = r.PdLow;
    return s;
}

void DrawMapBackground(Canvas& c)
{
    c.Clear(Rgb(255, 255, 255));
    DrawBackgroundGrid(c, RectF{0, 0, c.Width(), c.Height()});
}

void FillMapCell(Canvas& c, const ScaleMap& s, const MapCells& cells, float ps, float pd, Rgb colour)
{
    if (!s.Valid())
        return;
    // Upper-left corner: the cell's low suction and high discharge pressure. With b as the
    // lower-right corner, width and height come out positive.
    const PointF a = s.ToDevice(ps, pd + cells.DPd);
    const PointF b = s.ToDevice(ps + cells.DPs, pd);
    c.SetPen(Pen{colour, 0});
    c.SetFill(colour);
    c.Rectangle(RectF{a.X, a.Y, b.X - a.X, b.Y - a.Y});
    // The canvas keeps its fill, so it is removed here lest a later shape be filled in this
    // colour.
    c.SetFill(std::nullopt);
}

void MapCellCircle(Canvas& c, const ScaleMap& s, const MapCells& cells, float ps, float pd, float radius,
                   Rgb colour)
{
    if (!s.Valid())
        return;
    const PointF centre = s.ToDevice(ps + cells.DPs / 2.0f, pd + cells.DPd / 2.0f);
    // The radius is in suction-pressure units, so the circle stays round.
    const double r = std::fabs(radius / (s.X2 - s.X1) * s.Area.Width);
    c.SetPen(Pen{colour, 1});
    c.SetFill(std::nullopt);
    c.Ellipse(RectF{centre.X - r, centre.Y - r, 2 * r, 2 * r});
}

void DrawRangeOutline(Canvas& c, const ScaleMap& s, const MapRegion& range)
{
    if (!s.Valid())
        return;
    c.SetPen(Pen{Rgb(0, 0, 0), 1});
    const auto p = [&](float x, float y) { return s.ToDevice(x, y); };
    c.Line(p(range.PsLow, range.PdLow), p(range.PsHigh, range.PdLow));
    c.Line(p(range.PsLow, range.PdHigh), p(range.PsHigh, range.PdHigh));
    c.Line(p(range.PsLow, range.PdLow), p(range.PsLow, range.PdHigh));
    c.Line(p(range.PsHigh, range.PdLow), p(range.PsHigh, range.PdHigh));
}

void DrawFlowMark(Canvas& c, const ScaleMap& s, const MapCells& cells, float ps, float pd, int result)
{
    const float r = cells.DPs / 3.0f;
    switch (result) {
    case 0:
        FillMapCell(c, s, cells, ps, pd, FlowTargetColour);
        break;
    case -1:
        MapCellCircle(c, s, cells, ps, pd, r, FlowBelowColour);
        break;
    case 1:
        MapCellCircle(c, s, cells, ps, pd, r, FlowAboveColour);
        break;
    case 2:
        // Two concentric rings: with cells 3 psi wide, the inner radius is 0.5 and the outer 1 in
        // suction units.
        MapCellCircle(c, s, cells, ps, pd, cells.DPs / 6.0f, FlowAboveColour);
        MapCellCircle(c, s, cells, ps, pd, r, FlowBelowColour);
        break;
    default:
        break;
    }
}

float AxisCaptionValue(float low, float high, int k)
{
    // Returns the end itself, so the last caption carries no rounding from five added steps.
    if (k >= 5)
        return high;
    return low + static_cast<float>(k) * ((high - low) / 5.0f);
}

std::string AxisCaptionText(float low, float high, int k, int fewestPlaces)
{
    const double step = std::fabs(static_cast<double>(high) - low) / 5;
    int places = fewestPlaces;
    // Half of the last decimal place is the largest rounding error. For 50 to 51 the step is 0.2
    // and the limit 0.002, so 0.5, 0.05 and 0.005 are too coarse and three places result. An empty
    // range has a limit of 0 and stops at four places.
    while (places < 4 && 0.5 * std::pow(10.0, -places) > step / 100)
        ++places;
    const std::string format = places > 0 ? "####0." + std::string(static_cast<std::size_t>(places), '0') : "####0";
    return FormatUS(AxisCaptionValue(low, high, k), format);
}

} // namespace zolt
