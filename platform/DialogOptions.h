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

//! Whether a file chosen in a save dialog is one the model shown keeps (its
//! own file, its private notes, its picture): the check names it to the user
//! and returns true, and the dialog asks for another name.  The program sets
//! it once; unset, every name is taken.
using KeptFileCheck = bool (*)(QWidget* owner, const QString& path);
void SetKeptFileCheck(KeptFileCheck check);
//! A command that checks the chosen name against the model's files itself,
//! with its own words, turns the dialog's check off while it asks.
void SetKeptFileChecked(CommonDialog& dlg, bool checked);

namespace FileDialogScript {
//! Whether the last scripted save dialog would have asked before an
//! existing file.
bool LastSaveAskedOverwrite();
//! The title of the last scripted open or save dialog.
QString LastTitle();
//! How many scripted save dialogs have been shown so far.
int SavesShown();
} // namespace FileDialogScript

} // namespace zolt
