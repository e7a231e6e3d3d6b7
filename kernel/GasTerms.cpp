/*
 * Prepares the gas and unit quantities that the cylinder calculations build on: the k value, the
 * dry share of wet gas, and the flow, power and lubrication factors, and also estimates driver
 * torque and fuel use. Water vapor pressure feeds the dry-gas fractions, which are stored for each
 * cylinder end. ComputeUnitFactors must run before the cylinder powers, because those read its
 * ParasiticPowerFactor. The functions work on unit 1 and replace some unusable inputs with
 * defaults, noting that in InputDefaulted.
 */
#include "kernel/GasTerms.h"
#include "kernel/MakerRules.h"
#include "kernel/Units.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>

namespace zolt {

namespace {
constexpr float GasConstantCal = 1.985861183f; // molar, the units of CpCoef

} // namespace

bool DynamicK(const UnitData& U, const StageData& S)
{
    return S.UseDynamicGasK && U.GasMethod != GasMethod::External;
}

float SpecificHeatRatio(const Kernel& K, int stage, float T)
{
    // 0 marks an invalid stage; it is not a usable k.
    if (stage < 1 || stage > 6)
        return 0.0f;
    const UnitData& u = K.Unit(1);
    const StageData& s = u.Stages(stage);
    if (u.GasMethod == GasMethod::External)
        return s.GasK;
    // This fit ignores T and uses the stage's own suction temperature and flange pressures.
    if (u.GasMethod == GasMethod::Polynomial) // a fitted k, not a Cp
        return s.CpCoef(0) + s.CpCoef(1) * s.TsR + s.CpCoef(2) * s.PsFlangePsia + s.CpCoef(3) * s.PdFlangePsia;
    const Array1<float, 0, 3>& c = RulesOf(u.OEMID).mixedCp ? s.MixCpCoef : s.CpCoef;
    const float x = static_cast<float>(T * DegRToKelvin);
    const float cp = c(0) + c(1) * x + c(2) * x * x + c(3) * x * x * x;
    // For an ideal gas Cv = Cp - R, so k = Cp / (Cp - R): a Cp of 10 gives 10 / 8.014 = 1.248. Cp
    // must stay above the gas constant.
    return cp / (cp - GasConstantCal);
}

double WaterVaporPressure(float T)
{
    // Below freezing the vapor is neglected, which makes the gas count as dry.
    if (T < 32.0f)
        return 0.0;
    // Goff-Gratch, over liquid water, steam point 373.16 K and 1013.246 hPa.
    const float tk = static_cast<float>((T + RankineOffset) * DegRToKelvin);
    const double ts = 373.16;
    const double r = ts / tk;
    // At the steam point r is 1, every term but the last vanishes, and the result is 1013.246 hPa
    // or 14.696 psia.
    const double log10e = -7.90298 * (r - 1.0) + 5.02808 * std::log10(r)
        - 1.3816e-7 * (std::pow(10.0, 11.344 * (1.0 - tk / ts)) - 1.0)
        + 8.1328e-3 * (std::pow(10.0, -3.49149 * (r - 1.0)) - 1.0) + std::log10(1013.246);
    return std::pow(10.0, log10e) / 68.94757; // hPa to psia
}

double WaterVaporPressure(Kernel& K, float T)
{
    // Temperatures are compared by their bits, so only an identical input reuses a result and a
    // hit returns exactly what was computed before.
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(T);
    for (const WaterVaporEntry& e : K.Memo.Water) {
        if (e.T == bits)
            return e.P;
    }
    // The table is a ring: a miss overwrites the entry that was filled longest ago.
    WaterVaporEntry& e = K.Memo.Water[K.Memo.NextWater];
    K.Memo.NextWater = (K.Memo.NextWater + 1) % WaterVaporMemoSize;
    e.T = bits;
    e.P = WaterVaporPressure(T);
    return e.P;
}

float FirstStageDryGasFraction(Kernel& K, float Ps, float TsR)
{
    const UnitData& u = K.Unit(1);
    // The negated test also catches a NaN pressure; such gas counts as fully dry.
    if (u.GasMethod == GasMethod::External || !(Ps > 0.0f))
        return 1.0f;
    const float h = u.Gas(std::clamp(K.CurGasSet, 1, 6)).Humidity;
    // The vapor's partial pressure is its share of the gas: humidity 0.5, vapor pressure 0.5 psia
    // and Ps 20 psia leave 0.9875.
    return static_cast<float>(1.0 - h * WaterVaporPressure(K, TsR - RankineOffset) / Ps);
}

float LaterStageDryGasFraction(Kernel& K, float F, float Ps, float TsR)
{
    if (K.Unit(1).GasMethod == GasMethod::External || !(Ps > 0.0f))
        return 1.0f;
    const float n = static_cast<float>(1.0 - WaterVaporPressure(K, TsR - RankineOffset) / Ps);
    // The result never falls below F, as no water joins after stage 1. If saturation allows less
    // water, most of the excess drops out: F = 0.98 and n = 0.99 give 0.988, while n = 0.97 leaves
    // 0.98.
    return n >= F ? 0.2f * F + 0.8f * n : F;
}

float StageOneDryGasFraction(Kernel& K)
{
    const StageData& s1 = K.Unit(1).Stages(1);
    return FirstStageDryGasFraction(K, s1.PsFlangePsia, s1.TsR);
}

void ComputeWetGasCorrection(Kernel& K, int c)
{
    if (c < 1 || c > 10)
        return;
    CylinderData& cyl = K.Unit(1).Cylinders(c);
    // Stage 1 uses each end's own pressure and temperature and the gas set's humidity, not
    // saturation.
    if (cyl.Stage == 1) {
        for (CylinderEndData* e : {&cyl.HE, &cyl.CE})
            e->DryGasFraction = FirstStageDryGasFraction(K, e->PsPsia, e->TsR);
        return;
    }
    // Later stages: the gas is taken as saturated, but never drier than
    // stage 1's gas at its flange, whatever order its cylinders come in.
    const float F = StageOneDryGasFraction(K);
    for (CylinderEndData* e : {&cyl.HE, &cyl.CE})
        e->DryGasFraction = LaterStageDryGasFraction(K, F, e->PsPsia, e->TsR);
}

void ComputeUnitFactors(Kernel& K)
{
    UnitData& u = K.Unit(1);
    // Must precede the factors below, which divide by this pressure.
    if (u.BasePressurePSIA <= 0.0f) {
        u.BasePressurePSIA = StandardAtmospherePsia;
        K.InputDefaulted = True;
    }
    u.FlowFactor = u.GrossFlowAdj * u.BaseTemperatureR * MMPerDayPerMinute / u.BasePressurePSIA;
    if (u.MechEfficiency <= 0.0f) {
        u.MechEfficiency = 0.95f;
        K.InputDefaulted = True;
    }
    // This maker's gas power has no compression work term, so its factor works from base pressure
    // and leaves GrossBHPAdj out.
    if (u.OEMID == Maker::BetaCurves)
        u.PowerFactor = MMPerDayPerMinute / u.BasePressurePSIA / u.MechEfficiency;
    else
        u.PowerFactor = u.GrossBHPAdj * HorsepowerPerPsiaCfm / u.MechEfficiency;
    u.ParasiticPowerFactor = 0.012684936f * 0.00390649351f / u.MechEfficiency;

    // The clamps keep both loops inside the six stages and ten cylinders.
    const int ns = std::clamp(u.NumStages, 0, 6);
    const int nc = std::clamp(K.NumCylinders, 0, 10);
    for (int s = 1; s <= ns; ++s) {
        float sum = 0.0f;
        int n = 0;
        for (int c = 1; c <= nc; ++c) {
            const CylinderData& cyl = u.Cylinders(c);
            if (cyl.Stage == s && !cyl.Omitted) {
                sum += cyl.LubeFactor;
                ++n;
            }
        }
        // Mean over the stage's working cylinders, so 1.0 and 1.2 give 1.1; a stage with none gets
        // the neutral 1.
        u.Stages(s).LubeFactor = (n > 0 && sum > 0.0f) ? sum / static_cast<float>(n) : 1.0f;
    }
}

void ComputeDriverPower(Kernel& K)
{
    UnitData& u = K.Unit(1);
    if (u.DriverDerateMode != 1)
        return;
    const float T = K.AmbientTempF;
    const float N = u.SpeedRPM;
    float e;
    // The thresholds let a float hold a curve number: 2 takes the first curve, 1 the second. At
    // 100 F they give 332 and 280.
    if (u.DriverDerateCurve > 1.5f)
        e = std::floor(355.2f - 0.0495f * T - 0.0018f * T * T);
    else if (u.DriverDerateCurve > 0.0f)
        e = std::floor(345.25f - 0.0519f * T - 0.006f * T * T);
    else
        e = u.RatedBHP;
    float f;
    // The loss fades from 2 % at 400 rpm to nothing at 440 without a jump; 420 rpm gives 0.01.
    if (N >= 440.0f)
        f = 0.0f;
    else if (N >= 400.0f)
        f = (440.0f - N) * 0.0005f;
    else
        f = 0.02f;
    // Without a rated power there is no auxiliary share to take off (and
    // nothing to divide by).
    const float aux = u.RatedBHP > 0.0f ? u.AuxLoadHP / u.RatedBHP : 0.0f;
    u.TorqueFraction = N / 440.0f * (1.0f - f) * (e / 400.0f) - aux;
}

void ComputeFuelUsage(Kernel& K)
{
    DriverConstraintData& d = K.Constraints.DriverConstraints(1);
    const float L = K.LastLoad;
    // A LastLoad of exactly -2e9 counts as no load, and three zero coefficients as no fuel curve;
    // both give a rate of 0.
    if (L != -2e9f && (d.FuelA0 != 0.0f || d.FuelA1 != 0.0f || d.FuelA2 != 0.0f))
        d.PredictedFuelRate = d.FuelA0 + L * (d.FuelA1 + L * d.FuelA2) - (d.FuelB0 + d.FuelB1 * K.CurSpeed) * d.MaxFuelRate;
    else
        d.PredictedFuelRate = 0.0f;
}

} // namespace zolt
