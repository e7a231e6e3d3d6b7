/*
 * Rates both ends of a cylinder and then prices them. An end's suction VE starts from the
 * re-expansion of its clearance gas, is corrected and limited by the maker's rule, and is then
 * divided by R^(1/k) x ZR to give the discharge VE. The power pass reads both efficiencies back
 * from the end records, so ComputeCylinderPerformance has to run before ComputeCylinderPowers.
 * Results stay in the end records of unit 1, while limits and warnings are only ORed into the
 * kernel's flag words.
 */
#include "kernel/CylinderPerformance.h"
#include "kernel/MakerRules.h"

#include "kernel/Kernel.h"
#include "kernel/LimitBits.h"
#include "kernel/RatioPower.h"
#include "kernel/StageHelpers.h"

#include <cmath>

namespace zolt {

namespace {

float PowF(float x, float y)
{
    return static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y)));
}

void DischargeVE(Kernel& K, CylinderData& C, const float rk[2]);

// Slippage fraction C of an active end by the maker's rule (maker code 4 is
// handled by the caller).
float MakerSlippage(const UnitData& U, const Kernel& K, const CylinderEndData& e, bool headEnd, int s)
{
    // The rules take the ratio itself as a percentage: R = 3 gives about 0.03.
    const float R = e.Ratio;
    switch (static_cast<Maker>(U.OEMID)) {
    case Maker::Marlow:
        // MaxRatioForVE acts as a floor here and as a cap in the default case. With a setting of
        // 4, R = 3 gives 0.04 here and 0.03 there.
        return std::fmax(R, U.MaxRatioForVE) / 100.0f;
    case Maker::ArielOldVE:
        return R * 0.0098f;
    case Maker::ArielNewVE:
        return R / 100.0f;
    case Maker::CooperBessemer:
        // At base pressure the power is 1 and C is 0.008 R. It grows slowly: 32 times the base
        // pressure only doubles it.
        return PowF(e.PsPsia / U.BasePressurePSIA, 0.2f) * R * 0.008f;
    case Maker::Dunmore:
        // The stage relation raises the head end's slippage only, between 1 % and 8 %: R = 3 with
        // a relation of 2 gives 0.06, with a relation of 3 the 0.09 is cut to 0.08.
        if (headEnd && s > 1 && K.StageRelation(s) > 1.0f)
            return std::fmin(0.08f, std::fmax(1.0f, R * K.StageRelation(s)) / 100.0f);
        return std::fmax(1.0f, R) / 100.0f;
    default:
        return std::fmin(R, U.MaxRatioForVE) / 100.0f;
    }
}

