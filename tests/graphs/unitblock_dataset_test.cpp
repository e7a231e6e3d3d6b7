// The unit-block dataset: the fixed-width text controllers read and its
// spreadsheet form.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

#include "foundation/core/NumberText.h"
#include "graphs/unitblock/UnitBlock.h"
#include "graphs/unitblock/UnitBlockDataset.h"
#include "kernel/Kernel.h"

using namespace zolt;

namespace {

// Counts matches that do not overlap, because each search resumes past the whole previous match:
// "==" is found twice in "=====". The text sought must not be empty, since the position advances
// by its length.
int CountOf(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size()))
        ++n;
    return n;
}

//! A two-stage unit's block filled by hand: two load steps, one with a
//! deactivated end on stage 1.
struct TwoStageBlock : ::testing::Test {
    Kernel K;
    UnitBlockSet set;
    void SetUp() override
    {
        UnitData& u = K.Unit(1);
        u.NumStages = 2;
        u.MinRPM = 700;
        u.MaxRPM = 1200;
        u.GrossBHPAdj = 1.0f;
        u.GrossFlowAdj = 0.985f;
        u.MinPs = 20;
        u.MaxPs = 120;
        u.MinPd = 400;
        u.MaxPd = 1000;
        u.MinTs(1) = 60;
        u.MaxTs(1) = 100;
        u.MinTs(2) = 110;
        u.MaxTs(2) = 130;
        u.Stages(1).SG = 0.65f;
        u.Stages(2).SG = 0.66f;
        UnitBlockData& b = set.UnitBlock;
        b.NumberOfLoadSteps = 2;
        // One row per load step, with the columns A1Mod, A3Mod and D3Mod of stage 1. D3Mod is zero
        // in step 1, where nothing is deactivated, and positive in step 2, so the golden table
        // shows both cases.
        const float a1[2][3] = {{1.588751e-2f, 2.128995e-7f, 0}, {1.185524e-2f, 1.572482e-7f, 6.227647e-8f}};
        for (int n = 1; n <= 2; ++n) {
            UnitBlockStep& st = b.Steps(n);
            st.A1Mod(1) = a1[n - 1][0];
            st.A3Mod(1) = a1[n - 1][1];
            st.D3Mod(1) = a1[n - 1][2];
            st.EffClr(1) = st.Qore(1) = 0.14f;
            // Stage 2 gets no D3Mod and stage 1 no RL. The golden text expects zeros there, so the
            // tests rely on a new block starting at zero. The same holds for PsDrop(2),
            // PsDropPer(2) and PdDropPer(2).
            st.A1Mod(2) = 3.852812e-3f;
            st.A3Mod(2) = 1.117607e-8f;
            st.EffClr(2) = 0.155f;
            st.Qore(2) = 0.16f;
            // The only arrangement code that differs between the two steps. It appears in the last
            // column, RL23, as 0 and then 1.
            st.RL(2) = n == 2 ? 1.0f : 0.0f;
        }
        for (int s = 1; s <= 2; ++s) {
            b.MinVEe(s) = 0.1f;
            b.RLC(s) = 60000;
            b.RLT(s) = 55000;
            b.GasK(s) = s == 1 ? 1.28f : 1.27f;
            // An absolute temperature in degrees Rankine: 350 degF + 459.67.
            b.MaxTdR(s) = 809.67f;
            // The FADJ values belong to the set, not to the block inside it. The fixed-width text
            // does not print them; the clipboard form does.
            set.StageFADJ(s) = s == 1 ? 17.25f : 16.5f;
        }
        // The text labels the two areas of stage s as RLs1 (head end) and RLs2 (crank end). For
        // stage 1, 132.7323 is pi/4 x 13^2, and the crank end is smaller by a 2.25 in rod, 3.9761.
        b.AreaHE(1) = 132.7323f;
        b.AreaCE(1) = 128.7562f;
        b.AreaHE(2) = 63.61725f;
        b.AreaCE(2) = 59.64117f;
        b.PsDrop(1) = 1.5f;
        b.PsDropPer(1) = 0.01f;
        b.PdDrop(1) = 7;
        b.PdDropPer(1) = 0.02f;
        b.PdDrop(2) = 5;
        // The interstage limit is absolute: 600 plus the 14.7 of atmospheric pressure. Stage 2 is
        // the last stage, so it has no such limit and no line in the text.
        b.MaxStgPressAbs(1) = 614.7f;
        b.AtmPress = 14.7f;
        b.MaxAuxHP = 30;
        b.TorqueMinAdj = 0.6f;
        b.TorqueMaxAdj = 1;
        // No DriverHP is set here, and the golden text shows this same 1500 as DriverRatedBHP.
        b.RatedBHP = 1500;
        b.RatedRPM = 1200;
        b.Ax = 39.60944f;
        b.Bx = 0.04655302f;
    }
};

