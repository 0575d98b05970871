#include "core/IntRange.h"
#include "core/FloatRange.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <set>

using namespace bc;

TEST(IntRange, BothBoundsComeOut)
{
    Random::InitState(3);
    const IntRange fixed(4, 4);
    EXPECT_EQ(fixed.SavedValue(), 4);
    IntRange range(2, 4);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(range.ValueInRange());
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    const int before = range.SavedValue();
    for (int i = 0; i < 20 && range.GetValue(false) == before; ++i) {
    }
    EXPECT_EQ(range.SavedValue(), before) << "GetValue(false) keeps the saved value";
    const int kept = range.GetValue(true);
    EXPECT_EQ(range.SavedValue(), kept);
    EXPECT_TRUE(IntRange::Range01().SavedValue() == 0 || IntRange::Range01().SavedValue() == 1);
}

TEST(IntRange, ConstructionDrawsOnceAndDefaultDrawsNothing)
{
    Random::InitState(8);
    const float first = Random::Value();
    Random::InitState(8);
    const IntRange none;
    EXPECT_FLOAT_EQ(Random::Value(), first);
    Random::InitState(8);
    const FloatRange drawn(1.0f, 2.0f);
    EXPECT_FLOAT_EQ(drawn.SavedValue(), 1.0f + first);
    EXPECT_GE(drawn.ValueInRange(), 1.0f);
}
