#include "toolwindows/reference/ReferencePictures.h"

#include "toolwindows/Sketches.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace zolt {

using namespace sketch;

namespace {

const QColor Metal(96, 96, 96), PistonFill(110, 122, 145), GasFill(222, 236, 255), VentFill(255, 236, 196),
    RodOnlyFill(235, 235, 235), Blue(0, 70, 190), Red(190, 30, 30), Green(0, 120, 60);

// ---- Tandem cylinders ----------------------------------------------------

//! One chamber of a cylinder: its box, the word in it, and which valves it has.
struct Chamber {
    QRectF box;
    QString word;
    bool suction = true, discharge = true;
    QColor fill = GasFill;
    double inner = 0; //!< half the height of what runs through the chamber (rod or step)
};

//! A chamber's word, in the free strip over the rod or the step.
void ChamberWord(QPainter& p, const Chamber& c)
{
    const double free = c.box.height() / 2 - c.inner;
    const QRectF strip(c.box.left() + 1, c.box.top(), c.box.width() - 2, free);
    // A plain ground under the word, over the hatching of a rod-only chamber.
    const double w = std::min(strip.width(), QFontMetricsF(Font(10)).horizontalAdvance(c.word) + 4);
    p.fillRect(QRectF(strip.center().x() - w / 2, strip.top() + 1, w, strip.height() - 3), c.fill);
    Text(p, strip, Qt::AlignCenter, c.word, 10);
}

void DrawChamber(QPainter& p, const Chamber& c)
{
    p.fillRect(c.box, c.fill);
    if (c.fill == RodOnlyFill) {
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(QBrush(QColor(150, 150, 150), Qt::BDiagPattern));
        p.drawRect(c.box);
        p.restore();
    }
    // Valves sit in the wall over (suction) and under (discharge) the chamber.
    const double vw = std::min(12.0, c.box.width() * 0.5), vh = 6;
    p.save();
    p.setPen(QPen(Qt::black, 1));
    if (c.suction) {
        p.setBrush(Blue);
        p.drawRect(QRectF(c.box.center().x() - vw / 2, c.box.top() - vh - 1, vw, vh));
    }
    if (c.discharge) {
        p.setBrush(Red);
        p.drawRect(QRectF(c.box.center().x() - vw / 2, c.box.bottom() + 1, vw, vh));
    }
    p.restore();
}

//! A cylinder's wall around its bore.
void DrawWall(QPainter& p, const QRectF& bore)
{
    p.save();
    p.setPen(QPen(Metal, 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(bore.adjusted(-1.5, -1.5, 1.5, 1.5));
    p.restore();
}

//! A piston's number in a ring, on the piston.
void Number(QPainter& p, QPointF at, int n)
{
    p.save();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(at, 8, 8);
    p.setPen(Qt::black);
    p.setFont(Font(11, true));
    p.drawText(QRectF(at.x() - 8, at.y() - 8, 16, 16), Qt::AlignCenter, QString::number(n));
    p.restore();
}

void Fill(QPainter& p, const QRectF& r, const QColor& c)
{
    p.save();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(c);
    p.drawRect(r);
    p.restore();
}

} // namespace

void DrawTandem(QPainter& p, const QRectF& box, TandemSketch kind)
{
    const bool stepped = kind == TandemSketch::SmallOutboard || kind == TandemSketch::SmallInboard;
    const QString titles[] = {QStringLiteral("Tandem with a rod-only chamber"),
                              QStringLiteral("Tandem with a vented chamber"),
                              QStringLiteral("Stepped piston, small bore outboard"),
                              QStringLiteral("Stepped piston, small bore at the frame")};
    const QString notes[] = {
        QStringLiteral("Cylinder 2's crank end only passes the rod: bore = rod diameter, 0 suction and 0 discharge "
                       "valves."),
        QStringLiteral("Cylinder 2's crank end is vented: 0 discharge valves and a reasonable Rf."),
        QStringLiteral("Rod diameter between the cylinders = bore of cylinder 2 (the smaller one)."),
        QStringLiteral("Rod diameter between = bore of cylinder 1; correct cylinder 2's fixed clearance when the inner "
                       "chamber compresses gas.")};
    const int k = int(kind);
    Text(p, QRectF(box.left(), box.top(), box.width(), 16), Qt::AlignCenter, titles[k], 12, true);
    const QRectF band(box.left() + 4, box.top() + 40, box.width() - 8, box.height() - 40 - 50);
    Text(p, QRectF(box.left() + 2, box.bottom() - 30, box.width() - 4, 30),
         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, notes[k], 11);
    const double cy = band.center().y(), w = band.width();
    const double big = band.height() * 0.42, small = band.height() * 0.26, rod = 2.5;

    // Which way the cylinders are numbered, and the valves' colours.
    p.save();
    p.setPen(QPen(Qt::darkGray, 1));
    const QString order = QStringLiteral("numbered from the frame end");
    const double ow = QFontMetricsF(Font(10)).horizontalAdvance(order) + 8, ay = box.top() + 25;
    Arrow(p, QPointF(band.left() + w * 0.16, ay), QPointF(band.right(), ay), 6);
    p.fillRect(QRectF(band.center().x() - ow / 2, ay - 7, ow, 14), Qt::white);
    p.setPen(Qt::black);
    Text(p, QRectF(band.center().x() - ow / 2, ay - 7, ow, 14), Qt::AlignCenter, order, 10);
    const double ly = band.bottom() + 12;
    const QString words[] = {QStringLiteral("suction valve"), QStringLiteral("discharge valve")};
    const QColor colours[] = {Blue, Red};
    double lx = box.center().x() - (QFontMetricsF(Font(10)).horizontalAdvance(words[0] + words[1]) + 50) / 2;
    for (int i = 0; i < 2; ++i) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(colours[i]);
        p.drawRect(QRectF(lx, ly - 3, 12, 6));
        const double tw = QFontMetricsF(Font(10)).horizontalAdvance(words[i]) + 4;
        Text(p, QRectF(lx + 15, ly - 7, tw, 14), Qt::AlignLeft | Qt::AlignVCenter, words[i], 10);
        lx += 15 + tw + 14;
    }
    p.restore();

    // The frame with the crosshead guide, and the words for the two ends.
    const QRectF frame(band.left(), cy - band.height() * 0.42, w * 0.09, band.height() * 0.84);
    Fill(p, frame, QColor(170, 170, 170));
    p.save();
    p.translate(frame.center());
    p.rotate(-90);
    Text(p, QRectF(-frame.height() / 2, -frame.width() / 2, frame.height(), frame.width()), Qt::AlignCenter,
         QStringLiteral("Frame"), 11, true);
    p.restore();

    const double x0 = frame.right() + w * 0.07;
    const double len1 = w * 0.38, len2 = w * 0.34, gap = stepped ? 0 : w * 0.06;
    const double half1 = kind == TandemSketch::SmallInboard ? small : big;
    const double half2 = kind == TandemSketch::SmallInboard ? big : small;
    const QRectF bore1(x0, cy - half1, len1, 2 * half1), bore2(x0 + len1 + gap, cy - half2, len2, 2 * half2);
    const double pistonW = 10;
    const double p1 = bore1.center().x() - pistonW / 2, p2 = bore2.center().x() - pistonW / 2;

    std::vector<Chamber> chambers;
    const QRectF ce1(bore1.left(), bore1.top(), p1 - bore1.left(), bore1.height());
    const QRectF ce2(bore2.left(), bore2.top(), p2 - bore2.left(), bore2.height());
    const QRectF he2(p2 + pistonW, bore2.top(), bore2.right() - p2 - pistonW, bore2.height());
    chambers.push_back({ce1, QStringLiteral("CE")});
    if (!stepped) {
        const QRectF he1(p1 + pistonW, bore1.top(), bore1.right() - p1 - pistonW, bore1.height());
        chambers.push_back({he1, QStringLiteral("HE")});
        Chamber c{ce2, QStringLiteral("CE")};
        if (kind == TandemSketch::RodOnlyChamber) {
            c = {ce2, QStringLiteral("rod only"), false, false, RodOnlyFill};
        } else {
            c.word = QStringLiteral("vented");
            c.discharge = false;
            c.fill = VentFill;
        }
        chambers.push_back(c);
    } else if (kind == TandemSketch::SmallOutboard) {
        // The annulus between the large piston and the step.
        chambers.push_back({QRectF(p1 + pistonW, bore1.top(), bore1.right() - p1 - pistonW, bore1.height()),
                            QStringLiteral("HE")});
    } else {
        chambers.push_back({ce2, QStringLiteral("CE")});
    }
    chambers.push_back({he2, QStringLiteral("HE")});
    const double step = std::min(half1, half2);
    for (Chamber& c : chambers) {
        // The step fills the middle of the chambers between the two pistons.
        const bool between = c.box.left() >= p1 && c.box.right() <= p2 + 0.5;
        c.inner = stepped && between ? step : rod;
        DrawChamber(p, c);
    }

    // The piston rod from the crosshead, and the pistons on it.
    Fill(p, QRectF(frame.right(), cy - rod, p1 - frame.right(), 2 * rod), QColor(200, 200, 200));
    if (stepped) {
        // The smaller bore's piston is the step itself, running from piston 1 to piston 2.
        const QRectF s(p1 + pistonW, cy - step, p2 - p1 - pistonW, 2 * step);
        Fill(p, s, PistonFill.lighter(125));
        // Its diameter, which the model takes as the rod diameter between the cylinders.
        p.save();
        p.setPen(QPen(Qt::black, 1));
        const double dx = kind == TandemSketch::SmallOutboard ? bore2.left() + 16 : bore1.right() - 16;
        Dimension(p, QPointF(dx, cy - step + 1), QPointF(dx, cy + step - 1), QString());
        p.restore();
    } else {
        Fill(p, QRectF(p1 + pistonW, cy - rod, p2 - p1 - pistonW, 2 * rod), QColor(200, 200, 200));
    }
    Fill(p, QRectF(p1, bore1.top() + 1, pistonW, bore1.height() - 2), PistonFill);
    Fill(p, QRectF(p2, bore2.top() + 1, pistonW, bore2.height() - 2), PistonFill);
    DrawWall(p, bore1);
    DrawWall(p, bore2);
    Number(p, QPointF(p1 + pistonW / 2, cy), 1);
    Number(p, QPointF(p2 + pistonW / 2, cy), 2);
    for (const Chamber& c : chambers)
        ChamberWord(p, c);

}

// ---- Phase diagrams -------------------------------------------------------

namespace {

//! The plotting area of a diagram: axes with arrow heads and their titles.
//! Maps (u, v) from 0 to 1 onto the area.
struct Plot {
    QRectF area;
    QPointF At(double u, double v) const { return {area.left() + u * area.width(), area.bottom() - v * area.height()}; }
};

Plot Axes(QPainter& p, const QRectF& box, const QString& title)
{
    Text(p, QRectF(box.left(), box.top() + 2, box.width(), 18), Qt::AlignCenter, title, 14, true);
    const Plot plot{QRectF(box.left() + 34, box.top() + 28, box.width() - 50, box.height() - 58)};
    p.save();
    p.setPen(QPen(Qt::black, 1.5));
    Arrow(p, plot.area.bottomLeft(), plot.area.topLeft() - QPointF(0, 6), 8);
    Arrow(p, plot.area.bottomLeft(), plot.area.bottomRight() + QPointF(6, 0), 8);
    Text(p, QRectF(plot.area.left(), plot.area.bottom() + 6, plot.area.width(), 18), Qt::AlignCenter,
         QStringLiteral("Temperature"), 12, true);
    p.translate(box.left() + 14, plot.area.center().y());
    p.rotate(-90);
    Text(p, QRectF(-plot.area.height() / 2, -9, plot.area.height(), 18), Qt::AlignCenter, QStringLiteral("Pressure"), 12,
         true);
    p.restore();
    return plot;
}

//! A smooth curve through the points (Catmull-Rom, as cubic pieces).
QPainterPath Smooth(const std::vector<QPointF>& pts)
{
    QPainterPath path(pts.front());
    const size_t n = pts.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        const QPointF p0 = pts[i == 0 ? 0 : i - 1], p1 = pts[i], p2 = pts[i + 1], p3 = pts[std::min(n - 1, i + 2)];
        path.cubicTo(p1 + (p2 - p0) / 6, p2 - (p3 - p1) / 6, p2);
    }
    return path;
}

//! A natural gas's phase envelope, split at its critical point into the
//! bubble-point line (from low temperature up to the critical point) and the
//! dew-point line (from the critical point over the cricondenbar and the
//! cricondentherm down to low pressure).
struct Envelope {
    QPainterPath bubble, dew;
    QPointF critical, cricondenbar, cricondentherm;
};

Envelope MakeEnvelope(const Plot& plot)
{
    const std::vector<std::pair<double, double>> bubble = {
        {0.06, 0.04}, {0.14, 0.20}, {0.23, 0.40}, {0.31, 0.57}, {0.38, 0.68}};
    const std::vector<std::pair<double, double>> dew = {{0.38, 0.68}, {0.46, 0.76}, {0.55, 0.79}, {0.64, 0.75},
                                                        {0.72, 0.63}, {0.77, 0.46}, {0.78, 0.32}, {0.75, 0.18},
                                                        {0.68, 0.08}, {0.58, 0.03}};
    const auto points = [&plot](const std::vector<std::pair<double, double>>& uv) {
        std::vector<QPointF> pts;
        for (const auto& [u, v] : uv)
            pts.push_back(plot.At(u, v));
        return pts;
    };
    Envelope e{Smooth(points(bubble)), Smooth(points(dew)), plot.At(0.38, 0.68), {}, {}};
    e.cricondenbar = e.cricondentherm = e.critical;
    for (int i = 0; i <= 400; ++i) {
        const QPointF q = e.dew.pointAtPercent(i / 400.0);
        if (q.y() < e.cricondenbar.y())
            e.cricondenbar = q;
        if (q.x() > e.cricondentherm.x())
            e.cricondentherm = q;
    }
    return e;
}

void DrawEnvelope(QPainter& p, const Envelope& e)
{
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Blue, 2.5));
    p.drawPath(e.bubble);
    p.setPen(QPen(Red, 2.5));
    p.drawPath(e.dew);
    p.restore();
}

