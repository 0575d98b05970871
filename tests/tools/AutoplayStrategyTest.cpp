#include "tools/AutoplayStrategy.h"

#include <gtest/gtest.h>

using namespace bc;

TEST(AutoplayStrategy, PoursOverTheBestMultiplierAndAvoidsSubtractors)
{
    const std::vector<GateView> gates = {
        {-6, -4, -10, true, 2}, // X2 on the left
        {-1, 1, -10, false, 5}, // -5 in the middle
        {3, 5, -10, true, 3},   // X3 on the right
    };
    const float x = AutoplayStrategy::ChooseTargetX(gates, -7, 7, 0);
    EXPECT_GE(x, 3.0f);
    EXPECT_LE(x, 5.0f);
    EXPECT_LT(AutoplayStrategy::Score(gates, 0, 0.8f), 0.0f);
}

TEST(AutoplayStrategy, StaysPutWhenNothingMattersAndKeepsInRange)
{
    EXPECT_FLOAT_EQ(AutoplayStrategy::ChooseTargetX({}, -5, 5, 1.5f), 1.5f);
    EXPECT_FLOAT_EQ(AutoplayStrategy::ChooseTargetX({}, -5, 5, 9.0f), 5.0f);
    const std::vector<GateView> farRight = {{20, 22, -10, true, 4}};
    EXPECT_FLOAT_EQ(AutoplayStrategy::ChooseTargetX(farRight, -5, 5, 0), 0.0f)
        << "out of reach changes nothing";
}
