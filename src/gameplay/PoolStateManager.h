#pragma once
#include "core/SingletonMB.h"
#include "platform/core/Engine.h"

#include <memory>

namespace bc {

template <class T> class Pool;

/// Owner of the scene's pools: every pool member is created as a child of this object and goes
/// back under it when it is free.
class PoolStateManager : public SingletonMB<PoolStateManager> {
public:
    /// A new pool of `startPoolSize` copies of `prefabToPool` (include gameplay/Pool.h to use it).
    template <class T>
    [[nodiscard]] std::unique_ptr<Pool<T>> CreatePool(const Template& prefabToPool, int startPoolSize);

    /// A copy of the template created under this object, as its T component (null if it has none).
    template <class T> [[nodiscard]] T* NewPoolObjectInstance(const Template& prefab)
    {
        GameObject& copy = engine().Instantiation(prefab, transform().position(), 0, &gameObject());
        return copy.GetComponent<T>();
    }
};

} // namespace bc
