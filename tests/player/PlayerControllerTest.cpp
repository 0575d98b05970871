#include "core/CohortNames.h"
#include "levelgen/LGS_Procedural.h"
#include "levelgen/LevelStep.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/physics/BoxCollider2D.h"
#include "support/BucketFixture.h"
#include "support/LevelTestScene.h"

#include <algorithm>
#include <climits>
#include <cmath>

using namespace bc;
using namespace bc::test;

namespace {

/// World x of a side wall's face that looks into the step.
float InnerFaceX(const GameObject& wall)
{
    const BoxCollider2D* box = wall.GetComponent<BoxCollider2D>();
    EXPECT_NE(box, nullptr);
    const Vec2 half = box->size() * 0.5f;
    float nearest = 1e9f;
    for (const float dx : {-half.x, half.x}) {
        const Vec2 local = box->offset() + Vec2{dx, 0};
        const float x = wall.transform().TransformPoint({local.x, local.y, 0}).x;
        if (std::abs(x) < std::abs(nearest)) nearest = x;
    }
    return nearest;
}

/// A bucket holding `n` balls in step `step`, ready to be pressed.
BallBucket& Loaded(BucketFixture& f, int n, int step)
{
    BallBucket& bucket = f.NewBucket({0, -12});
    bucket.NbBallInside = n;
    bucket.NbBallInsideBuffer = n;
    f.Control(bucket, step);
    return bucket;
}

} // namespace

// A level is built as the game builds it and its first balls land; then the player drags the
// bucket far past each side. Where it stops is seen against the step's own side walls: close to
// the left wall, further from the right one, and never over either.
TEST(PlayerController, ADragStopsTheBucketInsideTheWallsOfItsStep)
{
    struct Case {
        float levelWidth;
        float leftGap;  ///< from the left wall's inner face to the leftmost stop
        float rightGap; ///< from the rightmost stop to the right wall's inner face
    };
    // The touch range follows the level manager's bucket width of 3 (set by the fixture).
    for (const Case c : {Case{15, 0.5f, 2.25f}, Case{21, 0.5f, 2.25f}}) {
        BucketFixture f;
        auto data = PlainLevelData(2);
        data->Width = c.levelWidth;
        f.level->m_levelData = data;
        const LevelContent& content = *GameLevelContent();
        LGS_Procedural generator(*f.level, data, content.prefabs, content.global, nullptr);
        (void)generator.CreatLevel();
        for (int i = 0; i < 300 && f.game->m_CurrentStep < 0; ++i)
            f.Frame();
        ASSERT_EQ(f.game->m_CurrentStep, 0) << "the first balls have landed";
        BallBucket* bucket = f.player->m_BallBucketControlled.Get();
        ASSERT_NE(bucket, nullptr);
        f.general->StartGame();

        const LevelStep* step = f.game->m_LevelStepList.at(0).Get();
        ASSERT_NE(step, nullptr);
        float leftFace = -1e9f, rightFace = 1e9f;
        for (const GameObject* wall : step->gameObject().children()) {
            if (wall->name != "Wall") continue;
            const float face = InnerFaceX(*wall);
            if (face < 0)
                leftFace = std::max(leftFace, face);
            else
                rightFace = std::min(rightFace, face);
        }
        ASSERT_LT(leftFace, 0.0f) << "the step has a left wall";
        ASSERT_GT(rightFace, 0.0f) << "the step has a right wall";

        // Far left, hold, then far right: the balls keep pouring from the spout meanwhile.
        const float y = bucket->transform().position().y;
        ScriptedPointer script;
        script.Press(0, {0, -10});
        script.Drag(0.05, 0.3, {0, -10}, {-60, -10}, 10, false);
        script.Drag(0.5, 0.5, {-60, -10}, {60, -10}, 10, true);
        f.input->Play(std::move(script));
        float lowest = 0, highest = 0;
        while (f.input->IsScriptPlaying()) {
            f.Frame();
            ASSERT_TRUE(f.player->m_CanMove) << "the step must not end during the drag";
            const Vec3 spout = bucket->m_PositionBallOut1->transform().position();
            lowest = std::min(lowest, spout.x);
            highest = std::max(highest, spout.x);
            EXPECT_FLOAT_EQ(bucket->transform().position().y, y) << "the bucket stays at the top of its step";
        }
        EXPECT_GT(lowest, leftFace) << "width " << c.levelWidth << ": poured over the left wall";
        EXPECT_LT(highest, rightFace) << "width " << c.levelWidth << ": poured over the right wall";
        EXPECT_NEAR(lowest - leftFace, c.leftGap, 1e-3) << "width " << c.levelWidth;
        EXPECT_NEAR(rightFace - highest, c.rightGap, 1e-3) << "width " << c.levelWidth;
    }
}

