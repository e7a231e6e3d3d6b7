// The performance-curve sweep over a small unit: point count, markers of
// clipped points, rows of load steps that are not plotted, the axis rounding
// and the kernel left at the operating point.
#include <gtest/gtest.h>

#include <memory>

#include "graphs/core/CurveSweep.h"
#include "kernel/LimitBits.h"
#include "kernel/Runs.h"
#include "testsupport/UnitBuilder.h"

using namespace zolt;
using namespace zolt::test;

namespace {

// One stage, two cylinders, three load steps (the second unloads a head end,
// the third is not plotted); suction 80..250 psig, discharge 300..700 psig.
std::unique_ptr<Kernel> SweepUnit()
{
    auto K = std::make_unique<Kernel>();
    UnitBuilder b(*K);
    b.OneStageTwoCylinders().LoadSteps(3).Deactivate(2, 1, true, false);
    UnitData& u = b.U();
    u.MinPs = 80;
    u.MaxPs = 250;
    u.MinPd = 300;
    u.MaxPd = 700;
    u.MinRPM = 600;
    u.MaxRPM = 1200;
    u.MinTorque = 0.25f;
    u.MaxTorque = 1.0f;
    u.LoadSteps(1).Selected = True;
    u.LoadSteps(2).Selected = True;
    u.LoadSteps(3).Selected = False;
    b.Finish();
    SetPoint(*K, 1000, 80, 100, 400, 1);
    return K;
}

bool Valid(float v) { return v != CurveTables::Invalid; }

} // namespace

TEST(RoundAxisRange, RoundsOutwardsToRoundFigures)
{
    struct Case {
        float min, max, wantMin, wantMax;
    };
    const Case cases[] = {
        {180, 1234, 100, 1300}, {0.05f, 1000, 0, 1100}, {20, 2100, 15, 2250}, {1234, 3600, 1000, 4000},
        {-5, 0.05f, 0, 0.1f},   {0.3f, 0.5f, 0.25f, 1}, {999, 999, 750, 1000}, {750, 2000, 750, 2100},
    };
    for (const Case& c : cases) {
        float lo = c.min, hi = c.max;
        RoundAxisRange(lo, hi);
        EXPECT_FLOAT_EQ(lo, c.wantMin) << c.min;
        EXPECT_FLOAT_EQ(hi, c.wantMax) << c.max;
    }
}

TEST(ComputePerformanceCurves, SuctionSweepFillsPlottedRowsAndLeavesTheKernelAtThePoint)
{
    auto K = SweepUnit();
    RunLoadStep(*K, 1, false, false);
    const float loadBefore = K->LastLoad;

    CurveTables T;
    T.Load(3, 0) = 123; // a row of a load step that is not plotted stays as it was
    ComputePerformanceCurves(*K, true, T);

    EXPECT_EQ(T.PointCount, 100);
    EXPECT_EQ(T.UnitSolutions, 2 * 101);
    EXPECT_FLOAT_EQ(T.X(0), 80);
    EXPECT_NEAR(T.X(100), 250, 0.01);
    EXPECT_FLOAT_EQ(T.XMin, 80);
    EXPECT_FLOAT_EQ(T.XMax, 250);
    EXPECT_FLOAT_EQ(T.Load(3, 0), 123);
    for (int j = 0; j <= 100; ++j) {
        ASSERT_TRUE(Valid(T.Load(1, j)) && Valid(T.Flow(1, j))) << j;
        ASSERT_GT(T.Flow(1, j), 0) << j;
    }
    // Unloading a head end lowers the flow; more suction pressure raises it.
    EXPECT_LT(T.Flow(2, 50), T.Flow(1, 50));
    EXPECT_GT(T.Flow(1, 100), T.Flow(1, 0));
    EXPECT_LE(T.FlowAxisMin, T.Flow(2, 0));
    EXPECT_GE(T.FlowAxisMax, T.Flow(1, 100));
    // Load axis: lo = Int(0.25 x 800 x 600 / 1200) = 100, hi = Int(1.2 x 800 - 20) = 940 -> 1000.
    EXPECT_FLOAT_EQ(T.LoadAxisMin, 100);
    EXPECT_FLOAT_EQ(T.LoadAxisMax, 1000);

    // The kernel is back at the operating point.
    EXPECT_FLOAT_EQ(K->Unit(1).Stages(1).PsPsig, 100);
    EXPECT_EQ(K->KernelLoadStep, 1);
    RunLoadStep(*K, 1, false, false);
    EXPECT_FLOAT_EQ(K->LastLoad, loadBefore);
}

TEST(ComputePerformanceCurves, PointsFailingALimitAreMarkedByTheClippingOptions)
{
    // The high-ratio limit (5) trips at the top of the discharge sweep.
    struct Case {
        Flag noClipping;
        std::int32_t mask;
        const char* what;
    };
    const Case cases[] = {{False, AllLimitChecks, "clipped"},
                          {True, AllLimitChecks, "kept with a negative flow"},
                          {False, AllLimitChecks & ~LimitHighRatio, "check disabled"}};
    for (const Case& c : cases) {
        auto K = SweepUnit();
        K->Constraints.MaxCompressionRatio = 5;
        K->NoClipping = c.noClipping;
        K->LimitChecksMask = c.mask;
        const float dropBefore = K->Unit(1).Stages(1).PdAdder;
        CurveTables T;
        T.PointCount = 50;
        ComputePerformanceCurves(*K, false, T);
        EXPECT_EQ(T.PointCount, 50);

        // 700 psig over 100 psig is a ratio of 6.2; 380 over 100 only 3.4.
        const float lowLoad = T.Load(1, 10), topLoad = T.Load(1, 50), topFlow = T.Flow(1, 50);
        EXPECT_TRUE(Valid(lowLoad) && T.Flow(1, 10) > 0) << c.what;
        if (c.mask != AllLimitChecks) {
            EXPECT_TRUE(Valid(topLoad) && topFlow > 0) << c.what;
        } else if (c.noClipping) {
            EXPECT_TRUE(Valid(topLoad)) << c.what;
            EXPECT_TRUE(topFlow < 0 && Valid(topFlow)) << c.what;
        } else {
            EXPECT_FALSE(Valid(topLoad)) << c.what;
            EXPECT_FALSE(Valid(topFlow)) << c.what;
        }
        EXPECT_FLOAT_EQ(K->Unit(1).Stages(1).PdPsig, 400) << c.what;
        EXPECT_FLOAT_EQ(K->Unit(1).Stages(1).PdAdder, dropBefore) << c.what;
    }
}

TEST(ComputePerformanceCurves, EqualRangeEndsGiveIdenticalPointsAndNoPlottedStepGivesTheSmallestFlowAxis)
{
    auto K = SweepUnit();
    K->Unit(1).MaxPs = K->Unit(1).MinPs;
    CurveTables T;
    ComputePerformanceCurves(*K, true, T);
    EXPECT_FLOAT_EQ(T.X(100), T.X(0));
    EXPECT_FLOAT_EQ(T.Load(1, 100), T.Load(1, 0));

    K->Unit(1).LoadSteps(1).Selected = False;
    K->Unit(1).LoadSteps(2).Selected = False;
    CurveTables none;
    ComputePerformanceCurves(*K, true, none);
    EXPECT_EQ(none.UnitSolutions, 0);
    // Without any flow the flow axis is that of the smallest flows.
    EXPECT_FLOAT_EQ(none.FlowAxisMin, 0);
    EXPECT_FLOAT_EQ(none.FlowAxisMax, 1);
}
