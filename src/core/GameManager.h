#pragma once
#include "core/SingletonMB.h"

namespace bc {

/// Runs one level: steps, ball accounting, stars, score, win and loss.
class GameManager : public SingletonMB<GameManager> {
public:
    /// The level's score: balls counted by the final bucket plus BallsReduced. Survives reloads.
    static inline int Score = 0;
    /// The player's money as read on entering the menu. Survives reloads.
    static inline int Coin = 0;
};

} // namespace bc
