// Crank kinematics, end pressures over the revolution, rod loads, pin
// reversal and the rod-load checks, on a throw whose end results are written
// straight into the record (no solver involved).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "kernel/CrankKinematics.h"
#include "kernel/Kernel.h"
#include "kernel/LimitBits.h"
#include "kernel/MakerRules.h"
#include "kernel/Operating.h"
#include "kernel/Runs.h"
#include "kernel/RodLoads.h"
#include "kernel/SampleExtremes.h"
#include "testsupport/MultiStageUnits.h"
#include "testsupport/UnitBuilder.h"

using namespace zolt;
using namespace zolt::test;

namespace {

// A head-end pocket of 100 in3 over a 4 in stroke, half open, on an end of
// 100 in2 and 5 in stroke.
void FitHalfOpenPocket(CylinderEndData& he)
{
    he.HasVVCP = True;
    he.VVCPType = 1;
    he.VVCPStrokeIn = he.VVCPMaxStrokeIn = 4;
    he.VVCPVolumeIn3 = 100;
    he.VVCPOpenFraction = 0.5f;
    he.DisplacementCuFt = 100 * 0.7853982f * 5 / 1728;
}

constexpr float Atm = 14.7f;

// One double-acting cylinder (bore 10 in, crank-end rod 2 in) on throw 1 of a
// 5 in stroke, 12 in connecting-rod frame at 1000 RPM, compressing
// 100 -> 300 psig.
struct RodLoadFixture : ::testing::Test {
    std::unique_ptr<Kernel> owner = std::make_unique<Kernel>();
    Kernel& K = *owner;
    UnitData& U = K.Unit(1);

    void SetUp() override
    {
        K.CurUnit = 1;
        K.NumStages = 1;
        K.NumThrows = 1;
        K.CrankAngleStep = 1;
        K.AtmPressPSIA = Atm;
        K.CurSpeed = 1000;
        U.StrokeIn = 5;
        U.ConRodLengthIn = 12;
        U.MaxVE = 1;
        U.MinReversalDeg = 15;
        U.RecalcPistonMotion = True;
        StageData& st = U.Stages(1);
        st.GasK = 1.3f;
        st.InvK = 1 / 1.3f;
        st.SG = 0.65f;
        AddCylinder(1);
        ThrowData& th = U.Throws(1);
        th.MaxGasRLComp = th.MaxGasRLTens = 60000;
        th.MaxNetRLComp = th.MaxNetRLTens = 60000;
        th.NetRLWeight = th.PinReversalWeight = 300;
        th.RodLoadFactorComp = th.RodLoadFactorTens = 1;
        th.RecalcInertia = True;
    }

    static void SetEnd(CylinderEndData& e, float bore, float rod)
    {
        e.BoreIn = bore;
        e.RodIn = rod;
        e.NetDiaSq = bore * bore - rod * rod;
        e.Active = True;
        e.BypassUsePs = True;
        e.PsPsig = 100;
        e.PdPsig = 300;
        e.PsPsia = 100 + Atm;
        e.PdPsia = 300 + Atm;
        e.TsR = 540;
        e.Zs = 0.98f;
        e.Zd = 0.97f;
        e.VE = 0.8f;
        e.VESlippage = 0.02f;
        e.Clearance = 0.15f;
        e.LoadStepClearance = 0.15f;
        e.SuctionValves = e.DischargeValves = 2;
        e.SuctionNoseDiaIn = e.DischargeNoseDiaIn = 2.5f;
        e.SuctionRf = e.DischargeRf = 6;
    }

    void AddCylinder(int throwNo)
    {
        const int c = ++K.NumCylinders;
        CylinderData& cyl = U.Cylinders(c);
        cyl.Stage = 1;
        cyl.Throw = throwNo;
        SetEnd(cyl.HE, 10, 0);
        SetEnd(cyl.CE, 10, 2);
    }

