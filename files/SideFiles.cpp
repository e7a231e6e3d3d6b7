/*
 * Turns the text of small side files into values and, for the recent-file list, back into text.
 * The readers cut the text into lines with NextLine, which leaves a carriage return at the line's
 * end for Trimmed or the number conversion to remove. LookupInVMGIndex searches the table that
 * ReadVMGIndex builds.
 */
#include "files/SideFiles.h"

#include "foundation/core/NumberText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace zolt {

namespace {

constexpr std::string_view Spaces = " \t\r\n\v\f";

std::string_view Trimmed(std::string_view s)
{
    const auto first = s.find_first_not_of(Spaces);
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(Spaces) - first + 1);
}

//! The line that starts at `at` (without its "\n"); `at` moves to the next
//! one.  False past the end.
bool NextLine(std::string_view text, std::size_t& at, std::string_view& line)
{
    if (at >= text.size())
        return false;
    const auto end = text.find('\n', at);
    line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    // After a final line break this equals the text's size, so no extra empty line follows.
    at = end == std::string_view::npos ? text.size() : end + 1;
    return true;
}

bool SameWord(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

std::vector<std::string> ReadRecentFileList(std::string_view text)
{
    std::vector<std::string> entries;
    std::size_t at = 0;
    std::string_view line;
    // Blank lines use up places too: with two among the first ten, eight entries come back.
    for (int k = 0; k < 10 && NextLine(text, at, line); ++k) {
        const std::string_view entry = Trimmed(line);
        if (!entry.empty())
            entries.emplace_back(entry);
    }
    return entries;
}

std::string RecentFileListText(const std::vector<std::string>& entries)
{
    std::string text;
    for (const std::string& e : entries)
        text += e + "\r\n";
    return text;
}

bool ReadPointModeFlag(std::string_view text)
{
    std::size_t at = 0;
    std::string_view line;
    if (!NextLine(text, at, line))
        return false;
    std::string first(Trimmed(line.substr(0, line.find(','))));
    // Quotes go first, then the blanks that stood inside them, so a quoted True with padding still
    // matches.
    std::erase(first, '"');
    const std::string_view value = Trimmed(first);
    if (SameWord(value, "True"))
        return true;
    if (SameWord(value, "False"))
        return false;
    std::string_view number = value;
    if (number.starts_with('+'))
        number.remove_prefix(1);
    double v = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
    // The whole item must be a number: -1 gives true, while 0, 1x and an empty item give false.
    return ec == std::errc() && end == number.data() + number.size() && !number.empty() && v != 0;
}

VMGIndexTable ReadVMGIndex(std::string_view text)
{
    std::vector<std::string_view> items;
    std::size_t at = 0;
    std::string_view line;
    // Items of all lines form one run, so a key and its value may stand on different lines.
    for (int k = 0; NextLine(text, at, line); ++k) {
        if (k < 2 || Trimmed(line).empty())
            continue;
        std::size_t from = 0;
        for (;;) {
            const auto comma = line.find(',', from);
            items.push_back(line.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
            if (comma == std::string_view::npos)
                break;
            from = comma + 1;
        }
    }
    // Keys and values are 16-bit whole numbers: anything beyond that range
    // marks a damaged table.
    auto whole = [](std::string_view item, std::int16_t& out) {
        std::string plain(item);
        std::erase(plain, '\r');
        const float v = ValVariant(plain);
        // Written so that NaN fails too, and placed before the cast, which is undefined outside
        // the range. The cast drops decimals: 12.7 gives 12.
        if (!(v >= -32768.0f && v <= 32767.0f))
            return false;
        out = static_cast<std::int16_t>(v);
        return true;
    };
    VMGIndexTable t;
    for (std::size_t i = 0; i + 1 < items.size() && t.Count < static_cast<int>(t.Keys.size()); i += 2) {
        const auto n = static_cast<std::size_t>(t.Count);
        if (!whole(items[i], t.Keys[n]) || !whole(items[i + 1], t.Values[n])) {
            // A fresh table keeps the pairs read so far from being used; a bad third pair gives
            // DamagedEntry 3.
            VMGIndexTable damaged;
            damaged.DamagedEntry = t.Count + 1;
            return damaged;
        }
        ++t.Count;
    }
    return t;
}

int LookupInVMGIndex(const VMGIndexTable& t, int key)
{
    int hi = t.Count - 1;
    if (hi < 0)
        return 0;
    // mid rounds down and stays below hi while lo does, so the last key needs its own test.
    if (key == t.Keys[static_cast<std::size_t>(hi)])
        return t.Values[static_cast<std::size_t>(hi)];
    int lo = 0;
    // Keys must ascend. lo moves to mid, not past it, so the probe count ends a failed search;
    // seven probes suffice while the last index is at most 127. With keys 10, 20, 30, 40, 50, key
    // 40 is found at mid 2, then 3.
    for (int probe = 0; probe < 7; ++probe) {
        const int mid = (lo + hi) / 2;
        const int k = t.Keys[static_cast<std::size_t>(mid)];
        if (key == k)
            return t.Values[static_cast<std::size_t>(mid)];
        if (key > k)
            lo = mid;
        else
            hi = mid;
    }
    return 0;
}

} // namespace zolt
