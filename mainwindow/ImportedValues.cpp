/*
 * Carries the values that an imported unit record brings past the main window, which cannot hold
 * them, and back into the record for the analysis. TakeImportedValues copies them out of the
 * record and marks the set held; ApplyImportedValues writes a held set into a record that has
 * already been filled. Before a save, ValuesTheModelFileLeavesOut turns the held values that
 * differ from the program's own into lines of text, and LeftOutMessage wraps such lines in the
 * wording for the kind of file being written.
 */
#include "mainwindow/ImportedValues.h"

#include "foundation/core/NumberText.h"
#include "kernel/MakerRules.h"
#include "kernel/UnitData.h"
#include "mainwindow/UnitEntryKernel.h"

namespace zolt {

namespace {

// A limit at or above the reader's own "none" (a file's 0) is no limit, as
// the analysis's 1e8 is none.
constexpr float NoThrowLimit = 999999.0f;

std::string Number(float v)
{
    return FormatUS(v, "");
}

} // namespace

ImportedValues TakeImportedValues(const UnitData& u)
{
    ImportedValues v;
    v.Held = true;
    for (int s = 1; s <= 6; ++s) {
        const StageData& st = u.Stages(s);
        v.Stages(s) = {st.CoolerTubesPerPass, st.CoolerPasses, st.CoolerTubeLengthFt,
                       st.CoolerTubeOD,       st.CoolerApproachF, st.CoolerDropFraction};
    }
    v.FrictionExponent = u.FrameFrictionExponent;
    // Anything not above 0 is stored as 0, the mark for "none brought", so that applying it leaves
    // the record's own efficiency alone and the listing skips it.
    v.BaseEfficiency = u.BaseEfficiency > 0 ? u.BaseEfficiency : 0.0f;
    v.MaxBHPPerThrow = u.MaxBHPPerThrow;
    for (int c = 1; c <= 10; ++c)
        v.TandemSection(c) = u.Cylinders(c).NoHeatingAllowance != 0;
    return v;
}

void ApplyImportedValues(UnitData& u, const ImportedValues& v)
{
    // A set that is not held contains only its defaults; writing those would zero the cooler data
    // and clear the tandem flags of a typed unit.
    if (!v.Held)
        return;
    for (int s = 1; s <= 6; ++s) {
        StageData& st = u.Stages(s);
        const ImportedValues::Cooler& c = v.Stages(s);
        st.CoolerTubesPerPass = c.TubesPerPass;
        st.CoolerPasses = c.Passes;
        st.CoolerTubeLengthFt = c.TubeLengthFt;
        st.CoolerTubeOD = c.TubeOD;
        st.CoolerApproachF = c.ApproachF;
        st.CoolerDropFraction = c.DropFraction;
    }
    u.FrameFrictionExponent = v.FrictionExponent;
    // Unlike the cooler values, which are written even when 0, the efficiency replaces the
    // record's own only when the import brought one.
    if (v.BaseEfficiency > 0)
        u.BaseEfficiency = v.BaseEfficiency;
    if (u.OEMID != Maker::DresserRand)
        u.MaxBHPPerThrow = v.MaxBHPPerThrow;
    for (int c = 1; c <= 10; ++c)
        u.Cylinders(c).NoHeatingAllowance = v.TandemSection(c) ? True : False;
}

std::vector<std::string> ValuesTheModelFileLeavesOut(const ImportedValues& v, int makerCode,
                                                     const std::string& frameName)
{
    std::vector<std::string> lines;
    if (!v.Held)
        return lines;
    for (int s = 1; s <= 6; ++s) {
        const ImportedValues::Cooler& c = v.Stages(s);
        std::string line;
        // Appends one named value to the stage's line and skips zeros, so a stage whose six values
        // are all 0 leaves the line empty and gets no entry. The comma is put before every value
        // but the first.
        auto add = [&line](const char* name, float value) {
            if (value != 0)
                line += std::string(line.empty() ? "" : ", ") + name + " " + Number(value);
        };
        add("tubes per pass", c.TubesPerPass);
        add("passes", c.Passes);
        add("tube length (ft)", c.TubeLengthFt);
        add("tube diameter (in)", c.TubeOD);
        add("approach (F)", c.ApproachF);
        add("pressure-drop fraction", c.DropFraction);
        if (!line.empty())
            lines.push_back("Stage " + std::to_string(s) + " cooler: " + line);
    }
    // An exponent of 1 is the default of a set without an import, so it is not worth a line.
    if (v.FrictionExponent != 1)
        lines.push_back("Frame friction exponent: " + Number(v.FrictionExponent));
    // What the analysis takes for a unit of this maker and frame.
    const float ownEfficiency = MakerBaseEfficiency(makerCode, frameName);
    if (v.BaseEfficiency > 0 && v.BaseEfficiency != ownEfficiency)
        lines.push_back("Base volumetric efficiency: " + Number(v.BaseEfficiency));
    const float ownLimit = MakerBHPPerThrow(makerCode, frameName, 0);
    // Two limits can differ and still both mean "none": 999999 from a file against 1e8 here gives
    // no line, while 5000 against 1e8 does.
    const bool noLimit = v.MaxBHPPerThrow >= NoThrowLimit && ownLimit >= NoThrowLimit;
    if (makerCode != Maker::DresserRand && v.MaxBHPPerThrow != ownLimit && !noLimit)
        lines.push_back("BHP limit per throw: " + Number(v.MaxBHPPerThrow));
    std::string tandem;
    // Gathers the flagged cylinders into one line: flags on 2 and 5 give "2, 5".
    for (int c = 1; c <= 10; ++c)
        if (v.TandemSection(c))
            tandem += (tandem.empty() ? "" : ", ") + std::to_string(c);
    if (!tandem.empty())
        lines.push_back("Tandem section (no heating allowance) of cylinder(s) " + tandem);
    return lines;
}

std::string LeftOutMessage(const std::vector<std::string>& lines, LeftOutFile file)
{
    // The empty text tells the caller that there is nothing to ask or show.
    if (lines.empty())
        return {};
    const bool model = file == LeftOutFile::Model || file == LeftOutFile::ModelChoice;
    std::string text = file == LeftOutFile::Model         ? "The model file has no place for these values, which the imported unit brought:\r\n"
                       : file == LeftOutFile::ModelChoice ? "The model file has no place for these values of the model:\r\n"
                       : file == LeftOutFile::Kernel      ? "The Qor Kernel File has no place for these values of the model:\r\n"
                                                          : "The Viewer File has no place for these values of the model:\r\n";
    for (const std::string& l : lines)
        text += "\r\n   " + l;
    text += model ? "\r\n\r\nThe model is saved without them: opened from the file, it is analysed with the program's own "
                    "values instead."
                  : "\r\n\r\nThe file is written without them: imported from it, the unit is analysed without them.";
    return text;
}

} // namespace zolt
