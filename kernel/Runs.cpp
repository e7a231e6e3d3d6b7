#include "kernel/Runs.h"
#include "kernel/MakerRules.h"

#include "kernel/CylinderEnds.h"
#include "kernel/CylinderPerformance.h"
#include "kernel/GasTerms.h"
#include "kernel/GasMethods.h"
#include "kernel/Kernel.h"
#include "kernel/LimitBits.h"
#include "kernel/LimitMessages.h"
#include "kernel/LossHeating.h"
#include "kernel/MakerHelpers.h"
#include "kernel/Operating.h"
#include "kernel/RodLoads.h"
#include "kernel/StageHelpers.h"
#include "kernel/UnitSolvers.h"
#include "kernel/Units.h"

#include <algorithm>
#include <cmath>

namespace zolt {

namespace {

//! Puts the entered suction temperatures of the point back when it goes out
//! of scope: the unit solve and the load-step runs set the stages'
//! temperatures themselves, and the point stays the one its caller set.
class KeepEnteredSuction {
public:
    explicit KeepEnteredSuction(Kernel& K) : m_K(K), m_entered(K.Run.Entered) {}
    KeepEnteredSuction(const KeepEnteredSuction&) = delete;
    KeepEnteredSuction& operator=(const KeepEnteredSuction&) = delete;
    ~KeepEnteredSuction() { m_K.Run.Entered = m_entered; }

private:
    Kernel& m_K;
    const EnteredSuction m_entered;
};

//! Holds the point's entered suction temperatures for the solves of one unit
//! solution (the balancing solves start again from them).
class PointSuctionScope {
public:
    explicit PointSuctionScope(Kernel& K)
        : m_K(K), m_before(K.Run.PointEntered), m_validBefore(K.Run.PointEnteredValid)
    {
        K.Run.PointEntered = K.Run.Entered;
        K.Run.PointEnteredValid = true;
    }
    PointSuctionScope(const PointSuctionScope&) = delete;
    PointSuctionScope& operator=(const PointSuctionScope&) = delete;
    ~PointSuctionScope()
    {
        m_K.Run.PointEntered = m_before;
        m_K.Run.PointEnteredValid = m_validBefore;
    }

private:
    Kernel& m_K;
    const EnteredSuction m_before;
    const bool m_validBefore;
};

} // namespace

bool RunUnit(Kernel& K)
{
    const KeepEnteredSuction keep(K);
    const PointSuctionScope point(K);
    const UnitData& U = K.Unit(1);
    // The balancing repeats and factor belong to one point's solve: a solve
    // that an earlier point left with limits or without a solution must not
    // shorten or scale this one.
    FlowBalanceData& fb = K.FlowBalance;
    fb.GeneralRepeats = 0;
    fb.GeneralFactor = 0;
    fb.Kind6Repeats = 0;
    fb.Kind6Factor = 0;
    // Nor does the k that the ends of an earlier point estimated: the point's
    // solve starts from the entered k, its balancing repeats from the k this
    // point's solve left.
    for (int s = 1; s <= std::clamp(K.NumStages, 1, 6); ++s)
        TakeEnteredStageK(K, s);
    if (RulesOf(U.OEMID).kind6) {
        if (U.GasMethod == GasMethod::External) {
            // The external package's unit solution is absent: the unit has no
            // solution, and the runs must not show the stale stage values.
            if (!VMGAbsentReturnZero(0))
                K.LimitFlags |= LimitNoGoal;
            return false;
        }
        return SolveUnitKind6(K);
    }
    return SolveUnitGeneral(K);
}

bool OneStageCoolerRounds(Kernel& K, float stopDelta, bool warn)
{
    bool oversized = false;
    UnitData& U = K.Unit(1);
    StageData& S = U.Stages(1);
    if (S.CoolerTubesPerPass > 0.0f) {
        S.PdAdder = 0.0f;
        float previous = 0.0f;
        for (int round = 1; round <= 10; ++round) {
            // The cooler line is the last round's, the drop the point keeps.
            K.CoolerWarning = False;
            // The gas enters the cooler at the stage's discharge temperature.
            // No unit solver runs for one stage to leave it in TdF, so it is
            // taken from the stage solution here.
            S.TdF = S.TdR - RankineOffset;
            const float flow = StageFlowVariant(K);
            const float d = EstimateCoolerPressureDrop(K, S.SG, S.CoolerTubesPerPass, S.CoolerPasses,
                                                       S.CoolerTubeLengthFt, S.CoolerTubeOD, S.TdF,
                                                       K.AmbientTempF + S.CoolerApproachF, S.PdPsia,
                                                       flow * 1000000.0f, S.CoolerDropFraction, 1, 0.2f);
            S.PdAdder = d;
            if (d > 0.1f * S.PdPsia) {
                oversized = true;
                if (warn)
                    K.CoolerWarning = True;
            }
            SetStageDischargePressure(K, S.PdPsig, 1, false);
            if (std::fabs(d - previous) < stopDelta)
                break;
            previous = d;
        }
    } else if (U.OEMID == Maker::Marlow) {
        S.PdAdder = EstimateCoolerPressureDrop(K, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, S.PdPsia, 0.0f,
                                               S.CoolerDropFraction, 1, 0.2f);
        SetStageDischargePressure(K, S.PdPsig, 1, false);
    }
    if (U.GasMethod == GasMethod::External)
        (void)VMGAbsentReturnZero(0);
    return oversized;
}

namespace {

void CheckCoolerFlow(Kernel& K)
{
    const float limit = K.Constraints.MaxCoolerFlow(0);
    if (limit > 0.0f && ComputeStageFlow(K, K.NumStages) >= limit)
        K.LimitFlags |= LimitCoolerFlow;
}

int LastStage(const Kernel& K)
{
    return std::clamp(K.NumStages, 1, 6);
}

// False when the load, the flow, a stage's k or a temperature of a cylinder
// end in use is not a finite number: such a run has no result to show.  The
// flows are the ones the run formed: the unit's (the last stage's), and every
// stage's where the unit solver compared them (a stage flow that is not a
// finite number leaves that solve without a goal).
bool FiniteRun(const Kernel& K, float load, float flow)
{
    if (!std::isfinite(load) || !std::isfinite(flow))
        return false;
    const UnitData& U = K.Unit(1);
    for (int s = 1; s <= LastStage(K); ++s) {
        const StageData& S = U.Stages(s);
        if (!(std::isfinite(S.GasK) && std::isfinite(S.InvK) && std::isfinite(S.OneMinusInvK) &&
              std::isfinite(S.KOverKm1)))
            return false;
    }
    for (int c = 1; c <= std::clamp(K.NumCylinders, 0, 10); ++c) {
        const CylinderData& C = U.Cylinders(c);
        if (C.Omitted || C.Stage < 1 || C.Stage > 6)
            continue;
        for (const CylinderEndData* e : {&C.HE, &C.CE}) {
            if (e->BoreIn > 0.0f && !(std::isfinite(e->TsR) && std::isfinite(e->TdR)))
                return false;
        }
    }
    return true;
}

} // namespace

void RunLoadStep(Kernel& K, int ls, bool trace, bool evaluateAlways)
{
    UnitData& U = K.Unit(1);
    const float minLoad = U.MinTorque * U.MaxAllowedLoadBHP;
    SelectLoadStep(K, ls);

    for (float& t : K.SolverTrace)
        t = 0.0f;
    K.TraceOn = trace;
    K.WarningFlags = 0;
    // The cooler line, like the bits, is this run's: only a drop estimated
    // for this point may show it.
    K.CoolerWarning = False;
    const std::int32_t setterBits = K.LimitFlags;
    K.LimitFlags = 0;

    if (K.NumStages > 1) {
        (void)RunUnit(K);
    } else {
        OneStageCoolerRounds(K, 0.05f, true);
        // A one-stage unit was solved by the setters of this point: what its
        // solution and its discharge pressure violate belongs to this run,
        // as it does when a multi-stage unit is solved inside the run.  Only
        // the clamps of the speed and pressures stay aside.
        K.LimitFlags |= K.Run.StageSolveLimits[1] | K.Run.StagePressureLimits[1];
        K.WarningFlags |= K.Run.StageSolveWarnings[1];
    }

    CheckCoolerFlow(K);
    if (K.LimitFlags & LimitNoGoal) {
        // The point has no solution: it must not show the previous point's
        // load and flow as its own, nor the stage ratios and compressibilities
        // that the previous point's end results left.
        K.LastLoad = InvalidResult;
        K.LastFlow = InvalidResult;
        for (int s = 1; s <= LastStage(K); ++s) {
            StageData& st = U.Stages(s);
            st.Ratio = 0.0f;
            st.Zs = 0.0f;
            st.Zd = 0.0f;
        }
        // The run stops here: the fuel rate is not worked out for it, and
        // no rod-load verdict is this point's.
        ForgetThrowVerdicts(K);
        K.TraceOn = false;
        return;
    }

    ComputeCylinderEndResults(K, ls);

    bool invalid = !evaluateAlways && !K.NoClipping && K.LimitFlags != 0;
    if (invalid)
        ForgetThrowVerdicts(K); // clipped before its rod loads
    if (!invalid) {
        // A point kept whatever its limits ("Don't Clip!") shows every
        // throw's rod loads: none may stop at an earlier throw that failed.
        // A point the rod loads find without a solution has none, kept or not.
        int checkAll = evaluateAlways || K.NoClipping ? 1 : 0;
        if (!ComputeNetRodLoads(K, K.CrankAngleStep, checkAll) && (!K.NoClipping || (K.LimitFlags & LimitNoGoal)))
            invalid = true;
    }
    if (invalid) {
        K.LastLoad = InvalidResult;
        K.LastFlow = InvalidResult;
    } else {
        K.LastFlow = StageFlowVariant(K);
        K.LastLoad = ComputeUnitLoad(K);
        if (K.LastLoad < minLoad)
            K.LimitFlags |= LimitMinLoad;
    }
    if (!FiniteRun(K, K.LastLoad, K.LastFlow)) {
        K.LimitFlags |= LimitNoGoal;
        K.LastLoad = InvalidResult;
        K.LastFlow = InvalidResult;
    }
    K.LimitFlags |= setterBits;
    K.TraceOn = false;
    ComputeFuelUsage(K);
}

void RunAllLoadSteps(Kernel& K)
{
    UnitData& U = K.Unit(1);
    const int last = LastStage(K);
    const float pd = U.Stages(last).PdPsig;
    const float ps = U.Stages(1).PsPsig;
    float ts[7] = {};
    // Each step runs at the suction temperatures as entered: the record's Ts
    // may hold the net value a setter formed (maker 15's cold-suction
    // correction, a stage's drop), which the setter would take again.
    for (int s = 1; s <= last; ++s)
        ts[s] = EnteredSuctionTemperature(K, s);
    const KeepEnteredSuction keep(K);

    const int count = std::clamp(K.NumLoadSteps, 0, 150);
    for (int ls = 1; ls <= count; ++ls) {
        LoadStepResult& row = K.LoadStepResults(ls);
        if (!U.LoadSteps(ls).Selected) {
            row = LoadStepResult{};
            continue;
        }
        SelectLoadStep(K, ls);
        K.LimitFlags = 0;
        K.WarningFlags = 0;
        K.CoolerWarning = False;
        U.Stages(last).PdAdder = 0.0f;
        SetOperatingPoint(K, ts[1], ps, pd);
        for (int s = 2; s <= last; ++s)
            SetStageSuctionTemperature(K, ts[s], s, true);

        if (K.NumStages > 1) {
            K.LimitFlags = 0;
            K.WarningFlags = 0;
            (void)RunUnit(K);
        } else {
            OneStageCoolerRounds(K, 0.1f, false);
        }
        CheckCoolerFlow(K);
        ComputeCylinderEndResults(K, ls);

        K.LimitFlags = MaskedLimitFlags(K.LimitFlags, K.LimitChecksMask);

        // A step without a result: what is not a finite number in it says so.
        auto noResult = [&K, &row] {
            if (!FiniteRun(K, InvalidResult, InvalidResult))
                K.LimitFlags |= LimitNoGoal;
            row = {InvalidResult, InvalidResult, K.LimitFlags};
        };
        if (K.LimitFlags != 0 && (!K.NoClipping || (K.LimitFlags & LimitNoGoal))) {
            noResult();
            continue;
        }
        int checkAll = 1;
        if (!ComputeNetRodLoads(K, K.CrankAngleStep, checkAll) && (!K.NoClipping || (K.LimitFlags & LimitNoGoal))) {
            noResult();
            continue;
        }
        row.Load = ComputeUnitLoad(K);
        row.Flow = StageFlowVariant(K);
        row.Flags = K.LimitFlags;
        if (!FiniteRun(K, row.Load, row.Flow)) {
            K.LimitFlags |= LimitNoGoal;
            row = {InvalidResult, InvalidResult, K.LimitFlags};
        }
    }
}

int PickLoadStep(Kernel& K, int mode, float loadCap, std::int32_t excludeMask)
{
    const float cap = loadCap > 0.0f ? loadCap : K.Unit(1).MaxAllowedLoadBHP;
    RunAllLoadSteps(K);
    return ChooseLoadStep(K, mode, cap, excludeMask);
}

int ChooseLoadStep(const Kernel& K, int mode, float cap, std::int32_t excludeMask)
{
    const UnitData& U = K.Unit(1);
    const float limit = cap * 1.001f;
    int pick[4] = {-1, -1, -1, -1};
    float b1 = 0.0f, b2 = 0.0f, b3 = 999999.0f;
    const int count = std::clamp(K.NumLoadSteps, 0, 150);
    for (int ls = 1; ls <= count; ++ls) {
        const LoadStepResult& r = K.LoadStepResults(ls);
        if (!U.LoadSteps(ls).Selected || (r.Flags & excludeMask) != 0 || !(r.Load < limit))
            continue;
        // A later step replaces the largest-load choice only when it is more
        // than 5 BHP above it.
        if (r.Load > b1) {
            pick[1] = ls;
            b1 = r.Load + 5.0f;
        }
        if (r.Flow > b2) {
            pick[2] = ls;
            b2 = r.Flow;
        }
        if (r.Flow > 0.0f && r.Load / r.Flow < b3) {
            pick[3] = ls;
            b3 = r.Load / r.Flow;
        }
    }
    if (mode < 1 || mode > 3)
        return 0;
    const int choice = pick[mode];
    if (choice >= 1 && U.LoadSteps(choice).Selected)
        return choice;
    return -1;
}

float ThrowFrictionHP(const Kernel& K, float rpm)
{
    if (K.Unit(1).OEMID != Maker::DresserRand)
        return 0.0f;
    int n = 0;
    for (int t = 1; t <= std::min(K.NumThrows, 10); ++t)
        if (!K.Unit(1).Throws(t).NoActiveCylinder)
            ++n;
    return n * ((rpm * 8.815e-6f + 0.001264f) * rpm - 0.05f);
}

float ComputeUnitLoad(Kernel& K)
{
    UnitData& U = K.Unit(1);
    // The power terms and the loss heating start from the end solution's
    // temperatures, whatever an earlier load computation left.
    RestoreSolvedTemperatures(K);
    ComputeCylinderPowers(K);

    float cylinderLoad = 0.0f;
    for (int c = 1; c <= K.NumCylinders; ++c) {
        CylinderData& C = U.Cylinders(c);
        if (C.Omitted || C.Stage < 1 || C.Stage > 6) {
            C.BHP = 0.0f;
            continue;
        }
        const StageData& S = U.Stages(C.Stage);
        const float G = C.HE.GasPower + C.CE.GasPower;
        const float V = C.HE.ValveLossPower + C.CE.ValveLossPower;
        const float P = C.HE.ParasiticPower + C.CE.ParasiticPower;
        if (U.OEMID == Maker::BetaCurves)
            C.BHP = G * U.PowerFactor * StageRatioPoly(K, C.Stage);
        else if (U.OEMID == Maker::TalvernPipeline)
            C.BHP = G * U.PowerFactor * StageRatioInverse(K, C.Stage);
        else
            C.BHP = (G * S.GasPowerMult + V * S.ValveLossMult) * U.PowerFactor + P * S.ParasiticMult;
        cylinderLoad += C.BHP;
    }

    // The makers whose cylinders heat with the pressure excursions of their
    // card read every end's card of this point.
    if (RulesOf(U.OEMID).pressureRatioRise)
        RecordCardPressures(K);
    EstimateCylinderTemperatures(K);
    float load = cylinderLoad + U.AuxLoadHP;

    const std::int32_t oem = U.OEMID;
    if (RulesOf(oem).loadPerThrow) {
        for (int t = 1; t <= 10; ++t)
            U.Throws(t).ThrowBHP = 0.0f;
        load += ThrowFrictionHP(K, K.CurSpeed);
        for (int c = 1; c <= K.NumCylinders; ++c) {
            const CylinderData& C = U.Cylinders(c);
            if (C.Throw >= 1 && C.Throw <= 10)
                U.Throws(C.Throw).ThrowBHP += C.BHP;
        }
        for (int t = 1; t <= K.NumThrows; ++t) {
            if (U.Throws(t).ThrowBHP > U.MaxBHPPerThrow) {
                if (oem == Maker::DresserRand)
                    K.WarningFlags |= WarnLoadPerThrow;
                else
                    K.LimitFlags |= LimitLoadPerThrow;
            }
        }
    }

    if (U.FrameFrictionHP > 0.0f && U.RatedRPM > 0.0f)
        load += U.FrameFrictionHP
            * static_cast<float>(std::pow(static_cast<double>(K.CurSpeed / U.RatedRPM),
                                          static_cast<double>(U.FrameFrictionExponent)));

    if (U.MinLoadBHP > 0.0f && load < U.MinLoadBHP)
        K.LimitFlags |= LimitMinLoad;

    if (K.KernelLoadStep == 0)
        K.KernelLoadStep = 1;

    if (SpeedInUnusableBand(K.Constraints, K.CurSpeed, K.KernelLoadStep))
        K.LimitFlags |= LimitUnusableRPM;

    if (K.KernelLoadStep >= 1 && K.KernelLoadStep <= 150) {
        const CoefRow8& row = K.Constraints.PdBoundCoef(K.KernelLoadStep);
        if (row(0) != NoPdBound) {
            const float x = U.Stages(1).PsPsig;
            const float y = U.Stages(LastStage(K)).PdPsig;
            const float lower = CubicA(row, x);
            const float upper = CubicB(row, x);
            if (!(lower < y && y <= upper))
                K.LimitFlags |= LimitBadCondition;
        }
    }
    return load;
}

float StageFlowVariant(Kernel& K, int s)
{
    return ComputeStageFlow(K, s == 0 ? LastStage(K) : s);
}

namespace {

// An active end's capacity at the stage's correction `corr`, maker 15's
// suction term `f` and the flow factor typed for the end.  An end whose VE
// lies below its slippage allowance moves no gas; it never takes gas off the
// other ends' flow.
float EndCapacity(Kernel& K, const CylinderEndData& e, float corr, float f, float factor)
{
    const float tuning = EvaluateCubicB(K, e.VE, K.KernelLoadStep);
    const float capacity = corr * factor * e.DisplacementCuFt * (e.PsPsia - f) * (e.VE - e.VESlippage) /
                           (e.TsR * e.Zs) * e.DryGasFraction * e.Zb * tuning;
    return capacity < 0.0f ? 0.0f : capacity;
}

float Maker15SuctionTerm(const UnitData& U, const CylinderData& C)
{
    if (U.OEMID != Maker::CooperBessemer)
        return 0.0f;
    return C.HE.PsPsia > StandardAtmospherePsia ? 0.5f : C.HE.PsPsia * 0.034f;
}

} // namespace

float ComputeStageFlow(Kernel& K, int s)
{
    UnitData& U = K.Unit(1);
    if (K.LimitFlags & LimitNoGoal) {
        for (CylinderData& C : U.Cylinders) {
            for (CylinderEndData* e : {&C.HE, &C.CE}) {
                e->Capacity = 0.0f;
                e->ZRatio = 1.0f;
                e->Zs = 1.0f;
            }
        }
        return 0.0f;
    }
    if (s < 1 || s > 6)
        return 0.0f;
    const float corr = StageCorrectionFactor(K, 1, s);
    // Summed in double and rounded once: the stage's flow does not hang on
    // the order its cylinders are numbered in.
    double sum = 0.0;
    for (int c = 1; c <= K.NumCylinders; ++c) {
        CylinderData& C = U.Cylinders(c);
        if (C.Stage != s || C.Omitted)
            continue;
        const float f = Maker15SuctionTerm(U, C);
        for (CylinderEndData* e : {&C.HE, &C.CE})
            e->Capacity = e->Active ? EndCapacity(K, *e, corr, f, e->FlowAdjFactor) : 0.0f;
        sum += static_cast<double>((C.HE.Capacity + C.CE.Capacity) * C.LubeFactor * U.FlowFactor);
    }
    return U.Stages(s).FlowMult * K.CurSpeed * static_cast<float>(sum);
}

void ComputeStageFlows(Kernel& K, int n, float (&flows)[6])
{
    n = std::clamp(n, 0, 6);
    float corr[6];
    double sum[6] = {};
    for (int s = 1; s <= n; ++s)
        corr[s - 1] = StageCorrectionFactor(K, 1, s);
    UnitData& U = K.Unit(1);
    for (int c = 1; c <= K.NumCylinders && !(K.LimitFlags & LimitNoGoal); ++c) {
        const CylinderData& C = U.Cylinders(c);
        if (C.Stage < 1 || C.Stage > n || C.Omitted)
            continue;
        const float f = Maker15SuctionTerm(U, C);
        const float stageCorr = corr[C.Stage - 1];
        const float he = C.HE.Active ? EndCapacity(K, C.HE, stageCorr, f, C.HE.FlowAdjFactor) : 0.0f;
        const float ce = C.CE.Active ? EndCapacity(K, C.CE, stageCorr, f, C.CE.FlowAdjFactor) : 0.0f;
        sum[C.Stage - 1] += static_cast<double>((he + ce) * C.LubeFactor * U.FlowFactor);
    }
    for (int s = 1; s <= n; ++s)
        flows[s - 1] = U.Stages(s).FlowMult * K.CurSpeed * static_cast<float>(sum[s - 1]);
}

namespace {

// Allowed load from a table of (key, BHP) points at x: the end values
// outside the table, linear between the first pair of points that encloses x.
template <class Point, class KeyOf>
float TableLoad(const Array1<Point, 1, 20>& table, int count, float x, KeyOf key)
{
    count = std::min(count, 20);
    if (count < 2)
        return 2e9f;
    if (x < key(table(1)))
        return table(1).BHP;
    if (x > key(table(count)))
        return table(count).BHP;
    for (int i = 1; i < count; ++i) {
        const float k0 = key(table(i)), k1 = key(table(i + 1));
        if (k0 <= x && x <= k1) {
            if (k1 == k0)
                return table(i).BHP;
            return table(i).BHP + (table(i + 1).BHP - table(i).BHP) * (x - k0) / (k1 - k0);
        }
    }
    return table(count).BHP;
}

} // namespace

float MaxAllowedLoad(Kernel& K, float speed)
{
    UnitData& U = K.Unit(1);
    const DriverConstraintData& D = K.Constraints.DriverConstraints(1);
    const float driverHP = D.DriverHP != 0.0f ? D.DriverHP : U.RatedBHP;
    float result = U.RatedRPM > 0.0f ? speed / U.RatedRPM * U.TorqueFraction * driverHP : 0.0f;

    if (D.TablesOn) {
        const bool hasSpeed = D.NumSpeedPoints >= 2;
        const float bySpeed = TableLoad(D.SpeedTable, D.NumSpeedPoints, speed,
                                        [](const SpeedLoadPoint& p) { return p.RPM; });
        const float byTemp = TableLoad(D.TempTable, D.NumTempPoints, K.AmbientTempF,
                                       [](const TempLoadPoint& p) { return p.TambF; });
        if (!hasSpeed)
            result = U.RatedRPM > 0.0f ? byTemp / U.RatedRPM * speed : 0.0f;
        else if (D.NumTempPoints >= 2)
            result = driverHP != 0.0f ? byTemp * bySpeed / driverHP : 0.0f;
        else
            result = bySpeed;
    }
    result = std::min(result, U.TorqueFraction * U.RatedBHP);
    if (K.NumCylinders > 0)
        U.CylinderLoadAllowance = result / K.NumCylinders * 0.0375f;
    return result;
}

void ComputeCylinderEndResults(Kernel& K, int ls)
{
    if (ls >= 1 && ls <= 150)
        K.KernelLoadStep = ls;
    UnitData& U = K.Unit(1);
    const float atm = K.AtmPressPSIA;
    for (int c = 1; c <= K.NumCylinders; ++c) {
        CylinderData& C = U.Cylinders(c);
        if (C.Omitted)
            continue;
        if (C.Stage == 0)
            C.Stage = C.SavedStage;
        if (C.Stage < 1 || C.Stage > 6)
            continue;
        const StageData& S = U.Stages(C.Stage);
        for (CylinderEndData* e : {&C.HE, &C.CE}) {
            // An idle end's discharge temperature is written anew below: the
            // heated one kept for it no longer stands over it.
            EndRunMemo& memo = K.Run.EndMemo(c, e == &C.HE ? 0 : 1);
            if (!e->Active)
                memo.HeatValid = false;
            if (e->Active) {
                e->PsPsia = (1.0f - e->PsDropPer) * S.PsFlangePsia - std::max(0.0f, e->PsDrop);
                // The discharge pressure the stage's setter gave the end,
                // at which its cylinder was solved.
                e->PdPsia = S.PdFlangePsia / (1.0f - e->PdDropPer) + e->PdDrop;
                e->PsPsig = e->PsPsia - atm;
                e->PdPsig = e->PdPsia - atm;
                if (e->PdPsia < e->PsPsia)
                    e->PdPsia = e->PsPsia;
                if (e->PsPsia > 0.0f) {
                    e->Ratio = std::max(e->PdPsia / e->PsPsia, 1.0f);
                } else {
                    e->PsPsia = 0.1f;
                    e->Ratio = std::max(e->PdPsia / 0.1f, 1.0f);
                    e->TdR = e->TsR;
                }
            } else if (e->BypassUsePs) {
                if (e->AllowVentPressure && e->VentPressurePsia > 0.0f) {
                    e->PsPsia = e->PdPsia = e->VentPressurePsia;
                    e->Zs = e->Zd = 1.0f;
                    e->TdR = S.TsR;
                    e->PsPsig = e->PdPsig = e->VentPressurePsia - atm;
                } else {
                    e->PdPsia = e->PsPsia;
                    if (e->AllowVentPressure && e->Zs == 0.0f)
                        e->Zs = 1.0f;
                    e->Zd = e->Zs;
                    e->TdR = S.TsR;
                    e->PdPsig = e->PsPsig;
                }
            } else {
                e->PsPsia = e->PdPsia;
                e->Zs = e->Zd;
                e->TsR = S.TdR;
                memo.AllowanceValid = false; // the suction temperature is the stage's discharge
                e->PsPsig = e->PdPsig;
            }
            if (!e->Active) {
                e->Ratio = 1.0f;
                e->ZRatio = 1.0f;
            }
            if (K.Constraints.PTConstraintsOn)
                SearchCurveLimit(K, e->PsPsia, e->TsR, e->PdPsia, e->TdR);
        }
        if (!C.HE.Active || !C.CE.Active) {
            const std::int32_t before = K.LimitFlags;
            ComputeCylinderPerformance(K, c);
            if (K.NumStages > 1)
                K.LimitFlags = before;
        }
    }
}

float ComputeLoadFraction(Kernel& K, float& load)
{
    if (load == 0.0f)
        load = ComputeUnitLoad(K);
    if (load == InvalidResult)
        load = 0.0f;
    const UnitData& U = K.Unit(1);
    const DriverConstraintData& D = K.Constraints.DriverConstraints(1);
    if (D.DriverHP == 0.0f)
        return U.RatedRPM * load / (K.CurSpeed * U.RatedBHP);
    if (!D.TablesOn)
        return U.RatedRPM * load / (K.CurSpeed * D.DriverHP);
    return load / U.MaxAllowedLoadBHP;
}

bool HasAuxTuning(const Kernel& K)
{
    const AuxTuneData& A = K.Constraints.AuxTune(1);
    auto identity = [](const CoefRow8& r) {
        for (int i = 0; i <= 7; ++i)
            if (r(i) != ((i == 0 || i == 4) ? 1.0f : 0.0f))
                return false;
        return true;
    };
    const int stages = std::clamp(K.NumStages, 0, 6);
    for (int s = 1; s <= stages; ++s)
        if (!identity(A.Row(s)))
            return true;
    return !identity(A.Row(7));
}

bool HasVariableVolumePocket(Kernel& K, int unit)
{
    if (unit != 1)
        return false;
    const UnitData& U = K.Unit(1);
    const int n = std::clamp(U.NumCylinders, 0, 10);
    for (int c = 1; c <= n; ++c) {
        const CylinderEndData& he = U.Cylinders(c).HE;
        if (he.HasVVCP && he.VVCPStrokeIn > 0.0f && he.VVCPMaxStrokeIn > 0.0f && he.VVCPVolumeIn3 > 0.0f)
            return true;
    }
    return false;
}

} // namespace zolt
