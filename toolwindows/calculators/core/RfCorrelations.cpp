/*
 * Turns valve geometry, flow areas or a recorded power loss into a resistance factor, by separate
 * routes that keep no state between calls. The diameter route runs one polynomial per valve kind
 * and builds the plug and finger rows around it, with the pull-valve formula beside it. The area
 * routes square the ratio of nose area to flow area and cap the result at 500. The recorded-loss
 * route works back from power through gas properties, and the last one merges mixed valves into a
 * single figure.
 */
#include "toolwindows/calculators/core/RfCorrelations.h"

#include "kernel/GasMethods.h"
#include "kernel/Kernel.h"
#include "kernel/StageHelpers.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace zolt {

namespace {
constexpr double NoseAreaSquared = 0.6168503093989308; // (0.7853982f)^2
constexpr float NotApplicable = 999;

double PullValveRf(double vnd) { return (100 - vnd) / 2 / std::sqrt(vnd); }

// The power term stops at 999, and the pull-valve figure is the floor. With vnd 4 and plug 2 it is
// 4 * 16 = 64; with plug 3.9 the power gives only about 4.4, so the pull-valve 24 wins.
double PlugDeactivatedRf(double vnd, double plug)
{
    return std::max(std::min(4 * std::pow(vnd / plug, 4), 999.0), PullValveRf(vnd));
}

std::optional<float> AreaRf(float vnd, double area)
{
    // Written as a negated test so that NaN is turned away along with zero and negative values.
    if (!(vnd > 0 && area > 0))
        return std::nullopt;
    const double r = double(vnd) * vnd / area;
    return static_cast<float>(std::min(r * r * NoseAreaSquared + 25, 500.0));
}
} // namespace

float BaseRfFromVND(float vnd, ValveKind kind)
{
    const double d = vnd;
    double rf = 0;
    switch (kind) {
    case ValveKind::Poppet: rf = d * (d - 67) / 9 + 158; break;
    case ValveKind::Plate: rf = d * (d - 27) * 2 + 464; break;
    case ValveKind::DampedPlate: rf = d * (d - 49) * 5 / 18 + 250; break;
    }
    // The floor also catches a kind outside the switch, whose rf stays 0. Poppet at vnd 4 gives 4
    // * -63 / 9 + 158 = 130, well clear of it.
    return static_cast<float>(std::max(rf, 40.0));
}

CommonValveTable ComputeCommonValveRfs(float vnd, float plug, bool doubleDeck)
{
    const double deck = doubleDeck ? 0.75 : 1;
    // Squared diameter left once the plug, widened by 0.5, is taken out: vnd 4 and plug 2 leave 16
    // - 6.25 = 9.75. At zero or less the active-plug row holds 999, as there is no root to take.
    const float d2 = static_cast<float>(double(vnd) * vnd - (double(plug) + 0.5) * (double(plug) + 0.5));
    const float fingers = static_cast<float>(1 + 0.49 * std::pow(double(vnd), -0.8));
    const float pull = static_cast<float>(PullValveRf(vnd));
    const float plugged = plug > 0 ? static_cast<float>(PlugDeactivatedRf(vnd, plug)) : NotApplicable;
    CommonValveTable t{};
    for (int k = 0; k < 3; ++k) {
        const ValveKind kind = static_cast<ValveKind>(k);
        const float active = static_cast<float>(BaseRfFromVND(vnd, kind) * deck);
        t[ActiveStandard][k] = active;
        t[ActivePlug][k] =
            d2 > 0 ? static_cast<float>(BaseRfFromVND(std::sqrt(d2), kind) * deck) : NotApplicable;
        t[ActiveFingers][k] = static_cast<float>(double(active) * fingers);
        t[DeactivatedPlug][k] = plugged;
        t[DeactivatedFingers][k] = static_cast<float>(active * 1.25);
        t[PullValves][k] = pull;
    }
    return t;
}

