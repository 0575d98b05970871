#include "platform/physics/ContinuousCollision.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

#include <box2d/b2_distance.h>
#include <box2d/b2_time_of_impact.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace bc {

namespace {

// Starts kept from one step to the next, so a busy scene never grows the list while it plays.
constexpr size_t kReservedStarts = 2048;
/// A body moving more than this share of its smallest extent in one step is swept.
constexpr float kFastShare = 0.5f;
/// An already touching body is swept as a circle of this share of its extent round its centroid.
constexpr float kCoreShare = 0.5f;
/// Deepest a body may sink into a static or kinematic shape, as a share of its extent: resting
/// contacts sink a few thousandths; a pile pressing a ball into a wall goes on sinking it, step by
/// step, until its centre is through.
constexpr float kDeepestShare = 0.25f;

/// Smallest distance from the shape's centroid to its outline, and largest distance from the
/// body's centre of mass to its outline.
struct Extent {
    float min = 0;
    float max = 0;
};

Extent ExtentOf(const b2Shape& shape, b2Vec2 localCenter)
{
    if (shape.GetType() == b2Shape::e_circle) {
        const auto& c = static_cast<const b2CircleShape&>(shape);
        return {c.m_radius, (c.m_p - localCenter).Length() + c.m_radius};
    }
    if (shape.GetType() != b2Shape::e_polygon) return {shape.m_radius, shape.m_radius};
    const auto& p = static_cast<const b2PolygonShape&>(shape);
    Extent e{1e9f, 0};
    for (int i = 0; i < p.m_count; ++i) {
        e.min = std::min(e.min, b2Dot(p.m_normals[i], p.m_vertices[i] - p.m_centroid));
        e.max = std::max(e.max, (p.m_vertices[i] - localCenter).Length());
    }
    return {e.min + p.m_radius, e.max + p.m_radius};
}

b2Vec2 CentroidOf(const b2Shape& shape)
{
    if (shape.GetType() == b2Shape::e_circle) return static_cast<const b2CircleShape&>(shape).m_p;
    if (shape.GetType() == b2Shape::e_polygon) return static_cast<const b2PolygonShape&>(shape).m_centroid;
    return {0, 0};
}

/// The body's extent over its solid fixtures; min 0 when it has none.
Extent ExtentOf(const b2Body& body)
{
    Extent e{1e9f, 0};
    bool any = false;
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        const Extent fe = ExtentOf(*f->GetShape(), body.GetLocalCenter());
        e.min = std::min(e.min, fe.min);
        e.max = std::max(e.max, fe.max);
        any = true;
    }
    return any ? e : Extent{};
}

b2Sweep SweepOf(const b2Body& body, b2Vec2 c0, float a0)
{
    b2Sweep s;
    s.localCenter = body.GetLocalCenter();
    s.c0 = c0;
    s.a0 = a0;
    s.c = body.GetWorldCenter();
    s.a = body.GetAngle();
    s.alpha0 = 0;
    return s;
}

b2Sweep StillSweep(const b2Body& body)
{
    return SweepOf(body, body.GetWorldCenter(), body.GetAngle());
}

/// Time of the first touch within [0, limit) of the two shapes' children along their sweeps; 0
/// when they touch from the start, `limit` when they never do.
float FirstTouch(const b2DistanceProxy& a, const b2Sweep& sa, const b2DistanceProxy& b, const b2Sweep& sb,
                 float limit)
{
    b2TOIInput in;
    in.proxyA = a;
    in.proxyB = b;
    in.sweepA = sa;
    in.sweepB = sb;
    in.tMax = limit;
    b2TOIOutput out;
    b2TimeOfImpact(&out, &in);
    if (out.state == b2TOIOutput::e_touching) return out.t;
    if (out.state == b2TOIOutput::e_overlapped) return 0;
    return limit;
}

} // namespace

ContinuousCollision::ContinuousCollision()
{
    m_starts.reserve(kReservedStarts);
    m_walls.reserve(kReservedStarts);
}

void ContinuousCollision::Begin(const std::vector<detail::BodyLink*>& links)
{
    m_starts.clear();
    m_walls.clear();
    for (detail::BodyLink* link : links) {
        b2Body* b = link->body;
        const Rigidbody2D* rb = link->rigidbody;
        if (!b || !b->IsEnabled()) continue;
        if (b->GetType() != b2_dynamicBody)
            for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
                if (!f->IsSensor()) {
                    m_walls.push_back(b);
                    break;
                }
        if (!rb || b->GetType() == b2_staticBody || !b->IsAwake()) continue;
        const bool kinematic = b->GetType() == b2_kinematicBody;
        if (!kinematic && rb->collisionDetection() == CollisionDetectionMode2D::Discrete) continue;
        link->sweepIndex = int(m_starts.size());
        const b2Vec2 c = b->GetWorldCenter();
        m_starts.push_back({b, link, c.x, c.y, b->GetAngle(), kinematic, false});
    }
}

