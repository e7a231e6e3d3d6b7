#pragma once
// Net piston areas, swept volumes, valve area terms, pocket clearances and
// the per-stage geometric averages.
#include <cstdint>

#include "kernel/Kernel.h"

namespace zolt {

//! True for a cylinder with a bore on either end: a double-acting cylinder,
//! or a single-acting one that compresses on its head end or on its crank
//! end only.  A slot without a bore holds no cylinder.
inline bool HasBore(const CylinderData& C) { return C.HE.BoreIn > 0.0f || C.CE.BoreIn > 0.0f; }

//! True for an end that sweeps a volume: one without a bore, or whose rod
//! leaves it none, is idle at every load step.
inline bool Sweeps(const CylinderEndData& e) { return e.BoreIn > 0.0f && e.DisplacementCuFt > 0.0f; }

//! True for an end the load step unloads: it sweeps a volume but does not
//! compress (an idle end is no unloaded one: no gas in it heats the other).
inline bool Unloaded(const CylinderEndData& e) { return !e.Active && Sweeps(e); }

//! NetDiaSq and DisplacementCuFt of every cylinder slot 1..NumCylinders.
void ComputeCylinderAreas(Kernel& K);

//! (pi/4 x n x d^2)^2 for n valves of nose diameter d inches; 1 when 0.
float AreaTermSquared(float n, float d);

//! The four squared valve area terms of an end from its valve counts and
//! nose diameters (active and deactivated mode).
void ComputeValveAreaTerms(CylinderEndData& e);

//! Pocket type 0..2 carried in the hundreds digit of an entered pocket
//! stroke (100..199.x type 1, 200..299.x type 2, anything else type 0).
std::int32_t VVCPTypeOfStroke(float strokeEntry);

//! The pocket's full stroke in inches: VVCPStrokeIn without its type digit.
float VVCPStroke(const CylinderEndData& e);

//! Clearance of both ends of cylinder c at the pocket's current opening.
void ComputeVVCPClearance(Kernel& K, int c);
//! Clearance of one end at the pocket opening x (fraction of stroke).
float VVCPClearanceAt(const CylinderEndData& e, float x);

//! AvgClearance, ActiveDisplacementCuFt and AvgBoreIn of every stage.
void ApplyCylinderUnloading(Kernel& K, bool flag = true);

//! Swept volume per minute of the stage's cylinders, ft3/min.
float StageSweptVolumeRate(const Kernel& K, int stage);

//! A fraction that may have been given in percent, as a fraction (the
//! argument is changed as well).
float NormalizeFraction(float& x);

} // namespace zolt
