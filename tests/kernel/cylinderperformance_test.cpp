// Volumetric efficiency, slippage and the end power terms.
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/CylinderPerformance.h"
#include "kernel/Kernel.h"
#include "testsupport/UnitBuilder.h"

using namespace zolt;
using namespace zolt::test;

namespace {

class EndPerformance : public ::testing::Test {
protected:
    void SetUp() override
    {
        UnitBuilder(K).OneStageOneCylinder().Finish();
        SetPoint(K, 1000, 80, 100, 300);
        K.LimitFlags = K.WarningFlags = 0;
    }
    CylinderData& C() { return K.Unit(1).Cylinders(1); }
    UnitData& U() { return K.Unit(1); }
    // Head end at ratio r, compressibility ratio zr and clearance cl.
    void HeadEnd(float r, float zr, float cl)
    {
        C().HE.Ratio = r;
        C().HE.ZRatio = zr;
        C().HE.Clearance = cl;
        ComputeCylinderPerformance(K, 1);
    }
    Kernel K;
};

} // namespace

TEST_F(EndPerformance, SlippageByMaker)
{
    struct {
        int oem;
        float r, slip;
    } cases[] = {{0, 4, 0.035f}, {0, 3, 0.03f}, {1, 4, 0.04f}, {1, 3, 0.035f}, {3, 2, 0.0196f}, {14, 2, 0.02f}};
    U().MaxRatioForVE = 3.5f;
    for (const auto& c : cases) {
        U().OEMID = c.oem;
        HeadEnd(c.r, 1, 0.05f);
        EXPECT_NEAR(C().HE.VESlippage, c.slip, 1e-6f) << c.oem << " r " << c.r;
    }
}

TEST_F(EndPerformance, IncludedSlippageReducesTheStoredEfficiency)
{
    HeadEnd(3, 1, 0.1f);
    const float ve = C().HE.VE;
    EXPECT_FLOAT_EQ(C().HE.VESlippage, 0.03f);
    U().IncludeSlippage = True;
    HeadEnd(3, 1, 0.1f);
    EXPECT_FLOAT_EQ(C().HE.VESlippage, 0.0f);
    EXPECT_NEAR(C().HE.VE, ve - 0.03f, 1e-6f);
}

TEST_F(EndPerformance, EfficiencyAboveMaximumIsThrottling)
{
    U().MaxVE = 0.98f;
    HeadEnd(1, 1, 0.1f);
    EXPECT_FLOAT_EQ(C().HE.VE, 0.98f);
    EXPECT_EQ(K.LimitFlags & LimitThrottling, 0);
    HeadEnd(1, 0.9f, 0.1f); // 0.98 - (0.9 - 1) x 0.1 = 0.99
    EXPECT_FLOAT_EQ(C().HE.VE, 0.98f);
    EXPECT_TRUE(K.LimitFlags & LimitThrottling);
}

TEST_F(EndPerformance, NegativeEfficiencyBlanksOffAtSlippagePlusOneThousandth)
{
    // 1 - (3^(1/1.28) - 1) x cl = -0.2
    const float cl = 1.2f / (std::pow(3.0f, 1 / 1.28f) - 1);
    HeadEnd(3, 1, cl);
    EXPECT_NEAR(C().HE.VE, 0.031f, 1e-6f);
    EXPECT_EQ(K.LimitFlags & (LimitLowVE | LimitBlankOff), LimitLowVE | LimitBlankOff);
}

TEST_F(EndPerformance, InactiveEndReadsFullEfficiency)
{
    C().CE.Active = False;
    C().CE.Ratio = 2;
    C().CE.ZRatio = 1;
    HeadEnd(2, 1, 0.1f);
    EXPECT_FLOAT_EQ(C().CE.VE, 1.0f);
    EXPECT_NEAR(C().CE.VEd, 1 / std::pow(2.0f, 1 / 1.28f), 1e-6f);
}

