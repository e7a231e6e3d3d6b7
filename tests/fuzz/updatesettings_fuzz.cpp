// libFuzzer target for the update applet's settings file ("QorUpdate.ini"):
// any bytes read without crashing, and an address the applet would fetch
// from is an https address of a host or is refused before any download.
#include "updater/UpdateInfo.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdlib>

using namespace zolt::updater;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QorUpdate.ini"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const UpdateSettings s = LoadUpdateSettings(path);
    // The download control reads the address as a tolerant URL: one that
    // passed the strict check must still be https to a host there.
    for (const QString& address : {VersionFileAddress(s), InstallerAddress(s, InstallerName(QString()))}) {
        if (!IsSecureAddress(address))
            continue;
        const QUrl fetched(address);
        if (fetched.scheme() != QStringLiteral("https") || fetched.host().isEmpty())
            std::abort();
    }
    return 0;
}