TEST(PlayerController, AScriptedDragMovesTheBucketWithinTheRange)
{
    BucketFixture f;
    f.AddClickPlane();
    f.general->StartGame();
    BallBucket& bucket = f.NewBucket({0, -12});
    f.Control(bucket, 0);
    const Vec2 range = f.player->m_PosX_MinMax;

    ScriptedPointer script;
    script.Press(0, {0, -10});
    script.Drag(0.05, 1.0, {0, -10}, {3, -10}, 10, false);
    script.Move(1.2, {3, -10});
    script.Drag(1.3, 1.0, {3, -10}, {40, -10}, 20, false);
    script.Drag(2.5, 1.5, {40, -10}, {-40, -10}, 30, true);
    f.input->Play(std::move(script));
    float lowest = 0, highest = 0;
    bool sawThree = false;
    while (f.input->IsScriptPlaying()) {
        f.Frame();
        lowest = std::min(lowest, BodyX(bucket));
        highest = std::max(highest, BodyX(bucket));
        if (f.engine.time().realtimeSinceStartup() > 1.25 && f.engine.time().realtimeSinceStartup() < 1.3)
            sawThree = std::abs(BodyX(bucket) - 3) < 1e-3f;
    }
    Settle(f, bucket);
    EXPECT_TRUE(sawThree) << "the bucket follows the finger one for one";
    // Out to both edges and never beyond them.
    EXPECT_NEAR(highest, range.y, 1e-3);
    EXPECT_NEAR(lowest, range.x, 1e-3);
    EXPECT_GE(BodyX(bucket), range.x - 1e-3f);
    EXPECT_LT(BodyX(bucket), -4);
    EXPECT_FLOAT_EQ(bucket.transform().position().y, -12);
}

TEST(PlayerController, AJumpPastTheEdgeIsUndoneByHoldingStill)
{
    BucketFixture f;
    f.AddClickPlane();
    f.general->StartGame();
    BallBucket& bucket = f.NewBucket({0, -12});
    f.Control(bucket, 0);
    // Frames as long as a physics step, so that each frame's move is seen in the next one.
    const float step = f.engine.time().fixedDeltaTime();
    f.Pointer(PointerAction::Press, {0, -10}, step);
    f.Pointer(PointerAction::Move, {1, -10}, step);
    Settle(f, bucket);
    ASSERT_NEAR(BodyX(bucket), 1, 1e-3);

    f.Pointer(PointerAction::Move, {30, -10}, step); // aims at the edge for this frame
    f.Frame(step);
    EXPECT_GT(BodyX(bucket), 1.01f);
    Settle(f, bucket); // the finger stays at 30
    EXPECT_NEAR(BodyX(bucket), 1, 1e-3);
    f.Pointer(PointerAction::Move, {29, -10}); // no dead zone on the way back
    Settle(f, bucket);
    EXPECT_NEAR(BodyX(bucket), 0, 1e-3);
}

TEST(PlayerController, TouchesWithoutControlOrOnTheInterfaceLeaveTheBucket)
{
    BucketFixture f;
    f.AddClickPlane();
    f.general->StartGame();
    BallBucket& bucket = f.NewBucket({0, -12});
    f.Control(bucket, 0);
    f.input->isOverInterface = [](Vec2 p) { return p.x > 20; };
    f.Pointer(PointerAction::Press, {25, -10});
    EXPECT_FALSE(f.player->m_IsPressedDown);
    f.Pointer(PointerAction::Lift, {25, -10});

    f.player->m_CanMove = false;
    f.Pointer(PointerAction::Press, {0, -10});
    f.Pointer(PointerAction::Move, {3, -10});
    Settle(f, bucket);
    EXPECT_FALSE(f.player->m_IsPressedDown);
    EXPECT_NEAR(BodyX(bucket), 0, 1e-3);
}

