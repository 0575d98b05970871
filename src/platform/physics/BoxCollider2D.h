#pragma once
#include "platform/physics/Collider2D.h"

namespace bc {

/// A rectangle centred on the offset, turned with its object, scaled by the object's world scale.
class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;

    /// Width and height in local units; default (1, 1).
    [[nodiscard]] Vec2 size() const { return m_size; }
    void SetSize(Vec2 size);

protected:
    [[nodiscard]] ShapeKind shapeKind() const override { return ShapeKind::Polygon; }
    void WriteShape(b2Shape& shape, const ShapeFrame& frame) const override;

private:
    Vec2 m_size{1, 1};
};

} // namespace bc
