/*
 * Paints labelled sketches onto a caller's QPainter, scaling each one to the box it is given. The
 * Draw functions first work out their coordinates from the box, then paint back to front, so a
 * later shape covers an earlier one. Small helpers draw the recurring parts, and the plan views
 * pass a callback that fills a clipped circle. Qt's y axis points down, so a smaller y lies higher
 * in the picture, while arc angles count counter-clockwise from three o'clock. The helpers change
 * pen, brush and clip only between save and restore, so the painter comes back to their caller as
 * it was.
 */
#include "toolwindows/calculators/ValvePictures.h"

#include "toolwindows/Sketches.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace zolt {

using namespace sketch;

namespace {

// Light is both the ground of the plan circles and the colour of the plate valve's ribs, so
// changing it changes both together.
const QColor Steel(150, 158, 172), DarkSteel(95, 102, 118), Light(222, 226, 234), Flow(0, 90, 200),
    PocketFill(255, 244, 200), CylinderFill(222, 236, 255);

// Restores the painter afterwards, so callers can mix blocks with their own pen and brush
// settings.
void Block(QPainter& p, const QRectF& r, const QColor& c)
{
    p.save();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(c);
    p.drawRect(r);
    p.restore();
}

//! A coil spring drawn as a zigzag from `a` to `b`.
void Spring(QPainter& p, QPointF a, QPointF b, double width)
{
    // The five inner points sit at sixths of the way from a to b and swing by half the width, odd
    // ones to the right and even ones to the left. The swing is along x only, so the zigzag suits
    // springs that stand upright.
    QPolygonF z;
    z << a;
    const int turns = 6;
    for (int i = 1; i < turns; ++i) {
        const QPointF m = a + (b - a) * (double(i) / turns);
        z << m + QPointF(i % 2 ? width / 2 : -width / 2, 0);
    }
    z << b;
    p.save();
    p.setPen(QPen(DarkSteel, 1.2));
    p.drawPolyline(z);
    p.restore();
}

//! A part's name at the right, with a thin leader to the part.
void Leader(QPainter& p, const QRectF& words, QPointF to, const QString& name)
{
    p.save();
    p.setPen(QPen(Qt::gray, 1));
    // The line starts 2 units left of the words at half their height, so it never runs through the
    // lettering.
    p.drawLine(QPointF(words.left() - 2, words.center().y()), to);
    p.setPen(Qt::black);
    Text(p, words, Qt::AlignLeft | Qt::AlignVCenter, name, 11);
    p.restore();
}

void FlowArrow(QPainter& p, QPointF from, QPointF to)
{
    p.save();
    p.setPen(QPen(Flow, 1.6));
    Arrow(p, from, to, 6);
    p.restore();
}

} // namespace

