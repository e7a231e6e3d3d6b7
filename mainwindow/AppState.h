#pragma once
// The program's one calculation kernel.  The state of the model being edited
// is the main window's ModelSession.
#include <QString>

namespace zolt {

class Kernel;

//! The program's one calculation kernel.
Kernel& ProgramKernel();

//! Gives the program's kernel the program and model folders it searches
//! for its data files and the message box it reports to (a missing
//! AGA-8 constants file, a gas that may hold liquid).  Copies made for
//! sweeps clear ShowMessage so that they stay silent.
void ConnectProgramKernel(Kernel& K, const QString& modelFileName);

//! The kernel's current-unit stage count.
int CurrentNumStages();

} // namespace zolt
