/*
 * Turns numbers and dates into text by format patterns and reads numbers back from typed or stored
 * text. A value becomes a string of decimal digits with a point position, is rounded on those
 * digits and is then laid out token by token from the parsed pattern. The two separators are
 * passed in, so the same code writes locale text and fixed US text. Floating-point conversions
 * through the C library run under a private C locale, which keeps the desktop's decimal mark out
 * of them. The rest filters keys for numeric boxes and holds small pressure, elevation and
 * temperature helpers.
 */
#include "foundation/core/NumberText.h"
#include "foundation/core/Globals.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace zolt {

// ---------------------------------------------------------------- text helpers

std::string TrimBlanks(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ')
        ++b;
    while (e > b && s[e - 1] == ' ')
        --e;
    return std::string(s.substr(b, e - b));
}

std::string Utf8Left(std::string_view text, std::size_t n)
{
    std::size_t chars = 0, i = 0;
    for (; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character, so the others are counted. The loop
        // stops at the first byte of character n + 1, which keeps the cut from splitting a
        // character.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (chars == n)
                break;
            ++chars;
        }
    }
    return std::string(text.substr(0, i));
}

std::string OneLine(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' || s[i] == '\n') {
            // A CR LF pair becomes one blank, while two LFs become two.
            if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')
                ++i;
            out += ' ';
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string ReplaceAll(std::string s, std::string_view from, std::string_view to)
{
    // An empty search text leaves the string as it is. ToUSSeparators relies on this while the
    // desktop separators are still unset.
    if (from.empty())
        return s;
    std::size_t pos = s.find(from);
    if (pos == std::string::npos)
        return s;
    // One pass: replacing match by match moves the rest of the text each
    // time, which makes a long line full of quotes quadratic.
    if (to.size() <= from.size()) {
        // The replacement is no longer than the match, so write cannot overtake read. The text can
        // be shifted left in its own buffer without changing bytes that find has yet to search.
        std::size_t write = pos, read = pos;
        for (; pos != std::string::npos; pos = s.find(from, read)) {
            write = static_cast<std::size_t>(std::copy(s.begin() + static_cast<std::ptrdiff_t>(read),
                                                        s.begin() + static_cast<std::ptrdiff_t>(pos),
                                                        s.begin() + static_cast<std::ptrdiff_t>(write))
                                              - s.begin());
            write = static_cast<std::size_t>(std::copy(to.begin(), to.end(), s.begin() + static_cast<std::ptrdiff_t>(write))
                                              - s.begin());
            read = pos + from.size();
        }
        write = static_cast<std::size_t>(
            std::copy(s.begin() + static_cast<std::ptrdiff_t>(read), s.end(), s.begin() + static_cast<std::ptrdiff_t>(write))
            - s.begin());
        s.resize(write);
        return s;
    }
    std::string out;
    out.reserve(s.size());
    std::size_t done = 0;
    for (; pos != std::string::npos; pos = s.find(from, done)) {
        out.append(s, done, pos - done);
        out.append(to);
        done = pos + from.size();
    }
    out.append(s, done, std::string::npos);
    return out;
}

std::string ToUpperAscii(std::string s)
{
    // Bytes outside a to z stay as they are, so UTF-8 characters survive under any locale.
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

namespace {

std::size_t Utf8Len(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead >> 5) == 0x6)
        return 2;
    if ((lead >> 4) == 0xE)
        return 3;
    if ((lead >> 3) == 0x1E)
        return 4;
    // A stray continuation byte or an invalid lead counts as one byte, so loops that advance by
    // this length keep moving.
    return 1;
}

//! Code point of the first character of a UTF-8 text (-1 when empty).
int FirstCodePoint(std::string_view s)
{
    if (s.empty())
        return -1;
    auto c = static_cast<unsigned char>(s[0]);
    // The length is cut to the bytes present, so a character truncated at the end of the text is
    // not read past its end.
    std::size_t n = std::min(Utf8Len(c), s.size());
    if (n == 1)
        return c;
    // The mask keeps the value bits of the lead byte: five for a two-byte character, four for
    // three bytes, three for four.
    int cp = c & (0xFF >> (n + 1));
    for (std::size_t i = 1; i < n; ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return cp;
}

bool ContainsCodePoint(std::string_view s, int cp)
{
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = std::min(Utf8Len(static_cast<unsigned char>(s[i])), s.size() - i);
        if (FirstCodePoint(s.substr(i, n)) == cp)
            return true;
        i += n;
    }
    return false;
}

} // namespace

