// Cost of reading the model and kernel files, and of the quote removal that
// every value of them goes through.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "files/KernelFile.h"
#include "files/ModelFileFormat.h"
#include "foundation/core/PathText.h"

using namespace zolt;

namespace {

// A line of the given length that is mostly double quotes: the reader's
// quote removal must stay linear in it.
void BM_StripQuotesOfALongLine(benchmark::State& state)
{
    std::string line(static_cast<std::size_t>(state.range(0)), '"');
    for (std::size_t i = 0; i < line.size(); i += 7)
        line[i] = '5';
    for (auto _ : state)
        benchmark::DoNotOptimize(StripQuotes(line));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StripQuotesOfALongLine)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

void BM_ReadModelFile(benchmark::State& state)
{
    const std::string text = ModelFileText(ModelFileData{}, "2026-01-01 00:00:00");
    const ModelFileData pristine;
    auto d = std::make_unique<ModelFileData>();
    for (auto _ : state) {
        *d = pristine;
        benchmark::DoNotOptimize(ReadModelText(text, *d).Ok);
    }
}
BENCHMARK(BM_ReadModelFile)->Unit(benchmark::kMillisecond);

void BM_ReadKernelFile(benchmark::State& state)
{
    auto K = std::make_unique<Kernel>();
    UnitData& u = K->Unit(1);
    ResetUnitRecord(u, false);
    u.Name = "Bench unit";
    u.NumStages = 2;
    u.NumCylinders = 4;
    u.NumThrows = 4;
    u.NumLoadSteps = 20;
    u.GasMethod = 1;
    K->NumStages = 2;
    KernelFileCompanions C;
    const std::string text = KernelFileText(*K, C, {});
    KernelReadContext ctx;
    ctx.LookupVMGIndex = [](long) { return 0; };
    auto K2 = std::make_unique<Kernel>();
    for (auto _ : state) {
        KernelFileCompanions C2;
        benchmark::DoNotOptimize(ReadKernelText(text, *K2, C2, ctx).Version);
    }
}
BENCHMARK(BM_ReadKernelFile)->Unit(benchmark::kMillisecond);

} // namespace
