/*
 * Fills, hides and reads the input and result tables through the CellGrid interface, so the same
 * code runs on any grid that implements it. State lives in the cells themselves: a width or height
 * of 0 means hidden, and the builders skip cylinders whose column is hidden, so column sizing has
 * to come before them. Several functions overwrite the cells they read, which makes the number of
 * calls matter. What simple input mode replaces is kept in a SimpleModeKeep, which can also be
 * written to and read from text.
 */
#include "mainwindow/GridHelpers.h"
#include "foundation/core/NumberText.h"
#include <QByteArray>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace zolt {

// SizeGridColumns shows and hides these same rows from its own list (cylinder rows 19 and 21 to
// 28, stage row 4, throw row 6), so a change here needs the same change there.
std::vector<int> AdvancedRows(int table)
{
    switch (table) {
    case 0: return {19, 21, 22, 23, 24, 25, 26, 27, 28};
    case 1: return {4};
    case 2: return {6};
    default: return {};
    }
}

bool AdvancedCellValue(int table, int row, const QString& text)
{
    const double v = CellNumber(text);
    if (table == 2)
        return v > 0.00001;
    // The whole && chain is the condition of the ?:. In rows 21 to 24 of table 0 both 0 and 1
    // count as neutral; elsewhere only 0 does.
    return row >= 21 && row <= 24 && table == 0 ? v != 0 && v != 1 : v != 0;
}

