/*
 * Keeps a Box2D distance joint matched to the component's settings. Setters store a value and mark
 * the joint dirty; Sync, run by the world before a step, then drops the old joint and builds a new
 * one from the bodies' current poses. With nothing dirty, Sync just lets UpdateStiffness follow a
 * changed mass. Enabling registers the component with the world; disabling or destroying it
 * unregisters it and destroys the joint.
 */
#include "platform/physics/SpringJoint2D.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace bc {

namespace {
// The spring's free travel: far enough never to act as a limit, finite so Box2D's limit terms
// stay finite.
constexpr float kSpringTravel = 1.0e4f;
} // namespace

SpringJoint2D::~SpringJoint2D() = default;

void SpringJoint2D::SetAnchor(Vec2 p)
{
    m_anchor = p;
    MarkDirty();
}

void SpringJoint2D::SetConnectedAnchor(Vec2 p)
{
    m_connectedAnchor = p;
    MarkDirty();
}

void SpringJoint2D::SetConnectedBody(Rigidbody2D* body)
{
    m_connectedBody.Reset(body);
    MarkDirty();
}

void SpringJoint2D::SetDistance(float d)
{
    m_distance = std::max(0.0f, d);
    // An explicit length ends automatic measuring; otherwise the next build would overwrite it
    // with the anchors' distance.
    m_autoDistance = false;
    MarkDirty();
}

void SpringJoint2D::SetAutoConfigureDistance(bool autoConfigure)
{
    m_autoDistance = autoConfigure;
    MarkDirty();
}

void SpringJoint2D::SetFrequency(float hertz)
{
    m_frequency = hertz;
    MarkDirty();
}

void SpringJoint2D::SetDampingRatio(float ratio)
{
    m_dampingRatio = std::max(0.0f, ratio);
    MarkDirty();
}

void SpringJoint2D::SetEnableCollision(bool enable)
{
    m_enableCollision = enable;
    MarkDirty();
}

void SpringJoint2D::OnEnable()
{
    if (!m_world) {
        m_world = engine().GetModule<PhysicsWorld>();
        if (!m_world) {
            Log::Error("SpringJoint2D on '" + gameObject().name +
                       "' has no physics: add the PhysicsWorld module first");
            return;
        }
    }
    m_world->AddJoint(*this);
    m_dirty = true;
}

void SpringJoint2D::OnDisable()
{
    if (!m_world) return;
    m_world->RemoveJoint(*this);
    DestroyJoint();
}

void SpringJoint2D::OnDestroy()
{
    if (!m_world) return;
    m_world->RemoveJoint(*this);
    DestroyJoint();
}

void SpringJoint2D::DestroyJoint()
{
    if (m_joint && m_world) m_world->world().DestroyJoint(m_joint);
    // Clearing the pointer makes a second call do nothing to Box2D, as when OnDestroy follows
    // OnDisable.
    m_joint = nullptr;
    m_dirty = true;
}

void SpringJoint2D::Sync()
{
    if (!m_dirty) {
        UpdateStiffness();
        return;
    }
    // Destroying first also leaves m_dirty set, so both early returns below mean another try at
    // the next Sync.
    DestroyJoint();
    auto* rb = gameObject().GetComponent<Rigidbody2D>();
    detail::BodyLink* link = rb ? rb->EnsureLink() : nullptr;
    if (!link) {
        if (!m_warned)
            Log::Warning("SpringJoint2D on '" + gameObject().name + "' needs a Rigidbody2D on its object");
        m_warned = true;
        return;
    }
    Rigidbody2D* other = m_connectedBody.Get();
    detail::BodyLink* otherLink = other ? other->EnsureLink() : nullptr;
    b2Body* a = link->body;
    b2Body* b = otherLink ? otherLink->body : m_world->ground();
    // A Box2D joint must link two different bodies, so connecting the body to itself builds
    // nothing.
    if (a == b) return;

    // Anchors go from object space through world space to body space, as a Box2D body has a
    // position and rotation but no scale.
    const Vec3 wa = transform().TransformPoint({m_anchor.x, m_anchor.y, 0});
    const Vec3 wb = other ? other->transform().TransformPoint({m_connectedAnchor.x, m_connectedAnchor.y, 0})
                          : Vec3{m_connectedAnchor.x, m_connectedAnchor.y, 0};
    if (m_autoDistance) m_distance = Vec2::Distance(wa.xy(), wb.xy());

    b2DistanceJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA = a->GetLocalPoint({wa.x, wa.y});
    def.localAnchorB = b->GetLocalPoint({wb.x, wb.y});
    // A distance of 0 is raised to b2_linearSlop, which keeps the length positive.
    def.length = std::max(m_distance, b2_linearSlop);
    def.collideConnected = m_enableCollision;
    if (m_frequency > 0) {
        // A spring needs room between its limits; equal limits would make a rigid rod.
        def.minLength = 0;
        def.maxLength = def.length + kSpringTravel;
        b2LinearStiffness(def.stiffness, def.damping, m_frequency, m_dampingRatio, a, b);
    } else {
        def.minLength = def.length;
        def.maxLength = def.length;
    }
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_joint = m_world->world().CreateJoint(&def);
    m_massUsed = a->GetMass();
    m_dirty = false;
}

// For a body of mass m against a massless one, stiffness is m(2πf)²: at 1 Hz, 2 kg gives about 79
// N/m and 4 kg about 158. Updating the live joint keeps the frequency without a rebuild.
void SpringJoint2D::UpdateStiffness()
{
    // Stiffness is in N/m: follow the body's mass when its shapes change.
    if (!m_joint || m_frequency <= 0) return;
    b2Body* a = m_joint->GetBodyA();
    if (a->GetMass() == m_massUsed) return;
    m_massUsed = a->GetMass();
    float stiffness = 0, damping = 0;
    b2LinearStiffness(stiffness, damping, m_frequency, m_dampingRatio, a, m_joint->GetBodyB());
    auto* j = static_cast<b2DistanceJoint*>(m_joint);
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
}

} // namespace bc
