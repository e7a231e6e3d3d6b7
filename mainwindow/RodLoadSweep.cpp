#include "mainwindow/Reports.h"
#include "mainwindow/frmMain.h"

namespace zolt {

void BoundRodLoadsCommand(frmMain&) {}

} // namespace zolt
