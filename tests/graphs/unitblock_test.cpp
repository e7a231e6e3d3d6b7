// The unit block: its builder over analysed units, the controller-side
// evaluator, and the evaluator against the full model.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "graphs/unitblock/UnitBlock.h"
#include "graphs/unitblock/UnitBlockComparison.h"
#include "graphs/unitblock/UnitBlockDataset.h"
#include "kernel/GasMethods.h"
#include "kernel/Operating.h"
#include "kernel/Runs.h"
#include "testsupport/MultiStageUnits.h"

using namespace zolt;
using namespace zolt::test;

namespace {

//! Z^3 - Z^2 + (A - B - B^2) Z - A B at the block's A and B, relative to Z^3.
double CubicResidual(const UnitBlockData& b, double P, double T, double Z)
{
    const double B = b.Bx * P / T;
    const double A = double(b.Ax) * b.Ax * P / std::pow(T, 2.5);
    return std::fabs(Z * Z * Z - Z * Z + (A - B - B * B) * Z - A * B) / (Z * Z * Z);
}

//! Block constants giving A and B at P = 1, T = 1.
UnitBlockData BlockWithAB(double A, double B)
{
    UnitBlockData b;
    b.Ax = static_cast<float>(std::sqrt(A));
    b.Bx = static_cast<float>(B);
    return b;
}

//! One stage, two cylinders, a natural gas by Redlich-Kwong; load step 2
//! unloads cylinder 1's head end, step 3 deactivates the whole stage.
struct OneStage : ::testing::Test {
    Kernel K;
    UnitBlockSet block;
    void SetUp() override
    {
        UnitBuilder b(K);
        b.OneStageTwoCylinders().LoadSteps(3).Deactivate(2, 1, true, false).Deactivate(3, 1, true, true).Deactivate(
            3, 2, true, true);
        UnitData& u = b.U();
        u.GasMethod = 1;
        u.Gas(1).TcR = 360.0f;
        u.Gas(1).PcPSIA = 670.0f;
        u.MechEfficiency = 0.95f;
        u.FlowFactor = 1.0f;
        u.MinCalcVE = 0.1f;
        u.GrossBHPAdj = 1.0f;
        u.GrossFlowAdj = 1.0f;
        u.FrameFrictionHP = 20.0f;
        u.AuxLoadHP = 5.0f;
        b.Finish();
        SetPoint(K, 1000, 80, 100, 300, 1);
    }
};

} // namespace

TEST(PLCZFactor, ThreeRealRootsGiveTheLargestRootForEitherSignOfR)
{
    // (A, B) with three real roots: R > 0 and R < 0.
    for (auto [A, B] : {std::pair{0.005, 0.03}, std::pair{0.23, 0.0025}}) {
        const UnitBlockData b = BlockWithAB(A, B);
        const double Z = PLCZFactor(b, 1.0, 1.0);
        EXPECT_LT(CubicResidual(b, 1.0, 1.0, Z), 1e-9) << A << " " << B;
        // The largest root: the cubic rises beyond it and has no root above.
        for (double z = Z + 1e-3; z < 2.0; z += 1e-3) {
            const double Bq = b.Bx, Aq = double(b.Ax) * b.Ax;
            EXPECT_GT(z * z * z - z * z + (Aq - Bq - Bq * Bq) * z - Aq * Bq, 0.0) << z;
        }
    }
}

TEST(PLCZFactor, MatchesTheKernelsRedlichKwongAndSolvesTheCubic)
{
    // Natural-gas states (one real root) and the three-root state with R > 0.
    const float Tc = 360.0f, Pc = 670.0f;
    const float Ax = std::sqrt(0.42748022f * std::pow(Tc, 2.5f) / Pc), Bx = 0.08664035f * Tc / Pc;
    UnitBlockData b;
    b.Ax = Ax;
    b.Bx = Bx;
    for (auto [P, T] : {std::pair{50.0f, 520.0f}, std::pair{500.0f, 540.0f}, std::pair{1500.0f, 600.0f},
                        std::pair{3000.0f, 700.0f}}) {
        const double Z = PLCZFactor(b, P, T);
        EXPECT_LT(CubicResidual(b, P, T, Z), 1e-9) << P << " " << T;
        EXPECT_NEAR(Z, SolveRKCubic(Ax, Bx, P, T), 2e-5 * Z) << P << " " << T;
    }
    const UnitBlockData pos = BlockWithAB(0.005, 0.03);
    EXPECT_NEAR(PLCZFactor(pos, 1, 1), SolveRKCubic(pos.Ax, pos.Bx, 1, 1), 1e-5);
}

