#include "files/ViewerFile.h"
#include "files/ViewerSectionValues.h"

#include "KernelFileFixture.h"
#include "files/FileValues.h"
#include "foundation/core/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <set>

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

//! What an import of a kernel or viewer text gives: its version, messages, the
//! kernel it leaves written out again, and the load-step names and the values
//! of its section.  A viewer section that the import refuses (cut short, or
//! straying from its layout) makes the whole import fail, as in the window.
struct Import {
    int version = 0;
    bool kernelRead = false; //!< the kernel part was read into the record
    std::string message, kernel;
    std::vector<std::string> names;
    ViewerSectionValues section;
};

Import ImportInto(Kernel& K, const std::string& text, const KernelReadContext& ctx)
{
    KernelFileCompanions C;
    Import r;
    const KernelReadResult read = ReadKernelText(text, K, C, ctx);
    r.version = read.Version;
    r.kernelRead = r.version > 0;
    for (const auto& m : read.Messages)
        r.message += m.Text;
    if (r.version > 0) {
        if (const std::string fault = ViewerSectionFault(text, K.Unit(1).NumLoadSteps); !fault.empty()) {
            r.version = 0;
            r.message += fault;
            return r;
        }
        K.NumStages = K.Unit(1).NumStages;
        r.kernel = KernelFileText(K, C, {});
        r.names = ViewerLoadStepNames(text, K.Unit(1).NumLoadSteps);
        r.section = ReadViewerSectionValues(text);
    }
    return r;
}

//! The same values from two sections (or none from either).
bool SameSectionValues(const ViewerSectionValues& a, const ViewerSectionValues& b)
{
    if (a.Found != b.Found || a.Notes != b.Notes || a.MiscItems.size() != b.MiscItems.size())
        return false;
    for (std::size_t i = 0; i < a.MiscItems.size(); ++i)
        if (a.MiscItems[i].IDName != b.MiscItems[i].IDName || a.MiscItems[i].Data != b.MiscItems[i].Data)
            return false;
    for (int r = 1; r <= 7; ++r)
        for (int k = 0; k <= 7; ++k)
            if (a.AuxTune.Row(r)(k) != b.AuxTune.Row(r)(k))
                return false;
    return true;
}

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
    // After the 56 tuning values and 128 item lines come the exceptions, as
    // the caller numbered them.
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

