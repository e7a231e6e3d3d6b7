#include "kernel/RodLoads.h"
#include "kernel/MakerRules.h"

#include "kernel/CrankKinematics.h"
#include "kernel/Kernel.h"
#include "kernel/LimitBits.h"
#include "kernel/SampleExtremes.h"
#include "kernel/Units.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace zolt {

namespace {

int Sign(float x)
{
    return x > 0 ? 1 : (x < 0 ? -1 : 0);
}

// The run's step, as BuildCrankTrigTables set it at the start of the run.
int Step(const Kernel& K)
{
    return K.CrankAngleStep > 0 ? K.CrankAngleStep : 1;
}

bool ValidCylinder(int c)
{
    return c >= 1 && c <= 10;
}

// Opposite-force fraction of the maker: each load peak of the pin must exceed
// this fraction of the other.
float OppositeForceRuleFraction(UnitData& U)
{
    switch (static_cast<Maker>(U.OEMID)) {
    case Maker::Marlow:
        return 0.1f;
    case Maker::Superior:
    case Maker::Code33:
        return 0.15f;
    case Maker::ArielOldVE:
    case Maker::ArielNewVE:
    case Maker::Code27:
        if (!(U.OppositeForceFraction > 0))
            U.OppositeForceFraction = 0.25f;
        return U.OppositeForceFraction;
    case Maker::KvtGemini:
    case Maker::Dunmore:
    case Maker::Code32:
        return U.OppositeForceFraction;
    case Maker::DresserRand:
        return 0.2f;
    default:
        return 0.03f;
    }
}

} // namespace

namespace {

// The degrees in tension and in compression of one revolution of pin-load
// signs walked a run of one sign at a time from its first sample: a run
// counts the steps of every sample but its first (the first run all of
// them), and at its end a sign's degrees that fall short of the minimum
// reversal are forgotten (a run of sign 0, before any sign, counts nothing).
struct RunTally {
    int step, minRev;
    int L;                  // sign of the current run
    int runStart = 0;       // walk position of the current run's first sample
    int deg[3] = {0, 0, 0}; // by sign + 1

    RunTally(int first, int step_, int minRev_) : step(step_), minRev(minRev_), L(first) {}

    // A run of `sign` starts at walk position j.
    void Change(int j, int sign)
    {
        deg[L + 1] += (runStart == 0 ? j : j - runStart - 1) * step;
        if (L != 0 && deg[L + 1] < minRev)
            deg[L + 1] = 0;
        L = sign;
        runStart = j;
    }

    // The walk ends after m samples; the last run counts without ending.
    PinReversal Finish(int m)
    {
        deg[L + 1] += (runStart == 0 ? m : m - runStart - 1) * step;
        PinReversal r;
        r.Found = true;
        r.DegComp = deg[0];
        r.DegTens = deg[2];
        return r;
    }
};

// One revolution of pin-load signs (sig[0..m-1], sample i at i x step)
// walked from sample c on (just after the first change of sign), a 0
// keeping the sign before it.
PinReversal CountSpells(const signed char* sig, int m, int c, int step, int minRev)
{
    RunTally tally(sig[c], step, minRev);
    auto scan = [&](int from, int to, int offset) {
        for (int i = from; i < to; ++i) {
            const int O = sig[i];
            if (O != 0 && O != tally.L)
                tally.Change(i + offset, O);
        }
    };
    scan(c, m, -c);
    scan(0, c, m - c);
    return tally.Finish(m);
}

// The count of CountPinReversal from the signs of the samples (sig[0..m],
// m = 360 / step) of a step that divides the revolution.
PinReversal CountSignReversal(const signed char* sig, int step, int minRev)
{
    const int m = 360 / step;
    int zeros = 0;
    for (int i = 0; i <= m; ++i)
        zeros += sig[i] == 0;
    if (zeros != 0) {
        int prev = sig[0];
        for (int i = 1; i <= m; ++i) {
            int s = sig[i];
            if (s == 0)
                s = prev;
            if (s != prev)
                return CountSpells(sig, m, (i + 1) % m, step, minRev);
            prev = s;
        }
        return PinReversal{};
    }

    // Without a zero every sample keeps its own sign: the walk is the runs
    // between the changes of sign, listed without a branch per sample.
    unsigned char differs[368] = {}; // to a whole number of words past m
    for (int i = 1; i <= m; ++i)
        differs[i] = sig[i] != sig[i - 1];
    short at[361];
    int changes = 0;
    static_assert(std::endian::native == std::endian::little, "byte i of a word is differs[i]");
    for (int word = 0; word <= m; word += 8) {
        std::uint64_t w;
        std::memcpy(&w, differs + word, sizeof w);
        for (; w != 0; w &= w - 1)
            at[changes++] = static_cast<short>(word + std::countr_zero(w) / 8);
    }
    if (changes == 0)
        return PinReversal{};
    const int c = (at[0] + 1) % m;
    RunTally tally(sig[c], step, minRev);
    // Walk positions: samples after c, then across from m - 1 to 0, then
    // the samples before c (a change at c itself is where the walk starts).
    for (int k = 0; k < changes; ++k)
        if (at[k] > c && at[k] < m)
            tally.Change(at[k] - c, sig[at[k]]);
    if (c != 0 && sig[0] != sig[m - 1])
        tally.Change(m - c, sig[0]);
    for (int k = 0; k < changes && at[k] < c; ++k)
        tally.Change(at[k] + m - c, sig[at[k]]);
    return tally.Finish(m);
}

} // namespace

