// Reading a file the user chose: regular files only, and none far larger
// than any file of its kind; the readers built on it refuse the same.
#include "files/PrivateTemp.h"
#include "foundation/core/DataFiles.h"
#include "foundation/core/InputItems.h"
#include "foundation/core/ReadFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

using namespace zolt;
namespace fs = std::filesystem;

namespace {

// Scratch folder of one test. The process id in its name keeps parallel runs apart, and the
// destructor removes it with an error code because an exception must not leave a destructor.
struct Folder {
    fs::path p = fs::temp_directory_path() / ("zolt_read_" + std::to_string(::getpid()));
    Folder() { fs::create_directories(p); }
    ~Folder()
    {
        std::error_code ec;
        fs::remove_all(p, ec);
    }
    std::string operator/(const std::string& name) const { return (p / name).string(); }
};

//! A file of `size` bytes that takes no room on the disk (a hole).
void Sparse(const std::string& path, off_t size)
{
    // The stream is a temporary, so the byte is written and the file closed before truncate
    // stretches it. A failed ASSERT here leaves only this helper, not the test that called it.
    std::ofstream(path, std::ios::binary).put('x');
    ASSERT_EQ(::truncate(path.c_str(), size), 0);
}

} // namespace

TEST(ReadFileWhole, RegularFilesUpToTheLimitAndNothingElse)
{
    Folder d;
    constexpr std::size_t Limit = 1000;
    std::ofstream(d / "unit.zlt", std::ios::binary) << "\"North Station\"\r\n";
    std::ofstream(d / "empty.zlt", std::ios::binary);
    std::ofstream(d / "full.zlt", std::ios::binary) << std::string(Limit, 'a');
    std::ofstream(d / "over.zlt", std::ios::binary) << std::string(Limit + 1, 'a');
    // 3 * 2^29 is 1,610,612,736 bytes, or 1.5 * 2^30, which is the size the cause must name.
    Sparse(d / "huge.zlt", off_t{3} << 29); // 1.5 GB
    fs::create_directory(d / "folder.zlt");
    // Nothing ever writes to this pipe, so an ordinary blocking open for reading would hang the
    // test instead of failing it.
    ASSERT_EQ(::mkfifo((d / "pipe.zlt").c_str(), 0600), 0);
    // The device behind this link has no end, so a reader that went on until end of file would
    // never return.
    fs::create_symlink("/dev/zero", d / "zero.qkf");
    fs::create_symlink(d / "unit.zlt", d / "link.zlt");

    struct Case {
        const char* name;
        bool ok, missing, refused;
        std::size_t bytes;
        const char* cause; //!< a part of the cause
    };
    // The 17 bytes are the 13 characters of North Station, two quotes and the CR LF. The limit is
    // inclusive: 1000 bytes are read, 1001 are refused. Missing and refused are separate outcomes,
    // and a refused file gives back no bytes at all, not a first part.
    const Case cases[] = {
        {"unit.zlt", true, false, false, 17, ""},
        {"link.zlt", true, false, false, 17, ""}, // a link to a regular file is read
        {"empty.zlt", true, false, false, 0, ""},
        {"full.zlt", true, false, false, Limit, ""},
        {"over.zlt", false, false, true, 0, "far larger than any file of its kind (at most 1 KB)"},
        {"huge.zlt", false, false, true, 0, "it is 1.5 GB"},
        {"folder.zlt", false, false, true, 0, "it is a folder"},
        {"pipe.zlt", false, false, true, 0, "it is a named pipe, not a file"},
        {"zero.qkf", false, false, true, 0, "it is a device, not a file"},
        {"missing.zlt", false, true, false, 0, "it does not exist"},
        {"missing/unit.zlt", false, true, false, 0, "it does not exist"},
    };
    for (const Case& c : cases) {
        const FileBytes r = ReadFileWhole(d / c.name, Limit);
        EXPECT_EQ(r.Ok, c.ok) << c.name;
        EXPECT_EQ(r.Missing, c.missing) << c.name;
        EXPECT_EQ(r.Refused, c.refused) << c.name;
        EXPECT_EQ(r.Bytes.size(), c.bytes) << c.name;
        // An empty expected cause is found in any string, so for the rows that succeed this line
        // proves nothing; the next one demands that their cause is empty.
        EXPECT_NE(r.Cause.find(c.cause), std::string::npos) << c.name << ": " << r.Cause;
        EXPECT_EQ(r.Cause.empty(), c.ok) << c.name;
    }
    EXPECT_EQ(FileReadFailureText(d / "pipe.zlt", ReadFileWhole(d / "pipe.zlt", Limit)),
              "Could not read " + (d / "pipe.zlt") + ": it is a named pipe, not a file.");
}

TEST(ReadFileWhole, TheReadersRefuseWhatItRefusesWithTheCause)
{
    Folder d;
    ASSERT_EQ(::mkfifo((d / "pipe.zgd").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", d / "zero.dat");
    // One byte over the limit is the smallest size that must be refused.
    Sparse(d / "huge.qkf", ModelFileLimit + 1);

    // Line-per-value readers (gas sets, databases).
    for (const char* name : {"pipe.zgd", "zero.dat"}) {
        TextInput in;
        std::string problem;
        EXPECT_FALSE(in.Open(d / name, SideFileLimit, &problem)) << name;
        EXPECT_TRUE(in.Eof()) << name;
        EXPECT_NE(problem.find("not a file"), std::string::npos) << name << ": " << problem;
    }

    // Plain copies (kernel and viewer imports, databases, tables): no copy
    // is made, and the message names the file and why.
    const std::string folder = PrivateTempFolder();
    // This has to stop the test before the folder is listed, since a directory_iterator on an
    // empty path throws.
    ASSERT_FALSE(folder.empty());
    const auto copies = [&folder] { return std::distance(fs::directory_iterator(folder), {}); };
    // Counted before the first attempt; the same count after each one shows that a refusal leaves
    // no partial copy behind.
    const auto before = copies();
    struct Case {
        const char* name;
        const char* cause;
    };
    for (const Case& c : {Case{"pipe.zgd", "named pipe"}, Case{"zero.dat", "device"}, Case{"huge.qkf", "far larger"}}) {
        const PlainCopy copy = MakePlainCopy(d / c.name, ModelFileLimit);
        EXPECT_FALSE(copy) << c.name;
        // These files exist but are refused, so a caller must not be told that they are missing.
        EXPECT_FALSE(copy.Missing) << c.name;
        EXPECT_NE(copy.Problem.find(d / c.name), std::string::npos) << copy.Problem;
        EXPECT_NE(copy.Problem.find(c.cause), std::string::npos) << copy.Problem;
        EXPECT_EQ(copies(), before) << c.name;
    }
}
