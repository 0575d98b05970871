/*
 * Checks layer names and masks, and how the layer matrix decides which bodies touch. Some tests
 * read the matrix directly; others drop balls and judge contact by where they come to rest, since
 * a stacked ball settles higher than one that passed through. Ball layers serve as the moving
 * bodies and the touch plane as a layer meant for queries. The later tests change the matrix or an
 * object's layer while bodies already rest on each other.
 */
#include "support/PhysicsTestScene.h"

#include "platform/physics/Layers.h"

#include <gtest/gtest.h>

#include <array>

using namespace bc;
using namespace bc::test;

namespace {

// A project's own layers: the engine itself names only "Default" and "UI".
constexpr int kTouchPlane = 10;
constexpr std::array<int, 4> kBallLayers{9, 13, 14, 31}; // 31: the top bit works like any other
constexpr std::array<NamedLayer, 3> kProjectNames{{{8, "Shelter"}, {kTouchPlane, "TouchPlane"}, {31, "Top"}}};

// What the ball manager does: each ball layer with itself, off or on.
void ReduceCollision(PhysicsWorld& physics, bool ignoring)
{
    // Only the pair of a layer with itself is switched; two different ball layers keep colliding.
    for (int layer : kBallLayers)
        physics.IgnoreLayerCollision(layer, layer, ignoring);
}

// Drops a ball of layer `upper` onto a resting ball of layer `lower`; returns the upper ball's
// height once settled (about 0.45 on the floor, 1.35 on the other ball).
float StackHeight(PhysicsScene& s, int lower, int upper, float x)
{
    // The floor's top is at y = 0. A ball of radius 0.45 rests with its centre at 0.45, and one on
    // top of it at 0.45 + 0.9 = 1.35; if the two ignore each other, both end at 0.45.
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
    EXPECT_EQ(Layers::NameToLayer("UI", kProjectNames), 5) << "the engine's names stay beside a project's";
    EXPECT_EQ(Layers::NameToLayer("TouchPlane"), -1) << "a project's names only with its table";
    EXPECT_EQ(Layers::NameToLayer("TouchPlane", kProjectNames), kTouchPlane);
    EXPECT_EQ(Layers::NameToLayer("Top", kProjectNames), 31);
    EXPECT_EQ(Layers::NameToLayer("touchPlane", kProjectNames), -1) << "names are case-sensitive";
    EXPECT_EQ(Layers::LayerToName(0), "Default");
    EXPECT_EQ(Layers::LayerToName(5, kProjectNames), "UI");
    EXPECT_EQ(Layers::LayerToName(8, kProjectNames), "Shelter");
    EXPECT_EQ(Layers::LayerToName(8), "");
    EXPECT_EQ(Layers::LayerToName(20, kProjectNames), "");
    // Numbers outside 0 to 31 give an empty name, like a layer without one.
    EXPECT_EQ(Layers::LayerToName(40, kProjectNames), "");
    // Unknown names add no bit. The shifts use 1u because bit 31 is the sign bit of a 32-bit int.
    EXPECT_EQ(Layers::GetMask({"UI", "Nope", "Top"}, kProjectNames).value, (1u << 5) | (1u << 31));
    EXPECT_EQ(Layers::GetMask({"UI", "Top"}).value, 1u << 5);
    // A layer past the last bit gives a mask that doesn't contain it, so it must not wrap round to
    // layer 8.
    EXPECT_FALSE(LayerMask::Of(40).Contains(40));
}

TEST(PhysicsLayers, DefaultMatrixKeepsQueryLayersOutOfContacts)
{
    PhysicsWorld physics;
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(kBallLayers[0], kBallLayers[2]));
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(Layers::Default, Layers::Default));
    EXPECT_EQ(physics.GetLayerCollisionMask(Layers::UI), LayerMask::Nothing())
        << "the interface meets nothing";
    // At first just UI is kept out of contacts, so the touch plane meets every layer but that one.
    EXPECT_EQ(physics.GetLayerCollisionMask(kTouchPlane).value, ~(1u << Layers::UI));

    // A project names its own query layers; the set replaces the engine's.
    physics.SetQueryOnlyLayers(LayerMask::Of(Layers::UI) | LayerMask::Of(kTouchPlane));
    for (int q : {Layers::UI, kTouchPlane})
        EXPECT_EQ(physics.GetLayerCollisionMask(q), LayerMask::Nothing()) << q;
    EXPECT_EQ(physics.GetLayerCollisionMask(3).value, ~((1u << Layers::UI) | (1u << kTouchPlane)));
    // Ignoring is the default when the last argument is left out.
    physics.IgnoreLayerCollision(3, 20);
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(20, 3)) << "the matrix is symmetric";
    // The reset clears single pairs such as 3 with 20 but leaves the query-only set in force.
    physics.ResetLayerCollisionMatrix();
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(20, 3));
    EXPECT_EQ(physics.GetLayerCollisionMask(kTouchPlane), LayerMask::Nothing()) << "kept by the reset";
    physics.SetQueryOnlyLayers(LayerMask::Nothing());
    EXPECT_EQ(physics.GetLayerCollisionMask(Layers::UI), LayerMask::Everything());

    // A ball falls through a plane on a query layer.
    PhysicsScene s;
    s.physics->SetQueryOnlyLayers(LayerMask::Of(kTouchPlane));
    // The box spans y from -50 to 50, so the ball starts inside it; any contact would hold it up
    // or push it about.
    GameObject& plane = s.Box({0, 0}, {100, 100}, false, 0, "plane");
    plane.layer = kTouchPlane;
    GameObject& ball = s.Ball({0, 5}, 0.45f, kBallLayers[0]);
    s.Steps(60);
    EXPECT_LT(ball.transform().position().y, 0.0f);
    EXPECT_TRUE(Entries(plane).entered.empty());
}

