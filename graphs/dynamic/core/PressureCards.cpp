/*
 * Runs a load step for a cylinder's pressure card, optionally with trial values, and works out the
 * card's range and draws it. A trial run writes the values into the unit record, applies the stage
 * pressures again, runs the load step and calls the drawing callback before the record is put
 * back. The range functions and DrawPVCard only read the tables and plot data they are given.
 * Inputs are in percent for clearances and pressure drops, while the record holds fractions.
 */
#include "graphs/dynamic/core/PressureCards.h"

#include <algorithm>
#include <cmath>

#include "graphs/dynamic/core/CrankAngleRuns.h"
#include "graphs/dynamic/core/WhatIfValues.h"
#include "kernel/Kernel.h"
#include "kernel/Operating.h"
#include "kernel/Runs.h"

namespace zolt {

float CrankAngleToSweptFraction(float a, float rodRatio)
{
    const float k = 0.0174532924f; // pi / 180 in single precision
    const float s = std::sin(a * k);
    // Slider-crank travel with the stroke as 1, so the crank radius is 0.5 and the rod length is
    // rodRatio. At ratio 3, 0 degrees gives 0, 90 gives about 0.542 and 180 gives 1. A ratio below
    // 0.5 can make the root's argument negative.
    return rodRatio + 0.5f - 0.5f * std::cos(a * k) - std::sqrt(rodRatio * rodRatio - 0.25f * s * s);
}

PVWhatIfValues PVWhatIfFromCylinder(const Kernel& K, int c)
{
    PVWhatIfValues v{};
    if (c < 1 || c > 10)
        return v;
    const CylinderData& cyl = K.Unit(1).Cylinders(c);
    v[HESuctionRf] = cyl.HE.SuctionRf;
    v[HESuctionRfDeact] = cyl.HE.SuctionRfDeact;
    v[HEDischargeRf] = cyl.HE.DischargeRf;
    v[HEDischargeRfDeact] = cyl.HE.DischargeRfDeact;
    v[CESuctionRf] = cyl.CE.SuctionRf;
    v[CESuctionRfDeact] = cyl.CE.SuctionRfDeact;
    v[CEDischargeRf] = cyl.CE.DischargeRf;
    v[CEDischargeRfDeact] = cyl.CE.DischargeRfDeact;
    v[HEFixedClearance] = 100 * cyl.HE.Clearance;
    v[CEFixedClearance] = 100 * cyl.CE.Clearance;
    // The drops are read from the head end alone, although WritePVWhatIf writes a changed drop to
    // both ends.
    v[DropIn] = 100 * cyl.HE.PsDropPer;
    v[DropOut] = 100 * cyl.HE.PdDropPer;
    return v;
}

int RunPVCardLoadStep(Kernel& K, int ls)
{
    // Cleared before the operating point is applied, so the returned flags come from this call and
    // not from an earlier run.
    K.LimitFlags = 0;
    ReapplyOperatingPoint(K, ls, true);
    RunLoadStep(K, ls, true, true);
    return K.LimitFlags;
}

namespace {

// Sets the stage's suction and discharge pressures again so that the ends'
// drop fractions reach their flange pressures.
void ReapplyStagePressures(Kernel& K, int st)
{
    if (st < 1 || st > 6)
        return;
    // Both pressures are copied before either setter runs, so the discharge pressure passed on is
    // the one held at entry.
    const float ps = K.Unit(1).Stages(st).PsPsig, pd = K.Unit(1).Stages(st).PdPsig;
    SetStageSuctionPressure(K, ps, st, true);
    SetStageDischargePressure(K, pd, st, false);
}

} // namespace

void WritePVWhatIf(Kernel& K, int c, int ls, const PVWhatIfValues& v, const PVWhatIfValues& atSelection,
                   WhatIfValues<16>& keep)
{
    if (c < 1 || c > 10 || ls < 1 || ls > 150)
        return;
    CylinderData& cyl = K.Unit(1).Cylinders(c);
    LoadStepCylEntry& entry = K.Unit(1).LoadSteps(ls).Cyl(c);
    // Eight factors here, and up to four clearances and four drops below, make at most the 16
    // entries of keep. The factors are written whether changed or not.
    keep.Set(cyl.HE.SuctionRf, v[HESuctionRf]);
    keep.Set(cyl.HE.SuctionRfDeact, v[HESuctionRfDeact]);
    keep.Set(cyl.HE.DischargeRf, v[HEDischargeRf]);
    keep.Set(cyl.HE.DischargeRfDeact, v[HEDischargeRfDeact]);
    keep.Set(cyl.CE.SuctionRf, v[CESuctionRf]);
    keep.Set(cyl.CE.SuctionRfDeact, v[CESuctionRfDeact]);
    keep.Set(cyl.CE.DischargeRf, v[CEDischargeRf]);
    keep.Set(cyl.CE.DischargeRfDeact, v[CEDischargeRfDeact]);
    // A clearance box shows two places: one still at its text at selection
    // leaves the end its own clearance, to every place it has.
    if (v[HEFixedClearance] != atSelection[HEFixedClearance]) {
        // Percent to fraction, with a floor of 0.01 percent: 12.5 gives 0.125 and 0 gives 0.0001.
        // The cylinder and its load-step entry get the same value so that they agree.
        const float he = std::max(0.01f, v[HEFixedClearance]) / 100;
        keep.Set(cyl.HE.Clearance, he);
        keep.Set(entry.HEClearance, he);
    }
    if (v[CEFixedClearance] != atSelection[CEFixedClearance]) {
        const float ce = std::max(0.01f, v[CEFixedClearance]) / 100;
        keep.Set(cyl.CE.Clearance, ce);
        keep.Set(entry.CEClearance, ce);
    }
    // An untouched drop is skipped, which leaves the two ends their own fractions where these
    // differ.
    if (v[DropIn] != atSelection[DropIn]) {
        keep.Set(cyl.HE.PsDropPer, v[DropIn] / 100);
        keep.Set(cyl.CE.PsDropPer, v[DropIn] / 100);
    }
    if (v[DropOut] != atSelection[DropOut]) {
        keep.Set(cyl.HE.PdDropPer, v[DropOut] / 100);
        keep.Set(cyl.CE.PdDropPer, v[DropOut] / 100);
    }
}

int RunPVCardWhatIf(Kernel& K, int c, int ls, const PVWhatIfValues& v, const PVWhatIfValues& atSelection,
                    const std::function<void(int limitFlags)>& drawRun)
{
    if (c < 1 || c > 10 || ls < 1 || ls > 150) {
        if (drawRun)
            drawRun(0); // nothing to run: the card shows the record as it is
        return 0;
    }
    const int st = K.Unit(1).Cylinders(c).Stage;
    // Put back last: the stage pressures, once the record holds its own values again.
    ScopeExit pressuresBack([&K, st] { ReapplyStagePressures(K, st); });
    // Must stay declared after pressuresBack: locals are destroyed in reverse order, so the
    // record's values return before the stage pressures are applied again.
    WhatIfValues<16> keep;
    WritePVWhatIf(K, c, ls, v, atSelection, keep);
    // The trial drops have to reach the flange pressures before the load step runs.
    ReapplyStagePressures(K, st);
    K.WarningFlags = 0;
    const int flags = RunPVCardLoadStep(K, ls);
    // Called while the trial values are still in the record, so a card that shows them must be
    // drawn inside this callback.
    if (drawRun)
        drawRun(flags);
    return flags;
}

PVCardRange CardRange(const Kernel& K, int c, const DegreeTable& he, const DegreeTable& ce, int step)
{
    PVCardRange r;
    if (c < 1 || c > 10)
        return r;
    const UnitData& U = K.Unit(1);
    const CylinderData& cyl = U.Cylinders(c);
    r.Pd = std::max(cyl.HE.PdPsig, cyl.CE.PdPsig);
    r.Ps = std::min(cyl.HE.PsPsig, cyl.CE.PsPsig);
    // Equal end pressures leave no span to scale the card by, so the stage's pressures take their
    // place.
    if (r.Ps == r.Pd && cyl.Stage >= 1 && cyl.Stage <= K.NumStages && cyl.Stage <= 6) {
        r.Pd = U.Stages(cyl.Stage).PdPsig;
        r.Ps = U.Stages(cyl.Stage).PsPsig;
    }
    return CardRangeAt(r.Pd, r.Ps, he, ce, step);
}

PVCardRange CardRangeAt(float pd, float ps, const DegreeTable& he, const DegreeTable& ce, int step)
{
    PVCardRange r;
    r.Pd = pd;
    r.Ps = ps;
    // Half the pressure span is added above and below: Pd 300 and Ps 100 give 400 and 0. Pd 100
    // and Ps 20 would give a bottom of -20, which is held at -15.
    r.Top = r.Pd + (r.Pd - r.Ps) / 2;
    r.Bottom = std::max(-15.0f, r.Ps - (r.Pd - r.Ps) / 2);
    step = std::max(1, step);
    for (int a = step; a <= 360; a += step) {
        for (const DegreeTable* t : {&he, &ce}) {
            // The curves can only widen the range, and a table value under -15 still lowers the
            // bottom.
            r.Top = std::max(r.Top, (*t)(a));
            r.Bottom = std::min(r.Bottom, (*t)(a));
        }
    }
    return r;
}

namespace {

// The live card starts at 0 degrees, the base card at the first step.
void Curve(Canvas& c, const ScaleMap& m, const PVCardPlot& p, const DegreeTable& t, bool asPoints, int from)
{
    // Room for 0 to 360 degrees at a step of 1, both ends included; the loop stops at that count
    // too. Reaching 360 closes the loop of a pressure-volume card.
    PointF pts[361];
    int n = 0;
    const int step = std::max(1, p.Step);
    for (int a = from; a <= 360 && n < 361; a += step) {
        const float x = p.PVCard ? CrankAngleToSweptFraction(static_cast<float>(a), p.RodRatio) : static_cast<float>(a);
        pts[n++] = m.ToDevice(x, t(a));
    }
    if (asPoints) {
        for (int i = 0; i < n; ++i)
            c.Dot(pts[i]);
    } else {
        c.Polyline(std::span<const PointF>(pts, static_cast<std::size_t>(n)));
    }
}

} // namespace

void DrawPVCard(Canvas& c, const PVCardPlot& p)
{
    c.Clear(Rgb(255, 255, 255));
    // A range without height cannot be mapped, so a text replaces the card.
    if (p.Bottom >= p.Top) {
        // A 0 to 100 scale places the text by percent of the canvas.
        const ScaleMap m{{0, 0, c.Width(), c.Height()}, 0, 0, 100, 100};
        c.SetPen(Pen{Rgb(0, 0, 0), 2});
        c.SetFont(FontSpec{"Tahoma", 32, false});
        const PointF at = m.ToDevice(35, 45);
        c.Text(RectF{at.X, at.Y, c.Width() - at.X, c.Height() / 5}, "Blank Throw", AlignLeft | AlignTop);
        return;
    }
    const double right = p.PVCard ? 1.0 : 360.0;
    // Top comes first in the map, so higher pressures lie higher on the canvas.
    const ScaleMap m{{0, 0, c.Width(), c.Height()}, 0, p.Top, right, p.Bottom};
    const double div = (static_cast<double>(p.Top) - p.Bottom) / 4;
    c.SetPen(Pen{CardGridColour, 1});
    // Three inner lines each way divide the card into quarters: 90, 180 and 270 degrees on a
    // crank-angle card.
    for (int k = 1; k <= 3; ++k) {
        c.Line(m.ToDevice(0, p.Bottom + k * div), m.ToDevice(right, p.Bottom + k * div));
        c.Line(m.ToDevice(right * k / 4, p.Top), m.ToDevice(right * k / 4, p.Bottom));
    }
    // The reference lines, two pixels thick.
    for (const auto& [pressure, colour] : {std::pair{p.Pd, DischargeReferenceColour}, std::pair{p.Ps, SuctionReferenceColour}}) {
        c.SetPen(Pen{colour, 1, LineStyle::Dot});
        const PointF a = m.ToDevice(0, pressure), b = m.ToDevice(right, pressure);
        c.Line(a, b);
        c.Line(PointF{a.X, a.Y + 1}, PointF{b.X, b.Y + 1});
    }
    // An omitted card keeps its grid and reference lines but gets no curves.
    if (p.Omitted)
        return;
    if (p.HeadEnd && p.HE) {
        c.SetPen(Pen{HeadEndColour, 2});
        Curve(c, m, p, *p.HE, p.DotsMode, 0);
    }
    if (p.CrankEnd && p.CE) {
        c.SetPen(Pen{CrankEndColour, 2});
        Curve(c, m, p, *p.CE, p.DotsMode, 0);
    }
    // The base card follows the live curves and is drawn in dots whatever DotsMode says, in the
    // same colours with a thinner pen, so the two can be told apart.
    if (p.HeadEnd && p.BaseHE) {
        c.SetPen(Pen{HeadEndColour, 1});
        Curve(c, m, p, *p.BaseHE, true, std::max(1, p.Step));
    }
    if (p.CrankEnd && p.BaseCE) {
        c.SetPen(Pen{CrankEndColour, 1});
        Curve(c, m, p, *p.BaseCE, true, std::max(1, p.Step));
    }
}

} // namespace zolt
