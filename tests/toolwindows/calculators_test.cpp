/*
 * Pins the calculators' arithmetic to fixed figures, mostly within half a unit of the last digit
 * written, so a changed constant or rounding rule shows up here. The calculators are called as
 * plain functions, and the tests share no state. Input that allows no result must be refused
 * visibly: by an empty optional, a negative rating, a cleared Computed flag or an effective Rf of
 * 0. Some tests change one input record step by step, so the order of their lines matters. The
 * table readers are fed text from memory and need no files.
 */
#include "toolwindows/calculators/core/CalculatorMath.h"
#include "toolwindows/calculators/core/RfCorrelations.h"
#include "toolwindows/calculators/core/RfTables.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zolt;

TEST(Clearance, WorkedValues)
{
    // Bore 10, rod 2, stroke 5: the head end sweeps 100 x pi/4 x 5 = 392.699, and the crank end
    // loses the rod's area, (100 - 4) x pi/4 x 5 = 376.991.
    const SweptVolumes v = SweptVolumesOf(10, 2, 5);
    EXPECT_NEAR(v.HeadEnd, 392.699, 5e-4);
    EXPECT_NEAR(v.CrankEnd, 376.991, 5e-4);
    EXPECT_NEAR(ClearanceVolume(v.HeadEnd, 10), 39.270, 5e-4);
    EXPECT_NEAR(*ClearancePercent(v.HeadEnd, 39.2699f), 10, 1e-4);
    EXPECT_FALSE(ClearancePercent(SweptVolumesOf(10, 2, 0).HeadEnd, 30)); // nothing swept: no percent
}

TEST(FrameDerate, WorkedValues)
{
    // Load and friction both scale with driver speed over rated speed: 1000 x 1000/1200 = 833.33
    // and 30 x 1000/1200 = 25.
    const FrameRating r = DerateFrame(1000, 1200, 30, 1000);
    EXPECT_NEAR(r.RatedBHP, 833.33, 0.01);
    EXPECT_EQ(r.RatedSpeed, 1000);
    EXPECT_NEAR(r.FrameFriction, 25, 1e-4);
    struct Case {
        float load, rated, driver;
        bool valid;
    };
    // The driver may run up to 1.3 times the rated speed: 1.3 x 1200 = 1560 passes and 1561 does
    // not. A driver speed of 0 is accepted, but a load of 0 is refused.
    const Case cases[] = {{1000, 1200, 1560, true}, {1000, 1200, 1561, false}, {1000, 99, 90, false},
                          {0, 1200, 1000, false},   {1000, 1200, 0, true}};
    // A refused case is recognised by a negative RatedBHP, so 0 still counts as a valid rating.
    for (const Case& c : cases)
        EXPECT_EQ(DerateFrame(c.load, c.rated, 30, c.driver).RatedBHP >= 0, c.valid) << c.rated << " " << c.driver;
    // The fraction is cut off, not rounded: 900.9 becomes 900 and leaves the load at 900, where
    // 901 would give about 899.
    EXPECT_EQ(DerateFrame(900, 900.9f, 30, 900).RatedBHP, 900); // speeds count in whole RPM
}

TEST(LinerClearance, WorkedValues)
{
    LinerEnd he{10, 0, 15, 4, 3, 0, LinerPorting::HalfDisc};
    // A 0.25 liner takes 0.5 off the bore. The old clearance, 15 % of 392.7 = 58.9 in3, is 16.62 %
    // of the new 354.4 in3; the porting brings it to 17.72 %.
    const auto add = EstimateLinerClearances({he, LinerEnd{}}, 0.25f, false, 5);
    ASSERT_TRUE(add[0].ClearancePct);
    EXPECT_NEAR(*add[0].ClearancePct, 17.72, 0.005);
    EXPECT_FLOAT_EQ(add[0].NewBore, 9.5f);
    EXPECT_FALSE(add[1].Computed); // an empty crank end is not estimated

    // Taking the liner out widens the bore to 10.5, and the porting volume is now subtracted: 58.9
    // in3 over 433.0 in3 is 13.61 %, which drops to 12.71 %.
    const auto removed = EstimateLinerClearances({he, he}, 0.25f, true, 5);
    EXPECT_FLOAT_EQ(removed[0].NewBore, 10.5f);
    EXPECT_NEAR(*removed[0].ClearancePct, 12.71, 0.005);
    he.BaseClearancePct = 4; // 2.73 % computed, at least 5 % when a liner comes out
    EXPECT_NEAR(*EstimateLinerClearances({he, he}, 0.25f, true, 5)[0].ClearancePct, 5.00, 1e-4);
}

