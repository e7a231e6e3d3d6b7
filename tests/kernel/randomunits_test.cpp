// Seeded random units: every point comes out bit for bit as on a fresh
// kernel, whatever points the kernel solved before (forwards, backwards, in
// the main window's course and the crank-angle windows' run after it) and on
// any number of sweep threads.  The units mix every maker code and gas method
// with dynamic k, deactivated ends, pockets, tandem and twin throws, side
// streams, tube coolers, ends that reach the temperature cap, the crank steps
// the program offers, cylinders that compress on one end only and flow
// factors typed for cylinder ends.  A solved point's stages pass one flow,
// less the side streams, or the point carries a limit bit; each end in use is
// shown at the pressures its cylinder was solved at; a Redlich-Kwong end's
// suction Z is its cubic's root, worked apart in double precision.
//
// ZOLT_RANDOM_UNITS=n runs n units instead of the suite's few hundred
// (scripts/property-long); ZOLT_RANDOM_SEED picks another first seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "PointOutputs.h"
#include "kernel/GasMethods.h"
#include "kernel/MakerHelpers.h"
#include "kernel/MakerRules.h"
#include "kernel/Operating.h"
#include "kernel/ParallelSweep.h"
#include "kernel/Runs.h"
#include "testsupport/MultiStageUnits.h"
#include "testsupport/RandomUnits.h"

using namespace zolt;
using namespace zolt::test;

