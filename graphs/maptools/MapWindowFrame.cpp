/*
 * Hosts a pressure map window: it sets up the plot, sweeps the cells on worker threads and paints
 * finished ones into an image that the picture box shows. A derived window calls LoadFrame first,
 * which makes the kernel copies and the image, and RunSweep after activation has set m_ready.
 * While a sweep runs, its progress callback draws and processes events, so clicks and close
 * requests arrive in the middle of RunSweep; m_sweeping and m_cancel decide what they do.
 * EvaluateCell runs on the workers, whereas painting stays in the window's own functions.
 */
#include "graphs/maptools/MapWindowFrame.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/KernelText.h"
#include "foundation/NumberTextQt.h"
#include "platform/Fonts.h"
#include "foundation/QorMsgBox.h"
#include "graphs/PainterCanvas.h"
#include "graphs/maptools/frmMapToolControls.h"
#include "kernel/Kernel.h"
#include "platform/ScreenCapture.h"

namespace zolt {

using namespace MapTools;

namespace {
constexpr int PlotPixels = 400;
}

QBoxLayout* AxisColumn(ControlArray<Label>& labels, int first)
{
    auto* column = new QVBoxLayout;
    // Starting at 0 the labels run downwards in rising order; any other start counts down, so 5
    // gives 5, 4 and so on to 0.
    const int step = first == 0 ? 1 : -1;
    for (int n = 0, i = first; n < AxisLabels; ++n, i += step) {
        column->addWidget(&labels(i));
        if (n + 1 < AxisLabels)
            column->addStretch();
    }
    return column;
}

QBoxLayout* AxisRow(ControlArray<Label>& labels)
{
    auto* row = new QHBoxLayout;
    for (int i = 0; i < AxisLabels; ++i) {
        row->addWidget(&labels(i));
        if (i + 1 < AxisLabels)
            row->addStretch();
    }
    return row;
}

QString SpecialModeLine(const Kernel& K, bool fixNStagePressure, bool adjustSideStreamOut)
{
    const StageData& s = K.Unit(1).Stages(1);
    // The fixed pressure takes precedence when both modes are on, but with no positive
    // NStageAdjust the side-stream line can still be chosen.
    if (fixNStagePressure && s.NStageAdjust > 0)
        return QStringLiteral("Based on fixed Pd1 = ") + FormatUS(s.NStageAdjust, "###0.0") + QStringLiteral(" psiG.");
    if (adjustSideStreamOut)
        return QStringLiteral("Based on SS Out = ") + FormatUS(s.SSOutFlow, "###0.0") + QStringLiteral(" MMscfd.");
    return QString();
}

// Builds the widgets without placing them in a layout. Close and Copy are connected here; cmdDoIt
// is left for the derived window to connect, since that window picks the cell count for RunSweep.
MapWindowFrame::MapWindowFrame(const Kernel& k, MapToolContext ctx, const Texts& texts, QWidget* owner)
    : QDialog(owner), K(k), m_ctx(std::move(ctx)), m_texts(texts)
{
    setObjectName(texts.Name);
    setFont(WindowFont());
    if (owner)
        setWindowIcon(owner->windowIcon());
    setWindowTitle(texts.CaptionPrefix);
    Picture2 = new PictureBox(this);
    Picture2->setFixedSize(PlotPixels, PlotPixels);
    Picture2->setMouseTracking(true);
    for (int i = 0; i < AxisLabels; ++i) {
        labelXScale.Add(i, new Label(QString(), this));
        labelYScale.Add(i, new Label(QString(), this));
        labelYScale(i).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    Label2 = new Label(texts.Title, this);
    Label2->setAlignment(Qt::AlignHCenter);
    cmdDoIt = new CommandButton(texts.DoIt, this);
    cmdClose = new CommandButton(QStringLiteral("&Close"), this);
    cmdPrint = new CommandButton(QStringLiteral("&Copy Plot"), this);
    HScroll1 = new HScrollBar(this);
    HScroll1->setMin(0);
    HScroll1->setMax(10000);
    HScroll1->setEnabled(false);
    Label9 = new Label(texts.Note, this);
    Label9->setWordWrap(true);
    Label9->setVisible(false);
    SpecialModeLabel = new Label(QString(), this);
    SpecialModeLabel->setAlignment(Qt::AlignHCenter);

    cmdClose->Click.Connect([this] { cmdClose_Click(); });
    cmdPrint->Click.Connect([this] { cmdPrint_Click(); });
}

void MapWindowFrame::LoadFrame(std::unique_ptr<Kernel> base, const MapRegion& region)
{
    m_base = std::move(base);
    // Copied from m_base, so the base has to be in place first; mouse read-outs can then change
    // their copy without disturbing the one the sweeps start from.
    m_probe = std::make_unique<Kernel>(*m_base);
    m_region = region;
    m_ts = StageSuctionTemps(*m_base);
    for (int k = 0; k < AxisLabels; ++k) {
        labelXScale(k).setCaption(QString::fromStdString(AxisCaptionText(region.PsLow, region.PsHigh, k, 0)));
        // Label 0 receives the highest discharge pressure, so a column built from index 0 matches
        // the plot with its high end on top.
        labelYScale(AxisLabels - 1 - k).setCaption(QString::fromStdString(AxisCaptionText(region.PdLow, region.PdHigh, k, 0)));
    }
    Picture2->Scale(region.PsLow, region.PdHigh, region.PsHigh, region.PdLow);
    HScroll1->setEnabled(false);
    // The image must have its size before the first Paint, which opens a painter on it.
    m_plot = QImage(Picture2->size(), QImage::Format_RGB32);
    Paint([](Canvas& c, const ScaleMap&) { DrawMapBackground(c); });
    SpecialModeLabel->setCaption(m_ctx.SpecialMode);
}

template <class F>
void MapWindowFrame::Paint(F&& draw)
{
    // Each call draws on top of what the image already holds, which lets cells be added in
    // batches. The painter is ended before the image is handed to the picture box.
    QPainter painter(&m_plot);
    painter.setRenderHint(QPainter::Antialiasing, false);
    PainterCanvas c(painter, QSizeF(m_plot.size()));
    draw(c, MapScale(c, m_region));
    painter.end();
    ShowPlot();
}

void MapWindowFrame::ShowPlot() { Picture2->setPicture(m_plot); }

void MapWindowFrame::ClearPlot(bool grid)
{
    // Finished cells are marked as drawn, so DrawFinished leaves them off the cleared plot; cells
    // that finish afterwards in a running sweep still appear.
    if (m_done)
        for (int i = 0; i < m_done->Count(); ++i)
            if ((*m_done)[i])
                m_drawn[static_cast<std::size_t>(i)] = 1;
    Paint([grid](Canvas& c, const ScaleMap&) {
        if (grid)
            DrawMapBackground(c);
        else
            c.Clear(Rgb(255, 255, 255));
    });
}

void MapWindowFrame::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Form_Activate();
}

void MapWindowFrame::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    // Every later activation (after a message box, say) repeats the set-up.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        Form_Activate();
}

