#pragma once
// The steps of the multi-stage unit solvers, open to tests.

#include "foundation/core/Array1.h"

namespace zolt {

class Kernel;
struct FlowBalanceData;

namespace solver {

// Working values of one solve.  Stage flows are held in capacity units
// (ft3 psia / min / degR): t VE Ps displacement rate / (Zs Ts).
struct SolveWork {
    int N = 0;
    float FlowConv = 0;      // capacity units x Zb x LubeFactor x FlowConv = MMscfd
    float r0 = 1;            // equal ratio per stage of the initial split
    Array1<float, 1, 6> P;   // discharge pressure estimates, psia
    Array1<float, 1, 6> D;   // active displacement rate, ft3/min
    Array1<float, 1, 6> SV;  // swept-volume rate, ft3/min
    Array1<float, 1, 6> T;   // suction temperature the stage was evaluated with, degR
    float T1Set = 0;         // stage 1's suction temperature before the passes warmed it, degR
    // Maker codes 6 and 32: the stage before mixed the gas joining ahead of
    // this stage into its suction temperature in this pass.
    Array1<bool, 1, 6> SideStreamMixed{};
    // Each stage's flow as the pass forms it from the stage's averages, before
    // the side streams, and the share of it the stage's ends move (0: none
    // known yet, the pass's own flow).
    Array1<float, 1, 6> Gross;
    Array1<float, 1, 6> EndShare;
    // The share by which the passes let a stage's flow differ from the next
    // one's (closer once the ends' shares are in), and whether the last pass
    // met the first solve's test.
    float FlowTest = 0.001f;
    bool MetFirstTest = false;
    Array1<float, 1, 6> E;   // flow referred to stage 1
    Array1<float, 1, 6> G;   // flow sensitivities
    Array1<float, 1, 6> H;
    float Lsum = 0, Msum = 0;
    // True from the set-up until this solve has formed the stage's discharge
    // temperature, so that neither the maker 6/32 suction preheat nor the
    // maker 1 aftercooler follows a TdR that an earlier point left.
    Array1<bool, 1, 6> TdPending{};
    // Carried from one stage to the next within a pass.
    float Ps = 0;            // suction pressure of the stage being evaluated, psia
    float Flow = 0;          // referred flow of the previous stage until replaced
    float tFirst = 1;        // dry-gas fraction of stage 1
    float Hprev = 1;
};

//! Set-up common to both solvers: displacement and swept-volume rates, the
//! equal-ratio split of the pressures and the side-stream sums.  False for a
//! one-stage unit (nothing to solve).
bool SetUp(Kernel& K, SolveWork& W, bool kind6);

//! Moves the interstage pressure estimates towards the weighted mean flow,
//! keeps every estimate within 3 % above the next stage's and tests the flows.
//! True when the pass loop ends (flows agree, or the fixed two-stage rule).
bool CorrectAndTest(Kernel& K, SolveWork& W);

//! Evaluation of stage i within a pass (general solver / maker 6 and 32).
void EvaluateStageGeneral(Kernel& K, SolveWork& W, int i);
void EvaluateStageKind6(Kernel& K, SolveWork& W, int i);

//! Maker code 1: moves the balancing factor of stage 1's flow by the stage
//! 1 - 2 flow difference diff [MMscfd] (at most 0.3 / 20 a step, within
//! 0.95 .. 1.05) and counts the re-solve.
void AdvanceBalanceFactor(FlowBalanceData& fb, float diff);

} // namespace solver
} // namespace zolt
