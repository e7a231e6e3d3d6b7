#include "mainwindow/RecordToScreen.h"
#include "mainwindow/frmMainControls.h"

#include "files/KernelFile.h"
#include "foundation/core/NumberText.h"
#include "foundation/core/PathText.h"
#include "foundation/core/ValueText.h"
#include "kernel/Kernel.h"
#include "mainwindow/LoadStepSyntax.h"
#include "mainwindow/ScreenToRecord.h"
#include "mainwindow/UnitEntryKernel.h"
#include "kernel/MakerRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>
#include <vector>

namespace zolt {

namespace {

const char* const OtherMakerNotice =
    "Ariel Software may export user's last used Driver Speed and Driver Load in QKF files.\r\n\r\n"
    "Review Driver Load and Speed in Zolt to make sure these are Driver's site-specified Max Rated Speed and Max Rated Load.\r\n\r\n"
    "NOTE: Exported HE and CE clearances do NOT reflect any valve spacers. If present, you must adjust those clearances to reflect those items.\r\n\r\n"
    "      Be aware of load steps that involve valve spacers, pulled valves, and specific settings of manual VVCPs as these CANNOT be automated.\r\n\r\n"
    "      If tandems involved, verify tailrods present, and that tandem sections are correct (adjust cylinder numbers as required).";

float Percent(float v) { return v * 100.0f; }

// Number text of at most `digits` significant digits in the screen's form.
std::string NumberText(double v, int digits)
{
    if (v == 0)
        return "0";
    char buf[40];
    FormatC(buf, sizeof buf, "%.*g", digits, v);
    std::string t = buf;
    if (std::size_t e = t.find('e'); e != std::string::npos) {
        std::string mant = t.substr(0, e), ex = t.substr(e + 1);
        if (mant.find('.') != std::string::npos) {
            while (mant.back() == '0')
                mant.pop_back();
            if (mant.back() == '.')
                mant.pop_back();
        }
        return mant + "E" + ex;
    }
    if (t.find('.') != std::string::npos) {
        while (t.back() == '0')
            t.pop_back();
        if (t.back() == '.')
            t.pop_back();
    }
    return t;
}

// The text of a percent box or cell for a fraction of the record: the
// shortest whose fraction, as the analysis reads the text, the files write as
// they write this one; empty when none is.  A file holds seven digits of the
// fraction the typed percent gave, and the float those digits give need not
// be that fraction (".097" lies one step above what 9.7 % reads to; no text
// reads back to it), nor does the percent of that float read back to it
// (8.9 % is written ".08899999", whose percent 8.899999 reads back a step
// away): the shortest text is the percent typed, and the analysis takes its
// fraction again.
std::string ShortestPercentText(float fraction, float (*fractionOf)(std::string_view))
{
    const double percent = static_cast<double>(fraction) * 100;
    const std::string written = PrintText(fraction);
    const bool scientific = PlainText(Percent(fraction)).find('E') != std::string::npos;
    for (int digits = 1; digits <= 9; ++digits) {
        const std::string t = NumberText(percent, digits);
        if ((t.find('E') != std::string::npos) == scientific && PrintText(fractionOf(t)) == written)
            return t;
    }
    return {};
}

std::string PercentText(float fraction, float (*fractionOf)(std::string_view) = PercentFraction)
{
    if (fraction == 0)
        return "0";
    const std::string t = ShortestPercentText(fraction, fractionOf);
    return t.empty() ? PlainText(Percent(fraction)) : t;
}

// The text of a box shown in a fixed form ("###0.00"): that form, or the
// shortest plain text of the value when the form would cut a place the value
// holds, so that the analysis reads the record's value from the box again.
std::string FormOrEveryPlace(float v, const char* form)
{
    std::string t = FormatUS(v, form);
    if (CellValue(t) != v)
        t = PlainText(v);
    return t;
}

// A cell of the clearance table is read as a percent divided by 100 in single
// precision.
float ClearanceCellFraction(std::string_view text) { return CellValue(text) / 100; }

// The minimum discharge VE box is read by its leading number, divided by 100
// in single precision.
float DischargeVolEffFraction(std::string_view text) { return static_cast<float>(LeadingNumber(text)) / 100; }

// Active value, with "/deactivated" when the deactivated mode differs, so the
// next analysis reads both back.
std::string ActiveDeact(float active, float deact)
{
    std::string t = PlainText(active);
    if (deact != active)
        t += "/" + PlainText(deact);
    return t;
}

void SelectListPosition(AnalysisScreen& S, Ctl c, int i, int pos)
{
    int n = S.ListCount(c, i);
    if (n > 0)
        S.SetListIndex(c, i, std::clamp(pos, -1, n - 1));
}

bool InTable(AnalysisScreen& S, int grid, int r, int c)
{
    return r >= 0 && c >= 0 && r < S.Rows(Ctl::MSFlexGrid1, grid) && c < S.Cols(Ctl::MSFlexGrid1, grid);
}

void WriteCylinders(AnalysisScreen& S, UnitData& u, int numCyl)
{
    for (int c = 1; c <= numCyl; ++c) {
        const CylinderData& cyl = u.Cylinders(c);
        for (int end = 0; end < 2; ++end) {
            const CylinderEndData& e = end == 0 ? cyl.HE : cyl.CE;
            const int col = 2 * c - 1 + end;
            // An omitted cylinder is kept on stage 1 with no bore; it shows as
            // stage 0 so the next analysis omits it again.
            S.SetGrid(Table::Cylinders, 2, col, cyl.Omitted ? "0" : PlainText(static_cast<float>(cyl.Stage)));
            S.SetGrid(Table::Cylinders, 3, col, PlainText(static_cast<float>(cyl.Throw)));
            S.SetGrid(Table::Cylinders, 4, col, PlainText(cyl.LubeFactor));
            S.SetGrid(Table::Cylinders, 5, col, PlainText(e.BoreIn));
            S.SetGrid(Table::Cylinders, 6, col, PlainText(e.RodIn));
            S.SetGrid(Table::Cylinders, 7, col, PercentText(e.FixedClearance));
            S.SetGrid(Table::Cylinders, 8, col, ActiveDeact(e.SuctionValves, e.SuctionValvesDeact));
            S.SetGrid(Table::Cylinders, 9, col, e.BypassUsePs ? "Y" : "N");
            S.SetGrid(Table::Cylinders, 10, col, FormOrEveryPlace(e.SuctionRf, "##0.00"));
            S.SetGrid(Table::Cylinders, 11, col, FormOrEveryPlace(e.SuctionRfDeact, "##0.00"));
            S.SetGrid(Table::Cylinders, 12, col, ActiveDeact(e.SuctionNoseDiaIn, e.SuctionNoseDiaDeactIn));
            S.SetGrid(Table::Cylinders, 13, col, ActiveDeact(e.DischargeValves, e.DischargeValvesDeact));
            S.SetGrid(Table::Cylinders, 14, col, e.BypassUsePs ? "N" : "Y");
            S.SetGrid(Table::Cylinders, 15, col, FormOrEveryPlace(e.DischargeRf, "##0.00"));
            S.SetGrid(Table::Cylinders, 16, col, FormOrEveryPlace(e.DischargeRfDeact, "##0.00"));
            S.SetGrid(Table::Cylinders, 17, col, ActiveDeact(e.DischargeNoseDiaIn, e.DischargeNoseDiaDeactIn));
            S.SetGrid(Table::Cylinders, 18, col, PlainText(e.MaxDischargeTempF));
            S.SetGrid(Table::Cylinders, 19, col, PlainText(e.TsAdder));
            S.SetGrid(Table::Cylinders, 20, col, PlainText(e.MWP));
            S.SetGrid(Table::Cylinders, 21, col, PlainText(e.HPAdjFactor));
            S.SetGrid(Table::Cylinders, 22, col, PlainText(e.FlowAdjFactor));
            S.SetGrid(Table::Cylinders, 23, col, PlainText(e.ValveLossAdjFactor));
            S.SetGrid(Table::Cylinders, 24, col, PlainText(e.ParasiticLossAdjFactor));
            S.SetGrid(Table::Cylinders, 25, col, PlainText(e.PsDrop));
            S.SetGrid(Table::Cylinders, 26, col, PercentText(e.PsDropPer));
            S.SetGrid(Table::Cylinders, 27, col, PlainText(e.PdDrop));
            S.SetGrid(Table::Cylinders, 28, col, PercentText(e.PdDropPer));
            S.SetGrid(Table::Cylinders, 29, col, PlainText(e.VVCPStrokeIn));
            S.SetGrid(Table::Cylinders, 30, col, FormOrEveryPlace(e.VVCPVolumeIn3, "##0.00"));
            S.SetGrid(Table::Cylinders, 31, col, PlainText(e.VVCPIncrementIn));
            S.SetGrid(Table::Cylinders, 32, col, PlainText(e.VVCPMaxStrokeIn));
            S.SetGrid(Table::Cylinders, 33, col, PlainText(e.VVCPMinStrokeIn));
        }
    }
}

// `stagesGasSet`: the set every stage takes when the gas k follows the gas
// analysis (the file carries one gas, the record's set), else 0.
void WriteStages(AnalysisScreen& S, UnitData& u, int numStages, bool otherMaker, int stagesGasSet)
{
    for (int s = 1; s <= numStages; ++s) {
        const StageData& st = u.Stages(s);
        S.SetGrid(Table::Stages, 1, s, PlainText(st.SG));
        S.SetGrid(Table::Stages, 2, s, PlainText(st.GasK));
        if (otherMaker)
            S.SetGrid(Table::Stages, 3, s, "1");
        else if (stagesGasSet > 0)
            S.SetGrid(Table::Stages, 3, s, std::to_string(stagesGasSet));
        S.SetGrid(Table::Stages, 4, s, PlainText(st.TsAdder));
        S.SetGrid(Table::Stages, 5, s, PlainText(st.PsDrop));
        S.SetGrid(Table::Stages, 6, s, PercentText(st.PsDropPer));
        S.SetGrid(Table::Stages, 7, s, PlainText(st.PdDrop));
        S.SetGrid(Table::Stages, 8, s, PercentText(st.PdDropPer));
        // A percent or function-based side stream is held as the variable
        // flag with a flow of 0; show it as it was entered.
        float in = st.SSInFlow, out = st.SSOutFlow;
        if (in == 0 && st.SSVariableFlag > 0)
            in = -st.SSVariableFlag;
        if (out == 0 && st.SSVariableFlag < 0)
            out = st.SSVariableFlag;
        S.SetGrid(Table::Stages, 9, s, PlainText(in));
        S.SetGrid(Table::Stages, 10, s, PlainText(st.SSInTemp));
        S.SetGrid(Table::Stages, 11, s, PlainText(out));
    }
}

// The analysis stores a weight typed as 0 as 0.00001 lb, which it takes
// alike; the cell shows the 0 typed.
std::string WeightText(float lb) { return lb >= 0 && lb <= 0.00001f ? std::string("0") : PlainText(lb); }

void WriteThrows(AnalysisScreen& S, UnitData& u, int numThrows)
{
    S.SetValue(Ctl::chkOldRodLoads, 0, 0);
    S.SetTag(Ctl::chkOldRodLoads, 0, "");
    for (int t = 1; t <= numThrows; ++t) {
        ThrowData& th = u.Throws(t);
        S.SetGrid(Table::Throws, 1, t, PlainText(th.MaxGasRLComp));
        S.SetGrid(Table::Throws, 2, t, PlainText(th.MaxGasRLTens));
        S.SetGrid(Table::Throws, 3, t, PlainText(th.MaxNetRLComp));
        S.SetGrid(Table::Throws, 4, t, PlainText(th.MaxNetRLTens));
        if (th.NetRLWeight < 1) {
            // No reciprocating weight: gas rod loads at the flanges only.
            S.SetValue(Ctl::chkOldRodLoads, 0, 1);
            th.NetRLWeight = 0;
        }
        if (u.OEMID == Maker::KvtGemini) {
            S.SetGrid(Table::Throws, 5, t, PlainText(th.ConRodRecipWt));
            S.SetGrid(Table::Throws, 6, t, PlainText(th.RotatingWeight));
        } else {
            S.SetGrid(Table::Throws, 5, t, PlainText(th.NetRLWeight));
            S.SetGrid(Table::Throws, 6, t, WeightText(th.UnbalancedWeight));
        }
        S.SetGrid(Table::Throws, 7, t, WeightText(th.PinReversalWeight));
    }
}

// The name a load step's label gives it: the whole label line the file
// brought, else the record's label.
std::string LabelName(const UnitData& u, const KernelFileCompanions& C, int k)
{
    std::string name = TrimBlanks(OneLine(k <= 150 ? C.KernelLoadStepNames(k) : std::string()));
    return name.empty() ? TrimBlanks(OneLine(u.LoadSteps(k).Label.Str())) : name;
}

// The analysis labels a load step with the name in column 1 of the clearance
// table in either method, and with its number when the cell is empty.  A
// name already there (a viewer file's) stays.
void NameLoadStep(AnalysisScreen& S, int k, const std::string& name)
{
    if (InTable(S, Table::Clearances, k + 1, 1) && TrimBlanks(S.Grid(Table::Clearances, k + 1, 1)).empty())
        S.SetGrid(Table::Clearances, k + 1, 1, name);
}

// Whether the analysis idles the end in every load step whatever its
// clearance cell holds: a cylinder slot without a head-end bore, or an end
// that lacks the valves of one side.
bool IdledWhateverItsCell(const CylinderData& cyl, const CylinderEndData& e)
{
    if (!(cyl.HE.BoreIn > 0))
        return true;
    return e.BoreIn > 0 && e.BoreIn >= e.RodIn && (e.DischargeValves == 0 || e.SuctionValves == 0);
}

// A value of the clearance table that keeps an end active with the clearance
// the kernel works out from its fixed clearance.
constexpr const char* ComputedClearanceCell = "-2";

// The clearance cell of another maker's exported clearance: two places, or
// every place the file gives when two would give the analysis another
// clearance (12.3456 %).
std::string ExportedClearanceCell(float clearance)
{
    const std::string two = FormatUS(Percent(clearance), "##0.00");
    if (PrintText(ClearanceCellFraction(two)) == PrintText(clearance))
        return two;
    const std::string shortest = ShortestPercentText(clearance, ClearanceCellFraction);
    return shortest.empty() ? PlainText(Percent(clearance)) : shortest;
}

// The clearance cell the analysis reads back into this end: its clearance in
// percent (the shortest text that the file writes as it writes the
// clearance), "0" for an end the load step deactivates (a
// parasitic-loss factor of 1), a value below -1 for an active end whose
// clearance the kernel computes.
std::string ClearanceCell(const CylinderData& cyl, const CylinderEndData& end, Flag deact, float clearance)
{
    if (clearance > 0.01f && (!deact || IdledWhateverItsCell(cyl, end))) {
        // The analysis divides the cell's value by 100 in single precision;
        // a value of 1 or less is no clearance.
        const std::string text = ShortestPercentText(clearance, ClearanceCellFraction);
        if (!text.empty() && CellValue(text) > 1)
            return text;
    }
    return deact ? "0" : ComputedClearanceCell;
}

// The clearance cell the analysis reads back into this parasitic-loss
// multiplier of an idle end (the cell's value + 1, for cells from -1 to 1):
// the shortest text that gives the multiplier itself; "" when none does.
std::string MultiplierCell(float factor)
{
    if (!(factor >= 0 && factor <= 2))
        return {};
    const float d = factor - 1.0f;
    const float near[] = {d, std::nextafter(d, -2.0f), std::nextafter(d, 2.0f)};
    char text[40];
    for (int digits = 1; digits <= 9; ++digits)
        for (float v : near) {
            FormatC(text, sizeof text, "%.*g", digits, static_cast<double>(v));
            const float read = CellValue(text);
            if (std::fabs(read) <= 1 && read + 1.0f == factor)
                return text;
        }
    return {};
}

// Whether some load step opens a pocket, which only the device table holds.
bool OpensPockets(const UnitData& u)
{
    for (int k = 1; k <= std::clamp(u.NumLoadSteps, 0, 150); ++k)
        for (int c = 1; c <= 10; ++c)
            if (u.LoadSteps(k).Cyl(c).HEPocketVolumeIn3 != 0 || u.LoadSteps(k).Cyl(c).CEPocketVolumeIn3 != 0)
                return true;
    return false;
}

// The idle ends' parasitic-loss multipliers into their cells of the
// clearance table, where the record idles the end.
void WriteMultipliers(AnalysisScreen& S, const UnitData& u, const std::vector<ClearanceException>& exceptions)
{
    const int numLS = std::clamp(u.NumLoadSteps, 0, 150), numCyl = std::clamp(u.NumCylinders, 0, 10);
    for (const ClearanceException& x : exceptions) {
        if (x.LoadStep < 1 || x.LoadStep > numLS || x.Cylinder < 1 || x.Cylinder > numCyl)
            continue;
        const LoadStepCylEntry& e = u.LoadSteps(x.LoadStep).Cyl(x.Cylinder);
        for (auto [deact, factor, col] : {std::tuple{e.HEDeact, x.HeadEnd, 2 * x.Cylinder},
                                          std::tuple{e.CEDeact, x.CrankEnd, 2 * x.Cylinder + 1}})
            if (deact && factor != 1 && InTable(S, Table::Clearances, x.LoadStep + 1, col))
                if (const std::string cell = MultiplierCell(factor); !cell.empty())
                    S.SetGrid(Table::Clearances, x.LoadStep + 1, col, cell);
    }
}

} // namespace

PocketDevices DevicesFromPockets(const UnitData& u, int numLS, int numCyl)
{
    PocketDevices d;
    numLS = std::clamp(numLS, 0, 150);
    numCyl = std::clamp(numCyl, 0, 10);
    // One device row per distinct volume of an end, in the order the load
    // steps first open them; a cylinder has 26 device rows (A to Z), further
    // volumes get no device.
    std::vector<std::string> lists[11][2];
    for (int k = 1; k <= numLS; ++k)
        for (int c = 1; c <= numCyl; ++c) {
            const LoadStepCylEntry& e = u.LoadSteps(k).Cyl(c);
            for (int end = 0; end < 2; ++end) {
                std::string t = PlainText(end == 0 ? e.HEPocketVolumeIn3 : e.CEPocketVolumeIn3);
                auto& l = lists[c][end];
                if (CellValue(t) > 0 && std::find(l.begin(), l.end(), t) == l.end())
                    l.push_back(t);
            }
        }
    for (int c = 1; c <= numCyl; ++c) {
        for (int end = 0; end < 2; ++end) {
            const auto& l = lists[c][end];
            d.Listed[c][end] = int(std::min<std::size_t>(l.size(), 26));
            for (std::size_t n = 0; n < l.size() && n < 26; ++n)
                d.Cells[n][c][end] = l[n];
        }
        // A device row opens both ends: a row that holds a volume on both
        // gives its crank-end volume the next free row.
        for (int r = 0; r < 26; ++r) {
            if (!(CellValue(d.Cells[r][c][0]) > 0 && CellValue(d.Cells[r][c][1]) > 0))
                continue;
            for (int free = r + 1; free < 26; ++free)
                if (d.Cells[free][c][0].empty() && d.Cells[free][c][1].empty()) {
                    d.Cells[free][c][1] = d.Cells[r][c][1];
                    d.Cells[r][c][1].clear();
                    break;
                }
        }
    }
    for (int k = 1; k <= numLS; ++k) {
        std::string def;
        for (int c = 1; c <= numCyl; ++c) {
            const LoadStepCylEntry& e = u.LoadSteps(k).Cyl(c);
            for (int end = 0; end < 2; ++end) {
                const std::string v = PlainText(end == 0 ? e.HEPocketVolumeIn3 : e.CEPocketVolumeIn3);
                if (!(CellValue(v) > 0))
                    continue;
                for (int r = 0; r < 26; ++r)
                    if (d.Cells[r][c][end] == v) {
                        def += std::to_string(c) + char('A' + r);
                        break;
                    }
            }
        }
        d.Definitions.push_back(def);
    }
    return d;
}

bool LoadStepsByClearances(const UnitData& u)
{
    const int numLS = std::clamp(u.NumLoadSteps, 0, 150), numCyl = std::clamp(u.NumCylinders, 0, 10);
    bool ownClearance = false, slotWorking = false;
    for (int k = 1; k <= numLS; ++k) {
        for (int c = 1; c <= 10; ++c) {
            const LoadStepCylEntry& e = u.LoadSteps(k).Cyl(c);
            if (e.HEPocketVolumeIn3 != 0 || e.CEPocketVolumeIn3 != 0)
                return false;
            if (c > numCyl) {
                slotWorking = slotWorking || !e.HEDeact || !e.CEDeact;
                continue;
            }
            // Without a pocket the kernel gives an active end its fixed
            // clearance (0 until the load step is first run).
            const CylinderData& cyl = u.Cylinders(c);
            for (auto [deact, clearance, fixed] : {std::tuple{e.HEDeact, e.HEClearance, cyl.HE.FixedClearance},
                                                   std::tuple{e.CEDeact, e.CEClearance, cyl.CE.FixedClearance}})
                ownClearance = ownClearance || (!deact && clearance != 0 && clearance != fixed);
        }
    }
    return ownClearance || slotWorking;
}

namespace {

void WriteStandardLoadSteps(AnalysisScreen& S, UnitData& u, const KernelFileCompanions& C, int numLS, int numCyl)
{
    numLS = std::min(numLS, S.Rows(Ctl::MSFlexGrid1, Table::Sequence) - 1);
    for (int k = 1; k <= numLS; ++k) {
        std::string ends;
        for (int c = 1; c <= numCyl; ++c)
            if (u.LoadSteps(k).Cyl(c).HEDeact)
                ends += "h" + std::to_string(c);
        if (!ends.empty())
            ends += "  ";
        for (int c = 1; c <= numCyl; ++c)
            if (u.LoadSteps(k).Cyl(c).CEDeact)
                ends += "c" + std::to_string(c);
        S.SetGrid(Table::Sequence, k, 2, ends);
    }
    const PocketDevices devices = DevicesFromPockets(u, numLS, numCyl);
    for (int c = 1; c <= numCyl; ++c)
        for (int end = 0; end < 2; ++end)
            for (int r = 3; r <= 28; ++r)
                if (const std::string& v = devices.Cell(r, c, end); !v.empty() || r - 3 < devices.Listed[c][end])
                    S.SetGrid(Table::Devices, r, 4 * c - 3 + 2 * end, v);
    for (int k = 1; k <= numLS; ++k) {
        S.SetGrid(Table::Sequence, k, 1, devices.Definitions[std::size_t(k - 1)]);
        // A load step the unit leaves out comes back omitted.
        if (InTable(S, Table::Sequence, k, SequenceCol::Omit))
            S.SetGrid(Table::Sequence, k, SequenceCol::Omit, u.LoadSteps(k).Selected ? "" : "X");
        // A label that is only the step's number came from an empty name.
        if (const std::string name = LabelName(u, C, k); name != NumText(k))
            NameLoadStep(S, k, name);
    }
    // The analysis counts the load steps up to the last row with a text: a
    // last step that opens no pocket and idles no end keeps its row with an
    // empty note.
    if (numLS > 1 && TrimBlanks(S.Grid(Table::Sequence, numLS, 1)).empty()
        && TrimBlanks(S.Grid(Table::Sequence, numLS, 2)).empty())
        S.SetGrid(Table::Sequence, numLS, 1, ";");
}

// The clearance table from the record: the load steps of another maker's
// sizing program as that program's export gives them, or the load steps of
// a unit made by the clearance table itself, cell by cell as its analysis
// reads them back.
void WriteAlternateLoadSteps(AnalysisScreen& S, UnitData& u, KernelFileCompanions& C, int numLS, int numCyl,
                             bool otherMaker)
{
    for (int r = 3; r <= 28; ++r)
        for (int col = 1; col <= 40; ++col)
            S.SetGrid(Table::Devices, r, col, "");
    numLS = std::min(numLS, S.Rows(Ctl::MSFlexGrid1, Table::Clearances) - 2);
    for (int k = 1; k <= numLS; ++k) {
        const LoadStepData& ls = u.LoadSteps(k);
        for (int c = 1; c <= numCyl; ++c) {
            const LoadStepCylEntry& e = ls.Cyl(c);
            const CylinderData& cyl = u.Cylinders(c);
            if (otherMaker) {
                S.SetGrid(Table::Clearances, k + 1, 2 * c, e.HEDeact ? "0" : ExportedClearanceCell(e.HEClearance));
                S.SetGrid(Table::Clearances, k + 1, 2 * c + 1, e.CEDeact ? "0" : ExportedClearanceCell(e.CEClearance));
            } else {
                S.SetGrid(Table::Clearances, k + 1, 2 * c, ClearanceCell(cyl, cyl.HE, e.HEDeact, e.HEClearance));
                S.SetGrid(Table::Clearances, k + 1, 2 * c + 1, ClearanceCell(cyl, cyl.CE, e.CEDeact, e.CEClearance));
            }
        }
        // The name is one line of the model file: a line break from the
        // kernel file's text is a blank in the table.  The analysis counts
        // the load steps up to the last one with a name.
        std::string name = otherMaker ? TrimBlanks(OneLine(k <= 150 ? C.KernelLoadStepNames(k) : std::string()))
                                      : LabelName(u, C, k);
        if (name.empty())
            name = "Load Step #" + FormatUS(k - 1, "##0");
        if (otherMaker)
            S.SetGrid(Table::Clearances, k + 1, 1, name);
        else
            NameLoadStep(S, k, name);
        if (InTable(S, Table::Sequence, k, 2)) {
            S.SetGrid(Table::Sequence, k, 1, "");
            S.SetGrid(Table::Sequence, k, 2, "");
        }
        // A load step the unit of our own leaves out comes back omitted.
        if (!otherMaker && InTable(S, Table::Sequence, k, SequenceCol::Omit))
            S.SetGrid(Table::Sequence, k, SequenceCol::Omit, ls.Selected ? "" : "X");
    }
}

} // namespace

std::string PlainText(float v) { return NumberText(static_cast<double>(v), 7); }

bool CarriesAdvancedInputs(const UnitData& u, const KernelFileCompanions& C)
{
    // An adjustment factor of 0 is taken as 1, as the analysis does.
    const auto factor = [](float v) { return v != 0 && v != 1; };
    for (int c = 1; c <= std::clamp(u.NumCylinders, 0, 10); ++c)
        for (const CylinderEndData* e : {&u.Cylinders(c).HE, &u.Cylinders(c).CE})
            if (e->TsAdder != 0 || factor(e->HPAdjFactor) || factor(e->FlowAdjFactor) || factor(e->ValveLossAdjFactor)
                || factor(e->ParasiticLossAdjFactor) || e->PsDrop != 0 || e->PsDropPer != 0 || e->PdDrop != 0
                || e->PdDropPer != 0)
                return true;
    for (int s = 1; s <= std::clamp(u.NumStages, 0, 6); ++s)
        if (u.Stages(s).TsAdder != 0)
            return true;
    // The analysis writes a weight of the shown row as at least 0.00001 lb.
    for (int t = 1; t <= std::clamp(u.NumThrows, 0, 10); ++t)
        if (u.Throws(t).UnbalancedWeight > 0.00001f)
            return true;
    return C.CarriesMinDischargeVE && u.MinDischargeVE != HiddenMinDischargeVE(u.OEMID);
}

std::string FindDeviceLetter(AnalysisScreen& S, const std::string& text, int cylinder, int end)
{
    const int col = 4 * cylinder + 2 * end - 3;
    if (col < 1 || col >= S.Cols(Ctl::MSFlexGrid1, Table::Devices))
        return {};
    const int last = std::min(28, S.Rows(Ctl::MSFlexGrid1, Table::Devices) - 1);
    for (int r = 3; r <= last; ++r)
        if (S.Grid(Table::Devices, r, col) == text)
            return TrimBlanks(S.Grid(Table::Devices, r, 0));
    return {};
}

void LoadScreenFromModel(AnalysisScreen& S, Kernel& K, KernelFileCompanions& C,
                         const std::vector<ClearanceException>& exceptions)
{
    UnitData& u = K.Unit(1);
    const int numCyl = std::clamp(u.NumCylinders, 0, 10);
    const int numStages = std::clamp(u.NumStages, 0, 6);
    const int numThrows = std::clamp(u.NumThrows, 0, 10);
    const int gasSet = std::clamp(u.GasSet, 1, 6);
    // The model options the file carries with its stages; the handlers run
    // by the writes below may clear them in the record.
    const bool dynamicDrops = numStages > 0 && u.Stages(1).UseDynamicDrops != 0;
    const bool dynamicK = numStages > 0 && u.Stages(1).UseDynamicGasK != 0;

    // The screen is filled in percent; the switch turns it back afterwards.
    const int clrAsVol = S.Value(Ctl::mnuClrAsVol);
    S.SetValue(Ctl::mnuClrAsVol, 0, 0);
    S.SetAlternateClearancesAsVolumes(false);
    S.SetText(Ctl::Text1, Box::UnitName, StripEnclosingQuotes(u.Name.Str()));

    if (u.OEMID == Maker::Code32)
        u.OEMID = Code(Maker::Code33);
    // Code 27 is what the analysis makes of maker 0 when the throws' net
    // rod-load weights add up to the number of throws.  Such a unit is shown
    // as maker 0 with those weights: analysed, it is given the code again by
    // the same steps as before its export, and the model file keeps it.
    if (u.OEMID == Maker::Code27 && u.NumThrows > 0) {
        float sum = 0;
        for (int t = 1; t <= std::clamp(u.NumThrows, 0, 10); ++t)
            sum += u.Throws(t).NetRLWeight;
        if (sum == static_cast<float>(u.NumThrows))
            u.OEMID = Code(Maker::Qor);
    }
    bool listed = false;
    for (int p = 0; p < S.ListCount(Ctl::Combo1, Combo::Maker) && !listed; ++p) {
        if (WholeNumber(LeadingNumber(S.List(Ctl::Combo1, Combo::Maker, p))) == u.OEMID) {
            S.SetListIndex(Ctl::Combo1, Combo::Maker, p);
            listed = true;
        }
    }
    // A code that no list item carries stays the unit's code: the Tarvo
    // code by its box, any other by the list's tag, which the analysis takes
    // for as long as the list shows the item it shows now.
    if (!listed) {
        if (u.OEMID == Maker::Tarvo)
            S.SetValue(Ctl::chkTarvo, 0, 1);
        else
            S.SetTag(Ctl::Combo1, Combo::Maker, std::to_string(u.OEMID));
    }

    // The maker's choice above put its own default into the box; the unit's
    // setting stands.
    S.SetValue(Ctl::chkSpecialGRL, 0, u.IgnoreInternalGRL != 0 ? 1 : 0);

    if (u.SpecialControlFlags < 10)
        S.SetListIndex(Ctl::Combo1, Combo::QorFlags, std::max(-1, u.SpecialControlFlags - 1));
    else
        S.SetText(Ctl::Combo1, Combo::QorFlags, PlainText(static_cast<float>(u.SpecialControlFlags)));

    SelectListPosition(S, Ctl::Combo1, Combo::Stages, u.NumStages - 1);
    SelectListPosition(S, Ctl::Combo1, Combo::Cylinders, u.NumCylinders - 1);
    SelectListPosition(S, Ctl::Combo1, Combo::Throws, u.NumThrows - 1);
    // Rows of the Standard-Method table: 50, or the first size that holds
    // every load step of a larger record.
    int rowsPos = 10;
    if (u.NumLoadSteps > 50) {
        const int items = S.ListCount(Ctl::Combo1, Combo::MaxLoadSteps);
        rowsPos = std::max(items - 1, 0);
        for (int p = 10; p < items; ++p) {
            if (LeadingNumber(S.List(Ctl::Combo1, Combo::MaxLoadSteps, p)) >= u.NumLoadSteps) {
                rowsPos = p;
                break;
            }
        }
    }
    SelectListPosition(S, Ctl::Combo1, Combo::MaxLoadSteps, rowsPos);

    bool otherMaker = false;
    if (u.GasMethod == GasMethod::Aga8Detailed) {
        S.SetValue(Ctl::optGasMethod, GasOption::Aga8, 1);
    } else if (u.GasMethod == 100 || u.GasMethod == 101) { // another maker's program wrote the file
        otherMaker = true;
        u.GasMethod = Code(GasMethod::RedlichKwong);
        S.SetValue(Ctl::optGasMethod, GasOption::Misc, 1);
    } else if (u.GasMethod == GasMethod::Polynomial) {
        // The fitted-Z method comes back with its own tables (below).
        S.SetValue(Ctl::optGasMethod, GasOption::Nist, 1);
    } else {
        S.SetValue(Ctl::optGasMethod, GasOption::RedlichKwong, 1);
    }

    // Unit boxes and lists.
    S.SetText(Ctl::Text1, Box::AtmosphericPressure, "");
    S.SetText(Ctl::Text1, Box::BasePressure, FormOrEveryPlace(u.BasePressurePSIA, "###0.00"));
    {
        // Two places, or every place the record holds when two would give
        // the analysis another base temperature (beyond the last place or
        // two of a Single that the Rankine sum and a file's text move).
        const float baseF = u.BaseTemperatureR - 459.67f;
        std::string t = FormatUS(baseF, "###0.00");
        if (std::abs(CellValue(t) + 459.67f - u.BaseTemperatureR) > std::abs(u.BaseTemperatureR) * 2.5e-7f)
            t = PlainText(baseF);
        S.SetText(Ctl::Text1, Box::BaseTemperature, t);
    }
    S.SetText(Ctl::Text1, Box::MinDegreesReversal, PlainText(static_cast<float>(u.MinReversalDeg)));
    S.SetText(Ctl::Text1, Box::MaxVolEff, PercentText(u.MaxVE));
    S.SetText(Ctl::Text1, Box::MinCalcVolEff, otherMaker ? "30" : PercentText(u.MinSuctionVE));
    S.SetText(Ctl::Text1, Box::MinSuctionVolEff, PercentText(u.MinCalcVE));
    S.SetText(Ctl::Text1, Box::MaxRatioForVolEff, PlainText(u.MaxRatioForVE));
    // The maker's default stands where the file did not give the value.
    if (C.CarriesMinDischargeVE)
        S.SetText(Ctl::Text1, Box::MinDischargeVolEff, PercentText(u.MinDischargeVE, DischargeVolEffFraction));
    S.SetListIndex(Ctl::Combo1, Combo::Slippage, u.IncludeSlippage ? 0 : 1);
    if (u.OEMID != Maker::Qor && u.OEMID != Maker::Code27)
        S.SetListIndex(Ctl::Combo1, Combo::Slippage, 1);
    S.SetText(Ctl::Text1, Box::StrokeIn, TrimBlanks(PlainText(u.StrokeIn)));
    S.SetText(Ctl::Text1, Box::RatedSpeed, PlainText(u.RatedRPM));
    S.SetText(Ctl::Text1, Box::RatedBHP, PlainText(u.RatedBHP));
    S.SetText(Ctl::Text1, Box::FrameFriction, PlainText(u.OEMID == Maker::DresserRand ? u.MaxBHPPerThrow : u.FrameFrictionHP));
    S.SetText(Ctl::Text1, Box::AuxiliaryLoad, PlainText(u.AuxLoadHP));
    S.SetText(Ctl::Text1, Box::NotUsed, "0");
    S.SetText(Ctl::Text1, Box::ConRodLength, PlainText(u.ConRodLengthIn));
    S.SetText(Ctl::Text1, Box::FrameName, StripEnclosingQuotes(u.FrameModel.Str()));
    // Two places, or every place the value holds (0.955, 0.9512345).
    S.SetText(Ctl::Combo1, Combo::MechEfficiency, FormOrEveryPlace(u.MechEfficiency, "0.00####"));
    S.SetText(Ctl::Text1, Box::ThrowCount, PlainText(static_cast<float>(u.NumThrows)));
    const float ranges[6] = {u.MinPs, u.MaxPs, u.MinPd, u.MaxPd, u.MinRPM, u.MaxRPM};
    for (int i = 0; i < 6; ++i)
        S.SetText(Ctl::Text1, Box::SuctionPressureMin + i, PlainText(ranges[i]));
    S.SetText(Ctl::Text1, Box::TorqueMin, PercentText(u.MinTorque));
    S.SetText(Ctl::Text1, Box::TorqueMax, PercentText(u.MaxTorque));
    for (int s = 1; s <= 6; ++s) {
        S.SetText(Ctl::Text1, Box::SuctionTempMinOf(s), PlainText(u.MinTs(s)));
        S.SetText(Ctl::Text1, Box::SuctionTempMaxOf(s), PlainText(u.MaxTs(s)));
    }
    // A stage without a cooler ahead of it: the box is ticked and the
    // maximum box holds the temperature drop, as the analysis reads them.
    for (int s = 1; s < numStages && s <= 5; ++s) {
        if (u.Stages(s).CoolerOutTemp != 99999.0f)
            continue;
        S.SetValue(Ctl::chkNoCooler, s - 1, 1);
        S.SetText(Ctl::Text1, Box::SuctionTempMinOf(s + 1), "0");
        S.SetText(Ctl::Text1, Box::SuctionTempMaxOf(s + 1), PlainText(u.Stages(s + 1).TempDrop));
    }
    S.SetListIndex(Ctl::cmbGas, 0, gasSet - 1);
    S.SetText(Ctl::cmbHumidity, 0, PercentText(u.Gas(gasSet).Humidity));

    // Gas composition.
    const GasData& g = u.Gas(gasSet);
    const bool fittedZ = S.On(Ctl::optGasMethod, GasOption::Nist);
    // The fitted-Z method's gas set holds the Redlich-Kwong boxes, as the
    // analysis stored them.
    if (S.On(Ctl::optGasMethod, GasOption::RedlichKwong) || fittedZ) {
        for (int i = 0; i <= 31; ++i)
            S.SetText(Ctl::txtVol, i, PlainText(g.Comp(i + 1)));
    } else if (otherMaker) {
        for (int i = 1; i <= 32; ++i) {
            if (!(u.Gas(3).Comp(i) > 0))
                continue;
            int row = WholeNumber(u.Gas(3).Comp(i));
            if (InTable(S, Table::ExtendedGases, row, 10))
                S.SetGrid(Table::ExtendedGases, row, 10, FormOrEveryPlace(g.Comp(i) / 100, "#0.0000"));
        }
    } else {
        for (int i = 0; i <= 20; ++i)
            S.SetText(Ctl::txtAGA, i, PlainText(g.Comp(i + 1)));
    }
    S.CalcGasMixture();
    if (S.On(Ctl::optGasMethod, GasOption::RedlichKwong) && CellValue(S.Text(Ctl::lblSum)) == 0) {
        S.SetValue(Ctl::optGasMethod, GasOption::SpecificGravity, 1);
        S.SetText(Ctl::txtSpecialSG, SpecialSG::SG, FormOrEveryPlace(u.Stages(1).SG, "#0.0000"));
        S.SetText(Ctl::txtSpecialSG, SpecialSG::K, FormOrEveryPlace(u.Stages(1).GasK, "#0.0000"));
    }
    if (fittedZ) {
        // The fit (base value first) with every digit the file keeps, and
        // each stage's k-fit coefficients and gravity.
        if (InTable(S, Table::Compressibility, 1, 7)) {
            S.SetGrid(Table::Compressibility, 1, 1, ExactText(u.ZFitCoef(7)));
            for (int k = 1; k <= 6; ++k)
                S.SetGrid(Table::Compressibility, 1, k + 1, ExactText(u.ZFitCoef(k)));
        }
        for (int s = 1; s <= numStages && InTable(S, Table::HeatCapacity, 5, s); ++s) {
            for (int i = 0; i <= 3; ++i)
                S.SetGrid(Table::HeatCapacity, i + 1, s, ExactText(u.Stages(s).CpCoef(i)));
            S.SetGrid(Table::HeatCapacity, 5, s, PlainText(u.Stages(s).SG));
        }
    }

    if (otherMaker) {
        for (int c = 1; c <= numCyl; ++c) {
            CylinderData& cyl = u.Cylinders(c);
            if (!cyl.HE.Active && !cyl.NoHeatingAllowance && cyl.HE.SuctionRfDeact <= 1)
                cyl.HE.SuctionRfDeact = 10;
        }
    }

    WriteCylinders(S, u, numCyl);
    WriteStages(S, u, numStages, otherMaker, dynamicK ? gasSet : 0);
    WriteThrows(S, u, numThrows);
    // Load steps that give ends clearances or parasitic-loss multipliers of
    // their own, which the device table cannot hold, come back in the
    // clearance table that made them.
    if (otherMaker || LoadStepsByClearances(u) || (!exceptions.empty() && !OpensPockets(u))) {
        WriteAlternateLoadSteps(S, u, C, std::max(0, u.NumLoadSteps), numCyl, otherMaker);
        WriteMultipliers(S, u, exceptions);
        if (!otherMaker)
            S.SetValue(Ctl::chkDoNotUseLSClr, 0, 0);
    } else {
        WriteStandardLoadSteps(S, u, C, std::clamp(u.NumLoadSteps, 0, 150), numCyl);
    }

    // The boxes show the factors the analysis takes from them: a file's 0
    // (none) or a factor beyond 0.3 .. 3 would otherwise stand in the box
    // while the analysis used 1, 0.3 or 3.
    S.SetText(Ctl::Text1, Box::GrossBHPAdj, PlainText(GrossAdjustmentTaken(u.GrossBHPAdj)));
    S.SetText(Ctl::Text1, Box::GrossFlowAdj, PlainText(GrossAdjustmentTaken(u.GrossFlowAdj)));

    if (otherMaker) {
        S.SetValue(Ctl::optVol, VolumeUnit::MoleFraction, 1);
        if (u.NumLoadSteps < 1) {
            S.SetValue(Ctl::chkDoNotUseLSClr, 0, 1);
            u.NumLoadSteps = 1;
        } else {
            S.SetValue(Ctl::chkDoNotUseLSClr, 0, 0);
        }
        S.SetValue(Ctl::chkZoltOptions, ZoltOption::GasRowsOnly, 1);
        S.ZoltOptionsClick(1);
        S.SetValue(Ctl::chkZoltOptions, ZoltOption::DynamicGasK, 1);
        S.CalcMiscGasMixture(-1);
        S.SetTabEnabled(Ctl::SSTab6, GasOption::Misc, true);
        S.SetValue(Ctl::SSTab6, GasOption::RedlichKwong, 5);
        S.SetTabEnabled(Ctl::SSTab6, GasOption::RedlichKwong, false);
    } else {
        bool percent = CellValue(S.Text(Ctl::lblSum)) > 2 || CellValue(S.Text(Ctl::lblAGA8Total)) > 2
                       || CellValue(S.Text(Ctl::lblGasesX)) > 2;
        S.SetValue(Ctl::optVol, percent ? 1 : 0, 1);
        // The model's own options come back as they were exported; the
        // warnings a user's tick shows were seen when they were taken.
        QuietScreen quiet(S);
        if (dynamicDrops)
            S.SetValue(Ctl::chkZoltOptions, ZoltOption::GenericPressureDrops, 1);
        if (dynamicK)
            S.SetValue(Ctl::chkZoltOptions, ZoltOption::DynamicGasK, 1);
    }

    S.SetText(Ctl::txtElevation, 0, PlainText(C.SiteElevationFt));
    S.SetText(Ctl::Text1, Box::AtmosphericPressure, PlainText(K.AtmPressPSIA));
    S.SetText(Ctl::txtUnitNotes, 0, StripEnclosingQuotes(C.SourceProgram.Str()));

    // Another program's file may carry its driver's speed and load as the
    // rating: above the top of the speed range they are scaled down to it,
    // and the user is told.  This program's own files carry the frame's
    // rating as it was typed, which stands whatever the range.
    const int top = WholeNumber(CellValue(S.Text(Ctl::Text1, Box::SpeedMax)));
    const int rated = WholeNumber(CellValue(S.Text(Ctl::Text1, Box::RatedSpeed)));
    const bool ownFile = TrimBlanks(StripEnclosingQuotes(C.SourceProgram.Str())) == OwnSourceProgram;
    if (top > 0 && top < rated && !ownFile) {
        const double f = static_cast<double>(top) / rated;
        const std::string before[3] = {S.Text(Ctl::Text1, Box::RatedSpeed), S.Text(Ctl::Text1, Box::RatedBHP),
                                       S.Text(Ctl::Text1, Box::FrameFriction)};
        S.SetText(Ctl::Text1, Box::RatedBHP, FormatUS(CellValue(before[1]) * f, "####0.0"));
        S.SetText(Ctl::Text1, Box::FrameFriction, FormatUS(CellValue(before[2]) * f, "####0.0"));
        S.SetText(Ctl::Text1, Box::RatedSpeed, PlainText(static_cast<float>(top)));
        // Said also at start-up: the figures typed into that program are
        // not the ones shown.
        S.MsgBox("The file's rated speed lies above the top of its speed range (" + std::to_string(top)
                     + " RPM): the rating is taken at that speed.\r\n\r\nRated speed (RPM): " + before[0] + " -> "
                     + S.Text(Ctl::Text1, Box::RatedSpeed) + "\r\nRated BHP: " + before[1] + " -> "
                     + S.Text(Ctl::Text1, Box::RatedBHP) + "\r\n"
                     + (u.OEMID == Maker::DresserRand ? "BHP limit per throw: " : "Frame friction (HP): ") + before[2]
                     + " -> " + S.Text(Ctl::Text1, Box::FrameFriction),
                 0, "");
    }
    // The list handlers run by the writes above may put their own default
    // into the reversal box; the record's value stands.
    S.SetText(Ctl::Text1, Box::MinDegreesReversal, PlainText(static_cast<float>(u.MinReversalDeg)));

    S.SetValue(Ctl::mnuClrAsVol, 0, clrAsVol);
    if (clrAsVol)
        S.ClearancesAsVolumes();

    if (otherMaker && !S.IgnoreChanges())
        S.MsgBox(OtherMakerNotice, 0, "");
}

} // namespace zolt
