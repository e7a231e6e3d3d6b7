#include "kernel/UnitSolvers.h"
#include "kernel/MakerRules.h"
#include "kernel/UnitSolverSteps.h"

#include "kernel/Aga8.h"
#include "kernel/CylinderEnds.h"
#include "kernel/CylinderGeometry.h"
#include "kernel/CylinderPerformance.h"
#include "kernel/GasMethods.h"
#include "kernel/GasTerms.h"
#include "kernel/Kernel.h"
#include "kernel/MakerHelpers.h"
#include "kernel/Operating.h"
#include "kernel/Runs.h"
#include "kernel/StageHelpers.h"
#include "kernel/Units.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zolt {

namespace {

using solver::SolveWork;

constexpr float NoCooler = 99999;
constexpr int MaxPasses = 25;
// The share of stage 1's flow the passes balance the stages' flows to.
constexpr float PassFlowTolerance = 0.001f;
// What the passes balance the stages' flows to once they take them in the
// shares the ends move: well inside what the ends' flows are held to.
constexpr float SharedPassFlowTolerance = 0.0001f;
// How often a solve measures its ends' flows against the passes' and runs
// the passes again.
constexpr int MaxEndShareMeasures = 8;
// How many more pass runs the search for the ends' shares may take where the
// measures leave the ends' flows apart.
constexpr int MaxEndShareSearch = 16;
// How far another gap's share (as a logarithm) may move in one step of that
// search before the shares bracketing a gap no longer hold.
constexpr float BracketHoldsWithin = 0.01f;


void SetStageK(StageData& st, float k)
{
    st.GasK = k;
    st.InvK = 1 / k;
    st.OneMinusInvK = 1 - 1 / k;
    st.KOverKm1 = 1 / (1 - 1 / k);
}

// k from a new heat-capacity ratio without touching InvK.
void SetStageKKeepInvK(StageData& st, float k)
{
    st.GasK = k;
    st.OneMinusInvK = 1 - 1 / k;
    st.KOverKm1 = 1 / (1 - 1 / k);
}

// The compressibility a pass works with: the gas method's, or 1 where the
// method gives none (a root its Z check rejects comes back as -1), as the
// stage and end solutions take it.  A pass may visit states the solution
// never reaches; its limit bits are cleared when the passes end.
float PassZ(float z)
{
    return z > 0 ? z : 1.0f;
}

// Dry-gas fraction of a stage at its suction, by the rule its cylinder ends
// take: stage 1's gas with its humidity, a later stage's taken as saturated
// but never drier than stage 1's.
float DryGasFraction(Kernel& K, SolveWork& W, int i, float Ps, float TsR)
{
    if (i == 1) {
        W.tFirst = FirstStageDryGasFraction(K, Ps, TsR);
        return W.tFirst;
    }
    return LaterStageDryGasFraction(K, W.tFirst, Ps, TsR);
}

// Variable side stream before stage i: the fraction u of the stage's flow that
// leaves (u > 0) or joins (u < 0) with the side stream.
float VariableSideStreamShare(Kernel& K, int i, float Ps, float TsR)
{
    if (i == 1)
        return 0;
    float x = K.Unit(1).Stages(i - 1).SSVariableFlag;
    if (x == -1000)
        x = -SideStreamFraction(K, i - 1, Ps, TsR);
    else if (x == 1000)
        x = SideStreamFraction(K, i - 1, Ps, TsR);
    return x / (x + 1);
}

// The share of the flow a pass forms for stage i that the stage's ends move,
// where the solve has measured it; 1 before.
float EndShare(const SolveWork& W, int i)
{
    return W.EndShare(i) > 0 ? W.EndShare(i) : 1.0f;
}

void Sensitivities(Kernel& K, SolveWork& W, int i, float X, float Zs, float VE, float gasK)
{
    const StageData& st = K.Unit(1).Stages(i);
    const float Xz = X / Zs;
    const float S = (st.AvgClearance + 1 - VE) / gasK;
    W.H(i) = S * Xz / W.r0;
    W.G(i) = (VE + S) * Xz;
    const float g = W.Hprev != 0 ? W.G(i) / W.Hprev : W.G(i);
    W.Lsum = W.Lsum * g + W.Flow;
    W.Msum = W.Msum * g + 1;
    W.E(i) = W.Flow;
    W.Hprev = W.H(i);
}

// The k fields a side-stream mix writes over the entered k of a stage.
struct StageK {
    float v[3] = {};
};

StageK KFields(const StageData& st)
{
    return {{st.GasK, st.OneMinusInvK, st.KOverKm1}};
}

bool SameBits(const float (&a)[3], const StageK& b)
{
    return std::memcmp(a, b.v, sizeof a) == 0;
}

// The k fields this solve starts from: the entered ones where the record
// still holds what a side-stream mix of the last solve left there.  A k that
// was entered since is taken as it stands.
void RestoreEnteredK(Kernel& K, int N, Array1<StageK, 1, 6>& entered)
{
    UnitData& U = K.Unit(1);
    for (int s = 1; s <= N; ++s) {
        StageData& st = U.Stages(s);
        MixedStageK& m = K.MixedK(s);
        if (m.Held && SameBits(m.Mixed, KFields(st))) {
            st.GasK = m.Entered[0];
            st.OneMinusInvK = m.Entered[1];
            st.KOverKm1 = m.Entered[2];
        }
        m.Held = false;
        entered(s) = KFields(st);
    }
}

// Keeps the entered k of every stage without a dynamic k whose k fields the
// pass loop changed; the mixed ones stay in the record as this solve's result.
void NoteMixedK(Kernel& K, int N, const Array1<StageK, 1, 6>& entered)
{
    UnitData& U = K.Unit(1);
    for (int s = 1; s <= N; ++s) {
        const StageData& st = U.Stages(s);
        MixedStageK& m = K.MixedK(s);
        const StageK now = KFields(st);
        if (DynamicK(K.Unit(1), st) || SameBits(entered(s).v, now))
            continue;
        m.Held = true;
        std::memcpy(m.Entered, entered(s).v, sizeof m.Entered);
        std::memcpy(m.Mixed, now.v, sizeof m.Mixed);
    }
}

// Maker codes 6 and 32: every stage after the first with a dynamic k starts
// the solve from its entered k, not from the k the last solve left there (the
// first pass forms the stage's suction temperature with it before the stage is
// evaluated).  A k that was entered since is taken as it stands.  Stage 1's k
// is formed by the setters of this point.
void RestoreEnteredDynamicK(Kernel& K)
{
    UnitData& U = K.Unit(1);
    for (int s = 2; s <= std::min(K.NumStages, 6); ++s) {
        StageData& st = U.Stages(s);
        DynamicStageK& m = K.DynamicK(s);
        float now[4];
        GetStageKFields(st, now);
        if (!DynamicK(K.Unit(1), st)) {
            m.Held = false;
            continue;
        }
        if (m.Held && std::memcmp(now, m.Left, sizeof now) == 0)
            SetStageKFields(st, m.Entered);
        else
            std::memcpy(m.Entered, now, sizeof now);
        m.Held = false;
    }
}

void NoteDynamicK(Kernel& K)
{
    UnitData& U = K.Unit(1);
    for (int s = 2; s <= std::min(K.NumStages, 6); ++s) {
        const StageData& st = U.Stages(s);
        DynamicStageK& m = K.DynamicK(s);
        if (!DynamicK(K.Unit(1), st))
            continue;
        GetStageKFields(st, m.Left);
        m.Held = true;
    }
}

// The k terms a pass evaluates a stage with.
struct PassK {
    float GasK, InvK, OneMinusInvK;
};

PassK TermsOf(float k)
{
    return {k, 1 / k, 1 - 1 / k};
}

// A carbon-dioxide stage of maker code 1 takes its k from the estimate at its
// pressures and temperatures in its solution (CylinderEnds), so the passes
// take it too: flows balanced with another k than the ends' leave the ends'
// flows apart.  From an entered k the estimate is taken again at the
// discharge temperature it gives until it repeats, as the stage's solution
// does; the k of its first round (`k`) is the entered one.
PassK EstimatedFromEnteredK(PassK k, float Ps, float Pd, float Tin)
{
    constexpr int MaxRounds = 8; // the estimate is a step function: it repeats after two or three
    const float r = Pd / Ps;
    for (int round = 0; round < MaxRounds; ++round) {
        const float Td = std::pow(r, k.OneMinusInvK) * Tin;
        if (!(Tin < Td))
            break;
        const float e = EstimateKValue(Ps, Pd, Tin, Td);
        if (e == k.GasK)
            break;
        k = TermsOf(e);
    }
    return k;
}

// Maker code 1: before stage s has a discharge temperature of this solve, its
// cooler estimate starts from the adiabatic one at the estimated discharge
// pressure Pd (psia) and the compressibility there, never from what an
// earlier point left in the stage.
void StartCoolerInlet(Kernel& K, const SolveWork& W, int s, float Pd)
{
    StageData& st = K.Unit(1).Stages(s);
    const float r = W.Ps > 0 ? std::max(Pd / W.Ps, 1.0f) : 1.0f;
    float e = DynamicK(K.Unit(1), st) ? 1 - 1 / SpecificHeatRatio(K, s, st.TsR) : st.OneMinusInvK;
    if (!DynamicK(K.Unit(1), st) && EstimatesStageK(K.Unit(1), st) && Pd > W.Ps)
        e = EstimatedFromEnteredK({st.GasK, st.InvK, st.OneMinusInvK}, W.Ps, Pd, st.TsR).OneMinusInvK;
    st.TdR = std::pow(r, e) * st.TsR;
    st.Zd = PassZ(ZByGasMethod(K, s, Pd, st.TdR, 1));
}

// The suction temperature [degR] that stage i + 1 (nx) is evaluated at: the
// gas out of stage i's intercooler, never warmer than stage i's discharge Td,
// or without an intercooler the discharge itself (makers 6 and 32 warm it by
// (1.03 / 0.97) ^ (1 - 1/k) of stage i + 1), less stage i + 1's drop.
float NextStageSuctionR(const StageData& st, const StageData& nx, float Td, bool kind6)
{
    const float Tc = st.CoolerOutTemp;
    if (Tc != NoCooler)
        return NetSuction(nx, std::min(Tc + RankineOffset, Td));
    return NetSuction(nx, kind6 ? std::pow(1.03f / 0.97f, nx.OneMinusInvK) * Td : Td);
}

float CoolerDrop(Kernel& K, const SolveWork& W, int s, float pressurePsia, float referredFlow)
{
    StageData& st = K.Unit(1).Stages(s);
    return EstimateCoolerPressureDrop(K, st.SG, st.CoolerTubesPerPass, st.CoolerPasses, st.CoolerTubeLengthFt,
                                      st.CoolerTubeOD, st.TdR - RankineOffset, K.AmbientTempF + st.CoolerApproachF,
                                      pressurePsia, W.FlowConv * referredFlow * st.Zb * st.LubeFactor,
                                      st.CoolerDropFraction, s, 0.2f);
}

} // namespace

