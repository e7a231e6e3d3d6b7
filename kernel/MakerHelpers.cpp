/*
 * Supplies small independent rules and estimates: banded values, a bore correction, cooler
 * pressure drop, how a stage's cylinder sits on its throw, a fitted fraction and a temperature
 * allowance. Inputs outside a rule's range give a fallback value, not an error. The cooler
 * estimate alone changes the kernel, by raising CoolerWarning.
 */
#include "kernel/MakerHelpers.h"
#include "kernel/MakerRules.h"
#include "kernel/Units.h"

#include <algorithm>
#include <cmath>

namespace zolt {

// A step table without interpolation. Bands are tested from the top and include their lower bound,
// so 250 gives V200, 300 gives V300 and anything under 15 gives 0.
float ValueByPressureBand(float P, float V15, float V30, float V100, float V200, float V300,
                          float V500, float V800, float V1000)
{
    if (P >= 1000.0f)
        return V1000;
    if (P >= 800.0f)
        return V800;
    if (P >= 500.0f)
        return V500;
    if (P >= 300.0f)
        return V300;
    if (P >= 200.0f)
        return V200;
    if (P >= 100.0f)
        return V100;
    if (P >= 30.0f)
        return V30;
    if (P >= 15.0f)
        return V15;
    return 0.0f;
}

float OEMCorrectionFactor(float bore)
{
    // At bore 10 the formula gives 1 / 1.0375 = 0.963855, the constant used below it, so the
    // factor has no jump there. At 20 it is about 0.9816.
    if (bore >= 10.0f)
        return 1.0f / (0.375f / bore + 1.0f);
    return 0.96385545f;
}

float EstimateCoolerPressureDrop(Kernel& K, float SG, float tubesPerPass, float passes,
                                 float tubeLengthFt, float tubeOD, float inletF, float outletF,
                                 float pressurePsia, float flow, float fixedDropFraction,
                                 int stage, float capFraction)
{
    // The cooler line tells that some cooler of the point reached its bound:
    // an estimate without tube data has nothing to tell, and leaves the line
    // of another cooler as it stands.  The runs clear it for each point.
    if (fixedDropFraction > 0.0f)
        return fixedDropFraction * pressurePsia;
    if (tubesPerPass <= 0.0f || flow <= 0.0f || pressurePsia <= 0.0f)
        return 0.0f;
    const float t = (tubeOD >= 0.0f && tubeOD <= 1.0f) ? 0.0715f : 0.0913f; // tube wall, in
    // Flows up to 1000 are taken as millions already, so 25 and 25000000 give the same drop.
    float m = flow;
    if (m > 1000.0f) // given in scfd
        m = m / 1000000.0f;

    // The nozzle is the first listed size that fits: flow 20 at 1000 psia gives sqrt(16) - 0.3 =
    // 3.7, hence size 4.
    const float v = std::sqrt(m * 800.0f / pressurePsia) - 0.3f;
    float w; // nozzle size, in
    if (v < 2.0f)
        w = 2;
    else if (v <= 3.0f)
        w = 3;
    else if (v <= 4.0f)
        w = 4;
    else if (v <= 6.0f)
        w = 6;
    else if (v <= 8.0f)
        w = 8;
    else if (v <= 10.0f)
        w = 10;
    else
        w = 12;

    // Zd must be set before this call. A stage outside 1 to 6, or a zero Zd, makes zrt zero and
    // leads to the 2% fallback at the end.
    const float Z = (stage >= 1 && stage <= 6) ? K.Unit(1).Stages(stage).Zd : 0.0f;
    const float ID = tubeOD - 2.0f * t;
    const float A = tubesPerPass * ID * ID;
    // The area, viscosity, nozzle velocity and density are held in single
    // precision; the mass velocity, the friction terms and the drop itself
    // in double.
    if (A > 0.0f) {
        const float Tm = (inletF + outletF) / 2.0f;
        const float mu = static_cast<float>(0.0096 + 0.000014 * Tm);
        if (mu > 0.0f) {
            const double G = static_cast<double>(passes) * SG * m * 163.0 / A;
            const double re = ID * G / mu;
            // Squaring ID hides a negative bore when the tube is thinner than two walls. This test
            // catches it before pow would take a fractional power of a negative number.
            if (re > 0.0) {
                const double f = 0.0014 + 0.0268 / std::pow(re, 0.32);
                const double zrt = Z * (static_cast<double>(Tm) + 459.67) * 10.7;
                if (zrt > 0.0) {
                    const double X = std::pow(ID / (ID - 0.2 * t), 5.0);
                    const float V = static_cast<float>(static_cast<double>(m) * 0.000166 * 3190.0 * SG / w);
                    const float rho = static_cast<float>(static_cast<double>(pressurePsia) * SG * 28.964 / zrt);
                    const double drop =
                        ((X * f * 24.0 * tubeLengthFt / ID + 1.25) * (G * G * passes / 4637.0) + static_cast<double>(V) * V)
                        / rho;
                    // At 1000 psia with capFraction 0.05 the cap is 50, so a computed drop of 70
                    // returns 50 and raises the warning.
                    const float cap = pressurePsia * capFraction;
                    if (drop > cap) {
                        K.CoolerWarning = True;
                        return cap;
                    }
                    return static_cast<float>(drop);
                }
            }
        }
    }
    // Reached when a guard above fails: 1000 psia gives 20, without the cap or the warning.
    return pressurePsia * 0.02f;
}

std::int32_t StageRelationCode(const Kernel& K, int stage)
{
    const UnitData& u = K.Unit(1);
    const int nc = std::min(u.NumCylinders, 10);
    if (nc <= 0)
        return 1;
    // Starts at 2 because cylinder 1 has none before it. The first match decides the result, and
    // later cylinders of the stage are not tried.
    for (int i = 2; i <= nc; ++i) {
        const CylinderData& c = u.Cylinders(i);
        if (c.Stage != stage || !c.NoHeatingAllowance)
            continue;
        // The section sits behind the cylinder before it on its throw,
        // wherever the numbering put that cylinder.
        int p = i - 1;
        while (p >= 1 && u.Cylinders(p).Throw != c.Throw)
            --p;
        if (p < 1)
            return 1;
        // A stage 3 section behind a stage 2 cylinder gives 2; behind stage 1 it gives 3.
        return std::abs(c.Stage - u.Cylinders(p).Stage) <= 1 ? 2 : 3;
    }
    return 1;
}

float SideStreamFraction(const Kernel& K, int stage, float P, float T)
{
    if (stage < 1 || stage > 6)
        return 0.0f;
    const StageData& s = K.Unit(1).Stages(stage);
    const float a0 = s.MethodCoef(1), a1 = s.MethodCoef(2), a2 = s.MethodCoef(3);
    const float b0 = s.MethodCoef(4), b1 = s.MethodCoef(5), b2 = s.MethodCoef(6);
    float y;
    // A nonzero b0 selects the full quadratic, otherwise a ratio is used. The forms pair b1 and b2
    // differently: with P and T squared here, with T and P in the denominator.
    if (b0 != 0.0f) {
        y = a0 + a1 * P + a2 * T + b0 * P * T + b1 * P * P + b2 * T * T;
    } else {
        y = a0 + a1 * P + a2 * T;
        const float den = 1.0f + b1 * T + b2 * P;
        if (den != 0.0f)
            y = y / den;
    }
    // The upper bound keeps at least 0.01 for the remainder, and a negative fit becomes 0.
    return std::clamp(y, 0.0f, 0.99f);
}

float NonLubeAllowanceR(const UnitData& U, const CylinderData& C)
{
    // LossHeating subtracts this before its limit test, so such a cylinder may run 8 degrees over
    // before LimitHighTd is set.
    return U.OEMID == Maker::Dunmore && C.LubeFactor < 1.0f ? 8.0f : 0.0f;
}

} // namespace zolt
