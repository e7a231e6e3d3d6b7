#include "kernel/RodLoads.h"

#include "kernel/Kernel.h"

namespace zolt {

// Seam: the rod-load evaluation is not built yet.  Until it is, every throw
// passes and no rod-load result is written.
bool ComputeNetRodLoads(Kernel& K, int step, int& checkAll)
{
    return true;
}

} // namespace zolt
