// The report texts of the Reports tab, the saved-point lines and the
// load-step summary.  Whole reports are compared with golden texts in
// golden/ (lines there end LF; the reports end every line CR LF).
#include "mainwindow/PointLine.h"
#include "mainwindow/ReportText.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

using namespace zolt;

namespace {

// ASSERT_TRUE needs a void function, so a missing file only records a failure here. readAll then
// gives an empty text and the comparison in the caller fails too, naming no file; the streamed
// name does that.
QString Golden(const char* name)
{
    // The macro has to expand to a string literal that ends in a slash, because the relative path
    // is joined straight onto it at compile time. The file is opened without QIODevice::Text, so
    // its line ends reach the comparison unchanged.
    QFile f(QStringLiteral(ZOLT_SOURCE_DATA_DIR "../tests/mainwindow/golden/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(f.readAll());
}

//! The report with LF line ends, after checking that every line ends CR LF.
QString Lf(const QString& report)
{
    QString t = report;
    // The pairs go first, so a CR that is still there afterwards cannot belong to a CR LF.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_FALSE(t.contains(QLatin1Char('\r'))) << "a lone CR";
    // Each LF now in t was either part of a pair or stood alone in the report. The text "a\r\nb\n"
    // gives two LF against one pair and fails, so one bare LF is enough to be noticed.
    EXPECT_EQ(t.count(QLatin1Char('\n')), report.count(QStringLiteral("\r\n"))) << "a line not ended CR LF";
    return t;
}

// Empty parts are kept, so list indexes equal zero-based line numbers. A report that ends CR LF
// yields one empty string as the last entry.
QStringList Lines(const QString& report) { return Lf(report).split(QLatin1Char('\n')); }

// Date and time are fixed, so the golden texts do not depend on the clock. The one-digit day and
// the afternoon hour also exercise the zero padding and the 12-hour form: 14:07:09 has to print as
// 02:07:09 PM.
ReportHeaderValues Header()
{
    ReportHeaderValues h;
    h.UnitName = QStringLiteral("Ridge Station Unit 3");
    h.FrameName = QStringLiteral("KX-4 Frame");
    h.User = QStringLiteral("engineer");
    h.Date = ReportDate(QDate(2024, 3, 5));
    h.Time = ReportTime(QTime(14, 7, 9));
    return h;
}

// Row 0 holds the headings and column 0 the captions. The column count comes from the first row
// alone, so the list must not be empty and no later row may be shorter than the first.
TableText Table(const std::vector<QStringList>& rows)
{
    TableText t(int(rows.size()), int(rows.front().size()));
    for (int r = 0; r < t.Rows; ++r)
        for (int c = 0; c < t.Cols; ++c)
            t.Set(r, c, rows[std::size_t(r)][c]);
    return t;
}

// This is the base case for the general report. Tests take a copy and change a few fields, so a
// change here also changes what golden/general_report.txt must contain.
GeneralReportValues General()
{
    GeneralReportValues v;
    v.Header = Header();
    v.MakerCode = 2;
    v.UnitName = v.Header.UnitName;
    v.Maker = QStringLiteral("2: Maker B");
    v.Stages = QStringLiteral("2");
    v.Cylinders = QStringLiteral("2");
    v.Throws = QStringLiteral("2");
    v.AtmosphericPressure = QStringLiteral("14.4");
    v.BasePressure = QStringLiteral("14.73");
    v.BaseTemperature = QStringLiteral("60");
    v.MinSuctionVolEff = QStringLiteral("15");
    v.Stroke = QStringLiteral("5");
    v.RatedSpeed = QStringLiteral("1400");
    v.MinSpeed = QStringLiteral("700");
    v.RatedBHP = QStringLiteral("1380");
    v.FrameFriction = QStringLiteral("0");
    v.AuxiliaryLoad = QStringLiteral("25");
    v.ConRodLength = QStringLiteral("11");
    v.MechEfficiency = QStringLiteral("95");
    v.FrameName = v.Header.FrameName;
    // The strings are minimum and maximum in turn. Ranges[0] and [1] are the suction pressure
    // line, 50 to 250, and Ranges[2] and [3] the discharge pressure line, 600 to 1100; later tests
    // override single entries by these indexes.
    v.Ranges = {QStringLiteral("50"),  QStringLiteral("250"), QStringLiteral("600"), QStringLiteral("1100"),
                QStringLiteral("900"), QStringLiteral("1400"), QStringLiteral("80"), QStringLiteral("100"),
                QStringLiteral("60"),  QStringLiteral("100"), QStringLiteral("110"), QStringLiteral("120")};
    v.StageCooled[2] = true;
    v.GasMethodName = QStringLiteral("Redlich-Kwong Method");
    v.Humidity = QStringLiteral("0");
    v.GasK = QStringLiteral("1.27");
    v.SpecificGravity = QStringLiteral("0.65");
    v.MoleWeight = QStringLiteral("18.8");
    v.CriticalPressure = QStringLiteral("668");
    v.CriticalTemperature = QStringLiteral("375");
    // The list mixes an ordinary entry, a zero fraction and a name of 44 characters, so the golden
    // text fixes how each of them is laid out.
    v.Components = {{QStringLiteral("Methane"), QStringLiteral("0.92")},
                    {QStringLiteral("Ethane"), QStringLiteral("0")},
                    {QStringLiteral("A component name far longer than thirty-four"), QStringLiteral("0.08")}};
    v.CompositionTotal = QStringLiteral("1.0000");
    // The clearance of 12 characters does not fit a cell 9 wide, so the golden text also covers a
    // table that has to widen.
    v.CylinderTable = Table({{"", "1 HE", "1 CE", "2 HE", "2 CE"},
                             {"Bore (in)", "13.5", "13.5", "8.25", "8.25"},
                             {"Hidden row", "x", "x", "x", "x"},
                             {"Clearance (%)", "12.345678901", "18", "15", "16"}});
    // A height of zero marks a row as hidden. The throw table below carries the same mark but is
    // treated differently, so the two settings belong together.
    v.CylinderTable.RowHeights[2] = 0;
    v.StageTable = Table({{"", "Stage 1", "Stage 2"}, {"Pressure Drop (%)", "2", "2"}});
    v.ThrowTable = Table({{"", "Throw 1", "Throw 2"}, {"Rod Dia. (in)", "2.25", "2.25"}});
    v.ThrowTable.RowHeights[1] = 0; // hidden throw rows are printed all the same
    v.SideStreamOutNote = true;
    return v;
}

} // namespace

// The two fields cut at opposite ends: LeftField keeps the start of a long text, RightField keeps
// the end. A number put through RightField would lose its leading digits, as "abcdefg" in 5
// becomes "cdefg", which is why the reports must widen a column before they fill it.
TEST(ReportFields, AlignAndCut)
{
    EXPECT_EQ(LeftField(QStringLiteral("abc"), 5), QStringLiteral("abc  "));
    EXPECT_EQ(LeftField(QStringLiteral("abcdefg"), 5), QStringLiteral("abcde"));
    EXPECT_EQ(RightField(QStringLiteral("abc"), 5), QStringLiteral("  abc"));
    EXPECT_EQ(RightField(QStringLiteral("abcdefg"), 5), QStringLiteral("cdefg"));
    EXPECT_EQ(ReportDate(QDate(2024, 3, 5)), QStringLiteral("05-Mar-2024"));
    EXPECT_EQ(ReportTime(QTime(14, 7, 9)), QStringLiteral("02:07:09 PM"));
    // A 12-hour clock has no hour zero. Half past midnight has to read 12:30 AM and a second past
    // noon 12:00:01 PM, the two places where a plain hour modulo 12 would print 00.
    EXPECT_EQ(ReportTime(QTime(0, 30, 0)), QStringLiteral("12:30:00 AM"));
    EXPECT_EQ(ReportTime(QTime(12, 0, 1)), QStringLiteral("12:00:01 PM"));
}

TEST(ReportHeader, ColumnsHoldWhateverTheNames)
{
    ReportHeaderValues h = Header();
    // At 45 characters this name comes close to the column where the right-hand part of the
    // heading starts, so it shows whether a name can push that part along.
    h.UnitName = QStringLiteral("An exceptionally long unit name for a station");
    const QStringList l = Lines(ReportHeader(h));
    // The lines below are read by index, so the test has to stop here if the heading is too short.
    ASSERT_GE(l.size(), 4);
    EXPECT_EQ(l[0].indexOf(QStringLiteral("Report by Zolt\u2122, ")), 50); // column 51
    EXPECT_EQ(l[1].indexOf(QStringLiteral("USER: engineer")), 50);
    EXPECT_EQ(l[2], QStringLiteral("   TIME: 02:07:09 PM"));
    EXPECT_EQ(l[3], QString());
}

TEST(GeneralReport, MatchesGoldenText)
{
    const QString text = GeneralReportText(General());
    EXPECT_EQ(Lf(text), Golden("general_report.txt"));
    const QStringList l = Lines(text);
    // The golden comparison above already covers the whole text. These checks state two layout
    // rules on their own, so a failure shows which rule broke, and they still hold the rules when
    // the golden file is replaced.
    for (const QString& line : l) {
        if (line.contains(QStringLiteral(" to   ")) && !line.contains(QStringLiteral("(Min to Max)"))) {
            EXPECT_EQ(line.indexOf(QStringLiteral(" to   ")), 44) << line.toStdString(); // column 45
        }
        if (line.startsWith(QStringLiteral("   =="))) {
            // The margin is 3 blanks and the rule 106 characters. The load-step report uses a rule
            // of 156 instead, so the widths cannot be shared.
            EXPECT_EQ(line.size(), 3 + 106);
        }
    }
    EXPECT_TRUE(l.contains(QStringLiteral("         Rated Brake Horsepower (BHP: 1380")));
}

TEST(GeneralReport, MakerFourCylinderBlocksAndGenericGas)
{
    GeneralReportValues v = General();
    // For this maker code the report is expected to carry the minimum discharge volumetric
    // efficiency and the maximum allowed load per throw, both checked below.
    v.MakerCode = 4;
    v.GenericComposition = true;
    v.SideStreamOutNote = false;
    v.Ranges[0] = QStringLiteral("123456789"); // kept whole
    // Ten cylinders: three column blocks; only the shown columns count.
    v.CylinderTable = TableText(2, 21);
    // Each cell holds its own column number, so the last figure on a printed line tells where its
    // block stopped. Twenty end columns at eight to a block stop at 8, 16 and 20.
    for (int c = 1; c <= 20; ++c)
        v.CylinderTable.Set(1, c, QString::number(c));
    v.CylinderTable.Set(1, 0, QStringLiteral("Bore"));
    const QString text = GeneralReportText(v);
    const QStringList l = Lines(text);
    EXPECT_TRUE(l.contains(QStringLiteral("     Minimum Discharge Volumetric Efficiency: 10%")));
    EXPECT_TRUE(text.contains(QStringLiteral("Maximum Allow Load per Throw (HP): 0")));
    EXPECT_TRUE(l.contains(QStringLiteral("               Gas composition not entered. Generic method used.")));
    // With the generic gas the component table gives way to a single sentence, so its total line
    // must be gone too.
    EXPECT_FALSE(text.contains(QStringLiteral("TOTAL: ")));
    EXPECT_FALSE(text.contains(QStringLiteral("Dynamic Side Stream Out")));
    EXPECT_TRUE(text.contains(QStringLiteral("Suction Pressure (psig): 123456789 to   250")));
    const int first = l.indexOf(QStringLiteral("CYLINDER DATA:").prepend(ReportMargin));
    // indexOf gives -1 when the title is missing, and the offsets below would then read unrelated
    // lines or run outside the list.
    ASSERT_GT(first, 0);
    // Title, rule, block 1 (two rows), empty, block 2, empty, block 3.
    EXPECT_TRUE(l[first + 3].endsWith(QStringLiteral("        8")));
    EXPECT_EQ(l[first + 4], QString());
    // Block 2 begins at first + 5 with its heading row, which is blank here because row 0 was
    // never filled. Its figures 9 to 16 follow on the next line.
    EXPECT_TRUE(l[first + 6].endsWith(QStringLiteral("       16")));
    EXPECT_EQ(l[first + 7], QString());
    EXPECT_TRUE(l[first + 9].endsWith(QStringLiteral("       19       20")));
    // The sum is margin 3, label field 34 and four cells of 9, in all 73. The last block is
    // therefore not padded out to the width of eight columns.
    EXPECT_EQ(l[first + 9].size(), 3 + 34 + 4 * 9);
}

TEST(GeneralReport, LongCylinderCaptionsAreKeptWhole)
{
    // The nose-diameter captions are longer than the 34 characters of the
    // label field: the field of the table grows so that they keep their
    // start, and the cells of every row stay in line.
    GeneralReportValues v = General();
    // The longer caption has 38 characters, so the label field becomes 38 wide instead of 34. With
    // the margin of 3 the cells start after 41 characters, and a line with two cells of 9 is 59
    // long.
    v.CylinderTable = Table({{"", "1 HE", "1 CE"},
                             {"Suct: Valve Nose Diam. [/Deact] (in):", "2.5", "2.5"},
                             {"Disch: Valve Nose Diam. [/Deact] (in):", "2.75", "2.75"},
                             {"Bore (in)", "13.5", "13.5"}});
    const QStringList l = Lines(GeneralReportText(v));
    const int first = l.indexOf(QStringLiteral("CYLINDER DATA:").prepend(ReportMargin));
    ASSERT_GT(first, 0);
    EXPECT_EQ(l[first + 2], QStringLiteral("                                              1 HE     1 CE"));
    EXPECT_EQ(l[first + 3], QStringLiteral("    Suct: Valve Nose Diam. [/Deact] (in):      2.5      2.5"));
    EXPECT_EQ(l[first + 4], QStringLiteral("   Disch: Valve Nose Diam. [/Deact] (in):     2.75     2.75"));
    EXPECT_EQ(l[first + 5], QStringLiteral("                                Bore (in)     13.5     13.5"));
}

// The table is set up so that each rule for leaving something out meets at least one row: a hidden
// column, a device without volumes and a load step made of blanks. The result is compared as a
// whole.
TEST(LoadStepReport, StandardMethodMatchesGoldenText)
{
    LoadStepReportValues v;
    v.Header = Header();
    v.NumCylinders = 3;
    // Four columns per cylinder; only 4c-3 and 4c-1 are shown.
    v.Devices = TableText(6, 13);
    // A width of zero hides a column. With c from 1, the remainders 1 and 3 pick the first and
    // third column of each group of four, so three cylinders show six columns.
    for (int c = 1; c <= 12; ++c)
        v.Devices.ColWidths[std::size_t(c)] = (c % 4 == 1 || c % 4 == 3) ? 1 : 0;
    for (int c = 1; c <= 12; ++c) {
        // Integer division turns a column into its cylinder: columns 1 to 4 give 1, column 5 gives
        // 8 / 4 = 2 and column 12 gives 15 / 4 = 3.
        v.Devices.Set(0, c, QStringLiteral("Cyl %1").arg((c + 3) / 4));
        v.Devices.Set(1, c, c % 4 == 1 ? QStringLiteral("HE") : QStringLiteral("CE"));
    }
    // Row 2 of this table is only a separator. The report draws its own rule there, so devices
    // start at row 3.
    v.Devices.Set(2, 0, QStringLiteral("---"));
    v.Devices.Set(3, 0, QStringLiteral("A"));
    v.Devices.Set(3, 1, QStringLiteral("120.5"));
    v.Devices.Set(4, 0, QStringLiteral("B")); // no volume anywhere: left out
    v.Devices.Set(4, 2, QStringLiteral("99"));   // a hidden column does not count
    v.Devices.Set(5, 0, QStringLiteral("C"));
    // Column 11 is the second shown column of cylinder 3, since 11 % 4 is 3 and 14 / 4 is 3. One
    // figure in a shown column is enough to keep device C.
    v.Devices.Set(5, 11, QStringLiteral("40"));
    // Step 2 has a definition of 85 characters, and step 3 holds nothing but blanks, which is not
    // the same as an empty string and so needs its own case.
    v.Sequence = Table({{"LS #", "", ""},
                        {"1", "Full load", ""},
                        {"2", QString(85, QLatin1Char('A')), "HE1"},
                        {"3", "  ", " "}});
    const QString text = LoadStepReportText(v);
    EXPECT_EQ(Lf(text), Golden("loadstep_standard.txt"));
    for (const QString& line : Lines(text))
        if (line.startsWith(QStringLiteral("   =="))) {
            EXPECT_EQ(line.size(), 3 + 156);
        }
}

// Both methods split their columns after sixteen, but differ at the split. The standard method
// puts an empty line between blocks and repeats its headings, while the alternate method goes
// straight on with the same steps and their next figures.
TEST(LoadStepReport, StandardSecondBlockAndAlternateMethod)
{
    LoadStepReportValues v;
    v.Header = Header();
    v.NumCylinders = 10;
    v.Devices = TableText(4, 41);
    for (int c = 1; c <= 40; ++c)
        v.Devices.ColWidths[std::size_t(c)] = (c % 4 == 1 || c % 4 == 3) ? 1 : 0;
    v.Devices.Set(0, 0, QStringLiteral("Dev"));
    v.Devices.Set(0, 1, QStringLiteral("one"));
    // Ten cylinders show twenty columns. The first sixteen are cylinders 1 to 8, so table column
    // 33, the first of cylinder 9, must open the second block.
    v.Devices.Set(0, 33, QStringLiteral("nine"));
    v.Devices.Set(3, 0, QStringLiteral("A"));
    v.Devices.Set(3, 1, QStringLiteral("5"));
    v.Devices.Set(3, 37, QStringLiteral("7"));
    const QStringList l = Lines(LoadStepReportText(v));
    // Second block: an empty line, the heading row, the rule in place of row 2
    // and the device row with blanks (no "-") for empty cells.
    const int second = int(l.indexOf(ReportMargin + RightField("Dev", 6) + RightField("nine", 9) + QString(27, ' ')));
    ASSERT_GT(second, 0);
    EXPECT_EQ(l[second - 1], QString());
    EXPECT_EQ(l[second + 1], RuleLine(156));
    // The second block shows columns 33, 35, 37 and 39. The figure in 37 therefore has two blank
    // cells of 9 before it and one after it.
    EXPECT_EQ(l[second + 2], ReportMargin + RightField("A", 6) + QString(18, ' ') + RightField("7", 9) + QString(9, ' '));
    EXPECT_EQ(l[second + 3], RuleLine(156));
    // Of the sixteen cells in the first block only the first has a figure. The other fifteen print
    // a dash, right-aligned in 9 characters.
    QString dashes;
    for (int i = 0; i < 15; ++i)
        dashes += QString(8, ' ') + "-";
    // The last device row of the first block stands two lines above the second heading, with only
    // the empty line between. The first block thus has no closing rule of its own.
    EXPECT_EQ(l[second - 2], ReportMargin + RightField("A", 6) + RightField("5", 9) + dashes);

    LoadStepReportValues a;
    a.Header = Header();
    a.StandardMethod = false;
    // Rows 0 and 1 are headings and steps start at row 2. Column 0 is the step number, column 1
    // the name, and columns 2 to 21 hold twenty clearance figures.
    a.Clearances = TableText(5, 22);
    a.Clearances.Set(2, 0, QStringLiteral("1"));
    a.Clearances.Set(2, 1, QStringLiteral("Full load"));
    a.Clearances.Set(2, 2, QStringLiteral("12.5"));
    // The first block takes columns 2 to 17, so column 18 is the first figure of the second block.
    // That is why 30 is expected directly after the repeated name of step 1.
    a.Clearances.Set(2, 18, QStringLiteral("30"));
    a.Clearances.Set(3, 0, QStringLiteral("2"));
    // Blank cells deactivate every end: the named step is listed all the same.
    a.Clearances.Set(3, 1, QStringLiteral("all ends idle"));
    a.Clearances.Set(4, 0, QStringLiteral("3")); // neither name nor figure: no load step
    const QStringList al = Lines(LoadStepReportText(a));
    const int title = int(al.indexOf(QStringLiteral("   LOAD STEP DATA: (Alternate Method)")));
    ASSERT_GT(title, 0);
    EXPECT_EQ(al[title + 3], ReportMargin + RightField("1", 6) + RightField("Full load", 40) + RightField("12.5", 9) +
                                 QString(15 * 9, QLatin1Char(' ')));
    EXPECT_EQ(al[title + 4], ReportMargin + RightField("2", 6) + RightField("all ends idle", 40) +
                                 QString(16 * 9, QLatin1Char(' ')));
    EXPECT_EQ(al[title + 5], ReportMargin + RightField("1", 6) + RightField("Full load", 40) + RightField("30", 9) +
                                 QString(3 * 9, QLatin1Char(' ')));
    EXPECT_EQ(al[title + 6], ReportMargin + RightField("2", 6) + RightField("all ends idle", 40) +
                                 QString(4 * 9, QLatin1Char(' ')));
    EXPECT_EQ(al[title + 7], QString()); // the end of the text
}

namespace {

// Values that fill or overflow a report field: ten and more characters, eight
// significant digits, a negative number, a trace, two figures in one cell and
// one that fills a 9-character field exactly.
const QStringList LongValues = {QStringLiteral("1250.12345"), QStringLiteral("17.7173913"),
                                QStringLiteral("12345678"),   QStringLiteral("-0.5"),
                                QStringLiteral("0.00004"),    QStringLiteral("4.125/3.875"),
                                QStringLiteral("123456.125"), QStringLiteral("123456.12"),
                                QStringLiteral("-1234.5678")};

// The index wraps round, so a test may count past the nine entries: LongValue(9) is "1250.12345"
// again.
QString LongValue(int i) { return LongValues[i % LongValues.size()]; }

//! The words of a list joined by single blanks.
std::string Words(const QStringList& words) { return words.join(QLatin1Char(' ')).toStdString(); }

//! The blank-separated words after `label` on the first line of `lines` that holds it.
std::string WordsAfter(const QStringList& lines, const QString& label)
{
    // The first line holding the label wins, so callers pass labels specific enough not to match
    // earlier text. Runs of blanks are dropped, which makes the result independent of column
    // widths, yet two cells that touch come out as one word and fail the comparison. A missing
    // label returns a sentence, so the failure message explains itself.
    for (const QString& l : lines) {
        const int at = int(l.indexOf(label));
        if (at >= 0)
            return Words(l.mid(at + label.size()).split(QLatin1Char(' '), Qt::SkipEmptyParts));
    }
    return "(no line holds " + label.toStdString() + ")";
}

} // namespace

// Every number a report prints reads back as the value it stands for: a long
// value widens its column instead of losing its start or touching its
// neighbour.
TEST(ReportNumbers, GeneralReportReadsBackEveryCell)
{
    GeneralReportValues v = General();
    v.Ranges[0] = QStringLiteral("1200.375");
    v.Ranges[2] = QStringLiteral("-12.5");
    v.CylinderTable = Table({{"", "1 HE", "1 CE", "2 HE", "2 CE"},
                             {"Volume (in3)", LongValue(0), LongValue(1), LongValue(2), LongValue(3)},
                             {"Clearance (%)", LongValue(4), LongValue(5), LongValue(6), LongValue(7)},
                             {"Bore (in)", "13.5", LongValue(8), "8.25", "8.25"}});
    v.StageTable = Table({{"", "Stage 1", "Stage 2"}, {"Pressure Drop (%)", LongValue(5), LongValue(6)}});
    v.ThrowTable = Table({{"", "Throw 1", "Throw 2"}, {"Weights for Pin Reversal (lbs):", LongValue(6), LongValue(7)}});
    const QStringList l = Lines(GeneralReportText(v));
    // The heading row is skipped because its caption is empty, and an empty label would match the
    // first line of the report.
    for (int r = 1; r < v.CylinderTable.Rows; ++r) {
        QStringList cells;
        for (int c = 1; c < v.CylinderTable.Cols; ++c)
            cells << v.CylinderTable.Cell(r, c);
        EXPECT_EQ(WordsAfter(l, v.CylinderTable.Cell(r, 0)), Words(cells));
    }
    EXPECT_EQ(WordsAfter(l, QStringLiteral("Pressure Drop (%)")), Words(QStringList({LongValue(5), LongValue(6)})));
    EXPECT_EQ(WordsAfter(l, QStringLiteral("Weights for Pin Reversal (lbs):")),
              Words(QStringList({LongValue(6), LongValue(7)})));
    EXPECT_EQ(WordsAfter(l, QStringLiteral("Suction Pressure (psig):")), "1200.375 to 250");
    EXPECT_EQ(WordsAfter(l, QStringLiteral("Discharge Pressure (psig):")), "-12.5 to 1100");
    // The columns stay in line: every row of a block ends in the same column,
    // and " to   " starts in the same column on every range line.
    const int volume = int(l.indexOf(QRegularExpression(QStringLiteral(".*Volume \\(in3\\).*"))));
    // QStringList matches a regular expression against the entire string, hence the .* on both
    // sides. The index must be above zero because the heading row just before it is read as well.
    ASSERT_GT(volume, 0);
    EXPECT_EQ(l[volume - 1].size(), l[volume].size());
    EXPECT_EQ(l[volume + 1].size(), l[volume].size());
    EXPECT_EQ(l[volume + 2].size(), l[volume].size());
    // The column cannot be the usual 44 here, because the long minimum 1200.375 may push it to the
    // right. The first range line sets the expected column and the others have to agree with it.
    int to = -1;
    for (const QString& line : l)
        if (line.contains(QStringLiteral(" to   ")) && !line.contains(QStringLiteral("(Min to Max)"))) {
            if (to < 0)
                to = int(line.indexOf(QStringLiteral(" to   ")));
            EXPECT_EQ(line.indexOf(QStringLiteral(" to   ")), to) << line.toStdString();
        }
}

TEST(ReportNumbers, LoadStepReportsReadBackEveryCell)
{
    LoadStepReportValues v;
    v.Header = Header();
    v.NumCylinders = 2;
    v.Devices = TableText(5, 9);
    for (int c = 1; c <= 8; ++c) {
        v.Devices.ColWidths[std::size_t(c)] = (c % 4 == 1 || c % 4 == 3) ? 1 : 0;
        v.Devices.Set(0, c, QStringLiteral("Cyl %1").arg((c + 3) / 4));
        v.Devices.Set(1, c, c % 4 == 1 ? QStringLiteral("HE") : QStringLiteral("CE"));
    }
    v.Devices.Set(3, 0, QStringLiteral("A"));
    v.Devices.Set(3, 1, LongValue(0));
    v.Devices.Set(3, 3, LongValue(7));
    v.Devices.Set(3, 5, LongValue(2));
    v.Devices.Set(4, 0, QStringLiteral("B"));
    v.Devices.Set(4, 7, LongValue(4));
    // The definition is 83 characters long, with 10A in the last three places. A cut at 80 would
    // remove exactly that part, and the word comparison below would show it.
    const QString longDefinition = QStringLiteral("1A2A") + QString(76, QLatin1Char(' ')) + QStringLiteral("10A");
    v.Sequence = Table({{"LS #", "", ""}, {"1", "1A2A", ""}, {"2", longDefinition, "h1c2"}});
    const QStringList l = Lines(LoadStepReportText(v));
    // The blanks in the label keep it from matching a letter A inside a word. Columns 1, 3, 5 and
    // 7 are shown and row A fills the first three, so the fourth reads back as a dash.
    EXPECT_EQ(WordsAfter(l, QStringLiteral("   A ")), Words(QStringList({LongValue(0), LongValue(7), LongValue(2), "-"})));
    EXPECT_EQ(WordsAfter(l, QStringLiteral("   B ")), Words(QStringList({"-", "-", "-", LongValue(4)})));
    EXPECT_EQ(WordsAfter(l, QStringLiteral("   2  ")), Words(QStringList({"1A2A", "10A", "h1c2"})));

    LoadStepReportValues a;
    a.Header = Header();
    a.StandardMethod = false;
    a.Clearances = TableText(4, 6);
    a.Clearances.Set(2, 0, QStringLiteral("1"));
    a.Clearances.Set(2, 1, QStringLiteral("Unloaded"));
    a.Clearances.Set(3, 0, QStringLiteral("2"));
    // The name has exactly 40 characters, the width of the name field, so it has no padding and
    // must not lose its end.
    a.Clearances.Set(3, 1, QStringLiteral("Forty characters of name fill this field"));
    for (int c = 2; c <= 5; ++c) {
        a.Clearances.Set(2, c, LongValue(c));
        // Row 3 takes the values from index 6 to 9, and the last wraps round to index 0. Between
        // them the two rows cover every entry except index 1.
        a.Clearances.Set(3, c, LongValue(c + 4));
    }
    const QStringList al = Lines(LoadStepReportText(a));
    EXPECT_EQ(WordsAfter(al, QStringLiteral("Unloaded")),
              Words(QStringList({LongValue(2), LongValue(3), LongValue(4), LongValue(5)})));
    EXPECT_EQ(WordsAfter(al, QStringLiteral("fill this field")),
              Words(QStringList({LongValue(6), LongValue(7), LongValue(8), LongValue(9)})));
}

TEST(AutomationReport, HeaderThenIndentedLines)
{
    // Without lines the report is the heading and nothing more. With a line, the text gets the
    // margin and its own CR LF, and an empty line separates it from the heading.
    EXPECT_EQ(AutomationReportText(Header(), {}), ReportHeader(Header()));
    EXPECT_TRUE(AutomationReportText(Header(), {QStringLiteral("Step one")})
                    .endsWith(QStringLiteral("\r\n\r\n   Step one\r\n")));
}

namespace {

// This is the base case for the point block. Each result table has one row without figures, so the
// golden text fixes what becomes of such a row.
PointBlockValues Point()
{
    PointBlockValues v;
    v.Ps = QStringLiteral("100.0");
    v.Pd = QStringLiteral("900.0");
    v.Speed = QStringLiteral("1200");
    v.Ts1 = QStringLiteral("80.0");
    v.Torque = QStringLiteral("100");
    v.PistonSpeed = QStringLiteral("1000.0");
    v.PistonSpeedUnit = QStringLiteral("ft/min");
    v.LoadStepNumber = 3;
    v.LoadStepItem = QStringLiteral("3: HE1 open");
    v.Load = QStringLiteral("812.5");
    v.RatedLoad = QStringLiteral("1380");
    v.AllowedLoad = QStringLiteral("1380");
    v.FlowUnit = QStringLiteral("MMscfd");
    v.Flow = QStringLiteral("10.25");
    v.StageResults = Table({{"", "Stage 1", "Stage 2"}, {"Ps", "100.0", "300.0"}, {"Empty row", "", ""}});
    v.ThrowResults = Table({{"", "Comp", "Tens"}, {"1", "20,100", "18,000"}, {"2", "", ""}});
    v.EndResults = Table({{"", "Ps", "Pd"}, {"1 HE", "95.1", "310.2"}, {"1 CE", "", ""}});
    return v;
}

} // namespace

TEST(PointReport, BlockMatchesGoldenText)
{
    PointBlockValues v = Point();
    v.SideStreams = 2;
    EXPECT_EQ(Lf(PointBlockText(v)), Golden("point_block.txt"));
}

TEST(PointReport, VerdictSideStreamsAndDefinition)
{
    PointBlockValues v = Point();
    v.Invalid = true;
    v.SideStreams = 1;
    // With no colon to separate a number from a definition, the whole item is expected as the
    // definition.
    v.LoadStepItem = QStringLiteral("no colon here");
    const QString text = PointBlockText(v);
    // The CR LF in front ties the text to the start of a line, so the margin is checked too. The
    // side stream notice below asks for two of them, which means an empty line above it.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n   ***INVALID OPERATING POINT!***\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n\r\n   *** A Sidestream is Present ***\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("  Load Step # = 3         (Definition:no colon here)")));
    v.SideStreams = 0;
    EXPECT_FALSE(PointBlockText(v).contains(QStringLiteral("Sidestream")));
}

TEST(PointReport, ThrowCaptionNamesThePinReversalStep)
{
    PointBlockValues v = Point();
    v.PinReversalStep = 5;
    EXPECT_TRUE(PointBlockText(v).contains(
        QStringLiteral("\r\n\r\n   THROW RESULTS:  (Deg Rev in 5\u00B0 crank-angle steps)\r\n")));
    v.PinReversalStep = 0; // no reversal figures: the plain caption
    EXPECT_TRUE(PointBlockText(v).contains(QStringLiteral("\r\n   THROW RESULTS:\r\n")));
}

// A stage caption longer than the 20-character column widens it: the caption
// keeps its start and every row's cells stay under the stage headings.
TEST(PointReport, LongStageCaptionWidensTheColumn)
{
    PointBlockValues v = Point();
    v.StageResults = Table({{"", "Stage #1 ", "Stage #2 "},
                            {"Ps @ Gauge:", "100.0", "300.0"},
                            {"Isentropic Efficiency (%):", "78.2", "80.1"}});
    const QStringList lines = PointBlockText(v).split(QStringLiteral("\r\n"));
    // Lines are found by their trimmed start, so the search works whatever width the caption
    // column takes. An empty string means not found, which the assertion on the efficiency line
    // turns into a clear message.
    const auto line = [&](const QString& start) {
        for (const QString& l : lines)
            if (l.trimmed().startsWith(start))
                return l;
        return QString();
    };
    const QString heading = line(QStringLiteral("Stage #1"));
    const QString gauge = line(QStringLiteral("Ps @ Gauge:"));
    const QString efficiency = line(QStringLiteral("Isentropic Efficiency (%):"));
    ASSERT_FALSE(efficiency.isEmpty()) << "caption cut";
    // The caption has 26 characters, so the column grows from 20 to 26. With the margin of 3 and
    // two cells of 9 the line is 47 long, and the other two rows must match that.
    EXPECT_EQ(efficiency, QStringLiteral("   Isentropic Efficiency (%):     78.2     80.1"));
    // The cells are right-aligned in fixed fields: equal lengths, same columns.
    EXPECT_EQ(gauge.size(), efficiency.size());
    EXPECT_EQ(heading.size(), efficiency.size());
}

// The point block reads back as the values it was given, long ones included.
TEST(ReportNumbers, PointBlockReadsBackEveryCell)
{
    PointBlockValues v = Point();
    v.Speed = QStringLiteral("1200.37501");
    v.Load = QStringLiteral("12345.67891");
    v.StageResults = Table({{"", "Stage 1", "Stage 2"}, {"Suct. @ Flange:", LongValue(0), LongValue(7)}, {"Disch. @ Flange:", LongValue(2), LongValue(8)}});
    // The first figure has 17 characters, far more than a usual cell, and includes a sign and
    // thousands separators that must all survive.
    v.ThrowResults = Table({{"", "Comp", "Tens"}, {"1", "-123,456,789.1234", "18,000"}});
    v.EndResults = Table({{"", "Ps", "Pd"}, {"1 HE", LongValue(1), LongValue(3)}});
    const QStringList l = Lines(PointBlockText(v));
    EXPECT_EQ(WordsAfter(l, QStringLiteral("Speed (RPM) =")), "1200.37501 (Avg. Piston Speed: 1000.0 ft/min)");
    EXPECT_EQ(WordsAfter(l, QStringLiteral("Load (BHP) =")), "12345.67891 (Rated Load = 1380, Max Allowed Load = 1380)");
    EXPECT_EQ(WordsAfter(l, QStringLiteral("Suct. @ Flange:")), Words({LongValue(0), LongValue(7)}));
    EXPECT_EQ(WordsAfter(l, QStringLiteral("Disch. @ Flange:")), Words({LongValue(2), LongValue(8)}));
    // The throw caption is a bare digit that could match in many places. The long run of blanks
    // before it limits the match to a row where the number is right-aligned.
    EXPECT_EQ(WordsAfter(l, QStringLiteral("               1 ")), "-123,456,789.1234 18,000");
    EXPECT_EQ(WordsAfter(l, QStringLiteral("1 HE")), Words({LongValue(1), LongValue(3)}));
}

TEST(PointReport, LimitCountsTheBlockButNotTheMark)
{
    // The two lengths are added, and a sum of exactly 32000 is still accepted; 32001 asks first.
    // The mark between pages is not part of the sum.
    EXPECT_EQ(PointAdditionFor(31000, 1000), PointAddition::Append);
    EXPECT_EQ(PointAdditionFor(31001, 1000), PointAddition::AskToClear);
    EXPECT_TRUE(PointReportFullText().startsWith(QStringLiteral("Warning: Point Report is FULL!\r\n\r\n")));
}

TEST(PointReport, PagesAtTheMarks)
{
    const QString header = QStringLiteral("   PROJ\r\n\r\n");
    EXPECT_TRUE(PointReportPages(header).isEmpty()); // header alone prints nothing
    // The text ends with a mark, so splitting at the marks leaves a remainder without content. It
    // must not become a third page.
    const QString two = header + "A\r\n[New Page]\r\nB\r\n[New Page]\r\n";
    const QStringList pages = PointReportPages(two);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0], header + "A\r\n");
    // The CR LF that followed the mark stays at the head of the next page. It accounts for the one
    // extra empty line that later pages print.
    EXPECT_EQ(pages[1], QStringLiteral("\r\nB\r\n"));
    // The first page starts with three empty lines, later ones with four.
    EXPECT_EQ(PrintedLines(pages[0]).mid(0, 4), (QStringList{"", "", "", "   PROJ"}));
    EXPECT_EQ(PrintedLines(pages[1]).mid(0, 5), (QStringList{"", "", "", "", "B"}));
}