// The coefficients are printed with eight significant digits, one more than was typed, so the
// nearest float shows through: 2.128995e-7f becomes 2.1289949E-07. Change an input above and its
// digits here must be worked out from the float, not copied from the literal.
const char* const GoldenTwoStage =
    "LS_#        A1Mod1         A3Mod1         D3Mod1    EffClr1      Qore1   RL13\r\n"
    "========================================================================================\r\n"
    "001: 1.5887510E-02  2.1289949E-07  0.0000000E+00   0.140000   0.140000     0\r\n"
    "002: 1.1855240E-02  1.5724819E-07  6.2276470E-08   0.140000   0.140000     0\r\n"
    "========================================================================================\r\n"
    "LS_#        A1Mod2         A3Mod2         D3Mod2    EffClr2      Qore2   RL23\r\n"
    "========================================================================================\r\n"
    "001: 3.8528121E-03  1.1176070E-08  0.0000000E+00   0.155000   0.160000     0\r\n"
    "002: 3.8528121E-03  1.1176070E-08  0.0000000E+00   0.155000   0.160000     1\r\n"
    "========================================================================================\r\n"
    "           MinVEe1: 0.1\r\n"
    "              RLC1: 60000\r\n"
    "              RLT1: 55000\r\n"
    "              RL11: 132.7323\r\n"
    "              RL12: 128.7562\r\n"
    "             GasK1: 1.28\r\n"
    "           PsDrop1: 1.5\r\n"
    "        PsDropPer1: 0.01\r\n"
    "           PdDrop1: 7\r\n"
    "        PdDropPer1: 0.02\r\n"
    "           MaxTdR1: 809.67\r\n"
    "========================================================================================\r\n"
    "           MinVEe2: 0.1\r\n"
    "              RLC2: 60000\r\n"
    "              RLT2: 55000\r\n"
    "              RL21: 63.61725\r\n"
    "              RL22: 59.64117\r\n"
    "             GasK2: 1.27\r\n"
    "           PsDrop2: 0\r\n"
    "        PsDropPer2: 0\r\n"
    "           PdDrop2: 5\r\n"
    "        PdDropPer2: 0\r\n"
    "           MaxTdR2: 809.67\r\n"
    "========================================================================================\r\n"
    "          AtmPress: 14.7\r\n"
    "          MaxAuxHP: 30\r\n"
    "      TorqueMinAdj: 0.6\r\n"
    "      TorqueMaxAdj: 1\r\n"
    "          RatedBHP: 1500\r\n"
    "          RatedRPM: 1200\r\n"
    "    DriverRatedBHP: 1500\r\n"
    "            MinRPM: 700\r\n"
    "            MaxRPM: 1200\r\n"
    "   MaxStgPressAbs1: 614.7\r\n"
    "                Ax: 39.60944\r\n"
    "                Bx: 0.04655302\r\n"
    "          Load_Adj: 1.000\r\n"
    "          Flow_Adj: 0.985\r\n"
    " NumberOfLoadSteps: 2\r\n"
    "\r\n"
    " *** Caution: Actual maximum load may be lower than Rated Load due to driver limits.   ***\r\n";

} // namespace

