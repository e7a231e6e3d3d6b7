#pragma once
// A Canvas that remembers what was drawn instead of painting it: tests draw
// into it and then ask which lines, dots and texts were made, in which pen.
#include <vector>

#include "graphs/core/Canvas.h"

namespace zolt {

class RecordingCanvas final : public Canvas {
public:
    enum class Kind { Clear, Line, Polyline, Polygon, Rectangle, Ellipse, Dot, Text };

    //! One drawing call with the pen and fill in force.
    struct Op {
        Kind What = Kind::Line;
        Pen PenUsed;
        std::optional<Rgb> Fill;
        std::vector<PointF> Points;  //!< line ends, polyline points, the dot
        RectF Box;                   //!< rectangle, ellipse or text box
        std::string TextDrawn;
        unsigned Align = 0;
    };

    RecordingCanvas(double width, double height, double dotsPerInch = 96) : m_w(width), m_h(height), m_dpi(dotsPerInch) {}

    double Width() const override { return m_w; }
    double Height() const override { return m_h; }
    double DotsPerInch() const override { return m_dpi; }
    void SetPen(const Pen& pen) override { m_pen = pen; }
    void SetFill(std::optional<Rgb> fill) override { m_fill = fill; }
    void SetFont(const FontSpec& font) override { m_font = font; }
    void SetClip(std::optional<RectF> clip) override { m_clip = clip; }
    void Clear(Rgb background) override;
    void Line(PointF a, PointF b) override;
    void Polyline(std::span<const PointF> points) override;
    void Polygon(std::span<const PointF> points) override;
    void Rectangle(const RectF& r) override;
    void Ellipse(const RectF& r) override;
    void Dot(PointF p) override;
    void Text(const RectF& box, std::string_view utf8, unsigned align) override;
    //! An estimate: 0.6 of the point size per character, 1.2 per line.
    PointF TextSize(std::string_view utf8) const override;

    const std::vector<Op>& Ops() const { return m_ops; }
    void Reset() { m_ops.clear(); }
    //! The calls of one kind, in drawing order.
    std::vector<Op> OfKind(Kind k) const;
    //! The calls of one kind drawn with a pen of colour c.
    std::vector<Op> OfKind(Kind k, Rgb c) const;
    const FontSpec& Font() const { return m_font; }
    const std::optional<RectF>& Clip() const { return m_clip; }

private:
    Op& Add(Kind k);
    double m_w, m_h, m_dpi;
    Pen m_pen;
    std::optional<Rgb> m_fill;
    FontSpec m_font;
    std::optional<RectF> m_clip;
    std::vector<Op> m_ops;
};

} // namespace zolt
