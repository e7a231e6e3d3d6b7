// Maker rules of the volumetric efficiency, the valve losses and the unit
// load; base conditions; clamp bits in runs of one and of two stages.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "kernel/CylinderPerformance.h"
#include "kernel/Kernel.h"
#include "kernel/MakerRules.h"
#include "kernel/Runs.h"
#include "kernel/StageHelpers.h"
#include "testsupport/UnitBuilder.h"
#include "testsupport/MultiStageUnits.h"

using namespace zolt;
using namespace zolt::test;

namespace {

class MakerRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        UnitBuilder(K)
            .Frame(5, 1200, 800)
            .Stage(1, 0.65f, 1.28f)
            .Cylinder(1, 1, 10, 2, 0.15f, 1)
            .Cylinder(2, 1, 8, 2, 0.12f, 1)
            .Finish();
        SetPoint(K, 1000, 80, 100, 300);
        K.LimitFlags = K.WarningFlags = 0;
    }
    UnitData& U() { return K.Unit(1); }
    CylinderEndData& HE() { return U().Cylinders(1).HE; }
    Kernel K;
};

} // namespace

TEST_F(MakerRules, VolumetricEfficiencyForms)
{
    U().MaxVE = 1;
    U().MaxRatioForVE = 3.5f;
    U().BaseEfficiency = 0.97f;
    U().Stages(1).MethodCoef(7) = 0.9f;
    U().Stages(1).MethodCoef(8) = -0.5f;
    U().Stages(1).MethodCoef(9) = 0.1f;
    const float R = 3, ZR = 0.98f, Cl = 0.1f, n = 1 / 1.28f, N = 1000, stroke = 5;
    const float rk = std::pow(R, n);
    const float ve0 = 1 - (rk * ZR - 1) * Cl;
    const float w = Cl * (rk - 1);
    struct {
        int oem;
        float ve, slip;
    } cases[] = {
        {0, ve0, 0.03f},
        {3, (ve0 - 0.0294f / 2) * 0.98f, 0.0294f},
        {6, (1 - ZR) * (Cl + 1) + (0.97f - (R - 1) / (1.691f * R + 49.57f)) * (1 - (rk - 1) * Cl) * ZR, 0},
        {33, (1 - (rk * ZR - 1) * Cl) * ((1.487e-6f * R + 2.232e-6f) * N * stroke + 1.004f - 0.03035f * R), 0},
        {26, 0.9f - 0.5f * w + 0.1f * w * w, 0}, // no slippage, whatever the end held
    };
    for (const auto& c : cases) {
        U().OEMID = c.oem;
        HE().Ratio = R;
        HE().ZRatio = ZR;
        HE().Clearance = Cl;
        HE().VESlippage = -1;
        ComputeCylinderPerformance(K, 1);
        EXPECT_NEAR(HE().VE, c.ve, 1e-5f) << c.oem;
        EXPECT_NEAR(HE().VESlippage, c.slip, 1e-6f) << c.oem;
    }
}

TEST_F(MakerRules, Maker4CompressibilityTermOnlyAboveRatioTwo)
{
    U().OEMID = 4;
    const float n = 1 / 1.28f, ZR = 0.95f, N = 1000;
    auto slip = [&](float R, bool withZ) {
        float F = n;
        if (withZ)
            F += std::log(ZR) / std::log(R);
        const double J = 0.65 * 28.964 / (HE().TsR * HE().Zs);
        const double Ps = HE().PsPsia;
        return 0.01 * ((std::pow(R, 2 * F - 1) + 1) * 0.0000217 * J * N * N + F * (75 / Ps + 0.24 - 0.000027 * Ps)
                       + std::sqrt((R - 1) / J) * (10210 / 10.0 + 408.5) / (N * 5));
    };
    for (float R : {1.5f, 2.5f}) {
        HE().Ratio = R;
        HE().ZRatio = ZR;
        HE().Clearance = 0.05f;
        ComputeCylinderPerformance(K, 1);
        EXPECT_NEAR(HE().VESlippage, slip(R, R > 2.001f), 1e-5) << R;
    }
    U().SpecialControlFlags = 105;
    ComputeCylinderPerformance(K, 1);
    EXPECT_FLOAT_EQ(HE().VESlippage, ModelSlippageFraction(K, 105, 1));
}

