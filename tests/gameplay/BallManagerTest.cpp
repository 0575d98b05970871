/*
 * Drives the ball pool through its request queue and checks the counters after each move. A
 * request only joins the queue; a run of Cron then turns queued requests into enabled balls, as
 * far as the run's quota and the free pool members allow. Locked members count against new
 * requests and also decide whether the moving-ball watch still waits, so the tests spawn, return
 * or destroy balls to steer both. Frames are run where destruction, the physics step or the
 * passing of time matters.
 */
#include "support/PlayFixture.h"

#include "core/GameLayers.h"
#include "gameplay/Ball.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

using namespace bc;
using bc::test::PlayFixture;
using bc::test::PlayFixtureOptions;

namespace {

// A small pool makes the limits cheap to reach, and a quota of 10 per run stays out of the way of
// tests that queue fewer requests.
PlayFixtureOptions Small(int max, int perCron = 10)
{
    PlayFixtureOptions o;
    o.nbBallMax = max;
    o.nbBallPerCron = perCron;
    return o;
}

} // namespace

TEST(BallManagerTest, CreatesTheWholePoolUpFrontFromTheTier)
{
    PlayFixture f(Small(12, 4));
    EXPECT_EQ(f.balls->StartPoolSize, 12);
    EXPECT_EQ(f.balls->m_MaxPoolSize, 12);
    EXPECT_EQ(f.balls->m_MaxBallPerFrame, 4);
    EXPECT_EQ(f.balls->m_Pool->Size(), 12);
    EXPECT_EQ(f.balls->NbBallToRequest(), 12);
    // The override step of the physics record applies at creation.
    EXPECT_FLOAT_EQ(f.engine.time().fixedDeltaTime(), 0.03f);
}

TEST(BallManagerTest, CronServesAFewRequestsPerRunAndPreparesEachBall)
{
    PlayFixture f(Small(20, 3));
    std::vector<Ball*> made;
    // Each x equals its request's index, so positions reveal the order served; the callback fills
    // `made` when Cron runs, not here.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(
            f.balls->RequestBall(BallRequest({float(i), 2, 0}, [&](Ball& b) { made.push_back(&b); })));
    EXPECT_EQ(f.balls->NbBallRequested(), 5);
    EXPECT_EQ(f.balls->m_NbBallRequested, 5);

    f.balls->Cron();
    // Five queued with a quota of three: the first run makes 3 and leaves 2, the second makes
    // those 2.
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(f.balls->m_NbBallRequested, 2);
    EXPECT_EQ(f.game->NbActiveBall, 3);
    Ball& b = *made[0];
    EXPECT_EQ(b.transform().position(), (Vec3{0, 2, 0})) << "served in request order";
    EXPECT_EQ(made[2]->transform().position().x, 2.0f);
    EXPECT_TRUE(b.gameObject().activeInHierarchy());
    EXPECT_EQ(b.gameObject().parent(), nullptr);
    EXPECT_EQ(b.GetPoolObjectState(), PoolObjectState::Enabled);
    EXPECT_EQ(b.BallValue(), 1);
    EXPECT_EQ(b.transform().localScale(), Vec3::One() * 0.9f);
    EXPECT_FLOAT_EQ(b.m_Collider->radius(), 0.5f);
    EXPECT_FLOAT_EQ(b.m_RadiusCollider, 0.5f);
    EXPECT_EQ(b.m_Rigidbody->bodyType(), RigidbodyType2D::Dynamic);

    f.balls->Cron();
    EXPECT_EQ(made.size(), 5u);
    EXPECT_EQ(f.balls->m_NbBallRequested, 0);
}

// Six balls over four layers wrap round once: the fourth gets Ball and the fifth is back at Ball1.
TEST(BallManagerTest, LayersGoRoundStartingAfterTheFirst)
{
    PlayFixture f;
    const auto made = f.Spawn(6, {0, 0, 0});
    std::vector<int> layers;
    for (Ball* b : made)
        layers.push_back(b->gameObject().layer);
    namespace L = GameLayers;
    EXPECT_EQ(layers, (std::vector<int>{L::Ball1, L::Ball2, L::Ball3, L::Ball, L::Ball1, L::Ball2}));
}

