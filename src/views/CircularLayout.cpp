/*
 * Recomputes the arc from the current children and rectangle on each arrangement, so added
 * children or changed settings need no notification. Angles run counter-clockwise from the
 * positive x axis, and each child keeps its depth.
 */
#include "views/CircularLayout.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UIRect.h"

#include <cmath>

namespace bc {

Vec2 CircularLayout::GetPivotPosition(CircularPivot _Pivot) const
{
    const UIRect* own = gameObject().GetComponent<UIRect>();
    UILocalRect r{};
    if (own) {
        r = own->rect();
        // An empty rectangle is rebuilt from size and pivot: size 200 by 100 with pivot 0.5, 0.5
        // gives a corner at -100, -50.
        if (r.width == 0 && r.height == 0) {
            const Vec2 s = own->sizeDelta(), p = own->pivot();
            r = {-p.x * s.x, -p.y * s.y, s.x, s.y};
        }
    }
    switch (_Pivot) {
    case CircularPivot::TOP_LEFT:
        return {r.x, r.y + r.height};
    case CircularPivot::TOP_RIGHT:
        return {r.x + r.width, r.y + r.height};
    case CircularPivot::BOTTOM_LEFT:
        return {r.x, r.y};
    case CircularPivot::BOTTOM_RIGHT:
        return {r.x + r.width, r.y};
    case CircularPivot::CENTER:
        break;
    }
    return r.center();
}

void CircularLayout::Arrange()
{
    m_Children = gameObject().children();
    const size_t n = m_Children.size();
    if (n == 0) return;
    const Vec2 pivot = GetPivotPosition(m_Pivot);
    // One child has no arc to spread over: it sits at the first angle.
    const float step = n > 1 ? (2.0f * kPi / float(n - 1)) * (m_Angle / 360.0f) : 0.0f;
    for (size_t i = 0; i < n; ++i) {
        Transform& t = m_Children[i]->transform();
        // Three children over 180 degrees with offset 0 sit at 0, 90 and 180.
        const float theta = step * float(i) + m_Offset * kDeg2Rad;
        const float depth = t.localPosition().z;
        t.SetLocalPosition(
            {pivot.x + std::cos(theta) * m_Radius, pivot.y + std::sin(theta) * m_Radius, depth});
        // A child straight above the pivot, at 90 degrees, stays unrotated.
        if (m_OrientToPivot) t.SetLocalRotation(theta / kDeg2Rad - 90);
    }
}

} // namespace bc