TEST(PLCZFactor, OneRealRootIsFlooredAt0254)
{
    // A dense, liquid-like state whose single root lies below the floor.
    const UnitBlockData b = BlockWithAB(0.02, 0.2);
    EXPECT_GE(PLCZFactor(b, 1, 1), 0.254);
}

TEST_F(OneStage, ValveCurveFactorOfValveCurveMakers)
{
    K.Unit(1).OEMID = 2;
    EXPECT_NEAR(ValveCurveFactor(K, 1.0), 0.8907959, 5e-8);
    EXPECT_NEAR(ValveCurveFactor(K, 0.75), 1.0051729, 5e-8);
    EXPECT_NEAR(ValveCurveFactor(K, 0.5), 0.8906949, 5e-8);
    K.Unit(1).OEMID = 1;
    EXPECT_EQ(ValveCurveFactor(K, 0.75), 1.0);
    K.Unit(1).OEMID = 0;
    K.Unit(1).SpecialControlFlags = 2;
    EXPECT_NEAR(ValveCurveFactor(K, 0.75), 1.0051729, 5e-8);
}

TEST_F(OneStage, AdjustFactorIsOneAtResetRowsAndStaysWithinItsBand)
{
    PLCPredictions p;
    p.PLCSpeedRatio = 0.8f;
    for (int row = 0; row <= 6; ++row)
        EXPECT_DOUBLE_EQ(PLCAdjustFactor(K, p, row, 2.7), 1.0);
    K.Constraints.AuxTune(1).Row(7)(1) = 1.0f; // flow row: a0 + a1 x
    EXPECT_DOUBLE_EQ(PLCAdjustFactor(K, p, 0, 3.0), 1.15);
    K.Constraints.AuxTune(1).Row(1)(0) = 0.5f;
    EXPECT_DOUBLE_EQ(PLCAdjustFactor(K, p, 1, 3.0), 0.85);
    K.Constraints.AuxTune(1).Row(1)(0) = 1.0f;
    K.Constraints.AuxTune(1).Row(1)(5) = 0.1f; // b1 s
    EXPECT_NEAR(PLCAdjustFactor(K, p, 1, 3.0), 1.08, 1e-6);
}

TEST_F(OneStage, BuildsStageConstantsAndLoadStepTerms)
{
    const UnitBlockBuild r = BuildUnitBlock(K, block, 1, 3);
    ASSERT_EQ(r.Problem, UnitBlockProblem::None) << UnitBlockProblemText(r);
    const UnitBlockData& b = block.UnitBlock;
    EXPECT_EQ(b.NumberOfLoadSteps, 3);
    EXPECT_FLOAT_EQ(b.MaxStgPressAbs(1), 999999.0f + 14.7f); // one stage: no interstage limit
    EXPECT_FLOAT_EQ(b.MaxTdR(1), 350.0f + 459.67f);
    EXPECT_FLOAT_EQ(b.RLC(1), 999999.0f); // the throws' limits are higher still
    EXPECT_FLOAT_EQ(b.MaxAuxHP, 25.0f);
    EXPECT_FLOAT_EQ(b.AreaHE(1), 0.7853982f * 100.0f);
    EXPECT_FLOAT_EQ(b.AreaCE(1), 0.7853982f * 96.0f);

    const UnitBlockStep& all = b.Steps(1);
    EXPECT_GT(all.A1Mod(1), 0.0f);
    EXPECT_EQ(all.D3Mod(1), 0.0f); // nothing deactivated
    EXPECT_EQ(all.RL(1), 0.0f);
    EXPECT_FLOAT_EQ(all.Qore(1), 0.15f);
    // A1Mod x FADJ is the active displacement x flow factor x 0.9985.
    const UnitData& u = K.Unit(1);
    const float disp = u.Cylinders(1).HE.DisplacementCuFt + u.Cylinders(1).CE.DisplacementCuFt
                       + u.Cylinders(2).HE.DisplacementCuFt + u.Cylinders(2).CE.DisplacementCuFt;
    EXPECT_NEAR(all.A1Mod(1) * block.StageFADJ(1), disp * u.FlowFactor * 0.9985f, 1e-5f * disp * u.FlowFactor);

    const UnitBlockStep& half = b.Steps(2);
    EXPECT_GT(half.D3Mod(1), 0.0f);
    EXPECT_LT(half.A1Mod(1), all.A1Mod(1));
    EXPECT_EQ(half.RL(1), 0.0f); // a crank end without its head end is not head-end-only

    const UnitBlockStep& off = b.Steps(3);
    EXPECT_EQ(off.A1Mod(1), 0.0f);
    EXPECT_EQ(off.A3Mod(1), 0.0f);
    EXPECT_EQ(off.Qore(1), 0.0f);
    EXPECT_EQ(off.RL(1), 2.0f);
    EXPECT_GT(off.D3Mod(1), 0.0f);
    EXPECT_EQ(K.KernelLoadStep, 3); // left on the last load step built
}

