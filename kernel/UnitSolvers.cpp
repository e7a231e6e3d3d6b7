#include "kernel/UnitSolvers.h"

#include "kernel/Kernel.h"
#include "kernel/LimitBits.h"

namespace zolt {

// Seam: the multi-stage solvers are not built yet.  Until they are, a
// multi-stage unit has no solution and its runs report LimitNoGoal.
bool SolveUnitGeneral(Kernel& K)
{
    K.LimitFlags |= LimitNoGoal;
    return false;
}

bool SolveUnitKind6(Kernel& K)
{
    K.LimitFlags |= LimitNoGoal;
    return false;
}

} // namespace zolt
