#pragma once
// Extremes of a revolution's samples.

namespace zolt {

// The zero extreme of a fold that started from `start`: the first zero
// sample when a sample set it, as min and max taken in order keep the first
// of +0 and -0 (no sample replaces a starting zero by an equal one).
[[gnu::cold, gnu::noinline]] inline float FirstZeroExtreme(const float* v, int n, float start, float extreme)
{
    if (start == 0)
        return extreme;
    for (int z = 0; z < n; ++z)
        if (v[z] == 0)
            return v[z];
    return extreme;
}

//! Folds v[0..n) into lo and hi as std::min(lo, v[i]) and std::max(hi, v[i])
//! would one sample after another, to the bit: a nan sample leaves them as
//! they are, and of equal values the first one met is kept.  The samples are
//! folded in four independent lanes to shorten the dependency chains; min and
//! max of distinct values are exact, so the lanes can only differ in which of
//! +0 and -0 they keep, and that is settled by the first zero in order.
[[gnu::always_inline]] inline void FoldExtremes(const float* v, int n, float& lo, float& hi)
{
    const float lo0 = lo, hi0 = hi;
    float l[4] = {lo, lo, lo, lo}, h[4] = {hi, hi, hi, hi};
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        for (int k = 0; k < 4; ++k) {
            l[k] = v[i + k] < l[k] ? v[i + k] : l[k];
            h[k] = h[k] < v[i + k] ? v[i + k] : h[k];
        }
    }
    for (; i < n; ++i) {
        l[0] = v[i] < l[0] ? v[i] : l[0];
        h[0] = h[0] < v[i] ? v[i] : h[0];
    }
    const float l01 = l[1] < l[0] ? l[1] : l[0], l23 = l[3] < l[2] ? l[3] : l[2];
    const float h01 = h[0] < h[1] ? h[1] : h[0], h23 = h[2] < h[3] ? h[3] : h[2];
    lo = l23 < l01 ? l23 : l01;
    hi = h01 < h23 ? h23 : h01;
    if (lo == 0) [[unlikely]]
        lo = FirstZeroExtreme(v, n, lo0, lo);
    if (hi == 0) [[unlikely]]
        hi = FirstZeroExtreme(v, n, hi0, hi);
}

} // namespace zolt
