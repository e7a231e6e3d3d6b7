// Operating-point boxes and the texts of the evaluation at the point.
#include "mainwindow/OperatingPointText.h"
#include "foundation/core/NumberText.h"

#include <gtest/gtest.h>

#include "kernel/Kernel.h"
#include "kernel/LimitBits.h"
#include "kernel/Runs.h"

using namespace zolt;

namespace {

UnitData Ranges()
{
    UnitData U;
    U.MinPs = 0;
    U.MaxPs = 1000;
    U.MinPd = 0;
    U.MaxPd = 1000;
    U.MinRPM = 1000;
    U.MaxRPM = 1200;
    U.MinTs(1) = 40;
    U.MaxTs(1) = 120;
    U.MinTorque = 0.5f;
    U.MaxTorque = 1.0f;
    U.MinAmbient = -40;
    U.MaxAmbient = 120;
    return U;
}

} // namespace

TEST(OpCondSlider, TypedValueToPositionValueAndBoxText)
{
    struct Case {
        const char* what;
        int box;
        float pdMax; // 0: keep the 1000 of the ranges
        float typed;
        int position;
        float w;
        const char* shown; // text after the slider logic (typed text kept or rewritten)
    };
    // The slider has 10000 steps over the range. Pd 250.37 of 1000 goes to step 2504, which reads
    // 250.4; the difference of 0.03 keeps the typed text. Over a range of 5000 the value 250.2
    // falls on step 500, or 250.0, and the difference of 0.2 rewrites the box. Ambient 72.34 is
    // (72.34 + 40) / 160 x 10000, so step 7021. Ambient 120.4 is within 0.5 of the end but outside
    // the range, so it is rewritten all the same.
    const Case cases[] = {
        {"Ps within 0.05 keeps the typed text", 0, 0, 250.03f, 2500, 250.0f, "250.03"},
        {"Pd within 0.05 keeps the typed text", 1, 0, 250.37f, 2504, 250.4f, "250.37"},
        {"Pd on a coarse range is rewritten", 1, 5000, 250.2f, 500, 250.0f, "250.0"},
        {"ambient within 0.5 keeps the typed text", 5, 0, 72.34f, 7021, 72.3f, "72.34"},
        {"ambient just above the range shows its end", 5, 0, 120.4f, 10000, 120.0f, "120.0"},
        {"ambient just below the range shows its end", 5, 0, -40.4f, 0, -40.0f, "-40.0"},
        {"speed above the range goes to its end", 2, 0, 2000, 10000, 1200, "1200"},
        {"torque percent against fractions", 4, 0, 95, 9000, 95, "95"},
        {"text that does not parse clamps to the low end", 0, 0, 0, 0, 0, "0"},
        {"stage-1 suction temperature in tenths", 3, 0, 80.26f, 5033, 80.3f, "80.26"},
    };
    for (const Case& c : cases) {
        UnitData U = Ranges();
        if (c.pdMax > 0)
            U.MaxPd = c.pdMax;
        const int p = OpCondSliderPosition(U, c.box, c.typed);
        EXPECT_EQ(p, c.position) << c.what;
        const float w = OpCondSliderValue(U, c.box, p);
        EXPECT_FLOAT_EQ(w, c.w) << c.what;
        char typed[32];
        // Six significant digits turn the float back into what was typed, so 250.03f prints as
        // 250.03 without its binary remainder.
        FormatC(typed, sizeof typed, "%g", double(c.typed));
        const std::string shown = OpCondKeepsText(U, c.box, c.typed, w) ? std::string(typed) : OpCondText(c.box, w);
        EXPECT_EQ(shown, c.shown) << c.what;
    }
}

// A value typed within the box's range is the operating point, whatever
// step of the slider lies nearest; beyond the range the slider's end stands.
TEST(OpCondSlider, ValuesWithinTheRangeAreTheirOwnPoint)
{
    struct Case {
        const char* what;
        int box;
        float typed;
        float w; // the slider's step nearest to it
        bool within;
    };
    // With Pd from 600 to 1000, 812.34 lies at 5308.5 steps and goes to 5309, which is 812.36 and
    // reads 812.4. Torque and speed values are rounded to whole numbers, so 98.7 gives 99 and
    // 1003.6 gives 1004. The range check itself has no tolerance: 1000.04 is already outside
    // although the slider shows 1000.
    const Case cases[] = {
        {"Pd between two tenths of the slider", 1, 812.34f, 812.4f, true},
        {"torque percent between whole steps", 4, 98.7f, 99, true},
        {"speed with a fraction", 2, 1003.6f, 1004, true},
        {"ambient between tenths", 5, 72.34f, 72.3f, true},
        {"the range's own ends", 1, 1000, 1000, true},
        {"Pd just beyond the range", 1, 1000.04f, 1000, false},
        {"torque below the range", 4, 49.9f, 50, false},
        {"ambient beyond the range", 5, 120.4f, 120, false},
    };
    for (const Case& c : cases) {
        UnitData U = Ranges();
        U.MinPd = 600;
        U.MinRPM = 800;
        EXPECT_FLOAT_EQ(OpCondSliderValue(U, c.box, OpCondSliderPosition(U, c.box, c.typed)), c.w) << c.what;
        EXPECT_EQ(OpCondWithinRange(U, c.box, c.typed), c.within) << c.what;
    }
}

