/*
 * Checks gas mixture arithmetic, its component tables and the gas set text format against known
 * values. Two loaders read the installed Gases.DAT and GasesX.DAT from the working directory and
 * hand the parsed tables to the tests that need real constants. Compositions are passed as an
 * array of amounts plus the total that counts as whole, so the same mixture can be given in
 * fractions of 1 or in percent. Most expected values are typical physical figures with a
 * tolerance, while limits and file errors are compared exactly. The gas set tests work on strings
 * in memory and touch no file.
 */
#include "mainwindow/GasMixture.h"

#include "files/ReferenceTables.h"
#include "foundation/core/InputItems.h"
#include "foundation/core/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numeric>

using namespace zolt;

namespace {

// The data files are copied beside the test programs by the build.
GasesTableType LoadGases()
{
    // The table starts zeroed and the check does not stop the test, because a fatal gtest
    // assertion cannot be used in a function that returns a value. After a failed read the caller
    // goes on with whatever the table then holds.
    GasesTableType t{};
    EXPECT_EQ(ReadGasesFile("Gases.DAT", t), GasesFileStatus::Ok);
    return t;
}

struct ExtRow {
    std::array<std::string, 10> f;
};

// The extended table as the program reads it at start.
std::vector<ExtRow> LoadGasesX()
{
    TextInput in;
    EXPECT_TRUE(in.Open("GasesX.DAT", DatabaseFileLimit));
    std::string first;
    // The first line is taken from a copy, so the table reader below still starts at the first
    // record.
    TextInput peek = in;
    peek.LineInput(first);
    EXPECT_EQ(first.substr(0, 1), "A");  // stored plain, not scrambled
    auto table = std::make_unique<ExtendedGasRows>();
    const TableReadResult r = ReadExtendedGasTable(in, *table);
    EXPECT_EQ(r.records, kExtendedGasRows);
    EXPECT_FALSE(r.truncated);
    // Index 0 holds an empty row, so rows[n] is record n as numbered in the file. The vector
    // therefore has one entry more than the table has records.
    std::vector<ExtRow> rows(1);
    for (int n = 1; n <= kExtendedGasRows; ++n)
        rows.push_back({(*table)(n)});
    return rows;
}

// Passes on fields 3 to 9, the last seven of the ten, which begin with mole weight, critical
// temperature and critical pressure. The span only views the row's strings, so the row must
// outlive the call.
ExtendedGasProps PropsOf(const ExtRow& r) { return ExtendedRowProps(std::span(r.f).subspan(3, 7)); }

} // namespace

TEST(GasMixture, TotalBandsInSinglePrecision)
{
    // Both ends of the Ok band belong to it: 0.95 to 1.0003 as a fraction, 95 to 100.03 in
    // percent. 0.95f lies slightly below decimal 0.95, so comparing it with a double limit would
    // turn the first case into Low. The last case shows that the flag sets the scale: a total of 1
    // is Low when percent is meant.
    struct Case {
        float total;
        bool percent;
        TotalBand band;
    } cases[] = {
        {0.95f, false, TotalBand::Ok},    {0.9499f, false, TotalBand::Low}, {1.0003f, false, TotalBand::Ok},
        {1.0004f, false, TotalBand::High}, {95.0f, true, TotalBand::Ok},     {94.99f, true, TotalBand::Low},
        {100.03f, true, TotalBand::Ok},   {100.04f, true, TotalBand::High}, {1.0f, true, TotalBand::Low},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckCompositionTotal(c.total, c.percent), c.band) << c.total << (c.percent ? " %" : "");
}

TEST(GasMixture, PureMethaneSameAsFractionAndPercent)
{
    const auto table = LoadGases();
    std::array<float, kRKComponents> frac{}, pct{};
    frac[0] = 1.0f;
    pct[0] = 100.0f;
    const auto a = RKMixture(frac, 1.0f, table);
    const auto b = RKMixture(pct, 100.0f, table);
    EXPECT_DOUBLE_EQ(a.MoleWeight, table[0].MoleWeight);
    EXPECT_DOUBLE_EQ(a.PcPsia, table[0].PcPsia);
    EXPECT_DOUBLE_EQ(a.TcR, table[0].TcR);
    EXPECT_DOUBLE_EQ(b.MoleWeight, a.MoleWeight);
    EXPECT_DOUBLE_EQ(b.Cp, a.Cp);
    // 16.043 / 28.964 is about 0.5539, the gravity of methane relative to air.
    EXPECT_NEAR(SpecificGravityFromMW(a.MoleWeight), 16.043 / 28.964, 1e-6);
}

