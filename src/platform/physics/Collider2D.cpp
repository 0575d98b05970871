/*
 * Keeps a collider's Box2D fixture in step with its object. Attach picks the body: that of the
 * Rigidbody2D found on the object or its parents, else a static body the collider makes and owns
 * through m_ownLink. CreateFixture then builds the shape in that body's frame. Disabling keeps the
 * fixture and closes its filter, so enabling can reuse it; OnDestroy removes it. When the body
 * itself goes away, FixtureLost drops the pointers and queues a new attach.
 */
#include "platform/physics/Collider2D.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace bc {

Collider2D::~Collider2D() = default;

PhysicsWorld* Collider2D::World()
{
    // The lookup runs once and a failure is remembered too, so the error is logged a single time
    // per collider and a module added later is not picked up.
    if (!m_worldLooked) {
        m_worldLooked = true;
        m_world = engine().GetModule<PhysicsWorld>();
        if (!m_world)
            Log::Error("Collider on '" + gameObject().name +
                       "' has no physics: add the PhysicsWorld module first");
    }
    return m_world;
}

// --- properties --------------------------------------------------------------------------------

void Collider2D::SetTrigger(bool trigger)
{
    if (m_isTrigger == trigger) return;
    m_isTrigger = trigger;
    if (m_fixture) {
        m_fixture->SetSensor(trigger);
        Refilter(); // contacts are re-made as the new kind
    }
}

void Collider2D::SetOffset(Vec2 offset)
{
    if (m_offset == offset) return;
    m_offset = offset;
    ShapeChanged();
}

void Collider2D::SetFriction(float friction)
{
    m_friction = friction;
    // Box2D copies friction into a contact when it makes it, so contacts that already exist keep
    // the old value.
    if (m_fixture) m_fixture->SetFriction(friction);
}

void Collider2D::SetBounciness(float bounciness)
{
    m_bounciness = bounciness;
    if (m_fixture) m_fixture->SetRestitution(bounciness);
}

void Collider2D::SetDensity(float density)
{
    m_density = std::max(0.0f, density);
    if (m_fixture) {
        m_fixture->SetDensity(m_density);
        // SetDensity alone leaves the body's mass as it was; the mass has to be worked out again
        // from its fixtures.
        m_fixture->GetBody()->ResetMassData();
    }
}

Rigidbody2D* Collider2D::attachedRigidbody() const
{
    return m_link ? m_link->rigidbody : nullptr;
}

bool Collider2D::IsSimulated() const
{
    // A disabled collider keeps its fixture, so having one is not enough: m_live must hold as
    // well.
    return m_live && m_fixture && m_fixture->GetBody()->IsEnabled();
}

bool Collider2D::OverlapPoint(Vec2 p) const
{
    return IsSimulated() && m_fixture->TestPoint({p.x, p.y});
}

std::optional<PhysicsShapeView> Collider2D::ShapeView() const
{
    if (!IsSimulated()) return std::nullopt;
    const b2Body* body = m_fixture->GetBody();
    PhysicsShapeView v;
    v.trigger = m_fixture->IsSensor();
    v.dynamic = body->GetType() == b2_dynamicBody;
    v.awake = body->IsAwake();
    v.bodyAngle = body->GetAngle();
    const b2Shape* shape = m_fixture->GetShape();
    if (shape->GetType() == b2Shape::e_circle) {
        const auto* c = static_cast<const b2CircleShape*>(shape);
        // The shape is stored in the body's frame, so each point goes through the body's pose to
        // reach world space.
        const b2Vec2 p = body->GetWorldPoint(c->m_p);
        v.circle = true;
        v.center = {p.x, p.y};
        v.radius = c->m_radius;
    } else if (shape->GetType() == b2Shape::e_polygon) {
        const auto* poly = static_cast<const b2PolygonShape*>(shape);
        v.cornerCount = std::min(poly->m_count, int(v.corners.size()));
        for (int i = 0; i < v.cornerCount; ++i) {
            const b2Vec2 p = body->GetWorldPoint(poly->m_vertices[i]);
            v.corners[size_t(i)] = {p.x, p.y};
        }
    } else {
        return std::nullopt; // the engine makes circles and boxes only
    }
    return v;
}

// --- lifecycle ---------------------------------------------------------------------------------

void Collider2D::Awake()
{
    World();
}

