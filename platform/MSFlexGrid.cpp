/*
 * Keeps a table of text cells with fixed header rows and columns, paints it, scrolls it by whole
 * rows and columns, and turns keys, mouse and drags into a current cell, a selection and raised
 * events. Texts and colours lie row by row in flat vectors addressed through Cell(r, c); sizes are
 * held in twips and laid out in pixels. Changes of shape or size go through UpdateScrollBars,
 * which ties the bars to m_topRow and m_leftCol, and then Repaint. Painting, hit testing and cell
 * positions share one layout: fixed cells first, then those from m_topRow and m_leftCol on.
 */
#include "platform/MSFlexGrid.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QPainter>
#include <QHelpEvent>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>
#include <memory>
#include <vector>

namespace zolt {

namespace {
constexpr int DefaultColWidth = 960; // twips
// Taken off both sides of a cell when its text is drawn and added back by ColumnTwipsFor, so
// measuring and drawing must share it.
constexpr int CellPad = 3;           // pixels of text inset

// Width [twips] of a column whose widest text is textPx pixels: the text with
// its inset on both sides and the grid lines.
int ColumnTwipsFor(int textPx) { return ToTwips(textPx + 2 * CellPad + 2); }

// Each line is measured on its own because horizontalAdvance does not break lines: a two-line
// caption counts as its wider line, not as both together.
int WidestLine(const QFontMetrics& fm, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

// The widths of the texts that grids of one face have measured.  Every
// window that is built measures the same captions and reference lists
// again, and measuring lays each text out; the widths are kept for the
// program's life.  A face is told apart by its font, the family and size the
// desktop gave it and the screen's resolution; a font added to the program
// may give a font another face, so the widths are forgotten then.
class TextWidths
{
public:
    // Holds a bare pointer into the cached faces, which are freed when the application object or
    // its fonts change, so an object is made for one run of measuring and not kept.
    explicit TextWidths(const QWidget& w) : m_fm(w.fontMetrics()), m_face(&FaceOf(w)) {}

    //! The width of the widest line of text, in pixels.
    int WidestLine(const QString& text)
    {
        if (text.isEmpty())
            return 0;
        QHash<QString, int>& widths = m_face->widths;
        if (const auto it = widths.constFind(text); it != widths.cend())
            return *it;
        // Bounds the memory: the 20001st distinct text first empties the whole table. Widths still
        // needed are then measured afresh, so this costs time but changes no result.
        if (widths.size() >= MaxTexts)
            widths.clear();
        // The qualified name picks the free function above; unqualified, it would name this
        // method.
        const int widest = zolt::WidestLine(m_fm, text);
        widths.insert(text, widest);
        return widest;
    }

private:
    static constexpr qsizetype MaxTexts = 20000;

    // The font asked for and the resolution, the family and pixel size they resolved to, and the
    // widths measured with them. A difference in any of the first four makes another face.
    struct Face
    {
        QFont font;
        int dpi;
        QString family;
        int pixelSize;
        QHash<QString, int> widths;
    };

    // Finds or makes the entry for the widget's font, trying the last one used before searching
    // the list. Faces are allocated one by one, so a growing vector does not move one that a
    // pointer refers to. The static state has no lock and belongs to the GUI thread.
    static Face& FaceOf(const QWidget& w)
    {
        static std::vector<std::unique_ptr<Face>> faces;
        static Face* last = nullptr;
        // A QPointer turns null when its object is destroyed, so a new application at the same
        // address is still noticed.
        static QPointer<QGuiApplication> watched;
        if (watched != qGuiApp) {
            // Another application object: its fonts may differ.
            last = nullptr;
            faces.clear();
            watched = qGuiApp;
            // The connection ends with its sender, the application, so a later application object
            // needs one of its own.
            QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, [] {
                last = nullptr;
                faces.clear();
            });
        }
        const QFont& font = w.font();
        const int dpi = w.logicalDpiY();
        // The quick way compares only the requested font and the resolution and skips QFontInfo; a
        // change of the font database has already reset last.
        if (last && last->dpi == dpi && last->font == font)
            return *last;
        // QFontInfo tells which family and size are really used, and these may differ from the
        // ones the font asks for.
        const QFontInfo used(font);
        const QString family = used.family();
        const int pixelSize = used.pixelSize();
        for (const auto& f : faces)
            if (f->dpi == dpi && f->pixelSize == pixelSize && f->family == family && f->font == font)
                return *(last = f.get());
        faces.push_back(std::make_unique<Face>(Face{font, dpi, family, pixelSize, {}}));
        return *(last = faces.back().get());
    }

    QFontMetrics m_fm;
    Face* m_face;
};
} // namespace

// Sizes the per-cell, per-row and per-column vectors from m_rows and m_cols. From here on the
// vectors and the counts must change together, or Cell(r, c) would point outside them.
MSFlexGrid::MSFlexGrid(QWidget* parent) : Control<QAbstractScrollArea>(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Moves then arrive without a button held too, which keeps m_mouseRow and m_mouseCol current.
    viewport()->setMouseTracking(true);
    viewport()->setAcceptDrops(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_text.assign(size_t(m_rows * m_cols), QString());
    // An invalid QColor means that the cell has no colour of its own, and paintEvent takes one
    // from the palette.
    m_fore.assign(m_text.size(), QColor());
    m_back.assign(m_text.size(), QColor());
    m_colWidth.assign(size_t(m_cols), DefaultColWidth);
    m_colAlign.assign(size_t(m_cols), flexAlignGeneral);
    m_rowHeight.assign(size_t(m_rows), ToTwips(fontMetrics().height() + 4));
}

// ---------------------------------------------------------------- shape

void MSFlexGrid::setRows(int n)
{
    // Cells lie row by row, so a new row count only adds or cuts at the end of the vectors and the
    // kept rows stay in place. The current cell may be moved here without LeaveCell or EnterCell
    // being raised.
    n = std::max(n, 0);
    if (n == m_rows)
        return;
    // New rows take the height of row 0, or one worked out from the font if there was no row.
    const int defaultHeight = m_rowHeight.empty() ? ToTwips(fontMetrics().height() + 4) : m_rowHeight.front();
    m_text.resize(size_t(n * m_cols));
    m_fore.resize(m_text.size());
    m_back.resize(m_text.size());
    m_rowHeight.resize(size_t(n), defaultHeight);
    m_rows = n;
    m_fixedRows = std::min(m_fixedRows, n);
    const int lastRow = std::max(0, n - 1);
    // Keeps the lower bound from passing the upper one, which std::clamp requires. With 3 rows,
    // all fixed, both are 2; with 5 rows and 1 fixed they are 1 and 4.
    const int firstRow = std::min(m_fixedRows, lastRow);
    m_row = std::clamp(m_row, firstRow, lastRow);
    m_rowSel = std::clamp(m_rowSel, firstRow, lastRow);
    m_topRow = std::clamp(m_topRow, firstRow, lastRow);
    UpdateScrollBars();
    Repaint();
}

void MSFlexGrid::setCols(int n)
{
    n = std::max(n, 0);
    if (n == m_cols)
        return;
    // The column count is the distance between rows, so a new count moves the cells: row 2, column
    // 1 goes from index 9 with 4 columns to index 13 with 6. The overlap is carried into fresh
    // vectors and added columns start blank.
    std::vector<QString> text(size_t(m_rows * n));
    std::vector<QColor> fore(text.size()), back(text.size());
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < std::min(n, m_cols); ++c) {
            // Cell(r, c) still works with the old count here, so m_cols must not change until the
            // copying is done.
            text[size_t(r * n + c)] = std::move(m_text[size_t(Cell(r, c))]);
            fore[size_t(r * n + c)] = m_fore[size_t(Cell(r, c))];
            back[size_t(r * n + c)] = m_back[size_t(Cell(r, c))];
        }
    m_text.swap(text);
    m_fore.swap(fore);
    m_back.swap(back);
    m_colWidth.resize(size_t(n), DefaultColWidth);
    m_colAlign.resize(size_t(n), flexAlignGeneral);
    m_cols = n;
    m_fixedCols = std::min(m_fixedCols, n);
    const int lastCol = std::max(0, n - 1);
    const int firstCol = std::min(m_fixedCols, lastCol);
    m_col = std::clamp(m_col, firstCol, lastCol);
    m_colSel = std::clamp(m_colSel, firstCol, lastCol);
    m_leftCol = std::clamp(m_leftCol, firstCol, lastCol);
    UpdateScrollBars();
    Repaint();
}

void MSFlexGrid::setFixedRows(int n)
{
    // A grid may be all header (a one-row summary with one fixed row).
    const int was = m_fixedRows;
    m_fixedRows = std::clamp(n, 0, m_rows);
    // The current cell and the selection are pushed below the header, or rest on the last row when
    // the grid is all header.
    const int first = std::min(m_fixedRows, std::max(0, m_rows - 1));
    m_row = std::max(m_row, first);
    m_rowSel = std::max(m_rowSel, first);
    // Scrolled to the top, the grid stays there: fewer header rows show
    // the rows that were headers before.
    m_topRow = m_topRow == was ? m_fixedRows : std::max(m_topRow, m_fixedRows);
    UpdateScrollBars();
    Repaint();
}

void MSFlexGrid::setFixedCols(int n)
{
    // The old count tells whether the grid was scrolled fully left. With 1 fixed column and
    // m_leftCol 1, setting 3 gives m_leftCol 3, and setting 1 again gives 1; a grid scrolled to
    // column 5 keeps 5 both times, until UpdateScrollBars finds that everything fits.
    const int was = m_fixedCols;
    m_fixedCols = std::clamp(n, 0, m_cols);
    const int first = std::min(m_fixedCols, std::max(0, m_cols - 1));
    m_col = std::max(m_col, first);
    m_colSel = std::max(m_colSel, first);
    m_leftCol = m_leftCol == was ? m_fixedCols : std::max(m_leftCol, m_fixedCols);
    UpdateScrollBars();
    Repaint();
}

// ---------------------------------------------------------------- cells

QString MSFlexGrid::TextMatrix(int r, int c) const
{
    // An index outside the table reads as an empty string; setTextMatrix ignores a write there.
    if (r < 0 || r >= m_rows || c < 0 || c >= m_cols)
        return QString();
    return m_text[size_t(Cell(r, c))];
}

void MSFlexGrid::setTextMatrix(int r, int c, const QString& t)
{
    if (r < 0 || r >= m_rows || c < 0 || c >= m_cols)
        return;
    m_text[size_t(Cell(r, c))] = t;
    // Captions widen their column in any case. Other cells do so only from column m_textWidensFrom
    // on, and a negative value there turns that off.
    const bool widens = r < m_fixedRows || c < m_fixedCols || (m_textWidensFrom >= 0 && c >= m_textWidensFrom);
    // Width 0 marks a hidden column, which text must not bring back into view. Columns only grow
    // here; shorter text leaves the width alone.
    if (widens && m_colWidth[size_t(c)] > 0 && !t.isEmpty()) {
        const int need = ColumnTwipsFor(TextWidths(*this).WidestLine(t));
        if (need > m_colWidth[size_t(c)]) {
            m_colWidth[size_t(c)] = need;
            UpdateScrollBars();
        }
    }
    Repaint();
}

int MSFlexGrid::CaptionWidth(int c) const { return WidestTextWidth(c, true); }

// The smallest width a shown column may have: its widest text where body text widens columns,
// otherwise its widest caption. setColWidth and the font change handler hold shown columns to it.
int MSFlexGrid::LeastWidth(int c) const
{
    return m_textWidensFrom >= 0 && c >= m_textWidensFrom ? TextWidth(c) : CaptionWidth(c);
}

int MSFlexGrid::TextWidth(int c) const { return c >= 0 && c < m_cols ? WidestTextWidth(c, false) : 0; }

// In a fixed column each row counts as a caption, hence the test on c. One TextWidths serves the
// whole scan, so the face is looked up once. A column without text gives 0, not the bare inset,
// and so sets no lower limit.
int MSFlexGrid::WidestTextWidth(int c, bool captionsOnly) const
{
    TextWidths widths(*this);
    int widest = 0;
    for (int r = 0; r < m_rows; ++r)
        if (!captionsOnly || r < m_fixedRows || c < m_fixedCols)
            widest = std::max(widest, widths.WidestLine(m_text[size_t(Cell(r, c))]));
    return widest > 0 ? ColumnTwipsFor(widest) : 0;
}

// Empties the texts, headers included; colours, sizes, shape and current cell stay.
void MSFlexGrid::Clear()
{
    for (QString& s : m_text)
        s.clear();
    Repaint();
}

// Inserts a row before index, or at the end if index is negative or past the last row. Cells
// beyond the column count are dropped and missing ones stay empty.
void MSFlexGrid::AddItem(const QString& tabbedCells, int index)
{
    if (index < 0 || index > m_rows)
        index = m_rows;
    // The new row copies the height of the last row, whereas setRows copies that of row 0.
    const int height = m_rowHeight.empty() ? ToTwips(fontMetrics().height() + 4) : m_rowHeight.back();
    const QStringList cells = tabbedCells.split(QLatin1Char('\t'));
    std::vector<QString> row(static_cast<size_t>(m_cols));
    for (int c = 0; c < m_cols && c < cells.size(); ++c)
        row[size_t(c)] = cells[c];
    // Cell(index, 0) is where the row starts. For index == m_rows that is the end of the vector,
    // so the same insert also appends.
    m_text.insert(m_text.begin() + Cell(index, 0), row.begin(), row.end());
    m_fore.insert(m_fore.begin() + Cell(index, 0), size_t(m_cols), QColor());
    m_back.insert(m_back.begin() + Cell(index, 0), size_t(m_cols), QColor());
    m_rowHeight.insert(m_rowHeight.begin() + index, height);
    ++m_rows;
    UpdateScrollBars();
    Repaint();
}

void MSFlexGrid::RemoveItem(int index)
{
    // Fixed rows cannot be removed, nor can the only row below them: with 2 rows and 1 fixed, 1 <=
    // 1 holds and nothing happens.
    if (index < m_fixedRows || index >= m_rows || m_rows - 1 <= m_fixedRows)
        return;
    // The row is the range from its own start up to the start of the next, which for the last row
    // is the end of the vector.
    m_text.erase(m_text.begin() + Cell(index, 0), m_text.begin() + Cell(index + 1, 0));
    m_fore.erase(m_fore.begin() + Cell(index, 0), m_fore.begin() + Cell(index + 1, 0));
    m_back.erase(m_back.begin() + Cell(index, 0), m_back.begin() + Cell(index + 1, 0));
    m_rowHeight.erase(m_rowHeight.begin() + index);
    --m_rows;
    // Only positions past the new last row move, and the check above ensures that this row is not
    // a fixed one.
    m_row = std::min(m_row, m_rows - 1);
    m_rowSel = std::min(m_rowSel, m_rows - 1);
    m_topRow = std::min(m_topRow, m_rows - 1);
    UpdateScrollBars();
    Repaint();
}

void MSFlexGrid::setFormatString(const QString& f)
{
    // "columns;rows": the section after the first ";" titles the rows in
    // column 0, its first entry row 0. A string that starts with ";" leaves
    // the column headings alone.
    const qsizetype semicolon = f.indexOf(QLatin1Char(';'));
    const QString columns = semicolon < 0 ? f : f.left(semicolon);
    if (semicolon >= 0) {
        // More titles than rows make the grid grow; fewer do not shrink it. In "A|B;|North|South"
        // the titles are "", "North" and "South", so 3 rows are needed and rows 1 and 2 get the
        // names.
        const QStringList titles = f.mid(semicolon + 1).split(QLatin1Char('|'));
        if (titles.size() > m_rows)
            setRows(int(titles.size()));
        if (m_cols == 0)
            setCols(1);
        int widest = 0;
        for (int r = 0; r < titles.size(); ++r) {
            if (r == 0 && titles[r].isEmpty())
                continue; // the corner keeps its column heading
            m_text[size_t(Cell(r, 0))] = titles[r];
            widest = std::max(widest, fontMetrics().horizontalAdvance(titles[r]));
        }
        const int need = ColumnTwipsFor(widest);
        if (widest > 0) {
            m_colWidth[0] = std::max(m_colWidth[0], need);
        }
        // Must return before the headings are read: splitting an empty string yields one empty
        // part, which would blank the heading of column 0 and reset its alignment.
        if (columns.isEmpty()) {
            UpdateScrollBars();
            Repaint();
            return;
        }
    }
    const QStringList parts = columns.split(QLatin1Char('|'));
    if (parts.size() > m_cols)
        setCols(int(parts.size()));
    for (int c = 0; c < parts.size(); ++c) {
        QString t = parts[c];
        // Each heading sets the alignment of its column anew, and one without a sign puts it back
        // to general. "^Qty" centres the column and titles it "Qty"; only the first character is
        // taken as a sign.
        int align = flexAlignGeneral;
        if (t.startsWith(QLatin1Char('<'))) {
            align = flexAlignLeftCenter;
            t.remove(0, 1);
        } else if (t.startsWith(QLatin1Char('^'))) {
            align = flexAlignCenterCenter;
            t.remove(0, 1);
        } else if (t.startsWith(QLatin1Char('>'))) {
            align = flexAlignRightCenter;
            t.remove(0, 1);
        }
        m_colAlign[size_t(c)] = align;
        if (m_rows > 0)
            m_text[size_t(Cell(0, c))] = t;
        // A header wider than the column widens it, as the designed grids do.
        const int need = ColumnTwipsFor(fontMetrics().horizontalAdvance(t));
        // An empty heading leaves the width alone. Unlike setTextMatrix, a non-empty one also
        // gives a column of width 0 a width.
        if (!t.isEmpty()) {
            m_colWidth[size_t(c)] = std::max(m_colWidth[size_t(c)], need);
        }
    }
    UpdateScrollBars();
    Repaint();
}

// ---------------------------------------------------------------- current cell

void MSFlexGrid::setRow(int r)
{
    if (m_rows == 0)
        return;
    // Code may make a fixed row current here, while keys and mouse stop at the first row below the
    // header.
    r = std::clamp(r, 0, m_rows - 1);
    if (r != m_row) {
        // LeaveCell is raised while m_row still names the old cell and EnterCell once it names the
        // new one, so the order of these lines decides which cell a handler sees.
        LeaveCell.Raise();
        m_row = r;
        m_rowSel = r;
        m_colSel = m_col;
        EnterCell.Raise();
        RowColChange.Raise();
    } else {
        // Setting the same row again raises nothing but still shrinks the selection to the current
        // cell.
        m_rowSel = r;
        m_colSel = m_col;
    }
    Repaint();
}

void MSFlexGrid::setCol(int c)
{
    if (m_cols == 0)
        return;
    c = std::clamp(c, 0, m_cols - 1);
    if (c != m_col) {
        LeaveCell.Raise();
        m_col = c;
        m_colSel = c;
        m_rowSel = m_row;
        EnterCell.Raise();
        RowColChange.Raise();
    } else {
        m_colSel = c;
        m_rowSel = m_row;
    }
    Repaint();
}

void MSFlexGrid::setRowSel(int r)
{
    // Moves only the far corner of the selection; the current cell stays as its anchor. SelChange
    // is raised even if the value is the same.
    m_rowSel = std::clamp(r, 0, std::max(0, m_rows - 1));
    SelChange.Raise();
    Repaint();
}

void MSFlexGrid::setColSel(int c)
{
    m_colSel = std::clamp(c, 0, std::max(0, m_cols - 1));
    SelChange.Raise();
    Repaint();
}

// ---------------------------------------------------------------- scrolling

void MSFlexGrid::setTopRow(int r)
{
    // In an all-header grid m_rows - 1 is below m_fixedRows, so the upper bound is lifted: 1 row
    // with 1 fixed gives the range 1 to 1.
    r = std::clamp(r, m_fixedRows, std::max(m_fixedRows, m_rows - 1));
    if (r == m_topRow)
        return;
    m_topRow = r;
    // Copies the new m_topRow to the bar with scrollContentsBy muted, which is why Scroll is
    // raised here.
    UpdateScrollBars();
    Scroll.Raise();
    Repaint();
}

void MSFlexGrid::setLeftCol(int c)
{
    c = std::clamp(c, m_fixedCols, std::max(m_fixedCols, m_cols - 1));
    if (c == m_leftCol)
        return;
    m_leftCol = c;
    UpdateScrollBars();
    Scroll.Raise();
    Repaint();
}

bool MSFlexGrid::RowIsVisible(int r) const
{
    // True if the top edge of the row lies in the viewport, even when its lower part is cut off.
    // RowY gives -1 for a row scrolled off above, and a row of height 0 does not count.
    const int y = RowY(r);
    return y >= 0 && y < viewport()->height() && RowPx(r) > 0;
}

bool MSFlexGrid::ColIsVisible(int c) const
{
    const int x = ColX(c);
    return x >= 0 && x < viewport()->width() && ColPx(c) > 0;
}

void MSFlexGrid::UpdateScrollBars()
{
    // Changing a bar's range or value can call scrollContentsBy, and the flag keeps that from
    // being taken for scrolling by the user. Each way out must clear it, or the bars would stop
    // moving the grid.
    m_syncingBars = true;
    // Cells that fit the whole area inside the frame need no scroll bar, even
    // while a bar shown earlier still narrows the viewport.
    int allH = FixedHeightPx(), allW = FixedWidthPx();
    for (int r = m_fixedRows; r < m_rows; ++r)
        allH += RowPx(r);
    for (int c = m_fixedCols; c < m_cols; ++c)
        allW += ColPx(c);
    if (allH <= contentsRect().height() && allW <= contentsRect().width()) {
        // Once everything fits, nothing may stay scrolled off. A range of a single value also
        // hides a bar shown as needed.
        m_topRow = m_fixedRows;
        m_leftCol = m_fixedCols;
        verticalScrollBar()->setRange(m_fixedRows, m_fixedRows);
        horizontalScrollBar()->setRange(m_fixedCols, m_fixedCols);
        m_syncingBars = false;
        return;
    }
    // Largest top row that still fills the viewport down to the last row.
    const int availH = viewport()->height() - FixedHeightPx();
    // Adds up heights from the last row upwards until they overflow. With 10 rows of 20 pixels, 1
    // fixed and availH 70, rows 9, 8 and 7 take 60 and row 6 would make 80, so maxTop is 7.
    // Starting from the last row keeps it reachable even if it alone is taller than the view.
    int maxTop = std::max(m_fixedRows, m_rows - 1), used = 0;
    for (int r = m_rows - 1; r >= m_fixedRows; --r) {
        used += RowPx(r);
        if (used > availH)
            break;
        maxTop = r;
    }
    verticalScrollBar()->setRange(m_fixedRows, std::max(m_fixedRows, maxTop));
    // A page is the number of rows as high as the last one that fit, and at least 1; Page Up and
    // Page Down use it too. The inner max avoids dividing by 0 when the last row is hidden.
    verticalScrollBar()->setPageStep(std::max(1, availH / std::max(1, ToPixels(m_rowHeight.empty() ? 240 : m_rowHeight.back()))));
    verticalScrollBar()->setValue(m_topRow);

    const int availW = viewport()->width() - FixedWidthPx();
    int maxLeft = std::max(m_fixedCols, m_cols - 1);
    used = 0;
    for (int c = m_cols - 1; c >= m_fixedCols; --c) {
        used += ColPx(c);
        if (used > availW)
            break;
        maxLeft = c;
    }
    horizontalScrollBar()->setRange(m_fixedCols, std::max(m_fixedCols, maxLeft));
    horizontalScrollBar()->setPageStep(1);
    horizontalScrollBar()->setValue(m_leftCol);
    m_syncingBars = false;
}

void MSFlexGrid::scrollContentsBy(int, int)
{
    // The bars count rows and columns, not pixels, so nothing is shifted here: the values are
    // taken over and the view is painted anew.
    if (m_syncingBars)
        return;
    const int top = verticalScrollBar()->value();
    const int left = horizontalScrollBar()->value();
    if (top != m_topRow || left != m_leftCol) {
        m_topRow = top;
        m_leftCol = left;
        Scroll.Raise();
        Repaint();
    }
}

void MSFlexGrid::resizeEvent(QResizeEvent* e)
{
    Control<QAbstractScrollArea>::resizeEvent(e);
    UpdateScrollBars();
}

// Scrolls no further than needed to show the cell. Fixed rows and columns do not scroll, so they
// are left out.
void MSFlexGrid::EnsureVisible(int r, int c)
{
    if (r >= m_fixedRows) {
        if (r < m_topRow)
            setTopRow(r);
        else {
            const int availH = viewport()->height() - FixedHeightPx();
            int top = m_topRow;
            auto span = [&](int from) {
                int h = 0;
                for (int i = from; i <= r; ++i)
                    h += RowPx(i);
                return h;
            };
            // Drops rows off the top until those from top to r fit. With 20-pixel rows, availH 70,
            // m_topRow 1 and r 6, rows 1 to 6 take 120; top goes up to 4, where three rows take
            // 60. It stops at r, so a row taller than the view is shown from its top.
            while (top < r && span(top) > availH)
                ++top;
            setTopRow(top);
        }
    }
    if (c >= m_fixedCols) {
        if (c < m_leftCol)
            setLeftCol(c);
        else {
            const int availW = viewport()->width() - FixedWidthPx();
            int left = m_leftCol;
            auto span = [&](int from) {
                int w = 0;
                for (int i = from; i <= c; ++i)
                    w += ColPx(i);
                return w;
            };
            while (left < c && span(left) > availW)
                ++left;
            setLeftCol(left);
        }
    }
}

// ---------------------------------------------------------------- sizes

int MSFlexGrid::ColWidth(int c) const { return c >= 0 && c < m_cols ? m_colWidth[size_t(c)] : 0; }
// Zero or less hides the column. Any other width is raised to LeastWidth: 300 twips asked for a
// column whose captions need 500 gives 500.
void MSFlexGrid::setColWidth(int c, int twips)
{
    if (c < 0 || c >= m_cols)
        return;
    // A shown column is at least as wide as its captions (the cells of the
    // fixed rows, and of every row in a fixed column), so none is cut.
    m_colWidth[size_t(c)] = twips > 0 ? std::max(twips, LeastWidth(c)) : 0;
    UpdateScrollBars();
    Repaint();
}
int MSFlexGrid::RowHeight(int r) const { return r >= 0 && r < m_rows ? m_rowHeight[size_t(r)] : 0; }
void MSFlexGrid::setRowHeight(int r, int twips)
{
    if (r < 0 || r >= m_rows)
        return;
    // Height 0 hides the row. Unlike widths, heights are not held to the text.
    m_rowHeight[size_t(r)] = std::max(0, twips);
    UpdateScrollBars();
    Repaint();
}
int MSFlexGrid::ColAlignment(int c) const { return c >= 0 && c < m_cols ? m_colAlign[size_t(c)] : flexAlignGeneral; }
void MSFlexGrid::setColAlignment(int c, int a)
{
    if (c >= 0 && c < m_cols) {
        // Stored as given; a value that paintEvent has no case for is drawn as general.
        m_colAlign[size_t(c)] = a;
        Repaint();
    }
}

// Twips from the top of row 0, whatever the scroll position; RowY gives the place on screen. An r
// past the end gives the height of all rows.
int MSFlexGrid::RowPos(int r) const
{
    int y = 0;
    for (int i = 0; i < r && i < m_rows; ++i)
        y += m_rowHeight[size_t(i)];
    return y;
}

int MSFlexGrid::ColPos(int c) const
{
    int x = 0;
    for (int i = 0; i < c && i < m_cols; ++i)
        x += m_colWidth[size_t(i)];
    return x;
}

QColor MSFlexGrid::CellForeColor(int r, int c) const
{
    return r >= 0 && r < m_rows && c >= 0 && c < m_cols ? m_fore[size_t(Cell(r, c))] : QColor();
}
void MSFlexGrid::setCellForeColor(int r, int c, const QColor& col)
{
    if (r >= 0 && r < m_rows && c >= 0 && c < m_cols) {
        // An invalid colour hands the cell back to the palette.
        m_fore[size_t(Cell(r, c))] = col;
        Repaint();
    }
}
QColor MSFlexGrid::CellBackColor(int r, int c) const
{
    return r >= 0 && r < m_rows && c >= 0 && c < m_cols ? m_back[size_t(Cell(r, c))] : QColor();
}
void MSFlexGrid::setCellBackColor(int r, int c, const QColor& col)
{
    if (r >= 0 && r < m_rows && c >= 0 && c < m_cols) {
        m_back[size_t(Cell(r, c))] = col;
        Repaint();
    }
}

// Adds up pixel widths column by column, as paintEvent does. Converting a total in twips could
// round differently and put the scrolled columns beside their painted place.
int MSFlexGrid::FixedWidthPx() const
{
    int w = 0;
    for (int c = 0; c < m_fixedCols; ++c)
        w += ColPx(c);
    return w;
}

int MSFlexGrid::FixedHeightPx() const
{
    int h = 0;
    for (int r = 0; r < m_fixedRows; ++r)
        h += RowPx(r);
    return h;
}

// Left edge in viewport pixels, or -1 for a column that is scrolled off to the left or does not
// exist. A column beyond the right edge still gets its position, so callers must compare it with
// the viewport width.
int MSFlexGrid::ColX(int c) const
{
    if (c < 0 || c >= m_cols)
        return -1;
    if (c < m_fixedCols) {
        int x = 0;
        for (int i = 0; i < c; ++i)
            x += ColPx(i);
        return x;
    }
    if (c < m_leftCol)
        return -1;
    int x = FixedWidthPx();
    for (int i = m_leftCol; i < c; ++i)
        x += ColPx(i);
    return x;
}

int MSFlexGrid::RowY(int r) const
{
    if (r < 0 || r >= m_rows)
        return -1;
    if (r < m_fixedRows) {
        int y = 0;
        for (int i = 0; i < r; ++i)
            y += RowPx(i);
        return y;
    }
    if (r < m_topRow)
        return -1;
    int y = FixedHeightPx();
    for (int i = m_topRow; i < r; ++i)
        y += RowPx(i);
    return y;
}

// Measured from the grid's own corner, not the viewport's, hence the viewport offset. A current
// cell that is scrolled off gives -1 and is treated as lying at the viewport's edge.
int MSFlexGrid::CellLeft() const
{
    const int x = ColX(m_col);
    return ToTwips(std::max(0, x) + viewport()->x());
}
int MSFlexGrid::CellTop() const
{
    const int y = RowY(m_row);
    return ToTwips(std::max(0, y) + viewport()->y());
}
int MSFlexGrid::CellWidth() const { return m_colWidth.empty() ? 0 : m_colWidth[size_t(m_col)]; }
int MSFlexGrid::CellHeight() const { return m_rowHeight.empty() ? 0 : m_rowHeight[size_t(m_row)]; }

void MSFlexGrid::setColToolTip(int c, const QString& tip)
{
    // Empty tips are not stored, so an empty map tells viewportEvent that no column has a tip of
    // its own.
    if (tip.isEmpty())
        m_colTip.erase(c);
    else
        m_colTip[c] = tip;
}

QString MSFlexGrid::ColToolTip(int c) const
{
    const auto it = m_colTip.find(c);
    return it == m_colTip.end() ? QString() : it->second;
}

// A column's tip holds in each of its rows, header included, but not below the last row. Elsewhere
// the tip of the whole grid applies.
QString MSFlexGrid::ToolTipAt(const QPoint& viewportPos) const
{
    int row = -1, col = -1;
    HitTest(viewportPos, row, col);
    const QString own = row >= 0 ? ColToolTip(col) : QString();
    return own.isEmpty() ? ToolTipText() : own;
}

bool MSFlexGrid::viewportEvent(QEvent* e)
{
    // Without column tips the base class handles the event. Otherwise it is answered here in full,
    // and returning true ends its handling.
    if (e->type() == QEvent::ToolTip && !m_colTip.empty()) {
        const auto* help = static_cast<QHelpEvent*>(e);
        const QString tip = ToolTipAt(help->pos());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, viewport());
        return true;
    }
    return Control<QAbstractScrollArea>::viewportEvent(e);
}

