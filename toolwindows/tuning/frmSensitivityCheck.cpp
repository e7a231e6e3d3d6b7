/*
 * Runs a load step over combinations of typed pressure, speed and temperature ranges and shows how
 * far load and flow spread. Proceed commits the open cell, shows the spread of each range and, if
 * no needed entry is blank, hands the combinations to RunSensitivity; ShowResults then fills the
 * tables. The run blocks its caller but processes window events at each progress report, so
 * m_running guards against a second start and m_stop carries a cancel to the sweep. Figures and
 * spreads are remembered with the inputs they came from, and DropStaleFigures blanks them once
 * those inputs differ.
 */
#include "toolwindows/tuning/frmSensitivityCheck.h"

#include "foundation/QorMsgBox.h"
#include "foundation/core/NumberText.h"
#include "kernel/Kernel.h"
#include "platform/FlexCells.h"
#include "platform/GridBlocks.h"
#include "platform/ScreenFit.h"
#include "toolwindows/ToolGrid.h"
#include "toolwindows/tuning/SensitivitySweep.h"
#include "toolwindows/tuning/TuningWindowsControls.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QProgressBar>
#include <QVBoxLayout>

namespace zolt {

using namespace TuningControls;

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
QString Fmt(double v, const char* format) { return Q(FormatUS(v, format)); }
float Val(const QString& s) { return ValVariant(s.trimmed().toStdString()); }

// Serves grids of exactly three columns, so widths and headers need three entries each. Row r
// takes labels[r - 1] because row 0 is the heading; a shorter label list leaves the remaining rows
// unnamed.
void SetUpGrid(MSFlexGrid& g, int rows, int fixedCols, const QList<int>& widths, const QStringList& headers,
               const QStringList& labels)
{
    g.setRows(rows);
    g.setCols(3);
    g.setFixedRows(1);
    g.setFixedCols(fixedCols);
    for (int c = 0; c < 3; ++c) {
        g.setColWidth(c, widths[c]);
        g.setTextMatrix(0, c, headers[c]);
    }
    for (int r = 1; r < rows && r <= labels.size(); ++r)
        g.setTextMatrix(r, 0, labels[r - 1]);
    FitGridToCells(g);
}

void ColumnBack(MSFlexGrid& g, int col, const QColor& colour)
{
    // Starts at 1 so that the heading row keeps its own colour.
    for (int r = 1; r < g.Rows(); ++r)
        g.setCellBackColor(r, col, colour);
}
} // namespace

frmSensitivityCheck::frmSensitivityCheck(const Kernel& K, const QStringList& loadSteps, QWidget* owner)
    : QDialog(owner), m_kernel(K), m_editor(this)
{
    SetUpToolDialog(*this, QStringLiteral("frmSensitivityCheck"), QStringLiteral("Sensitivity Check"), owner);
    setMinimumSize(ToPixels(7200), ToPixels(5895));
    // Has to run before anything below, since it creates the list, the buttons and the grids that
    // the handlers are attached to.
    BuildControls();
    FixedBorder(*this);

    Combo1->addItems(loadSteps);
    // An empty list stays without a selection, and Command1_Click then refuses to run.
    if (Combo1->count() > 0)
        Combo1->setListIndex(0);

    m_editor.KeyRules = [this](const GridKeyInput& in, int key) { return GridKeyAllowed(in, key); };
    m_editor.EditorKeyDown = [this](int, int code, int shift) { return EditorKeyDown(code, shift); };
    // Enter walks through the table pair by pair: from the minimum in row 3 to its maximum, then
    // to the minimum in row 4. In the last row it goes back from the maximum to the minimum of the
    // same row.
    m_editor.MoveOnEnter = [this](int) {
        MSFlexGrid& g = ResultsGrid(SensitivityGrid::Ranges);
        if (g.Col() == 1) {
            g.setCol(2);
        } else {
            g.setCol(1);
            if (g.Row() < g.Rows() - 1)
                g.setRow(g.Row() + 1);
        }
    };
    MSFlexGrid& ranges = ResultsGrid(SensitivityGrid::Ranges);
    m_editor.Attach(SensitivityGrid::Ranges, &ranges);
    ranges.KeyDown.Connect([this, &ranges](int& code, int) {
        if (code != vbKey::Delete)
            return;
        FlexCells cells(ranges);
        RedrawOff quiet(ranges);
        // Clears the whole selected block, from the current cell to the opposite corner of the
        // selection.
        ClearBlock(cells, {ranges.Row(), ranges.Col(), ranges.RowSel(), ranges.ColSel()});
        // The code is passed by reference; zero marks the key as used up.
        code = 0;
        // This deletion bypasses the cell editor, so its Committed handler would not notice the
        // change.
        DropStaleFigures();
    });
    m_editor.Committed = [this](int) { DropStaleFigures(); };
    Combo1->Click.Connect([this] { DropStaleFigures(); });
    Command1->Click.Connect([this] { Command1_Click(); });
    cmdCancel->Click.Connect([this] { cmdCancel_Click(); });

    ClearResultsGrids();
}

