// Numbers, runs and texts behind the crank-angle windows: rod-load range and
// pin reversal, card abscissa, what-if runs that leave the record as it was,
// torque table and axis, harmonics, and the curve data texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "foundation/core/NumberText.h"
#include "graphs/core/RecordingCanvas.h"
#include "graphs/dynamic/core/CrankAngleRuns.h"
#include "graphs/dynamic/core/CurveDataExport.h"
#include "graphs/dynamic/core/PressureCards.h"
#include "graphs/dynamic/core/RodLoadGraph.h"
#include "graphs/dynamic/core/TorqueEffort.h"
#include "graphs/dynamic/core/TorqueHarmonics.h"
#include "kernel/Kernel.h"
#include "kernel/LimitBits.h"
#include "kernel/MakerRules.h"
#include "kernel/Operating.h"
#include "kernel/Runs.h"
#include "testsupport/MultiStageUnits.h"
#include "kernel/PointOutputs.h"

using namespace zolt;

namespace {

constexpr double Pi = 3.14159265358979323846;

// The two-stage unit at a point, with reciprocating weights and rod-load
// limits on every throw and one degree between crank-angle points.
struct DynamicUnit : ::testing::Test {
    std::unique_ptr<Kernel> owner = std::make_unique<Kernel>();
    Kernel& K = *owner;
    UnitData& U = K.Unit(1);

    void SetUp() override
    {
        test::BuildTwoStage(K);
        U.MinRPM = 600;
        U.MaxRPM = 1200;
        test::GiveThrowsWeights(U, 80000, 80000);
        K.CrankAngleStep = 1;
        test::SetPoint(K, 1000, 80, 100, 800, 1);
        U.Stages(1).PsPsig = 100;
        U.Stages(2).PdPsig = 800;
    }
};

DegreeTable Filled(float v)
{
    DegreeTable t;
    for (int a = 0; a <= 360; ++a)
        t(a) = v;
    return t;
}

// Per-degree signs: +1 over the given inclusive stretches of degrees 1..360.
DegreeTable Stretches(std::initializer_list<std::pair<int, int>> tension)
{
    DegreeTable t = Filled(-1);
    for (auto [from, to] : tension)
        for (int a = from; a <= to; ++a)
            t(a) = 1;
    return t;
}

} // namespace

TEST(RodLoadGraph, ForceRangeRoundsTheLargerNetLimit)
{
    struct Case {
        float tens, comp, range;
    } cases[] = {{40000, 0, 40000}, {40400, 100, 40000}, {100, 40500, 50000}, {10000, 0, 10000},
                 {7050, 7000, 8000}, {7040, 0, 7000},    {49, 20, 0},         {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tens);
        EXPECT_EQ(RodLoadForceRange(c.tens, c.comp), c.range);
    }
}

TEST(RodLoadGraph, ReversalCountsStretchesLessTheirFirstSample)
{
    const DegreeTable none = Filled(0);
    struct Case {
        const char* what;
        DegreeTable gas;
        float degrees;
    } cases[] = {
        {"never changes sign", Filled(500), 0},
        {"200 tension, 160 compression", Stretches({{1, 200}}), 159},
        // A 10-degree compression spell is dropped; the two tension spells
        // add up (99 + 139) and the compression ends at 109.
        {"short spell dropped", Stretches({{1, 100}, {111, 250}}), 109},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MinDegreesOfReversal(none, c.gas, 1, 1, 15), c.degrees);
    }
    // A force of exactly 0 counts as tension.
    EXPECT_EQ(MinDegreesOfReversal(none, Filled(0), 1, 1, 15), 0);
}

TEST(RodLoadGraph, BlankThrowShowsGridAndTextOnly)
{
    RecordingCanvas c(600, 300);
    const DegreeTable zero = Filled(0);
    DegreeTable noData = Filled(0);
    noData(0) = -1000000; // the kernel's mark of a throw without an active cylinder
    DrawRodLoadGraph(c, RodLoadPlot{0, 0, 0, 0, 0, &zero, &noData, 1e6f, 1});
    EXPECT_TRUE(c.OfKind(RecordingCanvas::Kind::Polyline).empty());
    const auto texts = c.OfKind(RecordingCanvas::Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].TextDrawn, "   BLANK THROW");

    RecordingCanvas d(600, 300);
    DrawRodLoadGraph(d, RodLoadPlot{40000, 30000, 30000, 35000, 35000, &zero, &zero, 1e6f, 1});
    EXPECT_EQ(d.OfKind(RecordingCanvas::Kind::Polyline).size(), 3u);
    EXPECT_EQ(d.OfKind(RecordingCanvas::Kind::Polyline, CombinedForceColour)[0].Points.size(), 361u);
    EXPECT_TRUE(d.OfKind(RecordingCanvas::Kind::Text).empty());
}

