// The stages of a solved unit pass one flow, less the side streams, or the
// point says it has no solution.  A flow factor typed for a cylinder end
// enters its stage's flow and the stage balance; crank-end-only cylinders
// are solved like any other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "kernel/Kernel.h"
#include "kernel/LimitMessages.h"
#include "kernel/Operating.h"
#include "kernel/Runs.h"
#include "kernel/UnitSolvers.h"
#include "PointOutputs.h"
#include "testsupport/MultiStageUnits.h"

using namespace zolt;
using namespace zolt::test;

namespace {

constexpr int Makers[] = {0, 1, 2, 3, 4, 5, 6, 7, 13, 14, 15, 16, 17, 18, 19,
                          20, 21, 22, 23, 24, 26, 27, 28, 29, 30, 31, 32, 33, 38, 39};

//! The two-stage unit of the map benchmarks (1000 rpm, 60 / 700 psig, 0.5
//! MMscfd joining before stage 2) as maker `maker` on gas method `method`;
//! null where the AGA-8 constants are not found.
std::unique_ptr<Kernel> TwoStage(int maker, int method)
{
    auto K = std::make_unique<Kernel>();
    if (method == 2 && !UsePipelineGasAGA8(*K))
        return nullptr;
    UnitBuilder b(*K);
    BuildTwoStage(*K, maker, method);
    UnitData& u = K->Unit(1);
    SetPipelineGas(u.Gas(1), 360.0f);
    SetRedlichKwongTerms(u.Gas(1));
    if (method == 2)
        for (int s = 1; s <= 2; ++s)
            SetAGA8Composition(*K, PipelineGas, s);
    u.MechEfficiency = 0.95f;
    u.MinCalcVE = 0.1f;
    u.GrossBHPAdj = u.GrossFlowAdj = 1.0f;
    b.Finish();
    K->CurUnit = 0;
    SelectUnit(*K, 1, false);
    return K;
}

void RunPoint(Kernel& K)
{
    SetPoint(K, 1000, 80, 60, 700, 1);
    RunLoadStep(K, 1, false, false);
}

//! How far the stages' flows, less the side streams joining before them, lie
//! from stage 1's, as a share of stage 1's flow (the largest over the
//! stages), as the point's ends stand.
float StagesApart(Kernel& K, float* stage1Flow = nullptr)
{
    const std::int32_t bits = K.LimitFlags;
    K.LimitFlags &= ~LimitNoGoal; // the ends as the solve left them
    const UnitData& u = K.Unit(1);
    const float f1 = ComputeStageFlow(K, 1);
    if (stage1Flow != nullptr)
        *stage1Flow = f1;
    float joined = 0, apart = 0;
    for (int s = 2; s <= K.NumStages; ++s) {
        joined += u.Stages(s - 1).SSInFlow - u.Stages(s - 1).SSOutFlow;
        apart = std::max(apart, std::fabs((ComputeStageFlow(K, s) - joined) / f1 - 1));
    }
    K.LimitFlags = bits;
    return apart;
}

//! The share of stage 1's flow the maker's solve balances its stages to.
float Tolerance(int maker, float flow1)
{
    switch (maker) {
    case 1:
        return 0.02f / flow1;
    case 3: case 14: case 27: case 33:
        return 0.015f;
    case 6: case 32:
        return 0.025f;
    default:
        return 0.001f;
    }
}

} // namespace

