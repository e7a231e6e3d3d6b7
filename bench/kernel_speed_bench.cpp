// What a map costs: one load-step run at a new operating point each time
// (nothing repeats, so no cache is flattered), for a one-stage and a
// four-stage unit with Redlich-Kwong and AGA-8 gas; all 150 load steps of a
// one-stage unit at a new point; and a 100 x 100 map of a 20-load-step unit
// (200,000 runs) on one thread and on every core.  Each prints kernel runs
// per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "kernel/ParallelSweep.h"
#include "kernel/Runs.h"
#include "testsupport/MultiStageUnits.h"

using namespace zolt;
using namespace zolt::test;

namespace {

std::unique_ptr<Kernel> OneStage(int gasMethod)
{
    auto K = std::make_unique<Kernel>();
    UnitBuilder b(*K);
    b.OneStageTwoCylinders().LoadSteps(3).Deactivate(2, 1, true, false);
    UnitData& U = b.U();
    U.GasMethod = gasMethod;
    U.ConRodLengthIn = 12;
    SetPipelineGas(U.Gas(1));
    if (gasMethod == 2 && !UsePipelineGasAGA8(*K))
        throw std::runtime_error("AGAConstants.DAT not found");
    b.Finish();
    for (int t = 1; t <= U.NumThrows; ++t)
        U.Throws(t).NetRLWeight = U.Throws(t).PinReversalWeight = 300;
    K->CrankAngleStep = 5;
    return K;
}

std::unique_ptr<Kernel> FourStage(int gasMethod, int loadSteps)
{
    auto K = std::make_unique<Kernel>();
    if (!BuildFourStageWithRodLoads(*K, gasMethod, loadSteps))
        throw std::runtime_error("AGAConstants.DAT not found");
    return K;
}

// Suction and discharge pressure (psig) of the i-th point: 37 x 41 points
// before one repeats.
struct Point {
    float Ps, Pd;
};
Point NewPoint(int stages, long i)
{
    const float a = static_cast<float>(i % 37), b = static_cast<float>(i % 41);
    if (stages == 1)
        return {50 + 2.0f * a, 200 + 5.0f * b};
    return {20 + 2.5f * a, 600 + 20.0f * b};
}

void RunAt(Kernel& K, Point p, int ls)
{
    K.LimitFlags = 0;
    SetPoint(K, 1000, 80, p.Ps, p.Pd, ls);
    RunLoadStep(K, ls, false, false);
}

void BM_RunLoadStepNewPoint(benchmark::State& state)
{
    const int stages = static_cast<int>(state.range(0));
    const int method = static_cast<int>(state.range(1));
    auto K = stages == 1 ? OneStage(method) : FourStage(method, 3);
    long i = 0;
    for (auto _ : state) {
        RunAt(*K, NewPoint(stages, i++), 1);
        benchmark::DoNotOptimize(K->LastLoad);
    }
    state.counters["runs_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunLoadStepNewPoint)->ArgNames({"stages", "gasMethod"})->ArgsProduct({{1, 4}, {1, 2}});

// Every load step of a one-stage unit with 150 load steps (ends off and
// pockets, as runs_bench's unit) at a new operating point each time.
void BM_RunAllLoadStepsNewPoint(benchmark::State& state)
{
    const int method = static_cast<int>(state.range(0));
    auto K = std::make_unique<Kernel>();
    if (!BuildOneStage150Steps(*K, method))
        throw std::runtime_error("AGAConstants.DAT not found");
    long i = 0;
    for (auto _ : state) {
        const Point p = NewPoint(1, i++);
        K->LimitFlags = 0;
        SetPoint(*K, 1000, 80, p.Ps, p.Pd, 1);
        RunAllLoadSteps(*K);
        benchmark::DoNotOptimize(K->LoadStepResults(150).Load);
    }
    state.counters["runs_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()) * 150,
                                                      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunAllLoadStepsNewPoint)->ArgName("gasMethod")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A usability map: every load step at every point of a 100 x 100 grid.
void BM_Map100x100x20(benchmark::State& state)
{
    const int threads = static_cast<int>(state.range(0));
    const int method = static_cast<int>(state.range(1));
    constexpr int N = 100, LoadSteps = 20;
    auto K = FourStage(method, LoadSteps);
    std::vector<float> loads(N * N * LoadSteps);
    SweepOptions opt;
    opt.Threads = threads;
    for (auto _ : state) {
        ParallelSweep(*K, N * N, [&](Kernel& k, int cell) {
            const Point p{10 + static_cast<float>(cell % N), 600 + 10.0f * static_cast<float>(cell / N)};
            for (int ls = 1; ls <= LoadSteps; ++ls) {
                RunAt(k, p, ls);
                loads[static_cast<std::size_t>(cell * LoadSteps + ls - 1)] = k.LastLoad;
            }
        }, opt);
        benchmark::DoNotOptimize(loads.data());
    }
    state.counters["runs_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()) * N * N * LoadSteps,
                                                      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Map100x100x20)
    ->ArgNames({"threads", "gasMethod"})
    ->ArgsProduct({{1, 0}, {1, 2}})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
