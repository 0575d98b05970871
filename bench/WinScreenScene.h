#pragma once
// The win screen on its own, for the benchmarks: a headless 540×960 picture drawn by the software
// renderer, the shipped translations in English, the managers the screen reads, and the screen
// built from its template (with the simulated leaderboard, or in the normal layout without it).
#include "content/TemplatesScreens.h"
#include "core/GameManager.h"
#include "core/GeneralManager.h"
#include "core/MoneyManager.h"
#include "core/StarManager.h"
#include "meta/LeaderboardContentModule.h"
#include "meta/LeaderboardManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"
#include "platform/tween/TweenManager.h"
#include "views/Localization.h"
#include "views/LocalizationModule.h"
#include "views/WinView.h"

#include <filesystem>
#include <memory>

namespace bc::bench {

inline constexpr float kWinScreenFrame = 1.0f / 60.0f;

class WinScreenScene {
public:
    explicit WinScreenScene(bool withLeaderboard)
    {
        DisplayOptions o;
        o.headless = true;
        o.width = 540;
        o.height = 960;
        display = Display::Create(o);
        if (!display) return;
        const std::filesystem::path assets(BALLCASCADE_ASSETS_DIR);
        LeaderboardContentResult board;
        if (withLeaderboard) {
            board = LoadLeaderboardContent(assets / "leaderboard.json");
            if (!board.content) return;
        }
        engine = std::make_unique<Engine>();
        engine->AddModule<TweenManager>();
        renderer = &engine->AddModule<Renderer>(*engine, *display);
        engine->AddModule<LocalizationModule>(LoadLocalizationPool(assets / "translations.json").pool, "EN");
        if (withLeaderboard) engine->AddModule<LeaderboardContentModule>(board.content);
        engine->CreateObject("Localization").AddComponent<Localization>();
        GameObject& cam = engine->CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<Camera>().backgroundColor = Color::Hex(0x22355A);
        GameObject& managers = engine->CreateObject("Managers");
        managers.AddComponent<GeneralManager>();
        game = &managers.AddComponent<GameManager>();
        managers.AddComponent<StarManager>();
        managers.AddComponent<MoneyManager>();
        engine->Instantiation(BuildWinView, {}, 0, nullptr, "WinView");
        if (withLeaderboard)
            leaderboard = &engine->CreateObject("Leaderboard").AddComponent<LeaderboardManager>();
        engine->Frame(kWinScreenFrame);
    }
    ~WinScreenScene() { engine.reset(); }
    WinScreenScene(const WinScreenScene&) = delete;
    WinScreenScene& operator=(const WinScreenScene&) = delete;

    /// Built: the display opened (and the leaderboard content loaded when asked for).
    [[nodiscard]] bool built() const { return engine != nullptr; }

    LogCapture quiet;
    std::unique_ptr<Display> display;
    std::unique_ptr<Engine> engine;
    Renderer* renderer = nullptr;
    GameManager* game = nullptr;
    LeaderboardManager* leaderboard = nullptr;
};

} // namespace bc::bench
