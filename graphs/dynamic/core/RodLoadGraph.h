#pragma once
// Rod loads of one throw over one crank revolution: the what-if run with a
// trial reciprocating (or pin-reversal) weight and speed, the graph's force
// range, the drawing of the gas, inertia and combined forces against the
// throw's limits, and the minimum degrees of crosshead-pin reversal.  Forces
// are positive in tension and negative in compression [lbf].
#include <cstdint>
#include <string>

#include "graphs/core/Canvas.h"
#include "kernel/RodLoadValues.h"

namespace zolt {

class Kernel;

//! Colours of the rod-load graph.
inline constexpr Rgb RodLoadGridColour{128, 128, 128};
inline constexpr Rgb GasLimitColour{128, 212, 128};
inline constexpr Rgb ZeroLineColour{255, 0, 0};
inline constexpr Rgb NetLimitColour{0, 255, 0};
inline constexpr Rgb InertiaForceColour{255, 0, 255};
inline constexpr Rgb GasForceColour{0, 0, 255};
inline constexpr Rgb CombinedForceColour{0, 0, 0};

//! The kernel's mark in ThrowGasForce(0) of a throw without an active cylinder.
inline constexpr float NoForceDataMark = -999999.0f;

//! Half height of the graph [lbf] from the throw's net limits: the larger limit
//! rounded to 10,000 above 10,000 (40,400 gives 40,000, 40,500 gives 50,000)
//! and to 1,000 below (7,050 gives 8,000, 7,040 gives 7,000); below 50 it is 0.
float RodLoadForceRange(float maxNetTensLbf, float maxNetCompLbf);

//! One what-if run of the rod-load window.
struct RodLoadWhatIf {
    int Throw = 1;
    int LoadStep = 1;
    //! The pin-reversal view: both weights of the throw take the typed weight.
    //! Otherwise the net weight takes it and the pin weight moves with it.
    bool PinReversalView = false;
    float WeightLb = 0;  //!< as typed; at least 0.001 is used
    float SpeedRpm = 0;  //!< as typed; at least 1, then the kernel's clamp
};

struct RodLoadRun {
    std::int32_t LimitFlags = 0; //!< the run's limit bits (0: valid conditions)
    float SpeedRpm = 0;          //!< the speed the kernel ran
    float RpmSquared = 0;        //!< its square: the scale of the inertia curve
};

//! Writes the trial weight and speed, runs the load step at the point the
//! stage records hold (maker codes with rated gas loads get their rule's step
//! curve in the gas/inertia view) and puts the throw's weights and the unit
//! speed back before it returns.  The kernel's force curves, stage results and
//! LimitFlags stay as the run left them.
RodLoadRun RunRodLoadWhatIf(Kernel& K, const RodLoadWhatIf& w);

//! Everything the graph shows.
struct RodLoadPlot {
    float Range = 1;  //!< half height [lbf]; 0 is taken as 1 (a blank throw)
    float MaxGasRLTens = 0, MaxGasRLComp = 0, MaxNetRLTens = 0, MaxNetRLComp = 0;
    const DegreeTable* InertiaCoef = nullptr; //!< per RPM squared
    const DegreeTable* GasForce = nullptr;
    float RpmSquared = 0;
    int Step = 1; //!< crank-angle step of the curves [deg]
};

//! The graph over the whole canvas: grid, limit lines, the inertia, gas and
//! combined curves (none when the gas curve holds the no-data mark) and, for
//! a blank throw, "   BLANK THROW" at the left end of the zero line.
void DrawRodLoadGraph(Canvas& c, const RodLoadPlot& p);

//! True when one of the graph's three force curves, drawn over a canvas of
//! width x height, passes through the device rectangle `band` (lines of the
//! curves' pen width included).  False when there are no curves.
bool RodLoadCurvesCross(const RodLoadPlot& p, double width, double height, const RectF& band);

//! Minimum degrees of crosshead-pin reversal of the combined force
//! rpm2 x inertiaCoef + gasForce over a revolution: each stretch of one sign
//! counts its length less one step; a sign's total still below minReversalDeg
//! when its stretch ends is dropped.  The smaller of the tension and the
//! compression totals; 0 when the force never changes sign.
float MinDegreesOfReversal(const DegreeTable& inertiaCoef, const DegreeTable& gasForce, float rpm2, int step,
                           int minReversalDeg);

//! The stage-pressures line of the throw: "Ps (psig) =250.0, Pd (psig) = 812.5"
//! for its first cylinder's stage, "Tandem Cylinder" without a cylinder, and
//! `previous` when that cylinder's entry in the load step is marked.
std::string StagePressuresLine(const Kernel& K, int t, int loadStep, const std::string& previous);

//! Cross-hair read-out at a point of the graph: x clamped to 0..360 degrees,
//! y to the shown scale (top above zero, -bottom below).
struct RodLoadCrossHair {
    double Degree = 0, Force = 0;
    std::string DegreeText, ForceText;
    std::string Side; //!< "Tension" above zero, else "Compression"
};
RodLoadCrossHair RodLoadReadout(double x, double y, float shownTop, float shownBottom);

} // namespace zolt
