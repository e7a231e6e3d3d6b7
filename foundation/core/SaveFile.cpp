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

//! The file that a save of `path` replaces: `path` itself, or the end of the
//! chain of symbolic links that starts there (which need not exist yet).
//! Empty with errno set when the chain cannot be followed; `strangerLink`
//! is set when a link of another user in a shared folder stopped it.
std::string FollowLinks(std::string path, bool& strangerLink)
{
    strangerLink = false;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        if (!LinkMayBeFollowed(path, st)) {
            strangerLink = true;
            errno = EACCES;
            return {};
        }
        std::vector<char> buf(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = ::readlink(path.c_str(), buf.data(), buf.size());
        if (n < 0)
            return {};
        if (static_cast<std::size_t>(n) >= buf.size()) {
            errno = ENAMETOOLONG;
            return {};
        }
        std::string target(buf.data(), static_cast<std::size_t>(n));
        path = target.starts_with('/') ? target : FolderOf(path) + target;
    }
    errno = ELOOP;
    return {};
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
    // one step on one disk.
    std::string tmpl = path + ".XXXXXX";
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
