// The main window's side files, start and close, its menu commands and the
// hand-over to the updater.
#include "MainWindowFixture.h"

#include "foundation/core/DataFiles.h"
#include "foundation/core/RunningCopies.h"
#include "mainwindow/ModelFiles.h"
#include "kernel/Kernel.h"
#include "platform/CommonDialog.h"
#include "platform/DialogOptions.h"
#include "foundation/ToolWindows.h"

#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTest>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using namespace zolt;
using namespace zolt::testing;

namespace {
// Creates the file or replaces what it held, since WriteOnly truncates; the folder must already
// exist. A failed QVERIFY in this helper marks the test as failed but returns from the helper
// alone, so the calling test runs on without the file.
void WriteFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}
// A missing or unreadable file gives the same empty result as an empty one. The updater test
// builds on this: it can poll a file that does not exist yet. Where absence itself matters, the
// tests ask QFile::exists.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// Opens the file read-only because setFileTime needs an open file, while opening with WriteOnly
// would empty it. The tests use this to fix the order of two copies without waiting for the clock.
void SetModified(const QString& path, const QDateTime& time)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly) && f.setFileTime(time, QFileDevice::FileModificationTime));
}
} // namespace

// Qt Test finds the private slots by itself and runs them as tests, apart from init, cleanup and
// the _data slot, which it calls around them. A new test therefore needs a declaration here as
// well as its body, and starts with a fresh environment but no window.
class TestMainWindowCommands : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and before each row of a data-driven one. The window is not built
    // here, because most tests first write files that loading reads. FirstInstance and
    // ShiftAtStart are globals that also act at loading, so a value left by an earlier test has to
    // be undone.
    void init()
    {
        env = std::make_unique<MainWindowEnv>();
        FirstInstance = true;
        ShiftAtStart = false;
    }
    // Runs after a failed test too, so it cannot rely on the test having closed its window or
    // emptied its scripts.
    void cleanup()
    {
        if (w) {
            // With the changed flag cleared, the close has no unsaved work to ask about and needs
            // no scripted answer.
            w->Session.ModelChanged = false;
            w->close();
        }
        // The window goes before the environment, as it works with files in the folders that env
        // provides.
        w.reset();
        env.reset();
        FileDialogScript::Clear();
        RunningCopyTestChecks = {};
    }
    void recentFilesSkipEmptyLinesAndStopAfterTen();
    void tenthRecentFileHasAccessKeyZero();
    void captionShortensLongPaths();
    void pointModeFile_data();
    void pointModeFile();
    void pointModeFileThatIsNoFileIsOff();
    void unreadableCommandLineKernelFileLeavesANewModel();
    void autoSavedModelIsOfferedToTheFirstCopyOnly();
    void everyCrashedSessionsCopyIsOfferedNewestFirst();
    void aCrashCopyLoadedOverANamedFileLeavesTheCaptionUntitled();
    void closingAsksAboutUnsavedChanges();
    void closingKeepsTheWindowWhenTheRequestedSaveIsCancelled();
    void closingRemovesOnlyStaleTemporaryCopiesAndTheAutoSave();
    void closingUnloadsHiddenWindowsAndRemindsOfTheResolution();
    void resetWindowAndShiftAtStartKeepTheDesignSize();
    void plotBackgroundLeavesNoTemporaryFiles();
    void saveAsksBeforeReplacingAFileNamedAfterAnImport();
    void modelFileDialogsCarryTheProgramsTitle();
    void theWindowCarriesTheIconItsToolWindowsTake();
    void copyDataFromCylinder();
    void columnCommandsUseEachTablesOwnBuffer();
    void frameDeratingWritesBackOnlyAcceptedValues();
    void tablesAndPlotsRefusals();
    void commandsOfWindowsNotBuiltSaySoAndChangeNothing();
    void unitConverterFallsBackToTheConversionWindow();
    void smallCommandRefusals();
    void makerLogoOpensTheSiteOfTheListedMaker();
    void updaterArgument();
    void updateCommandStartsTheUpdaterAndCloses();
    void updateCommandCanBeDeclinedOrFail();

private:
    // Declared before the window so that it is destroyed after it: members are destroyed in
    // reverse order.
    std::unique_ptr<MainWindowEnv> env;
    std::unique_ptr<frmMain> w;
};

// Shows that the limit of ten counts lines read and not names kept. Three blank lines and seven
// paths use up the ten lines, so the list ends after seven names although two more paths follow in
// the file.
void TestMainWindowCommands::recentFilesSkipEmptyLinesAndStopAfterTen()
{
    QByteArray content = "\r\n  \r\n\r\n";
    for (int i = 1; i <= 7; ++i)
        content += "/models/unit" + QByteArray::number(i) + ".zlt\r\n";
    content += "/models/eleventh.zlt\r\n/models/twelfth.zlt\r\n"; // lines 11 and 12 are never read
    WriteFile(env->data + QStringLiteral("QuickLoad.DAT"), content);
    w = LoadedWindow();
    for (int i = 0; i < 7; ++i)
        QCOMPARE(w->RecentFiles[size_t(i)], QStringLiteral("/models/unit%1.zlt").arg(i + 1));
    // The eighth slot would hold the eleventh line's path if blank lines did not count towards the
    // ten.
    QCOMPARE(w->RecentFiles[7], QString());
    QCOMPARE(w->mnu1(1).Caption(), QStringLiteral("&1: /models/unit1.zlt"));
    QCOMPARE(w->mnu1(7).Caption(), QStringLiteral("&7: /models/unit7.zlt"));
    QCOMPARE(w->mnu1(8).Caption(), QStringLiteral("&8: ")); // designed caption kept
}

// The tenth entry takes 0 as its access key, as a single digit has to do. The same entry checks
// the shortening: the path has 68 characters, and the menu shows the first 28, three dots and the
// last 29, which makes 60.
void TestMainWindowCommands::tenthRecentFileHasAccessKeyZero()
{
    QByteArray content;
    for (int i = 1; i <= 9; ++i)
        content += "/m/" + QByteArray::number(i) + ".zlt\r\n";
    const QString longPath = QStringLiteral("/very/long/folder/name/of/the/compressor/station/models/unit-ten.zlt");
    content += longPath.toUtf8() + "\r\n";
    WriteFile(env->data + QStringLiteral("QuickLoad.DAT"), content);
    w = LoadedWindow();
    QCOMPARE(w->mnu1(10).Caption(), QStringLiteral("&0: ") + longPath.left(28) + QStringLiteral("...") + longPath.right(29));
    // The shortening is for the caption alone; the stored path stays whole, so the file can still
    // be opened from it.
    QCOMPARE(w->RecentFiles[9], longPath);
}

