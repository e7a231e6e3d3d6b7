#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "kernel/Aga8.h"
#include "kernel/GasMethods.h"
#include "kernel/LimitBits.h"
#include "kernel/Runs.h"
#include "testsupport/MultiStageUnits.h"
#include "testsupport/UnitBuilder.h"

using namespace zolt;
using zolt::test::SourceDataFolder;

namespace {

struct Shown {
    std::vector<std::string> texts;
};

Kernel WithConstants(Shown* shown = nullptr)
{
    Kernel K;
    K.ProgramFolder = SourceDataFolder();
    K.CurUnit = 1;
    K.NumStages = 3;
    if (shown)
        K.ShowMessage = [shown](std::string_view t, std::string_view) { shown->texts.emplace_back(t); };
    return K;
}

double ZAt(Kernel& K, double Pmpa, double Tk)
{
    AGA8SetTemperature(K, Tk, 0);
    std::int32_t status = 1;
    const double D = AGA8Density(K, Pmpa, Tk, status);
    EXPECT_EQ(status, 0);
    return AGA8ZOfDensity(K, D, Tk);
}

// The density search written out plainly: the bracket walk from the
// virial estimate (doubling steps while the pressure rises), then Brent's
// search within the bracket, as the standard's reference routine does it.
// Status on entry 1; -1 where the pressure stops rising.
struct Searched {
    double D;
    int Status;
};

Searched BracketAndBrent(Kernel& K, double P, double T)
{
    const AGA8Slot& s = K.AGA8Slots(K.AGA8CurrentSlot);
    const double R = AGA8GasConstant;
    int code = 0;
    double rho1 = 0, p1 = 0;
    double rhomax = 1 / s.K3;
    if (T > 1.2593 * s.U)
        rhomax *= 20;
    const double videal = R * T / P;
    double rho2 = std::fabs(s.B) < 0.167 * videal ? 0.95 / (videal + s.B) : 1.15 / videal;
    double step = rho2 / 20;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    bool bracketed = false;
    for (int it = 0; it < 200 && !bracketed; ++it) {
        if (code != 2 && rho2 > rhomax) {
            code = 2;
            step = P / (R * T) / 20 + 0.01 * (rhomax - rho1);
            rho2 = rho1 + step;
            continue;
        }
        const double p2 = AGA8Pressure(K, rho2, T);
        if (p2 > P) {
            x1 = rho1, x2 = rho2, y1 = p1 - P, y2 = p2 - P;
            bracketed = true;
        } else if (p2 > p1) {
            if (code == 0)
                step *= 2;
            rho1 = rho2;
            rho2 = rho1 + step;
            p1 = p2;
        } else {
            return {rho1, -1};
        }
    }
    if (!bracketed)
        return {rho2, 1};

    double x3 = x1, y3 = y1, delx = x1 - x2, delprv = delx;
    for (int it = 0; it < 150; ++it) {
        if (y2 * y3 > 0) {
            x3 = x1, y3 = y1;
            delx = delprv = x1 - x2;
        }
        if (std::fabs(y3) < std::fabs(y2)) {
            x1 = x2, x2 = x3, x3 = x1;
            y1 = y2, y2 = y3, y3 = y1;
        }
        const double tolr = 1e-6 * std::fabs(x2), xm = 0.5 * (x3 - x2);
        bool interpolated = false;
        if (std::fabs(delprv) >= tolr && std::fabs(y1) > std::fabs(y2)) {
            double p, q;
            const double sr = y2 / y1;
            if (x1 == x3) {
                p = 2 * xm * sr;
                q = 1 - sr;
            } else {
                const double qq = y1 / y3, r = y2 / y3;
                p = sr * (2 * xm * qq * (qq - r) - (x2 - x1) * (r - 1));
                q = (qq - 1) * (r - 1) * (sr - 1);
            }
            if (p > 0)
                q = -q;
            else
                p = -p;
            if (2 * p < std::fmin(3 * xm * q - std::fabs(tolr * q), std::fabs(delprv * q))) {
                delprv = delx;
                delx = p / q;
                interpolated = true;
            }
        }
        if (!interpolated)
            delx = delprv = xm;
        if (std::fabs(y2) < 1e-6 * P && std::fabs(delx) < tolr)
            return {x2 + delx, 0};
        if (std::fabs(delx) < 1e-7 * std::fabs(x2))
            delx = (xm >= 0 ? 1 : -1) * 1.0000009 * 1e-7 * std::fabs(x2);
        x1 = x2, y1 = y2;
        x2 += delx;
        y2 = AGA8Pressure(K, x2, T) - P;
    }
    return {x2, 0};
}

} // namespace

