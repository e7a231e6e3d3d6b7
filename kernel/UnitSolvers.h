#pragma once
// Multi-stage unit solvers.  They find the interstage pressures at which every
// stage passes the same gas flow, referred back to stage 1, then set every
// stage's final pressures and temperatures through the operating-condition
// setters, which solve the cylinder ends.
//
// Both solvers need the point set first: SelectLoadStep, stage 1's flange
// suction pressure, the last stage's discharge pressure and every stage's
// suction temperature (SetOperatingPoint and SetStageSuctionTemperature).
//
// Result (both solvers): true when the pass loop converged and the final
// setting left no bit in LimitFlags.  False when
//   - stage 1's flange suction pressure is not positive (LimitNoGoal and
//     LimitInvalidPs added, nothing set);
//   - the pass loop ran out of its passes (LimitFlags = LimitNoGoal,
//     SolverTrace(0) = -1 in a traced run, stages keep the last pass);
//   - the final setting or a balancing re-solve left limit bits.
// SolverPassDivisor, which a sweep sets to ask for short passes, cuts no
// pass: passes stopped before the stages' flows agree leave no solution, so a
// sweep's point is solved as any other.

namespace zolt {

class Kernel;

//! The solver for every maker code but 6 and 32.
bool SolveUnitGeneral(Kernel& K);

//! The solver for maker codes 6 and 32.
bool SolveUnitKind6(Kernel& K);

//! Keeps the entered k of stage s (which has a dynamic k) when a stage
//! solution outside a maker 6/32 solve wrote its k fields over `before`.
void NoteStageDynamicK(Kernel& K, int s, const float (&before)[4]);

//! The k of stage s (1..6) as entered: the record's k, except where the last
//! solve left its own k there (a carbon-dioxide estimate, a side-stream mix,
//! a maker 6/32 dynamic k), which the next solve puts back to the entered one.
float EnteredStageGasK(const Kernel& K, int s);

} // namespace zolt
