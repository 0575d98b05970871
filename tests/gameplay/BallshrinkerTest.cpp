/*
 * Drops one ball through a trigger area carrying a Ballshrinker and checks the scale it ends with,
 * once with the shrinkers option on and once with it off.
 */
#include "support/PlayFixture.h"

#include "gameplay/Ball.h"
#include "gameplay/Ballshrinker.h"
#include "platform/physics/BoxCollider2D.h"

#include <gtest/gtest.h>

using namespace bc;
using bc::test::PlayFixture;
using bc::test::PlayFixtureOptions;

namespace {

/// A shrinker area of 6 × 1 at y = -3 and a ball dropped through it; the ball's scale after 1 s.
float ScaleAfterFall(bool shrinkerTier)
{
    PlayFixtureOptions o;
    o.shrinkers = shrinkerTier;
    PlayFixture f(o);
    f.engine.Build([&] {
        GameObject& area = f.engine.CreateObject("Shrinker");
        area.transform().SetPosition({0, -3, 0});
        auto& box = area.AddComponent<BoxCollider2D>();
        box.SetSize({6, 1});
        box.SetTrigger(true);
        area.AddComponent<Ballshrinker>();
    });
    // Free fall at 9.81 covers about 4.9 units in one second, so the ball has met the area 3 units
    // below.
    Ball* ball = f.Spawn(1, {0, 0, 0}).front();
    f.Frames(60);
    return ball->transform().localScale().x;
}

} // namespace

TEST(BallshrinkerTest, ShrinksPassingBallsOnlyOnTiersThatAskForIt)
{
    EXPECT_FLOAT_EQ(ScaleAfterFall(true), 0.75f) << "absolute scale, not relative to 0.9";
    EXPECT_FLOAT_EQ(ScaleAfterFall(false), 0.9f);
}
