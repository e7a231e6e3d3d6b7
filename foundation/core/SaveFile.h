#pragma once
// Every save of the program goes through here: the new content is written
// whole into a private file beside the target, flushed to the disk, and only
// then renamed over the target.  A failure at any step (full disk, read-only
// folder or file, file too large) leaves the old file exactly as it was and
// says why.
#include <functional>
#include <string>
#include <string_view>

namespace zolt {

struct SaveResult {
    bool Ok = false;
    int Errno = 0;         //!< the system's error number of the failed step
    bool ReadOnly = false; //!< the target is a read-only file (Errno is EACCES)
    std::string Cause;     //!< why it failed, one sentence without the file name; empty on success
    std::string Message;   //!< a sentence for the user, naming the file; empty on success
    explicit operator bool() const { return Ok; }
};

//! `mode` of SaveFileWhole that keeps the old file's permissions.
constexpr int KeepFileMode = -1;

//! Replaces (or creates) `path` with `content`.  The new file keeps the old
//! file's permissions, or the usual ones for a new file; a `mode` other than
//! KeepFileMode gives it exactly those permissions instead (0600 for a file
//! meant for its owner only).  A read-only file is refused.  A symbolic link
//! is followed: the file it points to is replaced and the link stays; in a
//! shared folder (sticky and writable by all) only a link of the user or of
//! the folder's owner is followed, another user's link is refused; this holds
//! for a link to a folder anywhere in the path as for the file's own.  Each
//! folder of the path is opened from the one before it, and the new file is
//! made and renamed in the last one held open: a folder swapped for a link
//! (or a missing folder made a link) during the save cannot redirect it.
SaveResult SaveFileWhole(const std::string& path, std::string_view content, int mode = KeepFileMode);

//! Run by a save once it has opened the folder that receives the file, before
//! it makes the new file there; empty in the program (tests change the
//! folders in between through it).
inline std::function<void()> SaveFolderOpenedHook;

//! Removes the private files that saves of this program left in `folder`
//! when it ended in the middle of one (".zolt-" and six letters or digits):
//! only the user's own regular files that are older than every running copy
//! of the program, so that no save still under way loses its file.  Every
//! successful save does this in its folder.
void RemoveLeftoverSaveFiles(const std::string& folder);

//! Why a save failed with system error `err`, as one sentence.
std::string SaveFailureCause(int err);
//! The user's sentence for a failed save of `path` with system error `err`.
std::string SaveFailureText(const std::string& path, int err);

//! A file-size limit of the process makes a write fail (as a full disk does)
//! instead of ending the program in the middle of a save.  Called once at start.
void IgnoreFileSizeSignal();

} // namespace zolt
