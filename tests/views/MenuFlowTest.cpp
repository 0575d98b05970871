#include "core/SettingsKeys.h"
#include "player/FlightModeController.h"
#include "player/OfflinePopup.h"
#include "support/GameSceneFixture.h"
#include "views/LoseView.h"
#include "views/MainMenuView.h"
#include "views/MenuManager.h"
#include "views/WinView.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIButton.h"

#include <gtest/gtest.h>

using namespace bc;
using bc::test::GameSceneFixture;
using bc::test::kFrame;

namespace {

const GameObject* PlayButton()
{
    return &MainMenuView::Instance()->m_ButtonPlay->gameObject();
}

/// The real menu's play button, pressed by the finger; the level is then being played.
void StartLevel(GameSceneFixture& f)
{
    ASSERT_TRUE(f.Tap(PlayButton()));
    ASSERT_EQ(f.General().m_GameState, GameStateList::playing);
}

test::GameSceneOptions AdvertsStayOnScreen()
{
    test::GameSceneOptions o;
    o.presentAds = true;
    return o;
}

float GroupAlpha(const Component& screen)
{
    return screen.gameObject().GetComponent<CanvasGroup>()->alpha();
}

} // namespace

TEST(MenuFlow, LoseScreenComesHalfASecondAfterALossAndClosesThroughAnAdvertThreeSecondsLater)
{
    GameSceneFixture f;
    StartLevel(f);
    const LoseView& lose = *LoseView::Instance();
    const int adverts = f.Interstitials();
    f.Game().GameLose();

    f.RunFor(MenuManager::kLoseViewDelay - 2 * kFrame);
    EXPECT_FALSE(lose.m_Visible);
    f.RunFor(4 * kFrame);
    EXPECT_TRUE(lose.m_Visible);

    f.RunFor(MenuManager::kLoseViewDuration - 4 * kFrame);
    EXPECT_EQ(f.Interstitials(), adverts) << "nobody pressed OK: the screen waits its 3 s";
    EXPECT_EQ(f.loads, 0);
    f.RunFor(4 * kFrame);
    EXPECT_EQ(f.Interstitials(), adverts + 1);
    EXPECT_EQ(f.loads, 1) << "headless the advert ends at once and the level starts again";
    EXPECT_EQ(f.General().m_GameState, GameStateList::menu);
}

// OK asks for the advert at once; the timer asks again while it is still on screen, and that second
// request ends first: the scene is loaded once, and the first advert's late end does nothing.
TEST(MenuFlow, OkBeforeTheTimerThenTheTimerAsksForASecondAdvertAndTheSceneLoadsOnce)
{
    GameSceneFixture f(AdvertsStayOnScreen());
    StartLevel(f);
    f.Game().GameLose();
    const LoseView& lose = *LoseView::Instance();
    ASSERT_TRUE(f.RunUntil([&] { return lose.m_Visible; }, 1.0));
    const double shownAt = f.engine.time().realtimeSinceStartup();
    const int adverts = f.Interstitials();

    ASSERT_TRUE(f.Tap(&lose.m_ButtonOk->gameObject(), 2.0));
    EXPECT_LT(f.engine.time().realtimeSinceStartup() - shownAt, MenuManager::kLoseViewDuration);
    EXPECT_EQ(f.Interstitials(), adverts + 1);
    ASSERT_TRUE(f.sdk->advert().IsOpen());

    ASSERT_TRUE(f.RunUntil([&] { return f.Interstitials() == adverts + 2; }, 3.0));
    EXPECT_NEAR(f.engine.time().realtimeSinceStartup() - shownAt, MenuManager::kLoseViewDuration, 0.05);
    f.RunFor(0.1);
    EXPECT_EQ(f.loads, 1);
    EXPECT_TRUE(f.sdk->advert().IsOpen()) << "the first advert is still on screen";
    f.RunFor(StandInAdvert::kCountdownSeconds);
    ASSERT_TRUE(f.sdk->advert().Close());
    f.RunFor(1.0);
    EXPECT_EQ(f.loads, 1);
    EXPECT_EQ(f.Interstitials(), adverts + 2);
    EXPECT_EQ(f.General().m_GameState, GameStateList::menu);
}

// The win's interstitial is still on screen when the scene is loaded again (as the in-game replay
// does): its end finds no screen and shows nothing in the new scene.
TEST(MenuFlow, AnInterstitialEndingAfterItsSceneIsGoneShowsNothing)
{
    GameSceneFixture f(AdvertsStayOnScreen());
    StartLevel(f);
    f.EndLevelWith(150);
    ASSERT_EQ(f.General().m_GameState, GameStateList::win);
    ASSERT_TRUE(f.RunUntil([&] { return f.sdk->advert().IsOpen(); }, MenuManager::kWinAdvertDelay + 0.1));

    f.engine.LoadScene("game_01");
    f.Frame();
    ASSERT_EQ(f.loads, 1);
    f.RunFor(StandInAdvert::kCountdownSeconds);
    ASSERT_TRUE(f.sdk->advert().Close());
    f.RunFor(1.0);
    EXPECT_EQ(GroupAlpha(*WinView::Instance()), 0.0f) << "the new scene's win screen stays hidden";
    EXPECT_EQ(f.General().m_GameState, GameStateList::menu);
    EXPECT_EQ(f.loads, 1);
}

// Offline, with the gate on from the first game: the real play button brings the pop-up, which
// covers the menu; a press on it (even where play is) only dismisses it; play again brings it back.
TEST(MenuFlow, OfflinePopUpOverTheMenuTakesThePressAndPlayBringsItBack)
{
    test::GameSceneOptions o;
    o.offline = true;
    o.remoteJson = R"({"FlightModeConfig": {"FlightModeEnabled": true, "AllowedGames": 0}})";
    GameSceneFixture f(o);
    auto popUps = [&] {
        int n = 0;
        for (const AnalyticsEvent& e : f.sdk->Events())
            n += e.name == "offline_mode_popup";
        return n;
    };
    // The gate reads its record a moment after the game scene opened (the SDK had started before).
    const FlightModeController& gate = *FlightModeController::Instance.Get();
    ASSERT_TRUE(
        f.RunUntil([&] { return gate.config.has_value(); }, FlightModeController::kRefetchDelaySeconds + 1));
    const OfflinePopup& popUp = *gate._popUpText.Get();
    const std::optional<Vec2> play = f.PressPoint(PlayButton());
    ASSERT_TRUE(play.has_value());

    f.TapAt(*play);
    EXPECT_TRUE(popUp.IsShown());
    EXPECT_EQ(popUps(), 1);
    EXPECT_EQ(f.General().m_GameState, GameStateList::menu);
    EXPECT_FALSE(f.PressPoint(PlayButton()).has_value()) << "the pop-up lies over the play button";

    f.TapAt(*play);
    EXPECT_FALSE(popUp.IsShown());
    EXPECT_EQ(popUps(), 1) << "the press went to the pop-up, not to play";
    EXPECT_EQ(f.General().m_GameState, GameStateList::menu);

    f.TapAt(*play);
    EXPECT_TRUE(popUp.IsShown());
    EXPECT_EQ(popUps(), 2);
    EXPECT_EQ(f.engine.settings().GetInt(SettingsKeys::NbrPartie, 0), 0) << "no game was counted";
}
