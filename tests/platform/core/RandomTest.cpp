/*
 * Checks the bounds and repeatability of the shared random generator and the range and smoothness
 * of the noise function.
 */
#include "platform/core/Random.h"
#include "platform/core/PerlinNoise.h"

#include <gtest/gtest.h>

using namespace bc;

TEST(Random, IntegerRangesExcludeTheUpperBoundAndRealRangesIncludeBoth)
{
    Random::InitState(7);
    bool sawLow = false, sawHigh = false;
    // Only 2, 3 and 4 may come up; enough draws are made that missing either end would point to a
    // wrong range.
    for (int i = 0; i < 5000; ++i) {
        const int v = Random::Range(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        sawLow |= v == 2;
        sawHigh |= v == 4;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(Random::Range(3, 3), 3) << "an empty range yields its lower bound";
    for (int i = 0; i < 1000; ++i) {
        const float f = Random::Range(-0.5f, 0.5f);
        ASSERT_GE(f, -0.5f);
        ASSERT_LE(f, 0.5f);
    }
}

TEST(Random, SameSeedSameDraws)
{
    Random::InitState(42);
    const int a = Random::Range(0, 1000000);
    const float b = Random::Value();
    // Seeding restarts the shared state, so the draws must be repeated in the same order to match.
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 1000000), a);
    EXPECT_EQ(Random::Value(), b);
}

TEST(PerlinNoise, SmoothAndBounded)
{
    float prev = PerlinNoise::Noise(0.0f, 0.0f);
    // Perlin noise is zero at whole coordinates, which the 0..1 range maps to 0.5. The walk below
    // runs along y = 21, also whole, so its first step may be compared with this value.
    EXPECT_FLOAT_EQ(prev, 0.5f);
    for (int i = 1; i < 1000; ++i) {
        const float v = PerlinNoise::Noise(i * 0.01f, 21.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        EXPECT_LT(std::abs(v - prev), 0.05f);
        prev = v;
    }
}
