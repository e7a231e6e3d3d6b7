#pragma once
// The unit record behind a printed or previewed graph: the drawings read only
// the ranges, the ratings and the plotted load steps, while the curves come
// from tables the test fills itself.
#include <cstdint>

#include "kernel/Kernel.h"

namespace zolt::test {

//! 800 BHP rated and allowed, suction 0..100 and discharge 200..1200 psig,
//! two load steps, both plotted in the colour number `colour`.
inline void PlottedTwoStepUnit(Kernel& K, std::int32_t colour)
{
    UnitData& u = K.Unit(1);
    K.NumLoadSteps = 2;
    u.RatedBHP = 800;
    u.MaxAllowedLoadBHP = 800;
    u.MinPs = 0;
    u.MaxPs = 100;
    u.MinPd = 200;
    u.MaxPd = 1200;
    for (int i = 1; i <= 2; ++i) {
        u.LoadSteps(i).Selected = True;
        u.LoadSteps(i).Color = colour;
    }
}

} // namespace zolt::test
