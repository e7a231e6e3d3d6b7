// A point's result depends on its inputs only: the same point comes out the
// same, bit for bit, on a fresh kernel, after any other points, in any order
// and on any number of sweep threads, for every maker code and gas method.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "kernel/GasMethods.h"
#include "kernel/MakerRules.h"
#include "kernel/Operating.h"
#include "kernel/ParallelSweep.h"
#include "kernel/Runs.h"
#include "kernel/UnitSolvers.h"
#include "PointOutputs.h"
#include "testsupport/MultiStageUnits.h"

using namespace zolt;
using namespace zolt::test;

namespace {

//! One point as a map cell or the main window sets it: every input of the
//! point, then one run.
struct Point {
    float Rpm, PsPsig, PdPsig;
    int LoadStep;
};

PointOut SolvePoint(Kernel& k, const Point& p)
{
    k.LimitFlags = 0;
    UnitData& u = k.Unit(1);
    for (int s = 2; s <= u.NumStages; ++s)
        u.Stages(s).Ts = 120;
    SetPoint(k, p.Rpm, 80, p.PsPsig, p.PdPsig, p.LoadStep);
    RunLoadStep(k, p.LoadStep, false, false);
    return Outputs(k);
}

// A unit of 1, 2 or 4 stages on two cylinders per stage; load step 2
// deactivates a head end of stage 1.  The four-stage unit has tube coolers,
// a dynamic k and dynamic drops on every stage and a wet gas.  With side
// streams, gas joins before stage 2 and, on four stages, some leaves after
// stage 3, with a variable share besides.  The side streams' AGA-8
// compositions stay zero, as nothing in the program fills them.
struct UnitCase {
    int Maker = 0;
    int GasMethod = 0;
    int Stages = 1;
    bool SideStreams = false;
    float SG = 0.65f; // 1.522: carbon dioxide, whose k maker code 1 estimates per stage
};

std::string Describe(const UnitCase& c)
{
    return "maker " + std::to_string(c.Maker) + ", gas method " + std::to_string(c.GasMethod) + ", " +
           std::to_string(c.Stages) + " stage(s)" + (c.SideStreams ? ", side streams" : "") +
           (c.SG != 0.65f ? ", SG " + std::to_string(c.SG) : "");
}

//! Cp [cal/(mol K)] of a natural gas, about 8.9 at 300 K (k near 1.29),
//! also as the mixed Cp, as the screen transfer gives it.
void SetNaturalGasCp(StageData& st)
{
    st.CpCoef(0) = st.MixCpCoef(0) = 6.5f;
    st.CpCoef(1) = st.MixCpCoef(1) = 0.008f;
}

bool BuildUnit(Kernel& K, const UnitCase& c)
{
    if (c.GasMethod == 2 && !UsePipelineGasAGA8(K))
        return false;
    static constexpr float Bores[4] = {15, 11, 8, 6};
    UnitBuilder b(K);
    b.Frame(5, 1200, 4000).Maker(c.Maker);
    for (int s = 1; s <= c.Stages; ++s) {
        b.Stage(s, c.SG, 1.28f - 0.01f * static_cast<float>(s - 1));
        b.Cylinder(2 * s - 1, s, Bores[s - 1], 2.25f, 0.14f);
        b.Cylinder(2 * s, s, Bores[s - 1], 2.25f, 0.16f);
    }
    b.LoadSteps(2).Deactivate(2, 1, true, false);
    UnitData& U = K.Unit(1);
    U.MaxVE = 1;
    U.MaxRatioForVE = 3.5f;
    U.BaseEfficiency = 0.97f;
    U.ConRodLengthIn = 12;
    U.GasMethod = c.GasMethod;
    SetPipelineGas(U.Gas(1));
    if (c.GasMethod == 2)
        for (int s = 1; s <= c.Stages; ++s) // makers 6 and 32 keep one mixture per stage
            SetAGA8Composition(K, PipelineGas, s);
    for (int s = 1; s <= c.Stages; ++s) {
        StageData& st = U.Stages(s);
        SetNaturalGasCp(st);
        st.MethodCoef(7) = 0.9f; // the VE curve of maker code 26
        st.MethodCoef(8) = -0.5f;
        st.MethodCoef(9) = 0.1f;
        if (s < c.Stages)
            st.CoolerOutTemp = 120;
        if (c.Stages == 4) {
            st.CoolerTubesPerPass = 30; // tube coolers, whose drops maker 1 estimates
            st.CoolerPasses = 2;
            st.CoolerTubeLengthFt = 20;
            st.CoolerTubeOD = 0.75f;
            st.CoolerApproachF = 20;
            st.UseDynamicGasK = True;
            st.UseDynamicDrops = True;
        }
    }
    if (c.Stages == 4)
        U.Gas(1).Humidity = 0.5f;
    for (int s = 2; s <= c.Stages; ++s)
        U.Stages(s).Ts = 120;
    if (c.SideStreams && c.Stages > 1) {
        U.Stages(1).SSInFlow = 0.5f;
        U.Stages(1).SSInTemp = 100;
        if (c.Stages == 4) {
            U.Stages(3).SSOutFlow = 0.2f;
            U.Stages(3).SSVariableFlag = 1000; // and a fifth of stage 4's gas leaves
            U.Stages(3).MethodCoef(1) = 0.2f;
        }
    }
    GiveThrowsRecipWeights(U);
    SetRedlichKwongTerms(U.Gas(1));
    b.Finish();
    K.CrankAngleStep = 10;
    return true;
}

std::vector<Point> Grid(int stages)
{
    const float pd[2][2] = {{250, 450}, {stages == 2 ? 600.0f : 1400.0f, stages == 2 ? 1000.0f : 2400.0f}};
    const float* pds = pd[stages == 1 ? 0 : 1];
    std::vector<Point> g;
    for (int ls = 1; ls <= 2; ++ls)
        for (float ps : {40.0f, 90.0f})
            for (int j = 0; j < 2; ++j)
                g.push_back({ls == 1 ? 1000.0f : 900.0f + 200.0f * static_cast<float>(j), ps, pds[j], ls});
    return g;
}

constexpr int MakerList[] = {0, 1, 2, 3, 4, 5, 6, 7, 13, 14, 15, 16, 17, 18, 19,
                             20, 21, 22, 23, 24, 26, 27, 28, 29, 30, 31, 32, 33, 38, 39};

// Solves the points of `order` one after the other on one kernel.
std::vector<PointOut> SolveInOrder(const Kernel& base, const std::vector<Point>& grid, const std::vector<int>& order)
{
    auto k = std::make_unique<Kernel>(base);
    std::vector<PointOut> out(grid.size());
    for (int i : order)
        out[static_cast<std::size_t>(i)] = SolvePoint(*k, grid[static_cast<std::size_t>(i)]);
    return out;
}

std::vector<PointOut> SolveSwept(const Kernel& base, const std::vector<Point>& grid, int threads)
{
    std::vector<PointOut> out(grid.size());
    SweepOptions opt;
    opt.Threads = threads;
    SweepCells(base, std::span(out), [&](Kernel& k, int i) { return SolvePoint(k, grid[static_cast<std::size_t>(i)]); },
               opt);
    return out;
}

int Differing(const std::vector<PointOut>& a, const std::vector<PointOut>& b)
{
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        n += a[i] == b[i] ? 0 : 1;
    return n;
}

} // namespace