// Compares the whole text byte for byte, so padding, line ends, the order of the lines and the
// number format are all fixed by it.
TEST_F(TwoStageBlock, DatasetTextIsTheGoldenText)
{
    EXPECT_EQ(UnitBlockDatasetText(K, set), GoldenTwoStage);
}

// Only lines are counted, so stages 3 to 6 and load step 3 may stay unfilled. For two stages and
// three steps the sum is 2 x 19 + 15 = 53: 12 table lines, 24 constant lines, 14 unit lines, one
// interstage limit, the empty line and the caution.
TEST_F(TwoStageBlock, LineCountsFollowTheStageCount)
{
    set.UnitBlock.NumberOfLoadSteps = 3;
    for (int stages = 1; stages <= 6; ++stages) {
        K.Unit(1).NumStages = stages;
        const std::string t = UnitBlockDatasetText(K, set);
        // Per stage: a table of header, two rules and N rows, and twelve
        // constant lines; then 13 unit lines, one interstage limit per stage
        // but the last, an empty line and the caution.
        EXPECT_EQ(CountOf(t, "\r\n"), stages * (3 + 16) + 15) << stages;
        EXPECT_EQ(CountOf(t, "MaxStgPressAbs"), stages - 1) << stages;
    }
}

TEST_F(TwoStageBlock, NegativeConstantsKeepTheirSignInEveryColumn)
{
    // Every decimal magnitude a 32-bit float can hold.
    for (int e = -38; e <= 38; ++e) {
        // The two mantissas lie near the bottom and the top of a decade, so rounding is tried at
        // both ends of each exponent.
        for (float m : {1.0f, 9.876543f}) {
            const float v = -m * std::pow(10.0f, static_cast<float>(e));
            // 9.876543 x 10^38 is beyond the largest float and becomes infinite, so that case is
            // skipped. A value that underflowed to zero would have no magnitude to check.
            if (!std::isfinite(v) || v == 0.0f)
                continue;
            UnitBlockStep& st = set.UnitBlock.Steps(1);
            // One value goes into all three coefficient columns, so a sign is tried in each column
            // and next to another signed number.
            st.A1Mod(1) = st.A3Mod(1) = st.D3Mod(1) = v;
            st.EffClr(1) = -0.123456f;
            st.Qore(1) = -12.5f;
            // Step 1 carries the negative values. Step 2 keeps the fixture's non-negative ones and
            // serves as the reference width below.
            const std::string row = LoadStepBlockText(set.UnitBlock, 1, 1);
            // The first column may widen by the sign; the others take it from their gap.
            EXPECT_LE(row.size(), LoadStepBlockText(set.UnitBlock, 2, 1).size() + 1) << row;
            // Splitting at white space is itself the check on the gaps: if a sign used up the
            // whole gap before it, two columns would merge into one word and the values after it
            // would shift.
            std::istringstream in(row);
            std::string label, a1, a3, d3, eff, qore;
            in >> label >> a1 >> a3 >> d3 >> eff >> qore;
            // Eight significant digits round by at most 5e-8 of the value, so a tolerance of 1e-7
            // accepts correct rounding but not a lost digit or sign.
            for (const std::string& x : {a1, a3, d3})
                EXPECT_NEAR(StrToDoubleC(x.c_str()), v, std::fabs(v) * 1e-7) << row;
            EXPECT_EQ(eff, "-0.123456");
            EXPECT_EQ(qore, "-12.500000");
        }
    }
}