namespace {

//! What the results tables show after a run: every stage's flow is totalled
//! again from its ends, so each end's capacity is this point's.
PointOut Shown(Kernel& k)
{
    for (int s = 1; s <= k.NumStages; ++s)
        ComputeStageFlow(k, s);
    return Outputs(k);
}

//! One point as a map cell sets it: every input of the point, then one run.
PointOut SolvePoint(Kernel& k, const Point& p)
{
    k.LimitFlags = 0;
    for (int s = 2; s <= k.NumStages; ++s)
        k.Unit(1).Stages(s).Ts = p.StageTsF[s];
    SetPoint(k, p.Rpm, p.Ts1F, p.PsPsig, p.PdPsig, p.LoadStep);
    RunLoadStep(k, p.LoadStep, false, false);
    return Shown(k);
}

//! The main window's course: speed, load step, operating point and stage
//! temperatures, a solve of the unit, the point again, then its run.
PointOut WindowPoint(Kernel& K, const Point& p)
{
    UnitData& u = K.Unit(1);
    float rpm = p.Rpm;
    SetUnitSpeed(K, rpm);
    u.Stages(1).Ts = p.Ts1F;
    auto stageTemperatures = [&](bool noSolve) {
        for (int s = 2; s <= u.NumStages; ++s)
            SetStageSuctionTemperature(K, p.StageTsF[s], s, noSolve);
    };
    K.LimitFlags = K.WarningFlags = 0;
    SelectLoadStep(K, p.LoadStep);
    SetOperatingPoint(K, p.Ts1F, p.PsPsig, p.PdPsig);
    u.Stages(1).Ts = u.Stages(1).TsNet;
    stageTemperatures(true);
    if (u.NumStages > 1)
        RunUnit(K);
    stageTemperatures(false);
    K.LimitFlags = K.WarningFlags = 0;
    SetOperatingPoint(K, p.Ts1F, p.PsPsig, p.PdPsig);
    stageTemperatures(true);
    RunLoadStep(K, p.LoadStep, false, false);
    return Shown(K);
}

//! The crank-angle windows' run after the main window's: the point the record
//! holds set again, then the load step run once more.
PointOut CrankAngleWindowPoint(Kernel& K, const Point& p)
{
    WindowPoint(K, p);
    const UnitData& u = K.Unit(1);
    K.LimitFlags = K.WarningFlags = 0;
    SelectLoadStep(K, p.LoadStep);
    SetOperatingPoint(K, EnteredSuctionTemperature(K, 1), u.Stages(1).PsPsig, u.Stages(u.NumStages).PdPsig);
    for (int s = 2; s <= K.NumStages; ++s)
        SetStageSuctionTemperature(K, EnteredSuctionTemperature(K, s), s, true);
    RunLoadStep(K, p.LoadStep, false, false);
    return Shown(K);
}

int EnvInt(const char* name, int fallback)
{
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0' ? std::atoi(v) : fallback;
}

struct Tally {
    int pointsSolved = 0, valid = 0, hotEnds = 0, differing = 0, reported = 0;
    int idleEnds = 0, unsound = 0;
    int flowsCompared = 0, flowsApart = 0;
    int endsCompared = 0, endsAway = 0, endsInVacuum = 0;
    int rowsCompared = 0;
    int risesCompared = 0, risesApart = 0; //!< solved points of the card-heated makers
    int dryCompared = 0, dryApart = 0;     //!< solved points with wet gas, and those with an end apart
    float largestReordered = 0; //!< of the renumberings in any order
    float largestRiseApart = 0; //!< degR, of the ends heated by a card drawn without the rod
};

//! How far a solved point's stage flows, less the side streams joining before
//! each stage (fixed, and the variable ones as a share of the stage's flow),
//! lie apart as the solve tests them: the largest share by which a stage's
//! flow differs from the next one's.
float StagesApart(Kernel& k)
{
    const UnitData& u = k.Unit(1);
    float before = ComputeStageFlow(k, 1);
    if (before == 0)
        return 0;
    float fixed = 0, variable = 0, apart = 0;
    for (int s = 2; s <= k.NumStages; ++s) {
        const StageData& st = u.Stages(s);
        const float f = ComputeStageFlow(k, s);
        fixed += u.Stages(s - 1).SSInFlow - u.Stages(s - 1).SSOutFlow;
        float x = u.Stages(s - 1).SSVariableFlag;
        if (x == 1000 || x == -1000)
            x = (x > 0 ? 1 : -1) * SideStreamFraction(k, s - 1, st.PsFlangePsia, st.TsR);
        variable += x / (x + 1) * f;
        const float referred = f - fixed - variable;
        apart = std::max(apart, std::fabs(before / referred - 1));
        before = referred;
    }
    return apart;
}

//! The share by which the maker's solve lets a stage's flow differ from the
//! next one's: its own comparison's (maker code 1's in MMscfd), never
//! tighter than its passes'.
float FlowTolerance(int maker, float flow1)
{
    switch (maker) {
    case 1:
        return std::max(0.02f / std::fabs(flow1), 0.001f);
    case 3: case 14: case 27: case 33:
        return 0.015f;
    case 6: case 32:
        return 0.025f;
    default:
        return 0.001f;
    }
}

//! A solved point whose stage flows lie apart by more than the solve
//! balances them to carries a limit bit, whatever unit it is; a flow factor
//! typed for a cylinder's ends is in the flows the solve balances.
bool FlowsAgreeOrCarryABit(Kernel& k, const DrawnUnit& u)
{
    const float apart = StagesApart(k);
    return apart <= FlowTolerance(u.Maker, ComputeStageFlow(k, 1)) || k.LimitFlags != 0;
}

//! The first end in use of a solved point not shown at the pressures its
//! cylinder was solved at: those the stage's setters give it from the
//! stage's flange pressures (its discharge pressure raised to its suction
//! pressure), with the ratio of the two; empty when every end is.  An end
//! whose drops leave it no suction pressure above 0 is not compared (it is
//! shown at 0.1 psia); `vacuum` counts them.
std::string EndAwayFromItsSolvedPressures(const Kernel& k, int& vacuum)
{
    const UnitData& u = k.Unit(1);
    for (int c = 1; c <= k.NumCylinders; ++c) {
        const CylinderData& C = u.Cylinders(c);
        if (C.Omitted || C.Stage < 1 || C.Stage > k.NumStages)
            continue;
        const StageData& S = u.Stages(C.Stage);
        for (int side = 0; side < 2; ++side) {
            const CylinderEndData& e = side == 0 ? C.HE : C.CE;
            if (!e.Active)
                continue;
            const float ps = (1.0f - e.PsDropPer) * S.PsFlangePsia - std::max(0.0f, e.PsDrop);
            const float pd = std::max(ps, S.PdFlangePsia / (1.0f - e.PdDropPer) + e.PdDrop);
            if (!(ps > 0)) {
                ++vacuum;
                continue;
            }
            if (e.PsPsia != ps || e.PdPsia != pd || e.Ratio != std::max(1.0f, pd / ps))
                return "cylinder " + std::to_string(c) + (side == 0 ? " head end" : " crank end") + " shown at " +
                       std::to_string(e.PsPsia) + " / " + std::to_string(e.PdPsia) + " psia, ratio " +
                       std::to_string(e.Ratio) + ", solved at " + std::to_string(ps) + " / " + std::to_string(pd);
        }
    }
    return {};
}

//! The first figure of a solved point a window would show blank or as
//! nonsense: every stage's pressures, temperatures and k, every end's state
//! and powers and every cylinder's power are numbers; an end without a bore,
//! or that sweeps no volume, moves no gas (no capacity, no gas power);
//! empty when all are sound.  `idle` counts the ends without volume seen.
std::string UnsoundFigure(const Kernel& k, const PointOut& p, int& idle)
{
    const UnitData& u = k.Unit(1);
    auto finite = [](const float* f, std::size_t n) {
        return std::all_of(f, f + n, [](float x) { return std::isfinite(x); });
    };
    if (!std::isfinite(p.Load) || !std::isfinite(p.Flow))
        return "load " + std::to_string(p.Load) + ", flow " + std::to_string(p.Flow);
    for (int s = 1; s <= std::min(u.NumStages, 6); ++s)
        if (!finite(&p.Stage[s - 1].PsPsia, sizeof(StageOut) / sizeof(float)))
            return "stage " + std::to_string(s) + " has a figure that is no number";
    for (int c = 1; c <= std::min(u.NumCylinders, 10); ++c) {
        const CylinderData& C = u.Cylinders(c);
        if (C.Omitted || C.Stage < 1 || C.Stage > k.NumStages)
            continue;
        if (!std::isfinite(p.BHP[c - 1]))
            return "cylinder " + std::to_string(c) + " power " + std::to_string(p.BHP[c - 1]);
        for (int side = 0; side < 2; ++side) {
            const CylinderEndData& e = side == 0 ? C.HE : C.CE;
            const EndOut& o = p.End[c - 1][side];
            const std::string end = "cylinder " + std::to_string(c) + (side == 0 ? " head end" : " crank end");
            if (!finite(&o.PsPsia, sizeof(EndOut) / sizeof(float)))
                return end + " has a figure that is no number";
            if (e.BoreIn > 0.0f && e.DisplacementCuFt > 0.0f)
                continue;
            ++idle;
            if (e.Active || o.Capacity != 0.0f || o.GasPower != 0.0f)
                return end + " sweeps no volume yet is in use: capacity " + std::to_string(o.Capacity) +
                       ", gas power " + std::to_string(o.GasPower);
        }
    }
    return {};
}

//! The saturation pressure of water in psia at `tF` degF (Goff-Gratch over
//! liquid water, steam point 373.16 K and 1013.246 hPa), worked here in
//! double; none below 32 degF.
double WaterSaturationPsia(double tF)
{
    if (tF < 32)
        return 0;
    const double t = (tF + 459.67) / 1.8, ts = 373.16, r = ts / t;
    const double lg = -7.90298 * (r - 1) + 5.02808 * std::log10(r) - 1.3816e-7 * (std::pow(10.0, 11.344 * (1 - t / ts)) - 1)
                      + 8.1328e-3 * (std::pow(10.0, -3.49149 * (r - 1)) - 1) + std::log10(1013.246);
    return std::pow(10.0, lg) / 68.94757;
}

//! The first end in use of a solved point whose dry-gas fraction is not the
//! one the gas at its suction gives: on stage 1, 1 - humidity x the water's
//! saturation pressure at the end's suction temperature / its suction
//! pressure; on a later stage (saturated gas) n = 1 - saturation pressure /
//! suction pressure, taken as 0.2 F + 0.8 n where it is not below stage 1's
//! fraction F at its flange, else F; 1 on the external gas method.  Empty
//! when every end agrees.
std::string DryGasApart(const Kernel& k)
{
    const UnitData& u = k.Unit(1);
    const bool external = u.GasMethod == 6;
    const double h = u.Gas(std::clamp(k.CurGasSet, 1, 6)).Humidity;
    const auto share = [](double humidity, double ps, double tsR) {
        return ps > 0 ? 1 - humidity * WaterSaturationPsia(tsR - 459.67) / ps : 1.0;
    };
    const double F = share(h, u.Stages(1).PsFlangePsia, u.Stages(1).TsR);
    for (int c = 1; c <= std::min(u.NumCylinders, 10); ++c) {
        const CylinderData& C = u.Cylinders(c);
        if (C.Omitted || C.Stage < 1 || C.Stage > k.NumStages)
            continue;
        for (int side = 0; side < 2; ++side) {
            const CylinderEndData& e = side == 0 ? C.HE : C.CE;
            // An end whose drops leave it no suction pressure is shown at
            // 0.1 psia; it took in no gas to be wet.
            const StageData& S = u.Stages(C.Stage);
            if (!e.Active || !((1.0f - e.PsDropPer) * S.PsFlangePsia - std::max(0.0f, e.PsDrop) > 0))
                continue;
            double want = 1;
            if (!external && C.Stage == 1) {
                want = share(h, e.PsPsia, e.TsR);
            } else if (!external && e.PsPsia > 0) {
                const double n = share(1, e.PsPsia, e.TsR);
                want = n >= F ? 0.2 * F + 0.8 * n : F;
            }
            // (The kernel works in single precision: a part in a million of
            // the fraction, which lies far below 0 at a hot, near-empty suction.)
            if (std::abs(e.DryGasFraction - want) > 2e-6 * std::max(1.0, std::abs(want)))
                return "cylinder " + std::to_string(c) + (side == 0 ? " head end" : " crank end") + " (stage "
                       + std::to_string(C.Stage) + ", " + std::to_string(e.PsPsia) + " psia, "
                       + std::to_string(e.TsR) + " degR): dry-gas fraction " + std::to_string(e.DryGasFraction)
                       + " against " + std::to_string(want);
        }
    }
    return {};
}

//! For the makers whose cylinders heat with their card's pressure ratio: the
//! first end of a solved point whose discharge temperature is not its solved
//! one raised by the rise worked here from its cylinder's card (the ends'
//! lowest and highest pressures of the revolution), or that crosses its limit
//! with no bit; empty when every end agrees.
std::string RiseApartFromTheCard(const Kernel& k)
{
    const UnitData& u = k.Unit(1);
    if (!RulesOf(u.OEMID).pressureRatioRise)
        return {};
    for (int c = 1; c <= std::min(u.NumCylinders, 10); ++c) {
        const CylinderData& C = u.Cylinders(c);
        if (C.Omitted || C.Stage < 1 || C.Stage > 6)
            continue;
        const CylinderEndData &he = C.HE, &ce = C.CE;
        auto card = [](const CylinderEndData& e) {
            return e.PressureMinPsia > 0 ? (2.0 * e.PdPsia + e.PressureMaxPsia) / (2.0 * e.PsPsia + e.PressureMinPsia)
                                         : 1.0;
        };
        double O, T0;
        if (C.NoHeatingAllowance) {
            O = he.Active ? card(he) : card(ce);
            T0 = he.Active ? he.TsR : ce.TsR;
        } else if (he.Active && ce.Active) {
            const double den = 2.0 * (he.PsPsia + ce.PsPsia) + he.PressureMinPsia + ce.PressureMinPsia;
            O = den > 0 ? (2.0 * (he.PdPsia + ce.PdPsia) + he.PressureMaxPsia + ce.PressureMaxPsia) / den : 1.0;
            T0 = he.TsR;
        } else {
            O = he.Active ? card(he) : card(ce);
            T0 = he.Active ? he.TsR : ce.TsR;
        }
        const StageData& S = u.Stages(C.Stage);
        const double Tc = std::pow(O, ((1 - 1 / double(S.GasK)) + S.OneMinusInvK) / 2) * T0;
        for (int i = 0; i < 2; ++i) {
            const CylinderEndData& e = i == 0 ? he : ce;
            const double solved = k.Run.EndMemo(c, i).SolvedTdR;
            const double want = std::min(1050.0, solved + std::min(15.0, std::max(1.0, Tc - solved)));
            const std::string end = "cylinder " + std::to_string(c) + (i == 0 ? " head end" : " crank end");
            if (std::fabs(e.TdR - want) > 1e-3 * want)
                return end + " at " + std::to_string(e.TdR) + " degR where its card gives " + std::to_string(want);
            if (e.Active && want > e.MaxDischargeTempF + 459.67 + 0.01 && (k.LimitFlags & LimitHighCylTemp) == 0)
                return end + " at " + std::to_string(e.TdR) + " degR above its limit without a bit";
        }
    }
    return {};
}

//! Solves the unit drawn from `seed` in every course and counts each point
//! that differs from a fresh kernel's.
void CompareUnit(unsigned seed, Tally& tally, bool aga8Hot = false)
{
    int& valid = tally.valid;
    int& hotEnds = tally.hotEnds;
    int& differing = tally.differing;
    int& reported = tally.reported;
    const DrawnUnit u = DrawUnit(seed, aga8Hot);
    const Kernel& base = *u.Base;
    const std::size_t count = u.Points.size();
    std::vector<PointOut> fresh(count);
    for (std::size_t i = 0; i < count; ++i) {
        auto k = std::make_unique<Kernel>(base);
        fresh[i] = SolvePoint(*k, u.Points[i]);
        valid += fresh[i].Load != InvalidResult ? 1 : 0;
        if (fresh[i].Load != InvalidResult) {
            const std::string unsound = UnsoundFigure(*k, fresh[i], tally.idleEnds);
            if (!unsound.empty() && ++tally.unsound <= 10)
                ADD_FAILURE() << u.Text << ", point " << i << " (valid): " << unsound;
            ++tally.endsCompared;
            const std::string away = EndAwayFromItsSolvedPressures(*k, tally.endsInVacuum);
            if (!away.empty() && ++tally.endsAway <= 10)
                ADD_FAILURE() << u.Text << ", point " << i << ": " << away;
            if (k->Unit(1).Gas(std::clamp(k->CurGasSet, 1, 6)).Humidity > 0) {
                ++tally.dryCompared;
                const std::string dry = DryGasApart(*k);
                if (!dry.empty() && ++tally.dryApart <= 10)
                    ADD_FAILURE() << u.Text << ", point " << i << ": " << dry;
            }
            if (RulesOf(u.Maker).pressureRatioRise) {
                ++tally.risesCompared;
                const std::string rise = RiseApartFromTheCard(*k);
                if (!rise.empty() && ++tally.risesApart <= 10)
                    ADD_FAILURE() << u.Text << ", point " << i << ": " << rise;
            }
        }
        if (u.Stages > 1 && fresh[i].Load != InvalidResult) {
            ++tally.flowsCompared;
            if (!FlowsAgreeOrCarryABit(*k, u) && ++tally.flowsApart <= 10)
                ADD_FAILURE() << u.Text << ", point " << i << ": stage flows " << StagesApart(*k)
                              << " apart without a limit bit";
        }
        for (const auto& cylinder : fresh[i].End)
            for (const EndOut& e : cylinder)
                hotEnds += e.TdR == 1050.0f ? 1 : 0;
    }
    auto check = [&](std::vector<PointOut>& got, const char* how) {
        for (std::size_t i = 0; i < count; ++i) {
            // A point without a solution shows its load, flow and
            // messages only; the record holds no state of it.
            if ((fresh[i].Limits & LimitNoGoal) != 0 && fresh[i].Load == InvalidResult) {
                std::memcpy(got[i].Stage, fresh[i].Stage, sizeof got[i].Stage);
                std::memcpy(got[i].End, fresh[i].End, sizeof got[i].End);
            }
            if (got[i] == fresh[i])
                continue;
            ++differing;
            if (++reported <= 10)
                ADD_FAILURE() << u.Text << ", point " << i << " (" << u.Points[i].PsPsig << " / "
                              << u.Points[i].PdPsig << " psig, load step " << u.Points[i].LoadStep << "), " << how
                              << ": load " << got[i].Load << " against " << fresh[i].Load << ", limits "
                              << got[i].Limits << " against " << fresh[i].Limits;
        }
    };
    std::vector<PointOut> got(count);
    {
        auto k = std::make_unique<Kernel>(base);
        for (std::size_t i = 0; i < count; ++i)
            got[i] = SolvePoint(*k, u.Points[i]);
        check(got, "forwards");
    }
    {
        auto k = std::make_unique<Kernel>(base);
        for (std::size_t i = count; i-- > 0;)
            got[i] = SolvePoint(*k, u.Points[i]);
        check(got, "backwards");
    }
    for (int threads : {1, 4}) {
        SweepOptions opt;
        opt.Threads = threads;
        SweepCells(base, std::span(got), [&](Kernel& k, int i) {
            return SolvePoint(k, u.Points[static_cast<std::size_t>(i)]);
        }, opt);
        check(got, threads == 1 ? "1 thread" : "4 threads");
    }
    {
        // The window evaluates an invalid point regardless; the valid
        // ones are the map's.
        auto k = std::make_unique<Kernel>(base);
        for (std::size_t i = 0; i < count; ++i) {
            got[i] = WindowPoint(*k, u.Points[i]);
            if (fresh[i].Load == InvalidResult)
                got[i] = fresh[i];
        }
        check(got, "window");
    }
    {
        auto k = std::make_unique<Kernel>(base);
        for (std::size_t i = 0; i < count; ++i) {
            got[i] = CrankAngleWindowPoint(*k, u.Points[i]);
            if (fresh[i].Load == InvalidResult)
                got[i] = fresh[i];
        }
        check(got, "crank-angle window");
    }
    tally.pointsSolved += static_cast<int>(count);
}

} // namespace

