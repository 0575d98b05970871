#pragma once
#include <concepts>
#include <memory>

namespace bc {

class Engine;
class GameObject;
class Component;

/// What a tween is bound to: any object owned by a std::shared_ptr (a GameObject, a component, a
/// canvas element...). The tween dies silently with it and can be killed or completed through it.
/// A default-made target is unbound: the tween then lives until it ends or is killed.
class TweenTarget {
public:
    TweenTarget() = default;

    /// An engine object (GameObject, component) or anything else that shares itself.
    template <class T>
    requires requires(const T& t) { t.weak_from_this(); }
    TweenTarget(const T& object) // NOLINT: implicit on purpose, Tweens::Kill(gameObject) reads well
    {
        // The identity is the address of the shared base, so a component reads the same whether it
        // is passed as itself or as Component. An object already being torn down (its owner gone)
        // makes a dead target: its tweens are dropped, nothing is written.
        using Shared = typename decltype(object.weak_from_this())::element_type;
        m_alive = object.weak_from_this();
        m_id = static_cast<const void*>(static_cast<const Shared*>(&object));
        if constexpr (std::derived_from<T, GameObject> || std::derived_from<T, Component>)
            m_engine = &object.engine();
    }
    template <class T> TweenTarget(const std::shared_ptr<T>& object) // NOLINT
    {
        Bind(object);
    }

    /// True when bound to an object.
    [[nodiscard]] bool IsBound() const { return m_id != nullptr; }
    /// True when bound to an object that no longer exists.
    [[nodiscard]] bool IsDead() const { return m_id != nullptr && m_alive.expired(); }
    /// Identity of the object (its address); null when unbound.
    [[nodiscard]] const void* id() const { return m_id; }
    /// The engine of an engine object, else null.
    [[nodiscard]] Engine* engine() const { return m_engine; }

    /// Same object (both bound).
    [[nodiscard]] bool SameAs(const TweenTarget& other) const { return m_id && m_id == other.m_id; }

private:
    void Bind(const std::shared_ptr<const void>& owner)
    {
        m_alive = owner;
        m_id = owner.get();
    }
    std::weak_ptr<const void> m_alive;
    const void* m_id = nullptr;
    Engine* m_engine = nullptr;
};

} // namespace bc
