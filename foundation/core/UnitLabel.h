#pragma once
// Conversion of one number between an English unit and its metric
// counterpart, both named by short labels ("PSIG" -> "KPa", "MMSCFD" ->
// "DECS", "BHP" -> "KW").  Used by the English/metric calculator and by
// printing in metric units.  No Qt here.
#include <string_view>

namespace zolt {

//! value in the unit of fromLabel, returned in its counterpart.  Labels are
//! compared upper-cased; equal labels return the value unchanged.  toLabel
//! only chooses between two counterparts where a source has two (kPa or bar,
//! MMSCMD or thousands of standard m3 per day).  The factors are fixed
//! (callers print with them): 0.453592497 kg per lb, 0.4535924 kgf per lbf,
//! 6.894757 kPa per psi, 14.50377 psi per bar, 0.7456999 kW per HP.  A source
//! label without a counterpart gives 0.
float ConvertUnitLabel(float value, std::string_view fromLabel, std::string_view toLabel);

} // namespace zolt