TEST(RandomUnits, EveryPointAsOnAFreshKernel)
{
    const int units = EnvInt("ZOLT_RANDOM_UNITS", 300);
    const unsigned first = static_cast<unsigned>(EnvInt("ZOLT_RANDOM_SEED", 51));
    Tally t;
    for (int n = 0; n < units; ++n)
        CompareUnit(first + static_cast<unsigned>(n), t);
    const int pointsSolved = t.pointsSolved, valid = t.valid, hotEnds = t.hotEnds, differing = t.differing;
    std::printf("random units: %d units, %d points (%d valid, %d ends at the cap), %d differences; %d solved "
                "points of more stages, %d with their stage flows apart and no limit bit; %d solved points, %d "
                "with an end shown away from the pressures it was solved at (%d ends without suction "
                "pressure not compared)\n",
                units, pointsSolved, valid, hotEnds, differing, t.flowsCompared, t.flowsApart, t.endsCompared,
                t.endsAway, t.endsInVacuum);
    std::printf("valid points with a figure that is no number or an end without volume in use: %d (%d ends "
                "without volume seen); %d solved points heated by their card, %d with an end apart from it\n",
                t.unsound, t.idleEnds, t.risesCompared, t.risesApart);
    std::printf("solved points of wet gas: %d, %d with an end's dry-gas fraction apart from its suction gas\n",
                t.dryCompared, t.dryApart);
    EXPECT_EQ(t.unsound, 0);
    EXPECT_EQ(t.risesApart, 0);
    EXPECT_EQ(t.dryApart, 0);
    EXPECT_GT(t.dryCompared, 0) << "the draws must give wet gas";
    EXPECT_GT(t.risesCompared, 0) << "the draws must give card-heated points";
    EXPECT_GT(t.idleEnds, 0) << "the draws must give ends without a bore";
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(t.flowsApart, 0);
    EXPECT_EQ(t.endsAway, 0);
    EXPECT_GT(valid, pointsSolved / 3) << "the draws must give solved points";
    EXPECT_GT(hotEnds, 0) << "the draws must reach the temperature cap";
}

// A point without a solution ("Non-obtainable Goal") has no load or flow in
// the load steps' table whichever checks are turned off: the limit-errors
// window's mask drops that bit with any box left unticked (here the liquids
// check), yet the table must not show the unsolved point's figures.
TEST(RandomUnits, NoGoalPointsStayWithoutResultUnderAnyChecks)
{
    const int units = std::max(EnvInt("ZOLT_RANDOM_UNITS", 300) / 3, 20);
    const unsigned first = static_cast<unsigned>(EnvInt("ZOLT_RANDOM_SEED", 51));
    int noGoal = 0, shown = 0;
    for (int n = 0; n < units; ++n) {
        const DrawnUnit u = DrawUnit(first + static_cast<unsigned>(n));
        for (const Point& p : u.Points) {
            // The table's row of the point with every check on, then with
            // the narrower mask.
            const auto row = [&](std::int32_t mask) {
                auto k = std::make_unique<Kernel>(*u.Base);
                SolvePoint(*k, p);
                k->LimitChecksMask = mask;
                k->LimitFlags = 0;
                SetPoint(*k, p.Rpm, p.Ts1F, p.PsPsig, p.PdPsig, p.LoadStep);
                RunAllLoadSteps(*k);
                return k->LoadStepResults(p.LoadStep);
            };
            const LoadStepResult all = row(AllLimitChecks);
            if ((all.Flags & LimitNoGoal) == 0 || all.Load != InvalidResult)
                continue;
            ++noGoal;
            const LoadStepResult narrower = row(AllLimitChecks & ~(LimitLiquids | LimitNoGoal));
            if ((narrower.Load != InvalidResult || narrower.Flow != InvalidResult || (narrower.Flags & LimitNoGoal) == 0)
                && ++shown <= 10)
                ADD_FAILURE() << u.Text << ": point " << p.PsPsig << " / " << p.PdPsig << " psig, load step "
                              << p.LoadStep << " shows load " << narrower.Load << ", flow " << narrower.Flow
                              << ", limits " << narrower.Flags;
        }
    }
    std::printf("points without a solution: %d, shown with figures under a narrower mask: %d\n", noGoal, shown);
    EXPECT_GT(noGoal, 0) << "the draws must give points without a solution";
    EXPECT_EQ(shown, 0);
}

// Multi-stage units of makers 6 and 32 with a dynamic k: the first pass forms
// a stage's suction temperature with the stage's k before evaluating it, so a
// k left by the point before must not enter.
TEST(RandomUnits, MakerSixAndThirtyTwoAfterOtherPoints)
{
    Tally t;
    for (unsigned seed : {501u, 529u, 533u, 619u, 773u, 944u, 1275u, 1961u})
        CompareUnit(seed, t);
    EXPECT_EQ(t.differing, 0);
    EXPECT_GT(t.valid, 0);
}

// Maker 32 units without a solution at a point whose rod loads stopped at a
// throw (no polytropic exponent for its ends) while its load is still formed:
// the ends' loss-heated discharge temperatures must not take the card
// pressure extremes an earlier point recorded on the throws left out.
TEST(RandomUnits, MakerThirtyTwoWithoutSolutionAfterOtherPoints)
{
    Tally t;
    for (unsigned seed : {2016u, 2593u, 2845u})
        CompareUnit(seed, t);
    EXPECT_EQ(t.differing, 0);
}

// One-stage units of the makers that heat the suction next to a deactivated
// end: the main window solves the point a second time after copying the
// stage's net suction temperature into its entered one, and the heated
// suction is formed from the entered temperature.
TEST(RandomUnits, HeatedSuctionOfOneStageInTheWindowsCourse)
{
    Tally t;
    for (unsigned seed : {512u, 583u, 887u, 1133u, 1580u, 1770u, 2775u, 3143u, 3742u, 4700u})
        CompareUnit(seed, t);
    EXPECT_EQ(t.differing, 0);
    EXPECT_GT(t.valid, 0);
}

// ---- The same machine in other words ------------------------------------

