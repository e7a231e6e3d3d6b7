#pragma once
// How well each cylinder end breathes and what it costs: suction and discharge
// volumetric efficiency with the makers' slippage rules, and the compression,
// valve-loss and parasitic power terms (raw power unit; the unit load turns
// them into BHP with UnitData.PowerFactor).

namespace zolt {

class Kernel;

//! Suction VE and slippage of both ends of cylinder c, then its discharge VE.
void ComputeCylinderPerformance(Kernel& K, int c);

//! Discharge VE of both ends of cylinder c and its check.
void ComputeDischargeVE(Kernel& K, int c);

//! Slippage fraction of the frame models 101..106 of maker code 4.
float ModelSlippageFraction(Kernel& K, int modelCode, int stage);

//! Slippage fraction of maker code 4 by its correlation of gas density
//! (specific gravity, suction Zs and TsR degR), speed N rpm, suction pressure
//! psia, bore and stroke in, at the ratio R with ZR = Zs / Zd.
float Maker4SlippageFraction(float sg, float invK, float R, float ZR, float Zs, float TsR, float PsPsia,
                             float boreIn, float N, float strokeIn);

//! Power terms of every cylinder end of the current unit.
void ComputeCylinderPowers(Kernel& K);

//! VE tuning of load step ls: a0 + a1 x + a2 x^2 + a3 x^3 (power) and
//! b0 + b1 x + b2 x^2 + b3 x^3 (capacity). A load step outside 1..150 gives 1.
float EvaluateCubicA(Kernel& K, float x, int ls);
float EvaluateCubicB(Kernel& K, float x, int ls);

} // namespace zolt
