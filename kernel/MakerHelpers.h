#pragma once
// Rules that belong to particular maker codes or calculation methods.
#include <cstdint>

#include "kernel/Kernel.h"

namespace zolt {

//! Value of the pressure band P (psia) falls in: bands start at 15, 30, 100,
//! 200, 300, 500, 800 and 1000; 0 below 15.
float ValueByPressureBand(float P, float V15, float V30, float V100, float V200, float V300,
                          float V500, float V800, float V1000);

//! Cylinder efficiency factor from the bore (maker code 4).
float OEMCorrectionFactor(float bore);

//! Pressure drop (psi) across the cooler after a stage.  Sets CoolerWarning
//! when the estimate is capped; never clears it.
float EstimateCoolerPressureDrop(Kernel& K, float SG, float tubesPerPass, float passes,
                                 float tubeLengthFt, float tubeOD, float inletF, float outletF,
                                 float pressurePsia, float flow, float fixedDropFraction,
                                 int stage, float capFraction);

//! Stage relation code 1, 2 or 3 of maker code 24 (tandem sections).
std::int32_t StageRelationCode(const Kernel& K, int stage);

//! Degrees [R] that maker code 24 adds to the solved discharge temperature of
//! a non-lubricated cylinder's ends (LubeFactor below 1); 0 otherwise.  The
//! discharge-temperature limits are tested on the temperature without it.
float NonLubeAllowanceR(const UnitData& U, const CylinderData& C);

//! Variable side-stream fraction of a stage at P (psia) and T (degR), 0..0.99.
float SideStreamFraction(const Kernel& K, int stage, float P, float T);

} // namespace zolt
