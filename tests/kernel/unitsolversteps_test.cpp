// Steps of the multi-stage unit solvers: the initial split, the pressure
// correction and its limits, the stage evaluation of the maker 6/32 solver
// and the maker-1 balancing factor.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "kernel/CylinderPerformance.h"
#include "kernel/GasMethods.h"
#include "kernel/GasTerms.h"
#include "kernel/Kernel.h"
#include "kernel/LimitBits.h"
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

// A two-stage pass at ratio 1 on stage 1 and 2 on stage 2.
struct StageEvaluationTest : SolverStepTest {
    void SetUp() override
    {
        SolverStepTest::SetUp();
        K.NumStages = 2;
        W.N = 2;
        W.r0 = 2;
        W.P(1) = 100;
        W.P(2) = 200;
        W.D(1) = W.D(2) = 100;
        U.MaxVE = 1;
        U.MaxRatioForVE = 3.5f;
        for (int s = 1; s <= 2; ++s) {
            StageData& st = U.Stages(s);
            st.TsR = st.TdR = 540;
            st.GasK = 1.25f;
            st.InvK = 0.8f;
            st.OneMinusInvK = 0.2f;
            st.AvgClearance = 0.1f;
        }
    }
    float Stage2Flow()
    {
        W.Ps = 100;
        W.Flow = 10;
        EvaluateStageGeneral(K, W, 2);
        return W.Flow;
    }
};

TEST_F(StageEvaluationTest, MakersPreheatTheSuctionGas)
{
    const struct { int oem; float TsR, Tin; } cases[] = {
        {4, 459.67f, 439.1865f}, // (19 Tin) / 20 + 2.5 at ratio 1
        {4, 469.67f, 469.67f},   // only below 469.67 degR
        {33, 500, 502.37464f},   // + (559.69 - Tin)^2 / 1500
        {33, 559.69f, 559.69f},
        {0, 500, 500},
    };
    for (const auto& c : cases) {
        U.OEMID = c.oem;
        U.Stages(1).TsR = U.Stages(1).TdR = c.TsR;
        W.Ps = 100;
        EvaluateStageGeneral(K, W, 1);
        EXPECT_NEAR(W.T(1), c.Tin, 1e-3) << c.oem << " " << c.TsR;
    }
}

TEST_F(StageEvaluationTest, VariableSideStreamsReferTheFlowToStageOne)
{
    U.Stages(1).MethodCoef(1) = 0.25f; // side-stream fraction 0.25
    const float plain = Stage2Flow();
    U.Stages(1).SSVariableFlag = 1000; // a quarter of what stage 2 takes leaves
    EXPECT_NEAR(Stage2Flow() / plain, 0.8f, 1e-5);
    U.Stages(1).SSVariableFlag = -1000; // a quarter of stage 1's gas joins
    EXPECT_NEAR(Stage2Flow() / plain, 4.0f / 3.0f, 1e-5);
}

TEST_F(StageEvaluationTest, SideStreamTemperatureMixesIntoTheSuction)
{
    U.GasMethod = 1;
    K.StageTc(2) = 360;
    K.StagePc(2) = 670;
    U.Stages(1).SSInFlow = 1;
    U.Stages(1).SSInTemp = 100; // 559.67 degR
    K.SideStreamSum(1) = 10;    // as much as the main flow
    Stage2Flow();
    EXPECT_NEAR(W.T(2), (540 + 559.67f) / 2, 1e-3);
}

// Both solvers hand the next stage the gas out of the intercooler (never
// warmer than the discharge) or, without one, the discharge itself, less the
// next stage's drop: stage 1 here discharges at 759.67 degR (ratio 1).
TEST_F(StageEvaluationTest, NextStageStartsAtItsGasLessItsDrop)
{
    const float warmed = std::pow(1.03f / 0.97f, 0.2f); // makers 6 and 32 without a cooler
    const struct { float coolerF, drop, general, kind6; } cases[] = {
        {120, 0, 579.67f, 579.67f},   {120, 20, 559.67f, 559.67f},
        {400, 20, 739.67f, 739.67f}, // a cooler outlet above the discharge
        {99999, 0, 759.67f, 759.67f * warmed}, {99999, 20, 739.67f, 759.67f * warmed - 20},
    };
    for (bool kind6 : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << (kind6 ? "maker 6/32" : "general") << ", cooler " << c.coolerF
                                            << ", drop " << c.drop);
            U.Stages(1).TsR = U.Stages(1).TdR = 759.67f;
            U.Stages(1).CoolerOutTemp = c.coolerF;
            U.Stages(2).TempDrop = c.drop;
            W.TdPending(1) = true;
            W.Ps = 100;
            W.P(1) = 100;
            if (kind6)
                EvaluateStageKind6(K, W, 1);
            else
                EvaluateStageGeneral(K, W, 1);
            ASSERT_NEAR(U.Stages(1).TdR, 759.67f, 1e-3);
            EXPECT_NEAR(U.Stages(2).TsR, kind6 ? c.kind6 : c.general, 1e-3);
        }
    }
}

