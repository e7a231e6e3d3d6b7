#include "foundation/core/SaveFile.h"

#include <cerrno>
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
    r.Message = SaveFailureText(path, err);
    return r;
}

} // namespace

std::string SaveFailureText(const std::string& path, int err)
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
        why = std::strerror(err);
        break;
    }
    return "Could not save " + path + ".\n" + why + "\nThe file on disk was left as it was.";
}

SaveResult SaveFileWhole(const std::string& path, std::string_view content)
{
    // The private file sits beside the target so that the rename below is
    // one step on one disk.
    std::string tmpl = path + ".XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return Failed(path, errno);
    const std::string temp(name.data());
    auto fail = [&](int err) {
        ::unlink(temp.c_str());
        return Failed(path, err);
    };
    int err = WriteAll(fd, content);
    if (err == 0 && ::fsync(fd) != 0)
        err = errno;
    if (err == 0 && ::fchmod(fd, NewFileMode(path)) != 0)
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
