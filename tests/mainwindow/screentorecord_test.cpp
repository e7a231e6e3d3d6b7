#include "AnalysisFixture.h"
#include "files/KernelFile.h"
#include "foundation/core/NumberText.h"
#include "kernel/GasMethods.h"
#include "kernel/Kernel.h"
#include "kernel/MakerHelpers.h"
#include "kernel/Operating.h"
#include "mainwindow/AnalysisValidation.h"
#include "mainwindow/frmMainControls.h"
#include "mainwindow/LoadStepList.h"
#include "mainwindow/LoadStepSyntax.h"
#include "mainwindow/ScreenToRecord.h"

#include "testsupport/MultiStageUnits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

using namespace zolt;
using zolt::test::FakeScreen;

namespace {

struct Transfer : ::testing::Test {
    FakeScreen S;
    std::unique_ptr<Kernel> K = std::make_unique<Kernel>();
    NStageAdjustment adj;
    KernelFileCompanions companions;
    ScreenTransferTargets targets;
    void SetUp() override
    {
        zolt::test::TypeTwoStageUnit(S);
        targets.Adjustment = &adj;
        targets.Companions = &companions;
    }
    //! Checks (which set the counts) and then the transfer, as the analysis runs them.
    bool Run(bool mustPassChecks = true)
    {
        ClearUnitResults(*K, 1, true);
        AnalysisFindings F;
        ValidateModel(S, *K, F, adj);
        BuildLoadStepList(S, *K, F);
        if (mustPassChecks) {
            EXPECT_TRUE(F.Success) << F.Message;
        }
        return LoadModelFromScreen(S, *K, targets);
    }
    UnitData& U() { return K->Unit(1); }
};

TEST(SiteElevation, FromAtmosphericPressure)
{
    const std::pair<float, float> cases[] = {{14.696f, 0}, {14.65f, 85},    {12.0f, 5537},
                                             {5.0f, 25000}, {20.0f, -1000}, {0, 0}, {-3, 0}};
    for (auto [p, h] : cases)
        EXPECT_EQ(SiteElevationFromAtm(p), h) << p;
}

TEST(CylinderCells, ValveEntriesAndPocketTypes)
{
    struct Case {
        const char* cell;
        float active, deact;
    };
    const Case cases[] = {{"4/2", 4, 2}, {"4", 4, 4}, {"4/0", 4, 1}, {"4/", 4, 1}, {"/3", 0, 3}, {"5.25/0.5", 5.25f, 1}};
    for (const Case& c : cases) {
        float a = -1, d = -1;
        SplitActiveDeact(c.cell, a, d);
        EXPECT_EQ(a, c.active) << c.cell;
        EXPECT_EQ(d, c.deact) << c.cell;
    }
    const std::pair<float, int> types[] = {{5, 0}, {105, 1}, {250, 2}, {299.9f, 2}, {350, 0}, {-20, 0}};
    for (auto [stroke, type] : types)
        EXPECT_EQ(PocketType(stroke), type) << stroke;
}

// The kernel file's site elevation is a typed one when the elevation box
// holds a number other than the elevation it shows for the pressure.
TEST(SiteElevation, TypedBesideThePressure)
{
    const std::string shown = FormatUS(double(ElevationFromBarometer(14.2f, 0)), "####0.0");
    EXPECT_FALSE(TypedSiteElevation(shown, 14.2f, 0));
    EXPECT_FALSE(TypedSiteElevation("", 14.2f, 0));
    EXPECT_FALSE(TypedSiteElevation("  ", 14.2f, 0));
    EXPECT_FALSE(TypedSiteElevation("abc", 14.2f, 0));
    EXPECT_EQ(TypedSiteElevation("1000", 14.2f, 0), 1000.0f);
    EXPECT_EQ(TypedSiteElevation(" -50 ", 14.8f, 0), -50.0f);
}

TEST_F(Transfer, UnitFrameAndGas)
{
    ASSERT_TRUE(Run());
    EXPECT_EQ(U().Name.Trimmed(), "Test unit");
    EXPECT_EQ(U().OEMID, 0);
    EXPECT_EQ(U().SpecialControlFlags, 1);
    EXPECT_FLOAT_EQ(U().BaseTemperatureR, 519.67f);
    EXPECT_FLOAT_EQ(U().MaxVE, 0.97f);
    EXPECT_EQ(U().MaxRatioForVE, 999.0f);
    EXPECT_FLOAT_EQ(U().MechEfficiency, 0.95f);
    EXPECT_EQ(U().IncludeSlippage, True);
    EXPECT_EQ(U().MaxBHPPerThrow, 100000000.0f);
    EXPECT_FLOAT_EQ(U().MinDischargeVE, 0.1f);
    EXPECT_EQ(U().GasMethod, 1);
    EXPECT_EQ(U().NumLoadSteps, 2);
    EXPECT_EQ(companions.SourceProgram.Trimmed(), "Qor Zolt");
    EXPECT_EQ(companions.SiteElevationFt, SiteElevationFromAtm(14.7f));
    EXPECT_EQ(U().Throws(1).CylNum1, 1);
    EXPECT_EQ(U().Throws(2).CylNum2, 2);
}

TEST_F(Transfer, ATypedSiteElevationGoesToTheKernelFile)
{
    S.Set(Ctl::Text1, Box::AtmosphericPressure, "14.2");
    S.Set(Ctl::txtElevation, 0, "1000");
    ASSERT_TRUE(Run());
    EXPECT_EQ(companions.SiteElevationFt, 1000.0f);
    S.Set(Ctl::txtElevation, 0, FormatUS(double(ElevationFromBarometer(14.2f, U().OEMID)), "####0.0"));
    ASSERT_TRUE(Run());
    EXPECT_EQ(companions.SiteElevationFt, SiteElevationFromAtm(14.2f));
}

TEST_F(Transfer, GrossAdjustmentsAndMakerRules)
{
    const std::pair<const char*, float> gross[] = {{"", 1}, {"0", 1}, {"0.2", 0.3f}, {"-1", 0.3f},
                                                   {"3", 3}, {"5", 3}, {"0.31", 0.31f}};
    for (auto [text, want] : gross) {
        S.Set(Ctl::Text1, 39, text);
        ASSERT_TRUE(Run());
        EXPECT_FLOAT_EQ(U().GrossBHPAdj, want) << text;
    }

    S.Check(Ctl::chkTarvo);
    ASSERT_TRUE(Run());
    EXPECT_EQ(U().OEMID, 39);
    EXPECT_FLOAT_EQ(U().MaxVE, 0.98f);
    EXPECT_FLOAT_EQ(U().MaxRatioForVE, 3.5f);
    EXPECT_EQ(U().IncludeSlippage, False);
}

TEST_F(Transfer, CoolerBetweenStages)
{
    S.Set(Ctl::Text1, 26, "60");
    S.Set(Ctl::Text1, 27, "80");
    S.Set(Ctl::Text1, 28, "100");
    S.Set(Ctl::Text1, 29, "120");
    ASSERT_TRUE(Run());
    EXPECT_FLOAT_EQ(U().Stages(1).CoolerOutTemp, 110);
    EXPECT_EQ(U().Stages(2).TempDrop, 0);
    EXPECT_EQ(U().Stages(2).CoolerOutTemp, 99999);

    S.Check(Ctl::chkNoCooler, 0);
    S.Set(Ctl::Text1, 29, "15");
    S.Set(Ctl::Text1, 28, "");
    S.C(Ctl::Text1, 28).visible = false;
    ASSERT_TRUE(Run());
    EXPECT_EQ(U().Stages(1).CoolerOutTemp, 99999);
    EXPECT_EQ(U().Stages(2).TempDrop, 15);
}

TEST_F(Transfer, StageGasKAndSideStreams)
{
    S.SetGrid(1, 9, 1, "-1000");
    S.SetGrid(1, 2, 2, "1.0");
    EXPECT_FALSE(Run()); // k of 1.0 is stored as 1.001 and refused
    EXPECT_FLOAT_EQ(U().Stages(2).GasK, 1.001f);
    EXPECT_EQ(U().Stages(1).SSInFlow, 0);
    EXPECT_EQ(U().Stages(1).SSVariableFlag, 1000);
    S.SetGrid(1, 2, 2, "1.9");
    EXPECT_FALSE(Run());
    EXPECT_FLOAT_EQ(U().Stages(2).GasK, 1.9f);
}

// The gas boxes hold the gas of whichever set is chosen on the Gas Data tab:
// with any set chosen the stages get that gas's critical values, and the
// makers that keep stored Redlich-Kwong terms get terms of that gas.
TEST_F(Transfer, StagesTakeTheShownGasWhicheverSetIsChosen)
{
    S.Set(Ctl::txtGas, 2, "700");
    S.Set(Ctl::txtGas, 3, "400");
    S.Set(Ctl::cmbHumidity, 0, "50");
    for (const char* maker : {"0: Maker", "1: Maker"}) {
        S.Set(Ctl::Combo1, 0, maker);
        const bool storedTerms = maker[0] == '1';
        for (int item : {0, 2}) {
            SCOPED_TRACE(std::string(maker) + ", gas set " + std::to_string(item + 1));
            S.SetListIndex(Ctl::cmbGas, 0, item);
            K = std::make_unique<Kernel>();
            ASSERT_TRUE(Run());
            ASSERT_EQ(U().GasSet, item + 1);
            ASSERT_EQ(U().GasMethod, storedTerms ? 3 : 1);
            K->CurUnit = 0;
            SelectUnit(*K, 1, false);
            for (int s = 1; s <= 2; ++s) {
                EXPECT_EQ(K->StagePc(s), 700.0f);
                EXPECT_EQ(K->StageTc(s), 400.0f);
                if (storedTerms) {
                    EXPECT_FLOAT_EQ(K->StageRKA(s), std::sqrt(0.42748022f * std::pow(400.0f, 2.5f) / 700));
                    EXPECT_FLOAT_EQ(K->StageRKB(s), 0.08664035f * 400 / 700);
                }
            }
            EXPECT_FLOAT_EQ(U().Gas(U().GasSet).Humidity, 0.5f);
        }
    }
}

// The fitted-Z gas method takes its coefficients from the compressibility
// table; the stages' method coefficients (here stage 1's variable side
// stream) stay what their windows stored, through every analysis.
TEST_F(Transfer, FittedZLeavesTheStageMethodCoefficients)
{
    S.Uncheck(Ctl::optGasMethod, GasOption::RedlichKwong);
    S.Check(Ctl::optGasMethod, GasOption::Nist);
    const char* fit[] = {"0.998", "1.0", "0", "-0.0001", "0", "0", "0"}; // Z base, A0, A1, B1, A2, B2, C1
    for (int c = 1; c <= 7; ++c)
        S.SetGrid(Table::Compressibility, 1, c, fit[c - 1]);
    Array1<float, 1, 9>& side = U().Stages(1).MethodCoef;
    side(1) = 0.25f; // a fixed fraction of a quarter
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_TRUE(Run(false));
        ASSERT_EQ(U().GasMethod, 5);
        EXPECT_FLOAT_EQ(side(1), 0.25f);
        for (int k = 2; k <= 7; ++k)
            EXPECT_FLOAT_EQ(side(k), 0.0f) << k;
        EXPECT_FLOAT_EQ(SideStreamFraction(*K, 1, 500, 560), 0.25f);
        EXPECT_FLOAT_EQ(PolynomialZ(*K, 1000, 560), 0.9f);
        EXPECT_FLOAT_EQ(PolynomialZ(*K, U().BasePressurePSIA, U().BaseTemperatureR), 0.998f);
    }
}

