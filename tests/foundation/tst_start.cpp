#include "foundation/QorMsgBox.h"
#include "foundation/Start.h"
#include "foundation/frmSplash.h"
#include "foundation/core/Globals.h"
#include "foundation/core/RunningCopies.h"
#include "graphs/GridLines.h"
#include "platform/DesktopRegistry.h"
#include "platform/SystemInfo.h"
#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

using namespace zolt;

namespace {

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

//! A clock that moves 100 ms at each reading.
struct FakeClock {
    QDateTime t;
    QDateTime operator()()
    {
        QDateTime now = t;
        t = t.addMSecs(100);
        return now;
    }
};

} // namespace

class StartTest : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    QString program;

    void UseDataHome(const QString& dir) { qputenv("XDG_DATA_HOME", dir.toUtf8()); }

    StartEnvironment Env(int screen = 1280, int device = 1280)
    {
        StartEnvironment env;
        env.Yield = [] {};
        env.ScreenWidth = [screen] { return screen; };
        env.DeviceWidth = [device] { return device; };
        env.Arguments = QStringList{};
        env.ProgramDir = program;
        return env;
    }

    static int CountCalls(const QString& fragment)
    {
        int n = 0;
        for (const auto& c : MsgBoxScript::Calls())
            n += c.text.contains(fragment) ? 1 : 0;
        return n;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(tmp.isValid());
        program = tmp.path() + "/program";
        QDir().mkpath(program);
        WriteFile(program + "/ZoltGrid.BMP", "grid");
        WriteFile(program + "/QuickLoad.DAT", "\r\n\r\n");
        WriteFile(program + "/UserCylinders.DAT", "A\r\nHeader Info\r\n");
        ProgramFolder = (program + "/").toStdString();
        qputenv("XDG_CONFIG_HOME", (tmp.path() + "/config").toUtf8());
    }

    void init() { MsgBoxScript::Clear(); }
    void cleanup() { MsgBoxScript::Clear(); }

    void commandLineSwitches_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("skip");
        QTest::newRow("none") << QStringList{"/home/u/Unit 1.zlt"} << false;
        QTest::newRow("lower case") << QStringList{"skipfont"} << true;
        QTest::newRow("after slash") << QStringList{"/CITRIX"} << true;
        QTest::newRow("inside a word") << QStringList{"model.zlt", "xxSkipFontyy"} << true;
    }
    void commandLineSwitches()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, skip);
        SkipFont = !skip;
        ReadCommandLineSwitches(args);
        QCOMPARE(SkipFont, skip);
        SkipFont = false;
    }

    void dataFolderKeepsCopiesAndFillsGaps()
    {
        const QString home = tmp.path() + "/keep";
        UseDataHome(home);
        QDir().mkpath(home + "/Qor Zolt");
        WriteFile(home + "/Qor Zolt/QuickLoad.DAT", "/models/mine.zlt\r\n");
        SetUpDataFolders();
        QCOMPARE(QString::fromStdString(UserFolder), home + "/Qor Zolt/");
        QCOMPARE(DataFolder, UserFolder);
        QCOMPARE(ReadFile(home + "/Qor Zolt/QuickLoad.DAT"), QByteArray("/models/mine.zlt\r\n"));
        QCOMPARE(ReadFile(home + "/Qor Zolt/UserCylinders.DAT"), QByteArray("A\r\nHeader Info\r\n"));
        QCOMPARE(ReadFile(home + "/Qor Zolt/ZoltGrid.BMP"), QByteArray("grid"));
    }

    // A file that cannot be copied into the per-user folder (here a folder
    // stands in its way) leaves a folder that holds the user's own files as
    // the data folder; only a folder without them falls back.
    void dataFolderWithTheUsersFilesStaysWhenACopyFails()
    {
        const QString home = tmp.path() + "/partly";
        UseDataHome(home);
        const QString user = home + "/Qor Zolt";
        QDir().mkpath(user + "/ZoltGrid.BMP");
        WriteFile(user + "/UserCylinders.DAT", "A\r\nHeader Info\r\nmine\r\n");
        SetUpDataFolders();
        QCOMPARE(DataFolder, UserFolder);
        QCOMPARE(ReadFile(user + "/UserCylinders.DAT"), QByteArray("A\r\nHeader Info\r\nmine\r\n"));

        const QString freshHome = tmp.path() + "/blocked";
        UseDataHome(freshHome);
        QDir().mkpath(freshHome + "/Qor Zolt/ZoltGrid.BMP");
        SetUpDataFolders();
        QCOMPARE(DataFolder, ProgramFolder);
    }

    void dataFolderMadeWithItsParents()
    {
        const QString home = tmp.path() + "/fresh/account/.local/share";
        UseDataHome(home);
        SetUpDataFolders();
        QCOMPARE(QString::fromStdString(DataFolder), home + "/Qor Zolt/");
        QVERIFY(QFile::exists(home + "/Qor Zolt/QuickLoad.DAT"));
    }

    void unusableUserFolderFallsBackToProgramFolder()
    {
        WriteFile(tmp.path() + "/blocker", "a file where a folder should be");
        const QString home = tmp.path() + "/blocker/data";
        UseDataHome(home);
        SetUpDataFolders();
        QCOMPARE(DataFolder, ProgramFolder);
        QCOMPARE(QString::fromStdString(UserFolder), home + "/Qor Zolt/");
    }

    // The lock that tells a second copy lies where only this user can
    // write: the session's runtime folder, else the per-user data folder;
    // never the shared temporary folder, where another user could make it
    // first.  (Another user's folder is simulated: as root by handing it to
    // another user id, otherwise by a link and by its permissions.)
    void instanceLockOnlyWhereThisUserAloneWrites()
    {
        const QByteArray keptRun = qgetenv("XDG_RUNTIME_DIR"), keptTmp = qgetenv("TMPDIR");
        const QString run = tmp.path() + "/run", shared = tmp.path() + "/shared", home = tmp.path() + "/lockhome";
        QDir().mkpath(run);
        QDir().mkpath(shared);
        QVERIFY(::chmod(run.toLocal8Bit().constData(), 0700) == 0);
        QVERIFY(::chmod(shared.toLocal8Bit().constData(), 01777) == 0);
        qputenv("TMPDIR", shared.toUtf8());
        UseDataHome(home);
        // Another user's empty lock of this user's name in the shared folder.
        const QString foreign = shared + "/ZoltModeler-" + GetWindowsUserName() + ".lock";
        WriteFile(foreign, "");
        if (::geteuid() == 0)
            QVERIFY(::chown(foreign.toLocal8Bit().constData(), 54321, 54321) == 0);

        qputenv("XDG_RUNTIME_DIR", run.toUtf8());
        QCOMPARE(InstanceLockFolder(), run + "/");
        std::unique_ptr<QLockFile> first, second;
        QVERIFY(TakeInstanceLock(InstanceLockFolder(), first));
        QVERIFY(first);
        QVERIFY(!TakeInstanceLock(InstanceLockFolder(), second)); // a second copy while the first runs
        first.reset();
        QVERIFY(TakeInstanceLock(InstanceLockFolder(), second));
        second.reset();

        // A runtime folder that others may write into, a link, another
        // user's folder, a relative path: the per-user data folder instead.
        QDir().mkpath(tmp.path() + "/open");
        QVERIFY(::chmod((tmp.path() + "/open").toLocal8Bit().constData(), 0777) == 0);
        QVERIFY(QFile::link(run, tmp.path() + "/runlink"));
        QStringList unusable{tmp.path() + "/open", tmp.path() + "/runlink", "run", tmp.path() + "/none"};
        if (::geteuid() == 0) {
            QDir().mkpath(tmp.path() + "/theirs");
            QVERIFY(::chmod((tmp.path() + "/theirs").toLocal8Bit().constData(), 0700) == 0);
            QVERIFY(::chown((tmp.path() + "/theirs").toLocal8Bit().constData(), 54321, 54321) == 0);
            unusable << tmp.path() + "/theirs";
        }
        for (const QString& r : unusable) {
            qputenv("XDG_RUNTIME_DIR", r.toUtf8());
            QCOMPARE(InstanceLockFolder(), home + "/Qor Zolt/");
        }
        qunsetenv("XDG_RUNTIME_DIR");
        QCOMPARE(InstanceLockFolder(), home + "/Qor Zolt/");
        QVERIFY(TakeInstanceLock(InstanceLockFolder(), first));
        first.reset();
        // A data folder others may write into keeps no lock (so nobody can
        // make this copy a second one); a lock that cannot be written is no
        // sign of another copy.
        QVERIFY(::chmod((home + "/Qor Zolt").toLocal8Bit().constData(), 0777) == 0);
        QCOMPARE(InstanceLockFolder(), QString());
        QVERIFY(TakeInstanceLock(tmp.path() + "/none/", first));
        QVERIFY(!first);
        QVERIFY(::chmod((home + "/Qor Zolt").toLocal8Bit().constData(), 0755) == 0);

        qputenv("TMPDIR", keptTmp);
        if (keptTmp.isEmpty())
            qunsetenv("TMPDIR");
        qputenv("XDG_RUNTIME_DIR", keptRun);
        if (keptRun.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
    }

    // Whatever stands in the lock's place and is no running copy's lock is
    // taken over: the start is the first copy again, and the auto-saved copy
    // is offered.  A running copy keeps its file locked; on a disk of this
    // machine an unlocked file is nobody's.  On a shared disk the lock's
    // process is looked for when it names this machine; where nothing tells
    // (another machine, no readable owner) the user is asked.
    void leftLockIsTakenOverUnlessARunningCopyHoldsIt_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<bool>("localDisk");
        QTest::addColumn<int>("answer"); // to the question; -1: not asked
        QTest::addColumn<bool>("first");
        QTest::newRow("empty (power cut)") << "empty" << true << -1 << true;
        QTest::newRow("binary bytes") << "binary" << true << -1 << true;
        QTest::newRow("other host") << "other host" << true << -1 << true;
        QTest::newRow("dead process") << "dead" << true << -1 << true;
        QTest::newRow("folder") << "folder" << true << -1 << true;
        QTest::newRow("link to a file") << "link" << true << -1 << true;
        QTest::newRow("dangling link") << "dangling" << true << -1 << true;
        QTest::newRow("live copy") << "live" << true << -1 << false;
        QTest::newRow("shared: live copy") << "live" << false << -1 << false;
        QTest::newRow("shared: dead process") << "dead" << false << -1 << true;
        QTest::newRow("shared: a copy's process runs") << "running" << false << -1 << false;
        QTest::newRow("shared: other host, none runs") << "other host" << false << 7 << true;
        QTest::newRow("shared: other host, one runs") << "other host" << false << 6 << false;
        QTest::newRow("shared: empty, question closed") << "empty" << false << 0 << false;
    }

    void leftLockIsTakenOverUnlessARunningCopyHoldsIt()
    {
        QFETCH(QString, left);
        QFETCH(bool, localDisk);
        QFETCH(int, answer);
        QFETCH(bool, first);
        const QString folder = tmp.path() + "/locks/" + QTest::currentDataTag() + "/";
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "ZoltModeler-" + GetWindowsUserName() + ".lock";
        const QString target = tmp.path() + "/locks/target-" + QTest::currentDataTag();
        WriteFile(target, "not a lock");
        std::unique_ptr<QLockFile> running;
        if (left == "empty")
            WriteFile(path, "");
        else if (left == "binary")
            WriteFile(path, QByteArray("\x00\xff\x13\x88\x01", 5));
        else if (left == "other host")
            WriteFile(path, "4242\nZoltModeler\nrenamed-host\n");
        else if (left == "dead")
            WriteFile(path, "4242\nZoltModeler\nthis-host\n");
        else if (left == "running")
            WriteFile(path, "4343\nZoltModeler\nthis-host\n");
        else if (left == "folder")
            QVERIFY(QDir().mkpath(path));
        else if (left == "link")
            QVERIFY(QFile::link(target, path));
        else if (left == "dangling")
            QVERIFY(QFile::link(folder + "gone", path));
        else if (left == "live") {
            running = std::make_unique<QLockFile>(path);
            QVERIFY(running->tryLock(0));
        }
        const QByteArray before = ReadFile(path);

        RunningCopyTestChecks.Running = [](std::int64_t pid) { return pid == 4343; };
        InstanceLockChecks checks;
        checks.LocalDisk = [localDisk](const QString&) { return localDisk; };
        checks.HostName = [] { return QStringLiteral("this-host"); };
        MsgBoxScript::Push(answer < 0 ? 6 : answer);
        std::unique_ptr<QLockFile> lock;
        const bool taken = TakeInstanceLock(folder, lock, checks);
        RunningCopyTestChecks = {};

        QCOMPARE(taken, first);
        QCOMPARE(MsgBoxScript::Calls().size(), answer < 0 ? 0 : 1);
        if (answer >= 0) {
            QCOMPARE(MsgBoxScript::Calls().first().header, QStringLiteral("Zolt Warning:"));
            QVERIFY(MsgBoxScript::Calls().first().text.contains(path));
        }
        if (first) {
            QVERIFY(lock && lock->isLocked());
            QVERIFY(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
            // A later start is the second copy while this one runs.
            std::unique_ptr<QLockFile> second;
            QVERIFY(!TakeInstanceLock(folder, second, checks));
        } else {
            QVERIFY(!lock);
            QCOMPARE(ReadFile(path), before); // the running copy's lock stays as it was
        }
        QCOMPARE(ReadFile(target), QByteArray("not a lock")); // a link's file is never touched
    }

    void secondBoundaries()
    {
        const QDateTime a = QDateTime::fromString("2026-01-01T10:00:00.900", Qt::ISODateWithMs);
        QCOMPARE(WholeSecondsBetween(a, a.addMSecs(2200)), qint64(3));
        QCOMPARE(WholeSecondsBetween(a, a.addMSecs(3100)), qint64(4));
        QCOMPARE(WholeSecondsBetween(a, a.addMSecs(50)), qint64(0));
    }

    void gridPictureSavedAndReloaded()
    {
        const QString dir = tmp.path() + "/grid/";
        QDir().mkpath(dir);
        DataFolder = dir.toStdString();
        QPixmap shown(1, 1);
        int sets = 0;
        StartHooks hooks;
        hooks.Picture2Size = [] { return QSize(100, 100); };
        hooks.SetPicture2 = [&](const QPixmap& pm) {
            shown = pm;
            ++sets;
        };
        hooks.DrawPlotBackground = [](QPainter& p, const QRectF& area) { DrawBackgroundGrid(p, area); };
        MakeGridPicture(hooks);
        QCOMPARE(sets, 2); // cleared, then the saved file
        QImage saved(dir + "ZoltGrid.BMP", "BMP");
        QCOMPARE(saved.size(), QSize(100, 100));
        QCOMPARE(saved.pixelColor(2, 20), QColor(192, 192, 192));
        QCOMPARE(saved.pixelColor(2, 96), QColor(228, 228, 228));
        QCOMPARE(shown.toImage().pixelColor(2, 20), QColor(192, 192, 192));
        // A named pipe in its place neither holds up the start nor keeps the
        // grid from the box: the picture replaces it.
        QFile::remove(dir + "ZoltGrid.BMP");
        QCOMPARE(::mkfifo(QFile::encodeName(dir + "ZoltGrid.BMP").constData(), 0600), 0);
        shown = QPixmap();
        MakeGridPicture(hooks);
        QCOMPARE(QImage(dir + "ZoltGrid.BMP", "BMP").size(), QSize(100, 100));
        QCOMPARE(shown.toImage().pixelColor(2, 20), QColor(192, 192, 192));
        // A data folder that cannot be written leaves the box without its grid.
        DataFolder = (tmp.path() + "/no/such/folder/").toStdString();
        MakeGridPicture(hooks);
        QVERIFY(shown.isNull());
    }

    void fullStartShowsMainWindowAfterThreeWholeSeconds()
    {
        const QString home = tmp.path() + "/full";
        UseDataHome(home);
        FakeClock clock{QDateTime::fromString("2026-01-01T10:00:00.900", Qt::ISODateWithMs)};
        StartEnvironment env = Env();
        env.Now = [&clock] { return clock(); };
        env.Arguments = QStringList{"SkipFont"};
        QWidget mainWindow;
        QLabel picture(&mainWindow);
        picture.resize(200, 100);
        QDateTime shownAt;
        QString dialogFolder;
        int loads = 0;
        bool hiddenAtLoad = false;
        StartHooks hooks;
        bool splashOverQuestion = true;
        hooks.LoadMainWindow = [&]() -> QWidget* {
            ++loads;
            hiddenAtLoad = !mainWindow.isVisible();
            // A question while loading (the recovery of an automatic copy)
            // must not open under the splash, which stays on top.
            MsgBoxScript::Push(7);
            QorMsgBox(QStringLiteral("Recover the automatically saved model?"), 4, QString());
            splashOverQuestion = false;
            for (QWidget* w : QApplication::topLevelWidgets())
                splashOverQuestion = splashOverQuestion || (qobject_cast<frmSplash*>(w) && w->isVisible());
            return &mainWindow;
        };
        hooks.SetFileDialogFolder = [&](const QString& f) { dialogFolder = f; };
        hooks.Picture2Size = [&] { return picture.size(); };
        hooks.SetPicture2 = [&](const QPixmap& pm) {
            if (shownAt.isNull())
                shownAt = clock.t;
            picture.setPixmap(pm);
        };
        for (int i = 0; i < 4; ++i)
            MsgBoxScript::Push(1); // any warning of this machine's locale is answered
        // What a save cut short by the end of an earlier run left in the data folder.
        const QString leftover = home + "/Qor Zolt/.zolt-Left01";
        QVERIFY(QDir().mkpath(home + "/Qor Zolt"));
        WriteFile(leftover, "part of a model");
        QFile file(leftover);
        QVERIFY(file.open(QIODevice::ReadOnly)
                && file.setFileTime(QDateTime::fromString("2001-01-01T00:00:00", Qt::ISODate), QFileDevice::FileModificationTime));
        file.close();
        std::signal(SIGXFSZ, SIG_DFL);
        QVERIFY(Main(hooks, env));
        QVERIFY(!QFile::exists(leftover));
        QCOMPARE(loads, 1);
        // A file-size limit makes a save fail instead of ending the program.
        QVERIFY(std::signal(SIGXFSZ, SIG_IGN) == SIG_IGN);
        QVERIFY(hiddenAtLoad);
        QVERIFY(!splashOverQuestion);
        QVERIFY(mainWindow.isVisible());
        QVERIFY(SkipFont);
        QCOMPARE(dialogFolder, program);
        QCOMPARE(QString::fromStdString(DataFolder), home + "/Qor Zolt/");
        QVERIFY(QFile::exists(home + "/Qor Zolt/ZoltGrid.BMP"));
        QCOMPARE(picture.pixmap().size(), QSize(200, 100));
        // Shown once four second boundaries had passed since the splash (10:00:04),
        // with no wait beyond that.
        QVERIFY(shownAt >= QDateTime::fromString("2026-01-01T10:00:04.000", Qt::ISODateWithMs));
        QVERIFY(shownAt < QDateTime::fromString("2026-01-01T10:00:04.500", Qt::ISODateWithMs));
        QVERIFY(IsFileTypeRegistered("Zolt.Form"));
        QVERIFY(!ScreenResolutionChanged);
        QVERIFY(IsNewerOS);
        QCOMPARE(CountCalls("Virtual Desktop"), 0);
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<frmSplash*>(w));
        mainWindow.hide();
        SkipFont = false;
    }

    void narrowScreenCancelEndsTheStart()
    {
        UseDataHome(tmp.path() + "/narrow");
        int loads = 0;
        StartHooks hooks;
        hooks.LoadMainWindow = [&]() -> QWidget* {
            ++loads;
            return nullptr;
        };
        MsgBoxScript::Push(2);
        QVERIFY(!Main(hooks, Env(1020)));
        QCOMPARE(loads, 0);
        const auto& call = MsgBoxScript::Calls().first();
        QCOMPARE(call.header, QString("Zolt Warning:"));
        QCOMPARE(call.icon, 5 + 48);
        QVERIFY(call.text.startsWith("Zolt Software requires your screen resolution to be at least 1024 x 768."));
    }

    void declinedLoadEndsTheStartAtOnce()
    {
        // The main window's load ends the program (No to the font question):
        // no three-second splash wait, nothing more of the start.
        UseDataHome(tmp.path() + "/declined");
        const QDateTime start = QDateTime::fromString("2026-01-01T10:00:00.900", Qt::ISODateWithMs);
        FakeClock clock{start};
        StartEnvironment env = Env();
        env.Now = [&clock] { return clock(); };
        int loads = 0;
        bool folderSet = false, pictureSet = false;
        StartHooks hooks;
        hooks.LoadMainWindow = [&]() -> QWidget* {
            ++loads;
            return nullptr;
        };
        hooks.SetFileDialogFolder = [&](const QString&) { folderSet = true; };
        hooks.Picture2Size = [] { return QSize(20, 10); };
        hooks.SetPicture2 = [&](const QPixmap&) { pictureSet = true; };
        for (int i = 0; i < 4; ++i)
            MsgBoxScript::Push(1);
        QVERIFY(!Main(hooks, env));
        QCOMPARE(loads, 1);
        QVERIFY(clock.t < start.addSecs(1));
        QVERIFY(!folderSet);
        QVERIFY(!pictureSet);
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<frmSplash*>(w));
    }

    void narrowScreenRetryRepeatsTheCheck()
    {
        UseDataHome(tmp.path() + "/retry");
        int checks = 0;
        StartEnvironment env = Env();
        env.ScreenWidth = [&checks] { return ++checks < 3 ? 1000 : 1024; };
        env.DeviceWidth = [] { return 1019; };
        FakeClock clock{QDateTime::currentDateTime()};
        env.Now = [&clock] { return clock(); };
        MsgBoxScript::Push(4);
        MsgBoxScript::Push(4);
        for (int i = 0; i < 4; ++i)
            MsgBoxScript::Push(1);
        QVERIFY(Main(StartHooks{}, env));
        QCOMPARE(checks, 3);
        QVERIFY(ScreenResolutionChanged);
        QCOMPARE(CountCalls("screen resolution"), 2);
        QCOMPARE(CountCalls("This PC is using a Virtual Desktop."), 1);
        ScreenResolutionChanged = false;
    }

    void splashDoublesAsAboutWindow()
    {
        frmSplash::ShownBefore() = false;
        frmSplash first;
        QVERIFY(!first.cmdClose->isEnabled());
        QCOMPARE(first.lblVersion->text(), QString("Version"));
        const int startHeight = first.height();
        frmSplash about;
        QVERIFY(about.cmdClose->isEnabled());
        QVERIFY(QRegularExpression("^Version: \\d+\\.\\d+\\.\\d+$").match(about.lblVersion->text()).hasMatch());
        QVERIFY(about.height() > startHeight);
        QVERIFY(about.Frame1->geometry().bottom() <= about.height());
        about.show();
        // Close is the only way out: Escape leaves the window up.
        QTest::keyClick(&about, Qt::Key_Escape);
        QVERIFY(about.isVisible());
        about.cmdClose->click();
        QVERIFY(about.isHidden());
    }

    // Splash and About alike sit in the middle of the screen at their shown
    // size, wherever the main window is.
    void splashAndAboutAreCentredOnTheScreen()
    {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        auto offCentre = [&](const QWidget& w) {
            return (w.frameGeometry().center() - screen.center()).manhattanLength();
        };
        frmSplash::ShownBefore() = false;
        frmSplash splash;
        QVERIFY2(offCentre(splash) <= 1, "splash");

        QWidget owner;
        owner.setGeometry(screen.left(), screen.top(), 300, 200);
        owner.show();
        int aboutOffCentre = -1;
        QTimer::singleShot(0, [&] {
            auto* about = qobject_cast<frmSplash*>(QApplication::activeModalWidget());
            if (!about)
                return;
            aboutOffCentre = offCentre(*about);
            about->cmdClose->click();
        });
        frmSplash::ShowAbout(&owner);
        QVERIFY2(aboutOffCentre >= 0 && aboutOffCentre <= 1, qPrintable(QString::number(aboutOffCentre)));
    }
};

QTEST_MAIN(StartTest)
#include "tst_start.moc"