void frmSensitivityCheck::BuildControls()
{
    auto* lay = new QVBoxLayout(this);
    // Only creates and registers the label; the caller places it, because some labels go into rows
    // of their own.
    auto label = [this](int i, const QString& text) {
        Label& l = Label1.Add(i, new Label(text, this));
        l.setWordWrap(true);
        return &l;
    };
    lay->addWidget(label(SensitivityLabel::Purpose,
                         QStringLiteral("When tuning a compressor, pressures, temperatures, speed, etc. can vary during "
                                        "the test. A sensitivity report can show how much these variances can affect "
                                        "the uncertainty of the predicted powers and flows.")));
    lay->addWidget(label(SensitivityLabel::HowTo,
                         QStringLiteral("To determine the uncertainty, enter the minimum and maximum values for the "
                                        "following: pressures, temperatures and speed. Zolt Viewer will review "
                                        "potential combinations of inputs and report maximum, mean, minimum and "
                                        "standard deviation for load and flow.")));
    // What the run enumerates (five points for the pressures and the speed,
    // the two ends for each stage's suction temperature).
    const QString tip = QStringLiteral(" Ps, Pd, rpm (5 points per range). Ts of every stage (2 points per range). ");
    Label1(SensitivityLabel::HowTo).setToolTipText(tip);

    auto* lsRow = new QHBoxLayout;
    lsRow->addWidget(label(SensitivityLabel::LoadStep, QStringLiteral("Load Step Used:")));
    Label1(SensitivityLabel::LoadStep).setWordWrap(false);
    Label1(SensitivityLabel::LoadStep).setToolTipText(tip);
    Combo1 = new ComboBox(this);
    Combo1->setEditable(false);
    lsRow->addWidget(Combo1);
    lsRow->addStretch();
    lay->addLayout(lsRow);

    // Both lists are filled in step, so row r of the ranges and row r of the units describe the
    // same quantity. The order must agree with RangeRow: suction pressure, discharge pressure and
    // speed in rows 1 to 3, then the temperatures of stages 1 to 6 in rows 4 to 9.
    QStringList rangeRows = {QStringLiteral("Suction Pressure:"), QStringLiteral("Discharge Pressure:"),
                             QStringLiteral("Speed (rpm):")};
    QStringList unitRows = {QStringLiteral("psiG"), QStringLiteral("psiG"), QStringLiteral("rpm")};
    for (int s = 1; s <= 6; ++s) {
        rangeRows << QStringLiteral("Suction Temperature Stage-%1:").arg(s);
        unitRows << QStringLiteral("° F");
    }
    auto* inputs = new QHBoxLayout;
    MSFlexGrid& ranges = ResultsGrid.Add(SensitivityGrid::Ranges, new MSFlexGrid(this));
    SetUpGrid(ranges, 10, 1, {2500, 1200, 1200}, {QString(), QString(), QString()}, rangeRows);
    // The headers widen their columns where the font needs more room.
    ranges.setFormatString(QStringLiteral("|>Minimum Value|>Maximum Value"));
    FitGridToCells(ranges);
    MSFlexGrid& spread = ResultsGrid.Add(SensitivityGrid::InputSpread, new MSFlexGrid(this));
    // Both visible columns are fixed, and the third has zero width, so this table only displays.
    SetUpGrid(spread, 10, 2, {700, 1200, 0}, {QStringLiteral("Units"), QStringLiteral("Variances"), QString()},
              unitRows);
    spread.setColAlignment(1, flexAlignCenterCenter);
    ColumnBack(spread, 1, QColor(192, 192, 255));
    inputs->addWidget(&ranges);
    inputs->addWidget(&spread);
    inputs->addStretch();
    lay->addLayout(inputs);

    auto* run = new QHBoxLayout;
    Command1 = new CommandButton(QStringLiteral("Proceed"), this);
    QFont bold = Command1->font();
    bold.setBold(true);
    Command1->setFont(bold);
    // Enter presses Proceed when no other control takes the key.
    Command1->setDefault(true);
    cmdCancel = new CommandButton(QStringLiteral("Cancel"), this);
    cmdCancel->setAutoDefault(false);
    cmdCancel->hide();
    prgReview = new QProgressBar(this);
    prgReview->setObjectName(QStringLiteral("prgReview"));
    prgReview->hide();
    run->addWidget(Command1);
    run->addWidget(cmdCancel);
    run->addWidget(prgReview, 1);
    run->addWidget(label(SensitivityLabel::Reviewing, QStringLiteral("Reviewing...")));
    Label& count = *label(SensitivityLabel::Count, QStringLiteral("0"));
    count.setWordWrap(false);
    count.setFont(bold);
    count.setForeColor(Qt::white);
    count.setBackColor(QColor(0, 0, 128));
    count.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    count.setMinimumWidth(ToPixels(700));
    run->addWidget(&count);
    run->addWidget(label(SensitivityLabel::Points, QStringLiteral("Points.")));
    lay->addLayout(run);

    auto* results = new QHBoxLayout;
    MSFlexGrid& stats = ResultsGrid.Add(SensitivityGrid::Statistics, new MSFlexGrid(this));
    SetUpGrid(stats, 5, 1, {1700, 900, 900},
              {QStringLiteral("(BHP and MMscfd)"), QStringLiteral("Load "), QStringLiteral("Flow")},
              {QStringLiteral("Maximum:"), QStringLiteral("Mean:"), QStringLiteral("Minimum:"),
               QStringLiteral("Standard Deviation:")});
    stats.setColAlignment(1, flexAlignRightCenter);
    stats.setColAlignment(2, flexAlignRightCenter);
    ColumnBack(stats, 1, QColor(255, 192, 192));
    ColumnBack(stats, 2, QColor(192, 255, 192));
    MSFlexGrid& resultSpread = ResultsGrid.Add(SensitivityGrid::ResultSpread, new MSFlexGrid(this));
    // Row 1 is load and row 2 is flow, the same numbers as their columns in the statistics table;
    // ShowResults uses one index for both.
    SetUpGrid(resultSpread, 3, 2, {700, 1200, 0}, {QStringLiteral(" "), QStringLiteral("Variances"), QString()},
              {QStringLiteral("Load:"), QStringLiteral("Flow:")});
    ColumnBack(resultSpread, 1, QColor(255, 255, 192));
    results->addWidget(&stats);
    auto* right = new QVBoxLayout;
    right->addWidget(&resultSpread);
    Label& note = *label(SensitivityLabel::Spread, QStringLiteral("  Variances should be within about +/-1%."));
    note.setFont(bold);
    note.setForeColor(Qt::white);
    note.setBackColor(QColor(0x80, 0, 0));
    right->addWidget(&note);
    right->addStretch();
    results->addLayout(right);
    results->addStretch();
    lay->addLayout(results);
}

