// Steps of the multi-stage unit solvers: the initial split, the pressure
// correction and its limits, the stage evaluation of the maker 6/32 solver
// and the maker-1 balancing factor.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "kernel/Kernel.h"
#include "kernel/UnitSolverSteps.h"

using namespace zolt;
using namespace zolt::solver;

namespace {

struct SolverStepTest : ::testing::Test {
    std::unique_ptr<Kernel> owner = std::make_unique<Kernel>();
    Kernel& K = *owner;
    UnitData& U = K.Unit(1);
    SolveWork W;

    void SetUp() override
    {
        K.CurUnit = 1;
        K.CurGasSet = 1;
        K.AtmPressPSIA = 14.7f;
        U.BaseTemperatureR = 519.67f;
        U.BasePressurePSIA = 14.7f;
        U.SpeedRPM = 1000;
        U.GasMethod = 0; // ideal gas: Z = 1
        for (int s = 1; s <= 6; ++s) {
            StageData& st = U.Stages(s);
            st.CoolerOutTemp = 99999;
            st.Zb = 1;
            st.LubeFactor = 1;
        }
    }
};

TEST_F(SolverStepTest, StageEstimateKeptBelowThreePercentAboveTheNext)
{
    W.N = 2;
    W.P(1) = 1000;
    W.P(2) = 900;
    W.E(1) = W.E(2) = 1;
    W.Lsum = W.Msum = 1;
    EXPECT_TRUE(CorrectAndTest(K, W)); // flows agree
    EXPECT_NEAR(W.P(1), 927.9f, 1e-3);
}

TEST_F(SolverStepTest, FixedStageKeepsItsPressureButPassesItsCorrectionOn)
{
    W.N = 3;
    U.Stages(1).NStageAdjust = 400;
    W.P(1) = 400;
    W.P(2) = 800;
    W.P(3) = 1600;
    W.E(1) = 2;
    W.E(2) = W.E(3) = 1;
    W.Lsum = W.Msum = 1;
    for (int s = 1; s <= 3; ++s)
        W.G(s) = W.H(s) = 1;
    EXPECT_FALSE(CorrectAndTest(K, W));
    EXPECT_EQ(W.P(1), 400);
    EXPECT_EQ(W.P(2), 801); // delta 1 from stage 1 carried into stage 2

    // Two stages with a fixed interstage pressure end the loop whatever the flows.
    W.N = 2;
    EXPECT_TRUE(CorrectAndTest(K, W));
}

TEST_F(SolverStepTest, InitialSplitAndSideStreamSums)
{
    K.NumStages = 3;
    U.Stages(1).PsFlangePsia = 100;
    U.Stages(3).PdPsia = 800;
    U.Stages(1).SSInFlow = 2; // MMscfd entering before stage 2
    U.Stages(2).Zb = 0;       // no base compressibility on stage 2
    U.Stages(2).SSOutFlow = 0.5f;
    ASSERT_TRUE(solver::SetUp(K, W, false));
    EXPECT_NEAR(W.r0, 2.0f, 1e-5);
    EXPECT_NEAR(W.P(1), 200, 1e-3);
    EXPECT_NEAR(W.P(2), 400, 1e-3);
    EXPECT_EQ(W.P(3), 800);
    EXPECT_NEAR(W.D(1), 0, 1e-6);
    const float conv = 519.67f * 0.00144f / 14.7f;
    EXPECT_NEAR(K.SideStreamSum(1), 2 / conv, 1e-3);
    // Stage 2 still carries stage 1's side stream (its own is taken at Z = 1).
    EXPECT_NEAR(K.SideStreamSum(2), 1.5f / conv, 1e-3);

    U.Stages(1).NStageAdjust = 400;
    solver::SetUp(K, W, false);
    EXPECT_NEAR(W.P(1), 414.7f, 1e-3);

    K.NumStages = 1;
    EXPECT_FALSE(solver::SetUp(K, W, false));
}

TEST_F(SolverStepTest, Kind6StageTakesTheFlangeBeforeTheNozzleDrops)
{
    // P(1) is the discharge-nozzle pressure: with a 2 % outlet drop 490 psia
    // lies behind a 500 psia flange.  Stage 2 without a cooler starts 3 % of
    // a compression above stage 1's discharge temperature.
    const struct { float dropPer, P1, Ts1, Td1; } cases[] = {
        {0.02f, 490, 500, 500 * std::pow(2.0f, 0.2f)},
        {0, 250, 700, 700},
    };
    for (const auto& c : cases) {
        W = SolveWork{};
        W.N = 2;
        W.r0 = 2;
        W.Ps = 250;
        W.P(1) = c.P1;
        W.D(1) = 100;
        StageData& s1 = U.Stages(1);
        StageData& s2 = U.Stages(2);
        s1.PdDropPer = c.dropPer;
        s1.TsR = s1.TdR = c.Ts1; // no preheat
        s1.GasK = 1.25f;
        s1.InvK = 0.8f;
        s1.OneMinusInvK = 0.2f;
        s2.OneMinusInvK = 0.2f;
        U.BaseEfficiency = 0.95f;
        EvaluateStageKind6(K, W, 1);
        EXPECT_NEAR(s1.TdR, c.Td1, 1e-2) << c.P1;
        EXPECT_EQ(s2.PsPsia, c.P1);
        EXPECT_NEAR(s2.TsR, c.Td1 * std::pow(1.03f / 0.97f, 0.2f), 1e-2) << c.P1;
    }
    EXPECT_NEAR(700 * std::pow(1.03f / 0.97f, 0.2f), 708.45f, 0.01f);
}

TEST_F(SolverStepTest, BalancingFactorSteps)
{
    const struct { float start, diff, factor; int repeats; } cases[] = {
        {0, 1.0f, 1.015f, 1},     // a first step starts from 1
        {0, -5.0f, 0.985f, 1},    // at most 0.3 / 20 a step
        {1.04f, 0.3f, 1.05f, 15}, // the bound makes the next solve the last
        {0.955f, -0.3f, 0.95f, 15},
    };
    for (const auto& c : cases) {
        FlowBalanceData fb;
        fb.GeneralFactor = c.start;
        AdvanceBalanceFactor(fb, c.diff);
        EXPECT_NEAR(fb.GeneralFactor, c.factor, 1e-6) << c.diff;
        EXPECT_EQ(fb.GeneralRepeats, c.repeats) << c.diff;
    }
}

} // namespace