bool ContinuousCollision::Moved(const Start& s) const
{
    const Extent e = ExtentOf(*s.body);
    if (e.max <= 0) return false;
    const b2Vec2 c = s.body->GetWorldCenter();
    const float travel = (c - b2Vec2(s.x, s.y)).Length() + std::fabs(s.body->GetAngle() - s.angle) * e.max;
    return travel > kFastShare * e.min;
}

const ContinuousCollision::Start* ContinuousCollision::StartOf(b2Body* body) const
{
    auto* rb = reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer);
    if (!rb || rb->m_link.body != body) return nullptr;
    const int i = rb->m_link.sweepIndex;
    return i >= 0 && size_t(i) < m_starts.size() && m_starts[size_t(i)].body == body ? &m_starts[size_t(i)]
                                                                                     : nullptr;
}

void ContinuousCollision::MarkInWayOf(const Start& k)
{
    for (b2ContactEdge* e = k.body->GetContactList(); e; e = e->next) {
        b2Body* b = e->other;
        if (b->GetType() != b2_dynamicBody || e->contact->GetFixtureA()->IsSensor() ||
            e->contact->GetFixtureB()->IsSensor())
            continue;
        auto* rb = reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer);
        if (!rb || rb->m_link.body != b || rb->collisionDetection() == CollisionDetectionMode2D::Discrete)
            continue;
        if (const Start* s = StartOf(b)) {
            m_starts[size_t(s - m_starts.data())].sweep = true;
            continue;
        }
        // Asleep: it starts where it is.
        rb->m_link.sweepIndex = int(m_starts.size());
        const b2Vec2 c = b->GetWorldCenter();
        m_starts.push_back({b, &rb->m_link, c.x, c.y, b->GetAngle(), false, true});
    }
}

void ContinuousCollision::End(float step)
{
    m_swept = m_stopped = m_pushed = 0;
    const size_t count = m_starts.size();
    for (size_t i = 0; i < count; ++i) {
        Start& s = m_starts[i];
        // Kinematic bodies are few: whatever their speed, what they meet they meet as Box2D's own
        // pass had it, pushed from the first touch.
        if (s.kinematic) {
            if (s.body->GetWorldCenter() != b2Vec2(s.x, s.y) || s.body->GetAngle() != s.angle) MarkInWayOf(s);
        } else if (Moved(s)) {
            s.sweep = true;
        }
    }
    for (size_t i = 0; i < m_starts.size(); ++i)
        if (m_starts[i].sweep) Sweep(m_starts[i], step);
    for (b2Body* wall : m_walls)
        KeepOut(*wall);
    for (const Start& s : m_starts)
        s.link->sweepIndex = -1;
    m_starts.clear();
}

