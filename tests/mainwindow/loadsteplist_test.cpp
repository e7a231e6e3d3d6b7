/*
 * Fills a fake screen's tables, builds the load-step list from them and checks the entries, the
 * step count and the findings. BuildLoadStepList reads the cells, writes the count into the kernel
 * and the texts into the list box, and puts errors and warnings into the findings object. The
 * fixture ticks chkDoNotUseLSClr, so rows come from grid 4; tests that untick it use the named
 * rows of grid 7 instead. The remaining tests call the text parsers directly, covering end tokens,
 * device references and solenoid counts without a screen.
 */
#include "AnalysisFixture.h"
#include "kernel/Kernel.h"
#include "mainwindow/LoadStepList.h"
#include "mainwindow/LoadStepSyntax.h"
#include "graphs/maptools/RegionSweep.h"

#include <gtest/gtest.h>

#include <memory>

using namespace zolt;
using zolt::test::FakeScreen;

namespace {

// Screen, kernel and findings are new for each test, but a second build inside one test sees the
// cells left by the first. Tests that read findings after a second build pass a new
// AnalysisFindings, so texts of the first build cannot satisfy the later check.
struct ListFixture : ::testing::Test {
    FakeScreen S;
    std::unique_ptr<Kernel> K = std::make_unique<Kernel>();
    AnalysisFindings F;
    void SetUp() override
    {
        S.Check(Ctl::chkDoNotUseLSClr);
        // This box limits how many table rows are read; trailing empty rows within the limit are
        // still dropped.
        S.Set(Ctl::Combo1, 5, "10");
        K->NumCylinders = 10;
    }
    // Writes one row of grid 4. The omit cell is written even when the argument is left out, so
    // setting a row again also clears an earlier X.
    void Row(int n, const std::string& devices, const std::string& ends, const std::string& omit = "")
    {
        S.SetGrid(4, n, 1, devices);
        S.SetGrid(4, n, 2, ends);
        S.SetGrid(4, n, 3, omit);
    }
    std::vector<std::string> Entries() { return S.C(Ctl::lstLoadSteps).items; }
};

TEST_F(ListFixture, StandardEntriesFollowTheWorkedExamples)
{
    Row(1, "1a2a", "h3");
    Row(2, "1B", "");
    Row(3, "", "H1C1");
    Row(4, "", "");
    Row(5, "1A;G1234", "c2");
    Row(6, "2C", "h2");
    S.SetGrid(7, 7, 1, "Full load");
    BuildLoadStepList(S, *K, F);
    EXPECT_EQ(K->NumLoadSteps, 6); // rows 7 to 10 are empty and dropped
    // Device letters come out in capitals and end tokens in small letters, joined by an
    // underscore. Row 4 is empty but keeps its number because filled rows follow it. In row 5 the
    // note after the semicolon moves behind the end tokens, and in row 6 the name replaces devices
    // and ends. Grid 7 holds step n in row n + 1, so its row 7 names step 6.
    std::vector<std::string> want = {"1: 1A2A_h3", "2: 1B", "3: _h1c1", "4: ", "5: 1A_c2 ;G1234", "6: Full load"};
    EXPECT_EQ(Entries(), want);
    EXPECT_EQ(S.C(Ctl::lstLoadSteps).listIndex, 0);
    EXPECT_EQ(S.Text(Ctl::Label7, 31), "n-Stg Adjust:");
}

TEST_F(ListFixture, NumberingFlagsOfTheFirstRow)
{
    S.Set(Ctl::Combo1, 5, "4");
    Row(1, "1A~R", "h1");
    Row(2, "2A", "");
    Row(4, "3A", "");
    BuildLoadStepList(S, *K, F);
    ASSERT_EQ(K->NumLoadSteps, 4);
    // With ~R the second number counts down to 1 at the last step, so step 1 of 4 shows 4. The
    // flag itself is not shown.
    EXPECT_EQ(Entries()[0], "1: 4: 1A_h1");
    EXPECT_EQ(Entries()[1], "2: 3: 2A");

    S.Set(Ctl::Combo1, 5, "5");
    Row(1, "1A~R0", "");
    Row(5, "4A", "");
    S.SetGrid(7, 3, 1, "Named");
    BuildLoadStepList(S, *K, F);
    // With ~R0 the countdown ends at 0, so step 1 of 5 shows 4. The named step 2 gets no second
    // number, while the empty step 3 keeps its own. The 3A of step 4 is still there from the first
    // half of the test.
    std::vector<std::string> want = {"1: 4: 1A", "2: Named", "3: 2: ", "4: 1: 3A", "5: 0: 4A"};
    EXPECT_EQ(Entries(), want);
}

TEST_F(ListFixture, EmptyTablesGiveOneLoadStep)
{
    BuildLoadStepList(S, *K, F);
    EXPECT_EQ(K->NumLoadSteps, 1);
    EXPECT_EQ(Entries(), std::vector<std::string>{"1: "});
    S.Uncheck(Ctl::chkDoNotUseLSClr);
    S.SetGrid(7, 3, 4, "12"); // a clearance without a name does not count
    BuildLoadStepList(S, *K, F);
    EXPECT_EQ(K->NumLoadSteps, 1);
}

TEST_F(ListFixture, MoreThan150StepsIsAnErrorButTheListIsKept)
{
    S.MakeGrid(Ctl::MSFlexGrid1, 4, 201, 4);
    S.Set(Ctl::Combo1, 5, "200");
    for (int n = 1; n <= 151; ++n)
        Row(n, "1A", "");
    BuildLoadStepList(S, *K, F);
    // The count follows the 151 filled rows, not the 200 of the box, and exceeding 150 sets the
    // error without shortening the list.
    EXPECT_EQ(K->NumLoadSteps, 151);
    EXPECT_EQ(Entries().size(), 151u);
    EXPECT_FALSE(F.Success);
    EXPECT_EQ(F.Message, "Maximum number of load steps in this version of Zolt is 150, but you currently have 151.\r\n");
}

TEST_F(ListFixture, CountBeyondTheTableDoesNotOverrunIt)
{
    S.Set(Ctl::Combo1, 5, "500");
    Row(50, "1A", "");
    BuildLoadStepList(S, *K, F);
    EXPECT_EQ(K->NumLoadSteps, 50);
    S.Uncheck(Ctl::chkDoNotUseLSClr);
    // Row 201 of grid 7 is step 200, one row lower than in grid 4, so the count is 200 even though
    // the box asks for 500.
    S.SetGrid(7, 201, 1, "last");
    BuildLoadStepList(S, *K, F);
    EXPECT_EQ(K->NumLoadSteps, 200);
}

TEST_F(ListFixture, OmitMarksAndNoStepToShow)
{
    Row(1, "1A", "", "X");
    Row(2, "2A", "", "x"); // only the capital X omits
    BuildLoadStepList(S, *K, F);
    EXPECT_FALSE(S.ItemChecked(Ctl::lstLoadSteps, 0));
    EXPECT_TRUE(S.ItemChecked(Ctl::lstLoadSteps, 1));
    EXPECT_TRUE(F.Success);

    // Row 1 still carries its X, so now both steps are omitted, which is an error rather than an
    // empty list.
    Row(2, "2A", "", "X");
    AnalysisFindings all;
    BuildLoadStepList(S, *K, all);
    EXPECT_FALSE(all.Success);
    EXPECT_EQ(all.Message, "No load steps to show!\r\n");
}

TEST_F(ListFixture, DeactivationWarningsReadWholeCylinderNumbers)
{
    // Both tokens name cylinder 10. Reading only the first digit would wrongly blame cylinder 1,
    // whose tokens h1 and c1 are prefixes of these.
    Row(1, "", "h10c10");
    BuildLoadStepList(S, *K, F);
    EXPECT_EQ(F.Warning,
              "At least one cylinder (Cyl#10) has been fully deactivated -- beware of heating issues.\r\n"
              "At least one cylinder (Cyl#10) has a deactivated crank end -- end deactivators should be "
              "FAIL-SAFE-LOADED! (Run Safe Operating Map Report)\r\n");

    // Cylinder 1's tokens typed after cylinder 10's still count.
    Row(1, "", "h10 h1c1");
    AnalysisFindings after;
    BuildLoadStepList(S, *K, after);
    EXPECT_NE(after.Warning.find("(Cyl#1) has been fully deactivated"), std::string::npos) << after.Warning;

    S.Uncheck(Ctl::chkDoNotUseLSClr);
    K->NumCylinders = 2;
    S.SetGrid(7, 2, 1, "Step one");
    // Columns 2 and 3 hold the two clearances of cylinder 1. Those of cylinder 2 follow in columns
    // 4 and 5 and stay empty here.
    S.SetGrid(7, 2, 2, "10");
    S.SetGrid(7, 2, 3, "12");
    // cylinder 2: both clearance cells empty reads as fully deactivated
    AnalysisFindings alt;
    BuildLoadStepList(S, *K, alt);
    EXPECT_NE(alt.Warning.find("(Cyl#2) has been fully deactivated"), std::string::npos);
    EXPECT_NE(alt.Warning.find("(Cyl#2) has a deactivated crank end"), std::string::npos);
}

TEST_F(ListFixture, DeviceTableRules)
{
    K->NumCylinders = 1;
    S.SetGrid(3, 3, 1, "-5");
    S.SetGrid(3, 3, 2, "40");
    S.SetGrid(3, 4, 2, "40");
    S.SetGrid(3, 4, 3, "-5");
    S.SetGrid(3, 5, 3, "9001");
    S.SetGrid(3, 6, 4, "2");
    S.SetGrid(3, 7, 5, "-1"); // cylinder 2 is not in the unit
    BuildLoadStepList(S, *K, F);
    // Each message appears once, although two cells are negative and two hold 40. The limits are
    // exceeded by 40 against 30 % and by 9001 against 9000.
    EXPECT_EQ(F.Message,
              "Negative numbers not allowed in Load Device Definitions!\r\n"
              "At least one Additional Fixed Clearance has excessively high clearance value (over 30%)!\r\n"
              "At least one volume unloading devices has excessively high volume (over 9000 in\xC2\xB3)!\r\n"
              "Additional Fixed Clearances are no longer supported!\r\n");
}

TEST_F(ListFixture, DeviceLetterOutsideTheAlphabetIsLeftToTheTransfer)
{
    // The list is built; the transfer into the record refuses the reference.
    Row(1, "1A 2-", "");
    BuildLoadStepList(S, *K, F);
    EXPECT_TRUE(F.Success);
    EXPECT_EQ(F.Message, "");
    EXPECT_EQ(K->NumLoadSteps, 1);
}

TEST(LoadStepSyntax, EndTokensAndDeviceReferences)
{
    // Tokens in any order: the cylinder-10 token ahead of cylinder 1's
    // hides neither.
    struct Token {
        const char* text;
        char end;
        int cyl;
        bool found;
    };
    const Token tokens[] = {
        {"h1 h10", 'h', 1, true},    {"h10", 'h', 1, false},     {"h10 h1", 'h', 1, true},
        {"h10h1", 'h', 1, true},     {"h10", 'h', 10, true},     {"h10 h1", 'h', 10, true},
        {"c10c1", 'c', 1, true},     {"h10 c1", 'h', 1, false},  {"h2c2  h3", 'h', 3, true},
        {"h2c2  h3", 'c', 3, false}, {"h10 c1 h10", 'h', 1, false},
    };
    for (const Token& t : tokens)
        EXPECT_EQ(HasEndToken(t.text, t.end, t.cyl), t.found) << t.text << " " << t.end << t.cyl;

    struct Case {
        const char* text;
        DeviceParse result;
        std::vector<std::pair<int, char>> refs;
    };
    // A number takes exactly one letter, so the B of 1AB is passed over. Cylinders 0 and 11 are
    // dropped without an error, and reading stops at a semicolon. References found before a
    // failure are kept, as in 1A2. The characters >, ? and @ count as letters, but =, the one just
    // before them in ASCII, does not.
    const Case cases[] = {
        {"1A2B 10C", DeviceParse::Ok, {{1, 'A'}, {2, 'B'}, {10, 'C'}}},
        {"1AB", DeviceParse::Ok, {{1, 'A'}}},
        {"0A", DeviceParse::Ok, {}},
        {"11A", DeviceParse::Ok, {}},
        {"1a;2B", DeviceParse::Ok, {{1, 'A'}}},
        {"1E 1D", DeviceParse::Ok, {{1, 'E'}, {1, 'D'}}},
        {"3", DeviceParse::MissingLetter, {}},
        {"1A2", DeviceParse::MissingLetter, {{1, 'A'}}},
        {"1-", DeviceParse::BadLetter, {}},
        {"-1A", DeviceParse::BadLetter, {}},
        {"1 A", DeviceParse::BadLetter, {}},
        {"1@2?3>", DeviceParse::Ok, {{1, '@'}, {2, '?'}, {3, '>'}}},
        {"1=", DeviceParse::BadLetter, {}},
    };
    for (const Case& c : cases) {
        std::vector<DeviceRef> refs;
        EXPECT_EQ(ParseDeviceRefs(c.text, refs), c.result) << c.text;
        // The references are copied into pairs so that one comparison covers their number, order
        // and content.
        std::vector<std::pair<int, char>> got;
        for (auto& r : refs)
            got.push_back({r.Cyl, r.Letter});
        EXPECT_EQ(got, c.refs) << c.text;
    }
}

} // namespace

