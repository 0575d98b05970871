#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsWorld.h"

class b2Joint;

namespace bc {

class Rigidbody2D;

/// A spring between a point of this object's Rigidbody2D and a world point (or a point of
/// another body). Needs a Rigidbody2D on the same object. Changes take effect at the next
/// physics step (the Box2D joint is rebuilt then), so values set right after AddComponent apply.
class SpringJoint2D : public Component {
public:
    SpringJoint2D() = default;
    ~SpringJoint2D() override;

    /// The anchor on this object, in its local space.
    [[nodiscard]] Vec2 anchor() const { return m_anchor; }
    void SetAnchor(Vec2 localPoint);
    /// The other end: a world point with no connected body, else a point in that body's
    /// object's local space.
    [[nodiscard]] Vec2 connectedAnchor() const { return m_connectedAnchor; }
    void SetConnectedAnchor(Vec2 point);
    /// The other body, or none for the world.
    [[nodiscard]] Rigidbody2D* connectedBody() const { return m_connectedBody.Get(); }
    void SetConnectedBody(Rigidbody2D* body);

    /// Rest length, world units. With autoConfigureDistance (the default) it is taken from the
    /// anchors' distance when the joint is built.
    [[nodiscard]] float distance() const { return m_distance; }
    void SetDistance(float distance);
    [[nodiscard]] bool autoConfigureDistance() const { return m_autoDistance; }
    void SetAutoConfigureDistance(bool autoConfigure);
    /// Oscillations per second; default 1. 0 or less makes a rigid rod.
    [[nodiscard]] float frequency() const { return m_frequency; }
    void SetFrequency(float hertz);
    /// 0 (no damping, the default) .. 1 (critical).
    [[nodiscard]] float dampingRatio() const { return m_dampingRatio; }
    void SetDampingRatio(float ratio);
    /// Whether the two bodies still collide with each other; default off.
    [[nodiscard]] bool enableCollision() const { return m_enableCollision; }
    void SetEnableCollision(bool enable);

    /// The Box2D joint exists (built at the last step).
    [[nodiscard]] bool IsBuilt() const { return m_joint != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    void MarkDirty() { m_dirty = true; }
    /// Builds or rebuilds the Box2D joint if needed (called by the world before a step).
    void Sync();
    void DestroyJoint();
    void UpdateStiffness();

    PhysicsWorld* m_world = nullptr;
    b2Joint* m_joint = nullptr;
    bool m_dirty = true;
    bool m_warned = false;
    int m_listIndex = -1;
    float m_massUsed = -1;

    Vec2 m_anchor;
    Vec2 m_connectedAnchor;
    Ref<Rigidbody2D> m_connectedBody;
    float m_distance = 0;
    bool m_autoDistance = true;
    float m_frequency = 1.0f;
    float m_dampingRatio = 0.0f;
    bool m_enableCollision = false;
};

} // namespace bc
