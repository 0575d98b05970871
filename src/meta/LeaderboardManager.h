#pragma once
#include "core/SingletonMB.h"
#include "meta/LeaderboardProgressionData.h"

#include <memory>
#include <vector>

namespace bc {

class FinalBallBucket;
class GameManager;
class GeneralManager;
class LeaderBoard;
class PseudoPool;
class SoundManager;
class WinView;
struct LeaderboardContent;

/// The simulated leaderboard after a won level: ranks from the cumulated score, the board built at
/// the old rank, and the climb to the new one with its milestone celebrations.
class LeaderboardManager : public SingletonMB<LeaderboardManager> {
public:
    /// Simulated rows shown below the player, and at most above the new rank.
    static constexpr int kRowsBelow = 5;
    static constexpr int kExtraRowsAbove = 5;
    /// Overtaken players shown as rows at most: the nearest half at the old rank, the rest at the
    /// new one. A climb past thousands of players slides past this many rows.
    static constexpr int kOvertakenRows = 20;

    Ref<GameManager> m_GameManager;
    Ref<GeneralManager> m_GeneralManager;
    Ref<LeaderBoard> m_LeaderBoard;
    Ref<FinalBallBucket> m_FinalBallBucket;
    Ref<WinView> m_WinView;
    Ref<SoundManager> m_SoundManager;
    int m_CumulatedScoreToBeOne = 1;
    int m_FirstLowestRank = 1;
    const PseudoPool* m_PseudosPool = nullptr;
    float m_CoefScoreAnimated = 0;
    float m_ScoreShowed = 0;
    int m_PastScore = 0, m_NewScore = 0;
    int m_PastRank = 0, m_NewRank = 0;
    int m_LastRankShowed = 0;
    /// Milestone ranks, largest first.
    std::vector<int> m_RankToCelebrateList;
    /// Lowest milestone celebrated so far (stored).
    int m_LastRankCelebrated = 200000;
    LeaderboardProgressionData m_ProgressionData;
    LeaderboardProgressionData m_ProgressionDataBalancing2;

    /// Every cohort but "AB_PreviousVersion_1_6" (and only with a board to show).
    [[nodiscard]] bool CanShowLeaderBoard() const;
    /// Both ranks, and the board built at the old one.
    void ShowLeaderBoard();
    /// Starts the climb; returns its length in seconds.
    float AnimReceptionPoints();
    /// The rank of a cumulated score on the current curve.
    [[nodiscard]] int GetRankWithScore(int score) const;
    /// Ranks of the rows above the player at the start, nearest first: the overtaken players (at
    /// most kOvertakenRows of them, renumbered from both ends), then up to kExtraRowsAbove more.
    [[nodiscard]] static std::vector<int> RanksAbove(int pastRank, int newRank);

protected:
    void Awake() override;

private:
    void UpdateValues();
    void Celebrate(int milestone, int rankShown);
    std::shared_ptr<const LeaderboardContent> m_content;
};

} // namespace bc
