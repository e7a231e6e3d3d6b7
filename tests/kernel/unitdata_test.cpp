/*
 * Checks how a unit record is reset, how its fixed-width text is stored, and that a kernel starts
 * zeroed and copies by value. The two reset tests first fill a record through Scribble, then call
 * ResetUnitRecord with its flag false or true and compare the fields with defaults or with the
 * scribbled values. A field can therefore prove something only if its scribbled value differs from
 * its default.
 */
#include <gtest/gtest.h>

#include "kernel/Kernel.h"

using namespace zolt;

namespace {

// A unit with every field scribbled over, to see what the reset touches.
void Scribble(UnitData& u)
{
    u.FrameModel = "JGK/4";
    u.MaxBHPPerThrow = 500;
    u.MinDischargeVE = 0.1f;
    u.MinLoadBHP = 300;
    u.NumStages = 3;
    u.GasMethod = 2;
    u.Cylinders(4).HE.MaxDischargeTempF = 350;
    u.Cylinders(4).HE.BypassUsePs = False;
    u.Cylinders(4).CE.Active = False;
    u.Cylinders(4).CE.HPAdjFactor = 1.7f;
    u.Stages(2).CoolerMAWP = 1440;
    u.Stages(2).MaxDiffPressure = 800;
    u.Stages(2).MethodCoef(3) = 4;
    u.Stages(2).FlowMult = 0.5f;
    // High indices on purpose: a reset loop that stops early would leave these entries scribbled.
    u.LoadSteps(150).Selected = False;
    u.LoadSteps(150).Label = "LS 150";
    u.LoadSteps(150).Cyl(10).CEClearance = 0.2f;
    u.Throws(10).RodLoadFactorTens = 0.8f;
    u.Gas(6).TcR = 1;
}

} // namespace

TEST(UnitRecord, ResetGivesDefaultsAndKeepsTheKeptFields)
{
    Kernel K;
    UnitData& u = K.Unit(1);
    Scribble(u);
    // With false the constraint fields are cleared too; the test below passes true and finds them
    // unchanged.
    ResetUnitRecord(u, false);

    EXPECT_EQ(u.NumStages, 0);
    // The default of 1 differs from both the scribbled 2 and the 0 of a new kernel, so only the
    // reset can have put it here.
    EXPECT_EQ(u.GasMethod, 1);
    EXPECT_FLOAT_EQ(u.BasePressurePSIA, 14.7f);
    EXPECT_FLOAT_EQ(u.BaseTemperatureR, 519.67f);
    EXPECT_EQ(u.MinReversalDeg, 15);
    EXPECT_EQ(u.RecalcPistonMotion, True);
    EXPECT_EQ(u.Reserved3, 1);
    EXPECT_EQ(u.LoadSteps(150).Selected, True);
    // A cleared label is eight blanks, not an empty string, because Str returns the full width.
    EXPECT_EQ(u.LoadSteps(150).Label.Str(), std::string(8, ' '));
    EXPECT_EQ(u.LoadSteps(150).Cyl(10).CEClearance, 0);
    EXPECT_EQ(u.Cylinders(4).HE.BypassUsePs, True);
    EXPECT_EQ(u.Cylinders(4).HE.AllowVentPressure, True);
    EXPECT_EQ(u.Cylinders(4).CE.Active, True);
    EXPECT_FLOAT_EQ(u.Cylinders(4).CE.HPAdjFactor, 1.0f);
    EXPECT_FLOAT_EQ(u.Stages(2).FlowMult, 1.0f);
    EXPECT_FLOAT_EQ(u.Stages(2).SG, 0.65f);
    EXPECT_FLOAT_EQ(u.Stages(2).CoolerOutTemp, 99999.0f);
    EXPECT_FLOAT_EQ(u.Throws(10).RodLoadFactorTens, 1.0f);
    EXPECT_EQ(u.Throws(10).RecalcInertia, True);
    EXPECT_FLOAT_EQ(u.Gas(6).TcR, 350.0f);
    EXPECT_FLOAT_EQ(u.Gas(6).PcPSIA, 670.0f);

    // Kept across every reset.
    EXPECT_EQ(u.FrameModel.Trimmed(), "JGK/4");
    EXPECT_FLOAT_EQ(u.MaxBHPPerThrow, 500);
    EXPECT_FLOAT_EQ(u.MinDischargeVE, 0.1f);
    EXPECT_FLOAT_EQ(u.Cylinders(4).HE.MaxDischargeTempF, 350);
    EXPECT_FLOAT_EQ(u.Stages(2).CoolerMAWP, 1440);

    // Full reset only.
    EXPECT_FLOAT_EQ(u.MinLoadBHP, 0);
    EXPECT_FLOAT_EQ(u.Stages(2).MaxDiffPressure, 99999.0f);
    EXPECT_FLOAT_EQ(u.Stages(2).MethodCoef(3), 0);
}

