/*
 * Tests the reading and writing of the cylinder and driver databases, and the helpers that
 * convert, sort and list their rows. Parsing tests hand literal text to a TextInput and compare
 * the rows and flags that come out. The round-trip test goes through a real file in the temporary
 * folder, which PrivateTemp.h points at a folder of this program's own before the tests start.
 * Test rows hold their own column numbers as text, so a value that lands in the wrong column can
 * be recognised.
 */
#include "files/CylinderDatabase.h"
#include "files/DriverDatabase.h"

#include "PrivateTemp.h"
#include "files/DataFileCopy.h"
#include "foundation/core/DataFiles.h"
#include "foundation/core/NumberText.h"
#include "foundation/core/SaveFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace zolt;

namespace {

// Fills each column with its index and then replaces the name, the head-end bore and the MAWP. A
// row made with an empty name and bore is therefore still not a blank one.
CylinderRow Cyl(const std::string& name, const std::string& heBore, const std::string& mawp = "1500")
{
    CylinderRow r;
    for (std::size_t k = 0; k < r.size(); ++k)
        r[k] = std::to_string(k);
    r[CylField::Name] = name;
    r[CylField::HEBore] = heBore;
    r[CylField::HEMAWP] = mawp;
    return r;
}

UserCylinderFile ReadBack(const std::string& stored)
{
    // Through a stored file as the window reads it: descrambled copy first.
    const auto dir = std::filesystem::temp_directory_path() / ("zolt_cyl_" + std::to_string(::getpid()));
    // The process number in the folder's name keeps test programs that run at the same time apart.
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "UserCylinders.DAT").string();
    EXPECT_TRUE(SaveFileWhole(path, stored));
    TextInput in;
    EXPECT_TRUE(OpenDataFileCopy(path, in));
    UserCylinderFile f;
    // A failed expectation does not stop the function, so the caller may get an empty file back
    // and has to check the row count before it indexes.
    EXPECT_EQ(ReadUserCylinders(in, f), UserFileProblem::None);
    std::filesystem::remove_all(dir);
    return f;
}

} // namespace

// Writes five rows and expects four back, under two first headers. The first stored byte must be
// 'A' exactly when that header begins with 'A', so both storage forms are covered.
TEST(CylinderDatabase, UserFileRoundTripKeepsTextsHeadersAndStorageForm)
{
    UserCylinderFile f;
    // A row typed without a name or HE bore is kept with what it holds; only
    // a row with nothing in it (an empty row of the grid) is left out.
    f.Rows = {Cyl("Bore 9, \"special\" liner", "9.25"), Cyl("", ""), CylinderRow{}, Cyl("", "7.5"), Cyl("Last", "6")};
    f.Rows[1][CylField::HEMAWP] = "2000";
    // Spaces alone do not count as content: this row has to be left out like an empty one.
    f.Rows[2][CylField::Name] = "   ";
    const std::string text = UserCylinderText(f);
    // The headers are those of a new UserCylinderFile: 3 characters for "A" and 13 for "Header
    // Info", line ends included, make 16.
    EXPECT_EQ(text.substr(0, 16), "A\r\nHeader Info\r\n");
    EXPECT_NE(text.find("100,\"Bore 9, \"\"special\"\" liner\",\"9.25\","), std::string::npos);

    for (const std::string header : {"A", "Scrambled header"}) {
        SCOPED_TRACE(header);
        f.Header1 = header;
        const std::string stored = StoredDataFileBytes(UserCylinderText(f));
        EXPECT_EQ(stored[0] == 'A', header[0] == 'A');
        const UserCylinderFile back = ReadBack(stored);
        EXPECT_EQ(back.Header1, header);
        EXPECT_EQ(back.Header2, "Header Info");
        ASSERT_EQ(back.Rows.size(), 4u);
        EXPECT_EQ(back.Rows[0], f.Rows[0]);
        EXPECT_EQ(back.Rows[1], f.Rows[1]);
        // Source row 2 was left out, so the rows after it move up by one.
        EXPECT_EQ(back.Rows[2], f.Rows[3]);
        EXPECT_EQ(back.Rows[3], f.Rows[4]); // the last row too
    }
}

