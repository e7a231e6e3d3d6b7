/*
 * Runs a target-flow search for each cell of the checked temperature blocks and turns an outcome
 * into cell text. The small helpers derive the tolerance, pressures and stage 1 temperatures of
 * the request and its cells. Workers write straight into the caller's span, so it and the done
 * flags must outlive the sweep, and a cell may be read once its flag is set.
 */
#include "graphs/maptools/FixedFlowTable.h"

#include <vector>

#include "foundation/core/NumberText.h"
#include "kernel/Kernel.h"

namespace zolt {

float FlowTableTolerance(int index)
{
    // Index 0 gives 0.01 and index 4 gives 0.05; index 5 would give 0.06 and becomes 0.1, while a
    // negative index ends at 0.01.
    const float t = static_cast<float>(index + 1) / 100.0f;
    if (t < 0.01f)
        return 0.01f;
    if (t > 0.05f)
        return 0.1f;
    return t;
}

float FlowTableStep(float low, float high, int k)
{
    return low + (high - low) * static_cast<float>(k) / static_cast<float>(FlowTableSteps - 1);
}

float FlowTableTs1(float minTs, float maxTs, int k)
{
    return minTs + (maxTs - minTs) * static_cast<float>(k) / 2.0f;
}

SweepOutcome ComputeFixedFlowTable(const Kernel& base, const FixedFlowRequest& r,
                                   std::span<TargetFlowOutcome, FlowTableCells> cells, CellsDone& done,
                                   const SweepOptions& options)
{
    // Only the checked blocks are swept, in table order.
    std::vector<int> order;
    order.reserve(FlowTableCells);
    for (int k = 0; k < FlowTableBlocks; ++k)
        if (r.Blocks[static_cast<std::size_t>(k)])
            for (int c = 0; c < FlowTableSteps * FlowTableSteps; ++c)
                order.push_back(k * FlowTableSteps * FlowTableSteps + c);
    return ParallelSweep(
        base, static_cast<int>(order.size()),
        [&](Kernel& K, int n) {
            // Splits the flat index the way FlowTableIndex builds it: 500 gives k = 1, i = 23 % 21
            // = 2 and j = 17.
            const int index = order[static_cast<std::size_t>(n)];
            const int k = index / (FlowTableSteps * FlowTableSteps);
            const int i = index / FlowTableSteps % FlowTableSteps;
            const int j = index % FlowTableSteps;
            TargetFlowRequest q;
            q.Ps = FlowTableStep(r.PsMin, r.PsMax, i);
            q.Pd = FlowTableStep(r.PdMin, r.PdMax, j);
            q.Ts = r.Ts;
            // Has to follow the copy of r.Ts, which would otherwise overwrite this block's stage 1
            // temperature.
            q.Ts[1] = r.Ts1[static_cast<std::size_t>(k)];
            q.MinRPM = r.MinRPM;
            q.MaxRPM = r.MaxRPM;
            q.Target = r.Target;
            q.Tolerance = r.Tolerance;
            q.SelectFirstLoadStep = false;
            cells[static_cast<std::size_t>(index)] = SearchTargetFlow(K, q);
            // Comes after the outcome is stored, because a set flag tells the reader that the cell
            // holds its value.
            done.Set(index);
        },
        options);
}

std::array<std::string, 3> FlowCellText(const TargetFlowOutcome& o)
{
    switch (o.Result) {
    case TargetMet:
        return {"LS=" + FormatUS(static_cast<double>(o.LoadStep), ""),
                "L:" + FormatUS(static_cast<double>(o.Load), "###0"),
                "S:" + FormatUS(static_cast<double>(o.Speed), "###0")};
    case TargetAbove: return {"", "Excess", ""};
    case TargetBelow: return {"", "Short", ""};
    default: return {"", "N/A", ""};
    }
}

} // namespace zolt
