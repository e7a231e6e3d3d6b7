/*
 * Hands a URL to xdg-open on Unix desktops other than macOS, and to QDesktopServices elsewhere or
 * when xdg-open is not found. The opener gets a limited time to end, so that its exit code can
 * tell success from failure.
 */
#include "platform/DesktopOpen.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace zolt {

bool OpenWithDesktopProgram(const QUrl& url, int waitMs)
{
    if (!url.isValid())
        return false;
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return QDesktopServices::openUrl(url);
    // Not parented: a viewer that outlives the wait (and the program) is not
    // ended with it.  The process object goes when the opener ends.
    auto* p = new QProcess();
    p->setProgram(opener);
    p->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    p->start();
    if (!p->waitForStarted(waitMs)) {
        delete p;
        return false;
    }
    // A fresh deadline, counted from the start of the process: with the start wait before it, the
    // call can last nearly twice waitMs.
    const QDeadlineTimer deadline(waitMs);
    while (p->state() != QProcess::NotRunning && !deadline.hasExpired()) {
        if (p->waitForFinished(50))
            break;
        // Lets windows repaint between the 50 ms waits; clicks and keys stay queued, so they
        // cannot re-enter the caller.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (p->state() != QProcess::NotRunning) {
        QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
        return true;
    }
    const bool ok = p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
    delete p;
    return ok;
#else
    Q_UNUSED(waitMs);
    return QDesktopServices::openUrl(url);
#endif
}

} // namespace zolt
