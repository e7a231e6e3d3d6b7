#pragma once
// Module values of the rod-load calculation: the crank-angle selectors that the
// dynamic windows set, the cached per-degree tables (trigonometry, piston motion,
// inertia and piston velocity), the end working set of the throw being
// evaluated and the per-degree display curves.  Everything is a fixed array so
// that a run never allocates and a sweep can work on a copy of the kernel.

#include "foundation/core/Array1.h"

namespace zolt {

//! One crank-angle table: a value for every whole degree 0..360.
using DegreeTable = Array1<float, 0, 360>;

//! One revolution sampled at the crank-angle step: sample i at angle
//! i x step, 360 / step + 1 samples, contiguous so that a whole revolution is
//! one loop over adjacent floats.
using SampleTable = Array1<float, 0, 360>;

//! Samples of one revolution at crank-angle step `step` (angles 0, step, ... up to 360).
constexpr int SamplesPerRevolution(int step)
{
    return 360 / step + 1;
}

//! The largest number of cylinders one throw can carry in the end working set.
inline constexpr int MaxCylindersPerThrow = 4;

//! One compression end of the throw being evaluated (head end in an even slot,
//! crank end in the odd slot after it).
struct RodLoadEndSlot {
    int Cylinder = 0;            //!< cylinder number of the slot
    float Bore = 0, Rod = 0;     //!< [in]
    float Ps = 0, Pd = 0;        //!< flange pressures of the end [psia]
    float Ts = 0, Td = 0;        //!< [degR]
    float Zs = 1, Zd = 1;
    float InvK = 0;              //!< 1/k of the cylinder's stage
    float N = 1;                 //!< re-expansion and compression exponent
    float SuctionRf = 0, DischargeRf = 0;
    float SuctionValves = 1, DischargeValves = 1;
    float SuctionNoseDia = 0, DischargeNoseDia = 0; //!< [in]
    float Clearance[3] = {0, 0, 0};          //!< pocket closed, pocket open, current
    float EffectiveClearance[3] = {0, 0, 0}; //!< same three variants
    float Area = 0;              //!< piston area [in2]
    float SuctionCoef = 0;       //!< times ValveFlowHead: suction valve loss [psi]
    float DischargeCoef = 0;     //!< times ValveFlowHead: discharge valve loss [psi]
    float PocketChamberPsia = -1000; //!< -1000: no variable-volume pocket of type 1
    bool PocketFlag = false;
};

//! The card of one cylinder (the lowest and highest pressure of each end over
//! the revolution) as a sweep of its ends drew it, with everything that sweep
//! drew it from: the same ends on the same samples give the same card.
struct CylinderCard {
    bool Valid = false;
    int Step = 0;
    RodLoadEndSlot Ends[2];     //!< head end, crank end
    SampleTable ValveFlowHead;  //!< of the cylinder
    SampleTable Travel;         //!< piston travel of the samples
    float Min[2] = {0, 0}, Max[2] = {0, 0}; //!< [psia]
};

struct RodLoadValues {
    // Selectors set by the dynamic windows (-1: none).
    int RodLoadThrow = -1;   //!< throw whose force curves a run keeps; negative: weighted gas view
    int PVCardCylinder = -1; //!< cylinder whose pressure curves a run keeps
    int CrankPhaseDeg = 0;   //!< offset added to every angle of the trigonometry tables

    // Per-degree display curves, filled at multiples of CrankAngleStep.
    DegreeTable ThrowInertiaCoef; //!< inertia force per RPM squared [lbf/RPM^2]
    DegreeTable ThrowGasForce;    //!< negated gas force, tension positive [lbf]
    DegreeTable PVCardCurve1;     //!< head-end gauge pressure [psig]
    DegreeTable PVCardCurve2;     //!< crank-end gauge pressure [psig]

    // Trigonometry of (angle + CrankPhaseDeg), valid for TrigPhase.
    DegreeTable CrankCos, CrankSin, CrankSin2, CrankSinSq;
    bool TrigValid = false;
    int TrigPhase = 0;

    // Piston motion, rebuilt when UnitData.RecalcPistonMotion is set.
    float StrokeCopy = 0;
    float AtmCopy = 0;
    float SpeedCopy = 0;
    float RodToStrokeRatio = 0;
    float CrankRadiusRatio = 0;
    float CrankRadiusRatioSq = 0;
    DegreeTable MotionRoot;
    DegreeTable PistonTravel; //!< fraction of the stroke from head-end dead centre
    SampleTable TravelAt;     //!< PistonTravel at the samples of MotionTableStep
    int MotionTableStep = 0;  //!< crank-angle step the piston-motion table was built with
    int MinReversal = 15;     //!< minimum reversal [deg], 1..135

    // Per throw, rebuilt when ThrowData.RecalcInertia is set; samples of
    // InertiaTableStep.
    Array1<Array1<SampleTable, 1, 2>, 1, 10> ThrowInertiaTable; //!< curve 1 net weight, 2 pin weight
    Array1<SampleTable, 1, 10> PistonVelocitySq;
    Array1<int, 1, 10> InertiaTableStep; //!< crank-angle step each throw's tables were built with
    //! Per cylinder of the throw being evaluated, in order of collection: the
    //! velocity head of the gas through its valves (its stage's gas), per sample.
    Array1<SampleTable, 0, MaxCylindersPerThrow - 1> ValveFlowHead;

    // Limits of the throw being evaluated.
    float LimMaxGasRLComp = 0, LimMaxGasRLTens = 0, LimMaxNetRLComp = 0, LimMaxNetRLTens = 0;

    // End working set of the throw being evaluated and its pin-reversal load.
    RodLoadEndSlot Slots[2 * MaxCylindersPerThrow];
    SampleTable EndPressure[2 * MaxCylindersPerThrow]; //!< absolute, per slot and sample [psia]
    DegreeTable CombinedLoad; //!< pin-reversal load per angle [lbf]
    //! The curves above may hold a detailed run's values (false: all zero).
    bool CurvesHeld = false;
    int PVCardMarker = 0; //!< PVCardCylinder when it sits on the throw being evaluated
    //! A throw of the current rod-load calculation exceeded a load limit.
    bool ThrowLoadLimitFailed = false;
    //! The last card drawn of each cylinder.
    Array1<CylinderCard, 1, 10> Cards;
};

} // namespace zolt