// Makers 6 and 32 read the AGA-8 mixture of each stage from the stage's own
// slot, so the transfer fills one slot per stage for both; the other makers
// read slot 0.
TEST_F(Transfer, Aga8CompositionInTheSlotsTheMakerReads)
{
    K->ProgramFolder = zolt::test::SourceDataFolder();
    S.Uncheck(Ctl::optGasMethod, GasOption::RedlichKwong);
    S.Check(Ctl::optGasMethod, GasOption::Aga8);
    for (int i = 0; i < 21; ++i)
        S.Set(Ctl::txtAGA, i, std::to_string(zolt::test::PipelineGas[i]));
    for (const char* maker : {"6: Maker", "32: Maker", "0: Maker"}) {
        SCOPED_TRACE(maker);
        K = std::make_unique<Kernel>();
        K->ProgramFolder = zolt::test::SourceDataFolder();
        S.Set(Ctl::Combo1, 0, maker);
        ASSERT_TRUE(Run(false));
        ASSERT_TRUE(K->AGAConstantsLoaded);
        ASSERT_EQ(U().GasMethod, 2);
        for (int s = 1; s <= 2; ++s) {
            const float z = ZByGasMethod(*K, s, 500, 560, 0);
            EXPECT_GT(z, 0.9f) << "stage " << s;
            EXPECT_LT(z, 0.99f) << "stage " << s << ": the pipeline gas, not an empty slot";
        }
    }
}

