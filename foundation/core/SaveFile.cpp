#include "foundation/core/SaveFile.h"
#include "foundation/core/RunningCopies.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zolt {

namespace {

//! The private file of a save: this and six letters or digits.
constexpr std::string_view TempPrefix = ".zolt-";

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

//! An open descriptor, closed when it goes.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&& o) noexcept
    {
        if (this != &o) {
            Close();
            fd_ = o.fd_;
            o.fd_ = -1;
        }
        return *this;
    }
    ~Descriptor() { Close(); }
    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }

private:
    void Close()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    int fd_ = -1;
};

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

//! A link in a shared folder (sticky and writable by all, such as /tmp) is
//! followed only when it belongs to the user or to the folder's owner, as the
//! system itself rules: anybody may plant a link there, and following a
//! stranger's link would replace whatever file it names.
bool LinkMayBeFollowed(const struct stat& folder, const struct stat& link)
{
    if (link.st_uid == ::geteuid())
        return true;
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == folder.st_uid;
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

//! A folder held open only to name files relative to it.
Descriptor OpenFolder(int at, const char* name)
{
    return Descriptor(::openat(at, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

//! The folder that receives a save, held open, and the name of the file in it.
struct SaveTarget {
    Descriptor Folder;
    std::string Name;
    bool StrangerLink = false; //!< a link of another user in a shared folder stopped the walk
    int Errno = 0;             //!< why the path could not be walked
};

//! Finds the file that a save of `path` replaces: every symbolic link in the
//! path is resolved, those to folders on the way as well as the last part
//! (whose file need not exist yet).  Each folder is opened relative to the
//! one before it without following a link, so that nobody can redirect the
//! save by swapping a folder for a link (or making a missing folder a link)
//! after this walk: the file is made and renamed in the folder held open.
//! A link is followed only as LinkMayBeFollowed allows.
SaveTarget WalkToTarget(const std::string& path)
{
    SaveTarget t;
    auto fail = [&t](int err) {
        t.Errno = err;
        t.Folder = Descriptor();
        return std::move(t);
    };
    if (path.empty())
        return fail(ENOENT);
    // `rest` holds the parts still to walk, the next one at the back.
    std::vector<std::string> rest;
    PushParts(path, rest);
    t.Folder = OpenFolder(AT_FDCWD, path.starts_with('/') ? "/" : ".");
    if (!t.Folder.Valid())
        return fail(errno);
    int links = 0;
    while (!rest.empty()) {
        const std::string part = std::move(rest.back());
        rest.pop_back();
        struct stat st {};
        const bool found = ::fstatat(t.Folder.Get(), part.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        if (!found && errno != ENOENT)
            return fail(errno);
        if (found && S_ISLNK(st.st_mode)) {
            if (++links > 40)
                return fail(ELOOP);
            struct stat folder {};
            if (::fstat(t.Folder.Get(), &folder) != 0)
                return fail(errno);
            if (!LinkMayBeFollowed(folder, st)) {
                t.StrangerLink = true;
                return fail(EACCES);
            }
            std::vector<char> buf(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
            const ssize_t n = ::readlinkat(t.Folder.Get(), part.c_str(), buf.data(), buf.size());
            if (n < 0)
                return fail(errno);
            if (static_cast<std::size_t>(n) >= buf.size())
                return fail(ENAMETOOLONG);
            const std::string target(buf.data(), static_cast<std::size_t>(n));
            PushParts(target, rest);
            if (target.starts_with('/')) {
                t.Folder = OpenFolder(AT_FDCWD, "/");
                if (!t.Folder.Valid())
                    return fail(errno);
            }
            continue;
        }
        if (rest.empty()) {
            // The file itself, or the one to be made.
            t.Name = part;
            return t;
        }
        if (!found)
            return fail(ENOENT);
        Descriptor next = OpenFolder(t.Folder.Get(), part.c_str());
        if (!next.Valid())
            return fail(errno);
        t.Folder = std::move(next);
    }
    // The path names a folder ("/", "dir/..").
    return fail(EISDIR);
}

//! Makes a new private file (owner only, never an existing name) in `folder`
//! with a short name, whatever the target's: a target whose name is as long
//! as the file system allows can be saved.
int MakeTempFile(int folder, std::string& name)
{
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[6] = {};
        if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
            return -1;
        name = TempPrefix;
        for (unsigned char b : random)
            name += Letters[b % (sizeof Letters - 1)];
        const int fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool IsTempFileName(std::string_view name)
{
    if (name.size() != TempPrefix.size() + 6 || !name.starts_with(TempPrefix))
        return false;
    for (const char c : name.substr(TempPrefix.size()))
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

//! RemoveLeftoverSaveFiles on a folder held open.
void RemoveLeftovers(int folder)
{
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    std::optional<std::int64_t> oldest; // looked up only when there is a candidate
    const uid_t me = ::geteuid();
    while (const dirent* e = ::readdir(dir)) {
        if (!IsTempFileName(e->d_name))
            continue;
        struct stat st {};
        if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) || st.st_uid != me)
            continue;
        if (!oldest)
            oldest = OldestRunningCopyStart();
        // A save under way has written its file since its copy started; two
        // seconds allow for the rounding of the start times.
        if (static_cast<std::int64_t>(st.st_mtim.tv_sec) + 2 < *oldest)
            ::unlinkat(fd, e->d_name, 0);
    }
    ::closedir(dir);
}

mode_t UsualFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

void IgnoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

void RemoveLeftoverSaveFiles(const std::string& folder)
{
    const Descriptor fd(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (fd.Valid())
        RemoveLeftovers(fd.Get());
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
    const SaveTarget target = WalkToTarget(requested);
    if (target.StrangerLink) {
        SaveResult r;
        r.Errno = EACCES;
        r.Cause = StrangerLinkCause;
        r.Message = FailureText(requested, r.Cause);
        return r;
    }
    if (!target.Folder.Valid())
        return Failed(requested, target.Errno);
    const int folder = target.Folder.Get();
    const char* name = target.Name.c_str();
    // A file without any write permission is one the user protected: the
    // rename below would replace it all the same (and root may write
    // anything), so the mode bits are asked directly.
    struct stat st {};
    const bool exists = ::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0) {
        SaveResult r;
        r.Errno = EACCES;
        r.ReadOnly = true;
        r.Cause = "The file is read-only (its Read Only flag is set).";
        r.Message = FailureText(requested, r.Cause);
        return r;
    }
    if (SaveFolderOpenedHook)
        SaveFolderOpenedHook();
    // The private file sits beside the target so that the rename below is
    // one step on one disk.
    std::string temp;
    const int fd = MakeTempFile(folder, temp);
    if (fd < 0)
        return Failed(requested, errno);
    auto fail = [&](int err) {
        ::unlinkat(folder, temp.c_str(), 0);
        return Failed(requested, err);
    };
    int err = WriteAll(fd, content);
    if (err == 0 && ::fsync(fd) != 0)
        err = errno;
    const mode_t newMode = mode != KeepFileMode ? static_cast<mode_t>(mode & 07777)
                           : exists             ? st.st_mode & 07777
                                                : UsualFileMode();
    if (err == 0 && ::fchmod(fd, newMode) != 0)
        err = errno;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err != 0)
        return fail(err);
    if (::renameat(folder, temp.c_str(), folder, name) != 0)
        return fail(errno);
    RemoveLeftovers(folder);
    SaveResult ok;
    ok.Ok = true;
    return ok;
}

} // namespace zolt
