/*
 * Checks how limit and warning bits become report lines and a status letter, and how a check mask
 * filters the bits. Two helpers wrap the kernel calls so that tables of masks can be compared with
 * exact strings. Report text is built by appending to what is already there, while the status code
 * holds at most one letter in these cases, chosen by rank.
 */
#include <gtest/gtest.h>

#include "kernel/LimitMessages.h"

using namespace zolt;

namespace {
// A new kernel for each call keeps one row's maker or cooler setting out of the next.
std::string Messages(std::int32_t limits, std::int32_t warnings, std::int32_t oemid = 0, bool cooler = false)
{
    Kernel K;
    K.Unit(1).OEMID = oemid;
    K.CoolerWarning = cooler ? True : False;
    // Text put in beforehand must survive, since callers append to a report already begun.
    std::string text = "Before\r\n";
    AppendLimitMessages(K, text, limits, warnings);
    return text;
}
std::string Code(std::int32_t mask, std::string start = "")
{
    LimitFlagsToCode(start, mask);
    return start;
}
} // namespace

// The maker number changes only the wording of 0x1000: 27, 4, 32 and 1 each name their own
// percentage.
TEST(LimitMessages, LinesInTheirOrder)
{
    struct Case {
        std::int32_t limits, warnings, oemid;
        bool cooler;
        const char* added;
    } cases[] = {
        {0x2000, 0, 0, false, "Non-obtainable Goal: ALL RESULTS ERRONEOUS.\r\n"},
        {0x1 | 0x4, 0, 0, false, "Discharge Pressure Exceeded.\r\nGas Rod Loads Exceeded.\r\n"},
        // 0x4000000 and 0x400000 come before the ratio lines; 0x20000 near the end.
        {0x20000 | 0x40000 | 0x400000 | 0x4000000, 0, 0, false,
         "Total Rod Load limit exceeded.\r\nCurrent Load is less than minimum allowed load.\r\n"
         "Low Compression Ratio.\r\nHigh Estimated Cyl. Temps.\r\n"},
        {0, WarnLowRatio, 0, false, "Warning: Ratios < 1.1.\r\n"},
        {0, WarnLowDischargeVE | WarnHighRatio, 0, true,
         "Warning: Ratios > 5.5.\r\nWarning: Discharge VE < 10%.\r\n"
         "Warning: Cooler(s) may not be properly sized for application. Max Pressure Drop Exceeded.\r\n"},
        {0x1000, 0, 27, false, "Failed Ariel's 25% Opposite Force Rule.\r\n"},
        {0x1000, 0, 4, false, "Failed DR's at least 20% Opposite Force Rule.\r\n"},
        {0x1000, 0, 32, false, "Failed GE's at least 10% Opposite Force Rule.\r\n"},
        {0x1000, 0, 1, false, "Failed API's 3% Opposite Force Rule.\r\n"},
        {LimitNonLube | LimitCoolerMAWP, 0, 0, false, "Cooler MAWP exceeded.\r\nNon-lube Limits Violation.\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Messages(c.limits, c.warnings, c.oemid, c.cooler), std::string("Before\r\n") + c.added)
            << std::hex << c.limits << " " << c.warnings;
}

// A mask of -1 sets every bit and yields O, so O outranks U and the rest. 0x10000 alone gives L,
// but adding 0x2 gives T.
TEST(LimitMessages, StatusLetters)
{
    struct Case {
        std::int32_t mask;
        const char* code;
    } cases[] = {
        {0x2000, "U"},
        {0x1 | 0x4, "R"},     // R ranks above P
        {0x400000, ""},
        {0x10000000, ""},
        {0x20000000, ""},
        {-1, "O"},
        {0, ""},
        {0x20, "B"},
        {0x4000 | 0x20, "B"}, // B ranks above V
        {0x10000 | 0x2, "T"},
        {0x10000, "L"},
        {0x8000000 | 0x800, "C"},
        {0x200000 | 0x1, "O"},
        {0x2000000, "L"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Code(c.mask), c.code) << std::hex << c.mask;
    // A letter already in the code takes part in the ranking.
    EXPECT_EQ(Code(0x1, "U"), "U");
}

TEST(LimitMessages, MaskingKeepsEveryBitOnlyWithAllChecks)
{
    const std::int32_t flags = LimitHighPd | LimitCoolerMAWP | LimitNonLube;
    EXPECT_EQ(MaskedLimitFlags(flags, AllLimitChecks), flags);
    // Dropping one check also loses the cooler and non-lube bits, hence 0 and not those two.
    EXPECT_EQ(MaskedLimitFlags(flags, AllLimitChecks & ~LimitHighPd), 0);
    // Bits named in the mask pass; the cooler bit, not named, is removed.
    EXPECT_EQ(MaskedLimitFlags(flags, LimitHighPd | LimitNonLube), LimitHighPd | LimitNonLube);
}
