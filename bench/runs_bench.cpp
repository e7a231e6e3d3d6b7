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
    UnitBuilder b(*K);
    b.OneStageTwoCylinders();
    b.LoadSteps(150);
    // Every load step unloads something different: ends off and pockets.
    for (int ls = 2; ls <= 150; ++ls) {
        b.Pocket(ls, 1 + ls % 2, static_cast<float>(ls));
        if (ls % 3 == 0)
            b.Deactivate(ls, 1 + ls % 2, true, false);
    }
    UnitData& u = b.U();
    u.GasMethod = gasMethod;
    SetPipelineGas(u.Gas(1), 343.1f * 1.05f);
    if (gasMethod == 2 && !UsePipelineGasAGA8(*K))
        throw std::runtime_error("AGAConstants.DAT not found beside the benchmark");
    b.Finish();
    SetPoint(*K, 1000, 80, 100, 300, 1);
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
