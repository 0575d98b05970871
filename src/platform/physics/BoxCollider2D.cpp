/*
 * Writes the scaled, turned rectangle into a Box2D polygon in the body's frame, and refreshes the
 * fixture when the size really changes.
 */
#include "platform/physics/BoxCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace bc {

void BoxCollider2D::SetSize(Vec2 size)
{
    if (m_size == size) return;
    m_size = size;
    ShapeChanged();
}

void BoxCollider2D::WriteShape(b2Shape& shape, const ShapeFrame& frame) const
{
    auto& box = static_cast<b2PolygonShape&>(shape);
    // SetAsBox takes half extents: size 2 at scale -3 gives 3. The absolute value drops mirroring,
    // and kMinExtent is the floor for a zero size.
    const float hx = std::max(kMinExtent, std::fabs(m_size.x * frame.scale.x) * 0.5f);
    const float hy = std::max(kMinExtent, std::fabs(m_size.y * frame.scale.y) * 0.5f);
    const Vec2 o{offset().x * frame.scale.x, offset().y * frame.scale.y};
    const float c = std::cos(frame.angle), s = std::sin(frame.angle);
    const b2Vec2 centre{frame.position.x + o.x * c - o.y * s, frame.position.y + o.x * s + o.y * c};
    if (centre.x == 0 && centre.y == 0 && frame.angle == 0)
        box.SetAsBox(hx, hy); // the same shape a hand-written body gets
    else
        box.SetAsBox(hx, hy, centre, frame.angle);
}

} // namespace bc
