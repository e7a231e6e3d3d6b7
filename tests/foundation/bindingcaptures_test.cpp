// The tree builds with Debian 12's clang as well as with GCC (the sanitizer
// build uses clang).  That clang refuses a lambda capturing a structured
// binding by name ("'x' in capture list does not name a variable"), which
// GCC takes without a word, so such a capture slips in unseen.  This scan
// names each one: capture the binding through an init-capture (`[x = x]`).
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Trimmed(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

std::vector<std::string> Split(const std::string& list)
{
    std::vector<std::string> out;
    std::stringstream ss(list);
    for (std::string item; std::getline(ss, item, ',');)
        out.push_back(Trimmed(item));
    return out;
}

// Lambdas' capture lists on one line: a "[" that no name, ")" or "]" comes
// right before (that would be an index), closed on the line and followed by
// the lambda's parameters or body.
std::vector<std::string> CaptureLists(const std::string& code)
{
    static const std::regex lambda(R"(\[([^\[\]]*)\]\s*(\(|\{|mutable\b))");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), lambda); it != std::sregex_iterator(); ++it) {
        const auto at = static_cast<std::size_t>(it->position(0));
        std::size_t p = at;
        while (p > 0 && std::isspace(static_cast<unsigned char>(code[p - 1])))
            --p;
        if (p > 0) {
            const char before = code[p - 1];
            const bool index = std::isalnum(static_cast<unsigned char>(before)) || before == '_' || before == ')'
                               || before == ']';
            if (index && !(p >= 6 && code.compare(p - 6, 6, "return") == 0))
                continue;
        }
        out.push_back((*it)[1].str());
    }
    return out;
}

struct Finding
{
    std::string where;
    std::string line;
};

// Each structured binding's names, looked for in the capture lists of the
// block that declares them.
std::vector<Finding> ScanFile(const fs::path& file, const std::string& rel)
{
    static const std::regex binding(R"(\bauto\s*&{0,2}\s*\[([A-Za-z_][\w\s,]*)\])");
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line.substr(0, line.find("//")));
    std::vector<Finding> found;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        std::smatch m;
        if (lines[n].find("auto") == std::string::npos || !std::regex_search(lines[n], m, binding))
            continue;
        const std::vector<std::string> names = Split(m[1].str());
        // A loop's bindings live in its body; others to the end of their block.
        const bool loop = std::regex_search(lines[n].substr(0, static_cast<std::size_t>(m.position(0))),
                                            std::regex(R"(\bfor\s*\(\s*(const\s+)?$)"));
        bool opened = false;
        int depth = 0;
        for (std::size_t k = n; k < lines.size() && depth >= 0 && !(loop && opened && depth == 0); ++k) {
            const std::string& code = lines[k];
            for (const std::string& list : CaptureLists(code))
                for (const std::string& item : Split(list)) {
                    const std::string name = item.rfind('&', 0) == 0 ? Trimmed(item.substr(1)) : item;
                    for (const std::string& b : names)
                        if (name == b)
                            found.push_back({rel + ":" + std::to_string(k + 1) + " captures \"" + b + "\"", code});
                }
            const std::size_t from = k == n ? static_cast<std::size_t>(m.position(0)) : 0;
            for (std::size_t c = from; c < code.size() && depth >= 0; ++c)
                depth += code[c] == '{' ? 1 : code[c] == '}' ? -1 : 0;
            opened = opened || depth > 0 || (loop && k > n && Trimmed(code).ends_with(';'));
        }
    }
    return found;
}

} // namespace

TEST(BindingCaptures, TheScanFindsACapturedBindingAndLetsAnInitCapturePass)
{
    const fs::path dir = fs::temp_directory_path() / ("zolt-bindings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(dir);
    const fs::path file = dir / "sample.cpp";
    {
        std::ofstream out(file);
        out << "void f() {\n"
               "    for (const auto& [main, opened] : pairs) {\n"
               "        Run([main](int) { return main; });\n"          // refused by clang
               "        Run([&, opened = opened]() { return opened; });\n" // an init-capture
               "        table[main](1);\n"                              // an index, no lambda
               "        Run([&opened, n]() {});\n"                     // a capture by reference
               "    }\n"
               "    Run([main]() {});\n"                               // outside the block: another name
               "}\n";
    }
    const std::vector<Finding> found = ScanFile(file, "sample.cpp");
    fs::remove_all(dir);
    std::vector<std::string> where;
    for (const Finding& f : found)
        where.push_back(f.where);
    EXPECT_EQ(where, (std::vector<std::string>{"sample.cpp:3 captures \"main\"", "sample.cpp:6 captures \"opened\""}));
}

TEST(BindingCaptures, NoLambdaCapturesAStructuredBindingByName)
{
    const fs::path root = fs::path(ZOLT_SOURCE_DATA_DIR).parent_path().parent_path();
    const char* folders[] = {"foundation", "kernel", "platform", "mainwindow", "files", "graphs",
                             "toolwindows", "updater", "testsupport", "tests", "bench"};
    std::ostringstream all;
    int files = 0;
    for (const char* folder : folders) {
        if (!fs::exists(root / folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
                continue;
            ++files;
            const std::string rel = fs::relative(entry.path(), root).generic_string();
            if (rel == "tests/foundation/bindingcaptures_test.cpp") // its samples
                continue;
            for (const Finding& f : ScanFile(entry.path(), rel))
                all << f.where << ": " << f.line << "\n";
        }
    }
    ASSERT_GT(files, 100) << "the source tree was not found under " << root;
    EXPECT_TRUE(all.str().empty()) << all.str();
}
