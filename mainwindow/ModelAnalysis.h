#pragma once
// The model-changed routine and the analysis command's entry points as the
// main window calls them.
#include <vector>

class QColor;

namespace zolt {

class frmMain;
class Label;
struct ClearanceException;

//! Paints the tuning-status label under "STEP SIZE:": its back in the given
//! colour (red or magenta) and its text in a colour readable on it.
void PaintTuningStatus(Label& label, const QColor& back);

//! The model-changed routine every input handler calls: marks the model
//! changed (and, with markModified, modified since tuning), hides the
//! breakaway window, and locks the result tabs until the next analysis.
//! Does nothing while the window fills its own controls (UpdatingScreen).
void LockTabs(frmMain& f, bool markModified);

//! The analysis command ("Analyze Modeling Data...", F10): validation, the
//! load-step list, the transfer into the kernel and the first display.
void AnalyzeModel(frmMain& f);
//! True while an analysis is under way (its first display included).
bool AnalysisRunning(frmMain& f);
//! A new model: the analysis again stays on the Analyze tab while it has
//! warnings, until the model's own repeated presses say they were read.
void ForgetRepeatedAnalyses(frmMain& f);

//! Fills every input control and table from the kernel's unit record.
void LoadScreenFromModel(frmMain& f);
//! The same, giving idle ends the parasitic-loss multipliers of a viewer
//! file's clearance exceptions in the clearance table.
void LoadScreenFromModel(frmMain& f, const std::vector<ClearanceException>& exceptions);

//! The Click handler of "Analyze Modeling Data...": the analysis, then the
//! tuning status label and the load-step choice back to "Manual".
void cmdDoIt_Click(frmMain& f);

//! Connects the handlers of the load-step list, its choice mode, the
//! definitions list and the Load Steps tab's help buttons.
void ConnectAnalysisHandlers(frmMain& f);

//! Fills lstLSDefs with the definitions of a load step.
void ListLoadStepDefinitions(frmMain& f, int loadStep);

} // namespace zolt
