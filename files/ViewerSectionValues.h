#pragma once
// What a viewer file's section gives back to a model rebuilt from it.
#include "files/ViewerFile.h"

#include <string>
#include <vector>

namespace zolt {

//! The values of a viewer section that belong to the model besides its
//! load steps: the project notes (line breaks as CR, as the model file keeps
//! them), the auxiliary tuning record and the miscellaneous data items.
//! Found is false, and nothing is given, when the text has no section of this
//! program's version or the section ends or strays before the last item.
struct ViewerSectionValues {
    bool Found = false;
    std::string Notes;
    AuxTuneData AuxTune;
    std::vector<MiscDataText> MiscItems; //!< the 64 items
};
ViewerSectionValues ReadViewerSectionValues(const std::string& plainText);

} // namespace zolt
