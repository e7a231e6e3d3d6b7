#include "mainwindow/frmMain_grids.h"
#include "foundation/QorMsgBox.h"
#include "platform/FlexCells.h"
#include "mainwindow/GridHelpers.h"
#include "mainwindow/UnitEntry.h"

#include <algorithm>
#include <QClipboard>
#include <QGuiApplication>
#include <QStringList>
#include <cmath>
#include <memory>
#include <vector>

namespace zolt {

namespace {

constexpr int kCylinders = 0, kThrows = 2, kDevices = 3, kStandard = 4, kGases = 5, kAlternate = 7;
// Cylinder-table rows.
constexpr int kRowBore = 5, kRowRod = 6, kRowClearance = 7;

//! A table's cells as the block commands (copy, cut, Delete, paste) take
//! them: an advanced row counts as shown whether it shows or not, since the
//! analysis takes it as it stands, so a block command gives the model it
//! gives with the advanced rows shown.  Other hidden rows stay out.
class ModelCells : public FlexCells {
public:
    ModelCells(MSFlexGrid& g, int table) : FlexCells(g), m_g(g), m_advanced(AdvancedRows(table)) {}
    int RowHeight(int r) const override
    {
        const int h = m_g.RowHeight(r);
        if (h > 0 || std::find(m_advanced.begin(), m_advanced.end(), r) == m_advanced.end())
            return h;
        return std::max(1, m_g.RowHeight(0));
    }

private:
    MSFlexGrid& m_g;
    std::vector<int> m_advanced;
};

bool IsCommandKey(int code)
{
    return code == 'R' || code == 'L' || code == 'A' || code == 'C' || code == 'X' || code == 'V';
}
bool IsKey(int code, char digit) { return code == digit || code == 96 + (digit - '0'); } // main row or keypad

} // namespace

MainGridEditing::MainGridEditing(QWidget* host, MainGridHost seams, TextBox* box)
    : Host(std::move(seams)), m_editor(host, box)
{
    m_editor.CanOpen = [this](int) {
        if (Host.UpdatingScreen && Host.UpdatingScreen())
            return false;
        // Opening an edit already counts as a change of the model and locks
        // the results; the unit counts as modified since tuning only once a
        // cell really changes (Changed below).
        Lock(false);
        return true;
    };
    m_editor.Changed = [this](int) { Lock(); };
    m_editor.KeyRules = [](const GridKeyInput& in, int key) { return MainGridKeyAllowed(in, key); };
    m_editor.DecorateInput = [this](GridKeyInput& in) { in.lsEntryMode = Host.LSEntryMode && Host.LSEntryMode(); };
    m_editor.Typed = [this](int) {
        if (Host.SetModelChanged)
            Host.SetModelChanged();
    };
    m_editor.SeedText = [this](int table, int row, int col, bool& selectAll) {
        MSFlexGrid& g = *T(table);
        QString text = g.TextMatrix(row, col).trimmed();
        // An empty load-step definition starts as a copy of the one above,
        // all selected: Enter takes it over, a typed key replaces it.
        if (table == kStandard && row > 1 && text.isEmpty()) {
            text = g.TextMatrix(row - 1, col).trimmed();
            selectAll = true;
        }
        return text;
    };
    m_editor.EnterRules = [this](int table, QString& text) { EnterRules(table, text); };
    m_editor.Committed = [this](int table) {
        if (table == kGases && Host.CalcMiscGasMixture)
            Host.CalcMiscGasMixture(-1);
    };
    m_editor.EditorKeyDown = [this](int table, int code, int shift) { return EditorKey(table, code, shift); };
}

void MainGridEditing::AttachModelTable(int index, MSFlexGrid* grid)
{
    m_editor.Attach(index, grid);
    grid->KeyDown.Connect([this, index](int& code, int shift) { KeepingClearances([&] { TableKeyDown(index, code, shift); }); });
    grid->MouseDown.Connect([this, index](int b, int s, int x, int y) { TableMouseDown(index, b, s, x, y); });
    grid->OLEDragOver.Connect([this, index](int x, int y, int state) { TableDragOver(index, x, y, state); });
    grid->OLEDragDrop.Connect([this, index](const QMimeData*, int, int) { TableDragDrop(index); });
}

void MainGridEditing::Lock(bool markModified)
{
    if (Host.LockTabs)
        Host.LockTabs(markModified);
}

// ---------------------------------------------------------------- editor rules

void MainGridEditing::EnterRules(int table, QString& text)
{
    MSFlexGrid& g = *T(table);
    const int row = m_editor.EditedRow(), col = m_editor.EditedCol();
    bool filled = false; // other cells than the edited one changed
    if (table == kCylinders) {
        // Both ends of a cylinder usually share a value: fill the other end
        // when it is still empty.
        const int other = OtherEndColumn(col);
        if (other >= g.FixedCols() && other < g.Cols() && g.TextMatrix(row, other).trimmed().isEmpty()) {
            filled = !text.trimmed().isEmpty();
            g.setTextMatrix(row, other, text);
        }
    }
    if (table == kThrows && row >= 1 && row <= 4 && !text.isEmpty()) {
        // Rod-load limits are typed in kips: 42 means 42000 lbf, 42.5 means 42500 lbf.
        const double v = CellNumber(text);
        if (v < 1000.0)
            text = text.contains(QLatin1Char('.')) ? FixedDecimals(v * 1000.0, 0) : text + QStringLiteral("000");
        if (col == 1) {
            bool othersEmpty = true;
            for (int c = 2; c < g.Cols(); ++c)
                if (g.ColWidth(c) > 0 && !g.TextMatrix(row, c).isEmpty())
                    othersEmpty = false;
            if (othersEmpty)
                for (int c = 2; c < g.Cols(); ++c)
                    if (g.ColWidth(c) > 0) {
                        g.setTextMatrix(row, c, text);
                        filled = true;
                    }
        }
    }
    if (filled)
        Lock();
}

bool MainGridEditing::EditorKey(int table, int code, int shift)
{
    if (code == vbKey::F10) {
        m_editor.EnterKey();
        if (Host.AnalyzeKey)
            Host.AnalyzeKey();
        return true;
    }
    if (shift == vbCtrlMask && table == kDevices && m_editor.EditedRow() == 3 && (IsKey(code, '5') || IsKey(code, '1'))) {
        m_editor.Commit(true);
        FillClearanceSteps(IsKey(code, '5') ? 5.0f : 10.0f);
        return true;
    }
    // Ctrl+C and Ctrl+X put the selected part of the text on the clipboard,
    // also when nothing is selected: the clipboard then holds an empty text.
    // (A selection is copied, and cut, by the editor itself.)
    if (shift == vbCtrlMask && (code == 'C' || code == 'X') && m_editor.txtGridBox().SelLength() == 0) {
        QGuiApplication::clipboard()->setText(QString());
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- table keys

void MainGridEditing::TableKeyDown(int index, int& code, int shift)
{
    MSFlexGrid& g = *T(index);
    ModelCells cells(g, index);
    const bool loadSteps = index == kStandard || index == kAlternate;

    if (shift == vbAltMask && loadSteps && (code == vbKey::Up || code == vbKey::Down)) {
        const int first = index == kStandard ? 1 : 2;
        int dir = 0;
        if (code == vbKey::Up && g.Row() > first)
            dir = -1;
        else if (code == vbKey::Down && g.Row() < g.Rows() - 1)
            dir = +1;
        if (dir != 0) {
            const int from = g.Row();
            const CarriedCells carried = CarryClearanceCells(index);
            g.setRow(MoveLoadStepRow(cells, from, dir, first));
            const int to = g.Row();
            PlaceMovedClearances(index, carried, [from, to](int r) { return r == from ? to : r == to ? from : r; });
            StepsRenumbered(index, {LoadStepRenumbering::Swap, from - first + 1, g.Row() - first + 1});
        }
        code = 0;
        Lock(dir != 0);
        return;
    }

    if (shift == vbCtrlMask) {
        m_editor.CurrentGrid = index;
        const CellBlock block{g.Row(), g.Col(), g.RowSel(), g.ColSel()};
        bool changed = false;
        switch (code) {
        case 'R':
            if (index != kDevices && index != kStandard) {
                const QString t = g.Text();
                const std::optional<CarriedClearance> carried = CarryClearance(index, g.Row(), g.Col());
                for (int c = g.Col() + 1; c < g.Cols(); ++c) {
                    g.setTextMatrix(g.Row(), c, t);
                    PlaceClearance(index, g.Row(), c, carried);
                }
                changed = true;
            }
            break;
        case 'L':
            if (index != kDevices && index != kStandard && g.Col() > g.FixedCols()) {
                g.setText(g.TextMatrix(g.Row(), g.Col() - 1));
                PlaceClearance(index, g.Row(), g.Col(), CarryClearance(index, g.Row(), g.Col() - 1));
                changed = true;
            }
            break;
        case 'A':
            if (g.Row() > g.FixedRows()) {
                g.setText(g.TextMatrix(g.Row() - 1, g.Col()));
                PlaceClearance(index, g.Row(), g.Col(), CarryClearance(index, g.Row() - 1, g.Col()));
                changed = true;
            }
            break;
        case 'C':
        case 'X':
            if (block.SingleCell()) {
                CellBuffer[index] = g.Text();
                m_cellClearances[index] = CarryClearance(index, g.Row(), g.Col());
                Block.valid = false;
                QGuiApplication::clipboard()->clear();
                QGuiApplication::clipboard()->setText(g.Text());
                if (code == 'X' && g.Row() >= g.FixedRows() && g.Col() >= g.FixedCols())
                    g.setText(QString());
            } else {
                GridCopyBlock(index);
                if (code == 'X') {
                    RedrawOff off(g);
                    ClearBlock(cells, block);
                }
            }
            changed = code == 'X';
            break;
        case 'V':
            if (Host.LSEntryMode && Host.LSEntryMode()) {
                changed = GridPasteClipboard(index);
            } else if (Block.valid) {
                GridPasteBlock(index);
                changed = true;
            } else if (const auto copied = CellBuffer.find(index);
                       copied != CellBuffer.end() && g.Row() >= g.FixedRows() && g.Col() >= g.FixedCols()) {
                // The table's last single-cell copy.  With nothing copied in
                // this table there is nothing to paste: the cell keeps its text.
                g.setText(copied->second);
                const auto carried = m_cellClearances.find(index);
                if (carried != m_cellClearances.end())
                    PlaceClearance(index, g.Row(), g.Col(), carried->second);
                changed = true;
            }
            break;
        case '1':
            if (index == kDevices)
                SetupLoadStepsFromVVPs(); // marks the model itself when it builds the steps
            break;
        default:
            break;
        }
        // The table's own commands end here; other Ctrl keys go on.
        if (IsCommandKey(code))
            code = 0;
        if (changed && index == kGases && Host.CalcMiscGasMixture)
            Host.CalcMiscGasMixture(-1);
        // Every Ctrl key locks the results; only one that changed cells
        // marks the unit modified since tuning (a copy changes nothing).
        Lock(changed);
        return;
    }

    if (shift == vbShiftMask && loadSteps) {
        bool moved = false;
        if (g.Row() >= g.FixedRows() && (code == vbKey::Delete || code == vbKey::Insert)) {
            bool refused = false;
            {
                RedrawOff off(g);
                const CarriedCells carried = CarryClearanceCells(index);
                const int at = g.Row(), last = g.Rows() - 1;
                if (code == vbKey::Delete) {
                    DeleteLoadStepRow(cells, at);
                    PlaceMovedClearances(index, carried, [at](int r) { return r < at ? r : r == at ? -1 : r - 1; });
                } else {
                    refused = !InsertLoadStepRow(cells, at);
                    if (!refused)
                        PlaceMovedClearances(index, carried,
                                             [at, last](int r) { return r < at ? r : r == last ? -1 : r + 1; });
                }
            }
            if (!refused) {
                const int step = g.Row() - (index == kStandard ? 1 : 2) + 1;
                const auto kind = code == vbKey::Delete ? LoadStepRenumbering::Delete : LoadStepRenumbering::Insert;
                StepsRenumbered(index, {kind, step});
            }
            code = 0;
            g.setCol(1);
            g.setFocus(Qt::OtherFocusReason);
            if (refused)
                QorMsgBox(QStringLiteral("The last load step row is not empty, so no row can be inserted.\n\n"
                                         "Delete or move the last load step first."),
                          0, QStringLiteral("Zolt Message:"));
            moved = !refused;
        }
        Lock(moved); // Shift with another key (a selection) changes nothing
        return;
    }

    if (code == vbKey::Delete && shift != vbCtrlMask && shift != vbShiftMask) {
        Lock();
        {
            RedrawOff off(g);
            ClearBlock(cells, {g.Row(), g.Col(), g.RowSel(), g.ColSel()});
        }
        code = 0;
        if (index == kGases && Host.CalcMiscGasMixture)
            Host.CalcMiscGasMixture(-1);
    }
}

void MainGridEditing::GridCopyBlock(int index)
{
    MSFlexGrid& g = *T(index);
    const CellBlock block{g.Row(), g.Col(), g.RowSel(), g.ColSel()};
    const QString text = CopyBlock(ModelCells(g, index), block, Block);
    CopyBlockClearances(index, block.Top(), block.Left(), block.Bottom(), block.Right());
    QGuiApplication::clipboard()->clear();
    QGuiApplication::clipboard()->setText(text);
}

void MainGridEditing::GridPasteBlock(int index)
{
    MSFlexGrid& g = *T(index);
    ModelCells cells(g, index);
    RedrawOff off(g);
    PasteBlock(cells, g.Row(), g.Col(), Block);
    PasteBlockClearances(index, g.Row(), g.Col());
}

void MainGridEditing::CopyBlockClearances(int table, int top, int left, int bottom, int right)
{
    m_blockClearances = {};
    m_blockClearances.table = table;
    const ModelCells cells(*T(table), table);
    // The block's lines and cells as CopyBlock takes them: shown rows (the
    // advanced rows among them) and shown columns only.
    int line = 0;
    for (int r = std::max(0, top); r <= bottom && r < cells.Rows(); ++r) {
        if (!cells.RowShown(r))
            continue;
        int at = 0;
        for (int c = std::max(0, left); c <= right && c < cells.Cols(); ++c) {
            if (!cells.ColShown(c))
                continue;
            if (std::optional<CarriedClearance> carried = CarryClearance(table, r, c))
                m_blockClearances.cells[{line, at}] = std::move(*carried);
            ++at;
        }
        ++line;
    }
}

void MainGridEditing::PasteBlockClearances(int table, int row, int col)
{
    if (m_blockClearances.table != table || m_blockClearances.cells.empty())
        return;
    MSFlexGrid& g = *T(table);
    const ModelCells cells(g, table);
    const auto nextShown = [](int at, int count, const auto& shown) {
        for (++at; at < count; ++at)
            if (shown(at))
                return at;
        return count;
    };
    // The cells the block went to, walked as the paste walks them.
    int r = row;
    for (int line = 0; line < Block.BlockRows() && r < g.Rows(); ++line) {
        int c = col;
        for (int at = 0; at < int(Block.cells[line].size()) && c < g.Cols(); ++at) {
            if (const auto copied = m_blockClearances.cells.find({line, at}); copied != m_blockClearances.cells.end())
                PlaceClearance(table, r, c, std::optional<CarriedClearance>(copied->second));
            c = nextShown(c, g.Cols(), [&](int x) { return cells.ColShown(x); });
        }
        r = nextShown(r, g.Rows(), [&](int x) { return cells.RowShown(x); });
    }
}

bool MainGridEditing::GridPasteClipboard(int index)
{
    MSFlexGrid& g = *T(index);
    ModelCells cells(g, index);
    // Each text goes in as if it were typed into its cell: what the cell's
    // key rules refuse ("12,5" in a number cell, which would read as 125)
    // stops the whole paste before anything is written.
    GridKeyInput cell;
    cell.table = index;
    cell.lsEntryMode = Host.LSEntryMode && Host.LSEntryMode();
    const PasteFilter asTyped = [&cell](int row, int col, const QString& text) {
        cell.row = row;
        cell.col = col;
        return TypedThroughRules(cell, text, MainGridKeyAllowed);
    };
    PasteRefusal refusal;
    {
        RedrawOff off(g);
        refusal = PasteSpreadsheetText(cells, g.Row(), g.Col(), QGuiApplication::clipboard()->text(), asTyped);
    }
    if (refusal.refused)
        QorMsgBox(QStringLiteral("Nothing was pasted: \"%1\" cannot go into its cell of this table.\n\n"
                                 "Only what could be typed into a cell can be pasted there; numbers take "
                                 "\".\" as the decimal point and no other separators.")
                      .arg(refusal.text),
                  0, QStringLiteral("Zolt Message:"));
    return !refusal.refused;
}

void MainGridEditing::ScrollUp()
{
    if (MSFlexGrid* g = T(m_editor.CurrentGrid); g && g->TopRow() > g->FixedRows())
        g->setTopRow(g->TopRow() - 1);
}

void MainGridEditing::ScrollDown()
{
    if (MSFlexGrid* g = T(m_editor.CurrentGrid); g && g->TopRow() < g->Rows() - 1)
        g->setTopRow(g->TopRow() + 1);
}

void MainGridEditing::TableMouseDown(int index, int button, int, int, int)
{
    if (button != vbRightButton || index == kStandard || index == kAlternate)
        return;
    if (Host.UpdatingScreen && Host.UpdatingScreen())
        return;
    MSFlexGrid& g = *T(index);
    if (g.MouseCol() >= 0)
        g.setCol(g.MouseCol());
    if (g.Col() == 0 || g.Row() == 0)
        return;
    m_editor.CurrentGrid = index;
    g.setRow(1);
    g.setRowSel(g.Rows() - 1);
    g.setColSel(g.Col());
    if (Host.ShowEditPopup)
        Host.ShowEditPopup(index);
    // Row 1 becomes current with the selection up to row 0.  In the cylinder
    // table row 1 is the "HE"/"CE" heading row, where Ctrl+R and Ctrl+L would
    // write into the headings: there the current row is the first data row.
    // (Delete, cut and paste never touch heading cells.)
    g.setRow(std::max(1, g.FixedRows()));
    g.setRowSel(0);
}

void MainGridEditing::TableDragOver(int index, int x, int, int)
{
    if (index != kCylinders)
        return;
    MSFlexGrid& g = *T(index);
    g.setFocus(Qt::OtherFocusReason);
    const int w1 = g.ColWidth(1);
    if (w1 <= 0 || g.Cols() < 3)
        return;
    int d = g.LeftCol() + int(std::floor(double(x - g.ColWidth(0)) / w1));
    if (d < 1)
        d = 1;
    if (d % 2 == 0)
        d -= 1;
    if (d + 1 >= g.Cols())
        d = g.Cols() - 2 - (g.Cols() % 2 == 0 ? 1 : 0);
    if (!DragActive || d != LastDragCol) {
        g.setCol(d);
        g.setRow(0);
        g.setRowSel(g.Rows() - 1);
        g.setColSel(d + 1);
        g.Refresh();
    }
    DragActive = true;
    LastDragCol = d;
}

void MainGridEditing::TableDragDrop(int index)
{
    if (index != kCylinders)
        return;
    const int entry = Host.QuickListIndex ? Host.QuickListIndex() : -1;
    if (entry >= 0)
        ApplyQuickListCylinder(entry);
    DragActive = false;
}

// ---------------------------------------------------------------- column commands

bool MainGridEditing::ClearanceColumn(int table, int col) const
{
    MSFlexGrid* cyl = T(kCylinders);
    const int cylCol = table == kAlternate ? col - 1 : col;
    return (table == kCylinders || (table == kAlternate && col >= 2)) && cyl && cylCol >= 1 && cylCol < cyl->Cols();
}

bool MainGridEditing::ClearanceCell(int table, int row, int col) const
{
    if (!ClearanceColumn(table, col) || row < 0 || row >= T(table)->Rows() || col >= T(table)->Cols())
        return false;
    return table == kCylinders ? row == kRowClearance : row >= 2;
}

bool MainGridEditing::ClearancesShownAsVolumes(int table) const
{
    const auto& asVolumes = table == kAlternate ? Host.AlternateClearancesAsVolumes : Host.ClearancesAsVolumes;
    return asVolumes && asVolumes();
}

float MainGridEditing::ClearanceSwept(int table, int col) const
{
    return ClearanceSweptVolume(FlexCells(*T(kCylinders)), table == kAlternate ? col - 1 : col,
                                Host.StrokeIn ? Host.StrokeIn() : 0.0f);
}

std::vector<int> MainGridEditing::ClearanceRows(int table) const
{
    if (table == kCylinders)
        return {kRowClearance};
    std::vector<int> rows;
    for (int r = 2; r < T(table)->Rows(); ++r)
        rows.push_back(r);
    return rows;
}

std::optional<MainGridEditing::CarriedClearance> MainGridEditing::CarryClearance(int table, int row, int col) const
{
    if (!ClearanceCell(table, row, col))
        return std::nullopt;
    const QString cell = T(table)->TextMatrix(row, col);
    // A deactivation code of the clearance table is one in either form.
    if (cell.trimmed().isEmpty() || (table == kAlternate && DeactivationCodeCell(cell)))
        return std::nullopt;
    CarriedClearance c;
    c.asVolume = ClearancesShownAsVolumes(table);
    c.text = cell;
    c.swept = ClearanceSwept(table, col);
    if (!c.asVolume)
        c.percent = cell;
    else if (Host.ShownClearancePercent)
        c.percent = Host.ShownClearancePercent(table, row, col);
    return c;
}

void MainGridEditing::PlaceClearance(int table, int r, int col, const CarriedClearance& carried)
{
    MSFlexGrid& g = *T(table);
    const QString cell = g.TextMatrix(r, col);
    if (cell.trimmed().isEmpty() || (table == kAlternate && DeactivationCodeCell(cell)))
        return;
    const bool asVolume = ClearancesShownAsVolumes(table);
    const float swept = ClearanceSwept(table, col);
    const bool usable = swept > 0 && swept < 99999;
    if (asVolume == carried.asVolume && (!asVolume || swept == carried.swept)) {
        // The same form over the same swept volume: the cell stands for
        // what the copied one stood for.
        if (asVolume && carried.percent && usable && Host.KeepShownClearance)
            Host.KeepShownClearance(table, r, col, *carried.percent, cell);
        else if (asVolume && Host.ForgetShownClearance)
            Host.ForgetShownClearance(table, r, col);
        return;
    }
    // Another form or another end: the same clearance, from the percent
    // the copied cell stood for (a volume of its own: its percent of the
    // swept volume it was of), in the form the table shows.
    const QString percent =
        carried.percent ? *carried.percent : ConvertClearanceCell(carried.text, carried.swept, false);
    if (!asVolume) {
        g.setTextMatrix(r, col, percent);
        return;
    }
    if (!usable) {
        // An end with no swept volume (a cylinder the unit does not have):
        // its clearance stays as it is, as under the display switch.
        g.setTextMatrix(r, col, percent);
        if (Host.ForgetShownClearance)
            Host.ForgetShownClearance(table, r, col);
        return;
    }
    const QString volume = ConvertClearanceCell(percent, swept, true);
    g.setTextMatrix(r, col, volume);
    if (Host.KeepShownClearance)
        Host.KeepShownClearance(table, r, col, percent, volume);
}

MainGridEditing::CarriedCells MainGridEditing::CarryClearanceCells(int table) const
{
    CarriedCells out;
    const MSFlexGrid& g = *T(table);
    for (int r : ClearanceRows(table))
        for (int c = 1; c < g.Cols(); ++c)
            if (std::optional<CarriedClearance> carried = CarryClearance(table, r, c))
                out[{r, c}] = std::move(*carried);
    return out;
}

void MainGridEditing::PlaceMovedClearances(int table, const CarriedCells& carried, const std::function<int(int)>& newRow)
{
    for (const auto& [at, c] : carried) {
        const int r = newRow(at.first);
        if (r >= 0)
            PlaceClearance(table, r, at.second, std::optional<CarriedClearance>(c));
    }
}

void MainGridEditing::KeepingClearances(const std::function<void()>& command)
{
    std::vector<std::pair<int, CarriedCells>> shown;
    for (int table : {kCylinders, kAlternate})
        if (T(table) && T(kCylinders) && ClearancesShownAsVolumes(table))
            shown.emplace_back(table, CarryClearanceCells(table));
    command();
    for (const auto& [table, cells] : shown)
        for (const auto& [at, before] : cells) {
            if (!before.percent || T(table)->TextMatrix(at.first, at.second) != before.text
                || ClearanceSwept(table, at.second) == before.swept)
                continue;
            // Still the volume it was, over another swept volume, and no
            // percent stands behind it now.
            if (const std::optional<CarriedClearance> now = CarryClearance(table, at.first, at.second); now && !now->percent)
                PlaceClearance(table, at.first, at.second, before);
        }
}

void MainGridEditing::CopyClearances(int table, int col)
{
    CarriedCells& copied = m_copiedClearances[table];
    copied.clear();
    for (int r : ClearanceRows(table))
        if (std::optional<CarriedClearance> carried = CarryClearance(table, r, col))
            copied[{r, 0}] = std::move(*carried);
}

void MainGridEditing::PasteClearances(int table, int col)
{
    const auto copied = m_copiedClearances.find(table);
    if (copied == m_copiedClearances.end())
        return;
    for (const auto& [at, c] : copied->second)
        PlaceClearance(table, at.first, col, std::optional<CarriedClearance>(c));
}

bool MainGridEditing::HiddenAdvancedValue(int table, int col) const
{
    const MSFlexGrid& g = *T(table);
    for (int r : AdvancedRows(table))
        if (r < g.Rows() && g.RowHeight(r) == 0 && AdvancedCellValue(table, r, g.TextMatrix(r, col)))
            return true;
    return false;
}

void MainGridEditing::CopyColumn()
{
    const int t = m_editor.CurrentGrid;
    if (MSFlexGrid* g = T(t)) {
        ColumnBuffer[t] = zolt::CopyColumn(FlexCells(*g), g->Col(), ColumnFirstRow(t));
        CopyClearances(t, g->Col());
    }
}

void MainGridEditing::CutColumn()
{
    KeepingClearances([this] { CutColumnCells(); });
}

void MainGridEditing::CutColumnCells()
{
    const int t = m_editor.CurrentGrid;
    MSFlexGrid* g = T(t);
    // A fixed column (captions, the extended gas table's reference
    // constants) is not the user's to empty or overwrite.
    if (!g || g->Col() < g->FixedCols())
        return;
    CopyColumn();
    // The shown cells are emptied, the advanced rows' among them whether
    // they show or not; another hidden row keeps its text, as under Delete.
    const int first = std::max(0, ColumnFirstRow(t));
    ModelCells cells(*g, t);
    QStringList kept;
    for (int r = first; r < g->Rows(); ++r)
        kept << (cells.RowShown(r) ? QString() : g->TextMatrix(r, g->Col()));
    {
        RedrawOff off(*g);
        zolt::PasteColumn(cells, g->Col(), first, kept);
    }
    Lock();
    GasTableChanged(t);
}

void MainGridEditing::PasteColumn()
{
    KeepingClearances([this] { PasteColumnCells(); });
}

void MainGridEditing::PasteColumnCells()
{
    const int t = m_editor.CurrentGrid;
    MSFlexGrid* g = T(t);
    const auto copied = ColumnBuffer.find(t);
    if (!g || copied == ColumnBuffer.end() || g->Col() < g->FixedCols())
        return; // nothing copied or cut in this table, or a fixed column: the column keeps its texts
    FlexCells cells(*g);
    {
        RedrawOff off(*g);
        zolt::PasteColumn(cells, g->Col(), ColumnFirstRow(t), copied->second);
        PasteClearances(t, g->Col());
    }
    // Values pasted into hidden advanced rows are saved with the model and
    // analysed, and a file holding them opens with those rows shown: they
    // show now, so the engineer sees what the analysis takes.
    if (HiddenAdvancedValue(t, g->Col()) && Host.ShowAdvancedInputs)
        Host.ShowAdvancedInputs();
    Lock();
    GasTableChanged(t);
}

void MainGridEditing::GasTableChanged(int table)
{
    // The Gas Data tab shows the mixture of the extended table's fractions.
    if (table == kGases && Host.CalcMiscGasMixture)
        Host.CalcMiscGasMixture(-1);
}

// ---------------------------------------------------------------- helpers

void MainGridEditing::FillClearanceSteps(float stepPercent)
{
    MSFlexGrid* g = T(kDevices);
    if (!g)
        return;
    FlexCells cells(*g);
    const int col = g->Col();
    QStringList before;
    for (int r = 0; r < g->Rows(); ++r)
        before << g->TextMatrix(r, col);
    {
        RedrawOff off(*g);
        zolt::FillClearanceSteps(cells, col, stepPercent);
    }
    // The steps are saved with the model: rewritten, they change it also
    // when the editor was opened without typing.
    for (int r = 0; r < g->Rows(); ++r)
        if (g->TextMatrix(r, col) != before[r]) {
            Lock();
            break;
        }
    g->setFocus(Qt::OtherFocusReason);
}

void MainGridEditing::SetSimpleInputMode(bool simple)
{
    // Switched on, the mode notes what it takes away; switched off again in
    // the same model, it gives back what the engineer had typed and ticked.
    const bool entering = simple && !m_simpleKeep.Held, leaving = !simple && m_simpleKeep.Held;
    if (entering && Host.SimpleModeOptionTicks)
        m_simpleKeptTicks = Host.SimpleModeOptionTicks();
    if (Host.SimpleModeOptions)
        Host.SimpleModeOptions(simple);
    MSFlexGrid* cyl = T(kCylinders);
    MSFlexGrid* stages = T(1);
    if (cyl && stages) {
        FlexCells c(*cyl), s(*stages);
        RedrawOff off1(*cyl), off2(*stages);
        SetSimpleInputModeGrids(c, s, simple, &m_simpleKeep);
    }
    // A model being loaded takes its maker before its tables and options:
    // the mode then took away nothing the engineer typed.
    if (entering && Host.UpdatingScreen && Host.UpdatingScreen()) {
        m_simpleKeep.Cells.clear();
        m_simpleKeptTicks.clear();
    }
    if (leaving) {
        if (Host.RetickSimpleModeOptions)
            Host.RetickSimpleModeOptions(m_simpleKeptTicks);
        m_simpleKeptTicks.clear();
    }
}

void MainGridEditing::SizeGridColumns()
{
    std::vector<std::unique_ptr<FlexCells>> keep;
    auto wrap = [&keep](MSFlexGrid* g) -> CellGrid* {
        if (!g)
            return nullptr;
        keep.push_back(std::make_unique<FlexCells>(*g));
        return keep.back().get();
    };
    CountedTables t;
    t.cylinders = wrap(T(kCylinders));
    t.stages = wrap(T(1));
    t.throws = wrap(T(kThrows));
    t.devices = wrap(T(kDevices));
    t.clearances = wrap(T(kAlternate));
    t.coefficients = wrap(T(9));
    t.throwSummary = wrap(MSFlexGrid10);
    t.stageResults = wrap(ResultsGrid0);
    t.endResults = wrap(ResultsGrid2);
    // The unit's stage count is at least 1.
    int numStages = Host.NumStages ? Host.NumStages() : 1;
    if (numStages < 1) {
        numStages = 1;
        if (Host.SetNumStages)
            Host.SetNumStages(1);
    }
    auto combo = [this](int i) { return Host.ComboValue ? Host.ComboValue(i) : 1; };
    zolt::SizeGridColumns(t, combo(2), combo(3), combo(4), numStages, Host.AdvancedSettings && Host.AdvancedSettings(),
                          Host.RodWeightRows && Host.RodWeightRows());
}

void MainGridEditing::ApplyQuickListCylinder(int entry)
{
    KeepingClearances([this, entry] { ApplyQuickListCylinderCells(entry); });
}

void MainGridEditing::ApplyQuickListCylinderCells(int entry)
{
    MSFlexGrid* g = T(kCylinders);
    if (!g || !Host.QuickListItem)
        return;
    const QString text = Host.QuickListItem(entry);
    if (text.isEmpty())
        return;
    FlexCells cells(*g);
    int he;
    {
        RedrawOff off(*g);
        he = ApplyQuickListEntry(cells, g->Col(), text);
        // The entry holds percents; a clearance row shown as volumes takes
        // the entry's clearances as volumes of the cylinder's own ends.
        if (Host.ClearancesAsVolumes && Host.ClearancesAsVolumes()) {
            const float stroke = Host.StrokeIn ? Host.StrokeIn() : 0.0f;
            for (int c : {he, he + 1}) {
                const QString percent = c < g->Cols() ? g->TextMatrix(kRowClearance, c) : QString();
                if (percent.trimmed().isEmpty())
                    continue;
                const float swept = SweptVolume(stroke, float(CellNumber(g->TextMatrix(kRowBore, c))),
                                                float(CellNumber(g->TextMatrix(kRowRod, c))));
                g->setTextMatrix(kRowClearance, c, ConvertClearanceCell(percent, swept, true));
            }
        }
    }
    if (g->Col() != he)
        g->setCol(he);
    Lock();
}

void MainGridEditing::BuildCylinderStageTable()
{
    MSFlexGrid* cyl = T(kCylinders);
    if (!cyl || !MSFlexGrid10)
        return;
    FlexCells c(*cyl), s(*MSFlexGrid10);
    RedrawOff off(*MSFlexGrid10);
    zolt::BuildCylinderStageTable(c, s);
}

void MainGridEditing::CopyCylinderData(int fromHE, int toHE)
{
    MSFlexGrid* g = T(kCylinders);
    if (!g)
        return;
    const std::optional<CarriedClearance> clearances[] = {CarryClearance(kCylinders, kRowClearance, fromHE),
                                                          CarryClearance(kCylinders, kRowClearance, fromHE + 1)};
    RedrawOff off(*g);
    KeepingClearances([&] {
        for (int r = 4; r < g->Rows(); ++r) {
            g->setTextMatrix(r, toHE, g->TextMatrix(r, fromHE));
            g->setTextMatrix(r, toHE + 1, g->TextMatrix(r, fromHE + 1));
        }
        // The clearances once the sizes they are of have arrived.
        for (int end : {0, 1})
            PlaceClearance(kCylinders, kRowClearance, toHE + end, clearances[end]);
    });
}

void MainGridEditing::SetupLoadStepsFromVVPs()
{
    MSFlexGrid *cyl = T(kCylinders), *dev = T(kDevices), *std4 = T(kStandard), *alt = T(kAlternate);
    if (!cyl || !dev || !std4 || !alt)
        return;
    if (QorMsgBox(QStringLiteral("Set up load steps from manual VVPs?\r\n\r\nCurrent data will be cleared!"), 1,
                  QString()) != 1)
        return;
    const int answer = QorMsgBox(QStringLiteral("Unload using just 1st Stage VVPs?\r\n\r\n"
                                                "   Yes: Just 1st Stage VVPs\r\n   No: All VVPs"),
                                 4, QString());
    const bool allCylinders = answer == 7;
    if (Host.CheckDoNotUseLSClr)
        Host.CheckDoNotUseLSClr();
    FlexCells c(*cyl), d(*dev), s(*std4), a(*alt);
    bool created;
    {
        RedrawOff off1(*dev), off2(*std4), off3(*alt);
        created = BuildLoadStepsFromVVPs({&c, &d, &s, &a}, allCylinders);
    }
    Lock();
    if (!created)
        QorMsgBox(QStringLiteral("No load steps created. Check VVP Volumes, VVP Stroke, and Max/Min VVP Stroke "
                                 "and retry."),
                  0, QString());
}

} // namespace zolt
