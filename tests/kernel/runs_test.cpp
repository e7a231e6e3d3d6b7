// Load-step runs, load-step choice, the constraint checks of the unit load
// and the allowed load of the driver.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "kernel/Kernel.h"
#include "kernel/LimitMessages.h"
#include "kernel/MakerHelpers.h"
#include "kernel/Runs.h"
#include "testsupport/MultiStageUnits.h"
#include "testsupport/UnitBuilder.h"

using namespace zolt;
using namespace zolt::test;

namespace {

class Runs : public ::testing::Test {
protected:
    void SetUp() override
    {
        UnitBuilder(K)
            .OneStageTwoCylinders()
            .LoadSteps(3)
            .Deactivate(2, 1, true, false)
            .Finish();
        SetPoint(K, 1000, 80, 100, 300);
    }
    UnitData& U() { return K.Unit(1); }
    // Rows as RunAllLoadSteps would leave them: {load, flow, flags}.
    void Rows(std::initializer_list<LoadStepResult> rows)
    {
        int ls = 0;
        for (const LoadStepResult& r : rows)
            K.LoadStepResults(++ls) = r;
        K.NumLoadSteps = ls;
    }
    Kernel K;
};

} // namespace

TEST_F(Runs, ChoiceOfLargestLoadNeedsMoreThanFiveBHP)
{
    Rows({{400, 5, 0}, {403, 5, 0}, {410, 5, 0}});
    EXPECT_EQ(ChooseLoadStep(K, 1, 1000, 0), 3);
    Rows({{400, 5, 0}, {404, 5, 0}});
    EXPECT_EQ(ChooseLoadStep(K, 1, 1000, 0), 1);
}

TEST_F(Runs, ChoiceRespectsTheCapFlagsAndSelection)
{
    Rows({{500.4f, 5, 0}, {500.6f, 6, 0}});
    EXPECT_EQ(ChooseLoadStep(K, 1, 500, 0), 1);
    EXPECT_EQ(ChooseLoadStep(K, 2, 500, 0), 1);

    Rows({{300, 4, 0}, {350, 6, 0x10}, {InvalidResult, InvalidResult, 0x20}, {320, 5, 0}});
    EXPECT_EQ(ChooseLoadStep(K, 2, 1000, 0x10), 4);
    EXPECT_EQ(ChooseLoadStep(K, 2, 1000, 0), 2);
    EXPECT_EQ(ChooseLoadStep(K, 3, 1000, 0x10), 4); // 64 BHP per MMscfd beats 75
    U().LoadSteps(4).Selected = False;
    EXPECT_EQ(ChooseLoadStep(K, 3, 1000, 0x10), 1);
    EXPECT_EQ(ChooseLoadStep(K, 7, 1000, 0), 0);
    Rows({{InvalidResult, InvalidResult, 0x20}});
    EXPECT_EQ(ChooseLoadStep(K, 1, 1000, 0), -1);
}

TEST_F(Runs, PickRunsEveryLoadStepAndChoosesTheLargestFlow)
{
    EXPECT_EQ(PickLoadStep(K, 2, 10000, 0), 1);
    EXPECT_EQ(PickLoadStep(K, 3, 10000, 0), 1); // the deactivated end pumps for nothing
    U().LoadSteps(1).Selected = False;
    EXPECT_EQ(PickLoadStep(K, 2, 10000, 0), 3);
    EXPECT_EQ(K.LoadStepResults(1).Load, 0.0f);
}

TEST_F(Runs, UnusableSpeedBandAppliesToItsLoadStepsOnly)
{
    OperatingConstraints& c = K.Constraints;
    c.UnusableRPMText(1, 0) = "900";
    c.UnusableRPMText(1, 1) = "1100";
    c.UnusableRPMText(1, 2) = "1/3";
    BuildUnusableRPMBands(c);
    for (int ls : {1, 3, 13, 2}) {
        K.KernelLoadStep = ls;
        K.LimitFlags = 0;
        ComputeUnitLoad(K);
        EXPECT_EQ((K.LimitFlags & LimitUnusableRPM) != 0, ls == 1 || ls == 3) << ls;
    }
    c.UnusableRPMText(1, 2) = "ALL";
    BuildUnusableRPMBands(c);
    K.LimitFlags = 0;
    ComputeUnitLoad(K);
    EXPECT_TRUE(K.LimitFlags & LimitUnusableRPM);
}

