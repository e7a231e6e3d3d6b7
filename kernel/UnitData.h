#pragma once
// The one compressor-unit record of the calculation kernel.
//
// Plain data, fields in their declared order.  Types follow the record's own
// widths: float for 32-bit reals, std::int32_t for long integers, Flag (16-bit,
// True = -1) for switches, FixedText<n> for fixed-length names.  Every value is
// zero at program start; ResetUnitRecord() stores the reset values.
// Slots named ReservedN hold values that kernel files carry but that no
// routine interprets; they keep their place so files read back unchanged.
#include <cstdint>

#include "foundation/core/Array1.h"
#include "kernel/FixedText.h"

namespace zolt {

using Flag = std::int16_t;
// X11 headers define True and False as macros; keep our constants usable
// whichever header comes first.
#pragma push_macro("True")
#pragma push_macro("False")
#undef True
#undef False
inline constexpr Flag True = -1;
inline constexpr Flag False = 0;
#pragma pop_macro("False")
#pragma pop_macro("True")

//! One compression end (head end `HE` or crank end `CE` of a cylinder).
struct CylinderEndData {
    Flag HasVVCP = 0;               // variable-volume clearance pocket present
    float VVCPStrokeIn = 0;         // in, full pocket stroke; hundreds digit gives VVCPType
    float VVCPVolumeIn3 = 0;        // in3 at full stroke
    float VVCPIncrementIn = 0;      // in, adjustment step
    float VVCPMinStrokeIn = 0;      // in
    float VVCPMaxStrokeIn = 0;      // in
    std::int32_t VVCPType = 0;      // 0..2
    std::int32_t Reserved1 = 0;     // carried in kernel files
    float VVCPOpenFraction = 0;     // current opening, fraction of stroke
    float BoreIn = 0;               // > 0 marks the end as present
    float RodIn = 0;                // rod (tail rod on the head end)
    float FixedClearance = 0;       // fraction of swept volume
    float SuctionValves = 0;
    float DischargeValves = 0;
    Flag BypassUsePs = 0;           // deactivated end sees suction (True) or discharge pressure
    Flag AllowVentPressure = 0;     // deactivated end to suction may take VentPressurePsia
    std::int32_t Reserved2 = 0;     // carried in kernel files
    float TsAdder = 0;              // degF
    float SuctionRf = 0;
    float SuctionRfDeact = 0;
    float DischargeRf = 0;
    float DischargeRfDeact = 0;
    float Reserved3 = 0;            // carried in kernel files
    float Reserved4 = 0;
    std::int32_t Reserved5 = 0;
    std::int32_t Reserved6 = 0;
    float SuctionNoseDiaIn = 0;
    float DischargeNoseDiaIn = 0;
    float MaxDischargeTempF = 0;    // kept by the reset
    float MWP = 0;                  // psig
    float SuctionValvesDeact = 0;
    float DischargeValvesDeact = 0;
    float SuctionNoseDiaDeactIn = 0;
    float DischargeNoseDiaDeactIn = 0;
    float Reserved7 = 0;            // carried in kernel files
    float Reserved8 = 0;
    // Results of the current load step and run.
    float Clearance = 0;            // total clearance including the pocket
    float LoadStepClearance = 0;    // set by the load step, before the pocket
    float PocketVolumeIn3 = 0;
    Flag Active = 0;
    float NetDiaSq = 0;             // in2, Bore^2 - Rod^2
    float DisplacementCuFt = 0;     // ft3 per revolution
    float PsPsig = 0, PdPsig = 0;
    float PsPsia = 0, PdPsia = 0;
    float Ratio = 0;
    float Zs = 0, Zd = 0, Zb = 0;
    float ZRatio = 0;
    float SuctionValveAreaSq = 0, DischargeValveAreaSq = 0;
    float TsR = 0;
    float TsF = 0;
    float TdR = 0;                  // capped at 1050
    float VE = 0;                   // suction volumetric efficiency
    float VESlippage = 0;
    float VEd = 0;                  // discharge volumetric efficiency
    float GasPower = 0, ValveLossPower = 0, ParasiticPower = 0;
    float Capacity = 0;
    float DryGasFraction = 0;
    float SuctionValveAreaSqDeact = 0, DischargeValveAreaSqDeact = 0;
    float Reserved9 = 0;            // not used; 0 after a reset
    float VentPressurePsia = 0;
    float PressureMinPsia = 0, PressureMaxPsia = 0;
    float HPAdjFactor = 0;          // multiplies GasPower (0..2)
    float FlowAdjFactor = 0;        // multiplies Capacity (0..2)
    float ValveLossAdjFactor = 0;
    float ParasiticLossAdjFactor = 0;
    float PsDrop = 0;               // psi; negative = vent pressure in psig
    float PdDrop = 0;
    float PsDropPer = 0;
    float PdDropPer = 0;
};

//! One cylinder slot: two ends and where it sits.
struct CylinderData {
    CylinderEndData HE;
    CylinderEndData CE;
    std::int32_t Stage = 0;         // 1..6; 0 during what-if runs (SavedStage holds it)
    std::int32_t Throw = 0;         // 1..10
    float LubeFactor = 0;           // 1.00 lubricated, 0.95 non-lubricated
    float EfficiencyFactor = 0;     // divides the end power terms
    float Reserved1 = 0;
    std::int32_t Reserved2 = 0;     // carried in kernel files; the screen transfer sets 1
    float Reserved3 = 0;
    Flag Omitted = 0;
    std::int32_t SavedStage = 0;
    float BHP = 0;                  // result: cylinder load
    Flag NoHeatingAllowance = 0;    // tandem section of its throw
    Flag MWPOnSuction = 0;
};

//! One stage.
struct StageData {
    float TsNet = 0;                // degF after the interstage temperature drop
    float Ts = 0;                   // degF as entered (kept by the reset)
    float TdF = 0;                  // degF as the unit solvers leave it
    float PsPsig = 0;               // as requested
    float PdPsig = 0;               // as requested
    float SG = 0;
    float GasK = 0;                 // at least 1.001
    float SuctionGasK = 0;
    float CoolerOutTemp = 0;        // degF; 99999 = no cooler
    float CoolerTubesPerPass = 0;
    float CoolerPasses = 0;
    float CoolerTubeLengthFt = 0;
    float CoolerTubeOD = 0;         // in
    float CoolerApproachF = 0;      // degF above ambient (kept)
    float SSInFlow = 0;             // MMscfd
    float SSInTemp = 0;             // degF
    float SSOutFlow = 0;            // MMscfd
    float SSVariableFlag = 0;       // kept
    float NStageAdjust = 0;
    float TsAdder = 0;
    float TempDrop = 0;
    float CoolerDropFraction = 0;
    float MaxDiffPressure = 0;      // psi; 99999 after a full reset
    float UseStageTable = 0;
    float PsDrop = 0, PdDrop = 0;
    float PsDropPer = 0, PdDropPer = 0;
    float TsR = 0;
    float TdR = 0;
    float PsPsia = 0;
    float PsFlangePsia = 0;
    float PdPsia = 0;
    float PdFlangePsia = 0;
    float Ratio = 0;
    float InvK = 0, OneMinusInvK = 0, KOverKm1 = 0;
    float Reserved1 = 0;
    float AvgClearance = 0;
    float ActiveDisplacementCuFt = 0;
    float Zs = 0, Zd = 0, Zb = 0;
    float Reserved2 = 0;
    float Reserved3 = 0;            // 0 after a reset
    float PdAdder = 0;              // psi
    Flag Reserved4 = 0;             // always False
    float LubeFactor = 0;           // mean of the stage's active cylinders
    Flag UseDynamicDrops = 0;
    Array1<float, 0, 3> CpCoef;     // cubic Cp(T) coefficients C0..C3
    Array1<float, 0, 3> MixCpCoef;  // Cp of the gas mixed with side streams
    Flag UseDynamicGasK = 0;
    float AvgBoreIn = 0;
    float CoolerMAWP = 0;           // psig; 0 = none (kept)
    Flag Reserved5 = 0;
    float GasPowerMult = 0;
    float FlowMult = 0;
    float ValveLossMult = 0;
    float ParasiticMult = 0;
    Array1<float, 1, 9> MethodCoef; // 0 after a full reset only
};

//! One cylinder slot in one load step.
struct LoadStepCylEntry {
    float HEPocketVolumeIn3 = 0;
    Flag HEDeact = 0;
    float CEPocketVolumeIn3 = 0;
    Flag CEDeact = 0;
    float HEClearance = 0;          // 0 = not yet computed
    float CEClearance = 0;
    std::int32_t Reserved1 = 0;     // 0 after a reset
    std::int32_t Reserved2 = 0;     // kept
};

//! One load step (unloading configuration).
struct LoadStepData {
    Flag Selected = 0;
    FixedText<8> Label;
    Array1<LoadStepCylEntry, 1, 10> Cyl;
    float Reserved1 = 0;            // kept
    float Reserved2 = 0;            // kept
    std::int32_t Reserved3 = 0;     // 0 after a reset
    std::int32_t Color = 0;         // RGB of the load step's curves
};

//! One throw of the frame.
struct ThrowData {
    float MaxGasRLComp = 0, MaxGasRLTens = 0;   // lbf
    float MaxNetRLComp = 0, MaxNetRLTens = 0;   // lbf
    float NetRLWeight = 0;          // lb
    float UnbalancedWeight = 0;
    float PinReversalWeight = 0;
    float Reserved1 = 0;            // carried in kernel files; 0 after a reset
    float RotatingWeight = 0;
    float ConRodRecipWt = 0;
    std::int32_t CylNum1 = 0, CylNum2 = 0;      // kept
    float GasLoadComp = 0, GasLoadTens = 0;
    float InternalGasLoadComp = 0, InternalGasLoadTens = 0;
    float NetLoadComp = 0, NetLoadTens = 0;
    Flag NoActiveCylinder = 0;
    float ReversalRatio = 0;
    float MaxCrankPinLoad = 0;
    float CrankPinLimitSAHE = 0, CrankPinLimitDASACE = 0;
    float Reserved2 = 0;
    float PinLoadComp = 0, PinLoadTens = 0;
    std::int32_t ReversalDegComp = 0, ReversalDegTens = 0;
    FixedText<1> RodLoadStatus;
    float ThrowBHP = 0;
    Flag RecalcInertia = 0;
    float RodLoadFactorComp = 0, RodLoadFactorTens = 0;
};

//! One gas set.
struct GasData {
    Array1<float, 1, 32> Comp;      // AGA-8 uses the first 21
    float TcR = 0;                  // degR
    float PcPSIA = 0;               // psia
    float RKA = 0;                  // sqrt(0.42748022 Tc^2.5 / Pc)
    float RKB = 0;                  // 0.08664035 Tc / Pc
    float Humidity = 0;             // fraction
    float Reserved1 = 0;            // kept
    std::int32_t Reserved2 = 0;
    std::int32_t Reserved3 = 0;
};

//! The compressor unit.
struct UnitData {
    FixedText<32> Name;
    std::int32_t OEMID = 0;         // maker code
    std::int32_t SpecialControlFlags = 0;
    FixedText<32> FrameModel;       // kept by the reset
    float StrokeIn = 0;
    float RatedRPM = 0;
    float RatedBHP = 0;
    std::int32_t NumCylindersCopy = 0;
    float FrameFrictionHP = 0;
    float FrameFrictionExponent = 0;
    float BasePressurePSIA = 0;
    float BaseTemperatureR = 0;
    float TorqueFraction = 0;
    float ConRodLengthIn = 0;
    float SpeedRPM = 0;
    float MaxVE = 0;
    std::int32_t MinReversalDeg = 0;
    Flag IncludeSlippage = 0;
    float DriverDerateCurve = 0;
    float MaxRatioForVE = 0;
    float MinCalcVE = 0;
    float GrossBHPAdj = 0;
    float GrossFlowAdj = 0;
    float MechEfficiency = 0;
    float MinSuctionVE = 0;
    float AuxLoadHP = 0;
    float BaseEfficiency = 0;       // kept
    float OppositeForceFraction = 0;
    float FlowFactor = 0;
    float PowerFactor = 0;
    float ParasiticPowerFactor = 0;
    float MaxAllowedLoadBHP = 0;
    float MaxBHPPerThrow = 0;       // kept; 1e8 = none
    float MinDischargeVE = 0;       // kept
    float CylinderLoadAllowance = 0; // kept
    float SpeedRatio = 0;           // kept
    float Reserved1 = 0;
    Array1<CylinderData, 1, 10> Cylinders;
    Array1<StageData, 1, 6> Stages;
    Array1<LoadStepData, 1, 150> LoadSteps;
    Array1<ThrowData, 1, 10> Throws;
    std::int32_t NumStages = 0;
    std::int32_t NumCylinders = 0;
    std::int32_t NumThrows = 0;
    std::int32_t NumLoadSteps = 0;
    std::int32_t GasMethod = 0;     // 1 RK, 2 AGA-8, 3 RK stored terms, 5 polynomial, 6 external
    std::int32_t DriverDerateMode = 0;
    Array1<GasData, 1, 6> Gas;
    std::int32_t GasSet = 0;
    float MinPs = 0, MaxPs = 0;     // psig
    float MinPd = 0, MaxPd = 0;     // psig
    float MinRPM = 0, MaxRPM = 0;
    // Suction temperature range of each stage (kernel files carry them as
    // pairs, minimum first, stage 1..6).
    Array1<float, 1, 6> MinTs;
    Array1<float, 1, 6> MaxTs;
    float MinTorque = 0, MaxTorque = 0;
    float MinAmbient = 0, MaxAmbient = 0;
    float FileDriverHP = 0;
    float Reserved2 = 0;
    float IgnoreInternalGRL = 0;    // -1 or 0
    float MinLoadBHP = 0;           // 0 after a full reset only
    // Fitted-Z gas method: c1..c6 of the fit in P and T, then the value at
    // base conditions (7).  Kept apart from the stages' MethodCoef, which
    // hold the curve-method and side-stream coefficients.  0 after a full
    // reset only.
    Array1<float, 1, 7> ZFitCoef;
    std::int32_t Reserved3 = 0;     // carried in kernel files; 1 after a reset
    std::int32_t Reserved4 = 0;     // carried in kernel files; 0 after a reset
    Flag ModifiedSinceTuning = 0;   // kept
    float Reserved5 = 0;
    Flag RecalcPistonMotion = 0;
    float Reserved6 = 0;
};

//! One row of LoadStepResults.
struct LoadStepResult {
    float Load = 0;                 // BHP; -2e9 when invalid
    float Flow = 0;                 // MMscfd; -2e9 when invalid
    std::int32_t Flags = 0;         // limit mask of that load step's run
};

// Reset values of each record.  Fields marked "kept" are left alone.
// keepConstraints leaves MaxDiffPressure, MethodCoef, MinLoadBHP and ZFitCoef as they are.
void ResetCylinderEnd(CylinderEndData& e);
void ResetCylinder(CylinderData& c);
void ResetStage(StageData& s, bool keepConstraints);
void ResetLoadStep(LoadStepData& ls);
void ResetThrow(ThrowData& t);
void ResetGas(GasData& g);
//! Every field of the unit, its cylinders, stages, gas sets, load steps and
//! throws to its reset value (the record part of ClearUnitResults).
void ResetUnitRecord(UnitData& u, bool keepConstraints);

//! Limits of a gross BHP or flow adjustment factor that the analysis takes.
inline constexpr float MinGrossAdjustment = 0.3f;
inline constexpr float MaxGrossAdjustment = 3.0f;

//! The gross adjustment factor the analysis works with for the value given:
//! 0 (no factor entered) is 1, and the rest is held to 0.3 .. 3.
float GrossAdjustmentTaken(float v);

} // namespace zolt
