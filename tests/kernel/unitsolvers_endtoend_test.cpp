// Multi-stage units solved end to end through the kernel's service routines:
// what must hold whatever the numbers are (flows balance between stages,
// interstage pressure follows suction pressure, power follows discharge
// pressure, dead-centre rod loads equal the flange forces).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "kernel/Aga8.h"
#include "kernel/Kernel.h"
#include "kernel/LimitBits.h"
#include "kernel/MakerRules.h"
#include "kernel/Operating.h"
#include "kernel/Runs.h"
#include "kernel/UnitSolvers.h"
#include "testsupport/MultiStageUnits.h"
#include "testsupport/UnitBuilder.h"

using namespace zolt;
using namespace zolt::test;

namespace {

float MMscfdIn(const Kernel& K, int s)
{
    const StageData& st = K.Unit(1).Stages(s);
    return st.SSInFlow - st.SSOutFlow;
}

struct SolverEndToEnd : ::testing::Test {
    std::unique_ptr<Kernel> owner = std::make_unique<Kernel>();
    Kernel& K = *owner;
    UnitData& U = K.Unit(1);

    void Run(float ps, float pd, int ls = 1)
    {
        SetPoint(K, 1000, 80, ps, pd, ls);
        RunLoadStep(K, ls, false, true);
    }

