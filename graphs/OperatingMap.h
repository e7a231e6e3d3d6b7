#pragma once
// The suction-versus-discharge operating map of the Performance tab's map
// page, drawn through the drawing interface.  The map computation and its
// drawing are not part of the program yet: the page stays empty until then.
#include <cstdint>

namespace zolt {

class Canvas;
class Kernel;
struct GraphPrintSettings;

struct OperatingMapRequest {
    std::int32_t MapMode = 0;   //!< 0 load curves of LoadStep, 1 desired-load curves of all, 2 of LoadStep
    int LoadStep = 1;           //!< the load step highlighted in the load-step list
    float DesiredLoad = 0;      //!< BHP, for the desired-load curves
    std::int32_t PointCount = 100; //!< resolution of the node grid
    std::int32_t ColorFlag = 1;    //!< 1 colour, 0 black and white (printed pages)
    //! The graph page settings (capacity curves, short identifiers, labels,
    //! paper mark, enclosing polygon); none on a plain screen drawing.
    const GraphPrintSettings* Print = nullptr;
};

//! Computes and draws the map over the whole canvas, suction pressure
//! MinPs..MaxPs across and discharge pressure MinPd..MaxPd upwards.
void DrawOperatingMap(Canvas& c, Kernel& K, const OperatingMapRequest& request);

} // namespace zolt
