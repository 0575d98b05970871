#pragma once
#include "platform/core/EngineModule.h"
#include "platform/core/Math.h"
#include "platform/physics/Layers.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class b2World;
class b2Body;

namespace bc {

class GameObject;
class Collider2D;
class Rigidbody2D;
class SpringJoint2D;

/// What a query found. The collider pointer is for use at once, not to keep across frames.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    /// Where the ray met the collider's plane (world units; z is the collider object's z).
    Vec3 point;
    /// Along the ray from its origin, world units.
    float distance = 0;
};

/// One collider's shape in world units as the simulation last placed it (for debug drawing).
struct PhysicsShapeView {
    bool circle = false;
    Vec2 center;                   ///< circle: its centre
    float radius = 0;              ///< circle
    std::array<Vec2, 8> corners{}; ///< polygon: its corners, the first cornerCount of them
    int cornerCount = 0;
    float bodyAngle = 0; ///< radians; shows a circle's spin
    bool trigger = false;
    bool dynamic = false; ///< on a dynamic body
    bool awake = false;
};

namespace detail {
/// A Box2D body kept in step with a GameObject's transform: the body of a Rigidbody2D, or the
/// static body a collider makes for itself when no ancestor carries a Rigidbody2D.
struct BodyLink {
    b2Body* body = nullptr;
    GameObject* object = nullptr;
    Rigidbody2D* rigidbody = nullptr; // null for a lone collider's static body
    std::vector<Collider2D*> colliders;
    uint64_t version = 0; // the object's WorldVersion when body and transform last agreed
    GameObject* parent = nullptr;
    Vec3 scale{1, 1, 1};
    float x = 0, y = 0, angle = 0; // the body's pose at that moment (angle in radians)
    int listIndex = -1;            // slot in the world's list of enabled bodies
};
} // namespace detail

/// The engine's 2D physics over Box2D 2.4.1, as an engine module: add it with
/// engine.AddModule<PhysicsWorld>() before creating any physics component, find it with
/// engine().GetModule<PhysicsWorld>(). It outlives every component.
///
/// Each physics step (FixedStep): moved transforms are pushed to their bodies (a moved object
/// teleports its body), pending moves are applied, Box2D steps, awake bodies write their pose
/// back to their transforms, then trigger entries and opted-in collision entries recorded during
/// the step are delivered to the components of both objects. Nothing touches the Box2D world from
/// inside a Box2D callback.
///
/// Layers: a 32×32 collision matrix applied by a contact filter. By default every layer meets
/// every layer, except the query-only layers, which meet nothing: "UI" unless the project names
/// its own set (SetQueryOnlyLayers).
class PhysicsWorld : public EngineModule {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- settings ----------------------------------------------------------------------------
    /// World units per second squared; default (0, -9.81).
    [[nodiscard]] Vec2 gravity() const;
    void SetGravity(Vec2 gravity);
    /// Box2D solver iterations per step.
    int velocityIterations = 8;
    int positionIterations = 3;

    // --- layer collision matrix --------------------------------------------------------------
    /// Switches contacts between layers a and b (0..31; a == b for a layer with itself) off or
    /// on. Takes effect from the next step, also for pairs already touching.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    [[nodiscard]] bool GetIgnoreLayerCollision(int a, int b) const;
    /// The layers that `layer` meets.
    [[nodiscard]] LayerMask GetLayerCollisionMask(int layer) const;
    /// Back to the default matrix.
    void ResetLayerCollisionMatrix();
    /// The layers used for queries only (touch planes, the interface): in the default matrix they
    /// meet no layer. Replaces the set (default: "UI") and resets the matrix to the new default, so
    /// call it once, when the module is created, before any other matrix change.
    void SetQueryOnlyLayers(LayerMask layers);

    // --- queries (triggers included; only colliders taking part in the simulation) -----------
    /// A collider on `mask` containing the world point: the one nearest the viewer (smallest
    /// world z), or null.
    [[nodiscard]] Collider2D* OverlapPoint(Vec2 point, LayerMask mask = LayerMask::Everything());
    /// Every collider on `mask` containing the point, appended to `out`; returns how many.
    size_t OverlapPointAll(Vec2 point, LayerMask mask, std::vector<Collider2D*>& out);
    /// A ray in 3D (a camera ray) against the colliders on `mask`, each taken as lying flat in
    /// the plane z = its object's world z: the nearest hit within maxDistance, or nothing.
    [[nodiscard]] std::optional<RaycastHit2D> Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                      LayerMask mask);
    /// Pushes moved transforms, layers and shapes to Box2D now (done before every step and query).
    void SyncTransforms();

    // --- figures -------------------------------------------------------------------------------
    /// Physics steps run so far.
    [[nodiscard]] uint64_t stepCount() const { return m_stepCount; }
    [[nodiscard]] int bodyCount() const;
    [[nodiscard]] int contactCount() const;
    /// Calls fn with the shape of every collider taking part in the simulation, as of the last
    /// step (moved transforms are not pushed first).
    void VisitShapes(const std::function<void(const PhysicsShapeView&)>& fn) const;

    // --- module hooks ----------------------------------------------------------------------------
    void FixedStep(float step) override;

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class SpringJoint2D;
    struct Impl;

    struct TriggerEvent {
        Collider2D* a;
        Collider2D* b;
    };
    struct CollisionEvent {
        Collider2D* a;
        Collider2D* b;
        Vec2 point;
        Vec2 normal;           // from a towards b
        Vec2 relativeVelocity; // b's velocity minus a's
    };

    [[nodiscard]] b2World& world() { return *m_world; }
    [[nodiscard]] b2Body* ground() const { return m_ground; }
    [[nodiscard]] bool ShouldCollide(const Collider2D& a, const Collider2D& b) const;

    void AddLink(detail::BodyLink& link);
    void RemoveLink(detail::BodyLink& link);
    /// Brings the body to the transform if the transform moved; `force` skips the version test.
    void SyncLink(detail::BodyLink& link, bool force);
    void AddLiveCollider(Collider2D& c);
    void RemoveLiveCollider(Collider2D& c);
    void QueueAttach(Collider2D& c);
    void CancelAttach(Collider2D& c);
    void AddJoint(SpringJoint2D& j);
    void RemoveJoint(SpringJoint2D& j);
    void AddMove(Rigidbody2D& rb);
    void RemoveMove(Rigidbody2D& rb);
    /// Drops every pending event naming the collider (it is going away).
    void ForgetCollider(Collider2D& c);
    void RefilterLayers(uint32_t layers);
    /// Wakes the moving bodies whose boxes overlap this body's fixtures: Box2D leaves sleeping
    /// bodies alone when a static body moves, grows or starts colliding around them.
    void WakeAround(b2Body& body);

    void ProcessPendingAttach();
    void ApplyMoves(float step);
    void FinishMoves();
    void WriteBack();
    void DeliverTriggers();
    void DeliverCollisions();

    std::unique_ptr<b2World> m_world;
    std::unique_ptr<Impl> m_impl;
    b2Body* m_ground = nullptr;
    std::array<uint32_t, 32> m_matrix{};
    uint32_t m_queryOnly = 1u << Layers::UI;
    std::vector<detail::BodyLink*> m_links;
    std::vector<Collider2D*> m_colliders;
    std::vector<Collider2D*> m_pendingAttach;
    std::vector<SpringJoint2D*> m_joints;
    std::vector<Rigidbody2D*> m_moves;
    std::vector<TriggerEvent> m_triggerEvents;
    std::vector<CollisionEvent> m_collisionEvents;
    uint64_t m_stepCount = 0;
};

} // namespace bc
