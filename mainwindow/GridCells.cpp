/*
 * Holds a grid of texts in memory and turns between cell texts and numbers. The cells lie in one
 * row-major vector beside the row heights and column widths. The two reading functions strip
 * characters from a copy of the text and leave the parsing to one shared routine; the writing
 * function rounds by itself before it formats.
 */
#include "mainwindow/GridCells.h"
#include <cmath>
#include <cstdlib>
#include <string>

namespace zolt {

MemoryGrid::MemoryGrid(int rows, int cols, int fixedRows, int fixedCols)
    : m_rows(rows), m_cols(cols), m_fixedRows(fixedRows), m_fixedCols(fixedCols),
      m_cells(std::size_t(rows) * std::size_t(cols)), m_heights(std::size_t(rows), 240),
      m_widths(std::size_t(cols), 1000)
{
}

QString MemoryGrid::TextMatrix(int row, int col) const
{
    // The bounds check of at() covers the flat index only, so a column past the last one reads the
    // next row's cell; callers keep col below m_cols.
    return m_cells.at(std::size_t(row) * std::size_t(m_cols) + std::size_t(col));
}

void MemoryGrid::SetTextMatrix(int row, int col, const QString& text)
{
    m_cells.at(std::size_t(row) * std::size_t(m_cols) + std::size_t(col)) = text;
}

namespace {

// The leading number of s from position i: optional sign, digits with one
// point, and an exponent only with an explicit sign (1.5E+3, not 1.5E3).
double LeadingNumber(const QString& s)
{
    std::string t;
    int i = 0;
    const int n = int(s.size());
    auto at = [&](int k) { return k < n ? s.at(k).unicode() : char16_t(0); };
    if (at(i) == '+' || at(i) == '-')
        t += char(at(i++));
    bool digits = false, point = false;
    for (; i < n; ++i) {
        const char16_t c = at(i);
        if (c >= '0' && c <= '9') {
            t += char(c);
            digits = true;
        } else if (c == '.' && !point) {
            t += '.';
            point = true;
        } else {
            break;
        }
    }
    // A lone sign or point counts as no number and gives 0.
    if (!digits)
        return 0.0;
    const char16_t e = at(i);
    if ((e == 'E' || e == 'e' || e == 'D' || e == 'd') && (at(i + 1) == '+' || at(i + 1) == '-') &&
        at(i + 2) >= '0' && at(i + 2) <= '9') {
        t += 'E';
        t += char(at(i + 1));
        for (i += 2; at(i) >= '0' && at(i) <= '9'; ++i)
            t += char(at(i));
    }
    return std::strtod(t.c_str(), nullptr);
}

} // namespace

// Drops thousands commas and quotes first, so "1,250.5" reads 1250.5; PlainNumber stops at that
// comma and reads 1.
double CellNumber(const QString& text)
{
    QString s = text;
    s.remove(QLatin1Char('"'));
    s.remove(QLatin1Char(','));
    s.remove(QLatin1Char(' '));
    s.remove(QLatin1Char('\t'));
    return LeadingNumber(s);
}

double PlainNumber(const QString& text)
{
    QString s = text;
    s.remove(QLatin1Char(' '));
    s.remove(QLatin1Char('\t'));
    return LeadingNumber(s);
}

QString FixedText(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double r = std::round(std::fabs(value) * scale) / scale; // halves away from zero
    QString s = QString::number(r, 'f', decimals);
    // The sign is judged after rounding: -0.04 to one place gives "0.0", not "-0.0".
    if (value < 0 && r != 0.0)
        s.prepend(QLatin1Char('-'));
    return s;
}

} // namespace zolt
