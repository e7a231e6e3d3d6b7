#pragma once
// Slider-crank kinematics of the frame and the pressure in each cylinder end
// over one crank revolution.  Crank angle 0 is head-end dead centre; the
// per-degree tables are cached in the kernel (trigonometry by phase, piston
// motion and inertia by their recalculation flags).

#include "kernel/RodLoadValues.h"

namespace zolt {

class Kernel;

//! The crank-angle step a rod-load run uses for the step asked for: the step
//! itself when it divides 180 degrees, else the next finer one that does (1
//! for a step that is not positive).  Every sample of such a step lies on a
//! whole degree, the dead centres and the end of the revolution among them,
//! so that a run reads only angles it filled itself.
int CrankAngleStepFor(int step);

//! Fills CrankCos/CrankSin/CrankSin2/CrankSinSq for every whole degree unless
//! they are valid for the current CrankPhaseDeg.  Sets CrankAngleStep to the
//! step the run uses (CrankAngleStepFor).
void BuildCrankTrigTables(Kernel& K);

//! Rebuilds PistonTravel and MotionRoot when UnitData.RecalcPistonMotion is
//! set (then clears it) or when the table was built on another crank-angle
//! step; always refreshes the clamped minimum reversal.
void BuildPistonMotionTable(Kernel& K);

//! Takes throw t's rod-load limits for the checks; rebuilds its two inertia
//! curves and its piston-velocity table when its RecalcInertia is set or they
//! were built on another crank-angle step.
void ComputeInertiaLoads(Kernel& K, int t);

//! Fills slots `slot` (head end) and `slot` + 1 (crank end) of the end working
//! set from cylinder c.  Returns false, with LimitNoGoal set, when no
//! re-expansion exponent fits the end's volumetric efficiency or when the
//! slots lie outside the working set (more than four cylinders on a throw).
bool CollectThrowCylinders(Kernel& K, int c, int slot);

//! Crank angle between `start` and the end of its half-turn at which the
//! piston travel reaches `target` (fraction of stroke), found by at most
//! eleven interpolations on the crank-angle step.
float CrankAngleAtPosition(Kernel& K, float start, float target);

//! The four pocket switching angles of a head-end slot with a variable-volume
//! pocket (all -1 without one).
struct PocketAngles {
    float a1 = -1, a2 = -1, a3 = -1, a4 = -1;
};
PocketAngles ComputePocketAngles(Kernel& K, const RodLoadEndSlot& he);

//! Absolute pressures [psia] in the head end of `he` at every crank angle
//! of the step, sample i at angle i x step; `head` is the valve-flow head
//! of the end's cylinder.
void HeadEndPressures(const Kernel& K, const RodLoadEndSlot& he, const SampleTable& head, const PocketAngles& pa,
                      SampleTable& p);
//! Absolute pressures [psia] in the crank end of `ce` at every crank angle
//! of the step, sample i at angle i x step; `head` is the valve-flow head
//! of the end's cylinder.
void CrankEndPressures(const Kernel& K, const RodLoadEndSlot& ce, const SampleTable& head, SampleTable& p);

} // namespace zolt