TEST(RodLoadGraph, ReadoutStaysOnTheScaleAndZeroIsCompression)
{
    EXPECT_EQ(RodLoadReadout(400, 90000, 40000, 30000).ForceText, "40,000");
    const RodLoadCrossHair low = RodLoadReadout(-5, -90000, 40000, 30000);
    EXPECT_EQ(low.DegreeText, "0");
    EXPECT_EQ(low.ForceText, "30,000");
    EXPECT_EQ(low.Side, "Compression");
    EXPECT_EQ(RodLoadReadout(180, 0, 40000, 30000).Side, "Compression");
    EXPECT_EQ(RodLoadReadout(180, 1, 40000, 30000).Side, "Tension");
}

// The crank-angle windows set the point held in the record again before
// their runs: the run must be the point the result tables show, also where
// the stage's suction temperature is not the one entered (an interstage
// temperature drop without intercooler, the cold-suction rule of maker 15).
TEST(CrankAngleRuns, ReappliedPointIsThePointShown)
{
    struct Case {
        const char* name;
        int maker;
        float ts1F;
        bool intercooler;
        float tempDrop;
    };
    const Case cases[] = {
        {"drop without intercooler", 0, 80, false, 15},
        {"cold suction of maker 15", Code(Maker::CooperBessemer), 40, true, 0},
        {"both", Code(Maker::CooperBessemer), 40, false, 15},
        {"drop, maker 32", Code(Maker::Code32), 80, false, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto owner = std::make_unique<Kernel>();
        Kernel& K = *owner;
        test::BuildTwoStage(K, c.maker);
        UnitData& U = K.Unit(1);
        test::GiveThrowsWeights(U, 80000, 80000);
        K.CrankAngleStep = 1;
        if (!c.intercooler) {
            U.Stages(1).CoolerOutTemp = 99999;
            U.Stages(2).TempDrop = c.tempDrop;
        }
        // The analysis sets the point and keeps each stage's net temperature.
        test::SetPoint(K, 1000, c.ts1F, 100, 800, 1);
        // The main window's evaluation: the boxes' values in, the point run.
        for (int ls : {1, 2}) {
            SCOPED_TRACE(ls);
            K.LimitFlags = K.WarningFlags = 0;
            SelectLoadStep(K, ls);
            SetOperatingPoint(K, c.ts1F, 100, 800);
            if (c.intercooler)
                SetStageSuctionTemperature(K, 120, 2, true);
            RunLoadStep(K, ls, true, true);
            const test::PointOut shown = test::Outputs(K);
            ASSERT_NE(shown.Load, InvalidResult);
            // Maker 15 warms the entered 40 degF once, to 45.17 degF.
            if (c.maker == Code(Maker::CooperBessemer)) {
                EXPECT_NEAR(shown.Stage[0].TsR, 45.1709f + 459.67f, 1e-3f);
            }

            // Also after a load-step choice has run every load step.
            for (bool afterChoice : {false, true}) {
                SCOPED_TRACE(afterChoice);
                if (afterChoice)
                    RunAllLoadSteps(K);
                K.LimitFlags = K.WarningFlags = 0;
                ReapplyOperatingPoint(K, ls, false);
                RunLoadStep(K, ls, true, true);
                EXPECT_TRUE(test::Outputs(K) == shown) << "load " << K.LastLoad << " against " << shown.Load;
            }
        }
    }
}

TEST_F(DynamicUnit, RodLoadWhatIfLeavesWeightsAndSpeedAsTheyWere)
{
    K.RodLoadThrow = 1;
    const ThrowData before = U.Throws(1);
    const float speed = K.CurSpeed;
    for (bool pinView : {false, true}) {
        SCOPED_TRACE(pinView);
        // A typed speed above the range runs at the range's top, and the
        // inertia curve is scaled by that speed.
        const RodLoadRun run = RunRodLoadWhatIf(K, RodLoadWhatIf{1, 1, pinView, 450, 5000});
        EXPECT_EQ(run.SpeedRpm, 1200);
        EXPECT_EQ(run.RpmSquared, 1200.0f * 1200.0f);
        EXPECT_NE(K.ThrowInertiaCoef(90), 0);
        EXPECT_EQ(U.Throws(1).NetRLWeight, before.NetRLWeight);
        EXPECT_EQ(U.Throws(1).PinReversalWeight, before.PinReversalWeight);
        EXPECT_EQ(K.CurSpeed, speed);
        EXPECT_EQ(K.RodLoadThrow, 1);
    }
}

TEST_F(DynamicUnit, RodLoadWhatIfWeightMovesTheInertiaCurve)
{
    K.RodLoadThrow = 1;
    RunRodLoadWhatIf(K, RodLoadWhatIf{1, 1, false, 300, 1000});
    const float base = K.ThrowInertiaCoef(0);
    RunRodLoadWhatIf(K, RodLoadWhatIf{1, 1, false, 600, 1000});
    EXPECT_NEAR(K.ThrowInertiaCoef(0) / base, 2.0f, 1e-4);
}

TEST_F(DynamicUnit, StagePressuresLineNamesTheThrowsStage)
{
    EXPECT_EQ(StagePressuresLine(K, 3, 1, "..."),
              "Ps (psig) =" + FormatUS(U.Stages(2).PsPsig, "####0.0") + ", Pd (psig) = " + FormatUS(U.Stages(2).PdPsig, "####0.0"));
    U.Cylinders(3).Throw = 2; // throw 3 left without a cylinder
    EXPECT_EQ(StagePressuresLine(K, 3, 1, "..."), "Tandem Cylinder");
    U.LoadSteps(1).Cyl(1).Reserved1 = 1;
    EXPECT_EQ(StagePressuresLine(K, 1, 1, "kept"), "kept");
}

TEST(PressureCards, SweptFractionOfTheSliderCrank)
{
    struct Case {
        float angle, fraction;
    } cases[] = {{0, 0}, {90, 0.5f + 3 - std::sqrt(8.75f)}, {180, 1}, {360, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_NEAR(CrankAngleToSweptFraction(c.angle, 3), c.fraction, 1e-5);
    }
    EXPECT_NEAR(CrankAngleToSweptFraction(90, 3), 0.542, 5e-4);
}

TEST_F(DynamicUnit, CardWhatIfPutsEveryWrittenValueBack)
{
    CylinderData& cyl = U.Cylinders(1);
    cyl.HE.PsDropPer = 0.02f;
    cyl.CE.PsDropPer = 0.05f;
    cyl.HE.PdDropPer = 0.03f;
    cyl.CE.PdDropPer = 0.04f;
    U.LoadSteps(1).Cyl(1).HEClearance = 0; // computed at selection
    K.PVCardCylinder = 1;
    RunPVCardLoadStep(K, 1);
    const CylinderData before = cyl;
    const LoadStepCylEntry entryBefore = U.LoadSteps(1).Cyl(1);

    const PVWhatIfValues selected = PVWhatIfFromCylinder(K, 1);
    PVWhatIfValues trial = selected;
    trial[HESuctionRf] = 40;
    trial[CEDischargeRfDeact] = 3;
    trial[HEFixedClearance] = 0; // runs as 0.01 %
    trial[DropOut] = 10;
    RunPVCardWhatIf(K, 1, 1, trial, selected);

    const auto same = [](const CylinderEndData& a, const CylinderEndData& b) {
        EXPECT_EQ(a.SuctionRf, b.SuctionRf);
        EXPECT_EQ(a.SuctionRfDeact, b.SuctionRfDeact);
        EXPECT_EQ(a.DischargeRf, b.DischargeRf);
        EXPECT_EQ(a.DischargeRfDeact, b.DischargeRfDeact);
        EXPECT_EQ(a.Clearance, b.Clearance);
        EXPECT_EQ(a.PsDropPer, b.PsDropPer);
        EXPECT_EQ(a.PdDropPer, b.PdDropPer);
    };
    same(cyl.HE, before.HE);
    same(cyl.CE, before.CE);
    EXPECT_EQ(U.LoadSteps(1).Cyl(1).HEClearance, entryBefore.HEClearance);
    EXPECT_EQ(U.LoadSteps(1).Cyl(1).CEClearance, entryBefore.CEClearance);
}

TEST_F(DynamicUnit, UntouchedDropBoxLeavesEachEndItsOwnDrop)
{
    CylinderData& cyl = U.Cylinders(1);
    cyl.HE.PsDropPer = 0.01f;
    cyl.CE.PsDropPer = 0.06f;
    cyl.HE.PdDropPer = 0.02f;
    cyl.CE.PdDropPer = 0.03f;
    const PVWhatIfValues selected = PVWhatIfFromCylinder(K, 1);
    PVWhatIfValues trial = selected;
    trial[HESuctionRf] = 9;
    trial[DropOut] = 5;
    {
        WhatIfValues<16> keep;
        WritePVWhatIf(K, 1, 1, trial, selected, keep);
        EXPECT_EQ(cyl.HE.PsDropPer, 0.01f);
        EXPECT_EQ(cyl.CE.PsDropPer, 0.06f);
        EXPECT_EQ(cyl.HE.PdDropPer, 0.05f);
        EXPECT_EQ(cyl.CE.PdDropPer, 0.05f);
        EXPECT_EQ(cyl.HE.SuctionRf, 9);
    }
    EXPECT_EQ(cyl.HE.PdDropPer, 0.02f);
    EXPECT_EQ(cyl.CE.PdDropPer, 0.03f);
    EXPECT_EQ(cyl.HE.SuctionRf, 5);
}

TEST_F(DynamicUnit, UntouchedClearanceBoxLeavesTheEndItsOwnClearance)
{
    // The clearance boxes show two places; a what-if of another box runs the
    // ends' clearances to every place, and only a changed box writes its own.
    CylinderData& cyl = U.Cylinders(1);
    LoadStepCylEntry& entry = U.LoadSteps(1).Cyl(1);
    entry.HEClearance = 0.123456f;
    entry.CEClearance = 0.0987654f;
    K.PVCardCylinder = 1;
    RunPVCardLoadStep(K, 1);
    ASSERT_EQ(cyl.HE.Clearance, 0.123456f);
    PVWhatIfValues shown = PVWhatIfFromCylinder(K, 1);
    for (int i : {HEFixedClearance, CEFixedClearance}) // as the boxes read
        shown[static_cast<std::size_t>(i)] = ValVariant(FormatUS(shown[static_cast<std::size_t>(i)], "###0.00"));
    EXPECT_EQ(shown[HEFixedClearance], 12.35f);
    PVWhatIfValues trial = shown;
    trial[HESuctionRf] = 9;
    trial[CEFixedClearance] = 15;
    {
        WhatIfValues<16> keep;
        WritePVWhatIf(K, 1, 1, trial, shown, keep);
        EXPECT_EQ(cyl.HE.Clearance, 0.123456f);
        EXPECT_EQ(entry.HEClearance, 0.123456f);
        EXPECT_EQ(cyl.CE.Clearance, 0.15f);
        EXPECT_EQ(entry.CEClearance, 0.15f);
    }
    EXPECT_EQ(entry.CEClearance, 0.0987654f);
}

TEST_F(DynamicUnit, CardRangeSpansHalfTheDifferenceAndEveryPressure)
{
    DegreeTable he = Filled(150), ce = Filled(150);
    U.Cylinders(1).HE.PsPsig = 100;
    U.Cylinders(1).CE.PsPsig = 110;
    U.Cylinders(1).HE.PdPsig = 290;
    U.Cylinders(1).CE.PdPsig = 300;
    PVCardRange r = CardRange(K, 1, he, ce, 1);
    EXPECT_EQ(r.Pd, 300);
    EXPECT_EQ(r.Ps, 100);
    EXPECT_EQ(r.Top, 400);
    EXPECT_EQ(r.Bottom, 0);
    ce(200) = 450;
    he(10) = -20;
    r = CardRange(K, 1, he, ce, 1);
    EXPECT_EQ(r.Top, 450);
    EXPECT_EQ(r.Bottom, -20);
}

TEST(PressureCards, CardDrawsLiveCurvesAndBaseDotsOrBlank)
{
    const DegreeTable he = Filled(200), ce = Filled(150);
    PVCardPlot p;
    p.Top = 400;
    p.Bottom = 0;
    p.HE = &he;
    p.CE = &ce;
    p.BaseHE = &he;
    p.BaseCE = &ce;
    RecordingCanvas c(400, 300);
    DrawPVCard(c, p);
    EXPECT_EQ(c.OfKind(RecordingCanvas::Kind::Polyline, HeadEndColour).size(), 1u);
    EXPECT_EQ(c.OfKind(RecordingCanvas::Kind::Dot, CrankEndColour).size(), 360u);

    p.HeadEnd = p.CrankEnd = false;
    c.Reset();
    DrawPVCard(c, p);
    EXPECT_TRUE(c.OfKind(RecordingCanvas::Kind::Polyline).empty());
    EXPECT_EQ(c.OfKind(RecordingCanvas::Kind::Line).size(), 6u + 4u); // grid and the doubled references

    p.Top = p.Bottom;
    c.Reset();
    DrawPVCard(c, p);
    ASSERT_EQ(c.OfKind(RecordingCanvas::Kind::Text).size(), 1u);
    EXPECT_EQ(c.OfKind(RecordingCanvas::Kind::Text)[0].TextDrawn, "Blank Throw");
    EXPECT_TRUE(c.OfKind(RecordingCanvas::Kind::Line).empty());
}

TEST(TorqueEffort, OffsetDegreeRoundsHalvesToEven)
{
    struct Case {
        float offset;
        int a, degree;
    } cases[] = {{22.5f, 0, 22}, {22.5f, 1, 24}, {90, 0, 90}, {90, 300, 30}, {-10, 5, 355}, {0, 360, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        EXPECT_EQ(OffsetDegree(c.offset, c.a), c.degree);
    }
}

TEST(TorqueEffort, AxisRoundsOutToThousandsAndOnlyWidens)
{
    TorqueTable T;
    T.Max = T.ThrowMax = 2500;
    T.Min = T.ThrowMin = -2500;
    float top = -99999, bottom = 99999;
    WidenTorqueAxis(T, top, bottom);
    EXPECT_EQ(top, 3000);
    EXPECT_EQ(bottom, -4000);
    T.Max = 3000.2f;
    WidenTorqueAxis(T, top, bottom);
    EXPECT_EQ(top, 4000);
    T.Max = T.ThrowMax = 100;
    T.Min = T.ThrowMin = -100;
    WidenTorqueAxis(T, top, bottom);
    EXPECT_EQ(top, 4000);
    EXPECT_EQ(bottom, -4000);
}

TEST_F(DynamicUnit, TorqueTableShiftsByOffsetAndRestoresTheRecord)
{
    K.RodLoadThrow = -1;
    const ThrowData before = U.Throws(2);
    CrankOffsets none;
    TorqueTable plain;
    ComputeTorqueTable(K, 1, none, plain);
    ASSERT_EQ(plain.Throws, 3);
    EXPECT_EQ(U.Throws(2).NetRLWeight, before.NetRLWeight);
    EXPECT_EQ(U.Throws(2).PinReversalWeight, before.PinReversalWeight);
    EXPECT_EQ(K.RodLoadThrow, -1);

    CrankOffsets shifted;
    shifted(2) = 90;
    TorqueTable T;
    ComputeTorqueTable(K, 1, shifted, T);
    for (int a : {0, 45, 200, 300})
        EXPECT_FLOAT_EQ(T.Torque(2)(a), plain.Torque(2)((a + 90) % 360)) << a;
    EXPECT_FLOAT_EQ(T.Torque(1)(77), plain.Torque(1)(77));
    // The curve is periodic, and the mean counts 0 and 360 degrees once.
    EXPECT_FLOAT_EQ(T.Torque(0)(0), T.Torque(0)(360));
    double sum = 0;
    for (int a = 0; a < 360; ++a)
        sum += T.Torque(0)(a);
    EXPECT_NEAR(T.Mean, sum / 360, 1e-3 * std::fabs(sum / 360) + 1e-3);
    // The mean torque is the power the cylinders take from the crankshaft:
    // the unit's load less its friction and mechanical losses.
    RunLoadStep(K, 1, true, true);
    const double torqueLoad = T.Mean * K.CurSpeed / 63000;
    EXPECT_GT(torqueLoad, 0.8 * K.LastLoad);
    EXPECT_LT(torqueLoad, K.LastLoad);
}

namespace {

// Indicated power [HP] of cylinder c's card as the window draws it: the
// head-end and crank-end pressures integrated over the swept volume, each end
// on its own piston area.
double CardIndicatedHP(Kernel& K, int c)
{
    UnitData& U = K.Unit(1);
    K.PVCardCylinder = c;
    MarkThrowsForRecalc(K, -1);
    RunPVCardLoadStep(K, 1);
    K.PVCardCylinder = -1;
    const CylinderData& C = U.Cylinders(c);
    const double areaHE = Pi / 4 * (C.HE.BoreIn * C.HE.BoreIn - C.HE.RodIn * C.HE.RodIn);
    const double areaCE = Pi / 4 * (C.CE.BoreIn * C.CE.BoreIn - C.CE.RodIn * C.CE.RodIn);
    const float rodRatio = U.ConRodLengthIn / U.StrokeIn;
    double work = 0; // in-lbf per stroke inch and revolution
    for (int a = 1; a <= 360; ++a) {
        const double dx = CrankAngleToSweptFraction(static_cast<float>(a), rodRatio) -
                          CrankAngleToSweptFraction(static_cast<float>(a - 1), rodRatio);
        // The head end's volume grows with the travel, the crank end's shrinks.
        work -= areaHE * (K.PVCardCurve1(a - 1) + K.PVCardCurve1(a)) / 2 * dx;
        work += areaCE * (K.PVCardCurve2(a - 1) + K.PVCardCurve2(a)) / 2 * dx;
    }
    return work * U.StrokeIn * K.CurSpeed / (12 * 33000);
}

} // namespace

// The crank-angle windows and the performance table at one point.  Without
// valve losses and slippage the card of each cylinder encloses the gas power
// of its ends in the table (Z = 1, so the card's exponent is k); with
// slippage left out of the table's efficiency the card re-expands it, so the
// card carries the gas power of the efficiency less the slippage only.  With
// or without losses, each throw's mean torque is the power of its card.
TEST_F(DynamicUnit, CardAndTorqueGiveTheIndicatedPowerOfTheirModel)
{
    struct Case {
        const char* name;
        float maxRatioForVE; //!< 0: no slippage
        bool valveLosses;
    };
    const Case cases[] = {{"ideal cycle", 0, false}, {"slippage", 3.5f, false}, {"slippage and valve losses", 3.5f, true}};
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        U.MaxRatioForVE = cs.maxRatioForVE;
        for (int c = 1; c <= K.NumCylinders; ++c)
            for (CylinderEndData* e : {&U.Cylinders(c).HE, &U.Cylinders(c).CE})
                e->SuctionRf = e->DischargeRf = cs.valveLosses ? 5.0f : 0.0f;
        test::SetPoint(K, 1000, 80, 100, 800, 1);
        RunLoadStep(K, 1, true, true);
        ASSERT_EQ(K.LimitFlags & LimitNoGoal, 0);

        double cards = 0;
        double card[4] = {};
        for (int c = 1; c <= 3; ++c) {
            SCOPED_TRACE(c);
            card[c] = CardIndicatedHP(K, c);
            cards += card[c];
            if (cs.valveLosses) {
                EXPECT_GT(U.Cylinders(c).HE.ValveLossPower, 0);
                continue;
            }
            double expected = 0;
            for (const CylinderEndData* e : {&U.Cylinders(c).HE, &U.Cylinders(c).CE}) {
                EXPECT_EQ(e->ValveLossPower, 0);
                // Gas power in ft-lbf/min per psia of ft3: 144 / 33000 to HP.
                expected += e->GasPower * 144.0 / 33000 * (e->VE - e->VESlippage) / e->VE;
            }
            EXPECT_NEAR(card[c], expected, 0.003 * expected);
        }

        CrankOffsets none;
        TorqueTable T;
        ComputeTorqueTable(K, 1, none, T);
        for (int t = 1; t <= 3; ++t) {
            double sum = 0;
            for (int a = 0; a < 360; ++a)
                sum += T.Torque(t)(a);
            EXPECT_NEAR(sum / 360 * K.CurSpeed / 63000, card[t], 0.003 * card[t]) << "throw " << t;
        }
        EXPECT_NEAR(T.Mean * K.CurSpeed / 63000, cards, 0.003 * cards);
    }
}

// The unit caption and the axis values share the plot's left margin: each
// reads whole, and the caption keeps to mid-height where the middle value
// leaves it room.
TEST(TorqueEffort, UnitCaptionClearOfTheAxisValues)
{
    const struct {
        float top, bottom;
        bool midHeight;
    } cases[] = {{61000, 0, false}, {9000, 1000, false}, {4000, -4000, true}};
    for (const auto& k : cases) {
        RecordingCanvas c(900, 500);
        const TorquePlotFrame f = DrawTorqueAxes(c, k.top, k.bottom, "lbf-in");
        const auto texts = c.OfKind(RecordingCanvas::Kind::Text);
        const auto unit = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.TextDrawn == "lbf-in"; });
        ASSERT_NE(unit, texts.end());
        for (const auto& t : texts) {
            if (&t == &*unit)
                continue;
            const RectF& a = unit->Box;
            const RectF& b = t.Box;
            EXPECT_FALSE(a.Left < b.Right() && b.Left < a.Right() && a.Top < b.Bottom() && b.Top < a.Bottom())
                << "\"lbf-in\" covers \"" << t.TextDrawn << "\" on the axis " << k.top << " to " << k.bottom;
        }
        const double centre = unit->Box.Top + unit->Box.Height / 2;
        EXPECT_EQ(std::abs(centre - (f.PlotTop + f.PlotBottom) / 2) < 1, k.midHeight) << k.top;
    }
}

