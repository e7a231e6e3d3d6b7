#pragma once
// The numbers that load steps have in a kernel file that leaves the
// unselected ones out: the kernel part of a viewer file and the clearance
// exceptions of its section number them alike.
#include "foundation/core/Array1.h"
#include "kernel/UnitData.h"

namespace zolt {

//! Element j is the number of the model's load step j among the steps
//! written, 0 for a step left out.  A file that writes every step keeps
//! every step's own number.
using LoadStepNumbers = Array1<int, 1, 150>;
LoadStepNumbers WrittenLoadStepNumbers(const UnitData& u, bool skipUnselected);

} // namespace zolt
