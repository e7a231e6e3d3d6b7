// Cost of one compressibility evaluation by the gas methods.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>

#include "kernel/Aga8.h"
#include "kernel/GasMethods.h"

using namespace zolt;

namespace {

Kernel PipelineGas()
{
    Kernel K;
    // The build copies the data files beside the executables.
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    K.ProgramFolder = ec ? std::string() : exe.parent_path().string() + "/";
    K.CurUnit = 1;
    K.NumStages = 1;
    const double gas[21] = {0.906724, 0.031284, 0.004676, 0.045279, 0.008280, 0, 0, 0, 0, 0,
                            0.001037, 0.001563, 0.000321, 0.000443, 0.000393};
    SetAGA8Composition(K, gas, 0);
    if (!K.AGAConstantsLoaded)
        throw std::runtime_error("AGAConstants.DAT not found beside the benchmark");
    return K;
}

void BM_AGA8Z_CachedTemperature(benchmark::State& state)
{
    Kernel K = PipelineGas();
    float p = 800;
    for (auto _ : state) {
        benchmark::DoNotOptimize(AGA8Z(K, p, 560, 0));
        p = p < 1200 ? p + 1 : 800; // a new pressure each time, same temperature
    }
}
BENCHMARK(BM_AGA8Z_CachedTemperature);

void BM_AGA8Z_NewTemperature(benchmark::State& state)
{
    Kernel K = PipelineGas();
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
