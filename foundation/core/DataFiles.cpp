#include "foundation/core/DataFiles.h"
#include "foundation/core/NumberText.h"
#include "foundation/core/PathText.h"
#include "foundation/core/ReadFile.h"
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fnmatch.h>
#include <fstream>
#include <iterator>
#include <map>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace zolt {

namespace {

// The key table of the scrambler.  Stored reference tables and viewer files
// depend on these values: never change them.  Only entries 0 to 13 take part
// (the stream repeats every 14 bytes); entry 14 is kept for the table's shape.
constexpr std::array<std::uint8_t, 15> kScramblerKeys = {0x5A, 0x3C, 0x91, 0x17, 0xE4, 0x2B, 0x6D, 0xB8,
                                                         0x0F, 0x73, 0xC6, 0x49, 0x8E, 0x25, 0xD2};
constexpr int kKeyUpper = 14;

std::array<std::uint8_t, 15>& KeyTable()
{
    static std::array<std::uint8_t, 15> table = kScramblerKeys;
    return table;
}

void Yield()
{
    if (YieldHook)
        YieldHook();
}

bool ReadAll(const std::string& path, std::vector<char>& bytes, std::size_t limit = DatabaseFileLimit)
{
    FileBytes r = ReadFileWhole(path, limit);
    bytes.assign(r.Bytes.begin(), r.Bytes.end());
    return r.Ok;
}

void WriteAll(const std::string& path, const std::vector<char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void XorStream(std::vector<char>& bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(static_cast<std::uint8_t>(bytes[i]) ^ KeystreamByte(static_cast<long long>(i) + 1));
}

void RemoveExisting(const std::string& target)
{
    std::string found = FileExists(target);
    if (!found.empty()) {
        std::error_code ec;
        fs::remove(found, ec);
    }
    Yield();
}

//! The path names an existing file (or folder, when asked) as it stands.
bool Exists(const std::string& q, int attributes)
{
    std::error_code ec;
    auto st = fs::status(q, ec);
    if (ec || !fs::exists(st))
        return false;
    if (fs::is_directory(st))
        return (attributes & FileAttrDirectory) != 0;
    return true;
}

//! A directory search for one path: normal files, and folders when asked.
//! A name part with "*" or "?" matches like a file pattern.
bool Search(const std::string& q, int attributes)
{
    std::error_code ec;
    std::string name = SplitPath(q, false);
    if (q.find_first_of("*?") != std::string::npos && name.find_first_of("*?") != std::string::npos) {
        std::string folder = SplitPath(q, true);
        if (folder.empty())
            folder = "./";
        for (const auto& e : fs::directory_iterator(folder, ec)) {
            std::error_code ec2;
            bool isDir = e.is_directory(ec2);
            if (isDir && !(attributes & FileAttrDirectory))
                continue;
            if (fnmatch(name.c_str(), e.path().filename().c_str(), 0) == 0)
                return true;
        }
        return false;
    }
    return Exists(q, attributes);
}

} // namespace

void BuildScramblerKeyTable() { KeyTable() = kScramblerKeys; }

std::uint8_t KeystreamByte(long long n) { return KeyTable()[static_cast<std::size_t>(n % kKeyUpper)]; }

void DescrambleDataFile(const std::string& source, const std::string& target)
{
    std::vector<char> bytes;
    ReadAll(source, bytes);
    if (!bytes.empty() && bytes[0] != 'A')
        XorStream(bytes);
    RemoveExisting(target);
    WriteAll(target, bytes);
    Yield();
}

void ScrambleFile(const std::string& source, const std::string& target)
{
    std::vector<char> bytes;
    if (!ReadAll(source, bytes) || bytes.empty())
        return;
    XorStream(bytes);
    RemoveExisting(target);
    WriteAll(target, bytes);
}

std::string ScrambledBytes(std::string bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(static_cast<std::uint8_t>(bytes[i]) ^ KeystreamByte(static_cast<long long>(i) + 1));
    return bytes;
}

std::string TempFolder()
{
    std::error_code ec;
    fs::path p = fs::temp_directory_path(ec);
    if (ec)
        p = "/tmp";
    return AddTrailingBackslash(p.string());
}

bool IsOwnFolder(const std::string& dir, bool closed)
{
    std::string bare = dir;
    while (bare.size() > 1 && bare.back() == '/')
        bare.pop_back();
    struct stat st {};
    if (bare.empty() || ::lstat(bare.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    return (st.st_mode & (closed ? 077 : 022)) == 0;
}

std::string RuntimeFolder()
{
    const char* run = std::getenv("XDG_RUNTIME_DIR");
    if (!run || run[0] != '/')
        return {};
    const std::string dir = AddTrailingBackslash(run);
    return IsOwnFolder(dir, true) ? dir : std::string();
}

namespace {

//! The folders of fresh names made for this process, by temporary folder;
//! they go with the process.
struct FreshFolders {
    std::map<std::string, std::string> ByBase;
    ~FreshFolders()
    {
        for (const auto& made : ByBase) {
            std::error_code ec;
            fs::remove_all(made.second, ec);
        }
    }
};

FreshFolders& Fresh()
{
    static FreshFolders folders;
    return folders;
}

} // namespace

std::string PrivateTempFolder()
{
    const std::string base = TempFolder();
    const std::string dir = base + "qor-zolt-" + std::to_string(::geteuid()) + "/";
    const std::string bare = dir.substr(0, dir.size() - 1);
    ::mkdir(bare.c_str(), 0700);
    struct stat st {};
    if (::lstat(bare.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()
        && ((st.st_mode & 077) == 0 || ::chmod(bare.c_str(), 0700) == 0))
        return dir;
    // Anybody may take that name first in a shared folder.  A name that
    // nobody can guess or take (made with mode 0700) serves this process.
    std::map<std::string, std::string>& fresh = Fresh().ByBase;
    if (const auto it = fresh.find(base); it != fresh.end() && IsOwnFolder(it->second, true))
        return it->second;
    std::string made = bare + "-XXXXXX";
    if (!::mkdtemp(made.data()))
        return {};
    made += "/";
    fresh[base] = made;
    return made;
}

PlainCopy MakePlainCopy(const std::string& source, std::size_t limit)
{
    PlainCopy r;
    // A folder in the file's place is no missing file: reading it says so.
    if (FileExists(source, FileAttrDirectory).empty()) {
        r.Missing = true;
        return r;
    }
    const FileBytes read = ReadFileWhole(source, limit);
    if (read.Missing) { // gone since it was found
        r.Missing = true;
        return r;
    }
    // Not a regular file, too large, or not readable (no permission, a
    // failing disk): the user's sentence says which.
    if (!read) {
        r.Problem = FileReadFailureText(source, read);
        return r;
    }
    std::vector<char> bytes(read.Bytes.begin(), read.Bytes.end());
    if (bytes.empty()) {
        r.Missing = true;
        return r;
    }
    if (bytes[0] != 'A')
        XorStream(bytes);
    const std::string folder = PrivateTempFolder();
    if (folder.empty()) {
        r.Errno = EACCES;
        r.Problem = TempCopyFailureText(r.Errno);
        return r;
    }
    std::string tmpl = folder + "ecuXXXXXX.tmp";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    const int fd = ::mkstemps(name.data(), 4); // exclusive, 0600
    if (fd < 0) {
        r.Errno = errno;
        r.Problem = TempCopyFailureText(r.Errno);
        return r;
    }
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    int err = 0;
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            err = n < 0 ? errno : ENOSPC;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err != 0) {
        ::unlink(name.data());
        r.Errno = err;
        r.Problem = TempCopyFailureText(r.Errno);
        return r;
    }
    r.Path = name.data();
    Yield();
    return r;
}

std::string TempCopyFailureText(int err)
{
    if (err == ENOSPC || err == EDQUOT)
        return "The temporary folder " + TempFolder() + " is full: free some space there and try again.";
    if (err == EFBIG)
        return "A private copy in the temporary folder " + TempFolder()
               + " would be larger than the file-size limit of this program allows.";
    return "A private copy could not be made in the temporary folder " + TempFolder() + " ("
           + std::strerror(err) + ").";
}

std::string GetTempFilePath(const std::string& prefix)
{
    const std::string folder = PrivateTempFolder();
    if (folder.empty())
        return {};
    std::string tmpl = folder + prefix + "XXXXXX.tmp";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    int fd = mkstemps(buf.data(), 4);
    if (fd < 0)
        return {};
    ::close(fd);
    return std::string(buf.data());
}

std::string FileExists(const std::string& path, int attributes)
{
    // A file whose own name holds double quotes or ends in a blank is found
    // under that name; the clean-up below is for names typed or passed with
    // quotes around them.
    if (!path.empty() && Exists(path, attributes))
        return path;
    std::string q = StripQuotes(TrimBlanks(path));
    q = TrimBlanks(q);
    if (q.empty())
        return {};
    if (Search(q, attributes))
        return q;
    std::string ext = ToUpperAscii(path.size() >= 3 ? path.substr(path.size() - 3) : path);
    if (ext != "ZVF" && ext != "ZLT" && ext != "KVT" && ext != "EMR" && ext != "DWP")
        return {};
    q = URLDecodeName(q);
    if (Search(q, attributes))
        return q;
    q = ReplaceAll(TrimBlanks(StripQuotes(TrimBlanks(path))), ".zvf", "[1].zvf");
    if (Search(q, attributes))
        return q;
    return {};
}

} // namespace zolt
