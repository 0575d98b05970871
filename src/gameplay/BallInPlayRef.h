#pragma once
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <memory>

namespace bc {

class Ball;

/// Remembers one ball for one stay in play. Balls are recycled: the same object may be back in play
/// as another ball by the time a delayed action comes due (an advert, a wait). This handle reads as
/// none once the ball has left play in any way — returned to the pool (even if handed out again
/// since) or destroyed. Move-only.
class BallInPlayRef {
public:
    BallInPlayRef() = default;
    /// Follows `ball` from now on; reads as none at once if it is not in play.
    explicit BallInPlayRef(Ball& ball);

    /// The ball while it is still in the same stay in play, else null.
    [[nodiscard]] Ball* Get() const;
    /// The ball is `ball` in the same stay in play.
    [[nodiscard]] bool Is(const Ball& ball) const { return Get() == &ball; }

private:
    Ref<Ball> m_ball;
    // Written by the state-change handler; on the heap so that a move keeps the handler's pointer.
    std::unique_ptr<bool> m_left;
    Connection m_stateChanged;
};

} // namespace bc
