// Whole-file saves: the old file stays as it was whenever the new one cannot
// be written completely.
#include "FileSizeLimit.h"

#include "foundation/core/SaveFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <csignal>

#include <sys/resource.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

TEST(SaveFileWhole, AnyNameTheFileSystemTakesCanBeSaved)
{
    // The private file beside the target must not be longer than the
    // target's own name: names up to the system's limit are saved.
    Folder dir;
    const long nameMax = ::pathconf(dir.p.c_str(), _PC_NAME_MAX);
    ASSERT_GT(nameMax, 20);
    for (const std::size_t length : {std::size_t(nameMax) - 6, std::size_t(nameMax)}) {
        const fs::path f = dir.p / (std::string(length - 4, 'u') + ".zlt");
        ASSERT_TRUE(std::ofstream(f, std::ios::binary) << "old") << length;
        const SaveResult r = SaveFileWhole(f.string(), "new content");
        EXPECT_TRUE(r) << length << ": " << r.Message;
        EXPECT_EQ(Read(f), "new content") << length;
        EXPECT_EQ(dir.Entries(), 1u) << length;
        fs::remove(f);
    }
}

TEST(SaveFileWhole, AReadOnlyFileIsRefusedAndSaysSo)
{
    Folder dir;
    const fs::path f = dir.p / "model.zlt";
    std::ofstream(f, std::ios::binary) << "protected\r\n";
    fs::permissions(f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const SaveResult r = SaveFileWhole(f.string(), "replaced");
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.ReadOnly);
    EXPECT_EQ(r.Errno, EACCES);
    EXPECT_NE(r.Message.find(f.string()), std::string::npos) << r.Message;
    EXPECT_NE(r.Message.find("read-only"), std::string::npos) << r.Message;
    EXPECT_EQ(Read(f), "protected\r\n");
    EXPECT_EQ(fs::status(f).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(dir.Entries(), 1u);
}

TEST(SaveFileWhole, ALinkIsFollowedAndStays)
{
    struct Case {
        const char* name;
        bool absolute;  //!< the link names its target by full path
        bool existing;  //!< the target is there before the save
        bool chained;   //!< a link to a link to the target
    };
    const Case cases[] = {
        {"relative", false, true, false},
        {"absolute", true, true, false},
        {"dangling", false, false, false},
        {"chain", false, true, true},
    };
    for (const Case& c : cases) {
        Folder dir;
        fs::create_directories(dir.p / "real");
        const fs::path target = dir.p / "real" / "unit.zlt";
        if (c.existing) {
            std::ofstream(target, std::ios::binary) << "old";
            fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        }
        fs::path first = dir.p / "unit.zlt";
        const fs::path pointsAt = c.absolute ? target : fs::path("real") / "unit.zlt";
        if (c.chained) {
            fs::create_symlink(pointsAt, dir.p / "middle.zlt");
            fs::create_symlink("middle.zlt", first);
        } else {
            fs::create_symlink(pointsAt, first);
        }
        ASSERT_TRUE(SaveFileWhole(first.string(), "new content")) << c.name;
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(first))) << c.name;
        EXPECT_EQ(Read(first), "new content") << c.name;
        EXPECT_EQ(Read(target), "new content") << c.name;
        if (c.existing) {
            EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
                      fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
                << c.name;
        }
        EXPECT_EQ(static_cast<std::size_t>(std::distance(fs::directory_iterator(dir.p / "real"), {})), 1u) << c.name;
    }
}

TEST(SaveFileWhole, InASharedFolderOnlyTheUsersOrTheFolderOwnersLinkIsFollowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a link of another user needs root";
    constexpr uid_t Stranger = 54321, Owner = 54322;
    struct Case {
        const char* name;
        uid_t linkOwner;
        bool sharedFolder; //!< sticky and writable by all
        bool followed;
        bool toFolder = false; //!< the link names a folder earlier in the path, not the file
    };
    const Case cases[] = {
        {"stranger's link in a shared folder", Stranger, true, false},
        {"folder owner's link", Owner, true, true},
        {"own link", 0, true, true},
        {"stranger's link in a plain folder", Stranger, false, true},
        {"stranger's link to a folder in a shared folder", Stranger, true, false, true},
        {"folder owner's link to a folder", Owner, true, true, true},
        {"stranger's link to a folder in a plain folder", Stranger, false, true, true},
    };
    for (const Case& c : cases) {
        Folder dir;
        const fs::path shared = dir.p / "shared";
        fs::create_directories(shared);
        ASSERT_EQ(::chown(shared.c_str(), Owner, Owner), 0);
        ASSERT_EQ(::chmod(shared.c_str(), c.sharedFolder ? 01777 : 0755), 0);
        const fs::path victim = dir.p / "victim.zlt";
        std::ofstream(victim, std::ios::binary) << "precious";
        // shared/unit.zlt -> victim.zlt, or shared/units -> the folder of
        // victim.zlt, saved as shared/units/victim.zlt.
        const fs::path link = shared / (c.toFolder ? "units" : "unit.zlt");
        fs::create_symlink(c.toFolder ? dir.p : victim, link);
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
        const fs::path saved = c.toFolder ? link / "victim.zlt" : link;
        const SaveResult r = SaveFileWhole(saved.string(), "new content");
        EXPECT_EQ(bool(r), c.followed) << c.name;
        EXPECT_EQ(Read(victim), c.followed ? "new content" : "precious") << c.name;
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link))) << c.name;
        if (!c.followed) {
            EXPECT_EQ(r.Errno, EACCES) << c.name;
            EXPECT_NE(r.Message.find(saved.string()), std::string::npos) << r.Message;
            EXPECT_NE(r.Message.find("another user"), std::string::npos) << r.Message;
            EXPECT_EQ(static_cast<std::size_t>(std::distance(fs::directory_iterator(shared), {})), 1u) << c.name;
        }
    }
}

