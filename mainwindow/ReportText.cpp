/*
 * Turns values already gathered from the window into the finished text of the reports, without
 * touching a control itself. Nearly every report line goes through one helper that puts the margin
 * before it and the line end after it. Tables are handled in two passes: the rows to be printed
 * are measured first, then each cell is padded to the width found, so long values widen a column
 * and are not cut. The full reports open with the common header, while a point block has none
 * because it is appended to a report that does. The load-step summary differs, being tab-separated
 * for the clipboard.
 */
#include "mainwindow/ReportText.h"
#include "kernel/MakerRules.h"

#include <algorithm>

#include "foundation/NumberTextQt.h"

namespace zolt {

namespace {

const QString Tab = QStringLiteral("\t");

QString Blanks(int n) { return QString(n, QLatin1Char(' ')); }

// Text passed in must not bring its own margin or line end.
void Line(QString& out, const QString& text) { out += ReportMargin + text + CrLf; }
void Empty(QString& out) { out += CrLf; }

//! Title line and rule of a section of the general data report.
void Section(QString& out, const QString& title)
{
    Line(out, title);
    out += RuleLine(106) + CrLf;
}

//! A data line: the label right-aligned in 35 and the value.
void Data(QString& out, const QString& label, const QString& value) { Line(out, RightField(label, 35) + value); }

//! The length of a cell text without its trailing blanks (headings such as
//! "Stage #1 " end in one, which parts them from the next column already).
int TextLength(const QString& text)
{
    // Trailing blanks are left out because they already part the columns: "Stage #1 " counts 8,
    // and with the one blank FieldWidths adds it just fills the usual field of 9.
    int n = int(text.size());
    while (n > 0 && text[n - 1] == QLatin1Char(' '))
        --n;
    return n;
}

//! The field width of each column first..last: at least `width`, and one
//! more than the longest cell of the rows `rowIncluded` admits, so that a long
//! value widens its column instead of losing its start or touching the value
//! before it.  Hidden columns keep `width` (they are not printed).
template <class RowFilter>
std::vector<int> FieldWidths(const TableText& t, int first, int last, int width, RowFilter rowIncluded)
{
    std::vector<int> widths;
    for (int c = first; c <= last; ++c) {
        // With a width of 9, a text of 8 characters leaves the field as it is, while one of 9
        // widens it to 10 so that a blank remains in front.
        int w = width;
        if (t.ColShown(c))
            for (int r = 0; r < t.Rows; ++r)
                if (rowIncluded(r))
                    w = std::max(w, TextLength(t.Cell(r, c)) + 1);
        // Hidden columns get an entry too: Cells takes widths[i] as the width of column first + i,
        // and a gap would shift all the columns after it.
        widths.push_back(w);
    }
    return widths;
}

//! The widest of `width` and the column-c texts of the rows `rowIncluded` admits.
template <class RowFilter>
int LabelWidth(const TableText& t, int c, int width, RowFilter rowIncluded)
{
    // No blank is added here, unlike in FieldWidths: the cells that follow bring their own leading
    // blank.
    for (int r = 0; r < t.Rows; ++r)
        if (rowIncluded(r))
            width = std::max(width, int(t.Cell(r, c).size()));
    return width;
}

//! The cells of row r from column `first` on that are shown, each right-aligned in its column's width.
QString Cells(const TableText& t, int r, int first, const std::vector<int>& widths)
{
    QString s;
    // `first` must be the same column the widths were measured from. A hidden column is left out
    // altogether and leaves no gap in the line.
    for (int i = 0; i < int(widths.size()); ++i)
        if (t.ColShown(first + i))
            s += RightField(t.Cell(r, first + i), widths[std::size_t(i)]);
    return s;
}

//! `text` left-aligned in n characters, or whole and followed by a blank when it is longer.
QString LeftWhole(const QString& text, int n) { return LeftField(text, std::max(n, int(text.size()) + 1)); }

const auto AllRows = [](int) { return true; };

//! One block of table lines over columns first..last: label in 34, cells in 9.
//! A label longer than 34 characters ("Disch: Valve Nose Diam. [/Deact] (in):")
//! widens the label field of the whole table to its length, so that no label
//! loses its start and the columns of every block stay in line; a cell longer
//! than its field widens its column the same way.
void TableBlock(QString& out, const TableText& t, int first, int last, bool shownRowsOnly)
{
    // The same test serves for measuring and for writing, so a long text in a hidden row does not
    // widen the printed table.
    const auto included = [&](int r) { return !shownRowsOnly || t.RowShown(r); };
    const int labelWidth = LabelWidth(t, 0, 34, included);
    const std::vector<int> widths = FieldWidths(t, first, last, 9, included);
    for (int r = 0; r < t.Rows; ++r)
        if (included(r))
            Line(out, RightField(t.Cell(r, 0), labelWidth) + Cells(t, r, first, widths));
}

QString AfterColon(const QString& item)
{
    // Cuts at the first colon and keeps the blank behind it: "3: 1A2A" gives " 1A2A". The caller
    // therefore writes "(Definition:" without a blank. An item that has no colon is used whole.
    const int colon = item.indexOf(QLatin1Char(':'));
    return colon < 0 ? item : item.mid(colon + 1);
}

} // namespace

// Pads or cuts to exactly n characters; "ABCDE" in 3 becomes "ABC". Use LeftWhole where the end of
// the text must not be lost.
QString LeftField(const QString& text, int n) { return (text + Blanks(n)).left(n); }

// Cuts at the front when the text is too long: "12345" in 3 becomes "345", which would pass for a
// valid number. Table columns are therefore measured before this is called.
QString RightField(const QString& text, int n) { return (Blanks(n) + text).right(n); }

// The margin comes on top of the n characters, so the rule begins in the same column as the text
// under it.
QString RuleLine(int n) { return ReportMargin + QString(n, QLatin1Char('=')); }

const QString& TableText::Cell(int r, int c) const
{
    // A reference is returned, so cells outside the table need an object that outlives the call.
    // Callers may thus ask for a column the table lacks and get empty text.
    static const QString none;
    if (r < 0 || r >= Rows || c < 0 || c >= Cols)
        return none;
    // The cells are stored row after row.
    return Cells[std::size_t(r * Cols + c)];
}

// ---- Header -----------------------------------------------------------------

QString ReportDate(const QDate& d)
{
    // Fixed English names, so that the date reads the same under each system language. An invalid
    // date has month 0, which the clamp below turns into the first entry instead of reading before
    // the array.
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return QStringLiteral("%1-%2-%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(months[std::clamp(d.month(), 1, 12) - 1]))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

QString ReportTime(const QTime& t, const QString& am, const QString& pm)
{
    // Hours 0 and 12 both leave 0 and are shown as 12; hour 13 becomes 1. The choice between the
    // AM and PM texts is made from the full hour, not from this one.
    int h = t.hour() % 12;
    if (h == 0)
        h = 12;
    return QStringLiteral("%1:%2:%3 %4")
        .arg(h, 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'))
        .arg(t.hour() < 12 ? am : pm);
}

QString ReportHeader(const ReportHeaderValues& h)
{
    QString out;
    // The left part is held to 47 characters so that the right part starts in one column on both
    // lines. "PROJ: " uses 6 of them, so unit and frame name with the " / " between them are cut
    // after 41.
    Line(out, LeftField(QStringLiteral("PROJ: ") + h.UnitName + QStringLiteral(" / ") + h.FrameName, 47) +
                  QStringLiteral("Report by Zolt\u2122, ") + h.Copyright);
    Line(out, LeftField(QStringLiteral("DATE: ") + h.Date, 47) + QStringLiteral("USER: ") + h.User);
    Line(out, QStringLiteral("TIME: ") + h.Time);
    Empty(out);
    return out;
}

// ---- General data report -------------------------------------------------------

QString GeneralReportText(const GeneralReportValues& v)
{
    QString out = ReportHeader(v.Header);

    Section(out, QStringLiteral("GENERAL DATA:"));
    Data(out, QStringLiteral("Unit Name: "), v.UnitName);
    Data(out, QStringLiteral("O.E.M. ID: "), v.Maker);
    Data(out, QStringLiteral("Number of Stages: "), v.Stages);
    Data(out, QStringLiteral("Number of Cylinders: "), v.Cylinders);
    Data(out, QStringLiteral("Number of Throws: "), v.Throws);
    Data(out, QStringLiteral("Atmospheric Pressure: "), v.AtmosphericPressure);
    Data(out, QStringLiteral("Base Pressure (psia): "), v.BasePressure);
    Data(out, QStringLiteral("Base Temperature (\u00B0F): "), v.BaseTemperature);
    Data(out, QStringLiteral("Min. Suction Vol. Eff.: "), v.MinSuctionVolEff);
    // The maker code, not the maker's name shown above, decides on this line and on the label of
    // the throw load further down.
    if (v.MakerCode == Maker::DresserRand)
        Line(out, QStringLiteral("  Minimum Discharge Volumetric Efficiency: 10%"));
    Empty(out);

    Section(out, QStringLiteral("FRAME DATA:"));
    Data(out, QStringLiteral("Stroke (in): "), v.Stroke);
    Data(out, QStringLiteral("Rated Speed (RPM): "), v.RatedSpeed);
    Data(out, QStringLiteral("Minimum Speed (RPM): "), v.MinSpeed);
    Data(out, QStringLiteral("Rated Brake Horsepower (BHP: "), v.RatedBHP);
    // One and the same value is printed under either label, as the entry box has a different
    // meaning for this maker.
    Data(out, v.MakerCode == Maker::DresserRand ? QStringLiteral("Maximum Allow Load per Throw (HP): ")
                               : QStringLiteral("Variable Auxiliary Load (HP): "),
         v.FrameFriction);
    Data(out, QStringLiteral("Fixed Auxiliary Load (HP): "), v.AuxiliaryLoad);
    Data(out, QStringLiteral("Length of Connecting Rod (in): "), v.ConRodLength);
    Data(out, QStringLiteral("Mechanical Efficiency (%): "), v.MechEfficiency);
    Data(out, QStringLiteral("Frame/Model Name: "), v.FrameName);
    Empty(out);

    Section(out, QStringLiteral("OPERATING RANGES:") + Blanks(20) + QStringLiteral("(Min to Max)"));
    // Ranges[0] is box 18, so box 20 is found at index 2. A box beyond the end of the list gives
    // empty text.
    auto rangeEnd = [&](int box) { return box - 18 < v.Ranges.size() ? v.Ranges[box - 18] : QString(); };
    // Each label goes with the box of its minimum; the maximum is in the box after it.
    std::vector<std::pair<QString, int>> ranges{{QStringLiteral("Suction Pressure (psig): "), 18},
                                                {QStringLiteral("Discharge Pressure (psig): "), 20},
                                                {QStringLiteral("Speed (RPM): "), 22},
                                                {QStringLiteral("Torque (%): "), 24},
                                                {QStringLiteral("Stage 1 Suction Temperature (\u00B0F): "), 26}};
    // The minimum of stage k is in box 24 + 2k: 28 for stage 2, up to 36 for stage 6. This
    // continues from box 26 of stage 1. Stages that are not cooled get no line.
    for (int k = 2; k <= 6; ++k)
        if (v.StageCooled[k])
            ranges.emplace_back(QStringLiteral("Stage %1 Suction Temperature (\u00B0F): ").arg(k), 24 + 2 * k);
    // The minimum takes six characters, or the length of the longest minimum,
    // so that none is cut and " to   " stays in one column.
    int minWidth = 6;
    // Measured over the lines that will be printed, so a long minimum in a range left out does not
    // widen the field.
    for (const auto& [label, box] : ranges)
        minWidth = std::max(minWidth, int(rangeEnd(box).size()));
    for (const auto& [label, box] : ranges) {
        Line(out, RightField(label, 35) + LeftField(rangeEnd(box), minWidth) + QStringLiteral(" to   ") +
                      rangeEnd(box + 1));
        // Box 36 belongs to stage 6; when its line is printed the section ends with one more empty
        // line.
        if (box == 36)
            Empty(out);
    }
    Empty(out);

    Section(out, QStringLiteral("GAS DATA"));
    Data(out, QStringLiteral("Method Used: "), v.GasMethodName);
    Data(out, QStringLiteral("Relative Humidity (%): "), v.Humidity + QStringLiteral("%"));
    Data(out, QStringLiteral("Gas K Value: "), v.GasK);
    Data(out, QStringLiteral("Specific Gravity: "), v.SpecificGravity);
    Data(out, QStringLiteral("Mole Weight: "), v.MoleWeight);
    Data(out, QStringLiteral("Critical Pressure (psia): "), v.CriticalPressure);
    Data(out, QStringLiteral("Critical Temperature (\u00B0R): "), v.CriticalTemperature);
    Empty(out);
    if (v.GenericComposition) {
        Line(out, Blanks(12) + QStringLiteral("Gas composition not entered. Generic method used."));
    } else {
        // Components are listed only when their share reads as more than zero. The total is the
        // text handed in and is not added up here.
        Line(out, Blanks(18) + QStringLiteral("Composition of Compressed Gas:"));
        for (const GasComponentText& c : v.Components)
            if (ValVariant(c.Value) > 0)
                Line(out, RightField(c.Name, 34) + QStringLiteral(" ") + c.Value);
        Line(out, Blanks(28) + QStringLiteral("TOTAL: ") + v.CompositionTotal);
    }
    Empty(out);

    Section(out, QStringLiteral("CYLINDER DATA:"));
    const TableText& cyl = v.CylinderTable;
    // The cylinder table is printed in blocks of eight columns to limit the line length, the last
    // block taking whatever remains. Column widths are measured for each block by itself, but the
    // label width comes from the same rows each time, so the blocks start in the same column.
    TableBlock(out, cyl, 1, std::min(8, cyl.Cols - 1), true);
    // Whether a further block is printed depends on its first column alone, so the columns must be
    // shown from the left without gaps.
    if (cyl.ColShown(9)) {
        Empty(out);
        TableBlock(out, cyl, 9, std::min(16, cyl.Cols - 1), true);
    }
    if (cyl.ColShown(17)) {
        Empty(out);
        TableBlock(out, cyl, 17, cyl.Cols - 1, true);
    }
    Empty(out);

    Section(out, QStringLiteral("STAGE DATA:"));
    TableBlock(out, v.StageTable, 1, v.StageTable.Cols - 1, true);
    if (v.SideStreamOutNote)
        Line(out, QStringLiteral("This 2-Stage model supports Dynamic Side Stream Out volumes."));
    Empty(out);

    Section(out, QStringLiteral("THROW DATA:"));
    const TableText& thr = v.ThrowTable;
    // With `false`, rows hidden on the screen are printed as well, in contrast to the cylinder and
    // stage tables.
    TableBlock(out, thr, 1, std::min(8, thr.Cols - 1), false);
    if (thr.ColShown(9)) {
        Empty(out);
        TableBlock(out, thr, 9, thr.Cols - 1, false);
    }
    return out;
}

// ---- Load-step and automation reports -------------------------------------------

QString LoadStepReportText(const LoadStepReportValues& v)
{
    QString out = ReportHeader(v.Header);
    const QString rule = RuleLine(156) + CrLf;
    if (v.StandardMethod) {
        Line(out, QStringLiteral("LOAD STEP DATA: (Standard Method)"));
        out += rule;
        Empty(out);
        const TableText& d = v.Devices;
        // The device table has four columns per cylinder, so the first block ends at column 32 at
        // the latest.
        const int n = std::min(v.NumCylinders, 8);
        // Row 2 is printed as a rule, never as text, so its cells must not widen the columns.
        const auto notRule = [](int r) { return r != 2; };
        const int labelWidth = LabelWidth(d, 0, 6, notRule);
        const std::vector<int> widths = FieldWidths(d, 1, 4 * n, 9, notRule);
        for (int r = 0; r < d.Rows; ++r) {
            if (r == 2) {
                out += rule;
                continue;
            }
            QString line = RightField(d.Cell(r, 0), labelWidth);
            int empty = 0;
            for (int c = 1; c <= 4 * n; ++c) {
                if (!d.ColShown(c))
                    continue;
                const QString& cell = d.Cell(r, c);
                const int width = widths[std::size_t(c - 1)];
                // In the two heading rows a blank cell stays blank. Below them it becomes "-" and
                // is counted.
                if (r < 2 || !cell.trimmed().isEmpty()) {
                    line += RightField(cell, width);
                } else {
                    line += RightField(QStringLiteral("-"), width);
                    ++empty;
                }
            }
            // With four cylinders the limit is 8: a row with 7 blank cells is printed, one with 8
            // is not. Heading rows count no blanks and so pass whenever there is a cylinder.
            if (empty < 2 * n)
                Line(out, line);
        }
        if (v.NumCylinders > 8) {
            Empty(out);
            // Cylinder 9 begins at column 4 * 8 + 1 = 33; ten cylinders end at column 40. The
            // label width of the first block is reused so that both blocks start alike. Blank
            // cells stay blank here, and a row with nothing in it is skipped.
            const std::vector<int> second = FieldWidths(d, 33, 4 * v.NumCylinders, 9, notRule);
            for (int r = 0; r < d.Rows; ++r) {
                if (r == 2) {
                    out += rule;
                    continue;
                }
                const QString cells = Cells(d, r, 33, second);
                if (!cells.trimmed().isEmpty())
                    Line(out, RightField(d.Cell(r, 0), labelWidth) + cells);
            }
        }
        out += rule;
        Empty(out);
        Empty(out);
        Empty(out);
        // A definition longer than its 80 characters is kept whole: the
        // deactivated ends of every row then start one column further on.
        const TableText& s = v.Sequence;
        const int defWidth = FieldWidths(s, 1, 1, 80, AllRows).front();
        const int stepWidth = LabelWidth(s, 0, 10, AllRows);
        for (int r = 0; r < s.Rows; ++r) {
            // The definition is padded before column 2 is added, which puts the deactivated ends
            // in one column whatever the length of the definition.
            const QString def = LeftField(s.Cell(r, 1), defWidth) + s.Cell(r, 2);
            // Row 0 needs text in column 1, row 1 is always written, and later rows are written
            // when they have a definition or deactivated ends.
            const bool write = r == 0 ? !s.Cell(r, 1).trimmed().isEmpty() : r == 1 || !def.trimmed().isEmpty();
            if (write)
                Line(out, RightField(s.Cell(r, 0), stepWidth) + QStringLiteral("  ") + def);
        }
    } else {
        Line(out, QStringLiteral("LOAD STEP DATA: (Alternate Method)"));
        out += rule;
        Empty(out);
        const TableText& t = v.Clearances;
        // Used for measuring and writing alike, so a hidden load step neither appears nor widens a
        // column.
        const auto shown = [&](int r) { return t.RowShown(r); };
        const int numberWidth = LabelWidth(t, 0, 6, shown);
        const int nameWidth = FieldWidths(t, 1, 1, 40, shown).front();
        // Number and name are repeated in front of each block, in widths measured once for both,
        // so that a row of the second block can be matched to its load step.
        auto block = [&](int first, int last) {
            const std::vector<int> widths = FieldWidths(t, first, last, 9, shown);
            for (int r = 0; r < t.Rows; ++r) {
                if (!t.RowShown(r))
                    continue;
                const QString cells = Cells(t, r, first, widths);
                // Blank cells deactivate their ends: a named load step with
                // no figure is a load step all the same.
                if (!cells.trimmed().isEmpty() || !t.Cell(r, 1).trimmed().isEmpty())
                    Line(out, RightField(t.Cell(r, 0), numberWidth) + RightField(t.Cell(r, 1), nameWidth) + cells);
            }
        };
        // The figures start at column 2, after number and name. The first block takes up to 16
        // columns, 2 to 17, and the rest goes below it.
        block(2, std::min(17, t.Cols - 1));
        if (t.ColShown(18))
            block(18, t.Cols - 1);
    }
    return out;
}

QString AutomationReportText(const ReportHeaderValues& h, const QStringList& lines)
{
    QString out = ReportHeader(h);
    // The lines are taken over unchanged apart from the margin. An empty list leaves the header
    // alone.
    for (const QString& l : lines)
        Line(out, l);
    return out;
}

// ---- Point report ------------------------------------------------------------------

QString PointBlockText(const PointBlockValues& v)
{
    // The rule parts this point from what is already in the report.
    QString out = RuleLine(156) + CrLf;
    Line(out, QStringLiteral("    Ps (psig) = ") + v.Ps);
    Line(out, QStringLiteral("    Pd (psig) = ") + v.Pd);
    Line(out, QStringLiteral("  Speed (RPM) = ") + LeftWhole(v.Speed, 10) + QStringLiteral("(Avg. Piston Speed: ") +
                  v.PistonSpeed + QStringLiteral(" ") + v.PistonSpeedUnit + QStringLiteral(")"));
    Line(out, QStringLiteral("    Ts-1 (\u00B0F) = ") + v.Ts1);
    Line(out, QStringLiteral("   Torque (%) = ") + v.Torque);
    // The field of 10 keeps the remarks in brackets in one column on the speed, load-step and load
    // lines. LeftWhole lets a longer value push the remark to the right and is never cut itself.
    Line(out, QStringLiteral("  Load Step # = ") + LeftWhole(QString::number(v.LoadStepNumber), 10) +
                  QStringLiteral("(Definition:") + AfterColon(v.LoadStepItem) + QStringLiteral(")"));
    Line(out, QStringLiteral("   Load (BHP) = ") + LeftWhole(v.Load, 10) + QStringLiteral("(Rated Load = ") + v.RatedLoad +
                  QStringLiteral(", Max Allowed Load = ") + v.AllowedLoad + QStringLiteral(")"));
    Line(out, QStringLiteral("Flow (") + v.FlowUnit + QStringLiteral(") = ") + v.Flow);
    Line(out, v.Invalid ? QStringLiteral("***INVALID OPERATING POINT!***") : QStringLiteral("Valid Operating Point"));
    Empty(out);
    Line(out, QStringLiteral("STAGE RESULTS:  (Pressures in psig, Temperatures in \u00B0F, Flows in ") + v.FlowUnit +
                  QStringLiteral(")"));
    const TableText& st = v.StageResults;
    // The captions are right-aligned in 20 characters, or in as many as the
    // longest caption needs ("Isentropic Efficiency (%):"), so that none
    // loses its start and the stage columns stay in line.
    int captionWidth = 20;
    // All the rows are measured before the first is written, as one long caption moves the stage
    // columns of the whole table.
    for (int r = 0; r < st.Rows; ++r)
        captionWidth = std::max(captionWidth, int(st.Cell(r, 0).size()));
    const std::vector<int> stageWidths = FieldWidths(st, 1, st.Cols - 1, 9, AllRows);
    for (int r = 0; r < st.Rows; ++r)
        Line(out, RightField(st.Cell(r, 0), captionWidth) + Cells(st, r, 1, stageWidths));
    // Zero leaves the note out, 1 is worded as a single sidestream, and anything higher as
    // several.
    if (v.SideStreams > 0) {
        Empty(out);
        Line(out, v.SideStreams == 1 ? QStringLiteral("*** A Sidestream is Present ***")
                                     : QStringLiteral("*** Multiple Sidestreams are Present ***"));
    }
    Empty(out);
    // The rod-load graphs count the reversal in 1-degree steps; the block
    // names the step of its own figures so the two can be told apart.
    Line(out, v.PinReversalStep > 0 ? QStringLiteral("THROW RESULTS:  (Deg Rev in ") +
                                          QString::number(v.PinReversalStep) +
                                          QStringLiteral("\u00B0 crank-angle steps)")
                                    : QStringLiteral("THROW RESULTS:"));
    const TableText& th = v.ThrowResults;
    const std::vector<int> throwWidths = FieldWidths(th, 1, th.Cols - 1, 16, AllRows);
    const int throwLabel = LabelWidth(th, 0, 16, AllRows);
    // Throw and cylinder-end rows without a figure are dropped, so rows the unit does not use take
    // no space. The stage table above prints each of its rows.
    for (int r = 0; r < th.Rows; ++r) {
        const QString cells = Cells(th, r, 1, throwWidths);
        if (!cells.trimmed().isEmpty())
            Line(out, RightField(th.Cell(r, 0), throwLabel) + cells);
    }
    Empty(out);
    Line(out, QStringLiteral("CYLINDER END RESULTS:  (Pressures in psig, Temperatures in \u00B0F, Flows in ") + v.FlowUnit +
                  QStringLiteral(")"));
    const TableText& en = v.EndResults;
    const std::vector<int> endWidths = FieldWidths(en, 1, en.Cols - 1, 9, AllRows);
    const int endLabel = LabelWidth(en, 0, 9, AllRows);
    for (int r = 0; r < en.Rows; ++r) {
        const QString cells = Cells(en, r, 1, endWidths);
        if (!cells.trimmed().isEmpty())
            Line(out, RightField(en.Cell(r, 0), endLabel) + cells);
    }
    // These two lines consist of the margin alone and keep the page mark that follows clear of the
    // last table.
    Line(out, QString());
    Line(out, QString());
    return out;
}

PointAddition PointAdditionFor(int reportLength, int blockLength)
{
    // A report that reaches the limit exactly is still extended. The page mark and line break the
    // caller adds after the block are not part of this sum.
    return reportLength + blockLength > PointReportLimit ? PointAddition::AskToClear : PointAddition::Append;
}

QString PointReportFullText()
{
    return QStringLiteral("Warning: Point Report is FULL!\r\n\r\nSelect what your want to do:\r\n"
                          "     OK: Clear existing report, and then add new point.\r\n"
                          " CANCEL: Keep existing report intact (so you can print it).\r\n");
}

QStringList PointReportPages(const QString& report)
{
    QStringList pages;
    QString rest = report;
    for (;;) {
        // The mark itself belongs to no page. Text behind the last mark is not returned; after
        // AddPointToReport that is just the closing line break.
        const int mark = rest.indexOf(NewPageMark);
        if (mark < 0)
            break;
        pages << rest.left(mark);
        rest = rest.mid(mark + NewPageMark.size());
    }
    return pages;
}

// ---- Load-step summary ------------------------------------------------------------

float TextToSingle(const QString& text)
{
    // "12,500" gives 12500 and "85.2%" gives 85.2. Empty or unreadable text gives 0, which cannot
    // raise a maximum of rod loads. A percentage comes back as a plain number, so the caller has
    // to make sure the cell shows the quantity it wants.
    QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    if (t.endsWith(QLatin1Char('%')))
        t = t.chopped(1).trimmed();
    t.remove(QLatin1Char(','));
    bool ok = false;
    const float v = t.toFloat(&ok);
    return ok ? v : 0;
}

QString LoadStepSummaryText(const std::vector<SummaryLoadStep>& steps)
{
    // Eleven headings; the four leading fields and the seven stage fields below must keep this
    // order.
    QString out = QStringList{QStringLiteral("Load Step"), QStringLiteral("Valid?"), QStringLiteral("Flow"),
                              QStringLiteral("Load"), QStringLiteral("Stage"), QStringLiteral("Ps"), QStringLiteral("Pd"),
                              QStringLiteral("Ts"), QStringLiteral("Td"), QStringLiteral("Max RLC"),
                              QStringLiteral("Max RLT")}
                      .join(Tab);
    for (const SummaryLoadStep& k : steps) {
        // Printed on the line of the first stage only. The other stages get four empty fields
        // instead, so their values stay under the right headings. A load step without stages
        // produces no line.
        const QStringList leading{FormatUS(k.LoadStep, ""), k.Valid ? QStringLiteral("YES") : QStringLiteral("NO"),
                                  k.Flow, k.Load};
        for (std::size_t s = 0; s < k.Stages.size(); ++s) {
            const SummaryStage& st = k.Stages[s];
            QStringList fields = s == 0 ? leading : QStringList{QString(), QString(), QString(), QString()};
            fields << FormatUS(int(s + 1), "") << st.Ps << st.Pd << st.Ts << st.Td << FormatUS(st.MaxRLC, "")
                   << FormatUS(st.MaxRLT, "");
            // The line break goes before each line, so the copied text does not end in an empty
            // row.
            out += CrLf + fields.join(Tab);
        }
    }
    return out;
}

QString LoadStepSummaryHint()
{
    return QStringLiteral("For each load step, the following information will be\r\n"
                          "placed into the clipboard (previous info will be overwritten):\r\n\r\n"
                          "  1) Flow\r\n  2) Load\r\n  3) Stage Info for Each Stage\r\n      a) Ps and Pd\r\n"
                          "      b) Ts and Td\r\n      c) Max Rod Loads, Compression and Tension");
}

} // namespace zolt

namespace zolt {

// Gives the lines PrintReport puts on paper for one piece. The margin at the top of the piece is
// made of the three empty lines set in front.
QStringList PrintedLines(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // A final line end closes the last line and starts no new one: "a\r\n" is one line, not two.
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    QStringList lines{QString(), QString(), QString()};
    // Empty text adds nothing to the three lines, whereas a text of one line end is one empty line
    // and adds it. The original text is tested because the line end has been removed from `t` by
    // now.
    if (!t.isEmpty() || text.endsWith(QLatin1Char('\n')))
        lines += t.split(QLatin1Char('\n'));
    return lines;
}

} // namespace zolt
