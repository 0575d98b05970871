#include "support/PhysicsTestScene.h"

#include "platform/physics/Layers.h"

#include <gtest/gtest.h>

#include <array>

using namespace bc;
using namespace bc::test;

namespace {

constexpr std::array<int, 4> kBallLayers{Layers::Ball, Layers::Ball1, Layers::Ball2, Layers::Ball3};

// What the ball manager does: each ball layer with itself, off or on.
void ReduceCollision(PhysicsWorld& physics, bool ignoring)
{
    for (int layer : kBallLayers)
        physics.IgnoreLayerCollision(layer, layer, ignoring);
}

// Drops a ball of layer `upper` onto a resting ball of layer `lower`; returns the upper ball's
// height once settled (about 0.45 on the floor, 1.35 on the other ball).
float StackHeight(PhysicsScene& s, int lower, int upper, float x)
{
    s.Box({x, -0.5f}, {3, 1});
    s.Ball({x, 0.45f}, 0.45f, lower);
    GameObject& top = s.Ball({x, 2.5f}, 0.45f, upper);
    s.Steps(80);
    return top.transform().position().y;
}

} // namespace

TEST(Layers, NamesAndNumbers)
{
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(Layers::NameToLayer("NoStartArea"), 8);
    EXPECT_EQ(Layers::NameToLayer("ClickPlane"), 10);
    EXPECT_EQ(Layers::NameToLayer("Ball3"), 15);
    EXPECT_EQ(Layers::NameToLayer("ball"), -1) << "names are case-sensitive";
    EXPECT_EQ(Layers::LayerToName(9), "Ball");
    EXPECT_EQ(Layers::LayerToName(31), "");
    EXPECT_EQ(Layers::GetMask({"UI", "Nope", "Ball1"}).value, (1u << 5) | (1u << 13));
    EXPECT_FALSE(LayerMask::Of(40).Contains(40));
}

TEST(PhysicsLayers, DefaultMatrixKeepsQueryLayersOutOfContacts)
{
    PhysicsWorld physics;
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(Layers::Ball, Layers::Ball2));
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(Layers::Default, Layers::Default));
    for (int q : {Layers::UI, Layers::NoStartArea, Layers::ClickPlane})
        EXPECT_EQ(physics.GetLayerCollisionMask(q), LayerMask::Nothing()) << q;
    physics.IgnoreLayerCollision(3, 20);
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(20, 3)) << "the matrix is symmetric";
    physics.ResetLayerCollisionMatrix();
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(20, 3));

    // A ball falls through the click plane and the no-start areas.
    PhysicsScene s;
    GameObject& plane = s.Box({0, 0}, {100, 100}, false, 0, "plane");
    plane.layer = Layers::ClickPlane;
    GameObject& ball = s.Ball({0, 5}, 0.45f, Layers::Ball);
    s.Steps(60);
    EXPECT_LT(ball.transform().position().y, 0.0f);
    EXPECT_TRUE(Entries(plane).entered.empty());
}

struct PairCase {
    int lower, upper;
    bool reduced;
    bool stacks;
};

class BallLayerPairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(BallLayerPairs, ReduceCollisionSwitchesSameLayerPairsOnly)
{
    const PairCase c = GetParam();
    PhysicsScene s;
    ReduceCollision(*s.physics, c.reduced);
    const float y = StackHeight(s, c.lower, c.upper, 0);
    if (c.stacks)
        EXPECT_NEAR(y, 1.35f, 0.05f);
    else
        EXPECT_NEAR(y, 0.45f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Cases, BallLayerPairs,
                         ::testing::Values(PairCase{Layers::Ball, Layers::Ball, false, true},
                                           PairCase{Layers::Ball, Layers::Ball, true, false},
                                           PairCase{Layers::Ball3, Layers::Ball3, true, false},
                                           PairCase{Layers::Ball1, Layers::Ball2, true, true},
                                           PairCase{Layers::Ball, Layers::Ball3, true, true}));

TEST(PhysicsLayers, SwitchingAtRunTimeActsOnPairsAlreadyTouching)
{
    PhysicsScene s;
    const float stacked = StackHeight(s, Layers::Ball2, Layers::Ball2, 0);
    ASSERT_NEAR(stacked, 1.35f, 0.05f);
    s.Steps(60); // asleep by now
    GameObject* top = nullptr;
    for (GameObject* o : s.engine.RootObjects())
        if (o->name == "ball" && o->transform().position().y > 1) top = o;
    ASSERT_NE(top, nullptr);
    EXPECT_FALSE(Body(*top).IsAwake());

    ReduceCollision(*s.physics, true);
    s.Steps(60);
    EXPECT_NEAR(top->transform().position().y, 0.45f, 0.05f) << "falls through the ball it rested on";

    ReduceCollision(*s.physics, false);
    s.Steps(120);
    EXPECT_GT(std::fabs(top->transform().position().x) + std::fabs(top->transform().position().y - 0.45f),
              0.5f)
        << "overlapping balls that collide again are pushed apart";
}

TEST(PhysicsLayers, ChangingAnObjectsLayerTakesEffectAtTheNextStep)
{
    PhysicsScene s;
    s.physics->IgnoreLayerCollision(Layers::Ball, Layers::Default);
    s.Box({0, -0.5f}, {3, 1});
    GameObject& ball = s.Ball({0, 0.45f}, 0.45f, Layers::Default);
    s.Steps(60);
    EXPECT_NEAR(ball.transform().position().y, 0.45f, 0.02f);
    ball.layer = Layers::Ball;
    s.Steps(30);
    EXPECT_LT(ball.transform().position().y, -1.0f);
}
