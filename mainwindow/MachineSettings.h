#pragma once
// The numbers of the Performance tab's two machine settings, apart from the
// window: the opening of a head-end clearance pocket (VVCP) and the special
// two-stage adjustment (fixed interstage pressure or side-stream outflow).
#include <string>

namespace zolt {

inline constexpr int VVCPSliderMax = 1000;  //!< tenths of a percent
inline constexpr int NStageSliderMax = 10000;

//! Slider position of a typed opening in percent: tenths, halves to the even
//! tenth, clamped to 0 .. 100 %.
int VVCPSliderPosition(float percent);
//! The box text of a slider position ("##0.0").
std::string VVCPText(int position);
//! Cylinder number in a VVCP slider's tag; 0 when the tag names none.
int VVCPCylinder(const std::string& tag, int numCylinders);

//! The two-stage adjustment's range and its interstage clamp.
struct NStageRange {
    float Min = 0;
    float Max = 0;
    bool FixedPressure = false;  //!< the fixed interstage-pressure mode (else side-stream out)

    //! The value of a slider position 0 .. 10000, not rounded.
    float ValueAt(int position) const;
    //! The slider position of a value, clamped to the slider.
    int PositionOf(float value) const;
    //! In the fixed mode the interstage pressure stays between the unit's
    //! suction and discharge pressures; otherwise the value as it is.
    float Clamp(float value, float ps, float pd) const;
};

} // namespace zolt