// Empties the statistics and also the typed ranges, so it suits only the opening of the window.
// BlankFigures is the one to use when the user's entries must stay.
void frmSensitivityCheck::ClearResultsGrids()
{
    for (int gi : {int(SensitivityGrid::Statistics), int(SensitivityGrid::Ranges)}) {
        MSFlexGrid& g = ResultsGrid(gi);
        RedrawOff quiet(g);
        // Starting behind the fixed rows and columns keeps the headings and row names.
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            for (int c = g.FixedCols(); c < g.Cols(); ++c)
                g.setTextMatrix(r, c, QString());
    }
}

// Accepts digits and a single decimal point, up to eight characters. With "125.5" as ref another
// point is refused but a 7 is taken; once ref holds eight characters nothing more is.
GridKeyVerdict frmSensitivityCheck::GridKeyAllowed(const GridKeyInput& in, int key) const
{
    return ToolGridKey(in, key, [](int k, const QString& ref) {
        if (ref.size() > 7)
            return false;
        return (k >= '0' && k <= '9') || (k == '.' && !ref.contains(QLatin1Char('.')));
    });
}

bool frmSensitivityCheck::EditorKeyDown(int keyCode, int shift)
{
    // Compares the whole mask, so Ctrl together with Shift or Alt is not treated as a clipboard
    // key.
    if (shift != vbCtrlMask)
        return false;
    TextBox& box = m_editor.txtGridBox();
    switch (keyCode) {
    case 'C': box.copy(); return true;
    case 'X': box.cut(); return true;
    case 'V': box.PasteTyped(QApplication::clipboard()->text()); return true; // as typed: the cell's keys judge it
    default: return false;
    }
}

