/*
 * Follows the start-up from the launcher scene to the game scene and checks when the remote
 * records are fetched. The loader waits for the SDK to start, or for three seconds of real time if
 * it doesn't, then fills its static records, marks itself loaded and raises OnLoadingFinished; the
 * launcher loads the game after that. The fixture counts those events and notes the time of each
 * game load, so a second fetch or a second load shows up. Start has to run before the launcher
 * scene is loaded.
 */
#include "core/RemoteConfigLoader.h"

#include "core/Launcher.h"
#include "platform/core/Log.h"
#include "platform/device/ScreenSleep.h"
#include "support/SdkTestSupport.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

using test::RunFor;

// The start-up scene as the game builds it, and a game scene that notes when it is loaded.
class RemoteConfigStartup : public ::testing::Test {
protected:
    // The records and the loaded flag are static and outlive the engine, so they are cleared both
    // before and after each test.
    void SetUp() override { RemoteConfigLoader::ResetStatics(); }
    void TearDown() override { RemoteConfigLoader::ResetStatics(); }

    // Prepares an SDK that reads the given JSON and registers both scenes, without loading either.
    // A delay of 0 or more is the time until the SDK has started; a negative one means that it
    // never does.
    void Start(double initDelay, const std::string& remoteJson)
    {
        // Held by the fixture so that the file is there for as long as the SDK may read it.
        m_file = std::make_unique<test::TempFile>(".json", remoteJson);
        DesktopSdkOptions o = test::HeadlessSdkOptions();
        o.initDelay = initDelay;
        o.remoteConfigPath = m_file->Path();
        test::AddSdk(engine, o);
        engine.RegisterScene("launcher_01", [this](Engine& e) {
            e.CreateObject("RemoteConfigLoader").AddComponent<RemoteConfigLoader>();
            e.CreateObject("Launcher").AddComponent<Launcher>();
            // Taken while the scene is built, because the loader's three seconds are measured from
            // its creation.
            loaderCreatedAt = e.time().realtimeSinceStartup();
        });
        engine.RegisterScene("game_01",
                             [this](Engine& e) { gameLoadedAt.push_back(e.time().realtimeSinceStartup()); });
        // The event is static as well, so this one subscription hears every loader a test creates,
        // including those made by a reload.
        m_finished = RemoteConfigLoader::OnLoadingFinished.Subscribe([this] { ++fetches; });
    }

    Engine engine;
    double loaderCreatedAt = -1;
    // One time for each load of the game scene, so the size tells how often it was loaded.
    std::vector<double> gameLoadedAt;
    int fetches = 0;

private:
    std::unique_ptr<test::TempFile> m_file;
    Connection m_finished;
};

// Leaves most fields out on purpose, to show that those keep their defaults.
constexpr const char* kRemote = R"({"PitStopConfig": {"Enabled": true, "MultiplierValue": 4},
                                    "DrawerShopConfig": {"CupPrices": [1, 2]}})";

TEST_F(RemoteConfigStartup, SdkWithinThreeSecondsFetchesOnceAndLoadsTheGameOnce)
{
    Start(0.5, kRemote);
    engine.LoadSceneImmediate("launcher_01");
    EXPECT_FALSE(RemoteConfigLoader::IsLoaded());
    // Well past the three-second delay, which would fetch a second time if it were still running.
    RunFor(engine, 6);
    EXPECT_EQ(fetches, 1) << "the emergency delay must be cancelled by the SDK's event";
    ASSERT_EQ(gameLoadedAt.size(), 1u);
    // The SDK starts at 0.5 s. Two frames are allowed for the fetch and for the scene change that
    // follows it.
    EXPECT_NEAR(gameLoadedAt[0], 0.5, 2 * test::kFrame);
    EXPECT_TRUE(RemoteConfigLoader::IsLoaded());
    EXPECT_TRUE(RemoteConfigLoader::PitStopConfig.Enabled);
    EXPECT_EQ(RemoteConfigLoader::PitStopConfig.MultiplierValue, 4);
    EXPECT_TRUE(RemoteConfigLoader::PitStopConfig.ShowOnFirst)
        << "a field the file leaves out keeps its default";
    EXPECT_EQ(RemoteConfigLoader::DrawerShopConfig.CupPrices, (std::vector<int>{1, 2}));
    EXPECT_EQ(engine.ActiveSceneName(), "game_01");
    EXPECT_NE(engine.FindObjectOfType<RemoteConfigLoader>(), nullptr) << "the loader survives the load";
    EXPECT_NE(engine.FindObjectOfType<Launcher>(), nullptr) << "the launcher survives the load";
    EXPECT_EQ(ScreenSleep::GetTimeout(), ScreenSleep::Timeout::NeverSleep);
}

