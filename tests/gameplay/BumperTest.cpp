/*
 * Checks how a bumper throws balls in a simulated play scene: where the arc tops out, when no
 * throw happens, how throws are used up and how a mystery cover is lifted. A ball that meets a
 * bumper is entered in its own hit list, which keeps the same bumper from throwing it again; a
 * throw then costs one of the bumper's m_NbrHitted and switches the ball's collider off until the
 * top of the arc. The tests read that collider through Flying to follow a throw, and Effects adds
 * sound and haptics where those are counted.
 */
#include "support/PlayFixture.h"

#include "content/Templates.h"
#include "core/LevelData.h"
#include "device/HapticManager.h"
#include "gameplay/Ball.h"
#include "gameplay/Bumper.h"
#include "gameplay/Multiplicator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/Haptics.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/TweenAnimation.h"

#include <gtest/gtest.h>

using namespace bc;
using bc::test::PlayFixture;

namespace {

constexpr float kBallRadius = 0.45f; // the tier's ball scale 0.9 times the collider's 0.5

/// A bumper of the game's template, `size` wide and high at `pos`, whose target zone is the one
/// point `target`.
Bumper& MakeBumper(PlayFixture& f, Vec3 pos, Vec2 target, bool mystery = false, Vec2 size = {4, 2})
{
    GameObject& o = f.engine.Instantiation(BuildBumper, pos);
    Bumper& bumper = *o.GetComponent<Bumper>();
    // The ranges go in with y before x, and equal ends shrink the zone to one point, so a throw
    // has a single known goal.
    bumper.Init(size.x, size.y, {target.y, target.y}, {target.x, target.x}, mystery);
    return bumper;
}

/// A falling ball at `pos`, moving at `velocity`.
Ball& Drop(PlayFixture& f, Vec3 pos, Vec2 velocity = {0, 0})
{
    Ball& ball = *f.Spawn(1, pos).front();
    ball.m_Rigidbody->SetVelocity(velocity);
    return ball;
}

// True only for the rising half of a throw: the collider is off from the throw to the top of the
// arc and on again for the fall.
bool Flying(const Ball& ball)
{
    return !ball.m_Collider->enabled();
}

/// Records the bumper's sound and haptics; leaves the shared switches as it found them.
struct Effects {
    // The modules belong to the fixture's engine and are held by reference, so an Effects must be
    // declared after its fixture and not outlive it.
    explicit Effects(PlayFixture& f)
        : audio(f.engine.AddModule<AudioSystem>(AudioOptions{.silent = true})),
          haptics(f.engine.AddModule<Haptics>())
    {
        f.sound->SourceSound = &audio;
        SoundManager::isOn = true;
        HapticManager::canVibrate = true;
        HapticManager::m_LastHaptic = -1e9;
    }
    ~Effects()
    {
        // These are statics that outlive the fixture; left on, they would carry sound and haptics
        // into later tests of the same process.
        SoundManager::isOn = false;
        HapticManager::canVibrate = false;
        HapticManager::m_LastHaptic = 0;
    }
    // A copy's destructor would turn the switches off while the first object is still in use.
    Effects(const Effects&) = delete;
    Effects& operator=(const Effects&) = delete;

    AudioSystem& audio;
    Haptics& haptics;
};

} // namespace

