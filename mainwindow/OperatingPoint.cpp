#include "mainwindow/OperatingPoint.h"

// The operating-point evaluation, the plot and the reports fill these; until
// then the plot stays empty and no point is evaluated.
namespace zolt {

void DrawPerformanceMap(frmMain&, bool) {}
void RefreshCurrentPoint(frmMain&) {}
void AddPointToReport(frmMain&) {}
void OperatingPointLostFocus(frmMain&, int) {}
void ResultsGridDblClick(frmMain&, int) {}
void HScroll1_Change(frmMain&, int) {}
void lstPoints_Click(frmMain&) {}
void GeneralDataReport(frmMain&) {}
void LoadStepDataReport(frmMain&) {}
void AutomationReport(frmMain&) {}
void ResetPointReport(frmMain&) {}

} // namespace zolt
