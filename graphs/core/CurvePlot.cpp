#include "graphs/core/CurvePlot.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "graphs/core/CurveSweep.h"
#include "kernel/Kernel.h"

namespace zolt {

namespace {

constexpr float Invalid = CurveTables::Invalid;

// One piece of a curve being collected: the pixel points of a stretch that
// lies wholly above or wholly below the allowed load.
class Run {
public:
    int Size() const { return m_n; }
    void Clear() { m_n = 0; }
    void Add(PointF p) { m_pts[static_cast<std::size_t>(m_n++)] = p; }
    PointF First() const { return m_pts[0]; }
    PointF Last() const { return m_pts[static_cast<std::size_t>(m_n - 1)]; }
    std::span<const PointF> Points() const { return {m_pts.data(), static_cast<std::size_t>(m_n)}; }

private:
    std::array<PointF, CurveTables::MaxIntervals + 1> m_pts{};
    int m_n = 0;
};

class CurvePen {
public:
    CurvePen(Canvas& c, double width) : m_c(c), m_w(width) {}
    void Use(Rgb colour) { m_c.SetPen(Pen{colour, m_w}); }
    void Dot(PointF p, Rgb colour)
    {
        Use(colour);
        m_c.Dot(p);
    }

private:
    Canvas& m_c;
    double m_w;
};

// A gap or the end of a curve: the collected piece is drawn as a line, a
// piece of one point as a dot (red at a gap, in the piece's colour at the end).
void Flush(Canvas& c, CurvePen& pen, Run& run, Rgb colour, Rgb singleColour)
{
    if (run.Size() >= 2) {
        pen.Use(colour);
        c.Polyline(run.Points());
    } else if (run.Size() == 1) {
        pen.Dot(run.First(), singleColour);
    }
    run.Clear();
}

} // namespace

void CurveAxis(const CurveTables& T, bool byFlow, float& axisMin, float& axisMax)
{
    axisMin = byFlow ? T.FlowAxisMin : T.LoadAxisMin;
    axisMax = byFlow ? T.FlowAxisMax : T.LoadAxisMax;
}

void DrawPerformanceCurves(Canvas& c, const Kernel& K, CurveTables& T, bool byFlow, int highlightStep,
                           double drawWidth)
{
    float axisMin = 0, axisMax = 0;
    CurveAxis(T, byFlow, axisMin, axisMax);
    if (T.XMax == T.XMin || axisMax == axisMin || T.PointCount <= 0)
        return;

    const UnitData& U = K.Unit(1);
    const float allowed = 1.001f * U.MaxAllowedLoadBHP;
    const float driverHP = K.Constraints.DriverConstraints(1).DriverHP;
    const float minimumLoad = driverHP != 0.0f ? U.MinTorque * driverHP : U.MinTorque * allowed;
    const bool keepAll = K.NoClipping != 0;

    const int n = std::min<int>(T.PointCount, CurveTables::MaxIntervals);
    const double W = c.Width(), H = c.Height();
    const double R = H / (static_cast<double>(axisMax) - axisMin);
    const double P = W / n;
    const auto pixel = [&](int j, float v) {
        return PointF{std::nearbyint(P * j), std::nearbyint(H - v * R + axisMin * R)};
    };

    CurvePen pen(c, drawWidth);
    Run run;
    for (int i = 1; i <= std::min(K.NumLoadSteps, 150); ++i) {
        const LoadStepData& ls = U.LoadSteps(i);
        if (!ls.Selected)
            continue;
        const Rgb colour = i == highlightStep ? HighlightCurveColour : Rgb::FromNumber(ls.Color);
        run.Clear();
        bool above = false, failing = false;
        for (int j = 0; j <= n; ++j) {
            float& load = T.Load(i, j);
            float& flow = T.Flow(i, j);
            if (flow < 0.0f && flow != Invalid)
                failing = true;

            float v;
            if (!byFlow) {
                v = load;
                if (v != Invalid && (v < minimumLoad || v > 2.0f * allowed) && !keepAll) {
                    v = Invalid;
                    load = Invalid;
                }
            } else if (load == Invalid) {
                v = Invalid;
                flow = Invalid;
            } else if (flow == Invalid) {
                v = Invalid; // a flow without a value is a gap, never |-2e9|
            } else if (keepAll) {
                v = std::fabs(flow);
            } else if (minimumLoad <= load && load <= allowed) {
                v = flow;
            } else {
                v = Invalid;
                flow = Invalid;
            }

            if (v == Invalid) {
                Flush(c, pen, run, above ? AboveAllowedColour : colour, SinglePointColour);
                above = false;
                continue;
            }
            const bool a = v > allowed;
            const PointF p = pixel(j, v);
            if (a == above && !failing) {
                run.Add(p);
            } else if (a == above) {
                // A point that failed a limit: what was collected is drawn up
                // to it; it shows itself only as a dot after nothing.
                pen.Use(colour);
                if (run.Size() >= 2)
                    c.Polyline(run.Points());
                else if (run.Size() == 1)
                    c.Line(run.First(), p);
                else
                    pen.Dot(p, SinglePointColour);
                run.Clear();
                failing = false;
            } else {
                // The curve crosses the allowed load: the crossing segment
                // starts the new piece, so the line stays continuous.
                pen.Use(above ? AboveAllowedColour : colour);
                if (run.Size() >= 2) {
                    c.Polyline(run.Points());
                    const PointF last = run.Last();
                    run.Clear();
                    run.Add(last);
                    run.Add(p);
                } else if (run.Size() == 1) {
                    pen.Dot(run.First(), SinglePointColour);
                    run.Clear();
                    run.Add(p);
                }
                above = a;
            }
        }
        const Rgb endColour = above ? AboveAllowedColour : colour;
        Flush(c, pen, run, endColour, endColour);
    }

    if (!byFlow) {
        const double y = std::nearbyint(H - allowed * R + axisMin * R);
        pen.Use(AllowedLineColour);
        c.Line({0, y}, {W + 1, y});
    }
}

void DrawRatedLoadLine(Canvas& c, const CurveTables& T, float ratedBHP, double drawWidth)
{
    if (T.XMin == T.XMax || T.LoadAxisMin == T.LoadAxisMax)
        return;
    const double H = c.Height(), W = c.Width();
    const double y = H - (static_cast<double>(ratedBHP) - T.LoadAxisMin) * H / (static_cast<double>(T.LoadAxisMax) - T.LoadAxisMin);
    c.SetPen(Pen{RatedLineColour, drawWidth});
    c.Line({0, y}, {W + 1, y});
}

} // namespace zolt
