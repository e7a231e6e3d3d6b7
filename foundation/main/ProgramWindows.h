#pragma once
// The program's windows in the window registry, as the program starts them.

namespace zolt {

//! Registers every window the main window and the tool windows open by name.
void RegisterProgramWindows();

} // namespace zolt
