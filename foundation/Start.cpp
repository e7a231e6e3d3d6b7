#include "foundation/Start.h"
#include "foundation/NumberTextQt.h"
#include "foundation/PictureFiles.h"
#include "foundation/QorMsgBox.h"
#include "foundation/frmSplash.h"
#include "foundation/core/DataFiles.h"
#include "foundation/core/Globals.h"
#include "foundation/core/ReadFile.h"
#include "foundation/core/RunningCopies.h"
#include "foundation/core/SaveFile.h"
#include "platform/DesktopRegistry.h"
#include "platform/Fonts.h"
#include "platform/ScreenFit.h"
#include "platform/ScrollBarLook.h"
#include "platform/SystemInfo.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QLockFile>
#include <QPainter>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>
#include <QTime>
#include <QWidget>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace zolt {

const char* const StartDataFiles[3] = {"ZoltGrid.BMP", "QuickLoad.DAT", "UserCylinders.DAT"};

namespace {

std::string Std(const QString& s) { return s.toStdString(); }

void SeedFromTimer() { std::srand(static_cast<unsigned>(QTime(0, 0).secsTo(QTime::currentTime()))); }

//! Another copy of the program is running for this user when it holds the
//! lock.  Without a folder to keep the lock in, nothing can tell of another
//! copy: this one counts as the first.
bool NoOtherInstance()
{
    static std::unique_ptr<QLockFile> lock;
    static bool first = true;
    static bool asked = false;
    if (!asked) {
        asked = true;
        const QString folder = InstanceLockFolder();
        if (!folder.isEmpty())
            first = TakeInstanceLock(folder, lock);
    }
    return first;
}

template <class F>
void Step(F&& f)
{
    // A failing step is skipped; the start goes on with the next one.
    try {
        f();
    } catch (...) {
    }
}

void DefaultYield()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(20);
}

} // namespace

QString InstanceLockFolder()
{
    // Never the shared temporary folder: there another user could make the
    // lock first, and every start would count as a second copy.
    if (const std::string run = RuntimeFolder(); !run.empty())
        return QString::fromStdString(run);
    const QString user = GetLocalAppDataFolder() + QStringLiteral("Qor Zolt/");
    QDir().mkpath(user); // the start makes it in any case
    return IsOwnFolder(Std(user), false) ? user : QString();
}

