#pragma once
// What the update applet knows before it touches the network: the installed
// version from its command line, the version file's contents, the addresses
// it fetches from and the names it saves under.
#include <QByteArray>
#include <QString>
#include <QVersionNumber>

#include <optional>

namespace zolt::updater {

//! Command line used when the applet is started without one.
inline const QString DefaultCommandLine = QStringLiteral("ZOLT      010000");
//! Installed version used when the command line is too short to hold one.
inline const QString DefaultInstalledVersion = QStringLiteral("01.00.00");
//! Lower-case product word of the version file's and the installer's addresses.
inline const QString ProductWord = QStringLiteral("zolt");

//! The applet's command line: a 10-character product code padded with blanks,
//! then major, minor and revision as two digits each ("ZOLT      020507").
struct CommandLine {
    QString productCode;      //!< characters 1 to 10
    QString installedVersion; //!< "MM.mm.rr"
    //! The version part of a line given whose version could not be read (too
    //! short, or not digits), for the questions to name; empty otherwise.
    QString unreadVersion;
};

//! Trims and upper-cases the command line (empty gives DefaultCommandLine) and
//! splits it.  A line too short to hold six digits, or whose digits are not
//! numbers, gives DefaultInstalledVersion.
CommandLine ParseCommandLine(const QString& text);

//! A version of three numbers separated by points ("02.05.08", "2.5.8"), with
//! nothing before or after; anything else gives nothing.
std::optional<QVersionNumber> ParseVersion(const QString& text);

//! The first line of the version file: version, installer size in bytes and
//! the installer's SHA-256 in hexadecimal, separated by blanks.
struct VersionInfo {
    QString versionText;     //!< as written in the file, for the question to the user
    QVersionNumber version;
    qint64 size = 0;
    QByteArray sha256;       //!< 32 raw bytes
};

//! Largest version file read; its first line is all that counts.
inline constexpr qint64 MaxVersionFileBytes = 64 * 1024;
//! Largest installer the applet accepts (it is held in memory until checked).
inline constexpr qint64 MaxInstallerBytes = 1024LL * 1024 * 1024;

//! The longest time a download of `bytes` may take in milliseconds: a
//! minute, and a second more for every 16 KiB (a slow line of 128 kbit/s).
qint64 DownloadTimeLimitMs(qint64 bytes);

//! Parses the version file strictly.  On failure returns nothing and sets
//! *error to a sentence that says what is wrong.  Lines after the first are ignored.
std::optional<VersionInfo> ParseVersionFile(const QByteArray& data, QString* error);

//! Checks downloaded bytes against the version file.  Returns an empty text
//! when they match, else a sentence that says how they differ.
QString CheckDownload(const QByteArray& data, const VersionInfo& expected);

//! Checks a saved file against the version file, as CheckDownload does the
//! received bytes; a file that cannot be read is a difference too.
QString CheckSavedFile(const QString& path, const VersionInfo& expected);

//! "1.50 Kb" for 1536 bytes: the count in kilobytes with two decimals.
QString FormatKb(qint64 bytes);

//! "Zolt_Update.exe", or "Zolt_UpdateX86.exe" when the applet's folder path
//! contains "(x86)".
QString InstallerName(const QString& appletFolder);

//! Where the applet fetches from.  Both are https addresses of a host; plain
//! http is never used.
struct UpdateSettings {
    QString updateServer = QStringLiteral("https://updates.example.com"); //!< holds "/updates/zolt.txt"
    QString webSite = QStringLiteral("https://www.example.com");          //!< holds "/zolt/<installer>"
};

//! The settings file "QorUpdate.ini" in the per-user data folder "Qor Zolt/".
QString SettingsPath();
//! Reads the keys "UpdateServer" and "WebSite" of an ini file; a missing file
//! or key keeps the default.
UpdateSettings LoadUpdateSettings(const QString& path);

//! The version file's address: the update server + "/updates/" + word + ".txt".
QString VersionFileAddress(const UpdateSettings& settings);
//! The installer's address: the web site + "/" + word + "/" + installer name.
QString InstallerAddress(const UpdateSettings& settings, const QString& installerName);

//! True for a well-formed https address with a host name.
bool IsSecureAddress(const QString& address);

} // namespace zolt::updater