// rk is R^(1/k) of the end.
void EndPerformance(Kernel& K, int c, int s, CylinderEndData& e, bool headEnd, float rk)
{
    UnitData& U = K.Unit(1);
    const StageData& S = U.Stages(s);
    // An inactive end leaves here with VE 1, its VESlippage and the limit flags untouched.
    // DischargeVE still processes it afterwards.
    if (!e.Active) {
        e.VE = 1.0f;
        return;
    }
    const float R = e.Ratio;
    const float ZR = e.ZRatio;
    const float Cl = e.Clearance;
    const float N = K.CurSpeed;
    float lower = U.MinCalcVE;
    float C;
    if (U.OEMID == Maker::DresserRand) {
        lower = 0.01f;
        // The frame model codes take precedence over the general correlation. That one needs the
        // logarithm of ZR, so a ZR of 0 gets a flat 1 % instead.
        if (U.SpecialControlFlags >= 101 && U.SpecialControlFlags <= 106)
            C = ModelSlippageFraction(K, U.SpecialControlFlags, s);
        else if (ZR == 0.0f)
            C = 0.01f;
        else
            C = Maker4SlippageFraction(S.SG, S.InvK, e.Ratio, e.ZRatio, e.Zs, e.TsR, e.PsPsia, e.BoreIn, N, U.StrokeIn);
    } else {
        C = MakerSlippage(U, K, e, headEnd, s);
    }

    // Gas left in the clearance expands by rk x ZR before fresh gas can enter. With MaxVE 1, rk
    // 2.2, ZR 1 and Cl 0.15 this leaves 1 - 1.2 x 0.15 = 0.82.
    const float ve0 = U.MaxVE - (rk * ZR - 1.0f) * Cl;
    float ve;
    switch (static_cast<Maker>(U.OEMID)) {
    case Maker::ArielOldVE:
        // Half the slippage comes off here whatever IncludeSlippage says: ve0 = 0.82 and R = 3 (C
        // = 0.0294) give 0.789.
        ve = (ve0 - C / 2.0f) * 0.98f;
        break;
    case Maker::KvtGemini:
    case Maker::Code32: {
        // The formula below stands for the whole efficiency, so C is cleared to make the common
        // slippage step further down do nothing.
        C = 0.0f;
        e.VESlippage = 0.0f;
        const float F = U.MaxVE - (rk - 1.0f) * Cl;
        // At ZR = 1 the first term vanishes and only the corrected BaseEfficiency times F is left.
        // At R = 3 the correction is 2 / 54.64, about 0.037.
        ve = (1.0f - ZR) * (Cl + 1.0f) + (U.BaseEfficiency - (R - 1.0f) / (1.691f * R + 49.57f)) * F * ZR;
        break;
    }
    case Maker::Code33:
        C = 0.0f;
        // The clearance part starts from 1, not from MaxVE. The factor rises with speed times
        // stroke and falls with the ratio: R = 3 and N x stroke = 6000 give about 0.953.
        ve = (1.0f - (rk * ZR - 1.0f) * Cl)
            * ((1.487e-6f * R + 2.232e-6f) * N * U.StrokeIn + 1.004f - 0.03035f * R);
        break;
    default:
        ve = ve0;
        break;
    }

    // Slippage is either taken off ve or handed on in VESlippage, never both, so that a reader of
    // the two does not count it twice.
    if (U.IncludeSlippage) {
        ve -= C;
        e.VESlippage = 0.0f;
    } else {
        e.VESlippage = C;
    }

    // A ve exactly at the lower limit passes unflagged.
    if (ve >= lower && ve > U.MaxVE) {
        K.LimitFlags |= LimitThrottling;
        ve = U.MaxVE;
    } else if (ve < lower) {
        K.LimitFlags |= LimitLowVE;
        // A low ve is kept as long as it exceeds the slippage by 0.001; only below that is it
        // lifted and flagged as blanked off. With C = 0.03, a ve of 0.10 stays, while 0.02 becomes
        // 0.031.
        if (C + 0.001f > ve) {
            K.LimitFlags |= LimitBlankOff;
            ve = C + 0.001f;
        }
    }
    e.VE = ve;
    (void)c;
}

} // namespace

void ComputeCylinderPerformance(Kernel& K, int c)
{
    UnitData& U = K.Unit(1);
    CylinderData& C = U.Cylinders(c);
    const int s = C.Stage;
    // A cylinder without a valid stage keeps whatever its ends held before.
    if (s < 1 || s > 6)
        return;
    const StageData& S = U.Stages(s);
    // R^(1/k) of each end serves its efficiency and its discharge efficiency.
    const float rk[2] = {RatioPower(K, C.HE.Ratio, S.InvK), RatioPower(K, C.CE.Ratio, S.InvK)};
    if (U.OEMID == Maker::BetaCurves) {
        // The curve is the whole efficiency: no slippage comes off it, not
        // even one that another maker's rule left in the end.
        int i = 0;
        for (CylinderEndData* e : {&C.HE, &C.CE}) {
            // w is the clearance loss term of the usual formula, here the variable of a quadratic
            // fit. The result is not clamped and raises no flag of its own.
            const float w = e->Clearance * (rk[i++] - 1.0f);
            e->VE = S.MethodCoef(7) + S.MethodCoef(8) * w + S.MethodCoef(9) * w * w;
            e->VESlippage = 0.0f;
        }
    } else {
        EndPerformance(K, c, s, C.HE, true, rk[0]);
        EndPerformance(K, c, s, C.CE, false, rk[1]);
    }
    // Has to come last, since it divides the VE just stored.
    DischargeVE(K, C, rk);
}