// Row and column are found separately and are -1 where the point hits none, so a point right of
// the last column still has a row. With 20-pixel rows, 1 fixed and m_topRow 5, y 45 lies past the
// header and row 5 and gives row 6. Hidden rows and columns cover no pixel and are never hit.
void MSFlexGrid::HitTest(const QPoint& p, int& row, int& col) const
{
    row = col = -1;
    const int fh = FixedHeightPx(), fw = FixedWidthPx();
    int y = 0;
    for (int r = 0; r < m_fixedRows && row < 0; ++r) {
        if (p.y() >= y && p.y() < y + RowPx(r))
            row = r;
        y += RowPx(r);
    }
    y = fh;
    for (int r = m_topRow; r < m_rows && row < 0 && y <= p.y(); ++r) {
        if (p.y() >= y && p.y() < y + RowPx(r))
            row = r;
        y += RowPx(r);
    }
    int x = 0;
    for (int c = 0; c < m_fixedCols && col < 0; ++c) {
        if (p.x() >= x && p.x() < x + ColPx(c))
            col = c;
        x += ColPx(c);
    }
    x = fw;
    for (int c = m_leftCol; c < m_cols && col < 0 && x <= p.x(); ++c) {
        if (p.x() >= x && p.x() < x + ColPx(c))
            col = c;
        x += ColPx(c);
    }
}

