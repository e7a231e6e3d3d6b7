#pragma once
// The crank-angle windows as the main window opens them by name:
// "frmRodLoads", "frmPVCards", "frmTorqueEffort" and "frmTorqueEffortInputs".
#include <functional>

namespace zolt {

class frmMain;

void RegisterDynamicWindows();

//! Runs show (a crank-angle window on the model's kernel) and puts the kernel
//! back as it was: the window's runs (one-degree steps, trial weights, speeds
//! and valve values) never reach the model's record, so the next analysis,
//! Save and the result tables are those of a model nobody looked at.  The
//! crank-angle offset typed in the card window stays in force; the throws'
//! tables are then built again at it.  While the window shows, the main
//! window draws and evaluates no point of its own on the lent kernel: a
//! resize of its plot meanwhile is redrawn once the kernel is back.
void WithKernelPutBack(frmMain& f, const std::function<void()>& show);

//! True while a crank-angle window holds the kernel of f's model.
bool KernelLent(const frmMain& f);
//! Asks for f's plot to be drawn again once its kernel is back.
void RedrawPlotWhenKernelBack(const frmMain& f);

} // namespace zolt