TEST_F(Runs, DischargePressureBoundsOfTheLoadStep)
{
    CoefRow8& row = K.Constraints.PdBoundCoef(1);
    row(0) = 300; // lower bound alone
    row(4) = 9999999;
    struct {
        float pd;
        bool flagged;
    } cases[] = {{300, true}, {300.1f, false}};
    for (const auto& c : cases) {
        SetPoint(K, 1000, 80, 100, c.pd);
        K.LimitFlags = 0;
        ComputeUnitLoad(K);
        EXPECT_EQ((K.LimitFlags & LimitBadCondition) != 0, c.flagged) << c.pd;
    }
    row(0) = -9999999; // upper bound alone: 300 accepted, 300.1 not
    row(4) = 300;
    for (const auto& c : cases) {
        SetPoint(K, 1000, 80, 100, c.pd);
        K.LimitFlags = 0;
        ComputeUnitLoad(K);
        EXPECT_EQ((K.LimitFlags & LimitBadCondition) != 0, !c.flagged) << c.pd;
    }
}

TEST_F(Runs, ClampedSuctionPressureAloneLeavesAValidPoint)
{
    U().MaxPs = 95;
    SetPoint(K, 1000, 80, 100, 300);
    RunLoadStep(K, 1, false, false);
    EXPECT_EQ(K.LimitFlags, LimitInvalidPs);
    EXPECT_GT(K.LastLoad, 0.0f);
    EXPECT_GT(K.LastFlow, 0.0f);
}