// The solenoid map counts one solenoid per device and per deactivated end as
// the analysis reads them: the first row's numbering flag and a note after
// ";" are no devices, and "1a" is device A of cylinder 1 as "1A" is.
TEST(LoadStepSyntax, SolenoidsAreTheDevicesAndEndsTheAnalysisReads)
{
    const std::pair<const char*, const char*> rows[] = {
        {"1A2B ~R", ""},                  // numbering flag of the first row
        {"1a; spare for 3C and 4D", ""},  // a note after ";"
        {"1A 2B", "h1"},
        {"10A", "c10 ;spare"},
    };
    std::vector<std::string> defs;
    for (const auto& [devices, ends] : rows)
        defs.push_back(SolenoidDefinition(devices, ends));
    EXPECT_EQ(SolenoidsChanged(defs[0], defs[1]), 1); // 2B closes
    EXPECT_EQ(SolenoidsChanged(defs[0], defs[2]), 1); // the head end of cylinder 1
    // One solenoid closes and two open, yet the expected figure is 2 and not 3: the two directions
    // are not added together.
    EXPECT_EQ(SolenoidsChanged(defs[1], defs[3]), 2); // 1A out, 10A and C10 in
    EXPECT_EQ(SolenoidsChanged(defs[0], defs[0]), 0);
    EXPECT_EQ(CountSolenoids(defs), 5); // 1A, 2B, H1, 10A, C10
    // Cells of any case count once.
    EXPECT_EQ(CountSolenoids(std::vector<std::string>{"1A", "1a", "h1", "H1"}), 2);
}
