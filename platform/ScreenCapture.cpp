#include "platform/ScreenCapture.h"
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>

namespace zolt {

QPixmap CaptureForm(QWidget* window)
{
    if (!window)
        return {};
    return window->grab();
}

QPixmap CaptureWindow(QWidget* window, int left, int top, int width, int height)
{
    if (!window || width <= 0 || height <= 0)
        return {};
    return window->grab(QRect(left, top, width, height));
}

void CaptureActiveWindow()
{
    QClipboard* cb = QGuiApplication::clipboard();
    cb->clear();
    if (QWidget* w = QApplication::activeWindow())
        cb->setPixmap(w->grab());
    QCoreApplication::processEvents();
}

namespace {

//! A list or a slider of its own, which Qt would step under the pointer,
//! focused or not; the scroll bar of a table, list or text only scrolls it.
bool SteppedByWheel(const QWidget* w)
{
    if (qobject_cast<const QComboBox*>(w))
        return true;
    if (!qobject_cast<const QAbstractSlider*>(w))
        return false;
    const QWidget* container = w->parentWidget();
    return !container || !qobject_cast<const QAbstractScrollArea*>(container->parentWidget());
}

class WheelForwarder : public QObject {
public:
    WheelForwarder(QWidget* main, WheelHandlers h) : QObject(main), m_main(main), m_h(std::move(h)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel || !m_main)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || w->window() != m_main)
            return false;
        // Only a focused table takes the wheel: a turn elsewhere leaves the
        // lists and sliders as they are.
        if (!m_h.isTableFocused || !m_h.isTableFocused())
            return SteppedByWheel(w);
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        if (delta == 0)
            return false;
        // One turn scrolls one row, whatever the number of notches it reports.
        if (delta > 0) {
            if (m_h.scrollUp)
                m_h.scrollUp();
        } else if (m_h.scrollDown) {
            m_h.scrollDown();
        }
        return true;
    }

private:
    QPointer<QWidget> m_main;
    WheelHandlers m_h;
};

} // namespace

void HookMouseWheel(QWidget* mainWindow, WheelHandlers handlers)
{
    if (!mainWindow)
        return;
    qApp->installEventFilter(new WheelForwarder(mainWindow, std::move(handlers)));
}

} // namespace zolt
