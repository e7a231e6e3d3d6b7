// Stage correction, drop allowance, side-stream blending, maker power
// multipliers, constraint curves and valve-loss type curves.
#include <gtest/gtest.h>

#include "kernel/Kernel.h"
#include "kernel/StageHelpers.h"
#include "testsupport/UnitBuilder.h"

using namespace zolt;
using namespace zolt::test;

namespace {

// Googletest builds a new fixture object for each TEST_F, so tables, flags and coefficients that
// one test writes into K never reach the next.
class StageHelpers : public ::testing::Test {
protected:
    void SetUp() override
    {
        UnitBuilder(K).Frame(5, 1200, 800).Stage(1, 0.65f, 1.28f).Stage(2, 0.65f, 1.28f).Finish();
    }
    StageData& S(int s) { return K.Unit(1).Stages(s); }
    Kernel K;
};

} // namespace

// The expected values are 5 % of the pressure at 10, 3 % at 35, 2 % at 250.1 and 1 % at 1000 and
// 2000. Just below a band edge the allowance is held down: 34.9 gives 1.0 rather than 1.745, and
// 250 gives 5.0 rather than 7.5.
TEST_F(StageHelpers, PressureDropAllowanceBands)
{
    struct {
        float p, expected;
    } cases[] = {{34.9f, 1.0f}, {10.0f, 0.5f}, {35.0f, 1.05f}, {250.0f, 5.0f},
                 {250.1f, 5.002f}, {1000.0f, 10.0f}, {2000.0f, 20.0f}};
    // Stage 2 keeps the first-stage exemption out of these values, although the flag is true.
    for (const auto& c : cases)
        EXPECT_NEAR(PressureDropAllowance(K, c.p, 2, true), c.expected, 1e-4f) << c.p;
}

TEST_F(StageHelpers, FirstStageRuleTakesNoAllowanceForMakers3And14Only)
{
    for (int oem : {3, 14, 0, 4}) {
        K.Unit(1).OEMID = oem;
        // 3.0 is the plain 3 % of 100. It drops to 0 only where stage 1, a true flag and maker 3
        // or 14 come together; the two calls below change one of these at a time.
        const float expected = (oem == 3 || oem == 14) ? 0.0f : 3.0f;
        EXPECT_FLOAT_EQ(PressureDropAllowance(K, 100, 1, true), expected) << oem;
        EXPECT_FLOAT_EQ(PressureDropAllowance(K, 100, 1, false), 3.0f) << oem;
        EXPECT_FLOAT_EQ(PressureDropAllowance(K, 100, 2, true), 3.0f) << oem;
    }
}

TEST_F(StageHelpers, BlendWithNegativeTotalFlowUsesEqualWeights)
{
    K.Unit(1).GasMethod = 1;
    // A negative sum cannot serve as a weight, so both sides count half: (8 + 10) / 2 = 9 for the
    // coefficient, and 100 F, taken as 559.67 R, with 600 R gives 579.835 R in t.
    K.SideStreamSum(1) = -3;
    S(1).MixCpCoef(0) = 8;
    S(2).CpCoef(0) = 10;
    S(1).SSInTemp = 100;
    float t = 600;
    BlendStageValues(K, t, 1, 2, 2, true);
    EXPECT_FLOAT_EQ(S(2).MixCpCoef(0), 9.0f);
    EXPECT_FLOAT_EQ(t, (559.67f + 600.0f) / 2);

    K.Unit(1).GasMethod = 6; // the external package mixes its own gas
    // Clears the 9 left by the first blend; otherwise a skipped blend could not be told from a
    // repeated one.
    S(2).MixCpCoef(0) = 0;
    BlendStageValues(K, t, 1, 2, 2, true);
    EXPECT_EQ(S(2).MixCpCoef(0), 0.0f);
}

TEST_F(StageHelpers, EmptyStageTableGivesNoDrop)
{
    // Plausible pressures and clearance leave the unfilled table as the only reason for a result
    // of 0.
    S(1).PsPsia = 100;
    S(1).PdPsia = 300;
    S(1).AvgClearance = 0.15f;
    for (int kind : {0, 1})
        EXPECT_EQ(InterpolateStageTable(K, 1, 1, kind), 0.0f);
}

TEST_F(StageHelpers, StageTableBlendsCornersAndSquares)
{
    StageDropEntry& e = K.Run.StageDropTable(1, 0);
    const float v[14] = {0.1f, 0.2f, 1, 3, 0, 0, 1, 3, 1, 3, 0, 0, 0, 0};
    std::copy(v, v + 14, e.v);
    S(1).PsPsia = 100;
    S(1).PdPsia = 200; // ratio 2: halfway along the ratio axis
    S(1).AvgClearance = 0.1f;
    // The order matters: squaring the corner values before averaging would give (1 + 9) / 2 = 5.
    EXPECT_FLOAT_EQ(InterpolateStageTable(K, 1, 1, 0), 4.0f); // (1 + 3) / 2, squared
}

