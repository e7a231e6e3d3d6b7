// Stage ratio checks, end discharge temperatures and the makers' suction
// heating of deactivated ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "kernel/CylinderEnds.h"
#include "kernel/Kernel.h"
#include "testsupport/UnitBuilder.h"

using namespace zolt;
using namespace zolt::test;

namespace {

class CylinderEnds : public ::testing::Test {
protected:
    void SetUp() override
    {
        UnitBuilder(K).OneStageOneCylinder().Finish();
        SetPoint(K, 1000, 80, 100, 300);
        K.LimitFlags = K.WarningFlags = 0;
    }
    StageData& S() { return K.Unit(1).Stages(1); }
    CylinderData& C() { return K.Unit(1).Cylinders(1); }
    // Flange pressures straight into the stage, then a solve.
    void SolveAt(float psFlange, float pdFlange)
    {
        S().PsFlangePsia = psFlange;
        S().PdFlangePsia = pdFlange;
        SolveCylinderEnds(K, 1);
    }
    Kernel K;
};

} // namespace

TEST_F(CylinderEnds, SuctionAboveDischargeIsThrottling)
{
    SolveAt(100, 90);
    EXPECT_FLOAT_EQ(S().PdFlangePsia, 100.1f);
    EXPECT_FLOAT_EQ(S().Ratio, 1.0f);
    EXPECT_TRUE(K.LimitFlags & LimitThrottling);
    EXPECT_TRUE(K.LimitFlags & LimitLowRatio); // MinCompressionRatio 1.02
}

TEST_F(CylinderEnds, NoSuctionPressureIsNoGoalButEndsAreSolved)
{
    C().HE.TdR = 0;
    SolveAt(0, 90);
    EXPECT_FLOAT_EQ(S().Ratio, 1.0f);
    EXPECT_FLOAT_EQ(S().PsFlangePsia, 1.0f);
    EXPECT_TRUE(K.LimitFlags & LimitNoGoal);
    EXPECT_GT(C().HE.TdR, 0.0f);
}

TEST_F(CylinderEnds, RatioChecksSetWarningsOrLimits)
{
    struct {
        float ratio;
        std::int32_t limits, warnings;
    } cases[] = {{1.05f, 0, WarnLowRatio},
                 {1.01f, LimitLowRatio, 0},
                 {6.0f, 0, WarnHighRatio},
                 {11.0f, LimitHighRatio, 0},
                 {3.0f, 0, 0}};
    for (const auto& c : cases) {
        K.LimitFlags = K.WarningFlags = 0;
        SolveAt(100, 100 * c.ratio);
        EXPECT_EQ(K.LimitFlags & (LimitLowRatio | LimitHighRatio), c.limits) << c.ratio;
        EXPECT_EQ(K.WarningFlags & (WarnLowRatio | WarnHighRatio), c.warnings) << c.ratio;
    }
}

TEST_F(CylinderEnds, InactiveEndTakesTheActiveEndsDischargeTemperature)
{
    C().HE.Active = False;
    SolveAt(114.7f, 314.7f);
    EXPECT_FLOAT_EQ(C().HE.TdR, C().CE.TdR);
    EXPECT_GT(C().CE.TdR, C().CE.TsR);
}

// A stage rise of 200 degR on a 10 in average bore gives x = 8 and an
// allowance of 20 - 8 = 12 on the deactivated end; a rise of 600 gives none.
TEST_F(CylinderEnds, HeatingAllowanceOfDeactivatedEnd)
{
    struct {
        int oem;
        float rise, allowance;
    } cases[] = {{6, 200, 12}, {33, 200, 12}, {6, 600, 0}, {39, 600, 20}, {0, 200, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oem);
        K.Unit(1).OEMID = c.oem;
        C().CE.Active = False;
        S().TsR = 540;
        S().TsAdder = c.rise; // ratio 1: the stage rise is the adder
        S().AvgBoreIn = 10;
        C().HE.TsR = C().CE.TsR = 540;
        SolveAt(100, 100);
        EXPECT_NEAR(C().CE.TsR, 540 + c.allowance, 1e-3f);
        // Maker 39's end in use breathes the same gas.
        EXPECT_NEAR(C().HE.TsR, c.oem == 39 ? C().CE.TsR : 540.0f, 1e-3f);
        // Solving the same point again does not add the allowance twice.
        SolveAt(100, 100);
        EXPECT_NEAR(C().CE.TsR, 540 + c.allowance, 1e-3f);
    }
}

