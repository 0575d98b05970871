/*
 * Writes the scaled circle into a Box2D circle shape in the body's frame, and refreshes the
 * fixture when the radius really changes.
 */
#include "platform/physics/CircleCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace bc {

void CircleCollider2D::SetRadius(float radius)
{
    if (m_radius == radius) return;
    m_radius = radius;
    ShapeChanged();
}

void CircleCollider2D::WriteShape(b2Shape& shape, const ShapeFrame& frame) const
{
    auto& circle = static_cast<b2CircleShape&>(shape);
    // A circle cannot become an ellipse, so one factor serves both axes: scale (-3, 2) gives 3.
    const float scale = std::max(std::fabs(frame.scale.x), std::fabs(frame.scale.y));
    const Vec2 o{offset().x * frame.scale.x, offset().y * frame.scale.y};
    const float c = std::cos(frame.angle), s = std::sin(frame.angle);
    circle.m_p = {frame.position.x + o.x * c - o.y * s, frame.position.y + o.x * s + o.y * c};
    circle.m_radius = std::max(kMinExtent, std::fabs(m_radius) * scale);
}

} // namespace bc
