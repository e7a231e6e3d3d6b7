// Texts and colours of the result tables at the operating point.
#include "mainwindow/PointResults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "kernel/Kernel.h"
#include "kernel/LimitBits.h"
#include "kernel/UnitData.h"

using namespace zolt;

namespace {

// One stage, one double-acting cylinder on one throw, plausible results of a
// run written straight into the record.
std::unique_ptr<Kernel> OneCylinderUnit()
{
    auto K = std::make_unique<Kernel>();
    UnitData& U = K->Unit(1);
    // The reset comes before the assignments below, which would otherwise be lost; fields not set
    // here keep the reset's values.
    ResetUnitRecord(U, false);
    K->NumStages = 1;
    K->NumCylinders = 1;
    K->NumThrows = 1;
    // Running at the rated speed makes the torque fraction equal to the load fraction, 400 / 500.
    K->CurSpeed = 1000;
    K->AtmPressPSIA = 14.7f;
    K->LastLoad = 400;
    U.OEMID = 3;
    U.PowerFactor = 1;
    U.FlowFactor = 1;
    U.MechEfficiency = 0.95f;
    U.MinCalcVE = 0.2f;
    U.MinDischargeVE = 0.2f;
    U.StrokeIn = 6;
    U.RatedBHP = 500;
    U.RatedRPM = 1000;
    // While this is set no tuning caption appears; tests that expect one clear it first.
    U.ModifiedSinceTuning = True;
    StageData& S = U.Stages(1);
    S.PsPsig = 100;
    S.PdPsig = 300;
    S.TsNet = 80;
    S.TdR = 250 + 459.67f;
    S.Zs = S.Zd = 0.95f;
    S.Ratio = 1.0f; // no stage flow is asked for
    S.InvK = 1 / 1.28f;
    CylinderData& C = U.Cylinders(1);
    C.Stage = 1;
    C.Throw = 1;
    C.LubeFactor = 1;
    C.EfficiencyFactor = 1;
    // Both ends get the same values, so stage sums are twice one end's figures and a test can
    // change one end and compare it with the other.
    for (CylinderEndData* e : {&C.HE, &C.CE}) {
        e->BoreIn = 10;
        e->Active = True;
        e->PsPsig = 100;
        e->PdPsig = 300;
        e->MWP = 1000;
        // Temperatures ending in R are absolute, Fahrenheit plus 459.67, while the stage's TsNet
        // and the discharge limit are in Fahrenheit.
        e->TsR = 80 + 459.67f;
        e->TdR = 250 + 459.67f;
        e->MaxDischargeTempF = 350;
        e->Zs = e->Zd = 0.95f;
        e->VE = 0.8f;
        e->VEd = 0.7f;
        e->Ratio = 2.8f;
        e->ZRatio = 1;
        e->FixedClearance = 0.15f;
        e->Clearance = 0.18f;
        e->GasPower = 180;
        e->ValveLossPower = 15;
        e->ParasiticPower = 5;
        e->Capacity = 0.002f;
        e->DisplacementCuFt = 0.2f;
        e->SuctionRf = e->DischargeRf = 80;
        e->SuctionNoseDiaIn = e->DischargeNoseDiaIn = 2.5f;
        e->SuctionValves = e->DischargeValves = 4;
    }
    ThrowData& T = U.Throws(1);
    T.MaxGasRLComp = T.MaxGasRLTens = 40000;
    T.MaxNetRLComp = T.MaxNetRLTens = 40000;
    T.GasLoadComp = 20000;
    T.GasLoadTens = 18000;
    T.InternalGasLoadComp = 21000;
    T.InternalGasLoadTens = 19000;
    T.NetLoadComp = 15000;
    T.NetLoadTens = 14000;
    T.PinReversalWeight = 100;
    T.ReversalDegComp = 40;
    T.ReversalDegTens = 35;
    T.RodLoadStatus = "P";
    return K;
}

PointResults Show(Kernel& K, ResultOptions opt = {}) { return ComputePointResults(K, opt); }

} // namespace

