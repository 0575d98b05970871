#pragma once
#include "platform/physics/Collider2D.h"

namespace bc {

/// A circle. Its world radius is radius × the larger of the object's |world scale| x and y.
class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;

    /// Local units; default 0.5.
    [[nodiscard]] float radius() const { return m_radius; }
    void SetRadius(float radius);

protected:
    [[nodiscard]] ShapeKind shapeKind() const override { return ShapeKind::Circle; }
    void WriteShape(b2Shape& shape, const ShapeFrame& frame) const override;

private:
    float m_radius = 0.5f;
};

} // namespace bc