TEST_F(Transfer, OppositeForceFraction)
{
    S.Set(Ctl::Combo1, 0, "27: Maker");
    S.SetGrid(0, 6, 2, "1.125");
    S.SetGrid(0, 6, 4, "1.125");
    ASSERT_TRUE(Run());
    EXPECT_FLOAT_EQ(U().OppositeForceFraction, 0.15f);
    S.SetGrid(0, 6, 4, "1.5");
    ASSERT_TRUE(Run());
    EXPECT_FLOAT_EQ(U().OppositeForceFraction, 0.25f);
}

TEST_F(Transfer, TwoStageFixedPressureMode)
{
    S.Check(Ctl::chkZoltOptions, 5);
    S.Set(Ctl::Text1, 1, "14.7");
    S.Set(Ctl::Text1, 20, "500");
    S.Set(Ctl::Text1, 19, "100");
    ASSERT_TRUE(Run());
    EXPECT_NEAR(adj.Value, 228.27f, 0.01f);
    EXPECT_EQ(adj.Min, 50);
    EXPECT_EQ(adj.Max, 1100);
}

TEST_F(Transfer, CylinderEnds)
{
    S.SetGrid(0, 8, 1, "4/2");
    S.SetGrid(0, 7, 1, "12.5");
    S.SetGrid(0, 9, 2, "y");
    S.SetGrid(0, 2, 2, "1");
    ASSERT_TRUE(Run());
    const CylinderData& c = U().Cylinders(1);
    EXPECT_EQ(c.HE.SuctionValves, 4);
    EXPECT_EQ(c.HE.SuctionValvesDeact, 2);
    EXPECT_FLOAT_EQ(c.HE.FixedClearance, 0.125f);
    EXPECT_EQ(c.HE.BypassUsePs, True);
    EXPECT_EQ(c.CE.BypassUsePs, False);
    EXPECT_EQ(c.HE.HPAdjFactor, 1); // advanced rows hidden
    EXPECT_EQ(c.EfficiencyFactor, 1);
    EXPECT_EQ(c.Reserved2, 1);
    EXPECT_TRUE(S.Boxes.empty()); // both ends on stage 1: no tandem notice

    S.Check(Ctl::mnuClrAsVol); // bore 10, rod 0, stroke 5: 392.70 in3 swept
    S.SetGrid(0, 7, 1, "39.27");
    S.Set(Ctl::Text1, 9, "5");
    ASSERT_TRUE(Run());
    EXPECT_NEAR(U().Cylinders(1).HE.FixedClearance, 0.1f, 1e-6);

    S.Set(Ctl::Combo1, 0, "4: Maker four");
    S.Set(Ctl::Text1, 12, "100");
    S.SetGrid(0, 5, 1, "16");
    S.SetGrid(0, 5, 2, "16");
    S.SetGrid(0, 2, 2, "2"); // a tandem-looking cylinder
    S.SetGrid(0, 2, 4, "1");
    ClearUnitResults(*K, 1, true);
    AnalysisFindings F;
    ValidateModel(S, *K, F, adj);
    BuildLoadStepList(S, *K, F);
    LoadModelFromScreen(S, *K, targets);
    EXPECT_FLOAT_EQ(U().Cylinders(1).EfficiencyFactor, 0.97709924f);
    EXPECT_FLOAT_EQ(U().Cylinders(2).EfficiencyFactor, 0.96385545f); // bore 6
    ASSERT_EQ(S.Boxes.size(), 2u);
    EXPECT_EQ(S.Boxes[0].second, "Zolt Message:");
}

