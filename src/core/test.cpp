/*
 * Keeps a ball pool under steady load. Start builds the pool, requests one ball at once and
 * repeats the request on a timer, while the trigger marks caught balls as ready to go back.
 * Without a PoolStateManager neither pool nor timer is created.
 */
#include "core/test.h"

#include "gameplay/PoolStateManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"

namespace bc::probe {

void test::Start()
{
    PoolStateManager* owner = PoolStateManager::Instance();
    if (!owner) {
        Log::Warning("test: the ball-pool load test needs a PoolStateManager in the scene");
        return;
    }
    m_BallPool = owner->CreatePool<Ball>(m_BallPrefab, kPoolSize);
    RequestBall();
    // At 0.05 s a request, 200 requests, the pool's size, take about 10 s.
    InvokeRepeating([this] { RequestBall(); }, kRequestPeriod, kRequestPeriod);
}

void test::RequestBall()
{
    if (!m_BallPool) return;
    const GameObject* spawn = m_SpawnPosition.Get();
    const Vec3 at = spawn ? spawn->transform().position() : transform().position();
    const float u = Random::Range(-1.0f, 1.0f);
    m_BallPool->CreatePoolable(at + Vec3{u, kDropHeight, 0});
}

void test::OnTriggerEnter2D(Collider2D& other)
{
    Ball* ball = other.gameObject().GetComponentInParent<Ball>();
    // A ball already marked is left alone on a further contact.
    if (ball && ball->GetPoolObjectState() == PoolObjectState::Enabled)
        ball->SetPoolObjectState(PoolObjectState::ReadyToDisable);
}

} // namespace bc::probe
