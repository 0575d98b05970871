// Crossing from one step to the next with the publishing SDK in the scene: the between-steps
// advert, the timed advert of a release, and the stopped-ball watch's waits for the ball manager.
#include "core/CohortNames.h"
#include "core/GameManager.h"
#include "core/RemoteConfigLoader.h"
#include "gameplay/Ball.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/PlayFixture.h"
#include "support/TestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace bc;
using namespace bc::test;

namespace {

using Advert = DesktopPublishingSdk::AdvertRecord;

/// The level controller alone with the desktop SDK; headless, or presenting its stand-in advert
/// that stays open until closed.
struct CrossingScene : TestScene {
    CrossingScene(AdsPolicy ads, bool presentAds) : TestScene(Modules(ads, presentAds))
    {
        TestSceneManagers managers;
        managers.general = true;
        managers.game = true;
        AddManagers(managers);
        Frame(); // the menu is entered
        game->m_NbrStep = 3;
        // The first balls land: the pseudo-step completes straight into step 0, no advert.
        game->NbActiveBall = 3;
        game->CollectBall(nullptr, 3);
    }

    [[nodiscard]] std::vector<Advert> Interstitials() const
    {
        std::vector<Advert> out;
        for (const Advert& a : sdk->Adverts())
            if (a.kind == StandInAdvert::Kind::Interstitial) out.push_back(a);
        return out;
    }
    /// Frames until an interstitial has been asked for (at most `seconds`); the game time then.
    double UntilInterstitialAsked(double seconds)
    {
        const double end = engine.time().time() + seconds;
        while (Interstitials().empty() && engine.time().time() < end)
            Frame();
        return engine.time().time();
    }

private:
    static TestSceneOptions Modules(AdsPolicy ads, bool presentAds)
    {
        TestSceneOptions modules;
        DesktopSdkOptions sdk = HeadlessSdkOptions();
        sdk.ads = ads;
        sdk.presentAds = presentAds;
        modules.sdk = sdk;
        return modules;
    }
};

enum class StepEnd { AllCounted, BallsStopped };

/// Ends step 0 the given way; returns the game time at which the step is over for the controller.
double EndStepZero(CrossingScene& s, StepEnd how)
{
    EXPECT_EQ(s.game->m_CurrentStep, 0);
    if (how == StepEnd::AllCounted) {
        s.game->NbActiveBall = 2;
        s.game->CollectBall(nullptr, 2);
        return s.engine.time().time();
    }
    s.game->NbActiveBall = 5; // three never arrive: the watch ends the step 1.5 s after the last one
    s.game->CollectBall(nullptr, 2);
    return s.engine.time().time() + 1.5;
}

} // namespace

// However the step ends, the next one begins only when the SDK reports the advert over: while the
// stand-in advert stays open nothing moves on, and closing it starts the next step.
TEST(StepCrossing, TheNextStepWaitsForTheEndOfTheBetweenStepsAdvert)
{
    for (const StepEnd how : {StepEnd::AllCounted, StepEnd::BallsStopped}) {
        SCOPED_TRACE(how == StepEnd::AllCounted ? "all balls counted" : "balls stopped");
        CrossingScene s(AdsPolicy::Grant, true);
        ASSERT_TRUE(s.Interstitials().empty()) << "the first balls landing shows no advert";
        int nextSteps = 0;
        Connection c = s.game->OnNextStep.Subscribe([&] { ++nextSteps; });

        const double ended = EndStepZero(s, how);
        const double asked = s.UntilInterstitialAsked(5);
        ASSERT_EQ(s.Interstitials().size(), 1u);
        EXPECT_NEAR(asked - ended, 0.5, 2.5 * kFrame) << "asked half a second after the step ended";
        const Advert advert = s.Interstitials()[0];
        EXPECT_TRUE(advert.shown);
        EXPECT_EQ(advert.placement, "") << "the between-steps advert has no placement name";
        EXPECT_FALSE(advert.ignoreConditions) << "the SDK's pacing applies";

        s.RunFor(6);
        EXPECT_TRUE(s.sdk->advert().IsOpen());
        EXPECT_EQ(s.game->m_CurrentStep, 0) << "no next step while the advert is on screen";
        EXPECT_EQ(nextSteps, 0);

        ASSERT_TRUE(s.sdk->advert().Close());
        s.Frames(2);
        EXPECT_EQ(s.game->m_CurrentStep, 1);
        EXPECT_EQ(nextSteps, 1);
        s.RunFor(3);
        EXPECT_EQ(s.game->m_CurrentStep, 1) << "one advert, one step";
    }
}

