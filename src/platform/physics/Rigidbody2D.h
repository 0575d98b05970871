#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsWorld.h"

namespace bc {

enum class RigidbodyType2D {
    Dynamic,   // moved by gravity, forces and contacts
    Kinematic, // moved only by its velocity; pushes dynamic bodies, is not pushed
    Static,    // does not move by itself
};

enum class CollisionDetectionMode2D {
    Discrete,   // contacts from the poses at each step only: a fast body may pass through a wall
    Continuous, // swept against static and kinematic shapes in the steps it moves fast
};

enum class ForceMode2D {
    Force,   // newtons, applied over the next step
    Impulse, // newton-seconds, applied at once
};

/// A 2D rigid body. Colliders on this object and on descendants without a closer Rigidbody2D
/// join it. Positions are world units, angles degrees (counter-clockwise), velocities per second.
/// The body follows its transform: moving the object teleports the body before the next step;
/// after each step an awake body writes its pose back to the transform (z is kept).
/// Disabling the component or deactivating the object takes the body out of the simulation.
class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    [[nodiscard]] RigidbodyType2D bodyType() const { return m_bodyType; }
    /// Switching type re-creates the body's contacts: triggers it overlaps report a new entry.
    void SetBodyType(RigidbodyType2D type);
    [[nodiscard]] bool isKinematic() const { return m_bodyType == RigidbodyType2D::Kinematic; }
    /// True: kinematic; false: dynamic.
    void SetKinematic(bool kinematic);

    [[nodiscard]] Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    /// Degrees per second, counter-clockwise.
    [[nodiscard]] float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    /// The body's world position and rotation (degrees).
    [[nodiscard]] Vec2 position() const;
    [[nodiscard]] float rotation() const;
    /// Teleports the body and its object now (z kept).
    void SetPosition(Vec2 position);
    /// Moves the body to `target` during the next physics steps, by velocity, at most
    /// `maxMoveSpeed` units per second, so a kinematic body pushes what it meets instead of
    /// jumping through it. A new call replaces the target.
    void MovePosition(Vec2 target);
    [[nodiscard]] bool IsMoving() const { return m_moveIndex >= 0; }
    /// Bound on MovePosition's speed, world units per second.
    float maxMoveSpeed = 40.0f;

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

    /// Multiplies the world's gravity for this body; default 1.
    [[nodiscard]] float gravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale);
    /// Velocity damping per second; defaults 0 (linear) and 0.05 (angular).
    [[nodiscard]] float linearDrag() const { return m_linearDrag; }
    void SetLinearDrag(float drag);
    [[nodiscard]] float angularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);
    /// Keeps the body from turning.
    [[nodiscard]] bool freezeRotation() const { return m_freezeRotation; }
    void SetFreezeRotation(bool freeze);
    /// Default Continuous: in a step where the body moves more than half its smallest extent, it is
    /// swept against static and kinematic shapes (ContinuousCollision). Fast dynamic bodies pass
    /// through one another as Box2D's discrete contacts let them.
    [[nodiscard]] CollisionDetectionMode2D collisionDetection() const { return m_collisionDetection; }
    void SetCollisionDetection(CollisionDetectionMode2D mode) { m_collisionDetection = mode; }

    /// Kilograms, from the colliders' densities and areas (1 with no collider).
    [[nodiscard]] float mass() const;
    [[nodiscard]] bool IsAwake() const;
    void WakeUp();
    /// Taking part in the simulation now (component enabled, object active, module present).
    [[nodiscard]] bool IsSimulated() const { return m_live && m_link.body; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    friend class SpringJoint2D;
    friend class ContinuousCollision;

    PhysicsWorld* World();
    /// The body, created on first use (disabled while the component is not live); null without
    /// the physics module.
    detail::BodyLink* EnsureLink();

    PhysicsWorld* m_world = nullptr;
    bool m_worldLooked = false;
    detail::BodyLink m_link;
    bool m_live = false;
    bool m_enabledOnce = false;
    RigidbodyType2D m_bodyType = RigidbodyType2D::Dynamic;
    float m_gravityScale = 1.0f;
    float m_linearDrag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_freezeRotation = false;
    CollisionDetectionMode2D m_collisionDetection = CollisionDetectionMode2D::Continuous;
    Vec2 m_velocity; // kept while there is no body
    float m_angularVelocity = 0;
    Vec2 m_moveTarget;
    bool m_moveArrives = false;
    int m_moveIndex = -1;
};

} // namespace bc
