#pragma once
#include <QString>

// The desktop's file-type association: a shared-MIME-info type for the
// extension and a .desktop entry that opens it, both in the user's own XDG
// data folder (never system-wide).
namespace zolt {

//! MIME type that a class name registers ("Zolt.Form" -> "application/x-zolt-form").
QString MimeTypeForClass(const QString& className);
//! Path of the .desktop entry written for a class name.
QString DesktopEntryPath(const QString& className);
//! Path of the MIME package written for a class name.
QString MimePackagePath(const QString& className);
//! Whether the association of a class name was already written for this user.
bool IsFileTypeRegistered(const QString& className);

//! Associates files ending in extension with the program: the MIME type (glob
//! "*<extension>", comment description) and a desktop entry running
//! "<prefix> <executable> %f" for the verb.  False, writing nothing, when the
//! executable does not exist or the extension holds \ / : * ? < > | or ".
//! The desktop databases are refreshed in the background when their tools exist.
bool RegisterFileType(QString extension, const QString& className, const QString& description, const QString& verb,
                      const QString& executablePath, const QString& commandPrefix, bool withIcon,
                      const QString& iconText);

//! One argument of a desktop entry's Exec key, quoted when it needs to be.
QString DesktopExecArgument(const QString& argument);

} // namespace zolt
