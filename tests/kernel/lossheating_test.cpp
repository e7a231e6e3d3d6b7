// Loss-heated cylinder discharge temperatures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "kernel/Kernel.h"
#include "kernel/LimitBits.h"
#include "kernel/LossHeating.h"
#include "kernel/Runs.h"
#include "testsupport/UnitBuilder.h"

using namespace zolt;
using namespace zolt::test;

namespace {

class LossHeating : public ::testing::Test {
protected:
    void SetUp() override
    {
        UnitBuilder(K).OneStageOneCylinder().Finish();
        UnitData& u = K.Unit(1);
        u.PowerFactor = 0.005f;
        u.Stages(1).TdR = 750;
        for (CylinderEndData* e : {&C().HE, &C().CE}) {
            e->GasPower = 100;
            e->ValveLossPower = 10;
            e->ParasiticPower = 0;
            e->TsR = 560;
            e->TdR = 760;
            e->MaxDischargeTempF = 400;
        }
    }
    CylinderData& C() { return K.Unit(1).Cylinders(1); }
    Kernel K;
};

} // namespace

TEST_F(LossHeating, LeadingEndAboveTheStageTemperature)
{
    // T = 560 + 220 x 200 / 200 = 780; new Td = 0.3 x 760 + 0.7 x 780.
    EstimateCylinderTemperatures(K);
    EXPECT_FLOAT_EQ(C().HE.TdR, 774.0f);
    EXPECT_FLOAT_EQ(C().CE.TdR, 774.0f);
}

TEST_F(LossHeating, LeadingEndBelowTheStageTemperature)
{
    C().HE.TdR = 740; // T = 560 + 220 x 180 / 200 = 758; 750 + |758 - 740|
    EstimateCylinderTemperatures(K);
    EXPECT_FLOAT_EQ(C().HE.TdR, 768.0f);
}

TEST_F(LossHeating, SecondCallDoesNotHeatAgain)
{
    EstimateCylinderTemperatures(K);
    EstimateCylinderTemperatures(K);
    EXPECT_FLOAT_EQ(C().HE.TdR, 774.0f);
    K.Unit(1).OEMID = 6;
    EstimateCylinderTemperatures(K); // starts again from the solved 760
    const float once = C().HE.TdR;
    EstimateCylinderTemperatures(K);
    EXPECT_FLOAT_EQ(C().HE.TdR, once);
}

TEST_F(LossHeating, CrankEndBypassingToDischargeBreathesDischargeGas)
{
    C().CE.Active = False;
    C().CE.BypassUsePs = False;
    EstimateCylinderTemperatures(K);
    EXPECT_FLOAT_EQ(C().CE.TdR, C().HE.TdR);
    EXPECT_FLOAT_EQ(C().CE.TsR, C().HE.TdR);
}

TEST_F(LossHeating, LimitBitsOnAdiabaticAndOnEstimate)
{
    C().HE.MaxDischargeTempF = 305; // 764.67 degR: adiabatic 760 passes, estimate 774 does not
    EstimateCylinderTemperatures(K);
    EXPECT_EQ(K.LimitFlags & LimitHighTd, 0);
    EXPECT_TRUE(K.WarningFlags & WarnHighCylTemp);
    C().HE.MaxDischargeTempF = 290;
    EstimateCylinderTemperatures(K);
    EXPECT_TRUE(K.LimitFlags & LimitHighTd);
}

// The end solution's cylinder-temperature bit goes for the general codes: the
// solved temperature (760 degR) is judged again on the active end that leads
// the estimate only, by the discharge-temperature bit; a crank end above its
// own limit behind an active head end sets nothing.
TEST_F(LossHeating, SolvedTemperatureJudgedOnTheLeadingEndOnly)
{
    const struct {
        float heLimitF, ceLimitF;
        bool headActive, highTd;
    } cases[] = {
        {290, 400, true, true}, {400, 290, true, false}, {400, 290, false, true}, {400, 400, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heLimitF << " " << c.ceLimitF << " head end active " << c.headActive);
        C().HE.Active = c.headActive ? True : False;
        C().HE.MaxDischargeTempF = c.heLimitF;
        C().CE.MaxDischargeTempF = c.ceLimitF;
        K.LimitFlags = LimitHighCylTemp; // as the end solution leaves it
        EstimateCylinderTemperatures(K);
        EXPECT_EQ(K.LimitFlags & LimitHighCylTemp, 0);
        EXPECT_EQ((K.LimitFlags & LimitHighTd) != 0, c.highTd);
    }
}