// Each case changes one quantity of the plausible unit and reads one cell. The pairs around a
// limit show that the limit itself still counts as good: 300.0 is black and 300.1 magenta. The
// upper ratio limit depends on the maker, 5.5 for maker 1, while 5.0 is already too high for maker
// 3.
TEST(StageResults, ColourThresholdsAreStrict)
{
    struct Case {
        const char* what;
        int oem;
        float tdF, zs, ratio;
        int row;
        CellColour colour;
    };
    const Case cases[] = {
        {"Td 300.0 stays black", 3, 300.0f, 0.95f, 1.0f, 4, CellColour::Black},
        {"Td 300.1 is magenta", 3, 300.1f, 0.95f, 1.0f, 4, CellColour::Magenta},
        {"Zs 0.78 stays black", 3, 250, 0.78f, 1.0f, 5, CellColour::Black},
        {"Zs 0.779 is magenta", 3, 250, 0.779f, 1.0f, 5, CellColour::Magenta},
        {"ratio 5.0 for maker 1", 1, 250, 0.95f, 5.0f, 8, CellColour::Black},
        {"ratio 5.5 for maker 1 is its limit", 1, 250, 0.95f, 5.5f, 8, CellColour::Black},
        {"ratio 5.0 for other makers", 3, 250, 0.95f, 5.0f, 8, CellColour::Magenta},
        {"ratio 1.2 stays black", 3, 250, 0.95f, 1.2f, 8, CellColour::Black},
        {"ratio 1.19 is magenta", 3, 250, 0.95f, 1.19f, 8, CellColour::Magenta},
    };
    for (const Case& c : cases) {
        auto K = OneCylinderUnit();
        StageData& S = K->Unit(1).Stages(1);
        K->Unit(1).OEMID = c.oem;
        // The sum is formed in double and narrowed once, so the 300.0 case loses as little as
        // possible before it is compared with its limit.
        S.TdR = float(double(c.tdF) + 459.67);
        S.Zs = c.zs;
        S.Ratio = c.ratio;
        EXPECT_EQ(Show(*K).Stages(c.row, 1).Colour, c.colour) << c.what;
    }
}

TEST(StageResults, LoadEfficiencyAndStageRows)
{
    auto K = OneCylinderUnit();
    UnitData& U = K->Unit(1);
    U.Cylinders(1).EfficiencyFactor = 0.9f;
    U.Stages(1).ParasiticMult = 2;
    PointResults r = Show(*K);
    // (2 x 180 + 2 x 15) x 1 + 2 x 5 x 2 = 410 BHP; isentropic 360 x 0.9 / 410.
    EXPECT_EQ(r.Stages(11, 1).Text, "410.0");
    EXPECT_EQ(r.Stages(13, 1).Text, "79.0%");
    EXPECT_EQ(r.Stages(12, 1).Text, "n/a"); // ratio exactly 1.0
    EXPECT_EQ(r.Stages(7, 1).Text, "");     // no dynamic gas k
    EXPECT_EQ(r.Stages(1, 1).Text, "100.00");
    EXPECT_EQ(r.UnitIsentropicEff, "81.0"); // 324 / 400 load
    // Written tells a cell that was never filled from one filled with empty text, so an absent
    // stage leaves its column alone.
    EXPECT_FALSE(r.Stages(1, 2).Written);   // no second stage
    EXPECT_FALSE(r.TuningCaption.has_value());

    U.Cylinders(1).EfficiencyFactor = 1.0f; // the unit's mechanical efficiency counts instead
    // At a cylinder factor of exactly 1 the unit's 0.95 is used: 360 x 0.95 / 410 = 83.4 %.
    EXPECT_EQ(Show(*K).Stages(13, 1).Text, "83.4%");

    U.ModifiedSinceTuning = False;
    U.Stages(1).GasPowerMult = 1.02f;
    // Once the record counts as unmodified since tuning, the power multiplier 1.02 shows as 102.0
    // %, and the untouched capacity multiplier as 100.0 %.
    EXPECT_EQ(*Show(*K).TuningCaption, "Adj:  BHP_1=102.0%, Cap_1=100.0%");
}

