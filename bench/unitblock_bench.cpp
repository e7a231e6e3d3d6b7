// Cost of building the unit block, of one controller-side evaluation, and of
// the comparison map against the full model (100 x 100 cells).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "graphs/unitblock/UnitBlock.h"
#include "graphs/unitblock/UnitBlockComparison.h"
#include "testsupport/MultiStageUnits.h"

using namespace zolt;
using namespace zolt::test;

namespace {

//! The two-stage unit ready to run and, when asked, the unit block of its
//! load steps 1 and 2.
struct TwoStageBlock {
    std::unique_ptr<Kernel> K = std::make_unique<Kernel>();
    std::unique_ptr<UnitBlockSet> Set = std::make_unique<UnitBlockSet>();

    explicit TwoStageBlock(bool built)
    {
        BuildRunnableTwoStage(*K);
        if (built)
            BuildUnitBlock(*K, *Set, 1, 2);
    }
};

void BM_BuildUnitBlock(benchmark::State& state)
{
    TwoStageBlock b(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildUnitBlock(*b.K, *b.Set, 1, 2));
}
BENCHMARK(BM_BuildUnitBlock);

void BM_PLCStagePrediction(benchmark::State& state)
{
    TwoStageBlock b(true);
    Kernel& K = *b.K;
    PLCPredictions p;
    double pd = 200;
    for (auto _ : state) {
        PLCStagePrediction(K, *b.Set, p, 75, pd, 540, 1);
        pd = pd < 300 ? pd + 1 : 200;
        benchmark::DoNotOptimize(p.PLCPredictedLoad(1));
    }
}
BENCHMARK(BM_PLCStagePrediction);

void BM_PLCUnitPrediction(benchmark::State& state)
{
    TwoStageBlock b(true);
    Kernel& K = *b.K;
    PLCPredictions p;
    double pd = 600;
    for (auto _ : state) {
        PLCUnitPrediction(K, *b.Set, p, 75, pd, 540, 580, 1);
        pd = pd < 900 ? pd + 1 : 600;
        benchmark::DoNotOptimize(p.PLCPredictedLoad(1));
    }
}
BENCHMARK(BM_PLCUnitPrediction);

//! The high-resolution comparison map; the argument is the thread count.
void BM_ComparisonMap100(benchmark::State& state)
{
    TwoStageBlock b(true);
    Kernel& K = *b.K;
    ComparisonSettings s;
    s.Speed = 1000;
    s.Ts1F = 80;
    s.Ts2F = 120;
    CompleteComparisonSettings(K, s);
    const UnitData& u = K.Unit(1);
    const std::vector<float> xs = ComparisonAxis(u.MinPs, u.MaxPs, 100), ys = ComparisonAxis(u.MinPd, u.MaxPd, 100);
    std::vector<ComparisonPoint> cells(xs.size() * ys.size());
    SweepOptions opt;
    opt.Threads = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(CompareOverGrid(K, *b.Set, s, xs, ys, cells, opt).Done);
    state.SetItemsProcessed(state.iterations() * static_cast<long>(cells.size()));
}
BENCHMARK(BM_ComparisonMap100)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
