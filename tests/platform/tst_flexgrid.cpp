/*
 * Drives a flex grid widget through its public calls and through synthetic key, mouse, drag and
 * help events, then compares the cell texts, sizes, selection and callbacks that result. Each test
 * builds its own grids on the stack, so no grid carries over from one test to the next. Grid sizes
 * are in twips while events and font metrics use pixels, so the tests convert with TwipsPerPixel
 * or ToTwips before aiming or comparing. Mouse, drop and help events go to the viewport, key
 * events to the grid itself.
 */
#include "platform/MSFlexGrid.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMimeData>
#include <QTest>
#include <QToolTip>

using namespace zolt;

// Qt Test finds the tests through the meta-object and runs each private slot as one test, in the
// order declared here. A new test must be declared under private slots or it will not run.
class TestFlexGrid : public QObject {
    Q_OBJECT
private slots:
    void shapeChangesKeepCellTexts();
    void formatStringSetsHeadersAndAlignment();
    void movingTheCurrentCellRaisesEventsInOrder();
    void arrowKeysSkipHiddenRowsAndStayOutOfFixedCells();
    void keyDownCanDropNavigation();
    void clickAndShiftClickSelect();
    void cellPositionFollowsScrolling();
    void addAndRemoveRowsKeepTheOthers();
    void dropFromAListReportsTheCellUnderTheMouse();
    void noHeaderColumnShowsTheFirstColumn();
    void aColumnTipOverridesTheGridTipOverItsCells();
    void textWidthsFollowEachGridsFace();
};

// Gives each cell, fixed ones included, a text that names its own position, such as "2,1" for row
// 2, column 1. A text found elsewhere later shows which cell it came from.
static void Fill(MSFlexGrid& g)
{
    for (int r = 0; r < g.Rows(); ++r)
        for (int c = 0; c < g.Cols(); ++c)
            g.setTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
}

// Grows and then shrinks a filled 5 by 4 grid: cells that remain keep their texts, and new columns
// start empty.
void TestFlexGrid::shapeChangesKeepCellTexts()
{
    MSFlexGrid g;
    g.setRows(5);
    g.setCols(4);
    Fill(g);
    g.setCols(6);
    QCOMPARE(g.TextMatrix(4, 3), QStringLiteral("4,3"));
    QCOMPARE(g.TextMatrix(4, 5), QString());
    g.setCols(3);
    g.setRows(3);
    QCOMPARE(g.TextMatrix(2, 2), QStringLiteral("2,2"));
    QCOMPARE(g.TextMatrix(3, 0), QString()); // out of range reads empty
    g.setTextMatrix(9, 9, QStringLiteral("x")); // and writes nowhere
    QCOMPARE(g.Rows(), 3);
}