void frmSensitivityCheck::Command1_Click()
{
    // Events are processed during a run, so a second start could arrive while the first is still
    // on the stack.
    if (m_running)
        return;
    // The text being edited has to be in its cell before the stale check and the run read the
    // table.
    m_editor.Commit(true);
    DropStaleFigures();
    if (Combo1->count() == 0) {
        QorMsgBox(QStringLiteral("There is no load step to review: analyze the model first."));
        return;
    }
    // A blank entry ends the command here without a message and without a run.
    if (ShowInputVariances())
        RunSensitivityCheck();
}

// Checks and displays in one pass: rows before the first blank entry already show their spread
// when false is returned.
bool frmSensitivityCheck::ShowInputVariances()
{
    const MSFlexGrid& ranges = ResultsGrid(SensitivityGrid::Ranges);
    MSFlexGrid& spread = ResultsGrid(SensitivityGrid::InputSpread);
    // Only the temperatures of stages the unit has are required. Stage 1 sits in row 4, so a
    // three-stage unit gives 4 - 1 + 3 = 6, and rows 7 to 9 may stay blank.
    const int last = RangeRow::StageTs - 1 + m_kernel.NumStages;
    for (int r = RangeRow::Ps; r <= last && r < ranges.Rows(); ++r) {
        const QString lo = ranges.TextMatrix(r, 1).trimmed(), hi = ranges.TextMatrix(r, 2).trimmed();
        if (lo.isEmpty() || hi.isEmpty())
            return false;
        spread.setTextMatrix(r, 1, QStringLiteral("+/- ") + Fmt(RelativeSpread(Val(lo), Val(hi)), "#0.00%"));
        // Grows the list until index r exists. Entry 0 stands for the heading row and stays empty.
        while (m_spreadFor.size() <= r)
            m_spreadFor << QString();
        // The tab keeps the two ends apart: without it 1 and 23 would give the same key as 12 and
        // 3. DropStaleFigures must build its key in the same way.
        m_spreadFor[r] = lo + QLatin1Char('\t') + hi;
    }
    return true;
}

