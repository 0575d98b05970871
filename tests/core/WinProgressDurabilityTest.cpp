#include "core/GameManager.h"
#include "core/GeneralManager.h"
#include "core/MoneyManager.h"
#include "core/SettingsKeys.h"
#include "core/StarManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"
#include "views/MenuManager.h"
#include "views/WinView.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

using namespace bc;

namespace {

constexpr float kFrame = 1.0f / 60;

/// Where the child is killed along the end of a level won with 250 counted balls.
enum class KillPoint {
    AfterAReportFrame,   // the final bucket reported two stars' worth, the level goes on
    InsideTheWinFrame,   // the win happened, its frame never reached its end
    AfterTheWinFrame,    // the win's frame ended, the result flow still waits to level up
    AfterTheFlowLevelUp, // the win screen showed and moved the flow on to the next level
};

struct Outcome {
    int level;
    int stars;
    int scoreCumulated;
};

/// Plays the end of level 1 in a child process on a file store, kills it with SIGKILL at `kill`,
/// and reads back what the file kept.
Outcome KillAt(KillPoint kill)
{
    const auto dir = std::filesystem::temp_directory_path() /
                     ("bc-winkill-" + std::to_string(::getpid()) + "-" + std::to_string(int(kill)));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto db = dir / "settings.db";
    {
        SettingsStore store(db);
        store.SetInt(SettingsKeys::Level, 1);
        store.SetInt(SettingsKeys::CumulatedStars, 10);
    }
    const pid_t child = fork();
    if (child == 0) {
        LogCapture quiet;
        Engine engine(std::make_unique<SettingsStore>(db));
        GameObject& m = engine.CreateObject("Managers");
        GeneralManager& general = m.AddComponent<GeneralManager>();
        GameManager& game = m.AddComponent<GameManager>();
        m.AddComponent<StarManager>();
        m.AddComponent<MoneyManager>();
        m.AddComponent<WinView>();
        m.AddComponent<MenuManager>();
        engine.Frame(kFrame); // menu entered, stars read
        game.UpdateGoal(0);
        game.m_NbrStep = 1;
        game.m_CurrentStep = 0;
        general.StartGame();
        game.NbActiveBall = 1000;
        game.FinalCollectBall(nullptr, 0, 250, 250, false);
        game.FinalCollectBall(nullptr, 0, 250, 250, false);
        engine.Frame(kFrame);
        if (kill == KillPoint::AfterAReportFrame) raise(SIGKILL);
        game.EndGame();
        if (general.m_GameState != GameStateList::win) _exit(3);
        if (kill == KillPoint::InsideTheWinFrame) raise(SIGKILL);
        engine.Frame(kFrame);
        if (kill == KillPoint::AfterTheWinFrame) raise(SIGKILL);
        for (int i = 0; i < 150; ++i) // past the flow's pause of real time, to the win screen
            engine.Frame(kFrame);
        if (general.LevelShown() != 2) _exit(5); // the win screen never moved the flow on
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the child ended on its own with " << WEXITSTATUS(status);
    SettingsStore store(db);
    Outcome out{store.GetInt(SettingsKeys::Level, -1), store.GetInt(SettingsKeys::CumulatedStars, -1),
                store.GetInt(SettingsKeys::ScoreCumulated, 0)};
    std::filesystem::remove_all(dir);
    return out;
}

} // namespace

// A kill at any moment keeps a win's level, stars and score total together, or none of them: the
// level never stays behind stars already counted (which would let the same level pay twice).
TEST(WinProgress, AKillKeepsAllOfTheWinOrNoneOfIt)
{
    struct Case {
        KillPoint kill;
        const char* name;
        Outcome expected;
    };
    const Case cases[] = {
        {KillPoint::AfterAReportFrame, "after a report's frame", {1, 10, 0}},
        {KillPoint::InsideTheWinFrame, "inside the win's frame", {1, 10, 0}},
        {KillPoint::AfterTheWinFrame, "after the win's frame", {2, 13, 250}},
        {KillPoint::AfterTheFlowLevelUp, "after the flow's level-up", {2, 13, 250}},
    };
    for (const Case& c : cases) {
        const Outcome got = KillAt(c.kill);
        EXPECT_EQ(got.level, c.expected.level) << c.name;
        EXPECT_EQ(got.stars, c.expected.stars) << c.name;
        EXPECT_EQ(got.scoreCumulated, c.expected.scoreCumulated) << c.name;
    }
}

// The level number shown stays the one played until the result flow moves on, and the flow's
// level-up after a win does not add a second level.
TEST(WinProgress, TheScreensShowTheLevelPlayedUntilTheFlowMovesOn)
{
    Engine engine;
    GameObject& m = engine.CreateObject("Managers");
    GeneralManager& general = m.AddComponent<GeneralManager>();
    GameManager& game = m.AddComponent<GameManager>();
    m.AddComponent<StarManager>();
    m.AddComponent<MoneyManager>();
    engine.settings().SetInt(SettingsKeys::Level, 4);
    engine.Frame(kFrame);
    game.UpdateGoal(0);
    general.StartGame();
    game.NbActiveBall = 1000;
    game.FinalCollectBall(nullptr, 0, 60, 60, false);
    game.EndGame();
    ASSERT_EQ(general.m_GameState, GameStateList::win);
    EXPECT_EQ(engine.settings().GetInt(SettingsKeys::Level), 5) << "stored with the win";
    EXPECT_EQ(general.LevelShown(), 4);
    general.LevelUp();
    EXPECT_EQ(engine.settings().GetInt(SettingsKeys::Level), 5);
    EXPECT_EQ(general.LevelShown(), 5);
    general.LevelUp(); // a level-up with no win behind it still moves on
    EXPECT_EQ(engine.settings().GetInt(SettingsKeys::Level), 6);
}

// Held stars reach the store with the level's result: at a loss as they were shown, and a prize
// won meanwhile is stored at once without the held ones.
TEST(WinProgress, HeldStarsAreStoredWithTheResult)
{
    Engine engine;
    GameObject& m = engine.CreateObject("Managers");
    GeneralManager& general = m.AddComponent<GeneralManager>();
    GameManager& game = m.AddComponent<GameManager>();
    StarManager& stars = m.AddComponent<StarManager>();
    m.AddComponent<MoneyManager>();
    engine.settings().SetInt(SettingsKeys::CumulatedStars, 10);
    engine.Frame(kFrame);
    game.UpdateGoal(0);
    general.StartGame();
    game.NbActiveBall = 1000;
    game.FinalCollectBall(nullptr, 0, 60, 60, false);
    EXPECT_EQ(stars.CumulatedStars(), 11);
    EXPECT_EQ(engine.settings().GetInt(SettingsKeys::CumulatedStars), 10);
    general.m_GameState = GameStateList::paused;
    game.FinalCollectBall(nullptr, 0, 130, 130, false);
    EXPECT_EQ(engine.settings().GetInt(SettingsKeys::CumulatedStars), 10) << "held while paused too";
    general.m_GameState = GameStateList::playing;
    stars.AddStar(3); // a prize
    EXPECT_EQ(stars.CumulatedStars(), 15);
    EXPECT_EQ(engine.settings().GetInt(SettingsKeys::CumulatedStars), 13);
    game.GameLose();
    ASSERT_EQ(general.m_GameState, GameStateList::lose);
    EXPECT_EQ(engine.settings().GetInt(SettingsKeys::CumulatedStars), 15);
    EXPECT_FALSE(stars.HasHeldStars());
    EXPECT_EQ(engine.settings().GetInt(SettingsKeys::Level), 1) << "a loss replays the level";
}
