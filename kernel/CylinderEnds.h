#pragma once
// Thermodynamic state of one stage and of every cylinder end on it, once the
// condition setters have placed the flange pressures and the end suction
// pressures and temperatures.

namespace zolt {

class Kernel;
struct StageData;
struct UnitData;

//! Solves stage s: ratio and its checks, k, adiabatic discharge temperature and
//! compressibilities of the stage; then, per cylinder of the stage, the end
//! ratios, discharge temperatures, maker suction-heating rules, temperature
//! limit and compressibilities, followed by the end performance and the
//! dry-gas correction.
void SolveCylinderEnds(Kernel& K, int s);

//! Puts the entered k back into stage s where the stage still holds the k that
//! the carbon-dioxide estimate of its last solution wrote; a k entered since
//! stays.  Every stage solution and the unit solve of every point start from
//! it, so the estimate is a result of its solve and never an input of the
//! next point.
void TakeEnteredStageK(Kernel& K, int s);

//! True where the solution of stage S takes the stage's k from the
//! carbon-dioxide estimate of its pressures and temperatures (maker code 1 on
//! a gas of gravity 1.522) instead of the entered k.
bool EstimatesStageK(const UnitData& U, const StageData& S);

} // namespace zolt