// Lays the valve out in horizontal bands: title, guard, lift gap, seat, dimension. Both kinds
// share the seat, guard, bolt and labels; just the moving parts and their springs differ.
void DrawValveSection(QPainter& p, const QRectF& box, ValveSection kind)
{
    const bool plate = kind == ValveSection::Plate;
    Text(p, QRectF(box.left(), box.top() + 2, box.width(), 18), Qt::AlignCenter,
         plate ? QStringLiteral("Plate valve") : QStringLiteral("Poppet valve"), 13, true);
    // The valve on the left, the names of its parts on the right.
    const double names = std::min(62.0, box.width() * 0.38);
    // The 26 above clears the title and the 34 below leaves room for the nose diameter. A box 200
    // wide gives the names 62 and the art 126; one 120 wide gives them 45.6 and 62.4.
    const QRectF art(box.left() + 6, box.top() + 26, box.width() - names - 12, box.height() - 26 - 34);
    const double x0 = art.left(), w = art.width();
    const double seatH = 20, guardH = 20;
    const double seatTop = art.bottom() - seatH - 16, guardTop = art.top() + 14;
    const int ports = 2;
    // With w = 100 a land is 20 wide: lands cover 0 to 20, 40 to 60 and 80 to 100, and portCentre
    // gives 30 and 70.
    const double land = w / (2 * ports + 1); // lands and ports alternate, a land at each edge and in the middle
    const QRectF seat(x0, seatTop, w, seatH), guard(x0, guardTop, w, guardH);
    // Ports are counted from 0; the 1.5 skips the land before the port and half of the port
    // itself.
    const auto portCentre = [&](int i) { return x0 + (2 * i + 1.5) * land; };

    // Seat with its ports; guard blocks over the ports hold the springs, its
    // openings lie over the seat's lands.
    for (int i = 0; i <= ports; ++i)
        Block(p, QRectF(x0 + 2 * i * land, seatTop, land, seatH), Steel);
    // Each guard block is 1.2 lands wide, so it overlaps the port below by a tenth of a land on
    // both sides and still leaves openings over the lands for the gas.
    for (int i = 0; i < ports; ++i)
        Block(p, QRectF(portCentre(i) - land * 0.6, guardTop, land * 1.2, guardH), Steel);
    // The moving parts are shown lifted by a quarter of the space between seat and guard. That
    // space is the box height less 130, so the box must be taller than that for the guard to stay
    // above the seat; a height of 190 gives a space of 60 and a lift of 15.
    const double liftGap = (seatTop - guard.bottom()) * 0.25;
    // The plate pieces are 1.6 lands wide and so reach 0.3 of a land past the port on both sides.
    // The springs end on the plate's upper face, 4 above its lower one.
    if (plate) {
        // The plate covers the ports, with slots over the lands.
        for (int i = 0; i < ports; ++i)
            Block(p, QRectF(portCentre(i) - land * 0.8, seatTop - liftGap - 4, land * 1.6, 4), DarkSteel);
        for (int i = 0; i < ports; ++i)
            Spring(p, QPointF(portCentre(i), guard.bottom()), QPointF(portCentre(i), seatTop - liftGap - 4), land * 0.6);
    } else {
        // Each poppet's rounded head points down into its port, where it
        // seats; its flat back carries the spring from the guard above.
        for (int i = 0; i < ports; ++i) {
            // The head's radius of 0.62 land exceeds the port's half width of 0.5, so the poppet
            // cannot drop through its port.
            const double cx = portCentre(i), r = land * 0.62, depth = r * 1.3;
            // The flat back sits 0.6 of the depth above the lift level, which leaves the tip 0.4
            // below it. With land 20 the depth is about 16.1, so the tip hangs some 6.4 under the
            // lift level.
            const double back = seatTop - liftGap - depth * 0.6;
            QPainterPath head;
            head.moveTo(cx - r, back);
            // The rectangle is centred on the back line, and sweeping +180 from the left end
            // passes through the bottom, which gives the lower half of the ellipse. Closing the
            // path then draws the flat back.
            head.arcTo(QRectF(cx - r, back - depth, 2 * r, 2 * depth), 180, 180);
            head.closeSubpath();
            p.save();
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(DarkSteel);
            p.drawPath(head);
            p.restore();
            Spring(p, QPointF(cx, guard.bottom()), QPointF(cx, back), land * 0.6);
        }
    }
    // The centre bolt holds guard and seat together.
    Block(p, QRectF(art.center().x() - 2.5, guardTop - 6, 5, seatTop + seatH - guardTop + 6), Light);

    // The gas lifts the moving parts off the ports and leaves through the guard.
    for (int i = 0; i < ports; ++i)
        FlowArrow(p, QPointF(portCentre(i), seat.bottom() + 12), QPointF(portCentre(i), seatTop + 4));
    // The outflow arrows use the two outer openings, clear of the plate and guard blocks; the
    // middle opening is taken by the bolt.
    for (double x : {x0 + land * 0.35, art.right() - land * 0.35})
        FlowArrow(p, QPointF(x, seatTop - liftGap - 2), QPointF(x, guardTop - 8));

    // The names share one left edge, and their heights follow the parts they point to, so moving a
    // part moves its label with it. The leaders end on the rightmost port or on the seat's right
    // edge, which keeps them short.
    const double nx = art.right() + 10;
    Leader(p, QRectF(nx, guardTop - 2, names, 14), QPointF(portCentre(ports - 1) + land * 0.5, guardTop + guardH / 2),
           QStringLiteral("guard"));
    Leader(p, QRectF(nx, (guard.bottom() + seatTop) / 2 - 12, names, 14),
           QPointF(portCentre(ports - 1) + land * 0.3, (guard.bottom() + seatTop) / 2 - 6), QStringLiteral("spring"));
    Leader(p, QRectF(nx, seatTop - liftGap - 14, names, 14),
           QPointF(portCentre(ports - 1) + land * (plate ? 0.6 : 0.45), seatTop - liftGap - 3),
           plate ? QStringLiteral("plate") : QStringLiteral("poppet"));
    Leader(p, QRectF(nx, seatTop + 4, names, 14), QPointF(art.right() - 2, seatTop + seatH / 2), QStringLiteral("seat"));
    Text(p, QRectF(nx - 4, seat.bottom() + 1, names + 4, 14), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("gas in"),
         10);

    // The nose diameter across the seat.
    p.save();
    p.setPen(QPen(Qt::black, 1));
    // The seat fills the whole width of the art, so its two edges are the ends of the nose
    // diameter. The extension lines run 3 past the dimension line.
    const double dy = box.bottom() - 8;
    p.setPen(QPen(Qt::gray, 1));
    p.drawLine(QPointF(x0, seat.bottom() + 2), QPointF(x0, dy + 3));
    p.drawLine(QPointF(art.right(), seat.bottom() + 2), QPointF(art.right(), dy + 3));
    p.setPen(QPen(Qt::black, 1));
    Dimension(p, QPointF(x0, dy), QPointF(art.right(), dy), QStringLiteral("VND"));
    p.restore();
}

