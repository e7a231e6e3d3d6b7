/*
 * Draws a grid in two passes over one rectangle, the minor lines and then the major ones, so the
 * major colour ends on top where both fall together. The rectangle is reduced to four
 * single-precision edges, and signed steps derived from them drive the two line helpers. The pen
 * is canvas state set before each pass, and it stays at the major colour afterwards.
 */
#include "graphs/core/GridLines.h"

#include <cmath>

namespace zolt {

namespace {

void HorizontalLines(Canvas& c, float left, float right, float top, float bottom, float step)
{
    // A zero step would hold y on the bottom edge forever, so a single line there replaces the
    // loop.
    if (step == 0.0f || !std::isfinite(step)) {
        c.Line({right, bottom}, {left, bottom});
        return;
    }
    // The sign of the step picks the comparison: bottom 100, top 0 and step -20 draw 100, 80, 60,
    // 40, 20 and 0.
    for (float y = bottom; step < 0 ? y >= top : y <= top; y += step)
        c.Line({right, y}, {left, y});
}

void VerticalLines(Canvas& c, float left, float right, float top, float bottom, float step)
{
    if (step == 0.0f || !std::isfinite(step)) {
        c.Line({left, top}, {left, bottom});
        return;
    }
    for (float x = left; step > 0 ? x <= right : x >= right; x += step)
        c.Line({x, top}, {x, bottom});
}

} // namespace

void DrawGridLines(Canvas& c, const RectF& scale, int majorDivisions, int minorPerMajorX, int minorPerMajorY,
                   Rgb majorColour, Rgb minorColour, double drawWidth)
{
    if (majorDivisions == 0 || minorPerMajorX == 0 || minorPerMajorY == 0)
        return;
    const auto left = static_cast<float>(scale.Left);
    const auto right = static_cast<float>(scale.Left + scale.Width);
    const auto top = static_cast<float>(scale.Top);
    const auto bottom = static_cast<float>(scale.Top + scale.Height);
    const float mx = (right - left) / static_cast<float>(majorDivisions);
    const float my = (top - bottom) / static_cast<float>(majorDivisions);

    c.SetPen(Pen{minorColour, drawWidth});
    HorizontalLines(c, left, right, top, bottom, my / static_cast<float>(minorPerMajorY));
    VerticalLines(c, left, right, top, bottom, mx / static_cast<float>(minorPerMajorX));
    c.SetPen(Pen{majorColour, drawWidth});
    HorizontalLines(c, left, right, top, bottom, my);
    VerticalLines(c, left, right, top, bottom, mx);
}

void DrawBackgroundGrid(Canvas& c, const RectF& scale, double drawWidth)
{
    DrawGridLines(c, scale, 5, 5, 5, Rgb(192, 192, 192), Rgb(228, 228, 228), drawWidth);
}

} // namespace zolt
