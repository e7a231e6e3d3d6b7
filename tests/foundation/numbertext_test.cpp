#include "foundation/KernelText.h"
#include "foundation/core/Globals.h"
#include "foundation/core/NumberText.h"
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include "kernel/Kernel.h"
#include "kernel/Operating.h"

using namespace zolt;

namespace {

//! Separators of a desktop locale, as the start procedure finds them.
struct LocaleGuard {
    LocaleGuard(const char* dec, const char* grp, bool setSeps = true)
    {
        LocaleDecimalPoint = dec;
        LocaleGroupSeparator = grp;
        DecimalSep = setSeps ? dec : "";
        ThousandsSep = setSeps ? grp : "";
        NumericKeyPasteFlag() = false;
    }
    ~LocaleGuard()
    {
        LocaleDecimalPoint = ".";
        LocaleGroupSeparator = ",";
        DecimalSep = ".";
        ThousandsSep = ",";
        NumericKeyPasteFlag() = false;
    }
};

struct FormatCase {
    double value;
    const char* format;
    const char* expected;
};

} // namespace

TEST(FormatUS, PatternsInUse)
{
    const FormatCase cases[] = {
        {1234.5, "#,##0.00", "1,234.50"},
        {1234567, "#,###", "1,234,567"},
        {0, "#,###", ""},
        {0, "###", ""},
        {0.5, "#.##", ".5"},
        {2, "#.##", "2."},
        {6.25, "#.##", "6.25"},
        {12.345, "##0.00", "12.35"},  // halves away from zero on the decimal value
        {-12.345, "##0.00", "-12.35"},
        {2.675, "0.00", "2.68"},
        {0.04, "##0.0", "0.0"},
        {-0.04, "##0.0", "0.0"},      // no negative zero
        {1.5, "0000", "0002"},
        {99.96, "##0.0", "100.0"},
        {0.125, "##0.0%", "12.5%"},
        {0.5, "0%", "50%"},
        {12.3456, "###0.0000", "12.3456"},
        {12345.678, "0.000E+00", "1.235E+04"},
        {0.00012345, "0.0000000E+00", "1.2345000E-04"},
        {0, "0.00E+00", "0.00E+00"},
        {9.9999, "0.00E+00", "1.00E+01"},
        {12345, "00.00E+00", "12.35E+03"},
        {0.0123, "0.00E-00", "1.23E-02"},
        {123, "0.00E-00", "1.23E02"},
        {12.34, "####0. 0", "12. 3"},
        {1.25, "", "1.25"},
        {1000, "", "1000"},
        {0.00001, "", "1E-05"},
        {-7, "0.0;(0.0)", "(7.0)"},
        {5, "\"x=\"0", "x=5"},
    };
    LocaleGuard us(".", ",");
    for (const auto& c : cases)
        EXPECT_EQ(FormatUS(c.value, c.format), c.expected) << c.value << " with " << c.format;
}

TEST(FormatUS, GermanLocaleGivesUSText)
{
    LocaleGuard de(",", ".");
    EXPECT_EQ(LocaleFormat(1234.5, "#,##0.00"), "1.234,50");
    EXPECT_EQ(FormatUS(1234.5, "#,##0.00"), "1,234.50");
    EXPECT_EQ(FormatUS(0.125, "##0.0%"), "12.5%");
    // A bar in the text comes out as a comma.
    EXPECT_EQ(FormatUS("a|b", ""), "a,b");
}

TEST(FormatUS, IsUSTextAlsoBeforeTheStartReadsTheSeparators)
{
    // The start reads the desktop's separators from the locale formatter;
    // FormatUS writes US text before that as after it.
    LocaleGuard de(",", ".", false);
    EXPECT_EQ(FormatUS(1.25, ""), "1.25");
    EXPECT_EQ(FormatUS(1000, "#,###"), "1,000");
    EXPECT_EQ(LocaleFormat(1.25, ""), "1,25");
    EXPECT_EQ(LocaleFormat(1000, "#,###"), "1.000");
}

