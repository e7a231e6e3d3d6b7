#pragma once
// Making the unit current, resetting it, applying a load step's unloading and
// setting the operating conditions.  Setters clamp their inputs to the unit's
// ranges where said and record every clamp as a bit in LimitFlags; they never
// clear bits.  Temperatures are degF at the interface, pressures psig, the
// base pressure psia and the base temperature degR.
//
// Calling order for one operating point:
//   SetUnitSpeed, SelectLoadStep, SetOperatingPoint, then for stages 2..N
//   SetStageSuctionTemperature(Ts, s, true), then RunLoadStep or RunAllLoadSteps.
// A one-stage unit is solved when its discharge pressure is set, so the load
// step must be selected before the pressures.

namespace zolt {

class Kernel;
struct StageData;

//! Makes unit 1 current; reset first resets it fully.  Counts and gas terms
//! are copied only when the unit was not current already.
void SelectUnit(Kernel& K, int unit, bool reset);

//! Resets the unit record to its defaults; without keepConstraints also the
//! driver record, the parasitic factors, the Pd bounds, the VE tuning and the
//! pipeline-method coefficients.
void ClearUnitResults(Kernel& K, int unit, bool keepConstraints);

//! Returns the kernel's gas mixtures, memos and run records to what a fresh
//! program holds (the AGA-8 constants stay read): a model opened or begun
//! after another computes as it would in a program that never saw the other.
void ForgetEarlierModels(Kernel& K);

//! Areas and displacements, load step 1, the crank-angle step and default
//! deactivated valve areas.
void InitUnitForRun(Kernel& K, int unit);

//! Applies load step ls (1..150) to the cylinder ends; any other number
//! changes nothing.
void SelectLoadStep(Kernel& K, int ls);

void SetAmbientTemperature(Kernel& K, float tF);

//! Base pressure [psia] and temperature [degR]; sets BaseZFactor and every
//! stage's Zb, then the flow and power factors.
void SetGasConditions(Kernel& K, float basePsia, float baseR);

//! Clamps rpm to the unit's speed range (LimitSpeedRange) and to at least 1;
//! the caller's variable receives the speed used.
void SetUnitSpeed(Kernel& K, float& rpm);

void SetStageSuctionTemperature(Kernel& K, float tF, int s, bool noSolve);
//! The temperature stage S is solved and shown at: t, the temperature of the
//! gas reaching it (as entered, out of the intercooler or out of the stage
//! before), less the stage's interstage temperature drop.  degF or degR alike.
//! The setter above and the unit solvers' passes form it here, and only here.
float NetSuction(const StageData& S, float t);
//! The temperature [degF] that SetStageSuctionTemperature takes to give stage
//! S the net suction temperature netR [degR].
float GrossSuctionF(const StageData& S, float netR);
//! The suction temperature [degF] last set on stage s from outside a unit
//! solve, as it was given: setting it again gives the stage the temperature
//! of that point.  The stage's Ts when none was set.
float EnteredSuctionTemperature(const Kernel& K, int s);
void SetStageSuctionPressure(Kernel& K, float psig, int s, bool noSolve);
void SetStageDischargePressure(Kernel& K, float psig, int s, bool noSolve);

//! Stage-1 suction temperature [degF], suction pressure and last-stage
//! discharge pressure [psig]; a one-stage unit is solved here.
void SetOperatingPoint(Kernel& K, float ts1F, float psPsig, float pdPsig);

} // namespace zolt