// ---------------------------------------------------------------- drawing

void MSFlexGrid::setRedraw(bool on)
{
    // While off, Repaint asks for nothing; switching it on makes up for that with one full update.
    // Data, scroll bars and events carry on meanwhile.
    m_redraw = on;
    if (on) {
        UpdateScrollBars();
        viewport()->update();
    }
}

// Asks for painting even while redraw is off.
void MSFlexGrid::Refresh()
{
    UpdateScrollBars();
    viewport()->update();
}

void MSFlexGrid::Repaint()
{
    // update() only schedules painting, so a run of changes ends in one paint.
    if (m_redraw)
        viewport()->update();
}

void MSFlexGrid::changeEvent(QEvent* e)
{
    // A style sheet may give the grid another face or size after its
    // captions were laid out: the shown columns keep them whole.
    if (e->type() == QEvent::FontChange) {
        // Hidden columns stay hidden, and the others only widen: a smaller font does not narrow
        // them again.
        for (int c = 0; c < m_cols; ++c)
            if (m_colWidth[size_t(c)] > 0)
                m_colWidth[size_t(c)] = std::max(m_colWidth[size_t(c)], LeastWidth(c));
        UpdateScrollBars();
        Repaint();
    }
    Control<QAbstractScrollArea>::changeEvent(e);
}

