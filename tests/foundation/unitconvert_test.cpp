/*
 * Checks unit conversion through two separate functions: Convert, which works in double precision
 * from a unit kind, two spellings and optional settings, and ConvertUnitLabel, which works from
 * the label texts alone and is compared in single precision. Tables of worked values pin the
 * factors, while a round trip over the known spellings checks that each pair of conversions undoes
 * itself. The tests share no state: each one that needs settings builds its own, so they can run
 * in any order.
 */
#include "foundation/core/UnitConvert.h"
#include "foundation/core/UnitLabel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zolt;

namespace {

// Rows are brace-initialised by position, so a new or moved field shifts the columns of both
// tables that use this type.
struct Case {
    int kind;
    double value;
    const char* from;
    const char* to;
    double expected;
    // Zero demands an exact result. The 1e35 beside an expected 1e50 is still only one part in
    // 1e15.
    double tolerance; // absolute
};

} // namespace

TEST(UnitConvert, WorkedValues)
{
    // These rows pass no settings and so pin the defaults too: 50 % of travel gives 1.5e30, which
    // implies a default range of 3e30. A molar density of 0 gives 1e50 in place of a division by
    // zero, and 4 M^2/S^2 becomes 2 M/S by a square root, not a factor.
    const Case cases[] = {
        {UnitKind::Temperature, 32, "DEG F", "DEG C", 0, 0},
        {UnitKind::Temperature, 212, "DEG F", "DEG C", 100, 1e-12},
        {UnitKind::Temperature, 459.67, "R", "F", 0, 0},
        {UnitKind::Temperature, -40, "°C", "degf", -40, 1e-12},
        {UnitKind::Pressure, 0, "psiG", "psiA", 0.101325 / 0.006894757293168363, 1e-12},
        {UnitKind::Pressure, 100, "KPAG", "BARG", 1, 1e-12},
        {UnitKind::Pressure, 760, "MMHG", "PSIA", 14.6959488, 1e-6},
        {UnitKind::Pressure, 1, "ATA", "MPAA", 0.0980665, 1e-15},
        {UnitKind::Pressure, 1, "ATMA", "KPAA", 101.325, 1e-12},
        {UnitKind::Pressure, 100, "PSIG", "KPAG", 689.4757293168, 1e-9},
        {UnitKind::GasFlow, 1, "MMSCFD", "MMSCMD", 0.02831685, 1e-15},
        {UnitKind::GasFlow, 1, "MMSCFD", "E3M3/D", 28.31685, 1e-12},
        {UnitKind::GasFlow, 100, "ACFM", "FT^3/MIN", 100, 1e-12},
        {UnitKind::Length, 1, "FT", "IN", 12, 1e-12},
        {UnitKind::Mass, 1, "LB", "KG", 0.45359237, 0},
        {UnitKind::Force, 1000, "mN", "N", 1, 0},
        {UnitKind::Force, 1, "KG", "N", 9.80665, 0},
        {UnitKind::Power, 1, "HP", "KW", 0.7456998715822701, 1e-15},
        {UnitKind::Conductivity, 1, "W/M-K", "MW/M-K", 1000, 0},
        {UnitKind::MolarDensity, 0, "L/MOL", "MOL/L", 1e50, 1e35},
        {UnitKind::MolarDensity, 0, "MOL/L", "L/MOL", 1e50, 1e35},
        {UnitKind::Velocity, 4, "M^2/S^2", "M/S", 2, 0},
        {UnitKind::Velocity, 1, "MACH", "M/S", 346.18754370724093, 1e-9}, // sqrt(3470559.6191 / 28.95853816)
        {UnitKind::Travel, 50, "%", "IN", 1.5e30, 1e16},
        {UnitKind::AbsPressure, 1, "BAR", "MPA", 0.1, 0},
        {UnitKind::None, 7, "X", "Y", 7, 0},
        {UnitKind::Speed, 1500, "RPM", "", 1500, 0},
        {UnitKind::Pressure, 5, "psig", " PSIG ", 5, 0},
        {UnitKind::Length, 3, "ft", "", 3, 0},
        {UnitKind::Length, 1, "", "FT", 1 / 0.3048, 1e-12}, // an empty spelling is the base unit
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Convert(c.value, c.kind, c.from, c.to), c.expected, c.tolerance)
            << c.value << " " << c.from << " -> " << c.to;
}

// The settings build up in one object. The atmosphere is derived from an absolute-to-absolute
// conversion, which needs no atmosphere itself; 0 PSIG then reads 14.696 PSIA instead of the
// default 14.69595. A mole weight of 0 must give a flow of 0, not an infinite or undefined one.
TEST(UnitConvert, SettingsOfTheBox)
{
    UnitConvertSettings s;
    s.AtmPressureMPa = Convert(14.696, UnitKind::Pressure, "PSIA", "MPAA");
    EXPECT_NEAR(Convert(0, UnitKind::Pressure, "PSIG", "PSIA", s), 14.696, 1e-12);
    s.MaxValue = 4;
    EXPECT_DOUBLE_EQ(Convert(50, UnitKind::Travel, "%", "IN", s), 2);
    EXPECT_DOUBLE_EQ(Convert(16, UnitKind::Travel, "TURNS", "IN", s), 2);
    s.MoleWeight = 0;
    EXPECT_EQ(Convert(10, UnitKind::GasFlow, "LB/MIN", "MMSCFD", s), 0);
}

