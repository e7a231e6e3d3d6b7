/*
 * Reads the applet's outside text strictly and turns it into values the window can act on, keeping
 * no state between calls. The command line and the settings fall back to defaults, while the
 * version file is refused with a reason at its first bad field. What ParseVersionFile accepts is
 * then the measure for the installer: CheckDownload compares bytes in memory with it, and
 * CheckSavedFile reads a file back and hands it to the same comparison.
 */
#include "updater/UpdateInfo.h"

#include "foundation/core/NumberText.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

namespace zolt::updater {

// The positions are fixed: "zolt      020507" gives the code "ZOLT      " and the version
// 02.05.07, so a product code shorter than ten characters needs its blanks.
CommandLine ParseCommandLine(const QString& text)
{
    QString line = text.trimmed().toUpper();
    if (line.isEmpty())
        line = DefaultCommandLine;
    CommandLine c;
    c.productCode = line.left(10);
    c.installedVersion = line.mid(10, 2) + QLatin1Char('.') + line.mid(12, 2) + QLatin1Char('.') + line.mid(14, 2);
    // The length test catches a lost digit that ParseVersion would let pass: "02057" is cut to
    // "02.05.7", seven characters where a full version has eight.
    if (c.installedVersion.size() < 8 || !ParseVersion(c.installedVersion)) {
        if (!text.trimmed().isEmpty())
            c.unreadVersion = line.mid(10);
        c.installedVersion = DefaultInstalledVersion;
    }
    return c;
}

std::optional<QVersionNumber> ParseVersion(const QString& text)
{
    // The pattern is tested first because fromString would read the leading numbers and ignore
    // whatever follows them. At most four digits a part also keep each number well inside an int.
    static const QRegularExpression form(QStringLiteral("^[0-9]{1,4}\\.[0-9]{1,4}\\.[0-9]{1,4}$"));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    return QVersionNumber::fromString(text);
}

std::optional<VersionInfo> ParseVersionFile(const QByteArray& data, QString* error)
{
    auto refuse = [error](const QString& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const qsizetype lineEnd = data.indexOf('\n');
    QByteArray first = lineEnd < 0 ? data : data.left(lineEnd); // one line without its end is all of it
    // A Windows line end leaves a carriage return here, which the control character check below
    // would refuse.
    if (first.endsWith('\r'))
        first.chop(1);
    // A control character (a NUL above all) would cut the message that
    // quotes the line: it is named instead, and the file is no version text.
    for (qsizetype i = 0; i < first.size(); ++i) {
        // As a signed char, bytes from 0x80 up would be negative and be taken for control
        // characters.
        const auto b = static_cast<unsigned char>(first[i]);
        if ((b < 0x20 && b != '\t') || b == 0x7F)
            return refuse(QStringLiteral("The version file's first line holds a control character (code %1) at position "
                                         "%2: it is not the text of a version file.")
                              .arg(static_cast<int>(b))
                              .arg(i + 1));
    }
    const QString line = QString::fromLatin1(first).trimmed();
    if (line.isEmpty())
        return refuse(QStringLiteral("The version file is empty."));
    const QStringList fields = line.split(QRegularExpression(QStringLiteral("[ \\t]+")));
    if (fields.size() != 3)
        return refuse(QStringLiteral("The version file's first line must hold the version, the size in bytes and "
                                     "the SHA-256 checksum of the update, separated by blanks."));
    VersionInfo v;
    v.versionText = fields[0];
    const auto version = ParseVersion(fields[0]);
    if (!version)
        return refuse(QStringLiteral("\"%1\" is not a version of the form 02.05.08.").arg(fields[0]));
    v.version = *version;
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,12}$"));
    // Twelve digits fit a qint64, so the conversion cannot overflow; text that is no number
    // becomes 0 and is refused by the range check.
    v.size = digits.match(fields[1]).hasMatch() ? fields[1].toLongLong() : 0;
    if (v.size <= 0 || v.size > MaxInstallerBytes)
        return refuse(QStringLiteral("\"%1\" is not a size in bytes between 1 and %2.").arg(fields[1]).arg(MaxInstallerBytes));
    // Checked before fromHex, which skips characters that are not hexadecimal and would yield a
    // shorter checksum without complaint.
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    if (!hex.match(fields[2]).hasMatch())
        return refuse(QStringLiteral("\"%1\" is not a SHA-256 checksum (64 hexadecimal digits).").arg(fields[2]));
    v.sha256 = QByteArray::fromHex(fields[2].toLatin1());
    return v;
}

QString CheckDownload(const QByteArray& data, const VersionInfo& expected)
{
    if (data.size() != expected.size)
        return QStringLiteral("%1 bytes were received where the server announced %2.").arg(data.size()).arg(expected.size);
    if (QCryptographicHash::hash(data, QCryptographicHash::Sha256) != expected.sha256)
        return QStringLiteral("Its SHA-256 checksum differs from the one the server announced.");
    return {};
}

QString CheckSavedFile(const QString& path, const VersionInfo& expected)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("The saved file could not be read back (%1).").arg(file.errorString());
    // One byte more than announced is enough to see that it is too long.
    const QByteArray data = file.read(expected.size + 1);
    // A failed read can also return fewer bytes, so the error is looked at before the size is
    // compared.
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("The saved file could not be read back (%1).").arg(file.errorString());
    const QString differs = CheckDownload(data, expected);
    if (differs.isEmpty())
        return {};
    return QStringLiteral("The saved file differs from what was received: ") + differs;
}

