#pragma once
// Value conversions shared by the readers of our sequential files.
#include <string>
#include <string_view>

namespace zolt::filevalues {

//! The plain leading-number rule of old input statements: "." is the decimal
//! point, blanks and tabs are skipped anywhere, the number ends at the first
//! character that cannot continue it ("E"/"D" exponent with optional sign), no
//! number gives 0.
double Val(std::string_view text);

//! Line value of the tolerant readers: trimmed; thousands separators (",")
//! and the characters % & ! # removed; an "E" or "D" not followed by a sign
//! cuts the text there; then the leading number (0 when there is none).
float ValU(std::string_view text);

//! As ValU after removing double quotes.
float ValQ(std::string_view text);

//! Quotes removed, trimmed, upper-cased; "FALSE" anywhere, "FALSO", "NO",
//! "0" or a first letter N or F give false; everything else true.
bool ParseBool(std::string_view text);

//! Round half to even, as the file formats' whole-number conversions do,
//! clamped into the 32-bit range so that junk never overflows.
long RoundLong(double v);

std::string StripQuotes(std::string_view text);
std::string StripEnclosingQuotes(std::string_view text);

} // namespace zolt::filevalues