TEST(Aga8, PublishedValues)
{
    Kernel K = WithConstants();
    double methane[21] = {1};
    SetAGA8Composition(K, methane, 0);
    ASSERT_TRUE(K.AGAConstantsLoaded);

    AGA8SetTemperature(K, 288.7, 0);
    std::int32_t status = 1;
    const double D = AGA8Density(K, 6.895, 288.7, status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(D, 3.28671907, 1e-5);
    EXPECT_NEAR(AGA8ZOfDensity(K, D, 288.7), 0.873953331, 1e-6);
    EXPECT_NEAR(ZAt(K, 0.101325, 273.15), 0.997618731, 1e-7);
    // Second virial coefficient of methane at 300 K.
    AGA8SetTemperature(K, 300, 0);
    EXPECT_NEAR(K.AGA8Slots(0).B, -0.0420585491, 1e-9);

    double mix[21] = {0.8, 0, 0.2};
    SetAGA8Composition(K, mix, 0);
    EXPECT_NEAR(ZAt(K, 5, 300), 0.896973598, 1e-6);
}

TEST(Aga8, PercentAndFractionsGiveTheSameZ)
{
    Kernel K = WithConstants();
    const double frac[21] = {0.85, 0.01, 0.015, 0.08, 0.03, 0, 0, 0, 0, 0, 0.005, 0.006, 0.002, 0.001, 0.001};
    double pct[21];
    for (int i = 0; i < 21; ++i)
        pct[i] = frac[i] * 100;
    SetAGA8Composition(K, frac, 0);
    const double z1 = ZAt(K, 5, 300);
    SetAGA8Composition(K, pct, 0);
    const double z2 = ZAt(K, 5, 300);
    EXPECT_NEAR(z1, z2, 1e-12);
    EXPECT_LT(z1, 0.95);
    // The stored composition is kept as given.
    EXPECT_DOUBLE_EQ(K.AGA8Slots(0).Composition[0], 85.0);
}

TEST(Aga8, TemperatureTermsAreCachedPerSlot)
{
    Kernel K = WithConstants();
    double methane[21] = {1};
    SetAGA8Composition(K, methane, 0);
    const double z300 = ZAt(K, 5, 300);
    const double z350 = ZAt(K, 5, 350);
    EXPECT_NE(z300, z350);
    // Z of a density at another temperature brings the terms along.
    AGA8SetTemperature(K, 300, 0);
    std::int32_t st = 1;
    const double D = AGA8Density(K, 5, 300, st);
    EXPECT_NEAR(AGA8Pressure(K, D, 300), 5.0, 5e-6);
    EXPECT_DOUBLE_EQ(AGA8ZOfDensity(K, D, 350), AGA8ZOfDensity(K, D, 350));
    EXPECT_EQ(K.AGA8Slots(0).LastTemperature, 350);
}

// Z at a temperature is the same whatever temperatures the slot met before:
// more temperatures than the slot keeps, met in two orders, give the bits of
// a slot that meets each one first.
TEST(Aga8, ZDoesNotDependOnTheTemperaturesMetBefore)
{
    constexpr int N = 97; // three times the slot's temperatures, and then some
    auto tempOf = [](int i) { return 470.0f + 3.1f * static_cast<float>(i); };
    auto pressureOf = [](int i) { return 300.0f + 17.0f * static_cast<float>(i % 41); };
    std::vector<float> fresh(N);
    for (int i = 0; i < N; ++i) {
        Kernel K = WithConstants();
        SetAGA8Composition(K, test::PipelineGas, 0);
        fresh[static_cast<std::size_t>(i)] = AGA8Z(K, pressureOf(i), tempOf(i), 0);
    }
    Kernel up = WithConstants(), mixed = WithConstants();
    SetAGA8Composition(up, test::PipelineGas, 0);
    SetAGA8Composition(mixed, test::PipelineGas, 0);
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < N; ++i)
            EXPECT_EQ(AGA8Z(up, pressureOf(i), tempOf(i), 0), fresh[static_cast<std::size_t>(i)]) << i;
        for (int n = 0; n < N; ++n) {
            const int i = (n * 38 + round) % N; // every one, in a scattered order
            AGA8Z(mixed, 900, tempOf((i * 7) % N) + 0.5f, 0);
            EXPECT_EQ(AGA8Z(mixed, pressureOf(i), tempOf(i), 0), fresh[static_cast<std::size_t>(i)]) << i;
        }
    }
}

