/*
 * Computes gas mixture properties from a composition and checks, rescales, saves and reloads that
 * composition. Two component tables point at each other by index and also carry a row number in a
 * larger table; the box tags are built from these numbers and parsed back. Property data comes
 * from a text file of four numbers per component, and the mixing functions weight it by mole
 * share. Results that do not exist are returned as an empty optional. The functions keep no state
 * between calls, but the gas set writer and reader must agree on one order of values.
 */
#include "mainwindow/GasMixture.h"

#include "foundation/core/InputItems.h"
#include "foundation/core/ReadFile.h"
#include "foundation/core/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>

namespace zolt {

// Each row gives a caption, an index into AGAComponentList (-1 for no counterpart) and an extended
// table row. The links must stay mutual: Ethane is row 1 here and names 3, and row 3 there names
// 1. Inserting or moving a row in either list means renumbering the partners in the other, and the
// indexes in the preset compositions below.
const std::array<RKComponentInfo, kRKComponents> RKComponentList = {{
    {"Methane (C1):", 0, 259},
    {"Ethane (C2):", 3, 203},
    {"Propane (C3):", 4, 352},
    {"n-Butane (C4):", 11, 288},
    {"Iso-Butane (C4):", 10, 243},
    {"n-Pentane (C5):", 13, 325},
    {"Iso-Pentane (C5):", 12, 242},
    {"Neo-Pentane (C5):", -1, 71},
    {"n-Hexane (C6):", 14, 309},
    {"n-Heptane (C7):", 15, 305},
    {"n-Octane (C8):", 16, 321},
    {"Ethylene:", -1, 221},
    {"Propene:", -1, 357},
    {"1-Butene:", -1, 27},
    {"Iso-Butene:", -1, 248},
    {"Acetylene:", -1, 129},
    {"Benzene:", -1, 141},
    {"Carbon Monoxide:", 8, 154},
    {"Carbon Dioxide:", 2, 152},
    {"Hydrogen Sulfide:", 6, 239},
    {"Sulphur Dioxide:", -1, 364},
    {"Ammonia:", -1, 137},
    {"Air:", -1, 398},
    {"Hydrogen:", 7, 233},
    {"Oxygen:", 9, 339},
    {"Nitrogen:", 1, 312},
    {"Chlorine:", -1, 158},
    {"Helium:", 19, 230},
    {"Hydrogen Chloride:", -1, 235},
    {"Argon:", 20, 139},
    {"Neon:", -1, 303},
    {"Water:", 5, 396},
}};

namespace {
// The word "Dew" in this text has an effect beyond the tooltip: AGARangeClamp looks for it and
// then applies no limit.
constexpr const char* kHexanesPlus = "0%..0.2%, Extended=0%..Dew Point (all Hexanes +)";
}

// Limits in mole percent; the dew-point boxes carry 0.2, which is never applied.
const std::array<AGAComponentInfo, kAGAComponents> AGAComponentList = {{
    {"Methane (C1):", 0, 259, "45%..100%, Extended=0%..100%", 100},
    {"Nitrogen:", 25, 312, "0%..50%, Extended=0%..100%", 100},
    {"Carbon Dioxide:", 18, 152, "0%..30%, Extended=0%..100%", 100},
    {"Ethane (C2):", 1, 203, "0%..10%, Extended=0%..100%", 100},
    {"Propane (C3):", 2, 352, "0%..4%, Extended=0%..12%", 12},
    {"Water:", 31, 396, "0%..0.05%, Extended=0%..Dew Point", 0.2f},
    {"Hydrogen Sulfide:", 19, 239, "0%..0.02%, Extended=0%..100%", 100},
    {"Hydrogen:", 23, 233, "0%..10%, Extended=0%..100%", 100},
    {"Carbon Monoxide:", 17, 154, "0%..3%, Extended=0%..3%", 3},
    {"Oxygen:", 24, 339, "0%, Extended=0%..21%", 21},
    {"i-Butane (C4):", 4, 243, "0%..1%, Extended=0%..6% (all Butanes)", 6},
    {"n-Butane (C4):", 3, 288, "0%..1%, Extended=0%..6% (all Butanes)", 6},
    {"i-Pentane (C5):", 6, 242, "0%..0.3%, Extended=0%..4% (all Pentanes)", 4},
    {"n-Pentane (C5):", 5, 325, "0%..0.3%, Extended=0%..4% (all Pentanes)", 4},
    {"n-Hexane (C6):", 8, 309, kHexanesPlus, 0.2f},
    {"n-Heptane (C7):", 9, 305, kHexanesPlus, 0.2f},
    {"n-Octane (C8):", 10, 321, kHexanesPlus, 0.2f},
    {"n-Nonane (C9):", -1, 318, kHexanesPlus, 0.2f},
    {"n-Decane (C10):", -1, 297, kHexanesPlus, 0.2f},
    {"Helium:", 27, 230, "0%..0.2%, Extended=0%..3%", 3},
    {"Argon:", 29, 139, "0%, Extended=0%..1%", 1},
}};

namespace {
// A missing partner leaves the part before the colon empty, so Neo-Pentane becomes ":71" while
// Ethane in the first list becomes "3:203".
std::string MakeTag(int partner, int row)
{
    return (partner >= 0 ? std::to_string(partner) : std::string()) + ":" + std::to_string(row);
}
int TagNumber(std::string_view s)
{
    // atoi needs a terminating zero, which a string_view does not promise, hence the copy.
    std::string t(s);
    const char* b = t.c_str();
    while (*b == ' ')
        ++b;
    // Anything that does not start with a digit after blanks, including an empty part or a minus
    // sign, reads as -1, the same value the tables use for no partner.
    if (*b < '0' || *b > '9')
        return -1;
    return std::atoi(b);
}
} // namespace

std::string RKBoxTag(int i) { return MakeTag(RKComponentList.at(i).AgaPartner, RKComponentList.at(i).ExtendedRow); }
std::string AGABoxTag(int k) { return MakeTag(AGAComponentList.at(k).RKPartner, AGAComponentList.at(k).ExtendedRow); }

int TagPartner(std::string_view tag)
{
    // Without a colon, find gives npos and substr takes the whole text, so "12" is partner 12;
    // TagExtendedRow answers -1 for the same text.
    auto colon = tag.find(':');
    return TagNumber(tag.substr(0, colon));
}

int TagExtendedRow(std::string_view tag)
{
    auto colon = tag.find(':');
    if (colon == std::string_view::npos)
        return -1;
    return TagNumber(tag.substr(colon + 1));
}

std::string AGABoxToolTip(int k)
{
    const auto& c = AGAComponentList.at(k);
    return std::string(" Mole Percent of ") + c.Caption + " Normal=" + c.RangeText + " ";
}

std::optional<float> AGARangeClamp(int k, float value, bool percent)
{
    // An empty result means the entry can stay as it is; a value is its replacement, in the unit
    // that was passed in. For Propane a fraction of 0.15 is 15 percent, above the limit of 12, so
    // 0.12 comes back. Only the upper limit is tested here.
    const auto& c = AGAComponentList.at(k);
    if (std::string_view(c.RangeText).find("Dew") != std::string_view::npos)
        return std::nullopt;
    const float asPercent = percent ? value : value * 100.0f;
    if (!(asPercent > c.LimitPercent))
        return std::nullopt;
    return percent ? c.LimitPercent : c.LimitPercent / 100.0f;
}

// ---------------------------------------------------------------------------

GasesFileStatus ReadGasesFile(const std::string& path, GasesTableType& table)
{
    const FileBytes r = ReadFileWhole(path, DatabaseFileLimit);
    if (r.Refused)
        return GasesFileStatus::Corrupt;
    if (!r)
        return GasesFileStatus::Missing;
    // The size and number checks are in the text reader, so text from a file and text from
    // elsewhere pass the same ones.
    return ReadGasesText(r.Bytes, table);
}

GasesFileStatus ReadGasesText(const std::string& text, GasesTableType& table)
{
    if (text.size() < 500)
        return GasesFileStatus::Corrupt;

    // Sequential numeric input: a number starts at the first non-blank and ends
    // at a blank, a comma or a line end.
    std::array<float, 4 * kRKComponents> numbers{};
    // The numbers are gathered in a local array first, so the caller's table stays untouched
    // unless the full set was read. Anything after the last needed number is ignored.
    std::size_t pos = 0;
    int n = 0;
    auto isSep = [](char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n'; };
    while (n < static_cast<int>(numbers.size()) && pos < text.size()) {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\r' || text[pos] == '\n'))
            ++pos;
        if (pos >= text.size())
            break;
        // Two commas in a row make an empty item that still takes a place: "1,,2" fills three.
        // Each round moves on, as it passes either a non-empty item or the comma that ended an
        // empty one.
        std::size_t end = pos;
        while (end < text.size() && !isSep(text[end]))
            ++end;
        const double v = LeadingNumber(std::string_view(text).substr(pos, end - pos));
        // Written as a negated comparison so that NaN is rejected along with infinity and values
        // too large for a float, before the cast below.
        if (!(std::fabs(v) <= std::numeric_limits<float>::max()))
            return GasesFileStatus::Corrupt; // beyond single precision: a damaged file
        numbers[n++] = static_cast<float>(v);
        pos = end;
        // One comma (with blanks around it) closes the item.
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
            ++pos;
        if (pos < text.size() && text[pos] == ',')
            ++pos;
    }
    if (n < static_cast<int>(numbers.size()))
        return GasesFileStatus::TooFewNumbers;
    // Component i takes four consecutive numbers, so i = 2 uses numbers 8 to 11. The file must
    // therefore list its components in the order of RKComponentList.
    for (int i = 0; i < kRKComponents; ++i)
        table[i] = {numbers[4 * i], numbers[4 * i + 1], numbers[4 * i + 2], numbers[4 * i + 3]};
    return GasesFileStatus::Ok;
}

// ---------------------------------------------------------------------------

TotalBand CheckCompositionTotal(float total, bool percent)
{
    // Compared in single precision, as the totals are kept, so that a typed
    // 0.95 or 100.03 lands exactly on the band's edge and passes.
    const float low = percent ? 95.0f : 0.95f;
    const float high = percent ? 100.03f : 1.0003f;
    if (total < low)
        return TotalBand::Low;
    if (total > high)
        return TotalBand::High;
    return TotalBand::Ok;
}

std::optional<double> GasKFromCp(double cp)
{
    // For an ideal gas Cv is Cp minus the gas constant, and k is Cp / Cv. A Cp at or below the
    // constant would give a zero or negative Cv and no meaningful k, so nothing is returned.
    const double cv = cp - kGasConstantBtu;
    if (!(cv > 0.0))
        return std::nullopt;
    return cp / cv;
}

double SpecificGravityFromMW(double moleWeight) { return moleWeight / kAirMoleWeight; }

std::optional<RKConstants> RedlichKwongConstants(double tcR, double pcPsia)
{
    // A zero pressure would divide by zero, and a negative temperature raised to 2.5 is NaN. A
    // temperature of zero is allowed and makes both constants zero.
    if (!(pcPsia > 0.0) || tcR < 0.0)
        return std::nullopt;
    return RKConstants{std::sqrt(0.42748022 * std::pow(tcR, 2.5) / pcPsia), 0.08664035 * tcR / pcPsia};
}

double RKCompositionTotal(const std::array<double, kRKComponents>& values, bool sharedOnly)
{
    double s = 0.0;
    // With sharedOnly set, components without a partner, such as Ethylene or Neon, are left out of
    // the sum.
    for (int i = 0; i < kRKComponents; ++i)
        if (!sharedOnly || RKComponentList[i].AgaPartner >= 0)
            s += values[i];
    return s;
}

MixtureProps RKMixture(const std::array<float, kRKComponents>& values, float divisor, const GasesTableType& table)
{
    MixtureProps m;
    for (int i = 0; i < kRKComponents; ++i) {
        // The divisor turns entries into mole fractions: 100 for percent, 1 for fractions. The
        // sums are not rescaled by the total, so a composition adding up to 98 percent gives
        // properties about 2 percent low; normalize first where that matters.
        const double x = static_cast<double>(values[i]) / divisor;
        if (x == 0.0)
            continue;
        m.MoleWeight += x * table[i].MoleWeight;
        m.Cp += x * table[i].Cp;
        m.PcPsia += x * table[i].PcPsia;
        m.TcR += x * table[i].TcR;
    }
    return m;
}

ExtendedGasProps ExtendedRowProps(std::span<const std::string> c)
{
    ExtendedGasProps p;
    // Columns missing at the end of a short row count as 0 instead of being read out of bounds.
    auto at = [&](std::size_t k) { return k < c.size() ? LeadingNumber(c[k]) : 0.0; };
    p.MoleWeight = at(0);
    p.TcR = at(1);
    p.PcPsia = at(2);
    p.Cp = {at(3), at(4), at(5), at(6)};
    return p;
}

MiscMixtureResult ExtendedMixture(std::span<const float> fractions, std::span<const ExtendedGasProps> rows,
                                  float divisor)
{
    MiscMixtureResult r;
    // Fractions and rows are paired by position, and the surplus of the longer span is ignored.
    const std::size_t n = std::min(fractions.size(), rows.size());
    for (std::size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(fractions[i]) / divisor;
        if (x == 0.0)
            continue;
        const auto& g = rows[i];
        r.Props.MoleWeight += x * g.MoleWeight;
        r.Props.TcR += x * g.TcR;
        r.Props.PcPsia += x * g.PcPsia;
        r.Poly.A += x * g.Cp.A;
        r.Poly.B += x * g.Cp.B;
        r.Poly.C += x * g.Cp.C;
        r.Poly.D += x * g.Cp.D;
    }
    // The heat capacity coefficients are mixed first, so Cp can be evaluated only once the loop
    // has finished. The mixed polynomial is returned too, for use at other temperatures.
    r.Props.Cp = r.Poly.At(kMiscCpTemperatureK);
    return r;
}

// ---------------------------------------------------------------------------

bool NormalizeAccepts(float total, float target)
{
    // The band edges rounded to single precision like the total, so that a total
    // of exactly 95 % or 105 % of the target is accepted.
    const float low = static_cast<float>(0.95 * target);
    const float high = static_cast<float>(1.05 * target);
    return !(low > total || total > high);
}

double NormalizedValue(float value, float target, float total)
{
    // The zero total is caught before the division. Otherwise the value is scaled in double
    // precision: 48 in a total of 96 with a target of 100 becomes 50.
    if (value == 0.0f || total == 0.0f)
        return 0.0;
    return static_cast<double>(value) * target / total;
}

std::string NormalizedText(double value, float target)
{
    int places = target == 100.0f ? 4 : 6;
    // Small values get extra decimals so that three significant figures survive. With a target of
    // 1, 0.00012345 has a log10 floor of -4, giving 2 + 4 = 6 places and "0.000123". The usual 4
    // or 6 places are the minimum and 15 the maximum; zero skips this because it has no logarithm.
    if (value > 0 && std::isfinite(value))
        places = std::clamp(2 - static_cast<int>(std::floor(std::log10(value))), places, 15);
    const std::string format = (target == 100.0f ? "##0." : "0.") + std::string(static_cast<std::size_t>(places), '0');
    return FormatUS(value, format);
}

std::optional<double> EstimateGasKFromSG(float sg)
{
    // The cubic is used only between 0.45 and 0.75, both ends excluded; the negated first test
    // also turns away NaN. A gravity of 0.6 gives a k of about 1.277.
    if (!(sg > 0.45f) || sg >= 0.75f)
        return std::nullopt;
    const double s = sg;
    return 1.75622669 - 1.37866511 * s + 1.21631759 * s * s - 0.41416513 * s * s * s;
}

std::optional<GenericCriticals> GenericGasCriticals(float sg)
{
    if (!(sg > 0.0f && sg < 3.0f))
        return std::nullopt;
    // Two straight lines in the gravity: 0.6 gives 698.6 - 27.6 = 671.0 and 171.8 + 187.2 = 359.0.
    const double s = sg;
    return GenericCriticals{698.6 - 46.0 * s, 171.8 + 312.0 * s};
}

namespace {
// Mole percent; the texts are the general number form the boxes show.
constexpr PresetEntry kNaturalGas[] = {
    {0, 0, "94.89"}, {1, 3, "2.5"},  {2, 4, "0.2"},  {3, 11, "0.03"}, {4, 10, "0.03"}, {5, 13, "0.01"},
    {6, 12, "0.01"}, {8, 14, "0.01"}, {25, 1, "1.6"}, {18, 2, "0.7"}, {24, 9, "0.02"},
};
// Each entry holds the index in RKComponentList, the index in AGAComponentList and the text, so
// one preset serves both lists. The percentages of each preset add up to 100; keep that when
// changing one.
constexpr PresetEntry kSourNaturalGas[] = {
    {0, 0, "91.5"}, {1, 3, "2"}, {18, 2, "0.6"}, {2, 4, "0.5"}, {25, 1, "0.4"}, {19, 6, "5"},
};
} // namespace

std::span<const PresetEntry> PresetComposition(int index)
{
    if (index == 0)
        return kNaturalGas;
    if (index == 3)
        return kSourNaturalGas;
    // Other indexes have no preset and give an empty span. The spans returned above view static
    // arrays, so they stay valid.
    return {};
}

// ---------------------------------------------------------------------------

std::string GasSetFileText(const GasSetTexts& t)
{
    // One value per line, without labels: a value is known only by its position. ReadGasSetValues
    // reads the same three groups in this order, so a change here must be made there too.
    std::string out;
    auto line = [&](const std::string& s) {
        out += s;
        out += "\r\n";
    };
    for (const auto& s : t.RK)
        line(s);
    for (const auto& s : t.AGA)
        line(s);
    for (const auto& s : t.Extended)
        line(s);
    return out;
}

namespace {
float FieldValue(const std::string& item)
{
    // Entries are forced into 0 to 100: "-3" is read as 0 and "250" as 100.
    return MaxSingle(MinSingle(ValLocale(item), 100.0f), 0.0f);
}
} // namespace

GasSetValues ReadGasSetValues(TextInput& in, int extendedRows)
{
    GasSetValues v;
    v.Extended.assign(static_cast<std::size_t>(std::max(extendedRows, 0)), 0.0f);
    std::string item;
    // A value written with more figures than the Single shows keeps them.
    const auto typedText = [&](float value) {
        // Works on the item that next read last, so it must be called straight after it. Text is
        // kept only when it is a plain number from 0 to 100 that differs from the Single as
        // displayed; an empty string means the displayed form loses nothing. An entry outside the
        // range was clamped, so its text is not kept.
        const std::string typed = TrimBlanks(item);
        double exact = 0, shown = 0;
        if (USNumber(typed, exact) && exact >= 0 && exact <= 100 && USNumber(FormatUS(value, ""), shown)
            && exact != shown)
            return typed;
        return std::string();
    };
    auto next = [&](float& out) {
        // Running out of input marks the set as truncated and ends the read; what was read so far
        // is still returned, with its count and total. The total adds the clamped values.
        if (in.Eof() || !in.InputItem(item)) {
            v.Truncated = true;
            return false;
        }
        out = FieldValue(item);
        v.Total += out;
        ++v.ValuesRead;
        return true;
    };
    for (std::size_t i = 0; i < v.RK.size(); ++i) {
        if (!next(v.RK[i]))
            return v;
        v.RKTyped[i] = typedText(v.RK[i]);
    }
    for (std::size_t k = 0; k < v.AGA.size(); ++k) {
        if (!next(v.AGA[k]))
            return v;
        v.AGATyped[k] = typedText(v.AGA[k]);
    }
    if (in.Eof())
        return v;  // a file of the two box lists only: the table fractions are 0
    // Set before the rows are read, so a file that breaks off inside the table is reported as
    // having the section and as truncated. Rows beyond extendedRows are not read.
    v.HasTableSection = true;
    v.ExtendedTyped.assign(v.Extended.size(), std::string());
    for (std::size_t r = 0; r < v.Extended.size(); ++r) {
        if (!next(v.Extended[r]))
            return v;
        v.ExtendedTyped[r] = typedText(v.Extended[r]);
    }
    return v;
}

} // namespace zolt
