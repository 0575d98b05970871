/*
 * Checks the physics world against values worked out by hand: how many steps a frame runs, how
 * bodies and transforms follow each other, which body a collider belongs to, and what point and
 * ray queries find. A test changes objects through their transforms and components, lets Frame or
 * Steps carry the change into the world, and then reads positions, body counts or overlaps. The
 * query test also checks changes with no step in between, since queries must see the current
 * state. Overlap points are often chosen just inside or outside a shape's expected edge, so they
 * test its place and size as well as its presence.
 */
#include "support/PhysicsTestScene.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace bc;
using namespace bc::test;

// --- stepping ----------------------------------------------------------------------------------

class FallTest : public ::testing::TestWithParam<float> {};

TEST_P(FallTest, DropFromRestFollowsStepAndGravity)
{
    const float h = GetParam();
    PhysicsScene s(h);
    GameObject& ball = s.Ball({0, 100});
    // Frames at 60 Hz do not line up with the step: the distance follows the steps actually run.
    for (int i = 0; i < 60; ++i)
        s.engine.Frame(1.0f / 60.0f);
    const double n = static_cast<double>(s.physics->stepCount());
    // Sixty frames make one second: 50 steps of 0.02, or 33 of 0.03. The small term keeps floor
    // from losing a step when the quotient lands a hair under a whole number, and the tolerance of
    // 1 allows for rounding in the summed frame times.
    EXPECT_NEAR(n, std::floor(1.0 / h + 1e-6), 1.0);
    const double g = 9.81;
    // Step k moves the ball by g·h²·k, and these sum to n(n + 1)/2. With h = 0.02 and n = 50 that
    // is 9.81 × 0.0004 × 1275 = 5.003, against 4.905 for the continuous fall; the gap is half of
    // oneStep.
    const double discrete = g * h * h * n * (n + 1) / 2; // semi-implicit Euler, step by step
    const double oneStep = g * h * n * h;                // distance covered in the last step
    const double dropped = 100.0 - ball.transform().position().y;
    EXPECT_NEAR(dropped, discrete, 1e-3 * discrete);
    EXPECT_NEAR(dropped, 0.5 * g * (n * h) * (n * h), oneStep);
    EXPECT_NEAR(Body(ball).velocity().y, -g * h * n, 1e-3 * g * h * n);
}

// 0.02 divides a second evenly and 0.03 does not, so both cases of leftover time are covered.
INSTANTIATE_TEST_SUITE_P(StepLengths, FallTest, ::testing::Values(0.02f, 0.03f));

TEST(PhysicsWorld, TimeScaleThreeRunsThreeTimesTheSteps)
{
    for (float scale : {1.0f, 3.0f}) {
        // A new scene for each scale starts the step count afresh. At scale 3 a frame brings 0.05
        // s, or 2.5 steps, so single frames have to run several steps and carry the rest over.
        PhysicsScene s(0.02f);
        s.engine.time().setTimeScale(scale);
        for (int i = 0; i < 120; ++i)
            s.engine.Frame(1.0f / 60.0f); // two real seconds
        EXPECT_NEAR(static_cast<double>(s.physics->stepCount()), 100.0 * scale, 1.0)
            << "time scale " << scale;
    }
}

TEST(PhysicsWorld, GravityIsSettableAndWakesSleepers)
{
    PhysicsScene s;
    GameObject& ball = s.Ball({0, 0.5f});
    s.Box({0, -0.5f}, {10, 1});
    s.Steps(150); // long enough to fall asleep on the floor
    // Without this check the test could pass on a ball that was still awake and would prove
    // nothing about waking.
    EXPECT_FALSE(Body(ball).IsAwake());
    s.physics->SetGravity({0, 9.81f});
    s.Steps(25);
    EXPECT_GT(ball.transform().position().y, 1.0f) << "a sleeping ball must feel the new gravity";
}

// --- body and transform -------------------------------------------------------------------------