void ComputeDischargeVE(Kernel& K, int c)
{
    UnitData& U = K.Unit(1);
    CylinderData& C = U.Cylinders(c);
    const int s = C.Stage;
    if (s < 1 || s > 6)
        return;
    // This entry reuses the VE already in the ends and recomputes only R^(1/k) from their present
    // ratios.
    const float invK = U.Stages(s).InvK;
    const float rk[2] = {RatioPower(K, C.HE.Ratio, invK), RatioPower(K, C.CE.Ratio, invK)};
    DischargeVE(K, C, rk);
}

namespace {

void DischargeVE(Kernel& K, CylinderData& C, const float rk[2])
{
    UnitData& U = K.Unit(1);
    int i = 0;
    // The order head end, crank end must match the order of rk.
    for (CylinderEndData* e : {&C.HE, &C.CE}) {
        const float eRk = rk[i++];
        // Converts the suction volume to discharge conditions: VE 0.82 with rk 2.2 and ZR 1 gives
        // 0.373. A ratio that is not positive would spoil the division and yields 0, which fails a
        // positive minimum below.
        if (e->Ratio > 0.0f && e->ZRatio > 0.0f)
            e->VEd = e->VE / (eRk * e->ZRatio);
        else
            e->VEd = 0.0f;
        // Zero means not set. The default is written into the unit record and so stays in force
        // for later calls.
        if (U.MinDischargeVE == 0.0f)
            U.MinDischargeVE = 0.1f;
        if (e->VEd < U.MinDischargeVE) {
            // The same shortfall is a limit at 600 rpm and above, or for this maker at any speed,
            // but only a warning on slower units.
            if (K.CurSpeed >= 600.0f || U.OEMID == Maker::DresserRand)
                K.LimitFlags |= LimitLowVE;
            else
                K.WarningFlags |= WarnLowDischargeVE;
        }
    }
}

} // namespace

float ModelSlippageFraction(Kernel& K, int modelCode, int stage)
{
    // Codes or stages without coefficients below keep three zeros and return 0.
    float c = 0, b = 0, a = 0;
    switch (modelCode) {
    case 101:
        c = 4.294e-6f, b = 701.289f, a = 2.755f;
        break;
    case 102:
        if (stage == 1)
            c = 4.25e-6f, b = 813.825f, a = 1.108f;
        else if (stage == 2)
            c = 3.939e-6f, b = 728.372f, a = 0.4748f;
        else if (stage == 3)
            c = 4.815e-6f, b = 966.372f, a = 0.3065f;
        break;
    case 105:
        c = 3.349e-6f, b = 1031.84f, a = 0.5095f;
        break;
    case 106:
        c = 3.13e-6f, b = 1232.93f, a = 0.3132f;
        break;
    default:
        break;
    }
    const float N = K.CurSpeed;
    // Dropping the b / N term keeps the result finite at zero speed; with b set, N must not be 0.
    // Code 101 at 1000 rpm gives (4.294 + 2.755 + 0.701) / 100 = 0.0775.
    if (b == 0.0f)
        return (c * N * N + a) / 100.0f;
    return (c * N * N + a + b / N) / 100.0f;
}

float EvaluateCubicA(Kernel& K, float x, int ls)
{
    // Load step 0 passes and is looked up like the others; an index beyond the table gives the
    // neutral factor 1.
    if (ls < 0 || ls > 150)
        return 1.0f;
    return CubicA(K.Constraints.VETuneCoef(ls), x);
}

float EvaluateCubicB(Kernel& K, float x, int ls)
{
    if (ls < 0 || ls > 150)
        return 1.0f;
    return CubicB(K.Constraints.VETuneCoef(ls), x);
}

