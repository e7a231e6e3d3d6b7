/*
 * Takes an update from one button click to a started installer: it fetches the version file, asks
 * the user, fetches the installer into memory, checks it, saves it in a temporary folder, checks
 * the file there and starts it. The code reads as straight steps although the network is
 * asynchronous, because Download waits in a nested event loop until the NetGrab1 handlers or a
 * close set Done or Failed through SetFlags. The window therefore still takes input between the
 * steps, and the buttons are locked for that time. A second button leaves the download to the
 * browser instead.
 */
#include "updater/frmMain.h"

#include "updater/NetGrab.h"

#include "platform/DesktopOpen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkReply>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

namespace zolt::updater {

namespace {

// Window sizes are written in twips and divided by this: 8070 x 5070 twips become 538 x 338
// pixels.
constexpr int TwipsPerPixel = 15;

QFont Font(double points, bool bold = false)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QPlainTextEdit* LockedText(const QString& text, QWidget* parent)
{
    auto* t = new QPlainTextEdit(text, parent);
    t->setReadOnly(true);
    t->setFrameShape(QFrame::NoFrame);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return t;
}

QPushButton* Button(const QString& caption, double points, bool bold, const QString& colour, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setFont(Font(points, bold));
    // Without a colour the button keeps its native look, since setting a style sheet would replace
    // it.
    if (!colour.isEmpty())
        b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; padding: 4px; }").arg(colour));
    return b;
}

//! The picture beside the notice: the maker's name on a blue band.
QPixmap MakerPicture()
{
    QPixmap pm(120, 64);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 120, 64);
    g.setColorAt(0, QColor(20, 60, 130));
    g.setColorAt(1, QColor(90, 150, 210));
    // A new pixmap's contents are undefined, so the gradient has to cover all of it before the
    // text is drawn.
    p.fillRect(pm.rect(), g);
    p.setPen(Qt::white);
    p.setFont(Font(16, true));
    p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("Qor"));
    return pm;
}

} // namespace

frmMain::frmMain(const QString& commandLine, const UpdateSettings& settings, const QString& appletFolder,
                 QWidget* parent)
    // A dialog's frame: window managers offer neither minimise nor maximise.
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      settings_(settings)
{
    // Show sends its prompts through this function, so replacing it redirects the messages and
    // questions of the whole window. The box is modal and blocks until the user answers.
    MsgBox = [this](const Prompt& p) {
        QMessageBox box(QMessageBox::NoIcon, p.title, p.text, p.buttons, this);
        box.setDefaultButton(p.defaultButton);
        return static_cast<QMessageBox::StandardButton>(box.exec());
    };
    // Checked: false when the desktop's opener finds no browser, not only when it cannot start.
    OpenUrl = [](const QUrl& url) { return OpenWithDesktopProgram(url); };

    // Needs settings_ already set, because the firewall notice quotes the web site.
    BuildControls();

    // Loading: the installed version from the command line, the installer's name.
    const CommandLine c = ParseCommandLine(commandLine);
    // These four values stay as the start gave them; Command1_Click reads the versions, and both
    // download paths use InstallerFile.
    ProductCode = c.productCode;
    InstalledVersion = c.installedVersion;
    UnreadVersion = c.unreadVersion;
    InstallerFile = InstallerName(appletFolder);
}

frmMain::~frmMain() = default;

