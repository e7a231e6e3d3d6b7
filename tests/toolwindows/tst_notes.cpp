// The notes window: public notes handed back, private notes kept whole in
// UTF-8 beside the model, older single-byte files still read, and a failed
// save that says so and keeps the text.
#include "foundation/QorMsgBox.h"
#include "foundation/core/ReadFile.h"
#include "toolwindows/reference/NotesSideFile.h"
#include "toolwindows/reference/frmNotes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

using namespace zolt;

namespace {
constexpr int Yes = 6, No = 7;

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& b)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(b);
}
} // namespace

class NotesWindow : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString model() const { return dir.path() + QStringLiteral("/Station 4.zlt"); }
    QString side() const { return dir.path() + QStringLiteral("/Station 4.dat"); }

private slots:
    void init()
    {
        MsgBoxScript::Clear();
        ReadFileFault = nullptr;
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::System))
            QFile::remove(dir.filePath(name));
    }

    void sideFileName()
    {
        QCOMPARE(NotesSideFile(QStringLiteral("  C:/Units/Station 4.zlt ")), QStringLiteral("C:/Units/Station 4.dat"));
        QCOMPARE(NotesSideFile(QStringLiteral("   ")), QString());
    }

    void roundTripKeepsEverything()
    {
        // Non-ASCII text, line breaks and far more than 65,000 bytes.
        QString text = QStringLiteral("Ölkühler geprüft – 3 °C\nSecond line: ±5 %, Ω\n");
        while (text.toUtf8().size() < 70000)
            text += QStringLiteral("Reading at 1450 rpm, Pd 1025 psig; valves checked.\n");
        {
            frmNotes w(QStringLiteral("public"), QStringLiteral(" ") + model(), nullptr);
            w.Text2->setText(text);
            w.accept();
        }
        const QByteArray onDisk = Bytes(side());
        QVERIFY(onDisk.startsWith(QStringLiteral("Ölkühler geprüft – 3 °C\r\nSecond").toUtf8()));
        QVERIFY(onDisk.size() > 70000);
        frmNotes again(QString(), model(), nullptr);
        QCOMPARE(again.Text2->Text(), text);
    }

    void privateNotesAreReadableByTheirOwnerOnly()
    {
        // A new side file, and one an older version left readable by all.
        for (const bool existed : {false, true}) {
            QFile::remove(side());
            if (existed) {
                Write(side(), "old notes");
                QFile::setPermissions(side(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                  | QFileDevice::ReadOther);
            }
            {
                frmNotes w(QString(), model(), nullptr);
                w.Text2->setText(QStringLiteral("private"));
                w.accept();
            }
            QCOMPARE(Bytes(side()), QByteArray("private"));
            QCOMPARE(QFile::permissions(side()) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
    }

    void legacySingleByteFileReads()
    {
        // Windows-1252: "Zürich €5 – ok" with CR LF.
        Write(side(), QByteArray("Z\xFCrich \x80" "5 \x96 ok\r\nline 2"));
        frmNotes w(QString(), model(), nullptr);
        QCOMPARE(w.Text2->Text(), QStringLiteral("Zürich €5 – ok\nline 2"));
        w.Text2->setText(w.Text2->Text() + QStringLiteral("!"));
        w.accept(); // saved back in UTF-8
        QCOMPARE(Bytes(side()), QStringLiteral("Zürich €5 – ok\r\nline 2!").toUtf8());
    }

    void notesAreWrittenOnlyWhenChanged()
    {
        // A file of that name from an older version or another program is
        // left byte for byte when the window is opened and closed.
        const QByteArray other = QByteArray("\x01\x02 data of another program \xFF\xFE\r\n").repeated(15);
        Write(side(), other);
        QFile::setPermissions(side(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        {
            frmNotes w(QString(), model(), nullptr);
            w.accept();
        }
        QCOMPARE(Bytes(side()), other);
        QVERIFY(QFile::permissions(side()) & QFileDevice::ReadOther);
        // Typed and typed back is no change either; a change is written.
        {
            frmNotes w(QString(), model(), nullptr);
            const QString read = w.Text2->Text();
            w.Text2->setText(read + QStringLiteral("x"));
            w.Text2->setText(read);
            w.reject();
        }
        QCOMPARE(Bytes(side()), other);
        {
            frmNotes w(QString(), model(), nullptr);
            w.Text2->setText(QStringLiteral("mine"));
            w.accept();
        }
        QCOMPARE(Bytes(side()), QByteArray("mine"));
    }

    void aModelNamedLikeItsNotesIsNeverWrittenOver()
    {
        // The notes file is the model's name with "dat" for its last three
        // letters: a model saved as "....dat" (in either case) would be its
        // own notes file.  The private notes stay shut, with a message, and
        // the model is neither read as notes nor written.
        for (const char* name : {"/Unit 7.dat", "/Unit 7.DAT", "/Unit 7.Dat"}) {
            const QString modelFile = dir.path() + QString::fromLatin1(name);
            const QByteArray model = QByteArray("model line\r\n").repeated(400);
            QFile::remove(dir.path() + QStringLiteral("/Unit 7.dat"));
            Write(modelFile, model);
            MsgBoxScript::Clear();
            MsgBoxScript::Push(1);
            {
                frmNotes w(QStringLiteral("public"), modelFile, nullptr);
                w.show();
                QCOMPARE(MsgBoxScript::Calls().size(), 1);
                const QString said = MsgBoxScript::Calls().front().text;
                QVERIFY2(said.contains(QStringLiteral("model file itself")) && said.contains(QStringLiteral(".zlt")),
                         qPrintable(said));
                QVERIFY(w.Text2->Text().isEmpty());
                QVERIFY(!w.Text2->isEnabled());
                w.Text2->setText(QStringLiteral("typed anyway"));
                w.accept();
            }
            QCOMPARE(Bytes(modelFile), model);
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
            QFile::remove(modelFile);
        }
    }

    void whenTheSideFileIsWritten()
    {
        QString handedBack;
        // Untitled model: private notes disabled, nothing written, public notes still handed back.
        {
            frmNotes w(QStringLiteral("old"), QStringLiteral("  "), nullptr);
            w.SetPublicNotes = [&](const QString& t) { handedBack = t; };
            w.Form_Activate();
            QVERIFY(!w.Text2->isEnabled());
            w.Text1->setText(QStringLiteral("new public"));
            w.accept();
        }
        QCOMPARE(handedBack, QStringLiteral("new public"));
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
        // No side file and only blanks typed: none is created.  A line
        // break is not a blank: it is kept like any other text.
        {
            frmNotes w(QString(), model(), nullptr);
            w.Form_Activate();
            QVERIFY(w.Text2->isEnabled());
            w.Text2->setText(QStringLiteral("   "));
            w.reject();
        }
        QVERIFY(!QFile::exists(side()));
        {
            frmNotes w(QString(), model(), nullptr);
            w.Text2->setText(QStringLiteral("  \n "));
            w.reject();
        }
        QCOMPARE(Bytes(side()), QByteArray("  \r\n "));
        QFile::remove(side());
        // Cleared notes leave an empty file, not none.
        Write(side(), "old notes");
        {
            frmNotes w(QString(), model(), nullptr);
            w.Text2->setText(QString());
            w.reject();
        }
        QVERIFY(QFile::exists(side()));
        QCOMPARE(Bytes(side()).size(), 0);
    }

    void failedSaveSaysSoAndKeepsTheText()
    {
        // A folder where the side file should be: the save cannot succeed.
        QVERIFY(QDir().mkpath(side()));
        frmNotes w(QString(), model(), nullptr);
        w.show();
        w.Text2->setText(QStringLiteral("precious"));
        MsgBoxScript::Push(No);
        w.reject();
        QCOMPARE(MsgBoxScript::Calls().size(), 1);
        const QString said = MsgBoxScript::Calls().front().text;
        QVERIFY(said.contains(QStringLiteral("could not be saved")));
        // The cause, in the desktop's language, not "Unknown error".
        QVERIFY2(said.contains(QString::fromLocal8Bit(std::strerror(EISDIR))), qPrintable(said));
        QVERIFY(w.isVisible());
        QCOMPARE(w.Text2->Text(), QStringLiteral("precious"));
        MsgBoxScript::Push(Yes); // the user gives up on them
        w.reject();
        QVERIFY(!w.isVisible());
        QDir(side()).removeRecursively();
    }

    void aSideFileThatIsNoNotesIsRefusedAndLeftAlone()
    {
        // A named pipe would hold the window forever; a file far larger than
        // any notes would fill the memory; notes without read permission
        // (shown through a read fault: the tests run as root) would open
        // empty and be emptied on closing.  None is read, the message says
        // why, and closing the window writes nothing over them.
        struct Case {
            const char* name;
            const char* cause;
        };
        for (const Case& c : {Case{"pipe", "named pipe"}, Case{"huge", "far larger"},
                              Case{"unreadable", "you have no permission to read it"}}) {
            QFile::remove(side());
            const std::string sidePath = side().toStdString();
            ReadFileFault = nullptr;
            if (QByteArray(c.name) == "pipe") {
                QCOMPARE(::mkfifo(QFile::encodeName(side()).constData(), 0600), 0);
            } else if (QByteArray(c.name) == "unreadable") {
                Write(side(), "private notes");
                ReadFileFault = [sidePath](const std::string& path) { return path == sidePath ? EACCES : 0; };
            } else {
                Write(side(), "notes");
                QVERIFY(QFile::resize(side(), qint64(SideFileLimit) + 1));
            }
            MsgBoxScript::Clear();
            MsgBoxScript::Push(1);
            {
                frmNotes w(QString(), model(), nullptr);
                w.show();
                QCOMPARE(MsgBoxScript::Calls().size(), 1);
                const QString said = MsgBoxScript::Calls().front().text;
                QVERIFY2(said.contains(side()) && said.contains(QString::fromLatin1(c.cause)), qPrintable(said));
                QVERIFY(w.Text2->Text().isEmpty());
                QVERIFY(!w.Text2->isEnabled());
                w.accept();
            }
            QCOMPARE(MsgBoxScript::Calls().size(), 1);
            ReadFileFault = nullptr;
            const QFileInfo after(side());
            if (QByteArray(c.name) == "pipe")
                QVERIFY(!after.isFile() && after.exists());
            else if (QByteArray(c.name) == "unreadable")
                QCOMPARE(Bytes(side()), QByteArray("private notes"));
            else
                QCOMPARE(after.size(), qint64(SideFileLimit) + 1);
        }
        QFile::remove(side());
    }
};

QTEST_MAIN(NotesWindow)
#include "tst_notes.moc"
