// The update applet against a local https server that each test starts.
#include "updater/NetGrab.h"
#include "updater/frmMain.h"

#include "FileSizeLimit.h"
#include "LocalHttpsServer.h"

#include <QCryptographicHash>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

using namespace zolt::updater;

namespace {

QByteArray Sha256Hex(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

// Builds the version file's first line from the installer itself, so size and checksum agree with
// it unless a test changes the served bytes afterwards. For version 02.05.08 and the ten bytes of
// "#!/bin/sh\n" it gives "02.05.08 10 ", then 64 hex digits and a line end.
QByteArray VersionLine(const QByteArray& version, const QByteArray& installer)
{
    return version + " " + QByteArray::number(installer.size()) + " " + Sha256Hex(installer) + "\r\n";
}

const QString VersionPath = QStringLiteral("/updates/zolt.txt");
const QString InstallerPath = QStringLiteral("/zolt/Zolt_Update.exe");

//! Private download folders the applet left in the temporary folder.
QStringList DownloadFolders()
{
    // This looks at the whole temporary folder, so a folder left by an earlier test or another
    // process counts too. A test that leaves one behind has to remove it.
    return QDir(QDir::tempPath()).entryList({QStringLiteral("QorUpdate-*")}, QDir::Dirs);
}

} // namespace

// The certificates and the folder last for the whole run, while prompts_ and answers_ start empty
// for each test. The tests read their results right after Command1->click(), so they count on that
// call not returning before the whole check is over. The server shares the thread and answers from
// the event loop that runs inside the click.
class TestQorUpdate : public QObject {
    Q_OBJECT

    TestCertificate trusted_;
    // Made with the same command and for the same address as trusted_, so a refusal of this one
    // comes down to trust and not to a wrong name.
    TestCertificate untrusted_;
    QTemporaryDir folder_; //!< the applet's folder and the current folder
    QList<Prompt> prompts_;
    // Taken from the front, one for each box shown, so the order has to follow the order of the
    // applet's questions.
    QList<QMessageBox::StandardButton> answers_;

    //! An applet window started with version 02.05.07, answering from answers_.
    std::unique_ptr<frmMain> Applet(const UpdateSettings& settings,
                                    const QString& commandLine = QStringLiteral("ZOLT      020507"))
    {
        auto w = std::make_unique<frmMain>(commandLine, settings, folder_.path());
        w->PauseMs = 0;
        // Replaces the applet's message box, so no test waits for a user. Once answers_ is used up
        // a box gets Ok, which is why the tests queue answers for questions but not for a closing
        // error message.
        w->MsgBox = [this](const Prompt& p) {
            prompts_ << p;
            return answers_.isEmpty() ? QMessageBox::Ok : answers_.takeFirst();
        };
        // The window has to be shown here, or the later checks that it closed, which use
        // isVisible, would hold without the applet doing anything.
        w->show();
        return w;
    }
    // The first address is where the version file is fetched, the second is the web site that
    // holds the installer. Here one server plays both parts.
    static UpdateSettings At(const LocalHttpsServer& server) { return {server.Base(), server.Base()}; }
    QStringList Texts() const
    {
        QStringList t;
        for (const Prompt& p : prompts_)
            t << p.text;
        return t;
    }

private slots:
    void initTestCase()
    {
        trusted_ = MakeTestCertificate();
        untrusted_ = MakeTestCertificate();
        QVERIFY2(!trusted_.certificate.isNull() && !untrusted_.certificate.isNull(), "openssl could not make a certificate");
        QVERIFY(QSslSocket::supportsSsl());
        // Only the first certificate is trusted, as a real server's would be.
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        // The default configuration has to be changed before any applet or NetGrab makes its first
        // connection, because connections take their trusted certificates from it.
        conf.addCaCertificate(trusted_.certificate);
        QSslConfiguration::setDefaultConfiguration(conf);
        // The current folder is set apart from the temporary download folder, so the tests can
        // tell in which of the two an installer ran.
        QDir::setCurrent(folder_.path());
    }

    // Qt Test calls this before each test function and each data row, so the exact prompt counts
    // in the tests start from zero. A loop inside one test has to clear prompts_ itself.
    void init()
    {
        prompts_.clear();
        answers_.clear();
    }

