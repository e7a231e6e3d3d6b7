// The kernel keeps compressibilities it has computed.  A kept answer must be
// exactly what the gas method gives for that state, limit bits included, and
// nothing may be answered for a gas other than the one it was computed for.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <memory>

#include "kernel/Aga8.h"
#include "kernel/GasMethods.h"
#include "kernel/GasTerms.h"
#include "kernel/RatioPower.h"
#include "testsupport/MultiStageUnits.h"

using namespace zolt;
using namespace zolt::test;

namespace {

std::unique_ptr<Kernel> GasKernel(int method)
{
    auto K = std::make_unique<Kernel>();
    K->ProgramFolder = SourceDataFolder();
    K->CurUnit = 1;
    K->NumStages = 2;
    K->Unit(1).GasMethod = method;
    K->Unit(1).OEMID = 0;
    K->LimitChecksMask = AllLimitChecks;
    for (int s = 1; s <= 6; ++s) {
        K->StageTc(s) = 343.1f;
        K->StagePc(s) = 667.8f;
        K->StageRKA(s) = 20000.0f;
        K->StageRKB(s) = 0.4f;
    }
    return K;
}

// Z and the bits set, by the dispatcher, starting from `bits`.
struct Answer {
    float Z;
    std::int32_t Flags;
};
Answer Ask(Kernel& K, int stage, float p, float t, std::int32_t bits = LimitInvalidPs)
{
    K.LimitFlags = bits;
    const float z = ZByGasMethod(K, stage, p, t, 0);
    return {z, K.LimitFlags};
}

} // namespace

TEST(ZMemo, RepeatedStatesAnswerAsTheMethodDoes)
{
    struct Case {
        int method;
        float p, t;
        std::int32_t bit; // what the method sets for this state
    } cases[] = {
        {1, 800, 560, 0},
        {1, 20000, 400, LimitZFactor}, // root out of range, Z check on: -1
        {3, 800, 560, 0},
        {2, 800, 560, 0},
        {2, 300, 539.67f, LimitLiquids}, // propane below: a liquid
    };
    for (const Case& c : cases) {
        auto K = GasKernel(c.method);
        if (c.method == 2) {
            const double propane[21] = {0, 0, 0, 0, 1};
            const double pipeline[21] = {0.9, 0.03, 0.005, 0.05, 0.015};
            SetAGA8Composition(*K, c.bit ? propane : pipeline, 0);
            ASSERT_TRUE(K->AGAConstantsLoaded);
        }
        // The method itself, on a copy that has never seen the state.
        auto fresh = std::make_unique<Kernel>(*K);
        fresh->LimitFlags = LimitInvalidPs;
        const float expected = c.method == 1   ? RedlichKwongZ(*fresh, 343.1f, 667.8f, c.p, c.t)
                               : c.method == 3 ? SolveRKCubic(20000.0f, 0.4f, c.p, c.t)
                                               : AGA8Z(*fresh, c.p, c.t, 1);
        ASSERT_EQ(fresh->LimitFlags, LimitInvalidPs | c.bit) << c.method << " " << c.p;

        for (int round = 0; round < 3; ++round) {
            const Answer a = Ask(*K, 1, c.p, c.t);
            EXPECT_EQ(std::bit_cast<std::uint32_t>(a.Z), std::bit_cast<std::uint32_t>(expected))
                << "method " << c.method << " p " << c.p << " round " << round;
            EXPECT_EQ(a.Flags, LimitInvalidPs | c.bit) << "method " << c.method << " round " << round;
            // Another state in between must not disturb the kept one.
            Ask(*K, 2, c.p * 0.5f, c.t + 10);
        }
    }
}

TEST(ZMemo, ZCheckSettingIsPartOfTheState)
{
    auto K = GasKernel(1);
    EXPECT_EQ(Ask(*K, 1, 20000, 400, 0).Z, -1.0f);
    K->LimitChecksMask &= ~LimitZFactor;
    const Answer off = Ask(*K, 1, 20000, 400, 0);
    EXPECT_EQ(off.Z, 1.0f);
    EXPECT_EQ(off.Flags, 0);
    K->LimitChecksMask |= LimitZFactor;
    EXPECT_EQ(Ask(*K, 1, 20000, 400, 0).Flags, LimitZFactor);
}