TEST_F(LossHeating, PressureRatioRiseIsBetweenOneAndFifteenDegrees)
{
    UnitData& u = K.Unit(1);
    u.OEMID = 6;
    u.Stages(1).GasK = 1.28f;
    for (CylinderEndData* e : {&C().HE, &C().CE}) {
        e->PsPsia = 100;
        e->PdPsia = 300;
    }
    // O = 600 / 200; Tc = O^(1 - 1/k) x 560 = about 712.
    EstimateCylinderTemperatures(K);
    EXPECT_FLOAT_EQ(C().HE.TdR, 761.0f); // 760 lies above Tc: at least 1
    for (CylinderEndData* e : {&C().HE, &C().CE})
        e->TdR = 640; // Tc lies 60 above: at most 15
    EstimateCylinderTemperatures(K);
    EXPECT_FLOAT_EQ(C().HE.TdR, 655.0f);
}

// The rise of the pressure-ratio makers takes the cylinder's card: with both
// ends working the summed pressures of the two ends (flanges twice, card
// extremes once), with one end working (or a tandem section) that end's
// card, the ratio 1 where an end has no card.  Expected values are worked
// here from the ratio: Tc = O^x x T0, x = (1 - 1/k + OneMinusInvK) / 2, each
// end gaining Tc - Td held to 1 .. 15 degR.
TEST_F(LossHeating, PressureRatioRiseReadsTheCard)
{
    UnitData& u = K.Unit(1);
    const double k = 1.28;
    u.Stages(1).GasK = static_cast<float>(k);
    u.Stages(1).OneMinusInvK = static_cast<float>(1 - 1 / k);
    const double x = ((1 - 1 / k) + (1 - 1 / k)) / 2;
    const struct {
        bool he, ce, tandem, card;
        double ratio; // the cylinder's card ratio O
    } cases[] = {
        // (2 x 600 + 2 x 340) / (2 x 200 + 2 x 85): both cards
        {true, true, false, true, (2.0 * 600 + 680) / (2.0 * 200 + 170)},
        {true, true, false, false, 600.0 / 200},               // no card: the flange ratio
        {true, false, false, true, (2.0 * 300 + 340) / (2.0 * 100 + 85)},
        {false, true, false, true, (2.0 * 300 + 340) / (2.0 * 100 + 85)},
        {true, false, false, false, 1},
        {true, true, true, true, (2.0 * 300 + 340) / (2.0 * 100 + 85)}, // a tandem section: its head end's card
    };
    for (int maker : {6, 32, 33}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "maker " << maker << ", head end " << c.he << ", crank end " << c.ce
                                            << ", tandem " << c.tandem << ", card " << c.card);
            u.OEMID = maker;
            C().HE.Active = c.he ? True : False;
            C().CE.Active = c.ce ? True : False;
            C().NoHeatingAllowance = c.tandem ? True : False;
            for (CylinderEndData* e : {&C().HE, &C().CE}) {
                e->PsPsia = 100;
                e->PdPsia = 300;
                e->TsR = 560;
                e->TdR = 700;
                e->PressureMinPsia = c.card ? 85 : 0;
                e->PressureMaxPsia = c.card ? 340 : 0;
                e->MaxDischargeTempF = 700 + 5 - 459.67f; // 5 degR above the solved temperature
            }
            const double Tc = std::pow(c.ratio, x) * 560;
            const double rise = std::min(15.0, std::max(1.0, Tc - 700));
            K.LimitFlags = 0;
            EstimateCylinderTemperatures(K);
            EXPECT_NEAR(C().HE.TdR, 700 + rise, 1e-3);
            EXPECT_NEAR(C().CE.TdR, 700 + rise, 1e-3);
            EXPECT_EQ((K.LimitFlags & LimitHighCylTemp) != 0, rise > 5);
        }
    }
}

namespace {

// Two cylinders (bores 10 and 8 in) of one stage on throws of their own, one
// valve per side: valve losses wide enough to lift the card beyond the
// flanges.
void BuildCardUnit(Kernel& k, int maker)
{
    UnitBuilder(k).OneStageTwoCylinders().Maker(maker).Finish();
    UnitData& b = k.Unit(1);
    b.ConRodLengthIn = 12;
    b.BaseEfficiency = 1;
    for (int t = 1; t <= 2; ++t) {
        b.Throws(t).NetRLWeight = b.Throws(t).PinReversalWeight = 300;
        b.Throws(t).CylNum1 = b.Throws(t).CylNum2 = t;
    }
    for (int c = 1; c <= 2; ++c) {
        for (CylinderEndData* e : {&b.Cylinders(c).HE, &b.Cylinders(c).CE}) {
            e->SuctionValves = e->DischargeValves = 1;
            e->MaxDischargeTempF = 600;
        }
    }
    k.NoClipping = True;
}

} // namespace