// The gross adjustments reach the controller with every digit typed, at
// least three places.
TEST_F(TwoStageBlock, GrossAdjustmentsKeepTheirDigits)
{
    // Short values are padded to three places (1.5 gives 1.500), while longer ones keep their
    // digits without float noise (1.0125 stays 1.0125).
    const std::pair<float, const char*> cases[] = {
        {1.0125f, "1.0125"}, {0.98765f, "0.98765"}, {1.0f, "1.000"}, {0.985f, "0.985"}, {1.5f, "1.500"}, {12.34567f, "12.34567"},
    };
    for (const auto& [v, shown] : cases) {
        K.Unit(1).GrossBHPAdj = v;
        K.Unit(1).GrossFlowAdj = v;
        const std::string t = UnitBlockDatasetText(K, set);
        // The line end belongs to the pattern, so surplus digits after the expected ones fail the
        // search.
        EXPECT_NE(t.find("          Load_Adj: " + std::string(shown) + "\r\n"), std::string::npos) << v;
        EXPECT_NE(t.find("          Flow_Adj: " + std::string(shown) + "\r\n"), std::string::npos) << v;
    }
}

TEST_F(TwoStageBlock, DynamicGasKAndFuelModelLines)
{
    // Only stage 2 switches to the dynamic form. Stage 1 keeps its constant GasK line in the same
    // text, which shows that the choice is made per stage.
    StageData& st = K.Unit(1).Stages(2);
    st.UseDynamicGasK = True;
    st.CpCoef(0) = 6.5f;
    st.CpCoef(1) = 0.01f;
    st.CpCoef(2) = -2e-6f;
    st.CpCoef(3) = 1e-9f;
    std::string t = UnitBlockDatasetText(K, set);
    EXPECT_NE(t.find("             GasK1: 1.28\r\n"), std::string::npos);
    // The constant must be gone, not merely joined by the coefficients. Four coefficient lines and
    // the switch take its place between RL22 and PsDrop2.
    EXPECT_EQ(t.find("             GasK2:"), std::string::npos);
    EXPECT_NE(t.find("           PdDrop1: 7\r\n"), std::string::npos);
    EXPECT_NE(t.find("              RL22: 59.64117\r\n"
                     "         GasK2_A0: 6.5\r\n"
                     "         GasK2_B0: 0.01\r\n"
                     "         GasK2_C0: -2E-06\r\n"
                     "         GasK2_D0: 1E-09\r\n"
                     "   UseDynamicGasK2: True\r\n"
                     "           PsDrop2: 0\r\n"),
              std::string::npos)
        << t;

    // The driver's own power now replaces the unit's 1500 in DriverRatedBHP, and the fuel block
    // follows the caution that otherwise ends the text.
    DriverConstraintData& d = K.Constraints.DriverConstraints(1);
    d.DriverHP = 1400;
    d.MaxFuelRate = 9000;
    d.FuelA0 = 1200;
    d.FuelA1 = 6.5f;
    d.FuelA2 = -0.00125f;
    d.FuelB0 = 0.3f;
    d.FuelB1 = -0.00025f;
    t = UnitBlockDatasetText(K, set);
    EXPECT_NE(t.find("    DriverRatedBHP: 1400\r\n"), std::string::npos);
    // With these coefficients, Load 1000 and RPM 1000 give 1200 + 1000 x (6.5 - 1.25) - 9000 x
    // (0.3 - 0.25) = 6000. The last line has no line end.
    const std::string tail = "\r\n\r\n\r\n *** Coefficients for predicting Fuel Usage: ***\r\n"
                             " *** Fuel Usage(Load, RPM) = a0 + Load*(a1 + Load*a2) - MaxFuelRate * (b0 + b1*RPM)    ***\r\n"
                             " ***          a0 =            1200  ***\r\n"
                             " ***          a1 =             6.5  ***\r\n"
                             " ***          a2 =        -0.00125  ***\r\n"
                             " ***          b0 =             0.3  ***\r\n"
                             " ***          b1 =        -0.00025  ***\r\n"
                             " *** MaxFuelRate =            9000  ***";
    // The sizes are unsigned: with a text shorter than the tail the subtraction below would wrap
    // and substr would throw, so the test stops here instead.
    ASSERT_GE(t.size(), tail.size());
    EXPECT_EQ(t.substr(t.size() - tail.size()), tail);
}

