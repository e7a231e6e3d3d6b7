#pragma once
// The print preview as the main window opens it ("frmPrintPreview").
namespace zolt {

class frmMain;
struct LoadStepSheetInputs;

//! Registers the print preview with the tool windows.
void RegisterPrintWindows();

//! What the load-step sheets print of the main window's load-step tables.
LoadStepSheetInputs LoadStepSheetSource(frmMain& f);

//! "Print Current Graph": after the first analysis, sets the page message
//! and shows the preview modally.
void mnuPrintGraph_Click(frmMain& f);

//! The new-model reset of the page settings and of the options window's
//! page text.
void ResetGraphPrintForNewModel(frmMain& f);

} // namespace zolt
