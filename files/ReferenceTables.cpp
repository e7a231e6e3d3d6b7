/*
 * Fills the frame table and the extended gas table, which the caller supplies, from two data
 * files. LoadReferenceTables sets the order: it opens a copy of each file, passes the stream to
 * the matching reader and turns the returned counts and flags into one message. The readers write
 * straight into the tables, so a failed load can leave rows already replaced.
 */
#include "files/ReferenceTables.h"

#include "files/DataFileCopy.h"
#include "files/FileValues.h"
#include "foundation/core/NumberText.h"

#include <cmath>

namespace zolt {

using filevalues::Val;
using filevalues::ValQ;

FrameTableType& FrameTable()
{
    // Built on the first call and kept until the program ends; all callers share this one object.
    static FrameTableType table;
    return table;
}

namespace {

template <class Int>
Int ToInt(float v)
{
    // Whole-number fields of the table; junk stays within the field's range.
    long n = filevalues::RoundLong(v);
    // The limits must be applied before the cast: 40000 becomes 32767, where a bare cast to 16
    // bits would turn it negative.
    if (n > 32767)
        n = 32767;
    if (n < -32768)
        n = -32768;
    return static_cast<Int>(n);
}

//! Mole weight and critical values as the gas table shows them.
std::string FourDecimals(double v) { return FormatUS(v, "###0.0000"); }

} // namespace

TableReadResult ReadFrameTable(TextInput& in, FrameTableType& table)
{
    TableReadResult r;
    std::string line;
    if (!in.LineInput(line) || !in.LineInput(line)) {
        r.truncated = true;
        return r;
    }
    int slot = 0;
    while (!in.OnlyBlanksLeft() && slot <= 700) {
        FrameRecord& f = table(slot);
        std::string item[12];
        int got = 0;
        while (got < 12 && in.InputItem(item[got]))
            ++got;
        // Fields are stored as they arrive, so an incomplete last record keeps
        // what was read before the end.
        if (got > 0)
            f.MakerCode = item[0] == "-1" ? 255 : static_cast<std::uint8_t>(filevalues::RoundLong(ValQ(item[0])) & 0xFF);
        if (got > 1)
            f.ModelName = item[1] == "Empty" ? std::string() : TrimBlanks(item[1]).substr(0, 64);
        if (got > 2)
            f.StrokeText = TrimBlanks(item[2]).substr(0, 10);
        if (got > 3)
            f.RatedRPM = ToInt<std::int16_t>(ValQ(item[3]));
        if (got > 4)
            f.RatedBHP = ValQ(item[4]);
        if (got > 5)
            f.ConRodLengthIn = ValQ(item[5]);
        if (got > 6)
            f.MechEfficiency = ValQ(item[6]);
        if (got > 7)
            f.Throws = ToInt<std::int16_t>(ValQ(item[7]));
        if (got > 8)
            f.FrictionHP = ValQ(item[8]);
        if (got > 9)
            f.Spare1 = ValQ(item[9]);
        if (got > 10)
            f.MinRPM = ValQ(item[10]);
        if (got > 11)
            f.Spare2 = ValQ(item[11]);
        // Returns before slot and records advance: if the third record breaks off after five
        // items, records stays 2 and slot 2 holds those five fields beside its older ones.
        if (got < 12) {
            r.truncated = true;
            return r;
        }
        ++slot;
        ++r.records;
    }
    return r;
}

TableReadResult ReadExtendedGasTable(TextInput& in, ExtendedGasRows& rows)
{
    TableReadResult r;
    std::string line;
    if (!in.LineInput(line)) {
        r.truncated = true;
        return r;
    }
    int row = 1;
    while (!in.OnlyBlanksLeft() && row <= 398) {
        for (int k = 0; k < 10; ++k) {
            std::string item;
            if (!in.InputItem(item)) {
                r.truncated = true;
                return r;
            }
            // The number is compared as text, so 07 does not pass for row 7. Checking before the
            // store leaves a misnumbered row untouched.
            if (k == 0 && TrimBlanks(item) != std::to_string(row)) {
                r.misnumbered = row;
                return r;
            }
            // Items 3 to 5 pass through a number and come back with four decimals, 16.04 as
            // 16.0400; the others keep their text as read.
            rows(row)[static_cast<std::size_t>(k)] = (k >= 3 && k <= 5) ? FourDecimals(Val(item)) : item;
        }
        ++row;
        ++r.records;
    }
    return r;
}

std::string LoadReferenceTables(const std::string& programFolder, FrameTableType& frames,
                                ExtendedGasRows& gases, bool* temporaryFolderProblem)
{
    if (temporaryFolderProblem)
        *temporaryFolderProblem = false;
    TextInput in;
    if (const DataFileOpen open = OpenDataFileCopy(programFolder + "Frames.DAT", in); !open) {
        // A problem text without Refused points to the temporary copy; an empty problem text is
        // reported as a missing file.
        if (temporaryFolderProblem)
            *temporaryFolderProblem = !open.Problem.empty() && !open.Refused;
        return open.Problem.empty() ? "Missing file: Frames.DAT." : open.Problem;
    }
    TableReadResult fr = ReadFrameTable(in, frames);
    if (fr.truncated)
        return "The frame table Frames.DAT ends in the middle of a record (" + std::to_string(fr.records)
               + " frames read).";
    if (fr.records == 0)
        return "The frame table Frames.DAT holds no frames.";
    if (const DataFileOpen open = OpenDataFileCopy(programFolder + "GasesX.DAT", in); !open) {
        if (temporaryFolderProblem)
            *temporaryFolderProblem = !open.Problem.empty() && !open.Refused;
        return open.Problem.empty() ? "Missing file: GasesX.DAT." : open.Problem;
    }
    TableReadResult gr = ReadExtendedGasTable(in, gases);
    if (gr.truncated)
        return "The gas table GasesX.DAT ends in the middle of a record (" + std::to_string(gr.records)
               + " gases read).";
    // Tested ahead of the zero count, as truncation is: a wrong number on the very first record
    // gives records 0 and misnumbered 1, and the message should name the damage.
    if (gr.misnumbered > 0)
        return "The gas table GasesX.DAT is damaged: record " + std::to_string(gr.misnumbered)
               + " does not start with its number.";
    if (gr.records == 0)
        return "The gas table GasesX.DAT holds no gases.";
    return {};
}

} // namespace zolt