namespace {

//! One valve in plan: the drawing in a circle at the left, its name and
//! what moves in it at the right.
void Plan(QPainter& p, const QRectF& half, const QString& name, const QString& what,
          const std::function<void(QPainter&, QPointF, double)>& inside)
{
    // The 34 keeps room under the circle for the dimension. In a half 300 wide and 150 high, r is
    // min(116, 120) / 2 = 58, and the dimension line falls at 144, inside the half.
    const double r = std::min(half.height() - 34, half.width() * 0.4) / 2;
    const QPointF c(half.left() + 8 + r, half.top() + 6 + r);
    p.save();
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Light);
    p.drawEllipse(c, r, r);
    // The clip has the same radius that the callback receives, so a callback may draw past the
    // circle and be trimmed. The restore after it removes the clip and any pen or brush the
    // callback left set.
    QPainterPath clip;
    clip.addEllipse(c, r - 3, r - 3);
    p.setClipPath(clip);
    inside(p, c, r - 3);
    p.restore();
    p.save();
    p.setPen(QPen(Qt::gray, 1));
    const double dy = c.y() + r + 22;
    p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() - r, dy + 3));
    p.drawLine(QPointF(c.x() + r, c.y()), QPointF(c.x() + r, dy + 3));
    p.setPen(QPen(Qt::black, 1));
    Dimension(p, QPointF(c.x() - r, dy), QPointF(c.x() + r, dy), QStringLiteral("VND"));
    p.restore();
    // The words take what the circle leaves of the half, 12 away from it and 4 short of the right
    // edge; the description wraps within that width.
    const QRectF words(c.x() + r + 12, half.top() + 6, half.right() - c.x() - r - 16, half.height() - 12);
    Text(p, QRectF(words.left(), words.top(), words.width(), 18), Qt::AlignLeft | Qt::AlignVCenter, name, 13, true);
    Text(p, words.adjusted(0, 22, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, what, 12);
}

// Draws a flat ring whose middle stays open, so what was painted there before still shows.
void Annulus(QPainter& p, QPointF c, double outer, double inner, const QColor& fill)
{
    // QPainterPath fills by the odd-even rule unless told otherwise, so the second ellipse becomes
    // a hole. With the winding rule the ring would fill up.
    QPainterPath ring;
    ring.addEllipse(c, outer, outer);
    ring.addEllipse(c, inner, inner);
    p.save();
    p.setPen(QPen(Qt::black, 0.8));
    p.setBrush(fill);
    p.drawPath(ring);
    p.restore();
}

} // namespace