namespace solver {

// Set-up common to both solvers.  Returns false for a one-stage unit (nothing to solve).
bool SetUp(Kernel& K, SolveWork& W, bool kind6)
{
    UnitData& U = K.Unit(1);
    W.N = K.NumStages;
    W.FlowConv = U.BaseTemperatureR * 0.00144f / U.BasePressurePSIA;
    const int N = W.N;
    if (N <= 1)
        return false;

    for (int s = 1; s <= N; ++s) {
        W.D(s) = U.Stages(s).ActiveDisplacementCuFt * U.SpeedRPM;
        W.TdPending(s) = true;
    }

    StageData& last = U.Stages(N);
    float Pd;
    if (kind6) {
        Pd = last.PdPsia;
    } else {
        Pd = (1 + last.PdDropPer) * last.PdPsia + last.PdDrop;
        if (last.UseDynamicDrops)
            Pd += PressureDropAllowance(K, Pd, N, false);
    }
    const float Ps1 = U.Stages(1).PsFlangePsia;
    W.r0 = std::pow(Pd / Ps1, 1.0f / static_cast<float>(N));

    K.SideStreamSum(0) = 0;
    for (int L = 1; L <= N - 1; ++L) {
        const StageData& st = U.Stages(L);
        if (st.NStageAdjust > 0)
            W.P(L) = st.NStageAdjust + K.AtmPressPSIA;
        else
            W.P(L) = W.r0 * (L == 1 ? Ps1 : W.P(L - 1));
        // A stage without a base compressibility (or lubrication factor) still
        // carries the side streams of the stages before it.
        const float zb = st.Zb > 0 ? st.Zb : (K.BaseZFactor > 0 ? K.BaseZFactor : 1.0f);
        const float lube = st.LubeFactor > 0 ? st.LubeFactor : 1.0f;
        float sum = (st.SSInFlow - st.SSOutFlow) / (zb * W.FlowConv * lube) + K.SideStreamSum(L - 1);
        if (std::fabs(sum) < 0.0001f)
            sum = 0;
        K.SideStreamSum(L) = sum;
        K.VariableSideStreamSum(L) = 0;
    }
    K.VariableSideStreamSum(N) = 0;
    W.P(N) = Pd;

    if (!kind6 && U.OEMID == Maker::Dunmore) {
        K.StageRelation(1) = 1;
        for (int s = 2; s <= N; ++s)
            K.StageRelation(s) = static_cast<float>(StageRelationCode(K, s));
    }
    for (int s = 1; s <= N; ++s)
        W.SV(s) = StageSweptVolumeRate(K, s);
    return true;
}

// Pressure correction towards the weighted mean flow, the 0.97 / 1.031 limit
// and the flow test.  True when the pass loop ends.
bool CorrectAndTest(Kernel& K, SolveWork& W)
{
    UnitData& U = K.Unit(1);
    const int N = W.N;
    const float q = W.Lsum / W.Msum;
    float delta = 0;
    for (int k = 1; k <= N - 1; ++k) {
        delta = delta * W.G(k) + W.E(k) - q;
        if (W.H(k) != 0)
            delta /= W.H(k);
        if (U.Stages(k).NStageAdjust == 0)
            W.P(k) += delta;
    }
    for (int j = N - 1; j >= 1; --j) {
        if (U.Stages(j).NStageAdjust == 0 && 0.97f * W.P(j) > W.P(j + 1))
            W.P(j) = 1.031f * W.P(j + 1);
    }
    bool met = true, metFirst = true;
    for (int i = 1; i <= N - 1; ++i) {
        const float d = W.E(i + 1) > 0 ? std::fabs(W.E(i) / W.E(i + 1) - 1) : 1.0f;
        met = met && !(d > W.FlowTest);
        metFirst = metFirst && !(d > PassFlowTolerance);
    }
    W.MetFirstTest = metFirst;
    return met || (N == 2 && U.Stages(1).NStageAdjust > 0);
}

// Evaluation of stage i within a pass of the general solver.
void EvaluateStageGeneral(Kernel& K, SolveWork& W, int i)
{
    UnitData& U = K.Unit(1);
    StageData& st = U.Stages(i);
    const int N = W.N;
    const std::int32_t oem = U.OEMID;
    const float Ps = W.Ps;

    W.T(i) = 0;
    float Pd = W.P(i);
    if (i == N) {
        // Aftercooler of the unit.
        if (oem == Maker::Marlow) {
            if (W.TdPending(N))
                StartCoolerInlet(K, W, N, Pd);
            const float drop = CoolerDrop(K, W, N, Pd, W.Flow);
            st.PdAdder = drop;
            if (drop > 0.1f * st.PdPsia)
                K.CoolerWarning = True;
            Pd += drop;
        } else {
            st.PdAdder = 0;
        }
    }
    st.PdPsia = Pd;
    float r = Pd / Ps;
    if (r < 1) {
        r = 1;
        Pd = Ps;
    }

    float Tin = st.TsR;
    if (i == 1)
        W.T1Set = Tin;
    if (DynamicK(K.Unit(1), st)) {
        if (i == 1)
            st.MixCpCoef = st.CpCoef;
        else if (U.Stages(i - 1).SSInFlow > 0)
            BlendStageValues(K, Tin, i - 1, i, W.Flow, false);
        else
            st.MixCpCoef = U.Stages(i - 1).MixCpCoef;
        SetStageK(st, SpecificHeatRatio(K, i, Tin));
    } else if (U.GasMethod == GasMethod::RedlichKwong && i >= 2 && U.Stages(i - 1).SSInFlow > 0) {
        const float sss = K.SideStreamSum(i - 1);
        Tin = ((U.Stages(i - 1).SSInTemp + RankineOffset) * sss + W.Flow * Tin) / (sss + W.Flow);
    }

    const bool estimated = EstimatesStageK(U, st) && Pd > Ps;
    PassK kt{st.GasK, st.InvK, st.OneMinusInvK};
    if (estimated && !DynamicK(K.Unit(1), st))
        kt = EstimatedFromEnteredK(kt, Ps, Pd, Tin);

    float Td = std::pow(r, kt.OneMinusInvK) * Tin;
    st.TdR = Td;
    W.TdPending(i) = false;

    // Makers' preheat of the suction gas.
    bool preheated = false;
    if (RulesOf(oem).preheatsSuction) {
        Tin += (0.002f * st.AvgBoreIn + 0.02f) * (Td - Tin);
        preheated = true;
    } else if (oem == Maker::DresserRand && Tin < 469.67f) {
        Tin = ((std::pow(r, st.OneMinusInvK) - 1) * 2 + 19) * Tin / 20 + 2.5f;
        preheated = true;
    } else if (oem == Maker::Code33 && Tin < 559.69f) {
        Tin += (559.69f - Tin) * (559.69f - Tin) / 1500;
        preheated = true;
    }
    if (preheated) {
        Td = std::pow(r, st.OneMinusInvK) * Tin;
        st.TdR = Td;
    }

    if (RulesOf(oem).sweptVolumeHeating && W.SV(i) > 0) {
        const float a = 40 * (1 - W.D(i) / W.SV(i));
        Tin += a;
        W.T(i) = -a;
    }
    W.T(i) += Tin;

    if (DynamicK(K.Unit(1), st)) {
        SetStageK(st, SpecificHeatRatio(K, i, (Tin + Td) / 2));
        // The estimate at the discharge temperature of the suction k, as
        // the stage's solution takes it after its dynamic k.
        if (estimated && Tin < Td)
            kt = TermsOf(EstimateKValue(Ps, Pd, Tin, Td));
    }

    // Slippage fraction by maker.
    float sigma;
    switch (static_cast<Maker>(oem)) {
    case Maker::Marlow:
        sigma = 0.01f * std::max(r, U.MaxRatioForVE);
        break;
    case Maker::ArielOldVE:
        sigma = 0.0098f * r;
        break;
    case Maker::DresserRand:
        sigma = 0; // below, from the compressibilities
        break;
    case Maker::ArielNewVE:
        sigma = 0.01f * r;
        break;
    case Maker::CooperBessemer:
        sigma = 0.008f * r * std::pow(Ps / U.BasePressurePSIA, 0.2f);
        break;
    case Maker::Dunmore:
        if (i >= 2 && K.StageRelation(i) > 1)
            sigma = std::min(0.08f, 0.01f * std::max(1.0f, r * K.StageRelation(i)));
        else
            sigma = 0.01f * std::max(1.0f, r);
        break;
    default:
        sigma = 0.01f * std::min(r, U.MaxRatioForVE);
        break;
    }

    const float methodZs = ZByGasMethod(K, i, Ps, st.TsR, 0);
    const float methodZd = ZByGasMethod(K, i, Pd, st.TdR, 1);
    const float Zs = PassZ(methodZs), Zd = PassZ(methodZd);
    if (oem == Maker::Marlow)
        st.Zd = Zd; // the cooler estimates take the compressibility of this pass

    if (oem == Maker::DresserRand) {
        // The cylinder ends' correlation, with the stage's mean bore, when
        // the method gave a Zs; Zd enters it only above a ratio of 2.001,
        // where a discharge state without a Z leaves no real-gas volume
        // ratio.
        if (methodZs > 0 && (methodZd > 0 || !(std::fabs(r - 1) > 1.001f)))
            sigma = Maker4SlippageFraction(st.SG, st.InvK, r, Zs / Zd, Zs, st.TsR, Ps, st.AvgBoreIn, K.CurSpeed,
                                           U.StrokeIn);
        else
            sigma = 0.01f * r;
        if (DynamicK(K.Unit(1), st)) {
            float k = SpecificHeatRatio(K, i, (st.TdR + st.TsR) / 2);
            if (k <= 1)
                k = 1.01f;
            else if (k > 2)
                k = 2;
            SetStageK(st, k);
        }
    }

    const float ZR = Zs / Zd;
    const float rn = std::pow(r, estimated ? kt.InvK : st.InvK) * ZR - 1;
    float VE = (U.MaxVE - sigma) - st.AvgClearance * rn;
    if (oem == Maker::ArielOldVE)
        VE = (VE - sigma / 2) * 0.98f;
    else if (oem == Maker::Code33)
        VE = (1 - st.AvgClearance * rn) *
             ((0.000001487f * r + 0.000002232f) * K.CurSpeed * U.StrokeIn + 1.004f - 0.03035f * r);
    if (VE <= 0.01f)
        VE = 0.01f;

    const float X = W.D(i) / (Zs * Tin) * EndShare(W, i);
    const float t = DryGasFraction(K, W, i, Ps, st.TsR);
    W.Gross(i) = t * VE * Ps * (W.D(i) / (Zs * Tin));
    W.Flow = t * VE * Ps * X;

    // Side streams: refer the flow back to stage 1.
    const float u = VariableSideStreamShare(K, i, Ps, st.TsR);
    K.VariableSideStreamSum(i) = K.VariableSideStreamSum(i - 1) - u * W.Flow;
    W.Flow = W.Flow - K.SideStreamSum(i - 1) + K.VariableSideStreamSum(i);
    if (u == 0 && i >= 2 && K.SideStreamSum(i - 1) > 0 && U.GasMethod == GasMethod::Aga8Detailed && oem != Maker::Marlow) {
        MixStageComposition(K, i, W.Flow, K.SideStreamComposition(i).begin(), K.SideStreamSum(i - 1));
        BlendStageValues(K, Tin, i - 1, i, W.Flow, false);
        W.T(i) = Tin;
        SetStageKKeepInvK(st, SpecificHeatRatio(K, i, Tin));
        Td = std::pow(r, st.OneMinusInvK) * Tin;
        st.TdR = Td;
    }
    if (i == 1 && K.FlowBalance.GeneralFactor > 0)
        W.Flow *= K.FlowBalance.GeneralFactor;

    Sensitivities(K, W, i, X, Zs, VE, estimated ? kt.GasK : st.GasK);
    if (i == N)
        return;

    // Discharge nozzle, intercooler and the next stage's suction.
    float Pn;
    if (std::nearbyint(U.Stages(1).UseStageTable) == -1) {
        Pn = Pd - InterpolateStageTable(K, K.CurUnit, i, 1);
    } else {
        Pn = (1 - st.PdDropPer) * Pd - st.PdDrop;
        if (st.UseDynamicDrops)
            Pn -= PressureDropAllowance(K, Pn, i, false);
    }
    if (oem == Maker::Marlow) {
        const float drop = CoolerDrop(K, W, i, Pd, W.Flow);
        st.PdAdder = drop;
        Pn -= drop;
        if (Pn <= 0)
            Pn = 0.1f;
    } else {
        st.PdAdder = 0;
    }

    const int j = i + 1;
    StageData& nx = U.Stages(j);
    W.Ps = (1 - nx.PsDropPer) * Pn - nx.PsDrop;
    nx.PsPsia = W.Ps;
    nx.TsR = NextStageSuctionR(st, nx, Td, false);
    K.Run.SuctionSet[j].Valid = false; // the pass, not a setter, formed it
    if (DynamicK(K.Unit(1), nx)) {
        float Tm = nx.TsR;
        if (st.SSInFlow > 0) {
            if (U.GasMethod == GasMethod::Aga8Detailed)
                MixStageComposition(K, i, W.Flow, K.SideStreamComposition(j).begin(), st.SSInFlow);
            BlendStageValues(K, Tm, i, j, W.Flow, true);
            SetStageKKeepInvK(nx, SpecificHeatRatio(K, j, Tm));
        }
        nx.TsR = Tm;
    }
}

// Evaluation of stage i within a pass of the maker 6/32 solver.
void EvaluateStageKind6(Kernel& K, SolveWork& W, int i)
{
    UnitData& U = K.Unit(1);
    StageData& st = U.Stages(i);
    const int N = W.N;
    const float Ps = W.Ps;

    // P(i) is the pressure at the discharge nozzle; the flange lies before the drops.
    float Pd = W.P(i) / (1 - st.PdDropPer) + st.PdDrop + st.PdAdder;
    if (st.UseDynamicDrops)
        Pd += PressureDropAllowance(K, Pd, i, false);
    float r = Pd / Ps;
    if (r < 1) {
        r = 1;
        Pd = Ps;
    }

    auto mixCp = [&](float& temperature, bool withTemperature) {
        if (i == 1)
            st.MixCpCoef = st.CpCoef;
        else if (U.Stages(i - 1).SSInFlow > 0)
            BlendStageValues(K, temperature, i - 1, i, W.Flow, withTemperature);
        else
            st.MixCpCoef = U.Stages(i - 1).MixCpCoef;
    };

    // The gas joining before this stage enters its suction temperature once:
    // where the stage before handed it on mixed already, only the heat
    // capacities are mixed here.
    const bool mixTemperature = !W.SideStreamMixed(i);
    float Tin = st.TsR;
    if (DynamicK(K.Unit(1), st)) {
        mixCp(Tin, mixTemperature);
        SetStageK(st, SpecificHeatRatio(K, i, Tin));
    } else if (U.GasMethod == GasMethod::RedlichKwong && i >= 2 && U.Stages(i - 1).SSInFlow > 0) {
        const float sss = K.SideStreamSum(i - 1);
        Tin = ((U.Stages(i - 1).SSInTemp + RankineOffset) * sss + W.Flow * Tin) / (sss + W.Flow);
    }
    // Preheat towards the discharge temperature this solve holds for the
    // stage (the last pass's, or the one the stage before handed on); before
    // the stage's first evaluation, towards the adiabatic one of this pass.
    const float TdHeld = W.TdPending(i) ? std::pow(r, st.OneMinusInvK) * Tin : st.TdR;
    Tin += (0.002f * st.AvgBoreIn + 0.02f) * (TdHeld - Tin);
    if (W.SV(i) > 0)
        Tin += 40 * (1 - W.D(i) / W.SV(i));
    float Td = std::pow(r, st.OneMinusInvK) * Tin;
    st.TdR = Td;
    W.TdPending(i) = false;
    W.T(i) = Tin;

    if (DynamicK(K.Unit(1), st)) {
        float tmp = Tin;
        mixCp(tmp, false);
        SetStageK(st, SpecificHeatRatio(K, i, (Tin + Td) / 2));
    }

    const float Zs = PassZ(ZByGasMethod(K, i, Ps, Tin, 0));
    const float Zd = PassZ(ZByGasMethod(K, i, Pd, st.TdR, 1));
    const float ZR = Zs / Zd;
    float VE = (U.BaseEfficiency - (r - 1) / (1.691f * r + 49.57f)) *
                   (1 - (std::pow(r, st.InvK) - 1) * st.AvgClearance) * ZR +
               (st.AvgClearance + 1) * (1 - ZR);
    if (VE <= 0.01f)
        VE = 0.01f;
    const float X = W.D(i) / (Zs * Tin) * EndShare(W, i);
    float t = DryGasFraction(K, W, i, Ps, st.TsR);
    if (Ps <= 0 || t > 1)
        t = 1;
    else if (t < 0.95f)
        t = 0.95f;
    W.Gross(i) = Ps * VE * (W.D(i) / (Zs * Tin)) * t;
    W.Flow = Ps * VE * X * t;

    const float u = VariableSideStreamShare(K, i, Ps, st.TsR);
    K.VariableSideStreamSum(i) = K.VariableSideStreamSum(i - 1) - u * W.Flow;
    W.Flow = W.Flow - K.SideStreamSum(i - 1) + K.VariableSideStreamSum(i);
    if (u == 0 && i >= 2 && K.SideStreamSum(i - 1) > 0 && U.GasMethod == GasMethod::Aga8Detailed) {
        MixStageComposition(K, i, W.Flow, K.SideStreamComposition(i).begin(), K.SideStreamSum(i - 1));
        BlendStageValues(K, Tin, i - 1, i, W.Flow, mixTemperature);
        SetStageKKeepInvK(st, SpecificHeatRatio(K, i, Tin));
        Td = std::pow(r, st.OneMinusInvK) * Tin;
        st.TdR = Td;
    }

    Sensitivities(K, W, i, X, Zs, VE, st.GasK);
    if (i == N)
        return;

    const int j = i + 1;
    StageData& nx = U.Stages(j);
    nx.PsPsia = W.P(i);
    W.Ps = (1 - nx.PsDropPer) * W.P(i) - nx.PsDrop;
    nx.TsR = NextStageSuctionR(st, nx, Td, true);
    K.Run.SuctionSet[j].Valid = false; // the pass, not a setter, formed it
    W.SideStreamMixed(j) = false;
    if (DynamicK(K.Unit(1), nx)) {
        float Tm = nx.TsR;
        bool kOfThisSolve = !W.TdPending(j);
        if (st.SSVariableFlag > 0) {
            if (U.GasMethod == GasMethod::Aga8Detailed)
                MixStageComposition(K, i, W.Flow, K.SideStreamComposition(j).begin(), st.SSInFlow);
            BlendStageValues(K, Tm, i, j, W.Flow, true);
            SetStageKKeepInvK(nx, SpecificHeatRatio(K, j, Tm));
            kOfThisSolve = true;
            W.SideStreamMixed(j) = true;
        } else if (st.SSInFlow > 0) {
            if (U.GasMethod == GasMethod::Aga8Detailed && K.SideStreamSum(i) > 0)
                MixStageComposition(K, j, W.Flow, K.SideStreamComposition(j).begin(), K.SideStreamSum(i));
            BlendStageValues(K, Tm, i, j, W.Flow, true);
            SetStageKKeepInvK(nx, SpecificHeatRatio(K, j, Tm));
            kOfThisSolve = true;
            W.SideStreamMixed(j) = true;
        }
        nx.TsR = Tm;
        nx.TdR = std::pow(r, nx.OneMinusInvK) * Tm;
        // Before stage j's first evaluation its k may still be an earlier
        // point's: the preheat then forms the discharge temperature itself.
        if (kOfThisSolve)
            W.TdPending(j) = false;
    }
}

void AdvanceBalanceFactor(FlowBalanceData& fb, float diff)
{
    ++fb.GeneralRepeats;
    if (fb.GeneralFactor == 0)
        fb.GeneralFactor = 1;
    fb.GeneralFactor += std::clamp(diff, -0.3f, 0.3f) / 20;
    // At a bound the next solve is the last.
    if (fb.GeneralFactor < 0.95f) {
        fb.GeneralFactor = 0.95f;
        fb.GeneralRepeats = 15;
    } else if (fb.GeneralFactor > 1.05f) {
        fb.GeneralFactor = 1.05f;
        fb.GeneralRepeats = 15;
    }
}

} // namespace solver

