#pragma once
#include <cstring>
#include <string>
#include <string_view>

namespace zolt {

//! Fixed-length text of N characters, padded on the right with blanks, as the
//! unit record and the kernel files carry names and labels.
template <int N>
struct FixedText {
    static_assert(N > 0);
    char c[N];

    constexpr FixedText() { Clear(); }
    constexpr void Clear()
    {
        for (char& ch : c)
            ch = ' ';
    }
    //! Stores s, cut to N characters or padded with blanks.
    void Set(std::string_view s)
    {
        Clear();
        std::memcpy(c, s.data(), s.size() < static_cast<std::size_t>(N) ? s.size() : N);
    }
    FixedText& operator=(std::string_view s)
    {
        Set(s);
        return *this;
    }
    //! The full N characters, blanks included.
    std::string Str() const { return std::string(c, N); }
    //! The text without the blanks on its right.
    std::string Trimmed() const
    {
        int n = N;
        while (n > 0 && c[n - 1] == ' ')
            --n;
        return std::string(c, static_cast<std::size_t>(n));
    }
    bool operator==(const FixedText& o) const { return std::memcmp(c, o.c, N) == 0; }
};

} // namespace zolt
