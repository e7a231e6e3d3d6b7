#pragma once
// The one drawing interface of the program.
//
// Every graph, map, page and crank-angle plot draws through a Canvas, so that
// the screen, the print preview, the printer and a PDF file show the same
// drawing from the same code:
//
//   - PainterCanvas (graphs/PainterCanvas.h) draws with a QPainter onto a
//     picture box's image, a preview page, a QPrinter or a QPdfWriter;
//   - RecordingCanvas (graphs/core/RecordingCanvas.h) keeps a list of what
//     was drawn, so that tests check a drawing without looking at pixels.
//
// Rules every implementation keeps:
//   - Coordinates are device units of the surface: pixels on the screen,
//     printer dots on paper.  x grows to the right, y downwards, (0, 0) is the
//     top-left corner, Width() x Height() the drawable area.  A drawing that
//     works in its own units (psig against BHP, twips of a page) maps them
//     with a ScaleMap (below).
//   - The pen (colour, width in device units, style) and the fill stay set
//     until changed; lines, outlines and dots use the pen, rectangles and
//     polygons are filled with the fill when one is set.
//   - A line of width w is centred on its path; a width of 0 or less draws
//     one device unit wide.  Dot() draws one point as wide as the pen.
//   - Text is UTF-8, laid out inside a box with the alignment flags.
//   - Nothing here allocates per call in the screen implementation beyond
//     what QPainter does; drawing routines may call Polyline with a span of
//     a fixed buffer.
//
// The header is plain C++ (no Qt) so that drawing routines stay testable
// without a window.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zolt {

//! A colour of 8-bit red, green and blue.
struct Rgb {
    std::uint8_t R = 0, G = 0, B = 0;

    constexpr Rgb() = default;
    constexpr Rgb(int r, int g, int b)
        : R(static_cast<std::uint8_t>(r)), G(static_cast<std::uint8_t>(g)), B(static_cast<std::uint8_t>(b))
    {
    }
    //! From a colour number as the unit record stores it: red in the low
    //! byte, then green, then blue (RGB(r, g, b) = r + 256 g + 65536 b).
    static constexpr Rgb FromNumber(std::int32_t n)
    {
        return Rgb(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF);
    }
    constexpr std::int32_t Number() const { return R | (G << 8) | (B << 16); }
    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

struct PointF {
    double X = 0, Y = 0;
    friend constexpr bool operator==(const PointF&, const PointF&) = default;
};

struct RectF {
    double Left = 0, Top = 0, Width = 0, Height = 0;
    constexpr double Right() const { return Left + Width; }
    constexpr double Bottom() const { return Top + Height; }
};

enum class LineStyle { Solid, Dash, Dot, DashDot };

struct Pen {
    Rgb Colour;
    double Width = 1;               //!< device units
    LineStyle Style = LineStyle::Solid;
};

struct FontSpec {
    std::string Family = "Arial";
    double PointSize = 8;           //!< 1/72 inch, scaled by the surface's resolution
    bool Bold = false;
    bool Italic = false;
};

//! Alignment flags of Canvas::Text: one horizontal and one vertical flag.
enum TextAlign : unsigned {
    AlignLeft = 0x1,
    AlignRight = 0x2,
    AlignHCenter = 0x4,
    AlignTop = 0x20,
    AlignBottom = 0x40,
    AlignVCenter = 0x80,
    AlignCenter = AlignHCenter | AlignVCenter,
};

//! A drawing surface.  See the top of this file for the rules.
class Canvas {
public:
    virtual ~Canvas() = default;

    //! Drawable area in device units.
    virtual double Width() const = 0;
    virtual double Height() const = 0;
    //! Device units per inch (96 on the screen, the printer's resolution on
    //! paper); drawings that give sizes in inches or twips scale with it.
    virtual double DotsPerInch() const = 0;

    virtual void SetPen(const Pen& pen) = 0;
    //! Fill of rectangles, ellipses and polygons; std::nullopt draws outlines only.
    virtual void SetFill(std::optional<Rgb> fill) = 0;
    virtual void SetFont(const FontSpec& font) = 0;
    //! Limits drawing to a rectangle; std::nullopt draws on the whole surface.
    virtual void SetClip(std::optional<RectF> clip) = 0;

    //! Paints the whole surface in one colour (pen and fill are kept).
    virtual void Clear(Rgb background) = 0;
    virtual void Line(PointF a, PointF b) = 0;
    //! Joined line through the points; fewer than two points draw nothing.
    virtual void Polyline(std::span<const PointF> points) = 0;
    //! Closed outline, filled when a fill is set.
    virtual void Polygon(std::span<const PointF> points) = 0;
    virtual void Rectangle(const RectF& r) = 0;
    virtual void Ellipse(const RectF& r) = 0;
    //! One point in the pen's colour, as wide as the pen.
    virtual void Dot(PointF p) = 0;
    //! Text inside a box with TextAlign flags, in the pen's colour.
    virtual void Text(const RectF& box, std::string_view utf8, unsigned align) = 0;
    //! Width and height of one line of text in the current font.
    virtual PointF TextSize(std::string_view utf8) const = 0;
};

//! Maps a drawing's own units onto a rectangle of the surface, as a picture
//! box's Scale does: (X1, Y1) is the top-left corner of the area and (X2, Y2)
//! its bottom-right corner, so an upward axis has Y1 > Y2.
struct ScaleMap {
    RectF Area;
    double X1 = 0, Y1 = 0, X2 = 1, Y2 = 1;

    //! False when either axis has no extent (nothing can be placed).
    constexpr bool Valid() const { return X2 != X1 && Y2 != Y1; }
    constexpr PointF ToDevice(double x, double y) const
    {
        return {Area.Left + (x - X1) / (X2 - X1) * Area.Width, Area.Top + (y - Y1) / (Y2 - Y1) * Area.Height};
    }
    constexpr PointF FromDevice(PointF p) const
    {
        return {X1 + (p.X - Area.Left) / Area.Width * (X2 - X1), Y1 + (p.Y - Area.Top) / Area.Height * (Y2 - Y1)};
    }
};

} // namespace zolt
