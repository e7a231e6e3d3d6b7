/*
 * Builds the text of the version window as one fixed-column string and holds the release list that
 * can be fed to it. The layout relies on space padding, so columns line up only in a fixed-pitch
 * font. Nothing here sorts or checks the list; releases and items come out in the order given.
 */
#include "toolwindows/reference/ReleaseNotes.h"

#include <QStringList>

namespace zolt {

namespace {
constexpr int TagEnd = 14;   // tags end in this column
constexpr int TextStart = 16; // dates and item texts start here

QString Tag(ReleaseItem::Kind k)
{
    switch (k) {
    case ReleaseItem::Fix: return QStringLiteral("Fix:");
    case ReleaseItem::Change: return QStringLiteral("Change:");
    case ReleaseItem::Add: return QStringLiteral("Add:");
    case ReleaseItem::FixCritical: return QStringLiteral("FIX CRITICAL:");
    case ReleaseItem::Note: return QStringLiteral("NOTE:");
    }
    // Reached only for a value outside the enumerators; the caller pads the empty tag to 14
    // blanks, so the item text stays in its column.
    return {};
}
} // namespace

QString ReleaseNotesText(const QString& programName, const std::vector<Release>& releases)
{
    const QString eol = QStringLiteral("\r\n");
    const QString indent(TextStart - 1, QLatin1Char(' '));
    QString t = programName + eol + eol;
    t += QStringLiteral("Older versions were internal test releases.") + eol;
    t += QStringLiteral("Versions not listed were not commercially released.") + eol + eol;
    for (const Release& r : releases) {
        // Padding to 14 plus one space puts the date in column 16: "v4.10.2" gets 7 blanks. A
        // longer version is not cut but pushes the date right.
        t += (QStringLiteral("v") + r.version).leftJustified(TextStart - 2) + QLatin1Char(' ') + r.date + eol;
        for (const ReleaseItem& item : r.items) {
            // Splitting yields at least one element even for an empty text, so front() below is
            // valid.
            const QStringList lines = item.text.split(QLatin1Char('\n'));
            t += Tag(item.kind).rightJustified(TagEnd) + QLatin1Char(' ') + lines.front() + eol;
            for (qsizetype i = 1; i < lines.size(); ++i)
                t += indent + lines[i] + eol;
        }
        t += eol;
    }
    return t;
}

// Built on the first call and kept until the program ends, so the reference stays valid. Add new
// releases at the end: 4.10.2 follows 4.9.0, which a plain string sort would reverse.
const std::vector<Release>& ZoltReleases()
{
    using K = ReleaseItem;
    static const std::vector<Release> releases = {
        {QStringLiteral("4.9.0"),
         QStringLiteral("12-Jan-2026"),
         {{K::Add, QStringLiteral("Load-step maps with flow coverage per step.")},
          {K::Change, QStringLiteral("Redlich-Kwong is the default compressibility method\nfor new models.")},
          {K::Fix, QStringLiteral("Rod reversal angle of tail-rod cylinders.")}}},
        {QStringLiteral("4.10.2"),
         QStringLiteral("06-Jul-2026"),
         {{K::FixCritical, QStringLiteral("Interstage pressure of units with more than four stages.")},
          {K::Add, QStringLiteral("Private project notes kept beside the model file.")},
          {K::Note, QStringLiteral("Models saved by this version open in 4.9.0 and later.")}}},
        {QStringLiteral("4.11.13"),
         QStringLiteral("14-Dec-2026"),
         {{K::Add, QStringLiteral("Results breakaway window with side-by-side layout.")},
          {K::Change, QStringLiteral("Private notes are saved in UTF-8 and kept whole;\nolder notes files still open.")},
          {K::Fix, QStringLiteral("Maker web-site links all shown and opened securely.")}}},
    };
    return releases;
}

} // namespace zolt