// The curves' end labels stand past the plot's right edge, whole inside the
// picture, clear of the frame, of the thick combined curve's end and of each
// other.
TEST(TorqueEffort, EndLabelsInsideThePicture)
{
    TorqueTable T;
    T.Throws = 3;
    RecordingCanvas c(900, 500);
    const TorquePlotFrame f = DrawTorqueAxes(c, 4000, -4000, "lbf-in");
    DrawTorqueCurves(c, f, T);
    const auto combined = c.OfKind(RecordingCanvas::Kind::Polyline, CombinedTorqueColour);
    ASSERT_EQ(combined.size(), 1u);
    const double curveReach = f.PlotRight + combined[0].PenUsed.Width / 2;
    std::vector<RectF> ends;
    for (const auto& t : c.OfKind(RecordingCanvas::Kind::Text)) {
        EXPECT_LE(t.Box.Left + c.TextSize(t.TextDrawn).X, c.Width()) << t.TextDrawn;
        if (t.TextDrawn.rfind(" T", 0) == 0) {
            EXPECT_GT(t.Box.Left, curveReach) << t.TextDrawn;
            ends.push_back(t.Box);
        }
    }
    // Throws 1 and 3, whose curves end together (at 0), one under the other.
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_TRUE(ends[0].Bottom() <= ends[1].Top || ends[1].Bottom() <= ends[0].Top);
}

