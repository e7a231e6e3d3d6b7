#pragma once
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace zolt {

//! A write into another cell of the edited table, made by the key filter the
//! moment a key is accepted (echo to the other cylinder end, the opposite
//! bypass letter).  The cell editor remembers what it overwrote so that
//! Escape can put it back.
struct CellWrite {
    int row = 0;
    int col = 0;
    QString text;
    //! The cell echoes the editor: until the edit ends it follows every
    //! later change of the editor's text (Backspace, Delete, a cut), so that
    //! it never keeps a text the editor no longer holds.
    bool followsText = false;
    //! The cell is written only while it is empty or holds what this edit
    //! wrote into it: a value of its own is never overwritten.
    bool onlyIntoEmpty = false;
};

//! What the key filter is asked about: the edited cell and the editor's state
//! just before the key.
struct GridKeyInput {
    int table = 0;
    int row = 0;
    int col = 0;
    QString text;           //!< the editor's text before the key
    int selStart = -1;      //!< caret, or start of the selection; -1 = end of text
    int selLength = 0;      //!< length of the selection (0: none)
    bool lastKeyCell = false; //!< the edited cell is the table's last-typed cell
    bool lsEntryMode = false; //!< "LS Entry Mode": free typing in the definitions column
};

//! The filter's answer: accept or reject, possibly with another key
//! (upper case, "X") and with immediate writes into other cells.
struct GridKeyVerdict {
    bool accept = false;
    int key = 0;             //!< the character that goes into the editor
    bool clearFirst = false; //!< the editor is emptied before the key goes in
    bool typed = false;      //!< a digit or point passed the number rules: the cell
                             //!< becomes the last-typed cell and the model is changed
    std::vector<CellWrite> writes;
};

//! The editor's text after an accepted key: the text before the caret (or
//! selection), the key, and the text after the selection.
QString TextAfterKey(const GridKeyInput& in, int key, bool clearFirst = false);

//! Key codes as the cell editors use them.
enum GridKey : int { KeyBackspace = 8, KeyEnter = 13, KeyPaste = 22, KeyEscape = 27, KeySpace = 32 }; // KeyPaste: Ctrl+V

//! Number rules shared by the model tables and the tool windows' tables:
//! the length limits of digits and points, and whether a minus may be typed.
struct NumberKeyLimits {
    int digitLimit = 7;   //!< a digit is refused when the reference text is longer
    int pointLimit = 7;   //!< a point is refused when the reference text is longer
    int maxPoints = 1;    //!< points allowed in the reference text
    bool minusAllowed = false;
};

//! Applies the number rules to one key.  reference is the text the limits
//! are measured on (empty for a cell just entered).  Returns whether the key
//! passes; sets typed when a digit or point passed the length rules.
bool NumberKeyAllowed(const QString& reference, const QString& editorText, int key,
                      const NumberKeyLimits& limits, bool& typed);

//! Types text key by key into a cell's empty editor through rules, as the
//! user would (in gives the table and the cell).  Returns the text the
//! editor then holds, or nothing when the rules refuse one of the keys or
//! the text holds a control character.
std::optional<QString> TypedThroughRules(GridKeyInput in, const QString& text,
                                         const std::function<GridKeyVerdict(const GridKeyInput&, int)>& rules);

//! The key filter of the main window's model tables (tables 0..10 by their
//! index in MSFlexGrid1): per-table, per-row and per-column rules.
GridKeyVerdict MainGridKeyAllowed(const GridKeyInput& in, int keyAscii);

//! The other end's column of the cylinder whose end is in column col of the
//! cylinder table (head ends in odd columns, crank ends in even ones).
inline int OtherEndColumn(int col) { return (col % 2 == 1) ? col + 1 : col - 1; }

} // namespace zolt