// Expects ShowInputVariances to have returned true, since it reads the cells without testing for
// blanks. It locks the inputs, runs the sweep, unlocks them again and passes the outcome to
// ShowResults.
void frmSensitivityCheck::RunSensitivityCheck()
{
    const MSFlexGrid& g = ResultsGrid(SensitivityGrid::Ranges);
    auto range = [&g](int row) { return SensitivityRange{Val(g.TextMatrix(row, 1)), Val(g.TextMatrix(row, 2))}; };
    SensitivityRanges r{range(RangeRow::Ps), range(RangeRow::Pd), range(RangeRow::Speed), {}};
    // The cap of six matches the number of temperature rows in the table.
    for (int s = 1; s <= m_kernel.NumStages && s <= 6; ++s)
        r.Ts.push_back(range(RangeRow::StageTs - 1 + s));
    const std::vector<SensitivityPoint> points = SensitivityCombinations(r);
    // The list counts from 0 and load steps from 1, so the first entry is load step 1.
    const int ls = Combo1->ListIndex() + 1;

    // During the run the count is the number of combinations to work through; ShowResults replaces
    // it with the number that passed.
    Label1(SensitivityLabel::Count).setCaption(Fmt(double(points.size()), "#####0"));
    m_running = true;
    // Clears the flag of an earlier cancel, which would otherwise make this run count as cancelled
    // too.
    m_stop = false;
    // The progress callback lets user input through, so the load step and ranges could otherwise
    // change under a run that has already read them.
    for (QWidget* w : std::initializer_list<QWidget*>{Command1, Combo1, &ResultsGrid(SensitivityGrid::Ranges)})
        w->setEnabled(false);
    cmdCancel->show();
    cmdCancel->setFocus();
    prgReview->setRange(0, int(points.size()));
    prgReview->setValue(0);
    prgReview->show();

    SweepOptions opt;
    opt.Threads = Threads;
    // The sweep gets the address of the member, so a cancel set by a button or key is seen while
    // RunSensitivity is still working. The flag is atomic because worker threads may read it.
    opt.Stop = &m_stop;
    // Touches widgets, so it has to be called on the GUI thread. Processing events here is what
    // lets Cancel, Escape and the close button act before RunSensitivity returns.
    opt.Progress = [this](int done, int total) {
        prgReview->setValue(done);
        Progressed(done, total);
        QCoreApplication::processEvents();
    };
    // The lambda limits the wait cursor to the sweep itself: it is gone before the controls are
    // enabled again.
    const SensitivityOutcome out = [&] {
        const WaitCursor hourglass;
        return RunSensitivity(m_kernel, points, ls, opt);
    }();

    prgReview->hide();
    cmdCancel->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{Command1, Combo1, &ResultsGrid(SensitivityGrid::Ranges)})
        w->setEnabled(true);
    m_running = false;
    // A Cancel pressed at any time during the run, even as the last
    // combinations finished, leaves no figures.
    if (m_stop) {
        SensitivityOutcome cancelled;
        // ShowResults looks at this field first and returns through BlankFigures, so the other
        // fields need no values.
        cancelled.Stopped = true;
        ShowResults(cancelled);
        return;
    }
    ShowResults(out);
}

void frmSensitivityCheck::ShowResults(const SensitivityOutcome& out)
{
    MSFlexGrid& stats = ResultsGrid(SensitivityGrid::Statistics);
    MSFlexGrid& spread = ResultsGrid(SensitivityGrid::ResultSpread);
    if (out.Stopped) {
        BlankFigures(); // a cancelled run has no figures
        return;
    }
    RedrawOff quiet(stats);
    const int n = out.Count;
    // The order is that of the table's columns: load in column 1, flow in column 2.
    const SensitivityStats* columns[2] = {&out.Load, &out.Flow};
    for (int c = 1; c <= 2; ++c) {
        const SensitivityStats& s = *columns[c - 1];
        // Load is shown with one decimal and flow with three: 1234.56 becomes 1234.6, while
        // 12.3456 becomes 12.346.
        const char* big = c == 1 ? "####0.0" : "####0.000";
        const char* small = c == 1 ? "##0.000" : "####0.000";
        // Maximum and minimum have to be in their cells before the spread is worked out, because
        // it reads them back from there.
        stats.setTextMatrix(StatRow::Maximum, c, Fmt(s.Max, big));
        stats.setTextMatrix(StatRow::Minimum, c, Fmt(s.Min, big));
        // With no passing combination there is nothing to average.
        stats.setTextMatrix(StatRow::Mean, c, n > 0 ? Fmt(s.Mean(n), big) : QStringLiteral("n/a"));
        stats.setTextMatrix(StatRow::StdDev, c, n > 0 ? Fmt(s.StdDev(n), small) : QStringLiteral("n/a"));
        // The spread of the figures as shown: from the rounded maximum and minimum.
        const auto shown = [&stats, c](int row) {
            // The cell text is brought to US separators first, so that Val reads the decimal point
            // correctly.
            return Val(Q(ToUSSeparators(stats.TextMatrix(row, c).toStdString())));
        };
        spread.setTextMatrix(c, 1, QStringLiteral("+/- ") +
                                       Fmt(RelativeSpread(shown(StatRow::Minimum), shown(StatRow::Maximum)), "#0.00%"));
    }
    Label1(SensitivityLabel::Count).setCaption(Fmt(n, "#####0"));
    // The inputs were disabled during the run, so what they hold now is what the figures came
    // from.
    m_figuresFor = RunInputs();
}

