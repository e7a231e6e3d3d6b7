#include "kernel/CrankKinematics.h"
#include "kernel/MakerRules.h"

#include "kernel/CylinderGeometry.h"
#include "kernel/Kernel.h"
#include "kernel/LimitBits.h"
#include "kernel/SampleExtremes.h"
#include "kernel/Units.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zolt {

namespace {

int AngleIndex(float a)
{
    int i = static_cast<int>(std::lround(a));
    return std::clamp(i, 0, 360);
}

// The run's step, as BuildCrankTrigTables set it at the start of the run.
int Step(const Kernel& K)
{
    return K.CrankAngleStep > 0 ? K.CrankAngleStep : 1;
}

// Valve data of an end that is deactivated (or on an omitted cylinder): both
// sides take the deactivated data of the side the end bypasses to.
void DeactivatedValves(const CylinderEndData& e, RodLoadEndSlot& s)
{
    if (e.BypassUsePs) {
        const float rf = e.SuctionRfDeact;
        s.SuctionRf = rf;
        s.DischargeRf = rf >= 20 ? 1.5f * rf : rf;
        s.SuctionValves = s.DischargeValves = e.SuctionValvesDeact;
        s.SuctionNoseDia = s.DischargeNoseDia = e.SuctionNoseDiaDeactIn;
    } else {
        const float rf = e.DischargeRfDeact;
        s.DischargeRf = rf;
        s.SuctionRf = rf >= 20 ? 1.5f * rf : rf;
        s.SuctionValves = s.DischargeValves = e.DischargeValvesDeact;
        s.SuctionNoseDia = s.DischargeNoseDia = e.DischargeNoseDiaDeactIn;
    }
    s.PocketFlag = false;
}

void ValveData(const CylinderEndData& e, RodLoadEndSlot& s)
{
    if (e.Active) {
        s.SuctionRf = e.SuctionRf;
        s.SuctionValves = e.SuctionValves;
        s.SuctionNoseDia = e.SuctionNoseDiaIn;
        s.DischargeRf = e.DischargeRf;
        s.DischargeValves = e.DischargeValves;
        s.DischargeNoseDia = e.DischargeNoseDiaIn;
        s.PocketFlag = e.VVCPType == 1;
    } else {
        DeactivatedValves(e, s);
    }
    // A side without valves takes one valve of 1 in nose on an inactive end.
    // An active end's side without valves has no valve loss when it has no
    // nose diameter either (its loss coefficient is 0); with a nose diameter
    // the same substitute keeps the coefficient from dividing by zero.
    auto substitute = [&e](float& valves, float& nose) {
        if (valves == 0 && (!e.Active || nose != 0)) {
            valves = 1;
            nose = 1;
        }
    };
    substitute(s.SuctionValves, s.SuctionNoseDia);
    substitute(s.DischargeValves, s.DischargeNoseDia);
}

// Exponent, effective clearances and valve-loss coefficients of one end.
// Returns false when no exponent fits.
bool EndThermo(Kernel& K, const CylinderEndData& e, const StageData& st, bool headPocket,
               RodLoadEndSlot& s)
{
    const UnitData& U = K.Unit(1);
    s.InvK = st.InvK;
    float r = s.Pd / s.Ps;
    if (!(r > 1))
        r = 1.005f;
    s.Td = s.Ts * std::pow(r, 1 - s.InvK);

    s.Zs = e.Zs;
    s.Zd = e.Zd;
    if (std::fabs(s.Zs / s.Zd - 1) < 0.001f)
        s.Zs = 1.001f * s.Zd;

    const float loss = e.VESlippage + 1 - U.MaxVE;
    const float rk = std::pow(r, s.InvK) * s.Zs / s.Zd;
    const float kMax = 6 * st.GasK;
    float n = std::log(r) / std::log(rk);
    if (!(n >= 1.01f && n <= kMax)) {
        if (e.VE == 0 || e.VE == 1) {
            n = st.GasK;
        } else {
            const float u = std::clamp(1 - e.VE, 0.01f, 0.99f);
            const float q = s.Clearance[0] + loss / (rk - 1);
            n = std::log(r) / std::log((q + u) / q);
            if (!(n >= 0.05f && n <= kMax)) {
                K.LimitFlags |= LimitNoGoal;
                return false;
            }
        }
    }
    s.N = n;

    if (s.Clearance[0] <= 0.00002f) {
        for (float& c : s.EffectiveClearance)
            c = s.Clearance[0];
    } else {
        const float re = loss / (std::pow(r, 1 / n) - 1);
        for (int v = 0; v < 3; ++v)
            s.EffectiveClearance[v] = re + (headPocket ? s.Clearance[v] : s.Clearance[0]);
    }
    for (float& c : s.EffectiveClearance)
        c = std::max(c, 0.0001f);

    float d2 = s.Bore * s.Bore - s.Rod * s.Rod;
    const float sDen = s.Ts * s.Zs, dDen = s.Td * s.Zd;
    if (d2 > 0.0001f) {
        const float sq = d2 / (s.SuctionNoseDia * s.SuctionNoseDia * s.SuctionValves);
        const float dq = d2 / (s.DischargeNoseDia * s.DischargeNoseDia * s.DischargeValves);
        s.SuctionCoef = s.SuctionNoseDia == 0 ? 0 : sq * sq * s.Ps * s.SuctionRf / sDen;
        s.DischargeCoef = s.DischargeNoseDia == 0 ? 0 : dq * dq * s.Pd * s.DischargeRf / dDen;
    } else {
        s.SuctionCoef = 0.0001f * s.Ps * s.SuctionRf / sDen;
        s.DischargeCoef = 0.0001f * s.Pd * s.DischargeRf / dDen;
        d2 = 0.0001f;
    }
    s.Area = d2 * QuarterPi;
    return true;
}

} // namespace

