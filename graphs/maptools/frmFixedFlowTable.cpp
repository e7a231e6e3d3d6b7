/*
 * Fills a grid with the load step, load and speed that give a desired flow at each pair of suction
 * and discharge pressure, for up to three first-stage temperatures. The constructor builds the
 * controls, loads the unit's ranges and copies the kernel; GenerateFlowTable reads the boxes,
 * resets the grid and hands the sweep to ComputeFixedFlowTable. Progress calls paint finished
 * cells through ShowFinished and process events, so the window stays live during a run. m_updating
 * keeps a second run out, and Escape or closing sets m_cancel, the sweep's stop flag.
 */
#include "graphs/maptools/frmFixedFlowTable.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "foundation/NumberTextQt.h"
#include "platform/Fonts.h"
#include "foundation/QorMsgBox.h"
#include "foundation/core/NumberText.h"
#include "graphs/maptools/frmMapToolControls.h"
#include "kernel/Kernel.h"
#include "platform/ScreenFit.h"

namespace zolt {

using namespace MapTools;

namespace {
// One heading row plus 21 discharge pressures of nine rows (three temperature blocks of three
// lines) make 190; one heading column plus 21 suction pressures make 22.
constexpr int TableRows = 190, TableCols = 22;

//! US text, as every number of the program: the region boxes are read back
//! as typed numbers, and the headings beside them name the same pressures.
QString US(double v, const char* format) { return FormatUS(v, format); }

//! A range of the unit in its region box: in the box's form when that reads
//! back as the range itself, else with every digit the range holds.  A range
//! shown cut (12.3 for 12.34) would be the region run, and an edge beyond
//! the unit's own range runs with a limit bit: "N/A" where the unit runs.
QString RangeText(float v, const char* format)
{
    const QString shown = FormatUS(v, format);
    if (ValVariant(shown) == v)
        return shown;
    // Nine significant digits identify any float, so the last form needs no check; seven and eight
    // are tried first for a shorter text.
    for (int digits = 7; digits < 9; ++digits)
        if (const QString t = QString::number(double(v), 'g', digits); ValVariant(t) == v)
            return t;
    return QString::number(double(v), 'g', 9);
}
QColor ToColor(Rgb c) { return QColor(c.R, c.G, c.B); }
} // namespace

// Sweeps run on m_base, a copy made here, and not on the kernel passed in.
frmFixedFlowTable::frmFixedFlowTable(const Kernel& k, MapToolContext ctx, QWidget* owner)
    : QDialog(owner), K(k), m_ctx(std::move(ctx))
{
    setObjectName(QStringLiteral("frmFixedFlowTable"));
    setWindowTitle(QStringLiteral("Load Step/Load/Speed for a Desired Flow Rate for each Set of Ps vs. Pd:"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    setFont(WindowFont());
    if (owner)
        setWindowIcon(owner->windowIcon());

    RegionFrame = new Frame(QStringLiteral(" Region to Map: "), this);
    TsFrame = new Frame(QStringLiteral("1st Stage Temperature"), this);
    auto* region = new QGridLayout(RegionFrame);
    const std::tuple<int, const char*, const char*> boxes[] = {
        {RegionBox::PsMin, "Ps - Min:", "psig"},     {RegionBox::PsMax, "Ps - Max:", "psig"},
        {RegionBox::PdMin, "Pd - Min:", "psig"},     {RegionBox::PdMax, "Pd - Max:", "psig"},
        {RegionBox::SpeedMin, "Speed - Min:", "RPM"}, {RegionBox::SpeedMax, "Speed - Max:", "RPM"},
    };
    for (const auto& [i, caption, unit] : boxes) {
        Text1.Add(i, new TextBox(this));
        region->addWidget(new Label(QString::fromLatin1(caption), this), i, 0);
        region->addWidget(&Text1(i), i, 1);
        region->addWidget(new Label(QString::fromLatin1(unit), this), i, 2);
    }
    Text1.Add(RegionBox::DesiredFlow, new TextBox(this));
    // GenerateFlowTable refuses 0, so a positive flow has to be entered before a table can be
    // made.
    Text1(RegionBox::DesiredFlow).setText(QStringLiteral("0"));
    auto* ts = new QGridLayout(TsFrame);
    const std::tuple<int, const char*, Rgb> blocks[] = {
        {TsBlock::Cooler, "Cooler Ts1", Rgb(128, 255, 128)},
        {TsBlock::Average, "Average Ts1", Rgb(255, 255, 128)},
        {TsBlock::Warmer, "Warmer Ts1", Rgb(255, 192, 192)},
    };
    for (const auto& [i, caption, colour] : blocks) {
        Check1.Add(i, new CheckBox(QString::fromLatin1(caption), this));
        Check1(i).setToolTip(QStringLiteral(" Uncheck to Skip "));
        // Colour swatches use the even indexes only: block 2 has Label5(4).
        Label5.Add(2 * i, new Label(QString(), this));
        Label5(2 * i).setFixedSize(16, 16);
        Label5(2 * i).setStyleSheet(
            QStringLiteral("background-color: rgb(%1,%2,%3)").arg(colour.R).arg(colour.G).arg(colour.B));
        ts->addWidget(&Label5(2 * i), i, 0);
        ts->addWidget(&Check1(i), i, 1);
        // The row shading further down reads this array, so a swatch and its rows share one
        // colour.
        m_blockColours[static_cast<std::size_t>(i)] = colour;
    }
    Combo1 = new ComboBox(this);
    for (const char* t : {"+/-1%", "+/-2% (Default)", "+/-3%", "+/-4%", "+/-5%", "+/-10%"})
        Combo1->AddItem(QString::fromLatin1(t));
    Command1.Add(RegionCmd::Update, new CommandButton(QStringLiteral("Update Plot"), this));
    Command1(RegionCmd::Update).setToolTip(QStringLiteral(" Update table based on Region to Map. "));
    Command1.Add(RegionCmd::Copy, new CommandButton(QStringLiteral("Copy Plot"), this));
    Command1(RegionCmd::Copy).setToolTip(QStringLiteral(" Copy table to Windows' Clipboard. "));
    Label3.Add(7, new Label(QStringLiteral("LS=Load Step, L=Load, and S=Speed"), this));
    lblPressEsc = new Label(QStringLiteral("Escape = Cancel"), this);
    lblPressEsc->setStyleSheet(QStringLiteral("color: white; background-color: rgb(192,0,0); font-weight: bold"));
    lblPressEsc->setVisible(false);
    // The window keeps its size: the note's place is kept while it is hidden.
    QSizePolicy escPolicy = lblPressEsc->sizePolicy();
    escPolicy.setRetainSizeWhenHidden(true);
    lblPressEsc->setSizePolicy(escPolicy);
    Label6 = new Label(QString(), this);
    MSFlexGrid1 = new MSFlexGrid(this);
    MSFlexGrid1->setMinimumSize(760, 420);

    auto* side = new QVBoxLayout;
    side->addWidget(RegionFrame);
    side->addWidget(TsFrame);
    auto* flow = new QGridLayout;
    flow->addWidget(new Label(QStringLiteral("Desired Flow Rate:"), this), 0, 0);
    flow->addWidget(&Text1(RegionBox::DesiredFlow), 0, 1);
    flow->addWidget(new Label(QStringLiteral("MMscfd"), this), 0, 2);
    flow->addWidget(new Label(QStringLiteral("Flow Rate Tolerance:"), this), 1, 0);
    flow->addWidget(Combo1, 1, 1, 1, 2);
    side->addLayout(flow);
    side->addWidget(&Command1(RegionCmd::Update));
    side->addWidget(&Command1(RegionCmd::Copy));
    side->addWidget(&Label3(7));
    side->addWidget(lblPressEsc);
    side->addWidget(Label6);
    side->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(side);
    layout->addWidget(MSFlexGrid1, 1);

    // Relies on the box codes running without a gap from PsMin to DesiredFlow, as each index
    // between them must have a box.
    for (int i = RegionBox::PsMin; i <= RegionBox::DesiredFlow; ++i) {
        TextBox* box = &Text1(i);
        box->GotFocus.Connect([box] { SelectAllText(box); });
        box->KeyPress.Connect([this, box, i](int& key) {
            if (key == 13) {
                key = 0;
                focusNextChild();
                return;
            }
            // Only the lowest suction pressure is given the minus sign: psig counts from
            // atmospheric pressure, so a suction below that is negative.
            NumericKeyPress(key, box, i == RegionBox::PsMin ? QStringLiteral("-") : QString());
        });
    }
    Command1(RegionCmd::Update).Click.Connect([this] { GenerateFlowTable(); });
    Command1(RegionCmd::Copy).Click.Connect([this] { CopyTable(); });

    // Loading: the unit's ranges (US text, which the boxes read back whatever
    // the desktop's marks), the temperatures, the table's layout.
    m_base = std::make_unique<Kernel>(K);
    const UnitData& u = K.Unit(1);
    Text1(RegionBox::PsMin).setText(RangeText(u.MinPs, "####0.0"));
    Text1(RegionBox::PsMax).setText(RangeText(u.MaxPs, "####0.0"));
    Text1(RegionBox::PdMin).setText(RangeText(u.MinPd, "####0.0"));
    Text1(RegionBox::PdMax).setText(RangeText(u.MaxPd, "####0.0"));
    Text1(RegionBox::SpeedMin).setText(RangeText(u.MinRPM, "###0"));
    Text1(RegionBox::SpeedMax).setText(RangeText(u.MaxRPM, "###0"));
    // The entered stage temperatures are read once, at load; each run passes them on beside the
    // first-stage temperatures of its blocks.
    m_ts = StageSuctionTemps(K);
    for (int i = 0; i < FlowTableBlocks; ++i)
        Check1(i).setValue(vbChecked);
    // Index 1 is "+/-2%", the entry marked as the default.
    Combo1->setListIndex(1);
    MSFlexGrid1->setRedraw(false);
    MSFlexGrid1->setRows(TableRows);
    MSFlexGrid1->setCols(TableCols);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    for (int c = 0; c < TableCols; ++c)
        MSFlexGrid1->setColWidth(c, 650);
    MSFlexGrid1->setColAlignment(0, 7); // right, vertically centred
    for (int r = 1; r < TableRows; ++r) {
        // Three rows to a block, nine to a discharge pressure: row 14 gives (13 % 9) / 3 = 1, the
        // middle block, and 13 / 9 = 1, which is odd, so it takes the darker shade.
        Rgb c = m_blockColours[static_cast<std::size_t>(((r - 1) % 9) / 3)];
        // The lowest channel among the block colours is 128, so taking off 32 cannot go below 0.
        if (((r - 1) / 9) % 2 == 1)
            c = Rgb(c.R - 32, c.G - 32, c.B - 32);
        for (int col = 1; col < TableCols; ++col)
            MSFlexGrid1->setCellBackColor(r, col, ToColor(c));
    }
    MSFlexGrid1->setTextMatrix(0, 0, QStringLiteral("Pd v. Ps"));
    MSFlexGrid1->setRedraw(true);
    Label6->setCaption(m_ctx.SpecialMode);
    // A fixed border: the window keeps the size it opens with.
    FixedBorder(*this);
}

// Locks the inputs during a run, when events are still processed. The region boxes and temperature
// checks follow their frames, whose layouts made them child widgets; the desired flow and the
// tolerance lie outside the frames and are switched one by one.
void frmFixedFlowTable::SetControlsEnabled(bool on)
{
    for (int i : {RegionCmd::Update, RegionCmd::Copy})
        Command1(i).setEnabled(on);
    RegionFrame->setEnabled(on);
    TsFrame->setEnabled(on);
    Text1(RegionBox::DesiredFlow).setEnabled(on);
    Combo1->setEnabled(on);
}

// Does not return until the sweep has ended or been stopped; the progress callback keeps the
// window alive meanwhile.
void frmFixedFlowTable::GenerateFlowTable()
{
    // The progress callback processes events, so a second call could arrive while the sweep still
    // uses m_cells and m_done.
    if (m_updating)
        return;
    FixedFlowRequest r;
    r.PsMin = ValVariant(Text1(RegionBox::PsMin).Text());
    r.PsMax = ValVariant(Text1(RegionBox::PsMax).Text());
    r.PdMin = ValVariant(Text1(RegionBox::PdMin).Text());
    r.PdMax = ValVariant(Text1(RegionBox::PdMax).Text());
    r.MinRPM = ValVariant(Text1(RegionBox::SpeedMin).Text());
    r.MaxRPM = ValVariant(Text1(RegionBox::SpeedMax).Text());
    r.Target = ValVariant(Text1(RegionBox::DesiredFlow).Text());
    if (m_ctx.TargetFlow)
        *m_ctx.TargetFlow = r.Target;
    // The target search divides by this flow, so 0 must not get through; the negated test turns a
    // NaN away too.
    if (!(r.Target > 0)) {
        QorMsgBox(QStringLiteral("Target Flow must be positive!"), 0, QString());
        return;
    }
    // Stored only after the target check, so a refused flow leaves the heading of the table still
    // on show.
    m_tableTexts = {Text1(RegionBox::DesiredFlow).Text(), Text1(RegionBox::SpeedMin).Text(),
                    Text1(RegionBox::SpeedMax).Text()};
    m_updating = true;
    SetControlsEnabled(false);
    // Escape sets this flag even when no run is under way, and a leftover true would stop the new
    // sweep.
    m_cancel = false;
    lblPressEsc->setVisible(true);

    MSFlexGrid1->setRedraw(false);
    for (int i = 0; i < FlowTableSteps; ++i)
        MSFlexGrid1->setTextMatrix(0, i + 1, US(FlowTableStep(r.PsMin, r.PsMax, i), "####0.0"));
    // The pressure is repeated on the first line of all three blocks, so it stays visible when an
    // unchecked block is collapsed. For j = 2 and k = 1 that is row 22.
    for (int j = 0; j < FlowTableSteps; ++j)
        for (int k = 0; k < FlowTableBlocks; ++k)
            MSFlexGrid1->setTextMatrix(9 * j + 3 * k + 1, 0, US(FlowTableStep(r.PdMin, r.PdMax, j), "####0.0"));
    // Old results go first, so a stopped run leaves blanks and not cells of the previous table.
    for (int row = 1; row < TableRows; ++row)
        for (int col = 1; col < TableCols; ++col)
            MSFlexGrid1->setTextMatrix(row, col, QString());
    MSFlexGrid1->setRedraw(true);

    r.Tolerance = FlowTableTolerance(Combo1->ListIndex());
    r.Ts = m_ts;
    const UnitData& u = K.Unit(1);
    // The heading row is not collapsed below, so its height serves to bring back rows hidden by an
    // earlier run.
    const int height = MSFlexGrid1->RowHeight(0);
    for (int k = 0; k < FlowTableBlocks; ++k) {
        // An unchecked block keeps its rows at height 0, so the row arithmetic is the same
        // whichever blocks are on.
        const bool on = Check1(k).Value() == vbChecked;
        r.Blocks[static_cast<std::size_t>(k)] = on;
        r.Ts1[static_cast<std::size_t>(k)] = FlowTableTs1(u.MinTs(1), u.MaxTs(1), k);
        for (int j = 0; j < FlowTableSteps; ++j)
            for (int row = 0; row < 3; ++row)
                MSFlexGrid1->setRowHeight(9 * j + 3 * k + 1 + row, on ? height : 0);
    }

    // Results, done marks and shown flags are renewed together before the sweep starts. The sweep
    // writes through a span over m_cells, so the vector must not be resized until the sweep
    // returns.
    m_cells.assign(FlowTableCells, TargetFlowOutcome{});
    m_done = std::make_unique<CellsDone>(FlowTableCells);
    m_shown.assign(FlowTableCells, 0);
    SweepOptions opt;
    opt.Threads = Threads;
    opt.Stop = &m_cancel;
    // Processing events here is what lets Escape or a close request reach m_cancel during the run.
    // The callback touches widgets, so it has to run in the GUI thread.
    opt.Progress = [this](int done, int total) {
        ShowFinished();
        if (OnProgress)
            OnProgress(done, total);
        QCoreApplication::processEvents();
    };
    // After a std::exception the code below still runs, so finished cells are painted and the
    // controls are released.
    try {
        ComputeFixedFlowTable(*m_base, r, std::span<TargetFlowOutcome, FlowTableCells>(m_cells.data(), FlowTableCells),
                              *m_done, opt);
    } catch (const std::exception& e) {
        QorMsgBox(QStringLiteral("The table stopped: ") + QString::fromLocal8Bit(e.what()), 16);
    }
    // Catches cells that finished after the last progress call.
    ShowFinished();

    SetControlsEnabled(true);
    lblPressEsc->setVisible(false);
    m_updating = false;
    // Carries out a close that closeEvent put off. The base version is named because this class's
    // own reject() only sets m_cancel.
    if (m_closeAfter)
        QDialog::reject();
}

// Paints each finished cell once: m_shown remembers what is already in the grid, so repeated calls
// during a run touch only new cells. A cell's result is read only after its done mark is set.
void frmFixedFlowTable::ShowFinished()
{
    if (!m_done)
        return;
    MSFlexGrid1->setRedraw(false);
    for (int index = 0; index < FlowTableCells; ++index) {
        if (m_shown[static_cast<std::size_t>(index)] || !(*m_done)[index])
            continue;
        m_shown[static_cast<std::size_t>(index)] = 1;
        // The index counts discharge pressure fastest, then suction, then block. With 21 steps,
        // index 500 gives k = 1, i = 2 and j = 17, so its three lines start at row 157 in column
        // 3.
        const int k = index / (FlowTableSteps * FlowTableSteps);
        const int i = index / FlowTableSteps % FlowTableSteps;
        const int j = index % FlowTableSteps;
        const auto texts = FlowCellText(m_cells[static_cast<std::size_t>(index)]);
        for (int row = 0; row < 3; ++row)
            MSFlexGrid1->setTextMatrix(9 * j + 3 * k + 1 + row, i + 1,
                                       QString::fromStdString(texts[static_cast<std::size_t>(row)]));
    }
    MSFlexGrid1->setRedraw(true);
}

QString frmFixedFlowTable::CopyText() const
{
    const QString crlf = QStringLiteral("\r\n");
    // The heading names what the table's cells were computed for, not a
    // flow or speed typed since the last update.
    const QStringList texts = m_tableTexts.size() == 3
                                  ? m_tableTexts
                                  : QStringList{Text1(RegionBox::DesiredFlow).Text(), Text1(RegionBox::SpeedMin).Text(),
                                                Text1(RegionBox::SpeedMax).Text()};
    QString t = QStringLiteral("Desired Flow =\t") + texts[0] + QStringLiteral("\tMMscfd") + crlf;
    t += QStringLiteral("Speed Range from\t") + texts[1] + QStringLiteral("\tto\t") + texts[2] + QStringLiteral("\trpm") +
         crlf;
    // Rows of height 0 are copied as well, so the text has the same 190 lines whichever blocks are
    // checked.
    for (int r = 0; r < TableRows; ++r) {
        for (int c = 0; c < TableCols; ++c) {
            if (c > 0)
                t += QLatin1Char('\t');
            t += MSFlexGrid1->TextMatrix(r, c);
        }
        t += crlf;
    }
    return t;
}

void frmFixedFlowTable::CopyTable()
{
    // Taken before the message appears, so the copy is the table as it stood at the click.
    const QString text = CopyText();
    QorMsgBox(QStringLiteral("Tabled data will be placed into Windows Clipboard in spreadsheet compatible format."), 0,
              QString());
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setText(text);
}

// Escape stops here because QDialog would answer it with reject(). Outside a run the flag does no
// harm, as the next run clears it.
void frmFixedFlowTable::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        m_cancel = true;
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmFixedFlowTable::reject()
{
    // Escape only cancels an Update; the window closes through its title bar.
    m_cancel = true;
}

// During a run GenerateFlowTable is still on the call stack and uses the widgets and result
// buffers, so the close is refused and only noted in m_closeAfter.
void frmFixedFlowTable::closeEvent(QCloseEvent* e)
{
    if (m_updating) {
        // The Update ends first; the window closes after it.
        m_cancel = true;
        m_closeAfter = true;
        e->ignore();
        return;
    }
    e->accept();
    // Called by its base name, since the override would leave the dialog open.
    QDialog::reject();
}

} // namespace zolt
