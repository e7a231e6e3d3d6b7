#include "graphs/dynamic/core/CrankAngleRuns.h"

#include "kernel/Kernel.h"
#include "kernel/Operating.h"
#include "kernel/Runs.h"

namespace zolt {

void ReapplyOperatingPoint(Kernel& K, int ls, bool withEndResults)
{
    UnitData& U = K.Unit(1);
    const int last = K.NumStages >= 1 && K.NumStages <= 6 ? K.NumStages : 1;
    // Copies: the setters write the same stage fields they are given.  The
    // temperatures are the ones the point was set with: the analysis leaves
    // each stage's Ts at its net temperature (less the interstage drop, after
    // the makers' rules), which the setter would take off a second time.
    const float ts1 = EnteredSuctionTemperature(K, 1), ps1 = U.Stages(1).PsPsig, pd = U.Stages(last).PdPsig;
    SelectLoadStep(K, ls);
    SetOperatingPoint(K, ts1, ps1, pd);
    if (withEndResults)
        ComputeCylinderEndResults(K, ls);
    for (int s = 2; s <= K.NumStages && s <= 6; ++s) {
        const float ts = EnteredSuctionTemperature(K, s);
        SetStageSuctionTemperature(K, ts, s, true);
    }
}

void MarkThrowsForRecalc(Kernel& K, int t)
{
    UnitData& U = K.Unit(1);
    U.RecalcPistonMotion = True;
    if (t <= 0) {
        for (int i = 1; i <= K.NumThrows && i <= 10; ++i)
            U.Throws(i).RecalcInertia = True;
    } else if (t <= 10) {
        U.Throws(t).RecalcInertia = True;
    }
}

} // namespace zolt