int CrankAngleStepFor(int step)
{
    if (step <= 1)
        return 1;
    if (step >= 180)
        return 180;
    while (180 % step != 0)
        --step;
    return step;
}

void BuildCrankTrigTables(Kernel& K)
{
    K.CrankAngleStep = CrankAngleStepFor(K.CrankAngleStep);
    if (K.TrigPhase != K.CrankPhaseDeg)
        K.TrigValid = false;
    if (K.TrigValid)
        return;
    for (int b = 0; b <= 360; ++b) {
        const float x = static_cast<float>(b + K.CrankPhaseDeg) * 0.017453292f;
        K.CrankCos(b) = std::cos(x);
        K.CrankSin(b) = std::sin(x);
        K.CrankSin2(b) = std::sin(2 * x);
        K.CrankSinSq(b) = K.CrankSin(b) * K.CrankSin(b);
    }
    K.TrigPhase = K.CrankPhaseDeg;
    K.TrigValid = true;
}

void BuildPistonMotionTable(Kernel& K)
{
    UnitData& U = K.Unit(1);
    // A table built on a coarser step has no values at the angles of a finer one.
    const int step = Step(K);
    if (U.RecalcPistonMotion || K.MotionTableStep != step) {
        K.StrokeCopy = U.StrokeIn;
        K.AtmCopy = K.AtmPressPSIA;
        // Without a connecting-rod length the piston follows the crank's
        // cosine alone: the motion of a rod without angularity.
        const bool rod = U.ConRodLengthIn > 0;
        K.RodToStrokeRatio = rod ? U.ConRodLengthIn / U.StrokeIn : 0.0f;
        K.CrankRadiusRatio = rod ? 1 / (2 * K.RodToStrokeRatio) : 0.0f;
        K.CrankRadiusRatioSq = K.CrankRadiusRatio * K.CrankRadiusRatio;
        for (int a = 0, i = 0; a <= 360; a += step, ++i) {
            K.MotionRoot(a) = std::sqrt(1 - K.CrankRadiusRatioSq * K.CrankSinSq(a));
            K.PistonTravel(a) = (1 - K.MotionRoot(a)) * K.RodToStrokeRatio + (1 - K.CrankCos(a)) * 0.5f;
            K.TravelAt(i) = K.PistonTravel(a);
        }
        U.RecalcPistonMotion = 0;
        K.MotionTableStep = step;
    }
    K.MinReversal = std::clamp<int>(U.MinReversalDeg, 1, 135);
}

