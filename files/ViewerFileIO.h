#pragma once
// Viewer files on disk: the plain intermediate file, its scrambled copy.
#include "files/ViewerFile.h"
#include "foundation/core/SaveFile.h"

namespace zolt {

//! Writes the plain intermediate file (kernel part and viewer section) in the
//! private temporary folder and scrambles it into the viewer file.  Succeeds
//! only when both were written whole; the intermediate file is gone
//! afterwards whatever happened, nothing beside the viewer file is touched,
//! and a failure leaves any existing viewer file as it was.
SaveResult WriteViewerFile(const ViewerFileNames& names, const std::string& kernelPart, const std::string& section);

} // namespace zolt
