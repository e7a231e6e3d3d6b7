#include <gtest/gtest.h>

#include <array>

#include "kernel/Kernel.h"

using namespace zolt;

namespace {
OperatingConstraints WithBands(std::initializer_list<std::array<const char*, 3>> rows)
{
    OperatingConstraints c;
    int r = 1;
    for (const auto& row : rows) {
        for (int k = 0; k < 3; ++k)
            c.UnusableRPMText(r, k) = row[k];
        ++r;
    }
    BuildUnusableRPMBands(c);
    return c;
}
} // namespace

TEST(OperatingConstraints, SpeedBands)
{
    OperatingConstraints all = WithBands({{"900", "950", " all "}});
    ASSERT_EQ(all.NumUnusableRPMBands, 1);
    EXPECT_EQ(all.UnusableRPMBands(1).LoadSteps, "");
    for (float rpm : {900.0f, 925.0f, 950.0f})
        EXPECT_TRUE(SpeedInUnusableBand(all, rpm, 17)) << rpm;
    EXPECT_FALSE(SpeedInUnusableBand(all, 951, 17));

    // Load steps match framed by slashes: 3 and 7, not 13.
    OperatingConstraints some = WithBands({{"900", "950", "3/7"}});
    EXPECT_EQ(some.UnusableRPMBands(1).LoadSteps, "/3/7/");
    EXPECT_TRUE(SpeedInUnusableBand(some, 920, 3));
    EXPECT_TRUE(SpeedInUnusableBand(some, 920, 7));
    EXPECT_FALSE(SpeedInUnusableBand(some, 920, 13));

    // A blank list matches nothing; a zero lowest speed is no band; a band in
    // row 2 below a blank row 1 becomes band 1.
    OperatingConstraints mixed = WithBands({{"", "", ""}, {"0", "950", "ALL"}, {"900", "950", ""}, {"1000", "1100", "all"}});
    ASSERT_EQ(mixed.NumUnusableRPMBands, 2);
    EXPECT_EQ(mixed.UnusableRPMBands(1).LoadSteps, "//");
    EXPECT_FALSE(SpeedInUnusableBand(mixed, 920, 1));
    EXPECT_TRUE(SpeedInUnusableBand(mixed, 1050, 1));
    EXPECT_FLOAT_EQ(mixed.UnusableRPMBands(3).RPMFrom, 0.0f);
}

// A band typed with its highest speed first is the same band: the speeds
// between the two flag, in either road (typed, or read from a kernel file),
// rather than a band in force that never flags.  The band keeps its speeds
// in the order typed, so that the files give back what was typed.
TEST(OperatingConstraints, SpeedBandTypedHighestFirstIsTheSameBand)
{
    OperatingConstraints c = WithBands({{"950", "900", "ALL"}, {"1200.5", "1100", "4"}});
    ASSERT_EQ(c.NumUnusableRPMBands, 2);
    EXPECT_FLOAT_EQ(c.UnusableRPMBands(1).RPMFrom, 950.0f);
    EXPECT_FLOAT_EQ(c.UnusableRPMBands(1).RPMTo, 900.0f);
    struct {
        float rpm;
        int ls;
        bool flagged;
    } cases[] = {{900, 1, true},   {925, 1, true},  {950, 1, true},   {899.9f, 1, false}, {950.1f, 1, false},
                 {1150, 4, true},  {1150, 5, false}, {1200.5f, 4, true}, {1200.6f, 4, false}};
    for (const auto& k : cases)
        EXPECT_EQ(SpeedInUnusableBand(c, k.rpm, k.ls), k.flagged) << k.rpm << " rpm, load step " << k.ls;

    OperatingConstraints read;
    read.NumUnusableRPMBands = 1;
    read.UnusableRPMBands(1) = UnusableRPMBand{950, 900, ""};
    EXPECT_TRUE(SpeedInUnusableBand(read, 925, 1));
    EXPECT_FALSE(SpeedInUnusableBand(read, 951, 1));
}

// The band speeds are read as every typed number is: thousands commas and
// blanks dropped, an exponent only with its sign.  A pasted "1,000" is the
// band from 1000, not from 1.
TEST(OperatingConstraints, SpeedBandsReadAsTypedNumbers)
{
    OperatingConstraints c = WithBands({{"1,000", "1,200", "ALL"}, {"1 300", "1400", "ALL"}, {"9.5E2", "9.8E+2", "ALL"}});
    ASSERT_EQ(c.NumUnusableRPMBands, 3);
    EXPECT_FLOAT_EQ(c.UnusableRPMBands(1).RPMFrom, 1000.0f);
    EXPECT_FLOAT_EQ(c.UnusableRPMBands(1).RPMTo, 1200.0f);
    EXPECT_FLOAT_EQ(c.UnusableRPMBands(2).RPMFrom, 1300.0f);
    EXPECT_FLOAT_EQ(c.UnusableRPMBands(3).RPMFrom, 9.5f);
    EXPECT_FLOAT_EQ(c.UnusableRPMBands(3).RPMTo, 980.0f);
    EXPECT_FALSE(SpeedInUnusableBand(c, 990, 1));
}

TEST(OperatingConstraints, ResetsAndDefaults)
{
    OperatingConstraints c;
    c.MaxCoolerFlow(0) = 12;
    c.UnusableRPMText(1, 0) = "900";
    c.PdBoundCoef(150)(3) = 5;
    c.VETuneCoef(1)(4) = 0.5f;
    DriverConstraintData& d = c.DriverConstraints(1);
    d.TablesOn = True;
    d.NumTempPoints = 3;
    d.TempTable(2) = {60, 1200};
    d.DriverHP = 1500;
    d.FuelA1 = 2;
    ResetConstraintsForNewUnit(c);
    ResetPTConstraints(c);

    EXPECT_FLOAT_EQ(c.PdBoundCoef(150)(0), NoPdBound);
    EXPECT_FLOAT_EQ(c.PdBoundCoef(150)(3), 0.0f);
    EXPECT_FLOAT_EQ(c.VETuneCoef(1)(0), 1.0f);
    EXPECT_FLOAT_EQ(c.VETuneCoef(1)(4), 1.0f);
    EXPECT_FLOAT_EQ(CubicA(c.VETuneCoef(1), 0.8f), 1.0f);
    EXPECT_EQ(d.TablesOn, 0);
    EXPECT_EQ(d.NumTempPoints, 0);
    EXPECT_EQ(d.DriverHP, 0.0f);
    EXPECT_EQ(d.FuelA1, 0.0f);
    EXPECT_FLOAT_EQ(d.TempTable(2).BHP, 1200.0f); // table points are kept
    for (int r = 0; r <= 10; ++r)
        EXPECT_FLOAT_EQ(c.FGCoef(r, 0), 1.0f);
    EXPECT_EQ(c.PTConstraintsOn, False);
    EXPECT_FLOAT_EQ(c.MaxCoolerFlow(0), 12.0f); // kept
    EXPECT_EQ(c.UnusableRPMText(1, 0), "900");

    DefaultCompressionRatioBounds(c);
    EXPECT_FLOAT_EQ(c.MinCompressionRatio, 1.02f);
    EXPECT_FLOAT_EQ(c.MaxCompressionRatio, 10.0f);
    c.MinCompressionRatio = 1.2f;
    DefaultCompressionRatioBounds(c);
    EXPECT_FLOAT_EQ(c.MinCompressionRatio, 1.2f);
}
