#pragma once
// Per-point searches over load steps and speeds for a flow: the target-flow
// search of the flow map and of the fixed-flow table, and the flow-coverage
// test of the flow map.  Each call sets every input it depends on (speed,
// pressures, stage temperatures), so calls may come in any order and on any
// kernel copy.
#include <array>
#include <cstdint>

namespace zolt {

class Kernel;

//! Stage suction temperatures [degF], stages 1..6 (index 0 unused).
using StageTemps = std::array<float, 7>;

//! Each stage's entered suction temperature (StageData.Ts).
StageTemps StageSuctionTemps(const Kernel& K);

//! Sets the point of a map cell: stage temperatures (also stored as each
//! stage's Ts, which the load-step runs start from) and the pressures.  With
//! firstLoadStep, load step 1 is made current and its cylinder ends prepared
//! first; otherwise the last selected load step is current.
void SetMapPoint(Kernel& K, const StageTemps& ts, float psPsig, float pdPsig, bool firstLoadStep);

//! Result codes of the target-flow search.
enum TargetFlowResult : std::int32_t {
    TargetMet = 0,        //!< some load step meets the target at some speed
    TargetAbove = 1,      //!< the target is below every flow found ("Excess")
    TargetBelow = -1,     //!< the target is above every flow found ("Short")
    TargetBetween = 2,    //!< between the flows found, but not met
    TargetNotObtainable = -2,
};

struct TargetFlowRequest {
    float Ps = 0, Pd = 0;          //!< psig
    StageTemps Ts{};               //!< stage suction temperatures
    float MinRPM = 0, MaxRPM = 0;  //!< speed range searched, top down in steps of 5 rpm
    float Target = 0;              //!< MMscfd, above 0
    float Tolerance = 0.02f;       //!< fraction
    //! True for the flow map (load step 1 made current before the point is
    //! set), false for the fixed-flow table.
    bool SelectFirstLoadStep = true;
};

struct TargetFlowOutcome {
    std::int32_t Result = TargetNotObtainable;
    //! On TargetMet only: the load step, the speed actually run (the unit's
    //! range clamps a speed outside it), its load [BHP] and the load as a
    //! percentage of the allowed load at that speed.
    std::int32_t LoadStep = 0;
    float Speed = 0;
    float Load = 0;
    float TorquePercent = 0;
};

//! The first load step (lowest number) at the highest speed that meets the
//! target within the tolerance, or the classification of the point.  Only
//! usable load steps count: selected, run without a limit bit and loaded no
//! more than 1.001 x the allowed load at the speed.
TargetFlowOutcome SearchTargetFlow(Kernel& K, const TargetFlowRequest& r);

//! Flow-coverage results.
enum CoverageResult : std::int32_t {
    CoverageContinuous = 0,
    CoverageDiscrete = -1,
    CoverageNone = -2,
};

//! Whether the usable load steps at every speed of the range cover every
//! flow between the lowest and the highest they reach (within closeness / 2
//! of a flow either side).
std::int32_t EvaluateFlowCoverage(Kernel& K, const StageTemps& ts, float psPsig, float pdPsig, float minRPM,
                                  float maxRPM, float closeness);

} // namespace zolt
