#include "platform/GridBlocks.h"
#include <gtest/gtest.h>

using namespace zolt;

namespace {

// A table whose data cell (r, c) reads "rc" (e.g. "23").
MemoryGrid Numbered(int rows, int cols)
{
    MemoryGrid g(rows, cols);
    for (int r = 1; r < rows; ++r)
        for (int c = 1; c < cols; ++c)
            g.SetTextMatrix(r, c, QString::number(r) + QString::number(c));
    return g;
}

QStringList Column(const CellGrid& g, int col)
{
    QStringList out;
    for (int r = 1; r < g.Rows(); ++r)
        out << g.TextMatrix(r, col);
    return out;
}

} // namespace

TEST(GridBlocks, CopyGivesSpreadsheetTextAndPastesBackUnchanged)
{
    MemoryGrid g = Numbered(5, 5);
    BlockBuffer buf;
    const QString text = CopyBlock(g, {2, 3, 1, 1}, buf); // corners in any order
    EXPECT_EQ(text, "11\t12\t13\r\n21\t22\t23\r\n");
    EXPECT_TRUE(buf.valid);
    EXPECT_EQ(buf.BlockRows(), 2);
    EXPECT_EQ(buf.BlockCols(), 3);

    MemoryGrid other(6, 6);
    PasteBlock(other, 3, 2, buf);
    EXPECT_EQ(other.TextMatrix(3, 2), "11");
    EXPECT_EQ(other.TextMatrix(4, 4), "23");
    EXPECT_EQ(other.TextMatrix(5, 2), "");

    MemoryGrid viaText(6, 6);
    PasteSpreadsheetText(viaText, 3, 2, text);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(viaText.TextMatrix(r, c), other.TextMatrix(r, c)) << r << "," << c;
}

TEST(GridBlocks, HiddenRowsAndColumnsAreLeftOut)
{
    MemoryGrid g = Numbered(5, 5);
    g.SetRowHeight(2, 0);
    g.SetColWidth(2, 0);
    BlockBuffer buf;
    EXPECT_EQ(CopyBlock(g, {1, 1, 3, 3}, buf), "11\t13\r\n\r\n31\t33\r\n");
    EXPECT_EQ(buf.BlockRows(), 2);
    EXPECT_EQ(buf.BlockCols(), 2);

    // Pasting into a table with the same hidden row and column skips them.
    MemoryGrid dest(5, 5);
    dest.SetRowHeight(2, 0);
    dest.SetColWidth(2, 0);
    dest.SetTextMatrix(2, 1, "keep");
    PasteBlock(dest, 1, 1, buf);
    EXPECT_EQ(dest.TextMatrix(1, 3), "13");
    EXPECT_EQ(dest.TextMatrix(2, 1), "keep");
    EXPECT_EQ(dest.TextMatrix(3, 1), "31");
    EXPECT_EQ(dest.TextMatrix(3, 2), "");
}

TEST(GridBlocks, PasteIsClippedAtTheTableEdges)
{
    // A block of a whole 398-row gas column and 30 columns fits the buffer...
    MemoryGrid big = Numbered(399, 31);
    BlockBuffer buf;
    CopyBlock(big, {1, 1, 398, 30}, buf);
    EXPECT_EQ(buf.BlockRows(), 398);
    EXPECT_EQ(buf.BlockCols(), 30);
    // ...and pasting it into a small table writes what fits and nothing else.
    MemoryGrid small(4, 4);
    PasteBlock(small, 2, 2, buf);
    EXPECT_EQ(small.TextMatrix(2, 2), "11");
    EXPECT_EQ(small.TextMatrix(3, 3), "22");
    PasteSpreadsheetText(small, 3, 3, "a\tb\r\nc\td\r\ne");
    EXPECT_EQ(small.TextMatrix(3, 3), "a");
}