TEST(Aga8, SlotsPerMakerCode)
{
    Kernel K = WithConstants();
    double methane[21] = {1};
    double ethaneMix[21] = {0.5, 0, 0, 0.5};

    K.Unit(1).OEMID = 32;
    SetAGA8Composition(K, methane, 0);
    SetAGA8Composition(K, ethaneMix, 3);
    EXPECT_EQ(K.AGA8CurrentSlot, 3);
    EXPECT_FLOAT_EQ(K.Unit(1).Gas(3).Comp(1), 50.0f);
    EXPECT_FLOAT_EQ(K.Unit(1).Gas(3).Comp(4), 50.0f);
    EXPECT_FLOAT_EQ(K.Unit(1).Gas(1).Comp(1), 100.0f); // slot 0 writes gas set 1
    const float zStage3 = AGA8Z(K, 500, 540, 3);
    const float zStage1 = AGA8Z(K, 500, 540, 0);
    EXPECT_LT(zStage3, zStage1); // the ethane mixture is less ideal

    // Slot numbers beyond the six slots store nothing and select slot 0.
    SetAGA8Composition(K, ethaneMix, 6);
    EXPECT_FLOAT_EQ(K.Unit(1).Gas(6).Comp(1), 0.0f);
    EXPECT_FLOAT_EQ(AGA8Z(K, 500, 540, 6), zStage1);

    // Any other maker: everything in slot 0 and nothing written back.
    Kernel L = WithConstants();
    L.Unit(1).OEMID = 3;
    SetAGA8Composition(L, ethaneMix, 3);
    EXPECT_EQ(L.AGA8CurrentSlot, 0);
    EXPECT_EQ(L.AGA8Slots(3).NumComps, 0);
    EXPECT_FLOAT_EQ(L.Unit(1).Gas(3).Comp(1), 0.0f);
    EXPECT_FLOAT_EQ(AGA8Z(L, 500, 540, 3), zStage3);
}

TEST(Aga8, EmptyCompositionKeepsTheMixture)
{
    Kernel K = WithConstants();
    double methane[21] = {1};
    double none[21] = {};
    SetAGA8Composition(K, methane, 0);
    const double z = ZAt(K, 5, 300);
    SetAGA8Composition(K, none, 0);
    EXPECT_DOUBLE_EQ(ZAt(K, 5, 300), z);
    EXPECT_EQ(K.AGA8Slots(0).Composition[0], 0.0);
}

TEST(Aga8, SideStreamOfZeroFlowPassesTheCompositionOn)
{
    Kernel K = WithConstants();
    K.Unit(1).OEMID = 6;
    double mix[21] = {0.9, 0, 0, 0.1};
    SetAGA8Composition(K, mix, 1);
    float side[21] = {0, 1};
    K.AGA8CurrentSlot = 0;
    MixStageComposition(K, 1, 10, side, 0);
    for (int i = 0; i < 21; ++i)
        EXPECT_DOUBLE_EQ(K.AGA8Slots(2).Composition[i], mix[i]);
    // A real side stream is mixed by flow.
    K.AGA8CurrentSlot = 0;
    MixStageComposition(K, 1, 3, side, 1);
    EXPECT_NEAR(K.AGA8Slots(2).Composition[1], 0.25, 1e-12);
    EXPECT_NEAR(K.AGA8Slots(2).Composition[0], 0.675, 1e-12);
}

