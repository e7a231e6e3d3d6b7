#include "graphs/dynamic/core/RodLoadGraph.h"

#include <algorithm>
#include <cmath>

#include "foundation/core/NumberText.h"
#include "graphs/dynamic/core/CrankAngleRuns.h"
#include "graphs/dynamic/core/WhatIfValues.h"
#include "kernel/Kernel.h"
#include "kernel/MakerRules.h"
#include "kernel/Operating.h"
#include "kernel/Runs.h"

namespace zolt {

float RodLoadForceRange(float maxNetTensLbf, float maxNetCompLbf)
{
    const float x = std::max(maxNetTensLbf, maxNetCompLbf);
    if (x > 10000)
        return 10000 * (IntPart((x - 500) / 10000) + 1);
    return 1000 * (IntPart((x - 50) / 1000) + 1);
}

RodLoadRun RunRodLoadWhatIf(Kernel& K, const RodLoadWhatIf& w)
{
    RodLoadRun r;
    if (w.Throw < 1 || w.Throw > 10)
        return r;
    UnitData& U = K.Unit(1);
    ThrowData& th = U.Throws(w.Throw);
    const float savedSpeed = K.CurSpeed;
    // The trial values go back however the run ends: weights first, then the
    // speed, and the tables are marked to follow the record again.
    ScopeExit speedBack([&K, savedSpeed] {
        float s = savedSpeed;
        SetUnitSpeed(K, s);
    });
    WhatIfValues<4> values;
    ScopeExit recalc([&K] { MarkThrowsForRecalc(K, -1); });

    const float weight = std::max(0.001f, w.WeightLb);
    if (w.PinReversalView) {
        // The limits are judged first with the throw's own reciprocating
        // weight, as the main window judges them; the view's curves follow.
        values.Set(th.PinReversalWeight, weight);
    } else {
        values.Set(th.PinReversalWeight, th.PinReversalWeight - th.NetRLWeight + weight);
        values.Set(th.NetRLWeight, weight);
    }
    MarkThrowsForRecalc(K, -1);

    float speed = std::max(1.0f, w.SpeedRpm);
    SetUnitSpeed(K, speed);
    r.SpeedRpm = K.CurSpeed;
    r.RpmSquared = K.CurSpeed * K.CurSpeed;

    ReapplyOperatingPoint(K, w.LoadStep, true);
    K.LimitFlags = 0;
    K.WarningFlags = 0;
    const int shown = std::abs(K.RodLoadThrow);
    if (RulesOf(U.OEMID).weightedGasLoads && !w.PinReversalView)
        K.RodLoadThrow = -shown;
    RunLoadStep(K, w.LoadStep, true, true);
    K.RodLoadThrow = shown;
    r.LimitFlags = K.LimitFlags;
    if (w.PinReversalView) {
        // The curves of the pin-reversal view: the pin-reversal weight as the
        // reciprocating one.  Its net rod loads are no limit of the unit.
        values.Set(th.NetRLWeight, weight);
        MarkThrowsForRecalc(K, -1);
        ReapplyOperatingPoint(K, w.LoadStep, true);
        K.LimitFlags = 0;
        K.WarningFlags = 0;
        RunLoadStep(K, w.LoadStep, true, true);
        K.LimitFlags = r.LimitFlags;
    }
    return r;
}

namespace {

template <class F>
void CurvePoints(Canvas& c, const ScaleMap& m, int step, F&& value)
{
    // At most 361 points at one degree: a fixed buffer, no allocation.
    PointF pts[361];
    int n = 0;
    for (int a = 0; a <= 360 && n < 361; a += step)
        pts[n++] = m.ToDevice(a, value(a));
    c.Polyline(std::span<const PointF>(pts, static_cast<std::size_t>(n)));
}

//! Whether the segment a-b comes within `pad` of the rectangle.
bool SegmentMeets(PointF a, PointF b, const RectF& r, double pad)
{
    const double left = r.Left - pad, right = r.Right() + pad, top = r.Top - pad, bottom = r.Bottom() + pad;
    // Sampled at most a pixel apart: the curves are drawn two pixels wide.
    const int n = 1 + static_cast<int>(std::max(std::abs(b.X - a.X), std::abs(b.Y - a.Y)));
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        const double x = a.X + t * (b.X - a.X), y = a.Y + t * (b.Y - a.Y);
        if (x >= left && x <= right && y >= top && y <= bottom)
            return true;
    }
    return false;
}

} // namespace

bool RodLoadCurvesCross(const RodLoadPlot& p, double width, double height, const RectF& band)
{
    if (!p.InertiaCoef || !p.GasForce || !((*p.GasForce)(0) > NoForceDataMark))
        return false;
    const double range = p.Range == 0 ? 1.0 : p.Range;
    const ScaleMap m{{0, 0, width, height}, 0, range, 360, -range};
    const DegreeTable& in = *p.InertiaCoef;
    const DegreeTable& gas = *p.GasForce;
    const float w = p.RpmSquared;
    const int step = std::max(1, p.Step);
    const auto crosses = [&](auto value) {
        PointF prev = m.ToDevice(0, value(0));
        for (int a = step; a <= 360; a += step) {
            const PointF next = m.ToDevice(a, value(a));
            if (SegmentMeets(prev, next, band, 1.0))
                return true;
            prev = next;
        }
        return false;
    };
    return crosses([&](int a) { return w * in(a); }) || crosses([&](int a) { return gas(a); }) ||
           crosses([&](int a) { return w * in(a) + gas(a); });
}

