#include "foundation/Documents.h"
#include "foundation/NumberTextQt.h"
#include "foundation/QorMsgBox.h"
#include "foundation/core/DataFiles.h"
#include "foundation/core/Globals.h"
#include "platform/DesktopOpen.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QUrl>
#include <array>
#include <cstdint>

namespace zolt {

namespace {

bool LooksLikeAddress(const QString& f)
{
    static const char* const schemes[] = {"http://", "https://", "ftp://", "mailto:", "file://", "www."};
    for (const char* s : schemes)
        if (f.startsWith(QLatin1String(s), Qt::CaseInsensitive))
            return true;
    return false;
}

void WaitYielding(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
}

struct VmgTable {
    bool loaded = false;
    int last = -1; // index of the last pair
    std::array<std::int16_t, 71> keys{};
    std::array<std::int16_t, 71> values{};
};

VmgTable& Vmg()
{
    static VmgTable t;
    return t;
}

bool LoadVmg()
{
    VmgTable& t = Vmg();
    const std::string path = FileExists(ProgramFolder + "VMG_Ndx.dat");
    if (path.empty()) {
        StdMsgBox(QStringLiteral("Critical Zolt file is missing. Reinstall Zolt.\r\n\r\nMissing file: VMG_Ndx.dat."), 0,
                  QString::fromUtf8("Qor's Zolt Performance Software"));
        return false;
    }
    const PlainCopy copy = MakePlainCopy(path);
    if (!copy && !copy.Missing) {
        StdMsgBox(QString::fromStdString(TempCopyFailureText(copy.Errno)), 0,
                  QString::fromUtf8("Qor's Zolt Performance Software"));
        return false;
    }
    QFile f(QString::fromStdString(copy.Path));
    QStringList items;
    if (copy && f.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = f.readAll().split('\n');
        for (qsizetype i = 2; i < lines.size(); ++i) {
            QString line = QString::fromLatin1(lines[i]);
            line.remove(QLatin1Char('\r'));
            if (line.trimmed().isEmpty())
                continue;
            for (const QString& item : line.split(QLatin1Char(',')))
                items << item;
        }
        f.close();
    }
    if (copy)
        QFile::remove(QString::fromStdString(copy.Path));
    t.last = -1;
    // Keys and values are 16-bit whole numbers: anything beyond that range
    // marks a damaged table, which is reported rather than converted.
    auto whole = [](const QString& item, std::int16_t& out) {
        const float v = ValVariant(item);
        if (!(v >= -32768.0f && v <= 32767.0f))
            return false;
        out = static_cast<std::int16_t>(v);
        return true;
    };
    for (qsizetype i = 0; i + 1 < items.size() && t.last + 1 < static_cast<int>(t.keys.size()); i += 2) {
        ++t.last;
        if (!whole(items[i], t.keys[static_cast<std::size_t>(t.last)])
            || !whole(items[i + 1], t.values[static_cast<std::size_t>(t.last)])) {
            const int entry = t.last + 1;
            t = VmgTable{};
            StdMsgBox(QStringLiteral("VMG_Ndx.dat is damaged (a number beyond the table's range in entry ")
                          + QString::number(entry) + QStringLiteral("). Reinstall Zolt."),
                      0, QString::fromUtf8("Qor's Zolt Performance Software"));
            return false;
        }
    }
    t.loaded = true;
    return true;
}

} // namespace

bool OpenDocument(const QString& file, const QString& verb)
{
    QUrl url;
    bool ok = false;
    if (LooksLikeAddress(file)) {
        url = QUrl::fromUserInput(file);
        ok = url.isValid();
    } else {
        const QFileInfo fi(file);
        ok = fi.exists();
        url = QUrl::fromLocalFile(fi.absoluteFilePath());
    }
    if (!ok && !LooksLikeAddress(file)) {
        // No viewer is to blame for a document that is not there.
        StdMsgBox(QStringLiteral("Document file is not installed.\r\n\r\nDocument attempting to load is:\r\n") + file, 0,
                  QStringLiteral("WARNING:"));
        return false;
    }
    if (ok)
        ok = OpenWithDesktopProgram(url);
    if (!ok) {
        StdMsgBox(QStringLiteral("Program required to view document file could not be loaded.\r\n\r\n"
                                 "Document attempting to load is:\r\n")
                      + file,
                  0, QStringLiteral("WARNING:"));
        return false;
    }
    Q_UNUSED(verb);
    if (OpenDocumentWaitMs > 0)
        WaitYielding(OpenDocumentWaitMs);
    return true;
}

int LookupVMGIndex(int key)
{
    VmgTable& t = Vmg();
    if (!t.loaded && !LoadVmg())
        return 0;
    int hi = t.last;
    if (hi < 0)
        return 0;
    if (key == t.keys[static_cast<std::size_t>(hi)])
        return t.values[static_cast<std::size_t>(hi)];
    int lo = 0;
    for (int probe = 0; probe < 7; ++probe) {
        const int mid = (lo + hi) / 2;
        const int k = t.keys[static_cast<std::size_t>(mid)];
        if (key == k)
            return t.values[static_cast<std::size_t>(mid)];
        if (key > k)
            lo = mid;
        else
            hi = mid;
    }
    return 0;
}

void ResetVMGIndex() { Vmg() = VmgTable{}; }

} // namespace zolt
