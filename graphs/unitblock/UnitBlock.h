#pragma once
// The unit block: a few constants per stage and load step with which a
// station controller predicts this unit's load and flow with a short
// Redlich-Kwong calculation instead of the full model.
//
//   UnitBlockSet block;
//   UnitBlockBuild r = BuildUnitBlock(K, block, 1, K.NumLoadSteps);
//   if (r.Problem != UnitBlockProblem::None) show UnitBlockProblemText(r);
//   PLCPredictions p;
//   PLCUnitPrediction(K, block, p, ps, pd, ts1, ts2, ls);   // two stages
//
// Builder and evaluator are plain functions over fixed-size records: no Qt,
// no allocation, so that they serve every scan of a controller model.
#include <cstdint>
#include <string>

#include "foundation/core/Array1.h"

namespace zolt {

class Kernel;

//! Constants of one load step, per stage 1..6.
struct UnitBlockStep {
    Array1<float, 1, 6> A1Mod;  //!< gas-power coefficient
    Array1<float, 1, 6> A3Mod;  //!< valve-loss coefficient of the active ends
    Array1<float, 1, 6> D3Mod;  //!< loss coefficient of the deactivated ends
    Array1<float, 1, 6> EffClr; //!< displacement-weighted clearance of the active ends
    Array1<float, 1, 6> Qore;   //!< largest clearance of the active ends
    Array1<float, 1, 6> RL;     //!< rod-load arrangement: 0 double-acting, 1 head end only, 2 crank end only
};

//! The block of one unit; stage arrays indexed by stage number.
struct UnitBlockData {
    Array1<UnitBlockStep, 1, 150> Steps;
    Array1<float, 1, 6> MinVEe;
    Array1<float, 1, 6> RLC;      //!< lbf, compression gas rod-load limit
    Array1<float, 1, 6> RLT;      //!< lbf, tension gas rod-load limit
    Array1<float, 1, 6> AreaHE;   //!< in2
    Array1<float, 1, 6> AreaCE;   //!< in2
    Array1<float, 1, 6> GasK;
    Array1<float, 1, 6> PsDrop;   //!< psi
    Array1<float, 1, 6> PsDropPer;
    Array1<float, 1, 6> PdDrop;   //!< psi
    Array1<float, 1, 6> PdDropPer;
    Array1<float, 1, 6> MaxTdR;   //!< degR
    Array1<float, 1, 5> MaxStgPressAbs; //!< psia
    float AtmPress = 0;           //!< psia
    float MaxAuxHP = 0;
    float Ax = 0;
    float Bx = 0;
    float RatedBHP = 0;
    float RatedRPM = 0;
    float TorqueMinAdj = 0;
    float TorqueMaxAdj = 0;
    std::int32_t NumberOfLoadSteps = 0;
};

//! The block with its per-stage flow factors, as one build leaves them.
struct UnitBlockSet {
    UnitBlockData UnitBlock;
    Array1<float, 1, 6> StageFADJ;
};

//! Why a build refused: a value it would have divided by, or a constant that
//! came out infinite or not a number.
enum class UnitBlockProblem {
    None,
    MechEfficiency,      //!< the unit's mechanical efficiency is not above 0
    CriticalPressure,    //!< gas set 1's critical pressure is not above 0
    CriticalTemperature, //!< gas set 1's critical temperature is not above 0
    ValveArea,           //!< a valve area of Cylinder / End / Valve is not above 0
    GasK,                //!< Stage's k is not above 1
    NotFinite,           //!< the named constant (Field, Stage, LoadStep) is Inf or NaN
};

struct UnitBlockBuild {
    UnitBlockProblem Problem = UnitBlockProblem::None;
    //! Some stage's cylinders have different bores; the block keeps the
    //! areas of the first cylinder found on each stage.
    bool MultipleBores = false;
    int Stage = 0;
    int Cylinder = 0;
    int LoadStep = 0;
    const char* End = "";   //!< "head end" or "crank end"
    const char* Field = ""; //!< name of the valve area or of the constant
    float Value = 0;        //!< the value refused
};

//! Builds the block of `unit` for load steps 1..loadSteps (at most 150) from
//! the analysed kernel: runs load step 1 at the current point, then selects
//! every load step in turn, leaving the kernel on the last one.  On a refusal
//! the block holds what was built so far and must not be used.
UnitBlockBuild BuildUnitBlock(Kernel& K, UnitBlockSet& block, int unit, int loadSteps);

//! The refusal as one message line; empty when the build succeeded.
std::string UnitBlockProblemText(const UnitBlockBuild& r);

//! The message of a build over a stage with several bores.
inline constexpr const char* MultipleBoreMessage =
    "This program does not directly handle systems with multiple bore diameters within the same stage!";
inline constexpr const char* UnitBlockErrorTitle = "Zolt Controller Error:";

// ---- Evaluator -------------------------------------------------------------

//! The controller model's predictions, by load step; -1 in both marks a
//! point the block rules out.
struct PLCPredictions {
    Array1<float, 1, 150> PLCPredictedLoad; //!< BHP
    Array1<float, 1, 150> PLCPredictedFlow; //!< MMscfd
    float PLCSpeedRatio = 0;
};

//! Redlich-Kwong compressibility with the block's Ax and Bx at P psia, T degR.
//! One real root: that root, at least 0.254; three real roots: the largest
//! (gas) root.
double PLCZFactor(const UnitBlockData& b, double P, double T);

//! Gas exponent k of stage 1 or 2 at T degR from the stage's Cp(T) cubic.
double GasKStage(const Kernel& K, int stage, double T);

//! Tuning factor of auxiliary row `row` (0 = the unit-flow row 7) at the
//! pressure ratio x and the predictions' speed ratio, within 0.85 .. 1.15.
double PLCAdjustFactor(const Kernel& K, const PLCPredictions& p, int row, double x);

//! The valve-curve factor of the makers with valve curves; 1 for the others.
double ValveCurveFactor(const Kernel& K, double ve);

//! One-stage prediction at flange pressures Ps, Pd [psia] and suction
//! temperature Ts [degR] for load step n at the kernel's speed.
void PLCStagePrediction(const Kernel& K, const UnitBlockSet& b, PLCPredictions& p, double Ps, double Pd, double Ts,
                        int n);

//! Stage-2 suction pressure [psia] at which both stages pass the same flow,
//! or -1 when 15 passes do not agree.
double PLCInterstagePressure(const Kernel& K, const UnitBlockSet& b, int n, double Ps, double Pd, double Ts1,
                             double Ts2, double Zs1);

//! Two-stage prediction: stage-1 suction and stage-2 discharge flange
//! pressures [psia], the stages' suction temperatures [degR], load step n.
void PLCUnitPrediction(const Kernel& K, const UnitBlockSet& b, PLCPredictions& p, double Ps, double Pd, double Ts1,
                       double Ts2, int n);

} // namespace zolt
