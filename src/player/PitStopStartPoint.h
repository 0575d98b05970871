#pragma once
#include "gameplay/Obstacle.h"
#include "platform/core/Event.h"

namespace bc {

class BallInPlayRef;

/// The mouth of a pit stop's pipe. The first ball that reaches it opens the pipe, through a
/// rewarded advert, else an interstitial, else for free, as the remote record allows; from then on
/// every ball that reaches it is taken in at once. Once the offer has been passed by it takes none.
class PitStopStartPoint : public Obstacle {
public:
    /// Advert placement of the pit stop (rewarded), also the type of its interstitial.
    static constexpr const char* kPlacement = "RV_PitStop";

    /// A ball is taken in: the pit stop carries it into its pipe.
    Event<Ball&> _onInteracted;
    /// The advert has been shown or the free entry used: the mouth stays open for the level.
    bool addShown = false;

    /// The offer was passed by: the mouth takes no more balls.
    void Close() { m_closed = true; }
    [[nodiscard]] bool IsClosed() const { return m_closed; }

    void ActivateObstacle(Ball& _ball) override;

private:
    /// After an advert: takes the ball in only if it is still the same ball in play. While the
    /// advert ran it may have been caught, lost, or recycled into another ball.
    void TakeInAfterAdvert(const BallInPlayRef& ball);
    bool m_closed = false;
};

} // namespace bc