// Checks both sides of the limit: 79 characters are shown unchanged, 80 are split into two halves
// of 40 with dots between. The second path is a slash and 39 letters a, then 40 letters b, so a
// cut that is one character off would put a wrong letter beside the dots.
void TestMainWindowCommands::captionShortensLongPaths()
{
    const QString head = QStringLiteral("Zolt: Qor Compressor Modeling       FILE: ");
    const QString p79 = QStringLiteral("/") + QString(78, QLatin1Char('a'));
    QCOMPARE(frmMain::FileCaption(p79), head + p79);
    const QString p80 = QStringLiteral("/") + QString(39, QLatin1Char('a')) + QString(40, QLatin1Char('b'));
    QCOMPARE(frmMain::FileCaption(p80), head + p80.left(40) + QStringLiteral("...") + p80.right(40));
}

// The column names must match the QFETCH names in the test. Empty content stands for no file at
// all, since the test then writes none; an empty file is not covered by these rows.
void TestMainWindowCommands::pointModeFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("pointMode");
    QTest::newRow("True") << QByteArray("True\r\n") << true;
    QTest::newRow("any case") << QByteArray("tRUE") << true;
    // The text after the comma must not disturb the reading of the first value.
    QTest::newRow("False") << QByteArray("FALSE,1\r\n") << false;
    QTest::newRow("zero") << QByteArray("0\r\n") << false;
    QTest::newRow("a number") << QByteArray("-1\r\n") << true;
    QTest::newRow("not a truth value") << QByteArray("maybe\r\n") << false;
    QTest::newRow("absent") << QByteArray() << false;
}

void TestMainWindowCommands::pointModeFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, pointMode);
    // The file has to be in the program folder before the window loads, because the mode is
    // checked right after loading.
    if (!content.isEmpty())
        WriteFile(env->program + QStringLiteral("PointMode.dat"), content);
    w = LoadedWindow();
    QCOMPARE(w->PointMode, pointMode);
}

void TestMainWindowCommands::pointModeFileThatIsNoFileIsOff()
{
    // A named pipe is not waited on, and a huge file is not read.
    QCOMPARE(::mkfifo(QFile::encodeName(env->program + QStringLiteral("PointMode.dat")).constData(), 0600), 0);
    w = LoadedWindow();
    QVERIFY(!w->PointMode);
    w.reset();
    // The pipe must go before the next write, since opening it for writing would block in the same
    // way.
    QFile::remove(env->program + QStringLiteral("PointMode.dat"));
    WriteFile(env->program + QStringLiteral("PointMode.dat"), "True\r\n");
    // Stretches the file to 3 * 2^29 = 1,610,612,736 bytes. Its first line still says True, so it
    // is the size that has to turn the mode off, not the content.
    QVERIFY(::truncate(QFile::encodeName(env->program + QStringLiteral("PointMode.dat")).constData(), off_t{3} << 29) == 0);
    w = LoadedWindow();
    QVERIFY(!w->PointMode);
}

void TestMainWindowCommands::unreadableCommandLineKernelFileLeavesANewModel()
{
    const QString qkf = env->dir.path() + QStringLiteral("/unit1.qkf");
    WriteFile(qkf, "not a kernel file\r\n");
    // Called without answers, since the message expected here asks for no choice.
    Answer();
    w = std::make_unique<frmMain>();
    // The path arrives with blanks around it, as a command line may hand it over.
    w->Form_Load(QStringLiteral("  ") + qkf + QStringLiteral(" "));
    QVERIFY(Shown().contains(QStringLiteral(
        "Command Line specified Qor Kernel File was NOT loaded. Please correct issue(s) and try again.")));
    // The failed load must leave no trace: no file name that a later save could write to, the
    // starting value in a field and no changed flag.
    QCOMPARE(w->Session.ModelFileName, QString());
    QCOMPARE(w->Text1(1).Text(), QStringLiteral("14.696"));
    QVERIFY(!w->Session.ModelChanged);
}

void TestMainWindowCommands::autoSavedModelIsOfferedToTheFirstCopyOnly()
{
    WriteFile(env->data + QStringLiteral("AutoSaved.zlt"), "model\r\n");
    // Must be set before loading, as the offer is made while the window loads.
    FirstInstance = false;
    w = LoadedWindow();
    QCOMPARE(MsgBoxScript::Calls().size(), 0);
    // A second copy keeps its own automatic copy and never deletes the first's.
    QVERIFY(w->Session.AutoSavePath != env->data + QStringLiteral("AutoSaved.zlt"));
    QVERIFY(w->close());
    QVERIFY(QFile::exists(env->data + QStringLiteral("AutoSaved.zlt")));
    w.reset();

    FirstInstance = true;
    // The numbers are the message box results: 1 is OK, 2 Cancel, 6 Yes and 7 No; 0 is used here
    // for a box closed without a choice.
    Answer({7});
    w = std::make_unique<frmMain>();
    w->Form_Load();
    QCOMPARE(MsgBoxScript::Calls().first().header, QStringLiteral("Zolt AutoSave File:"));
    QVERIFY(Shown().first().startsWith(QStringLiteral("An Zolt Auto-Saved file has been found!")));
    // That note belongs to a start with a model named on the command line. No model was loaded
    // here, so there is nothing to replace.
    QVERIFY(!Shown().first().contains(QStringLiteral("Note: This will replace")));
    QVERIFY(!w->Session.ModelChanged);
    // A declined copy is given up, so this session may use the usual name for its own automatic
    // copies. That also makes it the file which the close deletes.
    QCOMPARE(w->Session.AutoSavePath, env->data + QStringLiteral("AutoSaved.zlt"));
    w->Session.ModelChanged = false;
    QVERIFY(w->close());
    QVERIFY(!QFile::exists(env->data + QStringLiteral("AutoSaved.zlt"))); // No: deleted at the close
    w.reset();

    // Closing the question with its close button answers neither: the copy
    // is neither loaded nor replaced by this session's automatic copies, nor
    // deleted at the close, and the next start offers it again.
    WriteFile(env->data + QStringLiteral("AutoSaved.zlt"), "model\r\n");
    Answer({0});
    w = std::make_unique<frmMain>();
    w->Form_Load();
    QCOMPARE(MsgBoxScript::Calls().size(), 1);
    QVERIFY(!w->Session.ModelChanged);
    // The undecided copy keeps its name to itself; this session has to write elsewhere, or its
    // first automatic copy would overwrite the work still on offer.
    QVERIFY(w->Session.AutoSavePath != env->data + QStringLiteral("AutoSaved.zlt"));
    QVERIFY(w->close());
    QCOMPARE(ReadFile(env->data + QStringLiteral("AutoSaved.zlt")), QByteArray("model\r\n"));
    w.reset();
    Answer({7});
    w = std::make_unique<frmMain>();
    w->Form_Load();
    QCOMPARE(MsgBoxScript::Calls().size(), 1);
}

