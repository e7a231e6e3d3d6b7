/*
 * Picks a load step from result rows that an earlier kernel run left behind, either nearest to a
 * point picked on the plot or automatically from the top of the list. Both choices read the rows
 * without changing them, skip unticked steps and return -1 when no row qualifies.
 */
#include "mainwindow/LoadStepChoice.h"

#include <cmath>

#include "kernel/Kernel.h"
#include "kernel/LimitBits.h"

namespace zolt {

namespace {

float RatedProduct(const Kernel& K)
{
    const UnitData& U = K.Unit(1);
    return U.RatedBHP * U.TorqueFraction;
}

bool Ticked(const std::vector<bool>& ticked, int k)
{
    return k >= 1 && k <= static_cast<int>(ticked.size()) && ticked[static_cast<std::size_t>(k - 1)];
}

int LoadStepCount(const Kernel& K)
{
    return K.NumLoadSteps < 0 ? 0 : (K.NumLoadSteps > 150 ? 150 : K.NumLoadSteps);
}

} // namespace

float PlotValueAtPick(const PlotAxis& axis, float pickY, float heightPx)
{
    if (axis.Tab < PlotPsLoad || axis.Tab > PlotPdFlow || heightPx <= 0)
        return 0.0f;
    // Pixel rows count downwards, so row 0 gives Top and row heightPx gives Bottom. With Top 200,
    // Bottom 0 and height 400, row 100 gives 0 - 0.75 * (0 - 200) = 150.
    return axis.Bottom - (1.0f - pickY / heightPx) * (axis.Bottom - axis.Top);
}

int PickLoadStepAtPlot(const Kernel& K, const std::vector<bool>& ticked, const PlotAxis& axis, float atPick,
                       float flowAdj)
{
    if (axis.Flat())
        return -1;
    const float limit = RatedProduct(K) * 1.005f;
    const float m = (axis.Tab >= PlotPsLoad && axis.Tab <= PlotPdFlow) ? atPick : 0.0f;
    constexpr double never = 2e9;
    double best = 999999.0;
    int choice = -1;
    for (int k = 1; k <= LoadStepCount(K); ++k) {
        if (!Ticked(ticked, k))
            continue;
        const LoadStepResult& r = K.LoadStepResults(k);
        // Written as negated comparisons so that a NaN load or flow is rejected too.
        if (!(r.Load > 0.0f) || !(r.Flow >= 0.0f))
            continue;
        double d;
        if (axis.ShowsFlow())
            d = r.Load > limit ? never : std::fabs(double(m) - double(r.Flow) * flowAdj);
        else
            d = std::fabs(double(m) - double(r.Load));
        // The strict comparison keeps the lower-numbered step on a tie.
        if (d < best && d < never) {
            best = d;
            choice = k;
        }
    }
    return choice;
}

int AutoSelectLoadStep(const Kernel& K, const std::vector<bool>& ticked)
{
    const float limit = RatedProduct(K) * 1.2f;
    // Counting down makes the first row that passes the highest-numbered one.
    for (int k = LoadStepCount(K); k >= 1; --k) {
        if (!Ticked(ticked, k))
            continue;
        const LoadStepResult& r = K.LoadStepResults(k);
        const bool flagsUsable = r.Flags == 0 || r.Flags == LimitLowVE;
        if (r.Load > 0.0f && r.Flow >= 0.0f && flagsUsable && r.Load < limit)
            return k;
    }
    return -1;
}

} // namespace zolt