TEST(PlayerController, APressWithAnEmptyBucketTipsItButReleasesOnlyInTheOldRules)
{
    for (const char* cohort : {"", CohortNames::PreviousVersion_1_6}) {
        BucketFixture f(BucketFixtureOptions::Cohort(cohort));
        f.AddClickPlane();
        f.general->StartGame();
        BallBucket& bucket = Loaded(f, 0, 0);
        int disabled = -10;
        Connection c = f.game->OnDisableDynamicObstacle.Subscribe([&](int step) { disabled = step; });
        f.Pointer(PointerAction::Press, {0, -10});
        EXPECT_EQ(disabled, 0) << cohort;
        EXPECT_TRUE(bucket.m_LigneViseur->activeSelf()) << cohort;
        const bool oldRules = *cohort != 0;
        EXPECT_EQ(f.player->m_IsReleasingBalls, oldRules) << cohort;
        float mostTipped = 0;
        for (int i = 0; i < 90; ++i) {
            f.Frame();
            mostTipped = std::min(mostTipped, bucket.m_N2->transform().localRotation());
        }
        EXPECT_NEAR(mostTipped, -90, 1e-3) << cohort;
        EXPECT_FALSE(f.player->m_IsReleasingBalls) << cohort;
        // The old rules' empty release has ended, so the cup has righted itself; without a release
        // it stays tipped.
        EXPECT_NEAR(bucket.m_N2->transform().localRotation(), oldRules ? 0 : -90, 1e-3) << cohort;
        // Nothing was released, so the level controller is not told of the end of a release.
        EXPECT_FALSE(f.game->m_WaitingForBalls) << cohort;
    }
}

TEST(PlayerController, AReleaseEmptiesTheBucketAndGivesTheLastBallsFiveSeconds)
{
    BucketFixture f;
    f.AddClickPlane();
    f.general->StartGame();
    BallBucket& bucket = Loaded(f, 3, 0);
    f.Pointer(PointerAction::Press, {0, -10});
    f.Pointer(PointerAction::Lift, {0, -10});
    EXPECT_TRUE(f.player->m_IsReleasingBalls);
    f.RunFor(0.4);
    EXPECT_TRUE(bucket.m_ColliderList[0]->enabled());
    f.RunFor(0.2);
    EXPECT_FALSE(bucket.m_ColliderList[0]->enabled());
    double emptiedAt = -1;
    for (int i = 0; i < 120 && f.player->m_IsReleasingBalls; ++i) {
        f.Frame();
        emptiedAt = f.engine.time().time();
    }
    EXPECT_FALSE(f.player->m_IsReleasingBalls);
    EXPECT_EQ(bucket.NbBallInsideBuffer, 0);
    EXPECT_EQ(f.game->NbActiveBall, 3);
    EXPECT_TRUE(f.game->m_WaitingForBalls);
    EXPECT_NEAR(f.game->m_TimingReceiveBall, emptiedAt + 5, 1e-6);
    // Poured out, the cup rights itself (and its aiming line with it) without its colliders.
    EXPECT_LT(bucket.m_N2->transform().localRotation(), -45) << "still tipped as the last ball leaves";
    f.RunFor(1.0);
    EXPECT_NEAR(bucket.m_N2->transform().localRotation(), 0, 1e-3);
    EXPECT_NEAR(bucket.m_LigneViseur->transform().localRotation(), 0, 1e-3);
    EXPECT_FALSE(bucket.m_ColliderList[0]->enabled());
}

