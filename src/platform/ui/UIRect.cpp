#include "platform/ui/UIRect.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

#include <cmath>

namespace bc {

void UIRect::Stretch()
{
    m_anchorMin = {0, 0};
    m_anchorMax = {1, 1};
    m_sizeDelta = {0, 0};
    m_anchoredPosition = {0, 0};
    m_pivot = {0.5f, 0.5f};
}

Vec2 UIRect::scale() const
{
    return transform().localScale().xy();
}

void UIRect::SetScale(Vec2 s)
{
    const Vec3 cur = transform().localScale();
    transform().SetLocalScale({s.x, s.y, cur.z});
}

Affine2 UIRect::localToScreen() const
{
    return m_canvasToScreen * m_toCanvas;
}

void UIRect::SetCanvasPosition(Vec2 canvasPoint)
{
    const Affine2 inv = m_parentToCanvas.Inverse();
    const Vec2 target = inv.Apply(canvasPoint);
    const Vec2 current = inv.Apply(CanvasPosition());
    m_anchoredPosition += target - current;
    const Vec2 delta = canvasPoint - CanvasPosition();
    m_toCanvas.tx += delta.x; // keep the cached placement right until the next layout
    m_toCanvas.ty += delta.y;
}

Vec2 UIRect::ScreenToLocal(Vec2 screen) const
{
    return localToScreen().Inverse().Apply(screen);
}

bool UIRect::ContainsScreenPoint(Vec2 screen) const
{
    const Affine2 m = localToScreen();
    // Without this the inverse of a flat map sends every point to the pivot, inside the rectangle.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
    return m_rect.Contains(m.Inverse().Apply(screen));
}

} // namespace bc
