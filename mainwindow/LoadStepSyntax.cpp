#include "mainwindow/LoadStepSyntax.h"

#include "foundation/core/NumberText.h"

#include <cmath>
#include <limits>

namespace zolt {

std::int32_t WholeNumber(double x)
{
    if (std::isnan(x))
        return 0;
    double r = std::nearbyint(x); // the default rounding mode takes halves to even
    if (r >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

float CellValue(std::string_view text) { return ValVariant(text, false); }

std::string NumText(double x) { return FormatUS(x, ""); }

bool HasEndToken(std::string_view text, char end, int cyl)
{
    std::string token(1, end);
    token += std::to_string(cyl);
    for (std::size_t p = text.find(token); p != std::string_view::npos; p = text.find(token, p + 1)) {
        const std::size_t next = p + token.size();
        if (next < text.size() && text[next] >= '0' && text[next] <= '9')
            continue; // the start of another cylinder's token ("h1" of "h10")
        return true;
    }
    return false;
}

DeviceParse ParseDeviceRefs(std::string_view cell, std::vector<DeviceRef>& refs, int* badCyl)
{
    refs.clear();
    std::string d = ToUpperAscii(std::string(cell));
    if (std::size_t semi = d.find(';'); semi != std::string::npos)
        d.erase(semi);
    for (;;) {
        std::int32_t c = WholeNumber(ValLocale(d));
        // A text that does not start with a cylinder number ends the references.
        if (c == 0 || c > 10)
            return DeviceParse::Ok;
        // A sign in front of the number: what follows it is a digit, not a device.
        if (c < 0) {
            if (badCyl)
                *badCyl = c;
            return DeviceParse::BadLetter;
        }
        d = TrimBlanks(d);
        d.erase(0, c == 10 ? 2 : 1);
        if (d.empty())
            return DeviceParse::MissingLetter;
        // The letter names row letter - "A" + 3 of the device table; the signs
        // just before "A" name its heading rows.
        char letter = d[0];
        if (letter - 'A' + 3 < 0 || letter > 'Z') {
            if (badCyl)
                *badCyl = c;
            return DeviceParse::BadLetter;
        }
        refs.push_back({static_cast<int>(c), letter});
        d.erase(0, 1);
    }
}

LoadStepNumbering NumberingFromFlags(std::string_view row1Devices, int numLoadSteps)
{
    std::string t = ToUpperAscii(TrimBlanks(row1Devices));
    LoadStepNumbering n;
    if (t.find("~0R") != std::string::npos || t.find("~R0") != std::string::npos)
        n = {false, numLoadSteps - 1, -1};
    else if (t.find("~R") != std::string::npos)
        n = {false, numLoadSteps, -1};
    else if (t.find("~0") != std::string::npos)
        n = {false, 0, 1};
    return n;
}

static void CutFirst(std::string& s, std::string_view what)
{
    if (std::size_t p = s.find(what); p != std::string::npos)
        s.erase(p, what.size());
}

std::string StandardLoadStepEntry(int i, const LoadStepNumbering& num, int m, const std::string& devices,
                                  const std::string& ends, const std::string& name)
{
    std::string entry;
    std::string trimmedName = TrimBlanks(name);
    if (!trimmedName.empty()) {
        entry = NumText(i) + ": " + name;
    } else {
        std::string prefix = NumText(i) + ": ";
        if (!num.Default)
            prefix += NumText(m) + ": ";
        std::string dev = ToUpperAscii(devices);
        if (i == 1 && !num.Default) {
            for (std::string_view flag : {"~R0", "~0R", "~R", "~0"})
                CutFirst(dev, flag);
        }
        std::string e = ends;
        for (char& ch : e)
            if (ch >= 'A' && ch <= 'Z')
                ch = static_cast<char>(ch - 'A' + 'a');
        entry = prefix + dev + "_" + e;
    }
    // A note that starts with ";G" is moved to the end of the entry.
    std::string upper = ToUpperAscii(entry);
    if (std::size_t p = upper.find(";G"); p != std::string::npos) {
        std::string note = entry.substr(p, 6);
        entry = entry.substr(0, p) + entry.substr(std::min(entry.size(), p + 6)) + " " + note;
    }
    if (!entry.empty() && entry.back() == '_')
        entry.pop_back();
    return entry;
}

std::string SolenoidDefinition(std::string_view devices, std::string_view ends)
{
    // The devices the analysis opens: what the reader takes before a ";"
    // note and before a text that is no reference (the first row's "~R").
    std::vector<DeviceRef> refs;
    ParseDeviceRefs(devices, refs);
    std::string codes;
    for (const DeviceRef& r : refs)
        codes += std::to_string(r.Cyl) + r.Letter;
    // The ends it deactivates, read as it reads them (any case).
    std::string e(ends);
    for (char& ch : e)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    for (int c = 1; c <= 10; ++c)
        for (char end : {'h', 'c'})
            if (HasEndToken(e, end, c))
                codes += static_cast<char>(end - 'a' + 'A') + std::to_string(c);
    return codes;
}

std::int32_t LoadStepColor(int n)
{
    auto rgb = [](int r, int g, int b) { return static_cast<std::int32_t>(r + 256 * g + 65536 * b); };
    switch (n) {
    case 0: return 0;
    case 1: return rgb(0, 128, 0);
    case 2: return rgb(0, 0, 96);
    case 3: return rgb(96, 0, 0);
    case 4: return rgb(0, 96, 96);
    default: return rgb(96, 96, 0);
    }
}

} // namespace zolt
