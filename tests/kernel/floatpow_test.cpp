#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "kernel/FloatPow.h"

using namespace zolt;

namespace {

std::int64_t UlpDistance(float a, float b)
{
    std::int32_t ia, ib;
    std::memcpy(&ia, &a, sizeof ia);
    std::memcpy(&ib, &b, sizeof ib);
    return std::abs(static_cast<std::int64_t>(ia) - ib);
}

// The curve bases of the crank-angle loop: ratios of (clearance + travel)
// over clearances down to the smallest the kernel allows, on both halves.
TEST(FloatPowTest, WithinOneUlpOfStdPowOverTheCurveRange)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> travel(0, 1), logClearance(-9.3f, 0.5f), exponent(0.05f, 8);
    std::vector<float> base(361), out(361);
    std::int64_t worst = 0;
    for (int round = 0; round < 400; ++round) {
        const float C = std::exp(logClearance(rng)), n = exponent(rng);
        for (int i = 0; i < 361; ++i) {
            const float x = travel(rng);
            base[i] = i % 2 ? (C + 1) / (x + C) : C / (C + x);
        }
        PowEach(base.data(), n, out.data(), 361);
        for (int i = 0; i < 361; ++i) {
            worst = std::max(worst, UlpDistance(out[i], std::pow(base[i], n)));
            // A value does not depend on its lane or batch.
            ASSERT_EQ(out[i], PowF(base[i], n)) << base[i] << "^" << n;
        }
    }
    EXPECT_LE(worst, 1);
}

TEST(FloatPowTest, EdgesMatchStdPow)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float bases[] = {0, -0.0f, -2, 1, 1e-45f, 1e-38f, 3e38f, inf, nan, 0.5f, 2};
    const float exps[] = {0, 1, -1, 1.3f, 2.5f, 60, -60, 200, inf, -inf, nan};
    for (float b : bases) {
        for (float n : exps) {
            const float want = std::pow(b, n), got = PowF(b, n);
            if (std::isnan(want))
                EXPECT_TRUE(std::isnan(got)) << b << "^" << n;
            else
                EXPECT_LE(UlpDistance(got, want), 1) << b << "^" << n << " = " << want << ", got " << got;
        }
    }
    // Batches take the same way out for odd counts and bad lanes.
    const float in[3] = {-1, 4, 0};
    float out[3];
    PowEach(in, 0.5f, out, 3);
    EXPECT_TRUE(std::isnan(out[0]));
    EXPECT_EQ(out[1], 2.0f);
    EXPECT_EQ(out[2], 0.0f);
}

} // namespace