namespace {

//! A disk of this machine: a lock there that no process of this machine
//! holds is nobody's.  Network and unknown file systems are not counted.
bool OnLocalDisk(const QString& folder)
{
    struct statfs fs {};
    if (::statfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return false;
    switch (static_cast<std::uint32_t>(fs.f_type)) {
    case 0xEF53u:     // ext2, ext3, ext4
    case 0x58465342u: // xfs
    case 0x9123683Eu: // btrfs
    case 0x01021994u: // tmpfs
    case 0x858458F6u: // ramfs
    case 0xF2F52010u: // f2fs
    case 0x794C7630u: // overlay
    case 0x2FC12FC1u: // zfs
    case 0x3153464Au: // jfs
    case 0x52654973u: // reiserfs
    case 0xCA451A4Eu: // bcachefs
        return true;
    default:
        return false;
    }
}

bool AskToTakeOverLock(const QString& file)
{
    const int answer = QorMsgBox(
        QStringLiteral("Zolt found the lock of another running Zolt, but cannot tell whether that copy still runs:\r\n\r\n")
            + file
            + QStringLiteral("\r\n\r\nThe lock may be left from a computer of another name, or belong to another computer "
                             "that uses the same folder.\r\n\r\nIs Zolt running on another computer with this folder?\r\n\r\n"
                             "Yes: Start as a second copy,  No: Start as the only copy."),
        4 + 32, QStringLiteral("Zolt Warning:"), 0);
    return answer == 7;
}

//! The process and host that a lock file names (the first and third lines).
struct LockOwner {
    qint64 Pid = 0;
    QString Host;
};
std::optional<LockOwner> ReadLockOwner(int fd)
{
    char buf[1024];
    const ssize_t n = ::pread(fd, buf, sizeof buf, 0);
    if (n <= 0)
        return std::nullopt;
    const QList<QByteArray> lines = QByteArray(buf, int(n)).split('\n');
    if (lines.size() < 4)
        return std::nullopt;
    bool ok = false;
    LockOwner owner{lines[0].toLongLong(&ok), QString::fromUtf8(lines[2])};
    if (!ok || owner.Pid <= 0 || owner.Host.isEmpty())
        return std::nullopt;
    return owner;
}

enum class LeftLock { Free, Held, Unwritable };

//! Clears the lock's place of whatever stands there and is provably no
//! running copy's lock.  A running copy holds its lock file locked: where no
//! process holds it on a disk of this machine, nobody does.  Elsewhere the
//! lock of a process of this machine is asked after by the process; a lock
//! that names another machine, or none, is the user's to judge.
LeftLock ClearLeftLock(const QString& folder, const QString& path, const InstanceLockChecks& checks)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0)
        return LeftLock::Free;
    // The program makes its lock as a plain file; a folder or a link in its
    // place (even a link to a lock) is nobody's lock.
    if (S_ISDIR(st.st_mode))
        return ::rmdir(name.constData()) == 0 ? LeftLock::Free : LeftLock::Unwritable;
    if (!S_ISREG(st.st_mode))
        return ::unlink(name.constData()) == 0 ? LeftLock::Free : LeftLock::Unwritable;
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    bool unheld = false;
    if (fd >= 0) {
        unheld = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (!unheld && errno == EWOULDBLOCK) {
            ::close(fd);
            return LeftLock::Held;
        }
    }
    bool takeOver = unheld && (checks.LocalDisk ? checks.LocalDisk(folder) : OnLocalDisk(folder));
    if (!takeOver) {
        const std::optional<LockOwner> owner = fd >= 0 ? ReadLockOwner(fd) : std::nullopt;
        const QString host = checks.HostName ? checks.HostName() : QSysInfo::machineHostName();
        if (owner && owner->Host == host)
            takeOver = owner->Pid == QCoreApplication::applicationPid() || !ProgramRunning(owner->Pid);
        else
            takeOver = checks.TakeOver ? checks.TakeOver(path) : AskToTakeOverLock(path);
    }
    // Only the file looked at goes: a copy that took the place meanwhile
    // keeps its lock.
    struct stat now {};
    bool removed = true;
    if (takeOver && ::lstat(name.constData(), &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino)
        removed = ::unlink(name.constData()) == 0 || errno == ENOENT;
    if (fd >= 0)
        ::close(fd);
    if (!takeOver)
        return LeftLock::Held;
    return removed ? LeftLock::Free : LeftLock::Unwritable;
}

} // namespace

bool TakeInstanceLock(const QString& folder, std::unique_ptr<QLockFile>& lock, const InstanceLockChecks& checks)
{
    lock.reset();
    const QString user = GetWindowsUserName().isEmpty() ? QStringLiteral("user") : GetWindowsUserName();
    const QString path = folder + QStringLiteral("ZoltModeler-") + user + QStringLiteral(".lock");
    switch (ClearLeftLock(folder, path, checks)) {
    case LeftLock::Held:
        return false;
    case LeftLock::Unwritable:
        return true; // as a lock that cannot be written at all
    case LeftLock::Free:
        break;
    }
    lock = std::make_unique<QLockFile>(path);
    // Never stale by its age: a copy may run for weeks.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return true;
    // Only a lock that a running copy holds makes this one a second copy; a
    // lock that cannot be written at all is no sign of another copy.
    const bool held = lock->error() == QLockFile::LockFailedError;
    lock.reset();
    return !held;
}

QString GetSpecialFolder(int folder)
{
    switch (folder) {
    case 5: return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case 28: return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    default: return {};
    }
}

QString GetSpecialFolderSlash(int folder)
{
    QString s = GetSpecialFolder(folder).trimmed();
    if (s.size() > 1 && !s.endsWith(QLatin1Char('/')))
        s += QLatin1Char('/');
    return s;
}

QString GetMyDocumentsFolder() { return GetSpecialFolderSlash(5); }

QString GetLocalAppDataFolder()
{
    QString r = GetSpecialFolder(28);
    if (r.trimmed().isEmpty())
        r = GetSpecialFolder(5);
    if (r.trimmed().isEmpty())
        r = QStringLiteral("/home/") + GetWindowsUserName() + QStringLiteral("/.local/share/");
    if (!r.endsWith(QLatin1Char('/')))
        r += QLatin1Char('/');
    return r;
}

