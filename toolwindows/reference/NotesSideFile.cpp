#include "toolwindows/reference/NotesSideFile.h"

#include "foundation/core/ReadFile.h"
#include "foundation/core/SaveFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace zolt {

QString NotesSideFile(const QString& modelPath)
{
    const QString p = modelPath.trimmed();
    if (p.isEmpty())
        return {};
    return p.left(std::max<qsizetype>(0, p.size() - 3)) + QStringLiteral("dat");
}

QString DecodeNotes(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    // Windows-1252: Latin-1 except for the printable characters in 0x80..0x9F.
    static constexpr char16_t High[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    text.clear();
    text.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text.append(QChar(b >= 0x80 && b < 0xA0 ? High[b - 0x80] : char16_t(b)));
    }
    return text;
}

QString NotesText(const QByteArray& bytes)
{
    QString text = DecodeNotes(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QByteArray NotesFileBytes(const QString& text)
{
    QString crlf = text;
    crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return crlf.toUtf8();
}

QString ReadPrivateNotes(const QString& path, QString* refused)
{
    if (path.isEmpty())
        return {};
    const FileBytes f = ReadFileWhole(path.toStdString(), SideFileLimit);
    // A file that is there but cannot be read (no regular file, too large,
    // no permission, a read error) says why.  A folder of that name is left
    // to the save, which cannot write over it and says so.
    if (!f && !f.Missing && refused && !QFileInfo(path).isDir())
        *refused = QString::fromStdString(f.Cause);
    if (!f)
        return {};
    return NotesText(QByteArray::fromStdString(f.Bytes));
}

NotesSaveResult SavePrivateNotes(const QString& path, const QString& text)
{
    const QByteArray bytes = NotesFileBytes(text);
    // The notes are the user's own: readable by nobody else, whatever the
    // old file's permissions were.
    const SaveResult saved
        = SaveFileWhole(path.toStdString(), std::string_view(bytes.constData(), std::size_t(bytes.size())), 0600);
    if (!saved)
        return {false, QString::fromStdString(saved.Cause)};
    return {};
}

} // namespace zolt
