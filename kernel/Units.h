#pragma once
// Unit conversions and constants shared by the kernel's formulas.

namespace zolt {

//! degR = degF + RankineOffset.
inline constexpr float RankineOffset = 459.67f;
//! Area of a circle: QuarterPi x d^2.
inline constexpr float QuarterPi = 0.7853982f;
inline constexpr float CubicInchesPerCubicFoot = 1728.0f;
//! Standard atmosphere, psia: the default base pressure.
inline constexpr float StandardAtmospherePsia = 14.7f;
//! Gas power: psia x ft3/min x HorsepowerPerPsiaCfm = hp (144 in2/ft2 over
//! 33,000 ft lbf/min per hp).
inline constexpr float HorsepowerPerPsiaCfm = 0.00436363636f;
//! Flow: ft3/min x MMPerDayPerMinute = million ft3/day (1,440 min/day over 10^6).
inline constexpr float MMPerDayPerMinute = 0.00144f;
inline constexpr double DegRToKelvin = 0.5555555555555556;
inline constexpr double PsiaToMPa = 0.006894757;

} // namespace zolt
