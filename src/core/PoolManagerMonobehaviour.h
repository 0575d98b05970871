#pragma once
#include "core/SingletonMB.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <list>
#include <map>
#include <string>
#include <vector>

namespace bc {

/// A pool of scene objects keyed by name: copies of a template made up front, hidden under the
/// manager while free, shown while busy. T is the manager's own type (it is the scene's singleton
/// of that type). Used by PoolManagerMonobehaviour and by its twin PoolManager of the
/// demonstration (PoolGenerator, PoolObject).
template <class T> class NamedPoolManager : public SingletonMB<T> {
public:
    struct NamedPool {
        Template m_Prefab;
        bool m_LimitedPool = false;
        /// Free instances, the top of the stack last.
        std::vector<Ref<GameObject>> m_FreeInstances;
        /// Busy instances, the oldest first.
        std::list<Ref<GameObject>> m_BusyInstances;
    };

    /// The pools by name, created by CreatePool.
    std::map<std::string, NamedPool, std::less<>> m_Pools;
    /// Raised with an instance as GetInstance hands it out (not for a copy made because the pool
    /// had no free one).
    Event<GameObject&> OnGetInstanceRequested;
    /// Raised with an instance as FreeInstance takes it back.
    Event<GameObject&> OnFreeInstanceRequested;

    /// Registers the pool `_Name` with `_InitialCount` hidden copies of `_Prefab` under the
    /// manager, each named as the template names it (else after the pool) followed by its index.
    /// A name already taken is an error and changes nothing; without a template the pool is
    /// registered empty, with a warning. A limited pool never grows: when all its instances are
    /// busy, GetInstance takes back the oldest one.
    void CreatePool(const std::string& _Name, Template _Prefab, int _InitialCount, bool _LimitedPool);
    /// A free instance of the pool, shown, or none (an unknown name, an empty limited pool, or a
    /// pool without a template that has nothing free: each says so in the log).
    GameObject* GetInstance(const std::string& _Id);
    /// Hides the instance and takes it back under the manager.
    void FreeInstance(const std::string& _Id, GameObject& _Instance);
    [[nodiscard]] bool PoolExists(const std::string& _Id) const { return m_Pools.count(_Id) != 0; }
    /// Frees every busy instance of the pool.
    void FreePool(const std::string& _Id);
    void FreeAllPools();
    /// Destroys the free instances of the pool and forgets it (busy ones stay in the scene).
    void ReleasePool(const std::string& _Id);
    void ReleaseAllPools();

private:
    GameObject& MakeCopy(const std::string& poolName, NamedPool& pool, size_t index);
};

/// The template utilities' name-keyed pool manager.
class PoolManagerMonobehaviour final : public NamedPoolManager<PoolManagerMonobehaviour> {};

/// Its twin, used by the pool demonstration (PoolGenerator and PoolObject).
class PoolManager final : public NamedPoolManager<PoolManager> {};

extern template class NamedPoolManager<PoolManagerMonobehaviour>;
extern template class NamedPoolManager<PoolManager>;

} // namespace bc