    // End-level flow of stage s plus the side stream after it against the
    // next stage's flow.
    void ExpectFlowsBalance(float tolerance)
    {
        for (int s = 1; s < K.NumStages; ++s) {
            const float out = ComputeStageFlow(K, s) + MMscfdIn(K, s);
            const float next = ComputeStageFlow(K, s + 1);
            EXPECT_NEAR(out / next, 1.0f, tolerance) << "stage " << s;
        }
    }
};

TEST_F(SolverEndToEnd, TwoStageUnitBalancesAndFollowsItsPressures)
{
    BuildTwoStage(K);
    for (int ls : {1, 2}) {
        Run(100, 800, ls);
        ASSERT_EQ(K.LimitFlags & LimitNoGoal, 0) << ls;
        EXPECT_GT(K.LastFlow, 0);
        EXPECT_GT(K.LastLoad, 0);
        ExpectFlowsBalance(0.03f);
        const float inter = U.Stages(2).PsPsia;
        EXPECT_GT(inter, U.Stages(1).PsPsia);
        EXPECT_LT(inter, U.Stages(2).PdPsia);
    }

    Run(80, 800);
    const float interLow = U.Stages(2).PsPsia;
    Run(120, 800);
    EXPECT_GT(U.Stages(2).PsPsia, interLow);

    Run(100, 700);
    const float loadLow = K.LastLoad;
    Run(100, 900);
    EXPECT_GT(K.LastLoad, loadLow);
}

TEST_F(SolverEndToEnd, DeadCentreRodLoadsOfASolvedUnitEqualTheFlangeForces)
{
    BuildTwoStage(K);
    for (int t = 1; t <= 3; ++t) {
        U.Throws(t).NetRLWeight = 0.001f; // inertia negligible
        U.Throws(t).PinReversalWeight = 0.001f;
        U.Throws(t).RecalcInertia = True;
    }
    K.CrankAngleStep = 1;
    K.RodLoadThrow = 3;
    Run(100, 800);
    ASSERT_EQ(K.LimitFlags & LimitNoGoal, 0);
    const CylinderData& c = U.Cylinders(3);
    const float aHE = c.HE.NetDiaSq * 0.7853982f, aCE = c.CE.NetDiaSq * 0.7853982f;
    const float at0 = c.HE.PdPsig * aHE - c.CE.PsPsig * aCE;
    const float at180 = c.HE.PsPsig * aHE - c.CE.PdPsig * aCE;
    EXPECT_NEAR(K.ThrowGasForce(0), -at0, 1e-3f * std::fabs(at0));
    EXPECT_NEAR(K.ThrowGasForce(180), -at180, 1e-3f * std::fabs(at180));
}

TEST_F(SolverEndToEnd, FourStageUnitOverAllLoadSteps)
{
    BuildFourStage(K);
    SetPoint(K, 1000, 80, 50, 1200, 1);
    RunAllLoadSteps(K);
    const float full = K.LoadStepResults(1).Flow;
    EXPECT_GT(full, 0);
    for (int ls = 1; ls <= 3; ++ls) {
        const LoadStepResult& r = K.LoadStepResults(ls);
        EXPECT_EQ(r.Flags & LimitNoGoal, 0) << ls;
        EXPECT_GT(r.Load, 0) << ls;
        if (ls > 1) {
            EXPECT_LT(r.Flow, full) << ls; // unloaded steps pass less gas
        }
    }
    // The last load step stays solved: pressures climb stage by stage.
    for (int s = 2; s <= 4; ++s)
        EXPECT_GT(U.Stages(s).PsPsia, U.Stages(s - 1).PsPsia) << s;
    ExpectFlowsBalance(0.03f);
}

TEST(SolverRealGas, FourStageUnitWithRedlichKwongAndAga8)
{
    for (int method : {1, 2}) {
        auto owner = std::make_unique<Kernel>();
        Kernel& K = *owner;
        if (method == 2) {
            ASSERT_TRUE(UsePipelineGasAGA8(K));
        }
        BuildFourStage(K, method);
        SetPoint(K, 1000, 80, 50, 1200, 1);
        RunLoadStep(K, 1, false, true);
        ASSERT_EQ(K.LimitFlags & LimitNoGoal, 0) << method;
        EXPECT_GT(K.LastFlow, 0) << method;
        const UnitData& U = K.Unit(1);
        for (int s = 1; s <= 4; ++s) {
            EXPECT_LT(U.Stages(s).Zd, 1.0f) << method << " stage " << s;
            EXPECT_GT(U.Stages(s).Zd, 0.8f) << method << " stage " << s;
        }
        for (int s = 1; s < 4; ++s) {
            const float out = ComputeStageFlow(K, s) + MMscfdIn(K, s);
            EXPECT_NEAR(out / ComputeStageFlow(K, s + 1), 1.0f, 0.01f) << method << " stage " << s;
        }
    }
}

// A sweep asks for short passes (the rod-load bounds' divisor of 7): the
// solve still runs its passes in full, since passes cut short leave the
// stages' flows apart.  This point needs three passes; two leave the flows
// apart.  Solved with any divisor it is the point a full solve gives.
TEST_F(SolverEndToEnd, PassDivisorCutsNoPass)
{
    BuildFourStage(K);
    SetPoint(K, 1000, 80, 50, 1200, 1);
    RunLoadStep(K, 1, false, false);
    ASSERT_EQ(K.LimitFlags & LimitNoGoal, 0);
    const float load = K.LastLoad, flow = K.LastFlow, settled = U.Stages(3).PsPsia;
    for (int divisor : {7, 12}) {
        SCOPED_TRACE(divisor);
        K.SolverPassDivisor = divisor;
        SetPoint(K, 1000, 80, 50, 1200, 1);
        K.TraceOn = true;
        K.SolverTrace(0) = 0;
        K.LimitFlags = 0;
        EXPECT_TRUE(SolveUnitGeneral(K));
        EXPECT_EQ(K.SolverTrace(0), 0);
        EXPECT_EQ(U.Stages(3).PsPsia, settled);
        K.TraceOn = false;
        SetPoint(K, 1000, 80, 50, 1200, 1);
        RunLoadStep(K, 1, false, false);
        EXPECT_EQ(K.LastLoad, load);
        EXPECT_EQ(K.LastFlow, flow);
        RunAllLoadSteps(K);
        EXPECT_EQ(K.LoadStepResults(1).Load, load);
        EXPECT_EQ(K.LoadStepResults(1).Flags & LimitNoGoal, 0);
    }
    K.SolverPassDivisor = 1;
}

TEST_F(SolverEndToEnd, StageWithoutWorkingEndsHasNoSolution)
{
    BuildTwoStage(K);
    U.NumLoadSteps = K.NumLoadSteps = 3;
    for (int c : {1, 2}) {
        U.LoadSteps(3).Cyl(c).HEDeact = True;
        U.LoadSteps(3).Cyl(c).CEDeact = True;
    }
    K.TraceOn = false;
    Run(100, 800, 3);
    EXPECT_EQ(K.LimitFlags, LimitNoGoal);
    EXPECT_EQ(K.LastLoad, -2e9f);
    EXPECT_EQ(K.LastFlow, -2e9f);
}

TEST_F(SolverEndToEnd, InterstageCoolerFlowLimitIsReachedAtEquality)
{
    BuildTwoStage(K);
    SetPoint(K, 1000, 80, 100, 800, 1);
    K.LimitFlags = 0;
    ASSERT_TRUE(SolveUnitGeneral(K));
    const float f1 = ComputeStageFlow(K, 1);
    for (float limit : {f1 * 1.001f, f1}) {
        K.Constraints.MaxCoolerFlow(1) = limit;
        SetPoint(K, 1000, 80, 100, 800, 1);
        K.LimitFlags = 0;
        SolveUnitGeneral(K);
        EXPECT_EQ((K.LimitFlags & LimitCoolerFlow) != 0, limit == f1) << limit;
    }
}

TEST_F(SolverEndToEnd, NoSuctionPressureNoSolution)
{
    BuildTwoStage(K);
    SetPoint(K, 1000, 80, 100, 800, 1);
    U.Stages(1).PsFlangePsia = 0;
    K.LimitFlags = 0;
    EXPECT_FALSE(SolveUnitGeneral(K));
    EXPECT_EQ(K.LimitFlags, LimitNoGoal | LimitInvalidPs);
}

TEST(SolverMakers, BalancingEndsWithItsStateCleared)
{
    for (int maker : {1, 14, 6, 32}) {
        auto owner = std::make_unique<Kernel>();
        Kernel& K = *owner;
        BuildTwoStage(K, maker);
        SetPoint(K, 1000, 80, 100, 800, 1);
        RunLoadStep(K, 1, false, true);
        EXPECT_EQ(K.LimitFlags & LimitNoGoal, 0) << maker;
        EXPECT_GT(K.LastFlow, 0) << maker;
        EXPECT_EQ(K.FlowBalance.GeneralRepeats, 0) << maker;
        EXPECT_EQ(K.FlowBalance.GeneralFactor, 0) << maker;
        EXPECT_EQ(K.FlowBalance.Kind6Repeats, 0) << maker;
        const float f1 = ComputeStageFlow(K, 1) + MMscfdIn(K, 1);
        EXPECT_NEAR(f1 / ComputeStageFlow(K, 2), 1.0f, maker == 6 || maker == 32 ? 0.025f : 0.015f) << maker;
    }
}

TEST(SolverMakers, ExternalGasPackageLeavesMakers6And32Unsolved)
{
    auto owner = std::make_unique<Kernel>();
    Kernel& K = *owner;
    BuildTwoStage(K, 32, 6);
    SetPoint(K, 1000, 80, 100, 800, 1);
    RunLoadStep(K, 1, false, true);
    EXPECT_TRUE(K.LimitFlags & LimitNoGoal);
    EXPECT_EQ(K.LastLoad, -2e9f);
}

TEST_F(SolverEndToEnd, OneStageUnitIsLeftAlone)
{
    UnitBuilder(K).OneStageOneCylinder().Finish();
    SetPoint(K, 1000, 80, 100, 300, 1);
    K.FlowBalance.GeneralRepeats = 3;
    const float pd = U.Stages(1).PdPsia;
    EXPECT_TRUE(SolveUnitGeneral(K));
    EXPECT_EQ(K.FlowBalance.GeneralRepeats, 0);
    EXPECT_EQ(U.Stages(1).PdPsia, pd);
}

} // namespace

