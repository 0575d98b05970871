/*
 * Tests the tween library by running an engine frame by frame and comparing transforms, values and
 * callback counts with what the elapsed time implies. The fixture owns an Engine with a
 * TweenManager module; a test starts tweens through the Tweens functions, advances time with
 * Frames and then looks at the result. Nearly all tests use steps of a sixtieth of a second, so 30
 * frames mean half a second. The tests go from the pure easing and curve functions to single
 * tweens, then to sequences that nest tweens, and last to a component that plays them.
 */
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace bc;

namespace {

// At this step, frame counts below can be read as sixtieths of a second: a 0.5 second tween ends
// on frame 30.
constexpr float kFrame = 1.0f / 60.0f;

// Each test gets a new engine. engine must stay declared before tweens, because members are
// initialized in order and tweens refers to a module added to it.
struct TweenFixture : ::testing::Test {
    Engine engine;
    TweenManager& tweens = engine.AddModule<TweenManager>();

    void Frames(int n, float dt = kFrame)
    {
        for (int i = 0; i < n; ++i)
            engine.Frame(dt);
    }
    // All objects share the name "o", so tests tell them apart by reference and not by name.
    GameObject& Object(Vec3 at = {})
    {
        GameObject& o = engine.CreateObject("o");
        o.transform().SetPosition(at);
        return o;
    }
};

// Gives Tweens::Float an owner whose life the tween can follow, and a number for it to drive.
struct Holder : Component {
    float value = 0;
};

} // namespace

// --- easings and curves ----------------------------------------------------------------------

TEST(Easing, KnownValues)
{
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The expected values follow from the usual formulas. OutQuad at 0.5 is 1 - 0.5² = 0.75,
    // OutCubic is 1 - 0.5³ = 0.875, and InOutCubic at 0.25 is 4 · 0.25³ = 0.0625.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutSine, 0.5f, std::sin(kPi / 4)},
        {Ease::InOutSine, 0.25f, (1 - std::cos(kPi / 4)) / 2},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::Linear, -1.0f, 0.0f}, // clamped
        {Ease::OutQuad, 2.0f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(easing::Evaluate(c.ease, c.t), c.expected, 1e-6f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;

    EXPECT_GT(easing::Evaluate(Ease::OutBack, 0.7f), 1.0f) << "out-back overshoots";
    EXPECT_LT(easing::Evaluate(Ease::InBack, 0.3f), 0.0f) << "in-back pulls back first";
    // Walks the enum by number, so it relies on InOutBounce being the last value; an ease added
    // after it would not be covered. The ends are compared exactly, since a tween has to land on
    // its end value without a rounding error.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_EQ(easing::Evaluate(static_cast<Ease>(e), 0.0f), 0.0f) << "ease " << e;
        EXPECT_EQ(easing::Evaluate(static_cast<Ease>(e), 1.0f), 1.0f) << "ease " << e;
    }
}

TEST(AnimationCurve, HermiteSegmentsClampedOutsideTheKeys)
{
    // The arguments are start time, start value, end time and end value. Time 0.5 is a quarter of
    // the way from 10 to 20, giving 12.5, while the normalized 0.5 means time 1 and gives 15.
    const AnimationCurve line = AnimationCurve::Linear(0, 10, 2, 20);
    EXPECT_NEAR(line.Evaluate(0.5f), 12.5f, 1e-5f);
    EXPECT_EQ(line.Evaluate(-3), 10.0f);
    EXPECT_EQ(line.Evaluate(7), 20.0f);
    EXPECT_NEAR(line.EvaluateNormalized(0.5f), 15.0f, 1e-5f) << "0..1 spans the keys";

    const AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // With s = 0.25 that is 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6f); // flat tangents: 3s² - 2s³
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-6f);

    // A key lists time, value, incoming tangent and outgoing tangent. The key at time 2 leaves
    // with an infinite tangent, so its 5 holds until the key at 3.
    AnimationCurve steps{{2, 5, 0, INFINITY}, {0, 1, 0, 0}, {3, 9, 0, 0}}; // keys out of order
    EXPECT_EQ(steps.keys().front().time, 0.0f);
    EXPECT_EQ(steps.Evaluate(2.5f), 5.0f) << "an infinite tangent holds the value";
    // AddKey returns the index in sorted order: time 1 goes between the keys at 0 and 2.
    EXPECT_EQ(steps.AddKey(1, 4), 1u);
    EXPECT_EQ(steps.Evaluate(1), 4.0f);
    // A curve without keys evaluates to 0.
    EXPECT_EQ(AnimationCurve{}.Evaluate(1), 0.0f);
}

