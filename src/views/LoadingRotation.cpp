/*
 * Turns its object every frame by an angle scaled with frame time.
 */
#include "views/LoadingRotation.h"

#include "platform/core/Engine.h"

namespace bc {

void LoadingRotation::Update()
{
    m_turn.Turn(transform(), m_Rotation * engine().time().deltaTime());
}

} // namespace bc