TEST(FormatUS, SingleValuesRoundOnTheirOwnDigits)
{
    LocaleGuard us(".", ",");
    EXPECT_EQ(FormatUS(0.15f, "0.0"), "0.2");
    EXPECT_EQ(FormatUS(0.1f, ""), "0.1");
    EXPECT_EQ(FormatUS(3, "0.00"), "3.00");
}

// A Single is rounded once, from the decimal it stands for (its shortest
// digits that read back as the same Single), to the pattern's places.
TEST(FormatUS, SingleValuesRoundOnceToThePlacesShown)
{
    struct SingleCase {
        float value;
        const char* format;
        const char* expected;
    };
    const SingleCase cases[] = {
        // Seven significant digits first would round these up twice.
        {-12364.546875f, "0.0", "-12364.5"},
        {-12364.546875f, "###,##0.0", "-12,364.5"},
        {1.2344999f, "0.000", "1.234"},
        {1.2344999f, "0.000E+00", "1.234E+00"},
        {0.24999999f, "##0.0", "0.2"},
        {0.0024999997f, "##0.0%", "0.2%"},
        {1234.4999f, "#,##0", "1,234"},
        {-0.049999997f, "##0.0", "0.0"}, // no negative zero
        {-0.049999997f, "0.0;(0.0)", "(0.0)"},
        // Seven digits first would drop the last typed half: 2.0000005 up.
        {2.0000005f, "0.000000", "2.000001"},
        // Beyond seven digits a Single shows the digits it holds, no more.
        {123456792.0f, "#,##0", "123,456,790"},
        // These stand as they were: no digits beyond what the Single holds.
        {0.1f, "0.000000", "0.100000"},
        {0.1f, "0.0000000000", "0.1000000000"},
        {0.1f, "0.0000000E+00", "1.0000000E-01"},
        {0.15f, "0.0", "0.2"},
        {99.96f, "##0.0", "100.0"},
        {9.999995f, "0.00000", "10.00000"},
        {0.0f, "0.00", "0.00"},
        {1.25f, "", "1.25"},
        {123456792.0f, "", "1.234568E+08"},
    };
    const char* const desktops[][2] = {{".", ","}, {",", "."}};
    for (const auto& marks : desktops) {
        LocaleGuard desktop(marks[0], marks[1]);
        for (const auto& c : cases)
            EXPECT_EQ(FormatUS(c.value, c.format), c.expected) << c.value << " with " << c.format << " on " << marks[0];
    }
    // The desktop form rounds the same digits, written with the desktop's marks.
    LocaleGuard de(",", ".");
    EXPECT_EQ(LocaleFormat(-12364.546875f, "###,##0.0", 7), "-12.364,5");
    EXPECT_EQ(LocaleFormat(0.1f, "0.000000", 7), "0,100000");
}

TEST(FormatUS, TextAndDates)
{
    LocaleGuard us(".", ",");
    EXPECT_EQ(FormatUS("12.5", "0.00"), "12.50");
    EXPECT_EQ(FormatUS("N/A", "0.00"), "N/A");
    DateTimeParts t{2026, 3, 7, 9, 5, 0};
    EXPECT_EQ(FormatUS(t, "dd-mmm-yyyy"), "07-Mar-2026");
    EXPECT_EQ(FormatUS(t, "mmddyyyy"), "03072026");
    EXPECT_EQ(FormatUS(t, "hhmm"), "0905");
}

