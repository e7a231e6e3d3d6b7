#pragma once
// Float power for the per-crank-angle pressure curves.
//
// b^n is evaluated in double precision as 2^(n log2 b) from short
// polynomials (no tables, no library calls) and rounded once to float; the
// double result is within about 1e-12 of the true power, so the float agrees
// with std::pow(float, float) except, rarely, by one unit in the last place.
// Two values are computed at a time on the compiler's generic vectors
// (SSE2 / NEON width, no target flags needed).  Every lane performs the same
// IEEE operations in the same order, so a value never depends on its lane,
// its batch or the thread: PowF(b, n) equals the batch's value for b.
// Bases that are not positive finite floats, and non-finite exponents, go to
// std::pow.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace zolt {

namespace floatpow {

using V2d = double __attribute__((vector_size(16)));
using V2u = std::uint64_t __attribute__((vector_size(16)));

// Same bits, other lane type (compiles to nothing).
template <class To, class From>
inline To Bits(From v)
{
    static_assert(sizeof(To) == sizeof(From));
    To t;
    std::memcpy(&t, &v, sizeof t);
    return t;
}

// log2 of positive, finite, normal doubles.
inline V2d Log2(V2d x)
{
    const V2u ix = Bits<V2u>(x);
    // x = 2^k m with m in [sqrt(1/2), sqrt(2)): offset by the bits of
    // sqrt(1/2) and biased by 1023 so the shifted exponent is never negative.
    constexpr std::uint64_t SqrtHalfBits = 0x3fe6a09e667f3bcdULL;
    constexpr std::uint64_t Bias = 1023ULL << 52;
    const V2u u = ix - SqrtHalfBits + Bias;
    const V2u kBiased = u >> 52;
    const V2d m = Bits<V2d>(V2u(ix - (kBiased << 52) + Bias));
    // k as a double: 2^52 + kBiased exactly, less 2^52 + 1023.
    const V2d k = Bits<V2d>(V2u(kBiased | 0x4330000000000000ULL)) - (4503599627370496.0 + 1023.0);
    // ln m = 2 atanh(s), s = (m - 1) / (m + 1), |s| <= 0.1716.
    const V2d s = (m - 1.0) / (m + 1.0);
    const V2d s2 = s * s;
    V2d q = s2 * (1.0 / 15.0) + 1.0 / 13.0;
    q = q * s2 + 1.0 / 11.0;
    q = q * s2 + 1.0 / 9.0;
    q = q * s2 + 1.0 / 7.0;
    q = q * s2 + 1.0 / 5.0;
    q = q * s2 + 1.0 / 3.0;
    q = q * s2 + 1.0;
    const V2d lnM = 2.0 * s * q;
    return k + lnM * 1.4426950408889634;
}

// 2^y for |y| <= 1000.
inline V2d Exp2(V2d y)
{
    // Round to the nearest integer by the 1.5 * 2^52 shift: n is in the low
    // bits of t.
    constexpr double Shift = 6755399441055744.0;
    const V2d t = y + Shift;
    const V2d n = t - Shift;
    const V2d g = (y - n) * 0.6931471805599453; // |g| <= ln2 / 2
    V2d p = g * (1.0 / 39916800.0) + 1.0 / 3628800.0;
    p = p * g + 1.0 / 362880.0;
    p = p * g + 1.0 / 40320.0;
    p = p * g + 1.0 / 5040.0;
    p = p * g + 1.0 / 720.0;
    p = p * g + 1.0 / 120.0;
    p = p * g + 1.0 / 24.0;
    p = p * g + 1.0 / 6.0;
    p = p * g + 0.5;
    p = p * g + 1.0;
    p = p * g + 1.0;
    // Scale by 2^n through the exponent field (p is in [0.7, 1.42]).
    return Bits<V2d>(V2u(Bits<V2u>(p) + (Bits<V2u>(t) << 52)));
}

// b^n for two positive finite bases; the exponent product is clamped to
// +-1000, far outside float range either way.
inline V2d Pow2Lanes(V2d b, double n)
{
    const V2d y = Log2(b) * n;
    const V2d lo = {-1000.0, -1000.0}, hi = {1000.0, 1000.0};
    // Lane-wise clamp by masks (comparisons give all-ones lanes).
    const V2u below = Bits<V2u>(y < lo), above = Bits<V2u>(y > hi);
    const V2u clamped = (Bits<V2u>(y) & ~below & ~above) | (Bits<V2u>(lo) & below) | (Bits<V2u>(hi) & above);
    return Exp2(Bits<V2d>(clamped));
}

inline bool FastPathBase(float b)
{
    return b > 0 && b <= std::numeric_limits<float>::max();
}

inline bool FastPathExponent(float n)
{
    return std::fabs(n) <= std::numeric_limits<float>::max();
}

} // namespace floatpow

//! b^n as float, within one unit in the last place of std::pow(b, n).
inline float PowF(float b, float n)
{
    if (!floatpow::FastPathBase(b) || !floatpow::FastPathExponent(n))
        return std::pow(b, n);
    const floatpow::V2d v = {static_cast<double>(b), static_cast<double>(b)};
    return static_cast<float>(floatpow::Pow2Lanes(v, static_cast<double>(n))[0]);
}

//! out[i] = PowF(base[i], n) for i < count (the arrays may be the same).
inline void PowEach(const float* base, float n, float* out, int count)
{
    if (!floatpow::FastPathExponent(n)) {
        for (int i = 0; i < count; ++i)
            out[i] = std::pow(base[i], n);
        return;
    }
    const double nd = n;
    int i = 0;
    for (; i + 1 < count; i += 2) {
        const float b0 = base[i], b1 = base[i + 1];
        const floatpow::V2d v = {static_cast<double>(b0), static_cast<double>(b1)};
        const floatpow::V2d r = floatpow::Pow2Lanes(v, nd);
        out[i] = floatpow::FastPathBase(b0) ? static_cast<float>(r[0]) : std::pow(b0, n);
        out[i + 1] = floatpow::FastPathBase(b1) ? static_cast<float>(r[1]) : std::pow(b1, n);
    }
    if (i < count)
        out[i] = PowF(base[i], n);
}

} // namespace zolt
