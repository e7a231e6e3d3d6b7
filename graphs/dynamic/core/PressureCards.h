#pragma once
// Indicator cards of one cylinder over one crank revolution: the pressure in
// its head end and crank end against the swept volume (PV card) or the crank
// angle (PT card), the what-if run with trial valve resistances, clearances
// and pressure drops, the card's pressure range and its drawing.
#include <array>
#include <functional>
#include <string>

#include "graphs/core/Canvas.h"
#include "graphs/dynamic/core/WhatIfValues.h"
#include "kernel/RodLoadValues.h"

namespace zolt {

class Kernel;

inline constexpr Rgb HeadEndColour{0, 0, 255};
inline constexpr Rgb CrankEndColour{255, 0, 255};
inline constexpr Rgb CardGridColour{224, 224, 224};
inline constexpr Rgb DischargeReferenceColour{192, 0, 0};
inline constexpr Rgb SuctionReferenceColour{0, 192, 0};

//! Piston position from head-end dead centre as a fraction of the stroke at
//! crank angle a [deg] for the rod ratio R (connecting rod over stroke):
//! R + 0.5 - 0.5 cos a - sqrt(R^2 - 0.25 sin^2 a); 0 at 0 and 360, 1 at 180.
float CrankAngleToSweptFraction(float a, float rodRatio);

//! The twelve what-if values of a cylinder in the order of the window's boxes:
//! head-end suction, suction deactivated, discharge and discharge deactivated
//! resistance factors, the same four of the crank end, the head-end and
//! crank-end fixed clearance [%], the suction and discharge drop [%].
enum PVWhatIfBox : int {
    HESuctionRf = 0, HESuctionRfDeact, HEDischargeRf, HEDischargeRfDeact,
    CESuctionRf, CESuctionRfDeact, CEDischargeRf, CEDischargeRfDeact,
    HEFixedClearance, CEFixedClearance, DropIn, DropOut,
    PVWhatIfBoxCount
};
using PVWhatIfValues = std::array<float, PVWhatIfBoxCount>;

//! The values the boxes show for cylinder c (clearances and drops in percent;
//! the drops are the head end's).
PVWhatIfValues PVWhatIfFromCylinder(const Kernel& K, int c);

//! Runs load step ls at the point the stage records hold, with LimitFlags
//! cleared first; the kernel keeps the pressure curves of PVCardCylinder.
//! The limit bits of the run.
int RunPVCardLoadStep(Kernel& K, int ls);

//! Writes the what-if values into cylinder c and load step ls, each field
//! kept in `keep` first.  A clearance below 0.01 % is written as 0.01 %.  A
//! clearance box still at its value at selection leaves its end its own
//! clearance (the box shows two places).  A drop box still at its value at
//! selection leaves each end its own drop; a changed one gives both ends the
//! new drop.
void WritePVWhatIf(Kernel& K, int c, int ls, const PVWhatIfValues& values, const PVWhatIfValues& atSelection,
                   WhatIfValues<16>& keep);

//! One what-if run of cylinder c in load step ls: writes the values into the
//! cylinder and the load step, applies its stage pressures again, runs, calls
//! `drawRun` with the run's limit bits while the record still holds the run
//! (its end pressures give the card's scale and reference lines), and puts
//! every written value back (with the stage pressures) before it returns
//! (WritePVWhatIf).  The limit bits of the run.
int RunPVCardWhatIf(Kernel& K, int c, int ls, const PVWhatIfValues& values, const PVWhatIfValues& atSelection,
                    const std::function<void(int limitFlags)>& drawRun = {});

//! Reference pressures and range of the card [psig].
struct PVCardRange {
    float Pd = 0, Ps = 0;       //!< discharge and suction reference lines
    float Top = 0, Bottom = 0;  //!< the pressure scale
};
//! Pd is the larger discharge pressure of the two ends and Ps the smaller
//! suction pressure (the stage's when they are equal); the range runs from
//! half the difference beyond them (not below -15 psig), widened to every
//! pressure of either curve.
PVCardRange CardRange(const Kernel& K, int c, const DegreeTable& he, const DegreeTable& ce, int step);
//! The range about the given reference pressures.
PVCardRange CardRangeAt(float pd, float ps, const DegreeTable& he, const DegreeTable& ce, int step);

//! What the card shows.
struct PVCardPlot {
    bool PVCard = true;          //!< false: against the crank angle
    float RodRatio = 3;
    float Top = 0, Bottom = 0;   //!< pressure scale [psig]
    float Pd = 0, Ps = 0;        //!< reference lines
    bool HeadEnd = true, CrankEnd = true;
    bool Omitted = false;        //!< an omitted cylinder has no curves
    bool DotsMode = false;       //!< the live card as single points
    const DegreeTable* HE = nullptr;
    const DegreeTable* CE = nullptr;
    const DegreeTable* BaseHE = nullptr; //!< card at selection, always as points
    const DegreeTable* BaseCE = nullptr;
    int Step = 1;
};

//! The card over the whole canvas; an empty range shows "Blank Throw" only.
void DrawPVCard(Canvas& c, const PVCardPlot& p);

} // namespace zolt
