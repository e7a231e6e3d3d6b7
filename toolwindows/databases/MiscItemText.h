#pragma once
// The text rules of the miscellaneous data items, without the window.
#include <string>

namespace zolt {

//! Characters an item's identifier or value may be typed with: digits,
//! ASCII letters, the blank and ! @ # $ % & * ( ) + - _ [ ] : ; ' , . < > ? / \.
bool MiscItemCharAllowed(int key);

//! The first `length` characters of a text (the field's fixed width).
std::string FitMiscField(const std::string& text, int length);

} // namespace zolt
