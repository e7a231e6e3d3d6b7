#include "graphs/GridLines.h"

#include <QPainter>

#include "graphs/PainterCanvas.h"
#include "graphs/core/GridLines.h"

namespace zolt {

namespace {

Rgb FromQColor(const QColor& c) { return Rgb(c.red(), c.green(), c.blue()); }

} // namespace

void DrawGridLines(QPainter& painter, const QRectF& scale, int majorDivisions, int minorPerMajorX,
                   int minorPerMajorY, const QColor& majorColour, const QColor& minorColour, int drawWidth)
{
    painter.save();
    PainterCanvas c(painter, scale.size());
    DrawGridLines(c, RectF{scale.left(), scale.top(), scale.width(), scale.height()}, majorDivisions,
                  minorPerMajorX, minorPerMajorY, FromQColor(majorColour), FromQColor(minorColour), drawWidth);
    painter.restore();
}

void DrawBackgroundGrid(QPainter& painter, const QRectF& scale, int drawWidth)
{
    DrawGridLines(painter, scale, 5, 5, 5, QColor(192, 192, 192), QColor(228, 228, 228), drawWidth);
}

} // namespace zolt
