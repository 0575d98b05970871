#include "gameplay/Oscillate.h"

#include "core/GameManager.h"
#include "gameplay/MovingGateWalls.h"
#include "platform/core/Random.h"

namespace bc {

void Oscillate::Awake()
{
    if (!m_initDone) SetEnabled(false);
}

void Oscillate::Init(Vec2& _size, float _posMax)
{
    m_initDone = true;
    SetEnabled(true);
    const GameManager* gm = GameManager::Instance();
    m_speed = gm ? gm->m_VitesseOscilatte : 1.0f;
    m_posXMax = _posMax;
    m_way = Random::Range(-100, 100) < 0 ? -1.0f : 1.0f;
    _size.x = 4;
    BuildMovingGateWalls(gameObject(), m_patternWall, _size.y);
}

} // namespace bc
