#include "gameplay/Movable.h"

#include "gameplay/MovingGateWalls.h"
#include "platform/core/GameObject.h"

namespace bc {

void Movable::Init(Vec2& _size, float _posMax)
{
    m_posXMax = _posMax;
    _size.x = 4;
    BuildMovingGateWalls(gameObject(), m_patternWall, _size.y);
    if (m_dotLine)
        m_dotLineInstance = Ref<GameObject>(
            engine().Instantiation(m_dotLine, {0, transform().position().y, 0.5f}, 0, nullptr));
}

} // namespace bc
