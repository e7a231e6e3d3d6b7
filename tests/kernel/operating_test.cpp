// Unit and load-step selection and the operating-condition setters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "kernel/Kernel.h"
#include "kernel/Operating.h"
#include "kernel/Runs.h"
#include "testsupport/UnitBuilder.h"

using namespace zolt;
using namespace zolt::test;

namespace {

// Checks the selectors and setters by calling them on a small built unit, then reading the stage,
// cylinder and end records and the limit bits they leave behind. The fixture tests start from one
// solved-for point (1000 rpm, 80 degF, 100 and 300 psig), change one or two inputs by hand and
// call a setter. Edits to the load-step table reach the ends only through SelectLoadStep, so the
// order of edit, selection and pressure matters. The two plain tests build their own kernels
// because they loop over maker codes.
class Operating : public ::testing::Test {
protected:
    void SetUp() override
    {
        UnitBuilder(K)
            .OneStageTwoCylinders()
            .LoadSteps(2)
            .Finish();
        SetPoint(K, 1000, 80, 100, 300);
        // Limit bits accumulate until a caller clears them, so a bit raised while building the
        // point would otherwise pass for one raised by the test.
        K.LimitFlags = 0;
    }
    UnitData& U() { return K.Unit(1); }
    CylinderData& C(int c) { return U().Cylinders(c); }
    Kernel K;
};

} // namespace

TEST_F(Operating, SelectingTheCurrentUnitAgainChangesNothing)
{
    // The kernel holds its own copy of the cylinder count. With unit 1 already current the copy
    // stays at 2; setting CurUnit to 0 makes the same call a real change, and the 1 is taken over.
    U().NumCylinders = 1;
    SelectUnit(K, 1, false);
    EXPECT_EQ(K.NumCylinders, 2);
    K.CurUnit = 0;
    SelectUnit(K, 1, false);
    EXPECT_EQ(K.NumCylinders, 1);
}

TEST_F(Operating, ResetKeepsTheCurrentSpeed)
{
    // A named variable is needed because SetUnitSpeed writes the speed it used back into its
    // argument.
    float rpm = 900;
    SetUnitSpeed(K, rpm);
    SelectUnit(K, 1, true);
    // The reset empties the unit, yet 900 rpm survives it and the minimum compression ratio comes
    // back as 1.02.
    EXPECT_EQ(U().NumCylinders, 0);
    EXPECT_FLOAT_EQ(U().SpeedRPM, 900.0f);
    EXPECT_FLOAT_EQ(K.Constraints.MinCompressionRatio, 1.02f);
}

TEST_F(Operating, SpeedIsClampedAndReturned)
{
    U().MinRPM = 600;
    U().MaxRPM = 1200;
    float rpm = 500;
    SetUnitSpeed(K, rpm);
    EXPECT_FLOAT_EQ(rpm, 600.0f);
    EXPECT_FLOAT_EQ(K.CurSpeed, 600.0f);
    EXPECT_TRUE(K.LimitFlags & LimitSpeedRange);
    EXPECT_FLOAT_EQ(U().SpeedRatio, 0.5f);

    // 1000 rpm lies inside the range, so a recomputed ratio would move away from 0.5; the old
    // value staying shows the update was skipped.
    U().RatedRPM = 0;
    rpm = 1000;
    SetUnitSpeed(K, rpm);
    EXPECT_FLOAT_EQ(U().SpeedRatio, 0.5f); // not updated without a rated speed
}

TEST_F(Operating, PressuresOutsideTheRangeAreStoredAsRequestedButUsedClamped)
{
    U().MaxPs = 90;
    U().MaxPd = 250;
    SetOperatingPoint(K, 80, 100, 300);
    // The gauge fields keep the request while the absolute ones carry the clamped value: 90 + 14.7
    // = 104.7 and 250 + 14.7 = 264.7.
    EXPECT_FLOAT_EQ(U().Stages(1).PsPsig, 100.0f);
    EXPECT_FLOAT_EQ(U().Stages(1).PsPsia, 104.7f);
    EXPECT_FLOAT_EQ(U().Stages(1).PdPsig, 300.0f);
    EXPECT_FLOAT_EQ(U().Stages(1).PdPsia, 264.7f);
    EXPECT_EQ(K.LimitFlags & (LimitInvalidPs | LimitInvalidPd), LimitInvalidPs | LimitInvalidPd);
}

