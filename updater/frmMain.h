#pragma once
// The update applet's one window: checks the update server for a newer
// version, downloads the installer, checks it and, when the user agrees, runs it.
#include "updater/UpdateInfo.h"

#include <QMessageBox>
#include <QUrl>

#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTemporaryDir;

namespace zolt::updater {

class NetGrab;

//! One question or message to the user.
struct Prompt {
    QString text;
    QString title;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::Ok;
};

class frmMain : public QWidget {
    Q_OBJECT
public:
    //! commandLine: the applet's command line as the main program wrote it;
    //! appletFolder: the folder of the applet's executable.
    frmMain(const QString& commandLine, const UpdateSettings& settings, const QString& appletFolder,
            QWidget* parent = nullptr);
    ~frmMain() override;

    void Command1_Click(); //!< "Check for Updates"
    void Command2_Click(); //!< download through the browser
    void cmdCancel_Click(); //!< "Exit"

    QLabel* Label6;
    QPlainTextEdit* Text1;
    QPlainTextEdit* Text2;
    QLabel* Label1;
    QLabel* lblStatus;
    QPushButton* Command1;
    QPushButton* cmdCancel;
    QPushButton* Command2;
    QLabel* Image2;
    QLabel* Label3;
    NetGrab* NetGrab1;

    // Values kept from loading on.
    QString ProductCode;
    QString InstalledVersion;
    QString UnreadVersion; //!< a version on the command line that could not be read
    QString InstallerFile; //!< the installer's name
    QString SizeSuffix;
    bool Done = false;
    bool Failed = false;

    //! Shows a message or asks a question; tests put scripted answers here.
    std::function<QMessageBox::StandardButton(const Prompt&)> MsgBox;
    //! Opens an address in the user's browser.
    std::function<bool(const QUrl&)> OpenUrl;
    //! The one-second pause after starting the installer (four after opening
    //! the browser), so that the new window shows before the applet ends.
    int PauseMs = 1000;

signals:
    //! The done or failed flag changed: a running wait looks again.
    void FlagsChanged();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    QMessageBox::StandardButton Show(const QString& text, QMessageBox::StandardButtons buttons,
                                     QMessageBox::StandardButton defaultButton,
                                     const QString& title = QStringLiteral("QorUpdate"));
    bool RefuseInsecure(const QString& address);
    //! Starts a download and waits, keeping the window alive, until it ends;
    //! true when it completed.
    bool Download(const QString& address, qint64 maxBytes);
    void Pause(int ms);
    void SetFlags(bool done, bool failed);
    void EnableButtons();
    //! Saves the checked installer into a private folder, checks the saved
    //! file against the version file again and starts it when the user
    //! agrees; true when it started.
    bool SaveAndRun(const VersionInfo& expected);
    //! Deletes the saved installer and its folder and says why it is not run.
    void DiscardSaved(const QString& why);

    void NetGrab1_DownloadProgress(qint64 bytes);
    void NetGrab1_DownloadComplete(qint64 bytes);
    void NetGrab1_DownloadFailed(int number, const QString& description);

    UpdateSettings settings_;
    //! The server of the running download, named when it fails.
    QString downloadServer_;
    std::unique_ptr<QTemporaryDir> downloadFolder_;
};

} // namespace zolt::updater
