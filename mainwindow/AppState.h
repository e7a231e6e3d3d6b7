#pragma once
// How the model's kernel (the main window's ModelSession) meets the program:
// its folders and its message box.
#include <QString>

namespace zolt {

class Kernel;

//! Gives the program's kernel the program and model folders it searches
//! for its data files and the message box it reports to (a missing
//! AGA-8 constants file, a gas that may hold liquid).  Copies made for
//! sweeps clear ShowMessage so that they stay silent.
void ConnectProgramKernel(Kernel& K, const QString& modelFileName);

} // namespace zolt
