#include "graphs/print/PagePainting.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <exception>

#include "foundation/QorMsgBox.h"
#include "graphs/PainterCanvas.h"
#include "graphs/print/core/GraphPrintSettings.h"
#include "platform/PrintOutput.h"

namespace zolt {

namespace {

// The printer's own error number of a device that failed.
constexpr int PrinterErrorNumber = 482;

void ReportPrintFailure(int number, const PrintOutput& out)
{
    QorMsgBox(WithPrintProblem(QStringLiteral("Problem printing to user's printing device. Fix problem and try again.\r\n\r\nError Number: ")
                                   + QString::number(number),
                               out),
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
    PrintOutput out(printer);
    QPainter p;
    if (!out.Begin(p)) {
        ReportPrintFailure(PrinterErrorNumber, out);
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
        ReportPrintFailure(PrinterErrorNumber, out);
        return PagePrintStatus::Failed;
    }
    if (!out.End(p)) {
        ReportPrintFailure(PrinterErrorNumber, out);
        return PagePrintStatus::Failed;
    }
    return PagePrintStatus::Printed;
}

void UseProgramPaper(QPrinter& printer, bool largePaper)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        printer.setPageSize(QPageSize(largePaper ? QPageSize::Tabloid : QPageSize::Letter));
}

bool PrintSheetPages(QPrinter& printer, const std::vector<SheetPage>& pages, QString* problem)
{
    if (pages.empty())
        return true;
    UseProgramPaper(printer, false);
    printer.setFullPage(false);
    printer.setPageOrientation(pages.front().Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    PrintOutput out(printer);
    QPainter p;
    auto failed = [&] {
        if (problem)
            *problem = out.Problem();
        return false;
    };
    if (!out.Begin(p))
        return failed();
    bool ok = true;
    for (std::size_t i = 0; i < pages.size() && ok; ++i) {
        if (i > 0) {
            printer.setPageOrientation(pages[i].Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
            ok = printer.newPage();
        }
        const QRect paint = printer.pageLayout().paintRectPixels(printer.resolution());
        const double pageHeight = paint.height();
        const auto fontOf = [](const SheetLine& line, double scale) {
            QFont font(QStringLiteral("Courier New"));
            font.setPointSizeF(line.Size * scale);
            font.setStyleHint(QFont::Monospace);
            font.setBold(line.Bold);
            return font;
        };
        // A page whose widest line would run off the paper is printed in a
        // smaller font, the same for all its lines, so that every column
        // of a wide table is on the sheet and the columns stay in line.
        double scale = 1.0;
        for (const SheetLine& line : pages[i].Lines) {
            const double width = QFontMetricsF(fontOf(line, 1.0), &printer).horizontalAdvance(QString::fromStdString(line.Text));
            if (width > paint.width())
                scale = std::min(scale, paint.width() / width);
        }
        double y = 0;
        for (const SheetLine& line : pages[i].Lines) {
            const QFont font = fontOf(line, scale);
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
    if (!ok) {
        // A page that could not be started: the document is not put in place.
        printer.abort();
        p.end();
        return failed();
    }
    if (!out.End(p))
        return failed();
    return true;
}

} // namespace zolt
