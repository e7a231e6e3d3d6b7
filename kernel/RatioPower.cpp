#include "kernel/RatioPower.h"

namespace zolt::detail {

void FillPowerEntry(PowerEntry& e, std::uint32_t xb, std::uint32_t yb, float x, float y)
{
    e.X = xb;
    e.Y = yb;
    e.V = std::pow(static_cast<double>(x), static_cast<double>(y));
    // Read only for a positive finite x (RatioPower).
    e.Complement = e.V > 0.0 && std::isfinite(e.V) ? static_cast<double>(x) / e.V : 0.0;
}

} // namespace zolt::detail
