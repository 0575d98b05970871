#pragma once
#include "platform/core/Math.h"

namespace bc {

class Transform;

/// Turns about an object's own three axes, shown as a flat world can show them: the turn about z
/// rotates the object; the turns about x and y foreshorten its height and width by their cosines,
/// like a card seen turning towards its edge. Shared by the spinning decorations.
class FlatTurn {
public:
    /// Adds `degrees` to the turn about each axis and shows the result on `t`. The scale is only
    /// touched once a turn about x or y has begun; the scale it had then is the one foreshortened.
    void Turn(Transform& t, Vec3 degrees);
    /// The turns about x and y so far, degrees (z is the transform's own rotation).
    [[nodiscard]] Vec2 tilt() const { return m_tilt; }

private:
    Vec2 m_tilt;
    Vec3 m_restScale{1, 1, 1};
    bool m_tilting = false;
};

} // namespace bc
