#include "support/InteractiveFixture.h"
#include "support/PlayFixture.h"

#include "gameplay/Ball.h"
#include "gameplay/Switch.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleBurst.h"
#include "player/TouchArea.h"

#include <gtest/gtest.h>

using namespace bc;
using namespace bc::test;

namespace {

bool Shown(const GameObject* o)
{
    return o && o->activeInHierarchy();
}

bool Gone(const Deletable& d)
{
    return !d.gameObject().activeSelf();
}

/// A press on the obstacle, and a release.
void Touch(InteractiveFixture& f, const Deletable& d)
{
    const Vec3 p = d.transform().position();
    f.Pointer(PointerAction::Press, {p.x, p.y});
    f.Pointer(PointerAction::Lift, {p.x, p.y});
}

} // namespace

// Deletion is offered only when the record allows interactive obstacles for this player and the
// level builder chose this obstacle; with the record's defaults (the last two cases) nothing is
// offered, although an advert could unlock it.
TEST(Deletable, OfferedOnlyWhenTheRecordAllowsAndTheBuilderChoseIt)
{
    struct Case {
        bool enabled;
        int games;
        bool madeDeletable;
        bool useAdForDeletable;
        bool offered;
    };
    const Case cases[] = {
        {true, 5, true, false, true},   {true, 5, true, true, true},   {true, 5, false, false, false},
        {false, 5, true, false, false}, {true, 4, true, false, false}, {false, 0, false, true, false},
        {false, 5, true, true, false},
    };
    for (const Case& c : cases) {
        InteractiveFixtureOptions o;
        o.interactiveEnabled = c.enabled;
        o.gamesStarted = c.games;
        InteractiveFixture f(o);
        // Without an advert a touch deletes at once; with one, the granted advert comes first.
        InteractiveFixture::Record().UseAdForDeletable = c.useAdForDeletable;
        Deletable& d = f.NewDeletable({0, -5, 0}, c.madeDeletable);
        f.Frame();
        SCOPED_TRACE(testing::Message() << "enabled " << c.enabled << " games " << c.games << " chosen "
                                        << c.madeDeletable << " advert " << c.useAdForDeletable);
        EXPECT_EQ(d.IsOffered(), c.offered);
        EXPECT_EQ(d.IsShownDeletable(), c.offered);
        EXPECT_EQ(Shown(d.ToucheArea.Get()), c.offered);
        EXPECT_EQ(Shown(d.NoStartToucheArea.Get()), c.offered);
        Touch(f, d);
        f.RunFor(Deletable::kSwitchSeconds + 0.2);
        EXPECT_EQ(Gone(d), c.offered);
    }
}

// The touch asks for the advert (one at a time); the obstacle switches for a second and vanishes
// once it is watched, and stays when it is dismissed, the next touch asking again.
TEST(Deletable, GoesAfterItsAdvertAndASecondOfSwitching)
{
    InteractiveFixtureOptions o;
    o.presentAds = true;
    InteractiveFixture f(o);
    Deletable& d = f.NewDeletable({0, -5, 0}, true);
    f.Frame();
    ASSERT_TRUE(d.UseAd());
    EXPECT_TRUE(Shown(d.RVIcon.Get()));
    Touch(f, d);
    Touch(f, d);
    EXPECT_EQ(f.AdvertsAt(Deletable::kRewardedPlacement), 1) << "a touch while the advert runs asks nothing";
    ASSERT_TRUE(f.sdk->advert().Close()); // early: no reward
    f.Frames(2);
    EXPECT_FALSE(Gone(d));
    EXPECT_TRUE(d.UseAd());

    Touch(f, d);
    EXPECT_EQ(f.AdvertsAt(Deletable::kRewardedPlacement), 2);
    f.RunFor(StandInAdvert::kCountdownSeconds + 0.1);
    ASSERT_TRUE(f.sdk->advert().Close());
    f.Frames(2);
    EXPECT_FALSE(d.UseAd());
    EXPECT_FALSE(Shown(d.RVIcon.Get()));
    const Switch& button = *d.m_SwitchButton;
    EXPECT_TRUE(Shown(&button.m_ActivationPS->gameObject())) << "the switch plays its effect";
    EXPECT_GT(button.m_ActivationPS->aliveCount(), 0);
    f.RunFor(Deletable::kSwitchSeconds - 0.2);
    EXPECT_FALSE(Gone(d)) << "still switching";
    EXPECT_NEAR(button.m_Handle->transform().localScale().x, 0, 1e-3f) << "the switch's animation played";
    f.RunFor(0.3);
    EXPECT_TRUE(Gone(d));
}