    void newerVersionIsDownloadedCheckedAndRun()
    {
        // The installer records where it ran; files the old applet deleted stay.
        const QString marker = folder_.filePath(QStringLiteral("ran.txt"));
        // A shell script stands for the installer: the system runs it by its first line whatever
        // the file is called, and pwd writes the working folder to the marker.
        const QByteArray installer = "#!/bin/sh\npwd > '" + marker.toUtf8() + "'\n";
        QFile::remove(marker);
        // Both files are created empty in the applet's folder. The size check at the end of the
        // test would notice if the download had been written over Zolt_Update.exe there.
        for (const char* keep : {"ZOLT", "Zolt_Update.exe"}) {
            QFile f(folder_.filePath(QLatin1String(keep)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        LocalHttpsServer server(trusted_);
        QVERIFY(server.IsListening());
        // The text after the first line end must not disturb the reading of version, size and
        // checksum.
        server.Serve(VersionPath, {VersionLine("02.05.08", installer) + "further lines\r\n"});
        server.Serve(InstallerPath, {installer});

        auto w = Applet(At(server));
        QStringList progress;
        // Qt calls slots in the order they were connected, so this one reads the label after the
        // slots connected earlier have had their turn at it.
        connect(w->NetGrab1, &NetGrab::DownloadProgress, this, [&] { progress << w->lblStatus->text(); });
        // The question comes a while after the installer was saved, and the
        // window keeps answering in that while.
        w->PauseMs = 200;
        QElapsedTimer sinceSaved;
        bool answeredMeanwhile = false;
        connect(w->NetGrab1, &NetGrab::DownloadComplete, this, [&] {
            // DownloadComplete comes once for the version file and once for the installer; two
            // requested paths mark the second. The zero timer can only fire if an event loop runs
            // during the pause, so it shows that the window was not blocked.
            if (server.Requested().size() == 2) {
                sinceSaved.start();
                QTimer::singleShot(0, this, [&] { answeredMeanwhile = true; });
            }
        });
        qint64 waited = -1;
        bool answeredBeforeQuestion = false;
        // The recorder set up by Applet is copied before MsgBox is replaced. The new function
        // measures first and then passes the prompt on, so prompts_ and answers_ work as in the
        // other tests.
        const auto answer = w->MsgBox;
        w->MsgBox = [&](const Prompt& p) {
            if (p.text == QStringLiteral("File downloaded. Run the update?")) {
                waited = sinceSaved.elapsed();
                answeredBeforeQuestion = answeredMeanwhile;
            }
            return answer(p);
        };
        answers_ = {QMessageBox::Yes, QMessageBox::Yes};
        w->Command1->click();
        // Twenty milliseconds below the pause allow for timers that fire a little early. If the
        // question was never asked, waited is still -1 and the check fails as well.
        QVERIFY2(waited >= 180, qPrintable(QString::number(waited)));
        QVERIFY(answeredBeforeQuestion);

        // The whole list is compared before prompts_[0] is used: a failed QCOMPARE leaves the
        // function, so the index below cannot run past an empty list.
        QCOMPARE(Texts(), (QStringList{"Newer version (ver: 02.05.08) is available. Download it?",
                                       "File downloaded. Run the update?"}));
        QCOMPARE(prompts_[0].defaultButton, QMessageBox::Yes);
        QCOMPARE(prompts_[0].title, QStringLiteral("QorUpdate"));
        QCOMPARE(server.Requested(), (QStringList{VersionPath, InstallerPath}));
        QVERIFY(!progress.isEmpty());
        QVERIFY(progress.last().startsWith(QStringLiteral("Kb Downloaded: ")));
        QVERIFY(progress.last().endsWith(QStringLiteral(" (Out of ") + FormatKb(installer.size()) + ")"));
        QCOMPARE(w->lblStatus->text(), QStringLiteral("Download Complete: ") + FormatKb(installer.size()));
        // The installer's download was bounded in time by its announced size.
        QCOMPARE(w->NetGrab1->TimeLimit(), DownloadTimeLimitMs(installer.size()));

        // It ran from a private temporary folder, and the applet ended.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker) && QFileInfo(marker).size() > 0, 60000);
        QFile ran(marker);
        QVERIFY(ran.open(QIODevice::ReadOnly));
        const QString ranIn = QString::fromUtf8(ran.readAll()).trimmed();
        QVERIFY2(ranIn.startsWith(QDir::tempPath() + QStringLiteral("/QorUpdate-")), qPrintable(ranIn));
        // The mask keeps only the three permission bits for other users, and none of them may be
        // set.
        QCOMPARE(QFileInfo(ranIn).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther), 0);
        QVERIFY(!w->isVisible());
        QVERIFY(QFile::exists(folder_.filePath(QStringLiteral("ZOLT"))));
        QVERIFY(QFile::exists(folder_.filePath(QStringLiteral("Zolt_Update.exe"))));
        QCOMPARE(QFileInfo(folder_.filePath(QStringLiteral("Zolt_Update.exe"))).size(), 0);
        // The applet ended while the installer ran from this folder, so the test removes it.
        // Otherwise the later checks that DownloadFolders is empty would fail.
        QDir(ranIn).removeRecursively();
    }

    void anUnreadInstalledVersionIsNamed()
    {
        // A command line whose version is not digits compares as 01.00.00:
        // the question says so instead of offering the update as newer.
        const QByteArray installer = "#!/bin/sh\n";
        LocalHttpsServer server(trusted_);
        // No reply is set for the installer's path, as the No below has to end the check before
        // anything more is fetched.
        server.Serve(VersionPath, {VersionLine("2.5.7", installer)});
        auto w = Applet(At(server), QStringLiteral("ZOLT      0x0507"));
        answers_ = {QMessageBox::No};
        w->Command1->click();
        // The version is quoted in capitals although it was passed as 0x0507, so the expected text
        // follows the applet's upper-case form. The server's version is shown as served, without
        // added zeros.
        QCOMPARE(Texts(), QStringList{"The installed version could not be read from the command line (\"0X0507\"); it "
                                      "was taken as 01.00.00.\n\nNewer version (ver: 2.5.7) is available. Download it?"});
        QVERIFY(w->Command1->isEnabled() && w->isVisible());
    }

    void sameVersionSaysNoNewUpdate()
    {
        const QByteArray installer = "#!/bin/sh\n";
        LocalHttpsServer server(trusted_);
        // The applet was started with 020507, so 2.5.7 is equal only if the parts are compared as
        // numbers: 02 with 2, 05 with 5 and 07 with 7.
        server.Serve(VersionPath, {VersionLine("2.5.7", installer)});
        auto w = Applet(At(server));
        answers_ = {QMessageBox::No};
        w->Command1->click();
        QCOMPARE(w->lblStatus->text(), QStringLiteral("No new update found."));
        QCOMPARE(Texts(), QStringList{"You already have the most current software version installed!\n\nRun update anyways?"});
        QCOMPARE(prompts_[0].defaultButton, QMessageBox::No);
        QCOMPARE(server.Requested(), QStringList{VersionPath});
        QVERIFY(w->Command1->isEnabled() && w->Command2->isEnabled() && w->isVisible());
        // The installer size read by the first check is not the version
        // file's: a second check's version-file progress shows no size.
        QStringList progress;
        connect(w->NetGrab1, &NetGrab::DownloadProgress, this, [&] { progress << w->lblStatus->text(); });
        // The first check used up the earlier answer. Without a new one the box would get Ok
        // instead of No.
        answers_ = {QMessageBox::No};
        w->Command1->click();
        QVERIFY(!progress.isEmpty());
        QVERIFY2(!progress.first().contains(QStringLiteral("Out of")), qPrintable(progress.first()));
        // A dialog's frame, fixed, with a close box only: window managers
        // give a plain window minimise and maximise whatever it asks.
        QCOMPARE(w->windowType(), Qt::Dialog);
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QVERIFY(!(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    }

    void badDownloadsAreRefused_data()
    {
        // damage picks a case of the switch in the test, message is how the second prompt must
        // begin, and cause is a phrase it must contain. Damage found after a complete download and
        // a failed download begin differently.
        QTest::addColumn<int>("damage");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("cause");
        const QString damaged = QStringLiteral("The downloaded update file is damaged or incomplete");
        const QString failed = QStringLiteral("Downloading file(s) from ");
        QTest::newRow("tampered") << 0 << damaged << "SHA-256";
        QTest::newRow("short, announced as such") << 1 << damaged << "bytes were received";
        QTest::newRow("connection cut") << 2 << failed << "The network reported an error.";
        QTest::newRow("longer than announced") << 3 << failed << "The server sent more than";
    }
    void badDownloadsAreRefused()
    {
        QFETCH(int, damage);
        QFETCH(QString, message);
        QFETCH(QString, cause);
        const QByteArray installer = "#!/bin/sh\necho this must not run\n";
        QByteArray served = installer;
        qint64 announced = -1;
        switch (damage) {
        // The installer has 33 bytes, and index 12 is the h of echo. The length stays 33, so only
        // the checksum can tell the files apart.
        case 0: served[12] = 'X'; break;
        // 28 bytes are served with a Content-Length of 28, so the transfer itself succeeds and
        // only the 33 in the version file shows that something is missing.
        case 1: served.chop(5); break;
        // Content-Length stays at 33 while 28 bytes are sent and the connection closes, so here it
        // is the network layer that reports the failure.
        case 2: served.chop(5), announced = installer.size(); break;
        // 37 bytes go out with a Content-Length of 37. What they exceed is the 33 announced in the
        // version file, not the header.
        case 3: served += "more"; break;
        }
        LocalHttpsServer server(trusted_);
        server.Serve(VersionPath, {VersionLine("02.05.08", installer)});
        server.Serve(InstallerPath, {served, announced});
        auto w = Applet(At(server));
        // The second Yes would start the file if the run question were ever asked. In a correct
        // run the refusal takes it instead.
        answers_ = {QMessageBox::Yes, QMessageBox::Yes};
        w->Command1->click();

        QCOMPARE(prompts_.size(), 2); // the offer, then the refusal; never "Run the update?"
        QVERIFY2(prompts_[1].text.startsWith(message), qPrintable(prompts_[1].text));
        QVERIFY2(prompts_[1].text.contains(cause), qPrintable(prompts_[1].text));
        QVERIFY2(!w->lblStatus->text().startsWith(QStringLiteral("Download Complete")), qPrintable(w->lblStatus->text()));
        if (message.startsWith(QStringLiteral("Downloading file(s) from ")))
            QCOMPARE(w->lblStatus->text(), QStringLiteral("Download failed."));
        QVERIFY(DownloadFolders().isEmpty());
        QVERIFY(w->Command1->isEnabled() && w->Command2->isEnabled() && w->isVisible());
    }

    void installerThatCannotStartIsReported()
    {
        // The text has no #! line and no program header, and its size and checksum match. It
        // passes the download checks and fails only when the system tries to start it.
        const QByteArray installer = "not a program for this system";
        LocalHttpsServer server(trusted_);
        server.Serve(VersionPath, {VersionLine("02.05.08", installer)});
        server.Serve(InstallerPath, {installer});
        auto w = Applet(At(server));
        answers_ = {QMessageBox::Yes, QMessageBox::Yes};
        w->Command1->click();
        // The offer, the run question and the failure message. The third is past the end of
        // answers_ and gets Ok.
        QCOMPARE(Texts().size(), 3);
        // The message names the file that did not start and the system's cause.
        QVERIFY2(Texts().last().startsWith(QStringLiteral("The update could not be started.\n\n") + QDir::tempPath()
                                           + QStringLiteral("/QorUpdate-")),
                 qPrintable(Texts().last()));
        QVERIFY2(Texts().last().contains(QStringLiteral("Zolt_Update.exe\n")), qPrintable(Texts().last()));
        // On Linux the system's text for such a file is "Exec format error"; the check looks for
        // one word of it, in upper or lower case.
        QVERIFY2(Texts().last().contains(QStringLiteral("format"), Qt::CaseInsensitive), qPrintable(Texts().last()));
        QVERIFY(DownloadFolders().isEmpty());
        QVERIFY(w->Command1->isEnabled() && w->isVisible());
    }

    void aSaveCutShortByAFullDiskIsNeverRun()
    {
        // The script would run its first lines even when cut after 4096 bytes.
        const QString marker = folder_.filePath(QStringLiteral("truncated-ran.txt"));
        QByteArray installer = "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n";
        // Pads the script to 8000 bytes with one long comment line. The 3 stands for the "# " in
        // front and the line end behind, and the touch command stays well inside the first 4096
        // bytes.
        installer += "# " + QByteArray(8000 - installer.size() - 3, 'p') + "\n";
        QCOMPARE(installer.size(), 8000);
        QFile::remove(marker);
        LocalHttpsServer server(trusted_);
        server.Serve(VersionPath, {VersionLine("02.05.08", installer)});
        server.Serve(InstallerPath, {installer});
        auto w = Applet(At(server));
        answers_ = {QMessageBox::Yes, QMessageBox::Yes};
        {
            // The braces end nearlyFull's life right after the click, so the checks below and the
            // test's own output are not written under the limit.
            zolt::test::FileSizeLimit nearlyFull(4096);
            w->Command1->click();
        }
        QCOMPARE(prompts_.size(), 2); // the offer, then why it was not saved
        QVERIFY2(prompts_[1].text.startsWith(QStringLiteral("The update file could not be saved in the temporary folder")),
                 qPrintable(prompts_[1].text));
        QVERIFY2(prompts_[1].text.contains(QStringLiteral("larger than the disk allows")), qPrintable(prompts_[1].text));
        // Nothing was started: the applet, which ends once the installer
        // runs, is still up below.
        QVERIFY(!QFile::exists(marker));
        QVERIFY(DownloadFolders().isEmpty());
        QVERIFY(w->Command1->isEnabled() && w->isVisible());
    }

    void malformedVersionFileIsRefused_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("cause");
        // Two fields where three are needed: version and size are there, the checksum is not.
        QTest::newRow("no checksum") << QByteArray("02.05.08 512\r\n") << QStringLiteral("separated by blanks");
        // Nothing received is no answer either: the check says so rather
        // than ending at "Download Complete: 0.00 Kb".
        QTest::newRow("empty") << QByteArray() << QStringLiteral("The version file is empty.");
    }

    void malformedVersionFileIsRefused()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, cause);
        LocalHttpsServer server(trusted_);
        server.Serve(VersionPath, {file});
        auto w = Applet(At(server));
        w->Command1->click();
        QCOMPARE(prompts_.size(), 1);
        QVERIFY(prompts_[0].text.startsWith(QStringLiteral("The update information on the server could not be read")));
        QVERIFY2(prompts_[0].text.contains(cause), qPrintable(prompts_[0].text));
        // No earlier status text may stay in the window once the version file has been refused.
        QVERIFY(w->lblStatus->text().isEmpty());
        QCOMPARE(server.Requested(), QStringList{VersionPath});
        QVERIFY(w->Command1->isEnabled());
    }

    void plainHttpIsRefused_data()
    {
        QTest::addColumn<bool>("plainServer");
        QTest::addColumn<bool>("plainSite");
        QTest::newRow("update server") << true << false;
        QTest::newRow("web site") << false << true;
    }
    void plainHttpIsRefused()
    {
        QFETCH(bool, plainServer);
        QFETCH(bool, plainSite);
        const QByteArray installer = "#!/bin/sh\n";
        LocalHttpsServer server(trusted_);
        server.Serve(VersionPath, {VersionLine("02.05.08", installer)});
        server.Serve(InstallerPath, {installer});
        // It listens but never answers. Its only use is to show whether the applet tried to
        // connect to the plain address at all.
        QTcpServer plain;
        QVERIFY(plain.listen(QHostAddress::LocalHost, 0));
        const QString plainBase = QStringLiteral("http://127.0.0.1:%1").arg(plain.serverPort());
        auto w = Applet({plainServer ? plainBase : server.Base(), plainSite ? plainBase : server.Base()});
        // With a plain update server the refusal is the first box and takes this answer. With a
        // plain web site the version file is still read, so the offer can come first, and the
        // checks below look at the last prompt.
        answers_ = {QMessageBox::Yes};
        w->Command1->click();
        QVERIFY2(Texts().last().startsWith(QStringLiteral("Updates are only fetched from secure (https://) addresses.")),
                 qPrintable(Texts().last()));
        QCOMPARE(server.Requested(), plainServer ? QStringList() : QStringList{VersionPath});
        // A connection attempt would reach plain only through the event loop. Without this call
        // the next check could hold merely because the event had not been delivered yet.
        QCoreApplication::processEvents();
        QVERIFY(!plain.hasPendingConnections());

        // The browser button does not open a plain address either.
        bool opened = false;
        w->OpenUrl = [&](const QUrl&) { return opened = true; };
        w->Command2->click();
        // The button uses the web site's address alone, so a plain update server does not stop it
        // from opening the page.
        QCOMPARE(opened, !plainSite);
    }

    void untrustedCertificateIsRefused()
    {
        LocalHttpsServer server(untrusted_);
        server.Serve(VersionPath, {"02.05.08 1 " + QByteArray(64, '0')});
        // The two addresses differ, so the message shows which of them the applet names.
        auto w = Applet({server.Base(), QStringLiteral("https://www.example.com")});
        w->Command1->click();
        QCOMPARE(prompts_.size(), 1);
        QCOMPARE(prompts_[0].title, QStringLiteral("Internet Download Error:"));
        // The version file's server is the one named, with the cause.
        QVERIFY2(prompts_[0].text.startsWith(QStringLiteral("Downloading file(s) from ") + server.Base() + " failed.\n\n"
                                             "The server's certificate could not be checked or is not trusted."),
                 qPrintable(prompts_[0].text));
        // The client gives up during the TLS handshake, before it sends a request, so the server
        // never gets to see a path.
        QVERIFY(server.Requested().isEmpty());
        QVERIFY(w->Command1->isEnabled());
    }

    void exitDuringDownloadStopsCleanly()
    {
        // The installer arrives in part and the server then waits.
        const QByteArray installer(2048, 'z');
        LocalHttpsServer server(trusted_);
        server.Serve(VersionPath, {VersionLine("02.05.08", installer)});
        server.Serve(InstallerPath, {installer.left(512), installer.size(), true});
        auto w = Applet(At(server));
        connect(w->NetGrab1, &NetGrab::DownloadProgress, this, [&](qint64 bytes) {
            // The version file here is 80 bytes long: 14 for version, size and blanks, 64 for the
            // checksum and 2 for the line end. Above 100, progress can only be the installer's,
            // which brings 512 bytes. The zero timer lets the signal finish before the click stops
            // the download.
            if (bytes > 100)
                QTimer::singleShot(0, w->cmdCancel, &QPushButton::click);
        });
        answers_ = {QMessageBox::Yes};
        w->Command1->click();
        QCOMPARE(prompts_.size(), 1); // no error box for a download the user stopped
        // The label keeps the last progress text, with the full 2048 bytes as 2.00 Kb, and no
        // failure text replaces it.
        QVERIFY(w->lblStatus->text().endsWith(QStringLiteral(" (Out of 2.00 Kb)")));
        QVERIFY(!w->isVisible());
        QVERIFY(!w->NetGrab1->Busy());
        QVERIFY(w->Failed);
        QVERIFY(DownloadFolders().isEmpty());
    }

    void browserButtonOpensTheInstallerAddress()
    {
        // The function put in OpenUrl only records the address and returns works, so neither
        // address is contacted. The window closes in both rounds; only the message depends on the
        // result.
        for (bool works : {true, false}) {
            prompts_.clear();
            const UpdateSettings site{"https://updates.example.com", "https://www.example.com"};
            auto w = Applet(site);
            QList<QUrl> opened;
            w->OpenUrl = [&](const QUrl& url) {
                opened << url;
                return works;
            };
            w->Command2->click();
            QCOMPARE(opened, QList<QUrl>{QUrl("https://www.example.com/zolt/Zolt_Update.exe")});
            QCOMPARE(Texts(), works ? QStringList()
                                    : QStringList{"Sorry, an active Internet connection was not found. Please visit "
                                                  "https://www.example.com for information on Qor products and services."});
            QVERIFY(!w->isVisible());
        }
    }

    void browserButtonSaysSoOnlyWhenNoBrowserOpens()
    {
        // The desktop's opener (xdg-open) takes the address and reports
        // whether a browser opened it: the message follows its answer.
        QTemporaryDir bin;
        const QString handed = bin.filePath(QStringLiteral("handed.txt"));
        for (const int exitCode : {0, 3}) {
            prompts_.clear();
            // Without this the second round could pass on the file written in the first.
            QFile::remove(handed);
            QFile opener(bin.filePath(QStringLiteral("xdg-open")));
            QVERIFY(opener.open(QIODevice::WriteOnly | QIODevice::Truncate));
            opener.write("#!/bin/sh\necho \"$1\" > '" + handed.toUtf8() + "'\nexit " + QByteArray::number(exitCode) + "\n");
            // Closing writes out the buffered script, and the system can refuse to run a file that
            // is still open for writing.
            opener.close();
            opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            const QByteArray path = qgetenv("PATH");
            // The folder goes in front of the old PATH, so the script is found before an installed
            // xdg-open. PATH is put back right after the click, because a failed check returns
            // from the function at once.
            qputenv("PATH", QFile::encodeName(bin.path()) + ":" + path);
            auto w = Applet({"https://updates.example.com", "https://www.example.com"});
            w->Command2->click();
            qputenv("PATH", path);
            QFile got(handed);
            // Read without waiting, so the applet must not return from the click before the opener
            // has finished.
            QVERIFY(got.open(QIODevice::ReadOnly));
            QCOMPARE(got.readAll().trimmed(), QByteArray("https://www.example.com/zolt/Zolt_Update.exe"));
            QCOMPARE(Texts(), exitCode == 0 ? QStringList()
                                            : QStringList{"Sorry, an active Internet connection was not found. Please "
                                                          "visit https://www.example.com for information on Qor "
                                                          "products and services."});
        }
    }

    void aStalledOrTricklingDownloadEnds()
    {
        LocalHttpsServer server(trusted_);
        // Part of the body, then the server keeps the connection and sends nothing more.
        server.Serve("/held", {QByteArray(512, 'z'), 2048, true});
        // The answer's head, then not one byte of its body.
        server.Serve("/silent", {QByteArray(), 100, true});
        struct Case {
            const char* name;
            const char* path;
            int stallMs;
            qint64 limitMs;
            int failure;
            const char* cause;
        };
        // In the first two rows the times lie far apart or one is 0, so only one rule can end the
        // download. The causes repeat the times in seconds: 300 ms as 0.3 and 400 ms as 0.4.
        const Case cases[] = {
            {"nothing arrives", "/held", 300, 0, NetGrab::Stalled, "nothing arrived for 0.3 seconds"},
            {"overall bound", "/held", 60000, 400, NetGrab::TookTooLong, "did not finish within the 0.4 seconds"},
            // A small download's bound is hardly longer than the stall
            // timeout: a server that sends nothing has stalled, whichever
            // of the two ends the read.
            {"nothing arrives within a bound as short", "/silent", 300, 300, NetGrab::Stalled,
             "nothing arrived for 0.3 seconds"},
        };
        for (const Case& c : cases) {
            // A new NetGrab and a new spy for each row keep one row's result out of the next, so
            // failed.first() belongs to this row.
            NetGrab grab;
            QSignalSpy failed(&grab, &NetGrab::DownloadFailed);
            grab.SetStallTimeout(c.stallMs);
            grab.SetTimeLimit(c.limitMs);
            grab.DownloadStart(server.Base() + QLatin1String(c.path), NetGrab::ReadFreshCopy);
            QVERIFY2(failed.wait(60000), c.name);
            const QString why = failed.first().at(1).toString();
            QVERIFY2(failed.first().at(0).toInt() == c.failure, qPrintable(QLatin1String(c.name) + QStringLiteral(": ") + why));
            QVERIFY2(why.contains(QLatin1String(c.cause)), qPrintable(why));
            QVERIFY(!grab.Busy());
            // From /held 512 bytes did arrive, yet a failed download must not offer a part of the
            // body.
            QCOMPARE(grab.ByteCount(), 0);
        }
        // The bound grows with the announced size: a minute, and a second per 16 KiB.
        QCOMPARE(DownloadTimeLimitMs(0), qint64(60000));
        // 1,638,400 bytes are 100 times 16,384, which gives 100 seconds on top of the 60.
        QCOMPARE(DownloadTimeLimitMs(16 * 1024 * 100), qint64(160000));
    }

    // One NetGrab goes through several downloads in a row, so the order of the steps matters:
    // later ones check what the earlier ones left behind. takeFirst empties the complete spy each
    // time, so the next wait and the final check see new signals only.
    void downloadControlEvents()
    {
        LocalHttpsServer server(trusted_);
        server.Serve("/empty", {QByteArray()});
        server.Serve("/data", {QByteArray("0123456789")});
        NetGrab grab;
        QSignalSpy complete(&grab, &NetGrab::DownloadComplete);
        QSignalSpy failed(&grab, &NetGrab::DownloadFailed);
        QSignalSpy progress(&grab, &NetGrab::DownloadProgress);
        const QString file = folder_.filePath(QStringLiteral("saved.bin"));

        grab.DownloadStart(QString(), NetGrab::ReadFreshCopy);
        QVERIFY(!grab.Busy());
        QVERIFY(complete.isEmpty() && failed.isEmpty() && progress.isEmpty());

        // Nothing received: complete(0), and SaveAs writes no file.
        QFile::remove(file);
        grab.DownloadStart(server.Base() + "/empty", NetGrab::ReadFreshCopy);
        // DownloadStart returns while the download is still running. The result comes later as a
        // signal, so the spy has to wait for it.
        QVERIFY(grab.Busy());
        QCOMPARE(grab.Duration(), 0);
        QVERIFY(complete.wait(60000));
        QCOMPARE(complete.takeFirst().at(0).toLongLong(), 0);
        QVERIFY(!grab.Busy());
        QVERIFY(!grab.SaveAs(file));
        QVERIFY(!QFile::exists(file));

        // SaveAs replaces a longer file completely.
        {
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            // If SaveAs wrote over the start without cutting the file, 90 of these 100 bytes would
            // remain behind the ten digits.
            old.write(QByteArray(100, 'x'));
        }
        grab.DownloadStart(server.Base() + "/data", NetGrab::ReadFreshCopy);
        QVERIFY(complete.wait(60000));
        QCOMPARE(complete.takeFirst().at(0).toLongLong(), 10);
        QVERIFY(!progress.isEmpty());
        QVERIFY(grab.Duration() >= 0);
        QVERIFY(grab.SaveAs(file));
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("0123456789"));
        saved.close();

        // The received bytes change only as the next download reports, and
        // never does the last download's data pass for the new one.
        server.Serve("/other", {QByteArray("abc")});
        grab.DownloadStart(server.Base() + "/other", NetGrab::ReadFreshCopy);
        QCOMPARE(grab.Bytes(), QByteArray("0123456789"));
        // Refused while the new download is running, although Bytes still returns the earlier
        // data.
        QVERIFY(!grab.SaveAs(file));
        QVERIFY(complete.wait(60000));
        QCOMPARE(complete.takeFirst().at(0).toLongLong(), 3);
        QCOMPARE(grab.Bytes(), QByteArray("abc"));

        // A missing file fails and leaves nothing to save; plain http is refused at once.
        grab.DownloadStart(server.Base() + "/missing", NetGrab::ReadFreshCopy);
        QVERIFY(failed.wait(60000));
        QCOMPARE(grab.ByteCount(), 0);
        QVERIFY(!grab.SaveAs(file));
        grab.DownloadStart(QStringLiteral("http://127.0.0.1:1/data"), NetGrab::ReadFreshCopy);
        // There is no wait before this check: the refusal has to be reported inside DownloadStart.
        // The first of the two failures is the 404 for the missing path.
        QCOMPARE(failed.size(), 2);
        QCOMPARE(failed.last().at(0).toInt(), int(NetGrab::RefusedAddress));
        QVERIFY(!grab.Busy());
        QVERIFY(complete.isEmpty());
    }
};

// Creates the application object that the widgets and the event loop need, then runs the private
// slots in the order they are declared. A slot whose name ends in _data supplies the rows for the
// slot of the same name.
QTEST_MAIN(TestQorUpdate)
#include "tst_qorupdate.moc"
