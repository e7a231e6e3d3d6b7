// Cost of one full load-step map: the 51 x 51 node grids of 20 active load
// steps and their desired-load contours, on one thread and on every core,
// for a one-stage and a four-stage unit (with rod loads).  kernel_runs is the
// number of nodes solved per map.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "graphs/core/PsPdMaps.h"
#include "kernel/Runs.h"
#include "testsupport/MultiStageUnits.h"

using namespace zolt;
using namespace zolt::test;

namespace {

std::unique_ptr<Kernel> Unit(int stages)
{
    auto K = std::make_unique<Kernel>();
    if (stages == 1) {
        UnitBuilder b(*K);
        b.OneStageTwoCylinders().LoadSteps(20);
        for (int ls = 2; ls <= 20; ++ls) {
            b.Pocket(ls, 1 + ls % 2, static_cast<float>(5 * ls));
            if (ls % 3 == 0)
                b.Deactivate(ls, 1 + ls % 2, true, false);
        }
        b.U().ConRodLengthIn = 12;
        b.Finish();
        SetPoint(*K, 1000, 80, 100, 600, 1);
        UnitData& U = K->Unit(1);
        U.MinPs = 50, U.MaxPs = 250, U.MinPd = 300, U.MaxPd = 1200;
    } else {
        if (!BuildFourStageWithRodLoads(*K, 0, 20))
            throw std::runtime_error("unit not built");
        SetPoint(*K, 1000, 80, 60, 1500, 1);
        UnitData& U = K->Unit(1);
        U.MinPs = 20, U.MaxPs = 120, U.MinPd = 900, U.MaxPd = 2000;
    }
    for (int ls = 1; ls <= 20; ++ls)
        K->Unit(1).LoadSteps(ls).Selected = True;
    return K;
}

void BM_LoadStepMap(benchmark::State& state)
{
    const auto K = Unit(static_cast<int>(state.range(0)));
    PsPdGridOptions options;
    options.Threads = static_cast<int>(state.range(1));
    std::vector<LoadStepContour> contours;
    for (auto _ : state) {
        ComputeLoadStepContours(*K, 0.6f * K->Unit(1).RatedBHP, 100, contours, options);
        benchmark::DoNotOptimize(contours.data());
    }
    state.counters["kernel_runs"] = 20 * 51 * 51;
}
BENCHMARK(BM_LoadStepMap)
    ->ArgNames({"stages", "threads"})
    ->ArgsProduct({{1, 4}, {1, 0}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
