#pragma once
// The cylinder databases: the makers' table "OEMCylinders.DAT" (read only)
// and the user's own "UserCylinders.DAT" (read and written), the row sort of
// their grids and the quick-list entry that carries one cylinder to the main
// window's cylinder table.  No Qt here; the windows copy rows into and out of
// their grids.
#include "foundation/core/InputItems.h"

#include <array>
#include <string>
#include <vector>

namespace zolt {

//! The 19 text fields of one cylinder, in file and grid-column order: name,
//! HE bore, CE bore, max Td, HE rod, HE fixed clearance, HE MAWP, HE suction
//! valves, HE suction VND, HE discharge valves, HE discharge VND, CE rod, CE
//! fixed clearance, CE MAWP, CE suction valves, CE suction VND, CE discharge
//! valves, CE discharge VND, piston and rod weight.  -1 in a numeric field:
//! not supplied by the maker.
inline constexpr int CylinderFieldCount = 19;
using CylinderRow = std::array<std::string, CylinderFieldCount>;

//! Field numbers the code addresses by name.
struct CylField {
    enum : int {
        Name = 0, HEBore = 1, CEBore = 2, MaxTd = 3, HERod = 4, HEFixClr = 5, HEMAWP = 6,
        CERod = 11, CEFixClr = 12, CEMAWP = 13, Weight = 18
    };
};

//! The two header rows of both cylinder grids (row 0, row 1); column 0 of row
//! 0 is the window's own title ("OEM's GENERAL" or "USER-DEFINED").
const std::array<const char*, CylinderFieldCount>& CylinderHeaderRow0();
const std::array<const char*, CylinderFieldCount>& CylinderHeaderRow1();

// ---------------------------------------------------------------- maker file

//! The cylinders of one maker set, read after the two header lines: records of
//! a set code and the 19 fields, items across lines as the input statement
//! takes them.  Every field is trimmed.  A file that ends inside a record
//! gives the records before it (truncated set).
struct MakerCylinderSet {
    std::vector<CylinderRow> Rows;
    bool Truncated = false;
};
MakerCylinderSet ReadMakerCylinders(TextInput& in, int makerCode);

//! The set codes 2 and 33 hold base clearance volumes (in^3) in the two
//! clearance fields; this turns them into percent of the swept volume for the
//! given stroke and crank-end rod.  Both ends take the crank-end bore; the
//! head end its own rod.  An end without swept volume shows "N/A".
void ApplySuperiorClearances(CylinderRow& row, float stroke, float crankEndRod);
bool IsSuperiorSet(int makerCode);
//! Rows the maker grid is given for a set (at least; a larger set grows it).
int MakerGridRows(int makerCode);

// ---------------------------------------------------------------- user file

struct UserCylinderFile {
    std::string Header1 = "A"; //!< a first line starting with "A" keeps the file plain
    std::string Header2 = "Header Info";
    std::vector<CylinderRow> Rows;
};

//! Why a user file could not be read.
enum class UserFileProblem { None, NoHeader, CutRecord, NotText };

//! Reads the two header lines and every record (marker and 19 fields, quotes
//! doubled inside texts).  A record whose fields are all blank takes no row.
UserFileProblem ReadUserCylinders(TextInput& in, UserCylinderFile& file);

//! The plain text of the user file: the two header lines, then one line per
//! row that holds anything: 100 and the 19 texts as they stand, quoted
//! (quotes in a text doubled), CR LF line ends.
std::string UserCylinderText(const UserCylinderFile& file);

//! The bytes stored on disk: plain when the text starts with "A", otherwise
//! scrambled.
std::string StoredDataFileBytes(std::string plain);

//! The name beside the user file that a corrupt copy is moved to: "<file>.bak",
//! or "<file>.<n>.bak" when earlier ones exist.
std::string AsideName(const std::string& path);

// ---------------------------------------------------------------- sorting

//! How numeric sort keys are read: the leading number of the text (user
//! grid), or the whole text as a number in US text (maker grid);
//! text that is no number counts as 0 either way.
enum class SortNumbers { Leading, WholeText };

//! -1, 0 or 1 as the cell sorts before, with or after the pivot.
int CompareCells(const std::string& cell, const std::string& pivot, bool numeric, bool descending,
                 SortNumbers rule = SortNumbers::Leading);

//! Sorts whole rows on one column: descending puts the largest first.  Rows
//! of equal keys keep their order.
void SortGridRows(std::vector<std::vector<std::string>>& rows, int column, bool descending, bool numeric,
                  SortNumbers rule = SortNumbers::Leading);

// ---------------------------------------------------------------- quick list

inline constexpr int QuickListMax = 10;
inline constexpr int QuickListNameWidth = 37;

//! The quick-list text of a cylinder: a 76-character display part (name, HE
//! bore, HE MAWP in columns) and, after "|", the nine head-end and nine
//! crank-end values the main window's cylinder table takes, "|" between them.
//! A number too wide for its column is shown whole; a "|" in the name is shown
//! as "/" so that the values start after the first "|".
std::string QuickListEntry(const CylinderRow& row);

//! Caption of quick-list menu entry i (from 0): "i+1: " and the first 37
//! characters of the entry, or "i+1: " alone without an entry.
std::string QuickListCaption(int i, const std::string* entry);

} // namespace zolt