namespace {

//! Limit bits of the rod-load calculation: the detailed one (with the
//! connecting rod) and the flange gas-load check behind it.
constexpr std::int32_t RodLoadBits = LimitGasRodLoad | LimitNetRodLoad | LimitPinReversal | LimitOppositeForce |
                                     LimitTwiceTension | LimitTotalRodLoad | LimitCrankPinLoad;

//! New numbers of the cylinders and throws, indexed by the old ones.
struct Renumbering {
    int NewCylinder[11] = {};
    int NewThrow[11] = {};
};

//! Another order of the cylinders and another numbering of the throws.  With
//! `keepOrder` each stage's and each throw's cylinders keep their order among
//! themselves, so that a sum over a stage or a throw adds its terms in the
//! same order; without it any cylinder may come first, but a tandem section
//! still after the cylinder it sits behind (what marks it a section).
Renumbering DrawRenumbering(const UnitData& u, Draw& d, bool keepOrder)
{
    Renumbering r;
    const int n = u.NumCylinders;
    bool placed[11] = {};
    for (int next = 1; next <= n; ++next) {
        if (!keepOrder) {
            int ready[10];
            int count = 0;
            for (int c = 1; c <= n; ++c) {
                int behind = 0;
                for (int b = c - 1; b >= 1 && behind == 0 && u.Cylinders(c).NoHeatingAllowance; --b)
                    behind = u.Cylinders(b).Throw == u.Cylinders(c).Throw ? b : 0;
                if (!placed[c] && (behind == 0 || placed[behind]))
                    ready[count++] = c;
            }
            const int c = ready[d.Int(0, count - 1)];
            placed[c] = true;
            r.NewCylinder[c] = next;
            continue;
        }
        // The cylinders whose stage and throw have no unplaced cylinder before them.
        int ready[10];
        int count = 0;
        for (int c = 1; c <= n; ++c) {
            if (placed[c])
                continue;
            bool first = true;
            for (int b = 1; b < c && first; ++b)
                first = placed[b] || (u.Cylinders(b).Stage != u.Cylinders(c).Stage &&
                                      u.Cylinders(b).Throw != u.Cylinders(c).Throw);
            if (first)
                ready[count++] = c;
        }
        const int c = ready[d.Int(0, count - 1)];
        placed[c] = true;
        r.NewCylinder[c] = next;
    }
    int throws[10];
    for (int t = 1; t <= u.NumThrows; ++t)
        throws[t - 1] = t;
    for (int i = u.NumThrows - 1; i > 0; --i)
        std::swap(throws[i], throws[d.Int(0, i)]);
    for (int t = 1; t <= u.NumThrows; ++t)
        r.NewThrow[throws[t - 1]] = t;
    return r;
}

//! Makes a changed record current again, as Finish did for the drawn one.
void FinishAgain(Kernel& k)
{
    k.CurUnit = 0;
    SelectUnit(k, 1, false);
    SetGasConditions(k, k.Unit(1).BasePressurePSIA, k.Unit(1).BaseTemperatureR);
    SetAmbientTemperature(k, 65.0f);
    InitUnitForRun(k, 1);
}

//! The machine of `base` described with the cylinders and throws of `r`: each
//! cylinder with its ends, load-step entries and parasitic factors in its new
//! slot, on its throw's new number; each throw's limits and weights under its
//! new number, naming its cylinders by their new numbers.
std::unique_ptr<Kernel> Renumbered(const Kernel& base, const Renumbering& r)
{
    auto k = std::make_unique<Kernel>(base);
    const UnitData& b = base.Unit(1);
    UnitData& u = k->Unit(1);
    for (int c = 1; c <= b.NumCylinders; ++c) {
        const int n = r.NewCylinder[c];
        u.Cylinders(n) = b.Cylinders(c);
        u.Cylinders(n).Throw = r.NewThrow[b.Cylinders(c).Throw];
        for (int ls = 1; ls <= b.NumLoadSteps; ++ls)
            u.LoadSteps(ls).Cyl(n) = b.LoadSteps(ls).Cyl(c);
        for (int ls = 0; ls <= 150; ++ls) {
            k->ParasiticFactorHE(n, ls) = base.ParasiticFactorHE(c, ls);
            k->ParasiticFactorCE(n, ls) = base.ParasiticFactorCE(c, ls);
        }
    }
    // A throw that names no cylinder names cylinder 1.
    auto newCylinder = [&](std::int32_t c) { return r.NewCylinder[c > 0 && c <= b.NumCylinders ? c : 1]; };
    for (int t = 1; t <= b.NumThrows; ++t) {
        ThrowData& th = u.Throws(r.NewThrow[t]);
        th = b.Throws(t);
        th.CylNum1 = newCylinder(b.Throws(t).CylNum1);
        th.CylNum2 = newCylinder(b.Throws(t).CylNum2);
    }
    FinishAgain(*k);
    return k;
}

//! A point of the renumbered machine in the base numbering.
PointOut InBaseNumbering(const PointOut& p, const Renumbering& r, const UnitData& b)
{
    PointOut q = p;
    for (int c = 1; c <= b.NumCylinders; ++c) {
        std::memcpy(q.End[c - 1], p.End[r.NewCylinder[c] - 1], sizeof q.End[c - 1]);
        q.BHP[c - 1] = p.BHP[r.NewCylinder[c] - 1];
    }
    for (int t = 1; t <= b.NumThrows; ++t)
        std::memcpy(q.NetLoad[t - 1], p.NetLoad[r.NewThrow[t] - 1], sizeof q.NetLoad[t - 1]);
    return q;
}

std::string Numbering(const Renumbering& r, const UnitData& b)
{
    std::string s = "cylinders";
    for (int c = 1; c <= b.NumCylinders; ++c)
        s += " " + std::to_string(c) + "->" + std::to_string(r.NewCylinder[c]);
    s += ", throws";
    for (int t = 1; t <= b.NumThrows; ++t)
        s += " " + std::to_string(t) + "->" + std::to_string(r.NewThrow[t]);
    return s;
}

//! The largest difference between the figures of two points, as a share of
//! the larger (a throw's net loads: of the largest of the throw's), a
//! difference below 1e-6 counting as none; infinite where their bits or
//! cooler lines differ.
float LargestShareApart(const PointOut& a, const PointOut& b)
{
    if (a.Limits != b.Limits || a.Warnings != b.Warnings || a.CoolerWarning != b.CoolerWarning)
        return std::numeric_limits<float>::infinity();
    float largest = 0;
    auto compare = [&](const void* x, const void* y, std::size_t bytes) {
        std::vector<float> fx(bytes / sizeof(float)), fy(bytes / sizeof(float));
        std::memcpy(fx.data(), x, bytes);
        std::memcpy(fy.data(), y, bytes);
        for (std::size_t i = 0; i < fx.size(); ++i) {
            const float d = std::fabs(fx[i] - fy[i]);
            if (d > 1e-6f)
                largest = std::max(largest, std::isfinite(d) ? d / std::max(std::fabs(fx[i]), std::fabs(fy[i]))
                                                             : std::numeric_limits<float>::infinity());
            else if (std::isnan(fx[i]) != std::isnan(fy[i]))
                largest = std::numeric_limits<float>::infinity();
        }
    };
    const float ab[2] = {a.Load, a.Flow}, bb[2] = {b.Load, b.Flow};
    compare(ab, bb, sizeof ab);
    compare(a.Stage, b.Stage, sizeof a.Stage);
    compare(a.End, b.End, sizeof a.End);
    compare(a.BHP, b.BHP, sizeof a.BHP);
    // A throw's net load in one direction is a share of the larger of its
    // two: near a reversal it is the small difference of large gas and
    // inertia loads, which moves by the pounds the throw's loads move.
    for (int t = 0; t < 10; ++t) {
        const float scale = std::max({std::fabs(a.NetLoad[t][0]), std::fabs(a.NetLoad[t][1]),
                                      std::fabs(b.NetLoad[t][0]), std::fabs(b.NetLoad[t][1])});
        for (int i = 0; i < 2; ++i) {
            const float d = std::fabs(a.NetLoad[t][i] - b.NetLoad[t][i]);
            if (d > 1e-6f)
                largest = std::max(largest, std::isfinite(d) ? d / scale : std::numeric_limits<float>::infinity());
            else if (std::isnan(a.NetLoad[t][i]) != std::isnan(b.NetLoad[t][i]))
                largest = std::numeric_limits<float>::infinity();
        }
    }
    return largest;
}

//! How far the renumbered machine's results may lie from the drawn one's when
//! a stage's or a throw's cylinders come in another order: their sums then
//! add in another order, and the solve and its loss heating converge from
//! there, some 0.3 % apart at most over 10,000 units whatever the maker.
//! Not the width of the band a maker's solve stops in (2.5 % for some): both
//! numberings start from the same guess and take the same steps, so they
//! stop at the same place in it, and a term that follows the numbering (a
//! stage's mean bore taken from one cylinder) lies inside that band.
constexpr float ReorderedShare = 5e-3f;

//! Throws that differ from one another in half the units, drawn apart from
//! the unit: reciprocating weights of their own (some throws without a
//! pin-reversal weight, or with a net weight that leaves only the gas forces),
//! and rod-load limits of their own, some tight enough to fail.
void DrawThrowsApart(UnitData& u, unsigned seed)
{
    Draw d(seed * 2654435761u + 101u);
    if (d.Chance(0.5f))
        return;
    auto limit = [&d] { return d.Chance(0.1f) ? d.Real(5000, 80000) : 1e7f; };
    for (int t = 1; t <= u.NumThrows; ++t) {
        ThrowData& th = u.Throws(t);
        th.NetRLWeight = d.Chance(0.06f) ? 0.005f : d.Real(150, 450);
        th.PinReversalWeight = d.Chance(0.2f) ? 0.0f : d.Chance(0.06f) ? 0.005f : d.Real(200, 450);
        th.MaxGasRLComp = limit();
        th.MaxGasRLTens = limit();
        th.MaxNetRLComp = limit();
        th.MaxNetRLTens = limit();
        th.RecalcInertia = True;
    }
}

//! The rows every load step of the point leaves, as the load-step choice
//! runs them (every throw checked).
std::vector<LoadStepResult> LoadStepRows(Kernel& k, const Point& p)
{
    SetPoint(k, p.Rpm, p.Ts1F, p.PsPsig, p.PdPsig, p.LoadStep);
    RunAllLoadSteps(k);
    std::vector<LoadStepResult> rows;
    for (int ls = 1; ls <= k.NumLoadSteps; ++ls)
        rows.push_back(k.LoadStepResults(ls));
    return rows;
}

//! The unit drawn from `seed` (some cylinders the tandem sections of their
//! throws, its throws with weights and limits of their own), and the same
//! unit with its cylinders and throws renumbered,
//! solved point by point on fresh kernels: the same results, bit for bit
//! where each stage's and throw's cylinders keep their order, within
//! ReorderedShare where they come in any order.  The unit's load sums every
//! cylinder, so its terms come in another order: it may differ in the last
//! bits.  A point without a result stops at the first throw that fails its
//! rod loads (the maps' quick check), so another throw may fail first and
//! name another rod-load bit.  The load-step rows of each point, where every
//! throw is checked, keep the same results and bits.
void CompareRenumbered(unsigned seed, Tally& tally)
{
    const DrawnUnit u = DrawUnit(seed);
    UnitData& b = u.Base->Unit(1);
    DrawThrowsApart(b, seed);
    Draw d(seed ^ 0x5bd1e995u);
    // A cylinder behind another on its throw is at times its tandem section,
    // as a kernel file marks it.
    std::string tandem;
    for (int c = 2; c <= b.NumCylinders; ++c)
        for (int e = 1; e < c; ++e)
            if (b.Cylinders(e).Throw == b.Cylinders(c).Throw && !b.Cylinders(c).NoHeatingAllowance && d.Chance(0.5f)) {
                b.Cylinders(c).NoHeatingAllowance = True;
                tandem += " " + std::to_string(c);
            }
    const Renumbering ordered = DrawRenumbering(b, d, true);
    const Renumbering any = DrawRenumbering(b, d, false);
    // One kernel takes each machine afresh (a copy of its record).
    auto k = std::make_unique<Kernel>();
    for (const Renumbering* r : {&ordered, &any}) {
        const bool keptOrder = r == &ordered;
        const auto renumbered = Renumbered(*u.Base, *r);
        for (std::size_t i = 0; i < u.Points.size(); ++i) {
            *k = *u.Base;
            const PointOut want = SolvePoint(*k, u.Points[i]);
            *k = *renumbered;
            PointOut got = InBaseNumbering(SolvePoint(*k, u.Points[i]), *r, b);
            ++tally.pointsSolved;
            tally.valid += want.Load != InvalidResult ? 1 : 0;
            if (std::fabs(got.Load - want.Load) <= 1e-6f * std::fabs(want.Load))
                got.Load = want.Load;
            if (want.Load == InvalidResult && got.Load == InvalidResult && (want.Limits & RodLoadBits) != 0 &&
                (got.Limits & RodLoadBits) != 0 && ((got.Limits ^ want.Limits) & ~RodLoadBits) == 0)
                got.Limits = want.Limits;
            // A point without a solution shows its load, flow and messages
            // only: where its solve came in another order, the figures it
            // gave up at and the limits it met on its way are another's;
            // it is without a solution all the same.
            if (!keptOrder && want.Load == InvalidResult && got.Load == InvalidResult &&
                ((want.Limits ^ got.Limits) & LimitNoGoal) == 0) {
                std::memcpy(got.Stage, want.Stage, sizeof got.Stage);
                std::memcpy(got.End, want.End, sizeof got.End);
                std::memcpy(got.BHP, want.BHP, sizeof got.BHP);
                std::memcpy(got.NetLoad, want.NetLoad, sizeof got.NetLoad);
                got.Limits = want.Limits;
                got.Warnings = want.Warnings;
            }
            const float apart = keptOrder ? 0.0f : LargestShareApart(got, want);
            if (!keptOrder)
                tally.largestReordered = std::max(tally.largestReordered, apart);
            if (keptOrder ? got == want : apart <= ReorderedShare)
                continue;
            ++tally.differing;
            if (++tally.reported <= 10)
                ADD_FAILURE() << u.Text << (tandem.empty() ? "" : ", tandem sections" + tandem) << ", "
                              << Numbering(*r, b) << (keptOrder ? "" : " (any order)") << ", point " << i
                              << ": load " << got.Load << " / flow " << got.Flow << " against " << want.Load
                              << " / " << want.Flow << ", limits " << got.Limits << " against " << want.Limits
                              << (keptOrder ? "" : ", figures apart by " + std::to_string(apart));
        }
        for (std::size_t i = 0; i < u.Points.size(); ++i) {
            *k = *u.Base;
            const std::vector<LoadStepResult> want = LoadStepRows(*k, u.Points[i]);
            *k = *renumbered;
            const std::vector<LoadStepResult> got = LoadStepRows(*k, u.Points[i]);
            for (std::size_t ls = 0; ls < want.size(); ++ls) {
                const LoadStepResult &w = want[ls], &g = got[ls];
                ++tally.rowsCompared;
                const bool bothWithout = w.Load == InvalidResult && g.Load == InvalidResult;
                // Without a result, a solve in another order may meet other
                // limits on its way (as the points above).
                const bool sameBits = w.Flags == g.Flags || (!keptOrder && bothWithout &&
                                                             ((w.Flags ^ g.Flags) & LimitNoGoal) == 0);
                const float share = keptOrder ? 1e-6f : ReorderedShare;
                auto near = [share](float x, float y) {
                    return x == y || std::fabs(x - y) <= share * std::max(std::fabs(x), std::fabs(y));
                };
                if (sameBits && near(w.Load, g.Load) && (keptOrder ? w.Flow == g.Flow : near(w.Flow, g.Flow)))
                    continue;
                ++tally.differing;
                if (++tally.reported <= 10)
                    ADD_FAILURE() << u.Text << (tandem.empty() ? "" : ", tandem sections" + tandem) << ", "
                                  << Numbering(*r, b) << (keptOrder ? "" : " (any order)") << ", point " << i
                                  << ", load-step row " << ls + 1 << ": load " << g.Load << " / flow " << g.Flow
                                  << " against " << w.Load << " / " << w.Flow << ", limits " << g.Flags
                                  << " against " << w.Flags;
            }
        }
    }
}

//! The first end in use of a point solved with its connecting rod and
//! without it whose card the run without the rod does not draw, or whose
//! discharge temperature lies further than `within` degR from the one with
//! the rod; empty when none.  `largest` takes the largest distance seen.
std::string RiseLostWithoutTheRod(const Kernel& withRod, const Kernel& without, float within, float& largest)
{
    const UnitData &a = withRod.Unit(1), &b = without.Unit(1);
    for (int c = 1; c <= std::min(a.NumCylinders, 10); ++c) {
        const CylinderData &A = a.Cylinders(c), &B = b.Cylinders(c);
        if (A.Omitted || A.Stage < 1 || A.Stage > 6)
            continue;
        for (int i = 0; i < 2; ++i) {
            const CylinderEndData& x = i == 0 ? A.HE : A.CE;
            const CylinderEndData& y = i == 0 ? B.HE : B.CE;
            if (!x.Active || !(x.PressureMinPsia > 0))
                continue;
            const std::string end = "cylinder " + std::to_string(c) + (i == 0 ? " head end" : " crank end");
            if (!(y.PressureMinPsia > 0))
                return end + " draws no card without the rod";
            const float d = std::fabs(y.TdR - x.TdR);
            largest = std::max(largest, d);
            if (d > within)
                return end + " at " + std::to_string(y.TdR) + " degR without the rod, " + std::to_string(x.TdR) +
                       " with it";
        }
    }
    return {};
}

//! The unit drawn from `seed` with its connecting-rod length and with that
//! box left blank ("not required unless performing detailed rod load
//! calculations"), both evaluated whatever their limits: every result but the
//! rod loads the same.  Without the rod the flange gas loads are checked
//! alone, so the rod-load bits may differ, and the detailed calculation's
//! own failure (an end without a re-expansion exponent) is not met.  The
//! makers whose cylinders heat with their card's pressure ratio draw the card
//! without the rod's angularity: each end takes the rise of that card, a
//! little apart from the one the rod's card gives (some 1.6 degR at most over
//! 2,000 units; within 3 here).
void CompareWithoutConRod(unsigned seed, Tally& tally)
{
    const DrawnUnit u = DrawUnit(seed);
    const bool cardRise = RulesOf(u.Base->Unit(1).OEMID).pressureRatioRise;
    for (std::size_t i = 0; i < u.Points.size(); ++i) {
        const auto withRod = std::make_unique<Kernel>(*u.Base);
        withRod->NoClipping = True;
        PointOut want = SolvePoint(*withRod, u.Points[i]);
        auto k = std::make_unique<Kernel>(*u.Base);
        k->NoClipping = True;
        k->Unit(1).ConRodLengthIn = 0;
        PointOut got = SolvePoint(*k, u.Points[i]);
        ++tally.pointsSolved;
        tally.valid += want.Load != InvalidResult ? 1 : 0;
        if ((want.Limits & ~got.Limits & LimitNoGoal) != 0)
            continue; // the detailed rod loads found an end without an exponent
        std::memset(want.NetLoad, 0, sizeof want.NetLoad);
        std::memset(got.NetLoad, 0, sizeof got.NetLoad);
        want.Limits &= ~RodLoadBits;
        got.Limits &= ~RodLoadBits;
        // Without a connecting rod the card is drawn without the rod's
        // angularity: each end is held to the rise of that card and to its
        // limit bit, and lies near where the rod's card puts it.
        std::string rise;
        if (cardRise) {
            if (got.Load != InvalidResult)
                rise = RiseApartFromTheCard(*k);
            if (rise.empty() && got.Load != InvalidResult && want.Load != InvalidResult)
                rise = RiseLostWithoutTheRod(*withRod, *k, 3.0f, tally.largestRiseApart);
            for (int c = 0; c < 10; ++c)
                for (int e = 0; e < 2; ++e)
                    got.End[c][e].TdR = want.End[c][e].TdR;
            constexpr std::int32_t heatBits = LimitHighCylTemp | LimitNonLube;
            got.Limits = (got.Limits & ~heatBits) | (want.Limits & heatBits);
        }
        if (got == want && rise.empty())
            continue;
        ++tally.differing;
        if (++tally.reported <= 10)
            ADD_FAILURE() << u.Text << ", point " << i << " without the connecting rod"
                          << (rise.empty() ? "" : " (" + rise + ")") << ": load " << got.Load
                          << " / flow " << got.Flow << " against " << want.Load << " / " << want.Flow << ", limits "
                          << got.Limits << " against " << want.Limits;
    }
}

} // namespace