// The block's auxiliary load is what the model's unit carries at rated speed
// beside its cylinders: the frame friction and the fixed auxiliary load, and
// for maker code 4, whose friction box holds the power limit per throw (the
// record's friction then reads -1), the friction of each throw in use.
TEST_F(OneStage, AuxiliaryLoadIsWhatTheUnitCarriesBesideItsCylindersAtRatedSpeed)
{
    UnitData& u = K.Unit(1);
    for (const int maker : {0, 4}) {
        SCOPED_TRACE(maker);
        u.OEMID = maker;
        u.FrameFrictionHP = maker == 4 ? -1.0f : 20.0f;
        SetPoint(K, u.RatedRPM, 80, 100, 300, 1);
        RunLoadStep(K, 1, false, false);
        const float load = ComputeUnitLoad(K);
        float cylinders = 0;
        for (int c = 1; c <= K.NumCylinders; ++c)
            cylinders += u.Cylinders(c).BHP;
        ASSERT_EQ(BuildUnitBlock(K, block, 1, 1).Problem, UnitBlockProblem::None);
        EXPECT_NEAR(block.UnitBlock.MaxAuxHP, load - cylinders, 1e-5f * load);
        EXPECT_GT(block.UnitBlock.MaxAuxHP, 5.0f) << "the frame friction is carried";
    }
}

TEST_F(OneStage, HeadEndOnlyCylinderDecidesTheArrangement)
{
    K.Unit(1).LoadSteps(2).Cyl(1) = {};
    K.Unit(1).LoadSteps(2).Cyl(1).CEDeact = True;
    ASSERT_EQ(BuildUnitBlock(K, block, 1, 3).Problem, UnitBlockProblem::None);
    EXPECT_EQ(block.UnitBlock.Steps(2).RL(1), 1.0f);
}

TEST_F(OneStage, OmittedCylinderHasNoSayInTheArrangement)
{
    // Cylinder 1 is head-end-only in load step 2 but omitted from the unit:
    // the stage compresses with cylinder 2 alone, which is double-acting.
    K.Unit(1).LoadSteps(2).Cyl(1) = {};
    K.Unit(1).LoadSteps(2).Cyl(1).CEDeact = True;
    K.Unit(1).Cylinders(1).Omitted = True;
    ASSERT_EQ(BuildUnitBlock(K, block, 1, 3).Problem, UnitBlockProblem::None);
    EXPECT_EQ(block.UnitBlock.Steps(2).RL(1), 0.0f);
}