// A crash copy loaded at start takes the place of the file named on the
// command line: the model is untitled, and so is the caption; declined, the
// named file stays on the screen under its own name.
void TestMainWindowCommands::aCrashCopyLoadedOverANamedFileLeavesTheCaptionUntitled()
{
    const QString named = env->data + QStringLiteral("named.zlt"), copy = env->data + QStringLiteral("AutoSaved.zlt");
    // Both answers run through the same steps. The text in field 0 tells which of the two files is
    // on the screen in the end.
    for (const bool load : {true, false}) {
        w = LoadedWindow();
        w->Text1(0).setText(QStringLiteral("Named Unit"));
        // One window writes both files, so they differ in the unit name alone and both are real
        // models that can be loaded.
        QVERIFY(WriteModelFile(*w, named));
        w->Text1(0).setText(QStringLiteral("Recovered Unit"));
        QVERIFY(WriteModelFile(*w, copy));
        w.reset(); // ended without its close, as by a crash

        // Yes loads the crash copy over the named file, No keeps the named file. The named file is
        // loaded first in both cases, which is why the question carries the note about replacing
        // it.
        Answer({load ? 6 : 7});
        w = std::make_unique<frmMain>();
        w->Form_Load(named);
        QCOMPARE(Shown().size(), 1);
        QVERIFY(Shown().first().contains(QStringLiteral("Note: This will replace your current loaded model.")));
        if (load) {
            QCOMPARE(w->Text1(0).Text(), QStringLiteral("Recovered Unit"));
            // An empty name keeps a later plain save from writing the recovered model over the
            // named file.
            QVERIFY(w->Session.ModelFileName.isEmpty());
            QCOMPARE(w->windowTitle(), frmMain::FileCaption(QString()));
        } else {
            QCOMPARE(w->Text1(0).Text(), QStringLiteral("Named Unit"));
            QCOMPARE(w->Session.ModelFileName, named);
            QCOMPARE(w->windowTitle(), frmMain::FileCaption(named));
        }
        // Recovered work counts as changed, so the close would otherwise ask a question for which
        // no answer is left.
        w->Session.ModelChanged = false;
        QVERIFY(w->close());
        w.reset();
        // A copy left over from the first pass would be offered to the window that opens the
        // second pass.
        QFile::remove(copy);
    }
}

// Plays several sessions in one process and follows two files through them: the usual automatic
// copy and the one named after the process number. A third copy belongs to a session that counts
// as still running and must stay untouched throughout.
void TestMainWindowCommands::everyCrashedSessionsCopyIsOfferedNewestFirst()
{
    // A session's automatic copy is what the analysis writes before it runs;
    // a crash ends the window without its close.
    const auto analyseAndCrash = [this](const QString& unit) {
        w->Text1(0).setText(unit);
        QVERIFY(WriteModelFile(*w, w->Session.AutoSavePath));
        w.reset();
    };
    const QString firstCopy = env->data + QStringLiteral("AutoSaved.zlt");
    // All windows of this test share one process number, so a later session finds this very name
    // left by an earlier one.
    const QString ownCopy = env->data + QStringLiteral("AutoSaved-%1.zlt").arg(::getpid());
    // A copy that another running copy of the program writes.
    const QString liveCopy = env->data + QStringLiteral("AutoSaved-4343.zlt");
    WriteFile(liveCopy, "in use\r\n");
    // Replaces the check for running processes. Only 4343 counts as running, so the copy named
    // after this live process is treated as a crashed session's and can be offered.
    RunningCopyTestChecks.Running = [](std::int64_t pid) { return pid == 4343; };

    w = LoadedWindow();
    analyseAndCrash(QStringLiteral("Unit One"));
    // One hour back makes the order certain. Two files written in quick succession could otherwise
    // carry times too close to tell apart.
    SetModified(firstCopy, QDateTime::currentDateTime().addSecs(-3600));

    // The next session leaves the question unanswered and crashes as well.
    Answer({0});
    w = std::make_unique<frmMain>();
    w->Form_Load();
    QCOMPARE(Shown().size(), 1);
    QVERIFY(!Shown().first().contains(QStringLiteral("File:"))); // one copy: the question as it always was
    // The first copy is still undecided, so this session falls back to the name with its process
    // number. The second crash thus adds a file and does not overwrite the first.
    QCOMPARE(w->Session.AutoSavePath, ownCopy);
    analyseAndCrash(QStringLiteral("Unit Two"));

    // Both crashed sessions' copies are offered, the newer work first; the
    // loaded copy goes at the close, the other stays for the next start.
    Answer({6});
    w = std::make_unique<frmMain>();
    w->Form_Load();
    QCOMPARE(Shown().size(), 1);
    QVERIFY(Shown().first().startsWith(QStringLiteral("An Zolt Auto-Saved file has been found!")));
    // With more than one copy the question names the file and its place in the list. The newer one
    // is the one with the process number, as the other was set back by an hour.
    QVERIFY2(Shown().first().contains(QStringLiteral("File: AutoSaved-%1.zlt, saved ").arg(::getpid()))
                 && Shown().first().contains(QStringLiteral("(1 of 2, newest first)")),
             qPrintable(Shown().first()));
    QCOMPARE(w->Text1(0).Text(), QStringLiteral("Unit Two"));
    // The recovered work is in no file of the user's yet, so the close has to ask about it.
    QVERIFY(w->Session.ModelChanged);
    // Two names are taken, one by the loaded copy, which is kept until the close, and one by the
    // copy still waiting. This session therefore needs a third name.
    QVERIFY(w->Session.AutoSavePath != firstCopy && w->Session.AutoSavePath != ownCopy);
    Answer({7}); // the unsaved changes: kept as "DummySave.zlt"
    QVERIFY(w->close());
    w.reset();
    QVERIFY(!QFile::exists(ownCopy));
    QVERIFY(QFile::exists(firstCopy));

    // One copy is left besides the running one, so a single question is expected although two
    // answers are ready.
    Answer({7, 7});
    w = std::make_unique<frmMain>();
    w->Form_Load();
    QCOMPARE(Shown().size(), 1);
    QVERIFY(!Shown().first().contains(QStringLiteral("File:")));
    QCOMPARE(w->Session.AutoSavePath, firstCopy);
    // Until the close, the declined copy is still on the disk.
    QVERIFY(QFile::exists(firstCopy)); // No deletes it at the close
    QVERIFY(w->close());
    w.reset();
    QVERIFY(!QFile::exists(firstCopy));
    QCOMPARE(ReadFile(liveCopy), QByteArray("in use\r\n"));

    // Declined one by one, each copy is offered; nothing goes before the close.
    WriteFile(firstCopy, "newer\r\n");
    WriteFile(ownCopy, "older\r\n");
    // The first copy is the newer work this time.
    SetModified(ownCopy, QDateTime::currentDateTime().addSecs(-60));
    Answer({7, 7});
    w = std::make_unique<frmMain>();
    w->Form_Load();
    QCOMPARE(Shown().size(), 2);
    QVERIFY(Shown()[0].contains(QStringLiteral("File: AutoSaved.zlt, saved ")));
    QVERIFY(Shown()[1].contains(QStringLiteral("File: AutoSaved-%1.zlt, saved ").arg(::getpid())));
    // Two refusals delete nothing by themselves. Should this session crash before its close, both
    // copies would still be there.
    QVERIFY(QFile::exists(firstCopy) && QFile::exists(ownCopy));
    QVERIFY(w->close());
    QVERIFY(!QFile::exists(firstCopy) && !QFile::exists(ownCopy));
    QCOMPARE(ReadFile(liveCopy), QByteArray("in use\r\n"));
    RunningCopyTestChecks = {};
}

