#include "kernel/GasMethods.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>

#include "kernel/Aga8.h"
#include "kernel/MakerHelpers.h"
#include "kernel/MakerRules.h"

namespace zolt {

namespace {

// A = sqrt(0.42748022 Tc^2.5 / Pc) and B = 0.08664035 Tc / Pc, formed once
// for each pair of critical constants met (the gas of a stage).
const RKTermsEntry& RKTerms(Kernel& K, float Tc, float Pc)
{
    const std::uint32_t tc = std::bit_cast<std::uint32_t>(Tc), pc = std::bit_cast<std::uint32_t>(Pc);
    RKTermsEntry& e = K.Memo.RK[(tc ^ (pc * 0x9E3779B1u)) % RKTermsMemoSize];
    if (e.Tc != tc || e.Pc != pc) {
        e.Tc = tc;
        e.Pc = pc;
        e.A = static_cast<float>(std::sqrt(std::pow(static_cast<double>(Tc), 2.5) * 0.42748022 / Pc));
        e.B = Tc * 0.08664035f / Pc;
    }
    return e;
}

} // namespace

float RedlichKwongZ(Kernel& K, float Tc, float Pc, float P, float T)
{
    const RKTermsEntry& terms = RKTerms(K, Tc, Pc);
    const float Z = SolveRKCubic(terms.A, terms.B, P, T);
    if (Z > 0.254f && Z <= 1.6f)
        return Z;
    if ((K.LimitChecksMask & LimitZFactor) == 0)
        return 1.0f;
    K.LimitFlags |= LimitZFactor;
    return -1.0f;
}

namespace {

// Cardano's root in single precision loses digits where its two cube roots
// nearly cancel (up to some 0.2 % of Z at high pressure): two Newton steps
// on the cubic in double precision bring it to the root.  A step that does
// not go down a rising cubic (a double root, where the slope vanishes)
// keeps the root as it stands.
float PolishRKRoot(float a, float b, float Z)
{
    const double c1 = double(a) - b - double(b) * b, c0 = double(a) * b;
    double z = Z;
    for (int i = 0; i < 2; ++i) {
        const double f = ((z - 1) * z + c1) * z - c0;
        const double slope = (3 * z - 2) * z + c1;
        if (!(slope > 0))
            break;
        z -= f / slope;
    }
    return std::isfinite(z) ? static_cast<float>(z) : Z;
}

} // namespace

float SolveRKCubic(float A, float B, float P, float T)
{
    const float b = B * P / T;
    // a = A^2 P / T^2.5, formed from b; without a B term the direct form
    // keeps it finite.  T^1.5 = T sqrt(T) in double, T^2.5 = T^2 sqrt(T).
    const double Td = T, T15 = Td * std::sqrt(Td);
    const float a = B != 0.0f ? static_cast<float>(A * A / B * b / T15)
                              : static_cast<float>(A * A * P / (Td * T15));
    const float l = (a - b - b * b) * 0.33333334f;
    const float m = l - 0.11111111f;
    const float t = (b * a - l) * 0.5f + 0.037037037f;
    const float v = m * m * m + t * t;
    float Z;
    if (v > 0.0f) {
        const float w = std::sqrt(v);
        const float tw = t - w;
        const float C = std::copysign(std::cbrt(std::fabs(tw)), tw);
        const float Bc = std::cbrt(std::fabs(t + w));
        // The one real root.  A negative D with m < 0 puts it below 1/3; no
        // term is added to lift it, as that gives a Z that solves nothing:
        // a root below 0.254 takes the floor like any other.
        const float D = (t + w >= 0.0f) ? Bc + C : C - Bc;
        Z = PolishRKRoot(a, b, D + 0.33333334f);
        if (Z <= 0.254f)
            Z = 0.254f;
    } else if (v == 0.0f) {
        Z = m >= 0.0f ? 2.0f * std::cbrt(std::fabs(t)) + 0.33333334f : 2.0f * std::sqrt(-m) + 0.33333334f;
    } else {
        // Trigonometric form: cos(phi) = t / sqrt(-m^3), phi in 0..pi, so that
        // the root below is the largest of the three for either sign of t.
        // (|arctan(sqrt(-v) / t)| folds a negative t onto pi - phi, whose
        // "root" does not solve the cubic.)
        const float c = t / std::sqrt(-m * m * m);
        const float phi = t == 0.0f ? 1.5707964f : std::acos(std::clamp(c, -1.0f, 1.0f));
        Z = PolishRKRoot(a, b, 2.0f * std::sqrt(-m) * std::cos(phi / 3.0f) + 0.33333334f);
    }
    return Z;
}

float PolynomialZ(const Kernel& K, float P, float T)
{
    const UnitData& u = K.Unit(1);
    const Array1<float, 1, 7>& c = u.ZFitCoef;
    if (T == u.BaseTemperatureR && P == u.BasePressurePSIA)
        return c(7);
    const float Z = c(1) + c(2) * T + c(3) * P + c(4) * T * T + c(5) * P * P + c(6) * P * T;
    return std::clamp(Z, 0.254f, 5.0f);
}

double VMGAbsentReturnOne(int, int) { return 1.0; }
bool VMGAbsentReturnZero(int) { return false; }

float EstimateKValue(float Ps, float Pd, float Ts, float Td)
{
    const float Pm = (Ps + Pd) / 2.0f;
    const float Tm = (Ts + Td) / 2.0f;
    // Below 15 psia the tables hold nothing; the ideal-gas value serves at
    // every temperature so that k is never 0.
    if (Pm < 15.0f) {
        const double tk = Tm * 5.0 / 9.0;
        const double cp = ((7.678e-9 * tk - 0.00003789) * tk + 0.07314998) * tk - 1.009;
        return static_cast<float>(cp / (cp - 1.98586118));
    }
    if (Tm < 420.0f)
        return ValueByPressureBand(Pm, 1.151f, 1.151f, 1.151f, 1.151f, 1.151f, 1.151f, 1.151f, 1.1634f);
    if (Tm < 440.0f)
        return ValueByPressureBand(Pm, 1.1488f, 1.1488f, 1.1488f, 1.1488f, 1.1488f, 1.1488f, 1.13f, 1.102f);
    return ValueByPressureBand(Pm, 1.12f, 1.12f, 1.12f, 1.12f, 1.12f, 1.12f, 1.12f, 1.124f);
}

namespace {

float ComputeZ(Kernel& K, GasMethod method, int stage, float p, float t, int condition)
{
    const int s = std::clamp(stage, 1, 6); // the critical-constant tables
    switch (method) {
    case GasMethod::RedlichKwong:
        return RedlichKwongZ(K, K.StageTc(s), K.StagePc(s), p, t);
    case GasMethod::Aga8Detailed:
        return AGA8Z(K, p, t, stage);
    case GasMethod::RedlichKwongStored:
        return SolveRKCubic(K.StageRKA(s), K.StageRKB(s), p, t);
    case GasMethod::Polynomial:
        return PolynomialZ(K, p, t);
    case GasMethod::External:
        return static_cast<float>(VMGAbsentReturnOne(stage, condition));
    }
    return 1.0f;
}

std::uint32_t Bits(float x) { return std::bit_cast<std::uint32_t>(x); }

// The memo key of a state: everything the method reads.  False for the
// methods not worth keeping (closed forms cheaper than a lookup).
bool MemoKey(const Kernel& K, GasMethod method, int stage, float p, float t, ZMemoEntry& key)
{
    const int s = std::clamp(stage, 1, 6);
    key.P = Bits(p);
    key.T = Bits(t);
    key.Method = static_cast<std::int32_t>(method);
    switch (method) {
    case GasMethod::RedlichKwong:
        key.Slot = s;
        key.A = Bits(K.StageTc(s));
        key.B = Bits(K.StagePc(s));
        key.ZCheck = K.LimitChecksMask & LimitZFactor;
        return true;
    case GasMethod::RedlichKwongStored:
        key.Slot = s;
        key.A = Bits(K.StageRKA(s));
        key.B = Bits(K.StageRKB(s));
        return true;
    case GasMethod::Aga8Detailed:
        key.Slot = AGA8SlotFor(K, stage);
        key.Generation = AGA8Generation(K, key.Slot);
        return true;
    default:
        return false;
    }
}

bool SameKey(const ZMemoEntry& a, const ZMemoEntry& b)
{
    return a.P == b.P && a.T == b.T && a.A == b.A && a.B == b.B && a.Generation == b.Generation &&
           a.Method == b.Method && a.Slot == b.Slot && a.ZCheck == b.ZCheck;
}

std::size_t MemoIndex(const ZMemoEntry& k)
{
    std::uint32_t h = k.P * 0x9E3779B1u ^ (k.T + 0x7F4A7C15u) * 0x85EBCA77u ^ static_cast<std::uint32_t>(k.Slot) * 0xC2B2AE3Du;
    h ^= h >> 15;
    return h % ZMemoSize;
}

} // namespace

float ZByGasMethod(Kernel& K, int stage, float p, float t, int condition)
{
    const auto method = static_cast<GasMethod>(K.Unit(1).GasMethod);
    ZMemoEntry key;
    if (!MemoKey(K, method, stage, p, t, key))
        return ComputeZ(K, method, stage, p, t, condition);
    ZMemoEntry& e = K.Memo.Z[MemoIndex(key)];
    if (SameKey(e, key)) {
        // As the method would: its bits, and the AGA-8 slot it selects.
        K.LimitFlags |= e.Bits;
        if (method == GasMethod::Aga8Detailed)
            K.AGA8CurrentSlot = key.Slot;
        return e.Z;
    }
    // The method only adds bits; run it on a clear mask to learn which.
    const std::int32_t before = K.LimitFlags;
    K.LimitFlags = 0;
    key.Z = ComputeZ(K, method, stage, p, t, condition);
    key.Bits = K.LimitFlags;
    K.LimitFlags = before | key.Bits;
    e = key;
    return key.Z;
}

} // namespace zolt