// The advanced cells are taken as the model keeps them, shown or hidden:
// hiding the rows changes nothing the transfer reads.
TEST_F(Transfer, HiddenAdvancedCellsAreTakenAsShown)
{
    S.SetGrid(0, 19, 1, "5");
    S.SetGrid(0, 21, 1, "1.1");
    S.SetGrid(0, 22, 2, "3"); // held to 2 as when shown
    S.SetGrid(0, 25, 1, "4");
    S.SetGrid(0, 28, 2, "2.5");
    S.SetGrid(1, 4, 1, "7");
    S.SetGrid(2, 6, 1, "30");
    const auto check = [this](const char* view) {
        SCOPED_TRACE(view);
        ASSERT_TRUE(Run());
        const CylinderData& c = U().Cylinders(1);
        EXPECT_EQ(c.HE.TsAdder, 5.0f);
        EXPECT_FLOAT_EQ(c.HE.HPAdjFactor, 1.1f);
        EXPECT_EQ(c.CE.FlowAdjFactor, 2.0f);
        EXPECT_EQ(c.HE.PsDrop, 4.0f);
        EXPECT_FLOAT_EQ(c.CE.PdDropPer, 0.025f);
        EXPECT_EQ(U().Stages(1).TsAdder, 7.0f);
        EXPECT_EQ(U().Throws(1).UnbalancedWeight, 30.0f);
        EXPECT_EQ(S.Grid(0, 19, 1), "5");
        EXPECT_EQ(S.Grid(0, 21, 1), "1.1");
    };
    check("advanced rows hidden");
    for (int r : {19, 21, 22, 23, 24, 25, 26, 27, 28})
        S.SetRowHeight(Ctl::MSFlexGrid1, 0, r, 240);
    S.SetRowHeight(Ctl::MSFlexGrid1, 1, 4, 240);
    S.SetRowHeight(Ctl::MSFlexGrid1, 2, 6, 240);
    S.C(Ctl::Label1, 6).visible = true;
    check("advanced rows shown");
}

