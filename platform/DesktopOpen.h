#pragma once
#include <QUrl>

// Documents and web addresses handed to the desktop's program for them.
namespace zolt {

//! Opens the address (a web page, or a local file as a file URL) with the
//! desktop's program for it.  False when no program took it: the desktop's
//! opener is missing, cannot start, or ends reporting a failure (as xdg-open
//! does when it finds no browser or viewer).  An opener still running after
//! waitMs has handed the address over; it is left running.  The opener is
//! started with an argument list, never through a shell.
bool OpenWithDesktopProgram(const QUrl& url, int waitMs = 3000);

} // namespace zolt
