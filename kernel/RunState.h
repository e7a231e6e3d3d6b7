#pragma once
// Kernel values that only the cylinder-end solution, the load-step runs and
// the loss-heated temperature estimate use.
#include <cstdint>

#include "kernel/Array2.h"

namespace zolt {

//! One entry of the interstage pressure-drop table: clearance axis low/high,
//! ratio axis low/high, speed axis low/high, then eight corner values
//! (ratio, clearance, speed) = (lo,lo,lo), (hi,lo,lo), (lo,hi,lo), (hi,hi,lo),
//! and the same four at speed high.
struct StageDropEntry {
    float v[14] = {};
};

//! What the kernel remembers of one cylinder end between routines, so that
//! repeating a routine at the same point does not heat the gas twice.
struct EndRunMemo {
    // Suction-heating allowance of a deactivated end (cylinder-end solution).
    float AllowanceBase = 0;        // end suction temperature before the allowance, degR
    float AllowanceOut = 0;         // end suction temperature with it, degR
    bool AllowanceValid = false;
    // Loss-heated temperatures (unit load).
    float SolvedTsR = 0, SolvedTdR = 0; // as the end solution left them
    float HeatedTsR = 0, HeatedTdR = 0; // as the estimate left them
    bool HeatValid = false;
};

//! A stage's suction temperature as its setter formed it, before the
//! allowance that the cylinder-end solution adds from the stage's discharge
//! temperature of the same solve.
struct StageSuctionSet {
    float BaseTsR = 0;   // degR, as the setter left it
    float BaseTsNet = 0; // degF, as the setter left it (not BaseTsR - 459.67, which rounds)
    float OutTsR = 0;    // degR, as the last solution left the stage
    bool Valid = false;
};

//! The suction temperature of each stage (index 1..6) as the caller of a
//! point gave it to the setter [degF]: before the interstage temperature drop
//! and the makers' rules, which the stage's TsNet holds (and its Ts, once the
//! analysis has copied TsNet there).  The unit solve sets the stages'
//! temperatures itself and leaves these.
struct EnteredSuction {
    float TsF[7] = {};
    bool Valid[7] = {};
};

//! The k fields (GasK, InvK, OneMinusInvK, KOverKm1) of a stage as entered
//! and as the carbon-dioxide estimate of the stage's last solution wrote them
//! over the entered ones.
struct StageKEstimate {
    float Entered[4] = {};
    float Estimated[4] = {};
    bool Valid = false; // the record may hold Estimated in place of Entered
    bool Moved = false; // the last estimate differs from the k it was made with
};

//! Values of the cylinder-end solution and the load-step runs.
struct RunState {
    //! Interstage drop table (stage 1..6, kind 0 suction / 1 discharge) of the
    //! one unit.  Nothing fills it, so its lookups give 0.
    Array2<StageDropEntry, 1, 6, 0, 1> StageDropTable;
    //! Per cylinder 1..10 and end (0 head end, 1 crank end).
    Array2<EndRunMemo, 1, 10, 0, 1> EndMemo;
    //! The limit and warning bits that the last solution of stage s (index
    //! 1..6) found, whatever bits were set before it.  A one-stage unit is
    //! solved by the setters of its point, so its run takes them from here.
    std::int32_t StageSolveLimits[7] = {};
    std::int32_t StageSolveWarnings[7] = {};
    //! The working-pressure and cooler-pressure bits of the last discharge
    //! pressure set on stage s.
    std::int32_t StagePressureLimits[7] = {};
    //! Suction temperature set on stage s (index 1..6).
    StageSuctionSet SuctionSet[7] = {};
    //! The point's suction temperatures as entered.
    EnteredSuction Entered;
    //! Those of the point a unit solve is running for (RunUnit), kept while
    //! the solve sets the stages' temperatures itself.
    EnteredSuction PointEntered;
    bool PointEnteredValid = false;
    //! k estimated by the last solution of stage s (index 1..6).
    StageKEstimate KEstimate[7] = {};

    //! The ends of cylinder c were written anew (end solution, run results,
    //! suction setter): the heated temperatures kept for them stand over no
    //! solution any more, whatever values the new ones share with them.
    void ForgetHeating(int c)
    {
        EndMemo(c, 0).HeatValid = false;
        EndMemo(c, 1).HeatValid = false;
    }

    //! The ends of cylinder c start from a new suction temperature: neither
    //! the allowance nor the heating kept for them stands over it.
    void ForgetEndTemperatures(int c)
    {
        EndMemo(c, 0).AllowanceValid = false;
        EndMemo(c, 1).AllowanceValid = false;
        ForgetHeating(c);
    }
};

} // namespace zolt
