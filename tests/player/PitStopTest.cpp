#include "content/Templates.h"
#include "content/TemplatesBuckets.h"
#include "core/SettingsKeys.h"
#include "gameplay/Multiplicator.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/BallBucket.h"
#include "player/PitStopController.h"
#include "player/PitStopDisablePoint.h"
#include "player/PitStopStarCollectible.h"
#include "player/PitStopStartPoint.h"
#include "support/PlayFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

using namespace bc;
using namespace bc::test;

namespace {

// Where the level puts a pit stop on the first step of a level 15 wide: the right wall moved by
// (-1.25, 22), with the first bucket 5 units above it.
constexpr Vec3 kPitStop{6.25f, -17, 0};
// Where a ball leaves the first bucket pushed all the way right (local x -1, 1.4 above).
constexpr Vec3 kAboveMouth{kPitStop.x - 1.0f, kPitStop.y + 1.4f, 0};
// Well left of the mouth, over the spot where balls that go by it fall on.
constexpr Vec3 kPastMouth{kPitStop.x - 3.0f, kPitStop.y + 1.4f, 0};

PlayFixtureOptions PitStopOptions(bool presentAds = false)
{
    PlayFixtureOptions o;
    o.nbBallMax = 100;
    o.nbBallPerCron = 20;
    o.progress = true;
    o.presentAds = presentAds;
    return o;
}

/// A play scene with the game's pit stop template where the level puts it, run by `config`.
struct PitStopScene : PlayFixture {
    explicit PitStopScene(const PitStopConfig& config, AdsPolicy ads, bool presentAds = false)
        : PlayFixture(PitStopOptions(presentAds))
    {
        RemoteConfigLoader::PitStopConfig = config;
        sdk->SetAdsPolicy(ads);
        GameObject& o = engine.Instantiation(BuildPitStop, kPitStop);
        pit = o.GetComponent<PitStopController>();
        Frame(); // Start: the gate's factor and the stars' amount are set
    }

    /// A ball falling from `from`, left to fall until the pit stop takes it or it is well below.
    Ball& Drop(Vec3 from)
    {
        Ball& ball = *Spawn(1, from).front();
        (void)RunUntil([&] { return TakenIn(ball) || ball.transform().position().y < kPitStop.y - 4; }, 3);
        return ball;
    }
    /// Out of sight: the pit stop has taken it.
    static bool TakenIn(const Ball& ball) { return !ball.gameObject().activeSelf(); }
    /// Runs until the pipe is empty again.
    bool RunUntilPipeEmpty()
    {
        return RunUntil([&] { return pit->BallsInPipe() == 0; }, 15);
    }

    PitStopStartPoint& Mouth() { return *pit->_startPoint.Get(); }
    GameObject& OpenMarker() { return *pit->_pipeStartArea.front().Get(); }
    GameObject& UnavailableMarker() { return *pit->_pipeUnavailable.front().Get(); }

    PitStopController* pit = nullptr;
};

PitStopConfig Config(bool useRV, bool useFS, bool free)
{
    PitStopConfig c;
    c.Enabled = true;
    c.UseRV = useRV;
    c.UseFS = useFS;
    c.Free = free;
    return c;
}

struct OfferCase {
    const char* name;
    PitStopConfig config;
    AdsPolicy ads;
    /// The advert the first ball at the mouth brings up, if any.
    std::optional<StandInAdvert::Kind> advert;
    bool firstTakenIn;
    bool secondTakenIn;
};

std::ostream& operator<<(std::ostream& os, const OfferCase& c)
{
    return os << c.name;
}

class PitStopOffer : public ::testing::TestWithParam<OfferCase> {};

} // namespace