// Maker code 4's slippage in a pass is the cylinder ends' slippage of the same
// real-gas state: the clearance gas re-expands by R^(1/k) x Zs / Zd.
TEST_F(StageEvaluationTest, Maker4SlippageOfARealGasAsTheEndsHaveIt)
{
    U.OEMID = 4;
    U.GasMethod = 1;
    U.StrokeIn = 5;
    K.CurSpeed = 1000;
    K.StageTc(2) = 360;
    K.StagePc(2) = 670;
    StageData& st = U.Stages(2);
    st.SG = 0.65f;
    st.AvgBoreIn = 10;
    W.P(2) = 400; // ratio 4: the Z term applies
    const float flow = Stage2Flow();
    const float Ps = 100, r = 4;
    const float Zs = ZByGasMethod(K, 2, Ps, st.TsR, 0);
    const float Zd = ZByGasMethod(K, 2, W.P(2), st.TdR, 1);
    ASSERT_GT(std::fabs(Zs / Zd - 1), 0.002f);
    const float ve = flow * Zs * W.T(2) / (Ps * W.D(2));
    const float slip = Maker4SlippageFraction(st.SG, st.InvK, r, Zs / Zd, Zs, st.TsR, Ps, st.AvgBoreIn, 1000, 5);
    EXPECT_NEAR(ve, U.MaxVE - slip - st.AvgClearance * (std::pow(r, st.InvK) * Zs / Zd - 1), 1e-4);
}

// The same slippage worked by hand, with Zs 0.98 and Zd 0.92 from a fitted Z
// of 1 - 0.0002 P: the clearance gas's real volume ratio R^F = R^(1/k) x
// Zs / Zd gives F = 0.8 + ln(0.98 / 0.92) / ln 4 = 0.845574, a slippage of
// 0.062447 and a VE of 0.714640 (the inverse ratio Zd / Zs would give F =
// 0.754426 and a VE of 0.720033).
TEST_F(StageEvaluationTest, Maker4SlippageTakesTheRealGasVolumeRatio)
{
    U.OEMID = 4;
    U.GasMethod = 5;
    U.StrokeIn = 5;
    K.CurSpeed = 1000;
    U.ZFitCoef(1) = 1;
    U.ZFitCoef(3) = -0.0002f;
    StageData& st = U.Stages(2);
    st.SG = 0.65f;
    st.AvgBoreIn = 10;
    W.P(2) = 400; // ratio 4
    const float flow = Stage2Flow();
    const float ve = flow * 0.98f * W.T(2) / (100 * W.D(2));
    EXPECT_NEAR(ve, 0.714640f, 2e-5);
}

// Maker code 4 takes its slippage correlation whenever Zs is positive: a
// Zd the Z check rejected (-1) leaves it in force at a ratio (here 2) where
// the correlation does not read Zd, and the pass takes 1 in its place (a
// -1 would turn the clearance term round).
TEST_F(StageEvaluationTest, Maker4SlippageWithoutADischargeZ)
{
    U.OEMID = 4;
    U.GasMethod = 1;
    U.StrokeIn = 5;
    K.CurSpeed = 1000;
    K.LimitChecksMask = LimitZFactor;
    K.StageTc(2) = 900; // a vapour at 100 psia and 540 degR, a liquid at 200 psia
    K.StagePc(2) = 600;
    StageData& st = U.Stages(2);
    st.SG = 1.5f;
    st.AvgBoreIn = 10;
    const float flow = Stage2Flow();
    const float Ps = 100, r = 2;
    const float Zs = ZByGasMethod(K, 2, Ps, st.TsR, 0);
    const float Zd = ZByGasMethod(K, 2, W.P(2), st.TdR, 1);
    ASSERT_GT(Zs, 0);
    ASSERT_EQ(Zd, -1);
    const float ve = flow * Zs * W.T(2) / (Ps * W.D(2));
    const float slip = Maker4SlippageFraction(st.SG, st.InvK, r, Zs / Zd, Zs, st.TsR, Ps, st.AvgBoreIn, 1000, 5);
    EXPECT_GT(std::fabs(slip - 0.01f * r), 1e-3f);
    EXPECT_NEAR(ve, U.MaxVE - slip - st.AvgClearance * (std::pow(r, st.InvK) * Zs - 1), 1e-4);
}

