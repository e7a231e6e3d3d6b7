#pragma once
// Powers of pressure ratios with the exponents of a gas's k: 1/k and 1 - 1/k.
#include "kernel/Kernel.h"

namespace zolt {

//! x^y rounded to float, as float(pow(double x, double y)) gives it.  An
//! exponent y below 1/2 whose complement 1 - y is a float exactly is taken as
//! x / x^(1 - y), so that a ratio raised to 1 - 1/k and to 1/k costs one
//! power; the double powers are kept in K.Memo by the bits of x and of the
//! exponent.  The value depends on x and y alone, never on what the memo held.
float RatioPower(Kernel& K, float x, float y);

} // namespace zolt
