#pragma once
// The crank-angle windows as the main window opens them by name:
// "frmRodLoads", "frmPVCards", "frmTorqueEffort" and "frmTorqueEffortInputs".
namespace zolt {

void RegisterDynamicWindows();

} // namespace zolt
