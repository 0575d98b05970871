#include "tools/AutoplayStrategy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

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

TEST(AutoplayStrategy, TriesACoveredGateOverNothingButNotOverAVisibleMultiplier)
{
    // The covered gate's kind and number are unknown, so the ones it hides must not matter.
    for (const bool hiddenMultiplies : {true, false}) {
        GateView covered{-1, 1, -10, hiddenMultiplies, hiddenMultiplies ? 4 : 50, true};
        EXPECT_NEAR(AutoplayStrategy::ChooseTargetX({covered}, -7, 7, 5), 0.0f, 1.0f);
        const std::vector<GateView> withX2 = {covered, {4, 6, -10, true, 2}};
        EXPECT_NEAR(AutoplayStrategy::ChooseTargetX(withX2, -7, 7, 0), 5.0f, 1.0f);
        const std::vector<GateView> withMinus = {covered, {4, 6, -10, false, 5}};
        EXPECT_GT(AutoplayStrategy::Score(withMinus, 0, 0.8f), AutoplayStrategy::Score(withMinus, 5, 0.8f));
    }
}

TEST(AutoplayStrategy, StaysPutWhenNothingMattersAndKeepsInRange)
{
    EXPECT_FLOAT_EQ(AutoplayStrategy::ChooseTargetX({}, -5, 5, 1.5f), 1.5f);
    EXPECT_FLOAT_EQ(AutoplayStrategy::ChooseTargetX({}, -5, 5, 9.0f), 5.0f);
    const std::vector<GateView> farRight = {{20, 22, -10, true, 4}};
    EXPECT_FLOAT_EQ(AutoplayStrategy::ChooseTargetX(farRight, -5, 5, 0), 0.0f)
        << "out of reach changes nothing";
}

TEST(AutoplayStrategy, AimPlansCoverTheTravelEvenlyAndPlanZeroIsTheChoice)
{
    // Travel -4..4 (8 units), chosen target 1 (fraction 0.625).
    struct Case {
        int plan, plans, step;
        float expected;
    };
    const Case cases[] = {
        {0, 5, 0, 1.0f},     {0, 5, 3, 1.0f},  // plan 0 always keeps the choice
        {1, 5, 0, 2.6f},     {2, 5, 0, -3.8f}, // shifted 1/5 and 2/5 of the travel, 2/5 wraps round
        {1, 5, 1, -3.8f},    {3, 5, 1, 2.6f},  // step 1 doubles the shift: (3 x 2) mod 5 = 1
        {5 - 1, 5, 4, 1.0f},                   // (4 x 5) mod 5 = 0: back on the choice
        {1, 2, 0, -3.0f},                      // half the travel away
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AutoplayStrategy::PlanTarget(1.0f, -4, 4, c.plan, c.plans, c.step), c.expected, 1e-4f)
            << "plan " << c.plan << "/" << c.plans << " step " << c.step;
    // Over one step the five plans take five distinct positions a fifth of the travel apart.
    std::vector<float> xs;
    for (int p = 0; p < 5; ++p)
        xs.push_back(AutoplayStrategy::PlanTarget(1.0f, -4, 4, p, 5, 2));
    std::sort(xs.begin(), xs.end());
    for (size_t i = 1; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i] - xs[i - 1], 1.6f, 1e-4f);
}

// A person's aim error: the same seed, level and step always give the same draw, and over many
// they spread as a standard normal one does (about 68 % within one deviation).
TEST(AutoplayStrategy, AimErrorDrawsAreFixedBySeedLevelAndStepAndSpreadNormally)
{
    EXPECT_EQ(AutoplayStrategy::AimErrorDraw(7, 12, 1), AutoplayStrategy::AimErrorDraw(7, 12, 1));
    std::vector<float> draws;
    for (uint64_t seed = 1; seed <= 40; ++seed)
        for (int level = 1; level <= 60; ++level)
            for (int step = 0; step < 3; ++step)
                draws.push_back(AutoplayStrategy::AimErrorDraw(seed, level, step));
    double sum = 0, squares = 0;
    int within = 0;
    for (const float d : draws) {
        ASSERT_TRUE(std::isfinite(d));
        sum += d;
        squares += double(d) * d;
        if (std::abs(d) < 1) ++within;
    }
    const double n = double(draws.size()), mean = sum / n;
    EXPECT_NEAR(mean, 0, 0.05);
    EXPECT_NEAR(std::sqrt(squares / n - mean * mean), 1, 0.05);
    EXPECT_NEAR(within / n, 0.683, 0.02);
    // Neighbouring seeds, levels and steps do not repeat one another.
    std::sort(draws.begin(), draws.end());
    EXPECT_EQ(std::adjacent_find(draws.begin(), draws.end()), draws.end());
}
