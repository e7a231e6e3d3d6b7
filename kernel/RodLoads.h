#pragma once
// Rod loads of every throw over one crank revolution: gas and inertia forces,
// net rod load, crosshead-pin reversal, the makers' opposite-force rules, the
// crank-pin load of maker code 6 and the rod-load limit checks.  Rod loads are
// positive in tension and negative in compression.

#include "kernel/RodLoadValues.h"

namespace zolt {

class Kernel;
struct UnitData;

//! Checks every throw of the current unit after its cylinder ends are solved.
//! True when every throw passes.  checkAll 0 stops at the first failing throw;
//! any other value evaluates all throws.  The step argument is not read (the
//! tables follow CrankAngleStep).
bool ComputeNetRodLoads(Kernel& K, int step, int& checkAll);

//! Forgets the rod-load verdicts of an earlier run: every throw's status
//! letter blank, no reversal and no reversal ratio.  A run that stops before
//! its rod loads (no solution, or a point clipped by its limits) leaves none
//! of another run's.
void ForgetThrowVerdicts(Kernel& K);

//! Sets NoActiveCylinder of every throw: true when no cylinder that is not
//! omitted sits on it.
void MarkThrowsWithoutCylinders(Kernel& K);

//! Empties the per-degree curves the dynamic windows draw (force, pressure
//! and pin-load curves) at every degree, as a fresh kernel holds them.
void ForgetCrankAngleCurves(Kernel& K);

//! Gas rod loads from the end flange pressures (GasLoadComp, GasLoadTens of
//! every throw) checked against the gas limits.  True when every throw passes.
bool CheckGasRodLoads(Kernel& K, int& checkAll);

//! The card of every cylinder end of the current unit: its lowest and highest
//! pressure over the revolution (PressureMinPsia, PressureMaxPsia [psia]), by
//! the end pressures the rod loads are formed from, at the ends' solved
//! state.  Ends without a card (no stroke or connecting rod, a cylinder on no
//! throw, an end whose re-expansion has no exponent) keep 0.  Sets no bit.
void RecordCardPressures(Kernel& K);

//! Dynamic evaluation of throw t whose cylinders are collected in slots
//! 0 .. lastSlot + 1.  True when the throw FAILED.
bool ComputeThrowRodLoads(Kernel& K, int lastSlot, int t, int& checkAll);

//! Degrees of a revolution with the crosshead-pin load in compression and in
//! tension, counted from just after its first change of sign.
struct PinReversal {
    bool Found = false; //!< the load changes sign at all
    int DegComp = 0;
    int DegTens = 0;
};
PinReversal CountPinReversal(const DegreeTable& load, int step, int minRev);

//! The maker's opposite-force rule: each pin-load peak must exceed the
//! maker's fraction of the other (sets OppositeForceFraction to 0.25 for
//! maker codes 3, 14 and 27 when it is not positive).
bool OppositeForceRulePasses(UnitData& U, float tensionPeak, float compressionPeak);

//! The smaller pin-load peak over the larger one rounded to a whole number
//! (halves to even); 0 when that whole number is below 1.
float PinReversalRatio(float tensionPeak, float compressionPeak);

} // namespace zolt
