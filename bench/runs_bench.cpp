// Cost of one load-step run and of a run over 150 load steps of a one-stage,
// two-cylinder unit, with the Redlich-Kwong and the AGA-8 gas methods.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "kernel/Aga8.h"
#include "kernel/Runs.h"
#include "testsupport/MultiStageUnits.h"

using namespace zolt;
using namespace zolt::test;

namespace {

std::unique_ptr<Kernel> OneStageUnit(int gasMethod)
{
    auto K = std::make_unique<Kernel>();
    if (!BuildOneStage150Steps(*K, gasMethod))
        throw std::runtime_error("AGAConstants.DAT not found beside the benchmark");
    return K;
}

void BM_RunLoadStep(benchmark::State& state)
{
    auto K = OneStageUnit(static_cast<int>(state.range(0)));
    float pd = 300;
    for (auto _ : state) {
        // A new discharge pressure each time: the setter solves the ends.
        SetStageDischargePressure(*K, pd, 1, false);
        RunLoadStep(*K, 1, false, false);
        benchmark::DoNotOptimize(K->LastLoad);
        pd = pd < 400 ? pd + 1 : 300;
    }
}
BENCHMARK(BM_RunLoadStep)->ArgName("gasMethod")->Arg(1)->Arg(2);

void BM_RunAllLoadSteps(benchmark::State& state)
{
    auto K = OneStageUnit(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        RunAllLoadSteps(*K);
        benchmark::DoNotOptimize(K->LoadStepResults(150).Load);
    }
}
BENCHMARK(BM_RunAllLoadSteps)->ArgName("gasMethod")->Arg(1)->Arg(2);

} // namespace