void DrawValvePlans(QPainter& p, const QRectF& box, ValvePlans kind)
{
    // The halves stop 4 short of the centre on either side, which leaves a gap for the dividing
    // line.
    const QRectF left(box.left(), box.top(), box.width() / 2 - 4, box.height());
    const QRectF right(box.center().x() + 4, box.top(), box.width() / 2 - 4, box.height());
    p.save();
    p.setPen(QPen(QColor(200, 200, 200), 1));
    p.drawLine(QPointF(box.center().x(), box.top() + 6), QPointF(box.center().x(), box.bottom() - 6));
    p.restore();
    if (kind == ValvePlans::PlateAndRing) {
        Plan(p, left, QStringLiteral("Plate valve"),
             QStringLiteral("One slotted plate closes the seat's ports; springs in the guard press it down. "
                            "Single or double deck, plain or damped plates."),
             [](QPainter& q, QPointF c, double r) {
                 // Concentric slots, held together by radial ribs.
                 for (int k = 0; k < 3; ++k)
                     Annulus(q, c, r * (0.92 - 0.28 * k), r * (0.78 - 0.28 * k), DarkSteel);
                 // With r = 100 the annuli run from 92 to 78, 64 to 50 and 36 to 22. The ribs must
                 // come after them: painted in the circle's ground colour at 45, 135, 225 and 315
                 // degrees, they cut each annulus into four arcs.
                 q.setPen(QPen(Light, 5));
                 for (int k = 0; k < 4; ++k) {
                     const double a = std::numbers::pi / 4 + k * std::numbers::pi / 2;
                     q.drawLine(c, c + QPointF(std::cos(a), std::sin(a)) * r);
                 }
                 // Painted last to cover the point where the ribs meet.
                 Block(q, QRectF(c.x() - 4, c.y() - 4, 8, 8), Steel);
             });
        Plan(p, right, QStringLiteral("Concentric ring valve"),
             QStringLiteral("Separate rings close concentric ports; each ring lifts on its own springs."),
             [](QPainter& q, QPointF c, double r) {
                 // With r = 100 the rings cover 95 to 83, 73 to 61, 51 to 39 and 29 to 17, leaving
                 // gaps of 10 between them.
                 for (int k = 0; k < 4; ++k)
                     Annulus(q, c, r * (0.95 - 0.22 * k), r * (0.83 - 0.22 * k), Steel);
                 q.setPen(QPen(Qt::black, 1));
                 q.setBrush(DarkSteel);
                 for (int k = 0; k < 4; ++k)
                     for (int s = 0; s < 6; ++s) {
                         // The factor 0.89 is midway between the ring's 0.95 and 0.83, so the dots
                         // run along the middle of each ring. Both use the same step of 0.22 and
                         // must change together. The turn of 0.4 radians per ring keeps the dots
                         // from lining up in spokes.
                         const double a = s * std::numbers::pi / 3 + k * 0.4, rr = r * (0.89 - 0.22 * k);
                         q.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * rr, 1.6, 1.6);
                     }
                 Block(q, QRectF(c.x() - 4, c.y() - 4, 8, 8), Steel);
             });
    } else {
        Plan(p, left, QStringLiteral("Channel valve"),
             QStringLiteral("Parallel channels, each closed by a flat strip that a leaf spring holds on its seat."),
             [](QPainter& q, QPointF c, double r) {
                 const int n = 6;
                 // The extra half pitch is shared out as margin above the first channel and below
                 // the last. With r = 65 the pitch is 20, a channel is 12.4 high, and the gap to
                 // the next is 7.6.
                 const double h = 2 * r / (n + 0.5);
                 for (int k = 0; k < n; ++k) {
                     // Each channel is as wide as the full circle; the clip set by Plan trims its
                     // ends to the round outline.
                     const QRectF ch(c.x() - r, c.y() - r + h * (k + 0.35), 2 * r, h * 0.62);
                     q.save();
                     q.setPen(QPen(Qt::black, 0.8));
                     q.setBrush(Steel);
                     q.drawRoundedRect(ch, 3, 3);
                     q.setPen(QPen(DarkSteel, 2));
                     q.drawLine(ch.left(), ch.center().y(), ch.right(), ch.center().y());
                     q.restore();
                 }
             });
        Plan(p, right, QStringLiteral("Poppet valve"),
             QStringLiteral("Many round poppets, each in its own pocket of the guard with its own spring."),
             [](QPainter& q, QPointF c, double r) {
                 // The grid of seven by seven is larger than the circle needs, and the distance
                 // test below thins it out.
                 const double pitch = r / 2.6, pr = pitch * 0.36;
                 q.setPen(QPen(Qt::black, 0.8));
                 q.setBrush(DarkSteel);
                 for (int row = -3; row <= 3; ++row)
                     for (int col = -3; col <= 3; ++col) {
                         // Odd rows shift by half a pitch, negative ones too, since their
                         // remainder of -1 also counts as true. With rows 0.87 of a pitch apart,
                         // neighbouring poppets form nearly equilateral triangles.
                         const QPointF at = c + QPointF((col + (row % 2 ? 0.5 : 0)) * pitch, row * pitch * 0.87);
                         // Keeps a poppet only if the whole of it fits. With r = 26 the pitch is
                         // 10 and pr 3.6: in the middle row the one at 20 stays (23.6), the one at
                         // 30 goes (33.6).
                         if (QLineF(c, at).length() + pr < r)
                             q.drawEllipse(at, pr, pr);
                     }
             });
    }
}