TEST(PlayerController, ThePouringCupLeansPastItsTipAndComesBackOncePouredOut)
{
    BucketFixture f;
    f.AddClickPlane();
    f.general->StartGame();
    BallBucket& bucket = Loaded(f, 20, 0);
    f.Pointer(PointerAction::Press, {0, -10});
    f.RunFor(0.4);
    EXPECT_EQ(bucket.m_N3->transform().localRotation(), 0) << "its colliders are on: only the tip";
    f.RunFor(1.0);
    ASSERT_TRUE(f.player->m_IsReleasingBalls);
    EXPECT_NEAR(bucket.m_N2->transform().localRotation(), -90, 1e-3);
    const float lean = bucket.m_N3->transform().localRotation();
    EXPECT_LT(lean, -24);
    EXPECT_GT(lean, -40);
    for (int i = 0; i < 600 && f.player->m_IsReleasingBalls; ++i)
        f.Frame();
    ASSERT_FALSE(f.player->m_IsReleasingBalls);
    f.RunFor(1.5);
    EXPECT_EQ(bucket.m_N3->transform().localRotation(), 0);
    EXPECT_NEAR(bucket.m_N2->transform().localRotation(), 0, 1e-3);
}

TEST(PlayerController, TheReleaseIntervalFollowsTheBallsHeld)
{
    struct Case {
        int balls;
        float interval;
    };
    for (const Case c :
         {Case{60, 0.2f}, Case{80, 0.2f}, Case{140, 0.1375f}, Case{200, 0.075f}, Case{260, 0.075f}})
        EXPECT_FLOAT_EQ(PlayerController::ReleaseInterval(c.balls), c.interval) << c.balls;

    // And the release keeps that pace: balls handed out in 3 s of pouring.
    constexpr float kDt = 0.005f;
    for (const Case c : {Case{80, 0.2f}, Case{140, 0.1375f}, Case{200, 0.075f}}) {
        BucketFixture f;
        f.AddClickPlane();
        f.general->StartGame();
        BallBucket& bucket = Loaded(f, c.balls, 0);
        f.input->InjectPointer(PointerAction::Press, {0, -10});
        f.Frame(kDt);
        f.RunFor(0.5 + 3.0 - 1e-3, kDt);
        const int released = c.balls - bucket.NbBallInside + f.balls->NbBallRequested();
        // Each wait ends on a frame, so it may last up to one frame longer.
        EXPECT_GE(released, int(3.0f / (c.interval + kDt)) + 1 - 1) << c.balls;
        EXPECT_LE(released, int(3.0f / c.interval) + 1 + 1) << c.balls;
    }
}

TEST(PlayerController, TheEndingRulesApplyOnlyInTheSecondStep)
{
    for (int step : {0, 1, 2}) {
        BucketFixture f;
        RemoteConfigLoader::EndGameSpeedConfig.SkipStepRate = 2;
        f.AddClickPlane();
        f.general->StartGame();
        BallBucket& bucket = Loaded(f, 80, step);
        f.Pointer(PointerAction::Press, {0, -10});
        const double pourStart = f.engine.time().time() + 0.5;
        // Up to the first ball made after 5 s of pouring, then the next one.
        while (f.engine.time().time() < pourStart + 5.0)
            f.Frame();
        int inside = bucket.NbBallInside;
        while (bucket.NbBallInside == inside)
            f.Frame();
        inside = bucket.NbBallInside;
        const int before = f.game->BallsReduced;
        while (bucket.NbBallInside == inside)
            f.Frame();
        EXPECT_EQ(f.game->BallsReduced - before, step == 1 ? 2 : 0) << step;
        if (step != 1) {
            EXPECT_EQ(f.game->BallsReduced, 0) << step;
        }
    }
    for (int step : {0, 1, 2}) {
        BucketFixture f;
        RemoteConfigLoader::EndGameSpeedConfig.CutOffTime = 1;
        f.AddClickPlane();
        f.general->StartGame();
        BallBucket& bucket = Loaded(f, 80, step);
        f.Pointer(PointerAction::Press, {0, -10});
        f.RunFor(0.5 + 1.3);
        EXPECT_EQ(f.player->m_IsReleasingBalls, step != 1) << step;
        EXPECT_EQ(bucket.NbBallInsideBuffer <= 0, step == 1) << step;
    }
}

