/*
 * Gives the limit and warning states fixed positions in 32-bit masks, which callers set with OR,
 * clear with AND NOT and test with AND. Each value must stay a single distinct bit within its own
 * mask. The message tables and letter groups in LimitMessages.cpp spell these values as hex
 * literals, so a changed value must be changed there too.
 */
#pragma once
// Bits of LimitFlags and WarningFlags: one bit per violated limit, clamped
// input or unsolvable state of the last calculation.
#include <cstdint>

namespace zolt {

inline constexpr std::int32_t LimitHighPd = 0x1;
inline constexpr std::int32_t LimitHighTd = 0x2;
inline constexpr std::int32_t LimitGasRodLoad = 0x4;
inline constexpr std::int32_t LimitNetRodLoad = 0x8;
inline constexpr std::int32_t LimitLowVE = 0x10;
inline constexpr std::int32_t LimitThrottling = 0x20;
inline constexpr std::int32_t LimitZFactor = 0x40;
inline constexpr std::int32_t LimitInvalidPs = 0x80;
inline constexpr std::int32_t LimitInvalidPd = 0x100;
inline constexpr std::int32_t LimitSpeedRange = 0x200;
inline constexpr std::int32_t LimitRodReversal = 0x400;
inline constexpr std::int32_t LimitPinReversal = 0x800;
inline constexpr std::int32_t LimitOppositeForce = 0x1000;
// MaskedLimitFlags adds this bit to a partial check mask, so it survives whatever the user
// switches off.
inline constexpr std::int32_t LimitNoGoal = 0x2000;
inline constexpr std::int32_t LimitBlankOff = 0x4000;
inline constexpr std::int32_t LimitLiquids = 0x8000;
inline constexpr std::int32_t LimitPressureDiff = 0x10000;
inline constexpr std::int32_t LimitHighCylTemp = 0x20000;
inline constexpr std::int32_t LimitLowRatio = 0x40000;
inline constexpr std::int32_t LimitHighRatio = 0x80000;
inline constexpr std::int32_t LimitTwiceTension = 0x100000;
inline constexpr std::int32_t LimitLoadPerThrow = 0x200000;
inline constexpr std::int32_t LimitMinLoad = 0x400000;
inline constexpr std::int32_t LimitBadCondition = 0x800000;
inline constexpr std::int32_t LimitCoolerFlow = 0x1000000;
inline constexpr std::int32_t LimitUnusableRPM = 0x2000000;
inline constexpr std::int32_t LimitTotalRodLoad = 0x4000000;
inline constexpr std::int32_t LimitCrankPinLoad = 0x8000000;
// This bit and the next lie above AllLimitChecks, so a plain AND with that value would drop them.
inline constexpr std::int32_t LimitCoolerMAWP = 0x10000000;
inline constexpr std::int32_t LimitNonLube = 0x20000000;

// The warning values reuse the positions of limit bits: 0x20000 is LimitHighCylTemp in LimitFlags
// but a warning in WarningFlags. The two masks must therefore never be merged.
inline constexpr std::int32_t WarnLowDischargeVE = 0x10;
inline constexpr std::int32_t WarnHighCylTemp = 0x20000;
inline constexpr std::int32_t WarnLowRatio = 0x40000;
inline constexpr std::int32_t WarnHighRatio = 0x80000;
inline constexpr std::int32_t WarnLoadPerThrow = 0x200000;

//! LimitChecksMask value with every check enabled.
inline constexpr std::int32_t AllLimitChecks = 0x0FFFFFFF;

} // namespace zolt
