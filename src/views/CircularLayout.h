#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <vector>

namespace bc {

class UIRect;

/// Places its direct children on an arc round a pivot of its rectangle, every frame: the first at
/// m_Offset degrees, the last at m_Offset + m_Angle, the others evenly between.
class CircularLayout : public Component {
public:
    enum class CircularPivot { CENTER = 0, TOP_LEFT = 1, TOP_RIGHT = 2, BOTTOM_LEFT = 3, BOTTOM_RIGHT = 4 };
    CircularPivot m_Pivot = CircularPivot::CENTER;
    float m_Radius = 100;
    /// Degrees of arc.
    float m_Angle = 360;
    /// Degrees of the first child.
    float m_Offset = 0;
    /// Children turn to face away from the pivot.
    bool m_OrientToPivot = false;

    [[nodiscard]] const std::vector<GameObject*>& GetChildren() const { return m_Children; }
    [[nodiscard]] Vec2 GetTopLeftCorner() const { return GetPivotPosition(CircularPivot::TOP_LEFT); }
    [[nodiscard]] Vec2 GetTopRightCorner() const { return GetPivotPosition(CircularPivot::TOP_RIGHT); }
    [[nodiscard]] Vec2 GetBottomLeftCorner() const { return GetPivotPosition(CircularPivot::BOTTOM_LEFT); }
    [[nodiscard]] Vec2 GetBottomRightCorner() const { return GetPivotPosition(CircularPivot::BOTTOM_RIGHT); }
    /// A point of its own rectangle (from the last layout, or its size delta before one).
    [[nodiscard]] Vec2 GetPivotPosition(CircularPivot _Pivot) const;
    /// Places the children now.
    void Arrange();

protected:
    void Update() override { Arrange(); }

private:
    std::vector<GameObject*> m_Children; // rebuilt on every arrangement, never kept past it
};

} // namespace bc
