#pragma once
// Makes the calculator windows known to the main window's menu commands.

namespace zolt {

//! Registers every calculator window under its name (once at start; again
//! in tests after another registration replaced one).
void RegisterCalculatorWindows();

} // namespace zolt
