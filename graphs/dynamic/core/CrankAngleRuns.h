#pragma once
// The kernel runs behind the crank-angle windows: the operating point held in
// the unit record is applied again and one load step is run, so that the
// kernel's per-degree curves (rod loads, cylinder pressures) are those of
// that point.
namespace zolt {

class Kernel;

//! Selects load step ls and sets the operating point the record holds
//! (stage 1's suction temperature and pressure, the last stage's discharge
//! pressure, then the later stages' suction temperatures without solving),
//! the temperatures as the point was set with them.
//! withEndResults also computes the cylinder-end results of ls in between.
void ReapplyOperatingPoint(Kernel& K, int ls, bool withEndResults);

//! Sets the piston-motion table and the inertia tables of every throw (t < 1)
//! or of throw t for recalculation at the next run.
void MarkThrowsForRecalc(Kernel& K, int t);

} // namespace zolt
