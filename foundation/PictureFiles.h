#pragma once
// Pictures written beside a model or into the data folder.
#include "foundation/core/SaveFile.h"

#include <QString>

class QImage;

namespace zolt {

//! Writes `image` as a bitmap file at `path` through SaveFileWhole: the old
//! file stays as it was when the new one cannot be written whole.
SaveResult SaveBitmapFile(const QImage& image, const QString& path);

} // namespace zolt