TEST(Aga8, LiquidRegionSetsLiquidsQuietly)
{
    Shown shown;
    Kernel K = WithConstants(&shown);
    double propane[21] = {0, 0, 0, 0, 1};
    SetAGA8Composition(K, propane, 0);
    // Propane at 80 degF and 300 psia is a liquid.
    K.LimitFlags = LimitInvalidPs;
    AGA8Z(K, 300, 539.67f, 0);
    EXPECT_EQ(K.LimitFlags, LimitInvalidPs | LimitLiquids);
    EXPECT_TRUE(shown.texts.empty());

    // A caller passing status 0 asks for the warning.
    AGA8SetTemperature(K, 300, 0);
    std::int32_t status = 0;
    AGA8Density(K, 2.0, 300, status);
    ASSERT_EQ(shown.texts.size(), 1u);
    EXPECT_EQ(shown.texts[0], "This system MAY CONTAIN LIQUID.");

    // The same gas as a vapour is fine.
    K.LimitFlags = 0;
    AGA8Z(K, 50, 539.67f, 0);
    EXPECT_EQ(K.LimitFlags, 0);
}

// Every state of five gases from -100 to 600 degF and 15 to 5000 psia gets
// the status and the density root that the bracket walk and Brent's search
// give: the same flag where the walk sees the pressure fall (a vapour that
// may condense, though a metastable vapour root lies below), the same root
// where it brackets one.
TEST(Aga8, DensitySearchGivesTheBracketWalksAnswer)
{
    const double pipeline[21] = {0.906724, 0.031284, 0.004676, 0.045279, 0.008280, 0, 0, 0, 0, 0,
                                 0.001037, 0.001563, 0.000321, 0.000443, 0.000393};
    const double rich[21] = {0.62, 0.01, 0.02, 0.15, 0.1, 0, 0, 0, 0, 0, 0.04, 0.04, 0.01, 0.01};
    const double co2[21] = {0.1, 0, 0.9};
    const double ethane[21] = {0, 0, 0, 1};
    const double propane[21] = {0, 0, 0, 0, 1};
    int flagged = 0, states = 0, differ = 0;
    const struct {
        const char* name;
        const double* x;
    } gases[] = {{"pipeline", pipeline}, {"rich", rich}, {"CO2", co2}, {"ethane", ethane}, {"propane", propane}};
    for (const auto& gas : gases) {
        Kernel K = WithConstants();
        SetAGA8Composition(K, gas.x, 0);
        for (int f = -100; f <= 600; f += 5) {
            const double T = (f + 459.67) * 0.5555555555555556;
            for (int i = 0; i < 120; ++i) {
                const double P = 15 * std::pow(5000.0 / 15, i / 119.0) * PsiaToMPa;
                AGA8SetTemperature(K, T, 0);
                std::int32_t status = 1;
                const double D = AGA8Density(K, P, T, status);
                const Searched ref = BracketAndBrent(K, P, T);
                const bool same = status == ref.Status && (ref.Status != 0 ? D == ref.D : std::fabs(D / ref.D - 1) < 1e-5);
                if (!same && ++differ <= 5)
                    ADD_FAILURE() << gas.name << " at " << f << " degF, " << P / PsiaToMPa << " psia: status " << status
                                  << ", D " << D << " against " << ref.Status << ", " << ref.D;
                flagged += ref.Status != 0;
                ++states;
            }
        }
    }
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(states, 5 * 141 * 120);
    EXPECT_GT(flagged, 1000); // the sweep reaches into the liquid region
}

// Propane at 0 degF (vapour pressure about 38 psia) and 107.9 psia has a
// metastable vapour root, but the pressure falls on the way to it: the state
// is flagged, and a one-stage unit drawing it in gives no load or flow.
TEST(Aga8, SupersaturatedPropaneIsAnInvalidPoint)
{
    Kernel K = WithConstants();
    double propane[21] = {0, 0, 0, 0, 1};
    SetAGA8Composition(K, propane, 0);
    K.LimitFlags = 0;
    AGA8Z(K, 107.9f, 459.67f, 0);
    EXPECT_EQ(K.LimitFlags, LimitLiquids);

    test::UnitBuilder b(K);
    b.OneStageTwoCylinders().Stage(1, 1.522f, 1.28f);
    b.U().GasMethod = 2;
    b.Finish();
    const struct {
        float PsPsig, PdPsig;
        bool valid;
    } cases[] = {
        {93.2f, 147.2f, false},
        {15, 60, true}, // 29.7 psia: a vapour below its saturation
    };
    for (const auto& c : cases) {
        K.LimitFlags = 0;
        test::SetPoint(K, 1000, 0, c.PsPsig, c.PdPsig, 1);
        RunLoadStep(K, 1, false, false);
        SCOPED_TRACE(c.PsPsig);
        EXPECT_EQ((K.LimitFlags & LimitLiquids) == 0, c.valid);
        EXPECT_EQ(K.LastLoad != InvalidResult, c.valid);
        EXPECT_EQ(K.LastFlow != InvalidResult, c.valid);
    }
}

