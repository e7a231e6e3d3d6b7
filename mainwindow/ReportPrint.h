#pragma once
// Printing report texts on a printer (or a PDF file): fixed-pitch lines at
// the print position, no word wrap, a new page where the page is full and
// between pieces.
#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

class QPrinter;

namespace zolt {

struct PrintOutcome {
    bool Ok = false;
    QString Error;                       //!< a sentence for the user when not Ok
    std::vector<QStringList> Pages;      //!< the lines put on each page
};

//! Prints each piece (three empty lines, then its text) on pages of its own,
//! and the picture, when given, at 100, 100 twips.  Nothing to print starts
//! no document.  A printer that cannot start or finish the document gives
//! Ok false and the reason.
PrintOutcome PrintReport(QPrinter& printer, const QStringList& pieces, bool landscape, const QImage& picture = {});

} // namespace zolt