TEST(LoadStepSummary, TabTableAndCellNumbers)
{
    // Blank and non-numeric texts count as zero, thousands commas are ignored, and a unit after
    // the number is dropped. Cells can therefore be read as displayed, without cleaning them
    // first.
    EXPECT_EQ(TextToSingle(QStringLiteral("  ")), 0.0f);
    EXPECT_EQ(TextToSingle(QStringLiteral("20,100")), 20100.0f);
    EXPECT_EQ(TextToSingle(QStringLiteral("85.5 %")), 85.5f);
    EXPECT_EQ(TextToSingle(QStringLiteral("n/a")), 0.0f);

    SummaryLoadStep a;
    a.LoadStep = 1;
    a.Valid = true;
    a.Flow = QStringLiteral("10.25");
    a.Load = QStringLiteral("812.5");
    a.Stages = {{"100.0", "300.0", "80.0", "250.1", 20100, 18000}, {"295.0", "900.0", "120.0", "260.4", 0, 0}};
    SummaryLoadStep b = a;
    b.LoadStep = 4;
    b.Valid = false;
    // With one stage left, the second load step takes a single row. The first has two, and its
    // second row leaves the four load-step columns empty, which shows as four leading tabs. The
    // last row has no CR LF after it.
    b.Stages.resize(1);
    EXPECT_EQ(LoadStepSummaryText({a, b}),
              QStringLiteral("Load Step\tValid?\tFlow\tLoad\tStage\tPs\tPd\tTs\tTd\tMax RLC\tMax RLT\r\n"
                             "1\tYES\t10.25\t812.5\t1\t100.0\t300.0\t80.0\t250.1\t20100\t18000\r\n"
                             "\t\t\t\t2\t295.0\t900.0\t120.0\t260.4\t0\t0\r\n"
                             "4\tNO\t10.25\t812.5\t1\t100.0\t300.0\t80.0\t250.1\t20100\t18000"));
}

