// The content of the graph page: the performance curves of a curve page, and
// the map of a map page with the enclosing polygon over it.
#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/core/NumberText.h"
#include "graphs/core/CurveSweep.h"
#include "graphs/print/core/AreaCanvas.h"
#include "graphs/print/core/GraphPage.h"
#include "graphs/print/core/GraphPrintSettings.h"
#include "kernel/Kernel.h"

namespace zolt {

namespace {

struct PagePoint {
    std::int32_t X = 0, Y = 0; //!< whole twips
};

// The points of the curve piece being collected (no allocation per curve).
struct RunBuffer {
    std::array<PagePoint, CurveTables::MaxIntervals + 1> P{};
    int N = 0;
};

// Draws one curve piece with its start label; returns the index of the last
// point drawn, -1 when none was.
class CurveWriter {
public:
    CurveWriter(Canvas& c, const GraphPrintSettings& s) : m_c(c), m_s(PageScale::Of(c)), m_set(s) {}

    PointF Dev(const PagePoint& p) const { return {p.X * m_s.Sx, p.Y * m_s.Sy}; }
    double LabelWidth(const std::string& t) const { return m_c.TextSize(t).X / m_s.Sx; }
    double LabelHeight(const std::string& t) const { return m_c.TextSize(t.empty() ? " " : t).Y / m_s.Sy; }

    void Label(double x, double y, const std::string& t)
    {
        m_c.SetPen(Pen{PageBlack, 1});
        const PointF size = m_c.TextSize(t);
        m_c.Text(RectF{x * m_s.Sx, y * m_s.Sy, size.X + 1, size.Y}, t, AlignLeft | AlignTop);
    }

