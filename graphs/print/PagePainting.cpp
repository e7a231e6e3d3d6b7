#include "graphs/print/PagePainting.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <exception>

#include "foundation/QorMsgBox.h"
#include "graphs/PainterCanvas.h"
#include "graphs/print/core/GraphPrintSettings.h"

namespace zolt {

namespace {

// The printer's own error number of a device that failed.
constexpr int PrinterErrorNumber = 482;

void ReportPrintFailure(int number)
{
    QorMsgBox(QStringLiteral("Problem printing to user's printing device. Fix problem and try again.\r\n\r\nError Number: ")
                  + QString::number(number),
              48, QStringLiteral("Zolt Error:"));
}

} // namespace

QImage GraphPageImage(QSize size, const GraphPageInputs& in, const GraphPrintSettings& s, int colorFlag,
                      const PageMapPainter& map)
{
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    PainterCanvas c(p, QSizeF(image.size()), 96);
    DrawGraphPage(c, in, s, colorFlag, map, false);
    return image;
}

bool GraphPaperAccepted(QPageSize::PageSizeId id, bool largePaper)
{
    if (id == QPageSize::Letter || id == QPageSize::A4)
        return true;
    return largePaper && (id == QPageSize::Tabloid || id == QPageSize::Ledger);
}

PagePrintStatus PrintGraphPage(QPrinter& printer, const GraphPageInputs& in, const GraphPrintSettings& s,
                               int colorFlag, const PageMapPainter& map)
{
    UseProgramPaper(printer, s.LargePaper);
    if (!GraphPaperAccepted(printer.pageLayout().pageSize().id(), s.LargePaper)) {
        QorMsgBox(QStringLiteral("Sorry. This program only prints to standard 8.5 x 11 inch paper."), 48,
                  QStringLiteral("Zolt Print Error!"));
        return PagePrintStatus::PaperRefused;
    }
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setFullPage(true);
    QPainter p;
    if (!p.begin(&printer)) {
        ReportPrintFailure(PrinterErrorNumber);
        return PagePrintStatus::Failed;
    }
    bool drawn = true;
    try {
        const QRect page = printer.pageLayout().fullRectPixels(printer.resolution());
        PainterCanvas c(p, QSizeF(page.size()), printer.resolution());
        DrawGraphPage(c, in, s, colorFlag, map, true);
    } catch (const std::exception&) {
        drawn = false;
    }
    if (!drawn) {
        printer.abort();
        p.end();
        ReportPrintFailure(PrinterErrorNumber);
        return PagePrintStatus::Failed;
    }
    if (!p.end()) {
        ReportPrintFailure(PrinterErrorNumber);
        return PagePrintStatus::Failed;
    }
    return PagePrintStatus::Printed;
}

void UseProgramPaper(QPrinter& printer, bool largePaper)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        printer.setPageSize(QPageSize(largePaper ? QPageSize::Tabloid : QPageSize::Letter));
}

bool PrintSheetPages(QPrinter& printer, const std::vector<SheetPage>& pages)
{
    if (pages.empty())
        return true;
    UseProgramPaper(printer, false);
    printer.setFullPage(false);
    printer.setPageOrientation(pages.front().Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter p;
    if (!p.begin(&printer))
        return false;
    bool ok = true;
    for (std::size_t i = 0; i < pages.size() && ok; ++i) {
        if (i > 0) {
            printer.setPageOrientation(pages[i].Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
            ok = printer.newPage();
        }
        const double pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
        double y = 0;
        for (const SheetLine& line : pages[i].Lines) {
            QFont font(QStringLiteral("Courier New"), line.Size);
            font.setStyleHint(QFont::Monospace);
            font.setBold(line.Bold);
            p.setFont(font);
            const QFontMetricsF fm(font, &printer);
            if (y + fm.height() > pageHeight && y > 0) {
                ok = printer.newPage();
                y = 0;
            }
            p.drawText(QPointF(0, y + fm.ascent()), QString::fromStdString(line.Text));
            y += fm.lineSpacing();
        }
    }
    return p.end() && ok;
}

} // namespace zolt