void MSFlexGrid::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    const QPalette& pal = palette();
    p.fillRect(viewport()->rect(), pal.color(QPalette::Window).darker(104));
    // The selection may extend either way from the current cell, so its corners are sorted before
    // cells are tested against them.
    const int r1 = std::min(m_row, m_rowSel), r2 = std::max(m_row, m_rowSel);
    const int c1 = std::min(m_col, m_colSel), c2 = std::max(m_col, m_colSel);
    const QColor lineColor = pal.color(QPalette::Mid);
    const int vw = viewport()->width(), vh = viewport()->height();

    auto drawCell = [&](int r, int c, const QRect& rc) {
        const bool fixed = r < m_fixedRows || c < m_fixedCols;
        // The current cell is left out of the highlight and keeps its own colours; the dotted
        // frame below marks it while the grid has the focus.
        const bool selected = !fixed && r >= r1 && r <= r2 && c >= c1 && c <= c2 && !(r == m_row && c == m_col);
        QColor back = m_back[size_t(Cell(r, c))];
        if (!back.isValid())
            back = fixed ? pal.color(QPalette::Button) : pal.color(QPalette::Base);
        if (selected)
            back = pal.color(QPalette::Highlight);
        p.fillRect(rc, back);
        QColor fore = m_fore[size_t(Cell(r, c))];
        if (selected)
            fore = pal.color(QPalette::HighlightedText);
        else if (!fore.isValid())
            fore = pal.color(fixed ? QPalette::ButtonText : QPalette::Text);
        const QString& t = m_text[size_t(Cell(r, c))];
        if (!t.isEmpty()) {
            int align = Qt::AlignVCenter;
            switch (m_colAlign[size_t(c)]) {
            // This case replaces the vertical centring; the others add to it.
            case flexAlignCenterTop: align = Qt::AlignHCenter | Qt::AlignTop; break;
            case flexAlignCenterCenter: align |= Qt::AlignHCenter; break;
            case flexAlignRightCenter: align |= Qt::AlignRight; break;
            case flexAlignLeftCenter: align |= Qt::AlignLeft; break;
            // General alignment goes by the text: "12.5" reads as a number and goes right, "12 kg"
            // does not and goes left.
            default: {
                bool num = false;
                t.toDouble(&num);
                align |= num ? Qt::AlignRight : Qt::AlignLeft;
            }
            }
            p.setPen(fore);
            p.drawText(rc.adjusted(CellPad, 0, -CellPad, 0), align, t);
        }
        p.setPen(lineColor);
        // A cell draws only its right and bottom lines, on its own last pixels, so neighbours do
        // not double them. They come after the text and stay on top of it.
        p.drawLine(rc.right(), rc.top(), rc.right(), rc.bottom());
        p.drawLine(rc.left(), rc.bottom(), rc.right(), rc.bottom());
        if (r == m_row && c == m_col && hasFocus() && !fixed) {
            QPen pen(pal.color(QPalette::Text), 1, Qt::DotLine);
            p.setPen(pen);
            // drawRect puts its right and bottom edges one pixel beyond the rectangle, so -2 lands
            // them just inside the grid lines.
            p.drawRect(rc.adjusted(1, 1, -2, -2));
        }
    };

    // Calls fn with each shown row and its top edge. y runs on from the fixed rows, so m_topRow
    // comes straight below the header, and the walk ends at the bottom of the viewport.
    auto rowsInOrder = [&](auto&& fn) {
        int y = 0;
        for (int r = 0; r < m_fixedRows; ++r) {
            if (RowPx(r) > 0)
                fn(r, y);
            y += RowPx(r);
        }
        for (int r = m_topRow; r < m_rows && y < vh; ++r) {
            if (RowPx(r) > 0)
                fn(r, y);
            y += RowPx(r);
        }
    };
    rowsInOrder([&](int r, int y) {
        int x = 0;
        for (int c = 0; c < m_fixedCols; ++c) {
            if (ColPx(c) > 0)
                drawCell(r, c, QRect(x, y, ColPx(c), RowPx(r)));
            x += ColPx(c);
        }
        for (int c = m_leftCol; c < m_cols && x < vw; ++c) {
            if (ColPx(c) > 0)
                drawCell(r, c, QRect(x, y, ColPx(c), RowPx(r)));
            x += ColPx(c);
        }
    });
}

