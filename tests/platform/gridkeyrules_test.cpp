#include "platform/GridKeyRules.h"
#include <gtest/gtest.h>

using namespace zolt;

namespace {

struct KeyCase {
    int table, row, col;
    const char* text;
    bool lastKeyCell;
    char key;
    bool accept;
    char result; // the key that goes in when accepted
};

GridKeyVerdict Ask(const KeyCase& k)
{
    GridKeyInput in;
    in.table = k.table;
    in.row = k.row;
    in.col = k.col;
    in.text = QString::fromLatin1(k.text);
    in.lastKeyCell = k.lastKeyCell;
    return MainGridKeyAllowed(in, k.key);
}

// Types the keys one by one into an editor opened on an empty cell, as the
// editor does (the cell becomes the last-typed cell after the first digit).
QString Type(int table, int row, int col, const char* keys, bool lsEntryMode = false)
{
    GridKeyInput in;
    in.table = table;
    in.row = row;
    in.col = col;
    in.lsEntryMode = lsEntryMode;
    for (const char* p = keys; *p; ++p) {
        const GridKeyVerdict v = MainGridKeyAllowed(in, *p);
        if (v.typed)
            in.lastKeyCell = true;
        if (v.accept)
            in.text = TextAfterKey(in, v.key, v.clearFirst);
    }
    return in.text;
}

} // namespace

TEST(GridKeyRules, TableOfCases)
{
    const KeyCase cases[] = {
        // numbers: one point, no commas, no exponents, length limits
        {0, 5, 3, "4", true, '.', true, '.'},
        {0, 5, 3, "4.5", true, '.', false, 0},
        {0, 5, 3, "4", true, ',', false, 0},
        {1, 1, 1, "4", true, 'e', false, 0},
        {3, 3, 1, "12", true, 'E', false, 0},
        {0, 5, 3, "12345678", false, '9', false, 0}, // echo rows always measure the editor
        {0, 6, 1, "12345678", false, '9', true, '9'},   // a cell just entered starts from nothing
        {0, 6, 1, "12345678", true, '9', false, 0},
        {0, 6, 1, "1234567", true, '8', true, '8'},
        {9, 1, 1, "1234567890", true, '1', true, '1'},
        {9, 1, 1, "12345678901", true, '1', false, 0},
        {10, 1, 1, "1234567890123456", true, '1', true, '1'},
        {10, 1, 1, "12345678901234567", true, '1', false, 0},
        {3, 3, 1, "12345678", true, '.', false, 0},
        // minus: stage rows from 5 on, load-step clearances, NIST tables; never twice
        {1, 5, 1, "", true, '-', true, '-'},
        {1, 4, 1, "", true, '-', false, 0},
        {1, 7, 1, "-5", true, '-', false, 0},
        {7, 3, 2, "", true, '-', true, '-'},
        {10, 1, 3, "", true, '-', true, '-'},
        {2, 1, 1, "", true, '-', false, 0},
        {0, 19, 1, "", true, '-', true, '-'},
        {0, 25, 1, "-", true, '-', false, 0},
        {0, 26, 1, "", true, '-', false, 0},
        // cylinder rows
        {0, 2, 1, "", true, '6', true, '6'},
        {0, 2, 1, "", true, '7', false, 0},
        {0, 2, 1, "2", true, '3', false, 0},
        {0, 2, 1, "0", true, '5', true, '5'},
        {0, 3, 1, "1", true, '0', true, '0'},
        {0, 3, 1, "1", true, '1', false, 0},
        {0, 3, 1, "10", true, '0', true, '0'}, // only the first character and the key are tested
        {0, 3, 1, "", true, 'a', false, 0},
        {0, 9, 1, "", true, 'y', true, 'Y'},
        {0, 14, 2, "Y", true, 'n', true, 'N'},
        {0, 9, 1, "", true, 'x', false, 0},
        {0, 8, 1, "4", true, '/', true, '/'},
        {0, 8, 1, "4/2", true, '/', false, 0},
        {0, 5, 1, "4", true, '/', false, 0},
        {0, 12, 1, "1.5/1", true, '.', true, '.'}, // row 12 holds up to two points in all
        {0, 12, 1, "1.5", true, '.', true, '.'},
        {0, 12, 1, "1.5/1.2", true, '.', false, 0},
        {5, 12, 10, "0.5", true, '.', true, '.'},  // in every table
        {0, 17, 1, "1.5/1", true, '.', true, '.'},  // so does the discharge pair of the cylinder table
        {0, 17, 1, "4.25/3.7", true, '5', true, '5'},
        {0, 17, 1, "1.5/1.2", true, '.', false, 0},
        {0, 18, 1, "1.5", true, '.', false, 0},    // other rows one
        {3, 17, 1, "1.5", true, '.', false, 0},
        {0, 12, 1, "1.25/1.2", true, '5', true, '5'},
        {0, 12, 1, "4.25/3.7", true, '5', true, '5'},  // the digit limit counts each value of the pair
        // load-step tables
        {4, 1, 3, "", true, 'q', true, 'X'},
        {4, 1, 1, "", true, 'a', false, 0},
        {4, 1, 1, "1A", true, 'B', false, 0},
        {4, 1, 1, "1", true, 'b', true, 'B'},
        {4, 1, 1, "1A", true, ' ', true, ' '},
        {4, 1, 1, "1", true, '1', false, 0},
        {4, 2, 2, "h1", true, '2', false, 0},
        {4, 2, 2, "h1", true, '0', true, '0'},
        {4, 2, 2, "", true, '5', false, 0},
        {7, 3, 1, "", true, '"', false, 0},
        {7, 3, 1, "", true, 'a', true, 'a'},
        {7, 3, 2, "", true, 'a', false, 0},
        {9, 2, 1, "", true, 'x', false, 0},
    };
    for (const KeyCase& k : cases) {
        SCOPED_TRACE(testing::Message() << "table " << k.table << " row " << k.row << " text '"
                                        << k.text << "' key '" << k.key << "'");
        const GridKeyVerdict v = Ask(k);
        EXPECT_EQ(v.accept, k.accept);
        if (k.accept) {
            EXPECT_EQ(v.key, k.result);
        }
    }
}

