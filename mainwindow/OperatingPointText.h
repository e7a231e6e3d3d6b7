#pragma once
// The numbers and texts of the operating-point boxes and of the evaluation at
// the point, apart from the window: the slider mapping of each box, the text a
// box is rewritten with, the problem lines and the load-step caption.
#include <string>

namespace zolt {

class Kernel;
struct UnitData;

//! Number of operating-point boxes (0 Ps, 1 Pd, 2 speed, 3 stage-1 Ts,
//! 4 torque %, 5 ambient, 6..10 suction temperatures of stages 2..6).
inline constexpr int OpCondBoxes = 11;
inline constexpr int OpCondSliderMax = 10000;

//! The range of box `box` in the unit record (fractions for the torque box).
void OpCondRange(const UnitData& U, int box, float& lo, float& hi);

//! Slider position (0..10000) of a value typed into box `box` (percent for
//! the torque box).
int OpCondSliderPosition(const UnitData& U, int box, float value);

//! The value a slider position stands for, with the rounding of its box:
//! none for suction pressure, tenths for pressures and temperatures, whole
//! numbers for speed and torque percent.
float OpCondSliderValue(const UnitData& U, int box, int position);

//! How far a typed value may lie from the slider's value and stay as typed.
float OpCondTolerance(int box);

//! The text a box is rewritten with when its typed value is out of tolerance.
std::string OpCondText(int box, float value);

//! True when the box keeps the typed text for slider value w (never for an
//! ambient temperature beyond its range).
bool OpCondKeepsText(const UnitData& U, int box, float typed, float w);

//! True when a value typed into box `box` (percent for the torque box) lies
//! within the box's range: the box keeps it as typed and the point runs it,
//! whatever step of the slider stands nearest.
bool OpCondWithinRange(const UnitData& U, int box, float typed);

//! The text of "Problem(s) Predicted:" after a run at the point: the load
//! lines, or "Invalid Operating Point!" for a point that cannot be evaluated,
//! then one line per set limit or warning bit (lines end CR LF).
std::string PointProblemText(const Kernel& K);

//! Shown when no load step can run safely at the point.
inline constexpr const char* UnsafePointText =
    "WARNING: Operation at any Load Step at current operating point will be UNSAFE!";

//! Load and flow as the result boxes show them; an invalid point shows "n/a".
//! The load has one decimal ("812.5"), the flow two.
std::string PointLoadText(float load);
std::string PointFlowText(float flow, float flowAdj);

//! The caption of the load-step label: a caption longer than 40 characters
//! gets 12 blanks after its 50th character, so that the label wraps there.
std::string WrappedLoadStepCaption(const std::string& caption);

//! Tool tip of the load-step label: the devices open and the ends
//! deactivated, or the caption when both are empty, padded with a blank.
std::string LoadStepToolTip(const std::string& devices, const std::string& ends, const std::string& caption);

} // namespace zolt