    bool Run(int checkAll = 1)
    {
        return ComputeNetRodLoads(K, K.CrankAngleStep, checkAll);
    }
};

using CrankKinematicsTest = RodLoadFixture;

// Each end's pressure is its polytropic curve held within the valve-loss
// bounds, angle by angle and to the bit, however far the curve runs past
// them (skipping the curve where the bound holds must change nothing).
TEST_F(CrankKinematicsTest, EndPressuresAreTheCurveWithinTheValveLossBounds)
{
    struct Case {
        float ps, pd, clearance, n, suctionCoef, dischargeCoef;
    };
    const Case cases[] = {
        {114.7f, 314.7f, 0.15f, 1.25f, 0.02f, 0.03f},   // the fixture's end
        {50, 1500, 0.0001f, 1.4f, 0.05f, 0.05f},        // smallest clearance, high ratio
        {300, 320, 0.6f, 1.05f, 0.001f, 0.001f},        // low ratio, large clearance
        {100, 400, 0.1f, 6.5f, 0.0f, 0.0f},             // no valve loss
        {100, 400, 0.1f, 0.08f, 0.02f, 0.02f},          // tiny exponent
        {100, 400, 0.1f, 1.3f, -0.02f, -0.02f},         // negative loss coefficients
        {100, 400, 0.1f, 1.3f, 40.0f, 40.0f},           // suction bound below zero
        {400, 100, 0.1f, 1.3f, 0.02f, 0.02f},           // discharge below suction
    };
    for (const int step : {1, 5}) {
        // The run builds the travel and valve-flow samples of its step.
        K.CrankAngleStep = step;
        ASSERT_TRUE(Run());
        for (const Case& c : cases) {
            RodLoadEndSlot s;
            s.Ps = c.ps;
            s.Pd = c.pd;
            s.N = c.n;
            s.SuctionCoef = c.suctionCoef;
            s.DischargeCoef = c.dischargeCoef;
            for (float& e : s.EffectiveClearance)
                e = c.clearance;
            const float C = c.clearance;
            DegreeTable he{}, ce{};
            HeadEndPressures(K, s, K.ValveFlowHead(0), PocketAngles{}, he);
            CrankEndPressures(K, s, K.ValveFlowHead(0), ce);
            for (int E = 0, i = 0; E <= 360; E += step, ++i) {
                const float H = K.ValveFlowHead(0)(i);
                const float hi = s.Pd + H * s.DischargeCoef, lo = s.Ps - H * s.SuctionCoef;
                const float x = K.PistonTravel(E), xc = 1 - x;
                const float heWant = E > 180 ? std::min(s.Ps * std::pow((C + 1) / (x + C), s.N), hi)
                                             : std::max(s.Pd * std::pow(C / (C + x), s.N), lo);
                const float ceWant = E <= 180 ? std::min(s.Ps * std::pow((C + 1) / (xc + C), s.N), hi)
                                              : std::max(s.Pd * std::pow(C / (C + xc), s.N), lo);
                ASSERT_EQ(he(i), heWant) << "head end, " << c.ps << " -> " << c.pd << ", C " << C << ", angle " << E;
                ASSERT_EQ(ce(i), ceWant) << "crank end, " << c.ps << " -> " << c.pd << ", C " << C << ", angle " << E;
            }
        }
    }
}

TEST_F(CrankKinematicsTest, TrigTablesFollowThePhase)
{
    K.CrankPhaseDeg = 90;
    BuildCrankTrigTables(K);
    EXPECT_NEAR(K.CrankCos(0), 0, 1e-6);
    EXPECT_NEAR(K.CrankSin(0), 1, 1e-6);
    EXPECT_NEAR(K.CrankSinSq(90), 0, 1e-6);
    K.CrankPhaseDeg = 0;
    BuildCrankTrigTables(K);
    EXPECT_NEAR(K.CrankCos(0), 1, 1e-6);
    EXPECT_NEAR(K.CrankSin2(45), 1, 1e-6);
}

TEST_F(CrankKinematicsTest, PistonTravelOfTheSliderCrank)
{
    K.CrankAngleStep = 10;
    K.PistonTravel(5) = 123; // not a multiple of the step: left alone
    BuildCrankTrigTables(K);
    BuildPistonMotionTable(K);
    const double R = 12.0 / 5.0, lambda = 1 / (2 * R);
    EXPECT_NEAR(K.PistonTravel(0), 0, 1e-6);
    EXPECT_NEAR(K.PistonTravel(180), 1, 1e-6);
    EXPECT_NEAR(K.PistonTravel(90), (1 - std::sqrt(1 - lambda * lambda)) * R + 0.5, 1e-5);
    EXPECT_EQ(K.PistonTravel(5), 123);
    EXPECT_EQ(U.RecalcPistonMotion, 0);

    // The table is cached: a new rod length without the flag changes nothing.
    U.ConRodLengthIn = 50;
    BuildPistonMotionTable(K);
    EXPECT_NEAR(K.PistonTravel(90), (1 - std::sqrt(1 - lambda * lambda)) * R + 0.5, 1e-5);

    // A finer step needs the angles in between: the table is rebuilt.
    U.ConRodLengthIn = 12;
    K.CrankAngleStep = 1;
    BuildPistonMotionTable(K);
    const double s5 = std::sin(5 * 0.017453292);
    EXPECT_NEAR(K.PistonTravel(5), (1 - std::sqrt(1 - lambda * lambda * s5 * s5)) * R + (1 - std::cos(5 * 0.017453292)) * 0.5,
                1e-6);
}

TEST_F(CrankKinematicsTest, MinimumReversalIsClamped)
{
    const struct { int in, out; } cases[] = {{0, 1}, {-5, 1}, {15, 15}, {200, 135}};
    for (const auto& c : cases) {
        U.MinReversalDeg = c.in;
        BuildPistonMotionTable(K);
        EXPECT_EQ(K.MinReversal, c.out) << c.in;
    }
}

TEST_F(CrankKinematicsTest, InertiaCurvesOfTheReciprocatingWeights)
{
    BuildCrankTrigTables(K);
    BuildPistonMotionTable(K);
    U.Throws(1).UnbalancedWeight = 50;
    ComputeInertiaLoads(K, 1);
    const float h = 5 / 70414.00767f, lambda = 1 / 4.8f;
    EXPECT_NEAR(K.ThrowInertiaTable(1)(1)(0), h * (350 + lambda * 300), 1e-7);
    for (int a : {0, 37, 90, 181, 300})
        EXPECT_EQ(K.ThrowInertiaTable(1)(1)(a), K.ThrowInertiaTable(1)(2)(a)) << a;
    EXPECT_EQ(K.PistonVelocitySq(1)(0), 0);
    EXPECT_GT(K.PistonVelocitySq(1)(80), 0);
    EXPECT_EQ(U.Throws(1).RecalcInertia, 0);

    // Cached until the throw asks for a rebuild.
    U.Throws(1).NetRLWeight = 100;
    ComputeInertiaLoads(K, 1);
    EXPECT_NEAR(K.ThrowInertiaTable(1)(1)(0), h * (350 + lambda * 300), 1e-7);

    // Makers 3, 14 and 27 have no net-weight curve when the weights differ.
    U.OEMID = 14;
    U.Throws(1).RecalcInertia = True;
    ComputeInertiaLoads(K, 1);
    EXPECT_EQ(K.ThrowInertiaTable(1)(1)(0), 0);
    EXPECT_NE(K.ThrowInertiaTable(1)(2)(0), 0);
}

TEST_F(CrankKinematicsTest, EndWorkingSetSubstitutes)
{
    BuildCrankTrigTables(K);
    BuildPistonMotionTable(K);
    ComputeInertiaLoads(K, 1);
    CylinderData& cyl = U.Cylinders(1);
    cyl.HE.Clearance = 0;
    // A compressibility ratio that leaves no exponent in the window and a VE
    // of exactly 1: the exponent is the stage's k.
    cyl.CE.Zs = 0.4f;
    cyl.CE.Zd = 1;
    cyl.CE.VE = 1;
    ASSERT_TRUE(CollectThrowCylinders(K, 1, 0));
    for (float c : K.Slots[0].EffectiveClearance)
        EXPECT_EQ(c, 0.0001f);
    EXPECT_FLOAT_EQ(K.Slots[1].N, 1.3f);
    EXPECT_NEAR(K.Slots[1].Area, 96 * 0.7853982f, 1e-3);

    // The same end with a VE between: no exponent fits, the rod loads stop.
    cyl.CE.VE = 0.5f;
    EXPECT_FALSE(CollectThrowCylinders(K, 1, 0));
    EXPECT_TRUE(K.LimitFlags & LimitNoGoal);
}

TEST_F(CrankKinematicsTest, CrankAngleAtPositionStaysOnItsHalfTurn)
{
    BuildCrankTrigTables(K);
    BuildPistonMotionTable(K);
    const float a = CrankAngleAtPosition(K, 0, 0.5f);
    EXPECT_NEAR(K.PistonTravel(static_cast<int>(a)), 0.5f, 0.02f);
    const float back = CrankAngleAtPosition(K, 180, 0.5f);
    EXPECT_GT(back, 180);
    EXPECT_NEAR(K.PistonTravel(static_cast<int>(back)), 0.5f, 0.02f);
    // A travel no angle reaches ends on a clamped estimate.
    const float beyond = CrankAngleAtPosition(K, 0, 7.0f);
    EXPECT_TRUE(beyond == 0 || beyond == 360) << beyond;
}

// The valve data of an end's side without valves: an inactive end takes
// one valve of 1 in nose; an active end without a nose diameter has no
// valve loss on that side, one with a nose diameter the same one valve.
TEST_F(CrankKinematicsTest, ValveLossOfASideWithoutValves)
{
    BuildCrankTrigTables(K);
    BuildPistonMotionTable(K);
    ComputeInertiaLoads(K, 1);
    K.SpeedCopy = 1000;
    CylinderData& cyl = U.Cylinders(1);
    cyl.HE.SuctionValves = 0;
    cyl.HE.SuctionNoseDiaIn = 0;
    cyl.HE.DischargeValves = 0;
    cyl.CE.Active = False;
    cyl.CE.BypassUsePs = True;
    cyl.CE.SuctionRfDeact = 6;
    cyl.CE.SuctionValvesDeact = 0;
    cyl.CE.SuctionNoseDiaDeactIn = 0;
    ASSERT_TRUE(CollectThrowCylinders(K, 1, 0));
    const RodLoadEndSlot &he = K.Slots[0], &ce = K.Slots[1];
    EXPECT_EQ(he.SuctionValves, 0);
    EXPECT_EQ(he.SuctionCoef, 0);
    EXPECT_EQ(he.DischargeValves, 1);
    EXPECT_EQ(he.DischargeNoseDia, 1);
    EXPECT_NEAR(he.DischargeCoef, 100 * 100 * he.Pd * 6 / (he.Td * he.Zd), 1e-3 * he.DischargeCoef);
    for (const float v : {ce.SuctionValves, ce.DischargeValves, ce.SuctionNoseDia, ce.DischargeNoseDia})
        EXPECT_EQ(v, 1);
    EXPECT_NEAR(ce.SuctionCoef, 96 * 96 * ce.Ps * 6 / (ce.Ts * ce.Zs), 1e-3 * ce.SuctionCoef);
}

using RodLoadTest = RodLoadFixture;

TEST_F(RodLoadTest, DeadCentreLoadsEqualTheFlangeForces)
{
    K.RodLoadThrow = 1;
    ASSERT_TRUE(Run());
    const float aHE = 100 * 0.7853982f, aCE = 96 * 0.7853982f;
    // Head-end dead centre: head end at discharge, crank end at suction.
    EXPECT_NEAR(K.ThrowGasForce(0), -(300 * aHE - 100 * aCE), 1.0);
    // Crank-end dead centre: head end at suction, crank end at discharge.
    EXPECT_NEAR(K.ThrowGasForce(180), -(100 * aHE - 300 * aCE), 1.0);
    const ThrowData& th = U.Throws(1);
    EXPECT_GE(th.InternalGasLoadComp, 300 * aHE - 100 * aCE - 1);
    EXPECT_GE(th.InternalGasLoadTens, 300 * aCE - 100 * aHE - 1);
    EXPECT_EQ(th.RodLoadStatus.c[0], 'P');
    EXPECT_GE(th.ReversalDegComp, 15);
    EXPECT_GE(th.ReversalDegTens, 15);
}

// A throw alike to the one before it takes that throw's sweep; one that
// differs in anything the sweep draws on is swept itself, keeping the
// pressures of those of its ends alike to the ends before them.  Either way
// its loads are those it gets with the throw before it left out (cylinder 1
// omitted: nothing to share), bit for bit.
TEST_F(RodLoadTest, TwinThrowsLoadAsIfSweptAlone)
{
    struct Case {
        const char* what;
        void (*apply)(UnitData&);
    };
    const Case cases[] = {
        {"twin", [](UnitData&) {}},
        {"suction valve loss", [](UnitData& u) { u.Cylinders(2).HE.SuctionRf = 7; }},
        {"crank-end clearance", [](UnitData& u) { u.Cylinders(2).CE.Clearance = 0.2f; }},
        {"discharge pressure", [](UnitData& u) { u.Cylinders(2).CE.PdPsia += 1; }},
        {"pin-reversal weight", [](UnitData& u) { u.Throws(2).PinReversalWeight = 350; }},
        {"unbalanced weight", [](UnitData& u) { u.Throws(2).UnbalancedWeight = 40; }},
    };
    K.NumThrows = 2;
    AddCylinder(2);
    U.Throws(2) = U.Throws(1);
    const auto base = std::make_unique<Kernel>(K);
    for (const Case& c : cases) {
        ThrowData got[2];
        for (int alone = 0; alone < 2; ++alone) {
            K = *base;
            c.apply(U);
            U.Cylinders(1).Omitted = alone;
            Run();
            got[alone] = U.Throws(2);
        }
        const ThrowData &shared = got[0], &own = got[1];
        EXPECT_EQ(shared.NetLoadComp, own.NetLoadComp) << c.what;
        EXPECT_EQ(shared.NetLoadTens, own.NetLoadTens) << c.what;
        EXPECT_EQ(shared.InternalGasLoadComp, own.InternalGasLoadComp) << c.what;
        EXPECT_EQ(shared.InternalGasLoadTens, own.InternalGasLoadTens) << c.what;
        EXPECT_EQ(shared.PinLoadComp, own.PinLoadComp) << c.what;
        EXPECT_EQ(shared.PinLoadTens, own.PinLoadTens) << c.what;
        EXPECT_EQ(shared.ReversalDegComp, own.ReversalDegComp) << c.what;
        EXPECT_EQ(shared.ReversalDegTens, own.ReversalDegTens) << c.what;
        EXPECT_EQ(shared.RodLoadStatus.c[0], own.RodLoadStatus.c[0]) << c.what;
    }
    // The twin's loads are the first throw's.
    K = *base;
    Run();
    EXPECT_EQ(U.Throws(2).NetLoadComp, U.Throws(1).NetLoadComp);
    EXPECT_EQ(U.Throws(2).PinLoadTens, U.Throws(1).PinLoadTens);
}

// Each cylinder's valve losses follow the gas of its own stage: the loads of
// a throw carrying a stage-1 and a stage-2 cylinder (gas twice as heavy)
// do not depend on which of them is numbered first.
TEST_F(RodLoadTest, ValveLossesOfEachCylinderFollowItsOwnStage)
{
    K.NumStages = 2;
    StageData& st2 = U.Stages(2);
    st2 = U.Stages(1);
    st2.SG = 1.3f;
    AddCylinder(1);
    CylinderData& second = U.Cylinders(2);
    second.Stage = 2;
    for (CylinderEndData* e : {&second.HE, &second.CE}) {
        e->PsPsia = 300 + Atm;
        e->PdPsia = 800 + Atm;
    }
    const auto base = std::make_unique<Kernel>(K);
    ThrowData got[2];
    for (int swapped = 0; swapped < 2; ++swapped) {
        K = *base;
        if (swapped)
            std::swap(U.Cylinders(1), U.Cylinders(2));
        Run();
        got[swapped] = U.Throws(1);
    }
    const auto near = [](float a) { return 1e-5f * std::fabs(a) + 0.01f; };
    EXPECT_NEAR(got[1].InternalGasLoadComp, got[0].InternalGasLoadComp, near(got[0].InternalGasLoadComp));
    EXPECT_NEAR(got[1].InternalGasLoadTens, got[0].InternalGasLoadTens, near(got[0].InternalGasLoadTens));
    EXPECT_NEAR(got[1].NetLoadComp, got[0].NetLoadComp, near(got[0].NetLoadComp));
    EXPECT_NEAR(got[1].NetLoadTens, got[0].NetLoadTens, near(got[0].NetLoadTens));
}

TEST_F(RodLoadTest, PressureCardOfTheChosenCylinder)
{
    K.PVCardCylinder = 1;
    ASSERT_TRUE(Run());
    EXPECT_NEAR(K.PVCardCurve1(0), 300, 0.5);
    EXPECT_NEAR(K.PVCardCurve2(0), 100, 0.5);
    EXPECT_NEAR(K.PVCardCurve1(180), 100, 0.5);
    EXPECT_NEAR(K.PVCardCurve2(180), 300, 0.5);
    // Suction below line pressure and discharge above it by the valve losses.
    EXPECT_LT(K.PVCardCurve1(90), 100);
    EXPECT_GT(K.PVCardCurve1(300), 200);
}

TEST_F(RodLoadTest, HeadEndPocketSlowsTheReExpansion)
{
    K.PVCardCylinder = 1;
    ASSERT_TRUE(Run());
    const float without = K.PVCardCurve1(20);

    FitHalfOpenPocket(U.Cylinders(1).HE);
    K.LimitFlags = 0;
    ASSERT_TRUE(Run());
    EXPECT_NEAR(K.Slots[0].PocketChamberPsia, 214.7f, 0.01f);
    EXPECT_GT(K.Slots[0].Clearance[1], K.Slots[0].Clearance[2]);
    EXPECT_GT(K.Slots[0].Clearance[2], K.Slots[0].Clearance[0]);
    EXPECT_GT(K.PVCardCurve1(20), without);
    for (int a = 0; a <= 360; ++a) {
        EXPECT_GT(K.PVCardCurve1(a), 50) << a;
        EXPECT_LT(K.PVCardCurve1(a), 400) << a;
    }
    EXPECT_NEAR(K.PVCardCurve1(0), 300, 0.5);
    EXPECT_NEAR(K.PVCardCurve1(180), 100, 0.5);
}

// A net rod load above its limit (the pin reversal passing) fails the point
// when the first failure ends the check.  With every throw checked the throw's
// verdict is its pin reversal's, and a throw without a pin-reversal weight
// gives the flange gas check's verdict: the exceeded limit then shows in its
// bit and letter only.  Makers 6 and 24 asking for at most one degree of
// reversal pass the throw with a blank letter.
TEST_F(RodLoadTest, LoadLimitVerdictOfTheThrowsAndOfThePoint)
{
    const struct {
        int maker, minRev;
        float pinWeight;
        int checkAll;
        bool passed;
        char letter;
    } cases[] = {
        {0, 15, 300, 0, false, 'M'}, {0, 15, 0.00001f, 0, false, 'M'}, {0, 15, 300, 1, true, 'M'},
        {0, 15, 0.00001f, 1, true, 'M'}, {24, 1, 300, 1, true, ' '},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "maker " << c.maker << " pin weight " << c.pinWeight << " checkAll "
                                        << c.checkAll);
        U.OEMID = c.maker;
        U.MinReversalDeg = c.minRev;
        U.RecalcPistonMotion = True;
        ThrowData& th = U.Throws(1);
        th.MaxNetRLComp = 1000;
        th.PinReversalWeight = c.pinWeight;
        th.RecalcInertia = True;
        K.LimitFlags = 0;
        EXPECT_EQ(Run(c.checkAll), c.passed);
        EXPECT_TRUE(K.LimitFlags & LimitNetRodLoad);
        EXPECT_EQ(th.RodLoadStatus.c[0], c.letter);
    }
}

