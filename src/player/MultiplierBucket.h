#pragma once
#include "gameplay/Obstacle.h"
#include "platform/core/Ref.h"

#include <limits>

namespace bc {

class Ball;
class FinalBallBucket;
class ParticleBurst;
class WorldText;

/// A slot at the bottom of the pachinko field: each ball reaching it is credited to the final
/// bucket with a fixed multiplier and taken out of play for good.
class MultiplierBucket : public Obstacle {
public:
    /// The final bucket credited (set in the ending template).
    Ref<FinalBallBucket> _bucket;
    /// Balls one ball counts for.
    int Multiplier = 1;
    Ref<WorldText> _multiplierText;
    /// Played when a ball arrives.
    Ref<ParticleBurst> _system;
    /// Game time of the last restart of the effect.
    double lastEffectTime = std::numeric_limits<double>::lowest();

    void ActivateObstacle(Ball& _ball) override;

protected:
    void Start() override;
};

} // namespace bc
