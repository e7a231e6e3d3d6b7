#pragma once
// The release notes of the version window, laid out in fixed columns: a
// release's date from column 16, item tags right-aligned to column 14, item
// text and its continuation lines from column 16.
#include <QString>
#include <vector>

namespace zolt {

struct ReleaseItem {
    enum Kind { Fix, Change, Add, FixCritical, Note } kind;
    QString text; //!< "\n" starts a continuation line
};

struct Release {
    QString version; //!< without the leading "v"
    QString date;    //!< as 05-Mar-2021
    std::vector<ReleaseItem> items;
};

//! The whole text, oldest release first, lines ending in CR LF.
QString ReleaseNotesText(const QString& programName, const std::vector<Release>& releases);
//! The program's own releases.
const std::vector<Release>& ZoltReleases();

} // namespace zolt
