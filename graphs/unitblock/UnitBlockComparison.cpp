/*
 * Runs the full model and the unit block at the same operating point and sorts the two loads into
 * a class that has a colour. CompleteComparisonSettings has to fill the load limit and tolerance
 * before points are classified; with MaxLoad left at 0, a positive full-model load counts as
 * Overload unless both models rule the point out. CompareOverGrid then lets CompareAtPoint work
 * out the cells, and each call sets the kernel's speed, load step and operating point anew.
 */
#include "graphs/unitblock/UnitBlockComparison.h"

#include <algorithm>
#include <cmath>

#include "kernel/Kernel.h"
#include "kernel/LimitBits.h"
#include "kernel/Operating.h"
#include "kernel/Runs.h"

namespace zolt {

std::uint32_t ComparisonColour(ComparisonClass c)
{
    switch (c) {
    case ComparisonClass::BothOut:
    case ComparisonClass::Overload: return 0xFFFFFF;
    case ComparisonClass::FullOutSoft: return 0xFF8484;
    case ComparisonClass::FullOut: return 0xFF0000;
    case ComparisonClass::BlockOut: return 0xFF00FF;
    case ComparisonClass::Differ: return 0x0000FF;
    case ComparisonClass::Agree: return 0xFFFF00;
    }
    return 0xFFFFFF;
}

void CompleteComparisonSettings(Kernel& K, ComparisonSettings& s)
{
    float speed = s.Speed;
    SetUnitSpeed(K, speed);
    s.MaxLoad = 1.2f * MaxAllowedLoad(K, s.Speed);
    const float rated = K.Unit(1).RatedBHP;
    const float driver = K.Constraints.DriverConstraints(1).DriverHP;
    // A driver power of 0 counts as not given. With RatedBHP 1200 and DriverHP 1000, Rated is 1000
    // and the tolerance 20.5.
    s.Rated = driver > 0.0f ? std::min(rated, driver) : rated;
    s.Tolerance = 0.0205f * s.Rated;
}

ComparisonClass ClassifyComparison(float load, std::int32_t flags, float plcLoad, const ComparisonSettings& s)
{
    const bool fullOut = flags != 0;
    const bool blockOut = plcLoad <= 0.0f;
    if (fullOut && blockOut)
        return ComparisonClass::BothOut;
    if (load > s.MaxLoad)
        return ComparisonClass::Overload;
    if (fullOut)
        return (flags & ~(LimitLowVE | LimitMinLoad)) == 0 ? ComparisonClass::FullOutSoft : ComparisonClass::FullOut;
    // Reached only with no limit bit set and a load within MaxLoad, so the block alone rejects the
    // point.
    if (blockOut)
        return ComparisonClass::BlockOut;
    // With a tolerance of 20.5, loads of 500 and 520 agree, while 500 and 521 differ.
    return std::fabs(load - plcLoad) > s.Tolerance ? ComparisonClass::Differ : ComparisonClass::Agree;
}

ComparisonPoint CompareAtPoint(Kernel& K, const UnitBlockSet& block, PLCPredictions& p, const ComparisonSettings& s,
                               float psPsig, float pdPsig)
{
    const int n = s.LoadStep;
    float speed = s.Speed;
    SetUnitSpeed(K, speed);
    SelectLoadStep(K, n);
    SetOperatingPoint(K, s.Ts1F, psPsig, pdPsig);
    const bool twoStage = K.NumStages == 2;
    // Stage 2 takes its temperature and is solved at it, as in a direct run.
    if (twoStage)
        SetStageSuctionTemperature(K, s.Ts2F, 2, false);
    // Cleared right before the run, so that bits left from an earlier point are not read as limits
    // of this one.
    K.LimitFlags = 0;
    RunLoadStep(K, n, false, true);

    ComparisonPoint c;
    c.Load = K.LastLoad;
    c.Flow = K.LastFlow;
    c.Flags = K.LimitFlags;
    const UnitData& u = K.Unit(1);
    const StageData& s1 = u.Stages(1);
    if (twoStage)
        PLCUnitPrediction(K, block, p, s1.PsFlangePsia, u.Stages(2).PdFlangePsia, s1.TsR, u.Stages(2).TsR, n);
    else
        PLCStagePrediction(K, block, p, s1.PsFlangePsia, s1.PdFlangePsia, s1.TsR, n);
    // The block marks a ruled-out point with -1, so the multiplier must be positive for the class
    // test to still see a load at or below 0.
    c.PLCLoad = p.PLCPredictedLoad(n) * s.Multiplier;
    c.PLCFlow = p.PLCPredictedFlow(n);

    c.Class = ClassifyComparison(c.Load, c.Flags, c.PLCLoad, s);
    return c;
}

std::vector<float> ComparisonAxis(float lo, float hi, int n)
{
    std::vector<float> v;
    if (n <= 0 || !(hi > lo))
        return v;
    // From 0 to 100 with n = 4 the step is 25 and the axis 0, 25, 50, 75. A range narrower than 1
    // gives an empty axis.
    const float step = (hi - lo) / static_cast<float>(n);
    // The same running sum as a stepped loop, so that the last value is the
    // one such a loop reaches.
    for (float x = lo; x <= hi - 1.0f; x += step)
        v.push_back(x);
    return v;
}

SweepOutcome CompareOverGrid(const Kernel& base, const UnitBlockSet& block, const ComparisonSettings& s,
                             std::span<const float> xs, std::span<const float> ys, std::span<ComparisonPoint> cells,
                             const SweepOptions& options)
{
    const std::size_t nx = xs.size();
    const std::size_t count = std::min(cells.size(), nx * ys.size());
    return SweepCells(
        base, cells.first(count),
        [&](Kernel& k, int i) {
            PLCPredictions p;
            // Cells run row by row: with nx = 5, cell 12 is ix 2, iy 2. The predictions are local
            // to the call, so cells share no result storage.
            const std::size_t ix = static_cast<std::size_t>(i) % nx, iy = static_cast<std::size_t>(i) / nx;
            return CompareAtPoint(k, block, p, s, xs[ix], ys[iy]);
        },
        options);
}

} // namespace zolt
