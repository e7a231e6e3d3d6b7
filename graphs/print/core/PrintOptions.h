#pragma once
// Arithmetic of the print preview's options window: the suggested Y range of
// the curve pages, the scale preview beside the Y boxes, and the capacity
// curve step.
#include <array>
#include <optional>
#include <string>

namespace zolt {

class Kernel;
struct CurveTables;

struct YRange {
    float Top = 0, Bottom = 0;
};

//! A round Y range of 50 steps over the plotted values of the curve page
//! (byFlow: the flows, else the loads) of every load step marked for
//! plotting; none when there is no value to plot.
std::optional<YRange> SuggestScale(const Kernel& K, const CurveTables& T, bool byFlow);

//! The six labels of the scale preview from the texts of the Y boxes, top
//! first; all empty when either box is blank.
std::array<std::string, 6> YScaleLabels(const std::string& topText, const std::string& bottomText);

//! The capacity curve step from the step list's text and its unit: a
//! fraction for "%" (10 gives 0.1), minus the MMscfd otherwise.
float CapacityIncrement(const std::string& stepText, bool percent);

} // namespace zolt
