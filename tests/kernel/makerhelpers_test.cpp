#include <gtest/gtest.h>

#include "kernel/MakerHelpers.h"

using namespace zolt;

TEST(MakerHelpers, PressureBands)
{
    struct Case {
        float p, v;
    } cases[] = {{14.9f, 0}, {15, 1}, {29.9f, 1}, {30, 2}, {100, 3}, {200, 4},
                 {300, 5}, {500, 6}, {800, 7}, {999.9f, 7}, {1000, 8}, {5000, 8}};
    for (const Case& c : cases)
        EXPECT_EQ(ValueByPressureBand(c.p, 1, 2, 3, 4, 5, 6, 7, 8), c.v) << c.p;
}

TEST(MakerHelpers, OEMCorrectionFactor)
{
    EXPECT_NEAR(OEMCorrectionFactor(12), 0.969697f, 1e-6);
    EXPECT_FLOAT_EQ(OEMCorrectionFactor(10), 0.96385545f);
    EXPECT_FLOAT_EQ(OEMCorrectionFactor(8), 0.96385545f);
}

TEST(MakerHelpers, CoolerPressureDrop)
{
    Kernel K;
    K.Unit(1).Stages(1).Zd = 0.95f;
    // An estimate without tube data leaves the line another cooler set.
    K.CoolerWarning = True;
    EXPECT_FLOAT_EQ(EstimateCoolerPressureDrop(K, 0.65f, 20, 2, 20, 1, 250, 120, 500, 5, 0.05f, 1, 0.2f), 25.0f);
    EXPECT_EQ(K.CoolerWarning, True);
    EXPECT_EQ(EstimateCoolerPressureDrop(K, 0.65f, 0, 2, 20, 1, 250, 120, 500, 5, 0, 1, 0.2f), 0.0f);
    EXPECT_EQ(K.CoolerWarning, True);
    K.CoolerWarning = False;

    // A flow above 1000 is read as scfd.
    const float mm = EstimateCoolerPressureDrop(K, 0.65f, 20, 2, 20, 1, 250, 120, 500, 5, 0, 1, 0.2f);
    const float scfd = EstimateCoolerPressureDrop(K, 0.65f, 20, 2, 20, 1, 250, 120, 500, 5e6f, 0, 1, 0.2f);
    EXPECT_GT(mm, 0.0f);
    EXPECT_LT(mm, 100.0f);
    EXPECT_FLOAT_EQ(mm, scfd);
    EXPECT_EQ(K.CoolerWarning, False);

    // A tiny cooler: the estimate is capped at 20 % with the warning.
    EXPECT_FLOAT_EQ(EstimateCoolerPressureDrop(K, 0.65f, 1, 8, 40, 0.5f, 250, 120, 500, 50, 0, 1, 0.2f), 100.0f);
    EXPECT_EQ(K.CoolerWarning, True);

    // The estimate keeps the mass velocity, the friction terms and the drop
    // in double precision (only the area, viscosity, nozzle velocity and
    // density are held in single precision): to the last bit of the result.
    const struct {
        float SG, tubes, passes, lengthFt, od, inF, outF, psia, flow, Zd, drop;
    } sized[] = {
        {0.65f, 60, 4, 36, 1, 250, 112, 1207, 12.2f, 0.8f, 13.1499643f},
        {0.65f, 59, 2, 40, 1.25f, 294, 92, 433, 50.7f, 0.85f, 33.2199516f},
    };
    for (const auto& c : sized) {
        K.Unit(1).Stages(1).Zd = c.Zd;
        EXPECT_EQ(EstimateCoolerPressureDrop(K, c.SG, c.tubes, c.passes, c.lengthFt, c.od, c.inF, c.outF,
                                                   c.psia, c.flow, 0, 1, 0.2f),
                        c.drop)
            << c.flow;
    }

    // No compressibility: 2 % of the pressure.
    K.Unit(1).Stages(1).Zd = 0;
    EXPECT_FLOAT_EQ(EstimateCoolerPressureDrop(K, 0.65f, 20, 2, 20, 1, 250, 120, 500, 5, 0, 1, 0.2f), 10.0f);
}

TEST(MakerHelpers, StageRelationCode)
{
    Kernel K;
    UnitData& u = K.Unit(1);
    u.NumCylinders = 3;
    u.Cylinders(1) = {};
    u.Cylinders(2).Stage = 1;
    u.Cylinders(2).Throw = 2;
    u.Cylinders(3).Stage = 2;
    u.Cylinders(3).Throw = 2;
    u.Cylinders(3).NoHeatingAllowance = True;
    EXPECT_EQ(StageRelationCode(K, 2), 2);
    u.Cylinders(2).Stage = 4;
    EXPECT_EQ(StageRelationCode(K, 2), 3);
    u.Cylinders(2).Throw = 1;
    EXPECT_EQ(StageRelationCode(K, 2), 1);
    EXPECT_EQ(StageRelationCode(K, 1), 1); // no tandem section on stage 1
    // The section sits behind the cylinder before it on its throw, also when
    // another throw's cylinder is numbered between them.
    u.Cylinders(1).Stage = 1;
    u.Cylinders(1).Throw = 2;
    EXPECT_EQ(StageRelationCode(K, 2), 2);
    u.Cylinders(1).Stage = 5;
    EXPECT_EQ(StageRelationCode(K, 2), 3);
    u.NumCylinders = 0;
    EXPECT_EQ(StageRelationCode(K, 2), 1);
}

TEST(MakerHelpers, SideStreamFraction)
{
    Kernel K;
    Array1<float, 1, 9>& c = K.Unit(1).Stages(1).MethodCoef;
    c(1) = 0.1f;
    c(2) = 0.001f;
    c(3) = 0.0002f;
    c(5) = 0.001f; // rational form: b1 multiplies T
    const float P = 200, T = 600;
    EXPECT_NEAR(SideStreamFraction(K, 1, P, T), (0.1f + 0.2f + 0.12f) / 1.6f, 1e-6);
    c(1) = 1.7f; // (1.7 + 0.32) / 1.6 = 1.26 -> 0.99
    EXPECT_FLOAT_EQ(SideStreamFraction(K, 1, P, T), 0.99f);
    c(1) = -0.5f;
    EXPECT_FLOAT_EQ(SideStreamFraction(K, 1, P, T), 0.0f);
    c = {};
    c(1) = 0.1f;
    c(4) = 1e-6f; // b0 set: the polynomial form
    EXPECT_NEAR(SideStreamFraction(K, 1, P, T), 0.1f + 1e-6f * P * T, 1e-6);
}