// An SDK with no advert to show still reports the advert over, and the level goes on at once.
TEST(StepCrossing, WithNoAdvertToShowTheNextStepFollowsTheDelay)
{
    for (const StepEnd how : {StepEnd::AllCounted, StepEnd::BallsStopped}) {
        SCOPED_TRACE(how == StepEnd::AllCounted ? "all balls counted" : "balls stopped");
        CrossingScene s(AdsPolicy::None, false);
        const double ended = EndStepZero(s, how);
        const double asked = s.UntilInterstitialAsked(5);
        ASSERT_EQ(s.Interstitials().size(), 1u);
        EXPECT_FALSE(s.Interstitials()[0].shown);
        EXPECT_NEAR(asked - ended, 0.5, 2.5 * kFrame);
        s.Frames(2);
        EXPECT_EQ(s.game->m_CurrentStep, 1);
    }
}

// The timed advert of a release: off unless the general record asks for it; FSDuration seconds of
// game time after the latest release started; then as soon as the SDK has an advert, as "InGameFS";
// and it moves no step on.
TEST(StepCrossing, TheTimedAdvertFollowsTheLatestReleaseAndWaitsForAnAdvert)
{
    auto inGameFs = [](const CrossingScene& s) {
        int n = 0;
        for (const Advert& a : s.Interstitials())
            n += a.placement == "InGameFS";
        return n;
    };
    {
        SCOPED_TRACE("off by default");
        CrossingScene s(AdsPolicy::Grant, true);
        s.game->ReleaseStarted();
        s.RunFor(RemoteConfigLoader::GeneralConfig.FSDuration + 3);
        EXPECT_TRUE(s.sdk->Adverts().empty());
        EXPECT_FALSE(s.game->waitToShowFS);
    }
    {
        SCOPED_TRACE("after FSDuration");
        CrossingScene s(AdsPolicy::Grant, true);
        RemoteConfigLoader::GeneralConfig.TimedFS = true;
        RemoteConfigLoader::GeneralConfig.FSDuration = 2;
        s.game->ReleaseStarted();
        s.RunFor(1.9);
        EXPECT_EQ(inGameFs(s), 0);
        s.RunFor(0.15);
        ASSERT_EQ(inGameFs(s), 1);
        EXPECT_TRUE(s.Interstitials()[0].shown);
        EXPECT_FALSE(s.Interstitials()[0].ignoreConditions);
        EXPECT_FALSE(s.game->waitToShowFS) << "cleared once shown";
        s.RunFor(2.1);
        ASSERT_TRUE(s.sdk->advert().Close());
        s.RunFor(1);
        EXPECT_EQ(s.game->m_CurrentStep, 0) << "its end does nothing";
    }
    {
        SCOPED_TRACE("a new release starts the wait again");
        CrossingScene s(AdsPolicy::Grant, true);
        RemoteConfigLoader::GeneralConfig.TimedFS = true;
        RemoteConfigLoader::GeneralConfig.FSDuration = 2;
        s.game->ReleaseStarted();
        s.RunFor(1.5);
        s.game->ReleaseStarted();
        s.RunFor(0.65); // 2.15 s after the first
        EXPECT_EQ(inGameFs(s), 0) << "the first wait was stopped";
        s.RunFor(1.4); // 2.05 s after the second
        EXPECT_EQ(inGameFs(s), 1);
        s.RunFor(3);
        EXPECT_EQ(inGameFs(s), 1);
    }
    {
        SCOPED_TRACE("waits while no advert is available");
        CrossingScene s(AdsPolicy::Grant, true);
        RemoteConfigLoader::GeneralConfig.TimedFS = true;
        RemoteConfigLoader::GeneralConfig.FSDuration = 2;
        s.game->ReleaseStarted();
        s.RunFor(1);
        s.sdk->ShowRewarded([](bool) {}); // another advert on screen: none available
        s.RunFor(2.5);
        EXPECT_EQ(inGameFs(s), 0) << "not asked while none is available";
        EXPECT_TRUE(s.game->waitToShowFS);
        ASSERT_TRUE(s.sdk->advert().Close());
        s.Frames(2);
        ASSERT_EQ(inGameFs(s), 1);
        EXPECT_TRUE(s.Interstitials()[0].shown);
    }
    {
        SCOPED_TRACE("game time");
        CrossingScene s(AdsPolicy::Grant, true);
        RemoteConfigLoader::GeneralConfig.TimedFS = true;
        RemoteConfigLoader::GeneralConfig.FSDuration = 3;
        s.engine.time().setTimeScale(3);
        s.game->ReleaseStarted();
        s.RunFor(0.9);
        EXPECT_EQ(inGameFs(s), 0);
        s.RunFor(0.15);
        EXPECT_EQ(inGameFs(s), 1) << "three seconds of game time in one of real time";
    }
}

