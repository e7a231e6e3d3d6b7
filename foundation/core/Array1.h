#pragma once
#include <cassert>
#include <cstddef>

namespace zolt {

//! Fixed-size array indexed from Lo to Hi inclusive, read as a(i) so that the
//! unit record reads as the engineers' tables do: Cylinders(1) .. Cylinders(10).
template <class T, int Lo, int Hi>
struct Array1 {
    static_assert(Hi >= Lo);
    static constexpr int Lower = Lo;
    static constexpr int Upper = Hi;
    static constexpr std::size_t Size = static_cast<std::size_t>(Hi - Lo + 1);

    T v[Size]{};

    constexpr T& operator()(int i)
    {
        assert(i >= Lo && i <= Hi);
        return v[i - Lo];
    }
    constexpr const T& operator()(int i) const
    {
        assert(i >= Lo && i <= Hi);
        return v[i - Lo];
    }
    constexpr T* begin() { return v; }
    constexpr T* end() { return v + Size; }
    constexpr const T* begin() const { return v; }
    constexpr const T* end() const { return v + Size; }
};

} // namespace zolt
