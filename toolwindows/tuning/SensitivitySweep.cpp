#include "toolwindows/tuning/SensitivitySweep.h"

#include "kernel/Kernel.h"
#include "kernel/Operating.h"
#include "kernel/Runs.h"
#include "toolwindows/tuning/LimitCheckOptions.h"

#include <cmath>
#include <span>

namespace zolt {

namespace {
// Five points of a range; a value equal to the one before it is left out.
template <class Point>
std::vector<float> FivePoints(const SensitivityRange& r, Point point)
{
    std::vector<float> v;
    for (int i = 0; i <= 4; ++i) {
        const float x = point(r, i);
        if (v.empty() || x != v.back())
            v.push_back(x);
    }
    return v;
}
} // namespace

std::vector<SensitivityPoint> SensitivityCombinations(const SensitivityRanges& r)
{
    const auto linear = [](const SensitivityRange& g, int i) { return g.Min + (g.Max - g.Min) * float(i) / 4.0f; };
    const auto whole = [](const SensitivityRange& g, int i) {
        return std::floor(g.Min + (g.Max - g.Min) * float(i) / 4.0f + 0.5f);
    };
    const std::vector<float> ps = FivePoints(r.Ps, linear), pd = FivePoints(r.Pd, linear),
                             speeds = FivePoints(r.Speed, whole);
    const int stages = static_cast<int>(std::min<std::size_t>(r.Ts.size(), 6));
    std::vector<SensitivityPoint> out;
    out.reserve(ps.size() * pd.size() * speeds.size() * (std::size_t{1} << stages));
    for (float p : ps)
        for (float d : pd)
            for (float n : speeds)
                for (int m = 0; m < (1 << stages); ++m) {
                    SensitivityPoint pt{p, d, n, {}};
                    for (int s = 0; s < stages; ++s)
                        pt.Ts[static_cast<std::size_t>(s)] = (m >> s) & 1 ? r.Ts[static_cast<std::size_t>(s)].Min
                                                                          : r.Ts[static_cast<std::size_t>(s)].Max;
                    out.push_back(pt);
                }
    return out;
}

SensitivityResult SolveSensitivityPoint(Kernel& k, const SensitivityPoint& p, int ls)
{
    float n = p.Speed;
    SetUnitSpeed(k, n);
    MaxAllowedLoad(k, n); // for the cylinder load allowance it sets at this speed
    k.LimitFlags = 0;
    SelectLoadStep(k, ls);
    SetOperatingPoint(k, p.Ts[0], p.Ps, p.Pd);
    ComputeCylinderEndResults(k, ls);
    for (int s = 2; s <= k.NumStages && s <= 6; ++s)
        SetStageSuctionTemperature(k, p.Ts[static_cast<std::size_t>(s - 1)], s, true);
    // The run evaluates the point whatever its limit bits: a limit that the
    // check ignores (a stage differential, say) must not take the load and
    // flow of an otherwise good point.  A failed rod-load check still leaves
    // no load, and its bits exclude the point.
    RunLoadStep(k, ls, false, true);
    return {k.LastLoad, k.LastFlow, k.LimitFlags & SensitivityLimitMask};
}

void SensitivityStats::Add(double v)
{
    if (v > Max)
        Max = v;
    if (v < Min)
        Min = v;
    Sum += v;
    SumSq += v * v;
}

double SensitivityStats::Mean(int count) const { return count > 0 ? Sum / count : 0.0; }

double SensitivityStats::StdDev(int count) const
{
    if (count <= 0)
        return 0.0;
    const double under = double(count) * SumSq - Sum * Sum;
    return under > 0 ? std::sqrt(under) / count : 0.0;
}

SensitivityOutcome RunSensitivity(const Kernel& base, const std::vector<SensitivityPoint>& points, int ls,
                                  const SweepOptions& options, const SensitivitySolve& solve)
{
    SensitivityOutcome out;
    out.Total = static_cast<int>(points.size());
    std::vector<SensitivityResult> results(points.size());
    const SweepOutcome sweep = SweepCells(base, std::span(results),
                                          [&](Kernel& k, int i) { return solve(k, points[static_cast<std::size_t>(i)], ls); },
                                          options);
    if (sweep.Stopped) {
        out.Stopped = true;
        return out;
    }
    for (const SensitivityResult& r : results) {
        // A run without a load (or flow) has nothing to add to the figures.
        if (r.Flags != 0 || r.Load == InvalidResult || r.Flow == InvalidResult)
            continue;
        ++out.Count;
        out.Load.Add(r.Load);
        out.Flow.Add(r.Flow);
    }
    return out;
}

double RelativeSpread(double min, double max) { return max + min != 0 ? (max - min) / (max + min) : 0.0; }

} // namespace zolt