void Collider2D::OnEnable()
{
    PhysicsWorld* w = World();
    if (!w) return;
    // Set before Attach, because a fixture made there takes its filter from m_live and would
    // otherwise start switched off.
    m_live = true;
    const int layer = gameObject().layer;
    // A layer outside 0..31 falls back to 0: 31 stays 31, while 32 and -1 become 0.
    m_layer = layer >= 0 && layer < 32 ? layer : 0;
    w->AddLiveCollider(*this);
    const bool created = Attach();
    if (m_link == &m_ownLink) {
        w->AddLink(m_ownLink);
        w->SyncLink(m_ownLink, false);
    } else if (m_link && m_link->object != &gameObject()) {
        // A fixture kept while the collider was disabled may hold an old pose relative to the
        // body. One just made by Attach has a matching version and skips this.
        if (RelativeVersion() != m_relVersion) {
            m_relVersion = RelativeVersion();
            RefreshShape();
        }
    }
    if (!created) Refilter(); // a new fixture is filtered as it enters the broad phase
}

void Collider2D::OnDisable()
{
    if (!m_world || !m_live) return;
    m_live = false;
    m_world->RemoveLiveCollider(*this);
    m_world->CancelAttach(*this);
    if (m_link == &m_ownLink) m_world->RemoveLink(m_ownLink);
    // m_live is false by now, so this writes a mask of 0 and has the fixture's contacts looked at
    // again.
    Refilter();
}

void Collider2D::OnDestroy()
{
    if (!m_world) return;
    m_live = false;
    m_world->RemoveLiveCollider(*this);
    m_world->CancelAttach(*this);
    m_world->ForgetCollider(*this);
    Detach();
}

// --- body membership ---------------------------------------------------------------------------

bool Collider2D::OnBodyObject() const
{
    return m_link && m_link->object == &gameObject();
}

// Returns true when the collider joined a body in this call, and false when it already sits on the
// right one or cannot join. OnEnable relies on this to refilter a fixture that was kept.
bool Collider2D::Attach()
{
    PhysicsWorld* w = World();
    if (!w) return false;
    Rigidbody2D* rb = gameObject().GetComponentInParent<Rigidbody2D>();
    detail::BodyLink* target = rb ? rb->EnsureLink() : nullptr;
    if (rb && !target) return false; // that body cannot exist (no module): nothing to join
    if (!target) {
        if (m_link == &m_ownLink && m_fixture) return false;
        // Must come before m_ownLink is filled again: Detach destroys an earlier own body through
        // that same link, which would be lost once overwritten.
        Detach();
        const Transform& t = transform();
        const Vec3 p = t.position();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = {p.x, p.y};
        def.angle = t.rotation() * kDeg2Rad;
        m_ownLink = {};
        m_ownLink.body = w->world().CreateBody(&def);
        m_ownLink.object = &gameObject();
        m_ownLink.version = t.WorldVersion();
        m_ownLink.parent = gameObject().parent();
        m_ownLink.scale = t.lossyScale();
        m_ownLink.x = p.x;
        m_ownLink.y = p.y;
        m_ownLink.angle = def.angle;
        target = &m_ownLink;
        if (m_live) w->AddLink(m_ownLink);
    } else if (target == m_link && m_fixture) {
        return false;
    } else {
        Detach();
    }
    m_link = target;
    m_link->colliders.push_back(this);
    // Stamped together with the new fixture, so that a later difference means the shape's pose is
    // out of date.
    m_relVersion = RelativeVersion();
    m_parentSeen = gameObject().parent();
    CreateFixture();
    return true;
}

void Collider2D::Detach()
{
    if (!m_link) return;
    std::erase(m_link->colliders, this);
    // A shared body outlives this collider, so the fixture has to be removed from it explicitly.
    if (m_fixture && m_link->body) m_link->body->DestroyFixture(m_fixture);
    m_fixture = nullptr;
    if (m_link == &m_ownLink) {
        if (m_world) m_world->RemoveLink(m_ownLink);
        if (m_ownLink.body && m_world) m_world->world().DestroyBody(m_ownLink.body);
        m_ownLink = {};
    }
    m_link = nullptr;
}

// Box2D frees a body's fixtures along with it, so the pointer is dropped here without calling
// DestroyFixture.
void Collider2D::FixtureLost()
{
    // Its body is being destroyed: join another one before the next step.
    m_fixture = nullptr;
    if (m_link) std::erase(m_link->colliders, this);
    m_link = nullptr;
    // A disabled collider is not queued; its next OnEnable calls Attach anyway.
    if (m_live && m_world) m_world->QueueAttach(*this);
}

// --- shape -------------------------------------------------------------------------------------

