#include "graphs/GridLines.h"
#include <QPainter>
#include <cmath>

namespace zolt {

namespace {

// Lines run from the first edge while the position has not passed the far
// edge; positions accumulate in single precision, so the far edge is drawn
// when the steps reach it exactly.
void HorizontalLines(QPainter& p, float left, float right, float top, float bottom, float step)
{
    if (step == 0.0f || !std::isfinite(step)) {
        p.drawLine(QPointF(right, bottom), QPointF(left, bottom));
        return;
    }
    for (float y = bottom; step < 0 ? y >= top : y <= top; y += step)
        p.drawLine(QPointF(right, y), QPointF(left, y));
}

void VerticalLines(QPainter& p, float left, float right, float top, float bottom, float step)
{
    if (step == 0.0f || !std::isfinite(step)) {
        p.drawLine(QPointF(left, top), QPointF(left, bottom));
        return;
    }
    for (float x = left; step > 0 ? x <= right : x >= right; x += step)
        p.drawLine(QPointF(x, top), QPointF(x, bottom));
}

} // namespace

void DrawGridLines(QPainter& painter, const QRectF& scale, int majorDivisions, int minorPerMajorX,
                   int minorPerMajorY, const QColor& majorColour, const QColor& minorColour, int drawWidth)
{
    if (majorDivisions == 0 || minorPerMajorX == 0 || minorPerMajorY == 0)
        return;
    const auto left = static_cast<float>(scale.left());
    const auto right = static_cast<float>(scale.left() + scale.width());
    const auto top = static_cast<float>(scale.top());
    const auto bottom = static_cast<float>(scale.top() + scale.height());
    const float mx = (right - left) / static_cast<float>(majorDivisions);
    const float my = (top - bottom) / static_cast<float>(majorDivisions);

    painter.save();
    QPen pen(minorColour);
    pen.setWidth(drawWidth);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    HorizontalLines(painter, left, right, top, bottom, my / static_cast<float>(minorPerMajorY));
    VerticalLines(painter, left, right, top, bottom, mx / static_cast<float>(minorPerMajorX));
    pen.setColor(majorColour);
    painter.setPen(pen);
    HorizontalLines(painter, left, right, top, bottom, my);
    VerticalLines(painter, left, right, top, bottom, mx);
    painter.restore();
}

void DrawBackgroundGrid(QPainter& painter, const QRectF& scale, int drawWidth)
{
    DrawGridLines(painter, scale, 5, 5, 5, QColor(192, 192, 192), QColor(228, 228, 228), drawWidth);
}

} // namespace zolt
