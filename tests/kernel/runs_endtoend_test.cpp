// One-stage, two-cylinder unit with three load steps, run at one operating
// point and checked against a hand calculation of capacity and power.
#include <gtest/gtest.h>

#include <cmath>

#include "testsupport/UnitBuilder.h"
#include "kernel/Runs.h"

using namespace zolt;
using namespace zolt::test;

namespace {

// The hand calculation, written from the engineering formulas with an ideal
// gas (Z = 1), default maker rules and no drops, tuning or adjustments.
struct Hand {
    static constexpr double pi4 = 0.7853982;
    double stroke = 5, N = 1000, k = 1.28, sg = 0.65;
    double Ps = 100 + 14.7, Pd = 300 + 14.7, Ts = 80 + 459.67;
    double baseP = 14.7, baseT = 519.67, mechEff = 0.95;
    double Rf = 5, valves = 4, nose = 2.5;

    double R() const { return Pd / Ps; }
    // Swept volume per revolution [ft3] of a piston of net area bore^2 - rod^2.
    double Disp(double bore, double rod) const { return stroke * pi4 * (bore * bore - rod * rod) / 1728; }
    // Suction VE: 1 - (r^(1/k) - 1) Cl; slippage min(r, 3.5)/100 taken off in the capacity.
    double VE(double cl) const { return 1 - (std::pow(R(), 1 / k) - 1) * cl; }
    double Slip() const { return std::fmin(R(), 3.5) / 100; }
    // Capacity of one end [MMscfd] = N Disp Ps (VE - slip) / Ts x Tb 0.00144 / Pb.
    double Flow(double disp, double cl) const
    {
        return N * disp * Ps * (VE(cl) - Slip()) / Ts * baseT * 0.00144 / baseP;
    }
    // Compression power of one end [BHP]: (r^((k-1)/k) - 1) N Disp VE Ps k/(k-1),
    // times 0.00436363636 / mechanical efficiency.
    double GasBHP(double disp, double cl) const
    {
        return (std::pow(R(), 1 - 1 / k) - 1) * N * disp * VE(cl) * Ps * k / (k - 1) * 0.00436363636 / mechEff;
    }
    // Valve loss of one end [BHP]: (N Disp)^3 SG VE Ps / Ts x 0.012684936 (Rf/A^2 suction +
    // Rf/A^2 discharge), A = n pi/4 d^2, same unit factor as the gas power.
    double ValveBHP(double disp, double cl) const
    {
        const double a = valves * pi4 * nose * nose;
        const double nd = N * disp;
        return nd * nd * nd * sg * VE(cl) * Ps / Ts * 0.012684936 * (2 * Rf / (a * a)) * 0.00436363636 / mechEff;
    }
    double EndBHP(double disp, double cl) const { return GasBHP(disp, cl) + ValveBHP(disp, cl); }
    // A deactivated end unloaded to suction pumps gas through its valves:
    // (N Disp)^3 x 2 x Rf Ps / (A^2 Ts) x SG x 0.012684936 x 0.00390649351 / mechanical efficiency.
    double ParasiticBHP(double disp) const
    {
        const double a = valves * pi4 * nose * nose;
        const double nd = N * disp;
        return nd * nd * nd * 2 * Rf * Ps / (a * a * Ts) * sg * 0.012684936 * 0.00390649351 / mechEff;
    }
};

class OneStageUnit : public ::testing::Test {
protected:
    void SetUp() override
    {
        UnitBuilder(K)
            .OneStageTwoCylinders()
            .LoadSteps(3)
            .Deactivate(2, 1, true, false)
            .Pocket(3, 2, 50)
            .Finish();
        SetPoint(K, 1000, 80, 100, 300, 1);
    }
    Kernel K;
    Hand h;
};

} // namespace

TEST_F(OneStageUnit, CapacityAndPowerAgreeWithHandCalculationForEveryLoadStep)
{
    const double d1he = h.Disp(10, 0), d1ce = h.Disp(10, 2), d2he = h.Disp(8, 0), d2ce = h.Disp(8, 2);
    const double pocketCl = 50 / (d2he * 1728) + 0.12;

    struct Expect {
        double flow, load;
    } expect[4] = {
        {},
        {h.Flow(d1he, 0.15) + h.Flow(d1ce, 0.15) + h.Flow(d2he, 0.12) + h.Flow(d2ce, 0.12),
         h.EndBHP(d1he, 0.15) + h.EndBHP(d1ce, 0.15) + h.EndBHP(d2he, 0.12) + h.EndBHP(d2ce, 0.12)},
        {h.Flow(d1ce, 0.15) + h.Flow(d2he, 0.12) + h.Flow(d2ce, 0.12),
         h.ParasiticBHP(d1he) + h.EndBHP(d1ce, 0.15) + h.EndBHP(d2he, 0.12) + h.EndBHP(d2ce, 0.12)},
        {h.Flow(d1he, 0.15) + h.Flow(d1ce, 0.15) + h.Flow(d2he, pocketCl) + h.Flow(d2ce, 0.12),
         h.EndBHP(d1he, 0.15) + h.EndBHP(d1ce, 0.15) + h.EndBHP(d2he, pocketCl) + h.EndBHP(d2ce, 0.12)},
    };

    RunAllLoadSteps(K);
    for (int ls = 1; ls <= 3; ++ls) {
        SCOPED_TRACE(ls);
        const LoadStepResult& r = K.LoadStepResults(ls);
        EXPECT_EQ(r.Flags, 0);
        EXPECT_NEAR(r.Flow, expect[ls].flow, 0.005 * expect[ls].flow);
        EXPECT_NEAR(r.Load, expect[ls].load, 0.005 * expect[ls].load);
    }
    // A single run of each load step gives the same point.
    for (int ls = 1; ls <= 3; ++ls) {
        SCOPED_TRACE(ls);
        SetPoint(K, 1000, 80, 100, 300, ls);
        RunLoadStep(K, ls, false, false);
        EXPECT_EQ(K.LimitFlags, 0);
        EXPECT_NEAR(K.LastFlow, expect[ls].flow, 0.005 * expect[ls].flow);
        EXPECT_NEAR(K.LastLoad, expect[ls].load, 0.005 * expect[ls].load);
    }
}

TEST_F(OneStageUnit, RepeatedLoadComputationGivesTheSameLoadAndTemperatures)
{
    RunLoadStep(K, 2, false, false);
    const float load = K.LastLoad;
    const float td = K.Unit(1).Cylinders(1).CE.TdR;
    EXPECT_FLOAT_EQ(ComputeUnitLoad(K), load);
    EXPECT_FLOAT_EQ(ComputeUnitLoad(K), load);
    EXPECT_FLOAT_EQ(K.Unit(1).Cylinders(1).CE.TdR, td);
}
