// Windows kept inside a 1024 x 768 screen: moved inside, shrunk when their
// controls allow, their content scrolled inside them when it does not.
#include "platform/ScreenFit.h"

#include <QDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace zolt;

namespace {

const QRect Screen(0, 0, 1024, 768);
// The title bar and borders assumed before a window manager frames it.
const QSize Frame(8, 30);

bool Inside(const QWidget& w) { return Screen.contains(QRect(w.pos(), w.size() + Frame)); }

} // namespace

class ScreenFit : public QObject {
    Q_OBJECT
private slots:
    void shrinksAWindowWhoseControlsAllow()
    {
        // A wide table that scrolls by itself, as the database windows have.
        QDialog d;
        auto* lay = new QVBoxLayout(&d);
        auto* table = new QTableWidget(5, 30, &d);
        table->setMinimumWidth(700);
        lay->addWidget(table);
        auto* close = new QPushButton(QStringLiteral("Close"), &d);
        lay->addWidget(close);
        d.resize(1100, 500);
        d.move(40, 40);
        FitToScreen(d, Screen);
        QVERIFY(Inside(d));
        QCOMPARE(d.width(), 1024 - Frame.width());
        QCOMPARE(d.findChild<QScrollArea*>(), nullptr);
        QCOMPARE(close->parentWidget(), &d);
    }

    void scrollsTheContentOfAWindowTooLargeToShrink()
    {
        // Freely placed controls in a fixed window 1440 px wide.
        QDialog d;
        auto* far = new QPushButton(QStringLiteral("Far"), &d);
        far->setGeometry(1300, 850, 100, 30);
        auto* hidden = new QPushButton(QStringLiteral("Hidden"), &d);
        hidden->hide();
        d.setFixedSize(1440, 900);
        FitToScreen(d, Screen);
        QVERIFY(Inside(d));
        auto* area = d.findChild<QScrollArea*>();
        QVERIFY(area);
        QCOMPARE(far->parentWidget(), area->widget());
        QCOMPARE(far->geometry(), QRect(1300, 850, 100, 30));
        QCOMPARE(area->widget()->size(), QSize(1440, 900));
        QVERIFY(hidden->isHidden());
        // Shown again, it is wrapped only once.
        FitToScreen(d, Screen);
        QCOMPARE(d.findChildren<QScrollArea*>().size(), 1);

        // A laid-out window whose controls need more than the screen.
        QDialog tall;
        auto* lay = new QVBoxLayout(&tall);
        auto* big = new QWidget(&tall);
        big->setMinimumSize(600, 1200);
        lay->addWidget(big);
        auto* ok = new QPushButton(QStringLiteral("OK"), &tall);
        lay->addWidget(ok);
        tall.adjustSize();
        FitToScreen(tall, Screen);
        QVERIFY(Inside(tall));
        auto* inner = tall.findChild<QScrollArea*>();
        QVERIFY(inner);
        QVERIFY(inner->widget()->isAncestorOf(ok));
        QVERIFY(inner->widget()->minimumHeight() >= 1200);
    }

    void movesAWindowInside_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::newRow("right and below") << QPoint(900, 700);
        QTest::newRow("left and above") << QPoint(-50, -20);
        QTest::newRow("inside") << QPoint(100, 100);
    }
    void movesAWindowInside()
    {
        QFETCH(QPoint, at);
        QDialog d;
        d.setFixedSize(300, 200);
        d.move(at);
        FitToScreen(d, Screen);
        QVERIFY(Inside(d));
        QCOMPARE(d.size(), QSize(300, 200));
        if (Screen.contains(QRect(at, d.size() + Frame)))
            QCOMPARE(d.pos(), at);
    }
};

QTEST_MAIN(ScreenFit)
#include "tst_screenfit.moc"
