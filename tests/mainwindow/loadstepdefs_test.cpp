#include "AnalysisFixture.h"
#include "files/KernelFile.h"
#include "kernel/Kernel.h"
#include "kernel/Operating.h"
#include "mainwindow/AnalysisValidation.h"
#include "mainwindow/LoadStepDefs.h"
#include "mainwindow/LoadStepList.h"
#include "mainwindow/ScreenToRecord.h"

#include <gtest/gtest.h>

#include <charconv>
#include <memory>
#include <sstream>

using namespace zolt;
using zolt::test::FakeScreen;

namespace {

struct Defs : ::testing::Test {
    FakeScreen S;
    std::unique_ptr<Kernel> K = std::make_unique<Kernel>();
    LoadStepDisplay L;
    void SetUp() override
    {
        zolt::test::TypeTwoStageUnit(S);
        S.Check(Ctl::chkDoNotUseLSClr);
        for (int c = 1; c <= 10; ++c)
            S.SetGrid(3, 3, 4 * c - 3, "10"); // device A of every cylinder is a head-end pocket
    }
    void Item(const std::string& entry)
    {
        S.Clear(Ctl::lstLoadSteps);
        S.AddItem(Ctl::lstLoadSteps, entry);
    }
    void Analyse()
    {
        ClearUnitResults(*K, 1, true);
        AnalysisFindings F;
        NStageAdjustment adj;
        ValidateModel(S, *K, F, adj);
        BuildLoadStepList(S, *K, F);
        ASSERT_TRUE(F.Success) << F.Message;
        KernelFileCompanions C;
        ScreenTransferTargets T;
        T.Companions = &C;
        ASSERT_TRUE(LoadModelFromScreen(S, *K, T));
        SelectUnit(*K, 1, false);
        InitUnitForRun(*K, 1);
    }
};

TEST_F(Defs, DeviceTextsOfEachEnd)
{
    Item("1: 10A1B_h10");
    EXPECT_EQ(LoadStepEndDevices(S, L, 1, 1, 1), "");
    EXPECT_EQ(LoadStepEndDevices(S, L, 1, 1, 2), "B"); // B holds no head-end volume
    EXPECT_EQ(LoadStepEndDevices(S, L, 1, 10, 1), "End Deact.");

    Item("1: 4: 1A2B");
    EXPECT_EQ(LoadStepEndDevices(S, L, 1, 1, 1), "A");
    EXPECT_EQ(LoadStepEndDevices(S, L, 1, 2, 2), "B");
    Item("no colon");
    EXPECT_EQ(LoadStepEndDevices(S, L, 1, 1, 1), "");

    S.SetGrid(7, 2, 1, "Named");
    Item("1: 1A");
    EXPECT_EQ(LoadStepEndDevices(S, L, 1, 1, 1), "See LS#");
    S.SetGrid(7, 2, 1, "");
    S.Uncheck(Ctl::chkDoNotUseLSClr);
    EXPECT_EQ(LoadStepEndDevices(S, L, 1, 1, 1), "See LS#");
}

TEST_F(Defs, LinesOfTheDefinitionList)
{
    S.SetGrid(4, 2, 2, "c2");
    Analyse();
    ShowLoadStepDefinitions(S, *K, L, 2);
    const auto& lines = S.C(Ctl::lstLSDefs).items;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 44u);
    EXPECT_EQ(lines[0].substr(0, 6), " 001  ");
    EXPECT_EQ(lines[0].substr(14, 10), "A         ");
    EXPECT_EQ(lines[1].substr(34), "End Deact.");
    EXPECT_EQ(K->KernelLoadStep, 2);
}

// An end with more than ten devices open in the load step shows every
// device's letter: none of the step's pockets goes unseen.
TEST_F(Defs, EveryOpenDeviceIsListed)
{
    std::string definition;
    for (char d = 'A'; d <= 'L'; ++d) {
        S.SetGrid(3, 3 + (d - 'A'), 1, "10"); // head-end pockets A..L of cylinder 1
        definition += std::string("1") + d;
    }
    S.SetGrid(4, 2, 1, definition);
    Analyse();
    ShowLoadStepDefinitions(S, *K, L, 2);
    const auto& lines = S.C(Ctl::lstLSDefs).items;
    ASSERT_EQ(lines.size(), 2u);
    std::istringstream words(lines[0]);
    std::string number, clearance, devices;
    words >> number >> clearance >> devices;
    EXPECT_EQ(devices, "ABCDEFGHIJKL") << lines[0];
    EXPECT_EQ(lines[1].size(), 44u); // a line of ten letters or fewer keeps its columns
}

