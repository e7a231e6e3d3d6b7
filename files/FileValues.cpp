#include "files/FileValues.h"

#include "foundation/core/InputItems.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace zolt::filevalues {

double Val(std::string_view text)
{
    std::string s;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            s += c;
    std::size_t i = 0;
    std::string num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        num += s[i++];
    bool digits = false, dot = false;
    while (i < s.size()) {
        char c = s[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            num += c;
            digits = true;
        } else if (c == '.' && !dot) {
            num += c;
            dot = true;
        } else {
            break;
        }
        ++i;
    }
    if (!digits)
        return 0.0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::size_t j = i + 1;
        std::string ex = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ex += s[j++];
        bool expDigits = false;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            ex += s[j++];
            expDigits = true;
        }
        if (expDigits)
            num += ex;
    }
    double v = std::strtod(num.c_str(), nullptr);
    if (!std::isfinite(v))
        return 0.0;
    return v;
}

float ValU(std::string_view text)
{
    std::string t = TrimBlanks(text);
    std::string s;
    for (char c : t)
        if (c != ',' && c != '%' && c != '&' && c != '!' && c != '#')
            s += c;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
        if (c == 'E' || c == 'D') {
            bool signNext = i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-');
            if (!signNext) {
                s.resize(i);
                break;
            }
        }
    }
    double v = Val(s);
    if (v > std::numeric_limits<float>::max() || v < -std::numeric_limits<float>::max())
        return 0.0f;
    return static_cast<float>(v);
}

std::string StripQuotes(std::string_view text)
{
    std::string s;
    for (char c : text)
        if (c != '"')
            s += c;
    return s;
}

std::string StripEnclosingQuotes(std::string_view text)
{
    std::string t = TrimBlanks(text);
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"')
        return t.substr(1, t.size() - 2);
    return t;
}

float ValQ(std::string_view text) { return ValU(StripQuotes(text)); }

bool ParseBool(std::string_view text)
{
    std::string t = TrimBlanks(StripQuotes(text));
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::toupper(c); });
    if (t.find("FALSE") != std::string::npos)
        return false;
    if (t.find("TRUE") != std::string::npos)
        return true;
    if (t == "FALSO" || t == "NO" || t == "0")
        return false;
    if (!t.empty() && (t[0] == 'N' || t[0] == 'F'))
        return false;
    return true;
}

long RoundLong(double v)
{
    if (!std::isfinite(v))
        return 0;
    v = std::nearbyint(v);
    if (v > 2147483647.0)
        return 2147483647L;
    if (v < -2147483648.0)
        return -2147483647L - 1;
    return static_cast<long>(v);
}

} // namespace zolt::filevalues