TEST(UnitBlockByHand, HeadEndOnlyCylinder)
{
    // One stage, 5 in stroke, k 1.28, SG 0.65, mechanical efficiency 0.95:
    // cylinder 1 double-acting (10 in bore, 2 in rod), cylinder 2 head end
    // only (its crank end has no bore and no valves, and a discharge
    // temperature limit of 300 degF against 350 on the other ends); every
    // end 15 % clearance and four 2.5 in valves of resistance factor 5.
    // Load step 2 deactivates cylinder 1's crank end, load step 3 marks
    // cylinder 2's empty crank end deactivated.
    Kernel K;
    UnitBuilder b(K);
    b.Frame(5, 1200, 800).Stage(1, 0.65f, 1.28f).Cylinder(1, 1, 10, 2, 0.15f).Cylinder(2, 1, 10, 2, 0.15f);
    CylinderEndData& empty = b.U().Cylinders(2).CE;
    empty.BoreIn = empty.RodIn = 0;
    empty.SuctionValves = empty.DischargeValves = empty.SuctionValvesDeact = empty.DischargeValvesDeact = 0;
    empty.SuctionNoseDiaIn = empty.DischargeNoseDiaIn = 0;
    empty.SuctionNoseDiaDeactIn = empty.DischargeNoseDiaDeactIn = 0;
    empty.MaxDischargeTempF = 300;
    b.LoadSteps(3).Deactivate(2, 1, false, true).Deactivate(3, 2, false, true);
    b.U().Gas(1).TcR = 360.0f;
    b.U().Gas(1).PcPSIA = 670.0f;
    b.Finish();
    SetPoint(K, 1000, 80, 100, 300, 1);
    UnitBlockSet set;
    ASSERT_EQ(BuildUnitBlock(K, set, 1, 3).Problem, UnitBlockProblem::None);
    const UnitBlockData& blk = set.UnitBlock;

    // By hand.  Displacement per revolution: 5 x pi/4 / 1728 ft3 per in2 of
    // piston, so 0.2272564 ft3 for a 10 in head end, 0.2181662 for its crank
    // end (96 in2), 0 for the empty end.  f = 144 / (0.95 x 33000)
    // = 0.004593301.  Valve term of an end: 5 / (4 x pi/4 x 2.5^2)^2
    // = 0.01296910 each way, 0.02593820 suction plus discharge; 2.5 times
    // the suction term, 0.03242275, when deactivated.
    //   A1Mod = sum(D) x f / 2 / (1 - 1/1.28)
    //   A3Mod = sum(D^3) x f x 0.65 x 0.01268493608 x (valve terms / ends)
    //   D3Mod = sum(D^3 deactivated) x f x 0.65 x 0.01268493608 x 470/525
    //           x (deactivated valve terms / ends)
    // The empty end adds nothing to the sums; having no valves, it stays out
    // of the valve average (its term would be the bare factor 5 + 5).
    struct Row {
        int ls;
        double a1, a3, d3;
        float rl;
    };
    const Row rows[] = {
        {1, 7.0624400e-03, 3.3259931e-08, 0, 0}, // cylinder 2 is not head-end-only: nothing is deactivated
        {2, 4.7719189e-03, 2.3059255e-08, 1.1415043e-08, 1}, // cylinder 1 compresses in its head end only
        {3, 7.0624400e-03, 3.3259931e-08, 0, 1}, // deactivating the empty end makes cylinder 2 head-end-only
    };
    for (const Row& r : rows) {
        const UnitBlockStep& st = blk.Steps(r.ls);
        EXPECT_NEAR(st.A1Mod(1), r.a1, 2e-6 * r.a1) << r.ls;
        EXPECT_NEAR(st.A3Mod(1), r.a3, 2e-6 * r.a3) << r.ls;
        EXPECT_NEAR(st.D3Mod(1), r.d3, 2e-6 * r.d3 + 1e-15) << r.ls;
        EXPECT_FLOAT_EQ(st.EffClr(1), 0.15f) << r.ls;
        EXPECT_FLOAT_EQ(st.Qore(1), 0.15f) << r.ls;
        EXPECT_EQ(st.RL(1), r.rl) << r.ls;
        const std::string row = LoadStepBlockText(blk, r.ls, 1);
        EXPECT_EQ(row.substr(row.size() - 4), "   " + std::to_string(int(r.rl))) << r.ls;
    }
    // Limits count both ends of every cylinder: the empty end's 300 degF.
    EXPECT_FLOAT_EQ(blk.MaxTdR(1), 300.0f + 459.67f);
    EXPECT_NE(UnitBlockDatasetText(K, set).find("\r\n           MaxTdR1: 759.67\r\n"), std::string::npos);
    // Areas of the first cylinder found; the empty end's bore differs.
    EXPECT_FLOAT_EQ(blk.AreaHE(1), 0.7853982f * 100.0f);
    EXPECT_FLOAT_EQ(blk.AreaCE(1), 0.7853982f * 96.0f);
}

