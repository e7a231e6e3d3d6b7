#pragma once
// Makes the driver-limits and miscellaneous-items windows known to the
// main window's tool-window registry.

namespace zolt {

void RegisterDatabaseWindows();

} // namespace zolt
