#pragma once
// Reading a stored data file through a plain temporary copy.
#include "foundation/core/InputItems.h"

#include <string>

namespace zolt {

//! How opening a stored data file went.
struct DataFileOpen {
    bool Ok = false;
    //! Why it could not be read when the file itself is there (a full or
    //! unusable temporary folder); empty when the file is missing.
    std::string Problem;
    explicit operator bool() const { return Ok; }
};

//! Copies the stored file (scrambled or plain) into a private temporary copy
//! through the descrambler, reads the copy into `in` and deletes it.
DataFileOpen OpenDataFileCopy(const std::string& path, TextInput& in);

} // namespace zolt
