#pragma once
// The sketches of the reference windows: tandem cylinder arrangements, the
// phase diagrams of the thermodynamic notes and the structures of the
// simple hydrocarbons.  Each draws into the given box of a white picture.
#include <QRectF>

class QPainter;

namespace zolt {

//! The four tandem arrangements, cylinders numbered from the frame end.
enum class TandemSketch {
    RodOnlyChamber, //!< the outer cylinder's crank end only passes the rod
    VentedChamber,  //!< the outer cylinder's crank end is vented
    SmallOutboard,  //!< stepped piston, the smaller cylinder outboard
    SmallInboard    //!< stepped piston, the smaller cylinder at the frame end
};
void DrawTandem(QPainter& p, const QRectF& box, TandemSketch kind);

//! Pressure over temperature of a pure substance: solid, liquid and vapour
//! regions, the triple point and the critical point.
void DrawStatePhases(QPainter& p, const QRectF& box);
//! The two-phase envelope of a gas mixture: bubble-point and dew-point
//! lines meeting at the critical point, with lines of equal liquid share.
void DrawTwoPhase(QPainter& p, const QRectF& box);
//! The whole phase diagram of a natural gas: the envelope with its critical
//! point, cricondenbar and cricondentherm, and the regions around it.
void DrawAllPhases(QPainter& p, const QRectF& box);

//! Structures of common hydrocarbons, methane to hexane and some unsaturated ones.
void DrawHydrocarbons(QPainter& p, const QRectF& box);

} // namespace zolt