PinReversal CountPinReversal(const DegreeTable& load, int step, int minRev)
{
    PinReversal r;
    if (step <= 0)
        step = 1;
    if (360 % step == 0) {
        // The samples of a step that divides the revolution: the signs once,
        // then the walk without wrapping angles.
        const int m = 360 / step;
        signed char sig[361];
        for (int i = 0; i <= m; ++i)
            sig[i] = static_cast<signed char>(Sign(load(i * step)));
        return CountSignReversal(sig, step, minRev);
    }
    // The first change of sign of the pin load (0 keeps the previous sign).
    int prev = Sign(load(0));
    int c = -1;
    for (int k = step; k <= 360; k += step) {
        int s = Sign(load(k));
        if (s == 0)
            s = prev;
        if (s != prev) {
            c = (k + step) % 360;
            break;
        }
        prev = s;
    }
    if (c < 0)
        return r;
    // One revolution from just after it.
    signed char walk[361];
    int count = 0;
    for (int n = c; n <= c + 360 - step; n += step)
        walk[count++] = static_cast<signed char>(Sign(load(n % 360)));
    return CountSpells(walk, count, 0, step, minRev);
}

bool OppositeForceRulePasses(UnitData& U, float tensionPeak, float compressionPeak)
{
    const float F = OppositeForceRuleFraction(U);
    return compressionPeak > F * tensionPeak && tensionPeak > F * compressionPeak;
}

float PinReversalRatio(float tensionPeak, float compressionPeak)
{
    // Halves go to the even whole number, as every rounding to a whole number.
    const float M = std::nearbyint(std::max(tensionPeak, compressionPeak));
    return M < 1 ? 0.0f : std::min(tensionPeak, compressionPeak) / M;
}

void MarkThrowsWithoutCylinders(Kernel& K)
{
    UnitData& U = K.Unit(1);
    for (int t = 1; t <= K.NumThrows; ++t) {
        bool has = false;
        for (int c = 1; c <= K.NumCylinders && !has; ++c)
            has = !U.Cylinders(c).Omitted && U.Cylinders(c).Throw == t;
        U.Throws(t).NoActiveCylinder = has ? 0 : -1;
    }
}

void ForgetCrankAngleCurves(Kernel& K)
{
    if (!K.CurvesHeld)
        return;
    for (DegreeTable* curve : {&K.ThrowInertiaCoef, &K.ThrowGasForce, &K.PVCardCurve1, &K.PVCardCurve2, &K.CombinedLoad})
        *curve = DegreeTable{};
    K.CurvesHeld = false;
}

namespace {

// The flange gas loads of a throw (in pounds) within its limits; `twice` is
// set when only the makers' twice-tension rule fails them.
bool FlangeGasLoadsWithin(const ThrowData& th, bool twiceTension, bool& twice)
{
    twice = false;
    if (std::fabs(th.GasLoadComp) > th.MaxGasRLComp || std::fabs(th.GasLoadTens) > th.MaxGasRLTens)
        return false;
    twice = twiceTension && 2 * th.MaxGasRLTens < std::fabs(th.GasLoadTens + th.GasLoadComp);
    return !twice;
}

} // namespace

bool CheckGasRodLoads(Kernel& K, int& checkAll)
{
    UnitData& U = K.Unit(1);
    for (int t = 1; t <= K.NumThrows; ++t) {
        U.Throws(t).GasLoadComp = 0;
        U.Throws(t).GasLoadTens = 0;
    }
    for (int c = 1; c <= K.NumCylinders; ++c) {
        const CylinderData& cyl = U.Cylinders(c);
        if (cyl.Throw < 1 || cyl.Throw > K.NumThrows || cyl.Omitted)
            continue;
        // The ends' discharge pressures stand above the stage's nozzle by the
        // cooler's drop (PdAdder) already: the flange loads are theirs as
        // they are, the drop counted once.
        ThrowData& th = U.Throws(cyl.Throw);
        th.GasLoadComp += cyl.HE.PdPsig * cyl.HE.NetDiaSq - cyl.CE.PsPsig * cyl.CE.NetDiaSq;
        th.GasLoadTens += cyl.HE.PsPsig * cyl.HE.NetDiaSq - cyl.CE.PdPsig * cyl.CE.NetDiaSq;
    }
    // Every throw's loads are made pounds before any is checked: a check
    // that stops at the first failing throw leaves the others as shown.
    for (int t = 1; t <= K.NumThrows; ++t) {
        ThrowData& th = U.Throws(t);
        th.GasLoadComp = th.GasLoadComp * QuarterPi;
        th.GasLoadTens = -th.GasLoadTens * QuarterPi;
    }
    const bool twiceTension = RulesOf(U.OEMID).weightedGasLoads;
    bool anyFailed = false;
    for (int t = 1; t <= K.NumThrows; ++t) {
        bool twice = false;
        const bool failed = !FlangeGasLoadsWithin(U.Throws(t), twiceTension, twice);
        if (twice)
            K.LimitFlags |= LimitTwiceTension;
        if (failed) {
            anyFailed = true;
            if (checkAll == 0)
                break;
        }
    }
    if (anyFailed)
        K.LimitFlags |= LimitGasRodLoad;
    return !anyFailed;
}

