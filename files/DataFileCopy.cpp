#include "files/DataFileCopy.h"

#include "foundation/core/DataFiles.h"

#include <cstdio>

namespace zolt {

DataFileOpen OpenDataFileCopy(const std::string& path, TextInput& in)
{
    in = TextInput();
    DataFileOpen r;
    const PlainCopy copy = MakePlainCopy(path);
    if (!copy) {
        if (!copy.Missing)
            r.Problem = TempCopyFailureText(copy.Errno);
        return r;
    }
    r.Ok = in.Open(copy.Path);
    std::remove(copy.Path.c_str());
    return r;
}

} // namespace zolt
