/*
 * Writes the unit block's constants as labelled text and turns that text into a tab-separated form
 * for a spreadsheet. UnitBlockDatasetText prints a load-step table per stage, then the stage
 * constants, the unit constants and the notes. UnitBlockClipboardText takes such text as input and
 * reshapes it by searching for its rule lines, blanks and the " *** " marker, then adds ranges and
 * tuning data read from the kernel. A change to the layout of the first therefore has to be
 * checked against the replacements in the second.
 */
#include "graphs/unitblock/UnitBlockDataset.h"

#include <algorithm>

#include "foundation/core/NumberText.h"
#include "kernel/Kernel.h"

namespace zolt {

namespace {

constexpr std::string_view CRLF = "\r\n";
constexpr std::string_view Caution =
    " *** Caution: Actual maximum load may be lower than Rated Load due to driver limits.   ***";
constexpr std::string_view FadjNote =
    " *** Note:    FADJ value(s) may be lower due to additional water dropouts.             ***";

std::string G(float v) { return FormatUS(v, ""); }

//! Three places, or every digit the value holds where three would cut it:
//! a controller given 1.013 for an adjustment of 1.0125 predicts another load.
std::string AtLeast3(float v)
{
    const std::string three = FormatUS(v, "##0.000");
    const std::string all = G(v);
    // Compared as numbers, since "1.000" and "1" differ as text but hold the same value.
    return LeadingNumber(three) == LeadingNumber(all) ? three : all;
}
// The length must stay even: the clipboard form removes the rule in pairs of "=", and an odd
// length would leave one behind.
std::string Rule() { return std::string(88, '='); }

//! x right-aligned in w characters.  A longer x is kept whole (a lost
//! leading "-" would change a controller constant).
std::string Right(const std::string& x, std::size_t w)
{
    return x.size() >= w ? x : std::string(w - x.size(), ' ') + x;
}

//! A table column: `gap` blanks then x right-aligned in w characters.  A
//! value too long for its column takes blanks of the gap but keeps one.
std::string Column(const std::string& x, std::size_t w, std::size_t gap = 2)
{
    if (x.size() <= w)
        return std::string(gap, ' ') + Right(x, w);
    // With w = 13 and gap = 2, 14 characters get one blank and the columns after them stay in
    // line; from 15 characters on the row grows.
    return x.size() < w + gap ? Right(x, w + gap) : " " + x;
}

std::string S(int s) { return std::to_string(s); }

void Line(std::string& out, std::string_view text)
{
    out += text;
    out += CRLF;
}

} // namespace

std::string LoadStepBlockText(const UnitBlockData& b, int n, int s)
{
    const std::string st = S(s);
    if (n <= 0)
        return "LS_#        A1Mod" + st + "         A3Mod" + st + "         D3Mod" + st + "    EffClr" + st
               + "      Qore" + st + "   RL" + st + "3";
    const UnitBlockStep& step = b.Steps(n);
    // Eight significant digits of the constant as the block holds it: a
    // single-precision value rounded to seven digits first would give the
    // controller another constant than the one the predictions use.
    const auto E = [](float v) { return FormatUS(static_cast<double>(v), "0.0000000E+00"); };
    const auto F6 = [](float v) { return FormatUS(v, "#0.000000"); };
    // When the values fit, the columns end at characters 18, 33, 48, 59, 70 and 76. The first gap
    // is one blank, so a negative A1Mod of 14 characters moves the rest of its row by one.
    std::string row = FormatUS(n, "000") + ":";
    row += Column(E(step.A1Mod(s)), 13, 1);
    row += Column(E(step.A3Mod(s)), 13);
    row += Column(E(step.D3Mod(s)), 13);
    row += Column(F6(step.EffClr(s)), 9);
    row += Column(F6(step.Qore(s)), 9);
    row += Column(FormatUS(step.RL(s), "0"), 4);
    return row;
}

std::string UnitBlockDatasetText(const Kernel& K, const UnitBlockSet& set)
{
    const UnitBlockData& b = set.UnitBlock;
    const UnitData& u = K.Unit(1);
    const DriverConstraintData& drv = K.Constraints.DriverConstraints(1);
    // The clamps bound the stage and step indices used below, so a negative count prints no rows.
    const int stages = std::clamp(static_cast<int>(u.NumStages), 0, 6);
    const int steps = std::clamp(static_cast<int>(b.NumberOfLoadSteps), 0, 150);
    std::string out;
    for (int s = 1; s <= stages; ++s) {
        // Step 0 asks for the header line.
        Line(out, LoadStepBlockText(b, 0, s));
        Line(out, Rule());
        for (int n = 1; n <= steps; ++n)
            Line(out, LoadStepBlockText(b, n, s));
        Line(out, Rule());
    }
    for (int s = 1; s <= stages; ++s) {
        const std::string st = S(s);
        const StageData& sd = u.Stages(s);
        Line(out, "           MinVEe" + st + ": " + G(b.MinVEe(s)));
        Line(out, "              RLC" + st + ": " + G(b.RLC(s)));
        Line(out, "              RLT" + st + ": " + G(b.RLT(s)));
        Line(out, "              RL" + st + "1: " + G(b.AreaHE(s)));
        Line(out, "              RL" + st + "2: " + G(b.AreaCE(s)));
        // With a temperature-dependent k the four heat capacity coefficients replace the single
        // GasK line. They come from the unit's stage, not from the block, and run from the
        // constant term _A0 to the cubic term _D0, the order GasKStage reads them in.
        if (sd.UseDynamicGasK) {
            const char* names[4] = {"_A0", "_B0", "_C0", "_D0"};
            for (int i = 0; i < 4; ++i)
                Line(out, "         GasK" + st + names[i] + ": " + G(sd.CpCoef(i)));
            Line(out, "   UseDynamicGasK" + st + ": True");
        } else {
            Line(out, "             GasK" + st + ": " + G(b.GasK(s)));
        }
        Line(out, "           PsDrop" + st + ": " + G(b.PsDrop(s)));
        Line(out, "        PsDropPer" + st + ": " + G(b.PsDropPer(s)));
        Line(out, "           PdDrop" + st + ": " + G(b.PdDrop(s)));
        Line(out, "        PdDropPer" + st + ": " + G(b.PdDropPer(s)));
        Line(out, "           MaxTdR" + st + ": " + G(b.MaxTdR(s)));
        Line(out, Rule());
    }
    Line(out, "          AtmPress: " + G(b.AtmPress));
    Line(out, "          MaxAuxHP: " + G(b.MaxAuxHP));
    Line(out, "      TorqueMinAdj: " + G(b.TorqueMinAdj));
    Line(out, "      TorqueMaxAdj: " + G(b.TorqueMaxAdj));
    Line(out, "          RatedBHP: " + G(b.RatedBHP));
    Line(out, "          RatedRPM: " + G(b.RatedRPM));
    // A driver power of 0 means none was entered, and the unit's rated power is printed in its
    // place.
    Line(out, "    DriverRatedBHP: " + G(drv.DriverHP != 0.0f ? drv.DriverHP : b.RatedBHP));
    Line(out, "            MinRPM: " + G(u.MinRPM));
    Line(out, "            MaxRPM: " + G(u.MaxRPM));
    // One limit for each gap between stages: three stages print 1 and 2, a single stage prints
    // none.
    for (int s = 1; s <= std::min(stages - 1, 5); ++s)
        Line(out, "   MaxStgPressAbs" + S(s) + ": " + G(b.MaxStgPressAbs(s)));
    Line(out, "                Ax: " + G(b.Ax));
    Line(out, "                Bx: " + G(b.Bx));
    Line(out, "          Load_Adj: " + AtLeast3(u.GrossBHPAdj));
    Line(out, "          Flow_Adj: " + AtLeast3(u.GrossFlowAdj));
    Line(out, " NumberOfLoadSteps: " + std::to_string(b.NumberOfLoadSteps));
    Line(out, "");
    // The clipboard form cuts the text at the first " *** ", which is the start of this line.
    // Constants printed after it would not reach the clipboard, and no earlier line may contain
    // that marker.
    Line(out, Caution);
    if (drv.MaxFuelRate > 0.0f) {
        Line(out, "");
        Line(out, "");
        Line(out, " *** Coefficients for predicting Fuel Usage: ***");
        Line(out, " *** Fuel Usage(Load, RPM) = a0 + Load*(a1 + Load*a2) - MaxFuelRate * (b0 + b1*RPM)    ***");
        const std::pair<const char*, float> fuel[] = {{" ***          a0 = ", drv.FuelA0}, {" ***          a1 = ", drv.FuelA1},
                                                      {" ***          a2 = ", drv.FuelA2}, {" ***          b0 = ", drv.FuelB0},
                                                      {" ***          b1 = ", drv.FuelB1}, {" *** MaxFuelRate = ", drv.MaxFuelRate}};
        for (std::size_t i = 0; i < std::size(fuel); ++i) {
            out += fuel[i].first + Right(G(fuel[i].second), 15) + "  ***";
            // The last line gets no line end, so with fuel data the text ends in "***".
            if (i + 1 < std::size(fuel))
                out += CRLF;
        }
    }
    return out;
}

std::string UnitBlockClipboardText(const Kernel& K, const UnitBlockSet& set, std::string_view datasetText,
                                   bool auxTuning, std::string_view analysisText)
{
    const UnitData& u = K.Unit(1);
    const DriverConstraintData& drv = K.Constraints.DriverConstraints(1);
    const int stages = std::clamp(static_cast<int>(u.NumStages), 0, 6);

    std::string t(datasetText);
    // Trims blanks only, not line ends. A text that is empty or all blanks becomes an empty
    // string.
    const std::size_t first = t.find_first_not_of(' ');
    t = first == std::string::npos ? std::string() : t.substr(first, t.find_last_not_of(' ') - first + 1);
    // Drops the caution and the fuel lines; both are written again below in the clipboard's own
    // form.
    if (const std::size_t cut = t.find(" *** "); cut != std::string::npos)
        t.erase(cut);
    // Runs of blanks shrink to one. This has to come before the line-start replacement below,
    // which takes away just one blank per line.
    std::string collapsed;
    for (char c : t)
        if (c != ' ' || collapsed.empty() || collapsed.back() != ' ')
            collapsed += c;
    t = std::move(collapsed);
    // The end of a rule goes first together with its line end, then the remaining "=" pairs. The
    // other way round, each rule would leave an empty line.
    t = ReplaceAll(std::move(t), "==\r\n", "");
    t = ReplaceAll(std::move(t), "==", "");
    t = ReplaceAll(std::move(t), "\r\n ", "\r\n");
    if (!t.empty() && t.front() == ' ')
        t.erase(0, 1);
    // Each blank still left separates two cells: a padded "MinVEe1: 0.25" line is now the label, a
    // tab and the number. Text added from here on keeps its blanks.
    std::replace(t.begin(), t.end(), ' ', '\t');

    const std::string tab = "\t";
    t += Caution;
    t += CRLF;
    t += CRLF;
    t += FadjNote;
    t += CRLF;
    t += CRLF;
    auto range = [&](const std::string& label, float lo, float hi) {
        Line(t, label + tab + G(lo) + tab + " to " + tab + G(hi));
    };
    range(" Ps Ranges: ", u.MinPs, u.MaxPs);
    range(" Pd Ranges: ", u.MinPd, u.MaxPd);
    range(" RPM Ranges: ", u.MinRPM, u.MaxRPM);
    for (int s = 1; s <= stages; ++s) {
        range(" Ts" + S(s) + " Ranges: ", u.MinTs(s), u.MaxTs(s));
        Line(t, "FADJ" + S(s) + ":" + tab + G(set.StageFADJ(s)));
        Line(t, "SG" + S(s) + ":" + tab + G(u.Stages(s).SG));
    }
    if (drv.MaxFuelRate > 0.0f) {
        Line(t, "");
        Line(t, "Coefficients for predicting Fuel Usage:");
        Line(t, "Fuel_Usage(Load, RPM) = a0 + Load*(a1 + Load*a2) - MaxFuelRate * (b0 + b1*RPM)");
        Line(t, "a0 = " + tab + G(drv.FuelA0));
        Line(t, "a1 = " + tab + G(drv.FuelA1));
        Line(t, "a2 = " + tab + G(drv.FuelA2));
        Line(t, "b0 = " + tab + G(drv.FuelB0));
        Line(t, "b1 = " + tab + G(drv.FuelB1));
        // No line end here; the tuning and analysis parts each begin with one of their own.
        t += "MaxFuelRate = " + tab + G(drv.MaxFuelRate);
    }
    if (auxTuning) {
        const AuxTuneData& a = K.Constraints.AuxTune(1);
        // Eight coefficients in the order of the header: a0 to a3 for the pressure ratio, then b0
        // to b3 for the speed ratio, as PLCAdjustFactor applies them.
        auto row = [&](int label, const CoefRow8& r) {
            std::string line = S(label);
            for (int i = 0; i <= 7; ++i)
                line += tab + G(r(i));
            Line(t, line);
        };
        t += CRLF;
        Line(t, "Coefficients for Auxiliary Tuning (Load):");
        Line(t, "Stage #\ta0\ta1\ta2\ta3\tb0\tb1\tb2\tb3");
        for (int s = 1; s <= stages; ++s)
            row(s, a.Row(s));
        Line(t, "Coefficients for Auxiliary Tuning (Flow):");
        // Row 7 holds the flow coefficients, the row PLCAdjustFactor picks when asked for row 0.
        row(stages, a.Row(7));
    }
    std::string_view analysis = analysisText;
    while (!analysis.empty() && analysis.front() == ' ')
        analysis.remove_prefix(1);
    while (!analysis.empty() && analysis.back() == ' ')
        analysis.remove_suffix(1);
    // The word only decides whether to append: the whole trimmed report is added, not just its
    // warnings.
    if (analysis.find("WARNINGS:") != std::string_view::npos) {
        t += CRLF;
        t += analysis;
    }
    return t;
}

} // namespace zolt