uint64_t Collider2D::RelativeVersion() const
{
    if (!m_link || OnBodyObject()) return 0;
    // Compares movement, not position. With the collider at 10 and the body's object at 7 the
    // result is 3; if both counters rise by one it stays 3 and the shape is kept, but if only the
    // collider's rises it becomes 4 and the shape is rebuilt.
    return transform().WorldVersion() - m_link->object->transform().WorldVersion();
}

Collider2D::ShapeFrame Collider2D::ComputeFrame() const
{
    ShapeFrame f;
    const Transform& t = transform();
    const Vec3 s = t.lossyScale();
    f.scale = {s.x, s.y};
    // On the body's own object the shape needs no shift or turn, only the scale, which Box2D
    // bodies do not have.
    if (!m_link || OnBodyObject()) return f;
    const Transform& bt = m_link->object->transform();
    const Vec3 d = t.position() - bt.position();
    const float ba = bt.rotation() * kDeg2Rad;
    // Turning by minus the body's angle brings the world offset into the body's frame. For a body
    // at 90° and d = (0, 2), c is 0 and sn is -1, which gives (2, 0).
    const float c = std::cos(-ba), sn = std::sin(-ba);
    f.position = {d.x * c - d.y * sn, d.x * sn + d.y * c};
    f.angle = (t.rotation() - bt.rotation()) * kDeg2Rad;
    return f;
}

void Collider2D::CreateFixture()
{
    if (!m_link || !m_link->body) return;
    b2FixtureDef def;
    def.friction = m_friction;
    def.restitution = m_bounciness;
    def.density = m_density;
    def.isSensor = m_isTrigger;
    def.filter = FilterData();
    // Leads from a fixture back to its collider, so the fixture must not outlive this object;
    // Detach sees to that.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    const ShapeFrame frame = ComputeFrame();
    if (shapeKind() == ShapeKind::Circle) {
        // A local shape is enough, since Box2D's CreateFixture makes its own copy.
        b2CircleShape shape;
        WriteShape(shape, frame);
        def.shape = &shape;
        m_fixture = m_link->body->CreateFixture(&def);
    } else {
        b2PolygonShape shape;
        WriteShape(shape, frame);
        def.shape = &shape;
        m_fixture = m_link->body->CreateFixture(&def);
    }
    m_link->body->SetAwake(true);
}

void Collider2D::ShapeChanged()
{
    RefreshShape();
}

void Collider2D::RefreshShape()
{
    if (!m_fixture || !m_link || !m_link->body) return;
    WriteShape(*m_fixture->GetShape(), ComputeFrame());
    b2Body* b = m_link->body;
    // Mass follows from area times density: a 1×1 box grown to 2×2 at density 1 goes from 1 to 4.
    // Static and kinematic bodies have no mass to update.
    if (b->GetType() == b2_dynamicBody) b->ResetMassData();
    // Re-placing the body at its own pose refreshes the fixtures' broad-phase boxes; the
    // contacts stay, so a trigger the shape already overlapped reports no new entry.
    b->SetTransform(b->GetPosition(), b->GetAngle());
    // SetAwake does nothing for a static body, so in that case the world is asked to wake what is
    // around it.
    if (b->GetType() != b2_staticBody)
        b->SetAwake(true);
    else if (m_world)
        m_world->WakeAround(*b);
}

b2Filter Collider2D::FilterData() const
{
    // The contact filter reads these, not the collider: the broad phase asks about pairs by the
    // ten thousand in a busy step, and the fixture is in the cache already.
    b2Filter f;
    // This is the layer number itself, not a bit: layer 5 is stored as 5, not 1 << 5. Box2D's
    // stock category-and-mask test would misread it, so the contact filter has to know this
    // layout.
    f.categoryBits = static_cast<uint16_t>(m_layer);
    // Used as an on/off flag: 1 while the collider is enabled, 0 otherwise.
    f.maskBits = m_live ? 1 : 0;
    f.groupIndex = 0;
    return f;
}

void Collider2D::Refilter()
{
    if (!m_fixture) return;
    m_fixture->SetFilterData(FilterData()); // also re-examines the fixture's contacts and pairs
    // A sleeping body would not respond to the new filter until something woke it, for example
    // when the collider it rests on is switched off.
    b2Body* b = m_fixture->GetBody();
    if (b->GetType() != b2_staticBody)
        b->SetAwake(true);
    else if (m_world)
        m_world->WakeAround(*b);
}

} // namespace bc