TEST(StageResults, CurveMethodMakersShowCylinderLoads)
{
    // For these two makers the cylinder's own BHP is shown in the first end row in place of a sum
    // over the ends. The figures that need the split into power terms, such as the efficiencies,
    // become n/a.
    for (int oem : {26, 7}) {
        auto K = OneCylinderUnit();
        K->Unit(1).OEMID = oem;
        K->Unit(1).Cylinders(1).BHP = 333;
        PointResults r = Show(*K);
        EXPECT_EQ(r.Stages(11, 1).Text, "333.0") << oem;
        EXPECT_EQ(r.Stages(13, 1).Text, "n/a") << oem;
        EXPECT_EQ(r.UnitIsentropicEff, "n/a") << oem;
        EXPECT_EQ(r.Ends(1, 12).Text, "333.0") << oem;
        EXPECT_EQ(r.Ends(1, 15).Text, "333.00") << oem;
        EXPECT_EQ(r.Ends(2, 12).Text, "n/a") << oem;
        EXPECT_EQ(r.Ends(1, 11).Text, "n/a") << oem;
    }
}

TEST(ThrowResults, RodLoadsVerdictsAndPercentMode)
{
    auto K = OneCylinderUnit();
    ThrowData& T = K->Unit(1).Throws(1);
    PointResults r = Show(*K);
    EXPECT_EQ(r.Throws(1, 1).Text, "20,000");
    EXPECT_EQ(r.Throws(1, 7).Text, "40/35");
    EXPECT_EQ(r.Throws(1, 8).Text, "Pass");

    // A flange load over its limit: red, HiForce, and the throw's record
    // carries "M" from then on (reports read the same verdict).
    T.GasLoadComp = 40001;
    r = Show(*K);
    EXPECT_EQ(r.Throws(1, 1).Text, "40,001");
    EXPECT_EQ(r.Throws(1, 1).Colour, CellColour::Red);
    EXPECT_EQ(r.Throws(1, 8).Text, "HiForce");
    EXPECT_EQ(T.RodLoadStatus.Trimmed(), "M");
    // The call above wrote M into the record, so the status has to be set back before the next
    // check.
    T.RodLoadStatus = "P";
    // The second option switches the loads to percent of their limits: 40001 of 40000 rounds to
    // 100 %, and 18000 gives 45 %.
    r = Show(*K, {1.0f, true, false, false});
    EXPECT_EQ(r.Throws(1, 1).Text, "100 %");
    EXPECT_EQ(r.Throws(1, 2).Text, "45 %");
    T.MaxNetRLComp = 0; // no limit: no percentage, no division
    EXPECT_EQ(Show(*K, {1.0f, true, false, false}).Throws(1, 5).Text, "n/a");

    struct Verdict {
        const char* status;
        const char* col7;
        CellColour colour7;
        const char* col8;
    };
    // The status letter alone decides columns 7 and 8 here. F means no reversal at all, X one
    // below the minimum, which is why the text quotes the 15 set below, and f keeps the degrees
    // but reports too little force. A blank status gives N/A in both columns.
    const Verdict verdicts[] = {
        {"F", "None!", CellColour::Red, "Fail"},  {"f", "40/35", CellColour::Black, "LoForce"},
        {"X", "< 15", CellColour::Red, "Fail"},   {"M", "40/35", CellColour::Black, "HiForce"},
        {" ", "N/A", CellColour::Black, "N/A"},
    };
    // Back under its limit, or the flange load would turn the verdicts below into HiForce.
    T.GasLoadComp = 20000;
    K->Unit(1).MinReversalDeg = 15;
    for (const Verdict& v : verdicts) {
        T.RodLoadStatus = v.status;
        r = Show(*K);
        EXPECT_EQ(r.Throws(1, 7).Text, v.col7) << v.status;
        EXPECT_EQ(r.Throws(1, 7).Colour, v.colour7) << v.status;
        EXPECT_EQ(r.Throws(1, 8).Text, v.col8) << v.status;
    }

    // A missing pin-load reversal (a lubrication failure) is not hidden by a
    // flange load over its limit: both show, and the verdict stays the
    // throw's, also when the tables are shown again.
    const Verdict overLimit[] = {
        {"F", "None!", CellColour::Red, "Fail/HiForce"},
        {"X", "< 15", CellColour::Red, "Fail/HiForce"},
        {"P", "40/35", CellColour::Black, "HiForce"},
        {"f", "40/35", CellColour::Black, "HiForce"},
    };
    // 50000 against a limit of 40000 puts the tension flange load in column 2 over its limit for
    // every status below.
    T.GasLoadTens = 50000;
    for (const Verdict& v : overLimit) {
        T.RodLoadStatus = v.status;
        // Showing the tables can write the verdict back into the throw's record. The second pass
        // fails if that write replaced F or X with a plain M, which would lose the missing
        // reversal.
        for (int shown = 0; shown < 2; ++shown) {
            r = Show(*K);
            EXPECT_EQ(r.Throws(1, 2).Colour, CellColour::Red) << v.status;
            EXPECT_EQ(r.Throws(1, 7).Text, v.col7) << v.status;
            EXPECT_EQ(r.Throws(1, 7).Colour, v.colour7) << v.status;
            EXPECT_EQ(r.Throws(1, 8).Text, v.col8) << v.status;
            EXPECT_EQ(r.Throws(1, 8).Colour, CellColour::Red) << v.status;
        }
    }
}