// The record decides which advert is asked for.
TEST(Deletable, AsksForTheInterstitialWhenTheRecordPrefersIt)
{
    for (const bool useFS : {false, true}) {
        InteractiveFixture f;
        InteractiveFixture::Record().UseFS = useFS;
        Deletable& d = f.NewDeletable({0, -5, 0}, true);
        f.Frame();
        Touch(f, d);
        f.Frames(2);
        ASSERT_EQ(f.sdk->Adverts().size(), 1u);
        const auto& advert = f.sdk->Adverts().front();
        EXPECT_EQ(advert.placement,
                  useFS ? Deletable::kInterstitialPlacement : Deletable::kRewardedPlacement);
        EXPECT_EQ(advert.kind, useFS ? StandInAdvert::Kind::Interstitial : StandInAdvert::Kind::Rewarded);
        if (useFS) {
            EXPECT_TRUE(advert.ignoreConditions);
        }
        f.RunFor(Deletable::kSwitchSeconds + 0.2);
        EXPECT_TRUE(Gone(d));
    }
}

// Once the release of its step starts, the obstacle is no longer offered: touches do nothing.
TEST(Deletable, FrozenWhenItsStepsReleaseStarts)
{
    InteractiveFixture f;
    InteractiveFixture::Record().UseAdForDeletable = false;
    Deletable& other = f.NewDeletable({0, -5, 0}, true, 0);
    Deletable& d = f.NewDeletable({0, -12, 0}, true, 1);
    f.Frame();
    f.StartRelease(1);
    EXPECT_FALSE(d.IsShownDeletable());
    EXPECT_FALSE(Shown(d.ToucheArea.Get()));
    EXPECT_TRUE(other.IsShownDeletable()) << "another step";
    Touch(f, d);
    d.OnDeleteClicked();
    f.RunFor(Deletable::kSwitchSeconds + 0.2);
    EXPECT_FALSE(Gone(d));
}

// A ball dropped over a subtracting gate is absorbed; over the same gate once deleted it falls
// through whole.
TEST(Deletable, ADeletedObstaclesBallsFallThrough)
{
    for (const bool deleted : {false, true}) {
        PlayFixture f;
        f.general->m_GameState = GameStateList::playing;
        for (int i = 0; i < 5; ++i)
            NbrDePartie::Add();
        RemoteConfigLoader::InteractiveObstacleConfig.IsEnabled = true;
        RemoteConfigLoader::InteractiveObstacleConfig.UseAdForDeletable = false;
        GameObject& o = f.engine.Instantiation(BuildSubstractor, {0, -10, 0}, 0, nullptr, "Substractor");
        auto& gate = *o.GetComponent<Substractor>();
        auto data = PlainLevelData();
        data->SubstractorList = {5};
        gate.Init(4, 2, data, false);
        Deletable& d = *o.GetComponent<Deletable>();
        d.SetDeletable(true);
        f.Frame();
        ASSERT_TRUE(d.IsOffered());
        if (deleted) {
            d.OnDeleteClicked();
            ASSERT_TRUE(f.RunUntil([&] { return Gone(d); }, 2));
        }
        Ball& keeper = *f.Spawn(1, {5, 0, 0}).front(); // so that no loss ends the level
        keeper.m_Rigidbody->SetGravityScale(0);
        Ball& ball = *f.Spawn(1, {0, -6, 0}).front();
        ball.SetBallValue(3);
        const bool passed = f.RunUntil(
            [&] { return ball.gameObject().activeInHierarchy() && ball.transform().position().y < -13; }, 3);
        SCOPED_TRACE(deleted ? "deleted" : "in place");
        EXPECT_EQ(passed, deleted);
        if (deleted) {
            EXPECT_EQ(ball.BallValue(), 3);
        }
        EXPECT_EQ(f.game->NbDestroyedBall, deleted ? 0 : 1);
        EXPECT_EQ(gate.m_operator, deleted ? 5 : 2);
    }
}

// The touch and no-start areas take the obstacle's size, with the button on its top edge.
TEST(Deletable, TouchAreasCoverTheObstacleAndItsButton)
{
    InteractiveFixture f;
    Deletable& d = f.NewDeletable({1, -5, 0}, true, 0, {3, 1.5f});
    f.Frame();
    const Collider2D* touch = d.m_TouchArea->gameObject().GetComponent<Collider2D>();
    ASSERT_NE(touch, nullptr);
    const Vec3 button = d.m_SwitchButton->transform().position();
    EXPECT_NEAR(button.y, -5 + 0.75f, 1e-4f);
    for (const Vec2 p : {Vec2{-0.45f, -5.7f}, Vec2{2.45f, -4.3f}, Vec2{1, -4.0f}})
        EXPECT_TRUE(touch->OverlapPoint(p)) << p.x << ", " << p.y;
    EXPECT_FALSE(touch->OverlapPoint({2.7f, -5}));
    EXPECT_TRUE(d.m_NoStartArea->OverlapPoint({2.7f, -5})) << "the no-start margin";
}
