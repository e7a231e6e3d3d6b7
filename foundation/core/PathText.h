#pragma once
#include <string>
#include <string_view>

// Path, quote and small text helpers.  No Qt here.  Paths use "/".
namespace zolt {

//! The path trimmed of blanks with exactly one trailing "/" added when it
//! lacks one.  An empty path stays empty (it would otherwise name the root).
std::string AddTrailingBackslash(const std::string& path);

//! Every double quote removed.
std::string StripQuotes(std::string_view value);
//! Trimmed of blanks; a text that begins and ends with a double quote loses both.
std::string StripEnclosingQuotes(std::string_view value);
//! Tolerant truth value: "FALSE" anywhere is False, else "TRUE" anywhere is
//! True, else "0" or a text beginning with "N" or "F" is False; anything else True.
bool ParseBoolean(std::string_view value);
//! Only A-Z, a-z, 0-9, "-" and "_" kept; "FILE" when nothing remains.
std::string SafeFileName(std::string_view text);
//! folderPart: the path up to and including its last "/" (empty without one).
//! Otherwise the part after the last "/", or the whole path when it has none
//! or its only "/" is the first character.
std::string SplitPath(std::string_view path, bool folderPart);
//! The escapes a browser puts in saved file names ("%20" ...), decoded.
std::string URLDecodeName(std::string text);
//! Control characters, bytes above "~" and "&" as "%XX"; all else kept.
std::string URLEncode(std::string_view text);
//! The texts before the first "," and between the first and second ",".
void SplitCommaFields(std::string_view text, std::string& first, std::string& second);
//! Whether two paths name one file: the same text, letters in either case
//! (some file systems do not tell them apart), or, when both exist, one file
//! reached by two names.  Used so that a file written beside a model is never
//! the model itself.
bool SameFilePath(const std::string& a, const std::string& b);
//! The text up to its first NUL character.
std::string TrimAtNull(std::string_view text);

} // namespace zolt