namespace {

using namespace solver;

enum class PassOutcome { Converged, Failed };

// The pass loop shared by both solvers.
PassOutcome RunPasses(Kernel& K, SolveWork& W, bool kind6)
{
    UnitData& U = K.Unit(1);
    // Passes that take the stages' flows in the shares their ends move start
    // near the balance and approach it as they go: they may run twice as
    // long.  A sweep's solves run their passes in full too: passes cut short
    // leave the stages' flows apart, which is no solution.
    const bool withShares = W.FlowTest < PassFlowTolerance;
    const int maxPass = (withShares ? 2 : 1) * MaxPasses;
    for (int pass = 1; pass <= maxPass; ++pass) {
        // The cooler line is that of the coolers of the last pass (and of the
        // final setting's intercoolers), not of pressures a pass left behind.
        K.CoolerWarning = False;
        W.Lsum = 0;
        W.Msum = 0;
        W.Hprev = 1;
        W.Ps = U.Stages(1).PsFlangePsia;
        if (!(W.Ps > 0)) {
            K.LimitFlags |= LimitNoGoal | LimitInvalidPs;
            return PassOutcome::Failed;
        }
        K.VariableSideStreamSum(1) = 0;
        for (int i = 1; i <= W.N; ++i) {
            if (kind6)
                EvaluateStageKind6(K, W, i);
            else
                EvaluateStageGeneral(K, W, i);
        }
        if (CorrectAndTest(K, W)) {
            K.LimitFlags = 0;
            K.WarningFlags = 0;
            return PassOutcome::Converged;
        }
    }
    K.LimitFlags = 0;
    K.WarningFlags = 0;
    // Passes that balance closer than the first solve's test stand where they
    // met that test.
    if (W.MetFirstTest && W.FlowTest < PassFlowTolerance)
        return PassOutcome::Converged;
    if (K.TraceOn)
        K.SolverTrace(0) = -1;
    K.LimitFlags = LimitNoGoal;
    return PassOutcome::Failed;
}

// Cooler flow check after a final setting.
void CheckCoolerFlows(Kernel& K, int N)
{
    for (int j = 1; j <= N - 1; ++j) {
        const float limit = K.Constraints.MaxCoolerFlow(j);
        if (limit > 0 && ComputeStageFlow(K, j) >= limit) {
            K.LimitFlags |= LimitCoolerFlow;
            break;
        }
    }
}

// Psig at stage s's discharge nozzle from its flange estimate, less the
// intercooler drop of maker code 1.
float NozzlePressureGeneral(Kernel& K, const SolveWork& W, int s)
{
    UnitData& U = K.Unit(1);
    StageData& st = U.Stages(s);
    float Pn = (1 - st.PdDropPer) * W.P(s) - st.PdDrop - K.AtmPressPSIA;
    if (st.UseDynamicDrops)
        Pn -= PressureDropAllowance(K, Pn, s, false);
    if (U.OEMID == Maker::Marlow) {
        const float drop = CoolerDrop(K, W, s, Pn + K.AtmPressPSIA, W.E(s));
        st.PdAdder = drop;
        Pn -= drop;
        if (Pn <= 0)
            Pn = 0.1f;
    } else {
        st.PdAdder = 0;
    }
    return Pn;
}

// Stage 1's suction temperature for the final setting [degF].  The passes
// evaluated stage 1 at T(1).  Where that is the temperature the setter formed
// from the point's entered one (no preheat of the maker in between), the stage
// is set from the entered temperature again: the setter's own rules (maker
// 15's cold-suction correction, a drop) then apply once, and not a second time
// over their own result.  Otherwise the setter is given the temperature that
// it takes the drop off to land on T(1).
float FinalStageOneSuction(const Kernel& K, const SolveWork& W)
{
    const StageSuctionSet& set = K.Run.SuctionSet[1];
    // Maker 39's setter warms stage 1's suction gas itself, as the passes
    // did: it is given the temperature the passes started from, so that the
    // gas is warmed once.
    const bool setterWarms = K.Unit(1).OEMID == Maker::Tarvo && W.T1Set == set.BaseTsR;
    if (set.Valid && K.Run.Entered.Valid[1] && (W.T(1) == set.BaseTsR || setterWarms))
        return K.Run.Entered.TsF[1];
    return GrossSuctionF(K.Unit(1).Stages(1), W.T(1));
}

void FinalSettingGeneral(Kernel& K, const SolveWork& W)
{
    UnitData& U = K.Unit(1);
    const int N = W.N;
    float Pn = NozzlePressureGeneral(K, W, 1);
    SetStageDischargePressure(K, Pn, 1, false);
    SetStageSuctionTemperature(K, FinalStageOneSuction(K, W), 1, false);
    for (int k = 2; k <= N; ++k) {
        StageData& before = U.Stages(k - 1);
        // The stage was evaluated at T(k), its drop taken off already: the
        // setter, which takes it off, is given the temperature before it.
        float TsF;
        if (before.CoolerOutTemp != NoCooler || before.SSInFlow != 0) {
            TsF = GrossSuctionF(U.Stages(k), W.T(k));
        } else {
            TsF = before.TdR - RankineOffset;
            before.TdF = TsF;
        }
        SetStageSuctionTemperature(K, TsF, k, true);
        SetStageSuctionPressure(K, Pn, k, true);
        if (k < N) {
            Pn = NozzlePressureGeneral(K, W, k);
            SetStageDischargePressure(K, Pn, k, false);
        } else {
            SetStageDischargePressure(K, U.Stages(N).PdPsig, N, false);
        }
    }
}

void FinalSettingKind6(Kernel& K, SolveWork& W)
{
    UnitData& U = K.Unit(1);
    const int N = W.N;
    const float atm = K.AtmPressPSIA;
    for (int s = 1; s <= N; ++s) {
        if (W.SV(s) > 0)
            W.T(s) -= 40 * (1 - W.D(s) / W.SV(s));
    }
    U.Stages(1).PdAdder = 0;
    SetStageDischargePressure(K, W.P(1) - atm, 1, false);
    SetStageSuctionTemperature(K, FinalStageOneSuction(K, W), 1, false);
    for (int k = 2; k <= N; ++k) {
        StageData& before = U.Stages(k - 1);
        float TsF;
        // The passes took the stage's drop off its suction already; the
        // setter, which takes it off, is given the temperature before it.
        if (before.CoolerOutTemp != NoCooler) {
            TsF = GrossSuctionF(U.Stages(k), W.T(k));
            const float tdF = before.TdR - RankineOffset;
            if (tdF < TsF && before.SSInFlow == 0)
                TsF = tdF;
        } else {
            TsF = GrossSuctionF(U.Stages(k), U.Stages(k).TsR) + 5;
            if (before.SSInFlow == 0)
                before.TdF = TsF;
        }
        SetStageSuctionTemperature(K, TsF, k, true);
        SetStageSuctionPressure(K, W.P(k - 1) - atm, k, true);
        if (k < N)
            SetStageDischargePressure(K, W.P(k) - atm, k, false);
        else
            SetStageDischargePressure(K, U.Stages(N).PdPsig, N, false);
    }
}

// Stage s's suction temperature [degF] that a balancing solve starts again
// from: the point's as entered.  The record's Ts holds the net temperature,
// from which the setter would take the drop a second time (and write the net
// one into the intercooler's outlet before the stage).
float RestartSuction(const Kernel& K, int s)
{
    const EnteredSuction& e = K.Run.PointEntered;
    if (K.Run.PointEnteredValid && e.Valid[s])
        return e.TsF[s];
    return K.Unit(1).Stages(s).Ts;
}

// Stage 2's flow from its ends, MMscfd, less the share of it a variable side
// stream before it brings (or plus the share it takes away), as the passes
// refer it to stage 1.
float StageTwoFlowLessVariableSideStream(Kernel& K)
{
    const StageData& st = K.Unit(1).Stages(2);
    const float F2 = ComputeStageFlow(K, 2);
    return F2 - VariableSideStreamShare(K, 2, st.PsFlangePsia, st.TsR) * F2;
}

// One comparison of the end-level flows of stages 1 and 2.  When they differ by
// tolerance x stage 1's flow or more and fewer than two repeats were made, every
// stage's suction temperature is set to restartTs(s) (degF) and the unit is
// solved again by `solve`.  `repeated` tells whether that happened.
template <class RestartTs>
bool BalanceEndFlows(Kernel& K, int N, float tolerance, std::int32_t& repeats, RestartTs restartTs,
                     bool (*solve)(Kernel&), bool& repeated)
{
    const StageData& s1 = K.Unit(1).Stages(1);
    const float F1 = ComputeStageFlow(K, 1) + s1.SSInFlow - s1.SSOutFlow;
    if (F1 == 0)
        return true;
    const float F2 = StageTwoFlowLessVariableSideStream(K);
    if (tolerance * F1 > std::fabs(F1 - F2) || repeats >= 2) {
        repeats = 0;
        return true;
    }
    for (int s = 1; s <= N; ++s)
        SetStageSuctionTemperature(K, restartTs(s), s, true);
    ++repeats;
    repeated = true;
    return solve(K);
}

// The tail of both solvers: the cooler flows of the final setting.
bool FinishSolve(Kernel& K, int N, bool result)
{
    CheckCoolerFlows(K, N);
    return result;
}

// What a solve balances the end-level flows of its stages to: the share of
// stage 1's flow (maker code 1: MMscfd) its flow comparison allows; the
// pass loop's share where the solver makes none.
struct FlowTolerance {
    float Value;
    bool Absolute;
};

FlowTolerance SolverFlowTolerance(const Kernel& K, bool kind6)
{
    const std::int32_t oem = K.Unit(1).OEMID;
    if (kind6)
        return {0.025f, false};
    if (oem == Maker::Marlow)
        return {0.02f, true};
    if (RulesOf(oem).endFlowBalancing)
        return {0.015f, false};
    return {0.001f, false};
}

// How far the flows the stages' ends move (with the flow factors typed for
// the cylinders and the stages in them; MMscfd, into `flows`, stage s at
// s - 1) lie apart, referred to stage 1 (less the side streams joining before
// each stage), as the passes test theirs: the largest share by which a
// stage's flow differs from the next one's; 0 when stage 1 moves nothing, not
// a number when a flow is not.
float EndFlowsApart(Kernel& K, int N, float (&flows)[6])
{
    const UnitData& U = K.Unit(1);
    ComputeStageFlows(K, N, flows);
    if (flows[0] == 0)
        return 0;
    float sideStreams = 0, variable = 0, apart = 0, before = flows[0];
    for (int s = 2; s <= N; ++s) {
        const StageData& st = U.Stages(s);
        sideStreams += U.Stages(s - 1).SSInFlow - U.Stages(s - 1).SSOutFlow;
        variable += VariableSideStreamShare(K, s, st.PsFlangePsia, st.TsR) * flows[s - 1];
        const float referred = flows[s - 1] - sideStreams - variable;
        const float a = std::fabs(before / referred - 1);
        if (!std::isfinite(a))
            return a;
        apart = std::max(apart, a);
        before = referred;
    }
    return apart;
}

// The logarithm of the ratio by which each stage's flow (from `flows`, as
// EndFlowsApart refers it to stage 1) exceeds the stage's before, stage s + 1
// against stage s at s - 1.  False when a flow is no positive number.
bool EndFlowRatios(Kernel& K, int N, const float (&flows)[6], float (&ratio)[5])
{
    const UnitData& U = K.Unit(1);
    float sideStreams = 0, variable = 0, before = flows[0];
    for (int s = 2; s <= N; ++s) {
        const StageData& st = U.Stages(s);
        sideStreams += U.Stages(s - 1).SSInFlow - U.Stages(s - 1).SSOutFlow;
        variable += VariableSideStreamShare(K, s, st.PsFlangePsia, st.TsR) * flows[s - 1];
        const float referred = flows[s - 1] - sideStreams - variable;
        if (!(before > 0) || !(referred > 0))
            return false;
        ratio[s - 2] = std::log(referred / before);
        before = referred;
    }
    return true;
}

// What one capacity unit of stage s's flow is in MMscfd.
float FlowUnit(const Kernel& K, const SolveWork& W, int s)
{
    const StageData& st = K.Unit(1).Stages(s);
    const float zb = st.Zb > 0 ? st.Zb : (K.BaseZFactor > 0 ? K.BaseZFactor : 1.0f);
    const float lube = st.LubeFactor > 0 ? st.LubeFactor : 1.0f;
    return zb * W.FlowConv * lube;
}

// The share of the flow the passes formed for each stage that its ends move
// (`flows`, lying `apart`), into W.EndShare.  `apartBefore` holds how far
// apart they lay at the measure before (0 before the first) and takes this
// one's.  Where the shares of the measure before brought the flows together
// by only a part, the new shares go on past the measured ones by as much
// again as the parts still to come would add.
void MeasureEndShares(Kernel& K, SolveWork& W, const float (&flows)[6], float apart, float& apartBefore)
{
    const float left = apartBefore > 0 ? apart / apartBefore : 0.0f;
    const float onwards = left > 0 && left < 0.75f ? 1 / (1 - left) : 1.0f;
    apartBefore = apart;
    // The passes balance flows in capacity units, which each stage turns
    // into MMscfd with its own base compressibility and lubrication factor,
    // and the side streams joining before a stage as the stage before turns
    // them.  The ends' flows are taken back into capacity units as stage 1
    // turns them, so that flows the passes balance are flows the ends move,
    // also where a non-lubricated stage follows a lubricated one.
    const UnitData& U = K.Unit(1);
    const StageData& first = U.Stages(1);
    const float zb = first.Zb > 0 ? first.Zb : (K.BaseZFactor > 0 ? K.BaseZFactor : 1.0f);
    const float lube = first.LubeFactor > 0 ? first.LubeFactor : 1.0f;
    const float unit1 = FlowUnit(K, W, 1);
    float joined = 0; // by how much the passes' side streams differ from the ends', capacity units
    for (int s = 1; s <= W.N; ++s) {
        if (s >= 2) {
            const StageData& before = U.Stages(s - 1);
            if (const float unit = FlowUnit(K, W, s - 1); unit != unit1)
                joined += (before.SSInFlow - before.SSOutFlow) * (1 / unit - 1 / unit1);
        }
        float share = joined == 0 ? flows[s - 1] / (W.Gross(s) * zb * W.FlowConv * lube)
                                  : (flows[s - 1] / unit1 + joined) / W.Gross(s);
        // Maker code 1's balancing scales stage 1's flow in the passes: the
        // share is taken of the flow before the scaling, so that the scaled
        // flow is the one the ends move and the factor does not pull the
        // stages apart again.
        if (s == 1 && K.FlowBalance.GeneralFactor > 0)
            share /= K.FlowBalance.GeneralFactor;
        if (W.EndShare(s) > 0)
            share = W.EndShare(s) + onwards * (share - W.EndShare(s));
        W.EndShare(s) = std::isfinite(share) && share > 0 ? share : 0.0f;
    }
}

// True when stage flows lying `apart` (stage 1's `flow1`) lie no further
// apart than the solve balances them to.
bool EndFlowsAgree(float apart, float flow1, FlowTolerance tolerance)
{
    const float share = tolerance.Absolute ? tolerance.Value / std::fabs(flow1) : tolerance.Value;
    return apart <= std::max(share, PassFlowTolerance);
}

// The course both solvers take: set up, the pass loop, the final setting, then
// (unless a limit was met, which ends the balancing) the solver's own flow
// balancing `balance(W, repeated)`, which may solve again.  A unit with nothing
// to solve resets the solver's repeat count.
template <class FinalSetting, class Balance>
bool SolveUnit(Kernel& K, bool kind6, std::int32_t& repeats, float& factor, FinalSetting finalSetting,
               Balance balance)
{
    SolveWork W;
    if (!SetUp(K, W, kind6)) {
        repeats = 0;
        return true;
    }
    // The passes balance the flows they form from each stage's averages; the
    // stages' ends, which the final setting solves, move their own (with the
    // flow factors typed for them).  Where those lie apart, the passes run
    // again with each stage's flow taken in the share its ends moved, from the
    // point's entered temperatures.
    // A fixed interstage pressure of two stages is taken whatever the flows.
    const bool fixedInterstage = W.N == 2 && K.Unit(1).Stages(1).NStageAdjust > 0;
    PassOutcome outcome;
    float apartBefore = 0, apart = 0, flows[6] = {};
    bool withShares = false, last = false;
    auto again = [&](bool shares) {
        const Array1<float, 1, 6> kept = W.EndShare;
        const Array1<float, 1, 6> reached = W.P;
        for (int s = 1; s <= W.N; ++s)
            SetStageSuctionTemperature(K, RestartSuction(K, s), s, true);
        W = SolveWork{};
        SetUp(K, W, kind6);
        if (shares) {
            W.EndShare = kept;
            W.FlowTest = SharedPassFlowTolerance;
            // The shares move the flows, and with them the interstage
            // pressures, from where the last passes balanced them: the
            // passes start there.
            for (int s = 1; s < W.N; ++s)
                W.P(s) = reached(s);
        }
        withShares = shares;
    };
    for (int measured = 0;; ++measured) {
        Array1<StageK, 1, 6> enteredK;
        RestoreEnteredK(K, W.N, enteredK);
        outcome = RunPasses(K, W, kind6);
        NoteMixedK(K, W.N, enteredK);
        if (outcome == PassOutcome::Failed) {
            // Passes that find no balance with the ends' shares leave the
            // point as the first solve found it.
            if (!withShares)
                return false;
            K.LimitFlags = 0;
            again(false);
            last = true;
            continue;
        }
        finalSetting(K, W);
        if ((K.LimitFlags & LimitNoGoal) != 0 || fixedInterstage)
            break;
        apart = EndFlowsApart(K, W.N, flows);
        if (last || !(apart > PassFlowTolerance) || !std::isfinite(apart) || measured == MaxEndShareMeasures)
            break;
        MeasureEndShares(K, W, flows, apart, apartBefore);
        again(true);
    }

    // Where the measures leave the ends' flows apart, a search settles each
    // stage's share against the one before: a secant on how far the ends'
    // flows lie apart, held inside the shares known to lie on either side,
    // halving the bracket where the secant leaves it.  Passes that circle
    // round a balance they cannot meet still give the ends' flows to judge.
    float ratio[5] = {};
    if (!fixedInterstage && (K.LimitFlags & LimitNoGoal) == 0 && std::isfinite(apart) &&
        !EndFlowsAgree(apart, flows[0], SolverFlowTolerance(K, kind6)) && EndFlowRatios(K, W.N, flows, ratio)) {
        const int gaps = W.N - 1;
        float rho[5], r[5], rhoBefore[5], rBefore[5], low[5], high[5];
        bool haveBefore = false, haveLow[5] = {}, haveHigh[5] = {};
        float closest = apart;
        int stalled = 0;
        const float share1 = W.EndShare(1) > 0 ? W.EndShare(1) : 1.0f;
        for (int g = 0; g < gaps; ++g) {
            rho[g] = std::log(EndShare(W, g + 2) / EndShare(W, g + 1));
            r[g] = ratio[g];
        }
        for (int step = 0; step < MaxEndShareSearch; ++step) {
            float next[5];
            for (int g = 0; g < gaps; ++g) {
                // r falls as the stage's share rises against the one before.
                if (r[g] > 0) {
                    low[g] = rho[g];
                    haveLow[g] = true;
                } else {
                    high[g] = rho[g];
                    haveHigh[g] = true;
                }
                float slope = -1;
                if (haveBefore && rho[g] != rhoBefore[g]) {
                    const float secant = (r[g] - rBefore[g]) / (rho[g] - rhoBefore[g]);
                    if (secant < -0.05f && secant > -20)
                        slope = secant;
                }
                next[g] = rho[g] - r[g] / slope;
                if (haveLow[g] && haveHigh[g] && !(next[g] > low[g] && next[g] < high[g]))
                    next[g] = 0.5f * (low[g] + high[g]);
                rhoBefore[g] = rho[g];
                rBefore[g] = r[g];
                rho[g] = next[g];
            }
            // A stage's share moves the flows of the stages on either side of
            // it: what is known of one gap's shares holds only while the
            // other gaps stay near where they stood when it was learnt.
            for (int g = 0; g < gaps; ++g)
                for (int h = 0; h < gaps; ++h)
                    if (h != g && std::fabs(rho[h] - rhoBefore[h]) > BracketHoldsWithin)
                        haveLow[g] = haveHigh[g] = false;
            haveBefore = true;
            W.EndShare(1) = share1;
            for (int g = 0; g < gaps; ++g)
                W.EndShare(g + 2) = W.EndShare(g + 1) * std::exp(rho[g]);
            again(true);
            Array1<StageK, 1, 6> enteredK;
            RestoreEnteredK(K, W.N, enteredK);
            outcome = RunPasses(K, W, kind6);
            NoteMixedK(K, W.N, enteredK);
            if (outcome == PassOutcome::Failed && K.LimitFlags == LimitNoGoal) {
                K.LimitFlags = 0;
                outcome = PassOutcome::Converged;
            }
            if (outcome == PassOutcome::Failed)
                break;
            finalSetting(K, W);
            if ((K.LimitFlags & LimitNoGoal) != 0)
                break;
            apart = EndFlowsApart(K, W.N, flows);
            if (!std::isfinite(apart) || EndFlowsAgree(apart, flows[0], SolverFlowTolerance(K, kind6)) ||
                !EndFlowRatios(K, W.N, flows, r))
                break;
            // A search that brings the flows no closer in three runs has
            // nothing left to move.
            if (apart < 0.9f * closest) {
                closest = apart;
                stalled = 0;
            } else if (++stalled == 3) {
                break;
            }
        }
    }

    bool result;
    bool repeated = false;
    if (K.LimitFlags != 0) {
        factor = 0;
        result = false;
    } else {
        result = balance(W, repeated);
    }
    // The stages as this solve left them (a repeat judged its own): flows
    // that their ends keep apart are no solution.
    if (!repeated && !fixedInterstage && (K.LimitFlags & LimitNoGoal) == 0 &&
        !EndFlowsAgree(apart, flows[0], SolverFlowTolerance(K, kind6))) {
        K.LimitFlags |= LimitNoGoal;
        result = false;
    }
    return FinishSolve(K, W.N, result);
}

} // namespace