void Dot(QPainter& p, QPointF at, const QColor& c = Qt::black)
{
    p.save();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(c);
    p.drawEllipse(at, 4.5, 4.5);
    p.restore();
}

//! Words at a point: left-aligned from it unless `right` is false.
void Note(QPainter& p, QPointF at, const QString& text, const QColor& c = Qt::black, bool right = true, int px = 12,
          bool bold = false)
{
    p.save();
    p.setPen(c);
    const QFontMetricsF fm(Font(px, bold));
    const double w = fm.horizontalAdvance(text) + 4, h = fm.height();
    QRectF r(right ? at.x() : at.x() - w, at.y() - h / 2, w, h);
    // Kept inside the picture.
    if (p.transform().isIdentity()) {
        const QRectF all = p.window();
        r.moveLeft(std::clamp(r.left(), all.left() + 2, all.right() - 2 - w));
        r.moveTop(std::clamp(r.top(), all.top() + 2, all.bottom() - 2 - h));
    }
    Text(p, r, right ? Qt::AlignLeft : Qt::AlignRight, text, px, bold);
    p.restore();
}

} // namespace

void DrawStatePhases(QPainter& p, const QRectF& box)
{
    const Plot plot = Axes(p, box, QStringLiteral("Phases of a Pure Substance"));
    const QPointF triple = plot.At(0.30, 0.24), critical = plot.At(0.74, 0.70);
    const QPainterPath sublimation = Smooth({plot.At(0.04, 0.02), plot.At(0.17, 0.08), triple});
    const QPainterPath melting = Smooth({triple, plot.At(0.33, 0.60), plot.At(0.37, 0.96)});
    const QPainterPath boiling = Smooth({triple, plot.At(0.48, 0.36), plot.At(0.63, 0.52), critical});
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Green, 2.5));
    p.drawPath(sublimation);
    p.drawPath(melting);
    p.setPen(QPen(Blue, 2.5));
    p.drawPath(boiling);
    // Above the critical temperature and pressure: no boiling, one fluid.
    p.setPen(QPen(Qt::gray, 1.2, Qt::DashLine));
    p.drawLine(critical, QPointF(plot.area.right(), critical.y()));
    p.drawLine(critical, QPointF(critical.x(), plot.area.top()));
    p.restore();
    Dot(p, triple);
    Dot(p, critical, Red);
    Note(p, triple + QPointF(10, 8), QStringLiteral("Triple point"));
    Note(p, critical + QPointF(-8, -14), QStringLiteral("Critical point (Pc, Tc)"), Red, false);
    Note(p, plot.At(0.08, 0.60), QStringLiteral("SOLID"), Qt::black, true, 15, true);
    Note(p, plot.At(0.43, 0.66), QStringLiteral("LIQUID"), Blue, true, 15, true);
    Note(p, plot.At(0.55, 0.16), QStringLiteral("VAPOUR"), Red, true, 15, true);
    Note(p, plot.At(0.80, 0.40), QStringLiteral("GAS"), Red, true, 15, true);
    Note(p, plot.At(0.78, 0.90), QStringLiteral("SUPERCRITICAL"), Qt::darkMagenta, true, 13, true);
    Note(p, plot.At(0.78, 0.85), QStringLiteral("FLUID"), Qt::darkMagenta, true, 13, true);
    Note(p, plot.At(0.39, 0.90), QStringLiteral("Melting line"), Green);
    Note(p, plot.At(0.13, 0.15), QStringLiteral("Sublimation line"), Green);
    p.save();
    const QPointF b = boiling.pointAtPercent(0.55);
    p.translate(b + QPointF(8, 14));
    p.rotate(-30);
    Note(p, QPointF(0, 0), QStringLiteral("Boiling (vapour pressure) line"), Blue);
    p.restore();
}