// Two alike cylinders on two throws, one throw without a pin-reversal weight
// and with a gas limit of its own: whichever of them is numbered 1, the
// point's verdict is the same.  The weighted throw passes by its pin
// reversal; the other is judged by its flange gas loads (16022 lbf in
// compression), which fail a 10000 lbf limit.  With the first failure ending
// the check, its internal gas loads above that limit fail the point at once.
TEST_F(RodLoadTest, VerdictOfEveryThrowWhateverItsNumber)
{
    AddCylinder(2);
    K.NumThrows = 2;
    const ThrowData weighted = U.Throws(1);
    for (int bare : {1, 2}) {
        for (float gasLimit : {60000.0f, 10000.0f}) {
            for (int checkAll : {1, 0}) {
                SCOPED_TRACE(testing::Message() << "throw without pin weight " << bare << ", its gas limit "
                                                << gasLimit << ", checkAll " << checkAll);
                U.Throws(3 - bare) = weighted;
                ThrowData& th = U.Throws(bare);
                th = weighted;
                th.PinReversalWeight = 0;
                th.MaxGasRLComp = gasLimit;
                K.LimitFlags = 0;
                EXPECT_EQ(Run(checkAll), gasLimit > 20000);
                EXPECT_EQ((K.LimitFlags & LimitGasRodLoad) != 0, gasLimit < 20000);
                EXPECT_EQ(K.LimitFlags & LimitPinReversal, 0);
            }
        }
    }
}

