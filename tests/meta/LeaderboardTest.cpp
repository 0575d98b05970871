/*
 * Checks the leaderboard from the rank arithmetic up to the climb shown after a win. The scene
 * tests follow one order: Stored seeds the saved score before the scene starts, Board replaces the
 * curve and milestones, and Win plays the level and waits for the win screen. The board then still
 * stands at the old rank, so the starting rows are read first; waiting for OfferShown lets the
 * climb finish before the final ranks, positions, events and settings are checked.
 */
#include "meta/LeaderBoard.h"
#include "core/SettingsKeys.h"
#include "meta/LeaderboardContent.h"
#include "meta/LeaderboardManager.h"
#include "meta/LeaderboardPlayerSlot.h"
#include "meta/PseudoPool.h"
#include "meta/RandomizePseudo.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"
#include "support/GameSceneFixture.h"
#include "views/MainMenuView.h"
#include "views/WinView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace bc;
using bc::test::GameSceneFixture;
using bc::test::GameSceneOptions;

namespace {

/// A straight curve from rank top + 0.5 at score 0 down to rank 1 at score `top`: rank top + 1 at 0,
/// and the whole ranks in between fall between two whole scores (a float curve read exactly at a
/// whole rank could round either way).
LeaderboardProgressionData Straight(int top)
{
    LeaderboardProgressionData d;
    d.m_CumulatedScoreToBeOne = top;
    d.m_FirstLowestRank = top + 1;
    // For top = 100 the slope is -0.995, which leads from 100.5 at score 0 to 1 at score 100.
    // Giving both keys this same slope on both sides keeps the curve straight.
    const float slope = -(float(top) - 0.5f) / float(top);
    d.m_ProgressionCurve =
        AnimationCurve({{0, float(top) + 0.5f, slope, slope}, {float(top), 1, slope, slope}});
    return d;
}

GameSceneOptions Stored(int cumulated, int lastCelebrated = SettingsKeys::DefaultLastRankCelebrated)
{
    GameSceneOptions o;
    // The numbers are captured by value because the callback runs after this function has
    // returned.
    o.progress = [cumulated, lastCelebrated](SettingsStore& s) {
        s.SetInt(SettingsKeys::ScoreCumulated, cumulated);
        s.SetInt(SettingsKeys::LastRankCelebrated, lastCelebrated);
    };
    return o;
}

/// The board's curve and milestones, set before the level is won.
void Board(const LeaderboardProgressionData& curve, std::vector<int> milestones)
{
    LeaderboardManager& m = *LeaderboardManager::Instance();
    m.m_ProgressionData = curve;
    m.m_RankToCelebrateList = std::move(milestones);
}

/// Plays to a win scoring `score` and waits for the win screen.
void Win(GameSceneFixture& f, int score)
{
    ASSERT_TRUE(f.Tap(&MainMenuView::Instance()->m_ButtonPlay->gameObject()));
    f.EndLevelWith(score);
    ASSERT_EQ(f.General().m_GameState, GameStateList::win);
    const CanvasGroup& group = *WinView::Instance()->gameObject().GetComponent<CanvasGroup>();
    // The fade must be complete within 3 seconds, or the wait fails.
    ASSERT_TRUE(f.RunUntil([&] { return group.alpha() == 1; }, 3.0));
}

bool OfferShown()
{
    // Either button marks the end of the climb, since the offer comes after it. Each may be unset,
    // so it is tested before use.
    const WinView& win = *WinView::Instance();
    return (win.m_ButtonRV && win.m_ButtonRV->activeInHierarchy()) ||
           (win.m_ButtonContinue && win.m_ButtonContinue->activeInHierarchy());
}

std::vector<int> RowRanks(bool above)
{
    std::vector<int> ranks;
    // Rows are sorted by m_PosY, which keeps its starting value while the row moves, so overtaken
    // rows still count as above after the climb. The ranks come in list order, not sorted.
    for (const Ref<LeaderboardPlayerSlot>& row : LeaderBoard::Instance()->m_BotSlotList)
        if ((row->m_PosY > 0) == above) ranks.push_back(row->m_Rank);
    return ranks;
}

int Sent(GameSceneFixture& f, const std::string& name)
{
    // Events are matched by name alone; their parameters play no part.
    return int(std::count_if(f.sdk->Events().begin(), f.sdk->Events().end(),
                             [&](const AnalyticsEvent& e) { return e.name == name; }));
}

} // namespace