TEST_F(StageHelpers, StageCorrectionFactorIsBoundedAndIdentityByDefault)
{
    S(1).Ratio = 3;
    K.Unit(1).SpeedRatio = 0.8f;
    EXPECT_FLOAT_EQ(StageCorrectionFactor(K, 0, 1), 1.0f);
    // A reference into the constraints, so each later write to row changes what the next call
    // computes.
    CoefRow8& row = K.Constraints.AuxTune(1).Row(1);
    for (int i = 0; i <= 7; ++i)
        row(i) = 0;
    // All-zero coefficients would give 0, which the lower bound lifts to 0.85; 1.3 is cut to 1.15
    // below, and 1.1 lies between the bounds and passes unchanged.
    EXPECT_FLOAT_EQ(StageCorrectionFactor(K, 0, 1), 0.85f);
    row(0) = 1.3f;
    row(4) = 1;
    EXPECT_FLOAT_EQ(StageCorrectionFactor(K, 0, 1), 1.15f);
    row(0) = 1.1f;
    EXPECT_FLOAT_EQ(StageCorrectionFactor(K, 0, 1), 1.1f);
    EXPECT_FLOAT_EQ(StageCorrectionFactor(K, 0, 5), 1.0f); // above NumStages
    EXPECT_FLOAT_EQ(StageCorrectionFactor(K, 2, 1), 1.0f);
    // The unit-flow factor reads row 7 with the last stage's ratio.
    CoefRow8& flow = K.Constraints.AuxTune(1).Row(7);
    flow(0) = 0.9f;
    flow(1) = 0.01f;
    S(2).Ratio = 2;
    // 0.9 + 0.01 * 2 = 0.92. Stage 1 is passed, but its ratio of 3 would give 0.93, so this value
    // shows that stage 2's ratio is used.
    EXPECT_FLOAT_EQ(StageCorrectionFactor(K, 1, 1), 0.92f);
}

TEST_F(StageHelpers, MakerPowerMultipliers)
{
    S(1).MethodCoef(1) = 1;
    S(1).MethodCoef(2) = 2;
    S(1).MethodCoef(3) = 3;
    // A ratio below 1.01 is raised to it, so the polynomial gives 1 + 2.02 + 3.0603 = 6.0803.
    S(1).Ratio = 0.9f;
    EXPECT_FLOAT_EQ(StageRatioPoly(K, 1), 1 + 2 * 1.01f + 3 * 1.01f * 1.01f);

    // Cubic form: g = M1 + r (M2 + r (M3 + M7 r)).
    for (int i = 1; i <= 9; ++i)
        S(1).MethodCoef(i) = 0;
    S(1).Ratio = 2;
    S(1).MethodCoef(1) = 0.05f;
    // 1 / 0.05 would be 20, but the multiplier stops at 10. At the other end g = 2 is held to
    // 1.05, while 0.8 is inverted as it stands.
    EXPECT_FLOAT_EQ(StageRatioInverse(K, 1), 10.0f);
    S(1).MethodCoef(1) = 2;
    EXPECT_FLOAT_EQ(StageRatioInverse(K, 1), 1 / 1.05f);
    S(1).MethodCoef(1) = 0.8f;
    EXPECT_FLOAT_EQ(StageRatioInverse(K, 1), 1 / 0.8f);
    // Quadratic form without a real root.
    S(1).MethodCoef(9) = 2000;
    S(1).MethodCoef(7) = 1;
    S(1).MethodCoef(1) = 100;
    S(1).MethodCoef(3) = 0;
    S(1).MethodCoef(2) = 0;
    EXPECT_FLOAT_EQ(StageRatioInverse(K, 1), 10.0f); // g negative
    S(1).MethodCoef(1) = -100;
    EXPECT_FLOAT_EQ(StageRatioInverse(K, 1), 4.0f); // no real root
}

TEST_F(StageHelpers, CurveLimitsFlagOnlyActiveViolatedRows)
{
    SearchCurveLimit(K, 100, 560, 300, 700);
    EXPECT_EQ(K.LimitFlags, 0);

    // F1: pressure limit 500 psia at any temperature.
    K.Constraints.FGCoef(0, 0) = 500;
    SearchCurveLimit(K, 100, 560, 300, 700);
    EXPECT_EQ(K.LimitFlags, 0);
    // Reaching the limit exactly already counts as a violation; 300 against the same 500 raised
    // nothing.
    SearchCurveLimit(K, 100, 560, 500, 700);
    EXPECT_EQ(K.LimitFlags, LimitLiquids | LimitNoGoal);

    // A row of zeros is an active curve that every positive pressure violates.
    K.LimitFlags = 0;
    K.Constraints.FGCoef(0, 0) = 1;
    K.Constraints.FGCoef(4, 0) = 0;
    SearchCurveLimit(K, 100, 560, 300, 700);
    EXPECT_EQ(K.LimitFlags, LimitLiquids | LimitNoGoal);
}

// Types 1 and 2 are cubics in the efficiency, written out here with its square and cube: 0.64 and
// 0.512 for 0.8. Type 1 then comes to about 0.01248.
TEST(TypeCurves, ValuesAtTypicalEfficiencies)
{
    EXPECT_NEAR(TypeCurveValue(1, 0.8f), (1113.303 * 0.8 - 336.912 * 0.64 - 308.203 * 0.512 - 0.543171) * 0.000024161783,
                1e-7);
    EXPECT_NEAR(TypeCurveValue(2, 0.5f), (1662.487 * 0.5 - 1435.939 * 0.25 + 241.745 * 0.125 - 0.602126) * 0.000024161783,
                1e-7);
    EXPECT_FLOAT_EQ(TypeCurveValue(3, 0.1f), 0.012684936f);
    // A type without a curve adds exactly 0, hence the exact comparison.
    EXPECT_EQ(TypeCurveValue(4, 0.5f), 0.0f);
}