TEST(ThrowResults, CellsNoRuleWritesAreCleared)
{
    auto K = OneCylinderUnit();
    ThrowData& T = K->Unit(1).Throws(1);
    T.PinReversalWeight = 0.01f;
    PointResults r = Show(*K, {1.0f, false, false, true}); // flange rod loads only
    // The cells must be written as empty text, not merely skipped, so that figures from an earlier
    // display do not remain beside the new ones.
    for (int c = 3; c <= 8; ++c) {
        EXPECT_TRUE(r.Throws(1, c).Written) << c;
        EXPECT_EQ(r.Throws(1, c).Text, "") << c;
    }
    T.PinReversalWeight = 0.02f;
    // Ignoring the internal gas loads blanks column 3, while the net load in column 5 and the
    // verdict are still shown. The weight of 0.02 is enough for the reversal to count, unlike
    // 0.01.
    K->Unit(1).IgnoreInternalGRL = -1;
    r = Show(*K);
    EXPECT_EQ(r.Throws(1, 3).Text, "");
    EXPECT_EQ(r.Throws(1, 5).Text, "15,000");
    EXPECT_EQ(r.Throws(1, 8).Text, "Pass");
}

TEST(ThrowResults, PinReversalTipNamesTheStepOfTheRun)
{
    auto K = OneCylinderUnit();
    struct Case {
        int step;
        float weight;
        const char* counted; // nullptr: no tip
    };
    const Case cases[] = {
        {5, 100, "counted in 5° crank-angle steps"},
        {10, 100, "counted in 10° crank-angle steps"},
        {1, 100, "counted in 1° crank-angle steps"},
        {0, 100, "counted in 1° crank-angle steps"}, // the kernel counts an unset step as 1
        {5, 0.01f, nullptr},                         // the table shows no reversal
    };
    for (const Case& c : cases) {
        K->CrankAngleStep = c.step;
        K->Unit(1).Throws(1).PinReversalWeight = c.weight;
        const std::string tip = Show(*K).PinReversalToolTip;
        if (c.counted == nullptr) {
            // Where the table shows no reversal there is neither a tip nor a step, and the step is
            // reported as 0 rather than the 5 stored in the kernel.
            EXPECT_EQ(tip, "") << c.step;
            EXPECT_EQ(PinReversalStep(*K), 0);
        } else {
            EXPECT_NE(tip.find(c.counted), std::string::npos) << tip;
            EXPECT_NE(tip.find("rod-load graphs count in 1°"), std::string::npos) << tip;
            EXPECT_EQ(PinReversalStep(*K), std::max(c.step, 1));
        }
    }
    // A run that reached no goal shows no reversal, so names no step.
    K->Unit(1).Throws(1).PinReversalWeight = 100;
    // The weight is back at 100 and the stored step is still 5, so only the goal flag can silence
    // the tip here.
    K->LimitFlags |= LimitNoGoal;
    EXPECT_EQ(Show(*K).PinReversalToolTip, "");
    EXPECT_EQ(PinReversalStep(*K), 0);
}