void DrawTwoPhase(QPainter& p, const QRectF& box)
{
    const Plot plot = Axes(p, box, QStringLiteral("Two-Phase Envelope of a Gas Mixture"));
    const Envelope e = MakeEnvelope(plot);
    // Inside the envelope: lines of equal liquid share, meeting at the critical point.
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
    for (int k = 1; k <= 3; ++k) {
        const double liquid = 1 - k * 0.25;
        QPainterPath line(e.critical);
        QPointF last;
        for (int i = 1; i <= 40; ++i) {
            const double s = 0.94 * i / 40;
            const QPointF b = e.bubble.pointAtPercent(1 - s), d = e.dew.pointAtPercent(s);
            last = d + liquid * (b - d);
            line.lineTo(last);
        }
        p.drawPath(line);
        Note(p, last + QPointF(2, 8), QStringLiteral("%1 %").arg(int(liquid * 100)), Qt::darkGray, true, 11);
    }
    p.restore();
    DrawEnvelope(p, e);
    Dot(p, e.critical, Qt::white);
    Note(p, e.critical + QPointF(-10, -12), QStringLiteral("Critical point"), Qt::black, false);
    Note(p, plot.At(0.21, 0.50), QStringLiteral("Bubble-point line"), Blue, false);
    Note(p, plot.At(0.21, 0.45), QStringLiteral("(100 % liquid)"), Blue, false);
    Note(p, e.dew.pointAtPercent(0.55) + QPointF(12, 0), QStringLiteral("Dew-point line (0 % liquid)"), Red);
    Note(p, plot.At(0.05, 0.82), QStringLiteral("LIQUID"), Blue, true, 15, true);
    Note(p, plot.At(0.82, 0.15), QStringLiteral("GAS (vapour)"), Red, true, 15, true);
    Note(p, plot.At(0.35, 0.30), QStringLiteral("TWO PHASES:"), Qt::black, true, 13, true);
    Note(p, plot.At(0.35, 0.24), QStringLiteral("liquid + vapour"), Qt::black, true, 13, true);
    Note(p, plot.At(0.45, 0.12), QStringLiteral("- - -  liquid share"), Qt::darkGray, true, 11);
}

