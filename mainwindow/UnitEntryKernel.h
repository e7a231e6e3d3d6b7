#pragma once
// What the unit-entry code of the main window reads from and writes to the
// program's kernel, kept apart from the table code.
#include <vector>

namespace zolt {

//! The maker code of the unit record.
void StoreMakerCode(int code);
int StoredMakerCode();
//! The crank-angle step (degrees) of the pin-reversal checks.
void StoreCrankAngleStep(int degrees);

struct KernelCounts {
    long curUnit = 0, stages = 0, cylinders = 0, loadSteps = 0;
};
KernelCounts CurrentKernelCounts();

//! One end of a cylinder in the current load step.
struct EndClearance {
    bool active = false;
    float netDiaSq = 0;  //!< in2
    float clearance = 0; //!< fraction
};
//! Makes the load step current and gives each cylinder's head and crank end
//! (cylinders 1 .. count, head end first), and the stroke of the unit.
std::vector<EndClearance> LoadStepEnds(int loadStep, int cylinders, float& strokeIn);

} // namespace zolt