// A pass of either solver never works with a Z the method rejects: with the
// Z check on, the -1 of a rejected suction or discharge Z enters the flow,
// its sensitivities and the sums as the 1 that the check off gives, not as a
// negative compressibility.
TEST_F(StageEvaluationTest, ARejectedZEntersAPassAsOne)
{
    U.GasMethod = 1;
    U.BaseEfficiency = 0.97f;
    K.StageTc(2) = 900; // a vapour at 100 psia and 540 degR, a liquid at 200 psia
    K.StagePc(2) = 600;
    struct Pass {
        float flow, G, H, Lsum;
    };
    auto evaluate = [&](int oem, float Ps, std::int32_t check) {
        U.OEMID = oem;
        K.LimitChecksMask = check;
        W.Ps = Ps;
        W.Flow = 10;
        W.Lsum = W.Msum = 0;
        W.Hprev = 1;
        U.Stages(2).TsR = U.Stages(2).TdR = 540;
        if (oem == 32)
            EvaluateStageKind6(K, W, 2);
        else
            EvaluateStageGeneral(K, W, 2);
        return Pass{W.Flow, W.G(2), W.H(2), W.Lsum};
    };
    const struct { int oem; float Ps; } cases[] = {{0, 100}, {0, 200}, {32, 100}, {32, 200}};
    for (const auto& c : cases) {
        const Pass off = evaluate(c.oem, c.Ps, 0);
        K.LimitFlags = 0;
        const Pass on = evaluate(c.oem, c.Ps, LimitZFactor);
        ASSERT_NE(K.LimitFlags & LimitZFactor, 0) << c.oem << " " << c.Ps; // a Z was rejected
        EXPECT_GT(on.flow, 0) << c.oem << " " << c.Ps;
        EXPECT_EQ(on.flow, off.flow) << c.oem << " " << c.Ps;
        EXPECT_EQ(on.G, off.G) << c.oem << " " << c.Ps;
        EXPECT_EQ(on.H, off.H) << c.oem << " " << c.Ps;
        EXPECT_EQ(on.Lsum, off.Lsum) << c.oem << " " << c.Ps;
    }
}

// Maker codes 6 and 32: the gas joining before stage 2 mixes its temperature
// into stage 2's suction once.  With a dynamic k (and with gas method 2) the
// pass hands stage 2 the mixed temperature already; the evaluation of stage 2
// warms that gas by the bore rule and mixes nothing more.
TEST_F(StageEvaluationTest, Kind6SideStreamTemperatureMixesOnce)
{
    U.OEMID = 32;
    U.BaseEfficiency = 0.97f;
    U.Stages(1).SSInFlow = 1;
    U.Stages(1).SSInTemp = 100; // 559.67 degR
    K.SideStreamSum(1) = 5;
    for (int s = 1; s <= 2; ++s) {
        U.Stages(s).UseDynamicGasK = True;
        U.Stages(s).CpCoef(0) = 8.5f; // k = 1.304854 at any temperature
    }
    for (int method : {1, 2}) {
        SCOPED_TRACE(method);
        U.GasMethod = method;
        W.Ps = 100;
        W.Flow = 0;
        W.tFirst = 1;
        U.Stages(1).TsR = U.Stages(1).TdR = 540;
        U.Stages(2).TsR = U.Stages(2).TdR = 540;
        const float exponent = U.Stages(2).OneMinusInvK;
        EvaluateStageKind6(K, W, 1);
        const float main = W.Flow;
        ASSERT_GT(main, 0);
        // Stage 1 at ratio 1 discharges at 540 degR; no cooler before stage 2.
        const float fromStage1 = std::pow(1.03f / 0.97f, exponent) * 540;
        const float mixed = (5 * 559.67f + main * fromStage1) / (5 + main);
        ASSERT_NEAR(U.Stages(2).TsR, mixed, 1e-2);
        const float handedTd = U.Stages(2).TdR;
        W.Ps = 100;
        EvaluateStageKind6(K, W, 2);
        EXPECT_NEAR(W.T(2), mixed + 0.02f * (handedTd - mixed), 1e-2);
        // Stage 2 compresses that gas (ratio 2).
        EXPECT_NEAR(U.Stages(2).TdR, std::pow(2.0f, U.Stages(2).OneMinusInvK) * W.T(2), 1e-2);
    }
}

// Maker codes 6 and 32: the stage's VE follows the base efficiency, and the
// dry-gas fraction is held between 0.95 and 1 (a negative humidity term
// would otherwise add gas).
TEST_F(StageEvaluationTest, Kind6VolumetricEfficiencyAndDryGasBounds)
{
    U.OEMID = 32;
    U.BaseEfficiency = 0.97f;
    const float Ps = 100, r = 2, Tin = 540;
    const float vapour = static_cast<float>(WaterVaporPressure(K, Tin - 459.67f));
    ASSERT_GT(vapour, 0);
    const float ve = (0.97f - (r - 1) / (1.691f * r + 49.57f)) * (1 - (std::pow(r, 0.8f) - 1) * 0.1f);
    const struct { float t, used; } cases[] = {{0.9f, 0.95f}, {1.02f, 1}, {0.97f, 0.97f}};
    W.P(1) = r * Ps;
    for (const auto& c : cases) {
        U.Gas(1).Humidity = (1 - c.t) * Ps / vapour;
        W.Ps = Ps;
        U.Stages(1).TsR = U.Stages(1).TdR = Tin; // no preheat
        EvaluateStageKind6(K, W, 1);
        EXPECT_NEAR(W.Flow / (Ps * ve * W.D(1) / Tin), c.used, 1e-5) << c.t;
    }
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
