/*
 * Turns typed values, cell texts and clipboard text into constraint and tuning rows, and tests
 * such rows. The functions share no state and can be called in any order. The two row builders
 * replace a blank row by an inactive or neutral one, while the clipboard reader splits the text
 * into fields, checks their number and the marker, and only then converts them.
 */
#include "toolwindows/tuning/ConstraintRules.h"

#include "foundation/core/NumberText.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace zolt {

float StoredMinRatio(float typed) { return typed < 1.0f ? 1.0f : typed; }
float StoredMaxRatio(float typed) { return typed > 10.0f ? 10.0f : typed; }

bool PTConstraintsInForce(const Array2<float, 0, 10, 0, 3>& fg)
{
    // The comparison is exact, so a coefficient of 1.0001 already puts the constraints in force;
    // rows 6 to 10 are not looked at.
    for (int r = 0; r <= 5; ++r)
        if (fg(r, 0) != 1.0f || fg(r, 1) != 0.0f || fg(r, 2) != 0.0f || fg(r, 3) != 0.0f)
            return true;
    return false;
}

CoefRow8 PdBoundRow(const std::array<float, 8>& cells)
{
    CoefRow8 row;
    bool blank = true;
    for (int k = 0; k < 8; ++k) {
        row(k) = cells[static_cast<std::size_t>(k)];
        blank = blank && row(k) == 0.0f;
    }
    if (blank)
        row(0) = NoPdBound;
    return row;
}

int VETuneGuidelineBreaks(const CoefRow8& row)
{
    // Summed in double, so float rounding does not build up near the 0.05 limit: sums of 1.04 and
    // 0.9 give 1.
    const double a = double(row(0)) + row(1) + row(2) + row(3);
    const double b = double(row(4)) + row(5) + row(6) + row(7);
    return (std::fabs(a - 1) > 0.05 ? 1 : 0) + (std::fabs(b - 1) > 0.05 ? 1 : 0);
}

CoefRow8 AuxTuneRowFromCells(const std::array<std::string, 8>& cells)
{
    CoefRow8 row;
    bool empty = true;
    for (int k = 0; k < 8; ++k) {
        const std::string& t = cells[static_cast<std::size_t>(k)];
        // Emptiness is judged on the text: eight typed zeros stay a row of zeros.
        empty = empty && TrimBlanks(t).empty();
        row(k) = static_cast<float>(LeadingNumber(t));
    }
    if (empty)
        row = NeutralTuningRow();
    return row;
}

namespace {
// The whole field is one number with "." as the decimal point.
bool FieldNumber(const std::string& field, float& out)
{
    const std::string t = TrimBlanks(field);
    if (t.empty())
        return false;
    char* end = nullptr;
    const double v = StrToDoubleC(t.c_str(), &end);
    // The number must reach the end of the field, so "1.5x" is refused.
    if (end != t.c_str() + t.size() || !std::isfinite(v))
        return false;
    out = static_cast<float>(v);
    return true;
}
} // namespace

TuningBlock ReadTuningBlock(const std::string& text)
{
    TuningBlock b;
    if (text.find(TuningBlockMarker) == std::string::npos)
        return b;
    // Holds for the early return at a bad field; the other outcomes overwrite it.
    b.Kind = TuningBlockKind::Bad;
    // Pairs go first, or each would become two tabs and add an empty field.
    std::string t = ReplaceAll(text, "\r\n", "\t");
    t = ReplaceAll(t, "\n", "\t");
    t = ReplaceAll(t, "\r", "\t");
    if (!t.empty() && t.back() == '\t')
        t.pop_back();
    std::vector<std::string> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = t.find('\t', start);
        fields.push_back(t.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            break;
        start = tab + 1;
    }
    if (fields.size() != TuningBlockValues + 1 || fields.back() != TuningBlockMarker) {
        b.Kind = TuningBlockKind::Ignored;
        return b;
    }
    for (int k = 0; k < TuningBlockValues; ++k)
        if (!FieldNumber(fields[static_cast<std::size_t>(k)], b.Values[static_cast<std::size_t>(k)])) {
            b.Problem = "Field " + std::to_string(k + 1) + " of the tuning data on the clipboard (\""
                + fields[static_cast<std::size_t>(k)] + "\") is not a number.";
            return b;
        }
    b.Kind = TuningBlockKind::Block;
    return b;
}

} // namespace zolt
