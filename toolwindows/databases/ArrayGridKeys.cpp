#include "toolwindows/databases/ArrayGridKeys.h"

#include "platform/FlexCells.h"
#include "platform/GridBlocks.h"

namespace zolt {

namespace {
CellBlock Selection(const MSFlexGrid& g) { return {g.Row(), g.Col(), g.RowSel(), g.ColSel()}; }
} // namespace

ArrayGridKeys::ArrayGridKeys(GridCellEditor& editor) : m_editor(editor), m_block(std::make_unique<BlockBuffer>())
{
    // In the windows with several tables the editor's text box has no key
    // handling of its own: the arrows move the caret and never leave the cell.
    m_editor.ArrowKeysLeave = false;
    // A table gaining the focus leaves its header row; a current cell in the
    // row titles stays where it is.
    m_editor.OnTableFocus = GridCellEditor::FocusMove::OffHeaderRow;
}
ArrayGridKeys::~ArrayGridKeys() = default;

void ArrayGridKeys::Attach(int index, MSFlexGrid& grid, std::function<QString(int, const QString&)> fitCell)
{
    m_grids[index] = &grid;
    m_fit[index] = std::move(fitCell);
    grid.KeyDown.Connect([this, index](int& code, int shift) {
        if (KeyDown(index, code, shift))
            code = 0;
    });
}

bool ArrayGridKeys::KeyDown(int index, int keyCode, int shift)
{
    MSFlexGrid& g = *m_grids.at(index);
    FlexCells cells(g);
    if (keyCode == vbKey::Delete) {
        RedrawOff quiet(g);
        g.setText(QString());
        ClearBlock(cells, Selection(g));
        return true;
    }
    if (shift != vbCtrlMask || (keyCode != 'X' && keyCode != 'C' && keyCode != 'V'))
        return false;
    m_editor.CurrentGrid = index;
    const CellBlock sel = Selection(g);
    if (keyCode == 'V') {
        if (m_blockCopied) {
            RedrawOff quiet(g);
            PasteBlock(cells, g.Row(), g.Col(), *m_block);
            // The pasted cells are cut as a single one is, so that the table
            // shows what its fields will hold.
            if (const auto& fit = m_fit[index])
                for (int r = g.Row(); r < g.Row() + m_block->BlockRows() && r < g.Rows(); ++r)
                    for (int c = g.Col(); c < g.Col() + m_block->BlockCols() && c < g.Cols(); ++c)
                        g.setTextMatrix(r, c, fit(c, g.TextMatrix(r, c)));
        } else {
            const QString& t = m_cell[index];
            const auto& fit = m_fit[index];
            g.setText(fit ? fit(g.Col(), t) : t);
        }
        return true;
    }
    if (sel.SingleCell()) {
        m_cell[index] = g.Text();
        m_blockCopied = false;
        if (keyCode == 'X')
            g.setText(QString());
        return true;
    }
    CopyBlock(cells, sel, *m_block);
    m_blockCopied = true;
    if (keyCode == 'X') {
        RedrawOff quiet(g);
        ClearBlock(cells, sel);
    }
    return true;
}

} // namespace zolt
