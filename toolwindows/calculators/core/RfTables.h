#pragma once
// The listed-Rf tables of the resistance-factor worksheet, read item by item
// from their (possibly scrambled) data files in the program folder.  No Qt here.
#include "foundation/core/InputItems.h"

#include <string>
#include <vector>

namespace zolt {

//! Rows of cells as the grids show them; row 0 is the heading row.
using RfTableRows = std::vector<std::vector<std::string>>;

//! "OEM_Rfs.DAT": after a title line, records of a key and 8 cells.  Keeps
//! the heading records (key "OEM") and the records of the maker code, in file
//! order, at most maxRows rows of 8 cells.
RfTableRows ReadMakerRfs(TextInput& in, int makerCode, int maxRows);
//! "CB_Rfs.DAT": after a title line, records of 5 cells; the first is the
//! heading.  Row k holds k in cell 0 (empty in the heading) and the record's
//! cells in 1 .. 5; at most maxRows rows.
RfTableRows ReadListedRfs(TextInput& in, int maxRows);

//! The plain text of a data file in the program folder, read through a
//! temporary descrambled copy; empty when the file is missing.  A copy that
//! could not be written whole (a full or unusable temporary folder) gives an
//! empty text too, with the reason in *problem.
TextInput OpenRfTable(const std::string& programFolder, const std::string& fileName, std::string* problem);

//! One device of the reference list of pockets and unloaders.
struct DeviceReference {
    float BoreIn;
    const char* DeviceType;
    float AddedClearanceIn3;
    float PocketVolumeIn3;
    const char* Reference;
};
//! The reference list (sample devices of our own, see data/README.md).
const std::vector<DeviceReference>& DeviceReferenceList();

} // namespace zolt
