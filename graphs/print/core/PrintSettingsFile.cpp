#include "graphs/print/core/PrintSettingsFile.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "foundation/core/NumberText.h"

namespace zolt {

namespace {

constexpr const char* Eol = "\r\n";

// A number line in the print form of a number: a blank where a plus sign
// would stand, then the digits.
std::string NumberLine(int v) { return (v < 0 ? "" : " ") + std::to_string(v); }

std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// A value line: trimmed; a value written in double quotes loses them.
std::string Field(std::string_view line)
{
    std::string t = TrimBlanks(line);
    if (t.size() >= 2 && t.front() == '"') {
        const std::size_t close = t.find('"', 1);
        if (close != std::string::npos)
            return t.substr(1, close - 1);
    }
    return t;
}

// A whole number in the line, nothing else but blanks around it.
bool WholeNumber(std::string_view line, int& out)
{
    const std::string t = TrimBlanks(line);
    if (t.empty())
        return false;
    const char* first = t.data();
    const char* last = t.data() + t.size();
    if (*first == '+')
        ++first;
    double v = 0;
    const auto r = std::from_chars(first, last, v);
    if (r.ec != std::errc() || r.ptr != last || v != std::floor(v) || std::fabs(v) > 1e9)
        return false;
    out = static_cast<int>(v);
    return true;
}

// A check box state: the line's value as a number (text that is none reads
// as 0) taken to the nearest whole number; a number that is no state
// (below 0 or above 2) leaves the box as it was.
void ReadState(std::string_view line, int& state)
{
    const double v = std::nearbyint(static_cast<double>(ValVariant(Field(line))));
    if (v >= 0 && v <= 2)
        state = static_cast<int>(v);
}

} // namespace

std::string PrintSettingsText(const PrintOptionsState& st)
{
    std::string out;
    for (int i = 0; i <= 5; ++i)
        out += NumberLine(st.Check[static_cast<std::size_t>(i)]) + Eol;
    for (int i = 0; i <= 5; ++i)
        out += st.Text[static_cast<std::size_t>(i)] + Eol;
    for (std::size_t k = 0; k < st.Suction.size(); ++k)
        out += st.Suction[k] + Eol + st.Discharge[k] + Eol;
    out += NumberLine(st.Check[6]) + Eol;
    out += st.Text[6] + Eol + st.Text[7] + Eol;
    out += NumberLine(st.Thickness) + Eol;
    return out;
}

int ReadPrintSettings(std::string_view text, PrintOptionsState& st)
{
    const std::vector<std::string_view> lines = SplitLines(text);
    const int n = static_cast<int>(lines.size());
    const auto line = [&](int number) { return lines[static_cast<std::size_t>(number - 1)]; };
    for (int i = 0; i <= 5 && i + 1 <= n; ++i)
        ReadState(line(i + 1), st.Check[static_cast<std::size_t>(i)]);
    for (int i = 0; i <= 1 && i + 7 <= n; ++i)
        st.Text[static_cast<std::size_t>(i)] = TrimBlanks(line(i + 7));
    for (int i = 2; i <= 5 && i + 7 <= n; ++i)
        st.Text[static_cast<std::size_t>(i)] = Field(line(i + 7));
    for (int k = 0; k < 10; ++k) {
        if (13 + 2 * k <= n)
            st.Suction[static_cast<std::size_t>(k)] = Field(line(13 + 2 * k));
        if (14 + 2 * k <= n)
            st.Discharge[static_cast<std::size_t>(k)] = Field(line(14 + 2 * k));
    }
    if (n >= 33)
        ReadState(line(33), st.Check[6]);
    if (n >= 34)
        st.Text[6] = Field(line(34));
    if (n >= 35)
        st.Text[7] = Field(line(35));
    if (n >= 36) {
        int v = -1;
        st.Thickness = WholeNumber(line(36), v) && v >= 0 && v <= 3 ? v : 0;
    }
    return n;
}

} // namespace zolt
