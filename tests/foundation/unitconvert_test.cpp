#include "foundation/core/UnitConvert.h"
#include "foundation/core/UnitLabel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zolt;

namespace {

struct Case {
    int kind;
    double value;
    const char* from;
    const char* to;
    double expected;
    double tolerance; // absolute
};

} // namespace

TEST(UnitConvert, WorkedValues)
{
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
        {UnitKind::Force, 1, "MN", "N", 1e6, 0},
        {UnitKind::Force, 1, "KG", "N", 9.80665, 0},
        {UnitKind::Power, 1, "HP", "KW", 0.7456998715822701, 1e-15},
        {UnitKind::Conductivity, 1, "W/M-K", "MW/M-K", 1000, 0},
        {UnitKind::MolarDensity, 0, "L/MOL", "MOL/L", 1e50, 1e35},
        {UnitKind::MolarDensity, 0, "MOL/L", "L/MOL", 1e50, 1e35},
        {UnitKind::Velocity, 4, "M^2/S^2", "M/S", 2, 0},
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
    // 1 MMscfd of a 16.9 gas at 14.696 psia, 519.67 degR, Z 0.9971:
    // density 14.696 * 16.9 / (0.9971 * 519.67 * 10.7316) lb/ft3, 1e6/1440 ft3/min.
    const UnitConvertSettings s;
    const double rho = 14.696 * 16.9 / (0.9971 * 519.67 * 10.7316);
    EXPECT_NEAR(Convert(1, UnitKind::GasFlow, "MMSCFD", "LB/MIN", s), 1e6 / 1440 * rho, 1e-9);
    // The kilogram rates use the gas constant and SI base conditions; both
    // paths describe the same gas and agree within the rounding of their constants.
    const double lbPerMin = Convert(1, UnitKind::GasFlow, "MMSCFD", "LB/MIN", s);
    EXPECT_NEAR(Convert(1, UnitKind::GasFlow, "MMSCFD", "KG/MIN", s), lbPerMin * 0.45359237, lbPerMin * 1e-4);
}

TEST(UnitConvert, EveryUnitRoundTrips)
{
    UnitConvertSettings s;
    s.MaxValue = 4;
    for (int kind = 1; kind <= 25; ++kind) {
        const auto units = KnownUnitSpellings(kind);
        for (const std::string& a : units)
            for (const std::string& b : units) {
                const double v = 1234.5;
                const double back = Convert(Convert(v, kind, a, b, s), kind, b, a, s);
                EXPECT_NEAR(back, v, v * 1e-12) << kind << ": " << a << " <-> " << b;
            }
    }
}

TEST(UnitConvert, UnknownSpellingsAreErrors)
{
    const Case cases[] = {
        {UnitKind::Length, 1, "FURLONG", "FT", 0, 0},
        {UnitKind::Pressure, 1, "PSIG", "PSIX", 0, 0},
        {UnitKind::Temperature, 1, "DEG Q", "C", 0, 0},
        {UnitKind::GasFlow, 1, "MMSCFD", "BBL/D", 0, 0},
        {UnitKind::AbsPressure, 1, "PSIG", "BAR", 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_THROW(Convert(c.value, c.kind, c.from, c.to), UnknownUnitError) << c.from << " -> " << c.to;
    try {
        Convert(1, UnitKind::Pressure, "psig", "psix");
        FAIL();
    } catch (const UnknownUnitError& e) {
        EXPECT_STREQ(e.what(), "Unknown unit \"PSIX\" for pressure.");
    }
}

TEST(UnitLabel, WorkedValues)
{
    struct LabelCase {
        float value;
        const char* from;
        const char* to;
        double expected;
    };
    const LabelCase cases[] = {
        {5, "psig", "PSIG", 5},
        {100, "PSIG", "KPa", 689.4757293},
        {100, "PSI", "bar", 6.894757293},
        {100, "PSIA", "kPaA", 689.4757293},
        {1, "MMSCFD", "DECS", 28.31685},
        {1, "MMSCFD", "MMSCMD", 0.02831685},
        {1, "HP/MMSCFD", "KW/MMscmd", 0.7456998715822701 / 0.02831685},
        {212, "°F", "°C", 100},
        {212, "deg f", "C", 100},
        {1, "lbs", "Kg", 0.45359237},
        {1, "Kg", "lbs", 1 / 0.45359237},
        {1, "bar", "psi", 1 / 0.06894757293168363},
        {1, "LBF", "KGF", 0.45359237},
        {28.31685f, "Mscmd(decs)", "MMscfd", 1},
    };
    for (const LabelCase& c : cases)
        EXPECT_NEAR(ConvertUnitLabel(c.value, c.from, c.to), c.expected, std::fabs(c.expected) * 2e-7)
            << c.value << " " << c.from << " -> " << c.to;
    EXPECT_THROW(ConvertUnitLabel(1, "furlong", "m"), UnknownUnitError);
}