void frmSensitivityCheck::BlankFigures()
{
    MSFlexGrid& stats = ResultsGrid(SensitivityGrid::Statistics);
    MSFlexGrid& spread = ResultsGrid(SensitivityGrid::ResultSpread);
    RedrawOff quiet(stats);
    for (int row = StatRow::Maximum; row <= StatRow::StdDev; ++row)
        for (int c = 1; c <= 2; ++c)
            stats.setTextMatrix(row, c, QString());
    spread.setTextMatrix(1, 1, QString());
    spread.setTextMatrix(2, 1, QString());
    Label1(SensitivityLabel::Count).setCaption(QStringLiteral("0"));
    // An empty list means that no figures are shown, which makes DropStaleFigures skip its
    // comparison.
    m_figuresFor.clear();
}

// Lists just what a run depends on, so on a two-stage unit an edit to the stage 5 temperature
// leaves the figures standing. The load step always comes first, so the result is never empty and
// cannot be mistaken for the "none shown" state.
QStringList frmSensitivityCheck::RunInputs() const
{
    const MSFlexGrid& ranges = ResultsGrid(SensitivityGrid::Ranges);
    QStringList in{QString::number(Combo1->ListIndex())};
    const int last = RangeRow::StageTs - 1 + m_kernel.NumStages;
    for (int r = RangeRow::Ps; r <= last && r < ranges.Rows(); ++r)
        in << ranges.TextMatrix(r, 1).trimmed() << ranges.TextMatrix(r, 2).trimmed();
    return in;
}

void frmSensitivityCheck::DropStaleFigures()
{
    // The comparison is by text: changing 100 to 100.0 counts as a change and drops the figures,
    // although the number is the same.
    if (!m_figuresFor.isEmpty() && RunInputs() != m_figuresFor)
        BlankFigures();
    // A range edited or blanked since its spread was shown loses the spread.
    const MSFlexGrid& ranges = ResultsGrid(SensitivityGrid::Ranges);
    MSFlexGrid& spread = ResultsGrid(SensitivityGrid::InputSpread);
    // Goes through all rows, not only those a run reads; rows without a spread on show are passed
    // over.
    for (int r = RangeRow::Ps; r < ranges.Rows() && r < spread.Rows(); ++r) {
        const QString now = ranges.TextMatrix(r, 1).trimmed() + QLatin1Char('\t') + ranges.TextMatrix(r, 2).trimmed();
        // The size test has to come before the lookup, since the list reaches only as far as the
        // last row that was given a spread.
        if (!spread.TextMatrix(r, 1).isEmpty() && (r >= m_spreadFor.size() || m_spreadFor[r] != now))
            spread.setTextMatrix(r, 1, QString());
    }
}

// Only raises the flag. RunSensitivityCheck restores the controls and blanks the figures once the
// sweep has returned.
void frmSensitivityCheck::cmdCancel_Click() { m_stop = true; }

void frmSensitivityCheck::keyPressEvent(QKeyEvent* e)
{
    // Escape stops a run; between runs it does nothing here (the cell editor
    // takes it first to cancel an edit), so the typed ranges stay.
    if (!SwallowEscape(e))
        QDialog::keyPressEvent(e);
    else if (m_running)
        m_stop = true;
}

// While a run goes on, RunSensitivityCheck is still on the stack and will use the widgets again,
// so the window stays open. The request only stops the run; closing takes a second one afterwards.
void frmSensitivityCheck::reject()
{
    if (m_running) {
        m_stop = true;
        return;
    }
    QDialog::reject();
}

} // namespace zolt
