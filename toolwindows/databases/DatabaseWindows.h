#pragma once
// Makes the equipment database windows (cylinder databases, quick list,
// driver table), the driver-limits and the miscellaneous-items windows known
// to the main window's tool-window registry.

namespace zolt {

void RegisterDatabaseWindows();

} // namespace zolt
