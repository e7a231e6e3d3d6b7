#pragma once
// Options of the file dialog that only a few commands change.
namespace zolt {

class CommonDialog;

//! Whether the save dialog asks before it returns the name of an existing
//! file (it does unless told otherwise).
void SetOverwritePrompt(CommonDialog& dlg, bool ask);

namespace FileDialogScript {
//! Whether the last scripted save dialog would have asked before an
//! existing file.
bool LastSaveAskedOverwrite();
} // namespace FileDialogScript

} // namespace zolt
