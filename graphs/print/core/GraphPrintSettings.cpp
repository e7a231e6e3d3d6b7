#include "graphs/print/core/GraphPrintSettings.h"

#include "foundation/core/NumberText.h"

namespace zolt {

namespace {
//! 0 for the load pages (tabs 0 and 2), 1 for the flow pages (1 and 3), -1
//! for the map pages, which have no Y range.
int PageKind(int tab) { return tab >= 0 && tab <= 3 ? tab % 2 : -1; }
} // namespace

UserYRange GraphPrintSettings::UserYFor(int tab) const
{
    const int kind = PageKind(tab);
    if (kind < 0)
        return {};
    if (UserYPage < 0 || UserYPage == kind)
        return {UserYScaled, UserYTop, UserYBot};
    return KeptUserY[static_cast<std::size_t>(kind)];
}

void GraphPrintSettings::UseUserYOfPage(int tab)
{
    const int kind = PageKind(tab);
    if (kind < 0 || kind == UserYPage)
        return;
    if (UserYPage >= 0)
        KeptUserY[static_cast<std::size_t>(UserYPage)] = {UserYScaled, UserYTop, UserYBot};
    const UserYRange r = KeptUserY[static_cast<std::size_t>(kind)];
    if (UserYPage >= 0) {
        UserYScaled = r.Scaled;
        UserYTop = r.Top;
        UserYBot = r.Bot;
    }
    UserYPage = kind;
}

void GraphPrintSettings::StartPreview(const std::string& unitName, bool noClipping, bool shortIDs)
{
    if (UserMsg.empty())
        UserMsg = TrimBlanks(unitName);
    UserYScaled = false;
    KeptUserY = {};
    UserYPage = -1;
    UserxScaled = false;
    UnClippedCurves = noClipping;
    UserTitle.clear();
    IncludeLSNumbers = true;
    UseShortIDs = shortIDs;
}

void GraphPrintSettings::NewModelReset()
{
    UserMsg.clear();
    UserTitle.clear();
    UserYScaled = false;
    KeptUserY = {};
    UserYPage = -1;
    UnClippedCurves = false;
    UseShortIDs = false;
    IncludeLSNumbers = true;
    // The options window's plot-limit and highlight boxes are emptied with
    // the model; the page follows what they show, so no curve of the new
    // model is cut at the old model's load or painted as its highlighted step.
    LimitCurves = 0;
    CurveToHighlight = 0;
}

} // namespace zolt