TEST_F(RodLoadTest, IgnoredInternalGasLoadsDoNotFailTheThrow)
{
    // Internal gas loads (17978 lbf compression with the valve losses) above
    // the gas limit while the flange gas loads (16022 lbf) and the net loads
    // are within theirs: the option "Ignore Internal Gas Rod Load Errors"
    // (stored as True = -1) lets the throw pass, whether or not every throw
    // is checked; without it the throw has its bit, and fails the point when
    // the first failure ends the check (with every throw checked its pin
    // reversal, which passes, gives its verdict).
    struct Case {
        int maker;
        std::int32_t bit;
    };
    for (const Case c : {Case{2, LimitNetRodLoad}, Case{32, LimitNetRodLoad}, Case{33, LimitNetRodLoad},
                         Case{6, LimitTotalRodLoad}}) {
        for (float ignore : {-1.0f, 0.0f}) {
            for (int checkAll : {0, 1}) {
                SCOPED_TRACE(testing::Message() << "maker " << c.maker << " ignore " << ignore
                                                << " checkAll " << checkAll);
                U.OEMID = c.maker;
                U.IgnoreInternalGRL = ignore;
                ThrowData& th = U.Throws(1);
                th.MaxGasRLComp = 17000;
                th.MaxGasRLTens = 17500;
                th.CrankPinLimitSAHE = th.CrankPinLimitDASACE = 1e7f;
                th.RecalcInertia = True;
                K.LimitFlags = 0;
                const bool passed = Run(checkAll);
                ASSERT_GT(th.InternalGasLoadComp, 17000);
                ASSERT_LT(th.GasLoadComp, 17000);
                if (ignore != 0) {
                    EXPECT_TRUE(passed);
                    EXPECT_EQ(K.LimitFlags & c.bit, 0);
                } else {
                    EXPECT_EQ(passed, checkAll != 0);
                    EXPECT_TRUE(K.LimitFlags & c.bit);
                }
            }
        }
    }
}

TEST_F(RodLoadTest, StrokeZeroComputesNothing)
{
    U.StrokeIn = 0;
    U.Throws(1).GasLoadComp = 123;
    EXPECT_TRUE(Run());
    EXPECT_EQ(U.Throws(1).GasLoadComp, 123);
    EXPECT_EQ(K.LimitFlags, 0);
}

TEST_F(RodLoadTest, WithoutWeightsOnlyTheFlangeGasLoadsAreChecked)
{
    U.Throws(1).NetRLWeight = 0;
    U.Throws(1).MaxGasRLComp = 10000;
    K.NumThrows = 2;
    EXPECT_FALSE(Run());
    EXPECT_TRUE(K.LimitFlags & LimitGasRodLoad);
    EXPECT_NEAR(U.Throws(1).GasLoadComp, (300 * 100 - 100 * 96) * 0.7853982f, 1);
    EXPECT_EQ(U.Throws(1).NoActiveCylinder, 0);
    EXPECT_EQ(U.Throws(2).NoActiveCylinder, True);
}

// A run that checks the flange gas loads alone leaves no reversal, ratio or
// letter of the run before it on the throws: the result table would show
// them as this point's, and a model opened afresh has none.
TEST_F(RodLoadTest, GasOnlyCheckKeepsNoVerdictOfTheRunBefore)
{
    ASSERT_TRUE(Run());
    ASSERT_EQ(U.Throws(1).RodLoadStatus.c[0], 'P');
    ASSERT_GT(U.Throws(1).ReversalDegComp, 0);
    ASSERT_GT(U.Throws(1).ReversalRatio, 0);
    for (const char before : {'P', 'M'}) {
        U.Throws(1).RodLoadStatus.c[0] = before; // "M" as the result table marks a flange overload
        U.OEMID = 26;                             // a maker whose throws are checked at the flange only
        K.LimitFlags = 0;
        Run();
        EXPECT_EQ(U.Throws(1).RodLoadStatus.c[0], ' ') << before;
        EXPECT_EQ(U.Throws(1).ReversalDegComp, 0) << before;
        EXPECT_EQ(U.Throws(1).ReversalDegTens, 0) << before;
        EXPECT_EQ(U.Throws(1).ReversalRatio, 0) << before;
    }
}

