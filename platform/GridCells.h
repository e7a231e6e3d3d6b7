#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace zolt {

//! The cells of a table as the editing routines see them: texts by row and
//! column (numbered from 0, the first rows and columns fixed), and the row
//! heights and column widths in twips, where 0 hides a row or column.
//! The grid controls of the windows are reached through this, so the block,
//! row and helper routines are tested on a plain in-memory table.
class CellGrid {
public:
    virtual ~CellGrid() = default;
    virtual int Rows() const = 0;
    virtual int Cols() const = 0;
    virtual int FixedRows() const = 0;
    virtual int FixedCols() const = 0;
    virtual QString TextMatrix(int row, int col) const = 0;
    virtual void SetTextMatrix(int row, int col, const QString& text) = 0;
    virtual int RowHeight(int row) const = 0;
    virtual int ColWidth(int col) const = 0;
    virtual void SetRowHeight(int row, int twips) = 0;
    virtual void SetColWidth(int col, int twips) = 0;

    bool RowShown(int row) const { return RowHeight(row) > 0; }
    bool ColShown(int col) const { return ColWidth(col) > 0; }
};

//! A table held in memory: the test double of a grid control.
class MemoryGrid : public CellGrid {
public:
    MemoryGrid(int rows, int cols, int fixedRows = 1, int fixedCols = 1);
    int Rows() const override { return m_rows; }
    int Cols() const override { return m_cols; }
    int FixedRows() const override { return m_fixedRows; }
    int FixedCols() const override { return m_fixedCols; }
    QString TextMatrix(int row, int col) const override;
    void SetTextMatrix(int row, int col, const QString& text) override;
    int RowHeight(int row) const override { return m_heights.at(std::size_t(row)); }
    int ColWidth(int col) const override { return m_widths.at(std::size_t(col)); }
    void SetRowHeight(int row, int twips) override { m_heights.at(std::size_t(row)) = twips; }
    void SetColWidth(int col, int twips) override { m_widths.at(std::size_t(col)) = twips; }

private:
    int m_rows, m_cols, m_fixedRows, m_fixedCols;
    std::vector<QString> m_cells;
    std::vector<int> m_heights;
    std::vector<int> m_widths;
};

//! Tolerant reading of a cell's number (the foundation's typed-number
//! reading): "12.5 psi" reads 12.5, an empty or non-numeric text reads 0.
double CellNumber(const QString& text);

//! The plain decimal reading of a text (leading number, "." decimals only, no
//! separators): "1,000" reads 1.
double PlainNumber(const QString& text);

//! A number with a fixed count of decimals and no grouping, halves rounded
//! away from zero: FixedDecimals(17.25, 1) = "17.3" (the "###0.0" pattern).
QString FixedDecimals(double value, int decimals);

} // namespace zolt
