#pragma once
// Cylinder discharge temperatures heated by valve and pumping losses (and,
// for some makers, by the pressure excursions of the cylinder card), with the
// discharge-temperature limit bits re-evaluated on the estimate.

namespace zolt {

class Kernel;

//! Replaces every end's discharge temperature with the loss-heated estimate.
//! The estimate always starts from the temperatures of the last end solution,
//! so calling it again at the same point gives the same temperatures.
void EstimateCylinderTemperatures(Kernel& K);

//! Puts back the end temperatures that the last end solution left, where the
//! loss-heated estimate has replaced them since.
void RestoreSolvedTemperatures(Kernel& K);

} // namespace zolt
