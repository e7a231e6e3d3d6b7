// The operating-map tools without a window: the target-flow search and the
// flow coverage, the usability classes, the cells of a map, the region
// checks, temperature combinations and speeds of the region maps, the
// solenoid counts and safety classes, and maps that come out the same with
// any number of threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "graphs/core/RecordingCanvas.h"
#include "graphs/maptools/FixedFlowTable.h"
#include "graphs/maptools/MapFrame.h"
#include "graphs/maptools/RegionSweep.h"
#include "graphs/maptools/TargetFlow.h"
#include "graphs/maptools/UsabilityMap.h"
#include "kernel/MakerRules.h"
#include "kernel/Operating.h"
#include "kernel/Runs.h"
#include "testsupport/MultiStageUnits.h"

using namespace zolt;
using namespace zolt::test;

namespace {

std::unique_ptr<Kernel> Unit()
{
    auto K = std::make_unique<Kernel>();
    BuildMapToolUnit(*K);
    return K;
}

// Flow of load step ls at a point and speed, as the map runs it.
float FlowAt(Kernel& K, int ls, float ps, float pd, float rpm)
{
    SetMapPoint(K, StageSuctionTemps(K), ps, pd, false);
    SetUnitSpeed(K, rpm);
    RunAllLoadSteps(K);
    return K.LoadStepResults(ls).Flow;
}

TargetFlowRequest Request(const Kernel& K, float target, float tolerance = 0.02f)
{
    TargetFlowRequest r;
    r.Ps = 100;
    r.Pd = 500;
    r.Ts = StageSuctionTemps(K);
    r.MinRPM = K.Unit(1).MinRPM;
    r.MaxRPM = K.Unit(1).MaxRPM;
    r.Target = target;
    r.Tolerance = tolerance;
    return r;
}

} // namespace

