#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "kernel/GasMethods.h"
#include "kernel/Kernel.h"
#include "kernel/MakerRules.h"
#include "kernel/Operating.h"
#include "kernel/Runs.h"
#include "testsupport/MultiStageUnits.h"
#include "testsupport/UnitBuilder.h"

using namespace zolt;
using namespace zolt::test;

namespace {
constexpr float MethaneTc = 343.1f, MethanePc = 667.8f;

float RKTermA(float Tc, float Pc) { return static_cast<float>(std::sqrt(std::pow(double(Tc), 2.5) * 0.42748022 / Pc)); }
float RKTermB(float Tc, float Pc) { return Tc * 0.08664035f / Pc; }
} // namespace

TEST(GasMethods, RedlichKwongInRangeAndOutOfRange)
{
    Kernel K;
    K.LimitChecksMask = AllLimitChecks;
    // A gas-like state: Z just below 1.
    const float z = RedlichKwongZ(K, MethaneTc, MethanePc, 1000, 700);
    EXPECT_NEAR(z, 0.9659f, 1e-3);
    EXPECT_EQ(K.LimitFlags, 0);

    // At 10000 psia and 400 degR the root is above 1.6: a failure that keeps
    // the bits already set.
    K.LimitFlags = LimitInvalidPs;
    EXPECT_EQ(RedlichKwongZ(K, MethaneTc, MethanePc, 10000, 400), -1.0f);
    EXPECT_EQ(K.LimitFlags, LimitInvalidPs | LimitZFactor);

    // The floored root 0.254 is out of range as well.
    K.LimitFlags = 0;
    EXPECT_EQ(RedlichKwongZ(K, MethaneTc, MethanePc, 1000, 300), -1.0f);
    EXPECT_EQ(K.LimitFlags, LimitZFactor);

    // With the Z check disabled the answer is 1 and no bit is set.
    K.LimitChecksMask = AllLimitChecks & ~LimitZFactor;
    K.LimitFlags = 0;
    EXPECT_EQ(RedlichKwongZ(K, MethaneTc, MethanePc, 10000, 400), 1.0f);
    EXPECT_EQ(RedlichKwongZ(K, MethaneTc, MethanePc, 1000, 300), 1.0f);
    EXPECT_EQ(K.LimitFlags, 0);
}

TEST(GasMethods, RKCubicSolvesTheEquation)
{
    const float A = RKTermA(MethaneTc, MethanePc), B = RKTermB(MethaneTc, MethanePc);
    for (float P : {100.0f, 1000.0f, 3000.0f}) {
        const float T = 600;
        const double b = B * P / T, a = double(A) * A * P / std::pow(double(T), 2.5);
        const double Z = SolveRKCubic(A, B, P, T);
        EXPECT_NEAR(Z * Z * Z - Z * Z + (a - b - b * b) * Z - a * b, 0.0, 1e-5) << P;
    }
}

// Three real roots (a near-critical gas): the largest root, whatever the sign
// of the cubic's half-term t.  The t > 0 values are the ones the solver has
// always given.
TEST(GasMethods, RKCubicThreeRealRootsTakesTheLargest)
{
    struct Case {
        const char* what;
        float A, B, P, T;
        double largest; // largest root, from the double-precision cubic
    };
    const Case cases[] = {
        {"t < 0", RKTermA(666, 620), RKTermB(666, 620), 400, 600, 0.5216596},
        {"t = 0", 0.471404523f, 0.0f, 1, 1, 2.0 / 3.0},
        {"t > 0", RKTermA(666, 620), RKTermB(666, 620), 300, 620, 0.7538992},
        {"t > 0, small", RKTermA(666, 620), RKTermB(666, 620), 500, 640, 0.5201227},
    };
    for (const Case& c : cases) {
        const double b = double(c.B) * c.P / c.T;
        const double a = double(c.A) * c.A * c.P / std::pow(double(c.T), 2.5);
        const double Z = SolveRKCubic(c.A, c.B, c.P, c.T);
        EXPECT_NEAR(Z * Z * Z - Z * Z + (a - b - b * b) * Z - a * b, 0.0, 1e-6) << c.what;
        EXPECT_NEAR(Z, c.largest, 2e-5) << c.what;
    }
}

namespace {

// The Redlich-Kwong cubic Z^3 - Z^2 + (a - b - b^2) Z - a b in double
// precision, with a and b formed as the solver forms them.
struct RKCubic {
    double a, b;
    RKCubic(float A, float B, float P, float T)
        : a(double(A) * A * P / std::pow(double(T), 2.5)), b(double(B) * P / T) {}
    double operator()(double Z) const { return ((Z - 1) * Z + (a - b - b * b)) * Z - a * b; }
    double Slope(double Z) const { return (3 * Z - 2) * Z + (a - b - b * b); }
    //! The largest real root (Cardano in double, polished by Newton).
    double Largest() const
    {
        const double m = (a - b - b * b) / 3 - 1.0 / 9;
        const double t = (b * a - (a - b - b * b) / 3) / 2 + 1.0 / 27;
        const double v = m * m * m + t * t;
        double y;
        if (v > 0)
            y = std::cbrt(t + std::sqrt(v)) + std::cbrt(t - std::sqrt(v));
        else
            y = 2 * std::sqrt(-m) * std::cos(std::acos(std::clamp(t / std::sqrt(-m * m * m), -1.0, 1.0)) / 3);
        double Z = y + 1.0 / 3;
        for (int i = 0; i < 3; ++i)
            if (Slope(Z) != 0)
                Z -= (*this)(Z) / Slope(Z);
        return Z;
    }
};

} // namespace

