/*
 * Shows one graph page in a dialog of fixed proportions and prints, exports or copies it. The
 * window holds no graph data: each drawing or command asks the callbacks in m_source again, so it
 * works on the owner's current state. Settings is a reference shared with the owner and the
 * options window, and the page painters read it. Form_Resize is the centre: showing, resizing, a
 * new preview size and closed options lead there, and it fixes the size before DrawOnPicture
 * paints. Its m_busy flag keeps the events it causes from starting a second drawing.
 */
#include "graphs/print/frmPrintPreview.h"

#include "platform/Fonts.h"
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QDate>
#include <QLocale>
#include <QMenuBar>
#include <QPrinter>
#include <QScreen>
#include <QVBoxLayout>

#include "foundation/NumberTextQt.h"
#include "foundation/QorMsgBox.h"
#include "foundation/core/SaveFile.h"
#include "foundation/core/Windows1252.h"
#include "graphs/print/PagePainting.h"
#include "graphs/print/core/GraphPrintSettings.h"
#include "graphs/print/frmPrintPreviewOptionsControls.h"
#include "graphs/print/frmPrinters.h"
#include "kernel/Kernel.h"
#include "platform/ScreenFit.h"

namespace zolt {

namespace {

// The same limit as in RawGraphDataText: pages 0 to 3 are curves, higher ones maps.
bool MapTab(int tab) { return tab > 3; }

} // namespace

// One side shrinks and neither grows, so the result fits into the given size. 1050 x 900 becomes
// 1050 x 800, and 2100 x 1000 becomes 1313 x 1000.
QSize PreviewSizeAt21By16(QSize outer)
{
    int w = outer.width(), h = outer.height();
    const int wantH = static_cast<int>(std::lround(w * 16.0 / 21.0));
    if (h >= wantH)
        h = wantH;
    else
        w = static_cast<int>(std::lround(h * 21.0 / 16.0));
    return {w, h};
}

// On a 1920 x 1080 screen 50 gives 960 x 540 at (480, 270), centred like 75. The default case,
// used for 25, starts at the screen's middle and fills part of its lower right quarter.
QRect PreviewOuterRect(int percent, const QRect& screen, const QRect& available)
{
    const int W = screen.width(), H = screen.height();
    QRect r;
    switch (percent) {
    case 100:
        r = QRect(0, 0, W, H);
        break;
    case 75:
        r = QRect(W / 8, H / 8, 3 * W / 4, 3 * H / 4);
        break;
    case 50:
        r = QRect(W / 4, H / 4, W / 2, H / 2);
        break;
    default:
        r = QRect(W / 2, H / 2, W / 4, H / 4);
        break;
    }
    // The cases count from (0, 0); a second monitor has its own origin on the desktop.
    r.translate(screen.topLeft());
    // Never under the desktop's panels nor past the screen's edges.
    return available.isValid() ? r.intersected(available) : r;
}

// The source must provide UnitName, NoClipping and, for the settings command, YCaptions: they are
// called without a check, while Page, Map, ModelFolder, RawData and Sheets may be empty. Settings
// is kept by reference and has to outlive the window.
frmPrintPreview::frmPrintPreview(GraphPrintSettings& settings, PreviewSource source, QWidget* owner)
    : QDialog(owner), Settings(settings), m_source(std::move(source))
{
    setObjectName(QStringLiteral("frmPrintPreview"));
    setWindowTitle(QStringLiteral("Zolt Print Preview"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinMaxButtonsHint);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    setFont(WindowFont());
    if (owner)
        setWindowIcon(owner->windowIcon());

    Picture1 = new PictureBox(this);
    Picture1->setAutoFillBackground(true);
    // A child of Picture1, so its position is given in the pixels of the page image, and it covers
    // the plot area lying beneath it.
    picThumbsOnly = new PictureBox(Picture1);
    picThumbsOnly->hide();
    CommonDialog1 = new CommonDialog(this);
    // The layout has to exist before BuildMenus, which hangs the menu bar on it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Picture1, 1);
    BuildMenus();

    PreviewOptionsSource os;
    // These callbacks ask the source on each call, so the options window follows a change of page,
    // kernel or curves while this window lives.
    os.PlotTab = [this] { return m_source.Page ? m_source.Page().Tab : 0; };
    os.K = [this] { return m_source.Page ? m_source.Page().K : nullptr; };
    os.Curves = [this] { return m_source.Page ? m_source.Page().Curves : nullptr; };
    os.ModelFolder = [this] { return m_source.ModelFolder ? m_source.ModelFolder() : QString(); };

    // The first load of the window: the message from the unit name, the user
    // ranges off, and the options window loaded with the settings.
    Settings.StartPreview(m_source.UnitName().toStdString(), m_source.NoClipping(), false);
    Options = new frmPrintPreviewOptions(Settings, os, this);
    Settings.UseShortIDs = Options->Check1(PrintOption::ShortIDs).Value() == vbChecked;

    // A negative choice ends the command before PreparePrinter runs. Both this and ShowOptions are
    // replaceable members, and their callers skip the step when one is empty.
    ChoosePrinter = [this](QPrinter& printer) { return ShowPrinterChoice(this) >= 0 && PreparePrinter(printer, this); };
    ShowOptions = [this] {
        Options->ShowUserY();
        Options->exec();
    };

    PlaceOnScreen(50);
}

void frmPrintPreview::PlaceOnScreen(int percent)
{
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The sizes are those of the whole window, its frame included.
    const QRect outer = PreviewOuterRect(percent, screen->geometry(), screen->availableGeometry());
    // In Qt move() places the frame while resize() sets the area inside it, hence the frame's
    // extra is taken off the size only.
    move(outer.topLeft());
    resize(outer.size() - FrameExtra(*this));
}

void frmPrintPreview::BuildMenus()
{
    auto* bar = new QMenuBar(this);
    layout()->setMenuBar(bar);
    auto top = [&](const QString& caption) {
        auto* m = new MenuItem(caption, this);
        bar->addAction(m->Action());
        m->SubMenu()->addSeparator();
        return m;
    };
    auto item = [&](MenuItem* parent, const QString& caption) {
        auto* m = new MenuItem(caption, this);
        parent->SubMenu()->addAction(m->Action());
        return m;
    };
    mnuFile = top(QStringLiteral("&File"));
    mnuExportData = item(mnuFile, QStringLiteral("Export Raw Graphing &Data"));
    mnuFile->SubMenu()->addSeparator();
    mnuLargePaper = item(mnuFile, QStringLiteral("Use 11x17 in paper."));
    mnuLargePaper->Action()->setCheckable(true);
    mnuPrint = item(mnuFile, QStringLiteral("&Print Graph Color"));
    // The doubled ampersand shows as one plain "&"; the single one marks the B as the access key.
    mnuPrintBW = item(mnuFile, QStringLiteral("Print Graph &B&&W"));
    mnuFile->SubMenu()->addSeparator();
    mnuPrintLSSheet = item(mnuFile, QStringLiteral("Print &Load Step Information"));
    mnuFile->SubMenu()->addSeparator();
    mnuClose = item(mnuFile, QStringLiteral("&Close"));
    mnuOptions = top(QStringLiteral("&Options"));
    mnuSettings = item(mnuOptions, QStringLiteral("Settings..."));
    mnuCaptureScreen = item(mnuOptions, QStringLiteral("Copy &Image to Clipboard"));
    mnuPreviewSize = top(QStringLiteral("&Preview Size"));
    mnuFull = item(mnuPreviewSize, QStringLiteral("&Full Screen (100%)"));
    mnuThreeFourths = item(mnuPreviewSize, QStringLiteral("Three-Fourths (75%)"));
    mnuNormal = item(mnuPreviewSize, QStringLiteral("&Normal (50%)"));
    mnuQuarter = item(mnuPreviewSize, QStringLiteral("Quarter (25%)"));

    mnuExportData->Click.Connect([this] { mnuExportData_Click(); });
    mnuLargePaper->Click.Connect([this] { mnuLargePaper_Click(); });
    mnuPrint->Click.Connect([this] { mnuPrint_Click(); });
    mnuPrintBW->Click.Connect([this] { mnuPrintBW_Click(); });
    mnuPrintLSSheet->Click.Connect([this] { mnuPrintLSSheet_Click(); });
    mnuClose->Click.Connect([this] { mnuClose_Click(); });
    mnuSettings->Click.Connect([this] { mnuSettings_Click(); });
    mnuCaptureScreen->Click.Connect([this] { mnuCaptureScreen_Click(); });
    mnuFull->Click.Connect([this] { SetPreviewSize(100); });
    mnuThreeFourths->Click.Connect([this] { SetPreviewSize(75); });
    mnuNormal->Click.Connect([this] { SetPreviewSize(50); });
    mnuQuarter->Click.Connect([this] { SetPreviewSize(25); });
}

// Closing empties the pictures, so each showing has to fit the window and draw the page anew.
void frmPrintPreview::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Form_Resize();
}

void frmPrintPreview::hideEvent(QHideEvent* e)
{
    QDialog::hideEvent(e);
    // Hidden, the window gives up its fixed size, so that the next showing
    // fits it into the screen (a full-screen preview and its frame do not
    // fit); the showing's resize fixes it again.
    ReleaseFixedSize();
}

// A fixed size is an equal minimum and maximum. Until both are opened again, resize() is held to
// the old size, so this comes before each new placement.
void frmPrintPreview::ReleaseFixedSize()
{
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void frmPrintPreview::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    Form_Resize();
}

void frmPrintPreview::closeEvent(QCloseEvent* e)
{
    // Spontaneous events come from the window system. A close() called by the program is not
    // spontaneous and takes the normal path of QDialog.
    if (e->spontaneous()) {
        // The user's close box only hides the window: its settings stay.
        mnuClose_Click();
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void frmPrintPreview::keyPressEvent(QKeyEvent* e)
{
    // No Cancel button: Escape closes nothing; the close box and "&Close" do.
    if (e->key() == Qt::Key_Escape) {
        // QDialog itself would reject the dialog on Escape; accepting the key here keeps it from
        // getting there.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Fits the window to its proportions, lets the layout settle, then draws. The order matters:
// DrawOnPicture reads both the new size of Picture1 and Settings.ThumbsVisible.
void frmPrintPreview::Form_Resize()
{
    Settings.UnClippedCurves = m_source.NoClipping();
    // setFixedSize and processEvents below can deliver a resize event, which comes back here. The
    // nested call only refreshes the clipping flag.
    if (m_busy)
        return;
    m_busy = true;
    setEnabled(false);
    const int tab = m_source.Page ? m_source.Page().Tab : 0;
    Settings.ThumbsVisible = MapTab(tab);

    // Keep the whole window, frame included, at 21 wide by 16 high by
    // shrinking one side.  The user cannot resize it (a fixed border): only
    // the preview sizes do.
    const QSize extra = FrameExtra(*this);
    // The proportions hold for the outer size, so the frame is added before the fit and removed
    // after it. An outer size of 960 x 540 becomes 709 x 540. The lower bound of 1 x 1 covers a
    // window smaller than its frame.
    const QSize inner = (PreviewSizeAt21By16(size() + extra) - extra).expandedTo(QSize(1, 1));
    // Unequal limits mean that the size was released, so it is fixed again even when it already
    // fits.
    if (size() != inner || minimumSize() != maximumSize())
        setFixedSize(inner);

    // Gives the layout the chance to resize Picture1 before its size is read. User input is held
    // back, so no menu command can start in the middle of a drawing.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    DrawOnPicture();
    setEnabled(true);
    m_busy = false;
}

// Wraps the source's map painter so that the wait cursor shows just while a map is drawn. An empty
// result tells the page painter that there is no map. The painter returned holds this window's
// pointer and must not outlive it.
PageMapPainter frmPrintPreview::MapUnderHourglass()
{
    if (!m_source.Map)
        return {};
    return [this](Canvas& c, int colorFlag, bool picture) {
        struct Hourglass {
            QWidget* w;
            explicit Hourglass(QWidget* widget) : w(widget) { w->setCursor(Qt::WaitCursor); }
            // Run by the destructor, the cursor is restored also when the map painter leaves by an
            // exception.
            ~Hourglass() { w->unsetCursor(); }
        } busy(this);
        m_source.Map(c, colorFlag, picture);
    };
}

// Paints the whole page once into m_page and shows it in Picture1; on map pages the plot area is
// also cut out for picThumbsOnly. Without a page source the old picture stays.
void frmPrintPreview::DrawOnPicture()
{
    if (!m_source.Page)
        return;
    const GraphPageInputs in = m_source.Page();
    // The thumbnail surface covers the page's plot area; its edges limit the
    // map's labels, so they are known before the page is drawn.
    const QSize pageSize = Picture1->size().expandedTo(QSize(1, 1));
    // Page measures are in page units; these factors turn them into pixels of the picture,
    // separately for each direction.
    const double sx = pageSize.width() / Page::Width, sy = pageSize.height() / Page::Height;
    const QRect area(static_cast<int>(std::lround(Page::PlotLeft * sx)), static_cast<int>(std::lround(Page::PlotTop * sy)),
                     static_cast<int>(std::lround(Page::PlotWidth * sx)) + 1,
                     static_cast<int>(std::lround(Page::PlotHeight * sy)) + 1);
    if (Settings.ThumbsVisible) {
        Settings.ThumbsRightPx = area.x() + area.width();
        Settings.ThumbsBottomPx = area.y() + area.height();
    }
    m_page = GraphPageImage(pageSize, in, Settings, 1, MapUnderHourglass());
    Picture1->Cls();
    Picture1->setPicture(m_page);
    picThumbsOnly->setVisible(Settings.ThumbsVisible);
    if (Settings.ThumbsVisible) {
        picThumbsOnly->setGeometry(area);
        picThumbsOnly->Cls();
        // A copy out of the finished page, so the map is not calculated a second time and both
        // pictures match to the pixel.
        picThumbsOnly->setPicture(m_page.copy(area));
    }
    Picture1->update();
}

// Paints the page for the printer from the source and not from m_page, so the preview's pixel size
// plays no part. False means that there is no page or that the status was not Printed.
bool frmPrintPreview::PrintGraph(QPrinter& printer, int colorFlag)
{
    if (!m_source.Page)
        return false;
    return PrintGraphPage(printer, m_source.Page(), Settings, colorFlag, MapUnderHourglass()) == PagePrintStatus::Printed;
}

void frmPrintPreview::PrintWithChoice(int colorFlag)
{
    QPrinter printer(QPrinter::HighResolution);
    // A cancelled choice ends the command quietly.
    if (!ChoosePrinter || !ChoosePrinter(printer))
        return;
    PrintGraph(printer, colorFlag);
}

// The flag is 1 for colour, as the preview uses it, and 0 for black and white.
void frmPrintPreview::mnuPrint_Click() { PrintWithChoice(1); }

void frmPrintPreview::mnuPrintBW_Click() { PrintWithChoice(0); }

void frmPrintPreview::mnuLargePaper_Click()
{
    mnuLargePaper->setChecked(!mnuLargePaper->Checked());
    Settings.LargePaper = mnuLargePaper->Checked();
}

void frmPrintPreview::mnuExportData_Click()
{
    CommonDialog1->DefaultExt = QStringLiteral("txt");
    CommonDialog1->DialogTitle = QStringLiteral("Qor Compressor Modeling");
    CommonDialog1->Filter = QStringLiteral("Text Files (*.txt) | *.txt");
    if (!m_source.RawData)
        return;
    RawExportInputs in = m_source.RawData();
    // A map whose grid does not belong to the graph shown is refused before a file name is asked
    // for, so no existing file is touched.
    if (in.Tab > 3 && !in.MapNotExported.empty()) {
        QorMsgBox(QString::fromStdString(in.MapNotExported), 48, QStringLiteral("Zolt Warning:"));
        return;
    }
    if (m_source.ModelFolder)
        CommonDialog1->InitDir = m_source.ModelFolder();
    if (!CommonDialog1->ShowSave() || CommonDialog1->FileName.isEmpty())
        return;
    // The warning line of the export follows the flag that Form_Resize took over at its last call,
    // whatever the source put into the inputs.
    in.UnClipped = Settings.UnClippedCurves;
    // In the Windows character set, as spreadsheets read a text file.
    const std::string bytes = Windows1252FromUtf8(RawGraphDataText(in));
    const SaveResult r = SaveFileWhole(CommonDialog1->FileName.toStdString(), bytes);
    if (r)
        QorMsgBox(QStringLiteral("File successfully created."), 0);
    else
        QorMsgBox(QString::fromStdString(r.Message), 48, QStringLiteral("Zolt Error:"));
}

void frmPrintPreview::mnuPrintLSSheet_Click()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!ChoosePrinter || !ChoosePrinter(printer) || !m_source.Sheets)
        return;
    QString problem;
    // PrintSheetPages may give its own reason in problem; without one the message names the
    // printer instead.
    if (!PrintSheetPages(printer, LoadStepSheets(m_source.Sheets()), &problem))
        QorMsgBox(problem.isEmpty() ? QStringLiteral("The load step information could not be printed on \"")
                                          + printer.printerName() + QStringLiteral("\".")
                                    : QStringLiteral("The load step information could not be printed.\r\n\r\n") + problem,
                  48, QStringLiteral("Zolt Error:"));
}

// Prepares the settings, runs the options window, then checks what it left behind and redraws.
// ShowOptions returns only when the window is closed, so the lines after it see the final values.
void frmPrintPreview::mnuSettings_Click()
{
    // The Y range edited is that of the kind of page shown (load or flow).
    // A range left off starts from the window's axis; a range in use, also
    // one from 0, stays as it was closed.
    Settings.UseUserYOfPage(m_source.Page ? m_source.Page().Tab : 0);
    // Written as "not above 0", the test also catches a value that is not a number. One such bound
    // replaces both, so top and bottom come from the same axis.
    if (!Settings.UserYScaled && (!(Settings.UserYTop > 0) || !(Settings.UserYBot > 0))) {
        Settings.UserYScaled = false;
        const auto [top, bottom] = m_source.YCaptions();
        Settings.UserYTop = top;
        Settings.UserYBot = bottom;
    }
    // The message box shows the message the page prints now (the print
    // command writes it too), so that Close never puts an older one back.
    Options->ShowUserMsg();
    if (ShowOptions)
        ShowOptions();
    const QString msg = QString::fromStdString(Settings.UserMsg);
    // The limit counts the characters of the QString and not UTF-8 bytes, so an accented letter
    // counts once and is not cut in half.
    if (msg.size() > 50)
        Settings.UserMsg = msg.left(50).toStdString();
    const Kernel* K = m_source.Page ? m_source.Page().K : nullptr;
    // The model may have fewer load steps than when the number was chosen: with 12 steps, a stored
    // 15 goes back to 0.
    if (K && Settings.CurveToHighlight > K->NumLoadSteps)
        Settings.CurveToHighlight = 0;
    Settings.UseShortIDs = Options->Check1(PrintOption::ShortIDs).Value() == vbChecked;
    Form_Resize();
}

void frmPrintPreview::mnuCaptureScreen_Click()
{
    QClipboard* clip = QApplication::clipboard();
    clip->clear();
    // The picture is copied at the size it has on the screen, so the window first goes to its
    // largest size. It stays there afterwards.
    SetPreviewSize(100);
    QApplication::processEvents();
    // Map pages give the plot area alone, curve pages the whole page.
    clip->setImage(picThumbsOnly->isVisible() || Settings.ThumbsVisible ? picThumbsOnly->Image() : Picture1->Image());
    QApplication::processEvents();
    QorMsgBox(QStringLiteral("Image placed into Windows Clipboard."), 0, QStringLiteral("Message:"));
}

// Drops the shown images and hides the window without destroying it, so that it can be shown
// again.
void frmPrintPreview::mnuClose_Click()
{
    Picture1->Cls();
    Picture1->setPicture(QImage());
    picThumbsOnly->Cls();
    picThumbsOnly->setPicture(QImage());
    hide();
    // For a modal showing this also sets the result that exec() returns.
    if (isModal())
        done(QDialog::Accepted);
}

void frmPrintPreview::SetPreviewSize(int percent)
{
    // The fixed size gives way to the new one.
    ReleaseFixedSize();
    PlaceOnScreen(percent);
    // Called directly because choosing the same size again may bring no resize event, and the size
    // released above would then stay open.
    Form_Resize();
}

} // namespace zolt