TEST(UnitRecord, ResetKeepingConstraintsLeavesThem)
{
    UnitData u;
    Scribble(u);
    ResetUnitRecord(u, true);
    EXPECT_FLOAT_EQ(u.MinLoadBHP, 300);
    EXPECT_FLOAT_EQ(u.Stages(2).MaxDiffPressure, 800);
    EXPECT_FLOAT_EQ(u.Stages(2).MethodCoef(3), 4);
    // Keeping the constraints does not spare the rest of the record: the gas method still goes
    // from 2 to 1.
    EXPECT_EQ(u.GasMethod, 1);
}

TEST(UnitRecord, FixedTextPadsAndCuts)
{
    FixedText<8> t;
    t = "123456789";
    EXPECT_EQ(t.Str(), "12345678");
    // Assigning a shorter text must blank the remaining bytes, or 345678 from the previous value
    // would show behind it.
    t = "ab";
    EXPECT_EQ(t.Str(), "ab      ");
    EXPECT_EQ(t.Trimmed(), "ab");
    // A cut never falls inside a UTF-8 letter: the letter that does not fit
    // whole goes, and blanks fill its bytes.
    struct Case {
        const char* text;
        const char* kept;
    };
    // Width is counted in bytes. Seven ASCII letters and a two-byte letter need nine, so that
    // letter is dropped and one blank fills its place; six letters and the same one fill exactly
    // eight, and only the n after it is lost. The three-byte and four-byte cases work alike.
    for (const Case& c : {Case{"Statiox\u00DC", "Statiox"}, Case{"Statio\u00DCn", "Statio\u00DC"},
                          Case{"Verdie\u20AC", "Verdie"}, Case{"Ab\u20ACcdefg", "Ab\u20ACcde"},
                          Case{"A\U0001F600bcdef", "A\U0001F600bcd"}, Case{"Ab\U0001F600cdefgh", "Ab\U0001F600cd"},
                          Case{"abcdefg\U0001F600", "abcdefg "}}) {
        t = c.text;
        EXPECT_EQ(t.Str().substr(0, std::string(c.kept).size()), c.kept) << c.text;
        EXPECT_EQ(t.Str().size(), 8u);
        // Where the kept text already fills all eight bytes, rest is empty and the blank check
        // holds trivially.
        const std::string rest = t.Str().substr(std::string(c.kept).size());
        EXPECT_EQ(rest, std::string(rest.size(), ' ')) << c.text;
    }
    // Bytes of an older single-byte code page are cut as before.
    t = "\xE9t\xE9 \xA9\xA9\xA9\xA9\xA9";
    // Nine bytes are cut to eight. The A9 bytes look like UTF-8 continuation bytes but follow a
    // blank, not a lead byte, so stepping back over them to find the start of a letter would
    // wrongly discard the whole run.
    EXPECT_EQ(t.Str(), "\xE9t\xE9 \xA9\xA9\xA9\xA9");
}

TEST(UnitRecord, KernelStartsAtZeroAndCopies)
{
    Kernel K;
    EXPECT_EQ(K.CurUnit, 0);
    // Zero is not the reset state: ResetUnitRecord would make this 1.
    EXPECT_EQ(K.Unit(1).GasMethod, 0);
    K.Unit(1).Cylinders(3).HE.BoreIn = 10;
    Kernel copy = K;
    // Writing 12 through the copy must leave the original at 10, which fails if both kernels share
    // their unit storage.
    copy.Unit(1).Cylinders(3).HE.BoreIn = 12;
    EXPECT_FLOAT_EQ(K.Unit(1).Cylinders(3).HE.BoreIn, 10);
}