// The same machine described in another order (its cylinders in other slots,
// its throws, with their own weights and limits, under other numbers, the
// throws naming their cylinders anew) gives the same unit results and the
// same load-step rows, also where a stage's or a throw's cylinders come in
// another order among themselves.
TEST(RandomUnits, SameMachineInAnotherOrder)
{
    const int units = EnvInt("ZOLT_RANDOM_UNITS", 300);
    const unsigned first = static_cast<unsigned>(EnvInt("ZOLT_RANDOM_SEED", 51)) + 3000000u;
    Tally t;
    for (int n = 0; n < units; ++n)
        CompareRenumbered(first + static_cast<unsigned>(n), t);
    std::printf("renumbered units: %d units, %d points (%d valid), %d load-step rows, %d differences; figures of "
                "the renumberings in any order apart by %g at most\n", units, t.pointsSolved, t.valid,
                t.rowsCompared, t.differing, t.largestReordered);
    EXPECT_EQ(t.differing, 0);
    EXPECT_GT(t.valid, t.pointsSolved / 3) << "the draws must give solved points";
}

// Multi-stage units whose stage balance stops at the measure or search pass
// where the ends' flows come within the tolerance: the stages' displacements,
// clearances, swept volumes and flows must not take the last bits of their
// cylinders' order, or one numbering stops a pass before the other, or finds
// no goal where the other finds one.
TEST(RandomUnits, SameMultiStageMachineInAnotherOrderStopsAtTheSamePass)
{
    Tally t;
    for (unsigned seed : {3006895u, 3007929u, 3008949u, 3009846u})
        CompareRenumbered(seed, t);
    EXPECT_EQ(t.differing, 0);
    EXPECT_GT(t.valid, 0);
}