TEST_F(Runs, OneStageRunCountsWhatItsSolutionViolatesButNotTheClamps)
{
    // The one stage is solved by the setters; the single run and the run of
    // all load steps must judge that solution alike.
    struct Case {
        const char* what;
        void (*spoil)(UnitData&);
        std::int32_t bit;
    };
    const Case cases[] = {
        {"end discharge temperature", [](UnitData& u) { u.Cylinders(1).CE.MaxDischargeTempF = 100; },
         LimitHighCylTemp},
        {"working pressure", [](UnitData& u) { u.Cylinders(2).HE.MWP = 250; }, LimitHighPd},
        {"cooler working pressure", [](UnitData& u) { u.Stages(1).CoolerMAWP = 250; }, LimitCoolerMAWP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.spoil(U());
        U().MaxPs = 95; // a clamp as well, which alone leaves the point valid
        K.LimitFlags = 0;
        SetPoint(K, 1000, 80, 100, 300);
        RunLoadStep(K, 1, false, false);
        EXPECT_TRUE(K.LimitFlags & c.bit);
        EXPECT_TRUE(K.LimitFlags & LimitInvalidPs);
        EXPECT_EQ(K.LastLoad, InvalidResult);
        EXPECT_EQ(K.LastFlow, InvalidResult);
        RunAllLoadSteps(K);
        EXPECT_EQ(K.LoadStepResults(1).Load, InvalidResult);
    }

    // A later good point is valid although the caller left the bits of the
    // failed one in place; the ratio warning of its solution is kept.
    SetUp();
    U().Stages(1).CoolerMAWP = 0; // the reset keeps it
    SetPoint(K, 1000, 80, 100, 300);
    RunLoadStep(K, 1, false, false);
    ASSERT_GT(K.LastLoad, 0.0f);
    U().Cylinders(1).CE.MaxDischargeTempF = 100;
    SetPoint(K, 1000, 80, 100, 300);
    RunLoadStep(K, 1, false, false);
    ASSERT_EQ(K.LastLoad, InvalidResult);
    U().Cylinders(1).CE.MaxDischargeTempF = 350;
    SetPoint(K, 1000, 80, 40, 300); // ratio 5.75
    RunLoadStep(K, 1, false, false);
    EXPECT_GT(K.LastLoad, 0.0f);
    EXPECT_TRUE(K.WarningFlags & WarnHighRatio);
}

TEST_F(Runs, LimitMakesThePointInvalidUnlessEvaluatedRegardless)
{
    K.Constraints.MaxCoolerFlow(0) = 1;
    RunLoadStep(K, 1, false, false);
    EXPECT_TRUE(K.LimitFlags & LimitCoolerFlow);
    EXPECT_EQ(K.LastLoad, InvalidResult);
    EXPECT_EQ(K.LastFlow, InvalidResult);

    RunLoadStep(K, 1, false, true);
    EXPECT_GT(K.LastLoad, 0.0f);
    K.NoClipping = True;
    RunLoadStep(K, 1, false, false);
    EXPECT_GT(K.LastLoad, 0.0f);
    EXPECT_TRUE(K.LimitFlags & LimitCoolerFlow);
}

TEST_F(Runs, UnsolvablePointIsMarkedInvalid)
{
    DriverConstraintData& d = K.Constraints.DriverConstraints(1);
    d.FuelA0 = 1000;
    d.FuelA1 = 7.5f;
    RunLoadStep(K, 1, false, false);
    ASSERT_GT(K.LastLoad, 0.0f);
    const float fuel = d.PredictedFuelRate;
    ASSERT_GT(fuel, 1000.0f);
    U().MinPs = -20;
    SetPoint(K, 1000, 80, -14.7f, 300); // no suction pressure at all
    RunLoadStep(K, 1, false, false);
    EXPECT_TRUE(K.LimitFlags & LimitNoGoal);
    EXPECT_EQ(K.LastLoad, InvalidResult);
    EXPECT_EQ(K.LastFlow, InvalidResult);
    // A run without a solution stops before the fuel rate is worked out.
    EXPECT_EQ(d.PredictedFuelRate, fuel);

    // The failure belongs to that point only: the next point is valid even
    // when the caller leaves the old bits in place.
    SetPoint(K, 1000, 80, 100, 300);
    RunLoadStep(K, 1, false, false);
    EXPECT_GT(K.LastLoad, 0.0f);
}

TEST_F(Runs, RunAllMarksFailingStepsAndSkipsUnselected)
{
    U().LoadSteps(3).Selected = False;
    U().Cylinders(1).CE.MaxDischargeTempF = 100;
    RunAllLoadSteps(K);
    for (int ls : {1, 2}) {
        EXPECT_EQ(K.LoadStepResults(ls).Load, InvalidResult) << ls;
        EXPECT_TRUE(K.LoadStepResults(ls).Flags & LimitHighCylTemp) << ls;
    }
    EXPECT_EQ(K.LoadStepResults(3).Flags, 0);
    EXPECT_EQ(K.LoadStepResults(3).Load, 0.0f);

    // A check left out of the mask no longer invalidates the load step.  The
    // unit load's temperature estimate, which runs after the mask, judges the
    // solved temperature on the head end that leads it: a hot crank end
    // behind it leaves no bit in the row, a hot head end its discharge-
    // temperature bit.
    K.LimitChecksMask = AllLimitChecks & ~LimitHighCylTemp;
    RunAllLoadSteps(K);
    EXPECT_GT(K.LoadStepResults(1).Load, 0.0f);
    EXPECT_EQ(K.LoadStepResults(1).Flags & (LimitHighCylTemp | LimitHighTd), 0);
    U().Cylinders(1).HE.MaxDischargeTempF = 100;
    RunAllLoadSteps(K);
    EXPECT_GT(K.LoadStepResults(1).Load, 0.0f);
    EXPECT_EQ(K.LoadStepResults(1).Flags & LimitHighCylTemp, 0);
    EXPECT_TRUE(K.LoadStepResults(1).Flags & LimitHighTd);
}

TEST_F(Runs, CoolerFlowLimitOnlyWhenSet)
{
    RunLoadStep(K, 1, false, true);
    EXPECT_EQ(K.LimitFlags & LimitCoolerFlow, 0);
    const float flow = K.LastFlow;
    K.Constraints.MaxCoolerFlow(0) = flow;
    RunLoadStep(K, 1, false, true);
    EXPECT_TRUE(K.LimitFlags & LimitCoolerFlow);
}

TEST_F(Runs, MinimumLoad)
{
    U().MinLoadBHP = 1e6f;
    RunLoadStep(K, 1, false, false);
    EXPECT_TRUE(K.LimitFlags & LimitMinLoad);
    EXPECT_GT(K.LastLoad, 0.0f); // flagged after the load was taken
}

TEST_F(Runs, LoadFraction)
{
    float invalid = InvalidResult;
    EXPECT_EQ(ComputeLoadFraction(K, invalid), 0.0f);
    float load = 400;
    EXPECT_FLOAT_EQ(ComputeLoadFraction(K, load), 1200 * 400 / (1000.0f * 800));
    K.Constraints.DriverConstraints(1).DriverHP = 600;
    EXPECT_FLOAT_EQ(ComputeLoadFraction(K, load), 1200 * 400 / (1000.0f * 600));
    K.Constraints.DriverConstraints(1).TablesOn = True;
    U().MaxAllowedLoadBHP = 500;
    EXPECT_FLOAT_EQ(ComputeLoadFraction(K, load), 0.8f);
    float computed = 0;
    ComputeLoadFraction(K, computed);
    EXPECT_GT(computed, 0.0f);
}

TEST_F(Runs, AllowedLoadFromTorqueOrDriverTables)
{
    U().TorqueFraction = 0.9f;
    EXPECT_FLOAT_EQ(MaxAllowedLoad(K, 1000), 1000.0f / 1200 * 0.9f * 800);
    EXPECT_FLOAT_EQ(U().CylinderLoadAllowance, MaxAllowedLoad(K, 1000) / 2 * 0.0375f);
    EXPECT_FLOAT_EQ(MaxAllowedLoad(K, 1500), 0.9f * 800); // never above rated x torque

    DriverConstraintData& d = K.Constraints.DriverConstraints(1);
    d.TablesOn = True;
    d.NumSpeedPoints = 2;
    d.SpeedTable(1) = {800, 500};
    d.SpeedTable(2) = {1200, 700};
    EXPECT_FLOAT_EQ(MaxAllowedLoad(K, 1000), 600.0f);
    EXPECT_FLOAT_EQ(MaxAllowedLoad(K, 700), 500.0f);
    EXPECT_FLOAT_EQ(MaxAllowedLoad(K, 1300), 700.0f);

    d.NumTempPoints = 2;
    d.TempTable(1) = {40, 800};
    d.TempTable(2) = {100, 600};
    SetAmbientTemperature(K, 70);
    // Both tables: speed value x temperature value / rated BHP.
    EXPECT_FLOAT_EQ(MaxAllowedLoad(K, 1000), 600.0f * 700 / 800);
    d.NumSpeedPoints = 0;
    // Temperature table alone: its value in proportion to speed.
    EXPECT_FLOAT_EQ(MaxAllowedLoad(K, 1000), 700.0f / 1200 * 1000);
}

TEST_F(Runs, AuxTuningAndVariablePocketQueries)
{
    EXPECT_FALSE(HasAuxTuning(K));
    K.Constraints.AuxTune(1).Row(7)(1) = 0.01f;
    EXPECT_TRUE(HasAuxTuning(K));

    EXPECT_FALSE(HasVariableVolumePocket(K, 1));
    CylinderEndData& he = U().Cylinders(2).HE;
    he.HasVVCP = True;
    he.VVCPStrokeIn = he.VVCPMaxStrokeIn = 4;
    EXPECT_FALSE(HasVariableVolumePocket(K, 1));
    he.VVCPVolumeIn3 = 100;
    EXPECT_TRUE(HasVariableVolumePocket(K, 1));
    EXPECT_FALSE(HasVariableVolumePocket(K, 2));
}

// A small air cooler after the stage (20 tubes a pass, two passes, 20 ft of
// 3/4 in. tube, 20 degF approach), so the run estimates its pressure drop.
static void GiveStageACooler(StageData& s)
{
    s.CoolerTubesPerPass = 20;
    s.CoolerPasses = 2;
    s.CoolerTubeLengthFt = 20;
    s.CoolerTubeOD = 0.75f;
    s.CoolerApproachF = 20;
}

TEST_F(Runs, OneStageCoolerDropUsesTheStageDischargeTemperature)
{
    StageData& s = U().Stages(1);
    GiveStageACooler(s);
    s.TdF = 0; // nothing before the run knows the discharge temperature
    SetPoint(K, 1000, 80, 100, 300);
    RunLoadStep(K, 1, false, false);

    auto estimate = [&](float inletF) {
        return EstimateCoolerPressureDrop(K, s.SG, s.CoolerTubesPerPass, s.CoolerPasses, s.CoolerTubeLengthFt,
                                          s.CoolerTubeOD, inletF, K.AmbientTempF + s.CoolerApproachF, s.PdPsia,
                                          K.LastFlow * 1e6f, 0, 1, 0.2f);
    };
    const float atDischarge = estimate(s.TdR - 459.67f);
    ASSERT_GT(std::fabs(atDischarge - estimate(0)), 0.2f); // the inlet temperature matters
    EXPECT_NEAR(s.PdAdder, atDischarge, 0.05f);
    EXPECT_GT(s.PdFlangePsia, 314.7f + s.PdAdder - 0.01f); // the drop is on the discharge side
}

// The cylinder's discharge pressure already stands above the line by the
// cooler's drop: the flange gas rod loads are those of the end pressures, with
// the drop counted once.  Fixed drop and estimated drop, one stage.
TEST_F(Runs, FlangeGasLoadsCountTheCoolerDropOnce)
{
    StageData& s = U().Stages(1);
    GiveStageACooler(s);
    for (float fixedFraction : {0.1f, 0.0f}) {
        SCOPED_TRACE(fixedFraction);
        s.CoolerDropFraction = fixedFraction;
        SetPoint(K, 1000, 80, 100, 300);
        RunLoadStep(K, 1, false, true);
        ASSERT_GT(s.PdAdder, 1.0f);
        for (int c = 1; c <= 2; ++c) {
            const CylinderData& cyl = U().Cylinders(c);
            ASSERT_NEAR(cyl.HE.PdPsig, 300 + s.PdAdder, 0.05f); // the end carries the drop
            const ThrowData& th = U().Throws(cyl.Throw);
            EXPECT_NEAR(th.GasLoadComp,
                        (cyl.HE.PdPsig * cyl.HE.NetDiaSq - cyl.CE.PsPsig * cyl.CE.NetDiaSq) * 0.7853982f, 0.5f);
            EXPECT_NEAR(th.GasLoadTens,
                        -(cyl.HE.PsPsig * cyl.HE.NetDiaSq - cyl.CE.PdPsig * cyl.CE.NetDiaSq) * 0.7853982f, 0.5f);
        }
    }
}

TEST_F(Runs, DeactivatedEndsAfterTheSolution)
{
    CylinderData& c1 = U().Cylinders(1);
    CylinderData& c2 = U().Cylinders(2);
    U().LoadSteps(3).Cyl(1).HEDeact = True;
    U().LoadSteps(3).Cyl(2).CEDeact = True;
    c1.HE.PsDrop = -5; // vents at 19.7 psia
    c2.CE.BypassUsePs = False;
    c2.Stage = 0; // as a what-if run leaves it
    SetPoint(K, 1000, 80, 100, 300, 3);
    c2.Stage = 0;
    ComputeCylinderEndResults(K, 3);
    const StageData& s = U().Stages(1);

    EXPECT_EQ(c2.Stage, 1);
    EXPECT_FLOAT_EQ(c1.HE.PsPsia, 19.7f);
    EXPECT_FLOAT_EQ(c1.HE.PdPsia, 19.7f);
    EXPECT_FLOAT_EQ(c1.HE.PsPsig, 5.0f);
    EXPECT_FLOAT_EQ(c1.HE.TdR, s.TsR);
    EXPECT_FLOAT_EQ(c1.HE.Ratio, 1.0f);

    EXPECT_FLOAT_EQ(c2.CE.PsPsia, c2.CE.PdPsia);
    EXPECT_FLOAT_EQ(c2.CE.PsPsia, 314.7f);
    EXPECT_FLOAT_EQ(c2.CE.TsR, s.TdR);
    EXPECT_FLOAT_EQ(c2.CE.ZRatio, 1.0f);

    EXPECT_FLOAT_EQ(c1.CE.PsPsia, 114.7f);
    EXPECT_NEAR(c1.CE.Ratio, 314.7f / 114.7f, 1e-5f);

    // Without the vent allowance the end sees suction pressure.
    c1.HE.AllowVentPressure = False;
    ComputeCylinderEndResults(K, 3);
    EXPECT_FLOAT_EQ(c1.HE.PdPsia, c1.HE.PsPsia);
}

// Each end is shown at the discharge pressure and ratio its cylinders were
// solved at, with a discharge drop typed for the end, and its load is
// formed on them: the results do not work the pressure again by another rule.
TEST_F(Runs, EndsKeepThePressureTheyWereSolvedAt)
{
    struct Case {
        float dropPer, drop;
    };
    const Case cases[] = {{0.1f, 0}, {0, -5}, {0, 5}, {0.05f, 3}};
    CylinderData& c1 = U().Cylinders(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dropPer) + " and " + std::to_string(c.drop) + " psi");
        for (CylinderEndData* e : {&c1.HE, &c1.CE}) {
            e->PdDropPer = c.dropPer;
            e->PdDrop = c.drop;
        }
        SetPoint(K, 1000, 80, 100, 300, 1);
        const float solvedPd[2] = {c1.HE.PdPsia, c1.CE.PdPsia};
        const float solvedRatio[2] = {c1.HE.Ratio, c1.CE.Ratio};
        RunLoadStep(K, 1, false, false);
        ASSERT_NE(K.LastLoad, InvalidResult);
        int i = 0;
        for (const CylinderEndData* e : {&c1.HE, &c1.CE}) {
            EXPECT_EQ(e->PdPsia, solvedPd[i]) << "end " << i;
            EXPECT_EQ(e->Ratio, solvedRatio[i]) << "end " << i;
            ++i;
        }
    }
}