EARfs ComputeEARfs(float vnd, float cylinderEA, float valveEA, float plug)
{
    const double a = 0.7853982 * vnd * vnd, av = valveEA / 2.5, ac = cylinderEA / 2.5;
    EARfs r;
    if (!(av > 0 && vnd > 0 && ac > 0))
        return r;
    const double cylinderTerm = (a / ac) * (a / ac);
    // The cap comes before the factor 1.25 below, so the deactivated figure can reach 625.
    const double fingers = std::min(a * a * (1 / ((0.925 * av) * (0.925 * av)) + 1 / (ac * ac)), 500.0);
    r.ActiveFingers = static_cast<float>(fingers);
    r.DeactivatedFingers = static_cast<float>(fingers * 1.25);
    double valveArea = av;
    // A plug as wide as the nose or wider leaves DeactivatedPlug empty and the active figure on
    // the full valve area.
    if (plug > 0 && plug < vnd) {
        r.DeactivatedPlug = static_cast<float>(PlugDeactivatedRf(vnd, plug));
        // A plug narrows the valve's flow area.
        valveArea = av * (0.9 - (double(plug) / vnd) * (double(plug) / vnd));
    }
    r.Active = static_cast<float>(std::min((a / valveArea) * (a / valveArea) + cylinderTerm, 500.0));
    return r;
}

std::optional<float> ComputeEFARf(float vnd, float efa) { return AreaRf(vnd, efa); }

std::optional<float> ComputeLARf(float vnd, float liftArea) { return AreaRf(vnd, 0.55 * double(liftArea)); }

std::optional<float> ComputeRfMeas(const RecordedValveLoss& in)
{
    // Rod and suction temperature are left out of this test: a zero rod selects the head end
    // further down, and a temperature in degF may be negative.
    for (float v : {in.SuctionPsia, in.DischargePsia, in.Rpm, in.Bore, in.ClearancePct, in.SpecificGravity, in.Vnd,
                    in.Valves, in.Stroke, in.K, in.ValveLossIHP})
        if (!(v > 0))
            return std::nullopt;
    const double ps = in.SuctionPsia, pd = std::max(in.DischargePsia, in.SuctionPsia);
    const double tsR = in.SuctionTempF + 459.67;
    if (tsR <= 0)
        return std::nullopt;
    const double sg = in.SpecificGravity, k = in.K;
    const float tc = static_cast<float>(171.8 + 312 * sg), pc = static_cast<float>(698.6 - 46 * sg);
    const double r = pd / ps;
    const double tdR = std::pow(r, 1 - 1 / k) * tsR;
    // A kernel of its own: the compressibility may note a limit in it.
    auto kernel = std::make_unique<Kernel>();
    const double zs = RedlichKwongZ(*kernel, tc, pc, float(ps), float(tsR));
    const double zd = RedlichKwongZ(*kernel, tc, pc, float(pd), float(tdR));
    const double v = std::max(std::pow(r, 1 / k) * zs / zd, 1.0);
    const double ves = 1 - (v - 1) * in.ClearancePct / 100, ved = ves / v;
    const bool crankEnd = in.Rod != 0;
    const double f = TypeCurveValue(crankEnd ? 1 : 2, float(ves)) + TypeCurveValue(crankEnd ? 2 : 1, float(ved));
    const double swept = (double(in.Bore) * in.Bore - double(in.Rod) * in.Rod) * in.Rpm * in.Stroke;
    const double d = swept * swept * swept * ps * sg * ves * f;
    const double half = in.Valves / 2.0, vnd2 = double(in.Vnd) * in.Vnd;
    const double rf = 1.02 * half * half * vnd2 * vnd2 * in.ValveLossIHP * 1.505541672e12 * zs * tsR / d;
    // Nothing swept, no volumetric efficiency or no flow factor: no figure.
    // Below 0 (more rod than bore, say) the figure is given as it comes out.
    if (d == 0 || !std::isfinite(rf))
        return std::nullopt;
    return static_cast<float>(rf);
}

// Weights 1 / sqrt(Rf) by valve count and squares the inverse of the mean. Two valves at 100 and
// two at 25 give n = 4, w = 0.6 and about 44.4, not the plain mean of 62.5.
float ComputeEffectiveRf(const std::array<RfValves, 8>& types)
{
    double n = 0, w = 0;
    for (const RfValves& t : types)
        if (t.Count > 0 && t.Count <= 12 && t.Rf > 0 && t.Rf <= 600) {
            n += t.Count;
            w += t.Count / std::sqrt(double(t.Rf));
        }
    // With no pair kept n is 0 as well, so a divisor of 1 yields 0 instead of NaN.
    if (w == 0)
        w = 1;
    return static_cast<float>((n / w) * (n / w));
}

} // namespace zolt
