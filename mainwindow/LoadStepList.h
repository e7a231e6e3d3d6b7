#pragma once
// The load-step part of the analysis: checks of the unloading-device table,
// the list of load steps built from the Standard- or Alternate-Method tables,
// the limit of 150 load steps and the unloading warnings.
#include "mainwindow/AnalysisFindings.h"
#include "mainwindow/AnalysisScreen.h"

namespace zolt {

class Kernel;

//! The most load steps a model may have.
inline constexpr int MaxLoadSteps = 150;

//! Checks the device table, sets K.NumLoadSteps, rebuilds lstLoadSteps with
//! its check marks and adds the unloading warnings.  Reads K.NumCylinders.
void BuildLoadStepList(AnalysisScreen& S, Kernel& K, AnalysisFindings& F);

//! The note that closes the checks when the Alternate Method is in force.
void AddAlternateMethodNote(AnalysisScreen& S, AnalysisFindings& F);

} // namespace zolt
