/*
 * Builds the enabled-checks mask by collecting the bits of the unchecked boxes and taking them out
 * of the full mask.
 */
#include "toolwindows/tuning/LimitCheckOptions.h"

namespace zolt {

std::int32_t LimitCheckBits(std::int32_t bit)
{
    return bit == LimitTwiceTension ? bit | LimitTotalRodLoad | LimitCrankPinLoad : bit;
}

std::int32_t ChecksMaskFromBoxes(const std::array<bool, LimitCheckCount>& checked)
{
    std::int32_t off = 0;
    for (int i = 0; i < LimitCheckCount; ++i)
        if (!checked[static_cast<std::size_t>(i)])
            off |= LimitCheckBits(LimitCheckItems[static_cast<std::size_t>(i)].Bit);
    if (off != 0)
        off |= LimitNoGoal;
    // OR has merged bits shared by several boxes, so XOR flips each just once.
    return off ^ AllLimitChecks;
}

} // namespace zolt
