/*
 * Exercises single pooled balls, and once a poured handful, through bounds, teleporting, release,
 * throws, fever looks and capture by a bucket. Calls such as TeleportMe, ReleaseMe and ThrowMe
 * start a change that later frames finish, so the tests check the state right after the call and
 * again after a counted number of frames, each about 1/60 s. The flags for held and teleported
 * balls outlive a single action, and Reset clears them along with the value, fever and parent
 * before a ball is used again.
 */
#include "support/PlayFixture.h"

#include "gameplay/Ball.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace bc;
using bc::test::PlayFixture;

namespace {

struct Holder : Component {};

struct BallTest : ::testing::Test {
    PlayFixture f;
    // Gravity is off so that the tested call alone moves the ball; tests about falling use f.Spawn
    // directly.
    Ball* One(Vec3 pos)
    {
        Ball* b = f.Spawn(1, pos).front();
        b->m_Rigidbody->SetGravityScale(0); // stays where the test puts it
        return b;
    }
    /// The bounds check of one step, as the manager runs it.
    bool Lost(Ball& b)
    {
        bool lost = false;
        b.DoChecks([&](Ball&) { lost = true; });
        return lost;
    }
};

} // namespace

TEST_F(BallTest, BoundsOfThePlayArea)
{
    Ball* b = One({0, 0, 0});
    struct Case {
        Vec3 pos;
        bool lost;
    };
    // Screen half width 8, final bucket at y = -100.
    const Case cases[] = {
        {{8.0f, 0, 0}, false},  {{-8.0f, 0, 0}, false}, {{8.01f, 0, 0}, true},    {{-8.01f, 0, 0}, true},
        {{0, 50.0f, 0}, false}, {{0, 50.1f, 0}, true},  {{0, -150.0f, 0}, false}, {{0, -150.1f, 0}, true},
    };
    // The limits themselves are inside: 8 to either side, 50 up, and 50 below the bucket's -100,
    // which makes -150.
    for (const Case& c : cases) {
        b->transform().SetPosition(c.pos);
        EXPECT_EQ(Lost(*b), c.lost) << "at " << c.pos.x << ", " << c.pos.y;
    }
}

TEST_F(BallTest, LostBallIsRecycledAtTheNextStepWithoutAccounting)
{
    Ball* edge = One({8.0f, 0, 0});
    Ball* out = One({-9.0f, 0, 0});
    const int active = f.game->NbActiveBall;
    // Three frames last about 0.05 s, enough for at least one 0.03 s step; the ball at exactly 8
    // survives it.
    f.Frames(3); // 0.03 s physics step
    EXPECT_EQ(edge->GetPoolObjectState(), PoolObjectState::Enabled);
    EXPECT_EQ(out->GetPoolObjectState(), PoolObjectState::ReadyToEnable);
    EXPECT_FALSE(out->gameObject().activeSelf());
    EXPECT_EQ(f.game->NbActiveBall, active);
    EXPECT_EQ(f.game->NbDestroyedBall, 0);
}

TEST_F(BallTest, HeldBallNeverMovesUp)
{
    Ball* b = One({0, 0, 0});
    b->m_IsInside = true;
    b->m_Rigidbody->SetVelocity({3, 5});
    // The bounds check also trims the velocity of a held ball: y is cut from 5 to 0 and x is kept.
    EXPECT_FALSE(Lost(*b));
    EXPECT_EQ(b->m_Rigidbody->velocity(), (Vec2{3, 0}));
    b->m_Rigidbody->SetVelocity({3, -5});
    (void)Lost(*b);
    EXPECT_EQ(b->m_Rigidbody->velocity(), (Vec2{3, -5})) << "falling is fine";
    b->m_IsInside = false;
    b->m_Rigidbody->SetVelocity({3, 5});
    (void)Lost(*b);
    EXPECT_EQ(b->m_Rigidbody->velocity(), (Vec2{3, 5}));
}

