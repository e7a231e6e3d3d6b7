/*
 * Turns path, quote and field text into the forms other code needs, and compares two paths. Each
 * function works on its own and shares no state; blank trimming and text replacement come from
 * NumberText. Bad input yields a plain fallback such as an empty text or false, not an error.
 * SameFilePath alone asks the file system; the rest work on the characters given.
 */
#include "foundation/core/PathText.h"
#include "foundation/core/NumberText.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace zolt {

std::string AddTrailingBackslash(const std::string& path)
{
    std::string p = TrimBlanks(path);
    if (p.empty() || p.back() == '/')
        return p;
    return p + '/';
}

std::string StripQuotes(std::string_view value) { return ReplaceAll(std::string(value), "\"", ""); }

std::string StripEnclosingQuotes(std::string_view value)
{
    std::string s = TrimBlanks(value);
    // A lone quote is both front and back, so the size check keeps the length from wrapping below
    // zero and gives an empty text.
    if (!s.empty() && s.front() == '"' && s.back() == '"')
        return s.size() >= 2 ? s.substr(1, s.size() - 2) : std::string();
    return s;
}

bool ParseBoolean(std::string_view value)
{
    // Quotes go before blanks, so blanks inside the quotes are trimmed too. An empty text passes
    // every test below and ends up true.
    std::string s = ToUpperAscii(TrimBlanks(StripQuotes(value)));
    if (s.find("FALSE") != std::string::npos)
        return false;
    if (s.find("TRUE") != std::string::npos)
        return true;
    if (s == "0" || (!s.empty() && (s[0] == 'N' || s[0] == 'F')))
        return false;
    return true;
}

std::string SafeFileName(std::string_view text)
{
    std::string out;
    for (char c : text) {
        // The upper-case copy serves only the test; the letter keeps its own case. "Unit 3/A"
        // gives "Unit3A", so different texts can share one name.
        char u = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        if ((u >= 'A' && u <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_')
            out += c;
    }
    return out.empty() ? "FILE" : out;
}

std::string SplitPath(std::string_view path, bool folderPart)
{
    std::size_t last = path.rfind('/');
    if (folderPart)
        return last == std::string_view::npos ? std::string() : std::string(path.substr(0, last + 1));
    // "/a" comes back whole, while "a/" gives an empty name.
    if (last == std::string_view::npos || last == 0)
        return std::string(path);
    return std::string(path.substr(last + 1));
}

bool SameFilePath(const std::string& a, const std::string& b)
{
    const std::string x = TrimBlanks(a), y = TrimBlanks(b);
    if (x.empty() || y.empty())
        return false;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), [&](char p, char q) { return lower(p) == lower(q); }))
        return true;
    std::error_code ec;
    // The error code form keeps a path that cannot be examined from throwing; it counts as not the
    // same.
    return std::filesystem::equivalent(std::filesystem::path(x), std::filesystem::path(y), ec) && !ec;
}

std::string URLDecodeName(std::string text)
{
    static const char* const pairs[][2] = {{"%20", " "}, {"%23", "#"}, {"%25", "%"}, {"%7B", "{"}, {"%7D", "}"},
                                           {"%5C", "\\"}, {"%5E", "^"}, {"%7E", "~"}, {"%5B", "["}, {"%5D", "]"}};
    for (const auto& p : pairs)
        text = ReplaceAll(std::move(text), p[0], p[1]);
    return text;
}

std::string URLEncode(std::string_view text)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        // Unsigned, so that bytes from 0x80 up compare above "~" and index the hex digits
        // correctly: byte 0xC3 becomes "%C3".
        auto c = static_cast<unsigned char>(ch);
        if (c < ' ' || c > '~' || c == '&') {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

void SplitCommaFields(std::string_view text, std::string& first, std::string& second)
{
    // Both outputs are cleared before the text is read, so it must not view either of them. "a,b"
    // fills only the first, since the second needs a closing comma.
    first.clear();
    second.clear();
    std::size_t c1 = text.find(',');
    if (c1 == std::string_view::npos)
        return;
    first = std::string(text.substr(0, c1));
    std::size_t c2 = text.find(',', c1 + 1);
    if (c2 != std::string_view::npos)
        second = std::string(text.substr(c1 + 1, c2 - c1 - 1));
}

std::string TrimAtNull(std::string_view text)
{
    std::size_t n = text.find('\0');
    return std::string(n == std::string_view::npos ? text : text.substr(0, n));
}

} // namespace zolt
