#pragma once
// The operating point, the plot and the point report as the main window calls them.

#include <string>
#include <vector>

class QString;

namespace zolt {

class frmMain;
struct LoadStepRenumbering;
struct UnitData;

//! What an empty operating-point box (txtOpCond index `box`) takes when an
//! analysis sets the point up, with its slider's position: the middle of the
//! unit's pressure and temperature ranges, its top speed and full torque.
//! True when operating-point box `box` holds the number the analysis last
//! filled in from the ranges: no value of the engineer's.
bool OpCondHoldsFilled(frmMain& f, int box);

struct OperatingPointDefault {
    int box;
    float value;
    int slider;
};
std::vector<OperatingPointDefault> OperatingPointDefaults(const UnitData& u);
//! The text an empty box ends with once the analysis has set it up: the
//! default, or the slider's value in the box's own places where the slider
//! rewrites it (a speed of 1200.37 rpm becomes the whole 1200).
std::string OperatingPointDefaultText(const UnitData& u, const OperatingPointDefault& d);

//! Redraws the plot area for the page chosen in the plot selector.
void DrawPerformanceMap(frmMain& f, bool showHourglass);
//! Evaluates the point under the cross-hair again (result grids, labels).
void RefreshCurrentPoint(frmMain& f);
//! "Add Point to Report (F5)".
void AddPointToReport(frmMain& f);
//! An operating-point box lost the focus (a box tagged "*" is re-evaluated).
void OperatingPointLostFocus(frmMain& f, int index);
//! Applies every operating-point box whose typed value is still pending (a
//! menu command takes no focus, so the box has not lost it yet).
void ApplyPendingOperatingPoint(frmMain& f);
//! Opens "frmRodLoads" or "frmPVCards" at the shown point of load step
//! loadStep: the point is set again and run, and the unit record is put back
//! as the result tables show it when the window closes.
void OpenCrankAngleWindow(frmMain& f, int loadStep, const QString& window);
//! Double click on a result table (1: throw forces, 2: pressure-volume cards).
void ResultsGridDblClick(frmMain& f, int index);
//! An operating-point slider moved: its value into its box and what depends on it.
void HScroll1_Change(frmMain& f, int index);
//! A saved operating point was picked in the list of points.
void lstPoints_Click(frmMain& f);
//! The saved points follow their load steps through a row command of the
//! load-step table in force; the points of a deleted step go with it.
void RenumberSavedPoints(frmMain& f, const LoadStepRenumbering& e);
//! Report texts written by each analysis: general data, load-step data,
//! automation notes, and the point report reset to its heading.
void GeneralDataReport(frmMain& f);
void LoadStepDataReport(frmMain& f);
void AutomationReport(frmMain& f);
void ResetPointReport(frmMain& f);

// ---- Operating-point entry -------------------------------------------------

//! Connects the boxes' change, focus and key handling, the sliders and the
//! result tabs' double-click (the boxes' LostFocus is connected by the window).
void ConnectOperatingPoint(frmMain& f);
void OperatingPointChange(frmMain& f, int index);
void OperatingPointGotFocus(frmMain& f, int index);
void OperatingPointKeyPress(frmMain& f, int index, int& KeyAscii);
//! The change logic of slider HScroll1(index): value into its box, the
//! kernel's operating values, the automatic load-step choice, the redraw and
//! the re-evaluation of the point.
void OperatingPointSliderChange(frmMain& f, int index);

// ---- Evaluation at the point -------------------------------------------------

//! Runs load step loadStep at the point of the boxes and shows the outcome.
//! A load step below 1 asks for a choice; the choice (or -1) is written back.
void EvaluateOperatingPoint(frmMain& f, int& loadStep);
//! Names the load step evaluated at the point everywhere beside the results:
//! its entry of the load-step list (highlighted without the list's click),
//! its definitions and the caption over the results.
void ShowPointLoadStep(frmMain& f, int loadStep);
//! No load step at the point: the list has no current entry, and the
//! definitions and the caption over the results are empty.
void ShowNoPointLoadStep(frmMain& f);
//! The fuel rate of the last run in its box; "n/a" when the point has no
//! valid result (or the driver has no fuel figure).
void ShowPointFuelRate(frmMain& f, bool valid);
//! Shows the flow of the evaluated point (display units) in txtFlow and keeps
//! it with every digit beside the text shown.
void ShowPointFlow(frmMain& f, const QString& text, double value);
//! The flow that txtFlow stands for: the point's own while the box shows the
//! text written for it, else the box's number.
double ShownPointFlow(frmMain& f);
//! The unit values that only a valid result has (torque, isentropic
//! efficiency, fuel rate) show "n/a": the point has no load to base them on.
void ShowNoPointUnitValues(frmMain& f);
//! A point without results: the four result tables are emptied and the unit
//! values show "n/a", so nothing of an earlier point is read as this one's.
void ShowNoPointResults(frmMain& f);
//! Manual mode: the load step whose curve lies nearest to the last pick.
int PickLoadStepAtPlot(frmMain& f);
//! Automatic modes: the highest usable load step at the point.
int AutoSelectLoadStep(frmMain& f);

// ---- Results at the point ----------------------------------------------------

//! Fills the result tables and the unit values from the last run.
void ShowPointResults(frmMain& f);
//! Double click on the tabs of the results: detach, percent mode, detail columns.
void SSTab4DblClick(frmMain& f);

} // namespace zolt
