/*
 * Scales the turn by frame time, so its rate ignores frame rate.
 */
#include "gameplay/Rotate.h"

#include "platform/core/Engine.h"

namespace bc {

void Rotate::Update()
{
    m_turn.Turn(transform(), eulerAngles * (speed * engine().time().deltaTime()));
}

} // namespace bc
