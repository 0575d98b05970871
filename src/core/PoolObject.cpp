/*
 * Moves the object upward at a steady speed while it is active and hands it back to the
 * demonstration pool after a delay.
 */
#include "core/PoolObject.h"

#include "core/PoolGenerator.h"
#include "core/PoolManagerMonobehaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace bc {

// Started on enabling, so a reused instance is timed afresh.
void PoolObject::OnEnable()
{
    StartCoroutine(FreeLater());
}

void PoolObject::Update()
{
    Transform& t = transform();
    t.SetPosition(t.position() + Vec3{0, kRiseSpeed * engine().time().deltaTime(), 0});
}

Task PoolObject::FreeLater()
{
    co_await wait(kShownSeconds);
    if (PoolManager* pools = PoolManager::Instance())
        pools->FreeInstance(PoolGenerator::kPoolName, gameObject());
}

} // namespace bc
