#pragma once
// Gas analysis arithmetic of the Gas Data tab, free of any widget: the
// component lists and their cross references, the reading of the component
// constants, Kay's-rule mixture properties, composition totals, normalising,
// the k-from-SG estimate, the generic specific-gravity criticals, the AGA-8
// range limits, the preset analyses and the gas-set file.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zolt {

class TextInput;

constexpr int kRKComponents = 32;   // Redlich-Kwong boxes txtVol(0..31)
constexpr int kAGAComponents = 21;  // AGA-8 boxes txtAGA(0..20)
constexpr int kExtendedGasRows = 398;

//! Universal gas constant in Btu/(lbmol degR): 1545 ft lbf / 778 ft lbf per Btu.
constexpr double kGasConstantBtu = 1545.0 / 778.0;
//! Mole weight of air, the reference of specific gravity.
constexpr double kAirMoleWeight = 28.964;
//! 70 degF in kelvin: the temperature at which the extended-table polynomial is evaluated.
constexpr double kMiscCpTemperatureK = 529.67 * 5.0 / 9.0;

//! One Redlich-Kwong component: caption, its AGA-8 partner box (-1: none) and
//! its row in the extended gas table.
struct RKComponentInfo {
    const char* Caption;
    int AgaPartner;
    int ExtendedRow;
};
extern const std::array<RKComponentInfo, kRKComponents> RKComponentList;

//! One AGA-8 component: caption, Redlich-Kwong partner (-1: none), extended
//! row, the range text of its tooltip and the upper limit in mole percent.
struct AGAComponentInfo {
    const char* Caption;
    int RKPartner;
    int ExtendedRow;
    const char* RangeText;
    float LimitPercent;
};
extern const std::array<AGAComponentInfo, kAGAComponents> AGAComponentList;

//! Tag text of a box: partner index (empty when none), ":", extended row.
std::string RKBoxTag(int i);
std::string AGABoxTag(int k);
//! The two parts of a tag; -1 for an empty or missing part.
int TagPartner(std::string_view tag);
int TagExtendedRow(std::string_view tag);

//! Tooltip of AGA-8 box k: " Mole Percent of <caption> Normal=<range> ".
std::string AGABoxToolTip(int k);

//! The AGA-8 range check of box k.  Returns the value to put back into the box
//! (the limit, as a fraction or a percent) when the entry exceeds the box's
//! extended range; nothing when it passes or the box has a dew-point limit.
std::optional<float> AGARangeClamp(int k, float value, bool percent);

// ---------------------------------------------------------------------------
// Component constants ("Gases.DAT")

struct GasComponent {
    float MoleWeight = 0;  // lb/lbmol
    float Cp = 0;          // Btu/(lbmol degR)
    float PcPsia = 0;
    float TcR = 0;
};
using GasesTableType = std::array<GasComponent, kRKComponents>;

enum class GasesFileStatus { Ok, Missing, Corrupt, TooFewNumbers };

//! Reads the 32 records of four numbers (mole weight, Cp, Pc, Tc) of the
//! component file.  A file under 500 bytes is corrupt; a file that holds fewer
//! than 128 numbers is reported rather than used half-filled.
GasesFileStatus ReadGasesFile(const std::string& path, GasesTableType& table);
//! The same rules for the file's text.
GasesFileStatus ReadGasesText(const std::string& text, GasesTableType& table);

// ---------------------------------------------------------------------------
// Mixtures

//! Whether a composition total lies in the accepted band: fractions 0.95 to
//! 1.0003, percents 95 to 100.03 (both ends accepted).
enum class TotalBand { Low, Ok, High };
TotalBand CheckCompositionTotal(float total, bool percent);

//! Kay's-rule sums.  Cp is Btu/(lbmol degR).
struct MixtureProps {
    double MoleWeight = 0;
    double Cp = 0;
    double PcPsia = 0;
    double TcR = 0;
};

//! k = Cp / (Cp - R); nothing when Cp does not exceed R (no physical gas).
std::optional<double> GasKFromCp(double cp);
double SpecificGravityFromMW(double moleWeight);

//! Redlich-Kwong constants of a mixture: Ax = sqrt(0.42748022 Tc^2.5 / Pc),
//! Bx = 0.08664035 Tc / Pc; nothing when Pc is not positive.
struct RKConstants {
    double Ax = 0, Bx = 0;
};
std::optional<RKConstants> RedlichKwongConstants(double tcR, double pcPsia);

//! Total of the 32 Redlich-Kwong box values as typed (double precision, so
//! that parts adding up to a band edge land on it); with sharedOnly the
//! boxes without an AGA-8 partner are left out (the AGA-8 page's view).
double RKCompositionTotal(const std::array<double, kRKComponents>& values, bool sharedOnly);

