/*
 * Drives the level accounting by hand: the tests set step and ball counters, report collected or
 * absorbed balls, and check the step, stars, score and game state that follow. A fixture builds a
 * fresh engine with the manager components for each case, and time moves on through its frames of
 * 1/60 s. Results are read from the managers' fields, the stored settings and the static score.
 * Tests of winning or losing start the game first, since the fixture leaves it in the menu.
 */
#include "core/GameManager.h"
#include "core/CohortNames.h"
#include "core/GeneralManager.h"
#include "core/MoneyManager.h"
#include "core/SettingsKeys.h"
#include "core/StarManager.h"
#include "gameplay/Ball.h"
#include "platform/core/Engine.h"
#include "platform/sdk/DesktopPublishingSdk.h"
#include "player/BallBucket.h"

#include <gtest/gtest.h>

using namespace bc;

namespace {

/// The desktop SDK with a fixed cohort.
struct CohortSdk : DesktopPublishingSdk {
    // Options is static because the base class is built from its result, before this object's own
    // part exists.
    explicit CohortSdk(std::string c) : DesktopPublishingSdk(Engine::Current(), Options(std::move(c))) {}
    static DesktopSdkOptions Options(std::string c)
    {
        DesktopSdkOptions o;
        o.cohort = std::move(c);
        return o;
    }
};

struct LevelFixture {
    Engine engine;
    // Both pointers refer to components created in `engine`, so they are of use only as long as
    // the fixture lives.
    GeneralManager* general = nullptr;
    GameManager* game = nullptr;
    explicit LevelFixture(const std::string& cohort = "")
    {
        // The SDK goes in before the managers are created, so the cohort is known by the time the
        // goals are worked out; with an empty cohort the engine keeps its own setup.
        if (!cohort.empty()) engine.AddModuleAs<PublishingSdk, CohortSdk>(cohort);
        GameObject& m = engine.CreateObject("Managers");
        general = &m.AddComponent<GeneralManager>();
        game = &m.AddComponent<GameManager>();
        m.AddComponent<StarManager>();
        m.AddComponent<MoneyManager>();
        engine.Frame(1.0f / 60); // start: menu entered
        game->UpdateGoal(0);
        // Steps count from 0, so three steps make step 2 the last one.
        game->m_NbrStep = 3;
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            engine.Frame(1.0f / 60);
    }
    /// A bare ball: the accounting only counts it.
    Ball& AnyBall() { return engine.CreateObject("ball").AddComponent<Ball>(); }
};

} // namespace

TEST(GameManager, GoalsFollowTheCohort)
{
    struct Case {
        const char* cohort;
        int g1, g2, g3;
    };
    for (const Case c : {Case{"", 50, 125, 200}, Case{CohortNames::StarsThersholds_Easier1, 40, 105, 170},
                         Case{CohortNames::StarsThersholds_Harder1, 50, 175, 300}}) {
        LevelFixture f(c.cohort);
        EXPECT_EQ(f.game->m_GoalStar1, c.g1) << c.cohort;
        EXPECT_EQ(f.game->m_GoalStar2, c.g2) << c.cohort;
        EXPECT_EQ(f.game->m_GoalStar3, c.g3) << c.cohort;
    }
}

TEST(GameManager, ExactlyTheFirstGoalWinsAndOneLessLoses)
{
    for (int score : {50, 49}) {
        LevelFixture f;
        f.general->StartGame();
        f.game->m_CurrentStep = 2;
        // Far more balls than the 50 reported, so the count does not finish the level and EndGame
        // below decides it.
        f.game->NbActiveBall = 1000;
        f.game->FinalCollectBall(nullptr, 0, score, score, false);
        f.game->EndGame();
        EXPECT_EQ(f.general->m_GameState, score >= 50 ? GameStateList::win : GameStateList::lose) << score;
    }
}