TEST(TargetFlowSearch, FindsTheHighestSpeedAndLowestLoadStep)
{
    auto K = Unit();
    const float ls2Top = FlowAt(*K, 2, 100, 500, 1200);
    const float ls1At1002 = FlowAt(*K, 1, 100, 500, 1002);
    const float ls1At1000 = FlowAt(*K, 1, 100, 500, 1000);
    ASSERT_GT(ls2Top, 0);

    struct Case {
        const char* Name;
        float Target, Tolerance, MinRPM, MaxRPM;
        int Result, LoadStep;
        float Speed;
    };
    const Case cases[] = {
        // An exact flow is a match even with a tiny tolerance; load steps 2
        // and 3 are the same, so the lower number wins.
        {"exact, tie", ls2Top, 1e-6f, 900, 1200, TargetMet, 2, 1200},
        // 1012 .. 1000 tries 1012, 1007 and 1002, never 1000 itself.
        {"range not a multiple of 5", ls1At1002, 1e-6f, 1000, 1012, TargetMet, 1, 1002},
        {"lowest speed skipped", ls1At1000, 1e-6f, 1000, 1012, TargetBetween, 0, 0},
        {"above every flow", 1e4f, 0.02f, 900, 1200, TargetBelow, 0, 0},
        {"below every flow", 1e-4f, 0.02f, 900, 1200, TargetAbove, 0, 0},
        // Asked speeds above the unit's range run at its top, and that is
        // the speed reported.
        {"speed clamped", ls2Top, 1e-6f, 900, 1300, TargetMet, 2, 1200},
        // No speed to scan: the highest flow is 0, so the target is above it.
        {"reversed range", ls2Top, 0.02f, 1200, 900, TargetBelow, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TargetFlowRequest r = Request(*K, c.Target, c.Tolerance);
        r.MinRPM = c.MinRPM;
        r.MaxRPM = c.MaxRPM;
        for (bool mapForm : {true, false}) {
            r.SelectFirstLoadStep = mapForm;
            const TargetFlowOutcome o = SearchTargetFlow(*K, r);
            EXPECT_EQ(o.Result, c.Result);
            if (c.Result == TargetMet) {
                EXPECT_EQ(o.LoadStep, c.LoadStep);
                EXPECT_EQ(o.Speed, c.Speed);
                EXPECT_GT(o.Load, 0);
                // The load's share of the load allowed at the speed, as the main
                // window's torque gives it: the 1.001 is the usability's margin only.
                EXPECT_NEAR(o.TorquePercent, o.Load / MaxAllowedLoad(*K, o.Speed) * 100, 1e-3);
            }
        }
    }
}

TEST(TargetFlowSearch, BetweenFlowsAndNotObtainable)
{
    auto K = Unit();
    // Between load step 4 and the others at a single speed: reachable range,
    // target not met.
    const float ls4 = FlowAt(*K, 4, 100, 500, 1200), ls2 = FlowAt(*K, 2, 100, 500, 1200);
    ASSERT_LT(ls4 * 1.1f, ls2);
    TargetFlowRequest r = Request(*K, (ls4 + ls2) / 2, 0.001f);
    r.MinRPM = r.MaxRPM = 1200;
    EXPECT_EQ(SearchTargetFlow(*K, r).Result, TargetBetween);

    // A discharge pressure beyond the unit's range is clamped with a limit
    // bit: nothing is usable, even when the runs keep their flows.
    K->NoClipping = True;
    r = Request(*K, ls2);
    r.Pd = 1500;
    for (bool mapForm : {true, false}) {
        r.SelectFirstLoadStep = mapForm;
        EXPECT_EQ(SearchTargetFlow(*K, r).Result, TargetNotObtainable);
    }
}

// A target just beyond the highest flow at the top speed, or just short of
// the lowest at the bottom speed, is met within the tolerance by that flow:
// neither "Short" nor "Excess".
TEST(TargetFlowSearch, FlowWithinToleranceAtTheRangesEndsIsMet)
{
    auto K = Unit();
    const float minRPM = K->Unit(1).MinRPM, maxRPM = K->Unit(1).MaxRPM;
    // The usable flows of every load step at one speed, as the search takes them.
    const auto usableFlows = [&](float rpm) {
        FlowAt(*K, 1, 100, 500, rpm);
        std::vector<std::pair<float, int>> flows;
        for (int i = 1; i <= K->NumLoadSteps; ++i) {
            const LoadStepResult& row = K->LoadStepResults(i);
            if (K->Unit(1).LoadSteps(i).Selected && row.Flags == 0 && row.Load <= 1.001f * MaxAllowedLoad(*K, rpm))
                flows.emplace_back(row.Flow, i);
        }
        return flows;
    };
    const auto top = usableFlows(maxRPM), bottom = usableFlows(minRPM);
    ASSERT_FALSE(top.empty());
    ASSERT_FALSE(bottom.empty());
    const float high = std::max_element(top.begin(), top.end())->first;
    const float low = std::min_element(bottom.begin(), bottom.end())->first;
    ASSERT_GT(low, 0);
    for (bool mapForm : {true, false}) {
        SCOPED_TRACE(mapForm ? "flow map" : "fixed-flow table");
        TargetFlowRequest r = Request(*K, high * 1.015f);
        r.SelectFirstLoadStep = mapForm;
        TargetFlowOutcome o = SearchTargetFlow(*K, r);
        EXPECT_EQ(o.Result, TargetMet);
        EXPECT_EQ(o.Speed, maxRPM);
        if (o.Result == TargetMet) {
            EXPECT_LT(std::fabs(FlowAt(*K, o.LoadStep, 100, 500, o.Speed) / r.Target - 1.0f), r.Tolerance);
        }
        r.Target = low / 1.015f;
        o = SearchTargetFlow(*K, r);
        EXPECT_EQ(o.Result, TargetMet);
        if (o.Result == TargetMet) {
            EXPECT_LT(std::fabs(FlowAt(*K, o.LoadStep, 100, 500, o.Speed) / r.Target - 1.0f), r.Tolerance);
        }
        // Beyond the tolerance the early answers stand.
        r.Target = high * 1.03f;
        EXPECT_EQ(SearchTargetFlow(*K, r).Result, TargetBelow);
        r.Target = low / 1.03f;
        EXPECT_EQ(SearchTargetFlow(*K, r).Result, TargetAbove);
    }
}

// Nothing usable at the top speed is no answer yet: a driver whose allowed
// load stops growing above a speed leaves the lower speeds usable, and a
// load step there meets the target.
TEST(TargetFlowSearch, NothingUsableAtTheTopSpeedStillScansTheLowerSpeeds)
{
    auto K = Unit();
    UnitData& U = K->Unit(1);
    const float minRPM = U.MinRPM, maxRPM = U.MaxRPM;
    // The smallest load of a usable load step at the top speed.
    float least = 1e30f;
    FlowAt(*K, 1, 100, 500, maxRPM);
    for (int i = 1; i <= K->NumLoadSteps; ++i)
        if (U.LoadSteps(i).Selected && K->LoadStepResults(i).Flags == 0)
            least = std::min(least, K->LoadStepResults(i).Load);
    ASSERT_LT(least, 1e30f);
    // The allowed load is flat from the lowest speed on, below every load at the top.
    U.RatedRPM = minRPM;
    U.RatedBHP = 0.9f * least / U.TorqueFraction;
    int usable = 0;
    float flow = 0;
    FlowAt(*K, 1, 100, 500, minRPM);
    for (int i = 1; i <= K->NumLoadSteps && usable == 0; ++i) {
        const LoadStepResult& row = K->LoadStepResults(i);
        if (U.LoadSteps(i).Selected && row.Flags == 0 && row.Load <= 1.001f * MaxAllowedLoad(*K, minRPM)) {
            usable = i;
            flow = row.Flow;
        }
    }
    ASSERT_GT(usable, 0) << "a load step usable at the lowest speed";
    ASSERT_GT(flow, 0);
    for (bool mapForm : {true, false}) {
        SCOPED_TRACE(mapForm ? "flow map" : "fixed-flow table");
        TargetFlowRequest r = Request(*K, flow);
        r.SelectFirstLoadStep = mapForm;
        const TargetFlowOutcome o = SearchTargetFlow(*K, r);
        EXPECT_EQ(o.Result, TargetMet);
        EXPECT_LT(o.Speed, maxRPM);
        // A rated power below every load: nothing usable at either end.
        U.RatedBHP = 1;
        EXPECT_EQ(SearchTargetFlow(*K, r).Result, TargetNotObtainable);
        U.RatedBHP = 0.9f * least / U.TorqueFraction;
    }
}

TEST(FlowCoverage, ContinuousDiscreteAndNone)
{
    auto K = Unit();
    const StageTemps ts = StageSuctionTemps(*K);
    // Over 5 rpm the load steps' flow ranges leave gaps.
    EXPECT_EQ(EvaluateFlowCoverage(*K, ts, 100, 500, 1195, 1200, 0.02f), CoverageDiscrete);
    EXPECT_EQ(EvaluateFlowCoverage(*K, ts, 100, 500, 1195, 1200, 2.0f), CoverageContinuous);
    // One usable load step is continuous by itself.
    for (int ls = 2; ls <= 4; ++ls)
        K->Unit(1).LoadSteps(ls).Selected = False;
    EXPECT_EQ(EvaluateFlowCoverage(*K, ts, 100, 500, 1195, 1200, 0.02f), CoverageContinuous);
    EXPECT_EQ(EvaluateFlowCoverage(*K, ts, 100, 1500, 900, 1200, 0.02f), CoverageNone);
}

TEST(UsabilityMap, LimitsAndClasses)
{
    auto K = Unit();
    UnitData& u = K->Unit(1);
    u.Cylinders(1).HE.MWP = 900;
    u.Cylinders(2).CE.MWP = 800;
    EXPECT_EQ(StageCylinderLimit(*K, 1), 800);
    u.Cylinders(2).Omitted = True;
    EXPECT_EQ(StageCylinderLimit(*K, 1), 900);
    EXPECT_EQ(StageCylinderLimit(*K, 2), 20); // no cylinder in use
    u.Cylinders(2).Omitted = False;

    // An end without a working pressure closes the field; the map says which.
    EXPECT_EQ(EndWithoutWorkingPressure(*K), "");
    EXPECT_EQ(UsabilityFieldGapText(*K), "");
    u.Cylinders(2).CE.MWP = 0;
    EXPECT_EQ(StageCylinderLimit(*K, 1), 0);
    EXPECT_EQ(EndWithoutWorkingPressure(*K), "Cylinder 2's crank end");
    EXPECT_EQ(UsabilityFieldGapText(*K).rfind("Cylinder 2's crank end has no maximum working pressure.", 0), 0u);
    u.Cylinders(2).Omitted = True; // an omitted cylinder does not count
    EXPECT_EQ(EndWithoutWorkingPressure(*K), "");
    u.Cylinders(2).Omitted = False;
    u.Cylinders(2).CE.MWP = 800;

    const StageTemps ts = StageSuctionTemps(*K);
    EXPECT_EQ(UsabilityCell(*K, ts, 0, 0, 1200), Usability::BlowThrough);
    EXPECT_EQ(UsabilityCell(*K, ts, 100, 90, 1200), Usability::BlowThrough);
    EXPECT_EQ(UsabilityColour(Usability::BlowThrough), Rgb(0, 0, 255));

    // The allowed load is scaled through the torque fraction against load
    // step 1's load L1 (load step 4 stays far lighter).
    const float l1 = [&] {
        FlowAt(*K, 1, 100, 500, 1200);
        return K->LoadStepResults(1).Load;
    }();
    const float a1 = MaxAllowedLoad(*K, 1200);
    ASSERT_LT(K->LoadStepResults(4).Load * 1.6f, l1);
    struct Case {
        float AllowedOverL1;
        bool OnlyFirst;
        Usability Expected;
    };
    const Case cases[] = {
        {1.001f, true, Usability::Carried},
        {1 / 1.4f, true, Usability::Unloading},
        {1 / 1.6f, true, Usability::Unsafe},
        {1 / 1.6f, false, Usability::Carried}, // load step 1 passed over, a later one carries it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.AllowedOverL1);
        Kernel k = *K;
        k.Unit(1).TorqueFraction = c.AllowedOverL1 * l1 / a1;
        for (int ls = 2; ls <= 4; ++ls)
            k.Unit(1).LoadSteps(ls).Selected = c.OnlyFirst ? False : True;
        if (!c.OnlyFirst)
            k.Unit(1).LoadSteps(2).Selected = k.Unit(1).LoadSteps(3).Selected = False;
        EXPECT_EQ(UsabilityCell(k, ts, 100, 500, 1200), c.Expected);
    }
}

TEST(MapFrame, CellsProgressAndMarks)
{
    const MapCells cells(MapRegion{0, 100, 200, 700}, 25);
    EXPECT_EQ(cells.Count(), 625);
    EXPECT_FLOAT_EQ(cells.Ps(cells.Count() - 1), 96);   // highest less one cell
    EXPECT_FLOAT_EQ(cells.Pd(cells.Count() - 1), 680);
    EXPECT_FLOAT_EQ(cells.Ps(25), 4);                    // columns first
    EXPECT_EQ(MapCells(MapRegion{50, 50, 200, 700}, 25).Count(), 0);
    EXPECT_EQ(MapCells(MapRegion{0, 100, 700, 700}, 100).Count(), 0);
    EXPECT_EQ(MapProgress(10, 625), 160);
    EXPECT_EQ(MapProgress(625, 625), 10000);

    RecordingCanvas c(500, 500);
    const ScaleMap s = MapScale(c, cells.Region);
    DrawFlowMark(c, s, cells, 0, 200, 2);
    ASSERT_EQ(c.Ops().size(), 2u);
    EXPECT_NEAR(c.Ops()[0].Box.Width, 2 * 500.0 / 25 / 6, 1e-5);     // dPs / 6 in pixels
    EXPECT_NEAR(c.Ops()[1].Box.Width, 2 * 500.0 / 25 / 3, 1e-5);
    EXPECT_EQ(c.Ops()[1].PenUsed.Colour, FlowBelowColour);
    DrawFlowMark(c, s, cells, 0, 200, -2);
    EXPECT_EQ(c.Ops().size(), 2u);
}

TEST(RegionSweep, ChecksCombinationsAndSpeeds)
{
    auto K = Unit();
    UnitData u = K->Unit(1);
    u.MinPd = 20;
    struct Case {
        SweepRegion R;
        RegionProblem Pressure, Speed;
    };
    const Case cases[] = {
        {{20, 200, 300, 1000, 900, 1200}, RegionProblem::None, RegionProblem::None},  // the unit's ranges
        {{20, 200, 20, 1000, 900, 900}, RegionProblem::None, RegionProblem::None},    // Ps min = Pd min
        {{30, 200, 20, 1000, 900, 1200}, RegionProblem::InvalidPressure, RegionProblem::None},
        {{-14.7f, 200, 300, 1000, 900, 1200}, RegionProblem::InvalidPressure, RegionProblem::None},
        {{100, 100, 300, 1000, 900, 1200}, RegionProblem::InvalidPressure, RegionProblem::None},
        {{20, 200.01f, 300, 1000, 900, 1200}, RegionProblem::NotSubset, RegionProblem::None},
        {{20, 200, 300, 1000, 899, 1200}, RegionProblem::None, RegionProblem::InvalidSpeed},
        {{20, 200, 300, 1000, 1100, 1000}, RegionProblem::None, RegionProblem::InvalidSpeed},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckPressureRegion(u, 14.7f, c.R), c.Pressure) << c.R.PsMin << " " << c.R.PsMax;
        EXPECT_EQ(CheckSpeedRange(u, c.R), c.Speed) << c.R.SpeedMin << " " << c.R.SpeedMax;
    }

    // A 12 rpm span: 1000, 1005 and 1010 run, 3 speeds counted.
    EXPECT_EQ(SpeedRunCount(1000, 1012), 3);
    EXPECT_EQ(NominalPoints({20, 200, 300, 1000, 1000, 1012}, 4, 2), 3.0 * 4 * 2601 * 2);

    UnitData v = u;
    struct Combos {
        float MinTs, MaxTs;
        int Stages, Count;
    };
    for (const Combos& c : {Combos{80, 80, 1, 1}, Combos{80, 88, 1, 2}, Combos{80, 90, 1, 6}, Combos{60, 100, 2, 9}}) {
        v.MinTs(1) = v.MinTs(2) = c.MinTs;
        v.MaxTs(1) = v.MaxTs(2) = c.MaxTs;
        const TsCombos t = MakeTsCombos(v, c.Stages);
        EXPECT_EQ(t.Count, c.Count) << c.MaxTs;
        EXPECT_EQ(t.Ts[static_cast<std::size_t>(t.Count - 1)][1], c.MaxTs);
    }
    v.MinTs(3) = 50;
    v.MaxTs(3) = 70;
    const TsCombos nine = MakeTsCombos(v, 3);
    EXPECT_EQ(nine.Ts[1][1], 80);  // combination 2: stage 1 at its middle
    EXPECT_EQ(nine.Ts[3][2], 80);  // combination 4: stage 2 at its middle
    EXPECT_EQ(nine.Ts[8][3], 60);  // later stages always at the middle
    EXPECT_EQ(AveragedTsCombos(v, 3).Count, 1);
}