// A point of makers 6, 32 and 33 against the card the pressure-volume window
// draws for each cylinder: the rise worked here from that card by the
// ratio rule (both ends working: summed flanges twice and card extremes once)
// is each end's, and a limit 5 degR above the solved temperature is crossed
// where the rise exceeds 5 degR.
TEST(PressureRatioRise, RiseAndLimitFromTheCardDrawn)
{
    for (int maker : {6, 32, 33}) {
        for (int c = 1; c <= 2; ++c) {
            SCOPED_TRACE(testing::Message() << "maker " << maker << ", cylinder " << c);
            Kernel k;
            BuildCardUnit(k, maker);
            k.PVCardCylinder = c;
            k.CrankAngleStep = k.CrankAngleStepSetting = 1;
            SetPoint(k, 1000, 100, 50, 400);
            RunLoadStep(k, 1, false, false);
            ASSERT_NE(k.LastLoad, InvalidResult);
            // The card drawn, in psia.
            double lo[2] = {1e30, 1e30}, hi[2] = {-1e30, -1e30};
            for (int a = 0; a <= 360; ++a) {
                const double p[2] = {k.PVCardCurve1(a) + k.AtmCopy, k.PVCardCurve2(a) + k.AtmCopy};
                for (int i = 0; i < 2; ++i) {
                    lo[i] = std::min(lo[i], p[i]);
                    hi[i] = std::max(hi[i], p[i]);
                }
            }
            const CylinderData& C = k.Unit(1).Cylinders(c);
            const StageData& S = k.Unit(1).Stages(1);
            const double O = (2.0 * (C.HE.PdPsia + C.CE.PdPsia) + hi[0] + hi[1]) /
                             (2.0 * (C.HE.PsPsia + C.CE.PsPsia) + lo[0] + lo[1]);
            const double x = ((1 - 1 / double(S.GasK)) + S.OneMinusInvK) / 2;
            const double Tc = std::pow(O, x) * C.HE.TsR;
            ASSERT_GT(O, double(C.HE.PdPsia) / C.HE.PsPsia);
            double rise[2];
            for (int i = 0; i < 2; ++i) {
                const double solved = k.Run.EndMemo(c, i).SolvedTdR;
                rise[i] = std::min(15.0, std::max(1.0, Tc - solved));
                EXPECT_NEAR((i == 0 ? C.HE : C.CE).TdR, solved + rise[i], 0.01) << "end " << i;
            }
            EXPECT_GT(rise[0], 5.0);

            // The cylinder's ends limited 5 degR above their solved temperature.
            Kernel l;
            BuildCardUnit(l, maker);
            for (int i = 0; i < 2; ++i) {
                CylinderEndData& e = i == 0 ? l.Unit(1).Cylinders(c).HE : l.Unit(1).Cylinders(c).CE;
                e.MaxDischargeTempF = k.Run.EndMemo(c, i).SolvedTdR + 5 - 459.67f;
            }
            SetPoint(l, 1000, 100, 50, 400);
            RunLoadStep(l, 1, false, false);
            EXPECT_TRUE(l.LimitFlags & LimitHighCylTemp);
        }
    }
}

