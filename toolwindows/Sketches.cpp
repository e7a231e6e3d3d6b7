/*
 * Renders sketches into pixmaps with QPainter. Draw makes the white picture and passes a prepared
 * painter to the caller's function, and Show puts the result on a picture control; the remaining
 * functions are helpers to call from such a function. Arrow and Dimension share Head for their
 * tips. FormulaWidth and Formula both walk the text through Parts, so the measured width and the
 * drawn width come from the same fonts and agree.
 */
#include "toolwindows/Sketches.h"

#include "platform/Controls.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace zolt::sketch {

QFont Font(int pixelSize, bool bold)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

QPixmap Draw(QSize size, const std::function<void(QPainter&, const QRectF&)>& draw)
{
    QPixmap pm(size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::black);
    draw(p, QRectF(QPointF(0, 0), QSizeF(size)));
    return pm;
}

void Show(Image& image, QSize size, const std::function<void(QPainter&, const QRectF&)>& draw)
{
    image.setFixedSize(size);
    image.setAlignment(Qt::AlignCenter);
    image.setPicture(Draw(size, draw));
}

void Text(QPainter& p, const QRectF& box, int flags, const QString& text, int pixelSize, bool bold)
{
    QFont f = Font(pixelSize, bold);
    for (int px = pixelSize; px > MinTextPx; --px) {
        f.setPixelSize(px);
        const QRectF need = QFontMetricsF(f).boundingRect(box, flags, text);
        // The half pixel of slack keeps a text whose measured size is only fractionally over the
        // box from dropping a whole font size.
        if (need.width() <= box.width() + 0.5 && need.height() <= box.height() + 0.5)
            break;
    }
    p.save();
    p.setFont(f);
    p.drawText(box, flags, text);
    p.restore();
}

namespace {
void Head(QPainter& p, QPointF tip, QPointF from, double size)
{
    const QLineF back(tip, from);
    // A line without length has no direction to point the head in, so nothing is drawn.
    if (back.length() <= 0)
        return;
    QLineF side = back;
    side.setLength(size);
    QLineF left = side, right = side;
    // Both barbs start at the tip and run back at 22 degrees to either side of the line. With size
    // 7 the head is about 6.5 pixels deep and 5.2 wide.
    left.setAngle(back.angle() + 22);
    right.setAngle(back.angle() - 22);
    p.save();
    p.setBrush(p.pen().color());
    p.drawPolygon(QPolygonF({tip, left.p2(), right.p2()}));
    p.restore();
}
} // namespace

void Arrow(QPainter& p, QPointF from, QPointF to, double head)
{
    p.drawLine(from, to);
    Head(p, to, from, head);
}

void Dimension(QPainter& p, QPointF a, QPointF b, const QString& text)
{
    p.drawLine(a, b);
    Head(p, a, b, 6);
    Head(p, b, a, 6);
    const QPointF mid = (a + b) / 2;
    // A line at exactly 45 degrees counts as upright, so its text goes to the left.
    const bool level = std::abs(b.y() - a.y()) < std::abs(b.x() - a.x());
    const QFontMetricsF fm(Font(TextPx));
    // Measured in the font Text uses by default; the 4 extra pixels keep the words from filling
    // the box edge to edge. For a level line from x 0 to 100 and w = 30, the box runs from x 35 to
    // 65 and ends 1 pixel above the line.
    const double w = fm.horizontalAdvance(text) + 4, h = fm.height();
    const QRectF box = level ? QRectF(mid.x() - w / 2, mid.y() - h - 1, w, h) : QRectF(mid.x() - w - 3, mid.y() - h / 2, w, h);
    Text(p, box, Qt::AlignCenter, text);
}

namespace {
//! The parts of a formula: letters at full size, digits lowered and smaller.
template <class Fn>
void Parts(const QString& formula, int pixelSize, bool bold, Fn each)
{
    // Digits get four fifths of the size in whole pixels, but at least MinTextPx: 20 gives 16,
    // while 12 gives 9 and is raised to 10.
    const QFont big = Font(pixelSize, bold), small = Font(std::max(MinTextPx, pixelSize * 4 / 5), bold);
    int i = 0;
    while (i < formula.size()) {
        const bool digit = formula.at(i).isDigit();
        int j = i;
        // Takes in the whole run of digits or non-digits, so "C4H10" arrives as "C", "4", "H",
        // "10".
        while (j < formula.size() && formula.at(j).isDigit() == digit)
            ++j;
        each(formula.mid(i, j - i), digit ? small : big, digit);
        i = j;
    }
}
} // namespace

double FormulaWidth(const QString& formula, int pixelSize, bool bold)
{
    double w = 0;
    Parts(formula, pixelSize, bold, [&w](const QString& s, const QFont& f, bool) { w += QFontMetricsF(f).horizontalAdvance(s); });
    return w;
}

QRectF Formula(QPainter& p, QPointF centre, const QString& formula, int pixelSize, bool bold)
{
    const double width = FormulaWidth(formula, pixelSize, bold);
    const QFontMetricsF big(Font(pixelSize, bold));
    // drawText with a point places the baseline there, so it lies below the centre by half of
    // ascent minus descent. With ascent 12 and descent 3 that is 4.5, and the letters reach 7.5
    // pixels to either side of the centre.
    const double base = centre.y() + (big.ascent() - big.descent()) / 2;
    double x = centre.x() - width / 2;
    p.save();
    Parts(formula, pixelSize, bold, [&](const QString& s, const QFont& f, bool digit) {
        p.setFont(f);
        p.drawText(QPointF(x, base + (digit ? big.ascent() * 0.3 : 0)), s);
        x += QFontMetricsF(f).horizontalAdvance(s);
    });
    p.restore();
    // The extra fifth of the height is added at the bottom only, to make room for the lowered
    // digits.
    return QRectF(centre.x() - width / 2, centre.y() - big.height() / 2, width, big.height() * 1.2);
}

} // namespace zolt::sketch