TEST(OpCondSlider, FlatRangesAndFormats)
{
    UnitData U = Ranges();
    U.MinRPM = U.MaxRPM = 1100;
    // A flat speed range gives position 0 even for 1150, which lies above its one value.
    EXPECT_EQ(OpCondSliderPosition(U, 2, 1150), 0);
    U.MinPs = U.MaxPs = 300; // a zero range divides by 1
    // With the divisor 1, the 0.4 above the minimum becomes 0.4 x 10000 = 4000.
    EXPECT_EQ(OpCondSliderPosition(U, 0, 300.4f), 4000);
    EXPECT_EQ(OpCondText(0, 1234.56f), "1234.6");
    EXPECT_EQ(OpCondText(4, 95), "95.0");
    EXPECT_EQ(OpCondText(2, 1180), "1180");
    EXPECT_EQ(OpCondText(7, -5.04f), "-5.0");
}

TEST(PointProblemText, LoadLinesThenLimitLines)
{
    struct Case {
        const char* what;
        float load, rated, allowed;
        int limits;
        const char* text;
    };
    // The load is compared with the rated and the allowed power separately, so 1050 can break one
    // limit and 950 only the other. The invalid marker gives its own single line and no load
    // comparison.
    const Case cases[] = {
        {"within both", 900, 1000, 1000, 0, ""},
        {"over rated only", 1050, 1000, 1100, 0, "Over Rated BHP!\r\n"},
        {"over both", 1200, 1000, 1100, 0, "Over Rated BHP!\r\nOver Allowed BHP!\r\n"},
        {"derated driver", 950, 1000, 900, 0, "Over Allowed BHP!\r\n"},
        {"clamped suction pressure follows the load lines", 1050, 1000, 1100, LimitInvalidPs,
         "Over Rated BHP!\r\nInvalid Suction Pressure.\r\n"},
        {"invalid point", -2e9f, 1000, 1000, 0, "Invalid Operating Point!\r\n"},
    };
    for (const Case& c : cases) {
        Kernel K;
        K.LastLoad = c.load;
        K.Unit(1).RatedBHP = c.rated;
        K.Unit(1).MaxAllowedLoadBHP = c.allowed;
        K.LimitFlags = c.limits;
        EXPECT_EQ(PointProblemText(K), c.text) << c.what;
    }
    EXPECT_STREQ(UnsafePointText, "WARNING: Operation at any Load Step at current operating point will be UNSAFE!");
}

TEST(PointLoadAndFlowText, InvalidMarkerIsNeverANumber)
{
    EXPECT_EQ(PointLoadText(InvalidResult), "n/a");
    EXPECT_EQ(PointFlowText(InvalidResult, 1.0f), "n/a");
    EXPECT_EQ(PointLoadText(812.46f), "812.5");
    // The flow is multiplied by the unit factor before rounding: 3.456 x 2 = 6.912, shown with two
    // decimals.
    EXPECT_EQ(PointFlowText(3.456f, 2.0f), "6.91");
}

TEST(LoadStepCaption, WrapsLongCaptionsAndPadsTheToolTip)
{
    const std::string forty(40, 'a');
    EXPECT_EQ(WrappedLoadStepCaption(forty), forty);
    // A caption of 45 characters is too short to cut at 50 but over the limit for staying
    // unchanged, so it only gets the 12 spaces at its end.
    EXPECT_EQ(WrappedLoadStepCaption(std::string(45, 'b')), std::string(45, 'b') + std::string(12, ' '));
    const std::string longer = std::string(50, 'c') + "tail";
    EXPECT_EQ(WrappedLoadStepCaption(longer), std::string(50, 'c') + std::string(12, ' ') + "tail");

    // The limits count characters: a typed load-step name with letters of
    // two bytes is measured and cut as it reads, never inside a letter.
    const std::string umlauts = "\xC3\xB6\xC3\xA4\xC3\xBC"; // three letters, six bytes
    // These are 40 characters in 43 bytes; counted in bytes the caption would be over the limit
    // and get padded.
    const std::string fortyLetters = std::string(37, 'a') + umlauts;
    EXPECT_EQ(WrappedLoadStepCaption(fortyLetters), fortyLetters);
    // The 50th character is the second of the three two-byte letters. A cut after 50 bytes would
    // come one letter earlier.
    const std::string fiftyFive = std::string(48, 'd') + umlauts + "tail";
    EXPECT_EQ(WrappedLoadStepCaption(fiftyFive),
              std::string(48, 'd') + "\xC3\xB6\xC3\xA4" + std::string(12, ' ') + "\xC3\xBC" + "tail");

    // Devices and ends are trimmed, joined by one space and framed by a space on each side. The
    // third text is used only when both are empty.
    EXPECT_EQ(LoadStepToolTip("A B", "1H", "LS 2"), " A B 1H ");
    EXPECT_EQ(LoadStepToolTip("", "", "LS 2"), " LS 2 ");
    EXPECT_EQ(LoadStepToolTip(" ", "2C ", "x"), " 2C ");
}