TEST(ViewerSection, EveryCellOfTheUnloadingTable)
{
    ViewerSectionInput in = SixSteps();
    for (int r = 0; r <= 10; ++r)
        for (int c = 1; c <= 10; ++c)
            in.LSInfo(r, c) = 100 * r + c; // distinct in every row and column, the last ones too
    const auto l = Lines(ViewerSectionText(in));
    const auto marker = std::find(l.begin(), l.end(), "\"=====LS INFO=====\"");
    ASSERT_NE(marker, l.end());
    ASSERT_GE(l.end() - marker, 12);
    for (int r = 0; r <= 10; ++r) {
        std::string row = std::to_string(r);
        for (int c = 1; c <= 10; ++c)
            row += ", " + std::to_string(100 * r + c);
        EXPECT_EQ(marker[r + 1], "\"" + row + "\"") << "unloading table row " << r;
    }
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

TEST(ViewerSection, ValuesOfTheModelReadBack)
{
    ViewerSectionInput in = SixSteps();
    in.Notes = "Site A, north\r\nsecond line";
    in.AuxTune.Row(2)(1) = 0.25f;
    in.AuxTune.Row(7)(7) = -1.5e-05f;
    in.MiscItems[40] = {"Custom", "a, b"};
    in.Exceptions = {{2, 1, 0.85f, 1}, {5, 3, 1, 1.125f}};
    const std::string text = "A004\r\nkernel part\r\n" + ViewerSectionText(in);
    const ViewerSectionValues v = ReadViewerSectionValues(text);
    ASSERT_TRUE(v.Found);
    EXPECT_EQ(v.Notes, "Site A, north\r\nsecond line");
    EXPECT_FLOAT_EQ(v.AuxTune.Row(2)(1), 0.25f);
    EXPECT_FLOAT_EQ(v.AuxTune.Row(7)(7), -1.5e-05f);
    ASSERT_EQ(v.MiscItems.size(), 64u);
    EXPECT_EQ(v.MiscItems[0].IDName, "Site");
    EXPECT_EQ(v.MiscItems[40].Data, "a, b");
    // The idle ends' multipliers come back to the digit, under their steps.
    ASSERT_EQ(v.Exceptions.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(v.Exceptions[i].LoadStep, in.Exceptions[i].LoadStep);
        EXPECT_EQ(v.Exceptions[i].Cylinder, in.Exceptions[i].Cylinder);
        EXPECT_EQ(v.Exceptions[i].HeadEnd, in.Exceptions[i].HeadEnd);
        EXPECT_EQ(v.Exceptions[i].CrankEnd, in.Exceptions[i].CrankEnd);
    }
    in.Exceptions.clear();
    const ViewerSectionValues none = ReadViewerSectionValues("A004\r\nkernel part\r\n" + ViewerSectionText(in));
    EXPECT_TRUE(none.Found);
    EXPECT_TRUE(none.Exceptions.empty());
    // A damaged exception line is named, not read as another multiplier.
    for (const char* damage : {"2, 1, 0,85, 1", "2, 1, 0.85", "0, 1, 0.85, 1"}) {
        std::string damaged = text;
        damaged.replace(damaged.find("2, 1, 0.85, 1"), 13, damage);
        const ViewerSectionValues d = ReadViewerSectionValues(damaged);
        EXPECT_FALSE(d.Found) << damage;
        EXPECT_NE(d.Problem.find("is not a clearance exception"), std::string::npos) << d.Problem;
    }

    // A section cut inside its items, or of another version, gives nothing.
    const std::size_t items = text.find("\"Custom\"");
    ASSERT_NE(items, std::string::npos);
    EXPECT_FALSE(ReadViewerSectionValues(text.substr(0, items)).Found);
    EXPECT_NE(ReadViewerSectionValues(text.substr(0, items)).Problem.find("The file ends inside line"),
              std::string::npos);
    std::string other = text;
    other.replace(other.find("\"004\""), 5, "\"005\"");
    EXPECT_FALSE(ReadViewerSectionValues(other).Found);
    EXPECT_EQ(ViewerSectionFault(other, 6), "") << "a section of another version is not this reader's to judge";
    EXPECT_EQ(ViewerSectionFault(text, 6), "");
}

// A section that strays from its layout before its last value is refused
// naming the line, counted as an editor counts them (the notes' second line
// too): read on, it would leave the tuning, the items and the notes out.
TEST(ViewerSection, AStrayLineOfTheSectionIsNamed)
{
    ViewerSectionInput in = SixSteps();
    in.AuxTune.Row(3)(2) = 0.25f;
    const std::string text = "A004\r\nkernel part\r\n" + ViewerSectionText(in);
    const auto lines = Lines(text);
    const auto lineOf = [&lines](const std::string& l) {
        return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), l) - lines.begin());
    };
    const std::size_t tuning = lineOf("\"=====TUNING=====\""), count = lineOf("\"=====ZOLT VIEWER=====\"") + 2;
    const std::size_t aux = lineOf(" .25 ");
    ASSERT_LT(aux, lines.size());
    const struct {
        std::size_t at;
        const char* damage;
        std::size_t named; // the line the refusal names
        const char* says;
    } cases[] = {
        {aux, " 0,25 ", aux, "\" 0,25 \" holds a comma in its number."},
        {aux, " .25 x", aux, "is not a number of the auxiliary tuning record."},
        {aux + 1, "", aux + 1, "\"\" is not a number of the auxiliary tuning record."},
        {count, "six", count, "\"six\" is not a number of load steps"},
        {count - 1, "\"0,4\"", count - 1, "\"0,4\" is no version of a viewer section"},
        // One load-step line too few: the layout breaks where the tuning part
        // should begin.
        {count, "5", tuning - 2, "\"0\" stands where the tuning part's first line"},
        {tuning, "\"TUNING\"", tuning, "\"TUNING\" stands where"},
    };
    for (const auto& c : cases) {
        auto changed = lines;
        changed[c.at] = c.damage;
        const std::string damaged = JoinLines(changed);
        const ViewerSectionValues v = ReadViewerSectionValues(damaged);
        EXPECT_FALSE(v.Found) << c.damage;
        // The notes "A~<LF>B" are two lines in an editor, one of SplitLines.
        const std::size_t line = c.named + (c.named > lineOf("\"A~\nB\"") ? 2 : 1);
        const std::string fault = ViewerSectionFault(damaged, 6);
        EXPECT_EQ(fault, v.Problem);
        EXPECT_EQ(fault.rfind("Line " + std::to_string(line) + ": ", 0), 0u) << c.damage << ": " << fault;
        EXPECT_NE(fault.find(c.says), std::string::npos) << fault;
    }
}

