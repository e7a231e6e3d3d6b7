#include "graphs/core/CurveSweep.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "foundation/core/NumberText.h"
#include "kernel/Kernel.h"
#include "kernel/LimitBits.h"
#include "kernel/LimitMessages.h"
#include "kernel/Operating.h"
#include "kernel/RodLoads.h"
#include "kernel/Runs.h"

namespace zolt {

namespace {

// Solves the unit at the point the setters left.  One stage: the setters
// solved it; a cooler's drop (or maker code 1's fixed fraction) is applied
// in rounds, a drop above 10 % of the discharge pressure raising the
// kernel's cooler warning.  More stages: the unit solver.
void SolvePoint(Kernel& K)
{
    if (K.NumStages <= 1) {
        (void)OneStageCoolerRounds(K, 0.1f, true);
        return;
    }
    K.LimitFlags = 0;
    K.WarningFlags = 0;
    (void)RunUnit(K);
}

} // namespace

void ComputePerformanceCurves(const Kernel& program, bool bySuction, CurveTables& T)
{
    if (T.PointCount <= 0)
        T.PointCount = 100;
    const int n = std::min<int>(T.PointCount, CurveTables::MaxIntervals);
    T.BySuction = bySuction;
    T.UnitSolutions = 0;
    T.CoolerSizeWarning = false;

    // The sweep works on a copy, so the program's kernel stays at the
    // operating point whatever happens here; the copy reports nothing.
    const auto work = std::make_unique<Kernel>(program);
    Kernel& K = *work;
    K.ShowMessage = nullptr;
    K.CoolerWarning = False;

    UnitData& U = K.Unit(1);
    const int last = std::clamp(K.NumStages, 1, 6);
    const float lo = bySuction ? U.MinPs : U.MinPd;
    const float hi = bySuction ? U.MaxPs : U.MaxPd;
    const float step = (hi - lo) / static_cast<float>(n);
    const float ts1 = U.Stages(1).Ts;
    const float ps0 = U.Stages(1).PsPsig;
    const float pd0 = U.Stages(last).PdPsig;
    float lowestFlow = 99999.0f, highestFlow = -99999.0f;
    int checkEveryThrow = K.LimitChecksMask != AllLimitChecks ? 1 : 0;

    for (int i = 1; i <= 150; ++i)
        T.Swept(i) = false;
    for (int i = 1; i <= std::min(K.NumLoadSteps, 150); ++i) {
        if (!U.LoadSteps(i).Selected)
            continue;
        T.Swept(i) = true;
        SelectLoadStep(K, i);
        float x = lo;
        for (int j = 0; j <= n; ++j) {
            K.LimitFlags = 0;
            K.WarningFlags = 0;
            T.X(j) = x;
            U.Stages(last).PdAdder = 0.0f;
            SetOperatingPoint(K, ts1, bySuction ? x : ps0, bySuction ? pd0 : x);
            for (int s = 2; s <= last; ++s)
                SetStageSuctionTemperature(K, U.Stages(s).Ts, s, true);
            if (j == 0)
                SelectLoadStep(K, i);
            SolvePoint(K);
            ++T.UnitSolutions;

            const float coolerLimit = K.Constraints.MaxCoolerFlow(0);
            if (coolerLimit > 0.0f && ComputeStageFlow(K, K.NumStages) >= coolerLimit)
                K.LimitFlags |= LimitCoolerFlow;
            ComputeCylinderEndResults(K, i);
            K.LimitFlags = MaskedLimitFlags(K.LimitFlags, K.LimitChecksMask);

            bool failed = K.LimitFlags != 0 && (!K.NoClipping || (K.LimitFlags & LimitNoGoal) != 0);
            if (!failed && !ComputeNetRodLoads(K, K.CrankAngleStep, checkEveryThrow) && !K.NoClipping)
                failed = true;
            if (failed) {
                T.Load(i, j) = CurveTables::Invalid;
                T.Flow(i, j) = CurveTables::Invalid;
            } else {
                T.Load(i, j) = ComputeUnitLoad(K);
                float f = StageFlowVariant(K);
                // The flow range counts the point before its limits are
                // looked at, so a clipped point still widens the axis.
                highestFlow = std::max(highestFlow, f);
                lowestFlow = std::min(lowestFlow, f);
                K.LimitFlags = MaskedLimitFlags(K.LimitFlags, K.LimitChecksMask);
                if (K.LimitFlags != 0) {
                    if (K.NoClipping) {
                        f = -std::fabs(f);
                    } else {
                        T.Load(i, j) = CurveTables::Invalid;
                        f = CurveTables::Invalid;
                    }
                }
                T.Flow(i, j) = f;
            }
            x += step;
        }
    }

    // The cooler warning as the sweep's solutions left it.
    T.CoolerSizeWarning = K.CoolerWarning != False;
    T.XMin = lo;
    T.XMax = hi;

    float loadLo = IntPart(U.MinTorque * U.RatedBHP * U.MinRPM / U.MaxRPM);
    const float top = U.MaxTorque * U.RatedBHP;
    float loadHi = IntPart(1.2f * top - 0.2f * loadLo);
    const float driverHP = K.Constraints.DriverConstraints(1).DriverHP;
    if (driverHP > 0.0f)
        loadHi = IntPart(MinSingle(loadHi, 1.2f * driverHP) - 0.2f * loadLo);
    RoundAxisRange(loadLo, loadHi);
    if (loadHi == loadLo)
        loadHi = loadLo + 1.0f;
    T.LoadAxisMin = loadLo;
    T.LoadAxisMax = loadHi;
    if (lowestFlow > highestFlow) {
        // No point gave a flow (no load step plotted, or every point failed):
        // the axis is the one of the smallest flows, not a range upside down
        // whose ends stand for no flow at all.
        T.FlowAxisMin = 0.0f;
        T.FlowAxisMax = 1.0f;
    } else {
        T.FlowAxisMin = IntPart(lowestFlow);
        T.FlowAxisMax = RoundUp(highestFlow);
    }
}

void RoundAxisRange(float& min, float& max)
{
    // Whole number nearest to v, halves to the even neighbour.
    const auto R = [](float v) { return static_cast<long long>(std::nearbyint(static_cast<double>(v))); };

    struct Step {
        float From;
        float To;
    };
    static constexpr Step lower[] = {{0.1f, 0.1f},   {0.25f, 0.25f}, {1, 1},     {5, 5},     {10, 10},
                                     {15, 15},       {25, 25},       {50, 50},   {100, 100}, {250, 250},
                                     {500, 500},     {750, 750}};
    if (min >= 1000.0f) {
        min = static_cast<float>(500 * (R(min) / 500));
    } else {
        float m = 0.0f;
        for (const Step& s : lower)
            if (min >= s.From)
                m = s.To;
        min = m;
    }

    static constexpr Step upper[] = {{0.1f, 0.1f}, {1, 1},     {5, 5},     {10, 10},   {20, 20},    {50, 50},
                                     {100, 100},   {250, 250}, {500, 500}, {750, 750}, {1000, 1000}};
    if (max > 3500.0f) {
        max = static_cast<float>(500 * (R(max) / 500 + 1));
    } else if (max > 2000.0f) {
        max = static_cast<float>(250 * (R(max) / 250 + 1));
    } else if (max >= 1000.0f) {
        max = static_cast<float>(100 * (R(max) / 100 + 1));
    } else {
        for (const Step& s : upper) {
            if (max < s.From) {
                max = s.To;
                break;
            }
        }
    }
}

} // namespace zolt