void DrawAllPhases(QPainter& p, const QRectF& box)
{
    const Plot plot = Axes(p, box, QStringLiteral("Phase Diagram of a Natural Gas"));
    const Envelope e = MakeEnvelope(plot);
    // Below the cricondenbar and below the cricondentherm liquid may form.
    const QRectF risk(plot.area.left() + 1, e.cricondenbar.y(), e.cricondentherm.x() - plot.area.left() - 1,
                      plot.area.bottom() - e.cricondenbar.y() - 1);
    p.fillRect(risk, QColor(255, 250, 205));
    p.save();
    p.setPen(QPen(Qt::gray, 1.2, Qt::DashLine));
    p.drawLine(QPointF(plot.area.left(), e.cricondenbar.y()), QPointF(plot.area.right(), e.cricondenbar.y()));
    p.drawLine(QPointF(e.cricondentherm.x(), plot.area.bottom()), QPointF(e.cricondentherm.x(), plot.area.top()));
    p.restore();
    p.save();
    p.setBrush(QColor(230, 230, 250));
    p.setPen(Qt::NoPen);
    QPainterPath inside = e.bubble;
    inside.connectPath(e.dew);
    inside.closeSubpath();
    p.drawPath(inside);
    p.restore();
    DrawEnvelope(p, e);
    Dot(p, e.critical, Qt::white);
    Dot(p, e.cricondenbar, Qt::black);
    Dot(p, e.cricondentherm, Qt::black);
    Note(p, e.critical + QPointF(-10, -10), QStringLiteral("Critical point (Pc, Tc)"), Qt::black, false);
    Note(p, e.cricondenbar + QPointF(8, -11), QStringLiteral("Cricondenbar (Pcc)"));
    Note(p, e.cricondentherm + QPointF(8, -11), QStringLiteral("Cricondentherm (Tcc)"));
    Note(p, plot.At(0.21, 0.47), QStringLiteral("Bubble-point line"), Blue, false);
    Note(p, e.dew.pointAtPercent(0.82) + QPointF(10, 4), QStringLiteral("Dew-point line"), Red);
    Note(p, plot.At(0.40, 0.40), QStringLiteral("TWO PHASES"), Qt::black, true, 13, true);
    Note(p, plot.At(0.04, 0.68), QStringLiteral("LIQUID"), Blue, true, 15, true);
    Note(p, plot.At(0.30, 0.93), QStringLiteral("DENSE PHASE (above Pcc)"), Qt::darkMagenta, true, 13, true);
    Note(p, plot.At(0.85, 0.66), QStringLiteral("GAS"), Red, true, 15, true);
    Note(p, plot.At(0.84, 0.60), QStringLiteral("(above Tcc)"), Red, true, 11);
    // In the shaded area, under the LIQUID region's name, clear of the
    // bubble-point line that rises from the area's lower left.
    Note(p, plot.At(0.03, 0.60), QStringLiteral("P < Pcc and T < Tcc:"), QColor(130, 100, 0), true, 11, true);
    Note(p, plot.At(0.03, 0.55), QStringLiteral("liquid can form"), QColor(130, 100, 0), true, 11, true);
}

