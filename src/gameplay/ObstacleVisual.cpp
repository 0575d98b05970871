/*
 * Sizes a visual and draws its random index once per Init, so that number and colour can share the
 * draw.
 */
#include "gameplay/ObstacleVisual.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace bc {

void ObstacleVisual::Init(Vec2 _size)
{
    gameObject().SetActive(true);
    m_size = _size;
    m_indexColor = Random::Range(0.0f, 1.0f);
    transform().SetLocalScale({_size.x, _size.y, 1});
}

} // namespace bc
