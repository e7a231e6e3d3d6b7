#pragma once
// The main window's unit data entry: the maker and size lists, the frame list,
// the no-intercooler boxes, the air-compressor preset and the entry helpers of
// the Stages/Throws, Load Steps and Cylinders tabs (frmMain_unit.cpp).
#include <QString>
#include <functional>
#include <optional>

namespace zolt {

class Kernel;

class frmMain;

//! Offers to switch the cylinder table from simple to advanced input (which
//! clears the model); true when it switched, false when the table already
//! was in advanced input or the user declined.
bool ShowAdvancedSettings(frmMain& f);
//! Shows the advanced rows of the cylinder, stage and throw tables and the
//! minimum discharge VE box, without asking and without clearing the model.
void ShowAdvancedInputs(frmMain& f);
//! Hides them again, as a new window has them.
void HideAdvancedInputs(frmMain& f);

//! After a model is opened or imported: a curve-method maker's model has
//! the flange-only rod-load tick of its maker, which choosing another maker
//! takes back, as when the maker is chosen in the window.
void NoteRodLoadTickOfCurveMaker(frmMain& f);
//! True when the maker shown analyses by the curve method, which ticks the
//! flange-only rod loads itself.
bool CurveMethodMakerShown(frmMain& f);
//! Connects the handlers of the unit-entry controls; ConnectHandlers calls it once.
void ConnectUnitEntry(frmMain& f);

//! Click of a list of the Combo1 array: maker, counts, load-step rows, crank-angle step.
void UnitEntryCombo1Click(frmMain& f, int Index);
void UnitEntryCombo1Change(frmMain& f, int Index);
void UnitEntryCombo1KeyPress(frmMain& f, int Index, int& KeyAscii);
void UnitEntryCombo1LostFocus(frmMain& f, int Index);
//! Click of a no-intercooler box (index 0 .. 4 for stages 2 .. 6).
void UnitEntryNoCoolerClick(frmMain& f, int Index);
//! "Open Air Compressor".
void cmdBrennick_Click(frmMain& f, int Index);
//! Gives the box beside it back the caption "Frame Friction (HP):" (that of
//! every maker but one, which the air-compressor preset and that maker
//! change); true when the caption was another.
bool RestoreFrameFrictionCaption(frmMain& f);

//! Lists the frames of a working maker code.
void RefillFrameList(frmMain& f, int workingCode);
//! Fills the frame boxes from the picked frame.
void lstFrames_DblClick(frmMain& f);

void Command1_Click(frmMain& f, int Index);
void Command2_Click(frmMain& f, int Index);
void Label35_Click(frmMain& f, int Index);
void mnuClrAsVol_Click(frmMain& f);
//! Converts the clearance cells to the form the menu check asks for.
void ClearancesAsVolumes(frmMain& f);
//! The percent that a clearance cell of the cylinder table (row 7) or of the
//! Alternate-Method table, shown as a volume, stands for: the percent the
//! switch showed as that volume, while the cell holds it over the same swept
//! volume.  Nothing for a cell shown as a percent or a volume typed over
//! the view.
std::optional<QString> ShownClearancePercent(frmMain& f, int table, int row, int col);
//! The clearance of an end in a load step of the Alternate-Method table
//! (rows 2 on, columns 2 on) in percent, whichever form the table shows:
//! under the volume form the percent behind a volume shown, or a volume
//! typed over the view as its percent of the end's swept volume.  An empty
//! cell and an end's deactivation code stay as they are.
QString AlternateClearancePercentCell(frmMain& f, int row, int col);
//! Notes that `percent` shows as `volume` in a clearance cell (as the
//! switch does), so that the cell stands for that percent.
void KeepShownClearance(frmMain& f, int table, int row, int col, const QString& percent, const QString& volume);
//! A clearance cell shown as a volume holds a volume of its own: no percent stands behind it.
void ForgetShownClearance(frmMain& f, int table, int row, int col);
void mnuEstVND_Click(frmMain& f);

//! The question of the valve-nose-diameter estimate (title, prompt,
//! default); returns the answer, empty when cancelled.  Tests replace it.
std::function<QString(const QString&, const QString&, const QString&)>& UnitEntryInputBox();

//! Builds the unit block (the simplified model for controllers) for a unit
//! and its number of load steps before its window shows; the controller
//! support registers it, and without it the window shows what it has.
std::function<void(Kernel& K, long unit, long numLoadSteps)>& UnitBlockBuilder();

} // namespace zolt
