#pragma once
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

// The printer the program prints on.  The desktop's own default printer is
// left as it is: the program keeps its choice for itself.
namespace zolt {

//! Makes the installed printer with exactly this name the program's current
//! printer; False (nothing changes) when none has that name.
bool SelectPrinterByName(const QString& printerName);
//! The program's printer follows the named printer from now on (used to return
//! to the desktop's default printer of the start); nothing when it is not installed.
void SetDefaultPrinterByName(const QString& printerName);
//! The program's current printer: the one chosen last, else the desktop's default.
QString CurrentPrinterName();
//! The desktop's default printer (empty when there is none).
QString DefaultPrinterName();
//! Points a printer at the program's current printer: every print command
//! prepares its printer here.  For the PDF entry the user names the file
//! first (a save dialog over owner); false when that is cancelled, and
//! nothing is to be printed.
bool PreparePrinter(QPrinter& printer, QWidget* owner);

//! The entry offered beside the installed printers that writes a PDF file.
QString PdfPrinterName();
//! The installed printers in the system's order, then the PDF entry.
QStringList PrinterChoices();
//! True when the program's current printer is the PDF entry: chosen, or
//! nothing chosen while no printer is installed.
bool CurrentPrinterIsPdf();

} // namespace zolt