// Characters count from 1. An n below 1 or past the last character gives an empty text.
std::string NthChar(std::string_view s, int n)
{
    std::size_t i = 0;
    for (int k = 1; i < s.size(); ++k) {
        std::size_t len = std::min(Utf8Len(static_cast<unsigned char>(s[i])), s.size() - i);
        if (k == n)
            return std::string(s.substr(i, len));
        i += len;
    }
    return {};
}

// ------------------------------------------------------------ locale formatter

namespace {

//! A non-negative decimal value 0.d1d2d3... x 10^intLen; d has no leading
//! zero; an empty d is zero.
struct Decimal {
    std::string d;
    // Places before the decimal point, which may be zero or negative: 12.5 is "125" with 2, and
    // 0.005 is "5" with -2.
    int intLen = 0;
};

Decimal ToDecimal(double x, int sig)
{
    Decimal v;
    // The negated test also catches NaN, which becomes zero like a negative or infinite value.
    // Callers pass the magnitude and write the sign themselves.
    if (!(x > 0.0) || !std::isfinite(x))
        return v;
    char buf[64];
    // One digit before the point and sig - 1 after it make sig significant digits. 1234.5 with 15
    // prints as 1.23450000000000e+03, which leaves the digits 12345 and an intLen of 4 once the
    // trailing zeros are gone.
    FormatC(buf, sizeof buf, "%.*e", sig - 1, x);
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            v.d += *p;
    int e = (*p == 'e') ? std::atoi(p + 1) : 0;
    v.intLen = e + 1;
    while (!v.d.empty() && v.d.back() == '0')
        v.d.pop_back();
    std::size_t lead = v.d.find_first_not_of('0');
    if (lead == std::string::npos)
        return Decimal{};
    return v;
}

//! The shortest decimal digits that read back as the same single-precision
//! value (0.1f gives 0.1, not 0.100000001): the decimal a Single stands for.
//! A value outside the Single range keeps its seven significant digits.
Decimal ToDecimalSingle(double x)
{
    const auto f = static_cast<float>(x);
    if (!(f > 0.0f) || !std::isfinite(f))
        return ToDecimal(x, 7);
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::scientific);
    Decimal v;
    const char* p = buf;
    for (; p != r.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            v.d += *p;
    int e = 0;
    // from_chars takes a minus sign but no plus, so the plus of an exponent is stepped over first.
    if (p != r.ptr)
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), r.ptr, e);
    v.intLen = e + 1;
    while (!v.d.empty() && v.d.back() == '0')
        v.d.pop_back();
    return v;
}

//! Rounds to nDec places after the point, halves away from zero.
void RoundDecimal(Decimal& v, int nDec)
{
    if (v.d.empty())
        return;
    // Number of leading digits that survive. 0.006 to two places has intLen -2, so none do, yet
    // its 6 still rounds up to 0.01. A negative count, as for 0.0009, means the value is below
    // half of the last place and becomes zero.
    int keep = v.intLen + nDec;
    if (keep < 0) {
        v = Decimal{};
        return;
    }
    if (keep >= static_cast<int>(v.d.size()))
        return;
    bool up = v.d[static_cast<std::size_t>(keep)] >= '5';
    v.d.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && v.d[static_cast<std::size_t>(i)] == '9') {
            v.d[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        // Either all kept digits were nines or none was kept. The carry becomes a new leading 1
        // and one more integer place: 9.96 to one place turns into the digit 1 with intLen 2,
        // which is 10.
        if (i < 0) {
            v.d.insert(v.d.begin(), '1');
            ++v.intLen;
        } else {
            ++v.d[static_cast<std::size_t>(i)];
        }
    }
    while (!v.d.empty() && v.d.back() == '0')
        v.d.pop_back();
    // Zero has a single form, no digits and no integer places, and the callers recognise it by the
    // empty d.
    if (v.d.empty())
        v.intLen = 0;
}

std::string IntegerDigits(const Decimal& v)
{
    std::string s;
    // Places beyond the stored digits are zeros, as in 1200, stored as "12" with intLen 4. A value
    // below 1 gives an empty text, and the caller decides whether a 0 is shown.
    for (int i = 0; i < v.intLen; ++i)
        s += i < static_cast<int>(v.d.size()) ? v.d[static_cast<std::size_t>(i)] : '0';
    return s;
}

std::string FractionDigits(const Decimal& v, int nDec)
{
    std::string s;
    for (int i = 0; i < nDec; ++i) {
        // A negative index is a zero between the point and the first digit. 0.005 has intLen -2,
        // so its first two places are 0 and the third is 5.
        int idx = v.intLen + i;
        s += (idx >= 0 && idx < static_cast<int>(v.d.size())) ? v.d[static_cast<std::size_t>(idx)] : '0';
    }
    return s;
}

