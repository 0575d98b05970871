#pragma once
#include "gameplay/PoolObjectState.h"
#include "gameplay/PoolStateManager.h"
#include "gameplay/Poolable.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

#include <algorithm>
#include <cassert>
#include <concepts>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

namespace bc {

/// A pool of copies of one template, recycled instead of created and destroyed in play.
/// Each member has a slot i (its Index); the three state lists have one slot per member and
/// member i sits in slot i of the list of its state, the other two holding none there.
/// Members created up front are free (ReadyToEnable, inactive, under the PoolStateManager);
/// CreatePoolable hands one out, writing ReadyToEnable to it gives it back.
/// A member whose object is destroyed outright keeps its Enabled slot (and stays locked) until the
/// pool is rebuilt (ChangeTemplate); walks over the members in play skip it.
template <class T> class Pool {
    static_assert(std::derived_from<T, Component> && std::derived_from<T, Poolable<T>>,
                  "pool members are components that are Poolable of themselves");

public:
    using Slots = std::vector<Ref<T>>;
    using StateMap = std::map<PoolObjectState, Slots*>;

    explicit Pool(PoolStateManager& owner) : m_owner(owner) {}
    ~Pool() { assert(m_walks == 0 && "a pool was destroyed by its own ForEachEnabled"); }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    /// Stores the template and creates `startPoolSize` free members (none below 1).
    void Init(Template poolablePrefab, int startPoolSize)
    {
        PoolObjectPrefab = std::move(poolablePrefab);
        m_PoolObjectStates = {{PoolObjectState::Enabled, &m_EnabledObjects},
                              {PoolObjectState::ReadyToDisable, &m_ReadyToDisableObjects},
                              {PoolObjectState::ReadyToEnable, &m_ReadyToEnableObjects}};
        const size_t n = startPoolSize > 0 ? size_t(startPoolSize) : 0;
        for (Slots* s : {&m_EnabledObjects, &m_ReadyToDisableObjects, &m_ReadyToEnableObjects})
            s->reserve(n);
        m_AvailablePoolObjectIndexes.reserve(n);
        m_isAvailable.reserve(n);
        m_enabledIndexes.reserve(n);
        m_enabledPos.reserve(n);
        m_connections.reserve(n);
        m_slots.reserve(n);
        for (size_t i = 0; i < n; ++i)
            NewPoolObjectInstance();
    }

    /// Members are copied from `poolablePrefab` from now on. The free members are replaced at once;
    /// members in play keep going and are replaced when they come back; slots whose member was
    /// destroyed outright get a new free member (they stop counting as locked and active).
    void ChangeTemplate(Template poolablePrefab)
    {
        assert(m_walks == 0 && "the pool's template changed during ForEachEnabled");
        PoolObjectPrefab = std::move(poolablePrefab);
        ++m_generation;
        for (int i = 0; i < Size(); ++i) {
            const SlotInfo& slot = m_slots[size_t(i)];
            const bool alive = LiveMember(i) != nullptr;
            if (alive && slot.state != PoolObjectState::ReadyToEnable) continue; // in play: on its return
            if (!alive && slot.state != PoolObjectState::ReadyToEnable) --m_NbActiveInstance;
            ReplaceMember(i);
        }
    }
    /// Members still copied from an earlier template (in play since before ChangeTemplate).
    [[nodiscard]] int StaleMembers() const
    {
        int n = 0;
        for (const SlotInfo& slot : m_slots)
            n += slot.generation != m_generation;
        return n;
    }

    /// Hands out a member (growing the pool if none is free), marks it Enabled and puts its object
    /// at `pos` (world).
    T* CreatePoolable(Vec3 pos)
    {
        T* member = RequestInstance();
        if (!member) return nullptr;
        member->SetPoolObjectState(PoolObjectState::Enabled);
        member->gameObject().transform().SetPosition(pos);
        return member;
    }

    /// The three state lists by state.
    [[nodiscard]] const StateMap& GetItems() const { return m_PoolObjectStates; }
    /// Members counted as active.
    [[nodiscard]] int NbActiveInstance() const { return m_NbActiveInstance; }
    /// Members that cannot be handed out.
    [[nodiscard]] int NbLockInstance() const
    {
        return int(m_EnabledObjects.size()) - int(m_AvailablePoolObjectIndexes.size());
    }
    /// Slot i holds member i while it is in play.
    [[nodiscard]] const Slots& EnabledObjects() const { return m_EnabledObjects; }
    /// Number of members (the length of each state list).
    [[nodiscard]] int Size() const { return int(m_EnabledObjects.size()); }

    /// Calls fn(member) for every member in play whose object still exists. fn may return bool:
    /// true stops the walk. fn must not change any member's state, hand a member out, or destroy
    /// the members or the pool (asserted); it may walk the pool again. Walks only the members in play.
    template <class F> void ForEachEnabled(F&& fn)
    {
        const WalkScope walk(m_walks);
        for (size_t k = 0; k < m_enabledIndexes.size();) {
            const int i = m_enabledIndexes[k];
            T* member = m_EnabledObjects[size_t(i)].Get();
            if (!member) {
                // Destroyed outright: it never comes back, so the walk forgets it (its slot stays).
                // An inner walk only meets such members beyond the outer one's position, so the
                // outer walk still sees every other member once.
                RemoveFromWalk(i);
                continue;
            }
            ++k;
            if (member->gameObject().IsDestroyed()) continue;
            if constexpr (std::is_same_v<std::invoke_result_t<F&, T&>, bool>) {
                if (fn(*member)) return;
            } else {
                fn(*member);
            }
        }
    }

    /// Destroys every member's object, in play or free, and empties the lists; the pool is
    /// unusable afterwards (it is dropped and rebuilt by its owner).
    void DestroyMembers()
    {
        assert(m_walks == 0 && "pool members destroyed during ForEachEnabled");
        m_connections.clear();
        for (Slots* list : {&m_EnabledObjects, &m_ReadyToDisableObjects, &m_ReadyToEnableObjects}) {
            for (Ref<T>& slot : *list)
                if (T* member = slot.Get()) member->engine().Destroy(member->gameObject());
            list->clear();
        }
        m_AvailablePoolObjectIndexes.clear();
        m_isAvailable.clear();
        m_enabledIndexes.clear();
        m_enabledPos.clear();
        m_slots.clear();
    }

    /// The template members are copied from.
    Template PoolObjectPrefab;

private:
    T* CopyTemplate()
    {
        PoolStateManager* owner = m_owner.Get();
        if (!owner) return nullptr;
        T* member = owner->template NewPoolObjectInstance<T>(PoolObjectPrefab);
        assert(member && "the pool's template has no component of the pooled type");
        return member;
    }

    // Makes `member` the free member of slot i.
    void Adopt(T& member, int i)
    {
        m_ReadyToEnableObjects[size_t(i)].Reset(&member);
        m_ReadyToDisableObjects[size_t(i)].Reset();
        m_EnabledObjects[size_t(i)].Reset();
        m_slots[size_t(i)] = {PoolObjectState::ReadyToEnable, m_generation};
        member.SetIndex(i);
        member.gameObject().SetActive(false);
        m_connections[size_t(i)] =
            member.AddPoolObjectStateChangedListener([this](T& m, PoolObjectState now, PoolObjectState old) {
                OnPoolObjectStateChanged(m, now, old);
            });
        MakeAvailable(i);
    }

    T* NewPoolObjectInstance()
    {
        T* member = CopyTemplate();
        if (!member) return nullptr;
        m_ReadyToEnableObjects.emplace_back();
        m_ReadyToDisableObjects.emplace_back();
        m_EnabledObjects.emplace_back();
        m_isAvailable.push_back(false);
        m_enabledPos.push_back(-1);
        m_connections.emplace_back();
        m_slots.push_back({});
        Adopt(*member, int(m_ReadyToEnableObjects.size()) - 1);
        return member;
    }

    // The member of slot i whose object is not destroyed (nor about to be), in any list.
    T* LiveMember(int i) const
    {
        for (const Slots* list : {&m_ReadyToEnableObjects, &m_ReadyToDisableObjects, &m_EnabledObjects})
            if (T* m = (*list)[size_t(i)].Get(); m && !m->gameObject().IsDestroyed()) return m;
        return nullptr;
    }

    // A fresh copy of the current template takes slot i, free; the old member's object goes.
    void ReplaceMember(int i)
    {
        m_connections[size_t(i)].Disconnect();
        if (T* old = LiveMember(i)) old->engine().Destroy(old->gameObject());
        RemoveFromWalk(i);
        T* member = CopyTemplate();
        if (!member) return;
        Adopt(*member, i);
    }

    T* RequestInstance()
    {
        assert(m_walks == 0 && "a pool member handed out during ForEachEnabled");
        for (;;) {
            if (m_AvailablePoolObjectIndexes.empty() && !NewPoolObjectInstance()) return nullptr;
            const int i = m_AvailablePoolObjectIndexes.back();
            m_AvailablePoolObjectIndexes.pop_back();
            m_isAvailable[size_t(i)] = false;
            if (T* m = m_ReadyToEnableObjects[size_t(i)].Get()) return m;
            if (T* m = m_ReadyToDisableObjects[size_t(i)].Get()) return m;
            // A free member whose object was destroyed: never hand it out.
        }
    }

    void OnPoolObjectStateChanged(T& member, PoolObjectState now, PoolObjectState old)
    {
        assert(m_walks == 0 && "a pool member changed state during ForEachEnabled");
        const int i = member.GetIndex();
        assert(i >= 0 && i < Size());
        switch (now) {
        case PoolObjectState::Enabled:
            if (old != PoolObjectState::ReadyToDisable) ++m_NbActiveInstance;
            // A member in play is never handed out twice, however it got there.
            MakeUnavailable(i);
            break;
        case PoolObjectState::ReadyToDisable:
            if (old != PoolObjectState::Enabled)
                ++m_NbActiveInstance;
            else
                MakeAvailable(i);
            break;
        case PoolObjectState::ReadyToEnable:
            --m_NbActiveInstance;
            if (old == PoolObjectState::Enabled) MakeAvailable(i);
            break;
        }
        ListOf(old)[size_t(i)].Reset();
        ListOf(now)[size_t(i)].Reset(&member);
        m_slots[size_t(i)].state = now;
        if (now == PoolObjectState::Enabled)
            AddToWalk(i);
        else if (old == PoolObjectState::Enabled)
            RemoveFromWalk(i);
        SetPoolObjectState(member, now);
        // Back from play after a template change: its slot gets a copy of the new template.
        if (now == PoolObjectState::ReadyToEnable && m_slots[size_t(i)].generation != m_generation)
            ReplaceMember(i);
    }

    Slots& ListOf(PoolObjectState state)
    {
        switch (state) {
        case PoolObjectState::Enabled:
            return m_EnabledObjects;
        case PoolObjectState::ReadyToDisable:
            return m_ReadyToDisableObjects;
        case PoolObjectState::ReadyToEnable:
            break;
        }
        return m_ReadyToEnableObjects;
    }

    void SetPoolObjectState(T& member, PoolObjectState state)
    {
        GameObject& o = member.gameObject();
        if (state == PoolObjectState::ReadyToEnable) {
            o.SetActive(false);
            if (PoolStateManager* owner = m_owner.Get()) o.SetParent(&owner->gameObject());
        } else {
            o.SetActive(true);
        }
    }

    // The available stack holds each free index once (a flag per slot guards against doubles).
    void MakeAvailable(int i)
    {
        if (m_isAvailable[size_t(i)]) return;
        m_isAvailable[size_t(i)] = true;
        m_AvailablePoolObjectIndexes.push_back(i);
    }
    void MakeUnavailable(int i)
    {
        if (!m_isAvailable[size_t(i)]) return;
        m_isAvailable[size_t(i)] = false;
        std::erase(m_AvailablePoolObjectIndexes, i);
    }

    void AddToWalk(int i)
    {
        if (m_enabledPos[size_t(i)] >= 0) return;
        m_enabledPos[size_t(i)] = int(m_enabledIndexes.size());
        m_enabledIndexes.push_back(i);
    }
    void RemoveFromWalk(int i)
    {
        const int pos = m_enabledPos[size_t(i)];
        if (pos < 0) return;
        const int last = m_enabledIndexes.back();
        m_enabledIndexes[size_t(pos)] = last;
        m_enabledPos[size_t(last)] = pos;
        m_enabledIndexes.pop_back();
        m_enabledPos[size_t(i)] = -1;
    }

    // Counts the ForEachEnabled walks in progress (they may nest), for the asserts.
    struct WalkScope {
        int& walks;
        explicit WalkScope(int& w) : walks(w) { ++walks; }
        ~WalkScope() { --walks; }
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;
    };

    Ref<PoolStateManager> m_owner;
    int m_NbActiveInstance = 0;
    int m_walks = 0;
    Slots m_ReadyToEnableObjects, m_ReadyToDisableObjects, m_EnabledObjects;
    StateMap m_PoolObjectStates;
    std::vector<int> m_AvailablePoolObjectIndexes;
    std::vector<bool> m_isAvailable;
    // Indexes of the members in play, so per-step walks skip the free slots.
    std::vector<int> m_enabledIndexes;
    std::vector<int> m_enabledPos; // position in m_enabledIndexes, or -1
    std::vector<Connection> m_connections;
    // Per slot: the state last written to its member, and the template it was copied from.
    struct SlotInfo {
        PoolObjectState state = PoolObjectState::ReadyToEnable;
        int generation = 0;
    };
    std::vector<SlotInfo> m_slots;
    int m_generation = 0;
};

template <class T>
std::unique_ptr<Pool<T>> PoolStateManager::CreatePool(const Template& prefabToPool, int startPoolSize)
{
    auto pool = std::make_unique<Pool<T>>(*this);
    pool->Init(prefabToPool, startPoolSize);
    return pool;
}

} // namespace bc
