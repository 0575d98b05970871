#pragma once
#include "gameplay/Obstacle.h"

namespace bc {

class WorldText;

/// A star pickup inside a pit stop's pipe: the first ball to touch it earns its stars, and it goes.
class PitStopStarCollectible : public Obstacle {
public:
    /// Stars it gives.
    int StarAmount = 2;
    /// Shows StarAmount.
    Ref<WorldText> _starAmount;

    /// Sets StarAmount and shows it (the decimal number).
    void SetStarAmount(int x);

    /// Adds the stars to the stored total and to the level's extra stars, hides the pickup and
    /// plays its effect at the ball.
    void ActivateObstacle(Ball& _ball) override;
};

} // namespace bc
