/*
 * Keeps the program's choice of printer and applies it to a QPrinter before printing. The choice
 * is one static name; while it is empty, the desktop's default is asked for at each call. The PDF
 * entry is handled as a name like the others until PreparePrinter, which then asks for a file.
 */
#include "platform/Printers.h"

#include "platform/CommonDialog.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace zolt {

namespace {
QString& Chosen()
{
    static QString name;
    return name;
}
} // namespace

bool SelectPrinterByName(const QString& printerName)
{
    // Tested before the installed printers, so the entry can be chosen even when there are none.
    if (printerName == PdfPrinterName()) {
        Chosen() = printerName;
        return true;
    }
    for (const QString& n : QPrinterInfo::availablePrinterNames()) {
        if (n == printerName) {
            Chosen() = n;
            return true;
        }
    }
    return false;
}

void SetDefaultPrinterByName(const QString& printerName)
{
    if (printerName.isEmpty())
        return;
    SelectPrinterByName(printerName);
}

QString CurrentPrinterName() { return Chosen().isEmpty() ? DefaultPrinterName() : Chosen(); }

QString PdfPrinterName() { return QStringLiteral("PDF File"); }

QStringList PrinterChoices()
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    names << PdfPrinterName();
    return names;
}

bool CurrentPrinterIsPdf()
{
    // With printers installed but no default and no choice, the name is empty and the result is
    // false; PreparePrinter then leaves the printer's name alone.
    return CurrentPrinterName() == PdfPrinterName()
           || (Chosen().isEmpty() && QPrinterInfo::availablePrinterNames().isEmpty());
}

QString DefaultPrinterName() { return QPrinterInfo::defaultPrinterName(); }

bool PreparePrinter(QPrinter& printer, QWidget* owner)
{
    if (!CurrentPrinterIsPdf()) {
        // An empty name would turn the printer into a PDF writer without a file.
        if (const QString name = CurrentPrinterName(); !name.isEmpty())
            printer.setPrinterName(name);
        return true;
    }
    // A PDF document needs its file before the first page can begin.
    CommonDialog save(owner);
    save.DialogTitle = QStringLiteral("Print to PDF File");
    save.Filter = QStringLiteral("PDF Files (*.pdf)|*.pdf");
    save.DefaultExt = QStringLiteral("pdf");
    if (!save.ShowSave() || save.FileName.isEmpty())
        return false;
    // Reached only after the dialog is accepted, so cancelling leaves the printer unchanged.
    // Setting the format makes a PDF even of a file name without the .pdf ending.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(save.FileName);
    return true;
}

} // namespace zolt
