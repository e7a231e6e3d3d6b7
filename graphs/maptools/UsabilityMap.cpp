/*
 * Sorts points of suction and discharge pressure into four classes by running the unit's load
 * steps there at one speed. The field runs from 0 to the cylinder limits of the first and last
 * stages, and PrepareUsabilityKernel opens a kernel copy to it before any cell is evaluated.
 * UsabilityCell settles blow-through from the pressures alone and otherwise translates the score
 * of EvaluateUsabilityPoint. An evaluation writes its point, speed and results into the kernel, so
 * parallel callers need a copy each.
 */
#include "graphs/maptools/UsabilityMap.h"

#include <algorithm>
#include <string>

#include "kernel/Kernel.h"
#include "kernel/Operating.h"
#include "kernel/Runs.h"

namespace zolt {

Rgb UsabilityColour(Usability u)
{
    switch (u) {
    case Usability::BlowThrough: return Rgb(0, 0, 255);
    case Usability::Unsafe: return Rgb(255, 0, 0);
    case Usability::Unloading: return Rgb(255, 255, 0);
    case Usability::Carried: return UsabilityCarriedColour;
    }
    return Rgb(255, 255, 255);
}

float StageCylinderLimit(const Kernel& K, int stage)
{
    const UnitData& U = K.Unit(1);
    bool found = false;
    float limit = 0;
    for (int c = 1; c <= std::clamp(K.NumCylinders, 0, 10); ++c) {
        const CylinderData& C = U.Cylinders(c);
        if (C.Stage != stage || C.Omitted)
            continue;
        const float m = std::min(C.HE.MWP, C.CE.MWP);
        limit = found ? std::min(limit, m) : m;
        found = true;
    }
    // The 20 psig stands in only when no cylinder is in use; an end with a limit of 0 still gives
    // 0.
    return found ? limit : 20.0f;
}

MapRegion UsabilityField(const Kernel& K)
{
    return MapRegion{0, StageCylinderLimit(K, 1), 0, StageCylinderLimit(K, std::clamp(K.NumStages, 1, 6))};
}

std::string EndWithoutWorkingPressure(const Kernel& K)
{
    const UnitData& U = K.Unit(1);
    const int last = std::clamp(K.NumStages, 1, 6);
    for (int c = 1; c <= std::clamp(K.NumCylinders, 0, 10); ++c) {
        const CylinderData& C = U.Cylinders(c);
        if ((C.Stage != 1 && C.Stage != last) || C.Omitted)
            continue;
        const std::string cylinder = "Cylinder " + std::to_string(c) + "'s ";
        // The negated test also catches a NaN, not just 0 and negative values.
        if (!(C.HE.MWP > 0))
            return cylinder + "head end";
        if (!(C.CE.MWP > 0))
            return cylinder + "crank end";
    }
    return {};
}

std::string UsabilityFieldGapText(const Kernel& K)
{
    const std::string end = EndWithoutWorkingPressure(K);
    if (end.empty())
        return {};
    return end + " has no maximum working pressure. The usability map reaches from 0 up to the lowest maximum "
                 "working pressure of the first and last stages' cylinder ends, so there is nothing to map. "
                 "Enter the maximum working pressure of every cylinder end and try again.";
}

void PrepareUsabilityKernel(Kernel& K, const MapRegion& field)
{
    K.NoClipping = True;
    UnitData& U = K.Unit(1);
    U.MinPs = field.PsLow;
    U.MaxPs = field.PsHigh;
    U.MinPd = field.PdLow;
    U.MaxPd = field.PdHigh;
}

std::int32_t EvaluateUsabilityPoint(Kernel& K, const StageTemps& ts, float psPsig, float pdPsig, float speed)
{
    SetMapPoint(K, ts, psPsig, pdPsig, false);
    float rpm = speed;
    // SetUnitSpeed can change rpm to the speed really run, so the allowed load is taken after it.
    SetUnitSpeed(K, rpm);
    const float allowed = MaxAllowedLoad(K, rpm);
    RunAllLoadSteps(K);
    constexpr std::int32_t Clamped = LimitInvalidPs | LimitInvalidPd;
    for (int i = 1; i <= std::clamp(K.NumLoadSteps, 0, 150); ++i) {
        const LoadStepResult& r = K.LoadStepResults(i);
        if (!K.Unit(1).LoadSteps(i).Selected || (r.Flags & ~Clamped) != 0)
            continue;
        // The lowest-numbered step within 1.5 x decides: with 1000 allowed, loads of 1600, 1200
        // and 900 give 50, because 1200 returns before 900 is seen.
        if (r.Load <= 1.5f * allowed)
            return r.Load <= allowed ? 100 : 50;
    }
    return 0;
}

Usability UsabilityCell(Kernel& K, const StageTemps& ts, float psPsig, float pdPsig, float speed)
{
    // At Ps 100 a Pd of 90 is blow-through, since 90 < 90 fails; a Pd of 91 is evaluated.
    if (!(0.9 * static_cast<double>(psPsig) < static_cast<double>(pdPsig)))
        return Usability::BlowThrough;
    switch (EvaluateUsabilityPoint(K, ts, psPsig, pdPsig, speed)) {
    case 100: return Usability::Carried;
    case 50: return Usability::Unloading;
    default: return Usability::Unsafe;
    }
}

} // namespace zolt
