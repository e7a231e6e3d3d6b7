#include "mainwindow/KernelFileIO.h"

#include "files/ViewerFile.h"
#include "files/ViewerSectionValues.h"
#include "foundation/Documents.h"
#include "foundation/QorMsgBox.h"
#include "foundation/core/DataFiles.h"
#include "foundation/core/Globals.h"
#include "foundation/core/ReadFile.h"
#include "foundation/core/SaveFile.h"
#include "kernel/Kernel.h"
#include "kernel/MakerRules.h"

#include <QFile>

#include <fstream>
#include <iterator>
#include <memory>

namespace zolt {

QString ProgramVersionText()
{
#ifdef ZOLT_VERSION_MAJOR
    return QStringLiteral("%1.%2.%3").arg(ZOLT_VERSION_MAJOR).arg(ZOLT_VERSION_MINOR).arg(ZOLT_VERSION_REVISION);
#else
    return QStringLiteral("0.0.0");
#endif
}

SaveResult WriteKernelFile(const QString& path, const Kernel& K, const KernelFileCompanions& C,
                           const KernelWriteOptions& o)
{
    if (K.Unit(o.UnitIndex).NumStages <= 0) {
        QorMsgBox(QStringLiteral("You need to review/run the model prior to creating an QKF file."), 0, QString());
        return {};
    }
    return SaveFileWhole(path.toStdString(), KernelFileText(K, C, o));
}

namespace {

int ReadKernelFileInto(const QString& path, Kernel& K, KernelFileCompanions& C, int unitIndex, QString* keptCopy,
                       KernelFileKind kind, KernelMissingGroups* missingGroups, bool probe)
{
    const std::string source = FileExists(path.toStdString());
    if (source.empty()) {
        // Something that is there but is no file (a folder) says so; a path
        // where nothing is gives no message.
        if (const FileBytes there = ReadFileWhole(path.toStdString(), ModelFileLimit); !there.Missing && !there)
            QorMsgBox(QString::fromStdString(FileReadFailureText(path.toStdString(), there)), 48,
                      QStringLiteral("Zolt Warning:"));
        return 0;
    }
    const PlainCopy plain = MakePlainCopy(source, ModelFileLimit);
    if (!plain) {
        if (!plain.Missing)
            QorMsgBox(QString::fromStdString(plain.Problem), 48, QStringLiteral("Zolt Warning:"));
        return 0;
    }
    const std::string& copy = plain.Path;
    // The copy is our own, written from a file within the limit.
    const std::string copied = ReadFileWhole(copy, ModelFileLimit).Bytes;
    const std::string text = KernelTextOfCopy(copied);
    // The viewer import reads its names from the copy: it holds the text.
    if (text != copied) {
        if (const SaveResult rewritten = SaveFileWhole(copy, text); !rewritten) {
            QFile::remove(QString::fromStdString(copy));
            QorMsgBox(QString::fromStdString(TempCopyFailureText(rewritten.Errno)), 48, QStringLiteral("Zolt Warning:"));
            return 0;
        }
    }
    KernelReadContext ctx;
    ctx.UnitIndex = unitIndex;
    ctx.ProgramVersion = ProgramVersionText().toStdString();
    // Without the index table its message is shown once per import, not once
    // per component line.
    const bool tableMissing = FileExists(ProgramFolder + "VMG_Ndx.dat").empty();
    bool asked = false;
    ctx.LookupVMGIndex = [tableMissing, probe, &asked](long key) {
        if (tableMissing && (asked || probe))
            return 0;
        asked = true;
        return LookupVMGIndex(static_cast<int>(key));
    };
    KernelReadResult r;
    if (kind == KernelFileKind::Viewer) {
        // A viewer file cut short after its kernel part holds a whole unit;
        // the end of its section shows that the file is incomplete.  The
        // unit is read aside first, so that a refused file changes nothing.
        auto readK = std::make_unique<Kernel>(K);
        auto readC = std::make_unique<KernelFileCompanions>(C);
        r = ReadKernelText(text, *readK, *readC, ctx);
        if (r.Version > 0) {
            // A section that strays before its last value would leave the
            // tuning, the items and the notes out of the rebuilt model.
            if (const std::string cut = ViewerSectionFault(text, readK->Unit(unitIndex).NumLoadSteps); !cut.empty()) {
                r.Messages.push_back({"Zolt Viewer file failed to load.\r\n\r\n" + cut + "\r\n", 64, "Zolt Viewer:"});
                r.Version = 0;
            } else {
                K = *readK;
                C = *readC;
            }
        }
    } else {
        r = ReadKernelText(text, K, C, ctx);
    }
    for (const KernelFileMessage& m : r.Messages) {
        QString t = QString::fromStdString(m.Text);
        QString title = QString::fromStdString(m.Title);
        // A failure names the file it read.
        if (r.Version <= 0 && title == QStringLiteral("Zolt Viewer:")) {
            if (!t.endsWith(QStringLiteral("\r\n")))
                t += QStringLiteral("\r\n");
            t += QStringLiteral("File: ") + QString::fromStdString(source) + QStringLiteral("\r\n");
        }
        // The failure text speaks of viewer files; a kernel file import says
        // what it read instead.
        if (kind == KernelFileKind::Kernel && title == QStringLiteral("Zolt Viewer:")) {
            t.replace(QStringLiteral("Zolt Viewer file failed to load."), QStringLiteral("Qor Kernel File failed to load."));
            t.replace(QStringLiteral("You may need to update your viewer to load in this file."),
                      QStringLiteral("You may need to update Zolt to load in this file."));
            t.replace(QStringLiteral("Version of your Zolt Viewer: "), QStringLiteral("Version of your Zolt: "));
            title = QStringLiteral("Zolt Error:");
        }
        QorMsgBox(t, m.Style, title);
    }
    if (r.Version > 0 && keptCopy) {
        *keptCopy = QString::fromStdString(copy);
    } else {
        QFile::remove(QString::fromStdString(copy));
    }
    if (missingGroups)
        *missingGroups = std::move(r.MissingGroups);
    return r.Version;
}

} // namespace

int ReadKernelFile(const QString& path, Kernel& K, KernelFileCompanions& C, int unitIndex, QString* keptCopy,
                   KernelFileKind kind, KernelMissingGroups* missingGroups)
{
    return ReadKernelFileInto(path, K, C, unitIndex, keptCopy, kind, missingGroups, false);
}

bool KernelFileHoldsUnit(const QString& path, KernelFileKind kind)
{
    auto K = std::make_unique<Kernel>();
    auto C = std::make_unique<KernelFileCompanions>();
    return ReadKernelFileInto(path, *K, *C, 1, nullptr, kind, nullptr, true) > 0;
}

QString FittedZNote(const UnitData& u)
{
    if (u.GasMethod != GasMethod::Polynomial || (u.OEMID != Maker::BetaCurves && u.OEMID != Maker::TalvernPipeline))
        return QString();
    return QStringLiteral("\r\n\r\nThe file holds the NIST compressibility data in stage 1's curve-coefficient lines: "
                          "stage 1's curve coefficients 1 to 3 and 7 hold the NIST values, and A2, B2 and C1 are not "
                          "in the file (they show as 0). Review both before the analysis.");
}

QString MissingGroupsNote(const KernelMissingGroups& missingGroups)
{
    if (missingGroups.empty())
        return QString();
    QString t = QStringLiteral("\r\n\r\nThe file ends before these groups, which keep the values of a new model:");
    for (const std::string& g : missingGroups.OfNewModel)
        t += QStringLiteral("\r\n   ") + QString::fromStdString(g);
    return t;
}

} // namespace zolt
