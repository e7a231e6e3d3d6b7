// Sweeps call the runs hundreds of thousands of times: a run at a new
// operating point must not touch the heap.
#include <gtest/gtest.h>

#include <memory>

#include <string>

#include "kernel/Aga8.h"
#include "kernel/Runs.h"
#include "testsupport/UnitBuilder.h"
#include "testsupport/CountingNew.h"
#include "testsupport/MultiStageUnits.h"


using namespace zolt;
using namespace zolt::test;

TEST(RunsWithoutAllocation, PointsAndLoadStepsOfAOneStageUnit)
{
    // Building the kernel and the unit may allocate, so both are finished before the heap count is
    // first read.
    auto K = std::make_unique<Kernel>();
    UnitBuilder(*K)
        .OneStageTwoCylinders()
        .LoadSteps(3)
        .Deactivate(2, 1, true, false)
        .Finish();
    K->Unit(1).GasMethod = 1;
    // The band spans the 1000 rpm run below but names load step 2 only, so the sweep over all load
    // steps meets it while the single run of step 1 does not.
    K->Constraints.UnusableRPMBands(1) = {900, 1100, "/2/"};
    K->Constraints.NumUnusableRPMBands = 1;

    const long before = HeapAllocations;
    for (float pd : {250.0f, 300.0f, 350.0f}) {
        SetPoint(*K, 1000, 80, 100, pd, 1);
        RunLoadStep(*K, 1, false, false);
        RunAllLoadSteps(*K);
        // A load of zero makes ComputeLoadFraction work out the load itself, which brings that
        // path under the count too.
        float load = 0;
        ComputeLoadFraction(*K, load);
        MaxAllowedLoad(*K, 1000);
    }
    if (CountsAllocations) {
        EXPECT_EQ(HeapAllocations - before, 0);
    }
    // Without a positive load, runs that stopped early could pass as free of allocations.
    EXPECT_GT(K->LastLoad, 0.0f);
}

TEST(RunsWithoutAllocation, PointsAndLoadStepsOfAFourStageUnitWithRodLoads)
{
    for (int method : {1, 2}) {
        // A fresh kernel for each method keeps buffers grown in the first pass from hiding
        // allocations in the second.
        auto K = std::make_unique<Kernel>();
        if (method == 2) {
            ASSERT_TRUE(UsePipelineGasAGA8(*K));
        }
        BuildFourStage(*K, method);
        // Reciprocating weights: the rod loads are followed over the crank
        // angle, not only checked at the flanges.
        for (int t = 1; t <= K->NumThrows; ++t)
            K->Unit(1).Throws(t).NetRLWeight = K->Unit(1).Throws(t).PinReversalWeight = 400;
        K->RodLoadThrow = 1;
        K->PVCardCylinder = 1;

        const long before = HeapAllocations;
        for (float pd : {1100.0f, 1200.0f}) {
            SetPoint(*K, 1000, 80, 50, pd, 1);
            // The last argument keeps the load even when a limit is flagged.
            RunLoadStep(*K, 1, false, true);
            RunAllLoadSteps(*K);
        }
        if (CountsAllocations) {
            EXPECT_EQ(HeapAllocations - before, 0) << "method " << method;
        }
        EXPECT_GT(K->LastLoad, 0.0f) << "method " << method;
    }
}
