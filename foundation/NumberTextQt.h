#pragma once
// QString forms of the number text routines for the windows.  A format given
// as a string literal picks these (QString result) wherever this header is
// included; Qt-free code gets std::string from foundation/core/NumberText.h.
#include "foundation/core/NumberText.h"
#include "foundation/core/PathText.h"
#include <QDateTime>
#include <QString>

class QLineEdit;

namespace zolt {

inline QString QStr(const std::string& s) { return QString::fromStdString(s); }
inline std::string StdStr(const QString& s) { return s.toStdString(); }

QString FormatUS(double value, const QString& format);
QString FormatUS(double value, const char* format);
QString FormatUS(float value, const QString& format);
QString FormatUS(float value, const char* format);
template <std::integral T>
QString FormatUS(T value, const char* format)
{
    return FormatUS(static_cast<double>(value), format);
}
template <std::integral T>
QString FormatUS(T value, const QString& format)
{
    return FormatUS(static_cast<double>(value), format);
}
//! A text value: numeric text is formatted as its number, other text is kept.
QString FormatUS(const QString& value, const QString& format);
QString FormatUS(const QString& value, const char* format);
QString FormatUS(const QDateTime& value, const QString& format);
QString FormatUS(const QDateTime& value, const char* format);
//! Dates and times as printed and shown: US English whatever the desktop's
//! locale ("Friday, December 18, 2026"), like every number beside them.
QString LongDateUS(const QDate& d);
QString ShortDateTimeUS(const QDateTime& t);
QString ShortTimeUS(const QTime& t);

float ValLocale(const QString& text);
float ValVariant(const QString& value, bool cleanSeparators = false);
float ValWithFormat(const QString& text, const QString& formatCode);
// Literal arguments pick these rather than being ambiguous between the two forms.
inline float ValLocale(const char* text) { return ValLocale(std::string_view(text)); }
inline float ValVariant(const char* value, bool cleanSeparators = false)
{
    return ValVariant(std::string_view(value), cleanSeparators);
}
inline float ValWithFormat(const QString& text, const char* formatCode) { return ValWithFormat(text, QString::fromUtf8(formatCode)); }
inline bool ParseBoolean(const char* value) { return ParseBoolean(std::string_view(value)); }

//! Key filter of the numeric boxes on a line edit (see the core routine).
void NumericKeyPress(int& key, const QLineEdit* box, const QString& extra);
//! Caret to the start, then the whole text selected (again 20 ms later, after
//! the mouse press that gave the focus has placed its caret, unless a key
//! has gone in by then; until then the box has a child named
//! "keysSinceEntry"), repainted.
void SelectAllText(QLineEdit* box);

QString StripQuotes(const QString& value);
QString StripEnclosingQuotes(const QString& value);
bool ParseBoolean(const QString& value);
QString SafeFileName(const QString& text);
QString SplitPath(const QString& path, bool folderPart);
QString AddTrailingBackslash(const QString& path);
QString URLDecodeName(const QString& text);
QString URLEncode(const QString& text);

} // namespace zolt