void DrawRodLoadGraph(Canvas& c, const RodLoadPlot& p)
{
    const double range = p.Range == 0 ? 1.0 : p.Range;
    const ScaleMap m{{0, 0, c.Width(), c.Height()}, 0, range, 360, -range};
    const auto hLine = [&](double y) { c.Line(m.ToDevice(0, y), m.ToDevice(360, y)); };
    c.Clear(Rgb(255, 255, 255));

    c.SetPen(Pen{RodLoadGridColour, 1});
    hLine(range / 2);
    hLine(-range / 2);
    for (double x : {90.0, 180.0, 270.0})
        c.Line(m.ToDevice(x, range), m.ToDevice(x, -range));

    c.SetPen(Pen{GasLimitColour, 2});
    hLine(p.MaxGasRLTens);
    hLine(-p.MaxGasRLComp);
    c.SetPen(Pen{ZeroLineColour, 2});
    hLine(0);
    c.SetPen(Pen{NetLimitColour, 2});
    hLine(p.MaxNetRLTens);
    hLine(-p.MaxNetRLComp);

    const int step = std::max(1, p.Step);
    if (p.InertiaCoef && p.GasForce && (*p.GasForce)(0) > NoForceDataMark) {
        const DegreeTable& in = *p.InertiaCoef;
        const DegreeTable& gas = *p.GasForce;
        const float w = p.RpmSquared;
        c.SetPen(Pen{InertiaForceColour, 2});
        CurvePoints(c, m, step, [&](int a) { return w * in(a); });
        c.SetPen(Pen{GasForceColour, 2});
        CurvePoints(c, m, step, [&](int a) { return gas(a); });
        c.SetPen(Pen{CombinedForceColour, 2});
        CurvePoints(c, m, step, [&](int a) { return w * in(a) + gas(a); });
    }

    if (range == 1) {
        c.SetPen(Pen{CombinedForceColour, 1});
        c.SetFont(FontSpec{"Tahoma", 12, true});
        const PointF z = m.ToDevice(0, 0);
        c.Text(RectF{z.X, z.Y - c.Height() / 10, c.Width() / 2, c.Height() / 10}, "   BLANK THROW",
               AlignLeft | AlignBottom);
    }
}

float MinDegreesOfReversal(const DegreeTable& inertiaCoef, const DegreeTable& gasForce, float rpm2, int step,
                           int minReversalDeg)
{
    if (step <= 0)
        step = 1;
    // The ring of samples at step, 2 step, ... 360; 0 counts as tension.
    int sign[360];
    int n = 0;
    for (int a = step; a <= 360 && n < 360; a += step) {
        float f = rpm2 * inertiaCoef(a) + gasForce(a);
        if (f == 0)
            f = 0.001f;
        sign[n++] = f > 0 ? 1 : -1;
    }
    int k = -1;
    for (int i = 1; i < n; ++i) {
        if (sign[i] != sign[i - 1]) {
            k = i;
            break;
        }
    }
    if (k < 0)
        return 0;
    // One turn from just after the first change; the sample that starts a
    // stretch does not count.
    float tension = 0, compression = 0;
    int prev = sign[(k + 1) % n];
    for (int j = 1; j <= n; ++j) {
        const int s = sign[(k + j) % n];
        if (s == prev) {
            (s > 0 ? tension : compression) += static_cast<float>(step);
        } else {
            float& total = prev > 0 ? tension : compression;
            if (total < static_cast<float>(minReversalDeg))
                total = 0;
        }
        prev = s;
    }
    return std::min(tension, compression);
}

std::string StagePressuresLine(const Kernel& K, int t, int loadStep, const std::string& previous)
{
    const UnitData& U = K.Unit(1);
    int c = 0;
    for (int i = 1; i <= K.NumCylinders && i <= 10; ++i) {
        if (U.Cylinders(i).Throw == t) {
            c = i;
            break;
        }
    }
    if (c == 0)
        return "Tandem Cylinder";
    if (loadStep >= 1 && loadStep <= 150 && U.LoadSteps(loadStep).Cyl(c).Reserved1 != 0)
        return previous;
    const int st = U.Cylinders(c).Stage;
    if (st < 1 || st > 6)
        return previous;
    return "Ps (psig) =" + FormatUS(U.Stages(st).PsPsig, "####0.0") + ", Pd (psig) = " +
           FormatUS(U.Stages(st).PdPsig, "####0.0");
}

RodLoadCrossHair RodLoadReadout(double x, double y, float shownTop, float shownBottom)
{
    RodLoadCrossHair r;
    r.Degree = std::clamp(x, 0.0, 360.0);
    r.Force = y >= 0 ? std::min(y, static_cast<double>(shownTop)) : std::max(y, -static_cast<double>(shownBottom));
    r.DegreeText = FormatUS(r.Degree, "##0");
    r.ForceText = FormatUS(std::fabs(r.Force), "###,##0");
    r.Side = r.Force > 0 ? "Tension" : "Compression";
    return r;
}

} // namespace zolt
