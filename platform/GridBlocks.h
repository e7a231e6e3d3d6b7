#pragma once
#include "platform/GridCells.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace zolt {

//! A rectangle of cells given by two corners in any order (the current cell
//! and the far corner of the selection).
struct CellBlock {
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    int Top() const { return std::min(row1, row2); }
    int Bottom() const { return std::max(row1, row2); }
    int Left() const { return std::min(col1, col2); }
    int Right() const { return std::max(col1, col2); }
    bool SingleCell() const { return row1 == row2 && col1 == col2; }
};

//! The shown cells of a copied block, packed together row by row (hidden rows
//! and columns left out).  Sized by the block itself, so a block of any
//! table fits.
struct BlockBuffer {
    QList<QStringList> cells;
    bool valid = false; //!< a block (not a single cell) was copied last
    int BlockRows() const { return int(cells.size()); }
    int BlockCols() const { return cells.isEmpty() ? 0 : int(cells.front().size()); }
};

//! Copies the shown cells of the block into buffer and returns the
//! spreadsheet text of it: one line per row (a hidden row gives an empty
//! line), cells separated by tabs, lines ended by CR LF, texts as shown.
QString CopyBlock(const CellGrid& grid, const CellBlock& block, BlockBuffer& buffer);

//! Writes the buffer from (row, col) on, into shown rows and columns only;
//! what falls beyond the last row or column is dropped.  Nothing is written
//! when (row, col) is a header cell.
void PasteBlock(CellGrid& grid, int row, int col, const BlockBuffer& buffer);

//! Splits spreadsheet text into lines (CR LF, or a bare LF or CR) and cells
//! (tabs).  Blanks around the whole text are removed (tabs kept, so a
//! leading empty cell stays in its column); an all-blank text gives nothing.
QList<QStringList> ParseSpreadsheetText(const QString& text);

//! What a paste makes of each text before it goes into its cell (row, col):
//! the text to write, or nothing when the cell does not take it.
using PasteFilter = std::function<std::optional<QString>(int row, int col, const QString& text)>;

//! A paste that a cell refused: nothing was written.
struct PasteRefusal {
    bool refused = false;
    int row = 0, col = 0;
    QString text; //!< the refused text
};

//! Pastes spreadsheet text from (row, col) on, skipping hidden rows and
//! columns as PasteBlock does; an empty line writes nothing and only moves
//! on one row.  Without a filter texts go in unchanged; with one, every
//! text is put through it first, and a refused text stops the whole paste
//! before anything is written.
PasteRefusal PasteSpreadsheetText(CellGrid& grid, int row, int col, const QString& text,
                                  const PasteFilter& filter = {});

//! Empties the shown data cells of the block (headers stay).  Hidden cells keep their texts: they
//! were never copied, and a hidden row (an advanced cylinder row, a cylinder
//! beyond the count) must not be lost by a cut or Delete over a column.
void ClearBlock(CellGrid& grid, const CellBlock& block);

//! The column commands of the table pop-up: the texts of rows firstRow to
//! the last row of one column, as many as the table has.
QStringList CopyColumn(const CellGrid& grid, int col, int firstRow);
//! Writes a copied column back from firstRow on; rows the copy did not
//! reach are emptied, texts beyond the table's last row are dropped.
void PasteColumn(CellGrid& grid, int col, int firstRow, const QStringList& texts);

//! Load-step row moves of the load-step tables (columns 1 to the last; the
//! step number in column 0 stays).
//! Swaps row with its neighbour in direction dir (-1 up, +1 down) when that
//! neighbour is a load-step row (firstRow .. last); returns the new row.
int MoveLoadStepRow(CellGrid& grid, int row, int dir, int firstRow);
//! Moves every row below row up by one and empties the last row.
void DeleteLoadStepRow(CellGrid& grid, int row);
//! Moves row and every row below it down by one and empties row.  Refused
//! (returns false, nothing changes) when the last row holds text, which would
//! otherwise be pushed off the table.
bool InsertLoadStepRow(CellGrid& grid, int row);

} // namespace zolt
