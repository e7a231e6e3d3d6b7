#pragma once
// The small calculations around the model: clearance from geometry, frame
// derating, liner and unloading-device clearances, radial valve sizing, gas
// revenue and the standard/actual flow ratio.  English units throughout
// (in, in3, psia, degF, RPM, HP, MMSCFD).  No Qt here.
#include <array>
#include <cstdint>
#include <optional>

namespace zolt {

// ------------------------------------------------------------------ clearance

//! Swept volumes of one cylinder [in3]; the crank end loses the rod's area,
//! the head end a tail rod's.
struct SweptVolumes {
    float HeadEnd = 0, CrankEnd = 0;
};
SweptVolumes SweptVolumesOf(float bore, float rod, float stroke, float tailRod = 0);
//! Clearance volume [in3] of a clearance in percent of the swept volume.
float ClearanceVolume(float swept, float percent);
//! Clearance in percent of the swept volume; none when nothing is swept.
std::optional<float> ClearancePercent(float swept, float volume);

// ------------------------------------------------------------------ frame derate

//! A frame's rating, or the derated one; all -1 when the inputs are unusable.
struct FrameRating {
    float RatedBHP = 0, RatedSpeed = 0, FrameFriction = 0;
};
//! The rating scaled to the driver's maximum speed.  Speeds count in whole
//! RPM; usable when the load is not 0, the rated speed at least 100 RPM and
//! the driver speed at most 1.3 times the rated speed.
FrameRating DerateFrame(float ratedBHP, float ratedSpeed, float frameFriction, float driverSpeed);

// ------------------------------------------------------------------ liner

//! How the ports to the valves are cut through a liner.
enum class LinerPorting { HalfDisc = 0, FullDisc = 1, DrilledHoles = 2 };

struct LinerEnd {
    float Bore = 0, Rod = 0, BaseClearancePct = 0, Valves = 0, NoseDiameter = 0;
    float AdditionalVolume = 0; //!< [in3] added to the end's fixed clearance
    LinerPorting Porting = LinerPorting::HalfDisc;
};
struct LinerEndResult {
    bool Computed = false;              //!< false: the end keeps its base clearance
    std::optional<float> ClearancePct;  //!< none: too little bore is left over the rod
    float NewBore = 0;
};
//! New clearances of both ends (head, crank) when a liner of the given wall
//! thickness is added, or removed.  An end without bore, clearance, valves or
//! nose diameter stops the estimate there (a head end also leaves the crank
//! end unestimated).
std::array<LinerEndResult, 2> EstimateLinerClearances(const std::array<LinerEnd, 2>& ends, float thickness,
                                                      bool removeLiner, float stroke);

// ------------------------------------------------------------------ unloading devices

//! Diameter of a plug port [in], rounded up to a quarter inch; none when
//! speed, pocket volume, gravity or velocity is missing.
std::optional<float> EstimatePortDiameter(float rpm, float pocketVolume, float specificGravity,
                                          float gasVelocityFtMin);
//! Unrounded port diameter [in] of the same estimate.
std::optional<float> UnroundedPortDiameter(float rpm, float pocketVolume, float specificGravity,
                                           float gasVelocityFtMin);
//! Clearance added by replacing a single-deck valve [in3]: deck-and-a-half,
//! double deck with unloading, radial, radial with unloading.
std::optional<std::array<float, 4>> EstimateDeviceClearances(float noseDiameter, float portDiameter);

// ------------------------------------------------------------------ radial valves

enum class PoppetFamily { A2 = 0, S2 = 1, HS = 2 };
struct RadialSide {
    float EFA = 0;              //!< effective flow area [in2]
    std::optional<float> Rf;    //!< with 25 for the gas passages, at most 500; none without flow area
    float Clearance = 0;        //!< [in3]
    float MinClearance = 0;     //!< [in3] with a cone added
};
struct RadialValveEstimate {
    RadialSide Suction, Discharge;
};
RadialValveEstimate EstimateRadialValve(PoppetFamily family, float noseDiameter);
//! Nose-diameter range of a family's slider [thousandths of an inch].
struct NoseRange {
    int Min, Max;
};
NoseRange RadialNoseRange(PoppetFamily family);

// ------------------------------------------------------------------ revenue

//! Days of the time units of the revenue calculator (day, week, month, year).
double DaysPerTimeUnit(int unit);
//! Revenue [ten-thousandths of the currency unit] of a flow over a time
//! frame: timeUnits x flow [MMSCFD] x 1000 Mcf x price per Mcf, times the
//! days, times the efficiency in percent; each step kept to four decimals.
std::int64_t RevenueCurrency(float timeUnits, float pricePerMcf, float flowMMscfd, float efficiencyPct,
                             double daysPerUnit);

// ------------------------------------------------------------------ standard and actual flow

//! In double: an absolute pressure formed from a gauge pressure and the base
//! pressure keeps the places of both.
struct FlowConditions {
    double BasePsia = 0, BaseTempF = 0, BaseZ = 0;
    double ActualPsia = 0, ActualTempF = 0, ActualZ = 0;
};
//! Actual flow per standard flow, (Pb / P) (T / Tb) (Z / Zb); none when an
//! absolute pressure, temperature or Z is not positive.
std::optional<double> ActualPerStandardFlow(const FlowConditions& c);

} // namespace zolt
