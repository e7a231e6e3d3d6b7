// Whole-file saves: the old file stays as it was whenever the new one cannot
// be written completely.
#include "FileSizeLimit.h"

#include "foundation/core/SaveFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>
#include <unistd.h>

using namespace zolt;
namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Folder {
    fs::path p = fs::temp_directory_path() / ("zolt_save_" + std::to_string(::getpid()));
    Folder() { fs::create_directories(p); }
    ~Folder()
    {
        std::error_code ec;
        fs::permissions(p, fs::perms::owner_all, ec);
        fs::remove_all(p, ec);
    }
    std::size_t Entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(p), {})); }
};

} // namespace

TEST(SaveFileWhole, ReplacesTheFileAndKeepsItsPermissions)
{
    Folder dir;
    const fs::path f = dir.p / "a.txt";
    ASSERT_TRUE(SaveFileWhole(f.string(), "first\r\n"));
    EXPECT_EQ(Read(f), "first\r\n");
    fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(SaveFileWhole(f.string(), std::string(100000, 'x')));
    EXPECT_EQ(Read(f).size(), 100000u);
    EXPECT_EQ(fs::status(f).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(dir.Entries(), 1u) << "no temporary file is left beside it";
}

TEST(SaveFileWhole, AFailedWriteKeepsTheOldFileAndSaysWhy)
{
    Folder dir;
    const fs::path f = dir.p / "gas.zgd";
    std::ofstream(f, std::ios::binary) << "old gas set\r\n";
    // Small and large contents alike: a small one must not slip through a
    // buffer that is flushed only after the rename.
    for (std::size_t size : {std::size_t{12}, std::size_t{300000}}) {
        SaveResult r;
        {
            test::FileSizeLimit full(4);
            r = SaveFileWhole(f.string(), std::string(size, 'n'));
        }
        EXPECT_FALSE(r) << size;
        EXPECT_EQ(r.Errno, EFBIG);
        EXPECT_NE(r.Message.find(f.string()), std::string::npos) << r.Message;
        EXPECT_NE(r.Message.find("left as it was"), std::string::npos) << r.Message;
        EXPECT_EQ(Read(f), "old gas set\r\n") << size;
        EXPECT_EQ(dir.Entries(), 1u) << size;
    }

    // A folder that does not exist, or one without write permission.
    EXPECT_EQ(SaveFileWhole((dir.p / "missing" / "x.txt").string(), "x").Errno, ENOENT);
    if (::geteuid() != 0) { // root may write anywhere
        fs::permissions(dir.p, fs::perms::owner_read | fs::perms::owner_exec);
        const SaveResult r = SaveFileWhole(f.string(), "x");
        EXPECT_EQ(r.Errno, EACCES);
        EXPECT_NE(r.Message.find("no permission"), std::string::npos);
    }
    EXPECT_EQ(Read(f), "old gas set\r\n");
}
