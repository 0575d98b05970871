// Frames of the win screen's leaderboard climbing 10,000 ranks at 540×960 in the software renderer:
// ball pictures flying into the player's row, the rows sliding past it under their mask, the rank
// counting down, the overtaken rows dropping. Each iteration is a whole engine frame (updates,
// tweens, layout, drawing) from the start of the climb on.
#include "WinScreenScene.h"
#include "meta/LeaderBoard.h"
#include "meta/LeaderboardPlayerSlot.h"

#include <benchmark/benchmark.h>

namespace {

using namespace bc;

constexpr float kFrame = bench::kWinScreenFrame;
constexpr int kRanks = 10000;

struct ClimbScreen : bench::WinScreenScene {
    ClimbScreen() : WinScreenScene(true)
    {
        if (!built()) return;
        LeaderboardManager& board = *leaderboard;
        GameManager& level = *game;
        // A straight curve: the level's 10,000 points climb 10,000 ranks, from 10,001 to the top.
        board.m_ProgressionData.m_CumulatedScoreToBeOne = kRanks;
        board.m_ProgressionData.m_ProgressionCurve =
            AnimationCurve::Linear(0, float(kRanks) + 0.5f, float(kRanks), 1);
        level.m_NbrStarsCollected = 3;
        level.m_NbrStarsCollectedBeforeLevel = 42;
        level.m_ScoreCumulatedBefore = 0;
        level.m_ScoreCumulatedAfter = kRanks;
        GameManager::Score = kRanks;
        StarManager::Instance()->SetStar(45);
        WinView::Instance()->Show();
        // The stars fly first (1 s and 0.2 s a star), then the climb starts.
        for (int i = 0; i < 100; ++i)
            engine->Frame(kFrame);
        ready = true;
    }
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
