#include "gameplay/Oscillate.h"

#include "core/GameManager.h"
#include "gameplay/MovingGateWalls.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody2D.h"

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
    m_body = gameObject().GetComponent<Rigidbody2D>();
    if (!m_body) Log::Error("Oscillate '" + gameObject().name + "' has no rigid body to move it by");
}

void Oscillate::FixedUpdate()
{
    Rigidbody2D* body = m_body.Get();
    if (!body) return;
    // Per physics step rather than per frame: the body then keeps one steady velocity, the one
    // the balls it pushes and carries take, whatever the frame rate or the time scale.
    const Vec3 p = transform().position();
    const float x = p.x + m_speed * m_way * engine().time().fixedDeltaTime();
    body->MovePosition({x, p.y});
    if ((m_way > 0 && x >= m_posXMax) || (m_way < 0 && x <= -m_posXMax)) m_way = -m_way;
}

} // namespace bc
