#include "mainwindow/LoadStepList.h"
#include "mainwindow/frmMainControls.h"

#include "foundation/core/NumberText.h"
#include "kernel/Kernel.h"
#include "mainwindow/LoadStepSyntax.h"

#include <algorithm>
#include <vector>

namespace zolt {

namespace {

// A cell of a table row that may not exist reads as empty.
std::string CellOrEmpty(AnalysisScreen& S, int grid, int r, int c)
{
    if (r < 0 || c < 0 || r >= S.Rows(Ctl::MSFlexGrid1, grid) || c >= S.Cols(Ctl::MSFlexGrid1, grid))
        return {};
    return S.Grid(grid, r, c);
}

void CheckDeviceTable(AnalysisScreen& S, int numCylinders, AnalysisFindings& F)
{
    int lastCol = std::min(4 * numCylinders, S.Cols(Ctl::MSFlexGrid1, Table::Devices) - 1);
    int rows = S.Rows(Ctl::MSFlexGrid1, Table::Devices);
    for (int r = 3; r < rows; ++r) {
        for (int c = 1; c <= lastCol; ++c) {
            float v = CellValue(S.Grid(Table::Devices, r, c));
            bool volumeColumn = (c % 2) == 1; // 4c-3 and 4c-1
            const char* line = nullptr;
            if (v < 0)
                line = "Negative numbers not allowed in Load Device Definitions!";
            else if (volumeColumn && v > 9000)
                line = "At least one volume unloading devices has excessively high volume (over 9000 in\xC2\xB3)!";
            else if (!volumeColumn && v > 30)
                line = "At least one Additional Fixed Clearance has excessively high clearance value (over 30%)!";
            else if (!volumeColumn && v > 0)
                line = "Additional Fixed Clearances are no longer supported!";
            if (line) {
                F.Error(line);
                break;
            }
        }
    }
}

bool Omitted(AnalysisScreen& S, int n) { return CellOrEmpty(S, Table::Sequence, n, 3) == "X"; }

} // namespace

void BuildLoadStepList(AnalysisScreen& S, Kernel& K, AnalysisFindings& F)
{
    const int numCyl = std::clamp(K.NumCylinders, 0, 10);
    CheckDeviceTable(S, numCyl, F);

    int n = WholeNumber(CellValue(S.Text(Ctl::Combo1, Combo::MaxLoadSteps)));
    S.Clear(Ctl::lstLoadSteps);
    S.Clear(Ctl::lstLSDefs);

    const bool standard = S.On(Ctl::chkDoNotUseLSClr);
    std::vector<std::string> entries;
    if (standard) {
        // The last used row gives the count; empty rows before it stay load steps.
        int last = std::min(n, S.Rows(Ctl::MSFlexGrid1, Table::Sequence) - 1);
        n = 1;
        for (int r = last; r >= 1; --r) {
            if (!TrimBlanks(S.Grid(Table::Sequence, r, 1)).empty() || !TrimBlanks(S.Grid(Table::Sequence, r, 2)).empty()) {
                n = r;
                break;
            }
        }
        S.SetText(Ctl::Label7, Lbl7::NStageCaption, "n-Stg Adjust:");
        LoadStepNumbering num = NumberingFromFlags(S.Grid(Table::Sequence, 1, 1), n);
        int m = num.Start;
        for (int i = 1; i <= n; ++i) {
            std::string devices = S.Grid(Table::Sequence, i, 1);
            entries.push_back(StandardLoadStepEntry(i, num, m, devices, S.Grid(Table::Sequence, i, 2),
                                                    CellOrEmpty(S, Table::Clearances, i + 1, 1)));
            m += num.Step;
        }
    } else {
        int last = std::min(n, S.Rows(Ctl::MSFlexGrid1, Table::Clearances) - 2);
        n = 1;
        for (int k = last; k >= 1; --k) {
            if (!TrimBlanks(S.Grid(Table::Clearances, k + 1, 1)).empty()) {
                n = k;
                break;
            }
        }
        for (int i = 1; i <= n; ++i) {
            std::string entry = S.Grid(Table::Clearances, i + 1, 0) + ": " + S.Grid(Table::Clearances, i + 1, 1);
            if (!entry.empty() && entry.back() == '_')
                entry.pop_back();
            entries.push_back(entry);
        }
    }
    for (const std::string& e : entries)
        S.AddItem(Ctl::lstLoadSteps, e);
    K.NumLoadSteps = n;

    if (n > MaxLoadSteps)
        F.Error("Maximum number of load steps in this version of Zolt is " + NumText(MaxLoadSteps)
                + ", but you currently have " + NumText(n) + ".");

    S.SetIgnoreChanges(true);
    int checkedCount = 0;
    for (int i = 1; i <= n; ++i) {
        bool on = !Omitted(S, i);
        S.SetItemChecked(Ctl::lstLoadSteps, i - 1, on);
        if (on)
            ++checkedCount;
    }

    // Unloading warnings: one line for a fully deactivated cylinder, one for
    // a deactivated crank end, each for the first case found.
    int fullCyl = 0, crankCyl = 0;
    for (int i = 1; i <= n && (fullCyl == 0 || crankCyl == 0); ++i) {
        if (standard) {
            if (Omitted(S, i))
                continue;
            std::string t = ToUpperAscii(TrimBlanks(S.Grid(Table::Sequence, i, 2)));
            for (int c = 1; c <= numCyl; ++c) {
                bool ce = HasEndToken(t, 'C', c);
                if (fullCyl == 0 && ce && HasEndToken(t, 'H', c))
                    fullCyl = c;
                if (crankCyl == 0 && ce)
                    crankCyl = c;
            }
        } else {
            for (int c = 1; c <= numCyl; ++c) {
                float ce = CellValue(CellOrEmpty(S, Table::Clearances, i + 1, 2 * c + 1));
                if (fullCyl == 0 && ce == 0 && CellValue(CellOrEmpty(S, Table::Clearances, i + 1, 2 * c)) == 0)
                    fullCyl = c;
                if (crankCyl == 0 && ce == 0)
                    crankCyl = c;
            }
        }
    }
    if (fullCyl)
        F.Warn("At least one cylinder (Cyl#" + NumText(fullCyl)
               + ") has been fully deactivated -- beware of heating issues.");
    if (crankCyl)
        F.Warn("At least one cylinder (Cyl#" + NumText(crankCyl)
               + ") has a deactivated crank end -- end deactivators should be FAIL-SAFE-LOADED! (Run Safe Operating Map Report)");

    if (checkedCount == 0)
        F.Error("No load steps to show!");
    if (S.ListCount(Ctl::lstLoadSteps) > 0)
        S.SetListIndex(Ctl::lstLoadSteps, 0, 0);
    S.SetIgnoreChanges(false);
}

void AddAlternateMethodNote(AnalysisScreen& S, AnalysisFindings& F)
{
    if (!S.On(Ctl::chkDoNotUseLSClr))
        F.Warn("If Zolt Viewer model is to be imported into Synergi, then only use Standard Method for load steps,\r\n"
               "and only reference pockets from 'A' to 'J'.");
}

} // namespace zolt
