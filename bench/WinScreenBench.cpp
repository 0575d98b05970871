// One frame of the win screen at 540×960 in the software renderer, after its star sequence: the
// dimmed background, the totals, the panel with its three stars, score and best score, and the
// continue button, laid out and drawn over a cleared picture (no level behind it). Each iteration
// is a whole engine frame: updates, tweens, layout and drawing.
#include "WinScreenScene.h"

#include <benchmark/benchmark.h>

namespace {

using namespace bc;

constexpr float kFrame = bench::kWinScreenFrame;

/// The screen after its star sequence: the stars have flown, the buttons are up.
struct WinScreen : bench::WinScreenScene {
    WinScreen() : WinScreenScene(false)
    {
        if (!built()) return;
        game->m_NbrStarsCollected = 3;
        game->m_NbrStarsCollectedBeforeLevel = 42;
        game->m_IsBestScore = true;
        GameManager::Score = 243;
        engine->settings().SetInt("BestScore", 243);
        StarManager::Instance()->SetStar(45);
        WinView::Instance()->Show();
        for (int i = 0; i < 5 * 60; ++i)
            engine->Frame(kFrame);
    }
};

void BM_WinScreenFrame(benchmark::State& state)
{
    WinScreen screen;
    if (!screen.built()) {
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