TEST(GridKeyRules, BackspaceAlwaysPasses)
{
    for (int table : {0, 1, 2, 3, 4, 5, 7, 9, 10}) {
        GridKeyInput in;
        in.table = table;
        in.row = 2;
        in.col = 3;
        in.text = QStringLiteral("x");
        EXPECT_TRUE(MainGridKeyAllowed(in, KeyBackspace).accept) << table;
    }
}

TEST(GridKeyRules, TypedSequences)
{
    EXPECT_EQ(Type(4, 1, 1, "1a 10b"), "1A 10B");
    EXPECT_EQ(Type(4, 1, 1, "1AB 1B"), "1A 1B");
    EXPECT_EQ(Type(4, 1, 1, "1#a b", true), "1#a b"); // LS Entry Mode types freely
    EXPECT_EQ(Type(4, 1, 2, "h1 c10"), "h1 c10");
    EXPECT_EQ(Type(4, 1, 2, "h12"), "h1");
    EXPECT_EQ(Type(4, 1, 3, "ab"), "X");
    EXPECT_EQ(Type(0, 3, 1, "100"), "100");
    EXPECT_EQ(Type(0, 3, 1, "11"), "1");
    EXPECT_EQ(Type(0, 6, 1, "123456789"), "12345678");
    EXPECT_EQ(Type(0, 9, 1, "yn"), "N"); // one letter, never "YN"
    // Both valve rows of a pair take two quarter-inch nose diameters.
    EXPECT_EQ(Type(0, 12, 1, "4.25/3.75"), "4.25/3.75");
    EXPECT_EQ(Type(0, 17, 2, "4.25/3.75"), "4.25/3.75");
    EXPECT_EQ(Type(2, 1, 1, "4,5e3"), "453");
}