void TestMainWindowCommands::closingAsksAboutUnsavedChanges()
{
    w = LoadedWindow();
    w->show();
    // Puts a recognisable path into the list, to be found again in the file that the close writes.
    w->RecentFiles[0] = QStringLiteral("/m/last.zlt");
    w->Text1(0).setText(QStringLiteral("Unit 9"));
    Answer({2}); // Cancel
    QVERIFY(!w->close());
    QVERIFY(w->isVisible());
    // A cancelled close must stop before it writes the recent files, not merely keep the window
    // open.
    QVERIFY(!QFile::exists(env->data + QStringLiteral("QuickLoad.DAT")));
    QVERIFY(w->Session.ModelChanged);

    Answer({7}); // No: the model is kept in the data folder instead
    QVERIFY(w->close());
    QCOMPARE(w->Session.ModelFileName, QString()); // the kept model's name is forgotten again
    QVERIFY(Shown().first().startsWith(QStringLiteral("Changes to current file have not been saved!")));
    const QByteArray recent = ReadFile(env->data + QStringLiteral("QuickLoad.DAT"));
    // Ten lines are written, one per slot: the path and nine empty lines. Reading such a file back
    // depends on blank lines being skipped.
    QCOMPARE(recent, QByteArray("/m/last.zlt\r\n") + QByteArray("\r\n").repeated(9));
}

// The user agreed to save and then backed out of the file dialog, so nothing was saved. Closing at
// that point would lose the work, hence close() has to fail and the changed flag has to stay set.
void TestMainWindowCommands::closingKeepsTheWindowWhenTheRequestedSaveIsCancelled()
{
    w = LoadedWindow();
    w->show();
    w->Text1(0).setText(QStringLiteral("Unit 9"));
    Answer({6});                     // Yes, save ...
    // File dialogs have a script of their own, apart from the message answers; an empty path
    // stands for a cancelled dialog.
    FileDialogScript::Push(QString()); // ... but the dialog is cancelled
    QVERIFY(!w->close());
    QVERIFY(w->isVisible());
    QVERIFY(w->Session.ModelChanged);
}

// Sets up three files that each differ from the next in one respect: an old one with the program's
// kind of name, a fresh one with such a name, and an old one with a similar but foreign name. Only
// the first may go.
void TestMainWindowCommands::closingRemovesOnlyStaleTemporaryCopiesAndTheAutoSave()
{
    w = LoadedWindow();
    const QString stale = QString::fromStdString(GetTempFilePath("ecu"));
    // Nothing is written to this path, yet the file is expected to exist after the close, so the
    // call itself has to create it.
    const QString fresh = QString::fromStdString(GetTempFilePath("ecu"));
    QVERIFY(!stale.isEmpty() && !fresh.isEmpty());
    {
        QFile f(stale);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Ten minutes back is old enough to count as left over; the fresh file is at most seconds
        // old.
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-600), QFileDevice::FileModificationTime));
    }
    // Shares the ecu prefix and is equally old, so a clean-up that went by prefix and age alone
    // would delete it.
    const QString other = QString::fromStdString(TempFolder()) + QStringLiteral("ecu-other-program.tmp");
    WriteFile(other, "x");
    {
        QFile f(other);
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.setFileTime(QDateTime::currentDateTime().addSecs(-600), QFileDevice::FileModificationTime);
    }
    // Gives the close an automatic copy to delete; without this the later check would pass with
    // nothing done.
    WriteFile(w->Session.AutoSavePath, "model");
    QVERIFY(w->close());
    QVERIFY(!QFile::exists(stale));
    QVERIFY(QFile::exists(fresh)); // may be in use by another copy of the program
    QVERIFY(QFile::exists(other)); // not one of our names
    QVERIFY(!QFile::exists(w->Session.AutoSavePath));
    // These two are meant to survive the close, so the test removes them itself.
    QFile::remove(fresh);
    QFile::remove(other);
    w.reset();
}

void TestMainWindowCommands::closingUnloadsHiddenWindowsAndRemindsOfTheResolution()
{
    // Counts close events, which is how unloading shows here. The dialogs are not set to delete
    // themselves on closing, so the counters can still be read afterwards; the main window is
    // their parent and frees them.
    struct ToolWindow : QDialog {
        using QDialog::QDialog;
        int unloads = 0;
        void closeEvent(QCloseEvent* e) override
        {
            ++unloads;
            QDialog::closeEvent(e);
        }
    };
    w = LoadedWindow();
    w->show();
    auto* shown = new ToolWindow(w.get());
    auto* hidden = new ToolWindow(w.get()); // used earlier, still loaded
    shown->show();
    hidden->show();
    // hide() sends no close event, so the count is still 0 and the dialog can only reach 1 through
    // the main window's close.
    hidden->hide();
    ScreenResolutionChanged = true;
    Answer();
    // The result is stored and the global flag put back before anything is checked. A failing
    // QVERIFY leaves the test at once, and init does not reset this flag, so later tests would get
    // the reminder too.
    const bool closed = w->close();
    ScreenResolutionChanged = false;
    QVERIFY(closed);
    // Exactly one each: a window that is still visible must not be unloaded a second time by the
    // step that handles hidden ones.
    QCOMPARE(shown->unloads, 1);
    QCOMPARE(hidden->unloads, 1);
    QCOMPARE(MsgBoxScript::Calls().size(), 1);
    const auto& reminder = MsgBoxScript::Calls().first();
    QCOMPARE(reminder.text, QStringLiteral("REMINDER: You changed your Screen Resolution to run Zolt."));
    QCOMPARE(reminder.header, QStringLiteral("Zolt Reminder:"));
    QCOMPARE(reminder.icon, 0);
}

