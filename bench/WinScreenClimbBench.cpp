// Frames of the win screen's leaderboard climbing 10,000 ranks at 540×960 in the software renderer:
// ball pictures flying into the player's row, the rows sliding past it under their mask, the rank
// counting down, the overtaken rows dropping. Each iteration is a whole engine frame (updates,
// tweens, layout, drawing) from the start of the climb on.
#include "content/TemplatesScreens.h"
#include "core/GameManager.h"
#include "core/GeneralManager.h"
#include "core/MoneyManager.h"
#include "core/StarManager.h"
#include "meta/LeaderBoard.h"
#include "meta/LeaderboardContentModule.h"
#include "meta/LeaderboardManager.h"
#include "meta/LeaderboardPlayerSlot.h"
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
constexpr int kRanks = 10000;

class ClimbScreen {
public:
    ClimbScreen()
    {
        DisplayOptions o;
        o.headless = true;
        o.width = 540;
        o.height = 960;
        display = Display::Create(o);
        if (!display) return;
        const std::filesystem::path assets(BALLCASCADE_ASSETS_DIR);
        const LeaderboardContentResult board = LoadLeaderboardContent(assets / "leaderboard.json");
        if (!board.content) return;
        engine = std::make_unique<Engine>();
        engine->AddModule<TweenManager>();
        renderer = &engine->AddModule<Renderer>(*engine, *display);
        engine->AddModule<LocalizationModule>(LoadLocalizationPool(assets / "translations.json").pool, "EN");
        engine->AddModule<LeaderboardContentModule>(board.content);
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
        LeaderboardManager& leaderboard =
            engine->CreateObject("Leaderboard").AddComponent<LeaderboardManager>();
        engine->Frame(kFrame);
        // A straight curve: the level's 10,000 points climb 10,000 ranks, from 10,001 to the top.
        leaderboard.m_ProgressionData.m_CumulatedScoreToBeOne = kRanks;
        leaderboard.m_ProgressionData.m_ProgressionCurve =
            AnimationCurve::Linear(0, float(kRanks) + 0.5f, float(kRanks), 1);
        game.m_NbrStarsCollected = 3;
        game.m_NbrStarsCollectedBeforeLevel = 42;
        game.m_ScoreCumulatedBefore = 0;
        game.m_ScoreCumulatedAfter = kRanks;
        GameManager::Score = kRanks;
        StarManager::Instance()->SetStar(45);
        WinView::Instance()->Show();
        // The stars fly first (1 s and 0.2 s a star), then the climb starts.
        for (int i = 0; i < 100; ++i)
            engine->Frame(kFrame);
        ready = true;
    }
    ~ClimbScreen() { engine.reset(); }

    LogCapture quiet;
    std::unique_ptr<Display> display;
    std::unique_ptr<Engine> engine;
    Renderer* renderer = nullptr;
    bool ready = false;
};

void BM_WinScreenClimb(benchmark::State& state)
{
    ClimbScreen screen;
    if (!screen.ready) {
        state.SkipWithError("no display or no leaderboard content");
        return;
    }
    for (auto _ : state)
        screen.engine->Frame(kFrame);
    const LeaderBoard* board = LeaderBoard::Instance();
    state.counters["rows"] = board ? double(board->m_BotSlotList.size()) : 0;
    state.counters["rank"] = board && board->m_PlayerSlot ? double(board->m_PlayerSlot->m_Rank) : 0;
    const RenderStats& s = screen.renderer->stats();
    state.counters["polygons"] = double(s.device.polygons);
    state.counters["bitmaps"] = double(s.device.bitmaps);
}
// 4 s of frames: the points, the pictures and the slide from the start of the climb to its end.
BENCHMARK(BM_WinScreenClimb)->Unit(benchmark::kMillisecond)->Iterations(240);

} // namespace