TEST_F(CylinderEnds, RepeatedPressureSettersDoNotAccumulateTheAllowance)
{
    K.Unit(1).OEMID = 6;
    K.Unit(1).LoadSteps(1).Cyl(1).CEDeact = True;
    SetPoint(K, 1000, 80, 100, 300);
    const float once = C().CE.TsR;
    SetStageSuctionPressure(K, 100, 1, false);
    SetStageDischargePressure(K, 300, 1, false);
    EXPECT_FLOAT_EQ(C().CE.TsR, once);
    EXPECT_GT(once, 80 + 459.67f);
}

TEST_F(CylinderEnds, HotEndSetsLimitAndIsCapped)
{
    C().HE.MaxDischargeTempF = 640; // limit 1099.67 degR
    C().CE.MaxDischargeTempF = 700;
    SetStageSuctionTemperature(K, 1100 - 459.67f, 1, true);
    ASSERT_FLOAT_EQ(C().HE.TsR, 1100.0f);
    SolveAt(100, 100);
    EXPECT_TRUE(K.LimitFlags & LimitHighCylTemp);
    EXPECT_FLOAT_EQ(C().HE.TdR, 1050.0f);
    EXPECT_FLOAT_EQ(C().CE.TdR, 1050.0f);
}

TEST_F(CylinderEnds, NonLubricatedCylinderOfMaker24RunsEightDegreesHotter)
{
    SolveAt(114.7f, 314.7f);
    const float adiabatic = C().HE.TdR;
    K.Unit(1).OEMID = 24;
    C().LubeFactor = 0.95f;
    SolveAt(114.7f, 314.7f);
    EXPECT_FLOAT_EQ(C().HE.TdR, adiabatic + 8);
}

// Makers 3, 14 and 27 heat the suction of a cylinder with a deactivated end
// from the active end's estimated efficiency: heat = 62 - 50 VEest on the
// stage's entered temperature (stage 1), on the previous stage's discharge
// when it has no cooler, else pulled towards the cylinder's discharge
// temperature by 0.02 + 0.002 x bore.  Both ends take it.
TEST(CylinderEndsHeatedSuction, ThreeBasesOfTheHeatedSuction)
{
    enum Base { StageOne, UncooledStage, CooledStage };
    for (Base base : {StageOne, UncooledStage, CooledStage}) {
        SCOPED_TRACE(static_cast<int>(base));
        Kernel K;
        UnitBuilder(K).Maker(14).OneStageOneCylinder().Stage(2, 0.65f, 1.28f).Cylinder(2, 2, 8, 2, 0.12f).Finish();
        SetPoint(K, 1000, 80, 100, 300);
        UnitData& U = K.Unit(1);
        const int s = base == StageOne ? 1 : 2;
        StageData& S = U.Stages(s);
        CylinderData& C = U.Cylinders(s);
        U.Stages(1).CoolerOutTemp = base == UncooledStage ? 99999.0f : 120.0f;
        U.Stages(1).TdR = 700;
        C.HE.Active = False;
        C.CE.Active = True;
        C.CE.Clearance = 0.15f;
        C.CE.PsPsia = 200;
        C.CE.PdPsia = 400;
        C.HE.TsR = C.CE.TsR = 560;
        S.Ts = 100;
        S.TsR = 560;
        S.PsFlangePsia = 200;
        S.PdFlangePsia = 400;
        SolveCylinderEnds(K, s);

        const double ve = std::clamp(0.98 - C.CE.Clearance * (std::pow(2.0, double(S.InvK)) - 1), 0.0, 1.0);
        const double heat = 62 - 50 * ve;
        double T = heat + S.Ts;
        if (base == UncooledStage)
            T = heat + 700 - 459.67;
        if (base == CooledStage) {
            const double B = heat + S.Ts + 459.67;
            T = B + (C.HE.TdR - B) * (0.02 + 0.002 * C.CE.BoreIn) - 459.67;
        }
        EXPECT_NEAR(C.HE.TsF, T, 1e-3);
        EXPECT_NEAR(C.CE.TsF, T, 1e-3);
        EXPECT_NEAR(C.CE.TsR, T + 459.67, 1e-3);
        EXPECT_GT(heat, 12.0);
    }
}
