#include "files/ViewerFileIO.h"

#include "foundation/core/DataFiles.h"

#include <cstdio>

namespace zolt {

SaveResult WriteViewerFile(const ViewerFileNames& names, const std::string& kernelPart, const std::string& section)
{
    const std::string text = kernelPart + section;
    SaveResult r = SaveFileWhole(names.Intermediate, text);
    if (r)
        r = SaveFileWhole(names.Viewer, ScrambledBytes(text));
    std::remove(names.Intermediate.c_str());
    return r;
}

} // namespace zolt
