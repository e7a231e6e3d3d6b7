// The print options' texts: the settings file, the raw data export, the
// suggested Y range and the plain-text sheets.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "graphs/core/CurveSweep.h"
#include "graphs/print/core/PrintOptions.h"
#include "graphs/print/core/PrintSettingsFile.h"
#include "graphs/print/core/PrintSheets.h"
#include "graphs/print/core/RawGraphExport.h"
#include "kernel/Kernel.h"

using namespace zolt;

namespace {

// Sets 36 controls: 7 boxes, 8 texts, 10 suction and 10 discharge pressures and the thickness. The
// last five discharge values are empty, so blank lines take part in the round trip. Later tests
// find the line they alter by these values ("1250", "250.5", the final " 2", the " 1" before
// "10"), so a change here must be carried into their searches.
PrintOptionsState FullState()
{
    PrintOptionsState st;
    st.Check = {1, 0, 1, 1, 0, 1, 1};
    st.Text = {"Station 7, east", "Unit 12", "2", "1250", "250.5", "1100", "10", "90"};
    for (int k = 0; k < 10; ++k) {
        st.Suction[static_cast<std::size_t>(k)] = std::to_string(10 * k);
        st.Discharge[static_cast<std::size_t>(k)] = k < 5 ? std::to_string(500 + 10 * k) : "";
    }
    st.Thickness = 2;
    return st;
}

// The first n lines of a settings text.
std::string FirstLines(const std::string& text, int n)
{
    // Each pass moves just past one line end. The text must hold at least n lines: a failed find
    // returns npos, and npos + 2 wraps round to 1.
    std::size_t at = 0;
    for (int i = 0; i < n; ++i)
        at = text.find("\r\n", at) + 2;
    return text.substr(0, at);
}

} // namespace

TEST(PrintSettingsFile, WriteReadWriteRoundTripKeepsEveryControl)
{
    const PrintOptionsState st = FullState();
    const std::string text = PrintSettingsText(st);
    // Box states are written as numbers with a leading space, texts as they stand. The comma in
    // "Station 7, east" gets no quotes, because a line holds exactly one value.
    EXPECT_EQ(FirstLines(text, 8), " 1\r\n 0\r\n 1\r\n 1\r\n 0\r\n 1\r\nStation 7, east\r\nUnit 12\r\n");
    PrintOptionsState back;
    // The result is the number of lines taken, here one for each of the 7 + 8 + 20 + 1 controls.
    EXPECT_EQ(ReadPrintSettings(text, back), 36);
    EXPECT_EQ(back.Check, st.Check);
    EXPECT_EQ(back.Text, st.Text);
    EXPECT_EQ(back.Suction, st.Suction);
    EXPECT_EQ(back.Discharge, st.Discharge);
    EXPECT_EQ(back.Thickness, 2);
    // Writing the read state again also catches differences in number format or line order that
    // comparing the fields would not show.
    EXPECT_EQ(PrintSettingsText(back), text);
}

TEST(PrintSettingsFile, ShorterFilesLeaveTheirMissingControlsAlone)
{
    const std::string text = PrintSettingsText(FullState());
    // The marker values differ from those in the file, so a control that was wrongly overwritten
    // shows up at once.
    PrintOptionsState keep;
    keep.Text[6] = "keep-left";
    keep.Text[7] = "keep-right";
    keep.Thickness = 3;

    PrintOptionsState st33 = keep;
    EXPECT_EQ(ReadPrintSettings(FirstLines(text, 33), st33), 33);
    EXPECT_EQ(st33.Check[6], 1);
    EXPECT_EQ(st33.Suction[9], "90");
    EXPECT_EQ(st33.Text[6], "keep-left");
    EXPECT_EQ(st33.Text[7], "keep-right");
    EXPECT_EQ(st33.Thickness, 3);

    PrintOptionsState st35 = keep;
    ReadPrintSettings(FirstLines(text, 35), st35);
    EXPECT_EQ(st35.Text[6], "10");
    EXPECT_EQ(st35.Text[7], "90");
    EXPECT_EQ(st35.Thickness, 3);

    // Five lines end before the sixth box, whose marker 2 must survive although the box itself
    // belongs to the first group.
    PrintOptionsState st5 = keep;
    st5.Check[5] = 2;
    ReadPrintSettings(FirstLines(text, 5), st5);
    EXPECT_EQ(st5.Check[0], 1);
    EXPECT_EQ(st5.Check[5], 2);
}

