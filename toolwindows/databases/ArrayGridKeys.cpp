#include "toolwindows/databases/ArrayGridKeys.h"

#include "mainwindow/FlexCells.h"
#include "mainwindow/GridBlocks.h"

namespace zolt {

namespace {
CellBlock Selection(const MSFlexGrid& g) { return {g.Row(), g.Col(), g.RowSel(), g.ColSel()}; }
} // namespace

ArrayGridKeys::ArrayGridKeys(GridCellEditor& editor) : m_editor(editor), m_block(std::make_unique<BlockBuffer>()) {}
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

GridKeyVerdict ToolGridKey(const GridKeyInput& in, int key,
                           const std::function<bool(int key, const QString& reference)>& allowed)
{
    GridKeyVerdict v;
    v.key = key;
    if (key == KeyBackspace) {
        v.accept = true;
        return v;
    }
    if (allowed(key, in.lastKeyCell ? in.text : QString()))
        v.accept = v.typed = true;
    return v;
}

void SetUpToolDialog(QDialog& d, const QString& name, const QString& caption, QWidget* owner)
{
    d.setObjectName(name);
    d.setWindowTitle(caption);
    d.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    d.setFont(QFont(QStringLiteral("Tahoma"), 8));
    if (owner)
        d.setWindowIcon(owner->windowIcon());
}

void MoveRightThenDown(MSFlexGrid& g, int firstCol, bool wrap)
{
    if (g.Col() < g.Cols() - 1) {
        g.setCol(g.Col() + 1);
        return;
    }
    if (g.Row() < g.Rows() - 1) {
        g.setRow(g.Row() + 1);
        g.setCol(firstCol);
    } else if (wrap) {
        g.setRow(g.FixedRows());
        g.setCol(firstCol);
    }
}

} // namespace zolt
