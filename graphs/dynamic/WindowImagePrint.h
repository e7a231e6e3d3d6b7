#pragma once
// Printing a window's image whole on one page: the crank-angle windows and
// the comparison map share it.
#include <QString>

class QPixmap;
class QWidget;

namespace zolt {

//! Prints the window's image, after the printer choice, landscape, 1000 twips
//! from the page's left and top; a failure says "Error in print process!".
void PrintWindowImage(QWidget* window);
//! Prints a window's image whole on one landscape page of the program's
//! printer, at its own size (screen pixels at 96 per inch) with its top-left
//! corner offsetTwips from the page's left and top.  A printer that fails
//! is reported with failureText and its cause (QorMsgBox style and title);
//! a cancelled file choice prints nothing, silently.
void PrintImageLandscape(QWidget* owner, const QPixmap& image, double offsetTwips, const QString& failureText,
                         int style, const QString& title);

} // namespace zolt
