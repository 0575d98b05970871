/*
 * Runs the game's own start-up without the real command line and inspects the engine afterwards.
 * The fixture takes an engine from the start-up scene into the game scene, and the tests then read
 * its modules and scene objects and load the game scene again to see what survives. The last test
 * sets the engine up by hand, because it also needs a windowed display. Tests that start several
 * engines reset the remote configuration before each, since it is held in statics that outlive an
 * engine.
 */
#include "app/GameApp.h"

#include "core/DebugOptions.h"
#include "core/RemoteConfigLoader.h"
#include "core/SettingsKeys.h"
#include "device/AutoQuality.h"
#include "device/SoundManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/debug/DebugPanel.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "support/AppRun.h"
#include "support/SdkTestSupport.h"
#include "tools/LiveReload.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace bc {
namespace {

namespace q = Tasbrin::Analysis::Optimization;

// The game set up as the application sets it up, headless, from the start-up scene on.
class GameAppRun : public ::testing::Test {
protected:
    /// Sets the engine up as the application does, then runs the start-up scene until the game scene
    /// has been loaded and has played for a second.
    /// `remoteJson` is what --remote-config reads; `switchSon` the stored sound switch (-1: none).
    void Run(Engine& engine, const std::string& remoteJson, int switchSon)
    {
        // A fatal failure inside Start ends this function before time is advanced on a half-built
        // engine. With -1 the key is left unset, which lets a case cover a player who has no
        // stored choice.
        ASSERT_NO_FATAL_FAILURE(m_app.Start(engine, {}, remoteJson, [switchSon](Engine& e) {
            if (switchSon >= 0) e.settings().SetInt(SettingsKeys::SwitchSon, switchSon);
        }));
        test::RunFor(engine, 1.0);
    }

private:
    test::AppRun m_app;
};

TEST_F(GameAppRun, TheRemoteAmbientSoundsSwitchAndTheSoundSettingDecideTheAmbiance)
{
    // Both switches must be on for the ambiance to play, and a sound switch that was never stored
    // counts as on: the first row plays with -1, the third is silent with 0.
    struct Case {
        const char* remote;
        int switchSon;
        bool plays;
    };
    const Case cases[] = {
        {R"({"LaunchOpsTestsConfig": {"AmbientSounds": true}})", -1, true},
        {R"({"LaunchOpsTestsConfig": {"AmbientSounds": true}})", 1, true},
        {R"({"LaunchOpsTestsConfig": {"AmbientSounds": true}})", 0, false},
        {R"({"LaunchOpsTestsConfig": {"AmbientSounds": false}})", 1, false},
        {"{}", -1, false}, // the record's default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.remote << " switchSon " << c.switchSon);
        RemoteConfigLoader::ResetStatics();
        Engine engine;
        Run(engine, c.remote, c.switchSon);
        const AudioSystem& audio = *engine.GetModule<AudioSystem>();
        EXPECT_EQ(audio.IsAmbiancePlaying(), c.plays);
        // The count tells more than the playing state: 0 means the clip was not started at all,
        // not that it was started and then stopped.
        EXPECT_EQ(audio.PlayCount(ClipId::Ambiance), c.plays ? 1u : 0u);

        // A reload of the game scene neither restarts nor stops it.
        engine.LoadSceneImmediate("game_01");
        test::RunFor(engine, 0.5);
        EXPECT_EQ(audio.IsAmbiancePlaying(), c.plays);
        EXPECT_EQ(audio.PlayCount(ClipId::Ambiance), c.plays ? 1u : 0u);
    }
}

TEST_F(GameAppRun, HeadlessRunsUseTheMidQualityLevelAndCameraDistanceInEveryLoadedScene)
{
    Engine engine;
    Run(engine, "{}", -1);
    EXPECT_EQ(engine.qualityLevel, 2);
    // The first pass checks the scene Run left behind, the second the one loaded at the end of the
    // first pass.
    for (int load = 0; load < 2; ++load) {
        const std::vector<Camera*> cameras = engine.FindObjectsOfType<Camera>();
        ASSERT_FALSE(cameras.empty());
        for (const Camera* camera : cameras)
            EXPECT_EQ(camera->GetFarClipPlane(), q::AutoQuality::MidDistance) << "load " << load;
        engine.LoadSceneImmediate("game_01");
    }
}

TEST_F(GameAppRun, OnlyAWindowedRunHasTheDebugPanelItsToolsAndTheLiveReload)
{
    for (const bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "windowed");
        RemoteConfigLoader::ResetStatics();
        // Declared before the engine, so it is destroyed after the engine that was set up with it.
        const std::unique_ptr<Display> display = Display::Create(DisplayOptions{.headless = headless});
        ASSERT_NE(display, nullptr);
        Engine engine;
        AppOptions options;
        options.headless = headless;
        const test::TempFile data(".windowed-data");
        ASSERT_EQ(SetUpGameEngine(engine, options, *display, data.Path()), 0);
        EXPECT_EQ(engine.GetModule<DebugPanel>() != nullptr, !headless);
        EXPECT_EQ(engine.GetModule<LiveReload>() != nullptr, !headless);
        engine.LoadSceneImmediate("launcher_01");
        ASSERT_TRUE(test::RunUntil(
            engine, [&] { return engine.ActiveSceneName() == "game_01"; }, 5.0));
        for (int load = 0; load < 2; ++load) {
            engine.LoadScene("game_01");
            test::RunFor(engine, 0.2);
        }
        // The game scene has been loaded three times by now, so a count of 1 shows that later
        // loads add no second copy.
        EXPECT_EQ(engine.FindObjectsOfType<DebugOptions>().size(), headless ? 0u : 1u)
            << "made once, kept across loads";
        if (!headless) {
            // Guarded because a headless engine has no such module and the pointer would be null.
            EXPECT_GE(engine.GetModule<DebugPanel>()->Sections().size(), 5u);
        }
        // The engine is shut down before its data folder is deleted. The error code overload keeps
        // a failed clean-up from throwing.
        engine.Shutdown();
        std::error_code ec;
        std::filesystem::remove_all(data.Path(), ec);
    }
}

} // namespace
} // namespace bc
