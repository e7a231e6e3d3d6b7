/*
 * Turns a prepared message into xdg-email arguments and starts that tool; when it is missing or
 * does not start, the ready-made mailto link goes to the desktop instead.
 */
#include "platform/MailLauncher.h"
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace zolt {

QStringList XdgEmailArguments(const MailMessage& m)
{
    QStringList a{QStringLiteral("--utf8")};
    if (!m.cc.isEmpty())
        a << QStringLiteral("--cc") << m.cc;
    if (!m.bcc.isEmpty())
        a << QStringLiteral("--bcc") << m.bcc;
    if (!m.subject.isEmpty())
        a << QStringLiteral("--subject") << m.subject;
    // The replacement works on a copy, so the message keeps its own CRLF line ends.
    if (!m.body.isEmpty())
        a << QStringLiteral("--body") << QString(m.body).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (!m.attachment.isEmpty())
        a << QStringLiteral("--attach") << m.attachment;
    if (!m.to.isEmpty())
        a << m.to;
    return a;
}

QUrl MailtoUrl(const QString& mailtoLink) { return QUrl(mailtoLink, QUrl::TolerantMode); }

bool LaunchMail(const MailMessage& m, const QString& mailtoLink)
{
    const QString exe = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    // Success here means only that the process started; its exit code is not waited for.
    if (!exe.isEmpty() && QProcess::startDetached(exe, XdgEmailArguments(m)))
        return true;
    return QDesktopServices::openUrl(MailtoUrl(mailtoLink));
}

} // namespace zolt