TEST(Leaderboard, RankOfACumulatedScore)
{
    GameSceneFixture f;
    LeaderboardManager& m = *LeaderboardManager::Instance();
    const LeaderboardContentResult file = ParseLeaderboardContent(
        R"({"progression": {"default": {"cumulatedScoreToBeOne": 1000, "firstLowestRank": 500,
             "curve": [[0, 500], [400, 100], [1000, 1]]},
           "AB_LeaderboardBalancing": {"cumulatedScoreToBeOne": 10, "firstLowestRank": 2, "curve": [[0, 2], [10, 1]]}},
           "milestones": [], "rowColors": ["#FFFFFF"], "inTheTop": {"bestScore": 1, "seuilScore": 0, "needleDegrees": [0, 0]},
           "flags": {"FR": {"colors": ["#FFFFFF"]}}, "players": [["Lucas", "FR"]]})",
        "board.json");
    ASSERT_NE(file.content, nullptr) << file.error;
    m.m_ProgressionData = file.content->progression;
    m.m_CumulatedScoreToBeOne = 1000;
    struct Case {
        int score, rank;
    };
    // A negative score counts as 0 and anything past 1000 stays at rank 1. Fractions round up: at
    // 999 the curve reads 100 - 599 * 0.165 = 1.165, which is rank 2.
    for (const Case c : {Case{0, 500}, Case{-20, 500}, Case{200, 300}, Case{201, 299}, Case{999, 2},
                         Case{1000, 1}, Case{1001, 1}, Case{250000, 1}}) {
        EXPECT_EQ(m.GetRankWithScore(c.score), c.rank) << c.score;
    }
}

TEST(Leaderboard, RowsAboveTheOldRankAreTheNearestOvertakenPlayersThenFiveMore)
{
    struct Case {
        int past, now;
        std::vector<int> ranks;
    };
    // The long climb keeps both ends and skips the middle: ten ranks from 11999 down to 11990, ten
    // from 909 down to 900, then the five above the new rank, 899 to 895.
    std::vector<int> long_climb;
    for (int i = 0; i < 10; ++i)
        long_climb.push_back(11999 - i);
    for (int i = 9; i >= 0; --i)
        long_climb.push_back(900 + i);
    for (int i = 1; i <= 5; ++i)
        long_climb.push_back(900 - i);
    // Fewer than five rows follow when rank 1 is near: from 4 to 3 only 2 and 1 are left. From 30
    // to 10 exactly twenty players are overtaken, so nothing is skipped.
    const Case cases[] = {
        {3, 1, {2, 1}},
        {100, 100, {99, 98, 97, 96, 95}},
        {2, 1, {1}},
        {1, 1, {}},
        {4, 3, {3, 2, 1}},
        {30, 10, {29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17,
                  16, 15, 14, 13, 12, 11, 10, 9,  8,  7,  6,  5}},
        {12000, 900, long_climb},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LeaderboardManager::RanksAbove(c.past, c.now), c.ranks) << c.past << " -> " << c.now;
    // Nobody stands above rank 1, so only the capped number of overtaken rows remains.
    EXPECT_EQ(LeaderboardManager::RanksAbove(10001, 1).size(), size_t(LeaderboardManager::kOvertakenRows));
}

TEST(Leaderboard, FromThirdToFirstTwoRowsSlideDownAndTheOvertakenDropOneRank)
{
    // A stored 98 reads 100.5 - 97.51 = 2.99 on the curve, so the player starts at rank 3. The win
    // brings the total to 248, past the 100 needed for rank 1.
    GameSceneFixture f(Stored(98));
    Board(Straight(100), {10, 1});
    Win(f, 150);
    LeaderBoard& board = *LeaderBoard::Instance();
    ASSERT_NE(board.m_PlayerSlot.Get(), nullptr);
    EXPECT_EQ(board.m_PlayerSlot->m_Rank, 3);
    EXPECT_EQ(board.m_PlayerSlot->m_TextName->text(), "You");
    EXPECT_EQ(RowRanks(true), (std::vector<int>{2, 1}));
    EXPECT_EQ(RowRanks(false), (std::vector<int>{4, 5, 6, 7, 8}));
    std::set<std::string> names;
    for (const Ref<LeaderboardPlayerSlot>& row : board.m_BotSlotList)
        names.insert(row->m_TextName->text());
    // Two rows above and five below, all with different names.
    EXPECT_EQ(names.size(), 7u);

    ASSERT_TRUE(f.RunUntil(OfferShown, 10.0));
    EXPECT_EQ(board.m_PlayerSlot->m_Rank, 1);
    EXPECT_EQ(board.m_PlayerSlot->m_TextScore->text(), "248");
    // Two ranks gained move the rows' parent down by two slots.
    EXPECT_FLOAT_EQ(board.m_N1->transform().localPosition().y, -2 * board.m_SlotOffset);
    std::vector<int> overtaken = RowRanks(true);
    // Sorted because only the set of ranks matters here; the rows now hold 3 and 2 instead of 2
    // and 1.
    std::sort(overtaken.begin(), overtaken.end());
    EXPECT_EQ(overtaken, (std::vector<int>{2, 3})) << "the two overtaken players dropped one rank";
    for (const Ref<LeaderboardPlayerSlot>& row : board.m_BotSlotList) {
        if (row->m_PosY <= 0) continue;
        // Within the moving parent an overtaken row drops one slot further, which opens the
        // player's place above it.
        EXPECT_FLOAT_EQ(row->transform().localPosition().y, row->m_PosY - board.m_SlotOffset);
    }
    EXPECT_EQ(Sent(f, "TopOneReached"), 1);
    EXPECT_EQ(f.engine.settings().GetInt(SettingsKeys::LastRankCelebrated, 0), 1);
}