// --- single tweens ---------------------------------------------------------------------------

TEST_F(TweenFixture, MoveReachesItsTargetAfterItsDuration)
{
    GameObject& o = Object({0.1f, 0.7f, 0});
    int completed = 0;
    TweenHandle h = Tweens::Move(o, {0.3f, -2.9f, 0}, 1.0f).OnComplete([&] { ++completed; });
    // One frame before the end, out-quad has covered 1 - (1/60)² of the way, about 0.9997, so x is
    // near 0.29994: above 0.29 but not yet 0.3.
    Frames(59);
    EXPECT_TRUE(h.IsActive());
    EXPECT_LT(o.transform().position().x, 0.3f);
    EXPECT_GT(o.transform().position().x, 0.29f) << "out-quad is nearly there at the end";
    Frames(1);
    EXPECT_EQ(o.transform().position(), (Vec3{0.3f, -2.9f, 0})) << "lands exactly on the end value";
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(h.IsActive());
    Frames(10);
    EXPECT_EQ(completed, 1);
    h.Kill(); // harmless on an ended tween
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenFixture, DelayIsWaitedAndTheStartIsReadWhenItEnds)
{
    GameObject& o = Object();
    int started = 0;
    // The delay takes 30 frames. The object is moved after 15 of them, so a start value read when
    // the tween was created would be 0 and the halfway point 5 instead of 8.
    Tweens::MoveX(o, 10, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++started; });
    Frames(15);
    EXPECT_EQ(o.transform().position().x, 0.0f);
    o.transform().SetPosition({6, 0, 0}); // moved by someone else during the delay
    Frames(15);
    EXPECT_EQ(started, 1);
    Frames(30); // half way
    EXPECT_NEAR(o.transform().position().x, 8.0f, 0.05f) << "from 6 (read after the delay) to 10";
    Frames(30);
    EXPECT_EQ(o.transform().position().x, 10.0f);
}

