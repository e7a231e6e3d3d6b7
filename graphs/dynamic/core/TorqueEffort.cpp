#include "graphs/dynamic/core/TorqueEffort.h"

#include <algorithm>
#include <vector>
#include <cmath>

#include "foundation/core/NumberText.h"
#include "graphs/dynamic/core/CrankAngleRuns.h"
#include "graphs/dynamic/core/WhatIfValues.h"
#include "kernel/Kernel.h"
#include "kernel/RodLoads.h"
#include "kernel/Runs.h"

namespace zolt {

namespace {
const char* const CRLF = "\r\n";
constexpr float DegToRad = 0.017453292f;
} // namespace

int OffsetDegree(float offsetDeg, int a)
{
    const long k = std::lrint(static_cast<double>(offsetDeg) + a); // halves to even
    return static_cast<int>(((k % 360) + 360) % 360);
}

void ComputeTorqueTable(Kernel& K, int ls, const CrankOffsets& offsets, TorqueTable& T)
{
    UnitData& U = K.Unit(1);
    const int n = std::clamp(K.NumThrows, 0, MaxTorqueThrows);
    T.Throws = n;
    T.ThrowMax = -999999;
    T.ThrowMin = 999999;
    T.Max = -999999;
    T.Min = 999999;
    for (int t = 0; t <= MaxTorqueThrows; ++t)
        std::fill(T.Torque(t).begin(), T.Torque(t).end(), 0.0f);
    MarkThrowsForRecalc(K, -1);
    const float w = K.CurSpeed * K.CurSpeed;
    const float r = U.StrokeIn * 0.5f;
    const float lambda = r != 0 ? U.ConRodLengthIn / r : 0.0f;
    const float rodRatioSq = lambda * lambda;

    {
        // The point is run again with the record's own weights once the
        // trial weights are back, so the kernel's results are the point's.
        ScopeExit rerun([&K, ls] {
            MarkThrowsForRecalc(K, -1);
            ReapplyOperatingPoint(K, ls, false);
            RunLoadStep(K, ls, true, true);
        });
        WhatIfValues<2 * MaxTorqueThrows + 1> keep;
        keep.Keep(K.RodLoadThrow);
        for (int i = 1; i <= n; ++i) {
            ThrowData& th = U.Throws(i);
            keep.Set(th.PinReversalWeight, th.PinReversalWeight + th.ConRodRecipWt);
            keep.Set(th.NetRLWeight, th.PinReversalWeight);
        }
        K.RodLoadThrow = 1;
        ReapplyOperatingPoint(K, ls, false);
        RunLoadStep(K, ls, true, true);

        for (int i = 1; i <= n; ++i) {
            DegreeTable& row = T.Torque(i);
            for (int a = 0; a <= 360; ++a) {
                const int k = OffsetDegree(offsets(i), a);
                const float F = w * K.ThrowInertiaCoef(k) + K.ThrowGasForce(k);
                const float s = std::sin(static_cast<float>(k) * DegToRad);
                const float c = std::cos(static_cast<float>(k) * DegToRad);
                const float root = std::sqrt(std::max(rodRatioSq - s * s, 1e-12f));
                // Tension (the kernel's positive rod load) pulls the piston
                // towards the crank while it travels there from head-end dead
                // centre: the crankshaft then gives power, a positive demand.
                const float torque = F * r * s * (1 + c / root);
                row(a) = torque;
                T.Torque(0)(a) += torque;
                T.ThrowMax = std::max(T.ThrowMax, torque);
                T.ThrowMin = std::min(T.ThrowMin, torque);
            }
            if (i < n) {
                // The next throw's force curves; the last throw leaves the
                // kept throw alone (it is put back below).
                K.RodLoadThrow = i + 1;
                int all = 1;
                ComputeNetRodLoads(K, K.CrankAngleStep, all);
            }
        }
    }

    double sum = 0;
    for (int a = 0; a <= 360; ++a) {
        const float v = T.Torque(0)(a);
        T.Max = std::max(T.Max, v);
        T.Min = std::min(T.Min, v);
        if (a < 360) // 0 and 360 degrees are one point of the revolution
            sum += v;
    }
    T.Mean = static_cast<float>(sum / 360);
    MarkThrowsForRecalc(K, -1);
}

void WidenTorqueAxis(const TorqueTable& T, float& axisTop, float& axisBottom)
{
    float hi = std::max(T.ThrowMax, T.Max);
    float lo = std::min(T.ThrowMin, T.Min);
    hi = IntPart(hi / 1000 + 0.9999f) * 1000;
    lo = IntPart(lo / 1000 - 0.9999f) * 1000;
    if (hi > axisTop)
        axisTop = hi;
    if (lo < axisBottom)
        axisBottom = lo;
}

std::string TorqueResultsText(const TorqueTable& T)
{
    const auto padded = [](float v) {
        std::string s = FormatUS(v, "###,##0.0");
        if (s.size() < 12)
            s.append(12 - s.size(), ' ');
        return s;
    };
    return "MAX=" + padded(T.Max) + "  MIN=" + padded(T.Min) + "  Delta=" + padded(T.Max - T.Min) + "MEAN=" +
           FormatUS(T.Mean, "###,##0.0");
}

std::string TorqueDataText(const TorqueTable& T, const std::string& unitText)
{
    std::string s = "Torque Effort Data -- Degrees Crank Angle vs. Torque Demand (" + unitText + ")" + CRLF;
    s += std::string(18, '_') + CRLF;
    s += "Crank Angle";
    for (int t = 1; t <= T.Throws; ++t)
        s += "\tThrow-" + std::to_string(t);
    s += std::string("\tCombined") + CRLF;
    for (int a = 0; a <= 360; ++a) {
        s += std::to_string(a);
        for (int t = 1; t <= T.Throws; ++t)
            s += "\t" + FormatUS(T.Torque(t)(a), "######0.0");
        s += "\t" + FormatUS(T.Torque(0)(a), "######0.0") + CRLF;
    }
    return s;
}

Rgb TorqueThrowColour(int t)
{
    switch (t) {
    case 1: return Rgb(255, 0, 255);
    case 2: return Rgb(128, 0, 128);
    case 3: return Rgb(0, 255, 0);
    case 4: return Rgb(0, 128, 0);
    case 5: return Rgb(0, 0, 255);
    default: return Rgb(0, 0, 128);
    }
}

namespace {

double Twips(const Canvas& c, double tw) { return tw * c.DotsPerInch() / 1440.0; }

//! Width of the combined curve's pen [device units].
constexpr double CombinedTorqueWidth = 5;

//! The curves' end labels start this far right of the plot's frame, clear
//! of the half pen width by which the combined curve's end reaches past it.
constexpr double EndLabelGap = CombinedTorqueWidth / 2 + 1;

void TextAt(Canvas& c, double x, double y, const std::string& text, unsigned align)
{
    const PointF size = c.TextSize(text);
    double left = x;
    if (align & AlignRight)
        left = x - size.X;
    else if (align & AlignHCenter)
        left = x - size.X / 2;
    double top = y;
    if (align & AlignVCenter)
        top = y - size.Y / 2;
    c.Text(RectF{left, top, size.X + 2, size.Y}, text, AlignLeft | AlignTop);
}

} // namespace

TorquePlotFrame DrawTorqueAxes(Canvas& c, float axisTop, float axisBottom, const std::string& unitText)
{
    TorquePlotFrame f;
    f.AxisTop = axisTop;
    f.AxisBottom = axisBottom;
    if (f.AxisTop <= f.AxisBottom)
        f.AxisTop = f.AxisBottom + 1;
    c.Clear(Rgb(255, 255, 255));
    c.SetFont(FontSpec{"Tahoma", 8.25});
    const std::string title = "Torque Effort Curves (Torque Demand vs. Degrees Crank Angle)";
    const PointF titleSize = c.TextSize(title);
    c.SetPen(Pen{Rgb(160, 0, 0), 1});
    TextAt(c, Twips(c, 1000), Twips(c, 100), title, AlignLeft);
    f.LegendLeft = Twips(c, 1000) + titleSize.X + Twips(c, 50);
    f.PlotLeft = Twips(c, 1000);
    f.PlotTop = Twips(c, 100) + titleSize.Y + Twips(c, 100);
    // The right margin holds the curves' end labels (odd throws, " T1" to
    // " T9") whole, beside the frame.
    const double labels = EndLabelGap + c.TextSize(" T" + std::to_string(MaxTorqueThrows - 1)).X + 2;
    f.PlotRight = c.Width() - std::max(Twips(c, 200), labels);
    f.PlotBottom = c.Height() - f.PlotTop;
    const double h = f.PlotBottom - f.PlotTop, w = f.PlotRight - f.PlotLeft;

    for (int k = 0; k <= 4; ++k) {
        const double y = f.PlotTop + k * h / 4;
        c.SetPen(Pen{Rgb(0, 0, 0), 1});
        const float v = f.AxisTop - static_cast<float>(k) * (f.AxisTop - f.AxisBottom) / 4;
        TextAt(c, f.PlotLeft - Twips(c, 30), y - Twips(c, 30), FormatUS(v, "###,##0.0"), AlignRight | AlignVCenter);
        if (k >= 1 && k <= 3) {
            c.SetPen(Pen{Rgb(192, 192, 192), 1, LineStyle::Dash});
            c.Line(PointF{f.PlotLeft, y}, PointF{f.PlotRight, y});
        }
    }
    // The unit at mid-height, unless the middle value reaches it there: then
    // halfway between the middle value and the one above, clear of both.
    const std::string middle = FormatUS(f.AxisTop - 2 * (f.AxisTop - f.AxisBottom) / 4, "###,##0.0");
    const bool meets = Twips(c, 30) + c.TextSize(unitText).X > f.PlotLeft - Twips(c, 30) - c.TextSize(middle).X;
    c.SetPen(Pen{Rgb(255, 0, 0), 1});
    TextAt(c, Twips(c, 30), f.PlotTop + (meets ? 3 * h / 8 : h / 2), unitText, AlignLeft | AlignVCenter);
    static const char* const degrees[] = {"0", "90", "180", "270", "360"};
    for (int k = 0; k <= 4; ++k) {
        const double x = f.PlotLeft + k * w / 4;
        c.SetPen(Pen{Rgb(0, 0, 0), 1});
        TextAt(c, x, f.PlotBottom, degrees[k], AlignHCenter);
        if (k >= 1 && k <= 3) {
            c.SetPen(Pen{Rgb(192, 192, 192), 1, LineStyle::Dash});
            c.Line(PointF{x, f.PlotTop}, PointF{x, f.PlotBottom});
        }
    }
    c.SetPen(Pen{Rgb(255, 0, 0), 1});
    TextAt(c, f.PlotLeft + w / 2, f.PlotBottom + titleSize.Y, "Degrees", AlignHCenter);
    if (f.AxisBottom <= 0 && 0 <= f.AxisTop) {
        const double y0 = f.TorqueToY(0);
        c.Line(PointF{f.PlotLeft, y0}, PointF{f.PlotRight, y0});
        TextAt(c, f.PlotLeft, y0, " 0", AlignRight | AlignVCenter);
    }
    c.SetPen(Pen{Rgb(0, 0, 0), 1});
    c.SetFill(std::nullopt);
    c.Rectangle(RectF{f.PlotLeft, f.PlotTop, w, h});
    return f;
}

void DrawTorqueCurves(Canvas& c, const TorquePlotFrame& f, const TorqueTable& T)
{
    // End labels written so far: curves ending together would put one on
    // another, so a label moves down, or up, by whole label heights until clear.
    std::vector<RectF> ends;
    for (int t = 1; t <= T.Throws; ++t) {
        const Rgb colour = TorqueThrowColour(t);
        c.SetPen(Pen{colour, 1});
        TextAt(c, (t - 1) * Twips(c, 700) + f.LegendLeft + Twips(c, 200), Twips(c, 100), "Thrw#" + std::to_string(t),
               AlignLeft);
        c.SetPen(Pen{colour, 2});
        const DegreeTable& row = T.Torque(t);
        PointF prev{f.AngleToX(0), f.TorqueToY(row(0))};
        for (int a = 1; a <= 360; ++a) {
            const PointF p{f.AngleToX(a), f.TorqueToY(row(a))};
            // Even throws are dashed: after a segment that ends at an even
            // degree the next point is only marked.
            if (t % 2 == 0 && a >= 3 && a % 2 == 1)
                c.Dot(p);
            else
                c.Line(prev, p);
            prev = p;
        }
        if (t % 2 == 1) {
            // In the margin right of the plot's frame.
            const std::string end = " T" + std::to_string(t);
            const PointF size = c.TextSize(end);
            const double x = f.PlotRight + EndLabelGap;
            const double y = f.TorqueToY(row(360));
            const auto covers = [&](double centre) {
                for (const RectF& o : ends)
                    if (x < o.Right() && o.Left < x + size.X && centre - size.Y / 2 < o.Bottom() &&
                        o.Top < centre + size.Y / 2)
                        return true;
                return false;
            };
            double at = y;
            for (int k = 1; k <= 2 * T.Throws && covers(at); ++k)
                at = y + (k + 1) / 2 * size.Y * (k % 2 == 1 ? 1 : -1);
            ends.push_back({x, at - size.Y / 2, size.X, size.Y});
            TextAt(c, x, at, end, AlignLeft | AlignVCenter);
        }
    }
    PointF pts[361];
    for (int a = 0; a <= 360; ++a)
        pts[a] = PointF{f.AngleToX(a), f.TorqueToY(T.Torque(0)(a))};
    c.SetPen(Pen{CombinedTorqueColour, CombinedTorqueWidth});
    c.Polyline(pts);
}

std::string TorqueTooltip(const TorquePlotFrame& f, double x, double y)
{
    if (f.PlotRight <= f.PlotLeft || f.PlotBottom <= f.PlotTop)
        return {};
    const double angle = (x - f.PlotLeft) / (f.PlotRight - f.PlotLeft) * 360;
    const double frac = (y - f.PlotTop) / (f.PlotBottom - f.PlotTop);
    if (angle < 0 || angle > 360 || frac < 0 || frac > 1)
        return {};
    const double torque = f.AxisTop - frac * (static_cast<double>(f.AxisTop) - f.AxisBottom);
    return "Deg=" + FormatUS(angle, "##0") + ",  Torque=" + FormatUS(torque, "####.0") + " ";
}

} // namespace zolt