// A record is a code and 19 items, wherever the lines break. Blank records are passed over, while
// a record that ends early or holds binary data is reported as a problem.
TEST(CylinderDatabase, UserFileReadingSkipsBlankRecordsAndFindsDamage)
{
    std::string fields;
    for (int k = 0; k < 19; ++k)
        fields += std::string(k ? "," : "") + "\" f" + std::to_string(k) + " \"";
    // A code followed by 19 items of spaces: complete in form, but with nothing to keep.
    std::string blankRecord = "100";
    for (int k = 0; k < 19; ++k)
        blankRecord += ",\"  \"";
    {
        // Items across lines, a blank record and a trailing blank line.
        TextInput in("A\r\nH\r\n100,\"Name\",1,2,3,4\r\n5,6,7,8,9,10,11,12,13,14,15,16,17,18\r\n" + blankRecord
                     + "\r\n200," + fields + "\r\n\r\n");
        UserCylinderFile f;
        ASSERT_EQ(ReadUserCylinders(in, f), UserFileProblem::None);
        // Three records went in. The blank one gives no row, and the empty line at the end is not
        // taken for a cut record.
        ASSERT_EQ(f.Rows.size(), 2u);
        EXPECT_EQ(f.Rows[0][0], "Name");
        EXPECT_EQ(f.Rows[0][18], "18");
        EXPECT_EQ(f.Rows[1][0], "f0"); // trimmed
    }
    struct Case {
        const char* what;
        std::string text;
        UserFileProblem problem;
    };
    // Two header lines are required, records are not. The binary case gives its length, 15,
    // because the text holds a zero byte that would otherwise end it; the 18 commas complete its
    // 19 items, so the zero byte is all that is wrong.
    const Case cases[] = {
        {"headers only", "A\r\nHeader Info\r\n", UserFileProblem::None},
        {"empty file", "", UserFileProblem::NoHeader},
        {"one header line", "A", UserFileProblem::NoHeader},
        {"record cut short", "A\r\nH\r\n100,\"x\",1,2\r\n", UserFileProblem::CutRecord},
        {"binary", std::string("A\r\nH\r\n100,\"x\0y\"", 15) + std::string(18, ','), UserFileProblem::NotText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextInput in(c.text);
        UserCylinderFile f;
        EXPECT_EQ(ReadUserCylinders(in, f), c.problem);
    }
}

TEST(CylinderDatabase, MakerSetTakesTwentyItemsPerRecordAcrossLines)
{
    std::string text = "OEM header\r\nsecond\r\n";
    // `sep` stands before item 9, so passing a line end there splits the record over two lines.
    auto record = [](const std::string& code, const std::string& name, const std::string& sep) {
        std::string r = code + ",\"" + name + "\"";
        for (int k = 1; k < 19; ++k)
            r += (k == 9 ? sep : std::string(",")) + " " + std::to_string(k);
        return r + "\r\n";
    };
    text += record("2", "A-1, big", ",");
    // Belongs to another maker and spans two lines: skipping it must use up all its items, or the
    // next record would start in the wrong place.
    text += record("3", "Other", "\r\n");
    // The code 2.4 has to count as maker 2.
    text += record("2.4", "A-2", "\r\n"); // spread over two lines
    // The text ends after four items. The record adds no row but sets Truncated.
    text += "2,\"cut\",1,2\r\n";
    TextInput in(text);
    const MakerCylinderSet set = ReadMakerCylinders(in, 2);
    ASSERT_EQ(set.Rows.size(), 2u);
    EXPECT_EQ(set.Rows[0][0], "A-1, big");
    EXPECT_EQ(set.Rows[1][0], "A-2");
    EXPECT_EQ(set.Rows[1][9], "9");
    EXPECT_EQ(set.Rows[1][18], "18");
    EXPECT_TRUE(set.Truncated);
    TextInput none("only one line");
    EXPECT_TRUE(ReadMakerCylinders(none, 2).Rows.empty());
}

TEST(CylinderDatabase, SuperiorClearancesArePercentOfSweptVolume)
{
    CylinderRow r = Cyl("S", "10");
    r[CylField::CEBore] = "10";
    r[CylField::HERod] = "0";
    r[CylField::HEFixClr] = "47.12389";
    r[CylField::CEFixClr] = "21.99";
    // With stroke 6 and rod diameter 2.5, the rod takes 6.25 off the crank end's squared bore of
    // 100. The head end has no rod, so its 47.12 in^3 are 10 % of the swept volume.
    ApplySuperiorClearances(r, 6.0f, 2.5f);
    // 10^2 * pi/4 * 6 = 471.24 in^3; (100 - 6.25) * pi/4 * 6 = 441.79 in^3
    EXPECT_EQ(r[CylField::HEFixClr], "10.00");
    EXPECT_EQ(r[CylField::CEFixClr], "4.98");
    // Rod and bore are equal at both ends, which leaves no swept volume to divide by; the result
    // is "N/A" instead of a number.
    CylinderRow same = Cyl("S", "4");
    same[CylField::CEBore] = "4";
    same[CylField::HERod] = "4";
    ApplySuperiorClearances(same, 4.0f, 4.0f);
    EXPECT_EQ(same[CylField::CEFixClr], "N/A");
    EXPECT_EQ(same[CylField::HEFixClr], "N/A");
}

TEST(CylinderDatabase, SortingMovesWholeRows)
{
    using Rows = std::vector<std::vector<std::string>>;
    // The third column tags each row with its first position, and `order` reads these tags back as
    // one string.
    const Rows rows = {{"b", "10", "x1"}, {"", "", "x2"}, {"C", "2.5", "x3"}, {"a", "abc", "x4"}, {"b", "-1", "x5"}};
    auto order = [](const Rows& r) {
        std::string s;
        for (const auto& row : r)
            s += row[2].substr(1);
        return s;
    };
    // Equal cells keep their first order in both directions: the two "b" rows come as 1 then 5
    // even when descending, where a plain reversal would give 5 then 1.
    struct Case {
        int col;
        bool desc, numeric;
        const char* expect;
    } cases[] = {
        {0, false, false, "23415"}, // by character code: "" < "C" < "a" < "b"
        {0, true, false, "15432"},
        {1, true, true, "13245"},   // empty and non-numeric cells count as 0
        {1, false, true, "52431"},
    };
    for (const Case& c : cases) {
        Rows r = rows;
        SortGridRows(r, c.col, c.desc, c.numeric);
        EXPECT_EQ(order(r), c.expect) << c.col << c.desc;
        for (const auto& row : r) // every row still holds its own cells
            EXPECT_EQ(std::find(rows.begin(), rows.end(), row) != rows.end(), true);
    }
    // The last argument turns the order round: 5 against 7 gives -1 ascending and 1 descending,
    // while equal cells give 0.
    EXPECT_EQ(CompareCells("5", "7", true, true), 1);
    EXPECT_EQ(CompareCells("5", "7", true, false), -1);
    EXPECT_EQ(CompareCells("7", "7", true, false), 0);
}

// An entry is a text in fixed columns, then the values of both ends, each after a '|'. The first
// '|' is where the two parts are separated.
TEST(CylinderDatabase, QuickListEntryCarriesBothEndsAndLinesUp)
{
    CylinderRow r = Cyl("A name that is clearly longer than thirty-seven", "123.4567", "12000");
    const std::string e = QuickListEntry(r);
    const std::string display = e.substr(0, e.find('|'));
    EXPECT_EQ(display.substr(0, 38), "A name that is clearly longer than th ");
    EXPECT_EQ(display.substr(38, 7), "123.457"); // never cut from the left
    // Apart from the bore and MAWP given above, each value is the number of the column it came
    // from. Column 3 appears twice, once for each end.
    EXPECT_EQ(e.substr(e.find('|')), "|123.4567|4|5|7|8|9|10|3|12000|2|11|12|14|15|16|17|3|13");

    // A '|' in a name would end the display part too early, so it becomes '/'. The bore "n/a" and
    // the empty MAWP show as 0.
    CylinderRow plain = Cyl("Pipe|line", "n/a", "");
    const std::string p = QuickListEntry(plain);
    EXPECT_EQ(p.find('|'), 76u);
    EXPECT_EQ(p.substr(0, 38), "Pipe/line" + std::string(29, ' '));
    EXPECT_EQ(p.substr(38, 38), " 0.000" + std::string(6, ' ') + "     0" + std::string(20, ' '));

    // The index counts from 0 and the caption from 1. Without an entry only the number remains.
    EXPECT_EQ(QuickListCaption(0, &e), "1: A name that is clearly longer than th");
    EXPECT_EQ(QuickListCaption(9, nullptr), "10: ");
    // Counts characters, not bytes: "Wär" takes 4 bytes, and a cut after 3 bytes would give "Wä".
    EXPECT_EQ(Utf8Left("Wärtsilä", 3), "Wär");
}

// Each driver gives one row for its rated point and one for each further speed and power pair
// whose speed is not -1.
TEST(DriverDatabase, RatingPointsBecomeRows)
{
    const std::string text = "header line\r\n"
                             "\"Engine\",\"cummINS Inc\",\"QSK19\",100,1000,1800,755,-1,0,-1,0,-1,0,-1,0,-1,0,-1,0,-1,0\r\n"
                             "\"Engine\",\"Other\",\"G3516\",\n 90,500,1400,1340,1200,1150,\" -1 \",0,1000,960,-1,0,"
                             "900,870,-1,0,-1,0\r\n"
                             "\"Motor\",\"Cut\",\"M\",1,2,3";
    TextInput in(text);
    const DriverTable t = ReadDriverDatabase(in, 1249);
    // One row from the first driver and four from the second. Its unused pairs lie between used
    // ones, so a -1, quoted with spaces or not, skips a pair without ending the list.
    ASSERT_EQ(t.Rows.size(), 5u); // the cut record adds nothing
    EXPECT_EQ(t.Rows[0], (DriverRow{"1", "Engine", "Cummins", "QSK19", "100", "1000", "1800", "755"}));
    EXPECT_EQ(t.Rows[1], (DriverRow{"2", "Engine", "Other", "G3516", "90", "500", "1400", "1340"}));
    EXPECT_EQ(t.Rows[2], (DriverRow{"3", "Engine", "Other", "G3516", "90", "500", "1200", "1150"}));
    EXPECT_EQ(t.Rows[4][6], "900");
    EXPECT_TRUE(t.Truncated);

    TextInput again(text);
    // The cap counts rows, not drivers: it is reached inside the second driver, and Full reports
    // that.
    const DriverTable capped = ReadDriverDatabase(again, 3);
    EXPECT_EQ(capped.Rows.size(), 3u);
    EXPECT_TRUE(capped.Full);
}

TEST(DriverDatabase, EveryOneOfSevenSpeedPointsIsARow)
{
    // A driver with all seven further points: eight rows, the last point's too.
    TextInput in("header\r\n\"Motor\",\"M\",\"E-7\",100,1000,1800,900,1700,850,1600,800,1500,750,1400,700,"
                 "1300,650,1200,600,1100,550\r\n");
    const DriverTable t = ReadDriverDatabase(in, 1249);
    ASSERT_EQ(t.Rows.size(), 8u);
    // Speed falls by 100 and power by 50 from point to point, so the last row must hold 1100 and
    // 550.
    for (std::size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(t.Rows[k][0], std::to_string(k + 1));
        EXPECT_EQ(t.Rows[k][3], "E-7");
        EXPECT_EQ(t.Rows[k][6], std::to_string(1800 - 100 * k)) << "row " << k;
        EXPECT_EQ(t.Rows[k][7], std::to_string(900 - 50 * k)) << "row " << k;
    }
    EXPECT_FALSE(t.Truncated);
}

// A doubled quote stands for one quote and a comma inside quotes does not end the item. An empty
// quoted item still counts as an item read.
TEST(InputItems, DoubledQuotesInsideQuotedItems)
{
    TextInput in("\"a \"\"b\"\", c\",\"\",x\r\n");
    std::string item;
    ASSERT_TRUE(in.InputItemDoubledQuotes(item));
    EXPECT_EQ(item, "a \"b\", c");
    ASSERT_TRUE(in.InputItemDoubledQuotes(item));
    EXPECT_EQ(item, "");
    ASSERT_TRUE(in.InputItemDoubledQuotes(item));
    EXPECT_EQ(item, "x");
}