TEST_F(RodLoadTest, UnsolvedPointShowsEveryThrowFailing)
{
    K.LimitFlags = LimitNoGoal;
    EXPECT_FALSE(Run());
    const ThrowData& th = U.Throws(1);
    EXPECT_EQ(th.NetLoadComp, 120000);
    EXPECT_EQ(th.GasLoadTens, 120000);
    EXPECT_EQ(th.RodLoadStatus.c[0], 'F');
}

// An end the calculation cannot take (here a fifth cylinder on a throw)
// leaves the point without a solution: every throw then shows what a point
// without a solution shows, and no bit of a throw evaluated before it
// stays, whichever throw comes first.
TEST_F(RodLoadTest, ThrowWithoutASolutionLeavesNoThrowItsOwnLoads)
{
    U.Throws(2) = U.Throws(1);
    U.Throws(1).MaxNetRLComp = 1000; // the throw with one cylinder fails its net load
    K.NumThrows = 2;
    for (int i = 0; i < 5; ++i)
        AddCylinder(2);
    for (const bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "five cylinders on throw 1" : "five cylinders on throw 2");
        if (swapped) {
            std::swap(U.Throws(1), U.Throws(2));
            for (int c = 1; c <= K.NumCylinders; ++c)
                U.Cylinders(c).Throw = 3 - U.Cylinders(c).Throw;
        }
        K.LimitFlags = 0;
        EXPECT_FALSE(Run());
        EXPECT_EQ(K.LimitFlags, LimitNoGoal);
        for (int t = 1; t <= 2; ++t) {
            EXPECT_EQ(U.Throws(t).RodLoadStatus.c[0], 'F') << t;
            EXPECT_EQ(U.Throws(t).NetLoadComp, 2 * U.Throws(t).MaxNetRLComp) << t;
        }
    }
}

// The curves the dynamic windows draw: a run that checks the flange gas
// loads alone draws none and leaves none of the run before (nor of an
// earlier unit), and a new model starts without any.
TEST_F(RodLoadTest, FlangeCheckAndNewModelLeaveNoCurves)
{
    const auto curves = [this] {
        std::vector<float> all;
        for (const DegreeTable* t : {&K.ThrowInertiaCoef, &K.ThrowGasForce, &K.PVCardCurve1, &K.PVCardCurve2,
                                     &K.CombinedLoad})
            all.insert(all.end(), t->v, t->v + DegreeTable::Size);
        return all;
    };
    const std::vector<float> none = curves();
    ASSERT_EQ(none, std::vector<float>(none.size(), 0.0f));
    K.RodLoadThrow = 1;
    K.PVCardCylinder = 1;
    for (const bool renewed : {false, true}) {
        U.ConRodLengthIn = 12;
        ASSERT_TRUE(Run());
        ASSERT_NE(curves(), none);
        if (renewed) {
            ForgetEarlierModels(K);
        } else {
            U.ConRodLengthIn = 0; // "not required unless performing detailed rod load calculations"
            Run();
        }
        EXPECT_EQ(curves(), none) << (renewed ? "new model" : "flange check");
    }
}

// A point kept whatever its limits ("Don't Clip!") shows every throw's rod
// loads: a throw that fails its limits stops no later throw, so each shows
// what it shows when no throw fails.
TEST(RodLoadsOfAKeptPoint, EveryThrowIsEvaluated)
{
    auto solved = [](float throw1Limit) {
        auto k = std::make_unique<Kernel>();
        UnitBuilder(*k).OneStageTwoCylinders().Finish();
        UnitData& u = k->Unit(1);
        u.ConRodLengthIn = 12;
        GiveThrowsRecipWeights(u);
        u.Throws(1).MaxNetRLComp = throw1Limit;
        k->NoClipping = True;
        SetPoint(*k, 1000, 80, 100, 300);
        RunLoadStep(*k, 1, false, false);
        return std::array{k->LimitFlags, static_cast<std::int32_t>(u.Throws(2).NetLoadComp),
                          static_cast<std::int32_t>(u.Throws(2).NetLoadTens)};
    };
    const auto passing = solved(1e7f), failing = solved(1000);
    EXPECT_EQ(failing[0] & LimitNetRodLoad, LimitNetRodLoad);
    EXPECT_GT(passing[1], 0);
    EXPECT_EQ(failing[1], passing[1]);
    EXPECT_EQ(failing[2], passing[2]);
}

// A point whose rod loads find no solution (here five cylinders on one
// throw) shows no load or flow, whether it is clipped at its limits or kept
// whatever them ("Don't Clip!"): "Non-obtainable Goal", the run's load and
// flow and the load-step table's row are the no-result value, never 0.
TEST(RodLoadsOfAKeptPoint, WithoutASolutionShowsNoLoadOrFlow)
{
    for (const Flag noClipping : {False, True}) {
        SCOPED_TRACE(noClipping ? "kept whatever its limits" : "clipped at its limits");
        auto k = std::make_unique<Kernel>();
        UnitBuilder b(*k);
        b.OneStageOneCylinder();
        for (int c = 2; c <= 5; ++c)
            b.Cylinder(c, 1, 8, 2, 0.12f, 1);
        b.Finish();
        UnitData& u = k->Unit(1);
        u.ConRodLengthIn = 12;
        GiveThrowsRecipWeights(u);
        k->NoClipping = noClipping;
        SetPoint(*k, 1000, 80, 100, 300);
        RunLoadStep(*k, 1, false, false);
        EXPECT_NE(k->LimitFlags & LimitNoGoal, 0);
        EXPECT_EQ(k->LastLoad, InvalidResult);
        EXPECT_EQ(k->LastFlow, InvalidResult);
        RunAllLoadSteps(*k);
        const LoadStepResult& row = k->LoadStepResults(1);
        EXPECT_NE(row.Flags & LimitNoGoal, 0);
        EXPECT_EQ(row.Load, InvalidResult);
        EXPECT_EQ(row.Flow, InvalidResult);
    }
}

TEST_F(RodLoadTest, FifthCylinderOnAThrowIsReportedNotOverrun)
{
    for (int i = 0; i < 4; ++i)
        AddCylinder(1);
    EXPECT_FALSE(Run());
    EXPECT_TRUE(K.LimitFlags & LimitNoGoal);
}

