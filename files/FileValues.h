#pragma once
// Value conversions shared by the readers of our sequential files, on top of
// the foundation's number text routines.
#include "foundation/core/NumberText.h"
#include "foundation/core/PathText.h"

#include <string>
#include <string_view>

namespace zolt::filevalues {

//! The plain leading-number rule (no separator clean-up); 0 when none.
double Val(std::string_view text);
//! A line value of the tolerant readers (ValWithFormat with "U"); a value
//! too large for a Single reads as 0.
float ValU(std::string_view text);
//! As ValU after removing double quotes (ValVariant).
float ValQ(std::string_view text);
//! ParseBoolean.
inline bool ParseBool(std::string_view text) { return ParseBoolean(text); }
using zolt::StripEnclosingQuotes;
using zolt::StripQuotes;

//! Round half to even into the 32-bit range; infinities go to the nearest
//! end of the range and NaN to 0, so junk never overflows a count.
long RoundLong(double v);

} // namespace zolt::filevalues
