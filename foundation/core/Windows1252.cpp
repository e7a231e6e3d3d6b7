#include "foundation/core/Windows1252.h"

#include <cstdint>

namespace zolt {

namespace {

// The characters of bytes 0x80..0x9F; the other bytes are Latin-1.
constexpr char16_t High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                               0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char ByteOf(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (High[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

std::string Windows1252FromUtf8(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<std::uint8_t>(utf8[i]);
        // The lead byte: how many continuation bytes follow, and its bits.
        int extra = -1;
        char32_t c = b;
        if (b < 0x80) {
            extra = 0;
        } else if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
            c = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            c = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            c = b & 0x07;
        }
        bool whole = extra >= 0 && i + std::size_t(extra) < utf8.size();
        for (int k = 1; whole && k <= extra; ++k) {
            const auto n = static_cast<std::uint8_t>(utf8[i + std::size_t(k)]);
            whole = (n & 0xC0) == 0x80;
            c = (c << 6) | (n & 0x3F);
        }
        if (!whole) {
            out += '?';
            ++i;
            continue;
        }
        out += ByteOf(c);
        i += std::size_t(extra) + 1;
    }
    return out;
}

} // namespace zolt
