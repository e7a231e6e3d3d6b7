#pragma once
// The unit block against the full model over a suction-versus-discharge
// grid at one speed and load step: per cell both loads and the class that
// colours the cell.  Plain C++; the cells run on kernel copies in worker
// threads (kernel/ParallelSweep.h).
#include <cstdint>
#include <span>
#include <vector>

#include "graphs/unitblock/UnitBlock.h"
#include "kernel/ParallelSweep.h"

namespace zolt {

//! How the two models compare at a point, in the order the first match wins.
enum class ComparisonClass : std::uint8_t {
    BothOut,     //!< both rule the point out (white)
    Overload,    //!< the full model's load is above 120 % of the allowed load (white)
    FullOutSoft, //!< only the full model, only for low VE and/or minimum load (light red)
    FullOut,     //!< only the full model, any other limit (red)
    BlockOut,    //!< only the unit block (magenta)
    Differ,      //!< both accept, loads differ by more than the tolerance (blue)
    Agree,       //!< both accept, loads within the tolerance (yellow)
};

//! RGB of a class as 0xRRGGBB.
std::uint32_t ComparisonColour(ComparisonClass c);

//! What every cell of one map shares.
struct ComparisonSettings {
    float Speed = 0;       //!< rpm
    int LoadStep = 1;
    float Ts1F = 0;        //!< stage-1 suction temperature, degF
    float Ts2F = 0;        //!< stage-2 suction temperature, degF
    float Multiplier = 1;  //!< applied to every unit-block load
    float MaxLoad = 0;     //!< 1.2 x the allowed load at the speed
    float Rated = 0;       //!< rated load, or the driver's power when lower
    float Tolerance = 0;   //!< 0.0205 x Rated
};

struct ComparisonPoint {
    float Load = 0;         //!< full model, BHP (LastLoad)
    float Flow = 0;         //!< full model, MMscfd (LastFlow)
    std::int32_t Flags = 0; //!< full model's LimitFlags
    float PLCLoad = 0;      //!< unit block x multiplier; <= 0 when ruled out
    float PLCFlow = 0;
    ComparisonClass Class = ComparisonClass::BothOut;
};

//! Allowed load, rated load and tolerance of a map at `speed` (sets the
//! kernel's speed).
void CompleteComparisonSettings(Kernel& K, ComparisonSettings& s);

//! The class of a point from the full model's load and limit bits and the
//! unit block's load (already multiplied).
ComparisonClass ClassifyComparison(float load, std::int32_t flags, float plcLoad, const ComparisonSettings& s);

//! Both models at one point (psig): sets speed, load step and operating
//! point on K, runs the load step and the unit block (one or two stages).
ComparisonPoint CompareAtPoint(Kernel& K, const UnitBlockSet& block, PLCPredictions& p, const ComparisonSettings& s,
                               float psPsig, float pdPsig);

//! Axis values: from lo in steps of (hi - lo) / n while at most hi - 1.
std::vector<float> ComparisonAxis(float lo, float hi, int n);

//! A whole map: cells[iy * xs.size() + ix] at (xs[ix], ys[iy]).
SweepOutcome CompareOverGrid(const Kernel& base, const UnitBlockSet& block, const ComparisonSettings& s,
                             std::span<const float> xs, std::span<const float> ys, std::span<ComparisonPoint> cells,
                             const SweepOptions& options = {});

} // namespace zolt
