#pragma once
// Net piston areas, swept volumes, valve area terms, pocket clearances and
// the per-stage geometric averages.
#include "kernel/Kernel.h"

namespace zolt {

//! NetDiaSq and DisplacementCuFt of every cylinder slot 1..NumCylinders.
void ComputeCylinderAreas(Kernel& K);

//! (pi/4 x n x d^2)^2 for n valves of nose diameter d inches; 1 when 0.
float AreaTermSquared(float n, float d);

//! The four squared valve area terms of an end from its valve counts and
//! nose diameters (active and deactivated mode).
void ComputeValveAreaTerms(CylinderEndData& e);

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
