#include "support/PhysicsTestScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace bc;
using namespace bc::test;

namespace {

constexpr float kStep = 0.03f;
constexpr float kRadius = 0.45f;

GameObject& BallWith(PhysicsScene& s, Vec2 at, CollisionDetectionMode2D mode)
{
    GameObject& b = s.Ball(at, kRadius);
    Body(b).SetCollisionDetection(mode);
    return b;
}

const char* Name(CollisionDetectionMode2D mode)
{
    return mode == CollisionDetectionMode2D::Continuous ? "continuous" : "discrete";
}

} // namespace

// A ball thrown at a wall from just short of it, so fast that its next place lies wholly past the
// wall: discrete contacts see it on one side, then on the other; the sweep stops it at the wall.
TEST(ContinuousCollision, AFastBallStopsAtAWallInsteadOfPassingThrough)
{
    struct Case {
        float speed, degrees, thickness;
    };
    for (const Case c : {Case{40, 0, 0.02f}, Case{60, 0, 0.02f}, Case{60, 40, 0.15f}, Case{60, -30, 0.3f}}) {
        for (const auto mode : {CollisionDetectionMode2D::Continuous, CollisionDetectionMode2D::Discrete}) {
            PhysicsScene s(kStep);
            s.physics->SetGravity({0, 0});
            s.Box({c.thickness / 2, 0}, {c.thickness, 40});
            const Vec2 dir{std::cos(c.degrees * kDeg2Rad), std::sin(c.degrees * kDeg2Rad)};
            GameObject& ball = BallWith(s, {-kRadius - 0.05f, 0}, mode);
            Body(ball).SetVelocity(dir * c.speed);
            s.Steps(20);
            const float x = ball.transform().position().x;
            SCOPED_TRACE(std::string(Name(mode)) + " at " + std::to_string(int(c.speed)) + " u/s, " +
                         std::to_string(int(c.degrees)) + " degrees, wall " + std::to_string(c.thickness));
            if (mode == CollisionDetectionMode2D::Discrete) {
                EXPECT_GT(x, c.thickness) << "passed through";
            } else {
                EXPECT_NEAR(x, -kRadius, 0.02f) << "against the wall";
            }
        }
    }
}

// Bodies that move little keep the discrete result: a settled pile costs no sweep at all.
TEST(ContinuousCollision, OnlyBodiesMovingFarInAStepAreSwept)
{
    PhysicsScene s(kStep);
    s.Box({0, -0.5f}, {6, 1});
    s.Box({-3.5f, 3}, {1, 8});
    s.Box({3.5f, 3}, {1, 8});
    for (int i = 0; i < 30; ++i)
        s.Ball({-2.5f + float(i % 6), 0.5f + float(i / 6)}, kRadius);
    s.Steps(200);
    EXPECT_EQ(s.physics->sweptBodies(), 0) << "a resting pile";
    GameObject& falling = s.Ball({0, 40}, kRadius);
    s.Steps(20); // 0.6 s: falling at about 6 units a second, 0.18 a step, under half its radius
    EXPECT_EQ(s.physics->sweptBodies(), 0);
    s.Steps(10); // at 9 units a second, 0.27 a step
    EXPECT_EQ(s.physics->sweptBodies(), 1);
    EXPECT_GT(falling.transform().position().y, 30.0f);
}

// A ball already touching a wall is swept by its core only: sliding fast along a slope it goes on
// as far as without the sweep.
TEST(ContinuousCollision, ABallSlidingAlongAWallIsNotHeldBack)
{
    float travelled[2] = {};
    for (const auto mode : {CollisionDetectionMode2D::Continuous, CollisionDetectionMode2D::Discrete}) {
        PhysicsScene s(kStep);
        // A slope at 30 degrees, the ball on it moving down it at 25 units a second.
        const float a = -30 * kDeg2Rad;
        const Vec2 along{std::cos(a), std::sin(a)}, up{-std::sin(a), std::cos(a)};
        s.Box({0, 0}, {400, 1}, false, -30);
        const Vec2 start = up * (0.5f + kRadius);
        GameObject& ball = BallWith(s, start, mode);
        Body(ball).SetVelocity(along * 25);
        s.Steps(60);
        travelled[mode == CollisionDetectionMode2D::Continuous ? 0 : 1] =
            Vec2::Dot(ball.transform().position().xy() - start, along);
    }
    EXPECT_GT(travelled[1], 40.0f);
    EXPECT_NEAR(travelled[0], travelled[1], 0.02f * travelled[1]);
}

// A kinematic wall dragged at 60 units a second jumps further in a step than a ball is wide; what
// it meets it pushes ahead at its own speed, at any speed of its own.
TEST(ContinuousCollision, AKinematicWallPushesWhatIsInItsWay)
{
    struct Case {
        float speed;
        bool through; // for a discrete ball
    };
    for (const Case c : {Case{60, true}, Case{2, false}}) {
        for (const auto mode : {CollisionDetectionMode2D::Continuous, CollisionDetectionMode2D::Discrete}) {
            PhysicsScene s(kStep);
            s.physics->SetGravity({0, 0});
            GameObject& wall = s.engine.Instantiation(
                [](GameObject& o) {
                    auto& body = o.AddComponent<Rigidbody2D>();
                    body.SetBodyType(RigidbodyType2D::Kinematic);
                    o.AddComponent<BoxCollider2D>().SetSize({0.5f, 4});
                },
                {-3, 0, 0});
            Body(wall).maxMoveSpeed = c.speed;
            std::vector<GameObject*> balls;
            for (float x : {-1.3f, 0.1f, 1.7f})
                balls.push_back(&BallWith(s, {x, 0}, mode));
            Body(wall).MovePosition({6, 0});
            s.Steps(int(9 / (c.speed * kStep)) + 2);
            const bool continuous = mode == CollisionDetectionMode2D::Continuous;
            SCOPED_TRACE(std::string(Name(mode)) + " at " + std::to_string(int(c.speed)) + " u/s");
            for (GameObject* b : balls) {
                const bool through = b->transform().position().x < wall.transform().position().x;
                EXPECT_EQ(through, !continuous && c.through);
                if (!through) {
                    EXPECT_GE(Body(*b).velocity().x, c.speed - 0.1f) << "pushed at the wall's speed";
                }
            }
        }
    }
}

// Balls that a crowd overlaps from one side get shoved into the wall on the other, a little more
// each step of the solver; past a quarter of its radius a ball is pushed back out, so none is ever
// shoved through, however thin the wall.
TEST(ContinuousCollision, ACrowdPressingABallAgainstAThinWallDoesNotPushItThrough)
{
    for (const int crowd : {8, 20}) {
        for (const auto mode : {CollisionDetectionMode2D::Continuous, CollisionDetectionMode2D::Discrete}) {
            PhysicsScene s(kStep);
            s.physics->SetGravity({0, 0});
            s.Box({0.025f, 0}, {0.05f, 6});
            std::vector<GameObject*> balls{&BallWith(s, {-kRadius, 0}, mode)};
            for (int i = 0; i < crowd; ++i)
                balls.push_back(&BallWith(
                    s, {-kRadius - 0.2f * float(i + 1) / float(crowd), 0.01f * float(i % 3 - 1)}, mode));
            s.Steps(60);
            int through = 0;
            for (GameObject* b : balls)
                through += b->transform().position().x > 0.025f;
            SCOPED_TRACE(std::string(Name(mode)) + ", crowd of " + std::to_string(crowd));
            if (mode == CollisionDetectionMode2D::Continuous)
                EXPECT_EQ(through, 0);
            else
                EXPECT_GT(through, 0);
        }
    }
}
