/*
 * Runs a window that maps a pressure and speed region onto a 51 x 51 grid. LoadFrame fills the
 * boxes and lays out the controls that the constructor made, and must come before the first
 * UpdatePlot. UpdatePlot checks the region, sweeps a copy of the kernel and lets ShowFinished
 * paint cells as they are solved, with Sweep and CellLook giving the cells their meaning. Events
 * are handled during the sweep, so keys and close requests arrive while UpdatePlot is still
 * running; m_sweeping, StopRequested and m_pause keep these paths apart.
 */
#include "graphs/maptools/RegionWindowFrame.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <array>

#include "foundation/NumberTextQt.h"
#include "platform/Fonts.h"
#include "foundation/QorMsgBox.h"
#include "foundation/core/NumberText.h"
#include "graphs/maptools/MapFrame.h"
#include "graphs/maptools/frmMapToolControls.h"
#include "kernel/Kernel.h"
#include "kernel/Runs.h"
#include "platform/ScreenCapture.h"

namespace zolt {

using namespace MapTools;

namespace {
//! The region, the window's own controls and the results beside the grid.
constexpr int LeftColumnWidth = 176;
const QString CRLF = QStringLiteral("\r\n");
QString US(double v, const char* format) { return FormatUS(v, format); }
} // namespace

// Makes the controls and connects their events; positions, axis titles and the unit's ranges wait
// for LoadFrame.
RegionWindowFrame::RegionWindowFrame(const Kernel& k, MapToolContext ctx, const QString& name, QWidget* owner)
    : QDialog(owner), K(k), m_ctx(std::move(ctx))
{
    setObjectName(name);
    setFont(WindowFont());
    if (owner)
        setWindowIcon(owner->windowIcon());
    Frame2 = new Frame(QStringLiteral(" Region to Map: "), this);
    // The last two captions stand in the opposite order to the speed boxes, and LoadFrame pairs
    // them crosswise.
    const char* captions[] = {"Ps - Min:", "Ps - Max:", "Pd - Min:", "Pd - Max:", "Speed - Max:", "Speed - Min:"};
    for (int i = 0; i < 6; ++i) {
        Text1.Add(i, new TextBox(this));
        Label2.Add(i, new Label(QString::fromLatin1(captions[i]), this));
        // The pressure units depend on the kernel and are captioned in LoadFrame; the speed rows
        // get a fixed "RPM" label there.
        if (i < 4)
            Label3.Add(i, new Label(QString(), this));
    }
    Command1.Add(RegionCmd::Update, new CommandButton(QStringLiteral("Update Plot"), this));
    Command1(RegionCmd::Update).setToolTip(QStringLiteral(" Update table based on Region to Map. "));
    Command1.Add(RegionCmd::Copy, new CommandButton(QStringLiteral("Copy Plot"), this));
    Command1(RegionCmd::Copy).setToolTip(QStringLiteral(" Copy table to Windows' Clipboard. "));
    MSFlexGrid1 = new MSFlexGrid(this);
    Label1.Add(AxisTitle::Vertical, new Label(QString(), this));
    Label1.Add(AxisTitle::Horizontal, new Label(QString(), this));
    for (int i = 0; i < AxisLabels; ++i) {
        labelXScale.Add(i, new Label(QString(), this));
        labelYScale.Add(i, new Label(QString(), this));
    }
    lblGraphCaption = new Label(QString(), this);
    lblGraphCaption->setWordWrap(true);
    lblPressEsc = new Label(QStringLiteral("Escape = Cancel"), this);
    lblEstimatedTime = new Label(QStringLiteral("Estimated Time to Completion:"), this);
    lblLongTime = new Label(QStringLiteral("Note: Generation of this map can take a few minutes. "), this);
    lblResults = new Label(QString(), this);
    // The left column is narrow: the notes of a run take as many lines as they need.
    for (Label* l : {lblEstimatedTime, lblLongTime, lblResults})
        l->setWordWrap(true);
    // Shown by UpdatePlot for the length of a sweep.
    for (Label* l : {lblPressEsc, lblEstimatedTime, lblLongTime})
        l->setVisible(false);

    for (int i = 0; i < 6; ++i) {
        TextBox* box = &Text1(i);
        // Lets eventFilter see Escape before the box handles it.
        box->installEventFilter(this);
        box->GotFocus.Connect([box] { SelectAllText(box); });
        // Any change of a region, also one by a key that types no character
        // (Delete) or by the box's menu, leaves the map shown no map of it.
        box->Change.Connect([this] { InputsChanged(); });
        // Enter moves the focus to the next box, from the last back to the first, and its key is
        // set to 0 so that it is not typed. It returns before NeedsUpdate is set, because moving
        // on changes no value.
        box->KeyPress.Connect([this, box, i](int& key) {
            if (key == 13) {
                key = 0;
                Text1((i + 1) % 6).setFocus();
                return;
            }
            NeedsUpdate = true;
            // The minus sign is allowed in the PsMin box alone: a gauge suction pressure can lie
            // below 0 while its absolute pressure is still above it.
            NumericKeyPress(key, box, i == RegionBox::PsMin ? QStringLiteral("-") : QString());
        });
    }
    Command1(RegionCmd::Update).Click.Connect([this] { UpdatePlot(); });
    Command1(RegionCmd::Copy).Click.Connect([this] { CopyPicture(); });
}

// `extra` becomes part of the left column and must not be null; `afterRegion` may be empty and
// runs once the boxes hold the unit's ranges, before the layout is built.
void RegionWindowFrame::LoadFrame(QLayout* extra, const std::function<void()>& afterRegion)
{
    // Grid: 51 x 51 cells, 220 twips wide, 165 high.
    MSFlexGrid1->setRedraw(false);
    // Rows and columns are set before the sizes, since a width or height needs its column or row
    // to exist.
    MSFlexGrid1->setRows(RegionSteps);
    MSFlexGrid1->setCols(RegionSteps);
    MSFlexGrid1->setFixedRows(0);
    MSFlexGrid1->setFixedCols(0);
    for (int c = 0; c < RegionSteps; ++c) {
        MSFlexGrid1->setColWidth(c, 220);
        MSFlexGrid1->setColAlignment(c, flexAlignCenterTop);
    }
    for (int r = 0; r + 1 < RegionSteps; ++r)
        MSFlexGrid1->setRowHeight(r, 165);
    QFont small(QStringLiteral("Small Fonts"));
    small.setPointSize(6);
    small.setStretch(QFont::Condensed);
    MSFlexGrid1->setFont(small);
    MSFlexGrid1->setRedraw(true);
    // Room for every cell, so that no scroll bar covers the last row or column.
    int cellsWide = 0, cellsHigh = 0;
    // Sizes are read back from the grid and converted one by one, so rounding to pixels and the
    // last row, which the loop above leaves at its own height, are counted as they are.
    for (int i = 0; i < RegionSteps; ++i) {
        cellsWide += ToPixels(MSFlexGrid1->ColWidth(i));
        cellsHigh += ToPixels(MSFlexGrid1->RowHeight(i));
    }
    // The frame takes its width on both sides.
    const int border = 2 * MSFlexGrid1->frameWidth();
    MSFlexGrid1->setMinimumSize(cellsWide + border, cellsHigh + border);

    // An atmospheric pressure of 0 means that the pressures are already absolute, so the captions
    // say psiA.
    const bool gauge = K.AtmPressPSIA != 0;
    Label1(AxisTitle::Vertical).setCaption(gauge ? QStringLiteral("Pd (psiG)") : QStringLiteral("Pd (psiA)"));
    Label1(AxisTitle::Horizontal).setCaption(gauge ? QStringLiteral("Ps (psiG)") : QStringLiteral("Ps (psiA)"));
    for (int i = 0; i < 4; ++i)
        Label3(i).setCaption(gauge ? QStringLiteral("psiG") : QStringLiteral("psiA"));
    const UnitData& u = K.Unit(1);
    // Kept beside the text shown for it, so that BoxValue can tell an untouched box and return the
    // unrounded value.
    m_loadedValue[RegionBox::PsMin] = u.MinPs;
    m_loadedValue[RegionBox::PsMax] = u.MaxPs;
    m_loadedValue[RegionBox::PdMin] = u.MinPd;
    m_loadedValue[RegionBox::PdMax] = u.MaxPd;
    m_loadedValue[RegionBox::SpeedMin] = u.MinRPM;
    m_loadedValue[RegionBox::SpeedMax] = u.MaxRPM;
    for (int i = 0; i < 6; ++i) {
        const bool speed = i == RegionBox::SpeedMin || i == RegionBox::SpeedMax;
        m_loadedText[i] = FormatUS(m_loadedValue[i], speed ? "###0" : "####0.000");
        Text1(i).setText(m_loadedText[i]);
    }
    if (afterRegion)
        afterRegion();

    // Layout: region and the window's own controls on the left, the grid
    // with its axes on the right.
    auto* boxes = new QGridLayout(Frame2);
    boxes->setContentsMargins(4, 4, 4, 4);
    boxes->setHorizontalSpacing(3);
    boxes->setVerticalSpacing(2);
    // Minimum comes before maximum on screen, for speed as well, whatever the numbering of the
    // boxes.
    const int order[] = {RegionBox::PsMin, RegionBox::PsMax, RegionBox::PdMin, RegionBox::PdMax, RegionBox::SpeedMin,
                         RegionBox::SpeedMax};
    for (int row = 0; row < 6; ++row) {
        const int i = order[row];
        // Label2(4) reads "Speed - Max:" beside Text1(5), Label2(5) "Speed - Min:" beside Text1(4).
        const int caption = i == RegionBox::SpeedMin ? 5 : i == RegionBox::SpeedMax ? 4 : i;
        boxes->addWidget(&Label2(caption), row, 0);
        // Wide enough for a pressure such as "1000.000".
        Text1(i).setMinimumWidth(Text1(i).fontMetrics().horizontalAdvance(QStringLiteral("0000.000")) + 6);
        boxes->addWidget(&Text1(i), row, 1);
        boxes->addWidget(i < 4 ? static_cast<QWidget*>(&Label3(i)) : new Label(QStringLiteral("RPM"), this), row, 2);
    }
    auto* left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    // Close enough for the notes a sweep adds to fit beside the grid.
    left->setSpacing(2);
    extra->setSpacing(2);
    left->addWidget(Frame2);
    left->addLayout(extra);
    left->addWidget(&Command1(RegionCmd::Update));
    left->addWidget(&Command1(RegionCmd::Copy));
    left->addWidget(lblPressEsc);
    left->addWidget(lblEstimatedTime);
    left->addWidget(lblLongTime);
    left->addWidget(lblResults);
    left->addStretch();
    // The grid alone is 752 pixels wide: the vertical axis is titled above
    // its scale, so that the window fits a 1024-pixel screen.
    auto* grid = new QGridLayout;
    grid->addWidget(lblGraphCaption, 0, 1);
    QBoxLayout* yAxis = AxisColumn(labelYScale, AxisLabels - 1);
    QBoxLayout* xAxis = AxisRow(labelXScale);
    grid->addWidget(&Label1(AxisTitle::Vertical), 0, 0, Qt::AlignLeft | Qt::AlignBottom);
    grid->addLayout(yAxis, 1, 0);
    grid->addWidget(MSFlexGrid1, 1, 1);
    grid->addLayout(xAxis, 2, 1);
    grid->addWidget(&Label1(AxisTitle::Horizontal), 3, 1, Qt::AlignHCenter);
    auto* leftBox = new QWidget(this);
    leftBox->setLayout(left);
    leftBox->setFixedWidth(LeftColumnWidth);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(3);
    layout->addWidget(leftBox);
    layout->addLayout(grid, 1);

    if (HasVariableVolumePocket(const_cast<Kernel&>(K), 1))
        QorMsgBox(QStringLiteral("This unit has at least one Variable Volume Pocket.\r\n\r\nTabled data reflects "
                                 "performance based on CURRENT settings of VVPs."));
    // Leaves the grid blank and an update due, so the first press of the button starts a sweep.
    ClearGrid();
    NeedsUpdate = true;
}

// Drawing is off while the 2601 cells are wiped, so the grid repaints once. GridCleared comes
// last, when the flags already say that no map is shown.
void RegionWindowFrame::ClearGrid()
{
    MSFlexGrid1->setRedraw(false);
    for (int r = 0; r < RegionSteps; ++r)
        for (int c = 0; c < RegionSteps; ++c) {
            MSFlexGrid1->setTextMatrix(r, c, QString());
            MSFlexGrid1->setCellBackColor(r, c, Qt::white);
        }
    MSFlexGrid1->setRedraw(true);
    MSFlexGrid1->Refresh();
    NeedsUpdate = true;
    m_mapShown = false;
    GridCleared();
}

// The first change after a map wipes it; ClearGrid resets m_mapShown, so further typing does not
// wipe 2601 blank cells at each key. During a sweep the cells being painted are left alone.
void RegionWindowFrame::InputsChanged()
{
    NeedsUpdate = true;
    if (m_mapShown && !m_sweeping)
        ClearGrid();
}

// Fills Combos, whose count UpdatePlot needs for the number of points. A result of false makes
// UpdatePlot give up before the sweep.
bool RegionWindowFrame::ChooseCombos()
{
    Combos = MakeTsCombos(K.Unit(1), K.NumStages);
    return true;
}

// A maximum held as 999.9996 shows as "1000.000"; read back from the text it would lie above the
// unit's own limit, and CheckPressureRegion would answer NotSubset.
float RegionWindowFrame::BoxValue(int box) const
{
    const QString text = Text1(box).Text();
    // A range the unit holds to more decimals than the box shows is taken
    // back as the unit holds it: the untouched region is the unit's own.
    if (text == m_loadedText[static_cast<std::size_t>(box)])
        return m_loadedValue[static_cast<std::size_t>(box)];
    return ValVariant(text);
}

// Reads Region, so its pressures must be filled in first.
void RegionWindowFrame::SetAxisLabels()
{
    for (int k = 0; k < AxisLabels; ++k) {
        labelXScale(k).setCaption(QString::fromStdString(AxisCaptionText(Region.PsMin, Region.PsMax, k, 1)));
        labelYScale(k).setCaption(QString::fromStdString(AxisCaptionText(Region.PdMin, Region.PdMax, k, 1)));
    }
}

// Every return before m_sweeping is set leaves a cleared grid and NeedsUpdate true, so the user
// can correct the input and press the button again.
void RegionWindowFrame::UpdatePlot()
{
    // The sweep handles events, so a second call can arrive while the first is still running; it
    // must not start another sweep over the same members.
    if (!NeedsUpdate || m_sweeping)
        return;
    // Averaged temperatures (safety map) or a single speed make it quick.
    QuickRun = false;
    ClearGrid();
    LSCount = LoadStepCount();
    if (LSCount == 0)
        return;
    Region.PsMin = BoxValue(RegionBox::PsMin);
    Region.PsMax = BoxValue(RegionBox::PsMax);
    Region.PdMin = BoxValue(RegionBox::PdMin);
    Region.PdMax = BoxValue(RegionBox::PdMax);
    const UnitData& u = K.Unit(1);
    const RegionProblem pressure = CheckPressureRegion(u, K.AtmPressPSIA, Region);
    if (pressure == RegionProblem::InvalidPressure) {
        QorMsgBox(QStringLiteral("An invalid pressure region to map is specified. Correct and retry."));
        return;
    }
    if (pressure == RegionProblem::NotSubset) {
        QorMsgBox(QStringLiteral("Region to Map specified must be a subset of this") + CRLF +
                  QStringLiteral("unit's defined operating map. Correct and retry."));
        return;
    }
    // Set after the pressure checks, so a refused region does not reach the axes.
    SetAxisLabels();
    if (!ChooseCombos())
        return;
    Region.SpeedMin = BoxValue(RegionBox::SpeedMin);
    Region.SpeedMax = BoxValue(RegionBox::SpeedMax);
    // Equal speeds are valid to CheckSpeedRange, so the question is put here. An answer other than
    // 6 gives up the plot.
    if (Region.SpeedMin == Region.SpeedMax) {
        if (QorMsgBox(QStringLiteral("No range in speed specified. This is usually only OK for fixed-speed motors. "
                                     "Continue?"),
                      4) != 6)
            return;
        // ShowFinished then paints whole rows instead of single cells.
        QuickRun = true;
    }
    if (CheckSpeedRange(u, Region) != RegionProblem::None) {
        QorMsgBox(QStringLiteral("An invalid Speed Region to map is specified. ") + CRLF +
                  QStringLiteral("Not a subset of defined range. Correct and retry."));
        return;
    }

    // Start.
    StopRequested = false;
    // The reset of StopRequested just before is needed because Escape outside a sweep can leave it
    // set, which would end this sweep at its start.
    m_sweeping = true;
    // Set at the start, so that a change made after a canceled sweep wipes its partial map as
    // well.
    m_mapShown = true;
    // The boxes stay locked until the end, so the region on screen remains the one being mapped.
    Frame2->setEnabled(false);
    for (Label* l : {lblPressEsc, lblEstimatedTime, lblLongTime})
        l->setVisible(true);
    for (int i : {RegionCmd::Update, RegionCmd::Copy})
        Command1(i).setEnabled(false);
    SweepControls(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_clock.start();
    m_nominal = NominalPoints(Region, LSCount, Combos.Count);
    lblEstimatedTime->setToolTip(QStringLiteral(" Number of Performance Points being reviewed: ") +
                                 US(m_nominal / 1000000.0, "#,##0.000") + QStringLiteral(" Million"));
    lblResults->setCaption(QStringLiteral("Software reviewing ") + US(m_nominal, "###,###,##0") +
                           QStringLiteral(" points."));
    lblResults->setToolTip(QString());

    // The sweep starts from a copy, so what PrepareBase changes for this map does not reach K.
    Kernel base = K;
    PrepareBase(base);
    m_done = std::make_unique<CellsDone>(RegionCells);
    // Marks the cells already painted; m_done marks the solved ones, and ShowFinished works on the
    // difference.
    m_shown.assign(RegionCells, 0);
    SweepOptions opt;
    opt.Threads = Threads;
    opt.Stop = &StopRequested;
    opt.Pause = &m_pause;
    opt.Busy = &m_busy;
    // -1 and an empty list mean that no stop has come during this sweep; RequestStop fills both.
    m_solvedAtStop = -1;
    m_solvedAtStopCells.clear();
    // Touches widgets and handles events, so it has to run on the window's own thread.
    opt.Progress = [this](int done, int total) {
        ShowFinished(false);
        if (done > 0) {
            // The integer division drops part seconds. With 867 of 2601 cells done after 60
            // seconds, (3 - 1) * 60 / 60 gives 2.00 minutes to go.
            const double t = static_cast<double>(m_clock.elapsed() / 1000);
            lblEstimatedTime->setCaption(QStringLiteral("Estimated Time to Completion: ") +
                                         US((static_cast<double>(RegionCells) / done - 1) * t / 60.0, "##0.00") +
                                         QStringLiteral(" mins."));
        }
        if (OnProgress)
            OnProgress(done, total);
        // Without this, Escape and close requests would wait until the sweep had ended.
        QCoreApplication::processEvents();
    };
    // Starts as true so that an exception from Sweep leaves it so.
    bool stopped = true;
    try {
        // A map whose every cell was solved before the stop came is whole;
        // a cell finished after it may have been cut short.
        const bool early = Sweep(base, *m_done, opt).Stopped;
        // With all 2601 cells solved when the stop came, the map counts as whole; with 2600 it is
        // canceled, even if the last cell was finished afterwards.
        stopped = early || (StopRequested && m_solvedAtStop < RegionCells);
    } catch (const std::exception&) {
        // A sweep that failed midway ends as a stopped one: its map is
        // incomplete and reads "Plotting was Canceled!".
    }
    // Paints what the last progress call had not shown, including the unfinished rows of a quick
    // run.
    ShowFinished(true);

    // End.
    if (stopped) {
        lblResults->setToolTip(QString());
        lblResults->setCaption(QStringLiteral("Unit has ") + QString::number(K.NumLoadSteps) +
                               QStringLiteral(" Load Steps. Plotting was Canceled!"));
    } else {
        lblResults->setToolTip(QStringLiteral(" Run Time: ") +
                               US(static_cast<double>(m_clock.elapsed() / 1000) / 60.0, "") +
                               QStringLiteral(" mins. "));
        lblResults->setCaption(QStringLiteral("Software reviewed ") + US(m_nominal, "###,###,##0") +
                               QStringLiteral(" points."));
    }
    // Runs while m_sweeping is still set, so a box changed from here does not wipe the new map.
    SweepEnded(stopped);
    QApplication::restoreOverrideCursor();
    Frame2->setEnabled(true);
    for (int i : {RegionCmd::Update, RegionCmd::Copy})
        Command1(i).setEnabled(true);
    SweepControls(true);
    for (Label* l : {lblPressEsc, lblEstimatedTime, lblLongTime})
        l->setVisible(false);
    // A whole map stays until the input changes; a canceled one can be run again with the same
    // region.
    NeedsUpdate = stopped;
    // Cleared last: until then a repeated UpdatePlot returns at once and closeEvent refuses to
    // close.
    m_sweeping = false;
}

// Paints the cells that are solved and not yet shown, so it can be called as often as wanted and
// CellShown gets each cell once per sweep.
void RegionWindowFrame::ShowFinished(bool atEnd)
{
    if (!m_done)
        return;
    // A quick run repaints the grid once per row: while it runs, a row shows
    // when all of its cells are done; at the end whatever was done shows.
    std::array<bool, RegionSteps> rowDone;
    // Row states are taken before painting; a row completed in the meantime waits for the next
    // call.
    for (int j = 0; j < RegionSteps; ++j) {
        bool all = true;
        for (int i = 0; i < RegionSteps && all; ++i)
            all = (*m_done)[j * RegionSteps + i];
        rowDone[static_cast<std::size_t>(j)] = all;
    }
    MSFlexGrid1->setRedraw(false);
    for (int index = 0; index < RegionCells; ++index) {
        if (m_shown[static_cast<std::size_t>(index)] || !(*m_done)[index])
            continue;
        if (QuickRun && !atEnd && !rowDone[static_cast<std::size_t>(index / RegionSteps)])
            continue;
        m_shown[static_cast<std::size_t>(index)] = 1;
        const RegionCellLook look = CellLook(index);
        // The grid counts rows from the top while discharge pressure rises upwards, so the row is
        // turned round: index 0 goes to row 50, column 0, and index 52 to row 49, column 1.
        const int row = RegionSteps - 1 - index / RegionSteps, col = index % RegionSteps;
        MSFlexGrid1->setCellBackColor(row, col, QColor(look.Back.R, look.Back.G, look.Back.B));
        MSFlexGrid1->setTextMatrix(row, col, QString::fromStdString(look.Text));
        CellShown(index);
    }
    MSFlexGrid1->setRedraw(true);
}

void RegionWindowFrame::CopyPicture()
{
    // Captured before the message below opens, so the message is not in the picture.
    const QPixmap picture = CaptureForm(this);
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setPixmap(picture);
    QorMsgBox(QStringLiteral("Image placed into Windows Clipboard."));
}

// Gives 0 before the first sweep. During a sweep more cells may finish while it counts, so the
// result is a snapshot.
int RegionWindowFrame::SolvedCells() const
{
    int n = 0;
    for (int i = 0; m_done && i < m_done->Count(); ++i)
        n += (*m_done)[i] ? 1 : 0;
    return n;
}

// The solved cells are recorded before the flag is raised, because a cell that ends after it may
// have skipped some of its runs. A repeated request keeps the first record.
void RegionWindowFrame::RequestStop()
{
    if (m_sweeping && !StopRequested) {
        m_solvedAtStop = SolvedCells();
        m_solvedAtStopCells.assign(RegionCells, 0);
        for (int i = 0; m_done && i < m_done->Count(); ++i)
            m_solvedAtStopCells[static_cast<std::size_t>(i)] = (*m_done)[i] ? 1 : 0;
    }
    // Set without a sweep as well; closeEvent tests it, and UpdatePlot resets it.
    StopRequested = true;
}

// With no record, no stop came during the sweep and every cell counts as complete. After a stop,
// an index outside the grid gives false.
bool RegionWindowFrame::SolvedBeforeStop(int index) const
{
    if (m_solvedAtStopCells.empty())
        return true;
    return index >= 0 && index < RegionCells && m_solvedAtStopCells[static_cast<std::size_t>(index)];
}

void RegionWindowFrame::AskToStop()
{
    // No cell starts while the question is open.
    m_pause = true;
    const bool stop = QorMsgBox(QStringLiteral("This will terminate table data generation."), 1) == 1;
    // The stop is raised before the pause is lifted; the other way round, new cells could start in
    // between.
    if (stop)
        RequestStop();
    m_pause = false;
}

// Escape is not passed on to QDialog, whose own handling would reject the dialog.
void RegionWindowFrame::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        AskToStop();
        return;
    }
    QDialog::keyPressEvent(e);
}

