#include "mainwindow/LoadStepDefs.h"
#include "mainwindow/frmMainControls.h"

#include "foundation/core/NumberText.h"
#include "kernel/Kernel.h"
#include "kernel/Operating.h"
#include "kernel/Runs.h"
#include "mainwindow/LoadStepSyntax.h"

#include <algorithm>
#include <cmath>

namespace zolt {

namespace {

//! `t` right-aligned in six characters; a longer clearance (1000 % and more)
//! is shown whole, the blanks before it keeping it apart from its neighbours.
std::string Right6(const std::string& t)
{
    return t.size() >= 6 ? t : std::string(6 - t.size(), ' ') + t;
}

//! `t` left-aligned in ten characters; the letters of more than ten open
//! devices are shown all, the blanks after them keeping them apart from the
//! next column.
std::string Left10(const std::string& t)
{
    std::string s = t;
    if (s.size() < 10)
        s.resize(10, ' ');
    return s;
}

} // namespace

bool IsDevicePresent(AnalysisScreen& S, LoadStepDisplay& L, int cylinder, std::string& letter)
{
    if (letter == "0")
        letter = "O";
    if (letter.empty())
        return false;
    const int k = letter[0] - 'A';
    if (k < 0 || k > 25)
        return false;
    const int row = k + 3, col = 4 * cylinder - 3;
    if (col < 1 || row >= S.Rows(Ctl::MSFlexGrid1, Table::Devices) || col >= S.Cols(Ctl::MSFlexGrid1, Table::Devices)) {
        const int step = S.ListIndex(Ctl::lstLoadSteps) + 1;
        if (step != L.LastLSDefErrorStep)
            S.MsgBox("Error occurred in analyzing user's load step descriptions.\r\n\r\n"
                     "Any/all displayed results are subject to error.\r\n\r\n"
                     "Please review and correct load step definitions.\r\n\r\n"
                     "Error at Load Step: " + NumText(step),
                     16, "Zolt Error:");
        L.LastLSDefErrorStep = step;
        return false;
    }
    return CellValue(S.Grid(Table::Devices, row, col)) > 0;
}

std::string LoadStepEndDevices(AnalysisScreen& S, LoadStepDisplay& L, int loadStep, int cylinder, int end)
{
    if (!S.On(Ctl::chkDoNotUseLSClr))
        return "See LS#";
    if (loadStep + 1 < S.Rows(Ctl::MSFlexGrid1, Table::Clearances) && !S.Grid(Table::Clearances, loadStep + 1, 1).empty())
        return "See LS#";
    if (loadStep < 1 || loadStep > S.ListCount(Ctl::lstLoadSteps))
        return {};
    std::string def = S.List(Ctl::lstLoadSteps, 0, loadStep - 1);
    std::size_t p = def.find(':');
    if (p == std::string::npos)
        return {};
    def = def.substr(std::min(def.size(), p + 2));
    if (std::size_t q = def.find(':'); q != std::string::npos)
        def = def.substr(std::min(def.size(), q + 2));

    if (HasEndToken(def, end == 1 ? 'h' : 'c', cylinder))
        return "End Deact.";
    if (std::size_t h = def.find("_h"); h != std::string::npos)
        def.erase(h);
    if (std::size_t c = def.find("_c"); c != std::string::npos)
        def.erase(c);

    const std::string n = std::to_string(cylinder);
    std::string result;
    for (;;) {
        std::size_t at = def.find(n);
        // "1" followed by "0" is cylinder 10.
        while (at != std::string::npos && n == "1" && at + 1 < def.size() && def[at + 1] == '0')
            at = def.find(n, at + 1);
        if (at == std::string::npos || at + n.size() >= def.size())
            break;
        char ch = def[at + n.size()];
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 'a' + 'A');
        if (ch < 'A' || ch > 'Z')
            break;
        std::string letter(1, ch);
        bool present = IsDevicePresent(S, L, cylinder, letter);
        if ((present && end == 1) || (!present && end == 2))
            result += letter;
        def.erase(0, at + n.size() + 1);
    }
    return result;
}

void ShowLoadStepDefinitions(AnalysisScreen& S, Kernel& K, LoadStepDisplay& L, int loadStep)
{
    S.Clear(Ctl::lstLSDefs);
    SelectLoadStep(K, loadStep);
    const UnitData& u = K.Unit(1);
    for (int i = 1; i <= std::clamp(K.NumCylinders, 0, 10); ++i) {
        const CylinderData& c = u.Cylinders(i);
        std::string line = FormatUS(i, " 000") + "  ";
        if (c.HE.Clearance + c.CE.Clearance > 0) {
            line += Right6(FormatUS(c.HE.Clearance, "##0.0%")) + "  " + Left10(LoadStepEndDevices(S, L, loadStep, i, 1))
                    + "  " + Right6(FormatUS(c.CE.Clearance, "##0.0%")) + "  "
                    + Left10(LoadStepEndDevices(S, L, loadStep, i, 2));
        } else if (c.HE.BoreIn != 0 || c.CE.BoreIn != 0) {
            line += "  0.0%  End Deact.    0.0%  End Deact.";
        } else {
            line += "(omitted)";
        }
        S.AddItem(Ctl::lstLSDefs, line);
    }
}