// The kernel and viewer writers write every value on one line: a line break
// that reached a name, a load step's text, an item or the stamp (through an
// input method, say) is written as a blank, and the file imports again.  Only
// the notes keep their line breaks.
TEST(ViewerSection, WritersKeepEveryValueOnItsLine)
{
    auto K = MakeUnit(1, 1, 2, 1, 2);
    KernelFileCompanions C;
    FillEverything(*K, C);
    K->Unit(1).Name = "North\nStation";
    K->Unit(1).FrameModel = "F\r\n2";
    K->Unit(1).LoadSteps(2).Label = "LS\r2";
    C.SourceProgram = "Source\n";
    ViewerSectionInput in = SixSteps();
    in.LoadSteps.resize(2);
    in.LoadSteps[0] = {"1: FULL\nLOAD", true, "a\nb", "1h\r\n"};
    in.MiscItems[3] = {"ID\n3", "data\r\nmore"};
    in.StampMsg = "Checked\r\nby us";
    in.Notes = "Line one\r\nLine two";
    const std::string text = KernelFileText(*K, C, {}) + ViewerSectionText(in);
    EXPECT_FALSE(filevalues::MixedLineEnd(text)) << filevalues::MixedLineEnd(text).Line;

    auto K2 = MakeUnit(1, 1, 1, 1, 1);
    KernelReadContext ctx;
    ctx.ProgramVersion = "4.11.13";
    const Import r = ImportInto(*K2, text, ctx);
    ASSERT_EQ(r.version, 4) << r.message;
    EXPECT_EQ(K2->Unit(1).Name.Trimmed(), "North Station");
    EXPECT_EQ(K2->Unit(1).FrameModel.Trimmed(), "F 2");
    EXPECT_EQ(K2->Unit(1).LoadSteps(2).Label.Trimmed(), "LS 2");
    EXPECT_EQ(r.names, (std::vector<std::string>{"FULL LOAD", "HALF"}));
    ASSERT_TRUE(r.section.Found);
    EXPECT_EQ(r.section.MiscItems[3].IDName, "ID 3");
    EXPECT_EQ(r.section.MiscItems[3].Data, "data more");
    EXPECT_EQ(r.section.Notes, "Line one\r\nLine two");
    EXPECT_NE(text.find("\r\nChecked by us\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n\"1: A B_1h \"\r\n"), std::string::npos);
}

