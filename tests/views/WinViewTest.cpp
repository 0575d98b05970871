#include "views/WinView.h"
#include "core/CohortNames.h"
#include "core/Progression.h"
#include "core/SettingsKeys.h"
#include "meta/LeaderBoard.h"
#include "meta/SkinUnlockPopUp.h"
#include "meta/SkinUnlockProgress.h"
#include "support/GameSceneFixture.h"
#include "views/MainMenuView.h"
#include "views/ProgressBar.h"
#include "views/ProgressBarItem.h"
#include "views/ProgressBarSlot.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"

#include <gtest/gtest.h>

#include <set>

using namespace bc;
using bc::test::GameSceneFixture;
using bc::test::GameSceneOptions;

namespace {

/// Stars stored before the level.
constexpr int kBefore = 5;

GameSceneOptions WithStars(int stars, std::string cohort = {})
{
    GameSceneOptions o;
    o.cohort = std::move(cohort);
    o.progress = [stars](SettingsStore& s) { s.SetInt(SettingsKeys::CumulatedStars, stars); };
    return o;
}

/// Plays to a win with `balls` in the final bucket (150: two stars) and waits for the win screen.
void WinLevel(GameSceneFixture& f, int balls, int extraStars = 0)
{
    ASSERT_TRUE(f.Tap(&MainMenuView::Instance()->m_ButtonPlay->gameObject()));
    f.Game().m_extraStarsCollected += extraStars; // a wall's prize or a pit stop's stars
    f.EndLevelWith(balls);
    ASSERT_EQ(f.General().m_GameState, GameStateList::win);
    const CanvasGroup& group = *WinView::Instance()->gameObject().GetComponent<CanvasGroup>();
    ASSERT_TRUE(f.RunUntil([&] { return group.alpha() == 1; }, 3.0));
}

/// Runs frames until `done`, counting the travelling stars that were made meanwhile.
template <class P>
bool RunCountingFlights(GameSceneFixture& f, P done, double seconds, std::set<uint64_t>& flights)
{
    const GameObject& layer = *WinView::Instance()->m_TravellingStarParent;
    return f.RunUntil(
        [&] {
            for (const GameObject* star : layer.children())
                if (star->FindChild("N2") && star->FindChild("N2")->FindChild("Star"))
                    flights.insert(star->CreationIndex()); // not the leaderboard's ball pictures
            return done();
        },
        seconds);
}

std::string StarsText()
{
    return WinView::Instance()->m_TextStars->text();
}

int StoredStars(GameSceneFixture& f)
{
    return f.engine.settings().GetInt(SettingsKeys::CumulatedStars, -1);
}

bool Shown(const Ref<GameObject>& o)
{
    return o && o->activeInHierarchy();
}

bool StarsLanded()
{
    return WinView::Instance()->m_TravellingStarParent->children().empty();
}

} // namespace

TEST(WinView, TwoStarsTripledByTheAdvertFlyFourMoreAndStoreSixMore)
{
    GameSceneFixture f(WithStars(kBefore));
    WinLevel(f, 150);
    WinView& win = *WinView::Instance();
    EXPECT_EQ(StoredStars(f), kBefore + 2);
    std::set<uint64_t> flights;
    ASSERT_TRUE(RunCountingFlights(
        f, [&] { return f.PressPoint(win.m_ButtonRV.Get()).has_value(); }, 5.0, flights));
    EXPECT_EQ(flights.size(), 2u);
    ASSERT_TRUE(f.RunUntil(StarsLanded, 1.0));
    EXPECT_EQ(StarsText(), std::to_string(kBefore + 2));

    ASSERT_TRUE(f.Tap(win.m_ButtonRV.Get()));
    EXPECT_TRUE(win.m_RVIsFired);
    EXPECT_FALSE(Shown(win.m_ButtonRV));
    ASSERT_TRUE(RunCountingFlights(
        f, [&] { return Shown(win.m_ButtonContinue) && StarsLanded(); }, 5.0, flights));
    EXPECT_EQ(flights.size(), 2u + 4u);
    EXPECT_EQ(StoredStars(f), kBefore + 6);
    EXPECT_EQ(StarsText(), std::to_string(kBefore + 6));
    EXPECT_FALSE(Shown(win.m_ButtonNoThanks)) << "the offer was taken: no decline";
}