TEST(UnitConvert, MassFlowsAtBaseConditions)
{
    // 1 MMscfd of a 16.9 gas at 14.696 psia, 519.67 degR, Z 0.9971 (each
    // setting held in single precision, as the box holds it):
    // density 14.696 * 16.9 / (0.9971 * 519.67 * 10.7316) lb/ft3, 1e6/1440 ft3/min.
    const UnitConvertSettings s;
    // About 0.0447 lb/ft3, which makes 1 MMSCFD roughly 31 lb/min. Without the f suffixes the
    // inputs would differ by up to about 6e-8 of their value, which can exceed the 1e-9 tolerance
    // below.
    const double rho = double(14.696f) * double(16.9f) / (double(0.9971f) * double(519.67f) * 10.7316);
    EXPECT_NEAR(Convert(1, UnitKind::GasFlow, "MMSCFD", "LB/MIN", s), 1e6 / 1440 * rho, 1e-9);
    // The kilogram rates use the gas constant and SI base conditions; both
    // paths describe the same gas and agree within the rounding of their constants.
    const double lbPerMin = Convert(1, UnitKind::GasFlow, "MMSCFD", "LB/MIN", s);
    // The tolerance is scaled by the pound figure, so relative to the kilograms it is about
    // 2.2e-4.
    EXPECT_NEAR(Convert(1, UnitKind::GasFlow, "MMSCFD", "KG/MIN", s), lbPerMin * 0.45359237, lbPerMin * 1e-4);
}

TEST(UnitConvert, EveryUnitRoundTrips)
{
    UnitConvertSettings s;
    s.MaxValue = 4;
    // The bounds are literal: a kind numbered above 25 is not covered until the loop is extended,
    // and a kind with no spellings passes without a check.
    for (int kind = 1; kind <= 25; ++kind) {
        const auto units = KnownUnitSpellings(kind);
        for (const std::string& a : units)
            for (const std::string& b : units) {
                // Positive and well away from zero, so neither the reciprocal's zero case nor the
                // square root of a velocity spoils the way back.
                const double v = 1234.5;
                // A wrong factor used in both directions cancels out here; only the worked values
                // catch it.
                const double back = Convert(Convert(v, kind, a, b, s), kind, b, a, s);
                EXPECT_NEAR(back, v, v * 1e-12) << kind << ": " << a << " <-> " << b;
            }
    }
}

// An unknown spelling raises no error: 1 FURLONG is taken as one metre and gives 3.28 FT.
TEST(UnitConvert, UnlistedSpellingsAreTheBaseUnit)
{
    const Case cases[] = {
        {UnitKind::Length, 1, "FURLONG", "FT", 1 / 0.3048, 1e-12},          // one metre
        {UnitKind::Length, 1, "FT", "FURLONG", 0.3048, 1e-15},
        {UnitKind::Temperature, 1, "DEG Q", "C", 1 - 273.15, 1e-12},        // one kelvin
        {UnitKind::Pressure, 1, "PSIX", "MPAA", 1, 0},                      // one MPa absolute
        {UnitKind::Pressure, 0, "XG", "MPAA", 0.101325, 1e-15},             // a gauge spelling stays gauge
        {UnitKind::GasFlow, 1, "MMSCFD", "BBL/D", 0.02831685 / 24 * 1e6, 1e-9}, // m3/h
        {UnitKind::GasFlow, 24, "BBL/D", "M^3/HR", 24, 0},
        {UnitKind::AbsPressure, 1, "PSIG", "BAR", 10, 1e-12},               // MPa: no gauge forms here
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Convert(c.value, c.kind, c.from, c.to), c.expected, c.tolerance) << c.from << " -> " << c.to;
}

TEST(UnitLabel, WorkedValues)
{
    // The label conversion has factors of its own; the results are exactly
    // those of its factors in double precision, rounded to single.
    struct LabelCase {
        float value;
        const char* from;
        const char* to;
        // Kept in double and narrowed once at the comparison, which is exact. The bar row narrows
        // midway as well, since its expected value goes through single-precision kPa before the
        // division by 100.
        double expected;
    };
    // Unlike Convert, an unlisted pair gives 0 rather than a base-unit reading.
    const LabelCase cases[] = {
        {5, "psig", "PSIG", 5},
        {100, "PSIG", "KPa", 100 * 6.894757},
        {100, "PSI", "bar", double(float(100 * 6.894757)) / 100},
        {100, "PSIA", "kPaA", 100 * 6.894757},
        {1, "MMSCFD", "DECS", 28.31685},
        {1, "MMSCFD", "MMSCMD", 0.02831685},
        {1, "HP/MMSCFD", "KW/MMscmd", 0.7456999 / 0.02831685},
        {1, "HP/MMSCFD", "KW/DECS", 0.7456999 / 28.31685},
        {1000, "BHP", "KW", 1000 * 0.7456999},
        {1000, "KW", "BHP", 1000 / 0.7456999},
        {212, "°F", "°C", 100},
        {212, "deg f", "C", 100},
        {1000, "lbs", "Kg", 1000 * 0.453592497},
        {1000, "Kg", "lbs", 1000 / 0.453592497},
        {1000, "bar", "psi", 1000 * 14.50377},
        {1000, "LBF", "KGF", 1000 * 0.4535924},
        {1000, "KGF", "LBF", 1000 / 0.4535924},
        {28.31685f, "Mscmd(decs)", "MMscfd", 28.31685f / 28.31685},
        {1, "furlong", "m", 0},
        {1, "mile", "MILE ", 0},
    };
    for (const LabelCase& c : cases)
        EXPECT_EQ(ConvertUnitLabel(c.value, c.from, c.to), static_cast<float>(c.expected))
            << c.value << " " << c.from << " -> " << c.to;
}
