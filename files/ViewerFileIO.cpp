#include "files/ViewerFileIO.h"

#include "foundation/core/DataFiles.h"

#include <cstdio>

namespace zolt {

namespace {
//! A failure of the temporary folder, told about the viewer file.
SaveResult TempFolderFailed(const std::string& viewer, int err)
{
    SaveResult r;
    r.Errno = err;
    r.Cause = TempCopyFailureText(err);
    r.Message = "Could not save " + viewer + ".\n" + r.Cause + "\nThe file on disk was left as it was.";
    return r;
}
} // namespace

SaveResult WriteViewerFile(const ViewerFileNames& names, const std::string& kernelPart, const std::string& section)
{
    const std::string text = kernelPart + section;
    // The plain text never sits beside the viewer file: a file there of the
    // intermediate's name is someone else's, and the disk needs room for
    // the viewer file only.
    const std::string intermediate = GetTempFilePath("zv");
    if (intermediate.empty())
        return TempFolderFailed(names.Viewer, EACCES);
    SaveResult r = SaveFileWhole(intermediate, text);
    if (r)
        r = SaveFileWhole(names.Viewer, ScrambledBytes(text));
    else
        r = TempFolderFailed(names.Viewer, r.Errno);
    std::remove(intermediate.c_str());
    return r;
}

} // namespace zolt