std::string Group(const std::string& digits, std::string_view sep)
{
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits[static_cast<std::size_t>(i)];
        // Digits still to come on the right. A mark follows when a positive multiple of three
        // remains, so 1234567 gets marks after the 1 and the 4.
        int rest = n - 1 - i;
        if (rest > 0 && rest % 3 == 0)
            out += sep;
    }
    return out;
}

//! The two marks a number is written with.
struct Marks {
    std::string_view point, group;
};

// Number text for an empty pattern: plain notation, or an exponent when the power of ten is below
// -4 or reaches sig. With 15 digits 1e15 gives 1E+15 and 0.00001 gives 1E-05. NaN and infinities
// come out as 0.
std::string General(double x, int sig, const Marks& m)
{
    if (x == 0.0 || !std::isfinite(x))
        return "0";
    bool neg = x < 0;
    Decimal v = ToDecimal(std::fabs(x), sig);
    int exp10 = v.intLen - 1;
    std::string out = neg ? "-" : "";
    if (exp10 >= sig || exp10 < -4) {
        out += v.d.substr(0, 1);
        if (v.d.size() > 1)
            out += std::string(m.point) + v.d.substr(1);
        char e[16];
        std::snprintf(e, sizeof e, "E%c%02d", exp10 < 0 ? '-' : '+', std::abs(exp10));
        return out + e;
    }
    std::string ip = IntegerDigits(v);
    out += ip.empty() ? "0" : ip;
    // Digits left over after the integer places. For 1200 this is negative, so no point is
    // written.
    int nFrac = static_cast<int>(v.d.size()) - v.intLen;
    if (nFrac > 0)
        out += std::string(m.point) + FractionDigits(v, nFrac);
    return out;
}

// One element of a parsed pattern. An Exponent keeps its letter in text, which preserves the case,
// and its digit count covers the 0 places but not the # places.
struct Token {
    enum Kind { Digit, Literal, Point, Exponent } kind;
    char ch = 0;          // Digit: '0' or '#'; Exponent: '+' or '-'
    std::string text;     // Literal
    int expMinDigits = 0; // Exponent
};

struct Pattern {
    std::vector<Token> tokens;
    bool grouping = false;
    bool percent = false;
};

// Splits one section into tokens. A comma after a digit place and before any point or exponent
// turns grouping on and makes no token; elsewhere it is literal text. A percent sign outside
// quotes and without a backslash sets the percent flag and is still printed.
Pattern ParsePattern(std::string_view f)
{
    Pattern p;
    bool seenPoint = false, seenExp = false, seenDigit = false;
    for (std::size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        if (c == '"') {
            std::size_t j = f.find('"', i + 1);
            // An unclosed quote runs to the end of the section.
            if (j == std::string_view::npos)
                j = f.size();
            p.tokens.push_back({Token::Literal, 0, std::string(f.substr(i + 1, j - i - 1))});
            i = j;
        } else if (c == '\\' && i + 1 < f.size()) {
            p.tokens.push_back({Token::Literal, 0, std::string(1, f[++i])});
        } else if (c == '0' || c == '#') {
            p.tokens.push_back({Token::Digit, c, {}});
            seenDigit = true;
        } else if (c == '.' && !seenPoint && !seenExp) {
            p.tokens.push_back({Token::Point, 0, {}});
            seenPoint = true;
        } else if (c == ',' && !seenPoint && !seenExp && seenDigit) {
            p.grouping = true;
        } else if ((c == 'E' || c == 'e') && !seenExp && i + 2 < f.size() && (f[i + 1] == '+' || f[i + 1] == '-')
                   && (f[i + 2] == '0' || f[i + 2] == '#')) {
            // The letter needs a sign and a digit place behind it to get here. Otherwise, or after
            // an earlier exponent, it is literal text.
            Token t{Token::Exponent, f[i + 1], {}};
            std::size_t j = i + 2;
            for (; j < f.size() && (f[j] == '0' || f[j] == '#'); ++j)
                if (f[j] == '0')
                    ++t.expMinDigits;
            t.text = std::string(1, c);
            p.tokens.push_back(t);
            seenExp = true;
            // Back to the last exponent place, because the loop itself advances i.
            i = j - 1;
        } else {
            if (c == '%')
                p.percent = true;
            if (!p.tokens.empty() && p.tokens.back().kind == Token::Literal)
                p.tokens.back().text += c;
            else
                p.tokens.push_back({Token::Literal, 0, std::string(1, c)});
        }
    }
    return p;
}

