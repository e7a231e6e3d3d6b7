#pragma once
// One rule for the number keys of every box and cell of every window.  The
// program reads and writes numbers as US text under every desktop locale
// ("." is the decimal point, "," groups thousands).  On a German or French
// keyboard the decimal key types ",": in a number box or cell it types the
// decimal point.  A text pasted into one must be a number in US text; any
// other text ("15,5", "1.234,5", "1,5E3") is refused with a message and
// never read as another number.
#include <QString>
#include <functional>

class QKeyEvent;

namespace zolt {

//! Whether the typed character is the desktop's decimal mark where that is
//! not the point (DecimalSep: "," on a German or French desktop).
bool IsDesktopDecimalMark(int ascii);
//! Whether a key event comes from the keyboard's decimal key: the keypad's
//! decimal key, or a key that types the desktop's decimal mark.
bool IsDecimalKey(const QKeyEvent* e);

//! Whether a text, blanks and line breaks around it aside, is a plain number
//! in US text: a sign, digits, one "." and nothing else; "," only between
//! groups of three digits before a "." ("1,234.5": "41,485" could be a
//! decimal comma's 41.485).  plain receives it without blanks and groups.
bool PlainUSNumber(const QString& text, QString& plain);
//! Whether a text is made of what numbers are written with (digits, marks,
//! blanks, a sign, an exponent, "%") and holds a digit.
bool LooksLikeNumber(const QString& text);

//! What the program says of a pasted text that is no number in US text.
QString NotUSNumberMessage(const QString& text);
//! Says it through the program's message box; the start installs that box
//! (NumberTextMessageBox), without one the refusal is silent.
void RefuseNumberText(const QString& text);
//! Says so of a pasted number longer than the box it went to takes.
void RefuseLongNumberText(const QString& text, int maxLength);
//! Says that the exponent letter typed after `number` was not taken: the
//! box takes numbers in decimal form only.
void RefuseExponentKey(const QString& number);
std::function<void(const QString& message)>& NumberTextMessageBox();

} // namespace zolt
