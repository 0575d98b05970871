#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

namespace bc {

void PhysicsWorld::VisitShapes(const std::function<void(const PhysicsShapeView&)>& fn) const
{
    // Box2D 2.4 has no const access to a fixture's user data.
    for (b2Body* body = m_world->GetBodyList(); body; body = body->GetNext()) {
        if (!body->IsEnabled()) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            if (const auto* collider = reinterpret_cast<const Collider2D*>(f->GetUserData().pointer))
                if (const auto view = collider->ShapeView()) fn(*view);
    }
}

} // namespace bc