TEST_F(RemoteConfigStartup, SdkThatNeverAnswersCostsThreeSecondsOfRealTimeAndKeepsDefaults)
{
    Start(-1, kRemote);
    engine.time().setTimeScale(0); // game time stands still: the wait is in real time
    RunFor(engine, 0.5);           // counted from the loader's creation, not from start
    engine.LoadSceneImmediate("launcher_01");
    // 2.9 s after the loader's creation, but 3.4 s after the start of the clock: a wait counted
    // from the start would already have ended.
    RunFor(engine, 2.9);
    EXPECT_TRUE(gameLoadedAt.empty());
    EXPECT_FALSE(RemoteConfigLoader::IsLoaded());
    RunFor(engine, 3);
    EXPECT_EQ(fetches, 1);
    ASSERT_EQ(gameLoadedAt.size(), 1u);
    // The difference of the two times takes out the half second that passed before the scene was
    // loaded.
    EXPECT_NEAR(gameLoadedAt[0] - loaderCreatedAt, 3.0, 2 * test::kFrame);
    EXPECT_FALSE(RemoteConfigLoader::PitStopConfig.Enabled) << "an SDK that never started has only defaults";
    // The file lists two cup prices, so eleven shows that nothing was read from it.
    EXPECT_EQ(RemoteConfigLoader::DrawerShopConfig.CupPrices.size(), 11u);
}

TEST_F(RemoteConfigStartup, MistypedFieldKeepsItsDefault)
{
    // The file is parsed when the SDK is added, inside Start, so the capture has to exist before
    // that call.
    LogCapture cap;
    Start(0, R"({"PitStopConfig": {"Enabled": "yes", "StarAmount": 3}})");
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "PitStopConfig.Enabled should be a bool"));
    engine.LoadSceneImmediate("launcher_01");
    RunFor(engine, 0.1);
    ASSERT_TRUE(RemoteConfigLoader::IsLoaded());
    EXPECT_FALSE(RemoteConfigLoader::PitStopConfig.Enabled);
    EXPECT_EQ(RemoteConfigLoader::PitStopConfig.StarAmount, 3) << "the good field beside it is read";
}

TEST_F(RemoteConfigStartup, LauncherCreatedAfterLoadingLoadsTheGameAtOnce)
{
    Start(0, "{}");
    engine.LoadSceneImmediate("launcher_01");
    RunFor(engine, 0.1);
    ASSERT_TRUE(RemoteConfigLoader::IsLoaded());
    ASSERT_EQ(gameLoadedAt.size(), 1u);

    // OnLoadingFinished has already been raised and is not raised again, as the fetch count shows.
    // A launcher that only waited for the event would wait for ever.
    engine.CreateObject("LateLauncher").AddComponent<Launcher>();
    engine.Frame(test::kFrame);
    EXPECT_EQ(gameLoadedAt.size(), 2u) << "loaded at the end of the frame of its creation";
    EXPECT_EQ(fetches, 1);
}

TEST_F(RemoteConfigStartup, NoSdkAtAllFallsBackToTheEmergencyDelay)
{
    // Start is not used because it would add an SDK; the two scenes are registered by hand
    // instead.
    engine.RegisterScene("launcher_01", [](Engine& e) {
        e.CreateObject("RemoteConfigLoader").AddComponent<RemoteConfigLoader>();
        e.CreateObject("Launcher").AddComponent<Launcher>();
    });
    engine.RegisterScene("game_01",
                         [this](Engine& e) { gameLoadedAt.push_back(e.time().realtimeSinceStartup()); });
    engine.LoadSceneImmediate("launcher_01");
    // Just over three seconds, since nothing but the loader's own delay can end the wait.
    RunFor(engine, 3.1);
    EXPECT_EQ(gameLoadedAt.size(), 1u);
    EXPECT_TRUE(RemoteConfigLoader::IsLoaded());
}

