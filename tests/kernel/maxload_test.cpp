// The driver's maximum allowed load for every combination of the allowed-load
// tables, and the clamp to rated power times the torque fraction.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kernel/Kernel.h"
#include "kernel/Runs.h"
#include "testsupport/UnitBuilder.h"

using namespace zolt;
using namespace zolt::test;

TEST(MaxAllowedLoad, EveryCombinationOfTables)
{
    // Rated 800 BHP at 1200 RPM, torque fraction 0.9: never above 720 BHP.
    // Speed table 800 -> 500, 1200 -> 700 BHP; temperature table 40 -> 800,
    // 100 -> 600 BHP (700 at the 70 degF used here).
    struct Case {
        const char* what;
        bool tablesOn;
        int tempPoints, speedPoints;
        // A driverHP of 0 makes the rated 800 BHP the base: 800 * 1000 / 1200 * 0.9 = 600, against
        // 450 when 600 is entered.
        float driverHP, ratedRPM, speed, expected;
    };
    // With both tables on, the speed table's load is scaled by the temperature table's load over
    // the base power: 600 * 700 / 800 = 525. The temperature table alone scales with speed over
    // rated speed but not with the torque fraction: 583.3 at 1000 RPM, and 758.3 at 1300 RPM,
    // which the clamp cuts to 720.
    const std::vector<Case> cases = {
        {"no tables: constant torque", false, 0, 0, 0, 1200, 1000, 800 * 1000 / 1200.0f * 0.9f},
        {"no tables, driver power", false, 0, 0, 600, 1200, 1000, 600 * 1000 / 1200.0f * 0.9f},
        {"no tables, clamped", false, 0, 0, 2000, 1200, 1200, 720},
        {"no tables, no rated speed", false, 0, 0, 0, 0, 1000, 0},
        {"speed table", true, 0, 2, 0, 1200, 1000, 600},
        {"speed table, beyond its end", true, 0, 2, 0, 1200, 1300, 700},
        {"temperature table", true, 2, 0, 0, 1200, 1000, 700 * 1000 / 1200.0f},
        {"temperature table, clamped", true, 2, 0, 0, 1200, 1300, 720},
        {"temperature table, no rated speed", true, 2, 0, 0, 0, 1000, 0},
        {"both tables over rated BHP", true, 2, 2, 0, 1200, 1000, 600 * 700 / 800.0f},
        {"both tables over driver power", true, 2, 2, 700, 1200, 1000, 600},
    };
    for (const Case& c : cases) {
        Kernel K;
        UnitBuilder(K).OneStageTwoCylinders().Finish();
        UnitData& U = K.Unit(1);
        U.RatedBHP = 800;
        U.RatedRPM = c.ratedRPM;
        U.TorqueFraction = 0.9f;
        SetAmbientTemperature(K, 70);
        DriverConstraintData& d = K.Constraints.DriverConstraints(1);
        d.TablesOn = c.tablesOn ? True : False;
        d.DriverHP = c.driverHP;
        d.NumTempPoints = c.tempPoints;
        d.NumSpeedPoints = c.speedPoints;
        // Both tables are filled in every case, so the point counts alone decide which of them
        // takes part.
        d.TempTable(1) = {40, 800};
        d.TempTable(2) = {100, 600};
        // 1000 RPM lies halfway, giving 600 BHP; 1300 RPM keeps the last point's 700.
        d.SpeedTable(1) = {800, 500};
        d.SpeedTable(2) = {1200, 700};
        const float got = MaxAllowedLoad(K, c.speed);
        // A rated speed of 0 must give a load of 0, not the infinity or NaN of a division by it.
        EXPECT_TRUE(std::isfinite(got)) << c.what;
        EXPECT_FLOAT_EQ(got, c.expected) << c.what;
    }
}