// Over a grid of critical constants and states: a returned Z is the cubic's
// largest root to 1e-5 of itself, and up to a reduced pressure of 1.2 it
// solves the cubic to 1e-5; the floor
// 0.254 stands only for a root that lies below it, and method 1 then reports
// the Z check.
TEST(GasMethods, RKCubicReturnsARootOrTheFloor)
{
    Kernel K;
    K.LimitChecksMask = AllLimitChecks;
    int floored = 0, rooted = 0;
    for (float Tc = 300; Tc <= 800; Tc += 25)
        for (float Pc = 300; Pc <= 1200; Pc += 70)
            for (float P = 10; P <= 6000; P *= 1.25f)
                for (float T = 330; T <= 1200; T += 15) {
                    const float A = RKTermA(Tc, Pc), B = RKTermB(Tc, Pc);
                    const RKCubic f(A, B, P, T);
                    const float Z = SolveRKCubic(A, B, P, T);
                    const double largest = f.Largest();
                    if (Z == 0.254f) {
                        ++floored;
                        ASSERT_LT(largest, 0.2545) << Tc << " R, " << Pc << " psia, " << P << " psia, " << T << " R";
                        K.LimitFlags = 0;
                        EXPECT_EQ(RedlichKwongZ(K, Tc, Pc, P, T), -1.0f);
                        EXPECT_EQ(K.LimitFlags, LimitZFactor);
                        continue;
                    }
                    ++rooted;
                    if (P <= 1.2f * Pc) {
                        ASSERT_LT(std::fabs(f(Z)), 1e-5) << Tc << " R, " << Pc << " psia, " << P << " psia, " << T << " R";
                    }
                    ASSERT_NEAR(Z, largest, 1e-5 * largest)
                        << Tc << " R, " << Pc << " psia, " << P << " psia, " << T << " R";
                }
    EXPECT_GT(floored, 0);
    EXPECT_GT(rooted, 0);
    // The state of one real root below the floor that an added term once
    // lifted to 0.4836.
    const float A = RKTermA(700, 580), B = RKTermB(700, 580);
    EXPECT_NEAR(RKCubic(A, B, 97.6f, 400).Largest(), 0.0317, 1e-3);
    EXPECT_EQ(SolveRKCubic(A, B, 97.6f, 400), 0.254f);
}

// Natural gases (critical constants 340 .. 420 degR, 640 .. 700 psia) from
// atmospheric pressure to 3000 psia at 400 .. 800 degR: Z is the cubic's
// largest root, as double precision finds it, to 2e-5 of itself, also at
// high pressure where the two cube roots of Cardano's form nearly cancel
// (the state below once lay 0.18 % off).  The largest error is met next to
// the critical point, where the root changes fastest with the cubic's terms.
TEST(GasMethods, RKRootOfNaturalGasesAsInDoublePrecision)
{
    int states = 0;
    for (float Tc = 340; Tc <= 420; Tc += 10)
        for (float Pc = 640; Pc <= 700; Pc += 20)
            for (float P = 14.7f; P <= 3000; P *= 1.1f)
                for (float T = 400; T <= 800; T += 13) {
                    const float A = RKTermA(Tc, Pc), B = RKTermB(Tc, Pc);
                    const float Z = SolveRKCubic(A, B, P, T);
                    const double largest = RKCubic(A, B, P, T).Largest();
                    if (largest < 0.254) {
                        ASSERT_EQ(Z, 0.254f); // the floor (cold and dense)
                        continue;
                    }
                    ++states;
                    ASSERT_NEAR(Z, largest, 2e-5 * largest)
                        << Tc << " R, " << Pc << " psia, " << P << " psia, " << T << " R";
                }
    EXPECT_GT(states, 10000);
    // 405 degR and 640 psia critical, at 2879.08 psia and 624 degR.
    const float A = RKTermA(405, 640), B = RKTermB(405, 640);
    const double largest = RKCubic(A, B, 2879.078857f, 624).Largest();
    EXPECT_NEAR(SolveRKCubic(A, B, 2879.078857f, 624), largest, 1e-6 * largest);
}