void frmMain::BuildControls()
{
    setWindowTitle(QStringLiteral("Qor, Zolt Software Update Applet"));
    setFixedSize(8070 / TwipsPerPixel, 5070 / TwipsPerPixel);
    setFont(Font(8.25));
    setAutoFillBackground(true);
    QPalette pal = palette();
    // Window colours the form itself and Base the two read-only text boxes, so that both blend
    // into one white area.
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);

    Label6 = new QLabel(QStringLiteral("Zolt"), this);
    Label6->setFont(Font(12, true));
    Label6->setAlignment(Qt::AlignCenter);
    Label6->setToolTip(QStringLiteral(" Software Package Being Updated... "));

    Text1 = LockedText(QStringLiteral("This applet only updates  Zolt.\n\nA new version of Zolt is on its way: watch the "
                                      "web site for news of its release."),
                       this);
    Text2 = LockedText(QStringLiteral("Other Qor software: tools for compressor field data collection, performance "
                                      "reporting and unit fleet records."),
                       this);
    Image2 = new QLabel(this);
    Image2->setPixmap(MakerPicture());
    Image2->setFrameShape(QFrame::Box);
    // Fixed only after the picture and the frame are set, because the size hint is computed from
    // both.
    Image2->setFixedSize(Image2->sizeHint());

    Label1 = new QLabel(QStringLiteral("Download Progress:"), this);
    Label1->setStyleSheet(QStringLiteral("color: #800000;"));
    lblStatus = new QLabel(this);
    lblStatus->setFont(Font(9, true));

    Command1 = Button(QStringLiteral("Check for Updates"), 11.25, true, QStringLiteral("#C0FFC0"), this);
    cmdCancel = Button(QStringLiteral("Exit"), 11.25, true, QStringLiteral("#FFC0C0"), this);
    Command2 = Button(QStringLiteral("Download Update file via Browser (try if above fails)"), 9.75, false, QString(), this);

    Label3 = new QLabel(QStringLiteral("If a firewall is blocking your ability to update software, browse to ") +
                            settings_.webSite +
                            QStringLiteral(" and click on the Software tab to re-install the latest version of Zolt "
                                           "Software."),
                        this);
    Label3->setWordWrap(true);
    NetGrab1 = new NetGrab(this);

    auto* notices = new QVBoxLayout;
    notices->addWidget(Text1);
    notices->addWidget(Text2);
    auto* top = new QHBoxLayout;
    top->addLayout(notices, 1);
    top->addWidget(Image2, 0, Qt::AlignTop);
    auto* progress = new QHBoxLayout;
    progress->addWidget(Label1);
    progress->addWidget(lblStatus, 1);
    progress->addWidget(NetGrab1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1, 1);
    buttons->addWidget(cmdCancel, 1);
    auto* all = new QVBoxLayout(this);
    all->addWidget(Label6);
    all->addLayout(top, 1);
    all->addLayout(progress);
    all->addLayout(buttons);
    all->addWidget(Command2);
    all->addWidget(Label3);

    // Centres the window, which works before it is shown because its size is already fixed. On a
    // free area of 1920 x 1040 at the origin this is (959, 519) - (268, 168) = (691, 351). Without
    // a screen the position is left to the system.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    connect(Command1, &QPushButton::clicked, this, &frmMain::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmMain::Command2_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmMain::cmdCancel_Click);
    // Sender and receiver share a thread, so these handlers run inside the emit. A download
    // refused at once has therefore set Failed before DownloadStart returns.
    connect(NetGrab1, &NetGrab::DownloadProgress, this, &frmMain::NetGrab1_DownloadProgress);
    connect(NetGrab1, &NetGrab::DownloadComplete, this, &frmMain::NetGrab1_DownloadComplete);
    connect(NetGrab1, &NetGrab::DownloadFailed, this, &frmMain::NetGrab1_DownloadFailed);
}

QMessageBox::StandardButton frmMain::Show(const QString& text, QMessageBox::StandardButtons buttons,
                                          QMessageBox::StandardButton defaultButton, const QString& title)
{
    return MsgBox(Prompt{text, title, buttons, defaultButton});
}

// Returns true when the address was refused and the user has been told, so callers only have to
// stop. Asking here, before NetGrab1 makes its own check, lets the message name the settings file
// to correct.
bool frmMain::RefuseInsecure(const QString& address)
{
    if (IsSecureAddress(address))
        return false;
    Show(QStringLiteral("Updates are only fetched from secure (https://) addresses.\n\nThe address %1 was refused; "
                        "correct it in %2.")
             .arg(address, QDir::toNativeSeparators(SettingsPath())),
         QMessageBox::Ok, QMessageBox::Ok);
    return true;
}

