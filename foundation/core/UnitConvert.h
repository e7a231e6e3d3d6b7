#pragma once
// Conversion of a number between units of the same family (length,
// temperature, gauge and absolute pressure, gas flow, ...).  One table of
// factors per family; every family converts through its base unit in double
// precision.  No Qt here.
#include <string>
#include <string_view>
#include <vector>

namespace zolt {

//! Family codes of the conversion engine (the unit-type codes of the unit
//! boxes).  Codes 10, 25 and any other code convert nothing.
namespace UnitKind {
inline constexpr int Length = 1, Temperature = 2, Mass = 3, Volume = 4, Pressure = 5, Area = 6, Force = 7,
                     Power = 8, MolarDensity = 9, None = 10, MolarEnergy = 11, HeatCapacity = 12, Velocity = 13,
                     Viscosity = 14, Conductivity = 15, TempPerPressure = 16, Energy = 17, SurfaceTension = 18,
                     Speed = 19, Percent = 20, GasFlow = 21, AbsPressure = 22, Travel = 23, LinearSpeed = 24,
                     Blank = 25;
} // namespace UnitKind

//! The settings a conversion reads besides the two units: the atmospheric
//! pressure of gauge pressures, the base conditions and mole weight of mass
//! flows, and so on.  The defaults are those of a new unit box.
struct UnitConvertSettings {
    double AtmPressureMPa = 0.101325;   //!< [MPa] gauge pressures and "ATM"
    // The box keeps these four in single precision: their defaults are the
    // single-precision values, as any value the box is given is.
    double BasePressurePSIA = 14.696f;  //!< [psia] mass flows
    double BaseTemperatureR = 519.67f;  //!< [degR] mass flows
    double BaseZ = 0.9971f;             //!< [-] mass flows
    double MoleWeight = 16.9f;          //!< [g/mol] densities, energies, mass flows
    double TurnsPerInch = 8;            //!< travel in "TURNS"
    double GalGasolineEquiv = 125;      //!< [standard ft3 per gallon] "GGE/MIN"
    double GalDieselEquiv = 140;        //!< [standard ft3 per gallon] "DGE/MIN"
    double MaxValue = 3e30;             //!< the box's maximum; travel in "%" is a percent of it
};

//! value given in fromUnits, returned in toUnits.  Spellings are compared
//! trimmed and upper-cased (letters only; "°", "²", "³", "^", "/", "-" and
//! inner blanks count as written).  The value comes back unchanged when
//! toUnits is empty, the kind is a speed or a percent, or both spellings are
//! the same.  A spelling the family does not list (a blank one included)
//! counts as the family's base unit; a kind without a family converts nothing.
double Convert(double value, int unitKind, std::string_view fromUnits, std::string_view toUnits,
               const UnitConvertSettings& settings = {});

//! Every spelling the family accepts (for pressures each with its gauge "G"
//! and absolute "A" forms as well); empty for kinds without a family.
std::vector<std::string> KnownUnitSpellings(int unitKind);

//! Name of the family ("pressure", "gas flow rate", ...) for messages.
std::string UnitKindName(int unitKind);

// Exactly defined factors shared with the label conversion.
inline constexpr double KgPerPound = 0.45359237;
inline constexpr double MetresPerInch = 0.0254;
inline constexpr double MetresPerFoot = 0.3048;
inline constexpr double StandardGravity = 9.80665;          //!< [m/s2]
inline constexpr double MPaPerPsi = 0.006894757293168363;   //!< lbf/in2 in MPa
inline constexpr double WattsPerHP = 745.6998715822701;     //!< mechanical horsepower
inline constexpr double M3PerFt3Flow = 0.02831685;          //!< the gas-flow family's rounded ft3

} // namespace zolt