TEST_F(TweenFixture, FromValuesRelativeEndsAndShortestRotation)
{
    GameObject& grow = Object();
    grow.transform().SetLocalScale({2, 2, 2});
    Tweens::Scale(grow, 2.0f, 0.2f).From(Vec3{}).SetDelay(0.5f);
    EXPECT_EQ(grow.transform().localScale(), (Vec3{0, 0, 0})) << "a from-value shows at once, delay or not";
    Frames(3);
    EXPECT_EQ(grow.transform().localScale(), (Vec3{0, 0, 0}));

    GameObject& back = Object({1, 1, 0});
    // From() without a value swaps the ends: the object jumps to the given (5, 5, 0) and travels
    // back to where it was found.
    Tweens::Move(back, {5, 5, 0}, 0.5f).From();
    EXPECT_EQ(back.transform().position(), (Vec3{5, 5, 0})) << "From() starts at the given value";

    GameObject& down = Object({0, 3, 0});
    // A relative end is added to the start: 3 - 12 = -9, reached after 30 frames.
    Tweens::MoveY(down, -12, 0.5f).SetRelative().SetEase(Ease::Linear);

    GameObject& turn = Object();
    turn.transform().SetRotation(350);
    Tweens::Rotate(turn, 10, 1.0f).SetEase(Ease::Linear);
    GameObject& swing = Object();
    swing.transform().SetRotation(10);
    Tweens::Rotate(swing, 350, 1.0f).SetEase(Ease::Linear).From(); // from 350 back to 10, the short way
    GameObject& spin = Object();
    spin.transform().SetRotation(350);
    // Exact mode takes the numbers as they are, so going from 350 down to 10 is at 180 half way.
    // The default mode turns 20 degrees through 0.
    Tweens::Rotate(spin, 10, 1.0f, RotateMode::Exact).SetEase(Ease::Linear);

    Frames(30);
    // The rotation may be held as 0 or as 360 at this point; adding 360 and taking the remainder
    // maps both to 0.
    EXPECT_NEAR(std::fmod(turn.transform().rotation() + 360.0f, 360.0f), 0.0f, 0.5f) << "350 → 10 passes 0";
    EXPECT_NEAR(std::fmod(swing.transform().rotation() + 360.0f, 360.0f), 0.0f, 0.5f);
    EXPECT_NEAR(spin.transform().rotation(), 180.0f, 0.5f) << "exact mode goes through every degree";
    EXPECT_EQ(back.transform().position(), (Vec3{1, 1, 0}));
    EXPECT_EQ(down.transform().position().y, -9.0f);
    Frames(30);
    EXPECT_EQ(grow.transform().localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(swing.transform().rotation(), 10.0f) << "a From() tween ends on the value it found";
}

TEST_F(TweenFixture, YoyoLoopsReturnToTheStart)
{
    GameObject& o = Object();
    int steps = 0, completed = 0;
    // One pass lasts 6 frames and two make the whole tween: up to 1.5 by frame 6 and back to 1 by
    // frame 12. The step callback fires per pass, the completion callback once at the end.
    Tweens::Scale(o, 1.5f, 0.1f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completed; });
    Frames(3);
    EXPECT_NEAR(o.transform().localScale().x, 1.25f, 0.01f);
    Frames(3);
    EXPECT_EQ(steps, 1);
    EXPECT_NEAR(o.transform().localScale().x, 1.5f, 0.01f);
    Frames(6);
    EXPECT_EQ(o.transform().localScale(), Vec3::One());
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenFixture, EndlessLoopKeepsRunningUntilKilled)
{
    GameObject& o = Object();
    int completed = 0, killed = 0;
    TweenHandle h =
        Tweens::MoveX(o, 1, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completed; }).OnKill([&] {
            ++killed;
        });
    Frames(600);
    EXPECT_TRUE(h.IsActive());
    // 600 frames are 10 seconds, or 20 passes of 0.5 seconds.
    EXPECT_EQ(h.Lock()->CompletedLoops(), 20);
    const float x = o.transform().position().x;
    EXPECT_GE(x, 0.0f);
    EXPECT_LE(x, 1.0f);
    h.Complete(); // no end to jump to
    EXPECT_TRUE(h.IsActive());
    // Asking to complete while killing changes nothing for an endless tween: it stops where it is,
    // and the kill callback runs but the completion callback does not.
    EXPECT_EQ(Tweens::Kill(o, true), 1);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    Frames(5);
    EXPECT_EQ(o.transform().position().x, x);
}