TEST_F(MakerRules, ValveLossByMaker)
{
    ComputeCylinderPowers(K);
    const float general = HE().ValveLossPower;
    ASSERT_GT(general, 0.0f);
    const float ve = HE().VE;
    const float rs = HE().SuctionRf / HE().SuctionValveAreaSq;
    const float rd = HE().DischargeRf / HE().DischargeValveAreaSq;
    // The general form is W x 0.012684936 (Rd + Rs); the curve forms replace
    // the constant by the type curves of suction and discharge efficiency.
    const float W = general / (0.012684936f * (rd + rs));
    const float curves = W * (TypeCurveValue(1, HE().VEd) * rd + rs * TypeCurveValue(2, ve));
    const float poly = ve * (2.6436095425f - ve * (0.0632933338f * ve + 1.6884295357f)) - 0.0010907914f;
    struct {
        int oem, special;
        float expected;
    } cases[] = {{0, 2, curves}, {27, 2, curves}, {27, 0, general}, {5, 0, curves * poly}, {7, 0, 0}, {26, 0, 0}};
    for (const auto& c : cases) {
        U().OEMID = c.oem;
        U().SpecialControlFlags = c.special;
        ComputeCylinderPowers(K);
        EXPECT_NEAR(HE().ValveLossPower, c.expected, 1e-4f * general) << c.oem;
    }
}

TEST_F(MakerRules, UnitLoadAddsAuxiliaryFrictionAndChecksThrows)
{
    const float base = ComputeUnitLoad(K);
    U().AuxLoadHP = 10;
    U().FrameFrictionHP = 20;
    U().FrameFrictionExponent = 2;
    EXPECT_NEAR(ComputeUnitLoad(K), base + 10 + 20 * (1000.0f / 1200) * (1000.0f / 1200), 1e-3f);

    // Both cylinders sit on throw 1.
    U().MaxBHPPerThrow = base / 2;
    U().OEMID = 1;
    K.LimitFlags = K.WarningFlags = 0;
    ComputeUnitLoad(K);
    EXPECT_NEAR(U().Throws(1).ThrowBHP, base, 1e-3f);
    EXPECT_TRUE(K.LimitFlags & LimitLoadPerThrow);
    U().OEMID = 0;
    K.LimitFlags = 0;
    ComputeUnitLoad(K);
    EXPECT_EQ(K.LimitFlags & LimitLoadPerThrow, 0);
}

TEST_F(MakerRules, BetaCurveMakerScalesGasPowerByTheRatioPolynomial)
{
    U().OEMID = 26;
    StageData& s = U().Stages(1);
    s.MethodCoef(1) = 1.2f;
    ComputeUnitLoad(K);
    const CylinderData& c = U().Cylinders(1);
    EXPECT_FLOAT_EQ(c.BHP, (c.HE.GasPower + c.CE.GasPower) * U().PowerFactor * 1.2f);
}

TEST_F(MakerRules, BaseConditionsWithoutACompressibilityGiveOne)
{
    U().GasMethod = 1;
    SetGasConditions(K, 14.65f, 519.67f);
    EXPECT_LT(K.BaseZFactor, 1.0f);
    EXPECT_FLOAT_EQ(U().Stages(1).Zb, K.BaseZFactor);
    SetGasConditions(K, 14.65f, 150);
    EXPECT_FLOAT_EQ(K.BaseZFactor, 1.0f);
    SetGasConditions(K, 0, 519.67f);
    EXPECT_FLOAT_EQ(K.BaseZFactor, 1.0f);
}

TEST_F(MakerRules, BaseConditionsOfAGasCodeWithoutAMethodAreIdeal)
{
    U().Gas(1).TcR = 343.0f; // methane: a real gas would give Z below 1
    U().Gas(1).PcPSIA = 667.0f;
    K.CurUnit = 0;
    SelectUnit(K, 1, false);
    for (int method : {0, 4, 7}) {
        U().GasMethod = method;
        SetGasConditions(K, 100.0f, 519.67f);
        EXPECT_FLOAT_EQ(K.BaseZFactor, 1.0f) << "method " << method;
        EXPECT_FLOAT_EQ(U().Stages(1).Zb, 1.0f) << "method " << method;
    }
    U().GasMethod = 1;
    SetGasConditions(K, 100.0f, 519.67f);
    EXPECT_LT(K.BaseZFactor, 0.99f);
}

