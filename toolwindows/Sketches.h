#pragma once
// Drawing helpers for the engineering sketches of the reference and
// calculator windows: a white picture of the size the window gives it, words
// fitted to their box, arrows, dimension lines and chemical formulas with
// lowered digits.  Every sketch is drawn here, in code, at the size of its
// picture control, so it is never scaled and prints as the window shows it.
#include <QFont>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>

class QPainter;

namespace zolt {

class Image;

namespace sketch {

//! The smallest and the usual pixel size of a sketch's words.
inline constexpr int MinTextPx = 10, TextPx = 12;

QFont Font(int pixelSize, bool bold = false);

//! A white picture of `size` drawn by `draw` with an antialiased painter.
QPixmap Draw(QSize size, const std::function<void(QPainter&, const QRectF&)>& draw);

//! Puts a sketch of `size` on a picture control and fixes the control to
//! that size.
void Show(Image& image, QSize size, const std::function<void(QPainter&, const QRectF&)>& draw);

//! Draws `text` in `box` with `flags`, at `pixelSize` or smaller (down to
//! MinTextPx) so that it fits; the painter's pen gives the colour.
void Text(QPainter& p, const QRectF& box, int flags, const QString& text, int pixelSize = TextPx, bool bold = false);

//! A line from `from` to `to` with a filled head at `to`.
void Arrow(QPainter& p, QPointF from, QPointF to, double head = 7);

//! A dimension line between a and b with heads at both ends and `text`
//! beside its middle (above a level line, left of an upright one).
void Dimension(QPainter& p, QPointF a, QPointF b, const QString& text);

//! A chemical formula ("CH3", "C4H10") with its digits lowered, centred on
//! `centre`; returns the box it took.
QRectF Formula(QPainter& p, QPointF centre, const QString& formula, int pixelSize = TextPx, bool bold = false);
//! The width a formula takes at this size.
double FormulaWidth(const QString& formula, int pixelSize = TextPx, bool bold = false);

} // namespace sketch
} // namespace zolt
