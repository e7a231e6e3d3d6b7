#pragma once
#include <cassert>
#include <cstddef>

namespace zolt {

//! Fixed-size two-dimensional array with inclusive bounds in both indices,
//! read as a(i, j) (for example ParasiticFactorHE(0 To 10, 0 To 150)).
template <class T, int Lo1, int Hi1, int Lo2, int Hi2>
struct Array2 {
    static_assert(Hi1 >= Lo1 && Hi2 >= Lo2);
    static constexpr int Lower1 = Lo1, Upper1 = Hi1, Lower2 = Lo2, Upper2 = Hi2;
    static constexpr int Cols = Hi2 - Lo2 + 1;
    static constexpr std::size_t Size = static_cast<std::size_t>(Hi1 - Lo1 + 1) * Cols;

    T v[Size]{};

    constexpr T& operator()(int i, int j)
    {
        assert(i >= Lo1 && i <= Hi1 && j >= Lo2 && j <= Hi2);
        return v[(i - Lo1) * Cols + (j - Lo2)];
    }
    constexpr const T& operator()(int i, int j) const
    {
        assert(i >= Lo1 && i <= Hi1 && j >= Lo2 && j <= Hi2);
        return v[(i - Lo1) * Cols + (j - Lo2)];
    }
    constexpr T* begin() { return v; }
    constexpr T* end() { return v + Size; }
    constexpr const T* begin() const { return v; }
    constexpr const T* end() const { return v + Size; }
};

} // namespace zolt