// A head-end gas pocket (stroke entered as 100, maximum 100, as the analysis
// sets it) opens by its fraction; the run gives the load of that clearance,
// never NaN.
TEST_F(Runs, GasPocketOpensByItsFractionAndGivesAFiniteRun)
{
    CylinderEndData& he = U().Cylinders(1).HE;
    he.HasVVCP = True;
    he.VVCPVolumeIn3 = 60;
    he.VVCPMaxStrokeIn = 100;
    he.VVCPOpenFraction = 0.4f;
    he.VVCPStrokeIn = 0.0f; // no stroke limits: the opening as it stands
    SetPoint(K, 1000, 80, 100, 300);
    const float clearance = he.Clearance;
    RunLoadStep(K, 1, false, false);
    const float load = K.LastLoad, flow = K.LastFlow;
    ASSERT_GT(load, 0.0f);
    for (float entry : {100.0f, 200.0f}) {
        he.VVCPStrokeIn = entry;
        SetPoint(K, 1000, 80, 100, 300);
        RunLoadStep(K, 1, false, false);
        EXPECT_EQ(he.Clearance, clearance) << entry;
        EXPECT_EQ(K.LastLoad, load) << entry;
        EXPECT_EQ(K.LastFlow, flow) << entry;
        EXPECT_EQ(K.LimitFlags & LimitNoGoal, 0) << entry;
    }
}

