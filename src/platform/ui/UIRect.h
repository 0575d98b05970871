#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <cmath>

namespace bc {

class Canvas;

/// 2D affine map: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    [[nodiscard]] Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    [[nodiscard]] Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    [[nodiscard]] Affine2 operator*(const Affine2& o) const
    {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    [[nodiscard]] Affine2 Inverse() const
    {
        const float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    /// Length of the mapped x and y unit vectors.
    [[nodiscard]] float ScaleX() const { return std::sqrt(a * a + b * b); }
    [[nodiscard]] float ScaleY() const { return std::sqrt(c * c + d * d); }
    static Affine2 Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    /// Counter-clockwise in a y-up space.
    static Affine2 Rotate(float degrees)
    {
        const float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
};

/// A rectangle in a local space: min corner and size.
struct UILocalRect {
    float x = 0, y = 0, width = 0, height = 0;
    [[nodiscard]] Vec2 min() const { return {x, y}; }
    [[nodiscard]] Vec2 max() const { return {x + width, y + height}; }
    [[nodiscard]] Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    [[nodiscard]] bool Contains(Vec2 p) const
    {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
};

/// The rectangle of an interface element, in the canvas's units (y up), placed in its parent's
/// rectangle: anchors are fractions of the parent's rectangle, the pivot a fraction of this one;
/// anchoredPosition moves the pivot from the anchors' reference point and sizeDelta adds to the
/// size spanned by the anchors. The object's Transform adds on top: its local position offsets the
/// pivot, its local scale and rotation apply about the pivot (tweens can drive either).
class UIRect : public Component {
public:
    [[nodiscard]] Vec2 anchorMin() const { return m_anchorMin; }
    [[nodiscard]] Vec2 anchorMax() const { return m_anchorMax; }
    [[nodiscard]] Vec2 pivot() const { return m_pivot; }
    [[nodiscard]] Vec2 anchoredPosition() const { return m_anchoredPosition; }
    [[nodiscard]] Vec2 sizeDelta() const { return m_sizeDelta; }
    void SetAnchorMin(Vec2 v) { m_anchorMin = v; }
    void SetAnchorMax(Vec2 v) { m_anchorMax = v; }
    void SetAnchors(Vec2 min, Vec2 max)
    {
        m_anchorMin = min;
        m_anchorMax = max;
    }
    void SetPivot(Vec2 v) { m_pivot = v; }
    void SetAnchoredPosition(Vec2 v) { m_anchoredPosition = v; }
    void SetSizeDelta(Vec2 v) { m_sizeDelta = v; }
    /// Fills the parent: anchors 0..1, no size delta, centred.
    void Stretch();
    /// Local scale of the object (x, y).
    [[nodiscard]] Vec2 scale() const;
    void SetScale(Vec2 s);

    // Results of the canvas's last layout.
    /// Size in canvas units (before scale).
    [[nodiscard]] Vec2 size() const { return {m_rect.width, m_rect.height}; }
    /// The rectangle in the element's own space (origin at the pivot).
    [[nodiscard]] const UILocalRect& rect() const { return m_rect; }
    /// Own space → canvas space.
    [[nodiscard]] const Affine2& localToCanvas() const { return m_toCanvas; }
    /// Own space → picture pixels (y down).
    [[nodiscard]] Affine2 localToScreen() const;
    /// The pivot in canvas units and in picture pixels.
    [[nodiscard]] Vec2 CanvasPosition() const { return m_toCanvas.Apply({0, 0}); }
    [[nodiscard]] Vec2 ScreenPosition() const { return localToScreen().Apply({0, 0}); }
    /// Moves the element (through anchoredPosition) so that its pivot lands on a canvas point.
    void SetCanvasPosition(Vec2 canvasPoint);
    /// Picture pixels → own space; and whether the point is inside the rectangle.
    [[nodiscard]] Vec2 ScreenToLocal(Vec2 screen) const;
    /// A rectangle scaled to nothing (an element popping in from scale 0) contains no point.
    [[nodiscard]] bool ContainsScreenPoint(Vec2 screen) const;
    /// The canvas that laid the element out last, or null.
    [[nodiscard]] Canvas* canvas() const { return m_canvas; }

private:
    friend class Canvas;
    Vec2 m_anchorMin{0.5f, 0.5f}, m_anchorMax{0.5f, 0.5f}, m_pivot{0.5f, 0.5f};
    Vec2 m_anchoredPosition{};
    Vec2 m_sizeDelta{100, 100};
    UILocalRect m_rect;
    Affine2 m_toCanvas;
    Affine2 m_parentToCanvas;
    Affine2 m_canvasToScreen;
    Canvas* m_canvas = nullptr;
};

} // namespace bc