namespace {

float LossFactor(const Kernel& K, bool headEnd, int c, int ls)
{
    if (c < 0 || c > 10 || ls < 0 || ls > 150)
        return 1.0f;
    return headEnd ? K.ParasiticFactorHE(c, ls) : K.ParasiticFactorCE(c, ls);
}

void ActiveEndPower(Kernel& K, CylinderEndData& e, bool headEnd, float N, float d, float u, float v)
{
    const UnitData& U = K.Unit(1);
    const float R = e.Ratio;
    // A ZR of 0 counts as 1, so the mean compressibility factor 0.5 / ZR + 0.5 stays finite. For
    // ZR = 0.9 it is 1.056.
    const float ZR = e.ZRatio != 0.0f ? e.ZRatio : 1.0f;
    if (U.OEMID == Maker::BetaCurves)
        e.GasPower = N * e.DisplacementCuFt * e.VE * e.PsPsia;
    else
        e.GasPower = (RatioPower(K, R, u) - 1.0f) * N * e.HPAdjFactor * e.DisplacementCuFt * e.VE * e.PsPsia * v
            * (0.5f / ZR + 0.5f);

    const float nd = N * e.DisplacementCuFt;
    // Pressure drop goes with the square of flow and power with one flow more, hence the cube:
    // doubling the speed multiplies W by eight.
    const float W = nd * nd * nd * e.ValveLossAdjFactor * d * e.VE * e.PsPsia / (e.TsR * e.Zs);
    // Written as a negation so that a NaN lands here too. The gas power leaves without the load
    // step tuning.
    if (!(W > 0.0f)) {
        e.ValveLossPower = 0.0f;
        e.ParasiticPower = U.CylinderLoadAllowance;
        return;
    }
    const float Rs = e.SuctionRf / e.SuctionValveAreaSq;
    const float Rd = e.DischargeRf / e.DischargeValveAreaSq;
    // The curve numbers swap between the ends: the head end's suction and the crank end's
    // discharge share curve 2.
    const float Cs = TypeCurveValue(headEnd ? 2 : 1, e.VE);
    const float Cd = TypeCurveValue(headEnd ? 1 : 2, e.VEd);
    const ValveLossRule rule = RulesOf(U.OEMID).valveLoss;
    float vl;
    if (rule == ValveLossRule::CurvesOnFlag && U.SpecialControlFlags == 2) {
        vl = W * (Cd * Rd + Rs * Cs);
    } else if (rule == ValveLossRule::CurvesWithVEPolynomial) {
        const float ve = e.VE;
        // The polynomial scales the loss with VE and is about 0.891 at VE = 1.
        vl = W * (Cd * Rd + Rs * Cs)
            * (ve * (2.6436095425f - ve * (0.0632933338f * ve + 1.6884295357f)) - 0.0010907914f);
    } else if (rule == ValveLossRule::None) {
        vl = 0.0f;
    } else {
        vl = W * 0.012684936f * (Rd + Rs);
    }
    e.ValveLossPower = vl;
    // An end that hardly pumps is charged the fixed allowance in place of a valve loss.
    if (e.VE < 0.05f) {
        e.ValveLossPower = 0.0f;
        e.ParasiticPower = U.CylinderLoadAllowance;
    } else {
        e.ParasiticPower = 0.0f;
    }
    // Tuning covers gas and valve power but not the parasitic term.
    const float f = EvaluateCubicA(K, e.VE, K.KernelLoadStep);
    e.GasPower *= f;
    e.ValveLossPower *= f;
}

void InactiveEndPower(Kernel& K, CylinderEndData& e, float N, float b)
{
    const UnitData& U = K.Unit(1);
    e.GasPower = 0.0f;
    e.ValveLossPower = 0.0f;
    if (RulesOf(U.OEMID).noParasiticPower) {
        e.ParasiticPower = 0.0f;
        return;
    }
    const float nd = N * e.DisplacementCuFt;
    const float swept = nd * nd * nd;
    // The end breathes through its suction valves at suction conditions or through its discharge
    // valves at discharge conditions; resistance, area, pressure, Z and temperature must all come
    // from the same side.
    if (e.BypassUsePs) {
        const float g = (e.SuctionRfDeact >= 35.0f || U.OEMID == Maker::Tarvo) ? 2.5f : 2.0f;
        e.ParasiticPower = swept * g * e.ParasiticLossAdjFactor * e.SuctionRfDeact * e.PsPsia
            / (e.SuctionValveAreaSqDeact * e.Zs * e.TsR) * b;
    } else {
        const float g = (e.DischargeRfDeact >= 35.0f || U.OEMID == Maker::Tarvo) ? 2.5f : 2.0f;
        e.ParasiticPower = swept * g * e.ParasiticLossAdjFactor * e.DischargeRfDeact * e.PdPsia
            / (e.DischargeValveAreaSqDeact * e.Zd * e.TdR) * b;
    }
}

} // namespace

