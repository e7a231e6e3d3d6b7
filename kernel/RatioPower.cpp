#include "kernel/RatioPower.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace zolt {

namespace {

double MemoPow(Kernel& K, float x, float y)
{
    const std::uint32_t xb = std::bit_cast<std::uint32_t>(x), yb = std::bit_cast<std::uint32_t>(y);
    const std::uint32_t h = xb * 0x9E3779B1u ^ yb * 0x85EBCA77u;
    PowerEntry& e = K.Memo.Power[(h ^ (h >> 16)) % PowerMemoSize];
    if (e.X != xb || e.Y != yb) {
        e.X = xb;
        e.Y = yb;
        e.V = std::pow(static_cast<double>(x), static_cast<double>(y));
    }
    return e.V;
}

} // namespace

float RatioPower(Kernel& K, float x, float y)
{
    // x^y = x / x^(1 - y) holds for the exponent as stored only when 1 - y
    // loses nothing; both doubles are within an ulp or so of x^y, far inside
    // the rounding to float.
    if (y >= 0.0f && y < 0.5f && x > 0.0f && std::isfinite(x)) {
        const float c = 1.0f - y;
        if (static_cast<double>(c) == 1.0 - static_cast<double>(y))
            return static_cast<float>(static_cast<double>(x) / MemoPow(K, x, c));
    }
    return static_cast<float>(MemoPow(K, x, y));
}

} // namespace zolt