TEST_F(TweenFixture, CompleteByTargetJumpsToTheEndOnce)
{
    GameObject& o = Object();
    GameObject& other = Object();
    int moveDone = 0, scaleDone = 0;
    Tweens::Move(o, {4, 2, 0}, 1.0f).OnComplete([&] { ++moveDone; });
    // Completing by target must also reach a tween that is still in its delay and has never moved
    // the object.
    Tweens::Scale(o, 3.0f, 1.0f).SetDelay(2).OnComplete([&] { ++scaleDone; }); // still waiting
    TweenHandle untouched = Tweens::MoveX(other, 9, 1.0f);
    Frames(10);
    EXPECT_EQ(Tweens::Complete(o), 2);
    EXPECT_EQ(o.transform().position(), (Vec3{4, 2, 0}));
    EXPECT_EQ(o.transform().localScale(), (Vec3{3, 3, 3}));
    EXPECT_EQ(moveDone, 1);
    EXPECT_EQ(scaleDone, 1);
    EXPECT_FALSE(Tweens::IsTweening(o));
    EXPECT_TRUE(untouched.IsActive());
    Frames(120);
    EXPECT_EQ(moveDone, 1);
    EXPECT_EQ(scaleDone, 1);
}

TEST_F(TweenFixture, KillByTargetStopsWhereItIsWithoutCompleting)
{
    GameObject& o = Object();
    int completed = 0, killed = 0;
    Tweens::MoveX(o, 10, 1.0f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    Tweens::MoveY(o, 10, 1.0f).OnComplete([&] { ++completed; });
    Frames(30);
    const Vec3 at = o.transform().position();
    // Returns how many tweens were stopped, so the second call finds none. The kill callback runs
    // once because just one of the two tweens has it.
    EXPECT_EQ(tweens.Kill(o), 2);
    EXPECT_EQ(tweens.Kill(o), 0);
    Frames(60);
    EXPECT_EQ(o.transform().position(), at);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
}

TEST_F(TweenFixture, DestroyedTargetIsDroppedWithoutWriteOrCallback)
{
    GameObject& o = Object();
    Holder& holder = o.AddComponent<Holder>();
    int writes = 0, calls = 0;
    // The getter and setter hold a reference to holder, so a tween that outlived the component
    // would read and write freed memory.
    Tweens::Float(
        holder, [&holder] { return holder.value; },
        [&holder, &writes](const float& v) {
            holder.value = v;
            ++writes;
        },
        1.0f, 1.0f)
        .OnComplete([&] { ++calls; })
        .OnKill([&] { ++calls; });
    TweenHandle move = Tweens::Move(o, {5, 5, 0}, 1.0f).OnUpdate([&] { ++calls; });
    Frames(10);
    EXPECT_EQ(writes, 10);
    calls = 0;
    engine.Destroy(o);
    Frames(1); // still alive during this frame's tick, gone at its end
    // The counters are cleared again because the last frame before removal could still write. From
    // here on even OnKill must stay silent.
    writes = calls = 0;
    Frames(120);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(move.IsActive());
    move.Complete(); // harmless
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenFixture, GameTimeFollowsTheTimeScaleRealTimeDoesNot)
{
    GameObject& game = Object();
    GameObject& real = Object();
    Tweens::MoveX(game, 1, 1.0f).SetEase(Ease::Linear);
    Tweens::MoveX(real, 1, 1.0f).SetEase(Ease::Linear).SetUpdate(TweenTime::Real);
    engine.time().setTimeScale(3);
    // 20 frames are a third of a second; at time scale 3 that makes one second of game time,
    // enough to finish the first tween.
    Frames(20); // a third of a real second
    EXPECT_EQ(game.transform().position().x, 1.0f);
    EXPECT_NEAR(real.transform().position().x, 1.0f / 3.0f, 0.01f);
}

TEST_F(TweenFixture, TweensMadeDuringATickStartOnTheNext)
{
    GameObject& o = Object();
    Tweener<float> second;
    // The second tween is created inside the manager's tick, on frame 6.
    Tweens::MoveX(o, 1, 0.1f).OnComplete([&] { second = Tweens::MoveY(o, 1, 0.1f).SetEase(Ease::Linear); });
    Frames(6);
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(second.IsStarted());
    EXPECT_EQ(o.transform().position().y, 0.0f);
    // Three of its six frames give 0.5. Had it also been advanced in the tick that created it, y
    // would be near 0.67.
    Frames(3);
    EXPECT_NEAR(o.transform().position().y, 0.5f, 0.01f);
}

// --- sequences -------------------------------------------------------------------------------

TEST_F(TweenFixture, SequencePlaysInOrderWithIntervalsAndCallbacks)
{
    GameObject& o = Object();
    std::vector<std::string> log;
    auto stamp = [&](const char* what) {
        // The callback records its name and the current frame number, found by rounding time · 60.
        // engine is a fixture member, so it needs an explicit capture by reference.
        return [&log, &engine = engine, what] {
            log.push_back(std::string(what) + "@" + std::to_string(std::lround(engine.time().time() * 60)));
        };
    };
    Sequence seq = Tweens::NewSequence(o);
    // Before the shift, the first move runs from 0 to 0.5, the callback sits at 0.75, the second
    // move runs to 1.25, and the joined scale starts with it and ends at 1.0. PrependInterval then
    // pushes everything back by 0.5, giving frames 60, 75, 90 and 105 in the log. The callback at
    // 0 is inserted after the shift, so it stays at the very beginning.
    seq.Append(Tweens::MoveX(o, 2, 0.5f).SetEase(Ease::Linear).OnComplete(stamp("moveX")))
        .AppendInterval(0.25f)
        .AppendCallback(stamp("callback"))
        .Append(Tweens::MoveX(o, 4, 0.5f).SetEase(Ease::Linear).OnStart(stamp("moveX2")))
        .Join(Tweens::Scale(o, 2.0f, 0.25f).OnComplete(stamp("scale")))
        .PrependInterval(0.5f)
        .InsertCallback(0, stamp("first"))
        .OnComplete(stamp("done"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.75f);

    Frames(60);
    EXPECT_NEAR(o.transform().position().x, 2.0f, 1e-4f);
    Frames(30);
    EXPECT_NEAR(o.transform().position().x, 3.0f, 0.05f) << "the second move starts where the first ended";
    Frames(15);
    EXPECT_EQ(o.transform().position().x, 4.0f);
    // The callback and the second move both fall on frame 75 and must run in the order they were
    // appended.
    EXPECT_EQ(log, (std::vector<std::string>{"first@1", "moveX@60", "callback@75", "moveX2@75", "scale@90",
                                             "done@105"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenFixture, SequenceLoopsAndOnlyTakesFreshTweens)
{
    GameObject& o = Object();
    int beats = 0, peaks = 0;
    // A beat: up to 1.3, back to 1, forever.
    Sequence beat = Tweens::NewSequence(o)
                        .Append(Tweens::Scale(o, 1.3f, 0.5f).SetEase(Ease::Linear))
                        .Append(Tweens::Scale(o, 1.0f, 0.5f).SetEase(Ease::Linear))
                        .AppendCallback([&] { ++beats; })
                        .InsertCallback(0.5f, [&] { ++peaks; })
                        .SetLoops(-1);
    Frames(15);
    EXPECT_NEAR(o.transform().localScale().x, 1.15f, 0.01f);
    Frames(150);
    // 165 frames are 2.75 seconds of a one-second loop. The ends at 1 and 2 give two beats; the
    // middles at 0.5, 1.5 and 2.5 give three peaks.
    EXPECT_EQ(beats, 2);
    EXPECT_EQ(peaks, 3) << "a new loop starts over without playing the old one backwards";
    EXPECT_NEAR(o.transform().localScale().x, 1.15f, 0.01f) << "each loop replays from the start";
    Frames(30); // the first half of the next pass: the second tween, rewound, waits its turn
    EXPECT_NEAR(o.transform().localScale().x, 1.15f, 0.01f) << "rising again in a new pass";
    EXPECT_EQ(tweens.ActiveCount(), 1u) << "nested tweens belong to the sequence";

    LogCapture cap;
    TweenHandle running = Tweens::MoveX(o, 3, 1.0f);
    Frames(1);
    // The tween has already run for a frame, so the sequence refuses it, logs an error and stays
    // empty with duration 0.
    Sequence late = Tweens::NewSequence(o).Append(running);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "only a fresh tween"));
    EXPECT_FLOAT_EQ(late.Duration(), 0.0f);
    EXPECT_TRUE(running.IsActive()) << "a refused tween keeps running on its own";

    beat.Kill();
    const Vec3 at = o.transform().localScale();
    Frames(30);
    EXPECT_EQ(o.transform().localScale(), at) << "a killed sequence stops where it is";
}

TEST_F(TweenFixture, YoyoSequenceGoesBackThroughItsTweens)
{
    GameObject& o = Object();
    Tweens::NewSequence(o)
        .Append(Tweens::MoveX(o, 1, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::MoveY(o, 1, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    Frames(60);
    EXPECT_EQ(o.transform().position(), (Vec3{1, 1, 0}));
    // On the way back the last tween is undone first: y drops to 0.5 while x waits at 1.
    Frames(15);
    EXPECT_NEAR(o.transform().position().y, 0.5f, 0.01f);
    EXPECT_EQ(o.transform().position().x, 1.0f);
    Frames(45);
    EXPECT_EQ(o.transform().position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenFixture, CurveShapesATween)
{
    Holder& h = Object().AddComponent<Holder>();
    // Rises to 1 by the middle, then falls back to 0.
    AnimationCurve bump = AnimationCurve{{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}};
    Tweens::Float(
        h, [&h] { return h.value; }, [&h](const float& v) { h.value = v; }, 10.0f, 1.0f)
        .SetEase(bump);
    Frames(30);
    EXPECT_NEAR(h.value, 10.0f, 0.01f);
    Frames(30);
    // The curve ends at 0, so the completed tween rests on its start value and not on the 10 it
    // was given.
    EXPECT_EQ(h.value, 0.0f);
}

// --- the template component ------------------------------------------------------------------

TEST_F(TweenFixture, TweenAnimationReplaysFromItsStart)
{
    float alpha = 1;
    int done = 0;
    // The components are filled in by the builder because they play on start; by the first frame
    // their settings must be in place.
    GameObject& fx = engine.Instantiation([&](GameObject& root) {
        auto& grow = root.AddComponent<TweenAnimation>();
        grow.endValue = {2, 2, 2};
        grow.duration = 0.5f;
        grow.ease = Ease::Linear;
        grow.onComplete = [&] { ++done; };
        auto& fade = root.AddComponent<TweenAnimation>();
        fade.type = TweenAnimationType::Value;
        fade.endValue = {0, 0, 0};
        fade.duration = 0.25f;
        // alpha is captured by reference, so it has to outlive the playing of this animation.
        fade.getValue = [&] { return alpha; };
        fade.setValue = [&](float a) { alpha = a; };
    });
    Frames(15);
    EXPECT_NEAR(fx.transform().localScale().x, 1.5f, 0.01f) << "plays on start";
    Frames(15);
    EXPECT_EQ(fx.transform().localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_EQ(done, 1);

    // The object has two of these components; the test counts on getting the first one added, the
    // scale animation.
    auto* grow = fx.GetComponent<TweenAnimation>();
    grow->Play();
    // Play returns to the scale of 1 from before the first run. Starting from the present scale of
    // 2 would leave nothing to animate.
    EXPECT_EQ(fx.transform().localScale(), Vec3::One()) << "back to the start at once";
    Frames(30);
    EXPECT_EQ(fx.transform().localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(done, 2);

    // The endless loop is set before Play, so the tween would still be active after 30 frames if
    // destroying the component did not end it.
    grow->loops = -1;
    grow->Play();
    engine.Destroy(*grow); // the object stays
    Frames(30);
    EXPECT_EQ(tweens.ActiveCount(), 0u) << "the animation dies with its component";
}
