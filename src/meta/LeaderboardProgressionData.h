#pragma once
#include "platform/tween/AnimationCurve.h"

namespace bc {

/// How the simulated leaderboard ranks a cumulated score: a curve falling from the rank of a new
/// player at score 0 to rank 1 at m_CumulatedScoreToBeOne.
struct LeaderboardProgressionData {
    /// At and above this cumulated score the player is first.
    int m_CumulatedScoreToBeOne = 1;
    /// The rank of a new player (carried, not read by any operation).
    int m_FirstLowestRank = 1;
    /// Rank as a function of cumulated score.
    AnimationCurve m_ProgressionCurve;
};

} // namespace bc