TEST(LinerClearance, StopsAndLimits)
{
    const LinerEnd he{10, 0, 15, 4, 3, 0, LinerPorting::HalfDisc};
    LinerEnd thin = he;
    thin.Rod = 9.2f; // less than half an inch of bore left over the rod
    // The new bore of 9.5 leaves only 0.3 over the rod. That end keeps its new bore but gets no
    // percentage, and the other end is still estimated.
    const auto na = EstimateLinerClearances({thin, he}, 0.25f, false, 5);
    EXPECT_TRUE(na[0].Computed);
    EXPECT_FALSE(na[0].ClearancePct);
    EXPECT_FLOAT_EQ(na[0].NewBore, 9.5f);
    EXPECT_TRUE(na[1].ClearancePct);

    LinerEnd noValves = he;
    noValves.Valves = 0;
    // Unlike the thin end above, an end without valves stops the whole estimate, including the
    // sound end beside it.
    const auto stop = EstimateLinerClearances({noValves, he}, 0.25f, false, 5);
    EXPECT_FALSE(stop[0].Computed);
    EXPECT_FALSE(stop[1].Computed);
    EXPECT_FALSE(EstimateLinerClearances({he, he}, 0, false, 5)[0].Computed);

    // An additional volume counts as clearance volume: 1 in3 over the new
    // swept volume of 9.5^2 x pi/4 x 5 in3.
    LinerEnd extra = he;
    extra.AdditionalVolume = 10;
    const float without = *EstimateLinerClearances({he, he}, 0.25f, false, 5)[0].ClearancePct;
    const float with = *EstimateLinerClearances({extra, he}, 0.25f, false, 5)[0].ClearancePct;
    // Subtracting the two results cancels the base clearance and the porting, leaving 10 / 354.4 =
    // 2.82 percentage points.
    EXPECT_NEAR(with - without, 10 / (9.5 * 9.5 * 0.7853982 * 5) * 100, 1e-3);
}

TEST(UnloadingDevices, WorkedValues)
{
    EXPECT_NEAR(*UnroundedPortDiameter(1000, 650, 0.7f, 7000), 4.0603, 5e-5);
    // The estimate goes up to the next size: 4.0603 becomes 4.25, although 4.00 is nearer, so the
    // port is not smaller than computed.
    EXPECT_FLOAT_EQ(*EstimatePortDiameter(1000, 650, 0.7f, 7000), 4.25f);
    for (const auto& in : {std::array<float, 4>{0, 650, 0.7f, 7000}, {1000, 0, 0.7f, 7000}, {1000, 650, 0, 7000},
                           {1000, 650, 0.7f, 0}})
        EXPECT_FALSE(EstimatePortDiameter(in[0], in[1], in[2], in[3]));

    const auto c = EstimateDeviceClearances(7.25f, 4.5f);
    ASSERT_TRUE(c);
    const float expected[] = {116.589f, 170.313f, 128.229f, 144.133f};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR((*c)[i], expected[i], 5e-4) << i;
    EXPECT_FALSE(EstimateDeviceClearances(0, 4.5f));
}

TEST(RadialValve, WorkedValues)
{
    const RadialValveEstimate a2 = EstimateRadialValve(PoppetFamily::A2, 6.5f);
    const float a2Expected[] = {7.0f, 47.2f, 47.3f, 38.5f, 6.8f, 48.8f, 22.6f, 17.2f};
    const float a2Got[] = {a2.Suction.EFA,   *a2.Suction.Rf,   a2.Suction.Clearance,   a2.Suction.MinClearance,
                           a2.Discharge.EFA, *a2.Discharge.Rf, a2.Discharge.Clearance, a2.Discharge.MinClearance};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(a2Got[i], a2Expected[i], 0.05) << i;
    const RadialValveEstimate hs = EstimateRadialValve(PoppetFamily::HS, 6.5f);
    EXPECT_NEAR(*hs.Suction.Rf, 126.1, 0.05);
    EXPECT_NEAR(*hs.Discharge.Rf, 77.0, 0.05);
    EXPECT_FLOAT_EQ(*EstimateRadialValve(PoppetFamily::HS, 5.7f).Suction.Rf, 500); // capped
    // With no flow area there is no Rf at all; the cap of 500 must not stand in for it.
    EXPECT_FALSE(EstimateRadialValve(PoppetFamily::HS, 2.0f).Discharge.Rf);      // no flow area
}