// With m_escapeOnlyAsks set, Escape in a region box is used up here: returning true keeps it from
// the box, and so from a second question through keyPressEvent. Other keys and events take their
// normal way.
bool RegionWindowFrame::eventFilter(QObject* watched, QEvent* e)
{
    // The window sees the keys of its region boxes first.
    if (m_escapeOnlyAsks && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        for (int i = 0; i < 6; ++i)
            if (watched == &Text1(i)) {
                AskToStop();
                return true;
            }
    }
    return QDialog::eventFilter(watched, e);
}

void RegionWindowFrame::reject()
{
    // Escape is handled above; a close request goes through closeEvent.
}

// The window must outlive the sweep, since UpdatePlot is still on the call stack and uses its
// members. A close during a sweep therefore requests the stop and is refused, as are further ones
// until UpdatePlot has finished. Without a sweep the first close goes straight through.
void RegionWindowFrame::closeEvent(QCloseEvent* e)
{
    if (!StopRequested) {
        RequestStop();
        if (m_sweeping) {
            // The sweep stops; a second close closes the window.
            e->ignore();
            return;
        }
    }
    if (m_sweeping) {
        e->ignore();
        return;
    }
    e->accept();
    // The base class is named because this class's own reject does nothing; this call hides the
    // dialog and sets its result.
    QDialog::reject();
}

} // namespace zolt
