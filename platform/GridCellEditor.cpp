#include "platform/GridCellEditor.h"
#include "platform/NumberKeys.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QScrollBar>

namespace zolt {

namespace {

//! Swallows the wheel over a table (or its scroll bars) while `still` holds.
class WheelKeptStill : public QObject {
public:
    WheelKeptStill(QObject* parent, std::function<bool()> still) : QObject(parent), m_still(std::move(still)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::Wheel && m_still(); }

private:
    std::function<bool()> m_still;
};

} // namespace

GridCellEditor::GridCellEditor(QWidget* host, TextBox* box) : m_host(host), m_box(box ? box : new TextBox(host))
{
    m_box->setObjectName(QStringLiteral("txtGridBox"));
    m_box->setFrame(false);
    m_box->setContextMenuPolicy(Qt::NoContextMenu);
    QPalette pal = m_box->palette();
    pal.setColor(QPalette::Base, QColor(255, 255, 192));
    m_box->setPalette(pal);
    m_box->setAutoFillBackground(true);
    m_box->hide();

    m_box->KeyDown.Connect([this](int& code, int shift) { OnBoxKeyDown(code, shift); });
    m_box->KeyPress.Connect([this](int& k) { OnBoxKeyPress(k); });
    m_box->LostFocus.Connect([this] { Commit(true); });
    m_box->Change.Connect([this] { OnBoxChange(); });
}

GridCellEditor::~GridCellEditor()
{
    for (const QPointer<QObject>& f : m_wheelFilters)
        delete f.data();
}

void GridCellEditor::Attach(int index, MSFlexGrid* grid)
{
    m_grids[index] = grid;
    // The editor stays over the cell it was opened on: the wheel does not
    // scroll its table from under it (with the editor's box focused, no
    // table is the one the wheel scrolls).
    auto* still = new WheelKeptStill(grid, [this, index] { return m_open && m_table == index; });
    m_wheelFilters.emplace_back(still);
    for (QObject* o : {static_cast<QObject*>(grid), static_cast<QObject*>(grid->viewport()),
                       static_cast<QObject*>(grid->verticalScrollBar()), static_cast<QObject*>(grid->horizontalScrollBar())})
        if (o)
            o->installEventFilter(still);
    grid->DblClick.Connect([this, index] {
        CurrentGrid = index;
        int k = KeySpace;
        GridEdit(k);
    });
    grid->KeyPress.Connect([this, index](int& k) {
        CurrentGrid = index;
        if (k > KeySpace || k == KeyEnter) {
            GridEdit(k);
            k = 0; // the key went into the editor (or was refused there)
        }
    });
    grid->GotFocus.Connect([this, index] { OnGridGotFocus(index); });
    grid->LeaveCell.Connect([this] { Commit(); });
}

MSFlexGrid* GridCellEditor::Grid(int index) const
{
    auto it = m_grids.find(index);
    return it == m_grids.end() ? nullptr : it->second;
}

void GridCellEditor::GridEdit(int& keyAscii)
{
    MSFlexGrid* g = Grid(CurrentGrid);
    if (!g)
        return;
    if (CanOpen && !CanOpen(CurrentGrid))
        return;
    if (g->Row() < g->FixedRows() || g->Col() < g->FixedCols())
        return;
    // A hidden cell (a row or column of width 0) is not edited: the typing
    // would go into a cell nobody sees.
    if (g->CellWidth() <= 0 || g->CellHeight() <= 0)
        return;
    Commit(); // an edit still open goes into its own cell first

    m_written.clear();
    m_following.clear();
    m_proposal = false;
    m_table = CurrentGrid;
    m_row = g->Row();
    m_col = g->Col();

    m_box->setFont(g->font());
    const QPoint inGrid(ToPixels(g->CellLeft()), ToPixels(g->CellTop()));
    const QPoint topLeft = m_host->mapFromGlobal(g->mapToGlobal(inGrid));
    m_box->setGeometry(topLeft.x(), topLeft.y(), ToPixels(g->CellWidth()), ToPixels(g->CellHeight()));
    m_box->setText(QString());
    m_open = true;

    if (keyAscii > KeySpace) {
        bool clear = false;
        keyAscii = Filter(InputFor(QString(), 0, 0), keyAscii, clear);
        if (keyAscii != 0) {
            m_box->setText(QString(QChar(char16_t(keyAscii))));
            m_box->setCursorPosition(1);
        }
    } else {
        bool selectAll = false;
        const QString seed =
            SeedText ? SeedText(m_table, m_row, m_col, selectAll) : g->TextMatrix(m_row, m_col).trimmed();
        m_box->setText(seed);
        if (selectAll)
            m_box->selectAll();
        else
            m_box->setCursorPosition(int(seed.size()));
        // A seed other than the cell's own text (the load step above) is a
        // proposal: only Enter or a key takes it over.
        m_proposal = seed != g->TextMatrix(m_row, m_col).trimmed();
    }
    m_box->show();
    m_box->raise();
    m_box->setFocus(Qt::OtherFocusReason);
}

void GridCellEditor::Commit(bool emptyAfter)
{
    if (!m_open)
        return;
    m_open = false;
    bool changed = false;
    if (MSFlexGrid* g = Grid(m_table)) {
        for (const CellWrite& w : m_written)
            changed = changed || g->TextMatrix(w.row, w.col) != w.text;
        // An editor left without a key over a proposal changes nothing.
        if (!m_proposal) {
            changed = changed || g->TextMatrix(m_row, m_col) != m_box->Text();
            g->setTextMatrix(m_row, m_col, m_box->Text());
        }
    }
    m_proposal = false;
    m_written.clear();
    m_following.clear();
    if (emptyAfter)
        m_box->setText(QString());
    if (m_box->hasFocus())
        FocusTable(); // keep the focus on the table, not wherever hiding would send it
    m_box->hide();
    if (Committed)
        Committed(m_table);
    if (changed && Changed)
        Changed(m_table);
}

void GridCellEditor::Cancel()
{
    if (!m_open)
        return;
    m_open = false;
    // Nothing is committed, and what the key rules already wrote into other
    // cells while typing (an echo, an opposite letter) is taken back.
    if (MSFlexGrid* g = Grid(m_table))
        for (auto it = m_written.rbegin(); it != m_written.rend(); ++it)
            g->setTextMatrix(it->row, it->col, it->text);
    m_written.clear();
    m_following.clear();
    FocusTable();
    m_box->hide();
}

void GridCellEditor::EnterKey()
{
    if (!m_open)
        return;
    const int table = m_table;
    m_proposal = false; // Enter takes a proposal over
    QString text = m_box->Text();
    if (EnterRules) {
        EnterRules(table, text);
        m_box->setText(text);
    }
    Commit(true);
    FocusTable();
    if (MoveOnEnter)
        MoveOnEnter(table);
    else if (MSFlexGrid* g = Grid(table))
        MoveDownThenRight(*g);
}

void GridCellEditor::MoveDownThenRight(MSFlexGrid& g)
{
    int r = g.Row() + 1;
    while (r < g.Rows() && g.RowHeight(r) <= 0)
        ++r;
    if (r < g.Rows()) {
        g.setRow(r);
        return;
    }
    int c = g.Col() + 1;
    while (c < g.Cols() && g.ColWidth(c) <= 0)
        ++c;
    if (c >= g.Cols())
        return; // the last cell: stay
    int first = g.FixedRows();
    while (first < g.Rows() - 1 && g.RowHeight(first) <= 0)
        ++first;
    g.setRow(first);
    g.setCol(c);
}

void GridCellEditor::OnBoxKeyDown(int& code, int shift)
{
    if (!m_open)
        return;
    if (EditorKeyDown && EditorKeyDown(m_table, code, shift)) {
        code = 0;
        return;
    }
    MSFlexGrid* g = Grid(m_table);
    const bool ctrl = shift == vbCtrlMask;
    switch (code) {
    case vbKey::Escape:
        code = 0;
        if (EscapeCancels)
            Cancel();
        return;
    case vbKey::Return:
        code = 0;
        EnterKey();
        return;
    case vbKey::Down:
    case vbKey::Up: {
        if (!ArrowKeysLeave)
            return;
        const bool down = code == vbKey::Down;
        code = 0;
        Commit(true);
        FocusTable();
        if (!g)
            return;
        if (down && g->Row() < g->Rows() - 1)
            g->setRow(g->Row() + 1);
        else if (!down && g->Row() > g->FixedRows())
            g->setRow(g->Row() - 1);
        return;
    }
    case vbKey::Left:
    case vbKey::Right: {
        if (!ArrowKeysLeave)
            return;
        const bool left = code == vbKey::Left;
        const bool atEdge = left ? m_box->SelStart() == 0
                                 : m_box->SelLength() == 0 && m_box->SelStart() == int(m_box->Text().size());
        if (!atEdge || !g)
            return; // the caret moves inside the text
        code = 0;
        Commit(true);
        FocusTable();
        // The table moves to the neighbouring cell as if the arrow had been
        // pressed on it.
        QKeyEvent arrow(QEvent::KeyPress, left ? Qt::Key_Left : Qt::Key_Right,
                        (shift & vbCtrlMask) ? Qt::ControlModifier : Qt::NoModifier);
        QApplication::sendEvent(g, &arrow);
        return;
    }
    case 'C':
    case 'X':
        if (!ctrl)
            return;
        // As in a plain text box: the selection goes to the clipboard (and
        // out of the text for Ctrl+X); with nothing selected nothing changes.
        if (m_box->SelLength() > 0) {
            QGuiApplication::clipboard()->setText(m_box->SelText());
            if (code == 'X')
                m_box->del();
        }
        code = 0;
        return;
    default:
        return;
    }
}

void GridCellEditor::OnBoxKeyPress(int& k)
{
    if (!m_open)
        return;
    if (k == KeyEnter) {
        k = 0;
        return;
    }
    // Ctrl+V types no character: the box types the clipboard's text in,
    // each character through the rules below as a pasted one.
    if (k == KeyPaste)
        return;
    bool clear = false;
    k = Filter(InputFor(m_box->Text(), m_box->SelStart(), m_box->SelLength()), k, clear);
    if (k != 0 && clear)
        m_box->setText(QString());
}

void GridCellEditor::OnGridGotFocus(int index)
{
    CurrentGrid = index;
    Commit();
    MSFlexGrid* g = Grid(index);
    if (!g || OnTableFocus == FocusMove::Stay)
        return;
    const bool inHeader = OnTableFocus == FocusMove::OffHeaderRow ? g->Row() == 0 : g->Row() < g->FixedRows();
    if (inHeader && g->FixedRows() < g->Rows())
        g->setRow(g->FixedRows());
    if (OnTableFocus == FocusMove::OffFixedCells && g->Col() < g->FixedCols() && g->FixedCols() < g->Cols())
        g->setCol(g->FixedCols());
}

void GridCellEditor::OnBoxChange()
{
    if (!m_open)
        return;
    m_proposal = false; // a key, Backspace or a cut made the text the user's
    for (const auto& [row, col] : m_following)
        WriteCell(row, col, m_box->Text());
}

GridKeyInput GridCellEditor::InputFor(const QString& text, int selStart, int selLength) const
{
    GridKeyInput in;
    in.table = m_table;
    in.row = m_row;
    in.col = m_col;
    in.text = text;
    in.selStart = selStart;
    in.selLength = selLength;
    auto it = m_lastKey.find(m_table);
    in.lastKeyCell = it != m_lastKey.end() && it->second == std::make_pair(m_row, m_col);
    if (DecorateInput)
        DecorateInput(in);
    return in;
}

int GridCellEditor::Filter(const GridKeyInput& in, int key, bool& clearFirst)
{
    clearFirst = false;
    if (!KeyRules)
        return key;
    GridKeyVerdict v = KeyRules(in, key);
    // The keyboard's decimal key types the point where the cell takes
    // numbers; a text cell that takes the desktop's mark keeps it.  A pasted
    // character is no key: "15,5" pasted is refused, not read as 15.5.
    if (!v.accept && IsDesktopDecimalMark(key) && !m_box->Pasting())
        v = KeyRules(in, '.');
    if (v.typed) {
        m_lastKey[m_table] = {m_row, m_col};
        if (Typed)
            Typed(m_table);
    }
    if (!v.accept)
        return 0;
    for (const CellWrite& w : v.writes) {
        if (w.onlyIntoEmpty && !WrittenInThisEdit(w.row, w.col)) {
            const MSFlexGrid* g = Grid(m_table);
            if (!g || w.row < 0 || w.col < 0 || w.row >= g->Rows() || w.col >= g->Cols()
                || !g->TextMatrix(w.row, w.col).trimmed().isEmpty())
                continue;
        }
        WriteCell(w.row, w.col, w.text);
        const std::pair<int, int> cell{w.row, w.col};
        if (w.followsText && std::find(m_following.begin(), m_following.end(), cell) == m_following.end())
            m_following.push_back(cell);
    }
    clearFirst = v.clearFirst;
    return v.key;
}

bool GridCellEditor::WrittenInThisEdit(int row, int col) const
{
    return std::any_of(m_written.begin(), m_written.end(),
                       [&](const CellWrite& w) { return w.row == row && w.col == col; });
}

void GridCellEditor::WriteCell(int row, int col, const QString& text)
{
    MSFlexGrid* g = Grid(m_table);
    if (!g || row < 0 || col < 0 || row >= g->Rows() || col >= g->Cols())
        return;
    if (!WrittenInThisEdit(row, col))
        m_written.push_back({row, col, g->TextMatrix(row, col)});
    g->setTextMatrix(row, col, text);
}

void GridCellEditor::FocusTable()
{
    if (MSFlexGrid* g = Grid(m_table))
        g->setFocus(Qt::OtherFocusReason);
}

} // namespace zolt
