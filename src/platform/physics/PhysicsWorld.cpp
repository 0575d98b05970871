/*
 * Keeps a Box2D world in step with the scene's objects. A fixed step copies transform, layer and
 * parent changes into the bodies, turns pending moves into velocities, steps Box2D, runs the sweep
 * pass, writes poses back to the transforms and only then hands the recorded contacts to
 * components. Contact callbacks merely record into two event lists, since the world is locked
 * while it steps. Point and ray queries run the same sync first, so they see transforms changed
 * since the last step. Links, colliders, joints and moves store their own list index, which makes
 * removal constant-time.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ContinuousCollision.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SpringJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace bc {

namespace {
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
// Generous starting sizes so a busy scene never grows them while it plays.
constexpr size_t kReservedEvents = 4096;
constexpr size_t kReservedCollisions = 1024;

Collider2D* ColliderOf(b2Fixture* f)
{
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// Constant-time removal: the last entry takes the freed slot and index becomes -1. The entry that
// moved still stores its old index, so callers save the index beforehand and correct that entry
// afterwards. Removing A from [A, B, C] gives [C, B], and C must then be told it sits at 0.
template <class T> void SwapRemove(std::vector<T*>& list, int& index)
{
    if (index < 0) return;
    assert(static_cast<size_t>(index) < list.size());
    list[index] = list.back();
    list.pop_back();
    index = -1;
}
} // namespace

// Box2D's callbacks. They only read and record: touching the world inside Step asserts.
struct PhysicsWorld::Impl final : b2ContactFilter, b2ContactListener, b2DestructionListener {
    explicit Impl(PhysicsWorld& w) : world(w) {}
    PhysicsWorld& world;

    // categoryBits is read as a layer number here, not as a bit set: one layer picks the matrix
    // row, the other the bit in it. Layers 0 and 5 collide when bit 5 of row 0 is set. One
    // direction is enough to check because the matrix is kept symmetric. A zero maskBits on either
    // side rejects the pair whatever the matrix says.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override
    {
        // Each collider keeps its layer and whether it takes part on its fixture (Collider2D::FilterData).
        const b2Filter& fa = a->GetFilterData();
        const b2Filter& fb = b->GetFilterData();
        return fa.maskBits && fb.maskBits && ((world.m_matrix[fa.categoryBits] >> fb.categoryBits) & 1u);
    }

    void BeginContact(b2Contact* contact) override
    {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        Collider2D* ca = ColliderOf(fa);
        Collider2D* cb = ColliderOf(fb);
        if (!ca || !cb) return;
        // Sensor overlaps are recorded whatever the report flags say; those flags only govern
        // solid contacts.
        if (fa->IsSensor() || fb->IsSensor()) {
            world.m_triggerEvents.push_back({ca, cb});
            return;
        }
        if (!ca->m_reportsCollisions && !cb->m_reportsCollisions) return;
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        const int n = contact->GetManifold()->pointCount;
        // The fallback for a manifold without points is the position of body B. Two points, as
        // when a box lands flat, are averaged to the middle of the touching edge.
        b2Vec2 point = fb->GetBody()->GetPosition();
        if (n == 1)
            point = wm.points[0];
        else if (n == 2)
            point = 0.5f * (wm.points[0] + wm.points[1]);
        // Box2D updates contacts before it solves them, so these are the velocities at impact, not
        // those after the bounce. Both this and the normal are stored from A's view: B minus A,
        // and pointing from A to B.
        const b2Vec2 rel = fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity();
        world.m_collisionEvents.push_back(
            {ca, cb, {point.x, point.y}, {wm.normal.x, wm.normal.y}, {rel.x, rel.y}});
    }

    // Box2D calls this for joints destroyed along with one of their bodies, and frees the joint
    // afterwards, so the pointer has to go now. The comparison leaves the component alone if it
    // already holds another joint.
    void SayGoodbye(b2Joint* joint) override
    {
        auto* j = reinterpret_cast<SpringJoint2D*>(joint->GetUserData().pointer);
        if (j && j->m_joint == joint) {
            j->m_joint = nullptr;
            j->m_dirty = true;
        }
    }

    // The same for fixtures that go down with their body; a direct DestroyFixture does not come
    // through here.
    void SayGoodbye(b2Fixture* fixture) override
    {
        Collider2D* c = ColliderOf(fixture);
        if (c && c->m_fixture == fixture) c->FixtureLost();
    }
};

PhysicsWorld::PhysicsWorld()
    : m_world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))), m_impl(std::make_unique<Impl>(*this))
{
    m_world->SetContactFilter(m_impl.get());
    m_world->SetContactListener(m_impl.get());
    m_world->SetDestructionListener(m_impl.get());
    // Box2D's own continuous pass walks every contact again for each impact it finds; the bodies
    // that need it are swept after the step instead.
    m_world->SetContinuousPhysics(false);
    m_continuous = std::make_unique<ContinuousCollision>();
    // A default definition gives a static body at the origin. It gets no fixture here and is left
    // out of bodyCount.
    b2BodyDef def;
    m_ground = m_world->CreateBody(&def);
    ResetLayerCollisionMatrix();
    m_triggerEvents.reserve(kReservedEvents);
    m_collisionEvents.reserve(kReservedCollisions);
    m_links.reserve(1024);
    m_colliders.reserve(1024);
    m_pendingAttach.reserve(64);
    m_joints.reserve(64);
    m_moves.reserve(16);
}

PhysicsWorld::~PhysicsWorld()
{
    // Components are gone by now (the engine destroys its objects before its modules); make
    // sure nothing reaches back into the listener while Box2D tears down.
    m_world->SetDestructionListener(nullptr);
    m_world->SetContactListener(nullptr);
    m_world->SetContactFilter(nullptr);
}

// --- settings ----------------------------------------------------------------------------------

Vec2 PhysicsWorld::gravity() const
{
    const b2Vec2 g = m_world->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 g)
{
    m_world->SetGravity({g.x, g.y});
    // Sleeping bodies would otherwise ignore the change.
    for (b2Body* b = m_world->GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

// --- layer matrix ------------------------------------------------------------------------------

void PhysicsWorld::ResetLayerCollisionMatrix()
{
    // Row i holds the layers that layer i collides with. With 5 as the only query-only layer, row
    // 5 is 0 and the other rows are 0xFFFFFFDF, so the pair is off whichever row is read.
    for (int i = 0; i < 32; ++i)
        m_matrix[i] = (m_queryOnly >> i) & 1u ? 0u : (kAllLayers & ~m_queryOnly);
    RefilterLayers(kAllLayers);
}

void PhysicsWorld::SetQueryOnlyLayers(LayerMask layers)
{
    // Rebuilding the matrix discards earlier IgnoreLayerCollision changes, so query-only layers
    // have to be set before individual pairs.
    m_queryOnly = layers.value;
    ResetLayerCollisionMatrix();
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore)
{
    assert(a >= 0 && a < 32 && b >= 0 && b < 32 && "layers are 0..31");
    // With asserts compiled out, a bad layer is ignored instead of being used as an array index
    // and shift count.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    const uint32_t before = m_matrix[a];
    // Both rows are written to keep the matrix symmetric, which ShouldCollide relies on. That is
    // also why comparing row a alone shows below whether anything changed, and a repeated call
    // costs no refiltering.
    if (ignore) {
        m_matrix[a] &= ~(1u << b);
        m_matrix[b] &= ~(1u << a);
    } else {
        m_matrix[a] |= 1u << b;
        m_matrix[b] |= 1u << a;
    }
    if (m_matrix[a] != before) RefilterLayers((1u << a) | (1u << b));
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const
{
    // An out-of-range layer counts as ignored, in line with the empty mask GetLayerCollisionMask
    // gives for it.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
    return ((m_matrix[a] >> b) & 1u) == 0;
}

LayerMask PhysicsWorld::GetLayerCollisionMask(int layer) const
{
    if (layer < 0 || layer >= 32) return LayerMask::Nothing();
    return {m_matrix[layer]};
}

void PhysicsWorld::RefilterLayers(uint32_t layers)
{
    // Existing contacts are re-examined, and pairs kept apart until now are looked for again.
    for (Collider2D* c : m_colliders)
        if ((layers >> c->m_layer) & 1u) c->Refilter();
}

// --- bookkeeping -------------------------------------------------------------------------------

void PhysicsWorld::AddLink(detail::BodyLink& link)
{
    if (link.listIndex >= 0) return;
    link.listIndex = static_cast<int>(m_links.size());
    m_links.push_back(&link);
}

void PhysicsWorld::RemoveLink(detail::BodyLink& link)
{
    if (link.listIndex < 0) return;
    // Saved because SwapRemove resets the stored index. If the link was the last entry, i equals
    // the new size and nothing has moved; otherwise the entry now at i gets its new index. The
    // other Remove methods with an index work the same way.
    const int i = link.listIndex;
    SwapRemove(m_links, link.listIndex);
    if (static_cast<size_t>(i) < m_links.size()) m_links[i]->listIndex = i;
}

void PhysicsWorld::AddLiveCollider(Collider2D& c)
{
    if (c.m_liveIndex >= 0) return;
    c.m_liveIndex = static_cast<int>(m_colliders.size());
    m_colliders.push_back(&c);
}

void PhysicsWorld::RemoveLiveCollider(Collider2D& c)
{
    if (c.m_liveIndex < 0) return;
    const int i = c.m_liveIndex;
    SwapRemove(m_colliders, c.m_liveIndex);
    if (static_cast<size_t>(i) < m_colliders.size()) m_colliders[i]->m_liveIndex = i;
}

void PhysicsWorld::QueueAttach(Collider2D& c)
{
    // The flag keeps a collider in the queue at most once. Queuing instead of attaching on the
    // spot matters to SyncLink, which asks for it while still walking link.colliders.
    if (c.m_pendingAttach) return;
    c.m_pendingAttach = true;
    m_pendingAttach.push_back(&c);
}

void PhysicsWorld::CancelAttach(Collider2D& c)
{
    if (!c.m_pendingAttach) return;
    c.m_pendingAttach = false;
    // The flag holds no position, so this is a linear search. The queue stores raw pointers that
    // ProcessPendingAttach dereferences, so a collider must be taken out before it is destroyed.
    std::erase(m_pendingAttach, &c);
}

void PhysicsWorld::AddJoint(SpringJoint2D& j)
{
    if (j.m_listIndex >= 0) return;
    j.m_listIndex = static_cast<int>(m_joints.size());
    m_joints.push_back(&j);
}

void PhysicsWorld::RemoveJoint(SpringJoint2D& j)
{
    if (j.m_listIndex < 0) return;
    const int i = j.m_listIndex;
    SwapRemove(m_joints, j.m_listIndex);
    if (static_cast<size_t>(i) < m_joints.size()) m_joints[i]->m_listIndex = i;
}

void PhysicsWorld::AddMove(Rigidbody2D& rb)
{
    if (rb.m_moveIndex >= 0) return;
    rb.m_moveIndex = static_cast<int>(m_moves.size());
    m_moves.push_back(&rb);
}

void PhysicsWorld::RemoveMove(Rigidbody2D& rb)
{
    if (rb.m_moveIndex < 0) return;
    const int i = rb.m_moveIndex;
    SwapRemove(m_moves, rb.m_moveIndex);
    if (static_cast<size_t>(i) < m_moves.size()) m_moves[i]->m_moveIndex = i;
}

void PhysicsWorld::ForgetCollider(Collider2D& c)
{
    // Entries are blanked, not erased: a handler may destroy a collider while the delivery loops
    // are walking these lists by index. The alive checks there then see the nulls and stop.
    for (auto& e : m_triggerEvents)
        if (e.a == &c || e.b == &c) e.a = e.b = nullptr;
    for (auto& e : m_collisionEvents)
        if (e.a == &c || e.b == &c) e.a = e.b = nullptr;
}

namespace {
struct WakeQuery final : b2QueryCallback {
    bool ReportFixture(b2Fixture* f) override
    {
        f->GetBody()->SetAwake(true); // no-op for static bodies
        return true;
    }
};
} // namespace

// Wakes whatever has a bounding box overlapping one of the body's shapes at its current transform.
// Boxes are coarse, so a body that is merely close may be woken too, which costs a little time and
// nothing else.
void PhysicsWorld::WakeAround(b2Body& body)
{
    if (!body.IsEnabled()) return;
    WakeQuery q;
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        const b2Shape* shape = f->GetShape();
        for (int i = 0; i < shape->GetChildCount(); ++i) {
            b2AABB box;
            shape->ComputeAABB(&box, body.GetTransform(), i);
            m_world->QueryAABB(&q, box);
        }
    }
}

// --- sync --------------------------------------------------------------------------------------

void PhysicsWorld::SyncLink(detail::BodyLink& link, bool force)
{
    if (!link.body || !link.object) return;
    const Transform& t = link.object->transform();
    const uint64_t v = t.WorldVersion();
    // An unchanged version means nothing to copy, which keeps the sync cheap for objects at rest.
    // force gets past this check, but the body is still only moved if its pose differs.
    if (v == link.version && !force) return;
    link.version = v;

    if (link.object->parent() != link.parent) {
        link.parent = link.object->parent();
        // A lone collider moved under a new parent may now belong to an ancestor's body.
        if (!link.rigidbody)
            for (Collider2D* c : link.colliders)
                if (c->m_live) QueueAttach(*c);
    }

    const Vec3 p = t.position();
    const float a = t.rotation() * kDeg2Rad;
    // link.x, link.y and link.angle hold the pose last exchanged in either direction, as WriteBack
    // stores them too. The version can also change through z or scale alone, and then the body
    // must not be moved or woken.
    if (p.x != link.x || p.y != link.y || a != link.angle) {
        link.body->SetTransform({p.x, p.y}, a);
        link.x = p.x;
        link.y = p.y;
        link.angle = a;
        // SetTransform wakes nobody by itself. A dynamic or kinematic body is woken directly; a
        // static one has no sleep state that matters, so the bodies around its new place are woken
        // to react to it.
        if (link.body->GetType() != b2_staticBody)
            link.body->SetAwake(true);
        else
            WakeAround(*link.body);
    }
    const Vec3 s = t.lossyScale();
    // Box2D transforms have no scale, so it has to be worked into the shapes themselves.
    if (!(s == link.scale)) {
        link.scale = s;
        for (Collider2D* c : link.colliders)
            c->RefreshShape();
    }
}

void PhysicsWorld::ProcessPendingAttach()
{
    while (!m_pendingAttach.empty()) {
        Collider2D* c = m_pendingAttach.back();
        m_pendingAttach.pop_back();
        // Cleared before Attach so that the collider can be queued again. A collider may have
        // stopped being live while it waited, in which case it is dropped.
        c->m_pendingAttach = false;
        if (c->m_live) c->Attach();
    }
}

void PhysicsWorld::SyncTransforms()
{
    // Waiting colliders join their bodies before the links are compared. The two loops below may
    // queue more, so the queue is drained again before the joints sync, which then find the bodies
    // settled.
    ProcessPendingAttach();
    for (size_t i = 0; i < m_links.size(); ++i)
        SyncLink(*m_links[i], false);
    for (size_t i = 0; i < m_colliders.size(); ++i) {
        Collider2D& c = *m_colliders[i];
        const int layer = c.gameObject().layer;
        if (layer != c.m_layer) {
            // m_layer serves as a shift count in RefilterLayers and so must stay within 0..31.
            c.m_layer = layer >= 0 && layer < 32 ? layer : 0;
            c.Refilter();
        }
        // Only colliders on another object than their body's need this: they can move within the
        // body's frame while the body itself stays put, which SyncLink does not notice.
        if (c.m_link && c.m_link->object != &c.gameObject()) {
            const uint64_t rel = c.RelativeVersion();
            // The parent is compared as well because RelativeVersion is a sum, and a different
            // chain of objects could add up to the same number.
            if (rel != c.m_relVersion || c.gameObject().parent() != c.m_parentSeen) {
                c.m_relVersion = rel;
                c.m_parentSeen = c.gameObject().parent();
                // The chain up to the body changed: the nearest body may be another one now.
                if (c.gameObject().GetComponentInParent<Rigidbody2D>() != c.m_link->rigidbody)
                    QueueAttach(c);
                else
                    c.RefreshShape();
            }
        }
    }
    ProcessPendingAttach();
    for (size_t i = 0; i < m_joints.size(); ++i)
        m_joints[i]->Sync();
}

// --- step --------------------------------------------------------------------------------------

void PhysicsWorld::ApplyMoves(float step)
{
    // Moves go through velocity so that the solver can push what is in the way. Take a kinematic
    // body 3 units from its target, a maxMoveSpeed of 60 and a step of 0.02: maxStep is 1.2, so it
    // travels at 60 for two steps, then the last 0.6 at 30, and only that step sets m_moveArrives.
    for (Rigidbody2D* rb : m_moves) {
        b2Body* b = rb->m_link.body;
        if (!b || !rb->m_live) continue;
        const b2Vec2 pos = b->GetPosition();
        const Vec2 d = rb->m_moveTarget - Vec2{pos.x, pos.y};
        const float dist = d.Length();
        const float maxStep = std::max(0.0f, rb->maxMoveSpeed) * step;
        Vec2 v;
        // maxStep is never negative, so a distance of 0 lands in this branch and the division by
        // dist below cannot meet a zero.
        if (dist <= maxStep) {
            v = d / step;
            rb->m_moveArrives = true;
        } else {
            v = d * (maxStep / dist) / step;
            rb->m_moveArrives = false;
        }
        b->SetLinearVelocity({v.x, v.y});
        b->SetAwake(true);
    }
}

void PhysicsWorld::FinishMoves()
{
    for (size_t i = 0; i < m_moves.size();) {
        Rigidbody2D* rb = m_moves[i];
        b2Body* b = rb->m_link.body;
        // A move that has not arrived stays listed, and ApplyMoves works out a fresh velocity for
        // it in the next step.
        if (b && rb->m_live && rb->m_moveArrives) {
            // The velocity was only meant to cover this step; left in place it would carry the
            // body past its target.
            b->SetLinearVelocity({0, 0});
            // A kinematic body can be put exactly on the target, removing the rounding left by
            // integration. A dynamic one may have been held up by a contact, so it stays where the
            // solver left it.
            if (b->GetType() == b2_kinematicBody)
                b->SetTransform({rb->m_moveTarget.x, rb->m_moveTarget.y}, b->GetAngle()); // no drift
            RemoveMove(*rb); // the last slot moved into i
            continue;
        }
        ++i;
    }
}

void PhysicsWorld::WriteBack()
{
    for (detail::BodyLink* link : m_links) {
        b2Body* b = link->body;
        // The static body of a lone collider follows its transform, so only bodies with a
        // Rigidbody2D are written back.
        if (!link->rigidbody || b->GetType() == b2_staticBody || !b->IsAwake()) continue;
        const b2Vec2& p = b->GetPosition();
        const float a = b->GetAngle();
        if (p.x == link->x && p.y == link->y && a == link->angle) continue;
        Transform& t = link->object->transform();
        // Box2D knows nothing of z, so the object's own depth is carried over.
        const float z = t.position().z;
        t.SetPosition({p.x, p.y, z});
        // Rotation is left alone when the angle is the same, sparing the transform a needless trip
        // from radians to degrees.
        if (a != link->angle) t.SetRotation(a * kRad2Deg);
        link->x = p.x;
        link->y = p.y;
        link->angle = a;
        // Taken after the writes above, so the next SyncLink does not mistake them for a move from
        // outside. Otherwise rounding in the angle conversion could make the pose look changed,
        // and the body would be set and woken again.
        link->version = t.WorldVersion();
    }
}

void PhysicsWorld::FixedStep(float step)
{
    // ApplyMoves and the sweep pass divide by step.
    if (step <= 0) return;
    SyncTransforms();
    ApplyMoves(step);
    m_triggerEvents.clear();
    m_collisionEvents.clear();
    // Begin notes the starting poses, so it has to come after the sync has moved bodies and right
    // before Step.
    m_continuous->Begin(m_links);
    m_world->Step(step, velocityIterations, positionIterations);
    ++m_stepCount;
    // Kinematic bodies must stand on their targets before End compares starts with ends. WriteBack
    // follows End so that the transforms receive the corrected poses. Handlers come last, when the
    // world is unlocked and the transforms are current.
    FinishMoves();
    m_continuous->End(step);
    WriteBack();
    DeliverTriggers();
    DeliverCollisions();
    m_triggerEvents.clear();
    m_collisionEvents.clear();
}

namespace {
// Sends to every component of `o` while both colliders still take part; `alive` re-reads the
// event, which is blanked if one of them goes away during a handler.
template <class Alive, class Send> void SendToObject(GameObject& o, const Alive& alive, const Send& send)
{
    // The size is read again on each pass because a handler may add or remove components.
    for (size_t k = 0; k < o.components().size(); ++k) {
        if (!alive() || !o.activeInHierarchy()) return;
        send(*o.components()[k]);
    }
}
} // namespace

void PhysicsWorld::DeliverTriggers()
{
    for (size_t i = 0; i < m_triggerEvents.size(); ++i) {
        for (int side = 0; side < 2; ++side) {
            // Looks the event up by index on each call, so a blanking by ForgetCollider during a
            // handler is noticed before the copied pointers are used again.
            auto alive = [&] {
                const TriggerEvent& e = m_triggerEvents[i];
                return e.a && e.b && e.a->IsSimulated() && e.b->IsSimulated();
            };
            // If either collider drops out, the rest of the event is lost for both sides.
            if (!alive()) break;
            Collider2D* self = side == 0 ? m_triggerEvents[i].a : m_triggerEvents[i].b;
            Collider2D* other = side == 0 ? m_triggerEvents[i].b : m_triggerEvents[i].a;
            GameObject& o = self->gameObject();
            SendToObject(o, alive, [other](Component& c) { c.OnTriggerEnter2D(*other); });
            if (!alive()) break;
            Rigidbody2D* rb = self->attachedRigidbody();
            // Without this check, a collider on the body's own object would have its components
            // told twice.
            if (rb && &rb->gameObject() != &o)
                SendToObject(rb->gameObject(), alive, [other](Component& c) { c.OnTriggerEnter2D(*other); });
        }
    }
}

void PhysicsWorld::DeliverCollisions()
{
    for (size_t i = 0; i < m_collisionEvents.size(); ++i) {
        for (int side = 0; side < 2; ++side) {
            auto alive = [&] {
                const CollisionEvent& e = m_collisionEvents[i];
                return e.a && e.b && e.a->IsSimulated() && e.b->IsSimulated();
            };
            if (!alive()) break;
            // Copied by value, while alive keeps reading the list entry itself, where a blanking
            // shows up.
            const CollisionEvent e = m_collisionEvents[i];
            Collision2D col;
            col.collider = side == 0 ? e.a : e.b;
            col.otherCollider = side == 0 ? e.b : e.a;
            // BeginContact records a contact if either side asked for it, so each side is checked
            // here. The loop goes on because the other one may have asked.
            if (!col.collider->m_reportsCollisions) continue;
            col.rigidbody = col.collider->attachedRigidbody();
            col.otherRigidbody = col.otherCollider->attachedRigidbody();
            col.point = e.point;
            // Events are stored from a's view, so b gets both vectors reversed. If a falls at (0,
            // -5) onto a still b, a is given normal (0, -1) and relative velocity (0, 5); b is
            // given (0, 1) and (0, -5).
            col.normal = side == 0 ? e.normal : -e.normal;
            col.relativeVelocity = side == 0 ? e.relativeVelocity : -e.relativeVelocity;
            GameObject& o = col.collider->gameObject();
            SendToObject(o, alive, [&col](Component& c) { c.OnCollisionEnter2D(col); });
            if (!alive()) break;
            if (col.rigidbody && &col.rigidbody->gameObject() != &o)
                SendToObject(col.rigidbody->gameObject(), alive,
                             [&col](Component& c) { c.OnCollisionEnter2D(col); });
        }
    }
}

// --- queries -----------------------------------------------------------------------------------

namespace {
// Nearest the viewer first, then the older object, so answers do not depend on tree order.
bool Nearer(const Collider2D& a, float za, const Collider2D* best, float zb)
{
    if (!best) return true;
    if (za != zb) return za < zb;
    return a.gameObject().CreationIndex() < best->gameObject().CreationIndex();
}

struct PointQuery final : b2QueryCallback {
    b2Vec2 point;
    LayerMask mask;
    std::vector<Collider2D*>* all = nullptr;
    Collider2D* best = nullptr;
    float bestZ = 0;
    size_t found = 0;

    bool ReportFixture(b2Fixture* f) override
    {
        Collider2D* c = ColliderOf(f);
        // The tree only reports overlapping boxes; TestPoint decides on the exact shape and comes
        // last as the dearest check. Returning true asks Box2D to go on, since the first fixture
        // reported need not be the nearest. Triggers are found as well.
        if (!c || !c->IsSimulated() || !mask.Contains(c->physicsLayer()) || !f->TestPoint(point)) return true;
        ++found;
        if (all) all->push_back(c);
        const float z = c->gameObject().transform().position().z;
        if (Nearer(*c, z, best, bestZ)) {
            best = c;
            bestZ = z;
        }
        return true;
    }
};

struct RayQuery final : b2QueryCallback {
    Vec3 origin, dir;
    float maxDistance = 0;
    LayerMask mask;
    Collider2D* best = nullptr;
    float bestT = 0;
    Vec3 bestPoint;

    bool ReportFixture(b2Fixture* f) override
    {
        Collider2D* c = ColliderOf(f);
        if (!c || !c->IsSimulated() || !mask.Contains(c->physicsLayer())) return true;
        const float z = c->gameObject().transform().position().z;
        float t;
        // Colliders count as flat shapes at their object's z, so the ray meets each one's plane at
        // a single point. From z = -10 along (0, 0, 1), a collider at z = 0 gives t = 10. A ray
        // running parallel to the plane at another depth cannot hit it and is skipped.
        if (std::fabs(dir.z) > 1e-6f)
            t = (z - origin.z) / dir.z;
        else if (std::fabs(z - origin.z) < 1e-6f)
            t = 0; // a ray lying in the collider's plane: test its start
        else
            return true;
        if (t < 0 || t > maxDistance) return true;
        const Vec3 p = origin + dir * t;
        if (!f->TestPoint({p.x, p.y})) return true;
        // The smallest t wins; on a tie the older object does, so the answer does not depend on
        // the order of the tree.
        if (!best || t < bestT ||
            (t == bestT && c->gameObject().CreationIndex() < best->gameObject().CreationIndex())) {
            best = c;
            bestT = t;
            bestPoint = {p.x, p.y, z};
        }
        return true;
    }
};

b2AABB PointBox(b2Vec2 p)
{
    // A small margin, so that rounding does not lose a shape at the point; TestPoint still makes
    // the decision.
    constexpr float e = 1e-4f;
    b2AABB box;
    box.lowerBound = {p.x - e, p.y - e};
    box.upperBound = {p.x + e, p.y + e};
    return box;
}
} // namespace

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, LayerMask mask)
{
    SyncTransforms();
    PointQuery q;
    q.point = {point.x, point.y};
    q.mask = mask;
    m_world->QueryAABB(&q, PointBox(q.point));
    return q.best;
}

size_t PhysicsWorld::OverlapPointAll(Vec2 point, LayerMask mask, std::vector<Collider2D*>& out)
{
    SyncTransforms();
    PointQuery q;
    q.point = {point.x, point.y};
    q.mask = mask;
    // Hits are appended in tree order without clearing out first; the return value counts only
    // those added here.
    q.all = &out;
    m_world->QueryAABB(&q, PointBox(q.point));
    return q.found;
}

std::optional<RaycastHit2D> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                  LayerMask mask)
{
    const float len = direction.Length();
    // A direction this short cannot be normalised reliably.
    if (len < 1e-9f || maxDistance < 0) return std::nullopt;
    SyncTransforms();
    RayQuery q;
    q.origin = origin;
    // With a unit direction, t is a distance in world units, comparable with maxDistance and
    // returned as such in the hit.
    q.dir = direction / len;
    q.maxDistance = maxDistance;
    q.mask = mask;
    // The box covers the ray's path as seen along z. A ray straight along z shrinks to one point
    // there, and the margin gives the box some size.
    const Vec3 end = origin + q.dir * maxDistance;
    b2AABB box;
    box.lowerBound = {std::min(origin.x, end.x) - 1e-4f, std::min(origin.y, end.y) - 1e-4f};
    box.upperBound = {std::max(origin.x, end.x) + 1e-4f, std::max(origin.y, end.y) + 1e-4f};
    m_world->QueryAABB(&q, box);
    if (!q.best) return std::nullopt;
    return RaycastHit2D{q.best, q.bestPoint, q.bestT};
}

// --- figures -----------------------------------------------------------------------------------

int PhysicsWorld::bodyCount() const
{
    return m_world->GetBodyCount() - 1;
} // the ground is ours

int PhysicsWorld::contactCount() const
{
    return m_world->GetContactCount();
}

int PhysicsWorld::sweptBodies() const
{
    return m_continuous->swept();
}

int PhysicsWorld::stoppedBodies() const
{
    return m_continuous->stopped();
}

int PhysicsWorld::pushedBodies() const
{
    return m_continuous->pushed();
}

} // namespace bc
