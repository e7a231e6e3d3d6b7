#pragma once
// The File menu commands of the model, kernel and viewer files.
#include <QString>


namespace zolt {

class frmMain;

//! "Export Qor Kernel File" and "Import Qor Kernel File".
void ExportQorKernelFile(frmMain& f);
void ImportQorKernelFile(frmMain& f);
//! The kernel-file import of a chosen path, as File > Import does it; a
//! file named on the command line says so when it cannot be loaded.
void ImportQorKernelFileAt(frmMain& f, const QString& path, bool commandLine);
//! "Create &Viewer File" and "Import data from an Zolt Viewer file".
void CreateViewerFile(frmMain& f);
//! Unloads the viewer-file options window kept between commands (New).
void ForgetViewerOptions();
void ImportZoltViewerFile(frmMain& f);
//! "Export an Zolt Locked File", "Import an Zolt Locked File" and
//! "Import data from Last Opened file at Exit".
void ExportZoltLockedFile(frmMain& f);
void ImportZoltLockedFile(frmMain& f);
//! The locked-file import of a chosen path: an untitled model, so that Save
//! asks for a name instead of writing over the locked file.
void ImportZoltLockedFileAt(frmMain& f, const QString& path);
void ImportDummySave(frmMain& f);

//! Opens a file with the desktop's program for its type (the viewer file).
//! Tests replace it.
extern bool (*OpenWithDesktop)(const QString& path);

} // namespace zolt

namespace zolt {

//! File > Open, Save As, a recent-file entry (1..10), and the two Send entries.
void OpenModelCommand(frmMain& f);
//! Says that a file asked for by name (command line, Open, recent entry)
//! cannot be opened, and why.
void ReportFileNotOpened(const QString& path);
//! Save As: true when the model was saved under the chosen name.  *cancelled
//! tells a dialog cancelled (or a replacement declined) from a failed save.
bool SaveAsModelCommand(frmMain& f, bool* cancelled = nullptr);
void OpenRecentFile(frmMain& f, int n);
void AddToRecentFiles(frmMain& f);
void SendCurrentModel(frmMain& f);
void SendCurrentViewerFile(frmMain& f);

//! Connects the File menu entries of these commands.
void ConnectFileMenus(frmMain& f);

//! What the model shown keeps at `path` beside its own file, for a message:
//! the model file itself (unless `ownFileToo` is false), its private notes,
//! its unit picture or its automatic copy; empty when none.  No command
//! writes another file there.
QString FileTheModelKeeps(const frmMain& f, const QString& path, bool ownFileToo);

//! Web page where users get the separate viewer program.
inline constexpr const char* ViewerDownloadPage = "https://www.example.com/zolt-viewer";

} // namespace zolt