TEST_F(OneStage, SeveralBoresOnAStageAreReportedOnceAndKeepTheFirstArea)
{
    UnitData& u = K.Unit(1);
    ASSERT_NE(u.Cylinders(1).HE.NetDiaSq, u.Cylinders(2).HE.NetDiaSq); // 10 in and 8 in
    const UnitBlockBuild r = BuildUnitBlock(K, block, 1, 3);
    EXPECT_TRUE(r.MultipleBores);
    EXPECT_EQ(r.Problem, UnitBlockProblem::None);
    EXPECT_FLOAT_EQ(block.UnitBlock.AreaHE(1), 0.7853982f * 100.0f);
}

TEST_F(OneStage, RefusesInputsItWouldDivideByAndNamesThem)
{
    struct Case {
        const char* what;
        std::function<void(UnitData&)> spoil;
        UnitBlockProblem problem;
        const char* words;
    };
    const Case cases[] = {
        {"mech eff", [](UnitData& u) { u.MechEfficiency = 0; }, UnitBlockProblem::MechEfficiency,
         "mechanical efficiency is 0"},
        {"Pc", [](UnitData& u) { u.Gas(1).PcPSIA = 0; }, UnitBlockProblem::CriticalPressure, "critical pressure"},
        {"valve", [](UnitData& u) { u.Cylinders(2).CE.DischargeValveAreaSq = 0; }, UnitBlockProblem::ValveArea,
         "Cylinder 2, crank end: the discharge valve area is 0"},
        {"deact valve", [](UnitData& u) { u.Cylinders(1).HE.SuctionValveAreaSqDeact = 0; },
         UnitBlockProblem::ValveArea, "Cylinder 1, head end: the deactivated suction valve area is 0"},
    };
    for (const Case& c : cases) {
        Kernel k = K;
        UnitBlockSet set;
        c.spoil(k.Unit(1));
        const UnitBlockBuild r = BuildUnitBlock(k, set, 1, 3);
        EXPECT_EQ(r.Problem, c.problem) << c.what;
        EXPECT_NE(UnitBlockProblemText(r).find(c.words), std::string::npos) << UnitBlockProblemText(r);
    }
}

TEST_F(OneStage, StagePredictionFollowsTheFullModel)
{
    ASSERT_EQ(BuildUnitBlock(K, block, 1, 3).Problem, UnitBlockProblem::None);
    PLCPredictions p;
    for (int ls : {1, 2}) {
        for (auto [ps, pd] : {std::pair{100.0f, 300.0f}, std::pair{60.0f, 250.0f}, std::pair{150.0f, 350.0f}}) {
            SetPoint(K, 1000, 80, ps, pd, ls);
            K.LimitFlags = 0;
            RunLoadStep(K, ls, false, true);
            const StageData& s1 = K.Unit(1).Stages(1);
            PLCStagePrediction(K, block, p, s1.PsFlangePsia, s1.PdFlangePsia, s1.TsR, ls);
            EXPECT_NEAR(p.PLCPredictedLoad(ls), K.LastLoad, 0.0205f * 800.0f) << ls << " " << ps << " " << pd;
            EXPECT_NEAR(p.PLCPredictedFlow(ls), K.LastFlow, 0.05f * K.LastFlow) << ls << " " << ps << " " << pd;
        }
    }
    // A stage without any active end passes no gas: below the check
    // efficiency floor nothing is ruled out, the load is the losses only.
    SetPoint(K, 1000, 80, 100, 300, 3);
    const StageData& s1 = K.Unit(1).Stages(1);
    PLCStagePrediction(K, block, p, s1.PsFlangePsia, s1.PdFlangePsia, s1.TsR, 3);
    EXPECT_FLOAT_EQ(p.PLCPredictedFlow(3), 0.0f);
    EXPECT_GT(p.PLCPredictedLoad(3), 0.0f);
    // Rod-load limits rule a point out.
    block.UnitBlock.RLC(1) = 100;
    PLCStagePrediction(K, block, p, s1.PsFlangePsia, s1.PdFlangePsia, s1.TsR, 1);
    EXPECT_EQ(p.PLCPredictedLoad(1), -1.0f);
    EXPECT_EQ(p.PLCPredictedFlow(1), -1.0f);
}

