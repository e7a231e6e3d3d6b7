/*
 * Gives dialogs with edited tables their key filter, window setup, table sizing and cell movement.
 * The key filter leaves the rule for a character to the caller's function and only supplies the
 * text to measure. Both fitting functions add up the cells through ExtentOfCells, so column widths
 * and row heights must be set before they are called.
 */
#include "toolwindows/ToolGrid.h"

#include "platform/Fonts.h"
#include <QScrollBar>
#include <QStyle>

namespace zolt {

QString MeasuredText(const GridKeyInput& in) { return in.lastKeyCell ? in.text : QString(); }

GridKeyVerdict ToolGridKey(const GridKeyInput& in, int key,
                           const std::function<bool(int key, const QString& reference)>& allowed)
{
    GridKeyVerdict v;
    v.key = key;
    // Backspace is accepted without asking allowed and leaves typed unset, unlike a character that
    // passes.
    if (key == KeyBackspace) {
        v.accept = true;
        return v;
    }
    if (allowed(key, MeasuredText(in)))
        v.accept = v.typed = true;
    return v;
}

void SetUpToolDialog(QDialog& d, const QString& name, const QString& caption, QWidget* owner)
{
    d.setObjectName(name);
    d.setWindowTitle(caption);
    d.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    d.setFont(WindowFont());
    if (owner)
        d.setWindowIcon(owner->windowIcon());
}

bool SwallowEscape(QKeyEvent* e)
{
    if (e->key() != Qt::Key_Escape)
        return false;
    e->accept();
    return true;
}

namespace {
//! Takes Escape as it passes the dialog on its way up from the focused control.
class EscapeKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // A key press the focused control ignores is passed up to the dialog, and this filter sees
        // it before QDialog would reject on Escape. Returning true stops it there; other keys go
        // on as usual.
        return e->type() == QEvent::KeyPress && SwallowEscape(static_cast<QKeyEvent*>(e));
    }
};
} // namespace

// The dialog is the filter's parent and deletes it.
void KeepOpenOnEscape(QDialog& d) { d.installEventFilter(new EscapeKeeper(&d)); }

namespace {
//! The pixels all columns and all rows of the grid take, and its frame.
struct CellsExtent {
    int Width = 0, Height = 0, Frame = 0;
};

CellsExtent ExtentOfCells(const MSFlexGrid& g)
{
    CellsExtent e;
    for (int c = 0; c < g.Cols(); ++c)
        e.Width += ToPixels(g.ColWidth(c));
    for (int r = 0; r < g.Rows(); ++r)
        e.Height += ToPixels(g.RowHeight(r));
    e.Frame = 2 * g.frameWidth() + 4;
    return e;
}
} // namespace

void FitGridToCells(MSFlexGrid& g)
{
    const CellsExtent e = ExtentOfCells(g);
    const int w = e.Width, h = e.Height, frame = e.Frame;
    g.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g.setFixedSize(w + frame, h + frame);
}

void FitGridWidthToColumns(MSFlexGrid& g)
{
    const CellsExtent e = ExtentOfCells(g);
    int w = e.Width;
    const int h = e.Height, frame = e.Frame;
    // Compares with the table's present height, so that must be set first. Rows of 300 with a
    // frame of 6 in a table 200 high add the scroll bar's width; in one 306 high they don't.
    if (h + frame > g.height())
        w += g.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g.verticalScrollBar());
    g.setFixedWidth(w + frame);
}

void MoveRightThenDown(MSFlexGrid& g, int firstCol, bool wrap)
{
    if (g.Col() < g.Cols() - 1) {
        g.setCol(g.Col() + 1);
        return;
    }
    // With firstCol 1, Enter in the last column of row 2 goes to row 3, column 1. In the last row
    // without wrap the cell stays where it is.
    if (g.Row() < g.Rows() - 1) {
        g.setRow(g.Row() + 1);
        g.setCol(firstCol);
    } else if (wrap) {
        g.setRow(g.FixedRows());
        g.setCol(firstCol);
    }
}

} // namespace zolt
