#include "mainwindow/AnalysisValidation.h"
#include "mainwindow/frmMainControls.h"

#include "foundation/core/NumberText.h"
#include "kernel/Kernel.h"
#include "mainwindow/LoadStepList.h"
#include "mainwindow/LoadStepSyntax.h"
#include "kernel/MakerRules.h"

#include <algorithm>
#include <cmath>

namespace zolt {

namespace {

float BoxValue(AnalysisScreen& S, Ctl c, int i) { return CellValue(S.Text(c, i)); }
float GridValue(AnalysisScreen& S, int g, int r, int c) { return CellValue(S.Grid(g, r, c)); }
float Plain(const std::string& t) { return static_cast<float>(LeadingNumber(t)); }

int MakerCode(AnalysisScreen& S) { return WholeNumber(LeadingNumber(S.Text(Ctl::Combo1, Combo::Maker))); }

// Number of end columns the cylinder table really has for the count given.
int EndColumns(AnalysisScreen& S, int numCyl)
{
    return std::min(2 * numCyl, S.Cols(Ctl::MSFlexGrid1, Table::Cylinders) - 1);
}

void ShowRow(AnalysisScreen& S, Ctl g, int i, int r, bool show)
{
    if (r < S.Rows(g, i))
        S.SetRowHeight(g, i, r, show ? S.RowHeight(g, i, 1) : 0);
}

// ---- Step 1: general and frame data ----------------------------------------
void CheckGeneralData(AnalysisScreen& S, AnalysisFindings& F)
{
    struct Rule {
        int box;
        float lo, hi;
        const char* message;
    };
    auto checkRanges = [&](const auto& table) {
        for (const Rule& r : table) {
            float v = BoxValue(S, Ctl::Text1, r.box);
            if (v < r.lo || v > r.hi)
                F.Error(r.message);
        }
    };
    static const Rule rules[] = {
        {1, 4, 20, "Atmospheric Pressure missing/out of range!"},
        {2, 4, 20, "Base Pressure missing/out of range!"},
        {3, 0, 100, "Base Temperature missing/out of range!"},
        {4, 0, 150, "Minimum Degrees of Reversal missing/out of range!"},
        {5, 80, 100, "Maximum Volumetric Efficiency missing/out of range!"},
        {6, 0, 50, "Minimum Volumetric Efficiency missing/out of range!"},
        {7, 0, 50, "Minimum Volumetric Efficiency for Graphs missing/out of range!"},
    };
    checkRanges(rules);
    // An empty base temperature reads 0 F, inside its range, yet the flow at
    // base conditions would be that of 0 F: it is missing data.
    if (TrimBlanks(S.Text(Ctl::Text1, Box::BaseTemperature)).empty())
        F.Error("Base Temperature missing/out of range!");
    // 999 and above stands for "no limit".
    float ratio = BoxValue(S, Ctl::Text1, Box::MaxRatioForVolEff);
    if (ratio < 0 || (ratio > 100 && ratio < 999))
        F.Error("Maximum Pressure Ratio for Vol. Eff. missing/out of range!");
    // An empty ratio reads 0, inside the range, yet a ratio of 0 takes the
    // slippage away altogether: it is missing data where the box is shown
    // (a maker's own method hides it and takes no ratio from it).
    else if (TrimBlanks(S.Text(Ctl::Text1, Box::MaxRatioForVolEff)).empty() && S.Visible(Ctl::Text1, Box::MaxRatioForVolEff))
        F.Error("Maximum Pressure Ratio for Vol. Eff. missing/out of range!");
    static const Rule frame[] = {
        {9, 0.5f, 35, "Stroke missing/out of range!"},
        {10, 25, 3000, "Rated Speed missing/out of range!"},
        {11, 0, 45000, "Rated Horsepower missing/out of range!"},
    };
    checkRanges(frame);
    // An empty rated power reads 0, inside its range, yet every load would be
    // measured against an allowed load of 0: it is missing data.
    if (TrimBlanks(S.Text(Ctl::Text1, Box::RatedBHP)).empty())
        F.Error("Rated Horsepower missing/out of range!");
    // The cylinder power is divided by the mechanical efficiency.  A
    // non-numeric entry ("Varies w/ Cyl. Diam.") stands for 1, as the record
    // takes it (each cylinder then has its own); an empty one is missing
    // data, which the record would take as 1 without a word; a typed 0 is
    // no efficiency the analysis could use as shown.
    float eta = BoxValue(S, Ctl::Combo1, Combo::MechEfficiency);
    double typed = 0;
    const std::string etaText = TrimBlanks(S.Text(Ctl::Combo1, Combo::MechEfficiency));
    if (etaText.empty())
        F.Error("Mechanical Efficiency missing/out of range!");
    else if (eta == 0 && !USNumber(etaText, typed))
        eta = 1;
    if (!etaText.empty() && !(eta > 0 && eta <= 1))
        F.Error("Mechanical Efficiency out of range!");
    float v12 = BoxValue(S, Ctl::Text1, Box::FrameFriction);
    if (MakerCode(S) == 4) {
        if (v12 < 50 || v12 > 7500)
            F.Error("BHP Limit per Throw missing/out of range.");
    } else if (v12 < 0 || v12 > 1000) {
        F.Error("Frame Friction Horsepower missing/out of range!");
    }
    float v13 = BoxValue(S, Ctl::Text1, Box::AuxiliaryLoad);
    if (v13 < 0 || v13 > 1000)
        F.Error("Auxiliary Horsepower missing/out of range!");

    // Step 2: connecting rod.
    float L = BoxValue(S, Ctl::Text1, Box::ConRodLength);
    if (L > 100)
        F.Error("Length of Connecting Rod missing/out of range!");
    if (L != 0) {
        double minimum = 1.25 * static_cast<double>(BoxValue(S, Ctl::Text1, Box::StrokeIn));
        if (static_cast<double>(L) <= minimum)
            F.Error("Length of Connecting Rod must be LONGER than 1.25*Stroke!");
    } else if (!S.On(Ctl::chkOldRodLoads)) {
        F.Error("Length of Connecting Rod must be greater than 0!");
    }
}

// ---- Steps 3 to 5: gas method, gas against stage 1, operating ranges --------
void CheckGasAndRanges(AnalysisScreen& S, Kernel& K, AnalysisFindings& F)
{
    if (S.On(Ctl::optGasMethod, GasOption::Bwr))
        F.Error("BWR Method not currently supported. Call Qor for more information.");
    if (S.On(Ctl::optGasMethod, GasOption::Nist))
        K.Unit(1).GasMethod = Code(GasMethod::Polynomial);

    if (std::fabs(BoxValue(S, Ctl::txtGas, GasProp::K) - GridValue(S, Table::Stages, 2, 1)) > 0.05f)
        F.Review("Current Gas and Stage-1 Gas: GasK Values Differ. Review and fix if needed.");
    if (std::fabs(BoxValue(S, Ctl::txtGas, GasProp::SG) - GridValue(S, Table::Stages, 1, 1)) > 0.05f)
        F.Review("Current Gas and Stage-1 Gas: Specific Gravity Values Differ. Review and fix if needed.");

    auto caption = [&](int box) { return S.Text(Ctl::Label1, Lbl1::RangeCaptions + (box - Box::SuctionPressureMin)); };
    for (int b = Box::SuctionPressureMin; b <= Box::SuctionTempMaxOf(6); ++b) {
        if (S.Text(Ctl::Text1, b).empty() && S.Visible(Ctl::Text1, b))
            F.Error(caption(b - (b % 2)) + (b % 2 == 0 ? " MIN missing!" : " MAX missing!"));
    }
    // Gauge pressures below -51 psig (and temperatures below -51 F) are not
    // physical inputs.  The suction pressure and the stage-1 suction
    // temperature have no such bound here.
    for (int b = Box::SuctionPressureMin; b <= Box::SuctionTempMinOf(6); b += 2) {
        if (b == Box::SuctionPressureMin || b == Box::SuctionTempMin)
            continue;
        if (BoxValue(S, Ctl::Text1, b) < -51 || BoxValue(S, Ctl::Text1, b + 1) < -51)
            F.Error(caption(b) + " out of range!");
    }
    for (int b : {Box::SuctionPressureMin, Box::DischargePressureMin}) {
        if (BoxValue(S, Ctl::Text1, b) >= BoxValue(S, Ctl::Text1, b + 1))
            F.Error(caption(b) + " Max pressure must be greater than Min pressure!");
    }
}

// ---- Step 6: cylinder table -------------------------------------------------
void CheckCylinders(AnalysisScreen& S, Kernel& K, AnalysisFindings& F)
{
    K.NumCylinders = std::clamp<std::int32_t>(WholeNumber(BoxValue(S, Ctl::Combo1, Combo::Cylinders)), 0, 10);
    const int N = K.NumCylinders;
    const int cols = EndColumns(S, N);
    const int lastRow = S.Rows(Ctl::MSFlexGrid1, Table::Cylinders) - 1;

    // Hidden advanced cells (temperature adders, adjustment factors,
    // pressure drops) keep what the model holds: the transfer takes them
    // shown or not, and a Save after the analysis writes the model as it was
    // opened.

    const std::string maker = S.Text(Ctl::Combo1, Combo::Maker);
    const bool curveMethod = maker.find("VNR") != std::string::npos || maker.find("Beta") != std::string::npos;
    const float stagesAllowed = BoxValue(S, Ctl::Combo1, Combo::Stages);

    for (int j = 1; j <= cols; ++j) {
        const int c = (j + 1) / 2;
        const bool he = (j % 2) == 1;
        const std::string endText = he ? " HE" : " CE";
        const float s = GridValue(S, Table::Cylinders, 2, j);
        if (s != 0) {
            if (s > stagesAllowed)
                F.Error("Staging for Cyl#" + NumText(c) + " is greater than unit's allowed staging!");
            else if (s < 0) // a stage below 0 would stop the analysis without a line of its own
                F.Error("Staging for Cyl#" + NumText(c) + " cannot be negative!");
            for (int i = 3; i <= lastRow; ++i) {
                if ((i == 9 || i == 14) && S.Grid(Table::Cylinders, i, j).empty())
                    S.SetGrid(Table::Cylinders, i, j, i == 9 ? "Y" : "N");
                const std::string rowCaption = S.Grid(Table::Cylinders, i, 0);
                if ((i == 10 || i == 15) && !curveMethod && GridValue(S, Table::Cylinders, 13, j) > 0) {
                    float R = GridValue(S, Table::Cylinders, i, j);
                    if (R < 40)
                        F.Warn(rowCaption + " for Cyl#" + NumText(c) + ": Rf's rarely < 40.");
                    else if (R > 450)
                        F.Warn(rowCaption + " for Cyl#" + NumText(c) + ": Rf's rarely > 450.");
                }
                if (i != 19 && S.RowHeight(Ctl::MSFlexGrid1, Table::Cylinders, i) > 0 && S.Grid(Table::Cylinders, i, j).empty())
                    F.Error(rowCaption + " for Cyl#" + NumText(c) + endText + ": Data Missing!");
                if (i == 5 && GridValue(S, Table::Cylinders, 5, j) < GridValue(S, Table::Cylinders, 6, j))
                    F.Error("Bore diameter cannot be less than rod diameter for Cyl#" + NumText(c));
                if (i == lastRow && GridValue(S, Table::Cylinders, 29, j) == 100) {
                    // A pocket stroke of 100 marks a gas pocket.
                    if (he) {
                        S.SetGrid(Table::Cylinders, 31, j, "0");
                        S.SetGrid(Table::Cylinders, 32, j, "100");
                        S.SetGrid(Table::Cylinders, 33, j, "0");
                    } else {
                        for (int r = 31; r <= 33; ++r)
                            S.SetGrid(Table::Cylinders, r, j, "0");
                        F.Error("Gas Pockets not currently supported on Crank Ends. Cyl#" + NumText(c));
                    }
                }
            }
            // Valves per corner: a rough ceiling from the bore's half
            // circumference and the valve size.
            struct Side {
                int noseRow, valveRow;
                const char* name;
            };
            for (Side side : {Side{12, 8, "SUCTION"}, Side{17, 13, "DISCHARGE"}}) {
                float d = std::max(0.0f, GridValue(S, Table::Cylinders, side.noseRow, j));
                float b = GridValue(S, Table::Cylinders, 5, j);
                float half = 1.5707964f * b;
                float M = static_cast<float>(std::floor((static_cast<double>(half) - 1.5) / (static_cast<double>(d) + 1) + 0.1) + 1);
                if (GridValue(S, Table::Cylinders, side.valveRow, j) > M)
                    F.Warn(std::string("Number of ") + side.name + " valves per corner high on Cyl#" + NumText(c)
                           + (he ? " HE." : " CE."));
            }
            if (j >= 2) {
                ShowRow(S, Ctl::ResultsGrid, Results::CylinderEnds, j - 1, true);
                ShowRow(S, Ctl::ResultsGrid, Results::CylinderEnds, j, true);
            }
        } else {
            const int p = he ? j + 1 : j - 1;
            if (p >= 1 && p < S.Cols(Ctl::MSFlexGrid1, Table::Cylinders) && GridValue(S, Table::Cylinders, 2, p) != 0)
                F.Error("To omit a cylinder, you must omit BOTH ends!  Cyl#" + NumText(c));
            else if (S.Grid(Table::Cylinders, 2, j).empty())
                F.Error(std::string(he ? "Cylinder's HE Stage data missing!  Cyl#" : "Cylinder's CE Stage data missing!  Cyl#")
                        + NumText(c));
        }
    }

    // Step 7: result rows and the tail-rod warning.
    for (int c = 1; c <= N; ++c)
        ShowRow(S, Ctl::ResultsGrid, Results::Valves, c, true);
    for (int j = 1; j <= cols; j += 2) {
        if (GridValue(S, Table::Cylinders, 6, j) > 0 && GridValue(S, Table::Cylinders, 13, j) > 0) {
            F.Warn("Tailrod on non-tandem: Tailrod Catch assumed to be at Atmospheric Pressure. Use caution with low pressure applications!");
            break;
        }
    }
    for (int c = N + 1; c <= 10; ++c) {
        ShowRow(S, Ctl::ResultsGrid, Results::CylinderEnds, 2 * c - 1, false);
        ShowRow(S, Ctl::ResultsGrid, Results::CylinderEnds, 2 * c, false);
        ShowRow(S, Ctl::ResultsGrid, Results::Valves, c, false);
    }

    // Step 8: cylinders per throw.
    int count[11] = {};
    // The rod loads are worked out for the unit's throws only: a cylinder on
    // a throw beyond them would pass without any rod load of it checked.
    const int throws = std::clamp<std::int32_t>(WholeNumber(BoxValue(S, Ctl::Combo1, Combo::Throws)), 0, 10);
    for (int j = 1; j <= cols; j += 2) {
        if (S.Grid(Table::Cylinders, 2, j) == "0")
            continue;
        float T = GridValue(S, Table::Cylinders, 3, j);
        if (T < 1 || T > 10) {
            F.Error("Invalid Throw number for Cyl#!" + NumText((j + 1) / 2));
            break;
        }
        int t = std::clamp<std::int32_t>(WholeNumber(T), 1, 10);
        if (t > throws) {
            F.Error("Throw number for Cyl#" + NumText((j + 1) / 2) + " is greater than unit's number of throws!");
            continue;
        }
        if (++count[t] > 4) {
            F.Error("Max Number of Stages per Throw Exceeded!");
            break;
        }
    }
}

// ---- Step 9: stage count and curve-method rules -----------------------------
void CheckStageCount(AnalysisScreen& S, Kernel& K, AnalysisFindings& F)
{
    K.NumStages = std::clamp<std::int32_t>(WholeNumber(BoxValue(S, Ctl::Combo1, Combo::Stages)), 0, 6);
    if (S.Enabled(Ctl::mnuBetaCoeffs)) {
        if (S.Text(Ctl::mnuBetaCoeffs).find("VNR") != std::string::npos && K.NumStages > 2)
            F.Error("VNR Method only allows for modeling SINGLE and TWO-STAGE compressors!");
        if (!S.On(Ctl::optGasMethod, GasOption::RedlichKwong) && !S.On(Ctl::optGasMethod, GasOption::Aga8) && !S.On(Ctl::optGasMethod, GasOption::SpecificGravity))
            F.Error("VNR Method only allows for Redlich-Kwong, AGA-8, or Generic Gas Methods!");
    }
}

void SetStageBoxes(AnalysisScreen& S, int k, bool show)
{
    S.SetVisible(Ctl::Label7, k + 11, show);
    S.SetVisible(Ctl::txtOpCond, k + 4, show);
    S.SetVisible(Ctl::Label6, k + 21, show);
    S.SetVisible(Ctl::HScroll1, k + 4, show);
}

// ---- Steps 11 to 13: stage table --------------------------------------------
void CheckStages(AnalysisScreen& S, Kernel& K, AnalysisFindings& F, NStageAdjustment& adj)
{
    const int NS = std::min(K.NumStages, S.Cols(Ctl::MSFlexGrid1, Table::Stages) - 1);
    // The "Gas Set #" row is hidden while the gas k does not follow the gas
    // analysis; the transfer then reads no set from it, and the numbers
    // typed there stay for when the option is taken again.
    for (int k = 2; k <= 6; ++k) {
        SetStageBoxes(S, k, false);
        if (k < S.Cols(Ctl::ResultsGrid, Results::Stages))
            S.SetColWidth(Ctl::ResultsGrid, Results::Stages, k, 0);
    }
    bool twoStageMode = K.NumStages == 2 && (S.On(Ctl::chkZoltOptions, ZoltOption::FixNStagePressure) || S.On(Ctl::chkZoltOptions, ZoltOption::AdjustSideStreamOut));
    S.SetVisible(Ctl::Label7, Lbl7::NStageUnit, twoStageMode);
    S.SetVisible(Ctl::Label7, Lbl7::NStageCaption, twoStageMode);
    S.SetVisible(Ctl::txtNstgAdj, 0, twoStageMode);
    S.SetVisible(Ctl::HScroll3, 0, twoStageMode);
    adj.Min = 0;
    adj.Value = 0;

    const bool dynamicK = S.On(Ctl::chkZoltOptions, ZoltOption::DynamicGasK);
    // Each stage's gas comes from its own gas set (the Misc. method's one
    // composition and the NIST tables have none).
    const bool gasSets = dynamicK && !S.On(Ctl::optGasMethod, GasOption::Misc) && !S.On(Ctl::optGasMethod, GasOption::Nist);
    const float maxPd = BoxValue(S, Ctl::Text1, Box::DischargePressureMax);
    int drops = 0;
    std::string suffix;
    for (int s = 1; s <= NS; ++s) {
        if (K.NumStages == 2 && s == 1 && S.On(Ctl::chkZoltOptions, ZoltOption::AdjustSideStreamOut) && GridValue(S, Table::Stages, 11, 1) <= 0)
            F.Error("For special 2-stage mode to vary Side Stream Out, max side stream volume must be defined.");
        for (int i = 1; i <= 11; ++i) {
            const std::string cell = S.Grid(Table::Stages, i, s);
            const std::string rowCaption = S.Grid(Table::Stages, i, 0);
            if (cell.empty()) {
                if (i != 3)
                    F.Error(rowCaption + " for Stage#" + NumText(s) + ": Data Missing!");
                continue;
            }
            if (i == 2 && cell == "N/A" && dynamicK)
                continue;
            suffix = " out of range for stage #" + NumText(s) + "?\r\n";
            auto warn = [&](const char* text) { F.Warning += text + suffix; };
            const float v = CellValue(cell);
            switch (i) {
            case 1:
                if (dynamicK)
                    break;
                if (v < 0.3f || v > 1.05f)
                    warn("Is SG");
                if (v <= 0)
                    F.Error("Specific Gravity not set, or invalid, to stage #" + NumText(s));
                break;
            case 2:
                if (!dynamicK && (v < 1.05f || v > 1.42f))
                    warn("Is Gas K Value");
                break;
            case 3:
                // The stage runs the set its number names; a number above 5
                // or between two sets is taken for the nearest set, and said
                // so.  (One below 1 stands for set 1, which the option's tick
                // and Open write into the cell.)
                if (gasSets && v >= 1 && float(StageGasSetOf(v)) != v)
                    F.Warning += "Stage #" + NumText(s) + "'s gas set " + TrimBlanks(cell)
                                 + " is none of the gas sets 1 to 5: the analysis uses set " + NumText(StageGasSetOf(v))
                                 + ".\r\n";
                break;
            case 4:
                if (S.RowHeight(Ctl::MSFlexGrid1, Table::Stages, 4) > 0 && (v < -20 || v > 50))
                    warn("Is Suction Temperature Adder");
                break;
            case 5:
            case 7:
                if (v > 0.08f * maxPd)
                    warn(i == 5 ? "Is Fixed Pressure Drop INTO" : "Is Fixed Pressure Drop OUT OF");
                if (v != 0)
                    ++drops;
                break;
            case 6:
            case 8:
                if (v > 8)
                    warn(i == 6 ? "Is Percent Pressure Drop INTO" : "Is Percent Pressure Drop OUT OF");
                if (v != 0)
                    ++drops;
                break;
            case 9:
                if (v <= -1 && v != -1000)
                    warn("When specifying percent sidestream IN, use values from -0.01 to -0.99 (-1000 for function-based ones).");
                break;
            case 10:
                if (v < -50 || v > 300)
                    warn("Is Gas Temperature of side stream");
                break;
            case 11:
                if (v <= -1 && v != -1000)
                    warn("When specifying percent sidestream OUT, use values from -0.01 to -0.99 (-1000 for function-based ones).");
                break;
            default:
                break;
            }
        }
        if (S.On(Ctl::chkZoltOptions, ZoltOption::GenericPressureDrops) && drops > 0) {
            const char* text = "You are using BOTH fixed and Estimated Pressures Drops. Please review.";
            if (suffix.empty())
                F.Warn(text);
            else
                F.Warning += text + suffix;
        }
        if (s >= 2) {
            if (!S.On(Ctl::chkNoCooler, s - 2))
                SetStageBoxes(S, s, true);
            if (s < S.Cols(Ctl::ResultsGrid, Results::Stages))
                S.SetColWidth(Ctl::ResultsGrid, Results::Stages, s, S.ColWidth(Ctl::ResultsGrid, Results::Stages, 1));
        }
    }

    // Step 13: percent side streams, stages without cylinders, side-stream placement.
    const int makerPos = S.ListIndex(Ctl::Combo1, Combo::Maker);
    if (S.On(Ctl::optGasMethod, GasOption::Nist) || makerPos == 7 || makerPos == 20) {
        for (int s = 1; s <= NS; ++s) {
            if (GridValue(S, Table::Stages, 9, s) < 0 || GridValue(S, Table::Stages, 11, s) < 0) {
                F.Error("If using percent side streams, No VNR/Beta models, and no NIST modeling!");
                break;
            }
        }
    }
    const int cols = EndColumns(S, K.NumCylinders);
    for (int s = 1; s <= NS; ++s) {
        bool found = false;
        for (int j = 1; j <= cols && !found; ++j)
            found = Plain(S.Grid(Table::Cylinders, 2, j)) == static_cast<float>(s);
        if (!found)
            F.Error("Stage = " + NumText(s) + " does not have any cylinders assigned to it!");
    }
    for (int s = 1; s < NS; ++s) {
        if (Plain(S.Grid(Table::Stages, 9, s)) != 0 && Plain(S.Grid(Table::Stages, 11, s)) != 0)
            F.Error("Cannot have both sidestreams IN and OUT on stage = " + NumText(s));
    }
    if (NS >= 1 && (Plain(S.Grid(Table::Stages, 9, NS)) != 0 || Plain(S.Grid(Table::Stages, 11, NS)) != 0))
        F.Error("No sidestreams IN/OUT allowed on last stage!");
}

// ---- Steps 14 to 16: throws --------------------------------------------------
void CheckThrows(AnalysisScreen& S, Kernel& K, AnalysisFindings& F)
{
    K.NumThrows = std::clamp<std::int32_t>(WholeNumber(BoxValue(S, Ctl::Combo1, Combo::Throws)), 0, 10);
    const int NT = std::min(K.NumThrows, S.Cols(Ctl::MSFlexGrid1, Table::Throws) - 1);
    const bool flangeOnly = S.On(Ctl::chkOldRodLoads);
    const bool row6Shown = S.RowHeight(Ctl::MSFlexGrid1, Table::Throws, 6) > 0;
    for (int t = 1; t <= NT; ++t) {
        if (!IsThrowUsed(S, K, t))
            continue;
        auto line = [&](int row, const char* text) {
            F.Error(S.Grid(Table::Throws, row, 0) + " for Throw#" + NumText(t) + text);
        };
        auto v = [&](int row) { return GridValue(S, Table::Throws, row, t); };
        for (int row = 1; row <= 7; ++row) {
            if (flangeOnly) {
                if ((row == 1 || row == 2) && v(row) <= 0)
                    line(row, ": Data missing/incorrect!");
                if (row == 7 && v(7) > 0 && (v(3) <= 0 || v(4) <= 0))
                    line(row, ": To use pin reversals, must also include net rod load limits!");
            } else {
                if (row <= 5 && v(row) <= 0)
                    line(row, ": Data missing/incorrect!");
                if (row == 6 && v(6) < 0)
                    line(row, ": Data incorrect!");
                if (row == 7) {
                    // A hidden unbalanced weight is analysed as a shown one.
                    const bool row6Taken = row6Shown || v(6) > 0.00001f;
                    if (row6Taken && v(7) < v(5) + v(6))
                        line(row, ": Reversal Weights must at least be Recip+Rotate weights!");
                    else if (!row6Taken && v(7) < v(5))
                        line(row, ": Reversal Weights must at least be Reciprocating weights!");
                }
            }
        }
        if (t >= 2)
            ShowRow(S, Ctl::ResultsGrid, Results::Throws, t, true);
    }
    if (BoxValue(S, Ctl::Text1, Box::ConRodLength) == 0) {
        for (int t = 1; t <= NT; ++t) {
            if (GridValue(S, Table::Throws, 7, t) > 0) {
                F.Error("Length of Connecting Rod cannot be 0 if checking Crosshead Pin Degrees of Reversal.");
                break;
            }
        }
    }
    for (int t = K.NumThrows + 1; t <= 10; ++t)
        ShowRow(S, Ctl::ResultsGrid, Results::Throws, t, false);
}

// ---- Steps 17 and 18: gas analysis -------------------------------------------
void CheckGasAnalysis(AnalysisScreen& S, Kernel& K, AnalysisFindings& F)
{
    // The total is held to 99 .. 101 % in the unit it is shown in: a
    // percent total scaled to a fraction in single precision would make
    // exactly 99 % fall short (0.98999995).
    const bool fractions = S.On(Ctl::optVol, VolumeUnit::MoleFraction);
    const float low = fractions ? 0.99f : 99.0f, high = fractions ? 1.01f : 101.0f;
    K.CurGasSet = std::clamp(S.ListIndex(Ctl::cmbGas) + 1, 1, 6);
    F.AGA8 = false;
    if (S.On(Ctl::optGasMethod, GasOption::RedlichKwong)) {
        const float t = ValLocale(S.Text(Ctl::lblSum));
        if (t < low || t > high)
            F.Error("Redlich-Kwong Gas Analysis missing/incomplete/incorrect!");
    } else if (S.On(Ctl::optGasMethod, GasOption::Aga8)) {
        F.AGA8 = true;
        const float t = ValLocale(S.Text(Ctl::lblAGA8Total));
        if (t < low || t > high)
            F.Error("AGA-8 Gas Analysis missing/incomplete/incorrect!");
    }
    // The humidity is a relative humidity in percent, 0 to 110: a text that
    // is no such number is not run as another humidity.  (No humidity needs
    // a thousands mark: a "," is a decimal mark of another desktop.)
    const std::string humidity = TrimBlanks(S.Text(Ctl::cmbHumidity));
    double h = 0;
    if (humidity.find(',') != std::string::npos || !USNumber(humidity, h) || !(h >= 0 && h <= 110))
        F.Error("Relative Humidity missing/out of range!");
    if (K.Unit(1).GasMethod != GasMethod::Polynomial) {
        static const std::pair<int, int> props[] = {{1, 54}, {2, 53}, {3, 52}};
        for (auto [box, label] : props) {
            if (BoxValue(S, Ctl::txtGas, box) <= 0) {
                F.Error(S.Text(Ctl::Label1, label) + " not valid! May be the result of corrupt file loading in.");
                break;
            }
        }
    } else if (S.On(Ctl::chkZoltOptions, ZoltOption::DynamicGasK)) {
        // Each stage's gas k is worked out from its coefficients C0 to C3 at
        // every point: a stage whose coefficients all read 0 would run at a
        // k of 0, which is no gas.
        const int rows = S.Rows(Ctl::MSFlexGrid1, Table::HeatCapacity);
        const int NS = std::min(K.NumStages, S.Cols(Ctl::MSFlexGrid1, Table::HeatCapacity) - 1);
        for (int s = 1; s <= NS; ++s) {
            bool given = false;
            for (int r = 1; r <= 4 && r < rows; ++r)
                given = given || Plain(S.Grid(Table::HeatCapacity, r, s)) != 0;
            if (!given)
                F.Error("NIST Coefficients for Stage#" + NumText(s) + ": Data Missing!");
            // The table's gravity is the stage's gas: none gives no flow.
            if (rows > 5 && !(Plain(S.Grid(Table::HeatCapacity, 5, s)) > 0))
                F.Error("Specific Gravity not set, or invalid, to stage #" + NumText(s));
        }
    }
}

} // namespace

bool IsThrowUsed(AnalysisScreen& S, const Kernel& K, int t)
{
    const int cols = EndColumns(S, std::clamp(K.NumCylinders, 0, 10));
    for (int j = 2; j <= cols; j += 2) {
        float stage = Plain(S.Grid(Table::Cylinders, 2, j));
        // The head end's throw cell is the cylinder's throw for the analysis
        // and the summary; the crank end's cell only echoes it.
        int throwNo = stage == 0 ? 0 : WholeNumber(Plain(S.Grid(Table::Cylinders, 3, j - 1)));
        if (throwNo == t && stage != 0)
            return true;
    }
    return false;
}

int StageGasSetOf(float cell) { return WholeNumber(MinSingle(MaxSingle(cell, 1), 5)); }

void ValidateModel(AnalysisScreen& S, Kernel& K, AnalysisFindings& F, NStageAdjustment& adj)
{
    CheckGeneralData(S, F);
    CheckGasAndRanges(S, K, F);
    CheckCylinders(S, K, F);
    CheckStageCount(S, K, F);
    // Step 10: the ambient range every analysis works with.
    S.SetToolTip(Ctl::txtOpCond, OpCond::AmbientTemp, " Temps from -40F to 120F Allowed. ");
    S.SetToolTip(Ctl::Label6, Lbl6::AmbientTempUnit, " Temps from -40F to 120F Allowed. ");
    K.Unit(1).MinAmbient = -40.0f;
    K.Unit(1).MaxAmbient = 120.0f;
    CheckStages(S, K, F, adj);
    CheckThrows(S, K, F);
    CheckGasAnalysis(S, K, F);
}

void ClosingChecks(AnalysisScreen& S, Kernel& K, AnalysisFindings& F)
{
    const int cols = EndColumns(S, std::clamp(K.NumCylinders, 0, 10));
    if (K.NumStages > 1) {
        float disp[7] = {};
        for (int k = 1; k <= cols; ++k) {
            std::int32_t s = WholeNumber(GridValue(S, Table::Cylinders, 2, k));
            if (s == 0)
                continue;
            if (s < 1 || s > 6) {
                s = s < 1 ? 1 : 6;
                F.Success = false;
            }
            float b = GridValue(S, Table::Cylinders, 5, k), r = GridValue(S, Table::Cylinders, 6, k);
            disp[s] += b * b - r * r;
        }
        for (int s = 2; s <= std::min(K.NumStages, 6); ++s) {
            if (0.75f * disp[s] >= disp[s - 1])
                F.Warn("Stage #" + NumText(s - 1) + "'s displacement is less than 75% of Stage #" + NumText(s)
                       + "'s displacement. This is very unusual.");
            else if (disp[s - 1] <= 0)
                F.Error("Stage #" + NumText(s - 1) + "'s displacement cannot be less than or equal to 0!");
        }
    }
    for (int t = 1; t <= K.NumThrows; ++t) {
        int count = 0;
        for (int c = 1; 2 * c <= cols; ++c) {
            if (Plain(S.Grid(Table::Cylinders, 3, 2 * c - 1)) == static_cast<float>(t)
                && (Plain(S.Grid(Table::Cylinders, 6, 2 * c - 1)) == 0 || Plain(S.Grid(Table::Cylinders, 3, 2 * c)) == 0))
                ++count;
        }
        if (count > 1)
            F.Error("Throw #" + NumText(t) + " has multiple cylinders on it, yet some of those cylinders do NOT have tailrods!!!");
    }
    if (S.On(Ctl::optGasMethod, GasOption::Aga8) && !S.On(Ctl::chkZoltOptions, ZoltOption::DynamicGasK)) {
        const int NS = std::min(K.NumStages, S.Cols(Ctl::MSFlexGrid1, Table::Stages) - 1);
        for (int s = 1; s < NS; ++s) {
            if (GridValue(S, Table::Stages, 9, s) > 0) {
                F.Error("When using AGA8 with Side Streams In, Dynamic GasK must be turned on.");
                break;
            }
        }
    }
    AddAlternateMethodNote(S, F);
}

} // namespace zolt