// Under maker 6 the throw table's row 6 holds the connecting rods' rotating
// weights: they are no unbalanced weight, whether the advanced rows show.
// The minimum discharge VE box is analysed as it stands, shown or hidden
// (as a file opened without the advanced settings leaves it); a hidden box
// left empty stands for the maker's value.
TEST_F(Transfer, MinimumDischargeVolEffIsTheBoxsShownOrNot)
{
    const struct {
        const char* text;
        bool shown;
        float taken;
    } cases[] = {{"7", false, 0.07f}, {"7", true, 0.07f}, {"", false, 0.1f}, {"12.5", false, 0.125f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        S.Set(Ctl::Text1, 38, c.text);
        S.C(Ctl::Text1, 38).visible = c.shown;
        ASSERT_TRUE(Run());
        EXPECT_FLOAT_EQ(U().MinDischargeVE, c.taken);
    }
}

TEST_F(Transfer, MakerSixRodWeightsAreNoUnbalancedWeightInEitherView)
{
    S.Set(Ctl::Combo1, 0, "6: Maker six");
    S.SetGrid(2, 5, 1, "40");
    S.SetGrid(2, 6, 1, "30");
    S.SetGrid(2, 7, 1, "100");
    S.SetRowHeight(Ctl::MSFlexGrid1, 2, 6, 240); // the maker's row shows always
    const auto check = [this](const char* view) {
        SCOPED_TRACE(view);
        ASSERT_TRUE(Run());
        EXPECT_EQ(U().Throws(1).RotatingWeight, 30.0f);
        EXPECT_EQ(U().Throws(1).ConRodRecipWt, 40.0f);
        EXPECT_EQ(U().Throws(1).UnbalancedWeight, 0.0f);
    };
    check("advanced rows hidden");
    for (int r : {19, 21, 22, 23, 24, 25, 26, 27, 28})
        S.SetRowHeight(Ctl::MSFlexGrid1, 0, r, 240);
    S.SetRowHeight(Ctl::MSFlexGrid1, 1, 4, 240);
    S.C(Ctl::Label1, 6).visible = true;
    check("advanced rows shown");
}

TEST_F(Transfer, OmittedCylinderAndMakerSevenValves)
{
    S.Set(Ctl::Combo1, 3, "3");
    for (int col : {5, 6})
        zolt::test::TypeCylinderEnd(S, col, "0", "2", "8", "0");
    ASSERT_TRUE(Run());
    const CylinderData& c = U().Cylinders(3);
    EXPECT_EQ(c.Omitted, True);
    EXPECT_EQ(c.Stage, 1);
    EXPECT_EQ(c.HE.Active, False);
    EXPECT_EQ(c.HE.BoreIn, 0);
    EXPECT_FLOAT_EQ(c.EfficiencyFactor, 1);
    // an absent slot is deactivated in every load step
    EXPECT_EQ(U().LoadSteps(1).Cyl(3).HEDeact, True);
    EXPECT_EQ(U().LoadSteps(2).Cyl(3).CEDeact, True);
}

TEST_F(Transfer, StandardLoadStepRecords)
{
    S.SetGrid(3, 3, 3, "20");  // device A, crank end of cylinder 1
    S.SetGrid(3, 4, 5, "30");  // device B, head end of cylinder 2
    S.SetGrid(4, 1, 2, "h1 c2");
    S.SetGrid(4, 2, 1, "1A;2B");
    S.SetGrid(4, 3, 1, "1A 2B");
    S.SetGrid(4, 3, 2, "h10");
    ASSERT_TRUE(Run());
    ASSERT_EQ(U().NumLoadSteps, 3);
    const LoadStepData& l1 = U().LoadSteps(1);
    EXPECT_EQ(l1.Cyl(1).HEDeact, True);
    EXPECT_EQ(l1.Cyl(2).CEDeact, True);
    EXPECT_EQ(l1.Cyl(1).CEDeact, False);
    EXPECT_EQ(l1.Color, 0 + 256 * 0 + 65536 * 96); // two ends deactivated
    EXPECT_EQ(l1.Label.Trimmed(), "1");
    const LoadStepData& l2 = U().LoadSteps(2);
    EXPECT_EQ(l2.Cyl(1).HEPocketVolumeIn3, 100);
    EXPECT_EQ(l2.Cyl(1).CEPocketVolumeIn3, 20);
    EXPECT_EQ(l2.Cyl(2).HEPocketVolumeIn3, 0); // the note after ";" is not read
    const LoadStepData& l3 = U().LoadSteps(3);
    EXPECT_EQ(l3.Cyl(2).HEPocketVolumeIn3, 30);
    EXPECT_EQ(l3.Cyl(1).HEDeact, False); // h10 is not cylinder 1
    EXPECT_EQ(l3.Color, 0);

    // The tokens of a step in any order: cylinder 1's ends stay deactivated
    // behind a token of cylinder 10, as the viewer file reads them.
    S.SetGrid(4, 3, 2, "h10 h1 c10c1");
    ASSERT_TRUE(Run());
    EXPECT_EQ(U().LoadSteps(3).Cyl(1).HEDeact, True);
    EXPECT_EQ(U().LoadSteps(3).Cyl(1).CEDeact, True);

    S.SetGrid(4, 3, 1, "3");
    EXPECT_FALSE(Run());
}

// Every token of the deactivation text counts, in any order: a token of
// cylinder 10 ahead of cylinder 1's leaves cylinder 1's end deactivated.
TEST_F(Transfer, EndTokensOfCylinderOneAfterCylinderTen)
{
    struct Case {
        const char* ends;
        bool he, ce;
    };
    const Case cases[] = {
        {"h10 h1", true, false}, {"c10 c1", false, true}, {"H10H1 C10", true, false},
        {"h10c10 h1c1", true, true}, {"h10 c10", false, false}, {"h1 h10", true, false},
    };
    for (const Case& c : cases) {
        S.SetGrid(4, 1, 2, c.ends);
        ASSERT_TRUE(Run()) << c.ends;
        const LoadStepData& l1 = U().LoadSteps(1);
        EXPECT_EQ(l1.Cyl(1).HEDeact, c.he ? True : False) << c.ends;
        EXPECT_EQ(l1.Cyl(1).CEDeact, c.ce ? True : False) << c.ends;
        EXPECT_EQ(l1.Color, LoadStepColor(int(c.he) + int(c.ce))) << c.ends;
    }
}

// The label that a kernel file carries for each load step is its name in the
// clearance table, cut to the label's eight characters; a load step without a
// name is labelled by its number.  Both methods keep the names.
TEST_F(Transfer, LoadStepLabelsCarryTheirNames)
{
    S.SetGrid(7, 2, 1, "  Full load step ");
    S.SetGrid(7, 3, 1, "  ");
    S.SetGrid(7, 4, 1, "UL-3");
    S.SetGrid(4, 3, 1, "1A");
    for (bool standard : {true, false}) {
        if (standard)
            S.Check(Ctl::chkDoNotUseLSClr);
        else
            S.Uncheck(Ctl::chkDoNotUseLSClr);
        ASSERT_TRUE(Run());
        ASSERT_GE(U().NumLoadSteps, 3);
        EXPECT_EQ(U().LoadSteps(1).Label.Trimmed(), "Full loa") << standard;
        EXPECT_EQ(U().LoadSteps(2).Label.Trimmed(), "2") << standard;
        EXPECT_EQ(U().LoadSteps(3).Label.Trimmed(), "UL-3") << standard;
    }
}

// A reference whose letter is no device row of the table (a sign in front of
// the number, a blank or digit after it) stops the transfer with an error that
// the analysis reports as a run-time error; a reference without a letter is
// refused; text that does not start with a cylinder number ends the reading.
// The three signs just before "A" name the table's heading rows, which hold
// no volume.
TEST_F(Transfer, DeviceReferenceOutsideTheDeviceTable)
{
    for (const char* text : {"1-", "-1A", "1 A", "1A 2#", "1=", "1["}) {
        S.SetGrid(4, 2, 1, text);
        EXPECT_THROW(Run(), std::out_of_range) << text;
    }
    for (const char* text : {"2", "1A2"}) {
        S.SetGrid(4, 2, 1, text);
        EXPECT_FALSE(Run()) << text;
    }
    for (const char* text : {"0A", "11A", "1AB", "~R 1A"}) {
        S.SetGrid(4, 2, 1, text);
        EXPECT_TRUE(Run()) << text;
    }
    for (const char* text : {"1@", "1?", "1>"}) {
        S.SetGrid(4, 2, 1, text);
        EXPECT_TRUE(Run()) << text;
        EXPECT_EQ(U().LoadSteps(2).Cyl(1).HEPocketVolumeIn3, 0) << text;
    }
}

TEST_F(Transfer, AlternateLoadStepRecords)
{
    S.Uncheck(Ctl::chkDoNotUseLSClr);
    S.SetGrid(7, 2, 1, "Full");
    S.SetGrid(7, 3, 1, "Unloaded");
    const std::pair<const char*, float> he[] = {{"25", 0.25f}, {"0", -1}, {"-1", -1}, {"0.5", -1}, {"-5", 0}};
    // row 2: cylinder 1 head end values; row 3 keeps 0 on cylinder 2's crank end
    for (auto [text, clr] : he) {
        S.SetGrid(7, 2, 2, text);
        S.SetGrid(7, 2, 3, "12");
        S.SetGrid(7, 2, 4, "12");
        S.SetGrid(7, 2, 5, "12");
        S.SetGrid(7, 3, 2, "12");
        S.SetGrid(7, 3, 3, "12");
        S.SetGrid(7, 3, 4, "12");
        S.SetGrid(7, 3, 5, "0");
        ASSERT_TRUE(Run()) << text;
        const LoadStepCylEntry& e = U().LoadSteps(1).Cyl(1);
        float v = CellValue(text);
        if (clr < 0) {
            EXPECT_EQ(e.HEDeact, True) << text;
            EXPECT_EQ(e.HEClearance, 0) << text;
            EXPECT_FLOAT_EQ(K->ParasiticFactorHE(1, 1), v + 1) << text;
        } else {
            EXPECT_EQ(e.HEDeact, False) << text;
            EXPECT_FLOAT_EQ(e.HEClearance, clr) << text;
            // No factor of the value before (0.5 gave 1.5) stays on the end.
            EXPECT_FLOAT_EQ(K->ParasiticFactorHE(1, 1), 1.0f) << text;
        }
        EXPECT_EQ(U().LoadSteps(2).Cyl(2).CEDeact, True);
    }
    // Nor on the standard method's: its load step 1 deactivating that end
    // takes the bypass loss as it is.
    S.SetGrid(7, 2, 2, "0.5");
    ASSERT_TRUE(Run());
    ASSERT_FLOAT_EQ(K->ParasiticFactorHE(1, 1), 1.5f);
    S.Check(Ctl::chkDoNotUseLSClr);
    S.SetGrid(4, 1, 2, "h1");
    ASSERT_TRUE(Run());
    EXPECT_EQ(U().LoadSteps(1).Cyl(1).HEDeact, True);
    EXPECT_FLOAT_EQ(K->ParasiticFactorHE(1, 1), 1.0f);
    S.Uncheck(Ctl::chkDoNotUseLSClr);

    S.Check(Ctl::mnuClrAsVol);
    S.Set(Ctl::Text1, 9, "5");
    S.SetGrid(7, 2, 2, "30");
    ASSERT_TRUE(Run());
    EXPECT_NEAR(U().LoadSteps(1).Cyl(1).HEClearance, 0.0764f, 0.0001f);
}

TEST_F(Transfer, EndsWithoutValvesAreAlwaysDeactivated)
{
    S.SetGrid(0, 13, 1, "0");
    S.SetGrid(0, 8, 3, "0");
    ASSERT_TRUE(Run());
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(U().LoadSteps(k).Cyl(1).HEDeact, True);
        EXPECT_EQ(U().LoadSteps(k).Cyl(2).HEDeact, True);
    }
    EXPECT_EQ(U().Cylinders(1).HE.BypassUsePs, True);
    EXPECT_EQ(U().Cylinders(2).HE.BypassUsePs, False);
    EXPECT_EQ(U().LoadSteps(1).Color, 0); // not counted in the colour
}

