/*
 * Carries cylinder records between a flex grid and plain rows of text, and orders grid rows in
 * place. SetGridHeaders has to fix the column count before PutCylinders runs, because PutCylinders
 * adds missing rows but no columns. These functions keep no state of their own: reading and
 * sorting work on the cell texts as they stand in the grid.
 */
#include "toolwindows/databases/CylinderGrid.h"

#include "platform/FlexCells.h"
#include "toolwindows/databases/CylinderDatabaseControls.h"

namespace zolt {

using namespace CylinderDB;

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
} // namespace

void SetGridHeaders(MSFlexGrid& g, const QString& title)
{
    if (g.Cols() != CylinderFieldCount)
        g.setCols(CylinderFieldCount);
    for (int c = 0; c < CylinderFieldCount; ++c) {
        g.setColWidth(c, c == 0 ? NameWidth : ValueWidth);
        g.setColAlignment(c, c == 0 ? flexAlignLeftCenter : flexAlignRightCenter);
        g.setTextMatrix(0, c, c == 0 ? title : QString::fromLatin1(CylinderHeaderRow0()[std::size_t(c)]));
        g.setTextMatrix(1, c, QString::fromLatin1(CylinderHeaderRow1()[std::size_t(c)]));
    }
    g.setCellForeColor(0, 0, QColor(255, 0, 0));
    g.setCellForeColor(1, 0, QColor(255, 0, 0));
    g.setRow(1);
    g.setCol(0);
}

CylinderRow GridCylinder(const MSFlexGrid& g, int row)
{
    CylinderRow r;
    // Stops at the grid's last column if that comes first; fields beyond it are not assigned.
    for (int c = 0; c < CylinderFieldCount && c < g.Cols(); ++c)
        r[std::size_t(c)] = g.TextMatrix(row, c).toStdString();
    return r;
}

void PutCylinders(MSFlexGrid& g, int first, const std::vector<CylinderRow>& rows)
{
    // Only grows the grid: 10 rows from row 2 need 12. Rows below the last one written keep their
    // old text.
    if (g.Rows() < first + int(rows.size()))
        g.setRows(first + int(rows.size()));
    int r = first;
    for (const CylinderRow& row : rows) {
        for (int c = 0; c < CylinderFieldCount; ++c)
            g.setTextMatrix(r, c, Q(row[std::size_t(c)]));
        ++r;
    }
}

void SortCylinderGrid(MSFlexGrid& g, int first, int last, int column, bool descending, bool numeric,
                      SortNumbers rule)
{
    // A last row past the end is cut back: 30 in a grid of 24 rows becomes 23.
    last = std::min(last, g.Rows() - 1);
    if (first >= last)
        return;
    std::vector<std::vector<std::string>> rows;
    rows.reserve(std::size_t(last - first + 1));
    for (int r = first; r <= last; ++r) {
        std::vector<std::string> cells(std::size_t(g.Cols()));
        for (int c = 0; c < g.Cols(); ++c)
            cells[std::size_t(c)] = g.TextMatrix(r, c).toStdString();
        rows.push_back(std::move(cells));
    }
    SortGridRows(rows, column, descending, numeric, rule);
    RedrawOff quiet(g);
    for (int r = first; r <= last; ++r)
        for (int c = 0; c < g.Cols(); ++c)
            g.setTextMatrix(r, c, Q(rows[std::size_t(r - first)][std::size_t(c)]));
}

} // namespace zolt
