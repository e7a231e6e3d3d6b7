#pragma once
// What a viewer file's section gives back to a model rebuilt from it.
#include "files/ViewerFile.h"

#include <string>
#include <vector>

namespace zolt {

//! The values of a viewer section that belong to the model besides its
//! load steps: the project notes (line breaks as CR, as the model file keeps
//! them), the auxiliary tuning record, the miscellaneous data items and the
//! clearance exceptions.
//! Found is false, and nothing is given, when the text has no section of this
//! program's version or the section ends or strays before the last item.
struct ViewerSectionValues {
    bool Found = false;
    //! Why a section of this program's version gives nothing: the sentence
    //! that names the line where it strays (a tuning line that is no number,
    //! "0,5" say) or ends.  Empty when Found, or when there is no such section.
    std::string Problem;
    std::string Notes;
    AuxTuneData AuxTune;
    std::vector<MiscDataText> MiscItems; //!< the 64 items
    //! The parasitic-loss multipliers of idle ends, by load step as the
    //! kernel part numbers them (none when the section carries no list).
    std::vector<ClearanceException> Exceptions;
};
ViewerSectionValues ReadViewerSectionValues(const std::string& plainText);

//! Why an import refuses a viewer file's section: the sentence naming the
//! line where the section ends early (ViewerSectionCut) or where a section
//! of this program's version strays from its layout before its last value,
//! which would leave the tuning, the items and the notes out of the model.
//! Empty when the section is whole, or when the text has no section of this
//! program's version.
std::string ViewerSectionFault(const std::string& plainText, int numLoadSteps);

} // namespace zolt