void ReadLocaleSeparators()
{
    // The locale formatter writes the desktop's separators; the start reads
    // them back from sample numbers (the numeric boxes' key filter turns the
    // desktop's decimal key into ".").
    const QLocale sys = QLocale::system();
    LocaleDecimalPoint = Std(sys.decimalPoint());
    LocaleGroupSeparator = Std(sys.groupSeparator());
    DecimalSep.clear();
    ThousandsSep.clear();
    const std::string dec = TrimBlanks(LocaleFormat(1.25, std::string_view("")));
    const std::string grp = TrimBlanks(LocaleFormat(1000.0, std::string_view("#,###")));
    DecimalSep = NthChar(dec, 2);
    ThousandsSep = NthChar(grp, 2);
}

void ReadCommandLineSwitches(const QStringList& arguments)
{
    const QString cmd = arguments.join(QLatin1Char(' ')).toUpper();
    SkipFont = cmd.contains(QLatin1String("SKIPFONT"));
    if (cmd.contains(QLatin1String("CITRIX")))
        SkipFont = true;
}

void SetUpDataFolders()
{
    UserFolder = Std(GetLocalAppDataFolder()) + "Qor Zolt/";
    const QString user = QString::fromStdString(UserFolder);
    // The parent folders are made as well: a fresh account may not have them yet.
    if (FileExists(UserFolder, FileAttrDirectory).empty())
        QDir().mkpath(user);
    DataFolder = UserFolder;
    // A folder that already holds the user's own files from earlier runs is
    // the user's data folder even when a missing file cannot be copied into
    // it: moving to the program folder would show the installation's recent
    // list and cylinder database as the user's, and save into them.
    bool holdsUserFiles = false;
    for (const char* name : {"QuickLoad.DAT", "UserCylinders.DAT", "DummySave.zlt"})
        holdsUserFiles = holdsUserFiles || !FileExists(DataFolder + name).empty();
    for (const char* name : StartDataFiles) {
        if (FileExists(DataFolder + name).empty())
            QFile::copy(QString::fromStdString(ProgramFolder + name), QString::fromStdString(DataFolder + name));
    }
    bool usable = QFileInfo(user).isDir();
    for (const char* name : StartDataFiles) {
        if (!holdsUserFiles && !FileExists(ProgramFolder + name).empty() && FileExists(DataFolder + name).empty())
            usable = false;
    }
    if (!usable)
        DataFolder = ProgramFolder;
}

bool NumberFormatIsUS()
{
    const std::string a = LocaleFormat(6.25, "#.##");
    const std::string b = LocaleFormat(1234.0, "#,###");
    return NthChar(a, 2) == "." && NthChar(b, 2) == ",";
}

qint64 WholeSecondsBetween(const QDateTime& a, const QDateTime& b)
{
    return b.toSecsSinceEpoch() - a.toSecsSinceEpoch();
}

void MakeGridPicture(const StartHooks& hooks)
{
    if (!hooks.Picture2Size || !hooks.SetPicture2)
        return;
    const QSize size = hooks.Picture2Size();
    if (size.isEmpty())
        return;
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        if (hooks.DrawPlotBackground)
            hooks.DrawPlotBackground(p, QRectF(0, 0, size.width(), size.height()));
    }
    const std::string path = DataFolder + "ZoltGrid.BMP";
    const bool saved = SaveBitmapFile(img, QString::fromStdString(path)).Ok;
    hooks.SetPicture2(QPixmap());
    if (!saved)
        return;
    QPixmap back;
    if (const FileBytes file = ReadFileWhole(path, PictureFileLimit);
        file && back.loadFromData(reinterpret_cast<const uchar*>(file.Bytes.data()), uint(file.Bytes.size()), "BMP"))
        hooks.SetPicture2(back);
}