TEST(GasMixture, PartialTotalIsNotNormalised)
{
    const auto table = LoadGases();
    std::array<float, kRKComponents> v{};
    v[0] = 0.97f;
    // The amounts are divided by the total passed in, not by their own sum. 0.97 methane against
    // 1.0 gives 0.97 * 16.043, about 15.56, where normalising would give back 16.043.
    EXPECT_NEAR(RKMixture(v, 1.0f, table).MoleWeight, 0.97 * table[0].MoleWeight, 1e-4);
}

TEST(GasMixture, AgaPageTotalLeavesOutComponentsWithoutPartner)
{
    std::array<double, kRKComponents> v{};
    v[0] = 90;
    v[7] = 10;  // neo-pentane: no AGA-8 box
    // The flag drops components that have no partner box: 90 + 10 gives 100 without it and 90 with
    // it.
    EXPECT_DOUBLE_EQ(RKCompositionTotal(v, false), 100);
    EXPECT_DOUBLE_EQ(RKCompositionTotal(v, true), 90);
}

TEST(GasMixture, ComponentConstantsGiveKnownHeatCapacityRatios)
{
    // k = Cp/(Cp - R) of the ideal gases near 60 degF, from the installed table.
    const auto table = LoadGases();
    // R is 1545/778, about 1.986. A Cp of 8.4 then gives 8.4 / (8.4 - 1.986) = 1.31, the methane
    // figure.
    struct Case {
        int box;
        double k;
    } cases[] = {{0, 1.31}, {1, 1.19}, {2, 1.13}, {18, 1.29}, {25, 1.40}, {24, 1.40},
                 {22, 1.40}, {23, 1.41}, {27, 1.667}, {29, 1.667}, {31, 1.33}};
    for (const auto& c : cases) {
        auto k = GasKFromCp(table[c.box].Cp);
        // Must be fatal, since the next line dereferences the optional.
        ASSERT_TRUE(k) << RKComponentList[c.box].Caption;
        EXPECT_NEAR(*k, c.k, 0.01) << RKComponentList[c.box].Caption;
    }
    EXPECT_NEAR(SpecificGravityFromMW(table[22].MoleWeight), 1.0, 1e-6);  // air
}

