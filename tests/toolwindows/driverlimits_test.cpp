#include "toolwindows/databases/DriverLimits.h"
#include "toolwindows/databases/RegressionObject.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zolt;

namespace {
LimitTableCells Table(bool checked, const std::vector<std::pair<std::string, std::string>>& rows)
{
    LimitTableCells t;
    t.Checked = checked;
    for (std::size_t i = 0; i < rows.size(); ++i)
        t.Rows[i] = {rows[i].first, rows[i].second};
    return t;
}

DriverConstraintData Stored()
{
    DriverConstraintData d;
    d.TablesOn = True;
    d.NumTempPoints = 2;
    d.NumSpeedPoints = 3;
    d.TempTable(1) = {10, 900};
    d.TempTable(2) = {90, 800};
    d.SpeedTable(1) = {700, 500};
    d.DriverHP = 1234;
    return d;
}
} // namespace

TEST(DriverTables, SortedCountedAndStored)
{
    DriverConstraintData d = Stored();
    // Rows typed out of order, a half-filled row, a unit suffix after a number.
    const auto temp = Table(true, {{"90", "700"}, {"40", "900 BHP"}, {"", "5"}, {"60", "800"}});
    const auto speed = Table(false, {{"1000", "777"}});
    const DriverTablesResult r = StoreDriverTables(d, temp, speed);
    ASSERT_TRUE(r.Ok);
    EXPECT_FLOAT_EQ(r.LargestLoad, 900);
    EXPECT_EQ(d.TablesOn, True);
    EXPECT_EQ(d.NumTempPoints, 3);
    const float keys[] = {40, 60, 90}, loads[] = {900, 800, 700};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FLOAT_EQ(d.TempTable(i).TambF, keys[i - 1]);
        EXPECT_FLOAT_EQ(d.TempTable(i).BHP, loads[i - 1]);
    }
    for (int i = 4; i <= 20; ++i) // blank and half-filled rows sort last
        EXPECT_FLOAT_EQ(d.TempTable(i).TambF, MissingTableEntry) << i;
    // The unticked table: zeros and no points, whatever it held.
    EXPECT_EQ(d.NumSpeedPoints, 0);
    EXPECT_FLOAT_EQ(d.SpeedTable(1).RPM, 0);
    EXPECT_FLOAT_EQ(d.SpeedTable(1).BHP, 0);
    EXPECT_FLOAT_EQ(d.DriverHP, 1234); // not the tables' business
}

TEST(DriverTables, AllTwentyRowsCanBeUsed)
{
    DriverConstraintData d;
    std::vector<std::pair<std::string, std::string>> rows;
    for (int i = 20; i >= 1; --i)
        rows.push_back({std::to_string(500 + 50 * i), std::to_string(400 + 10 * i)});
    ASSERT_TRUE(StoreDriverTables(d, Table(false, {}), Table(true, rows)).Ok);
    EXPECT_EQ(d.NumSpeedPoints, 20);
    EXPECT_FLOAT_EQ(d.SpeedTable(20).RPM, 1500);
    EXPECT_FLOAT_EQ(d.SpeedTable(20).BHP, 600);
}

TEST(DriverTables, AnInvalidCheckedTableStoresNothing)
{
    struct Case {
        const char* what;
        LimitTableCells temp, speed;
    };
    const std::vector<Case> cases = {
        {"no complete row", Table(true, {{"40", ""}}), Table(false, {})},
        {"a single row", Table(true, {{"40", "900"}}), Table(false, {})},
        {"repeated first key", Table(true, {{"40", "900"}, {"40", "800"}, {"60", "700"}}), Table(false, {})},
        {"good temperature, bad speed", Table(true, {{"40", "900"}, {"60", "800"}}), Table(true, {{"900", "700"}})},
    };
    for (const Case& c : cases) {
        DriverConstraintData d = Stored();
        const DriverConstraintData before = d;
        EXPECT_FALSE(StoreDriverTables(d, c.temp, c.speed).Ok) << c.what;
        EXPECT_EQ(d.NumTempPoints, before.NumTempPoints) << c.what;
        EXPECT_EQ(d.NumSpeedPoints, before.NumSpeedPoints) << c.what;
        EXPECT_FLOAT_EQ(d.TempTable(1).TambF, 10) << c.what;
        EXPECT_FLOAT_EQ(d.TempTable(2).BHP, 800) << c.what;
        EXPECT_FLOAT_EQ(d.SpeedTable(1).RPM, 700) << c.what;
        EXPECT_EQ(d.TablesOn, True) << c.what;
    }
}

