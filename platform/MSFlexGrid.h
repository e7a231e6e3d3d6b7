#pragma once
// The grid of every input and result table: a table of cell texts with fixed
// (header) rows and columns that do not scroll, a current cell and a
// selection, column widths and row heights in twips where 0 hides, and the
// events the table editing uses.  The grid never edits in place; windows lay
// their own editor over the current cell (CellLeft/CellTop/CellWidth/
// CellHeight) and write the text back.
#include "platform/Control.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QMimeData>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace zolt {

//! Column alignments (ColAlignment).
inline constexpr int flexAlignLeftCenter = 1, flexAlignCenterTop = 3, flexAlignCenterCenter = 4,
                     flexAlignRightCenter = 7, flexAlignGeneral = 9;

class MSFlexGrid : public Control<QAbstractScrollArea> {
public:
    explicit MSFlexGrid(QWidget* parent = nullptr);

    // Shape.  Changing Rows or Cols keeps the texts of the cells that remain.
    int Rows() const { return m_rows; }
    int Cols() const { return m_cols; }
    void setRows(int n);
    void setCols(int n);
    int FixedRows() const { return m_fixedRows; }
    int FixedCols() const { return m_fixedCols; }
    void setFixedRows(int n);
    void setFixedCols(int n);

    // Cells.
    QString TextMatrix(int r, int c) const;
    void setTextMatrix(int r, int c, const QString& t);
    QString Text() const { return TextMatrix(m_row, m_col); } //!< the current cell
    void setText(const QString& t) { setTextMatrix(m_row, m_col, t); }
    void Clear(); //!< empties every cell
    //! Inserts a row (cells separated by tabs) before `index`, or at the end.
    void AddItem(const QString& tabbedCells, int index = -1);
    void RemoveItem(int index);
    //! Header texts and alignments: "<Left|^Centre|>Right" for row 0.
    void setFormatString(const QString& f);

    // Current cell and selection.  Setting Row or Col raises LeaveCell
    // before and EnterCell and RowColChange after the move, and collapses
    // the selection onto the new current cell.
    int Row() const { return m_row; }
    int Col() const { return m_col; }
    void setRow(int r);
    void setCol(int c);
    int RowSel() const { return m_rowSel; }
    int ColSel() const { return m_colSel; }
    void setRowSel(int r);
    void setColSel(int c);

    // Scrolling: the first scrollable row and column shown.
    int TopRow() const { return m_topRow; }
    int LeftCol() const { return m_leftCol; }
    void setTopRow(int r);
    void setLeftCol(int c);
    bool RowIsVisible(int r) const;
    bool ColIsVisible(int c) const;

    // Sizes in twips; 0 hides the row or column.
    int ColWidth(int c) const;
    void setColWidth(int c, int twips);
    int RowHeight(int r) const;
    void setRowHeight(int r, int twips);
    int ColAlignment(int c) const;
    void setColAlignment(int c, int a);
    //! The width, in twips, that shows the text of every cell of column c
    //! whole (0 when the column holds none).
    int TextWidth(int c) const;
    //! From column `first` on (-1: none), a shown column is at least as wide
    //! as the text of every cell it holds, not only its captions: a number
    //! never shows with a digit cut.
    void setTextWidensColumnsFrom(int first) { m_textWidensFrom = first; }
    int RowPos(int r) const; //!< top of row r in the grid, twips (as if scrolled to the top)
    int ColPos(int c) const;

    // Per-cell colours (an invalid colour is the grid's default).
    QColor CellForeColor(int r, int c) const;
    void setCellForeColor(int r, int c, const QColor& col);
    QColor CellBackColor(int r, int c) const;
    void setCellBackColor(int r, int c, const QColor& col);

    // Position and size of the current cell inside the grid, twips.
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const;
    int CellHeight() const;

    //! A tip of its own for the cells of column c, the header included; the
    //! empty text gives the column the grid's tip again.
    void setColToolTip(int c, const QString& tip);
    QString ColToolTip(int c) const;
    //! The tip shown at a point of the viewport: its column's tip over a cell
    //! of a column that has one, else the grid's.
    QString ToolTipAt(const QPoint& viewportPos) const;

    //! Row and column under the mouse (-1 outside the cells).
    int MouseRow() const { return m_mouseRow; }
    int MouseCol() const { return m_mouseCol; }

    bool Redraw() const { return m_redraw; }
    void setRedraw(bool on);
    void Refresh();

    Event<> Click;
    Event<> EnterCell;
    Event<> LeaveCell;
    Event<> RowColChange;
    Event<> SelChange;
    Event<> Scroll;
    //! Data dragged over the grid: X, Y in twips, State 0 enter, 1 leave, 2 over.
    Event<int, int, int> OLEDragOver;
    //! Data dropped on the grid (from a list box): the data, X, Y in twips.
    Event<const QMimeData*, int, int> OLEDragDrop;

protected:
    bool viewportEvent(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    int ColPx(int c) const { return ToPixels(m_colWidth[c]); }
    int RowPx(int r) const { return ToPixels(m_rowHeight[r]); }
    //! The width, in twips, that shows the column's captions whole.
    int CaptionWidth(int c) const;
    int WidestTextWidth(int c, bool captionsOnly) const;
    int FixedWidthPx() const;
    int FixedHeightPx() const;
    //! Left of column c on the viewport in pixels, -1 when scrolled out of view.
    int ColX(int c) const;
    int RowY(int r) const;
    void HitTest(const QPoint& p, int& row, int& col) const;
    void MoveTo(int r, int c, bool extend);
    void EnsureVisible(int r, int c);
    void UpdateScrollBars();
    void Repaint();
    int NextVisibleRow(int r, int step) const;
    int NextVisibleCol(int c, int step) const;
    int Cell(int r, int c) const { return r * m_cols + c; }

    //! The width, in twips, a shown column takes at least.
    int LeastWidth(int c) const;
    int m_textWidensFrom = -1;
    int m_rows = 2, m_cols = 2, m_fixedRows = 1, m_fixedCols = 1;
    std::vector<QString> m_text;
    std::vector<QColor> m_fore, m_back;
    std::vector<int> m_colWidth, m_rowHeight, m_colAlign;
    std::map<int, QString> m_colTip;
    int m_row = 1, m_col = 1, m_rowSel = 1, m_colSel = 1;
    int m_topRow = 1, m_leftCol = 1;
    int m_mouseRow = -1, m_mouseCol = -1;
    bool m_redraw = true;
    bool m_dragging = false;
    bool m_syncingBars = false;
};

} // namespace zolt
