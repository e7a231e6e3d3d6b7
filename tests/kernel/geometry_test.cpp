#include <gtest/gtest.h>

#include "kernel/CylinderGeometry.h"

using namespace zolt;

namespace {
// One stage, one double-acting cylinder: bore 10, rod 2, stroke 5.
Kernel OneCylinder()
{
    Kernel K;
    ResetUnitRecord(K.Unit(1), false);
    K.NumStages = 1;
    K.NumCylinders = 1;
    K.Unit(1).StrokeIn = 5;
    CylinderData& c = K.Unit(1).Cylinders(1);
    c.Stage = 1;
    c.HE.BoreIn = 10;
    c.CE.BoreIn = 10;
    c.CE.RodIn = 2;
    return K;
}
} // namespace

TEST(CylinderGeometry, AreasAndDisplacement)
{
    Kernel K = OneCylinder();
    CylinderData& c = K.Unit(1).Cylinders(1);
    c.HE.RodIn = 2;
    ComputeCylinderAreas(K);
    EXPECT_FLOAT_EQ(c.HE.NetDiaSq, 96.0f);
    EXPECT_NEAR(c.HE.DisplacementCuFt, 0.2181662f, 1e-7);

    // Bore equal to the rod: the head end keeps a tiny area, the crank end none.
    c.HE.RodIn = 10;
    c.CE.RodIn = 10;
    ComputeCylinderAreas(K);
    EXPECT_FLOAT_EQ(c.HE.NetDiaSq, 1e-7f);
    EXPECT_FLOAT_EQ(c.CE.NetDiaSq, 0.0f);
    EXPECT_FLOAT_EQ(c.CE.DisplacementCuFt, 0.0f);
}

TEST(CylinderGeometry, PocketClearance)
{
    CylinderEndData e;
    e.HasVVCP = True;
    e.VVCPStrokeIn = 6;
    e.VVCPVolumeIn3 = 100;
    e.VVCPIncrementIn = 0.25f;
    e.VVCPMinStrokeIn = 0.5f;
    e.VVCPMaxStrokeIn = 5;
    e.DisplacementCuFt = 1.0f / 1728.0f * 100.0f; // 100 in3 swept
    e.LoadStepClearance = 0.1f;
    struct Case {
        float open, x;
    } cases[] = {
        {0.55f, 3.25f / 6}, // 3.3 in rounds down to 3.25 in
        {0.05f, 0.5f / 6},  // 0.3 in raised to the minimum
        {1.0f, 5.0f / 6},   // 6 in limited to the maximum
    };
    for (const Case& c : cases)
        EXPECT_NEAR(VVCPClearanceAt(e, c.open), c.x + 0.1f, 1e-6) << c.open;

    // A minimum stop between two increments is not undercut by the rounding:
    // 0.3 in stays 0.3 in, not 0.25 in; above it the increments hold.
    e.VVCPMinStrokeIn = 0.3f;
    EXPECT_NEAR(VVCPClearanceAt(e, 0.05f), 0.3f / 6 + 0.1f, 1e-6);
    EXPECT_NEAR(VVCPClearanceAt(e, 0.01f), 0.3f / 6 + 0.1f, 1e-6);
    EXPECT_NEAR(VVCPClearanceAt(e, 0.55f), 3.25f / 6 + 0.1f, 1e-6);
    e.VVCPMinStrokeIn = 0.5f;

    e.VVCPMaxStrokeIn = 0; // the opening is used as it is
    EXPECT_NEAR(VVCPClearanceAt(e, 0.05f), 0.05f + 0.1f, 1e-6);
    e.DisplacementCuFt = 0;
    EXPECT_EQ(VVCPClearanceAt(e, 0.5f), 0.0f);
    e.HasVVCP = False;
    EXPECT_FLOAT_EQ(VVCPClearanceAt(e, 0.5f), 0.1f);
}

// The hundreds digit of the entered stroke is the pocket type, not inches: a
// type-1 pocket of 3 in entered as 103 opens fully at 100 %.
TEST(CylinderGeometry, PocketStrokeWithoutItsTypeDigit)
{
    CylinderEndData e;
    e.HasVVCP = True;
    e.VVCPVolumeIn3 = 100;
    e.VVCPMaxStrokeIn = 3;
    e.DisplacementCuFt = 1.0f / 1728.0f * 100.0f; // 100 in3 swept
    const struct {
        float entered, stroke;
        int type;
    } cases[] = {{3, 3, 0}, {103, 3, 1}, {203.5f, 3.5f, 2}, {99.5f, 99.5f, 0}, {300, 300, 0}};
    for (const auto& c : cases) {
        e.VVCPStrokeIn = c.entered;
        EXPECT_EQ(VVCPTypeOfStroke(c.entered), c.type) << c.entered;
        EXPECT_FLOAT_EQ(VVCPStroke(e), c.stroke) << c.entered;
    }
    e.VVCPStrokeIn = 103;
    EXPECT_NEAR(VVCPClearanceAt(e, 1.0f), 1.0f, 1e-6);
    EXPECT_NEAR(VVCPClearanceAt(e, 0.5f), 0.5f, 1e-6);
}