TEST(ClampBits, RunAllDropsThemForTwoStagesOnly)
{
    Kernel one;
    UnitBuilder(one).OneStageOneCylinder().Finish();
    one.Unit(1).MaxPs = 90;
    SetPoint(one, 1000, 80, 100, 300);
    RunAllLoadSteps(one);
    EXPECT_EQ(one.LoadStepResults(1).Load, InvalidResult);
    EXPECT_TRUE(one.LoadStepResults(1).Flags & LimitInvalidPs);

    Kernel two;
    BuildTwoStage(two);
    two.Unit(1).MaxPs = 40;
    SetPoint(two, 1000, 80, 50, 600);
    RunAllLoadSteps(two);
    EXPECT_GT(two.LoadStepResults(1).Load, 0.0f);
    EXPECT_EQ(two.LoadStepResults(1).Flags & LimitInvalidPs, 0);
}

TEST(NoGoal, FailedMultiStageSolutionLeavesNoLoadOrFlow)
{
    Kernel K;
    BuildTwoStage(K);
    SetPoint(K, 1000, 80, 50, 600);
    RunLoadStep(K, 1, true, false);
    ASSERT_GT(K.LastLoad, 0.0f);
    ASSERT_GT(K.LastFlow, 0.0f);

    K.Unit(1).MinPs = -20;
    SetPoint(K, 1000, 80, -14.7f, 600);
    RunLoadStep(K, 1, true, false);
    EXPECT_TRUE(K.LimitFlags & LimitNoGoal);
    EXPECT_EQ(K.LastLoad, InvalidResult);
    EXPECT_EQ(K.LastFlow, InvalidResult);
    EXPECT_FALSE(K.TraceOn);
}

// Maker 15 warms a cold first-stage suction once, from the temperature as
// entered: after the run of a one- or two-stage unit the point shows stage 1
// and its ends at the warmed temperature, whatever the unit solve set last.
TEST(ColdSuction, Maker15WarmsTheEnteredTemperatureOnce)
{
    for (int stages : {1, 2}) {
        for (float entered : {0.0f, 40.0f, 50.0f, 59.9f, 60.0f}) {
            SCOPED_TRACE(std::to_string(stages) + " stage(s), " + std::to_string(entered) + " degF");
            auto K = std::make_unique<Kernel>();
            if (stages == 1)
                UnitBuilder(*K).OneStageOneCylinder().Maker(Code(Maker::CooperBessemer)).Finish();
            else
                BuildTwoStage(*K, Code(Maker::CooperBessemer));
            SetPoint(*K, 1000, entered, 100, stages == 1 ? 300 : 800, 1);
            RunLoadStep(*K, 1, true, true);
            ASSERT_GT(K->LastLoad, 0.0f);
            const float warmed = entered < 60 ? entered * (1.13027576f - 0.0000250689f * entered) : entered;
            const UnitData& u = K->Unit(1);
            EXPECT_FLOAT_EQ(u.Stages(1).TsNet, warmed); // "Ts @ Gauge"
            EXPECT_FLOAT_EQ(u.Stages(1).TsR, warmed + 459.67f);
            EXPECT_FLOAT_EQ(u.Cylinders(1).HE.TsR, warmed + 459.67f);
            EXPECT_FLOAT_EQ(u.Cylinders(1).CE.TsR, warmed + 459.67f);
        }
    }
}

// A stage's temperature drop is taken off its suction once, whichever solver
// and whatever the maker does to the suction gas: 20 degF more drop on stage 2
// (no intercooler before it) or on stage 1 (as a kernel file gives it) leaves
// that stage about 20 degF cooler, not 40.  "About": the cooler gas moves the
// interstage pressure and with it stage 1's discharge temperature (some 3 degF
// here), and makers 4 and 33 warm a colder suction more.
TEST(TemperatureDrop, TakenOffTheSuctionOnce)
{
    for (int maker : {0, 1, 3, 4, 6, 14, 27, 32, 33, 39}) {
        for (int stage : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "maker " << maker << ", drop on stage " << stage);
            float tsR[2] = {};
            for (int withDrop : {0, 1}) {
                auto K = std::make_unique<Kernel>();
                BuildTwoStage(*K, maker);
                UnitData& u = K->Unit(1);
                u.Stages(1).CoolerOutTemp = 99999;
                u.Stages(1).SSInFlow = 0;
                u.Stages(stage).TempDrop = withDrop ? 20.0f : 0.0f;
                // 0 degF: maker 4 preheats only a cold suction.
                SetPoint(*K, 1000, 0, 100, 800);
                RunLoadStep(*K, 1, true, true);
                ASSERT_GT(K->LastLoad, 0.0f);
                tsR[withDrop] = u.Stages(stage).TsR;
            }
            EXPECT_NEAR(tsR[0] - tsR[1], 20.0f, 4.0f);
        }
    }
}