void ContinuousCollision::Sweep(const Start& s, float step)
{
    ++m_swept;
    b2Body& body = *s.body;
    const b2Sweep sweep = SweepOf(body, {s.x, s.y}, s.angle);
    float first = 1;
    b2Body* hit = nullptr;
    const Start* hitStart = nullptr;
    const b2Fixture* hitMine = nullptr;
    const b2Fixture* hitTheirs = nullptr;
    int hitMineChild = 0, hitTheirChild = 0;
    // Whatever the body can have met in the step overlaps the box the broad phase keeps round its
    // move, so it has a contact with it by now; the contact filter and the joints have had their say.
    for (b2ContactEdge* e = body.GetContactList(); e; e = e->next) {
        b2Body& ob = *e->other;
        if (ob.GetType() == b2_dynamicBody) continue;
        const b2Contact& c = *e->contact;
        const bool mineIsA = c.GetFixtureA()->GetBody() == &body;
        const b2Fixture* mine = mineIsA ? c.GetFixtureA() : c.GetFixtureB();
        const b2Fixture* other = mineIsA ? c.GetFixtureB() : c.GetFixtureA();
        if (mine->IsSensor() || other->IsSensor()) continue;
        const int mc = mineIsA ? c.GetChildIndexA() : c.GetChildIndexB();
        const int oc = mineIsA ? c.GetChildIndexB() : c.GetChildIndexA();
        const Start* os = StartOf(&ob);
        const b2Sweep otherSweep = os ? SweepOf(ob, {os->x, os->y}, os->angle) : StillSweep(ob);
        const b2Shape& myShape = *mine->GetShape();
        b2DistanceProxy theirs;
        theirs.Set(other->GetShape(), oc);
        b2DistanceProxy proxy;
        proxy.Set(&myShape, mc);
        float t = FirstTouch(proxy, sweep, theirs, otherSweep, first);
        if (t <= 0) {
            // Touching already: only the core may not go through.
            const b2Vec2 centroid = CentroidOf(myShape);
            b2DistanceProxy core;
            core.Set(&centroid, 1, kCoreShare * ExtentOf(myShape, body.GetLocalCenter()).min);
            t = FirstTouch(core, sweep, theirs, otherSweep, first);
            if (t <= 0) continue;
        }
        if (t < first) {
            first = t;
            hit = &ob;
            hitStart = os;
            hitMine = mine;
            hitTheirs = other;
            hitMineChild = mc;
            hitTheirChild = oc;
        }
    }
    if (!hit) return;

    b2Transform at;
    sweep.GetTransform(&at, first);
    float angle = (1 - first) * sweep.a0 + first * sweep.a;
    if (hitStart) {
        // Hit by a moving kinematic body: it goes where that body takes the point it touched, and
        // leaves it no faster than the contact would let it (bouncing off as Box2D bounces).
        const b2Sweep hitSweep = SweepOf(*hit, {hitStart->x, hitStart->y}, hitStart->angle);
        b2Transform kThen, kNow;
        hitSweep.GetTransform(&kThen, first);
        hitSweep.GetTransform(&kNow, 1);
        b2DistanceInput in;
        in.proxyA.Set(hitMine->GetShape(), hitMineChild);
        in.proxyB.Set(hitTheirs->GetShape(), hitTheirChild);
        in.transformA = at;
        in.transformB = kThen;
        in.useRadii = false;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &in);
        if (out.distance > b2_epsilon) {
            const b2Vec2 n = (1 / out.distance) * (out.pointA - out.pointB);
            // Its velocity over the step (a move by MovePosition has stopped it by now).
            const b2Vec2 centre = (1 - first) * hitSweep.c0 + first * hitSweep.c;
            const float spin = (hitSweep.a - hitSweep.a0) / step;
            const b2Vec2 pushing =
                (1 / step) * (hitSweep.c - hitSweep.c0) + b2Cross(spin, out.pointB - centre);
            const b2Vec2 v = body.GetLinearVelocity();
            const float closing = b2Dot(v - pushing, n);
            if (closing < 0) {
                const float threshold =
                    std::min(hitMine->GetRestitutionThreshold(), hitTheirs->GetRestitutionThreshold());
                const float bounce = -closing > threshold
                                         ? std::max(hitMine->GetRestitution(), hitTheirs->GetRestitution())
                                         : 0.0f;
                body.SetLinearVelocity(v - (1 + bounce) * closing * n);
            }
        }
        at.p = b2Mul(kNow, b2MulT(kThen, at.p));
        angle += hitSweep.a - ((1 - first) * hitSweep.a0 + first * hitSweep.a);
        body.SetAwake(true);
    }
    body.SetTransform(at.p, angle);
    ++m_stopped;
}

} // namespace bc

namespace bc {

void ContinuousCollision::KeepOut(b2Body& wall)
{
    for (b2ContactEdge* e = wall.GetContactList(); e; e = e->next) {
        b2Contact& c = *e->contact;
        b2Body& body = *e->other;
        if (body.GetType() != b2_dynamicBody || !c.IsTouching() || !c.IsEnabled()) continue;
        const bool wallIsA = c.GetFixtureA()->GetBody() == &wall;
        const b2Fixture& mine = wallIsA ? *c.GetFixtureB() : *c.GetFixtureA();
        const b2Fixture& theirs = wallIsA ? *c.GetFixtureA() : *c.GetFixtureB();
        if (mine.IsSensor() || theirs.IsSensor()) continue;
        const auto* rb = reinterpret_cast<const Rigidbody2D*>(body.GetUserData().pointer);
        if (!rb || rb->collisionDetection() == CollisionDetectionMode2D::Discrete) continue;
        // How far the body's centroid is from the wall's surface.
        const b2Shape& shape = *mine.GetShape();
        const b2Vec2 centroid = CentroidOf(shape);
        b2DistanceInput in;
        in.proxyA.Set(&centroid, 1, 0);
        in.proxyB.Set(theirs.GetShape(), wallIsA ? c.GetChildIndexA() : c.GetChildIndexB());
        in.transformA = body.GetTransform();
        in.transformB = wall.GetTransform();
        in.useRadii = true;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &in);
        const float closest = (1 - kDeepestShare) * ExtentOf(shape, body.GetLocalCenter()).min;
        // Centre inside already: which side it came from is lost; the contact sorts it out.
        if (out.distance <= 0 || out.distance >= closest) continue;
        const b2Vec2 away = (1 / out.distance) * (out.pointA - out.pointB);
        body.SetTransform(body.GetPosition() + (closest - out.distance) * away, body.GetAngle());
        ++m_pushed;
    }
}

} // namespace bc
