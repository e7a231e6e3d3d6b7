#include "foundation/KernelText.h"
#include "kernel/Kernel.h"
#include "kernel/Operating.h"
#include <vector>

namespace zolt {

namespace {
const UnitData& CurrentOrFirst(const Kernel& k) { return k.Unit(k.CurUnit == 0 ? 1 : k.CurUnit); }
} // namespace

float ElevationFromBarometer(Kernel& k, float psia)
{
    if (k.CurUnit == 0)
        k.CurUnit = 1;
    return ElevationFromBarometer(psia, k.Unit(k.CurUnit).OEMID);
}

float BarometerFromElevation(const Kernel& k, float feet)
{
    return BarometerFromElevation(feet, CurrentOrFirst(k).OEMID);
}

std::string SuctionTempsSummary(const Kernel& k, bool metricUnits)
{
    // The temperatures as entered, which the map and table tools compute at:
    // after an analysis the record's Ts holds the net value the setter formed
    // (less the interstage drop, with the makers' corrections).
    const UnitData& u = CurrentOrFirst(k);
    std::vector<StageSuctionTemp> stages;
    for (int s = 1; s <= k.NumStages && s <= 6; ++s)
        stages.push_back({EnteredSuctionTemperature(k, s), u.Stages(s).TsNet});
    return SuctionTempsSummary(stages, metricUnits);
}

} // namespace zolt
