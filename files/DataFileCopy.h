#pragma once
// Reading a stored data file through a plain temporary copy.
#include "foundation/core/InputItems.h"

#include <string>

namespace zolt {

//! Copies the stored file (scrambled or plain) into a fresh temporary "ecu"
//! file through the descrambler, reads the copy into `in` and deletes it.
//! False when the stored file is missing or cannot be read.
bool OpenDataFileCopy(const std::string& path, TextInput& in);

} // namespace zolt