TEST(PrintSettingsFile, OddLinesReadTolerantly)
{
    std::string text = PrintSettingsText(FullState());
    // A comma typed in a box stays in it and never moves the later lines.
    text.replace(text.find("1250\r\n"), 4, "1,250");
    // Quotes around a value go.
    text.replace(text.find("250.5"), 5, "\"250.5\"");
    struct Case {
        const char* line36;
        int thickness;
    };
    // Of these, just 3 is accepted as a thickness. A number outside the range (4, -1) and a text
    // that is no number all end as 0.
    for (const Case& k : {Case{" 3", 3}, Case{"4", 0}, Case{"-1", 0}, Case{"x", 0}}) {
        SCOPED_TRACE(k.line36);
        std::string t = text;
        // The thickness is the last line written, so the search runs from the end. The two
        // characters replaced are the space and the digit; the line end stays.
        t.replace(t.rfind(" 2\r\n"), 2, k.line36);
        PrintOptionsState st;
        ReadPrintSettings(t, st);
        EXPECT_EQ(st.Text[3], "1,250");
        EXPECT_EQ(st.Text[4], "250.5");
        EXPECT_EQ(st.Text[5], "1100");
        EXPECT_EQ(st.Suction[0], "0");
        EXPECT_EQ(st.Thickness, k.thickness);
    }
}

