#pragma once
// The unit usability map: over 0 .. the cylinders' working-pressure limits,
// where the unit carries its load at the top of its speed range, needs some
// unloading, cannot run safely, or blows gas through.
#include <cstdint>
#include <string>

#include "graphs/core/Canvas.h"
#include "graphs/maptools/MapFrame.h"
#include "graphs/maptools/TargetFlow.h"

namespace zolt {

class Kernel;

enum class Usability : std::uint8_t {
    BlowThrough,  //!< 0.9 Ps is not below Pd (blue)
    Unsafe,       //!< no acceptable load step within 1.5 x the allowed load (red)
    Unloading,    //!< the first one within 1.5 x is above the allowed load (yellow)
    Carried,      //!< the first one within 1.5 x carries no more than the allowed load
};

inline constexpr Rgb UsabilityCarriedColour{148, 220, 148};
Rgb UsabilityColour(Usability u);

//! Lowest maximum working pressure [psig] of both ends of the stage's
//! cylinders in use; 20 psig when the stage has none.
float StageCylinderLimit(const Kernel& K, int stage);

//! The map's field: suction 0 .. limit of stage 1, discharge 0 .. limit of
//! the last stage.
MapRegion UsabilityField(const Kernel& K);

//! The first cylinder end in use on the field's axes (stage 1 and the last
//! stage) without a maximum working pressure above 0, as "Cylinder 2's
//! crank end"; empty when each has one.  Such an end closes its axis at 0,
//! so the map has no field at all.
std::string EndWithoutWorkingPressure(const Kernel& K);

//! Why the map has no field, for the user; empty when it has one.
std::string UsabilityFieldGapText(const Kernel& K);

//! Prepares a kernel (a copy: the program's kernel is never changed) for the
//! map: results of limit-breaking runs are kept, and the unit's pressure
//! range is widened to the field so that no pressure is clamped.
void PrepareUsabilityKernel(Kernel& K, const MapRegion& field);

//! 100 (carried), 50 (unloading) or 0 (unsafe) at a point, at `speed`.
std::int32_t EvaluateUsabilityPoint(Kernel& K, const StageTemps& ts, float psPsig, float pdPsig, float speed);

//! The class of a map cell: blow-through without evaluation, else from the
//! evaluation.
Usability UsabilityCell(Kernel& K, const StageTemps& ts, float psPsig, float pdPsig, float speed);

} // namespace zolt
