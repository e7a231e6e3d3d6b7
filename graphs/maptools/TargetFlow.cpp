#include "graphs/maptools/TargetFlow.h"

#include <algorithm>
#include <cmath>

#include "kernel/Kernel.h"
#include "kernel/Operating.h"
#include "kernel/Runs.h"

namespace zolt {

namespace {

constexpr float AllowanceFactor = 1.001f;

//! Sets the speed (clamped to the unit's range) and returns the speed run.
float RunAtSpeed(Kernel& K, float asked)
{
    float rpm = asked;
    SetUnitSpeed(K, rpm);
    RunAllLoadSteps(K);
    return rpm;
}

bool Usable(const Kernel& K, int ls, float allowed)
{
    const LoadStepResult& r = K.LoadStepResults(ls);
    return K.Unit(1).LoadSteps(ls).Selected && r.Flags == 0 && r.Load <= allowed;
}

int LoadStepCount(const Kernel& K) { return std::clamp(K.NumLoadSteps, 0, 150); }

//! Number of speeds MaxRPM, MaxRPM - 5, ... not below MinRPM.
int SpeedSteps(float minRPM, float maxRPM)
{
    if (!(maxRPM >= minRPM))
        return 0;
    return static_cast<int>(std::floor((maxRPM - minRPM) / 5.0f)) + 1;
}

} // namespace

StageTemps StageSuctionTemps(const Kernel& K)
{
    // As entered: after an analysis the record's Ts holds the net value the
    // setter formed (maker 15's cold-suction correction), which the map's
    // setter would take again.
    StageTemps ts{};
    for (int s = 1; s <= 6; ++s)
        ts[static_cast<std::size_t>(s)] = EnteredSuctionTemperature(K, s);
    return ts;
}

void SetMapPoint(Kernel& K, const StageTemps& ts, float psPsig, float pdPsig, bool firstLoadStep)
{
    UnitData& U = K.Unit(1);
    const int stages = std::clamp(K.NumStages, 1, 6);
    for (int s = 1; s <= stages; ++s)
        U.Stages(s).Ts = ts[static_cast<std::size_t>(s)];
    K.LimitFlags = 0;
    if (firstLoadStep)
        SelectLoadStep(K, 1);
    SetOperatingPoint(K, ts[1], psPsig, pdPsig);
    if (firstLoadStep)
        ComputeCylinderEndResults(K, 1);
    for (int s = 2; s <= stages; ++s)
        SetStageSuctionTemperature(K, ts[static_cast<std::size_t>(s)], s, true);
}

TargetFlowOutcome SearchTargetFlow(Kernel& K, const TargetFlowRequest& r)
{
    TargetFlowOutcome out;
    const int n = LoadStepCount(K);
    // The top speed first, then the point: the cylinder ends of load step 1
    // are prepared at that speed.
    float rpm = r.MaxRPM;
    SetUnitSpeed(K, rpm);
    SetMapPoint(K, r.Ts, r.Ps, r.Pd, r.SelectFirstLoadStep);

    // Highest usable flow at the top speed.
    RunAllLoadSteps(K);
    float allowed = AllowanceFactor * MaxAllowedLoad(K, rpm);
    float high = 0;
    for (int i = 1; i <= n; ++i)
        if (Usable(K, i, allowed))
            high = std::max(high, K.LoadStepResults(i).Flow);
    // Nothing usable at the top speed ends the search only when nothing is
    // usable at the bottom speed either: a driver whose allowed load stops
    // growing above some speed leaves the lower speeds usable.
    const bool usableAtTop = high > 0;
    // Lowest usable flow at the bottom speed (0 when nothing is usable).
    rpm = RunAtSpeed(K, r.MinRPM);
    allowed = AllowanceFactor * MaxAllowedLoad(K, rpm);
    float low = 0;
    bool any = false;
    for (int i = 1; i <= n; ++i)
        if (Usable(K, i, allowed)) {
            const float f = K.LoadStepResults(i).Flow;
            low = any ? std::min(low, f) : f;
            any = true;
        }
    if (!usableAtTop && !(any && low > 0)) {
        out.Result = TargetNotObtainable;
        return out;
    }
    // The early answers stand only where the flow at the range's end does
    // not meet the target within the tolerance itself: a lowest flow just
    // above the target, or a highest flow just below it, is a match, and the
    // scan finds the speed and load step that give it.
    const auto meets = [&](float flow) { return std::fabs(flow / r.Target - 1.0f) < r.Tolerance; };
    if (r.Target < low && !meets(low)) {
        out.Result = TargetAbove;
        return out;
    }

    bool lowSet = false;
    if (!usableAtTop || !(r.Target > high) || meets(high)) {
        high = 0;
        low = 0;
        const int steps = SpeedSteps(r.MinRPM, r.MaxRPM);
        float lastRun = -1;
        for (int k = 0; k < steps; ++k) {
            float asked = r.MaxRPM - 5.0f * static_cast<float>(k);
            float run = asked;
            SetUnitSpeed(K, run);
            // Speeds beyond the unit's range all run at its end: one run
            // answers for all of them.
            if (run == lastRun)
                continue;
            lastRun = run;
            RunAllLoadSteps(K);
            const float allowedAtSpeed = MaxAllowedLoad(K, run);
            allowed = AllowanceFactor * allowedAtSpeed;
            for (int i = 1; i <= n; ++i) {
                if (!Usable(K, i, allowed))
                    continue;
                const LoadStepResult& row = K.LoadStepResults(i);
                if (std::fabs(row.Flow / r.Target - 1.0f) < r.Tolerance) {
                    out.Result = TargetMet;
                    out.LoadStep = i;
                    out.Speed = run;
                    out.Load = row.Load;
                    // The load's share of the load allowed at the speed: the
                    // 1.001 is only the margin that still counts a load step
                    // as usable.
                    out.TorquePercent = row.Load / allowedAtSpeed * 100.0f;
                    return out;
                }
                high = std::max(high, row.Flow);
                low = lowSet ? std::min(low, row.Flow) : row.Flow;
                lowSet = true;
            }
        }
        if (lowSet && r.Target < low) {
            out.Result = TargetAbove;
            return out;
        }
        if (!lowSet && !usableAtTop) {
            out.Result = TargetNotObtainable;
            return out;
        }
    }
    if (r.Target > high)
        out.Result = TargetBelow;
    else if (r.Target > low && r.Target < high)
        out.Result = TargetBetween;
    else
        out.Result = TargetNotObtainable;
    return out;
}

std::int32_t EvaluateFlowCoverage(Kernel& K, const StageTemps& ts, float psPsig, float pdPsig, float minRPM,
                                  float maxRPM, float closeness)
{
    constexpr float None = 999999.0f;
    const int n = LoadStepCount(K);
    std::array<float, 151> lowest, highest;
    lowest.fill(None);
    highest.fill(0);
    SetMapPoint(K, ts, psPsig, pdPsig, true);
    const int steps = SpeedSteps(minRPM, maxRPM);
    float lastRun = -1;
    for (int k = 0; k < steps; ++k) {
        float run = maxRPM - 5.0f * static_cast<float>(k);
        SetUnitSpeed(K, run);
        if (run == lastRun)
            continue;
        lastRun = run;
        RunAllLoadSteps(K);
        const float allowed = MaxAllowedLoad(K, run);
        for (int i = 1; i <= n; ++i) {
            if (!Usable(K, i, allowed))
                continue;
            const float f = K.LoadStepResults(i).Flow;
            const auto u = static_cast<std::size_t>(i);
            highest[u] = std::max(highest[u], f);
            lowest[u] = std::min(lowest[u], f);
        }
    }
    // Load steps with a usable, non-zero flow at some speed.
    int counted = 0;
    float lo = None, hi = 0;
    for (int i = 1; i <= n; ++i) {
        const auto u = static_cast<std::size_t>(i);
        if (lowest[u] == 0 || lowest[u] == None)
            continue;
        ++counted;
        lo = std::min(lo, lowest[u]);
        hi = std::max(hi, highest[u]);
    }
    if (counted == 0)
        return CoverageNone;
    if (counted == 1)
        return CoverageContinuous;
    const float h = hi * closeness / 2.0f;
    for (int j = 0; j <= 100; ++j) {
        const float q = lo + static_cast<float>(j) / 100.0f * (hi - lo);
        bool covered = false;
        for (int i = 1; i <= n && !covered; ++i) {
            const auto u = static_cast<std::size_t>(i);
            if (lowest[u] == 0 || lowest[u] == None)
                continue;
            covered = lowest[u] - h <= q && q <= highest[u] + h;
        }
        if (!covered)
            return CoverageDiscrete;
    }
    return CoverageContinuous;
}

} // namespace zolt