// Cuts a format at the semicolons outside quotes, where a backslash shields the character after
// it. There is at least one section in the result, possibly empty, so the caller may read the
// first without a check.
std::vector<std::string_view> SplitSections(std::string_view f)
{
    std::vector<std::string_view> out;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] == '"')
            quoted = !quoted;
        else if (f[i] == '\\')
            ++i;
        else if (f[i] == ';' && !quoted) {
            out.push_back(f.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(f.substr(start));
    return out;
}

bool AllZero(const std::string& s)
{
    // An empty text counts as zero too, which covers patterns without integer or fraction digits.
    return s.find_first_not_of('0') == std::string::npos;
}

// Picks the section for the sign, rounds the decimal to the places of that section and writes the
// tokens in order. With US marks, 1234.5 under #,##0.00 becomes the digits 12345, the integer text
// 1234 and the fraction 50, and comes out as 1,234.50.
std::string FormatWithPattern(double x, std::string_view format, int sig, const Marks& m)
{
    bool negative = x < 0;
    auto sections = SplitSections(format);
    std::string_view f = sections[0];
    bool signFromSection = false;
    // An empty second or third section falls back to the first. A section for negative values
    // brings its own sign, so no minus is added: -5 under 0;(0) gives (5).
    if (negative && sections.size() >= 2 && !sections[1].empty()) {
        f = sections[1];
        signFromSection = true;
    } else if (x == 0.0 && sections.size() >= 3 && !sections[2].empty()) {
        f = sections[2];
    }
    if (f.empty())
        return signFromSection ? General(std::fabs(x), sig, m) : General(x, sig, m);

    Pattern p = ParsePattern(f);
    // A Single is rounded once, from the decimal it stands for, to the
    // pattern's places: going by seven significant digits first would round
    // it twice (-12364.546875 would show -12364.6 with one place).
    Decimal v = sig == 7 ? ToDecimalSingle(std::fabs(x)) : ToDecimal(std::fabs(x), sig);
    // Moving the point two places multiplies by 100 without touching the digits: 0.125 under 0.0%
    // gives 12.5%.
    if (p.percent && !v.d.empty())
        v.intLen += 2;

    // Split the tokens into integer part, fraction part and exponent.
    std::size_t point = p.tokens.size(), exp = p.tokens.size();
    for (std::size_t i = 0; i < p.tokens.size(); ++i) {
        if (p.tokens[i].kind == Token::Point && point == p.tokens.size())
            point = i;
        if (p.tokens[i].kind == Token::Exponent) {
            exp = i;
            break;
        }
    }
    // Both indexes stay at the token count when their token is absent, so without a point the
    // integer part runs up to the exponent or the end of the pattern.
    std::size_t intEnd = std::min(point, exp);
    int intZeros = 0, intDigits = 0, nDec = 0;
    for (std::size_t i = 0; i < intEnd; ++i)
        if (p.tokens[i].kind == Token::Digit) {
            ++intDigits;
            if (p.tokens[i].ch == '0')
                ++intZeros;
        }
    for (std::size_t i = intEnd; i < exp; ++i)
        if (p.tokens[i].kind == Token::Digit)
            ++nDec;

    int exponent = 0;
    if (exp < p.tokens.size()) {
        // Scientific: as many integer digits in the mantissa as the pattern has places.
        if (!v.d.empty()) {
            // The exponent takes up whatever the integer places cannot hold. 12345 under 0.00E+00
            // has intLen 5 and one place, so the exponent is 4 and 1.2345 is rounded to give
            // 1.23E+04.
            exponent = v.intLen - intDigits;
            v.intLen = intDigits;
            RoundDecimal(v, nDec);
            // Rounding can carry into a new digit. 9.999 under 0.00E+00 becomes 10, so the point
            // moves back one place and the exponent grows, giving 1.00E+01.
            if (v.intLen > intDigits) {
                v.intLen = intDigits;
                ++exponent;
            }
            if (v.d.empty())
                exponent = 0;
        }
    } else {
        RoundDecimal(v, nDec);
    }

    std::string ip = IntegerDigits(v);
    ip.erase(0, std::min(ip.find_first_not_of('0'), ip.size()));
    // Padding comes from the 0 places alone: 0.5 shows as 0.50 under 0.00 but as .50 under #.00.
    if (static_cast<int>(ip.size()) < intZeros)
        ip.insert(0, static_cast<std::size_t>(intZeros) - ip.size(), '0');
    std::string fp = FractionDigits(v, nDec);

    // Trailing "#" places show no trailing zeros.
    std::vector<bool> hidden(fp.size(), false);
    {
        // Goes from the last fraction place to the left and stops at a 0 place or a nonzero digit,
        // so 1.5 under 0.0## shows as 1.5.
        int idx = nDec - 1;
        for (std::size_t i = exp; i-- > intEnd;) {
            if (p.tokens[i].kind != Token::Digit)
                continue;
            if (p.tokens[i].ch == '#' && fp[static_cast<std::size_t>(idx)] == '0') {
                hidden[static_cast<std::size_t>(idx)] = true;
                --idx;
            } else {
                break;
            }
        }
    }

    // A negative value that rounds to zero loses its minus: -0.04 under 0.0 shows as 0.0.
    bool shownZero = AllZero(ip) && AllZero(fp);
    std::string out;
    if (negative && !signFromSection && !shownZero)
        out += '-';
    // The whole integer part is written at the first integer place, or at the point or exponent
    // when no place comes before it. Later integer places add nothing, so a literal between two of
    // them follows the complete number.
    bool intEmitted = false;
    int fracIdx = 0;
    for (std::size_t i = 0; i < p.tokens.size(); ++i) {
        const Token& t = p.tokens[i];
        switch (t.kind) {
        case Token::Literal:
            out += t.text;
            break;
        case Token::Digit:
            if (i < intEnd) {
                if (!intEmitted)
                    out += p.grouping ? Group(ip, m.group) : ip;
                intEmitted = true;
            } else if (i < exp) {
                if (!hidden[static_cast<std::size_t>(fracIdx)])
                    out += fp[static_cast<std::size_t>(fracIdx)];
                ++fracIdx;
            }
            break;
        case Token::Point:
            if (!intEmitted) {
                out += p.grouping ? Group(ip, m.group) : ip;
                intEmitted = true;
            }
            // The mark is written even when all places after it are hidden, so 2 under 0.## shows
            // as "2.".
            out += m.point;
            break;
        case Token::Exponent: {
            if (!intEmitted) {
                out += ip;
                intEmitted = true;
            }
            out += t.text;
            // A minus shows under both E+ and E-, while a plus appears only when the pattern has
            // E+.
            if (exponent < 0)
                out += '-';
            else if (t.ch == '+')
                out += '+';
            std::string e = std::to_string(std::abs(exponent));
            int width = std::max(t.expMinDigits, 1);
            if (static_cast<int>(e.size()) < width)
                e.insert(0, static_cast<std::size_t>(width) - e.size(), '0');
            out += e;
            break;
        }
        }
    }
    return out;
}

const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

std::string Pad2(int v)
{
    char b[16];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

} // namespace

std::string LocaleFormat(double value, std::string_view format, int significantDigits)
{
    // The marks are read from the globals at each call, so a change to them takes effect with the
    // next number. A significantDigits of 7 also selects the rounding for Singles.
    return FormatWithPattern(value, format, significantDigits, {LocaleDecimalPoint, LocaleGroupSeparator});
}

std::string LocaleFormat(const DateTimeParts& t, std::string_view f)
{
    std::string out;
    // Makes a run of one or two m mean minutes after an hour: hh:mm shows minutes, mm/dd the
    // month. Separators leave it set, while a day, month, minute-by-m or year run clears it.
    bool afterHour = false;
    auto run = [&](std::size_t i, char c) {
        std::size_t n = 0;
        while (i + n < f.size() && (f[i + n] | 0x20) == c)
            ++n;
        return n;
    };
    for (std::size_t i = 0; i < f.size();) {
        // Setting this bit turns ASCII capitals into small letters for the comparison. Text that
        // matches no code is copied from the format with its case unchanged.
        char c = static_cast<char>(f[i] | 0x20);
        std::size_t n = (c >= 'a' && c <= 'z') ? run(i, c) : 0;
        if (c == 'd' && n > 0) {
            out += n == 1 ? std::to_string(t.day) : Pad2(t.day);
            afterHour = false;
        } else if (c == 'm' && n > 0) {
            // Three letters give the short month name and four or more the full one, even after an
            // hour. In the table index, adding 11 before the remainder maps month 1 to entry 0 and
            // lets a month of 0 wrap to December.
            if (afterHour && n <= 2)
                out += n == 1 ? std::to_string(t.minute) : Pad2(t.minute);
            else if (n >= 4)
                out += kMonthNames[(t.month + 11) % 12];
            else if (n == 3)
                out += kMonths[(t.month + 11) % 12];
            else
                out += n == 1 ? std::to_string(t.month) : Pad2(t.month);
            afterHour = false;
        } else if (c == 'y' && n > 0) {
            // Up to two letters give the last two digits, so 2005 shows as 05. Three or more give
            // the year in full.
            out += n >= 3 ? std::to_string(t.year) : Pad2(t.year % 100);
            afterHour = false;
        } else if (c == 'h' && n > 0) {
            out += n == 1 ? std::to_string(t.hour) : Pad2(t.hour);
            afterHour = true;
        } else if (c == 'n' && n > 0) {
            out += n == 1 ? std::to_string(t.minute) : Pad2(t.minute);
        } else if (c == 's' && n > 0) {
            out += n == 1 ? std::to_string(t.second) : Pad2(t.second);
        } else {
            if (n == 0)
                n = 1;
            out += std::string(f.substr(i, n));
        }
        i += n;
    }
    return out;
}

std::string ToUSSeparators(std::string text)
{
    // The thousands mark waits as "|" so that it cannot be mistaken for the new decimal point.
    // With "." and "," as desktop marks, 1.234,5 becomes 1|234,5, then 1|234.5 and at last
    // 1,234.5.
    text = ReplaceAll(std::move(text), ThousandsSep, "|");
    text = ReplaceAll(std::move(text), DecimalSep, ".");
    return ReplaceAll(std::move(text), "|", ",");
}

namespace {

//! A number written with "." and ","; a "|" the pattern holds shows as ",".
std::string FormatUSText(double value, std::string_view format, int significantDigits)
{
    return ReplaceAll(FormatWithPattern(value, format, significantDigits, {".", ","}), "|", ",");
}

} // namespace

// The program's number text is US text under every desktop locale: these
// write "." and "," themselves rather than replacing the desktop's marks in
// the locale's text, which would also turn the points of a plain text into
// commas on a desktop whose thousands mark is ".".
std::string FormatUS(double value, std::string_view format)
{
    return FormatUSText(value, format, 15);
}

std::string FormatUS(float value, std::string_view format)
{
    // Under a pattern, 7 makes the rounding start from the shortest decimal of the Single, so 0.1f
    // counts as 0.1 and not as the longer value it has as a double.
    return FormatUSText(static_cast<double>(value), format, 7);
}

// Accepts a text only when all of it is a number, apart from outer blanks and commas. The
// character test keeps out forms that strtod would take, such as hex, inf and nan, and the end
// pointer rejects texts like 1-2. On false, out may already have been overwritten.
bool USNumber(std::string_view text, double& out)
{
    const std::string s = ReplaceAll(TrimBlanks(text), ",", "");
    if (s.empty())
        return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
    const char* b = s.c_str();
    char* e = nullptr;
    out = StrToDoubleC(b, &e);
    return e != b && *e == '\0';
}

std::string FormatUS(std::string_view value, std::string_view format)
{
    double x = 0;
    // Text that is no number, or that comes without a format, passes through with just "|" turned
    // into a comma.
    if (!format.empty() && USNumber(value, x))
        return FormatUS(x, format);
    return ReplaceAll(std::string(value), "|", ",");
}

std::string FormatUS(const char* value, std::string_view format)
{
    return FormatUS(std::string_view(value ? value : ""), format);
}

std::string FormatUS(const DateTimeParts& value, std::string_view format)
{
    return ReplaceAll(LocaleFormat(value, format), "|", ",");
}

// ------------------------------------------------------ C-locale conversions

namespace {

locale_t CNumbers()
{
    // Created on first use and kept for the life of the process, so later conversions share one
    // locale object.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return c;
}

} // namespace

double StrToDoubleC(const char* text, char** end) { return strtod_l(text, end, CNumbers()); }

int FormatC(char* buffer, std::size_t size, const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    // uselocale affects the calling thread alone, so other threads keep their locale during the
    // call. The previous one has to be restored before returning, or later formatting in this
    // thread would stay in the C locale.
    const locale_t desktop = uselocale(CNumbers());
    const int n = std::vsnprintf(buffer, size, format, args);
    uselocale(desktop);
    va_end(args);
    return n;
}

// ---------------------------------------------------------------------- parse

double LeadingNumber(std::string_view text)
{
    // Collects the number at the front of the text and ignores what follows it. Blanks, tabs and
    // line feeds are dropped even between digits, so "1 2 kg" reads as 12.
    std::string num;
    std::size_t i = 0;
    auto skip = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n'))
            ++i;
    };
    skip();
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        num += text[i++];
    bool point = false, digits = false;
    for (;; ++i) {
        skip();
        if (i >= text.size())
            break;
        char c = text[i];
        if (c >= '0' && c <= '9') {
            num += c;
            digits = true;
        } else if (c == '.' && !point) {
            num += c;
            point = true;
        } else {
            break;
        }
    }
    if (i < text.size() && digits) {
        char c = text[i];
        // D counts as an exponent letter like E and is passed on as e, which strtod understands.
        // The exponent is added only if it has a digit, so "5 east" reads as 5.
        if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
            std::size_t j = i + 1;
            std::string exp = "e";
            while (j < text.size() && (text[j] == ' ' || text[j] == '\t' || text[j] == '\n'))
                ++j;
            if (j < text.size() && (text[j] == '+' || text[j] == '-'))
                exp += text[j++];
            bool expDigits = false;
            for (;; ++j) {
                while (j < text.size() && (text[j] == ' ' || text[j] == '\t' || text[j] == '\n'))
                    ++j;
                if (j < text.size() && text[j] >= '0' && text[j] <= '9') {
                    exp += text[j];
                    expDigits = true;
                } else {
                    break;
                }
            }
            if (expDigits)
                num += exp;
        }
    }
    // A lone sign or point is not a number and gives 0.
    if (!digits)
        return 0.0;
    return StrToDoubleC(num.c_str(), nullptr);
}

