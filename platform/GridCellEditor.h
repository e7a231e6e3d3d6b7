#pragma once
// The floating cell editor of a window's tables.  The grids never edit in
// place: one text box (txtGridBox) is laid over the current cell, filters
// every typed key through the window's rules and writes its text back into
// the cell it was opened on, on the first of: leaving the cell, losing the
// focus, a table gaining the focus.  Escape cancels the whole edit: the cells
// that the rules wrote while typing (the echo into the other end) get back
// what they held before.  An echo follows the editor's text to the end of
// the edit, corrections included.  A text proposed for an empty cell is
// written only when Enter or a key takes it over.
//
// The mechanism is the same for every window; what differs (the key rules,
// what opening does, the Enter rules and moves, extra keys) is given as
// hooks.
#include "platform/GridKeyRules.h"
#include "platform/Controls.h"
#include "platform/MSFlexGrid.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <vector>

namespace zolt {

class GridCellEditor {
public:
    //! The editor floats in host, which must contain every attached grid
    //! (directly or inside tab pages).  box: the window's own editor box, a
    //! child of host; made here when null.
    explicit GridCellEditor(QWidget* host, TextBox* box = nullptr);
    ~GridCellEditor();
    GridCellEditor(const GridCellEditor&) = delete;
    GridCellEditor& operator=(const GridCellEditor&) = delete;

    //! Makes the grid one of the window's edited tables, with its index.
    void Attach(int index, MSFlexGrid* grid);
    MSFlexGrid* Grid(int index) const;

    TextBox& txtGridBox() const { return *m_box; }

    //! Opens the editor over the current cell of table CurrentGrid, seeded
    //! with the typed key (> 32) or with the cell's text (32 for a double
    //! click, 13 for Enter).  A refused seed key is set to 0.
    void GridEdit(int& keyAscii);

    bool IsOpen() const { return m_open; }
    int EditedTable() const { return m_table; }
    int EditedRow() const { return m_row; }
    int EditedCol() const { return m_col; }

    //! Writes the editor's text into the cell it was opened on and hides it;
    //! does nothing when no edit is open.  emptyAfter: the box is emptied too.
    void Commit(bool emptyAfter = false);
    //! Hides the editor without writing; the cells that the key rules wrote
    //! during the edit get their texts back; the table gets the focus.
    void Cancel();

    //! The table being edited: the one last focused, double-clicked, typed
    //! into or given a Ctrl key.
    int CurrentGrid = 0;

    //! Whether the arrow keys in the editor commit and move the table (Up
    //! and Down always, Left and Right at the ends of the text).  When
    //! false they stay in the editor's text, as in a plain text box.
    bool ArrowKeysLeave = true;
    //! What a table gaining the focus does with a current cell in its fixed
    //! rows or columns.
    enum class FocusMove {
        OffFixedCells, //!< a fixed row becomes the first data row, likewise the column
        OffHeaderRow,  //!< only row 0 becomes the first data row; the column stays
        Stay,          //!< the current cell stays where it is
    };
    FocusMove OnTableFocus = FocusMove::OffFixedCells;
    //! Whether Escape in the editor cancels the edit.  When false it does
    //! nothing: the text stays and is committed when the cell is left.
    bool EscapeCancels = true;

    // ---- hooks: the window's own rules ----
    //! Asked before anything else when an edit opens; false: no edit.
    std::function<bool(int table)> CanOpen;
    //! The key filter (required).
    std::function<GridKeyVerdict(const GridKeyInput&, int key)> KeyRules;
    //! A digit or point passed the number rules (the model is changed).
    std::function<void(int table)> Typed;
    //! Text to open with on double click / Enter; default: the cell's text
    //! trimmed.  Set selectAll to select all of it.
    std::function<QString(int table, int row, int col, bool& selectAll)> SeedText;
    //! Enter in the editor, before the commit: may change the text and
    //! write other cells.
    std::function<void(int table, QString& text)> EnterRules;
    //! Enter in the editor, after the commit: moves the current cell.
    std::function<void(int table)> MoveOnEnter;
    //! After every commit.
    std::function<void(int table)> Committed;
    //! After a commit that changed a cell's text: the edited cell, or one
    //! that the key rules wrote while typing.  (An edit cancelled, or left
    //! with the text it opened on, changes nothing.)
    std::function<void(int table)> Changed;
    //! Keys of the window in the editor's key-down stage (F10, Ctrl+digit
    //! ...); return true when handled (the key is then swallowed).
    std::function<bool(int table, int keyCode, int shift)> EditorKeyDown;
    //! Extra state for the key rules (e.g. "LS Entry Mode").
    std::function<void(GridKeyInput&)> DecorateInput;

    //! Enter as the editor handles it: the Enter rules, the commit, the
    //! focus back to the table and the move.
    void EnterKey();

    //! The usual move after Enter: down to the next shown row, or from the
    //! last row to the first data row of the next shown column.
    static void MoveDownThenRight(MSFlexGrid& g);

private:
    void OnBoxKeyDown(int& keyCode, int shift);
    void OnBoxKeyPress(int& keyAscii);
    void OnGridGotFocus(int index);
    void OnBoxChange();
    GridKeyInput InputFor(const QString& text, int selStart, int selLength) const;
    //! Runs the key rules; applies their writes and bookkeeping.  Returns the
    //! key to type (0: refused); clearFirst tells to empty the editor first.
    int Filter(const GridKeyInput& in, int key, bool& clearFirst);
    void WriteCell(int row, int col, const QString& text);
    bool WrittenInThisEdit(int row, int col) const;
    void FocusTable();

    QWidget* m_host;
    TextBox* m_box;
    std::map<int, MSFlexGrid*> m_grids;
    std::map<int, std::pair<int, int>> m_lastKey; // table -> (row, col) last typed into
    std::vector<CellWrite> m_written;             // cells the rules wrote in this edit, with their texts before
    std::vector<std::pair<int, int>> m_following; // cells that echo the editor's text in this edit
    std::vector<QPointer<QObject>> m_wheelFilters; // keep an edited table still under the wheel

    bool m_open = false;
    //! The editor still holds the seed proposed for an empty cell (the load
    //! step above), untouched: leaving it so writes nothing.
    bool m_proposal = false;
    int m_table = 0, m_row = 0, m_col = 0;
};

} // namespace zolt
