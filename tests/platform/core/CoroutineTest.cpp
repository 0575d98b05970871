/*
 * Advances an Engine in fixed steps of 1/60 s and checks when suspended sequences resume, when
 * they are stopped, and how the time scale changes waits and physics steps. The component's
 * coroutines append to a log at their resume points, and the tests read that log between calls of
 * Frame, so a log entry shows how far a sequence had got after a known number of frames.
 * StartCoroutine comes first, since the bodies do their waiting across later Frame calls.
 */
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

using namespace bc;

namespace {

struct Sequencer : Component {
    std::vector<std::string> log;
    Task GameAndReal()
    {
        co_await wait(1.0);
        log.push_back("game " + std::to_string(engine().time().realtimeSinceStartup()));
        co_await waitRealtime(1.0);
        log.push_back("real " + std::to_string(engine().time().realtimeSinceStartup()));
    }
    Task Child()
    {
        co_await nextFrame();
        log.push_back("child");
    }
    Task Parent()
    {
        log.push_back("parent start");
        co_await Child();
        log.push_back("parent end");
    }
    // Has no exit of its own, so it ends only when it is stopped from outside; the deactivation
    // test depends on that.
    Task Forever()
    {
        for (;;) {
            co_await nextFrame();
            log.push_back("tick");
        }
    }
};

constexpr float kFrame = 1.0f / 60.0f;

} // namespace

TEST(Coroutine, GameTimeFollowsTheScaleAndRealTimeDoesNot)
{
    Engine engine;
    auto& s = engine.CreateObject("s").AddComponent<Sequencer>();
    engine.time().setTimeScale(3);
    s.StartCoroutine(s.GameAndReal());
    double gameDoneAt = -1, realDoneAt = -1;
    // About 80 frames are needed: 20 for the scaled wait (1 s / 3) and 60 for the real one. The
    // cap of 200 turns a wait that never ends into a failed expectation instead of a hang.
    for (int i = 0; i < 200 && realDoneAt < 0; ++i) {
        engine.Frame(kFrame);
        if (gameDoneAt < 0 && s.log.size() >= 1) gameDoneAt = engine.time().realtimeSinceStartup();
        if (s.log.size() >= 2) realDoneAt = engine.time().realtimeSinceStartup();
    }
    // 1 s of game time at scale 3 is a third of a second of real time; the real wait is a full second.
    EXPECT_NEAR(gameDoneAt, 1.0 / 3.0, 2 * kFrame);
    EXPECT_NEAR(realDoneAt - gameDoneAt, 1.0, 2 * kFrame);
}

TEST(Coroutine, ChildSequenceRunsBeforeItsParentResumes)
{
    Engine engine;
    auto& s = engine.CreateObject("s").AddComponent<Sequencer>();
    s.StartCoroutine(s.Parent());
    // Checked before any Frame: starting a sequence runs it at once up to its first suspension,
    // which here lies inside Child.
    EXPECT_EQ(s.log, (std::vector<std::string>{"parent start"}));
    for (int i = 0; i < 3; ++i)
        engine.Frame(kFrame);
    EXPECT_EQ(s.log, (std::vector<std::string>{"parent start", "child", "parent end"}));
    EXPECT_EQ(engine.scheduler().RunningCount(), 0u);
}

TEST(Coroutine, StopsWhenItsObjectIsDeactivatedOrDestroyed)
{
    Engine engine;
    auto& s = engine.CreateObject("s").AddComponent<Sequencer>();
    s.StartCoroutine(s.Forever());
    engine.Frame(kFrame);
    EXPECT_EQ(s.log.size(), 1u);
    s.gameObject().SetActive(false);
    engine.Frame(kFrame);
    EXPECT_EQ(s.log.size(), 1u) << "a deactivated object's sequences stop";
    s.gameObject().SetActive(true);
    const CoroutineHandle h = s.StartCoroutine(s.Forever());
    EXPECT_TRUE(s.IsRunning(h));
    engine.Destroy(s.gameObject());
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    // Zero covers both sequences, the one stopped by the deactivation and the one started after
    // it.
    EXPECT_EQ(engine.scheduler().RunningCount(), 0u);
}

TEST(Coroutine, InvokeRepeatingKeepsToItsSchedule)
{
    Engine engine;
    auto& s = engine.CreateObject("s").AddComponent<Sequencer>();
    int calls = 0;
    s.InvokeRepeating([&] { ++calls; }, 0.0, 0.1);
    for (int i = 0; i < 60; ++i)
        engine.Frame(kFrame); // one second
    // Calls fall due at 0.0, 0.1 … 0.9, which makes 10; an eleventh at 1.0 depends on how sixty
    // float steps add up.
    EXPECT_GE(calls, 10);
    EXPECT_LE(calls, 11);
}

TEST(EngineTime, TimeScaleThreeTriplesThePhysicsSteps)
{
    Engine engine;
    engine.time().setFixedDeltaTime(0.02f);
    for (int i = 0; i < 60; ++i)
        engine.Frame(kFrame);
    const uint64_t normal = engine.time().fixedStepCount();
    engine.time().setTimeScale(3);
    for (int i = 0; i < 60; ++i)
        engine.Frame(kFrame);
    // The step counter keeps running, so the first second's steps are subtracted. One second holds
    // 1 / 0.02 = 50 steps, and at scale 3 it holds 3 / 0.02 = 150, give or take one for the
    // remainder between frames.
    const uint64_t fast = engine.time().fixedStepCount() - normal;
    EXPECT_NEAR(double(normal), 50.0, 1.0);
    EXPECT_NEAR(double(fast), 150.0, 1.0);
}
