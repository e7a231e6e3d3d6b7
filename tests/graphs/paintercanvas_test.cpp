// The screen's canvas paints what the drawing routines ask for, in device
// pixels, with the pen's colour and width.
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "graphs/PainterCanvas.h"

using namespace zolt;

TEST(PainterCanvas, PaintsLinesDotsAndFillsInDevicePixels)
{
    QImage img(40, 40, QImage::Format_RGB32);
    {
        QPainter p(&img);
        PainterCanvas c(p, img.size());
        EXPECT_EQ(c.Width(), 40);
        c.Clear(Rgb(255, 255, 255));
        c.SetPen(Pen{Rgb(192, 0, 192), 2});
        const PointF line[] = {{0, 10}, {39, 10}};
        c.Polyline(line);
        c.SetPen(Pen{Rgb(255, 0, 0), 2});
        c.Dot({30, 30});
        c.SetPen(Pen{Rgb(0, 0, 0), 1});
        c.SetFill(Rgb(0, 0, 255));
        c.Rectangle({2, 20, 10, 10});
        c.SetClip(RectF{0, 0, 20, 40});
        c.SetPen(Pen{Rgb(0, 128, 0), 3});
        c.Line({0, 35}, {39, 35});
    }
    EXPECT_EQ(img.pixel(20, 10), qRgb(192, 0, 192));
    EXPECT_EQ(img.pixel(30, 30), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(7, 25), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(10, 35), qRgb(0, 128, 0));
    EXPECT_EQ(img.pixel(30, 35), qRgb(255, 255, 255)); // outside the clip
    EXPECT_EQ(img.pixel(20, 2), qRgb(255, 255, 255));
}
