// Volumetric efficiency, slippage and the end power terms.
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/CylinderPerformance.h"
#include "kernel/Kernel.h"
#include "kernel/LimitBits.h"
#include "kernel/Runs.h"
#include "kernel/StageHelpers.h"
#include "testsupport/RandomUnits.h"
#include "testsupport/UnitBuilder.h"

#include <string>

using namespace zolt;
using namespace zolt::test;

namespace {

// Each test gets a fresh Kernel, since gtest builds a new fixture object per test. A test changes
// a few fields of the one cylinder or its unit, calls the compute step directly, and reads the
// result fields back.
class EndPerformance : public ::testing::Test {
protected:
    void SetUp() override
    {
        UnitBuilder(K).OneStageOneCylinder().Finish();
        SetPoint(K, 1000, 80, 100, 300);
        // Setting up the unit and point may leave bits behind; clearing both words means that a
        // bit a test finds was set by its own calls.
        K.LimitFlags = K.WarningFlags = 0;
    }
    CylinderData& C() { return K.Unit(1).Cylinders(1); }
    UnitData& U() { return K.Unit(1); }
    // Head end at ratio r, compressibility ratio zr and clearance cl.
    void HeadEnd(float r, float zr, float cl)
    {
        // The three inputs are written straight into the end, so no pressure solve is needed and
        // the expected VE can be worked out by hand. Only the head end is filled; a test that
        // reads the crank end must set its ratios first.
        C().HE.Ratio = r;
        C().HE.ZRatio = zr;
        C().HE.Clearance = cl;
        ComputeCylinderPerformance(K, 1);
    }
    Kernel K;
};

} // namespace

TEST_F(EndPerformance, SlippageByMaker)
{
    struct {
        int oem;
        float r, slip;
    } cases[] = {{0, 4, 0.035f}, {0, 3, 0.03f}, {1, 4, 0.04f}, {1, 3, 0.035f}, {3, 2, 0.0196f}, {14, 2, 0.02f}};
    // The limit 3.5 lies between the ratios 3 and 4, so both sides of it show. Code 0 takes the
    // smaller of ratio and limit, over 100: 4 gives 0.035 and 3 gives 0.03. Code 1 takes the
    // larger: 4 gives 0.04 and 3 gives 0.035. Code 14 takes the ratio alone: 2 gives 0.02.
    U().MaxRatioForVE = 3.5f;
    for (const auto& c : cases) {
        U().OEMID = c.oem;
        HeadEnd(c.r, 1, 0.05f);
        EXPECT_NEAR(C().HE.VESlippage, c.slip, 1e-6f) << c.oem << " r " << c.r;
    }
}

TEST_F(EndPerformance, IncludedSlippageReducesTheStoredEfficiency)
{
    HeadEnd(3, 1, 0.1f);
    const float ve = C().HE.VE;
    EXPECT_FLOAT_EQ(C().HE.VESlippage, 0.03f);
    // Inclusion moves the slippage from its own field into VE. With k = 1.28, ratio 3 and
    // clearance 0.1, VE is about 0.864 beforehand and 0.834 afterwards, while VESlippage drops
    // from 0.03 to 0, so a sum using both fields counts it once.
    U().IncludeSlippage = True;
    HeadEnd(3, 1, 0.1f);
    EXPECT_FLOAT_EQ(C().HE.VESlippage, 0.0f);
    EXPECT_NEAR(C().HE.VE, ve - 0.03f, 1e-6f);
}

TEST_F(EndPerformance, EfficiencyAboveMaximumIsThrottling)
{
    U().MaxVE = 0.98f;
    // At ratio 1 the clearance term vanishes and VE equals MaxVE exactly. Reaching the maximum is
    // not throttling; only a value beyond it is cut back and flagged.
    HeadEnd(1, 1, 0.1f);
    EXPECT_FLOAT_EQ(C().HE.VE, 0.98f);
    EXPECT_EQ(K.LimitFlags & LimitThrottling, 0);
    HeadEnd(1, 0.9f, 0.1f); // 0.98 - (0.9 - 1) x 0.1 = 0.99
    EXPECT_FLOAT_EQ(C().HE.VE, 0.98f);
    EXPECT_TRUE(K.LimitFlags & LimitThrottling);
}

