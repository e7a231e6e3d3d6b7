#pragma once
#include <QString>

// Sending a model or report file by e-mail: the message is prepared in the
// desktop's mail program for the user to complete and send; nothing is sent
// without the user.
namespace zolt {

//! The "mailto:" link: the recipient unchanged, then the present parts among
//! cc, bcc, subject (subject, ": ", the attachment's file name and a blank),
//! body and attach (the quoted path), each URL-encoded (and "%" and "#" as
//! well, so that every part reaches the mail program whole), the first after
//! "?", the others after "&".
QString BuildMailtoLink(const QString& to, const QString& cc, const QString& bcc, const QString& subject,
                        const QString& body, const QString& attachmentPath);
//! The subject line of a sent file: subject, ": ", the file's name and a blank.
QString MailSubject(const QString& subject, const QString& attachmentPath);

//! Prepares the message with the file attached in the desktop's mail program.
//! The desktop mail program is the only road here; mode is kept for callers.
void SendFileByMail(const QString& to, const QString& cc, const QString& bcc, const QString& subject,
                    const QString& body, const QString& attachmentPath, int mode = 0);

} // namespace zolt