TEST(PhysicsWorld, BodyAndTransformFollowEachOther)
{
    PhysicsScene s;
    GameObject& ball = s.Ball({0, 10});
    ball.transform().SetPosition({0, 10, 3});
    s.Steps(10);
    const Vec2 p = Body(ball).position();
    EXPECT_FLOAT_EQ(ball.transform().position().x, p.x);
    EXPECT_FLOAT_EQ(ball.transform().position().y, p.y);
    EXPECT_FLOAT_EQ(ball.transform().position().z, 3.0f) << "the body keeps the object's z";

    // Moving the object teleports the body; the velocity is kept.
    const float vy = Body(ball).velocity().y;
    ball.transform().SetPosition({5, 20, 3});
    s.Steps(1);
    EXPECT_NEAR(Body(ball).position().x, 5.0f, 1e-5f);
    // The step first adds gravity to the kept velocity and then moves by the new velocity,
    // starting from the teleported height.
    EXPECT_NEAR(Body(ball).position().y, 20.0f + (vy - 9.81f * s.step) * s.step, 1e-4f);

    // A tween-like move of a parent carries a child body along.
    GameObject& holder = s.engine.CreateObject("holder");
    ball.SetParent(&holder);
    // Kinematic and at rest, the ball has no motion of its own, so the change from x = 5 to 2
    // comes from the holder's move of -3.
    Body(ball).SetKinematic(true);
    Body(ball).SetVelocity({0, 0});
    holder.transform().SetPosition({-3, 0, 0});
    s.Steps(1);
    EXPECT_NEAR(Body(ball).position().x, 2.0f, 1e-4f);
}

TEST(PhysicsWorld, CollidersOnChildrenJoinTheNearestBody)
{
    PhysicsScene s;
    GameObject& root = s.engine.Instantiation([](GameObject& o) {
        auto& rb = o.AddComponent<Rigidbody2D>();
        rb.SetBodyType(RigidbodyType2D::Kinematic);
    });
    GameObject* child = nullptr;
    s.engine.Build([&] {
        child = &s.engine.CreateObject("wall", &root);
        child->transform().SetLocalPosition({2, 0, 0});
        child->AddComponent<BoxCollider2D>().SetSize({1, 4});
    });
    s.Steps(1);
    EXPECT_EQ(Col(*child).attachedRigidbody(), &Body(root));
    // The child's collider adds no body of its own while it belongs to the root's.
    EXPECT_EQ(s.physics->bodyCount(), 1);

    // The child's shape moves with the body, and follows the child's own local moves.
    Body(root).MovePosition({3, 0});
    s.Steps(5);
    // The wall is 1 × 4 and sits 2 to the right of the body, so with the body at x = 3 it covers x
    // 4.5 to 5.5 and y -2 to 2. The point at y = 1.9 also proves its height.
    EXPECT_NE(s.physics->OverlapPoint({5, 1.9f}), nullptr);
    EXPECT_EQ(s.physics->OverlapPoint({2, 0}), nullptr);
    child->transform().SetLocalPosition({-2, 0, 0});
    s.Steps(1);
    EXPECT_NE(s.physics->OverlapPoint({1, 0}), nullptr);
    EXPECT_EQ(s.physics->OverlapPoint({5, 0}), nullptr);

    // Without its body the collider stands on its own, where it is.
    s.engine.Destroy(Body(root));
    s.Steps(2);
    EXPECT_EQ(Col(*child).attachedRigidbody(), nullptr);
    EXPECT_NE(s.physics->OverlapPoint({1, 0}), nullptr);
}

