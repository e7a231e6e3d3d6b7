#pragma once
#include <optional>
#include <string_view>
// The transfer of the edited main window into the unit record of the kernel:
// unit and frame data, gas, stages, throws, ranges, cylinders and load steps,
// with the unit conversions, defaults, clamps and maker rules that go with it.
// It does not validate: the analysis checks the screen first.
#include <functional>
#include <string_view>

#include "foundation/core/Array1.h"
#include "mainwindow/AnalysisScreen.h"
#include "mainwindow/AnalysisValidation.h"

namespace zolt {

class Kernel;
struct KernelFileCompanions;
struct ImportedValues;

//! What the transfer writes besides the kernel.
struct ScreenTransferTargets {
    NStageAdjustment* Adjustment = nullptr;           //!< special two-stage slider range and value
    KernelFileCompanions* Companions = nullptr;       //!< site elevation and source program
    const ImportedValues* Imported = nullptr;         //!< record values an import brought
    const Array1<float, 1, 12>* ConRodRecipWt = nullptr; //!< per throw, lb (zeros when absent)
    std::function<void()> EndPointUpdateMode;         //!< switches the points list's update mode off
};

//! Copies the screen into K.Unit(1).  False when the record is not usable:
//! no gas method chosen, a device reference without a letter, or a stage gas
//! k out of range (the record is then filled as far as the transfer got).
//! K.NumStages, NumCylinders, NumThrows, NumLoadSteps and CurGasSet hold the
//! counts of the model (the checks set them).
bool LoadModelFromScreen(AnalysisScreen& S, Kernel& K, const ScreenTransferTargets& T);

//! The record's fraction of a percent box or cell (clearances, pressure-drop
//! percents, volumetric-efficiency and torque limits, humidity): the value
//! read in single precision, times 0.01.
float PercentFraction(std::string_view text);

//! Copies cylinder i (columns 2i - 1 and 2i of the cylinder table).
bool LoadCylinderFromGrid(AnalysisScreen& S, Kernel& K, int i);

//! The load-step records 1..K.NumLoadSteps from the Standard- or
//! Alternate-Method tables; false when a device reference has no letter.
bool LoadStepsFromScreen(AnalysisScreen& S, Kernel& K);

//! Site elevation (ft) from the atmospheric pressure (psia): 0 for a
//! pressure of 0 or less, otherwise held within -1000 to 25000 ft.
float SiteElevationFromAtm(float psia);

//! The elevation box's number when it was typed there: a number other than
//! the elevation the box shows for the pressure psia (maker oemId's law).
//! Nothing for an empty box or one that shows the pressure's elevation.
std::optional<float> TypedSiteElevation(std::string_view shown, float psia, int oemId);

//! The atmospheric pressure box's text for an elevation typed beside it
//! (maker oemId's law): the pressure of that elevation to seven significant
//! digits, so that the analysis runs the elevation typed (1000 ft:
//! 14.16771, not the 14.2 of 938 ft).
std::string PressureTextOfElevation(float feet, int oemId);

//! An "n" or "n/m" entry: active value n, deactivated value m (at least 1),
//! or n again when there is no "/".
void SplitActiveDeact(const std::string& cell, float& active, float& deact);

//! Pocket type from the pocket stroke entry (its hundreds digit, 0..2).
std::int32_t PocketType(float strokeEntry);

} // namespace zolt
