/*
 * Writes a viewer file into a scratch folder, reads it back, then makes the write fail in two
 * ways. The kernel text and the section text go to WriteViewerFile together, and
 * DescrambleDataFile must return them joined in that order. The steps share one folder, one
 * neighbour file and one count of temporary files, so each later check relies on what the earlier
 * steps left behind.
 */
#include "files/ViewerFileIO.h"

#include "FileSizeLimit.h"
#include "KernelFileFixture.h"
#include "PrivateTemp.h"
#include "foundation/core/DataFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

using namespace zolt;
using namespace zolt::test;

namespace {
//! Files in the private temporary folder.
std::size_t TempFileCount()
{
    const std::string folder = zolt::PrivateTempFolder();
    // Counts directory entries by walking to the end iterator that {} stands for; an empty folder
    // name gives 0 without touching the disk.
    return folder.empty() ? 0 : static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

std::string ReadAll(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
} // namespace

TEST(ViewerFileIO, ScrambledCopyOfTheWholeFile)
{
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("zolt_vf_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const ViewerFileNames names = ViewerNamesFor((dir / "A1.zlt").string(), false);

    auto K = MakeUnit(1, 1, 3, 1, 2);
    KernelFileCompanions C;
    ViewerSectionInput in;
    in.LoadSteps = {{"1: FULL", true, "", ""}, {"2: HALF", true, "", ""}, {"3: OFF", true, "", ""}};
    const std::string kernel = KernelFileText(*K, C, {});
    const std::string section = ViewerSectionText(in);
    std::ofstream(names.Viewer) << "an older viewer file"; // replaced whole
    // A file of the plain intermediate's old name beside it is not ours.
    const auto neighbour = dir / "A1.zv";
    std::ofstream(neighbour) << "someone's notes";
    // Taken before the first write, so files already in the folder don't matter: only a change in
    // the count shows a leftover.
    const std::size_t tempFiles = TempFileCount();
    ASSERT_TRUE(WriteViewerFile(names, kernel, section));

    EXPECT_EQ(ReadAll(neighbour), "someone's notes");
    EXPECT_EQ(TempFileCount(), tempFiles) << "the intermediate is gone";
    const std::string scrambled = ReadAll(names.Viewer);
    // Scrambling keeps the length, so an equal size also rules out remains of the older text.
    ASSERT_EQ(scrambled.size(), kernel.size() + section.size());
    // DescrambleDataFile takes a file starting with 'A' as plain and would copy it without
    // descrambling.
    EXPECT_NE(scrambled[0], 'A') << "a scrambled file must not read as plain";
    EXPECT_NE(scrambled.substr(0, 4), "A004");

    // The reader's descrambling copy gives the plain text back.
    const std::string copy = (dir / "copy.txt").string();
    DescrambleDataFile(names.Viewer, copy);
    const std::string plain = ReadAll(copy);
    EXPECT_EQ(plain.substr(0, 4), "A004");
    EXPECT_EQ(plain, kernel + section);
    auto back = ViewerLoadStepNames(plain, 3);
    ASSERT_EQ(back.size(), 3u);
    // Index 1 is the second step: "2: HALF" comes back without its number.
    EXPECT_EQ(back[1], "HALF");

    // A full disk: the old viewer file stays and no plain copy is left
    // beside the model.
    {
        // Must come before the limit below, which would stop this write too.
        std::ofstream(names.Viewer, std::ios::binary) << "an older viewer file";
        SaveResult r;
        {
            // The limit lasts only for this inner block; r is declared outside so the result can
            // be checked once writing works again.
            FileSizeLimit full(0);
            r = WriteViewerFile(names, kernel, section);
        }
        EXPECT_FALSE(r);
        EXPECT_NE(r.Message.find(names.Viewer), std::string::npos) << r.Message;
        EXPECT_EQ(TempFileCount(), tempFiles);
        EXPECT_EQ(ReadAll(names.Viewer), "an older viewer file");
        EXPECT_EQ(ReadAll(neighbour), "someone's notes");
    }

    // A folder that cannot be written reports failure and leaves no file.
    const ViewerFileNames bad = ViewerNamesFor((dir / "missing" / "B.zlt").string(), false);
    EXPECT_FALSE(WriteViewerFile(bad, kernel, section));
    EXPECT_FALSE(std::filesystem::exists(bad.Viewer));
    std::filesystem::remove_all(dir);
}
