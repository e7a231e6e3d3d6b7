#pragma once
// Reading a stored data file through a plain temporary copy.
#include "foundation/core/InputItems.h"
#include "foundation/core/ReadFile.h"

#include <string>

namespace zolt {

//! How opening a stored data file went.
struct DataFileOpen {
    bool Ok = false;
    //! Why it could not be read when the file itself is there (it is no
    //! regular file, too large or unreadable, or the temporary folder is
    //! full or unusable); empty when the file is missing.
    std::string Problem;
    //! The file itself could not be read (not a regular file, too large, no
    //! permission, an I/O error).
    bool Refused = false;
    explicit operator bool() const { return Ok; }
};

//! Copies the stored file (scrambled or plain) into a private temporary copy
//! through the descrambler, reads the copy into `in` and deletes it.  A file
//! larger than `limit` bytes is refused (see ReadFileWhole).
DataFileOpen OpenDataFileCopy(const std::string& path, TextInput& in, std::size_t limit = DatabaseFileLimit);

} // namespace zolt