TEST(GasMixture, ComponentFileErrors)
{
    GasesTableType t{};
    EXPECT_EQ(ReadGasesFile("no such file.DAT", t), GasesFileStatus::Missing);
    const char* small = "gases_small.tmp";
    // The temporary stream is destroyed at the end of this statement, so the text is on disk
    // before the file is read.
    std::ofstream(small) << "16.043, 8.4, 667, 343\r\n";
    EXPECT_EQ(ReadGasesFile(small, t), GasesFileStatus::Corrupt);
    const char* few = "gases_few.tmp";
    {
        // The inner block closes the stream before the read below. This file is long enough to get
        // past the Corrupt result of the small one, so its count of numbers decides.
        std::ofstream f(few);
        for (int i = 0; i < 40; ++i)
            f << "1.000000, 2.000000, 3.0000000\r\n";  // 120 numbers, over 500 bytes
    }
    EXPECT_EQ(ReadGasesFile(few, t), GasesFileStatus::TooFewNumbers);
    std::remove(small);
    std::remove(few);

    // A number beyond single precision is refused, never stored as infinity.
    std::string text;
    {
        std::ifstream f("Gases.DAT", std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    ASSERT_EQ(ReadGasesText(text, t), GasesFileStatus::Ok);
    for (const char* huge : {"1e999", "-4E+38", "1e39"}) {
        GasesTableType u{};
        // Replaces the first number and keeps the rest from the first comma on, so one bad value
        // is the sole difference from the text accepted above. 1e39 still fits a double but
        // exceeds the float maximum of about 3.4e38, while 1e999 overflows a double too.
        EXPECT_EQ(ReadGasesText(huge + text.substr(text.find(',')), u), GasesFileStatus::Corrupt) << huge;
        // The table is new in each pass, so a zero here proves that the refused number was not
        // stored.
        EXPECT_EQ(u[0].MoleWeight, 0) << huge;
    }
}

TEST(GasMixture, DivisionsByZeroGiveNoValue)
{
    // A Cp equal to R makes the divisor Cp - R zero.
    EXPECT_FALSE(GasKFromCp(1545.0 / 778.0));
    EXPECT_FALSE(GasKFromCp(0.0));
    EXPECT_FALSE(RedlichKwongConstants(343.0, 0.0));
    auto rk = RedlichKwongConstants(343.0, 667.0);
    ASSERT_TRUE(rk);
    EXPECT_NEAR(rk->Bx, 0.08664035 * 343.0 / 667.0, 1e-12);
}

TEST(GasMixture, ExtendedTableHoldsNamedComponentsInTheirRows)
{
    const auto rows = LoadGasesX();
    // Fatal, because the loop and the named rows below index up to 398.
    ASSERT_EQ(rows.size(), 399u);
    for (int n = 1; n <= 398; ++n)
        EXPECT_EQ(std::atoi(rows[n].f[0].c_str()), n);
    const auto table = LoadGases();
    // Each box's row holds the same component as its constants record.
    for (int i = 0; i < kRKComponents; ++i) {
        // ExtendedRow is the record number counted from 1, so it indexes rows directly.
        const auto& r = rows[RKComponentList[i].ExtendedRow];
        EXPECT_NEAR(LeadingNumber(r.f[3]), table[i].MoleWeight, 1e-3) << RKComponentList[i].Caption << r.f[1];
        EXPECT_NEAR(LeadingNumber(r.f[4]), table[i].TcR, 0.1) << r.f[1];
        EXPECT_NEAR(LeadingNumber(r.f[5]), table[i].PcPsia, 0.1) << r.f[1];
    }
    EXPECT_EQ(rows[259].f[1], "Methane");
    EXPECT_EQ(rows[396].f[1], "Water");
    EXPECT_EQ(rows[398].f[1], "Air");
    EXPECT_EQ(rows[318].f[1], "n-Nonane");
    EXPECT_EQ(rows[297].f[1], "n-Decane");
}

TEST(GasMixture, ExtendedMixtureAtSeventyDegF)
{
    const auto rows = LoadGasesX();
    // Unlike rows, props has no placeholder: record n sits at n - 1, hence the shifted indexes
    // below.
    std::vector<ExtendedGasProps> props;
    for (std::size_t n = 1; n < rows.size(); ++n)
        props.push_back(PropsOf(rows[n]));
    struct Case {
        int row;
        double k;
    } cases[] = {{259, 1.308}, {312, 1.40}, {398, 1.40}, {230, 1.667}, {352, 1.13}, {152, 1.29}};
    for (const auto& c : cases) {
        std::vector<float> x(props.size(), 0.0f);
        x[c.row - 1] = 100.0f;
        auto m = ExtendedMixture(x, props, 100.0f);
        EXPECT_DOUBLE_EQ(m.Props.MoleWeight, props[c.row - 1].MoleWeight);
        EXPECT_NEAR(*GasKFromCp(m.Props.Cp), c.k, 0.01) << rows[c.row].f[1];
    }
    // A mixture's polynomial is the weighted sum of its components'.
    std::vector<float> x(props.size(), 0.0f);
    x[259 - 1] = 0.8f;
    x[203 - 1] = 0.2f;
    auto m = ExtendedMixture(x, props, 1.0f);
    EXPECT_NEAR(m.Poly.B, 0.8 * props[258].Cp.B + 0.2 * props[202].Cp.B, 1e-9);
    // 294.26 is 70 degF in kelvin, the temperature at which the mixture's Cp is evaluated.
    EXPECT_NEAR(m.Props.Cp, 0.8 * props[258].Cp.At(294.26) + 0.2 * props[202].Cp.At(294.26), 1e-3);
}

TEST(GasMixture, NormaliseBand)
{
    // Totals within 5 % of the full scale are accepted, limits included, in percent and in
    // fractions alike.
    EXPECT_TRUE(NormalizeAccepts(98.0f, 100.0f));
    EXPECT_TRUE(NormalizeAccepts(95.0f, 100.0f));
    EXPECT_TRUE(NormalizeAccepts(105.0f, 100.0f));
    EXPECT_FALSE(NormalizeAccepts(94.9f, 100.0f));
    EXPECT_FALSE(NormalizeAccepts(105.1f, 100.0f));
    EXPECT_TRUE(NormalizeAccepts(1.04f, 1.0f));
    EXPECT_TRUE(NormalizeAccepts(0.95f, 1.0f));
    EXPECT_TRUE(NormalizeAccepts(1.05f, 1.0f));
    EXPECT_FALSE(NormalizeAccepts(0.9499f, 1.0f));
    // 93 * 100 / 98 = 94.897959: the value is scaled by the full scale over the actual total.
    EXPECT_NEAR(NormalizedValue(93.0f, 100.0f, 98.0f), 94.897959, 1e-5);
    EXPECT_EQ(NormalizedValue(0.0f, 100.0f, 98.0f), 0.0);
}

TEST(GasMixture, GasKFromSpecificGravity)
{
    // Gravities between 0.45 and 0.75 give an estimate; both end values are refused.
    struct Case {
        float sg;
        double k;  // < 0: refused
    } cases[] = {{0.5f, 1.319}, {0.6f, 1.277}, {0.65f, 1.260}, {0.7f, 1.245}, {0.4501f, 1.344},
                 {0.45f, -1},   {0.75f, -1},   {0.0f, -1},     {1.2f, -1}};
    for (const auto& c : cases) {
        auto k = EstimateGasKFromSG(c.sg);
        if (c.k < 0) {
            EXPECT_FALSE(k) << c.sg;
        } else {
            ASSERT_TRUE(k) << c.sg;
            EXPECT_NEAR(*k, c.k, 0.0005) << c.sg;
        }
    }
}

TEST(GasMixture, GenericSpecificGravityCriticals)
{
    auto g = GenericGasCriticals(0.65f);
    ASSERT_TRUE(g);
    EXPECT_NEAR(g->PcPsia, 668.7, 1e-4);
    EXPECT_NEAR(g->TcR, 374.6, 1e-4);
    EXPECT_FALSE(GenericGasCriticals(3.2f));
    EXPECT_FALSE(GenericGasCriticals(3.0f));
    EXPECT_FALSE(GenericGasCriticals(0.0f));
}

TEST(GasMixture, AgaRangeClamp)
{
    // A result comes back just when the value is over its limit, and it is that limit on the scale
    // of the input: box 4 turns 0.15 into 0.12 and 15 % into 12 %. A value exactly at the limit,
    // such as 12 %, gives no result.
    struct Case {
        int box;
        float value;
        bool percent;
        float clampedTo;  // < 0: accepted
    } cases[] = {
        {4, 0.15f, false, 0.12f}, {4, 15.0f, true, 12.0f}, {4, 12.0f, true, -1}, {5, 5.0f, true, -1},
        {9, 21.0f, true, -1},     {9, 21.5f, true, 21.0f}, {14, 50.0f, true, -1}, {20, 1.5f, true, 1.0f},
        {8, 0.031f, false, 0.03f}, {0, 100.0f, true, -1},
    };
    for (const auto& c : cases) {
        auto r = AGARangeClamp(c.box, c.value, c.percent);
        if (c.clampedTo < 0) {
            EXPECT_FALSE(r) << c.box << " " << c.value;
        } else {
            ASSERT_TRUE(r) << c.box << " " << c.value;
            EXPECT_FLOAT_EQ(*r, c.clampedTo);
        }
    }
}

TEST(GasMixture, PartnerTablesAgree)
{
    // A tag is the partner's box number, a colon and the extended row. Without a partner the part
    // before the colon is empty, which reads back as -1.
    EXPECT_EQ(RKBoxTag(0), "0:259");
    EXPECT_EQ(RKBoxTag(7), ":71");
    EXPECT_EQ(AGABoxTag(17), ":318");
    EXPECT_EQ(TagPartner(":71"), -1);
    EXPECT_EQ(TagExtendedRow(":71"), 71);
    for (int i = 0; i < kRKComponents; ++i) {
        int p = RKComponentList[i].AgaPartner;
        if (p < 0)
            continue;
        // The link must hold in both directions, and both boxes must name the same extended row,
        // or a value would reach a different component on the other page.
        EXPECT_EQ(AGAComponentList[p].RKPartner, i);
        EXPECT_EQ(AGAComponentList[p].ExtendedRow, RKComponentList[i].ExtendedRow);
    }
    EXPECT_EQ(AGABoxToolTip(4), " Mole Percent of Propane (C3): Normal=0%..4%, Extended=0%..12% ");
}

TEST(GasMixture, PresetsTotalOneHundred)
{
    for (int p : {0, 3}) {
        double s = 0;
        for (const auto& e : PresetComposition(p)) {
            s += StrToDoubleC(e.Text);
            EXPECT_EQ(AGAComponentList[e.AGABox].RKPartner, e.RKBox);
        }
        // An empty preset would sum to 0, so this also proves that presets 0 and 3 have entries.
        EXPECT_NEAR(s, 100.0, 1e-9) << p;
    }
    EXPECT_TRUE(PresetComposition(1).empty());
    // The liquefaction curves give the vapour pressures they stand for.
    auto curve = [](const std::array<float, 4>& a, double t) { return a[0] + t * (a[1] + t * (a[2] + t * a[3])); };
    // The curves take degrees Rankine: 559.67 is 100 degF and 519.67 below is 60 degF.
    EXPECT_NEAR(curve(kPropaneCurve, 559.67), 190, 5);
    EXPECT_NEAR(curve(kCarbonDioxideCurve, 519.67), 751, 10);
}

TEST(GasSetFile, RoundTrip)
{
    GasSetTexts t;
    t.RK[0] = "94.89";
    t.RK[25] = "1.6";
    t.AGA[0] = "94.89";
    t.AGA[17] = "0.700000";
    t.Extended.assign(kExtendedGasRows, "");
    t.Extended[258] = "94.89";
    const std::string body = GasSetFileText(t);
    // Empty texts get a line as well, since a value is known by its position alone: 32 RK boxes,
    // 21 AGA boxes, then 398 table rows, 451 in all.
    EXPECT_EQ(std::count(body.begin(), body.end(), '\n'), 32 + 21 + 398);
    EXPECT_EQ(body.substr(0, 7), "94.89\r\n");

    TextInput in(body);
    auto v = ReadGasSetValues(in, kExtendedGasRows);
    EXPECT_FALSE(v.Truncated);
    EXPECT_TRUE(v.HasTableSection);
    EXPECT_EQ(v.ValuesRead, 451);
    EXPECT_FLOAT_EQ(v.RK[0], 94.89f);
    EXPECT_FLOAT_EQ(v.RK[1], 0);
    EXPECT_FLOAT_EQ(v.AGA[17], 0.7f);
    EXPECT_FLOAT_EQ(v.Extended[258], 94.89f);
    EXPECT_TRUE(v.Percent());
}

TEST(GasSetFile, ShortAndOddFiles)
{
    auto read = [](std::string body) {
        TextInput in(std::move(body));
        return ReadGasSetValues(in, kExtendedGasRows);
    };
    auto lines = [](int n, const char* value) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += std::string(value) + "\r\n";
        return s;
    };
    // Only the two box lists: no table section, the table fractions are 0.
    auto boxesOnly = read(lines(53, "0.01"));
    // 53 lines are exactly 32 + 21, so ending at the border of the table section does not count as
    // truncated.
    EXPECT_FALSE(boxesOnly.Truncated);
    EXPECT_FALSE(boxesOnly.HasTableSection);
    EXPECT_FLOAT_EQ(boxesOnly.AGA[20], 0.01f);

    // A file that ends early loads what it holds and repeats nothing.
    auto cut = read("50\r\n40\r\n7\r\n");
    EXPECT_TRUE(cut.Truncated);
    EXPECT_EQ(cut.ValuesRead, 3);
    EXPECT_FLOAT_EQ(cut.RK[2], 7);
    EXPECT_FLOAT_EQ(cut.RK[3], 0);
    EXPECT_FLOAT_EQ(cut.AGA[0], 0);
    EXPECT_FLOAT_EQ(cut.Total, 97);

    // Out-of-range and non-numeric lines; a comma splits a line into two values.
    auto odd = read("150\r\n-3\r\nabc\r\n1,5\r\n");
    // Values are limited to 0..100 and text without a number reads as 0. Since "1,5" fills two
    // places, anything after it would move down by one.
    EXPECT_FLOAT_EQ(odd.RK[0], 100);
    EXPECT_FLOAT_EQ(odd.RK[1], 0);
    EXPECT_FLOAT_EQ(odd.RK[2], 0);
    EXPECT_FLOAT_EQ(odd.RK[3], 1);
    EXPECT_FLOAT_EQ(odd.RK[4], 5);

    // The volume method follows the total of every value read.
    EXPECT_TRUE(read("10\r\n").Percent());
    EXPECT_FALSE(read("9.99\r\n").Percent());
}
