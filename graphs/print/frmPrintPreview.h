#pragma once
// "Zolt Print Preview": the graph of the Performance tab as a landscape
// page, its settings, and the ways out: the printer in colour or black and
// white, a PDF file, the clipboard, a text file of the raw numbers, and the
// load-step sheets.  The window is made once per program run and only
// hidden when closed, so its settings last for the run.
#include <QDialog>
#include <QImage>
#include <functional>

#include "graphs/print/core/GraphPage.h"
#include "graphs/print/core/PrintSheets.h"
#include "graphs/print/core/RawGraphExport.h"
#include "graphs/print/frmPrintPreviewOptions.h"
#include "platform/Controls.h"

class QPrinter;

namespace zolt {

struct GraphPrintSettings;

//! What the preview reads from the main window, at the moment it draws.
struct PreviewSource {
    std::function<GraphPageInputs()> Page;
    std::function<RawExportInputs()> RawData;
    std::function<LoadStepSheetInputs()> Sheets;
    PageMapPainter Map;
    std::function<bool()> NoClipping = [] { return false; }; //!< "Don't Clip!" is checked
    std::function<QString()> UnitName = [] { return QString(); };
    //! Where the file dialogs open: the model file's folder (empty: none).
    std::function<QString()> ModelFolder = [] { return QString(); };
    //! The main window's Y-axis captions, top and bottom.
    std::function<std::pair<float, float>()> YCaptions = [] { return std::pair<float, float>{0, 0}; };
};

//! The outer window size kept at 21 wide by 16 high by shrinking one side.
QSize PreviewSizeAt21By16(QSize outer);
//! Where a preview size of `percent` (100, 75, 50 or 25) puts the outer window
//! on a screen of `screen`, kept within the desktop's free `available` area.
QRect PreviewOuterRect(int percent, const QRect& screen, const QRect& available);

class frmPrintPreview : public QDialog {
    Q_OBJECT // found among the main window's children by type

public:
    frmPrintPreview(GraphPrintSettings& settings, PreviewSource source, QWidget* owner = nullptr);

    //! The page settings the renderers read.
    GraphPrintSettings& Settings;

    PictureBox* Picture1 = nullptr;
    PictureBox* picThumbsOnly = nullptr;
    CommonDialog* CommonDialog1 = nullptr;
    MenuItem *mnuFile = nullptr, *mnuExportData = nullptr, *mnuLargePaper = nullptr, *mnuPrint = nullptr,
             *mnuPrintBW = nullptr, *mnuPrintLSSheet = nullptr, *mnuClose = nullptr;
    MenuItem *mnuOptions = nullptr, *mnuSettings = nullptr, *mnuCaptureScreen = nullptr;
    MenuItem *mnuPreviewSize = nullptr, *mnuFull = nullptr, *mnuThreeFourths = nullptr, *mnuNormal = nullptr,
             *mnuQuarter = nullptr;
    frmPrintPreviewOptions* Options = nullptr;

    // ---- handlers ----
    void Form_Resize();
    void mnuExportData_Click();
    void mnuLargePaper_Click();
    void mnuPrint_Click();
    void mnuPrintBW_Click();
    void mnuPrintLSSheet_Click();
    void mnuSettings_Click();
    void mnuCaptureScreen_Click();
    void mnuClose_Click();
    //! The preview sizes: 100, 75, 50 or 25 % of the screen.
    void SetPreviewSize(int percent);

    //! The page as last drawn on Picture1.
    const QImage& PageImage() const { return m_page; }
    //! Draws the page on a printer (colour flag 1 or 0); true when printed.
    bool PrintGraph(QPrinter& printer, int colorFlag);

    //! Offers the printer choice and points the printer at the choice
    //! (asking the file name of a PDF); false when the user cancelled.
    //! Tests point the printer at a file here.
    std::function<bool(QPrinter&)> ChoosePrinter;
    //! Opens the options window modally; tests replace it.
    std::function<void()> ShowOptions;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void PlaceOnScreen(int percent);
    //! Lets the window be resized again (until Form_Resize fixes its size).
    void ReleaseFixedSize();
    //! The source's map drawing, with the preview's pointer as the hourglass
    //! while it runs.
    PageMapPainter MapUnderHourglass();
    void BuildMenus();
    void DrawOnPicture();
    void PrintWithChoice(int colorFlag);
    PreviewSource m_source;
    bool m_busy = false;
    QImage m_page;
};

} // namespace zolt