// ---- Saved-point lines ---------------------------------------------------------

TEST(PointLine, FixedColumnsAndRoundTrip)
{
    PointLineValues v;
    v.LoadStep = 7;
    v.Ps = QStringLiteral("1234.5"); // six characters behind two blanks
    v.Pd = QStringLiteral("900");
    v.Speed = QStringLiteral("1180.4");
    v.Ts1 = QStringLiteral("80");
    v.Torque = QStringLiteral("95");
    v.LaterTs[0] = QStringLiteral("120.4"); // tenths as the box steps; stages 3..6 hidden
    v.Openings = {QStringLiteral("50"), QStringLiteral("12.34")};
    v.Ambient = QStringLiteral("75");
    const QString line = MakePointLine(v);
    // The line is 161 characters: a step number of 3, five fields of 8, five temperatures of 6,
    // ten openings of 6 and an ambient temperature of 6, each followed by one blank. The offsets
    // below follow from this, for example 4 + 5 * 9 = 49 for the first later temperature.
    ASSERT_EQ(line.size(), PointLineLength);
    EXPECT_EQ(line.mid(0, 4), QStringLiteral("  7 "));
    EXPECT_EQ(line.mid(4, 9), QStringLiteral("  1234.5 "));
    EXPECT_EQ(line.mid(49, 7), QStringLiteral(" 120.4 "));
    EXPECT_EQ(line.mid(56, 28), QString(28, QLatin1Char(' '))); // columns 57-84
    // A whole number gets one decimal, so 50 becomes 50.0, while 12.34 keeps both of its places
    // because six characters have room for them.
    EXPECT_EQ(line.mid(84, 14), QStringLiteral("  50.0  12.34 "));
    EXPECT_EQ(line.mid(154), QStringLiteral("  75.0 "));

    const PointLineFields p = ParsePointLine(line);
    EXPECT_EQ(p.LoadStep, 7.0f);
    EXPECT_FLOAT_EQ(p.Ps, 1234.5f);
    EXPECT_FLOAT_EQ(p.Pd, 900.0f);
    EXPECT_EQ(p.Speed, 1180.4f); // the typed tenth: the point clicked runs at the speed saved
    ASSERT_TRUE(p.LaterTs[0].has_value());
    EXPECT_FLOAT_EQ(*p.LaterTs[0], 120.4f);
    EXPECT_FALSE(p.LaterTs[1].has_value()); // saved blank: no temperature
    EXPECT_EQ(p.Openings[1], 12.34f);
    ASSERT_TRUE(p.Ambient.has_value());
    EXPECT_FLOAT_EQ(*p.Ambient, 75.0f);

    // A line of 154 characters has no ambient field.
    EXPECT_FALSE(ParsePointLine(line.left(154)).Ambient.has_value());
    const QString table = PointsClipboardText({line, line});
    const QStringList rows = table.split(QStringLiteral("\r\n"));
    // Two points give a heading, two rows and, since the last row also ends CR LF, one empty
    // string from the split.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[1], line.left(PointClipboardWidth));
    EXPECT_EQ(rows[3], QString());
}