// Every maker and gas method on a two-stage unit: a flow factor typed for a
// stage-1 cylinder (1.01, 0.95) or for the stage-2 cylinder (1.002) is taken
// into the stage balance.  A point that solves without the factor solves with
// it, its stages passing one flow (with the factor in it, less the side
// stream) within what the maker's solve balances them to, in the load-step
// table too; its load and flow move, but by no more than the factor's own
// share and a little.
TEST(StageFlows, TypedFlowFactorIsTakenIntoTheStageBalance)
{
    const struct {
        int cylinder; // 1 and 2 are stage 1's, 3 is stage 2's
        float factor;
    } factors[] = {{2, 1.01f}, {2, 0.95f}, {3, 1.002f}};
    int cases = 0, unsolved = 0;
    for (int maker : Makers) {
        for (int method = 0; method <= 3; ++method) {
            const std::string unit = "maker " + std::to_string(maker) + ", gas method " + std::to_string(method);
            auto plain = TwoStage(maker, method);
            if (!plain)
                continue;
            RunPoint(*plain);
            if (plain->LastFlow == InvalidResult) {
                ++unsolved; // no solution here even without a factor: nothing to compare
                continue;
            }
            for (const auto& f : factors) {
                SCOPED_TRACE(unit + ", factor " + std::to_string(f.factor) + " on cylinder " +
                             std::to_string(f.cylinder));
                auto K = TwoStage(maker, method);
                CylinderData& C = K->Unit(1).Cylinders(f.cylinder);
                C.HE.FlowAdjFactor = C.CE.FlowAdjFactor = f.factor;
                RunPoint(*K);
                ++cases;
                ASSERT_EQ(K->LimitFlags & LimitNoGoal, 0) << K->LimitFlags;
                ASSERT_NE(K->LastFlow, InvalidResult);
                float flow1 = 0;
                const float apart = StagesApart(*K, &flow1);
                EXPECT_LE(apart, std::max(Tolerance(maker, flow1), 0.001f));
                const float share = std::fabs(f.factor - 1);
                EXPECT_NE(K->LastFlow, plain->LastFlow);
                EXPECT_NE(K->LastLoad, plain->LastLoad);
                EXPECT_LE(std::fabs(K->LastFlow / plain->LastFlow - 1), share + 0.002f);
                EXPECT_LE(std::fabs(K->LastLoad / plain->LastLoad - 1), share + 0.002f);
                RunAllLoadSteps(*K);
                EXPECT_NE(K->LoadStepResults(1).Flow, InvalidResult);
                EXPECT_EQ(K->LoadStepResults(1).Flags & LimitNoGoal, 0);
            }
        }
    }
    std::printf("two stages: %d cases with a factor; %d maker and method pairs without a solution\n", cases,
                unsolved);
    EXPECT_GT(cases, 250);
}

// The runnable two-stage unit at 1000 rpm, 60 / 700 psig: a flow factor typed
// for one cylinder moves the point a little and keeps it solved; a stage
// whose only cylinder is given a factor of 0 moves no gas, which no
// interstage pressure brings to stage 1's flow: that point has no solution.
TEST(StageFlows, TypedFlowFactorOnTheRunnableTwoStageUnit)
{
    auto solved = [](int cylinder, float factor) {
        auto K = std::make_unique<Kernel>();
        BuildRunnableTwoStage(*K);
        CylinderData& C = K->Unit(1).Cylinders(cylinder);
        C.HE.FlowAdjFactor = C.CE.FlowAdjFactor = factor;
        RunLoadStep(*K, 1, false, false);
        return K;
    };
    const auto plain = solved(1, 1.0f);
    ASSERT_EQ(plain->LimitFlags, 0);
    EXPECT_NEAR(plain->LastLoad, 1031.17f, 0.01f);
    EXPECT_NEAR(plain->LastFlow, 7.92679f, 0.00001f);
    for (const auto& [cylinder, factor] : {std::pair{1, 1.01f}, {2, 0.95f}, {3, 1.002f}}) {
        SCOPED_TRACE("factor " + std::to_string(factor) + " on cylinder " + std::to_string(cylinder));
        const auto K = solved(cylinder, factor);
        EXPECT_EQ(K->LimitFlags, 0);
        EXPECT_LT(StagesApart(*K), 0.001f);
        EXPECT_NE(K->LastLoad, plain->LastLoad);
        EXPECT_NEAR(K->LastLoad, plain->LastLoad, std::fabs(factor - 1) * plain->LastLoad);
        EXPECT_NE(K->LastFlow, plain->LastFlow);
        EXPECT_NEAR(K->LastFlow, plain->LastFlow, std::fabs(factor - 1) * plain->LastFlow);
    }
    const auto none = solved(3, 0.0f);
    EXPECT_NE(none->LimitFlags & LimitNoGoal, 0);
    EXPECT_EQ(none->LastLoad, InvalidResult);
    EXPECT_EQ(none->LastFlow, InvalidResult);
}