TEST(EndResults, ColourThresholds)
{
    struct Case {
        const char* what;
        float pd, ve, ved, speed;
        int col;
        CellColour colour;
    };
    // Pd is judged against the MWP of 1000: magenta above 950 and red above 1000. VE turns magenta
    // a little before its minimum and red below it. A low discharge VE is red only from 600 RPM
    // up; at 599 the same 0.1 is magenta.
    const Case cases[] = {
        {"Pd exactly 0.95 MWP", 950, 0.8f, 0.7f, 1000, 2, CellColour::Black},
        {"Pd just above 0.95 MWP", 950.1f, 0.8f, 0.7f, 1000, 2, CellColour::Magenta},
        {"Pd above MWP", 1000.1f, 0.8f, 0.7f, 1000, 2, CellColour::Red},
        {"VE 0.25 over a minimum of 0.2", 300, 0.25f, 0.7f, 1000, 7, CellColour::Magenta},
        {"VE 0.15 under a minimum of 0.2", 300, 0.15f, 0.7f, 1000, 7, CellColour::Red},
        {"low discharge VE at 599 RPM", 300, 0.8f, 0.1f, 599, 8, CellColour::Magenta},
        {"low discharge VE at 600 RPM", 300, 0.8f, 0.1f, 600, 8, CellColour::Red},
    };
    for (const Case& c : cases) {
        auto K = OneCylinderUnit();
        CylinderEndData& X = K->Unit(1).Cylinders(1).HE;
        X.PdPsig = c.pd;
        X.VE = c.ve;
        X.VEd = c.ved;
        K->CurSpeed = c.speed;
        EXPECT_EQ(Show(*K).Ends(1, c.col).Colour, c.colour) << c.what;
    }
}

TEST(EndResults, MissingAndDeactivatedEnds)
{
    auto K = OneCylinderUnit();
    CylinderData& C = K->Unit(1).Cylinders(1);
    // A zero bore marks the end as not existing, which blanks its whole row. The crank end below
    // exists but is deactivated, so it keeps its pressures and parasitic power and shows N/A or
    // n/a where no gas is compressed.
    C.HE.BoreIn = 0; // single-acting: no head end
    C.CE.Active = False;
    C.CE.GasPower = 0;
    PointResults r = Show(*K);
    for (int c = 1; c <= 16; ++c)
        EXPECT_EQ(r.Ends(1, c).Text, "") << c;
    EXPECT_NE(r.Valves(1, 1).Text, "n/a"); // the head end's valves still follow its active flag
    for (int c = 4; c <= 10; ++c)
        EXPECT_EQ(r.Ends(2, c).Text, "N/A") << c;
    EXPECT_EQ(r.Ends(2, 1).Text, "100.00");
    // With no gas power the numerator is 0, so the efficiency is a real 0.0 % and not n/a.
    EXPECT_EQ(r.Ends(2, 11).Text, "0.0%");
    EXPECT_EQ(r.Ends(2, 16).Text, "n/a");
    EXPECT_EQ(r.Ends(2, 14).Text, "5.00");
    EXPECT_EQ(r.Valves(1, 3).Text, "n/a");
    EXPECT_EQ(r.Valves(1, 4).Text, "n/a");
}

TEST(EndResults, PowerTermsFlowAndValveVelocity)
{
    auto K = OneCylinderUnit();
    PointResults r = Show(*K);
    EXPECT_EQ(r.Ends(1, 12).Text, "180.0");
    EXPECT_EQ(r.Ends(1, 13).Text, "15.00");
    // The total adds gas power, valve loss and parasitic power: 180 + 15 + 5.
    EXPECT_EQ(r.Ends(1, 15).Text, "200.00");
    EXPECT_EQ(r.Ends(1, 11).Text, "85.5%"); // 180 x 0.95 / 200
    EXPECT_EQ(r.Ends(1, 16).Text, "2.00");  // 0.002 x 1000 RPM
    EXPECT_EQ(r.Ends(1, 7).Text, "80.00");
    // Rf 80 gives R 55; A = 2.5^2 x 0.7853982 / sqrt(55) / 0.55 x 4 = 4.8147;
    // v = 0.2 x 288 x 1000 / A = 11,963 -> 11,900.
    EXPECT_EQ(r.Valves(1, 1).Text, "11900.0");

    // 4,567 ft/min is shown as 4,500.0: displacement for exactly 4,567.
    CylinderEndData& X = K->Unit(1).Cylinders(1).HE;
    X.SuctionRf = 10; // 0.9 x 10 = 9, raised to 15
    const double A = 2.5 * 2.5 * 0.7853982 / std::sqrt(15.0) / 0.55 * 4;
    // This inverts the velocity formula above for a target of 4567. Since the shown value is cut
    // down to whole hundreds, a small rounding error in the float cannot change the expected
    // 4500.0.
    X.DisplacementCuFt = float(4567.0 * A / (288.0 * 1000.0));
    EXPECT_EQ(Show(*K).Valves(1, 1).Text, "4500.0");
}