TEST(PrintSettingsFile, StateLinesReadAsNumbers)
{
    // A state line is read as a number, text that is none as 0, and taken to
    // the nearest whole number; one that is no check box state (below 0 or
    // above 2) leaves the box as it was.
    const std::string text = PrintSettingsText(FullState());
    struct Case {
        const char* line;
        int state; // -1: the box keeps its state
    };
    // Rounding comes before the range check: 1.6 becomes 2 and is accepted, 0.4 becomes 0, while
    // 3, -1 and 1E+9 stay out of range and change nothing.
    const Case cases[] = {{"", 0},     {"yes", 0},  {" 1 ", 1},  {"1.4", 1}, {"0.4", 0},
                          {"2", 2},    {"1.6", 2},  {"3", -1},   {"-1", -1}, {"1E+9", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        for (const int line : {1, 33}) {
            std::string t = text;
            t.replace(line == 1 ? 0 : t.rfind("\r\n 1\r\n10\r\n") + 2, 2, c.line);
            PrintOptionsState st;
            const std::size_t box = line == 1 ? 0 : 6;
            st.Check[box] = 7; // marks a box left as it was
            ReadPrintSettings(t, st);
            EXPECT_EQ(st.Check[box], c.state < 0 ? 7 : c.state) << "line " << line;
        }
    }
}

namespace {

// Two load steps over a sweep of 4 intervals, suction 20..60 psig; load step
// 3 is not plotted and its table row holds numbers of an older sweep.
struct ExportFixture {
    // The inputs hold plain pointers to these two objects, so the fixture has to outlive every
    // export made from them.
    std::unique_ptr<Kernel> K = std::make_unique<Kernel>();
    std::unique_ptr<CurveTables> T = std::make_unique<CurveTables>();
    RawExportInputs in;

    ExportFixture()
    {
        UnitData& u = K->Unit(1);
        K->NumLoadSteps = 3;
        // With 4 intervals the suction sweep steps by (60 - 20) / 4 = 10 psig and the discharge
        // sweep by (1000 - 200) / 4 = 200 psig. These are the row headings the tests expect.
        u.MinPs = 20;
        u.MaxPs = 60;
        u.MinPd = 200;
        u.MaxPd = 1000;
        u.MaxAllowedLoadBHP = 1000;
        u.LoadSteps(1).Selected = True;
        u.LoadSteps(2).Selected = True;
        T->PointCount = 4;
        // Load step 1 covers the edge cases: 1000.4 lies just above the allowed 1000, and its last
        // point has no value. Load step 2 is valid throughout.
        const float loads[2][5] = {{600, 700, 800, 1000.4f, CurveTables::Invalid}, {300, 350.25f, 400, 450, 500}};
        for (int i = 1; i <= 3; ++i)
            for (int p = 0; p <= 4; ++p) {
                T->Load(i, p) = i == 3 ? 999.0f : loads[i - 1][p];
                // Flow depends on the point alone, from 1.0 at point 0 to 3.0 at point 4, so a
                // flow cell tells which point it was read from.
                T->Flow(i, p) = i == 3 ? 9.0f : 1.0f + 0.5f * p;
            }
        in.TabCaption = "Ps vs. Load";
        in.DateText = "Monday, December 14, 2026";
        in.TimeText = "12:30";
        in.OpCond = {"40", "900", "1000", "80"};
        in.LoadStepTexts = {"FL:full", "2", "HL:half"};
        in.K = K.get();
        in.Curves = T.get();
    }
};

} // namespace

TEST(RawGraphExport, CurvePageGoldenText)
{
    ExportFixture f;
    // Load step 3 keeps its LS-HL heading but its cells stay empty, which is why the rows end in a
    // tab; a 999 there would mean the old numbers leaked out. The part of each list text before
    // the colon becomes the heading. The load of 1000.40 is printed although it exceeds the
    // allowed 1000.
    const std::string expected = "Graph:\tPs vs. Load\r\n"
                                 "Date:\tMonday, December 14, 2026\r\n"
                                 "Time:\t12:30\r\n"
                                 " \r\n"
                                 "Ts (\xC2\xB0" "F):\t80\r\n"
                                 "Speed:\t1000\r\n"
                                 "Pd (psig):\t900\r\n"
                                 " \r\n"
                                 "Far left column lists Suction Pressures (psig), while other columns are Load (BHP) values for various load steps.\r\n"
                                 " \r\n"
                                 "Pressure\tLS-FL\tLS-2\tLS-HL\r\n"
                                 "20.0\t600.00\t300.00\t\r\n"
                                 "30.0\t700.00\t350.25\t\r\n"
                                 "40.0\t800.00\t400.00\t\r\n"
                                 "50.0\t1000.40\t450.00\t\r\n"
                                 "60.0\t\t500.00\t\r\n";
    EXPECT_EQ(RawGraphDataText(f.in), expected);
}

TEST(RawGraphExport, FlowCellsNeedALoadWithinTheAllowedBand)
{
    ExportFixture f;
    f.in.Tab = 3;
    f.in.TabCaption = "Pd vs Flow";
    f.in.UnClipped = true;
    const std::string text = RawGraphDataText(f.in);
    // Both searches must give the same position: the warning begins right after the first line
    // end, between the Graph and Date lines.
    EXPECT_EQ(text.find("***WARNING: THIS DATA IS NOT CLIPPED FOR VALID OPERATING RANGES***\r\nDate:"),
              text.find("\r\n") + 2);
    EXPECT_NE(text.find("Ps (psig):\t40\r\n"), std::string::npos);
    EXPECT_NE(text.find("Discharge Pressures (psig), while other columns are Flow (MMscfd) values"), std::string::npos);
    // 1000.4 BHP is below 1.0005 x 1000: kept; the invalid load gives an empty cell.
    EXPECT_NE(text.find("\r\n800.0\t2.50\t2.50\t\r\n1000.0\t\t3.00\t\r\n"), std::string::npos);
    // Lowering the limit to 999 moves the cut to 999 x 1.0005 = 999.4995. The 1000.4 BHP at point
    // 3 now exceeds it and its flow cell empties, while load step 2 with 450 BHP keeps its 2.50.
    f.K->Unit(1).MaxAllowedLoadBHP = 999;
    EXPECT_NE(RawGraphDataText(f.in).find("\r\n800.0\t\t2.50\t\r\n"), std::string::npos);
}

TEST(RawGraphExport, MapHasHalfTheSweepPointsASide)
{
    ExportFixture f;
    f.in.Tab = 4;
    // The index counts from 0, so 1 is printed as load step 2.
    f.in.LoadStepIndex = 1;
    f.T->PointCount = 101;
    // The load names its suction index, so swapped arguments would be noticed: the first row must
    // read empty, then 101.00. The zeros on the diagonal stand for points without a load and give
    // empty cells.
    f.in.GridLoad = [](int s, int d) { return s == d ? 0.0f : 100.0f + s; };
    const std::string text = RawGraphDataText(f.in);
    EXPECT_NE(text.find("Load Step:\t2\r\n \r\nRows = Discharge Pressures (psig): Columns = Suction Pressures.\r\n"),
              std::string::npos);
    const std::size_t head = text.find("Pressures\t");
    const std::string table = text.substr(head);
    int rows = 0;
    // Each row ends in a line end, so counting these from the heading to the end of the text
    // counts the rows and shows that nothing follows the table.
    for (std::size_t at = 0; (at = table.find("\r\n", at)) != std::string::npos; at += 2)
        ++rows;
    EXPECT_EQ(rows, 52); // the header and 51 rows
    const std::string header = table.substr(0, table.find("\r\n"));
    EXPECT_EQ(std::count(header.begin(), header.end(), '\t'), 51);
    // The last column stops short of the range's end: 20 + 100 x 40 / 101.
    EXPECT_EQ(header.substr(header.rfind('\t') + 1), "59.6");
    EXPECT_EQ(table.substr(table.find("\r\n") + 2, 13), "200.0\t\t101.00");
}

TEST(PrintOptions, SuggestScaleRoundsToFiftySteps)
{
    auto K = std::make_unique<Kernel>();
    auto T = std::make_unique<CurveTables>();
    K->NumLoadSteps = 2;
    K->Unit(1).LoadSteps(1).Selected = True;
    T->PointCount = 2;
    struct Case {
        float lo, hi, top, bottom;
    };
    // In each case top and bottom lie a multiple of 50 apart, for example 53 - 3 or 160 - 110, and
    // the bottom does not go below 0.
    for (const Case& k : {Case{3.2f, 47.9f, 53, 3}, Case{120, 130, 160, 110}, Case{2, 9, 50, 0},
                          Case{1000, 90000, 89000, 0}}) {
        SCOPED_TRACE(k.hi);
        T->Load(1, 0) = k.lo;
        // A point without a value between two valid ones must not enter the smallest or largest
        // value.
        T->Load(1, 1) = CurveTables::Invalid;
        T->Load(1, 2) = k.hi;
        T->Load(2, 0) = 1e6f; // not plotted
        const auto r = SuggestScale(*K, *T, false);
        ASSERT_TRUE(r);
        EXPECT_FLOAT_EQ(r->Top, k.top);
        EXPECT_FLOAT_EQ(r->Bottom, k.bottom);
    }
    K->Unit(1).LoadSteps(1).Selected = False;
    // With no load step plotted there is nothing to scale, so the result is empty instead of some
    // default range.
    EXPECT_FALSE(SuggestScale(*K, *T, false));
}

TEST(PrintOptions, ScalePreviewLabels)
{
    EXPECT_EQ(YScaleLabels("1000", "0"),
              (std::array<std::string, 6>{"1000.00", "800.00", "600.00", "400.00", "200.00", "0.00"}));
    // Equal ends would give an axis without height, so the top is raised by 1. A blank end, as in
    // the next check, gives empty labels.
    EXPECT_EQ(YScaleLabels("50", "50")[0], "51.00");
    EXPECT_EQ(YScaleLabels(" ", "0")[0], "");
    EXPECT_FLOAT_EQ(CapacityIncrement("10", true), 0.1f);
    EXPECT_FLOAT_EQ(CapacityIncrement("5", false), -5.0f);
}

TEST(PrintSheets, StandardMethodSheet)
{
    LoadStepSheetInputs in;
    in.UnitName = "Unit 12";
    in.LongDate = "Monday, December 14, 2026";
    in.NumLoadSteps = 3;
    in.LoadStepTexts = {"1", "2:ABCDE:x", "3"};
    // Rows are load steps counted from 1; column 0 is the number and columns 1 and 2 the devices.
    // The blank of row 3 stands for a step without devices.
    in.Unloading = [](int r, int c) {
        if (c == 0)
            return std::to_string(r);
        if (r == 3)
            return std::string(" ");
        return std::string(c == 1 ? "HE1" : "CE2");
    };
    const auto pages = LoadStepSheets(in);
    ASSERT_EQ(pages.size(), 1u);
    const auto& l = pages[0].Lines;
    // Nine heading lines, three load steps and one separator, which falls between steps 2 and 3.
    ASSERT_EQ(l.size(), 9u + 4u);
    EXPECT_EQ(l[2].Text, "    Load Step Definition Sheet");
    EXPECT_TRUE(l[2].Bold);
    EXPECT_EQ(l[5].Text, "    Unit ID: Unit 12");
    EXPECT_EQ(l[8].Text, "    LS# / User#" + std::string(2, ' ') + "Volume Unloading" + std::string(36, ' ') + "End Deactivation");
    // The devices start at offsets 17 and 69, exactly below their headings: 6 + 1 + 10 = 17, then
    // 3 + 49 more.
    EXPECT_EQ(l[9].Text, "      1          HE1" + std::string(49, ' ') + "CE2");
    // From "2:ABCDE:x" the middle field is taken and cut to its last three letters.
    EXPECT_EQ(l[10].Text.substr(0, 17), "      2 / CDE    ");
    EXPECT_EQ(l[11].Text, "    " + std::string(90, '='));
    EXPECT_EQ(l[12].Text.substr(0, 8), "      3 ");
}

TEST(PrintSheets, AlternateMethodPrintsNamesThenTheClearanceTable)
{
    LoadStepSheetInputs in;
    in.StandardMethod = false;
    in.NumLoadSteps = 2;
    in.NumCylinders = 2;
    in.ClearanceRows = 13;
    // Row 1 holds the headings, so load step n stands in row n + 1. Each cylinder adds an HE and a
    // CE column after the number and the name.
    in.Clearance = [](int r, int c) -> std::string {
        if (r == 1)
            return c == 0 ? "LS#:" : c == 1 ? "Name" : (c % 2 == 0 ? "HE" : "CE");
        if (r > 3)
            return "";
        return c == 0 ? std::to_string(r - 1) : c == 1 ? "Step" + std::to_string(r - 1) : "12.5";
    };
    const auto pages = LoadStepSheets(in);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].Lines[9].Text, "    " + std::string(90, '='));
    EXPECT_EQ(pages[0].Lines[10].Text, "    1 = User Load Step Name: Step1");
    const auto& t = pages[1];
    EXPECT_TRUE(t.Landscape);
    EXPECT_EQ(t.Lines[2].Text, "    Clearance Cylinder by Load Step Information");
    EXPECT_EQ(t.Lines[8].Text, "    LS#:    Name    HE      CE      HE      CE      ");
    // Two fixed columns and two per cylinder make 6 columns of 8 characters, 48, behind the margin
    // of 4.
    EXPECT_EQ(t.Lines[9].Text.size(), 4u + 48u);
    EXPECT_EQ(t.Lines[10].Text, "    " + std::string(56, '='));
    // Rows 4 to 13 are empty: only the separator after row 12 is printed.
    ASSERT_EQ(t.Lines.size(), 8u + 3u + 1u + 1u);
    EXPECT_EQ(t.Lines.back().Text, "    " + std::string(56, '='));
}

