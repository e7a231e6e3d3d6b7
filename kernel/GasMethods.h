#pragma once
// Compressibility of the gas by the unit's gas method, and the k-value
// estimate of carbon dioxide.
#include "kernel/Kernel.h"

namespace zolt {

//! Redlich-Kwong Z from critical constants (degR, psia) at P psia and T degR.
//! A root outside 0.254..1.6 gives 1, or -1 with LimitZFactor set when the
//! Z check is enabled in LimitChecksMask.
float RedlichKwongZ(Kernel& K, float Tc, float Pc, float P, float T);

//! Root of the Redlich-Kwong cubic in single precision with the dimensional
//! terms A = sqrt(0.42748022 Tc^2.5 / Pc) and B = 0.08664035 Tc / Pc.
float SolveRKCubic(float A, float B, float P, float T);

//! Six-coefficient fit in P and T from the unit's ZFitCoef; the stored
//! reference value at exactly the base conditions.
float PolynomialZ(const Kernel& K, float P, float T);

//! The external thermodynamic package is not part of this system: its Z is 1
//! and it never solves a unit.
double VMGAbsentReturnOne(int stage = 0, int condition = 0);
bool VMGAbsentReturnZero(int unit = 0);

//! k of carbon dioxide at the mean of suction and discharge (psia, degR).
float EstimateKValue(float Ps, float Pd, float Ts, float Td);

//! Compressibility of the unit's gas by UnitData.GasMethod at p psia and
//! t degR for stage `stage` (1 Redlich-Kwong, 2 AGA-8, 3 Redlich-Kwong with
//! stored terms, 5 polynomial, 6 external, otherwise 1).  `condition` is 0
//! for a suction value, 1 for a discharge value and -1 for the base value.
//! AGA-8 sets LimitLiquids when its density search ends with a status.  The
//! one dispatcher of the gas methods: every caller goes through it.
float ZByGasMethod(Kernel& K, int stage, float p, float t, int condition = 0);

} // namespace zolt