TEST(TorqueEffort, DataTextHasOneRowPerDegree)
{
    TorqueTable T;
    T.Throws = 2;
    T.Torque(1)(0) = 1234.56f;
    const std::string s = TorqueDataText(T, "lbf-in");
    EXPECT_EQ(s.rfind("Torque Effort Data -- Degrees Crank Angle vs. Torque Demand (lbf-in)\r\n"
                      "__________________\r\nCrank Angle\tThrow-1\tThrow-2\tCombined\r\n0\t1234.6\t0.0\t0.0\r\n",
                      0),
              0u);
    std::size_t lines = 0;
    for (char ch : s)
        lines += ch == '\n';
    EXPECT_EQ(lines, 3u + 361u);
    EXPECT_NE(s.find("\r\n360\t0.0\t0.0\t0.0\r\n"), std::string::npos);
}

TEST(TorqueHarmonics, OrdersOfBuiltCurves)
{
    const auto curve = [](auto f) {
        DegreeTable t;
        for (int a = 0; a <= 360; ++a)
            t(a) = static_cast<float>(f(a * Pi / 180));
        return t;
    };
    const TorqueHarmonics second = ComputeHarmonics(curve([](double x) { return 1000 + 200 * std::sin(2 * x); }), 1);
    EXPECT_NEAR(second.Sin[2], 200, 1e-3);
    EXPECT_NEAR(second.Cos[2], 0, 1e-3);
    EXPECT_NEAR(second.Amplitude[2], 200, 1e-3);
    EXPECT_NEAR(second.Percent[2], 20, 1e-4);
    EXPECT_NEAR(second.Phase[2], 90, 1e-3);
    for (int k : {1, 3, 4, 12, 24})
        EXPECT_NEAR(second.Amplitude[k], 0, 1e-3) << k;

    const TorqueHarmonics first = ComputeHarmonics(curve([](double x) { return 1000 - 500 * std::cos(x); }), 1);
    EXPECT_NEAR(first.Cos[1], -500, 1e-3);
    EXPECT_NEAR(first.Percent[1], 50, 1e-4);
    EXPECT_NEAR(first.Phase[1], 180, 1e-3);

    // A pure cosine of order 3 with a zero mean: phase 0 and no percentage.
    const TorqueHarmonics zeroMean = ComputeHarmonics(curve([](double x) { return -300 * std::sin(3 * x); }), 1);
    EXPECT_NEAR(zeroMean.Phase[3], 270, 1e-3);
    EXPECT_EQ(zeroMean.Percent[3], 0);
}

