#include "files/FileValues.h"

#include <cmath>

namespace zolt::filevalues {

namespace {
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }
} // namespace

double Val(std::string_view text)
{
    double v = LeadingNumber(text);
    return std::isfinite(v) ? v : 0.0;
}

float ValU(std::string_view text) { return Finite(ValWithFormat(text, "U")); }

float ValQ(std::string_view text) { return Finite(ValVariant(text)); }

long RoundLong(double v)
{
    if (std::isnan(v))
        return 0;
    v = std::nearbyint(v);
    if (v > 2147483647.0)
        return 2147483647L;
    if (v < -2147483648.0)
        return -2147483647L - 1;
    return static_cast<long>(v);
}

} // namespace zolt::filevalues