namespace {

//! A three-stage maker 4 unit on Redlich-Kwong at a ratio near 45 (120 /
//! 6000 psig): stage 1 a crank-end-only cylinder, 0.44 MMscfd joining before
//! stage 2 and a variable side stream leaving after it, stages 1 and 2 on one
//! throw.  Its cylinders' working pressures are opened wide, so that only the
//! solve can leave the point without a result.
std::unique_ptr<Kernel> HighRatioThreeStage()
{
    auto K = std::make_unique<Kernel>();
    UnitBuilder b(*K);
    b.Frame(3.64279342f, 1200, 4000)
        .Maker(4)
        .Stage(1, 0.65f, 1.27065897f)
        .Stage(2, 0.878728211f, 1.23534298f)
        .Stage(3, 0.65f, 1.22970426f)
        .Cylinder(1, 1, 15.5699282f, 2.32455659f, 0.147307038f)
        .Cylinder(2, 2, 10.117878f, 1.85790014f, 0.243428752f, 1)
        .Cylinder(3, 3, 5.4652133f, 1.9489212f, 0.23678422f, 2);
    UnitData& U = K->Unit(1);
    U.Cylinders(1).HE.BoreIn = 0;
    for (CylinderData& C : U.Cylinders)
        C.HE.MWP = C.CE.MWP = 1e5f;
    const float maxTd[3][2] = {{362.293701f, 328.485107f}, {369.163391f, 386.957825f}, {327.915314f, 312.245819f}};
    for (int c = 1; c <= 3; ++c) {
        U.Cylinders(c).HE.MaxDischargeTempF = maxTd[c - 1][0];
        U.Cylinders(c).CE.MaxDischargeTempF = maxTd[c - 1][1];
    }
    U.MaxVE = 1;
    U.MaxRatioForVE = 3.5f;
    U.BaseEfficiency = 0.97f;
    U.ConRodLengthIn = 12;
    U.GasMethod = 1;
    U.ZFitCoef(7) = 0.9f;
    SetPipelineGas(U.Gas(1));
    SetRedlichKwongTerms(U.Gas(1));
    const float ts[3] = {125.969452f, 100.115639f, 103.909988f};
    for (int s = 1; s <= 3; ++s) {
        StageData& st = U.Stages(s);
        st.CpCoef(0) = st.MixCpCoef(0) = 6.5f;
        st.CpCoef(1) = st.MixCpCoef(1) = 0.008f;
        st.UseDynamicGasK = False;
        st.UseDynamicDrops = s == 1 ? True : False;
        st.CoolerApproachF = 0;
        st.SSVariableFlag = 0;
        st.Ts = ts[s - 1];
    }
    U.Stages(1).CoolerOutTemp = 128.853195f;
    U.Stages(2).CoolerOutTemp = 108.069572f;
    U.Stages(1).SSInFlow = 0.442199856f;
    U.Stages(1).SSInTemp = 100;
    U.Stages(2).SSOutFlow = 0.1f;
    U.Stages(2).SSVariableFlag = 1000;
    U.Stages(2).MethodCoef(1) = 0.2f;
    GiveThrowsRecipWeights(U);
    b.Finish();
    return K;
}

} // namespace

// Typed flow factors that pull the stages of a three-stage unit apart in
// opposite directions (stage 2's ends at 1.11 and 0.82, stage 3's at 1.15 and
// 1.21), at a point whose first solve without the ends' shares leaves the
// stages' flows far apart: the search for the ends' shares moves both
// interstage pressures at once and still finds the balance the unit without
// the factors has.
TEST(StageFlows, OpposedTypedFlowFactorsOnAThreeStageUnitAtAHighRatio)
{
    auto run = [](bool factors) {
        auto K = HighRatioThreeStage();
        if (factors) {
            UnitData& U = K->Unit(1);
            U.Cylinders(2).HE.FlowAdjFactor = 1.112585f;
            U.Cylinders(2).CE.FlowAdjFactor = 0.820237f;
            U.Cylinders(3).HE.FlowAdjFactor = 1.153246f;
            U.Cylinders(3).CE.FlowAdjFactor = 1.209967f;
        }
        SetPoint(*K, 931.194885f, 80, 120.458878f, 6000, 1);
        RunLoadStep(*K, 1, false, false);
        return K;
    };
    const auto plain = run(false);
    ASSERT_EQ(plain->LimitFlags, 0);
    ASSERT_NE(plain->LastLoad, InvalidResult);
    const auto K = run(true);
    EXPECT_EQ(K->LimitFlags, 0);
    ASSERT_NE(K->LastLoad, InvalidResult);
    EXPECT_NEAR(K->LastLoad, plain->LastLoad, 0.1f * plain->LastLoad);
    EXPECT_NEAR(K->LastFlow, plain->LastFlow, 0.1f * plain->LastFlow);
    // Each stage's pressure ratio moves by only a part of its factors' share.
    for (int s = 1; s <= 3; ++s)
        EXPECT_NEAR(K->Unit(1).Stages(s).Ratio, plain->Unit(1).Stages(s).Ratio,
                    0.1f * plain->Unit(1).Stages(s).Ratio) << "stage " << s;
}