TEST_F(BallTest, TeleportsOnceUntilResetOrReleased)
{
    Ball* b = One({0, 0, 0});
    b->m_Rigidbody->SetVelocity({1, -4});
    b->TeleportMe({5, -10, 0}, {4, 2}, 0.5f);
    EXPECT_FALSE(b->m_Collider->enabled());
    EXPECT_TRUE(b->m_Rigidbody->isKinematic());
    EXPECT_EQ(b->m_Rigidbody->velocity(), (Vec2{0, 0}));
    b->TeleportMe({-5, 20, 0}, {4, 2}, -1.0f); // a second teleporter: no effect
    f.Frames(1);
    const Vec3 p = b->transform().position();
    // x is the target plus half the width times the offset: 5 + 4 × 0.5 × 0.5 = 6. y falls
    // anywhere within half the height of 2 around -10, shifted by -0.5: from -11.5 to -9.5.
    EXPECT_FLOAT_EQ(p.x, 5 + 4 * 0.5f * 0.5f);
    EXPECT_GE(p.y, -10 - 1.0f - 0.5f - 1e-4f);
    EXPECT_LE(p.y, -10 + 1.0f - 0.5f + 1e-4f);
    EXPECT_TRUE(b->m_Collider->enabled());
    EXPECT_FALSE(b->m_Rigidbody->isKinematic());
    EXPECT_EQ(b->m_TrailRenderer->pointCount(), 0);

    f.Frames(2);
    b->TeleportMe({-5, 20, 0}, {4, 2}, 0);
    f.Frames(1);
    // The ignored target was at y = 20, so a ball still below 0 has not moved there.
    EXPECT_LT(b->transform().position().y, 0.0f) << "still ignored before a reset";
    b->Reset();
    b->TeleportMe({-5, 20, 0}, {4, 2}, 0);
    f.Frames(1);
    EXPECT_FLOAT_EQ(b->transform().position().x, -5.0f);
}

TEST_F(BallTest, ReleaseMovesOutOfTheSpoutThenFallsNearlyStraight)
{
    GameObject& bucket = f.engine.CreateObject("Bucket");
    bucket.transform().SetPosition({2, 10, 0});
    GameObject& out1 = f.engine.CreateObject("Out1", &bucket);
    out1.transform().SetLocalPosition({0, -1, 0});
    GameObject& out2 = f.engine.CreateObject("Out2", &bucket);
    out2.transform().SetLocalPosition({0, -2, 0});

    Ball* b = f.Spawn(1, {2, 10, 0}).front();
    b->m_IsAlreadyTeleported = true;
    b->gameObject().SetParent(&bucket);
    // Out1 lies at world (2, 9) and Out2 at (2, 8). The ball jumps to the first at once and
    // travels to the second over the next frames.
    b->ReleaseMe(out1.transform(), out2.transform());
    EXPECT_TRUE(b->gameObject().activeSelf());
    EXPECT_FALSE(b->m_IsAlreadyTeleported);
    EXPECT_EQ(b->transform().position(), (Vec3{2, 9, 0}));
    // The bucket moves while the ball leaves it: the ball follows.
    bucket.transform().SetPosition({3, 10, 0});
    f.Frames(20); // 0.33 s
    EXPECT_EQ(b->gameObject().parent(), nullptr);
    EXPECT_FALSE(b->m_IsInside);
    // It leaves with at most a slight sideways drift, never balanced dead still.
    EXPECT_NEAR(b->transform().position().x, 3.0f, 0.02f);
    // Out2 has moved with the bucket to (3, 8); being no higher than that shows the ball went the
    // whole way down the spout.
    EXPECT_LT(b->transform().position().y, 8.0f + 1e-3f);
    EXPECT_LE(std::abs(b->m_Rigidbody->velocity().x), 0.15f + 1e-4f);
}