TEST(BallManagerTest, RefusesRequestsAtTheLimitAndQueuesNothing)
{
    PlayFixture f(Small(5));
    (void)f.Spawn(3, {0, 0, 0});
    EXPECT_TRUE(f.balls->RequestBall(BallRequest({0, 0, 0})));
    EXPECT_TRUE(f.balls->RequestBall(BallRequest({0, 0, 0})));
    // Three in play plus two queued use up the maximum of 5, so a queued request already reserves
    // its place.
    EXPECT_EQ(f.balls->NbBallToRequest(), 0);
    EXPECT_FALSE(f.balls->RequestBall(BallRequest({0, 0, 0})));
    EXPECT_EQ(f.balls->NbBallRequested(), 2);
    EXPECT_EQ(f.balls->m_NbBallRequested, 2);
}

TEST(BallManagerTest, CronLeavesRequestsQueuedWhileThePoolIsFull)
{
    PlayFixture f(Small(5));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(f.balls->RequestBall(BallRequest({0, 0, 0})));
    // Every member is taken by someone else meanwhile.
    std::vector<Ball*> taken;
    // Taking members straight from the pool bypasses the queue, so Cron finds nothing free
    // although all three requests had been accepted.
    for (int i = 0; i < 5; ++i)
        taken.push_back(f.balls->m_Pool->CreatePoolable({}));
    f.balls->Cron();
    EXPECT_EQ(f.balls->NbBallRequested(), 3);
    EXPECT_EQ(f.balls->m_NbBallRequested, 3);
    EXPECT_EQ(f.balls->m_Pool->Size(), 5) << "the pool does not grow";

    f.balls->RemoveBall(*taken[0]);
    f.balls->RemoveBall(*taken[1]);
    f.balls->Cron();
    // Two members came back, so two of the three requests are served; the quota of 10 does not
    // limit this run.
    EXPECT_EQ(f.balls->NbBallRequested(), 1);
    EXPECT_EQ(f.balls->m_NbBallRequested, 1);
}

TEST(BallManagerTest, ReturningAFreeBallChangesNothing)
{
    PlayFixture f(Small(5));
    Ball* b = f.Spawn(1, {0, 0, 0}).front();
    f.balls->RemoveBall(*b);
    EXPECT_FALSE(f.balls->IsBallInGame());
    EXPECT_EQ(f.balls->NbBallToRequest(), 5);
    // A second return of the same ball must not free its place twice, or the room left would
    // exceed the pool's 5.
    f.balls->RemoveBall(*b);
    EXPECT_EQ(f.balls->m_Pool->NbActiveInstance(), 0);
    EXPECT_EQ(f.balls->NbBallToRequest(), 5);
}

TEST(BallManagerTest, MovingBallWatchGivesUpFromThirtyLockedMembers)
{
    PlayFixture f(Small(40));
    auto made = f.Spawn(29, {0, 0, 0});
    for (Ball* b : made)
        b->m_Rigidbody->SetVelocity({0, 0});
    EXPECT_FALSE(f.balls->HasEnabledMovingBall());
    // The watch compares squared speed with 0.05 inclusive: 0.09 and 0.04 + 0.01 count as moving,
    // 0.04 does not.
    made[7]->m_Rigidbody->SetVelocity({0.3f, 0}); // squared speed 0.09
    EXPECT_TRUE(f.balls->HasEnabledMovingBall());
    made[7]->m_Rigidbody->SetVelocity({0.2f, 0.1f}); // 0.05 exactly
    EXPECT_TRUE(f.balls->HasEnabledMovingBall());
    made[7]->m_Rigidbody->SetVelocity({0.2f, 0}); // 0.04
    EXPECT_FALSE(f.balls->HasEnabledMovingBall());

    made[7]->m_Rigidbody->SetVelocity({20, 0});
    // With 29 locked members the watch still looks at speeds; one more reaches the cut-off, and
    // even two fast balls no longer make it answer true.
    Ball* thirtieth = f.Spawn(1, {0, 0, 0}).front();
    thirtieth->m_Rigidbody->SetVelocity({20, 20});
    EXPECT_EQ(f.balls->m_Pool->NbLockInstance(), 30);
    EXPECT_FALSE(f.balls->HasEnabledMovingBall()) << "30 locked: no waiting, however fast they move";
}