TEST(Leaderboard, AClimbPastTenThousandPlayersSlidesPastABoundedWindowAndEndsOnTime)
{
    GameSceneFixture f(Stored(0));
    Board(Straight(10000), {});
    Win(f, 10000);
    LeaderBoard& board = *LeaderBoard::Instance();
    EXPECT_EQ(board.m_PlayerSlot->m_Rank, 10001);
    // The climb ends at rank 1, so there are no further rows above the overtaken ones.
    EXPECT_EQ(board.m_BotSlotList.size(),
              size_t(LeaderboardManager::kRowsBelow + LeaderboardManager::kOvertakenRows));
    // The whole climb (at most 3 s of points, 2 s more of rows) and the offer 0.7 s later.
    const double climb = 1.0 + 0.6 + 3.0 + 2.0 + 0.7 + 0.3;
    // The parts add up to 7.6 s, and the wait fails if the climb takes longer.
    ASSERT_TRUE(f.RunUntil(OfferShown, climb));
    f.RunFor(0.5);
    EXPECT_EQ(board.m_PlayerSlot->m_Rank, 1);
    // The climb covers 10000 ranks but slides only 20 slots, one for each overtaken row on the
    // board.
    EXPECT_FLOAT_EQ(board.m_N1->transform().localPosition().y, -20 * board.m_SlotOffset);
    for (const Ref<LeaderboardPlayerSlot>& row : board.m_BotSlotList)
        if (row->m_PosY > 0) {
            // Rank 1 is the player's now, so no overtaken row may hold it.
            EXPECT_GE(row->m_Rank, 2);
            EXPECT_FLOAT_EQ(row->transform().localPosition().y, row->m_PosYGoal) << "every drop is over";
        }
}

TEST(Leaderboard, MilestonesAreCelebratedOnceEachLargestFirstAndStored)
{
    GameSceneFixture f(Stored(1));
    Board(Straight(12000), {10000, 5000, 1000});
    Win(f, 11100); // rank 12000 -> 900
    const LeaderBoard& board = *LeaderBoard::Instance();
    std::vector<std::string> shown;
    // The condition also records: it notes the celebration text whenever it differs from the last
    // one noted, so a text that stays up for many frames is listed once.
    ASSERT_TRUE(f.RunUntil(
        [&] {
            const std::string now =
                board.m_RankCohortObject->activeSelf() ? board.m_TextRankCohort->text() : "";
            if (!now.empty() && (shown.empty() || shown.back() != now)) shown.push_back(now);
            return OfferShown();
        },
        10.0));
    EXPECT_EQ(shown, (std::vector<std::string>{"10000", "5000", "1000"}));
    SettingsStore& store = f.engine.settings();
    // What is stored is the last milestone celebrated, 1000, and not the rank of 900 that was
    // reached.
    EXPECT_EQ(store.GetInt(SettingsKeys::LastRankCelebrated, 0), 1000);
    // The 5000 celebration comes first under 5000: only its event; the 1000 one under 2500 sends the other.
    EXPECT_EQ(Sent(f, "Top5000Reached"), 1);
    EXPECT_EQ(Sent(f, "Top2500Reached"), 1);
    EXPECT_EQ(Sent(f, "TopOneReached"), 0);
    EXPECT_TRUE(store.HasKey(SettingsKeys::Top5000Reached));

    // The next board climbs past them again from below their ranks: none is celebrated twice.
    WinView::Instance()->OkClicked();
    // Leaving the win screen loads the scene again, and the second win must wait for that load.
    ASSERT_TRUE(f.RunUntil([&] { return f.loads == 1; }, 2.0));
    f.RunFor(0.5);
    // The curve and milestones are set again for the scene just loaded, before its level is won.
    Board(Straight(12000), {10000, 5000, 1000});
    Win(f, 200);
    ASSERT_TRUE(f.RunUntil(OfferShown, 10.0));
    EXPECT_FALSE(LeaderBoard::Instance()->m_RankCohortObject->activeSelf());
    EXPECT_EQ(Sent(f, "Top5000Reached"), 1);
    EXPECT_EQ(Sent(f, "Top2500Reached"), 1);
}

