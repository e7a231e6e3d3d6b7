#include "graphs/GridLines.h"
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

TEST(DrawGridLines, MinorThenMajorLinesOverTheWholeScale)
{
    QImage img(100, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        zolt::DrawBackgroundGrid(p, QRectF(0, 0, 100, 100));
    }
    const QRgb major = qRgb(192, 192, 192), minor = qRgb(228, 228, 228), white = qRgb(255, 255, 255);
    // Minor rows every 4 pixels up from the bottom edge, columns every 4 from the left.
    EXPECT_EQ(img.pixel(2, 96), minor);
    EXPECT_EQ(img.pixel(4, 2), minor);
    EXPECT_EQ(img.pixel(2, 2), white);
    // Major lines every 20 pixels lie on top of the minor ones, edges included.
    EXPECT_EQ(img.pixel(2, 20), major);
    EXPECT_EQ(img.pixel(60, 2), major);
    EXPECT_EQ(img.pixel(0, 50), major);
    EXPECT_EQ(img.pixel(50, 0), major);
    EXPECT_EQ(img.pixel(20, 20), major);
}

TEST(DrawGridLines, UpwardScaleAndDegenerateSizes)
{
    QImage img(50, 50, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // A scale with an upward axis (negative height) draws the same lines.
    p.setWindow(0, 50, 50, -50);
    zolt::DrawGridLines(p, QRectF(0, 50, 50, -50), 5, 5, 5, Qt::black, Qt::gray);
    p.end();
    EXPECT_EQ(img.pixel(25, 10), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(1, 48), QColor(Qt::gray).rgb());
    // A picture of no height draws once and returns (no endless loop).
    QImage flat(10, 10, QImage::Format_RGB32);
    QPainter q(&flat);
    zolt::DrawBackgroundGrid(q, QRectF(0, 5, 10, 0));
}
