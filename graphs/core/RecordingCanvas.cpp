/*
 * Appends each drawing call to a list, together with the pen and fill in force at that moment, so
 * that later changes of state do not alter what was recorded. Font and clip are kept only as
 * current values. Queries copy matching records out in drawing order.
 */
#include "graphs/core/RecordingCanvas.h"

namespace zolt {

RecordingCanvas::Op& RecordingCanvas::Add(Kind k)
{
    // The reference holds only until the next call, as growing the list may move its elements.
    Op& op = m_ops.emplace_back();
    op.What = k;
    op.PenUsed = m_pen;
    op.Fill = m_fill;
    return op;
}

void RecordingCanvas::Clear(Rgb background)
{
    Op& op = Add(Kind::Clear);
    op.Fill = background;
    op.Box = {0, 0, m_w, m_h};
}

void RecordingCanvas::Line(PointF a, PointF b) { Add(Kind::Line).Points = {a, b}; }

void RecordingCanvas::Polyline(std::span<const PointF> points)
{
    // A line needs two points; shorter input leaves no record.
    if (points.size() < 2)
        return;
    Add(Kind::Polyline).Points.assign(points.begin(), points.end());
}

void RecordingCanvas::Polygon(std::span<const PointF> points)
{
    Add(Kind::Polygon).Points.assign(points.begin(), points.end());
}

void RecordingCanvas::Rectangle(const RectF& r) { Add(Kind::Rectangle).Box = r; }

void RecordingCanvas::Ellipse(const RectF& r) { Add(Kind::Ellipse).Box = r; }

void RecordingCanvas::Dot(PointF p) { Add(Kind::Dot).Points = {p}; }

void RecordingCanvas::Text(const RectF& box, std::string_view utf8, unsigned align)
{
    Op& op = Add(Kind::Text);
    op.Box = box;
    op.TextDrawn = std::string(utf8);
    op.Align = align;
}

PointF RecordingCanvas::TextSize(std::string_view utf8) const
{
    // Counts bytes, not letters. Ten bytes at 8 points and 96 dpi measure 64 by 12.8.
    const double pt = m_font.PointSize * m_dpi / 72.0;
    return {0.6 * pt * static_cast<double>(utf8.size()), 1.2 * pt};
}

std::vector<RecordingCanvas::Op> RecordingCanvas::OfKind(Kind k) const
{
    std::vector<Op> out;
    for (const Op& op : m_ops)
        if (op.What == k)
            out.push_back(op);
    return out;
}

std::vector<RecordingCanvas::Op> RecordingCanvas::OfKind(Kind k, Rgb c) const
{
    std::vector<Op> out;
    for (const Op& op : m_ops)
        if (op.What == k && op.PenUsed.Colour == c)
            out.push_back(op);
    return out;
}

} // namespace zolt