// A box the window calls not required changes no result when left blank: the
// connecting-rod length enters the detailed rod loads only.
TEST(RandomUnits, BlankConnectingRodChangesNoPerformance)
{
    const int units = EnvInt("ZOLT_RANDOM_UNITS", 300);
    const unsigned first = static_cast<unsigned>(EnvInt("ZOLT_RANDOM_SEED", 51)) + 4000000u;
    Tally t;
    for (int n = 0; n < units; ++n)
        CompareWithoutConRod(first + static_cast<unsigned>(n), t);
    std::printf("units without a connecting rod: %d units, %d points (%d valid), %d differences; ends heated by "
                "their card apart by %g degR at most\n", units, t.pointsSolved, t.valid, t.differing,
                t.largestRiseApart);
    EXPECT_EQ(t.differing, 0);
    EXPECT_GT(t.valid, t.pointsSolved / 3) << "the draws must give solved points";
}

// A maker 6 unit whose cylinders have both ends in use and end pressure
// drops: without a connecting rod the rise comes from the ends' summed
// pressures, a little above what their card gives at one point.
TEST(RandomUnits, BlankConnectingRodOnCylindersWithBothEndsInUse)
{
    Tally t;
    CompareWithoutConRod(4001394u, t);
    EXPECT_EQ(t.differing, 0);
    EXPECT_GT(t.valid, 0);
}

namespace {

//! Opens the record of `model` in `k` as the program opens a model or kernel
//! file after other models: the kernel forgets the earlier models and takes
//! the unit record and the settings the file carries, then the analysis makes
//! the unit current again.  Everything else stays as the earlier models left
//! it.
void OpenRecord(Kernel& k, const Kernel& model)
{
    ForgetEarlierModels(k);
    k.Unit(1) = model.Unit(1);
    k.Constraints = model.Constraints;
    k.ParasiticFactorHE = model.ParasiticFactorHE;
    k.ParasiticFactorCE = model.ParasiticFactorCE;
    k.VardenCoefs = model.VardenCoefs;
    k.LimitChecksMask = model.LimitChecksMask;
    k.AtmPressPSIA = model.AtmPressPSIA;
    k.CrankAngleStepSetting = model.CrankAngleStepSetting;
    k.CrankAngleStep = model.CrankAngleStep;
    k.NoClipping = model.NoClipping;
    k.AGA8Slots = model.AGA8Slots;
    k.AGA8CurrentSlot = model.AGA8CurrentSlot;
    // The program's own: the AGA-8 constants read once.
    k.ProgramFolder = model.ProgramFolder;
    k.AGAConstants = model.AGAConstants;
    k.AGAConstantsLoaded = model.AGAConstantsLoaded;
    k.CurUnit = 0;
    SelectUnit(k, 1, false);
    SetGasConditions(k, k.Unit(1).BasePressurePSIA, k.Unit(1).BaseTemperatureR);
    SetAmbientTemperature(k, 65.0f);
    InitUnitForRun(k, 1);
}

//! Opens the unit drawn from `seed` in `shared`, after whatever records it
//! held, and solves its points; then opens the record as those runs left it
//! (a kernel file written after them) and solves them again.  Each point is
//! compared with a kernel that opened the same record and solved nothing else.
void CompareOpenedAfterOthers(unsigned seed, Kernel& shared, Tally& tally)
{
    const DrawnUnit u = DrawUnit(seed);
    const auto afterRuns = std::make_unique<Kernel>();
    for (const bool reopened : {false, true}) {
        const Kernel& record = reopened ? *afterRuns : *u.Base;
        OpenRecord(shared, record);
        for (std::size_t i = 0; i < u.Points.size(); ++i) {
            auto k = std::make_unique<Kernel>(*u.Base);
            OpenRecord(*k, record);
            const PointOut fresh = SolvePoint(*k, u.Points[i]);
            PointOut got = SolvePoint(shared, u.Points[i]);
            ++tally.pointsSolved;
            tally.valid += fresh.Load != InvalidResult ? 1 : 0;
            // A point without a solution shows its load, flow and messages
            // only.
            if ((fresh.Limits & LimitNoGoal) != 0 && fresh.Load == InvalidResult) {
                std::memcpy(got.Stage, fresh.Stage, sizeof got.Stage);
                std::memcpy(got.End, fresh.End, sizeof got.End);
            }
            if (got == fresh)
                continue;
            ++tally.differing;
            if (++tally.reported <= 10)
                ADD_FAILURE() << u.Text << (reopened ? ", reopened after its runs" : ", opened after other units")
                              << ", point " << i << ": load " << got.Load << " against " << fresh.Load
                              << ", limits " << got.Limits << " against " << fresh.Limits;
        }
        if (!reopened)
            *afterRuns = shared;
    }
}

} // namespace

// Records opened one after another in one kernel, as a user opens files: every
// point as on a kernel that opened only its record.
TEST(RandomUnits, RecordsOpenedOneAfterAnotherInOneKernel)
{
    const int units = EnvInt("ZOLT_RANDOM_UNITS", 300);
    const unsigned first = static_cast<unsigned>(EnvInt("ZOLT_RANDOM_SEED", 51));
    Tally t;
    auto shared = std::make_unique<Kernel>();
    for (int n = 0; n < units; ++n)
        CompareOpenedAfterOthers(first + static_cast<unsigned>(n), *shared, t);
    std::printf("records opened in one kernel: %d units, %d points (%d valid), %d differences\n", units,
                t.pointsSolved, t.valid, t.differing);
    EXPECT_EQ(t.differing, 0);
    EXPECT_GT(t.valid, t.pointsSolved / 3);
}

// Makers 6 and 32 with a dynamic k, each record reopened after its own runs:
// the k those runs left is the reopened record's entered k, as on a kernel
// that never solved the record before.
TEST(RandomUnits, MakerSixAndThirtyTwoReopenedAfterTheirRuns)
{
    Tally t;
    auto shared = std::make_unique<Kernel>();
    for (unsigned seed : {501u, 529u, 533u, 5092u, 5615u})
        CompareOpenedAfterOthers(seed, *shared, t);
    EXPECT_EQ(t.differing, 0);
    EXPECT_GT(t.valid, 0);
}

// Hot AGA-8 units without intercoolers: discharges of 400 degF and more,
// passes hotter still.  Besides coming out as on a fresh kernel, a point
// without the Z-factor limit comes out with the Z check off as with it on:
// only the states a solution keeps are held against the method's range.
TEST(RandomUnits, Aga8HotUnits)
{
    const int units = std::max(EnvInt("ZOLT_RANDOM_UNITS", 300) / 5, 20);
    const unsigned first = static_cast<unsigned>(EnvInt("ZOLT_RANDOM_SEED", 51)) + 1000000u;
    Tally t;
    int compared = 0, checkDiffers = 0;
    for (int n = 0; n < units; ++n) {
        const unsigned seed = first + static_cast<unsigned>(n);
        CompareUnit(seed, t, true);
        const DrawnUnit u = DrawUnit(seed, true);
        for (std::size_t i = 0; i < u.Points.size(); ++i) {
            auto on = std::make_unique<Kernel>(*u.Base), off = std::make_unique<Kernel>(*u.Base);
            off->LimitChecksMask &= ~LimitZFactor;
            const PointOut a = SolvePoint(*on, u.Points[i]), b = SolvePoint(*off, u.Points[i]);
            if ((a.Limits & ~(AllLimitChecks & ~LimitZFactor)) != 0)
                continue; // a Z-factor limit, or bits the narrower mask drops
            ++compared;
            if (a.Load == b.Load && a.Flow == b.Flow && a.Limits == b.Limits)
                continue;
            if (++checkDiffers <= 10)
                ADD_FAILURE() << u.Text << ", point " << i << ": Z check on " << a.Load << " / " << a.Flow
                              << " limits " << a.Limits << ", off " << b.Load << " / " << b.Flow << " limits "
                              << b.Limits;
        }
    }
    std::printf("AGA-8 hot units: %d units, %d points (%d valid), %d differences; %d points with the Z check "
                "off, %d differences\n",
                units, t.pointsSolved, t.valid, t.differing, compared, checkDiffers);
    EXPECT_EQ(t.differing, 0);
    EXPECT_EQ(checkDiffers, 0);
    EXPECT_GT(t.valid, t.pointsSolved / 4) << "the draws must give solved points";
}

