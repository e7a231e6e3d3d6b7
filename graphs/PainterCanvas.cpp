#include "graphs/PainterCanvas.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPolygonF>
#include <cmath>

namespace zolt {

namespace {

Qt::PenStyle StyleOf(LineStyle s)
{
    switch (s) {
    case LineStyle::Dash: return Qt::DashLine;
    case LineStyle::Dot: return Qt::DotLine;
    case LineStyle::DashDot: return Qt::DashDotLine;
    default: return Qt::SolidLine;
    }
}

QPointF Q(PointF p) { return {p.X, p.Y}; }
QRectF Q(const RectF& r) { return {r.Left, r.Top, r.Width, r.Height}; }

QPolygonF Poly(std::span<const PointF> points)
{
    QPolygonF poly;
    poly.reserve(static_cast<qsizetype>(points.size()));
    for (const PointF& p : points)
        poly.append(Q(p));
    return poly;
}

} // namespace

PainterCanvas::PainterCanvas(QPainter& painter, QSizeF size, double dotsPerInch)
    : m_p(painter), m_size(size), m_dpi(dotsPerInch)
{
    if (m_dpi <= 0)
        m_dpi = painter.device() ? painter.device()->logicalDpiX() : 96;
    m_p.setBrush(Qt::NoBrush);
    SetPen(m_pen);
}

void PainterCanvas::SetPen(const Pen& pen)
{
    m_pen = pen;
    QPen q(ToQColor(pen.Colour));
    q.setWidthF(pen.Width > 0 ? pen.Width : 1.0);
    q.setStyle(StyleOf(pen.Style));
    q.setCapStyle(Qt::RoundCap);
    q.setJoinStyle(Qt::RoundJoin);
    m_p.setPen(q);
}

void PainterCanvas::SetFill(std::optional<Rgb> fill)
{
    if (fill)
        m_p.setBrush(ToQColor(*fill));
    else
        m_p.setBrush(Qt::NoBrush);
}

void PainterCanvas::SetFont(const FontSpec& font)
{
    QFont f(QString::fromStdString(font.Family));
    // Point sizes are given for the surface's resolution, so the text keeps
    // its size on paper as on the screen.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.PointSize * m_dpi / 72.0))));
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    m_p.setFont(f);
}

void PainterCanvas::SetClip(std::optional<RectF> clip)
{
    if (clip)
        m_p.setClipRect(Q(*clip));
    else
        m_p.setClipping(false);
}

void PainterCanvas::Clear(Rgb background) { m_p.fillRect(QRectF(QPointF(0, 0), m_size), ToQColor(background)); }

void PainterCanvas::Line(PointF a, PointF b) { m_p.drawLine(Q(a), Q(b)); }

void PainterCanvas::Polyline(std::span<const PointF> points)
{
    if (points.size() >= 2)
        m_p.drawPolyline(Poly(points));
}

void PainterCanvas::Polygon(std::span<const PointF> points) { m_p.drawPolygon(Poly(points)); }

void PainterCanvas::Rectangle(const RectF& r) { m_p.drawRect(Q(r)); }

void PainterCanvas::Ellipse(const RectF& r) { m_p.drawEllipse(Q(r)); }

void PainterCanvas::Dot(PointF p) { m_p.drawPoint(Q(p)); }

void PainterCanvas::Text(const RectF& box, std::string_view utf8, unsigned align)
{
    int flags = 0;
    if (align & AlignLeft)
        flags |= Qt::AlignLeft;
    if (align & AlignRight)
        flags |= Qt::AlignRight;
    if (align & AlignHCenter)
        flags |= Qt::AlignHCenter;
    if (align & AlignTop)
        flags |= Qt::AlignTop;
    if (align & AlignBottom)
        flags |= Qt::AlignBottom;
    if (align & AlignVCenter)
        flags |= Qt::AlignVCenter;
    if (PainterTextSeen)
        PainterTextSeen(utf8);
    m_p.drawText(Q(box), flags, QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

PointF PainterCanvas::TextSize(std::string_view utf8) const
{
    const QFontMetricsF fm(m_p.font(), m_p.device());
    const QString s = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    return {fm.horizontalAdvance(s), fm.height()};
}

} // namespace zolt
