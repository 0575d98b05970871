#include "gameplay/Oscillate.h"
#include "content/Templates.h"
#include "gameplay/Ball.h"
#include "gameplay/Multiplicator.h"
#include "gameplay/Substractor.h"
#include "levelgen/PatternWall.h"
#include "support/LevelTestScene.h"
#include "support/PhysicsTestScene.h"
#include "support/PlayFixture.h"

#include "platform/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace bc;
using namespace bc::test;

namespace {

/// An oscillating gate of the given template at `at`, 2 high in a level 15 wide (limits ±5.5),
/// moving `way` at `speed`.
Oscillate& NewGate(Engine& engine, const Template& tmpl, Vec3 at, float way = 1, float speed = 2)
{
    GameObject& o = engine.Instantiation(tmpl, at, 0, nullptr, "Gate");
    o.GetComponent<Obstacle>()->Init(4, 2, PlainLevelData(), false);
    Oscillate& osc = *o.GetComponent<Oscillate>();
    osc.m_way = way;
    osc.m_speed = speed;
    return osc;
}

float X(const Component& c)
{
    return c.transform().position().x;
}

} // namespace

// The gate slides at its speed, one stretch per physics step; it turns once it reaches ±(W/2 - 2),
// overshooting by at most one step's travel, and comes back, its walls with it.
TEST(Oscillate, SlidesAndTurnsAtItsLimits)
{
    struct Case {
        float speed;
        float step;
    };
    for (const Case c : {Case{2, 0.02f}, Case{3, 0.03f}, Case{1.5f, 1.0f / 60}}) {
        PhysicsScene scene(c.step);
        Oscillate& osc = NewGate(scene.engine, BuildMultiplicatorOscillate, {3, 0, 0}, 1, c.speed);
        const float stride = c.speed * c.step;
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " step " << c.step);
        scene.Steps(1);
        float previous = X(osc), highest = previous, lowest = previous;
        int turns = 0;
        float way = 1;
        // Long enough to go right, all the way left and some way back.
        const int steps = int(std::ceil((2.5f + 11 + 5) / stride));
        for (int i = 0; i < steps; ++i) {
            scene.Steps(1);
            const float x = X(osc);
            EXPECT_NEAR(std::fabs(x - previous), stride, 1e-4f) << "at step " << i;
            const float moved = x - previous > 0 ? 1.0f : -1.0f;
            if (moved != way) {
                ++turns;
                way = moved;
                // The turn comes from the last position, at or past the limit.
                EXPECT_GE(std::fabs(previous), 5.5f - 1e-4f);
                EXPECT_LT(std::fabs(previous), 5.5f + stride + 1e-4f);
            }
            highest = std::max(highest, x);
            lowest = std::min(lowest, x);
            previous = x;
        }
        EXPECT_EQ(turns, 2);
        EXPECT_GE(highest, 5.5f - 1e-4f);
        EXPECT_LT(highest, 5.5f + stride + 1e-4f);
        EXPECT_LE(lowest, -5.5f + 1e-4f);
        EXPECT_GT(lowest, -5.5f - stride - 1e-4f);
        std::vector<PatternWall*> walls;
        osc.gameObject().GetComponentsInChildren(walls);
        ASSERT_EQ(walls.size(), 2u);
        for (PatternWall* w : walls)
            EXPECT_NEAR(std::fabs(w->transform().position().x - X(osc)), 2, 1e-4f);
    }
}

