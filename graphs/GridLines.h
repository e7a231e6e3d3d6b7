#pragma once
#include <QColor>
#include <QRectF>

class QPainter;

namespace zolt {

//! Background grid drawn with a QPainter (through the drawing interface,
//! graphs/core/GridLines.h) over a picture's whole scale area.  scale is the picture's
//! scale rectangle in the painter's coordinates (left, top, width, height; the
//! height may be negative for an upward axis).  Minor lines first (horizontal
//! from the bottom edge up, vertical from the left edge across) in the minor
//! colour, then the major lines on top in the major colour, all drawWidth
//! pixels wide.  Clears nothing.
void DrawGridLines(QPainter& painter, const QRectF& scale, int majorDivisions, int minorPerMajorX,
                   int minorPerMajorY, const QColor& majorColour, const QColor& minorColour, int drawWidth = 1);

//! The light background grid of the plot areas: 5 major divisions with 5 minor
//! lines each way, major RGB 192,192,192, minor RGB 228,228,228.
void DrawBackgroundGrid(QPainter& painter, const QRectF& scale, int drawWidth = 1);

} // namespace zolt