// Stacks a plan and a section of equal width about one vertical axis, so a single dimension at the
// bottom measures both.
void DrawRadialValve(QPainter& p, const QRectF& box)
{
    Text(p, QRectF(box.left(), box.top() + 2, box.width(), 18), Qt::AlignCenter, QStringLiteral("Radial valve"), 13, true);
    // The plan: the seat's face with its poppets in two rings about the bolt.
    const double r = std::min(box.width() / 2 - 10, (box.height() - 24 - 96) / 2);
    const QPointF c(box.center().x(), box.top() + 24 + r);
    p.save();
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Light);
    p.drawEllipse(c, r, r);
    p.setPen(QPen(Qt::black, 0.8));
    p.setBrush(DarkSteel);
    // Each pair holds a ring's radius as a share of r and its number of poppets. With r = 100 the
    // outer poppets reach from 59 to 85 and the inner ones from 26 to 54, so the rings stay apart.
    const std::pair<double, int> rings[] = {{0.72, 12}, {0.40, 6}};
    for (auto [at, n] : rings) {
        const double pr = r * (at > 0.5 ? 0.13 : 0.14);
        for (int k = 0; k < n; ++k) {
            // The ring of six is turned by 30 degrees, so none of its poppets lies on the
            // horizontal axis.
            const double a = 2 * std::numbers::pi * k / n + (n == 6 ? std::numbers::pi / 6 : 0);
            p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * (r * at), pr, pr);
        }
    }
    p.restore();
    Block(p, QRectF(c.x() - 3, c.y() - 3, 6, 6), Steel);

    // The section below: seat, poppets lifted by the gas, guard over them.
    const double w = 2 * r, x0 = c.x() - r;
    // Each height builds on the one above it, so changing one moves all that lies below.
    const double guardTop = c.y() + r + 10, guardH = 12, liftTop = guardTop + guardH + 2, seatTop = liftTop + 12,
                 seatH = 12;
    Block(p, QRectF(x0, guardTop, w, guardH), Steel);
    const int ports = 4;
    const double pitch = w / ports;
    for (int i = 0; i <= ports; ++i) {
        // The first land starts at the left edge and the last ends at the right edge; those
        // between are centred on the pitch lines. With w = 200 the lands cover 0 to 20, 40 to 60,
        // 90 to 110, 140 to 160 and 180 to 200.
        const double landW = pitch * 0.4, lx = x0 + i * pitch - (i == 0 ? 0 : i == ports ? landW : landW / 2);
        Block(p, QRectF(lx, seatTop, landW, seatH), Steel);
    }
    for (int i = 0; i < ports; ++i) {
        // At w = 200 the second poppet spans 59 to 91 and so covers its opening from 60 to 90.
        const double cx = x0 + (i + 0.5) * pitch, hw = pitch * 0.32;
        QPainterPath poppet;
        poppet.moveTo(cx - hw, seatTop - 2);
        // The sweep of -180 goes over the top, so the dome points up, unlike the heads in
        // DrawValveSection. Its flat base floats 2 above the seat and its crown just touches the
        // underside of the guard, which shows full lift.
        poppet.arcTo(QRectF(cx - hw, liftTop - 2, 2 * hw, 2 * (seatTop - liftTop)), 180, -180);
        poppet.closeSubpath();
        p.save();
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(DarkSteel);
        p.drawPath(poppet);
        p.restore();
        FlowArrow(p, QPointF(cx, seatTop + seatH + 10), QPointF(cx, seatTop + seatH - 2));
    }

    // The nose diameter across the valve.
    const double dy = std::min(box.bottom() - 10, seatTop + seatH + 26);
    p.save();
    p.setPen(QPen(Qt::gray, 1));
    p.drawLine(QPointF(x0, c.y()), QPointF(x0, dy + 3));
    p.drawLine(QPointF(x0 + w, c.y()), QPointF(x0 + w, dy + 3));
    p.setPen(QPen(Qt::black, 1));
    Dimension(p, QPointF(x0, dy), QPointF(x0 + w, dy), QStringLiteral("VND"));
    p.restore();
}