TEST(Revenue, FourDecimalsAtEachStep)
{
    struct Case {
        float price, flow;
        int unit;
        std::int64_t money; // ten-thousandths
    };
    // The first row is 3 x 10 x 1000 x 95 % = 28500.0000. Unit 2 multiplies the daily figure by
    // 30.44 days, and unit 3 by 365.25. Rounding only at the end would give 5170 in the last row,
    // not 5205.
    const Case cases[] = {
        {3, 10, 0, 285000000}, {3, 9, 0, 256500000}, {3, 10, 2, 8675400000}, {3, 9, 2, 7807860000}, {3, 0, 3, 0},
        // 0.0015 a day (not 0.00), 0.5479 a year (0.547875 to even), 0.5205 at 95 %.
        {0.0001f, 0.0149f, 3, 5205},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RevenueCurrency(1, c.price, c.flow, 95, DaysPerTimeUnit(c.unit)), c.money) << c.flow << " " << c.unit;
}

TEST(StandardActualFlow, HandComputedCase)
{
    // Pb 14.7 psia, Tb 60 F, Zb 1; P 114.7 psia, T 85 F, Z 0.98:
    // (14.7 / 114.7) (544.67 / 519.67) (0.98 / 1).
    const auto r = ActualPerStandardFlow({14.7f, 60, 1, 114.7f, 85, 0.98f});
    ASSERT_TRUE(r);
    // Temperatures are made absolute by adding 459.67, so 60 F enters as 519.67; the ratio is
    // about 0.1316.
    EXPECT_NEAR(*r, 14.7 / 114.7 * 544.67 / 519.67 * 0.98, 1e-6);
    EXPECT_NEAR(*ActualPerStandardFlow({14.7f, 60, 1, 14.7f, 60, 1}), 1, 1e-12);
    EXPECT_FALSE(ActualPerStandardFlow({14.7f, 60, 1, 114.7f, 85, 0}));
    EXPECT_FALSE(ActualPerStandardFlow({14.7f, 60, 0, 114.7f, 85, 1}));
}

TEST(RfCorrelations, WorkedValues)
{
    EXPECT_NEAR(BaseRfFromVND(8, ValveKind::Poppet), 105.56, 0.005);
    EXPECT_NEAR(BaseRfFromVND(8, ValveKind::Plate), 160, 0.005);
    EXPECT_NEAR(BaseRfFromVND(8, ValveKind::DampedPlate), 158.89, 0.005);

    const auto rounded = [](const CommonValveTable& t) {
        std::array<std::array<int, 3>, 6> r{};
        for (int i = 0; i < 6; ++i)
            for (int k = 0; k < 3; ++k)
                r[i][k] = int(std::floor(t[i][k] + 0.5));
        return r;
    };
    const std::array<std::array<int, 3>, 6> vnd8 = {
        {{106, 160, 159}, {106, 160, 159}, {115, 175, 174}, {999, 999, 999}, {132, 200, 199}, {16, 16, 16}}};
    EXPECT_EQ(rounded(ComputeCommonValveRfs(8, 0, false)), vnd8);
    // The flag takes a quarter off this row: 105.56 x 0.75 = 79.17, 160 x 0.75 = 120 and 158.89 x
    // 0.75 = 119.17.
    EXPECT_EQ(rounded(ComputeCommonValveRfs(8, 0, true))[ActiveStandard], (std::array<int, 3>{79, 120, 119}));
    EXPECT_EQ(rounded(ComputeCommonValveRfs(4, 3, false))[DeactivatedPlug][0], 24);
    EXPECT_EQ(rounded(ComputeCommonValveRfs(8, 2, false))[DeactivatedPlug][0], 999);

    const EARfs ea = ComputeEARfs(3, 5, 4, 0);
    EXPECT_NEAR(*ea.Active, 32.01, 0.005);
    EXPECT_NEAR(*ea.ActiveFingers, 35.30, 0.005);
    EXPECT_NEAR(*ea.DeactivatedFingers, 44.13, 0.005);
    EXPECT_FALSE(ea.DeactivatedPlug);
    const EARfs none = ComputeEARfs(3, 5, 0, 0);
    EXPECT_FALSE(none.Active || none.ActiveFingers || none.DeactivatedFingers || none.DeactivatedPlug);
    // A plug narrows the valve: the active Rf rises.
    const EARfs plugged = ComputeEARfs(3, 5, 4, 1);
    EXPECT_GT(*plugged.Active, *ea.Active);
    EXPECT_TRUE(plugged.DeactivatedPlug);

    EXPECT_NEAR(*ComputeEFARf(4, 6), 29.39, 0.005);
    EXPECT_NEAR(*ComputeLARf(4, 6), 39.50, 0.005);
    EXPECT_FALSE(ComputeEFARf(4, 0));
    EXPECT_FALSE(ComputeLARf(4, 0));

    std::array<RfValves, 8> types{};
    types[0] = {100, 2};
    types[1] = {400, 2};
    // Valves act in parallel, each passing flow as 1/sqrt(Rf): 4 / (2/10 + 2/20) = 13.33, squared
    // 177.78. A plain average would give 250.
    EXPECT_NEAR(ComputeEffectiveRf(types), 177.78, 0.005);
    types[2] = {200, 13};
    types[3] = {700, 2};
    EXPECT_NEAR(ComputeEffectiveRf(types), 177.78, 0.005); // both left out
    EXPECT_EQ(ComputeEffectiveRf({}), 0);
}

