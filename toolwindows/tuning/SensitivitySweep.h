#pragma once
// The sensitivity check without its window: the combinations of suction and
// discharge pressure, speed and stage suction temperatures between the
// ranges the user gives, run for one load step on copies of the kernel, and
// the statistics of unit load and flow over the combinations that pass.
#include "kernel/ParallelSweep.h"

#include <array>
#include <functional>
#include <vector>

namespace zolt {

class Kernel;

//! A range as typed: minimum and maximum.
struct SensitivityRange {
    float Min = 0;
    float Max = 0;
};

//! Pressures psig, speed rpm, temperatures degF; Ts holds stages 1..N.
struct SensitivityRanges {
    SensitivityRange Ps, Pd, Speed;
    std::vector<SensitivityRange> Ts;
};

struct SensitivityPoint {
    float Ps = 0, Pd = 0, Speed = 0;
    std::array<float, 6> Ts{}; //!< stage 1 at index 0
};

//! Five points per pressure range, five whole speeds (halves rounded up) and
//! every min/max pattern of the stage temperatures (stage 1 changing fastest,
//! a set bit taking the minimum).  In the pressure and speed loops a value
//! equal to the one before it in the same pass is left out.
std::vector<SensitivityPoint> SensitivityCombinations(const SensitivityRanges& r);

//! What one combination gives: unit load BHP, unit flow MMscfd and the limit
//! bits that exclude it (already masked).
struct SensitivityResult {
    float Load = 0, Flow = 0;
    std::int32_t Flags = 0;
};

//! Runs one combination for load step ls on k, as the check does: the point
//! is evaluated whatever its limit bits, so that a point failing only a limit
//! the check ignores keeps its load and flow.
SensitivityResult SolveSensitivityPoint(Kernel& k, const SensitivityPoint& p, int ls);

//! Statistics of one quantity over the passing combinations, in double.
struct SensitivityStats {
    double Max = -2e9, Min = 2e9, Sum = 0, SumSq = 0;
    void Add(double v);
    double Mean(int count) const;
    //! Population standard deviation; never the root of a negative rounding residue.
    double StdDev(int count) const;
};

struct SensitivityOutcome {
    int Count = 0;      //!< combinations that passed
    int Total = 0;      //!< combinations run
    bool Stopped = false;
    SensitivityStats Load, Flow;
};

using SensitivitySolve = std::function<SensitivityResult(Kernel&, const SensitivityPoint&, int ls)>;

//! Runs every combination on copies of base (which is not changed) and
//! gathers the statistics in combination order, so the figures are the same
//! with any number of threads.  A combination counts when no limit bit is
//! left and its run has a load and a flow.  A stopped run gathers nothing.
SensitivityOutcome RunSensitivity(const Kernel& base, const std::vector<SensitivityPoint>& points, int ls,
                                  const SweepOptions& options = {}, const SensitivitySolve& solve = SolveSensitivityPoint);

//! The relative spread of a range, (max - min) / (max + min), 0 when the sum is 0.
double RelativeSpread(double min, double max);

} // namespace zolt
