#pragma once
#include <string>
#include <string_view>

namespace zolt {

//! UTF-8 text in the Windows character set (Windows-1252), as spreadsheets
//! and editors on Windows read a plain text file: one byte a character; a
//! character the set lacks, or a byte that is not UTF-8, becomes "?".
std::string Windows1252FromUtf8(std::string_view utf8);

} // namespace zolt
