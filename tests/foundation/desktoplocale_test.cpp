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
    // The locale formatter, through which the start reads the desktop's
    // separators, writes the desktop's form.
    EXPECT_EQ(LocaleFormat(1234.5, "#,##0.00"), "1.234,50");
    // ... and the C library is still in the desktop's locale after them.
    std::snprintf(buf, sizeof buf, "%.1f", 1.5);
    EXPECT_STREQ(buf, "1,5");
}

// Every place a number could be converted in the desktop's form, found by
// machine over the program's sources.  The C library's floating-point
// readers and writers depend on the process's locale: the program goes
// through StrToDoubleC and FormatC.  The toolkit's locale objects (a
// QLocale's toString of anything but a date or a time, "%L" arguments, a
// default locale set), number widgets and the C++ global locale do the same
// on the toolkit's side.  LocaleFormat and the desktop's separators serve the
// start alone, which reads the separators and warns when they are not US.
namespace {

struct Rule {
    const char* what;
    std::regex pattern;
};

//! The text of a call's arguments that opens at `open` (the "(" itself), to
//! its closing parenthesis or the end of the line.
std::string Arguments(const std::string& line, std::size_t open)
{
    int depth = 0;
    for (std::size_t i = open; i < line.size(); ++i) {
        depth += line[i] == '(' ? 1 : line[i] == ')' ? -1 : 0;
        if (depth == 0)
            return line.substr(open + 1, i - open - 1);
    }
    return line.substr(open + 1);
}

//! Each line of `code` (the file `rel` of the tree) that converts a number
//! in the desktop's form: "rel:line: what: the line".
std::vector<std::string> DesktopFormLines(std::istream& code, const std::string& rel)
{
    static const Rule rules[] = {
        {"a C library reader of floating-point text", std::regex(R"(\b(strtod|strtof|strtold|atof|stod|stof|stold)\s*\()")},
        {"a scanf", std::regex(R"(\b(sscanf|fscanf|scanf|vsscanf)\s*\()")},
        {"a printf with a floating-point conversion",
         std::regex(R"(\b(s|sn|f|vsn|vs)?printf\s*\(.*%[-+ #0']*[0-9*]*(\.[0-9*]+)?[lL]?[eEfFgGaA'])")},
        {"std::to_string of a floating-point value", std::regex(R"(to_string\s*\(\s*(static_cast<(double|float)>|[0-9]+\.[0-9]))")},
        {"the C++ global locale", std::regex(R"(std::locale::global|imbue\s*\(|std::locale\s*\(\s*"")")},
        {"the desktop's locale taken", std::regex(R"(setlocale\s*\([^,]*,\s*"")")},
        {"a toolkit default locale set", std::regex(R"(QLocale::setDefault\s*\(|\bsetLocale\s*\()")},
        {"a toolkit number widget or validator", std::regex(R"(\bQ(Double)?(SpinBox|Validator)\b|QIntValidator)")},
        {"a toolkit argument in the locale's form", std::regex(R"(%L[0-9])")},
        {"a std::format field in the locale's form", std::regex(R"(\{[0-9]*:[^}"]*L[^}"]*\})")},
        {"the desktop's number form", std::regex(R"(\bLocale(Format|DecimalPoint|GroupSeparator)\b)")},
    };
    // The formatter, its globals and the start, which reads the desktop's
    // separators through it and warns when they are not the US ones.
    static const std::set<std::string> desktopForm = {"foundation/core/NumberText.h", "foundation/core/NumberText.cpp",
                                                      "foundation/core/Globals.h", "foundation/Start.cpp"};
    static const std::regex declared(R"(\bQLocale\s*&?\s+(\w+)\s*(=|\(|\{|;|,|\)))");
    static const std::regex toString(
        R"((\w+|QLocale::system\(\)|QLocale\([^()]*\))\s*\.\s*(toString|toCurrencyString|formattedDataSize|toDouble|toFloat|toInt)\s*\()");
    static const std::regex dateOrTime(R"(Date|Time|\bdate\(\)|\btime\(\))");
    std::vector<std::string> found;
    std::set<std::string> locales; // QLocale variables that follow the desktop
    std::string line;
    for (int n = 1; std::getline(code, line); ++n) {
        const std::string text = line.substr(0, line.find("//"));
        const auto name = [&](const char* what) { found.push_back(rel + ":" + std::to_string(n) + ": " + what + ": " + line); };
        for (const Rule& r : rules)
            if (std::regex_search(text, r.pattern)
                && !(std::string(r.what) == "the desktop's number form" && desktopForm.count(rel))
                // The tests' main takes the desktop's locale as the toolkit gives it to the program.
                && !(std::string(r.what) == "the desktop's locale taken" && rel == "testsupport/DesktopLocaleMain.cpp"))
                name(r.what);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), declared); it != std::sregex_iterator(); ++it) {
            const std::string rest = text.substr(static_cast<std::size_t>(it->position(0)));
            if (rest.find("QLocale::c()") == std::string::npos && rest.find("QLocale::English") == std::string::npos)
                locales.insert((*it)[1].str());
        }
        for (auto it = std::sregex_iterator(text.begin(), text.end(), toString); it != std::sregex_iterator(); ++it) {
            const std::string object = (*it)[1].str();
            const bool desktop = object.rfind("QLocale", 0) == 0
                                     ? object.find("QLocale::c()") == std::string::npos && object.find("English") == std::string::npos
                                     : locales.count(object) > 0;
            const auto open = static_cast<std::size_t>(it->position(0) + it->length(0) - 1);
            if (desktop && (*it)[2].str().rfind("to", 0) == 0 && (*it)[2].str() != "toString"
                && (*it)[2].str() != "toCurrencyString")
                name("a toolkit locale reading a number");
            else if (desktop && !std::regex_search(Arguments(text, open), dateOrTime))
                name("a toolkit locale writing a number");
        }
    }
    return found;
}

} // namespace