QString FormatKb(qint64 bytes)
{
    return QString::fromStdString(FormatUS(static_cast<double>(bytes) / 1024.0, "#####0.00")) + QStringLiteral(" Kb");
}

QString InstallerName(const QString& appletFolder)
{
    QString name = QStringLiteral("Zolt_Update.exe");
    if (appletFolder.contains(QStringLiteral("(x86)")))
        name = name.left(name.size() - 4) + QStringLiteral("X86.exe");
    return name;
}

QString SettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Qor Zolt/QorUpdate.ini");
}

UpdateSettings LoadUpdateSettings(const QString& path)
{
    UpdateSettings s;
    const QSettings file(path, QSettings::IniFormat);
    // A key that is present but empty replaces the default; the address built from it then has no
    // host, and IsSecureAddress turns it down.
    s.updateServer = file.value(QStringLiteral("UpdateServer"), s.updateServer).toString().trimmed();
    s.webSite = file.value(QStringLiteral("WebSite"), s.webSite).toString().trimmed();
    return s;
}

static QString WithoutTrailingSlash(QString address)
{
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

QString VersionFileAddress(const UpdateSettings& settings)
{
    return WithoutTrailingSlash(settings.updateServer) + QStringLiteral("/updates/") + ProductWord + QStringLiteral(".txt");
}

QString InstallerAddress(const UpdateSettings& settings, const QString& installerName)
{
    return WithoutTrailingSlash(settings.webSite) + QLatin1Char('/') + ProductWord + QLatin1Char('/') + installerName;
}

bool IsSecureAddress(const QString& address)
{
    // Strict mode rejects malformed text instead of repairing it. QUrl lower-cases the scheme, so
    // one typed in capitals passes too.
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QStringLiteral("https") && !url.host().isEmpty();
}

qint64 DownloadTimeLimitMs(qint64 bytes)
{
    constexpr qint64 BaseMs = 60 * 1000;
    constexpr qint64 BytesPerSecond = 16 * 1024;
    // A 64 KiB version file gets 60000 + 65536 * 1000 / 16384 = 64000 ms. Multiplying before
    // dividing keeps the fractions of a second, and a negative size counts as 0.
    return BaseMs + std::max<qint64>(bytes, 0) * 1000 / BytesPerSecond;
}

} // namespace zolt::updater
