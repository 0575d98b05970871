#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

#include <cassert>
#include <memory>
#include <string>
#include <vector>

namespace bc {

class Engine;

/// A scene object: name, tag, layer, active flag, transform, children and components.
/// Created through Engine::CreateObject or Engine::Instantiation; destroyed with Engine::Destroy
/// (deferred to the end of the frame). Keep Ref<GameObject> across frames, never raw pointers.
class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    /// Physics and query layer, 0..31.
    int layer = 0;

    [[nodiscard]] Engine& engine() const { return m_engine; }
    [[nodiscard]] Transform& transform() { return m_transform; }
    [[nodiscard]] const Transform& transform() const { return m_transform; }

    [[nodiscard]] bool activeSelf() const { return m_activeSelf; }
    [[nodiscard]] bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);
    [[nodiscard]] bool IsDestroyed() const { return m_destroyPending; }

    [[nodiscard]] GameObject* parent() const { return m_parent; }
    [[nodiscard]] const std::vector<GameObject*>& children() const { return m_children; }
    [[nodiscard]] GameObject* FindChild(const std::string& childName) const;
    /// Re-parents; by default the world placement is kept (local values are recomputed).
    void SetParent(GameObject* newParent, bool worldPositionStays = true);

    template <class T, class... Args> T& AddComponent(Args&&... args)
    {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *c;
        AttachComponent(std::move(c));
        return ref;
    }
    template <class T> [[nodiscard]] T* GetComponent() const
    {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_destroyed) return t;
        return nullptr;
    }
    template <class T> [[nodiscard]] std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_destroyed) out.push_back(t);
        return out;
    }
    /// This object first, then its descendants depth first.
    template <class T> [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* ch : m_children)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        if (!includeInactive && !m_activeInHierarchy) return;
        for (auto* t : GetComponents<T>())
            out.push_back(t);
        for (auto* ch : m_children)
            ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T> [[nodiscard]] T* GetComponentInParent() const
    {
        for (const GameObject* o = this; o; o = o->m_parent)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    [[nodiscard]] const std::vector<std::shared_ptr<Component>>& components() const { return m_components; }

    /// Kept across scene loads (roots only; a child follows its root).
    void DontDestroyOnLoad() { m_keepOnLoad = true; }
    [[nodiscard]] bool IsKeptOnLoad() const;
    /// Order of creation, for stable draw order and lookups.
    [[nodiscard]] uint64_t CreationIndex() const { return m_creationIndex; }

private:
    friend class Engine;
    friend class Component;
    void AttachComponent(std::shared_ptr<Component> c);
    void RefreshActiveInHierarchy(bool parentActive);
    void CollectSubtree(std::vector<GameObject*>& out);

    Engine& m_engine;
    Transform m_transform;
    GameObject* m_parent = nullptr;
    std::vector<GameObject*> m_children;
    std::vector<std::shared_ptr<Component>> m_components;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroyPending = false;
    bool m_keepOnLoad = false;
    bool m_awaitingAwake = false; // built inside a template or scene builder, not yet woken
    uint64_t m_creationIndex = 0;
};

} // namespace bc
