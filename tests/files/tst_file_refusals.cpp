// Files that are no model files: a named pipe, a device or a file far larger
// than any model is refused at once by Open, the command line and the
// imports, and the message says why; nothing waits on the file.
#include "PrivateTemp.h"
#include "mainwindow/MainWindowFixture.h"

#include "foundation/core/ReadFile.h"
#include "mainwindow/FileCommands.h"
#include "mainwindow/ModelFiles.h"
#include "mainwindow/frmMainControls.h"
#include "platform/CommonDialog.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

using namespace zolt;
using namespace zolt::testing;

namespace {

struct NotAModel {
    const char* name;  //!< the file's name without extension
    const char* cause; //!< a part of the message that says why
};

//! Makes each kind of wrong file with the extension `ext` in `folder`.
QStringList MakeWrongFiles(const QString& folder, const QString& ext, std::initializer_list<NotAModel> kinds)
{
    QStringList paths;
    for (const NotAModel& k : kinds) {
        const QString path = folder + QString::fromLatin1(k.name) + ext;
        const QByteArray local = QFile::encodeName(path);
        const QByteArray name(k.name);
        if (name == "pipe") {
            ::mkfifo(local.constData(), 0600);
        } else if (name == "zero") {
            ::symlink("/dev/zero", local.constData());
        } else {
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write("A004\r\n");
            f.close();
            QFile::resize(path, qint64(3) << 29); // 1.5 GB, but a hole on the disk
        }
        paths << path;
    }
    return paths;
}

constexpr std::initializer_list<NotAModel> Kinds = {
    {"pipe", "it is a named pipe, not a file"},
    {"zero", "it is a device, not a file"},
    {"huge", "it is 1.5 GB, far larger than any file of its kind"},
};

} // namespace

class TestFileRefusals : public QObject {
    Q_OBJECT
private slots:
    void init() { env = std::make_unique<MainWindowEnv>(); }
    void cleanup()
    {
        ReadFileFault = nullptr;
        w.reset();
        env.reset();
        FileDialogScript::Clear();
    }

    void openAndTheCommandLineRefuseAFileThatIsNoModel()
    {
        const QStringList paths = MakeWrongFiles(env->data, QStringLiteral(".zlt"), Kinds);
        w = LoadedWindow();
        int i = 0;
        for (const NotAModel& k : Kinds) {
            const QString& path = paths[i++];
            FileDialogScript::Push(path);
            Answer({2}); // Cancel on "Error loading file."
            OpenModelCommand(*w);
            const QString all = Shown().join(QStringLiteral("|"));
            QVERIFY2(all.contains(QStringLiteral("Error loading file.")) && all.contains(path)
                         && all.contains(QString::fromLatin1(k.cause)),
                     qPrintable(all));
            QVERIFY(w->Session.ModelFileName.isEmpty());
        }
        // The command line, a model and a kernel file.
        const QStringList kernel = MakeWrongFiles(env->data, QStringLiteral(".qkf"), {Kinds.begin()[0]});
        for (const QString& path : {paths[0], kernel[0]}) {
            w.reset();
            Answer({2});
            w = std::make_unique<frmMain>();
            w->Form_Load(path);
            const QString all = Shown().join(QStringLiteral("|"));
            QVERIFY2(all.contains(path) && all.contains(QStringLiteral("named pipe")), qPrintable(all));
        }
    }

    void importsRefuseAFileThatIsNoKernelOrViewerFile()
    {
        w = LoadedWindow();
        for (const QString& ext : {QStringLiteral(".qkf"), QStringLiteral(".zvf")}) {
            const QStringList paths = MakeWrongFiles(env->data, ext, Kinds);
            int i = 0;
            for (const NotAModel& k : Kinds) {
                const QString& path = paths[i++];
                w->Text1(0).setText(QStringLiteral("Unit on screen"));
                w->Session.ModelChanged = true;
                FileDialogScript::Push(path);
                Answer();
                if (ext == QStringLiteral(".qkf"))
                    ImportQorKernelFile(*w);
                else
                    ImportZoltViewerFile(*w);
                const QStringList shown = Shown();
                QVERIFY2(shown.size() >= 2, qPrintable(shown.join(QStringLiteral("|"))));
                QVERIFY2(shown.first().contains(path) && shown.first().contains(QString::fromLatin1(k.cause)),
                         qPrintable(shown.first()));
                QVERIFY(shown.last().contains(QStringLiteral("NOT loaded")));
                // Refused before the question about the unsaved model.
                QCOMPARE(w->Text1(0).Text(), QStringLiteral("Unit on screen"));
            }
        }
    }