namespace {

/// A ball far above a floor: it falls for more than two seconds before it comes to rest.
struct WatchScene : PlayFixture {
    WatchScene() : PlayFixture(Options())
    {
        engine.Build([&] {
            GameObject& floor = engine.CreateObject("Floor");
            floor.transform().SetPosition({0, -40, 0});
            floor.AddComponent<BoxCollider2D>().SetSize({20, 1});
        });
        game->m_NbrStep = 3;
        game->m_CurrentStep = 0;
        game->NbActiveBall = 10;
    }
    static PlayFixtureOptions Options()
    {
        PlayFixtureOptions o;
        o.cronFrequency = 1000; // requests wait until the test serves them
        return o;
    }
    [[nodiscard]] bool Moving() const { return ball && ball->m_Rigidbody->velocity().SqrLength() >= 0.05f; }
    Ball* ball = nullptr;
};

} // namespace

// The watch waits for balls still queued at the ball manager, then — unless the older rules
// apply — for the balls in play to stop moving.
TEST(StepCrossing, TheStoppedBallWatchWaitsForQueuedAndMovingBalls)
{
    for (const char* cohort : {"", CohortNames::PreviousVersion_1_6}) {
        SCOPED_TRACE(*cohort ? cohort : "no cohort");
        const bool oldRules = *cohort != 0;
        WatchScene s;
        s.SetCohort(cohort);
        Ball** out = &s.ball;
        ASSERT_TRUE(s.balls->RequestBall(BallRequest({0, 0, 0}, [out](Ball& b) { *out = &b; })));
        s.game->CollectBall(nullptr, 4); // the watch is armed
        s.RunFor(3);
        EXPECT_EQ(s.game->m_CurrentStep, 0) << "a requested ball is still to come";
        EXPECT_TRUE(s.game->m_WaitingForBalls);

        s.balls->Cron();
        ASSERT_NE(s.ball, nullptr);
        s.RunFor(0.2);
        ASSERT_TRUE(s.Moving());
        if (oldRules) {
            EXPECT_EQ(s.game->m_CurrentStep, 1) << "the older rules do not wait for moving balls";
            EXPECT_GT(s.ball->transform().position().y, -30) << "still falling";
            continue;
        }
        s.RunFor(1.5);
        EXPECT_TRUE(s.Moving());
        EXPECT_EQ(s.game->m_CurrentStep, 0) << "a ball still moves";
        double stoppedAt = -1;
        ASSERT_TRUE(s.RunUntil(
            [&] {
                if (stoppedAt < 0 && !s.Moving()) stoppedAt = s.engine.time().time();
                return s.game->m_CurrentStep == 1;
            },
            10));
        ASSERT_GE(stoppedAt, 0);
        EXPECT_NEAR(s.ball->transform().position().y, -40 + 0.5, 0.6) << "it rests on the floor";
        EXPECT_GE(s.engine.time().time() - stoppedAt, 0.5 - 1e-6) << "then the between-steps delay";
    }
}