// The gas-data tables hold coefficients such as -1.2E-4: typed key by key
// they keep their exponent, never turning into another number (-1.24).
TEST(GridKeyRules, GasDataCoefficientsKeepTheirExponent)
{
    const std::pair<const char*, const char*> typed[] = {
        {"-1.2E-4", "-1.2E-4"}, {"2.5e-5", "2.5E-5"}, {"1.5E+3", "1.5E+3"}, {"3e8", "3E8"},
        {"E5", "5"},                // the letter only after a digit
        {"1.2E-4E", "1.2E-4"},      // once
        {"1.2E-.4", "1.2E-4"},      // no point in the exponent
        {"1.2E--4", "1.2E-4"},      // one sign after the letter
        {"1.2E4-", "1.2E4"},        // and only right after it
        {"-0.00012", "-0.00012"},
    };
    for (int table : {9, 10})
        for (const auto& [keys, want] : typed)
            EXPECT_EQ(Type(table, 1, 1, keys), QString::fromLatin1(want)) << "table " << table << " keys " << keys;
}

TEST(GridKeyRules, BookkeepingEvenWhenTheRowRefuses)
{
    GridKeyInput in;
    in.table = 0;
    in.row = 2;
    in.col = 1;
    const GridKeyVerdict point = MainGridKeyAllowed(in, '.');
    EXPECT_FALSE(point.accept);
    EXPECT_TRUE(point.typed);
    in.table = 1;
    in.row = 5;
    EXPECT_FALSE(MainGridKeyAllowed(in, '-').typed); // a minus does no bookkeeping
    in.table = 4;
    in.col = 1;
    EXPECT_FALSE(MainGridKeyAllowed(in, '1').typed); // load-step text is not a number
}

TEST(GridKeyRules, EchoIntoTheOtherEnd)
{
    GridKeyInput in;
    in.table = 0;
    in.row = 5; // bore
    in.col = 3; // cylinder 2, head end
    in.text = QStringLiteral("4.");
    GridKeyVerdict v = MainGridKeyAllowed(in, '5');
    ASSERT_EQ(v.writes.size(), 1u);
    EXPECT_EQ(v.writes[0].row, 5);
    EXPECT_EQ(v.writes[0].col, 4);
    EXPECT_EQ(v.writes[0].text, "4.5");

    in.col = 4; // crank end echoes into the head end; the selection is replaced
    in.text = QStringLiteral("123");
    in.selStart = 1;
    in.selLength = 1;
    v = MainGridKeyAllowed(in, '9');
    ASSERT_EQ(v.writes.size(), 1u);
    EXPECT_EQ(v.writes[0].col, 3);
    EXPECT_EQ(v.writes[0].text, "193");

    in = GridKeyInput{};
    in.table = 0;
    in.row = 19;
    in.col = 1;
    EXPECT_TRUE(MainGridKeyAllowed(in, '-').writes.empty()); // a sign alone is not echoed
    in.row = 6;                                              // rod: per end, no echo
    EXPECT_TRUE(MainGridKeyAllowed(in, '1').writes.empty());
    in.row = 5;
    EXPECT_TRUE(MainGridKeyAllowed(in, 'x').writes.empty()); // refused: nothing written
}

TEST(GridKeyRules, BypassLettersSetTheOtherRow)
{
    GridKeyInput in;
    in.table = 0;
    in.row = 9;
    in.col = 5;
    const GridKeyVerdict v = MainGridKeyAllowed(in, 'y');
    ASSERT_EQ(v.writes.size(), 1u);
    EXPECT_EQ(v.writes[0].row, 14);
    EXPECT_EQ(v.writes[0].col, 5);
    EXPECT_EQ(v.writes[0].text, "N");
    in.row = 14;
    EXPECT_EQ(MainGridKeyAllowed(in, 'n').writes.at(0).text, "Y");
}
