/*
 * Works out the player's ranks before and after a game from the cumulated scores and drives the
 * climb on the LeaderBoard. ShowLeaderBoard has to run first: it sets the scores, the ranks and
 * the last celebrated milestone, and builds the board. AnimReceptionPoints then runs one tween
 * over m_CoefScoreAnimated, whose updates go through UpdateValues to the player's row and, when a
 * milestone is passed, to Celebrate.
 */
#include "meta/LeaderboardManager.h"

#include "core/AnalyticsManagerPerso.h"
#include "core/Cohort.h"
#include "core/GameManager.h"
#include "core/GeneralManager.h"
#include "core/SettingsKeys.h"
#include "core/StoredInt.h"
#include "device/HapticManager.h"
#include "device/SoundManager.h"
#include "meta/LeaderBoard.h"
#include "meta/LeaderboardContent.h"
#include "meta/LeaderboardContentModule.h"
#include "meta/LeaderboardPlayerSlot.h"
#include "meta/RandomizePseudo.h"
#include "platform/core/Random.h"
#include "platform/tween/Tweens.h"
#include "views/WinView.h"

#include <algorithm>
#include <cmath>

namespace bc {

void LeaderboardManager::Awake()
{
    SingletonMB::Awake();
    m_GameManager = GameManager::Instance();
    m_GeneralManager = GeneralManager::Instance();
    m_LeaderBoard = LeaderBoard::Instance();
    m_WinView = WinView::Instance();
    m_SoundManager = SoundManager::Instance();
    if (const auto* module = engine().GetModule<LeaderboardContentModule>()) m_content = module->Content();
    if (m_content) {
        m_ProgressionData = m_content->progression;
        m_ProgressionDataBalancing2 = m_content->progressionBalancing;
        m_RankToCelebrateList = m_content->rankToCelebrate;
        // Points into m_content, which this object shares, so the pool stays alive with it.
        m_PseudosPool = &m_content->pseudos;
    }
    m_CumulatedScoreToBeOne = m_ProgressionData.m_CumulatedScoreToBeOne;
    m_FirstLowestRank = m_ProgressionData.m_FirstLowestRank;
}

bool LeaderboardManager::CanShowLeaderBoard() const
{
    return !IsCohort(CohortNames::PreviousVersion_1_6) && m_content && LeaderBoard::Instance();
}

// Rounds up, so rank 1 is given only when the curve has come down to 1: 1.2 counts as 2. The inner
// max keeps clamp's upper bound from falling below its lower one.
int LeaderboardManager::GetRankWithScore(int score) const
{
    const int clamped = std::clamp(score, 0, std::max(1, m_CumulatedScoreToBeOne));
    const float rank = m_ProgressionData.m_ProgressionCurve.Evaluate(float(clamped));
    return std::max(1, int(std::ceil(rank)));
}

// Lists the ranks from the player's row upwards. With 5 overtaken rows to show, past 1000 and new
// 100, nearPast is 3: the list is 999, 998, 997, then 101 and 100, then the extra rows 99, 98 and
// so on, stopping at rank 1 at the latest. When all overtaken rows fit, the ranks follow without a
// gap.
std::vector<int> LeaderboardManager::RanksAbove(int pastRank, int newRank)
{
    std::vector<int> ranks;
    const int overtaken = std::max(0, pastRank - newRank);
    const int shown = std::min(overtaken, kOvertakenRows);
    const int nearPast = (shown + 1) / 2;
    for (int i = 0; i < shown; ++i)
        ranks.push_back(i < nearPast ? pastRank - 1 - i : newRank + (shown - 1 - i));
    const int extra = std::min(kExtraRowsAbove, newRank - 1);
    for (int i = 0; i < extra; ++i)
        ranks.push_back(newRank - 1 - i);
    return ranks;
}

void LeaderboardManager::ShowLeaderBoard()
{
    m_LeaderBoard = LeaderBoard::Instance(); // the win screen is made after the managers
    // Must come before the first GetRankWithScore, which reads this curve.
    if (IsCohort(CohortNames::LeaderboardBalancing)) m_ProgressionData = m_ProgressionDataBalancing2;
    m_CumulatedScoreToBeOne = m_ProgressionData.m_CumulatedScoreToBeOne;
    m_FirstLowestRank = m_ProgressionData.m_FirstLowestRank;
    const GameManager* game = m_GameManager.Get();
    m_PastScore = game ? game->m_ScoreCumulatedBefore : 0;
    m_NewScore = game ? game->m_ScoreCumulatedAfter : 0;
    m_ScoreShowed = float(m_PastScore);
    m_PastRank = GetRankWithScore(m_PastScore);
    m_NewRank = GetRankWithScore(m_NewScore);
    m_LastRankShowed = m_PastRank;
    const std::vector<int> above = RanksAbove(m_PastRank, m_NewRank);
    const std::vector<std::string> names =
        RandomizePseudo::GetRandomPseudos(m_PseudosPool, kRowsBelow + int(above.size()), false, 1, -1);
    m_LastRankCelebrated =
        StoredInt::Read(SettingsKeys::LastRankCelebrated, SettingsKeys::DefaultLastRankCelebrated, 0);
    if (LeaderBoard* board = m_LeaderBoard.Get())
        board->Create(m_PastRank, m_PastScore, kRowsBelow, above, names);
}

float LeaderboardManager::AnimReceptionPoints()
{
    // 5 ms per point, held between 1 and 3 s: a gain of 400 takes 2 s, 200 or less 1 s, 600 or
    // more 3 s.
    const float d = std::clamp(float(m_NewScore - m_PastScore) * 0.005f, 1.0f, 3.0f);
    Tweens::Float(
        *this, [this] { return m_CoefScoreAnimated; }, [this](const float& k) { m_CoefScoreAnimated = k; },
        1.0f, d)
        .SetDelay(0.3f)
        .SetEase(Ease::Linear)
        .OnUpdate([this] { UpdateValues(); });
    // The score tween ends at d + 0.3 s and r is at least 1.5, so the rows still slide after the
    // score has stopped.
    const float r = Random::Range(1.5f, 2.0f);
    if (LeaderBoard* board = m_LeaderBoard.Get()) board->StartAnim(d, m_PastRank, m_NewRank, d + r);
    return d + r;
}

void LeaderboardManager::UpdateValues()
{
    const float k = m_CoefScoreAnimated;
    m_ScoreShowed = float(m_PastScore) + float(m_NewScore - m_PastScore) * k;
    const int shown = int(std::floor(float(m_PastRank) + float(m_NewRank - m_PastRank) * k));
    if (LeaderBoard* board = m_LeaderBoard.Get())
        if (LeaderboardPlayerSlot* player = board->m_PlayerSlot.Get())
            player->UpdateMe(int(std::floor(m_ScoreShowed)), shown);
    // Goes on only when the rank shown has improved, so an update without a change gives no haptic
    // beat.
    if (shown >= m_LastRankShowed || m_LastRankShowed <= 1) return;
    if (HapticManager* haptics = HapticManager::Instance()) haptics->ImpactMediumBeat();
    // Celebrate lowers m_LastRankCelebrated inside the loop. With milestones 5000, 2500, 1000, a
    // last one of 10000 and rank 2000 shown, 5000 and then 2500 are celebrated, and 2500 stays on
    // the pop-up.
    for (const int milestone : m_RankToCelebrateList)
        if (milestone >= shown && milestone < m_LastRankCelebrated) Celebrate(milestone, shown);
    m_LastRankShowed = shown;
}

void LeaderboardManager::Celebrate(int milestone, int rankShown)
{
    if (LeaderBoard* board = m_LeaderBoard.Get()) board->UpdateAffichageRankCohort(milestone, true);
    m_LastRankCelebrated = milestone;
    SettingsStore& store = Prefs();
    // Kept in the settings so that a later game does not celebrate the same milestone again.
    store.SetInt(SettingsKeys::LastRankCelebrated, milestone);
    // The event is chosen by the rank shown, not by the milestone, and a call sends at most one.
    // The stored keys keep the 5000 and 2500 events from being sent twice.
    if (rankShown == 1) {
        AnalyticsManagerPerso::TopOneReached();
    } else if (rankShown <= 5000) {
        if (!store.HasKey(SettingsKeys::Top5000Reached)) {
            store.SetInt(SettingsKeys::Top5000Reached, 1);
            AnalyticsManagerPerso::Top5000Reached();
        } else if (rankShown <= 2500 && !store.HasKey(SettingsKeys::Top2500Reached)) {
            store.SetInt(SettingsKeys::Top2500Reached, 1);
            AnalyticsManagerPerso::Top2500Reached();
        }
    }
}

} // namespace bc
