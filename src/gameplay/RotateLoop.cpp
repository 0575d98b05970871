/*
 * Applies the same turn each frame, so its rate follows frame rate.
 */
#include "gameplay/RotateLoop.h"

namespace bc {

void RotateLoop::Update()
{
    m_turn.Turn(transform(), m_Rotation);
}

} // namespace bc