// A unit of makers 6, 32 and 33 solved with the detailed rod loads, with
// flange-only rod loads (no reciprocating weights) and with the crank angles
// of the pressure-volume window offset by 37 degrees: the same card, so the
// same discharge temperatures and limits.  With the connecting-rod length
// left blank the card is drawn without the rod's angularity: the ends rise
// by nearly as much, and pass their limit as with the rod.
TEST(PressureRatioRise, CardWhicheverRodLoadPath)
{
    for (int maker : {6, 32, 33}) {
        SCOPED_TRACE(testing::Message() << "maker " << maker);
        Kernel base;
        BuildCardUnit(base, maker);
        for (int c = 1; c <= 2; ++c)
            for (CylinderEndData* e : {&base.Unit(1).Cylinders(c).HE, &base.Unit(1).Cylinders(c).CE})
                e->MaxDischargeTempF = 320;
        base.CrankAngleStep = base.CrankAngleStepSetting = 5;
        auto run = [&](int path) {
            auto k = std::make_unique<Kernel>(base);
            if (path == 1)
                k->Unit(1).ConRodLengthIn = 0;
            if (path == 3)
                k->CrankPhaseDeg = 37;
            if (path == 2)
                for (int t = 1; t <= 2; ++t)
                    k->Unit(1).Throws(t).NetRLWeight = k->Unit(1).Throws(t).PinReversalWeight = 0;
            k->NoClipping = True;
            SetPoint(*k, 1000, 100, 50, 400);
            RunLoadStep(*k, 1, false, false);
            std::vector<float> out{static_cast<float>(k->LimitFlags & (LimitHighCylTemp | LimitHighTd))};
            for (int c = 1; c <= 2; ++c) {
                for (int i = 0; i < 2; ++i) {
                    const CylinderEndData& e = i == 0 ? k->Unit(1).Cylinders(c).HE : k->Unit(1).Cylinders(c).CE;
                    out.push_back(e.TdR - k->Run.EndMemo(c, i).SolvedTdR);
                }
            }
            return out;
        };
        const std::vector<float> detailed = run(0);
        ASSERT_GT(base.Unit(1).Cylinders(1).HE.BoreIn, 0);
        EXPECT_EQ(run(2), detailed) << "flange-only rod loads";
        EXPECT_EQ(run(3), detailed) << "crank angles offset";
        for (std::size_t i = 1; i < detailed.size(); ++i)
            EXPECT_GT(detailed[i], 5.0f) << "the card lifts end " << i;
        const std::vector<float> blank = run(1);
        EXPECT_EQ(blank[0], detailed[0]) << "limits without the connecting rod";
        for (std::size_t i = 1; i < blank.size(); ++i) {
            EXPECT_NEAR(blank[i], detailed[i], 0.1f * detailed[i]) << "without the connecting rod, end " << i;
        }
    }
}

TEST_F(LossHeating, Maker39EqualisesSuctionTemperatures)
{
    K.Unit(1).OEMID = 39;
    C().HE.Active = False;
    C().HE.TsR = 580;
    EstimateCylinderTemperatures(K);
    EXPECT_FLOAT_EQ(C().CE.TsR, 580.0f);
    EXPECT_FLOAT_EQ(C().HE.TdR, 760.0f);
}

TEST_F(LossHeating, NonLubricatedLimitEvenOnInactiveEnd)
{
    UnitData& u = K.Unit(1);
    u.OEMID = 33;
    C().LubeFactor = 0.95f;
    C().CE.Active = False;
    C().HE.TdR = 700;
    C().CE.TdR = 770;
    EstimateCylinderTemperatures(K);
    EXPECT_TRUE(K.LimitFlags & LimitNonLube);
}

// Maker 24's non-lubricated cylinders run 8 degR above their solved
// temperature, but the limits hold for the solved temperature as the end
// solution tested it: a limit between the two sets no bit in the run.
TEST(LossHeatingMaker24, LimitsHoldForTheTemperatureBeforeTheNonLubeAllowance)
{
    Kernel K;
    UnitBuilder(K).OneStageOneCylinder().Maker(24).Finish();
    UnitData& u = K.Unit(1);
    CylinderData& C = u.Cylinders(1);
    C.LubeFactor = 1.0f;
    SetPoint(K, 1000, 80, 100, 300);
    const float solvedF = C.HE.TdR - 459.67f; // lubricated: no allowance
    C.LubeFactor = 0.95f;
    const struct {
        float limitAboveF;
        bool bits;
    } cases[] = {{4, false}, {-4, true}};
    for (const auto& c : cases) {
        C.HE.MaxDischargeTempF = C.CE.MaxDischargeTempF = solvedF + c.limitAboveF;
        K.LimitFlags = 0;
        SetPoint(K, 1000, 80, 100, 300);
        ASSERT_FLOAT_EQ(C.HE.TdR - 459.67f, solvedF + 8) << c.limitAboveF;
        EXPECT_EQ((K.LimitFlags & LimitHighCylTemp) != 0, c.bits) << "end solution " << c.limitAboveF;
        RunLoadStep(K, 1, false, true);
        EXPECT_EQ((K.LimitFlags & LimitHighCylTemp) != 0, c.bits) << "run " << c.limitAboveF;
        EXPECT_EQ((K.LimitFlags & LimitHighTd) != 0, c.bits) << "run " << c.limitAboveF;
    }
}