// Both unticked: the tables are off, and kept as typed (sorted and counted)
// for a later re-tick; no rows of 0 stand in for the measured ones.
TEST(DriverTables, BothUntickedSwitchTheTablesOffAndKeepThem)
{
    DriverConstraintData d = Stored();
    const auto r = StoreDriverTables(d, Table(false, {{"90", "5000"}, {"40", "5200"}, {"", "7"}}),
                                     Table(false, {{"900", "600"}}));
    EXPECT_TRUE(r.Ok);
    EXPECT_FLOAT_EQ(r.LargestLoad, -1); // unticked loads are not entered loads
    EXPECT_EQ(d.TablesOn, False);
    EXPECT_EQ(d.NumTempPoints, 2);
    EXPECT_FLOAT_EQ(d.TempTable(1).TambF, 40);
    EXPECT_FLOAT_EQ(d.TempTable(2).BHP, 5000);
    EXPECT_FLOAT_EQ(d.TempTable(3).TambF, MissingTableEntry);
    EXPECT_EQ(d.NumSpeedPoints, 0); // a single row is no table
    EXPECT_FLOAT_EQ(d.SpeedTable(1).RPM, 900);
}

// An empty unticked table beside it holds zeros, as the record held them:
// a window left untouched by Continue changes nothing.
TEST(DriverTables, AnEmptyUntickedTableKeepsItsZeros)
{
    DriverConstraintData d{};
    const auto r = StoreDriverTables(d, Table(false, {}), Table(false, {{"900", "600"}, {"1000", "650"}}));
    EXPECT_TRUE(r.Ok);
    for (int i = 1; i <= 20; ++i) {
        EXPECT_FLOAT_EQ(d.TempTable(i).TambF, 0) << i;
        EXPECT_FLOAT_EQ(d.TempTable(i).BHP, 0) << i;
    }
    EXPECT_EQ(d.NumTempPoints, 0);
    EXPECT_EQ(d.NumSpeedPoints, 2); // the typed one is kept as typed
}

TEST(DriverTables, WarningTexts)
{
    const std::string over = DriverExceedsRatedText(1200, 1000, true);
    EXPECT_NE(over.find("\n     to 120.0%.\n"), std::string::npos) << over;
    EXPECT_EQ(over.rfind("Driver rated load will be corrected!"), over.size() - 36);
    // A table's load over the rating corrects no driver horsepower.
    const std::string table = DriverExceedsRatedText(1100, 1000, false);
    EXPECT_NE(table.find("\n     to 110.0%.\n"), std::string::npos) << table;
    EXPECT_EQ(table.find("corrected"), std::string::npos) << table;
    EXPECT_NE(DriverExceedsRatedText(500, 0, true).find("     so that at Max Torque you will permit using all of the "
                                                        "driver's load."),
              std::string::npos);
    const std::string both = BothLimitsQuestion();
    EXPECT_NE(both.find("\n" + std::string(24, ' ') + "(Ta's MaxLoad)  *  (RPM's MaxLoad)\nMax Load = " +
                        std::string(40, '-') + "\n"),
              std::string::npos);
}

namespace {
// Measured points on fuel = 1000 + 2 L + 0.001 L^2 at 1200 RPM, and at other
// speeds lower by MaxFuelRate x 0.0001 x (1200 - speed).
DriverConstraintData FuelData()
{
    DriverConstraintData d;
    const float loads[] = {200, 400, 600, 800, 1000};
    auto fuel = [](float L) { return 1000 + 2 * L + 0.001f * L * L; };
    for (int i = 0; i < 5; ++i)
        d.MaxSpeedFuelPoints(i + 1) = {fuel(loads[i]), loads[i], 0};
    const float maxFuel = fuel(1000);
    const float other[][2] = {{300, 900}, {500, 1000}, {700, 1100}};
    for (int i = 0; i < 3; ++i) {
        const float L = other[i][0], N = other[i][1];
        d.OtherSpeedFuelPoints(i + 1) = {fuel(L) - maxFuel * 0.0001f * (1200 - N), L, N};
    }
    return d;
}
} // namespace

TEST(FuelModel, FitsTheMeasuredPoints)
{
    DriverConstraintData d = FuelData();
    RegressionObject reg;
    const FuelModelOutcome out = BuildFuelModel(d, true, 700, 1200, reg);
    ASSERT_TRUE(out.Built) << out.Text;
    EXPECT_NEAR(d.FuelA0, 1000, 0.05);
    EXPECT_NEAR(d.FuelA1, 2, 1e-4);
    EXPECT_NEAR(d.FuelA2, 0.001, 1e-7);
    EXPECT_FLOAT_EQ(d.MaxFuelRate, 4000);
    EXPECT_NEAR(d.FuelB0, 0.12, 1e-5);
    EXPECT_NEAR(d.FuelB1, -0.0001, 1e-8);
    EXPECT_EQ(d.FuelB2, 0);
    EXPECT_FALSE(out.PoorCorrelation);
    EXPECT_EQ(out.Text, "~Deviation from measured data ranged from:\n\n0.0% to 0.0%");
    EXPECT_EQ(FuelEquationText(d).substr(0, 16), "Fuel (scf/hr) = ");
}