void TestMainWindowCommands::resetWindowAndShiftAtStartKeepTheDesignSize()
{
    w = LoadedWindow();
    w->show();
    const QSize design = w->size();
    w->resize(design.width() - 100, design.height() - 80);
    w->mnuResetWindow->Press();
    QCOMPARE(w->size(), design);
    w.reset();

    // Has to be set before the window loads. From then on a resize by the user is expected to be
    // undone by itself, where the first half needed the menu command.
    ShiftAtStart = true;
    w = LoadedWindow();
    w->show();
    // Measured again and not taken from the first half, as this window was loaded in another mode.
    const QSize shiftDesign = w->size();
    w->resize(shiftDesign.width() - 120, shiftDesign.height() - 60);
    // Retries while events are processed, since the window may return to its size only after
    // resize() has returned.
    QTRY_COMPARE(w->size(), shiftDesign);
    ShiftAtStart = false;
}

void TestMainWindowCommands::plotBackgroundLeavesNoTemporaryFiles()
{
    const QDir tmp(QString::fromStdString(TempFolder()));
    const QStringList patterns{QStringLiteral("ecu*")};
    // The temporary folder may already hold such files from elsewhere, so the test compares counts
    // and does not expect zero.
    const int before = int(tmp.entryList(patterns, QDir::Files).size());
    w = LoadedWindow();
    w->show();
    w->SSTab1->setTab(5);
    w->resize(w->width() - 40, w->height() - 40);
    // Calls the handler directly, so the picture is redrawn now and the test need not wait for the
    // resize to be noticed.
    w->ActiveResize1_AfterResize();
    // Proves that a background was really drawn; otherwise an unchanged file count would say
    // nothing.
    QVERIFY(!w->Picture2->Picture().isNull());
    QCOMPARE(int(tmp.entryList(patterns, QDir::Files).size()), before);
}

void TestMainWindowCommands::saveAsksBeforeReplacingAFileNamedAfterAnImport()
{
    w = LoadedWindow();
    const QString existing = env->dir.path() + QStringLiteral("/unit1.zlt");
    WriteFile(existing, "an older model\r\n");
    w->Session.ModelFileName = existing;
    // Both names being equal is the state after an import: the model has a name, but one derived
    // for the user and not chosen. That is what makes a plain save ask first.
    w->Session.UnconfirmedModelFileName = existing;
    Answer({2}); // Cancel: nothing is written
    w->mnuSave->Press();
    QCOMPARE(Shown().size(), 1);
    QVERIFY(Shown().first().contains(QStringLiteral("already exists")));
    QCOMPARE(ReadFile(existing), QByteArray("an older model\r\n"));
    // No, then another name that holds a model too: that one is not replaced without asking.
    const QString other = env->dir.path() + QStringLiteral("/unit1-other.zlt");
    WriteFile(other, "another model\r\n");
    // The first No declines to replace the file under the derived name and leads to the file
    // dialog. The second No answers for the picked file, which exists as well.
    Answer({7, 7});
    FileDialogScript::Push(other);
    w->mnuSave->Press();
    QCOMPARE(Shown().size(), 2);
    QVERIFY(Shown().last().contains(QStringLiteral("File already exists! Replace it with new file?")));
    QCOMPARE(ReadFile(other), QByteArray("another model\r\n"));
    // The refused name must not stick, or the next plain save would go to the other model.
    QCOMPARE(w->Session.ModelFileName, existing);
    Answer({7}); // No: the user picks a new name, and that one is saved without a question
    FileDialogScript::Push(env->dir.path() + QStringLiteral("/unit1-new.zlt"));
    w->mnuSave->Press();
    QCOMPARE(w->Session.ModelFileName, env->dir.path() + QStringLiteral("/unit1-new.zlt"));
    QVERIFY(QFile::exists(w->Session.ModelFileName));
    // The name is now one the user picked, so the mark that calls for the question is gone.
    QVERIFY(w->Session.UnconfirmedModelFileName.isEmpty());
}

void TestMainWindowCommands::modelFileDialogsCarryTheProgramsTitle()
{
    w = LoadedWindow();
    for (MenuItem* command : {w->mnuOpen, w->mnuSaveAs}) {
        FileDialogScript::Clear();
        // A cancelled dialog is enough to record the title, and neither command goes on to read or
        // write a file.
        FileDialogScript::Push(QString()); // cancelled
        command->Press();
        QCOMPARE(FileDialogScript::LastTitle(), QStringLiteral("Qor Compressor Modeling"));
    }
    FileDialogScript::Clear();
}

void TestMainWindowCommands::theWindowCarriesTheIconItsToolWindowsTake()
{
    w = LoadedWindow();
    QVERIFY(!w->windowIcon().isNull());
    // An icon made from a file name may be non-null even when the file cannot be read. Asking for
    // a pixmap shows that there is an image behind it.
    QVERIFY(!w->windowIcon().pixmap(32, 32).isNull());
}

// Each cylinder has two columns, so cylinder 1 fills columns 1 and 2 and cylinder 2 fills columns
// 3 and 4. The menu index names the source, counted from 0, and the table's current column picks
// the target cylinder.
void TestMainWindowCommands::copyDataFromCylinder()
{
    w = LoadedWindow();
    MSFlexGrid& cyl = w->MSFlexGrid1(0);
    w->Combo1(3).setListIndex(1); // two cylinders
    // Rows 2 and 3 hold the stage and throw. They say where the cylinder sits and not what it is,
    // so the copy must leave them alone.
    cyl.setTextMatrix(2, 3, QStringLiteral("2"));
    cyl.setTextMatrix(3, 3, QStringLiteral("2"));
    cyl.setTextMatrix(5, 1, QStringLiteral("8.5"));
    cyl.setTextMatrix(5, 2, QStringLiteral("8.5"));
    // Set for one end only, to show that column 2 goes to column 4 and is not spread over both
    // ends.
    cyl.setTextMatrix(33, 2, QStringLiteral("1.25"));
    Answer();
    // Index 2 means the third cylinder, and the model has two.
    w->mnuCopyFromCol(2).Press();
    QCOMPARE(Shown(), QStringList{QStringLiteral("Sorry, that cylinder does not exist in the current model!")});
    // Choosing the second of the two columns still has to fill both, which the checks of columns 3
    // and 4 show.
    cyl.setCol(4); // crank end of cylinder 2
    // Entering the values above may have set the flag, so it is cleared to make sure that the copy
    // sets it.
    w->Session.ModelChanged = false;
    w->mnuCopyFromCol(0).Press();
    QCOMPARE(cyl.TextMatrix(5, 3), QStringLiteral("8.5"));
    QCOMPARE(cyl.TextMatrix(5, 4), QStringLiteral("8.5"));
    QCOMPARE(cyl.TextMatrix(33, 4), QStringLiteral("1.25"));
    QCOMPARE(cyl.TextMatrix(2, 3), QStringLiteral("2")); // stage and throw stay
    QCOMPARE(cyl.TextMatrix(3, 3), QStringLiteral("2"));
    QVERIFY(w->Session.ModelChanged);
}

