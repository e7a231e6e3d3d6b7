#pragma once
// Value conversions shared by the readers of our sequential files, on top of
// the foundation's number text routines.
#include "foundation/core/NumberText.h"
#include "foundation/core/PathText.h"

#include <optional>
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

//! A count or list position as our writers write it: an optional sign and
//! digits ("2", "-1"; a fraction of zeros, "2.0", is whole too), blanks and
//! double quotes around it aside.  With remarkAllowed a remark may follow
//! after a blank ("3 cylinders").  Nothing for any other text ("garbage",
//! "NaN", "o", "1.5", "1E+30"): such a value must never be taken as 0.
//! Values beyond the 32-bit range saturate as RoundLong does.
std::optional<long> WholeNumber(std::string_view text, bool remarkAllowed = false);

//! A number line that holds a comma in its number or right after it ("0,5",
//! "1,200", ",85", "2.5,1"): our writers write one number a line with a
//! decimal point, so such a comma is a decimal comma or a second value,
//! and reading the line as one number would give some other number.  A
//! comma in a remark after the number ("350 psig, gauge") is no part of it.
bool CommaInNumber(std::string_view line);

//! A value as a message quotes it: between double quotes, a long one cut
//! to its first 40 characters and "...".
std::string QuotedForMessage(std::string_view text);

//! The first line whose line end differs from the file's own line ends.
struct LineEndFault {
    int Line = 0;         //!< 1 = first; 0 when every line ends alike
    std::string Found;    //!< "a CR without LF", "an LF without CR" or "CR LF"
    std::string FileEnds; //!< the file's own line end: "CR LF", "CR" or "LF"
    std::size_t Offset = 0; //!< where that line end is, in bytes from the start
    explicit operator bool() const { return Line > 0; }
};
//! Checks that every line of a text ends as most of its lines do.  Our
//! writers end every line with CR LF, so a line ending otherwise (CR CR LF
//! from a second conversion, a lost CR) marks a damaged file, whose values
//! after that line may be shifted.  An LF after "~" on a line that opens with
//! a double quote belongs to the value (the quoted notes keep their line
//! breaks so).  Lines are counted by the file's own line ends.
LineEndFault MixedLineEnd(std::string_view text);

//! Round half to even into the 32-bit range; infinities go to the nearest
//! end of the range and NaN to 0, so junk never overflows a count.
long RoundLong(double v);

} // namespace zolt::filevalues
