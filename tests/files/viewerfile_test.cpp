#include "files/ViewerFile.h"

#include "KernelFileFixture.h"

#include <gtest/gtest.h>

using namespace zolt;
using namespace zolt::test;

namespace {

ViewerSectionInput SixSteps()
{
    ViewerSectionInput in;
    const char* names[] = {"1: FULL", "2: HALF", "3: OFF", "4: A", "5: B", "6: C"};
    for (int j = 0; j < 6; ++j)
        in.LoadSteps.push_back({names[j], j != 1 && j != 4, " a" + std::to_string(j), " 1h "});
    in.AmbientTempF = 65;
    in.AtmPressPSIA = 14.696f;
    in.SourceProgram = "Zolt";
    in.Notes = "A\r\nB";
    in.ReservedDate = "2026-12-14 05:00:00";
    in.ProgramVersion = "4.11.13";
    in.MiscItems.resize(64);
    in.MiscItems[0] = {"\"Site\"", "North field"};
    return in;
}

std::vector<std::string> Lines(const std::string& s) { return SplitLines(s); }

} // namespace

TEST(ViewerSection, SkippedStepsAndTheirNumbering)
{
    ViewerSectionInput in = SixSteps();
    in.SkipUnchecked = true;
    in.Exceptions = {{2, 1, 0.85f, 1}, {5, 3, 1, -0.5f}};
    auto l = Lines(ViewerSectionText(in));
    EXPECT_EQ(l[0], "\"=====ZOLT VIEWER=====\"");
    EXPECT_EQ(l[1], "\"004\"");
    EXPECT_EQ(l[2], "4");
    EXPECT_EQ(l[3], "\"1: FULL\"");
    EXPECT_EQ(l[4], "\"3: OFF\"");
    EXPECT_EQ(l[7], "65");
    EXPECT_EQ(l[8], "14.696");
    EXPECT_EQ(l[9].size(), 130u);
    EXPECT_EQ(l[10], "\"A~\nB\"") << "the line feed stays inside the quotes";
    // After the 56 tuning values and 128 item lines come the exceptions, for
    // every load step under its own number.
    const std::size_t exc = 4 + 206;
    EXPECT_EQ(l[exc - 128], "\"Site\"");
    EXPECT_EQ(l[exc], " 2 ");
    EXPECT_EQ(l[exc + 1], "2, 1, 0.85, 1");
    EXPECT_EQ(l[exc + 2], "5, 3, 1, -0.5");
    EXPECT_EQ(l[exc + 3], "");
    EXPECT_EQ(l[exc + 4], "\"=====LS INFO=====\"");
    EXPECT_EQ(l.back(), "\"4: A5_1h\"");
    EXPECT_EQ(l.size(), exc + 5 + 11 + 4);
}

TEST(ViewerSection, UncheckedStepsAreMarkedWhenKept)
{
    ViewerSectionInput in = SixSteps();
    in.DoNotUseLSClr = true;
    in.Exceptions = {{2, 1, 0.85f, 1}};
    auto l = Lines(ViewerSectionText(in));
    EXPECT_EQ(l[2], "6");
    EXPECT_EQ(l[4], "\"~2: HALF\"");
    const std::size_t afterItems = 6 + 206;
    EXPECT_EQ(l[afterItems], "\"=====LS INFO=====\"");
    EXPECT_EQ(l.back(), "\"6: A5_1h\"");
}

TEST(ViewerSection, DeactivationCodesAndDeviceVolumes)
{
    auto cell = [](int d, int c, bool he) -> std::string {
        if (d == 1 && c == 2)
            return he ? "0" : "125.5";
        if (d == 2 && c == 1)
            return he ? "80.5 in3" : "7";
        if (d == 3 && c == 4)
            return he ? "" : "";
        return he ? "10" : "20";
    };
    ViewerLSInfoTable t = ViewerDeactCodes({"1H", "1C 3H", "1H", ""}, cell, 3);
    EXPECT_EQ(t(0, 1), 3);
    EXPECT_EQ(t(0, 3), 1);
    EXPECT_EQ(t(0, 2), 0);
    EXPECT_EQ(t(0, 10), 0);
    EXPECT_EQ(t(1, 2), -126);
    EXPECT_EQ(t(2, 1), 80);
    EXPECT_EQ(t(1, 4), 0) << "beyond the cylinder count";
}

TEST(ViewerSection, NamesComeBackFromTheSection)
{
    auto K = MakeUnit(1, 1, 3, 1, 2);
    KernelFileCompanions C;
    ViewerSectionInput in = SixSteps();
    in.LoadSteps.resize(3);
    in.LoadSteps[1].ListText = "2: HALF";
    in.LoadSteps[2].ListText = "no colon here ";
    in.LoadSteps[1].Checked = false;
    std::string text = KernelFileText(*K, C, {}) + ViewerSectionText(in);
    EXPECT_EQ(text.substr(0, 4), "A004");
    auto names = ViewerLoadStepNames(text, 3);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "FULL");
    EXPECT_EQ(names[1], "HALF");
    EXPECT_EQ(names[2], "no colon here");
    EXPECT_TRUE(ViewerLoadStepNames(KernelFileText(*K, C, {}), 3).empty());

    // The kernel reader stops at the marker and reads the unit.
    auto K2 = MakeUnit(1, 1, 1, 1, 1);
    KernelReadContext ctx;
    EXPECT_EQ(ReadKernelText(text, *K2, C, ctx).Version, 4);
    EXPECT_EQ(K2->Unit(1).NumLoadSteps, 3);
}

TEST(ViewerSection, ExpressNamesAndRanges)
{
    EXPECT_EQ(ViewerNamesFor("/u/A1.zlt", false).Viewer, "/u/A1.zvf");
    EXPECT_EQ(ViewerNamesFor("/u/A1.zlt", true).Viewer, "/u/A1_EXP.zvf");

    struct Case {
        const char* path;
        const char* problem; // part of the message, "" when it passes
    };
    const Case cases[] = {{"/u/1Unit-A.zlt", ""},
                          {"/u/Unit1.zlt", "start with a digit"},
                          {"/u/1 Unit.zlt", "appropriate filenames"},
                          {"/u/1234567890123456789012345.zlt", "24 or fewer"},
                          {"/u/123456789012345678901234.zlt", ""}};
    for (const auto& c : cases) {
        std::string p = ExpressNameProblem(c.path);
        if (*c.problem == 0)
            EXPECT_EQ(p, "") << c.path;
        else
            EXPECT_NE(p.find(c.problem), std::string::npos) << c.path << ": " << p;
    }

    UnitData u;
    u.MinPs = 5;
    u.MaxPs = 100;
    u.MinPd = 200;
    u.MaxPd = 1000;
    u.MinRPM = 10;
    u.MaxRPM = 1200;
    WidenRangesForExpress(u, 14.7f);
    EXPECT_FLOAT_EQ(u.MinPs, -13.7f);
    EXPECT_FLOAT_EQ(u.MaxPs, 150);
    EXPECT_FLOAT_EQ(u.MinPd, 100);
    EXPECT_FLOAT_EQ(u.MaxPd, 1100);
    EXPECT_FLOAT_EQ(u.MinRPM, 1);
    EXPECT_FLOAT_EQ(u.MaxRPM, 1220);
    EXPECT_FLOAT_EQ(u.MinAmbient, -50);
}
