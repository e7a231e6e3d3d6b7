#pragma once
// Viewer files on disk: the plain intermediate file, its scrambled copy.
#include "files/ViewerFile.h"

#include <QString>

namespace zolt {

//! Writes the plain intermediate file (kernel part and viewer section) and
//! scrambles it into the viewer file.  True only when the intermediate file
//! was written whole and the viewer file has its full length; the
//! intermediate file is deleted after a success.  A failure leaves any
//! existing viewer file as it was.
bool WriteViewerFile(const ViewerFileNames& names, const std::string& kernelPart, const std::string& section);

} // namespace zolt