void TestMainWindowCommands::columnCommandsUseEachTablesOwnBuffer()
{
    w = LoadedWindow();
    MSFlexGrid& st = w->MSFlexGrid1(1);
    st.setTextMatrix(1, 1, QStringLiteral("0.65"));
    st.setTextMatrix(5, 1, QStringLiteral("3"));
    st.setFocus();
    // The column commands act on the table with this index and on its current column, so both have
    // to be set before a press.
    w->setCurrentGridIndex(1);
    st.setCol(1);
    // Cut puts the column into the table's buffer and clears the cells below the heading; the
    // paste into column 3 shows that the values were kept.
    w->mnuPopupCut->Press();
    QCOMPARE(st.TextMatrix(1, 1), QString());
    QCOMPARE(st.TextMatrix(0, 1), QStringLiteral("Stage #1 ")); // the heading stays
    st.setCol(3);
    w->mnuPopupPaste->Press();
    QCOMPARE(st.TextMatrix(1, 3), QStringLiteral("0.65"));
    QCOMPARE(st.TextMatrix(5, 3), QStringLiteral("3"));
    // The throw table has its own buffer, with nothing copied yet: the
    // paste leaves the column as it is.
    MSFlexGrid& th = w->MSFlexGrid1(2);
    th.setTextMatrix(7, 2, QStringLiteral("250"));
    w->setCurrentGridIndex(2);
    th.setCol(2);
    // A buffer shared between the tables would put the stage values, or blanks, over the 250 here.
    w->mnuPopupPaste->Press();
    QCOMPARE(th.TextMatrix(7, 2), QStringLiteral("250"));
    w->mnuPopupCopy->Press();
    th.setCol(3);
    w->mnuPopupPaste->Press();
    QCOMPARE(th.TextMatrix(7, 3), QStringLiteral("250"));
}

// The callback stands in for the derating window. It gets the values by reference and reports a
// cancel through a negative power, which the first press uses; the second press accepts a lower
// speed.
void TestMainWindowCommands::frameDeratingWritesBackOnlyAcceptedValues()
{
    w = LoadedWindow();
    w->Text1(11).setText(QStringLiteral("1000"));
    w->Text1(10).setText(QStringLiteral("1000"));
    w->Text1(12).setText(QStringLiteral("50"));
    DerateValues seen;
    float driverSpeed = 0;
    RegisterDerateCalc([&](QWidget*, DerateValues& v) {
        seen = v;
        if (driverSpeed <= 0) {
            v.cRatedBHP = -1; // Cancel
            return;
        }
        // Power and friction are scaled before the rated speed is overwritten below; with the
        // order reversed the ratio would be 1. At 900 they become 1000 * 900 / 1000 = 900 and 50 *
        // 900 / 1000 = 45.
        v.cRatedBHP = v.cRatedBHP * driverSpeed / v.cRatedSpeed;
        v.cFrameFriction = v.cFrameFriction * driverSpeed / v.cRatedSpeed;
        v.cRatedSpeed = driverSpeed;
    });
    w->mnuCalcFrameDerate->Press();
    QCOMPARE(seen.cRatedBHP, 1000.0f);
    QCOMPARE(seen.cFrameFriction, 50.0f);
    QCOMPARE(w->Text1(11).Text(), QStringLiteral("1000"));
    // Field 23 is filled only by an accepted result, so its being empty shows that the cancelled
    // run wrote nothing.
    QCOMPARE(w->Text1(23).Text(), QString());
    driverSpeed = 900;
    w->mnuCalcFrameDerate->Press();
    QCOMPARE(w->Text1(11).Text(), QStringLiteral("900.0"));
    QCOMPARE(w->Text1(10).Text(), QStringLiteral("900"));
    QCOMPARE(w->Text1(12).Text(), QStringLiteral("45.00"));
    QCOMPARE(w->Text1(23).Text(), QStringLiteral("900"));
    // 675 is three quarters of the new speed of 900.
    QCOMPARE(w->Text1(22).Text(), QStringLiteral("675"));
    // The callback refers to local variables of this test, so it is removed before they go out of
    // scope.
    RegisterDerateCalc({});
}

// Removes the obstacles to one command one at a time, so that each press meets the next refusal in
// the order in which the program checks them, until the window opens.
void TestMainWindowCommands::tablesAndPlotsRefusals()
{
    w = LoadedWindow();
    w->chkDoNotUseLSClr->setValue(vbUnchecked); // the Alternate Method in use; a new model has it checked
    // One counter serves both windows, so a later check that it is still 1 also shows that the
    // second window stayed shut.
    int opened = 0;
    RegisterToolWindow(QStringLiteral("frmTorqueEffort"), [&](QWidget*, bool) { ++opened; });
    RegisterToolWindow(QStringLiteral("frmMaxSolenoids"), [&](QWidget*, bool) { ++opened; });
    w->mnuTablesAndPlots(8).Press();
    QCOMPARE(Shown(), QStringList{QStringLiteral("Analyze model and THEN you can run these tables and plots.")});
    Analysed(*w);
    Answer();
    w->mnuTablesAndPlots(8).Press(); // flange-only and 5 degrees: only the first refusal
    QCOMPARE(Shown(), QStringList{QStringLiteral("Torque Effort not allowed for units with only Gas at Flange Rod Loads.")});
    w->chkOldRodLoads->setValue(vbUnchecked);
    // Repeated after each change of the inputs, so that the press is not refused for want of an
    // analysis.
    Analysed(*w);
    Answer();
    w->mnuTablesAndPlots(8).Press();
    QCOMPARE(Shown(), QStringList{QStringLiteral("Torque Effort only allowed when degree increments of Crank Angle set to 1 deg.")});
    w->Combo1(8).setListIndex(2);
    Analysed(*w);
    // The check reads the weights as typed, not the unit record's copy of
    // the last analysis.
    Kernel& k = w->Session.ModelKernel();
    k.NumThrows = 2;
    k.Unit(1).Throws(1).ConRodRecipWt = 120;
    k.Unit(1).Throws(2).ConRodRecipWt = 95;
    // The two sources disagree on throw 2: the unit record says 95 and the typed value is 0. A
    // refusal means that the typed one counts. Below, the values are swapped and the window opens.
    w->Session.TorqueEffort.ConRodRecipWt(1) = 120;
    w->Session.TorqueEffort.ConRodRecipWt(2) = 0;
    Answer();
    w->mnuTablesAndPlots(8).Press();
    QCOMPARE(Shown(), QStringList{QStringLiteral("All throws must have required weights entered, as well as crank offsets specified.")});
    k.Unit(1).Throws(2).ConRodRecipWt = 0;
    w->Session.TorqueEffort.ConRodRecipWt(2) = 95;
    w->mnuTablesAndPlots(8).Press();
    QCOMPARE(opened, 1);
    k.NumThrows = 0;

    w->SSTab1->setTab(0);
    Answer();
    w->mnuTablesAndPlots(2).Press(); // the Alternate Method is in use
    // The refusal also moves the user from tab 0 to tab 6.
    QCOMPARE(w->SSTab1->Tab(), 6);
    QCOMPARE(Shown().size(), 1);
    QCOMPARE(opened, 1);
}