// ---- Hydrocarbons ----------------------------------------------------------

namespace {

struct Group {
    const char* label; //!< condensed group ("CH3"); empty for a corner of a ring
    double x, y;       //!< in bond lengths
};
struct Bond {
    int a, b, order;
};
struct Molecule {
    const char* name;
    const char* formula;
    std::vector<Group> groups;
    std::vector<Bond> bonds;
    bool aromatic = false;
};

std::vector<Bond> Chain(int n)
{
    std::vector<Bond> b;
    for (int i = 0; i + 1 < n; ++i)
        b.push_back({i, i + 1, 1});
    return b;
}

const std::vector<Molecule>& Molecules()
{
    static const std::vector<Molecule> list = [] {
        std::vector<Molecule> m;
        m.push_back({"Methane", "CH4", {{"C", 0, 0}, {"H", 0, -1}, {"H", 0, 1}, {"H", -1, 0}, {"H", 1, 0}},
                     {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {0, 4, 1}}});
        m.push_back({"Ethane", "C2H6", {{"CH3", 0, 0}, {"CH3", 1, 0}}, Chain(2)});
        m.push_back({"Propane", "C3H8", {{"CH3", 0, 0}, {"CH2", 1, 0}, {"CH3", 2, 0}}, Chain(3)});
        m.push_back({"n-Butane", "C4H10", {{"CH3", 0, 0}, {"CH2", 1, 0}, {"CH2", 2, 0}, {"CH3", 3, 0}}, Chain(4)});
        m.push_back({"i-Butane", "C4H10", {{"CH3", 0, 0}, {"CH", 1, 0}, {"CH3", 2, 0}, {"CH3", 1, 1}},
                     {{0, 1, 1}, {1, 2, 1}, {1, 3, 1}}});
        m.push_back({"Ethylene", "C2H4", {{"CH2", 0, 0}, {"CH2", 1, 0}}, {{0, 1, 2}}});
        m.push_back({"n-Pentane", "C5H12",
                     {{"CH3", 0, 0}, {"CH2", 1, 0}, {"CH2", 2, 0}, {"CH2", 3, 0}, {"CH3", 4, 0}}, Chain(5)});
        m.push_back({"i-Pentane", "C5H12", {{"CH3", 0, 0}, {"CH", 1, 0}, {"CH2", 2, 0}, {"CH3", 3, 0}, {"CH3", 1, 1}},
                     {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {1, 4, 1}}});
        m.push_back({"neo-Pentane", "C5H12", {{"C", 1, 0}, {"CH3", 0, 0}, {"CH3", 2, 0}, {"CH3", 1, -1}, {"CH3", 1, 1}},
                     {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {0, 4, 1}}});
        m.push_back({"n-Hexane", "C6H14",
                     {{"CH3", 0, 0}, {"CH2", 1, 0}, {"CH2", 2, 0}, {"CH2", 3, 0}, {"CH2", 4, 0}, {"CH3", 5, 0}},
                     Chain(6)});
        m.push_back({"Propylene", "C3H6", {{"CH2", 0, 0}, {"CH", 1, 0}, {"CH3", 2, 0}}, {{0, 1, 2}, {1, 2, 1}}});
        Molecule benzene{"Benzene", "C6H6", {}, {}, true};
        for (int i = 0; i < 6; ++i)
            benzene.groups.push_back({"", 0.9 * std::cos(std::numbers::pi / 6 + i * std::numbers::pi / 3), 0.9 * std::sin(std::numbers::pi / 6 + i * std::numbers::pi / 3)});
        benzene.bonds = Chain(6);
        benzene.bonds.push_back({5, 0, 1});
        m.push_back(benzene);
        return m;
    }();
    return list;
}

//! A bond's line from the edge of one group's words to the edge of the other's.
QLineF BondLine(QPointF a, QSizeF ha, QPointF b, QSizeF hb)
{
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    const auto reach = [&d, len](QSizeF half) {
        if (half.isEmpty())
            return 0.0;
        const double tx = std::abs(d.x()) > 1e-9 ? half.width() / std::abs(d.x()) : 1e9;
        const double ty = std::abs(d.y()) > 1e-9 ? half.height() / std::abs(d.y()) : 1e9;
        return std::min(tx, ty) * len;
    };
    const QPointF u = d / len;
    return QLineF(a + u * (reach(ha) + 2), b - u * (reach(hb) + 2));
}

void DrawMolecule(QPainter& p, const Molecule& m, const QRectF& cell)
{
    p.save();
    p.setPen(QPen(QColor(190, 190, 190), 1));
    p.setBrush(QColor(250, 250, 255));
    p.drawRoundedRect(cell.adjusted(3, 3, -3, -3), 6, 6);
    p.restore();
    Text(p, QRectF(cell.left() + 6, cell.top() + 6, cell.width() * 0.6 - 6, 18), Qt::AlignLeft | Qt::AlignVCenter,
         QString::fromLatin1(m.name), 13, true);
    p.save();
    p.setPen(Qt::darkBlue);
    const QString formula = QString::fromLatin1(m.formula);
    Formula(p, QPointF(cell.right() - 10 - FormulaWidth(formula, 13) / 2, cell.top() + 15), formula, 13);
    p.restore();

    // Groups at a bond length wide enough for the widest group's words.
    const QRectF area = cell.adjusted(8, 28, -8, -8);
    int px = 13;
    double minX = 0, maxX = 0, minY = 0, maxY = 0, widest = 0;
    for (const Group& g : m.groups) {
        minX = std::min(minX, g.x), maxX = std::max(maxX, g.x), minY = std::min(minY, g.y), maxY = std::max(maxY, g.y);
    }
    double step = 0, rise = 0;
    for (; px >= MinTextPx; --px) {
        widest = 0;
        for (const Group& g : m.groups)
            widest = std::max(widest, FormulaWidth(QString::fromLatin1(g.label), px));
        step = m.aromatic ? 34 : widest + 14;
        rise = m.aromatic ? 34 : QFontMetricsF(Font(px)).height() + 10;
        if ((maxX - minX) * step + widest <= area.width() && (maxY - minY) * rise + 16 <= area.height())
            break;
    }
    const QPointF origin(area.center().x() - (minX + maxX) / 2 * step, area.center().y() - (minY + maxY) / 2 * rise);
    const auto at = [&](const Group& g) { return origin + QPointF(g.x * step, g.y * rise); };
    const double textH = QFontMetricsF(Font(px)).ascent() / 2 + 1;
    p.save();
    p.setPen(QPen(Qt::black, 1.4));
    for (const Bond& b : m.bonds) {
        const Group &ga = m.groups[size_t(b.a)], &gb = m.groups[size_t(b.b)];
        const QSizeF ha(FormulaWidth(QString::fromLatin1(ga.label), px) / 2, *ga.label ? textH : 0);
        const QSizeF hb(FormulaWidth(QString::fromLatin1(gb.label), px) / 2, *gb.label ? textH : 0);
        QLineF l = *ga.label || *gb.label ? BondLine(at(ga), ha, at(gb), hb) : QLineF(at(ga), at(gb));
        if (b.order == 2) {
            const QPointF n = QPointF(-l.dy(), l.dx()) / l.length() * 2.2;
            p.drawLine(l.translated(n));
            p.drawLine(l.translated(-n));
        } else {
            p.drawLine(l);
        }
    }
    if (m.aromatic) {
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(origin, step * 0.5, step * 0.5);
    }
    p.restore();
    for (const Group& g : m.groups)
        if (*g.label)
            Formula(p, at(g), QString::fromLatin1(g.label), px);
}

} // namespace

void DrawHydrocarbons(QPainter& p, const QRectF& box)
{
    const std::vector<Molecule>& list = Molecules();
    const int cols = 3, rows = int(list.size() + cols - 1) / cols;
    const double cw = box.width() / cols, ch = box.height() / rows;
    for (size_t i = 0; i < list.size(); ++i)
        DrawMolecule(p, list[i], QRectF(box.left() + double(i % cols) * cw, box.top() + double(i / cols) * ch, cw, ch));
}

} // namespace zolt
