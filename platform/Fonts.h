#pragma once
#include <QFont>
#include <QFont>
#include <QString>

class QWidget;

// Fonts for this program only: registered with the application's font
// database, never installed for the desktop.  The proprietary faces the
// windows ask for by name are served by free ones (DejaVu).
namespace zolt {

//! Free face file that stands in for a proprietary font file name
//! ("tahoma.ttf" -> "DejaVuSans.ttf"); empty when there is none.
QString FreeFontFileFor(const QString& fontFileName);
//! Full path of a font file in the program folder or the system font folders; empty when absent.
QString FindFontFile(const QString& fileName);
//! Makes "Tahoma" and "Courier New" resolve to the free faces when the
//! desktop lacks them.  Done once; later calls do nothing.
void SetupFontSubstitutes();
//! The face the program's windows are drawn in, Tahoma 8.25 unless another
//! size is given.
QFont WindowFont(double points = 8.25, bool bold = false);
//! The face of `family` at `points` when it resolves to a fixed-pitch face
//! here, else the system's fixed-pitch face at that size: columns of text
//! line up whatever the desktop has installed.
QFont FixedPitchFont(const QString& family, double points);
//! Gives the control that fixed-pitch face and marks it so, that a window's
//! style sheet naming one face for all its controls keeps the columns.
void SetFixedPitch(QWidget& w, const QFont& font);
//! Back to the window's face.
void ClearFixedPitch(QWidget& w, const QFont& font);
//! Makes the font available to this program.  With SkipFont set, True at once.
//! True when the face is already known, when the file is found in the program
//! folder and registers, or when its free stand-in registers; else False.
bool InstallFont(const QString& fontFileName);

} // namespace zolt