float ValLocale(std::string_view text) { return static_cast<float>(ValLocaleExact(text)); }

double ValLocaleExact(std::string_view text)
{
    std::string s = TrimBlanks(text);
    if (s.empty())
        return 0.0;
    // Typed numbers are US text: "," groups thousands and "." is the decimal
    // point, whatever the desktop's own marks (its keys come in as these
    // through the numeric boxes' key filter).
    s = ReplaceAll(std::move(s), ",", "");
    // The number ends at the first of these marks. A percent sign does not scale the value: 50%
    // reads as 50.
    for (char cut : {'%', '&', '!', '#'}) {
        std::size_t p = s.find(cut);
        if (p != std::string::npos)
            s.resize(p);
    }
    s = ToUpperAscii(std::move(s));
    // An exponent letter needs a sign to count, otherwise the text is cut there: 1E5 reads as 1
    // and 1E+5 as 100000. The capitals made above let one search cover both cases.
    for (char letter : {'E', 'D'}) {
        std::size_t p = s.find(letter);
        if (p != std::string::npos && s.find(std::string{letter, '+'}) == std::string::npos
            && s.find(std::string{letter, '-'}) == std::string::npos)
            s.resize(p);
    }
    return LeadingNumber(s);
}

float ValVariant(std::string_view value, bool cleanSeparators)
{
    std::string s = ReplaceAll(std::string(value), "\"", "");
    if (cleanSeparators) {
        // All three marks are taken as the decimal point, so 1,5 reads as 1.5, where ValLocale
        // alone would give 15. A second point ends the number: 1,234.5 reads as 1.234.
        for (const char* mark : {",", "'", "`"})
            s = ReplaceAll(std::move(s), mark, ".");
        s = ReplaceAll(std::move(s), " ", "");
    }
    return ValLocale(s);
}