TEST(GasMethods, StoredTermsFloorAndNeverFail)
{
    Kernel K;
    K.LimitChecksMask = AllLimitChecks;
    K.Unit(1).GasMethod = 3;
    K.StageRKA(1) = 1000;
    K.StageRKB(1) = 0.1f;
    EXPECT_FLOAT_EQ(ZByGasMethod(K, 1, 1000, 500), 0.254f);
    EXPECT_EQ(K.LimitFlags, 0);
    // Terms left at their reset value 0 give the ideal gas, not NaN.
    K.StageRKA(1) = 0;
    K.StageRKB(1) = 0;
    EXPECT_NEAR(ZByGasMethod(K, 1, 1000, 500), 1.0f, 1e-3);
}

TEST(GasMethods, Polynomial)
{
    Kernel K;
    UnitData& u = K.Unit(1);
    u.BasePressurePSIA = 14.7f;
    u.BaseTemperatureR = 519.67f;
    Array1<float, 1, 7>& c = u.ZFitCoef;
    c(1) = 1.0f;
    c(3) = -0.0001f;
    c(7) = 0.998f;
    EXPECT_FLOAT_EQ(PolynomialZ(K, 14.7f, 519.67f), 0.998f);
    EXPECT_FLOAT_EQ(PolynomialZ(K, 1000, 519.67f), 0.9f);
    EXPECT_FLOAT_EQ(PolynomialZ(K, 10000, 519.67f), 0.254f);
    c(1) = 7;
    EXPECT_FLOAT_EQ(PolynomialZ(K, 1000, 519.67f), 5.0f);
}

TEST(GasMethods, DispatchByMethod)
{
    Kernel K;
    K.StageTc(2) = MethaneTc;
    K.StagePc(2) = MethanePc;
    K.LimitChecksMask = AllLimitChecks;
    UnitData& u = K.Unit(1);
    u.GasMethod = 1;
    EXPECT_FLOAT_EQ(ZByGasMethod(K, 2, 1000, 700), RedlichKwongZ(K, MethaneTc, MethanePc, 1000, 700));
    for (int m : {0, 4, 6, 7}) {
        u.GasMethod = m;
        EXPECT_EQ(ZByGasMethod(K, 2, 1000, 700), 1.0f) << m;
    }
    EXPECT_FALSE(VMGAbsentReturnZero());
}

TEST(GasMethods, CarbonDioxideK)
{
    struct Case {
        float Pm, Tm, k;
    } cases[] = {
        {300, 430, 1.1488f}, {1200, 500, 1.124f}, {500, 400, 1.151f}, {1000, 400, 1.1634f},
        {900, 430, 1.13f},   {1000, 430, 1.102f}, {15, 500, 1.12f},   {999, 440, 1.12f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(EstimateKValue(c.Pm, c.Pm, c.Tm, c.Tm), c.k) << c.Pm << " " << c.Tm;

    // Below 15 psia: the ideal-gas value, at any temperature (never 0).
    const double tk = 500.0 * 5 / 9;
    const double cp = ((7.678e-9 * tk - 0.00003789) * tk + 0.07314998) * tk - 1.009;
    EXPECT_NEAR(EstimateKValue(10, 10, 500, 500), cp / (cp - 1.98586118), 1e-6);
    EXPECT_GT(EstimateKValue(10, 10, 400, 400), 1.0f);
}

// The external gas package is absent: it gives no k.  A stage with a dynamic
// k on that method is compressed with its entered k, as without the dynamic
// k, on one stage and on two: never with k = 1, which would leave the gas as
// cold as it came in.
TEST(GasMethods, ExternalMethodDynamicKTakesTheEnteredK)
{
    for (const bool twoStages : {false, true}) {
        SCOPED_TRACE(twoStages ? "two stages" : "one stage");
        auto solved = [twoStages](bool dynamic) {
            auto k = std::make_unique<Kernel>();
            if (twoStages) {
                BuildTwoStage(*k);
            } else {
                UnitBuilder b(*k);
                b.OneStageTwoCylinders().Finish();
            }
            UnitData& u = k->Unit(1);
            u.GasMethod = Code(GasMethod::External);
            for (int s = 1; s <= k->NumStages; ++s)
                u.Stages(s).UseDynamicGasK = dynamic ? True : False;
            SetGasConditions(*k, u.BasePressurePSIA, u.BaseTemperatureR);
            SetPoint(*k, 1000, 80, 100, twoStages ? 700 : 300, 1);
            RunLoadStep(*k, 1, false, false);
            return k;
        };
        const auto entered = solved(false), dynamic = solved(true);
        ASSERT_NE(entered->LastLoad, InvalidResult);
        EXPECT_EQ(dynamic->LastLoad, entered->LastLoad);
        EXPECT_EQ(dynamic->LastFlow, entered->LastFlow);
        for (int s = 1; s <= entered->NumStages; ++s) {
            const StageData &a = entered->Unit(1).Stages(s), &b = dynamic->Unit(1).Stages(s);
            EXPECT_EQ(b.GasK, a.GasK) << "stage " << s;
            EXPECT_EQ(b.TdR, a.TdR) << "stage " << s;
            EXPECT_GT(b.TdR, b.TsR + 50) << "stage " << s;
        }
    }
}