namespace {

// Extremes of one throw's loads over the revolution [lbf].
struct ThrowSweep {
    float minNet = 9999999, maxNet = -9999999, minGas = 9999999, maxGas = -9999999;
    float pinMin = 1000000, pinMax = -1000000; //!< of the pin-reversal load
    float tensPeak = 0, compPeak = 0;          //!< largest pin load in tension, in compression
    PinReversal reversal;                      //!< of the pin load, with the run's minimum reversal
};

// Pressures of every collected end over the revolution, into EndPressure.
// Slots marked in `kept` already hold their pressures.
void SweepEndPressures(Kernel& K, int nCyl, const bool* kept)
{
    for (int k = 0; k < nCyl; ++k) {
        if (!kept[2 * k]) {
            const PocketAngles pa = ComputePocketAngles(K, K.Slots[2 * k]);
            HeadEndPressures(K, K.Slots[2 * k], K.ValveFlowHead(k), pa, K.EndPressure[2 * k]);
        }
        if (!kept[2 * k + 1])
            CrankEndPressures(K, K.Slots[2 * k + 1], K.ValveFlowHead(k), K.EndPressure[2 * k + 1]);
    }
}

// Gas, net and pin-reversal loads of throw t at every sample: their
// extremes, the pin load in CombinedLoad and the throw's display curves.
// The loads are formed over the whole revolution first, then reduced in
// four lanes (max and min are exact, so the lanes' order changes nothing).
ThrowSweep SweepThrowLoads(Kernel& K, int nCyl, int t)
{
    const int step = Step(K);
    const int n = SamplesPerRevolution(step);
    const float speedSq = K.SpeedCopy * K.SpeedCopy;
    const float atm = K.AtmCopy;
    const float* netInertia = &K.ThrowInertiaTable(t)(K.Unit(1).OEMID == Maker::KvtGemini ? 2 : 1)(0);
    const float* pinInertia = &K.ThrowInertiaTable(t)(2)(0);
    const bool keepCurves = K.RodLoadThrow == t && t >= 1 && t <= K.NumThrows;

    // Head-end pressure pushes the rod into compression.
    float gas[361], net[361], pin[361];
    for (int i = 0; i < n; ++i)
        gas[i] = 0;
    for (int k = 0; k < nCyl; ++k) {
        const float* he = &K.EndPressure[2 * k](0);
        const float* ce = &K.EndPressure[2 * k + 1](0);
        const float heArea = K.Slots[2 * k].Area, ceArea = K.Slots[2 * k + 1].Area;
        for (int i = 0; i < n; ++i)
            gas[i] += (he[i] - atm) * heArea - (ce[i] - atm) * ceArea;
    }
    for (int i = 0; i < n; ++i) {
        net[i] = speedSq * netInertia[i] - gas[i];
        pin[i] = speedSq * pinInertia[i] - gas[i];
    }

    ThrowSweep sw;
    FoldExtremes(pin, n, sw.pinMin, sw.pinMax);
    FoldExtremes(net, n, sw.minNet, sw.maxNet);
    // The extremes of -gas, from those of gas (negation is exact).
    float gasLo = -sw.maxGas, gasHi = -sw.minGas;
    FoldExtremes(gas, n, gasLo, gasHi);
    sw.minGas = -gasHi;
    sw.maxGas = -gasLo;
    // The largest pin load in tension and in compression (0 without one):
    // the extremes themselves, as their starting values lie beyond 0.
    sw.tensPeak = std::max(0.0f, sw.pinMax);
    sw.compPeak = std::max(0.0f, -sw.pinMin);

    for (int j = 0; j < n; ++j)
        K.CombinedLoad(j * step) = pin[j];
    if (360 % step == 0) {
        signed char signs[361];
        for (int j = 0; j < n; ++j)
            signs[j] = static_cast<signed char>((pin[j] > 0) - (pin[j] < 0));
        sw.reversal = CountSignReversal(signs, step, K.MinReversal);
    } else {
        sw.reversal = CountPinReversal(K.CombinedLoad, step, K.MinReversal);
    }
    if (keepCurves) {
        for (int j = 0; j < n; ++j) {
            K.ThrowInertiaCoef(j * step) = K.ThrowInertiaTable(t)(1)(j);
            K.ThrowGasForce(j * step) = -gas[j];
        }
    }
    return sw;
}

// Gauge pressures of the pressure-volume card's cylinder when it sits on
// the throw (or of the throw's only cylinder).
void KeepPVCard(Kernel& K, int lastSlot, int nCyl)
{
    if (!(K.PVCardCylinder >= 1 && K.PVCardCylinder <= K.NumCylinders && K.PVCardCylinder == K.PVCardMarker))
        return;
    const int step = Step(K);
    for (int k = 0; k < nCyl; ++k) {
        if (K.Slots[2 * k].Cylinder != K.PVCardCylinder && lastSlot != 0)
            continue;
        for (int E = 0, i = 0; E <= 360; E += step, ++i) {
            K.PVCardCurve1(E) = K.EndPressure[2 * k](i) - K.AtmCopy;
            K.PVCardCurve2(E) = K.EndPressure[2 * k + 1](i) - K.AtmCopy;
        }
    }
}

void Extremes(const Kernel& K, const SampleTable& p, float& lo, float& hi)
{
    FoldExtremes(&p(0), SamplesPerRevolution(Step(K)), lo, hi);
}

// No end keeps a card of an earlier point: one the recording leaves out
// shows none.
void ForgetPressureExtremes(UnitData& U)
{
    for (CylinderData& C : U.Cylinders) {
        for (CylinderEndData* e : {&C.HE, &C.CE}) {
            e->PressureMinPsia = 0;
            e->PressureMaxPsia = 0;
        }
    }
}

// The makers' rated gas loads weight the internal pressure extremes 2.75 : 1
// against the flange pressures; no inertia enters their net loads.
void ApplyWeightedGasLoads(Kernel& K, int nCyl, int t, ThrowSweep& sw)
{
    const float atm = K.AtmCopy;
    float sumHi = 0, sumLo = 0;
    for (int k = 0; k < nCyl; ++k) {
        const RodLoadEndSlot& he = K.Slots[2 * k];
        const RodLoadEndSlot& ce = K.Slots[2 * k + 1];
        float heLo = 1e30f, heHi = -1e30f, ceLo = 1e30f, ceHi = -1e30f;
        Extremes(K, K.EndPressure[2 * k], heLo, heHi);
        Extremes(K, K.EndPressure[2 * k + 1], ceLo, ceHi);
        // The extremes are absolute; (p - atm) + atm keeps the gauge rounding.
        const float heHigh = (he.Pd + 2.75f * ((heHi - atm) + atm)) / 3.75f - atm;
        const float heLow = (he.Ps + 2.75f * ((heLo - atm) + atm)) / 3.75f - atm;
        const float ceHigh = (ce.Pd + 2.75f * ((ceHi - atm) + atm)) / 3.75f - atm;
        const float ceLow = (ce.Ps + 2.75f * ((ceLo - atm) + atm)) / 3.75f - atm;
        sumHi += heHigh * he.Area - ceLow * ce.Area;
        sumLo += heLow * he.Area - ceHigh * ce.Area;
    }
    sw.minGas = -sumHi;
    sw.maxGas = -sumLo;
    sw.minNet = sw.minGas;
    sw.maxNet = sw.maxGas;
    if (K.RodLoadThrow < 0 && -K.RodLoadThrow == t && t <= K.NumThrows) {
        const int step = Step(K);
        for (int a = 0; a <= 360; a += step) {
            K.ThrowGasForce(a) = a > 179 ? sw.minGas : sw.maxGas;
            K.ThrowInertiaCoef(a) = 0;
        }
    }
}

// Crank-pin load of maker code 6 over the revolution: the largest goes into
// MaxCrankPinLoad; one above the throw's limit sets LimitCrankPinLoad.
void CheckCrankPinLoads(Kernel& K, ThrowData& th)
{
    const UnitData& U = K.Unit(1);
    // The double-acting limit applies when the crank end of the second
    // cylinder works.
    const int c2 = th.CylNum2 > 0 ? th.CylNum2 : 1;
    const bool ceActive = ValidCylinder(c2) && U.Cylinders(c2).CE.Active;
    const float limit = ceActive ? th.CrankPinLimitDASACE : th.CrankPinLimitSAHE;
    // Rotating inertia constant with g = 386.4 in/s^2.
    const float pinK = K.SpeedCopy * K.SpeedCopy * K.StrokeCopy / 70470.90965f;
    const float invLambdaSq = 1 / K.CrankRadiusRatioSq;
    const int step = Step(K);
    th.MaxCrankPinLoad = 0;
    for (int E = 0; E <= 360; E += step) {
        const float s2 = K.CrankSinSq(E);
        const float q = std::sqrt(invLambdaSq - s2);
        const float sin2 = K.CrankSin2(E);
        const float A = (sin2 * sin2 * 0.25f / (invLambdaSq - s2) + (1 - 2 * s2)) / q + K.CrankCos(E);
        const float Hc = -th.ConRodRecipWt * pinK * A + (-pinK * th.RotatingWeight * K.CrankCos(E) - K.CombinedLoad(E));
        const float Vc = pinK * th.RotatingWeight * K.CrankSin(E);
        const float pin = std::sqrt(Hc * Hc + Vc * Vc);
        th.MaxCrankPinLoad = std::max(th.MaxCrankPinLoad, pin);
        if (pin > limit)
            K.LimitFlags |= LimitCrankPinLoad;
    }
}

// Writes the throw's load results from the extremes (scaled by the throw's
// rod-load factors).
void StoreThrowResults(ThrowData& th, ThrowSweep& sw)
{
    if (th.RodLoadFactorComp == 0) {
        th.RodLoadFactorComp = 1;
        th.RodLoadFactorTens = 1;
    }
    sw.minNet *= th.RodLoadFactorComp;
    sw.minGas *= th.RodLoadFactorComp;
    sw.maxNet *= th.RodLoadFactorTens;
    sw.maxGas *= th.RodLoadFactorTens;
    th.RodLoadStatus.c[0] = ' ';
    th.NetLoadComp = -sw.minNet;
    th.NetLoadTens = sw.maxNet;
    th.InternalGasLoadComp = -sw.minGas;
    th.InternalGasLoadTens = sw.maxGas;
    th.PinLoadComp = std::fabs(sw.pinMin);
    th.PinLoadTens = std::fabs(sw.pinMax);
    th.ReversalDegComp = 0;
    th.ReversalDegTens = 0;
}

// Load-limit checks of a throw.  A failure sets its bit and the letter "M".
// True when the evaluation ends here: a failure with checkAll 0.  With every
// throw checked the throw's verdict is its pin reversal's: an exceeded limit
// then shows in its bit and letter only.
bool CheckThrowLoadLimits(Kernel& K, ThrowData& th, const ThrowSweep& sw, int checkAll)
{
    const UnitData& U = K.Unit(1);
    const std::int32_t oem = U.OEMID;
    auto fail = [&](std::int32_t bit) {
        K.LimitFlags |= bit;
        th.RodLoadStatus.c[0] = 'M';
        return checkAll == 0;
    };
    const float ignoreGRL = U.IgnoreInternalGRL;
    const bool internalOver = th.InternalGasLoadComp > K.LimMaxGasRLComp || th.InternalGasLoadTens > K.LimMaxGasRLTens;
    if (th.NetRLWeight > 0.01f) {
        if (th.NetLoadComp > K.LimMaxNetRLComp || th.NetLoadTens > K.LimMaxNetRLTens) {
            if (fail(LimitNetRodLoad))
                return true;
        }
        if (oem == Maker::Marlow) {
            // net loads only
        } else if (RulesOf(oem).internalLoadsAsTotal) {
            if (internalOver) {
                if (oem == Maker::KvtGemini) {
                    if (ignoreGRL == 0 && fail(LimitTotalRodLoad))
                        return true;
                } else {
                    // The option is a flag (True = -1): any non-zero value is set.
                    const bool excused = ignoreGRL != 0 && th.InternalGasLoadComp <= K.LimMaxNetRLComp &&
                                         th.InternalGasLoadTens <= K.LimMaxNetRLTens;
                    if (!excused && fail(LimitNetRodLoad))
                        return true;
                }
                // Internal loads the user chose to ignore fail nothing: a throw
                // fails here only with its bit (fail() above), never silently.
            }
        } else if (internalOver && ignoreGRL == 0) {
            if (fail(LimitGasRodLoad))
                return true;
        }
    } else {
        float gc = K.LimMaxGasRLComp, gt = K.LimMaxGasRLTens;
        if (oem == Maker::Marlow) {
            gc *= 1.1f;
            gt *= 1.1f;
        }
        const float a = std::fabs(sw.minGas), b = std::fabs(sw.maxGas);
        if ((a > gc || a > gt || b > gc || b > gt) && ignoreGRL == 0) {
            if (fail(LimitGasRodLoad))
                return true;
        }
    }
    if (RulesOf(oem).kind6) {
        if (K.LimMaxNetRLTens + K.LimMaxNetRLComp < sw.maxNet - sw.minNet && fail(LimitTotalRodLoad))
            return true;
        if (K.LimMaxGasRLTens + K.LimMaxGasRLComp < sw.maxGas - sw.minGas && fail(LimitTotalRodLoad))
            return true;
    }
    return false;
}

// Crosshead-pin reversal and the maker's opposite-force rule.  True when
// the throw fails them.
bool CheckPinReversal(Kernel& K, ThrowData& th, const ThrowSweep& sw)
{
    UnitData& U = K.Unit(1);
    const std::int32_t oem = U.OEMID;
    bool failed = true;
    const int minRev = K.MinReversal;
    const PinReversal& rev = sw.reversal;
    th.ReversalDegComp = rev.DegComp;
    th.ReversalDegTens = rev.DegTens;
    const bool reversed = rev.Found && rev.DegComp >= minRev && rev.DegTens >= minRev;
    const float Pos = sw.tensPeak, Neg = sw.compPeak;
    if (reversed) {
        if (th.RodLoadStatus.c[0] == ' ')
            th.RodLoadStatus.c[0] = 'P';
        if (OppositeForceRulePasses(U, Pos, Neg)) {
            failed = false;
        } else {
            K.LimitFlags |= LimitOppositeForce;
            th.RodLoadStatus.c[0] = 'f';
        }
    }
    th.ReversalRatio = PinReversalRatio(Pos, Neg);

    const bool lenient = (oem == Maker::KvtGemini || oem == Maker::Dunmore) && minRev <= 1;
    if (lenient) {
        failed = false;
        th.RodLoadStatus.c[0] = ' ';
    } else if (!reversed) {
        K.LimitFlags |= LimitPinReversal;
        th.RodLoadStatus.c[0] = 'X';
        failed = true;
    }
    return failed;
}

} // namespace

