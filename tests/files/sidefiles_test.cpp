// The small side files: recent-files list, point-mode switch, component index.
#include "files/SideFiles.h"

#include <gtest/gtest.h>

using namespace zolt;

TEST(RecentFileList, NonEmptyLinesAmongTheFirstTenTrimmedAndWrittenBack)
{
    const std::string text = "  /u/a.zlt \r\n\r\n/u/b c.zlt\r\n\t\r\n/u/d.zlt\n\n\n\n\n\n/u/eleventh.zlt\r\n";
    const std::vector<std::string> entries = ReadRecentFileList(text);
    EXPECT_EQ(entries, (std::vector<std::string>{"/u/a.zlt", "/u/b c.zlt", "/u/d.zlt"}));
    // An empty entry is written as a blank line, so the entries after it keep their positions.
    EXPECT_EQ(RecentFileListText({"/u/a.zlt", "", "/u/b.zlt"}), "/u/a.zlt\r\n\r\n/u/b.zlt\r\n");
    EXPECT_EQ(ReadRecentFileList(RecentFileListText(entries)), entries);
    EXPECT_TRUE(ReadRecentFileList("").empty());
}

TEST(RecentFileList, TenFullLinesAreTenEntriesTheEleventhIsNot)
{
    std::string text;
    std::vector<std::string> ten;
    for (int k = 1; k <= 11; ++k) {
        text += "/home/u/model " + std::to_string(k) + ".zlt\r\n";
        if (k <= 10)
            ten.push_back("/home/u/model " + std::to_string(k) + ".zlt");
    }
    EXPECT_EQ(ReadRecentFileList(text), ten);
    EXPECT_EQ(ReadRecentFileList(RecentFileListText(ten)), ten); // written back and read again, the tenth too
}

TEST(PointModeFlag, FirstValueOfTheFirstLine)
{
    // The value ends at a comma, may be quoted and ignores case. A number switches the mode on
    // unless it is zero; "1x" is no number and counts as off.
    const std::pair<const char*, bool> cases[] = {
        {"True\r\n", true},      {"false\r\n", false},  {"\"TRUE\", note\r\n", true}, {"1\r\n", true},
        {" -0.5 ,x\r\n", true},  {"0\r\nTrue\r\n", false}, {"+2e1", true},            {"", false},
        {"yes\r\n", false},      {"1x\r\n", false},     {"0.0", false},
    };
    for (const auto& [text, on] : cases)
        EXPECT_EQ(ReadPointModeFlag(text), on) << text;
}

TEST(VMGIndex, PairsFromTheThirdLineAndLookUps)
{
    // The blank line is passed over, and the 9 at the end has no value, so four pairs count and
    // looking up 9 gives 0, as for any missing key.
    const VMGIndexTable t = ReadVMGIndex("title\r\nKey,Value\r\n1,10,3,30\r\n\r\n5,50,7,70,9\r\n");
    EXPECT_EQ(t.Count, 4);
    EXPECT_EQ(t.DamagedEntry, 0);
    const std::pair<int, int> lookups[] = {{1, 10}, {3, 30}, {5, 50}, {7, 70}, {2, 0}, {9, 0}, {-4, 0}};
    for (const auto& [key, value] : lookups)
        EXPECT_EQ(LookupInVMGIndex(t, key), value) << key;

    const VMGIndexTable damaged = ReadVMGIndex("t\r\nh\r\n1,2,3,70000\r\n");
    // Entries count from 1, leaving 0 for "none damaged". The second pair's 70000 is refused, and
    // the good first pair is dropped with it.
    EXPECT_EQ(damaged.DamagedEntry, 2);
    EXPECT_EQ(damaged.Count, 0);
    EXPECT_EQ(LookupInVMGIndex(damaged, 1), 0);

    std::string many = "t\r\nh\r\n";
    for (int k = 1; k <= 80; ++k)
        many += std::to_string(k) + "," + std::to_string(k * 2) + "\r\n";
    // Of the 80 pairs, 71 are kept; the rest are ignored without an error.
    EXPECT_EQ(ReadVMGIndex(many).Count, 71);
}