// A non-lubricated cylinder (lubrication factor 0.95) delivers less of what
// it compresses: on the two-stage unit with one stage's cylinders
// non-lubricated and the other's lubricated, the stages pass one flow (the
// factors in it) at another interstage pressure, for every maker and gas
// method that solves the unit without them; also where a sweep cuts the
// solve's passes short (the rod-load bounds' divisor of 7).
TEST(StageFlows, NonLubricatedStageIsTakenIntoTheStageBalance)
{
    int cases = 0;
    for (int maker : Makers) {
        for (int run = 0; run < 8; ++run) {
            const int method = run / 2, divisor = run % 2 == 0 ? 1 : 7;
            auto plain = TwoStage(maker, method);
            if (!plain)
                continue;
            plain->SolverPassDivisor = divisor;
            RunPoint(*plain);
            if (plain->LastFlow == InvalidResult)
                continue;
            for (const auto& [cylinders, lube] : {std::pair{std::pair{1, 2}, 0.95f}, {std::pair{3, 3}, 0.95f},
                                                 {std::pair{3, 3}, 1.004f}}) {
                SCOPED_TRACE("maker " + std::to_string(maker) + ", gas method " + std::to_string(method) +
                             ", pass divisor " + std::to_string(divisor) +
                             ", lubrication factor " + std::to_string(lube) + " on cylinders " +
                             std::to_string(cylinders.first) + " to " + std::to_string(cylinders.second));
                auto K = TwoStage(maker, method);
                for (int c = cylinders.first; c <= cylinders.second; ++c)
                    K->Unit(1).Cylinders(c).LubeFactor = lube;
                K->SolverPassDivisor = divisor;
                // As the analysis takes the unit: the stages' factors from
                // their cylinders'.
                SetGasConditions(*K, K->Unit(1).BasePressurePSIA, K->Unit(1).BaseTemperatureR);
                RunPoint(*K);
                ++cases;
                ASSERT_EQ(K->LimitFlags & LimitNoGoal, 0) << K->LimitFlags;
                float flow1 = 0;
                const float apart = StagesApart(*K, &flow1);
                EXPECT_LE(apart, std::max(Tolerance(maker, flow1), 0.001f));
                EXPECT_LE(std::fabs(K->LastFlow / plain->LastFlow - 1), std::fabs(lube - 1) + 0.002f);
            }
        }
    }
    EXPECT_GT(cases, 500);
}

// A cylinder that compresses on its crank end only (no head-end bore) is
// solved with its stage: stage 1 then has its own dry-gas fraction, from which
// stage 2's starts, and the point is the same after another unit was analysed
// as on a fresh kernel.
TEST(StageFlows, CrankEndOnlyCylinderIsSolvedWithItsStage)
{
    auto crankEndOnly = [](Kernel& K) {
        UnitData& u = K.Unit(1);
        u.Gas(1).Humidity = 1.0f;
        u.Cylinders(1).HE.BoreIn = 0;
        InitUnitForRun(K, 1);
    };
    auto fresh = TwoStage(0, 1);
    crankEndOnly(*fresh);
    RunPoint(*fresh);
    ASSERT_NE(fresh->LastFlow, InvalidResult) << fresh->LimitFlags;
    const CylinderEndData& ce = fresh->Unit(1).Cylinders(1).CE;
    EXPECT_GT(ce.VE, 0.0f);
    EXPECT_GT(fresh->Unit(1).Cylinders(3).CE.DryGasFraction, 0.95f);
    EXPECT_LT(StagesApart(*fresh), 0.001f);

    // After a unit whose stage 1 took in drier gas.
    auto after = TwoStage(0, 1);
    after->Unit(1).Gas(1).Humidity = 0.0f;
    RunPoint(*after);
    ASSERT_NE(after->LastFlow, InvalidResult);
    crankEndOnly(*after);
    RunPoint(*after);
    EXPECT_EQ(after->LastFlow, fresh->LastFlow);
    EXPECT_EQ(after->LastLoad, fresh->LastLoad);
}