namespace {

// The last throw swept in a run, to spare a twin its sweep: throws whose
// cylinders are alike (same stage, bore, clearance, state) give bit for bit
// the same end pressures and loads.  It lives for one run only.
struct SweepReuse {
    bool valid = false;
    int t = 0;
    int nCyl = 0;
    RodLoadEndSlot slots[2 * MaxCylindersPerThrow];
    float valveFlowHead[MaxCylindersPerThrow][361];
    ThrowSweep sw; //!< as the sweep gave it, before any maker's adjustment
};

// Every value of an end that its pressures or its share of the loads draw
// on (the cylinder number only names it), compared bit for bit.
bool SameEnd(const RodLoadEndSlot& a, const RodLoadEndSlot& b)
{
    auto values = [](const RodLoadEndSlot& e) {
        return std::array{e.Bore, e.Rod, e.Ps, e.Pd, e.Ts, e.Td, e.Zs, e.Zd, e.InvK, e.N, e.SuctionRf,
                          e.DischargeRf, e.SuctionValves, e.DischargeValves, e.SuctionNoseDia, e.DischargeNoseDia,
                          e.Clearance[0], e.Clearance[1], e.Clearance[2], e.EffectiveClearance[0],
                          e.EffectiveClearance[1], e.EffectiveClearance[2], e.Area, e.SuctionCoef, e.DischargeCoef,
                          e.PocketChamberPsia};
    };
    const auto va = values(a), vb = values(b);
    return std::memcmp(va.data(), vb.data(), sizeof va) == 0 && a.PocketFlag == b.PocketFlag;
}

// The slots of the working set whose pressures the last throw swept left
// as this throw's would be: the same end in the same slot, on the same
// valve-flow samples of its cylinder (the speed, atmosphere and step are
// the run's).  True when that holds for every end of the throw and the
// throw has as many.
bool KeptEnds(const Kernel& K, const SweepReuse* r, int nCyl, bool* kept)
{
    const std::size_t bytes = sizeof(float) * static_cast<std::size_t>(SamplesPerRevolution(Step(K)));
    const bool valid = r && r->valid;
    bool all = valid && r->nCyl == nCyl;
    for (int k = 0; k < nCyl; ++k) {
        const bool sameFlow =
            valid && k < r->nCyl && std::memcmp(r->valveFlowHead[k], &K.ValveFlowHead(k)(0), bytes) == 0;
        for (int s = 2 * k; s < 2 * k + 2; ++s) {
            kept[s] = sameFlow && SameEnd(r->slots[s], K.Slots[s]);
            all = all && kept[s];
        }
    }
    return all;
}

// Throw t loads as throw u on the same end pressures when their inertia
// curves are alike.
bool SameInertia(const Kernel& K, int t, int u)
{
    const std::size_t bytes = sizeof(float) * static_cast<std::size_t>(SamplesPerRevolution(Step(K)));
    return std::memcmp(&K.ThrowInertiaTable(u)(1)(0), &K.ThrowInertiaTable(t)(1)(0), bytes) == 0 &&
           std::memcmp(&K.ThrowInertiaTable(u)(2)(0), &K.ThrowInertiaTable(t)(2)(0), bytes) == 0;
}

void KeepForReuse(const Kernel& K, SweepReuse& r, int nCyl, int t, const ThrowSweep& sw)
{
    r.valid = true;
    r.t = t;
    r.nCyl = nCyl;
    for (int s = 0; s < 2 * nCyl; ++s)
        r.slots[s] = K.Slots[s];
    for (int k = 0; k < nCyl; ++k)
        std::memcpy(r.valveFlowHead[k], &K.ValveFlowHead(k)(0),
                    sizeof(float) * static_cast<std::size_t>(SamplesPerRevolution(Step(K))));
    r.sw = sw;
}

// Whether cylinder k of the working set has the card its last drawing left:
// the same ends on the same valve-flow and travel samples.
bool CardStands(const Kernel& K, int k)
{
    const int c = K.Slots[2 * k].Cylinder;
    if (!ValidCylinder(c))
        return false;
    const CylinderCard& card = K.Cards(c);
    const int step = Step(K);
    const std::size_t bytes = sizeof(float) * static_cast<std::size_t>(SamplesPerRevolution(step));
    return card.Valid && card.Step == step && SameEnd(card.Ends[0], K.Slots[2 * k]) &&
           SameEnd(card.Ends[1], K.Slots[2 * k + 1]) &&
           std::memcmp(&card.ValveFlowHead(0), &K.ValveFlowHead(k)(0), bytes) == 0 &&
           std::memcmp(&card.Travel(0), &K.TravelAt(0), bytes) == 0;
}

// Keeps the card of cylinder k of the working set from its ends' pressures.
void KeepCard(Kernel& K, int k)
{
    const int c = K.Slots[2 * k].Cylinder;
    if (!ValidCylinder(c))
        return;
    CylinderCard& card = K.Cards(c);
    const int step = Step(K);
    const std::size_t bytes = sizeof(float) * static_cast<std::size_t>(SamplesPerRevolution(step));
    card.Valid = true;
    card.Step = step;
    for (int i = 0; i < 2; ++i) {
        card.Ends[i] = K.Slots[2 * k + i];
        card.Min[i] = 1e30f;
        card.Max[i] = -1e30f;
        Extremes(K, K.EndPressure[2 * k + i], card.Min[i], card.Max[i]);
    }
    std::memcpy(&card.ValveFlowHead(0), &K.ValveFlowHead(k)(0), bytes);
    std::memcpy(&card.Travel(0), &K.TravelAt(0), bytes);
}

bool ThrowRodLoads(Kernel& K, int lastSlot, int t, int& checkAll, SweepReuse* reuse)
{
    ThrowData& th = K.Unit(1).Throws(t);
    const std::int32_t oem = K.Unit(1).OEMID;
    const int nCyl = lastSlot / 2 + 1;

    // A throw alike to the last one swept takes its sweep; the throw whose
    // curves are kept is always swept.
    ThrowSweep sw;
    bool kept[2 * MaxCylindersPerThrow] = {};
    if (KeptEnds(K, reuse, nCyl, kept) && K.RodLoadThrow != t && SameInertia(K, t, reuse->t)) {
        sw = reuse->sw;
    } else {
        SweepEndPressures(K, nCyl, kept);
        sw = SweepThrowLoads(K, nCyl, t);
        if (reuse)
            KeepForReuse(K, *reuse, nCyl, t, sw);
    }
    KeepPVCard(K, lastSlot, nCyl);
    // The makers whose cylinders heat with their card keep it for the unit load.
    if (RulesOf(oem).pressureRatioRise)
        for (int k = 0; k < nCyl; ++k)
            if (!CardStands(K, k))
                KeepCard(K, k);
    if (oem == Maker::KvtGemini)
        CheckCrankPinLoads(K, th);
    if (RulesOf(oem).weightedGasLoads)
        ApplyWeightedGasLoads(K, nCyl, t, sw);
    StoreThrowResults(th, sw);

    if (CheckThrowLoadLimits(K, th, sw, checkAll))
        return true;
    return CheckPinReversal(K, th, sw);
}

} // namespace

