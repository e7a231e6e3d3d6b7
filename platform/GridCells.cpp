/*
 * Keeps a table's texts in one flat vector, row after row, and converts between cell texts and
 * numbers.
 */
#include "platform/GridCells.h"
#include "foundation/core/NumberText.h"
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
    // Row-major index: with 5 columns, row 2, column 3 is element 13. The bounds check covers only
    // this combined index, so col must be below Cols().
    return m_cells.at(std::size_t(row) * std::size_t(m_cols) + std::size_t(col));
}

void MemoryGrid::SetTextMatrix(int row, int col, const QString& text)
{
    m_cells.at(std::size_t(row) * std::size_t(m_cols) + std::size_t(col)) = text;
}

double CellNumber(const QString& text) { return ValVariant(text.toStdString()); }

double PlainNumber(const QString& text)
{
    // Only "." is a decimal mark and nothing else is a separator: "1,000" is 1.
    const std::string t = text.toStdString();
    return LeadingNumber(t.substr(0, t.find(',')));
}

QString FixedDecimals(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // 17.25 to one decimal: 172.5 rounds to 173, giving 17.3.
    const double r = std::round(std::fabs(value) * scale) / scale; // halves away from zero
    QString s = QString::number(r, 'f', decimals);
    // The sign follows the rounded value, so -0.04 to one decimal gives 0.0 without a minus.
    if (value < 0 && r != 0.0)
        s.prepend(QLatin1Char('-'));
    return s;
}

} // namespace zolt