// A text of the kernel part may read like the section's marker line, bare
// or quoted as the section writes it: the section is the one that follows
// the kernel part, so the text reads back as written, the section's values
// come back and a section cut short is still told.
TEST(ViewerSection, AKernelTextThatReadsLikeTheMarker)
{
    const std::string bare = "=====ZOLT VIEWER=====", quoted = "\"" + bare + "\"";
    enum Field { Name, Frame, Source };
    const struct {
        Field field;
        std::string written, read;
    } cases[] = {
        {Name, bare, bare},     {Name, quoted, quoted},
        {Frame, bare, bare},    {Source, bare, bare},
        {Source, quoted, bare}, // the reader drops the source program's quotes
    };
    ViewerSectionInput in = SixSteps();
    in.LoadSteps.resize(2);
    in.AuxTune.Row(4)(3) = 0.5f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        auto K = MakeUnit(1, 1, 2, 1, 2);
        KernelFileCompanions C;
        FillEverything(*K, C);
        if (c.field == Name)
            K->Unit(1).Name = c.written;
        else if (c.field == Frame)
            K->Unit(1).FrameModel = c.written;
        else
            C.SourceProgram = c.written;
        const std::string text = KernelFileText(*K, C, {}) + ViewerSectionText(in);

        auto K2 = MakeUnit(1, 1, 1, 1, 1);
        KernelReadContext ctx;
        ctx.ProgramVersion = "4.11.13";
        const Import r = ImportInto(*K2, text, ctx);
        ASSERT_EQ(r.version, 4) << r.message;
        KernelFileCompanions C2;
        ASSERT_EQ(ReadKernelText(text, *K2, C2, ctx).Version, 4);
        const std::string back = c.field == Name    ? K2->Unit(1).Name.Trimmed()
                                 : c.field == Frame ? K2->Unit(1).FrameModel.Trimmed()
                                                    : C2.SourceProgram.Trimmed();
        EXPECT_EQ(back, c.read);
        EXPECT_EQ(r.names, (std::vector<std::string>{"FULL", "HALF"}));
        ASSERT_TRUE(r.section.Found);
        EXPECT_EQ(r.section.Notes, "A\r\nB");
        EXPECT_FLOAT_EQ(r.section.AuxTune.Row(4)(3), 0.5f);
        EXPECT_NE(ViewerSectionCut(text.substr(0, text.size() - 3), 2), "") << "the last load-step line cut";
    }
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
    // End tokens as the load-step table writes them: the end, then the
    // cylinder number; "h10" is cylinder 10's, not cylinder 1's.
    ViewerLSInfoTable t = ViewerDeactCodes({"h1", "c1 h3", "H1", "", "h10 c2"}, cell, 3);
    EXPECT_EQ(t(0, 1), 3);
    EXPECT_EQ(t(0, 3), 1);
    EXPECT_EQ(t(0, 2), 2);
    EXPECT_EQ(t(0, 10), 1);
    EXPECT_EQ(t(0, 4), 0);
    EXPECT_EQ(ViewerDeactCodes({"h10", "c10"}, cell, 3)(0, 1), 0);
    EXPECT_EQ(t(1, 2), -126);
    EXPECT_EQ(t(2, 1), 80);
    EXPECT_EQ(t(1, 4), 0) << "beyond the cylinder count";
}

// The ends each analysed load step deactivates, whichever table defined
// them; an omitted cylinder (no bore) is no deactivated end.
TEST(ViewerSection, EndsOfTheAnalysedLoadSteps)
{
    auto K = MakeUnit(1, 3, 2, 3, 2);
    UnitData& u = K->Unit(1);
    for (int c = 1; c <= 2; ++c)
        u.Cylinders(c).HE.BoreIn = 10;
    u.LoadSteps(2).Cyl(2).HEDeact = True;
    u.LoadSteps(2).Cyl(1).CEDeact = True;
    u.LoadSteps(2).Cyl(2).CEDeact = True;
    u.LoadSteps(2).Cyl(3).HEDeact = u.LoadSteps(2).Cyl(3).CEDeact = True;
    EXPECT_EQ(ViewerEndsDeact(u, 1, 3), "");
    EXPECT_EQ(ViewerEndsDeact(u, 2, 3), "h2 c1 c2");
    const auto none = [](int, int, bool) { return std::string(); };
    const ViewerLSInfoTable t = ViewerDeactCodes({ViewerEndsDeact(u, 1, 3), ViewerEndsDeact(u, 2, 3)}, none, 3);
    EXPECT_EQ(t(0, 1), 2);
    EXPECT_EQ(t(0, 2), 3);
    EXPECT_EQ(t(0, 3), 0);
}

TEST(ViewerSection, NamesComeBackFromTheSection)
{
    auto K = MakeUnit(1, 1, 3, 1, 2);
    KernelFileCompanions C;
    ViewerSectionInput in = SixSteps();
    in.LoadSteps.resize(3);
    in.LoadSteps[1].ListText = "2: HALF, LOW";
    in.LoadSteps[2].ListText = "no colon here ";
    in.LoadSteps[1].Checked = false;
    std::string text = KernelFileText(*K, C, {}) + ViewerSectionText(in);
    EXPECT_EQ(text.substr(0, 4), "A004");
    auto names = ViewerLoadStepNames(text, 3);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "FULL");
    EXPECT_EQ(names[1], "HALF, LOW");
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