// Maker code 1 estimates the drop of every cooler: the cooler line shows when
// any cooler of the point reaches the bound of its estimate, whatever the
// coolers after it (here two stages without tube data after a stage-1
// intercooler of two tubes per pass).  The line is the point's own: the same
// unit with roomy tubes shows none.
TEST(CoolerLine, OneCoolerAtItsBoundIsNotClearedByTheNext)
{
    for (const float tubes : {2.0f, 200.0f}) {
        SCOPED_TRACE(tubes);
        auto K = std::make_unique<Kernel>();
        BuildFourStage(*K);
        UnitData& U = K->Unit(1);
        U.OEMID = Code(Maker::Marlow);
        StageData& st = U.Stages(1);
        st.CoolerTubesPerPass = tubes;
        st.CoolerPasses = 2;
        st.CoolerTubeLengthFt = 40;
        st.CoolerTubeOD = 0.75f;
        st.CoolerApproachF = 20;
        SetPoint(*K, 1000, 80, 50, 1200, 1);
        RunLoadStep(*K, 1, false, false);
        ASSERT_NE(K->LastLoad, InvalidResult);
        // The stage-1 cooler's drop at its bound: a fifth of the pressure it
        // was estimated at (the stage's discharge before the drop).
        const float bound = 0.2f * (st.PdPsia + st.PdAdder);
        EXPECT_EQ(K->CoolerWarning != False, tubes < 10) << "drop " << st.PdAdder << ", bound " << bound;
        if (tubes < 10) {
            EXPECT_NEAR(st.PdAdder, bound, 0.02f * bound);
        }
    }
}
