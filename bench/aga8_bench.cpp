// Cost of one compressibility evaluation by the gas methods.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "kernel/Aga8.h"
#include "kernel/GasMethods.h"
#include "testsupport/MultiStageUnits.h"

using namespace zolt;

namespace {

Kernel PipelineGasKernel()
{
    Kernel K;
    K.CurUnit = 1;
    K.NumStages = 1;
    if (!test::UsePipelineGasAGA8(K))
        throw std::runtime_error("AGAConstants.DAT not found beside the benchmark");
    return K;
}

void BM_AGA8Z_CachedTemperature(benchmark::State& state)
{
    Kernel K = PipelineGasKernel();
    float p = 800;
    for (auto _ : state) {
        benchmark::DoNotOptimize(AGA8Z(K, p, 560, 0));
        p = p < 1200 ? p + 1 : 800; // a new pressure each time, same temperature
    }
}
BENCHMARK(BM_AGA8Z_CachedTemperature);

void BM_AGA8Z_NewTemperature(benchmark::State& state)
{
    Kernel K = PipelineGasKernel();
    float t = 520;
    for (auto _ : state) {
        benchmark::DoNotOptimize(AGA8Z(K, 1000, t, 0));
        t = t < 700 ? t + 0.5f : 520; // the temperature terms are rebuilt every time
    }
}
BENCHMARK(BM_AGA8Z_NewTemperature);

void BM_RedlichKwongZ(benchmark::State& state)
{
    Kernel K;
    K.LimitChecksMask = AllLimitChecks;
    float p = 800;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RedlichKwongZ(K, 343.1f, 667.8f, p, 560));
        p = p < 1200 ? p + 1 : 800;
    }
}
BENCHMARK(BM_RedlichKwongZ);

} // namespace
