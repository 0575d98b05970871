/*
 * Checks the game's layer numbers and names, and which layers collide, in a physics scene set up
 * by the same calls as the game's own. The table tests read the collision settings directly, while
 * the drop tests run real physics steps and judge by the height a ball ends at. Each stacking drop
 * builds its own scene, so no body or contact carries over from one to the next.
 */
#include "core/GameLayers.h"

#include "content/TemplatesBall.h"
#include "support/PhysicsTestScene.h"

#include <gtest/gtest.h>

#include <set>

using namespace bc;
using namespace bc::test;

namespace {

// Physics as the game sets it up at start.
struct GamePhysicsScene : PhysicsScene {
    GamePhysicsScene()
    {
        physics->SetQueryOnlyLayers(GameLayers::QueryOnly);
        ApplyBallLayerMatrix(*physics);
    }
};

// Drops a ball of layer `upper` onto a resting ball of layer `lower`; returns the upper ball's
// height once settled (about 0.45 on the floor, 1.35 on the other ball).
float StackHeight(int lower, int upper)
{
    GamePhysicsScene s;
    // The floor's top lies at y = 0, so the lower ball rests with its centre at 0.45; a ball
    // resting on it sits two radii higher, at 0.45 + 0.9 = 1.35.
    s.Box({0, -0.5f}, {3, 1});
    s.Ball({0, 0.45f}, 0.45f, lower);
    GameObject& top = s.Ball({0, 2.5f}, 0.45f, upper);
    s.Steps(80);
    return top.transform().position().y;
}

} // namespace

TEST(GameLayers, EachNameFindsItsOwnNumberBesideTheEnginesNames)
{
    std::set<int> numbers;
    for (const NamedLayer& l : GameLayers::Names) {
        EXPECT_TRUE(l.layer >= 0 && l.layer < Layers::Count) << l.name;
        EXPECT_TRUE(numbers.insert(l.layer).second) << l.name << ": number used twice";
        EXPECT_EQ(Layers::NameToLayer(l.name, GameLayers::Names), l.layer) << l.name;
        EXPECT_EQ(Layers::LayerToName(l.layer, GameLayers::Names), l.name) << l.layer;
    }
    for (int ball : GameLayers::BallLayers)
        EXPECT_EQ(numbers.count(ball), 1u) << ball << " has no name";
    EXPECT_EQ(Layers::GetMask({"Ball", "ClickPlane", "UI"}, GameLayers::Names),
              LayerMask::Of(GameLayers::Ball) | LayerMask::Of(GameLayers::ClickPlane) |
                  LayerMask::Of(Layers::UI));
}

TEST(GameLayers, TouchLayersMeetNothingAndBallsOnlyTheirOwnLayer)
{
    GamePhysicsScene s;
    for (int q : {Layers::UI, GameLayers::NoStartArea, GameLayers::ClickPlane})
        EXPECT_EQ(s.physics->GetLayerCollisionMask(q), LayerMask::Nothing()) << q;
    for (int a : GameLayers::BallLayers) {
        EXPECT_FALSE(s.physics->GetIgnoreLayerCollision(a, Layers::Default)) << a;
        // Runs over both (a, b) and (b, a), so a pair ignored in one direction only would fail
        // here.
        for (int b : GameLayers::BallLayers)
            EXPECT_EQ(s.physics->GetIgnoreLayerCollision(a, b), a != b) << a << " " << b;
    }

    // A ball falls through the click plane.
    GameObject& plane = s.Box({0, 0}, {100, 100}, false, 0, "plane");
    // The ball starts inside the plane's 100 by 100 extent, so the empty list of entries below
    // shows that even a full overlap reports nothing.
    plane.layer = GameLayers::ClickPlane;
    GameObject& ball = s.Ball({0, 5}, 0.45f, GameLayers::Ball);
    s.Steps(60);
    EXPECT_LT(ball.transform().position().y, 0.0f);
    EXPECT_TRUE(Entries(plane).entered.empty());

    EXPECT_NEAR(StackHeight(GameLayers::Ball2, GameLayers::Ball2), 1.35f, 0.05f) << "same layer: stacks";
    EXPECT_NEAR(StackHeight(GameLayers::Ball, GameLayers::Ball3), 0.45f, 0.05f)
        << "other layer: passes through";
}
