#pragma once
// Thermodynamic state of one stage and of every cylinder end on it, once the
// condition setters have placed the flange pressures and the end suction
// pressures and temperatures.

namespace zolt {

class Kernel;

//! Compressibility of the unit's gas by its gas method at p [psia] and
//! t [degR] for stage `stage`; `condition` is 0 for a suction value, 1 for a
//! discharge value and -1 for the base value (stage 0). AGA-8 sets
//! LimitLiquids when its density search ends with a status.
float ZByGasMethod(Kernel& K, int stage, float p, float t, int condition);

//! Solves stage s: ratio and its checks, k, adiabatic discharge temperature and
//! compressibilities of the stage; then, per cylinder of the stage, the end
//! ratios, discharge temperatures, maker suction-heating rules, temperature
//! limit and compressibilities, followed by the end performance and the
//! dry-gas correction.
void SolveCylinderEnds(Kernel& K, int s);

} // namespace zolt
