#pragma once
// Terms that depend on the gas, the site and the driver: k of a stage's gas,
// water vapour and dry-gas fractions, the unit's conversion factors, the
// derated driver torque and the predicted fuel rate.
#include "kernel/Kernel.h"

namespace zolt {

//! Ratio of specific heats of the stage's gas at T (degR).
float SpecificHeatRatio(const Kernel& K, int stage, float T);

//! True where stage S's k follows its gas (a dynamic k): the stage asks for
//! it and the gas method gives one.  The external package of gas method 6 is
//! absent and gives none: such a stage keeps its entered k.
bool DynamicK(const UnitData& U, const StageData& S);

//! Saturation pressure of water at T (degF) in psia; 0 below 32 degF.
double WaterVaporPressure(float T);
//! The same, answered from the kernel's memo when T was met lately.
double WaterVaporPressure(Kernel& K, float T);

//! Dry-gas fraction of stage 1's gas at Ps (psia) and TsR (degR), with the
//! humidity of the current gas set; 1 without a suction pressure or on the
//! external gas method.
float FirstStageDryGasFraction(Kernel& K, float Ps, float TsR);
//! Dry-gas fraction of a later stage's gas at Ps and TsR: taken as
//! saturated, never drier than F, stage 1's fraction.
float LaterStageDryGasFraction(Kernel& K, float F, float Ps, float TsR);
//! Stage 1's fraction at its flange suction pressure and temperature: what
//! every later stage's gas starts from.
float StageOneDryGasFraction(Kernel& K);

//! DryGasFraction of both ends of cylinder c: stage 1's ends at their own
//! suction, a later stage's ends from stage 1's fraction at its flange.
void ComputeWetGasCorrection(Kernel& K, int c);

//! FlowFactor, PowerFactor, ParasiticPowerFactor and each stage's LubeFactor.
void ComputeUnitFactors(Kernel& K);

//! TorqueFraction from ambient temperature and speed (DriverDerateMode 1).
void ComputeDriverPower(Kernel& K);

//! The driver record's PredictedFuelRate at LastLoad and CurSpeed.
void ComputeFuelUsage(Kernel& K);

} // namespace zolt
