// Printing and copying the report texts: the shown report, the one-point
// report, the project notes and the clipboard copy.
#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QPrinter>

#include "foundation/NumberTextQt.h"
#include "foundation/QorMsgBox.h"
#include "mainwindow/OperatingPoint.h"
#include "mainwindow/ReportPrint.h"
#include "mainwindow/ReportText.h"
#include "mainwindow/Reports.h"
#include "mainwindow/frmMain.h"
#include "platform/PrintOutput.h"
#include "platform/Printers.h"
#include "graphs/print/frmPrinters.h"

namespace zolt {

namespace {

// mnuPrintReport_Click does nothing while this tab of the main window is disabled.
constexpr int ReportsTab = 7;
// Page of SSTab5 that holds a picture, not text. It is also the upper bound for indexing
// pageReport in mnuCopyReport_Click, whose five entries are pages 0 to 4, so this number and that
// table must change together.
constexpr int UnitDiagramPage = 5;

bool Prepare(frmMain& f, QPrinter& printer, bool ask)
{
    // A PreparePrinter hook, when set, takes over the whole job, the question to the user
    // included, and gets `ask` passed on.
    if (f.Reports.PreparePrinter)
        return f.Reports.PreparePrinter(printer, ask);
    // A negative answer from the choice window ends the command before the printer is set up.
    if (ask && ShowPrinterChoice(&f) < 0)
        return false;
    return PreparePrinter(printer, &f);
}

void ShowFailure(const PrintOutcome& out)
{
    if (!out.Ok)
        QorMsgBox(out.Error, 16, QStringLiteral("Zolt Error:"));
}

//! A line as it goes onto a page `width` wide: whole when it fits, else in
//! pieces that do, each broken after its last blank where it has one.  The
//! pieces joined are the line; nothing runs past the page's edge.
QStringList FitToWidth(const QString& line, const QFontMetrics& fm, int width)
{
    QStringList pieces;
    QString rest = line;
    while (fm.horizontalAdvance(rest) > width) {
        // The longest start that fits (at least one character).
        qsizetype lo = 1, hi = rest.size() - 1;
        // Binary search for the longest start that fits. Rounding `mid` up lets `lo = mid` always
        // move on; rounded down, two neighbouring bounds would loop for ever. When not even one
        // character fits, `lo` stays 1, so each pass of the outer loop still shortens the rest.
        while (lo < hi) {
            const qsizetype mid = (lo + hi + 1) / 2;
            if (fm.horizontalAdvance(rest.left(mid)) <= width)
                lo = mid;
            else
                hi = mid - 1;
        }
        qsizetype n = lo;
        // With room for five characters, "AB CDE" has its blank at 2, so n becomes 3 and the
        // pieces are "AB " and "CDE". The break is refused when only blanks stand before it, as
        // the report margin would otherwise become a line of its own.
        const qsizetype blank = rest.left(n).lastIndexOf(QLatin1Char(' '));
        if (blank > 0 && blank + 1 < n && !rest.left(blank).trimmed().isEmpty())
            n = blank + 1;
        pieces << rest.left(n);
        rest = rest.mid(n);
    }
    pieces << rest;
    return pieces;
}

} // namespace

PrintOutcome PrintReport(QPrinter& printer, const QStringList& pieces, bool landscape, const QImage& picture)
{
    PrintOutcome out;
    if (pieces.isEmpty() && picture.isNull()) {
        out.Ok = true;
        return out;
    }
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Qt puts a QPrinter into PDF format when the system has no printer to offer, so PDF without a
    // file name means there is nowhere to print to.
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()) {
        out.Error = QStringLiteral("There is no printer to print on: the report was not printed.");
        return out;
    }
    PrintOutput doc(printer);
    QPainter painter;
    if (!doc.Begin(painter)) {
        out.Error = doc.Problem().isEmpty()
                        ? QStringLiteral("The report could not be printed: the printer \"") + printer.printerName()
                              + QStringLiteral("\" did not start the document.")
                        : QStringLiteral("The report could not be printed.\r\n\r\n") + doc.Problem();
        return out;
    }
    QFont font(QStringLiteral("Courier New"), 8);
    // The reports line up their columns with blanks, so a substitute for a missing Courier New has
    // to be fixed-pitch as well.
    font.setStyleHint(QFont::Monospace);
    painter.setFont(font);
    // Measured for the printer, not the screen, so that text widths and heights are in the same
    // pixels as the page rectangle.
    const QFontMetrics fm(painter.font(), &printer);
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const int pageHeight = page.height();
    int y = 0;
    out.Pages.push_back({});
    // Page break, page list and print position change together here; `Pages` would no longer match
    // the paper if newPage were called elsewhere.
    auto newPage = [&] {
        printer.newPage();
        out.Pages.push_back({});
        y = 0;
    };
    if (!picture.isNull()) {
        // A twip is 1/1440 inch and a picture pixel counts as 1/96 inch. At 600 dots per inch the
        // picture starts 41.7 dots in, and one 960 pixels wide takes 6000 dots, or 10 inches.
        const double twip = printer.resolution() / 1440.0;
        const double scale = printer.resolution() / 96.0;
        painter.drawImage(QRectF(100 * twip, 100 * twip, picture.width() * scale, picture.height() * scale), picture);
    }
    for (int p = 0; p < pieces.size(); ++p) {
        if (p > 0)
            newPage();
        // A line longer than the page is wide goes on in the lines below it:
        // what ran past the edge would be lost on paper.
        for (const QString& whole : PrintedLines(pieces[p]))
            for (const QString& line : FitToWidth(whole, fm, page.width())) {
                // On a page 100 high with lines of 13, seven lines reach 91 and the eighth would
                // reach 104, so it opens a new page. The test on y keeps a line taller than the
                // page from leaving an empty page before it.
                if (y + fm.height() > pageHeight && y > 0)
                    newPage();
                // drawText takes the baseline, hence the ascent added to the top of the line.
                painter.drawText(0, y + fm.ascent(), line);
                out.Pages.back() << line;
                y += fm.height();
            }
    }
    // A printer can still fail after the last line is drawn, so success is reported only once the
    // document has ended and the printer state shows no error.
    if (!doc.End(painter) || printer.printerState() == QPrinter::Error) {
        out.Error = doc.Problem().isEmpty()
                        ? QStringLiteral("The report could not be printed: the printer reported an error.")
                        : QStringLiteral("The report could not be printed.\r\n\r\n") + doc.Problem();
        return out;
    }
    out.Ok = true;
    return out;
}

