#pragma once
#include "foundation/core/NumberText.h"
#include <string>

// The engineering text routines that read the current unit of the kernel.
namespace zolt {

class Kernel;

//! Site elevation (ft) from barometric pressure (psia) by the current unit's
//! maker law; makes unit 1 current when none is.
float ElevationFromBarometer(Kernel& k, float psia);
//! Barometric pressure (psia) from site elevation (ft) by the current unit's
//! maker law (unit 1 when none is current).
float BarometerFromElevation(const Kernel& k, float feet);
//! " - SuctTemps: Stg#1=80.0, ... degF" for the stages of the current unit,
//! at their suction temperatures as entered.
std::string SuctionTempsSummary(const Kernel& k, bool metricUnits);

} // namespace zolt