// ---------------------------------------------------------------- keyboard and mouse

int MSFlexGrid::NextVisibleRow(int r, int step) const
{
    // Steps over hidden rows and returns r itself if there is no shown row that way. Home and End
    // start it one step outside the range to find the first or last shown row.
    int n = r + step;
    while (n >= m_fixedRows && n < m_rows && RowPx(n) == 0)
        n += step;
    return (n >= m_fixedRows && n < m_rows) ? n : r;
}

int MSFlexGrid::NextVisibleCol(int c, int step) const
{
    int n = c + step;
    while (n >= m_fixedCols && n < m_cols && ColPx(n) == 0)
        n += step;
    return (n >= m_fixedCols && n < m_cols) ? n : c;
}

// Shared by keys and mouse, which pass cells outside the header. With extend only the far corner
// of the selection moves and the current cell stays; otherwise the selection shrinks to the new
// cell.
void MSFlexGrid::MoveTo(int r, int c, bool extend)
{
    if (extend) {
        m_rowSel = r;
        m_colSel = c;
        SelChange.Raise();
        EnsureVisible(r, c);
        Repaint();
        return;
    }
    if (r != m_row || c != m_col) {
        // One LeaveCell and EnterCell pair covers a change of both row and column, where setRow
        // followed by setCol would raise two.
        LeaveCell.Raise();
        m_row = r;
        m_col = c;
        EnterCell.Raise();
        RowColChange.Raise();
    }
    m_rowSel = r;
    m_colSel = c;
    SelChange.Raise();
    EnsureVisible(r, c);
    Repaint();
}