TEST(PointHistory, EveryPointAsOnAFreshKernelInAnyOrderAndOnAnyThreadCount)
{
    std::vector<UnitCase> cases;
    for (int maker : MakerList)
        for (int method : {0, 1, 2, 3})
            for (int stages : {1, 2, 4})
                for (bool side : {false, true}) {
                    if (side && stages == 1)
                        continue;
                    cases.push_back({maker, method, stages, side});
                    if (maker == 1) // carbon dioxide, with the k of every stage estimated by its ends
                        cases.push_back({maker, method, stages, side, 1.522f});
                }
    std::mt19937 shuffle(40);
    for (const UnitCase& c : cases) {
        SCOPED_TRACE(Describe(c));
        const int stages = c.Stages;
        auto base = std::make_unique<Kernel>();
        ASSERT_TRUE(BuildUnit(*base, c));
        const std::vector<Point> grid = Grid(stages);
        std::vector<PointOut> fresh(grid.size());
        int valid = 0;
        for (std::size_t i = 0; i < grid.size(); ++i) {
            auto k = std::make_unique<Kernel>(*base);
            fresh[i] = SolvePoint(*k, grid[i]);
            valid += fresh[i].Load != InvalidResult ? 1 : 0;
        }
        EXPECT_GT(valid, 0) << "the grid must hold solved points";

        std::vector<int> order(grid.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<int>(i);
        EXPECT_EQ(Differing(SolveInOrder(*base, grid, order), fresh), 0) << "forwards";
        std::reverse(order.begin(), order.end());
        EXPECT_EQ(Differing(SolveInOrder(*base, grid, order), fresh), 0) << "backwards";
        std::shuffle(order.begin(), order.end(), shuffle);
        EXPECT_EQ(Differing(SolveInOrder(*base, grid, order), fresh), 0) << "shuffled";
        EXPECT_EQ(Differing(SolveSwept(*base, grid, 1), fresh), 0) << "1 thread";
        EXPECT_EQ(Differing(SolveSwept(*base, grid, 4), fresh), 0) << "4 threads";
    }
}

// Two-stage maker 6 on an ideal gas: the suction preheat must not take the
// discharge temperature a previous point left in the stage.
TEST(PointHistory, Maker6PreheatStartsFromThisSolve)
{
    auto fresh = std::make_unique<Kernel>();
    BuildTwoStage(*fresh, 6, 0, 2);
    auto used = std::make_unique<Kernel>(*fresh);
    const PointOut alone = SolvePoint(*fresh, {1000, 60, 700, 2});
    ASSERT_GT(alone.Load, 0);
    SolvePoint(*used, {1000, 900, 1200, 2});
    const PointOut after = SolvePoint(*used, {1000, 60, 700, 2});
    EXPECT_EQ(after.Load, alone.Load);
    EXPECT_EQ(after.Flow, alone.Flow);
    EXPECT_TRUE(after == alone);
}

// AGA-8 with gas joining before stage 2: the mixed k is the solve's result,
// the entered k stays the input of the next solve.
TEST(PointHistory, SideStreamMixKeepsTheEnteredK)
{
    auto K = std::make_unique<Kernel>();
    ASSERT_TRUE(UsePipelineGasAGA8(*K));
    BuildTwoStage(*K, 0, 2, 2);
    for (int s = 1; s <= 2; ++s)
        SetNaturalGasCp(K->Unit(1).Stages(s));
    const auto fresh = std::make_unique<Kernel>(*K);
    const PointOut first = SolvePoint(*K, {1000, 60, 700, 1});
    ASSERT_GT(first.Load, 0);
    EXPECT_NE(K->Unit(1).Stages(2).GasK, 1.27f) << "the solve shows the mixed k";
    EXPECT_EQ(EnteredStageGasK(*K, 2), 1.27f);
    EXPECT_EQ(EnteredStageGasK(*K, 1), 1.28f);
    EXPECT_TRUE(SolvePoint(*K, {1000, 60, 700, 1}) == first) << "the same point again";
    SolvePoint(*K, {1100, 30, 900, 2});
    auto k2 = std::make_unique<Kernel>(*fresh);
    EXPECT_TRUE(SolvePoint(*K, {1000, 80, 600, 1}) == SolvePoint(*k2, {1000, 80, 600, 1})) << "after another point";
}

// The main window evaluates its point by solving the unit, setting the point
// again and running it (a second solve on the same kernel); a map cell solves
// the point once on a copy.  Both give the same point.
TEST(PointHistory, WindowPointEqualsTheMapCell)
{
    const UnitCase cases[] = {{6, 0, 2, false}, {32, 2, 4, true}, {0, 2, 2, true}, {14, 1, 4, true}};
    for (const UnitCase& c : cases) {
        SCOPED_TRACE(Describe(c));
        auto base = std::make_unique<Kernel>();
        ASSERT_TRUE(BuildUnit(*base, c));
        const std::vector<Point> grid = Grid(c.Stages);
        const std::vector<PointOut> cells = SolveSwept(*base, grid, 2);
        auto window = std::make_unique<Kernel>(*base);
        for (std::size_t i = 0; i < grid.size(); ++i) {
            Point p = grid[i];
            Kernel& K = *window;
            UnitData& u = K.Unit(1);
            SetUnitSpeed(K, p.Rpm);
            u.Stages(1).Ts = 80;
            auto stageTemperatures = [&](bool noSolve) {
                for (int s = 2; s <= u.NumStages; ++s)
                    SetStageSuctionTemperature(K, 120, s, noSolve);
            };
            K.LimitFlags = K.WarningFlags = 0;
            SelectLoadStep(K, p.LoadStep);
            SetOperatingPoint(K, 80, p.PsPsig, p.PdPsig);
            stageTemperatures(true);
            if (u.NumStages > 1)
                RunUnit(K);
            stageTemperatures(false);
            K.LimitFlags = K.WarningFlags = 0;
            SetOperatingPoint(K, 80, p.PsPsig, p.PdPsig);
            stageTemperatures(true);
            RunLoadStep(K, p.LoadStep, true, true);
            if (cells[i].Load == InvalidResult)
                continue; // the window evaluates such a point regardless
            EXPECT_TRUE(Outputs(K) == cells[i]) << "point " << i;
        }
    }
}

// A balancing record that an earlier point left (its repeat ended with limit
// bits or without a solution) neither shortens nor scales the balancing of
// the next point.  A variable side stream before stage 2 makes makers 6 and
// 32 repeat their solve.
TEST(PointHistory, BalancingStartsAfreshAtEveryPoint)
{
    const struct {
        int maker;
        FlowBalanceData left;
    } cases[] = {
        {6, {0, 0, 2, 0}},
        {32, {0, 0, 1, 0}},
        {1, {14, 1.05f, 0, 0}},
    };
    for (const auto& c : cases) {
        auto fresh = std::make_unique<Kernel>();
        BuildTwoStage(*fresh, c.maker, 1, 2);
        fresh->Unit(1).Stages(1).SSVariableFlag = 1000;
        fresh->Unit(1).Stages(1).MethodCoef(1) = 0.2f;
        auto used = std::make_unique<Kernel>(*fresh);
        used->FlowBalance = c.left;
        const Point p{1000, 40, 900, 1};
        const PointOut alone = SolvePoint(*fresh, p);
        ASSERT_GT(alone.Load, 0) << "maker " << c.maker;
        EXPECT_TRUE(SolvePoint(*used, p) == alone) << "maker " << c.maker;
    }
}

// Maker code 1 estimates the k of a carbon-dioxide stage from its own
// discharge temperature, and the stage is solved at that k.  The estimate is
// the solve's result: the next point starts again from the entered k, and a
// k entered since is the one taken.  The passes take the estimate as the
// ends do, so the point's results are the same whatever k was entered.
TEST(PointHistory, CarbonDioxideKIsAResultNotAnInput)
{
    auto base = std::make_unique<Kernel>();
    ASSERT_TRUE(BuildUnit(*base, {1, 0, 2, false, 1.522f}));
    auto K = std::make_unique<Kernel>(*base);
    const PointOut first = SolvePoint(*K, {1000, 40, 600, 1});
    ASSERT_GT(first.Load, 0);
    for (int s = 1; s <= 2; ++s) {
        const StageData& st = K->Unit(1).Stages(s);
        EXPECT_NE(st.GasK, 1.29f - 0.01f * static_cast<float>(s)) << "stage " << s << " shows the estimate";
        EXPECT_EQ(EnteredStageGasK(*K, s), 1.29f - 0.01f * static_cast<float>(s)) << "stage " << s;
        // The stage was solved at the k that its own discharge temperature gives.
        EXPECT_EQ(st.SuctionGasK, st.GasK) << "stage " << s;
        EXPECT_EQ(EstimateKValue(st.PsFlangePsia, st.PdFlangePsia, st.TsR, st.TdR), st.GasK) << "stage " << s;
    }

    auto enterK = [](Kernel& k, float gasK) {
        for (int s = 1; s <= 2; ++s) {
            StageData& st = k.Unit(1).Stages(s);
            st.GasK = gasK;
            st.InvK = 1 / gasK;
            st.OneMinusInvK = 1 - 1 / gasK;
            st.KOverKm1 = gasK / (gasK - 1);
        }
    };
    auto fresh = std::make_unique<Kernel>(*base);
    enterK(*fresh, 1.3f);
    enterK(*K, 1.3f);
    const Point p{1000, 90, 600, 1};
    const PointOut alone = SolvePoint(*fresh, p);
    ASSERT_GT(alone.Load, 0);
    EXPECT_TRUE(SolvePoint(*K, p) == alone) << "the newly entered k";
    auto entered128 = std::make_unique<Kernel>(*base);
    EXPECT_TRUE(SolvePoint(*entered128, p) == alone) << "the passes and the ends take the estimate";
}

// An end deactivated on the point's load step compresses nothing: its ratio
// is that of this point (1), not the one of an earlier point where the end
// worked.  Here a point at a vacuum suction left a crank-end ratio near 600,
// which would give the idle end a negative VE and a low-VE limit.
TEST(PointHistory, IdleEndTakesNoRatioFromAnEarlierPoint)
{
    auto fresh = std::make_unique<Kernel>();
    UnitBuilder b(*fresh);
    b.OneStageOneCylinder().LoadSteps(2).Deactivate(2, 1, false, true);
    fresh->Unit(1).MaxVE = 1;
    fresh->Unit(1).MaxRatioForVE = 3.5f;
    fresh->Unit(1).GasMethod = 0;
    b.Finish();
    auto used = std::make_unique<Kernel>(*fresh);
    const Point p{1000, 100, 300, 2};
    const PointOut alone = SolvePoint(*fresh, p);
    ASSERT_GT(alone.Load, 0);
    EXPECT_EQ(alone.Limits, 0);
    SolvePoint(*used, {1000, -14.7f, 300, 1});
    EXPECT_GT(used->Unit(1).Cylinders(1).CE.Ratio, 100) << "the vacuum point works the crank end hard";
    const PointOut after = SolvePoint(*used, p);
    EXPECT_EQ(after.Limits, 0);
    EXPECT_TRUE(after == alone);
}

// The cooler line belongs to the point whose cooler drop reached its bound:
// a later point whose drop stays small shows no such line, in a run of the
// point and in a run of every load step.
TEST(PointHistory, CoolerLineIsThisPointsOwn)
{
    auto fresh = std::make_unique<Kernel>();
    UnitBuilder b(*fresh);
    b.OneStageOneCylinder().LoadSteps(2);
    UnitData& U = fresh->Unit(1);
    U.MaxVE = 1;
    U.MaxRatioForVE = 3.5f;
    U.GasMethod = 0;
    StageData& st = U.Stages(1);
    st.CoolerTubesPerPass = 30;
    st.CoolerPasses = 2;
    st.CoolerTubeLengthFt = 20;
    st.CoolerTubeOD = 0.75f;
    st.CoolerApproachF = 20;
    b.Finish();
    auto used = std::make_unique<Kernel>(*fresh);
    const Point quiet{1200, 10, 60, 1}, loud{1200, 10, 30, 1};
    const PointOut alone = SolvePoint(*fresh, quiet);
    ASSERT_GT(alone.Load, 0);
    ASSERT_EQ(alone.CoolerWarning, 0);
    SolvePoint(*used, loud);
    ASSERT_NE(used->CoolerWarning, 0) << "the loud point's drop reaches its bound";
    EXPECT_TRUE(SolvePoint(*used, quiet) == alone);

    SolvePoint(*used, loud);
    U.LoadSteps(1).Selected = U.LoadSteps(2).Selected = True;
    used->Unit(1).LoadSteps(1).Selected = used->Unit(1).LoadSteps(2).Selected = True;
    SetPoint(*used, 1200, 80, quiet.PsPsig, quiet.PdPsig, 1);
    RunAllLoadSteps(*used);
    EXPECT_EQ(used->CoolerWarning, 0) << "every load step";
}

// Forgetting the unit before leaves none of its load-step results: a next
// unit that runs fewer load steps, or leaves some unselected, finds the
// rows it does not run as on a fresh kernel.
TEST(PointHistory, ForgottenUnitLeavesNoLoadStepResults)
{
    auto earlier = std::make_unique<Kernel>();
    UnitBuilder b(*earlier);
    b.OneStageOneCylinder().LoadSteps(2);
    b.Finish();
    UnitData& U = earlier->Unit(1);
    U.LoadSteps(1).Selected = U.LoadSteps(2).Selected = True;
    SetPoint(*earlier, 1200, 80, 10, 60, 1);
    RunAllLoadSteps(*earlier);
    ASSERT_GT(earlier->LoadStepResults(2).Load, 0.0f);
    ForgetEarlierModels(*earlier);
    for (int ls = 1; ls <= 150; ++ls) {
        const LoadStepResult& r = earlier->LoadStepResults(ls);
        EXPECT_EQ(r.Load, 0.0f) << ls;
        EXPECT_EQ(r.Flow, 0.0f) << ls;
        EXPECT_EQ(r.Flags, 0) << ls;
    }
}

// A unit computed after another on the same kernel computes as on a fresh
// one: the gas joining before stage 2 of a maker-0 unit mixes with the
// entered gas, not with a mixture an earlier maker-6 unit left in a stage
// slot, and the mix never takes the place of the entered gas.
TEST(PointHistory, SideStreamMixesWithThisUnitsGas)
{
    auto earlier = std::make_unique<Kernel>();
    ASSERT_TRUE(BuildUnit(*earlier, {6, 2, 4, true}));
    SetAGA8Composition(*earlier, std::array<float, 21>{0.70f, 0.05f, 0.05f, 0.15f, 0.05f}.data(), 1);
    ASSERT_GT(SolvePoint(*earlier, {1000, 40, 1400, 1}).Load, 0);

    const UnitCase next{0, 2, 4, true};
    auto fresh = std::make_unique<Kernel>();
    ASSERT_TRUE(BuildUnit(*fresh, next));
    ForgetEarlierModels(*earlier); // what New and Open do
    ASSERT_TRUE(BuildUnit(*earlier, next));
    // The capacities of the ends of a stage the point does not total stay
    // as the earlier unit left them in the record.
    auto solve = [](Kernel& k, const Point& p) {
        PointOut o = SolvePoint(k, p);
        for (auto& cylinder : o.End)
            for (EndOut& e : cylinder)
                e.Capacity = 0;
        return o;
    };
    for (const Point& p : Grid(4)) {
        const PointOut alone = solve(*fresh, p);
        EXPECT_TRUE(solve(*earlier, p) == alone) << p.PsPsig << " / " << p.PdPsig;
        EXPECT_TRUE(solve(*earlier, p) == alone) << "again";
        EXPECT_EQ(earlier->Unit(1).Stages(3).Zs, fresh->Unit(1).Stages(3).Zs);
    }
}

// A unit analysed after another in the same window computes as on a fresh
// kernel.  Maker 26 has no slippage: none of the slippage a maker-0 analysis
// left in the ends may come off its capacity (some 3 % here) or its shown VE.
TEST(PointHistory, NoSlippageOfTheUnitAnalysedBefore)
{
    auto window = std::make_unique<Kernel>();
    ASSERT_TRUE(BuildUnit(*window, {0, 0, 2, false}));
    ASSERT_GT(SolvePoint(*window, {1000, 40, 600, 1}).Flow, 0);
    ASSERT_GT(window->Unit(1).Cylinders(1).HE.VESlippage, 0.0f);
    auto fresh = std::make_unique<Kernel>();
    ASSERT_TRUE(BuildUnit(*fresh, {26, 0, 2, false}));
    ASSERT_TRUE(BuildUnit(*window, {26, 0, 2, false}));
    int valid = 0;
    for (const Point& p : Grid(2)) {
        const PointOut alone = SolvePoint(*fresh, p);
        valid += alone.Flow > 0 ? 1 : 0;
        const PointOut after = SolvePoint(*window, p);
        EXPECT_EQ(after.Flow, alone.Flow) << p.PsPsig << " / " << p.PdPsig << ", load step " << p.LoadStep;
        EXPECT_TRUE(after == alone);
        for (int c = 1; c <= 4; ++c)
            for (const CylinderEndData* e : {&window->Unit(1).Cylinders(c).HE, &window->Unit(1).Cylinders(c).CE})
                EXPECT_EQ(e->VESlippage, 0.0f) << "cylinder " << c;
    }
    EXPECT_GT(valid, 0);
}

// A cylinder without a head-end bore is not solved (only its suction
// temperature and, after the run, its pressures are set): its ends' other
// results are none of another unit's.  Analysed after a unit whose cylinder 2
// worked, such a cylinder gives what it gives on a fresh kernel.
TEST(PointHistory, UnsolvedCylinderTakesNothingOfTheUnitAnalysedBefore)
{
    auto build = [](Kernel& K) {
        BuildTwoStage(K, 0, 0, 1);
        CylinderEndData& he = K.Unit(1).Cylinders(2).HE;
        he.BoreIn = he.RodIn = 0;
        InitUnitForRun(K, 1);
    };
    auto fresh = std::make_unique<Kernel>();
    build(*fresh);
    auto window = std::make_unique<Kernel>();
    BuildTwoStage(*window, 0, 0, 1);
    ASSERT_GT(SolvePoint(*window, {1000, 40, 600, 1}).Load, 0);
    build(*window);
    for (const Point& p : {Point{1000, 40, 600, 1}, Point{1100, 90, 1000, 1}}) {
        const PointOut alone = SolvePoint(*fresh, p);
        const PointOut after = SolvePoint(*window, p);
        EXPECT_EQ(after.Load, alone.Load) << p.PsPsig << " / " << p.PdPsig;
        EXPECT_EQ(after.Flow, alone.Flow);
        EXPECT_EQ(after.Limits, alone.Limits);
    }
}

// AGA-8 without a mixture for the slot a stage reads gives the ideal gas,
// and the point says so.
TEST(PointHistory, EmptyGasSlotIsReported)
{
    auto K = std::make_unique<Kernel>();
    ASSERT_TRUE(BuildUnit(*K, {32, 2, 2, false}));
    const PointOut filled = SolvePoint(*K, {1000, 40, 600, 1});
    ASSERT_GT(filled.Load, 0);
    EXPECT_EQ(filled.Limits & LimitZFactor, 0);
    EXPECT_LT(filled.Stage[1].Zs, 1.0f);
    K->AGA8Slots(2) = AGA8Slot{};
    K->Memo = KernelMemo{};
    const PointOut empty = SolvePoint(*K, {1000, 40, 600, 1});
    EXPECT_NE(empty.Limits & LimitZFactor, 0);
}

// The loss heating starts from this point's end solution even when that
// solution and the heating of an earlier point both stopped at the 1050 degR
// cap: the shown temperatures and their limits are this point's.
TEST(PointHistory, LossHeatingAtTheTemperatureCap)
{
    auto fresh = std::make_unique<Kernel>();
    UnitBuilder b(*fresh);
    b.OneStageOneCylinder().LoadSteps(2).Deactivate(2, 1, false, true);
    UnitData& U = fresh->Unit(1);
    U.MaxVE = 1;
    U.MaxRatioForVE = 3.5f;
    U.GasMethod = 0;
    // A limit of 1049.17 degR, between the two points' solved temperatures.
    U.Cylinders(1).HE.MaxDischargeTempF = U.Cylinders(1).CE.MaxDischargeTempF = 589.5f;
    b.Finish();
    fresh->NoClipping = True; // show the points over the limits all the same
    auto solve = [](Kernel& k, float pd, int ls) {
        k.LimitFlags = 0;
        SetPoint(k, 1500, 200, 100, pd, ls);
        RunLoadStep(k, ls, false, false);
        return Outputs(k);
    };
    for (int ls : {1, 2}) {
        SCOPED_TRACE("load step " + std::to_string(ls));
        auto used = std::make_unique<Kernel>(*fresh);
        const PointOut alone = solve(*fresh, 1100, ls);
        ASSERT_GT(alone.Load, 0);
        ASSERT_EQ(fresh->Run.EndMemo(1, 0).SolvedTdR, 1050.0f) << "the end solution stops at the cap";
        EXPECT_NE(alone.Limits & LimitHighTd, 0);
        const PointOut hot = solve(*used, 935, ls);
        ASSERT_EQ(hot.End[0][0].TdR, 1050.0f) << "the heating reaches the cap";
        ASSERT_LT(used->Run.EndMemo(1, 0).SolvedTdR, 1049.17f) << "from a solution below the limit";
        EXPECT_TRUE(solve(*used, 1100, ls) == alone);
    }
}

// A point without a solution, kept whatever its limits (no clipping): maker
// 32 heats its ends' discharge temperatures by the card pressure ratio of the
// rod-load run, and this point's run records no card, so no earlier point's
// card may enter what it shows; it shows no load, as every point without a
// solution.  Here the liquid-curve bound (end pressures below 700 psia) takes
// the solution of the 1000 psig point only.
TEST(PointHistory, NoSolutionTakesNoCardOfAnEarlierPoint)
{
    for (int method : {0, 2}) {
        SCOPED_TRACE("gas method " + std::to_string(method));
        auto fresh = std::make_unique<Kernel>();
        ASSERT_TRUE(BuildUnit(*fresh, {32, method, 2, false}));
        fresh->NoClipping = True;
        OperatingConstraints& c = fresh->Constraints;
        ResetPTConstraints(c);
        c.FGCoef(0, 0) = 700;
        c.PTConstraintsOn = True;
        auto used = std::make_unique<Kernel>(*fresh);
        const Point solved{1000, 40, 600, 1}, unsolved{1000, 40, 1000, 1};
        const PointOut alone = SolvePoint(*fresh, unsolved);
        ASSERT_NE(alone.Limits & LimitNoGoal, 0);
        ASSERT_EQ(alone.Load, InvalidResult);
        ASSERT_EQ(alone.Flow, InvalidResult);
        const PointOut before = SolvePoint(*used, solved);
        ASSERT_EQ(before.Limits & LimitNoGoal, 0);
        ASSERT_GT(used->Unit(1).Cylinders(1).HE.PressureMaxPsia, 0) << "the solved point records a card";
        EXPECT_TRUE(SolvePoint(*used, unsolved) == alone);
    }
}

// The load-step choice runs every step at the point the window shows: after
// the window keeps stage 1's corrected cold suction as its temperature, the
// choice's runs take the correction once, as the shown point does.
TEST(PointHistory, LoadStepChoiceRunsAtTheEnteredSuction)
{
    auto shown = std::make_unique<Kernel>();
    BuildTwoStage(*shown, Code(Maker::CooperBessemer));
    UnitData& U = shown->Unit(1);
    GiveThrowsWeights(U, 80000, 80000);
    U.LoadSteps(1).Selected = U.LoadSteps(2).Selected = True;
    auto kept = std::make_unique<Kernel>(*shown);
    float rpm = 1000;
    SetUnitSpeed(*shown, rpm);
    SelectLoadStep(*shown, 1);
    U.Stages(1).Ts = 40;
    SetOperatingPoint(*shown, 40, 100, 800);
    SetPoint(*kept, 1000, 40, 100, 800, 1); // keeps the net value as Ts
    ASSERT_NE(kept->Unit(1).Stages(1).Ts, 40.0f) << "a cold suction is corrected";
    RunAllLoadSteps(*shown);
    RunAllLoadSteps(*kept);
    for (int ls : {1, 2}) {
        SCOPED_TRACE(ls);
        ASSERT_NE(shown->LoadStepResults(ls).Load, InvalidResult);
        EXPECT_EQ(kept->LoadStepResults(ls).Load, shown->LoadStepResults(ls).Load);
        EXPECT_EQ(kept->LoadStepResults(ls).Flow, shown->LoadStepResults(ls).Flow);
    }
    // The last step run keeps the point: 40 degF warmed once.
    EXPECT_NEAR(shown->Unit(1).Stages(1).TsR, 45.1709f + 459.67f, 1e-3f);
}

// A new model keeps none of the load-step sweep of the model before: the
// sweep's figures belong to that model's load steps.
TEST(PointHistory, NewModelKeepsNoLoadStepSweep)
{
    auto k = std::make_unique<Kernel>();
    BuildTwoStage(*k, Code(Maker::CooperBessemer));
    UnitData& U = k->Unit(1);
    GiveThrowsWeights(U, 80000, 80000);
    U.LoadSteps(1).Selected = U.LoadSteps(2).Selected = True;
    SetPoint(*k, 1000, 40, 100, 800, 1);
    RunAllLoadSteps(*k);
    ASSERT_GT(k->LoadStepResults(1).Load, 0.0f);
    ForgetEarlierModels(*k);
    for (int ls = 1; ls <= 150; ++ls) {
        const LoadStepResult& r = k->LoadStepResults(ls);
        EXPECT_TRUE(r.Load == 0.0f && r.Flow == 0.0f && r.Flags == 0) << "load step " << ls;
    }
}
