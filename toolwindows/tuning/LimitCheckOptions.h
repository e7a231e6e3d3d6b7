#pragma once
// Which limit violations clip the curves, maps and automatic load-step
// choices: one check box per LimitFlags bit, and the mask that the boxes
// make.  The choice lasts for the running program only.
#include "kernel/LimitBits.h"

#include <array>
#include <cstdint>

namespace zolt {

//! How a box's caption is coloured: ordinary items black, items that can
//! cause severe damage dark red and bold, one item in the system's colour.
enum class LimitCheckColour { Black, Severe, System };

struct LimitCheckItem {
    const char* Caption;
    std::int32_t Bit;
    LimitCheckColour Colour;
};

inline constexpr int LimitCheckCount = 16;

//! The boxes, top to bottom.
inline constexpr std::array<LimitCheckItem, LimitCheckCount> LimitCheckItems{{
    {"Discharge Pressures Exceeded", LimitHighPd, LimitCheckColour::Black},
    {"Discharge Temperatures Exceeded", LimitHighTd, LimitCheckColour::Black},
    {"Gas Rod Load Limits Exceeded", LimitGasRodLoad, LimitCheckColour::Severe},
    {"Net (Inertia) Rod Load Limits Exceeded", LimitNetRodLoad, LimitCheckColour::Severe},
    {"Low Suction/Discharge Volumetric Efficiencies Exceeded", LimitLowVE, LimitCheckColour::Black},
    {"Throttling Occurs", LimitThrottling, LimitCheckColour::System},
    {"Gas Compressibility Prediction Issues (Redlich-Kwong Methods Only)", LimitZFactor, LimitCheckColour::Black},
    {"Throw Failed Rod Reversal Checks", LimitRodReversal, LimitCheckColour::Severe},
    {"Forces acting on Pin Reversal Exceeded", LimitPinReversal, LimitCheckColour::Severe},
    {"API 3% Rule Not Met when determining Rod Reversal Issues", LimitOppositeForce, LimitCheckColour::Severe},
    {"Blank Off Occurs", LimitBlankOff, LimitCheckColour::Black},
    {"Any OEM Special Gas Rod Load Checks", LimitTwiceTension, LimitCheckColour::Severe},
    {"Low Compression Ratio Exceeded", LimitLowRatio, LimitCheckColour::Black},
    {"Cooler Flow Exceeded", LimitCoolerFlow, LimitCheckColour::Black},
    {"Estimated Cylinder Temperatures Exceed Cylinder Limits", LimitHighCylTemp, LimitCheckColour::Black},
    {"High Compression Ratio Exceeded", LimitHighRatio, LimitCheckColour::Black},
}};

//! The bits a box takes out of the mask when it is unchecked: its own bit,
//! and for the special rod-load item the total rod-load and crank-pin bits too.
std::int32_t LimitCheckBits(std::int32_t bit);

//! The enabled-checks mask of the boxes' states: every unchecked box's bits
//! cleared from 0x0FFFFFFF, and LimitNoGoal with them once any box is
//! unchecked.  All checked gives 0x0FFFFFFF.
std::int32_t ChecksMaskFromBoxes(const std::array<bool, LimitCheckCount>& checked);

//! The limits that do not exclude a point from the sensitivity statistics
//! are cleared by this mask: high discharge temperature, low VE, pressure
//! differential, the two ratio bounds and the minimum load.
inline constexpr std::int32_t SensitivityLimitMask = static_cast<std::int32_t>(0xFFB2FFEDu);

} // namespace zolt