TEST(TorqueHarmonics, OverlayBarsAreRedAboveThirtyPercent)
{
    TorqueHarmonics h;
    h.Percent[1] = 50;
    h.Percent[2] = 20;
    TorquePlotFrame f;
    f.PlotLeft = 0;
    f.PlotRight = 500;
    f.PlotTop = 0;
    f.PlotBottom = 400;
    RecordingCanvas c(600, 500);
    DrawHarmonicsOverlay(c, f, h);
    const auto red = c.OfKind(RecordingCanvas::Kind::Rectangle, Rgb(255, 0, 0));
    ASSERT_EQ(red.size(), 1u);
    EXPECT_NEAR(red[0].Box.Top, 400 - 400.0 / 8, 1e-6); // one eighth of the plot height
    EXPECT_EQ(c.OfKind(RecordingCanvas::Kind::Rectangle).size(), 24u);
    EXPECT_EQ(c.OfKind(RecordingCanvas::Kind::Text)[2].TextDrawn, "3X");

    // The bars are cross-hatched in grey, not filled: grey lines at 45
    // degrees both ways, every one inside its bar.
    for (const auto& r : c.OfKind(RecordingCanvas::Kind::Rectangle))
        EXPECT_FALSE(r.Fill.has_value());
    const RectF bar = red[0].Box;
    int rising = 0, falling = 0;
    for (const auto& l : c.OfKind(RecordingCanvas::Kind::Line, Rgb(192, 192, 192))) {
        const PointF a = l.Points[0], b = l.Points[1];
        if (a.X < bar.Left - 1e-9 || a.X > bar.Right() + 1e-9)
            continue;
        EXPECT_NEAR(std::fabs(b.X - a.X), std::fabs(b.Y - a.Y), 1e-9);
        for (const PointF& p : {a, b}) {
            EXPECT_GE(p.Y, bar.Top - 1e-9);
            EXPECT_LE(p.Y, bar.Bottom() + 1e-9);
        }
        ((b.X - a.X) * (b.Y - a.Y) > 0 ? rising : falling) += 1;
    }
    EXPECT_GT(rising, 3);
    EXPECT_GT(falling, 3);
}