namespace {

// Cylinder-table rows.
constexpr int kRowStage = 2, kRowThrow = 3;
// These rows lie in the block 29 to 33 that simple input mode hides without changing its texts.
constexpr int kRowVvcpStroke = 29, kRowVvcpVolume = 30, kRowVvcpMax = 32, kRowVvcpMin = 33;

// A cylinder has two columns in the cylinder table and four in the device table: cylinder 3 starts
// at column 5 in the first and at column 9 in the second.
int HeadEndCol(int cyl) { return 2 * cyl - 1; }
int DeviceHeadCol(int cyl) { return 4 * cyl - 3; }

// The places of a typed number: the digits after its point (a number
// written with an exponent counts as nine).
int TypedPlaces(const QString& text)
{
    const QString t = text.trimmed();
    if (t.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return 9;
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    if (point < 0)
        return 0;
    int places = 0;
    for (qsizetype i = point + 1; i < t.size() && t.at(i).isDigit(); ++i)
        ++places;
    return places;
}

// A pocket step with every place it has: a share of 5 % adds two places to
// the typed volume's, one of 10 % one (15.5 in 5 % steps: 0.775).  Volumes
// below 1000 in³ show at least one place, larger ones none ("###0.0" /
// "####0" when the step has no more).
QString StepVolumeText(double v, int places)
{
    const int least = std::fabs(v) < 1000.0 ? 1 : 0;
    QString t = FixedDecimals(v, std::max(places, least));
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    if (point < 0)
        return t;
    qsizetype keep = t.size();
    // Trailing zeros go, but the least number of places stays: 15.500 becomes "15.5" and 20.00
    // becomes "20.0". From 1000 up all places may go, and then the point goes too: "1200.0"
    // becomes "1200".
    while (keep > point + 1 + least && t.at(keep - 1) == QLatin1Char('0'))
        --keep;
    if (keep == point + 1)
        --keep;
    return t.left(keep);
}

void EmptyCells(CellGrid& g, int firstRow, int firstCol)
{
    for (int r = firstRow; r < g.Rows(); ++r)
        for (int c = firstCol; c < g.Cols(); ++c)
            g.SetTextMatrix(r, c, QString());
}

} // namespace

// Row 3 holds the full pocket volume on entry and the first step on return, so this runs once per
// typed volume: a second run on 15.5 in 5 % steps would start from 0.775. Row i gets i - 2 steps,
// which brings the last row, 22 for 5 % (20 steps) or 12 otherwise (10 steps of 10 %), to the full
// volume.
void FillClearanceSteps(CellGrid& devices, int col, float stepPercent)
{
    if (col < 1 || col >= devices.Cols() || devices.Rows() <= 3)
        return;
    const QString typed = devices.TextMatrix(3, col);
    const double base = CellNumber(typed);
    const int lastStepRow = stepPercent == 5.0f ? 22 : 12;
    const int places = std::min(TypedPlaces(typed) + (stepPercent == 5.0f ? 2 : 1), 9);
    for (int i = 3; i <= lastStepRow && i < devices.Rows(); ++i)
        devices.SetTextMatrix(i, col, StepVolumeText(double(i - 2) * base * double(stepPercent) / 100.0, places));
    for (int i = lastStepRow + 1; i < devices.Rows(); ++i)
        devices.SetTextMatrix(i, col, QString());
}

// Writes the mode's values first, whether it is being entered or left, and then uses keep to
// record or undo them. Without keep the written values stand.
void SetSimpleInputModeGrids(CellGrid& cylinders, CellGrid& stages, bool simple, SimpleModeKeep* keep)
{
    // The cells the mode writes, with their texts before it does.
    std::vector<SimpleModeKeep::Cell> cells;
    // This list must be complete before the first write below, because it is the sole source of
    // the old texts. Row 14 is hidden with its neighbours but never written, so it is left out
    // here.
    for (int c = 1; c < cylinders.Cols(); ++c)
        for (int r = 8; r <= 17 && r < cylinders.Rows(); ++r)
            if (r != 14)
                cells.push_back({false, r, c, cylinders.TextMatrix(r, c), QString()});
    for (int r = 9; r <= 11 && r < stages.Rows(); ++r)
        for (int c = 1; c < stages.Cols(); ++c)
            cells.push_back({true, r, c, stages.TextMatrix(r, c), QString()});

    for (int c = 1; c < cylinders.Cols(); ++c) {
        for (int r = 8; r <= 17 && r < cylinders.Rows(); ++r) {
            if (r == 9) {
                cylinders.SetTextMatrix(r, c, QStringLiteral("Y"));
            } else if (r != 14 && CellNumber(cylinders.TextMatrix(r, c)) == 0.0) {
                // Only cells that read 0 are filled, so a typed nonzero value survives. These four
                // rows take 1 as their neutral value, the others 0.
                const bool count = r == 8 || r == 12 || r == 13 || r == 17;
                cylinders.SetTextMatrix(r, c, count ? QStringLiteral("1") : QStringLiteral("0"));
            }
        }
    }
    // Row 0 is the model height for rows that come back, as a hidden row has lost its own.
    const int cylHeight = simple ? 0 : cylinders.RowHeight(0);
    for (int r = 8; r <= 17 && r < cylinders.Rows(); ++r)
        cylinders.SetRowHeight(r, cylHeight);
    for (int r = 29; r <= 33 && r < cylinders.Rows(); ++r)
        cylinders.SetRowHeight(r, cylHeight);

    const int stageHeight = simple ? 0 : stages.RowHeight(0);
    for (int r = 9; r <= 11 && r < stages.Rows(); ++r) {
        for (int c = 1; c < stages.Cols(); ++c)
            stages.SetTextMatrix(r, c, QStringLiteral("0"));
        stages.SetRowHeight(r, stageHeight);
    }

    if (!keep)
        return;
    const auto grid = [&](const SimpleModeKeep::Cell& k) -> CellGrid& { return k.stageTable ? stages : cylinders; };
    // Entering again while a record is held must not replace it: the cells then show the mode's
    // values, and those would be saved as the typed ones. Only cells the mode really changed are
    // recorded.
    if (simple && !keep->Held) {
        keep->Cells.clear();
        for (SimpleModeKeep::Cell& k : cells) {
            k.simple = grid(k).TextMatrix(k.row, k.col);
            if (k.simple != k.typed)
                keep->Cells.push_back(k);
        }
        keep->Held = true;
    } else if (!simple && keep->Held) {
        // Leaving the mode writes nothing of its own: a cell still holding
        // what the mode wrote gets its text from before the mode back, and a
        // cell given a value while the mode was on (a quick-list cylinder, a
        // pasted column) keeps it.
        for (const SimpleModeKeep::Cell& c : cells) {
            // c.typed is the text from just before this call, so writing it back undoes the fill
            // above. If it still equals what the mode wrote, the older text wins: typed "2.5",
            // replaced by "0" and still "0" on leaving, returns to "2.5"; a "3" entered meanwhile
            // stays.
            QString text = c.typed;
            const auto kept = std::find_if(keep->Cells.begin(), keep->Cells.end(), [&](const SimpleModeKeep::Cell& k) {
                return k.stageTable == c.stageTable && k.row == c.row && k.col == c.col;
            });
            if (kept != keep->Cells.end() && kept->simple == c.typed)
                text = kept->typed;
            grid(c).SetTextMatrix(c.row, c.col, text);
        }
        *keep = {};
    }
}

namespace {

const QString KeepMark = QStringLiteral("simple-mode-keep 1");

// Percent encoding turns ";" and "," into %3B and %2C, so a cell text can't break the separators
// of the saved form, and the result is plain ASCII.
QString Escaped(const QString& text) { return QString::fromLatin1(text.toUtf8().toPercentEncoding()); }

QString Unescaped(const QString& text) { return QString::fromUtf8(QByteArray::fromPercentEncoding(text.toLatin1())); }

} // namespace

// The form is the mark, "t" with one digit per tick, an optional "r", then one part per cell.
// Ticks {false, true} and stage cell (9, 2), typed "2.5" and now "0", give "simple-mode-keep
// 1;t01;1,9,2,2.5,0". With nothing worth restoring the text is empty, which the reader rejects.
QString SimpleModeKeepText(const SimpleModeKeep& keep, const std::vector<bool>& ticks, bool ownTick)
{
    if (!keep.Held)
        return QString();
    const bool ticked = std::find(ticks.begin(), ticks.end(), true) != ticks.end();
    if (keep.Cells.empty() && !ticked && !ownTick)
        return QString();
    QStringList parts{KeepMark};
    QString t = QStringLiteral("t");
    for (bool b : ticks)
        t += b ? QLatin1Char('1') : QLatin1Char('0');
    parts << t;
    if (ownTick)
        parts << QStringLiteral("r");
    // The two escaped texts go in by one arg() call: they can hold sequences such as %2C, which a
    // second, separate call would take for a place marker.
    for (const SimpleModeKeep::Cell& c : keep.Cells)
        parts << QStringLiteral("%1,%2,%3,%4,%5")
                     .arg(c.stageTable ? 1 : 0)
                     .arg(c.row)
                     .arg(c.col)
                     .arg(Escaped(c.typed), Escaped(c.simple));
    return parts.join(QLatin1Char(';'));
}

// Everything is read into locals and handed over only at the end, so a false return leaves the
// caller's objects untouched. Rows and columns are not checked against a table; the restore looks
// entries up by position, so one outside the tables is simply never matched.
bool ReadSimpleModeKeepText(const QString& text, SimpleModeKeep& keep, std::vector<bool>& ticks, bool* ownTick)
{
    const QStringList parts = text.split(QLatin1Char(';'));
    if (parts.size() < 2 || parts[0] != KeepMark || !parts[1].startsWith(QLatin1Char('t')))
        return false;
    SimpleModeKeep read;
    std::vector<bool> readTicks;
    for (QChar ch : parts[1].mid(1)) {
        if (ch != QLatin1Char('0') && ch != QLatin1Char('1'))
            return false;
        readTicks.push_back(ch == QLatin1Char('1'));
    }
    qsizetype first = 2;
    const bool own = parts.size() > 2 && parts[2] == QLatin1String("r");
    if (own)
        ++first;
    for (qsizetype i = first; i < parts.size(); ++i) {
        const QStringList f = parts[i].split(QLatin1Char(','));
        bool okTable = false, okRow = false, okCol = false;
        SimpleModeKeep::Cell c;
        if (f.size() == 5) {
            c.stageTable = f[0].toInt(&okTable) == 1;
            c.row = f[1].toInt(&okRow);
            c.col = f[2].toInt(&okCol);
        }
        if (!okTable || !okRow || !okCol)
            return false;
        c.typed = Unescaped(f[3]);
        c.simple = Unescaped(f[4]);
        read.Cells.push_back(c);
    }
    read.Held = true;
    keep = read;
    ticks = readTicks;
    if (ownTick)
        *ownTick = own;
    return true;
}

// Hidden columns get width 0 and shown ones the model width, so raising a count later brings
// columns back. Tables passed as null are skipped.
void SizeGridColumns(const CountedTables& t, int stages, int cylinders, int throws, int numStages,
                     bool advanced, bool rodWeights)
{
    // Column 1 of each table is the model width of its data columns, so it
    // is never hidden: a count below 1 is taken as 1.
    stages = std::max(1, stages);
    cylinders = std::max(1, cylinders);
    throws = std::max(1, throws);
    numStages = std::max(1, numStages);

    for (CellGrid* g : {t.stages, t.coefficients}) {
        if (!g)
            continue;
        const int w = g->ColWidth(1);
        for (int c = 1; c <= 6 && c < g->Cols(); ++c)
            g->SetColWidth(c, c <= stages ? w : 0);
    }
    if (t.cylinders) {
        const int w1 = t.cylinders->ColWidth(1), w2 = t.cylinders->ColWidth(2);
        for (int c = 2; c <= 10 && 2 * c < t.cylinders->Cols(); ++c) {
            t.cylinders->SetColWidth(2 * c - 1, c <= cylinders ? w1 : 0);
            t.cylinders->SetColWidth(2 * c, c <= cylinders ? w2 : 0);
        }
    }
    if (t.clearances) {
        // Here the pairs start one column later than in the cylinder table: cylinder 1 has columns
        // 2 and 3, cylinder 3 has 6 and 7.
        const int w2 = t.clearances->ColWidth(2), w3 = t.clearances->ColWidth(3);
        for (int c = 2; c <= 10 && 2 * c + 1 < t.clearances->Cols(); ++c) {
            t.clearances->SetColWidth(2 * c, c <= cylinders ? w2 : 0);
            t.clearances->SetColWidth(2 * c + 1, c <= cylinders ? w3 : 0);
        }
    }
    if (t.devices) {
        const int w1 = t.devices->ColWidth(1), w3 = t.devices->ColWidth(3);
        // Starting at cylinder 1 is harmless to the model columns, since the count is at least 1
        // and they get their own widths back. The second and fourth column of each group stay
        // hidden whatever the count.
        for (int c = 1; c <= 10 && 4 * c < t.devices->Cols(); ++c) {
            t.devices->SetColWidth(4 * c - 2, 0);
            t.devices->SetColWidth(4 * c, 0);
            t.devices->SetColWidth(4 * c - 3, c <= cylinders ? w1 : 0);
            t.devices->SetColWidth(4 * c - 1, c <= cylinders ? w3 : 0);
        }
    }
    if (t.throws) {
        const int w = t.throws->ColWidth(1);
        for (int c = 1; c <= 10 && c < t.throws->Cols(); ++c)
            t.throws->SetColWidth(c, c <= throws ? w : 0);
        // Copies the widths just set, so it has to follow the loop above.
        if (t.throwSummary)
            for (int c = 1; c <= 10 && c < t.throwSummary->Cols() && c < t.throws->Cols(); ++c)
                t.throwSummary->SetColWidth(c, t.throws->ColWidth(c));
    }

    // Row 1 serves as the model height and must itself stay visible.
    auto showRow = [](CellGrid* g, int row, bool shown) {
        if (g && row < g->Rows())
            g->SetRowHeight(row, shown ? g->RowHeight(1) : 0);
    };
    showRow(t.stages, 4, advanced);
    showRow(t.cylinders, 19, advanced);
    for (int r = 21; r <= 28; ++r)
        showRow(t.cylinders, r, advanced);
    showRow(t.throws, 6, advanced || rodWeights);

    if (t.stageResults) {
        const int w = t.stageResults->ColWidth(1);
        for (int c = 1; c <= 6 && c < t.stageResults->Cols(); ++c)
            t.stageResults->SetColWidth(c, c <= numStages ? w : 0);
    }
    if (t.endResults && t.endResults->Cols() > 10) {
        // The per-end temperatures, Z, VEd and clearances stay shown
        // whatever the window's size: a resize never takes results away.
        static constexpr int kCols[] = {3, 4, 5, 6, 8, 9, 10};
        static constexpr int kWidths[] = {550, 550, 550, 550, 625, 650, 650};
        for (int i = 0; i < 7; ++i)
            t.endResults->SetColWidth(kCols[i], kWidths[i]);
    }
}

// Either column of a cylinder may be given: 6 becomes 5, and the pair 5 and 6 is filled. The
// return value is the head-end column. Both ends are emptied before the entry is looked at, so a
// label without fields still clears the cylinder and leaves just the "Y" and "N" defaults.
int ApplyQuickListEntry(CellGrid& cyl, int col, const QString& entry)
{
    if (col <= 0)
        col = 1;
    if (col % 2 == 0)
        col -= 1;
    const int he = col, ce = col + 1;
    if (ce >= cyl.Cols())
        return he;
    for (int r = 5; r <= 20 && r < cyl.Rows(); ++r) {
        cyl.SetTextMatrix(r, he, QString());
        cyl.SetTextMatrix(r, ce, QString());
    }
    for (int c : {he, ce}) {
        cyl.SetTextMatrix(9, c, QStringLiteral("Y"));
        cyl.SetTextMatrix(14, c, QStringLiteral("N"));
    }

    // Field n of the entry goes into (end, row); field 8, the maximum
    // discharge temperature, into both ends.
    struct Target {
        int col, row;
    };
    static constexpr Target kFields[] = {
        {0, 5}, {0, 6}, {0, 7}, {0, 8}, {0, 12}, {0, 13}, {0, 17}, {2, 18}, {0, 20},
        {1, 5}, {1, 6}, {1, 7}, {1, 8}, {1, 12}, {1, 13}, {1, 17}, {1, 18}, {1, 20}};
    const int bar = int(entry.indexOf(QLatin1Char('|')));
    if (bar < 0)
        return he; // a label without fields
    // The added bar closes the last field, so each cut finds one. When only a single bar is left
    // the loop stops, so an entry that ends in a bar yields no extra empty field.
    QString rest = entry.mid(bar + 1) + QLatin1Char('|');
    for (int n = 0; rest.size() > 1 && n < int(std::size(kFields)); ++n) {
        const int cut = int(rest.indexOf(QLatin1Char('|')));
        QString field = rest.left(cut);
        rest = rest.mid(cut + 1);
        // -1 is the databases' mark of a value the maker did not supply: no
        // value for the cell, which stays empty as for a missing field.
        if (PlainNumber(field) == -1.0)
            field.clear();
        // Order matters for row 18: field 8 fills both ends, and field 17, if the entry reaches
        // that far, then overwrites the second end, even with an empty text.
        const Target t = kFields[n];
        if (t.col == 0 || t.col == 2)
            cyl.SetTextMatrix(t.row, he, field);
        if (t.col == 1 || t.col == 2)
            cyl.SetTextMatrix(t.row, ce, field);
    }
    return he;
}

// Writes one heading per throw that lists its cylinders and then their stages. Cylinders 1 and 2
// on throw 1 in stages 1 and 2 build up "C#1/2/:S#1/2/", which the last loop trims to
// "C#1/2:S#1/2". A throw without cylinders reads "C#:S#".
void BuildCylinderStageTable(const CellGrid& cyl, CellGrid& summary)
{
    const int cols = std::min(11, summary.Cols());
    summary.SetTextMatrix(0, 0, QStringLiteral("Cylinder-# / Stage-#"));
    QStringList text;
    text << QString();
    for (int k = 1; k < cols; ++k)
        text << QStringLiteral("C#");

    auto throwOf = [&](int c) { return int(CellNumber(cyl.TextMatrix(kRowThrow, HeadEndCol(c)))); };
    // The column count is tested first, so ColShown and the cell reads behind it never see a
    // column the grid lacks.
    auto shown = [&](int c) { return HeadEndCol(c) < cyl.Cols() && cyl.ColShown(HeadEndCol(c)); };
    for (int c = 1; c <= 10; ++c) {
        const int t = shown(c) ? throwOf(c) : 0;
        if (t >= 1 && t < cols)
            text[t] += QString::number(c) + QLatin1Char('/');
    }
    for (int k = 1; k < cols; ++k)
        text[k] += QStringLiteral(":S#");
    for (int c = 1; c <= 10; ++c) {
        if (!shown(c))
            continue;
        const int t = throwOf(c);
        const int s = int(CellNumber(cyl.TextMatrix(kRowStage, HeadEndCol(c))));
        // A cylinder without a positive stage appears in the first list but not here, so the two
        // lists can differ in length.
        if (s > 0 && t >= 1 && t < cols)
            text[t] += QString::number(s) + QLatin1Char('/');
    }
    for (int k = 1; k < cols; ++k) {
        QString s = text[k];
        s.replace(QStringLiteral("/:"), QStringLiteral(":"));
        if (s.endsWith(QLatin1Char('/')))
            s.chop(1);
        summary.SetTextMatrix(0, k, s);
    }
}

// Replaces each qualifying variable pocket with ten fixed devices of a tenth to the full volume,
// then names the load steps that use them. The maximum stroke is set to 0 on the way, so with a
// minimum of 0 or more a second run empties the devices and builds none until a new maximum is
// entered.
bool BuildLoadStepsFromVVPs(const LoadStepTables& t, bool allCylinders)
{
    CellGrid& cyl = *t.cylinders;
    CellGrid& dev = *t.devices;
    CellGrid& std4 = *t.standard;
    CellGrid& alt = *t.alternate;

    // Old devices go for all cylinders, also those skipped below; the definitions further down
    // then see only what this run wrote.
    EmptyCells(dev, 3, 1);
    EmptyCells(std4, 1, 1);

    for (int c = 1; c <= 10; ++c) {
        const int he = HeadEndCol(c);
        if (he >= cyl.Cols() || !cyl.ColShown(he))
            continue;
        if (!allCylinders && PlainNumber(cyl.TextMatrix(kRowStage, he)) != 1.0)
            continue;
        const double v = PlainNumber(cyl.TextMatrix(kRowVvcpVolume, he));
        const double s = PlainNumber(cyl.TextMatrix(kRowVvcpStroke, he));
        const double maxStroke = PlainNumber(cyl.TextMatrix(kRowVvcpMax, he));
        const double minStroke = PlainNumber(cyl.TextMatrix(kRowVvcpMin, he));
        const int dc = DeviceHeadCol(c);
        if (!(s > 0 && v > 0 && maxStroke > minStroke && dc < dev.Cols()))
            continue; // no devices: the pocket and its stroke range stay as typed
        // Each tenth of the pocket with every place it has (one more than the
        // typed volume's), so that device J is the pocket as typed.
        const int places = std::min(TypedPlaces(cyl.TextMatrix(kRowVvcpVolume, he)) + 1, 9);
        // Device k stands in row k + 2: a typed 15.5 gives 1.55 in row 3, 3.1 in row 4 and 15.5 in
        // row 12.
        for (int k = 1; k <= 10 && k + 2 < dev.Rows(); ++k)
            dev.SetTextMatrix(k + 2, dc, StepVolumeText(v * k / 10.0, places));
        // The pocket is now modelled by the fixed devices: it no longer moves.
        cyl.SetTextMatrix(kRowVvcpMax, he, QStringLiteral("0"));
    }

    // Step k opens device k on every cylinder that has one, with the letter A for k = 1 to J for k
    // = 10. With devices on cylinders 1 and 3, row 2 reads "1A 3A " and row 11 "1J 3J ". Row 1
    // stays empty.
    for (int k = 1; k <= 10 && k + 1 < std4.Rows(); ++k) {
        const QChar letter(char16_t('A' + k - 1));
        QString def;
        for (int c = 1; c <= 10; ++c) {
            const int dc = DeviceHeadCol(c);
            if (dc < dev.Cols() && k + 2 < dev.Rows() && PlainNumber(dev.TextMatrix(k + 2, dc)) != 0.0)
                def += QString::number(c) + letter + QLatin1Char(' ');
        }
        std4.SetTextMatrix(k + 1, 1, def);
    }

    if (alt.Rows() > 2)
        alt.SetTextMatrix(2, 1, QStringLiteral("Full Load"));
    // The captions sit one row lower than the definitions: step k is in row k + 2 here and in row
    // k + 1 of the standard table.
    for (int k = 1; k <= 10 && k + 2 < alt.Rows(); ++k)
        alt.SetTextMatrix(k + 2, 1, QStringLiteral("Open all VVPs ") + QString::fromStdString(FormatUS(k / 10.0, "##0%")));

    // Row 2 is the first step, so it has text only if some cylinder got a nonzero device A; false
    // tells the caller that no load steps were made.
    return std4.Rows() > 2 && !std4.TextMatrix(2, 1).trimmed().isEmpty();
}

} // namespace zolt
