#include "platform/Printers.h"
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
    return CurrentPrinterName() == PdfPrinterName()
           || (Chosen().isEmpty() && QPrinterInfo::availablePrinterNames().isEmpty());
}

QString DefaultPrinterName() { return QPrinterInfo::defaultPrinterName(); }

void ApplyCurrentPrinter(QPrinter& printer)
{
    const QString name = CurrentPrinterName();
    if (name == PdfPrinterName())
        printer.setOutputFormat(QPrinter::PdfFormat);
    else if (!name.isEmpty())
        printer.setPrinterName(name);
}

} // namespace zolt
