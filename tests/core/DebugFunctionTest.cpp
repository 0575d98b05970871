/*
 * Covers the two actions of the debug component: wiping the saved data and restarting by key. The
 * first test runs two engines in turn on one database file, so the second sees just what the first
 * left on disk. The second test feeds key events to the input module and counts how often the
 * start-up scene is loaded.
 */
#include "core/DebugFunction.h"

#include "core/Progression.h"
#include "core/SettingsKeys.h"
#include "device/SoundManager.h"
#include "support/SdkTestSupport.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace bc {
namespace {

TEST(DebugFunction, ClearDataThenARestartIsAFreshInstallThatKeepsTheSdksOwnState)
{
    // Declared outside the inner block so that the file outlives the first engine and can be
    // opened by the second.
    test::TempFile db(".db");
    {
        Engine engine(std::make_unique<SettingsStore>(db.Path()));
        DesktopPublishingSdk& sdk = test::AddSdk(engine);
        SettingsStore& s = engine.settings();
        s.SetInt(SettingsKeys::Level, 7);
        s.SetInt(SettingsKeys::CumulatedStars, 12);
        s.SetInt(SettingsKeys::Money, 40);
        s.SetInt(SettingsKeys::SwitchSon, 0);
        s.SetInt(SettingsKeys::BestScore, 300);
        s.SetInt(SettingsKeys::Unlocked("ball_3"), 1);
        // The cohort and the one started game are the SDK's own state. They are written before the
        // wipe, so finding them later shows that it spared them.
        sdk.SetPlayerCohort("AB_NoHand");
        sdk.SendGameStarted("7");
        engine.CreateObject("Debug").AddComponent<DebugFunction>().ClearData();
        for (const auto& [key, value] : s.Values())
            EXPECT_TRUE(key.starts_with(DesktopPublishingSdk::kStoreKeyPrefix)) << key << " is left";
    }
    Engine engine(std::make_unique<SettingsStore>(db.Path()));
    DesktopPublishingSdk& sdk = test::AddSdk(engine);
    GameObject& o = engine.CreateObject("Managers");
    auto& stars = o.AddComponent<StarManager>();
    auto& money = o.AddComponent<MoneyManager>();
    o.AddComponent<SoundManager>();
    // The components are given a frame to start up before their values are checked.
    engine.Frame(test::kFrame);
    EXPECT_EQ(Progression::Level(), 1);
    EXPECT_EQ(stars.CumulatedStars(), 0);
    EXPECT_EQ(money.Money(), 0);
    // Sound was stored as off above, so being on here means that the stored value is gone.
    EXPECT_TRUE(SoundManager::isOn);
    EXPECT_FALSE(engine.settings().HasKey(SettingsKeys::BestScore));
    EXPECT_EQ(sdk.GetCohort(), "AB_NoHand") << "the cohort a tester chose stays";
    EXPECT_EQ(sdk.GetGameCount(), 1);
    // This flag is static and outlives the engine, so it is set back for the tests that follow.
    SoundManager::isOn = false;
}

TEST(DebugFunction, TheKeyLRestartsFromTheStartUpScene)
{
    Engine engine;
    Input& input = engine.AddModule<Input>(engine);
    int launcherLoads = 0;
    engine.RegisterScene("launcher_01", [&](Engine&) { ++launcherLoads; });
    GameObject& tools = engine.CreateObject("Debug");
    tools.AddComponent<DebugFunction>();
    // Loading the launcher scene would otherwise destroy the object that listens for the key.
    tools.DontDestroyOnLoad();
    engine.Frame(test::kFrame);
    for (SDL_Keycode key : {SDLK_k, SDLK_SPACE}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        input.HandleEvent(e);
        engine.Frame(test::kFrame);
    }
    EXPECT_EQ(launcherLoads, 0);
    SDL_Event l{};
    l.type = SDL_KEYDOWN;
    l.key.keysym.sym = SDLK_l;
    input.HandleEvent(l);
    engine.Frame(test::kFrame);
    EXPECT_EQ(launcherLoads, 1);
    EXPECT_EQ(engine.ActiveSceneName(), "launcher_01");
    // No key-up was sent, so the key still counts as held in this frame, and holding it must not
    // load the scene again.
    engine.Frame(test::kFrame);
    EXPECT_EQ(launcherLoads, 1) << "once per press";
}

} // namespace
} // namespace bc