TEST_F(Transfer, ThrowWeightsAndAlarmFraction)
{
    S.Set(Ctl::Combo1, 10, "90%");
    S.SetGrid(2, 5, 1, "0");
    S.SetGrid(2, 7, 1, "0");
    ASSERT_TRUE(Run(false)); // the checks refuse these weights; the transfer still holds them above 0
    EXPECT_FLOAT_EQ(U().Throws(1).MaxGasRLComp, 36000);
    EXPECT_FLOAT_EQ(U().Throws(1).NetRLWeight, 0.00001f);
    EXPECT_FLOAT_EQ(U().Throws(1).PinReversalWeight, 0.00001f);
    EXPECT_EQ(U().Throws(1).UnbalancedWeight, 0);

    FakeScreen T;
    zolt::test::TypeTwoStageUnit(T);
    T.SetCell(Ctl::MSFlexGrid10, 0, 0, 1, "C#1/2:S#1/1");
    T.SetCell(Ctl::MSFlexGrid10, 0, 0, 2, "C#:S#");
    ClearUnitResults(*K, 1, true);
    AnalysisFindings F;
    ValidateModel(T, *K, F, adj);
    BuildLoadStepList(T, *K, F);
    ASSERT_TRUE(LoadModelFromScreen(T, *K, targets));
    EXPECT_EQ(U().Throws(1).CylNum1, 1);
    EXPECT_EQ(U().Throws(1).CylNum2, 2);
    EXPECT_EQ(U().Throws(2).CylNum1, 0);
    EXPECT_EQ(U().Throws(2).CylNum2, 0);
    // A header without its cylinder or stage mark cannot be read: the
    // transfer stops with an error for the analysis to report.
    // A blank header stays blank here (this screen builds no summary).
    T.SetCell(Ctl::MSFlexGrid10, 0, 0, 2, " ");
    ASSERT_TRUE(LoadModelFromScreen(T, *K, targets));
    EXPECT_EQ(U().Throws(2).CylNum1, 1);
    EXPECT_EQ(U().Throws(2).CylNum2, 1);
    for (const char* header : {"C#1/2", "S#1 C#2", "1/2:S#1/1", "C#1:"}) {
        T.SetCell(Ctl::MSFlexGrid10, 0, 0, 1, header);
        EXPECT_THROW(LoadModelFromScreen(T, *K, targets), std::invalid_argument) << header;
    }
}

