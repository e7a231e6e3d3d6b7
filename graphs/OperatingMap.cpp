#include "graphs/OperatingMap.h"

namespace zolt {

void DrawOperatingMap(Canvas&, Kernel&, const OperatingMapRequest&) {}

} // namespace zolt