// A ball resting on the floor beside the gate is pushed along by its wall, and one resting between
// its walls is carried both ways. A pushing wall never sinks into the ball and gives it its own
// speed, as a moving solid does; a wall teleported step by step would only shove it aside.
TEST(Oscillate, PushesAndCarriesRestingBalls)
{
    constexpr float kRadius = 0.45f, kWallHalf = 0.25f, kStep = 0.02f;
    struct Case {
        const char* what;
        float gateX;
        float ballDx; ///< from the gate's centre
        int steps;
    };
    // Beside: pushed until just before the gate turns (a pushed ball rolls on afterwards).
    // Between: carried right to the limit, then back left for most of the level's width.
    for (const Case c :
         {Case{"beside", 0, 2 + kWallHalf + kRadius + 0.05f, 120}, Case{"between", 4.5f, -1, 300}}) {
        PhysicsScene scene(kStep);
        SCOPED_TRACE(c.what);
        // A floor just above the walls' bottom ends, so the walls reach the ball's side.
        scene.Box({0, -1.1f - 0.5f}, {40, 1});
        GameObject& ball = scene.Ball({c.gateX + c.ballDx, -1.1f + kRadius});
        const Rigidbody2D& ballBody = Body(ball);
        Oscillate& osc = NewGate(scene.engine, BuildMultiplicatorOscillate, {c.gateX, 0, 0});
        scene.Steps(1);
        float deepest = -1;
        int pushedSteps = 0, slowSteps = 0, firstSlow = -1;
        float previousGate = X(osc);
        for (int i = 0; i < c.steps; ++i) {
            scene.Steps(1);
            const float gate = X(osc);
            const float gateSpeed = (gate - previousGate) / kStep;
            previousGate = gate;
            const float b = ball.transform().position().x;
            for (const float wall : {gate - 2, gate + 2}) {
                const float overlap = kRadius + kWallHalf - std::fabs(b - wall);
                deepest = std::max(deepest, overlap);
                // In contact with a wall that moves towards the ball: pushed.
                if (overlap > -0.02f && (b - wall) * gateSpeed > 0) {
                    ++pushedSteps;
                    if (std::fabs(ballBody.velocity().x - gateSpeed) > 0.1f && slowSteps++ == 0)
                        firstSlow = i;
                }
            }
            if (std::string(c.what) == "between") {
                EXPECT_LT(std::fabs(b - gate), 2 - kWallHalf - kRadius + 0.02f)
                    << "left the gate at step " << i;
            }
        }
        EXPECT_GT(pushedSteps, c.steps / 2);
        EXPECT_EQ(slowSteps, 0) << "pushed without the wall's speed, from step " << firstSlow;
        EXPECT_LT(deepest, 0.02f) << "the wall sank into the ball";
        EXPECT_NEAR(ball.transform().position().y, -1.1f + kRadius, 0.02f) << "still on the floor";
    }
}

// The release of the gate's step does not stop it; the first ball that meets it does, for good:
// a multiplying gate switches it off, a subtracting gate sets Oscilliated false.
TEST(Oscillate, StopsForGoodWhenABallMeetsIt)
{
    for (const Template& tmpl :
         {Template(BuildMultiplicatorOscillate), Template(BuildSubstractorOscillate)}) {
        PlayFixture f;
        f.general->m_GameState = GameStateList::playing;
        Oscillate& osc = NewGate(f.engine, tmpl, {0, -10, 0});
        f.Frame();
        const float before = X(osc);
        f.game->m_CurrentStep = 0;
        f.game->ReleaseStarted();
        f.RunFor(0.5);
        EXPECT_TRUE(osc.Oscilliated()) << "the release leaves it moving";
        EXPECT_NEAR(X(osc) - before, 1, 0.1f);

        Ball& keeper = *f.Spawn(1, {6, 0, 0}).front(); // so that no loss ends the level
        keeper.m_Rigidbody->SetGravityScale(0);
        // Dropped just above the gate, ahead of it.
        Ball& ball = *f.Spawn(1, {X(osc) + 0.3f, -8.3f, 0}).front();
        ball.SetBallValue(1);
        ASSERT_TRUE(f.RunUntil([&] { return !osc.Oscilliated(); }, 2)) << "no ball met the gate";
        const float stoppedAt = X(osc);
        f.RunFor(2);
        EXPECT_FLOAT_EQ(X(osc), stoppedAt);
        EXPECT_FALSE(osc.Oscilliated());
    }
}
