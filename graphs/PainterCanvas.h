#pragma once
// The Canvas of the screen, the print preview, the printer and PDF files:
// draws with a QPainter that the caller has begun on its device (a picture
// box's image, a preview page, a QPrinter, a QPdfWriter).
#include <QFont>
#include <QPainter>

#include <functional>
#include <string_view>

#include "graphs/core/Canvas.h"

namespace zolt {

class PainterCanvas final : public Canvas {
public:
    //! size is the drawable area in device units; dotsPerInch defaults to the
    //! painter's device.
    PainterCanvas(QPainter& painter, QSizeF size, double dotsPerInch = 0);

    double Width() const override { return m_size.width(); }
    double Height() const override { return m_size.height(); }
    double DotsPerInch() const override { return m_dpi; }
    void SetPen(const Pen& pen) override;
    void SetFill(std::optional<Rgb> fill) override;
    void SetFont(const FontSpec& font) override;
    void SetClip(std::optional<RectF> clip) override;
    void Clear(Rgb background) override;
    void Line(PointF a, PointF b) override;
    void Polyline(std::span<const PointF> points) override;
    void Polygon(std::span<const PointF> points) override;
    void Rectangle(const RectF& r) override;
    void Ellipse(const RectF& r) override;
    void Dot(PointF p) override;
    void Text(const RectF& box, std::string_view utf8, unsigned align) override;
    PointF TextSize(std::string_view utf8) const override;

private:
    QPainter& m_p;
    QSizeF m_size;
    double m_dpi;
    Pen m_pen;
};

//! When set, sees every text a PainterCanvas draws, as it is drawn: a check
//! of what the screen, a page or a printer shows reads the words here.
inline std::function<void(std::string_view)> PainterTextSeen;

inline QColor ToQColor(Rgb c) { return QColor(c.R, c.G, c.B); }

} // namespace zolt