TEST(BumperTest, ThrowTopsOutAtItsTargetThroughWhateverIsInTheWay)
{
    struct Case {
        const char* name;
        Vec3 start;
        Vec2 velocity;
        Vec2 target;
    };
    // The bumper sits at (0, -10), a solid shelf spans the level at y = -5.
    const Case cases[] = {
        {"falling on it, target straight above", {0, -7, 0}, {0, 0}, {0, 2}},
        {"falling on it, target up and to the right", {0.5f, -7, 0}, {0, -2}, {5, -1}},
        {"coming in from the side, target up and to the left", {-4, -9.6f, 0}, {9, 1}, {-5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayFixture f;
        Bumper& bumper = MakeBumper(f, {0, -10, 0}, c.target);
        GameObject& shelf = f.engine.CreateObject("Shelf");
        shelf.transform().SetPosition({0, -5, 0});
        // The shelf lies between the bumper and every target, and the balls start below it. Only a
        // ball whose collider is off can rise through it.
        shelf.AddComponent<BoxCollider2D>().SetSize({16, 0.5f});
        Ball& ball = Drop(f, c.start, c.velocity);

        ASSERT_TRUE(f.RunUntil([&] { return Flying(ball); }, 2)) << "never thrown";
        EXPECT_TRUE(ball.HasHit(&bumper));
        EXPECT_EQ(f.game->Stats.bumperThrows, 1);
        // A new bumper holds 25 throws, so one throw leaves 24.
        EXPECT_EQ(bumper.m_NbrHitted, 24);
        Vec3 top = ball.transform().position();
        // Follows the highest point while the ball rises. The time limit only ends a flight that
        // never gets its collider back, which the last check then reports.
        while (Flying(ball) && f.engine.time().time() < 10) {
            f.Frame();
            const Vec3 p = ball.transform().position();
            if (p.y > top.y) top = p;
        }
        EXPECT_NEAR(top.x, c.target.x, kBallRadius);
        EXPECT_NEAR(top.y, c.target.y, kBallRadius);
        EXPECT_TRUE(ball.m_Collider->enabled()) << "the collider comes back at the top of the arc";
    }
}

// The goal is the top of the arc. For a rise of 2 at 9.81 the vertical speed is sqrt(2 * 9.81 * 2)
// = 6.264 and the time 6.264 / 9.81 = 0.6386 s; the horizontal speed is the distance over that
// time, so 3 units give about 4.70.
TEST(BumperTest, LaunchDataRisesAgainstGravityToTheGoal)
{
    PlayFixture f;
    Bumper& bumper = MakeBumper(f, {0, -10, 0}, {0, 0});
    struct Case {
        Vec2 gravity;
        Vec3 goal;
        float time, vx, vy;
    };
    const Case cases[] = {
        {{0, -9.81f}, {0, 2, 0}, 0.6386f, 0, 6.264f},
        {{0, -9.81f}, {3, 2, 0}, 0.6386f, 3 / 0.6386f, 6.264f},
        {{0, 9.81f}, {-1, -2, 0}, 0.6386f, -1 / 0.6386f, -6.264f}, // gravity upwards: thrown down
    };
    for (const Case& c : cases) {
        f.physics->SetGravity(c.gravity);
        const auto launch = bumper.CalculateLaunchData(c.goal, {0, 0, 0});
        ASSERT_TRUE(launch.has_value());
        EXPECT_NEAR(launch->timeToTarget, c.time, 1e-3f);
        EXPECT_NEAR(launch->initialVelocity.x, c.vx, 1e-2f);
        EXPECT_NEAR(launch->initialVelocity.y, c.vy, 1e-2f);
    }
}

TEST(BumperTest, NoArcNoThrow)
{
    struct Case {
        const char* name;
        Vec2 gravity;
        Vec2 target;
    };
    // The ball is held still in the bumper at (0, -10).
    const Case cases[] = {
        {"target below the ball", {0, -9.81f}, {2, -14}},
        {"target level with the ball", {0, -9.81f}, {2, -10}},
        {"no gravity", {0, 0}, {2, -4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayFixture f;
        f.physics->SetGravity(c.gravity);
        Bumper& bumper = MakeBumper(f, {0, -10, 0}, c.target);
        // Asks the calculation directly with the ball's position, so a wrong arc is told apart
        // from a wrong reaction to having none.
        EXPECT_FALSE(bumper.CalculateLaunchData({c.target.x, c.target.y, 0}, {0, -10, 0}).has_value());
        Ball& ball = Drop(f, {0, -10, 0});
        // Only this ball is weightless; the scene's gravity, which the arc depends on, stays as
        // the case sets it.
        ball.m_Rigidbody->SetGravityScale(0);
        f.Frames(6);
        EXPECT_TRUE(ball.HasHit(&bumper)) << "the bumper met the ball";
        EXPECT_FALSE(Flying(ball));
        EXPECT_EQ(bumper.m_NbrHitted, 25) << "no throw used up";
        EXPECT_EQ(f.game->Stats.bumperThrows, 0);
        // Compared exactly, since a ball at rest that is not thrown should receive no velocity at
        // all.
        EXPECT_EQ(ball.m_Rigidbody->velocity(), Vec2(0, 0)) << "left as it was";
        EXPECT_EQ(ball.transform().position(), Vec3(0, -10, 0));
        EXPECT_TRUE(f.quiet.Contains(LogLevel::Warning, "not above the ball"));
    }
}

TEST(BumperTest, EachBallIsThrownOncePerBumper)
{
    PlayFixture f;
    Effects effects(f);
    // The upper bumper throws straight up: the ball falls back through it, then into the lower one.
    Bumper& upper = MakeBumper(f, {0, -10, 0}, {0, -5});
    // Placed under the upper bumper, so the ball falling straight back down reaches it, with a
    // target to the side.
    Bumper& lower = MakeBumper(f, {0, -20, 0}, {3, -15});
    Ball& ball = Drop(f, {0, -7, 0});

    ASSERT_TRUE(f.RunUntil([&] { return Flying(ball); }, 2));
    // Waits for the collider to come back first: while it is off, the ball could not meet the
    // upper bumper again and the check would prove nothing.
    ASSERT_TRUE(f.RunUntil([&] { return !Flying(ball); }, 3));
    ASSERT_TRUE(f.RunUntil([&] { return ball.transform().position().y < -12; }, 3))
        << "falls back through the upper bumper";
    // The pad spans y -11 to -9, so at -12 the ball's centre has passed all of it.
    EXPECT_FALSE(Flying(ball)) << "not thrown a second time";
    EXPECT_EQ(upper.m_NbrHitted, 24);
    EXPECT_EQ(f.game->Stats.bumperThrows, 1);

    ASSERT_TRUE(f.RunUntil([&] { return Flying(ball); }, 3)) << "the other bumper throws it";
    EXPECT_EQ(lower.m_NbrHitted, 24);
    EXPECT_EQ(f.game->Stats.bumperThrows, 2);
    EXPECT_TRUE(ball.HasHit(&upper) && ball.HasHit(&lower));
    EXPECT_EQ(effects.audio.PlayCount(ClipId::BumperHitted), 2u);
    EXPECT_GE(effects.haptics.Count(HapticPattern::Soft), 1u);
}

TEST(BumperTest, ThrowsRunOutThenBallsFallThrough)
{
    PlayFixture f;
    Effects effects(f);
    Bumper& bumper = MakeBumper(f, {0, -10, 0}, {4, -4});
    // Leaves two throws for three balls, instead of using up the full 25.
    bumper.m_NbrHitted = 2;
    std::vector<Ball*> balls;
    for (int i = 0; i < 3; ++i) {
        // The balls start at x -0.5, 0 and 0.5, 20 frames apart, so they reach the pad one after
        // another and the last finds no throws left.
        balls.push_back(&Drop(f, {-0.5f + 0.5f * float(i), -7, 0}));
        f.Frames(20);
    }
    ASSERT_TRUE(f.RunUntil([&] { return balls[2]->transform().position().y < -12; }, 3));
    EXPECT_EQ(bumper.m_NbrHitted, 0);
    EXPECT_EQ(f.game->Stats.bumperThrows, 2);
    EXPECT_EQ(effects.audio.PlayCount(ClipId::BumperHitted), 2u);
    // Meeting the bumper lists the ball even when no throw is left, so the hit list is no count of
    // throws.
    EXPECT_TRUE(balls[2]->HasHit(&bumper)) << "listed, though not thrown";
    EXPECT_NEAR(balls[2]->transform().position().x, 0.5f, 0.05f) << "fell straight through the pad";
}

TEST(BumperTest, MysteryRevealsOnTheFirstBallLikeAGate)
{
    PlayFixture f;
    Bumper& bumper = MakeBumper(f, {-4, -10, 0}, {-4, -4}, true);
    bumper.m_NbrHitted = 0; // the reveal does not wait for a throw
    GameObject& gateObject = f.engine.Instantiation(BuildMultiplicator, {4, -10, 0});
    auto data = std::make_shared<LevelData>();
    data->Width = 15;
    // The two lists hold different values, so "X3" below shows that the mystery gate took its
    // number from the mystery list.
    data->MultiplicatorList = {2};
    data->MysteryMultiplicatorList = {3};
    Multiplicator& gate = *gateObject.GetComponent<Multiplicator>();
    gate.Init(4, 2, data, true);

    // Both are handled through their shared Obstacle base, so the bumper and the gate have to pass
    // the very same checks.
    for (Obstacle* o : {static_cast<Obstacle*>(&bumper), static_cast<Obstacle*>(&gate)}) {
        ASSERT_TRUE(o->m_mysterieObject);
        EXPECT_TRUE(o->m_hideObstacle);
        EXPECT_TRUE(o->m_mysterieObject->activeSelf());
    }
    EXPECT_TRUE(bumper.m_Mysterytext->activeSelf());

    Ball& first = Drop(f, {-4, -7, 0});
    Ball& other = Drop(f, {4, -7, 0});
    ASSERT_TRUE(f.RunUntil([&] { return first.HasHit(&bumper) && other.HasHit(&gate); }, 2));
    for (Obstacle* o : {static_cast<Obstacle*>(&bumper), static_cast<Obstacle*>(&gate)}) {
        EXPECT_FALSE(o->m_hideObstacle);
        // The cover shrinks away by an animation, so right after the hit it is only playing; half
        // a second later its scale is checked to be 0.
        EXPECT_TRUE(o->m_mysterieObject->GetComponent<TweenAnimation>()->IsPlaying()) << "the cover goes";
    }
    EXPECT_FALSE(bumper.m_Mysterytext->activeSelf());
    EXPECT_EQ(gate.DisplayedText(), "X3");
    f.RunFor(0.5);
    EXPECT_NEAR(bumper.m_mysterieObject->transform().localScale().x, 0, 1e-4f);
}
