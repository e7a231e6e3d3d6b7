#pragma once
// What a user sees of a window's sketch: the picture control shown whole
// inside its window, as large as its picture (never scaled or cut), and
// drawn on.
#include "platform/Controls.h"

#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QString>

namespace zolt::testing {

//! The share of an image's pixels dark enough to read as lines or words.
inline double InkShare(const QImage& image)
{
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    qint64 dark = 0;
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            dark += qGray(line[x]) < 160;
    }
    return img.isNull() ? 0 : double(dark) / (double(img.width()) * img.height());
}

//! A drawn sketch covers more than this share of its box with lines and words.
inline constexpr double LeastInk = 0.01;

//! Empty when the shown picture control is as a user should see it; else what is wrong.
inline QString PictureFault(const Image& image)
{
    if (!image.isVisible())
        return QStringLiteral("not shown");
    const QPixmap pm = image.pixmap();
    if (pm.isNull())
        return QStringLiteral("no picture");
    const QSize drawn = pm.deviceIndependentSize().toSize();
    if (drawn != image.contentsRect().size())
        return QStringLiteral("a picture of %1x%2 in a control of %3x%4")
            .arg(drawn.width())
            .arg(drawn.height())
            .arg(image.contentsRect().width())
            .arg(image.contentsRect().height());
    const QWidget* window = image.window();
    if (!window->rect().contains(QRect(image.mapTo(window, QPoint(0, 0)), image.size())))
        return QStringLiteral("reaches outside its window");
    if (image.visibleRegion() != QRegion(image.rect()))
        return QStringLiteral("partly hidden by its container or another control");
    const double ink = InkShare(pm.toImage());
    if (ink < LeastInk)
        return QStringLiteral("nearly blank (%1 of its pixels drawn)").arg(ink);
    return QString();
}

} // namespace zolt::testing
