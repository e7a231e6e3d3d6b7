#pragma once
// A rectangle of another canvas used as a canvas of its own: drawings that
// fill a whole surface (the map) land in that rectangle, clipped to it.
#include "graphs/core/Canvas.h"

namespace zolt {

class AreaCanvas final : public Canvas {
public:
    //! fontScale multiplies every font's point size: a drawing made for a
    //! full-size surface keeps its text in proportion on a smaller page.
    AreaCanvas(Canvas& outer, const RectF& area, double fontScale = 1.0);
    ~AreaCanvas() override;

    double Width() const override { return m_area.Width; }
    double Height() const override { return m_area.Height; }
    double DotsPerInch() const override { return m_outer.DotsPerInch(); }
    void SetPen(const Pen& pen) override { m_outer.SetPen(pen); }
    void SetFill(std::optional<Rgb> fill) override { m_outer.SetFill(fill); }
    void SetFont(const FontSpec& font) override;
    void SetClip(std::optional<RectF> clip) override;
    //! Paints the area only.
    void Clear(Rgb background) override;
    void Line(PointF a, PointF b) override;
    void Polyline(std::span<const PointF> points) override;
    void Polygon(std::span<const PointF> points) override;
    void Rectangle(const RectF& r) override;
    void Ellipse(const RectF& r) override;
    void Dot(PointF p) override;
    void Text(const RectF& box, std::string_view utf8, unsigned align) override;
    PointF TextSize(std::string_view utf8) const override { return m_outer.TextSize(utf8); }

private:
    PointF Out(PointF p) const { return {p.X + m_area.Left, p.Y + m_area.Top}; }
    RectF Out(const RectF& r) const { return {r.Left + m_area.Left, r.Top + m_area.Top, r.Width, r.Height}; }
    template <class Draw>
    void WithPoints(std::span<const PointF> points, Draw&& draw);

    Canvas& m_outer;
    RectF m_area;
    double m_fontScale = 1.0;
};

} // namespace zolt
