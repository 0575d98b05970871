#pragma once
#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"

#include <functional>
#include <memory>

namespace bc {

class Engine;
class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

/// Base of every behaviour attached to a GameObject. Lifecycle, in order: Awake (at creation, or
/// at first activation), OnEnable, Start (before the first frame it is active), FixedUpdate (every
/// physics step), Update (every frame), LateUpdate (after every frame), OnDisable, OnDestroy.
/// Components are created with GameObject::AddComponent and owned by their object.
class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    [[nodiscard]] GameObject& gameObject() const { return *m_gameObject; }
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] Engine& engine() const;

    [[nodiscard]] bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    [[nodiscard]] bool isActiveAndEnabled() const;

    /// Runs a timed sequence owned by this component: it runs at once up to its first wait, and
    /// stops when the object is deactivated or destroyed.
    CoroutineHandle StartCoroutine(Task task);
    void StopCoroutine(CoroutineHandle& handle);
    void StopAllCoroutines();
    [[nodiscard]] bool IsRunning(CoroutineHandle handle) const;
    /// Calls fn after delay seconds of game time, then every period seconds (period ≤ 0: once).
    /// Keeps to the schedule: a late call does not push the next one back.
    CoroutineHandle InvokeRepeating(std::function<void()> fn, double delay, double period);

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    /// Not overriding these costs nothing per frame.
    virtual void FixedUpdate() { m_wantsFixedUpdate = false; }
    virtual void Update() { m_wantsUpdate = false; }
    virtual void LateUpdate() { m_wantsLateUpdate = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

public:
    /// Physics callbacks, delivered after the physics step. `other` is the collider that entered.
    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
    virtual void OnCollisionEnter2D(const Collision2D& collision) { (void)collision; }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledCalled = false; // OnEnable ran and OnDisable has not
    bool m_destroyed = false;
    bool m_wantsUpdate = true, m_wantsFixedUpdate = true, m_wantsLateUpdate = true;
};

} // namespace bc
