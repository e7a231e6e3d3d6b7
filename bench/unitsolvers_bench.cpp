// Multi-stage runs and rod loads: one load step and all 150 load steps of a
// four-stage, eight-cylinder unit with Redlich-Kwong and with AGA-8 gas, and
// one rod-load calculation over all throws.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "kernel/Aga8.h"
#include "kernel/Kernel.h"
#include "kernel/RodLoads.h"
#include "kernel/Runs.h"
#include "testsupport/MultiStageUnits.h"

using namespace zolt;
using namespace zolt::test;

namespace {

std::unique_ptr<Kernel> FourStage(int gasMethod, int loadSteps)
{
    auto K = std::make_unique<Kernel>();
    if (!BuildFourStageWithRodLoads(*K, gasMethod, loadSteps))
        throw std::runtime_error("AGAConstants.DAT not found");
    SetPoint(*K, 1000, 80, 50, 1200, 1);
    return K;
}

void BM_RunLoadStep(benchmark::State& state)
{
    auto K = FourStage(static_cast<int>(state.range(0)), 3);
    for (auto _ : state) {
        RunLoadStep(*K, 1, false, false);
        benchmark::DoNotOptimize(K->LastLoad);
    }
}
BENCHMARK(BM_RunLoadStep)->Arg(1)->Arg(2)->ArgName("gasMethod");

void BM_RunAllLoadSteps150(benchmark::State& state)
{
    auto K = FourStage(static_cast<int>(state.range(0)), 150);
    for (auto _ : state) {
        RunAllLoadSteps(*K);
        benchmark::DoNotOptimize(K->LoadStepResults(150).Load);
    }
}
BENCHMARK(BM_RunAllLoadSteps150)->Arg(1)->Arg(2)->ArgName("gasMethod")->Unit(benchmark::kMillisecond);

void BM_RodLoadsAllThrows(benchmark::State& state)
{
    auto K = FourStage(1, 3);
    RunLoadStep(*K, 1, false, true);
    K->CrankAngleStep = static_cast<int>(state.range(0));
    K->Unit(1).RecalcPistonMotion = True;
    for (int t = 1; t <= K->NumThrows; ++t)
        K->Unit(1).Throws(t).RecalcInertia = True;
    for (auto _ : state) {
        int checkAll = 1;
        benchmark::DoNotOptimize(ComputeNetRodLoads(*K, K->CrankAngleStep, checkAll));
    }
}
BENCHMARK(BM_RodLoadsAllThrows)->Arg(1)->Arg(5)->ArgName("step");

} // namespace