TEST_F(DynamicUnit, ReportGivesTheLoadOfTheMeanTorque)
{
    K.CurSpeed = 500;
    TorqueTable T;
    T.Throws = 3;
    T.Mean = 63000;
    CrankOffsets offsets;
    offsets(2) = 90;
    const TorqueHarmonics h = ComputeHarmonics(T.Torque(0), 1);
    const std::string combined = TorqueReportText(K, 0, T, h, TorqueReportContext{1, &offsets});
    // The load is the indicated power of the card pressures, which the line
    // says, since the performance table's load differs from it.
    EXPECT_NE(combined.find("Load via Torque:\t500.00\tHP\t(indicated power of the crank-angle cylinder pressures: "
                            "their own valve-loss and slippage model, no mechanical efficiency or auxiliary load, "
                            "so not the performance table's load)\r\n"),
              std::string::npos);
    EXPECT_NE(combined.find("Throw #2 Weight:\t410.00\tlbm\r\nThrow #2 Offset:\t90\tdegrees\r\n"), std::string::npos);
    EXPECT_NE(combined.find("Speed:\t500\trpm\r\n"), std::string::npos);
    const std::string one = TorqueReportText(K, 1, T, h, TorqueReportContext{1, &offsets});
    EXPECT_EQ(one.rfind("Harmonics Just for Throw #\t1\r\nFIRST 24 HARMONICS:\r\n", 0), 0u);
    EXPECT_NE(one.find("\r\n24\t0.0\t0.0000\t0.00000\t0.00000\t0.0000\t0.0000\t\r\n"), std::string::npos);
}

