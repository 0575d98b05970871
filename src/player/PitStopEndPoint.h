#pragma once
#include "gameplay/Obstacle.h"
#include "platform/core/Event.h"

namespace bc {

/// The exit of a pit stop's pipe: a ball reaching it is handed back to the level.
class PitStopEndPoint : public Obstacle {
public:
    Event<Ball&> _onInteracted;

    void ActivateObstacle(Ball& _ball) override { _onInteracted.Invoke(_ball); }
};

} // namespace bc
