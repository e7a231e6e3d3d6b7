/*
 * Turns slider positions into the numbers shown beside them and back, for the clearance pocket and
 * the two-stage adjustment. The functions work only from their arguments and the range's fields,
 * so they need no order of calls.
 */
#include "mainwindow/MachineSettings.h"

#include <algorithm>
#include <cmath>

#include "foundation/core/NumberText.h"

namespace zolt {

int VVCPSliderPosition(float percent)
{
    if (!std::isfinite(percent))
        return 0;
    // Clamped before rounding, so the cast stays in range; 33.25 gives 332.5, then 332.
    const double tenths = std::clamp(static_cast<double>(percent) * 10.0, 0.0, double(VVCPSliderMax));
    return static_cast<int>(std::nearbyint(tenths));
}

std::string VVCPText(int position) { return FormatUS(static_cast<double>(position) / 10.0, "##0.0"); }

int VVCPCylinder(const std::string& tag, int numCylinders)
{
    if (tag.empty())
        return 0;
    const float c = ValVariant(tag);
    if (!(c >= 1.0f) || c > static_cast<float>(std::min(numCylinders, 10)))
        return 0;
    return static_cast<int>(c);
}

float NStageRange::ValueAt(int position) const
{
    // With Min 100 and Max 300, position 2500 gives (500000 + 1000000) / 10000 = 150.
    return ((Max - Min) * static_cast<float>(position) + Min * 10000.0f) / 10000.0f;
}

int NStageRange::PositionOf(float value) const
{
    // An empty range divides by 1 instead of 0.
    const float span = Max - Min != 0.0f ? Max - Min : 1.0f;
    const float p = std::floor((value - Min) * 10000.0f / span + 0.5f);
    if (!std::isfinite(p))
        return 0;
    return static_cast<int>(std::clamp(p, 0.0f, float(NStageSliderMax)));
}

float NStageRange::Clamp(float value, float ps, float pd) const
{
    if (!FixedPressure)
        return value;
    return MinSingle(std::max(value, ps), pd);
}

} // namespace zolt
