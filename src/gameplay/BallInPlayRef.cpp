#include "gameplay/BallInPlayRef.h"

#include "gameplay/Ball.h"

namespace bc {

BallInPlayRef::BallInPlayRef(Ball& ball)
    : m_ball(ball), m_left(std::make_unique<bool>(ball.GetPoolObjectState() != PoolObjectState::Enabled))
{
    // Any change of pool state ends the stay: in play is only ever left through the pool.
    bool* left = m_left.get();
    m_stateChanged = ball.OnPoolObjectStateChanged.Subscribe(
        [left](Ball&, PoolObjectState, PoolObjectState) { *left = true; });
}

Ball* BallInPlayRef::Get() const
{
    if (!m_left || *m_left) return nullptr;
    Ball* ball = m_ball.Get();
    if (!ball || ball->gameObject().IsDestroyed()) return nullptr;
    return ball;
}

} // namespace bc