TEST(GameManager, OneStarPerReport)
{
    LevelFixture f;
    f.general->StartGame();
    std::vector<std::pair<int, float>> shown;
    f.game->hooks.updateStarDisplay = [&](int k, float r) { shown.emplace_back(k, r); };
    f.game->NbActiveBall = 1000;
    f.game->FinalCollectBall(nullptr, 0, 250, 250, false);
    EXPECT_EQ(f.game->m_NbrStarsCollected, 1) << "a jump past every goal earns one star at that report";
    // The same total again, not 250 more: the ratio checked below is (250 - 50) / 75, about 2.67,
    // where adding would give (500 - 50) / 75 = 6. Each look compares the score with the next goal
    // only, so 250 passes 50, then 125, and the look taken by EndGame passes 200.
    f.game->FinalCollectBall(nullptr, 0, 250, 250, false);
    EXPECT_EQ(f.game->m_NbrStarsCollected, 2);
    EXPECT_EQ(StarManager::Instance()->CumulatedStars(), 2) << "shown after each report";
    EXPECT_FALSE(f.engine.settings().HasKey(SettingsKeys::CumulatedStars)) << "stored only with the result";
    f.game->EndGame();
    EXPECT_EQ(f.game->m_NbrStarsCollected, 3);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_FLOAT_EQ(shown[0].second, 5.0f);                  // 250 / 50
    EXPECT_FLOAT_EQ(shown[1].second, (250.0f - 50) / 75.0f); // against goal 2
    EXPECT_EQ(f.engine.settings().GetInt(SettingsKeys::CumulatedStars), 3)
        << "stored with the win, the star of the last look included";
}

TEST(GameManager, BestScoreEqualIsNotNew)
{
    LevelFixture f;
    f.engine.settings().SetInt(SettingsKeys::BestScore, 80);
    f.engine.settings().SetInt(SettingsKeys::ScoreCumulated, 1000);
    f.general->StartGame();
    f.game->NbActiveBall = 1000;
    // The reduced balls count towards the score: 75 + 5 = 80 ties the stored best without beating
    // it, and the running total grows from 1000 to 1080.
    f.game->BallsReduced = 5;
    f.game->FinalCollectBall(nullptr, 0, 75, 75, false);
    f.game->EndGame();
    ASSERT_EQ(f.general->m_GameState, GameStateList::win);
    EXPECT_FALSE(f.game->m_IsBestScore);
    EXPECT_EQ(f.engine.settings().GetInt(SettingsKeys::BestScore), 80);
    EXPECT_EQ(GameManager::Score, 80);
    EXPECT_EQ(f.engine.settings().GetInt(SettingsKeys::ScoreCumulated), 1080);
}

// A ball still rolling into the final bucket after the win changes nothing: the score, the best
// and the stars are those the level was decided with.
TEST(GameManager, ABallArrivingAfterTheWinChangesNothing)
{
    LevelFixture f;
    f.general->StartGame();
    f.game->NbActiveBall = 1000;
    // 120 lies between the goals of 50 and 125, so the win comes with one star; the late 260 would
    // reach both remaining goals if it still counted.
    f.game->FinalCollectBall(nullptr, 0, 120, 120, false);
    f.game->EndGame();
    ASSERT_EQ(f.general->m_GameState, GameStateList::win);
    const int stars = f.engine.settings().GetInt(SettingsKeys::CumulatedStars);
    f.game->FinalCollectBall(nullptr, 0, 260, 260, false); // past the third goal
    EXPECT_EQ(GameManager::Score, 120);
    EXPECT_EQ(f.game->m_NbrStarsCollected, 1);
    EXPECT_EQ(f.engine.settings().GetInt(SettingsKeys::BestScore), 120);
    EXPECT_EQ(f.engine.settings().GetInt(SettingsKeys::CumulatedStars), stars);
}

