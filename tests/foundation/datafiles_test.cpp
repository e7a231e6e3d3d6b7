#include "foundation/core/DataFiles.h"
#include "FileSizeLimit.h"
#include <gtest/gtest.h>
#include <cerrno>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

using namespace zolt;
namespace fs = std::filesystem;

namespace {

struct TempDir {
    fs::path path;
    TempDir()
    {
        path = fs::temp_directory_path() / ("zolt-df-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed())
                                            + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
};

void Write(const std::string& p, const std::string& bytes)
{
    std::ofstream(p, std::ios::binary) << bytes;
}

std::string Read(const std::string& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(Scrambler, RoundTripAndKeystream)
{
    TempDir d;
    std::string plain = "Frames table\r\n1,2,3\r\n" + std::string(40, 'x') + std::string("\0\xff", 2);
    Write(d / "plain.txt", plain);
    ScrambleFile(d / "plain.txt", d / "stored.dat");
    std::string stored = Read(d / "stored.dat");
    ASSERT_EQ(stored.size(), plain.size());
    EXPECT_NE(stored, plain);
    // Byte n is XORed with key entry n mod 14: bytes 1 and 15 share a key,
    // byte 14 uses entry 0.
    EXPECT_EQ(static_cast<unsigned char>(stored[0] ^ plain[0]), KeystreamByte(1));
    EXPECT_EQ(static_cast<unsigned char>(stored[14] ^ plain[14]), KeystreamByte(1));
    EXPECT_EQ(static_cast<unsigned char>(stored[13] ^ plain[13]), KeystreamByte(0));
    DescrambleDataFile(d / "stored.dat", d / "back.txt");
    EXPECT_EQ(Read(d / "back.txt"), plain);
}

TEST(Scrambler, KeyTableIsStable)
{
    // Stored files depend on these values; a change here breaks every shipped table.
    const unsigned char expected[14] = {0x5A, 0x3C, 0x91, 0x17, 0xE4, 0x2B, 0x6D, 0xB8, 0x0F, 0x73, 0xC6, 0x49, 0x8E, 0x25};
    BuildScramblerKeyTable();
    for (int n = 0; n < 28; ++n)
        EXPECT_EQ(KeystreamByte(n), expected[n % 14]) << n;
}

TEST(Scrambler, PlainFilesAndMissingSources)
{
    TempDir d;
    Write(d / "plain.dat", "A\r\nHeader Info\r\n");
    Write(d / "target", "old contents");
    DescrambleDataFile(d / "plain.dat", d / "target");
    EXPECT_EQ(Read(d / "target"), "A\r\nHeader Info\r\n");
    // A missing source empties the descrambled target but leaves a scrambled one.
    DescrambleDataFile(d / "missing", d / "target");
    EXPECT_TRUE(fs::exists(d / "target"));
    EXPECT_EQ(Read(d / "target"), "");
    Write(d / "kept", "keep me");
    ScrambleFile(d / "missing", d / "kept");
    EXPECT_EQ(Read(d / "kept"), "keep me");
    // A plain text whose first byte scrambles to "A" cannot come back: it is taken as plain.
    std::string odd(1, static_cast<char>('A' ^ KeystreamByte(1)));
    odd += "rest";
    Write(d / "odd", odd);
    ScrambleFile(d / "odd", d / "odd.dat");
    DescrambleDataFile(d / "odd.dat", d / "odd.back");
    EXPECT_EQ(Read(d / "odd.back")[0], 'A');
}

TEST(TempFiles, UniqueEmptyFilesWithPrefix)
{
    std::string a = GetTempFilePath("ecu"), b = GetTempFilePath("ecu");
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a, b);
    EXPECT_TRUE(fs::exists(a));
    EXPECT_EQ(fs::file_size(a), 0u);
    EXPECT_EQ(fs::path(a).filename().string().rfind("ecu", 0), 0u);
    EXPECT_EQ(fs::path(a).extension(), ".tmp");
    fs::remove(a);
    fs::remove(b);
}

TEST(FileExists, QuotesEscapesAndDownloadCopies)
{
    TempDir d;
    Write(d / "My Unit.zlt", "x");
    Write(d / "Unit[1].zvf", "x");
    Write(d / "Data[1].txt", "x");
    Write(d / "Other%20Name.txt", "x");
    fs::create_directories(d / "sub");
    EXPECT_EQ(FileExists("  \"" + (d / "My Unit.zlt") + "\"  "), d / "My Unit.zlt");
    EXPECT_EQ(FileExists(""), "");
    EXPECT_EQ(FileExists(d / "My%20Unit.zlt"), d / "My Unit.zlt");
    EXPECT_EQ(FileExists(d / "Unit.zvf"), d / "Unit[1].zvf");
    EXPECT_EQ(FileExists(d / "Data.txt"), "");             // the "[1]" retry is for viewer files only
    EXPECT_EQ(FileExists(d / "Other Name.txt"), "");
    EXPECT_EQ(FileExists(d / "sub"), "");                  // folders only when asked for
    EXPECT_EQ(FileExists(d / "sub", FileAttrDirectory), d / "sub");
    EXPECT_EQ(FileExists(d / "*.zlt"), d / "*.zlt");
}

TEST(TempFiles, PlainCopiesArePrivateWholeAndReportAFullFolder)
{
    TempDir d;
    const std::string plain = "A plain table\r\n1,2,3\r\n";
    Write(d / "plain.dat", plain);
    ScrambleFile(d / "plain.dat", d / "stored.dat");

    // Copies live in this user's own folder, readable by nobody else.
    const std::string folder = PrivateTempFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    const PlainCopy copy = MakePlainCopy(d / "stored.dat");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy.Path.rfind(folder, 0), 0u);
    EXPECT_EQ(fs::status(copy.Path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Read(copy.Path), plain);
    fs::remove(copy.Path);

    EXPECT_TRUE(MakePlainCopy(d / "missing.dat").Missing);

    // A copy beyond the file-size limit (as on a full disk): no copy, no half
    // file, and a message that names the limit, not a full folder.
    {
        PlainCopy full;
        {
            zolt::test::FileSizeLimit limit(0);
            full = MakePlainCopy(d / "stored.dat");
        }
        EXPECT_FALSE(full);
        EXPECT_FALSE(full.Missing);
        EXPECT_EQ(full.Errno, EFBIG);
        EXPECT_NE(TempCopyFailureText(full.Errno).find("file-size limit"), std::string::npos);
        EXPECT_NE(TempCopyFailureText(ENOSPC).find("is full"), std::string::npos);
        EXPECT_TRUE(fs::is_empty(folder));
    }

    // A folder of that name that is a link (someone else's trap), or that
    // another user made first, is not used and blocks nothing: a folder of a
    // fresh name beside it serves, the same one for every copy.  (Another
    // user's folder is simulated by handing it to another user id as root.)
    struct KeptTmpDir {
        const char* was = std::getenv("TMPDIR");
        const std::string kept = was ? was : "";
        ~KeptTmpDir()
        {
            if (was)
                ::setenv("TMPDIR", kept.c_str(), 1);
            else
                ::unsetenv("TMPDIR");
        }
    } keptTmpDir;
    const std::string name = "qor-zolt-" + std::to_string(::geteuid());
    const fs::path linked = d.path / "linked", theirs = d.path / "theirs";
    fs::create_directories(linked);
    fs::create_directories(theirs / name);
    fs::create_directory(d.path / "elsewhere");
    fs::create_directory_symlink(d.path / "elsewhere", linked / name);
    std::vector<std::string> shared{linked.string()};
    if (::geteuid() == 0 && ::chown((theirs / name).c_str(), 54321, 54321) == 0)
        shared.push_back(theirs.string());
    for (const std::string& base : shared) {
        ::setenv("TMPDIR", base.c_str(), 1);
        const std::string fresh = PrivateTempFolder();
        ASSERT_EQ(fresh.rfind(base + "/" + name + "-", 0), 0u) << fresh;
        EXPECT_TRUE(IsOwnFolder(fresh, true));
        EXPECT_EQ(fs::status(fresh).permissions() & fs::perms::all, fs::perms::owner_all);
        const PlainCopy inFresh = MakePlainCopy(d / "stored.dat");
        ASSERT_TRUE(inFresh) << inFresh.Problem;
        EXPECT_EQ(inFresh.Path.rfind(fresh, 0), 0u);
        EXPECT_EQ(GetTempFilePath("ecu").rfind(fresh, 0), 0u);
        EXPECT_EQ(PrivateTempFolder(), fresh);
    }
    EXPECT_TRUE(fs::is_empty(d.path / "elsewhere"));
    if (shared.size() > 1) {
        EXPECT_TRUE(fs::is_empty(theirs / name));
    }
}
