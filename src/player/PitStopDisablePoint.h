#pragma once
#include "gameplay/Obstacle.h"
#include "platform/core/Event.h"

namespace bc {

/// Just past a pit stop's mouth: the first ball that reaches it has gone by the mouth, which
/// closes an offer nobody took. It then hides itself.
class PitStopDisablePoint : public Obstacle {
public:
    Event<Ball&> _onInteracted;

    void ActivateObstacle(Ball& _ball) override;
};

} // namespace bc