TEST(RfCorrelations, RecordedValveLoss)
{
    RecordedValveLoss in{300, 750, 80, 1000, 8, 2, 15, 0.65f, 4, 4, 5, 1.27f, 12};
    const auto rf = ComputeRfMeas(in);
    ASSERT_TRUE(rf);
    EXPECT_GT(*rf, 0);
    in.ValveLossIHP = 24; // the Rf is proportional to the recorded loss
    EXPECT_NEAR(*ComputeRfMeas(in) / *rf, 2, 1e-5);
    in.Rod = 0; // a head end reads the type curves the other way round
    EXPECT_TRUE(ComputeRfMeas(in));
    in.ClearancePct = 1000; // a volumetric efficiency below 0 still gives a figure
    const auto overCleared = ComputeRfMeas(in);
    ASSERT_TRUE(overCleared);
    EXPECT_TRUE(std::isfinite(*overCleared));
    // The clearance is put back first, so that the zero stroke alone causes the refusal.
    in.ClearancePct = 15;
    in.Stroke = 0;
    EXPECT_FALSE(ComputeRfMeas(in));
}

TEST(RfCorrelations, RecordedValveLossOfARodAtOrAboveTheBore)
{
    RecordedValveLoss in{300, 750, 80, 1000, 8, 2, 15, 0.65f, 4, 4, 5, 1.27f, 12};
    const float plain = *ComputeRfMeas(in);
    in.Rod = 9; // more rod than bore: a negative swept area and a negative Rf
    // The areas go from 60 to -17, a ratio of -3.529 whose cube is -43.97; the odd power carries
    // the sign through to the Rf.
    const auto over = ComputeRfMeas(in);
    ASSERT_TRUE(over);
    // The swept area (64 - 81 against 64 - 4) enters cubed.
    EXPECT_NEAR(*over / plain, -std::pow(60.0 / 17.0, 3), 1e-3 * std::pow(60.0 / 17.0, 3));
    in.Rod = 8; // nothing swept: no figure rather than a division by zero
    EXPECT_FALSE(ComputeRfMeas(in));
}

TEST(RfTables, MakerAndListedFiles)
{
    TextInput maker("Title line, skipped\r\n"
                    "OEM,Valve,VND,Lift,Suct,Disch,Style,Ref,Notes\r\n"
                    "1,\"Plate, 5 in\",5,0.1,110,115,P,R1,x\r\n"
                    "2,Poppet,6,0.12,90,95,K,R2,y\r\n"
                    " oem ,Second heading,a,b,c,d,e,f,g\r\n"
                    "1,Plate 6 in,6,0.1,120,125,P,R3,z\r\n");
    // Rows whose first field is 1 are kept, along with OEM heading rows, matched despite case and
    // blanks. That field is then dropped, so Valve lands in column 0 and Notes in column 7.
    const RfTableRows m = ReadMakerRfs(maker, 1, 200);
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0][0], "Valve");
    EXPECT_EQ(m[1][0], "Plate, 5 in");
    EXPECT_EQ(m[2][0], "Second heading");
    EXPECT_EQ(m[3][7], "z");

    std::string text = "Title\r\nCylinder,Valve,VND,Suct,Disch\r\n";
    for (int i = 1; i <= 250; ++i)
        text += "C" + std::to_string(i) + ",SD,6,100,110\r\n";
    TextInput listed(text);
    // The limit of 200 includes the heading. Column 0 is a running number added by the reader,
    // blank for the heading, which moves the file's own fields one place right.
    const RfTableRows l = ReadListedRfs(listed, 200);
    ASSERT_EQ(l.size(), 200u); // the heading and the first 199 records
    EXPECT_EQ(l[0][0], "");
    EXPECT_EQ(l[0][1], "Cylinder");
    EXPECT_EQ(l[199][0], "199");
    EXPECT_EQ(l[199][1], "C199");
}
