#include "foundation/frmSplash.h"
#include "foundation/ToolWindows.h"
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QTime>
#include <cstdlib>

#ifndef ZOLT_VERSION_MAJOR
#define ZOLT_VERSION_MAJOR 0
#define ZOLT_VERSION_MINOR 0
#define ZOLT_VERSION_REVISION 0
#endif

namespace zolt {

namespace {

constexpr int Px(int twips) { return (twips + 7) / 15; }
constexpr int kWidth = 7725, kHeight = 6435, kFrameHeight = 705;

QFont Tahoma(double points, bool bold = false)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

//! The splash picture: the product name over a faint plot grid.
QPixmap SplashPicture(QSize size)
{
    QPixmap pm(size);
    pm.fill(QColor(255, 224, 192));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(255, 236, 214));
    g.setColorAt(1, QColor(255, 210, 170));
    p.fillRect(pm.rect(), g);
    p.setPen(QColor(240, 196, 160));
    for (int x = 0; x < size.width(); x += size.width() / 20)
        p.drawLine(x, 0, x, size.height());
    for (int y = 0; y < size.height(); y += size.height() / 16)
        p.drawLine(0, y, size.width(), y);
    // A load curve, as on the operating map.
    QPainterPath curve;
    curve.moveTo(30, size.height() - 60);
    curve.cubicTo(size.width() * 0.35, size.height() * 0.55, size.width() * 0.6, size.height() * 0.45,
                  size.width() - 30, size.height() * 0.35);
    p.setPen(QPen(QColor(112, 0, 0, 120), 3));
    p.drawPath(curve);
    p.setPen(QColor(112, 0, 0));
    p.setFont(Tahoma(40, true));
    p.drawText(QRect(0, size.height() / 6, size.width(), 80), Qt::AlignCenter, QStringLiteral("Zolt"));
    p.setFont(Tahoma(13, true));
    p.drawText(QRect(0, size.height() / 6 + 80, size.width(), 30), Qt::AlignCenter,
               QStringLiteral("Performance Software"));
    p.setFont(Tahoma(10));
    p.drawText(QRect(0, size.height() / 6 + 112, size.width(), 24), Qt::AlignCenter,
               QStringLiteral("Reciprocating Compressor Modeling"));
    p.setFont(Tahoma(9, true));
    p.drawText(QRect(0, size.height() - 40, size.width() - 16, 24), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Qor"));
    return pm;
}

void SeedFromTimer() { std::srand(static_cast<unsigned>(QTime(0, 0).secsTo(QTime::currentTime()))); }

} // namespace

bool& frmSplash::ShownBefore()
{
    static bool shown = false;
    return shown;
}

QString frmSplash::VersionText()
{
    return QStringLiteral("Version: %1.%2.%3").arg(ZOLT_VERSION_MAJOR).arg(ZOLT_VERSION_MINOR).arg(ZOLT_VERSION_REVISION);
}

frmSplash::frmSplash(QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(Tahoma(8.25));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 224, 192));
    setPalette(pal);
    setAutoFillBackground(true);
    setFixedSize(Px(kWidth), Px(kHeight));
    m_picture = SplashPicture(size());

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(0, Px(kHeight), Px(kWidth), Px(kFrameHeight));
    Frame1->hide(); // below the picture until the About display grows the window
    cmdClose = new QPushButton(QStringLiteral("&Close"), Frame1);
    cmdClose->setEnabled(false);
    cmdClose->setDefault(true);
    cmdClose->setGeometry(Px(kWidth) - 90, 10, 80, 27);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    lblVersion = new QLabel(QStringLiteral("Version"), Frame1);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setAlignment(Qt::AlignCenter);
    lblVersion->setGeometry(0, 10, Px(kWidth), 27);
    lblVersion->lower();
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::hide);

    Form_Load();
    CentreOnScreen();
}

void frmSplash::CentreOnScreen()
{
    // At the size the load gave it: the About display is taller.
    const QWidget* owner = parentWidget();
    if (QScreen* s = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void frmSplash::Form_Load()
{
    repaint();
    if (!ShownBefore()) {
        ShownBefore() = true; // the start: the picture alone
        return;
    }
    cmdClose->setEnabled(true);
    lblVersion->setText(VersionText());
    setFixedSize(Px(kWidth), Px(kHeight) + qRound(1.1 * Px(kFrameHeight)));
    Frame1->show();
    SeedFromTimer();
}

void frmSplash::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture);
}

void frmSplash::ShowAbout(QWidget* owner)
{
    ShownBefore() = true; // the About role: version and Close below the picture
    frmSplash about(owner);
    about.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    about.setModal(true);
    about.CentreOnScreen();
    about.exec();
}

void RegisterSplashWindow()
{
    RegisterToolWindow(QStringLiteral("frmSplash"), [](QWidget* owner, bool) { frmSplash::ShowAbout(owner); });
}

void frmSplash::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace zolt
