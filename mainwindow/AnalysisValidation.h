#pragma once
// The checks of the analysis command: unit, frame, operating ranges, gas,
// cylinders, stages and throws, and the closing checks that follow the
// load-step list.  Every finding is a line of text; nothing here stops the
// pass or shows a message box.  Besides the lines, the pass copies the unit's
// counts into the kernel, fills cells that may be left empty, and shows the
// result rows and operating-point boxes that belong to the unit's size.
#include "mainwindow/AnalysisFindings.h"
#include "mainwindow/AnalysisScreen.h"

namespace zolt {

class Kernel;

//! Range and value of the special two-stage adjustment slider of the main window.
struct NStageAdjustment {
    float Min = 0;
    float Max = 0;
    float Value = 0;
};

//! The validation pass, in its fixed order.  Writes K.NumCylinders,
//! K.NumStages, K.NumThrows, K.CurGasSet, the unit's gas method (5 for the
//! NIST method) and ambient range.
void ValidateModel(AnalysisScreen& S, Kernel& K, AnalysisFindings& F, NStageAdjustment& adj);

//! Stage displacements, tail rods and AGA-8 with side streams; then the
//! Alternate-Method note.  Runs after the load-step list.
void ClosingChecks(AnalysisScreen& S, Kernel& K, AnalysisFindings& F);

//! True when a cylinder of the table (crank-end stage not 0) sits on throw t.
bool IsThrowUsed(AnalysisScreen& S, const Kernel& K, int t);

//! The gas set a stage runs with, from the number in its gas-set cell: held
//! within 1 to 5 and taken whole (a half to the even neighbour).
int StageGasSetOf(float cell);

} // namespace zolt