    int Draw(const RunBuffer& run, Rgb colour, const std::string& label)
    {
        constexpr std::int32_t Top = 1080, Bottom = 11160;
        bool penUp = true;
        bool labelled = !m_set.IncludeLSNumbers;
        int anchor = -1;
        const Pen pen{colour, 2 * 15.0 * m_s.Sx};
        for (int j = 0; j < run.N; ++j) {
            const PagePoint& pj = run.P[static_cast<std::size_t>(j)];
            const bool inside = pj.Y >= Top && pj.Y <= Bottom;
            if (!labelled && inside) {
                labelled = true;
                const double dy = penUp && j > 0 ? 200 : 100;
                Label(pj.X - 1.5 * LabelWidth(label), pj.Y - dy, label);
            }
            if (!inside) {
                if (!penUp) {
                    m_c.SetPen(pen);
                    m_c.Line(Dev(run.P[static_cast<std::size_t>(j - 1)]), Dev(pj));
                    anchor = j;
                }
                penUp = true;
                continue;
            }
            m_c.SetPen(pen);
            if (j == 0)
                m_c.Dot(Dev(pj));
            else
                m_c.Line(Dev(run.P[static_cast<std::size_t>(j - 1)]), Dev(pj));
            anchor = j;
            penUp = false;
        }
        return anchor;
    }

private:
    Canvas& m_c;
    PageScale m_s;
    const GraphPrintSettings& m_set;
};

} // namespace

void DrawCurvesOnPage(Canvas& c, const GraphPageInputs& in, const GraphPrintSettings& s, int colorFlag, bool flowPage,
                      float yMax, float yMin, float maxAllowed)
{
    if (!in.K || !in.Curves || in.Curves->PointCount <= 0 || yMax == yMin)
        return;
    const Kernel& K = *in.K;
    const CurveTables& T = *in.Curves;
    const PageScale scale = PageScale::Of(c);
    c.SetFont(FontSpec{"Times", 6 * scale.FontScale(), true, false});
    CurveWriter writer(c, s);

    const int n = std::min<int>(T.PointCount, CurveTables::MaxIntervals);
    const double dx = Page::PlotWidth / n;
    const bool clipAtAllowed = flowPage && K.NoClipping == 0;
    RunBuffer run;
    // End labels written so far (page twips): a label that would cover one
    // moves down, or up, by whole label heights until it is clear.
    std::array<RectF, 150> ends{};
    int endCount = 0;
    const auto overlaps = [&](const RectF& r) {
        for (int i = 0; i < endCount; ++i) {
            const RectF& o = ends[static_cast<std::size_t>(i)];
            if (r.Left < o.Right() && o.Left < r.Right() && r.Top < o.Bottom() && o.Top < r.Bottom())
                return true;
        }
        return false;
    };
    for (int ls = 1; ls <= std::min(K.NumLoadSteps, 150); ++ls) {
        const LoadStepData& step = K.Unit(1).LoadSteps(ls);
        if (!step.Selected)
            continue;
        const Rgb colour =
            s.CurveToHighlight != 0 && s.CurveToHighlight == ls ? PageRed : (colorFlag != 0 ? Rgb::FromNumber(step.Color) : PageBlack);
        const std::string label = PageCurveLabel(in, ls);
        run.N = 0;
        // The curve's end: the last point drawn of the piece that a point
        // without a value ended (-1 after a piece ended at the allowed load,
        // which leaves the curve without an end label).
        int endAnchor = -1;
        PagePoint endPoint;
        const auto flush = [&](bool keepsEnd) {
            endAnchor = -1;
            if (run.N > 0) {
                const int anchor = writer.Draw(run, colour, label);
                if (keepsEnd && anchor >= 0) {
                    endAnchor = anchor;
                    endPoint = run.P[static_cast<std::size_t>(anchor)];
                }
            }
            run.N = 0;
        };
        for (int k = 0; k <= n; ++k) {
            const float v = flowPage ? T.Flow(ls, k) : T.Load(ls, k);
            if (!(v > 0.0f) || (s.LimitCurves != 0.0f && v > s.LimitCurves)) {
                // A point without a value, or above the user's "Maximum Value
                // to Plot", breaks the curve: its neighbours are never joined
                // across it, which would draw values the unit does not have
                // there; the piece before keeps the curve's end until a later
                // piece is drawn.
                if (run.N > 0)
                    flush(true);
                continue;
            }
            if (clipAtAllowed && T.Load(ls, k) > maxAllowed) {
                flush(false);
                continue;
            }
            run.P[static_cast<std::size_t>(run.N++)] =
                PagePoint{static_cast<std::int32_t>(std::lround(Page::PlotLeft + k * dx)),
                          static_cast<std::int32_t>(std::lround(
                              Page::PlotTop + (double(yMax) - v) / (double(yMax) - yMin) * Page::PlotHeight))};
        }
        // The last piece gets the end label at the last point it drew.
        if (run.N > 0)
            flush(true);
        if (endAnchor <= 1 || !s.IncludeLSNumbers)
            continue;
        const PagePoint& a = endPoint;
        const double x = a.X + 1.2 * writer.LabelWidth(label);
        const double h = writer.LabelHeight(label);
        double y = a.Y - 0.8 * h;
        RectF box{x, y, writer.LabelWidth(label), h};
        for (int k = 1; k <= 8 && overlaps(box); ++k) {
            const double shift = (k + 1) / 2 * h * (k % 2 == 1 ? 1 : -1);
            box.Top = y + shift;
        }
        y = box.Top;
        if (y < Page::PlotTop && x >= Page::Right - 4000)
            continue; // would run into the subtitle and message
        writer.Label(x, y, label);
        if (endCount < static_cast<int>(ends.size()))
            ends[static_cast<std::size_t>(endCount++)] = box;
    }
}

void DrawMapOnPage(Canvas& c, const GraphPageInputs& in, const GraphPrintSettings& s, int colorFlag,
                   const PageMapPainter& map, bool onPaper)
{
    const PageScale scale = PageScale::Of(c);
    const RectF area{Page::PlotLeft * scale.Sx, Page::PlotTop * scale.Sy, Page::PlotWidth * scale.Sx,
                     Page::PlotHeight * scale.Sy};
    if (map) {
        // The map's labels are sized for the full page: on a smaller preview
        // they shrink with it.
        AreaCanvas plot(c, area, std::min(1.0, scale.FontScale()));
        map(plot, colorFlag, !onPaper);
    }
    if (!s.Polygon.Draw || !in.K)
        return;
    const UnitData& U = in.K->Unit(1);
    if (U.MaxPs == U.MinPs || U.MaxPd == U.MinPd)
        return;
    // The map's own scale over the plot area, so the vertices land on the
    // map's pressures.
    const ScaleMap onMap{area, U.MinPs, U.MaxPd, U.MaxPs, U.MinPd};
    const double unit = 15.0 * scale.Sx;
    c.SetPen(Pen{PageBlack, (onPaper ? 3 : 2) * unit});
    std::array<PointF, EnclosingPolygon::MaxVertices> v{};
    int count = 0;
    for (int r = 0; r < EnclosingPolygon::MaxVertices; ++r) {
        const float x = ValVariant(s.Polygon.Suction[static_cast<std::size_t>(r)]);
        const float y = ValVariant(s.Polygon.Discharge[static_cast<std::size_t>(r)]);
        if (!(y > 0.0f))
            continue;
        const PointF at = onMap.ToDevice(x, y);
        if (count == 0)
            c.Dot(at);
        else
            c.Line(v[static_cast<std::size_t>(count - 1)], at);
        v[static_cast<std::size_t>(count++)] = at;
    }
    if (count == 1) {
        c.SetPen(Pen{PageBlack, (onPaper ? 5 : 4) * unit});
        c.SetFill(std::nullopt);
        const double r = Page::PlotWidth / (double(U.MaxPs) - U.MinPs); // one psi, twips
        const double rx = r * scale.Sx, ry = r * scale.Sy;
        c.Ellipse(RectF{v[0].X - rx, v[0].Y - ry, 2 * rx, 2 * ry});
    } else if (count > 1) {
        c.Line(v[static_cast<std::size_t>(count - 1)], v[0]);
    }
}

} // namespace zolt
