#include "platform/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

namespace zolt {

namespace {

// The title bar and borders of a window that is not shown yet (the window
// manager reports them only once it has framed the window).
constexpr int NominalFrameWidth = 8, NominalFrameHeight = 30;

// What a title bar holds beside the caption: the window's icon and the
// minimise, maximise and close buttons.
constexpr int TitleBarButtons = 100;

constexpr const char* ScrolledProperty = "zoltScrolledToFit";
constexpr const char* HiddenAtProperty = "zoltHiddenAt";
constexpr const char* HiddenFrameProperty = "zoltHiddenFrame";
constexpr const char* FixedBorderProperty = "zoltFixedBorder";

bool Watched(const QWidget* w)
{
    if (!w->isWindow())
        return false;
    const Qt::WindowType type = w->windowType();
    return w->isWindow() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool ||
                             type == Qt::SplashScreen || type == Qt::Sheet);
}

//! Moves the window's controls into a scroll area that fills the window;
//! the controls keep the size they need.
void ScrollInside(QWidget& window, QSize needed)
{
    auto* content = new QWidget;
    QLayout* layout = window.layout();
    if (layout)
        content->setLayout(layout); // takes the layout and its controls along
    for (QObject* o : window.children()) {
        auto* c = qobject_cast<QWidget*>(o);
        if (!c || c->isWindow() || c == content)
            continue;
        const QRect at = c->geometry();
        const bool shown = !c->isHidden();
        c->setParent(content);
        c->setGeometry(at);
        c->setVisible(shown);
    }
    content->setMinimumSize(needed);
    if (!layout)
        content->resize(needed);
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("ScrolledToFit"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(layout != nullptr);
    area->setWidget(content);
    auto* outer = new QVBoxLayout(&window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(area);
    window.setProperty(ScrolledProperty, true);
}

class ScreenFitFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Show && e->type() != QEvent::Hide)
            return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || !Watched(w))
            return false;
        if (e->type() == QEvent::Hide) {
            // Shown again, the window comes back where it was: a window
            // manager's frame would otherwise push it down by its title bar
            // at every showing.
            if (w->isHidden()) {
                w->setProperty(HiddenAtProperty, w->pos());
                w->setProperty(HiddenFrameProperty, w->frameGeometry().topLeft());
            }
            return false;
        }
        const QVariant at = w->property(HiddenAtProperty);
        if (at.isValid()) {
            // Unless the program placed it anew meanwhile.
            if (w->pos() == at.toPoint())
                w->move(w->property(HiddenFrameProperty).toPoint());
            w->setProperty(HiddenAtProperty, QVariant());
        }
        FitToTitle(*w);
        if (const QRect area = AvailableArea(*w); area.isValid())
            FitToScreen(*w, area);
        return false;
    }
};

//! Fixes the size of the window it watches when the window shows.  Window
//! filters run after the application's, so the size is the one the window
//! has once it has been fitted to its caption and to the screen.
class FixedBorderFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && o == parent()) {
            auto* w = static_cast<QWidget*>(o);
            w->setFixedSize(w->size());
        }
        return false;
    }
};

} // namespace

QSize FrameExtra(const QWidget& w)
{
    // The window manager's frame once it has reported one, the nominal frame
    // before (and on the headless platform, whose frame stands for none in
    // particular).
    const QSize reported = w.frameGeometry().size() - w.geometry().size();
    if (reported.isEmpty() || QGuiApplication::platformName() == QLatin1String("offscreen"))
        return {NominalFrameWidth, NominalFrameHeight};
    return reported;
}

QRect AvailableArea(const QWidget& window)
{
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QSize SizeForWidth(QWidget& window, int width)
{
    QLayout* layout = window.layout();
    if (!layout)
        return {width, window.height()};
    layout->activate();
    const QSize least = layout->totalMinimumSize();
    const int w = std::max(width, least.width());
    const int h = layout->hasHeightForWidth() ? layout->totalHeightForWidth(w) : layout->totalSizeHint().height();
    return {w, std::max(h, least.height())};
}

int TitleWidth(const QWidget& window)
{
    if (window.windowTitle().isEmpty())
        return 0;
    // The window manager draws the caption in the title bar; a window
    // narrower than its caption shows it elided.
    // Title bars set the caption in bold.
    QFont title = QApplication::font();
    title.setBold(true);
    int needed = QFontMetrics(title).horizontalAdvance(window.windowTitle()) + TitleBarButtons;
    // Never wider than the screen: a longer caption stays elided.
    if (const QRect area = AvailableArea(window); area.isValid())
        needed = std::min(needed, area.width() - FrameExtra(window).width());
    return needed;
}

void FitToTitle(QWidget& window)
{
    if (window.windowTitle().isEmpty() || window.isMaximized() || window.isFullScreen())
        return;
    const int needed = TitleWidth(window);
    if (window.width() >= needed)
        return;
    if (window.maximumWidth() < needed)
        window.setMaximumWidth(needed);
    window.setMinimumWidth(std::max(window.minimumWidth(), needed));
    window.resize(needed, window.height());
}

void FitToScreen(QWidget& window, const QRect& available)
{
    if (window.isMaximized() || window.isFullScreen())
        return;
    const QSize extra = FrameExtra(window);
    const QSize room = available.size() - extra;
    if (room.width() <= 0 || room.height() <= 0)
        return;
    QSize size = window.size();
    if (size.width() > room.width() || size.height() > room.height()) {
        QSize least = window.minimumSize();
        if (window.layout())
            least = least.expandedTo(window.layout()->totalMinimumSize());
        if (!window.property(ScrolledProperty).toBool() &&
            (least.width() > room.width() || least.height() > room.height())) {
            // Too large to shrink: its content scrolls inside it.
            const QSize needed = least.expandedTo(window.layout() ? QSize() : size);
            window.setMinimumSize(0, 0);
            window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            ScrollInside(window, needed);
        } else if (window.minimumWidth() > room.width() || window.minimumHeight() > room.height()) {
            window.setMinimumSize(window.minimumSize().boundedTo(room));
        }
        if (window.maximumWidth() > room.width() || window.maximumHeight() > room.height())
            window.setMaximumSize(window.maximumSize().boundedTo(room).expandedTo(window.minimumSize()));
        size = size.boundedTo(room);
        window.resize(size);
    }
    // Inside the area, frame and all.
    QRect frame(window.frameGeometry().topLeft(), window.size() + extra);
    if (frame.right() > available.right())
        frame.moveRight(available.right());
    if (frame.bottom() > available.bottom())
        frame.moveBottom(available.bottom());
    if (frame.left() < available.left())
        frame.moveLeft(available.left());
    if (frame.top() < available.top())
        frame.moveTop(available.top());
    if (frame.topLeft() != window.pos())
        window.move(frame.topLeft());
}

void FixedBorder(QWidget& window)
{
    if (window.property(FixedBorderProperty).toBool())
        return;
    window.setProperty(FixedBorderProperty, true);
    window.installEventFilter(new FixedBorderFilter(&window));
}

void InstallScreenFit()
{
    static QPointer<ScreenFitFilter> filter;
    if (filter || !qApp)
        return;
    filter = new ScreenFitFilter(qApp);
    qApp->installEventFilter(filter);
}

void FitMessageBoxToTitle(QMessageBox& box)
{
    // The box sets its own fixed size from its layout when it is shown, so
    // the width goes into the layout: an empty row as wide as the caption needs.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const QMargins m = grid->contentsMargins();
    const int width = TitleWidth(box) - m.left() - m.right();
    if (width > 0)
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

} // namespace zolt
