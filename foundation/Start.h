#pragma once
#include <QDateTime>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QLockFile;
class QPainter;
class QWidget;

// The start procedure: process-wide folders, separators and flags, the data
// folder, the screen and number-format checks, the splash window while the
// main window loads, and the background grid picture of the operating map.
namespace zolt {

//! What the start procedure needs of the main window, so that it does not
//! depend on the window's class.
struct StartHooks {
    //! Loads the main window (its load handler runs now) and returns it, not
    //! yet shown; null when the user chose to end the program during the load.
    std::function<QWidget*()> LoadMainWindow;
    //! Sets the initial folder of the main window's file dialog.
    std::function<void(const QString&)> SetFileDialogFolder;
    //! Size of the operating-map picture box (Picture2) in pixels.
    std::function<QSize()> Picture2Size;
    //! Sets the picture of that box; a null pixmap clears it.
    std::function<void(const QPixmap&)> SetPicture2;
    //! Draws the plots' background grid over the given rectangle of a picture.
    std::function<void(QPainter&, const QRectF&)> DrawPlotBackground;
};

//! The parts of the machine the start reads; tests replace them.
struct StartEnvironment {
    std::function<QDateTime()> Now;   //!< default: the present time
    std::function<void()> Yield;      //!< default: one pass of the event loop, then a short pause
    std::function<int()> ScreenWidth; //!< screen width in layout pixels
    std::function<int()> DeviceWidth; //!< the display device's horizontal resolution
    std::optional<QStringList> Arguments; //!< command line without the program; default: the real one
    QString ProgramDir;               //!< default: the executable's folder
};

//! The start sequence.  False when the user chose Cancel at the screen check
//! or ended the program while the main window loaded: the program then ends
//! without showing a window.
bool Main(const StartHooks& hooks, StartEnvironment env = {});

//! Separators of the desktop's number format into DecimalSep and ThousandsSep.
void ReadLocaleSeparators();
//! SkipFont from the command line ("SKIPFONT" or "CITRIX" anywhere, any case).
void ReadCommandLineSwitches(const QStringList& arguments);
//! UserFolder ("Qor Zolt/" in the per-user data folder) and DataFolder: the
//! per-user folder is made when missing and the installed data files are
//! copied into it when it lacks them (existing copies are kept); when it
//! cannot be made or filled, DataFolder is the program folder, unless it
//! already holds the user's own files from an earlier run.
void SetUpDataFolders();
//! The number format of the desktop writes "." for decimals and "," for thousands.
bool NumberFormatIsUS();
//! Second boundaries passed from a to b.
qint64 WholeSecondsBetween(const QDateTime& a, const QDateTime& b);
//! Draws the light grid on a picture of the box's size, saves it as
//! "ZoltGrid.BMP" in DataFolder and gives the saved file back to the box.
void MakeGridPicture(const StartHooks& hooks);

//! Shell folders: 5 the documents folder, 28 the per-user data folder; empty for others.
QString GetSpecialFolder(int folder);
QString GetSpecialFolderSlash(int folder);
QString GetMyDocumentsFolder();
//! The per-user data folder (XDG data home), ending in "/".
QString GetLocalAppDataFolder();

//! The folder of this user's lock that tells a second copy of the program:
//! the desktop session's runtime folder, else "Qor Zolt/" in the per-user
//! data folder (made when missing); only a folder of this user that nobody
//! else may write into.  Empty when there is none.
QString InstanceLockFolder();
//! What taking over a lock left in the lock folder reads of the machine and
//! asks of the user; tests replace them (an empty one is the real one).
struct InstanceLockChecks {
    //! The folder lies on a disk of this machine, not one shared over a
    //! network: a lock there that no process of this machine holds is no
    //! running copy's.
    std::function<bool(const QString& folder)> LocalDisk;
    //! This machine's host name, as a lock names it.
    std::function<QString()> HostName;
    //! Asked when nothing tells whether a copy on another machine holds the
    //! lock: true takes it over.  Default: the question to the user.
    std::function<bool(const QString& lockFile)> TakeOver;
};
//! Takes this user's lock in `folder` into `lock` (held for as long as it
//! lives); false when another running copy of the program holds it.  What
//! stands in the lock's place and is provably no running copy's lock (an
//! empty or unreadable file, a lock of a process that ended, a folder, a
//! link) is taken over; where that cannot be told, the user is asked.
bool TakeInstanceLock(const QString& folder, std::unique_ptr<QLockFile>& lock, const InstanceLockChecks& checks = {});

//! File names copied into the data folder at start.
extern const char* const StartDataFiles[3];

} // namespace zolt
