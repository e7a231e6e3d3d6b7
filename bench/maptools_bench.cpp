// Cost of the operating-map tools on a two-stage unit with 20 load steps:
// the 100 x 100 usability map, the fixed-flow table (3 x 21 x 21 target-flow
// searches) and a 51 x 51 safety map over 6 temperature combinations and
// the unit's speed range, on one thread and on every core.  The counter
// kernel_runs is the number of load-step runs of one map.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "graphs/maptools/FixedFlowTable.h"
#include "graphs/maptools/RegionSweep.h"
#include "graphs/maptools/UsabilityMap.h"
#include "kernel/Runs.h"
#include "testsupport/MultiStageUnits.h"

using namespace zolt;
using namespace zolt::test;

namespace {

constexpr int LoadSteps = 20;

std::unique_ptr<Kernel> TwoStageUnit()
{
    auto K = std::make_unique<Kernel>();
    BuildRunnableTwoStage(*K, LoadSteps);
    UnitData& u = K->Unit(1);
    u.MinRPM = 900;
    u.MinTs(1) = 60;
    u.MaxTs(1) = 100;
    u.MinTs(2) = 110;
    u.MaxTs(2) = 130;
    for (int ls = 1; ls <= LoadSteps; ++ls)
        u.LoadSteps(ls).Selected = True;
    for (int c = 1; c <= u.NumCylinders; ++c)
        u.Cylinders(c).HE.MWP = u.Cylinders(c).CE.MWP = 1400;
    return K;
}

SweepOptions Threads(const benchmark::State& state)
{
    SweepOptions opt;
    opt.Threads = static_cast<int>(state.range(0));
    return opt;
}

void BM_UsabilityMap100x100(benchmark::State& state)
{
    auto K = TwoStageUnit();
    const MapRegion field = UsabilityField(*K);
    PrepareUsabilityKernel(*K, field);
    const MapCells cells(field, 100);
    const StageTemps ts = StageSuctionTemps(*K);
    std::vector<Usability> map(static_cast<std::size_t>(cells.Count()));
    for (auto _ : state) {
        CellsDone done(cells.Count());
        SweepMap(*K, std::span(map), done,
                 [&](Kernel& k, int i) { return UsabilityCell(k, ts, cells.Ps(i), cells.Pd(i), 1200); }, Threads(state));
        benchmark::DoNotOptimize(map.data());
    }
    long evaluated = 0;
    for (int i = 0; i < cells.Count(); ++i)
        evaluated += map[static_cast<std::size_t>(i)] != Usability::BlowThrough;
    state.counters["kernel_runs"] = static_cast<double>(evaluated * LoadSteps);
}
BENCHMARK(BM_UsabilityMap100x100)->ArgName("threads")->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FixedFlowTable(benchmark::State& state)
{
    auto K = TwoStageUnit();
    SetPoint(*K, 1100, 80, 70, 700, 1);
    RunAllLoadSteps(*K);
    FixedFlowRequest r;
    const UnitData& u = K->Unit(1);
    r.PsMin = u.MinPs;
    r.PsMax = u.MaxPs;
    r.PdMin = u.MinPd;
    r.PdMax = u.MaxPd;
    r.MinRPM = u.MinRPM;
    r.MaxRPM = u.MaxRPM;
    r.Target = K->LoadStepResults(LoadSteps / 2).Flow;
    r.Ts = StageSuctionTemps(*K);
    for (int k = 0; k < FlowTableBlocks; ++k)
        r.Ts1[static_cast<std::size_t>(k)] = FlowTableTs1(u.MinTs(1), u.MaxTs(1), k);
    std::vector<TargetFlowOutcome> cells(FlowTableCells);
    for (auto _ : state) {
        CellsDone done(FlowTableCells);
        ComputeFixedFlowTable(*K, r, std::span<TargetFlowOutcome, FlowTableCells>(cells.data(), FlowTableCells), done,
                              Threads(state));
        benchmark::DoNotOptimize(cells.data());
    }
}
BENCHMARK(BM_FixedFlowTable)->ArgName("threads")->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SafetyMap51x51x6(benchmark::State& state)
{
    auto K = TwoStageUnit();
    const UnitData& u = K->Unit(1);
    const SweepRegion region{u.MinPs, u.MaxPs, u.MinPd, u.MaxPd, u.MinRPM, u.MaxRPM};
    // Six combinations: stage 1 at six temperatures, stage 2 at its middle.
    TsCombos combos;
    combos.Count = 6;
    for (int k = 0; k < 6; ++k) {
        combos.Ts[static_cast<std::size_t>(k)][1] = u.MinTs(1) + static_cast<float>(k) / 5.0f * (u.MaxTs(1) - u.MinTs(1));
        combos.Ts[static_cast<std::size_t>(k)][2] = (u.MinTs(2) + u.MaxTs(2)) / 2.0f;
    }
    std::vector<SafetyCell> cells(RegionCells);
    for (auto _ : state) {
        CellsDone done(RegionCells);
        SweepRegionCells(*K, region, std::span<SafetyCell, RegionCells>(cells.data(), RegionCells), done,
                         [&](Kernel& k, float ps, float pd) {
                             return EvaluateSafetyCell(k, region, combos, ps, pd, SafetyOptions{});
                         },
                         Threads(state));
        benchmark::DoNotOptimize(cells.data());
    }
    state.counters["kernel_runs"] =
        static_cast<double>(RegionCells) * 6 * SpeedRunCount(region.SpeedMin, region.SpeedMax) * LoadSteps;
}
BENCHMARK(BM_SafetyMap51x51x6)->ArgName("threads")->Arg(0)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
