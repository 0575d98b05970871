// One frame of the win screen at 540×960 in the software renderer, after its star sequence: the
// dimmed background, the totals, the panel with its three stars, score and best score, and the
// continue button, laid out and drawn over a cleared picture (no level behind it). Each iteration
// is a whole engine frame: updates, tweens, layout and drawing.
#include "content/TemplatesScreens.h"
#include "core/GameManager.h"
#include "core/GeneralManager.h"
#include "core/MoneyManager.h"
#include "core/StarManager.h"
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

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using namespace bc;

constexpr float kFrame = 1.0f / 60.0f;

class WinScreen {
public:
    WinScreen()
    {
        DisplayOptions o;
        o.headless = true;
        o.width = 540;
        o.height = 960;
        display = Display::Create(o);
        if (!display) return;
        engine = std::make_unique<Engine>();
        engine->AddModule<TweenManager>();
        renderer = &engine->AddModule<Renderer>(*engine, *display);
        const LocalizationPoolResult texts =
            LoadLocalizationPool(std::filesystem::path(BALLCASCADE_ASSETS_DIR) / "translations.json");
        engine->AddModule<LocalizationModule>(texts.pool, "EN");
        engine->CreateObject("Localization").AddComponent<Localization>();
        GameObject& cam = engine->CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<Camera>().backgroundColor = Color::Hex(0x22355A);
        GameObject& managers = engine->CreateObject("Managers");
        managers.AddComponent<GeneralManager>();
        GameManager& game = managers.AddComponent<GameManager>();
        managers.AddComponent<StarManager>();
        managers.AddComponent<MoneyManager>();
        engine->Instantiation(BuildWinView, {}, 0, nullptr, "WinView");
        engine->Frame(kFrame);
        game.m_NbrStarsCollected = 3;
        game.m_NbrStarsCollectedBeforeLevel = 42;
        game.m_IsBestScore = true;
        GameManager::Score = 243;
        engine->settings().SetInt("BestScore", 243);
        StarManager::Instance()->SetStar(45);
        WinView::Instance()->Show();
        for (int i = 0; i < 5 * 60; ++i) // the stars have flown, the buttons are up
            engine->Frame(kFrame);
    }
    ~WinScreen() { engine.reset(); }

    LogCapture quiet;
    std::unique_ptr<Display> display;
    std::unique_ptr<Engine> engine;
    Renderer* renderer = nullptr;
};

void BM_WinScreenFrame(benchmark::State& state)
{
    WinScreen screen;
    if (!screen.display) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state)
        screen.engine->Frame(kFrame);
    const RenderStats& s = screen.renderer->stats();
    state.counters["polygons"] = double(s.device.polygons);
    state.counters["bitmaps"] = double(s.device.bitmaps);
}
BENCHMARK(BM_WinScreenFrame)->Unit(benchmark::kMillisecond);

} // namespace