TEST(PrintSheets, ClearanceColumnsKeepLongNumbersWholeAndApart)
{
    LoadStepSheetInputs in;
    in.StandardMethod = false;
    in.NumLoadSteps = 1;
    in.NumCylinders = 2;
    in.ClearanceRows = 2;
    in.Clearance = [](int r, int c) -> std::string {
        if (r == 1)
            return c == 0 ? "LS#:" : c == 1 ? "Name" : (c % 2 == 0 ? "HE" : "CE");
        // The longest cell plus one space sets a clearance column's width, with 8 as the least: 9
        // characters give 10, 8 give 9. The row is then 8 + 8 + 10 + 9 + 8 + 8 = 51 wide and the
        // separator 8 longer, 59.
        const char* cells[] = {"1", "A long step name", "1234.5678", "125.4375", "98.5", "-1"};
        return cells[c];
    };
    const auto pages = LoadStepSheets(in);
    const auto& t = pages[1];
    // The volume column takes 10 characters, the next one 9; the name stays cut at 8.
    EXPECT_EQ(t.Lines[8].Text, "    LS#:    Name    HE        CE       HE      CE      ");
    EXPECT_EQ(t.Lines[9].Text, "    1       A long s1234.5678 125.4375 98.5    -1      ");
    EXPECT_EQ(t.Lines[10].Text, "    " + std::string(59, '='));
}