namespace {
//! The shared two-stage unit with a natural gas by Redlich-Kwong and the
//! limits and ranges a comparison map reads.
struct TwoStage : ::testing::Test {
    Kernel K;
    UnitBlockSet block;
    void SetUp() override { BuildTwoStageForUnitBlock(K); }
};
} // namespace

TEST_F(TwoStage, MapAgreesWithTheFullModelOverItsWholeRange)
{
    ASSERT_EQ(BuildUnitBlock(K, block, 1, 2).Problem, UnitBlockProblem::None);
    const UnitData& u = K.Unit(1);
    for (int ls : {1, 2}) {
        ComparisonSettings s;
        s.Speed = 1000;
        s.LoadStep = ls;
        s.Ts1F = 80;
        s.Ts2F = 120;
        CompleteComparisonSettings(K, s);
        const std::vector<float> xs = ComparisonAxis(u.MinPs, u.MaxPs, 50), ys = ComparisonAxis(u.MinPd, u.MaxPd, 50);
        ASSERT_EQ(xs.size(), 50u);
        std::vector<ComparisonPoint> cells(xs.size() * ys.size());
        const SweepOutcome out = CompareOverGrid(K, block, s, xs, ys, cells);
        ASSERT_EQ(out.Done, 2500);
        int agree = 0, usability = 0;
        for (const ComparisonPoint& c : cells) {
            EXPECT_NE(c.Class, ComparisonClass::Differ) << c.Load << " vs " << c.PLCLoad;
            agree += c.Class == ComparisonClass::Agree;
            usability += c.Class == ComparisonClass::BlockOut || c.Class == ComparisonClass::FullOut;
        }
        EXPECT_GT(agree, 2000) << "load step " << ls;
        EXPECT_LT(usability, 125) << "load step " << ls; // only along the edges of the ruled-out regions
    }
}

TEST_F(TwoStage, UnitPredictionFollowsTheFullModelAndItsInterstagePressure)
{
    ASSERT_EQ(BuildUnitBlock(K, block, 1, 2).Problem, UnitBlockProblem::None);
    PLCPredictions p;
    for (auto [ps, pd] : {std::pair{40.0f, 600.0f}, std::pair{80.0f, 800.0f}}) {
        SetPoint(K, 1000, 80, ps, pd, 1);
        RunLoadStep(K, 1, false, true);
        const UnitData& u = K.Unit(1);
        const StageData& s1 = u.Stages(1);
        const StageData& s2 = u.Stages(2);
        const double Zs1 = PLCZFactor(block.UnitBlock, s1.PsFlangePsia, s1.TsR);
        const double ps2 =
            PLCInterstagePressure(K, block, 1, s1.PsFlangePsia, s2.PdFlangePsia, s1.TsR, s2.TsR, Zs1);
        // The block knows no side stream: stage 2 takes 0.5 MMscfd more in
        // the full model, which lifts its suction pressure a little.
        EXPECT_NEAR(ps2, s2.PsPsia, 0.06 * s2.PsPsia);
        EXPECT_LT(ps2, s2.PsPsia);
        PLCUnitPrediction(K, block, p, s1.PsFlangePsia, s2.PdFlangePsia, s1.TsR, s2.TsR, 1);
        EXPECT_NEAR(p.PLCPredictedLoad(1), K.LastLoad, 0.0205 * u.RatedBHP);
        EXPECT_NEAR(p.PLCPredictedFlow(1), K.LastFlow - 0.5f, 0.03 * K.LastFlow);
        EXPECT_NEAR(p.PLCSpeedRatio, 1000.0f / 1200.0f, 1e-6);
    }
}

TEST(ComparisonMap, AxisRunsFromItsLowValueWhileAtMostTheHighLessOne)
{
    EXPECT_EQ(ComparisonAxis(0, 100, 50).size(), 50u);
    EXPECT_EQ(ComparisonAxis(100, 1100, 100).size(), 100u);
    EXPECT_EQ(ComparisonAxis(0, 20, 50).size(), 48u); // steps of 0.4 up to 19
    EXPECT_TRUE(ComparisonAxis(10, 10, 50).empty());
}

