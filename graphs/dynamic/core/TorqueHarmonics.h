#pragma once
// The first 24 harmonic orders of a torque curve over one revolution, their
// bar overlay on the torque plot and the harmonics report.
#include <array>
#include <string>

#include "graphs/dynamic/core/TorqueEffort.h"

namespace zolt {

class Kernel;

inline constexpr int HarmonicOrders = 24;

//! Fourier terms of orders 1..24 (index 0 unused).
struct TorqueHarmonics {
    std::array<double, HarmonicOrders + 1> Sin{};       //!< b(k) of sin(k x) [lbf-in]
    std::array<double, HarmonicOrders + 1> Cos{};       //!< a(k) of cos(k x) [lbf-in]
    std::array<double, HarmonicOrders + 1> Amplitude{}; //!< sqrt(a^2 + b^2) [lbf-in]
    std::array<double, HarmonicOrders + 1> Percent{};   //!< of the curve's mean; 0 when the mean is ~0
    std::array<double, HarmonicOrders + 1> Phase{};     //!< direction of (a, b), 0 to below 360 [deg]
    double Mean = 0;
};

//! Analyses a curve sampled at 0, step, ... 360 - step degrees.  Every order
//! is computed afresh (nothing is left from an earlier curve).
TorqueHarmonics ComputeHarmonics(const DegreeTable& curve, int step);

//! Bars of the orders' magnitudes along the bottom of the plot: a full-height
//! bar is 400 % of the mean torque; orders above 30 % are red.
void DrawHarmonicsOverlay(Canvas& c, const TorquePlotFrame& f, const TorqueHarmonics& h);

//! What the report's unit block shows besides the kernel's record.
struct TorqueReportContext {
    int LoadStep = 1;
    const CrankOffsets* Offsets = nullptr;
};

//! The report of row t (0 = combined, with the unit block first; t > 0 a
//! line naming the throw) and its table of 24 orders; tab-separated lines
//! ending with CR LF, numbers in the locale's form.
std::string TorqueReportText(const Kernel& K, int t, const TorqueTable& T, const TorqueHarmonics& h,
                             const TorqueReportContext& ctx);

} // namespace zolt
