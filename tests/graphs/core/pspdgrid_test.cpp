// The suction-versus-discharge node grid: nodes as direct kernel runs give
// them, the same grid with any number of threads, the caller's kernel left
// alone, the nodes that are not run, and a stop.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>

#include "graphs/core/PsPdGrid.h"
#include "kernel/LimitBits.h"
#include "kernel/Operating.h"
#include "kernel/Runs.h"
#include "testsupport/MultiStageUnits.h"

using namespace zolt;
using namespace zolt::test;

namespace {

// The unit at an operating point, its map ranges overlapping so that the
// lower right of the map has Pd <= Ps.
void SetRanges(Kernel& K, float minPs, float maxPs, float minPd, float maxPd)
{
    UnitData& U = K.Unit(1);
    U.MinPs = minPs;
    U.MaxPs = maxPs;
    U.MinPd = minPd;
    U.MaxPd = maxPd;
}

std::unique_ptr<Kernel> OneStageUnit()
{
    auto K = std::make_unique<Kernel>();
    UnitBuilder b(*K);
    b.OneStageTwoCylinders().LoadSteps(3).Deactivate(2, 1, true, false).Deactivate(3, 2, true, true);
    b.U().ConRodLengthIn = 12;
    b.Finish();
    // A discharge temperature limit that the high ratios break.
    for (int c = 1; c <= 2; ++c)
        b.U().Cylinders(c).HE.MaxDischargeTempF = b.U().Cylinders(c).CE.MaxDischargeTempF = 300;
    SetPoint(*K, 1100, 80, 100, 400, 1);
    SetRanges(*K, 20, 420, 150, 1150);
    return K;
}

std::unique_ptr<Kernel> TwoStageUnit()
{
    auto K = std::make_unique<Kernel>();
    BuildTwoStage(*K);
    SetPoint(*K, 1100, 80, 60, 900, 1);
    SetRanges(*K, 20, 200, 150, 1500);
    return K;
}

bool SameGrid(const PsPdGrid& a, const PsPdGrid& b)
{
    return std::memcmp(&a.Load, &b.Load, sizeof a.Load) == 0 && std::memcmp(&a.Flow, &b.Flow, sizeof a.Flow) == 0 &&
           std::memcmp(&a.Limits, &b.Limits, sizeof a.Limits) == 0 && a.MaxLoad == b.MaxLoad &&
           a.MaxFlow == b.MaxFlow;
}

} // namespace

TEST(PsPdGrid, NodesAreDirectRunsAndThreadsChangeNothing)
{
    for (const bool twoStage : {false, true}) {
        SCOPED_TRACE(twoStage ? "two stages" : "one stage");
        const auto K = twoStage ? TwoStageUnit() : OneStageUnit();
        const float lastLoad = K->LastLoad, ps = K->Unit(1).Stages(1).PsPsig;
        const int limits = K->LimitFlags;

        auto serial = std::make_unique<PsPdGrid>();
        auto parallel = std::make_unique<PsPdGrid>();
        int ls = 2;
        PsPdGridOptions one;
        one.Threads = 1;
        ASSERT_TRUE(ComputePsPdGrid(*K, ls, 100, *serial, one));
        PsPdGridOptions four;
        four.Threads = 4;
        ASSERT_TRUE(ComputePsPdGrid(*K, ls, 100, *parallel, four));
        EXPECT_TRUE(SameGrid(*serial, *parallel));
        const PsPdGrid& G = *serial;
        ASSERT_EQ(G.Last(), 50);

        // The caller's kernel is where it was.
        EXPECT_EQ(K->LastLoad, lastLoad);
        EXPECT_EQ(K->LimitFlags, limits);
        EXPECT_EQ(K->Unit(1).Stages(1).PsPsig, ps);

        // The map holds usable nodes, nodes breaking a limit and nodes not run.
        int usable = 0, broken = 0, notRun = 0;
        for (int i = 0; i <= 50; ++i)
            for (int j = 0; j <= 50; ++j) {
                if (!(G.NodePd(j) > G.NodePs(i))) {
                    ++notRun;
                    EXPECT_EQ(G.Load(i, j), PsPdGrid::Invalid);
                    EXPECT_EQ(G.Flow(i, j), PsPdGrid::Invalid);
                    EXPECT_EQ(G.Limits(i, j), LimitInvalidPs);
                } else if (G.Limits(i, j) != 0) {
                    ++broken;
                    EXPECT_EQ(G.Load(i, j), PsPdGrid::Invalid);
                } else {
                    ++usable;
                    EXPECT_GT(G.Load(i, j), 0.0f);
                    EXPECT_LE(G.Load(i, j), G.MaxLoad);
                    EXPECT_LE(G.Flow(i, j), G.MaxFlow);
                }
            }
        EXPECT_GT(usable, 100);
        EXPECT_GT(broken, 10);
        EXPECT_GT(notRun, 10);

        // Sampled nodes against runs of the load step on a fresh copy.
        for (const auto& [i, j] : {std::pair{0, 50}, {7, 33}, {25, 25}, {50, 50}, {13, 4}, {40, 49}}) {
            auto k = std::make_unique<Kernel>(*K);
            k->LimitFlags = 0;
            SetPoint(*k, k->CurSpeed, k->Unit(1).Stages(1).Ts, G.NodePs(i), G.NodePd(j), ls);
            if (k->NumStages > 1)
                k->LimitFlags &= LimitHighPd | LimitInvalidPd;
            RunLoadStep(*k, ls, true, true);
            if (!(G.NodePd(j) > G.NodePs(i)))
                continue;
            SCOPED_TRACE(testing::Message() << "node " << i << ", " << j);
            EXPECT_EQ(G.Limits(i, j), k->LimitFlags);
            EXPECT_EQ(G.Load(i, j), k->LimitFlags == 0 ? k->LastLoad : PsPdGrid::Invalid);
            EXPECT_EQ(G.Flow(i, j), k->LimitFlags == 0 ? k->LastFlow : PsPdGrid::Invalid);
        }
    }
}