void ComputeInertiaLoads(Kernel& K, int t)
{
    UnitData& U = K.Unit(1);
    ThrowData& th = U.Throws(t);
    K.LimMaxGasRLComp = th.MaxGasRLComp;
    K.LimMaxGasRLTens = th.MaxGasRLTens;
    K.LimMaxNetRLComp = th.MaxNetRLComp;
    K.LimMaxNetRLTens = th.MaxNetRLTens;
    const int step = Step(K);
    if (!th.RecalcInertia && K.InertiaTableStep(t) == step)
        return;

    const float S = K.StrokeCopy;
    const float lambda = K.CrankRadiusRatio;
    // Reciprocating inertia constant 2 g 3600 / (2 pi)^2 with g = 386.088 in/s^2:
    // W h RPM^2 (cos a + lambda cos 2a) is the inertia force in lbf.
    const float h = S / 70414.00767f;
    const float Wn = th.NetRLWeight, Wu = th.UnbalancedWeight, Wp = th.PinReversalWeight;
    const bool noNetCurve = RulesOf(U.OEMID).weightedGasLoads && Wn != Wp;
    for (int a = 0, i = 0; a <= 360; a += step, ++i) {
        const float c2 = lambda * (1 - 2 * K.CrankSinSq(a));
        K.ThrowInertiaTable(t)(1)(i) = noNetCurve ? 0.0f : h * ((Wu + Wn) * K.CrankCos(a) + c2 * Wn);
        K.ThrowInertiaTable(t)(2)(i) = h * ((Wp + Wu) * K.CrankCos(a) + c2 * Wp);
        // Piston speed per RPM in ft/min (pi/12 = 0.2618), 5 % added to the primary term.
        const float V = (K.CrankSin2(a) * lambda / 2 / K.MotionRoot(a) + K.CrankSin(a) * 1.05f) * S * 0.2618f;
        K.PistonVelocitySq(t)(i) = 8.0917323e-8f * V * V;
    }
    th.RodLoadStatus.c[0] = ' ';
    th.RecalcInertia = 0;
    K.InertiaTableStep(t) = step;
}

bool CollectThrowCylinders(Kernel& K, int c, int slot)
{
    if (slot < 0 || slot + 1 >= 2 * MaxCylindersPerThrow) {
        K.LimitFlags |= LimitNoGoal;
        return false;
    }
    UnitData& U = K.Unit(1);
    CylinderData& cyl = U.Cylinders(c);
    RodLoadEndSlot& he = K.Slots[slot];
    RodLoadEndSlot& ce = K.Slots[slot + 1];
    he = RodLoadEndSlot{};
    ce = RodLoadEndSlot{};
    he.Cylinder = ce.Cylinder = c;
    he.Bore = cyl.HE.BoreIn;
    he.Rod = cyl.HE.RodIn;
    ce.Bore = cyl.CE.BoreIn;
    ce.Rod = cyl.CE.RodIn;
    ValveData(cyl.HE, he);
    ValveData(cyl.CE, ce);

    if (cyl.HE.Active) {
        if (he.PocketFlag) {
            const float saved = cyl.HE.VVCPOpenFraction;
            cyl.HE.VVCPOpenFraction = 0;
            ComputeVVCPClearance(K, c);
            he.Clearance[0] = cyl.HE.Clearance;
            cyl.HE.VVCPOpenFraction = 1;
            ComputeVVCPClearance(K, c);
            he.Clearance[1] = cyl.HE.Clearance;
            cyl.HE.VVCPOpenFraction = saved;
            ComputeVVCPClearance(K, c);
            he.Clearance[2] = cyl.HE.Clearance;
            if (saved <= 0.02f)
                he.PocketChamberPsia = cyl.HE.PdPsia;
            else if (saved >= 0.98f)
                he.PocketChamberPsia = cyl.HE.PsPsia;
            else
                he.PocketChamberPsia = cyl.HE.PdPsia - saved * (cyl.HE.PdPsia - cyl.HE.PsPsia);
        } else {
            he.Clearance[0] = he.Clearance[1] = he.Clearance[2] = cyl.HE.Clearance;
        }
    }
    if (cyl.CE.Active)
        ce.Clearance[0] = ce.Clearance[1] = ce.Clearance[2] = cyl.CE.Clearance;

    he.Ts = cyl.HE.TsR;
    he.Ps = cyl.HE.PsPsia;
    he.Pd = cyl.HE.PdPsia;
    ce.Ts = cyl.CE.TsR;
    ce.Ps = cyl.CE.PsPsia;
    ce.Pd = cyl.CE.PdPsia;

    const StageData& st = U.Stages(std::clamp(cyl.Stage, 1, 6));
    const float speedSq = K.SpeedCopy * K.SpeedCopy;
    const int n = SamplesPerRevolution(Step(K));
    const float flowScale = speedSq * st.SG;
    const float* v2 = &K.PistonVelocitySq(cyl.Throw)(0);
    float* head = &K.ValveFlowHead(slot / 2)(0);
    for (int i = 0; i < n; ++i)
        head[i] = flowScale * v2[i];

    if (!EndThermo(K, cyl.HE, st, he.PocketFlag, he))
        return false;
    return EndThermo(K, cyl.CE, st, he.PocketFlag, ce);
}