void ComputeCylinderPowers(Kernel& K)
{
    UnitData& U = K.Unit(1);
    if (K.LimitFlags & LimitNoGoal) {
        // All ten slots are cleared, not just those in use, and Z values of 1 keep later divisions
        // finite.
        for (int c = 1; c <= 10; ++c) {
            for (CylinderEndData* e : {&U.Cylinders(c).HE, &U.Cylinders(c).CE}) {
                e->GasPower = 0.0f;
                e->ValveLossPower = 0.0f;
                e->ParasiticPower = 0.0f;
                e->ZRatio = 1.0f;
                e->Zs = 1.0f;
            }
        }
        return;
    }
    const float N = K.CurSpeed;
    for (int c = 1; c <= K.NumCylinders; ++c) {
        CylinderData& C = U.Cylinders(c);
        const int s = C.Stage;
        // Zeroing a skipped cylinder keeps powers of an earlier run out of any total.
        if (C.Omitted || s < 1 || s > 6) {
            for (CylinderEndData* e : {&C.HE, &C.CE}) {
                e->GasPower = 0.0f;
                e->ValveLossPower = 0.0f;
                e->ParasiticPower = 0.0f;
            }
            continue;
        }
        const StageData& S = U.Stages(s);
        const float d = S.SG / C.EfficiencyFactor;
        const float b = d * U.ParasiticPowerFactor;
        const float eCorr = StageCorrectionFactor(K, 0, s);
        const float u = S.OneMinusInvK;
        const float v = S.KOverKm1 / C.EfficiencyFactor;
        bool headEnd = true;
        for (CylinderEndData* e : {&C.HE, &C.CE}) {
            if (e->Active)
                ActiveEndPower(K, *e, headEnd, N, d, u, v);
            else
                InactiveEndPower(K, *e, N, b);
            e->GasPower *= eCorr;
            e->ValveLossPower *= eCorr;
            // LossFactor applies to the parasitic term alone, on top of the stage correction that
            // all three share.
            e->ParasiticPower *= eCorr * LossFactor(K, headEnd, c, K.KernelLoadStep);
            headEnd = false;
        }
    }
}

float Maker4SlippageFraction(float sg, float invK, float R, float ZR, float Zs, float TsR, float PsPsia,
                             float boreIn, float N, float strokeIn)
{
    // The real gas leaves the clearance with Vs / Vd = R^(1/k) x Zs / Zd
    // (pV = ZRT along the isentrope), that is R^F with F = 1/k + ln(ZR) / ln(R).
    float F = invK;
    if (std::fabs(ZR - 1.0f) > 0.001f && std::fabs(R - 1.0f) > 1.001f)
        F = F + static_cast<float>(std::log(static_cast<double>(ZR)) / std::log(static_cast<double>(R)));
    const float J = sg * 28.964f / (TsR * Zs);
    const double term1 = (std::pow(static_cast<double>(R), 2.0 * F - 1.0) + 1.0) * 0.0000217 * J * N * N;
    const double term2 = F * (75.0 / PsPsia + 0.24 - 0.000027 * PsPsia);
    // Without a pressure rise nothing slips past the rings, whatever the bore
    // (a stage of crank-end-only cylinders has no head-end bore to average).
    const double term3 =
        R == 1.0f ? 0.0 : std::sqrt((R - 1.0) / J) * (10210.0 / boreIn + 408.5) / (N * strokeIn);
    // The three terms add up in percent, so a sum of 3 returns 0.03.
    return static_cast<float>(0.01 * (term1 + term2 + term3));
}

} // namespace zolt