TEST(GameManager, StepCompletesByCountThenAfterTheInterstitialDelay)
{
    LevelFixture f;
    int completed = 0, next = 0;
    Connection c1 = f.game->OnStepCompleted.Subscribe([&] { ++completed; });
    Connection c2 = f.game->OnNextStep.Subscribe([&] { ++next; });
    // The first balls land while in the menu: the pseudo-step -1 completes straight into step 0.
    f.game->NbActiveBall = 3;
    // The second argument is the number collected so far: 2 of 3 leaves the step open, 3 of 3
    // completes it.
    f.game->CollectBall(nullptr, 2);
    EXPECT_EQ(completed, 0);
    f.game->CollectBall(nullptr, 3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(f.game->m_CurrentStep, 0);
    EXPECT_EQ(next, 1);
    // A real step waits 0.5 s of game time before the next one begins.
    f.game->NbActiveBall = 2;
    f.game->CollectBall(nullptr, 2);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(f.game->m_CurrentStep, 0);
    // 40 frames are 0.67 s, enough for the 0.5 s delay to pass.
    f.Frames(40);
    EXPECT_EQ(f.game->m_CurrentStep, 1);
    EXPECT_EQ(f.game->NbActiveBall, 0) << "counters reset for the new step";
}

TEST(GameManager, StoppedBallWatchEndsTheStep)
{
    for (const char* cohort : {"", CohortNames::PreviousVersion_1_6}) {
        LevelFixture f(cohort);
        f.game->m_CurrentStep = 0;
        f.game->NbActiveBall = 10;
        f.game->CollectBall(nullptr, 4); // armed, not complete
        f.Frames(80);                    // 1.33 s: still waiting
        EXPECT_EQ(f.game->m_CurrentStep, 0) << cohort;
        f.Frames(15); // past 1.5 s
        // By now 95 frames, 1.58 s, have run. The default cohort still has the 0.5 s delay to
        // wait, so it moves on after about 2 s, and 35 more frames bring the time to 2.17 s; the
        // other cohort has already moved on.
        if (std::string(cohort).empty()) {
            EXPECT_EQ(f.game->m_CurrentStep, 0) << "the interstitial delay comes first";
            f.Frames(35);
        }
        EXPECT_EQ(f.game->m_CurrentStep, 1) << cohort;
    }
}

TEST(GameManager, LastSubtractedBallLosesTheLevel)
{
    LevelFixture f;
    f.general->StartGame();
    f.game->NbActiveBall = 2;
    f.game->SubActiveBall(f.AnyBall());
    EXPECT_EQ(f.general->m_GameState, GameStateList::playing);
    f.game->SubActiveBall(f.AnyBall());
    EXPECT_EQ(f.general->m_GameState, GameStateList::lose);
    f.game->GameWin();
    EXPECT_EQ(f.general->m_GameState, GameStateList::lose) << "a loss is final";
}

TEST(GameManager, AbsorbedBallsLoseOnlyWhenNoneAreLeftToPour)
{
    LevelFixture f;
    f.general->StartGame();
    auto& bucket = f.engine.CreateObject("bucket").AddComponent<BallBucket>();
    bucket.NbBallInsideBuffer = 40; // still pouring
    f.game->m_ControlledBallBucket = Ref<BallBucket>(bucket);
    f.game->NbActiveBall = 1;
    f.game->SubActiveBall(f.AnyBall()); // the first ball out meets a "-5"
    EXPECT_EQ(f.general->m_GameState, GameStateList::playing);
    bucket.NbBallInsideBuffer = 0;
    // This number is a total that absorbed balls are not taken from. The ball absorbed above still
    // counts against it, so the next one makes two of two, and with the bucket now empty that is a
    // loss.
    f.game->NbActiveBall = 2;
    f.game->SubActiveBall(f.AnyBall());
    EXPECT_EQ(f.general->m_GameState, GameStateList::lose);
}

TEST(GameManager, StepWhereNothingArrivedEndsInALoss)
{
    LevelFixture f;
    f.general->StartGame();
    f.game->m_CurrentStep = 0;
    f.game->NbActiveBall = 3;
    f.game->AllBallsHaveBeenReleased(); // the watch waits 5 s more, then finds nothing arrived
    // No ball was collected in this step. Seven seconds leave room for the 5 s and the 1.5 s of
    // the watch, 6.5 s together.
    f.Frames(60 * 7);
    EXPECT_EQ(f.general->m_GameState, GameStateList::lose)
        << "an empty next bucket could never end the level";
}
