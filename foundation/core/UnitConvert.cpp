/*
 * Converts a number between unit spellings in two steps: the first brings it to the base unit of
 * its family, the second goes from there to the target, so a unit needs only its relation to the
 * base and not to its neighbours. Constant tables hold the factors, and the settings passed with
 * each call supply those that depend on the gas or the equipment. Gas flow has its own pair of
 * functions, because mass rates need a gas density; the other families share one pass that treats
 * pressure, temperature and density specially. No state is kept between calls.
 */
#include "foundation/core/UnitConvert.h"

#include "foundation/core/NumberText.h"

#include <cmath>
#include <span>

namespace zolt {

namespace {

// Kelvins in one degree Fahrenheit or Rankine. Temperatures multiply by it; rates "per degree" in
// the tables below divide by it.
constexpr double FiveNinths = 0.5555555555555556;
constexpr double Ft3 = 12.0 * 12.0 * 12.0 * 0.000016387064; // 0.028316846592 m3
constexpr double LbfN = KgPerPound * StandardGravity;       // 4.4482216152605 N
constexpr double FtLbfJ = MetresPerFoot * LbfN;             // 1.3558179483314 J
// Agrees with the 4.184 J calorie of the tables: 4.184 x 453.59237 x 5/9 gives this number, so
// BTU/LB-R and CAL/G-C convert one to one. Changing only one of them breaks that.
constexpr double BtuJ = 1054.350264488889;
constexpr double LbPerFt3 = KgPerPound / Ft3;               // lb/ft3 in kg/m3

//! How a unit reaches its family's base unit (pass 1); pass 2 is the inverse.
enum class Rule : unsigned char {
    Times,      //!< v x k
    // Keeps k a whole number where the factor would be a fraction: 1000 is exact in binary, 0.001
    // is not.
    Divide,     //!< v / k
    Reciprocal, //!< v -> k / v (its own inverse)
    Root,       //!< v -> sqrt(v)
    Affine,     //!< v -> (v + offset) x k
};

//! A setting that scales k at the time of the call.
enum class Param : unsigned char { None, MoleWeight, PerMoleWeight, Atm, Turns, MaxPercent };

// One table row. The factor in effect is k times the value of `param`, worked out in Apply; a row
// with only names and k is a plain multiplication.
struct Unit {
    // Input is upper-cased before the comparison, so a lower-case letter here would never match.
    const char* names; //!< spellings separated by "|", upper case
    double k;
    Rule rule = Rule::Times;
    Param param = Param::None;
    // Used by Rule::Affine only, in the unit's own degrees, because it is added before the
    // scaling: 212 F is (212 + 459.67) x 5/9 = 373.15 K.
    double offset = 0;
};

// clang-format off
constexpr Unit LengthUnits[] = {
    {"M|METER", 1}, {"DM", 10, Rule::Divide}, {"CM", 100, Rule::Divide}, {"MM", 1000, Rule::Divide},
    {"KM", 1000}, {"IN|INCH", MetresPerInch}, {"FT|FOOT", MetresPerFoot}, {"YD|YARD", 0.9144},
    {"MI|MILE", 1609.344},
};
// Spellings are cut to their last character first ("DEG F", "°F" -> "F").
constexpr Unit TemperatureUnits[] = {
    {"K", 1}, {"C", 1, Rule::Affine, Param::None, 273.15}, {"R", FiveNinths},
    {"F", FiveNinths, Rule::Affine, Param::None, 459.67},
};
// "MG" is the milligram: a million of them make the base kilogram. "TON" is the 2000 lb ton,
// "TONNE" the metric one.
constexpr Unit MassUnits[] = {
    {"KG", 1}, {"G", 1000, Rule::Divide}, {"MG", 1000000, Rule::Divide}, {"LB|LBM", KgPerPound},
    {"TON", 907.18474}, {"TONNE", 1000},
};
constexpr Unit VolumeUnits[] = {
    {"M^3|METER^3", 1}, {"CM^3", 1000000, Rule::Divide}, {"IN^3|INCH^3", 0.000016387064},
    {"FT^3|FOOT^3", Ft3},
};
// Pressures after the gauge "G" or absolute "A" is cut off (base MPa absolute).
constexpr Unit PressureUnits[] = {
    {"PA", 1000000, Rule::Divide}, {"KPA", 1000, Rule::Divide}, {"MPA", 1}, {"GPA", 1000}, {"BAR", 0.1},
    {"KBAR", 100}, {"ATM", 1, Rule::Times, Param::Atm},
    {"KGF/CM²|KGF/CM^2|KG/CM^2|KG/CM²|AT", StandardGravity / 100}, {"PSI", MPaPerPsi},
    {"PSF", MPaPerPsi / 144}, {"TORR|MMHG", 0.101325 / 760}, {"CMHG", 0.101325 / 76},
    {"INHG", 0.101325 * 25.4 / 760}, {"INH2O", 0.000249082},
};
// Both "²" and "^2" are listed because spellings are compared byte by byte.
constexpr Unit AreaUnits[] = {
    {"M^2|METER^2|M²", 1}, {"CM²|CM^2", 10000, Rule::Divide}, {"MM²|MM^2", 1000000, Rule::Divide},
    {"KM²|KM^2", 1000000}, {"IN^2|INCH^2|IN²", MetresPerInch * MetresPerInch},
    {"FT^2|FOOT^2|FT²", MetresPerFoot * MetresPerFoot},
};
// "MN" is the millinewton (the spelling is upper-cased before it is matched).
constexpr Unit ForceUnits[] = {
    {"N|NEWTON", 1}, {"KN", 1000}, {"MN", 1000, Rule::Divide}, {"KGF|KG", StandardGravity}, {"DYNE", 100000, Rule::Divide},
    {"LBS|LBF", LbfN}, {"POUNDAL", 0.138254954376}, {"OZF", LbfN / 16},
};
constexpr Unit PowerUnits[] = {
    {"W|WATT", 1}, {"KW|KWATT", 1000}, {"BTU/SEC", BtuJ}, {"BTU/MIN", BtuJ / 60}, {"BTU/HR", BtuJ / 3600},
    {"FT-LBF/SEC", FtLbfJ}, {"FT-LBF/MIN", FtLbfJ / 60}, {"FT-LBF/HR", FtLbfJ / 3600}, {"HP", WattsPerHP},
};
// Base mol/L. Mass densities are divided by the mole weight and specific volumes are reciprocals:
// with mole weight 16, both 16 KG/M^3 and 0.0625 M^3/KG come to 1 mol/L.
constexpr Unit MolarDensityUnits[] = {
    {"MOL/L|MOL/DM^3|KMOL/M^3", 1}, {"MOL/CC|MOL/CM^3", 1000}, {"MOL/M^3", 1000, Rule::Divide},
    {"KG/M^3", 1, Rule::Divide, Param::MoleWeight}, {"KG/L|KG/DM^3", 1000, Rule::Times, Param::PerMoleWeight},
    {"G/L|G/DM^3", 1, Rule::Times, Param::PerMoleWeight},
    {"G/CM^3|G/CC|G/ML", 1000, Rule::Times, Param::PerMoleWeight},
    {"LB/FT^3|LBM/FT^3", LbPerFt3, Rule::Times, Param::PerMoleWeight}, {"LBMOL/FT^3", LbPerFt3},
    {"SLUG/FT^3", LbPerFt3 * StandardGravity / MetresPerFoot, Rule::Times, Param::PerMoleWeight},
    {"LB/GAL", KgPerPound / 0.003785411784, Rule::Times, Param::PerMoleWeight},
    {"L/MOL|DM^3/MOL|M^3/KMOL", 1, Rule::Reciprocal}, {"CC/MOL|CM^3/MOL|ML/MOL", 1000, Rule::Reciprocal},
    {"M^3/MOL", 0.001, Rule::Reciprocal}, {"M^3/KG|DM^3/G", 1, Rule::Reciprocal, Param::PerMoleWeight},
    {"L/KG|DM^3/KG|CM^3/G|CC/G|ML/G", 1000, Rule::Reciprocal, Param::PerMoleWeight},
    {"FT^3/LB|FT^3/LBM", LbPerFt3, Rule::Reciprocal, Param::PerMoleWeight},
    {"FT^3/LBMOL", LbPerFt3, Rule::Reciprocal},
    {"FT^3/SLUG", LbPerFt3 * StandardGravity / MetresPerFoot, Rule::Reciprocal, Param::PerMoleWeight},
};
// Base J/mol; amounts per mass are multiplied by the mole weight in g/mol. "M^2/S^2" is the same
// as J/kg, hence the 0.001 that makes it J/g first.
constexpr Unit MolarEnergyUnits[] = {
    {"KJ/KMOL|J/MOL", 1}, {"KJ/MOL", 1000}, {"MJ/MOL", 1000000}, {"J/G|KJ/KG", 1, Rule::Times, Param::MoleWeight},
    {"M^2/S^2", 0.001, Rule::Times, Param::MoleWeight},
    {"FT^2/S^2", MetresPerFoot * MetresPerFoot / 1000, Rule::Times, Param::MoleWeight},
    {"KCAL/KMOL|CAL/MOL", 4.184}, {"KCAL/KG|CAL/G", 4.184, Rule::Times, Param::MoleWeight},
    {"BTU/LB|BTU/LBM", BtuJ / 1000 / KgPerPound, Rule::Times, Param::MoleWeight},
    {"BTU/LBMOL", BtuJ / 1000 / KgPerPound},
};
constexpr Unit HeatCapacityUnits[] = {
    {"KJ/KMOL-K|J/MOL-K", 1}, {"KJ/MOL-K", 1000}, {"J/G-K|KJ/KG-K", 1, Rule::Times, Param::MoleWeight},
    {"J/KG-K", 0.001, Rule::Times, Param::MoleWeight},
    {"BTU/LB-R|BTU/LBM-R", BtuJ / 1000 / KgPerPound / FiveNinths, Rule::Times, Param::MoleWeight},
    {"BTU/LBMOL-R", BtuJ / 1000 / KgPerPound / FiveNinths},
    {"CAL/G-C|CAL/G-K|KCAL/KG-K|KCAL/KG-C", 4.184, Rule::Times, Param::MoleWeight},
    {"CAL/MOL-C|CAL/MOL-K", 4.184}, {"FT-LBF/LBMOL-R", FtLbfJ / KgPerPound / FiveNinths / 1000},
};
// "M^2/S^2" takes the square of a speed: 100 becomes 10 m/s. The energy table lists the same
// spelling with another meaning, which works because a lookup stays within one family. "MACH" is a
// fixed speed and does not follow the gas settings.
constexpr Unit VelocityUnits[] = {
    {"M/S", 1}, {"M^2/S^2", 1, Rule::Root}, {"CM/S", 100, Rule::Divide}, {"KM/H", 1000.0 / 3600},
    {"FT/S", MetresPerFoot}, {"IN/S", MetresPerInch}, {"MPH|MILE/H", 1609.344 / 3600}, {"KNOT", 0.5144444444},
    {"MACH", 346.18754370724093}, // sqrt(3470559.6191 / 28.95853816)
};
// "MPA-S" is the millipascal-second here, although "MPA" among the pressures is the megapascal.
constexpr Unit ViscosityUnits[] = {
    {"KG/M-S|PA-S", 1}, {"MPA-S", 1000, Rule::Divide}, {"UPA-S", 1000000, Rule::Divide},
    {"POISE|G/CM-S", 10, Rule::Divide}, {"CENTIPOISE", 1000, Rule::Divide},
    {"MPOISE|MILLIPOISE", 10000, Rule::Divide}, {"UPOISE|MICROPOISE", 10000000, Rule::Divide},
    {"LB/FT-S|LBM/FT-S", KgPerPound / MetresPerFoot}, {"LBF-S/FT^2", LbfN / (MetresPerFoot * MetresPerFoot)},
    {"LB/FT-H|LBM/FT-H", KgPerPound / MetresPerFoot / 3600},
};
// The base is the milliwatt per metre-kelvin: "MW" is milli here, so W/M-K has the factor 1000.
constexpr Unit ConductivityUnits[] = {
    {"MW/M-K", 1}, {"W/M-K", 1000}, {"G-CM/S^3-K", 100, Rule::Divide}, {"KG-M/S^3-K", 1000},
    {"CAL/S-CM-K", 418400}, {"KCAL/HR-M-K", 4184000.0 / 3600},
    {"LB-FT/S^3-F|LBM-FT/S^3-F", 138.254954376 / FiveNinths}, {"LBF/S-F", 4448.221615260501 / FiveNinths},
    {"BTU/H-FT-F", BtuJ * 1000 / 3600 / MetresPerFoot / FiveNinths},
};
// A temperature difference, so C needs no 273.15 offset. With an atmosphere of 0.101325 MPa, 1
// C/ATM is 1 / 0.101325 = 9.869 K/MPa.
constexpr Unit TempPerPressureUnits[] = {{"K/MPA", 1}, {"C/ATM", 1, Rule::Divide, Param::Atm}};
constexpr Unit EnergyUnits[] = {
    {"J|JOULE", 1}, {"KJ", 1000}, {"MJ", 1000000}, {"KW-H", 3600000}, {"CAL", 4.184}, {"KCAL", 4184},
    {"ERG", 10000000, Rule::Divide}, {"BTU", BtuJ}, {"FT-LBF", FtLbfJ},
};
constexpr Unit SurfaceTensionUnits[] = {
    {"N/M", 1}, {"MN/M", 1000, Rule::Divide}, {"DYN/CM|DYNE/CM", 1000, Rule::Divide}, {"LBF/FT", LbfN / MetresPerFoot},
};
// Absolute pressures only: no gauge forms, nothing cut off.
constexpr Unit AbsPressureUnits[] = {
    {"MPA|MPAA", 1}, {"KPAA|KPA", 1000, Rule::Divide}, {"BARA|BAR", 0.1}, {"ATMA|ATM", 1, Rule::Times, Param::Atm},
    {"PSIA|PSI", MPaPerPsi},
};
// Base inch. With MaxValue 4, 50 % is 50 x 0.01 x 4 = 2 in; with 10 turns per inch, 20 turns are 2
// in as well.
constexpr Unit TravelUnits[] = {
    {"IN|INCH", 1}, {"%", 0.01, Rule::Times, Param::MaxPercent}, {"TURNS", 1, Rule::Divide, Param::Turns},
    {"CM", 2.54, Rule::Divide},
};
constexpr Unit LinearSpeedUnits[] = {{"FT/MIN", 1}, {"FT/SEC", 60}, {"M/MIN", 3.28084}, {"M/SEC", 196.8504}};

//! Volume rates in m3/h (v x k); "A..." spellings are actual rates that
//! convert like their standard counterparts.
constexpr double C = M3PerFt3Flow;
// "M" stands for a thousand and "MM" for a million, and "KM³/HR" is a thousand cubic metres, not a
// cubic kilometre. Daily rates are divided by 24. Mass and fuel-equivalent rates are missing
// because their factors come from the settings; FlowToM3h and FlowFromM3h handle them.
constexpr Unit FlowUnits[] = {
    {"MMSCFD", C / 24 * 1000000}, {"MSCFD", C / 24 * 1000}, {"MSCF/HR", C * 1000}, {"ACFD", C / 24},
    {"FT³/HR|FT^3/HR|ACFH", C}, {"FT³/MIN|FT^3/MIN|ACFM", C * 60}, {"LSCMD", 100000.0 / 24},
    {"MMSCMD", 1000000.0 / 24}, {"MSCMD|E3M3/D", 1000.0 / 24}, {"KM³/HR|KM^3/HR", 1000}, {"ACMD", 1.0 / 24},
    {"M³/HR|M^3/HR|ACMH", 1}, {"M³/MIN|M^3/MIN|ACMM", 60},
};
// clang-format on

struct Family {
    int kind;
    const char* name;
    // Only a view, so the table it points to must have static storage, as those above do.
    std::span<const Unit> units;
};

// Searched by kind, so the order is free but a kind may appear only once: the first match wins.
// UnitKind::Speed and UnitKind::Percent have no row, since Convert returns their values unchanged.
constexpr Family Families[] = {
    {UnitKind::Length, "length", LengthUnits},
    {UnitKind::Temperature, "temperature", TemperatureUnits},
    {UnitKind::Mass, "mass", MassUnits},
    {UnitKind::Volume, "volume", VolumeUnits},
    {UnitKind::Pressure, "pressure", PressureUnits},
    {UnitKind::Area, "area", AreaUnits},
    {UnitKind::Force, "force", ForceUnits},
    {UnitKind::Power, "power", PowerUnits},
    {UnitKind::MolarDensity, "density", MolarDensityUnits},
    {UnitKind::MolarEnergy, "energy per mole or mass", MolarEnergyUnits},
    {UnitKind::HeatCapacity, "heat capacity", HeatCapacityUnits},
    {UnitKind::Velocity, "velocity", VelocityUnits},
    {UnitKind::Viscosity, "viscosity", ViscosityUnits},
    {UnitKind::Conductivity, "thermal conductivity", ConductivityUnits},
    {UnitKind::TempPerPressure, "temperature change per pressure", TempPerPressureUnits},
    {UnitKind::Energy, "energy", EnergyUnits},
    {UnitKind::SurfaceTension, "surface tension", SurfaceTensionUnits},
    {UnitKind::GasFlow, "gas flow rate", FlowUnits},
    {UnitKind::AbsPressure, "absolute pressure", AbsPressureUnits},
    {UnitKind::Travel, "travel", TravelUnits},
    {UnitKind::LinearSpeed, "linear speed", LinearSpeedUnits},
};

// The result points into the constant table and stays valid; it is nullptr for a kind without a
// row, which callers must test.
const Family* FamilyOf(int kind)
{
    for (const Family& f : Families)
        if (f.kind == kind)
            return &f;
    return nullptr;
}

//! Calls fn with each spelling of a "|"-separated list until it returns true.
template <class Fn>
bool AnyName(const char* names, Fn fn)
{
    std::string_view all(names);
    std::size_t b = 0;
    // For "IN|INCH" b goes 0, 3, 8: the last name ends at size 7, and stepping past it ends the
    // loop.
    while (b <= all.size()) {
        std::size_t e = all.find('|', b);
        if (e == std::string_view::npos)
            e = all.size();
        if (fn(all.substr(b, e - b)))
            return true;
        b = e + 1;
    }
    return false;
}

// Compares whole spellings, so "M" does not match inside "MM" or "METER".
bool Lists(const char* names, std::string_view s)
{
    return AnyName(names, [&](std::string_view n) { return n == s; });
}

//! The unit of spelling s, or nullptr when the family does not list it.
const Unit* Find(const Family& f, std::string_view s)
{
    for (const Unit& u : f.units)
        if (Lists(u.names, s))
            return &u;
    return nullptr;
}

double ParamValue(Param p, const UnitConvertSettings& st)
{
    switch (p) {
    case Param::None: return 1;
    case Param::MoleWeight: return st.MoleWeight;
    // The mole weight must not be zero for units that use this.
    case Param::PerMoleWeight: return 1 / st.MoleWeight;
    case Param::Atm: return st.AtmPressureMPa;
    case Param::Turns: return st.TurnsPerInch;
    case Param::MaxPercent: return st.MaxValue;
    }
    return 1;
}

//! One pass: toBase brings v from the unit to the base, otherwise back.
//! A spelling the family does not list (no unit) counts as the base unit.
double Apply(const Unit* unit, double v, bool toBase, const UnitConvertSettings& st)
{
    if (!unit)
        return v;
    const Unit& u = *unit;
    // KG/L with mole weight 16 gives 1000 x 1/16 = 62.5, so 0.016 KG/L becomes 1 mol/L.
    const double k = u.k * ParamValue(u.param, st);
    switch (u.rule) {
    case Rule::Times: return toBase ? v * k : v / k;
    case Rule::Divide: return toBase ? v / k : v * k;
    case Rule::Reciprocal: return k / v;
    case Rule::Root: return toBase ? std::sqrt(v) : v * v;
    // The way back undoes the steps in reverse order: scale first, then take off the offset.
    case Rule::Affine: return toBase ? (v + u.offset) * k : v / k - u.offset;
    }
    return v;
}

// The mercury units end in "G" by themselves and are not gauge pressures; their gauge forms carry
// a second one, such as "MMHGG".
bool IsGauge(const std::string& s)
{
    return !s.empty() && s.back() == 'G' && s != "MMHG" && s != "CMHG" && s != "INHG";
}

double PressurePass(const Family& f, const std::string& s, double v, bool toBase, const UnitConvertSettings& st)
{
    if (s.empty())
        return v;
    const bool gauge = IsGauge(s);
    std::string reduced = s;
    // An "A" is cut as the absolute mark unless it belongs to the pascal: "PSIA" becomes "PSI" and
    // "KPAA" becomes "KPA", but "KPA" stays whole.
    if (gauge || (s.back() == 'A' && !s.ends_with("PA")))
        reduced.pop_back();
    // The atmosphere is in MPa, the base unit, so it must be taken off before scaling to the
    // target, and added after scaling on the way in.
    if (!toBase && gauge)
        v -= st.AtmPressureMPa;
    v = Apply(Find(f, reduced), v, toBase, st);
    if (toBase && gauge)
        v += st.AtmPressureMPa;
    return v;
}

double Pass(const Family& f, std::string s, double v, bool toBase, const UnitConvertSettings& st)
{
    switch (f.kind) {
    case UnitKind::Pressure: return PressurePass(f, s, v, toBase, st);
    case UnitKind::Temperature: {
        // Takes the last byte, which is enough for "DEG F" and also for "°F", whose degree sign is
        // several bytes long.
        if (s.size() > 1)
            s = s.substr(s.size() - 1);
        v = Apply(Find(f, s), v, toBase, st);
        // Removes the rounding residue of the offsets, so that 32 F gives 0 C and not something
        // like 5e-14.
        return std::fabs(v) < 1e-10 ? 0 : v;
    }
    case UnitKind::MolarDensity: {
        if (v == 0)
            v = 1e-50;
        v = Apply(Find(f, s), v, toBase, st);
        return std::fabs(v) < 1e-30 ? 0 : v;
    }
    default:
        return Apply(Find(f, s), v, toBase, st);
    }
}

// ------------------------------------------------------------------ gas flow

//! Gas density at base conditions [lb/ft3] for the pound rates.
double PoundDensity(const UnitConvertSettings& st)
{
    // The gas law with compressibility, P M / (Z R T), with R in psia ft3 / (lbmol R). At 14.73
    // psia, 520 R, Z 1 and mole weight 16 it gives 235.68 / 5580.43 = 0.04223 lb/ft3.
    return st.BasePressurePSIA * st.MoleWeight / (st.BaseZ * st.BaseTemperatureR * 10.7316);
}

//! Gas density at base conditions [g/m3] for the kilogram rates.
double GramDensity(const UnitConvertSettings& st)
{
    // Calls back into Convert, which cannot loop because pressure and temperature never reach the
    // flow functions. Pascals, kelvins and g/mol make the result g/m3.
    const double p = Convert(st.BasePressurePSIA, UnitKind::Pressure, "PSIA", "PA", st);
    const double t = Convert(st.BaseTemperatureR, UnitKind::Temperature, "R", "K", st);
    return p * st.MoleWeight / (8.314472 * t * st.BaseZ);
}

//! Minutes or seconds per time unit of a mass rate ("LB/HR" -> per hour).
bool MassRate(const std::string& s, const char* mass, double& perHour)
{
    // `perHour` is written only on a match; a false result tells the caller to try the next kind
    // of rate.
    const std::string m(mass);
    if (s == m + "/HR")
        perHour = 1;
    else if (s == m + "/MIN")
        perHour = 60;
    else if (s == m + "/SEC")
        perHour = 3600;
    else
        return false;
    return true;
}

double FlowToM3h(const Family& f, const std::string& s, double v, const UnitConvertSettings& st)
{
    double perHour = 0;
    if (MassRate(s, "LB", perHour)) {
        // Without a mole weight the density is zero and the division below has no meaning, so the
        // flow counts as 0.
        if (st.MoleWeight <= 0)
            return 0;
        const double lbPerMin = v * perHour / 60;
        // Pounds over lb/ft3 give cubic feet, and C turns those into m3: at 0.04223 lb/ft3, 42.23
        // LB/HR is 1000 ft3/h.
        return lbPerMin * 60 / PoundDensity(st) * C;
    }
    if (MassRate(s, "KG", perHour))
        return v * perHour * 1000 / GramDensity(st);
    // The setting counts cubic feet of gas per gallon, hence C for the volume and 60 for minutes
    // to hours.
    if (s == "GGE/MIN")
        return v * st.GalGasolineEquiv * C * 60;
    if (s == "DGE/MIN")
        return v * st.GalDieselEquiv * C * 60;
    return Apply(Find(f, s), v, true, st);
}

// The inverse of FlowToM3h, branch by branch; a change to one must be mirrored in the other, or a
// value will not survive the round trip.
double FlowFromM3h(const Family& f, const std::string& s, double v, const UnitConvertSettings& st)
{
    double perHour = 0;
    if (MassRate(s, "LB", perHour))
        return v / C * PoundDensity(st) / perHour;
    if (MassRate(s, "KG", perHour))
        return v / perHour * GramDensity(st) / 1000;
    if (s == "GGE/MIN")
        return v / C / 60 / st.GalGasolineEquiv;
    if (s == "DGE/MIN")
        return v / C / 60 / st.GalDieselEquiv;
    return Apply(Find(f, s), v, false, st);
}

std::string Key(std::string_view s) { return ToUpperAscii(TrimBlanks(s)); }

} // namespace

// Never reports an error: an empty target, a kind without a table or two equal spellings give the
// value back as it came, and an unlisted spelling is taken as the base unit. Callers that must
// reject unknown units can check them against KnownUnitSpellings first.
double Convert(double value, int unitKind, std::string_view fromUnits, std::string_view toUnits,
               const UnitConvertSettings& settings)
{
    if (toUnits.empty() || unitKind == UnitKind::Speed || unitKind == UnitKind::Percent)
        return value;
    const std::string from = Key(fromUnits), to = Key(toUnits);
    // Skips both passes, so the value returns bit for bit, without rounding or the cuts to zero.
    if (from == to)
        return value;
    const Family* f = FamilyOf(unitKind);
    if (!f)
        return value;
    if (unitKind == UnitKind::GasFlow)
        return FlowFromM3h(*f, to, FlowToM3h(*f, from, value, settings), settings);
    // The inner pass runs first: 12 IN becomes 0.3048 m, which the outer pass divides by 0.3048 to
    // give 1 FT.
    return Pass(*f, to, Pass(*f, from, value, true, settings), false, settings);
}

std::vector<std::string> KnownUnitSpellings(int unitKind)
{
    std::vector<std::string> out;
    const Family* f = FamilyOf(unitKind);
    if (!f)
        return out;
    for (const Unit& u : f->units)
        AnyName(u.names, [&](std::string_view n) {
            const std::string name(n);
            out.push_back(name);
            // The tables hold no gauge or absolute forms because PressurePass cuts the letter off,
            // so they are added here.
            if (unitKind == UnitKind::Pressure) {
                out.push_back(name + "G");
                out.push_back(name + "A");
            }
            // False keeps AnyName going through the whole list.
            return false;
        });
    if (unitKind == UnitKind::Temperature)
        for (const char* s : {"DEG F", "DEG C", "DEG R", "°F", "°C"})
            out.emplace_back(s);
    // These rates are matched in code and not in FlowUnits; one added to the flow functions must
    // be added here too.
    if (unitKind == UnitKind::GasFlow)
        for (const char* s : {"LB/HR", "LB/MIN", "LB/SEC", "KG/HR", "KG/MIN", "KG/SEC", "GGE/MIN", "DGE/MIN"})
            out.emplace_back(s);
    return out;
}

std::string UnitKindName(int unitKind)
{
    const Family* f = FamilyOf(unitKind);
    return f ? f->name : "no unit";
}

} // namespace zolt