namespace {

//! The smallest ratio by which a stage of a point compresses (flange pressures).
float SmallestStageRatio(const PointOut& p, int stages)
{
    float smallest = std::numeric_limits<float>::max();
    for (int s = 1; s <= std::min(stages, 6); ++s)
        smallest = std::min(smallest, p.Stage[s - 1].PdPsia / p.Stage[s - 1].PsPsia);
    return smallest;
}

//! What the typed flow factors did to the points of the units compared.
struct FactorTally {
    int compared = 0, held = 0, solvedPlain = 0, solvedFactored = 0, lost = 0, apart = 0;
};

//! Unit n of the typed-factor course (the first unit of more stages that
//! maker n of the makers' list draws from seed first + 101 n on), its points
//! solved with its flow factors at 1 and with two sets of typed factors: one
//! cylinder's ends at a factor near 1, and two cylinders with factors of their
//! own between 0.8 and 1.25, each end its own; and with one stage's cylinders
//! non-lubricated, which deliver 5 % less of the gas they compress.
void CompareFactoredUnit(int n, unsigned first, FactorTally& t)
{
    constexpr float Near[] = {0.95f, 0.98f, 0.995f, 1.002f, 1.01f, 1.05f};
    struct Variant {
        std::unique_ptr<Kernel> K;
        std::string What;
        float Reach = 0; //!< the largest share a factor moves
    };
    const int maker = Makers[static_cast<std::size_t>(n) % std::size(Makers)];
    unsigned seed = first + 101u * static_cast<unsigned>(n);
    DrawnUnit u = DrawUnit(seed, false, {maker});
    while (u.Stages < 2)
        u = DrawUnit(++seed, false, {maker});
    for (CylinderData& C : u.Base->Unit(1).Cylinders)
        C.HE.FlowAdjFactor = C.CE.FlowAdjFactor = 1;
    const int cylinders = u.Base->NumCylinders;
    Draw d(seed * 374761393u + 11u);
    Variant variants[3] = {{std::make_unique<Kernel>(*u.Base), {}, 0},
                           {std::make_unique<Kernel>(*u.Base), {}, 0},
                           {std::make_unique<Kernel>(*u.Base), {}, 0}};
    {
        const int c = d.Int(1, cylinders);
        const float f = Near[static_cast<std::size_t>(d.Int(0, static_cast<int>(std::size(Near)) - 1))];
        CylinderData& C = variants[0].K->Unit(1).Cylinders(c);
        C.HE.FlowAdjFactor = C.CE.FlowAdjFactor = f;
        variants[0].What = "factor " + std::to_string(f) + " on cylinder " + std::to_string(c);
        variants[0].Reach = std::fabs(f - 1);
    }
    for (int i = 0; i < 2; ++i) {
        const int c = d.Int(1, cylinders);
        CylinderData& C = variants[1].K->Unit(1).Cylinders(c);
        C.HE.FlowAdjFactor = d.Real(0.8f, 1.25f);
        C.CE.FlowAdjFactor = d.Real(0.8f, 1.25f);
        variants[1].What += (i == 0 ? "factors " : ", ") + std::to_string(C.HE.FlowAdjFactor) + " / " +
                            std::to_string(C.CE.FlowAdjFactor) + " on cylinder " + std::to_string(c);
        for (float f : {C.HE.FlowAdjFactor, C.CE.FlowAdjFactor})
            variants[1].Reach = std::max(variants[1].Reach, std::fabs(f - 1));
    }
    // One stage's cylinders non-lubricated (factor 0.95: 5 % less gas
    // delivered), drawn apart so that the other variants stay as they were.
    {
        Draw lube(seed * 2654435769u + 23u);
        const int stage = lube.Int(1, u.Stages);
        UnitData& U = variants[2].K->Unit(1);
        for (int c = 1; c <= cylinders; ++c)
            if (U.Cylinders(c).Stage == stage)
                U.Cylinders(c).LubeFactor = 0.95f;
        SetGasConditions(*variants[2].K, U.BasePressurePSIA, U.BaseTemperatureR);
        variants[2].What = "stage " + std::to_string(stage) + " non-lubricated";
        variants[2].Reach = 0.05f;
    }
    for (std::size_t i = 0; i < u.Points.size(); ++i) {
        auto k = std::make_unique<Kernel>(*u.Base);
        const PointOut plain = SolvePoint(*k, u.Points[i]);
        const bool solved = (plain.Limits & LimitNoGoal) == 0;
        for (const Variant& v : variants) {
            auto kf = std::make_unique<Kernel>(*v.K);
            const PointOut got = SolvePoint(*kf, u.Points[i]);
            const bool solvedWith = (got.Limits & LimitNoGoal) == 0;
            ++t.compared;
            t.solvedPlain += solved ? 1 : 0;
            t.solvedFactored += solvedWith ? 1 : 0;
            const bool atTheEdge = (plain.Limits & (LimitLowVE | LimitInvalidPs)) != 0 ||
                                   !(SmallestStageRatio(plain, u.Stages) >= 1 + 2 * v.Reach);
            if (solved && !atTheEdge) {
                ++t.held;
                if (!solvedWith && ++t.lost <= 10)
                    ADD_FAILURE() << "unit " << n << ", " << u.Text << ", " << v.What << ", point " << i << " ("
                                  << u.Points[i].PsPsig << " / " << u.Points[i].PdPsig
                                  << " psig): no goal with the factors, load " << plain.Load << " / flow "
                                  << plain.Flow << " without (limits " << plain.Limits << ", " << got.Limits
                                  << " with)";
            }
            if (got.Load != InvalidResult && !FlowsAgreeOrCarryABit(*kf, u) && ++t.apart <= 10)
                ADD_FAILURE() << "unit " << n << ", " << u.Text << ", " << v.What << ", point " << i
                              << ": stage flows " << StagesApart(*kf) << " apart without a limit bit";
        }
    }
}

} // namespace

// Flow factors typed for cylinder ends, on multi-stage units of every maker
// code: one cylinder's ends at a factor near 1 (the share an engineer tunes a
// cylinder to field data with), and two cylinders with factors of their own
// between 0.8 and 1.25; and a stage whose cylinders are non-lubricated
// (lubrication factor 0.95).  The solve balances the stages on the flows with
// the factors in them, so a point that solves with the factors at 1 solves
// with them: a point lost to "Non-obtainable Goal" is a failure.  Only a point at
// the edge of its solutions is not held to it: one whose every stage does not
// compress by at least 1 + 2 x the largest share a factor moves, that already
// has an end at its lowest VE, or whose suction pressure was raised to the
// least the unit takes, may have no interstage pressure left at which the
// factored flows meet.  Every solved point's stages pass one flow within what
// the maker's solve balances them to, or it carries a limit bit.
TEST(RandomUnits, TypedFlowFactorsLoseNoPoint)
{
    const int units = std::max(EnvInt("ZOLT_RANDOM_UNITS", 300) / 2, 30);
    const unsigned first = static_cast<unsigned>(EnvInt("ZOLT_RANDOM_SEED", 51)) + 3000000u;
    FactorTally t;
    for (int n = 0; n < units; ++n)
        CompareFactoredUnit(n, first, t);
    std::printf("typed flow factors: %d units, %d points compared; %d solved with the factors at 1, %d with "
                "them; of %d held to their solution, %d lost; %d with their stage flows apart and no limit bit\n",
                units, t.compared, t.solvedPlain, t.solvedFactored, t.held, t.lost, t.apart);
    EXPECT_EQ(t.lost, 0);
    EXPECT_EQ(t.apart, 0);
    EXPECT_GT(t.held, t.compared / 3) << "the draws must give solved points";
}

// Units of the typed-factor course whose passes need long with the ends'
// shares: a maker 1 unit on carbon dioxide, whose own balancing scales stage
// 1's flow in the passes, and maker 26 units, whose VE curve keeps the stages'
// ends far from the stage averages.  And units on which the measured shares
// alone leave the ends' flows apart: a four-stage maker 1 unit on carbon
// dioxide at 6000 psig, where going on past the measured shares overshoots
// and circles; a four-stage maker 17 unit at 6000 psig, whose last stage's
// flow jumps as its suction pressure moves; and a maker 26 unit with a rod at
// its bore, whose second stage's ends move several times the flow the
// stage's averages give, so that the measures close in on the balance too
// slowly.
TEST(RandomUnits, TypedFlowFactorsOnSlowlyBalancedUnits)
{
    FactorTally t;
    for (int n : {1501, 4700, 4850, 3031, 4302, 4580})
        CompareFactoredUnit(n, 51u + 3000000u, t);
    EXPECT_EQ(t.lost, 0);
    EXPECT_EQ(t.apart, 0);
    EXPECT_GT(t.held, 0);
}

