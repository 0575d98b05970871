#pragma once
// The game set up on a fresh engine as the application sets it up, headless, from the start-up scene
// to the game scene. The process-wide values the set-up changes are put back when it goes.
#include "app/GameApp.h"
#include "core/RemoteConfigLoader.h"
#include "device/AutoQuality.h"
#include "device/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/render/Display.h"
#include "support/SdkTestSupport.h"
#include "support/TestScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace bc::test {

class AppRun {
public:
    AppRun() { RemoteConfigLoader::ResetStatics(); }
    ~AppRun()
    {
        RemoteConfigLoader::ResetStatics();
        Tasbrin::Analysis::Optimization::AutoQuality::ClearOverride();
        Tasbrin::Analysis::Optimization::AutoQuality::DeviceQuality =
            Tasbrin::Analysis::Optimization::DeviceRank::VERY_LOW_END;
        SoundManager::isOn = false;
        std::error_code ec;
        std::filesystem::remove_all(m_data.Path(), ec);
    }
    AppRun(const AppRun&) = delete;
    AppRun& operator=(const AppRun&) = delete;

    /// Sets the engine up with `options` (made headless, reading `remoteJson` as --remote-config; with
    /// none, the options' own remote configuration), runs `beforeStart` (stored settings and the like),
    /// then the start-up scene until "game_01" is loaded.
    /// Use it inside ASSERT_NO_FATAL_FAILURE: it stops the test when the set-up or the load fails.
    void Start(Engine& engine, AppOptions options, const std::optional<std::string>& remoteJson = "{}",
               const std::function<void(Engine&)>& beforeStart = {})
    {
        ASSERT_NE(display, nullptr);
        TempFile remote(".json", remoteJson.value_or(""));
        std::filesystem::create_directories(m_data.Path());
        options.headless = true;
        if (remoteJson) options.remoteConfigPath = remote.Path().string();
        ASSERT_EQ(SetUpGameEngine(engine, options, *display, m_data.Path()), 0);
        m_quality =
            Tasbrin::Analysis::Optimization::AutoQuality::AssessQuality(engine); // as the application does
        if (beforeStart) beforeStart(engine);
        engine.LoadSceneImmediate("launcher_01");
        const auto gameLoaded = [&] { return engine.ActiveSceneName() == "game_01"; };
        ASSERT_TRUE(RunUntil(engine, gameLoaded, 5.0));
    }

    /// The picture of a headless run, as the application makes it (540×960).
    std::unique_ptr<Display> display = Display::Create(DisplayOptions{.headless = true});

private:
    TempFile m_data{".data"};
    Connection m_quality; // inert once its engine is gone
};

} // namespace bc::test