// Builds the picture from the valve's nose diameter: cap, pocket, valve and body are all placed
// symmetrically about cx from vnd.
void DrawCapPocketPort(QPainter& p, const QRectF& box)
{
    Text(p, QRectF(box.left(), box.top() + 2, box.width(), 18), Qt::AlignCenter, QStringLiteral("Valve-cap pocket"), 13,
         true);
    const double names = std::min(92.0, box.width() * 0.4);
    const QRectF art(box.left() + 8, box.top() + 26, box.width() - names - 18, box.height() - 26 - 30);
    // A box 250 wide gives an art width of 140, hence vnd 112 and a port of 56.
    const double cx = art.center().x(), vnd = art.width() * 0.8, port = vnd * 0.5;
    const double cylTop = art.bottom() - 34, valveH = 22, valveTop = cylTop - valveH;
    const double capTop = art.top() + 6, capWall = 6;

    // The cylinder's bore below, the cylinder body with its valve pocket.
    Block(p, QRectF(art.left(), cylTop, art.width(), art.bottom() - cylTop), CylinderFill);
    Text(p, QRectF(art.left(), cylTop + 4, art.width(), art.bottom() - cylTop - 8), Qt::AlignBottom | Qt::AlignHCenter,
         QStringLiteral("cylinder"), 11);
    // The cylinder body begins 20 below the top of the cap, so the cap stands proud of it.
    Block(p, QRectF(art.left(), capTop + 20, cx - vnd / 2 - capWall - art.left(), cylTop - capTop - 20), Light);
    Block(p, QRectF(cx + vnd / 2 + capWall, capTop + 20, art.right() - cx - vnd / 2 - capWall, cylTop - capTop - 20),
          Light);
    // The cap and the pocket it holds over the valve.
    const QRectF pocket(cx - vnd / 2, capTop + capWall, vnd, valveTop - capTop - capWall);
    // The cap is painted as a solid block and the pocket over it, which leaves walls 6 thick at
    // the top and sides and an open bottom toward the valve. The order must stay.
    Block(p, QRectF(cx - vnd / 2 - capWall, capTop, vnd + 2 * capWall, valveTop - capTop), Steel);
    Block(p, pocket, PocketFill);
    Text(p, pocket.adjusted(4, 4, -4, -pocket.height() / 2), Qt::AlignCenter | Qt::TextWordWrap,
         QStringLiteral("pocket volume"), 11);
    // The valve, with the port through its middle.
    Block(p, QRectF(cx - vnd / 2, valveTop, (vnd - port) / 2, valveH), DarkSteel);
    Block(p, QRectF(cx + port / 2, valveTop, (vnd - port) / 2, valveH), DarkSteel);
    p.save();
    // One arrow up and one down, 8 either side of the axis, show gas passing the port both into
    // the pocket and back to the cylinder.
    p.setPen(QPen(Flow, 1.6));
    Arrow(p, QPointF(cx - 8, cylTop + 14), QPointF(cx - 8, valveTop - 16), 6);
    Arrow(p, QPointF(cx + 8, valveTop - 16), QPointF(cx + 8, cylTop + 14), 6);
    p.restore();

    // The port's diameter and the nose diameter.
    p.save();
    p.setPen(QPen(Qt::black, 1));
    // The port's dimension sits 10 above the valve, under the caption, which is confined to the
    // pocket's upper half.
    const double py = pocket.bottom() - 10;
    Dimension(p, QPointF(cx - port / 2, py), QPointF(cx + port / 2, py), QString());
    const double dy = box.bottom() - 8;
    p.setPen(QPen(Qt::gray, 1));
    p.drawLine(QPointF(cx - vnd / 2, valveTop + valveH), QPointF(cx - vnd / 2, dy + 3));
    p.drawLine(QPointF(cx + vnd / 2, valveTop + valveH), QPointF(cx + vnd / 2, dy + 3));
    p.setPen(QPen(Qt::black, 1));
    Dimension(p, QPointF(cx - vnd / 2, dy), QPointF(cx + vnd / 2, dy), QStringLiteral("VND"));
    p.restore();

    const double nx = art.right() + 12;
    Leader(p, QRectF(nx, pocket.center().y() - 8, names, 16), QPointF(pocket.right() + capWall / 2, pocket.center().y()),
           QStringLiteral("valve cap"));
    Leader(p, QRectF(nx, py - 8, names, 16), QPointF(cx + port / 2, py), QStringLiteral("port Ø"));
    Leader(p, QRectF(nx, valveTop + valveH / 2 - 1, names, 16), QPointF(cx + vnd / 2 - 2, valveTop + valveH / 2),
           QStringLiteral("valve"));
    Text(p, QRectF(nx, cylTop + 4, names, art.bottom() - cylTop), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
         QStringLiteral("port at least 2 in smaller than VND"), 10);
}