TEST_P(PitStopOffer, TheFirstBallOpensThePipeThroughThePreferredAdvert)
{
    const OfferCase& c = GetParam();
    PitStopScene scene(c.config, c.ads);
    const bool availableBefore = scene.pit->IsOfferAvailable();
    EXPECT_EQ(scene.OpenMarker().activeSelf(), availableBefore);
    EXPECT_EQ(scene.UnavailableMarker().activeSelf(), !availableBefore);

    Ball& first = scene.Drop(kAboveMouth);
    EXPECT_EQ(PitStopScene::TakenIn(first), c.firstTakenIn);
    const auto& adverts = scene.sdk->Adverts();
    if (c.advert) {
        ASSERT_EQ(adverts.size(), 1u);
        EXPECT_EQ(adverts[0].kind, *c.advert);
        EXPECT_EQ(adverts[0].placement, "RV_PitStop");
        EXPECT_TRUE(adverts[0].shown);
        if (*c.advert == StandInAdvert::Kind::Interstitial) {
            EXPECT_TRUE(adverts[0].ignoreConditions) << "the pit stop's interstitial skips the pacing";
        }
    } else {
        EXPECT_TRUE(adverts.empty());
    }
    // Any advert shown or the free entry used takes up the offer, whatever the advert's end.
    EXPECT_EQ(scene.Mouth().addShown, c.advert.has_value() || c.firstTakenIn);
    EXPECT_EQ(Prefs().GetString(SettingsKeys::UsedPitStop, ""), c.firstTakenIn ? "true" : "");

    // The ball the pipe did not take rolled on past the mouth: an offer nobody took is closed.
    scene.RunUntil([&] { return first.transform().position().y < kPitStop.y - 4; }, 3);
    EXPECT_EQ(scene.pit->Ignored, !scene.Mouth().addShown);
    EXPECT_EQ(scene.OpenMarker().activeSelf(), scene.Mouth().addShown);
    EXPECT_FALSE(scene.UnavailableMarker().activeSelf());

    Ball& second = scene.Drop(kAboveMouth);
    EXPECT_EQ(PitStopScene::TakenIn(second), c.secondTakenIn);
    EXPECT_EQ(scene.sdk->Adverts().size(), c.advert ? 1u : 0u) << "one advert at most";
}

INSTANTIATE_TEST_SUITE_P(
    Preference, PitStopOffer,
    ::testing::Values(OfferCase{"RewardedWatched", Config(true, true, false), AdsPolicy::Grant,
                                StandInAdvert::Kind::Rewarded, true, true},
                      OfferCase{"RewardedDeclined", Config(true, true, false), AdsPolicy::Decline,
                                StandInAdvert::Kind::Rewarded, false, true},
                      OfferCase{"RewardedBeforeFree", Config(true, false, true), AdsPolicy::Grant,
                                StandInAdvert::Kind::Rewarded, true, true},
                      OfferCase{"Interstitial", Config(false, true, false), AdsPolicy::Grant,
                                StandInAdvert::Kind::Interstitial, true, true},
                      OfferCase{"InterstitialSkipped", Config(false, true, false), AdsPolicy::Decline,
                                StandInAdvert::Kind::Interstitial, true, true},
                      OfferCase{"FreeWithoutAdverts", Config(true, true, true), AdsPolicy::None, std::nullopt,
                                true, true},
                      OfferCase{"NoAdvertAvailable", Config(true, true, false), AdsPolicy::None, std::nullopt,
                                false, false},
                      OfferCase{"NoAdvertAllowed", Config(false, false, false), AdsPolicy::Grant,
                                std::nullopt, false, false}),
    [](const ::testing::TestParamInfo<OfferCase>& param) { return std::string(param.param.name); });

TEST(PitStop, APassedByOfferTakesNoMoreBallsEvenForFree)
{
    PitStopScene scene(Config(false, false, true), AdsPolicy::None);
    ASSERT_TRUE(scene.OpenMarker().activeSelf());
    Ball& by = scene.Drop(kPastMouth);
    EXPECT_FALSE(PitStopScene::TakenIn(by));
    EXPECT_TRUE(scene.pit->Ignored);
    EXPECT_TRUE(scene.Mouth().IsClosed());
    EXPECT_FALSE(scene.OpenMarker().activeSelf());
    EXPECT_FALSE(scene.UnavailableMarker().activeSelf());
    EXPECT_FALSE(scene.pit->_disableEntrance->gameObject().activeSelf());

    Ball& late = scene.Drop(kAboveMouth);
    EXPECT_FALSE(PitStopScene::TakenIn(late)) << "the free entry is gone with the offer";
    EXPECT_FALSE(scene.Mouth().addShown);
    EXPECT_EQ(Prefs().GetString(SettingsKeys::UsedPitStop, ""), "");
}