TEST(CurveDataExport, RodLoadTextWithAndWithoutHeader)
{
    DegreeTable inertia = Filled(0.001f), gas = Filled(-2500.4f);
    RodLoadExport e;
    e.RpmText = "1000";
    e.Throw = 2;
    e.ViewCaption = "Gas/Inertia Rod Loads";
    e.MaxNetRLTens = 40000;
    e.MaxNetRLComp = 42500.5f;
    e.Curve = RodLoadCurve::Gas;
    e.Step = ExportStep(2);
    e.InertiaCoef = &inertia;
    e.GasForce = &gas;
    e.RpmSquared = 1e6f;
    const std::string s = RodLoadExportText(e);
    EXPECT_EQ(s.substr(0, s.find("0\t")),
              "Header:\r\nRPM: \t1000\r\nThrow\t2\r\nForce:\tGas/Inertia Rod Loads\r\nMax Tension: \t40000\r\n"
              "Max Compression: \t42500.5\r\nData for:\tInternal Gas Forces\r\n\r\nCrank Angle\t\r\n");
    EXPECT_NE(s.find("\r\n350\t-2500\r\n"), std::string::npos);
    EXPECT_EQ(s.find("\r\n360\t"), std::string::npos);

    e.Header = false;
    e.Curve = RodLoadCurve::Combined;
    const std::string data = RodLoadExportText(e);
    EXPECT_EQ(std::count(data.begin(), data.end(), '\n'), 36);
    EXPECT_EQ(data.rfind("0\t-1500\r\n10\t-1500\r\n", 0), 0u);
}

