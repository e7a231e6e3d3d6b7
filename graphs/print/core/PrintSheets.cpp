#include "graphs/print/core/PrintSheets.h"

#include <algorithm>

#include "foundation/core/NumberText.h"

namespace zolt {

namespace {

const std::string Indent = "    ";

// Lengths and cuts count letters, not bytes: a letter beyond ASCII is never
// cut in two, and the columns stay in line.
std::size_t Letters(const std::string& t)
{
    return static_cast<std::size_t>(
        std::count_if(t.begin(), t.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A line being written with tab stops: a stop at column n puts what follows
// at character column n (counted from 1); a line already past it goes on
// at that column of a new line.
class LineWriter {
public:
    explicit LineWriter(SheetPage& page, bool bold = false, int size = 12) : m_page(page), m_bold(bold), m_size(size) {}
    LineWriter& operator<<(const std::string& t)
    {
        m_text += t;
        return *this;
    }
    LineWriter& Column(int n)
    {
        const std::size_t want = static_cast<std::size_t>(n - 1);
        const std::size_t have = Letters(m_text);
        if (have > want) {
            End();
            m_text.assign(want, ' ');
        } else {
            m_text.append(want - have, ' ');
        }
        return *this;
    }
    void End()
    {
        m_page.Lines.push_back(SheetLine{m_text, m_bold, m_size});
        m_text = Indent;
    }

private:
    SheetPage& m_page;
    std::string m_text = Indent;
    bool m_bold;
    int m_size;
};

void Plain(SheetPage& page, const std::string& t, bool bold = false, int size = 12)
{
    page.Lines.push_back(SheetLine{Indent + t, bold, size});
}

// Two empty lines, the bold title, date and unit lines, two empty lines.
void Heading(SheetPage& page, const std::string& title, const std::string& longDate, const std::string& unitLine)
{
    Plain(page, "");
    Plain(page, "");
    Plain(page, title, true);
    Plain(page, "Date: " + longDate, true);
    Plain(page, "", true);
    Plain(page, unitLine, true);
    Plain(page, "");
    Plain(page, "");
}

std::string Last3(const std::string& t)
{
    const std::string padded = "   " + t;
    std::size_t from = padded.size();
    for (int n = 0; n < 3 && from > 0;) {
        --from;
        if ((static_cast<unsigned char>(padded[from]) & 0xC0) != 0x80)
            ++n;
    }
    return padded.substr(from);
}

std::string Cell(const std::string& t, std::size_t width)
{
    std::string cut = Utf8Left(t, width);
    return cut + std::string(width - Letters(cut), ' ');
}

} // namespace

std::string LoadStepUserLabel(const std::string& t, bool& has)
{
    const std::size_t first = t.find(':');
    has = first != std::string::npos;
    if (!has)
        return {};
    const std::size_t second = t.find(':', first + 1);
    if (second == std::string::npos)
        return t.substr(0, first);
    return t.substr(first + 1, second - first - 1);
}

std::vector<SheetPage> LoadStepSheets(const LoadStepSheetInputs& in)
{
    std::vector<SheetPage> pages(1);
    SheetPage& first = pages[0];
    Heading(first, "Load Step Definition Sheet", in.LongDate, "Unit ID: " + in.UnitName);
    {
        LineWriter w(first, true, 10);
        w << "LS# / User#";
        w.Column(18) << "Volume Unloading";
        w.Column(70) << "End Deactivation";
        w.End();
    }
    const auto cell = [](const auto& f, int r, int c) { return f ? f(r, c) : std::string(); };

    if (in.StandardMethod) {
        for (int i = 1; i <= in.NumLoadSteps; ++i) {
            if (TrimBlanks(cell(in.Unloading, i, 1)).empty())
                Plain(first, std::string(90, '='), false, 10);
            LineWriter w(first, false, 10);
            w << Last3(cell(in.Unloading, i, 0));
            bool has = false;
            const std::size_t k = static_cast<std::size_t>(i - 1);
            const std::string label = k < in.LoadStepTexts.size() ? LoadStepUserLabel(in.LoadStepTexts[k], has) : "";
            if (has)
                w << " / " << Last3(TrimBlanks(label));
            w.Column(18) << cell(in.Unloading, i, 1);
            w.Column(70) << cell(in.Unloading, i, 2);
            w.End();
        }
        return pages;
    }

    Plain(first, std::string(90, '='), false, 10);
    for (int i = 2; i <= in.NumLoadSteps + 1; ++i)
        Plain(first, cell(in.Clearance, i, 0) + " = User Load Step Name: " + cell(in.Clearance, i, 1), false, 10);

    SheetPage& table = pages.emplace_back();
    table.Landscape = true;
    Heading(table, "Clearance Cylinder by Load Step Information", in.LongDate, "Unit Name: " + in.UnitName);
    const int lastCol = 2 * in.NumCylinders + 1;
    // Columns of 8 characters; a column holding a longer clearance or volume
    // is as wide as that text and a blank, so that no number loses its end
    // or runs into the next one.  The names stay at 8: the first page lists
    // them whole.
    std::vector<std::size_t> widths(static_cast<std::size_t>(lastCol + 1), 8);
    for (int i = 1; i <= in.ClearanceRows; ++i)
        for (int c = 0; c <= lastCol; ++c)
            if (c != 1)
                widths[std::size_t(c)] = std::max(widths[std::size_t(c)], Letters(cell(in.Clearance, i, c)) + 1);
    std::size_t ruleLength = 8;
    for (std::size_t w : widths)
        ruleLength += w;
    for (int i = 1; i <= in.ClearanceRows; ++i) {
        std::string line;
        for (int c = 0; c <= lastCol; ++c)
            line += Cell(cell(in.Clearance, i, c), widths[std::size_t(c)]);
        if (TrimBlanks(line).size() > 1)
            Plain(table, line);
        if ((i - 2) % 10 == 0)
            Plain(table, std::string(ruleLength, '='));
    }
    return pages;
}

SheetPage IdentifierPage(float ratedBHP, const std::string& longDate)
{
    SheetPage page;
    Plain(page, "");
    Plain(page, "");
    Plain(page, "Thumbnail Curves Identifier Page ", true);
    Plain(page, "Date: " + longDate, true);
    Plain(page, "");
    Plain(page, "");
    {
        LineWriter w(page, true);
        w.Column(15) << "ID  Load";
        w.Column(26) << "(Percent of Rated Load)";
        w.End();
    }
    {
        LineWriter w(page);
        w.Column(15) << std::string(40, '=');
        w.End();
    }
    for (int p = 100; p >= 0; p -= 5) {
        LineWriter w(page);
        w.Column(16) << std::string(1, static_cast<char>('A' + p / 5)) << "  "
                     << FormatUS(static_cast<float>(p) * ratedBHP / 100.0f, "####0");
        w.Column(26) << " (" + FormatUS(p / 100.0, "##0.00%") + ")";
        w.End();
    }
    return page;
}

} // namespace zolt
