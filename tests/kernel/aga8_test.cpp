#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kernel/Aga8.h"
#include "kernel/GasMethods.h"
#include "kernel/LimitBits.h"
#include "testsupport/MultiStageUnits.h"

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
    // Without the tables the gas is ideal and no limit is raised.
    EXPECT_FLOAT_EQ(AGA8Z(K, 1000, 540, 0), 1.0f);
    EXPECT_EQ(K.LimitFlags, 0);

    K.ModelFileName = SourceDataFolder() + "model.zlt";
    SetAGA8Composition(K, methane, 0);
    EXPECT_FALSE(K.AGAConstantsLoaded);
    EXPECT_FLOAT_EQ(AGA8Z(K, 1000, 540, 0), 1.0f);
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