// A clearance of 1000 % or more is shown whole: the line reads back as the
// kernel's figure to its one shown place.
TEST_F(Defs, LargeClearanceIsShownWhole)
{
    S.SetGrid(3, 3, 1, "8000"); // a head-end pocket far larger than the cylinder
    Analyse();
    ShowLoadStepDefinitions(S, *K, L, 2);
    const auto& lines = S.C(Ctl::lstLSDefs).items;
    ASSERT_EQ(lines.size(), 2u);
    const double clearance = K->Unit(1).Cylinders(1).HE.Clearance;
    ASSERT_GE(clearance, 10.0); // a fraction: 1000 %
    std::istringstream words(lines[0]);
    std::string number, shown;
    words >> number >> shown;
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), '%') << lines[0];
    double read = 0;
    std::from_chars(shown.data(), shown.data() + shown.size() - 1, read); // US text under any locale
    EXPECT_NEAR(read, 100 * clearance, 0.05) << lines[0];
    EXPECT_EQ(lines[0].substr(0, 6), " 001  ");
}

TEST_F(Defs, HelpTexts)
{
    EXPECT_EQ(LoadStepHelpText(1).rfind("Warning:\r\n\r\nWhen applicable", 0), 0u);
    EXPECT_NE(LoadStepHelpText(3).find("  * E.g.: h2c2  h3 h4c4  h5"), std::string::npos);
    EXPECT_EQ(LoadStepHelpText(0), "");
}

TEST_F(Defs, UncheckingMovesToTheNearestSelectedStep)
{
    S.Set(Ctl::Combo1, 5, "10");
    for (int n = 1; n <= 5; ++n)
        S.SetGrid(4, n, 1, "1A");
    Analyse();
    for (int n = 1; n <= 5; ++n)
        K->Unit(1).LoadSteps(n).Selected = n == 5 ? True : False;
    K->Unit(1).LoadSteps(2).Selected = True;
    int draws = 0;
    L.DrawPerformanceMap = [&](bool) { ++draws; };
    S.SetListIndex(Ctl::lstLoadSteps, 0, 1);
    S.SetItemChecked(Ctl::lstLoadSteps, 1, false);
    LoadStepsItemCheck(S, *K, L);
    EXPECT_EQ(L.CurrentLoadStep, 1); // step 5 is beyond one step up or down
    EXPECT_EQ(S.Grid(4, 2, 3), "X");
    EXPECT_EQ(K->Unit(1).LoadSteps(2).Selected, False);
    EXPECT_EQ(draws, 1);
}

TEST_F(Defs, StepSizeLabel)
{
    Analyse();
    CurveValues curves;
    L.Curves = &curves;
    curves.Sweep.XMin = 0;
    curves.Sweep.XMax = 200;
    curves.Sweep.PointCount = 100;
    curves.Sweep.Load(1, 50) = 800;
    curves.Sweep.Load(2, 50) = 617;
    curves.Sweep.Swept(1) = curves.Sweep.Swept(2) = true;
    S.Set(Ctl::txtOpCond, 0, "100");
    S.SetValue(Ctl::SSTab2, 0, 0);
    S.SetListIndex(Ctl::lstLoadSteps, 0, 0);
    LoadStepsClick(S, *K, L);
    EXPECT_EQ(S.Text(Ctl::lblStepSize), "N/A"); // no previous step yet
    S.SetListIndex(Ctl::lstLoadSteps, 0, 1);
    LoadStepsClick(S, *K, L);
    EXPECT_EQ(S.Text(Ctl::lblStepSize), "18.3%");
    curves.Sweep.Load(1, 50) = -2e9f;
    S.SetListIndex(Ctl::lstLoadSteps, 0, 0);
    LoadStepsClick(S, *K, L);
    EXPECT_EQ(S.Text(Ctl::lblStepSize), "125% + ");
    EXPECT_EQ(L.CurrentLoadStep, 1);
    // A unit without a rated power has no fraction of it: the top of the scale.
    curves.Sweep.Load(1, 50) = 800;
    K->Unit(1).RatedBHP = 0;
    S.SetListIndex(Ctl::lstLoadSteps, 0, 1);
    LoadStepsClick(S, *K, L);
    EXPECT_EQ(S.Text(Ctl::lblStepSize), "125% + ");
}

TEST_F(Defs, AutomaticChoiceWithoutAQualifyingStepLeavesNoneCurrent)
{
    Analyse();
    S.Set(Ctl::txtOpCond, 0, "100");
    S.Set(Ctl::txtOpCond, 1, "900");
    S.Set(Ctl::txtOpCond, 3, "80");
    float rpm = 1000;
    SetUnitSpeed(*K, rpm);
    K->Unit(1).MaxAllowedLoadBHP = 0.001f; // nothing fits under this load
    S.SetListIndex(Ctl::cmbLSSelection, 0, 1);
    L.CurrentLoadStep = 2;
    LoadStepSelectionClick(S, *K, L);
    EXPECT_EQ(L.LSSelectionMode, 1);
    EXPECT_FALSE(S.Enabled(Ctl::lstLoadSteps));
    // The step shown before is not kept: the evaluation chooses again.
    EXPECT_EQ(L.CurrentLoadStep, -1);
}

} // namespace