// Balls poured from a still spout onto a pole right below it roll off instead of balancing there.
TEST_F(BallTest, BallsPouredOntoAPoleTipRollOff)
{
    // The spout is centred above the pole, so without some sideways motion a ball could settle
    // exactly on top.
    GameObject& pole = f.engine.CreateObject("Pole");
    pole.transform().SetPosition({0, 0, 0});
    pole.AddComponent<CircleCollider2D>().SetRadius(0.5f);
    GameObject& bucket = f.engine.CreateObject("Bucket");
    bucket.transform().SetPosition({0, 3, 0});
    GameObject& out1 = f.engine.CreateObject("Out1", &bucket);
    GameObject& out2 = f.engine.CreateObject("Out2", &bucket);
    out2.transform().SetLocalPosition({0, -0.5f, 0});
    std::vector<Ball*> balls = f.Spawn(5, {0, 3, 0});
    for (Ball* b : balls) {
        b->gameObject().SetParent(&bucket);
        b->ReleaseMe(out1.transform(), out2.transform());
        f.Frames(30);
    }
    // After four more seconds each ball must be below the pole's centre, not merely off its top at
    // 0.5.
    f.Frames(240);
    for (Ball* b : balls)
        EXPECT_LT(b->transform().position().y, 0.0f) << "a ball stayed on the pole's tip";
}

TEST_F(BallTest, ThrowFliesWithoutColliderForItsTime)
{
    Ball* b = One({0, 0, 0});
    // The throw uses x and y; z = 9 has no place in the 2D body's velocity.
    b->ThrowMe({2, 6, 9}, 0.2f);
    EXPECT_FALSE(b->m_Collider->enabled());
    EXPECT_EQ(b->m_Rigidbody->velocity(), (Vec2{2, 6}));
    // The 0.2 s are 12 frames: after 6 the collider is still off, after 14 in all it is back.
    f.Frames(6);
    EXPECT_FALSE(b->m_Collider->enabled());
    f.Frames(8);
    EXPECT_TRUE(b->m_Collider->enabled());
}

TEST_F(BallTest, FeverLooksAndBack)
{
    Ball* b = One({0, 0, 0});
    ASSERT_EQ(b->m_Trail.size(), 3u);
    // The fever level indexes both the trails and the colours, and entry 0 is the ordinary look.
    b->FeverOn(1);
    EXPECT_FALSE(b->m_Trail[0]->enabled());
    EXPECT_TRUE(b->m_Trail[1]->enabled());
    EXPECT_EQ(b->m_Renderer[0]->color(), b->m_ColorFever[1]);
    b->FeverOn(2);
    EXPECT_FALSE(b->m_Trail[1]->enabled());
    EXPECT_TRUE(b->m_Trail[2]->enabled());
    b->MakeMeInsideFinalBucket();
    EXPECT_TRUE(b->m_Trail[0]->enabled());
    EXPECT_FALSE(b->m_Trail[1]->enabled());
    EXPECT_FALSE(b->m_Trail[2]->enabled());
    EXPECT_EQ(b->m_Renderer[0]->color(), b->m_ColorFever[0]);

    // A ball with a single trail and colour.
    b->m_Trail.resize(1);
    b->m_ColorFever.resize(1);
    // Switched off first, so that FeverOff has to turn it on again; it must also work when entry 0
    // is the only one.
    b->m_Trail[0]->SetEnabled(false);
    b->FeverOff();
    EXPECT_TRUE(b->m_Trail[0]->enabled());
    EXPECT_EQ(b->m_Renderer[0]->color(), b->m_ColorFever[0]);
}

