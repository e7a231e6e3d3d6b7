#pragma once
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Number text in US form (decimal ".", thousands ",") whatever the desktop
// locale, a tolerant parser for typed numbers, the key filter of numeric boxes
// and a few small numeric and engineering routines.  No Qt here.
namespace zolt {

//! Calendar value for the date patterns ("dd-mmm-yyyy", "mmddyyyy", "hhmm").
struct DateTimeParts {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

//! The locale formatter: value formatted with a pattern ("0.00", "#,##0",
//! "##0.0%", "0.000E+00", ...), written with the locale's own separators
//! (LocaleDecimalPoint, LocaleGroupSeparator).  significantDigits is the
//! precision of the value's type: 15 for Double, 7 for Single.
std::string LocaleFormat(double value, std::string_view format, int significantDigits = 15);
std::string LocaleFormat(const DateTimeParts& value, std::string_view format);

//! The three separator replacements of FormatUS on any text: ThousandsSep to
//! "|", DecimalSep to ".", "|" to ",".
std::string ToUSSeparators(std::string text);

//! US number text ("." decimal point, "," thousands mark) under every
//! desktop locale: the pattern formatting with the US marks.
std::string FormatUS(double value, std::string_view format);
std::string FormatUS(float value, std::string_view format);
template <std::integral T>
std::string FormatUS(T value, std::string_view format)
{
    return FormatUS(static_cast<double>(value), format);
}
//! A text value: US number text is formatted as its number, other text is kept.
std::string FormatUS(std::string_view value, std::string_view format);
std::string FormatUS(const char* value, std::string_view format);
std::string FormatUS(const DateTimeParts& value, std::string_view format);

//! Tolerant parse of a typed number in US text under every desktop locale
//! ("1,234.5" -> 1234.5, "75%" -> 75, "1A2B" -> 1, "N/A" -> 0, "4/2" -> 4,
//! "2.5E3" -> 2.5, "2.5E+3" -> 2500, "1 000" -> 1000).
float ValLocale(std::string_view text);
//! The same number in double precision: every figure typed, for sums of
//! many typed numbers that are compared with an edge.
double ValLocaleExact(std::string_view text);
//! Quotes removed; with cleanSeparators every ",", "'" and "`" is taken as the
//! decimal point and blanks are dropped; then ValLocale.
float ValVariant(std::string_view value, bool cleanSeparators = false);
float ValVariant(double value, bool cleanSeparators = false);
//! Whether a whole text (blanks around it aside) is a number in US text
//! ("," thousands marks allowed, "." decimal point), and its value.
bool USNumber(std::string_view text, double& out);
//! Code "U": the text is US text already; any other code: separators replaced first.
float ValWithFormat(std::string_view text, std::string_view formatCode);

//! strtod and snprintf of the C locale ("." decimal point, no grouping),
//! whatever locale the desktop gave the process: the only ways the program
//! reads and writes a floating-point number with the C library.
double StrToDoubleC(const char* text, char** end = nullptr);
int FormatC(char* buffer, std::size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));

//! The leading number of a text as a plain reader takes it: blanks, tabs and
//! line feeds skipped anywhere; sign, digits, one ".", an exponent "E"/"D".
double LeadingNumber(std::string_view text);

//! Key filter of the numeric boxes.  key is a character code; it is set to 0
//! when the key is refused.  text is the box's whole text, selectedText its
//! selection and selStart the caret (selection start).  extra holds the
//! characters the box accepts beyond digits, "%", "." and Backspace.
void NumericKeyPress(int& key, std::string_view text, std::string_view selectedText, int selStart,
                     std::string_view extra);
//! The filter's process-wide flag (set between Ctrl+C/X/V and the next key).
bool& NumericKeyPasteFlag();
//! Set while a pasted text goes through the key filters character by
//! character: its characters are what they are, not the desktop's keys, so
//! the filter turns none of them into the decimal point.
bool& TypingPastedText();

inline float MaxSingle(float a, float b) { return a >= b ? a : b; }
inline float MinSingle(float a, float b) { return a > b ? b : a; }
float RoundUp(float x); //!< smallest whole number >= x
float IntPart(float x); //!< largest whole number <= x (-2.5 gives -3)
inline float NonZeroOrOne(float x) { return x == 0.0f ? 1.0f : x; }
template <class T>
T ClampVariant(const T& lo, const T& x, const T& hi)
{
    if (x > hi)
        return hi;
    if (x < lo)
        return lo;
    return x;
}

//! The high 16 bits of a 32-bit value, signed (the wheel delta of a wheel message).
inline int HighWordOf(std::uint32_t value) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(value >> 16)); }

//! Tolerance band of a pressure: only the smaller of the fractional and the
//! absolute tolerance is kept, the other is set to 0.
void PressureTolerance(float p, float& fraction, float& absolute);

//! Site elevation (ft) from barometric pressure (psia) and back.  Makers 3, 14
//! and 24 use their own quadratic barometric law; all others the exponential one.
float ElevationFromBarometer(float psia, int oemId);
float BarometerFromElevation(float feet, int oemId);

//! One stage's suction temperature for SuctionTempsSummary (degF; TsNet 99999 marks "varies").
struct StageSuctionTemp {
    float Ts = 0.0f;
    float TsNet = 0.0f;
};
//! " - SuctTemps: Stg#1=80.0, Stg#2=95.0,  degF" for the stages given.
std::string SuctionTempsSummary(const std::vector<StageSuctionTemp>& stages, bool metricUnits);

//! Text helpers on UTF-8 text.
std::string TrimBlanks(std::string_view s);
std::string ReplaceAll(std::string s, std::string_view from, std::string_view to);
std::string ToUpperAscii(std::string s);
//! The first n characters (not bytes) of a UTF-8 text.
std::string Utf8Left(std::string_view text, std::size_t n);
//! The n-th character (1-based) of a UTF-8 text, empty when shorter.
std::string NthChar(std::string_view s, int n);
//! The text on one line: every line break (CR LF, a lone CR or a lone LF)
//! becomes one blank.  Values of one-line boxes and cells are kept so,
//! since each is one line of its file.
std::string OneLine(std::string_view s);

} // namespace zolt
