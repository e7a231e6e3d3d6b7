#pragma once
// Terms that depend on the gas, the site and the driver: k of a stage's gas,
// water vapour and dry-gas fractions, the unit's conversion factors, the
// derated driver torque and the predicted fuel rate.
#include "kernel/Kernel.h"

namespace zolt {

//! Ratio of specific heats of the stage's gas at T (degR).
float SpecificHeatRatio(const Kernel& K, int stage, float T);

//! Saturation pressure of water at T (degF) in psia; 0 below 32 degF.
double WaterVaporPressure(float T);
//! The same, answered from the kernel's memo when T was met lately.
double WaterVaporPressure(Kernel& K, float T);

//! DryGasFraction of both ends of cylinder c.
void ComputeWetGasCorrection(Kernel& K, int c);

//! FlowFactor, PowerFactor, ParasiticPowerFactor and each stage's LubeFactor.
void ComputeUnitFactors(Kernel& K);

//! TorqueFraction from ambient temperature and speed (DriverDerateMode 1).
void ComputeDriverPower(Kernel& K);

//! The driver record's PredictedFuelRate at LastLoad and CurSpeed.
void ComputeFuelUsage(Kernel& K);

} // namespace zolt