TEST(Leaderboard, NamesAreDrawnWithoutRepeatsAndAShortPoolIsLogged)
{
    GameSceneFixture f;
    PseudoPool pool;
    pool.name = "SixNames";
    pool._strings = {"Ana", "Bo", "Cy", "Dee", "Eli", "Fox"};
    // Six names from a pool of six is the tightest draw that can still avoid a repeat.
    const std::vector<std::string> six = RandomizePseudo::GetRandomPseudos(&pool, 6, false, 1, -1);
    EXPECT_EQ(std::set<std::string>(six.begin(), six.end()).size(), 6u);
    EXPECT_FALSE(f.quiet.Contains(LogLevel::Info, "Not enough element in"));

    // A seventh name forces a repeat: the full count is still returned, all from the pool, and the
    // shortage is logged under the pool's name.
    const std::vector<std::string> seven = RandomizePseudo::GetRandomPseudos(&pool, 7, false, 1, -1);
    EXPECT_EQ(seven.size(), 7u);
    EXPECT_TRUE(f.quiet.Contains(LogLevel::Info, "Not enough element in SixNames to have no duplicate"));
    for (const std::string& name : seven)
        EXPECT_TRUE(std::find(pool._strings.begin(), pool._strings.end(), name) != pool._strings.end())
            << name;

    // No names wanted, no pool and an empty pool all give an empty list.
    EXPECT_TRUE(RandomizePseudo::GetRandomPseudos(&pool, 0, false, 1, -1).empty());
    EXPECT_TRUE(RandomizePseudo::GetRandomPseudos(nullptr, 3, false, 1, -1).empty());
    PseudoPool empty;
    EXPECT_TRUE(RandomizePseudo::GetRandomPseudos(&empty, 3, true, 1, -1).empty());
}

TEST(Leaderboard, RowColoursComeInBandsOfFiftyRanks)
{
    const std::vector<Color> colors{Color::Hex(0xFF0000), Color::Hex(0x00FF00), Color::Hex(0x0000FF)};
    struct Case {
        int rank;
        size_t entry;
    };
    // The entry is rank / 50 in whole numbers, wrapped by the number of colours: 149 gives 2, 150
    // gives 3 and wraps to 0, and 10049 gives 200, which leaves 2.
    for (const Case c : {Case{1, 0}, Case{49, 0}, Case{50, 1}, Case{99, 1}, Case{100, 2}, Case{149, 2},
                         Case{150, 0}, Case{10049, 2}, Case{10050, 0}})
        EXPECT_EQ(LeaderboardPlayerSlot::BandColor(colors, c.rank), colors[c.entry]) << c.rank;

    // The player's row takes the colour, a simulated one a lighter shade of it.
    GameSceneFixture f(Stored(9950));
    Board(Straight(10000), {});
    Win(f, 60); // rank 51 to 1: rows on both sides of rank 50
    const LeaderBoard& board = *LeaderBoard::Instance();
    const LeaderboardPlayerSlot& player = *board.m_PlayerSlot;
    // The colours are read from the row itself, so the checks hold for whatever list the content
    // ships.
    const std::vector<Color>& shipped = player.m_ColorList;
    ASSERT_FALSE(shipped.empty());
    EXPECT_EQ(player.m_FondColorized[0]->color(), LeaderboardPlayerSlot::BandColor(shipped, player.m_Rank));
    EXPECT_EQ(player.m_FondColorized[1]->color(), Color::White());
    for (const Ref<LeaderboardPlayerSlot>& row : board.m_BotSlotList) {
        // A simulated row's first background is 30% of the way to white and its second half of the
        // remaining way, 65% in all: a channel at 0 becomes 0.3, then 0.65.
        const Color light =
            math::Lerp(LeaderboardPlayerSlot::BandColor(shipped, row->m_Rank), Color::White(), 0.3f);
        EXPECT_EQ(row->m_FondColorized[0]->color(), light) << row->m_Rank;
        EXPECT_EQ(row->m_FondColorized[1]->color(), math::Lerp(light, Color::White(), 0.5f));
        // Simulated rows show a flag but no score.
        EXPECT_FALSE(row->m_TextScore->gameObject().activeSelf());
        EXPECT_TRUE(row->m_FlagImage->activeSelf());
    }
}
