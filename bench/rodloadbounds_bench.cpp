// The rod-load bound sweep: one column (a speed and a discharge pressure) of
// the four-stage unit, its suction-pressure curve solved at every point.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "graphs/core/RodLoadBounds.h"
#include "kernel/Kernel.h"
#include "testsupport/MultiStageUnits.h"

using namespace zolt;
using namespace zolt::test;

namespace {

void BM_RodLoadBoundCell(benchmark::State& state)
{
    auto base = std::make_unique<Kernel>();
    BuildFourStage(*base);
    UnitData& u = base->Unit(1);
    u.MinPs = 20, u.MaxPs = 120;
    u.MinPd = 800, u.MaxPd = 1400;
    u.MinRPM = 900, u.MaxRPM = 1200;
    u.MinTs(1) = 60, u.MaxTs(1) = 100;
    const std::vector<SweepTemps> temps = BoundSweepTemperatures(u, 4, false);
    auto K = std::make_unique<Kernel>();
    BoundCell cell;
    for (auto _ : state) {
        *K = *base;
        cell = SolveBoundCell(*K, 1, 1000, 1200, temps, false);
        benchmark::DoNotOptimize(cell.Low);
    }
    state.counters["lowPs"] = cell.Low;
    state.counters["highPs"] = cell.High;
}
BENCHMARK(BM_RodLoadBoundCell)->Unit(benchmark::kMillisecond);

} // namespace
