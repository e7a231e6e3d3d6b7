#pragma once
// Values of the last performance-curve sweep and of the Ps-vs-Pd map that
// other parts of the main window read.  The curve and map code fills them.
#include <cstdint>

#include "kernel/Array2.h"

namespace zolt {

struct CurveValues {
    //! Load (BHP) per load step and sweep point of the last sweep; -2e9 where a
    //! point fails a limit.
    Array2<float, 1, 150, 0, 150> CurveLoad;
    //! x-axis range (suction or discharge pressure) of the last sweep.
    float CurveSweepMin = 0;
    float CurveSweepMax = 0;
    //! Number of sweep intervals (points 0..N).
    std::int32_t CurvePointCount = 100;
    //! Ps-vs-Pd map: 0 flow maps, 1 constant-load curves of all active load
    //! steps, 2 the constant-load curve of one load step.
    std::int32_t PsPdMapMode = 0;
};

} // namespace zolt
