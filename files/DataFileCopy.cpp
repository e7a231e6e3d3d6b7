#include "files/DataFileCopy.h"

#include "foundation/core/DataFiles.h"

#include <cstdio>

namespace zolt {

bool OpenDataFileCopy(const std::string& path, TextInput& in)
{
    in = TextInput();
    if (FileExists(path).empty())
        return false;
    const std::string copy = GetTempFilePath("ecu");
    if (copy.empty())
        return false;
    DescrambleDataFile(path, copy);
    const bool ok = in.Open(copy);
    std::remove(copy.c_str());
    return ok;
}

} // namespace zolt