bool SolveUnitGeneral(Kernel& K)
{
    FlowBalanceData& fb = K.FlowBalance;
    return SolveUnit(K, false, fb.GeneralRepeats, fb.GeneralFactor, FinalSettingGeneral,
                     [&K, &fb](const SolveWork& W, bool& repeated) {
        UnitData& U = K.Unit(1);
        const int N = W.N;
        if (U.OEMID == Maker::Marlow) {
            // Balance the end-level flows of stages 1 and 2 by scaling stage 1's
            // referred flow in a new solve.
            const StageData& s1 = U.Stages(1);
            const float diff =
                ComputeStageFlow(K, 1) - StageTwoFlowLessVariableSideStream(K) + (s1.SSInFlow - s1.SSOutFlow);
            if (std::fabs(diff) < 0.02f || fb.GeneralRepeats >= 15) {
                fb.GeneralRepeats = 0;
                fb.GeneralFactor = 0;
                return true;
            }
            AdvanceBalanceFactor(fb, diff);
            for (int s = 1; s <= std::min(N, 4); ++s)
                SetStageSuctionTemperature(K, RestartSuction(K, s), s, true);
            repeated = true;
            return SolveUnitGeneral(K);
        }
        if (RulesOf(U.OEMID).endFlowBalancing) {
            // Restart from the entered suction temperatures.
            return BalanceEndFlows(
                K, N, 0.015f, fb.GeneralRepeats, [&K](int s) { return RestartSuction(K, s); }, SolveUnitGeneral,
                repeated);
        }
        return true;
    });
}

