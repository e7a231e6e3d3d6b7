#pragma once
#include <string>

namespace zolt {

//! A folder path with exactly one trailing "/" (an empty path stays empty).
std::string AddTrailingBackslash(const std::string& path);

} // namespace zolt
