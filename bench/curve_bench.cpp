// Cost of one full performance-curve recompute: 20 plotted load steps of 101
// points each, suction sweep, on a one-stage and on a two-stage unit.  The
// counter kernel_runs is the number of unit solutions per recompute.
#include <benchmark/benchmark.h>

#include <memory>

#include "graphs/core/CurveSweep.h"
#include "kernel/Runs.h"
#include "testsupport/UnitBuilder.h"

using namespace zolt;
using namespace zolt::test;

namespace {

std::unique_ptr<Kernel> Unit(int stages)
{
    auto K = std::make_unique<Kernel>();
    UnitBuilder b(*K);
    if (stages == 1) {
        b.OneStageTwoCylinders();
    } else {
        b.Frame(5, 1200, 800).Stage(1, 0.65f, 1.28f).Stage(2, 0.65f, 1.28f);
        b.Cylinder(1, 1, 12, 2, 0.15f).Cylinder(2, 1, 12, 2, 0.15f).Cylinder(3, 2, 8, 2, 0.15f);
    }
    b.LoadSteps(20);
    for (int ls = 2; ls <= 20; ++ls) {
        b.Pocket(ls, 1 + ls % 2, static_cast<float>(5 * ls));
        if (ls % 3 == 0)
            b.Deactivate(ls, 1 + ls % 2, true, false);
    }
    UnitData& u = b.U();
    u.MinPs = 50;
    u.MaxPs = 250;
    u.MinPd = 600;
    u.MaxPd = 1200;
    for (int ls = 1; ls <= 20; ++ls)
        u.LoadSteps(ls).Selected = True;
    b.Finish();
    if (stages == 2)
        u.Stages(2).Ts = 120;
    SetPoint(*K, 1000, 80, 100, 900, 1);
    return K;
}

void BM_CurveRecompute(benchmark::State& state)
{
    const auto K = Unit(static_cast<int>(state.range(0)));
    auto T = std::make_unique<CurveTables>();
    for (auto _ : state) {
        ComputePerformanceCurves(*K, true, *T);
        benchmark::DoNotOptimize(T->Load(20, 100));
    }
    state.counters["kernel_runs"] = T->UnitSolutions;
    state.counters["kernel_bytes"] = static_cast<double>(sizeof(Kernel));
}
BENCHMARK(BM_CurveRecompute)->ArgName("stages")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
