/*
 * Ties a component to one Box2D body, held in m_link and created on first need. Setters store
 * their value in a field and pass it on when a body exists, so settings made earlier reach the
 * body through its definition. Disabling keeps the body but takes it out of the simulation;
 * destroying it releases its colliders to join another. Angles are degrees on the component side
 * and radians in Box2D.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <vector>

namespace bc {

namespace {
// Dynamic is also the result for a value outside the enum.
b2BodyType ToBox2D(RigidbodyType2D t)
{
    switch (t) {
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    case RigidbodyType2D::Dynamic:
        break;
    }
    return b2_dynamicBody;
}
} // namespace

Rigidbody2D::~Rigidbody2D() = default;

// Remembers a failed lookup too, so the error is logged once per component and a module added
// later goes unnoticed by it.
PhysicsWorld* Rigidbody2D::World()
{
    if (!m_worldLooked) {
        m_worldLooked = true;
        m_world = engine().GetModule<PhysicsWorld>();
        if (!m_world)
            Log::Error("Rigidbody2D on '" + gameObject().name +
                       "' has no physics: add the PhysicsWorld module first");
    }
    return m_world;
}

detail::BodyLink* Rigidbody2D::EnsureLink()
{
    if (m_link.body) return &m_link;
    PhysicsWorld* w = World();
    if (!w) return nullptr;
    const Transform& t = transform();
    const Vec3 p = t.position();
    b2BodyDef def;
    def.type = ToBox2D(m_bodyType);
    def.position = {p.x, p.y};
    def.angle = t.rotation() * kDeg2Rad;
    def.linearVelocity = {m_velocity.x, m_velocity.y};
    def.angularVelocity = m_angularVelocity * kDeg2Rad;
    def.gravityScale = m_gravityScale;
    def.linearDamping = m_linearDrag;
    def.angularDamping = m_angularDrag;
    def.fixedRotation = m_freezeRotation;
    // A body created before OnEnable starts disabled and stays out of the simulation until then.
    def.enabled = m_live;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_link.body = w->world().CreateBody(&def);
    m_link.object = &gameObject();
    m_link.rigidbody = this;
    // Body and transform agree at this point; recording version and pose lets an unforced SyncLink
    // skip the body until the transform moves.
    m_link.version = t.WorldVersion();
    m_link.parent = gameObject().parent();
    m_link.scale = t.lossyScale();
    m_link.x = p.x;
    m_link.y = p.y;
    m_link.angle = def.angle;
    return &m_link;
}

// --- lifecycle ---------------------------------------------------------------------------------

void Rigidbody2D::Awake()
{
    World();
}

void Rigidbody2D::OnEnable()
{
    PhysicsWorld* w = World();
    if (!w) return;
    // Set before EnsureLink, which reads it to decide whether a new body starts enabled.
    m_live = true;
    if (!EnsureLink()) return;
    m_link.body->SetEnabled(true);
    w->AddLink(m_link);
    w->SyncLink(m_link, false); // it may have been moved while switched off
    // Needed on the first enable only, as the body and its collider list survive being disabled.
    if (!m_enabledOnce) {
        m_enabledOnce = true;
        // Colliders already live below this object joined another body: they belong here now.
        std::vector<Collider2D*> below;
        gameObject().GetComponentsInChildren(below, true);
        // A collider whose nearest Rigidbody2D is another one further down is left with that body.
        for (Collider2D* c : below)
            if (c->m_live && c->m_link != &m_link &&
                c->gameObject().GetComponentInParent<Rigidbody2D>() == this)
                w->QueueAttach(*c);
    }
}

void Rigidbody2D::OnDisable()
{
    if (!m_world || !m_live) return;
    m_live = false;
    m_world->RemoveLink(m_link);
    m_world->RemoveMove(*this);
    // The body keeps its fixtures and velocity for the next OnEnable.
    if (m_link.body) m_link.body->SetEnabled(false);
}

void Rigidbody2D::OnDestroy()
{
    if (!m_world) return;
    m_live = false;
    m_world->RemoveLink(m_link);
    m_world->RemoveMove(*this);
    if (!m_link.body) return;
    // Colliders that outlive this body join another one before the next step.
    const std::vector<Collider2D*> colliders = m_link.colliders;
    // Emptied before the loop, which walks the copy taken above.
    m_link.colliders.clear();
    for (Collider2D* c : colliders) {
        // DestroyBody frees the fixtures along with the body, so each collider must let go of its
        // pointers first.
        c->m_fixture = nullptr;
        c->m_link = nullptr;
        if (c->m_live) m_world->QueueAttach(*c);
    }
    m_world->world().DestroyBody(m_link.body);
    // With body null again, the getters fall back to the stored fields or the transform.
    m_link = {};
}

// --- properties --------------------------------------------------------------------------------

void Rigidbody2D::SetBodyType(RigidbodyType2D type)
{
    if (m_bodyType == type) return;
    m_bodyType = type;
    // Box2D zeroes the velocity of a body turned static, while m_velocity keeps the value last
    // set.
    if (m_link.body) m_link.body->SetType(ToBox2D(type));
    if (type == RigidbodyType2D::Static && m_world) m_world->RemoveMove(*this);
}

// Passing false makes a static body dynamic as well, not just a kinematic one.
void Rigidbody2D::SetKinematic(bool kinematic)
{
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

// The simulated velocity once a body exists; before that, the value last set.
Vec2 Rigidbody2D::velocity() const
{
    if (!m_link.body) return m_velocity;
    const b2Vec2 v = m_link.body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v)
{
    m_velocity = v;
    if (m_link.body) m_link.body->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const
{
    return m_link.body ? m_link.body->GetAngularVelocity() * kRad2Deg : m_angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond)
{
    m_angularVelocity = degreesPerSecond;
    if (m_link.body) m_link.body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

Vec2 Rigidbody2D::position() const
{
    if (!m_link.body) return transform().position().xy();
    const b2Vec2 p = m_link.body->GetPosition();
    return {p.x, p.y};
}

// Box2D doesn't wrap angles, so a body that has spun twice can read 720.
float Rigidbody2D::rotation() const
{
    return m_link.body ? m_link.body->GetAngle() * kRad2Deg : transform().rotation();
}

void Rigidbody2D::SetPosition(Vec2 p)
{
    Transform& t = transform();
    t.SetPosition({p.x, p.y, t.position().z});
    // Pushed at once so that position(), which reads the body, returns the new place without
    // waiting for a step.
    if (m_world && m_link.body) m_world->SyncLink(m_link, false);
}

// Moves nothing itself: it stores the target and queues the body for the step. There is one
// target, so a later call replaces an earlier one. A static or disabled body is not queued.
void Rigidbody2D::MovePosition(Vec2 target)
{
    m_moveTarget = target;
    m_moveArrives = false;
    if (m_bodyType == RigidbodyType2D::Static) return;
    if (PhysicsWorld* w = World(); w && m_live) w->AddMove(*this);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode)
{
    // Without a body the force is dropped, not saved for later.
    if (!m_link.body) return;
    // An impulse changes velocity at once, a force over the step: on mass 2, an impulse of 4 adds
    // 2 units per second, while a force of 4 over a 0.02 s step adds 0.04.
    if (mode == ForceMode2D::Impulse)
        m_link.body->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    else
        m_link.body->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::SetGravityScale(float scale)
{
    m_gravityScale = scale;
    if (m_link.body) {
        m_link.body->SetGravityScale(scale);
        // Box2D doesn't integrate sleeping bodies, so without waking, a resting body would ignore
        // the new scale.
        m_link.body->SetAwake(true);
    }
}

void Rigidbody2D::SetLinearDrag(float drag)
{
    m_linearDrag = drag;
    // Box2D divides velocity by 1 + step * drag: drag 1 with a 0.02 s step divides it by 1.02.
    if (m_link.body) m_link.body->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag)
{
    m_angularDrag = drag;
    if (m_link.body) m_link.body->SetAngularDamping(drag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze)
{
    m_freezeRotation = freeze;
    // A change of this flag also clears the body's spin in Box2D.
    if (m_link.body) m_link.body->SetFixedRotation(freeze);
}

// Box2D reports 0 for static and kinematic bodies; 1 is returned only while there is no body.
float Rigidbody2D::mass() const
{
    return m_link.body ? m_link.body->GetMass() : 1.0f;
}

bool Rigidbody2D::IsAwake() const
{
    return m_link.body && m_link.body->IsAwake();
}

void Rigidbody2D::WakeUp()
{
    if (m_link.body) m_link.body->SetAwake(true);
}

} // namespace bc