TEST(PitStop, AnOpenPipeStaysOpenWhenBallsRollPastItsMouth)
{
    PitStopScene scene(Config(false, false, true), AdsPolicy::None);
    ASSERT_TRUE(PitStopScene::TakenIn(scene.Drop(kAboveMouth)));
    Ball& by = scene.Drop(kPastMouth);
    EXPECT_FALSE(PitStopScene::TakenIn(by));
    EXPECT_FALSE(scene.pit->Ignored);
    EXPECT_TRUE(PitStopScene::TakenIn(scene.Drop(kAboveMouth)));
}

TEST(PitStop, ABallTakenInAsItLeavesTheBucketComesOutFree)
{
    PitStopScene scene(Config(false, false, true), AdsPolicy::None);
    // The first bucket pushed all the way right: its spout lets balls go just above the mouth.
    GameObject& cup = scene.engine.Instantiation(BuildBallBucket, {kAboveMouth.x, kAboveMouth.y + 3.6f, 0});
    BallBucket& bucket = *cup.GetComponent<BallBucket>();
    bucket.Init(3, 3);
    scene.Frame();
    Ball& ball = *scene.Spawn(1, cup.transform().position()).front();
    bucket.RemoveBall(ball, 1);
    ASSERT_TRUE(scene.RunUntil([&] { return PitStopScene::TakenIn(ball); }, 1));
    // The bucket moves on; the ball is no longer its to carry.
    cup.transform().SetPosition({-4, kAboveMouth.y + 3.6f, 0});
    ASSERT_TRUE(scene.RunUntilPipeEmpty());
    EXPECT_EQ(ball.transform().parent(), nullptr);
    EXPECT_TRUE(ball.gameObject().activeSelf());
    EXPECT_EQ(ball.m_Rigidbody->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_LT(ball.transform().position().x, kPitStop.x - 1.1f);
    EXPECT_GT(ball.transform().position().x, kPitStop.x - 3.5f)
        << "out of the pipe's outlet, not with the bucket";
}

TEST(PitStop, ABallRecycledDuringItsAdvertIsNotTakenIn)
{
    for (const bool recycled : {true, false}) {
        SCOPED_TRACE(recycled ? "recycled" : "still in play");
        // In a window the advert stays up until its close control: the game goes on meanwhile.
        PitStopScene scene(Config(true, false, false), AdsPolicy::Grant, true);
        Ball& ball = *scene.Spawn(1, kAboveMouth).front();
        ASSERT_TRUE(scene.RunUntil([&] { return scene.sdk->advert().IsOpen(); }, 2));
        ball.m_Rigidbody->SetGravityScale(0); // held where it is, so only its identity matters
        ball.m_Rigidbody->SetVelocity({0, 0});
        if (recycled) {
            // Caught somewhere and handed out again as a new ball (the pool reuses it at once).
            scene.balls->RemoveBall(ball);
            Ball& again = *scene.Spawn(1, {0, -40, 0}).front();
            ASSERT_EQ(&again, &ball);
            again.m_Rigidbody->SetGravityScale(0);
        }
        scene.RunFor(StandInAdvert::kCountdownSeconds + 0.1);
        ASSERT_TRUE(scene.sdk->advert().Close());
        scene.Frames(3);
        ASSERT_EQ(scene.sdk->Adverts().size(), 1u);
        EXPECT_TRUE(scene.sdk->Adverts()[0].success);
        EXPECT_EQ(PitStopScene::TakenIn(ball), !recycled);
        EXPECT_EQ(scene.pit->BallsInPipe(), recycled ? 0 : 1);
        if (recycled) {
            EXPECT_NEAR(ball.transform().position().y, -40, 0.01f) << "left where the new ball is";
        }
        EXPECT_EQ(Prefs().GetString(SettingsKeys::UsedPitStop, ""), recycled ? "" : "true");
        EXPECT_TRUE(scene.Mouth().addShown) << "the advert used up the offer either way";
    }
}

TEST(PitStop, ABallComesOutMultipliedAndTheStarIsCollectedOnce)
{
    struct Case {
        PitStopConfig config;
        AdsPolicy ads;
    };
    PitStopConfig custom = Config(false, false, true);
    custom.MultiplierValue = 4;
    custom.StarAmount = 3;
    // The record's defaults with only Enabled set: an interstitial opens it, X10, 2 stars.
    for (const Case& c :
         {Case{Config(false, true, false), AdsPolicy::Grant}, Case{custom, AdsPolicy::None}}) {
        const int k = c.config.MultiplierValue;
        SCOPED_TRACE("X" + std::to_string(k));
        PitStopScene scene(c.config, c.ads);
        EXPECT_EQ(scene.pit->_multiplier->DisplayedText(), "X" + std::to_string(k));
        PitStopStarCollectible& star = *scene.pit->_stars.front().Get();
        EXPECT_EQ(star.StarAmount, c.config.StarAmount);

        Ball& ball = scene.Drop(kAboveMouth);
        ASSERT_TRUE(PitStopScene::TakenIn(ball));
        // Out of sight for a second on the way in.
        scene.RunFor(PitStopController::kHiddenSeconds - 0.1);
        EXPECT_TRUE(PitStopScene::TakenIn(ball));
        ASSERT_TRUE(scene.RunUntilPipeEmpty());
        // The ball and its k copies, each worth one, all came out on the level's side of the pipe.
        EXPECT_EQ(scene.game->NbActiveBall, 1 + k);
        EXPECT_EQ(scene.game->Stats.pitStopBalls, 1 + k);
        int out = 0, worth = 0;
        scene.balls->m_Pool->ForEachEnabled([&](Ball& b) {
            EXPECT_TRUE(b.gameObject().activeSelf());
            EXPECT_LT(b.transform().position().x, kPitStop.x - 1.1f) << "outside the pipe, in the level";
            EXPECT_LT(b.transform().position().y, kPitStop.y - 1.0f);
            ++out;
            worth += b.BallValue();
        });
        EXPECT_EQ(out, 1 + k);
        EXPECT_EQ(worth, 1 + k);
        EXPECT_FALSE(star.gameObject().activeSelf());
        EXPECT_EQ(scene.stars->CumulatedStars(), c.config.StarAmount);
        EXPECT_EQ(scene.game->m_extraStarsCollected, c.config.StarAmount);

        // The next ball finds the star gone.
        ASSERT_TRUE(PitStopScene::TakenIn(scene.Drop(kAboveMouth)));
        ASSERT_TRUE(scene.RunUntilPipeEmpty());
        EXPECT_EQ(scene.game->Stats.pitStopBalls, 2 * (1 + k));
        EXPECT_EQ(scene.stars->CumulatedStars(), c.config.StarAmount);
        EXPECT_EQ(scene.game->m_extraStarsCollected, c.config.StarAmount);
    }
}

TEST(PitStop, TheStoppedBallWatchWaitsForTheBallsInThePipe)
{
    PitStopConfig config = Config(false, false, true);
    config.MultiplierValue = 2;
    PitStopScene scene(config, AdsPolicy::None);
    GameManager& game = *scene.game;
    // On the last step, so that the watch ends the level when it fires.
    game.m_NbrStep = 1;
    game.m_CurrentStep = 0;

    Ball& ball = scene.Drop(kAboveMouth);
    ASSERT_TRUE(PitStopScene::TakenIn(ball));
    // The last ball reached a bucket well over a second ago and nothing in sight moves.
    const double armedAt = scene.engine.time().time() - 1.4;
    game.m_WaitingForBalls = true;
    game.m_TimingReceiveBall = armedAt;

    bool watchWouldHaveFired = false;
    double lastInPipe = 0;
    while (scene.pit->BallsInPipe() > 0) {
        ASSERT_LT(scene.engine.time().time(), armedAt + 15);
        const double now = scene.engine.time().time();
        if (now > armedAt + 1.6 && !scene.balls->HasEnabledMovingBall()) watchWouldHaveFired = true;
        EXPECT_TRUE(game.m_WaitingForBalls) << "at " << now - armedAt << " s";
        EXPECT_GT(game.BallWatchHolds(), 0);
        lastInPipe = now;
        scene.Frame();
    }
    EXPECT_TRUE(watchWouldHaveFired) << "the test must reach a moment when only the pipe holds the watch";
    EXPECT_EQ(game.BallWatchHolds(), 0);
    // The balls are back in the level: they get the watch's whole delay from then on.
    EXPECT_TRUE(game.m_WaitingForBalls);
    EXPECT_GE(game.m_TimingReceiveBall, lastInPipe);
}