TEST_F(RemoteConfigStartup, EveryFetchedRecordComesFromTheSdk)
{
    // One field of each record the loader fetches, set away from its default.
    Start(0, R"({
        "EndGameSpeedConfig": {"CutOffTime": 2.5},
        "InteractiveObstacleConfig": {"MaxNumberDeletable": 3},
        "PitStopConfig": {"Free": true},
        "LaunchOpsTestsConfig": {"FeverEnding": false},
        "PachinkoEndingConfig": {"UsePachinkoEnding": true},
        "BreakableMysteryPrize": {"StarChance": 7},
        "DrawerShopConfig": {"Enabled": true},
        "BiggerLevelConfig": {"IsEnabled": true},
        "PhysicsSettings": {"MaxBalls": 99}
    })");
    // Set up after the file has been parsed, so it counts what the fetch itself reports.
    LogCapture cap;
    engine.LoadSceneImmediate("launcher_01");
    RunFor(engine, 0.1);
    EXPECT_EQ(cap.Count(LogLevel::Warning), 0);
    EXPECT_FLOAT_EQ(RemoteConfigLoader::EndGameSpeedConfig.CutOffTime, 2.5f);
    EXPECT_EQ(RemoteConfigLoader::InteractiveObstacleConfig.MaxNumberDeletable, 3);
    EXPECT_TRUE(RemoteConfigLoader::PitStopConfig.Free);
    // Two records go by a shorter name in the loader than in the file: LaunchOpsTestsConfig is
    // LaunchOpsTests here, and BreakableMysteryPrize is MysteryPrize.
    EXPECT_FALSE(RemoteConfigLoader::LaunchOpsTests.FeverEnding);
    EXPECT_TRUE(RemoteConfigLoader::PachinkoEndingConfig.UsePachinkoEnding);
    EXPECT_FLOAT_EQ(RemoteConfigLoader::MysteryPrize.StarChance, 7.0f);
    EXPECT_TRUE(RemoteConfigLoader::DrawerShopConfig.Enabled);
    EXPECT_TRUE(RemoteConfigLoader::BiggerLevelConfig.IsEnabled);
    EXPECT_EQ(RemoteConfigLoader::PhysicsSettings.MaxBalls, 99);
}

TEST_F(RemoteConfigStartup, ReloadingTheLauncherSceneKeepsOneLoaderAndFetchesAtOnceFromAStartedSdk)
{
    Start(0, kRemote);
    engine.LoadSceneImmediate("launcher_01");
    RunFor(engine, 0.5);
    ASSERT_EQ(fetches, 1);
    for (int reload = 1; reload <= 3; ++reload) {
        SCOPED_TRACE(testing::Message() << "reload " << reload);
        // Emptied before each reload, so that the 4 found below can only come from a new fetch.
        RemoteConfigLoader::PitStopConfig = {};
        engine.LoadScene("launcher_01");
        engine.Frame(test::kFrame); // loaded at the end of this frame
        EXPECT_FALSE(RemoteConfigLoader::IsLoaded()) << "a new loader starts unloaded";
        engine.Frame(test::kFrame); // its first frame: the SDK started long ago, so it fetches now
        EXPECT_EQ(fetches, 1 + reload);
        EXPECT_EQ(gameLoadedAt.size(), size_t(1 + reload));
        EXPECT_EQ(engine.ActiveSceneName(), "game_01");
        EXPECT_EQ(RemoteConfigLoader::PitStopConfig.MultiplierValue, 4) << "fetched again from the SDK";
        // The loader and the launcher survive a scene change, so each reload meets the pair from
        // the round before. Only one of each may remain.
        EXPECT_EQ(engine.FindObjectsOfType<RemoteConfigLoader>().size(), 1u);
        EXPECT_EQ(engine.FindObjectsOfType<Launcher>().size(), 1u);
    }
    RunFor(engine, 3.5); // no emergency delay of a replaced loader is left to fetch
    // The first start and three reloads, with no late fetch added during the 3.5 s wait.
    EXPECT_EQ(fetches, 4);
    EXPECT_EQ(gameLoadedAt.size(), 4u);
}

TEST_F(RemoteConfigStartup, ReloadBeforeTheSdkHasStartedWaitsForItOnce)
{
    Start(1.0, kRemote);
    engine.LoadSceneImmediate("launcher_01");
    // The first loader is half a second into its wait when the scene is loaded again, so both of
    // its triggers, the SDK's start and the delay, are still ahead.
    RunFor(engine, 0.5);
    engine.LoadScene("launcher_01");
    RunFor(engine, 0.3);
    EXPECT_EQ(fetches, 0);
    EXPECT_TRUE(gameLoadedAt.empty());
    // Runs to about 4.8 s. That covers the SDK's start at 1.0 s, the first loader's delay at 3.0 s
    // and the second loader's at about 3.5 s, so any trigger left over would be counted.
    RunFor(engine, 4);
    EXPECT_EQ(fetches, 1) << "the replaced loader neither fetches on the SDK's word nor at its delay";
    ASSERT_EQ(gameLoadedAt.size(), 1u);
    EXPECT_NEAR(gameLoadedAt[0], 1.0, 2 * test::kFrame);
    EXPECT_EQ(engine.FindObjectsOfType<RemoteConfigLoader>().size(), 1u);
    EXPECT_EQ(engine.FindObjectsOfType<Launcher>().size(), 1u);
}

} // namespace
} // namespace bc
