// The figures of a solved point held against values worked out here, in
// double precision, from the engineering formulas alone: none of the kernel's
// routines is called to form an expected value.  The kernel's other tests
// compare the kernel with itself (another order, another road), which a slip
// in a formula that every road shares passes; these do not.
//
// The kernel works in single precision: each comparison allows a relative
// error a few times the single-precision unit round-off accumulated over the
// formula's operations (stated with each).
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "kernel/Kernel.h"
#include "kernel/Runs.h"
#include "testsupport/UnitBuilder.h"

using namespace zolt;
using namespace zolt::test;

namespace {

constexpr double QuarterPi = 0.7853982; // as the kernel's tables hold pi/4
constexpr double RankineOffset = 459.67;
// Unit factors: swept ft3/min x psia / degR to MMscfd at base conditions
// (with the base temperature / base pressure), and ft3/min x psia to BHP.
constexpr double FlowUnit = 0.00144;
constexpr double PowerUnit = 0.00436363636;
constexpr double ValveLossCoef = 0.012684936;

// Relative tolerances.  The kernel's figures of these units come within
// 2e-7 of the double-precision values: a figure read from one formula may
// differ by 1e-6 (some eight single-precision units), one built from several
// (capacity, powers, heated temperature, unit sums) by 2e-6.
constexpr double SingleTol = 1e-6;
constexpr double DerivedTol = 2e-6;

::testing::AssertionResult Near(double actual, double expected, double relTol)
{
    const double err = std::fabs(actual - expected);
    if (err <= relTol * std::fabs(expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "kernel " << actual << ", worked out " << expected << ", relative error "
                                         << err / std::fabs(expected) << " above " << relTol;
}

//! A valve-loss curve at a volumetric efficiency x (the makers that weigh
//! suction and discharge by the end's breathing).
double ValveCurve(int curve, double x)
{
    const double c = curve == 1 ? ((1113.303 - (336.912 + 308.203 * x) * x) * x - 0.543171)
                                : ((1662.487 - (1435.939 - 241.745 * x) * x) * x - 0.602126);
    return c * 0.000024161783;
}

//! One cylinder end worked out from its geometry and the end state, for a
//! gas of fixed k and the compressibilities given, with the maker's rules for slippage, VE, the
//! suction term of the capacity and valve losses (VE capped at 1, no tuning,
//! no adjustment factors, lubricated, efficiency factor 1).
struct EndOracle {
    // inputs
    double strokeIn = 0, boreIn = 0, rodIn = 0, clearance = 0;
    double valves = 4, noseIn = 2.5, rf = 5;
    bool headEnd = true;
    int maker = 0;
    // the end's state
    double N = 0, Ps = 0, Pd = 0, TsR = 0, k = 0, sg = 0;
    double maxRatioForVE = 3.5, basePsia = 14.7, baseR = 519.67;
    double zs = 1, zd = 1, zb = 1; // compressibility at suction, discharge, base
    double baseEfficiency = 0.97;  // makers 6 and 32
    double flowAdj = 1;            // the end's typed flow adjustment factor
    double kSuction = 0;           // k at suction for the discharge temperature (0: k)

    bool RatioRise() const { return maker == 6 || maker == 32 || maker == 33; }

    double ZRatio() const { return zs / zd; }

    double Area() const { return QuarterPi * (boreIn * boreIn - rodIn * rodIn); }
    //! Swept volume per revolution [ft3].
    double Displacement() const { return strokeIn * Area() / 1728.0; }
    double Ratio() const { return Pd / Ps; }
    //! Adiabatic discharge temperature [degR].
    double TdR() const { return std::pow(Ratio(), 1.0 - 1.0 / (kSuction > 0 ? kSuction : k)) * TsR; }
    //! Slippage past rings and valves, as a fraction of the displacement.
    double Slippage() const
    {
        const double R = Ratio();
        switch (maker) {
        case 1: return std::fmax(R, maxRatioForVE) / 100.0;
        case 3: return R * 0.0098;
        case 14: return R / 100.0;
        case 15: return std::pow(Ps / basePsia, 0.2) * R * 0.008;
        case 6:
        case 32:
        case 33: return 0; // in their VE forms
        case 4: {
            // Leakage past the rings and valves by the correlation of speed,
            // gas density, pressures and size, with the clearance gas's
            // exponent F (volume ratio r^F = r^(1/k) Zs / Zd).
            double F = 1.0 / k;
            if (std::fabs(ZRatio() - 1.0) > 0.001 && std::fabs(R - 1.0) > 1.001)
                F += std::log(ZRatio()) / std::log(R);
            const double J = sg * 28.964 / (TsR * zs);
            return 0.01 * ((std::pow(R, 2 * F - 1) + 1) * 0.0000217 * J * N * N +
                           F * (75 / Ps + 0.24 - 0.000027 * Ps) +
                           std::sqrt((R - 1) / J) * (10210 / boreIn + 408.5) / (N * strokeIn));
        }
        default: return std::fmin(R, maxRatioForVE) / 100.0;
        }
    }
    //! Suction VE as shown (slippage apart): the clearance gas re-expands
    //! isentropically from discharge to suction volume, r^(1/k) Zs / Zd;
    //! maker 3 takes half the slippage and 2 % off; makers 6 and 32 scale by
    //! a base efficiency less a ratio term, 33 by a term in ratio, speed and
    //! stroke.
    double VE() const
    {
        const double R = Ratio(), rk = std::pow(R, 1.0 / k);
        const double ve0 = 1.0 - (rk * ZRatio() - 1.0) * clearance;
        switch (maker) {
        case 3: return (ve0 - Slippage() / 2.0) * 0.98;
        case 6:
        case 32:
            return (1.0 - ZRatio()) * (clearance + 1.0) +
                   (baseEfficiency - (R - 1.0) / (1.691 * R + 49.57)) * (1.0 - (rk - 1.0) * clearance) * ZRatio();
        case 33: return ve0 * ((1.487e-6 * R + 2.232e-6) * N * strokeIn + 1.004 - 0.03035 * R);
        default: return ve0;
        }
    }
    double VEd() const { return VE() / (std::pow(Ratio(), 1.0 / k) * ZRatio()); }
    //! The end's capacity term, Disp (Ps - f) (VE - slippage) / (Ts Z) Zb;
    //! maker 15 takes 0.5 psi off a suction above atmospheric.
    double Capacity() const
    {
        const double f = maker == 15 ? 0.5 : 0.0;
        return flowAdj * Displacement() * (Ps - f) * (VE() - Slippage()) / (TsR * zs) * zb;
    }
    //! Flow through the end [MMscfd] at base conditions.
    double Flow() const { return N * Capacity() * baseR * FlowUnit / basePsia; }
    //! Isentropic compression power of the gas the end takes in, in the
    //! kernel's raw unit (ft3/min x psia): k/(k-1) N Disp VE Ps (r^((k-1)/k) - 1)
    //! x the mean of 1 and Zd / Zs.
    double GasPower() const
    {
        return k / (k - 1.0) * N * Displacement() * VE() * Ps * (std::pow(Ratio(), 1.0 - 1.0 / k) - 1.0) *
               (0.5 / ZRatio() + 0.5);
    }
    //! Valve-loss power, raw unit: the gas pumped through the suction and the
    //! discharge valves, (N Disp)^3 SG VE Ps / Ts x (Rf/A^2 x coefficient per
    //! side); the coefficient is fixed, or for makers 2, 4, 5, 13 and 33 read
    //! from the valve curves at the side's VE and scaled by a polynomial in VE.
    double ValveLossPower() const
    {
        const double a = valves * QuarterPi * noseIn * noseIn;
        const double nd = N * Displacement();
        const double w = nd * nd * nd * sg * VE() * Ps / (TsR * zs) * rf / (a * a);
        if (maker == 2 || maker == 4 || maker == 5 || maker == 13 || maker == 33) {
            const double ve = VE();
            const double cs = ValveCurve(headEnd ? 2 : 1, ve), cd = ValveCurve(headEnd ? 1 : 2, VEd());
            return w * (cs + cd) * (ve * (2.6436095425 - ve * (0.0632933338 * ve + 1.6884295357)) - 0.0010907914);
        }
        return w * ValveLossCoef * 2.0;
    }
};

//! The Redlich-Kwong compressibility of a gas of critical temperature tcR
//! and pressure pcPsia at p psia, t degR: the largest root of
//! Z^3 - Z^2 + (a - b - b^2) Z - a b, by Newton's method from Z = 2 (above
//! the root, where the cubic is convex, so the steps fall onto it).
double RedlichKwongRoot(double tcR, double pcPsia, double p, double t)
{
    const double a = 0.42748022 * std::pow(tcR, 2.5) / pcPsia * p / std::pow(t, 2.5);
    const double b = 0.08664035 * tcR / pcPsia * p / t;
    const double c = a - b - b * b;
    double z = 2;
    for (int i = 0; i < 100; ++i) {
        const double step = (((z - 1) * z + c) * z - a * b) / ((3 * z - 2) * z + c);
        z -= step;
        if (std::fabs(step) < 1e-15)
            break;
    }
    return z;
}

//! BHP of raw power at mechanical efficiency 0.95.
double Bhp(double raw) { return raw * PowerUnit / 0.95; }

//! Loss-heated discharge temperature of a cylinder whose two ends work: the
//! adiabatic rise scaled by (gas + valve-loss power) / gas power, weighed
//! 0.7 against 0.3 of the adiabatic value.
double LossHeatedTdR(const EndOracle& he, const EndOracle& ce)
{
    const double gas = he.GasPower() + ce.GasPower();
    const double all = gas + he.ValveLossPower() + ce.ValveLossPower();
    const double T = he.TsR + all * (he.TdR() - he.TsR) / gas;
    return 0.3 * he.TdR() + 0.7 * T;
}

// The fitted compressibility c1 + c2 T + c3 P + c4 T^2 + c5 P^2 + c6 P T,
// with its own value c7 at exactly the base conditions.
constexpr double ZFit[7] = {1.02, -2e-5, -1.5e-4, 1e-8, 2e-8, 1e-7, 0.998};

// A one-stage unit of one double-acting 10 in cylinder (2 in rod, 15 %
// clearance) on a 5 in stroke, ideal gas of SG 0.65 and k 1.28, at 1000 rpm,
// 80 degF, 100 / 300 psig, atmosphere and base 14.7 psia, 519.67 degR.
class IndependentOneStage : public ::testing::Test {
protected:
    //! The unit of maker `maker` at speed rpm and pressures ps, pd [psig],
    //! on the ideal gas or, with gasMethod 1, on the Redlich-Kwong gas of
    //! the critical constants TcR, PcPsia.
    //! With `unloading`, load step 2 takes the head end out (its valves held
    //! open to suction) and load step 3 adds a 50 in3 pocket to it.
    void Build(int maker, float rpm, int gasMethod = 0, float ps = 100, float pd = 300, bool unloading = false)
    {
        UnitBuilder b(K);
        b.Frame(5, 1200, 800).Maker(maker).Stage(1, 0.65f, 1.28f).Cylinder(1, 1, 10, 2, 0.15f);
        if (unloading)
            b.LoadSteps(3).Deactivate(2, 1, true, false).Pocket(3, 1, 50);
        b.U().GasMethod = gasMethod;
        b.U().BaseEfficiency = 0.97f;
        b.U().Gas(1).TcR = TcR;
        b.U().Gas(1).PcPSIA = PcPsia;
        // The stored Redlich-Kwong terms of the gas, and a fitted Z.
        b.U().Gas(1).RKA = static_cast<float>(std::sqrt(0.42748022 * std::pow(TcR, 2.5) / PcPsia));
        b.U().Gas(1).RKB = static_cast<float>(0.08664035 * TcR / PcPsia);
        for (int i = 1; i <= 7; ++i)
            b.U().ZFitCoef(i) = static_cast<float>(ZFit[i - 1]);
        b.Finish();
        SetPoint(K, rpm, 80, ps, pd, 1);
        for (EndOracle* e : {&he, &ce}) {
            e->strokeIn = 5;
            e->boreIn = 10;
            e->clearance = 0.15;
            e->N = rpm;
            e->Ps = ps + 14.7;
            e->Pd = pd + 14.7;
            e->TsR = 80 + RankineOffset;
            e->k = 1.28;
            e->sg = 0.65;
            e->maker = maker;
        }
        ce.rodIn = 2;
        ce.headEnd = false;
    }
    static constexpr double TcR = 360.3, PcPsia = 667.8;
    Kernel K;
    EndOracle he, ce;
};

class IndependentOneStageMakers : public IndependentOneStage, public ::testing::WithParamInterface<int> {};

} // namespace

// The solved point of the one-cylinder unit, every figure a window shows for
// it, for the general rules (maker 0) and the makers whose slippage, VE,
// capacity or valve losses differ from them on such a unit: 1 (the larger of
// ratio and MaxRatioForVE as slippage), 2 (valve curves), 3 (slippage and VE
// form), 4 (slippage correlation, valve curves, throw friction), 6 and 32
// (VE from a base efficiency, no slippage), 14 (slippage), 15 (slippage from
// the suction pressure, suction term), 33 (VE from speed and stroke, valve
// curves).
TEST_P(IndependentOneStageMakers, EveryFigureOfTheSolvedPointMatchesTheFormulas)
{
    const int maker = GetParam();
    Build(maker, 1000);
    RunLoadStep(K, 1, false, false);
    ASSERT_EQ(K.LimitFlags, 0);

    const UnitData& u = K.Unit(1);
    const StageData& st = u.Stages(1);
    const CylinderData& cy = u.Cylinders(1);
    // Stage: flange ratio and adiabatic discharge temperature.
    EXPECT_TRUE(Near(st.Ratio, he.Ratio(), SingleTol));
    EXPECT_TRUE(Near(st.TdR, he.TdR(), SingleTol));
    EXPECT_TRUE(Near(st.Zs, 1.0, 0) && Near(st.Zd, 1.0, 0) && Near(st.Zb, 1.0, 0));

    int side = 0;
    for (const CylinderEndData* e : {&cy.HE, &cy.CE}) {
        const EndOracle& o = side++ == 0 ? he : ce;
        SCOPED_TRACE(side == 1 ? "head end" : "crank end");
        EXPECT_TRUE(Near(e->DisplacementCuFt, o.Displacement(), SingleTol));
        EXPECT_TRUE(Near(e->Clearance, o.clearance, SingleTol));
        EXPECT_TRUE(Near(e->Ratio, o.Ratio(), SingleTol));
        EXPECT_TRUE(Near(e->VE, o.VE(), SingleTol));
        EXPECT_TRUE(Near(e->VESlippage, o.Slippage(), SingleTol));
        EXPECT_TRUE(Near(e->VEd, o.VEd(), SingleTol));
        EXPECT_TRUE(Near(e->Capacity, o.Capacity(), DerivedTol));
        EXPECT_TRUE(Near(e->GasPower, o.GasPower(), DerivedTol));
        EXPECT_TRUE(Near(e->ValveLossPower, o.ValveLossPower(), DerivedTol));
        EXPECT_EQ(e->ParasiticPower, 0.0f);
        // The end's discharge temperature as shown: heated by the valve
        // losses; for the makers of the pressure-ratio rule raised by 1 to 15
        // degrees above the adiabatic value.
        if (o.RatioRise()) {
            EXPECT_GE(e->TdR, o.TdR() + 1 - 1e-3);
            EXPECT_LE(e->TdR, o.TdR() + 15 + 1e-3);
        } else {
            EXPECT_TRUE(Near(e->TdR, LossHeatedTdR(he, ce), DerivedTol));
        }
    }
    const double flow = he.Flow() + ce.Flow();
    const double bhp = Bhp(he.GasPower() + ce.GasPower() + he.ValveLossPower() + ce.ValveLossPower());
    // Maker 4 counts the friction of each throw in use with the load.
    const double friction = maker == 4 ? (1000 * 8.815e-6 + 0.001264) * 1000 - 0.05 : 0;
    EXPECT_TRUE(Near(cy.BHP, bhp, DerivedTol));
    EXPECT_TRUE(Near(K.LastFlow, flow, DerivedTol));
    EXPECT_TRUE(Near(K.LastLoad, bhp + friction, DerivedTol));
}

INSTANTIATE_TEST_SUITE_P(Makers, IndependentOneStageMakers, ::testing::Values(0, 1, 2, 3, 4, 6, 14, 15, 32, 33),
                         [](const ::testing::TestParamInfo<int>& i) { return "Maker" + std::to_string(i.param); });

// The rod loads at the frame: the gas loads from the flange pressures on the
// piston areas (head end bore^2, crank end bore^2 - rod^2, gauge pressures),
// compression with the head end at discharge and the crank end at suction,
// tension the other way round.
TEST_F(IndependentOneStage, FlangeGasRodLoadsMatchTheFormula)
{
    Build(0, 1000);
    RunLoadStep(K, 1, false, false);
    ASSERT_EQ(K.LimitFlags, 0);
    const double ps = 100, pd = 300; // psig
    const double comp = pd * he.Area() - ps * ce.Area();
    const double tens = pd * ce.Area() - ps * he.Area();
    const ThrowData& th = K.Unit(1).Throws(1);
    EXPECT_TRUE(Near(th.GasLoadComp, comp, SingleTol));
    EXPECT_TRUE(Near(th.GasLoadTens, tens, SingleTol));
}

// With a connecting rod and reciprocating weights the loads come from the
// cylinder pressures over the revolution.  At 1 rpm, with 1 lb of
// reciprocating weight, the inertia (some 1e-4 lbf) and the valve losses
// (pressure drops of some 1e-6 psi) vanish: the largest gas and net loads are
// those of the dead centres, where one end has reached discharge pressure
// and the other is back at suction, that is the flange loads again.
TEST_F(IndependentOneStage, RodLoadsOverTheRevolutionReachTheFlangeLoadsAtDeadCentres)
{
    Build(0, 1);
    UnitData& u = K.Unit(1);
    u.ConRodLengthIn = 12;
    u.RecalcPistonMotion = True;
    ThrowData& th = u.Throws(1);
    th.NetRLWeight = th.PinReversalWeight = 1;
    th.RecalcInertia = True;
    RunLoadStep(K, 1, true, false);
    const double ps = 100, pd = 300; // psig
    const double comp = pd * he.Area() - ps * ce.Area();
    const double tens = pd * ce.Area() - ps * he.Area();
    EXPECT_TRUE(Near(th.GasLoadComp, comp, SingleTol));
    EXPECT_TRUE(Near(th.GasLoadTens, tens, SingleTol));
    EXPECT_TRUE(Near(th.InternalGasLoadComp, comp, DerivedTol));
    EXPECT_TRUE(Near(th.InternalGasLoadTens, tens, DerivedTol));
    EXPECT_TRUE(Near(th.NetLoadComp, comp, DerivedTol));
    EXPECT_TRUE(Near(th.NetLoadTens, tens, DerivedTol));
    EXPECT_TRUE(Near(th.PinLoadComp, comp, DerivedTol));
    EXPECT_TRUE(Near(th.PinLoadTens, tens, DerivedTol));
}

namespace {

// Two stages, one cylinder each: 13 in (2.25 in rod, 14 % clearance), then
// 9 in (2.25 in rod, 16 %); ideal gas of SG 0.65, k 1.28 and 1.27; an
// intercooler to 120 degF without pressure drop; 1000 rpm, 80 degF, 60 /
// 700 psig; the maker and a flow adjustment factor typed for the stage-1
// cylinder as the parameters give them.
struct TwoStageCase {
    int maker;
    double flowAdj;
    bool drops = false; //!< the last stage's discharge nozzle 3 % + 2 psi above the asked pressure
};

void PrintTo(const TwoStageCase& c, std::ostream* os)
{
    *os << "maker " << c.maker << ", flow factor " << c.flowAdj << (c.drops ? ", drops" : "");
}

class IndependentTwoStage : public ::testing::TestWithParam<TwoStageCase> {
protected:
    void SetUp() override
    {
        UnitBuilder b(K);
        b.Frame(5, 1200, 1500)
            .Maker(GetParam().maker)
            .Stage(1, 0.65f, 1.28f)
            .Stage(2, 0.65f, 1.27f)
            .Cylinder(1, 1, 13, 2.25f, 0.14f)
            .Cylinder(2, 2, 9, 2.25f, 0.16f);
        UnitData& u = b.U();
        u.GasMethod = 0;
        u.BaseEfficiency = 0.97f;
        u.Stages(1).CoolerOutTemp = 120;
        u.Stages(2).Ts = 120;
        u.Cylinders(1).HE.FlowAdjFactor = u.Cylinders(1).CE.FlowAdjFactor = static_cast<float>(GetParam().flowAdj);
        if (GetParam().drops) {
            u.Stages(2).PdDropPer = 0.03f;
            u.Stages(2).PdDrop = 2;
        }
        b.Finish();
        SetPoint(K, 1000, 80, 60, 700, 1);
    }
    //! The ends of stage s (1 or 2) with interstage pressure pi [psia].
    void Ends(int s, double pi, EndOracle& he, EndOracle& ce) const
    {
        for (EndOracle* e : {&he, &ce}) {
            e->strokeIn = 5;
            e->boreIn = s == 1 ? 13 : 9;
            e->clearance = s == 1 ? 0.14 : 0.16;
            e->N = 1000;
            e->Ps = s == 1 ? 60 + 14.7 : pi;
            e->Pd = s == 1 ? pi : GetParam().drops ? 714.7 / 0.97 + 2 : 714.7;
            e->TsR = Preheated(s == 1 ? 80 + RankineOffset : 120 + RankineOffset, e->Pd / e->Ps,
                               s == 1 ? 1.28 : 1.27, e->boreIn);
            e->k = s == 1 ? 1.28 : 1.27;
            e->sg = 0.65;
            e->maker = GetParam().maker;
            e->flowAdj = s == 1 ? GetParam().flowAdj : 1;
        }
        ce.rodIn = 2.25;
        ce.headEnd = false;
    }
    //! Suction temperature [degR] of a stage of ratio r: makers 3 and 14
    //! preheat the gas by a share of the adiabatic rise that grows with the
    //! bore, maker 33 a cold gas towards 100 degF.
    double Preheated(double tsR, double r, double k, double boreIn) const
    {
        switch (GetParam().maker) {
        case 3:
        case 14: return tsR + (0.002 * boreIn + 0.02) * (std::pow(r, 1 - 1 / k) * tsR - tsR);
        case 33: return tsR < 559.69 ? tsR + (559.69 - tsR) * (559.69 - tsR) / 1500 : tsR;
        default: return tsR;
        }
    }
    double StageFlow(int s, double pi) const
    {
        EndOracle he, ce;
        Ends(s, pi, he, ce);
        return he.Flow() + ce.Flow();
    }
    double StageBhp(int s, double pi) const
    {
        EndOracle he, ce;
        Ends(s, pi, he, ce);
        return Bhp(he.GasPower() + ce.GasPower() + he.ValveLossPower() + ce.ValveLossPower());
    }
    //! Maker 4 counts the friction of each throw in use with the load.
    double Friction() const { return GetParam().maker == 4 ? 2 * ((1000 * 8.815e-6 + 0.001264) * 1000 - 0.05) : 0; }
    //! ln(flow 1 / flow 2): falls as the interstage pressure rises.
    double Imbalance(double pi) const { return std::log(StageFlow(1, pi) / StageFlow(2, pi)); }
    //! The interstage pressure [psia] at which both stages pass one flow,
    //! by bisection between the flanges.
    double BalancedPressure() const
    {
        double lo = 74.7, hi = 714.7 / 0.97 + 2;
        for (int i = 0; i < 200 && hi - lo > 1e-12 * hi; ++i) {
            const double mid = 0.5 * (lo + hi);
            (Imbalance(mid) > 0 ? lo : hi) = mid;
        }
        return 0.5 * (lo + hi);
    }
    Kernel K;
};

} // namespace

// The solver balances the stages on their flows to within 0.1 %: the
// interstage pressure lies within the pressure change that moves the flows
// 0.1 % apart (the slope of ln(flow 1 / flow 2) taken here), and the flow
// and the power within 0.1 % of the balanced values.  At the interstage
// pressure the kernel settled on, every end figure is the formula's own.
// The makers that solve their stages by other roads (1, the end-level
// comparison of 3, 14 and 33 with their preheated suction) balance the same
// flows; a flow factor typed for a stage-1 cylinder enters its flow.  (Makers
// 6 and 32 preheat from the discharge temperature an earlier solution left,
// which no formula of the point gives.)
TEST_P(IndependentTwoStage, InterstagePressureFlowAndPowerMatchTheBalancedFormulas)
{
    RunLoadStep(K, 1, false, false);
    ASSERT_EQ(K.LimitFlags, 0);
    const double pi = BalancedPressure();
    const double slope = std::fabs((Imbalance(pi * 1.001) - Imbalance(pi * 0.999)) / (0.002 * pi));
    const UnitData& u = K.Unit(1);
    const double kernelPi = u.Stages(1).PdFlangePsia;
    EXPECT_NEAR(kernelPi, pi, 0.001 / slope);
    EXPECT_NEAR(u.Stages(2).PsFlangePsia, kernelPi, 1e-6 * kernelPi);
    const double flow = StageFlow(1, pi);
    EXPECT_TRUE(Near(K.LastFlow, flow, 0.001));
    EXPECT_TRUE(Near(ComputeStageFlow(K, 1), flow, 0.001));
    EXPECT_TRUE(Near(K.LastLoad, StageBhp(1, pi) + StageBhp(2, pi) + Friction(), 0.001));

    // Every end at the kernel's interstage pressure, and the two stage
    // flows within the solver's 0.1 % of each other.
    for (int s = 1; s <= 2; ++s) {
        SCOPED_TRACE(s);
        EndOracle he, ce;
        Ends(s, kernelPi, he, ce);
        // A preheat is worked out in the solver's last pass, at its pressure
        // estimate before the final correction, which moves the ratio by less
        // than the balance: the temperature comes within 1e-5; the end
        // figures are then held at the kernel's own suction temperature.
        EXPECT_TRUE(Near(u.Stages(s).TsR, he.TsR, 1e-5));
        he.TsR = ce.TsR = u.Stages(s).TsR;
        const CylinderData& cy = u.Cylinders(s);
        EXPECT_TRUE(Near(u.Stages(s).Ratio, he.Ratio(), SingleTol));
        EXPECT_TRUE(Near(u.Stages(s).TdR, he.TdR(), SingleTol));
        EXPECT_TRUE(Near(cy.HE.VE, he.VE(), SingleTol));
        EXPECT_TRUE(Near(cy.CE.VE, ce.VE(), SingleTol));
        EXPECT_TRUE(Near(cy.HE.GasPower, he.GasPower(), DerivedTol));
        EXPECT_TRUE(Near(cy.CE.ValveLossPower, ce.ValveLossPower(), DerivedTol));
        const double bhp = Bhp(he.GasPower() + ce.GasPower() + he.ValveLossPower() + ce.ValveLossPower());
        EXPECT_TRUE(Near(cy.BHP, bhp, DerivedTol));
        if (!he.RatioRise()) {
            EXPECT_TRUE(Near(cy.HE.TdR, LossHeatedTdR(he, ce), DerivedTol));
        }
        EXPECT_TRUE(Near(ComputeStageFlow(K, s), he.Flow() + ce.Flow(), DerivedTol));
    }
    EXPECT_TRUE(Near(ComputeStageFlow(K, 1), ComputeStageFlow(K, 2), 0.001));
}

INSTANTIATE_TEST_SUITE_P(Makers, IndependentTwoStage,
                         ::testing::Values(TwoStageCase{0, 1}, TwoStageCase{1, 1}, TwoStageCase{2, 1},
                                           TwoStageCase{3, 1}, TwoStageCase{4, 1}, TwoStageCase{14, 1},
                                           TwoStageCase{33, 1}, TwoStageCase{0, 1.05}, TwoStageCase{1, 0.95},
                                           TwoStageCase{14, 1.02}, TwoStageCase{0, 1, true},
                                           TwoStageCase{1, 1, true}),
                         [](const ::testing::TestParamInfo<TwoStageCase>& i) {
                             return "Maker" + std::to_string(i.param.maker) + "Flow" +
                                    std::to_string(static_cast<int>(std::lround(i.param.flowAdj * 100))) +
                                    (i.param.drops ? "Drops" : "");
                         });

namespace {

class IndependentGasMethods : public IndependentOneStage, public ::testing::WithParamInterface<int> {
protected:
    //! Z by the method at p psia, t degR.
    double Z(double p, double t) const
    {
        if (GetParam() != 5)
            return RedlichKwongRoot(TcR, PcPsia, p, t);
        if (p == 14.7 && t == 519.67)
            return ZFit[6];
        return ZFit[0] + ZFit[1] * t + ZFit[2] * p + ZFit[3] * t * t + ZFit[4] * p * p + ZFit[5] * p * t;
    }
};

} // namespace

// A real gas at 600 / 1400 psig, 80 degF (for the Redlich-Kwong gas reduced
// pressures of about 1 and 2, reduced temperature 1.5), by the Redlich-Kwong
// cubic from the critical constants (1) or from the stored terms (3), and by
// the fitted polynomial (5): the compressibilities the point shows against
// the cubic's root found here in double precision or the polynomial, and
// the end figures with them.  The kernel solves the cubic in single
// precision by Cardano's form, which loses digits to cancellation: its Z is
// held to 1e-5, and the figures that take Z in, to 1e-5 (2e-5 for capacity
// and valve loss).
TEST_P(IndependentGasMethods, CompressibilitiesAndTheFiguresThatTakeThemIn)
{
    Build(0, 1000, GetParam(), 600, 1400);
    const UnitData& u = K.Unit(1);
    RunLoadStep(K, 1, false, false);
    ASSERT_EQ(K.LimitFlags, 0);
    constexpr double ZTol = 1e-5;
    const double zb = Z(14.7, 519.67);
    const double zs = Z(he.Ps, he.TsR);
    const double zd = Z(he.Pd, he.TdR());
    ASSERT_LT(zs, 0.97); // a real gas
    const StageData& st = u.Stages(1);
    EXPECT_TRUE(Near(st.Zb, zb, ZTol));
    EXPECT_TRUE(Near(st.Zs, zs, ZTol));
    EXPECT_TRUE(Near(st.Zd, zd, ZTol));
    EXPECT_TRUE(Near(st.TdR, he.TdR(), SingleTol));
    for (EndOracle* o : {&he, &ce}) {
        o->zs = zs;
        o->zd = zd;
        o->zb = zb;
    }
    const CylinderData& cy = u.Cylinders(1);
    int side = 0;
    for (const CylinderEndData* e : {&cy.HE, &cy.CE}) {
        const EndOracle& o = side++ == 0 ? he : ce;
        SCOPED_TRACE(side == 1 ? "head end" : "crank end");
        EXPECT_TRUE(Near(e->Zs, zs, ZTol));
        EXPECT_TRUE(Near(e->Zd, zd, ZTol));
        EXPECT_TRUE(Near(e->VE, o.VE(), ZTol));
        EXPECT_TRUE(Near(e->VEd, o.VEd(), ZTol));
        EXPECT_TRUE(Near(e->Capacity, o.Capacity(), 2 * ZTol));
        EXPECT_TRUE(Near(e->GasPower, o.GasPower(), ZTol));
        EXPECT_TRUE(Near(e->ValveLossPower, o.ValveLossPower(), 2 * ZTol));
        EXPECT_TRUE(Near(e->TdR, LossHeatedTdR(he, ce), ZTol));
    }
    EXPECT_TRUE(Near(K.LastFlow, he.Flow() + ce.Flow(), 2 * ZTol));
    EXPECT_TRUE(
        Near(K.LastLoad, Bhp(he.GasPower() + ce.GasPower() + he.ValveLossPower() + ce.ValveLossPower()), ZTol));
}

INSTANTIATE_TEST_SUITE_P(Methods, IndependentGasMethods, ::testing::Values(1, 3, 5),
                         [](const ::testing::TestParamInfo<int>& i) { return "Method" + std::to_string(i.param); });

// Unloading: a head end held open to suction takes no gas in and does no
// compression, but pumps gas through its valves and back, (N Disp)^3 x 2 x
// Rf Ps / (A^2 Ts Z) x SG in BHP by the fixed coefficient; the crank end
// carries that loss into its discharge temperature.  A pocket adds its
// volume to the head end's clearance.
TEST_F(IndependentOneStage, UnloadedEndAndPocketMatchTheFormulas)
{
    Build(0, 1000, 0, 100, 300, true);
    const UnitData& u = K.Unit(1);
    const CylinderData& cy = u.Cylinders(1);

    SetPoint(K, 1000, 80, 100, 300, 2);
    RunLoadStep(K, 2, false, false);
    ASSERT_EQ(K.LimitFlags, 0);
    {
        SCOPED_TRACE("head end unloaded");
        const double a = 4 * QuarterPi * 2.5 * 2.5;
        const double nd = 1000 * he.Displacement();
        const double parasitic = nd * nd * nd * 2 * 5 * he.Ps / (a * a * he.TsR) * 0.65 * ValveLossCoef *
                                 0.00390649351 / 0.95;
        EXPECT_EQ(cy.HE.VE, 1.0f);
        EXPECT_EQ(cy.HE.Ratio, 1.0f);
        EXPECT_EQ(cy.HE.VEd, 1.0f);
        EXPECT_EQ(cy.HE.Capacity, 0.0f);
        EXPECT_EQ(cy.HE.GasPower, 0.0f);
        EXPECT_EQ(cy.HE.ValveLossPower, 0.0f);
        EXPECT_TRUE(Near(cy.HE.ParasiticPower, parasitic, DerivedTol));
        EXPECT_TRUE(Near(cy.CE.VE, ce.VE(), SingleTol));
        EXPECT_TRUE(Near(cy.CE.Capacity, ce.Capacity(), DerivedTol));
        EXPECT_TRUE(Near(K.LastFlow, ce.Flow(), DerivedTol));
        // The crank end's temperature: its adiabatic rise scaled by all its
        // losses, the unloaded end's in raw units at 95 %, over its gas power.
        const double losses = parasitic / (PowerUnit / 0.95) * 0.95 + ce.GasPower() + ce.ValveLossPower();
        const double t = ce.TsR + losses * (ce.TdR() - ce.TsR) / ce.GasPower();
        EXPECT_TRUE(Near(cy.CE.TdR, 0.3 * ce.TdR() + 0.7 * t, DerivedTol));
        const double bhp = Bhp(ce.GasPower() + ce.ValveLossPower()) + parasitic;
        EXPECT_TRUE(Near(cy.BHP, bhp, DerivedTol));
        EXPECT_TRUE(Near(K.LastLoad, bhp, DerivedTol));
    }

    SetPoint(K, 1000, 80, 100, 300, 3);
    RunLoadStep(K, 3, false, false);
    ASSERT_EQ(K.LimitFlags, 0);
    {
        SCOPED_TRACE("head-end pocket");
        he.clearance = 0.15 + 50 / (he.Displacement() * 1728);
        EXPECT_TRUE(Near(cy.HE.Clearance, he.clearance, SingleTol));
        EXPECT_TRUE(Near(cy.HE.VE, he.VE(), SingleTol));
        EXPECT_TRUE(Near(cy.HE.Capacity, he.Capacity(), DerivedTol));
        EXPECT_TRUE(Near(cy.HE.GasPower, he.GasPower(), DerivedTol));
        EXPECT_TRUE(Near(K.LastFlow, he.Flow() + ce.Flow(), DerivedTol));
        EXPECT_TRUE(Near(K.LastLoad, Bhp(he.GasPower() + ce.GasPower() + he.ValveLossPower() + ce.ValveLossPower()),
                         DerivedTol));
        EXPECT_TRUE(Near(cy.CE.TdR, LossHeatedTdR(he, ce), DerivedTol));
    }
}

// Maker 4's slippage correlation with a real gas: the clearance gas's
// exponent takes in ln(Zs / Zd) / ln r (ratio 2.3, above the 2.001 from which
// the correlation counts it), and the density Zs.
TEST_F(IndependentOneStage, Maker4SlippageOfARedlichKwongGas)
{
    Build(4, 1000, 1, 600, 1400);
    RunLoadStep(K, 1, false, false);
    ASSERT_EQ(K.LimitFlags, 0);
    for (EndOracle* o : {&he, &ce}) {
        o->zs = RedlichKwongRoot(TcR, PcPsia, he.Ps, he.TsR);
        o->zd = RedlichKwongRoot(TcR, PcPsia, he.Pd, he.TdR());
        o->zb = RedlichKwongRoot(TcR, PcPsia, 14.7, 519.67);
    }
    ASSERT_GT(std::fabs(he.ZRatio() - 1), 0.001);
    const CylinderData& cy = K.Unit(1).Cylinders(1);
    constexpr double ZTol = 1e-5;
    EXPECT_TRUE(Near(cy.HE.VESlippage, he.Slippage(), ZTol));
    EXPECT_TRUE(Near(cy.CE.VESlippage, ce.Slippage(), ZTol));
    EXPECT_TRUE(Near(cy.HE.Capacity, he.Capacity(), 2 * ZTol));
    EXPECT_TRUE(Near(cy.CE.ValveLossPower, ce.ValveLossPower(), 2 * ZTol));
    EXPECT_TRUE(Near(K.LastFlow, he.Flow() + ce.Flow(), 2 * ZTol));
}

namespace {

//! The rod loads of a throw carrying one double-acting cylinder over the
//! revolution, at crank angles 0, step, .., 360: the slider-crank piston
//! travel, polytropic re-expansion and compression in each end with the
//! exponent and the effective clearance that reproduce the end's VE net of
//! its slippage, the valve pressure losses by the velocity head of the gas,
//! and the reciprocating inertia.
struct ThrowOracle {
    double strokeIn = 5, conRodIn = 12, N = 1000, atm = 14.7, sg = 0.65;
    double netWeight = 300, pinWeight = 320, unbalanced = 0;
    int step = 5, minReversal = 15;
    struct End {
        double area, ps, pd, ts, td, n, c, sCoef, dCoef;
    } end[2];

    //! End e (0 head, 1 crank) from the end oracle: its VE and slippage.
    void SetEnd(int e, const EndOracle& o)
    {
        End& x = end[e];
        const double d2 = o.boreIn * o.boreIn - o.rodIn * o.rodIn;
        x.area = d2 * QuarterPi;
        x.ps = o.Ps;
        x.pd = o.Pd;
        x.ts = o.TsR;
        const double r = o.Ratio();
        x.td = o.TsR * std::pow(r, 1 - 1 / o.k);
        // Z nearly equal at both sides is taken as Zs = 1.001 Zd, so that
        // the exponent below stays finite for an ideal gas.
        const double zs = std::fabs(o.zs / o.zd - 1) < 0.001 ? 1.001 * o.zd : o.zs;
        x.n = std::log(r) / std::log(std::pow(r, 1 / o.k) * zs / o.zd);
        const double loss = o.Slippage(); // VE cap 1: nothing more
        x.c = loss / (std::pow(r, 1 / x.n) - 1) + o.clearance;
        const double g = d2 / (o.noseIn * o.noseIn * o.valves);
        x.sCoef = g * g * o.Ps * o.rf / (o.TsR * zs);
        x.dCoef = g * g * o.Pd * o.rf / (x.td * o.zd);
    }
    double Deg(int a) const { return a * 0.017453292; }
    double Lambda() const { return strokeIn / (2 * conRodIn); }
    //! Piston travel from head-end dead centre, fraction of the stroke.
    double Travel(int a) const
    {
        const double s = std::sin(Deg(a)), l = Lambda();
        return (1 - std::sqrt(1 - l * l * s * s)) * conRodIn / strokeIn + (1 - std::cos(Deg(a))) * 0.5;
    }
    //! Velocity head per unit valve-loss coefficient [psi]: 8.0917323e-8 x
    //! SG x (piston speed ft/min, 5 % on the primary term)^2.
    double Head(int a) const
    {
        const double s = std::sin(Deg(a)), l = Lambda();
        const double v = (std::sin(2 * Deg(a)) * l / 2 / std::sqrt(1 - l * l * s * s) + s * 1.05) * strokeIn * 0.2618;
        return N * N * sg * 8.0917323e-8 * v * v;
    }
    //! Gauge pressure of end e at angle a.
    double Pressure(int e, int a) const
    {
        const End& x = end[e];
        const double travel = e == 0 ? Travel(a) : 1 - Travel(a);
        const bool compressing = (e == 0) == (a > 180);
        double p;
        if (compressing)
            p = std::fmin(x.ps * std::pow((x.c + 1) / (travel + x.c), x.n), x.pd + Head(a) * x.dCoef);
        else
            p = std::fmax(x.pd * std::pow(x.c / (x.c + travel), x.n), x.ps - Head(a) * x.sCoef);
        return p - atm;
    }
    double GasForce(int a) const { return Pressure(0, a) * end[0].area - Pressure(1, a) * end[1].area; }
    double Inertia(int a, double w) const
    {
        return strokeIn / 70414.00767 * ((unbalanced + w) * std::cos(Deg(a)) + Lambda() * std::cos(2 * Deg(a)) * w);
    }
    double Net(int a) const { return N * N * Inertia(a, netWeight) - GasForce(a); }
    double Pin(int a) const { return N * N * Inertia(a, pinWeight) - GasForce(a); }

    struct Loads {
        double netComp = -1e30, netTens = -1e30, gasComp = -1e30, gasTens = -1e30, pinComp = -1e30,
               pinTens = -1e30;
        int revComp = 0, revTens = 0;
    };
    //! The loads; `weighted`: the gas loads (and with them the net loads)
    //! from each end's flange pressure weighed 1 to 2.75 against the
    //! extreme pressure of its card, without inertia.
    Loads Evaluate(bool weighted = false) const
    {
        Loads r;
        double high[2] = {-1e30, -1e30}, low[2] = {1e30, 1e30};
        for (int a = 0; a <= 360; a += step) {
            r.netComp = std::fmax(r.netComp, -Net(a));
            r.netTens = std::fmax(r.netTens, Net(a));
            r.gasComp = std::fmax(r.gasComp, GasForce(a));
            r.gasTens = std::fmax(r.gasTens, -GasForce(a));
            r.pinComp = std::fmax(r.pinComp, -Pin(a));
            r.pinTens = std::fmax(r.pinTens, Pin(a));
            for (int e = 0; e < 2; ++e) {
                high[e] = std::fmax(high[e], Pressure(e, a) + atm);
                low[e] = std::fmin(low[e], Pressure(e, a) + atm);
            }
        }
        if (weighted) {
            double hi[2], lo[2];
            for (int e = 0; e < 2; ++e) {
                hi[e] = (end[e].pd + 2.75 * high[e]) / 3.75 - atm;
                lo[e] = (end[e].ps + 2.75 * low[e]) / 3.75 - atm;
            }
            r.gasComp = r.netComp = hi[0] * end[0].area - lo[1] * end[1].area;
            r.gasTens = r.netTens = hi[1] * end[1].area - lo[0] * end[0].area;
        }
        // Degrees of the revolution in tension and in compression at the
        // pin, from the first change of sign on; a spell shorter than the
        // minimum reversal does not count.
        auto sign = [&](int a, int prev) {
            const double p = Pin(a % 360);
            return p > 0 ? 1 : p < 0 ? -1 : prev;
        };
        int prev = sign(0, 1), start = -1;
        for (int a = step; a <= 360 && start < 0; a += step) {
            const int s = sign(a, prev);
            if (s != prev)
                start = (a + step) % 360;
            prev = s;
        }
        if (start <= 0)
            return r;
        int last = sign(start, 1);
        for (int a = start; a <= start + 360 - step; a += step) {
            const int s = sign(a, last);
            if (s != last) {
                if (last == 1 && r.revTens < minReversal)
                    r.revTens = 0;
                if (last == -1 && r.revComp < minReversal)
                    r.revComp = 0;
            } else {
                (s == 1 ? r.revTens : r.revComp) += step;
            }
            last = s;
        }
        return r;
    }
};

} // namespace

namespace {

class IndependentRodLoads : public IndependentOneStage, public ::testing::WithParamInterface<int> {};

} // namespace

// The rod loads of the one-cylinder throw at 1000 rpm with a 12 in
// connecting rod and 300 / 320 lb of reciprocating weight (net / pin
// reversal), every kind the throw shows, against the revolution worked out
// here: for the general rules (maker 0), and for maker 14, whose gas and net
// loads weigh the flange pressures against the cards' extremes.  The kernel's
// extremes come within 2e-7 of these: held to 2e-6 of the load; the degrees
// of reversal exactly.
TEST_P(IndependentRodLoads, RodLoadsAndReversalOverTheRevolutionMatchTheModel)
{
    const int maker = GetParam();
    Build(maker, 1000);
    UnitData& u = K.Unit(1);
    u.ConRodLengthIn = 12;
    u.MinReversalDeg = 15;
    u.OppositeForceFraction = 0.25f;
    u.RecalcPistonMotion = True;
    ThrowData& th = u.Throws(1);
    th.NetRLWeight = 300;
    th.PinReversalWeight = 320;
    th.RecalcInertia = True;
    RunLoadStep(K, 1, false, false);
    ASSERT_EQ(K.LimitFlags, 0);

    ThrowOracle o;
    o.SetEnd(0, he);
    o.SetEnd(1, ce);
    const ThrowOracle::Loads l = o.Evaluate(maker == 14);
    constexpr double Tol = DerivedTol;
    EXPECT_TRUE(Near(th.NetLoadComp, l.netComp, Tol));
    EXPECT_TRUE(Near(th.NetLoadTens, l.netTens, Tol));
    EXPECT_TRUE(Near(th.InternalGasLoadComp, l.gasComp, Tol));
    EXPECT_TRUE(Near(th.InternalGasLoadTens, l.gasTens, Tol));
    EXPECT_TRUE(Near(th.PinLoadComp, l.pinComp, Tol));
    EXPECT_TRUE(Near(th.PinLoadTens, l.pinTens, Tol));
    EXPECT_EQ(th.ReversalDegComp, l.revComp);
    EXPECT_EQ(th.ReversalDegTens, l.revTens);
    EXPECT_GE(l.revComp, 15);
    EXPECT_GE(l.revTens, 15);
}

INSTANTIATE_TEST_SUITE_P(Makers, IndependentRodLoads, ::testing::Values(0, 14),
                         [](const ::testing::TestParamInfo<int>& i) { return "Maker" + std::to_string(i.param); });

// A k that follows the temperature, from the gas's molar heat capacity
// Cp = 8 + 0.004 T [cal/mol K] (T in kelvin), k = Cp / (Cp - R): the
// discharge temperatures take the k of the suction gas, the efficiencies and
// powers the k at the mean of suction and discharge temperatures.
TEST_F(IndependentOneStage, TemperatureDependentKMatchesTheHeatCapacity)
{
    Build(0, 1000);
    StageData& st = K.Unit(1).Stages(1);
    st.UseDynamicGasK = True;
    st.CpCoef(0) = 8;
    st.CpCoef(1) = 0.004f;
    SetPoint(K, 1000, 80, 100, 300, 1);
    RunLoadStep(K, 1, false, false);
    ASSERT_EQ(K.LimitFlags, 0);
    const auto kAt = [](double tR) {
        const double cp = 8 + 0.004 * tR * 5 / 9;
        return cp / (cp - 1.985861183);
    };
    const double kS = kAt(he.TsR);
    for (EndOracle* o : {&he, &ce})
        o->kSuction = kS;
    const double kM = kAt((he.TsR + he.TdR()) / 2);
    for (EndOracle* o : {&he, &ce})
        o->k = kM;
    EXPECT_TRUE(Near(st.SuctionGasK, kS, SingleTol));
    EXPECT_TRUE(Near(st.GasK, kM, SingleTol));
    EXPECT_TRUE(Near(st.TdR, he.TdR(), SingleTol));
    const CylinderData& cy = K.Unit(1).Cylinders(1);
    int side = 0;
    for (const CylinderEndData* e : {&cy.HE, &cy.CE}) {
        const EndOracle& o = side++ == 0 ? he : ce;
        SCOPED_TRACE(side == 1 ? "head end" : "crank end");
        EXPECT_TRUE(Near(e->VE, o.VE(), SingleTol));
        EXPECT_TRUE(Near(e->Capacity, o.Capacity(), DerivedTol));
        EXPECT_TRUE(Near(e->GasPower, o.GasPower(), DerivedTol));
        EXPECT_TRUE(Near(e->TdR, LossHeatedTdR(he, ce), DerivedTol));
    }
    EXPECT_TRUE(Near(K.LastFlow, he.Flow() + ce.Flow(), DerivedTol));
    EXPECT_TRUE(
        Near(K.LastLoad, Bhp(he.GasPower() + ce.GasPower() + he.ValveLossPower() + ce.ValveLossPower()), DerivedTol));
}

// Pressure drops: the stage's nozzles lie 2 % + 1 psi below the suction and
// 3 % + 2 psi above the discharge the point asks for (discharge = asked /
// (1 - 3 %) + 2), and each end's valves 1 % + 0.5 psi and 2 % + 1 psi
// beyond the nozzles in the same way.  The stage's ratio is the nozzles',
// the ends' figures and the flange rod loads are the ends' own.
TEST_F(IndependentOneStage, PressureDropsMatchTheFormulas)
{
    Build(0, 1000);
    UnitData& u = K.Unit(1);
    StageData& st = u.Stages(1);
    st.PsDropPer = 0.02f;
    st.PsDrop = 1;
    st.PdDropPer = 0.03f;
    st.PdDrop = 2;
    for (CylinderEndData* e : {&u.Cylinders(1).HE, &u.Cylinders(1).CE}) {
        e->PsDropPer = 0.01f;
        e->PsDrop = 0.5f;
        e->PdDropPer = 0.02f;
        e->PdDrop = 1;
    }
    SetPoint(K, 1000, 80, 100, 300, 1);
    RunLoadStep(K, 1, false, false);
    ASSERT_EQ(K.LimitFlags, 0);
    const double psFlange = 0.98 * 114.7 - 1, pdFlange = 314.7 / 0.97 + 2;
    const double ps = 0.99 * psFlange - 0.5, pd = pdFlange / 0.98 + 1;
    EXPECT_TRUE(Near(st.PsFlangePsia, psFlange, SingleTol));
    EXPECT_TRUE(Near(st.PdFlangePsia, pdFlange, SingleTol));
    EXPECT_TRUE(Near(st.Ratio, pdFlange / psFlange, SingleTol));
    for (EndOracle* o : {&he, &ce}) {
        o->Ps = ps;
        o->Pd = pd;
    }
    const CylinderData& cy = u.Cylinders(1);
    int side = 0;
    for (const CylinderEndData* e : {&cy.HE, &cy.CE}) {
        const EndOracle& o = side++ == 0 ? he : ce;
        SCOPED_TRACE(side == 1 ? "head end" : "crank end");
        EXPECT_TRUE(Near(e->PsPsia, ps, SingleTol));
        EXPECT_TRUE(Near(e->PdPsia, pd, SingleTol));
        EXPECT_TRUE(Near(e->Ratio, o.Ratio(), SingleTol));
        EXPECT_TRUE(Near(e->VE, o.VE(), SingleTol));
        EXPECT_TRUE(Near(e->Capacity, o.Capacity(), DerivedTol));
        EXPECT_TRUE(Near(e->GasPower, o.GasPower(), DerivedTol));
    }
    EXPECT_TRUE(Near(K.LastFlow, he.Flow() + ce.Flow(), DerivedTol));
    const ThrowData& th = u.Throws(1);
    EXPECT_TRUE(Near(th.GasLoadComp, (pd - 14.7) * he.Area() - (ps - 14.7) * ce.Area(), SingleTol));
    EXPECT_TRUE(Near(th.GasLoadTens, (pd - 14.7) * ce.Area() - (ps - 14.7) * he.Area(), SingleTol));
}