// Maker 6's crank-pin load, worked out here from the pin-reversal load of
// each crank angle: the connecting rod's reciprocating weight on the exact
// slider-crank acceleration and the rotating weight's centrifugal force
// (g = 386.4 in/s2) against it, horizontal and vertical.  The largest is the
// throw's; the double-acting limit applies while the crank end of the
// throw's second cylinder works, the single-acting one otherwise.
TEST_F(RodLoadTest, CrankPinLoadOfTheSliderCrank)
{
    U.OEMID = static_cast<std::int32_t>(Maker::KvtGemini);
    U.OppositeForceFraction = 0.03f;
    ThrowData& th = U.Throws(1);
    th.RotatingWeight = 150;
    th.ConRodRecipWt = 80;
    th.CylNum1 = th.CylNum2 = 1;
    for (const int speed : {600, 1000, 1400})
        for (const bool crankEndWorks : {true, false}) {
            SCOPED_TRACE(testing::Message() << speed << " rpm, crank end works: " << crankEndWorks);
            K.CurSpeed = static_cast<float>(speed);
            U.Cylinders(1).CE.Active = crankEndWorks ? True : False;
            th.RecalcInertia = True;
            th.CrankPinLimitSAHE = th.CrankPinLimitDASACE = 1e9f;
            K.LimitFlags = 0;
            Run();
            EXPECT_EQ(K.LimitFlags & LimitCrankPinLoad, 0);
            const double R = speed, stroke = 5, lambda = 2.5 / 12, k = R * R * stroke / 70470.90965;
            double largest = 0;
            for (int E = 0; E <= 360; ++E) {
                const double a = E * 3.14159265358979 / 180, s = std::sin(a), c = std::cos(a), s2 = s * s;
                const double root = 1 / (lambda * lambda) - s2;
                const double A = (std::sin(2 * a) * std::sin(2 * a) * 0.25 / root + (1 - 2 * s2)) / std::sqrt(root) + c;
                const double H = -80 * k * A + (-k * 150 * c - K.CombinedLoad(E));
                const double V = k * 150 * s;
                largest = std::max(largest, std::hypot(H, V));
            }
            EXPECT_NEAR(th.MaxCrankPinLoad, largest, 2e-5 * largest);

            // The limit that applies, just below the largest load, fails the
            // point; the other one, however low, does not.
            float& applies = crankEndWorks ? th.CrankPinLimitDASACE : th.CrankPinLimitSAHE;
            float& other = crankEndWorks ? th.CrankPinLimitSAHE : th.CrankPinLimitDASACE;
            applies = static_cast<float>(0.999 * largest);
            K.LimitFlags = 0;
            Run();
            EXPECT_NE(K.LimitFlags & LimitCrankPinLoad, 0);
            applies = 1e9f;
            other = static_cast<float>(0.5 * largest);
            K.LimitFlags = 0;
            Run();
            EXPECT_EQ(K.LimitFlags & LimitCrankPinLoad, 0);
        }
}

TEST_F(RodLoadTest, WeightedGasLoadsCountEveryCylinderOfTheThrow)
{
    U.OEMID = 14;
    Run();
    const float one = U.Throws(1).InternalGasLoadComp;
    AddCylinder(1);
    AddCylinder(1);
    K.LimitFlags = 0;
    Run();
    EXPECT_NEAR(U.Throws(1).InternalGasLoadComp, 3 * one, 1e-3 * one);
    EXPECT_EQ(U.Throws(1).NetLoadComp, U.Throws(1).InternalGasLoadComp);
}

// A crank-angle step that divides 180 is used as it is; any other is taken
// as the next finer one that does, so that every angle a run reads (the
// wrap of the pin-reversal walk, the dead centres of the pocket angles) is
// one it filled itself: a run's results do not depend on the step of the
// run before it.
TEST_F(RodLoadTest, ResultsOfAStepDoNotDependOnTheRunBefore)
{
    EXPECT_EQ(CrankAngleStepFor(0), 1);
    EXPECT_EQ(CrankAngleStepFor(-4), 1);
    for (const int step : {1, 2, 5, 10, 45, 90, 180})
        EXPECT_EQ(CrankAngleStepFor(step), step);
    const struct { int asked, used; } finer[] = {{7, 6}, {8, 6}, {11, 10}, {24, 20}, {100, 90}, {360, 180}, {1000, 180}};
    for (const auto& c : finer)
        EXPECT_EQ(CrankAngleStepFor(c.asked), c.used) << c.asked;

    FitHalfOpenPocket(U.Cylinders(1).HE);
    K.RodLoadThrow = 1;
    const auto base = std::make_unique<Kernel>(K);
    for (const int step : {7, 8, 11, 13, 24, 25, 40, 72, 100, 120, 360}) {
        ThrowData got[2];
        for (const int before : {0, 1}) {
            K = *base;
            if (before) {
                Run();
                U.RecalcPistonMotion = True;
                U.Throws(1).RecalcInertia = True;
            }
            K.CrankAngleStep = step;
            K.LimitFlags = 0;
            Run();
            EXPECT_EQ(K.CrankAngleStep, CrankAngleStepFor(step));
            got[before] = U.Throws(1);
        }
        EXPECT_EQ(got[0].NetLoadComp, got[1].NetLoadComp) << step;
        EXPECT_EQ(got[0].NetLoadTens, got[1].NetLoadTens) << step;
        EXPECT_EQ(got[0].InternalGasLoadComp, got[1].InternalGasLoadComp) << step;
        EXPECT_EQ(got[0].InternalGasLoadTens, got[1].InternalGasLoadTens) << step;
        EXPECT_EQ(got[0].PinLoadComp, got[1].PinLoadComp) << step;
        EXPECT_EQ(got[0].PinLoadTens, got[1].PinLoadTens) << step;
        EXPECT_EQ(got[0].ReversalDegComp, got[1].ReversalDegComp) << step;
        EXPECT_EQ(got[0].ReversalDegTens, got[1].ReversalDegTens) << step;
        EXPECT_EQ(got[0].RodLoadStatus.c[0], got[1].RodLoadStatus.c[0]) << step;
    }
}

TEST(GasRodLoadCheck, TwiceTensionRule)
{
    // Flange gas loads of compression C and tension T on one throw with gas
    // limits 10000 / 8000 lbf; makers 3, 14 and 27 also bound C + T by twice
    // the tension limit.
    const struct {
        int oem;
        float comp, tens;
        bool pass;
        std::int32_t bits;
    } cases[] = {
        {3, 9000, 8000, false, LimitTwiceTension | LimitGasRodLoad},
        {3, 7000, 8000, true, 0},
        {1, 9000, 8000, true, 0},
        {1, 10001, 0, false, LimitGasRodLoad},
    };
    for (const auto& c : cases) {
        auto K = std::make_unique<Kernel>();
        UnitData& U = K->Unit(1);
        K->NumThrows = 1;
        K->NumCylinders = 1;
        U.OEMID = c.oem;
        CylinderData& cyl = U.Cylinders(1);
        cyl.Throw = 1;
        cyl.Stage = 1;
        cyl.HE.NetDiaSq = cyl.CE.NetDiaSq = 1 / 0.7853982f;
        cyl.HE.PdPsig = c.comp;
        cyl.CE.PdPsig = c.tens;
        U.Throws(1).MaxGasRLComp = 10000;
        U.Throws(1).MaxGasRLTens = 8000;
        int checkAll = 1;
        EXPECT_EQ(CheckGasRodLoads(*K, checkAll), c.pass) << c.oem << " " << c.comp;
        EXPECT_EQ(K->LimitFlags, c.bits) << c.oem << " " << c.comp;
        EXPECT_NEAR(U.Throws(1).GasLoadComp, c.comp, 0.01);
        EXPECT_NEAR(U.Throws(1).GasLoadTens, c.tens, 0.01);
    }
}

