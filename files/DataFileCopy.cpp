#include "files/DataFileCopy.h"

#include "foundation/core/DataFiles.h"

#include <cstdio>

namespace zolt {

DataFileOpen OpenDataFileCopy(const std::string& path, TextInput& in, std::size_t limit)
{
    in = TextInput();
    DataFileOpen r;
    const PlainCopy copy = MakePlainCopy(path, limit);
    if (!copy) {
        r.Problem = copy.Problem;
        r.Refused = !copy.Problem.empty() && copy.Errno == 0;
        return r;
    }
    // The copy is our own, made from a file within the limit.
    r.Ok = in.Open(copy.Path, limit + 1);
    std::remove(copy.Path.c_str());
    return r;
}

} // namespace zolt
