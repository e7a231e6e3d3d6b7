/*
 * Encodes a picture as BMP in memory first, so the target path is not touched until the encoding
 * has succeeded.
 */
#include "foundation/PictureFiles.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cerrno>

namespace zolt {

SaveResult SaveBitmapFile(const QImage& image, const QString& path)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP")) {
        SaveResult r;
        // Set by hand, as a failed encoding need not leave a system error.
        r.Errno = EINVAL;
        r.Cause = "The picture could not be turned into a bitmap.";
        r.Message = "Could not save " + path.toStdString() + ".\n" + r.Cause + "\nThe file on disk was left as it was.";
        return r;
    }
    // The length is passed explicitly because bitmap data contains zero bytes.
    return SaveFileWhole(path.toStdString(),
                         std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace zolt