TEST_F(Operating, NegativeSuctionDropIsTheEndsVentPressure)
{
    // The sign selects the meaning: -5 gives a vent pressure of 5 + 14.7 = 19.7 psia and takes
    // nothing off the suction. The crank end has no negative drop, so its vent pressure stays 0.
    C(1).HE.PsDrop = -5;
    SetStageSuctionPressure(K, 100, 1, false);
    EXPECT_FLOAT_EQ(C(1).HE.VentPressurePsia, 19.7f);
    EXPECT_FLOAT_EQ(C(1).HE.PsPsia, 114.7f); // no suction drop
    EXPECT_FLOAT_EQ(C(1).CE.VentPressurePsia, 0.0f);
}

// A slot without a bore keeps its pressures; a cylinder that compresses on its
// crank end only takes its stage's, as every other cylinder does.
TEST_F(Operating, CylinderWithoutAnyBoreKeepsItsPressures)
{
    C(2).HE.BoreIn = 0;
    C(2).CE.BoreIn = 0;
    SetStageSuctionPressure(K, 150, 1, true);
    SetStageDischargePressure(K, 400, 1, true);
    // These are still the pressures from SetUp, 100 + 14.7 and 300 + 14.7, while cylinder 1 has
    // moved on to 414.7.
    EXPECT_FLOAT_EQ(C(2).HE.PsPsia, 114.7f);
    EXPECT_FLOAT_EQ(C(2).CE.PdPsia, 314.7f);
    EXPECT_FLOAT_EQ(C(1).HE.PdPsia, 414.7f);

    C(2).CE.BoreIn = 8;
    SetStageSuctionPressure(K, 150, 1, true);
    SetStageDischargePressure(K, 400, 1, true);
    EXPECT_FLOAT_EQ(C(2).CE.PsPsia, 164.7f);
    EXPECT_FLOAT_EQ(C(2).CE.PdPsia, 414.7f);
}

TEST_F(Operating, WorkingPressureOfTheEnds)
{
    // 300 psig discharge is above this end's 250, which raises the limit bit.
    C(1).HE.MWP = 250;
    SetStageDischargePressure(K, 300, 1, true);
    EXPECT_TRUE(K.LimitFlags & LimitHighPd);

    // Both ends deactivated with the working pressure on suction: 114.7 passes.
    K.LimitFlags = 0;
    U().LoadSteps(2).Cyl(1).HEDeact = U().LoadSteps(2).Cyl(1).CEDeact = True;
    // Selecting the step carries the deactivations from the table to the ends, so it has to come
    // before the pressure is set again.
    SelectLoadStep(K, 2);
    C(1).MWPOnSuction = True;
    SetStageDischargePressure(K, 300, 1, true);
    EXPECT_EQ(K.LimitFlags & LimitHighPd, 0);
}

TEST_F(Operating, CoolerWorkingPressure)
{
    U().Stages(1).CoolerMAWP = 280;
    SetStageDischargePressure(K, 300, 1, true);
    EXPECT_TRUE(K.LimitFlags & LimitCoolerMAWP);
}

TEST_F(Operating, Maker15WarmsColdFirstStageSuction)
{
    U().OEMID = 15;
    SetStageSuctionTemperature(K, 50, 1, true);
    // 50 degF is raised to 56.45, and the absolute TsR follows the corrected figure, not the
    // entered one. At 60 degF no correction is made.
    EXPECT_NEAR(U().Stages(1).TsNet, 56.45f, 0.01f);
    EXPECT_NEAR(U().Stages(1).TsR, 56.45f + 459.67f, 0.01f);
    SetStageSuctionTemperature(K, 60, 1, true);
    EXPECT_FLOAT_EQ(U().Stages(1).TsNet, 60.0f);
}

TEST_F(Operating, Maker6WarmsTheActiveEndNextToADeactivatedOne)
{
    U().OEMID = 6;
    StageData& s = U().Stages(1);
    s.AvgBoreIn = 10;
    // Cylinder 1 now has an idle head end beside a working crank end, the case that earns the
    // allowance; cylinder 2 works on both ends and stays at 80 + 459.67 = 539.67.
    C(1).HE.Active = False;
    SetStageSuctionTemperature(K, 80, 1, false);
    // The allowance 20 - a with a = 0.04 x (TdR - TsR) of this solve's stage.
    const float a = 0.04f * (s.TdR - s.TsR);
    // The expected warming is 20 - a, so a stage rise of 200 degrees would give a = 8 and 12
    // degrees of warming. From a = 20 on there would be no warming left to check.
    ASSERT_LT(a, 20.0f);
    EXPECT_NEAR(C(1).CE.TsR, 539.67f + 20 - a, 1e-3f);
    EXPECT_FLOAT_EQ(C(2).CE.TsR, 539.67f);
    // The flag switches the allowance off although the head end is still inactive.
    C(1).NoHeatingAllowance = True;
    SetStageSuctionTemperature(K, 80, 1, false);
    EXPECT_FLOAT_EQ(C(1).CE.TsR, 539.67f);
}

