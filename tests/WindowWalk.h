#pragma once
// Opens a window of the program as a user does (modal or not), hands it to a
// check once it is up, and closes it and whatever closing it opened.
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <set>

namespace zolt::testing {

//! Runs `act` from the event loop, so that a poll can go on while a window
//! that `act` opens waits.
template <class Fn>
void Later(QWidget* target, Fn act)
{
    QTimer::singleShot(0, target, act);
}

//! The windows shown now.
inline std::set<QWidget*> ShownWindows()
{
    std::set<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            shown.insert(w);
    return shown;
}

//! A shown window that was not up before, the modal one first.
inline QWidget* NewWindow(const std::set<QWidget*>& before)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible() && !before.count(modal))
        return modal;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !before.count(w) && !qobject_cast<QMenu*>(w) && !w->inherits("QTipLabel"))
            return w;
    return nullptr;
}

//! Runs `open`, hands the first window it shows (modal or not) to `check`
//! and closes it, as the title bar's close box does.  `prepare`, when given,
//! first brings the window into the state to check.  The faults `check`
//! found; empty (no list) when no window came up.
inline std::optional<QStringList> CheckOpened(const std::function<void()>& open,
                                              const std::function<QStringList(QWidget&)>& check,
                                              const std::function<void(QWidget&)>& prepare = {})
{
    const std::set<QWidget*> before = ShownWindows();
    std::optional<QStringList> faults;
    auto* timer = new QTimer;
    timer->setInterval(10);
    // A modal window is checked and closed from inside its own loop, never
    // while it is still being shown (a window closed before its loop runs
    // would leave the opener waiting).
    const int level = QThread::currentThread()->loopLevel();
    bool returned = false;
    bool preparing = false;
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        if (!returned && QThread::currentThread()->loopLevel() <= level)
            return;
        if (faults) {
            // Dismisses what is still up: the checked window (its close box
            // may not close it while it is busy or waits for its own
            // button) and any window that closing it opened.
            if (QWidget* up = NewWindow(before)) {
                if (auto* d = qobject_cast<QDialog*>(up))
                    Later(d, [d] { d->done(QDialog::Rejected); });
                else
                    Later(up, [up] { up->close(); });
            } else if (returned) {
                timer->stop();
            }
            return;
        }
        QWidget* found = NewWindow(before);
        if (!found || preparing)
            return;
        if (prepare) {
            preparing = true;
            prepare(*found);
            preparing = false;
            QCoreApplication::processEvents();
        }
        faults = check(*found);
        QPointer<QWidget> still = found;
        Later(found, [still] {
            if (still)
                still->close();
        });
    });
    timer->start();
    open();
    returned = true;
    // Until the window is checked and all it opened is closed again (the
    // caller reports a window that never came).
    [[maybe_unused]] const bool settled = QTest::qWaitFor([&] { return faults && !NewWindow(before); }, 60000);
    timer->stop();
    timer->deleteLater();
    QCoreApplication::processEvents();
    // A window that unloads as it closes is gone before the next opening.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return faults;
}

} // namespace zolt::testing
