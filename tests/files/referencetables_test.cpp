/*
 * Checks the reading of the frame and gas tables, first from short texts held in memory, then from
 * files in a folder, and last from the tables installed beside the test program. The in-memory
 * tests call the two readers directly and look at record counts and converted fields. The folder
 * tests write both files into a TempDir and call LoadReferenceTables, whose returned message is
 * empty on success and names the problem otherwise. The last test parses the installed files a
 * second time with the small CSV splitter below, so that the loader is compared with an
 * independent reading.
 */
#include "files/ReferenceTables.h"

#include "FileSizeLimit.h"
#include "foundation/core/DataFiles.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include <unistd.h>

using namespace zolt;

namespace {

struct TempDir {
    std::filesystem::path p;
    TempDir()
    {
        // The process number keeps test programs running at the same time apart. Two TempDir
        // objects alive in one process would share the folder, and the first destroyed would empty
        // it for both, so a test makes a single one.
        p = std::filesystem::temp_directory_path() / ("zolt_ref_" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
    }
    ~TempDir() { std::filesystem::remove_all(p); }
    // The slash at the end is needed because callers append the file name directly.
    std::string folder() const { return p.string() + "/"; }
    void write(const std::string& name, const std::string& text) const
    {
        // The stream is a temporary, so the file is flushed and closed when this statement ends
        // and can be loaded at once.
        std::ofstream(p / name, std::ios::binary) << text;
    }
};

// Builds a full record of twelve fields; `throws` lands in the eighth. Rated speed 1200, power
// 1000.5 and minimum speed 600 are fixed, and the tests rely on them.
std::string FrameLine(int maker, const std::string& name, int throws)
{
    return std::to_string(maker) + ",\"" + name + "\",\"5\",1200,1000.5,11,0.95," + std::to_string(throws)
           + ",20,0,600,0\r\n";
}

// The header's comma shows that the header is skipped as a line, not as one field. Ethane's third
// number, " 30.07 x", has a blank before it and text after it, and must still read as 30.07.
const char* GasText = "Header, with commas\r\n1,\"Methane\",\"CH4\",16.043,343,667,4.6,0.0125,2.9E-06,-2.7E-09\r\n"
                      "2,\"Ethane\",\"C2H6\", 30.07 x,549.6,706.6,1.29,0.0426,-1.7E-05,2.1E-09\r\n";

//! The installed table's lines after `headerLines`, each split at the commas
//! outside quotes, the quotes taken away: the file as a reader of CSV sees it.
std::vector<std::vector<std::string>> InstalledRecords(const std::string& name, int headerLines)
{
    // The tables are looked up beside the running executable, so the working directory does not
    // matter.
    const std::filesystem::path dir = std::filesystem::canonical("/proc/self/exe").parent_path();
    std::ifstream file(dir / name, std::ios::binary);
    // ASSERT_TRUE cannot be used in a function that returns a value. A missing file therefore
    // records a failure here and gives an empty list, which the callers' size checks stop on.
    EXPECT_TRUE(file) << name;
    std::vector<std::vector<std::string>> records;
    std::string line;
    for (int n = 0; std::getline(file, line); ++n) {
        // getline takes away the LF alone; the CR left behind would otherwise become part of the
        // last field.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (n < headerLines || line.find_first_not_of(' ') == std::string::npos)
            continue;
        // Starting with one field makes n separating commas give n + 1 fields, an empty last one
        // included.
        std::vector<std::string> fields(1);
        bool quoted = false;
        for (char c : line) {
            if (c == '"')
                quoted = !quoted;
            else if (c == ',' && !quoted)
                fields.emplace_back();
            else
                fields.back() += c;
        }
        records.push_back(std::move(fields));
    }
    return records;
}

//! A figure of at most four decimals written with exactly four.
std::string WithFourDecimals(const std::string& text)
{
    std::string t = text.empty() ? "0" : text;
    const auto point = t.find('.');
    if (point == std::string::npos)
        return t + ".0000";
    // "30.07" has 5 - 2 - 1 = 2 decimals and gets two zeros: "30.0700". The count is unsigned, so
    // a fifth decimal would wrap it round to a huge number instead of giving a negative one.
    return t + std::string(4 - (t.size() - point - 1), '0');
}

} // namespace

TEST(ReferenceTables, FrameRecordsAndTheirSpecialValues)
{
    std::string text = "A header\r\nsecond header\r\n";
    text += FrameLine(3, "  JGX-2  ", 2);
    text += FrameLine(1, "Empty", 0);
    // The maker code -1 is expected back as 255, the value -1 takes in an unsigned byte. The name
    // "Empty" in this record and the one before stands for no name.
    text += "-1,\"Empty\",\"\",0,0,0,0,0,0,0,0,0\r\n";
    TextInput in(text);
    auto table = std::make_unique<FrameTableType>();
    TableReadResult r = ReadFrameTable(in, *table);
    EXPECT_EQ(r.records, 3);
    EXPECT_FALSE(r.truncated);
    const FrameRecord& f = (*table)(0);
    EXPECT_EQ(f.MakerCode, 3);
    EXPECT_EQ(f.ModelName, "JGX-2");
    EXPECT_EQ(f.StrokeText, "5");
    EXPECT_EQ(f.RatedRPM, 1200);
    EXPECT_FLOAT_EQ(f.RatedBHP, 1000.5f);
    EXPECT_EQ(f.Throws, 2);
    EXPECT_FLOAT_EQ(f.MinRPM, 600);
    EXPECT_EQ((*table)(1).ModelName, "");
    EXPECT_EQ((*table)(2).MakerCode, 255);
}

TEST(ReferenceTables, WholeNumberFieldsRoundToTheNearest)
{
    // The two records lie on either side of a whole number: 1199.6 and 3.7 would fail if fractions
    // were cut off, 1200.4 and 4.2 if they were rounded up.
    TextInput in("h1\r\nh2\r\n2,\"F\",\"5\",1199.6,1000,11,0.95,3.7,20,0,600,0\r\n"
                 "2,\"G\",\"5\",1200.4,1000,11,0.95,4.2,20,0,600,0\r\n");
    auto table = std::make_unique<FrameTableType>();
    ASSERT_EQ(ReadFrameTable(in, *table).records, 2);
    EXPECT_EQ((*table)(0).RatedRPM, 1200);
    EXPECT_EQ((*table)(0).Throws, 4);
    EXPECT_EQ((*table)(1).RatedRPM, 1200);
    EXPECT_EQ((*table)(1).Throws, 4);
}

TEST(ReferenceTables, FramesBeyondTheTableAreIgnored)
{
    std::string text = "h1\r\nh2\r\n";
    // Slots run from 0 to 700, so 701 of these 800 records fit, and the last one kept is "F700".
    for (int k = 0; k < 800; ++k)
        text += FrameLine(2, "F" + std::to_string(k), 4);
    TextInput in(text);
    auto table = std::make_unique<FrameTableType>();
    TableReadResult r = ReadFrameTable(in, *table);
    EXPECT_EQ(r.records, 701);
    EXPECT_EQ((*table)(700).ModelName, "F700");
}

TEST(ReferenceTables, GasRowsFormatTheirCriticalValues)
{
    TextInput in(GasText);
    auto rows = std::make_unique<ExtendedGasRows>();
    TableReadResult r = ReadExtendedGasTable(in, *rows);
    EXPECT_EQ(r.records, 2);
    EXPECT_EQ((*rows)(1)[1], "Methane");
    // Columns 3 to 5 are rewritten with four decimals, while column 8 below keeps the text of the
    // file, exponent included.
    EXPECT_EQ((*rows)(1)[3], "16.0430");
    EXPECT_EQ((*rows)(1)[4], "343.0000");
    EXPECT_EQ((*rows)(1)[8], "2.9E-06");
    EXPECT_EQ((*rows)(2)[3], "30.0700");
}

TEST(ReferenceTables, GasCriticalValuesRoundTheirLastDecimalHalfUp)
{
    // Written like every other four-decimal figure of the program: a half in
    // the fifth decimal goes up.
    TextInput in("Header\r\n1,\"Gas\",\"X\",2.00025,0.00005,100.00015,1,2,3,4\r\n");
    auto rows = std::make_unique<ExtendedGasRows>();
    ASSERT_EQ(ReadExtendedGasTable(in, *rows).records, 1);
    // Rounding halves to the even digit would give 2.0002 here and 0.0000 for the next value.
    EXPECT_EQ((*rows)(1)[3], "2.0003");
    EXPECT_EQ((*rows)(1)[4], "0.0001");
    EXPECT_EQ((*rows)(1)[5], "100.0002");
}

TEST(ReferenceTables, LoadingReportsMissingAndTruncatedFiles)
{
    TempDir dir;
    auto frames = std::make_unique<FrameTableType>();
    auto gases = std::make_unique<ExtendedGasRows>();
    // Neither file exists yet; the message names the frame table alone.
    EXPECT_EQ(LoadReferenceTables(dir.folder(), *frames, *gases), "Missing file: Frames.DAT.");

    // A truncated frame table keeps its complete records and the slot read
    // so far, names the problem and leaves the gas table unread.
    dir.write("Frames.DAT", "A h1\r\nh2\r\n" + FrameLine(1, "FULL", 2) + "1,\"HALF\",\"3\",900");
    dir.write("GasesX.DAT", std::string("A") + GasText);
    std::string msg = LoadReferenceTables(dir.folder(), *frames, *gases);
    EXPECT_NE(msg.find("Frames.DAT ends in the middle of a record"), std::string::npos) << msg;
    EXPECT_EQ((*frames)(0).ModelName, "FULL");
    EXPECT_EQ((*frames)(1).ModelName, "HALF");
    EXPECT_EQ((*frames)(1).RatedRPM, 900);
    // The row is still empty although a good gas file lies in the folder: the load stopped at the
    // frame table.
    EXPECT_EQ((*gases)(1)[1], "");

    // Scrambled tables are read through the descrambler.
    dir.write("plain.txt", "h1\r\nh2\r\n" + FrameLine(4, "SCRAMBLED", 6));
    ScrambleFile(dir.folder() + "plain.txt", dir.folder() + "Frames.DAT");
    std::ifstream check(dir.p / "Frames.DAT", std::ios::binary);
    // Makes sure the file on disk really is scrambled; if it still began with the plain text's
    // "h", the load below would prove nothing about descrambling.
    ASSERT_NE(check.get(), 'h');
    // GasesX.DAT is still the file written above, so this load gets through both tables.
    EXPECT_EQ(LoadReferenceTables(dir.folder(), *frames, *gases), "");
    EXPECT_EQ((*frames)(0).ModelName, "SCRAMBLED");
    EXPECT_EQ((*gases)(2)[1], "Ethane");
}

TEST(ReferenceTables, BlankEndsAreFineEmptyOrGarbledTablesAreReported)
{
    TempDir dir;
    auto frames = std::make_unique<FrameTableType>();
    auto gases = std::make_unique<ExtendedGasRows>();
    const std::string framesText = "A h1\r\nh2\r\n" + FrameLine(1, "FULL", 2);
    struct Case {
        std::string frames, gases, problem; // problem: part of the message, empty for none
    };
    // Blank lines after the last record, with or without a space, are a normal end and not a cut
    // record. A header without records and a table of unreadable rows get different messages.
    const Case cases[] = {
        {framesText + "\r\n", std::string("A") + GasText, ""},
        {framesText + " \r\n\r\n", std::string("A") + GasText + "\r\n", ""},
        {framesText, "A header only\r\n", "GasesX.DAT holds no gases"},
        {framesText, "A header\r\nthis is, not, a gas table\r\nat all,,,,,,,,,,,,,,,,,\r\n", "GasesX.DAT is damaged"},
        {"A h1\r\nh2\r\n", std::string("A") + GasText, "Frames.DAT holds no frames"},
    };
    // The tables are shared by all cases, so the gas name is cleared before each load; "Methane"
    // found afterwards must come from that load.
    for (const auto& c : cases) {
        dir.write("Frames.DAT", c.frames);
        dir.write("GasesX.DAT", c.gases);
        (*gases)(1)[1].clear();
        const std::string msg = LoadReferenceTables(dir.folder(), *frames, *gases);
        if (c.problem.empty()) {
            EXPECT_EQ(msg, "") << c.frames;
            EXPECT_EQ((*gases)(1)[1], "Methane");
        } else {
            EXPECT_NE(msg.find(c.problem), std::string::npos) << msg;
        }
    }
}

TEST(ReferenceTables, AFullTemporaryFolderIsNotADamagedTable)
{
    TempDir dir;
    dir.write("Frames.DAT", "A h1\r\nh2\r\n" + FrameLine(1, "FULL", 2));
    dir.write("GasesX.DAT", std::string("A") + GasText);
    auto frames = std::make_unique<FrameTableType>();
    auto gases = std::make_unique<ExtendedGasRows>();
    bool temporaryFolder = false;
    std::string msg;
    {
        // Both tables were written before the limit starts, so what fails is the loader's own
        // writing to the temporary folder. The block ends the limit before the second load.
        test::FileSizeLimit full(0);
        msg = LoadReferenceTables(dir.folder(), *frames, *gases, &temporaryFolder);
    }
    EXPECT_TRUE(temporaryFolder);
    EXPECT_NE(msg.find("temporary folder"), std::string::npos) << msg;
    EXPECT_NE(msg.find("file-size limit"), std::string::npos) << msg;
    // The flag is still true from the failed load, so the check after this one shows that a
    // successful load resets it.
    EXPECT_EQ(LoadReferenceTables(dir.folder(), *frames, *gases, &temporaryFolder), "");
    EXPECT_FALSE(temporaryFolder);
}

TEST(ReferenceTables, InstalledTablesReadWhole)
{
    auto frames = std::make_unique<FrameTableType>();
    auto gases = std::make_unique<ExtendedGasRows>();
    EXPECT_EQ(LoadReferenceTables(std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/", *frames, *gases), "");
    EXPECT_GT((*frames)(0).Throws, 0);
    EXPECT_EQ((*gases)(259)[1], "Methane"); // rows are addressed by number
}

TEST(ReferenceTables, InstalledTablesEveryRowAndFieldAsTheFileHoldsThem)
{
    auto frames = std::make_unique<FrameTableType>();
    auto gases = std::make_unique<ExtendedGasRows>();
    ASSERT_EQ(LoadReferenceTables(std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/", *frames,
                                  *gases),
              "");
    const auto frameRecords = InstalledRecords("Frames.DAT", 2);
    ASSERT_GE(frameRecords.size(), 2u);
    // Read as C reads a number, whatever the desktop's decimal sign.
    auto number = [](const std::string& s) {
        double v = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // The whole field must be used up: from_chars stops at the first character that does not
        // fit and reports success for what came before it.
        EXPECT_TRUE(ec == std::errc() && end == s.data() + s.size()) << s;
        return v;
    };
    for (std::size_t i = 0; i < frameRecords.size(); ++i) {
        const auto& r = frameRecords[i];
        // Stops the test before r[11] could be read outside a shorter record.
        ASSERT_EQ(r.size(), 12u) << "frame line " << i;
        const FrameRecord& f = (*frames)(int(i));
        SCOPED_TRACE("frame " + std::to_string(i) + " " + r[1]);
        EXPECT_EQ(int(f.MakerCode), r[0] == "-1" ? 255 : std::stoi(r[0]));
        EXPECT_EQ(f.ModelName, r[1] == "Empty" ? "" : r[1]);
        EXPECT_EQ(f.StrokeText, r[2]);
        EXPECT_EQ(f.RatedRPM, std::lround(number(r[3])));
        EXPECT_FLOAT_EQ(f.RatedBHP, float(number(r[4])));
        EXPECT_FLOAT_EQ(f.ConRodLengthIn, float(number(r[5])));
        EXPECT_FLOAT_EQ(f.MechEfficiency, float(number(r[6])));
        EXPECT_EQ(f.Throws, std::lround(number(r[7])));
        EXPECT_FLOAT_EQ(f.FrictionHP, float(number(r[8])));
        EXPECT_FLOAT_EQ(f.Spare1, float(number(r[9])));
        EXPECT_FLOAT_EQ(f.MinRPM, float(number(r[10])));
        EXPECT_FLOAT_EQ(f.Spare2, float(number(r[11])));
    }
    // The slot after the last frame is untouched.
    EXPECT_EQ((*frames)(int(frameRecords.size())).ModelName, "");

    const auto gasRecords = InstalledRecords("GasesX.DAT", 1);
    // The exact count must hold before the loop, which indexes all 398 records.
    ASSERT_EQ(gasRecords.size(), 398u);
    for (int n = 1; n <= 398; ++n) {
        // Gas rows count from 1 and the parsed records from 0, unlike the frames above, where both
        // count from 0.
        const auto& r = gasRecords[std::size_t(n - 1)];
        ASSERT_EQ(r.size(), 10u) << "gas line " << n;
        for (std::size_t k = 0; k < 10; ++k) {
            // The three columns the loader rewrites are compared in their four-decimal form, the
            // other seven character for character.
            const std::string expected = k >= 3 && k <= 5 ? WithFourDecimals(r[k]) : r[k];
            EXPECT_EQ((*gases)(n)[k], expected) << "gas row " << n << " column " << k;
        }
    }
    EXPECT_EQ((*gases)(398)[1], "Air"); // the last row
}