// `reduced` says whether same-layer contacts are switched off first; `stacks` is the expected
// outcome, the upper ball resting on the lower one.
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

// Same-layer pairs stack until contacts are reduced, on layer 31 as on layer 9. The last two cases
// pair different ball layers, 13 with 14 and 9 with 31, which must still stack after the
// reduction.
INSTANTIATE_TEST_SUITE_P(Cases, BallLayerPairs,
                         ::testing::Values(PairCase{kBallLayers[0], kBallLayers[0], false, true},
                                           PairCase{kBallLayers[0], kBallLayers[0], true, false},
                                           PairCase{kBallLayers[3], kBallLayers[3], true, false},
                                           PairCase{kBallLayers[1], kBallLayers[2], true, true},
                                           PairCase{kBallLayers[0], kBallLayers[3], true, true}));

TEST(PhysicsLayers, SwitchingAtRunTimeActsOnPairsAlreadyTouching)
{
    PhysicsScene s;
    const float stacked = StackHeight(s, kBallLayers[2], kBallLayers[2], 0);
    ASSERT_NEAR(stacked, 1.35f, 0.05f);
    s.Steps(60); // asleep by now
    GameObject* top = nullptr;
    GameObject* bottom = nullptr;
    // StackHeight returns just a height, so the balls are found again by name; y = 1 lies between
    // the resting heights 0.45 and 1.35.
    for (GameObject* o : s.engine.RootObjects())
        if (o->name == "ball") (o->transform().position().y > 1 ? top : bottom) = o;
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    // The sleeping state matters: a body at rest isn't simulated, so the matrix change below has
    // to wake it for it to fall.
    EXPECT_FALSE(Body(*top).IsAwake());

    ReduceCollision(*s.physics, true);
    s.Steps(60);
    EXPECT_NEAR(top->transform().position().y, 0.45f, 0.05f) << "falls through the ball it rested on";

    // Both balls now lie on the floor and overlap. Touching centres are 0.9 apart, and the check
    // below allows 0.05 less.
    ReduceCollision(*s.physics, false);
    s.Steps(120);
    // Either may end on top: they only have to stand apart again, touching.
    EXPECT_GT(Vec3::Distance(top->transform().position(), bottom->transform().position()), 0.85f)
        << "overlapping balls that collide again are pushed apart";
}

TEST(PhysicsLayers, ChangingAnObjectsLayerTakesEffectAtTheNextStep)
{
    PhysicsScene s;
    // Ball layer 9 passes through Default, but the ball starts on Default and so rests on the
    // floor at first.
    s.physics->IgnoreLayerCollision(kBallLayers[0], Layers::Default);
    s.Box({0, -0.5f}, {3, 1});
    GameObject& ball = s.Ball({0, 0.45f}, 0.45f, Layers::Default);
    s.Steps(60);
    EXPECT_NEAR(ball.transform().position().y, 0.45f, 0.02f);
    // Changing the field is all the caller does; the physics has to notice it by itself and drop
    // the existing contact.
    ball.layer = kBallLayers[0];
    s.Steps(30);
    // The floor reaches down to y = -1, so the ball's centre has passed right through it.
    EXPECT_LT(ball.transform().position().y, -1.0f);
}