TEST_F(EndPerformance, DischargeEfficiencyCheck)
{
    U().MinDischargeVE = 0;
    HeadEnd(3, 1, 0.1f);
    EXPECT_FLOAT_EQ(U().MinDischargeVE, 0.1f);
    EXPECT_EQ(K.WarningFlags & WarnLowDischargeVE, 0);

    // VEd = VE / r^(1/k) below 0.1: a warning below 600 RPM, a limit above.
    U().MinCalcVE = 0.01f;
    const float cl = 0.9f / (std::pow(8.0f, 1 / 1.28f) - 1);
    K.CurSpeed = 500;
    HeadEnd(8, 1, cl);
    EXPECT_TRUE(K.WarningFlags & WarnLowDischargeVE);
    EXPECT_EQ(K.LimitFlags & LimitLowVE, 0);
    K.CurSpeed = 600;
    HeadEnd(8, 1, cl);
    EXPECT_TRUE(K.LimitFlags & LimitLowVE);
}

TEST_F(EndPerformance, FrameModelSlippage)
{
    K.CurSpeed = 1000;
    EXPECT_NEAR(ModelSlippageFraction(K, 101, 1), (4.294e-6f * 1e6f + 2.755f + 701.289f / 1000) / 100, 1e-6f);
    EXPECT_NEAR(ModelSlippageFraction(K, 102, 3), (4.815e-6f * 1e6f + 0.3065f + 966.372f / 1000) / 100, 1e-6f);
    EXPECT_FLOAT_EQ(ModelSlippageFraction(K, 102, 4), 0.0f);
    EXPECT_FLOAT_EQ(ModelSlippageFraction(K, 103, 1), 0.0f);
}

TEST_F(EndPerformance, BlankedActiveEndCarriesTheLoadAllowance)
{
    U().CylinderLoadAllowance = 7;
    K.ParasiticFactorHE(1, 1) = 2;
    C().HE.VE = 0.04f;
    ComputeCylinderPowers(K);
    EXPECT_FLOAT_EQ(C().HE.ValveLossPower, 0.0f);
    EXPECT_FLOAT_EQ(C().HE.ParasiticPower, 14.0f);
    EXPECT_GT(C().HE.GasPower, 0.0f);
}

TEST_F(EndPerformance, DeactivatedEndBypassLossFactor)
{
    C().HE.Active = False;
    C().HE.BypassUsePs = True;
    auto parasitic = [&](float rf) {
        C().HE.SuctionRfDeact = rf;
        ComputeCylinderPowers(K);
        return C().HE.ParasiticPower / rf;
    };
    const float at30 = parasitic(30), at40 = parasitic(40);
    EXPECT_NEAR(at40 / at30, 2.5f / 2.0f, 1e-5f);
    U().OEMID = 39;
    EXPECT_NEAR(parasitic(40) / parasitic(30), 1.0f, 1e-5f);
}

TEST_F(EndPerformance, NoGoalZeroesEveryPowerTerm)
{
    K.LimitFlags = LimitNoGoal;
    ComputeCylinderPowers(K);
    for (CylinderEndData* e : {&C().HE, &C().CE}) {
        EXPECT_EQ(e->GasPower + e->ValveLossPower + e->ParasiticPower, 0.0f);
        EXPECT_EQ(e->Zs, 1.0f);
        EXPECT_EQ(e->ZRatio, 1.0f);
    }
}

TEST_F(EndPerformance, VolumetricTuningScalesPowerOfTheLoadStep)
{
    ComputeCylinderPowers(K);
    const float gas = C().HE.GasPower;
    CoefRow8& row = K.Constraints.VETuneCoef(K.KernelLoadStep);
    row(0) = 0.5f;
    row(1) = 0.5f; // factor 0.5 + 0.5 VE
    ComputeCylinderPowers(K);
    EXPECT_NEAR(C().HE.GasPower, gas * (0.5f + 0.5f * C().HE.VE), 1e-3f * gas);
}
