#pragma once
// The sketches of the calculator windows: compressor valves in section and
// in plan, a valve-cap pocket with its port, and the cut-outs of a liner's
// valve ports.  Each draws into the given box of a white picture.
#include <QRectF>

class QPainter;

namespace zolt {

//! Valves in section, gas flowing up through the seat.
enum class ValveSection { Plate, Poppet };
void DrawValveSection(QPainter& p, const QRectF& box, ValveSection kind);

//! Two common valve kinds in plan view, each beside what moves in it.
enum class ValvePlans {
    PlateAndRing,  //!< a slotted plate; concentric rings
    ChannelAndPoppet //!< channels with strips; poppets
};
void DrawValvePlans(QPainter& p, const QRectF& box, ValvePlans kind);

//! A radial (poppet) valve in plan: poppets in rings about the centre bolt,
//! with its nose diameter, above the valve in section.
void DrawRadialValve(QPainter& p, const QRectF& box);

//! A valve-cap clearance pocket over a valve: the pocket, the port through
//! the valve and its diameter beside the valve's nose diameter.
void DrawCapPocketPort(QPainter& p, const QRectF& box);

//! The liner's cut-outs in front of a valve port: half discs, full discs,
//! drilled holes.
void DrawLinerCutouts(QPainter& p, const QRectF& box);

} // namespace zolt