TEST(SaveFileWhole, AFolderTurnedIntoALinkAfterTheWalkDoesNotRedirectTheSave)
{
    // Another user may swap a folder of the path for a link (or make a
    // missing folder a link) while a save runs: the file must still go into
    // the folder the save opened, or nowhere, never behind the link.
    struct Case {
        const char* name;
        bool folderExists; //!< "units" is there when the save starts
    };
    const Case cases[] = {
        {"folder swapped for a link", true},
        {"missing folder made a link", false},
    };
    for (const Case& c : cases) {
        Folder dir;
        const fs::path units = dir.p / "units", moved = dir.p / "moved", elsewhere = dir.p / "elsewhere";
        fs::create_directories(elsewhere);
        if (c.folderExists)
            fs::create_directories(units);
        SaveFolderOpenedHook = [&] {
            if (c.folderExists)
                fs::rename(units, moved);
            fs::create_directory_symlink(elsewhere, units);
        };
        const SaveResult r = SaveFileWhole((units / "unit.zlt").string(), "new content");
        SaveFolderOpenedHook = nullptr;
        EXPECT_TRUE(fs::is_empty(elsewhere)) << c.name;
        if (c.folderExists) {
            EXPECT_TRUE(r) << c.name << ": " << r.Message;
            EXPECT_EQ(Read(moved / "unit.zlt"), "new content") << c.name;
        } else {
            EXPECT_FALSE(r) << c.name;
            EXPECT_EQ(r.Errno, ENOENT) << c.name;
        }
    }
}

// A save that the end of the program cut short leaves its private file
// beside the target.  The next save in that folder (and the start, in the data
// folder) removes such files of this user, once they are older than every
// running copy of the program; a file as new as that may be a save under way.
TEST(SaveFileWhole, RemovesThePrivateFilesThatCutSavesLeftBehind)
{
    Folder dir;
    const auto make = [&](const std::string& name, bool old) {
        std::ofstream(dir.p / name, std::ios::binary) << "part of a model";
        if (old) {
            const timespec times[2] = {{946684800, 0}, {946684800, 0}}; // 2000-01-01
            ASSERT_EQ(::utimensat(AT_FDCWD, (dir.p / name).c_str(), times, 0), 0);
        }
    };
    struct Case {
        const char* name;
        bool old, removed;
    } const cases[] = {
        {".zolt-Ab3dE9", true, true},
        {".zolt-QQQQQQ", true, true},
        {".zolt-Xy7Qp2", false, false}, // newer than this copy's start
        {".zolt-Ab3dE", true, false},   // names the program never makes
        {".zolt-Ab3dE90", true, false},
        {".zolt-Ab-dE9", true, false},
        {"zolt-Ab3dE9", true, false},
        {".Zolt-Ab3dE9", true, false},
    };
    for (const Case& c : cases)
        make(c.name, c.old);
    // A link or a folder of such a name is nothing a save made.
    make("target", true);
    fs::create_symlink(dir.p / "target", dir.p / ".zolt-Link01");
    fs::create_directory(dir.p / ".zolt-Fold01");

    ASSERT_TRUE(SaveFileWhole((dir.p / "unit.zlt").string(), "model"));
    for (const Case& c : cases)
        EXPECT_EQ(!fs::exists(dir.p / c.name), c.removed) << c.name;
    EXPECT_TRUE(fs::is_symlink(dir.p / ".zolt-Link01"));
    EXPECT_EQ(Read(dir.p / "target"), "part of a model");
    EXPECT_TRUE(fs::is_directory(dir.p / ".zolt-Fold01"));

    // The start does the same in the data folder, without a save.
    make(".zolt-Start1", true);
    RemoveLeftoverSaveFiles(dir.p.string());
    EXPECT_FALSE(fs::exists(dir.p / ".zolt-Start1"));
    EXPECT_TRUE(fs::exists(dir.p / ".zolt-Xy7Qp2"));
}

TEST(IgnoreFileSizeSignal, ASaveBeyondTheLimitFailsLikeAFullDiskInsteadOfEndingTheProgram)
{
    Folder dir;
    const fs::path f = dir.p / "big.zlt";
    std::ofstream(f, std::ios::binary) << "old";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL); // as a freshly started program has it
        IgnoreFileSizeSignal();
        rlimit l{};
        ::getrlimit(RLIMIT_FSIZE, &l);
        l.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &l);
        const SaveResult r = SaveFileWhole(f.string(), std::string(100000, 'x'));
        ::_exit(!r && r.Errno == EFBIG ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Read(f), "old");
    EXPECT_EQ(dir.Entries(), 1u) << "the temporary file is gone";
}
