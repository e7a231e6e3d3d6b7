#include "AnalysisFixture.h"
#include "kernel/Kernel.h"
#include "mainwindow/AnalysisValidation.h"
#include "mainwindow/LoadStepList.h"
#include "mainwindow/frmMainControls.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace zolt;
using zolt::test::FakeScreen;

namespace {

struct Validation : ::testing::Test {
    FakeScreen S;
    std::unique_ptr<Kernel> K = std::make_unique<Kernel>();
    NStageAdjustment adj;
    void SetUp() override { zolt::test::TypeTwoStageUnit(S); }
    AnalysisFindings Run()
    {
        AnalysisFindings F;
        ValidateModel(S, *K, F, adj);
        BuildLoadStepList(S, *K, F);
        ClosingChecks(S, *K, F);
        return F;
    }
};

TEST_F(Validation, TheTypedUnitPasses)
{
    AnalysisFindings F = Run();
    EXPECT_TRUE(F.Success) << F.Message;
    EXPECT_EQ(F.Message, "");
    EXPECT_EQ(F.Warning, "");
    EXPECT_EQ(K->NumCylinders, 2);
    EXPECT_EQ(K->NumStages, 2);
    EXPECT_EQ(K->NumThrows, 2);
    EXPECT_EQ(K->NumLoadSteps, 2);
    EXPECT_EQ(K->CurGasSet, 1);
    EXPECT_EQ(K->Unit(1).MinAmbient, -40.0f);
    EXPECT_EQ(K->Unit(1).MaxAmbient, 120.0f);
    // result rows and stage boxes follow the unit's size
    EXPECT_GT(S.RowHeight(Ctl::ResultsGrid, 2, 4), 0);
    EXPECT_EQ(S.RowHeight(Ctl::ResultsGrid, 2, 5), 0);
    EXPECT_EQ(S.RowHeight(Ctl::ResultsGrid, 1, 3), 0);
    EXPECT_TRUE(S.Visible(Ctl::txtOpCond, 6));
    EXPECT_FALSE(S.Visible(Ctl::txtOpCond, 7));
}

TEST_F(Validation, GeneralAndFrameBoundsAreInclusive)
{
    struct Case {
        int box;
        const char* value;
        const char* message; // "" = passes
    };
    const Case cases[] = {
        {1, "", "Atmospheric Pressure missing/out of range!"},
        {1, "4", ""},
        {1, "20.01", "Atmospheric Pressure missing/out of range!"},
        {3, "", "Base Temperature missing/out of range!"},
        {3, " ", "Base Temperature missing/out of range!"},
        {3, "0", ""},
        {3, "100", ""},
        {5, "79.9", "Maximum Volumetric Efficiency missing/out of range!"},
        // An empty ratio reads 0, which takes the slippage away: missing.
        {8, "", "Maximum Pressure Ratio for Vol. Eff. missing/out of range!"},
        {8, "0", ""},
        {8, "100", ""},
        {8, "999", ""},
        {8, "100.5", "Maximum Pressure Ratio for Vol. Eff. missing/out of range!"},
        {8, "998", "Maximum Pressure Ratio for Vol. Eff. missing/out of range!"},
        {10, "3001", "Rated Speed missing/out of range!"},
        // An empty rated power reads 0, which leaves no allowed load: missing.
        {11, "", "Rated Horsepower missing/out of range!"},
        {11, "0", ""},
        {12, "1000", ""},
        {12, "1001", "Frame Friction Horsepower missing/out of range!"},
        {13, "-1", "Auxiliary Horsepower missing/out of range!"},
        {15, "6.25", "Length of Connecting Rod must be LONGER than 1.25*Stroke!"},
        {15, "6.26", ""},
        {15, "0", "Length of Connecting Rod must be greater than 0!\r\n"
                  "Length of Connecting Rod cannot be 0 if checking Crosshead Pin Degrees of Reversal."},
        {15, "101", "Length of Connecting Rod missing/out of range!"},
    };
    for (const Case& c : cases) {
        FakeScreen fresh;
        zolt::test::TypeTwoStageUnit(fresh);
        fresh.Set(Ctl::Text1, c.box, c.value);
        AnalysisFindings F;
        ValidateModel(fresh, *K, F, adj);
        std::string want = *c.message ? std::string(c.message) + "\r\n" : "";
        EXPECT_EQ(F.Message, want) << "Text1(" << c.box << ") = " << c.value;
    }
    // A maker's own method hides the ratio box and takes no ratio from it:
    // empty there, it is no missing data.
    FakeScreen hidden;
    zolt::test::TypeTwoStageUnit(hidden);
    hidden.Set(Ctl::Text1, 8, "");
    hidden.SetVisible(Ctl::Text1, 8, false);
    AnalysisFindings F;
    ValidateModel(hidden, *K, F, adj);
    EXPECT_EQ(F.Message, "");
}

TEST_F(Validation, MechanicalEfficiencyAboveOneOrNotPositiveIsAnError)
{
    struct Case {
        const char* value;
        const char* error;
    };
    const char* const range = "Mechanical Efficiency out of range!\r\n";
    const Case cases[] = {
        {"0.95 (Separables)", ""}, {"1", ""}, {"Varies w/ Cyl. Diam.", ""}, {"0.5", ""},
        {"1.01", range},               {"7", range},  {"1E+30", range}, {"-0.9", range},
        // A typed 0 is shown as 0: the analysis does not run it at 1.
        {"0", range},                  {"0.00", range},
        // Nor an empty list, which the record would take as 1.
        {"", "Mechanical Efficiency missing/out of range!\r\n"}, {"  ", "Mechanical Efficiency missing/out of range!\r\n"},
    };
    for (const Case& c : cases) {
        FakeScreen fresh;
        zolt::test::TypeTwoStageUnit(fresh);
        fresh.Set(Ctl::Combo1, Combo::MechEfficiency, c.value);
        AnalysisFindings F;
        ValidateModel(fresh, *K, F, adj);
        EXPECT_EQ(F.Message, c.error) << c.value;
    }
}

// A relative humidity outside 0 to 110 %, or no number, is refused: the
// list leaves it as typed and the analysis runs no other humidity.
TEST_F(Validation, RelativeHumidityOutsideItsRangeIsAnError)
{
    const char* const range = "Relative Humidity missing/out of range!\r\n";
    const struct {
        const char* value;
        const char* error;
    } cases[] = {
        {"0", ""},     {"37.5", ""},    {"100", ""},    {"110", ""},     {" 55 ", ""},
        {"110.5", range}, {"8500", range}, {"-5", range}, {"-0.1", range}, {"", range},
        {"abc", range},   {"37,5", range}, {"1,5", range},
    };
    for (const auto& c : cases) {
        FakeScreen fresh;
        zolt::test::TypeTwoStageUnit(fresh);
        fresh.Set(Ctl::cmbHumidity, 0, c.value);
        AnalysisFindings F;
        ValidateModel(fresh, *K, F, adj);
        EXPECT_EQ(F.Message, c.error) << "humidity \"" << c.value << '"';
    }
}

TEST_F(Validation, MakerFourReadsTheFrictionBoxAsThrowLimit)
{
    S.Set(Ctl::Combo1, 0, "4: Maker four");
    S.Set(Ctl::Text1, 12, "40");
    AnalysisFindings F = Run();
    EXPECT_EQ(F.Message, "BHP Limit per Throw missing/out of range.\r\n");
}

TEST_F(Validation, ConnectingRodOfZeroWithFlangeOnlyRodLoads)
{
    S.Set(Ctl::Text1, 15, "0");
    S.Check(Ctl::chkOldRodLoads);
    AnalysisFindings F = Run();
    // step 2 lets it pass, the pin-reversal weights of the throws do not
    EXPECT_EQ(F.Message, "Length of Connecting Rod cannot be 0 if checking Crosshead Pin Degrees of Reversal.\r\n");
}

TEST_F(Validation, OperatingRanges)
{
    S.Set(Ctl::Text1, 18, "");
    S.Set(Ctl::Text1, 30, "");
    S.C(Ctl::Text1, 30).visible = false; // hidden boxes are never missing
    S.Set(Ctl::Text1, 31, " ");          // a blank is not empty
    S.Set(Ctl::Text1, 20, "-60");
    S.Set(Ctl::Text1, 23, "900");        // equal speeds are allowed
    AnalysisFindings F = Run();
    EXPECT_EQ(F.Message,
              "Suction Pressure: MIN missing!\r\n"
              "Discharge Pressure: out of range!\r\n");

    FakeScreen T;
    zolt::test::TypeTwoStageUnit(T);
    T.Set(Ctl::Text1, 18, "-60"); // the suction pressures are not held to -51
    AnalysisFindings G;
    ValidateModel(T, *K, G, adj);
    EXPECT_EQ(G.Message, "");
    T.Set(Ctl::Text1, 19, "-60");
    AnalysisFindings H;
    ValidateModel(T, *K, H, adj);
    EXPECT_EQ(H.Message, "Suction Pressure: Max pressure must be greater than Min pressure!\r\n");
}

TEST_F(Validation, BoresAndPressureRanges)
{
    struct Case {
        int row, col;          // cylinder-table cell, or row 0: Text1(col)
        const char* value;
        const char* message;   // "" = passes
    };
    const Case cases[] = {
        {5, 1, "0", ""}, // no rod on the head end: a bore of 0 passes
        {5, 2, "0", "Bore diameter cannot be less than rod diameter for Cyl#1"}, // the rod is 2 in
        {5, 2, "2", ""},
        {0, 21, "49", ""}, // a discharge range below the suction minimum is not refused here
    };
    for (const Case& c : cases) {
        FakeScreen fresh;
        zolt::test::TypeTwoStageUnit(fresh);
        if (c.row == 0) {
            fresh.Set(Ctl::Text1, c.col, c.value);
            if (c.col == 21)
                fresh.Set(Ctl::Text1, 20, "40"); // its own range stays in order
        } else {
            fresh.SetGrid(0, c.row, c.col, c.value);
        }
        AnalysisFindings F;
        ValidateModel(fresh, *K, F, adj);
        std::string want = *c.message ? std::string(c.message) + "\r\n" : "";
        EXPECT_EQ(F.Message, want) << c.row << "," << c.col << " = " << c.value;
    }
}

TEST_F(Validation, GasAgainstStageOneAndGasTotals)
{
    S.Set(Ctl::txtGas, 0, "1.30");
    S.SetGrid(1, 2, 1, "1.25");
    EXPECT_EQ(Run().Message, "");
    S.Set(Ctl::txtGas, 0, "1.31");
    AnalysisFindings F = Run();
    EXPECT_TRUE(F.Success);
    EXPECT_EQ(F.Message, "Current Gas and Stage-1 Gas: GasK Values Differ. Review and fix if needed.\r\n");

    S.Set(Ctl::txtGas, 0, "1.28");
    S.SetGrid(1, 2, 1, "1.28");
    S.Set(Ctl::lblSum, 0, "0.989");
    EXPECT_EQ(Run().Message, "Redlich-Kwong Gas Analysis missing/incomplete/incorrect!\r\n");
    S.Uncheck(Ctl::optVol, 0);
    S.Set(Ctl::lblSum, 0, "99.5%");
    EXPECT_EQ(Run().Message, "");

    S.Set(Ctl::txtGas, 1, "N/A");
    S.SetGrid(1, 1, 1, "0.65");
    S.Set(Ctl::txtGas, 2, "N/A");
    AnalysisFindings G = Run();
    EXPECT_NE(G.Message.find("Specific Gravity: not valid! May be the result of corrupt file loading in.\r\n"),
              std::string::npos);
    EXPECT_EQ(G.Message.find("Critical Pressure:"), std::string::npos);
    S.Uncheck(Ctl::optGasMethod, 0);
    S.Check(Ctl::optGasMethod, 4); // NIST: no property check
    AnalysisFindings H = Run();
    EXPECT_EQ(H.Message.find("not valid!"), std::string::npos);
    EXPECT_EQ(K->Unit(1).GasMethod, 5);
}

// Totals at and just beyond the bounds, as the total labels show them in
// either unit: exactly 99 % or 101 % passes as 0.99 or 1.01 does.
TEST_F(Validation, GasTotalsAtTheBoundsInEitherUnit)
{
    struct Case {
        bool fractions;
        const char* total;
        bool passes;
    } const cases[] = {
        {true, "0.990000", true},    {true, "1.010000", true},    {true, "0.989999", false},
        {true, "1.010001", false},   {false, "99.0000%", true},   {false, "101.0000%", true},
        {false, "98.9999%", false},  {false, "101.0001%", false}, {false, "100.0000%", true},
    };
    const std::pair<int, Ctl> methods[] = {{0, Ctl::lblSum}, {1, Ctl::lblAGA8Total}};
    for (const auto& [method, label] : methods)
        for (const Case& c : cases) {
            S.SetValue(Ctl::optGasMethod, method, 1);
            S.SetValue(Ctl::optVol, c.fractions ? 0 : 1, 1);
            S.Set(label, 0, c.total);
            const AnalysisFindings F = Run();
            EXPECT_EQ(F.Message.find("Gas Analysis missing/incomplete/incorrect!") == std::string::npos, c.passes)
                << "method " << method << " total " << c.total << ": " << F.Message;
        }
}

// A negative stage refuses the analysis with a line that says why, in a
// unit of one stage as in one of two.
TEST_F(Validation, NegativeStageIsNamed)
{
    for (int stages : {2, 1}) {
        S.SetListIndex(Ctl::Combo1, Combo::Stages, stages - 1);
        S.SetGrid(0, 2, 3, "-1");
        const AnalysisFindings F = Run();
        EXPECT_FALSE(F.Success) << stages;
        EXPECT_NE(F.Message.find("Staging for Cyl#2 cannot be negative!\r\n"), std::string::npos) << stages << ": " << F.Message;
    }
}

TEST_F(Validation, CylinderEnds)
{
    // valves per corner: bore 10, nose 4 allows 3
    S.SetGrid(0, 12, 1, "4");
    S.SetGrid(0, 8, 1, "3");
    EXPECT_EQ(Run().Warning, "");
    S.SetGrid(0, 8, 1, "4");
    EXPECT_EQ(Run().Warning, "Number of SUCTION valves per corner high on Cyl#1 HE.\r\n");

    FakeScreen T;
    zolt::test::TypeTwoStageUnit(T);
    T.SetGrid(0, 15, 2, "35");
    T.SetGrid(0, 9, 2, "");
    T.SetGrid(0, 18, 4, "");
    T.SetGrid(0, 29, 4, "100");
    AnalysisFindings F;
    ValidateModel(T, *K, F, adj);
    EXPECT_EQ(F.Warning, "Disch: R-f Activate Mode: for Cyl#1: Rf's rarely < 40.\r\n");
    EXPECT_EQ(T.Grid(0, 9, 2), "Y");
    EXPECT_EQ(F.Message,
              "Max. Discharge Temp (F): for Cyl#2 CE: Data Missing!\r\n"
              "Gas Pockets not currently supported on Crank Ends. Cyl#2\r\n");
    EXPECT_EQ(T.Grid(0, 32, 4), "0");

    T.Set(Ctl::Combo1, 0, "26: Beta Curves"); // curve makers carry no R-f
    AnalysisFindings G;
    ValidateModel(T, *K, G, adj);
    EXPECT_EQ(G.Warning, "");
}

TEST_F(Validation, OmittedCylinders)
{
    S.SetGrid(0, 2, 3, "0");
    AnalysisFindings F = Run();
    EXPECT_NE(F.Message.find("To omit a cylinder, you must omit BOTH ends!  Cyl#2\r\n"), std::string::npos);

    S.SetGrid(0, 2, 3, "");
    S.SetGrid(0, 2, 4, "");
    AnalysisFindings G = Run();
    EXPECT_NE(G.Message.find("Cylinder's HE Stage data missing!  Cyl#2\r\nCylinder's CE Stage data missing!  Cyl#2\r\n"),
              std::string::npos);

    // both ends 0: omitted, no line of its own
    S.Set(Ctl::Combo1, 3, "3");
    for (int col : {5, 6})
        zolt::test::TypeCylinderEnd(S, col, "0", "3", "8", "0");
    S.SetGrid(0, 2, 3, "2");
    S.SetGrid(0, 2, 4, "2");
    EXPECT_EQ(Run().Message, "");
}

TEST_F(Validation, NegativeStageFailsWithoutALine)
{
    S.SetGrid(0, 2, 3, "-1");
    S.SetGrid(0, 2, 4, "-1");
    S.SetGrid(0, 2, 1, "2");
    S.SetGrid(0, 2, 2, "2");
    S.SetGrid(0, 2, 1, "1");
    S.SetGrid(0, 2, 2, "1");
    AnalysisFindings F;
    ValidateModel(S, *K, F, adj);
    BuildLoadStepList(S, *K, F);
    std::string before = F.Message;
    ClosingChecks(S, *K, F);
    EXPECT_FALSE(F.Success);
    EXPECT_EQ(F.Message, before);
}

TEST_F(Validation, ThrowsAndCylindersPerThrow)
{
    S.SetGrid(0, 3, 3, "0");
    EXPECT_NE(Run().Message.find("Invalid Throw number for Cyl#!2\r\n"), std::string::npos);

    FakeScreen T;
    zolt::test::TypeTwoStageUnit(T);
    T.SetGrid(2, 7, 2, "450"); // pin reversal below the reciprocating weight
    AnalysisFindings F;
    ValidateModel(T, *K, F, adj);
    EXPECT_EQ(F.Message,
              "Weights for Pin Reversal (lbs): for Throw#2: Reversal Weights must at least be Reciprocating weights!\r\n");
    T.SetGrid(0, 2, 4, "0"); // no cylinder on throw 2 any more: no throw line
    T.SetGrid(0, 2, 3, "0");
    AnalysisFindings G;
    ValidateModel(T, *K, G, adj);
    EXPECT_EQ(G.Message.find("Throw#2"), std::string::npos);
}

// A cylinder on a throw beyond the unit's throws would have its rod loads
// left out of every check (the kernel loads only the unit's throws): the
// analysis names it instead of passing the unit.
TEST_F(Validation, CylinderOnAThrowBeyondTheUnitsThrowsIsNamed)
{
    S.SetGrid(0, 3, 3, "3"); // cylinder 2 (head end) on throw 3 of a two-throw unit
    S.SetGrid(0, 3, 4, "3");
    AnalysisFindings F = Run();
    EXPECT_FALSE(F.Success);
    EXPECT_NE(F.Message.find("Throw number for Cyl#2 is greater than unit's number of throws!\r\n"), std::string::npos)
        << F.Message;
    EXPECT_EQ(F.Message.find("Cyl#1"), std::string::npos) << F.Message;

    S.SetListIndex(Ctl::Combo1, 4, 2); // three throws: throw 3 is the unit's
    S.SetGrid(2, 1, 3, "40000");
    S.SetGrid(2, 2, 3, "40000");
    S.SetGrid(2, 3, 3, "50000");
    S.SetGrid(2, 4, 3, "50000");
    S.SetGrid(2, 5, 3, "500");
    S.SetGrid(2, 6, 3, "0");
    S.SetGrid(2, 7, 3, "600");
    AnalysisFindings G = Run();
    EXPECT_EQ(G.Message.find("number of throws"), std::string::npos) << G.Message;
}

// A cylinder is on the throw its head-end cell names, for the throw checks
// as for the analysis: moved by that cell alone, its new throw's missing
// limits are reported and its old throw is no longer checked.
TEST_F(Validation, ThrowChecksFollowTheHeadEndThrowCell)
{
    S.SetListIndex(Ctl::Combo1, 4, 2); // three throws
    S.SetGrid(0, 3, 3, "3");           // cylinder 2 moved by its head-end cell only
    AnalysisFindings F;
    ValidateModel(S, *K, F, adj);
    EXPECT_NE(F.Message.find("for Throw#3: Data missing/incorrect!"), std::string::npos) << F.Message;
    EXPECT_TRUE(IsThrowUsed(S, *K, 3));
    EXPECT_FALSE(IsThrowUsed(S, *K, 2));
}

// Hidden advanced cells hold what the file gave: the analysis takes their
// neutral values without writing them over the cells, so a Save keeps them.
TEST_F(Validation, HiddenAdvancedCellsKeepTheirValues)
{
    const std::pair<int, const char*> kept[] = {{19, "5"},  {21, "1.1"}, {22, "0.9"}, {23, "1.2"}, {24, "0.8"},
                                                {25, "3"},  {26, "2"},   {27, "4"},   {28, "1"}};
    for (auto [r, t] : kept)
        S.SetGrid(0, r, 2, t);
    EXPECT_TRUE(Run().Success);
    for (auto [r, t] : kept)
        EXPECT_EQ(S.Grid(0, r, 2), t) << "row " << r;
}

TEST_F(Validation, StageChecks)
{
    S.SetGrid(1, 1, 1, "0");
    S.SetGrid(1, 9, 1, "-5");
    AnalysisFindings F = Run();
    EXPECT_EQ(F.Warning,
              "Is SG out of range for stage #1?\r\n"
              "When specifying percent sidestream IN, use values from -0.01 to -0.99 (-1000 for function-based ones)."
              " out of range for stage #1?\r\n");
    EXPECT_NE(F.Message.find("Specific Gravity not set, or invalid, to stage #1\r\n"), std::string::npos);

    S.Check(Ctl::chkZoltOptions, 2);
    AnalysisFindings G = Run();
    EXPECT_EQ(G.Message.find("Specific Gravity not set"), std::string::npos);

    FakeScreen T;
    zolt::test::TypeTwoStageUnit(T);
    T.SetGrid(1, 11, 2, "0.5");
    T.SetGrid(1, 9, 1, "1");
    T.SetGrid(1, 11, 1, "1");
    AnalysisFindings H;
    ValidateModel(T, *K, H, adj);
    EXPECT_NE(H.Message.find("Cannot have both sidestreams IN and OUT on stage = 1\r\nNo sidestreams IN/OUT allowed on last stage!\r\n"),
              std::string::npos);
}

// The unit's, stages' and curve methods' rules, each with the line it
// writes and how often: once where the loop ends at its first finding, once
// per stage where the count of drops carries on from stage to stage.
TEST_F(Validation, UnitStageAndCurveMethodRules)
{
    struct Case {
        const char* name;
        std::function<void(FakeScreen&)> change;
        bool warning; // the line is a warning, else an error
        std::string line;
        std::size_t times;
    };
    const Case cases[] = {
        {"five cylinders on throw 1",
         [](FakeScreen& T) {
             T.SetListIndex(Ctl::Combo1, 3, 5); // six cylinders
             for (int c = 3; c <= 6; ++c) {
                 zolt::test::TypeCylinderEnd(T, 2 * c - 1, "2", "1", "6", "0");
                 zolt::test::TypeCylinderEnd(T, 2 * c, "2", "1", "6", "2");
             }
         },
         false, "Max Number of Stages per Throw Exceeded!\r\n", 1},
        {"tail rods on two head ends",
         [](FakeScreen& T) {
             T.SetGrid(0, 6, 1, "2");
             T.SetGrid(0, 6, 3, "1.5");
         },
         true,
         "Tailrod on non-tandem: Tailrod Catch assumed to be at Atmospheric Pressure. Use caution with low "
         "pressure applications!\r\n",
         1},
        {"dynamic drops with a fixed drop on stage 1",
         [](FakeScreen& T) {
             T.Check(Ctl::chkZoltOptions, ZoltOption::GenericPressureDrops);
             T.SetGrid(1, 5, 1, "5");
         },
         true, "You are using BOTH fixed and Estimated Pressures Drops. Please review. out of range for stage #2?\r\n",
         1},
        {"percent side stream with NIST",
         [](FakeScreen& T) {
             T.Check(Ctl::optGasMethod, GasOption::Nist);
             T.SetGrid(1, 9, 1, "-0.5");
             T.SetGrid(1, 9, 2, "0");
             T.SetGrid(1, 11, 1, "-0.25");
         },
         false, "If using percent side streams, No VNR/Beta models, and no NIST modeling!\r\n", 1},
        {"special mode without a side stream out",
         [](FakeScreen& T) { T.Check(Ctl::chkZoltOptions, ZoltOption::AdjustSideStreamOut); }, false,
         "For special 2-stage mode to vary Side Stream Out, max side stream volume must be defined.\r\n", 1},
        {"pipeline method with three stages and another gas method",
         [](FakeScreen& T) {
             T.C(Ctl::mnuBetaCoeffs).enabled = true;
             T.Set(Ctl::mnuBetaCoeffs, 0, "Define VNR Polynomial Coefficients");
             T.SetListIndex(Ctl::Combo1, 2, 2);
             T.Check(Ctl::optGasMethod, GasOption::RedlichKwong, false);
             T.Check(Ctl::optGasMethod, GasOption::Bwr);
         },
         false, "VNR Method only allows for modeling SINGLE and TWO-STAGE compressors!\r\n", 1},
        {"the gas method rule of the Beta method",
         [](FakeScreen& T) {
             T.C(Ctl::mnuBetaCoeffs).enabled = true;
             T.Set(Ctl::mnuBetaCoeffs, 0, "Define Beta Polynomial Coefficients");
             T.Check(Ctl::optGasMethod, GasOption::RedlichKwong, false);
             T.Check(Ctl::optGasMethod, GasOption::Bwr);
         },
         false, "VNR Method only allows for Redlich-Kwong, AGA-8, or Generic Gas Methods!\r\n", 1},
        {"a third stage without cylinders",
         [](FakeScreen& T) {
             T.SetListIndex(Ctl::Combo1, 2, 2);
             for (int r = 1; r <= 11; ++r)
                 T.SetGrid(1, r, 3, T.Grid(1, r, 2));
         },
         false, "Stage = 3 does not have any cylinders assigned to it!\r\n", 1},
    };
    const auto count = [](const std::string& text, const std::string& line) {
        std::size_t n = 0;
        for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
            ++n;
        return n;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeScreen T;
        zolt::test::TypeTwoStageUnit(T);
        c.change(T);
        AnalysisFindings F;
        auto k = std::make_unique<Kernel>();
        ValidateModel(T, *k, F, adj);
        const std::string& text = c.warning ? F.Warning : F.Message;
        EXPECT_EQ(count(text, c.line), c.times) << text;
    }

    // The drops' warning names each stage from the first with a drop on.
    FakeScreen T;
    zolt::test::TypeTwoStageUnit(T);
    T.Check(Ctl::chkZoltOptions, ZoltOption::GenericPressureDrops);
    T.SetGrid(1, 5, 1, "5");
    AnalysisFindings F;
    ValidateModel(T, *K, F, adj);
    EXPECT_EQ(F.Warning, "You are using BOTH fixed and Estimated Pressures Drops. Please review. out of range for stage #1?\r\n"
                         "You are using BOTH fixed and Estimated Pressures Drops. Please review. out of range for stage #2?\r\n");
}

TEST_F(Validation, ClosingChecks)
{
    // stage 1 smaller than 75 % of stage 2
    for (int col : {1, 2})
        S.SetGrid(0, 5, col, "4");
    AnalysisFindings F = Run();
    EXPECT_EQ(F.Warning, "Stage #1's displacement is less than 75% of Stage #2's displacement. This is very unusual.\r\n");

    FakeScreen T;
    zolt::test::TypeTwoStageUnit(T);
    T.SetGrid(0, 3, 3, "1"); // both cylinders on throw 1, no tail rods
    T.SetGrid(0, 3, 4, "1");
    AnalysisFindings G;
    ValidateModel(T, *K, G, adj);
    BuildLoadStepList(T, *K, G);
    ClosingChecks(T, *K, G);
    EXPECT_NE(G.Message.find("Throw #1 has multiple cylinders on it, yet some of those cylinders do NOT have tailrods!!!"),
              std::string::npos);
    for (int col : {1, 3})
        T.SetGrid(0, 6, col, "2"); // tail rods on both head ends
    AnalysisFindings H;
    ValidateModel(T, *K, H, adj);
    BuildLoadStepList(T, *K, H);
    ClosingChecks(T, *K, H);
    EXPECT_EQ(H.Message.find("tailrods"), std::string::npos);
}

} // namespace
