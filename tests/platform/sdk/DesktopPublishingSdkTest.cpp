/*
 * Drives the desktop publishing SDK frame by frame and checks its callbacks, its advert log and
 * what it keeps between instances. Tests start from HeadlessSdkOptions or default options, change
 * the few fields they are about, and then let RunFor or engine.Frame pass time, because
 * completions arrive from later frames and not from the show calls. A later run of the game is
 * imitated by building a second SDK on the same engine. Events are checked both in memory through
 * Events and on disk as JSON lines.
 */
#include "platform/sdk/DesktopPublishingSdk.h"

#include "platform/core/Log.h"
#include "support/SdkTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace bc {
namespace {

using test::AddSdk;
using test::HeadlessSdkOptions;
using test::RunFor;

// The delay is bracketed, not measured: nothing may be raised by 0.15 s and the signal must have
// come by about 0.25 s. The further second shows that it isn't raised again.
TEST(DesktopPublishingSdk, InitFinishesOnceAfterTheDelayOfRealTime)
{
    Engine engine;
    engine.time().setTimeScale(0); // real time, not game time
    auto& sdk = AddSdk(engine);
    int raised = 0;
    Connection c = sdk.OnInitFinished.Subscribe([&] { ++raised; });
    RunFor(engine, 0.15);
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(sdk.IsInitFinished());
    RunFor(engine, 0.1);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(sdk.IsInitFinished());
    RunFor(engine, 1);
    EXPECT_EQ(raised, 1);
}

TEST(DesktopPublishingSdk, InitNeverFinishesWhenToldSo)
{
    Engine engine;
    DesktopSdkOptions o = HeadlessSdkOptions();
    // A negative delay means that initialisation never completes, so the signal must stay silent
    // even after 10 s.
    o.initDelay = -1;
    auto& sdk = AddSdk(engine, o);
    int raised = 0;
    Connection c = sdk.OnInitFinished.Subscribe([&] { ++raised; });
    RunFor(engine, 10);
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(sdk.IsInitFinished());
}

// Every show call completes exactly once, and never inside the call itself.
struct AdCase {
    // The advert behaviour under test; the two flags below are the outcomes expected from it.
    AdsPolicy policy;
    bool interstitialShown;
    // The value the rewarded callback must receive. With Decline the interstitial still counts as
    // shown while the reward is refused, so the two flags differ.
    bool rewardedSuccess;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of AdCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const AdCase& c, std::ostream* os)
{
    *os << (c.policy == AdsPolicy::Grant ? "grant" : c.policy == AdsPolicy::Decline ? "decline" : "none");
}

// Carries no state of its own; TEST_P needs a TestWithParam class to hang the cases on.
class DesktopSdkAds : public ::testing::TestWithParam<AdCase> {};

TEST_P(DesktopSdkAds, HeadlessShowsCompleteOnceByThePolicy)
{
    const AdCase c = GetParam();
    Engine engine;
    DesktopSdkOptions o = HeadlessSdkOptions();
    o.ads = c.policy;
    auto& sdk = AddSdk(engine, o);
    EXPECT_EQ(sdk.IsInterstitialAvailable(), c.policy != AdsPolicy::None);
    EXPECT_EQ(sdk.IsRewardedAvailable(), c.policy != AdsPolicy::None);

    int interstitialDone = 0;
    std::vector<bool> rewarded;
    sdk.ShowInterstitial([&] { ++interstitialDone; }, false, "InGameFS");
    sdk.ShowRewarded([&](bool ok) { rewarded.push_back(ok); }, "RV_PitStop");
    EXPECT_EQ(interstitialDone, 0) << "completion must not run inside the show call";
    EXPECT_TRUE(rewarded.empty());
    // The first frame may deliver the completions; the extra second would expose a callback that
    // runs twice.
    engine.Frame(test::kFrame);
    RunFor(engine, 1);
    EXPECT_EQ(interstitialDone, 1);
    EXPECT_EQ(rewarded, std::vector<bool>{c.rewardedSuccess});
    // Both calls are logged in call order, even under the None policy where nothing is shown, so
    // index 0 is the interstitial and index 1 the rewarded advert.
    ASSERT_EQ(sdk.Adverts().size(), 2u);
    EXPECT_EQ(sdk.Adverts()[0].placement, "InGameFS");
    EXPECT_EQ(sdk.Adverts()[0].shown, c.interstitialShown);
    EXPECT_EQ(sdk.Adverts()[1].success, c.rewardedSuccess);
}

INSTANTIATE_TEST_SUITE_P(Policies, DesktopSdkAds,
                         ::testing::Values(AdCase{AdsPolicy::Grant, true, true},
                                           AdCase{AdsPolicy::Decline, true, false},
                                           AdCase{AdsPolicy::None, false, false}));

// Follows five requests at about 0, 10, 10, 30.5 and 41.5 s. The third skips the pacing check yet
// restarts the pacing time, which is why the fourth is refused.
TEST(DesktopPublishingSdk, InterstitialsArePacedUnlessConditionsAreIgnored)
{
    Engine engine;
    auto& sdk = AddSdk(engine);
    int done = 0;
    const auto count = [&] { ++done; };
    sdk.ShowInterstitial(count);
    RunFor(engine, 10);
    sdk.ShowInterstitial(count);       // 10 s later: paced out
    sdk.ShowInterstitial(count, true); // conditions ignored: shown
    RunFor(engine, 20.5);
    sdk.ShowInterstitial(count); // 30.5 s after the first, only 20.5 after the ignored one
    RunFor(engine, 1);
    ASSERT_EQ(sdk.Adverts().size(), 4u);
    EXPECT_TRUE(sdk.Adverts()[0].shown);
    EXPECT_FALSE(sdk.Adverts()[1].shown);
    EXPECT_TRUE(sdk.Adverts()[2].shown);
    EXPECT_FALSE(sdk.Adverts()[3].shown) << "the ignored show still counts for pacing";
    // Now about 31.5 s have passed since the last advert that was shown. The refusal 11 s ago must
    // not have restarted the wait, or this request would be turned down too.
    RunFor(engine, 10);
    sdk.ShowInterstitial(count);
    RunFor(engine, 0.1);
    EXPECT_TRUE(sdk.Adverts()[4].shown);
    EXPECT_EQ(done, 5) << "refused shows complete too";
}

// With presentAds set, an advert stays open until Close is called instead of completing by itself.
// Time scale 0 proves that the countdown doesn't depend on game time.
TEST(DesktopPublishingSdk, WindowedStandInCountsDownInRealTimeThenCloses)
{
    Engine engine;
    engine.time().setTimeScale(0);
    DesktopSdkOptions o = HeadlessSdkOptions();
    o.presentAds = true;
    auto& sdk = AddSdk(engine, o);

    int done = 0;
    sdk.ShowInterstitial([&] { ++done; });
    ASSERT_TRUE(sdk.advert().IsOpen());
    EXPECT_FALSE(sdk.IsInterstitialAvailable()) << "one advert on screen at a time";
    int refused = 0;
    // Ignoring the conditions lifts the pacing but not the rule of one advert at a time. The
    // refused call still completes, so a waiting caller is never left hanging.
    sdk.ShowInterstitial([&] { ++refused; }, true);
    RunFor(engine, 1);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(sdk.advert().CountdownShown(), 1);
    EXPECT_FALSE(sdk.advert().Close()) << "an interstitial cannot be closed during its countdown";
    // Together with the second above this makes 2.05 s, just past the two-second countdown, with a
    // margin for frame steps.
    RunFor(engine, 1.05);
    EXPECT_TRUE(sdk.advert().CanClose());
    EXPECT_EQ(done, 0) << "the advert waits for its close control";
    EXPECT_TRUE(sdk.advert().Close());
    engine.Frame(test::kFrame);
    EXPECT_EQ(done, 1);

    // A rewarded advert closed early forfeits the reward; watched to the end it grants it.
    std::vector<bool> results;
    // Unlike the interstitial, a rewarded advert accepts Close during its countdown, at the price
    // of a false result.
    sdk.ShowRewarded([&](bool ok) { results.push_back(ok); });
    RunFor(engine, 0.5);
    EXPECT_TRUE(sdk.advert().Close());
    // Requested right after Close with no frame in between, so closing must free the screen at
    // once; otherwise this advert would be refused and the second result would be false.
    sdk.ShowRewarded([&](bool ok) { results.push_back(ok); });
    engine.Frame(test::kFrame);
    RunFor(engine, 2.1);
    EXPECT_TRUE(sdk.advert().Close());
    RunFor(engine, 0.1);
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

TEST(DesktopPublishingSdk, CohortFromFlagElseStoredChoiceElseNone)
{
    Engine engine;
    {
        auto& sdk = AddSdk(engine);
        EXPECT_EQ(sdk.GetCohort(), "");
        sdk.SetPlayerCohort("Tall");
        EXPECT_EQ(sdk.GetCohort(), "Tall");
    }
    // A later run finds the stored choice, unless the command line names a cohort.
    DesktopPublishingSdk stored(engine, HeadlessSdkOptions());
    EXPECT_EQ(stored.GetCohort(), "Tall");
    DesktopSdkOptions o = HeadlessSdkOptions();
    o.cohort = "Short";
    // "Tall" is still stored at this point, so getting "Short" shows that the option outranks the
    // stored choice.
    DesktopPublishingSdk flagged(engine, o);
    EXPECT_EQ(flagged.GetCohort(), "Short");
}

TEST(DesktopPublishingSdk, OffersTheCohortNamesItWasGivenInTheirOrder)
{
    Engine engine;
    DesktopSdkOptions o;
    EXPECT_TRUE(DesktopPublishingSdk(engine, o).GetAbCohortNames().empty());
    o.cohortNames = {"Tall", "Short", "Wide"};
    EXPECT_EQ(DesktopPublishingSdk(engine, o).GetAbCohortNames(),
              (std::vector<std::string>{"Tall", "Short", "Wide"}));
}

TEST(DesktopPublishingSdk, GameCountIsTheGameStartedEventsOfThisInstall)
{
    Engine engine;
    {
        DesktopPublishingSdk sdk(engine, HeadlessSdkOptions());
        // Four events follow but just the two starts count. Both name level "1", so repeated
        // starts of one level are counted separately.
        sdk.SendGameStarted("1");
        sdk.SendGameFinished(false, 12, "1");
        sdk.SendCustomEvent("x");
        sdk.SendGameStarted("1");
        EXPECT_EQ(sdk.GetGameCount(), 2);
    }
    DesktopPublishingSdk again(engine, HeadlessSdkOptions());
    EXPECT_EQ(again.GetGameCount(), 2) << "kept across runs";
    // The count is persistent, whereas the event list belongs to one SDK instance and starts
    // empty.
    EXPECT_TRUE(again.Events().empty());
}

TEST(DesktopPublishingSdk, EventsAreAppendedAsJsonLines)
{
    test::TempFile file(".jsonl");
    Engine engine;
    DesktopSdkOptions o = HeadlessSdkOptions();
    o.analyticsFile = file.Path();
    {
        // The inner scope ends this SDK before the next one opens the same file, as two runs in a
        // row would. Its two lines must survive the third.
        DesktopPublishingSdk sdk(engine, o);
        sdk.SendGameFinished(true, 140, "12", {{"ending_type", std::string("Pachinko")}});
        sdk.SendCustomEvent("skin_select", {{"current_ball", std::string("Red")}}, "custom",
                            {AnalyticsProvider::External2});
    }
    DesktopPublishingSdk(engine, o).SendCustomEvent("Top5000Reached");

    std::ifstream in(file.Path());
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u) << "appended, never rewritten";
    EXPECT_EQ(lines[0]["kind"], "game_finished");
    EXPECT_EQ(lines[0]["level"], "12");
    EXPECT_EQ(lines[0]["score"], 140);
    EXPECT_EQ(lines[0]["completed"], true);
    EXPECT_EQ(lines[0]["properties"]["ending_type"], "Pachinko");
    EXPECT_TRUE(lines[0]["time"].is_string());
    EXPECT_EQ(lines[1]["name"], "skin_select");
    EXPECT_EQ(lines[1]["type"], "custom");
    // Back-ends are written as numbers, External2 as 2. Fields that the call didn't supply are
    // written as null and not left out, as the level and type checks show.
    EXPECT_EQ(lines[1]["backends"], nlohmann::json::array({2}));
    EXPECT_TRUE(lines[1]["level"].is_null());
    EXPECT_TRUE(lines[2]["type"].is_null());
    EXPECT_EQ(lines[2]["backends"], nlohmann::json::array({0, 1, 2})) << "default back-ends are all of them";
}

TEST(DesktopPublishingSdk, AnalyticsFileThatCannotBeWrittenWarnsOnceAndKeepsEvents)
{
    // Declared before the SDK so that warnings from its construction would be counted too.
    LogCapture cap;
    Engine engine;
    DesktopSdkOptions o = HeadlessSdkOptions();
    // Nothing can be created under /proc on Linux, so the write fails whatever rights the test
    // runs with.
    o.analyticsFile = "/proc/no-such-dir/analytics.jsonl";
    DesktopPublishingSdk sdk(engine, o);
    sdk.SendCustomEvent("a");
    sdk.SendCustomEvent("b");
    EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "/proc/no-such-dir/analytics.jsonl"));
    EXPECT_EQ(sdk.Events().size(), 2u);
}