TEST(ComparisonMap, ClassesFirstMatchWins)
{
    ComparisonSettings s;
    s.MaxLoad = 1200;
    s.Tolerance = 20;
    struct Case {
        float load;
        std::int32_t flags;
        float plc;
        ComparisonClass want;
    };
    const Case cases[] = {
        {500, LimitHighTd, -1, ComparisonClass::BothOut},
        {1300, 0, 1290, ComparisonClass::Overload},        // overload wins even when the block accepts
        {500, LimitLowVE, 500, ComparisonClass::FullOutSoft},
        {500, LimitMinLoad, 500, ComparisonClass::FullOutSoft},
        {500, LimitLowVE | LimitMinLoad, 500, ComparisonClass::FullOutSoft},
        {500, LimitLowVE | LimitHighTd, 500, ComparisonClass::FullOut},
        {500, 0, -1, ComparisonClass::BlockOut},
        {500, 0, 0, ComparisonClass::BlockOut},
        {500, 0, 521, ComparisonClass::Differ},
        {500, 0, 519, ComparisonClass::Agree},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyComparison(c.load, c.flags, c.plc, s), c.want) << c.load << " " << c.flags << " " << c.plc;
    EXPECT_EQ(ComparisonColour(ComparisonClass::FullOutSoft), 0xFF8484u);
}

TEST_F(TwoStage, MultiplierScalesTheBlockLoad)
{
    ASSERT_EQ(BuildUnitBlock(K, block, 1, 2).Problem, UnitBlockProblem::None);
    ComparisonSettings s;
    s.Speed = 1000;
    s.Ts1F = 80;
    s.Ts2F = 120;
    CompleteComparisonSettings(K, s);
    PLCPredictions p;
    const ComparisonPoint one = CompareAtPoint(K, block, p, s, 60, 700);
    s.Multiplier = 0.95f;
    const ComparisonPoint less = CompareAtPoint(K, block, p, s, 60, 700);
    EXPECT_FLOAT_EQ(less.PLCLoad, 0.95f * one.PLCLoad);
    EXPECT_EQ(less.Load, one.Load);
}

// A comparison cell is the full model's run at the point, with stage 2's
// temperature set (and the stage solved) as a direct run sets it, whatever
// cell the worker's kernel solved before.
TEST_F(TwoStage, ComparisonCellIsTheDirectRunAtItsPoint)
{
    ASSERT_EQ(BuildUnitBlock(K, block, 1, 2).Problem, UnitBlockProblem::None);
    const UnitData& u = K.Unit(1);
    for (int ls : {1, 2}) {
        ComparisonSettings s;
        s.Speed = 950;
        s.LoadStep = ls;
        s.Ts1F = 70;
        s.Ts2F = 130;
        CompleteComparisonSettings(K, s);
        const std::vector<float> xs = ComparisonAxis(u.MinPs, u.MaxPs, 6), ys = ComparisonAxis(u.MinPd, u.MaxPd, 6);
        std::vector<ComparisonPoint> cells(xs.size() * ys.size());
        SweepOptions one;
        one.Threads = 1;
        ASSERT_EQ(CompareOverGrid(K, block, s, xs, ys, cells, one).Done, static_cast<int>(cells.size()));
        int ruledOut = 0;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            Kernel fresh = K;
            float speed = s.Speed;
            SetUnitSpeed(fresh, speed);
            SelectLoadStep(fresh, ls);
            SetOperatingPoint(fresh, s.Ts1F, xs[i % xs.size()], ys[i / xs.size()]);
            SetStageSuctionTemperature(fresh, s.Ts2F, 2, false);
            fresh.LimitFlags = 0;
            RunLoadStep(fresh, ls, false, true);
            const ComparisonPoint& c = cells[i];
            EXPECT_EQ(c.Load, fresh.LastLoad) << "cell " << i << " load step " << ls;
            EXPECT_EQ(c.Flow, fresh.LastFlow) << "cell " << i << " load step " << ls;
            EXPECT_EQ(c.Flags, fresh.LimitFlags) << "cell " << i << " load step " << ls;
            ruledOut += c.Flags != 0;
        }
        EXPECT_LT(ruledOut, static_cast<int>(cells.size()));
    }
}
