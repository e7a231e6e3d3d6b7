// Shapes, captions and new-model values of the model and result tables.
#include "mainwindow/frmMain.h"
#include "mainwindow/TableRowCaptions.h"
#include "mainwindow/frmMainControls.h"

#include "foundation/core/NumberText.h"

#include <algorithm>
#include <span>

namespace zolt {

namespace {

// Gives the model and result tables their size, headings, captions and column widths, and fills
// the input tables with the values of a new model. Shape begins the work on a table and leaves its
// redrawing off, so each builder that calls it must end with setRedraw(true). Tables of plain form
// are described by CaptionedTable constants and built by ShapeCaptioned; the others have a builder
// of their own. ShapeTables runs the builders, and NewModelTables then relies on the row and
// column counts they set. Row and column numbers are a shared agreement between the builders, the
// defaults and the option handlers, so rows out of use are hidden and not removed.
void Shape(MSFlexGrid& g, int rows, int cols, int fixedRows, int fixedCols)
{
    g.setRedraw(false);
    // The totals are set before the fixed counts, which are a part of them.
    g.setRows(rows);
    g.setCols(cols);
    g.setFixedRows(fixedRows);
    g.setFixedCols(fixedCols);
}

void Widths(MSFlexGrid& g, int first, int last, int twips, int align = flexAlignRightCenter)
{
    // The last column is included, and a range beyond the table is cut at its edge, so a caller
    // may name more columns than exist.
    for (int c = first; c <= last && c < g.Cols(); ++c) {
        g.setColWidth(c, twips);
        g.setColAlignment(c, align);
    }
}

// Writes the texts down column 0, one per row from firstRow. There is no check against the row
// count, so the list must fit the table.
void Captions(MSFlexGrid& g, int firstRow, std::span<const char* const> texts)
{
    int r = firstRow;
    for (const char* t : texts)
        g.setTextMatrix(r++, 0, QString::fromUtf8(t));
}

QString N(int n) { return QString::number(n); }

// The throw table's caption column: 2800 twips as designed, wider where the
// window's font needs it for the longest caption a maker can give a row.
int ThrowCaptionWidth(const MSFlexGrid& g)
{
    // Measures the candidate captions in the grid's own font and keeps the widest, in pixels.
    int px = 0;
    for (const char* t : {"DA/SACE (normal) Crank Force Limit:", "SAHE (rarely used) Crank Force Limit:",
                          "ConRod Reciprocating Weights (lbs):", "Unbalanced Rotating Weights (lbs):",
                          "Max Gas Rod Loads: Compression:"})
        px = std::max(px, g.fontMetrics().horizontalAdvance(QString::fromLatin1(t)));
    // Adds 10 pixels of margin before the conversion and never goes below the design width. At 15
    // twips a pixel, a caption of 200 pixels gives 210 * 15 = 3150, while one of 150 gives 2400
    // and so 2800.
    return std::max(2800, ToTwips(px + 10));
}

//! A table of one fixed row of headings (its format string) over columns of
//! numbers, with a caption column at the left.
struct CaptionedTable {
    // Both counts include the heading row and the caption column: six stages need 7 columns.
    int rows, cols;
    const char* format;
    int captionTwips, columnTwips;
    std::span<const char* const> captions; //!< from row 1 on
    std::span<const int> hiddenRows = {};
};

// Order matters here: the format string comes before the widths, so that the widths and alignments
// given in the table description are the ones that stand.
void ShapeCaptioned(MSFlexGrid& g, const CaptionedTable& t)
{
    Shape(g, t.rows, t.cols, 1, 1);
    g.setFormatString(QString::fromUtf8(t.format));
    Widths(g, 0, 0, t.captionTwips);
    Widths(g, 1, t.cols - 1, t.columnTwips);
    Captions(g, 1, t.captions);
    // Height 0 hides a row but keeps its number, so code that addresses the rows below it is not
    // disturbed.
    for (int r : t.hiddenRows)
        g.setRowHeight(r, 0);
    g.setRedraw(true);
}


constexpr const char* HeatCapacityCaptions[] = {"C0:", "C1:", "C2:", "C3:", "SG:"};
constexpr const char* CompressibilityCaptions[] = {"Data:"};
// Thirteen texts fill rows 1 to 13. The empty one is row 7, which chkZoltOptions_Click captions as
// the gas K-value when that option is on and blanks again when it is off.
constexpr const char* StageResultCaptions[] = {
    "Ps @ Gauge:",  "Pd @ Gauge:",  "Ts @ Gauge:",    "Adiabatic Td:",   "Zs:", "Zd:", "", "Pressure Ratio:",
    "Ps @ Flange:", "Pd @ Flange:", "BHP per Stage:", "Flow per Stage:", "Isentropic Efficiency (%):"};

// This is the starting state. Option 2 in chkZoltOptions_Click shows row 3 and hides rows 1 and 2,
// and turning it off reverses that; row 4 is not touched there.
constexpr int StageHiddenRows[] = {3, 4}; // gas set and suction temperature adder
constexpr CaptionedTable StageTable{12,   7,    ">|>Stage #1 |>Stage #2 |>Stage #3 |>Stage #4 |>Stage #5 |>Stage #6 ",
                                    2800, 1050, RowCaptions::Stages, StageHiddenRows};
constexpr CaptionedTable HeatCapacityTable{
    6, 7, ">Coeff.|>Stage #1 |>Stage #2 |>Stage #3 |>Stage #4 |>Stage #5 |>Stage #6 ", 900, 1100,
    HeatCapacityCaptions};
constexpr CaptionedTable CompressibilityTable{2, 8, ">|>Z Base |>A0 |>A1 |>B1 |>A2 |>B2 |>C1 ", 900, 1600,
                                              CompressibilityCaptions};
constexpr CaptionedTable StageResultTable{
    14, 7, ">|>Stage #1 |>Stage #2 |>Stage #3 |>Stage #4 |>Stage #5 |>Stage #6 ", 2000, 1050, StageResultCaptions};

void ShapeCylinderTable(MSFlexGrid& g)
{
    // Two heading rows, and 1 + 2 * 10 columns: the captions, then a head end and a crank end for
    // each of ten cylinders.
    Shape(g, 34, 21, 2, 1);
    Widths(g, 0, 0, 2900);
    Widths(g, 1, 20, 650);
    for (int c = 1; c <= 10; ++c) {
        // Cylinder c has its head end in column 2c - 1 and its crank end in 2c, so cylinder 3 uses
        // columns 5 and 6. CopyFromCylinder and NewModelTables count on this layout.
        g.setTextMatrix(0, 2 * c - 1, QStringLiteral("Cyl #") + N(c));
        g.setTextMatrix(0, 2 * c, QStringLiteral(" "));
        g.setTextMatrix(1, 2 * c - 1, QStringLiteral("HE"));
        g.setTextMatrix(1, 2 * c, QStringLiteral("CE"));
    }
    Captions(g, RowCaptions::CylinderFirstRow, RowCaptions::Cylinders);
    // The three text colours mark groups of related rows and apply to the caption column alone.
    for (int r = 8; r <= 12; ++r)
        g.setCellForeColor(r, 0, QColor(0, 0, 96));
    for (int r = 13; r <= 19; ++r)
        g.setCellForeColor(r, 0, QColor(96, 0, 0));
    for (int r = 21; r <= 28; ++r)
        g.setCellForeColor(r, 0, QColor(0, 64, 64));
    // Row 19 stays hidden but is still part of the data: NewModelTables writes "0" into it.
    g.setRowHeight(19, 0);
    g.setRedraw(true);
}

void ShapeThrowTable(MSFlexGrid& g)
{
    Shape(g, 8, 11, 1, 1);
    g.setFormatString(QStringLiteral(">|>Throw #1 |>Throw #2 |>Throw #3 |>Throw #4 |>Throw #5 |>Throw #6 |>Throw #7 "
                                     "|>Throw #8 |>Throw #9 |>Throw #10 "));
    Widths(g, 0, 0, ThrowCaptionWidth(g));
    Widths(g, 1, 10, 1050);
    Captions(g, RowCaptions::ThrowFirstRow, RowCaptions::Throws);
    // Row 6 is out of sight yet in use; a new model gets "0" there while the other throw rows are
    // left blank.
    g.setRowHeight(6, 0);
    g.setRedraw(true);
}

//! One row under the throw table, its columns in step with the table's.
void ShapeThrowSummary(MSFlexGrid& g, const MSFlexGrid& throws)
{
    Shape(g, 1, 11, 1, 1);
    // Builds eleven column formats, a caption and ten throws, to match the column count above.
    g.setFormatString(QStringLiteral(">") + QStringLiteral("|> ").repeated(10));
    // Measured with the throw table's font and not its own, so that both caption columns come out
    // equally wide and the throws line up.
    Widths(g, 0, 0, ThrowCaptionWidth(throws));
    Widths(g, 1, 10, 1050);
    // The height fits the single row plus 4 pixels. With no room to scroll, both scroll bars are
    // turned off below.
    g.setFixedHeight(ToPixels(g.RowHeight(0)) + 4);
    g.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g.setRedraw(true);
}

//! Loading devices (Standard Method): the head and crank end of each cylinder.
void ShapeDeviceTable(MSFlexGrid& g)
{
    // Three heading rows and 26 device rows; four columns for each of ten cylinders after the ID
    // column.
    Shape(g, 29, 41, 3, 1);
    Widths(g, 0, 0, 500, flexAlignCenterCenter);
    g.setTextMatrix(0, 0, QStringLiteral("Cyl."));
    g.setTextMatrix(2, 0, QStringLiteral("ID"));
    // Row 3 becomes A and row 28 becomes Z, so the row count and the alphabet end together.
    for (int r = 3; r <= 28; ++r)
        g.setTextMatrix(r, 0, QString(QChar(u'A' + (r - 3))));
    for (int c = 1; c <= 10; ++c) {
        Widths(g, 4 * c - 3, 4 * c, 575);
        // The second and fourth column of each group are hidden. For cylinder 2 the group is 5 to
        // 8: 5 shows the head end, 7 the crank end, and 6 and 8 have no width.
        g.setColWidth(4 * c - 2, 0);
        g.setColWidth(4 * c, 0);
        g.setTextMatrix(0, 4 * c - 3, QStringLiteral("# ") + N(c));
        g.setTextMatrix(1, 4 * c - 3, QStringLiteral("HE"));
        g.setTextMatrix(2, 4 * c - 3, QStringLiteral("Vol in³"));
        g.setTextMatrix(1, 4 * c - 1, QStringLiteral("CE"));
        g.setTextMatrix(2, 4 * c - 1, QStringLiteral("Vol in³"));
    }
    g.setRedraw(true);
}

void ShapeSequenceTable(MSFlexGrid& g)
{
    Shape(g, 200, 4, 1, 1);
    g.setFormatString(QStringLiteral("^LS # |<Volume Device(s) Open |< End(s) Deactivated |^Omit?"));
    g.setColWidth(0, 600);
    g.setColWidth(1, 6900);
    g.setColWidth(2, 2850);
    g.setColWidth(3, 500);
    // The row number is the load step number, so 200 rows with one heading give steps 1 to 199.
    for (int r = 1; r < g.Rows(); ++r)
        g.setTextMatrix(r, 0, N(r));
    g.setRedraw(true);
}

//! Load-step clearances (Alternate Method).
void ShapeClearanceTable(MSFlexGrid& g)
{
    Shape(g, 202, 22, 2, 1);
    Widths(g, 0, 0, 450);
    Widths(g, 1, 1, 3000, flexAlignLeftCenter);
    Widths(g, 2, 21, 750);
    // A clearance keeps the places that read back to it (the conversion
    // from the Standard Method writes such): its column shows it whole.
    g.setTextWidensColumnsFrom(2);
    g.setTextMatrix(1, 0, QStringLiteral("LS#:"));
    g.setTextMatrix(1, 1, QStringLiteral("User's Load Step Name"));
    // With two heading rows the step is the row less 1: row 2 is step 1 and row 201 is step 200.
    for (int r = 2; r <= 201; ++r)
        g.setTextMatrix(r, 0, N(r - 1));
    for (int c = 1; c <= 10; ++c) {
        // The name column moves the pairs one to the right of those in the cylinder table: here
        // cylinder 3 has columns 6 and 7, not 5 and 6.
        g.setTextMatrix(0, 2 * c, QStringLiteral("Cyl #") + N(c));
        g.setTextMatrix(0, 2 * c + 1, QString());
        g.setTextMatrix(1, 2 * c, QStringLiteral("HE"));
        g.setTextMatrix(1, 2 * c + 1, QStringLiteral("CE"));
    }
    g.setRedraw(true);
}

void ShapeThrowResults(MSFlexGrid& g)
{
    Shape(g, 11, 9, 1, 1);
    g.setFormatString(
        QStringLiteral(">T#|>C: Flange|>T: Flange|>C: Internal|>T: Internal|>C: Inertia|>T: Inertia|>Deg Rev|>Pass?"));
    Widths(g, 0, 0, 400);
    Widths(g, 1, 6, 876);
    Widths(g, 7, 7, 725);
    // 675 twips as designed, wider where the font needs it for the verdict
    // of a throw without pin-load reversal whose flange load is also high.
    Widths(g, 8, 8, std::max(675, ToTwips(g.fontMetrics().horizontalAdvance(QStringLiteral("Fail/HiForce")) + 10)));
    for (int t = 1; t <= 10; ++t)
        g.setTextMatrix(t, 0, QStringLiteral("#") + N(t) + QStringLiteral(":"));
    g.setToolTipText(QStringLiteral(" Double-click for Net Rod Load Graphs per Throw "));
    g.setRedraw(true);
}

void ShapeCylinderEndResults(MSFlexGrid& g)
{
    Shape(g, 21, 17, 1, 1);
    g.setFormatString(QStringLiteral(">|>Ps|>Pd|>Ts|>Est.Td|>Zs|>Zd|>VEs %|>VEd %|>FixClr%|>EffClr%|> IsenEff%|> "
                                     "BHP-A|> BHP-VL|> BHP-PL|>Load|>Flow"));
    // One width per column; the list must keep as many entries as the table has columns, since the
    // loop below reads it by column number.
    const int widths[] = {625, 775, 775, 550, 550, 550, 550, 625, 625, 650, 650, 750, 670, 670, 670, 670, 670};
    for (int c = 0; c < 17; ++c) {
        g.setColWidth(c, widths[c]);
        g.setColAlignment(c, flexAlignRightCenter);
    }
    for (int c = 1; c <= 10; ++c) {
        // The ends take alternate rows: cylinder 3 has its head end in row 5 and its crank end in
        // row 6.
        g.setTextMatrix(2 * c - 1, 0, QStringLiteral("#") + N(c) + QStringLiteral("-HE"));
        g.setTextMatrix(2 * c, 0, QStringLiteral("#") + N(c) + QStringLiteral("-CE"));
    }
    g.setToolTipText(QStringLiteral(" Double-click for Pressure-Volume Graphs per Cylinder "));
    g.setRedraw(true);
}

void ShapeValveResults(MSFlexGrid& g)
{
    Shape(g, 11, 5, 1, 1);
    g.setFormatString(QStringLiteral(">|>HE-Ps VV|>HE-Pd VV|>CE-Ps VV|>CE-Pd VV"));
    Widths(g, 0, 0, 1300);
    Widths(g, 1, 4, 1100);
    for (int c = 1; c <= 10; ++c)
        g.setTextMatrix(c, 0, QStringLiteral("Cylinder #") + N(c) + QStringLiteral(":"));
    g.setRedraw(true);
}

//! The extended gas table: its reference rows are read at load.
void ShapeExtendedGasTable(MSFlexGrid& g)
{
    // Ten of the eleven columns are fixed, which leaves column 10, the volume, as the one for
    // input.
    Shape(g, 399, 11, 1, 10);
    g.setFormatString(QStringLiteral(">No.|<Gas Name|<Formula|>Mole Weight|>Tc (R)|>Pc (psia)|CpA|CpB|CpC|CpD|>Volume"));
    g.setColWidth(0, 600);
    g.setColWidth(1, 2500);
    for (int c = 2; c <= 5; ++c)
        g.setColWidth(c, 1000);
    // The four Cp columns have no width but keep their place, so their values can still be held in
    // the table.
    for (int c = 6; c <= 9; ++c)
        g.setColWidth(c, 0);
    g.setColWidth(10, 1000);
    g.setRedraw(true);
}

} // namespace

void frmMain::ShapeTables()
{
    ShapeCylinderTable(MSFlexGrid1(Table::Cylinders));
    ShapeCaptioned(MSFlexGrid1(Table::Stages), StageTable);
    ShapeThrowTable(MSFlexGrid1(Table::Throws));
    ShapeThrowSummary(*MSFlexGrid10, MSFlexGrid1(Table::Throws));
    // The special control flags are shown on every installation.
    Combo1(Combo::QorFlags).setVisible(true);
    // The caption label may be absent, so its pointer is tested before use.
    if (lblCombo1Caption1)
        lblCombo1Caption1->setVisible(true);
    ShapeDeviceTable(MSFlexGrid1(Table::Devices));
    ShapeSequenceTable(MSFlexGrid1(Table::Sequence));
    ShapeClearanceTable(MSFlexGrid1(Table::Clearances));
    ShapeCaptioned(MSFlexGrid1(Table::HeatCapacity), HeatCapacityTable);
    ShapeCaptioned(MSFlexGrid1(Table::Compressibility), CompressibilityTable);
    ShapeCaptioned(ResultsGrid(Results::Stages), StageResultTable);
    ShapeThrowResults(ResultsGrid(Results::Throws));
    ShapeCylinderEndResults(ResultsGrid(Results::CylinderEnds));
    ShapeValveResults(ResultsGrid(Results::Valves));
    ShapeExtendedGasTable(MSFlexGrid1(Table::ExtendedGases));
}

// Overwrites what an earlier model left in the input tables and keeps headings, row letters and
// step numbers. The result tables are not touched.
void frmMain::NewModelTables()
{
    {
        MSFlexGrid& g = MSFlexGrid1(Table::Cylinders);
        g.setRedraw(false);
        // (row, head end, crank end) of a new cylinder; rows not listed are empty.
        struct Cell {
            int row;
            const char* he;
            const char* ce;
        };
        // An empty text leaves that end blank: row 6 gets "0" at the head end and nothing at the
        // crank end.
        static const Cell defaults[] = {{4, "1", "1"},     {6, "0", ""},      {9, "Y", "Y"},     {10, "100", "100"},
                                        {11, "100", "100"}, {14, "N", "N"},    {15, "100", "100"}, {16, "100", "100"},
                                        {19, "0", "0"},     {21, "1", "1"},    {22, "1", "1"},     {23, "1", "1"},
                                        {24, "1", "1"},     {25, "0", "0"},    {26, "0", "0"},     {27, "0", "0"},
                                        {28, "0", "0"},     {29, "0", "0"},    {30, "0", "0"},     {31, "0", "0"},
                                        {32, "0", "0"},     {33, "0", "0"}};
        // The whole body is blanked before the defaults go in. In the other order the defaults
        // would be lost, and without it unlisted rows would keep old entries. Rows 0 and 1 are
        // headings.
        for (int r = 2; r < g.Rows(); ++r)
            for (int c = 1; c < g.Cols(); ++c)
                g.setTextMatrix(r, c, QString());
        // The defaults go to all ten cylinders, whatever number the unit has, so one added later
        // already holds starting values.
        for (const Cell& d : defaults)
            for (int cyl = 1; cyl <= 10; ++cyl) {
                g.setTextMatrix(d.row, 2 * cyl - 1, QString::fromLatin1(d.he));
                g.setTextMatrix(d.row, 2 * cyl, QString::fromLatin1(d.ce));
            }
        g.setRedraw(true);
    }
    {
        MSFlexGrid& g = MSFlexGrid1(Table::Stages);
        // Rows 1 to 3 start blank and the rest at "0", the hidden row 4 included.
        for (int r = 1; r < g.Rows(); ++r)
            for (int c = 1; c < g.Cols(); ++c)
                g.setTextMatrix(r, c, r <= 3 ? QString() : QStringLiteral("0"));
    }
    {
        MSFlexGrid& g = MSFlexGrid1(Table::Throws);
        for (int r = 1; r < g.Rows(); ++r)
            for (int c = 1; c < g.Cols(); ++c)
                g.setTextMatrix(r, c, r == 6 ? QStringLiteral("0") : QString());
    }
    // Blanks the cells from row r1 to the last row and from column c1 to c2, both included, cut at
    // the table's edge.
    auto empty = [](MSFlexGrid& g, int r1, int c1, int c2) {
        g.setRedraw(false);
        for (int r = r1; r < g.Rows(); ++r)
            for (int c = c1; c <= c2 && c < g.Cols(); ++c)
                g.setTextMatrix(r, c, QString());
        g.setRedraw(true);
    };
    // The start positions spare what the builders wrote: here the three heading rows and the ID
    // letters in column 0.
    empty(MSFlexGrid1(Table::Devices), 3, 1, 40);
    empty(MSFlexGrid1(Table::Sequence), 1, 1, 3);
    empty(MSFlexGrid1(Table::Clearances), 2, 1, 21);
    // Clears the volumes alone; columns 0 to 9 hold the gas reference data, which does not belong
    // to a model.
    empty(MSFlexGrid1(Table::ExtendedGases), 1, 10, 10);
    empty(MSFlexGrid1(Table::HeatCapacity), 1, 1, 6);
    empty(MSFlexGrid1(Table::Compressibility), 1, 1, 7);
}

// Typed text becomes a number in single precision, so comparisons and products made from the boxes
// carry that precision.
float frmMain::Num(const QString& text) { return ValVariant(text.toStdString()); }

void frmMain::ClearThrowSummaryHeadings()
{
    // As the summary's format string left them: no caption, a blank over
    // each throw column.
    MSFlexGrid& g = *MSFlexGrid10;
    // Must match the format string in ShapeThrowSummary: empty over the captions, a single space
    // over each throw.
    for (int c = 0; c < g.Cols(); ++c)
        g.setTextMatrix(0, c, c == 0 ? QString() : QStringLiteral(" "));
}

} // namespace zolt
