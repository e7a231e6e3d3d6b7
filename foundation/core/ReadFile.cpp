/*
 * Reads a regular file whole into memory under a size limit, and puts any failure into words a
 * user can read. ReadFileWhole opens first, then checks kind and size on the open descriptor, and
 * only then reads. Each outcome travels in the returned FileBytes: a system error sets Errno and
 * perhaps Missing, a file turned down sets Refused, and both fill Cause. FileReadFailureText wraps
 * that cause in a sentence, which is why the causes are clauses without a capital or full stop.
 */
#include "foundation/core/ReadFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zolt {

namespace {

std::string KindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "it is a folder, not a file";
    if (S_ISFIFO(mode))
        return "it is a named pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "it is a device, not a file";
    if (S_ISSOCK(mode))
        return "it is a socket, not a file";
    return "it is not a regular file";
}

//! "1.5 GB", "12 MB", "300 KB": sizes in the message are rounded.
std::string SizeText(unsigned long long bytes)
{
    constexpr unsigned long long KB = 1024, MB = KB * 1024, GB = MB * 1024;
    if (bytes >= GB) {
        // Counts tenths of a GB, with half a GB added so the division rounds: 1.5 GB gives 15,
        // written "1.5".
        const unsigned long long tenths = (bytes * 10 + GB / 2) / GB;
        return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " GB";
    }
    if (bytes >= MB)
        return std::to_string((bytes + MB / 2) / MB) + " MB";
    return std::to_string((bytes + KB / 2) / KB) + " KB";
}

std::string TooLarge(unsigned long long size, std::size_t limit)
{
    return "it is " + SizeText(size) + ", far larger than any file of its kind (at most " + SizeText(limit) + ")";
}

std::string OpenFailure(int err)
{
    switch (err) {
    case ENOENT:
    // A path component that is not a folder also means nothing is there, matching the Missing
    // flag.
    case ENOTDIR:
        return "it does not exist";
    case EACCES:
    case EPERM:
        return "you have no permission to read it";
    default: {
        std::string why = std::strerror(err);
        // Lower case lets the system's text follow the colon in the final message.
        if (!why.empty())
            why[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(why[0])));
        return why;
    }
    }
}

// Closes the descriptor on every way out of the reader. A copy would close the same number twice,
// so keep it to one owner.
struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

FileBytes ReadFileWhole(const std::string& path, std::size_t limit)
{
    FileBytes r;
    auto failed = [&r](int err) {
        r.Errno = err;
        r.Missing = err == ENOENT || err == ENOTDIR;
        r.Cause = OpenFailure(err);
        return r;
    };
    auto refused = [&r](std::string cause) {
        r.Refused = true;
        r.Cause = std::move(cause);
        return r;
    };
    // Opened without waiting: a named pipe without a writer would otherwise
    // hold the open forever.  What it is, is asked of the opened descriptor,
    // so that a file swapped in between cannot slip through.
    if (ReadFileFault)
        if (const int err = ReadFileFault(path))
            return failed(err);
    Descriptor d;
    // O_NOCTTY keeps a terminal from becoming the controlling one, and O_CLOEXEC keeps the
    // descriptor out of programs started later.
    d.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (d.fd < 0)
        return failed(errno);
    struct stat st {};
    if (::fstat(d.fd, &st) != 0)
        return failed(errno);
    if (!S_ISREG(st.st_mode))
        return refused(KindOf(st.st_mode));
    const auto size = static_cast<unsigned long long>(st.st_size);
    if (size > limit)
        return refused(TooLarge(size, limit));
    // From here the file is known to be regular, so normal blocking reads are restored.
    const int flags = ::fcntl(d.fd, F_GETFL);
    if (flags < 0 || ::fcntl(d.fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return failed(errno);
    // Read to the end, not to the size seen above: a file that grew in
    // between is still cut off at the limit.
    r.Bytes.resize(static_cast<std::size_t>(size) + 1);
    std::size_t have = 0;
    for (;;) {
        if (have == r.Bytes.size()) {
            if (have > limit) {
                r.Bytes.clear();
                return refused(TooLarge(have, limit));
            }
            // Doubles the buffer, by at least 4096 bytes, but never past limit + 1. That one extra
            // byte is what proves a file too large.
            r.Bytes.resize(std::min(limit + 1, have + std::max<std::size_t>(have, 4096)));
        }
        const ssize_t n = ::read(d.fd, r.Bytes.data() + have, r.Bytes.size() - have);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // Saved before anything else can change errno; the partial bytes are then dropped so a
            // failure carries no content.
            const int err = errno;
            r.Bytes.clear();
            return failed(err);
        }
        if (n == 0)
            break;
        have += static_cast<std::size_t>(n);
    }
    // Cuts the unused tail, also when the file shrank after its size was taken.
    r.Bytes.resize(have);
    r.Ok = true;
    return r;
}

std::string FileReadFailureText(const std::string& path, const FileBytes& r)
{
    return "Could not read " + path + ": " + r.Cause + ".";
}

} // namespace zolt