// Whatever makes a load, a flow or an end temperature not a number, the run
// has no goal and shows no result, alone and among all load steps.
TEST_F(Runs, NonFiniteRunHasNoGoal)
{
    const float nan = std::nanf("");
    const struct {
        const char* what;
        float* field;
    } cases[] = {
        {"load", &U().PowerFactor},
        {"flow", &U().Stages(1).FlowMult},
        {"end temperature", &U().Cylinders(2).CE.TsAdder},
    };
    for (const auto& c : cases) {
        const float kept = *c.field;
        *c.field = nan;
        SetPoint(K, 1000, 80, 100, 300);
        RunLoadStep(K, 1, false, false);
        EXPECT_TRUE(K.LimitFlags & LimitNoGoal) << c.what;
        EXPECT_EQ(K.LastLoad, InvalidResult) << c.what;
        EXPECT_EQ(K.LastFlow, InvalidResult) << c.what;
        RunAllLoadSteps(K);
        EXPECT_EQ(K.LoadStepResults(1).Load, InvalidResult) << c.what;
        EXPECT_TRUE(K.LoadStepResults(1).Flags & LimitNoGoal) << c.what;
        *c.field = kept;
    }
    SetPoint(K, 1000, 80, 100, 300);
    RunLoadStep(K, 1, false, false);
    EXPECT_GT(K.LastLoad, 0.0f);
}