void MSFlexGrid::keyPressEvent(QKeyEvent* e)
{
    // Tab and Shift+Tab move the focus on, as from any other control; the
    // table's key handlers never see them.
    if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)
        && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // Shift+Tab may arrive as Key_Backtab or as Key_Tab with Shift held; both pass false and
        // move the focus back.
        focusNextPrevChild(e->key() == Qt::Key_Tab && !(e->modifiers() & Qt::ShiftModifier));
        e->accept();
        return;
    }
    int typed = 0;
    // A false answer means that the key is used up: it is accepted and moves nothing.
    if (!FilterKey(e, typed)) {
        e->accept();
        return;
    }
    const bool extend = e->modifiers() & Qt::ShiftModifier;
    // With Shift the step starts from the far corner of the selection, so repeated presses go on
    // extending it.
    const int fromR = extend ? m_rowSel : m_row, fromC = extend ? m_colSel : m_col;
    int r = fromR, c = fromC;
    switch (e->key()) {
    case Qt::Key_Up: r = NextVisibleRow(r, -1); break;
    case Qt::Key_Down: r = NextVisibleRow(r, +1); break;
    case Qt::Key_Left: c = NextVisibleCol(c, -1); break;
    case Qt::Key_Right: c = NextVisibleCol(c, +1); break;
    case Qt::Key_Home:
        c = NextVisibleCol(m_fixedCols - 1, +1);
        if (e->modifiers() & Qt::ControlModifier)
            r = NextVisibleRow(m_fixedRows - 1, +1);
        break;
    case Qt::Key_End:
        c = NextVisibleCol(m_cols, -1);
        if (e->modifiers() & Qt::ControlModifier)
            r = NextVisibleRow(m_rows, -1);
        break;
    case Qt::Key_PageDown:
        // Goes row by row so that hidden rows do not count towards the page. At the last shown row
        // further steps change nothing.
        for (int i = 0; i < std::max(1, verticalScrollBar()->pageStep()); ++i)
            r = NextVisibleRow(r, +1);
        break;
    case Qt::Key_PageUp:
        for (int i = 0; i < std::max(1, verticalScrollBar()->pageStep()); ++i)
            r = NextVisibleRow(r, -1);
        break;
    default:
        // An ignored key is passed on to the parent widget.
        e->ignore();
        return;
    }
    e->accept();
    // In an all-header grid there is no cell to move to, and the keys leave the current cell
    // alone.
    if (r >= m_fixedRows && c >= m_fixedCols)
        MoveTo(r, c, extend);
}

