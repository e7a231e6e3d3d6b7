#pragma once
// The crank-angle windows as the main window opens them by name:
// "frmRodLoads", "frmPVCards", "frmTorqueEffort" and "frmTorqueEffortInputs".
#include <functional>

namespace zolt {

class Kernel;

void RegisterDynamicWindows();

//! Runs show (a crank-angle window on the model's kernel) and puts the kernel
//! back as it was: the window's runs (one-degree steps, trial weights, speeds
//! and valve values) never reach the model's record, so the next analysis,
//! Save and the result tables are those of a model nobody looked at.  The
//! crank-angle offset typed in the card window stays in force; the throws'
//! tables are then built again at it.
void WithKernelPutBack(Kernel& K, const std::function<void()>& show);

} // namespace zolt
