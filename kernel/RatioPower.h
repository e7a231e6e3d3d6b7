#pragma once
// Powers of pressure ratios with the exponents of a gas's k: 1/k and 1 - 1/k.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "kernel/Kernel.h"

namespace zolt {

namespace detail {

//! Computes the entry of x^y (bits xb, yb) on a miss.
void FillPowerEntry(PowerEntry& e, std::uint32_t xb, std::uint32_t yb, float x, float y);

//! The memo's entry of x^y; a hit is a lookup and two comparisons.
inline const PowerEntry& PowerOf(Kernel& K, float x, float y)
{
    const std::uint32_t xb = std::bit_cast<std::uint32_t>(x), yb = std::bit_cast<std::uint32_t>(y);
    const std::uint32_t h = xb * 0x9E3779B1u ^ yb * 0x85EBCA77u;
    PowerEntry& e = K.Memo.Power[(h ^ (h >> 16)) % PowerMemoSize];
    if (e.X != xb || e.Y != yb)
        FillPowerEntry(e, xb, yb, x, y);
    return e;
}

} // namespace detail

//! x^y from a double power rounded to float.  An exponent y in [0, 1/2)
//! whose complement 1 - y is a float exactly is taken as x / x^(1 - y) for a
//! positive finite x, so that a ratio raised to 1 - 1/k and to 1/k costs one
//! power; both doubles lie within about an ulp of x^y, so the float is the
//! one float(pow(x, y)) gives but for an x^y within that of a rounding
//! boundary.  The powers are kept in K.Memo by the bits of x and of the
//! exponent; the value depends on x and y alone, never on what the memo held.
inline float RatioPower(Kernel& K, float x, float y)
{
    // x^y = x / x^(1 - y) holds for the exponent as stored only when 1 - y
    // loses nothing.
    if (y >= 0.0f && y < 0.5f && x > 0.0f && x <= std::numeric_limits<float>::max()) {
        const float c = 1.0f - y;
        if (static_cast<double>(c) == 1.0 - static_cast<double>(y))
            return static_cast<float>(detail::PowerOf(K, x, c).Complement);
    }
    return static_cast<float>(detail::PowerOf(K, x, y).V);
}

} // namespace zolt