// Maker 39 warms the first stage's suction gas by (0.002 x mean bore + 0.02) x
// the stage's temperature rise, once: the unit solver's passes warm it as the
// operating-point setter does, and the final setting hands the setter the
// temperature as entered, not the one the passes warmed already.
TEST(SuctionPreheat, Maker39WarmsTheFirstStageOnce)
{
    for (int stages : {1, 2}) {
        SCOPED_TRACE(std::to_string(stages) + " stage(s)");
        auto K = std::make_unique<Kernel>();
        if (stages == 1)
            UnitBuilder(*K).OneStageOneCylinder().Maker(Code(Maker::Tarvo)).Finish();
        else
            BuildTwoStage(*K, Code(Maker::Tarvo));
        SetPoint(*K, 1000, 80, 100, stages == 1 ? 300 : 800, 1);
        RunLoadStep(*K, 1, true, true);
        ASSERT_GT(K->LastLoad, 0.0f);
        const StageData& s = K->Unit(1).Stages(1);
        const float base = 80 + 459.67f, warmed = s.TsR;
        // The stage was solved at the warmed temperature: its discharge
        // temperature at the entered one is TdR x base / warmed.
        const float rise = (0.002f * s.AvgBoreIn + 0.02f) * (s.TdR * base / warmed - base);
        ASSERT_GT(rise, 5.0f);
        EXPECT_NEAR(warmed - base, rise, 0.05f);
        EXPECT_FLOAT_EQ(K->Unit(1).Cylinders(1).HE.TsR, warmed);
    }
}

// The solves that balance the end-level flows of stages 1 and 2 start again
// from the point's suction temperatures as entered: a stage-1 drop (as a
// kernel file gives it) is taken off once, not again from the net temperature
// the record holds.  A 60 degF adder on one stage-1 cylinder makes the ends'
// flows differ from the stage's enough for every maker here to solve again.
TEST(TemperatureDrop, BalancingSolvesTakeItOnce)
{
    for (int maker : {1, 3, 14, 27, 33, 6, 32}) {
        SCOPED_TRACE(testing::Message() << "maker " << maker);
        float tsR[2] = {};
        for (int withDrop : {0, 1}) {
            auto K = std::make_unique<Kernel>();
            BuildTwoStage(*K, maker);
            UnitData& u = K->Unit(1);
            u.Cylinders(1).HE.TsAdder = u.Cylinders(1).CE.TsAdder = 60;
            u.Stages(1).TempDrop = withDrop ? 20.0f : 0.0f;
            SetPoint(*K, 1000, 80, 100, 800);
            RunLoadStep(*K, 1, true, true);
            ASSERT_GT(K->LastLoad, 0.0f);
            tsR[withDrop] = u.Stages(1).TsR;
        }
        EXPECT_NEAR(tsR[0] - tsR[1], 20.0f, 4.0f);
    }
}

namespace {

// The two-stage unit of one drop case: maker, gas method, an intercooler to
// the stage-2 temperature or none, the side stream before stage 2 or none, a
// dynamic k or the entered one.
struct DropCase {
    int Maker, Method;
    bool Cooler, SideStream, DynamicK;
};

std::unique_ptr<Kernel> DropUnit(const DropCase& c)
{
    auto K = std::make_unique<Kernel>();
    if (c.Method == 2 && !UsePipelineGasAGA8(*K))
        return nullptr;
    BuildTwoStage(*K, c.Maker, c.Method);
    UnitData& u = K->Unit(1);
    SetPipelineGas(u.Gas(1));
    SetRedlichKwongTerms(u.Gas(1));
    for (int s = 1; s <= 2; ++s) {
        StageData& st = u.Stages(s);
        st.UseDynamicGasK = c.DynamicK ? True : False;
        st.CpCoef(0) = st.MixCpCoef(0) = 6.5f; // a natural gas, k near 1.29
        st.CpCoef(1) = st.MixCpCoef(1) = 0.008f;
        st.MethodCoef(7) = 0.9f; // the VE curve of maker code 26
        st.MethodCoef(8) = -0.5f;
        st.MethodCoef(9) = 0.1f;
        if (c.Maker == Code(Maker::BetaCurves))
            st.MethodCoef(2) = 0.1f; // its power by the ratio
        if (c.Method == 2) // makers 6 and 32 keep one mixture per stage
            SetAGA8Composition(*K, PipelineGas, s);
    }
    // Ends of stage 1 60 degF warmer than the stage: their flows differ from
    // stage 2's enough for the makers that balance them to solve again.
    u.Cylinders(1).HE.TsAdder = u.Cylinders(1).CE.TsAdder = 60;
    if (!c.Cooler)
        u.Stages(1).CoolerOutTemp = 99999;
    if (!c.SideStream)
        u.Stages(1).SSInFlow = 0;
    K->CurUnit = 0;
    SelectUnit(*K, 1, false);
    SetGasConditions(*K, 14.7f, 519.67f);
    return K;
}

struct DropRun {
    float Load, Flow, TsR[2], TdR1, CoolerOutF;
};

// One point at 1000 rpm, 60 / 500 psig, stage 1 entered at ts1 and stage 2 at
// ts2 [degF], with the drop on stage dropStage (none for 0).
DropRun RunDrop(Kernel& K, int dropStage, float drop, float ts1, float ts2)
{
    UnitData& u = K.Unit(1);
    u.Stages(1).TempDrop = dropStage == 1 ? drop : 0.0f;
    u.Stages(2).TempDrop = dropStage == 2 ? drop : 0.0f;
    u.Stages(2).Ts = ts2;
    SetPoint(K, 1000, ts1, 60, 500);
    RunLoadStep(K, 1, true, true);
    return {K.LastLoad, K.LastFlow, {u.Stages(1).TsR, u.Stages(2).TsR}, u.Stages(1).TdR, u.Stages(1).CoolerOutTemp};
}

} // namespace