//! Mixture of the 32 components: x = value / divisor, summed over all boxes
//! (not normalised by the total).
MixtureProps RKMixture(const std::array<float, kRKComponents>& values, float divisor,
                       const GasesTableType& table);

//! Heat-capacity polynomial Cp(T) = A + B T + C T^2 + D T^3, T in kelvin.
struct CpPolynomial {
    double A = 0, B = 0, C = 0, D = 0;
    double At(double tK) const { return A + tK * (B + tK * (C + tK * D)); }
};

//! One row of the extended table as the mixture reads it.
struct ExtendedGasProps {
    double MoleWeight = 0, TcR = 0, PcPsia = 0;
    CpPolynomial Cp;
};
//! Reads the property columns 3..9 of an extended-table row with the plain
//! leading-number conversion ("." as decimal point, 0 for an empty cell).
ExtendedGasProps ExtendedRowProps(std::span<const std::string> columns3to9);

struct MiscMixtureResult {
    MixtureProps Props;  // Cp evaluated at 70 degF
    CpPolynomial Poly;
};
//! Mixture of the extended-table rows: fractions[i] / divisor weights rows[i].
MiscMixtureResult ExtendedMixture(std::span<const float> fractions, std::span<const ExtendedGasProps> rows,
                                  float divisor);

// ---------------------------------------------------------------------------
// Commands

//! Normalise: the total S must lie within 95 % to 105 % of the target.
bool NormalizeAccepts(float total, float target);
//! A box value scaled to the target; 0 stays 0 (its box is emptied).
double NormalizedValue(float value, float target, float total);
//! The text Normalize writes for a scaled value: four places for percents,
//! six for fractions, and more for a trace, so that at least three of its
//! significant digits are written (to those places it would read 0).
std::string NormalizedText(double value, float target);

//! k of a natural gas estimated from its specific gravity, for
//! 0.45 < SG < 0.75 (both ends excluded); nothing outside that range.
std::optional<double> EstimateGasKFromSG(float sg);

//! Criticals of the generic specific-gravity method: Pc = 698.6 - 46 SG psia,
//! Tc = 171.8 + 312 SG degR, for 0 < SG < 3.
struct GenericCriticals {
    double PcPsia = 0, TcR = 0;
};
std::optional<GenericCriticals> GenericGasCriticals(float sg);

//! One entry of a preset analysis (mole percent).
struct PresetEntry {
    int RKBox;
    int AGABox;
    const char* Text;
};
//! Composition of preset 0 (natural gas) or 3 (sour natural gas); empty for others.
std::span<const PresetEntry> PresetComposition(int index);

//! Liquefaction curves P < a0 + a1 T + a2 T^2 + a3 T^3 (psia, degR).
constexpr std::array<float, 4> kPropaneCurve = {-1356.078f, 10.08767f, -0.0257009f, 0.00002253585f};
constexpr std::array<float, 4> kCarbonDioxideCurve = {-4081.777f, 33.28249f, -0.0937379f, 0.00009157384f};
constexpr std::array<float, 4> kNeutralCurve = {1.0f, 0.0f, 0.0f, 0.0f};

// ---------------------------------------------------------------------------
// Gas-set file

//! The texts a gas-set file holds, as the boxes and the table show them.
struct GasSetTexts {
    std::array<std::string, kRKComponents> RK;
    std::array<std::string, kAGAComponents> AGA;
    std::vector<std::string> Extended;  // rows 1 .. N of the table
};
//! The file body: one value per line, CR LF line ends.
std::string GasSetFileText(const GasSetTexts& texts);

//! What a gas-set file gave.
struct GasSetValues {
    std::array<float, kRKComponents> RK{};
    std::array<float, kAGAComponents> AGA{};
    std::vector<float> Extended;  // one per table row; 0 for rows the file does not hold
    //! Per box and per table row: the file's text of a value written with
    //! more figures than its Single shows (empty: the Single's form will do).
    std::array<std::string, kRKComponents> RKTyped{};
    std::array<std::string, kAGAComponents> AGATyped{};
    std::vector<std::string> ExtendedTyped;
    float Total = 0;              // of every value read, each limited to 0..100
    int ValuesRead = 0;
    bool HasTableSection = false; // false: the file ended after the two box lists
    bool Truncated = false;       // the file ended inside a list
    bool Percent() const { return Total >= 10.0f; }
};
//! Reads a gas-set file for a table of extendedRows rows.  Values are read as
//! list items, converted with ValLocale and limited to 0..100.  A file that ends
//! early leaves the rest at 0 and is marked Truncated.
GasSetValues ReadGasSetValues(TextInput& in, int extendedRows);

} // namespace zolt