float CrankAngleAtPosition(Kernel& K, float start, float target)
{
    const int step = Step(K);
    float a = start;
    float b = a >= 180 ? 360.0f : 180.0f;
    for (int estimate = 1;; ++estimate) {
        const float ta = K.PistonTravel(AngleIndex(a));
        const float tb = K.PistonTravel(AngleIndex(b));
        if (tb == ta)
            return start;
        if (std::fabs(target - ta) < 0.01f)
            return a;
        float f = a + (target - ta) * (b - a) / (tb - ta);
        f = std::floor(f / step + 0.499f) * step;
        f = std::clamp(f, 0.0f, 360.0f);
        if (std::fabs(f - a) < std::fabs(b - f))
            b = f;
        else
            a = f;
        if (estimate >= 11 || a == b)
            return a;
    }
}

PocketAngles ComputePocketAngles(Kernel& K, const RodLoadEndSlot& s)
{
    PocketAngles pa;
    if (s.PocketChamberPsia == -1000)
        return pa;
    const float C0 = s.EffectiveClearance[0], C1 = s.EffectiveClearance[1], C2 = s.EffectiveClearance[2];
    const float invN = 1 / s.N;
    const float pch = s.PocketChamberPsia;
    pa.a1 = CrankAngleAtPosition(K, 0, C1 * (std::pow(s.Pd / pch, invN) - 1));
    pa.a2 = CrankAngleAtPosition(K, pa.a1, C2 * (std::pow(s.Pd / s.Ps, invN) - 1));
    pa.a3 = CrankAngleAtPosition(K, 180, (1 + C0) * std::pow(s.Ps / pch, invN) - C0);
    pa.a4 = CrankAngleAtPosition(K, pa.a3, (1 + C2) * std::pow(s.Ps / s.Pd, invN) - C2);
    return pa;
}