// The stages' ends move the flow the solve balances, whatever term of the
// model keeps them from the stage averages the solve's passes work with: an
// unloaded end, a dynamic k, humid gas, a stage without an intercooler before
// it, a maker's own capacity or VE terms.  Each point solves, and its stages
// pass one flow less the side stream within what the passes balance to.
TEST(StageFlows, StagesPassOneFlowWhateverTheEndsTerms)
{
    const struct {
        const char* what;
        int maker, loadStep;
        void (*change)(UnitData&);
    } cases[] = {
        {"head end of stage 1 unloaded", 0, 2, [](UnitData&) {}},
        {"maker 39, head end unloaded", 39, 2, [](UnitData&) {}},
        {"dynamic k", 0, 1, [](UnitData& u) { u.Stages(1).UseDynamicGasK = u.Stages(2).UseDynamicGasK = True; }},
        {"humid gas", 0, 1, [](UnitData& u) { u.Gas(1).Humidity = 1; }},
        {"no intercooler", 1, 1, [](UnitData& u) { u.Stages(1).CoolerOutTemp = 99999; u.Stages(2).TempDrop = 5; }},
        {"maker 15", 15, 1, [](UnitData&) {}},
        {"maker 26", 26, 1, [](UnitData&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto K = TwoStage(c.maker, 1);
        UnitData& u = K->Unit(1);
        for (int s = 1; s <= 2; ++s) {
            StageData& st = u.Stages(s);
            st.CpCoef(0) = st.MixCpCoef(0) = 6.5f;
            st.CpCoef(1) = st.MixCpCoef(1) = 0.008f;
            st.MethodCoef(7) = 0.9f; // the VE curve of maker code 26
            st.MethodCoef(8) = -0.5f;
            st.MethodCoef(9) = 0.1f;
        }
        c.change(u);
        InitUnitForRun(*K, 1);
        K->NoClipping = True; // shown whatever its limits
        SetPoint(*K, 1000, 80, 60, 700, c.loadStep);
        RunLoadStep(*K, c.loadStep, false, false);
        ASSERT_NE(K->LastFlow, InvalidResult) << K->LimitFlags;
        EXPECT_EQ(K->LimitFlags & LimitNoGoal, 0);
        EXPECT_LT(StagesApart(*K), 0.001f);
    }
}

// Humid gas whose stage 1 has two cylinders, one with a suction drop typed
// for its ends: stage 2's gas starts from stage 1's at its flange, so the
// results do not depend on which of the two is numbered first.
TEST(StageFlows, HumidStageOneInEitherOrder)
{
    PointOut first{};
    for (int dropped : {1, 2}) {
        SCOPED_TRACE("the drop on cylinder " + std::to_string(dropped));
        auto K = TwoStage(0, 1);
        UnitData& u = K->Unit(1);
        u.Gas(1).Humidity = 1.0f;
        for (CylinderEndData* e : {&u.Cylinders(dropped).HE, &u.Cylinders(dropped).CE})
            e->PsDropPer = 0.1f;
        InitUnitForRun(*K, 1);
        RunPoint(*K);
        ASSERT_NE(K->LastFlow, InvalidResult) << K->LimitFlags;
        PointOut got = Outputs(*K);
        if (dropped == 2) {
            std::swap(got.End[0], got.End[1]);
            std::swap(got.BHP[0], got.BHP[1]);
            std::swap(got.NetLoad[0], got.NetLoad[1]);
            EXPECT_EQ(got.Flow, first.Flow);
            EXPECT_EQ(got.Load, first.Load);
            EXPECT_TRUE(got == first);
        }
        first = got;
    }
}

// Maker code 4 on a four-stage unit whose stage 3 has crank-end-only
// cylinders (no head-end bore to average), with heat-capacity k on every
// stage: the slippage of a pass that brings stage 3 to a ratio of 1 is a
// number, so no stage's k in the record becomes not-a-number, and the
// next point starts from finite values.
TEST(StageFlows, CrankEndOnlyStageOfMaker4LeavesEveryStageKFinite)
{
    for (int method : {1, 3}) {
        SCOPED_TRACE("gas method " + std::to_string(method));
        auto K = std::make_unique<Kernel>();
        BuildFourStage(*K, method);
        UnitData& u = K->Unit(1);
        u.OEMID = 4;
        SetRedlichKwongTerms(u.Gas(1));
        for (int s = 1; s <= 4; ++s) {
            StageData& st = u.Stages(s);
            st.UseDynamicGasK = True;
            st.CpCoef(0) = st.MixCpCoef(0) = 6.5f;
            st.CpCoef(1) = st.MixCpCoef(1) = 0.008f;
        }
        for (int c : {5, 6})
            u.Cylinders(c).HE.BoreIn = 0;
        InitUnitForRun(*K, 1);
        for (int point = 1; point <= 2; ++point) {
            SetPoint(*K, 1000, 80, 50, 1200, 1);
            RunLoadStep(*K, 1, false, false);
            for (int s = 1; s <= 4; ++s) {
                EXPECT_TRUE(std::isfinite(u.Stages(s).GasK)) << "point " << point << ", stage " << s;
                EXPECT_TRUE(std::isfinite(EnteredStageGasK(*K, s))) << "point " << point << ", stage " << s;
            }
        }
    }
}

// A cylinder end without a bore, or whose rod leaves it no swept volume, moves
// no gas: every maker solves the unit as with that end deactivated (stage 2's
// cylinder here, the last stage), with finite flows and loads, where maker 4's
// slippage used to divide by the missing bore and a negative displacement
// compressed gas backwards.
TEST(StageFlows, EndWithoutSweptVolumeIsIdle)
{
    struct Case {
        const char* what;
        bool headEnd;
        float bore, rod;
    };
    const Case cases[] = {{"crank end: no bore, no rod", false, 0, 0},
                          {"crank end: no bore, a rod", false, 0, 2},
                          {"crank end: rod wider than the bore", false, 2, 3},
                          {"head end: no bore", true, 0, 0}};
    for (int maker : Makers) {
        for (const Case& c : cases) {
            SCOPED_TRACE("maker " + std::to_string(maker) + ", " + c.what);
            float flow[2] = {}, load[2] = {};
            std::int32_t bits[2] = {};
            for (int deactivated : {0, 1}) {
                auto K = TwoStage(maker, 0);
                UnitData& u = K->Unit(1);
                CylinderEndData& e = c.headEnd ? u.Cylinders(3).HE : u.Cylinders(3).CE;
                e.BoreIn = c.bore;
                e.RodIn = c.rod;
                (c.headEnd ? u.LoadSteps(1).Cyl(3).HEDeact : u.LoadSteps(1).Cyl(3).CEDeact) = deactivated ? True : False;
                InitUnitForRun(*K, 1);
                RunPoint(*K);
                flow[deactivated] = K->LastFlow;
                load[deactivated] = K->LastLoad;
                bits[deactivated] = K->LimitFlags;
                for (int s = 1; s <= 2; ++s)
                    EXPECT_TRUE(std::isfinite(ComputeStageFlow(*K, s))) << "stage " << s;
                EXPECT_GE(e.GasPower, 0.0f);
                EXPECT_GE(e.ParasiticPower, 0.0f);
            }
            EXPECT_EQ(flow[0], flow[1]);
            EXPECT_EQ(load[0], load[1]);
            EXPECT_EQ(bits[0], bits[1]);
            EXPECT_TRUE(std::isfinite(flow[0]));
        }
    }
}

// An end without a bore is no deactivated end: the makers that heat the
// suction next to a deactivated end leave a crank-end-only cylinder's crank
// end at its stage's suction temperature, as its stage mate's.
TEST(StageFlows, EndWithoutBoreHeatsNoSuction)
{
    for (int maker : Makers) {
        SCOPED_TRACE("maker " + std::to_string(maker));
        auto K = TwoStage(maker, 0);
        UnitData& u = K->Unit(1);
        u.Cylinders(1).HE.BoreIn = 0; // cylinders 1 and 2 are stage 1's
        InitUnitForRun(*K, 1);
        RunPoint(*K);
        if (K->LastLoad == InvalidResult)
            continue;
        EXPECT_EQ(u.Cylinders(1).CE.TsR, u.Cylinders(2).CE.TsR);
    }
}
