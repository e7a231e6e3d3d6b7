/*
 * Works out cylinder clearances, frame derating, valve and port sizes, gas revenue and flow ratios
 * as plain functions that keep no state. Most stand alone; EstimatePortDiameter builds on the
 * unrounded estimate, and EstimateRadialValve reads a table of fitted quadratics through Side.
 * Input that cannot be used yields an empty optional, a marker value or an untouched default
 * result, not an exception.
 */
#include "toolwindows/calculators/core/CalculatorMath.h"

#include <algorithm>
#include <cmath>

namespace zolt {

namespace {
constexpr float QuarterPi = 0.7853982f;
constexpr double Pi = 3.1415926535;
} // namespace

// For bore 10, rod 2 and stroke 5 without a tail rod, the head end sweeps about 392.7 and the
// crank end 377.0.
SweptVolumes SweptVolumesOf(float bore, float rod, float stroke, float tailRod)
{
    return {(bore * bore - tailRod * tailRod) * QuarterPi * stroke, (bore * bore - rod * rod) * QuarterPi * stroke};
}

float ClearanceVolume(float swept, float percent) { return swept * percent / 100; }

std::optional<float> ClearancePercent(float swept, float volume)
{
    if (swept == 0)
        return std::nullopt;
    return volume / swept * 100;
}

// Load and friction scale with d / n, upward too when the driver is faster. A rating of 1000 HP at
// 1200.7 RPM with friction 40, driven at 900.4, uses 1200 and 900 and gives 750 HP and 30.
FrameRating DerateFrame(float ratedBHP, float ratedSpeed, float frameFriction, float driverSpeed)
{
    const double n = std::floor(ratedSpeed), d = std::floor(driverSpeed);
    if (ratedBHP == 0 || n < 100 || n * 1.3 < d)
        return {-1, -1, -1};
    return {static_cast<float>(ratedBHP * d / n), static_cast<float>(d), static_cast<float>(d * frameFriction / n)};
}

std::array<LinerEndResult, 2> EstimateLinerClearances(const std::array<LinerEnd, 2>& ends, float thickness,
                                                      bool removeLiner, float stroke)
{
    std::array<LinerEndResult, 2> out{};
    if (thickness <= 0 || stroke <= 0)
        return out;
    // Removal is treated as adding a negative thickness: the new bore grows and the ported volume
    // is subtracted.
    const float t = removeLiner ? -thickness : thickness;
    for (std::size_t i = 0; i < 2; ++i) {
        const LinerEnd& e = ends[i];
        // The break leaves this end and any after it at their defaults, with Computed false.
        if (e.Bore <= 0 || e.BaseClearancePct <= 0 || e.Valves <= 0 || e.NoseDiameter <= 0)
            break;
        const float f = e.Porting == LinerPorting::FullDisc ? 1.0f : e.Porting == LinerPorting::DrilledHoles ? 0.45f : 0.55f;
        // Every volume is taken per pi/4 x stroke, so the ported volume is
        // a^2 n t f / S and the additional volume is brought to the same measure.
        const float ported = e.NoseDiameter * e.NoseDiameter * e.Valves * t / stroke * f +
                             e.AdditionalVolume / (QuarterPi * stroke);
        LinerEndResult& r = out[i];
        r.Computed = true;
        r.NewBore = e.Bore - 2 * t;
        const float swept = r.NewBore * r.NewBore - e.Rod * e.Rod;
        // Needs at least half an inch of the new bore beyond the rod. Otherwise the end counts as
        // computed, with its new bore but no clearance, and the loop goes on.
        if (e.Bore < e.Rod + 2 * t + 0.5f || swept <= 0)
            continue;
        // Bore 10, rod 2, base 15 %, a liner of 0.5, two valves of 4, stroke 5 and half discs give
        // (14.4 + 1.76) / 77, about 21 %.
        float x = ((e.Bore * e.Bore - e.Rod * e.Rod) * e.BaseClearancePct / 100 + ported) / swept;
        // Subtracting the ported volume on removal can take the clearance down to nothing or
        // below, so it is held at 5 % or more.
        if (t < 0 && x < 0.05f)
            x = 0.05f;
        r.ClearancePct = x * 100;
    }
    return out;
}

std::optional<float> UnroundedPortDiameter(float rpm, float pocketVolume, float specificGravity, float gasVelocityFtMin)
{
    // Written as a negated test so that NaN is rejected as well.
    if (!(rpm > 0 && pocketVolume > 0 && specificGravity > 0 && gasVelocityFtMin > 0))
        return std::nullopt;
    return static_cast<float>(
        std::sqrt(std::sqrt(double(specificGravity)) * rpm * pocketVolume / (gasVelocityFtMin * 9.4247779605 / 2)));
}

std::optional<float> EstimatePortDiameter(float rpm, float pocketVolume, float specificGravity, float gasVelocityFtMin)
{
    const auto d = UnroundedPortDiameter(rpm, pocketVolume, specificGravity, gasVelocityFtMin);
    if (!d)
        return d;
    // Counts quarter inches and rounds up: 2.30 becomes 2.5, while 2.25 stays, because the added
    // 0.99999 falls just short of a whole step.
    return static_cast<float>(std::floor(*d / 0.25 + 0.99999) / 4);
}

std::optional<std::array<float, 4>> EstimateDeviceClearances(float noseDiameter, float portDiameter)
{
    if (!(noseDiameter > 0 && portDiameter > 0))
        return std::nullopt;
    // The height h and port area a feed all four volumes. For nose 4 and port 2, h is 5 and a
    // about 3.14, so the last two are about 12.57 and 15.71.
    const float h = 1.25f * noseDiameter;
    const float a = static_cast<float>((portDiameter / 2.0) * (portDiameter / 2.0) * Pi);
    const double span = double(noseDiameter) - 1 + portDiameter;
    return std::array<float, 4>{static_cast<float>(span * span * (h / 3.0 * Pi / 16) + h / 3.0 * a),
                                static_cast<float>(Pi / 3 * 4 * (double(noseDiameter) - 1) + double(h) * a),
                                (h - 1) * a, h * a};
}

namespace {
struct Quadratic {
    float a, b, c;
    float At(float d) const { return d * (d * a + b) + c; }
};
// Per family (A2, S2, HS): suction EFA, clearance, minimum clearance, then
// discharge EFA, clearance, minimum clearance.
constexpr Quadratic RadialFits[3][6] = {
    {{1.3197f, -10.484f, 19.425f}, {14.289f, -161.22f, 491.55f}, {10.555f, -111.38f, 316.53f},
     {1.1581f, -9.117f, 17.134f}, {14.725f, -174.86f, 537.02f}, {11.69f, -132.23f, 382.84f}},
    {{1.01133f, -8.29339f, 16.70094f}, {9.88272f, -93.12397f, 238.60134f}, {6.86187f, -62.33058f, 157.23849f},
     {1.17312f, -10.03512f, 21.71165f}, {10.76151f, -109.80579f, 289.81346f}, {8.9878f, -90.47934f, 234.19343f}},
    {{0.6f, -3.5f, 0.7f}, {12, -116, 308}, {8, -74, 192}, {-2.8f, 39.2f, -131.9f}, {6, -51, 108}, {2, -9, 0}},
};

// Reads three consecutive fits, so the pointer must stand at the start of a suction or discharge
// group.
RadialSide Side(const Quadratic* fits, float d)
{
    RadialSide s;
    s.EFA = fits[0].At(d);
    // Without a positive flow area Rf stays empty, which also avoids dividing by zero. For A2
    // suction at 8, EFA is about 20.0 and Rf about 31.3.
    if (s.EFA > 0) {
        const double r = double(d) * d / s.EFA;
        s.Rf = std::min(static_cast<float>(r * r * 0.6168503093989308 + 25), 500.0f);
    }
    s.Clearance = fits[1].At(d);
    s.MinClearance = fits[2].At(d);
    return s;
}
} // namespace

RadialValveEstimate EstimateRadialValve(PoppetFamily family, float noseDiameter)
{
    // The enum's value picks the table row, so both must keep the same order.
    const Quadratic* fits = RadialFits[static_cast<int>(family)];
    return {Side(fits, noseDiameter), Side(fits + 3, noseDiameter)};
}

NoseRange RadialNoseRange(PoppetFamily family)
{
    switch (family) {
    case PoppetFamily::S2: return {5500, 9000};
    case PoppetFamily::HS: return {6000, 7000};
    default: return {5500, 13000};
    }
}

// An index outside 0 to 3 counts as days.
double DaysPerTimeUnit(int unit)
{
    constexpr double days[] = {1, 7, 30.44, 365.25};
    return unit >= 0 && unit < 4 ? days[unit] : 1;
}

std::int64_t RevenueCurrency(float timeUnits, float pricePerMcf, float flowMMscfd, float efficiencyPct,
                             double daysPerUnit)
{
    // Each step is held as money with four decimals (halves to the even
    // neighbour), so that the rounding of one step carries into the next.
    const auto money = [](double tenThousandths) { return static_cast<std::int64_t>(std::nearbyint(tenThousandths)); };
    // Widening the first factor makes the whole product double. One month at price 2 and flow 1
    // gives 20,000,000 here, 608,800,000 after 30.44 days, and at 100 % a revenue of 60,880.0000.
    const std::int64_t perUnit = money(double(timeUnits) * 1000 * pricePerMcf * flowMMscfd * 10000);
    const std::int64_t gross = money(double(perUnit) * daysPerUnit);
    return money(0.01 * efficiencyPct * double(gross));
}

std::optional<double> ActualPerStandardFlow(const FlowConditions& c)
{
    // Adding 459.67 turns Fahrenheit into absolute temperature. From 14.7 to 147 psia at equal
    // temperature, with Z going from 1 to 0.9, the ratio is 0.09.
    const double a = c.ActualPsia * (c.BaseTempF + 459.67) * c.BaseZ;
    const double b = c.BasePsia * (c.ActualTempF + 459.67) * c.ActualZ;
    if (!(a > 0 && b > 0))
        return std::nullopt;
    return b / a;
}

} // namespace zolt