// Runs the whole check and update, and returns only when it has ended or been given up. Each early
// exit goes through EnableButtons; the step that failed has already shown its message, so none is
// added on the way out.
void frmMain::Command1_Click()
{
    // The nested event loops below keep delivering clicks. A second check started meanwhile would
    // cancel the running download and overwrite the flags the first one waits for. Exit stays
    // enabled so that the user can still stop.
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    // The installer size of an earlier check belongs to that check: the
    // version file's own download shows no size it is "out of".
    SizeSuffix.clear();

    // The version file: read into memory only, never saved.
    const QString versionAddress = VersionFileAddress(settings_);
    // Used only in the text of a failed download, so it has to name the right server before each
    // Download call.
    downloadServer_ = settings_.updateServer;
    // An empty version file is refused below with its cause, as any other
    // version file that cannot be read.
    if (RefuseInsecure(versionAddress) || !Download(versionAddress, MaxVersionFileBytes))
        return EnableButtons();

    lblStatus->setText(QStringLiteral("Update Found on Server..."));
    QString why;
    // Must be parsed before the next download, which replaces the bytes held by NetGrab1.
    const auto available = ParseVersionFile(NetGrab1->Bytes(), &why);
    if (!available) {
        lblStatus->clear();
        Show(QStringLiteral("The update information on the server could not be read, so no update was offered.\n\n") + why,
             QMessageBox::Ok, QMessageBox::Ok);
        return EnableButtons();
    }
    // Set before the installer is fetched, because the progress handler appends it to each count:
    // for 1536 bytes it reads " (Out of 1.50 Kb)".
    SizeSuffix = QStringLiteral(" (Out of ") + FormatKb(available->size) + QLatin1Char(')');

    // ParseCommandLine has already replaced an unreadable version by 01.00.00; the fallback here
    // is that same default.
    const QVersionNumber installed = ParseVersion(InstalledVersion).value_or(QVersionNumber(1, 0, 0));
    // A version the command line did not give readably is not taken for
    // the default without a word: the question says what the comparison used.
    const QString unread = UnreadVersion.isEmpty()
                               ? QString()
                               : QStringLiteral("The installed version could not be read from the command line (\"")
                                     + UnreadVersion + QStringLiteral("\"); it was taken as ") + InstalledVersion
                                     + QStringLiteral(".\n\n");
    // Compared number by number, so 2.10.0 is newer than 2.9.5, which a comparison as text would
    // turn round. An equal or older version on the server takes the other branch.
    if (available->version > installed) {
        if (Show(unread + QStringLiteral("Newer version (ver: ") + available->versionText +
                     QStringLiteral(") is available. Download it?"),
                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes)
            return EnableButtons();
    } else {
        // Yes is not the default here, unlike above: a reinstall has to be chosen. After that it
        // follows the same path as a real update.
        lblStatus->setText(QStringLiteral("No new update found."));
        if (Show(unread + QStringLiteral("You already have the most current software version installed!\n\nRun update anyways?"),
                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return EnableButtons();
    }

    // The installer: held in memory until its size and checksum match.
    const QString installerAddress = InstallerAddress(settings_, InstallerFile);
    // The announced size is also the download's upper limit: NetGrab1 stops a longer file while it
    // arrives, and CheckDownload finds a shorter one afterwards.
    downloadServer_ = settings_.webSite;
    if (RefuseInsecure(installerAddress) || !Download(installerAddress, available->size))
        return EnableButtons();
    // Nothing has been written to disk yet, so a mismatch leaves no file to remove.
    const QString mismatch = CheckDownload(NetGrab1->Bytes(), *available);
    if (!mismatch.isEmpty()) {
        lblStatus->setText(QStringLiteral("Download refused: damaged or incomplete."));
        Show(QStringLiteral("The downloaded update file is damaged or incomplete, so it was deleted and not run.\n\n") +
                 mismatch,
             QMessageBox::Ok, QMessageBox::Ok);
        return EnableButtons();
    }
    if (!SaveAndRun(*available))
        return EnableButtons();
    // Reached only when the installer has started as a process of its own, so closing this window
    // does not end it.
    Pause(PauseMs);
    EnableButtons();
    close();
}

// Returns true only when the installer was started. Each failure, and a No from the user, resets
// downloadFolder_, which deletes the folder with the file in it, and shows its own message where
// something went wrong.
bool frmMain::SaveAndRun(const VersionInfo& expected)
{
    // A private folder of this user's, removed again unless the installer runs from it.
    downloadFolder_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/QorUpdate-XXXXXX"));
    const QString path = downloadFolder_->filePath(InstallerFile);
    const QString temp = QDir::toNativeSeparators(QDir::tempPath());
    if (!downloadFolder_->isValid()) {
        // The cause is copied first, because reset() destroys the object that holds it.
        const QString why = downloadFolder_->errorString();
        downloadFolder_.reset();
        Show(QStringLiteral("The update file could not be saved in the temporary folder %1.\n\n%2").arg(temp, why),
             QMessageBox::Ok, QMessageBox::Ok);
        return false;
    }
    const SaveResult saved = NetGrab1->SaveAs(path);
    if (!saved) {
        downloadFolder_.reset();
        Show(QStringLiteral("The update file could not be saved in the temporary folder %1.\n\n%2")
                 .arg(temp, QString::fromStdString(saved.Cause)),
             QMessageBox::Ok, QMessageBox::Ok);
        return false;
    }
    // The earlier check covered the bytes in memory; this one reads the file back, so it also
    // covers what the disk really holds.
    if (const QString differs = CheckSavedFile(path, expected); !differs.isEmpty()) {
        DiscardSaved(differs);
        return false;
    }
    Pause(PauseMs); // the window keeps answering meanwhile
    if (Show(QStringLiteral("File downloaded. Run the update?"), QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) !=
        QMessageBox::Yes) {
        // The user said no, so the saved file goes with its folder and a later try downloads it
        // again.
        downloadFolder_.reset();
        return false;
    }
    // Looked at again right before it is made executable: only the file
    // that was checked runs.
    if (const QString differs = CheckSavedFile(path, expected); !differs.isEmpty()) {
        DiscardSaved(differs);
        return false;
    }
    // Replaces the file's permissions as a whole, so on systems with such modes group and others
    // get none. The file becomes executable only after the second check has passed.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Started directly, without a shell, from the folder it was saved in.
    QProcess installer;
    // The path is passed as a program name, not as a command line, so blanks in it need no
    // quoting.
    installer.setProgram(path);
    installer.setWorkingDirectory(downloadFolder_->path());
    if (!installer.startDetached()) {
        // The file and the system's cause: a folder whose disk lets no program
        // run (mounted noexec) or that the user may not enter says so here.
        const QString why = installer.errorString();
        // Both the path and the cause are held as copies by now, so the folder can go before the
        // message is shown.
        downloadFolder_.reset();
        Show(QStringLiteral("The update could not be started.\n\n%1\n%2").arg(QDir::toNativeSeparators(path), why),
             QMessageBox::Ok, QMessageBox::Ok);
        return false;
    }
    // Otherwise the folder would be deleted with this window's downloadFolder_, possibly while the
    // installer is still running from it. From here on the folder stays on the disk.
    downloadFolder_->setAutoRemove(false); // the installer still needs its file
    return true;
}

// Needs a live downloadFolder_: the path for the message is built from it before reset() removes
// the folder.
void frmMain::DiscardSaved(const QString& why)
{
    const QString path = QDir::toNativeSeparators(downloadFolder_->filePath(InstallerFile));
    downloadFolder_.reset();
    lblStatus->setText(QStringLiteral("Download refused: damaged or incomplete."));
    Show(QStringLiteral("The saved update file %1 is damaged or incomplete, so it was deleted and not run.\n\n%2")
             .arg(path, why),
         QMessageBox::Ok, QMessageBox::Ok);
}

void frmMain::Command2_Click()
{
    const QString address = InstallerAddress(settings_, InstallerFile);
    if (RefuseInsecure(address))
        return;
    // A failure to open the browser only adds a message; the window closes after the pause in both
    // cases.
    if (!OpenUrl(QUrl(address)))
        Show(QStringLiteral("Sorry, an active Internet connection was not found. Please visit ") + settings_.webSite +
                 QStringLiteral(" for information on Qor products and services."),
             QMessageBox::Ok, QMessageBox::Ok);
    SetFlags(true, false);
    // Locks the whole window, Exit included, so that no click starts anything during the pause
    // before it closes.
    setEnabled(false);
    Pause(4 * PauseMs);
    close();
}

// Setting Failed makes a waiting Download return false, so an unfinished Command1_Click stops at
// its next test instead of going on in a closed window.
void frmMain::cmdCancel_Click()
{
    SetFlags(Done, true);
    close();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // A running download stops at once and leaves nothing behind.
    SetFlags(Done, true);
    NetGrab1->DownloadCancel();
    event->accept();
}

// Makes one download look like a plain call: true when it completed, false when it failed or was
// cancelled. The address must not be empty, because DownloadStart would then return without a
// signal; both callers make sure of that through RefuseInsecure.
bool frmMain::Download(const QString& address, qint64 maxBytes)
{
    // Cleared before the start, not after it, or a failure reported from inside DownloadStart
    // would be lost.
    SetFlags(false, false);
    NetGrab1->SetMaximumBytes(maxBytes);
    // The time allowed follows from the size limit, so the installer's bound grows with its
    // announced size.
    NetGrab1->SetTimeLimit(DownloadTimeLimitMs(maxBytes));
    NetGrab1->DownloadStart(address, NetGrab::ReadFreshCopy);
    QEventLoop loop;
    // The flags are tested before the loop is entered, because a quit that arrives before exec()
    // has no effect. A download that failed at once therefore never enters it.
    connect(this, &frmMain::FlagsChanged, &loop, &QEventLoop::quit);
    while (!Done && !Failed)
        loop.exec();
    return Done && !Failed;
}

// Waits without freezing the window: events are still handled in the nested loop. Zero or less
// returns at once.
void frmMain::Pause(int ms)
{
    if (ms <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void frmMain::SetFlags(bool done, bool failed)
{
    // Both flags are written before the signal, so a loop that wakes up sees the new state.
    Done = done;
    Failed = failed;
    emit FlagsChanged();
}

void frmMain::EnableButtons()
{
    Command1->setEnabled(true);
    Command2->setEnabled(true);
}

void frmMain::NetGrab1_DownloadProgress(qint64 bytes)
{
    lblStatus->setText(QStringLiteral("Kb Downloaded: ") + FormatKb(bytes) + SizeSuffix);
    // Draws the new count at once instead of waiting for the next paint event.
    lblStatus->repaint();
}

void frmMain::NetGrab1_DownloadComplete(qint64 bytes)
{
    lblStatus->setText(QStringLiteral("Download Complete: ") + FormatKb(bytes));
    // Keeps Failed as it is, so a completion that arrives after a cancel cannot turn it into a
    // success.
    SetFlags(true, Failed);
}

void frmMain::NetGrab1_DownloadFailed(int number, const QString& description)
{
    // The control's own refusals say what they are; a network error gets a
    // word on its kind before the reply's own text.
    QString why;
    // A certificate failure gets a sentence of its own, because the general one would send the
    // user looking for a connection problem.
    if (number == QNetworkReply::SslHandshakeFailedError)
        why = QStringLiteral("The server's certificate could not be checked or is not trusted.\n");
    else if (number != NetGrab::TooLarge && number != NetGrab::RefusedAddress && number != NetGrab::Stalled
             && number != NetGrab::TookTooLong)
        why = QStringLiteral("The network reported an error.\n");
    // The progress of a download that failed no longer stands.
    lblStatus->setText(QStringLiteral("Download failed."));
    Show(QStringLiteral("Downloading file(s) from ") + downloadServer_ + QStringLiteral(" failed.\n\n") + why +
             description,
         QMessageBox::Ok, QMessageBox::Ok, QStringLiteral("Internet Download Error:"));
    // Set last, so that Download returns, and the buttons come back, only after the user has
    // closed the message.
    SetFlags(Done, true);
}

} // namespace zolt::updater
