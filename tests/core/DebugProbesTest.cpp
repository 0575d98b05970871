/*
 * Tests two debugging probes in small scenes with input and physics: one tracks the extremes of a
 * body's vertical speed, the other keeps requesting balls from a pool and takes them back when
 * they are caught. Both are driven frame by frame, and their public fields, the captured log and
 * the pool's counters are read afterwards. The load test depends on simulated time, so its
 * expected counts follow from the number of frames run.
 */
#include "core/GetMinMax.h"
#include "core/test.h"

#include "content/TemplatesBall.h"
#include "gameplay/PoolStateManager.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/TestScene.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <set>

namespace bc {
namespace {

test::TestSceneOptions InputAndPhysics()
{
    test::TestSceneOptions o;
    o.input = true;
    o.physics = true;
    return o;
}

// Sends one press or release. The key then stays in that state over the following frames until the
// opposite event is sent.
void Space(Input& input, bool down)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = SDLK_SPACE;
    input.HandleEvent(e);
}

TEST(GetMinMax, KeepsTheExtremeVerticalSpeedsAndLogsThemWhileSpaceIsHeld)
{
    test::TestScene scene(InputAndPhysics());
    // Without this, gravity would change the speeds set below before the probe's results are
    // compared with them.
    scene.physics->SetGravity({0, 0});
    GameObject& o = scene.engine.CreateObject("body");
    auto& body = o.AddComponent<Rigidbody2D>();
    auto& probe = o.AddComponent<GetMinMax>();
    probe.rigid = &body;
    LogCapture log;
    // The extremes sit in the middle of the list: -3 and 4 replace what came before, and the later
    // -1 and 2 must not replace them.
    for (float vy : {1.5f, -3.0f, 4.0f, -1.0f, 2.0f}) {
        body.SetVelocity({0.3f, vy});
        scene.Frame();
    }
    EXPECT_FLOAT_EQ(probe.min, -3.0f);
    EXPECT_FLOAT_EQ(probe.max, 4.0f);
    EXPECT_EQ(log.Count(LogLevel::Info), 0) << "nothing logged without the space key";

    Space(*scene.input, true);
    scene.Frames(2);
    // The two frames after the release must log nothing, so the counts below stay at 2 and not 4.
    Space(*scene.input, false);
    scene.Frames(2);
    int mins = 0, maxes = 0;
    for (const LogEntry& e : log.Entries()) {
        // A comparison counts as 1 or 0, so this adds up the entries whose whole text matches.
        mins += e.message == "min -3";
        maxes += e.message == "max 4";
    }
    EXPECT_EQ(mins, 2) << "every frame the key is held";
    EXPECT_EQ(maxes, 2);
}

TEST(GetMinMax, StartsAtZeroAndWithoutABodyDoesNothing)
{
    test::TestScene scene(InputAndPhysics());
    auto& probe = scene.engine.CreateObject("probe").AddComponent<GetMinMax>();
    // No body was assigned, so running these frames without a crash is part of the test.
    scene.Frames(3);
    EXPECT_EQ(probe.min, 0.0f);
    EXPECT_EQ(probe.max, 0.0f);
}

// A catcher 20 units below where the balls appear, as the load test is meant to be placed.
struct LoadTestScene : test::TestScene {
    LoadTestScene() : TestScene(InputAndPhysics())
    {
        engine.Build([&] {
            pools = &engine.CreateObject("Pools").AddComponent<PoolStateManager>();
            GameObject& o = engine.CreateObject("LoadTest");
            probe = &o.AddComponent<probe::test>();
            probe->m_BallPrefab = BallTemplate();
            // The catcher sits on the probe's own object, so the contacts of falling balls reach
            // the probe's trigger handler. It is a trigger, so balls pass into it instead of
            // bouncing off.
            auto& catcher = o.AddComponent<BoxCollider2D>();
            catcher.SetSize({10, 2});
            catcher.SetTrigger(true);
        });
    }
    probe::test* probe = nullptr;
};

TEST(BallPoolLoadTest, RequestsABallAtOnceThenEvery50MsAndTheCatcherHandsThemBack)
{
    LoadTestScene scene;
    scene.Frame();
    ASSERT_NE(scene.probe->m_BallPool, nullptr);
    EXPECT_EQ(scene.probe->m_BallPool->Size(), probe::test::kPoolSize);
    EXPECT_EQ(scene.probe->m_BallPool->NbActiveInstance(), 1) << "one at once";
    // Holds distinct ball objects by address. A ball that is handed out again is already in the
    // set, so the set grows more slowly than the number of requests.
    std::set<Ball*> used;
    float highest = -1e9f;
    // Runs before each frame and looks only at enabled balls, recording which ones were used and
    // the greatest height seen.
    auto note = [&] {
        scene.probe->m_BallPool->ForEachEnabled([&](Ball& b) {
            used.insert(&b);
            highest = std::max(highest, b.transform().position().y);
        });
    };
    for (int i = 0; i < 30; ++i) { // 0.5 s
        note();
        scene.Frame();
    }
    EXPECT_EQ(scene.probe->m_BallPool->NbActiveInstance(), 11) << "t = 0, 0.05, ... 0.5";
    EXPECT_LE(highest, probe::test::kDropHeight + 1.0f);
    EXPECT_GE(highest, probe::test::kDropHeight - 1.0f);

    // A ball falls 20 units in about 2 s; from then on caught balls are handed out again.
    for (int i = 0; i < 60 * 5; ++i) {
        note();
        scene.Frame();
    }
    // The 30 and 300 frames make 5.5 s. At one request per 0.05 s that is about 111 requests, so
    // fewer than about 71 different balls may have served them.
    const int requests = 1 + int(5.5 / probe::test::kRequestPeriod);
    EXPECT_LT(int(used.size()), requests - 40) << "caught balls come back into play";
    EXPECT_EQ(scene.probe->m_BallPool->Size(), probe::test::kPoolSize) << "the pool never grew";
}

TEST(BallPoolLoadTest, OnlyABallInPlayIsHandedBack)
{
    LoadTestScene scene;
    scene.Frame();
    Ball* ball = nullptr;
    scene.probe->m_BallPool->ForEachEnabled([&](Ball& b) { ball = &b; });
    ASSERT_NE(ball, nullptr);
    // Calls the handler directly instead of waiting for the fall. The ball is only marked as ready
    // to be disabled at this point.
    scene.probe->OnTriggerEnter2D(*ball->gameObject().GetComponent<Collider2D>());
    EXPECT_EQ(ball->GetPoolObjectState(), PoolObjectState::ReadyToDisable);

    GameObject& wall = scene.engine.CreateObject("wall");
    auto& box = wall.AddComponent<BoxCollider2D>();
    // There is no value to check: the test is that neither this call nor the next frame fails on a
    // collider without a ball.
    scene.probe->OnTriggerEnter2D(box); // not a ball: nothing to do
    scene.Frame();
}

} // namespace
} // namespace bc