TEST(CylinderGeometry, ComputeVVCPClearanceSetsBothEnds)
{
    Kernel K = OneCylinder();
    ComputeCylinderAreas(K);
    CylinderData& c = K.Unit(1).Cylinders(1);
    c.HE.LoadStepClearance = 0.12f;
    c.CE.HasVVCP = True;
    c.CE.VVCPStrokeIn = 4;
    c.CE.VVCPVolumeIn3 = 50;
    c.CE.VVCPOpenFraction = 0.5f;
    c.CE.LoadStepClearance = 0.15f;
    ComputeVVCPClearance(K, 1);
    EXPECT_FLOAT_EQ(c.HE.Clearance, 0.12f);
    EXPECT_NEAR(c.CE.Clearance, 0.5f * 50 / (c.CE.DisplacementCuFt * 1728) + 0.15f, 1e-6);
    ComputeVVCPClearance(K, 11); // no such cylinder: nothing happens
}

TEST(CylinderGeometry, AreaTermAndFractions)
{
    EXPECT_NEAR(AreaTermSquared(2, 3), 199.8595f, 1e-3);
    EXPECT_EQ(AreaTermSquared(0, 3), 1.0f);
    struct Case {
        float in, out;
    } cases[] = {{5, 0.05f}, {0.3f, 0.3f}, {3000, 0.3f}, {700000, 0}, {0.5f, 0.5f}};
    for (const Case& c : cases) {
        float x = c.in;
        EXPECT_FLOAT_EQ(NormalizeFraction(x), c.out) << c.in;
        EXPECT_FLOAT_EQ(x, c.out);
    }
}

TEST(CylinderGeometry, StageAveragesAndSweptVolume)
{
    Kernel K = OneCylinder();
    K.NumCylinders = 3;
    K.NumStages = 2;
    K.CurSpeed = 1000;
    UnitData& u = K.Unit(1);
    u.Cylinders(2) = u.Cylinders(1);
    u.Cylinders(2).HE.BoreIn = 8;
    u.Cylinders(3) = u.Cylinders(1);
    u.Cylinders(3).Stage = 2;
    u.Cylinders(3).HE.BoreIn = 6;
    ComputeCylinderAreas(K);
    for (int c = 1; c <= 3; ++c) {
        u.Cylinders(c).HE.Clearance = 0.1f;
        u.Cylinders(c).CE.Clearance = 0.2f;
    }
    // Stage 2's only cylinder is deactivated on both ends.
    u.Cylinders(3).HE.Active = False;
    u.Cylinders(3).CE.Active = False;
    ApplyCylinderUnloading(K);

    const CylinderData& c1 = u.Cylinders(1);
    const CylinderData& c2 = u.Cylinders(2);
    const float d = c1.HE.DisplacementCuFt + c1.CE.DisplacementCuFt + c2.HE.DisplacementCuFt + c2.CE.DisplacementCuFt;
    const float cd = 0.1f * (c1.HE.DisplacementCuFt + c2.HE.DisplacementCuFt) + 0.2f * (c1.CE.DisplacementCuFt + c2.CE.DisplacementCuFt);
    EXPECT_NEAR(u.Stages(1).ActiveDisplacementCuFt, d, 1e-6);
    EXPECT_NEAR(u.Stages(1).AvgClearance, cd / d, 1e-6);
    EXPECT_FLOAT_EQ(u.Stages(1).AvgBoreIn, 9.0f);
    EXPECT_EQ(u.Stages(2).AvgClearance, 0.0f);
    EXPECT_EQ(u.Stages(2).ActiveDisplacementCuFt, 0.0f);
    EXPECT_FLOAT_EQ(u.Stages(2).AvgBoreIn, 6.0f);

    EXPECT_NEAR(StageSweptVolumeRate(K, 1), 1000 * d, 1e-2);
    EXPECT_EQ(StageSweptVolumeRate(K, 2), 0.0f);
    // A tandem section counts the ends with discharge valves, active or not.
    u.Cylinders(3).NoHeatingAllowance = True;
    u.Cylinders(3).HE.DischargeValves = 2;
    EXPECT_NEAR(StageSweptVolumeRate(K, 2), 1000 * u.Cylinders(3).HE.DisplacementCuFt, 1e-3);
}

// A gas pocket's stroke entry of 100 or 200 is a type digit with no stroke:
// the opening is used as it stands, as the whole entry gives it with the
// maximum of 100 the analysis sets.
TEST(CylinderGeometry, GasPocketEntryHasNoStrokeToLimit)
{
    CylinderEndData e;
    e.HasVVCP = True;
    e.VVCPVolumeIn3 = 100;
    e.VVCPMaxStrokeIn = 100;
    e.DisplacementCuFt = 1.0f / 1728.0f * 100.0f; // 100 in3 swept
    e.LoadStepClearance = 0.1f;
    for (float entry : {100.0f, 200.0f})
        for (float open : {0.0f, 0.35f, 1.0f}) {
            e.VVCPStrokeIn = entry;
            EXPECT_NEAR(VVCPClearanceAt(e, open), open + 0.1f, 1e-6) << entry << " " << open;
        }
}