namespace {

// Running state of a head end's pocket transitions over the revolution: the
// offset between the pocket curve and the current-clearance curve is taken
// once, at the first angle of the transition.
struct PocketTransition {
    bool compTaken = false, expTaken = false;
    float compOffset = 0, expOffset = 0;
};

// Head-end pressure at sample i (angle E) of an end with a variable-volume pocket.
float HeadEndPressure(const Kernel& K, const RodLoadEndSlot& s, const SampleTable& head, const PocketAngles& pa,
                      PocketTransition& tr, int E, int i)
{
    const float x = K.PistonTravel(E);
    const float H = head(i);
    const float fE = static_cast<float>(E);
    float P;
    if (E > 180) {
        // Compression towards head-end dead centre.
        const float C = s.EffectiveClearance[0];
        const float closed = s.Ps * std::pow((C + 1) / (x + C), s.N);
        if (pa.a3 < 0 || fE < pa.a3) {
            P = closed;
        } else {
            const float C2 = s.EffectiveClearance[2];
            const float cur = s.Ps * std::pow((C2 + 1) / (C2 + x), s.N);
            if (!tr.compTaken) {
                tr.compOffset = closed - cur;
                tr.compTaken = true;
            }
            const float span = pa.a4 - pa.a3;
            if (fE <= pa.a4)
                P = cur + (span > 0 ? tr.compOffset * (pa.a4 - fE) / span : tr.compOffset);
            else
                P = cur;
        }
        P = std::min(P, s.Pd + H * s.DischargeCoef);
    } else {
        // Re-expansion from head-end dead centre, then suction.
        if (pa.a1 < 0) {
            const float C = s.EffectiveClearance[0];
            P = s.Pd * std::pow(C / (C + x), s.N);
        } else {
            const float C1 = s.EffectiveClearance[1], C2 = s.EffectiveClearance[2];
            const float open = s.Pd * std::pow(C1 / (C1 + x), s.N);
            if (fE < pa.a1) {
                P = open;
            } else {
                const float cur = s.Pd * std::pow(C2 / (C2 + x), s.N);
                if (!tr.expTaken) {
                    tr.expOffset = open - cur;
                    tr.expTaken = true;
                }
                const float span = pa.a2 - pa.a1;
                if (fE <= pa.a2)
                    P = cur + (span > 0 ? tr.expOffset * (pa.a2 - fE) / span : tr.expOffset);
                else
                    P = cur;
            }
        }
        P = std::max(P, s.Ps - H * s.SuctionCoef);
    }
    return P;
}

// The bound of every sample in [from, to): p = base + or - ValveFlowHead x
// coef (Upper: +), with the highest (Upper) or lowest bound and whether
// every bound is finite.
template <bool Upper>
float Bounds(const float* head, float base, float coef, int from, int to, float* p, bool& finite)
{
    int infinite = 0;
    for (int i = from; i < to; ++i) {
        p[i] = Upper ? base + head[i] * coef : base - head[i] * coef;
        infinite |= !(std::fabs(p[i]) <= std::numeric_limits<float>::max());
    }
    finite = infinite == 0;
    float lo = std::numeric_limits<float>::infinity(), hi = -lo;
    FoldExtremes(p + from, to - from, lo, hi);
    return Upper ? hi : lo;
}

// Pressures of an end without a pocket at every sample of the step: its
// polytropic curve through the end's clearance, bounded by the discharge
// pressure with its valve loss on the compression half and by the suction
// pressure less its valve loss on the re-expansion half.  x is the end's own
// travel from its dead centre: the piston travel for the head end
// (compressing above 180 degrees), 1 less it for the crank end (compressing
// up to 180).
template <bool CrankEnd>
void BoundedEndPressures(const Kernel& K, const RodLoadEndSlot& s, const SampleTable& flowHead, SampleTable& table)
{
    const int n = SamplesPerRevolution(Step(K));
    // Samples at angles up to 180 are the crank end's compression half and
    // the head end's re-expansion half; the samples above 180 the other.
    const int half = 180 / Step(K) + 1;
    const int compFrom = CrankEnd ? 0 : half, compTo = CrankEnd ? half : n;
    const int expFrom = CrankEnd ? half : 0, expTo = CrankEnd ? n : half;
    const float C = s.EffectiveClearance[0];
    const float* head = &flowHead(0);
    const float* travel = &K.TravelAt(0);
    float* p = &table(0);

    // Every sample starts at its bound.
    bool hiFinite = true, loFinite = true;
    const float hiMax = Bounds<true>(head, s.Pd, s.DischargeCoef, compFrom, compTo, p, hiFinite);
    const float loMin = Bounds<false>(head, s.Ps, s.SuctionCoef, expFrom, expTo, p, loFinite);
    // At a travel up to xHi the compression curve lies 0.1 % or more above
    // every discharge bound, from xLo on the re-expansion curve 0.1 % or more
    // below every suction bound: there the pressure is the bound itself, far
    // beyond the curve's rounding, and the curve need not be evaluated.
    float xHi = -1, xLo = 2;
    if (hiFinite && loFinite && s.N > 0 && C > 0) {
        if (hiMax > 0 && s.Ps > 0)
            xHi = (C + 1) * std::pow(s.Ps / (1.001f * hiMax), 1 / s.N) - C;
        if (loMin > 0 && s.Pd > 0)
            xLo = C / std::pow(0.999f * loMin / s.Pd, 1 / s.N) - C;
    }

    // The curve where it may lie within its bound.
    for (int i = compFrom; i < compTo; ++i) {
        const float x = CrankEnd ? 1 - travel[i] : travel[i];
        if (!(x <= xHi))
            p[i] = std::min(s.Ps * std::pow((C + 1) / (x + C), s.N), p[i]);
    }
    for (int i = expFrom; i < expTo; ++i) {
        const float x = CrankEnd ? 1 - travel[i] : travel[i];
        if (!(x >= xLo))
            p[i] = std::max(s.Pd * std::pow(C / (C + x), s.N), p[i]);
    }
}

} // namespace

void HeadEndPressures(const Kernel& K, const RodLoadEndSlot& s, const SampleTable& head, const PocketAngles& pa,
                      SampleTable& p)
{
    if (pa.a1 < 0 && pa.a3 < 0) {
        BoundedEndPressures<false>(K, s, head, p);
        return;
    }
    const int step = Step(K);
    PocketTransition tr;
    for (int E = 0, i = 0; E <= 360; E += step, ++i)
        p(i) = HeadEndPressure(K, s, head, pa, tr, E, i);
}

void CrankEndPressures(const Kernel& K, const RodLoadEndSlot& s, const SampleTable& head, SampleTable& p)
{
    BoundedEndPressures<true>(K, s, head, p);
}

} // namespace zolt