TEST(PhysicsWorld, CollidersMoveToABodyAddedOrReachedLater)
{
    PhysicsScene s;
    GameObject& crate = s.Box({0, 10}, {1, 1}, false, 0, "crate");
    GameObject& lid = s.Box({5, 10}, {1, 1}, false, 0, "lid");
    // Lets both colliders settle into the world without a body first, so that the change below is
    // a real move from one owner to another.
    s.Steps(5);
    EXPECT_EQ(Col(crate).attachedRigidbody(), nullptr);
    EXPECT_FLOAT_EQ(crate.transform().position().y, 10.0f) << "a lone collider stays put";

    auto& rb = crate.AddComponent<Rigidbody2D>();
    lid.SetParent(&crate);
    s.Steps(40);
    EXPECT_EQ(Col(crate).attachedRigidbody(), &rb);
    EXPECT_EQ(Col(lid).attachedRigidbody(), &rb);
    EXPECT_LT(crate.transform().position().y, 8.0f) << "now it falls";
    EXPECT_NEAR(lid.transform().position().x - crate.transform().position().x, 5.0f, 1e-3f);
    EXPECT_NE(s.physics->OverlapPoint(lid.transform().position().xy()), nullptr)
        << "the lid's shape came along";
    EXPECT_EQ(s.physics->bodyCount(), 1);

    lid.SetParent(nullptr);
    s.Steps(2);
    EXPECT_EQ(Col(lid).attachedRigidbody(), nullptr);
    // A collider without a Rigidbody2D counts as a body of its own here, so releasing the lid
    // raises the count from 1 to 2.
    EXPECT_EQ(s.physics->bodyCount(), 2);
}

TEST(PhysicsWorld, WorldScaleIsAppliedAndReapplied)
{
    PhysicsScene s;
    GameObject& ball = s.Ball({0, 0.45f}); // scale 0.9 on a radius of 0.5
    s.Box({0, -0.5f}, {10, 1});
    s.Steps(60);
    EXPECT_NEAR(ball.transform().position().y, 0.45f, 0.02f);
    // Level with the centre, x = 0.42 lies inside a radius of 0.45 but outside the 0.375 that the
    // smaller scale gives, so the same offset tells the two sizes apart.
    EXPECT_TRUE(Col(ball).OverlapPoint({0.42f, ball.transform().position().y}));

    ball.transform().SetLocalScale({0.75f, 0.75f, 0.75f});
    s.Steps(60);
    EXPECT_NEAR(ball.transform().position().y, 0.375f, 0.02f) << "the smaller ball settles lower";
    EXPECT_FALSE(Col(ball).OverlapPoint({0.42f, ball.transform().position().y}));

    // A parent's scale counts too.
    GameObject& parent = s.engine.CreateObject("scaled");
    parent.transform().SetPosition({20, 0, 0});
    GameObject& box = s.Box({20, 0}, {1, 1});
    box.SetParent(&parent);
    // The box lies at the parent's own position, so the scale stretches it without shifting it: x
    // 19.5 to 20.5 becomes 18 to 22.
    parent.transform().SetLocalScale({4, 1, 1});
    s.Steps(1);
    EXPECT_NE(s.physics->OverlapPoint({21.9f, 0}), nullptr);
}

TEST(PhysicsWorld, DeactivatingOrDestroyingTakesBodiesOut)
{
    PhysicsScene s;
    s.Box({0, -0.5f}, {10, 1});
    GameObject& low = s.Ball({0, 0.45f}, 0.45f, 0, "low");
    s.Steps(20);
    low.SetActive(false);
    GameObject& high = s.Ball({0, 3}, 0.45f, 0, "high");
    s.Steps(60);
    // If the inactive ball still blocked the way, this one would come to rest on top of it at
    // about 1.35.
    EXPECT_NEAR(high.transform().position().y, 0.45f, 0.02f) << "an inactive ball is not in the way";
    EXPECT_EQ(s.physics->OverlapPoint({0, 3}), nullptr);

    const int bodies = s.physics->bodyCount();
    s.engine.Destroy(low);
    s.Steps(1);
    // The body of the inactive ball was still included in the count: deactivating takes it out of
    // play, and destroying it removes the body.
    EXPECT_EQ(s.physics->bodyCount(), bodies - 1);
    s.engine.Destroy(high);
    s.Steps(1);
    EXPECT_EQ(s.physics->bodyCount(), bodies - 2);
}