TEST(DesktopLocale, TheScanNamesEachWayANumberTakesTheDesktopsForm)
{
    std::istringstream sample("QString a = QString::fromStdString(LocaleFormat(v, \"0.0\"));\n"      // 1
                              "QString b = QStringLiteral(\"%L1 ft\").arg(x);\n"                      // 2
                              "QString c = QLocale().toString(x, 'f', 1);\n"                         // 3
                              "QString d = QLocale::system().toString(QDate::currentDate());\n"      // a date
                              "const QLocale loc = QLocale::system();\n"                             // its variable
                              "QString e = loc.toString(1.5) + loc.toString(now.time());\n"           // 6: a number
                              "const QLocale us(QLocale::English, QLocale::UnitedStates);\n"          // US
                              "QString f = us.toCurrencyString(12);\n"                                // US money
                              "std::snprintf(buf, sizeof buf, \"%.2f\", x);\n"                        // 9
                              "std::snprintf(buf, sizeof buf, \"%02d\", n);\n"                        // a whole number
                              "std::setlocale(LC_ALL, \"\");\n"                                      // 11
                              "std::setlocale(LC_NUMERIC, \"C\");\n"                                 // the C locale
                              "out.imbue(std::locale(\"\"));\n"                                      // 13
                              "std::string g = std::format(\"{:L}\", x);\n"                          // 14
                              "FormatC(buf, sizeof buf, \"%.7G\", x); // LocaleFormat(x)\n"          // ours
                              "QString h = QString::number(x, 'f', 1) + FormatUS(x, \"0.0\");\n"     // ours
                              "const char mark = LocaleDecimalPoint[0];\n");                         // 17
    std::vector<int> lines;
    for (const std::string& f : DesktopFormLines(sample, "sample.cpp"))
        lines.push_back(std::stoi(f.substr(f.find(':') + 1)));
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 3, 6, 9, 11, 13, 14, 17}));
    // The start reads the desktop's separators through the formatter.
    std::istringstream start("DecimalSep = NthChar(LocaleFormat(1.25, \"\"), 2);\n");
    EXPECT_TRUE(DesktopFormLines(start, "foundation/Start.cpp").empty());
}

TEST(DesktopLocale, NoNumberGoesThroughTheDesktopsForm)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::path(ZOLT_SOURCE_DATA_DIR).parent_path().parent_path();
    const char* folders[] = {"foundation", "kernel", "platform", "mainwindow", "files",
                             "graphs",     "toolwindows", "updater", "testsupport"};
    std::vector<std::string> found;
    int files = 0;
    for (const char* folder : folders)
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
                continue;
            ++files;
            std::ifstream in(entry.path());
            for (std::string& f : DesktopFormLines(in, fs::relative(entry.path(), root).generic_string()))
                found.push_back(std::move(f));
        }
    ASSERT_GT(files, 100) << "the source tree was not found under " << root;
    std::ostringstream all;
    for (const std::string& f : found)
        all << f << "\n";
    EXPECT_TRUE(found.empty()) << all.str();
}