float ValVariant(double value, bool) { return static_cast<float>(value); }

float ValWithFormat(std::string_view text, std::string_view formatCode)
{
    // For U the text goes on as it stands. Other codes first have the desktop marks replaced, so
    // 1.234,5 reads as 1234.5 on a desktop that writes numbers that way.
    if (formatCode == "U")
        return ValLocale(text);
    return ValLocale(ToUSSeparators(std::string(text)));
}

// ----------------------------------------------------------------- key filter

bool& NumericKeyPasteFlag()
{
    // Lives on between calls of NumericKeyPress. A control code for copy, paste or cut sets it,
    // and a later key other than those codes or a minus clears it.
    static bool flag = false;
    return flag;
}

bool& TypingPastedText()
{
    // While this is set, NumericKeyPress does not map the desktop's marks, so the characters of a
    // pasted text are tested as they are.
    static bool pasting = false;
    return pasting;
}

// Filters one key in place: a refused key becomes 0, and an accepted one stays or is replaced by
// its US mark. The extra text lists further characters that this box takes.
void NumericKeyPress(int& key, std::string_view text, std::string_view selectedText, int selStart,
                     std::string_view extra)
{
    bool& flag = NumericKeyPasteFlag();
    if (!TypingPastedText()) {
        if (!ThousandsSep.empty() && key == FirstCodePoint(ThousandsSep))
            key = ',';
        if (!DecimalSep.empty() && key == FirstCodePoint(DecimalSep))
            key = '.';
    }

    // Digits, percent and backspace (8) pass whatever extra holds.
    if (key == '%' || (key >= '0' && key <= '9') || key == 8) {
        flag = false;
        return;
    }
    if (key == '.') {
        // A second point is refused, unless the selected text that the key replaces holds the
        // first one.
        bool refuse = selectedText.empty() ? text.find('.') != std::string_view::npos
                                           : (selectedText.find('.') == std::string_view::npos
                                              && text.find('.') != std::string_view::npos);
        if (refuse)
            key = 0;
        flag = false;
        return;
    }
    // These are the control codes of Ctrl+C, Ctrl+V and Ctrl+X. The flag they set lets a following
    // capital X, C or V through.
    if (key == 3 || key == 22 || key == 24) {
        flag = true;
        return;
    }
    if (key == '-') {
        // A minus needs both a place in extra and the caret at the very start. The flag stays as
        // it was.
        if (!(extra.find('-') != std::string_view::npos && selStart == 0))
            key = 0;
        return;
    }
    // With the flag set, extra is not consulted. A comma is tested here as well, so grouping marks
    // are accepted only in boxes that list them.
    bool pass = flag ? (key == 'X' || key == 'C' || key == 'V') : (key > 0 && ContainsCodePoint(extra, key));
    if (!pass)
        key = 0;
    flag = false;
}

