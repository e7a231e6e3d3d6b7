#include "platform/GridBlocks.h"

#include <vector>

namespace zolt {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

int NextShownRow(const CellGrid& g, int row)
{
    for (++row; row < g.Rows(); ++row)
        if (g.RowShown(row))
            return row;
    return g.Rows();
}

int NextShownCol(const CellGrid& g, int col)
{
    for (++col; col < g.Cols(); ++col)
        if (g.ColShown(col))
            return col;
    return g.Cols();
}

// Writes rows of cells from (row, col) on, into shown cells only; with a
// filter, every text passes it before any is written.
PasteRefusal PasteRows(CellGrid& g, int row, int col, const QList<QStringList>& rows,
                       const PasteFilter& filter = {})
{
    if (row < g.FixedRows() || col < g.FixedCols())
        return {}; // header cells are never pasted over
    struct Write {
        int row, col;
        QString text;
    };
    std::vector<Write> writes;
    int r = row;
    for (const QStringList& line : rows) {
        if (r >= g.Rows())
            break;
        int c = col;
        for (const QString& cell : line) {
            if (c >= g.Cols())
                break;
            writes.push_back({r, c, cell});
            c = NextShownCol(g, c);
        }
        r = NextShownRow(g, r);
    }
    if (filter)
        for (Write& w : writes) {
            const std::optional<QString> taken = filter(w.row, w.col, w.text);
            if (!taken)
                return {true, w.row, w.col, w.text};
            w.text = *taken;
        }
    for (const Write& w : writes)
        g.SetTextMatrix(w.row, w.col, w.text);
    return {};
}

void ClearRow(CellGrid& g, int row)
{
    for (int c = 1; c < g.Cols(); ++c)
        g.SetTextMatrix(row, c, QString());
}

void CopyRow(CellGrid& g, int from, int to)
{
    for (int c = 1; c < g.Cols(); ++c)
        g.SetTextMatrix(to, c, g.TextMatrix(from, c));
}

} // namespace

QString CopyBlock(const CellGrid& grid, const CellBlock& block, BlockBuffer& buffer)
{
    buffer.cells.clear();
    QString text;
    const int right = std::min(block.Right(), grid.Cols() - 1);
    for (int r = std::max(0, block.Top()); r <= block.Bottom() && r < grid.Rows(); ++r) {
        if (!grid.RowShown(r)) {
            text += kCrLf;
            continue;
        }
        QStringList line;
        for (int c = std::max(0, block.Left()); c <= right; ++c)
            if (grid.ColShown(c))
                line << grid.TextMatrix(r, c);
        buffer.cells << line;
        text += line.join(QLatin1Char('\t')) + kCrLf;
    }
    buffer.valid = true;
    return text;
}

void PasteBlock(CellGrid& grid, int row, int col, const BlockBuffer& buffer)
{
    PasteRows(grid, row, col, buffer.cells);
}

QList<QStringList> ParseSpreadsheetText(const QString& text)
{
    int a = 0, b = int(text.size());
    while (a < b && text.at(a) == QLatin1Char(' '))
        ++a;
    while (b > a && text.at(b - 1) == QLatin1Char(' '))
        --b;
    QList<QStringList> rows;
    if (a == b)
        return rows;
    QString body = text.mid(a, b - a);
    body.replace(kCrLf, QStringLiteral("\n"));
    body.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& line : body.split(QLatin1Char('\n')))
        rows << (line.isEmpty() ? QStringList() : line.split(QLatin1Char('\t')));
    return rows;
}

PasteRefusal PasteSpreadsheetText(CellGrid& grid, int row, int col, const QString& text, const PasteFilter& filter)
{
    return PasteRows(grid, row, col, ParseSpreadsheetText(text), filter);
}

void ClearBlock(CellGrid& grid, const CellBlock& block)
{
    for (int r = std::max(grid.FixedRows(), block.Top()); r <= block.Bottom() && r < grid.Rows(); ++r) {
        if (!grid.RowShown(r))
            continue;
        for (int c = std::max(grid.FixedCols(), block.Left()); c <= block.Right() && c < grid.Cols(); ++c)
            if (grid.ColShown(c))
                grid.SetTextMatrix(r, c, QString());
    }
}

QStringList CopyColumn(const CellGrid& grid, int col, int firstRow)
{
    QStringList out;
    for (int r = std::max(0, firstRow); r < grid.Rows(); ++r)
        out << grid.TextMatrix(r, col);
    return out;
}

void PasteColumn(CellGrid& grid, int col, int firstRow, const QStringList& texts)
{
    for (int r = std::max(0, firstRow), i = 0; r < grid.Rows(); ++r, ++i)
        grid.SetTextMatrix(r, col, i < texts.size() ? texts.at(i) : QString());
}

int MoveLoadStepRow(CellGrid& grid, int row, int dir, int firstRow)
{
    const int to = row + dir;
    if (dir == 0 || row < firstRow || to < firstRow || to >= grid.Rows())
        return row;
    for (int c = 1; c < grid.Cols(); ++c) {
        const QString t = grid.TextMatrix(row, c);
        grid.SetTextMatrix(row, c, grid.TextMatrix(to, c));
        grid.SetTextMatrix(to, c, t);
    }
    return to;
}

void DeleteLoadStepRow(CellGrid& grid, int row)
{
    const int last = grid.Rows() - 1;
    if (row < grid.FixedRows() || row > last)
        return;
    for (int r = row; r < last; ++r)
        CopyRow(grid, r + 1, r);
    ClearRow(grid, last);
}

bool InsertLoadStepRow(CellGrid& grid, int row)
{
    const int last = grid.Rows() - 1;
    if (row < grid.FixedRows() || row > last)
        return false;
    for (int c = 1; c < grid.Cols(); ++c)
        if (!grid.TextMatrix(last, c).trimmed().isEmpty())
            return false;
    for (int r = last; r > row; --r)
        CopyRow(grid, r - 1, r);
    ClearRow(grid, row);
    return true;
}

} // namespace zolt