TEST(FuelModel, DeviationRangeIsTheDataRange)
{
    struct Case {
        std::vector<double> devs;
        const char* report;
        bool poor;
    };
    const std::vector<Case> cases = {
        {{0.06, 0.08, 0.07}, "6.0% to 8.0%", true},   // not widened down to 5 %
        {{-0.07, -0.06}, "-7.0% to -6.0%", true},
        {{-0.012, 0.034, 0.0}, "-1.2% to 3.4%", false},
        {{0.051}, "5.1% to 5.1%", true},
    };
    for (const Case& c : cases) {
        bool poor = !c.poor;
        EXPECT_EQ(FuelDeviationReport(c.devs, poor),
                  std::string("Deviation from measured data ranged from:\n\n") + c.report);
        EXPECT_EQ(poor, c.poor) << c.report;
    }
}

TEST(FuelModel, ReasonsAndWhatStays)
{
    RegressionObject reg;
    DriverConstraintData d = FuelData();
    d.FuelA0 = 55;
    d.MaxFuelRate = 4000;

    // Prediction off: the model is cleared, the points stay.
    DriverConstraintData off = d;
    EXPECT_EQ(BuildFuelModel(off, false, 700, 1200, reg).Text, "");
    EXPECT_EQ(off.FuelA0, 0);
    EXPECT_EQ(off.MaxFuelRate, 0);
    EXPECT_FLOAT_EQ(off.MaxSpeedFuelPoints(1).Load, 200);

    // No speed range: cleared.
    for (auto [lo, hi] : {std::pair{0.0, 1200.0}, std::pair{1000.0, 900.0}}) {
        DriverConstraintData r = d;
        EXPECT_EQ(BuildFuelModel(r, true, lo, hi, reg).Text, "Max and/or Min Speed not defined!");
        EXPECT_EQ(r.FuelA0, 0);
    }

    // Too few usable points: the model fitted to other points is no longer
    // engaged, as the user is told; the points stay.  A max-speed point
    // without load and an other-speed point without speed do not count.
    DriverConstraintData few = d;
    few.MaxSpeedFuelPoints(5) = {};
    few.MaxSpeedFuelPoints(4) = {};
    few.MaxSpeedFuelPoints(3).Load = 0;
    EXPECT_EQ(BuildFuelModel(few, true, 700, 1200, reg).Text,
              "Insufficient data per Speed Class to create fuel prediction model.");
    EXPECT_EQ(few.FuelA0, 0);
    EXPECT_EQ(few.MaxFuelRate, 0);
    EXPECT_FLOAT_EQ(few.MaxSpeedFuelPoints(2).Load, 400);
    DriverConstraintData noSpeed = d;
    noSpeed.OtherSpeedFuelPoints(2).RPM = 0;
    EXPECT_FALSE(BuildFuelModel(noSpeed, true, 700, 1200, reg).Built);
    EXPECT_EQ(noSpeed.MaxFuelRate, 0);

    // A range of one speed is a range; the maximum speed comes from it.
    DriverConstraintData flat = d;
    EXPECT_TRUE(BuildFuelModel(flat, true, 1200, 1200, reg).Built);
    EXPECT_NEAR(flat.FuelB1, -0.0001, 1e-8);

    // Every point at one speed: no speed effect to fit, no engaged model.
    DriverConstraintData same = d;
    for (int i = 1; i <= 3; ++i)
        same.OtherSpeedFuelPoints(i).RPM = 1200;
    const FuelModelOutcome out = BuildFuelModel(same, true, 700, 1200, reg);
    EXPECT_FALSE(out.Built);
    EXPECT_FALSE(out.Text.empty());
    EXPECT_EQ(same.MaxFuelRate, 0);
}

TEST(FuelModel, LargestFuelRateIsTheMaximumEvenBelowFullLoad)
{
    DriverConstraintData d = FuelData();
    d.MaxSpeedFuelPoints(2).Fuel = 9000; // an odd reading at 400 BHP
    RegressionObject reg;
    ASSERT_TRUE(BuildFuelModel(d, true, 700, 1200, reg).Built);
    EXPECT_FLOAT_EQ(d.MaxFuelRate, 9000);
}
