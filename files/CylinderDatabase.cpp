#include "files/CylinderDatabase.h"
#include "kernel/MakerRules.h"

#include "foundation/core/DataFiles.h"
#include "foundation/core/NumberText.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace zolt {

const std::array<const char*, CylinderFieldCount>& CylinderHeaderRow0()
{
    static const std::array<const char*, CylinderFieldCount> row{
        "",      "HE Bore", "CE Bore", "Max",    "HE Rod", "HE",     "HE",    "HEs #",  "HEs",     "HEd # ",
        "HEd",   "CE Rod",  "CE",      "CE",     "CEs #",  "CEs",    "CEd # ", "CEd",   "Pis+Rod"};
    return row;
}

const std::array<const char*, CylinderFieldCount>& CylinderHeaderRow1()
{
    static const std::array<const char*, CylinderFieldCount> row{
        "CYLINDER NAME", "Diam",   "Diam",   "Td",     "Diam",   "FixClr", "MAWP",   "Valves", "VNDiam", "Valves",
        "VNDiam",        "Diam",   "FixClr", "MAWP",   "Valves", "VNDiam", "Valves", "VNDiam", "Weight"};
    return row;
}

// ---------------------------------------------------------------- maker file

MakerCylinderSet ReadMakerCylinders(TextInput& in, int makerCode)
{
    MakerCylinderSet set;
    std::string line;
    in.LineInput(line);
    in.LineInput(line);
    std::string item;
    while (!in.OnlyBlanksLeft()) {
        in.InputItem(item);
        const bool wanted = std::lround(LeadingNumber(item)) == makerCode;
        CylinderRow row;
        int got = 0;
        for (; got < CylinderFieldCount && !in.Eof(); ++got) {
            in.InputItem(item);
            if (wanted)
                row[std::size_t(got)] = TrimBlanks(item);
        }
        if (got < CylinderFieldCount) {
            set.Truncated = true;
            break;
        }
        if (wanted)
            set.Rows.push_back(std::move(row));
    }
    return set;
}

bool IsSuperiorSet(int makerCode) { return makerCode == Maker::Superior || makerCode == Maker::Code33; }

int MakerGridRows(int makerCode)
{
    switch (makerCode) {
    case 0:
    case 27:
        return 15;
    case 1:
        return 750;
    case 2:
    case 33:
    case 4:
    case 6:
        return 1000;
    case 3:
    case 14:
        return 1600;
    case 5:
        return 500;
    default:
        return 50;
    }
}

void ApplySuperiorClearances(CylinderRow& row, float stroke, float crankEndRod)
{
    const float bore = float(LeadingNumber(row[CylField::CEBore]));
    const float heRod = float(LeadingNumber(row[CylField::HERod]));
    auto percent = [](const std::string& volume, float swept) -> std::string {
        // An end without swept volume has no clearance percentage.
        if (swept == 0.0f)
            return "N/A";
        return FormatUS(LeadingNumber(volume) / double(swept) * 100.0, "##0.00");
    };
    const float vhe = (bore * bore - heRod * heRod) * 0.7853982f * stroke;
    const float vce = (bore * bore - crankEndRod * crankEndRod) * 0.7853982f * stroke;
    row[CylField::HEFixClr] = percent(row[CylField::HEFixClr], vhe);
    row[CylField::CEFixClr] = percent(row[CylField::CEFixClr], vce);
}

// ---------------------------------------------------------------- user file

UserFileProblem ReadUserCylinders(TextInput& in, UserCylinderFile& file)
{
    file.Rows.clear();
    if (!in.LineInput(file.Header1) || !in.LineInput(file.Header2))
        return UserFileProblem::NoHeader;
    std::string item;
    while (!in.OnlyBlanksLeft()) {
        in.InputItemDoubledQuotes(item); // the record marker
        CylinderRow row;
        bool any = false;
        for (int k = 0; k < CylinderFieldCount; ++k) {
            if (in.Eof())
                return UserFileProblem::CutRecord;
            in.InputItemDoubledQuotes(item);
            // A scrambled file read with the wrong key, or some other binary
            // file, shows itself by control characters.
            if (std::any_of(item.begin(), item.end(), [](char c) { return c == '\0'; }))
                return UserFileProblem::NotText;
            row[std::size_t(k)] = TrimBlanks(item);
            any = any || !row[std::size_t(k)].empty();
        }
        if (any)
            file.Rows.push_back(std::move(row));
    }
    return UserFileProblem::None;
}