TEST(ZMemo, ChangedGasIsNeverAnsweredFromTheMemo)
{
    // AGA-8: a new composition in the slot.
    auto K = GasKernel(2);
    const double methane[21] = {1};
    const double rich[21] = {0.7, 0.02, 0.03, 0.15, 0.1};
    SetAGA8Composition(*K, methane, 0);
    const float zMethane = Ask(*K, 1, 1000, 540).Z;
    SetAGA8Composition(*K, rich, 0);
    const float zRich = Ask(*K, 1, 1000, 540).Z;
    EXPECT_LT(zRich, zMethane - 0.02f);
    auto fresh = std::make_unique<Kernel>(*K);
    EXPECT_EQ(zRich, AGA8Z(*fresh, 1000, 540, 1));
    // Back to methane: computed again, the same as the first time.
    SetAGA8Composition(*K, methane, 0);
    EXPECT_EQ(Ask(*K, 1, 1000, 540).Z, zMethane);

    // Redlich-Kwong: other critical constants for the stage.
    auto R = GasKernel(1);
    const float z1 = Ask(*R, 1, 800, 560).Z;
    R->StageTc(1) = 380.0f;
    const float z2 = Ask(*R, 1, 800, 560).Z;
    EXPECT_NE(z1, z2);
    EXPECT_EQ(z2, RedlichKwongZ(*R, 380.0f, 667.8f, 800, 560));
}

TEST(ZMemo, StagesOfMakersWithOneSlotPerStageKeepTheirOwnGas)
{
    auto K = GasKernel(2);
    K->Unit(1).OEMID = 32;
    const double methane[21] = {1};
    const double rich[21] = {0.7, 0.02, 0.03, 0.15, 0.1};
    SetAGA8Composition(*K, methane, 1);
    SetAGA8Composition(*K, rich, 2);
    const float z1 = Ask(*K, 1, 1000, 540).Z;
    EXPECT_EQ(K->AGA8CurrentSlot, 1);
    const float z2 = Ask(*K, 2, 1000, 540).Z;
    EXPECT_EQ(K->AGA8CurrentSlot, 2);
    EXPECT_NE(z1, z2);
    // A kept answer selects its slot as the method would.
    EXPECT_EQ(Ask(*K, 1, 1000, 540).Z, z1);
    EXPECT_EQ(K->AGA8CurrentSlot, 1);
}

TEST(ZMemo, WaterVaporPressureFromTheMemoIsTheComputedOne)
{
    Kernel K;
    for (float t : {60.0f, 100.0f, 60.0f, 212.0f, 31.0f, 100.0f, 140.0f, 180.0f, 60.0f})
        EXPECT_EQ(WaterVaporPressure(K, t), WaterVaporPressure(t)) << t;
}

// A ratio's power is the double power rounded to float, whichever of 1/k and
// 1 - 1/k is asked first and whatever the memo holds; an exponent whose
// complement is no float, a zero and an infinite ratio take the power itself.
TEST(PowerMemo, RatioPowersAreTheRoundedDoublePowers)
{
    const auto power = [](float x, float y) { return static_cast<float>(std::pow(double(x), double(y))); };
    Kernel inverseFirst, complementFirst;
    for (float k = 1.05f; k < 1.95f; k += 0.0173f) {
        const float invK = 1.0f / k, u = 1.0f - 1.0f / k;
        for (float R = 1.0f; R < 6.0f; R += 0.0391f) {
            ASSERT_EQ(RatioPower(inverseFirst, R, invK), power(R, invK)) << R << " " << k;
            ASSERT_EQ(RatioPower(inverseFirst, R, u), power(R, u)) << R << " " << k;
            ASSERT_EQ(RatioPower(complementFirst, R, u), power(R, u)) << R << " " << k;
            ASSERT_EQ(RatioPower(complementFirst, R, invK), power(R, invK)) << R << " " << k;
        }
    }
    Kernel K;
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(RatioPower(K, 3.7f, 0.2f), power(3.7f, 0.2f)); // 1 - 0.2f is no float
    EXPECT_EQ(RatioPower(K, 0.0f, 0.25f), 0.0f);
    EXPECT_EQ(RatioPower(K, inf, 0.25f), inf);
    EXPECT_EQ(RatioPower(K, 2.5f, 0.0f), 1.0f);
}
