/*
 * Checks random ranges for their bounds, their spread and the number of draws they take from the
 * shared generator. Building a range draws one saved value, while the other two calls give values
 * within the bounds. Every test seeds the generator first, because its state is global and would
 * otherwise depend on what ran before.
 */
#include "core/FloatRange.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace bc;

TEST(FloatRange, StaysWithinBothBoundsAndSpansThem)
{
    struct Case {
        float min;
        float max;
    };
    for (const Case c : {Case{1, 2}, Case{-0.5f, 0.5f}, Case{0, 100}, Case{-7.5f, -2.25f}}) {
        for (const uint64_t seed : {1u, 7u, 12345u}) {
            Random::InitState(seed);
            FloatRange range(c.min, c.max);
            EXPECT_GE(range.SavedValue(), c.min);
            EXPECT_LE(range.SavedValue(), c.max);
            // Each starts at the opposite bound, so the first value drawn already moves it towards
            // its own end.
            float lowest = c.max, highest = c.min;
            for (int i = 0; i < 2000; ++i) {
                // Alternates the two ways of drawing, so both are held to the same bounds.
                const float v = i % 2 ? range.ValueInRange() : range.GetValue(true);
                ASSERT_GE(v, c.min) << c.min << ".." << c.max << " seed " << seed;
                ASSERT_LE(v, c.max) << c.min << ".." << c.max << " seed " << seed;
                lowest = std::min(lowest, v);
                highest = std::max(highest, v);
            }
            // Both ends of the range are reached, not just its middle.
            const float width = c.max - c.min;
            // The lowest draw must fall within the first hundredth of the range: below 1 for 0 to
            // 100. For an even spread, the chance that 2000 draws all miss it is about 2 in a
            // billion.
            EXPECT_LT(lowest, c.min + 0.01f * width) << c.min << ".." << c.max << " seed " << seed;
            EXPECT_GT(highest, c.max - 0.01f * width) << c.min << ".." << c.max << " seed " << seed;
        }
    }
}

TEST(FloatRange, MinEqualToMaxAlwaysGivesThatValue)
{
    Random::InitState(3);
    for (const float v : {3.0f, 0.0f, -1.25f}) {
        FloatRange fixed(v, v);
        EXPECT_FLOAT_EQ(fixed.SavedValue(), v);
        for (int i = 0; i < 50; ++i) {
            ASSERT_FLOAT_EQ(fixed.ValueInRange(), v);
            ASSERT_FLOAT_EQ(fixed.GetValue(true), v);
        }
    }
}

TEST(FloatRange, TheSharedZeroToOneRangeKeepsOneSavedValue)
{
    Random::InitState(5);
    // The shared range may have been created by an earlier test, so its value is not tied to this
    // seed and only its bounds are checked.
    const float saved = FloatRange::Range01().SavedValue();
    EXPECT_GE(saved, 0.0f);
    EXPECT_LE(saved, 1.0f);
    for (int i = 0; i < 200; ++i) {
        const float v = FloatRange::Range01().ValueInRange();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
    // A new seed makes a fresh draw come out differently, so an equal value means nothing was
    // drawn again.
    Random::InitState(6);
    EXPECT_FLOAT_EQ(FloatRange::Range01().SavedValue(), saved) << "drawn once, not at each use";
}

// Seeded levels must come out the same: a range takes exactly one draw of the engine generator,
// and an unset range takes none.
TEST(FloatRange, ConstructionDrawsOnceAndDefaultDrawsNothing)
{
    Random::InitState(8);
    // Records the first two raw draws of this seed. Seeding again replays them, which shows how
    // many a constructor has used up.
    const float first = Random::Value();
    const float second = Random::Value();
    Random::InitState(8);
    const FloatRange none;
    EXPECT_FLOAT_EQ(Random::Value(), first);

    Random::InitState(8);
    const FloatRange drawn(1.0f, 2.0f);
    // The saved value is min + draw × (max - min), here 1 + first × 1.
    EXPECT_FLOAT_EQ(drawn.SavedValue(), 1.0f + first);
    // The next raw draw is the second one, so the constructor took exactly one.
    EXPECT_FLOAT_EQ(Random::Value(), second);
    EXPECT_GE(drawn.ValueInRange(), 1.0f);
}