TEST_F(TwoStageBlock, ClipboardFormIsTabSeparatedWithItsOwnTail)
{
    DriverConstraintData& d = K.Constraints.DriverConstraints(1);
    d.MaxFuelRate = 9000;
    d.FuelA0 = 1200;
    // In a tuning row, columns 0 to 3 are a0 to a3 and 4 to 7 are b0 to b3. With a0 = b0 = 1 and
    // the rest zero a row is neutral. The 0.01 set as a1 of row 2 must then show up in the load
    // table only.
    AuxTuneData& a = K.Constraints.AuxTune(1);
    for (int r = 1; r <= 7; ++r)
        a.Row(r)(0) = a.Row(r)(4) = 1;
    a.Row(2)(1) = 0.01f;
    const std::string window = UnitBlockDatasetText(K, set);
    // The analysis text has blanks at both ends, and the expected ending below shows them trimmed.
    const std::string c = UnitBlockClipboardText(K, set, window, true, "  Report\r\nWARNINGS: Ps near its limit  ");
    const std::string head = "LS_#\tA1Mod1\tA3Mod1\tD3Mod1\tEffClr1\tQore1\tRL13\r\n"
                             "001:\t1.5887510E-02\t2.1289949E-07\t0.0000000E+00\t0.140000\t0.140000\t0\r\n"
                             "002:\t1.1855240E-02\t1.5724819E-07\t6.2276470E-08\t0.140000\t0.140000\t0\r\n"
                             "LS_#\tA1Mod2\tA3Mod2";
    EXPECT_EQ(c.substr(0, head.size()), head);
    // Labels lose their padding, and stage 2 follows stage 1 directly because the rule between
    // them is dropped.
    EXPECT_NE(c.find("\r\nMaxTdR1:\t809.67\r\nMinVEe2:\t0.1\r\n"), std::string::npos);
    EXPECT_NE(c.find("\r\nNumberOfLoadSteps:\t2\r\n\r\n"
                     " *** Caution: Actual maximum load may be lower than Rated Load due to driver limits.   ***\r\n\r\n"
                     " *** Note:    FADJ value(s) may be lower due to additional water dropouts.             ***\r\n\r\n"
                     " Ps Ranges: \t20\t to \t120\r\n"
                     " Pd Ranges: \t400\t to \t1000\r\n"
                     " RPM Ranges: \t700\t to \t1200\r\n"
                     " Ts1 Ranges: \t60\t to \t100\r\nFADJ1:\t17.25\r\nSG1:\t0.65\r\n"
                     " Ts2 Ranges: \t110\t to \t130\r\nFADJ2:\t16.5\r\nSG2:\t0.66\r\n"
                     "\r\nCoefficients for predicting Fuel Usage:\r\n"),
              std::string::npos)
        << c;
    EXPECT_EQ(c.find(" *** Coefficients"), std::string::npos); // the window's fuel block is cut off
    EXPECT_EQ(c.find("=="), std::string::npos);
    // Fuel coefficients left unset are still listed, as 0. The flow table has a single row,
    // labelled with the last stage's number.
    EXPECT_NE(c.find("b1 = \t0\r\nMaxFuelRate = \t9000\r\n"
                     "Coefficients for Auxiliary Tuning (Load):\r\n"
                     "Stage #\ta0\ta1\ta2\ta3\tb0\tb1\tb2\tb3\r\n"
                     "1\t1\t0\t0\t0\t1\t0\t0\t0\r\n"
                     "2\t1\t0.01\t0\t0\t1\t0\t0\t0\r\n"
                     "Coefficients for Auxiliary Tuning (Flow):\r\n"
                     "2\t1\t0\t0\t0\t1\t0\t0\t0\r\n"
                     "\r\nReport\r\nWARNINGS: Ps near its limit"),
              std::string::npos)
        << c;
    // Without warnings in the analysis text nothing of it is appended.
    const std::string quiet = UnitBlockClipboardText(K, set, window, false, "Report");
    EXPECT_EQ(quiet.find("Report"), std::string::npos);
    EXPECT_EQ(quiet.find("Auxiliary"), std::string::npos);
}