// The allowance next to a deactivated end depends on the stage's discharge
// temperature: it is taken from the solve of the point itself, so a point
// gives the same numbers first, again, and after another point.
TEST(OperatingHistory, PointResultDoesNotDependOnThePreviousPoint)
{
    for (int oem : {3, 39}) {
        Kernel K;
        // Load step 2 idles the head end of cylinder 1, so the crank end read below is the one
        // that gets the allowance.
        UnitBuilder(K).Maker(oem).OneStageTwoCylinders().LoadSteps(2).Deactivate(2, 1, true, false).Finish();
        K.Unit(1).Stages(1).AvgBoreIn = 9;
        struct Result {
            float load, flow, ceTs, ceTd, stageTs;
        };
        auto solve = [&K](float ps, float pd) {
            SetPoint(K, 1000, 80, ps, pd, 2);
            RunLoadStep(K, 2, false, true);
            const CylinderData& c = K.Unit(1).Cylinders(1);
            return Result{K.LastLoad, K.LastFlow, c.CE.TsR, c.CE.TdR, K.Unit(1).Stages(1).TsR};
        };
        const Result first = solve(100, 300);
        // On a new kernel the first solve has no earlier discharge temperature to pick up, so a
        // leftover would already show in this repeat; the 900 psig point then leaves a very
        // different one.
        const Result again = solve(100, 300);
        (void)solve(200, 900);
        const Result after = solve(100, 300);
        for (const Result& r : {again, after}) {
            EXPECT_FLOAT_EQ(r.load, first.load) << oem;
            EXPECT_FLOAT_EQ(r.flow, first.flow) << oem;
            EXPECT_FLOAT_EQ(r.ceTs, first.ceTs) << oem;
            EXPECT_FLOAT_EQ(r.ceTd, first.ceTd) << oem;
            EXPECT_FLOAT_EQ(r.stageTs, first.stageTs) << oem;
        }
    }
}

TEST_F(Operating, LoadStepClearanceIsComputedOnceAndStored)
{
    LoadStepCylEntry& e = U().LoadSteps(2).Cyl(1);
    e.HEPocketVolumeIn3 = 100;
    SelectLoadStep(K, 2);
    // Pocket volume in cubic inches over displacement in cubic inches (1728 to the cubic foot),
    // added to the fixed 0.15. With 1 cubic foot, 100 / 1728 + 0.15 is about 0.208.
    const float expected = 100 / (C(1).HE.DisplacementCuFt * 1728) + 0.15f;
    EXPECT_FLOAT_EQ(e.HEClearance, expected);
    EXPECT_FLOAT_EQ(C(1).HE.LoadStepClearance, expected);
    EXPECT_FLOAT_EQ(e.CEClearance, 0.15f);

    // Without a displacement the clearance comes out 0.
    LoadStepCylEntry& f = U().LoadSteps(2).Cyl(2);
    C(2).HE.DisplacementCuFt = 0;
    // The earlier selection of step 2 may have stored a clearance here; clearing it keeps that
    // figure out of the check.
    f.HEClearance = 0;
    SelectLoadStep(K, 2);
    EXPECT_EQ(f.HEClearance, 0.0f);

}

TEST_F(Operating, LoadStepOutsideTheTableIsRefused)
{
    SelectLoadStep(K, 2);
    // The values lie just outside both ends of the table, whose last row is 150. Step 2 was chosen
    // first so that a fallback to step 1 would show too.
    for (int bad : {0, -1, 151}) {
        SelectLoadStep(K, bad);
        EXPECT_EQ(K.KernelLoadStep, 2) << bad;
    }
}

TEST_F(Operating, OmittedCylinderIsInactive)
{
    C(2).Omitted = True;
    SelectLoadStep(K, 1);
    EXPECT_FALSE(C(2).HE.Active);
    EXPECT_FALSE(C(2).CE.Active);
    EXPECT_EQ(C(2).HE.LoadStepClearance, 0.0f);
}

