#pragma once
// Plain-text pages printed in a fixed-pitch font: the load-step information
// sheets and the thumbnail curve identifier page.  Each line starts with an
// indent of four blanks; columns are character cells of the font.
#include <functional>
#include <string>
#include <vector>

namespace zolt {

struct SheetLine {
    std::string Text;
    bool Bold = false;
    int Size = 12; //!< points
};

struct SheetPage {
    bool Landscape = false;
    std::vector<SheetLine> Lines;
};

//! What the load-step sheets read from the main window.
struct LoadStepSheetInputs {
    std::string UnitName;
    std::string LongDate;
    int NumLoadSteps = 0;
    int NumCylinders = 0;
    std::vector<std::string> LoadStepTexts; //!< texts of the load-step list
    //! True when the load steps are defined by unloading devices (the
    //! clearance table is reference only).
    bool StandardMethod = true;
    //! Cell of the unloading table (rows 1..NumLoadSteps, columns 0..2).
    std::function<std::string(int row, int col)> Unloading;
    //! Cell of the clearance table (row 1 headings, rows 2.. load steps).
    std::function<std::string(int row, int col)> Clearance;
    int ClearanceRows = 0; //!< the clearance table's last row
};

//! The load-step sheets: the definition sheet, and with clearance-defined
//! load steps also the clearance table on a landscape page.
std::vector<SheetPage> LoadStepSheets(const LoadStepSheetInputs& in);

//! The identifier page of the map's short load identifiers: rows 100 % down
//! to 0 % of the rated load with the letters U down to A, as the map labels
//! its contours (letter = 'A' + percent / 5).
SheetPage IdentifierPage(float ratedBHP, const std::string& longDate);

//! The user label of a load step from its list text: the text between the
//! first and second colon, the text before a lone colon, nothing without one.
std::string LoadStepUserLabel(const std::string& listText, bool& has);

} // namespace zolt