// ------------------------------------------------------------ small numerics

float RoundUp(float x) { return std::ceil(x); }
// Rounds towards minus infinity, so -1.5 gives -2 and not -1.
float IntPart(float x) { return std::floor(x); }

void PressureTolerance(float p, float& fraction, float& absolute)
{
    // An upper limit belongs to the lower band: 35 still takes the first one. Negative values and
    // those above 1000 fall through to the last.
    if (p >= 0 && p <= 35) {
        fraction = 0.05f;
        absolute = 1;
    } else if (p > 35 && p <= 250) {
        fraction = 0.03f;
        absolute = 5;
    } else if (p > 250 && p <= 1000) {
        fraction = 0.02f;
        absolute = 10;
    } else {
        fraction = 0.01f;
        absolute = 100000;
    }
    // The smaller allowance stays and the other is zeroed. At 10 the fraction gives 0.5, below 1,
    // so the fraction stays; at 30 it gives 1.5, so the absolute value of 1 stays.
    if (p * fraction >= absolute)
        fraction = 0;
    else
        absolute = 0;
}

namespace {
// Ids whose pressure and elevation are tied by a quadratic. Other ids use the logarithmic law and
// its exponential inverse.
bool QuadraticLaw(int oemId) { return oemId == 3 || oemId == 14 || oemId == 24; }
// Half of the 73424.4 in the logarithmic law, returned as the elevation when the pressure is not
// positive or the quadratic has no two real roots.
constexpr double kHalfScaleHeight = 36712.2;
} // namespace