// A check that stops at the first failing throw still leaves every throw's
// flange gas loads in lbf, tension negated, as the throw table shows them.
TEST(GasRodLoadCheck, FirstFailureLeavesEveryThrowInPounds)
{
    auto K = std::make_unique<Kernel>();
    UnitData& U = K->Unit(1);
    K->NumThrows = 2;
    K->NumCylinders = 2;
    for (int t = 1; t <= 2; ++t) {
        CylinderData& cyl = U.Cylinders(t);
        cyl.Throw = t;
        cyl.Stage = 1;
        cyl.HE.NetDiaSq = cyl.CE.NetDiaSq = 1 / 0.7853982f;
        cyl.HE.PdPsig = t == 1 ? 12000 : 9000;
        cyl.HE.PsPsig = 1000;
        cyl.CE.PsPsig = 1000;
        cyl.CE.PdPsig = 8000;
        U.Throws(t).MaxGasRLComp = 10000;
        U.Throws(t).MaxGasRLTens = 10000;
    }
    for (int checkAll : {0, 1}) {
        SCOPED_TRACE(checkAll);
        K->LimitFlags = 0;
        EXPECT_FALSE(CheckGasRodLoads(*K, checkAll));
        EXPECT_EQ(K->LimitFlags, LimitGasRodLoad);
        EXPECT_NEAR(U.Throws(1).GasLoadComp, 11000, 0.01);
        EXPECT_NEAR(U.Throws(1).GasLoadTens, 7000, 0.01);
        EXPECT_NEAR(U.Throws(2).GasLoadComp, 8000, 0.01);
        EXPECT_NEAR(U.Throws(2).GasLoadTens, 7000, 0.01);
    }
}

TEST(PinReversal, CountsDegreesOfEachSign)
{
    DegreeTable wave;
    for (int a = 0; a <= 360; ++a)
        wave(a) = std::cos(a * 0.017453292f) + 0.2f;
    PinReversal r = CountPinReversal(wave, 1, 15);
    EXPECT_TRUE(r.Found);
    EXPECT_NEAR(r.DegTens, 203, 2);
    EXPECT_NEAR(r.DegComp, 157, 2);

    DegreeTable positive;
    for (int a = 0; a <= 360; ++a)
        positive(a) = 1 + a;
    EXPECT_FALSE(CountPinReversal(positive, 1, 15).Found);

    // The only change of sign falls on the last step before 360: a reversal,
    // counted from 0.
    DegreeTable late = positive;
    late(350) = -1;
    r = CountPinReversal(late, 10, 10);
    EXPECT_TRUE(r.Found);
    EXPECT_EQ(r.DegTens, 350);
    EXPECT_EQ(r.DegComp, 0);
}

// The count walks whole angles for a step that divides the revolution and
// wraps them otherwise: both must count as the plain walk below does, zeros
// (which keep the sign before them) and a change at the last step included.
TEST(PinReversal, EveryStepCountsAsThePlainWalk)
{
    auto sign = [](float x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); };
    auto plain = [&](const DegreeTable& load, int step, int minRev) {
        PinReversal r;
        int prev = sign(load(0)), c = -1;
        for (int k = step; k <= 360 && c < 0; k += step) {
            const int s = sign(load(k)) == 0 ? prev : sign(load(k));
            if (s != prev)
                c = (k + step) % 360;
            prev = s;
        }
        if (c < 0)
            return r;
        r.Found = true;
        int L = sign(load(c));
        for (int n = c; n <= c + 360 - step; n += step) {
            const int O = sign(load(n % 360)) == 0 ? L : sign(load(n % 360));
            if (O != L) {
                if (L == 1 && r.DegTens < minRev)
                    r.DegTens = 0;
                if (L == -1 && r.DegComp < minRev)
                    r.DegComp = 0;
            } else {
                (O == 1 ? r.DegTens : r.DegComp) += O == 0 ? 0 : step;
            }
            L = O;
        }
        return r;
    };
    for (int wave = 0; wave < 12; ++wave) {
        DegreeTable load;
        for (int a = 0; a <= 360; ++a) {
            const float x = a * 0.017453292f;
            load(a) = std::cos((1 + wave % 3) * x + wave) + 0.3f * std::sin(5 * x) + 0.15f * (wave % 6 - 3);
            if (wave < 6 && (a + wave) % 40 == 0)
                load(a) = 0; // zeros keep the sign before them (the waves from 6 on have none)
        }
        if (wave == 5)
            load(350) = -1e-3f, load(355) = 2;
        for (int step = 1; step <= 360; ++step) {
            for (int minRev : {1, 15, 90}) {
                const PinReversal want = plain(load, step, minRev), got = CountPinReversal(load, step, minRev);
                ASSERT_EQ(got.Found, want.Found) << wave << " step " << step;
                ASSERT_EQ(got.DegTens, want.DegTens) << wave << " step " << step << " min " << minRev;
                ASSERT_EQ(got.DegComp, want.DegComp) << wave << " step " << step << " min " << minRev;
            }
        }
    }
}

TEST(PinReversal, RatioToTheLargerPeakRoundedHalvesToEven)
{
    const struct { float pos, neg, ratio; } cases[] = {
        {2.5f, 1, 0.5f},        // 2.5 rounds to 2
        {1, 3.5f, 0.25f},       // 3.5 rounds to 4
        {0.5f, 0.2f, 0},        // rounds to 0: below 1, no ratio
        {0.4f, 0.1f, 0},
        {1000.4f, 500, 0.5f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(PinReversalRatio(c.pos, c.neg), c.ratio) << c.pos << " " << c.neg;
}

TEST(PinReversal, OppositeForceRuleByMaker)
{
    const struct { int oem; float pos, neg; bool pass; } cases[] = {
        {0, 1000, 50, true},   // 3 %: 50 > 30
        {4, 1000, 50, false},  // 20 %: 50 is not above 200
        {1, 1000, 101, true},  // 10 %
        {2, 1000, 150, false}, // 15 %: not above
        {3, 1000, 260, true},  // 25 % by default
        {3, 1000, 240, false},
    };
    for (const auto& c : cases) {
        UnitData U{};
        U.OEMID = c.oem;
        EXPECT_EQ(OppositeForceRulePasses(U, c.pos, c.neg), c.pass) << c.oem << " " << c.neg;
    }
    UnitData U{};
    U.OEMID = 27;
    OppositeForceRulePasses(U, 1, 1);
    EXPECT_EQ(U.OppositeForceFraction, 0.25f);
}

} // namespace

// The extremes are those of std::min and std::max taken one sample after
// another, to the bit: of equal values (+0 and -0) the first one met is
// kept, and a nan sample changes nothing.
TEST(SampleExtremes, FoldAsMinAndMaxInTurn)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float values[] = {-0.0f, 0.0f, 1.0f, -1.0f, nan, inf};
    auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (int n = 0; n <= 7; ++n) {
        int count = 1;
        for (int i = 0; i < n; ++i)
            count *= 6;
        for (int code = 0; code < count; ++code) {
            float v[7];
            for (int i = 0, c = code; i < n; ++i, c /= 6)
                v[i] = values[c % 6];
            for (const float start : {0.0f, -0.0f, inf}) {
                float lo = start, hi = -start, wantLo = start, wantHi = -start;
                for (int i = 0; i < n; ++i) {
                    wantLo = std::min(wantLo, v[i]);
                    wantHi = std::max(wantHi, v[i]);
                }
                FoldExtremes(v, n, lo, hi);
                ASSERT_TRUE(same(lo, wantLo)) << n << " " << code << " " << start;
                ASSERT_TRUE(same(hi, wantHi)) << n << " " << code << " " << start;
            }
        }
    }
}

