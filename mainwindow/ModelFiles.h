#pragma once
// Model files as the main window calls them: the new-model reset, saving,
// opening, the kernel-file import at start and the reference tables.
#include <QPixmap>
#include <QString>

namespace zolt {

class frmMain;

//! New-model reset: asks before discarding unsaved changes; returns false
//! when the user kept the current model.
bool ClearModel(frmMain& f);
//! File > New.
void NewModelCommand(frmMain& f);
//! File > Save: returns true when the model was written.
bool SaveModelCommand(frmMain& f);
//! Writes the model file; false when it could not be written.
bool WriteModelFile(frmMain& f, const QString& path);
//! Reads the model file ModelFileName into the window; false on failure.
bool LoadModelFile(frmMain& f);
//! Reads a kernel file into the unit record; above 0 on success.
long ReadKernelFile(frmMain& f, const QString& path, int mode, const QString& text);
//! Frame and extended-gas reference tables.
void LoadReferenceTables(frmMain& f);
//! The picture in a file (a unit diagram); empty when it is no regular file,
//! too large or no picture.
QPixmap ReadPictureFile(const QString& path);
//! A path trimmed, and shortened in the middle when longer than 60 characters.
QString ShortPath(const QString& path);
//! Mails a file as an attachment; errors are ignored.
void SendAttachment(const QString& subject, const QString& path, const QString& body);
//! What SendAttachment hands the message to (the desktop's mail program; tests replace it).
extern void (*SendMail)(const QString& to, const QString& cc, const QString& bcc, const QString& subject,
                        const QString& body, const QString& attachmentPath, int mode);

} // namespace zolt
