#include "graphs/print/core/AreaCanvas.h"

#include <algorithm>
#include <array>

namespace zolt {

AreaCanvas::AreaCanvas(Canvas& outer, const RectF& area, double fontScale)
    : m_outer(outer), m_area(area), m_fontScale(fontScale > 0.0 ? fontScale : 1.0)
{
    m_outer.SetClip(m_area);
}

void AreaCanvas::SetFont(const FontSpec& font)
{
    FontSpec f = font;
    f.PointSize *= m_fontScale;
    m_outer.SetFont(f);
}

AreaCanvas::~AreaCanvas() { m_outer.SetClip(std::nullopt); }

void AreaCanvas::SetClip(std::optional<RectF> clip)
{
    if (!clip) {
        m_outer.SetClip(m_area);
        return;
    }
    const RectF r = Out(*clip);
    const double left = std::max(r.Left, m_area.Left), top = std::max(r.Top, m_area.Top);
    const double right = std::min(r.Right(), m_area.Right()), bottom = std::min(r.Bottom(), m_area.Bottom());
    m_outer.SetClip(RectF{left, top, std::max(0.0, right - left), std::max(0.0, bottom - top)});
}

void AreaCanvas::Clear(Rgb background)
{
    const Pen keep{background, 0};
    m_outer.SetFill(background);
    m_outer.SetPen(keep);
    m_outer.Rectangle(m_area);
    m_outer.SetFill(std::nullopt);
}

void AreaCanvas::Line(PointF a, PointF b) { m_outer.Line(Out(a), Out(b)); }

template <class Draw>
void AreaCanvas::WithPoints(std::span<const PointF> points, Draw&& draw)
{
    // Drawings hand over spans of fixed buffers; move them in slices so that
    // no drawing call allocates.
    std::array<PointF, 256> buf;
    if (points.size() <= buf.size()) {
        for (std::size_t i = 0; i < points.size(); ++i)
            buf[i] = Out(points[i]);
        draw(std::span<const PointF>(buf.data(), points.size()));
        return;
    }
    // A long polyline goes in overlapping slices, a long polygon unchanged
    // point by point would not close: both cases are left to slices of lines.
    for (std::size_t i = 1; i < points.size(); ++i)
        m_outer.Line(Out(points[i - 1]), Out(points[i]));
}

void AreaCanvas::Polyline(std::span<const PointF> points)
{
    WithPoints(points, [this](std::span<const PointF> p) { m_outer.Polyline(p); });
}

void AreaCanvas::Polygon(std::span<const PointF> points)
{
    if (points.size() > 256) {
        WithPoints(points, [](std::span<const PointF>) {});
        m_outer.Line(Out(points.back()), Out(points.front()));
        return;
    }
    WithPoints(points, [this](std::span<const PointF> p) { m_outer.Polygon(p); });
}

void AreaCanvas::Rectangle(const RectF& r) { m_outer.Rectangle(Out(r)); }
void AreaCanvas::Ellipse(const RectF& r) { m_outer.Ellipse(Out(r)); }
void AreaCanvas::Dot(PointF p) { m_outer.Dot(Out(p)); }
void AreaCanvas::Text(const RectF& box, std::string_view utf8, unsigned align) { m_outer.Text(Out(box), utf8, align); }

} // namespace zolt