TEST(GridBlocks, SpreadsheetTextParsing)
{
    EXPECT_TRUE(ParseSpreadsheetText("   ").isEmpty());
    EXPECT_TRUE(ParseSpreadsheetText("").isEmpty());
    // Leading tab kept (first cell empty); LF-only lines from other programs.
    const QList<QStringList> rows = ParseSpreadsheetText("  \t5\n\n1.5\t \t2\r\n");
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0], (QStringList{"", "5"}));
    EXPECT_TRUE(rows[1].isEmpty());
    EXPECT_EQ(rows[2], (QStringList{"1.5", " ", "2"}));

    MemoryGrid g(5, 4);
    g.SetTextMatrix(2, 1, "old");
    PasteSpreadsheetText(g, 1, 1, "a\r\n\r\nc d\t1,234.5");
    EXPECT_EQ(g.TextMatrix(1, 1), "a");
    EXPECT_EQ(g.TextMatrix(2, 1), "old"); // an empty line writes nothing
    EXPECT_EQ(g.TextMatrix(3, 1), "c d");
    EXPECT_EQ(g.TextMatrix(3, 2), "1,234.5"); // texts go in unchanged
}

TEST(GridBlocks, ClearKeepsHiddenCells)
{
    MemoryGrid g = Numbered(5, 5);
    g.SetRowHeight(3, 0);
    g.SetColWidth(4, 0);
    ClearBlock(g, {4, 4, 1, 1});
    EXPECT_EQ(g.TextMatrix(1, 1), "");
    EXPECT_EQ(g.TextMatrix(4, 3), "");
    EXPECT_EQ(g.TextMatrix(3, 2), "32");
    EXPECT_EQ(g.TextMatrix(2, 4), "24");
}

TEST(GridBlocks, LoadStepRowMoves)
{
    MemoryGrid g = Numbered(6, 4);
    for (int r = 1; r < 6; ++r)
        g.SetTextMatrix(r, 0, QString::number(r));

    EXPECT_EQ(MoveLoadStepRow(g, 1, -1, 1), 1); // first load step cannot go up
    EXPECT_EQ(Column(g, 1), (QStringList{"11", "21", "31", "41", "51"}));
    EXPECT_EQ(MoveLoadStepRow(g, 2, +1, 1), 3);
    EXPECT_EQ(Column(g, 2), (QStringList{"12", "32", "22", "42", "52"}));
    EXPECT_EQ(MoveLoadStepRow(g, 5, +1, 1), 5);
    MoveLoadStepRow(g, 3, -1, 1);

    DeleteLoadStepRow(g, 2);
    EXPECT_EQ(Column(g, 3), (QStringList{"13", "33", "43", "53", ""}));
    EXPECT_EQ(Column(g, 0), (QStringList{"1", "2", "3", "4", "5"})); // step numbers stay

    EXPECT_TRUE(InsertLoadStepRow(g, 2)); // the last row is empty now
    EXPECT_EQ(Column(g, 3), (QStringList{"13", "", "33", "43", "53"}));
    // A full table refuses the insert rather than push its last step off.
    EXPECT_FALSE(InsertLoadStepRow(g, 2));
    EXPECT_EQ(Column(g, 3), (QStringList{"13", "", "33", "43", "53"}));
}

TEST(GridBlocks, ColumnCopyHoldsTheWholeColumn)
{
    MemoryGrid gases = Numbered(399, 11);
    const QStringList col = CopyColumn(gases, 10, 1);
    ASSERT_EQ(col.size(), 398);
    EXPECT_EQ(col.back(), "39810");

    MemoryGrid other(399, 11);
    other.SetTextMatrix(0, 3, "head");
    PasteColumn(other, 3, 1, col);
    EXPECT_EQ(other.TextMatrix(398, 3), "39810");
    EXPECT_EQ(other.TextMatrix(0, 3), "head");

    PasteColumn(other, 3, 1, {"a"}); // rows the copy did not reach are emptied
    EXPECT_EQ(other.TextMatrix(1, 3), "a");
    EXPECT_EQ(other.TextMatrix(2, 3), "");
}
