#pragma once
// Driver loading limits and the additional operating constraints of a model:
// records that the constraint windows fill, the model and kernel files keep
// and the kernel reads on every run.
#include <cstdint>
#include <string>

#include "foundation/core/Array1.h"
#include "kernel/Array2.h"
#include "kernel/UnitData.h"

namespace zolt {

//! One point of an allowed-load table: key (ambient degF or RPM) and BHP.
//! 2e9 in both members marks a blank row while the table is switched on.
struct TempLoadPoint {
    float TambF = 0;
    float BHP = 0;
};
struct SpeedLoadPoint {
    float RPM = 0;
    float BHP = 0;
};

//! One measured fuel point.
struct FuelPoint {
    float Fuel = 0;                 // scf/hr
    float Load = 0;                 // BHP
    float RPM = 0;
};

//! Driver loading limits and fuel model of one unit.
struct DriverConstraintData {
    Flag TablesOn = 0;              // -1: the allowed-load tables replace constant torque
    std::int32_t NumTempPoints = 0; // 0, or 2..20
    std::int32_t NumSpeedPoints = 0;
    Array1<TempLoadPoint, 1, 20> TempTable;   // rated-speed loads by ambient temperature
    Array1<SpeedLoadPoint, 1, 20> SpeedTable; // loads by speed
    float DriverHP = 0;             // 0 = use the compressor's rated BHP
    float MaxFuelRate = 0;          // scf/hr; > 0 engages the fuel prediction
    float FuelA0 = 0, FuelA1 = 0, FuelA2 = 0; // fuel at max speed = a0 + a1 L + a2 L^2
    float FuelB0 = 0, FuelB1 = 0;   // relative deviation at a speed = b0 + b1 N
    float FuelB2 = 0;               // always 0
    Array1<FuelPoint, 1, 20> MaxSpeedFuelPoints;
    Array1<FuelPoint, 1, 20> OtherSpeedFuelPoints;
    float PredictedFuelRate = 0;    // scf/hr for the last computed load and speed
};

//! Full unit reset of the driver record: the switch, both counts, the driver
//! power and the fuel model to 0; the table points and fuel points are kept.
void ResetDriverConstraints(DriverConstraintData& d);

//! Eight cubic coefficients a0..a3 (index 0..3) and b0..b3 (index 4..7).
using CoefRow8 = Array1<float, 0, 7>;

//! Value of the a-cubic (index 0..3) or b-cubic (index 4..7) of a row at x.
inline float CubicA(const CoefRow8& r, float x) { return r(0) + x * (r(1) + x * (r(2) + x * r(3))); }
inline float CubicB(const CoefRow8& r, float x) { return r(4) + x * (r(5) + x * (r(6) + x * r(7))); }

//! Auxiliary tuning of one unit: rows 1..6 for stages 1..6, row 7 for the
//! unit flow; columns a0..a3 (ratio) then b0..b3 (speed ratio).
struct AuxTuneData {
    Array1<CoefRow8, 1, 7> Row;
};
//! Identity rows: a0 = 1, b0 = 1, the rest 0.
void ResetAuxTune(AuxTuneData& a);

//! A speed band in which the unit must not run.
struct UnusableRPMBand {
    float RPMFrom = 0;
    float RPMTo = 0;
    std::string LoadSteps;          // "" = all load steps, else "/2/5/11/"
};

//! A Pd-bound row without bounds has this a0.
inline constexpr float NoPdBound = -2e9f;

//! The additional operating constraints and driver limits of the model.
struct OperatingConstraints {
    Array1<DriverConstraintData, 1, 1> DriverConstraints;
    Array1<AuxTuneData, 1, 1> AuxTune;
    float MinCompressionRatio = 0;  // 1.02 until the user sets one
    float MaxCompressionRatio = 0;  // 10 until the user sets one
    Array1<float, 0, 6> MaxCoolerFlow; // MMscfd; 0 = none; element 0 after the last stage
    Array2<std::string, 1, 5, 0, 2> UnusableRPMText; // lowest, highest, load-step list
    Array1<UnusableRPMBand, 1, 5> UnusableRPMBands;
    std::int32_t NumUnusableRPMBands = 0;
    Array2<float, 0, 10, 0, 3> FGCoef; // rows 0..2 F1..F3, 3..5 G1..G3; 1,0,0,0 = not in use
    Flag PTConstraintsOn = 0;
    Array1<CoefRow8, 0, 150> PdBoundCoef; // per load step; a0 = -2e9 = no bound
    Array1<CoefRow8, 0, 150> VETuneCoef;  // per load step; identity a0 = b0 = 1
};

//! A Pd-bound row that bounds nothing (a0 = NoPdBound, the rest 0).
inline CoefRow8 NoPdBoundRow()
{
    CoefRow8 row{};
    row(0) = NoPdBound;
    return row;
}

//! A VE-tuning row that tunes nothing (both cubics the constant 1).
inline CoefRow8 NeutralTuningRow()
{
    CoefRow8 row{};
    row(0) = 1.0f;
    row(4) = 1.0f;
    return row;
}

//! The kernel's full-reset part: Pd-bound rows 1..150 to no bound, VE-tuning
//! rows 1..150 to identity, the driver record's switch, counts, power and fuel
//! model to 0.  Ratio bounds, cooler flows and speed-band texts are kept.
void ResetConstraintsForNewUnit(OperatingConstraints& c);
//! New model: every F/G row to 1, 0, 0, 0 and PTConstraintsOn False.
void ResetPTConstraints(OperatingConstraints& c);
//! New model: ratio bounds back to 1.02 and 10, no cooler flow limit, no
//! speed band (texts and bands).
void ResetOperatingLimits(OperatingConstraints& c);
//! The limits that New leaves as they are (ratio bounds, cooler flows,
//! speed-band texts and bands) as a fresh start holds them: a file that
//! lacks them gives them these, never the last model's.
void FreshStartOperatingLimits(OperatingConstraints& c);
//! Ratio bounds as a run uses them: below 1 they become 1.02 and 10.
void DefaultCompressionRatioBounds(OperatingConstraints& c);

//! Rebuilds UnusableRPMBands from UnusableRPMText: rows whose lowest and
//! highest speed both read as numbers above 0 become bands in row order.
void BuildUnusableRPMBands(OperatingConstraints& c);
//! True when speed lies in a band that applies to load step ls.
bool SpeedInUnusableBand(const OperatingConstraints& c, float speed, int ls);

} // namespace zolt
