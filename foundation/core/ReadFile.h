#pragma once
// Every reader of a file that the user chose, or could have put in the
// program's way, takes its bytes through here: only a regular file is read
// (a named pipe, a device or a link to one is refused without waiting on it),
// and only up to a size that no real file of its kind comes near, so that a
// wrong file is refused at once instead of filling the memory.
#include <cstddef>
#include <functional>
#include <string>

namespace zolt {

//! Largest model, kernel and viewer file read.  The largest model (150 load
//! steps) is about 100 KB.
constexpr std::size_t ModelFileLimit = std::size_t{8} << 20;
//! Largest cylinder or driver database and reference table read (the
//! installed ones are a few hundred KB).
constexpr std::size_t DatabaseFileLimit = std::size_t{32} << 20;
//! Largest small side file read: gas sets, notes, print settings, the
//! recent-file list, the point-mode switch (a few KB each).
constexpr std::size_t SideFileLimit = std::size_t{4} << 20;

//! Largest picture read (a unit diagram beside a model; a large uncompressed
//! bitmap is some tens of MB).
constexpr std::size_t PictureFileLimit = std::size_t{128} << 20;

//! The whole content of a file, or why it was not read.
struct FileBytes {
    bool Ok = false;
    bool Missing = false; //!< the file does not exist (or a folder in its path does not)
    bool Refused = false; //!< it is not a regular file, or it is larger than allowed
    int Errno = 0;        //!< the system's error number when it could not be opened or read
    std::string Bytes;
    std::string Cause; //!< why it was not read, a short clause ("it is a named pipe, not a file"); empty when Ok
    explicit operator bool() const { return Ok; }
};

//! A read fault for tests: when set, it is asked before each file is opened
//! and a non-zero answer is taken as the system's error number of the open.
//! Tests run as root, whom permission bits do not stop, so a file without
//! read permission or a failing disk is shown to the readers this way.
inline std::function<int(const std::string& path)> ReadFileFault;

//! Reads the regular file `path` whole when it holds at most `limit` bytes.
FileBytes ReadFileWhole(const std::string& path, std::size_t limit);

//! "Could not read <path>: <cause>." for a failed read.
std::string FileReadFailureText(const std::string& path, const FileBytes& r);

} // namespace zolt
