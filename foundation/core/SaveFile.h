#pragma once
// Every save of the program goes through here: the new content is written
// whole into a private file beside the target, flushed to the disk, and only
// then renamed over the target.  A failure at any step (full disk, read-only
// folder, file too large) leaves the old file exactly as it was and says why.
#include <string>
#include <string_view>

namespace zolt {

struct SaveResult {
    bool Ok = false;
    int Errno = 0;       //!< the system's error number of the failed step
    std::string Message; //!< a sentence for the user, naming the file; empty on success
    explicit operator bool() const { return Ok; }
};

//! Replaces (or creates) `path` with `content`.  The new file keeps the old
//! file's permissions, or the usual ones for a new file.
SaveResult SaveFileWhole(const std::string& path, std::string_view content);

//! The user's sentence for a failed save of `path` with system error `err`.
std::string SaveFailureText(const std::string& path, int err);

} // namespace zolt