// A saved point gives back the numbers its boxes held: each field takes the
// places a number needs, as far as its width allows, and a number it cannot
// hold is named (typed and kept) rather than rounded without a word.
TEST(PointLine, KeepsTheTypedNumbersItHasRoomFor)
{
    struct Case {
        const char* typed;
        float back;      // what the line gives back
        bool named;      // the line cannot hold it as typed
    };
    // Suction pressure (8 wide), speed and torque (whole numbers in their
    // form), stage 2's and the ambient temperature (6 wide).
    const Case ps[] = {{"1234.56", 1234.56f, false}, {"0.0001", 0.0001f, false}, {"-12.345", -12.345f, false},
                       {"12345.6789", 12345.68f, true}, {"1.2E-4", 0.00012f, false}, {"80", 80.0f, false}};
    // Eight characters decide each case. 1234.56 fits as typed, 1.2E-4 is written out without
    // loss, and 12345.6789 needs ten, so it is kept as 12345.68 and reported.
    for (const Case& c : ps) {
        PointLineValues v;
        v.Ps = QString::fromLatin1(c.typed);
        QStringList rounded;
        const PointLineFields p = ParsePointLine(MakePointLine(v, &rounded));
        EXPECT_EQ(p.Ps, c.back) << c.typed;
        EXPECT_EQ(rounded.size(), c.named ? 1 : 0) << c.typed << " " << rounded.join(QLatin1Char('|')).toStdString();
        if (c.named) {
            // value(0) returns an empty string for an empty list, so a missing message fails this
            // comparison instead of stopping the program.
            EXPECT_EQ(rounded.value(0), QStringLiteral("Suction pressure: %1 is kept as 12345.68").arg(QLatin1String(c.typed)));
        }
    }
    PointLineValues v;
    v.Speed = QStringLiteral("1187.5");
    v.Torque = QStringLiteral("97.25");
    v.LaterTs[0] = QStringLiteral("-12.75");
    v.Ambient = QStringLiteral("-100.26"); // seven characters: the field keeps -100.3
    v.Openings = {QStringLiteral("33.333")};
    QStringList rounded;
    const QString line = MakePointLine(v, &rounded);
    ASSERT_EQ(line.size(), PointLineLength);
    const PointLineFields p = ParsePointLine(line);
    EXPECT_EQ(p.Speed, 1187.5f);
    EXPECT_EQ(p.Torque, 97.25f);
    EXPECT_EQ(*p.LaterTs[0], -12.75f);
    EXPECT_EQ(p.Openings[0], 33.333f);
    EXPECT_EQ(*p.Ambient, -100.3f);
    // Exactly one entry also shows that the other fields raised no message, among them -12.75,
    // which fills its six characters completely.
    EXPECT_EQ(rounded, QStringList{QStringLiteral("Ambient temperature: -100.26 is kept as -100.3")});
}

