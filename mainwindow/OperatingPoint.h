#pragma once
// The operating point, the plot and the point report as the main window calls them.
namespace zolt {

class frmMain;

//! Redraws the plot area for the page chosen in the plot selector.
void DrawPerformanceMap(frmMain& f, bool showHourglass);
//! Evaluates the point under the cross-hair again (result grids, labels).
void RefreshCurrentPoint(frmMain& f);
//! "Add Point to Report (F5)".
void AddPointToReport(frmMain& f);
//! An operating-point box lost the focus (a box tagged "*" is re-evaluated).
void OperatingPointLostFocus(frmMain& f, int index);
//! Double click on a result table (1: throw forces, 2: pressure-volume cards).
void ResultsGridDblClick(frmMain& f, int index);
//! An operating-point slider moved: its value into its box and what depends on it.
void HScroll1_Change(frmMain& f, int index);
//! A saved operating point was picked in the list of points.
void lstPoints_Click(frmMain& f);
//! Report texts written by each analysis: general data, load-step data,
//! automation notes, and the point report reset to its heading.
void GeneralDataReport(frmMain& f);
void LoadStepDataReport(frmMain& f);
void AutomationReport(frmMain& f);
void ResetPointReport(frmMain& f);

} // namespace zolt
