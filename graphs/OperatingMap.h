#pragma once
// The suction-versus-discharge operating map of the Performance tab's map
// page in one call: the node grid (or the grids of every active load step)
// computed on copies of the kernel, then drawn through the drawing interface
// (graphs/core/PsPdGrid.h, graphs/core/PsPdMaps.h).  The main window computes
// with progress and Stop itself; this is for drawings that need neither.
#include <cstdint>
#include <vector>

namespace zolt {

class Canvas;
class Kernel;
struct GraphPrintSettings;
struct PsPdGrid;
struct LoadStepContour;

struct OperatingMapRequest {
    std::int32_t MapMode = 0;   //!< 0 load curves of LoadStep, 1 desired-load curves of all, 2 of LoadStep
    int LoadStep = 1;           //!< the load step highlighted in the load-step list
    float DesiredLoad = 0;      //!< BHP, for the desired-load curves
    std::int32_t PointCount = 100; //!< resolution of the node grid
    std::int32_t ColorFlag = 1;    //!< 1 colour, 0 black and white (printed pages)
    //! The graph page settings (capacity curves, short identifiers, labels,
    //! paper mark, enclosing polygon); none on a plain screen drawing.
    const GraphPrintSettings* Print = nullptr;
    //! What the last screen drawing computed (the main window's map values):
    //! the grid of modes 0 and 2, the contours of mode 1.  When given, the map
    //! is drawn from them, so the page shows the map of the screen; otherwise
    //! it is computed here.
    const PsPdGrid* Grid = nullptr;
    const std::vector<LoadStepContour>* Contours = nullptr;
    //! The main window's plot: drawn as a picture (background grid, grey
    //! contours above the allowed load, its own capacity curves every 10 %),
    //! with the page's labels, short identifiers and enclosing polygon, so
    //! that screen and page show the same map.
    bool OnScreen = false;
    //! A page's map drawn as a picture (the print preview's map picture):
    //! background grid and grey contours above the allowed load, with the
    //! page's other choices.
    bool Picture = false;
};

//! Computes and draws the map over the whole canvas, suction pressure
//! MinPs..MaxPs across and discharge pressure MinPd..MaxPd upwards.  Returns
//! what the drawing left (the desired-load curve's points).
struct PsPdMapResult;
PsPdMapResult DrawOperatingMap(Canvas& c, Kernel& K, const OperatingMapRequest& request);

} // namespace zolt
