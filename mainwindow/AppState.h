#pragma once
// Program-wide state of the modelling program that several windows share.
#include <QString>

namespace zolt {

class Kernel;
class frmMain;

//! The model has changed since the last analysis or save.
inline bool ModelChanged = false;
//! Full path of the current model file; empty for an untitled model.
inline QString ModelFileName;
//! A model name the program made up (from an imported kernel file) that
//! the user has not chosen: Save asks before replacing a file of that name.
inline QString UnconfirmedModelFileName;
//! The automatic copy saved before every analysis (DataFolder + "AutoSaved.zlt").
inline QString AutoSavePath;

//! The program's one calculation kernel.
Kernel& ProgramKernel();

//! Gives the program's kernel the program and model folders it searches
//! for its data files and the message box it reports to (a missing
//! AGA-8 constants file, a gas that may hold liquid).  Copies made for
//! sweeps clear ShowMessage so that they stay silent.
void ConnectProgramKernel(Kernel& K);

//! The kernel's current-unit stage count.
int CurrentNumStages();

//! The main window once it exists (nullptr before).
inline frmMain* MainForm = nullptr;

} // namespace zolt
