/*
 * Copies the followed node's x each frame; without a target the position stays.
 */
#include "player/CameraMove.h"

#include "platform/core/GameObject.h"

namespace bc {

void CameraMove::Update()
{
    if (const GameObject* target = m_Character.Get())
        transform().SetPosition({target->transform().position().x, 0, 0});
}

} // namespace bc
