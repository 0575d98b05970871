/*
 * Checks that a range draws whole numbers with both bounds included, and how its saved value
 * relates to those draws. Construction draws the saved value, ValueInRange leaves it alone, and
 * GetValue stores its draw only when passed true. The draws come from one shared generator, so
 * each test seeds it before building a range, which makes every run repeat the same sequence.
 */
#include "core/IntRange.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <map>

using namespace bc;

namespace {

/// How often each value came out of `draws` draws of `range`.
std::map<int, int> Tally(const IntRange& range, int draws)
{
    std::map<int, int> seen;
    for (int i = 0; i < draws; ++i)
        ++seen[range.ValueInRange()];
    return seen;
}

} // namespace

// A designer writes "NbrStep": {"Min": 3, "Max": 4} and expects levels of 3 and of 4 steps, about
// as many of each, and never 2 or 5.
TEST(IntRange, DrawsEveryValueFromMinToMaxAndNothingElse)
{
    struct Case {
        int min;
        int max;
    };
    for (const Case c :
         {Case{3, 4}, Case{2, 4}, Case{0, 1}, Case{-3, 1}, Case{1, 10}, Case{5, 5}, Case{-2, -2}}) {
        for (const uint64_t seed : {1u, 7u, 12345u}) {
            // Seeded before construction, because the constructor itself takes a draw.
            Random::InitState(seed);
            const IntRange range(c.min, c.max);
            EXPECT_GE(range.SavedValue(), c.min) << c.min << ".." << c.max;
            EXPECT_LE(range.SavedValue(), c.max) << c.min << ".." << c.max;

            const int values = c.max - c.min + 1;
            // 400 draws per value: 3..4 gets 800 draws, and each value must come out more than 800
            // / 2 / 2 = 200 times, half its fair share.
            const int draws = 400 * values;
            const std::map<int, int> seen = Tally(range, draws);
            // The map is sorted, so the right size together with the right first and last key
            // leaves no room for a gap or a stray value.
            ASSERT_EQ(int(seen.size()), values) << c.min << ".." << c.max << " seed " << seed;
            EXPECT_EQ(seen.begin()->first, c.min) << "seed " << seed;
            EXPECT_EQ(seen.rbegin()->first, c.max) << "seed " << seed << ": the upper bound comes out too";
            for (const auto& [value, count] : seen)
                EXPECT_GT(count, draws / values / 2) << value << " of " << c.min << ".." << c.max;
        }
    }
}

TEST(IntRange, MinEqualToMaxAlwaysGivesThatValue)
{
    Random::InitState(3);
    for (const int v : {4, 0, -6}) {
        IntRange fixed(v, v);
        EXPECT_EQ(fixed.SavedValue(), v);
        for (int i = 0; i < 50; ++i) {
            ASSERT_EQ(fixed.ValueInRange(), v);
            ASSERT_EQ(fixed.GetValue(true), v);
        }
        EXPECT_EQ(fixed.SavedValue(), v);
    }
}

TEST(IntRange, OnlyASavingDrawChangesTheSavedValue)
{
    Random::InitState(3);
    IntRange range(2, 4);
    const int before = range.SavedValue();
    // Draws until a value differs from the saved one, so the check below cannot pass merely
    // because the draws happened to match it; the limit of 20 keeps the loop finite.
    for (int i = 0; i < 20 && range.GetValue(false) == before; ++i) {
    }
    EXPECT_EQ(range.SavedValue(), before) << "GetValue(false) keeps the saved value";
    for (int i = 0; i < 20; ++i) {
        const int kept = range.GetValue(true);
        ASSERT_EQ(range.SavedValue(), kept);
    }
}

TEST(IntRange, TheSharedZeroOrOneRangeKeepsOneSavedValueAndDrawsBoth)
{
    Random::InitState(5);
    const int saved = IntRange::Range01().SavedValue();
    const std::map<int, int> seen = Tally(IntRange::Range01(), 2000);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen.begin()->first, 0);
    EXPECT_EQ(seen.rbegin()->first, 1);
    EXPECT_GT(seen.at(0), 800);
    EXPECT_GT(seen.at(1), 800);
    EXPECT_EQ(seen.count(saved), 1u);
    Random::InitState(6);
    EXPECT_EQ(IntRange::Range01().SavedValue(), saved) << "drawn once, not at each use";
}

// Seeded levels must come out the same: a range takes exactly one draw of the engine generator,
// the engine's integer draw over min .. max + 1, and an unset range takes none.
TEST(IntRange, ConstructionDrawsOnceAndDefaultDrawsNothing)
{
    Random::InitState(8);
    const float first = Random::Value();
    Random::InitState(8);
    const IntRange none;
    EXPECT_FLOAT_EQ(Random::Value(), first);

    for (const uint64_t seed : {8u, 9u, 10u}) {
        Random::InitState(seed);
        // The engine's upper bound is exclusive, so Range(2, 5) gives 2 to 4. The Value() taken
        // after it matches the one after the constructor only if both advanced the generator
        // equally.
        const int expected = Random::Range(2, 5);
        const float next = Random::Value();
        Random::InitState(seed);
        const IntRange drawn(2, 4);
        EXPECT_EQ(drawn.SavedValue(), expected) << seed;
        EXPECT_FLOAT_EQ(Random::Value(), next) << seed;
    }
}
