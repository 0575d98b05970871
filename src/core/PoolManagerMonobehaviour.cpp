/*
 * Keeps named pools of scene objects so that they can be reused instead of being created and
 * destroyed repeatedly. CreatePool fills a pool with hidden copies; GetInstance moves an instance
 * from the free stack to the end of the busy list, and FreeInstance moves it back. A pool whose
 * free stack is empty either makes another copy or takes back its longest-busy instance. The
 * release methods destroy the free instances and drop the pool.
 */
#include "core/PoolManagerMonobehaviour.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace bc {

template <class T>
GameObject& NamedPoolManager<T>::MakeCopy(const std::string& poolName, NamedPool& pool, size_t index)
{
    Engine& engine = this->engine();
    GameObject& copy =
        engine.Instantiation(pool.m_Prefab, this->transform().position(), 0, &this->gameObject());
    copy.name = (copy.name.empty() ? poolName : copy.name) + std::to_string(index);
    return copy;
}

template <class T>
void NamedPoolManager<T>::CreatePool(const std::string& _Name, Template _Prefab, int _InitialCount,
                                     bool _LimitedPool)
{
    if (PoolExists(_Name)) {
        Log::Error("A pool already exists for the object " + _Name);
        return;
    }
    // Operator [] inserts the entry here, ahead of the template check, which is why a pool without
    // a template still counts as existing.
    NamedPool& pool = m_Pools[_Name];
    pool.m_LimitedPool = _LimitedPool;
    if (!_Prefab) {
        Log::Warning("There is no prefab for the pool " + _Name);
        return;
    }
    pool.m_Prefab = std::move(_Prefab);
    for (int i = 0; i < _InitialCount; ++i) {
        GameObject& copy = MakeCopy(_Name, pool, size_t(i));
        copy.SetActive(false);
        pool.m_FreeInstances.emplace_back(copy);
    }
}

template <class T> GameObject* NamedPoolManager<T>::GetInstance(const std::string& _Id)
{
    auto it = m_Pools.find(_Id);
    if (it == m_Pools.end()) {
        Log::Info("There is no pool for the object " + _Id + " ! can't return any object");
        return nullptr;
    }
    NamedPool& pool = it->second;
    // Instances destroyed by someone else are no longer the pool's.
    std::erase_if(pool.m_FreeInstances,
                  [](const Ref<GameObject>& r) { return !r.Get() || r->IsDestroyed(); });
    std::erase_if(pool.m_BusyInstances,
                  [](const Ref<GameObject>& r) { return !r.Get() || r->IsDestroyed(); });
    if (pool.m_FreeInstances.empty()) {
        if (!pool.m_LimitedPool) {
            if (!pool.m_Prefab) {
                Log::Warning("There is no prefab for the pool " + _Id + " ! can't return any object");
                return nullptr;
            }
            // The free list is empty here, so the index is the busy count: with copies 0 to 3 out,
            // the next is number 4.
            const size_t index = pool.m_BusyInstances.size() + pool.m_FreeInstances.size();
            GameObject& copy = MakeCopy(_Id, pool, index);
            pool.m_BusyInstances.emplace_back(copy);
            return &copy;
        }
        if (pool.m_BusyInstances.empty()) {
            Log::Warning("The pool " + _Id + " has no instance ! can't return any object");
            return nullptr;
        }
        GameObject* oldest = pool.m_BusyInstances.front().Get();
        // Puts the oldest instance on the free stack, hidden and announced as freed, so that the
        // common path below hands it straight out again.
        FreeInstance(_Id, *oldest);
    }
    GameObject* instance = pool.m_FreeInstances.back().Get();
    pool.m_FreeInstances.pop_back();
    // Listed as busy before the event and the activation, so that code they trigger already finds
    // it there.
    pool.m_BusyInstances.emplace_back(instance);
    OnGetInstanceRequested.Invoke(*instance);
    instance->SetActive(true);
    return instance;
}

template <class T> void NamedPoolManager<T>::FreeInstance(const std::string& _Id, GameObject& _Instance)
{
    auto it = m_Pools.find(_Id);
    if (it == m_Pools.end()) {
        Log::Info("There is no pool for the object " + _Id + " ! can't free this object");
        return;
    }
    NamedPool& pool = it->second;
    OnFreeInstanceRequested.Invoke(_Instance);
    _Instance.SetActive(false);
    _Instance.SetParent(&this->gameObject());
    const bool alreadyFree = std::any_of(pool.m_FreeInstances.begin(), pool.m_FreeInstances.end(),
                                         [&](const Ref<GameObject>& r) { return r.Get() == &_Instance; });
    // Without this check a second free would stack the object twice, and two callers could be
    // given the same one.
    if (alreadyFree) return;
    pool.m_BusyInstances.remove_if([&](const Ref<GameObject>& r) { return r.Get() == &_Instance; });
    pool.m_FreeInstances.emplace_back(_Instance);
}

template <class T> void NamedPoolManager<T>::FreePool(const std::string& _Id)
{
    auto it = m_Pools.find(_Id);
    if (it == m_Pools.end()) return;
    // Freeing edits the list: walk a copy.
    const std::list<Ref<GameObject>> busy = it->second.m_BusyInstances;
    for (const Ref<GameObject>& r : busy)
        if (GameObject* o = r.Get()) FreeInstance(_Id, *o);
}

template <class T> void NamedPoolManager<T>::FreeAllPools()
{
    // Freeing changes the instance lists but not the map, so the loop stays valid as long as
    // listeners of the free event release no pool.
    for (auto& [name, pool] : m_Pools)
        FreePool(name);
}

template <class T> void NamedPoolManager<T>::ReleasePool(const std::string& _Id)
{
    auto it = m_Pools.find(_Id);
    if (it == m_Pools.end()) return;
    for (const Ref<GameObject>& r : it->second.m_FreeInstances)
        if (GameObject* o = r.Get()) this->engine().Destroy(*o);
    // _Id may refer to the key inside this entry, as it does when ReleaseAllPools calls, so it
    // must not be used after the erase.
    m_Pools.erase(it);
}

template <class T> void NamedPoolManager<T>::ReleaseAllPools()
{
    while (!m_Pools.empty())
        ReleasePool(m_Pools.begin()->first);
}

// The template bodies live in this file, so a further manager type needs its own instantiation
// here.
template class NamedPoolManager<PoolManagerMonobehaviour>;
template class NamedPoolManager<PoolManager>;

} // namespace bc