// The flange and end pressures of a stage, worked out here from the typed
// drops (stage and end, psi and percent, a negative end drop venting) and
// held against the setters, over several maker codes and both stages of a
// two-stage unit; the middle stages are never clamped to the unit's range.
TEST(OperatingPressures, FlangeAndEndPressuresFollowTheTypedDrops)
{
    struct Case {
        int maker;
        float psDrop, psDropPer, pdDrop, pdDropPer, pdAdder; // stage
        float endPsDrop, endPsDropPer, endPdDrop, endPdDropPer; // head end of cylinder 1
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {3, 2.5f, 0.01f, 3.25f, 0.02f, 1.5f, 1.125f, 0.005f, 2.75f, 0.015f},
        {15, 0.123456f, 0.0375f, 12.345678f, 0.05f, 0, -5, 0.02f, 0.5f, 0},
        {39, 7, 0, 0, 0.1f, 4, 0.25f, 0, -1.5f, 0.03f},
    };
    for (const Case& c : cases) {
        Kernel K;
        UnitBuilder(K).Maker(c.maker).OneStageTwoCylinders().Cylinder(3, 2, 6, 2, 0.15f).LoadSteps(1).Finish();
        UnitData& U = K.Unit(1);
        U.NumStages = 2;
        // Stage 2 and cylinder 3 were added by hand, so the unit is selected afresh to bring the
        // kernel's counts up to date.
        K.CurUnit = 0;
        SelectUnit(K, 1, false);
        InitUnitForRun(K, 1);
        // The range is wide enough to leave stage 1's suction and stage 2's discharge unclamped.
        // Stage 2's suction of -3.5 psig is below MinPs and must still pass through.
        U.MinPs = 0;
        U.MaxPs = 1000;
        U.MinPd = 0;
        U.MaxPd = 5000;
        const float atm = K.AtmPressPSIA;
        for (int s : {1, 2}) {
            StageData& S = U.Stages(s);
            S.PsDrop = c.psDrop;
            S.PsDropPer = c.psDropPer;
            S.PdDrop = c.pdDrop;
            S.PdDropPer = c.pdDropPer;
            S.PdAdder = c.pdAdder;
        }
        CylinderEndData& e = U.Cylinders(1).HE;
        e.PsDrop = c.endPsDrop;
        e.PsDropPer = c.endPsDropPer;
        e.PdDrop = c.endPdDrop;
        e.PdDropPer = c.endPdDropPer;
        const std::pair<int, std::pair<float, float>> points[] = {{1, {123.45678f, 456.78912f}}, {2, {-3.5f, 1234.5678f}}};
        for (auto [s, p] : points) {
            SetStageSuctionPressure(K, p.first, s, true);
            SetStageDischargePressure(K, p.second, s, true);
            const StageData& S = U.Stages(s);
            const double psia = double(p.first) + atm, pdia = double(p.second) + atm;
            // The fractional drop comes off first, then the psi drop. For maker 3, stage 1: 0.99 x
            // 138.157 - 2.5 = 134.275 psia.
            const double psFlange = (1 - double(c.psDropPer)) * psia - c.psDrop;
            // Discharge runs the other way, from the line back to the flange, so the fraction
            // divides and the drops add: 471.489 / 0.98 + 3.25 + 1.5 = 485.861 psia for the same
            // case.
            const double pdFlange = pdia / (1 - double(c.pdDropPer)) + c.pdDrop + c.pdAdder;
            const std::string what = "maker " + std::to_string(c.maker) + " stage " + std::to_string(s);
            EXPECT_NEAR(S.PsFlangePsia, psFlange, 2e-6 * std::fabs(psFlange) + 1e-5) << what;
            EXPECT_NEAR(S.PdFlangePsia, pdFlange, 2e-6 * pdFlange) << what;
            for (int cyl = 1; cyl <= K.NumCylinders; ++cyl) {
                const CylinderData& C = U.Cylinders(cyl);
                if (C.Stage != s)
                    continue;
                for (const CylinderEndData* end : {&C.HE, &C.CE}) {
                    // A negative psi drop counts as zero here, but the fractional drop still
                    // applies to a venting end.
                    const double endPs = (1 - double(end->PsDropPer)) * psFlange - std::max(0.0, double(end->PsDrop));
                    double endPd = pdFlange / (1 - double(end->PdDropPer)) + end->PdDrop;
                    // An end's discharge pressure is held at or above its own suction pressure.
                    endPd = std::max(endPd, endPs);
                    const double vent = end->PsDrop < 0 ? -double(end->PsDrop) + atm : 0.0;
                    EXPECT_NEAR(end->PsPsia, endPs, 2e-6 * std::fabs(endPs) + 1e-5) << what << " cylinder " << cyl;
                    // The tolerance scales with the absolute pressure, since subtracting the
                    // atmosphere leaves a small gauge figure with the rounding error of the larger
                    // one.
                    EXPECT_NEAR(end->PsPsig, endPs - atm, 2e-6 * std::fabs(endPs) + 1e-5) << what << " cylinder " << cyl;
                    EXPECT_NEAR(end->PdPsia, endPd, 2e-6 * endPd) << what << " cylinder " << cyl;
                    EXPECT_NEAR(end->VentPressurePsia, vent, 1e-5) << what << " cylinder " << cyl;
                }
            }
        }
    }
}