void TestFlexGrid::formatStringSetsHeadersAndAlignment()
{
    MSFlexGrid g;
    g.setRows(3);
    g.setCols(2);
    // Each "|" starts a column, so three parts widen the two-column grid to three. A leading ^, <
    // or > sets centre, left or right alignment and is not part of the caption, while the blank at
    // the end of "LS # " is kept.
    g.setFormatString(QStringLiteral("^LS # |<Volume|>Omit?"));
    QCOMPARE(g.Cols(), 3);
    QCOMPARE(g.TextMatrix(0, 0), QStringLiteral("LS # "));
    QCOMPARE(g.TextMatrix(0, 2), QStringLiteral("Omit?"));
    QCOMPARE(g.ColAlignment(0), flexAlignCenterCenter);
    QCOMPARE(g.ColAlignment(1), flexAlignLeftCenter);
    QCOMPARE(g.ColAlignment(2), flexAlignRightCenter);

    // After ";": titles of rows 0, 1, ... in column 0, kept as written
    // (their blanks line them up in a fixed-pitch font); the table grows to
    // take them and column 0 widens to the longest.
    MSFlexGrid t;
    t.setRows(2);
    t.setCols(3);
    t.setFixedRows(1);
    t.setFixedCols(1);
    t.setColWidth(0, 100);
    // The part after ";" starts with "|", so the title of row 0 is empty and the three names go to
    // rows 1 to 3. That is why a grid of two rows ends with four.
    t.setFormatString(QStringLiteral("|^Poppet|^Plate;|Active -   Standard|Active - w/ Fingers|Pull"));
    QCOMPARE(t.Cols(), 3);
    QCOMPARE(t.Rows(), 4);
    const QStringList row0 = {QString(), QStringLiteral("Poppet"), QStringLiteral("Plate")};
    for (int c = 0; c < 3; ++c)
        QCOMPARE(t.TextMatrix(0, c), row0[c]);
    QCOMPARE(t.TextMatrix(1, 0), QStringLiteral("Active -   Standard"));
    QCOMPARE(t.TextMatrix(3, 0), QStringLiteral("Pull"));
    QCOMPARE(t.TextMatrix(1, 1), QString());
    QVERIFY(t.ColWidth(0) >= ToTwips(t.fontMetrics().horizontalAdvance(QStringLiteral("Active - w/ Fingers"))));
    // A column that code sizes narrower than its caption still shows it
    // whole; one sized wider keeps its width.
    t.setColWidth(2, 30);
    QVERIFY(t.ColWidth(2) >= ToTwips(t.fontMetrics().horizontalAdvance(QStringLiteral("Plate"))));
    t.setColWidth(2, 3000);
    QCOMPARE(t.ColWidth(2), 3000);
    t.setColWidth(1, 0);
    QCOMPARE(t.ColWidth(1), 0); // hidden
    // Setting a caption normally widens a column that is too narrow for it, but width 0 means
    // hidden and must survive a new caption.
    t.setTextMatrix(0, 1, QStringLiteral("Poppet"));
    QCOMPARE(t.ColWidth(1), 0);
    t.setColWidth(1, 30);
    // The column is already shown at this point, so the longer caption itself has to widen it,
    // without another setColWidth call.
    t.setTextMatrix(0, 1, QStringLiteral("Poppet valve"));
    QVERIFY(t.ColWidth(1) >= ToTwips(t.fontMetrics().horizontalAdvance(QStringLiteral("Poppet valve"))));
    t.setTextMatrix(0, 1, QStringLiteral("Poppet"));
    // A larger face later (a style sheet's) widens the shown columns to
    // their captions.
    const int poppet = t.ColWidth(1);
    QFont big = t.font();
    big.setPointSizeF(big.pointSizeF() * 2);
    t.setFont(big);
    QVERIFY(t.ColWidth(1) > poppet);
    QVERIFY(t.ColWidth(1) >= ToTwips(t.fontMetrics().horizontalAdvance(QStringLiteral("Poppet"))));
    QVERIFY(t.ColWidth(0) >= ToTwips(t.fontMetrics().horizontalAdvance(QStringLiteral("Active - w/ Fingers"))));
    QCOMPARE(t.ColWidth(2), 3000);
    // Only row titles: the column headings stay.
    t.setFormatString(QStringLiteral(";|A|B"));
    QCOMPARE(t.TextMatrix(0, 1), QStringLiteral("Poppet"));
    QCOMPARE(t.TextMatrix(2, 0), QStringLiteral("B"));
}

// Grids of different faces measure the same texts in turn, twice over: each
// gets the widths of its own face, a caption of two lines that of its wider
// line.
void TestFlexGrid::textWidthsFollowEachGridsFace()
{
    QFont small = QApplication::font();
    small.setPixelSize(10);
    QFont large = small;
    large.setPixelSize(30);
    QFont bold = small;
    bold.setBold(true);
    const QString top = QStringLiteral("Discharge"), bottom = QStringLiteral("Pressure (psig) wide");
    for (int round = 0; round < 2; ++round)
        for (const QFont& face : {small, large, bold, small}) {
            MSFlexGrid g;
            g.setFont(face);
            g.setRows(3);
            g.setCols(2);
            g.setFixedRows(1);
            // Narrower than the caption in any of these faces, so the caption decides the column
            // width.
            g.setColWidth(1, 30);
            g.setTextMatrix(0, 1, top + QLatin1Char('\n') + bottom);
            g.setTextMatrix(1, 1, QStringLiteral("1234.5"));
            // Longer than the caption but in an ordinary row: it counts for TextWidth and leaves
            // ColWidth as it was.
            g.setTextMatrix(2, 1, bottom + bottom);
            const QFontMetrics fm = g.fontMetrics();
            // Repeats the grid's own sum, the text's pixels plus 8, converted to twips. The
            // comparisons below are exact, so a change to the grid's cell margins has to be made
            // here too.
            const auto columnFor = [](int px) { return ToTwips(px + 2 * 3 + 2); };
            const int caption = columnFor(std::max(fm.horizontalAdvance(top), fm.horizontalAdvance(bottom)));
            QCOMPARE(g.ColWidth(1), caption);
            QCOMPARE(g.TextWidth(1), columnFor(fm.horizontalAdvance(bottom + bottom)));
        }
}

// The handlers log the current cell at the moment they run: LeaveCell still sees the old cell,
// EnterCell already the new one, and RowColChange comes last. Extending the selection with
// setRowSel and setColSel logs nothing.
void TestFlexGrid::movingTheCurrentCellRaisesEventsInOrder()
{
    MSFlexGrid g;
    g.setRows(6);
    g.setCols(4);
    QStringList log;
    g.LeaveCell.Connect([&] { log << QStringLiteral("leave %1,%2").arg(g.Row()).arg(g.Col()); });
    g.EnterCell.Connect([&] { log << QStringLiteral("enter %1,%2").arg(g.Row()).arg(g.Col()); });
    g.RowColChange.Connect([&] { log << QStringLiteral("change"); });
    g.setRow(3);
    g.setRowSel(5);
    g.setColSel(3);
    g.setCol(2); // collapses the selection
    g.setCol(2); // no move, no events
    QCOMPARE(log, (QStringList{"leave 1,1", "enter 3,1", "change", "leave 3,1", "enter 3,2", "change"}));
    QCOMPARE(g.RowSel(), 3);
    QCOMPARE(g.ColSel(), 2);
}

