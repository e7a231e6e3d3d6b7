#pragma once
// Kernel files on disk: the writer with its refusal and the reader with its
// temporary plain copy and messages.
#include "files/KernelFile.h"
#include "foundation/core/SaveFile.h"

#include <QString>

#include <string>
#include <vector>

namespace zolt {

//! "major.minor.revision" of this program.
QString ProgramVersionText();

//! Writes the unit as a version-4 kernel file through a temporary file that
//! replaces the target only when complete.  A unit that was never analysed
//! is refused with a message (the result then fails with no cause).  Fails
//! with the save's cause when the whole file could not be written.
SaveResult WriteKernelFile(const QString& path, const Kernel& K, const KernelFileCompanions& C,
                           const KernelWriteOptions& o);

//! Title and wording of the reader's failure message.
enum class KernelFileKind { Kernel, Viewer };

//! Reads a kernel file, or the kernel part of a viewer file, into unit
//! `unitIndex`.  The file is copied through the descrambler into a plain
//! temporary "ecu" copy first.  When keptCopy is given the copy is left in
//! place on success and its path returned there; otherwise, and after any
//! failure, the copy is deleted.  Returns the format version, 0 on failure
//! (the record is then unchanged and the reader has shown its messages).
//! When missingGroups is given it receives the names of the optional groups
//! that the file's kernel part ends before.
int ReadKernelFile(const QString& path, Kernel& K, KernelFileCompanions& C, int unitIndex, QString* keptCopy,
                   KernelFileKind kind, KernelMissingGroups* missingGroups = nullptr);

//! Reads the file into a scratch record only, to learn before a model is
//! cleared whether it holds a unit; shows the reader's failure messages.
bool KernelFileHoldsUnit(const QString& path, KernelFileKind kind);

//! The note that an import adds for a file whose kernel part ends early.
QString MissingGroupsNote(const KernelMissingGroups& missingGroups);

//! The note that an import adds for a unit of makers 26 and 7 on the
//! fitted-Z gas method: the file's stage-1 coefficient lines held the fit
//! in place of the stage's curve coefficients and without the fit's last
//! three.  Empty for every other unit.
QString FittedZNote(const UnitData& u);

} // namespace zolt
