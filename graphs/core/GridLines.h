#pragma once
// Background grid of the plot areas, drawn through the drawing interface.
#include "graphs/core/Canvas.h"

namespace zolt {

//! Grid over a scale rectangle of the canvas (left, top, width, height; the
//! height may be negative for an upward axis).  Minor lines first (horizontal
//! from the bottom edge up, vertical from the left edge across) in the minor
//! colour, then the major lines on top in the major colour, all drawWidth
//! wide.  Positions accumulate in single precision, so the far edge is drawn
//! when the steps reach it exactly.  Clears nothing.
void DrawGridLines(Canvas& c, const RectF& scale, int majorDivisions, int minorPerMajorX, int minorPerMajorY,
                   Rgb majorColour, Rgb minorColour, double drawWidth = 1);

//! The light background grid of the plot areas: 5 major divisions with 5 minor
//! lines each way, major RGB 192,192,192, minor RGB 228,228,228.
void DrawBackgroundGrid(Canvas& c, const RectF& scale, double drawWidth = 1);

} // namespace zolt