namespace {

// A point without a solution shows every throw failing: twice its limits and
// the letter "F".
void MarkThrowsUnsolved(Kernel& K)
{
    UnitData& U = K.Unit(1);
    for (int t = 1; t <= K.NumThrows; ++t) {
        ThrowData& th = U.Throws(t);
        th.GasLoadComp = th.InternalGasLoadComp = 2 * th.MaxGasRLComp;
        th.GasLoadTens = th.InternalGasLoadTens = 2 * th.MaxGasRLTens;
        th.NetLoadComp = 2 * th.MaxNetRLComp;
        th.NetLoadTens = 2 * th.MaxNetRLTens;
        th.NoActiveCylinder = 0;
        th.RodLoadStatus.c[0] = 'F';
        th.ReversalDegComp = 0;
        th.ReversalDegTens = 0;
    }
}

} // namespace

void RecordCardPressures(Kernel& K)
{
    UnitData& U = K.Unit(1);
    ForgetPressureExtremes(U);
    // Without a connecting-rod length (a box the window asks for the detailed
    // rod loads only) the card is drawn without the rod's angularity: the
    // cylinders' heating takes its rise from it all the same.
    if (!(U.StrokeIn > 0))
        return;
    const std::int32_t bits = K.LimitFlags;
    // The card is the machine's, whatever offset the pressure-volume window
    // gives its crank angles: the tables are built without it here, and
    // built again with it for the next run that draws the window's curves.
    const int phase = K.CrankPhaseDeg;
    const int throws = std::min(K.NumThrows, 10);
    auto rebuildTables = [&] {
        U.RecalcPistonMotion = True;
        for (int t = 1; t <= throws; ++t)
            U.Throws(t).RecalcInertia = True;
    };
    if (phase != 0) {
        K.CrankPhaseDeg = 0;
        rebuildTables();
    }
    K.SpeedCopy = K.CurSpeed;
    BuildCrankTrigTables(K);
    BuildPistonMotionTable(K);
    for (int t = 1; t <= throws; ++t) {
        // The throw's velocity table, its letter as the rod loads left it.
        ThrowData& th = U.Throws(t);
        const FixedText<1> letter = th.RodLoadStatus;
        ComputeInertiaLoads(K, t);
        th.RodLoadStatus = letter;
        int slot = -2;
        for (int c = 1; c <= K.NumCylinders; ++c) {
            const CylinderData& cyl = U.Cylinders(c);
            if (cyl.Omitted || cyl.Throw != t)
                continue;
            if (slot + 3 >= 2 * MaxCylindersPerThrow || !CollectThrowCylinders(K, c, slot + 2))
                break;
            slot += 2;
        }
        // A throw with an end whose re-expansion has no exponent draws no card.
        const bool drawn = slot >= 0 && (K.LimitFlags & LimitNoGoal) == 0;
        K.LimitFlags = bits;
        if (!drawn)
            continue;
        // A cylinder whose ends stand as when their card was last drawn (by
        // the rod loads of this point) keeps that card.
        const int nCyl = slot / 2 + 1;
        bool kept[2 * MaxCylindersPerThrow] = {};
        for (int k = 0; k < nCyl; ++k)
            kept[2 * k] = kept[2 * k + 1] = CardStands(K, k);
        SweepEndPressures(K, nCyl, kept);
        for (int k = 0; k < nCyl; ++k)
            if (!kept[2 * k])
                KeepCard(K, k);
        for (int s = 0; s <= slot + 1; ++s) {
            const CylinderCard& card = K.Cards(K.Slots[s].Cylinder);
            CylinderData& cyl = U.Cylinders(K.Slots[s].Cylinder);
            CylinderEndData& e = s % 2 == 0 ? cyl.HE : cyl.CE;
            const float lo = card.Min[s % 2], hi = card.Max[s % 2];
            if (std::isfinite(lo) && std::isfinite(hi)) {
                e.PressureMinPsia = lo;
                e.PressureMaxPsia = hi;
            }
        }
    }
    if (phase != 0) {
        K.CrankPhaseDeg = phase;
        rebuildTables();
    }
}

