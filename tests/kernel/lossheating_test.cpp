// Loss-heated cylinder discharge temperatures.
#include <gtest/gtest.h>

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

// The rise of the pressure-ratio makers takes the cylinder's flange
// pressures: card extremes that the rod-load calculation left on some ends
// change nothing, whichever ends work.
TEST_F(LossHeating, PressureRatioRiseReadsNoCardExtremes)
{
    UnitData& u = K.Unit(1);
    u.Stages(1).GasK = 1.28f;
    const struct {
        bool he, ce, tandem;
    } ends[] = {{true, true, false}, {true, false, false}, {false, true, false}, {true, true, true}};
    for (int maker : {6, 32, 33}) {
        for (const auto& c : ends) {
            SCOPED_TRACE(testing::Message() << "maker " << maker << ", head end " << c.he << ", crank end " << c.ce
                                            << ", tandem " << c.tandem);
            u.OEMID = maker;
            C().HE.Active = c.he ? True : False;
            C().CE.Active = c.ce ? True : False;
            C().NoHeatingAllowance = c.tandem ? True : False;
            float td[2][2];
            for (const bool card : {false, true}) {
                for (CylinderEndData* e : {&C().HE, &C().CE}) {
                    e->PsPsia = 100;
                    e->PdPsia = 300;
                    e->TdR = 690;
                    e->PressureMinPsia = card ? 80 : 0;
                    e->PressureMaxPsia = card ? 360 : 0;
                }
                K.LimitFlags = 0;
                EstimateCylinderTemperatures(K);
                td[card][0] = C().HE.TdR;
                td[card][1] = C().CE.TdR;
            }
            EXPECT_EQ(td[1][0], td[0][0]);
            EXPECT_EQ(td[1][1], td[0][1]);
        }
    }
}

// A unit of makers 6 and 32 solved with the detailed rod loads, with the
// connecting-rod length left blank (the box is not required) and with the
// flange-only rod loads without a pin-reversal weight: the same discharge
// temperatures and limits, since only the detailed path draws a card.
TEST(PressureRatioRise, SameWhicheverRodLoadPath)
{
    for (int maker : {6, 32}) {
        SCOPED_TRACE(testing::Message() << "maker " << maker);
        Kernel base;
        UnitBuilder(base).OneStageTwoCylinders().Maker(maker).Finish();
        UnitData& b = base.Unit(1);
        b.ConRodLengthIn = 12;
        b.BaseEfficiency = 1;
        for (int t = 1; t <= 2; ++t) {
            b.Throws(t).NetRLWeight = b.Throws(t).PinReversalWeight = 300;
            b.Throws(t).CylNum1 = b.Throws(t).CylNum2 = t;
        }
        for (int c = 1; c <= 2; ++c)
            for (CylinderEndData* e : {&b.Cylinders(c).HE, &b.Cylinders(c).CE})
                e->MaxDischargeTempF = 320;
        auto run = [&](int path) {
            auto k = std::make_unique<Kernel>(base);
            if (path == 1)
                k->Unit(1).ConRodLengthIn = 0;
            if (path == 2)
                for (int t = 1; t <= 2; ++t)
                    k->Unit(1).Throws(t).NetRLWeight = k->Unit(1).Throws(t).PinReversalWeight = 0;
            k->NoClipping = True;
            SetPoint(*k, 1000, 100, 50, 400);
            RunLoadStep(*k, 1, false, false);
            std::vector<float> out{static_cast<float>(k->LimitFlags & (LimitHighCylTemp | LimitHighTd))};
            for (int c = 1; c <= 2; ++c)
                out.insert(out.end(), {k->Unit(1).Cylinders(c).HE.TdR, k->Unit(1).Cylinders(c).CE.TdR});
            return out;
        };
        const std::vector<float> detailed = run(0);
        ASSERT_GT(base.Unit(1).Cylinders(1).HE.BoreIn, 0);
        EXPECT_EQ(run(1), detailed) << "connecting rod blank";
        EXPECT_EQ(run(2), detailed) << "flange-only rod loads";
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
