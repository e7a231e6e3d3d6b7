#pragma once
// Values of the file commands that do not belong to one model session.
#include "files/KernelFile.h"

#include <QString>

namespace zolt {

//! Values the kernel and viewer files carry besides the kernel object.
KernelFileCompanions& FileCompanions();

//! "major.minor.revision" of this program.
QString ProgramVersionText();

} // namespace zolt