namespace {

bool SolveKind6Once(Kernel& K)
{
    FlowBalanceData& fb = K.FlowBalance;
    return SolveUnit(K, true, fb.Kind6Repeats, fb.Kind6Factor, FinalSettingKind6,
                     [&K, &fb](const SolveWork& W, bool& repeated) {
        // Restart from suction temperatures drawn 20 % towards this solve's
        // (with the drop, which the passes took off, added back).
        const UnitData& U = K.Unit(1);
        const auto restartTs = [&K, &U, &W](int s) {
            const float solved = GrossSuctionF(U.Stages(s), W.T(s));
            return 0.2f * solved + 0.8f * RestartSuction(K, s);
        };
        return BalanceEndFlows(K, W.N, 0.025f, fb.Kind6Repeats, restartTs, SolveUnitKind6, repeated);
    });
}

} // namespace

void NoteStageDynamicK(Kernel& K, int s, const float (&before)[4])
{
    if (K.Kind6Solving || s < 2 || s > 6)
        return;
    DynamicStageK& m = K.DynamicK(s);
    if (!m.Held || std::memcmp(before, m.Left, sizeof m.Left) != 0)
        std::memcpy(m.Entered, before, sizeof m.Entered);
    GetStageKFields(K.Unit(1).Stages(s), m.Left);
    m.Held = true;
}