// An import reads a kernel file, or the kernel part and the load-step names
// of a viewer file.  A line made to end in CR CR LF or in a bare LF, and a
// count or list position that is no whole number, are refused naming the
// line: never imported with values other than the file's.
TEST(ViewerSection, DamagedLineEndsAndCountsAreRefused)
{
    auto K = MakeUnit(2, 3, 6, 2, 1);
    KernelFileCompanions C;
    FillEverything(*K, C);
    C.ViewerLoadingMethod = 43;
    ViewerSectionInput in = SixSteps();
    const std::string kernelFile = KernelFileText(*K, C, {});
    const std::string viewerFile = kernelFile + ViewerSectionText(in);
    KernelReadContext ctx;
    ctx.ProgramVersion = "4.11.13";

    auto import = [&ctx](const std::string& text) {
        auto K2 = MakeUnit(1, 1, 1, 1, 1);
        return ImportInto(*K2, text, ctx);
    };

    for (const std::string* file : {&kernelFile, &viewerFile}) {
        const Import expected = import(*file);
        ASSERT_EQ(expected.version, 4) << expected.message;
        ASSERT_EQ(expected.names.size(), file == &viewerFile ? 6u : 0u);
        int line = 1;
        for (std::size_t e = file->find("\r\n"); e != std::string::npos; e = file->find("\r\n", e + 2), ++line) {
            for (const bool doubleCr : {true, false}) {
                std::string text = *file;
                if (doubleCr)
                    text.insert(e, 1, '\r');
                else
                    text.erase(e, 1);
                const Import r = import(text);
                const char* how = doubleCr ? " CR CR LF" : " LF";
                ASSERT_TRUE(r.version == 0 || (r.kernel == expected.kernel && r.names == expected.names))
                    << "line " << line << how;
                ASSERT_NE(r.message.find("Line " + std::to_string(line) + " ends in "), std::string::npos)
                    << "line " << line << how << ": " << r.message;
            }
        }
    }

    const auto lines = SplitLines(kernelFile);
    // The loading method's line: the one line that another method changes.
    KernelFileCompanions other = C;
    other.ViewerLoadingMethod = 11;
    const auto otherLines = SplitLines(KernelFileText(*K, other, {}));
    ASSERT_EQ(otherLines.size(), lines.size());
    const std::size_t method = static_cast<std::size_t>(
        std::mismatch(lines.begin(), lines.end(), otherLines.begin()).first - lines.begin());
    ASSERT_EQ(lines[method], " 43 ");
    const std::size_t C0 = 43 + 93 * 3, D0 = C0 + 1 + 24 * 2, E0 = D0 + 1 + 86 * 6, H0 = E0 + 1 + 12 * 2 + 3 * 40 + 11 + 4;
    // Counts of section A, then of the cylinder, stage, load-step, throw and
    // driver-limit sections, and the viewer's loading method.
    for (const std::size_t at : {std::size_t(4), std::size_t(5), std::size_t(6), std::size_t(7), std::size_t(42), C0, D0,
                                 E0, H0 + 1, H0 + 2, method}) {
        for (const char* damage : {"garbage", "NaN", "o", "1.5"}) {
            auto changed = lines;
            changed[at] = damage;
            const Import r = import(JoinLines(changed));
            EXPECT_EQ(r.version, 0) << "line " << at << " = " << damage;
            EXPECT_NE(r.message.find("Line " + std::to_string(at + 1) + ": \"" + damage + "\" is not a whole number"),
                      std::string::npos)
                << r.message;
        }
    }
    // A remark after a whole count is still read, as after any value.
    auto remark = lines;
    remark[4] = remark[4] + " stages";
    EXPECT_EQ(import(JoinLines(remark)).kernel, import(kernelFile).kernel);
}