TEST(PrintSheets, NamesAreCutBetweenLettersNotInsideOne)
{
    LoadStepSheetInputs in;
    in.StandardMethod = false;
    in.NumLoadSteps = 1;
    in.NumCylinders = 1;
    in.ClearanceRows = 2;
    in.Clearance = [](int r, int c) -> std::string {
        if (r == 1)
            return c == 0 ? "LS#:" : c == 1 ? "Name" : (c % 2 == 0 ? "HE" : "CE");
        const char* cells[] = {"1", "Kühlerstufe Öl", "12.5", "0"};
        return cells[c];
    };
    const auto pages = LoadStepSheets(in);
    // The cut counts letters, not bytes: "Kühlerst" is 8 letters but 9 bytes in UTF-8. The padding
    // must count the same way or the next column would shift.
    EXPECT_EQ(pages[1].Lines[9].Text, "    1       Kühlerst12.5    0       ");

    // This variable does not hide the namespace: a name before :: is looked up among namespaces
    // and types only, so std::string in the lambda below still compiles.
    LoadStepSheetInputs std;
    std.NumLoadSteps = 1;
    std.LoadStepTexts = {"1:ÖÖÖÖ:x"};
    std.Unloading = [](int, int c) { return c == 0 ? std::string("1") : std::string("HE1"); };
    const auto sheet = LoadStepSheets(std);
    // The device column still starts at letter 18.
    EXPECT_EQ(sheet[0].Lines[9].Text.substr(0, 23), "      1 / ÖÖÖ    HE1");
}

TEST(PrintSheets, IdentifierPageLettersMatchTheMapsContours)
{
    const SheetPage p = IdentifierPage(800, "today");
    // Eight heading lines, then one line for each letter from U down to A, 21 in all. The list
    // runs from the full 800 BHP to 0.
    ASSERT_EQ(p.Lines.size(), 8u + 21u);
    EXPECT_EQ(p.Lines[6].Text, "              ID  Load   (Percent of Rated Load)");
    EXPECT_EQ(p.Lines[8].Text, "               U  800     (100.00%)");
    EXPECT_EQ(p.Lines.back().Text, "               A  0       (0.00%)");
}