TEST(DesktopPublishingSdk, ConsentBannerOnlyWhereConsentAppliesAndUntilAnswered)
{
    Engine engine;
    DesktopPublishingSdk none(engine, HeadlessSdkOptions());
    // Where consent doesn't apply, the request is ignored and no banner appears.
    none.ShowConsentBanner();
    EXPECT_FALSE(none.IsConsentApplicable());
    EXPECT_FALSE(none.ConsentBannerVisible());

    DesktopSdkOptions o = HeadlessSdkOptions();
    o.consentApplies = true;
    DesktopPublishingSdk sdk(engine, o);
    EXPECT_TRUE(sdk.IsConsentApplicable());
    sdk.ShowConsentBanner();
    EXPECT_TRUE(sdk.ConsentBannerVisible());
    sdk.AnswerConsentBanner();
    // Once answered, the banner refuses to come back, even on an explicit request.
    sdk.ShowConsentBanner();
    EXPECT_FALSE(sdk.ConsentBannerVisible());
    sdk.ShowConsentSettings();
    EXPECT_TRUE(sdk.ConsentScreenVisible()) << "the settings screen stays reachable after the answer";
    EXPECT_FALSE(sdk.IsChinaBuild());
}

TEST(DesktopPublishingSdk, BannerReportsItsHeightOrZeroWithoutAdverts)
{
    // A fresh engine and SDK serve each policy. Comparing the whole vector also checks that the
    // height is reported exactly once, with 0 when there are no adverts.
    for (AdsPolicy policy : {AdsPolicy::Grant, AdsPolicy::None}) {
        Engine engine;
        DesktopSdkOptions o = HeadlessSdkOptions();
        o.ads = policy;
        auto& sdk = AddSdk(engine, o);
        std::vector<float> heights;
        sdk.ShowBanner([&](float h) { heights.push_back(h); });
        RunFor(engine, 0.1);
        EXPECT_EQ(heights,
                  std::vector<float>{policy == AdsPolicy::None ? 0.0f : DesktopPublishingSdk::kBannerHeight});
    }
}

} // namespace
} // namespace bc