TEST(CurveDataExport, PressureCardColumnsFollowTheTickedEnds)
{
    DegreeTable he = Filled(250.125f), ce = Filled(99.5f);
    PVCardExport e;
    e.Cylinder = 3;
    e.Pd = 812.5f;
    e.Ps = 250;
    e.Step = 5;
    e.HE = &he;
    e.CE = &ce;
    const std::string s = *PVCardExportText(e);
    // The type line says what the pressures hold, as the card's area is not
    // the table's power.
    EXPECT_EQ(s.rfind("Header:\r\nCylinder No.: \t3\r\nCard Type:\tPressure-Volume (% Swept Volume) Card\t"
                      "(pressures of the crank-angle model: valve losses from piston speed, slippage as "
                      "re-expansion; the card's area is indicated power, not the table's BHP-A + BHP-VL)\r\n"
                      "Pd: \t812.5\t psig\r\nPs: \t250.0\r\n\r\n\r\nSwept Volume (%)\tHead End\tCrank End\r\n"
                      "0.00\t250.13\t99.50\r\n",
                      0),
              0u);
    EXPECT_NE(s.find("\r\n100.00\t"), std::string::npos); // 180 degrees is the full stroke

    e.HeadEnd = e.CrankEnd = false;
    EXPECT_FALSE(PVCardExportText(e).has_value());
    e.Header = false;
    e.PVCard = false;
    EXPECT_EQ(PVCardExportText(e)->rfind("0\t99.50\r\n5\t99.50\r\n", 0), 0u);
}