TEST_F(Transfer, ConnectingRodWeightsAndCrankPinLimitsOfMakerSixOnly)
{
    // Maker 6 reads its connecting-rod weights and crank-pin limits from the
    // throw table (rows 5, 6, 1, 2) and nets the rod loads with the
    // pin-reversal weight; maker 32, which shares maker 6's solver, treats
    // the throw table as every other maker does.
    Array1<float, 1, 12> typed{};
    typed(1) = 300;
    targets.ConRodRecipWt = &typed;
    S.SetGrid(2, 6, 1, "120");
    struct Case {
        const char* maker;
        float dasace, sahe, conRod, rotating, net;
    };
    const Case cases[] = {
        {"6: Maker", 40000, 40000, 500, 120, 600},
        {"32: Maker", 0, 0, 300, 0, 500},
        {"3: Maker", 0, 0, 300, 0, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maker);
        K = std::make_unique<Kernel>();
        S.Set(Ctl::Combo1, 0, c.maker);
        ASSERT_TRUE(Run(false));
        const ThrowData& th = U().Throws(1);
        EXPECT_FLOAT_EQ(th.CrankPinLimitDASACE, c.dasace);
        EXPECT_FLOAT_EQ(th.CrankPinLimitSAHE, c.sahe);
        EXPECT_FLOAT_EQ(th.ConRodRecipWt, c.conRod);
        EXPECT_FLOAT_EQ(th.RotatingWeight, c.rotating);
        EXPECT_FLOAT_EQ(th.NetRLWeight, c.net);
        EXPECT_FLOAT_EQ(th.PinReversalWeight, 600);
    }
}

} // namespace

