/*
 * Draws suction/discharge pressure maps on a Canvas from node grids or ready-traced contours. Both
 * drawing routines map pressures to device points through one scale, trace or take contour
 * segments and draw them as lines, while remembering for each contour an anchor point where its
 * label will point. Load and load-step labels wait in an array until the contours are finished,
 * because their white boxes have to cover the lines. Contours for the load-step map are computed
 * beforehand from one grid per selected step, so drawing them needs no grid. Canvas pen and fill
 * are shared state, which each drawing step sets again before it uses them.
 */
#include "graphs/core/PsPdMaps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "foundation/core/NumberText.h"
#include "graphs/core/PsPdGrid.h"
#include "kernel/Kernel.h"
#include "kernel/LimitBits.h"
#include "kernel/LimitMessages.h"

namespace zolt {

ScaleMap PsPdMapScale(const RectF& area, float minPs, float maxPs, float minPd, float maxPd)
{
    // The low suction goes with the high discharge and the high suction with the low discharge, so
    // discharge rises up the map although device y grows downwards.
    return ScaleMap{area, minPs, maxPd, maxPs, minPd};
}

float FlowLineSpacing(float flowStep, float maxFlow)
{
    // With a fraction of 0.1 and a largest flow of 37 the product 3.7 holds seven halves, giving
    // 3.5; with a largest flow of 3 it holds none, and the floor of 0.5 applies.
    if (flowStep > 0.0f)
        return MaxSingle(IntPart(maxFlow * flowStep / 0.5f) * 0.5f, 0.5f);
    return std::fabs(flowStep);
}

std::vector<float> FlowLevels(float flowStep, float maxFlow)
{
    std::vector<float> levels;
    const float s = FlowLineSpacing(flowStep, maxFlow);
    // A spacing of 0 would never move on from level 0. The negated test also turns away a NaN.
    if (!(s > 0.0f))
        return levels;
    // The top may lie a little above or below the largest flow: 12.6 gives 13, 12.4 gives 12.
    const float top = IntPart(maxFlow + 0.5f);
    // Each level is its own multiple of the spacing: summed up step by step,
    // a spacing such as 0.1 drifts (0.8000001, 2.799999) and the last line
    // falls off the top.
    float previous = -1.0f;
    // The previous level starts at -1, which no level can equal, so level 0 always passes the
    // repeat test.
    for (long k = 0;; ++k) {
        const float L = static_cast<float>(static_cast<double>(k) * s);
        if (!(L <= top) || L == previous) // past the top, or a spacing too fine to move on
            break;
        levels.push_back(L);
        previous = L;
    }
    return levels;
}

std::vector<LoadLevel> LoadLevels(float ratedBHP, float torqueFraction)
{
    std::vector<LoadLevel> levels;
    // A torque fraction below 1 still gives levels up to 100 %. A fraction of 1.12 gives a top of
    // 112, and in steps of 5 the last level is then 110 %.
    const long top = std::lround(100.0 * static_cast<double>(MaxSingle(1.0f, torqueFraction)));
    for (int p = 0; p <= top; p += 5)
        levels.push_back({p, ratedBHP * static_cast<float>(p) / 100.0f});
    return levels;
}

std::string LoadContourLabel(const LoadLevel& level, bool shortIDs, bool movedUp, bool maxAllowedBase)
{
    // One letter per 5 %: 50 % gives index 10 and so "K", 100 % gives "U".
    if (shortIDs)
        return std::string(1, static_cast<char>('A' + level.Percent / 5));
    std::string text = FormatUS(level.Load, "#####0");
    // A label moved away from its contour's lowest point carries the load alone, without
    // percentage or "(Rated)".
    if (!movedUp) {
        if (level.Percent == 100)
            text += maxAllowedBase ? "(Max Allowed)" : "(Rated)";
        else
            text += "(" + FormatUS(level.Percent, "") + "%)";
    }
    return text;
}

// The table is searched from the top, so its order is the priority: a node with both low VE and
// rod reversal gets blue, as that entry stands first. Reordering the entries changes the colours
// of nodes with several limits.
Rgb LimitMarkColour(std::int32_t flags)
{
    struct Mark {
        std::int32_t Bits;
        Rgb Colour;
    };
    // An entry with two bits matches when either one is set.
    static constexpr Mark marks[] = {
        {LimitHighTd, {0, 128, 0}},          {LimitNoGoal, {255, 192, 192}},
        {LimitGasRodLoad, {255, 0, 255}},    {LimitNetRodLoad, {0, 255, 255}},
        {LimitLowVE | LimitThrottling, {0, 0, 255}},
        {LimitRodReversal, {0, 96, 96}},     {LimitHighPd, {0, 0, 0}},
        {LimitPinReversal, {0, 128, 128}},   {LimitOppositeForce, {192, 192, 192}},
        {LimitMinLoad, {192, 192, 192}},
    };
    for (const Mark& m : marks)
        if (flags & m.Bits)
            return m.Colour;
    // Yellow is left for flags outside the table and for 0, which the load map passes for a node
    // marked only because its suction exceeds its discharge.
    return {255, 255, 0};
}

namespace {

// Device point of a map point, to the nearest whole device unit.
PointF Device(const ScaleMap& m, float ps, float pd)
{
    // Rounding here, in one place, makes segments that share a pressure point also share their
    // device point.
    const PointF p = m.ToDevice(ps, pd);
    return {std::nearbyint(p.X), std::nearbyint(p.Y)};
}

void SetPen(Canvas& c, Rgb colour, double width, const PsPdMapSettings& s, LineStyle style = LineStyle::Solid)
{
    // Widths are given in screen pixels; the scale keeps lines equally heavy on a surface with
    // finer device units.
    c.SetPen(Pen{colour, width * s.PenScale, style});
}

void BackgroundGrid(Canvas& c, const ScaleMap& m, const PsPdMapSettings& s, float minPs, float maxPs, float minPd,
                    float maxPd)
{
    // At least one division, since the steps below divide by this count.
    const int major = std::max(1, s.MajorDivisions);
    const auto lines = [&](int count, double step) {
        // Counting from 1 to count - 1 leaves out the lines on the edges of the ranges.
        for (int k = 1; k < count; ++k) {
            const double pd = minPd + k * step * (maxPd - minPd);
            c.Line(Device(m, minPs, static_cast<float>(pd)), Device(m, maxPs, static_cast<float>(pd)));
        }
        for (int k = 1; k < count; ++k) {
            const double ps = minPs + k * step * (maxPs - minPs);
            c.Line(Device(m, static_cast<float>(ps), minPd), Device(m, static_cast<float>(ps), maxPd));
        }
    };
    // The fine grid goes first so that the black major lines cover every tenth of it. Five major
    // divisions give 50 fine ones, with steps of 0.02 and 0.2 of the range.
    SetPen(c, MapAboveAllowedColour, 1, s, LineStyle::Dot);
    lines(10 * major, 1.0 / (10.0 * major));
    SetPen(c, Rgb{0, 0, 0}, 1, s, LineStyle::Dot);
    lines(major, 1.0 / major);
}

// A label waiting for the label pass.
struct PendingLabel {
    std::string Text;
    PointF At, Anchor;
};

// White box with an outline and a leader line from the contour to the box.
// The box starts at most at maxLeft, or ends inside the area without it.
// With `drawn` given, a box that would cover one of them moves down, or up,
// by whole label heights until it is clear (staying inside the area), and
// is added to them.
void DrawLabel(Canvas& c, const PsPdMapSettings& s, const PendingLabel& l, std::optional<double> maxLeft = {},
               std::vector<RectF>* drawn = nullptr)
{
    // The leading space keeps the text off the box's left edge, and is measured along with it.
    const std::string text = " " + l.Text;
    const PointF size = c.TextSize(text);
    const double lineHeight = c.TextSize("W").Y;
    const double x = std::min(l.At.X, maxLeft ? *maxLeft : s.Area.Right() - size.X);
    double y = l.At.Y;
    if (drawn) {
        const auto covers = [&](double top) {
            // The comparisons are strict, so boxes that merely touch do not count as covering each
            // other.
            for (const RectF& o : *drawn)
                if (x < o.Right() && o.Left < x + size.X && top < o.Bottom() && o.Top < top + lineHeight)
                    return true;
            return false;
        };
        // Twice the number of lines that fit in the area, plus two, lets the search reach both
        // ends of it from any start inside. A line height of 0 gives no tries.
        const int steps = lineHeight > 0 ? 2 * static_cast<int>(s.Area.Height / lineHeight) + 2 : 0;
        for (int k = 1; k <= steps && covers(y); ++k) {
            // The offsets alternate and grow: k = 1, 2, 3, 4 give +1, -1, +2, -2 line heights. The
            // integer division has to come before the multiplication by the height.
            const double top = l.At.Y + (k + 1) / 2 * lineHeight * (k % 2 == 1 ? 1 : -1);
            // Only a clear place is taken over, which then ends the loop. When none is found, the
            // box stays at its first place and overlaps.
            if (top >= s.Area.Top && top + lineHeight <= s.Area.Bottom() + 0.5 && !covers(top))
                y = top;
        }
        drawn->push_back({x, y, size.X, lineHeight});
    }
    SetPen(c, Rgb{0, 0, 0}, 1, s);
    // The leader runs to the middle of the box and is drawn before it, so the white fill hides the
    // part inside.
    c.Line(l.Anchor, {x + size.X / 2, y + lineHeight / 2});
    c.SetPen(Pen{s.Colour ? MapLabelOutlineColour : Rgb{0, 0, 0}, 1 * s.PenScale});
    c.SetFill(Rgb{255, 255, 255});
    c.Rectangle({x, y, size.X, lineHeight});
    c.SetFill(std::nullopt);
    SetPen(c, Rgb{0, 0, 0}, 1, s);
    c.Text({x, y, size.X, lineHeight}, text, AlignLeft | AlignVCenter);
}

// The lowest device y a label box may start at.
double LabelLimit(Canvas& c, const PsPdMapSettings& s) { return s.Area.Bottom() - c.TextSize("W").Y; }

// Carries the grid's mark for a missing load over to the flow, so that a flow value stored at a
// node without a load does not enter the tracing.
float Masked(float v, float load) { return load == PsPdGrid::Invalid ? PsPdGrid::Invalid : v; }

void DrawPolygon(Canvas& c, const ScaleMap& m, const PsPdMapSettings& s)
{
    if (s.Polygon.size() < 3)
        return;
    SetPen(c, s.Picture ? Rgb{0, 0, 0} : Rgb{255, 0, 0}, 3, s);
    for (std::size_t k = 0; k < s.Polygon.size(); ++k) {
        const MapPoint& a = s.Polygon[k];
        // The modulo joins the last vertex to the first, so the polygon need not repeat its
        // starting point.
        const MapPoint& b = s.Polygon[(k + 1) % s.Polygon.size()];
        c.Line(Device(m, a.Ps, a.Pd), Device(m, b.Ps, b.Pd));
    }
}

bool UsableRanges(const UnitData& U) { return U.MaxPs != U.MinPs && U.MaxPd != U.MinPd; }

} // namespace

// Layers go on in a fixed order: background, flow lines with their labels, load contours with
// limit marks, load labels, polygon. Each covers what came before, so moving a step changes what
// stays visible.
PsPdMapResult DrawPsPdLoadMap(Canvas& c, const Kernel& K, const PsPdGrid& G, const PsPdMapSettings& s)
{
    PsPdMapResult result;
    const UnitData& U = K.Unit(1);
    if (G.MaxPs == G.MinPs || G.MaxPd == G.MinPd)
        return result;
    const ScaleMap m = PsPdMapScale(s.Area, G.MinPs, G.MaxPs, G.MinPd, G.MaxPd);
    if (s.Picture)
        BackgroundGrid(c, m, s, G.MinPs, G.MaxPs, G.MinPd, G.MaxPd);

    const int cells = G.Last(); // cells 0..N/2-1 each way
    const float C = G.StepPs(), D = G.StepPd();
    float ps[PsPdGrid::MaxIndex + 1], pd[PsPdGrid::MaxIndex + 1];
    for (int k = 0; k <= G.Last(); ++k) {
        // Positions are summed up step by step, as TraceGridContour does, so both give the same
        // points for the same cell. The last index must not exceed MaxIndex, the limit of these
        // arrays.
        ps[k] = k == 0 ? G.MinPs : ps[k - 1] + C;
        pd[k] = k == 0 ? G.MinPd : pd[k - 1] + D;
    }
    CellSegments seg;
    c.SetFont(FontSpec{"Arial", 8});

    // Lines of constant flow, traced on the flow of the nodes with a load.
    if (s.ShowFlowLines) {
        const Rgb colour = s.Colour ? Rgb{0, 0, 0} : MapGreyBW;
        for (const float L : FlowLevels(s.FlowStep, G.MaxFlow)) {
            SetPen(c, colour, 2, s);
            // The anchor is the highest point, the smallest device y, among the segments' first
            // ends; the large start value lets the first segment replace it.
            PointF anchor{0, 999999};
            bool any = false;
            for (int i = 0; i < cells; ++i)
                for (int j = 0; j < cells; ++j) {
                    TraceCellContours(L, Masked(G.Flow(i, j), G.Load(i, j)), Masked(G.Flow(i + 1, j), G.Load(i + 1, j)),
                                      Masked(G.Flow(i + 1, j + 1), G.Load(i + 1, j + 1)),
                                      Masked(G.Flow(i, j + 1), G.Load(i, j + 1)), ps[i], pd[j], C, D, seg);
                    for (int k = 0; k < seg.Count; ++k) {
                        const PointF a = Device(m, seg.Segment[k].A.Ps, seg.Segment[k].A.Pd);
                        c.Line(a, Device(m, seg.Segment[k].B.Ps, seg.Segment[k].B.Pd));
                        ++result.Segments;
                        if (a.Y < anchor.Y) {
                            anchor = a;
                            any = true;
                        }
                    }
                }
            if (s.ShowLabels && any) {
                const std::string text = FormatUS(L, "");
                const PointF size = c.TextSize(text);
                // Pulled left and up where needed, so the text stays inside the right and lower
                // edges.
                const PointF at{std::min(anchor.X, s.Area.Right() - size.X), std::min(anchor.Y, LabelLimit(c, s))};
                // A white patch under the text, without an outline of its own.
                c.SetPen(Pen{Rgb{255, 255, 255}, 1 * s.PenScale});
                c.SetFill(Rgb{255, 255, 255});
                c.Rectangle({at.X, at.Y, size.X, size.Y});
                c.SetFill(std::nullopt);
                c.SetPen(Pen{MapGreyBW, 1 * s.PenScale});
                c.Text({at.X, at.Y, size.X, size.Y}, text, AlignLeft | AlignVCenter);
            }
        }
    }

    // Contours of constant load; the limit marks go with the first level.
    const bool desired = s.PlotMode != 0;
    std::vector<LoadLevel> levels = LoadLevels(U.RatedBHP, U.TorqueFraction);
    // The single desired level has percentage 0 and therefore uses label slot 0.
    if (desired)
        levels.assign(1, LoadLevel{0, s.DesiredLoad});
    std::array<PendingLabel, 21> labels{};
    const bool masked = K.LimitChecksMask != AllLimitChecks;
    bool first = true;
    for (const LoadLevel& level : levels) {
        const float L = level.Load;
        // No contour can exist above the grid's largest load. The level still counts as the first,
        // so a desired load out of reach leaves the map without limit marks.
        if (L > G.MaxLoad) {
            first = false;
            continue;
        }
        // The margin of 0.1 % keeps a level equal to the allowed load from turning grey through
        // rounding: with 1000 allowed, grey starts above 1001.
        const bool above = L > 1.001f * U.MaxAllowedLoadBHP;
        const Rgb colour = s.Picture && above ? MapAboveAllowedColour : s.Colour ? MapContourColour : Rgb{0, 0, 0};
        PointF anchor{0, 0};
        for (int i = 0; i < cells; ++i)
            for (int j = 0; j < cells; ++j) {
                // Set again for each cell, because the limit marks below change the pen during the
                // first level.
                SetPen(c, colour, 2, s);
                TraceCellContours(L, G.Load(i, j), G.Load(i + 1, j), G.Load(i + 1, j + 1), G.Load(i, j + 1), ps[i],
                                  pd[j], C, D, seg);
                for (int k = 0; k < seg.Count; ++k) {
                    const MapSegment& sg = seg.Segment[k];
                    const PointF a = Device(m, sg.A.Ps, sg.A.Pd);
                    c.Line(a, Device(m, sg.B.Ps, sg.B.Pd));
                    ++result.Segments;
                    // Here the lowest point on the map, the largest device y, carries the label. A
                    // contour without segments keeps y = 0 and gets none.
                    if (a.Y > anchor.Y)
                        anchor = a;
                    if (desired) {
                        result.CurvePoints.push_back(sg.A);
                        result.CurvePoints.push_back(sg.B);
                    }
                }
                if (!first)
                    continue;
                std::int32_t flags = G.Limits(i, j);
                // Masking comes before the test for 0, so a node whose limits are all masked out
                // is treated as one without any.
                if (masked)
                    flags = MaskedLimitFlags(flags, K.LimitChecksMask);
                if (flags == 0 && !(ps[i] > pd[j]))
                    continue;
                SetPen(c, s.Colour ? LimitMarkColour(flags) : MapGreyBW, 1, s);
                // The X reaches half a step to each side of its node, so that the strokes of
                // neighbouring nodes meet.
                const PointF p1 = Device(m, ps[i] - C / 2, pd[j] + D / 2), p2 = Device(m, ps[i] + C / 2, pd[j] - D / 2);
                const PointF p3 = Device(m, ps[i] - C / 2, pd[j] - D / 2), p4 = Device(m, ps[i] + C / 2, pd[j] + D / 2);
                // On a page both strokes of a node in the first column are dropped, since each has
                // an end half a step left of the area; the same holds for the lowest row.
                const auto inside = [&](PointF a, PointF b) {
                    return s.Picture || (a.X >= s.Area.Left && b.X >= s.Area.Left && a.Y < s.Area.Bottom() &&
                                         b.Y < s.Area.Bottom());
                };
                if (inside(p1, p2))
                    c.Line(p1, p2);
                if (inside(p3, p4))
                    c.Line(p3, p4);
                ++result.Marks;
            }
        first = false;
        const std::size_t entry = static_cast<std::size_t>(level.Percent / 5);
        // The 21 slots hold 0 % to 100 %. Levels from 105 % up have no slot and are drawn without
        // a label.
        if (anchor.Y > 0 && entry < labels.size()) {
            PendingLabel& l = labels[entry];
            l.Anchor = anchor;
            l.At = anchor;
            bool movedUp = false;
            // Only the box moves up; the anchor stays on the contour, so the leader line still
            // points at it.
            if (!s.UseShortIDs && anchor.Y > LabelLimit(c, s)) {
                l.At.Y = LabelLimit(c, s);
                movedUp = true;
            }
            l.Text = desired ? "LS#=" + FormatUS(s.LabelLoadStep, "") : LoadContourLabel(level, s.UseShortIDs, movedUp, s.MaxAllowedBase);
        }
    }

    if (s.ShowLabels) {
        // Contours close together leave their labels on top of each other
        // (most of all on the small screen map): each keeps clear of those before.
        std::vector<RectF> drawn;
        // Slots run from the lowest percentage up, so a lower load keeps its place and a higher
        // one gives way.
        for (const PendingLabel& l : labels)
            if (!l.Text.empty())
                DrawLabel(c, s, l, {}, &drawn);
    }
    DrawPolygon(c, m, s);
    return result;
}

std::vector<MapSegment> TraceGridContour(const PsPdGrid& G, float level)
{
    std::vector<MapSegment> out;
    if (level > G.MaxLoad)
        return out;
    const float C = G.StepPs(), D = G.StepPd();
    CellSegments seg;
    float ps = G.MinPs;
    // The pressures advance together with the indices, and discharge starts again at its minimum
    // for each suction column.
    for (int i = 0; i < G.Last(); ++i, ps += C) {
        float pd = G.MinPd;
        for (int j = 0; j < G.Last(); ++j, pd += D) {
            TraceCellContours(level, G.Load(i, j), G.Load(i + 1, j), G.Load(i + 1, j + 1), G.Load(i, j + 1), ps, pd, C,
                              D, seg);
            out.insert(out.end(), seg.Segment.begin(), seg.Segment.begin() + seg.Count);
        }
    }
    return out;
}

bool ComputeLoadStepContours(const Kernel& K, float desiredLoad, int pointCount, std::vector<LoadStepContour>& out,
                             const PsPdGridOptions& options)
{
    // Cleared before anything can fail, so a stopped computation does not leave earlier contours
    // behind.
    out.clear();
    const UnitData& U = K.Unit(1);
    std::vector<int> steps;
    for (int ls = 1; ls <= std::min(K.NumLoadSteps, 150); ++ls)
        if (U.LoadSteps(ls).Selected)
            steps.push_back(ls);
    // Grid k belongs to step number steps[k]; the two lists must keep the same order, as the loop
    // below pairs them by index.
    std::vector<PsPdGrid> grids(steps.size());
    if (!ComputePsPdGrids(K, steps, pointCount, grids, options))
        return false;
    out.resize(steps.size());
    for (std::size_t k = 0; k < steps.size(); ++k) {
        out[k].LoadStep = steps[k];
        out[k].Segments = TraceGridContour(grids[k], desiredLoad);
    }
    return true;
}

PsPdMapResult DrawLoadStepMap(Canvas& c, const Kernel& K, std::span<const LoadStepContour> contours,
                              const PsPdMapSettings& s)
{
    PsPdMapResult result;
    const UnitData& U = K.Unit(1);
    if (!UsableRanges(U))
        return result;
    // Scaled by the unit's ranges, since the contours carry no grid. They fit the map only if they
    // were traced over these same ranges.
    const ScaleMap m = PsPdMapScale(s.Area, U.MinPs, U.MaxPs, U.MinPd, U.MaxPd);
    if (s.Picture)
        BackgroundGrid(c, m, s, U.MinPs, U.MaxPs, U.MinPd, U.MaxPd);
    c.SetFont(FontSpec{"Arial", 8});
    const bool above = s.DesiredLoad > U.MaxAllowedLoadBHP;
    const Rgb colour = s.Picture && above ? MapAboveAllowedColour : s.Colour ? MapContourColour : Rgb{0, 0, 0};
    std::array<PendingLabel, 21> labels{};
    for (const LoadStepContour& contour : contours) {
        SetPen(c, colour, 2, s);
        PointF anchor{0, 0};
        for (const MapSegment& sg : contour.Segments) {
            const PointF a = Device(m, sg.A.Ps, sg.A.Pd);
            c.Line(a, Device(m, sg.B.Ps, sg.B.Pd));
            ++result.Segments;
            if (a.Y > anchor.Y)
                anchor = a;
        }
        // A contour whose lowest point lies below the label limit gets no label.
        const double limit = s.LoadStepLabelMaxY ? *s.LoadStepLabelMaxY : LabelLimit(c, s);
        // Slots are indexed by the step number itself, so slot 0 stays empty, and contours of
        // steps above 20 are drawn without a label.
        if (anchor.Y > 0 && contour.LoadStep >= 1 && contour.LoadStep <= 20 && anchor.Y <= limit) {
            PendingLabel& l = labels[static_cast<std::size_t>(contour.LoadStep)];
            l.Anchor = anchor;
            l.At = anchor;
            l.Text = "LS#=" + FormatUS(contour.LoadStep, "");
        }
    }
    // No list of drawn boxes is passed, so these labels do not move out of each other's way.
    if (s.ShowLabels)
        for (const PendingLabel& l : labels)
            if (!l.Text.empty())
                DrawLabel(c, s, l, s.LoadStepLabelMaxX);
    return result;
}

std::string CurvePointsText(std::span<const MapPoint> points, float load)
{
    std::string text = "Ps\tPd\tAt Load of " + FormatUS(load, "####0.0") + " HP\r\n";
    // Up to seven significant digits: 50 becomes " 50" and -3.5 stays "-3.5", which keeps the
    // digits aligned.
    const auto value = [](float v) {
        char buf[32];
        FormatC(buf, sizeof buf, "%.7G", static_cast<double>(v));
        const std::string t = buf;
        // A blank where a minus sign would stand.
        return v >= 0.0f ? " " + t : t;
    };
    for (const MapPoint& p : points)
        text += value(p.Ps) + "\t" + value(p.Pd) + "\r\n";
    return text;
}

} // namespace zolt
