/*
 * Boils the analysed unit down to a few constants per stage and load step. BuildUnitBlock first
 * refuses inputs it would divide by, runs load step 1, fills the stage and unit constants, then
 * selects the load steps in turn and sums over the cylinder ends of each stage. A refusal travels
 * back in a UnitBlockBuild, which UnitBlockProblemText turns into a message. The kernel is worked
 * on in place and stays on the last load step selected, so a caller that needs another one must
 * select it again.
 */
#include "graphs/unitblock/UnitBlock.h"

#include <algorithm>
#include <cmath>

#include "foundation/core/NumberText.h"
#include "kernel/CylinderGeometry.h"
#include "kernel/Kernel.h"
#include "kernel/Operating.h"
#include "kernel/Runs.h"

namespace zolt {

namespace {

constexpr float PistonAreaFactor = 0.7853982f; // pi / 4
// Start value for the limits that are found as a minimum; a stage where nothing lowers it is in
// effect unlimited.
constexpr float NoLimit = 999999.0f;
constexpr float ValveLossFactor = 0.01268493608f;
constexpr float DeactivatedLossFactor = 470.0f / 525.0f;

//! An end without swept volume (the missing end of a single-acting
//! cylinder) still counts as an end of its cylinder: its limits, its place in
//! the valve average and its part in the rod-load arrangement; only its
//! displacement terms are 0.
bool Swept(const CylinderEndData& e) { return e.DisplacementCuFt > 0.0f; }

// NaN and infinity fail as well as 0 and negative values, so a value that passes can be a divisor.
bool Positive(float v) { return std::isfinite(v) && v > 0.0f; }

// Decides only for ends without swept volume whether they enter the valve average; one unusable
// count, diameter or area is enough to keep such an end out.
bool HasValves(const CylinderEndData& e)
{
    return Positive(e.SuctionValves) && Positive(e.SuctionNoseDiaIn) && Positive(e.DischargeValves)
           && Positive(e.DischargeNoseDiaIn) && Positive(e.SuctionValveAreaSq) && Positive(e.DischargeValveAreaSq);
}

// Only the suction side is asked for, because the loss of a deactivated end is built from its
// suction valves alone.
bool HasDeactivatedValves(const CylinderEndData& e)
{
    return Positive(e.SuctionValvesDeact) && Positive(e.SuctionNoseDiaDeactIn) && Positive(e.SuctionValveAreaSqDeact);
}

// Starts a fresh record, so a caller that already knows of multiple bores has to copy that flag
// over.
UnitBlockBuild Refuse(UnitBlockProblem p, float value)
{
    UnitBlockBuild r;
    r.Problem = p;
    r.Value = value;
    return r;
}

//! Valve resistance over area, or a refusal when the area is unusable.
bool ValveTerm(float rf, float area, int cyl, const char* end, const char* name, double& sum, UnitBlockBuild& r)
{
    if (!Positive(area)) {
        r.Problem = UnitBlockProblem::ValveArea;
        r.Cylinder = cyl;
        r.End = end;
        r.Field = name;
        r.Value = area;
        return false;
    }
    // Reached only with a usable area; after a refusal the sum is unchanged. The sum is kept in
    // double although the inputs are float.
    sum += static_cast<double>(rf) / area;
    return true;
}

//! The first constant of stages 1..stages and load steps 1..steps that is
//! Inf or NaN.
bool CheckFinite(const UnitBlockSet& set, int stages, int steps, UnitBlockBuild& r)
{
    const UnitBlockData& b = set.UnitBlock;
    // Returns true for a bad value, which is the opposite sense of CheckFinite itself. Stage 0 and
    // load step 0 mean that the constant belongs to no stage or step, and the message then leaves
    // them out.
    auto bad = [&](float v, const char* name, int s, int n) {
        if (std::isfinite(v))
            return false;
        r.Problem = UnitBlockProblem::NotFinite;
        r.Field = name;
        r.Stage = s;
        r.LoadStep = n;
        r.Value = v;
        return true;
    };
    for (float v : {b.AtmPress, b.MaxAuxHP, b.Ax, b.Bx, b.RatedBHP, b.RatedRPM, b.TorqueMinAdj, b.TorqueMaxAdj})
        if (bad(v, "unit constant", 0, 0))
            return false;
    for (int s = 1; s <= stages; ++s) {
        struct Named {
            float v;
            const char* name;
        };
        // MaxStgPressAbs has only five elements, so stage 6 puts in a harmless 0 instead of
        // reading past the array.
        const Named stageValues[] = {{b.MinVEe(s), "MinVEe"},       {b.RLC(s), "RLC"},
                                     {b.RLT(s), "RLT"},             {b.AreaHE(s), "AreaHE"},
                                     {b.AreaCE(s), "AreaCE"},       {b.GasK(s), "GasK"},
                                     {b.PsDrop(s), "PsDrop"},       {b.PsDropPer(s), "PsDropPer"},
                                     {b.PdDrop(s), "PdDrop"},       {b.PdDropPer(s), "PdDropPer"},
                                     {b.MaxTdR(s), "MaxTdR"},       {set.StageFADJ(s), "FADJ"},
                                     {s <= 5 ? b.MaxStgPressAbs(s) : 0.0f, "MaxStgPressAbs"}};
        for (const Named& x : stageValues)
            if (bad(x.v, x.name, s, 0))
                return false;
        for (int n = 1; n <= steps; ++n) {
            const UnitBlockStep& st = b.Steps(n);
            const Named stepValues[] = {{st.A1Mod(s), "A1Mod"}, {st.A3Mod(s), "A3Mod"},   {st.D3Mod(s), "D3Mod"},
                                        {st.EffClr(s), "EffClr"}, {st.Qore(s), "Qore"}, {st.RL(s), "RL"}};
            for (const Named& x : stepValues)
                if (bad(x.v, x.name, s, n))
                    return false;
        }
    }
    return true;
}

} // namespace

UnitBlockBuild BuildUnitBlock(Kernel& K, UnitBlockSet& set, int unit, int loadSteps)
{
    UnitBlockData& b = set.UnitBlock;
    UnitData& u = K.Unit(1);
    (void)unit; // the program models one unit
    // The clamps match the fixed array sizes of the block: 150 load steps and 6 stages. A larger
    // count is cut off without a refusal, and NumberOfLoadSteps stores the cut value.
    loadSteps = std::clamp(loadSteps, 0, 150);
    const int stages = std::clamp(static_cast<int>(u.NumStages), 0, 6);
    const int cylinders = std::clamp(static_cast<int>(K.NumCylinders), 0, 10);

    // Inputs the constants divide by.
    if (!Positive(u.MechEfficiency))
        return Refuse(UnitBlockProblem::MechEfficiency, u.MechEfficiency);
    const GasData& gas = u.Gas(1);
    if (!Positive(gas.PcPSIA))
        return Refuse(UnitBlockProblem::CriticalPressure, gas.PcPSIA);
    if (!Positive(gas.TcR))
        return Refuse(UnitBlockProblem::CriticalTemperature, gas.TcR);

    // 1. Derived values of every end at the current point.
    RunLoadStep(K, 1, false, false);

    // 2. Stage limits and areas.
    UnitBlockBuild result;
    for (int s = 1; s <= stages; ++s) {
        // Each limit is reset here because the cylinder loop only ever lowers it; without the
        // reset a second build into the same block would keep the old limits.
        b.MinVEe(s) = u.MinCalcVE;
        b.RLC(s) = b.RLT(s) = b.MaxTdR(s) = NoLimit;
        if (s <= 5)
            b.MaxStgPressAbs(s) = NoLimit;
        b.AreaHE(s) = b.AreaCE(s) = 0.0f;
    }
    for (int c = 1; c <= std::clamp(static_cast<int>(u.NumCylinders), 0, 10); ++c) {
        const CylinderData& cyl = u.Cylinders(c);
        const int s = cyl.Stage;
        if (cyl.Omitted || s < 1 || s > stages)
            continue;
        struct Area {
            const CylinderEndData& end;
            float& area;
        };
        // The area member is a reference into the block, so assigning to it fills AreaHE or AreaCE
        // directly. An area of 0 counts as not yet filled; later cylinders that differ by more
        // than 0.0001 only raise the flag and do not replace the area.
        for (const Area& a : {Area{cyl.HE, b.AreaHE(s)}, Area{cyl.CE, b.AreaCE(s)}}) {
            const float x = PistonAreaFactor * a.end.NetDiaSq;
            if (a.area == 0.0f)
                a.area = x;
            else if (std::fabs(a.area - x) > 0.0001f)
                result.MultipleBores = true;
        }
        // A throw number outside 1 to 10 has no throw record to read, so such a cylinder leaves
        // the rod-load limits alone. With several throws on a stage the weakest one sets the
        // limit.
        if (cyl.Throw >= 1 && cyl.Throw <= 10) {
            const ThrowData& t = u.Throws(cyl.Throw);
            b.RLC(s) = std::min(b.RLC(s), t.MaxGasRLComp);
            b.RLT(s) = std::min(b.RLT(s), t.MaxGasRLTens);
        }
        for (const CylinderEndData* e : {&cyl.HE, &cyl.CE}) {
            b.MaxTdR(s) = std::min(b.MaxTdR(s), e->MaxDischargeTempF);
            // The last stage gets no pressure limit here. The test also keeps the index within the
            // five elements, as s is at most 5 when it is below stages.
            if (s < stages)
                b.MaxStgPressAbs(s) = std::min(b.MaxStgPressAbs(s), e->MWP);
        }
    }

    // 3. Stage and unit constants.
    for (int s = 1; s <= stages; ++s) {
        const StageData& st = u.Stages(s);
        b.GasK(s) = st.GasK;
        b.PsDrop(s) = s == 1 ? st.PsDrop : 0.0f;
        b.PsDropPer(s) = s == 1 ? st.PsDropPer : 0.0f;
        // The drop between two stages is booked once, on the discharge of the lower stage. With a
        // discharge drop of 2 psi on stage 1 and a suction drop of 1 psi on stage 2, PdDrop(1) is
        // 3 and PsDrop(2) is 0.
        if (s < stages) {
            const StageData& next = u.Stages(s + 1);
            b.PdDrop(s) = st.PdDrop + next.PsDrop;
            b.PdDropPer(s) = st.PdDropPer + next.PsDropPer;
        } else {
            b.PdDrop(s) = st.PdDrop;
            b.PdDropPer(s) = st.PdDropPer;
        }
        // Turns degF into degR. It must follow the minimum search, which compares values in degF;
        // the pressure limits likewise become absolute only now, so 900 psig at 14.7 psia becomes
        // 914.7.
        b.MaxTdR(s) += 459.67f;
        if (s <= 5)
            b.MaxStgPressAbs(s) += K.AtmPressPSIA;
    }
    b.AtmPress = K.AtmPressPSIA;
    // What the unit carries beside its cylinders at rated speed: a friction
    // below 0 marks the power limit per throw in the friction box (maker
    // code 4), whose friction is the throws' own.
    b.MaxAuxHP = std::max(u.FrameFrictionHP, 0.0f) + ThrowFrictionHP(K, u.RatedRPM) + u.AuxLoadHP;
    b.RatedBHP = u.RatedBHP;
    b.RatedRPM = u.RatedRPM;
    b.TorqueMinAdj = 0.6f * u.TorqueFraction;
    b.TorqueMaxAdj = u.TorqueFraction;
    const double tc = gas.TcR, pc = gas.PcPSIA;
    // Redlich-Kwong constants with the gas constant left out: A is Ax squared times P / T^2.5 and
    // B is Bx times P / T. For 360 degR and 670 psia Bx is about 0.0466.
    b.Ax = static_cast<float>(std::sqrt(0.42748022 * std::pow(tc, 2.5) / pc));
    b.Bx = static_cast<float>(0.08664035 * tc / pc);
    b.NumberOfLoadSteps = loadSteps;
    // Turns psi times cubic feet per minute into horsepower at the shaft: 144 square inches per
    // square foot over 33000 foot-pounds per minute. An efficiency of 0.95 gives about 0.004593.
    const double f = 144.0 / (static_cast<double>(u.MechEfficiency) * 33000.0);

    for (int s = 1; s <= stages; ++s) {
        const StageData& st = u.Stages(s);
        // The load steps divide by 1 - InvK, so k must be above 1. Written as a negated comparison
        // so that NaN is refused too. An InvK of 1.25 is reported as a k of 0.8.
        if (!(1.0f - st.InvK > 0.0f)) {
            UnitBlockBuild r = Refuse(UnitBlockProblem::GasK, st.InvK != 0.0f ? 1.0f / st.InvK : 0.0f);
            r.Stage = s;
            r.MultipleBores = result.MultipleBores;
            return r;
        }
    }

    // 4. Load steps.
    for (int v = 1; v <= loadSteps; ++v) {
        // Both calls change the kernel, so the cylinder and stage values of this step are read
        // only after them.
        SelectLoadStep(K, v);
        ApplyCylinderUnloading(K, true);
        const LoadStepData& ls = u.LoadSteps(v);
        UnitBlockStep& step = b.Steps(v);
        for (int A = 1; A <= stages; ++A) {
            double SA1 = 0, SA3 = 0, SD3 = 0, VA = 0, VD = 0;
            int nA = 0, nD = 0;
            float cMax = 0.0f;
            bool headOnly = false, anyHeadActive = false;
            for (int c = 1; c <= cylinders; ++c) {
                const CylinderData& cyl = u.Cylinders(c);
                if (cyl.Omitted || cyl.Stage != A)
                    continue;
                const double e = cyl.EfficiencyFactor;
                const LoadStepCylEntry& entry = ls.Cyl(c);
                struct Side {
                    const CylinderEndData& end;
                    bool deact;
                    const char* name;
                };
                // Pairs each end with its own deactivation mark of this load step, so one loop
                // body serves both ends.
                const Side sides[2] = {{cyl.HE, entry.HEDeact != 0, "head end"}, {cyl.CE, entry.CEDeact != 0, "crank end"}};
                for (const Side& sd : sides) {
                    const CylinderEndData& end = sd.end;
                    const double D = end.DisplacementCuFt;
                    // An end without swept volume may have no valves either;
                    // its valve term would then be a bare resistance factor
                    // (the area term of no valves is a placeholder) or a
                    // division by 0, so it stays out of the valve average
                    // (term and count).
                    const bool valves = Swept(end) || (sd.deact ? HasDeactivatedValves(end) : HasValves(end));
                    // Filled only by a failing ValveTerm. Being a new record, it needs the bore
                    // flag copied before it is returned.
                    UnitBlockBuild bad;
                    if (sd.deact) {
                        SD3 += D * D * D * e;
                        if (valves) {
                            double t = 0;
                            if (!ValveTerm(end.SuctionRfDeact, end.SuctionValveAreaSqDeact, c, sd.name,
                                           "deactivated suction valve area", t, bad)) {
                                bad.MultipleBores = result.MultipleBores;
                                return bad;
                            }
                            // A deactivated end contributes 2.5 times its suction term, where an
                            // active end adds its suction and discharge terms.
                            VD += 2.5 * t;
                            ++nD;
                        }
                    } else {
                        SA1 += e * D;
                        SA3 += D * D * D * e;
                        if (valves) {
                            // The discharge area is looked at only when the suction area passed,
                            // so the message names the first bad one.
                            if (!ValveTerm(end.SuctionRf, end.SuctionValveAreaSq, c, sd.name, "suction valve area",
                                           VA, bad)
                                || !ValveTerm(end.DischargeRf, end.DischargeValveAreaSq, c, sd.name,
                                              "discharge valve area", VA, bad)) {
                                bad.MultipleBores = result.MultipleBores;
                                return bad;
                            }
                            // Counts ends, not valves: the suction and discharge terms of one end
                            // together make one entry of the average.
                            ++nA;
                        }
                        // Stands outside the valve test, so an active end without valves still
                        // counts towards the largest clearance. A clearance that is not finite is
                        // passed over.
                        if (std::isfinite(end.Clearance))
                            cMax = std::max(cMax, end.Clearance);
                    }
                }
                // The arrangement follows the load step's deactivation alone:
                // a cylinder without a crank end is head-end-only only where
                // the load step deactivates that end.
                const bool heActive = !entry.HEDeact;
                const bool ceActive = !entry.CEDeact;
                if (heActive && !ceActive)
                    headOnly = true;
                if (heActive)
                    anyHeadActive = true;
            }
            const StageData& st = u.Stages(A);
            const double sg = st.SG;
            const double a1 = SA1 * f / 2.0;
            // With a fixed k the division is done here: InvK 0.8 (k 1.25) multiplies a1 by 5. With
            // UseDynamicGasK it is left out, so A1Mod means something different in the two cases.
            step.A1Mod(A) = static_cast<float>(st.UseDynamicGasK ? a1 : a1 / (1.0 - st.InvK));
            // The inverse of the factor in A1Mod: for a fixed k the product of the two is SA1
            // times FlowFactor times 0.9985. It does not depend on the load step, but it is set
            // only in this loop.
            set.StageFADJ(A) = static_cast<float>(2.0 * (1.0 - st.InvK) / f * u.FlowFactor * 0.9985);
            // VA / nA is the average valve term per end: ends with 1 + 2 and 2 + 3 give 8 / 2 = 4.
            // The count is held at 1 or more, so a stage without counted ends gets 0 and not a
            // division by 0.
            step.A3Mod(A) = static_cast<float>(SA3 * f * sg * ValveLossFactor * VA / std::max(nA, 1));
            step.D3Mod(A) = static_cast<float>(SD3 * f * sg * ValveLossFactor * DeactivatedLossFactor * VD
                                               / std::max(nD, 1));
            step.EffClr(A) = st.AvgClearance;
            step.Qore(A) = cMax;
            // One cylinder running on its head end alone makes the whole stage 1, even beside
            // double-acting ones. The stage is 2 only when no head end is active.
            step.RL(A) = headOnly ? 1.0f : (!anyHeadActive ? 2.0f : 0.0f);
        }
    }
    // Runs last, when all constants are in place, and writes the refusal into the same result that
    // carries the bore flag.
    if (!CheckFinite(set, stages, loadSteps, result))
        return result;
    return result;
}

std::string UnitBlockProblemText(const UnitBlockBuild& r)
{
    const std::string v = FormatUS(r.Value, "");
    const std::string tail = ": the unit block cannot be built.";
    switch (r.Problem) {
    case UnitBlockProblem::None: return {};
    case UnitBlockProblem::MechEfficiency: return "The mechanical efficiency is " + v + tail;
    case UnitBlockProblem::CriticalPressure: return "The critical pressure of the gas is " + v + " psia" + tail;
    case UnitBlockProblem::CriticalTemperature: return "The critical temperature of the gas is " + v + " degR" + tail;
    case UnitBlockProblem::ValveArea:
        return "Cylinder " + std::to_string(r.Cylinder) + ", " + r.End + ": the " + r.Field + " is " + v + tail;
    case UnitBlockProblem::GasK: return "Stage " + std::to_string(r.Stage) + ": the gas k is " + v + tail;
    // The value itself is not printed here. A full text reads: The A1Mod of stage 2 in load step 7
    // is not a finite number: the unit block cannot be built.
    case UnitBlockProblem::NotFinite: {
        std::string where = r.Stage > 0 ? " of stage " + std::to_string(r.Stage) : std::string();
        if (r.LoadStep > 0)
            where += " in load step " + std::to_string(r.LoadStep);
        return std::string("The ") + r.Field + where + " is not a finite number" + tail;
    }
    }
    return {};
}

} // namespace zolt