void MSFlexGrid::mousePressEvent(QMouseEvent* e)
{
    // The cell under the pointer is stored first, so it is up to date when the events below are
    // raised.
    HitTest(e->position().toPoint(), m_mouseRow, m_mouseCol);
    if (e->button() == Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
        if (m_mouseRow >= m_fixedRows && m_mouseCol >= m_fixedCols) {
            MoveTo(m_mouseRow, m_mouseCol, e->modifiers() & Qt::ShiftModifier);
            // Only a press on a cell outside the header starts a drag selection.
            m_dragging = true;
        }
    }
    Control<QAbstractScrollArea>::mousePressEvent(e); // MouseDown
}

void MSFlexGrid::mouseMoveEvent(QMouseEvent* e)
{
    HitTest(e->position().toPoint(), m_mouseRow, m_mouseCol);
    // Moves within the same cell are skipped, or SelChange would be raised at each small movement.
    if (m_dragging && (e->buttons() & Qt::LeftButton) && m_mouseRow >= m_fixedRows && m_mouseCol >= m_fixedCols &&
        (m_mouseRow != m_rowSel || m_mouseCol != m_colSel))
        MoveTo(m_mouseRow, m_mouseCol, true);
    Control<QAbstractScrollArea>::mouseMoveEvent(e);
}