namespace {

//! A line that holds one number and nothing else, quoted or not.
bool IsNumberLine(const std::string& line)
{
    std::string t = zolt::TrimBlanks(line);
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"')
        t = t.substr(1, t.size() - 2);
    if (t.empty())
        return false;
    char* end = nullptr;
    zolt::StrToDoubleC(t.c_str(), &end);
    return end == t.c_str() + t.size() && t.find_first_of("0123456789") != std::string::npos;
}

//! The same number with a decimal comma ("1.25" -> "1,25"; "350" -> "35,0";
//! "0" -> "0,5").
std::string WithDecimalComma(std::string line)
{
    if (const std::size_t p = line.find('.'); p != std::string::npos) {
        line[p] = ',';
        return line;
    }
    const std::size_t last = line.find_last_of("0123456789");
    const std::size_t first = line.find_first_of("0123456789");
    if (first == last)
        return line.insert(last + 1, ",5");
    return line.insert(last, ",");
}

//! The number followed by a second item ("1.25" -> "1.25,1").
std::string WithSecondItem(std::string line)
{
    return line.insert(line.find_last_of("0123456789") + 1, ",1");
}

} // namespace

// Every number line of a kernel file and of a viewer file made to hold a
// comma, every flag line a second item, and every count line a wrong whole
// number: each import is refused naming the line, or reads exactly what the
// file holds.
TEST(ViewerSection, CommasAndWrongCountsNeverImportOtherValues)
{
    auto K = MakeUnit(2, 2, 2, 1, 2);
    KernelFileCompanions C;
    FillEverything(*K, C);
    ViewerSectionInput in = SixSteps();
    in.LoadSteps.resize(2);
    in.Exceptions = {{2, 1, 0.85f, 1}};
    in.AuxTune.Row(2)(1) = 0.25f;
    in.AuxTune.Row(7)(7) = -1.5f;
    const std::string kernelFile = KernelFileText(*K, C, {});
    const std::string viewerFile = kernelFile + ViewerSectionText(in);
    const std::size_t kernelLines = SplitLines(kernelFile).size();
    KernelReadContext ctx;
    ctx.ProgramVersion = "4.11.13";
    auto K2 = MakeUnit(1, 1, 1, 1, 1);
    const auto pristine = std::make_unique<Kernel>(*K2);

    bool readBefore = false; // K2 changed only by a read that succeeded
    auto import = [&](const std::string& text) {
        if (readBefore)
            *K2 = *pristine;
        Import r = ImportInto(*K2, text, ctx);
        readBefore = r.kernelRead;
        return r;
    };

    // Section A's counts, the repeated cylinder count, the counts of the
    // stage, load-step and throw sections, the driver-limit point counts and
    // the viewer section's load-step count.
    const std::size_t C0 = 43 + 93 * 2, D0 = C0 + 1 + 24 * 2, E0 = D0 + 1 + 86 * 2, H0 = E0 + 1 + 12 + 3 * 25 + 11 + 4;
    const std::set<std::size_t> counts = {4, 5, 6, 7, 42, C0, D0, E0, H0 + 1, H0 + 2, kernelLines + 2};
    const std::size_t loadStepsLine = 7;

    int cases = 0, refused = 0, faithful = 0;
    std::vector<std::string> silentAndDifferent;
    for (const std::string* file : {&kernelFile, &viewerFile}) {
        const Import expected = import(*file);
        ASSERT_EQ(expected.version, 4) << expected.message;
        const auto lines = SplitLines(*file);
        // Lines are named as an editor counts them: the line feed inside the
        // notes of the viewer section starts a line of its own.
        const std::size_t notesAt = static_cast<std::size_t>(std::find(lines.begin(), lines.end(), "\"A~\nB\"") - lines.begin());
        // The viewer file's kernel part is the kernel file, read alike.
        for (std::size_t at = file == &viewerFile ? kernelLines : 0; at < lines.size(); ++at) {
            std::vector<std::string> variants;
            const std::string& l = lines[at];
            if (counts.count(at)) {
                const long n = std::stol(l);
                variants = {"-0", " " + std::to_string(n + 1) + " ", WithDecimalComma(l), WithSecondItem(l)};
                if (n > 0)
                    variants.push_back(" " + std::to_string(n - 1) + " ");
            } else if (IsNumberLine(l)) {
                variants = {WithDecimalComma(l), WithSecondItem(l)};
            } else if (l == "True" || l == "False" || l == "#TRUE#" || l == "#FALSE#") {
                variants = {l + (l == "True" || l == "#TRUE#" ? ",False" : ",True")};
            } else if (at == 0) {
                variants = {"A00,4"};
            }
            for (const std::string& v : variants) {
                ++cases;
                auto changed = lines;
                changed[at] = v;
                const std::string text = JoinLines(changed);
                const Import r = import(text);
                if (r.version == 0) {
                    ++refused;
                    // A comma is refused on its own line.  A wrong count
                    // shows where the layout breaks: at the count that it
                    // repeats, or where a later line is no count.  A first
                    // line that is no header is the name of a file of the
                    // oldest version, which breaks further on.
                    const bool comma = at > 0 && v.find(',') != std::string::npos;
                    const std::size_t line = at + (at > notesAt ? 2 : 1);
                    EXPECT_NE(r.message.find(comma ? "Line " + std::to_string(line) + ":" : "Line "), std::string::npos)
                        << "line " << at + 1 << " = " << v << ": " << r.message;
                    continue;
                }
                // Read: the file's values, and only those.  A count holds
                // what the file says; a comma is never read as anything.
                std::string want = expected.kernel;
                if (counts.count(at) && at < kernelLines) {
                    auto w = SplitLines(expected.kernel);
                    w[at] = v == "-0" ? " 0 " : v;
                    // A load-step count above the blocks written is a file
                    // of skipped load steps: the unit has the steps it holds.
                    if (at == loadStepsLine)
                        w[at] = SplitLines(r.kernel)[at];
                    want = JoinLines(w);
                }
                if (r.kernel == want && r.names == expected.names && SameSectionValues(r.section, expected.section))
                    ++faithful;
                else
                    silentAndDifferent.push_back("line " + std::to_string(at + 1) + " = \"" + v + "\"");
            }
        }
    }
    std::cout << cases << " cases: " << refused << " refused, " << faithful << " read as the file holds, "
              << silentAndDifferent.size() << " silent and different\n";
    EXPECT_TRUE(silentAndDifferent.empty()) << silentAndDifferent.size() << " first: "
                                            << (silentAndDifferent.empty() ? "" : silentAndDifferent.front());
}

