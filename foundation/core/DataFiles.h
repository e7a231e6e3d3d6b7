#pragma once
#include "foundation/core/ReadFile.h"

#include <cstdint>
#include <functional>
#include <string>

// Temporary copies of data files, the byte scrambler of the reference tables
// and viewer files, and the tolerant file-existence test.  No Qt here.
//
// The scrambler is obfuscation for the file formats, not protection: anyone
// with the program can read the files.
namespace zolt {

//! Builds the scrambler key table (done once at start; the table is also
//! ready before that, so readers work in tools and tests).
void BuildScramblerKeyTable();
//! Key byte for file position n (counted from 1): the table entry at n mod 14.
std::uint8_t KeystreamByte(long long n);

//! Plain content of source written to target.  A source whose first byte is
//! "A" is plain and copied unchanged.  A missing or empty source leaves an
//! empty target.  Failures are silent.
void DescrambleDataFile(const std::string& source, const std::string& target);
//! Scrambled content of a plain source written to target (every byte).  A
//! missing or empty source leaves target untouched.  Failures are silent.
void ScrambleFile(const std::string& source, const std::string& target);
//! The scrambled form of plain bytes (the same transform undoes it).
std::string ScrambledBytes(std::string bytes);

//! Full path of a new, empty, uniquely named file "<prefix>XXXXXX.tmp" in the
//! private temporary folder, readable by this user only; the caller deletes
//! it.  Empty when none can be made.
std::string GetTempFilePath(const std::string& prefix);
//! The temporary folder with a trailing "/".
std::string TempFolder();
//! "qor-zolt-<user id>/" in the temporary folder: made on first use, and
//! used only while it is this user's own folder that nobody else can enter
//! (not a link).  When that name is taken by anything else (another user's
//! folder, a link, a file), a folder of a fresh unique name beside it
//! serves this process instead and is removed at its end.  Empty only when
//! no folder can be made in the temporary folder.
std::string PrivateTempFolder();
//! The folder is a folder (not a link to one) of this user that nobody
//! else may write into; `closed`: nor read or enter.
bool IsOwnFolder(const std::string& dir, bool closed);
//! The desktop session's runtime folder ($XDG_RUNTIME_DIR) with a trailing
//! "/", when it is set and is this user's own closed folder; empty otherwise.
std::string RuntimeFolder();

//! A plain copy of a stored data file for a reader.
struct PlainCopy {
    std::string Path;       //!< the copy; empty when none was made
    bool Missing = false;   //!< the stored file is missing or empty
    int Errno = 0;          //!< why the copy could not be written
    //! The user's sentence when no copy was made of a file that is there: it
    //! is no regular file, too large or unreadable (no permission, a read
    //! error), or the copy could not be written (see TempCopyFailureText).
    std::string Problem;
    explicit operator bool() const { return !Path.empty(); }
};
//! Writes the plain content of `source` (a regular file of at most `limit`
//! bytes, see ReadFileWhole) into a new private file (created exclusively,
//! readable by this user only) in the private temporary folder, whole or not
//! at all.  The caller deletes the copy after use.
PlainCopy MakePlainCopy(const std::string& source, std::size_t limit = DatabaseFileLimit);
//! The user's sentence for a copy that could not be written (a full or
//! unusable temporary folder).
std::string TempCopyFailureText(int err);

//! attributes: 0 finds normal files only; 16 also finds folders.
constexpr int FileAttrDirectory = 16;
//! The path under which the file exists (quotes and surrounding blanks
//! removed; for model and viewer files also the browser-escaped "%20" name and
//! the "[1]" copy of a download), or an empty text when it is not found.
std::string FileExists(const std::string& path, int attributes = 0);

//! Called between the steps of the copy routines so that the windows stay
//! painted; the window layer sets it to its event-loop yield.
inline std::function<void()> YieldHook;

} // namespace zolt
