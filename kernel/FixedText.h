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
    //! Stores s, cut to N bytes or padded with blanks.  A cut never falls
    //! inside a UTF-8 letter: one that does not fit whole is left out.
    void Set(std::string_view s)
    {
        Clear();
        std::memcpy(c, s.data(), WholeLettersIn(s));
    }
    //! How many bytes of s fit: at most N, ending before a UTF-8 sequence that
    //! would cross the N-th byte (bytes of a single-byte code page are cut at N).
    static constexpr std::size_t WholeLettersIn(std::string_view s)
    {
        constexpr auto n = static_cast<std::size_t>(N);
        if (s.size() <= n)
            return s.size();
        const auto byte = [&s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
        std::size_t k = n;
        while (k > 0 && n - k < 3 && (byte(k) & 0xC0) == 0x80)
            --k;
        const unsigned char lead = byte(k);
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        return k < n && length > 1 && k + length > n ? k : n;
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
