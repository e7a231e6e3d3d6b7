// The controller-side model over the unit block: closed-form load and flow
// with the block's own Redlich-Kwong compressibility and, for two stages, an
// interstage pressure found in at most 15 Newton passes.
#include <algorithm>
#include <cmath>

#include "graphs/unitblock/UnitBlock.h"
#include "kernel/Kernel.h"
#include "kernel/MakerRules.h"

namespace zolt {

namespace {

constexpr double Third = 1.0 / 3.0;
// Stored as both load and flow of a rejected point and returned by the interstage solver when it
// fails. Callers test for a value that is not above 0.
constexpr double RuledOut = -1.0;

bool GroupA(int oem) { return oem == Maker::ArielOldVE || oem == Maker::ArielNewVE || oem == Maker::Code27; }

bool ValveCurveMaker(const UnitData& u)
{
    const int oem = u.OEMID;
    // Qor belongs here only when its SpecialControlFlags equal 2.
    return oem == Maker::Superior || oem == Maker::DresserRand || oem == Maker::Worthington || oem == Maker::Clark ||
           oem == Maker::Code27 || (oem == Maker::Qor && u.SpecialControlFlags == 2);
}

//! 1 - (u - 1) x clearance.
double BaseVE(double u, double clearance) { return 1.0 - (u - 1.0) * clearance; }

//! Load and check efficiency of a one-stage unit.
double OneStageVE(int oem, double u, double clearance, double r)
{
    // For u = 2, clearance 0.15 and r = 2 the base is 0.85. ArielOldVE gives (0.85 - 0.02 -
    // 0.0098) x 0.98 = 0.8038, the other two of GroupA 0.85 - 0.02 - 0.02 = 0.81.
    double v = BaseVE(u, clearance);
    if (GroupA(oem)) {
        v -= 0.02;
        if (oem == Maker::ArielOldVE)
            v = (v - 0.0049 * r) * 0.98;
        else
            v -= 0.01 * r;
    } else if (oem == Maker::Superior || oem == Maker::Code33) {
        v -= 0.02;
    }
    return v;
}

//! Load efficiency of a stage of a two-stage unit.
double TwoStageLoadVE(int oem, double u, double effClr, double r)
{
    if (oem == Maker::ArielNewVE)
        return 0.98 - 0.0049 * r - (u - 1.0) * effClr;
    // This is 0.98 times the ArielNewVE formula above, multiplied out: 0.98 x 0.98 = 0.9604 and
    // 0.98 x 0.0049 = 0.004802.
    if (oem == Maker::ArielOldVE || oem == Maker::Code27)
        return 0.9604 - 0.004802 * r - 0.98 * (u - 1.0) * effClr;
    const double v = BaseVE(u, effClr);
    return oem == Maker::Superior ? v - 0.02 : v;
}

//! Check efficiency of a stage of a two-stage unit.
double TwoStageCheckVE(int oem, double u, double qore, double r)
{
    const double v = BaseVE(u, qore);
    // Here all three GroupA makers use the form with the 0.98 factor, so for ArielNewVE the check
    // and load efficiencies differ even at equal clearances.
    if (GroupA(oem))
        return (v - 0.02 - 0.0049 * r) * 0.98;
    return oem == Maker::Superior ? v - 0.02 : v;
}

//! Load efficiency inside the interstage solver, at least 0.01.
double SolverVE(int oem, double u, double effClr, double r)
{
    double v;
    if (GroupA(oem))
        v = TwoStageLoadVE(oem, u, effClr, r);
    else if (oem == Maker::Superior)
        v = BaseVE(u, effClr) - 0.02;
    else
        v = 1.0 - 0.01 * r - (u - 1.0) * effClr;
    // The floor keeps a trial pressure far from the solution from producing a zero or negative
    // efficiency.
    return std::max(v, 0.01);
}

//! Gas rod loads of a stage against its limits (gauge pressures): true
//! when within them.
bool RodLoadsWithin(const UnitBlockData& b, const UnitBlockStep& step, int s, double psG, double pdG)
{
    // RL selects which ends see discharge pressure: 0 both, 1 only the AreaHE side, 2 and above
    // only the AreaCE side; the other end stays at suction. With 100 and 300 psig, AreaHE 10 and
    // AreaCE 8, RL 0 gives rlc = 3000 - 800 = 2200 and rlt = 2400 - 1000 = 1400. With RL 1, rlt
    // falls to 800 - 1000 = -200.
    const double rl = step.RL(s);
    const double ph = rl < 2.0 ? pdG : psG;
    const double pc = rl == 1.0 ? psG : pdG;
    const double rlc = ph * b.AreaHE(s) - psG * b.AreaCE(s);
    const double rlt = pc * b.AreaCE(s) - psG * b.AreaHE(s);
    return !(rlc > b.RLC(s)) && !(rlt > b.RLT(s));
}

void RuleOut(PLCPredictions& p, int n)
{
    p.PLCPredictedLoad(n) = static_cast<float>(RuledOut);
    p.PLCPredictedFlow(n) = static_cast<float>(RuledOut);
}

bool Finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

} // namespace

double PLCZFactor(const UnitBlockData& b, double P, double T)
{
    // Solves Z^3 - Z^2 + (A - B - B^2) Z - A B = 0. Shifting Z by 1/3 removes the square term,
    // which is why each branch adds Third at the end. The sign of D tells one real root from
    // three. As P goes to 0, A and B vanish, Q = -1/9 and R = 1/27, and the result is 2/3 + 1/3 =
    // 1, the ideal gas.
    const double ax = b.Ax, bx = b.Bx;
    const double B = bx * P / T;
    const double A = ax * ax * P / (T * T * std::sqrt(T));
    const double c = (A - B - B * B) / 3.0;
    const double Q = c - 1.0 / 9.0;
    const double R = (A * B - c) / 2.0 + 1.0 / 27.0;
    const double D = Q * Q * Q + R * R;
    if (D > 0.0) {
        const double s = std::sqrt(D);
        double z0 = std::cbrt(R - s) + std::cbrt(R + s);
        // 1 - 9c equals -9Q, so the amount added is 3 sqrt(-Q).
        if (z0 < 0.0 && Q < 0.0)
            z0 += std::sqrt(std::fabs(1.0 - 9.0 * c));
        const double Z = z0 + Third;
        return Z > 0.254 ? Z : 0.254;
    }
    if (D < 0.0) {
        // Three real roots (Q < 0): the largest, by the trigonometric
        // solution; the angle lies in 0..pi for either sign of R.
        const double m = std::sqrt(-Q);
        const double theta = std::acos(std::clamp(R / (m * m * m), -1.0, 1.0));
        return 2.0 * m * std::cos(theta / 3.0) + Third;
    }
    // A double root: 2 cbrt(R) and -cbrt(R); the larger one.
    const double r3 = std::cbrt(R);
    return std::max(2.0 * r3, -r3) + Third;
}

double GasKStage(const Kernel& K, int stage, double T)
{
    const Array1<float, 0, 3>& c = K.Unit(1).Stages(stage).CpCoef;
    // T is in degrees Rankine and the polynomial takes kelvin: 540 becomes 300. The constant below
    // is the gas constant in cal/(mol K), so the quotient is cp / (cp - R); a cp of 5 R gives k =
    // 1.25.
    const double x = T * 5.0 / 9.0;
    const double cp = c(0) + x * (c(1) + x * (c(2) + x * static_cast<double>(c(3))));
    return cp / (cp - 1.98586118);
}

double PLCAdjustFactor(const Kernel& K, const PLCPredictions& p, int row, double x)
{
    // Rows 1 and up are the stages' load rows; row 0 stands for the flow row, stored as 7. The
    // speed ratio is read from p, so the caller must set PLCSpeedRatio first.
    const CoefRow8& r = K.Constraints.AuxTune(1).Row(row == 0 ? 7 : row);
    const double s = p.PLCSpeedRatio;
    const double a = r(0) + x * (r(1) + x * (r(2) + x * static_cast<double>(r(3))));
    const double bb = r(4) + s * (r(5) + s * (r(6) + s * static_cast<double>(r(7))));
    // Held to 15 % either way. A neutral factor needs a0 = b0 = 1 with the rest 0; a row of zeros
    // gives 0.85.
    return std::max(std::min(a * bb, 1.15), 0.85);
}

double ValveCurveFactor(const Kernel& K, double ve)
{
    if (!ValveCurveMaker(K.Unit(1)))
        return 1.0;
    // At ve = 1 the curve gives about 0.8908.
    return ve * (2.6436095425 - ve * (1.6884295357 + 0.0632933338 * ve)) - 0.0010907914;
}

void PLCStagePrediction(const Kernel& K, const UnitBlockSet& set, PLCPredictions& p, double Ps, double Pd, double Ts,
                        int n)
{
    const UnitBlockData& b = set.UnitBlock;
    const UnitData& u = K.Unit(1);
    const UnitBlockStep& step = b.Steps(n);
    const bool dynamicK = u.Stages(1).UseDynamicGasK != 0;
    const double S = K.CurSpeed;
    const double psG = Ps - b.AtmPress, pdG = Pd - b.AtmPress;
    // With a variable k this is a first estimate at suction temperature, good enough to find Td; k
    // is then taken again at the mean of Ts and Td.
    double k = dynamicK ? GasKStage(K, 1, Ts) : b.GasK(1);

    const double R = Pd / Ps;
    const double Zs = PLCZFactor(b, Ps, Ts);
    double t = std::pow(R, 1.0 / k);
    // The same as Ts x R^(1 - 1/k). For R = 3, k = 1.25 and Ts = 540, t is 2.408 and Td about 673.
    const double Td = R * Ts / t;
    const double Zd = PLCZFactor(b, Pd, Td);
    // Only k and t are renewed; Td and Zd keep the values of the first estimate.
    if (dynamicK) {
        k = GasKStage(K, 1, (Td + Ts) / 2.0);
        t = std::pow(R, 1.0 / k);
    }
    double G = (R / t - 1.0) * S * Ps * (Zd / Zs + 1.0);
    if (dynamicK)
        G *= k / (k - 1.0);
    const double X = S * S * S * Ps / (Zs * Ts);
    const double uu = t * Zs / Zd;
    p.PLCSpeedRatio = static_cast<float>(S / b.RatedRPM);

    const int oem = u.OEMID;
    const double ve = OneStageVE(oem, uu, step.EffClr(1), R);
    const double vec = OneStageVE(oem, uu, step.Qore(1), R);
    const double F = ValveCurveFactor(K, ve);
    // The parts are a loss term that grows with the cube of speed, the compression work, and the
    // auxiliary power scaled by speed: at 900 of 1000 rpm, 30 HP counts as 27.
    const double load = X * (F * ve * step.A3Mod(1) + step.D3Mod(1)) + G * ve * step.A1Mod(1)
                        + p.PLCSpeedRatio * static_cast<double>(b.MaxAuxHP);

    // The limit tests use the check efficiency from Qore, while the load uses the one from EffClr.
    if (vec < b.MinVEe(1) || !RodLoadsWithin(b, step, 1, psG, pdG)) {
        RuleOut(p, n);
        return;
    }
    const double outLoad = load * u.GrossBHPAdj * PLCAdjustFactor(K, p, 1, R);
    const double outFlow = (vec - R / 100.0) * step.A1Mod(1) * S * Ps / (Zs * Ts) * set.StageFADJ(1) * u.GrossFlowAdj
                           * PLCAdjustFactor(K, p, 0, R);
    // A NaN passes the comparisons above, so it is caught here before it can be stored as a
    // prediction.
    if (!Finite(outLoad, outFlow)) {
        RuleOut(p, n);
        return;
    }
    p.PLCPredictedLoad(n) = static_cast<float>(outLoad);
    p.PLCPredictedFlow(n) = static_cast<float>(outFlow);
}

// Looks for the pressure Pi between the stages at which the flow F1 leaving stage 1 equals the
// flow F2 entering stage 2. What it returns is not Pi but Ps2, the stage-2 suction pressure after
// the pressure drops, or -1 on failure.
double PLCInterstagePressure(const Kernel& K, const UnitBlockSet& set, int n, double Ps, double Pd, double Ts1,
                             double Ts2, double Zs1)
{
    const UnitBlockData& b = set.UnitBlock;
    const UnitBlockStep& step = b.Steps(n);
    const UnitData& u = K.Unit(1);
    const StageData& st1 = u.Stages(1);
    const StageData& st2 = u.Stages(2);
    const int oem = u.OEMID;
    const double k1 = st1.GasK, k2 = st2.GasK;
    const double S = K.CurSpeed;
    // The factor is common to both flows and both slopes, so it cancels in the Newton step and in
    // the convergence ratio.
    const double C = 2.0 * S * 33000.0 * 0.95 / 144.0;
    const double clr1 = step.EffClr(1), clr2 = step.EffClr(2);
    // The geometric mean gives both stages the same ratio: 100 and 900 psia start at 300.
    double Pi = std::sqrt(Ps * Pd);
    // Stays at the starting ratio in every pass. It enters only the slope dF1, so it affects how
    // fast the passes converge, not where F1 equals F2.
    const double rho = std::sqrt(Pd / Ps);
    for (int pass = 0; pass < 15; ++pass) {
        const double r1 = Pi / Ps;
        const double Td1 = Ts1 * std::pow(r1, 1.0 - 1.0 / k1);
        const double k1d = st1.UseDynamicGasK ? GasKStage(K, 1, (Td1 + Ts1) / 2.0) : k1;
        const double Zd1 = PLCZFactor(b, Pi, Td1);
        const double VE1 = SolverVE(oem, std::pow(r1, 1.0 / k1d) * Zs1 / Zd1, clr1, r1);
        const double W1 = C * (1.0 - 1.0 / k1d) * step.A1Mod(1) / (Ts1 * Zs1);
        const double F1 = VE1 * Ps * W1;
        const double dF1 = (1.0 + clr1 - VE1) / k1d * W1 / (Zs1 * rho);

        const double Ps2 = (1.0 - st2.PsDropPer) * ((1.0 - st1.PdDropPer) * Pi - st1.PdDrop) - st2.PsDrop;
        // A cooler outlet temperature of 99999 makes stage 2 start from the stage-1 discharge
        // temperature plus 5 instead of Ts2.
        const double Ts2n = st1.CoolerOutTemp == 99999.0f ? Td1 + 5.0 : Ts2;
        // Drops larger than the trial pressure leave nothing to compress, and the ratio below
        // would have no meaning.
        if (!(Ps2 > 0.0))
            return RuledOut;
        const double r2 = Pd / Ps2;
        const double Td2 = Ts2n * std::pow(r2, 1.0 - 1.0 / k2);
        const double k2d = st2.UseDynamicGasK ? GasKStage(K, 2, (Td2 + Ts2n) / 2.0) : k2;
        const double Zs2 = PLCZFactor(b, Ps2, Ts2n);
        const double Zd2 = PLCZFactor(b, Pd, Td2);
        const double VE2 = SolverVE(oem, std::pow(r2, 1.0 / k2d) * Zs2 / Zd2, clr2, r2);
        const double W2 = C * (1.0 - 1.0 / k2d) * step.A1Mod(2) / (Ts2n * Zs2);
        const double F2 = VE2 * Ps2 * W2;
        const double G2 = W2 / Zs2 * (VE2 + (1.0 + clr2 - VE2) / k2d);

        // F1 above F2 raises Pi, which lowers the first flow and increases the second. dF1 holds
        // the size of the falling slope, so the two slopes add up.
        Pi += (F1 - F2) / (dF1 == 0.0 ? G2 + 1.0 : G2 + dF1);
        if (!std::isfinite(Pi) || !Finite(F1, F2))
            return RuledOut;
        // Converged when the flows agree within 0.1 %. Ps2 belongs to the pressure at which F1 and
        // F2 were computed, not to the Pi just stepped.
        if (F2 > 0.0 && std::fabs(F1 / F2 - 1.0) <= 0.001)
            return Ps2;
    }
    return RuledOut;
}

void PLCUnitPrediction(const Kernel& K, const UnitBlockSet& set, PLCPredictions& p, double Ps, double Pd, double Ts1,
                       double Ts2, int n)
{
    const UnitBlockData& b = set.UnitBlock;
    const UnitBlockStep& step = b.Steps(n);
    const UnitData& u = K.Unit(1);
    const bool dyn1 = u.Stages(1).UseDynamicGasK != 0, dyn2 = u.Stages(2).UseDynamicGasK != 0;
    const int oem = u.OEMID;
    const double S = K.CurSpeed;
    const double atm = b.AtmPress;
    double k1 = dyn1 ? GasKStage(K, 1, Ts1) : b.GasK(1);
    double k2 = dyn2 ? GasKStage(K, 2, Ts2) : b.GasK(2);
    const double Zs1 = PLCZFactor(b, Ps, Ts1);
    p.PLCSpeedRatio = static_cast<float>(S / b.RatedRPM);

    // Everything below depends on this pressure, so a failed search rules the point out before any
    // load is computed.
    const double Ps2 = PLCInterstagePressure(K, set, n, Ps, Pd, Ts1, Ts2, Zs1);
    if (!(Ps2 > 0.0)) {
        RuleOut(p, n);
        return;
    }
    const double Pd1 = Ps2 * (1.0 + b.PdDropPer(1)) + b.PdDrop(1);
    const double Ps2n = (1.0 - b.PsDropPer(2)) * Ps2 - b.PsDrop(2);
    const double r1 = Pd1 / Ps, r2 = Pd / Ps2n;
    // e1 and e2 are the temperature ratios Td / Ts of the stages. With a variable k they are
    // renewed at the mean temperature, while Td1 and Td2 keep the first estimate, also for the
    // limit tests.
    double e1 = std::pow(r1, 1.0 - 1.0 / k1);
    double e2 = std::pow(r2, 1.0 - 1.0 / k2);
    const double Td1 = e1 * Ts1, Td2 = e2 * Ts2;
    if (dyn1) {
        k1 = GasKStage(K, 1, (Td1 + Ts1) / 2.0);
        e1 = std::pow(r1, 1.0 - 1.0 / k1);
    }
    if (dyn2) {
        k2 = GasKStage(K, 2, (Td2 + Ts2) / 2.0);
        e2 = std::pow(r2, 1.0 - 1.0 / k2);
    }
    const double Zd1 = PLCZFactor(b, Pd1, Td1);
    const double Zs2 = PLCZFactor(b, Ps2n, Ts2);
    const double Zd2 = PLCZFactor(b, Pd, Td2);
    const double u1 = std::pow(r1, 1.0 / k1) * Zs1 / Zd1;
    const double u2 = std::pow(r2, 1.0 / k2) * Zs2 / Zd2;
    const double VE1 = TwoStageLoadVE(oem, u1, step.EffClr(1), r1);
    const double VE2 = TwoStageLoadVE(oem, u2, step.EffClr(2), r2);
    const double VEc1 = TwoStageCheckVE(oem, u1, step.Qore(1), r1);
    const double VEc2 = TwoStageCheckVE(oem, u2, step.Qore(2), r2);
    const double F1 = ValveCurveFactor(K, VE1), F2 = ValveCurveFactor(K, VE2);

    const double S3 = S * S * S;
    double gas1 = S * step.A1Mod(1) * Ps / Zs1 * VE1 * (e1 - 1.0) * (Zd1 + Zs1);
    if (dyn1)
        gas1 *= k1 / (k1 - 1.0);
    const double load1 = gas1 + S3 * Ps / (Zs1 * Ts1) * (F1 * VE1 * step.A3Mod(1) + step.D3Mod(1));
    double gas2 = S * step.A1Mod(2) * Ps2n / Zs2 * VE2 * (e2 - 1.0) * (Zd2 + Zs2);
    if (dyn2)
        gas2 *= k2 / (k2 - 1.0);
    const double load2 = gas2 + S3 * Ps2n / (Zs2 * Ts2) * (F2 * VE2 * step.A3Mod(2) + step.D3Mod(2));

    // Either stage can rule out the whole point. Besides temperature, stage pressure, check
    // efficiency and rod load, stage 2 also rejects a solution in which one of the stages would
    // have a pressure ratio below 1.
    const bool stage1Out = Td1 > b.MaxTdR(1) || Pd1 > b.MaxStgPressAbs(1) || VEc1 < b.MinVEe(1)
                           || !RodLoadsWithin(b, step, 1, Ps - atm, Pd1 - atm);
    const bool stage2Out = Td2 > b.MaxTdR(2) || Pd1 < Ps || Pd < Ps2n || VEc2 < b.MinVEe(2)
                           || !RodLoadsWithin(b, step, 2, Ps2n - atm, Pd - atm);
    if (stage1Out || stage2Out) {
        RuleOut(p, n);
        return;
    }
    // Each stage's load has its own tuning row and ratio. The auxiliary power is added once for
    // the unit, outside the tuning factors but inside GrossBHPAdj.
    const double outLoad = u.GrossBHPAdj
                           * (load1 * PLCAdjustFactor(K, p, 1, r1) + load2 * PLCAdjustFactor(K, p, 2, r2)
                              + p.PLCSpeedRatio * static_cast<double>(b.MaxAuxHP));
    // Computed from stage 1 alone, with the flow row of the tuning taken at the stage-1 ratio.
    const double outFlow = (VE1 - r1 / 100.0) * step.A1Mod(1) * S * Ps / (Zs1 * Ts1) * set.StageFADJ(1)
                           * PLCAdjustFactor(K, p, 0, r1);
    if (!Finite(outLoad, outFlow)) {
        RuleOut(p, n);
        return;
    }
    p.PLCPredictedLoad(n) = static_cast<float>(outLoad);
    p.PLCPredictedFlow(n) = static_cast<float>(outFlow);
}

} // namespace zolt