// Draws three equal cells side by side that differ only in the shape cut from the wall.
void DrawLinerCutouts(QPainter& p, const QRectF& box)
{
    // The index k selects both the name and the branch that draws the cut, so the two orders must
    // match.
    const QString names[] = {QStringLiteral("Half-disc(s)"), QStringLiteral("Full-disc(s)"),
                             QStringLiteral("Drilled Holes")};
    const double cw = box.width() / 3;
    for (int k = 0; k < 3; ++k) {
        const QRectF cell(box.left() + k * cw, box.top(), cw, box.height());
        const QRectF wall(cell.left() + 8, cell.top() + 3, cell.width() - 16, cell.height() - 20);
        Block(p, wall, QColor(196, 200, 210));
        // Taking the smaller limit keeps the port's circle inside the wall in narrow and in low
        // cells alike.
        const double r = std::min(wall.height() / 2 - 3, wall.width() / 4);
        const QPointF c = wall.center();
        p.save();
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        if (k == 0) {
            // Half of the port's disc, cut from the liner's edge toward the valve.
            QPainterPath half;
            half.moveTo(c.x() - r, c.y());
            half.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 180, 180);
            half.closeSubpath();
            p.drawPath(half);
        } else if (k == 1) {
            p.drawEllipse(c, r, r);
        } else {
            for (int i = 0; i < 7; ++i) {
                const double a = i * std::numbers::pi / 3;
                // Six holes lie 60 degrees apart at 0.6 r and the seventh in the centre. Their
                // outer edge reaches 0.82 r, within the port's outline.
                const QPointF at = i == 6 ? c : c + QPointF(std::cos(a), std::sin(a)) * r * 0.6;
                p.drawEllipse(at, r * 0.22, r * 0.22);
            }
        }
        // The valve's port over the liner.
        p.setBrush(Qt::NoBrush);
        // Drawn last and with the same r in each cell, so the outline stays visible over the cut
        // and shows how much of the port it opens.
        p.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
        p.drawEllipse(c, r, r);
        p.restore();
        Text(p, QRectF(cell.left(), wall.bottom() + 1, cell.width(), cell.bottom() - wall.bottom() - 1), Qt::AlignCenter,
             names[k], 11);
    }
}

} // namespace zolt
