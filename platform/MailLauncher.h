#pragma once
#include <QString>
#include <QStringList>
#include <QUrl>

// Hands a prepared message to the desktop's mail program.  Programs are
// started with argument lists, never through a shell.
namespace zolt {

struct MailMessage {
    QString to, cc, bcc, subject, body, attachment;
};

//! Arguments of xdg-email for the message (recipient last; empty parts left out).
QStringList XdgEmailArguments(const MailMessage& m);
//! The link as the desktop is given it.
QUrl MailtoUrl(const QString& mailtoLink);
//! Opens the message in the desktop's mail program: xdg-email when present,
//! else the "mailto:" link through the desktop.  True when it was handed over.
bool LaunchMail(const MailMessage& m, const QString& mailtoLink);

} // namespace zolt
