#pragma once
// The edited table of a coefficient window: the floating cell editor in its
// coefficient form (no editing of header cells, the whole text selected
// when a cell opens on its own text, digits, one point and a leading minus,
// Enter on to the next column), Delete over the selection, and the values
// the cells were shown with, so that a rounded text never replaces them.
#include "platform/GridCellEditor.h"
#include "platform/Controls.h"
#include "platform/MSFlexGrid.h"
#include "toolwindows/tuning/CoefficientValues.h"

#include <QDialog>
#include <functional>
#include <map>
#include <utility>

namespace zolt {

class CoefficientGrid {
public:
    //! Makes the table in host.  digitAbove: a digit is refused once the
    //! entry is longer; pointAbove: the same for the point.
    CoefficientGrid(QWidget* host, int digitAbove, int pointAbove);

    MSFlexGrid& Flex() { return m_grid; }
    //! Sizes the table to show all its rows and columns without scrolling.
    void FitToCells();

    //! Ctrl+C, Ctrl+X and Ctrl+V of one cell through the desktop clipboard.
    void EnableClipboard() { m_clipboard = true; }

    //! Shows a value in a cell with the given text and remembers it.
    void Show(int row, int col, float value, const std::string& text);
    //! The cell's value: the shown value while its text is unchanged.
    float Value(int row, int col) const;

    //! Ctrl+V asks this first with the clipboard's text; true when the
    //! window took the text itself (no one-cell paste then).
    std::function<bool(const QString& clipboardText)> Paste = [](const QString&) { return false; };

    //! A digit or point was typed.
    std::function<void()> Typed = [] {};

    GridCellEditor& Editor() { return m_editor; }
    //! The grid's keys (Delete, the clipboard keys); true when handled.
    bool KeyDown(int keyCode, int shift);

private:
    GridKeyVerdict Filter(const GridKeyInput& in, int key) const;

    MSFlexGrid& m_grid; //!< owned by the host
    GridCellEditor m_editor;
    int m_digitAbove, m_pointAbove;
    bool m_clipboard = false;
    std::map<std::pair<int, int>, ShownValue> m_shown;
};

//! The frame of the curve-method windows: a dialog without control box, of
//! the given width and at least the given height (twips), the background, and its bold "Close"
//! button, which is the only way out.
CommandButton* CurveMethodDialog(QDialog& d, const QString& name, const QString& caption, QWidget* owner,
                                 int widthTwips, int heightTwips, const QString& background);

} // namespace zolt
