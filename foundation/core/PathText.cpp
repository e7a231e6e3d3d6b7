#include "foundation/core/PathText.h"

namespace zolt {

std::string AddTrailingBackslash(const std::string& path)
{
    if (path.empty() || path.back() == '/')
        return path;
    return path + '/';
}

} // namespace zolt
