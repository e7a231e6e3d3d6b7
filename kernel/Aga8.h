#pragma once
// AGA-8 detailed characterization: compressibility of a natural-gas mixture
// of 21 components from its composition, pressure (MPa) and temperature (K).
// Six composition slots keep their mixture and the temperature terms of their
// last temperature.
#include <cstdint>
#include <string_view>

#include "kernel/Kernel.h"
#include "kernel/LimitBits.h"
#include "kernel/Units.h"

namespace zolt {

inline constexpr double AGA8GasConstant = 0.00831451; // MPa dm3/(mol K)

//! The range of states the detail method is stated for: -130 to 400 degC
//! (about -202 to 752 degF) and up to 280 MPa (about 40,600 psia).  The
//! equation is evaluated outside it as well; a solution whose states leave it
//! is flagged (AGA8StateInRange).
inline constexpr double AGA8MinTemperatureK = 143.15;
inline constexpr double AGA8MaxTemperatureK = 673.15;
inline constexpr double AGA8MaxPressureMPa = 280.0;

//! Reads "AGAConstants.DAT" from the program folder, else from the model
//! file's folder, once in a run.  Returns false when the tables could not be
//! read (reported once; later calls do not look again).
bool LoadAGAConstants(Kernel& K);
//! The tables from the file's bytes (15920 bytes of little-endian 8-byte
//! reals; anything after them is ignored).  False when there are fewer.
bool ReadAGAConstants(std::string_view bytes, AGA8Constants& out);

//! Stores a composition (21 component fractions or percentages, component i
//! at x[i - 1]) in a slot and builds its mixture.  Maker codes 6 and 32 keep
//! one slot per stage; all others use slot 0.
void SetAGA8Composition(Kernel& K, const double* x, int slot);
void SetAGA8Composition(Kernel& K, const float* x, int slot);

//! Selects the slot (the given one for maker codes 6 and 32, else 0) and
//! brings its temperature terms to T (K); cached while T does not change.
void AGA8SetTemperature(Kernel& K, double T, int slot);

//! Molar density (mol/dm3) of the current slot at P (MPa) and T (K).  status
//! on entry: non-zero makes a failed bracket return -1 quietly, 0 asks for the
//! liquid warning to be shown.  A bracket found sets it to 0.
double AGA8Density(Kernel& K, double P, double T, std::int32_t& status);

//! Z of the current slot at molar density D and T.
double AGA8ZOfDensity(Kernel& K, double D, double T);

//! Pressure (MPa) of the current slot at D and T.
double AGA8Pressure(Kernel& K, double D, double T);

//! Z at P (psia) and T (degR) for a stage, as every kernel caller computes
//! it: temperature, density search with status 1, LimitLiquids when the
//! search fails.  The equation's Z at any state, within the method's range
//! or not.
float AGA8Z(Kernel& K, float Ppsia, float TdegR, int stage);

//! Whether P (psia) and T (degR) lie within the method's range of states.
inline bool AGA8StateInRange(float Ppsia, float TdegR)
{
    constexpr float minR = static_cast<float>(AGA8MinTemperatureK / DegRToKelvin);
    constexpr float maxR = static_cast<float>(AGA8MaxTemperatureK / DegRToKelvin);
    constexpr float maxPsia = static_cast<float>(AGA8MaxPressureMPa / PsiaToMPa);
    return Ppsia >= 0 && Ppsia <= maxPsia && TdegR >= minR && TdegR <= maxR;
}

//! A state whose Z a stage or cylinder-end solution of an AGA-8 unit keeps,
//! at P psia and T degR: with the Z check on (LimitChecksMask), one outside
//! the method's range raises LimitZFactor.  The unit solvers' passes do not
//! ask: a pass may go where the solution does not.
inline void CheckAGA8Range(Kernel& K, float Ppsia, float TdegR)
{
    if ((K.LimitChecksMask & LimitZFactor) != 0 && !AGA8StateInRange(Ppsia, TdegR))
        K.LimitFlags |= LimitZFactor;
}

//! The slot that a Z evaluation for `stage` works in (what
//! AGA8SetTemperature selects) and the count of mixtures built in it.
int AGA8SlotFor(const Kernel& K, int stage);
std::uint32_t AGA8Generation(const Kernel& K, int slot);

//! Passes stage s's composition, mixed with a side stream of composition C
//! (21 values) and flow B against the stage flow A, on to stage s + 1.
void MixStageComposition(Kernel& K, int s, float A, const float* C, float B);

} // namespace zolt
