#include "support/InteractiveFixture.h"

#include "levelgen/PatternWall.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/BallBucket.h"

#include <gtest/gtest.h>

using namespace bc;
using namespace bc::test;

namespace {

float X(const Movable& m)
{
    return m.transform().position().x;
}

bool Shown(const Ref<GameObject>& o)
{
    return o && o->activeInHierarchy();
}

/// A short press on the gate, held still for a frame: asks for the advert, moves nothing.
void Tap(InteractiveFixture& f, const Movable& m)
{
    const Vec3 p = m.transform().position();
    f.Pointer(PointerAction::Press, {p.x, p.y});
    f.Frame();
    f.Pointer(PointerAction::Lift, {p.x, p.y});
}

} // namespace

// Unlocked by a first touch (the advert is granted), the gate follows the finger sideways, stops at
// ±(W/2 - 2) however far the finger goes, and takes its walls and handle along.
TEST(Movable, FollowsADragWithinItsLimits)
{
    InteractiveFixture f;
    Movable& m = f.NewMovable({1, -5, 0});
    f.Frame();
    ASSERT_TRUE(m.IsOffered());
    ASSERT_TRUE(m.UseAd());
    Tap(f, m);
    f.Frames(3);
    ASSERT_FALSE(m.UseAd()) << "the granted advert unlocked it";
    EXPECT_FLOAT_EQ(X(m), 1) << "the unlocking touch moves nothing";
    EXPECT_EQ(f.AdvertsAt(Movable::kRewardedPlacement), 1);

    struct Case {
        float fingerDx;
        float expectedX;
    };
    // The finger grabs the gate where it stands each time.
    for (const Case c : {Case{2, 3}, Case{-4.5f, -1.5f}, Case{20, 5.5f}, Case{-30, -5.5f}}) {
        const Vec3 p = m.transform().position();
        f.Drag({p.x, p.y}, {p.x + c.fingerDx, p.y});
        f.Frames(5);
        EXPECT_NEAR(X(m), c.expectedX, 1e-3f) << "finger moved by " << c.fingerDx;
    }
    std::vector<PatternWall*> walls;
    m.gameObject().GetComponentsInChildren(walls);
    ASSERT_EQ(walls.size(), 2u);
    EXPECT_NEAR(walls[0]->transform().position().x + walls[1]->transform().position().x, 2 * -5.5f, 1e-3f);
    EXPECT_NEAR(m.UIHandle->transform().position().x, -5.5f, 1e-3f);
}

// A locked gate does not move, not while its advert is on screen either; a dismissed advert
// leaves it locked and the next touch asks again; a watched one unlocks it.
TEST(Movable, StaysStillWhileLockedAndWhileItsAdvertRuns)
{
    InteractiveFixtureOptions o;
    o.presentAds = true;
    InteractiveFixture f(o);
    Movable& m = f.NewMovable({0, -5, 0});
    f.Frame();
    ASSERT_TRUE(m.IsOffered());

    f.Pointer(PointerAction::Press, {0, -5});
    for (int i = 1; i <= 10; ++i)
        f.Pointer(PointerAction::Move, {0.3f * float(i), -5});
    EXPECT_TRUE(m.IsAdPlaying());
    EXPECT_TRUE(f.sdk->advert().IsOpen());
    EXPECT_EQ(f.AdvertsAt(Movable::kRewardedPlacement), 1) << "one advert for the whole drag";
    f.Frames(5);
    EXPECT_FLOAT_EQ(X(m), 0) << "dragged while the advert runs";
    f.Pointer(PointerAction::Lift, {3, -5});

    ASSERT_TRUE(f.sdk->advert().Close()) << "a rewarded advert closes early, without its reward";
    f.Frames(2);
    EXPECT_FALSE(m.IsAdPlaying());
    EXPECT_TRUE(m.UseAd()) << "dismissed: still locked";
    EXPECT_TRUE(Shown(m.RVIcon));
    f.Drag({0, -5}, {2, -5});
    EXPECT_FLOAT_EQ(X(m), 0);
    EXPECT_EQ(f.AdvertsAt(Movable::kRewardedPlacement), 2) << "the next drag asks again";

    f.RunFor(StandInAdvert::kCountdownSeconds + 0.1);
    ASSERT_TRUE(f.sdk->advert().Close());
    f.Frames(2);
    EXPECT_FALSE(m.UseAd()) << "watched to the end: unlocked";
    EXPECT_FALSE(Shown(m.RVIcon));
    f.Drag({0, -5}, {2, -5});
    f.Frames(5);
    EXPECT_NEAR(X(m), 2, 1e-3f);
}

