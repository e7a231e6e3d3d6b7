// Suction-pressure bounds per load step: the scan of one curve, the longest
// valid section, the sweep's speeds, pressures and temperatures, the block
// layouts of the PsMin and PsMax files and one solved column of a small unit.
#include <gtest/gtest.h>

#include <memory>

#include "graphs/core/RodLoadBounds.h"
#include "kernel/Operating.h"
#include "kernel/ParallelSweep.h"
#include "kernel/Runs.h"
#include "testsupport/MultiStageUnits.h"
#include "testsupport/UnitBuilder.h"

using namespace zolt;
using namespace zolt::test;

namespace {

//! A curve of load step 1 with X(k) = 10 k over k = 0..10 from a pattern:
//! 'v' valid (load 50), 's' small load (5), 'h' too high (200), 'x' failed
//! (load -2e9), 'n' failed but kept unclipped (negative flow).
std::unique_ptr<CurveTables> Curve(const char* pattern)
{
    auto T = std::make_unique<CurveTables>();
    T->PointCount = 10;
    for (int k = 0; k <= 10; ++k) {
        T->X(k) = 10.0f * static_cast<float>(k);
        float load = 50, flow = 3;
        switch (pattern[k]) {
        case 's': load = 5; break;
        case 'h': load = 200; break;
        case 'x': load = CurveTables::Invalid, flow = CurveTables::Invalid; break;
        case 'n': flow = -3; break;
        default: break;
        }
        T->Load(1, k) = load;
        T->Flow(1, k) = flow;
    }
    return T;
}

} // namespace

TEST(RodLoadBounds, CurveScanFindsTheValidRange)
{
    struct Case {
        const char* pattern;
        float lower, upper;
    };
    // Allowed load 100: valid up to 150, "small" at 10 or below; Ps range 0..100.
    const Case cases[] = {
        {"vvvvvvvvvvv", 0, 100},  // valid throughout
        {"xxvvvvvhxxx", 20, 60},  // ends at the point before the first failure
        {"ssssvvvvvvv", 40, 100}, // small loads below the first real one
        {"sssssssssss", 0, 100},  // only small loads: the range's minimum
        {"xxxxxxxxxxx", 100, 0},  // nothing valid: an empty range
        {"nnnvvvnvvvv", 30, 50},  // unclipped failures count as failures
    };
    for (const Case& c : cases) {
        float lower = -1, upper = -1;
        CurveBounds(*Curve(c.pattern), 1, 100, 0, 100, lower, upper);
        EXPECT_FLOAT_EQ(lower, c.lower) << c.pattern;
        EXPECT_FLOAT_EQ(upper, c.upper) << c.pattern;
    }
}

TEST(RodLoadBounds, KeepLongestSectionErasesShorterRuns)
{
    auto T = Curve("vvxvvvvxvvv");
    KeepLongestSection(*T, 1);
    for (int k = 0; k <= 10; ++k) {
        const bool kept = k >= 3 && k <= 6;
        EXPECT_EQ(T->Load(1, k) != CurveTables::Invalid, kept) << k;
    }
    // Runs as long as the longest stay.
    auto even = Curve("vvvxxxxxvvv");
    KeepLongestSection(*even, 1);
    EXPECT_NE(even->Load(1, 0), CurveTables::Invalid);
    EXPECT_NE(even->Load(1, 10), CurveTables::Invalid);
    // The longest run spans less than a tenth of 100 points: all runs stay.
    auto sparse = std::make_unique<CurveTables>();
    sparse->PointCount = 100;
    for (int k = 0; k <= 100; ++k) {
        sparse->Load(1, k) = k % 5 == 0 ? 50.0f : CurveTables::Invalid;
        sparse->Flow(1, k) = k % 5 == 0 ? 1.0f : CurveTables::Invalid;
    }
    sparse->Load(1, 1) = 50, sparse->Flow(1, 1) = 1; // a run of length 1
    KeepLongestSection(*sparse, 1);
    EXPECT_NE(sparse->Load(1, 50), CurveTables::Invalid);
}

TEST(RodLoadBounds, SpeedsPressuresTemperaturesAndFileName)
{
    UnitData U;
    U.MinRPM = 900, U.MaxRPM = 1195;
    U.MinPd = 600, U.MaxPd = 1000;
    U.MinTs(1) = 60, U.MaxTs(1) = 100, U.MinTs(2) = 110, U.MaxTs(2) = 130;
    EXPECT_EQ(BoundSweepSpeeds(U), (std::vector<float>{1195, 1048, 900}));
    const std::vector<float> pd = BoundSweepPressures(U);
    ASSERT_EQ(pd.size(), 21u);
    EXPECT_FLOAT_EQ(pd[0], 600);
    EXPECT_FLOAT_EQ(pd[10], 800);
    EXPECT_FLOAT_EQ(pd[20], 1000);
    EXPECT_EQ(BoundSweepTemperatures(U, 2, false).size(), 1u);
    EXPECT_FLOAT_EQ(BoundSweepTemperatures(U, 2, false)[0].Ts2, 120);
    const std::vector<SweepTemps> two = BoundSweepTemperatures(U, 2, true);
    ASSERT_EQ(two.size(), 6u);
    EXPECT_FLOAT_EQ(two[0].Ts1, 60);
    EXPECT_FLOAT_EQ(two[0].Ts2, 130);
    EXPECT_FLOAT_EQ(two[5].Ts2, 110);
    EXPECT_EQ(BoundSweepTemperatures(U, 1, true).size(), 3u);

    EXPECT_EQ(BoundFileName(U, 2, "Monday, 14 December 2026", false), "Monday, 14 December 2026 Stg-2 PsMin.txt");
    U.MinRPM = U.MaxRPM;
    EXPECT_EQ(BoundSweepSpeeds(U).size(), 1u);
    U.MinTs(1) = U.MaxTs(1) = 80;
    EXPECT_EQ(BoundFileName(U, 1, "D", true), "Ts=80 D Stg-1 PsMax.txt");
}

