/*
 * Converts text from data files to numbers and detects text that would be misread. The conversions
 * turn infinity and NaN into 0 or, through RoundLong, into a 32-bit value. WholeNumber refuses
 * what it cannot read in full, and MixedLineEnd checks the text as a whole.
 */
#include "files/FileValues.h"

#include <algorithm>
#include <cmath>

namespace zolt::filevalues {

namespace {
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }
} // namespace

double Val(std::string_view text)
{
    double v = LeadingNumber(text);
    return std::isfinite(v) ? v : 0.0;
}

float ValU(std::string_view text) { return Finite(ValWithFormat(text, "U")); }

float ValQ(std::string_view text) { return Finite(ValVariant(text)); }

std::optional<long> WholeNumber(std::string_view text, bool remarkAllowed)
{
    std::string t;
    t.reserve(text.size());
    for (char ch : text)
        if (ch != '"')
            t += ch;
    std::size_t i = 0, end = t.size();
    auto blank = [](char ch) { return ch == ' ' || ch == '\t'; };
    while (i < end && blank(t[i]))
        ++i;
    while (end > i && blank(t[end - 1]))
        --end;
    bool negative = false;
    if (i < end && (t[i] == '+' || t[i] == '-'))
        negative = t[i++] == '-';
    // Summed in a double, so a very long run of digits cannot overflow an integer; RoundLong
    // clamps the result.
    double v = 0;
    const std::size_t digits = i;
    while (i < end && t[i] >= '0' && t[i] <= '9')
        v = v * 10 + (t[i++] - '0');
    if (i == digits)
        return std::nullopt;
    // Only zeros are passed over: "2.0" reaches the end, while "1.5" stops at the 5 and is refused
    // below.
    if (i < end && t[i] == '.') {
        ++i;
        while (i < end && t[i] == '0')
            ++i;
    }
    if (i < end && !(remarkAllowed && blank(t[i])))
        return std::nullopt;
    return RoundLong(negative ? -v : v);
}

// Scans until a comma or the first character that cannot belong to a number. "1,200" stops at the
// comma and gives true; "350 psig, gauge" stops at the p, before its comma, and gives false.
bool CommaInNumber(std::string_view s)
{
    auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '"'; };
    std::size_t i = 0;
    while (i < s.size() && blank(s[i]))
        ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    bool digits = false;
    for (; i < s.size(); ++i) {
        const char ch = s[i];
        if (ch == ',')
            return true;
        if (ch >= '0' && ch <= '9') {
            digits = true;
        } else if (ch == 'E' || ch == 'e' || ch == 'D' || ch == 'd') {
            // An exponent belongs to the number; any other letter begins a remark.
            std::size_t j = i + 1;
            if (j < s.size() && (s[j] == '+' || s[j] == '-'))
                ++j;
            if (!digits || j >= s.size() || s[j] < '0' || s[j] > '9')
                return false;
            // Continues from the first exponent digit, so the comma in "1E3,5" is still found.
            i = j;
        } else if (ch != '.' && !blank(ch)) {
            return false;
        }
    }
    return false;
}

std::string QuotedForMessage(std::string_view text)
{
    constexpr std::size_t Longest = 40;
    if (text.size() <= Longest)
        return "\"" + std::string(text) + "\"";
    return "\"" + std::string(text.substr(0, Longest)) + "...\"";
}

// Walks the text twice: first to count each kind of line end, then to find the first one that
// differs from the commonest. CR CR LF counts as a lone CR followed by a CR LF pair.
LineEndFault MixedLineEnd(std::string_view text)
{
    enum Kind { CrLf, Cr, Lf };
    static constexpr const char* Names[] = {"CR LF", "a CR without LF", "an LF without CR"};
    static constexpr const char* Styles[] = {"CR LF", "CR", "LF"};
    // Walks the line ends; for each, its kind and whether it belongs to a
    // quoted value instead (see the header).
    auto walk = [text](auto&& onEnd) {
        std::size_t lineStart = 0;
        for (std::size_t p = 0; p < text.size(); ++p) {
            const char ch = text[p];
            if (ch == '\r') {
                const bool pair = p + 1 < text.size() && text[p + 1] == '\n';
                if (!onEnd(p, pair ? CrLf : Cr))
                    return;
                if (pair)
                    ++p;
                lineStart = p + 1;
            } else if (ch == '\n') {
                // lineStart stays at the opening quote, so further breaks in the same note are
                // recognised too.
                if (p > lineStart && text[p - 1] == '~' && text[lineStart] == '"')
                    continue;
                if (!onEnd(p, Lf))
                    return;
                lineStart = p + 1;
            }
        }
    };
    std::size_t count[3] = {0, 0, 0};
    walk([&count](std::size_t, Kind k) {
        ++count[k];
        return true;
    });
    // On a tie the earlier kind in the enum wins, so CR LF comes first.
    const Kind style = static_cast<Kind>(std::max_element(count, count + 3) - count);
    LineEndFault fault;
    int line = 1;
    walk([&](std::size_t at, Kind k) {
        if (k != style) {
            fault.Line = line;
            fault.Offset = at;
            fault.Found = Names[k];
            fault.FileEnds = Styles[style];
            return false;
        }
        ++line;
        return true;
    });
    return fault;
}

long RoundLong(double v)
{
    // NaN would pass both range tests below and reach the cast, whose result is then undefined.
    if (std::isnan(v))
        return 0;
    v = std::nearbyint(v);
    if (v > 2147483647.0)
        return 2147483647L;
    // Written as a subtraction because 2147483648 does not fit a 32-bit long.
    if (v < -2147483648.0)
        return -2147483647L - 1;
    return static_cast<long>(v);
}

} // namespace zolt::filevalues