// A spreadsheet splits the clipboard table at the blanks: every heading must
// end where its field ends, and no figure may be cut.
TEST(PointLine, ClipboardHeadingsStandOverTheirFields)
{
    // Every field that has a heading gets a value. A blank one would leave nothing in its last
    // column to compare the heading with.
    PointLineValues v;
    v.LoadStep = 2;
    v.Ps = v.Pd = v.Speed = v.Ts1 = v.Torque = QStringLiteral("1");
    for (auto& ts : v.LaterTs)
        ts = QStringLiteral("3");
    // The openings are filled although they have no heading, so the length check at the end proves
    // that they are cut off.
    v.Openings.fill(QStringLiteral("10"));
    const QStringList rows = PointsClipboardText({MakePointLine(v)}).split(QStringLiteral("\r\n"));
    const QString heading = rows[0], line = rows[1];
    // The ends follow from the field widths: 3, then steps of 9 up to 48, then steps of 7 up to
    // 83.
    const int fieldEnds[] = {3, 12, 21, 30, 39, 48, 55, 62, 69, 76, 83}; // 1-based last columns
    const QStringList names = heading.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The loop indexes names eleven times, so a different number of headings has to stop the test
    // here.
    ASSERT_EQ(names.size(), 11) << heading.toStdString();
    int from = 0;
    for (int i = 0; i < 11; ++i) {
        // The search starts where the last heading ended, so a name that also occurs inside an
        // earlier one is not found there. The end is a 1-based column, which is why the character
        // of the line is read at end - 1.
        const int end = int(heading.indexOf(names[i], from)) + int(names[i].size());
        EXPECT_EQ(end, fieldEnds[i]) << names[i].toStdString();
        EXPECT_NE(line[end - 1], QLatin1Char(' ')) << names[i].toStdString();
        from = end;
    }
    EXPECT_EQ(line.size(), 83) << "the line ends with the last field that has a heading";
}

TEST(PointLine, FollowsItsLoadStep)
{
    PointLineValues v;
    v.LoadStep = 3;
    const QString line = MakePointLine(v);
    // This stands in for a renumbering of the load steps: one number changes and all others map to
    // themselves.
    const auto to = [&line](int from, int now) {
        return RenumberedPointLine(line, [=](int n) { return n == from ? now : n; });
    };
    EXPECT_EQ(to(3, 12)->left(4), QStringLiteral(" 12 "));
    // Only the first four characters may change. The rest has to be carried over character by
    // character, because formatting the values again could alter them.
    EXPECT_EQ(to(3, 12)->mid(4), line.mid(4));
    EXPECT_EQ(*to(2, 4), line);
    // A new number of 0 stands for a removed step, and the empty optional tells the caller to drop
    // the line.
    EXPECT_FALSE(to(3, 0).has_value()) << "the point of a removed step goes with it";
    const QString blank = QStringLiteral("   ") + line.mid(3);
    // The callback would remove any step, yet the line comes back unchanged. A line without a step
    // number belongs to no load step, so renumbering must not delete it.
    EXPECT_EQ(*RenumberedPointLine(blank, [](int) { return 0; }), blank);
}