float ElevationFromBarometer(float psia, int oemId)
{
    const double p = psia;
    if (p <= 0)
        return static_cast<float>(kHalfScaleHeight);
    if (QuadraticLaw(oemId)) {
        // Discriminant of 8e-9 h² - 0.0005385 h + 14.69595 = p, the quadratic that
        // BarometerFromElevation evaluates. The smaller root is returned, which is about 0 feet at
        // a pressure of 14.69595.
        double disc = 0.0005385 * 0.0005385 - 4 * 8e-9 * (14.69595 - p);
        if (disc <= 0)
            return static_cast<float>(kHalfScaleHeight);
        return static_cast<float>((0.0005385 - std::sqrt(disc)) / 1.6e-8);
    }
    // Undoes the exponential in BarometerFromElevation, so the constants in both functions have to
    // change together. Zero feet corresponds to about 14.7.
    return static_cast<float>(73424.4 - 27319.8326369321 * std::log(p));
}

float BarometerFromElevation(float feet, int oemId)
{
    const double h = feet;
    // At -560 feet the quadratic gives almost exactly 15, so holding 15.0 from there down leaves
    // no visible jump.
    if (QuadraticLaw(oemId))
        return h > -560 ? static_cast<float>(14.69595 - 0.0005385 * h + 8e-9 * h * h) : 15.0f;
    return static_cast<float>(std::exp((73424.4 - h) / 27319.8326369321));
}

std::string SuctionTempsSummary(const std::vector<StageSuctionTemp>& stages, bool metricUnits)
{
    std::string out = " - SuctTemps: ";
    int s = 1;
    for (const StageSuctionTemp& st : stages) {
        out += "Stg#" + std::to_string(s++) + "=";
        // The exact value 99999 in TsNet marks a stage without a single temperature. Otherwise Ts
        // is shown, converted from Fahrenheit for metric units: 77 appears as 25.0.
        if (st.TsNet == 99999.0f)
            out += "varies";
        else
            out += FormatUS(metricUnits ? (st.Ts - 32.0f) * 5.0f / 9.0f : st.Ts, "##0.0");
        out += ", ";
    }
    return out + (metricUnits ? " degC" : " degF");
}

} // namespace zolt