// A ball that jitters fast in one place (on a sagging wall, against a ledge) rests after a moment;
// one that travels keeps the watch waiting however long it goes on.
TEST(BallManagerTest, ABallJitteringInOnePlaceRestsWhileATravellingOneMoves)
{
    struct Case {
        const char* what;
        float drift; ///< units it wanders per frame, back and forth or onwards
        bool onwards;
        bool movingAfterTwoSeconds;
    };
    for (const Case c : {Case{"jitters", 0.1f, false, false}, Case{"rolls slowly", 0.02f, true, true},
                         Case{"bounces wide", 0.6f, false, true}}) {
        PlayFixture f(Small(40));
        Ball& ball = *f.Spawn(1, {0, 0, 0}).front();
        Rigidbody2D& body = *ball.m_Rigidbody;
        body.SetGravityScale(0);
        int frame = 0;
        auto step = [&] {
            // The jitter case flips between x = 0 and 0.1, while the slow roll gains 0.02 a frame,
            // about 2.4 units over 120 frames.
            const float x = c.onwards ? c.drift * float(frame) : (frame % 2 ? c.drift : 0.0f);
            body.SetPosition({x, 0});
            body.SetVelocity({3, 0}); // fast, whatever it actually does
            f.Frames(1);
            ++frame;
        };
        for (int i = 0; i < 60; ++i)
            step();
        EXPECT_TRUE(f.balls->HasEnabledMovingBall()) << c.what << ": one second is not yet rest";
        for (int i = 0; i < 60; ++i)
            step();
        // Sets the speed again so that its square is 9 at the check; a false answer must then come
        // from where the ball has been.
        body.SetVelocity({3, 0});
        EXPECT_EQ(f.balls->HasEnabledMovingBall(), c.movingAfterTwoSeconds) << c.what;
    }
}

TEST(BallManagerTest, DestroyedBallIsSkippedButStaysLocked)
{
    PlayFixture f(Small(10));
    auto made = f.Spawn(2, {0, 0, 0});
    made[1]->m_Rigidbody->SetVelocity({0, 0});
    made[0]->m_Rigidbody->SetVelocity({5, 0});
    f.engine.Destroy(made[0]->gameObject());
    f.Frames(1);
    made[1]->m_Rigidbody->SetVelocity({0, 0});
    EXPECT_FALSE(f.balls->HasEnabledMovingBall());
    EXPECT_EQ(f.balls->m_Pool->NbLockInstance(), 2);
    // The destroyed ball's slot still counts: 10 - 2 locked = 8, although one ball is left.
    EXPECT_EQ(f.balls->NbBallToRequest(), 8);
}

TEST(BallManagerTest, AdaptiveStepFollowsTheBallCount)
{
    RemoteConfigLoader::PhysicsSettings.UseAdaptive = true;
    PlayFixture f(Small(10));
    RemoteConfigLoader::PhysicsSettings.UseAdaptive = true; // the fixture resets the records
    RemoteConfigLoader::PhysicsSettings.MaxBalls = 4;
    f.Frames(3);
    EXPECT_FLOAT_EQ(f.engine.time().fixedDeltaTime(), 0.02f) << "no ball: StartQuality";

    auto made = f.Spawn(2, {0, 0, 0});
    f.Frames(3);
    // Two of 4 balls is half way from 0.02 to 0.03: 0.02 + 0.5 × 0.01 = 0.025.
    EXPECT_FLOAT_EQ(f.engine.time().fixedDeltaTime(), 0.025f);
    auto more = f.Spawn(2, {1, 0, 0});
    f.Frames(3);
    EXPECT_FLOAT_EQ(f.engine.time().fixedDeltaTime(), 0.03f) << "at MaxBalls: EndQuality";
    (void)f.Spawn(3, {2, 0, 0});
    f.Frames(3);
    EXPECT_FLOAT_EQ(f.engine.time().fixedDeltaTime(), 0.03f) << "beyond MaxBalls: still EndQuality";
}

TEST(BallManagerTest, ReduceCollisionSwitchesEachBallLayerWithItself)
{
    PlayFixture f;
    f.Frames(1); // Start: collisions on
    for (int layer : GameLayers::BallLayers)
        EXPECT_FALSE(f.physics->GetIgnoreLayerCollision(layer, layer));
    f.balls->ReduceCollision(true);
    for (int layer : GameLayers::BallLayers)
        EXPECT_TRUE(f.physics->GetIgnoreLayerCollision(layer, layer));
    // Taken while the reduction is on, so it is the switch back that must leave this pair alone.
    const bool crossBefore = f.physics->GetIgnoreLayerCollision(GameLayers::Ball, GameLayers::Ball1);
    f.balls->ReduceCollision(false);
    EXPECT_EQ(f.physics->GetIgnoreLayerCollision(GameLayers::Ball, GameLayers::Ball1), crossBefore)
        << "pairs of different layers untouched";
}
