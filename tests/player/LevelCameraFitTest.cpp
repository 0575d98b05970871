/*
 * Checks how far the camera's view is widened so that a level fits the picture's width, and which
 * of a run's levels sets that width.
 */
#include "player/LevelCameraFit.h"

#include "core/LevelContent.h"
#include "core/LevelData.h"

#include <gtest/gtest.h>

#include <memory>

using namespace bc;

TEST(LevelCameraFit, WidensTheViewOnlyWhenThePictureIsTooNarrowForTheLevel)
{
    struct Case {
        float width, aspect, expected;
        const char* what;
    };
    // The expected sizes are half the width plus the 0.9375 margin, divided by the aspect, and at
    // least 15: width 15 at 0.45 gives 8.4375 / 0.45 = 18.75.
    const Case cases[] = {
        {15, 540.0f / 960, 15, "the reference picture keeps the scene's view"},
        {15, 540.0f / 1200, 18.75f, "a 20:9 phone sees both walls"},
        {21, 540.0f / 960, 20.3333f, "the wide level fits the reference picture"},
        {15, 960.0f / 540, 15, "a landscape window never shrinks the view"},
        {8, 540.0f / 1200, 15, "a narrow level fits as it is"},
        {15, 0, 15, "no picture yet"},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(LevelCameraFit::OrthographicSizeFor(c.width, c.aspect, 15, 0.9375f), c.expected, 1e-3f)
            << c.what;
}

TEST(LevelCameraFit, TheWidestLevelIsTheWideOneOnlyWhenTheRunBuildsWideLevels)
{
    LevelContent content;
    auto level = [](float width) {
        auto d = std::make_shared<LevelData>();
        d->Width = width;
        return std::shared_ptr<const LevelData>(d);
    };
    // The widest of the ordinary levels is the special one, so looking at the regular list alone
    // would give 15.
    content.regular = {level(15), level(12)};
    content.special = {level(17)};
    content.bonus = level(16);
    content.wide = level(21);
    EXPECT_EQ(LevelCameraFit::WidestLevel(content, false), 17);
    EXPECT_EQ(LevelCameraFit::WidestLevel(content, true), 21);
}
