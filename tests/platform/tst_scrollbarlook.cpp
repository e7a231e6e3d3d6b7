// The thumb of a scroll bar reads as the thumb: darker than the track it
// leaves free, at the end the bar's value puts it.
#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include "platform/ScrollBarLook.h"

using namespace zolt;

namespace {

// The grey level along the middle of a vertical bar, an eighth and seven
// eighths of the way down its track.
std::pair<int, int> Shades(QScrollBar& bar)
{
    const QImage img = bar.grab().toImage();
    const int x = img.width() / 2;
    return {qGray(img.pixel(x, img.height() / 8)), qGray(img.pixel(x, img.height() * 7 / 8))};
}

} // namespace

class TestScrollBarLook : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallScrollBarLook(); }

    // A long thumb (most of the text in view), at the top, then at the bottom.
    void thumbDarkerThanItsTrack()
    {
        QScrollBar bar(Qt::Vertical);
        bar.resize(16, 600);
        bar.setRange(0, 80);
        bar.setPageStep(300);
        bar.setValue(0);
        auto [top, bottom] = Shades(bar);
        QVERIFY2(top < bottom, qPrintable(QStringLiteral("thumb %1, track %2").arg(top).arg(bottom)));
        bar.setValue(80);
        std::tie(top, bottom) = Shades(bar);
        QVERIFY2(bottom < top, qPrintable(QStringLiteral("thumb %1, track %2").arg(bottom).arg(top)));
    }
};

QTEST_MAIN(TestScrollBarLook)
#include "tst_scrollbarlook.moc"