// The end working set of solved units, worked out again here from the Part's
// own equations and the end records the solution left: the exponent, the
// effective clearance, the valve-loss coefficients and the valve flow head,
// over makers, gas methods (ideal, Redlich-Kwong, AGA-8), a lube factor, a
// largest VE below 1 and the side stream that joins before stage 2, both load
// steps (one with a head end unloaded).
TEST(RodLoadWorkingSet, EndsOfSolvedUnitsFollowTheirEquations)
{
    struct Case {
        int maker, gasMethod;
        float maxVE, lube;
    } cases[] = {{0, 0, 1.0f, 1.0f}, {2, 1, 0.98f, 0.95f}, {6, 2, 0.97f, 1.0f}, {14, 1, 1.0f, 0.95f}, {3, 2, 0.99f, 1.0f}};
    for (const Case& c : cases) {
        for (const int ls : {1, 2}) {
            auto owner = std::make_unique<Kernel>();
            Kernel& K = *owner;
            if (c.gasMethod == 2 && !UsePipelineGasAGA8(K))
                GTEST_SKIP() << "AGA-8 tables not found";
            BuildTwoStage(K, c.maker, c.gasMethod, 2);
            UnitData& U = K.Unit(1);
            if (c.gasMethod == 1) {
                U.Gas(1).TcR = 360.0f;
                U.Gas(1).PcPSIA = 670.0f;
            }
            for (int s = 1; s <= U.NumStages; ++s) {
                // A natural gas's Cp, for the side stream's mix.
                U.Stages(s).CpCoef(0) = U.Stages(s).MixCpCoef(0) = 6.5f;
                U.Stages(s).CpCoef(1) = U.Stages(s).MixCpCoef(1) = 0.008f;
            }
            U.MaxVE = c.maxVE;
            U.MechEfficiency = 0.95f;
            for (int cy = 1; cy <= U.NumCylinders; ++cy)
                U.Cylinders(cy).EfficiencyFactor = c.lube;
            GiveThrowsWeights(U, 1e6f, 1e6f);
            for (int s = 2; s <= U.NumStages; ++s)
                U.Stages(s).Ts = 120;
            K.LimitFlags = 0;
            SetPoint(K, 1000, 80, 60, 700, ls);
            RunLoadStep(K, ls, false, false);
            const std::string what = "maker " + std::to_string(c.maker) + ", gas method " + std::to_string(c.gasMethod)
                                     + ", load step " + std::to_string(ls);
            ASSERT_GT(U.Cylinders(1).HE.Zs, 0) << "unsolved " << what << " limits " << K.LimitFlags << " load " << K.LastLoad;

            K.CrankAngleStep = 1;
            K.SpeedCopy = K.CurSpeed;
            BuildCrankTrigTables(K);
            U.RecalcPistonMotion = True;
            BuildPistonMotionTable(K);
            const double lambda = 0.5 * U.StrokeIn / U.ConRodLengthIn;
            for (int cy = 1; cy <= U.NumCylinders; ++cy) {
                const CylinderData& cyl = U.Cylinders(cy);
                U.Throws(cyl.Throw).RecalcInertia = True;
                ComputeInertiaLoads(K, cyl.Throw);
                K.LimitFlags = 0;
                ASSERT_TRUE(CollectThrowCylinders(K, cy, 0)) << what << ", cylinder " << cy;
                const StageData& st = U.Stages(cyl.Stage);
                // The valve flow head at a few angles: speed^2 x SG x 8.0917323e-8 x
                // (piston speed per RPM in ft/min, 5 % on the primary term)^2.
                for (const int a : {30, 90, 150, 250}) {
                    const double x = a * 0.017453292;
                    const double root = std::sqrt(1 - lambda * lambda * std::sin(x) * std::sin(x));
                    const double v = (std::sin(2 * x) * lambda / 2 / root + std::sin(x) * 1.05) * U.StrokeIn * 0.2618;
                    const double want = double(K.CurSpeed) * K.CurSpeed * st.SG * 8.0917323e-8 * v * v;
                    EXPECT_NEAR(K.ValveFlowHead(0)(a), want, 1e-4 * want) << what << ", cylinder " << cy << ", angle " << a;
                }
                for (int side = 0; side < 2; ++side) {
                    const CylinderEndData& e = side == 0 ? cyl.HE : cyl.CE;
                    const RodLoadEndSlot& s = K.Slots[side];
                    const std::string end = what + ", cylinder " + std::to_string(cy) + (side == 0 ? " HE" : " CE");
                    double r = double(e.PdPsia) / e.PsPsia;
                    if (!(r > 1))
                        r = 1.005;
                    const double invK = st.InvK;
                    double zs = e.Zs;
                    const double zd = e.Zd;
                    if (std::fabs(zs / zd - 1) < 0.001)
                        zs = 1.001 * zd;
                    const double td = e.TsR * std::pow(r, 1 - invK);
                    const double loss = double(e.VESlippage) + 1 - U.MaxVE;
                    const double rk = std::pow(r, invK) * zs / zd;
                    const double clearance = e.Active ? e.Clearance : 0.0;
                    double n = std::log(r) / std::log(rk);
                    if (!(n >= 1.01 && n <= 6 * st.GasK)) {
                        if (e.VE == 0 || e.VE == 1) {
                            n = st.GasK;
                        } else {
                            const double u = std::clamp(1.0 - e.VE, 0.01, 0.99);
                            const double q = clearance + loss / (rk - 1);
                            n = std::log(r) / std::log((q + u) / q);
                        }
                    }
                    EXPECT_NEAR(s.N, n, 1e-4 * n) << end;
                    EXPECT_NEAR(s.Td, td, 1e-4 * td) << end;
                    double eff = clearance <= 0.00002 ? clearance : loss / (std::pow(r, 1 / n) - 1) + clearance;
                    eff = std::max(eff, 0.0001);
                    EXPECT_NEAR(s.EffectiveClearance[0], eff, 2e-4 * eff + 1e-7) << end;
                    // The loss coefficients from the end's valves: active ends their
                    // own, deactivated ends those of the side they bypass to.
                    double rfS = e.SuctionRf, rfD = e.DischargeRf, vS = e.SuctionValves, vD = e.DischargeValves;
                    double noseS = e.SuctionNoseDiaIn, noseD = e.DischargeNoseDiaIn;
                    if (!e.Active) {
                        const double rf = e.BypassUsePs ? e.SuctionRfDeact : e.DischargeRfDeact;
                        rfS = e.BypassUsePs ? rf : (rf >= 20 ? 1.5 * rf : rf);
                        rfD = e.BypassUsePs ? (rf >= 20 ? 1.5 * rf : rf) : rf;
                        vS = vD = e.BypassUsePs ? e.SuctionValvesDeact : e.DischargeValvesDeact;
                        noseS = noseD = e.BypassUsePs ? e.SuctionNoseDiaDeactIn : e.DischargeNoseDiaDeactIn;
                        if (vS == 0)
                            vS = vD = noseS = noseD = 1;
                    }
                    const double d2 = double(e.BoreIn) * e.BoreIn - double(e.RodIn) * e.RodIn;
                    ASSERT_GT(d2, 0.0001) << end;
                    const double qs = d2 / (noseS * noseS * vS), qd = d2 / (noseD * noseD * vD);
                    const double cs = noseS == 0 ? 0 : qs * qs * e.PsPsia * rfS / (e.TsR * zs);
                    const double cd = noseD == 0 ? 0 : qd * qd * e.PdPsia * rfD / (td * zd);
                    EXPECT_NEAR(s.SuctionCoef, cs, 1e-4 * cs + 1e-9) << end;
                    EXPECT_NEAR(s.DischargeCoef, cd, 1e-4 * cd + 1e-9) << end;
                    EXPECT_NEAR(s.Area, d2 * 0.7853982, 1e-5 * d2) << end;
                }
            }
        }
    }
}
