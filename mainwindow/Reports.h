#pragma once
// The Reports tab's commands, the points list and the rod-load bound sweep as
// the main window runs them.  The texts come from ReportText.h and PointLine.h;
// this side reads the controls and shows the outcome.
#include <QString>
#include <functional>
#include <string>

class QPrinter;

namespace zolt {

class frmMain;

//! State of the report and points commands that lives as long as the window.
struct ReportCommandState {
    //! Prepares the printer of a print command.  ask: the user chooses the
    //! printer first (false: cancelled, nothing is printed); otherwise the
    //! program's current printer is used.  Unset: the printer-selection
    //! window, then the program's current printer.  Tests point it at a PDF file.
    std::function<bool(QPrinter& printer, bool ask)> PreparePrinter;
    bool CopyHintShown = false;      //!< "Report copied ..." was shown in this run
    bool SummaryHintShown = false;   //!< the load-step summary was explained in this run
    bool PointUpdateMode = false;    //!< the next click on a saved point replaces it
    bool PointsClickBusy = false;    //!< re-entrancy guard of the points list's click
    bool SweepRunning = false;       //!< the rod-load bound sweep is running
    //! The graph page's message as "Print Current Graph" wrote it last; the
    //! message is the user's own once it differs.
    std::string GraphMessageWritten;
    //! The point report as the program wrote it last, and whether the user
    //! has edited it by hand since it was started.
    QString PointReportWritten;
    bool PointReportEdited = false;
};

//! Connects the report menus, the points buttons and the points list.
void ConnectReports(frmMain& f);

// ---- Point report and summary ---------------------------------------------------
//! A report box's text with CR LF line ends (the box itself keeps LF).
QString ReportBoxText(frmMain& f, int index);
//! Starts a new point report (header alone) without asking.
void StartPointReport(frmMain& f);
//! The same, but a report edited by hand is kept unless the user agrees to
//! discard it; false when it was kept.
bool StartPointReportAsking(frmMain& f);
void mnuClearReport_Click(frmMain& f);
void mnuQuickLSReport_Click(frmMain& f);
//! The summary table; selects the load steps one after the other (the caller restores the selection).
QString LoadStepSummaryFromScreen(frmMain& f);

// ---- Printing and copying ---------------------------------------------------------
void mnuPrintReport_Click(frmMain& f);
void mnuPrintOnePointReport_Click(frmMain& f);
void mnuPrintNotes_Click(frmMain& f);
void mnuCopyReport_Click(frmMain& f);

// ---- Points list --------------------------------------------------------------------
void cmdPoints_Click(frmMain& f, int index);
//! The line of the current point; with sayRounded, a message names the
//! numbers the line has no room to keep as the boxes hold them.
QString CurrentPointLine(frmMain& f, bool sayRounded = false);

// ---- Rod-load bound sweep -------------------------------------------------------------
void BoundRodLoadsCommand(frmMain& f);
//! Folder of the sweep's files: the model's folder, else (no folder, or the
//! "/" of a model not saved yet) the data folder.
QString RodLoadSweepFolder(const QString& modelFolder, const QString& dataFolder);

} // namespace zolt