std::string LoadStepHelpText(int index)
{
    switch (index) {
    case 1:
        return "Warning:\r\n\r\nWhen applicable, changes to load step definitions must be\r\n"
               "duplicated in the corresponding PLC before using Zolt files\r\nto control compressors.";
    case 2:
        return "Shortcut keys when editing load step tables:\r\n\r\n  * Alt-Up   = Move Current Row Up,\r\n\r\n"
               "  * Alt-Down = Move Current Row Down,\r\n\r\n  * Shift-Insert = Add New Row,\r\n\r\n"
               "  * Shift-Delete = Delete Current Row.";
    case 3:
        return "Load Step Syntax in Zolt:\r\n\r\nReference volume devices by Cyl# DeviceID:\r\n  * E.g.: 4A   6B   7C\r\n"
               "  * E.g.: 1A2A3A 1C 2B4B\r\n\r\nReference end deactivation by 'h' or 'c' followed\r\n"
               "by cylinder number:\r\n  * E.g.: h1 h3 h5\r\n  * E.g.: h2c2  h3 h4c4  h5";
    default:
        return {};
    }
}

void LoadStepsClick(AnalysisScreen& S, Kernel& K, LoadStepDisplay& L)
{
    if (S.IgnoreChanges())
        return;
    const int idx = S.ListIndex(Ctl::lstLoadSteps);
    if (idx >= 0)
        S.SetToolTip(Ctl::lstLoadSteps, 0, S.List(Ctl::lstLoadSteps, 0, idx));
    L.CurrentLoadStep = std::max(1, idx + 1);
    if (L.DrawPerformanceMap)
        L.DrawPerformanceMap(false);
    if (S.Visible(Ctl::lblStepSize) && L.Curves && L.Curves->Sweep.XMax - L.Curves->Sweep.XMin > 0) {
        const CurveTables& c = L.Curves->Sweep;
        // The point's pressure on the axis of the curves compared: the one
        // the last sweep swept, whichever page (the points page, the map)
        // is shown.
        const float x = CellValue(S.Text(Ctl::txtOpCond, c.BySuction ? 0 : 1));
        const double h = std::floor(c.PointCount * static_cast<double>(x - c.XMin) / (c.XMax - c.XMin));
        // A load step without a curve in the last sweep (not active) has no
        // load at this point to compare: its row holds an earlier sweep's.
        if (L.PreviousLoadStep <= 0 || h < 0 || h > 150 || L.CurrentLoadStep > 150 || L.PreviousLoadStep > 150
            || !c.Swept(L.CurrentLoadStep) || !c.Swept(L.PreviousLoadStep)) {
            S.SetText(Ctl::lblStepSize, "N/A");
        } else {
            const float a = c.Load(L.CurrentLoadStep, static_cast<int>(h));
            const float b = c.Load(L.PreviousLoadStep, static_cast<int>(h));
            const float rated = K.Unit(1).RatedBHP;
            const double t = (a == -2e9f || b == -2e9f) ? 1.5 : (rated != 0 ? std::fabs(a - b) / rated : 1.5);
            S.SetText(Ctl::lblStepSize, t >= 1.25 ? std::string("125% + ") : FormatUS(t, "##0.0%"));
        }
        L.PreviousLoadStep = idx + 1;
    }
    if (L.RefreshCurrentPoint)
        L.RefreshCurrentPoint();
}

