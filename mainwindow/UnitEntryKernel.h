#pragma once
// What the unit-entry code of the main window reads from and writes to the
// model's kernel, kept apart from the table code.
#include <string>
#include <vector>

namespace zolt {

class Kernel;
struct UnitData;

//! The maker code of the unit record.
void StoreMakerCode(Kernel& K, int code);
int StoredMakerCode(const Kernel& K);
//! The General/Frame entries that the maker's rules of the unit record read.
struct MakerEntry {
    std::string frameName;
    float maxVolEffPercent = 0;       //!< "Maximum Volumetric Efficiency (%):"
    float maxRatioForVolEff = 0;      //!< "Maximum Pressure Ratio for Vol. Eff.:"
    float minDegreesReversal = 0;     //!< "Minimum Degrees of Reversal:"
    bool minDischargeShown = false;   //!< the minimum discharge VE box is shown (advanced input)
    float minDischargeVolEffPercent = 0;
    float frictionBox = 0;            //!< frame friction, or the BHP limit per throw for some makers
};

//! The record values that follow the maker code u.OEMID and the frame: the
//! volumetric-efficiency limits and slippage (curve-method and Tarvo
//! makers), the minimum reversal and base efficiency (roller-bearing frames
//! of maker 6), the opposite-force fraction and minimum discharge VE
//! (maker 3's codes), the BHP limit per throw.  u.IncludeSlippage and
//! u.FrameFrictionHP hold the screen's values when it is called.
void ApplyMakerDefaults(UnitData& u, const MakerEntry& e);
//! The base volumetric efficiency (the leading constant of the maker-6/32 VE
//! formula) of a unit of the maker code and frame name.
float MakerBaseEfficiency(int code, const std::string& frameName);
//! The BHP limit per throw of a unit of the maker code and frame name;
//! `frictionBox` is the frame-friction box, which holds the limit for maker 4.
float MakerBHPPerThrow(int code, const std::string& frameName, float frictionBox);
//! The minimum discharge VE (fraction) of a unit of the maker code while the
//! box for it is hidden.
float HiddenMinDischargeVE(int code);

//! The crank-angle step (degrees) of the pin-reversal checks.
void StoreCrankAngleStep(Kernel& K, int degrees);

struct KernelCounts {
    long curUnit = 0, stages = 0, cylinders = 0, loadSteps = 0;
};
KernelCounts CurrentKernelCounts(const Kernel& K);

//! One end of a cylinder in the current load step.
struct EndClearance {
    bool active = false;
    float netDiaSq = 0;  //!< in2
    float clearance = 0; //!< fraction
};
//! Makes the load step current and gives each cylinder's head and crank end
//! (cylinders 1 .. count, head end first), and the stroke of the unit.
std::vector<EndClearance> LoadStepEnds(Kernel& K, int loadStep, int cylinders, float& strokeIn);

} // namespace zolt
