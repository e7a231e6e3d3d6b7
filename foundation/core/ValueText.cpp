#include "foundation/core/ValueText.h"
#include "foundation/core/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zolt {

namespace {

// digits: significant digits kept; expAt: decimal exponent from which the
// exponent form is used.  Small magnitudes switch below 1E-04 either way.
std::string General(double v, int digits, int expAt)
{
    if (v == 0.0 || std::isnan(v))
        return "0";
    if (std::isinf(v))
        return v > 0 ? "1E+38" : "-1E+38";

    char buf[64];
    // Round to the significant digits first: the rounded value decides the form.
    FormatC(buf, sizeof buf, "%.*e", digits - 1, v);
    const char* e = std::strchr(buf, 'e');
    int exp10 = std::atoi(e + 1);
    std::string mant(buf, static_cast<std::size_t>(e - buf));
    bool neg = false;
    if (!mant.empty() && mant[0] == '-') {
        neg = true;
        mant.erase(0, 1);
    }
    std::string digitsOnly;
    for (char c : mant)
        if (c != '.')
            digitsOnly += c;
    while (digitsOnly.size() > 1 && digitsOnly.back() == '0')
        digitsOnly.pop_back();

    std::string out;
    if (exp10 >= expAt || exp10 < -4) {
        out = digitsOnly.substr(0, 1);
        if (digitsOnly.size() > 1)
            out += "." + digitsOnly.substr(1);
        char eb[16];
        std::snprintf(eb, sizeof eb, "E%c%02d", exp10 < 0 ? '-' : '+', std::abs(exp10));
        out += eb;
    } else if (exp10 < 0) {
        out = "." + std::string(static_cast<std::size_t>(-exp10 - 1), '0') + digitsOnly;
    } else {
        const auto intLen = static_cast<std::size_t>(exp10 + 1);
        if (digitsOnly.size() <= intLen) {
            out = digitsOnly + std::string(intLen - digitsOnly.size(), '0');
        } else {
            out = digitsOnly.substr(0, intLen) + "." + digitsOnly.substr(intLen);
        }
    }
    return neg ? "-" + out : out;
}

std::string Pad(const std::string& t)
{
    return (t[0] == '-' ? t : " " + t) + " ";
}

} // namespace

std::string GeneralText(float value) { return General(static_cast<double>(value), 7, 7); }
std::string GeneralText(double value) { return General(value, 15, 15); }

std::string ExactText(float value)
{
    // The fewest significant digits (7 to 9) that read back as this value.
    for (int digits = 7; digits < 9; ++digits) {
        const std::string t = General(static_cast<double>(value), digits, 7);
        float back = 0;
        const char* first = t.c_str();
        if (std::from_chars(first, first + t.size(), back).ec == std::errc() && back == value)
            return t;
    }
    return General(static_cast<double>(value), 9, 7);
}

std::string PrintText(float value) { return Pad(GeneralText(value)); }
std::string ExactPrintText(float value) { return Pad(ExactText(value)); }
std::string PrintText(double value) { return Pad(GeneralText(value)); }
std::string PrintText(std::int64_t value) { return Pad(std::to_string(value)); }

} // namespace zolt
