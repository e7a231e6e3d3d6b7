#pragma once
#include "platform/GridCells.h"
#include "platform/MSFlexGrid.h"

namespace zolt {

//! A grid control seen as a table of cells, for the block, row and helper
//! routines.
class FlexCells : public CellGrid {
public:
    explicit FlexCells(MSFlexGrid& g) : m_g(g) {}
    int Rows() const override { return m_g.Rows(); }
    int Cols() const override { return m_g.Cols(); }
    int FixedRows() const override { return m_g.FixedRows(); }
    int FixedCols() const override { return m_g.FixedCols(); }
    QString TextMatrix(int r, int c) const override { return m_g.TextMatrix(r, c); }
    void SetTextMatrix(int r, int c, const QString& t) override { m_g.setTextMatrix(r, c, t); }
    int RowHeight(int r) const override { return m_g.RowHeight(r); }
    int ColWidth(int c) const override { return m_g.ColWidth(c); }
    void SetRowHeight(int r, int tw) override { m_g.setRowHeight(r, tw); }
    void SetColWidth(int c, int tw) override { m_g.setColWidth(c, tw); }

private:
    MSFlexGrid& m_g;
};

//! Suspends drawing of a grid while it changes and draws it once afterwards.
class RedrawOff {
public:
    explicit RedrawOff(MSFlexGrid& g) : m_g(g), m_was(g.Redraw()) { m_g.setRedraw(false); }
    ~RedrawOff()
    {
        m_g.setRedraw(m_was);
        if (m_was)
            m_g.Refresh();
    }
    RedrawOff(const RedrawOff&) = delete;
    RedrawOff& operator=(const RedrawOff&) = delete;

private:
    MSFlexGrid& m_g;
    bool m_was;
};

} // namespace zolt