TEST_F(EndPerformance, NegativeEfficiencyBlanksOffAtSlippagePlusOneThousandth)
{
    // 1 - (3^(1/1.28) - 1) x cl = -0.2
    const float cl = 1.2f / (std::pow(3.0f, 1 / 1.28f) - 1);
    HeadEnd(3, 1, cl);
    // The slippage at ratio 3 is 0.03, and the replacement value is 0.03 + 0.001. It stays just
    // above the slippage, so VE less slippage is still positive.
    EXPECT_NEAR(C().HE.VE, 0.031f, 1e-6f);
    // Comparing the masked word with both bits requires both to be set; testing it for nonzero
    // would pass with either one.
    EXPECT_EQ(K.LimitFlags & (LimitLowVE | LimitBlankOff), LimitLowVE | LimitBlankOff);
}

TEST_F(EndPerformance, InactiveEndReadsFullEfficiency)
{
    C().CE.Active = False;
    C().CE.Ratio = 2;
    C().CE.ZRatio = 1;
    HeadEnd(2, 1, 0.1f);
    EXPECT_FLOAT_EQ(C().CE.VE, 1.0f);
    // VEd is still derived for an inactive end, from its VE of 1: with ratio 2 it is 1 / 1.7186,
    // about 0.582.
    EXPECT_NEAR(C().CE.VEd, 1 / std::pow(2.0f, 1 / 1.28f), 1e-6f);
}

TEST_F(EndPerformance, DischargeEfficiencyCheck)
{
    U().MinDischargeVE = 0;
    HeadEnd(3, 1, 0.1f);
    // A zero minimum is replaced by 0.1 in the unit record itself, so the later calls in this test
    // check against 0.1 too. Here VEd is about 0.864 / 2.359 = 0.37, well clear of it.
    EXPECT_FLOAT_EQ(U().MinDischargeVE, 0.1f);
    EXPECT_EQ(K.WarningFlags & WarnLowDischargeVE, 0);

    // VEd = VE / r^(1/k) below 0.1: a warning below 600 RPM, a limit above.
    U().MinCalcVE = 0.01f;
    // This clearance makes VE 1 - 0.9 = 0.1 at ratio 8, and VEd about 0.1 / 5.08 = 0.02. MinCalcVE
    // was lowered to 0.01 so that VE itself passes and LimitLowVE can come only from the discharge
    // check.
    const float cl = 0.9f / (std::pow(8.0f, 1 / 1.28f) - 1);
    K.CurSpeed = 500;
    HeadEnd(8, 1, cl);
    EXPECT_TRUE(K.WarningFlags & WarnLowDischargeVE);
    EXPECT_EQ(K.LimitFlags & LimitLowVE, 0);
    // Exactly 600 already belongs to the limit side.
    K.CurSpeed = 600;
    HeadEnd(8, 1, cl);
    EXPECT_TRUE(K.LimitFlags & LimitLowVE);
}

TEST_F(EndPerformance, FrameModelSlippage)
{
    K.CurSpeed = 1000;
    // The fit is in percent, with a term in speed squared, a constant and a term in 1 / speed:
    // 4.294 + 2.755 + 0.701 = 7.75 %, a fraction of 0.0775. Combinations without a fit give 0.
    EXPECT_NEAR(ModelSlippageFraction(K, 101, 1), (4.294e-6f * 1e6f + 2.755f + 701.289f / 1000) / 100, 1e-6f);
    EXPECT_NEAR(ModelSlippageFraction(K, 102, 3), (4.815e-6f * 1e6f + 0.3065f + 966.372f / 1000) / 100, 1e-6f);
    EXPECT_FLOAT_EQ(ModelSlippageFraction(K, 102, 4), 0.0f);
    EXPECT_FLOAT_EQ(ModelSlippageFraction(K, 103, 1), 0.0f);
}

TEST_F(EndPerformance, BlankedActiveEndCarriesTheLoadAllowance)
{
    U().CylinderLoadAllowance = 7;
    K.ParasiticFactorHE(1, 1) = 2;
    // VE is set by hand, low enough for the end to count as blanked although it is active. Its
    // parasitic power is then the allowance times the factor for cylinder 1 at load step 1, 7 x 2
    // = 14, and it has no valve loss.
    C().HE.VE = 0.04f;
    ComputeCylinderPowers(K);
    EXPECT_FLOAT_EQ(C().HE.ValveLossPower, 0.0f);
    EXPECT_FLOAT_EQ(C().HE.ParasiticPower, 14.0f);
    EXPECT_GT(C().HE.GasPower, 0.0f);
}