void mnuPrintReport_Click(frmMain& f)
{
    if (!f.SSTab1->TabEnabled(ReportsTab))
        return;
    QPrinter printer;
    if (!Prepare(f, printer, true))
        return;
    QStringList pieces;
    QImage picture;
    bool landscape = false;
    switch (f.SSTab5->Tab()) {
    case 0: pieces << ReportBoxText(f, Report::General); break;
    case 1:
        pieces << ReportBoxText(f, Report::Unloading);
        landscape = true;
        break;
    case 2:
        // The point report is cut at its page marks, one piece per point. A report that holds no
        // mark yet gives no pieces, and PrintReport then starts no document.
        pieces = PointReportPages(ReportBoxText(f, Report::Points));
        landscape = true;
        break;
    case 3: pieces << ReportBoxText(f, Report::Tuning); break;
    case 4: pieces << ReportBoxText(f, Report::Automation); break;
    case UnitDiagramPage: {
        const QPixmap pm = f.imgUnitDiagram->pixmap();
        if (pm.isNull())
            return;
        picture = pm.toImage();
        landscape = true;
        break;
    }
    default: return;
    }
    ShowFailure(PrintReport(printer, pieces, landscape, picture));
}

void mnuPrintOnePointReport_Click(frmMain& f)
{
    // The report is begun afresh so that it holds just this one point. The command stops here when
    // the user prefers to keep a report edited by hand.
    if (!StartPointReportAsking(f))
        return;
    f.cmdAddPoint->Click.Raise();
    QPrinter printer;
    if (!Prepare(f, printer, false))
        return;
    ShowFailure(PrintReport(printer, {ReportBoxText(f, Report::Points)}, true));
}

void mnuPrintNotes_Click(frmMain& f)
{
    QPrinter printer;
    if (!Prepare(f, printer, true))
        return;
    QString notes = f.txtUnitNotes->Text();
    // Line ends are first brought to a bare "\n"; replacing "\n" directly would turn "\r\n" into
    // "\r\r\n". The second step indents what follows a break by three blanks, in line with the
    // date and project lines.
    notes.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    notes.replace(QStringLiteral("\n"), QStringLiteral("\r\n   "));
    const QString text =
        CrLf + QStringLiteral("   Date: ") + ShortDateTimeUS(QDateTime::currentDateTime()) +
        QStringLiteral("\r\n\r\n\r\n") + QStringLiteral("   Project: ") + f.Session.ModelFileName +
        QStringLiteral("\r\n\r\n\r\n") + QStringLiteral("\r\n\r\n") + notes + CrLf;
    ShowFailure(PrintReport(printer, {text}, true));
}

void mnuCopyReport_Click(frmMain& f)
{
    QClipboard* clip = QApplication::clipboard();
    clip->clear();
    // Indexed by the page number of SSTab5, so the order must follow the order of its pages.
    static constexpr int pageReport[] = {Report::General, Report::Unloading, Report::Points, Report::Tuning,
                                         Report::Automation};
    const int page = f.SSTab5->Tab();
    if (page >= 0 && page < UnitDiagramPage)
        clip->setText(ReportBoxText(f, pageReport[page]));
    else if (page == UnitDiagramPage)
        clip->setImage(f.imgUnitDiagram->pixmap().toImage());
    if (!f.Reports.CopyHintShown) {
        // Set before the message is shown, so the hint comes once for this window.
        f.Reports.CopyHintShown = true;
        QorMsgBox(QStringLiteral("Report copied to Windows Clipboard."), 64, QStringLiteral("Zolt Message:"));
    }
}

} // namespace zolt
