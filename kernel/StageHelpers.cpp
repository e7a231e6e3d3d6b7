#include "kernel/StageHelpers.h"
#include "kernel/MakerRules.h"

#include "kernel/Kernel.h"
#include "kernel/LimitBits.h"
#include "kernel/Units.h"

#include <cmath>

namespace zolt {

float PressureDropAllowance(Kernel& K, float p, int stage, bool firstStageRule)
{
    const UnitData& U = K.Unit(1);
    if (stage == 1 && firstStageRule && RulesOf(U.OEMID).sweptVolumeHeating)
        return 0.0f;
    if (p < 35.0f)
        return std::fmin(0.05f * p, 1.0f);
    if (p <= 250.0f)
        return std::fmin(0.03f * p, 5.0f);
    if (p <= 1000.0f)
        return std::fmin(0.02f * p, 10.0f);
    return 0.01f * p;
}

void BlendStageValues(Kernel& K, float& temperatureR, int fromStage, int toStage, float mainFlow,
                      bool withTemperature)
{
    UnitData& U = K.Unit(1);
    if (U.GasMethod == GasMethod::External)
        return;
    float c = mainFlow;
    float d = K.SideStreamSum(fromStage);
    float e = c + d;
    if (e < 0.0f) {
        c = 1.0f;
        d = 1.0f;
        e = 2.0f;
    }
    StageData& to = U.Stages(toStage);
    const StageData& from = U.Stages(fromStage);
    for (int k = 0; k <= 3; ++k)
        to.MixCpCoef(k) = (d * to.CpCoef(k) + c * from.MixCpCoef(k)) / e;
    if (withTemperature)
        temperatureR = (d * (from.SSInTemp + RankineOffset) + c * temperatureR) / e;
}

namespace {

// Position on a table axis as a fraction 0..1; NaN counts as 0 and an
// infinite value (a zero-width axis) takes the nearer bound.
float AxisFraction(float x)
{
    if (std::isnan(x))
        return 0.0f;
    if (x < 0.0f)
        return 0.0f;
    if (x > 1.0f)
        return 1.0f;
    return x;
}

} // namespace

float InterpolateStageTable(Kernel& K, int unit, int stage, int kind)
{
    if (unit != 1 || stage < 1 || stage > 6 || kind < 0 || kind > 1)
        return 0.0f;
    const UnitData& U = K.Unit(1);
    const StageData& S = U.Stages(stage);
    const auto& t = K.Run.StageDropTable(stage, kind);

    float r = S.PsPsia > 0.0f ? S.PdPsia / S.PsPsia : S.Ratio;
    r = std::fmin(std::fmax(r, 1.0f), 6.0f);

    const float u = AxisFraction((r - t.v[2]) / (t.v[3] - t.v[2]));
    const float v = AxisFraction((S.AvgClearance - t.v[0]) / (t.v[1] - t.v[0]));
    const float w = t.v[5] > t.v[4] ? AxisFraction((K.CurSpeed - t.v[4]) / (t.v[5] - t.v[4])) : 0.0f;

    const float* c = t.v + 6;
    const float a = (1 - u) * (1 - v) * (1 - w) * c[0] + u * (1 - v) * (1 - w) * c[1]
        + (1 - u) * v * (1 - w) * c[2] + u * v * (1 - w) * c[3] + (1 - u) * (1 - v) * w * c[4]
        + u * (1 - v) * w * c[5] + (1 - u) * v * w * c[6] + u * v * w * c[7];
    return a * a;
}

float StageCorrectionFactor(Kernel& K, int kind, int stage)
{
    float factor = 1.0f;
    if ((kind == 0 || kind == 1) && stage >= 1 && stage <= K.NumStages) {
        const UnitData& U = K.Unit(1);
        const float S = U.SpeedRatio;
        const int used = kind == 1 ? K.NumStages : stage;
        const int row = kind == 1 ? 7 : stage;
        const float R = U.Stages(used).Ratio;
        const CoefRow8& c = K.Constraints.AuxTune(1).Row(row);
        factor = CubicA(c, R) * CubicB(c, S);
    }
    return std::fmin(std::fmax(factor, 0.85f), 1.15f);
}

float StageRatioPoly(Kernel& K, int stage)
{
    const StageData& S = K.Unit(1).Stages(stage);
    float r = S.Ratio;
    if (!(r > 1.0f))
        r = 1.01f;
    return S.MethodCoef(1) + S.MethodCoef(2) * r + S.MethodCoef(3) * r * r;
}

float StageRatioInverse(Kernel& K, int stage)
{
    const StageData& S = K.Unit(1).Stages(stage);
    const float m1 = S.MethodCoef(1), m2 = S.MethodCoef(2), m3 = S.MethodCoef(3);
    const float c = S.MethodCoef(7), m = S.MethodCoef(9);
    const float r = std::fmin(std::fmax(S.Ratio, 1.01f), 4.0f);
    float g;
    if (m >= 1900.0f) {
        const float h = 2.0f * c * r;
        if (h == 0.0f)
            return 4.0f;
        const float l = r * m3 - m2;
        const float D = l * l - 2.0f * h * (r - m1);
        if (D < 0.0f)
            return 4.0f;
        g = (-l - std::sqrt(D)) / h;
    } else {
        g = m1 + r * (m2 + r * (m3 + c * r));
        if (m > 900.0f)
            g = r * r * r / (g == 0.0f ? 1.0f : g);
    }
    if (g >= 0.1f)
        return 1.0f / std::fmin(g, 1.05f);
    return 10.0f;
}

namespace {

float Cubic(const Kernel& K, int row, float x)
{
    return K.Constraints.FGCoef(row, 0) + x * (K.Constraints.FGCoef(row, 1) + x * (K.Constraints.FGCoef(row, 2) + x * K.Constraints.FGCoef(row, 3)));
}

} // namespace

void SearchCurveLimit(Kernel& K, float psPsia, float tsR, float pdPsia, float tdR)
{
    bool met = true;
    for (int row = 0; row <= 2 && met; ++row) {
        const float a = Cubic(K, row, tsR);
        const float f = Cubic(K, row, tdR);
        if (a == 1.0f && f == 1.0f)
            continue;
        met = a > psPsia && pdPsia < f;
    }
    for (int row = 3; row <= 5 && met; ++row) {
        const float g = Cubic(K, row, psPsia);
        const float t = Cubic(K, row, pdPsia);
        if (g == 1.0f && t == 1.0f)
            continue;
        met = g > tsR && tdR < t;
    }
    if (!met)
        K.LimitFlags |= LimitLiquids | LimitNoGoal;
}

float TypeCurveValue(int curve, float x)
{
    switch (curve) {
    case 1:
        return (1113.303f * x - 336.912f * x * x - 308.203f * x * x * x - 0.543171f) * 0.000024161783f;
    case 2:
        return (1662.487f * x - 1435.939f * x * x + 241.745f * x * x * x - 0.602126f) * 0.000024161783f;
    case 3:
        return 0.012684936f;
    default:
        return 0.0f;
    }
}

} // namespace zolt