TEST_F(EndPerformance, DeactivatedEndBypassLossFactor)
{
    C().HE.Active = False;
    C().HE.BypassUsePs = True;
    auto parasitic = [&](float rf) {
        C().HE.SuctionRfDeact = rf;
        ComputeCylinderPowers(K);
        // The loss is proportional to SuctionRfDeact, so dividing by it leaves the step factor:
        // 2.0 below 35 and 2.5 from 35 up. Code 39 uses 2.5 throughout, hence the ratio 1 further
        // down.
        return C().HE.ParasiticPower / rf;
    };
    const float at30 = parasitic(30), at40 = parasitic(40);
    EXPECT_NEAR(at40 / at30, 2.5f / 2.0f, 1e-5f);
    U().OEMID = 39;
    EXPECT_NEAR(parasitic(40) / parasitic(30), 1.0f, 1e-5f);
}

TEST_F(EndPerformance, NoGoalZeroesEveryPowerTerm)
{
    K.LimitFlags = LimitNoGoal;
    ComputeCylinderPowers(K);
    for (CylinderEndData* e : {&C().HE, &C().CE}) {
        EXPECT_EQ(e->GasPower + e->ValveLossPower + e->ParasiticPower, 0.0f);
        // The compressibility terms fall back to 1 rather than 0, which keeps formulas that divide
        // by them finite.
        EXPECT_EQ(e->Zs, 1.0f);
        EXPECT_EQ(e->ZRatio, 1.0f);
    }
}

TEST_F(EndPerformance, VolumetricTuningScalesPowerOfTheLoadStep)
{
    ComputeCylinderPowers(K);
    const float gas = C().HE.GasPower;
    // The row is a reference into the kernel, so writing it changes the next computation. Before
    // that the tuning factor is 1, which makes the first gas power the untuned baseline.
    CoefRow8& row = K.Constraints.VETuneCoef(K.KernelLoadStep);
    row(0) = 0.5f;
    row(1) = 0.5f; // factor 0.5 + 0.5 VE
    ComputeCylinderPowers(K);
    EXPECT_NEAR(C().HE.GasPower, gas * (0.5f + 0.5f * C().HE.VE), 1e-3f * gas);
}

