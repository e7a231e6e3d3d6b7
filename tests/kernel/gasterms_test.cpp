/*
 * Checks gas properties, wet gas correction, unit factors, driver derating and fuel rate against
 * numbers worked out by hand. The property functions return their value, while the Compute
 * functions write into the unit record or the driver constraints, where the tests read it. Steps
 * within a test build on each other: a field set earlier stays in force until it is overwritten,
 * so their order matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/GasTerms.h"

using namespace zolt;

namespace {
Kernel Reset()
{
    // Only unit 1 is reset; everything else keeps the values its constructor gave it.
    Kernel K;
    ResetUnitRecord(K.Unit(1), false);
    return K;
}
} // namespace

TEST(GasTerms, SpecificHeatRatioByMethod)
{
    Kernel K = Reset();
    StageData& s = K.Unit(1).Stages(2);
    s.CpCoef(0) = 8.5f;
    // The ratio is Cp / (Cp - R): 8.5 / (8.5 - 1.98586) = 1.30485. With only the constant
    // coefficient set, temperature has no effect, so 900 gives the same.
    EXPECT_NEAR(SpecificHeatRatio(K, 2, 500), 1.304854f, 1e-6);
    EXPECT_NEAR(SpecificHeatRatio(K, 2, 900), 1.304854f, 1e-6);

    // Maker codes 6, 24 and 32 take the mixed coefficients.
    s.MixCpCoef(0) = 10;
    K.Unit(1).OEMID = 24;
    EXPECT_NEAR(SpecificHeatRatio(K, 2, 500), 10 / (10 - 1.985861183), 1e-5);

    // The maker code is still 24 here, yet method 5 reads CpCoef and not the mixed set.
    // Coefficient 2 goes with suction pressure: 1.2 + 0.001 x 100 = 1.3.
    K.Unit(1).GasMethod = 5; // a fitted k in Ts, Ps, Pd
    s.CpCoef = {};
    s.CpCoef(0) = 1.2f;
    s.CpCoef(2) = 0.001f;
    s.PsFlangePsia = 100;
    EXPECT_NEAR(SpecificHeatRatio(K, 2, 500), 1.3f, 1e-6);

    K.Unit(1).GasMethod = 6;
    s.GasK = 1.27f;
    EXPECT_FLOAT_EQ(SpecificHeatRatio(K, 2, 500), 1.27f);
}

TEST(GasTerms, WaterVaporPressure)
{
    EXPECT_NEAR(WaterVaporPressure(212), 14.6906, 5e-4);
    EXPECT_NEAR(WaterVaporPressure(100), 0.94907, 5e-5);
    // Below the freezing point the function returns 0 instead of following the curve.
    EXPECT_EQ(WaterVaporPressure(31.9f), 0.0);
}

TEST(GasTerms, DryGasFractionCarriesStageOneToLaterStages)
{
    Kernel K = Reset();
    K.CurGasSet = 1;
    UnitData& u = K.Unit(1);
    u.Gas(1).Humidity = 1;
    u.Stages(1).PsFlangePsia = 100;
    u.Stages(1).TsR = 559.67f;
    CylinderData& c1 = u.Cylinders(1);
    c1.Stage = 1;
    c1.HE.PsPsia = 100;
    c1.HE.TsR = 559.67f;
    c1.CE.PsPsia = 0; // no pressure: dry
    ComputeWetGasCorrection(K, 1);
    // 559.67 degR is 100 degF, with a vapor pressure of 0.949 psia; at full humidity and 100 psia
    // the dry part is 1 - 0.949 / 100.
    EXPECT_NEAR(c1.HE.DryGasFraction, 0.99051f, 1e-5);
    EXPECT_EQ(c1.CE.DryGasFraction, 1.0f);

    // A later stage starts from stage 1's gas at its flange, whatever its
    // cylinders' ends took in.
    CylinderData& c2 = u.Cylinders(2);
    c2.Stage = 2;
    c2.HE.PsPsia = 300;
    c2.HE.TsR = 559.67f;
    c2.CE.PsPsia = 50; // wetter than stage 1's gas: keeps stage 1's value
    c2.CE.TsR = 559.67f;
    ComputeWetGasCorrection(K, 2);
    // A drier end is blended, 0.2 of stage 1's value and 0.8 of its own 1 - 0.949 / 300, giving
    // about 0.9956.
    EXPECT_NEAR(c2.HE.DryGasFraction, 0.2f * 0.99051f + 0.8f * 0.99684f, 2e-5);
    EXPECT_NEAR(c2.CE.DryGasFraction, 0.99051f, 1e-5);

    u.GasMethod = 6;
    ComputeWetGasCorrection(K, 2);
    EXPECT_EQ(c2.HE.DryGasFraction, 1.0f);
}

TEST(GasTerms, UnitFactors)
{
    Kernel K = Reset();
    UnitData& u = K.Unit(1);
    u.BasePressurePSIA = 14.65f;
    u.NumStages = 2;
    K.NumCylinders = 3;
    u.Cylinders(1).Stage = 1;
    u.Cylinders(1).LubeFactor = 1.0f;
    u.Cylinders(2).Stage = 1;
    u.Cylinders(2).LubeFactor = 0.95f;
    u.Cylinders(3).Stage = 1;
    u.Cylinders(3).LubeFactor = 0.5f;
    u.Cylinders(3).Omitted = True;
    ComputeUnitFactors(K);
    EXPECT_NEAR(u.FlowFactor, 0.0510801f, 1e-7);
    EXPECT_NEAR(u.PowerFactor, 0.00436363636f / 0.95f, 1e-9);
    EXPECT_NEAR(u.ParasiticPowerFactor, 0.012684936f * 0.00390649351f / 0.95f, 1e-9);
    // The omitted cylinder is left out of the mean: (1 + 0.95) / 2 = 0.975.
    EXPECT_FLOAT_EQ(u.Stages(1).LubeFactor, 0.975f);
    EXPECT_FLOAT_EQ(u.Stages(2).LubeFactor, 1.0f); // no cylinders
    EXPECT_EQ(K.InputDefaulted, 0);

    u.OEMID = 26;
    // Zero inputs are replaced in the record itself and reported through InputDefaulted; both end
    // up as divisors in the power factor.
    u.BasePressurePSIA = 0;
    u.MechEfficiency = 0;
    ComputeUnitFactors(K);
    EXPECT_FLOAT_EQ(u.BasePressurePSIA, 14.7f);
    EXPECT_FLOAT_EQ(u.MechEfficiency, 0.95f);
    EXPECT_EQ(K.InputDefaulted, True);
    EXPECT_NEAR(u.PowerFactor, 0.00144f / 14.7f / 0.95f, 1e-9);
}

TEST(GasTerms, DriverDerate)
{
    Kernel K = Reset();
    UnitData& u = K.Unit(1);
    u.DriverDerateMode = 1;
    u.DriverDerateCurve = 2;
    u.RatedBHP = 400;
    u.SpeedRPM = 400;
    K.AmbientTempF = 60;
    ComputeDriverPower(K);
    EXPECT_NEAR(u.TorqueFraction, 0.768409f, 1e-6);
    u.SpeedRPM = 450; // no speed derate at 440 and above
    ComputeDriverPower(K);
    EXPECT_NEAR(u.TorqueFraction, 450.0f / 440 * 345 / 400, 1e-6);
    u.AuxLoadHP = 40;
    ComputeDriverPower(K);
    // The auxiliary load is taken off as a share of the rating, 40 / 400 = 0.1, leaving about
    // 0.782.
    EXPECT_NEAR(u.TorqueFraction, 450.0f / 440 * 345 / 400 - 0.1f, 1e-6);

    u.RatedBHP = 0; // no rating: finite, without an auxiliary share
    ComputeDriverPower(K);
    EXPECT_TRUE(std::isfinite(u.TorqueFraction));

    u.DriverDerateMode = 0;
    // Mode 0 leaves an entered fraction untouched.
    u.TorqueFraction = 0.9f;
    ComputeDriverPower(K);
    EXPECT_FLOAT_EQ(u.TorqueFraction, 0.9f);
}

TEST(GasTerms, FuelUsage)
{
    Kernel K = Reset();
    DriverConstraintData& d = K.Constraints.DriverConstraints(1);
    d.FuelA0 = 100;
    d.FuelA1 = 2;
    d.FuelA2 = 0.001f;
    d.FuelB0 = 0.1f;
    d.FuelB1 = 0.0001f;
    d.MaxFuelRate = 1000;
    K.LastLoad = 500;
    K.CurSpeed = 1000;
    ComputeFuelUsage(K);
    // This comes to 100 + 1250 - 200 = 1150, so the prediction is not capped at MaxFuelRate.
    EXPECT_NEAR(d.PredictedFuelRate, 100 + 500 * (2 + 500 * 0.001f) - (0.1f + 0.1f) * 1000, 1e-2);
    K.LastLoad = -2e9f;
    ComputeFuelUsage(K);
    EXPECT_EQ(d.PredictedFuelRate, 0.0f);
    K.LastLoad = 500;
    // With all three A coefficients zero there is no fuel curve, and the result is 0 rather than
    // the negative B term.
    d.FuelA0 = d.FuelA1 = d.FuelA2 = 0;
    ComputeFuelUsage(K);
    EXPECT_EQ(d.PredictedFuelRate, 0.0f);
}