// The fever recolours the ball's look and gives its own colour back; a ball joining a fever under
// way takes the colour alone; a ball reused from the pool starts plain.
TEST_F(BallTest, TheFeverColourComesAndGoesWithTheBallsLook)
{
    Ball* b = One({0, 0, 0});
    ASSERT_FALSE(b->m_Renderer.empty());
    const Color own = b->m_Renderer[0]->color();
    ASSERT_EQ(own, b->m_ColorFever[0]);
    ASSERT_NE(b->m_ColorFever[1], own);
    b->FeverOn(1);
    EXPECT_EQ(b->FeverLevel(), 1);
    b->FeverOff();
    EXPECT_EQ(b->FeverLevel(), 0);
    EXPECT_EQ(b->m_Renderer[0]->color(), own);

    // TintForFever changes level and colour but leaves the trails, where FeverOn would swap them.
    b->TintForFever(1);
    EXPECT_EQ(b->FeverLevel(), 1);
    EXPECT_EQ(b->m_Renderer[0]->color(), b->m_ColorFever[1]);
    EXPECT_TRUE(b->m_Trail[0]->enabled()) << "the trail stays the ordinary one";
    EXPECT_FALSE(b->m_Trail[1]->enabled());

    // A full fever is set up so that Reset has level, colour and trail to undo.
    b->FeverOn(1);
    b->Reset();
    EXPECT_EQ(b->FeverLevel(), 0);
    EXPECT_EQ(b->m_Renderer[0]->color(), own);
    EXPECT_FALSE(b->m_Trail[1]->enabled());
    EXPECT_FALSE(b->m_Trail[0]->enabled()) << "hidden for its first half second, as after any reset";
}

TEST_F(BallTest, ResetPreparesAReusedBall)
{
    Ball* b = One({0, 0, 0});
    GameObject& holderObject = f.engine.CreateObject("Holder");
    Holder& holder = holderObject.AddComponent<Holder>();
    // Everything Reset must undo is dirtied first, including a hit entry, a velocity, a kinematic
    // body and a foreign parent.
    b->SetBallValue(7);
    b->m_IsInside = true;
    b->m_IsAlreadyTeleported = true;
    b->ObstacleHitList.emplace_back();
    b->m_Rigidbody->SetVelocity({4, 4});
    b->FreezeMeInsideBucket(holder);
    EXPECT_TRUE(b->m_Rigidbody->isKinematic());
    EXPECT_EQ(b->gameObject().parent(), &holderObject);
    EXPECT_FALSE(b->m_Trail[0]->enabled());
    b->Reset();
    EXPECT_EQ(b->BallValue(), 1);
    EXPECT_FALSE(b->m_IsInside);
    EXPECT_FALSE(b->m_IsAlreadyTeleported);
    EXPECT_TRUE(b->ObstacleHitList.empty());
    EXPECT_EQ(b->gameObject().parent(), nullptr);
    EXPECT_EQ(b->m_Rigidbody->velocity(), (Vec2{0, 0}));
    EXPECT_FALSE(b->m_Rigidbody->isKinematic());
    EXPECT_FALSE(b->m_Trail[0]->enabled());
    f.Frames(35); // the trail comes back after 0.5 s
    EXPECT_TRUE(b->m_Trail[0]->enabled());
}

TEST_F(BallTest, CaughtBallIsHiddenUnderItsBucket)
{
    Ball* b = One({1, 1, 0});
    GameObject& holderObject = f.engine.CreateObject("Holder");
    holderObject.transform().SetPosition({-3, 0, 0});
    b->MakeMeInsideBucket(holderObject.AddComponent<Holder>());
    EXPECT_TRUE(b->m_IsInside);
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_TRUE(b->m_Rigidbody->isKinematic());
    EXPECT_EQ(b->gameObject().parent(), &holderObject);
    // The world position survives the new parent at (-3, 0, 0), so the local one becomes (4, 1,
    // 0).
    EXPECT_EQ(b->transform().position(), (Vec3{1, 1, 0}));
    b->UnfreezeMeInsideBucket();
    EXPECT_EQ(b->gameObject().parent(), nullptr);
    EXPECT_FALSE(b->m_Rigidbody->isKinematic());
}