// The constants are looked for once in a run: a file that turns up later in
// the model's folder is not read, and the gas stays ideal without a second
// message.
TEST(Aga8, MissingConstantsAreLookedForOncePerRun)
{
    Shown shown;
    Kernel K;
    K.ProgramFolder = "/nonexistent/";
    K.ModelFileName = "/also/nonexistent/model.zlt";
    K.CurUnit = 1;
    K.ShowMessage = [&shown](std::string_view t, std::string_view) { shown.texts.emplace_back(t); };
    double methane[21] = {1};
    SetAGA8Composition(K, methane, 0);
    SetAGA8Composition(K, methane, 0);
    ASSERT_EQ(shown.texts.size(), 1u);
    EXPECT_EQ(shown.texts[0], "AGAConstants.DAT file not found. Must be same location as datafiles.");
    EXPECT_FALSE(K.AGAConstantsLoaded);
    // Without the tables the gas is ideal, and every point says so.
    EXPECT_FLOAT_EQ(AGA8Z(K, 1000, 540, 0), 1.0f);
    EXPECT_EQ(K.LimitFlags, LimitZFactor);

    // A later model is not looked for again and has no message of its own:
    // its points still show that their Z is the ideal gas's.
    K.LimitFlags = 0;
    K.ModelFileName = SourceDataFolder() + "model.zlt";
    SetAGA8Composition(K, methane, 0);
    EXPECT_FALSE(K.AGAConstantsLoaded);
    EXPECT_FLOAT_EQ(AGA8Z(K, 1000, 540, 0), 1.0f);
    EXPECT_EQ(K.LimitFlags, LimitZFactor);
    EXPECT_EQ(shown.texts.size(), 1u);

    // Found on the first look, from the model file's folder.
    Kernel L;
    L.ProgramFolder = "/nonexistent/";
    L.ModelFileName = SourceDataFolder() + "model.zlt";
    L.CurUnit = 1;
    SetAGA8Composition(L, methane, 0);
    EXPECT_TRUE(L.AGAConstantsLoaded);
    EXPECT_LT(AGA8Z(L, 1000, 540, 0), 0.95f);
}

TEST(Aga8, ZeroPressureIsNoLiquid)
{
    Kernel K = WithConstants();
    double methane[21] = {1};
    SetAGA8Composition(K, methane, 0);
    EXPECT_FLOAT_EQ(AGA8Z(K, 0, 540, 0), 1.0f);
    EXPECT_EQ(K.LimitFlags, 0);
}

// The density found reproduces the pressure asked for, and the Z of a
// stage (taken from that density without a further evaluation) is the Z of
// the equation there, over the compressor's states of three gases: pipeline,
// hydrogen-rich and carbon-dioxide-rich, at cached and at new temperatures,
// up to 2100 psia.  (Denser states the Newton search cannot reach are left
// to the bracket, whose answer holds the pressure to its own 1e-6.)
TEST(Aga8, DensityReproducesThePressureAndZ)
{
    float hydrogenRich[21] = {0.5f, 0.02f, 0.01f, 0.05f, 0.02f};
    hydrogenRich[7] = 0.4f;
    const float co2Rich[21] = {0.3f, 0.05f, 0.6f, 0.03f, 0.02f};
    for (const float* gas : {test::PipelineGas, static_cast<const float*>(hydrogenRich), co2Rich}) {
        Kernel K = WithConstants();
        SetAGA8Composition(K, gas, 0);
        for (float T = 460; T <= 1460; T += 27.3f) { // to 1000 degF, a hot pass's states
            for (float P = 10; P <= 2200; P *= 1.37f) {
                K.LimitFlags = 0;
                const float z = AGA8Z(K, P, T, 0);
                if (K.LimitFlags & LimitLiquids)
                    continue; // no gas root: the search's own answer
                const double Tk = T * DegRToKelvin, Pm = P * PsiaToMPa;
                std::int32_t status = 1;
                const double D = AGA8Density(K, Pm, Tk, status);
                ASSERT_EQ(status, 0) << P << " psia " << T << " R";
                EXPECT_NEAR(AGA8Pressure(K, D, Tk) / Pm, 1, 1e-9) << gas[0] << ": " << P << " psia " << T << " R";
                EXPECT_NEAR(z / AGA8ZOfDensity(K, D, Tk), 1, 2e-7) << P << " psia " << T << " R";
            }
        }
    }
}