TEST(PhysicsWorld, KinematicMoveIsBoundedAndLandsOnTarget)
{
    PhysicsScene s;
    GameObject& box = s.engine.Instantiation([](GameObject& o) {
        o.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
        o.AddComponent<BoxCollider2D>().SetSize({4, 1});
    });
    Rigidbody2D& rb = Body(box);
    rb.maxMoveSpeed = 10;
    rb.MovePosition({3, 0});
    s.Steps(1);
    EXPECT_NEAR(rb.position().x, 10 * s.step, 1e-4f) << "one step covers at most maxMoveSpeed × step";
    // Three units at 10 per second take 0.3 s, which these steps have to cover together with the
    // one before.
    s.Steps(20);
    EXPECT_FLOAT_EQ(rb.position().x, 3.0f);
    EXPECT_FLOAT_EQ(box.transform().position().x, 3.0f);
    EXPECT_FALSE(rb.IsMoving());
    EXPECT_EQ(rb.velocity(), Vec2(0, 0)) << "the move leaves no drift behind";
}

TEST(PhysicsWorld, MissingModuleIsReported)
{
    LogCapture cap;
    // A bare engine without a physics module, unlike the scenes of the other tests.
    Engine engine;
    engine.Instantiation([](GameObject& o) {
        o.name = "lonely";
        o.AddComponent<Rigidbody2D>();
        o.AddComponent<CircleCollider2D>();
    });
    engine.Frame(0.02f);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "'lonely' has no physics"));
}

// --- queries -------------------------------------------------------------------------------------

TEST(PhysicsWorld, PointAndRayQueriesHonourLayersDepthAndState)
{
    constexpr int kPlaneLayer = 10, kAreaLayer = 8;
    constexpr std::array<NamedLayer, 2> kNames{{{kPlaneLayer, "Plane"}, {kAreaLayer, "Area"}}};
    PhysicsScene s;
    GameObject& plane = s.Box({0, 0}, {100, 100}, true, 0, "plane");
    plane.layer = kPlaneLayer;
    GameObject& area = s.Box({2, 2}, {2, 2}, true, 0, "area");
    area.layer = kAreaLayer;
    area.transform().SetPosition({2, 2, -1}); // nearer the viewer than the plane
    s.Steps(1);

    EXPECT_EQ(&s.physics->OverlapPoint({2, 2})->gameObject(), &area) << "nearest the viewer wins";
    EXPECT_EQ(&s.physics->OverlapPoint({2, 2}, LayerMask::Of(kPlaneLayer))->gameObject(), &plane);
    EXPECT_EQ(s.physics->OverlapPoint({-2, -2}, LayerMask::Of(kAreaLayer)), nullptr);
    std::vector<Collider2D*> all;
    EXPECT_EQ(s.physics->OverlapPointAll({2, 2}, LayerMask::Everything(), all), 2u);

    auto hit = s.physics->Raycast({2, 2, -10}, {0, 0, 1}, 1000, Layers::GetMask({"Area"}, kNames));
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), &area);
    EXPECT_FLOAT_EQ(hit->distance, 9.0f);
    EXPECT_EQ(hit->point, Vec3(2, 2, -1));
    // The area is 9 away from the origin of the ray and the plane 10, so a reach of 8.5 stops
    // short of both.
    EXPECT_FALSE(s.physics->Raycast({2, 2, -10}, {0, 0, 1}, 8.5f, LayerMask::Everything()))
        << "beyond the ray's reach";
    EXPECT_FALSE(s.physics->Raycast({2, 2, 10}, {0, 0, 1}, 1000, LayerMask::Everything()))
        << "behind the ray";

    // Disabled, inactive and moved colliders are seen as they are now.
    Col(area).SetEnabled(false);
    EXPECT_EQ(&s.physics->OverlapPoint({2, 2})->gameObject(), &plane);
    Col(area).SetEnabled(true);
    area.transform().SetPosition({-5, -5, -1});
    EXPECT_EQ(&s.physics->OverlapPoint({-5, -5})->gameObject(), &area) << "queries see moves made this frame";
    area.layer = Layers::Default;
    EXPECT_EQ(s.physics->OverlapPoint({-5, -5}, LayerMask::Of(kAreaLayer)), nullptr);
    plane.SetActive(false);
    EXPECT_EQ(s.physics->OverlapPoint({30, 30}), nullptr);
}
