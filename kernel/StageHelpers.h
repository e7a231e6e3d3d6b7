#pragma once
// Small stage routines shared by the unit solvers, the condition setters, the
// load and flow routines and the cylinder-end routines: dynamic pressure-drop
// allowance, side-stream blending, the interstage drop table, the tuning
// correction of a stage, two maker power multipliers, the pressure/temperature
// constraint curves and the valve-loss type curves.

#include "kernel/UnitData.h"

namespace zolt {

class Kernel;

//! The k fields of a stage (GasK, InvK, OneMinusInvK, KOverKm1), read and
//! written as one, so a memo keeps and puts back exactly what the record held.
inline void GetStageKFields(const StageData& S, float (&k)[4])
{
    k[0] = S.GasK;
    k[1] = S.InvK;
    k[2] = S.OneMinusInvK;
    k[3] = S.KOverKm1;
}

inline void SetStageKFields(StageData& S, const float (&k)[4])
{
    S.GasK = k[0];
    S.InvK = k[1];
    S.OneMinusInvK = k[2];
    S.KOverKm1 = k[3];
}

//! Allowance for dynamic pressure drops [psi] at pressure p (psia or psig as
//! the caller holds it). With firstStageRule on stage 1, maker codes 3 and 14
//! take none.
float PressureDropAllowance(Kernel& K, float p, int stage, bool firstStageRule);

//! Mixes the side stream entering before toStage into the gas coming from
//! fromStage: writes the mixed heat-capacity coefficients of toStage and, when
//! withTemperature, the mixed temperature [degR] into temperatureR.
void BlendStageValues(Kernel& K, float& temperatureR, int fromStage, int toStage, float mainFlow,
                      bool withTemperature);

//! Interstage pressure drop [psi] of a stage's suction (kind 0) or discharge
//! (kind 1) side from the trilinear drop table (ratio, clearance, speed).
float InterpolateStageTable(Kernel& K, int unit, int stage, int kind);

//! Tuning factor, bounded 0.85..1.15: of a stage's capacity and power
//! (kind 0) or of the unit flow (kind 1, last stage's ratio, unit row).
float StageCorrectionFactor(Kernel& K, int kind, int stage);

//! Power multiplier of the beta-curve maker method: M1 + M2 r + M3 r^2.
float StageRatioPoly(Kernel& K, int stage);

//! Power multiplier 1/Ec of the pipeline curve method.
float StageRatioInverse(Kernel& K, int stage);

//! Checks one cylinder end against the pressure limits F(T) and temperature
//! limits G(P); the first violated curve sets LimitLiquids and LimitNoGoal.
void SearchCurveLimit(Kernel& K, float psPsia, float tsR, float pdPsia, float tdR);

//! Valve-loss type curve at volumetric efficiency x (curves 1 and 2 cubic,
//! 3 constant, others 0).
float TypeCurveValue(int curve, float x);

} // namespace zolt