TEST(PsPdGrid, LoadStepBelowOneIsOneAndNoUsableNodeLeavesTheMaximaAtZero)
{
    const auto K = OneStageUnit();
    SetRanges(*K, 500, 900, 100, 400); // every discharge pressure below every suction pressure
    auto G = std::make_unique<PsPdGrid>();
    int ls = 0;
    ASSERT_TRUE(ComputePsPdGrid(*K, ls, 0, *G));
    EXPECT_EQ(ls, 1);
    EXPECT_EQ(G->LoadStep, 1);
    EXPECT_EQ(G->PointCount, 100);
    EXPECT_EQ(G->MaxLoad, 0.0f);
    EXPECT_EQ(G->MaxFlow, 0.0f);
    EXPECT_EQ(G->Limits(50, 0), LimitInvalidPs);
}

TEST(PsPdGrid, StopEndsTheGridIncomplete)
{
    const auto K = OneStageUnit();
    auto G = std::make_unique<PsPdGrid>();
    std::atomic<bool> stop{true};
    PsPdGridOptions o;
    o.Stop = &stop;
    int ls = 1;
    EXPECT_FALSE(ComputePsPdGrid(*K, ls, 100, *G, o));
    EXPECT_FALSE(G->Complete);
    EXPECT_EQ(G->Load(10, 40), PsPdGrid::Invalid);
}

TEST(PsPdGrid, NodesRunAtTheEnteredSuctionTemperatureWithItsDropTakenOnce)
{
    const auto K = OneStageUnit();
    UnitData& U = K->Unit(1);
    U.Stages(1).TempDrop = 20;
    U.Stages(1).Ts = 100; // as entered; the stage runs at 80 degF
    SetStageSuctionTemperature(*K, 100, 1, true);
    auto G = std::make_unique<PsPdGrid>();
    int ls = 1;
    ASSERT_TRUE(ComputePsPdGrid(*K, ls, 100, *G));
    int i = 0, j = 0; // a usable node in the middle of the map
    for (int n = 25; n <= 50 && G->Load(i, j) <= 0.0f; ++n)
        i = n, j = n;
    ASSERT_GT(G->Load(i, j), 0.0f);
    const auto runAt = [&](float entered) {
        auto k = std::make_unique<Kernel>(*K);
        k->Unit(1).Stages(1).Ts = entered;
        return SolvePsPdNode(*k, 1, G->NodePs(i), G->NodePd(j)).Flow;
    };
    EXPECT_EQ(G->Flow(i, j), runAt(100));
    EXPECT_NE(G->Flow(i, j), runAt(80)) << "the drop must not be taken twice";
    EXPECT_EQ(U.Stages(1).TsNet, 80.0f);
}