// The record decides which advert is asked for.
TEST(Movable, AsksForTheInterstitialWhenTheRecordPrefersIt)
{
    for (const bool useFS : {false, true}) {
        InteractiveFixture f;
        InteractiveFixture::Record().UseFS = useFS;
        Movable& m = f.NewMovable({0, -5, 0});
        f.Frame();
        Tap(f, m);
        f.Frames(2);
        ASSERT_EQ(f.sdk->Adverts().size(), 1u);
        const auto& advert = f.sdk->Adverts().front();
        EXPECT_EQ(advert.placement, useFS ? Movable::kInterstitialPlacement : Movable::kRewardedPlacement);
        EXPECT_EQ(advert.kind, useFS ? StandInAdvert::Kind::Interstitial : StandInAdvert::Kind::Rewarded);
        if (useFS) {
            EXPECT_TRUE(advert.ignoreConditions) << "the interstitial ignores the pacing";
        }
        EXPECT_FALSE(m.UseAd());
    }
}

// A movable gate is offered only when the record allows interactive obstacles for this player and an
// advert is needed and can be shown; otherwise it is a plain gate: no handle, no guide line, no drag.
TEST(Movable, OfferedOnlyWithTheRecordAndAnAdvert)
{
    struct Case {
        bool enabled;
        int games;
        bool useAdForMovable;
        AdsPolicy ads;
        bool offered;
    };
    const Case cases[] = {
        {true, 5, true, AdsPolicy::Grant, true},  {false, 5, true, AdsPolicy::Grant, false},
        {true, 4, true, AdsPolicy::Grant, false}, {true, 5, false, AdsPolicy::Grant, false},
        {true, 5, true, AdsPolicy::None, false},  {true, 5, true, AdsPolicy::Decline, true},
    };
    for (const Case& c : cases) {
        InteractiveFixtureOptions o;
        o.interactiveEnabled = c.enabled;
        o.gamesStarted = c.games;
        o.ads = c.ads;
        InteractiveFixture f(o);
        InteractiveFixture::Record().UseAdForMovable = c.useAdForMovable;
        Movable& m = f.NewMovable({0, -5, 0});
        f.Frame();
        SCOPED_TRACE(testing::Message() << "enabled " << c.enabled << " games " << c.games << " useAd "
                                        << c.useAdForMovable << " ads " << int(c.ads));
        EXPECT_EQ(m.IsOffered(), c.offered);
        EXPECT_EQ(Shown(m.UIHandle), c.offered);
        EXPECT_EQ(Shown(m.m_dotLineInstance), c.offered);
        EXPECT_EQ(Shown(m.ToucheArea), c.offered);
        EXPECT_EQ(Shown(m.NoStartToucheArea), c.offered);
        EXPECT_EQ(Shown(m.RVIcon), c.offered);
        m.UnlockAd(0);
        f.Drag({0, -5}, {2, -5});
        f.Frames(5);
        EXPECT_NEAR(X(m), c.offered ? 2.0f : 0.0f, 1e-3f);
    }
}

// When the player starts releasing the balls of its step the gate freezes where it is and its
// controls go; the release of another step leaves it alone.
TEST(Movable, FreezesWhenItsStepsReleaseStarts)
{
    InteractiveFixture f;
    Movable& m = f.NewMovable({0, -5, 0}, 1);
    f.Frame();
    m.UnlockAd(1);
    f.StartRelease(0);
    f.Drag({0, -5}, {1, -5});
    f.Frames(5);
    EXPECT_NEAR(X(m), 1, 1e-3f) << "another step's release";
    EXPECT_TRUE(Shown(m.UIHandle));

    f.StartRelease(1);
    EXPECT_FALSE(m.m_CanBeMoved);
    for (const Ref<GameObject>* part :
         {&m.UIHandle, &m.m_dotLineInstance, &m.ToucheArea, &m.NoStartToucheArea, &m.RVIcon})
        EXPECT_FALSE(Shown(*part));
    f.Drag({1, -5}, {3, -5});
    f.Frames(5);
    EXPECT_NEAR(X(m), 1, 1e-3f);
}