// A capacity or a gas term that is not a finite number (an end's flow
// adjustment of 3.4E+38 or an infinite k, as a kernel file may carry them)
// gives no point: "Non-obtainable Goal" with its bit, on one stage and on the
// first of two stages (whose capacities the unit's flow does not total), with
// and without clipping.
TEST(NonFiniteTerms, CapacityOrKEndsWithoutGoal)
{
    const struct {
        const char* what;
        void (*set)(UnitData&);
    } cases[] = {
        {"flow adjustment", [](UnitData& u) { u.Cylinders(1).HE.FlowAdjFactor = 3.4e38f; }},
        {"infinite k", [](UnitData& u) {
             StageData& st = u.Stages(1);
             st.GasK = std::numeric_limits<float>::infinity(); // and the terms a kernel file forms from it
             st.InvK = 1 / st.GasK;
             st.OneMinusInvK = 1 - st.InvK;
             st.KOverKm1 = st.GasK / (st.GasK - 1);
         }},
    };
    for (int stages : {1, 2}) {
        for (const auto& c : cases) {
            for (Flag noClipping : {False, True}) {
                SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(stages) + " stage(s)" +
                             (noClipping ? ", no clipping" : ""));
                Kernel K;
                if (stages == 1)
                    UnitBuilder(K).OneStageTwoCylinders().Finish();
                else
                    BuildTwoStage(K, 0, 0, 1);
                const float pd = stages == 1 ? 300 : 900;
                SetPoint(K, 1000, 80, 100, pd);
                RunLoadStep(K, 1, false, false);
                ASSERT_GT(K.LastLoad, 0.0f) << "the unit as built has a point";
                c.set(K.Unit(1));
                K.NoClipping = noClipping;
                SetPoint(K, 1000, 80, 100, pd);
                RunLoadStep(K, 1, false, false);
                EXPECT_NE(K.LimitFlags & LimitNoGoal, 0);
                EXPECT_EQ(K.LastLoad, InvalidResult);
                EXPECT_EQ(K.LastFlow, InvalidResult);
                std::string text;
                AppendLimitMessages(K, text, K.LimitFlags, K.WarningFlags);
                EXPECT_NE(text.find("Non-obtainable Goal"), std::string::npos) << text;
                RunAllLoadSteps(K);
                EXPECT_EQ(K.LoadStepResults(1).Load, InvalidResult);
                EXPECT_NE(K.LoadStepResults(1).Flags & LimitNoGoal, 0);
            }
        }
    }
}

// An end whose volumetric efficiency lies below its slippage allowance (but
// above the lowest VE computed) moves no gas: its capacity is 0, and the
// unit's flow is what the other ends deliver, never a negative flow.
TEST_F(Runs, EndBelowItsSlippageMovesNoGas)
{
    U().OEMID = 1;
    U().MinCalcVE = 0.01f;
    SetPoint(K, 1000, 80, 40, 700);
    RunLoadStep(K, 1, false, true);
    int blank = 0;
    float delivered = 0.0f;
    for (int c = 1; c <= 2; ++c)
        for (const CylinderEndData* e : {&U().Cylinders(c).HE, &U().Cylinders(c).CE}) {
            if (e->VE < e->VESlippage) {
                ++blank;
                EXPECT_EQ(e->Capacity, 0.0f);
            }
            EXPECT_GE(e->Capacity, 0.0f);
            delivered += e->Capacity;
        }
    EXPECT_GT(blank, 0); // the point has such an end
    EXPECT_GT(delivered, 0.0f);
    EXPECT_GT(K.LastFlow, 0.0f);
}