float EnteredStageGasK(const Kernel& K, int s)
{
    float k[4];
    GetStageKFields(K.Unit(1).Stages(s), k);
    if (s < 1 || s > 6)
        return k[0];
    // Undone in the reverse of the order a solve writes them.
    const StageKEstimate& e = K.Run.KEstimate[s];
    if (e.Valid && std::memcmp(k, e.Estimated, sizeof k) == 0)
        std::memcpy(k, e.Entered, sizeof k);
    const MixedStageK& m = K.MixedK(s);
    if (const StageK held = {{k[0], k[2], k[3]}}; m.Held && SameBits(m.Mixed, held)) {
        k[0] = m.Entered[0];
        k[2] = m.Entered[1];
        k[3] = m.Entered[2];
    }
    const DynamicStageK& d = K.DynamicK(s);
    if (d.Held && std::memcmp(k, d.Left, sizeof k) == 0)
        std::memcpy(k, d.Entered, sizeof k);
    return k[0];
}

bool SolveUnitKind6(Kernel& K)
{
    // The flow comparison's solves go on from the k of the solve before.
    if (K.Kind6Solving)
        return SolveKind6Once(K);
    K.Kind6Solving = true;
    RestoreEnteredDynamicK(K);
    const bool result = SolveKind6Once(K);
    NoteDynamicK(K);
    K.Kind6Solving = false;
    return result;
}

} // namespace zolt
