#pragma once
#include <QString>

// Documents and web pages opened with the desktop's own programs, and the
// code translation table of older kernel files.
namespace zolt {

//! Opens a document, folder or web address with the desktop's program for it
//! (every caller passes the verb "open").  When that program cannot be found
//! or started, the standard box "WARNING:" names the document.  After a good
//! start the program waits 3 seconds, yielding, while the other program comes up.
//! Returns whether the document was handed over.
bool OpenDocument(const QString& file, const QString& verb = QStringLiteral("open"));

//! Milliseconds that OpenDocument waits after a good start (tests set 0).
inline int OpenDocumentWaitMs = 3000;

//! The value paired with key in "VMG_Ndx.dat" of the program folder; 0 when
//! the key is absent.  A missing file gives the "Critical Zolt file is
//! missing" message and 0, and is looked for again on the next call.
int LookupVMGIndex(int key);
//! Forgets the loaded table (tests).
void ResetVMGIndex();

} // namespace zolt
