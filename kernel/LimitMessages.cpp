/*
 * Turns limit and warning masks into text for the user, or into a single status letter, and
 * decides which limit bits count. The text comes from walking two tables, and the letter from
 * gathering group letters and taking the one that ranks highest. The kernel is only read, and
 * results go into the caller's string or the return value.
 */
#include "kernel/LimitMessages.h"
#include "kernel/MakerRules.h"

namespace zolt {

namespace {

struct BitLine {
    std::int32_t bit;
    // Null means that the wording depends on the maker. Only the limit loop handles null; the
    // warning loop appends the text untested, so its entries need a string.
    const char* text;
};

// Limit lines in the order they are listed (0x1000 is the maker's
// opposite-force line and is handled apart).
constexpr BitLine LimitLines[] = {
    {0x1, "Discharge Pressure Exceeded."},
    {0x2, "Discharge Temperature Exceeded."},
    {0x4, "Gas Rod Loads Exceeded."},
    {0x8, "Net Rod Loads Exceeded."},
    {0x10, "Low Volumetric Efficiency."},
    {0x20, "Throttling Conditions."},
    {0x40, "Z Factor Problems."},
    {0x80, "Invalid Suction Pressure."},
    {0x100, "Invalid Discharge Pressure."},
    {0x200, "Speed out of Range."},
    {0x400, "Failed Rod Reversals."},
    {0x800, "Insufficient Pin Reversal."},
    {0x1000, nullptr},
    {0x2000, "Non-obtainable Goal: ALL RESULTS ERRONEOUS."},
    {0x4000, "Blank Off Occurred."},
    {0x8000, "Liquids may be forming."},
    {0x10000, "Maximum Pressure Differential Exceeded."},
    {0x100000, "Ariel's 'Forces exceeded twice tension' criteria met."},
    {0x4000000, "Total Rod Load limit exceeded."},
    {0x400000, "Current Load is less than minimum allowed load."},
    {0x40000, "Low Compression Ratio."},
    {0x80000, "High Compression Ratio."},
    {0x800000, "Bad Operating Condition."},
    {0x1000000, "Maximum Flow through Cooler Exceeded."},
    {0x2000000, "Unusable RPM specified for this Load Step."},
    {0x200000, "Warning: Load/Throw exceeded."},
    {0x8000000, "Crank Pin Load exceeded."},
    {0x20000, "High Estimated Cyl. Temps."},
    {0x10000000, "Cooler MAWP exceeded."},
    {0x20000000, "Non-lube Limits Violation."},
};

// These bits must be tested against the warning mask only, since the same values select other
// lines in LimitLines.
constexpr BitLine WarningLines[] = {
    {0x40000, "Warning: Ratios < 1.1."},
    {0x80000, "Warning: Ratios > 5.5."},
    {0x20000, "Warning: High Estimated Cyl. Temps."},
    {0x200000, "Warning: Load/Throw limit exceeded."},
    {0x10, "Warning: Discharge VE < 10%."},
};

const char* OppositeForceLine(std::int32_t oemid)
{
    // Api3 leaves the switch for the shared return, which also serves a value that matches no
    // case.
    switch (RulesOf(oemid).oppositeForce) {
    case OppositeForceRule::Ariel25:
        return "Failed Ariel's 25% Opposite Force Rule.";
    case OppositeForceRule::DresserRand20:
        return "Failed DR's at least 20% Opposite Force Rule.";
    case OppositeForceRule::Ge10:
        return "Failed GE's at least 10% Opposite Force Rule.";
    case OppositeForceRule::Api3:
        break;
    }
    return "Failed API's 3% Opposite Force Rule.";
}

} // namespace

// Lines follow table order, not bit order: 0x8020000 lists the crank pin line before the cylinder
// temperature line. Existing text is kept in front.
void AppendLimitMessages(const Kernel& K, std::string& text, std::int32_t limitMask,
                         std::int32_t warningMask)
{
    std::string add;
    if (limitMask != 0) {
        for (const BitLine& l : LimitLines) {
            if ((limitMask & l.bit) == 0)
                continue;
            add += l.text ? l.text : OppositeForceLine(K.Unit(1).OEMID);
            add += "\r\n";
        }
    }
    for (const BitLine& l : WarningLines) {
        if (warningMask & l.bit) {
            add += l.text;
            add += "\r\n";
        }
    }
    // This flag belongs to neither mask, so its line can appear even when both are zero.
    if (K.CoolerWarning)
        add += "Warning: Cooler(s) may not be properly sized for application. Max Pressure Drop Exceeded.\r\n";
    text += add;
}

// The incoming letter competes with the new ones, so repeated calls can carry the worst group
// along: code "T" with mask 0x4 gathers "TR" and leaves "R".
void LimitFlagsToCode(std::string& code, std::int32_t mask)
{
    std::string t = code;
    // All bits set would otherwise gather every letter and yield U, so -1 is caught first. A
    // higher-ranked letter already in code still wins over this O.
    if (mask == -1) {
        t += "O";
    } else {
        if (mask & 0x200000)
            t += "O";
        // Rod-load bits only: a pressure differential (0x10000) ranks as L.
        if (mask & 0x410000C)
            t += "R";
        if (mask & 0x1C00)
            t += "X";
        if (mask & 0x20002)
            t += "T";
        if (mask & 0x1)
            t += "P";
        if (mask & 0x4010)
            t += "V";
        if (mask & 0x8000000)
            t += "C";
        if (mask & 0xA040)
            t += "U";
        if (mask & 0x38C0000)
            t += "L";
        // A second L from this group changes nothing, because only the presence of a letter is
        // tested below.
        if (mask & 0x10380)
            t += "L";
        if (mask & 0x20)
            t += "B";
    }
    static constexpr char Priority[] = {'U', 'C', 'X', 'R', 'O', 'P', 'T', 'L', 'B', 'V'};
    // Array order is the ranking: 0x10002 gathers "TL" and gives "T".
    for (char c : Priority) {
        if (t.find(c) != std::string::npos) {
            code.assign(1, c);
            return;
        }
    }
    code.clear();
}

std::int32_t MaskedLimitFlags(std::int32_t flags, std::int32_t limitChecksMask)
{
    // Equality is tested before the AND so that bits outside AllLimitChecks survive: flags
    // 0x10000001 come back whole here, but as 0x1 under mask 0x1.
    if (limitChecksMask == AllLimitChecks)
        return flags;
    // A run without a solution has no load or flow to keep, whichever checks
    // the engineer has turned off (the limit-errors window's mask drops this
    // bit with any box it leaves unticked).
    return flags & (limitChecksMask | LimitNoGoal);
}

} // namespace zolt