// The skin bar runs from the stars before the level to those after it, towards the skin the player
// was heading for, even though the shop unlocked that skin the moment its price was reached.
TEST(WinView, TheSkinBarRunsOverTheLevelsStarsAndOffersTheSkinTheyReached)
{
    const std::string shop = R"({"DrawerShopConfig": {"Enabled": true, "ShowProgression": %s,
        "BallPrices": [5, 16, 29], "CupPrices": [10, 22, 36]}})";
    struct Case {
        int before;
        int extraStars; // a prize wall's or a pit stop's
        bool progression;
        bool shown;
        int start, end;
        const char* popUp; // the skin offered, or none
        const char* what;
    };
    const Case cases[] = {
        {3, 0, true, true, 60, 100, "Ball_Beach", "3 + 2 stars reach the first ball at 5"},
        {6, 0, true, true, 20, 60, nullptr, "6 + 2 stars: a fifth of the way from 5 to the cup at 10"},
        {6, 2, true, true, 20, 100, "Cup_Candy", "6 + 2 + 2 extra stars reach the cup at 10"},
        {6, 0, false, false, 0, 0, nullptr, "the progression switched off hides the bar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameSceneOptions o = WithStars(c.before);
        o.remoteJson = shop;
        o.remoteJson.replace(o.remoteJson.find("%s"), 2, c.progression ? "true" : "false");
        GameSceneFixture f(o);
        WinLevel(f, 150, c.extraStars);
        const WinView& win = *WinView::Instance();
        const SkinUnlockProgress& bar = *win.m_UnlockProgress;
        EXPECT_EQ(bar.gameObject().activeInHierarchy(), c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(bar.Shown(), c.start);
        f.RunFor(bar.m_StartDelay - 0.1);
        EXPECT_EQ(bar.Shown(), c.start) << "it waits for the first star to land";
        f.RunFor(1.6);
        EXPECT_EQ(bar.Shown(), c.end);
        EXPECT_EQ(bar._progressionText->text(), std::to_string(c.end) + "%");
        const SkinUnlockPopUp& popUp = *win.m_UnlockPopUp;
        ASSERT_EQ(popUp.IsShown(), c.popUp != nullptr);
        if (c.popUp) {
            EXPECT_EQ(popUp._item->ID, c.popUp);
        }
    }
    // Without the shop there is no bar.
    GameSceneFixture plain(WithStars(3));
    WinLevel(plain, 150);
    EXPECT_FALSE(WinView::Instance()->m_UnlockProgress->gameObject().activeInHierarchy());
}

// A wall's prize of 3 stars counts in the stored total; the flights end on it, not on before + won.
TEST(WinView, TheStarTotalEndsOnTheStoredTotalWhenTheLevelAlsoWonExtraStars)
{
    GameSceneFixture f(WithStars(kBefore));
    WinLevel(f, 60, 3);
    const WinView& win = *WinView::Instance();
    ASSERT_TRUE(f.RunUntil([&] { return Shown(win.m_ButtonRV) && StarsLanded(); }, 5.0));
    EXPECT_EQ(StoredStars(f), kBefore + 1 + 3);
    EXPECT_EQ(StarsText(), std::to_string(kBefore + 1 + 3));
}

TEST(WinView, PreviousVersionCohortGetsTheNormalLayoutAndTheBadgeOnANewBest)
{
    struct Case {
        int storedBest;
        bool badge;
    };
    for (const Case c : {Case{0, true}, Case{150, false}, Case{9999, false}}) {
        SCOPED_TRACE(c.storedBest);
        GameSceneOptions o = WithStars(0, CohortNames::PreviousVersion_1_6);
        o.progress = [c](SettingsStore& s) { s.SetInt(SettingsKeys::BestScore, c.storedBest); };
        GameSceneFixture f(o);
        WinLevel(f, 150);
        const WinView& win = *WinView::Instance();
        ASSERT_TRUE(f.RunUntil([&] { return Shown(win.m_ButtonRV); }, 5.0));
        ASSERT_FALSE(win.m_MenuNormalElements.empty());
        for (const Ref<GameObject>& element : win.m_MenuNormalElements)
            EXPECT_TRUE(Shown(element)) << element->name;
        EXPECT_EQ(Shown(win.m_AffichageBestScore), c.badge);
        EXPECT_EQ(win.m_TextBestScore->text(), std::to_string(std::max(c.storedBest, 150)));
        EXPECT_EQ(win.m_TextScore->text(), "150");
        EXPECT_EQ(win.m_TextLevel->text(), "Level 1");
    }
}

// Before the offer there is nothing to press: taps anywhere on the screen change nothing and the
// stars go on flying. A close asked for in the middle of the flights reloads once, keeping the
// level and stars the win stored.
TEST(WinView, PressesDuringTheStarSequenceAndACloseInTheMiddleOfIt)
{
    GameSceneFixture f(WithStars(kBefore));
    WinLevel(f, 150);
    WinView& win = *WinView::Instance();
    const Vec2 screen = f.engine.GetModule<Renderer>()->ScreenSize();
    for (int i = 0; i < 12; ++i)
        f.TapAt({screen.x * (0.2f + 0.3f * float(i % 3)), screen.y * (0.1f + 0.2f * float(i / 3))});
    EXPECT_EQ(f.loads, 0);
    EXPECT_EQ(f.General().m_GameState, GameStateList::win);
    ASSERT_TRUE(f.RunUntil([&] { return !win.m_TravellingStarParent->children().empty(); }, 2.0));

    win.OkClicked(); // as the continue button would, while a star is in flight
    f.RunFor(1.0);
    EXPECT_EQ(f.loads, 1);
    EXPECT_EQ(Progression::Level(), 2) << "one level up, stored with the win";
    EXPECT_EQ(StoredStars(f), kBefore + 2);
    EXPECT_EQ(f.General().m_GameState, GameStateList::menu);
}

// The rewarded advert is still on screen when the scene goes: its reward, earned afterwards,
// neither triples the stored stars nor touches the next scene's screen.
TEST(WinView, ARewardEarnedAfterTheSceneIsGoneIsDropped)
{
    GameSceneOptions o = WithStars(kBefore);
    o.presentAds = true;
    GameSceneFixture f(o);
    ASSERT_TRUE(f.Tap(&MainMenuView::Instance()->m_ButtonPlay->gameObject()));
    f.EndLevelWith(150);
    ASSERT_TRUE(f.RunUntil([&] { return f.sdk->advert().IsOpen(); }, 3.0)); // the win's interstitial
    f.RunFor(StandInAdvert::kCountdownSeconds);
    ASSERT_TRUE(f.sdk->advert().Close());
    const WinView& win = *WinView::Instance();
    ASSERT_TRUE(f.Tap(win.m_ButtonRV.Get(), 5.0));
    ASSERT_TRUE(f.sdk->advert().IsOpen());

    f.engine.LoadScene("game_01");
    f.RunFor(StandInAdvert::kCountdownSeconds);
    ASSERT_TRUE(f.sdk->advert().Watched());
    ASSERT_TRUE(f.sdk->advert().Close());
    f.RunFor(1.0);
    EXPECT_TRUE(f.sdk->Adverts().back().success) << "the reward was earned";
    EXPECT_EQ(StoredStars(f), kBefore + 2);
    EXPECT_TRUE(WinView::Instance()->m_TravellingStarParent->children().empty());
    EXPECT_EQ(f.loads, 1);
    EXPECT_EQ(f.General().m_GameState, GameStateList::menu);
}

// Every cohort but the previous version gets the leaderboard layout: the screen's texts and stars
// are its own, the board is built, and the offer waits for the climb to end.
TEST(WinView, TheLeaderboardLayoutIsTheDefaultAndTheOfferFollowsTheClimb)
{
    GameSceneOptions o = WithStars(kBefore);
    o.progress = [](SettingsStore& s) {
        s.SetInt(SettingsKeys::CumulatedStars, kBefore);
        s.SetInt(SettingsKeys::BestScore, 9999);
    };
    GameSceneFixture f(o);
    WinLevel(f, 150);
    const double shown = f.engine.time().time();
    f.RunFor(0.6); // the layout's block pops in half a second after the screen
    const WinView& win = *WinView::Instance();
    for (const Ref<GameObject>& element : win.m_MenuNormalElements)
        EXPECT_FALSE(Shown(element)) << element->name;
    ASSERT_FALSE(win.m_MenuLeaderboardElements.empty());
    for (const Ref<GameObject>& element : win.m_MenuLeaderboardElements)
        EXPECT_TRUE(Shown(element)) << element->name;
    EXPECT_EQ(win.m_TextScore.Get(), win.m_TextScoreLeaderboard.Get());
    EXPECT_EQ(win.m_TextScoreLeaderboard->text(), "150");
    EXPECT_EQ(win.m_TextBestScoreLeaderBoard->text(), "9999");
    EXPECT_EQ(win.m_TextLevelLeaderBoard->text(), "Level 1");
    EXPECT_FALSE(win.m_ProgressBar->gameObject().activeSelf()) << "the bonus bar is for its cohort only";
    const LeaderBoard& board = *LeaderBoard::Instance();
    EXPECT_TRUE(Shown(board.m_LeaderboardObject));
    EXPECT_EQ(board.m_LeaderboardObject->transform().localPosition().y, 0);

    // Stars (1 s and 0.2 s each), then at least the shortest climb (1 + 1.5 s) and 0.7 s.
    const double earliest = shown + 1.0 + 0.4 + 2.5 + 0.7 - 0.1;
    ASSERT_TRUE(f.RunUntil([&] { return Shown(win.m_ButtonRV); }, 10.0));
    EXPECT_GE(f.engine.time().time(), earliest);
    EXPECT_EQ(win.m_StarsLeaderboard[0]->sprite(), win.m_SpriteStarCompleted);
    EXPECT_EQ(win.m_StarsLeaderboard[1]->sprite(), win.m_SpriteStarCompleted);
    EXPECT_NE(win.m_StarsLeaderboard[2]->sprite(), win.m_SpriteStarCompleted) << "two stars won";
}

TEST(WinView, TheBonusBarShowsWhereTheLevelStandsInItsRunOfFive)
{
    struct Case {
        int level;
        int current;
    };
    for (const Case c : {Case{11, 0}, Case{13, 2}, Case{15, 4}}) {
        SCOPED_TRACE(c.level);
        GameSceneOptions o = WithStars(0, CohortNames::BonusLevelProgress);
        o.progress = [c](SettingsStore& s) { s.SetInt(SettingsKeys::Level, c.level); };
        GameSceneFixture f(o);
        WinLevel(f, 150);
        f.RunFor(0.6);
        const WinView& win = *WinView::Instance();
        ProgressBar& bar = *win.m_ProgressBar;
        ASSERT_TRUE(bar.gameObject().activeInHierarchy());
        ASSERT_EQ(bar.m_Items.size(), 5u);
        EXPECT_EQ(bar.m_Items[0]->gameObject().name, "step_0");
        EXPECT_EQ(LeaderBoard::Instance()->m_LeaderboardObject->transform().localPosition().y,
                  -WinView::kLeaderboardDropForBonusBar);
        for (int i = 0; i < 5; ++i) {
            const ItemState want = i < c.current    ? ItemState::Filled
                                   : i == c.current ? ItemState::Filling
                                                    : ItemState::Empty;
            EXPECT_EQ(bar.m_Items[size_t(i)]->state(), want) << i;
        }
        ProgressBarItem& filling = *bar.m_Items[size_t(c.current)];
        EXPECT_LT(filling.m_ProgressLine->fillAmount(), 1.0f);
        f.RunFor(ProgressBarItem::kFillSeconds - 0.5);
        EXPECT_FLOAT_EQ(filling.m_ProgressLine->fillAmount(), 1.0f);
        EXPECT_EQ(filling.m_SlotRight->state(), SlotState::Filled);
        if (c.current < 4) {
            const ProgressBarItem& next = *bar.m_Items[size_t(c.current + 1)];
            EXPECT_EQ(next.state(), ItemState::WaitingToFill);
            EXPECT_TRUE(next.m_SlotLeft->IsBeating());
        } else {
            EXPECT_TRUE(filling.m_SlotRight->IsBeating()) << "the end segment's star beats once full";
        }
        for (int i = c.current + 2; i < 5; ++i)
            EXPECT_FALSE(bar.m_Items[size_t(i)]->m_SlotLeft->IsBeating()) << i;
    }
}
