#include "mainwindow/UnitEntryKernel.h"

#include "kernel/Kernel.h"
#include "kernel/Operating.h"
#include "mainwindow/AppState.h"

namespace zolt {

void StoreMakerCode(int code) { ProgramKernel().Unit(1).OEMID = code; }
int StoredMakerCode() { return ProgramKernel().Unit(1).OEMID; }
void StoreCrankAngleStep(int degrees) { ProgramKernel().CrankAngleStepSetting = degrees; }

KernelCounts CurrentKernelCounts()
{
    const Kernel& K = ProgramKernel();
    return {K.CurUnit, K.NumStages, K.NumCylinders, K.NumLoadSteps};
}

std::vector<EndClearance> LoadStepEnds(int loadStep, int cylinders, float& strokeIn)
{
    Kernel& K = ProgramKernel();
    SelectLoadStep(K, loadStep);
    const UnitData& u = K.Unit(1);
    strokeIn = u.StrokeIn;
    std::vector<EndClearance> ends;
    for (int c = 1; c <= cylinders && c <= 10; ++c)
        for (const CylinderEndData* e : {&u.Cylinders(c).HE, &u.Cylinders(c).CE})
            ends.push_back({e->Active != 0, e->NetDiaSq, e->Clearance});
    return ends;
}

} // namespace zolt