bool ComputeThrowRodLoads(Kernel& K, int lastSlot, int t, int& checkAll)
{
    return ThrowRodLoads(K, lastSlot, t, checkAll, nullptr);
}

void ForgetThrowVerdicts(Kernel& K)
{
    for (int t = 1; t <= std::min(K.NumThrows, 10); ++t) {
        ThrowData& th = K.Unit(1).Throws(t);
        th.RodLoadStatus.c[0] = ' ';
        th.ReversalDegComp = th.ReversalDegTens = 0;
        th.ReversalRatio = 0;
    }
}

bool ComputeNetRodLoads(Kernel& K, int /*step*/, int& checkAll)
{
    UnitData& U = K.Unit(1);
    if (U.StrokeIn == 0)
        return true;

    if (K.LimitFlags & LimitNoGoal) {
        MarkThrowsUnsolved(K);
        return false;
    }

    for (int t = 1; t <= K.NumThrows; ++t) {
        ThrowData& th = U.Throws(t);
        th.GasLoadComp = th.GasLoadTens = 0;
        th.InternalGasLoadComp = th.InternalGasLoadTens = 0;
        th.NetLoadComp = th.NetLoadTens = 0;
        th.NoActiveCylinder = -1;
        // Nor does a verdict of an earlier run stay: a throw this run does
        // not evaluate (gas-only check, no cylinder, an earlier throw failed)
        // has no reversal and no letter.
        th.RodLoadStatus.c[0] = ' ';
        th.ReversalDegComp = th.ReversalDegTens = 0;
        th.ReversalRatio = 0;
    }

    // Without reciprocating weights, a connecting rod or a piston area the
    // dynamic model does not apply: the flange gas loads alone are checked.
    for (int t = 1; t <= K.NumThrows; ++t) {
        for (int c = 1; c <= K.NumCylinders; ++c) {
            const CylinderData& cyl = U.Cylinders(c);
            if (cyl.Omitted || cyl.Throw != t)
                continue;
            ThrowData& th = U.Throws(t);
            th.NoActiveCylinder = 0;
            if (th.NetRLWeight <= 0 || U.ConRodLengthIn == 0 || RulesOf(U.OEMID).noParasiticPower ||
                cyl.HE.NetDiaSq == 0) {
                // The flange check draws no curves: none of an earlier
                // run, or of an earlier unit, stays to be shown as this one's.
                ForgetCrankAngleCurves(K);
                MarkThrowsWithoutCylinders(K);
                return CheckGasRodLoads(K, checkAll);
            }
            break;
        }
    }

    K.SpeedCopy = K.CurSpeed;
    K.CurvesHeld = true;
    BuildCrankTrigTables(K);
    BuildPistonMotionTable(K);
    const int step = Step(K);
    if (K.RodLoadThrow > 0 || K.PVCardCylinder > 0) {
        for (int a = 0; a <= 360; a += step) {
            K.ThrowInertiaCoef(a) = 0;
            K.ThrowGasForce(a) = 0;
            K.PVCardCurve1(a) = 0;
            K.PVCardCurve2(a) = 0;
        }
    }

    bool failed = false;
    bool throwFailed[11] = {};
    SweepReuse reuse;
    const std::int32_t bitsBefore = K.LimitFlags;
    for (int t = 1; t <= K.NumThrows; ++t) {
        K.PVCardMarker = 0;
        ComputeInertiaLoads(K, t);
        int slot = -2;
        for (int c = 1; c <= K.NumCylinders; ++c) {
            const CylinderData& cyl = U.Cylinders(c);
            if (cyl.Omitted || cyl.Throw != t)
                continue;
            slot += 2;
            if (!CollectThrowCylinders(K, c, slot))
                break;
            if (c == K.PVCardCylinder)
                K.PVCardMarker = c;
        }
        // An end without a re-expansion exponent leaves the point without
        // a solution: no throw keeps loads or bits of its own, whichever
        // throws came before it.
        if (K.LimitFlags & LimitNoGoal) {
            K.LimitFlags = bitsBefore | LimitNoGoal;
            MarkThrowsUnsolved(K);
            return false;
        }

        if (slot >= 0) {
            throwFailed[t] = ThrowRodLoads(K, slot, t, checkAll, &reuse);
            failed = failed || throwFailed[t];
            if (checkAll == 0 && failed) {
                int first = 0;
                CheckGasRodLoads(K, first);
                return false;
            }
        } else if (t <= std::abs(K.RodLoadThrow)) {
            if (U.OEMID == Maker::KvtGemini && t == K.RodLoadThrow) {
                for (int a = 0, i = 0; a <= 360; a += step, ++i) {
                    K.ThrowInertiaCoef(a) = K.ThrowInertiaTable(t)(2)(i);
                    K.ThrowGasForce(a) = 0;
                }
            } else {
                K.ThrowGasForce(0) = -1000000;
                if (t == K.RodLoadThrow) {
                    K.ThrowInertiaCoef(0) = 0;
                    K.ThrowGasForce(0) = 0;
                }
            }
        }
    }

    // Each throw gives its own verdict, whatever its number: a throw with a
    // pin-reversal weight (or without a net weight) passes by its evaluation
    // over the revolution, any other by its flange gas loads, and what its
    // evaluation found shows in its bits and letter.  The flange check sets
    // the bits of every throw.
    const bool twiceTension = RulesOf(U.OEMID).weightedGasLoads;
    (void)CheckGasRodLoads(K, checkAll);
    bool passed = true;
    for (int t = 1; t <= K.NumThrows; ++t) {
        const ThrowData& th = U.Throws(t);
        bool twice = false;
        const bool byRevolution = th.PinReversalWeight > 0.01f || th.NetRLWeight <= 0.01f;
        passed = passed && (byRevolution ? !throwFailed[t] : FlangeGasLoadsWithin(th, twiceTension, twice));
    }
    return passed;
}

} // namespace zolt