// A command whose window is missing must not leave the steps that normally come before its opening
// half done, such as locking the results, changing tabs or marking the model as changed.
void TestMainWindowCommands::commandsOfWindowsNotBuiltSaySoAndChangeNothing()
{
    // Names no window of this test registers.
    w = LoadedWindow();
    const QString notAvailable = QStringLiteral("This window is not available in this version of Zolt.");
    // The name beside each command appears in the failure message, since the loop's checks would
    // otherwise look alike.
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"constraints", [this] { w->mnuMoreConstraints->Press(); }},
        {"tuning table", [this] { w->mnuDefineSSPercs->Press(); }},
        {"usability map", [this] { w->mnuTablesAndPlots(0).Press(); }},
        {"torque inputs", [this] { w->Command1(13).Press(); }},
    };
    for (const auto& [name, press] : commands) {
        // Each round starts from an analysed model with tab 6 in front, so one command's effects
        // cannot hide or cause a failure in the next.
        Analysed(*w);
        w->SSTab1->setTab(6);
        const int increments = w->Combo1(8).ListIndex();
        Answer();
        press();
        QVERIFY2(Shown() == QStringList{notAvailable}, name);
        QVERIFY2(w->SSTab1->TabEnabled(6) && w->SSTab1->Tab() == 6, name);
        QVERIFY2(!w->Session.ModelChanged, name);
        QCOMPARE(w->Combo1(8).ListIndex(), increments);
    }
}

void TestMainWindowCommands::unitConverterFallsBackToTheConversionWindow()
{
    w = LoadedWindow();
    int opened = 0;
    RegisterToolWindow(QStringLiteral("frmConversions"), [&](QWidget*, bool modal) {
        // A failure here returns from the callback only, but the test is still marked as failed.
        QVERIFY(!modal);
        ++opened;
    });
    w->mnuUnitsCalc->Press();
    w->mnuUnitsCalc->Press();
    QCOMPARE(opened, 2);
    // Two presses open the window twice and show the explanation once.
    QCOMPARE(Shown().size(), 1);
    QVERIFY(Shown().first().startsWith(QStringLiteral("Convert.exe was not found in the Zolt Directory.")));
    // No download is offered: the converter does not run here.
    QVERIFY(Shown().first().contains(QStringLiteral("not available on this system")));
    QVERIFY(!Shown().first().contains(QStringLiteral("download")));
    QCOMPARE(MsgBoxScript::Calls().first().header, QStringLiteral("Zolt Message:"));
}

void TestMainWindowCommands::smallCommandRefusals()
{
    w = LoadedWindow();
    w->mnuAddLiner->Press();
    QCOMPARE(Shown(), QStringList{QStringLiteral("You must define a stroke before you can use this option!")});

    // The VNR coefficients on a three-stage unit: refused, then tab 5 and locked results.
    Analysed(*w);
    w->Combo1(2).setListIndex(2);
    // The number of stages changed after the first analysis, so the model is set to analysed again
    // and the refusal can only be about the stages.
    Analysed(*w);
    w->mnuBetaCoeffs->setCaption(QStringLiteral("Define VNR Polynomial Coefficients"));
    Answer();
    w->mnuBetaCoeffs->Press();
    QCOMPARE(Shown(), QStringList{QStringLiteral("This method does not support units with more than two (2) stages.")});
    QCOMPARE(w->SSTab1->Tab(), 5);
    QVERIFY(!w->SSTab1->TabEnabled(6));

    // Revenue calculator: only after an analysis with flows in MMscfd.
    int revenues = 0;
    RegisterToolWindow(QStringLiteral("frmRevenues"), [&](QWidget*, bool) { ++revenues; });
    // The refusal above has just locked the results, so there is no valid flow to calculate with.
    w->mnuRevenueCalc->Press();
    QCOMPARE(revenues, 0);
    Analysed(*w);
    w->txtFlow->setText(QStringLiteral("12.5"));
    w->mnuShowRevCalc->Press();
    w->txtFlow->setText(QStringLiteral("14"));
    w->mnuRevenueCalc->Press();
    QCOMPARE(revenues, 2);
    QCOMPARE(Revenues().FlowMMscfd, 14.0f);
    // Each opening hands on the flow of the one before: 12.5 from the first command becomes the
    // previous value when the second opens with 14. Both menu commands share this record.
    QCOMPARE(Revenues().PrevFlowMMscfd, 12.5f);
    // The unit is read from the label, so changing its text is enough to have the command refused.
    w->Label6(12).setCaption(QStringLiteral("MMscmd"));
    w->mnuRevenueCalc->Press();
    QCOMPARE(revenues, 2);

    // Driver constraints from the Performance tab: tab 5 first, model changed after.
    w->SSTab1->setTab(6);
    w->Session.ModelChanged = false;
    // Starts at a number no tab has, so 5 proves both that the window opened and that the tab
    // changed first.
    int tabWhenOpened = -1;
    RegisterToolWindow(QStringLiteral("frmEngineLimits"), [&](QWidget*, bool modal) {
        QVERIFY(modal);
        tabWhenOpened = w->SSTab1->Tab();
    });
    w->menuEngineHP->Press();
    QCOMPARE(tabWhenOpened, 5);
    QVERIFY(w->Session.ModelChanged);

    Answer();
    w->mnuProceduresTuneCurves->Press();
    QCOMPARE(Shown(), QStringList{QStringLiteral("Missing support files! Please re-install Zolt.")});
}