TEST(UnitResults, TorquePistonSpeedAndInvalidPoint)
{
    auto K = OneCylinderUnit();
    PointResults r = Show(*K);
    EXPECT_EQ(r.DriverTorque, "80.0"); // 400 of 500 BHP at rated speed
    EXPECT_EQ(r.LoadToolTip, " Torque = 80.0% ");
    // Two strokes of 6 inches make one foot per revolution, so 1000 RPM gives 1000 ft/min.
    EXPECT_EQ(r.PistonSpeed, "1000.0");

    K->LastLoad = -2e9f;
    r = Show(*K);
    EXPECT_EQ(r.UnitIsentropicEff, "n/a");
    // No load, no torque: not 0 % beside the missing load.
    EXPECT_EQ(r.DriverTorque, "n/a");
    EXPECT_EQ(r.LoadToolTip, " Torque = n/a ");
    // For a table cell the invalid marker becomes empty text, unlike the n/a of the unit figures.
    EXPECT_EQ(ResultNumber(-2e9, "###0.00"), "");
}

// Under the driver's load tables the torque is the load over the allowed
// load: with none allowed (the torque slider at 0 %) a load has no fraction
// of it, not 0 %.
TEST(UnitResults, TorqueOfNoAllowedLoadIsNotANumber)
{
    auto K = OneCylinderUnit();
    DriverConstraintData& D = K->Constraints.DriverConstraints(1);
    D.TablesOn = True;
    // The driver's 600 HP must not be the base: 400 / 600 would show 66.7, while the allowed load
    // of 480 gives the expected 83.3.
    D.DriverHP = 600;
    K->Unit(1).MaxAllowedLoadBHP = 480;
    EXPECT_EQ(Show(*K).DriverTorque, "83.3"); // 400 of 480 BHP
    K->Unit(1).MaxAllowedLoadBHP = 0;
    const PointResults r = Show(*K);
    EXPECT_EQ(r.DriverTorque, "n/a");
    EXPECT_EQ(r.LoadToolTip, " Torque = n/a ");
}

TEST(UnitResults, UnreachedGoalShowsNoNumberOfTheRecord)
{
    // The record still holds an earlier run's values: none of them is shown
    // when the run could not reach its goal.
    auto K = OneCylinderUnit();
    K->LimitFlags = LimitNoGoal;
    const PointResults r = Show(*K);
    EXPECT_TRUE(PointResultsErroneous(*K));
    // Rows and columns are counted from 1 and the sizes include the unused index 0. Every cell has
    // to be written and empty, since one left unwritten could keep an earlier run's number on the
    // display.
    for (const ResultTable* t : {&r.Stages, &r.Throws, &r.Ends, &r.Valves})
        for (int row = 1; row < t->Rows(); ++row)
            for (int col = 1; col < t->Cols(); ++col) {
                EXPECT_TRUE((*t)(row, col).Written) << row << "," << col;
                EXPECT_EQ((*t)(row, col).Text, "") << row << "," << col;
            }
    EXPECT_EQ(r.UnitIsentropicEff, "n/a");
    EXPECT_EQ(r.DriverTorque, "n/a");
    EXPECT_FALSE(r.TuningCaption.has_value());
    // The tuned adjustments belong to the model: named at such a point too.
    K->Unit(1).ModifiedSinceTuning = False;
    K->Unit(1).Stages(1).GasPowerMult = 1.02f;
    // The fallback to empty text turns a missing caption into a failed comparison instead of
    // reading an optional without a value.
    EXPECT_EQ(Show(*K).TuningCaption.value_or(""), "Adj:  BHP_1=102.0%, Cap_1=100.0%");
}
