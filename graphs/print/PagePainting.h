#pragma once
// The graph page and the plain-text sheets on Qt's paint devices: the
// preview's image, a printer or a PDF file.  The page is the same drawing on
// each (graphs/print/core/GraphPage.h); only its size in device units and
// the device's resolution differ.
#include <QImage>
#include <QPageSize>
#include <QString>
#include <vector>

#include "graphs/print/core/GraphPage.h"
#include "graphs/print/core/PrintSheets.h"

class QPrinter;

namespace zolt {

//! The page as an image of the given size in pixels (96 per inch), white
//! behind the drawing.
QImage GraphPageImage(QSize size, const GraphPageInputs& in, const GraphPrintSettings& s, int colorFlag,
                      const PageMapPainter& map);

//! The papers a graph page is printed on: Letter and A4, and 11 x 17 in
//! (Tabloid or Ledger) while "Use 11x17 in paper." is checked.
bool GraphPaperAccepted(QPageSize::PageSizeId id, bool largePaper);

//! The paper of a PDF file: Letter, or 11 x 17 in with the paper mark; a
//! printer keeps the paper it was given.
void UseProgramPaper(QPrinter& printer, bool largePaper);

enum class PagePrintStatus { Printed, PaperRefused, Failed };

//! Prints one graph page in landscape on the printer, whole sheet, and ends
//! the document.  A PDF printer gets Letter (11 x 17 with the paper mark).
//! The messages of a refused paper and of a failure are shown here.
PagePrintStatus PrintGraphPage(QPrinter& printer, const GraphPageInputs& in, const GraphPrintSettings& s,
                               int colorFlag, const PageMapPainter& map);

//! Prints plain-text pages in Courier New, each in its own orientation (a
//! PDF file on Letter, as the graph pages), and ends the document.  False when the printer failed (nothing is shown);
//! `problem` then gets the cause of a PDF file that was not written (empty when the printer gave none).
bool PrintSheetPages(QPrinter& printer, const std::vector<SheetPage>& pages, QString* problem = nullptr);

} // namespace zolt