void TestFlexGrid::arrowKeysSkipHiddenRowsAndStayOutOfFixedCells()
{
    MSFlexGrid g;
    g.setRows(6);
    g.setCols(3);
    g.setFixedRows(2);
    g.resize(300, 200);
    g.show();
    // Height 0 hides row 3, so Down from row 2 lands on row 4 and the first Up returns to 2. The
    // second Up stays there because rows 0 and 1 are fixed.
    g.setRowHeight(3, 0);
    g.setRow(2);
    g.setCol(1);
    QTest::keyClick(&g, Qt::Key_Down);
    QCOMPARE(g.Row(), 4);
    QTest::keyClick(&g, Qt::Key_Up);
    QTest::keyClick(&g, Qt::Key_Up);
    QCOMPARE(g.Row(), 2);
    QTest::keyClick(&g, Qt::Key_Left);
    QCOMPARE(g.Col(), 1);
    // With Shift the current cell stays put and only the far end of the selection moves.
    QTest::keyClick(&g, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(g.Col(), 1);
    QCOMPARE(g.ColSel(), 2);
}

void TestFlexGrid::keyDownCanDropNavigation()
{
    MSFlexGrid g;
    g.setRows(5);
    g.setCols(3);
    g.show();
    int typed = 0;
    // The key code is passed by reference, and setting it to 0 cancels the grid's own handling, so
    // Down leaves the current row at 1. Other keys pass through and still reach KeyPress.
    g.KeyDown.Connect([](int& code, int) {
        if (code == vbKey::Down)
            code = 0;
    });
    g.KeyPress.Connect([&](int& k) { typed = k; });
    QTest::keyClick(&g, Qt::Key_Down);
    QCOMPARE(g.Row(), 1);
    QTest::keyClick(&g, Qt::Key_7);
    QCOMPARE(typed, int('7'));
}

void TestFlexGrid::clickAndShiftClickSelect()
{
    MSFlexGrid g;
    g.setRows(6);
    g.setCols(4);
    g.resize(400, 300);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.setTopRow(1);
    // Mouse positions are viewport pixels. No row or column has been resized, so the size of the
    // first one serves to aim at the others.
    const int rowH = g.RowHeight(0) / TwipsPerPixel, colW = g.ColWidth(0) / TwipsPerPixel;
    int clicks = 0, downRow = -1;
    g.Click.Connect([&] { ++clicks; });
    g.MouseDown.Connect([&](int, int, int, int) { downRow = g.Row(); });
    const QPoint cell22(colW * 2 + colW / 2, rowH * 2 + rowH / 2);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cell22);
    QCOMPARE(g.Row(), 2);
    QCOMPARE(g.Col(), 2);
    QCOMPARE(downRow, 2); // the cell is current when MouseDown runs
    QCOMPARE(g.MouseRow(), 2);
    QCOMPARE(clicks, 1);
    // Shift keeps cell 2,2 as the anchor and moves the other corner of the selection to row 4,
    // column 3.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(colW * 3 + 2, rowH * 4 + 2));
    QCOMPARE(g.Row(), 2);
    QCOMPARE(g.RowSel(), 4);
    QCOMPARE(g.ColSel(), 3);
    // Fixed cells are never made current.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(g.Row(), 2);
}