// Over random units of every maker code and gas method, each end's
// efficiencies and power terms after a run, worked out again from the end's
// own state with the equations of the end performance.
TEST(EndPerformanceOfRuns, PowerTermsFollowFromTheEndsState)
{
    int checked = 0;
    for (unsigned seed = 1; seed <= 120; ++seed) {
        DrawnUnit d = DrawUnit(seed);
        Kernel& K = *d.Base;
        for (const Point& p : d.Points) {
            K.LimitFlags = K.WarningFlags = 0;
            // SetPoint takes only the first stage's suction temperature, so those of the later
            // stages go in separately, before the run that uses them.
            for (int s = 2; s <= K.NumStages; ++s)
                K.Unit(1).Stages(s).Ts = p.StageTsF[s];
            SetPoint(K, p.Rpm, p.Ts1F, p.PsPsig, p.PdPsig, p.LoadStep);
            RunLoadStep(K, p.LoadStep, false, false);
            // A run that stops at a limit leaves no load, and no power terms.
            if ((K.LimitFlags & LimitNoGoal) || K.LastLoad == -2e9f)
                continue;
            const UnitData& U = K.Unit(1);
            const double N = K.CurSpeed;
            for (int c = 1; c <= K.NumCylinders; ++c) {
                const CylinderData& C = U.Cylinders(c);
                const int s = C.Stage;
                if (C.Omitted || s < 1 || s > 6)
                    continue;
                const StageData& S = U.Stages(s);
                const double e = StageCorrectionFactor(K, 0, s);
                const double v = double(S.KOverKm1) / C.EfficiencyFactor;
                const double b = double(S.SG) / C.EfficiencyFactor * U.ParasiticPowerFactor;
                for (const CylinderEndData* x : {&C.HE, &C.CE}) {
                    const bool head = x == &C.HE;
                    const std::string where = "seed " + std::to_string(seed) + " maker " + std::to_string(U.OEMID)
                        + " cylinder " + std::to_string(c) + (head ? " HE" : " CE");
                    // An end drawn at full vacuum is given 0.1 psia and the
                    // ratio to it after its solve, its efficiencies left.
                    if (x->PsPsia <= 0.1f)
                        continue;
                    // The quotient needs a positive ratio and compressibility ratio; an end
                    // without them has no defined VEd to compare.
                    if (x->Ratio > 0 && x->ZRatio > 0) {
                        const double ved = x->VE / (std::pow(double(x->Ratio), double(S.InvK)) * x->ZRatio);
                        EXPECT_NEAR(x->VEd, ved, 1e-4 * std::fabs(ved) + 1e-7) << where;
                    }
                    const int m = U.OEMID;
                    // The codes excluded here do not follow the three slippage rules below. Code
                    // 3, for example, gives 0.0196 at ratio 2, where the general rule gives 0.02.
                    if (x->Active && x->BoreIn > 0 && m != 3 && m != 4 && m != 6 && m != 15 && m != 24 && m != 26
                        && m != 32 && m != 33) {
                        // The plain efficiency, less the slippage of the
                        // maker's rule when it is included, within its bounds.
                        const double R = x->Ratio;
                        const double slip = m == 1 ? std::max(R, double(U.MaxRatioForVE)) / 100
                            : m == 14              ? R / 100
                                                   : std::min(R, double(U.MaxRatioForVE)) / 100;
                        double ve = U.MaxVE - (std::pow(R, double(S.InvK)) * x->ZRatio - 1) * x->Clearance;
                        if (U.IncludeSlippage)
                            ve -= slip;
                        // The floor only ever raises VE. With slippage 0.03, a VE of -0.2 becomes
                        // 0.031, but 0.04 stays as it is even when MinCalcVE is higher.
                        if (ve >= U.MinCalcVE && ve > U.MaxVE)
                            ve = U.MaxVE;
                        else if (ve < U.MinCalcVE && slip + 0.001 > ve)
                            ve = slip + 0.001;
                        EXPECT_NEAR(x->VE, ve, 1e-4) << where;
                        EXPECT_NEAR(x->VESlippage, U.IncludeSlippage ? 0.0 : slip, 1e-6) << where;
                    }
                    const double nd = N * x->DisplacementCuFt;
                    if (x->Active && U.OEMID != 26 && x->BoreIn > 0) {
                        const double W = nd * nd * nd * x->ValveLossAdjFactor * S.SG / C.EfficiencyFactor * x->VE
                            * x->PsPsia / (double(x->TsR) * x->Zs);
                        // W serves only for its sign: the tuning cubic applies when the valve loss
                        // is positive, otherwise the factor is 1.
                        const double f = W > 0 ? EvaluateCubicA(K, x->VE, K.KernelLoadStep) : 1.0;
                        const double zr = x->ZRatio != 0 ? x->ZRatio : 1.0;
                        // The bracket with zr averages the compressibility at both ends of the
                        // stroke relative to suction: zr = 0.9 gives 0.5 / 0.9 + 0.5 = 1.056.
                        const double gas = (std::pow(double(x->Ratio), double(S.OneMinusInvK)) - 1) * N * x->HPAdjFactor
                            * x->DisplacementCuFt * x->VE * x->PsPsia * v * (0.5 / zr + 0.5) * f * e;
                        EXPECT_NEAR(x->GasPower, gas, 2e-4 * std::fabs(gas) + 1e-6) << where;
                        ++checked;
                    } else if (!x->Active && U.OEMID != 26 && U.OEMID != 7 && x->BoreIn > 0 && x->BypassUsePs
                               && x->SuctionValveAreaSqDeact > 0) {
                        const double g = x->SuctionRfDeact >= 35 || U.OEMID == 39 ? 2.5 : 2.0;
                        const double loss = head ? K.ParasiticFactorHE(c, K.KernelLoadStep)
                                                 : K.ParasiticFactorCE(c, K.KernelLoadStep);
                        const double parasitic = nd * nd * nd * g * x->ParasiticLossAdjFactor * x->SuctionRfDeact
                            * x->PsPsia / (double(x->SuctionValveAreaSqDeact) * x->Zs * x->TsR) * b * e * loss;
                        EXPECT_NEAR(x->ParasiticPower, parasitic, 2e-4 * std::fabs(parasitic) + 1e-6) << where;
                        ++checked;
                    }
                }
            }
        }
    }
    // The skips above could leave nothing to compare, and the test would then pass emptily; this
    // demands a real number of checked ends.
    EXPECT_GT(checked, 500);
}
