#pragma once
// "Export Raw Graphing Data": the numbers behind the graph shown, as
// tab-separated text for a spreadsheet.  Curve pages give one row per sweep
// point and one column per load step; map pages the load at every node of
// the map's grid.
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace zolt {

class Kernel;
struct CurveTables;

struct RawExportInputs {
    int Tab = 0;                        //!< plot page, as on the page renderer
    std::string TabCaption;
    bool UnClipped = false;             //!< the curves are not clipped
    std::string DateText, TimeText;     //!< long date, short time
    std::array<std::string, 4> OpCond;  //!< Ps, Pd, speed and Ts box texts
    int LoadStepIndex = 0;              //!< list position of the map's load step
    std::string LoadText;               //!< the load box
    std::vector<std::string> LoadStepTexts;
    const Kernel* K = nullptr;
    const CurveTables* Curves = nullptr;
    //! Load (BHP) at suction node s and discharge node d of the map's grid;
    //! without it the map's cells stay empty.
    std::function<float(int s, int d)> GridLoad;
    //! On map pages: why the grid is not that of the map shown (stopped,
    //! stale, or a map without a grid); empty when it is.  The preview then
    //! writes no file and says why.
    std::string MapNotExported;
};

//! The whole file, CR LF line ends.  Only load steps marked for plotting
//! have values: the sweep computed no others.
std::string RawGraphDataText(const RawExportInputs& in);

} // namespace zolt