void TestMainWindowCommands::makerLogoOpensTheSiteOfTheListedMaker()
{
    // A desktop without a browser: the failure message names the address.
    const QString bin = env->dir.path() + QStringLiteral("/bin");
    QDir().mkpath(bin);
    QFile opener(bin + QStringLiteral("/xdg-open"));
    QVERIFY(opener.open(QIODevice::WriteOnly));
    opener.write("#!/bin/sh\nexit 3\n");
    // Closing writes out the buffered script; a program file still open for writing also cannot be
    // run.
    opener.close();
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray savedPath = qgetenv("PATH");
    // Placed in front, so this script is found before any real opener and no browser starts during
    // the test.
    qputenv("PATH", bin.toLocal8Bit() + ":" + savedPath);

    w = LoadedWindow();
    QVERIFY(w->Combo1(0).ListCount() > 19);
    // Selects a maker, clicks the logo and cuts the address out of the failure message. Any other
    // message, or a different number of them, gives an empty string, which the checks below do not
    // accept as the program maker's address.
    auto site = [this](int listIndex) {
        w->Combo1(0).setListIndex(listIndex);
        Answer();
        w->Image6->Click.Raise();
        const QString prefix = QStringLiteral("Sorry, an active Internet connection was not found. Please visit ");
        const QString suffix = QStringLiteral(" for information on this OEM's products and services.");
        if (MsgBoxScript::Calls().size() != 1 || MsgBoxScript::Calls()[0].header != QStringLiteral("Zolt Message"))
            return QString();
        const QString text = MsgBoxScript::Calls()[0].text;
        if (!text.startsWith(prefix) || !text.endsWith(suffix))
            return QString();
        return text.mid(prefix.size(), text.size() - prefix.size() - suffix.size());
    };
    QStringList sites;
    // The results keep this order, not the list positions: sites[3] belongs to position 6,
    // sites[6] to position 19, sites[7] to position 5 and sites[8] to position 20.
    for (int i : {0, 1, 2, 6, 3, 4, 19, 5, 20})
        sites << site(i);
    // Put back before the comparisons below, as a failing one leaves the test at once.
    qputenv("PATH", savedPath);

    const QString own = sites[0], first = sites[1];
    QVERIFY(!own.isEmpty() && !first.isEmpty());
    QCOMPARE(sites[2], first); // positions 1, 2 and 6 share one maker's site
    QCOMPARE(sites[3], first);
    QCOMPARE(sites[7], own); // makers without a site: the program maker's
    QCOMPARE(sites[8], own);
    const QSet<QString> distinct{own, first, sites[4], sites[5], sites[6]};
    // A set drops duplicates, so five entries mean that the five addresses all differ.
    QCOMPARE(distinct.size(), 5);
}

// The argument has a fixed width: the name padded with blanks to 10 characters, then two digits
// for each of the three numbers. Thus 4, 11 and 13 give 041113, and the length is 16.
void TestMainWindowCommands::updaterArgument()
{
    QCOMPARE(frmMain::UpdaterArgument(1, 2, 3), QStringLiteral("ZOLT      010203"));
    QCOMPARE(frmMain::UpdaterArgument(1, 2, 3).size(), 16);
    QVERIFY(frmMain::UpdaterArgument(4, 11, 13).endsWith(QStringLiteral("041113")));
}

void TestMainWindowCommands::updateCommandStartsTheUpdaterAndCloses()
{
    // A stand-in updater that records how it was started.
    const QString updater = env->program + QStringLiteral("QorUpdate");
    WriteFile(updater, "#!/bin/sh\nprintf '%s' \"$#\" > \"$(dirname \"$0\")/count.txt\"\n"
                       "printf '%s' \"$1\" > \"$(dirname \"$0\")/argument.txt\"\n");
    QFile::setPermissions(updater, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    w = LoadedWindow();
    w->show();
    Answer({6});
    w->mnuVisitUpdate->Press();
    QCOMPARE(MsgBoxScript::Calls().size(), 1); // no unsaved changes: one question only
    QCOMPARE(MsgBoxScript::Calls().first().header, QStringLiteral("Zolt Update Message:"));
    // The updater runs as a separate process, so its files appear some time after the press. A
    // count of 1 shows that the blanks inside the argument did not split it into several.
    QTRY_COMPARE_WITH_TIMEOUT(ReadFile(env->program + QStringLiteral("count.txt")), QByteArray("1"), 60000);
    // Waiting for the full 16 characters avoids reading the file while it is still being written.
    QTRY_COMPARE_WITH_TIMEOUT(ReadFile(env->program + QStringLiteral("argument.txt")).size(), 16, 60000);
    QVERIFY(ReadFile(env->program + QStringLiteral("argument.txt")).startsWith("ZOLT      "));
    QVERIFY(!w->isVisible()); // the window closed through the user's close path
}

// Goes through the ways out one after the other in a single window. No updater is put into the
// program folder here, so the last attempt gets as far as starting it and fails.
void TestMainWindowCommands::updateCommandCanBeDeclinedOrFail()
{
    w = LoadedWindow();
    w->show();
    Answer({7}); // No at the first confirmation
    w->mnuVisitUpdate->Press();
    QCOMPARE(MsgBoxScript::Calls().size(), 1);
    w->Text1(0).setText(QStringLiteral("changed"));
    // The edit above makes the model unsaved, which adds a second question after the first
    // confirmation.
    Answer({6, 2}); // Yes, then Cancel at the unsaved-changes warning
    w->mnuVisitUpdate->Press();
    QCOMPARE(MsgBoxScript::Calls().size(), 2);
    QVERIFY(Shown().last().startsWith(QStringLiteral("Current changes have not been saved!")));
    // The edit still stands, so the warning comes again and OK goes past it.
    Answer({6, 1}); // the updater is not installed
    w->mnuVisitUpdate->Press();
    QCOMPARE(Shown().last(), QStringLiteral("Access to running the Update Program was prevented.\r\n\r\nTry again later."));
    // The window may close only once the updater has started; after a failed start the user keeps
    // the unsaved model.
    QVERIFY(w->isVisible());
}

// The test class is declared in a .cpp file, so the generated moc file is included right after
// this line. Without it the code behind Q_OBJECT would be missing at link time.
QTEST_MAIN(TestMainWindowCommands)
#include "tst_mainwindow_commands.moc"
