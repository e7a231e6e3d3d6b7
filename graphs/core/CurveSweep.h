#pragma once
// Performance curves: load and flow of every plotted load step at N + 1
// evenly spaced values of one pressure (first-stage suction or last-stage
// discharge), every other condition held at the operating point.
//
// The sweep is plain C++: it runs on its own copy of the kernel and returns
// its numbers in a CurveTables, so the caller's kernel is never changed, on
// any way out, an exception included.  Drawing is a separate step
// (graphs/core/CurvePlot.h).
#include <cstdint>

#include "foundation/core/Array1.h"
#include "kernel/Array2.h"

namespace zolt {

class Kernel;

//! Tables of the last sweep.  Rows are load steps 1..150, columns the sweep
//! points 0..150.  -2e9 marks a point without a usable value; a negative flow
//! other than -2e9 marks a point that failed an enabled limit and was kept
//! because clipping was off ("Don't Clip!").  A sweep writes only the rows of
//! plotted load steps; readers skip the others.
struct CurveTables {
    static constexpr int MaxIntervals = 150;
    static constexpr float Invalid = -2e9f;

    std::int32_t PointCount = 0;     //!< N, the number of intervals (100 after the first sweep)
    bool BySuction = true;           //!< the swept pressure is the suction pressure
    Array1<float, 0, 150> X;         //!< swept pressure at each point, psig
    Array2<float, 1, 150, 0, 150> Load; //!< BHP
    Array2<float, 1, 150, 0, 150> Flow; //!< MMscfd
    //! True for the rows the last sweep wrote; another row holds what an
    //! earlier sweep, at other conditions, left in it (or nothing).
    Array1<bool, 1, 150> Swept;
    float XMin = 0, XMax = 0;        //!< the unit's range of the swept pressure, not rounded
    float LoadAxisMin = 0, LoadAxisMax = 0; //!< load axis of the plots, rounded (RoundAxisRange)
    float FlowAxisMin = 0, FlowAxisMax = 0; //!< flow axis, whole numbers
    //! The kernel's cooler warning as the sweep left it (cleared at its
    //! start, raised by a cooler drop above 10 % of the discharge pressure
    //! or at its cap); the caller hands it to the program's kernel.
    bool CoolerSizeWarning = false;
    std::int32_t UnitSolutions = 0;  //!< kernel solutions the last sweep made
};

//! Runs the sweep over every load step whose Selected flag is set.  The
//! kernel holds the operating point: the suction temperature of every stage
//! in its stage record (Ts) and the pressure that is not swept (the last
//! stage's discharge pressure for a suction sweep, the first stage's suction
//! pressure for a discharge sweep).  Clipping follows the kernel's NoClipping
//! and LimitChecksMask.
void ComputePerformanceCurves(const Kernel& K, bool bySuction, CurveTables& T);

//! Rounds a load axis outwards: min down and max up to round figures
//! (180 -> 100, 1234 -> 1300, 1000 -> 1100, 2100 -> 2250, 0.05 -> 0).
void RoundAxisRange(float& min, float& max);

} // namespace zolt