// With OneAdToUnlockAll, one advert unlocks the movable and deletable obstacles of the same step
// only; without it, only the gate that asked.
TEST(Movable, OneAdvertUnlocksTheObstaclesOfItsStep)
{
    for (const bool oneForAll : {true, false}) {
        InteractiveFixture f;
        InteractiveFixture::Record().OneAdToUnlockAll = oneForAll;
        Movable& asking = f.NewMovable({0, -5, 0}, 2);
        Movable& sameStep = f.NewMovable({0, -12, 0}, 2);
        Movable& otherStep = f.NewMovable({0, -19, 0}, 3);
        Deletable& deletable = f.NewDeletable({0, -26, 0}, true, 2);
        f.Frame();
        ASSERT_TRUE(deletable.UseAd());
        Tap(f, asking);
        f.Frames(2);
        SCOPED_TRACE(oneForAll ? "one for all" : "each its own");
        EXPECT_FALSE(asking.UseAd());
        EXPECT_EQ(sameStep.UseAd(), !oneForAll);
        EXPECT_EQ(deletable.UseAd(), !oneForAll);
        EXPECT_TRUE(otherStep.UseAd());
        EXPECT_EQ(f.sdk->Adverts().size(), 1u);
    }
}

// A press on an interactive obstacle is the obstacle's: the bucket neither tips nor starts a
// release; the next press on the level does both.
TEST(Movable, APressOnTheGateDoesNotTipTheBucket)
{
    InteractiveFixtureOptions o;
    o.ads = AdsPolicy::Decline; // stays locked where it stands
    InteractiveFixture f(o);
    Movable& m = f.NewMovable({0, -5, 0});
    GameObject& bucketObject = f.engine.Instantiation(BuildBallBucket, {0, 10, 0}, 0, nullptr, "BallBucket");
    BallBucket& bucket = *bucketObject.GetComponent<BallBucket>();
    bucket.Init(3, 3);
    bucket.NbBallInside = bucket.NbBallInsideBuffer = 5;
    f.general->m_GameState = GameStateList::playing;
    f.game->m_CurrentStep = 0;
    f.player->m_BallBucketControlled = &bucket;
    f.player->m_CanInteractWithObstacle = true;
    int releases = 0;
    Connection c = f.game->OnDisableDynamicObstacle.Subscribe([&](int) { ++releases; });
    f.Frame();
    ASSERT_TRUE(m.IsOffered());

    // On the gate, on its handle, and just beside it (the no-start margin).
    for (const Vec2 at : {Vec2{0, -5}, Vec2{0.5f, -6.6f}, Vec2{2.6f, -5}}) {
        f.Pointer(PointerAction::Press, at);
        f.Pointer(PointerAction::Move, at + Vec2{1, 0});
        f.Pointer(PointerAction::Lift, at + Vec2{1, 0});
        EXPECT_EQ(releases, 0) << "pressed at " << at.x << ", " << at.y;
        EXPECT_FALSE(f.player->m_IsPressedDown);
    }
    EXPECT_TRUE(f.player->m_CanInteractWithObstacle);
    f.Pointer(PointerAction::Press, {0, 2});
    EXPECT_EQ(releases, 1) << "a press on the level";
    EXPECT_TRUE(f.player->m_IsPressedDown);
    EXPECT_FALSE(m.m_CanBeMoved) << "and the gate of the step froze";
}

// The generator's Init narrows the gate, builds its walls, its guide line at the scene's top and
// hangs the handle under the gate, inside the touch area.
TEST(Movable, InitLaysOutTheGateAndItsControls)
{
    InteractiveFixture f;
    Movable& m = f.NewMovable({2, -5, 0});
    EXPECT_FLOAT_EQ(m.m_posXMax, 7.5f - 2);
    EXPECT_EQ(m.gameObject().GetComponent<Obstacle>()->Size(), Vec2(4, 2));
    ASSERT_TRUE(m.m_dotLineInstance);
    EXPECT_EQ(m.m_dotLineInstance->parent(), nullptr);
    EXPECT_EQ(m.m_dotLineInstance->transform().position(), Vec3(0, -5, 0.5f));
    const Vec3 handle = m.UIHandle->transform().position();
    EXPECT_LT(handle.y, -5 - 1) << "under the gate's bottom edge";
    const Rigidbody2D* body = m.gameObject().GetComponent<Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());
    f.Frame();
    const Collider2D* touch = m.ToucheArea->GetComponent<Collider2D>();
    ASSERT_NE(touch, nullptr);
    EXPECT_TRUE(touch->OverlapPoint(handle.xy()));
    EXPECT_TRUE(touch->OverlapPoint({2, -5 + 1.1f})) << "the walls' top ends";
}