void TestFlexGrid::cellPositionFollowsScrolling()
{
    MSFlexGrid g;
    g.setRows(50);
    g.setCols(3);
    g.resize(300, 200);
    g.show();
    for (int r = 0; r < 50; ++r)
        g.setRowHeight(r, 300);
    g.setColWidth(0, 600);
    g.setRow(3);
    g.setCol(2);
    const int frame = g.viewport()->x() * TwipsPerPixel;
    // Cell positions count from the grid's outer edge, so the viewport's offset is added. Rows 0
    // to 2 at 300 twips each put row 3 at 900.
    QCOMPARE(g.CellTop(), 900 + g.viewport()->y() * TwipsPerPixel);
    QCOMPARE(g.CellLeft(), 600 + 960 + frame);
    QCOMPARE(g.CellWidth(), 960);
    QCOMPARE(g.CellHeight(), 300);
    g.setTopRow(2);
    QCOMPARE(g.CellTop(), 600 + g.viewport()->y() * TwipsPerPixel); // fixed row 0, then rows 2 and 3
    QVERIFY(!g.RowIsVisible(1));
    QVERIFY(g.RowIsVisible(0));
    // Ctrl+End moves to the last row and must also scroll it into view.
    QTest::keyClick(&g, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(g.Row(), 49);
    QVERIFY(g.RowIsVisible(49));
}

void TestFlexGrid::addAndRemoveRowsKeepTheOthers()
{
    MSFlexGrid g;
    g.setRows(4);
    g.setCols(3);
    Fill(g);
    // Tabs separate the cells of the new row, which goes in at index 2 and pushes the old row 2
    // down to 3. Removing row 1 then moves the new row up to 1 and the old row 3 back to 3.
    g.AddItem(QStringLiteral("a\tb\tc"), 2);
    QCOMPARE(g.Rows(), 5);
    QCOMPARE(g.TextMatrix(2, 1), QStringLiteral("b"));
    QCOMPARE(g.TextMatrix(3, 1), QStringLiteral("2,1"));
    g.RemoveItem(1);
    QCOMPARE(g.TextMatrix(1, 2), QStringLiteral("c"));
    QCOMPARE(g.TextMatrix(3, 0), QStringLiteral("3,0"));
    QCOMPARE(g.Rows(), 4);
}

void TestFlexGrid::dropFromAListReportsTheCellUnderTheMouse()
{
    MSFlexGrid g;
    g.setRows(4);
    g.setCols(4);
    g.resize(400, 200);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    int droppedCol = -1;
    QString text;
    // MouseCol is read inside the handler, so the grid must have updated the mouse cell from the
    // drop position before it raises the event.
    g.OLEDragDrop.Connect([&](const QMimeData* d, int, int) {
        droppedCol = g.MouseCol();
        text = d->text();
    });
    QMimeData data;
    data.setText(QStringLiteral("Cyl A|8|"));
    const int colW = g.ColWidth(0) / TwipsPerPixel, rowH = g.RowHeight(0) / TwipsPerPixel;
    const QPoint at(colW * 3 + 3, rowH + 3);
    // The events are sent directly, without a real drag, with the enter ahead of the drop as in
    // Qt's own sequence. They only point to the mime data, which must outlive both.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g.viewport(), &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g.viewport(), &drop);
    QCOMPARE(droppedCol, 3);
    QCOMPARE(text, QStringLiteral("Cyl A|8|"));
}

void TestFlexGrid::aColumnTipOverridesTheGridTipOverItsCells()
{
    MSFlexGrid g;
    g.setRows(4);
    g.setCols(4);
    g.resize(400, 200);
    g.setToolTipText(QStringLiteral("grid"));
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.setColToolTip(2, QStringLiteral("column two"));
    const int colW = g.ColWidth(0) / TwipsPerPixel, rowH = g.RowHeight(0) / TwipsPerPixel;
    const QPoint header(colW * 2 + 3, 3), cell(colW * 2 + 3, rowH * 2 + 3), beside(colW + 3, rowH * 2 + 3);
    QCOMPARE(g.ToolTipAt(header), QStringLiteral("column two"));
    QCOMPARE(g.ToolTipAt(cell), QStringLiteral("column two"));
    QCOMPARE(g.ToolTipAt(beside), QStringLiteral("grid"));
    QCOMPARE(g.ToolTipAt(QPoint(colW * 2 + 3, rowH * 6)), QStringLiteral("grid")); // below the last row

    // What the pointer's rest over the cell shows.
    QHelpEvent help(QEvent::ToolTip, cell, g.viewport()->mapToGlobal(cell));
    QApplication::sendEvent(g.viewport(), &help);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("column two"));

    // An empty text removes the column's tip, and its cells fall back to the grid's.
    g.setColToolTip(2, QString());
    QCOMPARE(g.ColToolTip(2), QString());
    QCOMPARE(g.ToolTipAt(cell), QStringLiteral("grid"));
}

// Supplies main with the application object that widgets need. The moc output is included after it
// because the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(TestFlexGrid)
#include "tst_flexgrid.moc"

void TestFlexGrid::noHeaderColumnShowsTheFirstColumn()
{
    // A grid without a header column shows column 0 as its first scrolling
    // column, and the current cell can be put there.
    MSFlexGrid g;
    g.setRows(5);
    g.setCols(2);
    g.setFixedCols(0);
    g.setFixedRows(0);
    QCOMPARE(g.LeftCol(), 0);
    QCOMPARE(g.TopRow(), 0);
    QVERIFY(g.ColIsVisible(0));
    g.setCol(0);
    QCOMPARE(g.Col(), 0);
    // CellLeft includes the viewport's offset, so the test asks for less than one column width
    // instead of exactly 0.
    QVERIFY(g.CellLeft() < g.ColWidth(0)); // at the left edge, not scrolled out
}