TEST(PlayerController, ControlIsTakenBetweenStepsAndGivenBackWithTheNextBucket)
{
    BucketFixture f;
    BallBucket& first = f.NewBucket({0, -12});
    BallBucket& second = f.NewBucket({0, -39});
    f.game->m_BallBucketList = {Ref<BallBucket>(&first), Ref<BallBucket>(&second)};
    f.game->m_CurrentStep = -1;
    f.game->StepCompleted(); // the first balls have landed: step 0 at once, still in control
    EXPECT_EQ(f.player->m_BallBucketControlled, &first);
    EXPECT_TRUE(f.player->m_CanMove);
    EXPECT_TRUE(first.m_IsContener);
    EXPECT_TRUE(second.m_IsReceiving);

    f.game->StepCompleted();
    EXPECT_FALSE(f.player->m_CanMove);
    f.RunFor(0.55); // the interstitial wait, then the next step
    ASSERT_EQ(f.game->m_CurrentStep, 1);
    EXPECT_EQ(f.player->m_BallBucketControlled, &second);
    f.RunFor(1.4);
    EXPECT_FALSE(f.player->m_CanMove);
    f.RunFor(0.2);
    EXPECT_TRUE(f.player->m_CanMove);
    EXPECT_NEAR(second.transform().position().y, -51, 1e-3);
    EXPECT_FLOAT_EQ(first.transform().position().y, -12);
}

TEST(PlayerController, PressingAgainDuringAReleasePoursTwiceAsFast)
{
    int released[2] = {};
    for (int presses : {1, 2}) {
        BucketFixture f;
        f.AddClickPlane();
        f.general->StartGame();
        BallBucket& bucket = Loaded(f, 60, 0);
        f.Pointer(PointerAction::Press, {0, -10});
        f.Pointer(PointerAction::Lift, {0, -10});
        if (presses == 2) {
            f.RunFor(0.3);
            f.Pointer(PointerAction::Press, {0, -10});
        }
        f.RunFor(2.5);
        released[presses - 1] = 60 - bucket.NbBallInside + f.balls->NbBallRequested();
    }
    EXPECT_NEAR(released[1], 2 * released[0], 3) << released[0] << " then " << released[1];
}

TEST(PlayerController, ControlChangesWaitAtLeastOneFrame)
{
    BucketFixture f;
    BallBucket& bucket = f.NewBucket();
    f.Control(bucket, 0);
    ASSERT_TRUE(f.player->m_CanMove);
    f.player->CanGrabExtraBalls();
    EXPECT_TRUE(bucket.m_IsReceivingExtraBalls);
    EXPECT_TRUE(f.player->m_CanMove);
    f.Frame();
    EXPECT_FALSE(f.player->m_CanMove);
    f.player->CanNotGrabExtraBalls();
    EXPECT_FALSE(bucket.m_IsReceivingExtraBalls);
}

TEST(PlayerController, EachPouredBallCarriesSeveralOnlyPastThePourBound)
{
    struct Case {
        int buffer, maxBalls, carry;
    };
    for (const Case c :
         {Case{1, 250, 1}, Case{250, 250, 1}, Case{251, 250, 2}, Case{500, 250, 2}, Case{501, 250, 3},
          Case{16000, 250, 64}, Case{300, 0, 1}, Case{INT_MAX, 250, 8'589'935}})
        EXPECT_EQ(PlayerController::CarryPerBall(c.buffer, c.maxBalls), c.carry)
            << c.buffer << "/" << c.maxBalls;
}

