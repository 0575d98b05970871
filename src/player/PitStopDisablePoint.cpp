#include "player/PitStopDisablePoint.h"

#include "platform/core/GameObject.h"

namespace bc {

void PitStopDisablePoint::ActivateObstacle(Ball& _ball)
{
    // Several balls can arrive in one step: only the first one counts.
    if (!gameObject().activeSelf()) return;
    _onInteracted.Invoke(_ball);
    gameObject().SetActive(false);
}

} // namespace bc