// A stage's temperature drop is taken once, in the passes, the balancing
// solves and the final setting alike: a point with 20 degF of drop on a stage
// is the point entered 20 degF colder without a drop (load, flow and the
// stage's suction), for every maker, gas method, with or without an
// intercooler, a side stream and a dynamic k; the intercooler's outlet keeps
// the temperature before the drop.  Without an intercooler stage 2 takes stage
// 1's discharge, which cannot be entered: there its suction lies 20 degF
// further below that discharge than without the drop (less with a side
// stream, whose gas the drop does not cool).
TEST(TemperatureDrop, PointWithADropIsThePointEnteredColder)
{
    static constexpr int Makers[] = {0,  1,  2,  3,  4,  5,  6,  7,  13, 14, 15, 16, 17, 18, 19,
                                     20, 21, 22, 23, 24, 26, 27, 28, 29, 30, 31, 32, 33, 38, 39};
    for (int maker : Makers)
        for (int method : {0, 1, 2, 3})
            for (bool cooler : {true, false})
                for (bool sideStream : {true, false})
                    for (bool dynamicK : {false, true})
                        for (int stage : {1, 2}) {
                            const DropCase c{maker, method, cooler, sideStream, dynamicK};
                            SCOPED_TRACE(testing::Message()
                                         << "maker " << maker << ", gas method " << method
                                         << (cooler ? ", intercooler" : ", no intercooler")
                                         << (sideStream ? ", side stream" : "") << (dynamicK ? ", dynamic k" : "")
                                         << ", drop on stage " << stage);
                            auto A = DropUnit(c), B = DropUnit(c);
                            ASSERT_TRUE(A && B) << "AGAConstants.DAT not found";
                            const DropRun a = RunDrop(*A, stage, 20, 80, 120);
                            ASSERT_GT(a.Load, 0.0f);
                            if (stage == 2 && !cooler) {
                                const DropRun b = RunDrop(*B, 0, 0, 80, 120);
                                const float gap = (a.TdR1 - a.TsR[1]) - (b.TdR1 - b.TsR[1]);
                                if (sideStream) {
                                    EXPECT_GT(gap, 10.0f);
                                    EXPECT_LT(gap, 20.5f);
                                } else {
                                    EXPECT_NEAR(gap, 20.0f, 0.1f);
                                }
                            } else {
                                const DropRun b = stage == 1 ? RunDrop(*B, 0, 0, 60, 120) : RunDrop(*B, 0, 0, 80, 100);
                                EXPECT_NEAR(a.Load, b.Load, 2e-4f * b.Load);
                                EXPECT_NEAR(a.Flow, b.Flow, 2e-4f * b.Flow);
                                EXPECT_NEAR(a.TsR[stage - 1], b.TsR[stage - 1], 0.01f);
                                EXPECT_NEAR(a.TsR[2 - stage], b.TsR[2 - stage], 0.01f);
                                if (cooler) {
                                    EXPECT_NEAR(a.CoolerOutF - b.CoolerOutF, stage == 2 ? 20.0f : 0.0f, 0.01f);
                                }
                            }
                        }
}