void MapWindowFrame::Form_Activate()
{
    // Closing the message box below can activate the window again, and this stops a second message
    // before the deferred close runs.
    if (m_refused)
        return;
    // Reads the program's kernel K rather than the map's copy, so the title follows the
    // temperatures K holds at each activation.
    setWindowTitle(m_texts.CaptionPrefix + QString::fromStdString(SuctionTempsSummary(K, false)));
    if (K.AtmPressPSIA == 0) {
        const QString text = QStringLiteral("This option is not currently available in Absolute Units.");
        m_refused = true; // one message, then the window closes
        if (m_texts.StandardBoxes)
            StdMsgBox(text);
        else
            QorMsgBox(text);
        // Deferred to the event loop because this function may be running inside a show or
        // activation event. It calls the base class directly, past the override that goes through
        // cmdClose_Click.
        QTimer::singleShot(0, this, [this] { QDialog::reject(); });
        return;
    }
    m_ready = true;
    // A sweep keeps running through an activation (after a message box, say).
    if (!m_sweeping)
        m_idle = true;
    Activated();
}

void MapWindowFrame::RunSweep(int n)
{
    // Events are processed during a sweep, so a second click on the start button could otherwise
    // re-enter and replace the buffers the workers write to.
    if (!m_ready || m_sweeping)
        return;
    m_idle = false;
    m_sweeping = true;
    cmdClose->setCaption(QStringLiteral("Stop (Esc)"));
    SweepControls(false);
    Label9->setVisible(true);
    // cmdClose_Click sets this flag even when nothing runs, so it is cleared before each sweep.
    // Doing so ahead of processEvents below keeps a Stop pressed there in force.
    m_cancel = false;

    m_cells = MapCells(m_region, n);
    const int total = m_cells.Count();
    // All three buffers get their full size before the workers start and must not be resized until
    // they end. A cell that is never evaluated keeps -2, and its done flag stays unset.
    m_results.assign(static_cast<std::size_t>(total), -2);
    m_done = std::make_unique<CellsDone>(total);
    m_drawn.assign(static_cast<std::size_t>(total), 0);
    Paint([](Canvas& c, const ScaleMap&) { DrawMapBackground(c); });
    HScroll1->setEnabled(true);
    HScroll1->setValue(0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();

    SweepOptions opt;
    opt.Threads = Threads;
    opt.Stop = &m_cancel;
    // Draws the newly finished cells and then lets waiting events through; this is how a Stop
    // click or Escape gets to set m_cancel during the sweep.
    opt.Progress = [this](int done, int all) {
        HScroll1->setValue(MapProgress(done, all));
        DrawFinished();
        if (OnProgress)
            OnProgress(done, all);
        QCoreApplication::processEvents();
    };
    // An exception derived from std::exception is reported here, so that the cursor, buttons and
    // flags below are still restored.
    try {
        SweepMap(*m_base, std::span(m_results), *m_done,
                 [this](Kernel& k, int i) { return EvaluateCell(k, m_cells.Ps(i), m_cells.Pd(i)); }, opt);
    } catch (const std::exception& e) {
        QorMsgBox(QStringLiteral("The map stopped: ") + QString::fromLocal8Bit(e.what()), 16);
    }
    // Picks up cells that finished after the last progress call.
    DrawFinished();
    // Runs after a stopped or failed sweep as well, so AfterSweep cannot assume that every cell
    // has a result.
    Paint([this](Canvas& c, const ScaleMap& s) { AfterSweep(c, s); });

    QApplication::restoreOverrideCursor();
    SweepControls(true);
    Label9->setVisible(false);
    HScroll1->setEnabled(false);
    cmdClose->setCaption(QStringLiteral("&Close"));
    m_sweeping = false;
    m_idle = true;
}

void MapWindowFrame::DrawFinished()
{
    if (!m_done)
        return;
    Paint([this](Canvas& c, const ScaleMap& s) {
        for (int i = 0; i < m_done->Count(); ++i) {
            // The done flag is read before the result, which pairs with the worker's order of
            // storing the result and then setting the flag. The drawn flag keeps a cell from being
            // painted again at the next progress call.
            if (m_drawn[static_cast<std::size_t>(i)] || !(*m_done)[i])
                continue;
            m_drawn[static_cast<std::size_t>(i)] = 1;
            DrawCell(c, s, m_cells.Ps(i), m_cells.Pd(i), m_results[static_cast<std::size_t>(i)]);
        }
    });
}

void MapWindowFrame::cmdClose_Click()
{
    // Stop and Close share this button. During a sweep it just asks the workers to end, and
    // RunSweep restores the caption once they have; otherwise the dialog closes.
    m_cancel = true;
    if (m_sweeping) {
        // The sweep stops at once; the window stays open.
        cmdClose->setCaption(QStringLiteral("Close"));
        return;
    }
    if (m_idle || !m_ready)
        QDialog::reject();
}

// Escape takes the same route as the button, so it stops a running sweep before it can close the
// window.
void MapWindowFrame::reject() { cmdClose_Click(); }

void MapWindowFrame::closeEvent(QCloseEvent* e)
{
    // Closing now could let the window go while RunSweep is still on the stack and workers write
    // to its buffers, so the event is refused.
    if (m_sweeping) {
        // The sweep ends first; a later close closes the window.
        m_cancel = true;
        cmdClose->setCaption(QStringLiteral("Close"));
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void MapWindowFrame::cmdPrint_Click()
{
    QApplication::clipboard()->clear();
    QThread::msleep(250);
    // The window is captured before the message opens, so the box cannot cover the copied picture.
    QApplication::clipboard()->setPixmap(CaptureForm(this));
    if (m_texts.StandardBoxes)
        StdMsgBox(m_texts.CopyMessage, 0, QStringLiteral("Message:"));
    else
        QorMsgBox(m_texts.CopyMessage, 0, QStringLiteral("Message:"));
}

} // namespace zolt
