// Load-step choice at the operating point from the per-load-step rows.
#include "mainwindow/LoadStepChoice.h"

#include <gtest/gtest.h>

#include "kernel/Kernel.h"
#include "kernel/LimitBits.h"

using namespace zolt;

namespace {

struct Row {
    float load, flow;
    int flags = 0;
};

// A unit of rated product 1000 BHP (rated power x torque fraction) whose
// load steps left the given rows.
std::unique_ptr<Kernel> WithRows(std::initializer_list<Row> rows)
{
    auto K = std::make_unique<Kernel>();
    K->Unit(1).RatedBHP = 1250;
    K->Unit(1).TorqueFraction = 0.8f;
    int k = 0;
    for (const Row& r : rows) {
        ++k;
        // Load steps are numbered from 1, so the first row becomes step 1, and the last number
        // counted becomes NumLoadSteps.
        K->LoadStepResults(k) = {r.load, r.flow, r.flags};
    }
    K->NumLoadSteps = k;
    return K;
}

// Element 0 stands for load step 1, so step n is ticked through element n - 1.
std::vector<bool> AllTicked(int n) { return std::vector<bool>(std::size_t(n), true); }

PlotAxis Axis(int tab, float top = 1000, float bottom = 0) { return {tab, top, bottom}; }

} // namespace

TEST(PickLoadStepAtPlot, NearestLoadOrFlowUnderTheCrossHair)
{
    struct Case {
        const char* what;
        int tab;
        float atPick;
        float flowAdj;
        int expected;
    };
    // Loads 580, 620, 700, 1010 (0.5 % over the rated product is 1005) with flows 5, 6, 7, 7.1.
    auto K = WithRows({{580, 5}, {620, 6}, {700, 7}, {1010, 7.1f}});
    // At flow 7.1 step 4 matches exactly, but its load of 1010 exceeds 1005, so step 3 with flow 7
    // wins. On the map the 900 plays no part: against 0 the smallest load, 580, is nearest. With a
    // factor of 2 the flows read 10, 12, 14 and 14.2, so 12.1 picks step 2.
    const Case cases[] = {
        {"tie at 600 BHP goes to the lower number", PlotPsLoad, 600, 1, 1},
        {"nearest load on the Pd page", PlotPdLoad, 690, 1, 3},
        {"an overloaded step is never chosen on a flow page", PlotPsFlow, 7.1f, 1, 3},
        {"on a load page it can be", PlotPsLoad, 1010, 1, 4},
        {"the map counts as a load page at 0", PlotMap, 900, 1, 1},
        {"flows compared in display units", PlotPdFlow, 12.1f, 2, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PickLoadStepAtPlot(*K, AllTicked(4), Axis(c.tab), c.atPick, c.flowAdj), c.expected) << c.what;
}

TEST(PickLoadStepAtPlot, SkipsUntickedInvalidAndFlatAxis)
{
    auto K = WithRows({{-2e9f, -2e9f}, {590, 5}, {0, 0}, {610, 6}});
    std::vector<bool> ticked = AllTicked(4);
    // If ticked, step 2 at 590 would tie with step 4 at 610 and win as the lower number.
    ticked[1] = false; // load step 2, nearest to 600, is not active
    EXPECT_EQ(PickLoadStepAtPlot(*K, ticked, Axis(PlotPsLoad), 600, 1), 4);
    // An axis whose top equals its bottom has no scale to pick on, so the answer is -1 although
    // usable steps are ticked.
    EXPECT_EQ(PickLoadStepAtPlot(*K, AllTicked(4), Axis(PlotPsLoad, 500, 500), 600, 1), -1);
    auto none = WithRows({{-2e9f, -2e9f}, {0, 0}});
    EXPECT_EQ(PickLoadStepAtPlot(*none, AllTicked(2), Axis(PlotPsLoad), 600, 1), -1);
}

TEST(PlotValueAtPick, FromPixelRowToAxisValue)
{
    // Pixel rows count down from the top: row 100 of 400 is a quarter of the way from 1000 to 200,
    // which is 800.
    EXPECT_FLOAT_EQ(PlotValueAtPick(Axis(PlotPsLoad, 1000, 200), 100, 400), 800);
    EXPECT_FLOAT_EQ(PlotValueAtPick(Axis(PlotPdFlow, 10, 0), 400, 400), 0);
    EXPECT_FLOAT_EQ(PlotValueAtPick(Axis(PlotMap, 1000, 0), 100, 400), 0);
}

TEST(AutoSelectLoadStep, HighestUsableStepWithOnlyLowVolumetricEfficiency)
{
    // Rated product R = 1000: the bound is 1.2 R = 1200.
    auto K = WithRows({{500, 5}, {600, 6}, {700, 7}, {800, 8}, {1100, 9, LimitLowVE}});
    // The low volumetric efficiency flag alone does not disqualify step 5, and its 1100 BHP may
    // exceed R while it stays under 1.2 R.
    EXPECT_EQ(AutoSelectLoadStep(*K, AllTicked(5)), 5);

    K->LoadStepResults(5).Flags = LimitLowVE | LimitHighTd;
    EXPECT_EQ(AutoSelectLoadStep(*K, AllTicked(5)), 4);

    K->LoadStepResults(5) = {1200, 9, 0}; // exactly 1.2 R is rejected
    EXPECT_EQ(AutoSelectLoadStep(*K, AllTicked(5)), 4);
    K->LoadStepResults(5) = {1199.9f, 9, 0};
    EXPECT_EQ(AutoSelectLoadStep(*K, AllTicked(5)), 5);

    std::vector<bool> ticked = AllTicked(5);
    ticked[4] = ticked[3] = false;
    EXPECT_EQ(AutoSelectLoadStep(*K, ticked), 3);
}

TEST(AutoSelectLoadStep, NoneWhenEveryStepBreaksAnotherLimit)
{
    auto K = WithRows({{500, 5, LimitHighPd}, {600, 6, LimitLowVE | LimitGasRodLoad}, {0, 0}});
    EXPECT_EQ(AutoSelectLoadStep(*K, AllTicked(3)), -1);
}
