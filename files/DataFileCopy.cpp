#include "files/DataFileCopy.h"

#include <fstream>

namespace zolt {

bool OpenDataFileCopy(const std::string& path, TextInput& in)
{
    // Placeholder until the foundation's descrambler is in: plain files only.
    std::ifstream f(path, std::ios::binary);
    if (!f)
        return false;
    return in.Open(path);
}

} // namespace zolt
