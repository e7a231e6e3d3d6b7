#pragma once
// Makes the coefficient windows known to the main window's tool-window
// registry.

namespace zolt {

void RegisterTuningWindows();

} // namespace zolt