namespace {

// Two pressures are enough to show the layouts.
const std::vector<float> Pressures{600, 650.5f};

std::vector<BoundCell> Cells(std::initializer_list<BoundCell> c) { return c; }

} // namespace

TEST(RodLoadBounds, BlockLayouts)
{
    const std::vector<float> speeds{1200, 1050, 900};
    const std::vector<BoundCell> differ = Cells({{50, 140}, {55, 130}, {52, 145}, {60, 150}, {51, 141}, {57, 120}});
    const std::vector<BoundCell> equal = Cells({{50, 140}, {55, 130}, {50, 140}, {55, 130}, {50, 140}, {55, 130}});
    std::string lo, hi;

    BoundSweepOptions plain;
    BoundBlockTexts("1: Full", true, speeds, Pressures, differ, plain, lo, hi);
    EXPECT_EQ(lo, "LS #1: Full\tRPM / MinPs\t600\t650.5\r\n\t1200\t50\t55\r\n\t1050\t52\t60\r\n\t900\t51\t57\r\n\t\r\n\r\n");
    EXPECT_EQ(hi, "LS #1: Full\tRPM / MaxPs\t600\t650.5\r\n\t1200\t140\t130\r\n\t1050\t145\t150\r\n\t900\t141\t120\r\n"
                  "\t\r\n\r\n");

    BoundBlockTexts("1: Full", true, speeds, Pressures, equal, plain, lo, hi);
    EXPECT_EQ(lo, "LS #1: Full\tRPM / MinPs\t600\t650.5\r\n\tAll RPM\t50\t55\r\n\t\r\n\r\n");

    BoundSweepOptions merge;
    merge.MergeRPM = true;
    BoundBlockTexts("1: Full", true, speeds, Pressures, differ, merge, lo, hi);
    EXPECT_EQ(lo, "LS #1: Full\tRPM / MinPs\t600\t650.5\r\n\tMerged RPM\t52\t60\t\r\n\r\n"); // most restrictive
    EXPECT_EQ(hi, "LS #1: Full\tRPM / MaxPs\t600\t650.5\r\n\tMerged RPM\t140\t120\t\r\n\r\n");

    BoundSweepOptions skip;
    skip.SkipHeaders = true;
    BoundBlockTexts("1: Full", true, speeds, Pressures, differ, skip, lo, hi);
    EXPECT_EQ(lo, "\t600\t650.5\r\nLS #1 1200\t50\t55\r\n1050\t52\t60\r\n900\t51\t57");
    BoundBlockTexts("2: Half", false, speeds, Pressures, equal, skip, lo, hi);
    EXPECT_EQ(lo, "LS #2 1200\t50\t55");
    skip.MergeRPM = true;
    BoundBlockTexts("3", false, speeds, Pressures, differ, skip, lo, hi);
    EXPECT_EQ(hi, "LS #3 1200\t140\t120");

    // One speed: one row and no merging.
    BoundBlockTexts("1: Full", true, {1200}, Pressures, Cells({{50, 140}, {55, 130}}), merge, lo, hi);
    EXPECT_EQ(lo, "LS #1: Full\tRPM / MinPs\t600\t650.5\r\n\t1200\t50\t55\r\n\t\r\n\r\n");
}