namespace {

constexpr int PairMethods[] = {0, 1, 2, 3, 5};

//! What New does to the kernel before the next model is entered: the record
//! starts from nothing, the reset values are stored and the kernel forgets
//! the earlier models' gas mixtures, memos and run records.
void NewModel(Kernel& k)
{
    const Flag modifiedSinceTuning = k.Unit(1).ModifiedSinceTuning;
    k.Unit(1) = *std::make_unique<UnitData>();
    k.Unit(1).ModifiedSinceTuning = modifiedSinceTuning;
    ClearUnitResults(k, 1, false);
    ForgetEarlierModels(k);
}

//! Pair n of the course: makers A and B and their gas methods.  Every 900
//! pairs take every ordered pair of makers once and every ordered pair of gas
//! methods 36 times; every 22 500 pairs take every combination of the two
//! once.  (Gas method 6, whose package is absent, is left out: its stages
//! hand the package's k of one point to the next point's solve.)
struct Pair {
    int MakerA, MakerB, MethodA, MethodB;
};

Pair PairNumber(int n)
{
    constexpr int makers = static_cast<int>(std::size(Makers));
    constexpr int methods = static_cast<int>(std::size(PairMethods));
    const int a = n % makers, b = n / makers % makers;
    const int m = (n / (makers * makers) + a + 7 * b) % (methods * methods);
    return {Makers[a], Makers[b], PairMethods[m % methods], PairMethods[m / methods]};
}

//! Unit A analysed and its points solved, then unit B entered in the same
//! kernel (with and without New in between) and its points solved: every
//! point of B as on a kernel that never saw A.
void ComparePair(int n, unsigned seed, Tally& tally)
{
    const Pair pair = PairNumber(n);
    const unsigned seedA = seed * 2u, seedB = seed * 2u + 1u;
    const DrawnUnit fresh = DrawUnit(seedB, false, {pair.MakerB, pair.MethodB, nullptr});
    const std::size_t count = fresh.Points.size();
    std::vector<PointOut> alone(count);
    for (std::size_t i = 0; i < count; ++i) {
        auto k = std::make_unique<Kernel>(*fresh.Base);
        alone[i] = SolvePoint(*k, fresh.Points[i]);
        tally.valid += alone[i].Load != InvalidResult ? 1 : 0;
    }
    auto afterA = std::make_unique<Kernel>();
    const DrawnUnit a = DrawUnit(seedA, false, {pair.MakerA, pair.MethodA, afterA.get()});
    for (const Point& p : a.Points)
        SolvePoint(*afterA, p);
    for (const bool renewed : {false, true}) {
        auto k = std::make_unique<Kernel>(*afterA);
        if (renewed)
            NewModel(*k);
        DrawUnit(seedB, false, {pair.MakerB, pair.MethodB, k.get()});
        for (std::size_t i = 0; i < count; ++i) {
            PointOut got = SolvePoint(*k, fresh.Points[i]);
            ++tally.pointsSolved;
            if ((alone[i].Limits & LimitNoGoal) != 0 && alone[i].Load == InvalidResult) {
                std::memcpy(got.Stage, alone[i].Stage, sizeof got.Stage);
                std::memcpy(got.End, alone[i].End, sizeof got.End);
            }
            if (got == alone[i])
                continue;
            ++tally.differing;
            if (++tally.reported <= 10)
                ADD_FAILURE() << "pair " << n << ": maker " << pair.MakerA << " on gas method " << pair.MethodA
                              << " (" << a.Text << "), then " << (renewed ? "New, then " : "") << fresh.Text
                              << ", point " << i << ": load " << got.Load << " / flow " << got.Flow
                              << " against " << alone[i].Load << " / " << alone[i].Flow << ", limits "
                              << got.Limits << " against " << alone[i].Limits;
        }
    }
}

} // namespace

// Unit A analysed, then unit B in the same kernel, as a user enters one model
// after another in one window (with and without New between them): every
// point of B comes out as on a kernel that never saw A, for every ordered
// pair of maker codes and of gas methods.
TEST(RandomUnits, UnitAnalysedAfterAnotherAsOnAFreshKernel)
{
    const int pairs = EnvInt("ZOLT_RANDOM_UNITS", 300) * 48;
    const unsigned first = static_cast<unsigned>(EnvInt("ZOLT_RANDOM_SEED", 51)) + 2000000u;
    Tally t;
    for (int n = 0; n < pairs; ++n)
        ComparePair(n, first + static_cast<unsigned>(n), t);
    std::printf("units analysed after others: %d pairs, %d points (%d valid), %d differences\n", pairs,
                t.pointsSolved, t.valid, t.differing);
    EXPECT_EQ(t.differing, 0);
    EXPECT_GT(t.valid, t.pointsSolved / 6) << "the draws must give solved points";
}

namespace {

//! The largest real root of the Redlich-Kwong cubic z^3 - z^2 + (a - b - b^2) z
//! - a b = 0 for the terms A, B at p psia and t degR, worked in double
//! precision apart from the kernel: Newton's steps from above every root go
//! down the convex cubic to its largest root.
double RKLargestRoot(float A, float B, float p, float t)
{
    const double b = double(B) * p / t, a = double(A) * A * p / (double(t) * t * std::sqrt(double(t)));
    const double c1 = a - b - b * b, c0 = a * b;
    double z = 2 + std::fabs(c1) + std::fabs(c0);
    for (int i = 0; i < 200; ++i) {
        const double step = (((z - 1) * z + c1) * z - c0) / ((3 * z - 2) * z + c1);
        z -= step;
        if (std::fabs(step) < 1e-15 * z)
            break;
    }
    return z;
}

} // namespace

// Units on the two Redlich-Kwong methods (from the stage's critical constants,
// and from stored terms): every end's suction Z lies at the largest root of
// its stage's cubic at the end's own suction pressure and temperature, worked
// apart in double precision, up to the high pressures of the later stages.
// An end's suction drops of its own take its pressure below the stage's; the
// cylinder is solved, and its Z found, at the pressure they leave.  Where they
// leave none (a drop of more than the flange pressure), the end is shown at
// the 0.1 psia floor of the end results, which solve nothing again: its Z is
// still the one its cylinder was solved with, at the pressure below the
// floor, and that Z is the one its capacity and powers take.  (A deactivated
// end venting to its own pressure is shown with Z 1 there; it is not in use.)
TEST(RandomUnits, RedlichKwongEndsAtTheRootOfTheirCubic)
{
    // The states where single precision alone misses the root are few: the
    // course draws many units, each solved quickly.
    const int units = std::max(EnvInt("ZOLT_RANDOM_UNITS", 300) * 2, 40);
    const unsigned first = static_cast<unsigned>(EnvInt("ZOLT_RANDOM_SEED", 51)) + 5000000u;
    int compared = 0, apart = 0, withDrops = 0, belowTheFloor = 0;
    float highest = 0;
    double worst = 0;
    for (int n = 0; n < units; ++n) {
        const int method = n % 2 == 0 ? 1 : 3;
        const DrawnUnit u = DrawUnit(first + static_cast<unsigned>(n), false, {-1, method, nullptr});
        for (std::size_t i = 0; i < u.Points.size(); ++i) {
            auto k = std::make_unique<Kernel>(*u.Base);
            if (SolvePoint(*k, u.Points[i]).Load == InvalidResult)
                continue;
            const UnitData& U = k->Unit(1);
            for (int c = 1; c <= U.NumCylinders; ++c) {
                const CylinderData& C = U.Cylinders(c);
                const int s = C.Stage;
                // Method 1 forms its terms from the critical constants as the kernel does.
                const float A = method == 3 ? k->StageRKA(s)
                                            : static_cast<float>(std::sqrt(std::pow(double(k->StageTc(s)), 2.5)
                                                                           * 0.42748022 / k->StagePc(s)));
                const float B = method == 3 ? k->StageRKB(s) : k->StageTc(s) * 0.08664035f / k->StagePc(s);
                for (const CylinderEndData* e : {&C.HE, &C.CE}) {
                    if (!(e->BoreIn > 0 && e->Active))
                        continue; // an end in use
                    if (!(e->PsPsia > 0 && e->TsR > 0 && e->Zs > 0.254f && e->Zs <= 1.6f))
                        continue;
                    // The pressure the end's own drops leave it, at which its cylinder was solved.
                    const float own = (1 - e->PsDropPer) * U.Stages(s).PsFlangePsia - std::max(0.0f, e->PsDrop);
                    const float solvedAt = own > 0 ? e->PsPsia : own;
                    const double root = RKLargestRoot(A, B, solvedAt, e->TsR);
                    if (!(root > 0.34))
                        continue;
                    ++compared;
                    withDrops += e->PsDrop != 0 || e->PsDropPer != 0 ? 1 : 0;
                    belowTheFloor += own > 0 ? 0 : 1;
                    highest = std::max(highest, e->PsPsia);
                    worst = std::max(worst, std::fabs(e->Zs / root - 1));
                    if (!(std::fabs(e->Zs - root) <= 2e-6 * root) && ++apart <= 10)
                        ADD_FAILURE() << u.Text << ", point " << i << ", cylinder " << c << ": Z " << e->Zs
                                      << " at " << e->PsPsia << " psia (solved at " << solvedAt << ") and "
                                      << e->TsR << " degR, the root " << root;
                }
            }
        }
    }
    std::printf("Redlich-Kwong ends: %d units, %d suction states compared (up to %g psia; %d with suction drops of "
                "their own, %d of them below the floor), %d apart from the root (the largest distance %.2g)\n",
                units, compared, static_cast<double>(highest), withDrops, belowTheFloor, apart, worst);
    EXPECT_EQ(apart, 0);
    EXPECT_GT(compared, 100) << "the draws must give solved ends";
    EXPECT_GT(highest, 1500.0f) << "the draws must reach high pressures";
}
