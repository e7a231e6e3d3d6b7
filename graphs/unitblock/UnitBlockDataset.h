#pragma once
// The unit block as the text that controller and HMI/SCADA software read:
// labelled fixed-width constants, and the tab-separated form for the
// clipboard.  Every label, blank and number form is part of that interface.
// Pure functions of the block and the unit; no Qt.
#include <string>
#include <string_view>

#include "graphs/unitblock/UnitBlock.h"

namespace zolt {

class Kernel;

//! One line (without line end) of stage s's load-step table: the header for
//! n <= 0, the row of load step n otherwise.  A value longer than its column
//! (a negative number) keeps every character and one separating blank.
std::string LoadStepBlockText(const UnitBlockData& b, int n, int s);

//! The dataset window's whole text, lines ending CR LF.
std::string UnitBlockDatasetText(const Kernel& K, const UnitBlockSet& set);

//! The spreadsheet form of the dataset text for the clipboard.  auxTuning:
//! the unit has auxiliary tuning; analysisText: the main window's analysis
//! report (its warnings are appended).
std::string UnitBlockClipboardText(const Kernel& K, const UnitBlockSet& set, std::string_view datasetText,
                                   bool auxTuning, std::string_view analysisText);

} // namespace zolt
