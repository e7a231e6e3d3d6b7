#pragma once
// Powers of pressure ratios with the exponents of a gas's k: 1/k and 1 - 1/k.
#include "kernel/Kernel.h"

namespace zolt {

//! x^y from a double power rounded to float.  An exponent y in [0, 1/2)
//! whose complement 1 - y is a float exactly is taken as x / x^(1 - y) for a
//! positive finite x, so that a ratio raised to 1 - 1/k and to 1/k costs one
//! power; both doubles lie within about an ulp of x^y, so the float is the
//! one float(pow(x, y)) gives but for an x^y within that of a rounding
//! boundary.  The powers are kept in K.Memo by the bits of x and of the
//! exponent; the value depends on x and y alone, never on what the memo held.
float RatioPower(Kernel& K, float x, float y);

} // namespace zolt
