/*
 * Fills a named pool once at start, then on a timer takes objects from it and moves them to this
 * component's position.
 */
#include "core/PoolGenerator.h"

#include "core/PoolManagerMonobehaviour.h"
#include "platform/core/Log.h"

namespace bc {

void PoolGenerator::Start()
{
    PoolManager* pools = PoolManager::Instance();
    if (!pools) {
        Log::Warning("PoolGenerator: the pool demonstration needs a PoolManager in the scene");
        return;
    }
    pools->CreatePool(kPoolName, m_PoolObject, kInitialCount, m_isLimited);
    // With 1 s per showing and a take every 0.2 s, the fifth take can find the 4 copies still
    // busy.
    InvokeRepeating([this] { Generate(); }, kPeriod, kPeriod);
}

void PoolGenerator::Generate()
{
    PoolManager* pools = PoolManager::Instance();
    if (!pools) return;
    if (GameObject* instance = pools->GetInstance(kPoolName))
        instance->transform().SetPosition(transform().position());
}

} // namespace bc
