#pragma once
// Model files as the main window calls them: the new-model reset, saving,
// opening, the kernel-file import at start and the reference tables.
#include <QPixmap>
#include <QString>
#include <string>

namespace zolt {

class frmMain;
struct ModelSession;

//! Whether the model on the screen may be cleared: asks before discarding
//! unsaved changes; false when the user keeps the current model.
//! The name a new model gives miscellaneous data item n (1 .. 64); items
//! past 40 have none.
std::string NewModelMiscItemName(int n);

bool ModelMayBeCleared(frmMain& f);
//! New-model reset: asks before discarding unsaved changes (unless the user
//! has already agreed); returns false when the user kept the current model.
bool ClearModel(frmMain& f, bool agreed = false);
//! File > New; `agreed` when the user has already agreed to clear the model.
void NewModelCommand(frmMain& f, bool agreed = false);
//! File > Save: returns true when the model was written.
bool SaveModelCommand(frmMain& f);
//! Writes the model file; false when it could not be written.  A failure
//! is shown, unless `failure` is given: it then receives the cause.
bool WriteModelFile(frmMain& f, const QString& path, QString* failure = nullptr);
//! What a load of a model file does, and what its message says the screen
//! shows when the file is refused (the screen then never holds any of it).
enum class ModelLoad {
    OverShownModel, //!< loads; a refusal leaves the model on the screen as it was
    OverNewModel,   //!< loads after New cleared the model; a refusal leaves the new model
    CheckOnly,      //!< reads the file before New: refused, the model is left as it was
};
//! Reads the model file ModelFileName into the window; false on failure.
//! CheckOnly reads it without changing anything and keeps ModelFileName.
bool LoadModelFile(frmMain& f, ModelLoad load = ModelLoad::OverShownModel);
//! Reads the model file at path as a load would, changing nothing: true when
//! it would load; a refusal shows the load's message (Retry, Cancel).
bool ModelFileReadable(frmMain& f, const QString& path);
//! Reads a kernel file into the unit record; above 0 on success.
long ReadKernelFile(frmMain& f, const QString& path, int mode, const QString& text);
//! The file that is the model's own: its name, unless that name was made up
//! for an import and not saved under yet (a model file of that name, and
//! what lies beside it, belongs to another model); empty then.
QString OwnModelFile(const ModelSession& s);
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
