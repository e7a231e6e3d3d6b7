/*
 * Prepares an e-mail in two forms, as separate fields and as one "mailto:" link, and hands both to
 * LaunchMail. The subject line comes from MailSubject in either form, so the two agree.
 */
#include "foundation/Mail.h"
#include "foundation/NumberTextQt.h"
#include "platform/MailLauncher.h"

namespace zolt {

namespace {
//! A value of the link: URL-encoded, and also "%" and "#", which the
//! encoding leaves but which a link reads as an escape and as its end.
QString LinkValue(QString text)
{
    // "%" must go first: "5%#2" becomes "5%25%232", while the other order would escape the "%" of
    // "%23" again and give "5%25%25232".
    text.replace(QLatin1Char('%'), QLatin1String("%25"));
    text.replace(QLatin1Char('#'), QLatin1String("%23"));
    return URLEncode(text);
}
} // namespace

QString MailSubject(const QString& subject, const QString& attachmentPath)
{
    // With subject "Model" and path "/a/b.zlt" this gives "Model: b.zlt " with the closing blank.
    return subject + QStringLiteral(": ") + SplitPath(attachmentPath, false) + QLatin1Char(' ');
}

QString BuildMailtoLink(const QString& to, const QString& cc, const QString& bcc, const QString& subject,
                        const QString& body, const QString& attachmentPath)
{
    QStringList parts;
    if (!cc.isEmpty())
        parts << QStringLiteral("cc=") + LinkValue(cc);
    if (!bcc.isEmpty())
        parts << QStringLiteral("bcc=") + LinkValue(bcc);
    // An empty subject leaves the part out altogether, so the file name does not stand there
    // alone.
    if (!subject.isEmpty())
        parts << QStringLiteral("subject=") + LinkValue(MailSubject(subject, attachmentPath));
    if (!body.isEmpty())
        parts << QStringLiteral("body=") + LinkValue(body);
    if (!attachmentPath.isEmpty())
        parts << QStringLiteral("attach=") + LinkValue(QLatin1Char('"') + attachmentPath + QLatin1Char('"'));
    QString link = QStringLiteral("mailto:") + to;
    if (!parts.isEmpty())
        link += QLatin1Char('?') + parts.join(QLatin1Char('&'));
    return link;
}

void SendFileByMail(const QString& to, const QString& cc, const QString& bcc, const QString& subject,
                    const QString& body, const QString& attachmentPath, int /*mode*/)
{
    // The same rule for an empty subject as in BuildMailtoLink; the fields go in unencoded, as
    // only the link needs escapes.
    MailMessage m{to, cc, bcc, subject.isEmpty() ? QString() : MailSubject(subject, attachmentPath), body,
                  attachmentPath};
    LaunchMail(m, BuildMailtoLink(to, cc, bcc, subject, body, attachmentPath));
}

} // namespace zolt