bool Main(const StartHooks& hooks, StartEnvironment env)
{
    if (!env.Now)
        env.Now = [] { return QDateTime::currentDateTime(); };
    if (!env.Yield)
        env.Yield = DefaultYield;
    if (!env.ScreenWidth)
        env.ScreenWidth = GetScreenWidthLogical;
    if (!env.DeviceWidth)
        env.DeviceWidth = GetScreenWidthPixels;
    if (!env.Arguments)
        env.Arguments = QCoreApplication::arguments().mid(1);
    if (env.ProgramDir.isEmpty())
        env.ProgramDir = QCoreApplication::applicationDirPath();

    // A file-size limit fails a save (and it says so) instead of ending the
    // program with the work unsaved.
    IgnoreFileSizeSignal();
    YieldHook = [] { QCoreApplication::processEvents(); };
    SeedFromTimer();                                     // 1
    ReadLocaleSeparators();                              // 2
    FirstInstance = NoOtherInstance();                   // 3
    ShiftAtStart = IsShiftDown();                        // 4
    ReadCommandLineSwitches(*env.Arguments);             // 5
    QDir::setCurrent(env.ProgramDir);                    // 6
    ProgramFolder = AddTrailingBackslash(Std(env.ProgramDir));

    Step([] { SetUpDataFolders(); });                    // 7 - 10
    // What a save that the end of an earlier run cut short left behind.
    Step([] { RemoveLeftoverSaveFiles(DataFolder); });
    Step([] { BuildScramblerKeyTable(); });              // 11
    Step([] {                                            // 12
        if (!IsFileTypeRegistered(QStringLiteral("Zolt.Form")))
            RegisterFileType(QStringLiteral(".zlt"), QStringLiteral("Zolt.Form"), QStringLiteral("Zolt Files"),
                             QStringLiteral("Open"), QCoreApplication::applicationFilePath(), QString(), false,
                             QString());
    });

    ScreenResolutionChanged = false;                     // 13
    for (;;) {
        env.Yield();
        if (env.ScreenWidth() > 1020)
            break;
        const int answer = StdMsgBox(
            QStringLiteral("Zolt Software requires your screen resolution to be at least 1024 x 768.\r\n\r\n"
                           "Please correct this and then re-run Zolt Software.\r\n\r\n"
                           "To Correct: Right-click on desktop, select Properties, Settings Tab, Adjust Screen Area."),
            5 + 48, QStringLiteral("Zolt Warning:"));
        if (answer != 4)
            return false;
        ScreenResolutionChanged = true;
    }

    Step([] {                                            // 14
        if (!NumberFormatIsUS())
            StdMsgBox(QStringLiteral("Number format not set to US-Format (IE 1,234.56). Zolt uses US-Format for "
                                     "number inputs and outputs."),
                      0, QStringLiteral("Zolt Warning:"));
    });
    Step([&] {                                           // 15
        if (env.DeviceWidth() <= 1019)
            StdMsgBox(QStringLiteral("This PC is using a Virtual Desktop. You may have to pan the screen to see all "
                                     "Zolt program screens."),
                      48, QStringLiteral("Zolt Warning:"));
    });

    SetupFontSubstitutes();
    InstallScreenFit();
    InstallScrollBarLook();
    auto* splash = new frmSplash();                      // 16
    splash->show();
    const QDateTime splashTime = env.Now();

    QWidget* main = nullptr;
    bool endedInLoad = false;
    Step([&] {                                           // 17
        if (hooks.LoadMainWindow) {
            main = hooks.LoadMainWindow();
            endedInLoad = !main;
        }
    });
    if (endedInLoad) {
        // The user chose to end the program while the main window loaded:
        // it ends at once, without the rest of the splash time.
        splash->hide();
        delete splash;
        return false;
    }
    Step([&] {                                           // 18
        if (hooks.SetFileDialogFolder) {
            QString folder = QString::fromStdString(ProgramFolder);
            if (folder.endsWith(QLatin1Char('/')) && folder.size() > 1)
                folder.chop(1);
            hooks.SetFileDialogFolder(folder);
        }
    });
    while (WholeSecondsBetween(splashTime, env.Now()) <= 3) // 19
        env.Yield();
    Step([&] {                                           // 20
        if (main)
            main->show();
    });
    Step([&] { MakeGridPicture(hooks); });               // 21, 22
    splash->hide();                                      // 23
    delete splash;
    IsNewerOS = GetOSName() != QLatin1String("VISTA") && GetOSName() != QLatin1String("XP"); // 24
    for (int i = 0; i < 3; ++i)                          // 25
        QCoreApplication::processEvents();
    return true;
}

} // namespace zolt
