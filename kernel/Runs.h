#pragma once
// Runs of the kernel at the operating point that the setters left: one load
// step (RunLoadStep) or every selected load step (RunAllLoadSteps), the
// kernel's own load-step choice, and the load, flow and allowed-load routines
// that the curve, map and tool windows call directly.
#include <cstdint>

namespace zolt {

class Kernel;

//! Marker of a load or flow that cannot be shown (invalid point).
inline constexpr float InvalidResult = -2e9f;

//! Hands a multi-stage unit to its solver; true when solved.
bool RunUnit(Kernel& K);

//! A one-stage unit is solved by the setters; this sets its discharge side
//! again with the cooler's pressure drop (PdAdder of stage 1), in rounds
//! until the drop moves by less than stopDelta (at most 10).  Without cooler
//! tubes, maker code 1 takes its fixed fraction.  warn sets CoolerWarning on
//! a drop above 10 % of the discharge pressure; true when such a drop was met.
bool OneStageCoolerRounds(Kernel& K, float stopDelta, bool warn);
//! Runs load step ls; leaves LastLoad and LastFlow (-2e9 when the point is
//! invalid or cannot be solved), LimitFlags and WarningFlags.
void RunLoadStep(Kernel& K, int ls, bool trace, bool evaluateAlways);

//! Runs every selected load step at the current operating point into
//! LoadStepResults; the last selected load step stays selected.
void RunAllLoadSteps(Kernel& K);

//! Load-step choice: mode 1 largest load, 2 largest flow, 3 lowest load per
//! flow, among the selected load steps whose flags miss excludeMask and whose
//! load is within loadCap (MaxAllowedLoadBHP when not positive) x 1.001.
//! -1 when none qualifies, 0 for any other mode.
int PickLoadStep(Kernel& K, int mode, float loadCap, std::int32_t excludeMask);

//! The choice of PickLoadStep from the rows that RunAllLoadSteps left, with
//! the load cap already resolved.
int ChooseLoadStep(const Kernel& K, int mode, float cap, std::int32_t excludeMask);

//! Unit load [BHP] of the solved point, with the cylinder, throw and
//! constraint checks that belong to it.
float ComputeUnitLoad(Kernel& K);

//! Friction [BHP] of the throws at `rpm` for the makers that carry it by
//! throw (maker code 4: each throw with a cylinder in use); 0 for the others,
//! whose frame friction is the unit's FrameFrictionHP.
float ThrowFrictionHP(const Kernel& K, float rpm);

//! Flow [MMscfd] of stage s (the last stage when s is 0).
float StageFlowVariant(Kernel& K, int s = 0);
float ComputeStageFlow(Kernel& K, int s);
//! Stages 1..n's flows (flows[s - 1]) as ComputeStageFlow gives them, the
//! flow factors typed for the ends and the stages in them, in one look at the
//! cylinders; the ends' capacities are left as they are.
void ComputeStageFlows(Kernel& K, int n, float (&flows)[6]);

//! Allowed load [BHP] at a speed from the driver rules and tables.
float MaxAllowedLoad(Kernel& K, float speed);

//! End pressures, ratios and bypass states of load step ls after a solution.
void ComputeCylinderEndResults(Kernel& K, int ls);

//! Load as a fraction of the available power; a load of 0 is computed first
//! (the caller's variable receives it), -2e9 counts as 0.
float ComputeLoadFraction(Kernel& K, float& load);

//! True when some tuning row of the unit's stages or its flow is not identity.
bool HasAuxTuning(const Kernel& K);

//! True when a head end of unit 1 has a usable variable-volume pocket.
bool HasVariableVolumePocket(Kernel& K, int unit);

} // namespace zolt
