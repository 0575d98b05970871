/*
 * Walks Box2D's body and fixture lists and hands each simulated collider's outline, in world
 * units, to a callback; it reads poses as they stand and changes nothing.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace bc {

// The loops call GetNext() after fn returns, so fn must not destroy bodies or fixtures. One view
// is built per fixture and lives only for the duration of the call.
void PhysicsWorld::VisitShapes(const std::function<void(const PhysicsShapeView&)>& fn) const
{
    // Box2D 2.4 has no const access to a fixture's user data.
    for (b2Body* body = m_world->GetBodyList(); body; body = body->GetNext()) {
        // A disabled body stays in Box2D's list, so it has to be skipped here.
        if (!body->IsEnabled()) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            const auto* collider = reinterpret_cast<const Collider2D*>(f->GetUserData().pointer);
            if (!collider || !collider->IsSimulated()) continue;
            PhysicsShapeView v;
            v.trigger = f->IsSensor();
            v.dynamic = body->GetType() == b2_dynamicBody;
            v.awake = body->IsAwake();
            v.bodyAngle = body->GetAngle();
            const b2Shape* shape = f->GetShape();
            if (shape->GetType() == b2Shape::e_circle) {
                const auto* c = static_cast<const b2CircleShape*>(shape);
                // Shape points are local to the body: with the body at (2, 3) turned 90 degrees,
                // local (1, 0) becomes (2, 4).
                const b2Vec2 p = body->GetWorldPoint(c->m_p);
                v.circle = true;
                v.center = {p.x, p.y};
                v.radius = c->m_radius;
            } else if (shape->GetType() == b2Shape::e_polygon) {
                const auto* poly = static_cast<const b2PolygonShape*>(shape);
                // Clamped so the copy can't run past the fixed corner array.
                v.cornerCount = std::min(poly->m_count, int(v.corners.size()));
                for (int i = 0; i < v.cornerCount; ++i) {
                    const b2Vec2 p = body->GetWorldPoint(poly->m_vertices[i]);
                    v.corners[size_t(i)] = {p.x, p.y};
                }
            } else {
                continue; // the engine makes circles and boxes only
            }
            fn(v);
        }
    }
}

} // namespace bc
