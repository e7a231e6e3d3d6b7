#pragma once
#include <cstdint>
#include <string>

namespace zolt {

//! General text form of a 32-bit float as our sequential files carry it: at
//! most 7 significant digits, trailing zeros dropped, no zero before the
//! decimal point (.05, -.25), and exponent form with a signed two-digit
//! exponent once the decimal exponent is 7 or more or below -4 (3E+07,
//! 1.5E-05).  Readers accept both forms; "E+" and "E-" always carry the sign,
//! so a reader that cuts the text at an unsigned "E" never misreads a number.
std::string GeneralText(float value);

//! The same form with as many significant digits (7 to 9) as it takes to
//! read back as the same 32-bit float: for values whose every digit counts,
//! such as a coefficient carrying a method marker (1000.0125).
std::string ExactText(float value);

//! The same form for a 64-bit float, with up to 15 significant digits and
//! exponent form from a decimal exponent of 15.
std::string GeneralText(double value);

//! The print form of a number: a blank in front when it is not negative and
//! one blank behind (12 gives " 12 ", -.5 gives "-.5 ").
std::string PrintText(float value);
std::string PrintText(double value);
std::string PrintText(std::int64_t value);
//! The print form of ExactText.
std::string ExactPrintText(float value);
inline std::string PrintText(int value) { return PrintText(static_cast<std::int64_t>(value)); }

} // namespace zolt
