#include "mainwindow/AppState.h"

#include "kernel/Kernel.h"

namespace zolt {

Kernel& ProgramKernel()
{
    static Kernel* k = new Kernel; // lives for the whole run
    return *k;
}

int CurrentNumStages() { return ProgramKernel().NumStages; }

} // namespace zolt