// A bucket worth thousands (a few physical balls made heavy by gates short of room) pours within
// the bound, and every ball it held leaves it; a bucket within the bound pours one ball per ball.
TEST(PlayerController, ABucketWorthThousandsPoursInBoundedTimeAndLosesNoBall)
{
    struct Case {
        int inside, buffer;
        int maxReleased;
    };
    for (const Case c : {Case{400, 5000, 250}, Case{120, 120, 120}}) {
        BucketFixture f(BucketFixtureOptions::Threshold(200, 600));
        f.AddClickPlane();
        f.general->StartGame();
        BallBucket& bucket = Loaded(f, c.inside, 0);
        bucket.NbBallInsideBuffer = c.buffer;
        const int bound = f.player->m_MaxBallsPerPour;
        ASSERT_EQ(bound, 250);
        f.Pointer(PointerAction::Press, {0, -10});
        const double start = f.engine.time().time();
        int carriedMax = 0;
        for (int i = 0; i < 60 * 60 && f.player->m_IsReleasingBalls; ++i) {
            f.Frame();
            f.balls->m_Pool->ForEachEnabled([&](Ball& b) {
                carriedMax = std::max(carriedMax, b.m_CarriedBalls);
                EXPECT_EQ(b.m_CarriedBalls, b.m_BallValue) << "a poured ball's value is what it carries";
            });
        }
        ASSERT_FALSE(f.player->m_IsReleasingBalls) << c.buffer << ": still pouring after a minute";
        const int released = c.inside - bucket.NbBallInside;
        EXPECT_EQ(bucket.NbBallInsideBuffer, 0) << c.buffer;
        EXPECT_LE(released, c.maxReleased) << c.buffer;
        EXPECT_GE(released, c.maxReleased - 1) << c.buffer;
        EXPECT_EQ(f.game->NbActiveBall, released);
        // At the pace of the balls it brings out, plus a frame per wait.
        EXPECT_LT(f.engine.time().time() - start,
                  0.5 + released * (PlayerController::ReleaseInterval(released) + 1.0 / 60) + 0.5)
            << c.buffer;
        EXPECT_EQ(carriedMax, c.buffer > bound ? PlayerController::CarryPerBall(c.buffer, bound) : 1)
            << c.buffer;
    }
}

TEST(PlayerController, APourHeldUpLetsTheBallsAfterCarryTheRestInTime)
{
    struct Case {
        int buffer;
        double secondsLeft;
        float interval;
        int carry;
    };
    for (const Case c : {Case{100, 20, 0.1f, 1}, Case{200, 20, 0.1f, 1}, Case{201, 20, 0.1f, 2},
                         Case{90, 3, 0.1f, 3}, Case{90, 0.05, 0.1f, 90}, Case{90, -4, 0.1f, 90},
                         Case{1, -4, 0.1f, 1}, Case{INT_MAX, 20, 0.1f, 10'737'419}})
        EXPECT_EQ(PlayerController::CarryToFinishBy(c.buffer, c.secondsLeft, c.interval), c.carry)
            << c.buffer << " in " << c.secondsLeft << " s";

    // A pool of ten balls that empties only every two seconds (balls slow to arrive): one ball at a
    // time would take over a minute; the pour still ends when its time is up.
    BucketFixture f(BucketFixtureOptions::Threshold(200, 10));
    f.AddClickPlane();
    f.general->StartGame();
    BallBucket& bucket = Loaded(f, 240, 0);
    f.Pointer(PointerAction::Press, {0, -10});
    const double start = f.engine.time().time();
    double lastDrain = start;
    int poured = 0; // what the balls that left carry
    auto drain = [&] {
        std::vector<Ball*> inPlay;
        f.balls->m_Pool->ForEachEnabled([&](Ball& b) { inPlay.push_back(&b); });
        for (Ball* b : inPlay) {
            poured += b->m_BallValue;
            f.balls->RemoveBall(*b);
        }
    };
    while (f.player->m_IsReleasingBalls && f.engine.time().time() - start < 60) {
        f.Frame();
        if (f.engine.time().time() - lastDrain >= 2) {
            lastDrain = f.engine.time().time();
            drain();
        }
    }
    EXPECT_FALSE(f.player->m_IsReleasingBalls);
    // Every ball it held has left, and no more: requests still queued as it emptied were spoken for.
    f.RunFor(1.0);
    drain();
    EXPECT_EQ(bucket.NbBallInsideBuffer, 0);
    EXPECT_EQ(poured, 240);
    EXPECT_EQ(f.balls->NbBallRequested(), 0);
    const double seconds = f.engine.time().time() - start;
    EXPECT_LT(seconds, 0.5 + f.player->m_MaxPourSeconds + 2 + 0.5) << "the last ball may wait for a drain";
    EXPECT_GT(seconds, 20) << "held up, not emptied at once";
    EXPECT_LT(240 - bucket.NbBallInside, 240) << "fewer balls than it held, each carrying more";
}