TEST(ValLocale, TolerantParse)
{
    struct {
        const char* text;
        float expected;
    } cases[] = {
        {"", 0},          {"   ", 0},       {"abc", 0},        {"1,234.5", 1234.5f}, {"12%", 12},
        {"75%", 75},      {"1A2B", 1},      {"N/A", 0},        {"4/2", 4},           {"2.5E-3", 0.0025f},
        {"2.5E3", 2.5f},  {"2.5E+3", 2500}, {"1 000", 1000},   {"1.5D+2", 150},      {"-3.5", -3.5f},
        {" - 7", -7},     {".5", 0.5f},     {"1.2.3", 1.2f},   {"12 DEG", 12},       {"5#", 5},
        {"1.5E+", 1.5f},  {"\t8\n", 8},     {"+4", 4},
    };
    LocaleGuard us(".", ",");
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ValLocale(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ValLocale, TypedNumbersAreUSTextUnderEveryDesktop)
{
    // A desktop whose thousands mark is "." (German) or a blank (French):
    // a typed US number keeps its value, and the comma is never a decimal point.
    for (const auto& [dec, grp] : {std::pair{",", "."}, std::pair{",", "\u202F"}, std::pair{".", ","}}) {
        LocaleGuard desktop(dec, grp);
        EXPECT_FLOAT_EQ(ValLocale("1.5"), 1.5f) << dec << grp;
        EXPECT_FLOAT_EQ(ValLocale("1,234.5"), 1234.5f) << dec << grp;
        EXPECT_FLOAT_EQ(ValLocale("14.65"), 14.65f) << dec << grp;
        EXPECT_FLOAT_EQ(ValLocale("0,98"), 98.0f) << dec << grp;
        EXPECT_FLOAT_EQ(ValVariant("1,5", true), 1.5f) << dec << grp;
        EXPECT_EQ(FormatUS("12.5", "0.00"), "12.50") << dec << grp;
        EXPECT_EQ(FormatUS("Varies w/ Cyl. Diam.", "0.00"), "Varies w/ Cyl. Diam.") << dec << grp;
        EXPECT_EQ(FormatUS(1234.5, "#,##0.00"), "1,234.50") << dec << grp;
        EXPECT_EQ(FormatUS(0.125f, ""), "0.125") << dec << grp;
    }
}

TEST(ValVariant, CleanSeparatorsTakesCommaAsDecimalMark)
{
    LocaleGuard us(".", ",");
    EXPECT_FLOAT_EQ(ValVariant("1,5", true), 1.5f);
    EXPECT_FLOAT_EQ(ValVariant("1,5", false), 15.0f);
    EXPECT_FLOAT_EQ(ValVariant("\"2.5\""), 2.5f);
    EXPECT_FLOAT_EQ(ValVariant("1 2'5", true), 12.5f);
    EXPECT_FLOAT_EQ(ValWithFormat("1,234.5", "U"), 1234.5f);
}

TEST(ValWithFormat, OtherCodesReplaceSeparatorsFirst)
{
    LocaleGuard de(",", ".");
    // "U": US text as it stands; other codes turn the desktop's separators
    // into US ones before the parse.
    EXPECT_FLOAT_EQ(ValWithFormat("1,234.5", "U"), 1234.5f);
    EXPECT_FLOAT_EQ(ValWithFormat("1.234,5", "X"), 1234.5f);
}

TEST(NumericKeyPress, FilterSequence)
{
    LocaleGuard us(".", ",");
    auto press = [](int key, const char* text, const char* sel, int selStart, const char* extra) {
        NumericKeyPress(key, text, sel, selStart, extra);
        return key;
    };
    EXPECT_EQ(press('7', "1", "", 1, ""), '7');
    EXPECT_EQ(press('.', "1.5", "", 3, ""), 0);        // second point refused
    EXPECT_EQ(press('.', "1.5", "1.5", 0, ""), '.');   // replaces the selected point
    EXPECT_EQ(press('.', "1.5", "1", 0, ""), 0);       // the point stays outside the selection
    EXPECT_EQ(press('-', "", "", 0, ""), 0);
    EXPECT_EQ(press('-', "", "", 0, "-"), '-');
    EXPECT_EQ(press('-', "5", "", 1, "-"), 0);          // only at the start
    EXPECT_EQ(press('a', "", "", 0, ""), 0);
    EXPECT_EQ(press(13, "", "", 0, ""), 0);
    EXPECT_EQ(press(13, "", "", 0, "\r"), 13);
    // After Ctrl+V the next key V passes, v is refused, and the one after that
    // follows the extra characters again.
    EXPECT_EQ(press(22, "", "", 0, ""), 22);
    EXPECT_EQ(press('V', "", "", 0, ""), 'V');
    EXPECT_EQ(press(22, "", "", 0, ""), 22);
    EXPECT_EQ(press('v', "", "", 0, ""), 0);
    EXPECT_EQ(press('V', "", "", 0, ""), 0);
    EXPECT_EQ(press('V', "", "", 0, "V"), 'V');
}

TEST(NumericKeyPress, LocaleSeparatorsBecomeThePoint)
{
    LocaleGuard de(",", ".");
    int k = ',';
    NumericKeyPress(k, "1", "", 1, "");
    EXPECT_EQ(k, '.');
    k = '.';
    NumericKeyPress(k, "1", "", 1, "");
    EXPECT_EQ(k, '.');
}

TEST(SmallNumerics, RoundingAndClamps)
{
    EXPECT_EQ(RoundUp(2.0f), 2.0f);
    EXPECT_EQ(RoundUp(2.01f), 3.0f);
    EXPECT_EQ(RoundUp(-2.5f), -2.0f);
    EXPECT_EQ(IntPart(-2.5f), -3.0f);
    EXPECT_EQ(IntPart(2.5f), 2.0f);
    EXPECT_EQ(NonZeroOrOne(0.0f), 1.0f);
    EXPECT_EQ(NonZeroOrOne(-4.0f), -4.0f);
    EXPECT_EQ(MaxSingle(1, 2), 2);
    EXPECT_EQ(MinSingle(1, 2), 1);
    EXPECT_EQ(ClampVariant(1, 5, 3), 3);
    EXPECT_EQ(ClampVariant(1, -5, 3), 1);
    EXPECT_EQ(ClampVariant(5, 4, 3), 3); // the upper bound is tested first
    EXPECT_EQ(HighWordOf(0xFF880000u), -120);
    EXPECT_EQ(HighWordOf(0x00780000u), 120);
}

TEST(PressureTolerance, KeepsTheSmallerBand)
{
    struct {
        float p, f, a;
    } cases[] = {{35, 0, 1}, {10, 0.05f, 0}, {-5, 0.01f, 0}, {100, 0.03f, 0}, {200, 0, 5},
                 {1000, 0, 10}, {400, 0.02f, 0}, {2000, 0.01f, 0}};
    for (const auto& c : cases) {
        float f = -1, a = -1;
        PressureTolerance(c.p, f, a);
        EXPECT_FLOAT_EQ(f, c.f) << c.p;
        EXPECT_FLOAT_EQ(a, c.a) << c.p;
    }
}

TEST(Barometer, BothLawsAndTheirLimits)
{
    EXPECT_NEAR(ElevationFromBarometer(14.69595f, 3), 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(BarometerFromElevation(0, 3), 14.69595f);
    EXPECT_FLOAT_EQ(BarometerFromElevation(-600, 14), 15.0f);
    EXPECT_NEAR(BarometerFromElevation(0, 1), std::exp(73424.4 / 27319.8326369321), 1e-4);
    // The two forms invert each other.
    EXPECT_NEAR(ElevationFromBarometer(BarometerFromElevation(5000, 1), 1), 5000.0f, 1.0f);
    EXPECT_NEAR(ElevationFromBarometer(BarometerFromElevation(5000, 24), 24), 5000.0f, 2.0f);
    EXPECT_FLOAT_EQ(ElevationFromBarometer(0, 1), 36712.2f);
    EXPECT_FLOAT_EQ(ElevationFromBarometer(-3, 3), 36712.2f);
}

TEST(SuctionTempsSummary, StagesInDegFAndDegC)
{
    LocaleGuard us(".", ",");
    EXPECT_EQ(SuctionTempsSummary(std::vector<StageSuctionTemp>{{80, 0}, {95, 0}}, false), " - SuctTemps: Stg#1=80.0, Stg#2=95.0,  degF");
    EXPECT_EQ(SuctionTempsSummary(std::vector<StageSuctionTemp>{{212, 0}, {0, 99999}}, true), " - SuctTemps: Stg#1=100.0, Stg#2=varies,  degC");
}


TEST(KernelText, ReadsTheCurrentUnit)
{
    LocaleGuard us(".", ",");
    auto k = std::make_unique<Kernel>();
    k->Unit(1).OEMID = 3;
    EXPECT_NEAR(ElevationFromBarometer(*k, 14.69595f), 0.0f, 0.5f);
    EXPECT_EQ(k->CurUnit, 1); // made current
    EXPECT_FLOAT_EQ(BarometerFromElevation(*k, -600), 15.0f);
    k->NumStages = 2;
    k->Unit(1).Stages(1).Ts = 80;
    k->Unit(1).Stages(2).TsNet = 99999;
    EXPECT_EQ(SuctionTempsSummary(*k, false), " - SuctTemps: Stg#1=80.0, Stg#2=varies,  degF");
}

// The heading names the temperatures the maps are computed at, as entered,
// not the net values the analysis leaves in the record (less the interstage
// drop, stage 1 of maker 15 raised by its cold-suction correction).
TEST(KernelText, SuctionTempsAsEnteredAfterAnAnalysis)
{
    LocaleGuard us(".", ",");
    auto k = std::make_unique<Kernel>();
    UnitData& u = k->Unit(1);
    u.OEMID = 15;
    k->CurUnit = 1;
    k->NumStages = 2;
    u.Stages(2).TempDrop = 20;
    const float entered[] = {0, 50, 100};
    for (int s = 1; s <= 2; ++s) {
        SetStageSuctionTemperature(*k, entered[s], s, true);
        u.Stages(s).Ts = u.Stages(s).TsNet; // as the analysis leaves it
    }
    ASSERT_GT(u.Stages(1).TsNet, 56.0f);
    EXPECT_EQ(SuctionTempsSummary(*k, false), " - SuctTemps: Stg#1=50.0, Stg#2=100.0,  degF");
    // A later move of the stage-1 temperature is named at once.
    SetStageSuctionTemperature(*k, 70, 1, true);
    u.Stages(1).Ts = 70;
    EXPECT_EQ(SuctionTempsSummary(*k, false), " - SuctTemps: Stg#1=70.0, Stg#2=100.0,  degF");
}

TEST(ReplaceAll, EveryMatchLeftToRightAndNeverTheReplacement)
{
    struct Case {
        const char *text, *from, *to, *want;
    };
    const Case cases[] = {
        {"\"a\"\"b\"", "\"", "", "ab"},           // shorter: quotes removed
        {"1,234,5", ",", ".", "1.234.5"},       // same length
        {"a|b|", "|", "--", "a--b--"},          // longer
        {"aaa", "aa", "b", "ba"},               // matches do not overlap
        {"aa", "a", "aa", "aaaa"},              // the replacement is not searched again
        {"no match", "x", "", "no match"},
        {"text", "", "x", "text"},
        {"", "a", "b", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceAll(c.text, c.from, c.to), c.want) << c.text << " " << c.from << " " << c.to;
}

TEST(OneLine, EachLineBreakIsOneBlank)
{
    struct Case {
        const char *text, *want;
    };
    const Case cases[] = {
        {"a\r\nb", "a b"}, {"a\nb\rc", "a b c"}, {"a\n\rb", "a  b"}, {"\r\n\r\n", "  "},
        {"tab\tkept", "tab\tkept"}, {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OneLine(c.text), c.want) << c.text;
}
