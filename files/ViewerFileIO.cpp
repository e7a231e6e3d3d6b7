#include "files/ViewerFileIO.h"

#include "foundation/core/DataFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

namespace zolt {

bool WriteViewerFile(const ViewerFileNames& names, const std::string& kernelPart, const std::string& section)
{
    const QString plain = QString::fromStdString(names.Intermediate);
    const QString viewer = QString::fromStdString(names.Viewer);
    const std::string text = kernelPart + section;
    {
        QFile f(plain);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        if (f.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) || !f.flush()) {
            f.close();
            return false;
        }
    }
    // Scramble beside the target first, so a failure leaves the old file alone.
    const QString partial = viewer + QStringLiteral(".part");
    QFile::remove(partial);
    ScrambleFile(names.Intermediate, partial.toStdString());
    if (QFileInfo(partial).size() != static_cast<qint64>(text.size())) {
        QFile::remove(partial);
        return false;
    }
    // One rename replaces the old file: it is never gone before the new one is there.
    std::error_code ec;
    std::filesystem::rename(partial.toStdString(), names.Viewer, ec);
    if (ec) {
        QFile::remove(partial);
        return false;
    }
    QFile::remove(plain);
    return true;
}

} // namespace zolt
