// The rules behind the tuning and constraint windows: the limit-check mask,
// what the constraint cells are stored as, the tuning block of the
// clipboard, the kernel's tuning clamp, and the sensitivity statistics.
#include "kernel/Kernel.h"
#include "kernel/Operating.h"
#include "kernel/Runs.h"
#include "kernel/StageHelpers.h"
#include "testsupport/MultiStageUnits.h"
#include "testsupport/UnitBuilder.h"
#include "toolwindows/tuning/ConstraintRules.h"
#include "toolwindows/tuning/LimitCheckOptions.h"
#include "toolwindows/tuning/SensitivitySweep.h"

#include "foundation/core/ValueText.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

using namespace zolt;

namespace {

std::array<bool, LimitCheckCount> AllChecked()
{
    std::array<bool, LimitCheckCount> a;
    a.fill(true);
    return a;
}

TEST(LimitChecks, EachBoxTakesOutItsOwnBitsAndNoGoal)
{
    // Box index -> the LimitFlags bits its tick stands for.
    const std::uint32_t bits[LimitCheckCount] = {0x1,   0x2,    0x4,     0x8,     0x10,    0x20,
                                                 0x40,  0x400,  0x800,   0x1000,  0x4000,  0x100000 | 0x4000000 | 0x8000000,
                                                 0x40000, 0x1000000, 0x20000, 0x80000};
    for (int i = 0; i < LimitCheckCount; ++i) {
        auto boxes = AllChecked();
        boxes[std::size_t(i)] = false;
        EXPECT_EQ(std::uint32_t(ChecksMaskFromBoxes(boxes)), 0x0FFFFFFFu & ~(bits[i] | 0x2000u)) << "box " << i;
    }
}

TEST(LimitChecks, MasksOfTheTypicalChoices)
{
    EXPECT_EQ(ChecksMaskFromBoxes(AllChecked()), 0x0FFFFFFF);
    auto throttling = AllChecked();
    throttling[5] = false;
    EXPECT_EQ(ChecksMaskFromBoxes(throttling), 0x0FFFDFDF);
    auto special = AllChecked();
    special[11] = false;
    EXPECT_EQ(ChecksMaskFromBoxes(special), 0x03EFDFFF);
    std::array<bool, LimitCheckCount> none{};
    EXPECT_EQ(ChecksMaskFromBoxes(none), 0x02E18380);
    // The sensitivity check ignores exactly these six limits.
    EXPECT_EQ(std::uint32_t(SensitivityLimitMask), 0xFFB2FFEDu);
    EXPECT_EQ(~std::uint32_t(SensitivityLimitMask), 0x2u | 0x10u | 0x10000u | 0x40000u | 0x80000u | 0x400000u);
}

TEST(ConstraintCells, StoredForms)
{
    EXPECT_EQ(StoredMaxRatio(12), 10.0f);
    EXPECT_EQ(StoredMaxRatio(0), 0.0f); // a run reads 0 as the default 10
    EXPECT_EQ(StoredMinRatio(0.5f), 1.0f);
    EXPECT_EQ(StoredMinRatio(1.1f), 1.1f);

    const std::pair<const char*, const char*> bands[] = {
        {"/2//5/", "2/5"}, {" ALL ", "ALL"}, {"3///7", "3/7"}, {"/", ""}, {"", ""}, {"12", "12"}};
    for (const auto& [typed, stored] : bands)
        EXPECT_EQ(CleanBandText(typed), stored) << typed;

    const CoefRow8 blank = PdBoundRow({});
    EXPECT_EQ(blank(0), NoPdBound);
    const CoefRow8 lowerOnly = PdBoundRow({0, 0, 0, 0, 9999999, 0, 0, 0});
    EXPECT_EQ(lowerOnly(0), 0.0f);
    EXPECT_EQ(lowerOnly(4), 9999999.0f);

    CoefRow8 ve = PdBoundRow({0.5f, 0.5f, 0, 0, 1, 0, 0, 0});
    EXPECT_EQ(VETuneGuidelineBreaks(ve), 0);
    ve(0) = 0.9f;
    ve(1) = 0;
    EXPECT_EQ(VETuneGuidelineBreaks(ve), 1);
    ve(4) = 0;
    EXPECT_EQ(VETuneGuidelineBreaks(ve), 2);
}

TEST(ConstraintCells, PressureTemperatureFunctionsInForceRowByRow)
{
    OperatingConstraints c;
    ResetPTConstraints(c);
    EXPECT_FALSE(PTConstraintsInForce(c.FGCoef));
    c.FGCoef(0, 3) = 0.3f; // rounded sums would call this unused
    EXPECT_TRUE(PTConstraintsInForce(c.FGCoef));
    ResetPTConstraints(c);
    c.FGCoef(0, 0) = 0; // a row of zeros is a function every pressure violates
    EXPECT_TRUE(PTConstraintsInForce(c.FGCoef));
    ResetPTConstraints(c);
    c.FGCoef(1, 0) = 0.6f; // |a0| sums that round to 6 hide this
    c.FGCoef(2, 0) = 1.4f;
    EXPECT_TRUE(PTConstraintsInForce(c.FGCoef));
    ResetPTConstraints(c);
    c.FGCoef(7, 1) = 5; // rows past G3 are not evaluated
    EXPECT_FALSE(PTConstraintsInForce(c.FGCoef));
}

TEST(AuxTuneCells, EmptyRowIsNeutralAndCellsReadTheirLeadingNumber)
{
    const CoefRow8 empty = AuxTuneRowFromCells({"", " ", "", "", "", "", "", ""});
    const float neutral[8] = {1, 0, 0, 0, 1, 0, 0, 0};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(empty(k), neutral[k]) << k;
    const CoefRow8 typed = AuxTuneRowFromCells({"1.05x", "", "-0.002", "", "1", "", "", ""});
    EXPECT_FLOAT_EQ(typed(0), 1.05f);
    EXPECT_EQ(typed(1), 0.0f);
    EXPECT_FLOAT_EQ(typed(2), -0.002f);
    EXPECT_EQ(typed(4), 1.0f);
}

std::string Block(const std::array<float, TuningBlockValues>& v, const std::string& rowEnd)
{
    std::string s;
    for (int k = 0; k < TuningBlockValues; ++k) {
        s += ExactText(v[std::size_t(k)]);
        s += (k % 8 == 7) ? rowEnd : std::string("\t");
    }
    return s + TuningBlockMarker;
}

TEST(TuningBlock, ReadsEveryLayoutOfTheSameBlockExactly)
{
    std::array<float, TuningBlockValues> v;
    for (int k = 0; k < TuningBlockValues; ++k)
        v[std::size_t(k)] = 1.0f / float(k + 3) - 0.0123456f * float(k % 5);
    for (const std::string& text : {Block(v, "\t"), Block(v, "\t") + "\r\n", Block(v, "\r\n"), Block(v, "\n") + "\t"}) {
        const TuningBlock b = ReadTuningBlock(text);
        ASSERT_EQ(b.Kind, TuningBlockKind::Block) << b.Problem;
        EXPECT_EQ(b.Values, v); // every digit comes back
    }
}

TEST(TuningBlock, IncompleteBlocksAreIgnoredAndBadNumbersRefused)
{
    std::array<float, TuningBlockValues> v{};
    std::string short55 = Block(v, "\t");
    short55.erase(0, short55.find('\t') + 1); // 55 numbers and the marker
    for (const std::string& text : {short55, Block(v, "\t") + " ", Block(v, "\t") + "\t\t"})
        EXPECT_EQ(ReadTuningBlock(text).Kind, TuningBlockKind::Ignored) << text;
    const TuningBlock word = ReadTuningBlock("x\t" + Block(v, "\t").substr(2));
    EXPECT_EQ(word.Kind, TuningBlockKind::Bad);
    EXPECT_FALSE(word.Problem.empty());
    EXPECT_EQ(ReadTuningBlock("1.05\r\n").Kind, TuningBlockKind::NotABlock);
}

TEST(TuningBlock, KernelLimitsTheFactorTo15Percent)
{
    Kernel K;
    test::UnitBuilder(K).OneStageOneCylinder().Finish();
    K.Unit(1).Stages(1).Ratio = 3;
    K.Unit(1).SpeedRatio = 1;
    const std::pair<float, float> cases[] = {{2.0f, 1.15f}, {0.0f, 0.85f}, {1.05f, 1.05f}, {0.9f, 0.9f}};
    for (const auto& [a0, factor] : cases) {
        K.Constraints.AuxTune(1).Row(1)(0) = a0;
        EXPECT_FLOAT_EQ(StageCorrectionFactor(K, 0, 1), factor) << a0;
    }
}

// ---- The sensitivity check ------------------------------------------------

SensitivityRanges Ranges(SensitivityRange ps, SensitivityRange pd, SensitivityRange n, int stages)
{
    SensitivityRanges r{ps, pd, n, {}};
    for (int s = 1; s <= stages; ++s)
        r.Ts.push_back({70.0f + s, 90.0f + s});
    return r;
}

TEST(SensitivityCheck, CombinationsLeaveOutRepeatedValues)
{
    struct Case {
        SensitivityRanges r;
        std::size_t count;
    };
    const Case cases[] = {
        {Ranges({100, 100}, {300, 300}, {1000, 1000}, 2), 4},   // one value each, every temperature pattern
        {Ranges({100, 100}, {300, 300}, {1000, 1002}, 1), 3 * 2}, // 1000, 1001 (1000.5 up), 1002
        {Ranges({100, 200}, {300, 300}, {1000, 1000}, 1), 5 * 2}, // a fixed Pd keeps all five Ps
        {Ranges({100, 200}, {300, 400}, {900, 1100}, 6), 125 * 64},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SensitivityCombinations(c.r).size(), c.count);

    const auto pts = SensitivityCombinations(Ranges({100, 100}, {300, 300}, {1000, 1002}, 2));
    EXPECT_EQ(pts[4].Speed, 1001.0f);
    // Stage 1 changes fastest; pattern 0 is all maxima, a set bit the minimum.
    EXPECT_EQ(pts[0].Ts[0], 91.0f);
    EXPECT_EQ(pts[1].Ts[0], 71.0f);
    EXPECT_EQ(pts[1].Ts[1], 92.0f);
    EXPECT_EQ(pts[3].Ts[1], 72.0f);
}

TEST(SensitivityCheck, StatisticsOfAResultLinearInTheInputs)
{
    // Load = speed, flow = Ps / 100; combinations at 1400 rpm fail a limit.
    const auto pts = SensitivityCombinations(Ranges({100, 200}, {300, 300}, {1000, 1400}, 1));
    const SensitivitySolve solve = [](Kernel&, const SensitivityPoint& p, int) {
        return SensitivityResult{p.Speed, p.Ps / 100, p.Speed > 1350 ? LimitHighPd : 0};
    };
    Kernel K;
    for (int threads : {1, 3}) {
        SweepOptions opt;
        opt.Threads = threads;
        const SensitivityOutcome out = RunSensitivity(K, pts, 1, opt, solve);
        EXPECT_EQ(out.Total, 50);
        ASSERT_EQ(out.Count, 40);
        EXPECT_EQ(out.Load.Max, 1300);
        EXPECT_EQ(out.Load.Min, 1000);
        EXPECT_DOUBLE_EQ(out.Load.Mean(out.Count), 1150);
        EXPECT_NEAR(out.Load.StdDev(out.Count), std::sqrt(12500.0), 1e-9); // 1000..1300 in steps of 100
        EXPECT_DOUBLE_EQ(out.Flow.Mean(out.Count), 1.5);
        EXPECT_NEAR(out.Flow.StdDev(out.Count), std::sqrt(0.125), 1e-12);
    }
    // Equal values leave no negative residue under the root.
    SensitivityStats same;
    for (int i = 0; i < 7; ++i)
        same.Add(1234.567f);
    EXPECT_EQ(same.StdDev(7), 0.0);
    EXPECT_EQ(RelativeSpread(-2e9, 2e9), 0.0);
    EXPECT_DOUBLE_EQ(RelativeSpread(99, 101), 0.01);
}

TEST(SensitivityCheck, IgnoredLimitKeepsTheLoadAndARunWithoutLoadIsNotCounted)
{
    // A stage differential limit below the point's differential: the check
    // ignores that limit, so the points count with their own load and flow.
    Kernel K;
    test::BuildRunnableTwoStage(K);
    for (int s = 1; s <= 6; ++s)
        K.Unit(1).Stages(s).MaxDiffPressure = 400;
    auto pts = SensitivityCombinations(Ranges({100, 100}, {850, 850}, {1000, 1000}, 2));
    pts.resize(2); // stage 1 at its two temperatures, stage 2 at its maximum
    Kernel one = K;
    const SensitivityResult r = SolveSensitivityPoint(one, pts[0], 1);
    EXPECT_NE(one.LimitFlags & LimitPressureDiff, 0);
    EXPECT_EQ(r.Flags, 0);
    EXPECT_GT(r.Load, 0.0f);
    EXPECT_GT(r.Flow, 0.0f);
    const SensitivityOutcome out = RunSensitivity(K, pts, 1);
    ASSERT_EQ(out.Count, 2);
    EXPECT_GT(out.Load.Min, 0.0);
    EXPECT_GT(out.Flow.Min, 0.0);

    // A run that leaves no load (or no flow) is not counted, whatever its bits.
    const SensitivitySolve noLoad = [](Kernel&, const SensitivityPoint& p, int) {
        return p.Ts[0] > 80 ? SensitivityResult{InvalidResult, InvalidResult, 0} : SensitivityResult{500, 2, 0};
    };
    const SensitivityOutcome some = RunSensitivity(K, pts, 1, {}, noLoad);
    EXPECT_EQ(some.Count, 1);
    EXPECT_EQ(some.Load.Max, 500);
    EXPECT_EQ(some.Flow.Min, 2);
}

TEST(SensitivityCheck, RunsTheKernelOnCopiesAndStopsCleanly)
{
    Kernel K;
    test::UnitBuilder(K).OneStageTwoCylinders().Finish();
    test::SetPoint(K, 1100, 80, 100, 300, 1);
    RunLoadStep(K, 1, false, false);
    const float load = K.LastLoad, speed = K.CurSpeed, ps = K.Unit(1).Stages(1).PsPsig;

    const auto pts = SensitivityCombinations(Ranges({90, 110}, {280, 320}, {1000, 1200}, 1));
    SweepOptions opt;
    opt.Threads = 3;
    const SensitivityOutcome out = RunSensitivity(K, pts, 1, opt);
    EXPECT_EQ(out.Total, 250);
    ASSERT_GT(out.Count, 0);

    // The same figures as one copy solving the points in order.
    Kernel one = K;
    SensitivityStats loads;
    int count = 0;
    for (const SensitivityPoint& p : pts) {
        const SensitivityResult r = SolveSensitivityPoint(one, p, 1);
        if (r.Flags == 0) {
            ++count;
            loads.Add(r.Load);
        }
    }
    EXPECT_EQ(out.Count, count);
    EXPECT_EQ(out.Load.Sum, loads.Sum);
    EXPECT_EQ(out.Load.Max, loads.Max);
    EXPECT_GT(out.Load.Max, out.Load.Min);

    // Stopped half-way: nothing gathered, the kernel as it was.
    std::atomic<bool> stop{false};
    opt.Stop = &stop;
    std::atomic<int> solved{0};
    const SensitivityOutcome cut = RunSensitivity(K, pts, 1, opt, [&](Kernel& k, const SensitivityPoint& p, int ls) {
        if (++solved == 100)
            stop = true;
        return SolveSensitivityPoint(k, p, ls);
    });
    EXPECT_TRUE(cut.Stopped);
    EXPECT_EQ(cut.Count, 0);
    EXPECT_LT(solved.load(), 250);
    EXPECT_EQ(K.LastLoad, load);
    EXPECT_EQ(K.CurSpeed, speed);
    EXPECT_EQ(K.Unit(1).Stages(1).PsPsig, ps);
}

} // namespace