// The frame/model name's first letter and the maker code decide the
// reversal degrees, the leading VE constant and the power limit per throw.
TEST_F(Transfer, FrameNameAndMakerCodeRules)
{
    S.Set(Ctl::Text1, Box::MinDegreesReversal, "30");
    S.Set(Ctl::Text1, Box::FrameFriction, "350");
    const struct {
        const char* maker;
        const char* frame;
        std::int32_t reversal;
        float veFactor, perThrow, friction;
    } cases[] = {
        {"6: Maker", "M-100", 0, 1.0f, 100000000.0f, 350},
        {"6: Maker", " h200", 0, 1.0f, 100000000.0f, 350},
        {"6: Maker", "", 0, 1.0f, 100000000.0f, 350},
        {"6: Maker", "B-3", 30, 1.0f, 100000000.0f, 350},
        {"6: Maker", " x9", 30, 0.9625f, 100000000.0f, 350},
        {"32: Maker", "x9", 30, 1.0f, 100000000.0f, 350},
        {"1: Maker", "jgc-202x", 30, 1.0f, 200, 350},
        {"1: Maker", "C202", 30, 1.0f, 100000000.0f, 350},
        {"2: Maker", "c-202", 30, 1.0f, 100000000.0f, 350},
        {"4: Maker", "M-1", 30, 1.0f, 350, -1},
    };
    for (const auto& c : cases) {
        S.Set(Ctl::Combo1, Combo::Maker, c.maker);
        S.Set(Ctl::Text1, Box::FrameName, c.frame);
        Run(false);
        EXPECT_EQ(U().MinReversalDeg, c.reversal) << c.maker << " " << c.frame;
        EXPECT_FLOAT_EQ(U().BaseEfficiency, c.veFactor) << c.maker << " " << c.frame;
        EXPECT_FLOAT_EQ(U().MaxBHPPerThrow, c.perThrow) << c.maker << " " << c.frame;
        EXPECT_FLOAT_EQ(U().FrameFrictionHP, c.friction) << c.maker << " " << c.frame;
    }
}

// The gas rod-load switch, the maker code that weights of exactly one
// pound each make 27, and the unusable speed bands of the constraint rows.
TEST_F(Transfer, RodLoadSwitchUnitWeightsAndSpeedBands)
{
    S.Check(Ctl::chkSpecialGRL);
    ASSERT_TRUE(Run());
    EXPECT_EQ(U().IgnoreInternalGRL, 1.0f);
    EXPECT_EQ(U().OEMID, 0);
    S.Check(Ctl::chkSpecialGRL, 0, false);
    ASSERT_TRUE(Run());
    EXPECT_EQ(U().IgnoreInternalGRL, 0.0f);

    for (int t = 1; t <= U().NumThrows; ++t)
        S.SetGrid(2, 5, t, "1");
    Run(false);
    ASSERT_EQ(U().NumThrows, 2);
    EXPECT_EQ(U().OEMID, 27);
    S.SetGrid(2, 5, 2, "1.5");
    Run(false);
    EXPECT_EQ(U().OEMID, 0);

    OperatingConstraints& oc = K->Constraints;
    const char* rows[5][3] = {{"", "", ""}, {"1000", "1100", "aLL"}, {"1200", "1300", " 2/5 "},
                              {"1400", "1500", ""}, {"1600", "0", "3"}};
    for (int r = 1; r <= 5; ++r)
        for (int k = 0; k < 3; ++k)
            oc.UnusableRPMText(r, k) = rows[r - 1][k];
    Run(false);
    ASSERT_EQ(oc.NumUnusableRPMBands, 3);
    EXPECT_EQ(oc.UnusableRPMBands(1).RPMFrom, 1000);
    EXPECT_EQ(oc.UnusableRPMBands(1).RPMTo, 1100);
    EXPECT_EQ(oc.UnusableRPMBands(1).LoadSteps, "");
    EXPECT_EQ(oc.UnusableRPMBands(2).LoadSteps, "/2/5/");
    EXPECT_EQ(oc.UnusableRPMBands(3).RPMFrom, 1400);
    EXPECT_EQ(oc.UnusableRPMBands(3).LoadSteps, "//");
}
