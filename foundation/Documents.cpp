/*
 * Hands documents, folders and web addresses to the desktop, and answers lookups in a table read
 * from VMG_Ndx.dat. OpenDocument sorts its argument into address or local path, makes a URL of it
 * and reports a failure in a standard box. The table is read at the first lookup and then kept in
 * one static object, which LoadVmg fills, LookupVMGIndex reads and ResetVMGIndex empties.
 */
#include "foundation/Documents.h"
#include "files/SideFiles.h"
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

// Each round handles events for up to 50 ms, then sleeps 10 ms so that the loop does not keep a
// processor busy. Handlers run meanwhile, so one may even call OpenDocument again before this
// returns.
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
    VMGIndexTable index;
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
        StdMsgBox(QString::fromStdString(copy.Problem), 0,
                  QString::fromUtf8("Qor's Zolt Performance Software"));
        return false;
    }
    std::string text;
    if (copy) {
        QFile f(QString::fromStdString(copy.Path));
        if (f.open(QIODevice::ReadOnly))
            text = f.readAll().toStdString();
        f.close();
        // The plain copy serves this one read, so it goes even when it could not be opened.
        QFile::remove(QString::fromStdString(copy.Path));
    }
    const VMGIndexTable read = ReadVMGIndex(text);
    // The entry number is above 0 only for a damaged table. Clearing t leaves loaded false, so the
    // next lookup reads the file again.
    if (read.DamagedEntry > 0) {
        t = VmgTable{};
        StdMsgBox(QStringLiteral("VMG_Ndx.dat is damaged (a number beyond the table's range in entry ")
                      + QString::number(read.DamagedEntry) + QStringLiteral("). Reinstall Zolt."),
                  0, QString::fromUtf8("Qor's Zolt Performance Software"));
        return false;
    }
    t.index = read;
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
        // A relative path is resolved against the current folder here, since the URL must name the
        // file in full.
        url = QUrl::fromLocalFile(fi.absoluteFilePath());
    }
    // An invalid address passes by this box and ends in the one below.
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
    // QDeadlineTimer takes -1 as a deadline that never expires, so only a positive time may reach
    // the wait.
    if (OpenDocumentWaitMs > 0)
        WaitYielding(OpenDocumentWaitMs);
    return true;
}

int LookupVMGIndex(int key)
{
    VmgTable& t = Vmg();
    if (!t.loaded && !LoadVmg())
        return 0;
    return LookupInVMGIndex(t.index, key);
}

void ResetVMGIndex() { Vmg() = VmgTable{}; }

} // namespace zolt