// Dense carbon-dioxide-rich and rich gases, where the search falls back on
// the bracket: Z is the Z of the density root, to within one float step,
// as it is where the fast search finds it.
TEST(Aga8, DenseStatesGiveTheZOfTheRoot)
{
    const float co2[21] = {0.1f, 0, 0.9f};
    const float co2Rich[21] = {0.3f, 0.05f, 0.6f, 0.03f, 0.02f};
    const float rich[21] = {0.62f, 0.01f, 0.02f, 0.15f, 0.1f, 0, 0, 0, 0, 0, 0.04f, 0.04f, 0.01f, 0.01f};
    int checked = 0;
    for (const float* gas : {co2, co2Rich, rich}) {
        Kernel K = WithConstants();
        SetAGA8Composition(K, gas, 0);
        for (float T = 400; T <= 640; T += 12) {
            for (float P = 800; P <= 3200; P += 75) {
                K.LimitFlags = 0;
                const float z = AGA8Z(K, P, T, 0);
                if (K.LimitFlags != 0)
                    continue; // no gas root
                const double Tk = T * DegRToKelvin, Pm = P * PsiaToMPa;
                // The root by bisection from a bracket about the density given.
                std::int32_t status = 1;
                const double D = AGA8Density(K, Pm, Tk, status);
                double lo = D * (1 - 1e-4), hi = D * (1 + 1e-4);
                ASSERT_LT(AGA8Pressure(K, lo, Tk), Pm) << gas[2] << ": " << P << " psia " << T << " R";
                ASSERT_GT(AGA8Pressure(K, hi, Tk), Pm) << gas[2] << ": " << P << " psia " << T << " R";
                for (int i = 0; i < 200; ++i) {
                    const double mid = 0.5 * (lo + hi);
                    if (mid <= lo || mid >= hi)
                        break;
                    (AGA8Pressure(K, mid, Tk) < Pm ? lo : hi) = mid;
                }
                const double zRoot = AGA8ZOfDensity(K, 0.5 * (lo + hi), Tk);
                const float f = static_cast<float>(zRoot);
                const double floatStep = std::nextafter(f, 2.0f) - f;
                EXPECT_LE(std::fabs(z - zRoot), floatStep) << gas[2] << ": " << P << " psia " << T << " R";
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 300);
}

// The detail method is stated for -130 to 400 degC (-202 to 752 degF) and up
// to 280 MPa; hot discharges of 400 to 750 degF lie well inside.
TEST(Aga8, RangeOfStates)
{
    const struct { float P, T; bool inside; } cases[] = {
        {500, 258.0f, true},    {500, 257.0f, false},  {500, 860.0f, true},  {500, 1211.0f, true},
        {500, 1212.5f, false},  {40600, 540, true},    {40700, 540, false},  {0, 540, true},
        {-10, 540, false},      {2410, 23.8f, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AGA8StateInRange(c.P, c.T), c.inside) << c.P << " psia " << c.T << " R";
}

// The Z of a state is the equation's wherever it has a density root, within
// the stated range or beyond it, with the Z check on or off: the check is
// made on a solution's states, not on the method's answer.
TEST(Aga8, HotStatesGiveTheEquationsZWhateverTheCheck)
{
    Kernel K = WithConstants();
    SetAGA8Composition(K, test::PipelineGas, 0);
    K.Unit(1).GasMethod = 2;
    for (const float T : {859.0f, 861.0f, 1000.0f, 1211.0f, 1460.0f}) {
        for (const float P : {50.0f, 800.0f, 3000.0f}) {
            const double z = ZAt(K, P * PsiaToMPa, T * DegRToKelvin);
            EXPECT_GT(z, 0.95) << P << " psia " << T << " R";
            EXPECT_LT(z, 1.35) << P << " psia " << T << " R";
            for (const std::int32_t check : {0, LimitZFactor, 0}) {
                K.LimitChecksMask = check;
                K.LimitFlags = 0;
                EXPECT_NEAR(ZByGasMethod(K, 1, P, T, 1) / z, 1, 2e-7) << P << " psia " << T << " R";
                EXPECT_EQ(K.LimitFlags, 0) << P << " psia " << T << " R";
            }
        }
    }
}

namespace {

// The constants file read apart from the program, at its documented offsets:
// 8-byte little-endian reals, binary element (i, j) at (i - 1) + 21 (j - 1).
struct FileTables {
    double a[58], W[21], Q[21], F[21], K[21], E[21], G[21], S[21];
    double U[441], Kij[441], Estar[441], Gstar[441];
};

bool ReadFileTables(FileTables& t)
{
    std::FILE* f = std::fopen((SourceDataFolder() + "/AGAConstants.DAT").c_str(), "rb");
    if (!f)
        return false;
    unsigned char bytes[15920];
    const bool whole = std::fread(bytes, 1, sizeof bytes, f) == sizeof bytes;
    std::fclose(f);
    if (!whole)
        return false;
    auto real = [&](std::size_t offset, std::size_t k) {
        std::uint64_t bits = 0;
        for (int b = 7; b >= 0; --b)
            bits = (bits << 8) | bytes[offset + 8 * k + static_cast<std::size_t>(b)];
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    };
    auto fill = [&](double* out, std::size_t offset, std::size_t n) {
        for (std::size_t k = 0; k < n; ++k)
            out[k] = real(offset, k);
    };
    fill(t.a, 0, 58);
    fill(t.W, 464, 21);
    fill(t.Q, 632, 21);
    fill(t.F, 800, 21);
    fill(t.K, 968, 21);
    fill(t.E, 1136, 21);
    fill(t.G, 1304, 21);
    fill(t.S, 1640, 21);
    fill(t.U, 1808, 441);
    fill(t.Kij, 5336, 441);
    fill(t.Estar, 8864, 441);
    fill(t.Gstar, 12392, 441);
    return true;
}

// A binary value of components i, j (0-based), from the upper half.
double Pair(const double* table, int i, int j)
{
    if (i > j)
        std::swap(i, j);
    return table[i + 21 * j];
}

struct Mixture {
    double K3, U, B;
};

// The mixture's size and energy parameters and its second virial coefficient
// at T, by the standard's mixing rules, from normalised fractions.
Mixture MixtureOf(const FileTables& t, const double* given, double T)
{
    double x[21], sum = 0;
    for (int i = 0; i < 21; ++i)
        sum += given[i];
    for (int i = 0; i < 21; ++i)
        x[i] = given[i] / sum;
    auto F = [&](int i) { return i == 7 ? t.F[i] : 0.0; }; // hydrogen's only
    double k5 = 0, u5 = 0;
    for (int i = 0; i < 21; ++i) {
        k5 += x[i] * std::pow(t.K[i], 2.5);
        u5 += x[i] * std::pow(t.E[i], 2.5);
    }
    k5 *= k5;
    u5 *= u5;
    for (int i = 0; i < 21; ++i)
        for (int j = i + 1; j < 21; ++j) {
            k5 += 2 * x[i] * x[j] * (std::pow(Pair(t.Kij, i, j), 5) - 1) * std::pow(t.K[i] * t.K[j], 2.5);
            u5 += 2 * x[i] * x[j] * (std::pow(Pair(t.U, i, j), 5) - 1) * std::pow(t.E[i] * t.E[j], 2.5);
        }
    // Terms 1 to 18: temperature exponent and the g, q, f, s, w flags.
    static const double u[18] = {0, 0.5, 1, 3.5, -0.5, 4.5, 0.5, 7.5, 9.5, 6, 12, 12.5, -6, 2, 3, 2, 2, 11};
    static const int g[18] = {0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    static const int q[18] = {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0};
    static const int f[18] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
    static const int s[18] = {0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    static const int w[18] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0};
    double B = 0;
    for (int n = 0; n < 18; ++n) {
        double term = 0;
        for (int i = 0; i < 21; ++i)
            for (int j = 0; j < 21; ++j) {
                if (x[i] == 0 || x[j] == 0)
                    continue;
                const double Eij = Pair(t.Estar, i, j) * std::sqrt(t.E[i] * t.E[j]);
                const double Gij = Pair(t.Gstar, i, j) * (t.G[i] + t.G[j]) / 2;
                double bs = 1;
                if (g[n])
                    bs *= Gij;
                if (q[n])
                    bs *= t.Q[i] * t.Q[j];
                if (f[n])
                    bs *= std::sqrt(F(i) * F(j));
                if (s[n])
                    bs *= t.S[i] * t.S[j];
                if (w[n])
                    bs *= t.W[i] * t.W[j];
                term += x[i] * x[j] * std::pow(Eij, u[n]) * std::pow(t.K[i] * t.K[j], 1.5) * bs;
            }
        B += t.a[n] * std::pow(T, -u[n]) * term;
    }
    return {std::pow(k5, 0.6), std::pow(u5, 0.2), B};
}

} // namespace

// The mixture's size (K^3) and energy (U) parameters, the second virial
// coefficient B(T), and Z in the low-density limit (1 + B D), worked out
// from the file's tables by the standard's mixing rules, for gases given in
// fractions and in percent, with carbon dioxide, hydrogen, water and
// hydrogen sulfide among them (every flag of the B terms in play).
TEST(Aga8, MixtureParametersAndVirialFromTheMixingRules)
{
    FileTables t;
    ASSERT_TRUE(ReadFileTables(t));
    double pipeline[21];
    for (int i = 0; i < 21; ++i)
        pipeline[i] = test::PipelineGas[i];
    const double sour[21] = {70, 5, 10, 6, 2, 0.5, 4, 0, 0.3, 0.2, 0.5, 0.5, 0.3, 0.2};
    double hydrogen[21] = {0.55, 0.02, 0.01, 0.03, 0.01, 0.002};
    hydrogen[7] = 0.35;
    hydrogen[19] = 0.01; // helium
    hydrogen[20] = 0.008; // argon
    const double heavy[21] = {0.6, 0.01, 0.02, 0.12, 0.1, 0, 0, 0, 0, 0.001, 0.04, 0.05, 0.02, 0.02,
                              0.01, 0.005, 0.002, 0.001, 0.001};
    const struct {
        const char* name;
        const double* x;
    } gases[] = {{"pipeline", pipeline}, {"sour, percent", sour}, {"hydrogen", hydrogen}, {"heavy", heavy}};
    for (const auto& gas : gases) {
        for (const int maker : {0, 32}) {
            Kernel K = WithConstants();
            K.Unit(1).OEMID = maker;
            const int stage = maker == 32 ? 2 : 0;
            SetAGA8Composition(K, gas.x, stage);
            const AGA8Slot& slot = K.AGA8Slots(stage);
            for (const double T : {230.0, 288.7, 350.0, 480.0}) {
                const Mixture m = MixtureOf(t, gas.x, T);
                EXPECT_NEAR(slot.K3 / m.K3, 1, 1e-12) << gas.name;
                EXPECT_NEAR(slot.U / m.U, 1, 1e-12) << gas.name;
                AGA8SetTemperature(K, T, stage);
                EXPECT_NEAR(slot.B / m.B, 1, 1e-10) << gas.name << " at " << T << " K, maker " << maker;
                // Z at a low density: 1 + B D, to first order.
                const double D = 1e-5;
                EXPECT_NEAR((AGA8ZOfDensity(K, D, T) - 1) / D / m.B, 1, 1e-3) << gas.name << " at " << T << " K";
                EXPECT_NEAR(AGA8Pressure(K, D, T) / (AGA8ZOfDensity(K, D, T) * D * AGA8GasConstant * T), 1, 1e-14);
            }
        }
    }
}