std::string UserCylinderText(const UserCylinderFile& file)
{
    std::string out = file.Header1 + "\r\n" + file.Header2 + "\r\n";
    for (const CylinderRow& row : file.Rows) {
        // A row typed without its name or bore yet still holds the engineer's
        // figures: only a row with nothing in it is left out.
        if (std::all_of(row.begin(), row.end(), [](const std::string& cell) { return TrimBlanks(cell).empty(); }))
            continue;
        out += "100";
        for (const std::string& cell : row) {
            out += ",\"";
            for (char c : cell) {
                if (c == '"')
                    out += '"';
                out += c;
            }
            out += '"';
        }
        out += "\r\n";
    }
    return out;
}

std::string StoredDataFileBytes(std::string plain)
{
    if (!plain.empty() && plain[0] == 'A')
        return plain;
    return ScrambledBytes(std::move(plain));
}

std::string AsideName(const std::string& path)
{
    std::error_code ec;
    std::string name = path + ".bak";
    for (int n = 2; std::filesystem::exists(name, ec); ++n)
        name = path + "." + std::to_string(n) + ".bak";
    return name;
}

// ---------------------------------------------------------------- sorting

namespace {

double SortNumber(const std::string& text, SortNumbers rule)
{
    if (rule == SortNumbers::Leading)
        return LeadingNumber(text);
    double v = 0;
    return USNumber(text, v) ? v : 0.0;
}

} // namespace

int CompareCells(const std::string& cell, const std::string& pivot, bool numeric, bool descending, SortNumbers rule)
{
    int a = 0;
    if (numeric) {
        const double c = SortNumber(cell, rule), p = SortNumber(pivot, rule);
        a = p > c ? 1 : (p < c ? -1 : 0);
    } else {
        const int k = pivot.compare(cell);
        a = k > 0 ? 1 : (k < 0 ? -1 : 0);
    }
    return descending ? a : -a;
}

void SortGridRows(std::vector<std::vector<std::string>>& rows, int column, bool descending, bool numeric,
                  SortNumbers rule)
{
    const std::size_t c = std::size_t(column);
    static const std::string empty;
    auto key = [c](const std::vector<std::string>& r) -> const std::string& { return c < r.size() ? r[c] : empty; };
    if (numeric) {
        // Each key is read once, not once per comparison.
        std::vector<std::pair<double, std::size_t>> keys(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            keys[i] = {SortNumber(key(rows[i]), rule), i};
        std::stable_sort(keys.begin(), keys.end(), [descending](const auto& x, const auto& y) {
            return descending ? x.first > y.first : x.first < y.first;
        });
        std::vector<std::vector<std::string>> sorted;
        sorted.reserve(rows.size());
        for (const auto& k : keys)
            sorted.push_back(std::move(rows[k.second]));
        rows = std::move(sorted);
        return;
    }
    std::stable_sort(rows.begin(), rows.end(), [&](const auto& x, const auto& y) {
        return CompareCells(key(x), key(y), false, descending) < 0;
    });
}

// ---------------------------------------------------------------- quick list

namespace {

std::size_t Utf8Length(const std::string& text)
{
    return std::size_t(std::count_if(text.begin(), text.end(),
                                     [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

//! Right-justified in `width` columns; a wider text is kept whole.
std::string RightIn(const std::string& text, std::size_t width)
{
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

} // namespace

std::string QuickListEntry(const CylinderRow& row)
{
    std::string name = Utf8Left(row[CylField::Name], QuickListNameWidth);
    std::replace(name.begin(), name.end(), '|', '/');
    name += std::string(QuickListNameWidth - Utf8Length(name), ' ');
    std::string out = name + " ";
    out += RightIn(FormatUS(LeadingNumber(row[CylField::HEBore]), "#0.000"), 6);
    out += std::string(6, ' ');
    out += RightIn(FormatUS(LeadingNumber(row[CylField::HEMAWP]), "#####0"), 6);
    out += std::string(20, ' ');
    static constexpr int fields[18] = {1, 4, 5, 7, 8, 9, 10, 3, 6, 2, 11, 12, 14, 15, 16, 17, 3, 13};
    for (int f : fields)
        out += "|" + row[std::size_t(f)];
    return out;
}

std::string QuickListCaption(int i, const std::string* entry)
{
    std::string caption = FormatUS(i + 1, "") + ": ";
    if (entry)
        caption += Utf8Left(*entry, QuickListNameWidth);
    return caption;
}

} // namespace zolt
