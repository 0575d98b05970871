// What the in-game display costs a frame: a level of the default content, played by the autoplayer
// until the final bucket holds a partial score, then held still (time scale 0, so nothing moves
// and every frame draws the same picture) and drawn at 540×960 by the software renderer. The
// display shows everything it can at once: coins, title, score, gauge with a star, the
// congratulation, the score multiplier and the fever gauge. The same frame is measured with the
// display and without it; the difference is the display's cost.
#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "core/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"
#include "views/FeverEndingView.h"
#include "views/InGameView.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

using namespace bc;

namespace {

class HeldLevel {
public:
    HeldLevel()
    {
        m_data = std::filesystem::temp_directory_path() / ("bc-bench-ingame-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_data);
        Log::SetVerbose(false);
        Random::InitState(7);
        DisplayOptions d;
        d.headless = true;
        d.width = 540;
        d.height = 960;
        display = Display::Create(d);
        engine = std::make_unique<Engine>();
        AppOptions options;
        options.headless = true;
        options.autoplay = true;
        options.levels = 1;
        if (!display || SetUpGameEngine(*engine, options, *display, m_data) != 0) return;
        engine->LoadSceneImmediate("launcher_01");
        for (int i = 0; i < 60 * 120 && GameManager::Score < 80; ++i)
            engine->Frame(1.0f / 60.0f);
        view = InGameView::Instance();
        if (!view || GameManager::Score < 80) return;
        if (GameObject* player = engine->Find("Autoplay")) player->SetActive(false);
        view->ShowCongrats(0.9f);
        view->ShowScoreMult(2);
        if (FeverEndingView* fever = FeverEndingView::Instance()) {
            fever->Show();
            fever->UpdateJauge(0.6f);
        }
        for (int i = 0; i < 30; ++i) // the pop-ins over, every text laid out and cached
            engine->Frame(1.0f / 60.0f);
        engine->time().setTimeScale(0);
        renderer = engine->GetModule<Renderer>();
        renderer->drawOnlyForScreenshots = false;
        for (int i = 0; i < 5; ++i)
            engine->Frame(1.0f / 60.0f);
        ready = true;
    }
    ~HeldLevel()
    {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_data, ec);
    }
    /// The whole interface of the display (its canvas), on or off.
    void ShowDisplay(bool on)
    {
        if (GameObject* canvas = view ? view->gameObject().parent() : nullptr) canvas->SetActive(on);
        engine->Frame(1.0f / 60.0f);
    }

    std::unique_ptr<Display> display;
    std::unique_ptr<Engine> engine;
    InGameView* view = nullptr;
    Renderer* renderer = nullptr;
    bool ready = false;

private:
    std::filesystem::path m_data;
};

HeldLevel& Level()
{
    static HeldLevel level;
    return level;
}

void Measure(benchmark::State& state, bool withDisplay)
{
    HeldLevel& level = Level();
    if (!level.ready) {
        state.SkipWithError("the level did not reach a partial score");
        return;
    }
    level.ShowDisplay(withDisplay);
    for (auto _ : state)
        level.engine->Frame(1.0f / 60.0f);
    const RenderStats& s = level.renderer->stats();
    state.counters["score"] = GameManager::Score;
    state.counters["polygons"] = double(s.device.polygons);
    state.counters["bitmaps"] = double(s.device.bitmaps);
}

void BM_HeldLevelFrameWithInGameDisplay(benchmark::State& state)
{
    Measure(state, true);
}
void BM_HeldLevelFrameWithoutInGameDisplay(benchmark::State& state)
{
    Measure(state, false);
}

} // namespace

BENCHMARK(BM_HeldLevelFrameWithInGameDisplay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeldLevelFrameWithoutInGameDisplay)->Unit(benchmark::kMillisecond);