void MSFlexGrid::mouseReleaseEvent(QMouseEvent* e)
{
    m_dragging = false;
    Control<QAbstractScrollArea>::mouseReleaseEvent(e); // MouseUp
    // Click follows MouseUp and needs the left button to go up inside the viewport. The cells of
    // press and release are not compared.
    if (e->button() == Qt::LeftButton && viewport()->rect().contains(e->position().toPoint()))
        Click.Raise();
}

void MSFlexGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    // Qt sends this in place of the second press, so mousePressEvent does not run for it and the
    // current cell stays where the first press put it.
    HitTest(e->position().toPoint(), m_mouseRow, m_mouseCol);
    DblClick.Raise();
    e->accept();
}

// ---------------------------------------------------------------- drag and drop

void MSFlexGrid::dragEnterEvent(QDragEnterEvent* e)
{
    const QPoint p = e->position().toPoint();
    HitTest(p, m_mouseRow, m_mouseCol);
    // Data of any kind is accepted here. The last argument of OLEDragOver tells the stage: 0 on
    // entering, 2 on moving, 1 on leaving.
    e->acceptProposedAction();
    OLEDragOver.Raise(ToTwips(p.x()), ToTwips(p.y()), 0);
}

void MSFlexGrid::dragMoveEvent(QDragMoveEvent* e)
{
    const QPoint p = e->position().toPoint();
    HitTest(p, m_mouseRow, m_mouseCol);
    e->acceptProposedAction();
    OLEDragOver.Raise(ToTwips(p.x()), ToTwips(p.y()), 2);
}

void MSFlexGrid::dragLeaveEvent(QDragLeaveEvent*)
{
    // The pointer has no position in the grid any more, hence -1 for both. m_mouseRow and
    // m_mouseCol keep the last cell.
    OLEDragOver.Raise(-1, -1, 1);
}

void MSFlexGrid::dropEvent(QDropEvent* e)
{
    const QPoint p = e->position().toPoint();
    HitTest(p, m_mouseRow, m_mouseCol);
    e->acceptProposedAction();
    // The mime data belongs to the drag and lasts only for this event, so a handler must take out
    // what it needs before it returns.
    OLEDragDrop.Raise(e->mimeData(), ToTwips(p.x()), ToTwips(p.y()));
}

} // namespace zolt