// A viewer file cut short anywhere in its section holds a whole unit in its
// kernel part; the section's end tells that the file is incomplete, naming
// the line where it ends.
TEST(ViewerSection, ACutSectionIsToldByItsEnd)
{
    auto K = MakeUnit(1, 1, 3, 1, 2);
    KernelFileCompanions C;
    ViewerSectionInput in = SixSteps();
    in.LoadSteps.resize(3);
    const std::string kernel = KernelFileText(*K, C, {});
    const std::string whole = kernel + ViewerSectionText(in);
    EXPECT_EQ(ViewerSectionCut(whole, 3), "");
    EXPECT_EQ(ViewerSectionCut(kernel, 3), "") << "a kernel file has no viewer section";
    const auto lines = SplitLines(whole);
    const std::size_t n = lines.size();
    // Cut at the end of each of the last five lines and inside it, and
    // before the unloading table.
    for (std::size_t keep = n - 5; keep < n; ++keep) {
        const std::string upTo = JoinLines(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(keep)));
        EXPECT_NE(ViewerSectionCut(upTo, 3).find("ends after line " + std::to_string(keep)), std::string::npos) << keep;
        const std::string inside = upTo + lines[keep].substr(0, 3);
        EXPECT_NE(ViewerSectionCut(inside, 3).find("ends inside line " + std::to_string(keep + 1)), std::string::npos)
            << keep;
    }
    EXPECT_NE(ViewerSectionCut(whole.substr(0, whole.find("=====LS INFO")), 3), "");
    // Each load step has its line: a kernel part of more steps than lines.
    EXPECT_NE(ViewerSectionCut(whole, 4), "");
}
