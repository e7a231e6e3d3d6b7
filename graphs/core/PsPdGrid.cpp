/*
 * Solves load steps over a square of suction and discharge pressures and stores the results per
 * node. ComputePsPdGrids resets the grids, lists the node pressures once and runs one parallel
 * sweep over the nodes of all grids, each cell going through SolvePsPdNode on the kernel it is
 * handed. The maxima are gathered after the sweep returns. ComputePsPdGrid is the same path with a
 * single grid.
 */
#include "graphs/core/PsPdGrid.h"

#include <algorithm>
#include <memory>

#include "kernel/Kernel.h"
#include "kernel/LimitBits.h"
#include "kernel/Operating.h"
#include "kernel/ParallelSweep.h"
#include "kernel/Runs.h"

namespace zolt {

namespace {

// The k-th value of a stepped loop from lo in 32-bit arithmetic.
float Stepped(float lo, float step, int k)
{
    // Repeated addition rounds as the pressure lists in ComputePsPdGrids do; lo + k * step could
    // differ in the last bits.
    float v = lo;
    for (int n = 0; n < k; ++n)
        v += step;
    return v;
}

} // namespace

float PsPdGrid::NodePs(int i) const { return Stepped(MinPs, StepPs(), i); }

float PsPdGrid::NodePd(int j) const { return Stepped(MinPd, StepPd(), j); }

PsPdNode SolvePsPdNode(Kernel& k, int ls, float ps, float pd)
{
    UnitData& U = k.Unit(1);
    const int last = std::clamp(k.NumStages, 1, 6);
    SelectLoadStep(k, ls);
    // Everything the node depends on is set here, so that a node never sees
    // what the node before it left.  The temperatures go in as entered: the
    // setter takes the interstage drop off itself.
    for (int s = 1; s <= last; ++s)
        SetStageSuctionTemperature(k, U.Stages(s).Ts, s, true);
    U.Stages(last).PdAdder = 0.0f;
    SetStageSuctionPressure(k, ps, 1, true);
    // Cleared between the two pressure setters, so bits raised while setting temperatures or
    // suction pressure are dropped, while those of the discharge setter remain for the run.
    k.LimitFlags = 0;
    k.WarningFlags = 0;
    PsPdNode n;
    // The negated test also turns away a pressure that is not a number.
    if (!(pd > ps)) {
        n.Limits = LimitInvalidPs;
        return n;
    }
    SetStageDischargePressure(k, pd, last, false);
    // The multi-stage solver forms its own bits; only the discharge clamps
    // of the setter are kept for it.
    if (k.NumStages > 1)
        k.LimitFlags &= LimitHighPd | LimitInvalidPd;
    k.WarningFlags = 0;
    RunLoadStep(k, ls, true, true);
    n.Limits = k.LimitFlags;
    // With any bit set, Load and Flow keep their Invalid defaults and only Limits tells why.
    if (k.LimitFlags == 0) {
        n.Load = k.LastLoad;
        n.Flow = k.LastFlow;
    }
    return n;
}

namespace {

void StartGrid(const UnitData& U, int loadStep, int pointCount, PsPdGrid& G)
{
    // The cap of 200 keeps Last() at 100, the highest index the arrays hold.
    G.PointCount = pointCount <= 0 ? 100 : std::min(pointCount, 2 * PsPdGrid::MaxIndex);
    G.LoadStep = loadStep;
    G.MinPs = U.MinPs;
    G.MaxPs = U.MaxPs;
    G.MinPd = U.MinPd;
    G.MaxPd = U.MaxPd;
    G.MaxLoad = 0;
    G.MaxFlow = 0;
    G.Complete = false;
    for (int i = 0; i <= G.Last(); ++i)
        for (int j = 0; j <= G.Last(); ++j) {
            G.Load(i, j) = PsPdGrid::Invalid;
            G.Flow(i, j) = PsPdGrid::Invalid;
            G.Limits(i, j) = 0;
        }
}

// Runs on one thread after the sweep, so the workers never share the maxima. After a stop they
// cover just the nodes that were solved.
void FinishGrid(PsPdGrid& G, bool complete)
{
    for (int i = 0; i <= G.Last(); ++i)
        for (int j = 0; j <= G.Last(); ++j)
            if (G.Load(i, j) != PsPdGrid::Invalid) {
                G.MaxLoad = std::max(G.MaxLoad, G.Load(i, j));
                G.MaxFlow = std::max(G.MaxFlow, G.Flow(i, j));
            }
    G.Complete = complete;
}

} // namespace

bool ComputePsPdGrids(const Kernel& program, std::span<const int> loadSteps, int pointCount, std::span<PsPdGrid> grids,
                      const PsPdGridOptions& options)
{
    const std::size_t count = std::min(loadSteps.size(), grids.size());
    // Must come before grids[0] is used below.
    if (count == 0)
        return true;
    for (std::size_t g = 0; g < count; ++g)
        StartGrid(program.Unit(1), std::max(1, loadSteps[g]), pointCount, grids[g]);

    // Node pressures as a stepped loop reaches them.
    const PsPdGrid& G0 = grids[0];
    // All grids start from the same unit ranges and point count, so the first one's size and
    // pressures serve them all.
    const int n = G0.Last() + 1;
    float ps[PsPdGrid::MaxIndex + 1], pd[PsPdGrid::MaxIndex + 1];
    for (int i = 0; i < n; ++i) {
        ps[i] = i == 0 ? G0.MinPs : ps[i - 1] + G0.StepPs();
        pd[i] = i == 0 ? G0.MinPd : pd[i - 1] + G0.StepPd();
    }

    const auto base = std::make_unique<Kernel>(program);
    base->ShowMessage = nullptr;

    SweepOptions opt;
    opt.Threads = options.Threads;
    opt.Stop = options.Stop;
    opt.Progress = options.Progress;
    const int perGrid = n * n;
    const SweepOutcome out = ParallelSweep(*base, perGrid * static_cast<int>(count), [&](Kernel& k, int cell) {
        // The cell number packs grid, suction index and discharge index. With n = 51 a grid has
        // 2601 cells, so cell 2700 is grid 1, node 99, i = 1, j = 48. Each cell writes only its
        // own node, which is why no lock is taken.
        PsPdGrid& G = grids[static_cast<std::size_t>(cell / perGrid)];
        const int node = cell % perGrid;
        const int i = node / n, j = node % n;
        const PsPdNode r = SolvePsPdNode(k, G.LoadStep, ps[i], pd[j]);
        G.Load(i, j) = r.Load;
        G.Flow(i, j) = r.Flow;
        G.Limits(i, j) = r.Limits;
    }, opt);

    for (std::size_t g = 0; g < count; ++g)
        FinishGrid(grids[g], !out.Stopped);
    return !out.Stopped;
}

bool ComputePsPdGrid(const Kernel& program, int& loadStep, int pointCount, PsPdGrid& G, const PsPdGridOptions& options)
{
    if (loadStep < 1)
        loadStep = 1;
    const int ls[1] = {loadStep};
    return ComputePsPdGrids(program, ls, pointCount, std::span<PsPdGrid>(&G, 1), options);
}

} // namespace zolt
