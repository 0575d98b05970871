#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsWorld.h"

#include <cstdint>
#include <optional>

class b2Fixture;
class b2Shape;
struct b2Filter;

namespace bc {

class Rigidbody2D;

/// A contact between two solid colliders, as seen from one of them. Delivered (to
/// OnCollisionEnter2D) only for colliders that ask for it with SetReportsCollisions(true).
/// The pointers are for use during the callback only.
struct Collision2D {
    Collider2D* collider = nullptr;      // this object's collider
    Collider2D* otherCollider = nullptr; // the one it touched
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    /// A world point of the contact.
    Vec2 point;
    /// Unit vector from this collider towards the other.
    Vec2 normal;
    /// The other body's velocity minus this one's, world units per second.
    Vec2 relativeVelocity;
};

/// Base of the 2D colliders. A collider joins the body of the nearest Rigidbody2D on its object
/// or an ancestor; with none, it gets a static body of its own that follows its transform. The
/// object's world scale applies to the shape and is re-applied whenever it changes.
///
/// Triggers (SetTrigger(true)) do not push: when another collider starts to overlap, every
/// component of both objects (and of their rigid bodies' objects) gets OnTriggerEnter2D with the
/// other collider, once per entry, after the physics step. Box2D only checks pairs where at least
/// one body is dynamic. A disabled collider (SetEnabled(false)) or one on an inactive object takes
/// no part in contacts or queries; enabling it inside a trigger counts as an entry.
/// Layer: the object's layer, read before every step.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    [[nodiscard]] bool isTrigger() const { return m_isTrigger; }
    void SetTrigger(bool trigger);
    /// Centre of the shape in the object's local space (scaled with the object).
    [[nodiscard]] Vec2 offset() const { return m_offset; }
    void SetOffset(Vec2 offset);
    /// Default 0.4.
    [[nodiscard]] float friction() const { return m_friction; }
    void SetFriction(float friction);
    /// Restitution 0..1; default 0.
    [[nodiscard]] float bounciness() const { return m_bounciness; }
    void SetBounciness(float bounciness);
    /// Kilograms per square unit; default 1.
    [[nodiscard]] float density() const { return m_density; }
    void SetDensity(float density);
    /// Ask for OnCollisionEnter2D on solid contacts of this collider; default off (they cost).
    [[nodiscard]] bool reportsCollisions() const { return m_reportsCollisions; }
    void SetReportsCollisions(bool report) { m_reportsCollisions = report; }

    /// The Rigidbody2D whose body this collider is part of, or null (own static body).
    [[nodiscard]] Rigidbody2D* attachedRigidbody() const;
    /// Whether the world point lies inside the shape (false when not taking part).
    [[nodiscard]] bool OverlapPoint(Vec2 worldPoint) const;
    /// Taking part in contacts and queries now (enabled, active, and its body switched on).
    [[nodiscard]] bool IsSimulated() const;
    /// The layer used by contacts and queries (the object's, as of the last sync).
    [[nodiscard]] int physicsLayer() const { return m_layer; }
    /// The shape where the body is now (polygon corners counter-clockwise); nothing when not
    /// taking part.
    [[nodiscard]] std::optional<PhysicsShapeView> ShapeView() const;

protected:
    Collider2D() = default;

    /// The collider object's placement in its body's frame (world units, radians), and its
    /// world scale.
    struct ShapeFrame {
        Vec2 position;
        float angle = 0;
        Vec2 scale{1, 1};
    };
    enum class ShapeKind {
        Circle,
        Polygon,
    };
    [[nodiscard]] virtual ShapeKind shapeKind() const = 0;
    /// Writes the shape (a b2CircleShape or b2PolygonShape as shapeKind says) in body space.
    virtual void WriteShape(b2Shape& shape, const ShapeFrame& frame) const = 0;
    /// For derived classes: their size changed, rebuild the shape.
    void ShapeChanged();
    /// Smallest half extent or radius handed to Box2D, so zero scales stay valid shapes.
    static constexpr float kMinExtent = 0.001f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    PhysicsWorld* World();
    /// Joins the right body, creating the fixture; false if it was there already.
    bool Attach();
    /// Leaves the current body (destroying the fixture, and the own static body).
    void Detach();
    void CreateFixture();
    /// Rewrites the shape in place (contacts are kept) and refreshes mass and broad phase.
    void RefreshShape();
    void Refilter();
    /// The layer and whether it takes part, as the fixture carries them for the contact filter.
    [[nodiscard]] b2Filter FilterData() const;
    [[nodiscard]] ShapeFrame ComputeFrame() const;
    /// Sum of the versions between this object and its body's object (exclusive).
    [[nodiscard]] uint64_t RelativeVersion() const;
    [[nodiscard]] bool OnBodyObject() const;
    void FixtureLost();

    PhysicsWorld* m_world = nullptr;
    bool m_worldLooked = false;
    b2Fixture* m_fixture = nullptr;
    detail::BodyLink* m_link = nullptr;
    detail::BodyLink m_ownLink;
    bool m_live = false;
    bool m_pendingAttach = false;
    int m_layer = 0;
    int m_liveIndex = -1;
    uint64_t m_relVersion = 0;
    GameObject* m_parentSeen = nullptr;

    bool m_isTrigger = false;
    Vec2 m_offset;
    float m_friction = 0.4f;
    float m_bounciness = 0.0f;
    float m_density = 1.0f;
    bool m_reportsCollisions = false;
};

} // namespace bc
