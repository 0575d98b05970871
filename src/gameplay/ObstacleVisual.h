#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bc {

/// The look of an obstacle, scaled to its size; its random index picks the gate's number and colour.
class ObstacleVisual : public Component {
public:
    Vec2 m_size{1, 1};

    /// Uniform in 0..1, drawn by Init.
    [[nodiscard]] float IndexColor() const { return m_indexColor; }
    void SetIndexColor(float value) { m_indexColor = value; }

    /// Activates the visual, draws IndexColor (one draw) and scales it to (size.x, size.y, 1).
    virtual void Init(Vec2 _size);
    /// Colours the visual for the gate's number; the base does nothing.
    virtual void InitColor(int _value) { (void)_value; }

protected:
    float m_indexColor = 0;
};

} // namespace bc
