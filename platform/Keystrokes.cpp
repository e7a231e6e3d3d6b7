/*
 * Simulates key strokes by posting Qt key events to a widget, or to the focused one when none is
 * given. Send runs the event loop between press and release, so handlers run, and may call back in
 * here, before it returns. A busy flag drops such a nested call; Ctrl+C and Tab have flags of
 * their own and can still be sent from inside another stroke.
 */
#include "platform/Keystrokes.h"
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace zolt {

namespace {

bool g_keyStrokeBusy = false;
bool g_ctrlCBusy = false;
bool g_tabBusy = false;

struct Busy {
    bool& flag;
    explicit Busy(bool& f) : flag(f) { flag = true; }
    // Clears the flag on every way out of Send, an exception included.
    ~Busy() { flag = false; }
};

void Yield() { QCoreApplication::processEvents(); }

QString TextFor(Qt::Key key, Qt::KeyboardModifiers mods)
{
    if (key == Qt::Key_Tab)
        return QStringLiteral("\t");
    // With Control a letter carries its control character: C gives 3, X gives 24.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return (mods & Qt::ControlModifier) ? QString(QChar(key - Qt::Key_A + 1))
                                            : QString(QChar(key - Qt::Key_A + 'a'));
    return {};
}

void Post(QWidget* target, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers mods)
{
    // The target may have been destroyed while earlier events were handled; the queue takes
    // ownership of a posted event.
    if (target)
        QCoreApplication::postEvent(target, new QKeyEvent(type, key, mods, type == QEvent::KeyPress ? TextFor(key, mods) : QString()));
}

QWidget* Target(QWidget* t) { return t ? t : QApplication::focusWidget(); }

// Posts the key (mode 2: held with Control) to the target, letting each event
// be handled before the next; a call made while the same sender is still
// sending is dropped.
void Send(bool& sending, Qt::Key key, int mode, QWidget* target)
{
    if (sending)
        return;
    Busy busy(sending);
    // Resolved once, so the release goes to the widget that got the press even if the focus has
    // moved meanwhile.
    QPointer<QWidget> t = Target(target);
    const Qt::KeyboardModifiers mods = mode == 2 ? Qt::ControlModifier : Qt::NoModifier;
    if (mode == 2) {
        Post(t, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
        Yield();
    }
    Post(t, QEvent::KeyPress, key, mods);
    Yield();
    Post(t, QEvent::KeyRelease, key, mods);
    if (mode == 2) {
        Yield();
        Post(t, QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    }
    Yield();
}

} // namespace

void SendKeyStroke(Qt::Key key, int mode, QWidget* target) { Send(g_keyStrokeBusy, key, mode, target); }

void SendCtrlEnd(QWidget* target) { SendKeyStroke(Qt::Key_End, 2, target); }
void SendCtrlX(QWidget* target) { SendKeyStroke(Qt::Key_X, 2, target); }
void SendCtrlV(QWidget* target) { SendKeyStroke(Qt::Key_V, 2, target); }
void SendCtrlZ(QWidget* target) { SendKeyStroke(Qt::Key_Z, 2, target); }
void SendLeftArrow(int mode, QWidget* target) { SendKeyStroke(Qt::Key_Left, mode, target); }
void SendRightArrow(int mode, QWidget* target) { SendKeyStroke(Qt::Key_Right, mode, target); }

void SendCtrlC(QWidget* target) { Send(g_ctrlCBusy, Qt::Key_C, 2, target); }
void SendTab(QWidget* target) { Send(g_tabBusy, Qt::Key_Tab, 0, target); }

} // namespace zolt
