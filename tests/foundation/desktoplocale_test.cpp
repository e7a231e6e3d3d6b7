// Numbers under a decimal-comma desktop: the C library's locale is the
// desktop's (as the toolkit leaves it), and every number the program reads
// or writes is US text all the same.  The source scan finds the ways a
// number could still go through the desktop's form.
#include "foundation/core/Globals.h"
#include "foundation/core/NumberText.h"
#include "foundation/core/ValueText.h"
#include "GermanDesktop.h"
#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace zolt;

using test::GermanDesktop;

TEST(DesktopLocale, NumbersReadAndWriteAsUSText)
{
    GermanDesktop de;
    if (!de.Available())
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed (scripts/test makes it)";
    EXPECT_DOUBLE_EQ(LeadingNumber("14.7"), 14.7);
    EXPECT_DOUBLE_EQ(LeadingNumber(" 2.5E+3 psi"), 2500.0);
    EXPECT_FLOAT_EQ(ValLocale("5.25"), 5.25f);
    EXPECT_FLOAT_EQ(ValLocale("14.65"), 14.65f);
    EXPECT_FLOAT_EQ(ValVariant("\"0.65\""), 0.65f);
    EXPECT_EQ(FormatUS(5.25f, "0.00"), "5.25");
    EXPECT_EQ(FormatUS(0.0025, ""), "0.0025");
    EXPECT_EQ(FormatUS(1234567.0, "0.000E+00"), "1.235E+06");
    EXPECT_EQ(GeneralText(14.65f), "14.65");
    EXPECT_EQ(PrintText(14.696f), " 14.696 ");
    double x = 0;
    EXPECT_TRUE(USNumber("1,234.5", x));
    EXPECT_DOUBLE_EQ(x, 1234.5);
    EXPECT_FALSE(USNumber("1,5 psi", x));

    char* end = nullptr;
    const char text[] = "0.125x";
    EXPECT_DOUBLE_EQ(StrToDoubleC(text, &end), 0.125);
    EXPECT_EQ(end, text + 5);
    char buf[32];
    FormatC(buf, sizeof buf, "%.3f|%g", 1.5, 0.25);
    EXPECT_STREQ(buf, "1.500|0.25");
    // The desktop's own form stays where the program asks for it.
    EXPECT_EQ(LocaleFormat(1234.5, "#,##0.00"), "1.234,50");
    // ... and the C library is still in the desktop's locale after them.
    std::snprintf(buf, sizeof buf, "%.1f", 1.5);
    EXPECT_STREQ(buf, "1,5");
}

// Every place a number could be converted in the desktop's form, found by
// machine over the program's sources.  The C library's floating-point
// readers and writers depend on the process's locale: the program goes
// through StrToDoubleC and FormatC.  The toolkit's locale objects, number
// widgets and the C++ global locale do the same on the toolkit's side.
// LocaleFormat writes the desktop's own form: each file that calls it is
// listed with what it shows in that form.
TEST(DesktopLocale, NoNumberGoesThroughTheDesktopsFormUnlisted)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::path(ZOLT_SOURCE_DATA_DIR).parent_path().parent_path();
    const char* folders[] = {"foundation", "kernel", "platform", "mainwindow", "files",
                             "graphs",     "toolwindows", "updater", "testsupport"};
    struct Rule {
        const char* what;
        std::regex pattern;
    };
    const Rule rules[] = {
        {"a C library reader of floating-point text", std::regex(R"(\b(strtod|strtof|strtold|atof|stod|stof|stold)\s*\()")},
        {"a scanf", std::regex(R"(\b(sscanf|fscanf|scanf|vsscanf)\s*\()")},
        {"a printf with a floating-point conversion",
         std::regex(R"(\b(s|sn|f|vsn|vs)?printf\s*\(.*%[-+ #0]*[0-9*]*(\.[0-9*]+)?[lL]?[eEfFgGaA])")},
        {"std::to_string of a floating-point value", std::regex(R"(to_string\s*\(\s*(static_cast<(double|float)>|[0-9]+\.[0-9]))")},
        {"the C++ global locale", std::regex(R"(std::locale::global|imbue\s*\(\s*std::locale\s*\(\s*")")},
        {"a toolkit locale reading or writing a number",
         std::regex(R"(QLocale(::system)?\(\)\s*\.\s*(toDouble|toFloat|toInt|toString\s*\(\s*[-0-9a-z_.]+\s*[,)]))")},
        {"a toolkit number widget or validator", std::regex(R"(\bQ(Double)?(SpinBox|Validator)\b|QIntValidator)")},
        {"the desktop's number form", std::regex(R"(\bLocaleFormat\s*\()")},
    };
    // Files that write the desktop's form on purpose: texts only shown, or
    // copied for a spreadsheet of the desktop's own settings.
    const std::set<std::string> desktopForm = {
        "foundation/core/NumberText.h",             // the formatter itself
        "foundation/Start.cpp",                     // reads the desktop's separators, warns when not US
        "mainwindow/PointResults.cpp",              // valve velocities and piston speed, shown only
        "mainwindow/PrintWindows.cpp",              // the print preview's message line
        "mainwindow/UnitEntry.cpp",                 // the valve nose diameter message
        "graphs/maptools/RegionSweep.cpp",          // solenoid map cells, shown only
        "graphs/maptools/frmFixedFlowTable.cpp",    // the flow table's headers and cells, shown only
        "graphs/maptools/RegionWindowFrame.cpp",    // sweep progress texts
        "graphs/maptools/FixedFlowTable.cpp",       // the flow table's cell texts
        "graphs/dynamic/core/CurveDataExport.cpp",  // curve data copied for a spreadsheet
        "graphs/dynamic/core/TorqueEffort.cpp",     // the torque effort window and its report
        "graphs/dynamic/core/TorqueHarmonics.cpp",  // the torque harmonics report
        "toolwindows/tuning/frmSensitivityCheck.cpp",        // results, shown only
        "toolwindows/calculators/CalculatorWindow.cpp",      // estimators' results, shown only
    };
    std::vector<std::string> found;
    for (const char* folder : folders)
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
                continue;
            const std::string rel = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n) {
                const std::size_t comment = line.find("//");
                const std::string code = line.substr(0, comment);
                for (const Rule& r : rules) {
                    if (!std::regex_search(code, r.pattern))
                        continue;
                    const bool listed = std::string(r.what) == "the desktop's number form"
                                        && (desktopForm.count(rel) || rel == "foundation/core/NumberText.cpp");
                    if (!listed)
                        found.push_back(rel + ":" + std::to_string(n) + ": " + r.what + ": " + line);
                }
            }
        }
    std::ostringstream all;
    for (const std::string& f : found)
        all << f << "\n";
    EXPECT_TRUE(found.empty()) << all.str();
}
