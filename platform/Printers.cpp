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

QString DefaultPrinterName() { return QPrinterInfo::defaultPrinterName(); }

void ApplyCurrentPrinter(QPrinter& printer)
{
    const QString name = CurrentPrinterName();
    if (!name.isEmpty())
        printer.setPrinterName(name);
}

} // namespace zolt
