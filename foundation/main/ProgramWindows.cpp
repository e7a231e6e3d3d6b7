#include "foundation/main/ProgramWindows.h"

#include "foundation/frmSplash.h"
#include "mainwindow/DynamicWindows.h"
#include "mainwindow/MapToolWindows.h"
#include "mainwindow/PrintWindows.h"
#include "mainwindow/PsPdWindows.h"
#include "mainwindow/UnitBlockWindows.h"
#include "toolwindows/calculators/CalculatorWindows.h"
#include "toolwindows/databases/DatabaseWindows.h"
#include "toolwindows/reference/ReferenceWindows.h"
#include "toolwindows/tuning/TuningWindows.h"

namespace zolt {

void RegisterProgramWindows()
{
    RegisterCalculatorWindows();
    RegisterDatabaseWindows();
    RegisterUnitBlockWindows();
    RegisterMapToolWindows();
    RegisterTuningWindows();
    RegisterReferenceWindows();
    RegisterPsPdWindows();
    RegisterPrintWindows();
    RegisterDynamicWindows();
    RegisterSplashWindow();
}

} // namespace zolt
