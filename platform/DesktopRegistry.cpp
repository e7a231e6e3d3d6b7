/*
 * Registers a file type for the current user by writing two files under the user's data directory:
 * a MIME package that ties the extension to a MIME type, and a desktop entry that names the
 * command for that type. The paths and the MIME type all derive from the class name through one
 * slug, so the same class name must be used to register and to ask later. The files decide the
 * result; the desktop's update tools run afterwards, detached.
 */
#include "platform/DesktopRegistry.h"

#include "foundation/core/SaveFile.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace zolt {

namespace {

QString DataHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

// Letters and digits are kept in lower case and the rest become "-": "Zolt.Model 2" gives
// "zolt-model-2". Names that differ only in case or punctuation therefore share their files.
QString Slug(const QString& className)
{
    QString s = className.toLower();
    for (QChar& c : s)
        if (!c.isLetterOrNumber())
            c = QLatin1Char('-');
    return s;
}

bool WriteText(const QString& path, const QByteArray& text)
{
    // The result is not tested here: without the directory the save below fails and reports it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return static_cast<bool>(SaveFileWhole(path.toStdString(), text.toStdString()));
}

QString XmlEscape(QString s)
{
    // "&" must go first; otherwise "<" would end up as "&amp;lt;".
    return s.replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('<'), QLatin1String("&lt;"))
        .replace(QLatin1Char('>'), QLatin1String("&gt;"))
        .replace(QLatin1Char('"'), QLatin1String("&quot;"));
}

//! A string value of a desktop entry: backslashes and line breaks escaped.
QString DesktopValue(QString s)
{
    return s.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"))
        .replace(QLatin1Char('\r'), QLatin1String("\\r"));
}

void RunIfPresent(const QString& program, const QStringList& args)
{
    const QString exe = QStandardPaths::findExecutable(program);
    if (!exe.isEmpty())
        QProcess::startDetached(exe, args);
}

} // namespace

QString MimeTypeForClass(const QString& className) { return QStringLiteral("application/x-") + Slug(className); }
QString DesktopEntryPath(const QString& className) { return DataHome() + QStringLiteral("/applications/") + Slug(className) + QStringLiteral(".desktop"); }
QString MimePackagePath(const QString& className) { return DataHome() + QStringLiteral("/mime/packages/") + Slug(className) + QStringLiteral(".xml"); }

// Looks at the desktop entry alone, which RegisterFileType writes last.
bool IsFileTypeRegistered(const QString& className) { return QFileInfo::exists(DesktopEntryPath(className)); }

// Quotes one argument for an Exec line. "%" is doubled because it starts a field code there, and
// an empty argument becomes a pair of quotes. Example: /opt/my app/50% has a blank, so it comes
// out as "/opt/my app/50%%" with its quotes.
QString DesktopExecArgument(const QString& argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool quote = argument.isEmpty();
    for (QChar c : argument)
        if (reserved.contains(c))
            quote = true;
    QString a = argument;
    a.replace(QLatin1Char('%'), QLatin1String("%%"));
    if (!quote)
        return a;
    QString out = QStringLiteral("\"");
    for (QChar c : a) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out + QLatin1Char('"');
}

bool RegisterFileType(QString extension, const QString& className, const QString& description, const QString& /*verb*/,
                      const QString& executablePath, const QString& commandPrefix, bool withIcon,
                      const QString& iconText)
{
    if (!QFileInfo(executablePath).isFile())
        return false;
    if (!extension.startsWith(QLatin1Char('.')))
        extension.prepend(QLatin1Char('.'));
    // These characters would change the meaning of the glob pattern or cannot stand in a file
    // name; the test comes before anything is written.
    for (QChar c : extension)
        if (QStringLiteral("\\/:*?<>|\"").contains(c))
            return false;

    const QString mime = MimeTypeForClass(className);
    QByteArray xml;
    xml += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml += "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    xml += "  <mime-type type=\"" + XmlEscape(mime).toUtf8() + "\">\n";
    xml += "    <comment>" + XmlEscape(description).toUtf8() + "</comment>\n";
    xml += "    <glob pattern=\"*" + XmlEscape(extension).toUtf8() + "\"/>\n";
    if (extension != extension.toUpper())
        xml += "    <glob pattern=\"*" + XmlEscape(extension.toUpper()).toUtf8() + "\"/>\n";
    xml += "  </mime-type>\n</mime-info>\n";

    QStringList exec;
    // The prefix is split at blanks, so no single word of it can contain one.
    for (const QString& word : commandPrefix.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        exec << DesktopExecArgument(word);
    // %f stays outside DesktopExecArgument, which would turn it into a literal %%f; the desktop
    // puts the opened file's path in its place.
    exec << DesktopExecArgument(executablePath) << QStringLiteral("%f");

    QByteArray entry;
    entry += "[Desktop Entry]\n";
    entry += "Type=Application\n";
    entry += "Name=" + DesktopValue(QFileInfo(executablePath).completeBaseName()).toUtf8() + "\n";
    entry += "Comment=" + DesktopValue(description).toUtf8() + "\n";
    // Second layer of escaping, over the quoting of each argument: "$" became "\$" there and is
    // written as "\\$" here.
    entry += "Exec=" + DesktopValue(exec.join(QLatin1Char(' '))).toUtf8() + "\n";
    entry += "MimeType=" + mime.toUtf8() + ";\n";
    entry += "Terminal=false\n";
    entry += "NoDisplay=false\n";
    if (withIcon)
        entry += "Icon=" + DesktopValue(iconText.trimmed().isEmpty() ? executablePath : iconText.trimmed()).toUtf8() + "\n";

    // If the package cannot be written, the entry is not attempted.
    if (!WriteText(MimePackagePath(className), xml) || !WriteText(DesktopEntryPath(className), entry))
        return false;

    RunIfPresent(QStringLiteral("update-mime-database"), {DataHome() + QStringLiteral("/mime")});
    RunIfPresent(QStringLiteral("update-desktop-database"), {DataHome() + QStringLiteral("/applications")});
    // xdg-mime takes the entry's file name, not its path.
    RunIfPresent(QStringLiteral("xdg-mime"), {QStringLiteral("default"), QFileInfo(DesktopEntryPath(className)).fileName(), mime});
    return true;
}

} // namespace zolt
