// A controller evaluates the block every scan and the comparison map builds
// and evaluates it per cell: neither may touch the heap.
#include <gtest/gtest.h>

#include <memory>

#include "graphs/unitblock/UnitBlock.h"
#include "testsupport/CountingNew.h"
#include "testsupport/MultiStageUnits.h"

using namespace zolt;
using namespace zolt::test;

// Everything that needs the heap, including the large objects, is created before the counter is
// read. The build and the predictions then run between two readings.
TEST(UnitBlockWithoutAllocation, BuildAndEvaluateATwoStageUnit)
{
    auto K = std::make_unique<Kernel>();
    BuildTwoStage(*K, 0, 1);
    UnitData& u = K->Unit(1);
    u.Gas(1).TcR = 360.0f;
    u.Gas(1).PcPSIA = 670.0f;
    u.MechEfficiency = 0.95f;
    // Takes the dynamic gas K path into the measured stretch as well.
    u.Stages(1).UseDynamicGasK = True;
    u.Stages(1).CpCoef(0) = 8.5f;
    SetPoint(*K, 1000, 80, 60, 700, 1);
    auto set = std::make_unique<UnitBlockSet>();
    auto p = std::make_unique<PLCPredictions>();

    const long before = HeapAllocations;
    const UnitBlockBuild r = BuildUnitBlock(*K, *set, 1, 2);
    // Pressures are absolute and temperatures in degrees Rankine, so 540 is about 80 degF.
    for (float pd : {800.0f, 700.0f, 600.0f}) {
        PLCUnitPrediction(*K, *set, *p, 75, pd, 540, 580, 1);
        PLCStagePrediction(*K, *set, *p, 75, pd / 4, 540, 2);
    }
    if (CountsAllocations) {
        EXPECT_EQ(HeapAllocations - before, 0);
    }
    // Checks the results too, since a build that refused its input could also leave the count at
    // zero.
    EXPECT_EQ(r.Problem, UnitBlockProblem::None);
    EXPECT_GT(p->PLCPredictedLoad(1), 0.0f);
}
