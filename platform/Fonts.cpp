#include "platform/Fonts.h"
#include "platform/FixedPitch.h"
#include "foundation/core/Globals.h"
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QStyle>
#include <QWidget>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>

#include <cmath>
#include <QStandardPaths>

namespace zolt {

namespace {

struct FaceMap {
    const char* file;
    const char* family;
    const char* freeFile;
};
constexpr FaceMap kFaces[] = {
    {"tahoma.ttf", "Tahoma", "DejaVuSans.ttf"},
    {"tahomabd.ttf", "Tahoma", "DejaVuSans-Bold.ttf"},
    {"cour.ttf", "Courier New", "DejaVuSansMono.ttf"},
    {"courbd.ttf", "Courier New", "DejaVuSansMono-Bold.ttf"},
};

const FaceMap* FaceFor(const QString& file)
{
    for (const FaceMap& f : kFaces)
        if (file.compare(QLatin1String(f.file), Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

bool FamilyKnown(const QString& family)
{
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

// Each font file is registered once a run (again only when the file has
// changed): registering it again would add another copy of the same faces
// and empty the font cache, so that every window built afterwards loads its
// fonts anew.
QString AddFontFile(const QString& path)
{
    struct Registered {
        qint64 modified;
        QString family;
    };
    static QHash<QString, Registered> registered;
    const qint64 modified = QFileInfo(path).fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch();
    if (const auto it = registered.constFind(path); it != registered.constEnd() && it->modified == modified)
        return it->family;
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0)
        return {};
    const QStringList fams = QFontDatabase::applicationFontFamilies(id);
    const QString family = fams.isEmpty() ? QString() : fams.first();
    registered.insert(path, {modified, family});
    return family;
}

} // namespace

QString FreeFontFileFor(const QString& fontFileName)
{
    const FaceMap* f = FaceFor(fontFileName);
    return f ? QString::fromLatin1(f->freeFile) : QString();
}

QString FindFontFile(const QString& fileName)
{
    QStringList dirs;
    dirs << QString::fromStdString(ProgramFolder);
    dirs << QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
    dirs << QStringLiteral("/usr/share/fonts/truetype/dejavu") << QStringLiteral("/usr/share/fonts/truetype")
         << QStringLiteral("/usr/share/fonts");
    for (const QString& d : dirs) {
        if (d.isEmpty())
            continue;
        const QString p = QDir(d).filePath(fileName);
        if (QFileInfo(p).isFile())
            return p;
    }
    return {};
}

void SetupFontSubstitutes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    if (!FamilyKnown(QStringLiteral("Tahoma")))
        QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
    if (!FamilyKnown(QStringLiteral("Courier New")))
        QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans Mono"));
}

namespace {
void MarkFixedPitch(QWidget& w, bool fixed, const QFont& font)
{
    w.setProperty("fixedPitch", fixed);
    w.setFont(font);
    if (w.testAttribute(Qt::WA_WState_Polished)) {
        w.style()->unpolish(&w);
        w.style()->polish(&w);
    }
}
} // namespace

void SetFixedPitch(QWidget& w, const QFont& font) { MarkFixedPitch(w, true, font); }

void ClearFixedPitch(QWidget& w, const QFont& font) { MarkFixedPitch(w, false, font); }

bool IsFixedPitch(const QFont& font)
{
    const QFontMetricsF fm(font);
    const qreal width = fm.horizontalAdvance(QLatin1Char('M'));
    if (width <= 0)
        return false;
    for (QChar c : QStringLiteral("iWl.1 m"))
        if (std::abs(fm.horizontalAdvance(c) - width) > 0.01 * width)
            return false;
    return true;
}

QFont WindowFont(double points, bool bold)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The face asked for when it is fixed pitch here, else the DejaVu face that
// the program registers, else the desktop's fixed face.
QFont FixedPitchFont(const QString& family, double points)
{
    SetupFontSubstitutes();
    QFont f(family);
    f.setPointSizeF(points);
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    if (IsFixedPitch(f))
        return f;
    QFont dejaVu(QStringLiteral("DejaVu Sans Mono"));
    dejaVu.setPointSizeF(points);
    dejaVu.setStyleHint(QFont::Monospace);
    if (IsFixedPitch(dejaVu))
        return dejaVu;
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSizeF(points);
    return fixed;
}

bool InstallFont(const QString& fontFileName)
{
    if (SkipFont)
        return true;
    SetupFontSubstitutes();
    const FaceMap* face = FaceFor(fontFileName);
    // The real face, when the desktop has it.
    if (face && FamilyKnown(QString::fromLatin1(face->family)))
        return true;
    // A copy beside the program.
    const QString own = QDir(QString::fromStdString(ProgramFolder)).filePath(fontFileName);
    if (!ProgramFolder.empty() && QFileInfo(own).isFile() && !AddFontFile(own).isEmpty())
        return true;
    // The free stand-in, loaded for this program and put in the face's place.
    if (!face)
        return false;
    const QString path = FindFontFile(QString::fromLatin1(face->freeFile));
    if (path.isEmpty())
        return false;
    const QString family = AddFontFile(path);
    if (family.isEmpty())
        return false;
    QFont::insertSubstitution(QString::fromLatin1(face->family), family);
    return true;
}

} // namespace zolt
