#pragma once
// Options of the file dialog that only a few commands change.
#include <QString>

class QWidget;

namespace zolt {

class CommonDialog;

//! Whether the save dialog asks before it returns the name of an existing
//! file (it does unless told otherwise).
void SetOverwritePrompt(CommonDialog& dlg, bool ask);

//! The question a save dialog asks before it returns the name of an existing
//! file, with the default extension added; true replaces the file, false
//! goes back to the dialog.  The program routes it to its own message boxes;
//! unset, the desktop's standard box asks.
using ReplaceQuestion = bool (*)(QWidget* owner, const QString& path);
void SetReplaceQuestion(ReplaceQuestion ask);
//! The question's text: "<file name> already exists." and "Do you want to
//! replace it?" on a line of its own.
QString ReplaceQuestionText(const QString& path);

namespace FileDialogScript {
//! Whether the last scripted save dialog would have asked before an
//! existing file.
bool LastSaveAskedOverwrite();
//! The title of the last scripted open or save dialog.
QString LastTitle();
} // namespace FileDialogScript

} // namespace zolt