TEST(RodLoadBounds, SolvedColumnsAreInsideTheRangeOnAnyThreadCount)
{
    auto K = std::make_unique<Kernel>();
    UnitBuilder b(*K);
    b.OneStageTwoCylinders().LoadSteps(2).Deactivate(2, 1, true, false);
    UnitData& u = b.U();
    u.MinPs = 80, u.MaxPs = 250;
    u.MinPd = 300, u.MaxPd = 700;
    u.MinRPM = 900, u.MaxRPM = 1200;
    u.MinTorque = 0.25f, u.MaxTorque = 1.0f;
    u.MinTs(1) = 60, u.MaxTs(1) = 100;
    b.Finish();
    SetPoint(*K, 1000, 80, 100, 400, 1);

    const std::vector<float> speeds = BoundSweepSpeeds(u);
    const std::vector<float> pd = BoundSweepPressures(u);
    const std::vector<SweepTemps> temps = BoundSweepTemperatures(u, 1, true);
    auto run = [&](int threads) {
        std::vector<BoundCell> cells(speeds.size() * 4);
        SweepOptions opt;
        opt.Threads = threads;
        SweepCells(*K, std::span(cells), [&](Kernel& k, int i) {
            return SolveBoundCell(k, 2, speeds[std::size_t(i) / 4], pd[std::size_t(i % 4) * 5], temps, true);
        }, opt);
        return cells;
    };
    const std::vector<BoundCell> one = run(1), three = run(3);
    int ranges = 0;
    for (std::size_t i = 0; i < one.size(); ++i) {
        EXPECT_EQ(one[i].Low, three[i].Low) << i;
        EXPECT_EQ(one[i].High, three[i].High) << i;
        const bool empty = one[i].Low == u.MaxPs && one[i].High == u.MinPs;
        EXPECT_TRUE(empty || (one[i].Low >= u.MinPs && one[i].Low <= one[i].High && one[i].High <= u.MaxPs)) << i;
        ranges += empty ? 0 : 1;
    }
    EXPECT_GT(ranges, 0);
    // The program's kernel is left as it was.
    EXPECT_EQ(K->SolverPassDivisor, 1);
    EXPECT_EQ(K->NoClipping, 0);
}

// A column of the sweep is the tightest range over its temperature
// combinations, each a curve of its own: a fresh kernel per combination,
// solved at the discharge pressure and then at the temperatures before the
// curve, gives the same bounds.
TEST(RodLoadBounds, ColumnIsTheTightestOfItsCurvesEachRunAfresh)
{
    auto one = std::make_unique<Kernel>();
    UnitBuilder b(*one);
    b.OneStageTwoCylinders().LoadSteps(2).Deactivate(2, 1, true, false);
    UnitData& u1 = b.U();
    u1.MinPs = 80, u1.MaxPs = 250;
    u1.MinPd = 300, u1.MaxPd = 700;
    u1.MinRPM = 900, u1.MaxRPM = 1200;
    u1.MinTorque = 0.25f, u1.MaxTorque = 1.0f;
    u1.MinTs(1) = 60, u1.MaxTs(1) = 100;
    b.Finish();
    SetPoint(*one, 1000, 80, 100, 400, 1);
    auto two = std::make_unique<Kernel>();
    BuildRunnableTwoStage(*two);
    UnitData& u2 = two->Unit(1);
    u2.MinTs(1) = 60, u2.MaxTs(1) = 100;
    u2.MinTs(2) = 90, u2.MaxTs(2) = 130;

    for (const Kernel* unit : {one.get(), two.get()}) {
        const UnitData& u = unit->Unit(1);
        const int last = unit->NumStages;
        const std::vector<SweepTemps> temps = BoundSweepTemperatures(u, last, true);
        for (float pd : {u.MinPd, 0.5f * (u.MinPd + u.MaxPd)}) {
            auto work = std::make_unique<Kernel>(*unit);
            const BoundCell cell = SolveBoundCell(*work, 2, u.MaxRPM, pd, temps, false);

            BoundCell direct{u.MinPs, u.MaxPs};
            for (const SweepTemps& t : temps) {
                auto K = std::make_unique<Kernel>(*unit);
                UnitData& U = K->Unit(1);
                K->NoClipping = 1;
                K->SolverPassDivisor = 7;
                U.LoadSteps(1).Selected = False;
                U.LoadSteps(2).Selected = True;
                SelectLoadStep(*K, 2);
                float rpm = u.MaxRPM;
                SetUnitSpeed(*K, rpm);
                const float allowed = MaxAllowedLoad(*K, rpm);
                SetStageDischargePressure(*K, pd, last, false);
                if (last == 1) {
                    SetStageSuctionTemperature(*K, t.Ts1, 1, false);
                } else {
                    SetStageSuctionTemperature(*K, t.Ts1, 1, true);
                    SetStageSuctionTemperature(*K, t.Ts2, 2, false);
                }
                U.Stages(1).Ts = t.Ts1;
                SetStageSuctionTemperature(*K, t.Ts1, 1, true);
                if (last >= 2) {
                    U.Stages(2).Ts = t.Ts2;
                    SetStageSuctionTemperature(*K, t.Ts2, 2, true);
                }
                U.Stages(last).PdAdder = 0;
                SetStageSuctionPressure(*K, U.MinPs, 1, true);
                SetStageDischargePressure(*K, pd, last, last >= 2);
                auto T = std::make_unique<CurveTables>();
                ComputePerformanceCurves(*K, true, *T);
                float lower = 0, upper = 0;
                CurveBounds(*T, 2, allowed, u.MinPs, u.MaxPs, lower, upper);
                direct.Low = std::max(direct.Low, lower);
                direct.High = std::min(direct.High, upper);
            }
            EXPECT_EQ(cell.Low, direct.Low) << last << " stage(s), Pd " << pd;
            EXPECT_EQ(cell.High, direct.High) << last << " stage(s), Pd " << pd;
        }
    }
}
