// The in-game display in a level played from start to end: the game as the application sets it
// up, headless, with the built-in player.
#include "app/GameApp.h"
#include "core/GameManager.h"
#include "core/GeneralManager.h"
#include "core/RemoteConfigLoader.h"
#include "device/AutoQuality.h"
#include "device/SoundManager.h"
#include "platform/core/Random.h"
#include "platform/render/Display.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "support/SdkTestSupport.h"
#include "support/TestScene.h"
#include "views/InGameView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace bc {
namespace {

namespace q = Tasbrin::Analysis::Optimization;

class InGameViewPlay : public ::testing::Test {
protected:
    // The loader's records are static, so values left by an earlier test in the same process would
    // otherwise reach this game.
    void SetUp() override { RemoteConfigLoader::ResetStatics(); }
    // The engine is local to the test body and already destroyed by now, so the statics can be put
    // back and the data directory removed.
    void TearDown() override
    {
        RemoteConfigLoader::ResetStatics();
        q::AutoQuality::ClearOverride();
        // The device quality is a static as well; it is set to a fixed rank so that later tests do
        // not inherit what this run left.
        q::AutoQuality::DeviceQuality = q::DeviceRank::VERY_LOW_END;
        SoundManager::isOn = false;
        std::error_code ec;
        std::filesystem::remove_all(m_data.Path(), ec);
    }
    test::TempFile m_data{".data"};
};

TEST_F(InGameViewPlay, TheRunningScoreOfAPlayedLevelReachesTheGauge)
{
    // Declared before the engine, which is set up with a reference to it, so that it is destroyed
    // after the engine.
    const std::unique_ptr<Display> display = Display::Create(DisplayOptions{.headless = true});
    ASSERT_NE(display, nullptr);
    std::filesystem::create_directories(m_data.Path());
    // A fixed seed, set before the game is built, takes chance out of the level and the built-in
    // player.
    Random::InitState(7);
    Engine engine;
    AppOptions options;
    options.headless = true;
    options.autoplay = true;
    options.levels = 1;
    ASSERT_EQ(SetUpGameEngine(engine, options, *display, m_data.Path()), 0);
    engine.LoadSceneImmediate("launcher_01");

    auto ended = [] {
        // The manager is null while no game scene is up, for instance in the launcher, and that
        // counts as not ended.
        const GeneralManager* gm = GeneralManager::Instance();
        return gm && (gm->m_GameState == GameStateList::win || gm->m_GameState == GameStateList::lose);
    };
    // While the balls pour into the final bucket, the score shown is the level's score.
    int scoredFrames = 0;
    // Passed as the condition of RunUntil, so the comparison is made each time the condition is
    // tested. The score is compared before the end is asked for, so the state that ends the level
    // is checked too.
    auto watch = [&] {
        const InGameView* view = InGameView::Instance();
        if (view && GameManager::Score > 0) {
            ++scoredFrames;
            EXPECT_EQ(view->m_TextScore->text(), std::to_string(GameManager::Score));
        }
        return ended();
    };
    ASSERT_TRUE(test::RunUntil(engine, watch, 120.0));
    // Without this, a level that never scored would pass with no comparison made.
    ASSERT_GT(scoredFrames, 0);

    test::RunFor(engine, 0.3); // the gauge's last fill has run; the result screen is not up yet
    const InGameView* view = InGameView::Instance();
    const GameManager* game = GameManager::Instance();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(game, nullptr);
    const int score = GameManager::Score;
    EXPECT_GT(score, 0);
    EXPECT_EQ(view->m_TextScore->text(), std::to_string(score));
    // The fill is the score's share of the third goal and stops at full: with a goal of 200, a
    // score of 150 would give 0.75 and 250 would give 1.
    EXPECT_FLOAT_EQ(view->m_JaugeRemplissage->fillAmount(),
                    std::min(1.0f, float(score) / float(game->m_GoalStar3)));
    // Each goal met adds one, so this is a number from 0 to 3. The view must have reached the same
    // number through its own updates during play.
    const int reached =
        int(score >= game->m_GoalStar1) + int(score >= game->m_GoalStar2) + int(score >= game->m_GoalStar3);
    EXPECT_EQ(view->m_NbrStarCompleted, reached);
}

} // namespace
} // namespace bc
