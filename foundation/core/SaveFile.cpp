#include "foundation/core/SaveFile.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zolt {

namespace {

//! Writes everything or reports the error: a short write is retried, so that
//! only a real failure (no space, too large, I/O error) stops it.
int WriteAll(int fd, std::string_view content)
{
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return ENOSPC;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return 0;
}

mode_t NewFileMode(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

SaveResult Failed(const std::string& path, int err)
{
    SaveResult r;
    r.Errno = err;
    r.Cause = SaveFailureCause(err);
    r.Message = SaveFailureText(path, err);
    return r;
}

std::string FailureText(const std::string& path, const std::string& cause)
{
    return "Could not save " + path + ".\n" + cause + "\nThe file on disk was left as it was.";
}

std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    return path.substr(0, slash + 1);
}

//! A link in a shared folder (sticky and writable by all, such as /tmp) is
//! followed only when it belongs to the user or to the folder's owner, as the
//! system itself rules: anybody may plant a link there, and following a
//! stranger's link would replace whatever file it names.
bool LinkMayBeFollowed(const std::string& link, const struct stat& linkStat)
{
    if (linkStat.st_uid == ::geteuid())
        return true;
    const std::string folder = FolderOf(link);
    struct stat dir {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &dir) != 0)
        return true; // the folder cannot be asked: the save itself fails there
    const bool shared = (dir.st_mode & S_ISVTX) != 0 && (dir.st_mode & S_IWOTH) != 0;
    return !shared || linkStat.st_uid == dir.st_uid;
}

constexpr const char* StrangerLinkCause
    = "It is a symbolic link that another user placed in a shared folder; such a link is not followed.";

//! The parts of a path between its slashes, last part first; empty parts and
//! "." are left out.
void PushParts(const std::string& path, std::vector<std::string>& parts)
{
    std::size_t end = path.size();
    while (end > 0) {
        const std::size_t slash = path.rfind('/', end - 1);
        const std::size_t begin = slash == std::string::npos ? 0 : slash + 1;
        std::string part = path.substr(begin, end - begin);
        if (!part.empty() && part != ".")
            parts.push_back(std::move(part));
        if (slash == std::string::npos)
            break;
        end = slash;
    }
}

//! The file that a save of `path` replaces: `path` with every symbolic link
//! in it resolved, those to folders on the way as well as the last part
//! (whose file need not exist yet).  Each link is asked as the last part is:
//! a link of another user in a shared folder stops the walk with
//! `strangerLink` set.  Empty with errno set when the path cannot be walked.
std::string FollowLinks(const std::string& path, bool& strangerLink)
{
    strangerLink = false;
    if (path.empty()) {
        errno = ENOENT;
        return {};
    }
    // `done` is the part walked so far, free of links and ending in "/"
    // (empty for the current folder); `rest` holds the parts still to walk,
    // the next one at the back.
    std::string done = path.starts_with('/') ? "/" : "";
    std::vector<std::string> rest;
    PushParts(path, rest);
    int links = 0;
    while (!rest.empty()) {
        const std::string here = done + rest.back();
        rest.pop_back();
        struct stat st {};
        if (::lstat(here.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            // A folder, the file itself, or a part that does not exist (the
            // file to be made; a missing folder fails the save below).
            done = rest.empty() ? here : here + "/";
            continue;
        }
        if (++links > 40) {
            errno = ELOOP;
            return {};
        }
        if (!LinkMayBeFollowed(here, st)) {
            strangerLink = true;
            errno = EACCES;
            return {};
        }
        std::vector<char> buf(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = ::readlink(here.c_str(), buf.data(), buf.size());
        if (n < 0)
            return {};
        if (static_cast<std::size_t>(n) >= buf.size()) {
            errno = ENAMETOOLONG;
            return {};
        }
        const std::string target(buf.data(), static_cast<std::size_t>(n));
        if (target.starts_with('/'))
            done = "/";
        PushParts(target, rest);
    }
    return done;
}

} // namespace

void IgnoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

std::string SaveFailureText(const std::string& path, int err)
{
    return FailureText(path, SaveFailureCause(err));
}

std::string SaveFailureCause(int err)
{
    std::string why;
    switch (err) {
    case ENOSPC:
    case EDQUOT:
        why = "There is no space left on the disk.";
        break;
    case EFBIG:
        why = "The file is larger than the disk allows.";
        break;
    case EACCES:
    case EPERM:
        why = "You have no permission to write there.";
        break;
    case EROFS:
        why = "The disk is read-only.";
        break;
    case ENOENT:
    case ENOTDIR:
        why = "The folder does not exist.";
        break;
    default:
        why = std::string(std::strerror(err)) + ".";
        break;
    }
    return why;
}

SaveResult SaveFileWhole(const std::string& requested, std::string_view content, int mode)
{
    // A link stays a link: the file it names is the one replaced.
    bool strangerLink = false;
    const std::string path = FollowLinks(requested, strangerLink);
    if (strangerLink) {
        SaveResult r;
        r.Errno = EACCES;
        r.Cause = StrangerLinkCause;
        r.Message = FailureText(requested, r.Cause);
        return r;
    }
    if (path.empty())
        return Failed(requested, errno);
    // A file without any write permission is one the user protected: the
    // rename below would replace it all the same (and root may write
    // anything), so the mode bits are asked directly.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0) {
        SaveResult r;
        r.Errno = EACCES;
        r.ReadOnly = true;
        r.Cause = "The file is read-only (its Read Only flag is set).";
        r.Message = FailureText(requested, r.Cause);
        return r;
    }
    // The private file sits beside the target so that the rename below is
    // one step on one disk.  Its name is short, whatever the target's: a
    // target whose name is as long as the file system allows can be saved.
    std::string tmpl = FolderOf(path) + ".zolt-XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return Failed(requested, errno);
    const std::string temp(name.data());
    auto fail = [&](int err) {
        ::unlink(temp.c_str());
        return Failed(requested, err);
    };
    int err = WriteAll(fd, content);
    if (err == 0 && ::fsync(fd) != 0)
        err = errno;
    if (err == 0 && ::fchmod(fd, mode == KeepFileMode ? NewFileMode(path) : static_cast<mode_t>(mode & 07777)) != 0)
        err = errno;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err != 0)
        return fail(err);
    if (::rename(temp.c_str(), path.c_str()) != 0)
        return fail(errno);
    SaveResult ok;
    ok.Ok = true;
    return ok;
}

} // namespace zolt