    void importsSayWhyAFileCouldNotBeRead()
    {
        // A folder in place of the file, and a file without read permission
        // (shown through a read fault: the tests run as root).
        w = LoadedWindow();
        for (const QString& ext : {QStringLiteral(".qkf"), QStringLiteral(".zvf")}) {
            const QString folder = env->data + QStringLiteral("Folder") + ext;
            QVERIFY(QDir().mkpath(folder));
            const QString locked = env->data + QStringLiteral("Locked") + ext;
            {
                QFile f(locked);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write("A004\r\nUnit\r\n");
            }
            const std::string lockedPath = locked.toStdString();
            ReadFileFault = [lockedPath](const std::string& path) { return path == lockedPath ? EACCES : 0; };
            const std::pair<QString, const char*> cases[] = {{folder, "it is a folder, not a file"},
                                                             {locked, "you have no permission to read it"}};
            for (const auto& [path, cause] : cases) {
                w->Text1(0).setText(QStringLiteral("Unit on screen"));
                w->Session.ModelChanged = true;
                FileDialogScript::Push(path);
                Answer();
                if (ext == QStringLiteral(".qkf"))
                    ImportQorKernelFile(*w);
                else
                    ImportZoltViewerFile(*w);
                const QStringList shown = Shown();
                QVERIFY2(shown.size() >= 2, qPrintable(shown.join(QStringLiteral("|"))));
                QVERIFY2(shown.first().contains(path) && shown.first().contains(QString::fromLatin1(cause)),
                         qPrintable(shown.first()));
                QVERIFY(shown.last().contains(QStringLiteral("NOT loaded")));
                QCOMPARE(w->Text1(0).Text(), QStringLiteral("Unit on screen"));
            }
            ReadFileFault = nullptr;
        }
        // A folder chosen as a locked model file.
        const QString folder = env->data + QStringLiteral("Folder.zltx");
        QVERIFY(QDir().mkpath(folder));
        w->Text1(0).setText(QStringLiteral("Unit on screen"));
        FileDialogScript::Push(folder);
        Answer({2}); // Cancel on "Error loading file."
        ImportZoltLockedFile(*w);
        const QString all = Shown().join(QStringLiteral("|"));
        QVERIFY2(all.contains(QStringLiteral("Error loading file.")) && all.contains(folder)
                     && all.contains(QStringLiteral("it is a folder, not a file")),
                 qPrintable(all));
        QCOMPARE(w->Text1(0).Text(), QStringLiteral("Unit on screen"));
    }

    void aFolderInPlaceOfTheAutoSavedModelSaysWhy()
    {
        QVERIFY(QDir().mkpath(env->data + QStringLiteral("AutoSaved.zlt")));
        Answer({6, 2}); // Yes, load it; then Cancel on "Error loading file."
        w = std::make_unique<frmMain>();
        w->Form_Load(QString());
        const QStringList shown = Shown();
        QVERIFY2(shown.size() >= 2, qPrintable(shown.join(QStringLiteral("|"))));
        QVERIFY2(shown[1].contains(QStringLiteral("AutoSaved.zlt")) && shown[1].contains(QStringLiteral("it is a folder, not a file")),
                 qPrintable(shown[1]));
        // Nothing was recovered: the new model on the screen is not changed.
        QVERIFY(!w->Session.ModelChanged);
    }

    void sideFilesThatAreNoFilesDoNotHoldTheWindow()
    {
        // A pipe in place of the recent-file list at start, and of the unit
        // picture beside a model that is opened.
        ::mkfifo(QFile::encodeName(env->data + QStringLiteral("QuickLoad.DAT")).constData(), 0600);
        w = LoadedWindow();
        QVERIFY(w->RecentFiles[0].isEmpty());
        const QString model = env->data + QStringLiteral("Station.zlt");
        w->Text1(0).setText(QStringLiteral("Station"));
        QVERIFY(WriteModelFile(*w, model));
        ::mkfifo(QFile::encodeName(env->data + QStringLiteral("Station.BMP")).constData(), 0600);
        w->Text1(0).setText(QString());
        w->Session.ModelChanged = false;
        FileDialogScript::Push(model);
        Answer();
        OpenModelCommand(*w);
        QCOMPARE(Shown(), QStringList());
        QCOMPARE(w->Text1(0).Text(), QStringLiteral("Station"));
    }

private:
    std::unique_ptr<MainWindowEnv> env;
    std::unique_ptr<frmMain> w;
};

QTEST_MAIN(TestFileRefusals)
#include "tst_file_refusals.moc"
