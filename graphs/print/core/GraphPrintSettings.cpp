#include "graphs/print/core/GraphPrintSettings.h"

#include "foundation/core/NumberText.h"

namespace zolt {

void GraphPrintSettings::StartPreview(const std::string& unitName, bool noClipping, bool shortIDs)
{
    if (UserMsg.empty())
        UserMsg = TrimBlanks(unitName);
    UserYScaled = false;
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
    UnClippedCurves = false;
    UseShortIDs = false;
    IncludeLSNumbers = true;
}

} // namespace zolt