TEST(Solenoids, ChangesBetweenDefinitions)
{
    struct Case {
        const char *A, *B;
        int Changed;
    };
    const Case cases[] = {
        {"1A2B", "1A3C", 1},
        {"1A2B3C", "1A", 2},
        {"1a 2b", "2B1A", 0},   // case and blanks do not matter
        {"C1", "C10", 1},       // end tokens of cylinders 1 and 10 differ
        {"10A", "1A", 1},
        {"1A", "21A", 1},       // codes match only on their own boundaries
        {"", "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SolenoidsChanged(c.A, c.B), c.Changed) << c.A << " / " << c.B;
    const std::vector<std::string> defs = {"1A2B", "1a 3C", "2B10A"};
    EXPECT_EQ(CountSolenoids(defs), 4); // 1A (also written 1a), 2B, 3C, 10A
    const SolenoidChanges table(defs);
    EXPECT_EQ(table(1, 3), 1);
    EXPECT_EQ(table(3, 1), 1);

    struct Look {
        float V;
        Rgb Back;
        const char* Text;
    };
    for (const Look& l : {Look{-1, {255, 255, 255}, " "}, Look{0, {0, 128, 0}, " "}, Look{4, {0, 255, 0}, "4"},
                          Look{5, {255, 255, 0}, "5"}, Look{9, {255, 0, 0}, "9"}}) {
        const RegionCellLook got = SolenoidCellLook(l.V);
        EXPECT_EQ(got.Back, l.Back) << l.V;
        EXPECT_EQ(got.Text, l.Text);
    }
}

TEST(Solenoids, CellOverSpeedsAndTemperatures)
{
    auto K = Unit();
    // Definitions as the load-step table shows them: load steps 2 and 3 are
    // the same, load step 4 switches two more devices.
    const std::vector<std::string> defs = {"", "1A", "1A", "1A1B2A"};
    const SolenoidChanges changes(defs);
    const SweepRegion r{20, 200, 300, 1000, 1195, 1200};
    const TsCombos one = AveragedTsCombos(K->Unit(1), 1);
    EXPECT_EQ(EvaluateSolenoidCell(*K, r, one, 100, 500, changes), 2);
    // Nothing safe (discharge beyond the unit's range): -1.
    EXPECT_EQ(EvaluateSolenoidCell(*K, r, one, 100, 1500, changes), -1);
    // Only load steps 2 and 3 selected: same definitions, no change.
    K->Unit(1).LoadSteps(1).Selected = K->Unit(1).LoadSteps(4).Selected = False;
    EXPECT_EQ(EvaluateSolenoidCell(*K, r, one, 100, 500, changes), 0);
}

TEST(Safety, FindingsAndClasses)
{
    auto K = Unit();
    const SweepRegion r{20, 200, 300, 1000, 1200, 1200};
    const TsCombos one = AveragedTsCombos(K->Unit(1), 1);
    std::atomic<bool> ignore{false};
    SafetyOptions o;
    o.IgnoreOverloading = &ignore;
    const float total = SafetyTotal(r, 1, 4);

    // Wide open limits: green.
    SafetyCell c = EvaluateSafetyCell(*K, r, one, 100, 500, o);
    EXPECT_EQ(c.ProblemCount, 0);
    EXPECT_EQ(SafetyCellLook(c, total).Back, Rgb(0, 255, 0));

    // Every load step overloaded: one finding each; red O.
    K->Unit(1).TorqueFraction = 0.01f;
    c = EvaluateSafetyCell(*K, r, one, 100, 500, o);
    EXPECT_EQ(c.ProblemCount, 4);
    EXPECT_EQ(c.Code, "O");
    EXPECT_EQ(SafetyCellLook(c, total).Back, Rgb(255, 0, 0));
    ignore = true;
    EXPECT_EQ(EvaluateSafetyCell(*K, r, one, 100, 500, o).ProblemCount, 0);

    // One load step, not selected, is still evaluated.
    ignore = false;
    K->Unit(1).LoadSteps(4).Selected = False;
    o.LoadStep = 4;
    c = EvaluateSafetyCell(*K, r, one, 100, 500, o);
    EXPECT_EQ(c.ProblemCount, 1);
    EXPECT_EQ(c.Code, "O");

    // A speed span 0.4 rpm short of a whole step of 5 runs the speeds below
    // it only (1100 .. 1190): a cell overloaded at every one of them is
    // unsafe for all speeds reviewed, and the count names those it ran.
    const SweepRegion part{20, 200, 300, 1000, 1100, 1194.6f};
    c = EvaluateSafetyCell(*K, part, one, 100, 500, o);
    EXPECT_EQ(c.ProblemCount, 19);
    EXPECT_EQ(SafetyCellLook(c, SafetyTotal(part, 1, 1)).Back, Rgb(255, 0, 0));
    EXPECT_EQ(NominalPoints(part, 1, 1), 19.0 * 2601);

    EXPECT_EQ(SafetyCellLook({1, "U"}, 2).Back, Rgb(255, 128, 0));
    EXPECT_EQ(SafetyCellLook({2, "U"}, 2).Back, Rgb(255, 0, 0));
    EXPECT_EQ(SafetyCellLook({1, "R"}, 2).Back, Rgb(255, 255, 0));

    Kernel tight = *K;
    tight.Unit(1).MinReversalDeg = 15;
    tight.Unit(1).Throws(1).MaxNetRLComp = 1000;
    ApplyIncreasedSensitivity(tight);
    EXPECT_EQ(tight.Unit(1).MinReversalDeg, 45);
    EXPECT_FLOAT_EQ(tight.Unit(1).Throws(1).MaxNetRLComp, 800);
    EXPECT_FLOAT_EQ(tight.Unit(1).OppositeForceFraction, 0.3f);
    tight.Unit(1).MinReversalDeg = 1;
    ApplyIncreasedSensitivity(tight);
    EXPECT_EQ(tight.Unit(1).MinReversalDeg, 1);
}

// A cell is red only when every run of it found its load steps unsafe: a
// selected load step overloaded at one of two suction temperatures, the other
// load steps not selected, is a caution (one finding of two runs).
TEST(Safety, OverloadedAtSomeRunsOnlyIsCaution)
{
    auto K = Unit();
    const SweepRegion r{20, 200, 300, 1000, 1200, 1200};
    TsCombos two = AveragedTsCombos(K->Unit(1), K->NumStages);
    two.Count = 2;
    two.Ts[1] = two.Ts[0];
    two.Ts[0][1] = 40;
    two.Ts[1][1] = 100;
    for (int ls = 2; ls <= K->NumLoadSteps; ++ls)
        K->Unit(1).LoadSteps(ls).Selected = False;
    ASSERT_GT(K->NumLoadSteps, 1);

    // Load step 1's load and the load limit at each temperature, worked out
    // on a copy; the limit is then set between the two loads.
    float load[2], limit = 0;
    for (int t = 0; t < 2; ++t) {
        Kernel k = *K;
        limit = SetRegionPoint(k, two.Ts[static_cast<std::size_t>(t)], 100, 500, 1200, 0);
        RunAllLoadSteps(k);
        ASSERT_EQ(k.LoadStepResults(1).Flags, 0);
        load[t] = k.LoadStepResults(1).Load;
    }
    ASSERT_GT(std::fabs(load[0] - load[1]), 0.2f);
    K->Unit(1).TorqueFraction *= (load[0] + load[1]) / 2 / limit;

    std::atomic<bool> ignore{false};
    SafetyOptions o;
    o.IgnoreOverloading = &ignore;
    const SafetyCell c = EvaluateSafetyCell(*K, r, two, 100, 500, o);
    EXPECT_EQ(c.ProblemCount, 1);
    EXPECT_EQ(c.Code, "O");
    EXPECT_EQ(SafetyCellLook(c, SafetyTotal(r, two.Count, 1)).Back, Rgb(255, 255, 0));
}

TEST(FixedFlowTable, TolerancesStepsAndTexts)
{
    const float tolerances[] = {0.01f, 0.02f, 0.03f, 0.04f, 0.05f, 0.1f};
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(FlowTableTolerance(i), tolerances[i]);
    EXPECT_FLOAT_EQ(FlowTableStep(20, 200, 0), 20);
    EXPECT_FLOAT_EQ(FlowTableStep(20, 200, 20), 200);
    EXPECT_FLOAT_EQ(FlowTableTs1(60, 100, 1), 80);
    TargetFlowOutcome met;
    met.Result = TargetMet;
    met.LoadStep = 3;
    met.Load = 512.4f;
    met.Speed = 1195;
    EXPECT_EQ(FlowCellText(met), (std::array<std::string, 3>{"LS=3", "L:512", "S:1195"}));
    for (auto [result, text] : {std::pair{1, "Excess"}, {-1, "Short"}, {2, "N/A"}, {-2, "N/A"}}) {
        TargetFlowOutcome o;
        o.Result = result;
        EXPECT_EQ(FlowCellText(o), (std::array<std::string, 3>{"", text, ""}));
    }
}

// Every map comes out the same, cell for cell, with 1, 2 and 8 threads.
TEST(MapSweeps, ParallelEqualsSerial)
{
    auto K = Unit();
    const StageTemps ts = StageSuctionTemps(*K);
    const MapCells flowCells(MapRegion{20, 200, 300, 1000}, 6);
    const float target = FlowAt(*K, 2, 100, 500, 1100);
    const SweepRegion region{20, 200, 300, 1000, 1190, 1200};
    const TsCombos combos = AveragedTsCombos(K->Unit(1), 1);
    const std::vector<std::string> defs = {"", "1A", "1A", "1A1B2A"};
    const SolenoidChanges changes(defs);

    struct Maps {
        std::vector<TargetFlowOutcome> Flow;
        std::vector<std::int32_t> Coverage;
        std::vector<Usability> Usable;
        std::vector<TargetFlowOutcome> Table;
        std::vector<float> Solenoids;
        std::vector<SafetyCell> Safety;
    };
    const auto run = [&](int threads) {
        Maps m;
        SweepOptions opt;
        opt.Threads = threads;
        m.Flow.resize(static_cast<std::size_t>(flowCells.Count()));
        CellsDone d1(flowCells.Count());
        SweepMap(*K, std::span(m.Flow), d1, [&](Kernel& k, int i) {
            TargetFlowRequest r;
            r.Ps = flowCells.Ps(i);
            r.Pd = flowCells.Pd(i);
            r.Ts = ts;
            r.MinRPM = 900;
            r.MaxRPM = 1200;
            r.Target = target;
            return SearchTargetFlow(k, r);
        }, opt);
        m.Coverage.resize(static_cast<std::size_t>(flowCells.Count()));
        CellsDone d2(flowCells.Count());
        SweepMap(*K, std::span(m.Coverage), d2, [&](Kernel& k, int i) {
            return EvaluateFlowCoverage(k, ts, flowCells.Ps(i), flowCells.Pd(i), 1100, 1200, 0.02f);
        }, opt);
        Kernel wide = *K;
        const MapRegion field = UsabilityField(wide);
        PrepareUsabilityKernel(wide, field);
        const MapCells usable(field, 8);
        m.Usable.resize(static_cast<std::size_t>(usable.Count()));
        CellsDone d3(usable.Count());
        SweepMap(wide, std::span(m.Usable), d3,
                 [&](Kernel& k, int i) { return UsabilityCell(k, ts, usable.Ps(i), usable.Pd(i), 1200); }, opt);
        FixedFlowRequest fr;
        fr.PsMin = 20;
        fr.PsMax = 200;
        fr.PdMin = 300;
        fr.PdMax = 1000;
        fr.MinRPM = 1150;
        fr.MaxRPM = 1200;
        fr.Target = target;
        fr.Ts = ts;
        fr.Ts1 = {60, 80, 100};
        fr.Blocks = {true, false, true};
        m.Table.resize(FlowTableCells);
        CellsDone d4(FlowTableCells);
        ComputeFixedFlowTable(*K, fr, std::span<TargetFlowOutcome, FlowTableCells>(m.Table.data(), FlowTableCells),
                              d4, opt);
        EXPECT_FALSE(d4[FlowTableIndex(1, 0, 0)]);
        EXPECT_TRUE(d4[FlowTableIndex(2, 20, 20)]);
        m.Solenoids.resize(RegionCells);
        CellsDone d5(RegionCells);
        SweepRegionCells(*K, region, std::span<float, RegionCells>(m.Solenoids.data(), RegionCells), d5,
                         [&](Kernel& k, float ps, float pd) {
                             return EvaluateSolenoidCell(k, region, combos, ps, pd, changes);
                         }, opt);
        m.Safety.resize(RegionCells);
        CellsDone d6(RegionCells);
        Kernel tight = *K;
        ApplyIncreasedSensitivity(tight);
        tight.Unit(1).TorqueFraction = 0.5f;
        SweepRegionCells(tight, region, std::span<SafetyCell, RegionCells>(m.Safety.data(), RegionCells), d6,
                         [&](Kernel& k, float ps, float pd) {
                             return EvaluateSafetyCell(k, region, combos, ps, pd, SafetyOptions{});
                         }, opt);
        return m;
    };
    const Maps serial = run(1);
    // The maps are not trivial: several classes in each.
    const auto kinds = [](const auto& v, auto key) {
        std::vector<decltype(key(v[0]))> seen;
        for (const auto& x : v)
            if (std::find(seen.begin(), seen.end(), key(x)) == seen.end())
                seen.push_back(key(x));
        return seen.size();
    };
    EXPECT_GE(kinds(serial.Flow, [](const TargetFlowOutcome& o) { return o.Result; }), 2u);
    EXPECT_GE(kinds(serial.Usable, [](Usability u) { return u; }), 2u);
    EXPECT_GE(kinds(serial.Safety, [](const SafetyCell& c) { return c.ProblemCount; }), 2u);
    for (int threads : {2, 8}) {
        SCOPED_TRACE(threads);
        const Maps m = run(threads);
        const auto same = [](const TargetFlowOutcome& a, const TargetFlowOutcome& b) {
            return a.Result == b.Result && a.LoadStep == b.LoadStep && a.Speed == b.Speed && a.Load == b.Load;
        };
        for (std::size_t i = 0; i < serial.Flow.size(); ++i)
            EXPECT_TRUE(same(m.Flow[i], serial.Flow[i])) << i;
        EXPECT_EQ(m.Coverage, serial.Coverage);
        EXPECT_EQ(m.Usable, serial.Usable);
        for (std::size_t i = 0; i < serial.Table.size(); ++i)
            EXPECT_TRUE(same(m.Table[i], serial.Table[i])) << i;
        EXPECT_EQ(m.Solenoids, serial.Solenoids);
        for (std::size_t i = 0; i < serial.Safety.size(); ++i) {
            EXPECT_EQ(m.Safety[i].ProblemCount, serial.Safety[i].ProblemCount) << i;
            EXPECT_EQ(m.Safety[i].Code, serial.Safety[i].Code) << i;
        }
    }
}

// A map started from the point shown runs at the suction temperatures the
// point was entered with, though the record keeps stage 1's corrected cold
// suction as its temperature.
TEST(MapSweeps, StartFromTheEnteredSuctionTemperatures)
{
    auto K = std::make_unique<Kernel>();
    BuildTwoStage(*K, Code(Maker::CooperBessemer));
    GiveThrowsWeights(K->Unit(1), 80000, 80000);
    SetPoint(*K, 1000, 40, 100, 800, 1);
    ASSERT_NE(K->Unit(1).Stages(1).Ts, 40.0f) << "a cold suction is corrected";
    auto map = std::make_unique<Kernel>(*K);
    RunLoadStep(*K, 1, true, true);
    ASSERT_NE(K->LastLoad, InvalidResult);
    const StageTemps ts = StageSuctionTemps(*map);
    EXPECT_EQ(ts[1], 40.0f);
    SetMapPoint(*map, ts, 100, 800, false);
    RunLoadStep(*map, 1, true, true);
    EXPECT_EQ(map->LastLoad, K->LastLoad);
    EXPECT_EQ(map->Unit(1).Stages(1).TsR, K->Unit(1).Stages(1).TsR);
    EXPECT_NEAR(map->Unit(1).Stages(1).TsR, 45.1709f + 459.67f, 1e-3f) << "40 degF warmed once";
}