void LoadStepsItemCheck(AnalysisScreen& S, Kernel& K, LoadStepDisplay& L)
{
    if (S.IgnoreChanges())
        return;
    const int idx = S.ListIndex(Ctl::lstLoadSteps);
    const int tab = S.Value(Ctl::SSTab2);
    if (tab == 4 && L.Curves && L.Curves->PsPdMapMode == 1) {
        // The list made the clicked item current before it reported the
        // check; a check that changes nothing leaves the highlight on the
        // load step shown, where results and definitions still are.
        const auto keepShownStep = [&] {
            QuietScreen quiet(S);
            if (L.CurrentLoadStep >= 1 && L.CurrentLoadStep <= S.ListCount(Ctl::lstLoadSteps))
                S.SetListIndex(Ctl::lstLoadSteps, 0, L.CurrentLoadStep - 1);
        };
        // Constant-load curves of all active steps: unchecking is refused.
        if (idx >= 0 && !S.ItemChecked(Ctl::lstLoadSteps, idx)) {
            {
                QuietScreen quiet(S);
                S.SetItemChecked(Ctl::lstLoadSteps, idx, true);
            }
            keepShownStep();
            return;
        }
        // A tick makes the load step active, as the tick says, and adds its
        // curve to the map.
        const int n = idx + 1;
        if (idx < 0 || n > std::min(K.NumLoadSteps, 150) || K.Unit(1).LoadSteps(n).Selected) {
            keepShownStep();
            return;
        }
        if (n < S.Rows(Ctl::MSFlexGrid1, Table::Sequence))
            S.SetGrid(Table::Sequence, n, 3, "");
        K.Unit(1).LoadSteps(n).Selected = True;
        L.CurrentLoadStep = n;
        ShowLoadStepDefinitions(S, K, L, n);
        if (L.DrawPerformanceMap)
            L.DrawPerformanceMap(true);
        if (L.RefreshCurrentPoint)
            L.RefreshCurrentPoint();
        return;
    }
    if (idx < 0)
        return;
    S.SetListIndex(Ctl::lstPoints, 0, -1);
    const int n = idx + 1;
    const bool checked = S.ItemChecked(Ctl::lstLoadSteps, idx);
    // On the map a check box is never cleared (it is ticked again below): the
    // step stays active there, and the table that the next analysis and the
    // model file read must not mark it omitted.
    const bool active = checked || tab == 4;
    if (n < S.Rows(Ctl::MSFlexGrid1, Table::Sequence))
        S.SetGrid(Table::Sequence, n, 3, active ? "" : "X");
    if (n > 150)
        return;
    UnitData& u = K.Unit(1);
    const Flag old = u.LoadSteps(n).Selected;
    ShowLoadStepDefinitions(S, K, L, n);
    if (tab != 4) {
        u.LoadSteps(n).Selected = checked ? True : False;
        if (n <= K.NumLoadSteps)
            L.CurrentLoadStep = n;
    } else {
        {
            QuietScreen quiet(S);
            S.SetItemChecked(Ctl::lstLoadSteps, idx, true);
            L.CurrentLoadStep = n;
        }
        u.LoadSteps(n).Selected = True;
        if (L.DrawPerformanceMap)
            L.DrawPerformanceMap(true);
        // The map now belongs to this load step: so do the results at the
        // point (emptied boxes would leave the tables of the step before).
        if (L.RefreshCurrentPoint)
            L.RefreshCurrentPoint();
        return;
    }
    if (tab != 5) {
        const Flag now = u.LoadSteps(n).Selected;
        if (now == old) {
            if (L.DrawPerformanceMap)
                L.DrawPerformanceMap(false);
        } else {
            if (!now) {
                // Move to the nearest selected step, looking up first.
                int found = 0;
                for (int d = 1; d <= n - 1 && !found; ++d) {
                    if (n + d <= std::min(K.NumLoadSteps, 150) && u.LoadSteps(n + d).Selected)
                        found = n + d;
                    else if (u.LoadSteps(n - d).Selected)
                        found = n - d;
                }
                L.CurrentLoadStep = found ? found : 1;
            }
            if (L.DrawPerformanceMap)
                L.DrawPerformanceMap(now != 0);
        }
    }
    if (L.RefreshCurrentPoint)
        L.RefreshCurrentPoint();
}

void LoadStepSelectionClick(AnalysisScreen& S, Kernel& K, LoadStepDisplay& L)
{
    const int pos = S.ListIndex(Ctl::cmbLSSelection);
    S.SetEnabled(Ctl::lstLoadSteps, 0, pos == 0);
    L.LSSelectionMode = pos;
    if (pos <= 0)
        return;
    SelectLoadStep(K, 1);
    SetOperatingPoint(K, CellValue(S.Text(Ctl::txtOpCond, OpCond::SuctionTemp)), CellValue(S.Text(Ctl::txtOpCond, OpCond::SuctionPressure)),
                      CellValue(S.Text(Ctl::txtOpCond, OpCond::DischargePressure)));
    ComputeCylinderEndResults(K, 1);
    // No step qualifying leaves none current: the evaluation then falls back
    // on its looser choice, or warns that every step is unsafe here.
    L.CurrentLoadStep = PickLoadStep(K, L.LSSelectionMode, 0.0f, -1);
    if (L.DrawPerformanceMap)
        L.DrawPerformanceMap(false);
    if (L.RefreshCurrentPoint)
        L.RefreshCurrentPoint();
}

} // namespace zolt
