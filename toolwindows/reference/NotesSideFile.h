#pragma once
// The private notes kept beside a model file: the model's path with its last
// three characters replaced by "dat".  Written as UTF-8; files from older
// versions, written in the single-byte Windows code page, still read.
#include <QString>

namespace zolt {

//! The side file of the model at modelPath (trimmed); empty for an untitled model.
QString NotesSideFile(const QString& modelPath);

//! The text of a side file's bytes: UTF-8 when they are valid UTF-8, else the
//! single-byte Windows code page of older files.
QString DecodeNotes(const QByteArray& bytes);

//! The notes of a side file's bytes, with line breaks as the text box keeps them.
QString NotesText(const QByteArray& bytes);
//! The side file's bytes of notes: UTF-8, line breaks as CR LF.
QByteArray NotesFileBytes(const QString& text);

//! The notes in the side file, whole, with line breaks as the text box keeps
//! them; empty when the file is missing or unreadable.  A side file that is
//! there but no regular file (a folder excepted), too large or unreadable
//! (see ReadFileWhole) is not read: *refused (when given) then says why.
QString ReadPrivateNotes(const QString& path, QString* refused = nullptr);

struct NotesSaveResult {
    bool ok = true;
    QString error; //!< why the save failed, for the message
};

//! Replaces the side file with text in UTF-8, line breaks as CR LF, as one whole: either the new
//! file is complete on disk or the old one is untouched.  The file is readable by its owner only.
NotesSaveResult SavePrivateNotes(const QString& path, const QString& text);

} // namespace zolt
